/*
 * Tests the "Display Capabilities" rows under "DI Extention". Miscellaneous flags live in bytes 20
 * and 21, the orientation lists in byte 26 and the aspect flags in byte 38. The
 * frequency-conversion mode sits in byte 21, with frame and line rates stored as little-endian
 * words at bytes 22-23 and 24-25. As in the data-format tests, each case patches a DI-EXT image,
 * drives rows through TreeHarness and checks the block bytes at B plus offset. The harness macros
 * check that only the expected bytes changed. Choosing a conversion mode must also enable or
 * disable the two rate editors.
 */
#include "connectwarninghandler.h"
#include "edidchecks.h"
#include "edidimagebuilder.h"
#include "edidtreeharness.h"
#include "frame/vyredidinfotree.h"
#include "recordinguiservice.h"
#include "userinput.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidgetItem>

using VyrTest::EdidImageBuilder;
using VyrTest::TreeHarness;

namespace {

// Block offset plus B gives the image index, e.g. byte 26 is image byte 154.
constexpr int B = 128; // the DI-EXT block's first byte in the image

const QStringList Section{"DI Extention", "Display Capabilities"};
const QString Misc = QStringLiteral("Miscellaneous");
const QString Orientation = QStringLiteral("Orientation");
const QString Aspect = QStringLiteral("Aspecct Ratio Conversion Modes");
// Row titles as the tree spells them; paths must match exactly.
const QString Conversion = QStringLiteral("Frequency Conversion");

QStringList rowPath(const QStringList &steps)
{
    return Section + steps;
}

// A DI-EXT block after an EDID 1.4 base block, with bytes patched from blockByte on.
QByteArray capsImage(int blockByte, const QList<int> &bytes)
{
    // Values go to consecutive block bytes from blockByte on, so capsImage(20, seven values)
    // covers bytes 20 to 26.
    return EdidImageBuilder().edid14().diExt().patch(blockByte, bytes).image();
}

int byteAt(const TreeHarness &h, int blockByte)
{
    // quint8 keeps bytes above 0x7F positive, since QByteArray::at returns char.
    return quint8(h.image().at(B + blockByte));
}

QLineEdit *rateEditor(const TreeHarness &h, const QString &title)
{
    // Editor of one rate row below "Frequency Conversion"; null if that row holds no QLineEdit.
    return qobject_cast<QLineEdit *>(h.widget(rowPath({Conversion, title})));
}

// The list of the n-th untitled row below "Orientation" (0: display or projector, 1: landscape
// or portrait), which sits in the title column.
QComboBox *orientationList(const TreeHarness &h, int n)
{
    // Column 0 is passed because these lists sit in the title column; the other helpers use the
    // harness's default column.
    return qobject_cast<QComboBox *>(
        h.widget(rowPath({Orientation, QStringLiteral("[%1]").arg(n)}), 0));
}

} // namespace

class tst_DiExtDispCapItems : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rowsShowTheSection();
    void flags_data();
    void flags();
    void lists_data();
    void lists();
    void orientationChoicesInTheTitleColumn();
    void frequencyConversionEnablesRates_data();
    void frequencyConversionEnablesRates();
    void rates_data();
    void rates();
};

void tst_DiExtDispCapItems::initTestCase()
{
    // Runs once before the other slots, so every tree built afterwards is covered.
    VyrTest::installConnectWarningHandler();
}

