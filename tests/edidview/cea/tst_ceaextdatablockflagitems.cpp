// The fixed-size data blocks of a CEA-861 extension edited in place: speaker allocation and
// colorimetry check boxes, video capability drop-down lists. Each row writes its own bits only.

#include "ceatestsupport.h"
#include "connectwarninghandler.h"
#include "edidchecks.h"
#include "edidtreeharness.h"
#include "locationtext.h"
#include "vyrtestutil.h"

#include <QCheckBox>
#include <QTest>
#include <QTreeWidgetItem>

using CeaTest::Blocks;
using CeaTest::byteAt;
using CeaTest::Cea;
using CeaTest::dataBlockPath;
using VyrTest::TreeHarness;

namespace {

// The speakers edid-decode lists for the first speaker allocation data block of image, by their
// short names ("FL/FR").
QStringList decodedSpeakers(const QByteArray &image)
{
    // Collects the first word of each indented line under the first speaker allocation header,
    // such as "FL/FR" out of a longer line, keeping edid-decode's order.
    QStringList speakers;
    // Set once the header line is seen. Lines before it are skipped, and so are any later speaker
    // allocation blocks, because the loop stops first.
    bool in = false;
    // Only the first 256 bytes go to edid-decode: the base block and the one CEA extension these
    // tests build.
    for (const QString &line : VyrTest::edidDecode(image.left(256)).split(QLatin1Char('\n'))) {
        // Compared after trimming, so the header counts whatever its indentation.
        if (line.trimmed() == QLatin1String("Speaker Allocation Data Block:")) {
            in = true;
            continue;
        }
        // The block's speaker lines are indented by at least four spaces. The first line after the
        // header that is not ends the block. If the header is never found, an empty list is
        // returned.
        if (in && !line.startsWith(QLatin1String("    ")))
            break;
        if (in)
            speakers << line.trimmed().section(QLatin1Char(' '), 0, 0);
    }
    // The list is empty both for a block with no speakers and for an image with no such block.
    // speakerBits() checks emptiness only on an image known to hold one.
    return speakers;
}

} // namespace

// Each test builds a harness over an image whose CEA extension holds the given data block
// collection, edits one row through its widget and checks exactly which image bytes changed.
class tst_CeaExtDataBlockFlagItems : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rowsAndLocations_data();
    void rowsAndLocations();
    void flagRows_data();
    void flagRows();
    void speakerBits_data();
    void speakerBits();
    void videoCapabilityRows_data();
    void videoCapabilityRows();
    void absentRows_data();
    void absentRows();
};

void tst_CeaExtDataBlockFlagItems::initTestCase()
{
    // Runs once before any test function, so every data row below runs with the handler in place.
    VyrTest::installConnectWarningHandler();
}

