#include "connectwarninghandler.h"
#include "descriptorfixtures.h"
#include "edidchecks.h"
#include "edidimagebuilder.h"
#include "edidtreeharness.h"
#include "frame/vyredidinfotree.h"
#include "items/base/vyredidstandardtimingitem.h"
#include "keptbytefixtures.h"
#include "locationtext.h"
#include "recordinguiservice.h"
#include "userinput.h"
#include "vyrtestutil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using VyrTest::EdidImageBuilder;
using VyrTest::TreeHarness;

namespace {

const QStringList BaseTimings{"Base Block", "Standard Timings Info"};
const QStringList DescriptorTimings{"Base Block", "Descriptors", "Standard Timings Info"};

QStringList rowOf(const QStringList &group, int index)
{
    return group + QStringList{QStringLiteral("Timing %1").arg(index)};
}

// A standard timing descriptor (tag 0xFA) in slot 1 (section 2, bytes 72 to 89): row 0 1280 x
// 1024 at 60 Hz, row 2 1920 x 1080 at 60 Hz, the other rows unused.
QByteArray descriptorImage()
{
    return VyrTest::imageWithDescriptor(
        1, VyrTest::displayDescriptor(0xFA, QByteArray::fromHex("8180"
                                                                "0101"
                                                                "d1c0"
                                                                "0101"
                                                                "0101"
                                                                "0101"
                                                                "0a")));
}

// The controls of the standard timing editor of a row, shown.
struct Editor
{
    Editor(TreeHarness &h, const QStringList &path)
        : widget(h.shownWidget(path))
        , defined(qobject_cast<QCheckBox *>(VyrTest::formField(widget, "Defined")))
        , aspect(qobject_cast<QComboBox *>(VyrTest::formField(widget, "Aspect Ratio:")))
        , width(qobject_cast<QLineEdit *>(VyrTest::formField(widget, "Width:")))
        , refresh(qobject_cast<QLineEdit *>(VyrTest::formField(widget, "Refresh Rate:")))
    {}
    bool valid() const { return defined && aspect && width && refresh; }

    QWidget *widget;
    QCheckBox *defined;
    QComboBox *aspect;
    QLineEdit *width;
    QLineEdit *refresh;
};

} // namespace

class tst_VyrEdidStandardTimingItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void undefinedCodeBecomesDefined();
    void descriptorRowWritesItsOwnBytes();
    void confirmingWithoutChangeWritesNothing();
    void codeOfAnUnusedTimingRefused_data();
    void codeOfAnUnusedTimingRefused();
    void firstByteZeroKeptThroughEdits_data();
    void firstByteZeroKeptThroughEdits();
    void width248TakenWhereRead_data();
    void width248TakenWhereRead();
    void definedTickWritesATiming_data();
    void definedTickWritesATiming();
    void locations_data();
    void locations();
    void squareAspectBeforeEdid13_data();
    void squareAspectBeforeEdid13();
    void withoutBlock();
};

void tst_VyrEdidStandardTimingItem::initTestCase()
{
    VyrTest::installConnectWarningHandler();
}

// 01 01 reads as "not defined" with the controls off; defining 1024 x 768 (4:3) at 75 Hz writes
// 61 4F, and the checksum follows.
void tst_VyrEdidStandardTimingItem::undefinedCodeBecomesDefined()
{
    TreeHarness h(EdidImageBuilder().edid14().image());
    QCOMPARE(h.childTitles(BaseTimings),
             QStringList({"Timing 0", "Timing 1", "Timing 2", "Timing 3", "Timing 4", "Timing 5",
                          "Timing 6", "Timing 7"}));
    Editor editor(h, rowOf(BaseTimings, 0));
    QVERIFY(editor.valid());
    QVERIFY(!editor.defined->isChecked());
    QVERIFY(!editor.width->isEnabled());
    QVERIFY(!editor.aspect->isEnabled());
    QVERIFY(!editor.refresh->isEnabled());

    QSignalSpy notified(h.tree(), &VyrEdidInfoTree::edidDataChanged);
    VyrTest::clickButton(editor.defined);
    // The tick wrote 640 x 480 at 60 Hz (4:3), the row already chosen: width and refresh rate
    // write once each.
    VyrTest::chooseRow(editor.aspect, editor.aspect->findText("LandScape  4x3"));
    VyrTest::typeAndConfirm(editor.width, "1024");
    VyrTest::typeAndConfirm(editor.refresh, "75");
    QCOMPARE(h.image().mid(38, 2), QByteArray::fromHex("614f"));
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {38, 39});
    QCOMPARE(notified.count(), 3);
    QCOMPARE(h.hexCell(38), QStringLiteral("61"));

    // Unchecking "Defined" stores 01 01 again.
    VyrTest::clickButton(editor.defined);
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
}

