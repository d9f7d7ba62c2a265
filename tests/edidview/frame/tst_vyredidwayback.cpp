// The way back of an edit (VyrEdidWayBack): a control of the EDID tree set to another value and
// then back to the value it showed gives the image back byte for byte, and the tree shows what a
// fresh tree of those bytes shows, also where the edit dropped bytes that the old value alone
// cannot bring back, and whether the value is typed, chosen with the keys a step at a time, with
// the mouse or with the wheel. Another control set to that value writes its own entry, also
// where the edit gave it the name of the control that made it. Another edit in between forgets
// the way back.

#include "ceatestsupport.h"
#include "ceavendorfixtures.h"
#include "connectwarninghandler.h"
#include "edgefixtures.h"
#include "edidbytes.h"
#include "edidimagebuilder.h"
#include "edidtreeharness.h"
#include "frame/vyredidinfotree.h"
#include "frame/vyredidviewform.h"
#include "frame/vyredidwayback.h"
#include "keptbytefixtures.h"
#include "userinput.h"
#include "vyrtestutil.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

using VyrTest::TreeHarness;

namespace {

const QString Sample = QStringLiteral("cta-basic-dela0a4-1.bin");
const QStringList Params{"Base Block", "Basic Params Info"};
const QStringList Blocks{"CEA Extention", "Data Blocks"};

// The sample with its red x coordinate stored as the code 320 (bits 9-2 in byte 27, 1-0 in bits
// 7-6 of byte 25): shown "0.313" with three decimals, which read back is the code 321.
QByteArray redXAt320()
{
    QByteArray image = VyrTest::sampleImage(Sample);
    image[27] = char(320 >> 2);
    image[25] = char(quint8(image.at(25)) & 0x3F);
    VyrTest::fixChecksum(image);
    return image;
}

// The sample (EDID 1.3, digital) with bytes patched in its base block, its checksum made right.
QByteArray samplePatched(int offset, char value)
{
    QByteArray image = VyrTest::sampleImage(Sample);
    image[offset] = value;
    VyrTest::fixChecksum(image);
    return image;
}

// The sample's base block and a CTA extension with an HDMI VSDB of every part (features, clock
// rate, flags, latency, interlaced latency, HDMI video) and an audio block.
QByteArray fullVsdb()
{
    const QByteArray collection =
        QByteArray::fromHex("6e030c001000b82de00b0b0c0c0000") + QByteArray::fromHex("23090707");
    return VyrTest::sampleBaseBlock(Sample, 1)
           + CeaTest::makeExt(4u + unsigned(collection.size()), 0, collection);
}

// A DisplayID base section of 25 bytes with a real panel's product identification ("LGD", name
// "KWH3G" from byte 19): a longer name grows it, and the EDID ends later when it is given whole.
QByteArray productSection()
{
    return VyrTest::EdidImageBuilder()
        .displayIdBase()
        .displayIdDataBlock(0x00, 0, QByteArray::fromHex("4c4744da0400000000000f054b57483347"))
        .image();
}
const QStringList NameLength{"DID Base Block", "Product Identification",
                             "Size of Product ID String"};

// How a user sets the control of a row: types into its line editor, chooses an entry of its
// list with the arrow keys (a key at a time, each step an edit of its own), opens the list with
// the mouse and clicks the entry, turns the wheel over the list (a notch at a time), clicks its
// box or one of its radio buttons.
enum class Action { Type, Choose, Pick, Wheel, Tick, Radio };
// A table's second action the same as its first.
constexpr int SameAction = -1;

template <typename W> W *firstIn(QWidget *cell)
{
    if (auto *widget = qobject_cast<W *>(cell))
        return widget;
    return cell ? cell->findChild<W *>() : nullptr;
}

// What the control of the row at path shows now: the editor's text, the list's entry, the box's
// state ("1", "0"), the number of the radio button chosen.
QString shown(const TreeHarness &h, const QStringList &path, Action action)
{
    QWidget *cell = h.shownWidget(path);
    switch (action) {
    case Action::Type:
        return firstIn<QLineEdit>(cell) ? firstIn<QLineEdit>(cell)->text() : QString();
    case Action::Choose:
    case Action::Pick:
    case Action::Wheel:
        return firstIn<QComboBox>(cell) ? firstIn<QComboBox>(cell)->currentText() : QString();
    case Action::Tick:
        return firstIn<QCheckBox>(cell) && firstIn<QCheckBox>(cell)->isChecked()
                   ? QStringLiteral("1")
                   : QStringLiteral("0");
    case Action::Radio: {
        const QList<QRadioButton *> radios =
            cell ? cell->findChildren<QRadioButton *>() : QList<QRadioButton *>();
        for (int i = 0; i < radios.size(); ++i) {
            if (radios.at(i)->isChecked())
                return QString::number(i);
        }
        return QString();
    }
    }
    return QString();
}

// Opens the list of the row at path with the mouse and clicks entry.
bool pick(TreeHarness &h, const QStringList &path, const QString &entry)
{
    auto *list = firstIn<QComboBox>(h.shownWidget(path));
    return list && VyrTest::pickRow(list, list->findText(entry)) && list->currentText() == entry;
}

// Gives the list of the row at path the focus (the tree scrolls by the wheel over a list that
// has none) and turns the wheel over it a notch at a time, the tree settled between, until it
// shows entry.
bool turnTo(TreeHarness &h, const QStringList &path, const QString &entry)
{
    for (int notch = 0;; ++notch) {
        auto *list = firstIn<QComboBox>(h.shownWidget(path));
        const int wanted = list ? list->findText(entry) : -1;
        if (wanted < 0 || notch > list->count())
            return false;
        const int now = list->currentIndex();
        if (now == wanted)
            return true;
        list->setFocus(Qt::TabFocusReason);
        // A notch away from the user goes up the list.
        VyrTest::turnWheel(list, now > wanted ? 1 : -1);
        h.settle();
    }
}

// Sets the control of the row at path to value as a user does; an empty value for a list is the
// entry above the one shown (a shorter list, a kind before it), below it for the first.
bool set(TreeHarness &h, const QStringList &path, Action action, const QString &value)
{
    QString entry = value;
    if (entry.isEmpty() && action != Action::Type) {
        auto *list = firstIn<QComboBox>(h.shownWidget(path));
        if (!list || list->count() < 2)
            return false;
        const int now = list->currentIndex();
        entry = list->itemText(now > 0 ? now - 1 : now + 1);
    }
    bool done = false;
    switch (action) {
    case Action::Type:
        done = h.type(path, value);
        break;
    case Action::Choose:
        done = h.choose(path, entry);
        break;
    case Action::Pick:
        done = pick(h, path, entry);
        break;
    case Action::Wheel:
        done = turnTo(h, path, entry);
        break;
    case Action::Tick:
        done = h.tick(path, value == QLatin1String("1"));
        break;
    case Action::Radio: {
        QWidget *cell = h.shownWidget(path);
        QRadioButton *radio =
            cell ? cell->findChildren<QRadioButton *>().value(value.toInt()) : nullptr;
        if (!radio)
            return false;
        VyrTest::clickButton(radio);
        done = true;
        break;
    }
    }
    h.settle();
    return done;
}

} // namespace

