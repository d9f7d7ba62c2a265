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
#include "keptbytefixtures.h"
#include "recordinguiservice.h"
#include "scriptedchooser.h"
#include "userinput.h"
#include "widgets/comborows.h"

#include <QComboBox>
#include <QLineEdit>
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
const QString Video = QStringLiteral("CEA Extention/Data Blocks/Video Data Block");
// An edit between two choices of a list, so that choosing the code read again is no set-back of
// the tree's last edit: the base block's week (byte 16).
const QString Week = QStringLiteral("Base Block/General Info/WeekOfManuf");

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
    void typedAgain_data();
    void typedAgain();
    void partsAddedAndRemoved_data();
    void partsAddedAndRemoved();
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
    // Every block item is built anew between the two choices, as a set-back of the tree's way
    // back builds them.
    QTest::addColumn<bool>("rebuilt");

    const auto row = [](const QString &name, const QByteArray &image, const QString &list,
                        const QString &field, const QString &shown, int other) {
        QTest::newRow(qPrintable(name)) << image << list << field << shown << other << false;
        QTest::newRow(qPrintable(name + QStringLiteral(", rows built anew")))
            << image << list << field << shown << other << true;
    };
    row("DI-EXT interface standard", VyrTest::diExtStoredValuesImage(),
        "DI Extention/General Info/Interface Standard", QString(), "Unknown (0x99)", 1);
    row("DI-EXT sub-pixel shape", withDiExt("0302091901bb"), Device + "/Sub Pixel Shape", QString(),
        "Unknown (0x09)", 1);
    row("DI-EXT data format", VyrTest::diExtStoredValuesImage(),
        "DI Extention/Data Format and Clock/Data Format", QString(), "Unknown (0x3C)", 1);
    // Table type 11 (reserved) with 5 points: the count comes back with it.
    row("DI-EXT gamma table", VyrTest::diExtStoredValuesImage(),
        "DI Extention/Gamma Section/Table Content", QString(), "Unknown (0x03)", 1);
    row("CVT code aspect 15:9", VyrTest::storedValuesImage(),
        "Base Block/Descriptors/CVT 3Byte Timings/CVT 3Byte Timing 0",
        "Aspect Ratio:", "Unknown (0x03)", 1);
    row("range limits preferred aspect", withRangeLimits("000000fd00324b1e5011041112 80c8a8f03c"),
        Range + "/CVT Parameters:/Preferred Aspect Ratio:", QString(), "Unknown (0x05)", 0);
    row("range limits horizontal offsets", withRangeLimits("000000fd04324b1e5011041112 80c8a8f03c"),
        Range + "/Timings:/HRate Offsets:", QString(), "Unknown (0x01)", 0);
    row("basic parameters colour depth", EdidImageBuilder().edid14().patch(20, {0xF5}).image(),
        "Base Block/Basic Params Info/Video Input Definition", "Color Depth:", "Unknown (0x07)", 2);
    row("DisplayID interface type", VyrTest::storedValuesImage(), Interface + "/Interface Type",
        QString(), "Unknown (0x0D)", 1);
    row("DisplayID content protection", withInterface("a4123f070106130000 00"),
        Interface + "/Content Protection", QString(), "Unknown (0x06)", 1);
    row("CEA audio format", VyrTest::storedValuesImage(), Audio + "/Format", QString(),
        "Unknown (0x00)", 0);
    row("HDMI multi 3D", VyrTest::storedValuesImage(), Hdmi + "/Extended Caps/Multi 3D Support",
        QString(), "Unknown (0x03)", 0);
    row("HDMI VIC", VyrTest::storedValuesImage(), Hdmi + "/Extended Caps/Extended HDMI VICs/[0]",
        QString(), "Unknown (0x00)", 3);
    // A descriptor of VIC 97 (0x61), a code the list of VICs 1 to 64 cannot name.
    row("CEA video code", VyrTest::storedValuesImage(), Video + "/[0]", QString(), "VIC 97", 62);
}

// Choosing another entry writes it; after an edit elsewhere, and whatever rebuilds of the rows
// came between, choosing the code read again writes it back as it was, and the tree shows what a
// fresh tree of the image shows.
void tst_StoredCodes::chosenAgain()
{
    QFETCH(QByteArray, image);
    QFETCH(QString, list);
    QFETCH(QString, field);
    QFETCH(QString, shown);
    QFETCH(int, other);
    QFETCH(bool, rebuilt);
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
    QVERIFY(VyrTest::didStep(h, {}, "type|" + Week + "|12"));
    if (rebuilt)
        QVERIFY(h.rebuildBlocks());
    QVERIFY(combo()->findText(shown) >= 0);

    VyrTest::chooseRow(combo(), combo()->findText(shown));
    h.settle();
    QCOMPARE(combo()->currentText(), shown);
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {16});
    VYR_VERIFY_AS_FRESH(h);
}