// Row 2 of the descriptor in slot 1 (section 2) is bytes 72 + 5 + 4 and 72 + 5 + 5, not a code
// of bytes 38 to 53.
void tst_VyrEdidStandardTimingItem::descriptorRowWritesItsOwnBytes()
{
    TreeHarness h(descriptorImage());
    QCOMPARE(h.childTitles(DescriptorTimings).size(), 6);
    auto *item = dynamic_cast<VyrEdidStandardTimingItem *>(h.row(DescriptorTimings));
    QVERIFY(item);
    QCOMPARE(item->section(), 2u);
    Editor editor(h, rowOf(DescriptorTimings, 2));
    QVERIFY(editor.valid());
    QVERIFY(editor.defined->isChecked());
    QCOMPARE(editor.width->text(), QStringLiteral("1920"));
    QCOMPARE(editor.aspect->currentText(), QStringLiteral("LandScape  16x9"));

    QSignalSpy notified(h.tree(), &VyrEdidInfoTree::edidDataChanged);
    VyrTest::chooseRow(editor.aspect, editor.aspect->findText("LandScape  5x4"));
    VyrTest::typeAndConfirm(editor.width, "1680");
    // 1680 / 8 - 31 = 0xB3; 5:4 and 60 Hz: 0x80.
    QCOMPARE(h.image().mid(81, 2), QByteArray::fromHex("b380"));
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {81, 82});
    QCOMPARE(notified.count(), 2);
}

// Return in an editor that holds the stored values writes nothing and notifies nothing, not
// even the checksum of a block whose checksum is wrong.
void tst_VyrEdidStandardTimingItem::confirmingWithoutChangeWritesNothing()
{
    QByteArray image = descriptorImage();
    image[127] = static_cast<char>(image.at(127) ^ 0x01);
    TreeHarness h(image);
    QSignalSpy notified(h.tree(), &VyrEdidInfoTree::edidDataChanged);
    Editor editor(h, rowOf(DescriptorTimings, 0));
    QVERIFY(editor.valid());
    VyrTest::typeAndConfirm(editor.width, "1280");
    VyrTest::typeAndConfirm(editor.refresh, "60");
    QCOMPARE(notified.count(), 0);
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
}

void tst_VyrEdidStandardTimingItem::codeOfAnUnusedTimingRefused_data()
{
    QTest::addColumn<QByteArray>("stored"); // bytes 38 and 39
    QTest::addColumn<QString>("field");     // "Width:", "Refresh Rate:" or "Aspect Ratio:"
    QTest::addColumn<QString>("value");

    // 256 x 160 (16:10) at 61 Hz: byte 0 = 256 / 8 - 31 = 1, byte 1 = 61 - 60 = 1 with aspect
    // bits 00, which reads back as no timing at all.
    QTest::newRow("61 Hz typed") << QByteArray::fromHex("0100") << "Refresh Rate:"
                                 << "61";
    QTest::newRow("256 typed") << QByteArray::fromHex("0901") << "Width:"
                               << "256";
    QTest::newRow("16:10 chosen") << QByteArray::fromHex("0141") << "Aspect Ratio:"
                                  << "LandScape 16x10";
}

// A defined timing whose two bytes would be 01 01 is refused with the reason, writes nothing,
// and the editor shows the stored timing again, as a fresh tree does.
void tst_VyrEdidStandardTimingItem::codeOfAnUnusedTimingRefused()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, field);
    QFETCH(QString, value);

    VyrTest::RecordingUiService ui;
    TreeHarness h(EdidImageBuilder()
                      .edid14()
                      .patch(38, {quint8(stored.at(0)), quint8(stored.at(1))})
                      .image());
    Editor editor(h, rowOf(BaseTimings, 0));
    QVERIFY(editor.valid());
    QVERIFY(editor.defined->isChecked());
    if (field == QLatin1String("Aspect Ratio:"))
        VyrTest::chooseRow(editor.aspect, editor.aspect->findText(value));
    else
        VyrTest::typeAndConfirm(field == QLatin1String("Width:") ? editor.width : editor.refresh,
                                value);
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
    QCOMPARE(ui.lastStatusMessage(),
             QStringLiteral("Timing 0 refused: 256x160 at 61 Hz is stored as 01 01, the code of "
                            "an unused timing"));
    VYR_VERIFY_AS_FRESH(h);
}

