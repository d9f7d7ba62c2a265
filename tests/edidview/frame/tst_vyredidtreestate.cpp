// The EDID tree keeps the rows the user opened and the current row across the rebuilds that
// adding or removing a block, a data block, a descriptor or an entry makes.

#include "ceatestsupport.h"
#include "ceavendorfixtures.h"
#include "connectwarninghandler.h"
#include "descriptorfixtures.h"
#include "edidchecks.h"
#include "edidimagebuilder.h"
#include "edidtreeharness.h"
#include "frame/vyredidinfotree.h"
#include "frame/vyredidkinds.h"
#include "frame/vyredidmainitem.h"
#include "frame/vyrhexviewtable.h"
#include "scriptedchooser.h"
#include "userinput.h"
#include "vyrtestutil.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

#include <functional>

using VyrTest::EdidImageBuilder;
using VyrTest::TreeHarness;

namespace {

// Paths in the table are written "Base Block > Descriptors": some titles hold a slash.
const QString Step = QStringLiteral(" > ");

// A notch of the wheel up the list, and down it, among the keys of a table.
constexpr int WheelUp = 1;
constexpr int WheelDown = -1;

QStringList pathFrom(const QString &text)
{
    return text.isEmpty() ? QStringList() : text.split(Step);
}

// Every expanded row below the root, in tree order.
QStringList expandedRows(const TreeHarness &h)
{
    QStringList rows;
    std::function<void(QTreeWidgetItem *)> walk = [&](QTreeWidgetItem *item) {
        for (int i = 0; i < item->childCount(); ++i) {
            QTreeWidgetItem *child = item->child(i);
            if (child->isExpanded())
                rows << h.pathOf(child).join(Step);
            walk(child);
        }
    };
    walk(h.root());
    return rows;
}

// Closes every row below the root, then opens those of rows (given with the rows above them).
void openOnly(TreeHarness &h, const QStringList &rows)
{
    h.tree()->collapseAll();
    h.root()->setExpanded(true);
    for (const QString &row : rows) {
        QTreeWidgetItem *item = h.row(pathFrom(row));
        QVERIFY2(item, qPrintable(row));
        item->setExpanded(true);
    }
}

// The list at place among the lists of cell: the cell itself, then those inside it.
QComboBox *listIn(QWidget *cell, int place)
{
    QList<QComboBox *> lists;
    if (auto *own = qobject_cast<QComboBox *>(cell))
        lists << own;
    if (cell)
        lists << cell->findChildren<QComboBox *>();
    return lists.value(place);
}

QList<int> bytesOf(const QList<EdidItemLocation> &locations)
{
    QList<int> bytes;
    for (const EdidItemLocation &location : locations) {
        for (unsigned int i = 0; i < location.length; ++i)
            bytes << static_cast<int>(location.offset + i);
    }
    std::sort(bytes.begin(), bytes.end());
    return bytes;
}

// A video and an audio data block.
QByteArray videoAndAudio()
{
    return CeaTest::imageWithCollection(QByteArray::fromHex("42101f23090707"));
}

// Two detailed timings in the CEA-861 extension: two rows titled "Detailed Timings Info".
QByteArray twoCeaTimings()
{
    return EdidImageBuilder().edid14().block(CeaTest::makeExt(4, 0, {}, 2)).image();
}

// Slots 0 to 3: a detailed timing, range limits, a product name, a placeholder.
QByteArray fourDescriptors()
{
    return EdidImageBuilder()
        .edid14()
        .patch(VyrTest::descriptorOffset(0), VyrTest::detailedTiming1080p())
        .patch(VyrTest::descriptorOffset(1), VyrTest::rangeLimitsDescriptor())
        .patch(VyrTest::descriptorOffset(2), VyrTest::stringDescriptor(0xFC, "MONITOR"))
        .image();
}

// Slots 0 and 1 detailed timings, 2 a product name, 3 range limits.
QByteArray twoTimingDescriptors()
{
    return EdidImageBuilder()
        .edid14()
        .patch(VyrTest::descriptorOffset(0), VyrTest::detailedTiming1080p())
        .patch(VyrTest::descriptorOffset(1), VyrTest::detailedTiming1080p())
        .patch(VyrTest::descriptorOffset(2), VyrTest::stringDescriptor(0xFC, "MONITOR"))
        .patch(VyrTest::descriptorOffset(3), VyrTest::rangeLimitsDescriptor())
        .image();
}

// Three vendor-specific data blocks and an audio data block: A of 2 bytes, whose length 3 makes
// it an HDMI block, B of 4 payload bytes behind its OUI, C of 3, the audio block of two
// descriptors.
QByteArray threeVendorBlocks()
{
    return CeaTest::imageWithCollection(QByteArray::fromHex("62030c"
                                                            "6711223344556677"
                                                            "66aabbcc010203"
                                                            "26090707150750"));
}

// Two audio data blocks, of two descriptors (2 channels) and of one (8 channels).
QByteArray twoAudioBlocks()
{
    return CeaTest::imageWithCollection(QByteArray::fromHex("26090707150750"
                                                            "230f7f07"));
}

// An audio, a video and an audio data block: the rows of one title are not next to each other.
QByteArray audioVideoAudio()
{
    return CeaTest::imageWithCollection(QByteArray::fromHex("23090707"
                                                            "421004"
                                                            "230f7f07"));
}

// Three vendor-specific data blocks of one payload byte behind their OUIs 00001A, 012345 and
// 00044B.
QByteArray threeVendorIds()
{
    return CeaTest::imageWithCollection(QByteArray::fromHex("641a000001"
                                                            "6445230102"
                                                            "644b040003"));
}

} // namespace

