/*
 * Tests the tree item for a colour management display descriptor (tag 0xF9) patched into
 * descriptor slot 2 of a built EDID image. Each test loads the image into a TreeHarness and reads
 * rows under Base Block/Descriptors/Color Management: their types, shown texts, validators and
 * byte locations. Edits are checked by comparing the edited image against the original, so only
 * the expected byte pair may differ. An EDID 1.3 image and a standalone item cover the cases that
 * produce no rows.
 */
#include "connectwarninghandler.h"
#include "descriptorfixtures.h"
#include "edidchecks.h"
#include "edidimagebuilder.h"
#include "edidtreeharness.h"
#include "frame/vyredidinfotree.h"
#include "items/base/vyredidcolormgmtitem.h"
#include "locationtext.h"

#include <QLineEdit>
#include <QTest>

using VyrTest::EdidImageBuilder;
using VyrTest::TreeHarness;

namespace {

// Descriptor slot 2 (bytes 90 to 107): version 3, then red a3, red a2, green a3, green a2,
// blue a3, blue a2 as signed 16-bit numbers in units of 0.01: 100.00, -0.01, 2.50, -1.00,
// 327.67, -327.68.
const int Slot = 2;
// Each pair is stored low byte first: 10 27 is 0x2710 = 10000, shown as 100.00; FF 7F is 0x7FFF =
// 32767 (327.67) and 00 80 is 0x8000 = -32768 (-327.68).
const QByteArray Coefficients = QByteArray::fromHex("031027ffffFA009CFFFF7F0080");

// The descriptor patch is the same for both versions; only the base block version changes, which
// unreadableDescriptor relies on.
QByteArray imageWith(bool edid14 = true)
{
    EdidImageBuilder builder;
    if (edid14)
        builder.edid14();
    else
        builder.edid13();
    return builder
        .patch(VyrTest::descriptorOffset(Slot), VyrTest::displayDescriptor(0xF9, Coefficients))
        .image();
}

const QStringList Item{"Base Block", "Descriptors", "Color Management"};

// Builds the tree path of one coefficient row below the item.
QStringList row(const QString &label)
{
    return Item + QStringList{label};
}

} // namespace

class tst_VyrEdidColorMgmtItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void shows();
    void edits_data();
    void edits();
    void validator_data();
    void validator();
    void locations();
    void coefficientLocations_data();
    void coefficientLocations();
    void unreadableDescriptor();
};

void tst_VyrEdidColorMgmtItem::initTestCase()
{
    VyrTest::installConnectWarningHandler();
}

void tst_VyrEdidColorMgmtItem::shows()
{
    TreeHarness h(imageWith());
    QCOMPARE(h.row(Item)->type(), 1112);
    QCOMPARE(h.childTitles(Item),
             QStringList({"RedA2", "GreenA2", "BlueA2", "RedA3", "GreenA3", "BlueA3"}));
    // The titles list every a2 before its a3, so the expected texts are RedA2 -0.01, GreenA2
    // -1.00, BlueA2 -327.68, then the three a3 values.
    const QStringList shown{"-0.01", "-1.00", "-327.68", "100.00", "2.50", "327.67"};
    for (int i = 0; i < shown.size(); ++i)
        QCOMPARE(h.valueText(row(h.childTitles(Item).at(i))), shown.at(i));
    QCOMPARE(h.row(row("RedA2"))->type(), 1115);
    QCOMPARE(h.row(row("RedA2"))->text(VyrEdidColumn::Type), QStringLiteral("[FLT"));
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
}

void tst_VyrEdidColorMgmtItem::edits_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    // 12.5 becomes 1250 = 0x04E2, written low byte first as e2 04; -327.67 becomes -32767 =
    // 0x8001, written as 01 80.
    QTest::newRow("green a2 12.5") << "GreenA2"
                                   << "12.5" << 102 << QByteArray::fromHex("e204");
    QTest::newRow("red a3 -327.67") << "RedA3"
                                    << "-327.67" << 96 << QByteArray::fromHex("0180");
    QTest::newRow("blue a2 0.07") << "BlueA2"
                                  << "0.07" << 106 << QByteArray::fromHex("0700");
}