// The collection's first byte is image byte 132: speaker allocation payload 133-135,
// colorimetry and video capability payload from 134.
void tst_CeaExtDataBlockFlagItems::rowsAndLocations_data()
{
    QTest::addColumn<QByteArray>("collection");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QStringList>("children");
    QTest::addColumn<QString>("location");

    // 0x83 is tag 4 (speaker allocation) with length 3, so payload bytes 133, 134 and 135 are all
    // zero.
    const QByteArray speakers = QByteArray::fromHex("83000000");
    // 0xe3 is tag 7 with length 3, and extended tag 0x05 follows at byte 133. The colorimetry
    // payload is therefore bytes 134 and 135.
    const QByteArray colorimetry = QByteArray::fromHex("e3050000");
    // Tag 7, length 2, extended tag 0x00: a single capability byte at image byte 134.
    const QByteArray caps = QByteArray::fromHex("e20000");
    const QString sp = QStringLiteral("CEA Speaker Allocation");
    const QString co = QStringLiteral("Colorimetry Data Block");
    const QString vc = QStringLiteral("CEA Video Capabilities");
    // "133:2" spans bytes 133 and 134, the only payload bytes with rows. Byte 135 carries none.
    QTest::newRow("speakers") << speakers << QStringList{sp}
                              << QStringList{"Low Frequency Effect", "Front", "Top Center", "Rear"}
                              << "133:2";
    QTest::newRow("front") << speakers << QStringList{sp, "Front"}
                           << QStringList{"High Left/Right", "High Center",       "Wide Left/Right",
                                          "Left/Right",      "Center Left/Right", "Center"}
                           << "133:1";
    QTest::newRow("rear") << speakers << QStringList{sp, "Rear"}
                          << QStringList{"Left/Right", "Center Left/Right", "Center"} << "133:1";
    // The front group itself is at 133:1, yet its high rows live in byte 134. The group's location
    // names byte 133 only.
    QTest::newRow("high left/right")
        << speakers << QStringList{sp, "Front", "High Left/Right"} << QStringList() << "134:1";
    QTest::newRow("high center") << speakers << QStringList{sp, "Front", "High Center"}
                                 << QStringList() << "134:1";
    QTest::newRow("top center") << speakers << QStringList{sp, "Top Center"} << QStringList()
                                << "134:1";
    QTest::newRow("wide") << speakers << QStringList{sp, "Front", "Wide Left/Right"}
                          << QStringList() << "133:1";
    // Nine rows: five colorimetry flags from byte 134 and four metadata profiles from byte 135,
    // hence "134:2".
    QTest::newRow("colorimetry") << colorimetry << QStringList{co}
                                 << QStringList{"xvYCC-601",    "xvYCC-709",    "Adobe YCC-601",
                                                "Adobe RGB",    "sYCC-601",     "MD Profile 0",
                                                "MD Profile 1", "MD Profile 2", "MD Profile 3"}
                                 << "134:2";
    QTest::newRow("sYCC") << colorimetry << QStringList{co, "sYCC-601"} << QStringList() << "134:1";
    QTest::newRow("MD profile 0") << colorimetry << QStringList{co, "MD Profile 0"} << QStringList()
                                  << "135:1";
    // All five fields share the one payload byte, so the block and each field row locate to 134:1.
    QTest::newRow("capabilities") << caps << QStringList{vc}
                                  << QStringList{"CE Scan Behavior", "IT Scan Behavior",
                                                 "PT Scan Behavior", "RGB Quantization Range",
                                                 "YCC Quantization Range"}
                                  << "134:1";
    QTest::newRow("YCC") << caps << QStringList{vc, "YCC Quantization Range"} << QStringList()
                         << "134:1";
}

void tst_CeaExtDataBlockFlagItems::rowsAndLocations()
{
    QFETCH(QByteArray, collection);
    QFETCH(QStringList, path);
    QFETCH(QStringList, children);
    QFETCH(QString, location);

    TreeHarness h(CeaTest::imageWithCollection(collection));
    // Row titles are compared in order, so reordering rows in the tree breaks these checks.
    QCOMPARE(h.childTitles(dataBlockPath(path)), children);
    QCOMPARE(VyrTest::locationText(h.locations(dataBlockPath(path))), location);
    // The row's tree item type must equal this fixed value. The generic item test checks the same
    // number for its rows.
    QCOMPARE(h.row(dataBlockPath(path))->type(), 1114);
    // Building and reading the tree must not write to the image.
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
}