class tst_VyrEdidWayBack : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void backToTheOldValue_data();
    void backToTheOldValue();
    void anotherEditInBetweenForgetsTheWayBack();
    void wayBackAfterTheEndMoved();
    void setBacksKeepTheValuesRead_data();
    void setBacksKeepTheValuesRead();
    void aRunRemembersItsLastSteps_data();
    void aRunRemembersItsLastSteps();
};

void tst_VyrEdidWayBack::initTestCase()
{
    VyrTest::installConnectWarningHandler();
}

void tst_VyrEdidWayBack::backToTheOldValue_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<int>("given"); // the bytes of the image the display gave
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<int>("actionCode");
    QTest::addColumn<QString>("value"); // the other value
    // The control set next, how and to what: by default the control of path, the same way, set
    // back to the value it showed.
    QTest::addColumn<QStringList>("then");
    QTest::addColumn<int>("thenActionCode");
    QTest::addColumn<QString>("thenValue");
    // True: the image comes back as loaded. False: the second control writes its own entry, as it
    // does on a tree freshly built from the bytes the edit left.
    QTest::addColumn<bool>("back");

    const QByteArray sample = VyrTest::sampleImage(Sample);
    const QStringList sameRow;
    const QString old;
    // Each of these edits clears or writes anew bytes that the old value does not bring back.
    QTest::newRow("screen size: a projector clears the size")
        << sample << 512 << Params + QStringList{"Screen Size"} << int(Action::Radio) << "0"
        << sameRow << SameAction << old << true;
    // Digital input, DFP 1.x compatible (byte 20, bit 0).
    QTest::newRow("video input: the other signal kind clears its bits")
        << samplePatched(20, char(0x81)) << 512 << Params + QStringList{"Video Input Definition"}
        << int(Action::Choose) << "" << sameRow << SameAction << old << true;
    QTest::newRow("red x: three decimals do not tell the code")
        << redXAt320() << 512 << QStringList{"Base Block", "Color Characteristics Info", "Red X:"}
        << int(Action::Type) << "0.500" << sameRow << SameAction << old << true;
    // The name "DELL U2414H" ends in a line feed and a zero (descriptor byte 17), not a space.
    QTest::newRow("product name: padded anew")
        << samplePatched(107, 0) << 512 << QStringList{"Base Block", "Descriptors", "Product Name"}
        << int(Action::Type) << "DELL U2414X" << sameRow << SameAction << old << true;
    QTest::newRow("HDMI VSDB: a part switched off gives up its bytes")
        << fullVsdb() << 512 << Blocks + QStringList{"HDMI Vendor Specific Data Block", "Latency"}
        << int(Action::Tick) << "0" << sameRow << SameAction << old << true;
    QTest::newRow("video: another length rebuilds the payload")
        << sample << 512 << Blocks + QStringList{"Video Data Block"} << int(Action::Choose) << ""
        << sameRow << SameAction << old << true;

    // A length chosen shorter drops payload bytes: chosen back with the arrow keys (three steps
    // each way, each an edit of its own), with the mouse, with the wheel.
    const QByteArray vesa = CeaTest::imageWithCollection(QByteArray::fromHex("e6031122334455"));
    const QStringList vesaRow = Blocks + QStringList{"VESA Video Data"};
    QTest::newRow("length: arrow keys, 5 to 2 bytes and back")
        << vesa << 512 << vesaRow << int(Action::Choose) << "2 bytes" << sameRow << SameAction
        << old << true;
    QTest::newRow("length: mouse, 5 to 2 bytes and back")
        << vesa << 512 << vesaRow << int(Action::Pick) << "2 bytes" << sameRow << SameAction << old
        << true;
    QTest::newRow("length: wheel, a notch and back")
        << vesa << 512 << vesaRow << int(Action::Wheel) << "4 bytes" << sameRow << SameAction << old
        << true;
    QTest::newRow("length: wheel, 5 to 2 bytes and back")
        << vesa << 512 << vesaRow << int(Action::Wheel) << "2 bytes" << sameRow << SameAction << old
        << true;

    // A longer name grows a DisplayID base section given whole: the EDID ends later. Set back,
    // the name length gives the image back with the EDID's length.
    QTest::newRow("DisplayID base section: a longer name moves the EDID's end")
        << productSection() << 25 << NameLength << int(Action::Type) << "7" << sameRow << SameAction
        << old << true;

    // Two vendor blocks whose rows share a title: an edit that makes the first an HDMI block
    // leaves its title to the second. The second's control set to the first one's old value
    // writes the second block, and the first stays as edited; the other way round too.
    const QString vendor = QStringLiteral("Vendor Specific Data");
    const QStringList first = Blocks + QStringList{vendor};
    const QStringList second = Blocks + QStringList{vendor + "[1]"};
    const QByteArray ids = VyrTest::ceaTwoVendorIdsImage();
    const QString id = QStringLiteral("Vendor IEEE ID");
    QTest::newRow("two vendor blocks: the first's IEEE ID, then the second's")
        << ids << 512 << first + QStringList{id} << int(Action::Type) << "0X000C03"
        << first + QStringList{id} << SameAction << "0X123456" << false;
    QTest::newRow("two vendor blocks: the second's IEEE ID, then the first's")
        << ids << 512 << second + QStringList{id} << int(Action::Type) << "0X123456"
        << first + QStringList{id} << SameAction << "0X000C03" << false;
}

