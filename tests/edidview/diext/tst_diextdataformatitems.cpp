/*
 * Tests the "Data Format and Clock" rows that the EDID info tree shows under "DI Extention". Each
 * test builds an image with EdidImageBuilder and loads it into a TreeHarness. It then drives rows
 * the way a user would, by typing into an editor, choosing a list entry or ticking a box.
 * Afterwards it reads the block bytes back through byteAt and wordAt, which add B to a block
 * offset. The harness macros then check that only the expected image bytes differ from the loaded
 * ones and that the tree matches a fresh build. A RecordingUiService made before the harness
 * collects the warning dialogs and status-bar notes, which the tests compare exactly.
 */
#include "connectwarninghandler.h"
#include "edgefixtures.h"
#include "edidchecks.h"
#include "edidimagebuilder.h"
#include "edidtreeharness.h"
#include "frame/vyredidinfotree.h"
#include "recordinguiservice.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidgetItem>

#include <functional>

using VyrTest::EdidImageBuilder;
using VyrTest::TreeHarness;

namespace {

// Block offset plus B gives the image index, so block byte 9 is image byte 137; byteAt and every
// allowed-bytes list below rely on this.
constexpr int B = 128; // the DI-EXT block's first byte in the image

// Parent titles of every row tested here; rowPath appends a row title to address one row.
const QStringList Section{"DI Extention", "Data Format and Clock"};

QStringList rowPath(const QString &title)
{
    return Section + QStringList{title};
}

// A DI-EXT block after an EDID 1.4 base block with bytes 7 to 13 (interface: digital).
QByteArray formatImage(const QList<int> &bytes7to13)
{
    // patch(7, ...) writes the seven values to block bytes 7 to 13 in order, so list index i lands
    // on byte 7 + i; for example, {.., 25, 200, 0, ..} puts the minimum clock 25 at byte 9 and the
    // maximum 200 at bytes 10 and 11, low byte first.
    return EdidImageBuilder().edid14().diExt().patch(2, {1}).patch(7, bytes7to13).image();
}

QComboBox *list(const TreeHarness &h, const QString &title)
{
    // qobject_cast yields null when the row has no widget or its widget is not a QComboBox.
    return qobject_cast<QComboBox *>(h.widget(rowPath(title)));
}

QLineEdit *editor(const TreeHarness &h, const QString &title)
{
    return qobject_cast<QLineEdit *>(h.widget(rowPath(title)));
}

int byteAt(const TreeHarness &h, int blockByte)
{
    // The quint8 cast keeps bytes above 0x7F positive, because QByteArray::at returns char, which
    // may be signed; 0xFF would otherwise compare as -1.
    return quint8(h.image().at(B + blockByte));
}

int wordAt(const TreeHarness &h, int blockByte)
{
    // Shift binds tighter than |, so this is low | (high << 8), little-endian; bytes 0x2C, 0x01
    // give 0x012C = 300.
    return byteAt(h, blockByte) | byteAt(h, blockByte + 1) << 8;
}

using Action = std::function<bool(TreeHarness &)>;

} // namespace

// Registers Action with Qt's meta-type system so a QTest data column can hold it.
Q_DECLARE_METATYPE(Action)

class tst_DiExtDataFormatItems : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rowsShowTheSection();
    void clockLimits_data();
    void clockLimits();
    void editsKeepWhatTheyDoNotSet_data();
    void editsKeepWhatTheyDoNotSet();
    void unknownFormatChosenAgain();
    void dataEnableSignal_data();
    void dataEnableSignal();
    void dataEnableSignalRoundTrip_data();
    void dataEnableSignalRoundTrip();
    void crossOverTickAndUntick();
    void crossOverEnteredWhileCleared();
    void crossOverNoneTyped();
    void supportFlags_data();
    void supportFlags();
};

// QTest runs initTestCase once before the other slots, so the handler is in place for every tree
// built afterwards.
void tst_DiExtDataFormatItems::initTestCase()
{
    VyrTest::installConnectWarningHandler();
}

