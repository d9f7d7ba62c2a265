#include "connectwarninghandler.h"
#include "descriptorfixtures.h"
#include "edidchecks.h"
#include "edidimagebuilder.h"
#include "edidtreeharness.h"
#include "frame/vyredidinfotree.h"
#include "items/base/vyredidcolorpointitem.h"
#include "items/base/vyredidcolorpointsubitem.h"
#include "keptbytefixtures.h"
#include "locationtext.h"
#include "recordinguiservice.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

using VyrTest::EdidImageBuilder;
using VyrTest::TreeHarness;

namespace {

// Descriptor slot 1 (bytes 72 to 89). White point 0: index, low bits, x, y, gamma at bytes 77
// to 81; white point 1 at 82 to 86.
const int Slot = 1;
const int LowBits = 78;
const int XHigh = 79;
const int YHigh = 80;
const int Gamma = 81;

const QStringList Item{"Base Block", "Descriptors", "Color Point Data"};
const QStringList Point0 = Item + QStringList{"Color Point 0"};
const QStringList Point1 = Item + QStringList{"Color Point 1"};

// White point 0: index 1, x code 321, y code yCode, gamma byte 120; white point 1 unused,
// gamma undefined.
QByteArray imageWith(int yCode = 337)
{
    const int lowBits = (321 & 3) << 2 | (yCode & 3);
    return EdidImageBuilder()
        .edid14()
        .patch(VyrTest::descriptorOffset(Slot),
               VyrTest::displayDescriptor(0xFB, QByteArray::fromHex("01") + char(lowBits)
                                                    + char(321 >> 2) + char(yCode >> 2)
                                                    + QByteArray::fromHex("7800000000ff0a2020")))
        .image();
}

// Descriptor slot 1 a colour point descriptor of 0xFF bytes: both white points at index 255,
// x and y codes 1023, reserved bits 7-4 of the low-bit bytes set, no gamma.
QByteArray onesImage()
{
    return EdidImageBuilder()
        .edid14()
        .patch(VyrTest::descriptorOffset(Slot),
               VyrTest::displayDescriptor(0xFB, QByteArray(13, '\xFF')))
        .image();
}

// imageWith(), but white point 1 (bytes 82 to 86) unused with x code 321 and y code 338 left
// in its bytes: index 0, low bits 06, x 50, y 54, no gamma. Other bytes: other codes.
QByteArray hiddenPointImage(const QByteArray &point = QByteArray::fromHex("00065054"))
{
    QByteArray image = imageWith();
    image.replace(82, 4, point);
    VyrTest::fixChecksum(image);
    return image;
}

QLineEdit *editor(const TreeHarness &h, const QStringList &path)
{
    return qobject_cast<QLineEdit *>(h.widget(path));
}

QCheckBox *gammaBox(const TreeHarness &h, const QStringList &point)
{
    return qobject_cast<QCheckBox *>(h.widget(point + QStringList{"Gamma"}, 3));
}

QStringList field(const QStringList &point, const QString &label)
{
    return point + QStringList{label};
}

} // namespace

class tst_VyrEdidColorPointItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void shows();
    void coordinateEdit();
    void refusedCoordinates_data();
    void refusedCoordinates();
    void untouchedCoordinateKeepsItsCode();
    void enableAndGamma();
    void gammaOnWithoutValue();
    void neverUsedPointTicked_data();
    void neverUsedPointTicked();
    void unusedPointKeepsReservedBits_data();
    void unusedPointKeepsReservedBits();
    void unusedPointKeepsCoordinates_data();
    void unusedPointKeepsCoordinates();
    void unusedPointTickedAndCleared_data();
    void unusedPointTickedAndCleared();
    void doubleToCChar_data();
    void doubleToCChar();
    void locations_data();
    void locations();
    void withoutBlock();
};

void tst_VyrEdidColorPointItem::initTestCase()
{
    VyrTest::installConnectWarningHandler();
}

