#include "connectwarninghandler.h"
#include "didkeptfixtures.h"
#include "didroomfixtures.h"
#include "displayidfixtures.h"
#include "edidbytes.h"
#include "edidchecks.h"
#include "edidimagebuilder.h"
#include "edidtreeharness.h"
#include "frame/vyredidinfotree.h"
#include "frame/vyredidmainitem.h"
#include "frame/vyredidwidgets.h"
#include "keptblockfixtures.h"
#include "keptbytefixtures.h"
#include "probeitems.h"
#include "recordinguiservice.h"
#include "scriptedchooser.h"
#include "testskip.h"
#include "vyrtestutil.h"

#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using VyrTest::EdidImageBuilder;
using VyrTest::TreeHarness;

namespace {

QList<unsigned> offsetsOf(const VyrEdidMainItem *root)
{
    QList<unsigned> offsets;
    for (unsigned i = 0; i <= root->blockCount(); ++i)
        offsets << root->blockOffset(i);
    return offsets;
}

// The index each block's erase button carries.
QList<unsigned> eraseIndexes(const TreeHarness &h)
{
    QList<unsigned> indexes;
    for (int i = 0; i < h.root()->childCount(); ++i) {
        auto *button = qobject_cast<VyrEdidToolButton *>(
            h.tree()->itemWidget(h.root()->child(i), VyrEdidColumn::Action));
        indexes << (button ? button->index() : 999u);
    }
    return indexes;
}

QByteArray bytes(const QByteArray &image, int from, int count)
{
    return image.mid(from, count);
}

// Clicks the erase button of the block titled block, or, for none, "Add Block" with added chosen;
// then settles the tree.
bool addOrRemove(TreeHarness &h, VyrTest::ScriptedChooser &chooser, const QString &block,
                 const QString &added)
{
    if (block.isEmpty())
        chooser.answer(added);
    const bool clicked = block.isEmpty() ? h.click({}) : h.click({block});
    h.settle();
    return clicked;
}

// What the tree shows for each block edid-decode reports. Differences the comparison allows
// for:
// - only the first 512 bytes form the image, and only the blocks the first block announces in
//   byte 126 are looked at (so edid-decode reads the image up to there, zeros that stand for
//   blocks the file did not hold included);
// - EDID structure 1.0 to 1.2 is read as EDID 1.3;
// - DisplayID 2.x sections, block maps, erased and manufacturer blocks have no class here:
//   they show as an unknown extension with their tag.
QStringList decodedTitles(const QByteArray &image, QString *rootTitle)
{
    const int announced = quint8(image.at(126));
    const QString text = VyrTest::edidDecode(image.left(128 * qMin(announced + 1, 4)));
    static const QRegularExpression heading(QStringLiteral("^Block (\\d+), ([^:\\n]*):$"),
                                            QRegularExpression::MultilineOption);
    QList<QRegularExpressionMatch> headings;
    for (auto it = heading.globalMatch(text); it.hasNext();)
        headings << it.next();
    QStringList titles;
    for (int i = 0; i < headings.size(); ++i) {
        const QString name = headings.at(i).captured(2);
        const int end = i + 1 < headings.size() ? headings.at(i + 1).capturedStart() : text.size();
        const QString body =
            text.mid(headings.at(i).capturedEnd(), end - headings.at(i).capturedEnd());
        QString title = QString::asprintf("Unknown Extension (Tag 0x%02X)",
                                          unsigned(quint8(image.at(128 * i))));
        if (i == 0 && name == QLatin1String("Base EDID")) {
            title = QStringLiteral("Base Block");
            *rootTitle = body.contains(QLatin1String("Version & Revision: 1.4"))
                             ? QStringLiteral("EDID 1.4")
                             : QStringLiteral("EDID 1.3");
        } else if (name == QLatin1String("CTA-861 Extension Block")) {
            title = QStringLiteral("CEA Extention");
        } else if (name == QLatin1String("Display Information Extension Block")) {
            title = QStringLiteral("DI Extention");
        } else if (name == QLatin1String("Video Timing Extension Block")) {
            title = QStringLiteral("VTB-EXT");
        } else if (name == QLatin1String("DisplayID Extension Block")
                   && body.contains(QRegularExpression(QStringLiteral("Version: 1\\.")))) {
            title = QStringLiteral("DID Extention");
        }
        titles << title;
    }
    return titles;
}

} // namespace

class tst_VyrEdidMainItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void recognition_data();
    void recognition();
    void samplesAsEdidDecodeReadsThem_data();
    void samplesAsEdidDecodeReadsThem();
    void removeMiddleBlock();
    void removeOnlyBlock();
    void removalKeepsUnrecognisedExtensions();
    void firstBlockStaysWhileExtensionsFollow();
    void addExtensionToLoneBaseBlock();
    void extensionsTheFirstBlockTakes_data();
    void extensionsTheFirstBlockTakes();
    void addFirstBlock_data();
    void addFirstBlock();
    void addOnlyWhileABlockFits_data();
    void addOnlyWhileABlockFits();
    void cancelledAddChangesNothing();
    void failingItemEndsTheList();
    void itemRebuildsTheTreeFromItsOwnSlot();
    void eraseWhileAnotherRowHoldsText_data();
    void eraseWhileAnotherRowHoldsText();
    void keptBytesStayWithTheirSection_data();
    void keptBytesStayWithTheirSection();
    void removalSaysWhatWentWithIt_data();
    void removalSaysWhatWentWithIt();
    void blockMapFollowsTheBlocks_data();
    void blockMapFollowsTheBlocks();
};

