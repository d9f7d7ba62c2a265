/*
 * Tests the DI-EXT "Gamma Section": control byte 81 and the 45 point bytes 82 to 126. Bits 7-6 of
 * the control byte select the table type, as the data rows use them, and its low bits give the
 * point count. The count is capped at the points the chosen table holds: 45 for the white curve
 * and 15 for each of the blue, green and red curves. Each test loads a generated image into a
 * TreeHarness, then changes the table type or count, or types into per-point line editors. It
 * checks the written bytes, the editors shown, and the image locations that the rows report.
 */
#include "connectwarninghandler.h"
#include "edidchecks.h"
#include "edidimagebuilder.h"
#include "edidtreeharness.h"
#include "frame/vyredidinfotree.h"
#include "locationtext.h"
#include "userinput.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidgetItem>

using VyrTest::EdidImageBuilder;
using VyrTest::TreeHarness;

namespace {

// The EDID base block fills image bytes 0 to 127, so block byte n is image byte 128 + n.
constexpr int B = 128; // the DI-EXT block's first byte in the image

const QStringList Section{"DI Extention", "Gamma Section"};
const QStringList Points = Section + QStringList{"Gamma Points"};

// A DI-EXT block after an EDID 1.4 base block with gamma byte 81 = control and the 45 point
// values 1, 2, ... 45 (bytes 82-126).
QByteArray gammaImage(int control)
{
    // Block byte 81 + i holds i, so a shown point value also tells which byte it came from: the
    // first Green value, 16, is at byte 97.
    QList<int> bytes{control};
    for (int i = 1; i <= 45; ++i)
        bytes << i;
    return EdidImageBuilder().edid14().diExt().patch(81, bytes).image();
}

int byteAt(const TreeHarness &h, int blockByte)
{
    return quint8(h.image().at(B + blockByte));
}

QComboBox *pointsList(const TreeHarness &h)
{
    // Returns null when the row has no QComboBox; the tests call it directly, so a missing list
    // crashes instead of failing a compare.
    return qobject_cast<QComboBox *>(h.widget(Section + QStringList{"Number of Points"}));
}

QStringList entries(const QComboBox *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

QStringList counting(int first, int last)
{
    QStringList texts;
    for (int i = first; i <= last; ++i)
        texts << QString::number(i);
    return texts;
}

// The texts of the point editors below a curve row (they sit in the title column).
QStringList pointTexts(const TreeHarness &h, const QString &curve)
{
    QStringList texts;
    QTreeWidgetItem *row = h.row(Points + QStringList{curve});
    // A missing curve row gives an empty list, and each child contributes exactly one entry, so a
    // child without an editor still counts.
    for (int i = 0; row && i < row->childCount(); ++i) {
        auto *edit = qobject_cast<QLineEdit *>(h.tree()->itemWidget(row->child(i), 0));
        texts << (edit ? edit->text() : QStringLiteral("(no editor)"));
    }
    return texts;
}

// Types text into the editor of point n of a curve and confirms it with Return, or by giving
// the tree the focus; the editor, or null when there is none.
QLineEdit *typePoint(TreeHarness &h, const QString &curve, int n, const QString &text,
                     bool enter = true)
{
    QTreeWidgetItem *row = h.row(Points + QStringList{curve, QStringLiteral("[%1]").arg(n)});
    if (!row)
        return nullptr;
    // The row is scrolled into view and pending events are processed before the editor is looked
    // up and focused.
    h.tree()->scrollToItem(row);
    QApplication::processEvents();
    auto *edit = qobject_cast<QLineEdit *>(h.tree()->itemWidget(row, 0));
    if (!edit)
        return nullptr;
    edit->setFocus(Qt::MouseFocusReason);
    if (enter) {
        VyrTest::typeAndConfirm(edit, text);
    } else {
        // Ctrl+A selects the current text, so the typed keys replace it instead of adding to it.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
        // Moving the focus to the tree ends the edit without Return, which tests the second way an
        // entry is confirmed.
        h.tree()->setFocus(Qt::MouseFocusReason);
    }
    return edit;
}

} // namespace

class tst_DiExtGammaCarveItems : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layouts_data();
    void layouts();
    void whiteCurveToColorCurves();
    void noTableWritesNoPoints();
    void fullCurveSelectable_data();
    void fullCurveSelectable();
    void fewerPointsKeepValues();
    void pointValues_data();
    void pointValues();
    void pointShowsAsStored_data();
    void pointShowsAsStored();
    void locations_data();
    void locations();
};

void tst_DiExtGammaCarveItems::initTestCase()
{
    VyrTest::installConnectWarningHandler();
}