void tst_VyrEdidColorPointItem::shows()
{
    TreeHarness h(imageWith());
    QCOMPARE(h.row(Item)->type(), 1116);
    QCOMPARE(h.childTitles(Item), QStringList({"Color Point 0", "Color Point 1"}));
    QCOMPARE(h.childTitles(Point0),
             QStringList({"Enable White", "Index", "WhiteX", "WhiteY", "Gamma"}));
    QCOMPARE(h.row(Point0)->type(), 1115);
    QCOMPARE(h.row(field(Point0, "WhiteX"))->type(), 1115);

    auto *enable0 = qobject_cast<QCheckBox *>(h.widget(field(Point0, "Enable White")));
    QVERIFY(enable0 && enable0->isChecked());
    QCOMPARE(h.valueText(field(Point0, "Index")), QStringLiteral("1"));
    QCOMPARE(h.valueText(field(Point0, "WhiteX")), QStringLiteral("0.313"));
    QCOMPARE(h.valueText(field(Point0, "WhiteY")), QStringLiteral("0.329"));
    QCOMPARE(h.valueText(field(Point0, "Gamma")), QStringLiteral("2.20"));
    QCOMPARE(h.row(field(Point0, "Index"))->text(VyrEdidColumn::Type), QStringLiteral("[DEC]"));
    QCOMPARE(h.row(field(Point0, "Gamma"))->text(VyrEdidColumn::Type), QStringLiteral("[FLT]"));
    QVERIFY(gammaBox(h, Point0) && gammaBox(h, Point0)->isChecked());
    // Every shown value passes its editor's validator.
    for (const QString &label : QStringList{"Index", "WhiteX", "WhiteY", "Gamma"})
        QVERIFY2(editor(h, field(Point0, label))->hasAcceptableInput(), qPrintable(label));

    auto *enable1 = qobject_cast<QCheckBox *>(h.widget(field(Point1, "Enable White")));
    QVERIFY(enable1 && !enable1->isChecked());
    QVERIFY(gammaBox(h, Point1) && !gammaBox(h, Point1)->isChecked());
    for (const QString &label : QStringList{"Index", "WhiteX", "WhiteY", "Gamma"}) {
        QVERIFY2(!editor(h, field(Point1, label))->isEnabled(), qPrintable(label));
        QVERIFY(editor(h, field(Point1, label))->text().isEmpty());
    }
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
}

void tst_VyrEdidColorPointItem::coordinateEdit()
{
    TreeHarness h(imageWith());
    // 0.4 x 1024 = 409.6: code 410 = 0x19A, high bits 0x66, low bits 10 beside y's 01.
    QVERIFY(h.type(field(Point0, "WhiteX"), "0.400"));
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {LowBits, XHigh});
    QCOMPARE(quint8(h.image().at(LowBits)), quint8(0x09));
    QCOMPARE(quint8(h.image().at(XHigh)), quint8(0x66));
    QCOMPARE(h.hexCell(XHigh), QStringLiteral("66"));
}

void tst_VyrEdidColorPointItem::refusedCoordinates_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("typed");
    QTest::newRow("x 0") << "WhiteX"
                         << "0";
    QTest::newRow("y 0.000") << "WhiteY"
                             << "0.000";
    QTest::newRow("x 1") << "WhiteX"
                         << "1";
}

// A coordinate is 0.001 to 0.999: 0 and 1 are refused with the reason, and nothing is written.
void tst_VyrEdidColorPointItem::refusedCoordinates()
{
    QFETCH(QString, label);
    QFETCH(QString, typed);
    VyrTest::RecordingUiService ui;
    TreeHarness h(imageWith());
    const QString shown = h.valueText(field(Point0, label));
    QVERIFY(h.type(field(Point0, label), typed));
    h.settle();
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
    QCOMPARE(h.valueText(field(Point0, label)), shown);
    QCOMPARE(ui.statusMessages(),
             QStringList{QStringLiteral("%1 %2 refused: 0.001-0.999").arg(label, typed)});
}

// Code 107 shows as 0.104, which reads back as 106: an edit of x leaves y's code alone.
void tst_VyrEdidColorPointItem::untouchedCoordinateKeepsItsCode()
{
    TreeHarness h(imageWith(107));
    QCOMPARE(h.valueText(field(Point0, "WhiteY")), QStringLiteral("0.104"));
    QVERIFY(h.type(field(Point0, "WhiteX"), "0.400"));
    QVERIFY(h.type(field(Point0, "Index"), "7"));
    QCOMPARE(quint8(h.image().at(LowBits)) & 3, 107 & 3);
    QCOMPARE(quint8(h.image().at(YHigh)), quint8(107 >> 2));
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {77, LowBits, XHigh});
}

