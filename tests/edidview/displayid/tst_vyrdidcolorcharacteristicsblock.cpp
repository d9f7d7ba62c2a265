// The DisplayID colour characteristics item: counts, primaries and white points, the
// coordinate type in the revision byte, point edits, and count edits that are refused.

#include "connectwarninghandler.h"
#include "edidchecks.h"
#include "edidimagebuilder.h"
#include "edidtreeharness.h"
#include "locationtext.h"
#include "recordinguiservice.h"
#include "testskip.h"
#include "vyrtestutil.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

using VyrTest::EdidImageBuilder;
using VyrTest::locationText;
using VyrTest::TreeHarness;

namespace {

// The chain of row titles from the top of the tree down to the colour characteristics item.
const QStringList Item = {"DID Extention", "Color Characteristics"};
const QStringList Primaries = Item + QStringList{"Primary color information"};
const QStringList WhitePoints = Item + QStringList{"White points"};

// One white point, two primaries; points from 137: (2458, 1379), (0x412, 0x563), (0xdab, 0xefc).
const QByteArray Payload = QByteArray::fromHex("219a3956123456abcdef");

// An extension section at 128: the data block's tag byte at 133, its payload from 136.
QByteArray colourImage(int revision = 0, const QByteArray &payload = Payload)
{
    // Built in order: an EDID 1.4 base block, then a DisplayID extension, then the colour
    // characteristics data block with the given revision and payload.
    return EdidImageBuilder()
        .edid14()
        .displayIdExtension()
        .displayIdDataBlock(0x02, revision, payload)
        .image();
}

// Byte 146, the extension's checksum. Every accepted edit rewrites it, so the write tests allow it
// to change along with the edited point.
constexpr int SectionChecksum = 129 + 4 + 13;

} // namespace

class tst_VyrDIDColorCharacteristicsBlock : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rowsShowCountsAndPoints();
    void pointEditWritesItsPoint_data();
    void pointEditWritesItsPoint();
    void coordinateTypeIsTheRevisionBit();
    void countChangeRefused();
    void countThatFitsRebuildsThePoints();
};

void tst_VyrDIDColorCharacteristicsBlock::initTestCase()
{
    VyrTest::installConnectWarningHandler();
}

void tst_VyrDIDColorCharacteristicsBlock::rowsShowCountsAndPoints()
{
    // Revision 0x80 selects the u'v' coordinate type, and the type row points at the revision
    // byte, 134, just after the tag at 133.
    TreeHarness h(colourImage(0x80));
    QCOMPARE(h.childTitles(Item),
             QStringList({"Color coordinate Type", "No. of white points", "No. of white primitives",
                          "Primary color information", "White points"}));
    QCOMPARE(h.valueText(Item + QStringList{"Color coordinate Type"}),
             QStringLiteral("CIE 19376(u`v`)"));
    QCOMPARE(locationText(h.locations(Item + QStringList{"Color coordinate Type"})),
             QStringLiteral("134:1"));
    QCOMPARE(h.valueText(Item + QStringList{"No. of white points"}), QStringLiteral("1"));
    QCOMPARE(h.valueText(Item + QStringList{"No. of white primitives"}), QStringLiteral("2"));
    // Both counts are read from the single byte at 136.
    QCOMPARE(locationText(h.locations(Item + QStringList{"No. of white points"})),
             QStringLiteral("136:1"));
    QCOMPARE(h.childTitles(Primaries),
             QStringList({"X0 or U0", "Y0 or V0", "X1 or U1", "Y1 or V1"}));
    // Points are numbered straight on: primaries 0 and 1, then white point 2.
    QCOMPARE(h.childTitles(WhitePoints), QStringList({"X2 or U2", "Y2 or V2"}));
    QCOMPARE(h.valueText(Primaries + QStringList{"X0 or U0"}), QStringLiteral("2458"));
    QCOMPARE(h.valueText(Primaries + QStringList{"Y0 or V0"}), QStringLiteral("1379"));
    QCOMPARE(h.valueText(WhitePoints + QStringList{"Y2 or V2"}), QStringLiteral("3836"));
    // Each coordinate lights the two bytes of the point that hold it.
    QCOMPARE(locationText(h.locations(WhitePoints + QStringList{"X2 or U2"})),
             QStringLiteral("143:2"));
    QCOMPARE(locationText(h.locations(WhitePoints + QStringList{"Y2 or V2"})),
             QStringLiteral("144:2"));
    // Building and reading the tree must not write to the image.
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
}

void tst_VyrDIDColorCharacteristicsBlock::pointEditWritesItsPoint_data()
{
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("point");
    // Retyping the stored value must leave the point's bytes as they were.
    QTest::newRow("same x") << (Primaries + QStringList{"X0 or U0"}) << "2458" << 137
                            << QByteArray::fromHex("9a3956");
    QTest::newRow("x") << (Primaries + QStringList{"X0 or U0"}) << "100" << 137
                       << QByteArray::fromHex("643056");
    QTest::newRow("y") << (Primaries + QStringList{"Y1 or V1"}) << "4095" << 140
                       << QByteArray::fromHex("12f4ff");
    QTest::newRow("white point") << (WhitePoints + QStringList{"X2 or U2"}) << "0" << 143
                                 << QByteArray::fromHex("00c0ef");
}