class tst_VyrEdidTreeState : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rebuildKeepsOpenAndCurrentRows_data();
    void rebuildKeepsOpenAndCurrentRows();
    void rebuildKeepsTheScrolledPlace();
    void focusStaysWithTheListThatRebuiltTheRows_data();
    void focusStaysWithTheListThatRebuiltTheRows();
    void focusMovedAwayMeanwhileStaysThere_data();
    void focusMovedAwayMeanwhileStaysThere();
    void firstVendorBlockPassesNothingToTheNext_data();
    void firstVendorBlockPassesNothingToTheNext();
};

void tst_VyrEdidTreeState::initTestCase()
{
    VyrTest::installConnectWarningHandler();
}

void tst_VyrEdidTreeState::rebuildKeepsOpenAndCurrentRows_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QStringList>("open");     // the rows the user opened
    QTest::addColumn<QString>("current");      // the row the user is on
    QTest::addColumn<QString>("click");        // the row whose button is clicked
    QTest::addColumn<int>("column");           // the button's column
    QTest::addColumn<QString>("answer");       // what the add dialog is answered
    QTest::addColumn<QStringList>("openThen"); // the rows open after the rebuild
    QTest::addColumn<QString>("currentThen");  // the current row after the rebuild

    const QString cea = CeaTest::Cea;
    const QString blocks = cea + Step + CeaTest::Blocks;
    const QString audio = blocks + Step + "Audio Data Block";
    const QString timings = cea + Step + "Detailed Timings";
    const QString descriptors = "Base Block > Descriptors";
    const QString did = "DID Extention";
    const QString didBase = "DID Base Block";

    QStringList open{"Base Block", descriptors, cea, blocks, audio, audio + " > 0"};
    QString current = audio + " > 0 > Number of Channels";
    QTest::newRow("data block added") << videoAndAudio() << open << current << blocks << 3
                                      << "Colorimetry Data Block" << open << current;
    QTest::newRow("data block removed")
        << videoAndAudio() << open << current << blocks + " > Video Data Block" << 3 << QString()
        << open << current;

    open = QStringList{"Base Block", "Base Block > General Info", cea, blocks, audio};
    current = "Base Block > General Info > WeekOfManuf";
    QTest::newRow("block added") << videoAndAudio() << open << current << QString() << 3
                                 << "EDID DI Ext Block" << open << current;
    open = QStringList{"Base Block", "Base Block > Basic Params Info", "DI Extention",
                       "DI Extention > Display Device"};
    current = "DI Extention > Display Device > Sub Pixel Shape";
    QTest::newRow("block removed") << EdidImageBuilder().edid14().cea().diExt().image() << open
                                   << current << cea << 3 << QString() << open << current;

    // Two rows of one title: the second stays open, the first closed.
    open = QStringList{cea, timings, timings + " > Detailed Timings Info[1]"};
    current = timings + " > Detailed Timings Info[1] > HBlank:";
    QTest::newRow("same titles, block added") << twoCeaTimings() << open << current << QString()
                                              << 3 << "EDID VTB Ext Block" << open << current;
    QTest::newRow("entry added") << twoCeaTimings() << open << current << timings << 3 << QString()
                                 << open << current;
    open = QStringList{cea, timings, timings + " > Detailed Timings Info"};
    current = timings + " > Detailed Timings Info > PixelClock:";
    QTest::newRow("entry removed")
        << twoCeaTimings() << open << current << timings + " > Detailed Timings Info[1]" << 3
        << QString() << open << current;

    // A removed row's state passes to no other row of its title: each row that stays keeps its
    // own, and the user stays on the row he was on, whose place moved up by one.
    const QString vendor = blocks + " > Vendor Specific Data";
    const QString id = " > Vendor IEEE ID";
    QTest::newRow("two vendor blocks, the first removed while closed")
        << VyrTest::ceaTwoVendorIdsImage() << QStringList{cea, blocks, vendor + "[1]"}
        << vendor + "[1]" + id << vendor << 3 << QString() << QStringList{cea, blocks, vendor}
        << vendor + id;
    QTest::newRow("two vendor blocks, the first removed while open")
        << VyrTest::ceaTwoVendorIdsImage() << QStringList{cea, blocks, vendor} << vendor + "[1]"
        << vendor << 3 << QString() << QStringList{cea, blocks} << vendor;
    QTest::newRow("three vendor blocks, the middle one removed while closed")
        << threeVendorIds() << QStringList{cea, blocks, vendor, vendor + "[2]"}
        << vendor + "[2]" + id << vendor + "[1]" << 3 << QString()
        << QStringList{cea, blocks, vendor, vendor + "[1]"} << vendor + "[1]" + id;
    QTest::newRow("two audio blocks, the first removed while open")
        << twoAudioBlocks() << QStringList{cea, blocks, audio} << audio + "[1]" << audio << 3
        << QString() << QStringList{cea, blocks} << audio;
    QTest::newRow("audio, video, audio: the first removed while open")
        << audioVideoAudio() << QStringList{cea, blocks, audio} << audio + "[1]" << audio << 3
        << QString() << QStringList{cea, blocks} << audio;
    QTest::newRow("two timings, the first removed while closed")
        << twoCeaTimings() << QStringList{cea, timings, timings + " > Detailed Timings Info[1]"}
        << timings + " > Detailed Timings Info[1] > HBlank:" << timings + " > Detailed Timings Info"
        << 3 << QString() << QStringList{cea, timings, timings + " > Detailed Timings Info"}
        << timings + " > Detailed Timings Info > HBlank:";
    const QString secondCea = cea + "[1]";
    QTest::newRow("two CEA blocks, the first removed while closed")
        << EdidImageBuilder().edid14().cea().cea().image()
        << QStringList{secondCea, secondCea + " > General Info"}
        << secondCea + " > General Info > Version and Revision" << cea << 3 << QString()
        << QStringList{cea, cea + " > General Info"}
        << cea + " > General Info > Version and Revision";
    // Entries titled by their places: the one behind the removed one takes its title.
    const QString vtbTimings = "VTB-EXT > Detailed Timings Info";
    QTest::newRow("VTB-EXT timings, the first removed while closed")
        << VyrTest::sampleImage(QStringLiteral("vtbext-nec6946-1.bin"))
        << QStringList{"VTB-EXT", vtbTimings, vtbTimings + " > Detailed Timing 1"}
        << vtbTimings + " > Detailed Timing 1 > HBlank:" << vtbTimings + " > Detailed Timing 0" << 3
        << QString() << QStringList{"VTB-EXT", vtbTimings, vtbTimings + " > Detailed Timing 0"}
        << vtbTimings + " > Detailed Timing 0 > HBlank:";

    // A replaced descriptor is a row of another title; the rebuild makes it current itself.
    open = QStringList{"Base Block", descriptors, descriptors + " > Detailed Timing 0",
                       descriptors + " > Range Limits Info"};
    QTest::newRow("descriptor removed")
        << fourDescriptors() << open << descriptors + " > Detailed Timing 0 > PixelClock:"
        << descriptors + " > Detailed Timing 0" << 3 << QString()
        << QStringList{"Base Block", descriptors, descriptors + " > Range Limits Info"}
        << descriptors + " > Descriptor Placeholder";
    // The timing behind a replaced one is numbered anew ("Detailed Timing 1" becomes "Detailed
    // Timing 0"): it is the same row, and the replaced one's state does not pass to it.
    QTest::newRow("descriptor removed, the timing behind it renumbered")
        << twoTimingDescriptors()
        << QStringList{"Base Block", descriptors, descriptors + " > Detailed Timing 0"}
        << descriptors + " > Detailed Timing 0 > PixelClock:"
        << descriptors + " > Detailed Timing 0" << 3 << QString()
        << QStringList{"Base Block", descriptors} << descriptors + " > Descriptor Placeholder";
    QTest::newRow("descriptor added")
        << fourDescriptors() << open << descriptors + " > Descriptor Placeholder"
        << descriptors + " > Descriptor Placeholder" << 3 << "Standard Timing Identifications"
        << open << descriptors + " > Standard Timings Info";

    open = QStringList{"Base Block", did, did + " > General Info"};
    current = did + " > General Info > Section Size";
    QTest::newRow("DisplayID data block added")
        << EdidImageBuilder().edid14().displayIdExtension().image() << open << current
        << did + " > Add block" << 3 << "Display Parameters" << open << current;
    // The base section grows: the root builds every block anew.
    open = QStringList{didBase, didBase + " > General Info"};
    current = didBase + " > General Info > Section Size";
    QTest::newRow("DisplayID base section grows")
        << EdidImageBuilder().displayIdBase().image() << open << current << didBase + " > Add block"
        << 3 << "Display Parameters" << open << current;
}