void tst_VyrEdidColorPointItem::enableAndGamma()
{
    TreeHarness h(imageWith());
    // Unused: index, low bits, x and y are 0; the gamma stays. The fields show the point as
    // unused, empty.
    QVERIFY(h.tick(field(Point0, "Enable White"), false));
    QCOMPARE(h.image().mid(77, 5).toHex(), QByteArray("0000000078"));
    for (const QString &label : QStringList{"Index", "WhiteX", "WhiteY"}) {
        QVERIFY(!editor(h, field(Point0, label))->isEnabled());
        QVERIFY(editor(h, field(Point0, label))->text().isEmpty());
    }
    VYR_VERIFY_AS_FRESH(h);
    // Back on: the index and coordinates are written again, exactly as they were.
    QVERIFY(h.tick(field(Point0, "Enable White"), true));
    QVERIFY(editor(h, field(Point0, "WhiteX"))->isEnabled());
    QCOMPARE(editor(h, field(Point0, "WhiteX"))->text(), QStringLiteral("0.313"));
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
    VYR_VERIFY_AS_FRESH(h);

    QVERIFY(h.type(field(Point0, "Gamma"), "1.8"));
    QCOMPARE(quint8(h.image().at(Gamma)), quint8(80));
    gammaBox(h, Point0)->click();
    QCOMPARE(quint8(h.image().at(Gamma)), quint8(0xFF));
    QVERIFY(!editor(h, field(Point0, "Gamma"))->isEnabled());
    QVERIFY(editor(h, field(Point0, "Gamma"))->text().isEmpty()); // as a fresh tree shows it

    // White point 1, never used: the tick writes index 2 at D65 (codes 321 and 337) at once.
    QVERIFY(h.tick(field(Point1, "Enable White"), true));
    QCOMPARE(h.image().mid(82, 4).toHex(), QByteArray("02055054"));
    QCOMPARE(editor(h, field(Point1, "Index"))->text(), QStringLiteral("2"));
    VYR_VERIFY_AS_FRESH(h);
    QVERIFY(h.type(field(Point1, "WhiteX"), "0.250"));
    QVERIFY(h.type(field(Point1, "Index"), "3"));
    QCOMPARE(h.image().mid(82, 4).toHex(), QByteArray("03014054"));
    // The point shows its coordinates as stored, the untyped y as it was written.
    QCOMPARE(editor(h, field(Point1, "WhiteX"))->text(), QStringLiteral("0.250"));
    QCOMPARE(editor(h, field(Point1, "WhiteY"))->text(), QStringLiteral("0.329"));
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {Gamma, 82, 83, 84, 85});
    VYR_VERIFY_AS_FRESH(h);
}

// White point 1 has no gamma: ticking its box writes and shows the usual 2.20, so the box
// never stays ticked over a gamma byte of 0xFF.
void tst_VyrEdidColorPointItem::gammaOnWithoutValue()
{
    TreeHarness h(imageWith());
    QVERIFY(editor(h, field(Point1, "Gamma"))->text().isEmpty());
    gammaBox(h, Point1)->click();
    QCOMPARE(quint8(h.image().at(86)), quint8(120));
    QCOMPARE(editor(h, field(Point1, "Gamma"))->text(), "2.20");
    QVERIFY(editor(h, field(Point1, "Gamma"))->isEnabled());
    QVERIFY(gammaBox(h, Point1)->isChecked());
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {86});
}

void tst_VyrEdidColorPointItem::neverUsedPointTicked_data()
{
    QTest::addColumn<QString>("point");
    QTest::addColumn<int>("first");          // the point's index byte in the image
    QTest::addColumn<QByteArray>("written"); // index, low bits, x, y
    // Slot 2 (bytes 90-107) of the fixture: both white points all zero, gamma 1.00.
    QTest::newRow("white point 0") << "Color Point 0" << 95 << QByteArray::fromHex("01055054");
    QTest::newRow("white point 1") << "Color Point 1" << 100 << QByteArray::fromHex("02055054");
}