// Reserved bits (speaker byte 1 bits 7-3, colorimetry byte 0 bits 7-5 and byte 1 bits 7-4)
// start set and must stay so; a row clearing its flag starts from all bits set.
void tst_CeaExtDataBlockFlagItems::flagRows_data()
{
    QTest::addColumn<QByteArray>("collection");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("expected");

    // Byte 134 starts at 0xf8 so that its reserved bits 7-3 are set. A tick then ORs in one bit,
    // e.g. Top Center bit 1 gives 0xf8 | 0x02 = 0xfa.
    const QByteArray speakers = QByteArray::fromHex("8300f800");
    // With every bit set, clearing one shows the row touches no other bit. Wide Left/Right, bit 7
    // of 133, leaves 0xff & ~0x80 = 0x7f.
    const QByteArray allSpeakers = QByteArray::fromHex("83ffffff");
    const QString sp = QStringLiteral("CEA Speaker Allocation");
    // offset is the image byte the tick must change, and expected is its whole value afterwards,
    // reserved bits included.
    struct Row
    {
        const char *name;
        QStringList path;
        int offset;
        int expected;
    };
    const Row speakerRows[] = {
        {"LFE", {sp, "Low Frequency Effect"}, 133, 0x02},
        {"front high L/R", {sp, "Front", "High Left/Right"}, 134, 0xf9},
        {"front high center", {sp, "Front", "High Center"}, 134, 0xfc},
        {"front wide L/R", {sp, "Front", "Wide Left/Right"}, 133, 0x80},
        {"front L/R", {sp, "Front", "Left/Right"}, 133, 0x01},
        {"front center L/R", {sp, "Front", "Center Left/Right"}, 133, 0x20},
        {"front center", {sp, "Front", "Center"}, 133, 0x04},
        {"top center", {sp, "Top Center"}, 134, 0xfa},
        {"rear L/R", {sp, "Rear", "Left/Right"}, 133, 0x08},
        {"rear center L/R", {sp, "Rear", "Center Left/Right"}, 133, 0x40},
        {"rear center", {sp, "Rear", "Center"}, 133, 0x10},
    };
    for (const Row &row : speakerRows)
        QTest::newRow(row.name) << speakers << row.path << true << row.offset << row.expected;
    QTest::newRow("front wide L/R off")
        << allSpeakers << QStringList{sp, "Front", "Wide Left/Right"} << false << 133 << 0x7f;
    QTest::newRow("top center off")
        << allSpeakers << QStringList{sp, "Top Center"} << false << 134 << 0xfd;

    // 0xe0 and 0xf0 hold the reserved bits of bytes 134 and 135. sYCC-601 is bit 2 of 134: 0xe0 |
    // 0x04 = 0xe4. MD Profile 0 is bit 0 of 135: 0xf0 | 0x01 = 0xf1.
    const QByteArray colorimetry = QByteArray::fromHex("e305e0f0");
    const QByteArray allColorimetry = QByteArray::fromHex("e305ffff");
    const QString co = QStringLiteral("Colorimetry Data Block");
    const Row colorimetryRows[] = {
        {"xvYCC-601", {co, "xvYCC-601"}, 134, 0xe1},
        {"xvYCC-709", {co, "xvYCC-709"}, 134, 0xe2},
        {"Adobe YCC-601", {co, "Adobe YCC-601"}, 134, 0xe8},
        {"Adobe RGB", {co, "Adobe RGB"}, 134, 0xf0},
        {"sYCC-601", {co, "sYCC-601"}, 134, 0xe4},
        {"MD0", {co, "MD Profile 0"}, 135, 0xf1},
        {"MD1", {co, "MD Profile 1"}, 135, 0xf2},
        {"MD2", {co, "MD Profile 2"}, 135, 0xf4},
        {"MD3", {co, "MD Profile 3"}, 135, 0xf8},
    };
    for (const Row &row : colorimetryRows)
        QTest::newRow(row.name) << colorimetry << row.path << true << row.offset << row.expected;
    // Clearing bit 2 from 0xff gives 0xfb. The next row clears MD Profile 3, bit 3 of 135, giving
    // 0xf7.
    QTest::newRow("sYCC-601 off") << allColorimetry << QStringList{co, "sYCC-601"} << false << 134
                                  << 0xfb;
    QTest::newRow("MD3 off") << allColorimetry << QStringList{co, "MD Profile 3"} << false << 135
                             << 0xf7;
}