void tst_VyrEdidWayBack::backToTheOldValue()
{
    QFETCH(QByteArray, image);
    QFETCH(int, given);
    QFETCH(QStringList, path);
    QFETCH(int, actionCode);
    const auto action = Action(actionCode);
    QFETCH(QString, value);
    QFETCH(QStringList, then);
    QFETCH(int, thenActionCode);
    const Action thenAction = thenActionCode == SameAction ? action : Action(thenActionCode);
    QFETCH(QString, thenValue);
    QFETCH(bool, back);
    QVERIFY(!image.isEmpty());
    TreeHarness h(image, {}, given);
    h.settle();
    const QByteArray before = h.image();
    const int givenBefore = h.given();
    const QString old = shown(h, path, action);
    QVERIFY(!old.isEmpty());
    QVERIFY(set(h, path, action, value));
    const QByteArray edited = h.image();
    const int givenEdited = h.given();
    QVERIFY2(edited != before, "the edit changed nothing");
    const QStringList next = then.isEmpty() ? path : then;
    const QString nextValue = thenValue.isEmpty() ? old : thenValue;
    QVERIFY(set(h, next, thenAction, nextValue));
    if (back) {
        QCOMPARE(shown(h, next, thenAction), nextValue);
        QVERIFY2(h.image() == before, qPrintable(VyrTest::changedText(before, h.image())));
        QCOMPARE(h.given(), givenBefore);
    } else {
        // The same action on a tree freshly built from the bytes the edit left.
        QByteArray written;
        int givenWritten = 0;
        {
            TreeHarness fresh(edited, {}, givenEdited);
            QVERIFY(set(fresh, next, thenAction, nextValue));
            written = fresh.image();
            givenWritten = fresh.given();
        }
        QApplication::setActiveWindow(h.form());
        QVERIFY2(h.image() == written,
                 qPrintable(QStringLiteral("%1 from what a fresh tree writes")
                                .arg(VyrTest::changedText(written, h.image()))));
        QCOMPARE(h.given(), givenWritten);
    }
    VYR_VERIFY_AS_FRESH(h);
}