void tst_VyrEdidTreeState::rebuildKeepsOpenAndCurrentRows()
{
    QFETCH(QByteArray, image);
    QFETCH(QStringList, open);
    QFETCH(QString, current);
    QFETCH(QString, click);
    QFETCH(int, column);
    QFETCH(QString, answer);
    QFETCH(QStringList, openThen);
    QFETCH(QString, currentThen);

    VyrTest::ScriptedChooser chooser;
    if (!answer.isEmpty())
        chooser.answer(answer);
    TreeHarness h(image);
    openOnly(h, open);
    QCOMPARE(expandedRows(h), open);
    QVERIFY(h.select(pathFrom(current)));
    QPointer<QObject> before = dynamic_cast<QObject *>(h.row(pathFrom(current)));
    QVERIFY(before);

    QVERIFY(h.click(pathFrom(click), column));
    h.settle();

    QVERIFY(h.image() != h.original());
    QVERIFY2(!before, "the current row was not built anew");
    QCOMPARE(expandedRows(h), openThen);
    QCOMPARE(h.pathOf(h.tree()->currentItem()).join(Step), currentThen);
    // The hex view shows the bytes of the current row.
    QCOMPARE(h.highlightedBytes(), bytesOf(h.locations(pathFrom(currentThen))));
}

