/*
 * Checks how the DisplayID display device data block (tag 0x0C) is shown as a tree item, and how
 * edits in that tree rewrite its 13-byte payload. Each test builds an EDID 1.4 image with one
 * DisplayID extension around a payload and wraps it in a TreeHarness. It then reads row titles,
 * cell texts and widgets, or applies scripted steps through VyrTest::didStep. Edits are compared
 * byte for byte at offset 136 and may change only the payload and the section checksum at 149. A
 * rebuilt tree must then show the same rows as the edited one, so each cell reflects the stored
 * bytes rather than the keys typed.
 */
#include "connectwarninghandler.h"
#include "didsteps.h"
#include "edidchecks.h"
#include "edidimagebuilder.h"
#include "edidtreeharness.h"
#include "items/displayid/vyrdidcomboboxitem.h"
#include "items/displayid/vyrdiddoubledualedititem.h"
#include "items/displayid/vyrdidintdualedititem.h"

#include <QTest>

using VyrTest::EdidImageBuilder;
using VyrTest::TreeHarness;

namespace {

// Path of the block's item under the extension's top item; every row path in this file extends it.
const QStringList Item = {"DID Extention", "Display Device Data"};
const QString SubType = "Display device sub-type";

QStringList rowPath(const QString &row)
{
    return Item + QStringList{row};
}

// A display device data block in an extension section at 128; its payload starts at 136.
QByteArray deviceImage(const QByteArray &payload)
{
    return EdidImageBuilder()
        .edid14()
        .displayIdExtension()
        .displayIdDataBlock(0x0C, 0, payload)
        .image();
}

// Active matrix TN LCD, emissive, both backlight flags, 1920 x 1080, 16:9, landscape, R/G/B
// vertical stripes, pitch 0.26 mm, 8 bits, 5 ms.
const QByteArray Lcd = QByteArray::fromHex("146c800738044e00011a1a0805");

// Returns a combo cell's entry texts in order; a cell that is not a VyrDIDComboBoxItem, or a null
// cell, gives an empty list, because the cast yields null and the loop condition fails at once.
QStringList entries(QWidget *cell)
{
    QStringList texts;
    auto *combo = qobject_cast<VyrDIDComboBoxItem *>(cell);
    for (int i = 0; combo && i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

} // namespace

class tst_VyrDIDDisplayDeviceDataBlock : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void showsDevice();
    void editsEncode_data();
    void editsEncode();
    void undefinedTechnologyReadsBack();
};

void tst_VyrDIDDisplayDeviceDataBlock::initTestCase()
{
    VyrTest::installConnectWarningHandler();
}

void tst_VyrDIDDisplayDeviceDataBlock::showsDevice()
{
    // Building the tree must only read the payload; the last check compares the whole image with
    // the original.
    TreeHarness h(deviceImage(Lcd));
    QCOMPARE(h.childTitles(Item),
             QStringList({"Display device type", SubType, "Operating Mode Flags",
                          "Backlight switch", "Backlight intensity", "Native pixel count H/V",
                          "Pixel Pitch H/V", "Color Bit Depth", "Response Time",
                          "Response Time Flag", "Default Orientation", "Rotation Capability",
                          "Zero Pixel Location", "Scan Direction", "Sub-pixel configuration"}));
    QCOMPARE(h.valueText(rowPath("Display device type")), QString("LCD"));
    QCOMPARE(h.valueText(rowPath(SubType)), QString("Active matrix TN"));
    // The LCD sub-type combo offers nine entries; the list follows the chosen technology, as the
    // single N/A entry in undefinedTechnologyReadsBack shows.
    QCOMPARE(entries(h.widget(rowPath(SubType))).size(), 9);
    QCOMPARE(h.valueText(rowPath("Operating Mode Flags")), QString("Direct-view emissive display"));
    QCOMPARE(h.valueText(rowPath("Color Bit Depth")), QString("8"));
    QCOMPARE(h.valueText(rowPath("Response Time")), QString("5"));
    QCOMPARE(h.valueText(rowPath("Default Orientation")), QString("Lanscape"));
    QCOMPARE(h.valueText(rowPath("Sub-pixel configuration")), QString("R/G/B vertical stripes"));
    auto *count =
        qobject_cast<VyrDIDIntDualEditItem *>(h.widget(rowPath("Native pixel count H/V")));
    QVERIFY(count);
    // Bytes 2-5 of Lcd, 80 07 38 04, read as little-endian 0x0780 = 1920 and 0x0438 = 1080.
    QCOMPARE(count->leftBox()->value(), 1920);
    QCOMPARE(count->rightBox()->value(), 1080);
    auto *pitch = qobject_cast<VyrDIDDoubleDualEditItem *>(h.widget(rowPath("Pixel Pitch H/V")));
    QVERIFY(pitch);
    // Pitch bytes are hundredths of a millimetre (0x1A = 26 gives 0.26), so the largest byte, 255,
    // caps the box at 2.55.
    QCOMPARE(pitch->leftBox()->value(), 0.26);
    QCOMPARE(pitch->rightBox()->maximum(), 2.55);
    QCOMPARE(entries(h.widget(rowPath("Display device type"))).last(), QString("Not Defined here"));
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
}

void tst_VyrDIDDisplayDeviceDataBlock::editsEncode_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QString>("subType"); // the sub-type row afterwards

