// CEA-861 data blocks: decoders and encoders of audio, video, speaker allocation, video
// capability, colorimetry, generic and HDMI vendor-specific data blocks, the latency codec and
// the per-VIC 3D support table, checked on real blocks against edid-decode.

#include "ceatestsupport.h"
#include "edidbytes.h"
#include "model/cea/ceaextblock.h"
#include "testskip.h"
#include "vyrtestutil.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace CeaTest;

namespace {

// A sample image and the CEA block object over its first CTA-861 block.
struct Sample
{
    // Reads the named sample file and hands its bytes to the byte-array constructor, so both
    // constructors pick the CTA block the same way.
    explicit Sample(const QString &name)
        : Sample(VyrTest::readSample(name))
    {}
    // Keeps its own copy of the image. The CeaExtBlock below points into this copy, so every write
    // through block shows up in image and can be compared with snapshots taken earlier.
    explicit Sample(const QByteArray &edid)
        : image(edid)
    {
        // The search starts at byte 128, so the base block is never taken for the CTA block.
        at = 128;
        // Steps through whole 128-byte blocks and stops at the first one whose tag byte is 0x02,
        // the CTA-861 extension tag. Example: for a base block, a DisplayID block and then a CTA
        // block, at moves from 128 to 256.
        while (at + 128 <= image.size() && image.at(at) != 0x02)
            at += 128;
        // The object sees only the 128 bytes of the chosen block. It is told that block's offset
        // in the image, so the locations it reports are image offsets, as locationsAndCells()
        // relies on.
        block.reset(new CeaExtBlock(bytes(), 128, static_cast<unsigned>(at), nullptr));
    }
    // Start of the chosen CTA block inside image. It is the pointer that invariantFault() and
    // sumsToZero() expect for one 128-byte block.
    unsigned char *bytes() { return VyrTest::bytes(image) + at; }
    // Index of the n-th data block of kind id, -1 when there is none.
    int find(CeaBlockID id, int n = 0) const
    {
        // n counts down only on blocks of kind id, because of the short-circuit &&, and n-- == 0
        // compares the value before the decrement. Example: with n = 1, the first matching block
        // turns n from 1 to 0 and is skipped; the second matches on 0 and its index is returned.
        for (unsigned i = 0; i < block->dataBlockCount(); ++i)
            if (block->GetDataBlockID(i) == id && n-- == 0)
                return static_cast<int>(i);
        // Also the result when the block holds fewer than n + 1 data blocks of that kind.
        return -1;
    }
    // Returns a data block with its header byte, as the image holds it. The hex strings the tests
    // expect therefore begin with the tag/length byte, and the audio and video checks can see its
    // length change.
    QByteArray dataBlockBytes(int index) const
    {
        // Entry offsets count from byte 4 of the CTA block, the first byte after the four header
        // bytes, so 4 is added along with the block's position in the image.
        const CeaDataBlockEntry *e = block->dataBlockEntry(static_cast<unsigned>(index));
        return image.mid(at + 4 + static_cast<int>(e->offset), static_cast<int>(e->size));
    }
    // edid-decode's lines of the n-th data block titled with prefix.
    QStringList section(const QString &prefix, int n = 0) const
    {
        // decodeCta() splits edid-decode's output per CTA block. Only the first report is read,
        // which matches the first CTA block that the constructor picked only when the image holds
        // no earlier block with tag 0x02 ahead of it.
        const QVector<CtaReport> reports = decodeCta(image);
        QStringList out;
        if (reports.isEmpty())
            return out;
        // in is true while the lines belong to the data block being looked for. It is set only on
        // title lines.
        bool in = false;
        for (const QString &line : reports.first().lines) {
            // A title line is indented by exactly two spaces. Lines indented deeper are the body
            // of the last title, so one line can't be both.
            const bool title =
                line.startsWith(QLatin1String("  ")) && !line.startsWith(QLatin1String("   "));
            // The && keeps n from counting titles of other blocks. Once the n-th matching title
            // has passed, n is negative, so a later block with the same title turns in off again.
            if (title) {
                in = line.trimmed().startsWith(prefix) && n-- == 0;
                // The title itself is never added to the result; only its body lines are.
                continue;
            }
            // Body lines are trimmed, so patterns such as "^Max channels" can be anchored at the
            // start.
            if (in)
                out << line.trimmed();
        }
        // Empty when edid-decode gave no CTA report or no title started with prefix.
        return out;
    }

    QByteArray image;
    int at = 0;
    QScopedPointer<CeaExtBlock> block;
};

// Keeps the lines that the pattern matches anywhere. Callers anchor with ^ or $ where a part match
// would take in other lines.
QStringList matching(const QStringList &lines, const QString &pattern)
{
    // The expression is compiled again on every call; callers pass patterns built at run time.
    const QRegularExpression re(pattern);
    QStringList out;
    for (const QString &line : lines)
        if (re.match(line).hasMatch())
            out << line;
    return out;
}

// Picks the samples that hold at least two blocks and whose second block is a CTA-861 extension.
// This is stricter than Sample, which would also find a later CTA block.
QStringList ctaSamples()
{
    QStringList names;
    for (const QString &name : VyrTest::sampleNames()) {
        const QByteArray bytes = VyrTest::readSample(name);
        // bytes.size() >= 256 makes sure bytes.at(128) is inside the file before it is read.
        if (bytes.size() >= 256 && bytes.at(128) == 0x02)
            names << name;
    }
    return names;
}

// The facts edid-decode states about an HDMI VSDB, in its words, from our record.
QStringList hdmiFacts(const CeaHdmiVSDB &v)
{
    // The order of the appends must follow the order in which edid-decode prints these lines,
    // because the test compares the two lists element by element.
    QStringList f;
    f << QStringLiteral("Source physical address: %1.%2.%3.%4")
             .arg(v.physicalA, 0, 16)
             .arg(v.physicalB, 0, 16)
             .arg(v.physicalC, 0, 16)
             .arg(v.physicalD, 0, 16);
    if (v.supportsAI)
        f << QStringLiteral("Supports_AI");
    if (v.deepColor48)
        f << QStringLiteral("DC_48bit");
    if (v.deepColor36)
        f << QStringLiteral("DC_36bit");
    if (v.deepColor30)
        f << QStringLiteral("DC_30bit");
    if (v.deepColorY444)
        f << QStringLiteral("DC_Y444");
    if (v.dviDualLink)
        f << QStringLiteral("DVI_Dual");
    // A stored TMDS clock of zero prints no line, so both the presence flag and a nonzero value
    // are needed.
    if (v.maxTmdsClockPresent && v.maxTmdsClock)
        f << QStringLiteral("Maximum TMDS clock: %1 MHz").arg(v.maxTmdsClock);
    if (v.cnc0)
        f << QStringLiteral("Graphics");
    if (v.cnc1)
        f << QStringLiteral("Photo");
    if (v.cnc2)
        f << QStringLiteral("Cinema");
    if (v.cnc3)
        f << QStringLiteral("Game");
    if (v.present3D)
        f << QStringLiteral("3D present");
    // The three structure lines are listed only for 3D_Multi_present values 1 and 2, which carry
    // the structure mask. Bits 1, 2 and 4 of structure3D map to frame packing, side-by-side (half)
    // and top-and-bottom in that order.
    if (v.multi3D == 1 || v.multi3D == 2) {
        if (v.structure3D & 1)
            f << QStringLiteral("3D: Frame-packing");
        if (v.structure3D & 2)
            f << QStringLiteral("3D: Side-by-side (half, horizontal)");
        if (v.structure3D & 4)
            f << QStringLiteral("3D: Top-and-bottom");
    }
    // Only the VIC number is kept. The test cuts edid-decode's line to the same "HDMI VIC n:"
    // form, so the descriptions that follow don't take part in the comparison.
    for (unsigned k = 0; k < v.hdmiVicCount; ++k)
        f << QStringLiteral("HDMI VIC %1:").arg(v.hdmiVics[k].hdmiVic);
    return f;
}

// Every alternative is anchored at the start of a trimmed line. Graphics, Photo, Cinema and Game
// are also anchored at the end, so longer lines that begin with those words are not taken as
// content-type facts.
const QString hdmiFactPattern = QStringLiteral(
    "^(Source physical address|Supports_AI|DC_|DVI_Dual|Maximum TMDS clock|Graphics$|Photo$|"
    "Cinema$|Game$|3D present|3D: |HDMI VIC \\d+:)");

// A change of a decoded HDMI vendor block.
using HdmiChange = std::function<void(CeaHdmiVSDB &)>;

} // namespace

// Registers the std::function type with Qt's metatype system, so that QTest::addColumn<HdmiChange>
// and QFETCH can carry an edit as row data.
Q_DECLARE_METATYPE(HdmiChange)

class tst_CeaDataBlocks : public QObject
{
    Q_OBJECT

private slots:
    // Each _data slot fills the rows with which QTest runs the slot of the same name once per row.
    void hdmiVsdbSamples_data();
    void hdmiVsdbSamples();
    void cutVsdbReadOnly_data();
    void cutVsdbReadOnly();
    void latency_data();
    void latency();
    void hdmiVsdbMinimal();
    void hdmiVsdbLayoutChanges();
    void hdmiVsdbRefused();
    void hdmiVsdbStrayBytes_data();
    void hdmiVsdbStrayBytes();
    void hdmiVsdbShortAddress();
    void audioRoundTrip();
    void audioFormatCodes_data();
    void audioFormatCodes();
    void videoRoundTrip();
    void videoGrowth();
    void decodedAgreesOnSamples_data();
    void decodedAgreesOnSamples();
    void reservedBitsSurvive_data();
    void reservedBitsSurvive();
    void genericDataBlock();
    void heldLengthBelowTheLeast_data();
    void heldLengthBelowTheLeast();
    void threeDSupport_data();
    void threeDSupport();
    void threeDFirstSixteen();
    void locationsAndCells();
};

// One row per CTA sample with an HDMI VSDB. Rows carry the image bytes rather than the name, so an
// edited image can join them.
void tst_CeaDataBlocks::hdmiVsdbSamples_data()
{
    QTest::addColumn<QByteArray>("image");
    for (const QString &name : ctaSamples()) {
        Sample s(name);
        // Samples without an HDMI VSDB are left out, since find() would return -1 for them.
        if (s.find(CeaBlockHdmiVsdb) >= 0)
            QTest::newRow(qPrintable(name)) << s.image;
    }
    // A real block (HDMI VSDB at byte 35) with the physical address digits and the maximum
    // TMDS clock at their largest.
    QByteArray edges = VyrTest::readSample(QStringLiteral("cta-basic-sny4803-3.bin"));
    // The data block at byte 35 of the extension, plus 4 for its tag byte and three OUI bytes,
    // reaches the physical address. Its two bytes become ffff (address f.f.f.f). The maximum TMDS
    // byte, the fourth byte written, becomes ff, which is 1275 MHz at 5 MHz per step.
    edges.replace(128 + 35 + 4, 4, QByteArray::fromHex("ffffb8ff"));
    // The edit changed the extension, so its checksum is set again before the image is used as a
    // row.
    VyrTest::fixChecksum(edges, 128);
    QTest::newRow("address digits and TMDS clock at their largest") << edges;
}