void tst_VyrEdidStandardTimingItem::firstByteZeroKeptThroughEdits_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<int>("first"); // the timing's first byte in the image
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("written");

    // Base Timing 2 is 00 FF (248 wide, 16:9, 123 Hz); descriptor Timing 1 is 00 4F (248 wide,
    // 4:3, 75 Hz). The first byte 00 stays, the edited bits change.
    const QByteArray image = VyrTest::standardTimingEdgeImage();
    QTest::newRow("base, 5x4 chosen") << image << rowOf(BaseTimings, 2) << 42 << "Aspect Ratio:"
                                      << "LandScape  5x4" << QByteArray::fromHex("00bf");
    QTest::newRow("base, 60 Hz typed") << image << rowOf(BaseTimings, 2) << 42 << "Refresh Rate:"
                                       << "60" << QByteArray::fromHex("00c0");
    QTest::newRow("descriptor, 16x9 chosen")
        << image << rowOf(DescriptorTimings, 1) << 79 << "Aspect Ratio:"
        << "LandScape  16x9" << QByteArray::fromHex("00cf");
    QTest::newRow("descriptor, 123 Hz typed")
        << image << rowOf(DescriptorTimings, 1) << 79 << "Refresh Rate:"
        << "123" << QByteArray::fromHex("007f");
}

// A timing of first byte 00 is 248 pixels wide, which the width field does not take: a change
// of its aspect or refresh rate is written with the width as stored, and the row shows what a
// fresh tree shows.
void tst_VyrEdidStandardTimingItem::firstByteZeroKeptThroughEdits()
{
    QFETCH(QByteArray, image);
    QFETCH(QStringList, path);
    QFETCH(int, first);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QByteArray, written);

    VyrTest::RecordingUiService ui;
    TreeHarness h(image);
    Editor editor(h, path);
    QVERIFY(editor.valid());
    QCOMPARE(editor.width->text(), QStringLiteral("248"));
    if (field == QLatin1String("Aspect Ratio:"))
        VyrTest::chooseRow(editor.aspect, editor.aspect->findText(value));
    else
        VyrTest::typeAndConfirm(editor.refresh, value);
    QCOMPARE(h.image().mid(first, 2).toHex(), written.toHex());
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {first, first + 1});
    QCOMPARE(editor.width->text(), QStringLiteral("248"));
    QVERIFY2(ui.statusMessages().isEmpty(), qPrintable(ui.statusMessages().join('|')));
    VYR_VERIFY_AS_FRESH(h);
}

void tst_VyrEdidStandardTimingItem::width248TakenWhereRead_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<int>("first");       // the timing's first byte in the image
    QTest::addColumn<QString>("refresh"); // typed between the two widths
    // Every block item is built anew between the two widths, as a set-back of the tree's way
    // back builds them.
    QTest::addColumn<bool>("rebuilt");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QString>("note"); // the refusal of 248; empty: taken

    // Base Timing 2 is 00 FF (248 wide, 16:9, 123 Hz); descriptor Timing 1 is 00 4F (248 wide,
    // 4:3, 75 Hz); base Timing 5 is D1 3F (1920 wide, 16:10, 123 Hz); base Timing 0 is unused
    // (01 01): "Defined" is ticked first, which writes 640 x 480 (4:3) at 60 Hz (31 40).
    QTest::newRow("base, read 248 wide")
        << rowOf(BaseTimings, 2) << 42 << "61" << false << QByteArray::fromHex("00c1") << QString();
    QTest::newRow("descriptor, read 248 wide") << rowOf(DescriptorTimings, 1) << 79 << "70" << false
                                               << QByteArray::fromHex("004a") << QString();
    QTest::newRow("base, read 1920 wide")
        << rowOf(BaseTimings, 5) << 48 << "61" << false << QByteArray::fromHex("3101")
        << "Timing 5 Width 248 refused: 256-2288";
    QTest::newRow("base, read 248 wide, rows built anew")
        << rowOf(BaseTimings, 2) << 42 << "61" << true << QByteArray::fromHex("00c1") << QString();
    QTest::newRow("descriptor, read 248 wide, rows built anew")
        << rowOf(DescriptorTimings, 1) << 79 << "70" << true << QByteArray::fromHex("004a")
        << QString();
    QTest::newRow("base, read 1920 wide, rows built anew")
        << rowOf(BaseTimings, 5) << 48 << "61" << true << QByteArray::fromHex("3101")
        << "Timing 5 Width 248 refused: 256-2288";
    QTest::newRow("base, read unused")
        << rowOf(BaseTimings, 0) << 38 << "61" << false << QByteArray::fromHex("3141")
        << "Timing 0 Width 248 refused: 256-2288";
    QTest::newRow("base, read unused, rows built anew")
        << rowOf(BaseTimings, 0) << 38 << "61" << true << QByteArray::fromHex("3141")
        << "Timing 0 Width 248 refused: 256-2288";
}