// An edit of another row between the edit and its way back: the image is no longer what the
// edit left, so the way back writes what its value writes, and keeps the other row's edit.
void tst_VyrEdidWayBack::anotherEditInBetweenForgetsTheWayBack()
{
    TreeHarness h(VyrTest::sampleImage(Sample));
    h.settle();
    const QStringList size = Params + QStringList{"Screen Size"};
    const QStringList gamma = Params + QStringList{"Gamma"};
    const QString old = shown(h, size, Action::Radio);
    QVERIFY(set(h, size, Action::Radio, QStringLiteral("0")));
    const QByteArray projector = h.image();
    QVERIFY(set(h, gamma, Action::Type, QStringLiteral("2.50")));
    const QByteArray gammaSet = h.image();
    QVERIFY(gammaSet != projector);
    QVERIFY(set(h, size, Action::Radio, old));
    // The gamma byte (23) stays as typed.
    QCOMPARE(quint8(h.image().at(23)), quint8(gammaSet.at(23)));
    VYR_VERIFY_AS_FRESH(h);
}

// A DisplayID base section given whole: each growth moves where the EDID ends (a shorter name
// leaves the bytes it gave up to the EDID, a longer one takes new bytes). A name grown and cut
// back, then cut and grown back, gives the image back each time, with the EDID's end.
void tst_VyrEdidWayBack::wayBackAfterTheEndMoved()
{
    TreeHarness h(productSection(), {}, 25);
    h.settle();
    const QByteArray loaded = h.image();
    QVERIFY(set(h, NameLength, Action::Type, QStringLiteral("7")));
    QCOMPARE(h.given(), 27);
    QVERIFY(set(h, NameLength, Action::Type, QStringLiteral("5")));
    QVERIFY2(h.image() == loaded, qPrintable(VyrTest::changedText(loaded, h.image())));
    QCOMPARE(h.given(), 25);
    // "KWH3G" cut to "KWH": the EDID still ends at 25.
    QVERIFY(set(h, NameLength, Action::Type, QStringLiteral("3")));
    QCOMPARE(h.image().mid(18, 4), QByteArray("\x03KWH"));
    QCOMPARE(h.given(), 25);
    QVERIFY(set(h, NameLength, Action::Type, QStringLiteral("5")));
    QVERIFY2(h.image() == loaded, qPrintable(VyrTest::changedText(loaded, h.image())));
    QCOMPARE(h.given(), 25);
    VYR_VERIFY_AS_FRESH(h);
}