// Every row open: the rows fill more than the view. Building the data blocks anew leaves the
// view where the user scrolled it, with the current row in it.
void tst_VyrEdidTreeState::rebuildKeepsTheScrolledPlace()
{
    VyrTest::ScriptedChooser chooser;
    chooser.answer(QStringLiteral("Colorimetry Data Block"));
    TreeHarness h(videoAndAudio());
    const QStringList blocks{CeaTest::Cea, CeaTest::Blocks};
    const QStringList current = blocks + QStringList{"Audio Data Block", "0", "Number of Channels"};
    QVERIFY(h.select(current));
    h.tree()->scrollToItem(h.row(current), QAbstractItemView::PositionAtCenter);
    h.settle();
    const int scrolled = h.tree()->verticalScrollBar()->value();
    QVERIFY(scrolled > 0);
    const QStringList open = expandedRows(h);

    QVERIFY(h.click(blocks)); // in view above the current row
    h.settle();

    QCOMPARE(h.childTitles(blocks).last(), QStringLiteral("Colorimetry Data Block"));
    QCOMPARE(expandedRows(h), open);
    QCOMPARE(h.tree()->verticalScrollBar()->value(), scrolled);
    QCOMPARE(h.pathOf(h.tree()->currentItem()), current);
}

void tst_VyrEdidTreeState::focusStaysWithTheListThatRebuiltTheRows_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<int>("list"); // the place of the list among those of its cell
    // The steps, each a key (Qt::Key_Up, Qt::Key_Down) or a notch of the wheel (WheelUp,
    // WheelDown), and what the list shows after each.
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<QStringList>("shown");
    // The steps end where they began: the image is back as read.
    QTest::addColumn<bool>("back");

    const QStringList blocks{CeaTest::Cea, CeaTest::Blocks};
    const QStringList second = blocks + QStringList{"Vendor Specific Data[1]"};
    const QStringList third = blocks + QStringList{"Vendor Specific Data[2]"};
    const int up = Qt::Key_Up;
    const int down = Qt::Key_Down;
    const QByteArray three = threeVendorBlocks();
    // Each step a shorter length: the block's rows are built anew, the focused list stays.
    QTest::newRow("the second vendor block, Up")
        << three << second << 0 << QList<int>{up, up, up}
        << QStringList{"3 bytes", "2 bytes", "1 bytes"} << false;
    QTest::newRow("the third vendor block, Up")
        << three << third << 0 << QList<int>{up, up} << QStringList{"2 bytes", "1 bytes"} << false;
    QTest::newRow("the second vendor block, the wheel")
        << three << second << 0 << QList<int>{WheelUp, WheelUp, WheelUp}
        << QStringList{"3 bytes", "2 bytes", "1 bytes"} << false;
    QTest::newRow("the audio block, Down")
        << three << blocks + QStringList{"Audio Data Block"} << 0 << QList<int>{down, down}
        << QStringList{"3", "4"} << false;
    // A step back gives the earlier image back and builds every block's rows anew, the list
    // with them: the list in its place takes the focus, and the next key steps it.
    QTest::newRow("the second vendor block, Up, Down, Up, Down")
        << three << second << 0 << QList<int>{up, down, up, down}
        << QStringList{"3 bytes", "4 bytes", "3 bytes", "4 bytes"} << true;
    QTest::newRow("the third vendor block, Up three times, Down three times")
        << three << third << 0 << QList<int>{up, up, up, down, down, down}
        << QStringList{"2 bytes", "1 bytes", "0 bytes", "1 bytes", "2 bytes", "3 bytes"} << true;
    // Two steps back in a row: the second is a step of the list built anew by the first.
    const QByteArray ids = VyrTest::ceaTwoVendorIdsImage();
    const QStringList firstOfIds = blocks + QStringList{"Vendor Specific Data"};
    const QStringList idsShown{"1 bytes", "0 bytes", "1 bytes", "2 bytes"};
    QTest::newRow("two vendor blocks, the first's length Up, Up, Down, Down")
        << ids << firstOfIds << 0 << QList<int>{up, up, down, down} << idsShown << true;
    QTest::newRow("two vendor blocks, the first's length by the wheel, two notches and back")
        << ids << firstOfIds << 0 << QList<int>{WheelUp, WheelUp, WheelDown, WheelDown} << idsShown
        << true;
    // A block of a kind the rows do not know, down to no byte and back.
    QTest::newRow("tag 6 of 3 bytes, Up three times, Down three times")
        << CeaTest::imageWithCollection(QByteArray::fromHex("c3010203"))
        << blocks + QStringList{"Data Block (Tag 6)"} << 0
        << QList<int>{up, up, up, down, down, down}
        << QStringList{"2 bytes", "1 bytes", "0 bytes", "1 bytes", "2 bytes", "3 bytes"} << true;
    // A block read with a length its kind does not have: each step goes to one it has.
    QTest::newRow("VESA DTC read with no byte, Down twice")
        << CeaTest::imageWithCollection(QByteArray::fromHex("a0"))
        << blocks + QStringList{"VESA DTC Data"} << 0 << QList<int>{down, down}
        << QStringList{"7 bytes", "15 bytes"} << false;
    // A cell of two lists and a line editor (an HDMI 3D entry: its video code and its 3D
    // structure): the list that had the focus keeps it, also as its cell is built anew.
    QTest::newRow("HDMI 3D entry, its structure Down, Down, Up, Up")
        << VyrTest::sampleImage(QStringLiteral("cta-basic-sny4803-3.bin"))
        << blocks
               + QStringList{"HDMI Vendor Specific Data Block", "Extended Caps",
                             "Extended 3D Support", ""}
        << 1 << QList<int>{down, down, up, up}
        << QStringList{"Side-by-Side", "Top-and-Bottom", "Side-by-Side", "Frame Packing"} << true;
}

