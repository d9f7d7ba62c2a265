/*
 * Tests for the EDID view form, which shows a tree of EDID items beside a hex view dock with 16
 * bytes per row, where the current row highlights the image bytes it covers. Each test builds a
 * TreeHarness from an image (built, read from a sample, or rooted in a probe item), drives the
 * tree as a user would or through its items, then compares hex cells and highlighted bytes. The
 * static range calculation is tested on its own, turning byte locations into one selection range
 * per hex row. Other tests check that an item's change notice refills the hex view and keeps the
 * highlight, that an edit moving a row's bytes moves the highlight too, and that a null image
 * leaves the tree in place.
 */
#include "connectwarninghandler.h"
#include "edidchecks.h"
#include "edidimagebuilder.h"
#include "edidtreeharness.h"
#include "frame/vyredidinfotree.h"
#include "frame/vyredidmainitem.h"
#include "frame/vyredidviewform.h"
#include "frame/vyrhexviewtable.h"
#include "items/displayid/vyrdidtreewidgetitem.h"
#include "probeitems.h"
#include "userinput.h"
#include "vyrtestutil.h"

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QTest>

using VyrTest::EdidImageBuilder;
using VyrTest::TreeHarness;

namespace {

// Returns the consecutive integers from `from` up to `from + count - 1`. For example, span(8, 12)
// gives 8 through 19, and a count of 0 gives an empty list.
QList<int> span(int from, int count)
{
    QList<int> list;
    for (int i = from; i < from + count; ++i)
        list << i;
    return list;
}

// Formats each range as "top:left-bottom:right" and joins them with spaces, so an empty list gives
// an empty string and the ranges can be compared as text.
QString rangesText(const QList<QTableWidgetSelectionRange> &ranges)
{
    QStringList parts;
    for (const QTableWidgetSelectionRange &r : ranges)
        parts << QStringLiteral("%1:%2-%3:%4")
                     .arg(r.topRow())
                     .arg(r.leftColumn())
                     .arg(r.bottomRow())
                     .arg(r.rightColumn());
    return parts.join(QLatin1Char(' '));
}

// An EDID 1.4 base block followed by a CEA extension, so bytes 0 to 127 and 128 to 255 belong to
// separate top-level rows.
QByteArray edid14WithCea()
{
    return EdidImageBuilder().edid14().cea().image();
}

// The image bytes of locations, sorted.
QList<int> bytesOf(const QList<EdidItemLocation> &locations)
{
    QList<int> bytes;
    for (const EdidItemLocation &location : locations)
        bytes << span(int(location.offset), int(location.length));
    // Sorting makes the result independent of the order of the locations; overlapping locations
    // keep their duplicate bytes.
    std::sort(bytes.begin(), bytes.end());
    return bytes;
}

// Returns the cell itself when it is a combo box, otherwise the first combo box inside it; a null
// cell gives null.
QComboBox *listOf(QWidget *cell)
{
    auto *list = qobject_cast<QComboBox *>(cell);
    return list || !cell ? list : cell->findChild<QComboBox *>();
}

// A VTB-EXT block (EDID 1.4 base block before it) with one detailed timing (1920x1080) and
// three standard timings.
QByteArray vtbWithEntries()
{
    // The 24 bytes patched at 5 are one 18-byte detailed timing followed by three 2-byte standard
    // timings.
    return EdidImageBuilder()
        .edid14()
        .vtb()
        .patch(2, {1, 0, 3})
        .patch(5, {0x02, 0x3A, 0x80, 0x18, 0x71, 0x38, 0x2D, 0x40, 0x58, 0x2C, 0x45, 0x00,
                   0x54, 0x4F, 0x21, 0x00, 0x00, 0x1E, 0x81, 0x40, 0x82, 0x40, 0x83, 0x40})
        .image();
}

} // namespace

// Registering the type lets QTest::addColumn and QFETCH carry lists of locations.
Q_DECLARE_METATYPE(QList<EdidItemLocation>)