void tst_StoredCodes::typedAgain_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("field"); // the editor's label in the row's widget; empty: the row's
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("other");

    const QByteArray stored = VyrTest::storedValuesImage();
    const QByteArray edges = VyrTest::baseEdgeImage();
    const QString product = QStringLiteral("DID Extention/Product Identification");
    QTest::newRow("base week 60") << stored << Week << QString() << "60"
                                  << "12";
    QTest::newRow("base week 128") << edges << Week << QString() << "128"
                                   << "12";
    QTest::newRow("base manufacturer ID of no letters")
        << stored << "Base Block/General Info/ManufName" << QString() << ""
        << "ABC";
    // Standard timing 0 of 00 00: 248 pixels wide, which the width field does not offer.
    QTest::newRow("standard timing 248 wide")
        << edges << "Base Block/Standard Timings Info/Timing 0"
        << "Width:"
        << "248"
        << "640";
    QTest::newRow("VTB-EXT standard timing 248 wide")
        << VyrTest::vtbDiExtEdgeImage() << "VTB-EXT/Standard Timings Info/Timing 1"
        << "Width:"
        << "248"
        << "1024";
    QTest::newRow("colour characteristics 0.000")
        << edges << "Base Block/Color Characteristics Info/Red X:" << QString() << "0.000"
        << "0.640";
    QTest::newRow("range limits rate 0")
        << edges << Range + "/Timings:/VRate Range Min(Hz):" << QString() << "0"
        << "50";
    QTest::newRow("DisplayID week 60")
        << stored << product + "/Manufacturer Week" << QString() << "60"
        << "12";
    QTest::newRow("DisplayID vendor ID of no letters")
        << stored << product + "/Vendor ID" << QString() << ""
        << "ABC";
}

// A value the image held that the editor offers no range for is typed again after another one
// was set and every block item was built anew (as a set-back of the way back builds them): it is
// written back as it was.
void tst_StoredCodes::typedAgain()
{
    QFETCH(QByteArray, image);
    QFETCH(QString, row);
    QFETCH(QString, field);
    QFETCH(QString, shown);
    QFETCH(QString, other);
    VyrTest::RecordingUiService ui;
    TreeHarness h(image);
    const auto editor = [&]() -> QLineEdit * {
        QWidget *cell = h.shownWidget(VyrTest::rowPath(row));
        if (!field.isEmpty())
            return qobject_cast<QLineEdit *>(VyrTest::formField(cell, field));
        auto *edit = qobject_cast<QLineEdit *>(cell);
        return edit ? edit : (cell ? cell->findChild<QLineEdit *>() : nullptr);
    };
    QVERIFY(editor());
    QCOMPARE(editor()->text(), shown);

    VyrTest::typeAndConfirm(editor(), other);
    h.settle();
    QVERIFY(h.image() != h.original());
    QVERIFY(h.rebuildBlocks());

    VyrTest::typeAndConfirm(editor(), shown);
    h.settle();
    QCOMPARE(editor()->text(), shown);
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
    QVERIFY2(ui.statusMessages().isEmpty(), qPrintable(ui.statusMessages().join('|')));
    VYR_VERIFY_AS_FRESH(h);
}

void tst_StoredCodes::partsAddedAndRemoved_data()
{
    QTest::addColumn<QString>("removed"); // the data block removed; empty: one is added
    QTest::addColumn<QString>("added");   // the kind of the data block added
    QTest::newRow("a data block in front removed") << "VESA DTC Data" << QString();
    QTest::newRow("a data block added behind") << QString() << "Speaker Allocation Data Block";
}

// A data block added or removed in the extension leaves the other data blocks' values as read
// where they are: the video descriptor read with VIC 97 still offers it once another data block
// went in front of it or came behind it, and chosen again writes it.
void tst_StoredCodes::partsAddedAndRemoved()
{
    QFETCH(QString, removed);
    QFETCH(QString, added);
    VyrTest::ScriptedChooser chooser;
    TreeHarness h(VyrTest::storedValuesImage());
    const QStringList svd = VyrTest::rowPath(Video + "/[0]");
    QVERIFY(h.choose(svd, QStringLiteral("[16] 1920x1080p@60, 16x9")));
    QVERIFY(h.image().contains(QByteArray::fromHex("421010")));
    const QStringList blocks = VyrTest::rowPath(QStringLiteral("CEA Extention/Data Blocks"));
    const int count = h.row(blocks)->childCount();
    if (!removed.isEmpty()) {
        QVERIFY(h.click(blocks + QStringList{removed}));
    } else {
        chooser.answer(added);
        QVERIFY(h.click(blocks));
    }
    h.settle();
    QCOMPARE(h.row(blocks)->childCount(), removed.isEmpty() ? count + 1 : count - 1);

    QVERIFY(h.choose(svd, QStringLiteral("VIC 97")));
    QVERIFY(h.image().contains(QByteArray::fromHex("426110")));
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