// Loads one known image and checks the value, tooltip and check state of each row; the crossover
// box sits in column 0, the support flags in column 1.
void tst_DiExtDataFormatItems::rowsShowTheSection()
{
    // Bytes of a real display: data enable high, 24-bit RGB, 1 to 165 MHz, crossover 165 MHz.
    TreeHarness h(formatImage({0xDC, 0x24, 1, 165, 0, 165, 0}));
    QCOMPARE(list(h, "Data Format")->currentText(), QStringLiteral("24-Bit RGB"));
    // A byte 8 that has a list entry gives five entries; unknownFormatChosenAgain shows an unknown
    // one adds a sixth.
    QCOMPARE(list(h, "Data Format")->count(), 5);
    QCOMPARE(list(h, "Edge of Shift Clock")->currentText(),
             QStringLiteral("Rising edge of shift clock"));
    QCOMPARE(list(h, "Data Enable Signal")->currentText(),
             QStringLiteral("Data enabled on DE signal High"));
    QCOMPARE(editor(h, "Min.Pixel Clock")->text(), QStringLiteral("1"));
    QCOMPARE(editor(h, "Min.Pixel Clock")->toolTip(), QStringLiteral("Valid Range 1 --> 254"));
    QCOMPARE(editor(h, "Max.Pixel Clock")->text(), QStringLiteral("165"));
    QCOMPARE(editor(h, "Max.Pixel Clock")->toolTip(), QStringLiteral("Valid Range 1 --> 65,534"));
    QCOMPARE(editor(h, "CrossOver Freq.")->text(), QStringLiteral("165"));
    QCOMPARE(h.row(rowPath("CrossOver Freq."))->checkState(0), Qt::Checked);
    QCOMPARE(h.row(rowPath("HDCP Supported"))->checkState(1), Qt::Checked);
    QCOMPARE(h.row(rowPath("Double Clocking Supported"))->checkState(1), Qt::Checked);
    QCOMPARE(h.row(rowPath("Packetized Video Supported"))->checkState(1), Qt::Unchecked);
    // Every numeric row marks its radix in column 2.
    for (const char *title : {"Min.Pixel Clock", "Max.Pixel Clock", "CrossOver Freq."})
        QCOMPARE(h.row(rowPath(title))->text(2), QStringLiteral("[DEC]"));
}

// Types into one clock row of a block storing minimum 25 and maximum 200. A value that does not
// fit its bytes is refused with only a status note. A value that fits but crosses the other limit
// raises a "Wrong data" warning. In both cases the stored values stay as they were.
void tst_DiExtDataFormatItems::clockLimits_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("minimum"); // stored afterwards
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("message"); // empty: none
    QTest::addColumn<QString>("note");    // what the status bar says; empty: nothing
    const QString minTooHigh =
        QStringLiteral("Minimum Pixel Clock should not be lower then Maximum Pixel Clock");
    const QString maxTooLow =
        QStringLiteral("Maximum Pixel Clock should not be lower then Minimum Pixel Clock");
    // Stored: minimum 25, maximum 200.
    QTest::newRow("min below max") << "Min.Pixel Clock"
                                   << "30" << 30 << 200 << ""
                                   << "";
    QTest::newRow("min equal to max") << "Min.Pixel Clock"
                                      << "200" << 200 << 200 << ""
                                      << "";
    // 201 fits byte 9 but exceeds the stored maximum 200, so the minimum stays 25 and the warning
    // is shown.
    QTest::newRow("min above max") << "Min.Pixel Clock"
                                   << "201" << 25 << 200 << minTooHigh << "";
    QTest::newRow("min 255 above max") << "Min.Pixel Clock"
                                       << "255" << 25 << 200 << minTooHigh << "";
    // Every value the bytes hold can be typed, 0 and 65535 included.
    QTest::newRow("min 0") << "Min.Pixel Clock"
                           << "0" << 0 << 200 << ""
                           << "";
    // 256 needs more than the one byte of the minimum, so only the status note appears and no
    // dialog.
    QTest::newRow("min out of range") << "Min.Pixel Clock"
                                      << "256" << 25 << 200 << ""
                                      << "Min.Pixel Clock 256 refused: 0-255";
    QTest::newRow("max above min") << "Max.Pixel Clock"
                                   << "330" << 25 << 330 << ""
                                   << "";
    QTest::newRow("max equal to min") << "Max.Pixel Clock"
                                      << "25" << 25 << 25 << ""
                                      << "";
    QTest::newRow("max below min") << "Max.Pixel Clock"
                                   << "24" << 25 << 200 << maxTooLow << "";
    // The maximum spans two bytes, so 65535 is stored.
    QTest::newRow("max 65535") << "Max.Pixel Clock"
                               << "65535" << 25 << 65535 << ""
                               << "";
    QTest::newRow("max out of range") << "Max.Pixel Clock"
                                      << "65536" << 25 << 200 << ""
                                      << "Max.Pixel Clock 65536 refused: 0-65535";
}