// Every real HDMI VSDB: the decoded values are edid-decode's, and decode -> encode gives the
// same bytes.
void tst_CeaDataBlocks::hdmiVsdbSamples()
{
    QFETCH(QByteArray, image);
    Sample s(image);
    // The checksum is set before the snapshot below, so the round trip at the end can differ only
    // in the bytes of the VSDB.
    s.block->RecalcCheckSum(); // every write sets it: a sample may come with a wrong one
    const int i = s.find(CeaBlockHdmiVsdb);
    CeaHdmiVSDB v;
    s.block->GetHdmiVSDB(static_cast<unsigned>(i), &v);
    // The payload counts neither the header byte nor the three OUI bytes, hence size - 4. For
    // example, an entry of size 13 has a payload of 9.
    QCOMPARE(v.payloadLength, s.block->dataBlockEntry(static_cast<unsigned>(i))->size - 4);
    // Both sizes are expected to be 2 for every sample in these rows.
    QCOMPARE(v.physicalAddressSize, 2u);
    QCOMPARE(v.mask3DSize, 2u);

    VYR_REQUIRE_EDID_DECODE();
    // Titles are matched by prefix, so the HDMI block is found whatever follows that text in
    // edid-decode's title.
    const QStringList lines = s.section(QStringLiteral("Vendor-Specific Data Block (HDMI)"));
    QStringList facts = matching(lines, hdmiFactPattern);
    // edid-decode follows "HDMI VIC n:" with a description of the format. Cutting at the first
    // colon leaves the same text that hdmiFacts() builds.
    for (QString &fact : facts)
        if (fact.startsWith(QLatin1String("HDMI VIC")))
            fact = fact.section(QLatin1Char(':'), 0, 0) + QLatin1Char(':');
    QCOMPARE(hdmiFacts(v), facts);
    // This edid-decode prints a latency byte b as 2b + 1 ms; compare the stored bytes.
    static const char *const latencyNames[4] = {
        "Video latency: ", "Audio latency: ", "Interlaced video latency: ",
        "Interlaced audio latency: "};
    for (unsigned k = 0; k < 4; ++k) {
        // The names are anchored at the start. "Video latency" therefore can't also match
        // "Interlaced video latency", whose line starts differently.
        const QStringList l = matching(lines, QStringLiteral("^") + latencyNames[k] + "\\d+ ms");
        // A latency that is absent or marked "not supported" gives no millisecond line, so none
        // may be found.
        if (v.latencyState[k] == CeaLatencyValid) {
            QCOMPARE(l.size(), 1);
            // The second-to-last word is the number before "ms". Example: "Video latency: 103 ms"
            // gives 103, and (103 - 1) / 2 = 51 is the stored byte.
            const unsigned ms = l.first().section(QLatin1Char(' '), -2, -2).toUInt();
            QCOMPARE(static_cast<unsigned>(s.block->getHdmiLatencyField(&v, k)), (ms - 1) / 2);
        } else {
            QVERIFY(l.isEmpty());
        }
    }

    // snapshot() is used for the copy, so the later comparison is not against bytes that the write
    // could reach through the same buffer.
    const QByteArray before = VyrTest::snapshot(s.image);
    CeaHdmiVSDB copy = v;
    // The record is written back exactly as read. Identical bytes show that decode and encode
    // agree on every field, reserved bits included.
    s.block->SetHdmiVSDB(static_cast<unsigned>(i), &copy);
    QCOMPARE(s.image.toHex(), before.toHex());
}

void tst_CeaDataBlocks::cutVsdbReadOnly_data()
{
    // The first byte of each row is the CTA header: the tag in the top three bits and the length
    // in the low five. Example: 0x69 is tag 3 with length 9. vics is the number of HDMI VICs
    // expected to be read.
    QTest::addColumn<QByteArray>("vsdb");
    QTest::addColumn<unsigned>("vics");
    QTest::newRow("latency flag, one byte left")
        << QByteArray::fromHex("69030C00 1000 00 00 80 0B") << 0u;
    QTest::newRow("interlaced flag, no pair")
        << QByteArray::fromHex("6A030C00 1000 00 00 C0 0B0B") << 0u;
    QTest::newRow("HDMI_VIC_LEN past the end")
        << QByteArray::fromHex("6B030C00 1000 00 00 20 00 60 01") << 1u;
    QTest::newRow("HDMI_3D_LEN past the end")
        << QByteArray::fromHex("6C030C00 1000 00 00 20 40 04 0001") << 0u;
    QTest::newRow("side-by-side entry cut")
        << QByteArray::fromHex("6B030C00 1000 00 00 20 00 02 08") << 0u;
}

// A block whose own length fields claim more than its payload holds is read as far as it goes;
// writing the record read back leaves it as it is.
void tst_CeaDataBlocks::cutVsdbReadOnly()
{
    QFETCH(QByteArray, vsdb);
    QFETCH(unsigned, vics);
    // The DTD offset is 4 plus the VSDB's size, so the VSDB is the only data block in the
    // collection.
    const QByteArray image =
        baseBlock() + makeExt(4u + static_cast<unsigned>(vsdb.size()), 0, vsdb);
    QByteArray edited = image;
    CeaExtBlock block(VyrTest::bytes(edited) + 128, 128, 128, nullptr);
    CeaHdmiVSDB v;
    // The record is read as far as the bytes go. payloadLength still reports the length in the
    // header, not the length the flags would need.
    block.GetHdmiVSDB(0, &v);
    QCOMPARE(v.payloadLength, static_cast<unsigned>(vsdb.size() - 4));
    QCOMPARE(v.hdmiVicCount, vics);
    // Neither the unchanged record nor one with a new address digit may write anything into a
    // block whose length fields claim more than it holds.
    block.SetHdmiVSDB(0, &v);
    QCOMPARE(edited, image);
    v.physicalA = 3;
    block.SetHdmiVSDB(0, &v);
    QCOMPARE(edited, image);
}

void tst_CeaDataBlocks::latency_data()
{
    // Each row gives a stored latency byte, the state it decodes to, and the milliseconds. A valid
    // byte b means 2 * (b - 1) ms. Example: 51 gives 100 ms and 254 gives 506 ms; 0 and 255 are
    // the two special values.
    QTest::addColumn<int>("byte");
    QTest::addColumn<unsigned>("state");
    QTest::addColumn<unsigned>("ms");
    QTest::newRow("0: no data") << 0 << unsigned(CeaLatencyNoData) << 0u;
    QTest::newRow("1: 0 ms") << 1 << unsigned(CeaLatencyValid) << 0u;
    QTest::newRow("51: 100 ms") << 51 << unsigned(CeaLatencyValid) << 100u;
    QTest::newRow("251: 500 ms") << 251 << unsigned(CeaLatencyValid) << 500u;
    QTest::newRow("254: 506 ms") << 254 << unsigned(CeaLatencyValid) << 506u;
    QTest::newRow("255: not supported") << 255 << unsigned(CeaLatencyNotSupported) << 0u;
}

void tst_CeaDataBlocks::latency()
{
    QFETCH(int, byte);
    QFETCH(unsigned, state);
    QFETCH(unsigned, ms);
    // Only the latency conversions on a record are used here. The block is never read or written,
    // so no base block is needed.
    QByteArray b = makeExt(0, 0, {});
    CeaExtBlock block(VyrTest::bytes(b), 128, 128, nullptr);
    // The same conversion is checked for all four latency slots: video, audio and their interlaced
    // pair.
    for (unsigned k = 0; k < 4; ++k) {
        CeaHdmiVSDB v;
        block.setHdmiLatencyField(&v, k, static_cast<unsigned char>(byte));
        QCOMPARE(v.latencyState[k], state);
        QCOMPARE(v.latencyMs[k], ms);
        QCOMPARE(static_cast<int>(block.getHdmiLatencyField(&v, k)), byte);
    }
    // Milliseconds beyond the largest valid byte stay valid instead of wrapping or turning
    // into "not supported".
    CeaHdmiVSDB v;
    v.latencyState[0] = CeaLatencyValid;
    // 508 ms would need byte 255, which means "not supported". It is clamped to 254, the largest
    // valid byte, as 1000 ms is.
    v.latencyMs[0] = 508;
    QCOMPARE(static_cast<int>(block.getHdmiLatencyField(&v, 0)), 254);
    v.latencyMs[0] = 1000;
    QCOMPARE(static_cast<int>(block.getHdmiLatencyField(&v, 0)), 254);
    // 3 ms lies halfway between byte 2 (2 ms) and byte 3 (4 ms). The expected 3 shows that the
    // halfway case rounds up.
    v.latencyMs[0] = 3; // nearest byte
    QCOMPARE(static_cast<int>(block.getHdmiLatencyField(&v, 0)), 3);
    // Slot index 4 is past the four slots and gives 0.
    QCOMPARE(static_cast<int>(block.getHdmiLatencyField(&v, 4)), 0);
}

void tst_CeaDataBlocks::hdmiVsdbMinimal()
{
    QByteArray image = baseBlock() + makeExt(0, 0, {});
    auto *p = VyrTest::bytes(image) + 128;
    CeaExtBlock block(p, 128, 128, nullptr);
    // A new block holds the header, the three OUI bytes and the two physical address bytes, so its
    // payload is 2 and no flags byte exists yet.
    block.AddDataBlock(CeaBlockHdmiVsdb); // total size 6: header, OUI, physical address
    CeaHdmiVSDB v;
    block.GetHdmiVSDB(0, &v);
    QCOMPARE(v.payloadLength, 2u);
    QVERIFY(!v.flagsPresent && !v.maxTmdsClockPresent && !v.contentTypePresent);
    QVERIFY(!v.latencyPresent && !v.hdmiVideoPresent);
    // The payload can't exceed 28 bytes: the 31 that the 5-bit length allows, less the three OUI
    // bytes. It also can't exceed the current payload plus the bytes the collection has free.
    QCOMPARE(v.maxPayloadLength, qMin(28u, 2u + block.freeDataBlockBytes()));

    // TMDS clock 297 MHz is stored as 59 and reads back as 295 MHz.
    v.payloadLength = 4;
    v.physicalA = 1;
    v.physicalB = 2;
    v.physicalC = 3;
    v.physicalD = 4;
    v.flagsPresent = true;
    v.deepColor30 = true;
    v.maxTmdsClockPresent = true;
    // The clock is stored in steps of 5 MHz and rounded down. 297 / 5 gives 59 (0x3b), which reads
    // back as 59 * 5 = 295 MHz.
    v.maxTmdsClock = 297;
    block.SetHdmiVSDB(0, &v);
    // Byte 132 is the first data block of the extension. 0x67 is tag 3 with length 7, followed by
    // the OUI 030c00, the address 12 34, the flags 10 for DC_30bit, and the TMDS byte 3b.
    QCOMPARE(image.mid(132, 8).toHex(), QByteArray("67030c001234103b"));
    CeaHdmiVSDB back;
    block.GetHdmiVSDB(0, &back);
    QCOMPARE(back.maxTmdsClock, 295u);
    // invariantFault() returns a description of the first inconsistency it finds between the
    // object and the bytes, so empty means the block still parses the same way.
    QVERIFY(invariantFault(block, p).isEmpty());
    VYR_REQUIRE_EDID_DECODE();
    QVERIFY(VyrTest::edidDecode(image).contains(QLatin1String("Source physical address: 1.2.3.4")));
}