// Checks titles, flags, list texts and rate editors for one loaded image, then for one with values
// that have no entry and no conversion.
void tst_DiExtDispCapItems::rowsShowTheSection()
{
    // Byte 20 = 1 001 1 1 0 1, byte 21: conversion 1 (vertical), 60.00 Hz, 31.50 kHz, byte 26 =
    // 10 1 11 01 1.
    TreeHarness h(capsImage(20, {0x9D, 0x20, 0x70, 0x17, 0x4E, 0x0C, 0xBB}));
    QCOMPARE(h.childTitles(Section), QStringList({Misc, Orientation, Aspect, Conversion}));
    QCOMPARE(h.childTitles(rowPath({Misc})),
             QStringList({"Scaler On Board", "Interlaced", "Image Centered", "Frame Lock",
                          "VGA/DOS Legacy Mode", "Conditional Update", "Stereo Video"}));
    QCOMPARE(h.childTitles(rowPath({Orientation})),
             QStringList({"", "", "Orientation Type", "Scan Direction", "Zero Pixel Location"}));
    QCOMPARE(h.childTitles(rowPath({Aspect})),
             QStringList({"Full", "Zoom", "Squeeze", "Variable"}));
    QCOMPARE(h.childTitles(rowPath({Conversion})),
             QStringList({"Frame Rate(Hz)", "Line Rate(kHz)"}));

    // Byte 20 as 0x9D sets bits 7, 3, 2 and 0 and clears bit 1; Frame Lock is bit 7 of byte 21,
    // clear in 0x20.
    const QList<QPair<QString, Qt::CheckState>> misc{
        {"VGA/DOS Legacy Mode", Qt::Checked}, {"Scaler On Board", Qt::Checked},
        {"Image Centered", Qt::Checked},      {"Conditional Update", Qt::Unchecked},
        {"Interlaced", Qt::Checked},          {"Frame Lock", Qt::Unchecked}};
    // Flags are check boxes in column 1; QVERIFY2 names the failing title.
    for (const auto &[title, state] : misc)
        QVERIFY2(h.row(rowPath({Misc, title}))->checkState(1) == state, qPrintable(title));
    QCOMPARE(h.valueText(rowPath({Misc, "Stereo Video"})),
             QStringLiteral("F.Seq. with Stereosync"));

    QCOMPARE(orientationList(h, 0)->currentText(), QStringLiteral("Projector"));
    QCOMPARE(orientationList(h, 1)->currentText(), QStringLiteral("Portrait"));
    QCOMPARE(h.valueText(rowPath({Orientation, "Orientation Type"})), QStringLiteral("Default"));
    QCOMPARE(h.valueText(rowPath({Orientation, "Scan Direction"})),
             QStringLiteral("Fast Scan on Long Axis"));
    QCOMPARE(h.valueText(rowPath({Orientation, "Zero Pixel Location"})),
             QStringLiteral("Lower Right Corner"));

    // Bits 6-5 of byte 21 as 01 (0x20) read "Vertical".
    QCOMPARE(h.valueText(rowPath({Conversion})), QStringLiteral("Vertical"));
    // As loaded, any conversion enables both rates.
    QLineEdit *frame = rateEditor(h, "Frame Rate(Hz)");
    QLineEdit *line = rateEditor(h, "Line Rate(kHz)");
    QCOMPARE(frame->text(), QStringLiteral("60.00"));
    QCOMPARE(line->text(), QStringLiteral("31.50"));
    QVERIFY(frame->isEnabled());
    QVERIFY(line->isEnabled());
    QCOMPARE(frame->toolTip(), QStringLiteral("Valid Range 0.01Hz --> 655.34kHz"));
    QCOMPARE(line->toolTip(), QStringLiteral("Valid Range 0.01kHz --> 655.34kHz"));
    VYR_VERIFY_UNCHANGED(h.original(), h.image());

    // Values without an entry show as their numbers; no conversion disables both rates.
    TreeHarness none(capsImage(20, {0x60, 0x00, 0, 0, 0, 0, 0x06}));
    QCOMPARE(none.valueText(rowPath({Misc, "Stereo Video"})), QStringLiteral("Unknown (0x06)"));
    QCOMPARE(none.valueText(rowPath({Orientation, "Scan Direction"})),
             QStringLiteral("Unknown (0x03)"));
    QVERIFY(!rateEditor(none, "Frame Rate(Hz)")->isEnabled());
    QVERIFY(!rateEditor(none, "Line Rate(kHz)")->isEnabled());
    VYR_VERIFY_UNCHANGED(none.original(), none.image());
}

// Block byte and bit behind each check box, matching the bit positions read in rowsShowTheSection.
void tst_DiExtDispCapItems::flags_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<int>("blockByte");
    QTest::addColumn<int>("bit");
    QTest::newRow("scaler") << QStringList{Misc, "Scaler On Board"} << 20 << 3;
    QTest::newRow("interlaced") << QStringList{Misc, "Interlaced"} << 20 << 0;
    QTest::newRow("centered") << QStringList{Misc, "Image Centered"} << 20 << 2;
    QTest::newRow("frame lock") << QStringList{Misc, "Frame Lock"} << 21 << 7;
    QTest::newRow("legacy") << QStringList{Misc, "VGA/DOS Legacy Mode"} << 20 << 7;
    QTest::newRow("conditional") << QStringList{Misc, "Conditional Update"} << 20 << 1;
    QTest::newRow("full") << QStringList{Aspect, "Full"} << 38 << 7;
    QTest::newRow("zoom") << QStringList{Aspect, "Zoom"} << 38 << 6;
    QTest::newRow("squeeze") << QStringList{Aspect, "Squeeze"} << 38 << 5;
    QTest::newRow("variable") << QStringList{Aspect, "Variable"} << 38 << 4;
}