void tst_CeaExtDataBlockFlagItems::flagRows()
{
    QFETCH(QByteArray, collection);
    QFETCH(QStringList, path);
    QFETCH(bool, checked);
    QFETCH(int, offset);
    QFETCH(int, expected);

    TreeHarness h(CeaTest::imageWithCollection(collection));
    // Proves loading alone wrote nothing, so any change found later comes from the tick.
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
    // tick() reports whether the check box could be set to the wanted state.
    QVERIFY(h.tick(dataBlockPath(path), checked));
    // Every other image byte must keep its value, whatever the row's bit.
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {offset});
    QCOMPARE(byteAt(h.image(), offset), expected);
}

// Each speaker row writes its own bit of the three payload bytes, as edid-decode names it: ticked
// in a block of no speakers, edid-decode lists that speaker alone; unticked in a block of every
// bit set, it lists every other speaker still, the speakers of the bits no row shows (byte 1
// bits 7-3, byte 2) included.
void tst_CeaExtDataBlockFlagItems::speakerBits_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("speaker"); // edid-decode's name
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("bit");

    const QString sp = QStringLiteral("CEA Speaker Allocation");
    // bit is the position within the image byte at offset, counted from the least significant bit.
    const struct
    {
        QStringList path;
        const char *speaker;
        int offset;
        int bit;
    } rows[] = {
        {{sp, "Front", "Left/Right"}, "FL/FR", 133, 0},
        {{sp, "Low Frequency Effect"}, "LFE1", 133, 1},
        {{sp, "Front", "Center"}, "FC", 133, 2},
        {{sp, "Rear", "Left/Right"}, "BL/BR", 133, 3},
        {{sp, "Rear", "Center"}, "BC", 133, 4},
        {{sp, "Front", "Center Left/Right"}, "FLc/FRc", 133, 5},
        {{sp, "Rear", "Center Left/Right"}, "RLC/RRC", 133, 6},
        {{sp, "Front", "Wide Left/Right"}, "FLw/FRw", 133, 7},
        {{sp, "Front", "High Left/Right"}, "TpFL/TpFR", 134, 0},
        {{sp, "Top Center"}, "TpC", 134, 1},
        {{sp, "Front", "High Center"}, "TpFC", 134, 2},
    };
    // Each data row is named by edid-decode's speaker name, which is unique across the table.
    for (const auto &row : rows)
        QTest::newRow(row.speaker) << row.path << row.speaker << row.offset << row.bit;
}

void tst_CeaExtDataBlockFlagItems::speakerBits()
{
    QFETCH(QStringList, path);
    QFETCH(QString, speaker);
    QFETCH(int, offset);
    QFETCH(int, bit);
    // Both halves depend on edid-decode's reading, so without the tool the whole row is skipped
    // rather than half run.
    if (!VyrTest::haveEdidDecode())
        QSKIP("edid-decode is not installed");

    // All three payload bytes are zero, reserved bits included, so after one tick the byte equals
    // exactly 1 << bit.
    TreeHarness none(CeaTest::imageWithCollection(QByteArray::fromHex("83000000")));
    // Starting from no speakers, whatever edid-decode lists afterwards comes from the tick alone.
    QVERIFY(decodedSpeakers(none.image()).isEmpty());
    QVERIFY(none.tick(dataBlockPath(path), true));
    VYR_VERIFY_ONLY_CHANGED(none.original(), none.image(), {offset});
    // E.g. Top Center, bit 1 of byte 134, gives 0x02, and Front Wide Left/Right, bit 7 of byte
    // 133, gives 0x80.
    QCOMPARE(byteAt(none.image(), offset), 1 << bit);
    QCOMPARE(decodedSpeakers(none.image()), QStringList{speaker});

    TreeHarness all(CeaTest::imageWithCollection(QByteArray::fromHex("83ffffff")));
    // Every speaker the reader knows, each once: clearing the flag takes out that one alone.
    QStringList others = decodedSpeakers(all.image());
    // Exactly one occurrence, so removeOne() removes that speaker and keeps the rest in
    // edid-decode's order for the comparison below.
    QCOMPARE(others.count(speaker), 1);
    others.removeOne(speaker);
    QVERIFY(all.tick(dataBlockPath(path), false));
    VYR_VERIFY_ONLY_CHANGED(all.original(), all.image(), {offset});
    // E.g. TpFC, bit 2 of 134, leaves 0xfb. Reserved bits and byte 135 stay set, so their speakers
    // stay listed.
    QCOMPARE(byteAt(all.image(), offset), 0xff & ~(1 << bit));
    QCOMPARE(decodedSpeakers(all.image()), others);
    // After either edit, the harness's rows must match those of a tree built afresh from the
    // edited bytes.
    for (const TreeHarness *edited : {&none, &all})
        QCOMPARE(edited->shownRows(), TreeHarness(edited->image()).shownRows());
}

