/*
 * Checks how the DisplayID display interface block (tag 0x0F) is shown as a tree item, and how
 * edits rewrite its 10-byte payload at offsets 136-145. Each test wraps an EDID 1.4 image with one
 * DisplayID extension in a TreeHarness and applies steps, either with VyrTest::didStep or by
 * choosing a type directly. It then compares the payload and allows only payload bytes and the
 * checksum at 146 to differ. A rebuilt tree must show the same rows as the edited one. The high
 * nibble of byte 0 is the interface type and decides which rows are enabled; the low nibble is
 * shared by the analog sub-type and the link count, and byte 8 is read by both the LVDS and the
 * proprietary attribute boxes.
 */
#include "connectwarninghandler.h"
#include "didsteps.h"
#include "edidchecks.h"
#include "edidimagebuilder.h"
#include "edidtreeharness.h"
#include "items/displayid/vyrdidcomboboxitem.h"
#include "items/displayid/vyrdidintdualedititem.h"

#include <QCheckBox>
#include <QTest>
#include <QTreeWidgetItem>

using VyrTest::EdidImageBuilder;
using VyrTest::TreeHarness;

namespace {

const QStringList Item = {"DID Extention", "Display Interface"};
const QString Lvds = "LVDS attributes";
const QString Proprietary = "Proprietary attributes";
const QString SubType = "Analog Interface Subtype";

// Names passed here write a title's '/' as '#' (Number of Links#Channels) and put '/' before a
// child row such as [0]; the helper's result is appended to Item.
QStringList rowPath(const QString &row)
{
    return Item + VyrTest::rowPath(row);
}

// A display interface block in an extension section at 128; its payload starts at 136.
QByteArray interfaceImage(const QByteArray &payload)
{
    return EdidImageBuilder()
        .edid14()
        .displayIdExtension()
        .displayIdDataBlock(0x0F, 0, payload)
        .image();
}

// DisplayPort with 4 lanes, standard 1.2, every RGB depth, YCbCr 4:4:4 6-10 bits, 4:2:2 8
// bits, HDCP 1.3.
const QByteArray DisplayPort = QByteArray::fromHex("a4123f070101130000"
                                                   "00");

// Returns only the ten payload bytes, leaving out the checksum at 146, so expected values never
// depend on it.
QByteArray payloadOf(const QByteArray &image)
{
    return image.mid(136, 10);
}

} // namespace

class tst_VyrDIDDisplayInterfaceBlock : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void displayPortBuildsWithoutWriting();
    void editsEncode_data();
    void editsEncode();
    void typeChangeKeepsTheOtherBits_data();
    void typeChangeKeepsTheOtherBits();
};

void tst_VyrDIDDisplayInterfaceBlock::initTestCase()
{
    VyrTest::installConnectWarningHandler();
}

void tst_VyrDIDDisplayInterfaceBlock::displayPortBuildsWithoutWriting()
{
    TreeHarness h(interfaceImage(DisplayPort));
    QCOMPARE(h.childTitles(Item),
             QStringList({"Interface Type", SubType, "Number of Links/Channels",
                          "Interface Standard Version/Revision", "Supported color depth for RGB",
                          "Supported color depth for YCbCr 4:4:4",
                          "Supported color depth for YCbCr 4:2:2", "Content Protection",
                          "Content Protection Version/Revision", Lvds, Proprietary}));
    QCOMPARE(h.valueText(rowPath("Interface Type")), QString("DisplayPort"));
    // For DisplayPort the low nibble 4 is the link count, so the sub-type row shows N/A and is
    // disabled.
    QCOMPARE(h.valueText(rowPath(SubType)), QString("N/A"));
    QVERIFY(!h.widget(rowPath(SubType))->isEnabled());
    QCOMPARE(h.valueText(rowPath("Number of Links#Channels")), QString("4"));
    QCOMPARE(h.valueText(rowPath("Content Protection")), QString("HDCP"));
    auto *cp = qobject_cast<VyrDIDIntDualEditItem *>(
        h.widget(rowPath("Content Protection Version#Revision")));
    QVERIFY(cp);
    // Byte 6, 0x13, splits into version 1 in the high nibble and revision 3 in the low one.
    QCOMPARE(cp->leftBox()->value(), 1);
    QCOMPARE(cp->rightBox()->value(), 3);
    // Neither attribute group applies to DisplayPort: each group row and its first box are
    // disabled.
    for (const QString &group : {Lvds, Proprietary}) {
        QTreeWidgetItem *row = h.row(rowPath(group));
        QVERIFY(row);
        QVERIFY(row->isDisabled());
        QVERIFY(!h.widget(rowPath(group + "/[0]"))->isEnabled());
    }
    QVERIFY(h.row(rowPath("Supported color depth for RGB/[0]")));
    // RGB byte 0x3F has bit 5 set, which box [0] shows; the 4:4:4 byte 0x07 has it clear.
    QVERIFY(qobject_cast<QCheckBox *>(h.widget(rowPath("Supported color depth for RGB/[0]")))
                ->isChecked());
    QVERIFY(
        !qobject_cast<QCheckBox *>(h.widget(rowPath("Supported color depth for YCbCr 4:4:4/[0]")))
             ->isChecked());
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
}

