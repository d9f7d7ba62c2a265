// The detailed timing list of a CEA-861 extension: adding and removing descriptors, their field
// rows, and the add button that follows the block's free room.

#include "ceatestsupport.h"
#include "connectwarninghandler.h"
#include "edidchecks.h"
#include "edidimagebuilder.h"
#include "edidtreeharness.h"
#include "items/cea/CeaExtBlockSubItems.h"
#include "locationtext.h"
#include "model/cea/ceaextblock.h"
#include "scriptedchooser.h"
#include "testskip.h"
#include "vyrtestutil.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using CeaTest::Blocks;
using CeaTest::Cea;
using VyrTest::EdidImageBuilder;
using VyrTest::TreeHarness;

namespace {

const QString Timings = QStringLiteral("Detailed Timings");
// Both helpers build tree paths by row title; descriptor rows share one title, so the index in
// brackets is what tells them apart.
constexpr int Ext = 128; // the extension block's offset in the image

QStringList dtdPath(int index)
{
    return {Cea, Timings, QStringLiteral("Detailed Timings Info[%1]").arg(index)};
}

QStringList fieldPath(int index, const QString &field)
{
    return dtdPath(index) << field;
}

// count descriptors from byte d, told apart by their active width (1920 + k).
QByteArray extWithTimings(unsigned d, int count, const QByteArray &collection = {})
{
    // The extension's descriptors start at byte d and sit 18 bytes apart, so descriptor k begins
    // at d + 18k.
    QByteArray ext = CeaTest::makeExt(d, static_cast<unsigned>(count), collection, count);
    // Byte 2 of each descriptor is overwritten with 0x80 + k; the tests then read widths 1920 + k,
    // so index 1 shows 1921.
    for (int k = 0; k < count; ++k)
        ext[static_cast<int>(d) + 18 * k + 2] = static_cast<char>(0x80 + k);
    // The loop changed bytes after the extension was built, so the checksum is fixed afterwards.
    VyrTest::fixChecksum(ext);
    return ext;
}

QByteArray imageOf(const QByteArray &ext)
{
    return EdidImageBuilder().edid14().block(ext).image();
}

CeaExtDetiledTimingItem *listOf(const TreeHarness &h)
{
    // The cast gives null if the Detailed Timings row is not a CeaExtDetiledTimingItem.
    return dynamic_cast<CeaExtDetiledTimingItem *>(h.row({Cea, Timings}));
}

QString editText(const TreeHarness &h, const QStringList &path)
{
    auto *edit = qobject_cast<QLineEdit *>(h.widget(path));
    // A missing editor yields a marker string instead of a null dereference, so the QCOMPARE that
    // follows fails with a readable value.
    return edit ? edit->text() : QStringLiteral("<no editor>");
}

// The remove button index of every descriptor row.
QList<unsigned> removeIndexes(const TreeHarness &h)
{
    QList<unsigned> indexes;
    QTreeWidgetItem *list = h.row({Cea, Timings});
    for (int i = 0; i < list->childCount(); ++i) {
        auto *button = qobject_cast<EdidAddRemoveToolButton *>(
            h.tree()->itemWidget(list->child(i), VyrEdidColumn::Action));
        // Rows without a button, or with an add button, record 999 so that any expected list of
        // remove indexes fails to match.
        indexes << (button && !button->isAdd() ? button->index() : 999u);
    }
    return indexes;
}

} // namespace

class tst_CeaExtDetiledTimingItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rowsOfEachDescriptor();
    void emptyListOffersAdd();
    void addFirstDescriptor();
    void addButtonVisibility_data();
    void addButtonVisibility();
    void addButtonFollowsDataBlocks();
    void removeWithPendingText_data();
    void removeWithPendingText();
    void removeLastDescriptor();
    void syncSignalRelabelsFlags();
    void fieldLimits_data();
    void fieldLimits();
    void fieldLocations_data();
    void fieldLocations();
};

void tst_CeaExtDetiledTimingItem::initTestCase()
{
    VyrTest::installConnectWarningHandler();
}