void tst_DiExtGammaCarveItems::layouts_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("counts");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("curves");
    QTest::addColumn<QList<QStringList>>("points");
    QTest::newRow("none") << 0x00 << "Gamma Not Defined" << QStringList() << QString()
                          << QStringList() << QList<QStringList>();
    // 0x45 = 01 000101: table type 1 (white) with 5 points, shown as values 1 to 5 from bytes 82
    // to 86.
    QTest::newRow("white, 5 points") << 0x45 << "Single White Curve" << counting(0, 45) << "5"
                                     << QStringList{"White"} << QList<QStringList>{counting(1, 5)};
    // 0x83 = 10 000011: three colour curves of 3 points each. Blue starts at byte 82, Green at 97
    // and Red at 112, 15 bytes apart.
    QTest::newRow("colours, 3 points")
        << 0x83 << "3 Color Curves (BGR)" << counting(0, 15) << "3"
        << QStringList{"Blue", "Green", "Red"}
        << QList<QStringList>{counting(1, 3), counting(16, 18), counting(31, 33)};
    // 20 points would run past the 15 values of each colour curve: cut to 15.
    QTest::newRow("colours, 20 points")
        << 0x94 << "3 Color Curves (BGR)" << counting(0, 15) << "15"
        << QStringList{"Blue", "Green", "Red"}
        << QList<QStringList>{counting(1, 15), counting(16, 30), counting(31, 45)};
    // 0x7F asks for 63 points; the white curve holds only 45, so the list shows 45 and the values
    // run 1 to 45.
    QTest::newRow("white, 63 points")
        << 0x7F << "Single White Curve" << counting(0, 45) << "45" << QStringList{"White"}
        << QList<QStringList>{counting(1, 45)};
    // 0xC5 has table type 3, which has no name; the table row shows it as unknown, and the count
    // list stays empty and disabled.
    QTest::newRow("table type 3") << 0xC5 << "Unknown (0x03)" << QStringList() << QString()
                                  << QStringList() << QList<QStringList>();
}

void tst_DiExtGammaCarveItems::layouts()
{
    QFETCH(int, control);
    QFETCH(QString, table);
    QFETCH(QStringList, counts);
    QFETCH(QString, count);
    QFETCH(QStringList, curves);
    QFETCH(QList<QStringList>, points);
    TreeHarness h(gammaImage(control));
    // Every layout keeps the same three child rows, even when there are no curves.
    QCOMPARE(h.childTitles(Section),
             QStringList({"Table Content", "Number of Points", "Gamma Points"}));
    QCOMPARE(h.valueText(Section + QStringList{"Table Content"}), table);
    QCOMPARE(entries(pointsList(h)), counts);
    QCOMPARE(pointsList(h)->currentText(), count);
    // The count list is disabled exactly when the table type offers no counts.
    QCOMPARE(pointsList(h)->isEnabled(), !counts.isEmpty());
    QCOMPARE(h.childTitles(Points), curves);
    for (int i = 0; i < curves.size(); ++i)
        QCOMPARE(pointTexts(h, curves[i]), points[i]);
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
}

void tst_DiExtGammaCarveItems::whiteCurveToColorCurves()
{
    TreeHarness h(gammaImage(0x45));
    QVERIFY(h.choose(Section + QStringList{"Table Content"}, "3 Color Curves (BGR)"));
    h.settle();
    // 0x80 is table type 2 with count 0. Only the control byte changes, and the point values stay
    // in the image.
    QCOMPARE(byteAt(h, 81), 0x80);
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {B + 81}); // bytes 82-126 kept
    QCOMPARE(h.childTitles(Points), QStringList());
    QCOMPARE(entries(pointsList(h)), counting(0, 15));
    QCOMPARE(pointsList(h)->currentText(), QStringLiteral("0"));
    QVERIFY(pointsList(h)->isEnabled());
}

// Leaving the table without a type writes no points at all: byte 81 = 0x00, not 0x3F.
void tst_DiExtGammaCarveItems::noTableWritesNoPoints()
{
    TreeHarness h(gammaImage(0x83));
    QVERIFY(h.choose(Section + QStringList{"Table Content"}, "Gamma Not Defined"));
    h.settle();
    QCOMPARE(byteAt(h, 81), 0x00);
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {B + 81});
    QCOMPARE(pointsList(h)->count(), 0);
    QVERIFY(!pointsList(h)->isEnabled());
    QCOMPARE(h.childTitles(Points), QStringList());
}

void tst_DiExtGammaCarveItems::fullCurveSelectable_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("written");
    QTest::addColumn<QStringList>("lastCurve");
    // The written byte is the type bits ORed with the full count: 0x40 | 45 = 0x6D and 0x80 | 15 =
    // 0x8F.
    QTest::newRow("white, 45") << 0x45 << "45" << 0x6D << counting(1, 45);
    QTest::newRow("colours, 15") << 0x83 << "15" << 0x8F << counting(31, 45);
}

void tst_DiExtGammaCarveItems::fullCurveSelectable()
{
    QFETCH(int, control);
    QFETCH(QString, count);
    QFETCH(int, written);
    QFETCH(QStringList, lastCurve);
    TreeHarness h(gammaImage(control));
    QVERIFY(h.choose(Section + QStringList{"Number of Points"}, count));
    h.settle();
    QCOMPARE(byteAt(h, 81), written);
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {B + 81});
    // The last curve is White for type 1 and Red for type 2, so the full editors show 1 to 45 or
    // 31 to 45.
    QCOMPARE(pointTexts(h, h.childTitles(Points).constLast()), lastCurve);
}