void tst_VyrDIDColorCharacteristicsBlock::pointEditWritesItsPoint()
{
    QFETCH(QStringList, row);
    QFETCH(QString, typed);
    QFETCH(int, offset);
    QFETCH(QByteArray, point);
    TreeHarness h(colourImage());
    QVERIFY(h.type(row, typed));
    h.settle();
    // Points start at 137, 140 and 143, three bytes each. Only those three bytes and the checksum
    // may change.
    QCOMPARE(h.image().mid(offset, 3).toHex(), point.toHex());
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(),
                            {offset, offset + 1, offset + 2, SectionChecksum});
    VYR_REQUIRE_EDID_DECODE();
    // The first 256 bytes, the base block and this extension, must still pass the checksum check
    // after the rewrite.
    QVERIFY(VyrTest::edidDecodeChecksumsOk(h.image().left(256)));
}

void tst_VyrDIDColorCharacteristicsBlock::coordinateTypeIsTheRevisionBit()
{
    TreeHarness h(colourImage());
    // Choosing u'v' on revision 0 must produce exactly the revision 0x80 image. Choosing x,y again
    // must give back the original image, so the type change touches only the revision and the
    // checksum.
    QVERIFY(
        h.choose(Item + QStringList{"Color coordinate Type"}, QStringLiteral("CIE 19376(u`v`)")));
    h.settle();
    QCOMPARE(h.image().toHex(), colourImage(0x80).toHex());
    QVERIFY(h.choose(Item + QStringList{"Color coordinate Type"}, QStringLiteral("CIE 1931(x,y)")));
    h.settle();
    QCOMPARE(h.image().toHex(), h.original().toHex());

    // A payload longer than its counted points takes no write: the list offers the stored type
    // only, and says why.
    VyrTest::RecordingUiService ui;
    // One byte more than the counted points take.
    TreeHarness odd(colourImage(0, Payload + QByteArray(1, '\0')));
    const QStringList type = Item + QStringList{"Color coordinate Type"};
    auto *types = qobject_cast<QComboBox *>(odd.widget(type));
    QVERIFY(types);
    QCOMPARE(types->count(), 1);
    QCOMPARE(types->currentText(), QStringLiteral("CIE 1931(x,y)"));
    QCOMPARE(types->toolTip(), QStringLiteral("The data block holds 11 payload bytes, not the 10 "
                                              "its counted points take: it is not written."));
    types->setFocus(Qt::MouseFocusReason);
    // With only one entry, Down has nowhere to move. Nothing is written and neither the status bar
    // nor a message box is used.
    QTest::keyClick(types, Qt::Key_Down);
    odd.settle();
    VYR_VERIFY_UNCHANGED(odd.original(), odd.image());
    QVERIFY(ui.statusMessages().isEmpty());
    QVERIFY(ui.messages().isEmpty());
}

void tst_VyrDIDColorCharacteristicsBlock::countChangeRefused()
{
    VyrTest::RecordingUiService ui;
    TreeHarness h(colourImage());
    // Two white points and two primaries would need a longer payload than the 10 bytes present, so
    // the edit is refused.
    QVERIFY(h.type(Item + QStringList{"No. of white points"}, QStringLiteral("2")));
    h.settle();
    // Said in the status bar (and the log), as every refused edit of the tree.
    QCOMPARE(ui.statusMessages(),
             QStringList({"No. of white points 2 refused: the data block holds 10 payload bytes; "
                          "these counts need another length, so they were not changed."}));
    QVERIFY(ui.messages().isEmpty());
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
    // The cell shows the count still stored, as a fresh build does.
    QCOMPARE(h.valueText(Item + QStringList{"No. of white points"}), QStringLiteral("1"));
}

// Counts of 2 white points and 2 primaries do not fit the 10 payload bytes: the points are shown
// read-only. One white point fits: the count is written and the point rows follow it.
void tst_VyrDIDColorCharacteristicsBlock::countThatFitsRebuildsThePoints()
{
    // The first payload byte now holds the counts: two white points and two primaries.
    QByteArray tooMany = Payload;
    tooMany[0] = '\x22';
    TreeHarness h(colourImage(0, tooMany));
    // Both white points are still listed, even though the payload is too short for them.
    QCOMPARE(h.childTitles(WhitePoints),
             QStringList({"X2 or U2", "Y2 or V2", "X3 or U3", "Y3 or V3"}));
    // Going back to one white point makes the 10 bytes fit again. The count is written, the
    // payload matches Payload byte for byte, and the points become editable.
    QVERIFY(h.type(Item + QStringList{"No. of white points"}, QStringLiteral("1")));
    h.settle();
    QCOMPARE(h.image().mid(136, 10).toHex(), Payload.toHex());
    QCOMPARE(h.childTitles(WhitePoints), QStringList({"X2 or U2", "Y2 or V2"}));
    auto *x = qobject_cast<QLineEdit *>(h.widget(WhitePoints + QStringList{"X2 or U2"}));
    QVERIFY(x);
    QVERIFY(!x->isReadOnly());
    QCOMPARE(x->text(), QStringLiteral("3499"));
}

QTEST_MAIN(tst_VyrDIDColorCharacteristicsBlock)
#include "tst_vyrdidcolorcharacteristicsblock.moc"