// Parts switched on and off move the later parts and leave no bytes of a part behind.
void tst_CeaDataBlocks::hdmiVsdbLayoutChanges()
{
    Sample s(QStringLiteral("cta-basic-onk0d61-2.bin"));
    const unsigned i = static_cast<unsigned>(s.find(CeaBlockHdmiVsdb));
    // In the sample block, 2d is the TMDS byte, c0 sets both the latency and the
    // interlaced-latency flags, and the four bytes 01 are the latencies.
    QCOMPARE(s.dataBlockBytes(static_cast<int>(i)).toHex(),
             QByteArray("6c030c001100802dc001010101"));
    CeaHdmiVSDB v;
    s.block->GetHdmiVSDB(i, &v);
    QVERIFY(v.latencyPresent && v.interlacedLatencyPresent);

    // Latency off, payload length kept: the latency bytes are cleared, not left behind.
    v.latencyPresent = false;
    v.interlacedLatencyPresent = false;
    // The length in the header stays 12. The flag bits go from c0 to 00, and the four latency
    // bytes are set to zero instead of being removed.
    s.block->SetHdmiVSDB(i, &v);
    QCOMPARE(s.dataBlockBytes(static_cast<int>(i)).toHex(),
             QByteArray("6c030c001100802d0000000000"));

    // HDMI video with two HDMI VICs and 51 (100 ms) video latency; the payload fits exactly.
    v.latencyPresent = true;
    v.latencyState[0] = CeaLatencyValid;
    v.latencyMs[0] = 100;
    v.latencyState[1] = CeaLatencyNotSupported;
    v.hdmiVideoPresent = true;
    v.hdmiVicCount = 2;
    v.hdmiVics[0].hdmiVic = 1;
    v.hdmiVics[1].hdmiVic = 3;
    // The payload is 11 bytes: the address, flags, TMDS and capability bytes (5 in all), 2 latency
    // bytes, the HDMI video and length bytes, and 2 VICs. The header byte becomes 0x6e, which is
    // length 14.
    v.payloadLength = 5 + 2 + 2 + 2;
    s.block->SetHdmiVSDB(i, &v);
    // In the expected bytes, a0 sets latency and HDMI video present; 33 is 51 (100 ms); ff marks
    // audio latency as not supported; 40 puts HDMI_VIC_LEN at 2; then come the VICs 01 and 03.
    QCOMPARE(s.dataBlockBytes(static_cast<int>(i)).toHex(),
             QByteArray("6e030c001100802da033ff00400103"));
    QVERIFY(invariantFault(*s.block, s.bytes()).isEmpty());
    if (VyrTest::haveEdidDecode()) {
        QVERIFY(VyrTest::edidDecodeChecksumsOk(s.image));
        const QStringList lines = s.section(QStringLiteral("Vendor-Specific Data Block (HDMI)"));
        QVERIFY(
            lines.contains(QStringLiteral("Video latency: 103 ms"))); // this edid-decode: 2b + 1
        QVERIFY(!matching(lines, QStringLiteral("^HDMI VIC 3:")).isEmpty());
        compareWithEdidDecode(*s.block, s.image);
    }

    // Shrink again to the flags byte: everything after it goes.
    CeaHdmiVSDB small;
    s.block->GetHdmiVSDB(i, &small);
    small.latencyPresent = false;
    small.hdmiVideoPresent = false;
    small.contentTypePresent = false;
    // A payload of 4 keeps only the address, the flags and the TMDS byte. The header becomes 0x67,
    // and the capability byte and everything after it go.
    small.payloadLength = 4;
    s.block->SetHdmiVSDB(i, &small);
    QCOMPARE(s.dataBlockBytes(static_cast<int>(i)).toHex(), QByteArray("67030c001100802d"));
    QVERIFY(invariantFault(*s.block, s.bytes()).isEmpty());
    if (VyrTest::haveEdidDecode())
        compareWithEdidDecode(*s.block, s.image);
    VYR_REQUIRE_EDID_DECODE();
}

void tst_CeaDataBlocks::hdmiVsdbRefused()
{
    // Every edit below starts from the same decoded record and must leave the image byte for byte
    // as it was.
    Sample s(QStringLiteral("cta-basic-sny4803-3.bin"));
    const unsigned i = static_cast<unsigned>(s.find(CeaBlockHdmiVsdb));
    CeaHdmiVSDB v;
    s.block->GetHdmiVSDB(i, &v);
    const QByteArray before = VyrTest::snapshot(s.image);
    // Each case edits a copy of v, so one refused change can't carry over into the next.
    auto refused = [&](const char *what, const std::function<void(CeaHdmiVSDB &)> &change) {
        CeaHdmiVSDB r = v;
        change(r);
        s.block->SetHdmiVSDB(i, &r);
        QVERIFY2(s.image == before, what);
    };
    // One byte short of the parts that the record declares. Such a record has no layout it could
    // be written in.
    refused("payload shorter than its parts", [](CeaHdmiVSDB &r) { r.payloadLength -= 1; });
    // 29 is above the 28-byte payload limit.
    refused("payload above the maximum", [](CeaHdmiVSDB &r) { r.payloadLength = 29; });
    refused("payload beyond the free bytes",
            [&](CeaHdmiVSDB &r) { r.payloadLength = r.maxPayloadLength + 1; });
    // HDMI_VIC_LEN has three bits, so at most seven VICs can be declared. Eight are refused even
    // with room made for them.
    refused("eight HDMI VICs", [](CeaHdmiVSDB &r) {
        r.hdmiVicCount = 8;
        r.payloadLength += 8;
    });
    // The descriptor count is set without room for the descriptors, and the count goes beyond what
    // the record's descriptor array is expected to hold.
    refused("22 3D descriptors", [](CeaHdmiVSDB &r) { r.descriptor3DCount = 22; });
    // The interlaced latency pair can only follow the plain latency pair, so the flag alone is
    // refused even with two more bytes.
    refused("interlaced latency without latency", [](CeaHdmiVSDB &r) {
        r.interlacedLatencyPresent = true;
        r.payloadLength += 2;
    });
    // Not an HDMI VSDB: nothing is written into the video block.
    CeaHdmiVSDB r = v;
    // The index of the video data block is passed. SetHdmiVSDB checks the kind of the block at the
    // index and writes nothing into a block of another kind.
    s.block->SetHdmiVSDB(static_cast<unsigned>(s.find(CeaBlockVideo)), &r);
    QCOMPARE(s.image, before);
}

// Bytes of an HDMI VSDB after its parts that no row shows (a byte after byte 8 that announces
// no part; two bytes after an HDMI video part of no VICs and no 3D data). A record whose new
// fields take exactly their places (the block keeps its length) is written over them; one that
// would leave them to be read as a field, move them or drop them is refused, whether its parts
// grow or shrink. A record that keeps the parts' sizes is written in place. (A record whose
// parts do not fit its length is refused as any other: hdmiVsdbRefused().)
void tst_CeaDataBlocks::hdmiVsdbStrayBytes_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<HdmiChange>("change");
    // Each row names a block, an edit of its decoded record, and the bytes expected from byte 132
    // after the write; an empty entry means the write is refused.
    QTest::addColumn<QByteArray>("written"); // from byte 132; empty: refused
    // Length 9: the OUI, the address 1000, the flags and TMDS bytes 00, a capability byte 00 that
    // announces no part, and then the stray byte 55.
    const QByteArray afterByte8 = QByteArray::fromHex("69030c00100000000055");
    // Length 12: after the capability byte 20 (HDMI video present) come a video byte and a length
    // byte that are both 00, which means no VICs and no 3D data, and then the stray bytes 55 66.
    const QByteArray afterVideo = QByteArray::fromHex("6c030c001000000020000055 66");
    QTest::newRow("address, in place")
        << afterVideo << HdmiChange([](CeaHdmiVSDB &v) { v.physicalB = 3; })
        << QByteArray::fromHex("6c030c001300000020000055 66");
    // The latency flag 80 goes into byte 8. The pair ff 00 takes the stray byte and the one byte
    // the block grows by; the header becomes 0x6a, length 10.
    QTest::newRow("latency pair over the stray byte and one more")
        << afterByte8 << HdmiChange([](CeaHdmiVSDB &v) {
               v.latencyPresent = true;
               v.latencyState[CeaLatencyVideo] = CeaLatencyNotSupported;
               v.payloadLength += 1;
           })
        << QByteArray::fromHex("6a030c001000000080ff00");
    // The pair would go after the stray byte, which would then be read as a latency, so the edit
    // is refused.
    QTest::newRow("latency pair after the stray byte")
        << afterByte8 << HdmiChange([](CeaHdmiVSDB &v) {
               v.latencyPresent = true;
               v.payloadLength += 2;
           })
        << QByteArray();
    // The length byte becomes 40 (HDMI_VIC_LEN 2). VICs 01 and 02 fill exactly the two stray
    // bytes, so the block keeps length 12.
    QTest::newRow("two HDMI VICs over the two stray bytes")
        << afterVideo << HdmiChange([](CeaHdmiVSDB &v) {
               v.hdmiVicCount = 2;
               v.hdmiVics[0] = CeaHdmiVicEntry{1, 1};
               v.hdmiVics[1] = CeaHdmiVicEntry{2, 1};
           })
        << QByteArray::fromHex("6c030c00100000002000400102");
    // One VIC covers 55 but would leave 66 to be read as the start of the 3D data. The edit is
    // refused.
    QTest::newRow("one HDMI VIC over the first stray byte")
        << afterVideo << HdmiChange([](CeaHdmiVSDB &v) {
               v.hdmiVicCount = 1;
               v.hdmiVics[0] = CeaHdmiVicEntry{1, 1};
           })
        << QByteArray();
    // Growing the block by one byte would move both stray bytes behind the VIC, so the edit is
    // refused.
    QTest::newRow("one HDMI VIC before the stray bytes")
        << afterVideo << HdmiChange([](CeaHdmiVSDB &v) {
               v.hdmiVicCount = 1;
               v.hdmiVics[0] = CeaHdmiVicEntry{1, 1};
               v.payloadLength += 1;
           })
        << QByteArray();
    // Without the HDMI video part its two bytes and the stray bytes would stay in the block
    // unread, or would have to be dropped. Both ways are refused.
    QTest::newRow("HDMI video part dropped, length kept")
        << afterVideo << HdmiChange([](CeaHdmiVSDB &v) { v.hdmiVideoPresent = false; })
        << QByteArray();
    QTest::newRow("HDMI video part dropped, block shorter")
        << afterVideo << HdmiChange([](CeaHdmiVSDB &v) {
               v.hdmiVideoPresent = false;
               v.payloadLength -= 2;
           })
        << QByteArray();
}