// The width field takes 248 (a first byte of 00) again in a timing read with it, after another
// width and another field were set, also once the rows were built anew; a timing read with
// another width, or unused, refuses it with its range and keeps what it holds.
void tst_VyrEdidStandardTimingItem::width248TakenWhereRead()
{
    QFETCH(QStringList, path);
    QFETCH(int, first);
    QFETCH(QString, refresh);
    QFETCH(bool, rebuilt);
    QFETCH(QByteArray, written);
    QFETCH(QString, note);

    VyrTest::RecordingUiService ui;
    TreeHarness h(VyrTest::standardTimingEdgeImage());
    Editor editor(h, path);
    QVERIFY(editor.valid());
    if (!editor.defined->isChecked()) {
        VyrTest::clickButton(editor.defined);
        h.settle();
    }
    VyrTest::typeAndConfirm(editor.width, "640");
    VyrTest::typeAndConfirm(editor.refresh, refresh);
    h.settle();
    if (rebuilt)
        QVERIFY(h.rebuildBlocks());
    const QByteArray before = h.image();
    Editor again(h, path);
    QVERIFY(again.valid());
    VyrTest::typeAndConfirm(again.width, "248");
    h.settle();
    QCOMPARE(h.image().mid(first, 2).toHex(), written.toHex());
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {first, first + 1});
    Editor shown(h, path);
    QVERIFY(shown.valid());
    if (note.isEmpty()) {
        QVERIFY2(ui.statusMessages().isEmpty(), qPrintable(ui.statusMessages().join('|')));
        QCOMPARE(shown.width->text(), QStringLiteral("248"));
    } else {
        VYR_VERIFY_UNCHANGED(before, h.image());
        QCOMPARE(ui.lastStatusMessage(), note);
        QCOMPARE(shown.width->text(), QStringLiteral("640"));
    }
    VYR_VERIFY_AS_FRESH(h);
}

void tst_VyrEdidStandardTimingItem::definedTickWritesATiming_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<int>("first");
    QTest::addColumn<bool>("untickFirst"); // "Defined" is cleared before it is ticked
    // An unused timing ticked between the clearing and the tick (its first byte; none: empty),
    // so that no set-back of the tree's last edit brings the timing back.
    QTest::addColumn<QStringList>("between");
    QTest::addColumn<int>("betweenFirst");
    QTest::addColumn<QByteArray>("written");

    const QByteArray image = VyrTest::standardTimingEdgeImage();
    // 640 / 8 - 31 = 0x31; 4:3 and 60 Hz: 0x40.
    QTest::newRow("base, unused") << image << rowOf(BaseTimings, 0) << 38 << false << QStringList()
                                  << 0 << QByteArray::fromHex("3140");
    QTest::newRow("descriptor, unused") << image << rowOf(DescriptorTimings, 3) << 83 << false
                                        << QStringList() << 0 << QByteArray::fromHex("3140");
    QTest::newRow("base, cleared and ticked again")
        << image << rowOf(BaseTimings, 5) << 48 << true << QStringList() << 0
        << QByteArray::fromHex("d13f");
    QTest::newRow("base 248 wide, cleared and ticked again")
        << image << rowOf(BaseTimings, 2) << 42 << true << QStringList() << 0
        << QByteArray::fromHex("00ff");
    QTest::newRow("descriptor, another defined in between")
        << image << rowOf(DescriptorTimings, 0) << 77 << true << rowOf(DescriptorTimings, 3) << 83
        << QByteArray::fromHex("8180");
    QTest::newRow("base, another defined in between")
        << image << rowOf(BaseTimings, 5) << 48 << true << rowOf(BaseTimings, 0) << 38
        << QByteArray::fromHex("d13f");
}