void tst_CeaExtDetiledTimingItem::rowsOfEachDescriptor()
{
    // Two descriptors start at byte 4, right after the extension header, with no data blocks
    // before them.
    TreeHarness h(imageOf(extWithTimings(4, 2)));
    QCOMPARE(h.childTitles({Cea, Timings}),
             QStringList({"Detailed Timings Info", "Detailed Timings Info"}));
    QCOMPARE(h.childTitles(dtdPath(1)),
             QStringList({"HAdressable:", "HBlank:", "HSyncStart:", "HSyncWidth:", "HBorder:",
                          "HImageSize:", "VAdressable:", "VBlank:", "VSyncStart:", "VSyncWidth:",
                          "VBorder:", "VImageSize:", "PixelClock:", "SyncSignal:", "StereoFormat:",
                          "Interlace:", "Positive HSync polarity:", "Positive VSync polarity:"}));
    QCOMPARE(editText(h, fieldPath(1, "HAdressable:")), QStringLiteral("1921"));
    QCOMPARE(editText(h, fieldPath(1, "VAdressable:")), QStringLiteral("1080"));
    QCOMPARE(editText(h, fieldPath(1, "PixelClock:")), QStringLiteral("14850"));
    auto *sync = qobject_cast<QComboBox *>(h.widget(fieldPath(1, "SyncSignal:")));
    QVERIFY(sync);
    QCOMPARE(sync->currentText(), QStringLiteral("Digital Separate"));
    QCOMPARE(h.row(fieldPath(1, "PixelClock:"))->text(2), QStringLiteral("[DEC]"));
    // The descriptor row and its field rows report the same item type.
    QCOMPARE(h.row(dtdPath(0))->type(), 1114);
    QCOMPARE(h.row(fieldPath(0, "Interlace:"))->type(), 1114);
    // Remove buttons are numbered in row order, starting at 0.
    QCOMPARE(removeIndexes(h), QList<unsigned>({0, 1}));
    // Only building the rows must leave every byte as it was.
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
}

void tst_CeaExtDetiledTimingItem::emptyListOffersAdd()
{
    TreeHarness h(EdidImageBuilder().edid14().cea().image());
    QCOMPARE(h.row({Cea, Timings})->childCount(), 0);
    QVERIFY(listOf(h)->addButtonShown());
    // With no descriptors yet, the add button targets slot 0.
    QCOMPARE(listOf(h)->addButton()->index(), 0u);
    QVERIFY(listOf(h)->addButton()->isAdd());
}

// With 100 free bytes the new descriptor area holds five slots and ends at byte 126.
void tst_CeaExtDetiledTimingItem::addFirstDescriptor()
{
    // The data blocks fill bytes 4 to 26 and there are no descriptors, so bytes 27 to 126 (100
    // bytes) are free.
    TreeHarness h(imageOf(CeaTest::makeExt(27, 0, CeaTest::videoBlocks({23}))));
    QVERIFY(h.click({Cea, Timings}));
    h.settle();
    const QByteArray image = h.image();
    // Five 18-byte slots take 90 bytes, so an area that ends at 126 starts at 37, and byte 2 moves
    // from 27 to 37.
    QCOMPARE(int(quint8(image.at(Ext + 2))), 37);
    // The low nibble of byte 3 now counts one descriptor.
    QCOMPARE(int(quint8(image.at(Ext + 3))), 0x01);
    QCOMPARE(image.mid(Ext + 37, 2), QByteArray::fromHex("1815")); // 5400 = 54.00 MHz
    // The new descriptor's other bytes stay zero, so only the header bytes and the two pixel clock
    // bytes differ.
    VYR_VERIFY_ONLY_CHANGED(h.original(), image, {Ext + 2, Ext + 3, Ext + 37, Ext + 38});
    QCOMPARE(h.row({Cea, Timings})->childCount(), 1);
    QCOMPARE(editText(h, fieldPath(0, "PixelClock:")), QStringLiteral("5400"));
    QCOMPARE(removeIndexes(h), QList<unsigned>({0}));
    VYR_REQUIRE_EDID_DECODE();
    QVERIFY(VyrTest::edidDecodeChecksumsOk(image.left(256)));
}