void tst_VyrEdidWayBack::setBacksKeepTheValuesRead_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<int>("actionCode");
    QTest::addColumn<QStringList>("values"); // set one after the other, the last the value read

    // A VESA DTC block read with 16 bytes, a length its kind does not have (7, 15 or 31): 15 set
    // again after 7 is a set-back, which builds the rows anew; 16 is still a choice, and gives the
    // image back.
    const QByteArray dtc =
        CeaTest::imageWithCollection(QByteArray::fromHex("b00fa5112233445566778899aabbccddee"));
    const QStringList dtcRow = Blocks + QStringList{"VESA DTC Data"};
    const QStringList lengths{"15 bytes", "7 bytes", "15 bytes", "16 bytes"};
    QTest::newRow("DTC read with 16 bytes: keys")
        << dtc << dtcRow << int(Action::Choose) << lengths;
    QTest::newRow("DTC read with 16 bytes: mouse") << dtc << dtcRow << int(Action::Pick) << lengths;
    QTest::newRow("DTC read with 16 bytes: wheel")
        << dtc << dtcRow << int(Action::Wheel) << lengths;
    // Read with no byte, below the least length of its kind: 7 bytes, then the length read.
    const QByteArray emptyDtc = CeaTest::imageWithCollection(QByteArray::fromHex("a0"));
    const QStringList fromNone{"7 bytes", "0 bytes"};
    QTest::newRow("DTC read with no byte: keys")
        << emptyDtc << dtcRow << int(Action::Choose) << fromNone;
    QTest::newRow("DTC read with no byte: mouse")
        << emptyDtc << dtcRow << int(Action::Pick) << fromNone;
    QTest::newRow("DTC read with no byte: wheel")
        << emptyDtc << dtcRow << int(Action::Wheel) << fromNone;
    // Audio and video blocks read with no descriptor, which their kinds do not have.
    const QStringList noDescriptor{"1", "0"};
    QTest::newRow("audio block read with no descriptor: keys")
        << CeaTest::imageWithCollection(QByteArray::fromHex("20"))
        << Blocks + QStringList{"Audio Data Block"} << int(Action::Choose) << noDescriptor;
    QTest::newRow("video block read with no descriptor: wheel")
        << CeaTest::imageWithCollection(QByteArray::fromHex("40"))
        << Blocks + QStringList{"Video Data Block"} << int(Action::Wheel) << noDescriptor;
    // An HDMI block whose extension has no free byte (its detailed timings said to start past
    // its end): the 3D structure and mask that no multi 3D support gave up cannot be taken back
    // by the block, only given back by the way back.
    const QStringList multi3D =
        Blocks
        + QStringList{"HDMI Vendor Specific Data Block", "Extended Caps", "Multi 3D Support"};
    const QStringList codes{"No Multi 3D Support", "Selected 16 VICs"};
    QTest::newRow("multi 3D, no free byte: keys")
        << VyrTest::ceaTimingOffsetDamagedImage() << multi3D << int(Action::Choose) << codes;
    QTest::newRow("multi 3D, no free byte: wheel")
        << VyrTest::ceaTimingOffsetDamagedImage() << multi3D << int(Action::Wheel) << codes;
    // A vendor-specific block read with no byte after its tag (60) or one (61 03), short of its
    // IEEE OUI: a longer length gives it the OUI 00-00-00 (00-00-03), counted after it as every
    // length of the list is; the length read, below the OUI, stays a choice.
    const QStringList vendorRow = Blocks + QStringList{"Vendor Specific Data"};
    const QStringList fromNoId{"0 bytes", "1 bytes", "0 bytes", "no IEEE ID"};
    const QByteArray noId = CeaTest::imageWithCollection(QByteArray::fromHex("60"));
    QTest::newRow("vendor block read without its IEEE ID: keys")
        << noId << vendorRow << int(Action::Choose) << fromNoId;
    QTest::newRow("vendor block read without its IEEE ID: mouse")
        << noId << vendorRow << int(Action::Pick) << fromNoId;
    QTest::newRow("vendor block read without its IEEE ID: wheel")
        << noId << vendorRow << int(Action::Wheel) << fromNoId;
    QTest::newRow("vendor block read with one byte of its IEEE ID: keys")
        << CeaTest::imageWithCollection(QByteArray::fromHex("6103")) << vendorRow
        << int(Action::Choose) << QStringList{"2 bytes", "1 of 3 IEEE ID bytes"};
    // A vendor-specific video block (extended tag 1) read with its extended tag alone.
    QTest::newRow("vendor video block read without its IEEE ID: wheel")
        << CeaTest::imageWithCollection(QByteArray::fromHex("e101"))
        << Blocks + QStringList{"Vendor Specific Video Data"} << int(Action::Wheel)
        << QStringList{"0 bytes", "no IEEE ID"};
    // A descriptor of VIC 97, which the list of VICs 1 to 64 names "VIC 97": three steps up and
    // three down, each step an edit and the last three set-backs.
    const QStringList vicRow = Blocks + QStringList{"Video Data Block", "[0]"};
    const QStringList vics{"[62] 1280x720p@30, 16x9", "VIC 97"};
    QTest::newRow("VIC 97: keys") << VyrTest::storedValuesImage() << vicRow << int(Action::Choose)
                                  << vics;
    QTest::newRow("VIC 97: wheel")
        << VyrTest::storedValuesImage() << vicRow << int(Action::Wheel) << vics;
}