// Only the edited coefficient changes; the others (-327.68 among them, which the editor cannot
// take) keep their bytes.
void tst_VyrEdidColorMgmtItem::edits()
{
    QFETCH(QString, label);
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    TreeHarness h(imageWith());
    QVERIFY(h.type(row(label), text));
    QCOMPARE(h.image().mid(offset, 2).toHex(), bytes.toHex());
    // Only the two bytes of the edited coefficient may differ from the original image.
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {offset, offset + 1});
}

void tst_VyrEdidColorMgmtItem::validator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("327.67") << "327.67" << true;
    QTest::newRow("-327.67") << "-327.67" << true;
    QTest::newRow("0.01") << "0.01" << true;
    // 327.68 would need 32768, one past the largest signed 16-bit value; three decimals are
    // refused because the unit is 0.01.
    QTest::newRow("327.68") << "327.68" << false;
    QTest::newRow("three decimals") << "1.005" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_VyrEdidColorMgmtItem::validator()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    TreeHarness h(imageWith());
    auto *edit = qobject_cast<QLineEdit *>(h.widget(row("GreenA3")));
    QVERIFY(edit && edit->validator());
    int position = 0;
    QCOMPARE(edit->validator()->validate(text, position) == QValidator::Acceptable, accepted);
}

void tst_VyrEdidColorMgmtItem::locations()
{
    TreeHarness h(imageWith());
    // The item covers the whole 18-byte descriptor starting at 90, while a coefficient row covers
    // its own two bytes.
    QCOMPARE(VyrTest::locationText(h.locations(Item)), QStringLiteral("90:18"));
    QCOMPARE(VyrTest::locationText(h.locations(row("BlueA3"))), QStringLiteral("104:2"));
    QVERIFY(h.select(row("BlueA3")));
    QCOMPARE(h.highlightedBytes(), QList<int>({104, 105}));

    VyrEdidInfoTree tree;
    // A standalone item with a null second argument still answers true from InitItems, but it
    // builds no rows and reports no locations.
    auto *item = new VyrEdidColorMgmtItem(3, nullptr);
    tree.addTopLevelItem(item);
    QVERIFY(item->InitItems());
    QCOMPARE(item->childCount(), 0);
    QVERIFY(item->GetItemLocations().isEmpty());
}

void tst_VyrEdidColorMgmtItem::coefficientLocations_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("offset");
    // Slot 2 starts at 90: version at 95, then a3 and a2 of red, green and blue.
    QTest::newRow("red a3") << "RedA3" << 96;
    QTest::newRow("red a2") << "RedA2" << 98;
    QTest::newRow("green a3") << "GreenA3" << 100;
    QTest::newRow("green a2") << "GreenA2" << 102;
    QTest::newRow("blue a3") << "BlueA3" << 104;
    QTest::newRow("blue a2, the descriptor's last two bytes") << "BlueA2" << 106;
}

// Each row shows the two bytes of its coefficient, the bytes its edit writes.
void tst_VyrEdidColorMgmtItem::coefficientLocations()
{
    QFETCH(QString, label);
    QFETCH(int, offset);
    TreeHarness h(imageWith());
    QCOMPARE(VyrTest::locationText(h.locations(row(label))), QStringLiteral("%1:2").arg(offset));
    // Typing 1.00 writes 100 = 0x0064, which must land on exactly the two bytes that the row
    // reports.
    QVERIFY(h.type(row(label), "1.00"));
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {offset, offset + 1});
}

// An EDID 1.3 block has no colour management descriptor: the tag is shown as one, without rows,
// and nothing is written.
void tst_VyrEdidColorMgmtItem::unreadableDescriptor()
{
    TreeHarness h(imageWith(false));
    // The tag still gets its row in the tree, but the 1.3 block yields no coefficient children.
    QVERIFY(h.row(Item));
    QCOMPARE(h.row(Item)->childCount(), 0);
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
}

QTEST_MAIN(tst_VyrEdidColorMgmtItem)
#include "tst_vyredidcolormgmtitem.moc"