void tst_CeaExtDetiledTimingItem::addButtonVisibility_data()
{
    QTest::addColumn<QByteArray>("ext");
    QTest::addColumn<bool>("shown");
    // Five descriptors from byte 4 end at 93, leaving bytes 94 to 126 (33 bytes), enough for one
    // more 18-byte descriptor.
    QTest::newRow("five timings, 33 free") << extWithTimings(4, 5) << true;
    // Six descriptors end at 111, leaving 15 bytes.
    QTest::newRow("six timings") << extWithTimings(4, 6) << false;
    // The blocks end at 91 and one descriptor takes 91 to 108, so bytes 109 to 126 are exactly 18
    // bytes.
    QTest::newRow("18 bytes free")
        << extWithTimings(91, 1, CeaTest::videoBlocks({22, 22, 22, 21})) << true;
    // One byte more of data blocks leaves 17 bytes, one short of a descriptor.
    QTest::newRow("17 bytes free")
        << extWithTimings(92, 1, CeaTest::videoBlocks({22, 22, 22, 22})) << false;
}

void tst_CeaExtDetiledTimingItem::addButtonVisibility()
{
    QFETCH(QByteArray, ext);
    QFETCH(bool, shown);
    TreeHarness h(imageOf(ext));
    QCOMPARE(listOf(h)->addButtonShown(), shown);
    // The view lays its rows out again: a hidden button stays hidden.
    h.tree()->collapseAll();
    h.tree()->expandAll();
    h.settle();
    QCOMPARE(listOf(h)->addButton()->isVisibleTo(h.tree()), shown);
    // The block refuses as the button says.
    listOf(h)->onAddDTD(0, true);
    h.settle();
    QCOMPARE(h.image() != h.original(), shown);
}

// A data block added or removed elsewhere changes the room for one more descriptor.
void tst_CeaExtDetiledTimingItem::addButtonFollowsDataBlocks()
{
    // The same layout as the "18 bytes free" row: one more descriptor just fits.
    TreeHarness h(imageOf(extWithTimings(91, 1, CeaTest::videoBlocks({22, 22, 22, 21}))));
    QVERIFY(listOf(h)->addButtonShown());
    VyrTest::ScriptedChooser chooser;
    // The scripted chooser answers the block-type dialog that the Data Blocks add button opens.
    chooser.answer(QStringLiteral("Video Data Block"));
    QVERIFY(h.click({Cea, "Data Blocks"}));
    h.settle();
    // The four existing blocks plus the new one make five. The new block takes from the free room,
    // which then falls below 18 bytes.
    QCOMPARE(h.row({Cea, "Data Blocks"})->childCount(), 5);
    QVERIFY(!listOf(h)->addButtonShown());
    // Clicking the new block's row removes it again, which restores the 18 free bytes.
    QVERIFY(h.click({Cea, "Data Blocks", "Video Data Block[4]"}));
    h.settle();
    QVERIFY(listOf(h)->addButtonShown());
    // The descriptor moved and came back; its rows still name it.
    QCOMPARE(editText(h, fieldPath(0, "HAdressable:")), QStringLiteral("1920"));
}

void tst_CeaExtDetiledTimingItem::removeWithPendingText_data()
{
    QTest::addColumn<int>("pending");
    QTest::newRow("text in the removed descriptor") << 0;
    QTest::newRow("text in the next descriptor") << 1;
    QTest::newRow("text in the last descriptor") << 2;
}

