/*
 * Checks how the tree shows and edits a video timing range limits block, tag 0x09, placed in a
 * DisplayID extension. Limits is a 15-byte payload at 136: 3-byte minimum and maximum pixel
 * clocks, read low byte first in 0.01 MHz steps, one byte each for minimum and maximum horizontal
 * frequency, a 2-byte minimum HBlank, one byte each for the field rates, a 2-byte minimum VBlank
 * and a flags byte. showsLimits reads those values back through the rows. editsEncode makes one
 * edit per data row and checks that only that field's bytes and the section checksum at 151
 * change.
 */
#include "connectwarninghandler.h"
#include "didsteps.h"
#include "edidchecks.h"
#include "edidimagebuilder.h"
#include "edidtreeharness.h"
#include "items/displayid/vyrdidcheckboxitem.h"
#include "items/displayid/vyrdiddoubledualedititem.h"
#include "items/displayid/vyrdidintdualedititem.h"
#include "items/displayid/vyrdidtreewidgetitem.h"
#include "locationtext.h"

#include <QTest>

using VyrTest::EdidImageBuilder;
using VyrTest::locationText;
using VyrTest::TreeHarness;

namespace {

// Path of the block's row under the extension row; rowPath appends one row title to it.
const QStringList Item = {"DID Extention", "Video Timing Range Limits"};
const QString Support = "Video Timing Support over this range";

QStringList rowPath(const QString &row)
{
    return Item + QStringList{row};
}

// A range limits block in an extension section at 128; its payload starts at 136.
QByteArray rangeImage(const QByteArray &payload)
{
    return EdidImageBuilder()
        .edid14()
        .displayIdExtension()
        .displayIdDataBlock(0x09, 0, payload)
        .image();
}

// 100.00 to 300.00 MHz, 30-90 kHz, HBlank 160, 48-75 Hz, VBlank 35, standard blanking.
const QByteArray Limits = QByteArray::fromHex("102700307500"
                                              "1e5a"
                                              "a000"
                                              "304b"
                                              "2300"
                                              "40");

} // namespace

class tst_VyrDIDVideoTimingRangeLimitsBlock : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void showsLimits();
    void editsEncode_data();
    void editsEncode();
};

void tst_VyrDIDVideoTimingRangeLimitsBlock::initTestCase()
{
    VyrTest::installConnectWarningHandler();
}

void tst_VyrDIDVideoTimingRangeLimitsBlock::showsLimits()
{
    TreeHarness h(rangeImage(Limits));
    QCOMPARE(
        h.childTitles(Item),
        QStringList({"Pixel clock(MHz) Min/Max", "HFrequency(KHz) Min/Max", "Min. HBlank(pixel)",
                     "Min. VBlank(lines)", "VFieldRate(Hz) Min/Max", Support}));
    auto *clock =
        qobject_cast<VyrDIDDoubleDualEditItem *>(h.widget(rowPath("Pixel clock(MHz) Min/Max")));
    QVERIFY(clock);
    // The bytes 10 27 00 read low byte first as 10000, shown as 100.00; 30 75 00 give 30000, shown
    // as 300.00.
    QCOMPARE(clock->leftBox()->value(), 100.0);
    QCOMPARE(clock->rightBox()->value(), 300.0);
    auto *rate = qobject_cast<VyrDIDIntDualEditItem *>(h.widget(rowPath("VFieldRate(Hz) Min/Max")));
    QVERIFY(rate);
    QCOMPARE(rate->leftBox()->value(), 48);
    QCOMPARE(rate->rightBox()->value(), 75);
    // HBlank a0 00 is 160 low byte first, and VBlank 23 00 is 35.
    QCOMPARE(h.valueText(rowPath("Min. HBlank(pixel)")), QString("160"));
    QCOMPARE(h.valueText(rowPath("Min. VBlank(lines)")), QString("35"));

    QStringList boxes;
    QTreeWidgetItem *group = h.row(rowPath(Support));
    QVERIFY(group);
    for (int i = 0; i < group->childCount(); ++i) {
        auto *box = qobject_cast<VyrDIDCheckBoxItem *>(
            group->treeWidget()->itemWidget(group->child(i), VyrEdidColumn::Value));
        QVERIFY(box);
        // Each box label with "+" when checked; the flags byte 40 checks only the second box.
        boxes << box->text() + (box->isChecked() ? "+" : "-");
    }
    QCOMPARE(boxes,
             QStringList({"Interlaced-", "Standard blanking timings+", "Redused blanking timings-",
                          "Discrete frequency display device-"}));

    auto *row = dynamic_cast<VyrDIDTreeWidgetItem *>(h.row(rowPath("Pixel clock(MHz) Min/Max")));
    QVERIFY(row);
    // The two-value clock cell reports one 3-byte location per half: the minimum at 136, the
    // maximum at 139.
    QCOMPARE(locationText(row->GetItemLocations(false)), QString("136:3 139:3"));
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
}