void tst_VyrEdidMainItem::initTestCase()
{
    VyrTest::installConnectWarningHandler();
}

void tst_VyrEdidMainItem::recognition_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("blocks");
    QTest::addColumn<QList<unsigned>>("offsets");
    QTest::addColumn<bool>("baseErasable");
    QTest::addColumn<int>("given"); // the bytes the display gave

    QTest::newRow("EDID 1.3 alone")
        << EdidImageBuilder().edid13().image() << "EDID 1.3" << QStringList{"Base Block"}
        << QList<unsigned>{0, 128} << true << 512;
    QTest::newRow("EDID 1.4 and CEA-861") << EdidImageBuilder().edid14().cea().image() << "EDID 1.4"
                                          << QStringList{"Base Block", "CEA Extention"}
                                          << QList<unsigned>{0, 128, 256} << false << 512;
    // The second block announced is zeros in the image: kept as a block all the same.
    QTest::newRow("two announced, one present")
        << EdidImageBuilder().edid14().cea().announce(2).image() << "EDID 1.4"
        << QStringList{"Base Block", "CEA Extention", "Unknown Extension (Tag 0x00)"}
        << QList<unsigned>{0, 128, 256, 384} << false << 512;
    QTest::newRow("present but not announced")
        << EdidImageBuilder().edid13().cea().announce(0).image() << "EDID 1.3"
        << QStringList{"Base Block"} << QList<unsigned>{0, 128} << true << 512;
    QTest::newRow("every extension kind")
        << EdidImageBuilder().edid13().cea().diExt().displayIdExtension().image() << "EDID 1.3"
        << QStringList{"Base Block", "CEA Extention", "DI Extention", "DID Extention"}
        << QList<unsigned>{0, 128, 256, 384, 512} << false << 512;
    QTest::newRow("VTB-EXT") << EdidImageBuilder().edid13().vtb().image() << "EDID 1.3"
                             << QStringList{"Base Block", "VTB-EXT"} << QList<unsigned>{0, 128, 256}
                             << false << 512;
    // A block map is a block of its own, and the block behind it is read.
    QTest::newRow("unrecognised extension")
        << EdidImageBuilder().edid14().block(QByteArray(1, '\xF0')).cea().image() << "EDID 1.4"
        << QStringList{"Base Block", "Unknown Extension (Tag 0xF0)", "CEA Extention"}
        << QList<unsigned>{0, 128, 256, 384} << false << 512;
    QTest::newRow("unrecognised first block")
        << EdidImageBuilder()
               .block(QByteArray::fromHex("00ffffffffffff00"))
               .patch(18, {2, 0})
               .image()
        << "" << QStringList() << QList<unsigned>{0} << true << 512;
    QTest::newRow("empty image") << QByteArray(512, '\0') << "" << QStringList()
                                 << QList<unsigned>{0} << true << 512;
    QTest::newRow("DisplayID sections")
        << EdidImageBuilder().displayIdBase().displayIdSection().image() << "DISPLAY ID BASE"
        << QStringList{"DID Base Block", "DID Extention"} << QList<unsigned>{0, 5, 133} << false
        << 512;
    // The fifth block would end at 517: it is not read, the image ends at 512.
    QTest::newRow("nothing past the image")
        << EdidImageBuilder()
               .displayIdBase()
               .displayIdExtension()
               .displayIdExtension()
               .displayIdExtension()
               .displayIdExtension()
               .image()
        << "DISPLAY ID BASE"
        << QStringList{"DID Base Block", "DID Extention", "DID Extention", "DID Extention"}
        << QList<unsigned>{0, 5, 133, 261, 389} << false << 512;
    // Extension sections behind a base section follow it one behind the other by their lengths,
    // of up to 256 bytes each; the last one takes a block of 128 bytes as far as they were given.
    const QStringList threeSections{"DID Base Block", "DID Extention", "DID Extention"};
    QTest::newRow("DisplayID extension sections by their lengths")
        << VyrTest::sectionsByLengthImage() << "DISPLAY ID BASE" << threeSections
        << QList<unsigned>{0, 5, 10, 138} << false << 256;
    const auto read = [](const QString &name) {
        for (const VyrTest::NamedImage &image : VyrTest::shortDisplayIdReads()) {
            if (image.name == name)
                return image.image;
        }
        return QByteArray();
    };
    QTest::newRow("DisplayID base and extension section given exactly")
        << read("DisplayID base and extension section, given exactly") << "DISPLAY ID BASE"
        << QStringList(threeSections.mid(0, 2)) << QList<unsigned>{0, 25, 38} << false << 38;
    QTest::newRow("DisplayID extension sections of 13 and 172 bytes given exactly")
        << read("DisplayID base and two extension sections by their lengths, given exactly")
        << "DISPLAY ID BASE" << threeSections << QList<unsigned>{0, 25, 38, 210} << false << 210;
    QTest::newRow("DisplayID extension section of 172 bytes")
        << read("DisplayID base section and an extension section of 172 bytes") << "DISPLAY ID BASE"
        << QStringList(threeSections.mid(0, 2)) << QList<unsigned>{0, 25, 197} << false << 256;
    // A section the display gave in part is no block: its bytes are not shown as one.
    QTest::newRow("DisplayID extension section given in part")
        << read("DisplayID base section, its extension section given in part") << "DISPLAY ID BASE"
        << QStringList(threeSections.mid(0, 1)) << QList<unsigned>{0, 25} << true << 200;
    // Sections standing elsewhere (behind a base section padded with zeros) are no blocks, and
    // no block read behind the base section cuts or hides one, whatever their place, size and
    // count, and however long the read.
    const QStringList baseAlone(threeSections.mid(0, 1));
    const QList<unsigned> baseOffsets{0, 25};
    QTest::newRow("DisplayID section at 128 behind a padded base section")
        << VyrTest::sectionsElsewhereImage({128}) << "DISPLAY ID BASE" << baseAlone << baseOffsets
        << true << 156;
    QTest::newRow("DisplayID sections at 128 and 256 behind a padded base section")
        << VyrTest::sectionsElsewhereImage({128, 256}) << "DISPLAY ID BASE" << baseAlone
        << baseOffsets << true << 284;
    QTest::newRow("DisplayID section of 172 bytes at 128 behind a padded base section")
        << VyrTest::sectionsElsewhereImage({128}, 172) << "DISPLAY ID BASE" << baseAlone
        << baseOffsets << true << 300;
    QTest::newRow("DisplayID section at 128 behind a padded base section, a 512-byte read")
        << VyrTest::sectionsElsewhereImage({128}, 28, 512) << "DISPLAY ID BASE" << baseAlone
        << baseOffsets << true << 512;
    // A first block given in part is named as what its bytes start; bytes that start no header
    // are no first block, however few.
    QTest::newRow("DisplayID base section given in part")
        << read("DisplayID base section of 25 bytes, 20 given")
        << "Incomplete DisplayID Section (20 of 25 bytes)" << QStringList() << QList<unsigned>{0}
        << true << 20;
    QTest::newRow("11 bytes of text")
        << read("11 bytes of text") << "" << QStringList() << QList<unsigned>{0} << true << 11;
    QTest::newRow("section of version 0x30") << read("section of 25 bytes of version 0x30") << ""
                                             << QStringList() << QList<unsigned>{0} << true << 25;
}

