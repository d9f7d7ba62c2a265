// A CEA-861 block with bytes after its data blocks or timings that no row shows: a TV's three
// detailed timings behind a byte 2 that points past the block, a byte after the last whole
// slot, or the start of a data block that runs past byte 2. The tree never takes them for free
// space and puts nothing where it would be read as their part: adding a detailed timing or a
// data block is refused with the reason in the status bar, removing a data block keeps them
// (before byte 2 they still end there), and every file format saves them as they were.

#include "ceatestsupport.h"
#include "connectwarninghandler.h"
#include "edidchecks.h"
#include "edidfilereadback.h"
#include "edidtreeharness.h"
#include "items/cea/CeaExtBlockSubItems.h"
#include "keptbytefixtures.h"
#include "recordinguiservice.h"
#include "scriptedchooser.h"
#include "testskip.h"
#include "userinput.h"
#include "vyrtestutil.h"

#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using CeaTest::Blocks;
using CeaTest::Cea;
using VyrTest::TreeHarness;

namespace {

constexpr int Ext = 128; // the extension block's offset in the image
const QString Timings = QStringLiteral("Detailed Timings");

CeaExtListItem *listOf(const TreeHarness &h, const QString &list)
{
    return dynamic_cast<CeaExtListItem *>(h.row({Cea, list}));
}

QString freeSpaceShown(const TreeHarness &h)
{
    auto *label = qobject_cast<QLabel *>(h.widget({Cea, "General Info", "Available Space(bytes)"}));
    return label ? label->text() : QStringLiteral("<no label>");
}

} // namespace

class tst_CeaUnshownBytes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void editsKeepThem_data();
    void editsKeepThem();
    void collectionEditsKeepThem_data();
    void collectionEditsKeepThem();
    void keptInsideBlocks_data();
    void keptInsideBlocks();
};

void tst_CeaUnshownBytes::initTestCase()
{
    VyrTest::installConnectWarningHandler();
}

void tst_CeaUnshownBytes::editsKeepThem_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<int>("unshownStart"); // the first block byte no row shows
    QTest::addColumn<int>("unshownEnd");   // the byte after the last one
    QTest::addColumn<QString>("offsetShown");
    QTest::addColumn<int>("timings"); // the detailed timings shown

    QTest::newRow("timing offset 90")
        << VyrTest::ceaTimingOffsetDamagedImage(0x90) << 59 << 127 << "90" << 0;
    QTest::newRow("timing offset FF")
        << VyrTest::ceaTimingOffsetDamagedImage(0xFF) << 59 << 127 << "FF" << 0;
    // Byte 2 intact (59): three whole slots reach byte 112, byte 120 is in none.
    QByteArray tail = VyrTest::ceaTimingOffsetDamagedImage(59);
    tail[Ext + 120] = '\x20';
    VyrTest::fixChecksum(tail, Ext);
    QTest::newRow("a byte after the last whole slot") << tail << 113 << 127 << "3B" << 3;
    // The data block at 56 runs past byte 2 (59); bytes 113-126 are free, too few for a timing.
    QTest::newRow("a data block past the timings")
        << VyrTest::ceaDataBlockPastTimingsImage() << 56 << 59 << "3B" << 3;
    // No timing; a reader stops at the empty slot at byte 2 (15) and reads none of the bytes
    // from there on.
    QTest::newRow("bytes in the padding")
        << VyrTest::ceaBytesInPaddingImage() << 15 << 127 << "F" << 0;
}