// Fewer points and back again: the values stay in the block and show again.
void tst_DiExtGammaCarveItems::fewerPointsKeepValues()
{
    TreeHarness h(gammaImage(0x45));
    QVERIFY(h.choose(Section + QStringList{"Number of Points"}, "2"));
    h.settle();
    // Choosing 2 writes 0x42, and choosing 5 again writes 0x45 back, so the image ends equal to
    // the original.
    QCOMPARE(pointTexts(h, "White"), counting(1, 2));
    QVERIFY(h.choose(Section + QStringList{"Number of Points"}, "5"));
    h.settle();
    QCOMPARE(pointTexts(h, "White"), counting(1, 5));
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
}

void tst_DiExtGammaCarveItems::pointValues_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<QString>("curve");
    QTest::addColumn<int>("point");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("blockByte"); // -1: nothing written
    QTest::addColumn<int>("value");
    // Points are indexed from 0, so White [2] is byte 82 + 2 = 84, Green [1] is 97 + 1 = 98, and
    // Red [2] is 112 + 2 = 114.
    QTest::newRow("white point 2") << 0x45 << "White" << 2 << "200" << 84 << 200;
    QTest::newRow("green point 1") << 0x83 << "Green" << 1 << "0" << 98 << 0;
    QTest::newRow("red point 2") << 0x83 << "Red" << 2 << "255" << 114 << 255;
    // 300 does not fit in a byte, and empty text is not confirmed; neither case writes anything,
    // so the point index used does not matter.
    QTest::newRow("300 refused") << 0x45 << "White" << 0 << "300" << -1 << 0;
    QTest::newRow("empty not confirmed") << 0x45 << "White" << 0 << "" << -1 << 0;
}

void tst_DiExtGammaCarveItems::pointValues()
{
    QFETCH(int, control);
    QFETCH(QString, curve);
    QFETCH(int, point);
    QFETCH(QString, typed);
    QFETCH(int, blockByte);
    QFETCH(int, value);
    TreeHarness h(gammaImage(control));
    QVERIFY(typePoint(h, curve, point, typed));
    if (blockByte < 0) {
        VYR_VERIFY_UNCHANGED(h.original(), h.image());
        return;
    }
    QCOMPARE(byteAt(h, blockByte), value);
    // Writing a point must leave the control byte, and so the layout, as loaded.
    QCOMPARE(byteAt(h, 81), control);
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {B + blockByte});
}

// Once its editing ended a point editor shows the value as stored, as a fresh tree does,
// however the accepted number was typed.
void tst_DiExtGammaCarveItems::pointShowsAsStored_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enter"); // Return, or the tree takes the focus
    QTest::addColumn<int>("value");
    // "+0123" is confirmed by the focus change alone, stored as 123, and must then show as "123".
    QTest::newRow("plus sign and zero") << "+0123" << false << 123;
    QTest::newRow("plus sign, Return") << "+7" << true << 7;
    QTest::newRow("leading zeros") << "007" << true << 7;
    QTest::newRow("plain") << "200" << true << 200;
}

void tst_DiExtGammaCarveItems::pointShowsAsStored()
{
    QFETCH(QString, typed);
    QFETCH(bool, enter);
    QFETCH(int, value);
    TreeHarness h(gammaImage(0x45));
    QLineEdit *edit = typePoint(h, "White", 2, typed, enter);
    QVERIFY(edit);
    QCOMPARE(byteAt(h, 84), value);
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {B + 84});
    QCOMPARE(edit->text(), QString::number(value));
    // A harness built from the written image shows how a fresh tree displays the same bytes. The
    // edited tree must show identical texts for every point, not only the one typed into.
    TreeHarness fresh(h.image());
    QCOMPARE(pointTexts(h, "White"), pointTexts(fresh, "White"));
}

void tst_DiExtGammaCarveItems::locations_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("locations");
    // 209 is 128 + 81, the image offset of the control byte.
    QTest::newRow("table") << 0x45 << QStringList{"Table Content"} << "209:46";
    QTest::newRow("points") << 0x45 << QStringList{"Gamma Points"} << "209:1";
    QTest::newRow("white") << 0x45 << QStringList{"Gamma Points", "White"} << "209:1";
    // 214 = 128 + 86, the byte of White [4] (82 + 4).
    QTest::newRow("white point 4")
        << 0x45 << QStringList{"Gamma Points", "White", "[4]"} << "214:1";
    // 225 = 128 + 97 is the first Green byte, and 242 = 128 + 114 is Red [2].
    QTest::newRow("green") << 0x83 << QStringList{"Gamma Points", "Green"} << "225:1";
    QTest::newRow("red point 2") << 0x83 << QStringList{"Gamma Points", "Red", "[2]"} << "242:1";
}

void tst_DiExtGammaCarveItems::locations()
{
    QFETCH(int, control);
    QFETCH(QStringList, path);
    QFETCH(QString, locations);
    TreeHarness h(gammaImage(control));
    QCOMPARE(VyrTest::locationText(h.locations(Section + path)), locations);
}

QTEST_MAIN(tst_DiExtGammaCarveItems)
#include "tst_diextgammacarveitems.moc"