// A key or a wheel notch on a list whose edit builds rows anew steps that list, and the next one
// steps it again: the focus goes with the list, also to the list built in its place, never to
// another row's control, where the next key would edit another block (the first vendor block
// grown into an HDMI one), and never to the tree, where it would move the current row.
void tst_VyrEdidTreeState::focusStaysWithTheListThatRebuiltTheRows()
{
    QFETCH(QByteArray, image);
    QFETCH(QStringList, path);
    QFETCH(int, list);
    QFETCH(QList<int>, steps);
    QFETCH(QStringList, shown);
    QFETCH(bool, back);
    QCOMPARE(shown.size(), steps.size());

    TreeHarness h(image);
    QVERIFY(h.row(path));
    // Steps of another data block's list leave the first one (from byte 132) as read.
    const bool otherBlock = h.row(path)->parent()->child(0) != h.row(path);
    const QByteArray firstBytes = h.image().mid(132, 3);
    // The user is on the list's row (a list given the focus makes its row current): a key that
    // reached the tree would move it.
    QVERIFY(h.select(path));
    QComboBox *stepped = listIn(h.shownWidget(path), list);
    QVERIFY(stepped);
    stepped->setFocus(Qt::MouseFocusReason);
    h.settle();
    QCOMPARE(QApplication::focusWidget(), stepped);
    QCOMPARE(h.pathOf(h.tree()->currentItem()), path);
    for (int step = 0; step < steps.size(); ++step) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY2(focus, qPrintable(QStringLiteral("no focus before step %1").arg(step)));
        const int key = steps.at(step);
        if (key == WheelUp || key == WheelDown)
            VyrTest::turnWheel(focus, key == WheelUp ? 1 : -1);
        else
            QTest::keyClick(focus, Qt::Key(key));
        h.settle();
        stepped = listIn(h.shownWidget(path), list);
        QVERIFY(stepped);
        QCOMPARE(stepped->currentText(), shown.at(step));
        QCOMPARE(QApplication::focusWidget(), stepped);
        QCOMPARE(h.pathOf(h.tree()->currentItem()), path);
    }
    if (back)
        VYR_VERIFY_UNCHANGED(h.original(), h.image());
    if (otherBlock)
        QCOMPARE(h.image().mid(132, 3), firstBytes);
    // The rows are what a tree built from the bytes shows.
    VYR_VERIFY_AS_FRESH(h);
}