// Removing descriptor 0 of three while another descriptor's editor holds text not yet
// confirmed: the text lands on the descriptor it was typed for before anything moves (or goes
// with it), the later descriptors move up by 18 bytes, and the rebuilt rows and their buttons
// name the new places.
void tst_CeaExtDetiledTimingItem::removeWithPendingText()
{
    QFETCH(int, pending);
    // The 6-byte video block fills bytes 4 to 9, so the descriptors sit at 10, 28 and 46 of the
    // extension.
    const QByteArray ext = extWithTimings(10, 3, CeaTest::videoBlocks({6}));
    TreeHarness h(imageOf(ext));

    // What the block should hold: the edit on its own descriptor, then the removal.
    QByteArray expected = VyrTest::snapshot(h.original());
    // The model works on a copy of the original image's extension. It applies the same edit and
    // removal to give the bytes the view should produce.
    CeaExtBlock model(VyrTest::bytes(expected) + Ext, 128, 0, nullptr);
    DetailedTiming timing;
    QVERIFY(model.GetDetailedTiming(static_cast<unsigned>(pending), &timing));
    timing.hActive = 1234;
    model.SetDetailedTiming(static_cast<unsigned>(pending), &timing);
    // The edit comes first because the pending text must reach its own descriptor before the
    // removal shifts the others.
    model.RemoveDTD(0);

    // Pending leaves the typed text in the editor without confirming it.
    QVERIFY(h.type(fieldPath(pending, "HAdressable:"), "1234", TreeHarness::Leave::Pending));
    // Clicking a descriptor row presses its remove button.
    QVERIFY(h.click(dtdPath(0)));
    h.settle();
    QCOMPARE(h.image(), expected);
    // The last descriptor moved up by 18 bytes.
    if (pending != 2)
        QCOMPARE(h.image().mid(Ext + 28, 18), ext.mid(46, 18));
    // The slot left behind by the shift is zeroed.
    QCOMPARE(h.image().mid(Ext + 46, 18), QByteArray(18, '\0'));
    QCOMPARE(int(quint8(h.image().at(Ext + 3)) & 0x0F), 2);

    QCOMPARE(h.row({Cea, Timings})->childCount(), 2);
    QCOMPARE(removeIndexes(h), QList<unsigned>({0, 1}));
    // Pending text in descriptor 1 now shows on row 0. In descriptor 0 it went away with the
    // removal. Otherwise row 0 is the former descriptor 1, with width 1921.
    const QString first = pending == 1 ? QStringLiteral("1234") : QStringLiteral("1921");
    const QString second = pending == 2 ? QStringLiteral("1234") : QStringLiteral("1922");
    QCOMPARE(editText(h, fieldPath(0, "HAdressable:")), first);
    QCOMPARE(editText(h, fieldPath(1, "HAdressable:")), second);

    // The new second button removes the former third descriptor.
    QVERIFY(h.click(dtdPath(1)));
    h.settle();
    // The model mirrors the second removal so that expected stays comparable.
    model.RemoveDTD(1);
    QCOMPARE(h.image(), expected);
    QCOMPARE(h.row({Cea, Timings})->childCount(), 1);
    QCOMPARE(editText(h, fieldPath(0, "HAdressable:")), first);
    VYR_REQUIRE_EDID_DECODE();
    QVERIFY(VyrTest::edidDecodeChecksumsOk(h.image().left(256)));
}

// The last descriptor goes: byte 2 marks the end of the data blocks again, the count is 0.
void tst_CeaExtDetiledTimingItem::removeLastDescriptor()
{
    // A single descriptor sits at 10, right after the 6-byte video block.
    TreeHarness h(imageOf(extWithTimings(10, 1, CeaTest::videoBlocks({6}))));
    QVERIFY(h.click(dtdPath(0)));
    h.settle();
    // Byte 2 returns to 10, the first byte after the data blocks.
    QCOMPARE(int(quint8(h.image().at(Ext + 2))), 10);
    QCOMPARE(int(quint8(h.image().at(Ext + 3)) & 0x0F), 0);
    QCOMPARE(h.image().mid(Ext + 10, 18), QByteArray(18, '\0'));
    QCOMPARE(h.row({Cea, Timings})->childCount(), 0);
    // The freed room brings the add button back.
    QVERIFY(listOf(h)->addButtonShown());
}

// "Digital Separate" writes sync kind 3 into bits 4-3 of byte 17, keeps its other bits and
// titles the flag rows as polarities.
void tst_CeaExtDetiledTimingItem::syncSignalRelabelsFlags()
{
    QByteArray ext = extWithTimings(4, 1);
    ext[4 + 17] = 0x02; // analog composite, sync on all three signals
    VyrTest::fixChecksum(ext);
    TreeHarness h(imageOf(ext));
    QStringList titles = h.childTitles(dtdPath(0));
    QCOMPARE(titles.mid(16),
             QStringList({"Sync on all 3 RGB lines:", "Need serration setup on VSync:"}));
    QVERIFY(h.choose(fieldPath(0, "SyncSignal:"), "Digital Separate"));
    // Sync kind 3 in bits 4-3 is 0x18; OR-ed with the kept 0x02 this gives 0x1A.
    QCOMPARE(int(quint8(h.image().at(Ext + 4 + 17))), 0x1A);
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {Ext + 4 + 17});
    titles = h.childTitles(dtdPath(0));
    QCOMPARE(titles.mid(16), QStringList({"Positive HSync polarity:", "Positive VSync polarity:"}));
    // Kind 2 in bits 4-3 is 0x10, plus the kept bit 1, which gives 0x12. The second flag row
    // reverts to its serration title.
    QVERIFY(h.choose(fieldPath(0, "SyncSignal:"), "Digital Composite"));
    QCOMPARE(int(quint8(h.image().at(Ext + 4 + 17))), 0x12);
    titles = h.childTitles(dtdPath(0));
    QCOMPARE(titles.mid(16),
             QStringList({"Positive HSync polarity:", "Need serration setup on VSync:"}));
}