class tst_VyrEdidViewForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void hexRanges_data();
    void hexRanges();
    void selectionHighlightsTheRowsBytes_data();
    void selectionHighlightsTheRowsBytes();
    void displayIdRowHighlightsItsBytes();
    void notifiedChangeRefillsHexViewAndKeepsHighlight();
    void highlightFollowsAnEditedRow_data();
    void highlightFollowsAnEditedRow();
    void editThroughAnItemReachesTheHexView();
    void nullImageKeepsTheTree();
    void dockToggleShowsAndHides();
};

void tst_VyrEdidViewForm::initTestCase()
{
    // Runs once, before any test slot builds a harness.
    VyrTest::installConnectWarningHandler();
}

void tst_VyrEdidViewForm::hexRanges_data()
{
    QTest::addColumn<QList<EdidItemLocation>>("locations");
    QTest::addColumn<QString>("ranges");
    QTest::newRow("inside one row") << QList<EdidItemLocation>{{18, 2}} << "1:2-1:3";
    QTest::newRow("one whole row") << QList<EdidItemLocation>{{16, 16}} << "1:0-1:15";
    // Offset 54 falls in row 3 at column 6 (54 = 3 * 16 + 6), and the last byte, 71, falls in row
    // 4 at column 7, so the span splits into two ranges.
    QTest::newRow("across two rows") << QList<EdidItemLocation>{{54, 18}} << "3:6-3:15 4:0-4:7";
    QTest::newRow("rows between") << QList<EdidItemLocation>{{8, 40}}
                                  << "0:8-0:15 1:0-1:15 2:0-2:15";
    // A zero length yields no range at all, not an empty one.
    QTest::newRow("length 0") << QList<EdidItemLocation>{{20, 0}} << "";
    QTest::newRow("two locations")
        << QList<EdidItemLocation>{{25, 1}, {27, 1}} << "1:9-1:9 1:11-1:11";
    // Byte 511 is the last cell of a 32-row view: row 31, column 15.
    QTest::newRow("last byte") << QList<EdidItemLocation>{{511, 1}} << "31:15-31:15";
}

void tst_VyrEdidViewForm::hexRanges()
{
    QFETCH(QList<EdidItemLocation>, locations);
    QFETCH(QString, ranges);
    // The list starts with a dummy range so the test proves the function replaces the list's
    // contents instead of appending to them; the "length 0" row expects an empty result.
    QList<QTableWidgetSelectionRange> computed{{0, 0, 0, 0}};
    VyrEdidViewForm::calculateHexViewSelectionRange(locations, computed);
    QCOMPARE(rangesText(computed), ranges);
}

void tst_VyrEdidViewForm::selectionHighlightsTheRowsBytes_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QList<int>>("bytes");
    // The root row has no bytes, so selecting it clears the earlier highlight.
    QTest::newRow("root") << QStringList() << QList<int>();
    QTest::newRow("base block") << QStringList{"Base Block"} << span(0, 128);
    QTest::newRow("header") << QStringList{"Base Block", "Header"} << span(0, 8);
    QTest::newRow("general info") << QStringList{"Base Block", "General Info"} << span(8, 12);
    QTest::newRow("basic params") << QStringList{"Base Block", "Basic Params Info"} << span(20, 5);
    QTest::newRow("colour") << QStringList{"Base Block", "Color Characteristics Info"}
                            << span(25, 10);
    QTest::newRow("established") << QStringList{"Base Block", "Established Timings Info"}
                                 << span(35, 3);
    QTest::newRow("standard") << QStringList{"Base Block", "Standard Timings Info"} << span(38, 16);
    QTest::newRow("descriptors") << QStringList{"Base Block", "Descriptors"} << span(54, 72);
    QTest::newRow("CEA-861") << QStringList{"CEA Extention"} << span(128, 128);
}