// An HDMI vendor block holding stray bytes behind its parts: an edit whose new fields cover
// them is written, one that would move or reread them is refused and changes nothing.
void tst_CeaDataBlocks::hdmiVsdbStrayBytes()
{
    QFETCH(QByteArray, block);
    QFETCH(HdmiChange, change);
    QFETCH(QByteArray, written);
    // imageWithCollection() places the given bytes as the data block collection of a CTA block
    // behind a base block, so the VSDB is data block 0 and starts at byte 132.
    QByteArray image = imageWithCollection(block);
    const QByteArray before = image;
    CeaExtBlock cea(VyrTest::bytes(image) + 128, 128, 128, nullptr);
    CeaHdmiVSDB v;
    cea.GetHdmiVSDB(0, &v);
    // Confirms that the row really holds bytes past the parts of the block; without them the row
    // would test nothing.
    QVERIFY(cea.hdmiVSDBUnshownBytes(0).length > 0);
    change(v);
    // The verdict is asked for before the write, so it describes the record against the bytes as
    // they were.
    const CeaHdmiWriteRefusal refusal = cea.hdmiVSDBRefusal(0, v);
    cea.SetHdmiVSDB(0, &v);
    // A refused write must change nothing at all, checksum included.
    if (written.isEmpty()) {
        QCOMPARE(refusal, CeaHdmiWriteMovesUnshown);
        QCOMPARE(image.toHex(), before.toHex());
        return;
    }
    QCOMPARE(refusal, CeaHdmiWriteTaken);
    QCOMPARE(image.mid(132, written.size()).toHex(), written.toHex());
    QVERIFY(invariantFault(cea, VyrTest::bytes(image) + 128).isEmpty());
    VYR_REQUIRE_EDID_DECODE();
    QVERIFY(VyrTest::edidDecodeChecksumsOk(image));
    compareWithEdidDecode(cea, image);
}

// An HDMI VSDB that holds one byte of its source physical address (A.B): a record that changes
// A or B is written into that byte, one that needs the byte of C.D (or a part after it) without
// a longer block is refused; nothing is written after the block.
void tst_CeaDataBlocks::hdmiVsdbShortAddress()
{
    // Length 4 holds the OUI and a single address byte 12, which is A = 1 and B = 2. The video
    // block 4101 follows directly and must not be overwritten.
    QByteArray image = imageWithCollection(QByteArray::fromHex("64030c0012"
                                                               "4101"));
    CeaExtBlock block(VyrTest::bytes(image) + 128, 128, 128, nullptr);
    CeaHdmiVSDB v;
    block.GetHdmiVSDB(0, &v);
    QCOMPARE(v.payloadLength, 1u);
    QCOMPARE(v.physicalA, 1u);
    QCOMPARE(v.physicalB, 2u);
    v.physicalA = 5;
    // C has no byte in this block, so the new value is dropped and not written into the next
    // block.
    v.physicalC = 7; // no byte for it: not written
    block.SetHdmiVSDB(0, &v);
    // Only the address byte changes, from 12 to 52. The video block at 137 stays 4101.
    QCOMPARE(image.mid(132, 7).toHex(), QByteArray("64030c00524101"));
    QVERIFY(invariantFault(block, VyrTest::bytes(image) + 128).isEmpty());
    const QByteArray written = image;
    block.GetHdmiVSDB(0, &v);
    // The flags byte would need the C.D byte and a longer block, so the write is invalid and
    // changes nothing.
    v.flagsPresent = true;
    QCOMPARE(block.hdmiVSDBRefusal(0, v), CeaHdmiWriteInvalid);
    block.SetHdmiVSDB(0, &v);
    QCOMPARE(image, written);
}

void tst_CeaDataBlocks::audioRoundTrip()
{
    Sample s(QStringLiteral("cta-basic-onk0d61-2.bin"));
    const unsigned i = static_cast<unsigned>(s.find(CeaBlockAudio));
    const QByteArray original = s.dataBlockBytes(static_cast<int>(i));
    CeaSADDataBlock a;
    s.block->GetAudioDataBlock(i, &a);
    // The sample's audio block holds eight descriptors of three bytes each.
    QCOMPARE(a.count, 8u);

    QCOMPARE(a.sad[0].formatCode, 1u);
    // For format 1 (LPCM), value is byte 3's sample-size bits. 7 sets the three bits for 16, 20
    // and 24 bit.
    QCOMPARE(a.sad[0].value, 7u); // 16, 20 and 24 bit

    const unsigned freeBefore = s.block->freeDataBlockBytes() + s.block->freeDtdBytes();
    CeaSADDataBlock three = a;
    three.count = 3;
    s.block->SetAudioDataBlock(i, &three);
    // Five fewer descriptors free 5 * 3 = 15 bytes. The test sums the free bytes of the collection
    // and of the DTD area, since the write may give them to either.
    QCOMPARE(s.block->freeDataBlockBytes() + s.block->freeDtdBytes(), freeBefore + 15);
    CeaSADDataBlock back;
    s.block->GetAudioDataBlock(i, &back);
    QCOMPARE(back.count, 3u);
    // The header byte now holds length 9, so only the payload is compared: the first three
    // descriptors, unchanged.
    QCOMPARE(s.dataBlockBytes(static_cast<int>(i)).mid(1), original.mid(1, 9));
    QVERIFY(invariantFault(*s.block, s.bytes()).isEmpty());
    if (VyrTest::haveEdidDecode())
        compareWithEdidDecode(*s.block, s.image);

    // Writing the full record again restores the block exactly, header included.
    s.block->SetAudioDataBlock(i, &a);
    QCOMPARE(s.dataBlockBytes(static_cast<int>(i)), original);
    // sumsToZero() confirms that the write set the checksum so that the block's 128 bytes add up
    // to zero mod 256.
    QVERIFY(VyrTest::sumsToZero(s.bytes(), 128));
    if (VyrTest::haveEdidDecode())
        compareWithEdidDecode(*s.block, s.image);

    // Format 2 with 640 kHz stores 80; more than ten descriptors are refused.
    CeaSADDataBlock ac3;
    ac3.count = 1;
    ac3.sad[0].formatCode = 2;
    ac3.sad[0].channels = 6;
    ac3.sad[0].sampleRates = 0x07;
    // Formats 2 to 8 store the maximum bit rate in kb/s divided by 8. Example: 640 / 8 = 80
    // (0x50). In 23150750, 0x15 is format 2 shifted left by three plus 5 for six channels; 07
    // holds the sample rates.
    ac3.sad[0].value = 640;
    s.block->SetAudioDataBlock(i, &ac3);
    QCOMPARE(s.dataBlockBytes(static_cast<int>(i)).toHex(), QByteArray("23150750"));
    const QByteArray before = VyrTest::snapshot(s.image);
    // Eleven descriptors need 33 bytes, more than the 31 that a 5-bit length allows, so the write
    // is refused.
    ac3.count = 11;
    s.block->SetAudioDataBlock(i, &ac3);
    QCOMPARE(s.image, before);
    // A block with no descriptor is below the size of its kind and is refused when no held length
    // says otherwise (see heldLengthBelowTheLeast).
    ac3.count = 0; // below the minimum size
    s.block->SetAudioDataBlock(i, &ac3);
    QCOMPARE(s.image, before);
    VYR_REQUIRE_EDID_DECODE();
}