// "Enable White" ticked over a point of zero bytes writes and shows a whole point at once: its
// own number (1 or 2) and D65 (0.313, 0.329); the gamma stays. The row then shows what a fresh
// tree shows.
void tst_VyrEdidColorPointItem::neverUsedPointTicked()
{
    QFETCH(QString, point);
    QFETCH(int, first);
    QFETCH(QByteArray, written);
    VyrTest::RecordingUiService ui;
    TreeHarness h(VyrTest::standardTimingEdgeImage());
    const QStringList path = Item + QStringList{point};
    QVERIFY(editor(h, field(path, "Index"))->text().isEmpty());
    QVERIFY(h.tick(field(path, "Enable White"), true));
    QCOMPARE(h.image().mid(first, 4).toHex(), written.toHex());
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), VyrTest::byteRange(first, 4));
    QCOMPARE(editor(h, field(path, "WhiteX"))->text(), QStringLiteral("0.313"));
    QCOMPARE(editor(h, field(path, "WhiteY"))->text(), QStringLiteral("0.329"));
    QVERIFY2(ui.statusMessages().isEmpty(), qPrintable(ui.statusMessages().join('|')));
    VYR_VERIFY_AS_FRESH(h);
}

void tst_VyrEdidColorPointItem::unusedPointKeepsReservedBits_data()
{
    QTest::addColumn<QStringList>("point");
    QTest::addColumn<int>("first"); // the point's index byte; low bits, x, y and gamma follow
    QTest::newRow("white point 0") << Point0 << 77;
    QTest::newRow("white point 1") << Point1 << 82;
}

// Clearing "Enable White" zeroes the index, x and y and keeps the reserved bits 7-4 of the
// low-bit byte, which no row shows; the fields show the unused point as a fresh tree does.
// Ticked again, the point comes back as it was.
void tst_VyrEdidColorPointItem::unusedPointKeepsReservedBits()
{
    QFETCH(QStringList, point);
    QFETCH(int, first);
    TreeHarness h(onesImage());
    QCOMPARE(h.valueText(field(point, "Index")), QStringLiteral("255"));
    QCOMPARE(h.valueText(field(point, "WhiteX")), QStringLiteral("0.999"));
    QVERIFY(h.tick(field(point, "Enable White"), false));
    QCOMPARE(h.image().mid(first, 5).toHex(), QByteArray("00f00000ff"));
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), VyrTest::byteRange(first, 4));
    for (const QString &label : QStringList{"Index", "WhiteX", "WhiteY"}) {
        QVERIFY2(editor(h, field(point, label))->text().isEmpty(), qPrintable(label));
        QVERIFY2(!editor(h, field(point, label))->isEnabled(), qPrintable(label));
    }
    VYR_VERIFY_AS_FRESH(h);

    QVERIFY(h.tick(field(point, "Enable White"), true));
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
    QCOMPARE(h.valueText(field(point, "Index")), QStringLiteral("255"));
    VYR_VERIFY_AS_FRESH(h);
}

void tst_VyrEdidColorPointItem::unusedPointKeepsCoordinates_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("value"); // typed, or "off" to clear the box
    QTest::addColumn<QList<int>>("changed");
    QTest::addColumn<QByteArray>("written"); // bytes 77 to 81 afterwards
    QTest::newRow("gamma of point 0")
        << field(Point0, "Gamma") << "2.00" << QList<int>{Gamma} << QByteArray("0105505464");
    QTest::newRow("x of point 0") << field(Point0, "WhiteX") << "0.400"
                                  << QList<int>{LowBits, XHigh} << QByteArray("0109665478");
    QTest::newRow("point 0 cleared")
        << field(Point0, "Enable White") << "off" << QList<int>{77, LowBits, XHigh, YHigh}
        << QByteArray("0000000078");
}