void tst_VyrDIDDisplayInterfaceBlock::editsEncode_data()
{
    QTest::addColumn<QStringList>("steps"); // "choose|row|entry", "tick|row|0/1", "left|row|n", ...
    QTest::addColumn<QByteArray>("expected");

    // Choosing LVDS changes only the high nibble (0xA4 becomes 0x14); LVDS box [4] is bit 0 of
    // byte 8.
    QTest::newRow("LVDS, 3.3V") << QStringList{"choose|Interface Type|LVDS",
                                               "tick|" + Lvds + "/[4]|1"}
                                << QByteArray::fromHex("14123f07010113000100");
    // LVDS box [0] is bit 4 of byte 8, giving 0x10.
    QTest::newRow("LVDS, 6bit") << QStringList{"choose|Interface Type|LVDS",
                                               "tick|" + Lvds + "/[0]|1"}
                                << QByteArray::fromHex("14123f07010113001000");
    // LVDS and proprietary boxes read the same attribute bits (byte 8): a box of one group, or
    // a change of type, changes boxes of the other.
    QTest::newRow("LVDS, 5V, the proprietary low polarity bit")
        << QStringList{"choose|Interface Type|LVDS", "tick|" + Lvds + "/[3]|1"}
        << QByteArray::fromHex("14123f07010113000200");
    // Switching to proprietary keeps byte 8, so the bit set through the LVDS box now reads as
    // proprietary box [2].
    QTest::newRow("LVDS, 3.3V, then proprietary")
        << QStringList{"choose|Interface Type|LVDS", "tick|" + Lvds + "/[4]|1",
                       "choose|Interface Type|Proprietary"}
        << QByteArray::fromHex("b4123f07010113000100");
    QTest::newRow("proprietary, rising edge, then LVDS")
        << QStringList{"choose|Interface Type|Proprietary", "tick|" + Proprietary + "/[2]|1",
                       "choose|Interface Type|LVDS"}
        << QByteArray::fromHex("14123f07010113000100");
    QTest::newRow("proprietary, rising edge")
        << QStringList{"choose|Interface Type|Proprietary", "tick|" + Proprietary + "/[2]|1"}
        << QByteArray::fromHex("b4123f07010113000100");
    // NAVI-D is entry 2 of the sub-type list and goes into the low nibble, giving 0x02.
    QTest::newRow("analog, NAVI-D")
        << QStringList{"choose|Interface Type|Analog", "choose|" + SubType + "|VESA NAVI-D"}
        << QByteArray::fromHex("02123f07010113000000");
    // The link count goes into the low nibble: 0xA4 becomes 0xA2.
    QTest::newRow("links 2") << QStringList{"type|Number of Links#Channels|2"}
                             << QByteArray::fromHex("a2123f07010113000000");
    // Sub-type and links share a field: the other row shows what the last edit stored.
    QTest::newRow("links 2, then analog")
        << QStringList{"type|Number of Links#Channels|2", "choose|Interface Type|Analog"}
        << QByteArray::fromHex("02123f07010113000000");
    // NAVI-V stores 1; typing 0 links then overwrites the same nibble, so the sub-type row reads
    // 15HD/VGA.
    QTest::newRow("analog, NAVI-V, then links 0")
        << QStringList{"choose|Interface Type|Analog", "choose|" + SubType + "|VESA NAVI-V(15HD)",
                       "type|Number of Links#Channels|0"}
        << QByteArray::fromHex("00123f07010113000000");
    // Byte 1, 0x12, keeps its version nibble: revision 4 gives 0x14.
    QTest::newRow("standard revision 4")
        << QStringList{"right|Interface Standard Version#Revision|4"}
        << QByteArray::fromHex("a4143f07010113000000");
    QTest::newRow("protection version 2")
        << QStringList{"left|Content Protection Version#Revision|2"}
        << QByteArray::fromHex("a4123f07010123000000");
    QTest::newRow("protection revision 5")
        << QStringList{"right|Content Protection Version#Revision|5"}
        << QByteArray::fromHex("a4123f07010115000000");
    QTest::newRow("protection DPCP") << QStringList{"choose|Content Protection|DPCP"}
                                     << QByteArray::fromHex("a4123f07010313000000");
    // RGB boxes run from bit 5 for [0] down to bit 0 for [5]: 0x3F becomes 0x1F here and 0x3E in
    // the next row.
    QTest::newRow("RGB 16 bit off") << QStringList{"tick|Supported color depth for RGB/[0]|0"}
                                    << QByteArray::fromHex("a4121f07010113000000");
    QTest::newRow("RGB 6 bit off") << QStringList{"tick|Supported color depth for RGB/[5]|0"}
                                   << QByteArray::fromHex("a4123e07010113000000");
    // 4:2:2 box [0] is bit 4 of byte 4: 0x01 becomes 0x11.
    QTest::newRow("4:2:2 16 bit on")
        << QStringList{"tick|Supported color depth for YCbCr 4:2:2/[0]|1"}
        << QByteArray::fromHex("a4123f07110113000000");
}