void tst_CeaUnshownBytes::editsKeepThem()
{
    QFETCH(QByteArray, image);
    QFETCH(int, unshownStart);
    QFETCH(int, unshownEnd);
    QFETCH(QString, offsetShown);
    QFETCH(int, timings);
    const bool inCollection = unshownEnd < 127; // before byte 2, after the last data block
    const int unshownLength = unshownEnd - unshownStart;
    const QString why =
        QStringLiteral(" refused: bytes %1-%2 of the CEA extension hold data that no row shows "
                       "(Start of Timing Data %3); %4")
            .arg(unshownStart)
            .arg(unshownEnd - 1)
            .arg(offsetShown, inCollection ? QStringLiteral(
                                  "they are kept, and what followed them would be read as "
                                  "their part")
                                           : QStringLiteral("they are kept, so there is no room"));

    VyrTest::RecordingUiService ui;
    VyrTest::ScriptedChooser chooser;
    TreeHarness h(image);
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
    QCOMPARE(freeSpaceShown(h), QStringLiteral("0"));

    // Both add buttons are there to be clicked while the bytes keep their entries out; each
    // click says why nothing is added. Bytes before byte 2 keep only data blocks out.
    QCOMPARE(listOf(h, Timings)->addButtonShown(), !inCollection);
    if (!inCollection) {
        QVERIFY(h.click({Cea, Timings}));
        h.settle();
        VYR_VERIFY_UNCHANGED(h.original(), h.image());
        QCOMPARE(ui.lastStatusMessage(), QStringLiteral("New detailed timing") + why);
    }
    QCOMPARE(h.row({Cea, Timings})->childCount(), timings);

    QVERIFY(listOf(h, Blocks)->addButtonShown());
    const QStringList shownBlocks = h.childTitles({Cea, Blocks});
    for (int click = 0; click < 3; ++click) {
        chooser.answer(QStringLiteral("Audio Data Block"));
        QVERIFY(h.click({Cea, Blocks}));
        h.settle();
        QVERIFY(chooser.offers().isEmpty());
        VYR_VERIFY_UNCHANGED(h.original(), h.image());
        QCOMPARE(ui.lastStatusMessage(), QStringLiteral("New data block") + why);
        QCOMPARE(h.childTitles({Cea, Blocks}), shownBlocks);
    }

    // The first data block goes; the bytes no row shows stay (before byte 2 they still end
    // there), and so does a byte 2 past the block (the timings, when they are shown, follow the
    // data blocks as usual).
    const int blocks = h.row({Cea, Blocks})->childCount();
    QVERIFY(h.click({Cea, Blocks, "Video Data Block[0]"}));
    h.settle();
    const QByteArray edited = h.image();
    QCOMPARE(h.row({Cea, Blocks})->childCount(), blocks - 1);
    const int movedBy =
        inCollection ? quint8(h.original().at(Ext + 2)) - quint8(edited.at(Ext + 2)) : 0;
    QCOMPARE(edited.mid(Ext + unshownStart - movedBy, unshownLength),
             h.original().mid(Ext + unshownStart, unshownLength));
    if (quint8(h.original().at(Ext + 2)) >= 128)
        QCOMPARE(edited.at(Ext + 2), h.original().at(Ext + 2));
    QVERIFY(VyrTest::checksumOk(edited, Ext));

    // Every format saves both images, the one the refused adds left and the edited one, as they
    // are.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const QByteArray &saved : {h.original(), edited}) {
        for (const char *suffix : {"bin", "txt", "inf", "reg"}) {
            const QString file = dir.filePath(QStringLiteral("edid.") + QLatin1String(suffix));
            QVERIFY2(savedAndReadBack(file, saved) == saved.left(256), suffix);
        }
    }
    VYR_REQUIRE_EDID_DECODE();
    QVERIFY(VyrTest::edidDecodeChecksumsOk(edited.left(256)));
}

void tst_CeaUnshownBytes::collectionEditsKeepThem_data()
{
    QTest::addColumn<QString>("action");     // keys, wheel: the video block's list to "9"
    QTest::addColumn<QList<int>>("changed"); // the image bytes the edit changes

    // The video block (bytes 132-142) holds VICs 1 to 10; its last byte goes, and byte 2 (130)
    // follows the end of the collection.
    QTest::newRow("shorter by the keys") << "keys" << QList<int>{130, 132, 142, 255};
    QTest::newRow("shorter by the wheel") << "wheel" << QList<int>{130, 132, 142, 255};
    QList<int> block{130};
    for (int byte = 132; byte <= 142; ++byte)
        block << byte;
    QTest::newRow("removed") << "remove" << (block << 255);
}

// A block without timings and bytes in its padding that a reader does not read: an edit that
// shortens or removes the data block before them leaves them where they are, the tree shows
// what a fresh tree of the bytes shows, and the saved file holds them there.
void tst_CeaUnshownBytes::collectionEditsKeepThem()
{
    QFETCH(QString, action);
    QFETCH(QList<int>, changed);
    VyrTest::RecordingUiService ui;
    TreeHarness h(VyrTest::ceaBytesInPaddingImage());
    h.tree()->expandAll();
    h.settle();
    const QStringList video = CeaTest::dataBlockPath({"Video Data Block"});
    if (action == QLatin1String("remove")) {
        QVERIFY(h.click(video));
    } else if (action == QLatin1String("keys")) {
        QVERIFY(h.choose(video, QStringLiteral("9")));
    } else {
        auto *list = qobject_cast<QComboBox *>(h.shownWidget(video));
        QVERIFY(list);
        list->setFocus(Qt::TabFocusReason);
        VyrTest::turnWheel(list, 1); // a notch away from the user: one entry up
        QCOMPARE(list->currentText(), QStringLiteral("9"));
    }
    h.settle();
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), changed);
    VYR_VERIFY_AS_FRESH(h);
    QCOMPARE(h.row({Cea, Timings})->childCount(), 0);
    QVERIFY(ui.messages().isEmpty());

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("edid.bin"));
    QVERIFY(savedAndReadBack(file, h.image()) == h.image().left(256));
    VYR_REQUIRE_EDID_DECODE();
    QVERIFY(VyrTest::edidDecodeChecksumsOk(h.image().left(256)));
}

