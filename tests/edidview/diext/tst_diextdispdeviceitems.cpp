/*
 * Tests that the DI-EXT "Display Device" rows show block bytes 14 to 19 and write them back. Each
 * test builds an EDID 1.4 image with a DI-EXT block, loads it into a TreeHarness, and then chooses
 * list entries, types pitches or ticks flags. It then checks the affected byte and that no other
 * image byte changed. Byte 19 packs several fields, so the tests start it with chosen bit patterns
 * to show that an edit keeps the neighbouring bits.
 */
#include "connectwarninghandler.h"
#include "edidchecks.h"
#include "edidimagebuilder.h"
#include "edidtreeharness.h"
#include "frame/vyredidinfotree.h"
#include "recordinguiservice.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidgetItem>

using VyrTest::EdidImageBuilder;
using VyrTest::TreeHarness;

namespace {

// The EDID base block takes image bytes 0 to 127, so block byte n sits at image offset 128 + n,
// for example byte 19 at 147.
constexpr int B = 128; // the DI-EXT block's first byte in the image

QStringList deviceRow(const QString &title)
{
    return {"DI Extention", "Display Device", title};
}

// A DI-EXT block after an EDID 1.4 base block with bytes 14 to 19.
QByteArray deviceImage(const QList<int> &bytes14to19)
{
    // The six values go to block bytes 14 to 19, which the tests below use as layout,
    // configuration, shape, horizontal pitch, vertical pitch and the packed flag byte.
    return EdidImageBuilder().edid14().diExt().patch(14, bytes14to19).image();
}

QString shownEntry(const TreeHarness &h, const QString &title)
{
    auto *list = qobject_cast<QComboBox *>(h.widget(deviceRow(title)));
    // Returning a marker text instead of dereferencing null makes a missing or wrongly typed
    // widget fail the QCOMPARE with a readable value rather than crash.
    return list ? list->currentText() : QStringLiteral("(no list)");
}

int byteAt(const TreeHarness &h, int blockByte)
{
    // QByteArray::at gives a char, which may be signed; the quint8 cast keeps 0xFB as 251 instead
    // of -5, so comparisons with hex literals hold.
    return quint8(h.image().at(B + blockByte));
}

} // namespace

class tst_DiExtDispDeviceItems : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rowsShowTheSection();
    void lists_data();
    void lists();
    void pitchRounding_data();
    void pitchRounding();
    void viewDirectionKeepsTheOtherBits();
    void flags_data();
    void flags();
};

void tst_DiExtDispDeviceItems::initTestCase()
{
    VyrTest::installConnectWarningHandler();
}

void tst_DiExtDispDeviceItems::rowsShowTheSection()
{
    // Layout 3, configuration 2, shape 9 (no entry), pitches 25 and 1, byte 19 = 1 01 1 10 1 1.
    TreeHarness h(deviceImage({3, 2, 9, 25, 1, 0xBB}));
    // Byte 19 = 0xBB = 1011 1011 gives bit 7 set (fixed pixel format), bits 6-5 = 01 (Direct
    // View), bit 4 set (transparent), bits 3-2 = 10 (Desktop/Personal Display) and bit 1 set
    // (DDC/CI).
    QCOMPARE(shownEntry(h, "Sub-Pixel Layout"), QStringLiteral("Quad Pixel, R.G-G.B or B.G-G.R"));
    QCOMPARE(shownEntry(h, "Sub-Pixel Configuration"), QStringLiteral("Stripe"));
    QCOMPARE(shownEntry(h, "Sub Pixel Shape"), QStringLiteral("Unknown (0x09)"));
    QCOMPARE(shownEntry(h, "View Direction"), QStringLiteral("Direct View"));
    QCOMPARE(shownEntry(h, "Physical Implementation"), QStringLiteral("Desktop/Personal Display"));
    auto *hor = qobject_cast<QLineEdit *>(h.widget(deviceRow("Hor. Pitch(cm)")));
    // The stored pitch is shown times ten, so byte 17 = 25 appears as 250.
    QCOMPARE(hor->text(), QStringLiteral("250"));
    QCOMPARE(hor->toolTip(), QStringLiteral("Valid Range 10 --> 2550"));
    QCOMPARE(h.row(deviceRow("Hor. Pitch(cm)"))->text(2), QStringLiteral("[DEC]"));
    QCOMPARE(qobject_cast<QLineEdit *>(h.widget(deviceRow("Ver. Pitch(cm)")))->text(),
             QStringLiteral("10"));
    QCOMPARE(h.row(deviceRow("Fixed Pixel Format Support"))->checkState(1), Qt::Checked);
    QCOMPARE(h.row(deviceRow("Transparent Background"))->checkState(1), Qt::Checked);
    QCOMPARE(h.row(deviceRow("DDC//CI Support"))->checkState(1), Qt::Checked);
    // Building the tree and reading its widgets must write nothing to the image.
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
}

void tst_DiExtDispDeviceItems::lists_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("blockByte");
    QTest::addColumn<int>("value");
    QTest::newRow("layout") << "Sub-Pixel Layout"
                            << "Quad Pixel, G.R-B.G or G.B-R.G" << 14 << 4;
    QTest::newRow("configuration") << "Sub-Pixel Configuration"
                                   << "Delta (Tri-ad)" << 15 << 1;
    QTest::newRow("shape") << "Sub Pixel Shape"
                           << "Elliptical" << 16 << 5;
    // 0x0D = 0000 1101: bits 3-2 become 11, and bit 0 of the starting 0x01 survives.
    QTest::newRow("physical") << "Physical Implementation"
                              << "Eyepiece Personal Display" << 19
                              << 0x0D; // bits 3-2 = 3, bit 0 kept
}