void tst_VyrDIDDisplayInterfaceBlock::editsEncode()
{
    QFETCH(QStringList, steps);
    QFETCH(QByteArray, expected);
    // Every row starts from the DisplayPort payload, so each expected value differs from it only
    // in the bytes its steps touch.
    TreeHarness h(interfaceImage(DisplayPort));
    for (const QString &step : steps)
        QVERIFY(VyrTest::didStep(h, Item, step));
    QCOMPARE(payloadOf(h.image()).toHex(), expected.toHex());
    QList<int> payload;
    // Byte 146 is the section checksum right after the 10-byte payload.
    for (int i = 136; i <= 146; ++i) // the payload and the section checksum
        payload << i;
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), payload);

    // The type last chosen decides which rows take edits.
    const int type = quint8(expected.at(0)) >> 4;
    const bool analog = type == 0;
    QCOMPARE(h.widget(rowPath(SubType))->isEnabled(), analog);
    QCOMPARE(!h.row(rowPath(Lvds))->isDisabled(), type == 1);
    QCOMPARE(!h.row(rowPath(Proprietary))->isDisabled(), type == 11);
    // The low nibble is read back through both rows: as an index into subTypes when the type is
    // analog, and always as the link count. For example, 0x02 shows VESA NAVI-D and 2.
    const int field = quint8(expected.at(0)) & 0x0F;
    const QStringList subTypes = {"15HD/VGA", "VESA NAVI-V(15HD)", "VESA NAVI-D", "N/A"};
    QCOMPARE(h.valueText(rowPath(SubType)), analog ? subTypes.value(field) : QString("N/A"));
    QCOMPARE(h.valueText(rowPath("Number of Links#Channels")), QString::number(field));

    // Every row, check boxes included, shows what a fresh build of the bytes shows.
    const QStringList edited = h.shownRows();
    // Rebuilding from the edited bytes must reproduce every shown row, check boxes included.
    h.rebuild();
    QCOMPARE(edited, h.shownRows());
}

void tst_VyrDIDDisplayInterfaceBlock::typeChangeKeepsTheOtherBits_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("expected");
    // LVDS flags in both attribute bytes; the list passes no other type.
    QTest::newRow("LVDS to TMDS") << QByteArray::fromHex("14123f07010113001f07") << "TMDS"
                                  << QByteArray::fromHex("24123f07010113001f07");
    // Proprietary flags in the first byte, the reserved second byte.
    QTest::newRow("proprietary to DisplayPort")
        << QByteArray::fromHex("b4123f070101130007ab") << "DisplayPort"
        << QByteArray::fromHex("a4123f070101130007ab");
    // Reserved attribute bytes and reserved bits of the depths, protection and spread spectrum;
    // the keys pass five types on the way, each written.
    QTest::newRow("HDMI-A to LVDS") << QByteArray::fromHex("7412ffffe1f9133a5a5b") << "LVDS"
                                    << QByteArray::fromHex("1412ffffe1f9133a5a5b");
}

// A change of interface type writes the type alone: the attribute bytes stay, to be read as
// the new type's, and so does every bit no row holds.
void tst_VyrDIDDisplayInterfaceBlock::typeChangeKeepsTheOtherBits()
{
    QFETCH(QByteArray, payload);
    QFETCH(QString, type);
    QFETCH(QByteArray, expected);
    TreeHarness h(interfaceImage(payload));
    // The type is chosen through the harness directly and settled before the bytes are read.
    QVERIFY(h.choose(rowPath("Interface Type"), type));
    h.settle();
    QCOMPARE(payloadOf(h.image()).toHex(), expected.toHex());
    // Only byte 0 and the checksum may differ, however many types the choice passes on the way.
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {136, 146});
    const QStringList edited = h.shownRows();
    h.rebuild();
    QCOMPARE(edited, h.shownRows());
}

QTEST_MAIN(tst_VyrDIDDisplayInterfaceBlock)
#include "tst_vyrdiddisplayinterfaceblock.moc"