void tst_CeaExtDetiledTimingItem::fieldLimits_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected"); // descriptor bytes 0-17 afterwards; empty: refused
    QByteArray dtd = CeaTest::sampleDtd();
    QTest::newRow("width 4096 refused") << "HAdressable:"
                                        << "4096" << QByteArray();
    // 4095 is 0xFFF: byte 2 takes the low 0xFF, and the high nibble of byte 4 takes 0xF while the
    // sample's low nibble 1 stays.
    QTest::newRow("width 4095") << "HAdressable:"
                                << "4095"
                                << QByteArray(dtd).replace(2, 1, "\xFF").replace(4, 1, "\xF1");
    QTest::newRow("clock 0 refused") << "PixelClock:"
                                     << "0" << QByteArray();
    // The pixel clock is stored little-endian in bytes 0-1, so 1 becomes 01 00.
    QTest::newRow("clock 1") << "PixelClock:"
                             << "1" << QByteArray(dtd).replace(0, 2, QByteArray::fromHex("0100"));
    // The vertical sync offset is a 6-bit field in the EDID detailed timing layout, so 63 is its
    // largest value.
    QTest::newRow("vertical sync offset 64 refused") << "VSyncStart:"
                                                     << "64" << QByteArray();
}

void tst_CeaExtDetiledTimingItem::fieldLimits()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    // One descriptor starts at byte 4 with no data blocks.
    TreeHarness h(imageOf(CeaTest::makeExt(4, 1, {}, 1)));
    QVERIFY(h.type(fieldPath(0, field), text));
    // Moving focus away from the editor confirms the typed text.
    h.tree()->setFocus();
    if (expected.isEmpty()) {
        VYR_VERIFY_UNCHANGED(h.original(), h.image());
        return;
    }
    QCOMPARE(h.image().mid(Ext + 4, 18).toHex(), expected.toHex());
    QVERIFY(VyrTest::checksumOk(h.image(), Ext));
}

void tst_CeaExtDetiledTimingItem::fieldLocations_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("locations");
    // Descriptors at 128 + 10 and 128 + 28.
    QTest::newRow("descriptor 1") << dtdPath(1) << "156:18";
    QTest::newRow("pixel clock") << fieldPath(1, "PixelClock:") << "156:2";
    // The width's low byte is descriptor byte 2 and its high nibble is in byte 4, so the locations
    // are 158 and 160.
    QTest::newRow("width") << fieldPath(1, "HAdressable:") << "158:1 160:1";
    // Descriptor 0 starts at 138; the vertical sync offset uses its bytes 10 and 11, so the
    // location is 148:2.
    QTest::newRow("vertical sync offset") << fieldPath(0, "VSyncStart:") << "148:2";
    QTest::newRow("stereo") << fieldPath(0, "StereoFormat:") << "155:1";
    // The flag rows and the stereo field share descriptor byte 17, which is 155.
    QTest::newRow("flag row") << fieldPath(0, "Positive VSync polarity:") << "155:1";
}

void tst_CeaExtDetiledTimingItem::fieldLocations()
{
    QFETCH(QStringList, path);
    QFETCH(QString, locations);
    TreeHarness h(imageOf(extWithTimings(10, 2, CeaTest::videoBlocks({6}))));
    QCOMPARE(VyrTest::locationText(h.locations(path)), locations);
}

QTEST_MAIN(tst_CeaExtDetiledTimingItem)
#include "tst_ceaextdetiledtimingitem.moc"