// A tick of "Defined" writes a timing at once: the one the row held before "Defined" was
// cleared, also after another row was edited, or 640 x 480 at 60 Hz; the row shows it as a fresh
// tree does.
void tst_VyrEdidStandardTimingItem::definedTickWritesATiming()
{
    QFETCH(QByteArray, image);
    QFETCH(QStringList, path);
    QFETCH(int, first);
    QFETCH(bool, untickFirst);
    QFETCH(QStringList, between);
    QFETCH(int, betweenFirst);
    QFETCH(QByteArray, written);

    TreeHarness h(image);
    Editor editor(h, path);
    QVERIFY(editor.valid());
    if (untickFirst) {
        VyrTest::clickButton(editor.defined);
        QCOMPARE(h.image().mid(first, 2).toHex(), QByteArray("0101"));
        VYR_VERIFY_AS_FRESH(h);
    }
    QList<int> changed{first, first + 1};
    if (!between.isEmpty()) {
        Editor other(h, between);
        QVERIFY(other.valid());
        VyrTest::clickButton(other.defined);
        QCOMPARE(h.image().mid(betweenFirst, 2).toHex(), QByteArray("3140"));
        changed << betweenFirst << betweenFirst + 1;
        editor = Editor(h, path);
        QVERIFY(editor.valid());
    }
    QVERIFY(!editor.defined->isChecked());
    VyrTest::clickButton(editor.defined);
    QVERIFY(editor.defined->isChecked());
    QCOMPARE(h.image().mid(first, 2).toHex(), written.toHex());
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), changed);
    VYR_VERIFY_AS_FRESH(h);
}

void tst_VyrEdidStandardTimingItem::locations_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("locations");
    QTest::newRow("base block group") << BaseTimings << "38:16";
    QTest::newRow("base block row 0") << rowOf(BaseTimings, 0) << "38:2";
    QTest::newRow("base block row 7") << rowOf(BaseTimings, 7) << "52:2";
    QTest::newRow("descriptor group") << DescriptorTimings << "72:18";
    QTest::newRow("descriptor row 0") << rowOf(DescriptorTimings, 0) << "77:2";
    QTest::newRow("descriptor row 5") << rowOf(DescriptorTimings, 5) << "87:2";
}

void tst_VyrEdidStandardTimingItem::locations()
{
    QFETCH(QStringList, path);
    QFETCH(QString, locations);
    TreeHarness h(descriptorImage());
    QCOMPARE(VyrTest::locationText(h.locations(path)), locations);
    QVERIFY(h.select(path));
    QCOMPARE(h.highlightedBytes().value(0), locations.section(':', 0, 0).toInt());
}

void tst_VyrEdidStandardTimingItem::squareAspectBeforeEdid13_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QString>("firstAspect");
    QTest::addColumn<QString>("height");
    // Code 0xA9 0x00 (1600, aspect bits 00, 60 Hz).
    QTest::newRow("EDID 1.2")
        << EdidImageBuilder().edid13().patch(19, {2}).patch(38, {0xA9, 0x00}).image()
        << "Square   1x1"
        << "1600";
    QTest::newRow("EDID 1.3") << EdidImageBuilder().edid13().patch(38, {0xA9, 0x00}).image()
                              << "LandScape 16x10"
                              << "1000";
}

// Before EDID 1.3 the aspect bits 00 mean 1:1: the editor shows the height the block model
// derives, and an edit keeps the bits.
void tst_VyrEdidStandardTimingItem::squareAspectBeforeEdid13()
{
    QFETCH(QByteArray, image);
    QFETCH(QString, firstAspect);
    QFETCH(QString, height);
    TreeHarness h(image);
    Editor editor(h, rowOf(BaseTimings, 0));
    QVERIFY(editor.valid());
    QCOMPARE(editor.aspect->currentText(), firstAspect);
    auto *heightField = qobject_cast<QLineEdit *>(VyrTest::formField(editor.widget, "Height:"));
    QVERIFY(heightField);
    QCOMPARE(heightField->text(), height);
    VyrTest::typeAndConfirm(editor.refresh, "75");
    QCOMPARE(h.image().mid(38, 2), QByteArray::fromHex("a90f"));
}

// Without a block the rows show undefined codes and an edit only notifies; a count of 0 gives
// no rows.
void tst_VyrEdidStandardTimingItem::withoutBlock()
{
    VyrEdidInfoTree tree;
    auto *empty = new VyrEdidStandardTimingItem(0, 0, nullptr);
    auto *item = new VyrEdidStandardTimingItem(0, 8, nullptr);
    tree.addTopLevelItems({empty, item});
    QVERIFY(empty->InitItems());
    QVERIFY(item->InitItems());
    QCOMPARE(empty->childCount(), 0);
    QCOMPARE(item->childCount(), 8);
    QVERIFY(item->GetItemLocations().isEmpty());
    QCOMPARE(item->child(0)->type(), 1107);
    QSignalSpy notified(&tree, &VyrEdidInfoTree::edidDataChanged);
    StandardTiming timing;
    timing.defined = true;
    timing.width = 1024;
    timing.refreshRate = 60;
    timing.aspect = AspectRatio4x3;
    item->onUpdateItemData(3, timing);
    QCOMPARE(notified.count(), 1);
}

QTEST_MAIN(tst_VyrEdidStandardTimingItem)
#include "tst_vyredidstandardtimingitem.moc"
