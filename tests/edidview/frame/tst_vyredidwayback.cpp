// The way back of an edit (VyrEdidWayBack): a control of the EDID tree set to another value and
// then back to the value it showed gives the image back byte for byte, and the tree shows what a
// fresh tree of those bytes shows, also where the edit dropped bytes that the old value alone
// cannot bring back. Another edit in between forgets the way back.

#include "ceatestsupport.h"
#include "connectwarninghandler.h"
#include "edidbytes.h"
#include "edidtreeharness.h"
#include "userinput.h"
#include "vyrtestutil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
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

// How a user sets the control of a row: types into its line editor, chooses an entry of its
// list, clicks its box or one of its radio buttons.
enum class Action { Type, Choose, Tick, Radio };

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

// Sets the control of the row at path to value as a user does; an empty value for a list is the
// entry above the one shown (a shorter list, a kind before it), below it for the first.
bool set(TreeHarness &h, const QStringList &path, Action action, const QString &value)
{
    bool done = false;
    switch (action) {
    case Action::Type:
        done = h.type(path, value);
        break;
    case Action::Choose: {
        QString entry = value;
        if (entry.isEmpty()) {
            auto *list = firstIn<QComboBox>(h.shownWidget(path));
            if (!list || list->count() < 2)
                return false;
            const int now = list->currentIndex();
            entry = list->itemText(now > 0 ? now - 1 : now + 1);
        }
        done = h.choose(path, entry);
        break;
    }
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
};

void tst_VyrEdidWayBack::initTestCase()
{
    VyrTest::installConnectWarningHandler();
}

void tst_VyrEdidWayBack::backToTheOldValue_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<int>("actionCode");
    QTest::addColumn<QString>("value"); // the other value

    const QByteArray sample = VyrTest::sampleImage(Sample);
    // Each of these edits clears or writes anew bytes that the old value does not bring back.
    QTest::newRow("screen size: a projector clears the size")
        << sample << Params + QStringList{"Screen Size"} << int(Action::Radio) << "0";
    // Digital input, DFP 1.x compatible (byte 20, bit 0).
    QTest::newRow("video input: the other signal kind clears its bits")
        << samplePatched(20, char(0x81)) << Params + QStringList{"Video Input Definition"}
        << int(Action::Choose) << "";
    QTest::newRow("red x: three decimals do not tell the code")
        << redXAt320() << QStringList{"Base Block", "Color Characteristics Info", "Red X:"}
        << int(Action::Type) << "0.500";
    // The name "DELL U2414H" ends in a line feed and a zero (descriptor byte 17), not a space.
    QTest::newRow("product name: padded anew")
        << samplePatched(107, 0) << QStringList{"Base Block", "Descriptors", "Product Name"}
        << int(Action::Type) << "DELL U2414X";
    QTest::newRow("HDMI VSDB: a part switched off gives up its bytes")
        << fullVsdb() << Blocks + QStringList{"HDMI Vendor Specific Data Block", "Latency"}
        << int(Action::Tick) << "0";
    QTest::newRow("video: another length rebuilds the payload")
        << sample << Blocks + QStringList{"Video Data Block"} << int(Action::Choose) << "";
}

void tst_VyrEdidWayBack::backToTheOldValue()
{
    QFETCH(QByteArray, image);
    QFETCH(QStringList, path);
    QFETCH(int, actionCode);
    const auto action = Action(actionCode);
    QFETCH(QString, value);
    QVERIFY(!image.isEmpty());
    TreeHarness h(image);
    h.settle();
    const QByteArray before = h.image();
    const QString old = shown(h, path, action);
    QVERIFY(!old.isEmpty());
    QVERIFY(set(h, path, action, value));
    QVERIFY2(h.image() != before, "the edit changed nothing");
    QVERIFY(set(h, path, action, old));
    QCOMPARE(shown(h, path, action), old);
    QVERIFY2(h.image() == before, qPrintable(VyrTest::changedText(before, h.image())));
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

QTEST_MAIN(tst_VyrEdidWayBack)
#include "tst_vyredidwayback.moc"