void tst_VyrEdidMainItem::recognition()
{
    QFETCH(QByteArray, image);
    QFETCH(QString, title);
    QFETCH(QStringList, blocks);
    QFETCH(QList<unsigned>, offsets);
    QFETCH(bool, baseErasable);
    QFETCH(int, given);
    TreeHarness h(image, {}, given);
    VyrEdidMainItem *root = h.root();
    QCOMPARE(root->text(VyrEdidColumn::Property), title);
    QCOMPARE(h.childTitles({}), blocks);
    QCOMPARE(offsetsOf(root), offsets);
    QVERIFY(qobject_cast<QPushButton *>(h.widget({}, VyrEdidColumn::Action)));
    QList<unsigned> expectedIndexes;
    for (int i = 0; i < blocks.size(); ++i)
        expectedIndexes << unsigned(i);
    QCOMPARE(eraseIndexes(h), expectedIndexes);
    if (root->baseEraseButton())
        QCOMPARE(root->baseEraseButton()->isEnabled(), baseErasable);
    // DisplayID sections carry an add button in the type column.
    for (int i = 0; i < blocks.size(); ++i) {
        const bool displayId = blocks.at(i).startsWith(QLatin1String("DID"));
        QCOMPARE(h.tree()->itemWidget(root->child(i), VyrEdidColumn::Type) != nullptr, displayId);
    }
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
}

void tst_VyrEdidMainItem::samplesAsEdidDecodeReadsThem_data()
{
    QTest::addColumn<QString>("sample");
    for (const QString &name : VyrTest::sampleNames())
        QTest::newRow(qPrintable(name)) << name;
}

void tst_VyrEdidMainItem::samplesAsEdidDecodeReadsThem()
{
    if (!VyrTest::haveEdidDecode())
        QSKIP("edid-decode is not installed");
    QFETCH(QString, sample);
    QString rootTitle;
    const QByteArray original = VyrTest::sampleImage(sample);
    const QStringList expected = decodedTitles(original, &rootTitle);
    // The root alone in a tree: this runs for every sample, the view form adds nothing here.
    QByteArray image(original.constData(), original.size());
    VyrEdidInfoTree tree;
    auto *root = new VyrEdidMainItem(reinterpret_cast<unsigned char *>(image.data()));
    tree.addTopLevelItem(root);
    QVERIFY(root->InitItems());
    QCOMPARE(root->text(VyrEdidColumn::Property), rootTitle);
    QStringList titles;
    for (int i = 0; i < root->childCount(); ++i)
        titles << root->child(i)->text(VyrEdidColumn::Property);
    QCOMPARE(titles, expected);
    VYR_VERIFY_UNCHANGED(original, image);
}