// Bytes inside the data blocks or between them that no row shows: a byte after the one short
// audio descriptor, a byte after the HDMI block's HDMI video part, and bytes before byte 2 after
// a data block that runs past it (keptPayloadImages()). An edit that keeps them where they are
// is written; one that would move them, drop them or read them as a field is refused, every
// row shows what the block holds, and the status bar says why.
void tst_CeaUnshownBytes::keptInsideBlocks_data()
{
    QTest::addColumn<int>("image"); // of keptPayloadImages()
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("action"); // type, choose, untick, remove
    QTest::addColumn<QString>("value");
    QTest::addColumn<QList<int>>("changed"); // image bytes the edit changes; empty: refused
    QTest::addColumn<QString>("refusal");    // the status bar's text when refused

    const QString audio = QStringLiteral("Audio Data Block");
    const QString hdmi = QStringLiteral("HDMI Vendor Specific Data Block");
    const QString raw = QStringLiteral("Data Block (Tag 7, Extended Tag 255)");
    const QString kept = QStringLiteral(" refused: %1 of the CEA extension: data that no row "
                                        "shows, kept where it is; the change would move it or "
                                        "change what it means");
    QTest::newRow("audio channels, in place")
        << 0 << QStringList{audio, "0", "Number of Channels"} << "type"
        << "6" << QList<int>{140} << QString();
    QTest::newRow("audio count") << 0 << QStringList{audio} << "choose"
                                 << "2" << QList<int>() << audio + kept.arg("byte 15");
    QTest::newRow("HDMI address, in place")
        << 0 << QStringList{hdmi, "Source Physical Address", "B"} << "type"
        << "3" << QList<int>{148} << QString();
    QTest::newRow("HDMI clock rate part")
        << 0 << QStringList{hdmi, "Clock Rate"} << "untick" << QString() << QList<int>()
        << QStringLiteral("Clock Rate") + kept.arg("byte 31");
    QTest::newRow("HDMI VIC count")
        << 0 << QStringList{hdmi, "Extended Caps", "Extended HDMI VICs"} << "choose"
        << "2" << QList<int>() << QStringLiteral("Extended HDMI VICs") + kept.arg("byte 31");
    QTest::newRow("raw block shorter")
        << 1 << QStringList{raw} << "choose"
        << "0 bytes" << QList<int>() << raw + kept.arg("bytes 106-122");
    QTest::newRow("raw block removed")
        << 1 << QStringList{raw} << "remove" << QString() << QList<int>()
        << QStringLiteral("Removing ") + raw + kept.arg("bytes 106-122");
}

void tst_CeaUnshownBytes::keptInsideBlocks()
{
    QFETCH(int, image);
    QFETCH(QStringList, path);
    QFETCH(QString, action);
    QFETCH(QString, value);
    QFETCH(QList<int>, changed);
    QFETCH(QString, refusal);

    VyrTest::RecordingUiService ui;
    TreeHarness h(CeaTest::keptPayloadImages().at(image).image);
    h.tree()->expandAll();
    h.settle();
    const QStringList shown = h.shownRows();
    const QStringList row = CeaTest::dataBlockPath(path);
    // A refused choice or tick may show the stored state again at once: what the harness
    // answers then is not asked.
    QVERIFY(h.widget(row, action == QLatin1String("remove") ? 3 : 1));
    if (action == QLatin1String("type"))
        QVERIFY(h.type(row, value));
    else if (action == QLatin1String("choose"))
        h.choose(row, value);
    else if (action == QLatin1String("untick"))
        h.tick(row, false);
    else
        QVERIFY(h.click(row));
    h.settle();

    if (changed.isEmpty()) {
        VYR_VERIFY_UNCHANGED(h.original(), h.image());
        QCOMPARE(h.shownRows(), shown);
        QCOMPARE(ui.lastStatusMessage(), refusal);
    } else {
        VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), changed);
    }
    // The bytes no row shows are where they were.
    const QByteArray before = h.original();
    QCOMPARE(h.image().at(143), before.at(143));
    QCOMPARE(h.image().mid(159, 1), before.mid(159, 1));
    VYR_REQUIRE_EDID_DECODE();
    QVERIFY(VyrTest::edidDecodeChecksumsOk(h.image().left(256)));
}

QTEST_MAIN(tst_CeaUnshownBytes)
#include "tst_ceaunshownbytes.moc"