void tst_VyrDIDVideoTimingRangeLimitsBlock::editsEncode_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("input"); // text typed, "<" / ">" + number for a half, "+" ticks
    QTest::addColumn<QList<int>>("bytes");
    QTest::addColumn<QByteArray>("expected");

    // Box [2] adds 0x20 to the 0x40 already in byte 14, giving 60; box [0] adds 0x80, giving c0.
    QTest::newRow("reduced blanking") << rowPath(Support) + QStringList{"[2]"} << "+"
                                      << QList<int>{14} << QByteArray::fromHex("60");
    QTest::newRow("interlaced") << rowPath(Support) + QStringList{"[0]"} << "+" << QList<int>{14}
                                << QByteArray::fromHex("c0");
    // 300 is 0x012c, stored low byte first.
    QTest::newRow("VBlank 300") << rowPath("Min. VBlank(lines)") << "300" << QList<int>{12, 13}
                                << QByteArray::fromHex("2c01");
    QTest::newRow("HBlank 65535") << rowPath("Min. HBlank(pixel)") << "65535" << QList<int>{8, 9}
                                  << QByteArray::fromHex("ffff");
    // "1,000" is still read as 1000, that is 0x03e8.
    QTest::newRow("HBlank with a group separator")
        << rowPath("Min. HBlank(pixel)") << "1,000" << QList<int>{8, 9}
        << QByteArray::fromHex("e803");
    // The boxes take what the 24 bits hold.
    QTest::newRow("maximum clock at the top")
        << rowPath("Pixel clock(MHz) Min/Max") << ">167772.15" << QList<int>{3, 4, 5}
        << QByteArray::fromHex("ffffff");
    // 600.25 MHz is 60025 steps of 0.01 MHz, 0x00ea79, stored low byte first; 167772.15 is the
    // 24-bit maximum 0xffffff.
    QTest::newRow("maximum clock") << rowPath("Pixel clock(MHz) Min/Max") << ">600.25"
                                   << QList<int>{3, 4, 5} << QByteArray::fromHex("79ea00");
    QTest::newRow("minimum HFrequency") << rowPath("HFrequency(KHz) Min/Max") << "<31"
                                        << QList<int>{6} << QByteArray::fromHex("1f");
    QTest::newRow("maximum VFieldRate") << rowPath("VFieldRate(Hz) Min/Max") << ">240"
                                        << QList<int>{11} << QByteArray::fromHex("f0");
}

void tst_VyrDIDVideoTimingRangeLimitsBlock::editsEncode()
{
    QFETCH(QStringList, path);
    QFETCH(QString, input);
    QFETCH(QList<int>, bytes);
    QFETCH(QByteArray, expected);
    TreeHarness h(rangeImage(Limits));
    // A leading "<" or ">" sets the left or right half of a two-value cell directly, "+" ticks a
    // box, and any other input is typed into the row.
    const bool left = input.startsWith('<');
    if (input == "+") {
        QVERIFY(h.tick(path, true));
    } else if (left || input.startsWith('>')) {
        QVERIFY(VyrTest::setDualValue(h.widget(path), left, input.mid(1).toDouble()));
    } else {
        QVERIFY(h.type(path, input));
    }
    QList<int> offsets;
    QByteArray written;
    for (int byte : bytes) {
        // The byte offsets in the table are relative to the payload, so 136 is added to reach
        // image offsets.
        offsets << 136 + byte;
        written += h.image().at(136 + byte);
    }
    QCOMPARE(written.toHex(), expected.toHex());
    offsets << 151; // the section checksum, after the data block
    // Any change outside the field's bytes and the section checksum fails the row.
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), offsets);
}

QTEST_MAIN(tst_VyrDIDVideoTimingRangeLimitsBlock)
#include "tst_vyrdidvideotimingrangelimitsblock.moc"