// Applies one row of clockLimits_data and checks the stored limits, the status notes, the dialog
// and the editor's text.
void tst_DiExtDataFormatItems::clockLimits()
{
    QFETCH(QString, row);
    QFETCH(QString, typed);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(QString, message);
    QFETCH(QString, note);
    VyrTest::RecordingUiService ui;
    // Bytes 9 to 13 hold minimum 25, maximum 200 (200 | 0 << 8) and crossover 0xFFFF.
    TreeHarness h(formatImage({0x00, 0x15, 25, 200, 0, 0xFF, 0xFF}));
    QVERIFY(h.type(rowPath(row), typed));
    QCOMPARE(byteAt(h, 9), minimum);
    QCOMPARE(wordAt(h, 10), maximum);
    // The whole list must match, so a refusal must post exactly one note and an accepted value
    // none.
    QCOMPARE(ui.statusMessages(), note.isEmpty() ? QStringList() : QStringList{note});
    // A refused value must leave every image byte as loaded.
    if (!note.isEmpty())
        VYR_VERIFY_UNCHANGED(h.original(), h.image());
    VYR_VERIFY_AS_FRESH(h);
    // Only rows expecting a warning may raise a dialog; the others must raise none.
    if (message.isEmpty()) {
        QCOMPARE(ui.messages().size(), 0);
    } else {
        QCOMPARE(ui.messages().size(), 1);
        QCOMPARE(ui.lastMessage().icon, VyrUiService::Icon::Warning);
        QCOMPARE(ui.lastMessage().title, QStringLiteral("Wrong data"));
        QCOMPARE(ui.lastMessage().text, message);
        QCOMPARE(ui.lastMessage().buttons, int(VyrUiService::Ok));
        VYR_VERIFY_UNCHANGED(h.original(), h.image());
        // The refused clock leaves the editor: it shows the stored one again.
        const int stored = row.startsWith(QLatin1String("Min")) ? minimum : maximum;
        QCOMPARE(editor(h, row)->text(), QString::number(stored));
    }
}

// Gives each row an action on one field and the block bytes it may change. The first listed byte
// must really change, so an action that writes nothing also fails.
void tst_DiExtDataFormatItems::editsKeepWhatTheyDoNotSet_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<QList<int>>("changed"); // block bytes
    // Each helper copies its string-literal pointers into the lambda with [=], so the Action stays
    // valid after the data function returns.
    const auto choose = [](const char *title, const char *entry) {
        return Action([=](TreeHarness &h) { return h.choose(rowPath(title), entry); });
    };
    const auto type = [](const char *title, const char *text) {
        return Action([=](TreeHarness &h) { return h.type(rowPath(title), text); });
    };
    const auto tick = [](const char *title) {
        return Action([=](TreeHarness &h) { return h.tick(rowPath(title), true); });
    };
    QTest::newRow("edge") << choose("Edge of Shift Clock", "Rising & falling edges")
                          << QList<int>{7};
    QTest::newRow("enable") << choose("Data Enable Signal", "Data enabled on DE signal Low")
                            << QList<int>{7};
    QTest::newRow("min clock") << type("Min.Pixel Clock", "20") << QList<int>{9};
    QTest::newRow("max clock") << type("Max.Pixel Clock", "300") << QList<int>{10, 11};
    QTest::newRow("crossover") << type("CrossOver Freq.", "400") << QList<int>{12, 13};
    // The tick helper only ticks, so unticking needs its own lambda.
    QTest::newRow("untick crossover")
        << Action([](TreeHarness &h) { return h.tick(rowPath("CrossOver Freq."), false); })
        << QList<int>{12, 13};
    QTest::newRow("hdcp") << tick("HDCP Supported") << QList<int>{7};
    QTest::newRow("double clocking") << tick("Double Clocking Supported") << QList<int>{7};
    QTest::newRow("packetized") << tick("Packetized Video Supported") << QList<int>{7};
}

