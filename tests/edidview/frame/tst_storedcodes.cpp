// Stored codes that a drop-down list of the tree has no entry for (reserved or unknown values),
// in every block family: the list shows the code as its number, never an empty box or another
// entry, an edit of another field of the same record writes the code back as stored, and once
// another entry was chosen the code read can be chosen again.

#include "ceatestsupport.h"
#include "connectwarninghandler.h"
#include "descriptorfixtures.h"
#include "didsteps.h"
#include "edgefixtures.h"
#include "edidchecks.h"
#include "edidimagebuilder.h"
#include "edidtreeharness.h"
#include "userinput.h"
#include "widgets/comborows.h"

#include <QComboBox>
#include <QTest>

using VyrTest::EdidImageBuilder;
using VyrTest::TreeHarness;

namespace {

QList<int> bytesOf(const QByteArray &hex)
{
    QList<int> bytes;
    for (char byte : QByteArray::fromHex(hex))
        bytes << quint8(byte);
    return bytes;
}

// An EDID 1.4 block whose descriptor slot 3 (bytes 108 to 125) holds descriptor.
QByteArray withRangeLimits(const QByteArray &descriptor)
{
    return VyrTest::imageWithDescriptor(3, bytesOf(descriptor));
}

// A DisplayID display interface block at 133 (payload 136 to 145, the section checksum after
// it) in an extension at 128.
constexpr int SectionChecksum = 146;
QByteArray withInterface(const QByteArray &payload)
{
    return EdidImageBuilder()
        .edid14()
        .displayIdExtension()
        .displayIdDataBlock(0x0F, 0, QByteArray::fromHex(payload))
        .image();
}

// A DI-EXT block at 128 with its bytes from 14 on.
QByteArray withDiExt(const QByteArray &bytes14On)
{
    return EdidImageBuilder().edid14().diExt().patch(14, bytesOf(bytes14On)).image();
}

const QString Range = QStringLiteral("Base Block/Descriptors/Range Limits Info");
const QString Interface = QStringLiteral("DID Extention/Display Interface");
const QString Device = QStringLiteral("DI Extention/Display Device");
const QString Audio = QStringLiteral("CEA Extention/Data Blocks/Audio Data Block/0");
const QString Hdmi = QStringLiteral("CEA Extention/Data Blocks/HDMI Vendor Specific Data Block");
// An edit between two choices of a list, so that choosing the code read again is no set-back of
// the tree's last edit: the base block's week (byte 16).
const QString WeekStep = QStringLiteral("type|Base Block/General Info/WeekOfManuf|12");

} // namespace

class tst_StoredCodes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void shownAndKept_data();
    void shownAndKept();
    void chosenAgain_data();
    void chosenAgain();
    void timingSupportNotOffered();
};

void tst_StoredCodes::initTestCase()
{
    VyrTest::installConnectWarningHandler();
}

void tst_StoredCodes::shownAndKept_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("step"); // an edit of another field (VyrTest::didStep)
    QTest::addColumn<QList<int>>("written");

    // CVT range limits, preferred aspect 101 (reserved) with standard blanking; the maximum
    // vertical rate goes from 75 to 85 Hz (byte 114).
    QTest::newRow("range limits preferred aspect")
        << withRangeLimits("000000fd00324b1e5011041112 80c8a8f03c")
        << Range + "/CVT Parameters:/Preferred Aspect Ratio:"
        << "Unknown (0x05)"
        << "type|" + Range + "/Timings:/VRate Range Max(Hz):|85" << QList<int>{114};
    QTest::newRow("range limits timing support")
        << withRangeLimits("000000fd00324b1e50110300000000000000") << Range + "/Timings:/[1]"
        << "Unknown (0x03)"
        << "type|" + Range + "/Timings:/VRate Range Max(Hz):|85" << QList<int>{114};
    // Display interface type 13 (reserved) with 2 links; content protection 6 (reserved).
    QTest::newRow("DisplayID interface type")
        << withInterface("d2123f070101130000 00") << Interface + "/Interface Type"
        << "Unknown (0x0D)"
        << "type|" + Interface + "/Number of Links#Channels|3" << QList<int>{136, SectionChecksum};
    QTest::newRow("DisplayID content protection")
        << withInterface("a4123f070106130000 00") << Interface + "/Content Protection"
        << "Unknown (0x06)"
        << "type|" + Interface + "/Number of Links#Channels|3" << QList<int>{136, SectionChecksum};
    // Sub-pixel shape 9 (no entry); the horizontal pitch goes to 300 (byte 145).
    QTest::newRow("DI-EXT sub-pixel shape")
        << withDiExt("0302091901bb") << Device + "/Sub Pixel Shape"
        << "Unknown (0x09)"
        << "type|" + Device + "/Hor. Pitch(cm)|300" << QList<int>{145};
    // A short audio descriptor with format code 0 (reserved), 2 channels; 6 channels instead
    // (byte 133).
    QTest::newRow("CEA audio format")
        << CeaTest::imageWithCollection(QByteArray::fromHex("23010707")) << Audio + "/Format"
        << "Unknown (0x00)"
        << "type|" + Audio + "/Number of Channels|6" << QList<int>{133};
}

void tst_StoredCodes::shownAndKept()
{
    QFETCH(QByteArray, image);
    QFETCH(QString, list);
    QFETCH(QString, shown);
    QFETCH(QString, step);
    QFETCH(QList<int>, written);
    TreeHarness h(image);
    auto *combo = qobject_cast<QComboBox *>(h.widget(VyrTest::rowPath(list)));
    QVERIFY(combo);
    QCOMPARE(combo->currentText(), shown);
    QVERIFY(ComboRows::isUnknown(combo, combo->currentIndex()));
    VYR_VERIFY_UNCHANGED(h.original(), h.image());

    QVERIFY(VyrTest::didStep(h, {}, step));
    QVERIFY(h.image() != h.original());
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), written);
    QCOMPARE(h.valueText(VyrTest::rowPath(list)), shown);
    h.rebuild();
    QCOMPARE(h.valueText(VyrTest::rowPath(list)), shown);
}