void tst_CeaDataBlocks::audioFormatCodes_data()
{
    QTest::addColumn<QByteArray>("sad");
    QTest::addColumn<uint>("format");
    QTest::addColumn<uint>("channels");
    QTest::addColumn<uint>("value");
    // reference holds lines that edid-decode must print for the descriptor. An empty list checks
    // only decoding and writing.
    QTest::addColumn<QStringList>("reference"); // lines of edid-decode's section for the SAD

    const auto row = [](const char *name, const char *sad, uint format, uint channels, uint value,
                        const QStringList &lines) {
        QTest::newRow(name) << QByteArray::fromHex(sad) << format << channels << value << lines;
    };
    // Format 0: byte 3 has no meaning and is only kept, so value is not compared (see
    // audioFormatCodes).
    row("0 reserved: byte 3 kept", "077fff", 0, 8, 0, {QStringLiteral("Reserved (0x00)")});
    row("1 LPCM, all sample sizes", "087f07", 1, 1, 7,
        {QStringLiteral("Linear PCM:"), QStringLiteral("Max channels: 1"),
         QStringLiteral("Supported sample rates (kHz): 192 176.4 96 88.2 48 44.1 32"),
         QStringLiteral("Supported sample sizes (bits): 24 20 16")});
    // 0xff * 8 = 2040 kb/s. Byte 0 0x15 gives format 2 and 5 + 1 = 6 channels.
    row("2 AC-3, largest rate", "1507ff", 2, 6, 2040,
        {QStringLiteral("AC-3:"), QStringLiteral("Max channels: 6"),
         QStringLiteral("Maximum bit rate: 2040 kb/s")});
    row("3 MPEG 1, smallest rate", "190101", 3, 2, 8,
        {QStringLiteral("MPEG 1 (Layers 1 & 2):"), QStringLiteral("Maximum bit rate: 8 kb/s")});
    // For MP3 only the bit in byte 3 is set, and 0x20 * 8 = 256 kb/s.
    row("4 MP3, bit 5 of byte 3", "227f20", 4, 3, 256,
        {QStringLiteral("MPEG 1 Layer 3 (MP3):"), QStringLiteral("Maximum bit rate: 256 kb/s")});
    row("5 MPEG2, top bit of byte 3", "2f0180", 5, 8, 1024,
        {QStringLiteral("MPEG2 (multichannel):"), QStringLiteral("Maximum bit rate: 1024 kb/s")});
    row("6 AAC LC, top and bottom bits", "370181", 6, 8, 1032,
        {QStringLiteral("AAC LC:"), QStringLiteral("Maximum bit rate: 1032 kb/s")});
    row("7 DTS", "3f01ff", 7, 8, 2040,
        {QStringLiteral("DTS:"), QStringLiteral("Maximum bit rate: 2040 kb/s")});
    row("8 ATRAC", "470101", 8, 8, 8,
        {QStringLiteral("ATRAC:"), QStringLiteral("Maximum bit rate: 8 kb/s")});
    row("9 One Bit Audio", "4f7fff", 9, 8, 255,
        {QStringLiteral("One Bit Audio:"),
         QStringLiteral("Audio Format Code dependent value: 0xff")});
    row("10 E-AC-3, joint object coding", "570101", 10, 8, 1,
        {QStringLiteral("Enhanced AC-3 (DD+):"), QStringLiteral("Supports Joint Object Coding")});
    row("11 DTS-HD", "5f0103", 11, 8, 3,
        {QStringLiteral("DTS-HD:"), QStringLiteral("Audio Format Code dependent value: 0x03")});
    row("12 MAT", "670105", 12, 8, 5,
        {QStringLiteral("MAT (MLP):"),
         QStringLiteral("Supports Dolby TrueHD, object audio PCM and channel-based PCM")});
    row("13 DST", "6f0102", 13, 8, 2,
        {QStringLiteral("DST:"), QStringLiteral("Audio Format Code dependent value: 0x02")});
    // For WMA Pro only the low three bits of byte 3 are the profile: 0xff gives 7. The top five
    // bits must survive the write.
    row("14 WMA Pro, top profile, bits 7-3 kept", "7701ff", 14, 8, 7,
        {QStringLiteral("WMA Pro:"), QStringLiteral("Profile: 7")});
    // For format 15 the extension code comes from the top five bits of byte 3. Example: 0x22 >> 3
    // = 4. The low bits, which carry the frame lengths here, are kept.
    row("15 extension 4, frame length bits kept", "7f0722", 15, 8, 4,
        {QStringLiteral("MPEG-4 HE AAC:"), QStringLiteral("AAC audio frame lengths: 960_TL")});
    row("15 extension 8", "790741", 15, 2, 8,
        {QStringLiteral("MPEG-4 HE AAC + MPEG Surround:"), QStringLiteral("Max channels: 2")});
    row("15 extension 11", "7f7f5f", 15, 8, 11,
        {QStringLiteral("MPEG-H 3D Audio:"),
         QStringLiteral("Supports MPEG-H 3D Audio Low Complexity Profile")});
    // Byte 0 0x79 gives 2 channels, yet edid-decode prints 18 channels for extension 13 because
    // byte 1's top bit adds to the count. That bit is not a sample rate, as the 0x7F mask below
    // shows.
    row("15 extension 13, channel bit in byte 2", "798768", 15, 2, 13,
        {QStringLiteral("L-PCM 3D Audio:"), QStringLiteral("Max channels: 18")});
    row("15 extension 31 (largest code)", "7f01ff", 15, 8, 31, {});
}

// Each audio format code with the byte 3 it gives a meaning: decoded as edid-decode reads it,
// written back byte for byte, and kept when a neighbouring field of the descriptor is edited.
void tst_CeaDataBlocks::audioFormatCodes()
{
    QFETCH(QByteArray, sad);
    QFETCH(uint, format);
    QFETCH(uint, channels);
    QFETCH(uint, value);
    QFETCH(QStringList, reference);

    // 0x23 is the audio tag with length 3, so the row's three bytes form one descriptor at bytes
    // 133 to 135.
    QByteArray image = imageWithCollection(QByteArray(1, '\x23') + sad);
    CeaExtBlock cea(VyrTest::bytes(image) + 128, 128, 128, nullptr);
    QCOMPARE(cea.GetDataBlockID(0), CeaBlockAudio);
    CeaSADDataBlock a;
    cea.GetAudioDataBlock(0, &a);
    QCOMPARE(a.count, 1u);
    QCOMPARE(a.sad[0].formatCode, format);
    QCOMPARE(a.sad[0].channels, channels);
    // Only the low seven bits of byte 1 are sample rates.
    QCOMPARE(uint(a.sad[0].sampleRates), uint(byteAt(sad, 1) & 0x7F));
    // Format 0 has no value to decode, so value is not compared.
    if (format != 0)
        QCOMPARE(a.sad[0].value, value);

    const QByteArray stored = VyrTest::snapshot(image);
    // Writing the record back unchanged must reproduce byte 3 exactly, whatever the format gives
    // it.
    cea.SetAudioDataBlock(0, &a);
    QCOMPARE(image.toHex(), stored.toHex());

    // Another channel count and sample rate: byte 3 stays as stored.
    a.sad[0].channels = channels == 8 ? 7 : channels + 1;
    // Flipping the lowest rate bit changes byte 1 and leaves byte 3's own bits as they are.
    a.sad[0].sampleRates = static_cast<quint8>(a.sad[0].sampleRates ^ 0x01);
    cea.SetAudioDataBlock(0, &a);
    // Byte 135 is byte 3 of the descriptor: 133 is its first byte and the index is 2.
    QCOMPARE(byteAt(image, 133 + 2), byteAt(sad, 2));
    CeaSADDataBlock back;
    cea.GetAudioDataBlock(0, &back);
    QCOMPARE(back.sad[0].formatCode, format);
    QCOMPARE(back.sad[0].value, a.sad[0].value);
    QVERIFY(VyrTest::sumsToZero(VyrTest::bytes(image) + 128, 128));

    VYR_REQUIRE_EDID_DECODE();
    // The reference lines are compared with edid-decode's output for the bytes as first stored,
    // before the edit above.
    const QVector<CtaReport> reports = decodeCta(stored);
    QCOMPARE(reports.size(), 1);
    QStringList lines;
    for (const QString &line : reports.first().lines)
        lines << line.trimmed();
    for (const QString &line : reference)
        QVERIFY2(lines.contains(line), qPrintable(line + QLatin1Char('\n') + lines.join('\n')));
}

void tst_CeaDataBlocks::videoRoundTrip()
{
    Sample s(QStringLiteral("cta-basic-sny4803-3.bin"));
    const unsigned i = static_cast<unsigned>(s.find(CeaBlockVideo));
    const QByteArray original = s.dataBlockBytes(static_cast<int>(i));
    CeaSVDDataBlock v;
    s.block->GetVideoDataBlock(i, &v);
    // The sample's video block holds 19 SVDs, one byte each.
    QCOMPARE(v.count, 19u);
    // At most 31 SVDs fit the 5-bit length, and at most the free bytes of the collection and of
    // the DTD area can be added.
    QCOMPARE(v.maxCount, qMin(31u, 19u + s.block->freeDataBlockBytes() + s.block->freeDtdBytes()));
    CeaSVDDataBlock five = v;
    five.count = 5;
    s.block->SetVideoDataBlock(i, &five);
    // The header becomes 0x45, tag 2 with length 5, followed by the first five SVDs as stored.
    QCOMPARE(s.dataBlockBytes(static_cast<int>(i)), QByteArray(1, '\x45') + original.mid(1, 5));
    QVERIFY(invariantFault(*s.block, s.bytes()).isEmpty());
    if (VyrTest::haveEdidDecode())
        compareWithEdidDecode(*s.block, s.image);
    s.block->SetVideoDataBlock(i, &v);
    QCOMPARE(s.dataBlockBytes(static_cast<int>(i)), original);
    QVERIFY(VyrTest::sumsToZero(s.bytes(), 128));
    if (VyrTest::haveEdidDecode())
        compareWithEdidDecode(*s.block, s.image);

    CeaSVDDataBlock all;
    s.block->GetAllSVDs(&all);
    QCOMPARE(all.count, 19u);
    // GetAllSVDs() gathers the SVDs of all video blocks. Its limit of 64 is not the 31 of one
    // block.
    QCOMPARE(all.maxCount, 64u);
    VYR_REQUIRE_EDID_DECODE();
}

// Three SVDs written into a 2-byte video block grow it to 4 bytes; the timings move only when
// the free data block bytes do not cover the growth.
void tst_CeaDataBlocks::videoGrowth()
{
    // The DTD offset 8 is 4 plus the 4 bytes of the two video blocks, so the collection has no
    // free byte before the timings.
    QByteArray image = baseBlock()
                       + makeExt(8, 0,
                                 QByteArray::fromHex("4101"
                                                     "4102"),
                                 1);
    auto *p = VyrTest::bytes(image) + 128;
    CeaExtBlock block(p, 128, 128, nullptr);
    CeaSVDDataBlock v;
    v.count = 3;
    v.svd[0].vic = 16;
    // A native SVD sets the top bit: 0x80 | 16 = 0x90, which is the first byte after the header
    // 0x43.
    v.svd[0].native = 1;
    v.svd[1].vic = 4;
    v.svd[2].vic = 31;
    block.SetVideoDataBlock(0, &v);
    QCOMPARE(image.mid(132, 6).toHex(), QByteArray("4390041f4102"));
    // Two bytes more were needed and none were free, so the DTDs moved by exactly 2 and the offset
    // went from 8 to 10.
    QCOMPARE(static_cast<int>(p[2]), 10); // no free byte: moved by exactly 2
    QVERIFY(invariantFault(block, p).isEmpty());
    if (VyrTest::haveEdidDecode())
        compareWithEdidDecode(block, image);
    v.count = 1;
    // The second video block sits at byte 136. One SVD keeps its size, so the DTD offset stays 10.
    block.SetVideoDataBlock(1, &v);
    QCOMPARE(static_cast<int>(p[2]), 10);
    QCOMPARE(image.mid(136, 2).toHex(), QByteArray("4190"));
    VYR_REQUIRE_EDID_DECODE();
}

void tst_CeaDataBlocks::decodedAgreesOnSamples_data()
{
    QTest::addColumn<QString>("sample");
    for (const QString &name : ctaSamples())
        QTest::newRow(qPrintable(name)) << name;
}