// Each box clears its own bit only (the other bits of bytes 21 and 38 too) and sets it again.
void tst_DiExtDispCapItems::flags()
{
    // Fetches one row of flags_data.
    QFETCH(QStringList, path);
    QFETCH(int, blockByte);
    QFETCH(int, bit);
    QList<int> allSet;
    // 19 entries fill bytes 20 to 38 with 0xFF.
    for (int i = 20; i <= 38; ++i)
        allSet << 0xFF;
    TreeHarness h(capsImage(20, allSet));
    QVERIFY(h.tick(rowPath(path), false));
    // Unticking clears only that bit, e.g. Zoom's bit 6 turns byte 38 into 0xBF.
    QCOMPARE(byteAt(h, blockByte), 0xFF & ~(1 << bit));
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {B + blockByte});
    // Ticking again must restore the image exactly.
    QVERIFY(h.tick(rowPath(path), true));
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
}

// Entry to choose in each list and the whole byte expected afterwards. Line Interleave moves byte
// 20's bits 6-4 from 000 to 011, so 0x8F becomes 0xBF.
void tst_DiExtDispCapItems::lists_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("blockByte");
    QTest::addColumn<int>("value");
    // Byte 20 starts as 0x8F, byte 26 as 0x00.
    QTest::newRow("stereo") << QStringList{Misc, "Stereo Video"} << "Line Interleave" << 20 << 0xBF;
    QTest::newRow("orientation type")
        << QStringList{Orientation, "Orientation Type"} << "Current" << 26 << 0xC0;
    QTest::newRow("scan direction")
        << QStringList{Orientation, "Scan Direction"} << "Fast Scan on Short Axis" << 26 << 0x04;
    QTest::newRow("zero pixel") << QStringList{Orientation, "Zero Pixel Location"}
                                << "Upper Right Corner" << 26 << 0x08;
}

// Choosing an entry must change only the byte that holds its field.
void tst_DiExtDispCapItems::lists()
{
    QFETCH(QStringList, path);
    QFETCH(QString, entry);
    QFETCH(int, blockByte);
    QFETCH(int, value);
    // Bytes 20 to 26 from 0x8F, 0, 0, 0, 0, 0, 0x00.
    TreeHarness h(capsImage(20, {0x8F, 0, 0, 0, 0, 0, 0x00}));
    QVERIFY(h.choose(rowPath(path), entry));
    QCOMPARE(byteAt(h, blockByte), value);
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {B + blockByte});
}

// The two untitled lists share byte 26: kind in bit 0, axis in bit 5. Each choice keeps the other
// list's bit: 0x00, then 0x01 for Projector, 0x21 for Portrait, then 0x20 when Display clears bit
// 0.
void tst_DiExtDispCapItems::orientationChoicesInTheTitleColumn()
{
    TreeHarness h(capsImage(26, {0x00}));
    QComboBox *kind = orientationList(h, 0);
    QComboBox *axis = orientationList(h, 1);
    QCOMPARE(kind->currentText(), QStringLiteral("Display"));
    QCOMPARE(axis->currentText(), QStringLiteral("Landscape"));
    VyrTest::chooseRow(kind, kind->findText("Projector"));
    QCOMPARE(byteAt(h, 26), 0x01);
    VyrTest::chooseRow(axis, axis->findText("Portrait"));
    QCOMPARE(byteAt(h, 26), 0x21);
    VyrTest::chooseRow(kind, kind->findText("Display"));
    QCOMPARE(byteAt(h, 26), 0x20);
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {B + 26});
    // Each row reports byte 26.
    QCOMPARE(h.locations(rowPath({Orientation, "[0]"})).first().offset, unsigned(B + 26));
}

// Choosing each mode on a byte 21 of 0xFF. Bits 6-5 become 01 for Vertical (0xBF), 10 for
// Horizontal (0xDF) and 00 for Not Supported (0x9F). Only the rate that the mode covers stays
// editable.
void tst_DiExtDispCapItems::frequencyConversionEnablesRates_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("byte21");
    QTest::addColumn<bool>("frameRate");
    QTest::addColumn<bool>("lineRate");
    // Byte 21 starts as frame lock, conversion 3 ("Both"), bits 4-0 all set.
    QTest::newRow("vertical") << "Vertical" << 0xBF << true << false;
    QTest::newRow("horizontal") << "Horizontal" << 0xDF << false << true;
    QTest::newRow("not supported") << "Not Supported" << 0x9F << false << false;
}

