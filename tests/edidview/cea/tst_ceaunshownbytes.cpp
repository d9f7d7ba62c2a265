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
#include "vyrtestutil.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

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

    QTest::newRow("timing offset 90")
        << VyrTest::ceaTimingOffsetDamagedImage(0x90) << 59 << 127 << "90";
    QTest::newRow("timing offset FF")
        << VyrTest::ceaTimingOffsetDamagedImage(0xFF) << 59 << 127 << "FF";
    // Byte 2 intact (59): three whole slots reach byte 112, byte 120 is in none.
    QByteArray tail = VyrTest::ceaTimingOffsetDamagedImage(59);
    tail[Ext + 120] = '\x20';
    VyrTest::fixChecksum(tail, Ext);
    QTest::newRow("a byte after the last whole slot") << tail << 113 << 127 << "3B";
    // The data block at 56 runs past byte 2 (59); bytes 113-126 are free, too few for a timing.
    QTest::newRow("a data block past the timings")
        << VyrTest::ceaDataBlockPastTimingsImage() << 56 << 59 << "3B";
}

void tst_CeaUnshownBytes::editsKeepThem()
{
    QFETCH(QByteArray, image);
    QFETCH(int, unshownStart);
    QFETCH(int, unshownEnd);
    QFETCH(QString, offsetShown);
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
    QCOMPARE(h.row({Cea, Timings})->childCount(), unshownStart == 59 ? 0 : 3);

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
    QVERIFY(VyrTest::edidDecodeChecksumsOk(edited.left(256)));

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
}

QTEST_MAIN(tst_CeaUnshownBytes)
#include "tst_ceaunshownbytes.moc"