// Audio, video, speaker allocation, colorimetry and video capability blocks of every sample
// decode to what edid-decode reads, and writing the decoded record back changes nothing.
void tst_CeaDataBlocks::decodedAgreesOnSamples()
{
    QFETCH(QString, sample);
    // Every check in this slot compares with edid-decode.
    VYR_REQUIRE_EDID_DECODE();
    Sample s(sample);
    // Setting the checksum before the snapshots means that a sample with a wrong checksum can't
    // make the write-back comparisons fail.
    s.block->RecalcCheckSum(); // every write sets it: a sample may come with a wrong one
    const int au = s.find(CeaBlockAudio);
    if (au >= 0) {
        CeaSADDataBlock a;
        s.block->GetAudioDataBlock(static_cast<unsigned>(au), &a);
        QStringList channels;
        QStringList rates;
        for (unsigned k = 0; k < a.count; ++k) {
            channels << QStringLiteral("Max channels: %1").arg(a.sad[k].channels);
            // edid-decode prints "Maximum bit rate" only for formats 2 to 8, the formats whose
            // byte 3 is a rate.
            if (a.sad[k].formatCode >= 2 && a.sad[k].formatCode <= 8)
                rates << QStringLiteral("Maximum bit rate: %1 kb/s").arg(a.sad[k].value);
        }
        const QStringList lines = s.section(QStringLiteral("Audio Data Block"));
        QCOMPARE(channels, matching(lines, QStringLiteral("^Max channels")));
        QCOMPARE(rates, matching(lines, QStringLiteral("^Maximum bit rate")));
        const QByteArray before = VyrTest::snapshot(s.image);
        s.block->SetAudioDataBlock(static_cast<unsigned>(au), &a);
        QCOMPARE(s.image, before);
    }
    const int vd = s.find(CeaBlockVideo);
    if (vd >= 0) {
        CeaSVDDataBlock v;
        s.block->GetVideoDataBlock(static_cast<unsigned>(vd), &v);
        QStringList ours;
        for (unsigned k = 0; k < v.count; ++k)
            ours << QStringLiteral("VIC %1%2").arg(v.svd[k].vic).arg(v.svd[k].native ? "*" : "");
        QStringList theirs;
        // edid-decode pads VIC numbers, as in "VIC  16:". The text between "VIC " and the colon is
        // trimmed to the number, and "(native)" at the line's end becomes "*".
        for (const QString &line :
             matching(s.section(QStringLiteral("Video Data Block")), QStringLiteral("^VIC ")))
            theirs << QStringLiteral("VIC %1%2")
                          .arg(line.section(QLatin1Char(':'), 0, 0).mid(4).trimmed())
                          .arg(line.endsWith(QLatin1String("(native)")) ? "*" : "");
        QCOMPARE(ours, theirs);
        const QByteArray before = VyrTest::snapshot(s.image);
        s.block->SetVideoDataBlock(static_cast<unsigned>(vd), &v);
        QCOMPARE(s.image, before);
    }
    const int sp = s.find(CeaBlockSpeakerAllocation);
    if (sp >= 0) {
        CeaSpeakerAllocation a;
        s.block->GetSpeakersAllocation(static_cast<unsigned>(sp), &a);
        QStringList ours;
        // The pairs follow the order in which edid-decode lists the speakers, because the lists
        // are compared element by element.
        const QPair<bool, const char *> speakers[] = {{a.frontLeftRight, "FL/FR"},
                                                      {a.lowFrequencyEffects, "LFE1"},
                                                      {a.frontCenter, "FC"},
                                                      {a.rearLeftRight, "BL/BR"},
                                                      {a.rearCenter, "BC"},
                                                      {a.frontLeftRightCenter, "FLc/FRc"},
                                                      {a.rearLeftRightCenter, "RLC/RRC"},
                                                      {a.frontLeftRightWide, "FLw/FRw"},
                                                      {a.frontLeftRightHigh, "TpFL/TpFR"},
                                                      {a.topCenter, "TpC"},
                                                      {a.frontCenterHigh, "TpFC"}};
        for (const auto &sp2 : speakers)
            if (sp2.first)
                ours << QString::fromLatin1(sp2.second);
        QStringList theirs;
        for (const QString &line : matching(s.section(QStringLiteral("Speaker Allocation")),
                                            QStringLiteral("^(FL/FR|LFE1|FC|BL/BR|BC|FLc/FRc|"
                                                           "RLC/RRC|FLw/FRw|TpFL/TpFR|TpC|"
                                                           "TpFC) ")))
            theirs << line.section(QLatin1Char(' '), 0, 0);
        QCOMPARE(ours, theirs);
        const QByteArray before = VyrTest::snapshot(s.image);
        s.block->SetSpeakersAllocation(static_cast<unsigned>(sp), &a);
        QCOMPARE(s.image, before);
    }
    const int c = s.find(CeaBlockColorimetry);
    if (c >= 0) {
        CeaColometry m;
        s.block->GetColorimetry(static_cast<unsigned>(c), &m);
        QStringList ours;
        const QPair<bool, const char *> flags[] = {
            {m.xvYCC601, "xvYCC601"},    {m.xvYCC709, "xvYCC709"}, {m.sYCC601, "sYCC601"},
            {m.adobeYCC601, "opYCC601"}, {m.adobeRGB, "opRGB"},    {m.md0, "Reserved MD0"},
            {m.md1, "Reserved MD1"},     {m.md2, "Reserved MD2"},  {m.md3, "Reserved MD3"}};
        for (const auto &f : flags)
            if (f.first)
                ours << QString::fromLatin1(f.second);
        // Anchoring both ends keeps longer lines that start with the same names out of the list.
        QCOMPARE(ours, matching(s.section(QStringLiteral("Colorimetry Data Block")),
                                QStringLiteral("^(xvYCC601|xvYCC709|sYCC601|opYCC601|opRGB|"
                                               "Reserved MD\\d)$")));
        const QByteArray before = VyrTest::snapshot(s.image);
        s.block->SetColorimetry(static_cast<unsigned>(c), &m);
        QCOMPARE(s.image, before);
    }
    const int vc = s.find(CeaBlockVideoCapability);
    if (vc >= 0) {
        CeaVideoCaps caps;
        s.block->GetVideoCaps(static_cast<unsigned>(vc), &caps);
        // Index 0 has no text: a scan behaviour of 0 prints no line, and the ifs below skip it.
        static const char *const scan[4] = {nullptr, "Always Overscanned", "Always Underscanned",
                                            "Supports both over- and underscan"};
        QStringList ours;
        if (caps.yccQuantizationSelectable)
            ours << QStringLiteral("YCbCr quantization: Selectable (via AVI YQ)");
        if (caps.rgbQuantizationSelectable)
            ours << QStringLiteral("RGB quantization: Selectable (via AVI Q)");
        if (caps.ptOverscan)
            ours << QStringLiteral("PT scan behavior: %1").arg(scan[caps.ptOverscan]);
        if (caps.itOverscan)
            ours << QStringLiteral("IT scan behavior: %1").arg(scan[caps.itOverscan]);
        if (caps.ceOverscan)
            ours << QStringLiteral("CE scan behavior: %1").arg(scan[caps.ceOverscan]);
        // The pattern is unanchored. It picks the quantization and scan lines by the words that
        // end them.
        QCOMPARE(ours, matching(s.section(QStringLiteral("Video Capability Data Block")),
                                QStringLiteral("(Selectable|Always|Supports both)")));
        const QByteArray before = VyrTest::snapshot(s.image);
        s.block->SetVideoCaps(static_cast<unsigned>(vc), &caps);
        QCOMPARE(s.image, before);
    }
}

void tst_CeaDataBlocks::reservedBitsSurvive_data()
{
    QTest::addColumn<QByteArray>("block");
    // Bytes from 132 expected after the one edit made for the row's kind.
    QTest::addColumn<QByteArray>("expected"); // after the edit of the row's kind
    // Top center sets bit 1 of byte 2 (f8 to fa). The reserved top bits of byte 2 and all of byte
    // 3 stay set.
    QTest::newRow("speaker allocation")
        << QByteArray::fromHex("834FF8FF") << QByteArray::fromHex("834FFAFF");
    // Extended tag 05. Clearing xvYCC709 turns e3 into e1, and MD1 turns f5 into f7; the reserved
    // bits set in both bytes stay.
    QTest::newRow("colorimetry") << QByteArray::fromHex("E305E3F5")
                                 << QByteArray::fromHex("E305E1F7");
    // Six channels store 5 in the low three bits: 0x89 becomes 0x8d. The reserved top bit of byte
    // 0 stays set.
    QTest::newRow("audio LPCM") << QByteArray::fromHex("238987F9")
                                << QByteArray::fromHex("238D87F9");
    // AI off turns 86 into 06, 300 MHz stores 60 (0x3c), Graphics sets bit 0 of 30, top-and-bottom
    // off turns ffff into ffbf, and detail 2 turns 1f into 2f. Every other bit stays as stored.
    QTest::newRow("HDMI VSDB")
        << QByteArray::fromHex("70030C00 1000 86 2D 30 47 06 FFFF 0003 08 1F")
        << QByteArray::fromHex("70030C00 1000 06 3C 31 47 06 FFBF 0003 08 2F");
}

// An edit of one field keeps every reserved bit of its block as stored.
void tst_CeaDataBlocks::reservedBitsSurvive()
{
    QFETCH(QByteArray, block);
    QFETCH(QByteArray, expected);
    // A video block is appended so the collection holds two blocks. The count check below confirms
    // that the row's length byte parsed as intended.
    QByteArray image = baseBlock() + makeExt(0, 0, block + QByteArray::fromHex("4101"));
    auto *p = VyrTest::bytes(image) + 128;
    CeaExtBlock cea(p, 128, 128, nullptr);
    QCOMPARE(cea.dataBlockCount(), 2u);
    // An unchanged write must match this snapshot first; only then is the one field edited.
    const QByteArray stored = VyrTest::snapshot(image);
    switch (cea.GetDataBlockID(0)) {
    case CeaBlockSpeakerAllocation: {
        CeaSpeakerAllocation a;
        cea.GetSpeakersAllocation(0, &a);
        cea.SetSpeakersAllocation(0, &a);
        QCOMPARE(image, stored);
        a.topCenter = true;
        cea.SetSpeakersAllocation(0, &a);
        break;
    }
    case CeaBlockColorimetry: {
        CeaColometry m;
        cea.GetColorimetry(0, &m);
        cea.SetColorimetry(0, &m);
        QCOMPARE(image, stored);
        m.xvYCC709 = false;
        m.md1 = true;
        cea.SetColorimetry(0, &m);
        break;
    }
    case CeaBlockAudio: {
        CeaSADDataBlock a;
        cea.GetAudioDataBlock(0, &a);
        cea.SetAudioDataBlock(0, &a);
        QCOMPARE(image, stored);
        a.sad[0].channels = 6;
        cea.SetAudioDataBlock(0, &a);
        break;
    }
    case CeaBlockHdmiVsdb: {
        CeaHdmiVSDB v;
        cea.GetHdmiVSDB(0, &v);
        // The row's block declares 3D_Multi_present 2 and one detailed descriptor, so the mask and
        // the descriptor are both written back.
        QCOMPARE(v.multi3D, 2u);
        QCOMPARE(v.descriptor3DCount, 1u);
        cea.SetHdmiVSDB(0, &v);
        QCOMPARE(image, stored);
        v.supportsAI = false;
        v.maxTmdsClock = 300;
        v.cnc0 = true;
        v.structure3D = static_cast<quint8>(v.structure3D & ~4u); // top-and-bottom off
        v.descriptors3D[0].detail = 2;
        cea.SetHdmiVSDB(0, &v);
        break;
    }
    default:
        QFAIL("unexpected kind");
    }
    // Only the first data block is compared, over the length of the expected bytes.
    QCOMPARE(image.mid(132, expected.size()).toHex(), expected.toHex());
    QVERIFY(VyrTest::sumsToZero(p, 128));
}