void tst_CeaExtDataBlockFlagItems::videoCapabilityRows_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("expected");

    // From a zero byte each choice shows its field's bits alone. CE is bits 1-0, so "Always
    // Underscanned" (2) gives 0x02. IT is bits 3-2, so "both" (3) gives 0x0c. PT is bits 5-4, so
    // overscanned (1) gives 0x10.
    QTest::newRow("CE underscanned") << 0x00 << "CE Scan Behavior"
                                     << "Always Underscanned" << 0x02;
    QTest::newRow("IT both") << 0x00 << "IT Scan Behavior"
                             << "Supports both Overscan and Underscan" << 0x0c;
    QTest::newRow("PT overscanned") << 0x00 << "PT Scan Behavior"
                                    << "Always Overscanned" << 0x10;
    // The RGB range is bit 6 (0x40) and the YCC range is bit 7 (0x80).
    QTest::newRow("RGB selectable") << 0x00 << "RGB Quantization Range"
                                    << "Selectable (via AVI Q)" << 0x40;
    QTest::newRow("YCC full") << 0x00 << "YCC Quantization Range"
                              << "Full Range" << 0x80;
    // Starting from 0xff shows the others are kept. Limited clears bit 7 to give 0x7f, No Data
    // clears bit 6 to give 0xbf, and CE value 0 clears bits 1-0 to give 0xfc.
    QTest::newRow("YCC limited") << 0xff << "YCC Quantization Range"
                                 << "Limited Range" << 0x7f;
    QTest::newRow("RGB no data") << 0xff << "RGB Quantization Range"
                                 << "No Data" << 0xbf;
    QTest::newRow("CE not supported") << 0xff << "CE Scan Behavior"
                                      << "Video Format not supported" << 0xfc;
}

void tst_CeaExtDataBlockFlagItems::videoCapabilityRows()
{
    QFETCH(int, start);
    QFETCH(QString, row);
    QFETCH(QString, entry);
    QFETCH(int, expected);

    // Tag 7 with length 2 and extended tag 0x00. The appended start value becomes image byte 134,
    // the only byte a choice may change.
    QByteArray collection = QByteArray::fromHex("e200");
    collection += static_cast<char>(start);
    TreeHarness h(CeaTest::imageWithCollection(collection));
    const QStringList path = dataBlockPath({"CEA Video Capabilities", row});
    // choose() reports whether the entry could be picked in the row's drop-down list.
    QVERIFY(h.choose(path, entry));
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {134});
    QCOMPARE(byteAt(h.image(), 134), expected);
}