void tst_VyrEdidTreeState::focusMovedAwayMeanwhileStaysThere_data()
{
    QTest::addColumn<bool>("outOfTheTree"); // else to another list of the tree
    QTest::newRow("to the hex view") << true;
    QTest::newRow("to another block's list") << false;
}

// A step that builds rows anew gives the focus back once control is back in the event loop; where
// the user has given it to another pane or another control meanwhile, it stays there.
void tst_VyrEdidTreeState::focusMovedAwayMeanwhileStaysThere()
{
    QFETCH(bool, outOfTheTree);
    TreeHarness h(threeVendorBlocks());
    const QStringList blocks{CeaTest::Cea, CeaTest::Blocks};
    QComboBox *list = listIn(h.shownWidget(blocks + QStringList{"Vendor Specific Data[2]"}), 0);
    QVERIFY(list);
    QWidget *elsewhere =
        outOfTheTree ? static_cast<QWidget *>(h.hexView())
                     : listIn(h.shownWidget(blocks + QStringList{"Vendor Specific Data[1]"}), 0);
    QVERIFY(elsewhere);
    list->setFocus(Qt::MouseFocusReason);
    h.settle();
    const QByteArray before = h.image();
    QTest::keyClick(list, Qt::Key_Up);
    elsewhere->setFocus(Qt::MouseFocusReason);
    h.settle();
    QVERIFY(h.image() != before);
    QCOMPARE(QApplication::focusWidget(), elsewhere);
}