// A value a control held when its block was read stays a choice however often a set-back built
// the rows anew: chosen last, it gives the image back, and no choice on the way is refused.
void tst_VyrEdidWayBack::setBacksKeepTheValuesRead()
{
    QFETCH(QByteArray, image);
    QFETCH(QStringList, path);
    QFETCH(int, actionCode);
    QFETCH(QStringList, values);
    TreeHarness h(image);
    QSignalSpy refused(h.tree(), &VyrEdidInfoTree::editRefused);
    h.settle();
    const QByteArray before = h.image();
    QCOMPARE(shown(h, path, Action(actionCode)), values.constLast());
    for (const QString &value : qAsConst(values)) {
        QVERIFY2(set(h, path, Action(actionCode), value), qPrintable(value));
        QCOMPARE(shown(h, path, Action(actionCode)), value);
    }
    QVERIFY2(h.image() == before, qPrintable(VyrTest::changedText(before, h.image())));
    // No choice was refused on the way.
    QVERIFY2(refused.isEmpty(),
             qPrintable(refused.isEmpty() ? QString() : refused.first().first().toString()));
    VYR_VERIFY_AS_FRESH(h);
}

void tst_VyrEdidWayBack::aRunRemembersItsLastSteps_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("back"); // the value before the first step gives the image back
    QTest::newRow("as many steps as a run remembers") << VyrEdidWayBack::MaxRunSteps << true;
    QTest::newRow("one more: the first is forgotten") << VyrEdidWayBack::MaxRunSteps + 1 << false;
}

// A run of typed values, each another: the value shown before the first gives the image back
// while the run still remembers that step. Red x stored as the code 320 shows "0.313", which
// typed writes the code 321: only the way back writes 320.
void tst_VyrEdidWayBack::aRunRemembersItsLastSteps()
{
    QFETCH(int, steps);
    QFETCH(bool, back);
    TreeHarness h(redXAt320());
    h.settle();
    const QStringList redX{"Base Block", "Color Characteristics Info", "Red X:"};
    const QByteArray before = h.image();
    const QString old = shown(h, redX, Action::Type);
    QCOMPARE(old, QStringLiteral("0.313"));
    for (int step = 1; step <= steps; ++step)
        QVERIFY(
            set(h, redX, Action::Type, QStringLiteral("0.%1").arg(step, 3, 10, QLatin1Char('0'))));
    QVERIFY(set(h, redX, Action::Type, old));
    // The code: bits 9-2 in byte 27, 1-0 in bits 7-6 of byte 25.
    const int code = quint8(h.image().at(27)) << 2 | quint8(h.image().at(25)) >> 6;
    QCOMPARE(code, back ? 320 : 321);
    if (back)
        QVERIFY2(h.image() == before, qPrintable(VyrTest::changedText(before, h.image())));
}

QTEST_MAIN(tst_VyrEdidWayBack)
#include "tst_vyredidwayback.moc"