// Byte 7 bit 0 and a byte 8 that no list entry stands for (0x00, common on real displays)
// survive an edit of every other row.
void tst_DiExtDataFormatItems::editsKeepWhatTheyDoNotSet()
{
    // Loads byte 7 with bit 0 set, byte 8 as 0x00 and crossover 0x012C (300, box ticked), so
    // unticking it does change bytes 12 and 13.
    QFETCH(Action, action);
    QFETCH(QList<int>, changed);
    TreeHarness h(formatImage({0x01, 0x00, 10, 200, 0, 0x2C, 0x01}));
    QVERIFY(action(h));
    // Bit 0 of byte 7 and byte 8 must come through every action unchanged.
    QCOMPARE(byteAt(h, 7) & 1, 1);
    QCOMPARE(byteAt(h, 8), 0x00);
    QList<int> allowed;
    // Converts block offsets to image offsets for the macro, e.g. byte 7 to image byte 135.
    for (int blockByte : qAsConst(changed))
        allowed << B + blockByte;
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), allowed);
    // Guards against an action that returns true but writes nothing.
    QVERIFY(VyrTest::changedBytes(h.original(), h.image()).contains(B + changed.first()));
}

// Byte 8 as 0x3C has no entry, so the list adds "Unknown (0x3C)" as a sixth entry and selects it.
// Choosing known entries writes their codes, and choosing the unknown entry again writes 0x3C
// back.
void tst_DiExtDataFormatItems::unknownFormatChosenAgain()
{
    TreeHarness h(formatImage({0x00, 0x3C, 10, 200, 0, 0xFF, 0xFF}));
    QComboBox *formats = list(h, "Data Format");
    QCOMPARE(formats->count(), 6);
    QCOMPARE(formats->currentText(), QStringLiteral("Unknown (0x3C)"));
    QVERIFY(h.choose(rowPath("Data Format"), "12-Bit RGB"));
    // Choosing "12-Bit RGB" writes 0x19 into byte 8 and touches no other byte.
    QCOMPARE(byteAt(h, 8), 0x19);
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {B + 8});
    // The code read stays offered.
    QCOMPARE(formats->count(), 6);
    QVERIFY(h.choose(rowPath("Data Format"), "48-Bit RGB High color"));
    QCOMPARE(byteAt(h, 8), 0x49);
    QVERIFY(h.choose(rowPath("Data Format"), "8-Bit  RGB"));
    QCOMPARE(byteAt(h, 8), 0x15);
    // Choosing the added entry again writes the code read at load, so the image matches the
    // original once more.
    QVERIFY(h.choose(rowPath("Data Format"), "Unknown (0x3C)"));
    QCOMPARE(byteAt(h, 8), 0x3C);
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
    VYR_VERIFY_AS_FRESH(h);
}

// Byte 7 bits 7-6 as loaded, the entry shown, the entry then chosen, and bits 7-6 written. The
// rows show that bit 7 clear reads "Not Supported" whatever bit 6 holds, 0x80 reads Low and 0xC0
// reads High.
void tst_DiExtDataFormatItems::dataEnableSignal_data()
{
    QTest::addColumn<int>("byte7");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("written"); // byte 7 bits 7-6
    QTest::newRow("not used, high set: shown as not supported")
        << 0x40 << "Not Supported"
        << "Data enabled on DE signal High" << 0xC0;
    QTest::newRow("low") << 0x80 << "Data enabled on DE signal Low"
                         << "Not Supported" << 0x00;
    QTest::newRow("high") << 0xC0 << "Data enabled on DE signal High"
                          << "Data enabled on DE signal Low" << 0x80;
}

void tst_DiExtDataFormatItems::dataEnableSignal()
{
    QFETCH(int, byte7);
    QFETCH(QString, shown);
    QFETCH(QString, chosen);
    QFETCH(int, written);
    // byte7 | 0x0D sets bits 3, 2 and 0; ticking the packetized box (bit 1) makes the low nibble
    // 0x0F, so 0x40 loads as 0x4D and becomes 0x4F.
    TreeHarness h(formatImage({byte7 | 0x0D, 0x15, 10, 200, 0, 0xFF, 0xFF}));
    QCOMPARE(list(h, "Data Enable Signal")->currentText(), shown);
    // Another row's edit keeps the bits as loaded.
    QVERIFY(h.tick(rowPath("Packetized Video Supported"), true));
    QCOMPARE(byteAt(h, 7), byte7 | 0x0F);
    // Choosing replaces only bits 7-6: from 0x4F, choosing High gives 0xCF.
    QVERIFY(h.choose(rowPath("Data Enable Signal"), chosen));
    QCOMPARE(byteAt(h, 7), written | 0x0F);
    VYR_VERIFY_AS_FRESH(h);
}