    const QByteArray plasma = QByteArray::fromHex("206c800738044e00011a1a0805");
    // Byte 0 holds the technology in its high nibble and the sub-type in its low one: choosing AC
    // plasma turns 0x20 into 0x21 and leaves every other byte alone.
    QTest::newRow("AC plasma") << plasma << QStringList{"choose|" + SubType + "|AC plasma"}
                               << QByteArray::fromHex("216c800738044e00011a1a0805") << "AC plasma";
    // Choosing Not Defined here writes 0xF into the high nibble and keeps the sub-type bits (0x21
    // becomes 0xF1), yet the sub-type row then reads N/A.
    QTest::newRow("plasma to not defined")
        << QByteArray::fromHex("216c800738044e00011a1a0805")
        << QStringList{"choose|Display device type|Not Defined here"}
        << QByteArray::fromHex("f16c800738044e00011a1a0805") << "N/A";
    // Switching LCD to CRT clears the sub-type bits as well (0x14 becomes 0x00), so the row shows
    // Monochrome CRT.
    QTest::newRow("LCD to CRT") << Lcd << QStringList{"choose|Display device type|CRT"}
                                << QByteArray::fromHex("006c800738044e00011a1a0805")
                                << "Monochrome CRT";
    QTest::newRow("LCD to plasma, AC")
        << Lcd
        << QStringList{"choose|Display device type|Plasma", "choose|" + SubType + "|AC plasma"}
        << QByteArray::fromHex("216c800738044e00011a1a0805") << "AC plasma";
    // The response time flag is bit 7 of the last byte: 0x05 becomes 0x85.
    QTest::newRow("white to black")
        << Lcd << QStringList{"tick|Response Time Flag|1"}
        << QByteArray::fromHex("146c800738044e00011a1a0885") << "Active matrix TN";
    // Typing 100 keeps the flag and writes 0x64 into bits 6-0: 0x80 | 0x64 = 0xE4.
    QTest::newRow("response time 100")
        << QByteArray::fromHex("146c800738044e00011a1a0885")
        << QStringList{"type|Response Time|100"}
        << QByteArray::fromHex("146c800738044e00011a1a08e4") << "Active matrix TN";
    // Backlight intensity is bit 2 and the switch is bit 3 of byte 1: 0x6C becomes 0x68 here and
    // 0x64 in the next row.
    QTest::newRow("intensity off")
        << Lcd << QStringList{"tick|Backlight intensity|0"}
        << QByteArray::fromHex("1468800738044e00011a1a0805") << "Active matrix TN";
    QTest::newRow("switch off") << Lcd << QStringList{"tick|Backlight switch|0"}
                                << QByteArray::fromHex("1464800738044e00011a1a0805")
                                << "Active matrix TN";
    // One byte per axis in hundredths of a millimetre: 0.25 gives 0x19 and 1.5 gives 150 = 0x96.
    QTest::newRow("pitch 0.25 x 1.5")
        << Lcd << QStringList{"left|Pixel Pitch H#V|0.25", "right|Pixel Pitch H#V|1.5"}
        << QByteArray::fromHex("146c800738044e0001199608"
                               "05")
        << "Active matrix TN";
    // Both counts are little-endian words: 1280 = 0x0500 is written 00 05, and 1024 = 0x0400 is
    // written 00 04.
    QTest::newRow("native 1280 x 1024")
        << Lcd
        << QStringList{"left|Native pixel count H#V|1280", "right|Native pixel count H#V|1024"}
        << QByteArray::fromHex("146c000500044e00011a1a0805") << "Active matrix TN";
    // Orientation and rotation share byte 7, which goes from 0x00 to 0x70.
    QTest::newRow("portrait, rotation")
        << Lcd
        << QStringList{"choose|Default Orientation|Portrait",
                       "choose|Rotation Capability|90 degrees either direction"}
        << QByteArray::fromHex("146c800738044e70011a1a0805") << "Active matrix TN";
    QTest::newRow("delta subpixels")
        << Lcd << QStringList{"choose|Sub-pixel configuration|Delta (triad) RGB subpixels"}
        << QByteArray::fromHex("146c800738044e00071a1a0805") << "Active matrix TN";
    QTest::newRow("colour depth 10")
        << Lcd << QStringList{"type|Color Bit Depth|10"}
        << QByteArray::fromHex("146c800738044e00011a1a0a05") << "Active matrix TN";
    // A leading sign and zeros are accepted; the cell then shows the plain 12 stored as 0x0C.
    QTest::newRow("colour depth +012, shown as 12")
        << Lcd << QStringList{"type|Color Bit Depth|+012"}
        << QByteArray::fromHex("146c800738044e00011a1a0c05") << "Active matrix TN";
    // Reserved bits set (1-0 of the operating mode, 7-4 of the colour depth): every edit keeps
    // them.
    const QByteArray reserved = QByteArray::fromHex("216f800738044ef3011a1a8885");
    // Only bit 2 of 0x6F is cleared, giving 0x6B; reserved bits 1-0 stay set.
    QTest::newRow("reserved kept, intensity off")
        << reserved << QStringList{"tick|Backlight intensity|0"}
        << QByteArray::fromHex("216b800738044ef3011a1a8885") << "AC plasma";
    // Depth 10 replaces the low nibble of 0x88 only, giving 0x8A.
    QTest::newRow("reserved kept, colour depth 10")
        << reserved << QStringList{"type|Color Bit Depth|10"}
        << QByteArray::fromHex("216f800738044ef3011a1a8a85") << "AC plasma";
    QTest::newRow("reserved kept, DC plasma")
        << reserved << QStringList{"choose|" + SubType + "|DC plasma"}
        << QByteArray::fromHex("206f800738044ef3011a1a8885") << "DC plasma";
}