void tst_VyrEdidMainItem::removeMiddleBlock()
{
    const QByteArray image =
        EdidImageBuilder().edid14().cea().patch(4, {0xAA}).diExt().patch(4, {0xBB}).image();
    TreeHarness h(image);
    QCOMPARE(h.childTitles({}), QStringList({"Base Block", "CEA Extention", "DI Extention"}));
    QVERIFY(h.click({"CEA Extention"}));
    h.settle();
    const QByteArray after = h.image();
    QCOMPARE(bytes(after, 128, 128), bytes(image, 256, 128)); // the DI-EXT block moved down
    QCOMPARE(bytes(after, 256, 256), QByteArray(256, '\0'));
    QCOMPARE(quint8(after.at(126)), quint8(1));
    VYR_VERIFY_ONLY_CHANGED(image.left(128), after.left(128), {126});
    QCOMPARE(h.childTitles({}), QStringList({"Base Block", "DI Extention"}));
    QCOMPARE(offsetsOf(h.root()), QList<unsigned>({0, 128, 256}));
    QCOMPARE(eraseIndexes(h), QList<unsigned>({0, 1}));
    VYR_REQUIRE_EDID_DECODE();
    QVERIFY(VyrTest::edidDecodeChecksumsOk(after.left(256)));
}

void tst_VyrEdidMainItem::removeOnlyBlock()
{
    // Stray bytes behind the block, not announced.
    TreeHarness h(EdidImageBuilder().edid13().raw(QByteArray(64, '\x5A')).announce(0).image());
    QVERIFY(h.click({"Base Block"}));
    h.settle();
    QCOMPARE(h.image(), QByteArray(512, '\0'));
    QCOMPARE(h.root()->text(VyrEdidColumn::Property), QString());
    QCOMPARE(h.childTitles({}), QStringList());
    QCOMPARE(h.root()->blockCount(), 0u);
}

// An unknown block behind the removed one moves down with the others and stays announced:
// removing a block loses no other block.
void tst_VyrEdidMainItem::removalKeepsUnrecognisedExtensions()
{
    const QByteArray blockMap = QByteArray::fromHex("f00202");
    const QByteArray image = EdidImageBuilder().edid14().cea().block(blockMap).announce(2).image();
    TreeHarness h(image);
    QCOMPARE(h.childTitles({}),
             QStringList({"Base Block", "CEA Extention", "Unknown Extension (Tag 0xF0)"}));
    QVERIFY(h.click({"CEA Extention"}));
    h.settle();
    const QByteArray after = h.image();
    QCOMPARE(bytes(after, 128, 128), bytes(image, 256, 128));
    QCOMPARE(bytes(after, 256, 256), QByteArray(256, '\0'));
    QCOMPARE(quint8(after.at(126)), quint8(1));
    QCOMPARE(h.childTitles({}), QStringList({"Base Block", "Unknown Extension (Tag 0xF0)"}));
    QCOMPARE(eraseIndexes(h), QList<unsigned>({0, 1}));
}

void tst_VyrEdidMainItem::firstBlockStaysWhileExtensionsFollow()
{
    const QByteArray image = EdidImageBuilder().edid13().cea().image();
    TreeHarness h(image);
    QVERIFY(h.click({"Base Block"})); // disabled: the click does nothing
    h.root()->on_removeBlock(0);      // nor does asking for it directly
    h.settle();
    VYR_VERIFY_UNCHANGED(image, h.image());
    QCOMPARE(h.childTitles({}), QStringList({"Base Block", "CEA Extention"}));
}

void tst_VyrEdidMainItem::addExtensionToLoneBaseBlock()
{
    VyrTest::ScriptedChooser chooser;
    chooser.answer(QStringLiteral("EDID CEA Ext Block"));
    const QByteArray image = EdidImageBuilder().edid14().image();
    TreeHarness h(image);
    QVERIFY(h.click({}));
    h.settle();
    QCOMPARE(chooser.lastOffer(), QStringList({"EDID CEA Ext Block", "EDID DI Ext Block",
                                               "DID Ext Block", "EDID VTB Ext Block"}));
    const QByteArray after = h.image();
    QCOMPARE(bytes(after, 128, 4), QByteArray::fromHex("02030000"));
    QCOMPARE(quint8(after.at(126)), quint8(1));
    VYR_VERIFY_ONLY_CHANGED(image, after, [] {
        QList<int> allowed{126};
        for (int i = 128; i < 256; ++i)
            allowed << i;
        return allowed;
    }());
    QCOMPARE(h.childTitles({}), QStringList({"Base Block", "CEA Extention"}));
    QVERIFY(!h.root()->baseEraseButton()->isEnabled());
}

void tst_VyrEdidMainItem::extensionsTheFirstBlockTakes_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QByteArray>("added"); // the first bytes of the new block
    QTest::addColumn<int>("where");

    const QStringList edidExtensions{"EDID CEA Ext Block", "EDID DI Ext Block", "DID Ext Block",
                                     "EDID VTB Ext Block"};
    QTest::newRow("EDID 1.4") << EdidImageBuilder().edid14().image() << edidExtensions
                              << QByteArray::fromHex("7011000000ef") << 128;
    QTest::newRow("EDID 1.3 and a CEA block")
        << EdidImageBuilder().edid13().cea().image() << edidExtensions
        << QByteArray::fromHex("7011000000ef") << 256;
    // Behind a DisplayID base section only its own extension sections, not wrapped in an EDID
    // extension block: a DisplayID reader takes the next bytes for one.
    const QByteArray base = DidFixture::displayIdBaseImage();
    QTest::newRow("DisplayID base section")
        << base << QStringList{"DID Ext Block"} << QByteArray::fromHex("12000000ee") << 20;
}