// Blocks too short for some of their fields (keptPayloadImages(): a video capability block and a
// colorimetry block of length 1, a colorimetry block of length 2; a speaker allocation block of
// length 1): the rows of the payload bytes
// they do not hold show the fields as absent and take no edit, so no row shows what the block
// does not store. The rows of bytes they hold are edited as usual.
void tst_CeaExtDataBlockFlagItems::absentRows_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("entry");         // empty: a check box, ticked
    QTest::addColumn<int>("changed");           // the image byte the edit changes; 0: absent
    QTest::addColumn<QByteArray>("collection"); // empty: the first of keptPayloadImages()

    const QString caps = QStringLiteral("CEA Video Capabilities");
    // The index suffix tells the image's two colorimetry blocks apart.
    const QString first = QStringLiteral("Colorimetry Data Block[0]");
    const QString second = QStringLiteral("Colorimetry Data Block[1]");
    QTest::newRow("CE scan, no payload")
        << QStringList{caps, "CE Scan Behavior"} << "Always Overscanned" << 0 << QByteArray();
    QTest::newRow("YCC range, no payload")
        << QStringList{caps, "YCC Quantization Range"} << "Full Range" << 0 << QByteArray();
    QTest::newRow("sYCC-601, no payload")
        << QStringList{first, "sYCC-601"} << QString() << 0 << QByteArray();
    QTest::newRow("MD profile 3, no payload")
        << QStringList{first, "MD Profile 3"} << QString() << 0 << QByteArray();
    QTest::newRow("MD profile 0, no metadata byte")
        << QStringList{second, "MD Profile 0"} << QString() << 0 << QByteArray();
    // The second colorimetry block holds its first payload byte, so that row stays editable and
    // the tick lands on image byte 138.
    QTest::newRow("xvYCC-601, held")
        << QStringList{second, "xvYCC-601"} << QString() << 138 << QByteArray();
    // A speaker allocation block of one payload byte (image byte 133): the rows of byte 134.
    const QString sp = QStringLiteral("CEA Speaker Allocation");
    // Tag 4 with length 1. Byte 133 holds 0x01 (front left/right), and the bytes after it belong
    // to no speaker field.
    const QByteArray oneByte = QByteArray::fromHex("8101");
    QTest::newRow("top center, one speaker byte")
        << QStringList{sp, "Top Center"} << QString() << 0 << oneByte;
    QTest::newRow("high left/right, one speaker byte")
        << QStringList{sp, "Front", "High Left/Right"} << QString() << 0 << oneByte;
    QTest::newRow("high center, one speaker byte")
        << QStringList{sp, "Front", "High Center"} << QString() << 0 << oneByte;
}

void tst_CeaExtDataBlockFlagItems::absentRows()
{
    QFETCH(QStringList, path);
    QFETCH(QString, entry);
    QFETCH(int, changed);
    QFETCH(QByteArray, collection);

    // An empty collection selects the first kept-payload image, and any other collection is built
    // into an image of its own.
    TreeHarness h(collection.isEmpty() ? CeaTest::keptPayloadImages().first().image
                                       : CeaTest::imageWithCollection(collection));
    const QStringList row = dataBlockPath(path);
    // An absent row still has a widget, but the widget is disabled exactly when the field is
    // absent.
    QWidget *editor = h.widget(row);
    QVERIFY(editor);
    QCOMPARE(editor->isEnabled(), changed != 0);
    // Recorded before the edit, so an absent row can be shown to keep its text.
    const QString before = h.valueText(row);
    // The results are not checked here: on an absent row no edit should take effect, and the
    // checks below prove that from the image and the row itself.
    if (entry.isEmpty())
        h.tick(row, true);
    else
        h.choose(row, entry);
    // Lets the edit's handling finish before the image and row are read.
    h.settle();
    if (changed == 0) {
        VYR_VERIFY_UNCHANGED(h.original(), h.image());
        QCOMPARE(h.valueText(row), before);
        // Column 2 of an absent row reads "absent".
        QCOMPARE(h.row(row)->text(2), QStringLiteral("absent"));
        // Only check boxes have a ticked state. A drop-down list fails the cast and skips this
        // check.
        if (auto *box = qobject_cast<QCheckBox *>(editor))
            QVERIFY(!box->isChecked());
    } else {
        VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {changed});
    }
}

// Generates main(), which runs each private slot as a test, calling its _data slot first for its
// rows.
QTEST_MAIN(tst_CeaExtDataBlockFlagItems)
#include "tst_ceaextdatablockflagitems.moc"