void tst_VyrDIDDisplayDeviceDataBlock::editsEncode()
{
    QFETCH(QByteArray, payload);
    QFETCH(QStringList, steps);
    QFETCH(QByteArray, expected);
    QFETCH(QString, subType);
    // Each data row starts from a fresh image, so steps from one row never carry into the next.
    TreeHarness h(deviceImage(payload));
    for (const QString &step : steps)
        QVERIFY(VyrTest::didStep(h, Item, step));
    QCOMPARE(h.image().mid(136, 13).toHex(), expected.toHex());
    QList<int> bytes;
    // Byte 149 is the extension section's checksum, which may change along with the payload; a
    // change to any other byte fails VYR_VERIFY_ONLY_CHANGED.
    for (int i = 136; i <= 149; ++i) // the payload and the section checksum
        bytes << i;
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), bytes);
    // Checked after all steps, since a technology change can keep the stored sub-type bits while
    // the row shows N/A or another entry.
    QCOMPARE(h.valueText(rowPath(SubType)), subType);
    // Every row shows what a fresh tree of the bytes shows.
    const QStringList shown = h.shownRows();
    // rebuild decodes the edited image anew; equal shownRows lists mean no cell shows a value its
    // bytes do not hold.
    h.rebuild();
    QCOMPARE(h.shownRows(), shown);
}

void tst_VyrDIDDisplayDeviceDataBlock::undefinedTechnologyReadsBack()
{
    // Electrowetting, the entry before "Not Defined here", with sub-type bits 0x3.
    TreeHarness h(deviceImage(QByteArray::fromHex("a36c800738044e00011a1a0805")));
    // Even with sub-type bits 0x3 set, this technology's sub-type row shows N/A.
    QCOMPARE(h.valueText(rowPath(SubType)), QString("N/A"));
    QVERIFY(VyrTest::didStep(h, Item, "choose|Display device type|Not Defined here"));
    // Only the high nibble changes, 0xA3 becoming 0xF3; the sub-type bits stay.
    QCOMPARE(quint8(h.image().at(136)), quint8(0xF3));
    QCOMPARE(entries(h.widget(rowPath(SubType))), QStringList({"N/A"}));
    h.rebuild();
    QCOMPARE(h.valueText(rowPath("Display device type")), QString("Not Defined here"));
    QCOMPARE(h.valueText(rowPath(SubType)), QString("N/A"));
    // Choosing a sub-type-less technology's "N/A" writes nothing.
    const QByteArray before = h.image();
    // A disabled cell takes no choice, so the check passes without a step; an enabled one must
    // accept N/A. Either way the image must match the bytes from before.
    QVERIFY(!h.widget(rowPath(SubType))->isEnabled()
            || VyrTest::didStep(h, Item, "choose|" + SubType + "|N/A"));
    VYR_VERIFY_UNCHANGED(before, h.image());
}

QTEST_MAIN(tst_VyrDIDDisplayDeviceDataBlock)
#include "tst_vyrdiddisplaydevicedatablock.moc"