// Byte 7 loads with bit 7 clear, so "Not Supported" shows. Choosing a polarity sets bit 7 and
// writes bit 6: 0x76 or 0x36 becomes 0xB6 for Low and 0xF6 for High. "Not Supported" must then
// restore bit 6 exactly as read.
void tst_DiExtDataFormatItems::dataEnableSignalRoundTrip_data()
{
    QTest::addColumn<int>("byte7");
    QTest::addColumn<QString>("chosen"); // then "Not Supported" again
    QTest::addColumn<int>("between");    // byte 7 after the first choice
    // Another field typed between the two choices, and every block item built anew: "Not
    // Supported" is no set-back of the tree's last edit.
    QTest::addColumn<bool>("rebuilt");
    // Data enable not used, its polarity bit (6) set: no row shows the bit.
    QTest::newRow("low and back") << 0x76 << "Data enabled on DE signal Low" << 0xB6 << false;
    QTest::newRow("high and back") << 0x76 << "Data enabled on DE signal High" << 0xF6 << false;
    QTest::newRow("low and back, bit clear")
        << 0x36 << "Data enabled on DE signal Low" << 0xB6 << false;
    QTest::newRow("low and back, rows built anew")
        << 0x76 << "Data enabled on DE signal Low" << 0xB6 << true;
    QTest::newRow("high and back, bit clear, rows built anew")
        << 0x36 << "Data enabled on DE signal High" << 0xF6 << true;
}

// A polarity chosen and "Not Supported" again leaves byte 7 as it was: the polarity bit that
// no row shows under "Not Supported" goes back to what the block held when read.
void tst_DiExtDataFormatItems::dataEnableSignalRoundTrip()
{
    // Fetches one row of dataEnableSignalRoundTrip_data.
    QFETCH(int, byte7);
    QFETCH(QString, chosen);
    QFETCH(int, between);
    QFETCH(bool, rebuilt);
    // Byte 8 0x24, minimum 10, maximum 165, no crossover.
    TreeHarness h(formatImage({byte7, 0x24, 10, 165, 0, 0xFF, 0xFF}));
    QCOMPARE(list(h, "Data Enable Signal")->currentText(), QStringLiteral("Not Supported"));
    QVERIFY(h.choose(rowPath("Data Enable Signal"), chosen));
    QCOMPARE(byteAt(h, 7), between);
    VYR_VERIFY_AS_FRESH(h);
    // Typing a new minimum (byte 9) and rebuilding the block items makes sure the restored bit
    // comes from what was read at load, not from the last edit or from a fresh item's state.
    if (rebuilt) {
        QVERIFY(h.type(rowPath("Min.Pixel Clock"), "11"));
        QVERIFY(h.rebuildBlocks());
    }
    QVERIFY(h.choose(rowPath("Data Enable Signal"), "Not Supported"));
    // Only the minimum typed on rebuilt rows may differ; byte 7 must equal its loaded value.
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {B + 9});
    QCOMPARE(byteAt(h, 7), byte7);
    VYR_VERIFY_AS_FRESH(h);
}