// "Add Block" offers behind the first block only the kinds that may follow it; an EDID extension
// block asked for behind a DisplayID base section is refused with the reason.
void tst_VyrEdidMainItem::extensionsTheFirstBlockTakes()
{
    QFETCH(QByteArray, image);
    QFETCH(QStringList, offered);
    QFETCH(QByteArray, added);
    QFETCH(int, where);
    VyrTest::ScriptedChooser chooser;
    VyrTest::RecordingUiService ui;
    TreeHarness h(image);
    const unsigned int blocks = h.root()->blockCount();
    const bool displayId = offered.size() == 1;
    if (displayId) {
        const QString reason = QStringLiteral(
            " refused: the first block is a DisplayID base section, which only DisplayID "
            "extension sections may follow");
        const QList<QPair<VyrEdidBlockTypes, QString>> edidKinds{
            {VyrEdidBlockCea, "EDID CEA Ext Block"},
            {VyrEdidBlockDiExt, "EDID DI Ext Block"},
            {VyrEdidBlockVtb, "EDID VTB Ext Block"}};
        for (const auto &kind : edidKinds) {
            h.root()->addBlock(kind.first, h.data() + where, unsigned(512 - where));
            h.settle();
            VYR_VERIFY_UNCHANGED(image, h.image());
            QCOMPARE(ui.lastStatusMessage(), kind.second + reason);
            QCOMPARE(h.root()->blockCount(), blocks);
        }
    }
    chooser.answer(QStringLiteral("DID Ext Block"));
    QVERIFY(h.click({}));
    h.settle();
    QCOMPARE(chooser.lastOffer(), offered);
    QCOMPARE(h.image().mid(where, added.size()).toHex(), added.toHex());
    QCOMPARE(h.root()->blockCount(), blocks + 1);
    QCOMPARE(h.childTitles({}).last(), QStringLiteral("DID Extention"));
    QCOMPARE(h.root()->blockOffset(blocks), unsigned(where));
    QCOMPARE(h.root()->blockOffset(blocks + 1), unsigned(where + 128));
    // The first block announces it.
    QCOMPARE(quint8(h.image().at(displayId ? 3 : 126)), quint8(blocks));
}

void tst_VyrEdidMainItem::addFirstBlock_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("EDID 1.3") << "EDID1.3 Base Block"
                              << "EDID 1.3" << QByteArray::fromHex("00ffffffffffff00");
    QTest::newRow("EDID 1.4") << "EDID1.4 Base Block"
                              << "EDID 1.4" << QByteArray::fromHex("00ffffffffffff00");
    QTest::newRow("DisplayID 1.1") << "DID Base Block 1.1"
                                   << "DISPLAY ID BASE" << QByteArray::fromHex("11");
    QTest::newRow("DisplayID 1.2") << "DID Base Block 1.2"
                                   << "DISPLAY ID BASE" << QByteArray::fromHex("12");
}

void tst_VyrEdidMainItem::addFirstBlock()
{
    QFETCH(QString, choice);
    QFETCH(QString, title);
    QFETCH(QByteArray, start);
    VyrTest::ScriptedChooser chooser;
    chooser.answer(choice);
    TreeHarness h(QByteArray(512, '\0'));
    QVERIFY(h.click({}));
    h.settle();
    QCOMPARE(chooser.lastOffer(), QStringList({"EDID1.3 Base Block", "EDID1.4 Base Block",
                                               "DID Base Block 1.1", "DID Base Block 1.2"}));
    QCOMPARE(h.image().left(start.size()), start);
    QCOMPARE(h.root()->text(VyrEdidColumn::Property), title);
    QCOMPARE(h.root()->blockCount(), 1u);
}

void tst_VyrEdidMainItem::addOnlyWhileABlockFits_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<int>("unshown"); // a block whose item cannot be built (-1: none)
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("given"); // the bytes the display gave
    const QByteArray blockMap = QByteArray::fromHex("f00202");
    QTest::newRow("four blocks") << EdidImageBuilder().edid13().cea().cea().cea().image() << -1
                                 << true << 512;
    QTest::newRow("unknown blocks among the four")
        << EdidImageBuilder().edid14().block(blockMap).cea().block(blockMap).announce(3).image()
        << -1 << true << 512;
    QTest::newRow("erased blocks the first one announces")
        << EdidImageBuilder().edid14().cea().announce(3).image() << -1 << true << 512;
    QTest::newRow("more announced than the image holds")
        << EdidImageBuilder().edid14().cea().cea().cea().announce(5).image() << -1 << true << 512;
    // The list of blocks ends before the last two, which still take their bytes.
    QTest::newRow("four blocks, two not shown")
        << EdidImageBuilder().edid13().cea().cea().cea().image() << 2 << true << 512;
    QTest::newRow("three blocks") << EdidImageBuilder().edid14().cea().diExt().image() << -1
                                  << false << 512;
    QTest::newRow("unknown block, room behind it")
        << EdidImageBuilder().edid14().block(blockMap).announce(1).image() << -1 << false << 512;
    // A display that gave three of the four blocks it announces: the fourth takes no room.
    const QByteArray four = VyrTest::readSample(QStringLiteral("cta-two-blocks-sam72f2-1.bin"));
    QTest::newRow("fourth block never given")
        << four.left(384) + QByteArray(128, '\0') << -1 << false << 384;
    QTest::newRow("fourth block given") << four << -1 << true << 512;
}

