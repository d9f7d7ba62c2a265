// A CEA-861 block with bytes after its data blocks or timings that no row shows: a TV's three
// detailed timings behind a byte 2 that points past the block, or a byte after the last whole
// slot. The tree never takes them for free space: adding a detailed timing or a data block is
// refused with the reason in the status bar, removing a data block leaves them where they are,
// and every file format saves them as they were.

#include "ceatestsupport.h"
#include "connectwarninghandler.h"
#include "edidbinfile.h"
#include "edidblocktable.h"
#include "edidchecks.h"
#include "edidfilereadback.h"
#include "edidinffile.h"
#include "edidregfile.h"
#include "edidtextfile.h"
#include "edidtreeharness.h"
#include "items/cea/CeaExtBlockSubItems.h"
#include "keptbytefixtures.h"
#include "recordinguiservice.h"
#include "scriptedchooser.h"
#include "vyrtestutil.h"

#include <QDate>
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

// The image written in the format of the file name's suffix and read back from that file.
QByteArray savedAndReadBack(const QString &file, const QByteArray &image)
{
    EdidImage bytes{};
    std::memcpy(bytes, image.constData(), sizeof bytes);
    const EdidBlockTable table = EdidBlockTable::analyse(bytes);
    const quint32 size = table.coveredSize();
    EdidFileResult written;
    if (file.endsWith(QLatin1String(".bin")))
        written = EdidBinFile::write(file, bytes, size);
    else if (file.endsWith(QLatin1String(".txt")))
        written = EdidTextFile::write(file, bytes, size);
    else if (file.endsWith(QLatin1String(".inf")))
        written = EdidInfFile::write(file, bytes, table, QDate(2026, 3, 7));
    else
        written = EdidRegFile::write(file, bytes, size, QStringLiteral("[HKEY_LOCAL_MACHINE\\X]"),
                                     QStringLiteral("ZelkEmulatedEDID_A2"));
    return written.ok ? readBackEdidFile(file).left(256) : QByteArray();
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
    QTest::addColumn<QString>("offsetShown");

    QTest::newRow("timing offset 90") << VyrTest::ceaTimingOffsetDamagedImage(0x90) << 59 << "90";
    QTest::newRow("timing offset FF") << VyrTest::ceaTimingOffsetDamagedImage(0xFF) << 59 << "FF";
    // Byte 2 intact (59): three whole slots reach byte 112, byte 120 is in none.
    QByteArray tail = VyrTest::ceaTimingOffsetDamagedImage(59);
    tail[Ext + 120] = '\x20';
    VyrTest::fixChecksum(tail, Ext);
    QTest::newRow("a byte after the last whole slot") << tail << 113 << "3B";
}

void tst_CeaUnshownBytes::editsKeepThem()
{
    QFETCH(QByteArray, image);
    QFETCH(int, unshownStart);
    QFETCH(QString, offsetShown);
    const int unshownLength = 127 - unshownStart;
    const QString why = QStringLiteral(" refused: bytes %1-126 of the CEA extension hold data that "
                                       "no row shows (Start of Timing Data %2); they are kept, so "
                                       "there is no room")
                            .arg(unshownStart)
                            .arg(offsetShown);

    VyrTest::RecordingUiService ui;
    VyrTest::ScriptedChooser chooser;
    TreeHarness h(image);
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
    QCOMPARE(freeSpaceShown(h), QStringLiteral("0"));

    // Both add buttons are there to be clicked; each click says why nothing is added.
    QVERIFY(listOf(h, Timings)->addButtonShown());
    QVERIFY(h.click({Cea, Timings}));
    h.settle();
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
    QCOMPARE(ui.lastStatusMessage(), QStringLiteral("New detailed timing") + why);
    QCOMPARE(h.row({Cea, Timings})->childCount(), unshownStart == 59 ? 0 : 3);

    QVERIFY(listOf(h, Blocks)->addButtonShown());
    chooser.answer(QStringLiteral("Video Data Block"));
    QVERIFY(h.click({Cea, Blocks}));
    h.settle();
    QVERIFY(chooser.offers().isEmpty());
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
    QCOMPARE(ui.lastStatusMessage(), QStringLiteral("New data block") + why);

    // The first data block goes; the bytes no row shows stay, and so does a byte 2 past the
    // block (the timings, when they are shown, follow the data blocks as usual).
    const int blocks = h.row({Cea, Blocks})->childCount();
    QVERIFY(h.click({Cea, Blocks, "Video Data Block[0]"}));
    h.settle();
    const QByteArray edited = h.image();
    QCOMPARE(h.row({Cea, Blocks})->childCount(), blocks - 1);
    QCOMPARE(edited.mid(Ext + unshownStart, unshownLength),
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