// Choosing "Both" afterwards writes bits 6-5 back to 11, restoring 0xFF and enabling both editors.
void tst_DiExtDispCapItems::frequencyConversionEnablesRates()
{
    QFETCH(QString, entry);
    QFETCH(int, byte21);
    QFETCH(bool, frameRate);
    QFETCH(bool, lineRate);
    TreeHarness h(capsImage(21, {0xFF}));
    QVERIFY(h.choose(rowPath({Conversion}), entry));
    QCOMPARE(byteAt(h, 21), byte21);
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {B + 21});
    QCOMPARE(rateEditor(h, "Frame Rate(Hz)")->isEnabled(), frameRate);
    QCOMPARE(rateEditor(h, "Line Rate(kHz)")->isEnabled(), lineRate);
    QVERIFY(h.choose(rowPath({Conversion}), "Both"));
    QVERIFY(rateEditor(h, "Frame Rate(Hz)")->isEnabled());
    QVERIFY(rateEditor(h, "Line Rate(kHz)")->isEnabled());
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
}

// Typed text becomes a word of hundredths: 59.94 gives 5994 = 0x176A, 31.5 gives 3150 = 0x0C4E and
// 655.34 gives 65534 = 0xFFFE. Text outside 0.00 to 655.35 is refused with a status note, and
// nothing is written.
void tst_DiExtDispCapItems::rates_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("word");     // -1: refused, nothing written
    QTest::addColumn<QString>("note"); // what the status bar says of a refusal
    QTest::newRow("59.94 Hz") << "Frame Rate(Hz)"
                              << "59.94" << 0x176A << "";
    QTest::newRow("0.01") << "Frame Rate(Hz)"
                          << "0.01" << 1 << "";
    QTest::newRow("31.5 kHz") << "Line Rate(kHz)"
                              << "31.5" << 0x0C4E << "";
    QTest::newRow("655.34") << "Line Rate(kHz)"
                            << "655.34" << 0xFFFE << "";
    // Every word the bytes hold can be typed, 0.00 and 655.35 included.
    QTest::newRow("greatest") << "Frame Rate(Hz)"
                              << "655.35" << 0xFFFF << "";
    QTest::newRow("least") << "Frame Rate(Hz)"
                           << "0" << 0 << "";
    QTest::newRow("655.36 refused")
        << "Frame Rate(Hz)"
        << "655.36" << -1 << "Frame Rate(Hz) 655.36 refused: 0.00-655.35";
    QTest::newRow("negative refused") << "Line Rate(kHz)"
                                      << "-1" << -1 << "Line Rate(kHz) -1 refused: 0.00-655.35";
}

// Types one rate and checks either the stored word or the refusal.
void tst_DiExtDispCapItems::rates()
{
    QFETCH(QString, row);
    QFETCH(QString, typed);
    QFETCH(int, word);
    QFETCH(QString, note);
    // Frame rate lives at bytes 22-23, line rate at 24-25.
    const int blockByte = row.startsWith(QLatin1String("Frame")) ? 22 : 24;
    // Conversion "Both", 60.00 Hz and 0.00 kHz.
    VyrTest::RecordingUiService ui;
    // Byte 21 0x60 (bits 6-5 = 11, both rates enabled), frame word 0x1770 = 6000 (60.00) and line
    // word 0.
    TreeHarness h(capsImage(21, {0x60, 0x70, 0x17, 0x00, 0x00}));
    // Text before typing, so a refusal can be shown to restore it.
    const QString shown = h.valueText(rowPath({Conversion, row}));
    QVERIFY(h.type(rowPath({Conversion, row}), typed));
    if (word < 0) {
        VYR_VERIFY_UNCHANGED(h.original(), h.image());
        QCOMPARE(ui.statusMessages(), QStringList{note});
        QCOMPARE(h.valueText(rowPath({Conversion, row})), shown);
        return;
    }
    QVERIFY(ui.statusMessages().isEmpty());
    // Little-endian read: low byte | high byte << 8.
    QCOMPARE(byteAt(h, blockByte) | byteAt(h, blockByte + 1) << 8, word);
    if (word != 0)
        VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {B + blockByte, B + blockByte + 1});
    VYR_VERIFY_AS_FRESH(h);
}

// QTEST_MAIN supplies main and runs the private slots of this class.
QTEST_MAIN(tst_DiExtDispCapItems)
#include "tst_diextdispcapitems.moc"