// "Add Block" on an image without room for another 128-byte block says so instead of offering
// kinds that cannot be written; every block in the image counts, unknown ones included, and a
// block announced but never given by the display takes no room.
void tst_VyrEdidMainItem::addOnlyWhileABlockFits()
{
    QFETCH(QByteArray, image);
    QFETCH(int, unshown);
    QFETCH(bool, refused);
    QFETCH(int, given);
    VyrTest::ScriptedChooser chooser;
    chooser.cancel();
    VyrTest::RecordingUiService ui;
    TreeHarness::RootFactory probeRoot;
    if (unshown >= 0) {
        probeRoot = [unshown](unsigned char *bytes) {
            return new Probe::ProbeRoot(bytes, {unsigned(unshown)});
        };
    }
    TreeHarness h(image, probeRoot, given);
    QTreeWidgetItem *first = h.root()->child(0);
    QVERIFY(h.click({}));
    h.settle();
    if (refused) {
        QVERIFY(chooser.offers().isEmpty());
        QCOMPARE(ui.messageLines(), QStringList({"Warning|Maximal number of blocks achieved"}));
    } else {
        QCOMPARE(chooser.offers().size(), 1);
        QVERIFY(ui.messages().isEmpty());
    }
    VYR_VERIFY_UNCHANGED(image, h.image());
    QCOMPARE(h.root()->child(0), first); // not rebuilt
}

void tst_VyrEdidMainItem::cancelledAddChangesNothing()
{
    VyrTest::ScriptedChooser chooser;
    chooser.cancel();
    const QByteArray image = EdidImageBuilder().edid14().cea().image();
    TreeHarness h(image);
    QTreeWidgetItem *blockItem = h.row({"CEA Extention"});
    QVERIFY(h.click({}));
    h.settle();
    QCOMPARE(chooser.offers().size(), 1);
    VYR_VERIFY_UNCHANGED(image, h.image());
    QCOMPARE(h.row({"CEA Extention"}), blockItem); // not even rebuilt
}

void tst_VyrEdidMainItem::failingItemEndsTheList()
{
    const QByteArray image = EdidImageBuilder().edid13().cea().cea().image();
    TreeHarness h(image, [](unsigned char *bytes) { return new Probe::ProbeRoot(bytes, {1}); });
    h.settle();
    QCOMPARE(h.childTitles({}), QStringList({"Probe"}));
    QCOMPARE(offsetsOf(h.root()), QList<unsigned>({0, 128}));
    QVERIFY(h.root()->baseEraseButton()->isEnabled());
    VYR_VERIFY_UNCHANGED(image, h.image());
}

// A block item that changed where blocks end has the root build everything anew from inside
// its own button's signal: the item and its button die only after the signal has returned.
void tst_VyrEdidMainItem::itemRebuildsTheTreeFromItsOwnSlot()
{
    const QByteArray image = EdidImageBuilder().edid13().cea().image();
    TreeHarness h(image, [](unsigned char *bytes) { return new Probe::ProbeRoot(bytes); });
    QPointer<Probe::ProbeItem> before = dynamic_cast<Probe::ProbeItem *>(h.row({"Probe[1]"}));
    QVERIFY(h.type({"Probe", "Text"}, "9", TreeHarness::Leave::Pending));
    QVERIFY(h.click({"Probe[1]", "Rebuild"}));
    QVERIFY(before);
    QVERIFY(before->isDetached());
    h.settle();
    QVERIFY(!before);
    QCOMPARE(h.childTitles({}), QStringList({"Probe", "Probe"}));
    QCOMPARE(h.root()->blockCount(), 2u);
    VYR_VERIFY_ONLY_CHANGED(image, h.image(), {int(Probe::TextByte)});
    QCOMPARE(quint8(h.image().at(Probe::TextByte)), quint8(9));
}

void tst_VyrEdidMainItem::eraseWhileAnotherRowHoldsText_data()
{
    QTest::addColumn<QString>("editedBlock");
    QTest::addColumn<bool>("landsOnMovedBlock");
    QTest::newRow("block behind the erased one") << "Probe[2]" << true;
    QTest::newRow("the erased block") << "Probe[1]" << false;
}