void tst_StoredCodes::chosenAgain_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("field"); // the list's label in the row's editor; empty: the row's
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("other"); // the row of another entry

    QTest::newRow("DI-EXT interface standard")
        << VyrTest::diExtStoredValuesImage() << "DI Extention/General Info/Interface Standard"
        << QString() << "Unknown (0x99)" << 1;
    QTest::newRow("DI-EXT sub-pixel shape")
        << withDiExt("0302091901bb") << Device + "/Sub Pixel Shape" << QString() << "Unknown (0x09)"
        << 1;
    QTest::newRow("DI-EXT data format")
        << VyrTest::diExtStoredValuesImage() << "DI Extention/Data Format and Clock/Data Format"
        << QString() << "Unknown (0x3C)" << 1;
    // Table type 11 (reserved) with 5 points: the count comes back with it.
    QTest::newRow("DI-EXT gamma table")
        << VyrTest::diExtStoredValuesImage() << "DI Extention/Gamma Section/Table Content"
        << QString() << "Unknown (0x03)" << 1;
    QTest::newRow("CVT code aspect 15:9")
        << VyrTest::storedValuesImage()
        << "Base Block/Descriptors/CVT 3Byte Timings/CVT 3Byte Timing 0"
        << "Aspect Ratio:"
        << "Unknown (0x03)" << 1;
    QTest::newRow("range limits preferred aspect")
        << withRangeLimits("000000fd00324b1e5011041112 80c8a8f03c")
        << Range + "/CVT Parameters:/Preferred Aspect Ratio:" << QString() << "Unknown (0x05)" << 0;
    QTest::newRow("range limits horizontal offsets")
        << withRangeLimits("000000fd04324b1e5011041112 80c8a8f03c")
        << Range + "/Timings:/HRate Offsets:" << QString() << "Unknown (0x01)" << 0;
    QTest::newRow("basic parameters colour depth")
        << EdidImageBuilder().edid14().patch(20, {0xF5}).image()
        << "Base Block/Basic Params Info/Video Input Definition"
        << "Color Depth:"
        << "Unknown (0x07)" << 2;
    QTest::newRow("DisplayID interface type")
        << VyrTest::storedValuesImage() << Interface + "/Interface Type" << QString()
        << "Unknown (0x0D)" << 1;
    QTest::newRow("DisplayID content protection")
        << withInterface("a4123f070106130000 00") << Interface + "/Content Protection" << QString()
        << "Unknown (0x06)" << 1;
    QTest::newRow("CEA audio format")
        << VyrTest::storedValuesImage() << Audio + "/Format" << QString() << "Unknown (0x00)" << 0;
    QTest::newRow("HDMI multi 3D")
        << VyrTest::storedValuesImage() << Hdmi + "/Extended Caps/Multi 3D Support" << QString()
        << "Unknown (0x03)" << 0;
    QTest::newRow("HDMI VIC") << VyrTest::storedValuesImage()
                              << Hdmi + "/Extended Caps/Extended HDMI VICs/[0]" << QString()
                              << "Unknown (0x00)" << 3;
}

// Choosing another entry writes it; after an edit elsewhere, choosing the code read again writes
// it back as it was, and the tree shows what a fresh tree of the image shows.
void tst_StoredCodes::chosenAgain()
{
    QFETCH(QByteArray, image);
    QFETCH(QString, list);
    QFETCH(QString, field);
    QFETCH(QString, shown);
    QFETCH(int, other);
    TreeHarness h(image);
    const auto combo = [&]() -> QComboBox * {
        QWidget *cell = h.shownWidget(VyrTest::rowPath(list));
        return qobject_cast<QComboBox *>(field.isEmpty() ? cell : VyrTest::formField(cell, field));
    };
    QVERIFY(combo());
    QCOMPARE(combo()->currentText(), shown);

    VyrTest::chooseRow(combo(), other);
    h.settle();
    QVERIFY(h.image() != h.original());
    QVERIFY(combo()->findText(shown) >= 0);
    QVERIFY(VyrTest::didStep(h, {}, WeekStep));

    VyrTest::chooseRow(combo(), combo()->findText(shown));
    h.settle();
    QCOMPARE(combo()->currentText(), shown);
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {16});
    VYR_VERIFY_AS_FRESH(h);
}

// A reserved timing support byte goes with the bytes of its kind once another kind is chosen:
// its entry cannot be chosen and leaves the list.
void tst_StoredCodes::timingSupportNotOffered()
{
    TreeHarness h(withRangeLimits("000000fd00324b1e50110300000000000000"));
    auto *combo = qobject_cast<QComboBox *>(h.widget(VyrTest::rowPath(Range + "/Timings:/[1]")));
    QVERIFY(combo);
    const int unknown = combo->findText(QStringLiteral("Unknown (0x03)"));
    QVERIFY(unknown >= 0);
    QVERIFY(!(combo->model()->flags(combo->model()->index(unknown, 0)) & Qt::ItemIsEnabled));
    VyrTest::chooseRow(combo, 0);
    h.settle();
    QCOMPARE(combo->findText(QStringLiteral("Unknown (0x03)")), -1);
}

QTEST_MAIN(tst_StoredCodes)
#include "tst_storedcodes.moc"