void tst_DiExtDispDeviceItems::lists()
{
    QFETCH(QString, row);
    QFETCH(QString, entry);
    QFETCH(int, blockByte);
    QFETCH(int, value);
    // Shape 9 has no list entry, so choosing "Elliptical" has to replace an unknown value. Byte 19
    // = 0x01 lets the physical row prove it keeps bit 0.
    TreeHarness h(deviceImage({0, 0, 9, 0, 0, 0x01}));
    QVERIFY(h.choose(deviceRow(row), entry));
    QCOMPARE(byteAt(h, blockByte), value);
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {B + blockByte});
}

void tst_DiExtDispDeviceItems::pitchRounding_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored"); // -1: refused, nothing written
    QTest::addColumn<QString>("shownAfterRebuild");
    // Typed text is divided by ten and rounded half up: 15 gives 1.5, stored as 2 and shown as 20;
    // 14 gives 1.4, stored as 1.
    QTest::newRow("15 -> 2") << "Hor. Pitch(cm)"
                             << "15" << 2 << "20";
    QTest::newRow("14 -> 1") << "Hor. Pitch(cm)"
                             << "14" << 1 << "10";
    QTest::newRow("2550 -> 255") << "Hor. Pitch(cm)"
                                 << "2550" << 255 << "2550";
    QTest::newRow("vertical 25 -> 3") << "Ver. Pitch(cm)"
                                      << "25" << 3 << "30";
    // Every value the byte holds can be typed, 0 included.
    QTest::newRow("0") << "Hor. Pitch(cm)"
                       << "0" << 0 << "0";
    QTest::newRow("4 -> 0") << "Ver. Pitch(cm)"
                            << "4" << 0 << "0";
    // 2551 exceeds 255 × 10 and is refused. The 70 shown afterwards comes from the starting pitch
    // byte 7.
    QTest::newRow("2551 refused") << "Ver. Pitch(cm)"
                                  << "2551" << -1 << "70";
    QTest::newRow("-1 refused") << "Hor. Pitch(cm)"
                                << "-1" << -1 << "70";
}

void tst_DiExtDispDeviceItems::pitchRounding()
{
    QFETCH(QString, row);
    QFETCH(QString, typed);
    QFETCH(int, stored);
    QFETCH(QString, shownAfterRebuild);
    // The horizontal pitch lives in block byte 17 and the vertical one in byte 18.
    const int blockByte = row.startsWith(QLatin1String("Hor")) ? 17 : 18;
    VyrTest::RecordingUiService ui;
    // Both pitches start at 7, so a refused entry must leave "70" on show.
    TreeHarness h(deviceImage({0, 0, 0, 7, 7, 0}));
    QVERIFY(h.type(deviceRow(row), typed));
    // A refusal writes nothing and posts one status message that names the row, the typed text and
    // the accepted range.
    if (stored < 0) {
        VYR_VERIFY_UNCHANGED(h.original(), h.image());
        QCOMPARE(ui.statusMessages(),
                 QStringList{QStringLiteral("%1 %2 refused: 0-2550").arg(row, typed)});
        QCOMPARE(h.valueText(deviceRow(row)), QStringLiteral("70"));
    } else {
        QVERIFY(ui.statusMessages().isEmpty());
        QCOMPARE(byteAt(h, blockByte), stored);
        VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {B + blockByte});
        VYR_VERIFY_AS_FRESH(h);
    }
    // The rebuild reads the image again, so the shown text is derived from the stored byte, for
    // example 3 shown as "30".
    h.rebuild();
    QCOMPARE(qobject_cast<QLineEdit *>(h.widget(deviceRow(row)))->text(), shownAfterRebuild);
}

void tst_DiExtDispDeviceItems::viewDirectionKeepsTheOtherBits()
{
    // 0x9B = 1001 1011 has view direction 00 in bits 6-5 and sets bits on both sides, so any spill
    // into neighbouring bits shows.
    TreeHarness h(deviceImage({0, 0, 0, 0, 0, 0x9B})); // 1 00 1 10 1 1
    QVERIFY(h.choose(deviceRow("View Direction"), "Direct & Reflected View"));
    // 0xFB = 1111 1011 differs from 0x9B only in bits 6-5; the second choice then clears bit 5 and
    // gives 0xDB.
    QCOMPARE(byteAt(h, 19), 0xFB); // bits 6-5 = 3
    QVERIFY(h.choose(deviceRow("View Direction"), "Reflected View"));
    QCOMPARE(byteAt(h, 19), 0xDB); // bits 6-5 = 2
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {B + 19});
}

void tst_DiExtDispDeviceItems::flags_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("bit");
    QTest::newRow("fixed pixel format") << "Fixed Pixel Format Support" << 7;
    QTest::newRow("transparent background") << "Transparent Background" << 4;
    QTest::newRow("ddc/ci") << "DDC//CI Support" << 1;
}

void tst_DiExtDispDeviceItems::flags()
{
    QFETCH(QString, row);
    QFETCH(int, bit);
    // 0x4D = 0100 1101 has bits 7, 4 and 1 clear, so each tick sets a clear bit and unticking must
    // restore the original image exactly.
    TreeHarness h(deviceImage({0, 0, 0, 0, 0, 0x4D}));
    QVERIFY(h.tick(deviceRow(row), true));
    // << binds tighter than |, so this reads 0x4D | (1 << bit); for bit 4 that is 0x5D.
    QCOMPARE(byteAt(h, 19), 0x4D | 1 << bit);
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {B + 19});
    QVERIFY(h.tick(deviceRow(row), false));
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
}

QTEST_MAIN(tst_DiExtDispDeviceItems)
#include "tst_diextdispdeviceitems.moc"