// The user types into one block's editor without Enter and clicks another block's erase button
// (tool buttons take no focus). The typed value is written to its own block before any byte
// moves, or goes with the block that is removed; nothing lands on the wrong bytes, and no row is
// used after it was freed (checked by the sanitizer build).
void tst_VyrEdidMainItem::eraseWhileAnotherRowHoldsText()
{
    QFETCH(QString, editedBlock);
    QFETCH(bool, landsOnMovedBlock);
    const QByteArray image = EdidImageBuilder().edid13().cea().cea().patch(5, {0x33}).image();
    TreeHarness h(image, [](unsigned char *bytes) { return new Probe::ProbeRoot(bytes); });
    QCOMPARE(h.childTitles({}), QStringList({"Probe", "Probe", "Probe"}));
    QVERIFY(h.type({editedBlock, "Text"}, "77", TreeHarness::Leave::Pending));
    QVERIFY(h.click({"Probe[1]"}));
    h.settle();
    const QByteArray after = h.image();
    QByteArray expectedBlock = bytes(image, 256, 128);
    if (landsOnMovedBlock) {
        expectedBlock[Probe::TextByte] = 77;
        VyrTest::fixChecksum(expectedBlock);
    }
    QCOMPARE(bytes(after, 128, 128), expectedBlock);
    QCOMPARE(bytes(after, 256, 256), QByteArray(256, '\0'));
    QCOMPARE(quint8(after.at(126)), quint8(1));
    VYR_VERIFY_ONLY_CHANGED(image.left(128), after.left(128), {126});
    QCOMPARE(h.childTitles({}), QStringList({"Probe", "Probe"}));
    // The new buttons carry the new positions: erasing block 1 now takes the moved block.
    QCOMPARE(eraseIndexes(h), QList<unsigned>({0, 1}));
    QVERIFY(h.click({"Probe[1]"}));
    h.settle();
    QCOMPARE(bytes(h.image(), 128, 384), QByteArray(384, '\0'));
    QCOMPARE(quint8(h.image().at(126)), quint8(0));
}

void tst_VyrEdidMainItem::keptBytesStayWithTheirSection_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<int>("given");
    QTest::addColumn<QString>("block"); // the block removed; none: "DID Ext Block" is added
    QTest::addColumn<QString>("status");

    QTest::newRow("extension section over bytes kept behind the base")
        << VyrTest::keptBehindBaseImage() << 256 << QString()
        << "DID Ext Block refused: it needs the 128 bytes from byte 20, and bytes 20-22 after the "
           "DisplayID section hold data of their own and are kept.";
    // The second section lies in the first one's 128-byte block: the base section announces
    // only the first.
    QByteArray oneAnnounced = VyrTest::sectionsByLengthImage();
    oneAnnounced.replace(0, 5, QByteArray::fromHex("12000201eb"));
    QTest::newRow("stand-alone extension holding a second section")
        << oneAnnounced << 256 << "DID Extention"
        << "Removing DID Extention refused: bytes 10-14 after its DisplayID section hold data of "
           "their own and are kept.";
    // Bytes behind an EDID's blocks: a byte where a block announced but never given would start
    // (no extension tag: no block the display gave in part), and a CTA-861 block the first block
    // does not announce.
    QTest::newRow("new block over a byte in the room of a block never given")
        << VyrTest::absentEdidBlockRoomImage(256) << 257 << QString()
        << "DID Ext Block refused: it needs the 128 bytes from byte 256, and bytes 256-256, which "
           "no block holds, are kept.";
    QTest::newRow("new block over a block the first block does not announce")
        << EdidImageBuilder().edid14().cea().announce(0).image() << 512 << QString()
        << "DID Ext Block refused: it needs the 128 bytes from byte 128, and bytes 128-255, which "
           "no block holds, are kept.";
}

// Bytes the tree shows as kept behind a DisplayID section ("Bytes After Section") are neither
// written over by a new section nor removed with a stand-alone extension section whose 128-byte
// block covers them, and no bytes behind the blocks are written over by a new block: the change
// is refused, the status bar says why, and no byte changes.
void tst_VyrEdidMainItem::keptBytesStayWithTheirSection()
{
    QFETCH(QByteArray, image);
    QFETCH(int, given);
    QFETCH(QString, block);
    QFETCH(QString, status);
    VyrTest::ScriptedChooser chooser;
    VyrTest::RecordingUiService ui;
    TreeHarness h(image, {}, given);
    const QStringList rows = h.shownRows();
    QVERIFY(addOrRemove(h, chooser, block, QStringLiteral("DID Ext Block")));
    QCOMPARE(ui.statusMessages(), QStringList{status});
    QVERIFY(ui.messages().isEmpty());
    VYR_VERIFY_UNCHANGED(image, h.image());
    QCOMPARE(h.given(), given);
    QCOMPARE(h.shownRows(), rows);
}

void tst_VyrEdidMainItem::removalSaysWhatWentWithIt_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<int>("given");
    QTest::addColumn<QString>("block");
    QTest::addColumn<QByteArray>("after"); // the EDID saved afterwards
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("status");

    QTest::newRow("the only block") << VyrTest::keptBehindBaseImage() << 256 << "DID Base Block"
                                    << QByteArray(256, '\0') << QStringList()
                                    << "DID Base Block removed, and with it bytes 20-22 after its "
                                       "DisplayID section, which held data of their own.";
    // The second section lies inside the 128 bytes of the EDID extension block removed: the
    // DI-EXT block behind it moves down, and the first block announces one extension.
    const QByteArray wrapped = DidFixture::secondSectionAndDiExtOnesImage();
    QByteArray after = wrapped.left(128) + wrapped.mid(256, 256);
    after[126] = 1;
    VyrTest::fixChecksum(after);
    QTest::newRow("EDID extension block holding a second section")
        << wrapped << 512 << "DID Extention" << after << QStringList{"Base Block", "DI Extention"}
        << "DID Extention removed, and with it bytes 149-161 after its DisplayID section, which "
           "held data of their own.";
    // A read that ended inside the CTA-861 block: its bytes go with the only block.
    const QByteArray cta = VyrTest::readSample(QStringLiteral("cta-basic-dela0a4-1.bin"));
    QTest::newRow("the only block, a block given in part behind it")
        << VyrTest::readOf(cta, 200) << 200 << "Base Block" << QByteArray(200, '\0')
        << QStringList()
        << "Base Block removed, and with it bytes 128-199 behind it, which no "
           "block held.";
}