void tst_CeaDataBlocks::genericDataBlock()
{
    Sample s(QStringLiteral("cta-hdr-del41d9-3.bin"));
    const int i = s.find(CeaBlockVendorSpecific);
    QVERIFY(i >= 0);
    const QByteArray original = s.dataBlockBytes(i);
    CeaGenericDataBlock g;
    s.block->GetGenericDataBlock(static_cast<unsigned>(i), &g);
    QCOMPARE(g.hasOui, 1u);
    // The OUI bytes are stored least significant first, so 0x00001A is read from the bytes 1a 00
    // 00.
    QCOMPARE(g.oui, 0x00001Au);
    QCOMPARE(g.payloadLength, static_cast<quint32>(original.size() - 4));
    QCOMPARE(
        QByteArray(reinterpret_cast<const char *>(g.payload), static_cast<int>(g.payloadLength)),
        original.mid(4));
    // The payload is capped at 28 bytes (31 less the OUI) and at the current payload plus the free
    // bytes.
    QCOMPARE(g.maxPayloadLength,
             qMin(28u, g.payloadLength + s.block->freeDataBlockBytes() + s.block->freeDtdBytes()));
    s.block->SetGenericDataBlock(static_cast<unsigned>(i), &g);
    QCOMPARE(s.dataBlockBytes(i), original);

    g.oui = 0x00044B;
    // A shorter payload keeps its first bytes. The header 0x65 is length 5, and the OUI 0x00044B
    // is written as 4b 04 00.
    g.payloadLength = 2;
    s.block->SetGenericDataBlock(static_cast<unsigned>(i), &g);
    QCOMPARE(s.dataBlockBytes(i).toHex(), QByteArray("654b0400") + original.mid(4, 2).toHex());
    QVERIFY(invariantFault(*s.block, s.bytes()).isEmpty());
    VYR_REQUIRE_EDID_DECODE();
    compareWithEdidDecode(*s.block, s.image);
    // edid-decode names the owner of a known OUI in its title; the OUI number is compared.
    const QVector<CtaReport> reports = decodeCta(s.image);
    QVERIFY(!reports.isEmpty());
    const QStringList titles = reports.first().titles;
    QVERIFY(std::any_of(titles.begin(), titles.end(), [](const QString &title) {
        return title.startsWith(QLatin1String("Vendor-Specific Data Block"))
               && title.endsWith(QLatin1String(", OUI 00-04-4B:"));
    }));

    // A vendor-specific block too short for an OUI: the bytes stay within the block.
    QByteArray image = baseBlock()
                       + makeExt(0, 0,
                                 QByteArray::fromHex("62AABB"
                                                     "4101"));
    CeaExtBlock small(VyrTest::bytes(image) + 128, 128, 128, nullptr);
    CeaGenericDataBlock h;
    small.GetGenericDataBlock(0, &h);
    QCOMPARE(h.payloadLength, 2u);
    h.oui = 0xFFFFFF;
    h.payload[0] = 0x11;
    h.payload[1] = 0x22;
    small.SetGenericDataBlock(0, &h);
    // The two payload bytes are written in place and the OUI is not written. The header 62 and the
    // next block 4101 stay.
    QCOMPARE(image.mid(132, 5).toHex(), QByteArray("6211224101"));
}

void tst_CeaDataBlocks::heldLengthBelowTheLeast_data()
{
    QTest::addColumn<QByteArray>("collection"); // its first data block is set to nothing
    QTest::addColumn<bool>("held");             // with that length held, as read
    QTest::addColumn<QByteArray>("written");    // the first bytes of the collection then

    // An extended-tag block of length 7. Held, it becomes a0, length 0 with tag 5; not held, it
    // stays as it is.
    const QByteArray dtc = QByteArray::fromHex("a700000000000000");
    const QByteArray audio = QByteArray::fromHex("23090707");
    const QByteArray video = QByteArray::fromHex("4101");
    const QByteArray vendor = QByteArray::fromHex("63000000");
    // Each block kind is run both held and not held. Only the held rows may shorten the block
    // below the least size of its kind.
    for (const bool held : {true, false}) {
        const char *how = held ? "held" : "not held";
        QTest::addRow("VESA DTC, %s", how)
            << dtc << held << (held ? QByteArray("a0") : dtc.toHex());
        QTest::addRow("audio, %s", how)
            << audio << held << (held ? QByteArray("20") : audio.toHex());
        QTest::addRow("video, %s", how)
            << video << held << (held ? QByteArray("40") : video.toHex());
        // Read as a tag byte alone, given an IEEE OUI since: the size read cuts into it.
        QTest::addRow("vendor block with an OUI, %s", how)
            << vendor << held << (held ? QByteArray("60") : vendor.toHex());
    }
}

// A length below the least of the block's kind (no payload byte, no descriptor) is written only
// when the record holds it as the length read: 0 held is a length like any other.
void tst_CeaDataBlocks::heldLengthBelowTheLeast()
{
    // The first data block is always given the empty record. The row decides only whether that
    // length is held as read.
    QFETCH(QByteArray, collection);
    QFETCH(bool, held);
    QFETCH(QByteArray, written);
    QByteArray image = baseBlock() + makeExt(0, 0, collection);
    CeaExtBlock cea(VyrTest::bytes(image) + 128, 128, 128, nullptr);
    switch (cea.GetDataBlockID(0)) {
    case CeaBlockAudio: {
        CeaSADDataBlock audio;
        cea.GetAudioDataBlock(0, &audio);
        audio.count = 0;
        // CeaNoHeld marks the record as holding no length, so a count of 0 is below the least size
        // and is refused.
        audio.heldCount = held ? 0 : CeaNoHeld;
        cea.SetAudioDataBlock(0, &audio);
        break;
    }
    case CeaBlockVideo: {
        CeaSVDDataBlock video;
        cea.GetVideoDataBlock(0, &video);
        video.count = 0;
        video.heldCount = held ? 0 : CeaNoHeld;
        cea.SetVideoDataBlock(0, &video);
        break;
    }
    default: {
        CeaGenericDataBlock generic;
        cea.GetGenericDataBlock(0, &generic);
        generic.payloadLength = 0;
        // For generic blocks the held size is 1 when held and 0 when not.
        generic.heldSize = held ? 1 : 0;
        // A block whose header is longer now than the size read (an IEEE OUI) asks for that size.
        generic.toHeldSize = cea.dataBlockEntry(0)->headerLength > 1 ? 1 : 0;
        cea.SetGenericDataBlock(0, &generic);
        break;
    }
    }
    // written is in hex, so half its length in bytes is compared.
    QCOMPARE(image.mid(132, written.size() / 2).toHex(), written);
    QVERIFY(VyrTest::sumsToZero(VyrTest::bytes(image) + 128, 128));
}

void tst_CeaDataBlocks::threeDSupport_data()
{
    QTest::addColumn<QString>("sample");
    QTest::newRow("3D mask and 3D VIC list") << QStringLiteral("cta-basic-sny4803-3.bin");
    QTest::newRow("3D structures") << QStringLiteral("cta-basic-bnqad03-4.bin");
}

// The table built from a block with 3D data holds what edid-decode reads from it: the
// formats every 3D sink has for the mandatory VICs, the structures of the masked VICs and the
// formats of the listed VICs.
void tst_CeaDataBlocks::threeDSupport()
{
    QFETCH(QString, sample);
    Sample s(sample);
    // Indexes 0 to 64. VIC 0 is not used, and any VIC above 64 would fall outside the table.
    unsigned char expected[65] = {};
    VYR_REQUIRE_EDID_DECODE();
    const QStringList lines = s.section(QStringLiteral("Vendor-Specific Data Block (HDMI)"));
    // With 3D present, the mandatory VICs get their formats whether or not other 3D data follows.
    if (lines.contains(QStringLiteral("3D present"))) {
        CeaSVDDataBlock all;
        s.block->GetAllSVDs(&all);
        for (unsigned k = 0; k < all.count; ++k) {
            const unsigned vic = all.svd[k].vic;
            // VICs 32, 4 and 19 get frame packing and top-and-bottom. The interlaced VICs 5 and 20
            // below get side-by-side (half).
            if (vic == 32 || vic == 4 || vic == 19) // 1080p24, 720p60, 720p50
                expected[vic] = Cea3DFramePacking | Cea3DTopAndBottom;
            if (vic == 5 || vic == 20) // 1080i60, 1080i50
                expected[vic] = Cea3DSideBySideHalf;
        }
    }
    unsigned char all = 0;
    if (lines.contains(QStringLiteral("3D: Frame-packing")))
        all |= Cea3DFramePacking;
    if (lines.contains(QStringLiteral("3D: Side-by-side (half, horizontal)")))
        all |= Cea3DSideBySideHalf;
    if (lines.contains(QStringLiteral("3D: Top-and-bottom")))
        all |= Cea3DTopAndBottom;
    // Tracks which list of edid-decode's VIC lines is being read. VIC lines before either heading
    // don't count.
    enum { None, Masked, Specific } part = None;
    static const QRegularExpression vicLine(QStringLiteral("^VIC\\s+(\\d+):"));
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("3D VIC indices that support")))
            part = Masked;
        else if (line.startsWith(QLatin1String("3D VIC indices with specific")))
            part = Specific;
        const QRegularExpressionMatch m = vicLine.match(line);
        // Lines that are not VIC lines, or that come before the first heading, are skipped.
        if (!m.hasMatch() || part == None)
            continue;
        const int vic = m.captured(1).toInt();
        // A masked VIC supports every structure that the block lists for all VICs.
        if (part == Masked)
            expected[vic] |= all;
        else if (line.endsWith(QLatin1String("(frame packing)")))
            expected[vic] |= Cea3DFramePacking;
        else if (line.endsWith(QLatin1String("(top-and-bottom)")))
            expected[vic] |= Cea3DTopAndBottom;
        else if (line.contains(QLatin1String("(side-by-side")))
            expected[vic] |= Cea3DSideBySideHalf;
    }
    // Both samples list 3D structures, so an empty set would mean the lines were not found.
    QVERIFY(all != 0);
    for (unsigned vic = 1; vic <= 64; ++vic)
        QVERIFY2(s.block->Get3DSupport(vic) == expected[vic],
                 qPrintable(QStringLiteral("VIC %1: %2 instead of %3")
                                .arg(vic)
                                .arg(s.block->Get3DSupport(vic))
                                .arg(expected[vic])));
    // VICs outside 1 to 64 have no entry in the table and give 0.
    QCOMPARE(static_cast<int>(s.block->Get3DSupport(0)), 0);
    QCOMPARE(static_cast<int>(s.block->Get3DSupport(65)), 0);

    // Writing the video block in another order moves the 3D data with the SVDs.
    CeaSVDDataBlock v;
    const unsigned video = static_cast<unsigned>(s.find(CeaBlockVideo));
    s.block->GetVideoDataBlock(video, &v);
    // Reversing the SVDs moves every VIC's position, so a 3D mask that tracks positions must move
    // with them to keep the table per VIC.
    std::reverse(v.svd, v.svd + v.count);
    s.block->SetVideoDataBlock(video, &v);
    QByteArray copy = s.image;
    // A second object parses a copy of the written bytes. Its table, taken from the bytes alone,
    // must match the first object's.
    CeaExtBlock again(VyrTest::bytes(copy) + s.at, 128, 128, nullptr);
    for (unsigned vic = 1; vic <= 64; ++vic)
        QCOMPARE(static_cast<int>(s.block->Get3DSupport(vic)),
                 static_cast<int>(again.Get3DSupport(vic)));
}