void tst_VyrEdidViewForm::selectionHighlightsTheRowsBytes()
{
    QFETCH(QStringList, path);
    QFETCH(QList<int>, bytes);
    TreeHarness h(edid14WithCea());
    // Something else highlighted first: the new selection replaces it.
    QVERIFY(h.select({"Base Block", "Header"}));
    QVERIFY(h.select(path));
    QCOMPARE(h.highlightedBytes(), bytes);
}

void tst_VyrEdidViewForm::displayIdRowHighlightsItsBytes()
{
    TreeHarness h(EdidImageBuilder().edid14().displayIdExtension().image());
    QVERIFY(h.select({"Base Block"}));
    QVERIFY(h.select({"DID Extention"})); // the block item (kind -1) shows nothing
    QCOMPARE(h.highlightedBytes(), QList<int>());
    // A bare DisplayID item with an explicit location; making it current must highlight exactly
    // bytes 129 to 132.
    auto *row = new VyrDIDTreeWidgetItem;
    h.row({"DID Extention"})->addChild(row);
    row->SetLocation({129, 4});
    h.tree()->setCurrentItem(row);
    QCOMPARE(h.highlightedBytes(), span(129, 4));
}

void tst_VyrEdidViewForm::notifiedChangeRefillsHexViewAndKeepsHighlight()
{
    TreeHarness h(edid14WithCea());
    QVERIFY(h.select({"Base Block", "General Info"}));
    QCOMPARE(h.hexCell(17), QStringLiteral("00"));
    // Writing through data() bypasses the tree, so the hex view keeps its old cells until an item
    // notifies. Byte 300 lies outside General Info, which shows the whole view is refilled, not
    // only the selected row.
    h.data()[17] = 0x1A;
    h.data()[300] = 0xC3;
    // The item that changed the image tells the tree; the form refills the hex view.
    dynamic_cast<VyrEdidItemBase *>(h.row({"Base Block", "General Info"}))->NotifyAtDataChanged();
    QCOMPARE(h.hexCell(17), QStringLiteral("1A"));
    QCOMPARE(h.hexCell(300), QStringLiteral("C3"));
    // The highlight stays on General Info, bytes 8 to 19.
    QCOMPARE(h.highlightedBytes(), span(8, 12));
}

void tst_VyrEdidViewForm::highlightFollowsAnEditedRow_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QStringList>("selected"); // the current row while the edit is made
    QTest::addColumn<QStringList>("edited");   // the row whose control the user sets
    QTest::addColumn<QString>("action");       // keys or wheel: one entry up; remove

    const QByteArray cea = VyrTest::readSample(QStringLiteral("cta-basic-dela0a4-1.bin"));
    const QStringList video{"CEA Extention", "Data Blocks", "Video Data Block"};
    QTest::newRow("CEA video data block, keys") << cea << video << video << "keys";
    QTest::newRow("CEA video data block, wheel") << cea << video << video << "wheel";
    const QStringList standard{"VTB-EXT", "Standard Timings Info"};
    QTest::newRow("VTB standard timing removed")
        << vtbWithEntries() << standard << (standard + QStringList{"Timing 0"}) << "remove";
    QTest::newRow("VTB detailed timing removed before them")
        << vtbWithEntries() << standard
        << QStringList{"VTB-EXT", "Detailed Timings Info", "Detailed Timing 0"} << "remove";
}