// Removing a block whose DisplayID section keeps bytes inside the block's own bytes (the only
// block, or an EDID extension block), or the only block with bytes behind it, removes them with
// it, and the tree tells its owner so, which says it in the status bar and the log. The tree is
// then what a fresh build of the bytes shows.
void tst_VyrEdidMainItem::removalSaysWhatWentWithIt()
{
    QFETCH(QByteArray, image);
    QFETCH(int, given);
    QFETCH(QString, block);
    QFETCH(QByteArray, after);
    QFETCH(QStringList, titles);
    QFETCH(QString, status);
    TreeHarness h(image, {}, given);
    QSignalSpy noted(h.tree(), &VyrEdidInfoTree::imageNote);
    QVERIFY(h.click({block}));
    h.settle();
    QCOMPARE(h.image().left(h.given()).toHex(), after.toHex());
    QCOMPARE(h.image().mid(h.given()), QByteArray(512 - h.given(), '\0'));
    QCOMPARE(noted.size(), 1);
    QCOMPARE(noted.at(0).at(0).toString(), status);
    QCOMPARE(h.childTitles({}), titles);
    VYR_VERIFY_AS_FRESH(h);
}

void tst_VyrEdidMainItem::blockMapFollowsTheBlocks_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QString>("block");  // the block removed; none: a CTA-861 block is added
    QTest::addColumn<QByteArray>("map"); // bytes 1-3 of the block map afterwards; none: no map
    QTest::addColumn<QStringList>("titles");

    const QString map = QStringLiteral("Unknown Extension (Tag 0xF0)");
    const QByteArray sample = VyrTest::readSample(QStringLiteral("blockmap-gsm5bee-1.bin"));
    // Blocks 2 and 3: CTA-861 and DisplayID.
    QTest::newRow("block removed, the one behind it moves down")
        << VyrTest::blockMapAndKeptProductImage() << "CEA Extention"
        << QByteArray::fromHex("700000") << QStringList{"Base Block", map, "DID Extention"};
    QTest::newRow("last block removed")
        << sample << "DID Extention" << QByteArray::fromHex("020000")
        << QStringList{"Base Block", map, "CEA Extention"};
    // The map names a DisplayID block the base block does not announce: the new block is named.
    QByteArray stale;
    for (const VyrTest::KeptBlockFixture &fixture : VyrTest::keptBlockFixtures()) {
        if (fixture.name == QLatin1String("block map, then CTA-861"))
            stale = VyrTest::fixtureImage(fixture);
    }
    QTest::newRow("block added") << stale << QString() << QByteArray::fromHex("020200")
                                 << QStringList{"Base Block", map, "CEA Extention",
                                                "CEA Extention"};
    // Without the map the blocks behind it are named by nothing; they move down as they are.
    QTest::newRow("block map removed")
        << sample << map << QByteArray()
        << QStringList{"Base Block", "CEA Extention", "DID Extention"};
}

// A block map (tag 0xF0, block 1) names the tags of the blocks behind it: removing one of them
// moves the names of those behind it down, an added block is named at its place, and the map's
// checksum holds. edid-decode finds the map as the blocks are.
void tst_VyrEdidMainItem::blockMapFollowsTheBlocks()
{
    QFETCH(QByteArray, image);
    QFETCH(QString, block);
    QFETCH(QByteArray, map);
    QFETCH(QStringList, titles);
    VyrTest::ScriptedChooser chooser;
    VyrTest::RecordingUiService ui;
    TreeHarness h(image);
    QVERIFY(addOrRemove(h, chooser, block, QStringLiteral("EDID CEA Ext Block")));
    QCOMPARE(h.childTitles({}), titles);
    const QByteArray after = h.image();
    if (map.isEmpty()) {
        QCOMPARE(after.mid(128, 256), image.mid(256, 256));
    } else {
        QCOMPARE(after.mid(129, 3).toHex(), map.toHex());
        QCOMPARE(after.mid(132, 123), QByteArray(123, '\0'));
        QVERIFY(VyrTest::checksumOk(after, 128));
    }
    QVERIFY(ui.statusMessages().isEmpty());
    // The tree is the one a fresh build shows.
    const QStringList rows = h.shownRows();
    h.rebuild();
    QCOMPARE(h.shownRows(), rows);
    VYR_REQUIRE_EDID_DECODE();
    const QString report =
        VyrTest::edidDecode(after.left(128 * titles.size()), {QStringLiteral("-c")});
    QVERIFY2(!report.contains(QLatin1String("tag mismatch")), qPrintable(report));
    QVERIFY2(!report.contains(QLatin1String("Invalid block number")), qPrintable(report));
}

QTEST_MAIN(tst_VyrEdidMainItem)
#include "tst_vyredidmainitem.moc"