// White point 1 is unused and its x and y bytes hold codes that no row shows: an edit of white
// point 0 keeps them.
void tst_VyrEdidColorPointItem::unusedPointKeepsCoordinates()
{
    QFETCH(QStringList, path);
    QFETCH(QString, value);
    QFETCH(QList<int>, changed);
    QFETCH(QByteArray, written);
    TreeHarness h(hiddenPointImage());
    if (value == QLatin1String("off"))
        QVERIFY(h.tick(path, false));
    else
        QVERIFY(h.type(path, value));
    QCOMPARE(h.image().mid(77, 5).toHex(), written);
    QCOMPARE(h.image().mid(82, 5).toHex(), QByteArray("00065054ff"));
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), changed);
    VYR_VERIFY_AS_FRESH(h);
}

void tst_VyrEdidColorPointItem::unusedPointTickedAndCleared_data()
{
    QTest::addColumn<QByteArray>("point"); // bytes 82 to 85: index 0, low bits, x, y
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::newRow("x 321, y 338") << QByteArray::fromHex("00065054") << "0.313"
                                  << "0.330";
    // Codes far from D65, the point a tick over zero bytes writes.
    QTest::newRow("x 400, y 200") << QByteArray::fromHex("00006432") << "0.391"
                                  << "0.195";
}

// "Enable White" ticked over an unused point writes its own number with the x and y its bytes
// hold; cleared again, the descriptor is as it was read.
void tst_VyrEdidColorPointItem::unusedPointTickedAndCleared()
{
    QFETCH(QByteArray, point);
    QFETCH(QString, x);
    QFETCH(QString, y);
    VyrTest::RecordingUiService ui;
    TreeHarness h(hiddenPointImage(point));
    QVERIFY(h.tick(field(Point1, "Enable White"), true));
    QCOMPARE(h.image().mid(82, 5).toHex(), "02" + point.mid(1).toHex() + "ff");
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {82});
    QCOMPARE(editor(h, field(Point1, "WhiteX"))->text(), x);
    QCOMPARE(editor(h, field(Point1, "WhiteY"))->text(), y);
    VYR_VERIFY_AS_FRESH(h);
    QVERIFY(h.tick(field(Point1, "Enable White"), false));
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
    VYR_VERIFY_AS_FRESH(h);
    QVERIFY2(ui.statusMessages().isEmpty(), qPrintable(ui.statusMessages().join('|')));
}

void tst_VyrEdidColorPointItem::doubleToCChar_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<unsigned>("code");
    QTest::newRow("1.0") << 1.0 << 1023u;
    QTest::newRow("0.5") << 0.5 << 512u;
    QTest::newRow("0.3135") << 0.3135 << 321u;
    QTest::newRow("0.999") << 0.999 << 1023u;
    QTest::newRow("0") << 0.0 << 0u;
}

void tst_VyrEdidColorPointItem::doubleToCChar()
{
    QFETCH(double, value);
    QFETCH(unsigned, code);
    QCOMPARE(VyrEdidColorPointSubItem::doubleToCChar(value), code);
    QCOMPARE(VyrEdidColorPointSubItem::ccharToDouble(512), 0.5);
}

void tst_VyrEdidColorPointItem::locations_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("locations");
    QTest::newRow("item") << Item << "72:18";
    QTest::newRow("white point") << Point0 << "76:13";
    QTest::newRow("row") << field(Point1, "Gamma") << "76:13";
}

void tst_VyrEdidColorPointItem::locations()
{
    QFETCH(QStringList, path);
    QFETCH(QString, locations);
    TreeHarness h(imageWith());
    QCOMPARE(VyrTest::locationText(h.locations(path)), locations);
    QVERIFY(h.select(path));
    QCOMPARE(h.highlightedBytes().value(0), int(h.locations(path).value(0).offset));
}

void tst_VyrEdidColorPointItem::withoutBlock()
{
    VyrEdidInfoTree tree;
    auto *item = new VyrEdidColorPointItem(2, nullptr);
    tree.addTopLevelItem(item);
    QVERIFY(!item->InitItems());
    QCOMPARE(item->childCount(), 0);
    QVERIFY(item->GetItemLocations().isEmpty());
}

QTEST_MAIN(tst_VyrEdidColorPointItem)
#include "tst_vyredidcolorpointitem.moc"