// Clearing the box stores 0xFFFF (no crossover frequency); ticking it stores the editor's
// frequency, or 1 while the editor holds none in range; the state reads back as chosen.
void tst_DiExtDataFormatItems::crossOverTickAndUntick()
{
    const QStringList path = rowPath("CrossOver Freq.");
    TreeHarness h(formatImage({0x00, 0x15, 10, 200, 0, 0xFF, 0xFF}));
    QCOMPARE(h.row(path)->checkState(0), Qt::Unchecked);
    QCOMPARE(editor(h, "CrossOver Freq.")->text(), QStringLiteral("65535"));
    QVERIFY(h.tick(path, true));
    QCOMPARE(wordAt(h, 12), 1);
    QCOMPARE(editor(h, "CrossOver Freq.")->text(), QStringLiteral("1"));
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {B + 12, B + 13});
    QVERIFY(h.type(path, "300"));
    QCOMPARE(wordAt(h, 12), 300);
    QVERIFY(h.tick(path, false));
    QCOMPARE(wordAt(h, 12), 0xFFFF);
    // Builds the tree anew from the image, so the check states come from the stored bytes rather
    // than the last click.
    h.rebuild();
    QCOMPARE(h.row(path)->checkState(0), Qt::Unchecked);
    // Leave::Pending leaves the typed text unconfirmed, so only the tick can store it.
    QVERIFY(h.type(path, "300", TreeHarness::Leave::Pending));
    QVERIFY(h.tick(path, true)); // the text not yet confirmed is the editor's value
    QCOMPARE(wordAt(h, 12), 300);
    h.rebuild();
    QCOMPARE(h.row(path)->checkState(0), Qt::Checked);
    QCOMPARE(editor(h, "CrossOver Freq.")->text(), QStringLiteral("300"));
}

// A frequency confirmed while the box is clear ticks the box.
void tst_DiExtDataFormatItems::crossOverEnteredWhileCleared()
{
    const QStringList path = rowPath("CrossOver Freq.");
    TreeHarness h(formatImage({0x00, 0x15, 10, 200, 0, 0xFF, 0xFF}));
    QVERIFY(h.type(path, "120"));
    QCOMPARE(wordAt(h, 12), 120);
    QCOMPARE(h.row(path)->checkState(0), Qt::Checked);
    QVERIFY(h.tick(path, false));
    QCOMPARE(wordAt(h, 12), 0xFFFF);
}

// 65535 is no crossover frequency: typed, it clears the box, as a fresh tree shows it; typed
// where the box is clear already, it changes nothing.
void tst_DiExtDataFormatItems::crossOverNoneTyped()
{
    const QStringList path = rowPath("CrossOver Freq.");
    VyrTest::RecordingUiService ui;
    TreeHarness h(formatImage({0x00, 0x15, 10, 200, 0, 0x2C, 0x01}));
    QCOMPARE(h.row(path)->checkState(0), Qt::Checked);
    QVERIFY(h.type(path, "65535"));
    QCOMPARE(wordAt(h, 12), 0xFFFF);
    QCOMPARE(h.row(path)->checkState(0), Qt::Unchecked);
    QCOMPARE(editor(h, "CrossOver Freq.")->text(), QStringLiteral("65535"));
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {B + 12, B + 13});
    VYR_VERIFY_AS_FRESH(h);
    // Copy of the image after the first 65535, used to prove the second one is a no-op.
    const QByteArray cleared = h.image();
    QVERIFY(h.type(path, "65535"));
    QCOMPARE(h.image(), cleared);
    QCOMPARE(h.row(path)->checkState(0), Qt::Unchecked);
    VYR_VERIFY_AS_FRESH(h);
    QVERIFY(ui.statusMessages().isEmpty());
    QVERIFY(ui.messages().isEmpty());
}

// Bit of block byte 7 that each support box owns.
void tst_DiExtDataFormatItems::supportFlags_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("bit");
    QTest::newRow("hdcp") << "HDCP Supported" << 3;
    QTest::newRow("double clocking") << "Double Clocking Supported" << 2;
    QTest::newRow("packetized") << "Packetized Video Supported" << 1;
}

// 0xB1 (1011 0001) has bits 3 to 1 clear. Ticking sets only the box's bit: 0xB9 for HDCP, 0xB5 for
// double clocking, 0xB3 for packetized. Unticking restores the original byte.
void tst_DiExtDataFormatItems::supportFlags()
{
    QFETCH(QString, row);
    QFETCH(int, bit);
    TreeHarness h(formatImage({0xB1, 0x15, 10, 200, 0, 0xFF, 0xFF}));
    QVERIFY(h.tick(rowPath(row), true));
    QCOMPARE(byteAt(h, 7), 0xB1 | 1 << bit);
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {B + 7});
    QVERIFY(h.tick(rowPath(row), false));
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
}

// QTEST_MAIN supplies main, creates the application object and runs every private slot in
// declaration order.
QTEST_MAIN(tst_DiExtDataFormatItems)
#include "tst_diextdataformatitems.moc"