void tst_VyrEdidTreeState::firstVendorBlockPassesNothingToTheNext_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QString>("field"); // the first vendor block's row the control is in
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");      // typed into a line editor, else Down or Space pressed
    QTest::addColumn<QStringList>("titles"); // the data blocks then
    QTest::addColumn<bool>("firstOpen");     // the first vendor block open, the second closed

    const QByteArray ids = VyrTest::ceaTwoVendorIdsImage();
    const QString id = QStringLiteral("Vendor IEEE ID");
    const int value = VyrEdidColumn::Value;
    const int action = VyrEdidColumn::Action;
    const QStringList hdmi{"HDMI Vendor Specific Data Block", "Vendor Specific Data"};
    const QStringList one{"Vendor Specific Data"};
    for (const bool open : {true, false}) {
        const char *which = open ? "it open" : "the second open";
        QTest::addRow("an IEEE ID typed makes it HDMI, %s", which)
            << ids << id << value << "0X000C03" << hdmi << open;
    }
    // The erase button built in its place would erase the other block.
    QTest::newRow("its erase button pressed")
        << ids << QString() << action << QString() << one << true;
}

// The first of two vendor blocks becomes an HDMI one or goes. The second, now the first row of
// their title, is another row: the focus goes to no control of it, where the next key would act
// on it, and where the first was renamed, it keeps its own open or closed state and the current
// row does not pass to it.
void tst_VyrEdidTreeState::firstVendorBlockPassesNothingToTheNext()
{
    QFETCH(QByteArray, image);
    QFETCH(QString, field);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QStringList, titles);
    QFETCH(bool, firstOpen);
    TreeHarness h(image);
    const QStringList blocks{CeaTest::Cea, CeaTest::Blocks};
    const QStringList first = blocks + QStringList{"Vendor Specific Data"};
    const QStringList second = blocks + QStringList{"Vendor Specific Data[1]"};
    QVERIFY(h.row(first) && h.row(second));
    h.row(first)->setExpanded(firstOpen);
    h.row(second)->setExpanded(!firstOpen);
    const QStringList at = field.isEmpty() ? first : first + QStringList{field};
    QVERIFY(h.select(at));
    if (!typed.isEmpty()) {
        QVERIFY(h.type(at, typed));
    } else {
        QWidget *control = h.shownWidget(at, column);
        QVERIFY(control);
        control->setFocus(Qt::TabFocusReason);
        QTest::keyClick(control, column == VyrEdidColumn::Action ? Qt::Key_Space : Qt::Key_Down);
    }
    h.settle();
    QCOMPARE(h.childTitles(blocks), titles);
    QWidget *focus = QApplication::focusWidget();
    QVERIFY2(focus == h.tree(),
             qPrintable(QStringLiteral("the focus is on a %1")
                            .arg(focus ? focus->metaObject()->className() : "no widget")));
    if (titles.size() < 2)
        return;
    QTreeWidgetItem *other = h.row(first);
    QCOMPARE(other->isExpanded(), !firstOpen);
    QVERIFY(h.tree()->currentItem() != other);
}

QTEST_MAIN(tst_VyrEdidTreeState)
#include "tst_vyredidtreestate.moc"