void tst_CeaDataBlocks::threeDFirstSixteen()
{
    // 18 SVDs (VIC 1..18), an HDMI VSDB with 3D structure top-and-bottom for all VICs.
    QByteArray svds = QByteArray::fromHex("52");
    // VIC numbers 1 to 18 are stored as the SVD bytes themselves, none of them native. The header
    // 0x52 is tag 2 with length 18.
    for (int vic = 1; vic <= 18; ++vic)
        svds += static_cast<char>(vic);
    // The DTD offset is 36: 4 plus the 19 bytes of the video block plus the 13 bytes of the VSDB.
    QByteArray image =
        baseBlock()
        + makeExt(36, 0, svds + QByteArray::fromHex("6C030C00 1000 00 00 20 20 02 0040"));
    CeaExtBlock block(VyrTest::bytes(image) + 128, 128, 128, nullptr);
    CeaHdmiVSDB v;
    // The VSDB is data block 1, after the video block.
    block.GetHdmiVSDB(1, &v);
    // 3D_Multi_present 1 applies the structure mask to the first 16 SVDs, so VICs 17 and 18 must
    // get no 3D format.
    QCOMPARE(v.multi3D, 1u);
    QCOMPARE(static_cast<int>(v.structure3D), static_cast<int>(Cea3DTopAndBottom));
    for (unsigned vic = 1; vic <= 18; ++vic)
        QCOMPARE(static_cast<int>(block.Get3DSupport(vic)),
                 vic <= 16 ? static_cast<int>(Cea3DTopAndBottom) : 0);
    VYR_REQUIRE_EDID_DECODE();
    const QVector<CtaReport> reports = decodeCta(image);
    QVERIFY(!reports.isEmpty());
    const QStringList lines = reports.first().lines;
    // The title is indented by two spaces and its lines go deeper, so the untrimmed line keeps six
    // spaces.
    QVERIFY(lines.contains(QStringLiteral("      3D: Top-and-bottom")));
}

void tst_CeaDataBlocks::locationsAndCells()
{
    Sample s(QStringLiteral("cta-basic-sny4803-3.bin"));
    const unsigned i = static_cast<unsigned>(s.find(CeaBlockHdmiVsdb));
    const CeaDataBlockEntry *e = s.block->dataBlockEntry(i);
    // Image offset of the VSDB's header byte: the CTA block's start, 4 header bytes, and the entry
    // offset.
    const unsigned start = static_cast<unsigned>(s.at) + 4 + e->offset;
    const auto *base = reinterpret_cast<const unsigned char *>(s.image.constData());
    // Turns a list of one location into "offset+length" and anything else into "?", so a wrong
    // count fails the comparison too.
    auto at = [](const QList<EdidItemLocation> &l) {
        return l.size() == 1 ? QStringLiteral("%1+%2").arg(l[0].offset).arg(l[0].length)
                             : QStringLiteral("?");
    };
    // Builds the expected string from a byte position within the VSDB, counted from its header
    // byte.
    auto loc = [&](unsigned pos, unsigned length) {
        return QStringLiteral("%1+%2").arg(start + pos).arg(length);
    };
    QCOMPARE(at(s.block->GetHdmiVSDBLocation(45, i, 0, base)), loc(4, 2));
    QCOMPARE(at(s.block->GetHdmiVSDBLocation(57, i, 0, base)), loc(7, 1));
    QCOMPARE(at(s.block->GetHdmiVSDBLocation(60, i, 0, base)), loc(8, 1));
    // The HDMI video part's presence row: its flag's byte 8, then the part (no latency here):
    // the video and count bytes and 10 bytes of 3D data.
    const QList<EdidItemLocation> caps = s.block->GetHdmiVSDBLocation(70, i, 0, base);
    QCOMPARE(caps.size(), 2);
    QCOMPARE(at({caps[0]}), loc(8, 1));
    // 12 bytes: the video byte, the length byte and 10 bytes of 3D data.
    QCOMPARE(at({caps[1]}), loc(9, 12));
    QCOMPARE(at(s.block->GetHdmiVSDBLocation(78, i, 0, base)), loc(11, 1));
    QCOMPARE(at(s.block->GetHdmiVSDBLocation(79, i, 0, base)), loc(12, 1));
    // The all-ones row asks for the whole data block, from its header byte over e->size bytes.
    QCOMPARE(at(s.block->GetHdmiVSDBLocation(0xFFFFFFFFu, i, 0, base)), loc(0, e->size));

    QString name, description;
    // Cell 2 is byte 2 of the data block, the second OUI byte (IEEE byte [1]).
    s.block->fillCellDataBlock(2, i, &name, &description);
    QCOMPARE(name, QStringLiteral("Byte[1] of IEEE Registration Identifier"));
    QCOMPARE(description, QStringLiteral("(HDMI Vendor Specific Data Block)"));
    name.clear();
    description.clear();
    s.block->fillCellDataBlock(13, i, &name, &description);
    QCOMPARE(name, QStringLiteral("Subset of First 16 VICs which support 3D Formats (VICs 15..8)"));
    description.clear();
    s.block->fillCellDataBlock(15, i, &name, &description);
    QCOMPARE(name, QStringLiteral("3D Structure/3D VIC Index"));
    QCOMPARE(description,
             QStringLiteral("(HDMI Vendor Specific Data Block). Detailed 3D Descriptor[0]"));

    const unsigned a = static_cast<unsigned>(s.find(CeaBlockAudio));
    // SAD 1 starts at audioStart + 1 + 3: one header byte and the three bytes of SAD 0.
    const unsigned audioStart =
        static_cast<unsigned>(s.at) + 4 + s.block->dataBlockEntry(a)->offset;
    // The format shares byte 0 of the SAD with the channel count; the rates are byte 1.
    QCOMPARE(at(s.block->GetAudioDataBlockLocation(29, a, 1, base)),
             QStringLiteral("%1+1").arg(audioStart + 1 + 3));
    QCOMPARE(at(s.block->GetAudioDataBlockLocation(30, a, 1, base)),
             QStringLiteral("%1+1").arg(audioStart + 1 + 3 + 1));
    QCOMPARE(at(s.block->GetAudioDataBlockLocation(37, a, 1, base)),
             QStringLiteral("%1+1").arg(audioStart + 1 + 3));
    // The format row lights the byte that holds the format code (bits 6-3 of SAD byte 0), not
    // the sample rates of byte 1.
    const QList<EdidItemLocation> format = s.block->GetAudioDataBlockLocation(29, a, 1, base);
    QCOMPARE(at(format), QStringLiteral("%1+1").arg(audioStart + 1 + 3));
    CeaSADDataBlock sads;
    s.block->GetAudioDataBlock(a, &sads);
    // Bits 6 to 3 of the lit byte must decode to the format code that the block reports for SAD 1.
    QCOMPARE((static_cast<unsigned char>(s.image.at(static_cast<int>(format[0].offset))) >> 3)
                 & 0xFu,
             sads.sad[1].formatCode);
    QCOMPARE(at(s.block->GetAudioDataBlockLocation(40, a, 1, base)),
             QStringLiteral("%1+1").arg(audioStart + 1 + 3 + 2));
    // Row 28 takes all three bytes of the descriptor.
    QCOMPARE(at(s.block->GetAudioDataBlockLocation(28, a, 1, base)),
             QStringLiteral("%1+3").arg(audioStart + 1 + 3));
    s.block->fillCellDataBlock(5, a, &name, &description);
    QCOMPARE(name, QStringLiteral("Supported Audio Rates"));
    QCOMPARE(description, QStringLiteral("(Audio Data Block). Short Audio Descriptor[1]"));

    const unsigned vc = static_cast<unsigned>(s.find(CeaBlockVideoCapability));
    const unsigned capsStart =
        static_cast<unsigned>(s.at) + 4 + s.block->dataBlockEntry(vc)->offset;
    // Byte 2 of the video capability block follows its tag and extended-tag bytes.
    QCOMPARE(at(s.block->GetVideoCapsLocation(99, vc, base)),
             QStringLiteral("%1+1").arg(capsStart + 2));
    // The generic location of row 115 is byte 1 of the block, its extended-tag byte.
    QCOMPARE(at(s.block->GetGenericDataBlockLocation(115, vc, 0, base)),
             QStringLiteral("%1+1").arg(capsStart + 1));
    // Block 0, SVD 2: the CTA header, then the block's header byte, then two SVDs. The offset
    // holds only if the video block is the sample's first data block.
    QCOMPARE(at(s.block->GetVideoDataBlockLocation(43, 0, 2, base)),
             QStringLiteral("%1+1").arg(static_cast<unsigned>(s.at) + 4 + 1 + 2));
    // An index past the last data block gives no location.
    QVERIFY(s.block->GetVideoDataBlockLocation(43, 99, 2, base).isEmpty());
}

QTEST_GUILESS_MAIN(tst_CeaDataBlocks)
#include "tst_ceadatablocks.moc"