// After an edit the hex view highlights the bytes the current row shows now: a data block
// shortened by a step of its list (keys or wheel), a list of entries one of which was removed,
// or entries that moved up when one before them went.
void tst_VyrEdidViewForm::highlightFollowsAnEditedRow()
{
    QFETCH(QByteArray, image);
    QFETCH(QStringList, selected);
    QFETCH(QStringList, edited);
    QFETCH(QString, action);
    TreeHarness h(image);
    h.tree()->expandAll();
    h.settle();
    QVERIFY(h.select(selected));
    const QList<int> before = h.highlightedBytes();
    // Baseline: the highlight matches the current locations of the selected row before any edit.
    QCOMPARE(before, bytesOf(h.locations(selected)));

    if (action == QLatin1String("remove")) {
        QVERIFY(h.click(edited));
    } else {
        QComboBox *list = listOf(h.shownWidget(edited));
        // An index above 0 guarantees an entry one step up exists.
        QVERIFY(list && list->currentIndex() > 0);
        if (action == QLatin1String("keys")) {
            QVERIFY(h.choose(edited, list->itemText(list->currentIndex() - 1)));
        } else {
            list->setFocus(Qt::TabFocusReason);
            VyrTest::turnWheel(list, 1); // a notch away from the user: one entry up
        }
    }
    h.settle();
    // The rebuild after the edit must leave the same row current.
    QCOMPARE(h.tree()->currentItem(), h.row(selected));
    const QList<int> now = bytesOf(h.locations(selected));
    // The edit must change the selected row's bytes, otherwise matching the highlight would prove
    // nothing.
    QVERIFY(now != before);
    QCOMPARE(h.highlightedBytes(), now);
}

void tst_VyrEdidViewForm::editThroughAnItemReachesTheHexView()
{
    // The factory replaces the usual root with a probe root over the same image.
    TreeHarness h(EdidImageBuilder().edid13().image(),
                  [](unsigned char *image) { return new Probe::ProbeRoot(image); });
    // Focusing an editor makes its row current; the probe is selected while the text waits.
    QVERIFY(h.type({"Probe", "Text"}, "171", TreeHarness::Leave::Pending));
    QCOMPARE(h.tree()->currentItem(), h.row({"Probe", "Text"}));
    QVERIFY(h.select({"Probe"}));
    QCOMPARE(h.highlightedBytes(), span(0, 128));
    QCOMPARE(h.hexCell(16), QStringLiteral("00"));
    h.tree()->setFocus(); // confirms the text
    // The decimal 171 is written as 0xAB at byte 16.
    QCOMPARE(h.hexCell(16), QStringLiteral("AB"));
    QCOMPARE(
        h.hexCell(127),
        QStringLiteral("%1").arg(quint8(h.image().at(127)), 2, 16, QLatin1Char('0')).toUpper());
    QCOMPARE(h.highlightedBytes(), span(0, 128));
}

void tst_VyrEdidViewForm::nullImageKeepsTheTree()
{
    TreeHarness h(edid14WithCea());
    VyrEdidMainItem *root = h.root();
    // A null image clears the form's pointer but keeps the same root and its top-level rows.
    h.form()->SetEdid(nullptr);
    QCOMPARE(h.form()->edid(), static_cast<unsigned char *>(nullptr));
    QCOMPARE(h.root(), root);
    QCOMPARE(h.childTitles({}), QStringList({"Base Block", "CEA Extention"}));
}

void tst_VyrEdidViewForm::dockToggleShowsAndHides()
{
    TreeHarness h(edid14WithCea());
    QDockWidget *dock = h.form()->dock();
    QCOMPARE(dock->windowTitle(), QStringLiteral("EDID HEX VIEW"));
    // The dock offers closing only, so its toggle action is the way to show it again.
    QCOMPARE(dock->features(), QDockWidget::DockWidgetClosable);
    QCOMPARE(dock->widget(), static_cast<QWidget *>(h.hexView()));
    QAction *toggle = dock->toggleViewAction();
    QVERIFY(dock->isVisible());
    toggle->trigger();
    QVERIFY(!dock->isVisible());
    QVERIFY(!toggle->isChecked());
    toggle->trigger();
    QVERIFY(dock->isVisible());
    QCOMPARE(h.tree()->headerItem()->text(0), QStringLiteral("Property"));
    QCOMPARE(h.tree()->headerItem()->text(3), QStringLiteral("Action"));
    // 32 rows of 16 bytes give the view room for 512 bytes.
    QCOMPARE(h.hexView()->rowCount(), 32);
}

QTEST_MAIN(tst_VyrEdidViewForm)
#include "tst_vyredidviewform.moc"
