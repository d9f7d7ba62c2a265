// The three timing codecs of DataBlock (detailed timing, standard timing, CVT 3-byte code) and
// the detailed-timing-to-mode conversion, checked against the real samples and edid-decode.

#include "edidreport.h"
#include "model/datablock.h"
#include "testskip.h"
#include "vyrtestutil.h"

#include <QRegularExpression>
#include <QTest>

#include <cmath>

namespace {

// Builds a DataBlock from 0 and a null pointer so the non-static codec members
// (edidToDetailedTiming, edidToModeInfo, setBorderActiveState) can be called without loading a
// sample.
class CodecBlock : public DataBlock
{
public:
    CodecBlock()
        : DataBlock(0, nullptr)
    {}

protected:
    // Overridden to do nothing, so no checksum work runs through this test block.
    void recalcCheckSum() override {}
};

// Views the bytes from offset onward as the packed descriptor without copying, so the array must
// outlive the pointer and hold at least offset + 18 bytes.
const EdidDetailedTiming *asDtd(const QByteArray &bytes, int offset = 0)
{
    return reinterpret_cast<const EdidDetailedTiming *>(bytes.constData() + offset);
}

// Uses data() rather than constData(), which detaches a shared QByteArray; after "out = bytes",
// writes through this pointer change out only and bytes stays the reference.
EdidDetailedTiming *asDtd(QByteArray &bytes, int offset = 0)
{
    return reinterpret_cast<EdidDetailedTiming *>(bytes.data() + offset);
}

// at() returns a char that may be signed; going through unsigned char makes 0xFF read as 255
// instead of a sign-extended huge value.
unsigned byteAt(const QByteArray &bytes, int i)
{
    return static_cast<unsigned char>(bytes.at(i));
}

// One detailed timing as edid-decode prints it.
struct ReferenceDtd
{
    // Sizes are in pixels and lines; for an interlaced timing the height is the frame height as
    // the report prints it (1080 for 1080i), not the field count.
    unsigned width = 0, height = 0;
    bool interlaced = false;
    double mhz = 0;
    unsigned hFront = 0, hSync = 0, hBack = 0, vFront = 0, vSync = 0, vBack = 0;
    // -1 means the DTD line had no "(h mm x v mm)" suffix; differences() then skips the image-size
    // check.
    int hMm = -1, vMm = -1;
};

// Detailed timings of the sections edid-decode titles "Block N, <kind>:", by block number.
QMap<int, QList<ReferenceDtd>> referenceDtds(const QString &report, QMap<int, QString> *kinds)
{
    // Matches a section header such as "Block 1, CTA-861 Extension Block:", capturing the block
    // number and the kind text after the comma.
    static const QRegularExpression blockRe(QStringLiteral("^Block (\\d+), (.*):$"));
    // Captures width, height, an optional "i" for interlaced, the clock in MHz and, when present,
    // the two image sizes in millimetres.
    static const QRegularExpression dtdRe(
        QStringLiteral("^\\s+DTD(?: \\d+)?:\\s+(\\d+)x(\\d+)(i?)\\s+[\\d.]+ Hz.*?([\\d.]+) MHz"
                       "(?: \\((\\d+) mm x (\\d+) mm\\))?"));
    QMap<int, QList<ReferenceDtd>> out;
    // Stays -1 until the first header, so DTD lines before any header are dropped by the block >=
    // 0 test.
    int block = -1;
    // The record that the following porch lines belong to; null when no open record should take
    // them.
    ReferenceDtd *current = nullptr;
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const auto b = blockRe.match(line);
        if (b.hasMatch()) {
            block = b.captured(1).toInt();
            kinds->insert(block, b.captured(2));
            // A new section closes any open record so its porch lines cannot land in the previous
            // block's timing.
            current = nullptr;
            continue;
        }
        const auto d = dtdRe.match(line);
        if (d.hasMatch() && block >= 0) {
            ReferenceDtd r;
            r.width = d.captured(1).toUInt();
            r.height = d.captured(2).toUInt();
            r.interlaced = !d.captured(3).isEmpty();
            r.mhz = d.captured(4).toDouble();
            if (!d.captured(5).isEmpty()) {
                r.hMm = d.captured(5).toInt();
                r.vMm = d.captured(6).toInt();
            }
            out[block].append(r);
            // Taken after the append; the next append to this list replaces current anyway, so the
            // pointer is never used across a reallocation.
            current = &out[block].last();
            continue;
        }
        // Every line that is neither a header nor a DTD goes to readPorchLine with the open
        // record; a vertical line closes the record.
        if (readPorchLine(line, current) == PorchLine::Vertical)
            current = nullptr; // the second field line of an interlaced timing repeats it
    }
    return out;
}

// Byte offsets (within the block) of the detailed timings of one block of a given kind.
QList<int> dtdOffsets(const QByteArray &block, const QString &kind)
{
    QList<int> offsets;
    // A slot holds a timing when its two pixel-clock bytes are not both zero; a zero clock marks a
    // display descriptor instead.
    auto hasClock = [&](int at) { return byteAt(block, at) != 0 || byteAt(block, at + 1) != 0; };
    // The base block has four fixed 18-byte slots; each is tested on its own, so a display
    // descriptor between two timings does not end the scan.
    if (kind == QLatin1String("Base EDID")) {
        for (int at : {54, 72, 90, 108})
            if (hasClock(at))
                offsets << at;
    } else if (kind == QLatin1String("CTA-861 Extension Block")) {
        // Byte 2 is the offset where the timings start; values below 4 give no timings. The scan
        // stops at the first zero-clock slot or when a slot would reach the checksum byte, e.g. d
        // = 100 allows 100..117 only, since 118 + 18 > 127.
        const int d = static_cast<int>(byteAt(block, 2));
        for (int at = d; d >= 4 && at + 18 <= 127 && hasClock(at); at += 18)
            offsets << at;
    } else if (kind == QLatin1String("Video Timing Extension Block")) {
        // Byte 2 is the timing count and slots start at byte 5 without a clock test; the bound
        // caps the list at six slots (5 + 18 * 7 = 131 > 127), whatever the count says. Other
        // kinds give an empty list.
        const int count = static_cast<int>(byteAt(block, 2));
        for (int i = 0; i < count && 5 + 18 * (i + 1) <= 127; ++i)
            offsets << 5 + 18 * i;
    }
    return offsets;
}

// The fields in which a decoded detailed timing differs from edid-decode's; empty when none.
QString differences(const DetailedTiming &t, const ReferenceDtd &r)
{
    QStringList out;
    // vActive holds field lines for an interlaced timing, so it is doubled before comparing with
    // the printed frame height: 540 field lines against 1080i.
    if (t.hActive != r.width || t.vActive * (t.interlaced ? 2u : 1u) != r.height
        || t.interlaced != r.interlaced)
        out << QStringLiteral("size");
    // pixelClock is in 10 kHz units, so dividing by 100 gives MHz: 14850 becomes 148.5. The small
    // tolerance absorbs rounding of the printed decimal.
    if (std::abs(t.pixelClock / 100.0 - r.mhz) >= 1e-6)
        out << QStringLiteral("clock");
    // The report's front porch is the sync offset and its sync is the sync width; vertical back
    // porch is never compared.
    if (t.hSyncOffset != r.hFront || t.hSyncWidth != r.hSync || t.vSyncOffset != r.vFront
        || t.vSyncWidth != r.vSync)
        out << QStringLiteral("sync");
    // Horizontal blanking passes when it equals front + sync + back porch either with or without
    // the two horizontal borders added.
    if (t.hBlanking != r.hFront + r.hSync + r.hBack + 2 * t.hBorder
        && t.hBlanking != r.hFront + r.hSync + r.hBack)
        out << QStringLiteral("blanking");
    // Image size is only compared when the reference line carried millimetre sizes (hMm not -1).
    if (r.hMm >= 0 && (int(t.hImageSize) != r.hMm || int(t.vImageSize) != r.vMm))
        out << QStringLiteral("image size");
    return out.join(QStringLiteral(", "));
}

// A base block (EDID 1.4, digital input) whose first descriptor slot holds the 18 bytes of
// descriptor and whose other slots are dummy descriptors.
QByteArray baseBlockWith(const QByteArray &descriptor)
{
    QByteArray image(128, '\0');
    // The fixed 8-byte EDID header.
    image.replace(0, 8, QByteArray::fromHex("00ffffffffffff00"));
    // Bytes 8-9 and 18-20 are fixed values; bytes 18 and 19 are version 1 and revision 4.
    image[8] = 0x10;
    image[9] = static_cast<char>(0xAC);
    image[18] = 1;
    image[19] = 4;
    image[20] = static_cast<char>(0xA5);
    // Bytes 38-53 are the eight standard-timing slots, each set to 01 01, the unused code checked
    // in standardTimingUnusedCode.
    image.replace(38, 16, QByteArray(16, '\x01'));
    image.replace(54, 18, descriptor);
    // The other three slots keep a zero clock, so dtdOffsets and the reference see only the
    // descriptor in slot 54; byte 3 of each is set to 0x10.
    for (int slot : {72, 90, 108})
        image[slot + 3] = 0x10;
    // The checksum over bytes 0-126 goes into byte 127 and must be computed last, after every
    // other byte is set.
    image[127] = static_cast<char>(DataBlock::computeOneByteCheckSum(
        reinterpret_cast<const unsigned char *>(image.constData()), 127));
    return image;
}

// Maps byte 17's bits 6-5 and bit 0 to a stereo mode: v = bits65 * 2 + bit0, less one, with v = 0
// and v = 1 both giving 0. For example 0x61 gives v = 7 and mode 6, 0x20 gives mode 1, 0x01 gives
// mode 0.
unsigned stereoOf(unsigned flags)
{
    const unsigned v = ((flags >> 5) & 3u) * 2u + (flags & 1u);
    return v ? v - 1u : 0u;
}

} // namespace

// QTest runs the private slots in declaration order, each _data slot feeding the rows of the test
// of the same name.
class tst_TimingCodecs : public QObject
{
    Q_OBJECT

private slots:
    void detailedTimingFields_data();
    void detailedTimingFields();
    void detailedTimingMaximaAndTruncation();
    void detailedTimingOverSamples_data();
    void detailedTimingOverSamples();
    void detailedTimingFlagsAllPatterns();
    void detailedTimingStereoOverOtherOldFlags();
    void standardTiming_data();
    void standardTiming();
    void standardTimingUndefinedAndKeptBits();
    void standardTimingUnusedCode();
    void cvtCode_data();
    void cvtCode();
    void cvtCodeAgainstReferenceDecoder();
    void cvtCodeEmptyAndEdges();
    void nullPointersDoNothing();
    void modeInfo_data();
    void modeInfo();
    void modeInfoBorders();
};

// A few hand-decoded descriptors, field by field, and back to the same bytes.
void tst_TimingCodecs::detailedTimingFields_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<uint>>("numbers"); // clock, hA, vA, hB, vB, hSO, hSW, vSO, vSW,
                                              // hBorder, vBorder, hMm, vMm, stereo, syncType
    QTest::addColumn<QList<bool>>("flags");   // interlaced, flag bit 2, flag bit 1

    // The clock is little-endian in bytes 0-1: 02 3a is 0x3A02 = 14850, i.e. 148.5 MHz. Byte 17
    // 0x1E gives sync type 3 in bits 4-3 and both flag bits 2 and 1.
    QTest::newRow("1920x1080p60") << QByteArray::fromHex("023a801871382d40582c4500c48e2100001e")
                                  << QList<uint>{14850, 1920, 1080, 280, 45,  88, 44, 4,
                                                 5,     0,    0,    708, 398, 0,  3}
                                  << QList<bool>{false, true, true};
    // An interlaced descriptor stores field lines, so vActive is 540 and vSyncOffset 2; byte 17
    // 0x9E adds bit 7 to the progressive row's flags.
    QTest::newRow("1920x1080i60, 1218 x 685 mm")
        << QByteArray::fromHex("011d8018711c1620582c2500c2ad4200009e")
        << QList<uint>{7425, 1920, 540, 280, 22, 88, 44, 2, 5, 0, 0, 1218, 685, 0, 3}
        << QList<bool>{true, true, true};
    // Each split field mixes a low byte with a nibble or bit pair from a shared byte: hActive
    // 0x512 is byte 2 (0x12) plus the high nibble of byte 4 (0x56), hBlanking 0x634 is byte 3 plus
    // its low nibble. Byte 17 0x7F yields stereo 6.
    QTest::newRow("high bits of every split field")
        << QByteArray::fromHex("ffff123456789abcdef5a5b6c7d80102e77f")
        << QList<uint>{0xFFFF, 0x512, 0xB78, 0x634, 0xC9A, 0x2DE, 0x3F5, 0x1A,
                       0x25,   2,     0xE7,  0xC7,  0x1D8, 6,     3}
        << QList<bool>{false, true, true};
    QTest::newRow("every split field just past one byte")
        << QByteArray::fromHex("00040002110103110001014500011100001e")
        << QList<uint>{1024, 256, 257, 258, 259, 256, 1, 16, 17, 0, 0, 256, 257, 0, 3}
        << QList<bool>{false, true, true};
    // Byte 17 0x18 sets only sync type 3, so all three flags are false.
    QTest::newRow("past 2047 and at the largest of 12 bits")
        << QByteArray::fromHex("ffffff01f800ff8fffffffffff00f8000018")
        << QList<uint>{0xFFFF, 4095, 2048, 2049, 4095, 1023, 1023, 63, 63, 0, 0, 4095, 2048, 0, 3}
        << QList<bool>{false, false, false};
}

void tst_TimingCodecs::detailedTimingFields()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<uint>, numbers);
    QFETCH(QList<bool>, flags);
    CodecBlock block;
    DetailedTiming t;
    block.edidToDetailedTiming(asDtd(bytes), &t);
    const QList<uint> got{t.pixelClock,  t.hActive,    t.vActive,     t.hBlanking,  t.vBlanking,
                          t.hSyncOffset, t.hSyncWidth, t.vSyncOffset, t.vSyncWidth, t.hBorder,
                          t.vBorder,     t.hImageSize, t.vImageSize,  t.stereoMode, t.syncType};
    QCOMPARE(got, numbers);
    QCOMPARE((QList<bool>{t.interlaced, t.syncFlag2, t.syncFlag1}), flags);

    QByteArray out = bytes;
    DataBlock::detailedTimingToEdid(&t, asDtd(out));
    QCOMPARE(out.toHex(), bytes.toHex());
    // Into a zeroed descriptor too: every bit comes from the record (no stereo kept here).
    if (t.stereoMode != 0 || (byteAt(bytes, 17) & 0x61u) == 0) {
        QByteArray fresh(18, '\0');
        DataBlock::detailedTimingToEdid(&t, asDtd(fresh));
        QCOMPARE(fresh.toHex(), bytes.toHex());
    }

    // edid-decode reads the same timing; a back porch below zero, which it prints negative,
    // is left out.
    if (t.hBlanking < t.hSyncOffset + t.hSyncWidth || t.vBlanking < t.vSyncOffset + t.vSyncWidth)
        return;
    VYR_REQUIRE_EDID_DECODE();
    QMap<int, QString> kinds;
    // The descriptor sits in slot 54 of a synthetic block with dummy slots, so block 0 of the
    // report should list exactly this one timing.
    const QList<ReferenceDtd> refs =
        referenceDtds(VyrTest::edidDecode(baseBlockWith(bytes)), &kinds).value(0);
    QCOMPARE(refs.size(), 1);
    // An empty string means every compared field agrees.
    QCOMPARE(differences(t, refs.first()), QString());
}

void tst_TimingCodecs::detailedTimingMaximaAndTruncation()
{
    DetailedTiming t;
    // Every field at the top of its width, all flags set, sync type 3 and stereo 6 (bits 6-5 and 0
    // set) must fill all 18 bytes with 0xFF, showing each bit of the descriptor is written from
    // some field.
    t.pixelClock = 0xFFFF;
    t.hActive = t.vActive = t.hBlanking = t.vBlanking = 4095;
    t.hSyncOffset = t.hSyncWidth = 1023;
    t.vSyncOffset = t.vSyncWidth = 63;
    t.hImageSize = t.vImageSize = 4095;
    // Borders of 255 fill bytes 15 and 16 entirely.
    t.hBorder = t.vBorder = 255;
    t.interlaced = t.syncFlag1 = t.syncFlag2 = true;
    t.syncType = 3;
    t.stereoMode = 6;
    QByteArray out(18, '\0');
    DataBlock::detailedTimingToEdid(&t, asDtd(out));
    QCOMPARE(out, QByteArray(18, '\xFF'));

    // Values beyond a field's width keep only its low bits and leave the neighbours alone.
    DetailedTiming wide;
    // Oversized values keep their low bits: 4101 in a 12-bit field stores 5, 0x11234 in the 16-bit
    // clock stores 0x1234, 66 and 67 in 6-bit fields store 2 and 3, and 265 in the 8-bit border
    // stores 9.
    wide.hActive = 4096 + 5;
    wide.hBlanking = 4096 + 7;
    wide.vSyncOffset = 64 + 2;
    wide.vSyncWidth = 64 + 3;
    wide.pixelClock = 0x10000 + 0x1234;
    wide.hBorder = 256 + 9;
    // Written over the all-0xFF bytes from the first half; only the oversized fields are read back
    // and compared.
    DataBlock::detailedTimingToEdid(&wide, asDtd(out));
    CodecBlock block;
    DetailedTiming back;
    block.edidToDetailedTiming(asDtd(out), &back);
    QCOMPARE(back.hActive, 5u);
    QCOMPARE(back.hBlanking, 7u);
    QCOMPARE(back.vSyncOffset, 2u);
    QCOMPARE(back.vSyncWidth, 3u);
    QCOMPARE(back.pixelClock, 0x1234u);
    QCOMPARE(back.hBorder, 9u);
}

void tst_TimingCodecs::detailedTimingOverSamples_data()
{
    QTest::addColumn<QString>("name");
    // One row per sample file, named after it.
    for (const QString &name : VyrTest::sampleNames())
        QTest::newRow(qPrintable(name)) << name;
}

// Every detailed timing of every sample (base, CTA-861 and VTB-EXT blocks): decoding agrees
// with edid-decode, and encoding the decoded record gives the same 18 bytes.
void tst_TimingCodecs::detailedTimingOverSamples()
{
    // Skips rather than fails on machines without the reference decoder.
    if (!VyrTest::haveEdidDecode())
        VYR_SKIP("edid-decode is not installed");
    QFETCH(QString, name);
    const QByteArray sample = VyrTest::readSample(name);
    QMap<int, QString> kinds;
    // The report is parsed once per sample; kinds maps each block number to its header text.
    const auto reference = referenceDtds(VyrTest::edidDecode(sample), &kinds);

    CodecBlock block;
    int checked = 0;
    for (auto it = kinds.cbegin(); it != kinds.cend(); ++it) {
        const int index = it.key();
        if (it.value() != QLatin1String("Base EDID")
            && it.value() != QLatin1String("CTA-861 Extension Block")
            && it.value() != QLatin1String("Video Timing Extension Block"))
            continue; // DisplayID timings have their own layout
        // Each EDID block is 128 bytes, so block N starts at N * 128.
        const QByteArray bytes = sample.mid(index * 128, 128);
        const QList<int> offsets = dtdOffsets(bytes, it.value());
        const QList<ReferenceDtd> refs = reference.value(index);
        // Equal counts show the slot rules in dtdOffsets pick the same timings the reference
        // lists, which also keeps the index pairing below aligned.
        QCOMPARE(offsets.size(), refs.size());
        for (int i = 0; i < offsets.size(); ++i) {
            const QString where = QStringLiteral("block %1 DTD %2").arg(index).arg(i);
            const QByteArray dtd = bytes.mid(offsets.at(i), 18);
            DetailedTiming t;
            block.edidToDetailedTiming(asDtd(dtd), &t);

            const QString differs = differences(t, refs.at(i));
            QVERIFY2(differs.isEmpty(), qPrintable(where + QStringLiteral(": ") + differs));

            // Encoding in place over the original bytes must reproduce them exactly, including the
            // bit-0 mono code only an existing byte can keep.
            QByteArray out = dtd;
            DataBlock::detailedTimingToEdid(&t, asDtd(out));
            QVERIFY2(out == dtd,
                     qPrintable(where + QStringLiteral(": ")
                                + QString::fromLatin1(out.toHex() + " != " + dtd.toHex())));
            ++checked;
        }
    }
    // A sample without any matching timing is reported as skipped, not as a pass that checked
    // nothing.
    if (checked == 0)
        VYR_SKIP("sample has no detailed timing in a base, CTA-861 or VTB-EXT block");
}

// All 256 values of byte 17 (every interlace, stereo and sync pattern): the decoded flags follow
// the bit table, and encoding in place gives the byte back.
void tst_TimingCodecs::detailedTimingFlagsAllPatterns()
{
    CodecBlock block;
    // A 1080p60 descriptor whose byte 17 is overwritten on each pass.
    QByteArray dtd = QByteArray::fromHex("023a801871382d40582c4500c48e21000000");
    for (unsigned flags = 0; flags < 256; ++flags) {
        dtd[17] = static_cast<char>(flags);
        DetailedTiming t;
        block.edidToDetailedTiming(asDtd(dtd), &t);
        // Byte 17 layout: bit 7 interlace, bits 4-3 sync type, bits 2 and 1 the two sync flags,
        // bits 6-5 with bit 0 the stereo code.
        QCOMPARE(t.interlaced, (flags & 0x80u) != 0);
        QCOMPARE(t.syncType, (flags >> 3) & 3u);
        QCOMPARE(t.syncFlag2, (flags & 0x04u) != 0);
        QCOMPARE(t.syncFlag1, (flags & 0x02u) != 0);
        QCOMPARE(t.stereoMode, stereoOf(flags));

        // All 256 bytes must come back, so the encoder has to keep the two mono codes (bits 6,5,0
        // = 000 and 001) apart even though both decode to stereo mode 0.
        QByteArray out = dtd;
        DataBlock::detailedTimingToEdid(&t, asDtd(out));
        QVERIFY2(out == dtd, qPrintable(QStringLiteral("byte 17 = 0x%1 -> 0x%2")
                                            .arg(flags, 2, 16, QLatin1Char('0'))
                                            .arg(byteAt(out, 17), 2, 16, QLatin1Char('0'))));
    }

    // The stereo code table (VESA E-EDID 1.4, table 3.22).
    const struct
    {
        unsigned bits65, bit0, mode;
    } table[] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 1}, {1, 1, 2},
                 {2, 0, 3}, {2, 1, 4}, {3, 0, 5}, {3, 1, 6}};
    for (const auto &row : table)
        QCOMPARE(stereoOf(row.bits65 << 5 | row.bit0), row.mode);
}

// Encoding over a descriptor whose old byte 17 holds a different stereo code.
void tst_TimingCodecs::detailedTimingStereoOverOtherOldFlags()
{
    // Old bytes cover mono with bit 0 clear (0x00) and set (0x01), stereo mode 1 (0x20), mode 6
    // (0x61) and every bit set (0xFF).
    for (unsigned mode = 0; mode <= 6; ++mode) {
        for (unsigned old : {0x00u, 0x01u, 0x20u, 0x61u, 0xFFu}) {
            QByteArray dtd(18, '\0');
            dtd[0] = 1;
            dtd[17] = static_cast<char>(old);
            DetailedTiming t;
            t.pixelClock = 1;
            t.stereoMode = mode;
            t.syncType = 2;
            DataBlock::detailedTimingToEdid(&t, asDtd(dtd));
            const unsigned flags = byteAt(dtd, 17);
            // 0x9E masks bits 7 and 4-1; 0x10 is sync type 2 in bits 4-3 with interlace and both
            // flags clear, so none of the old byte's values there may survive.
            QCOMPARE(flags & 0x9Eu, 0x10u); // interlace and sync bits from the record
            // Applies to old 0x00 and 0x01: writing mono over a mono byte leaves bit 0 as it was,
            // so 0x01 stays 0x01.
            if (mode == 0 && (old & 0x60u) == 0)
                QCOMPARE(flags & 0x61u, old & 0x01u); // mono over mono: bit 0 kept
            else
                QCOMPARE(stereoOf(flags), mode);
            if (mode == 0 && (old & 0x60u) != 0)
                QCOMPARE(flags & 0x61u, 0x01u); // mono over stereo writes 00 with bit 0 set
        }
    }
}

void tst_TimingCodecs::standardTiming_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<uint>("width");
    QTest::addColumn<uint>("refresh");
    QTest::addColumn<uint>("aspect");
    QTest::addColumn<QString>("aspectText"); // as edid-decode names it

    // Byte 0 is width / 8 - 31 (0xD1 = 209, (209 + 31) * 8 = 1920); byte 1 bits 7-6 pick the
    // aspect and bits 5-0 are rate - 60 (0xC0 gives 60 Hz). The aspect column holds enum values,
    // not the two-bit code.
    QTest::newRow("1920x1080 at 60")
        << QByteArray::fromHex("d1c0") << 1920u << 60u << 2u << QStringLiteral("16:9");
    QTest::newRow("1280x1024 at 60")
        << QByteArray::fromHex("8180") << 1280u << 60u << 5u << QStringLiteral("5:4");
    QTest::newRow("1024x768 at 60")
        << QByteArray::fromHex("6140") << 1024u << 60u << 4u << QStringLiteral("4:3");
    // 0x59: bits 7-6 = 01 give 4:3, bits 5-0 = 25 give 85 Hz; (0x31 + 31) * 8 = 640.
    QTest::newRow("640x480 at 85")
        << QByteArray::fromHex("3159") << 640u << 85u << 4u << QStringLiteral("4:3");
    QTest::newRow("1600x1000 at 60")
        << QByteArray::fromHex("a900") << 1600u << 60u << 3u << QStringLiteral("16:10");
    QTest::newRow("1440x900 at 75")
        << QByteArray::fromHex("950f") << 1440u << 75u << 3u << QStringLiteral("16:10");
    QTest::newRow("1280x720 at 60")
        << QByteArray::fromHex("81c0") << 1280u << 60u << 2u << QStringLiteral("16:9");
    // Both fields at their maximum: (255 + 31) * 8 = 2288 and 63 + 60 = 123 Hz; aspect bits 00
    // give 16:10.
    QTest::newRow("2288 wide at 123 (top of both ranges)")
        << QByteArray::fromHex("ff3f") << 2288u << 123u << 3u << QStringLiteral("16:10");
}

void tst_TimingCodecs::standardTiming()
{
    QFETCH(QByteArray, bytes);
    QFETCH(uint, width);
    QFETCH(uint, refresh);
    QFETCH(uint, aspect);
    QFETCH(QString, aspectText);

    StandardTiming t;
    DataBlock::edidToStandardTiming(reinterpret_cast<const EdidStandardTiming *>(bytes.constData()),
                                    &t);
    QVERIFY(t.defined);
    QCOMPARE(t.width, width);
    QCOMPARE(t.refreshRate, refresh);
    QCOMPARE(static_cast<uint>(t.aspect), aspect);

    // Encoding into zeroed bytes must give the same pair, so every bit comes from the record.
    QByteArray out(2, '\0');
    DataBlock::standardTimingToEdid(&t, reinterpret_cast<EdidStandardTiming *>(out.data()));
    QCOMPARE(out.toHex(), bytes.toHex());

    VYR_REQUIRE_EDID_DECODE();
    // edid-decode names the same width, rate and aspect for the two bytes.
    const QString arg = QStringLiteral("0x%1,0x%2")
                            .arg(byteAt(bytes, 0), 2, 16, QLatin1Char('0'))
                            .arg(byteAt(bytes, 1), 2, 16, QLatin1Char('0'));
    const QString line =
        VyrTest::edidDecodeTool({QStringLiteral("--std"), arg}).split(QLatin1Char('\n')).value(0);
    // Captures width, the printed rate and the aspect text after it.
    static const QRegularExpression re(
        QStringLiteral(":\\s+(\\d+)x\\d+\\s+([\\d.]+) Hz\\s+(\\S+)"));
    const auto m = re.match(line);
    QVERIFY2(m.hasMatch(), qPrintable(line));
    QCOMPARE(m.captured(1).toUInt(), width);
    // The tool prints a decimal rate, so a gap under 1 Hz passes.
    QVERIFY2(std::abs(m.captured(2).toDouble() - refresh) < 1.0, qPrintable(line));
    QCOMPARE(m.captured(3), aspectText);
}

void tst_TimingCodecs::standardTimingUndefinedAndKeptBits()
{
    // 01 01 is an unused entry: defined becomes false, the other fields stay.
    const QByteArray unused = QByteArray::fromHex("0101");
    StandardTiming t;
    t.defined = true;
    t.width = 1234;
    t.refreshRate = 77;
    t.aspect = AspectRatio5x4;
    DataBlock::edidToStandardTiming(
        reinterpret_cast<const EdidStandardTiming *>(unused.constData()), &t);
    // 01 01 only clears defined; width, rate and aspect keep their earlier values.
    QVERIFY(!t.defined);
    QCOMPARE(t.width, 1234u);
    QCOMPARE(t.refreshRate, 77u);
    QCOMPARE(t.aspect, AspectRatio5x4);

    // An undefined record writes 01 01 over any old bytes, here over d1 c0.
    QByteArray out = QByteArray::fromHex("d1c0");
    DataBlock::standardTimingToEdid(&t, reinterpret_cast<EdidStandardTiming *>(out.data()));
    QCOMPARE(out.toHex(), QByteArray("0101"));

    // Only the pair 01 01 is unused: 01 40 is 256 pixels at 60 Hz, 4:3.
    const QByteArray small = QByteArray::fromHex("0140");
    DataBlock::edidToStandardTiming(reinterpret_cast<const EdidStandardTiming *>(small.constData()),
                                    &t);
    QVERIFY(t.defined);
    QCOMPARE(t.width, 256u);
    QCOMPARE(t.refreshRate, 60u);
    QCOMPARE(t.aspect, AspectRatio4x3);

    // An aspect a standard timing cannot express keeps the stored aspect bits.
    StandardTiming odd;
    odd.defined = true;
    odd.width = 1024;
    odd.refreshRate = 75;
    // 15:9 has no standard-timing code: byte 0 is 1024 / 8 - 31 = 0x61, rate 75 - 60 = 0x0F, and
    // the old bits 7-6 (11 in 0xC0) are kept, giving 0xCF.
    odd.aspect = AspectRatio15x9;
    out = QByteArray::fromHex("00c0");
    DataBlock::standardTimingToEdid(&odd, reinterpret_cast<EdidStandardTiming *>(out.data()));
    QCOMPARE(out.toHex(), QByteArray("61cf"));
}

void tst_TimingCodecs::standardTimingUnusedCode()
{
    // Only the pair 01 01 is the code of an unused timing.
    const auto unused = [](const char *hex) {
        const QByteArray bytes = QByteArray::fromHex(hex);
        return DataBlock::isUnusedStandardTiming(
            *reinterpret_cast<const EdidStandardTiming *>(bytes.constData()));
    };
    QVERIFY(unused("0101"));
    QVERIFY(!unused("0140"));
    QVERIFY(!unused("0100"));
    QVERIFY(!unused("0001"));
    QVERIFY(!unused("0141"));

    // 256 pixels wide, 16:10, at 61 Hz is stored as that code; at 60 Hz or 4:3 it is not.
    StandardTiming t;
    t.defined = true;
    t.width = 256;
    t.refreshRate = 61;
    t.aspect = AspectRatio16x10;
    EdidStandardTiming raw{};
    DataBlock::standardTimingToEdid(&t, &raw);
    QVERIFY(DataBlock::isUnusedStandardTiming(raw));
    t.refreshRate = 60;
    DataBlock::standardTimingToEdid(&t, &raw);
    QVERIFY(!DataBlock::isUnusedStandardTiming(raw));
    t.refreshRate = 61;
    t.aspect = AspectRatio4x3;
    DataBlock::standardTimingToEdid(&t, &raw);
    QVERIFY(!DataBlock::isUnusedStandardTiming(raw));
}

void tst_TimingCodecs::cvtCode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<uint>("lines");
    QTest::addColumn<uint>("aspect");
    QTest::addColumn<uint>("preferred");
    QTest::addColumn<uint>("rateBits"); // 50, 60, 75, 85, 60 RB as bits 4..0

    // Lines come from byte 0 plus byte 1's high nibble: 0x21B = 539, and (539 + 1) * 2 = 1080.
    // Byte 1 bits 3-2 (01) give 16:9; byte 2 bits 6-5 give the preferred rate code and bits 4-0
    // the supported rates, 0x29 being 60 preferred with 60 and 60 RB.
    QTest::newRow("1080 lines 16:9, 60 Hz preferred, 60 + RB")
        << QByteArray::fromHex("1b2429") << 1080u << 2u << 1u << 0x09u;
    QTest::newRow("768 lines 4:3, 85 preferred, all standard rates")
        << QByteArray::fromHex("7f107e") << 768u << 4u << 3u << 0x1Eu;
    QTest::newRow("1200 lines 16:10, 75 preferred, everything")
        << QByteArray::fromHex("57285f") << 1200u << 3u << 2u << 0x1Fu;
    // Aspect bits 11 in 0x2C give 15:9, enum value 10.
    QTest::newRow("1080 lines 15:9 (aspect bits 11)")
        << QByteArray::fromHex("1b2c28") << 1080u << 10u << 1u << 0x08u;
    // A zero line field still means 2 lines, since the count is (v + 1) * 2.
    QTest::newRow("2 lines, 50 Hz only")
        << QByteArray::fromHex("000010") << 2u << 4u << 0u << 0x10u;
    // 0xFFF + 1 = 4096, times 2 is 8192, the largest count the 12-bit field can hold.
    QTest::newRow("8192 lines (largest code)")
        << QByteArray::fromHex("fff408") << 8192u << 2u << 0u << 0x08u;
}

void tst_TimingCodecs::cvtCode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(uint, lines);
    QFETCH(uint, aspect);
    QFETCH(uint, preferred);
    QFETCH(uint, rateBits);

    Cvt3ByteTiming t;
    DataBlock::edidToCvt3ByteTiming(reinterpret_cast<const EdidCvt3ByteTiming *>(bytes.constData()),
                                    &t);
    QVERIFY(t.defined);
    QCOMPARE(t.lines, lines);
    QCOMPARE(static_cast<uint>(t.aspect), aspect);
    QCOMPARE(t.preferredRate, preferred);
    const uint gotBits = (t.rate50Hz ? 0x10u : 0u) | (t.rate60Hz ? 0x08u : 0u)
                         | (t.rate75Hz ? 0x04u : 0u) | (t.rate85Hz ? 0x02u : 0u)
                         | (t.rate60HzReducedBlanking ? 0x01u : 0u);
    QCOMPARE(gotBits, rateBits);

    // Encoding into zeroed bytes must reproduce the code, so no bit is carried over from the
    // target.
    QByteArray out(3, '\0');
    DataBlock::cvt3ByteTimingToEdid(&t, reinterpret_cast<EdidCvt3ByteTiming *>(out.data()));
    QCOMPARE(out.toHex(), bytes.toHex());
}

// The codes of the table above inside an EDID 1.4 CVT descriptor, as edid-decode lists them:
// one line per supported rate with the lines, aspect, rate and the reduced-blanking mark.
void tst_TimingCodecs::cvtCodeAgainstReferenceDecoder()
{
    if (!VyrTest::haveEdidDecode())
        VYR_SKIP("edid-decode is not installed");
    // The four codes from cvtCode_data except the two edge rows, 12 bytes that with the 6-byte
    // prefix fill one 18-byte descriptor.
    const QByteArray codes = QByteArray::fromHex("1b2429"
                                                 "7f107e"
                                                 "57285f"
                                                 "1b2c28");

    const QByteArray image = baseBlockWith(QByteArray::fromHex("000000f80001") + codes);

    struct Expected
    {
        unsigned height;
        unsigned rate;
        bool rb;
        QString aspect;
        int preferred; // 1 marked, 0 not marked, -1 not checked
    };
    QList<Expected> expected;
    for (int i = 0; i < 4; ++i) {
        Cvt3ByteTiming t;
        DataBlock::edidToCvt3ByteTiming(
            reinterpret_cast<const EdidCvt3ByteTiming *>(codes.constData() + 3 * i), &t);
        const QString aspect = t.aspect == AspectRatio16x9    ? QStringLiteral("16:9")
                               : t.aspect == AspectRatio16x10 ? QStringLiteral("16:10")
                               : t.aspect == AspectRatio4x3   ? QStringLiteral("4:3")
                                                              : QStringLiteral("15:9");
        // Maps rate codes 0-3 to 50, 60, 75 and 85 Hz: code 2 gives 50 + 20 + 5 = 75.
        const unsigned preferredHz = 50u + 10u * t.preferredRate + (t.preferredRate >= 2 ? 5u : 0u);
        const bool flags[] = {t.rate50Hz, t.rate60Hz, t.rate75Hz, t.rate85Hz};
        const unsigned hz[] = {50, 60, 75, 85};
        // With reduced blanking at a preferred 60 Hz, which of the two 60 Hz lines carries the
        // mark is the reference decoder's choice: not checked then.
        const bool open = t.rate60HzReducedBlanking && preferredHz == 60;
        // Expected lines follow the order the regex must meet them: per code, the set standard
        // rates from 50 to 85, then the reduced-blanking 60 Hz line.
        for (int r = 0; r < 4; ++r)
            if (flags[r])
                expected.append({t.lines, hz[r], false, aspect,
                                 open && hz[r] == 60 ? -1 : int(hz[r] == preferredHz)});
        if (t.rate60HzReducedBlanking)
            expected.append({t.lines, 60, true, aspect, open ? -1 : 0});
    }

    const QString out = VyrTest::edidDecode(image, {QStringLiteral("-s")});
    // Captures height, rate, aspect and an optional parenthesised tail whose leading "RB" fills
    // group 5.
    static const QRegularExpression re(
        QStringLiteral(
            "^\\s+CVT:\\s+\\d+x(\\d+)\\s+([\\d.]+) Hz\\s+(\\S+)[^(\\n]*(\\((RB)?.*\\))?$"),
        QRegularExpression::MultilineOption);
    int i = 0;
    for (auto it = re.globalMatch(out); it.hasNext(); ++i) {
        const auto m = it.next();
        QVERIFY2(i < expected.size(), qPrintable(m.captured(0)));
        const Expected &e = expected.at(i);
        QCOMPARE(m.captured(1).toUInt(), e.height);
        QVERIFY2(std::abs(m.captured(2).toDouble() - e.rate) < 1.0, qPrintable(m.captured(0)));
        QCOMPARE(m.captured(3), e.aspect);
        QCOMPARE(!m.captured(5).isEmpty(), e.rb);
        // The preferred mark is checked by text, except on the rows marked -1.
        if (e.preferred >= 0)
            QCOMPARE(m.captured(0).contains(QLatin1String("preferred vertical rate")),
                     e.preferred == 1);
    }
    // Equal counts ensure the report lists no line beyond or short of the expected ones.
    QCOMPARE(i, expected.size());
}

void tst_TimingCodecs::cvtCodeEmptyAndEdges()
{
    // Three zero bytes: not defined, the rest of the record stays.
    const QByteArray zeros(3, '\0');
    Cvt3ByteTiming t;
    t.defined = true;
    t.lines = 999;
    t.aspect = AspectRatio16x10;
    DataBlock::edidToCvt3ByteTiming(reinterpret_cast<const EdidCvt3ByteTiming *>(zeros.constData()),
                                    &t);
    // Three zero bytes only clear defined; lines and aspect keep the values set before.
    QVERIFY(!t.defined);
    QCOMPARE(t.lines, 999u);
    QCOMPARE(t.aspect, AspectRatio16x10);

    QByteArray out = QByteArray::fromHex("1b2429");
    // An undefined record writes 00 00 00 over any old code.
    DataBlock::cvt3ByteTimingToEdid(&t, reinterpret_cast<EdidCvt3ByteTiming *>(out.data()));
    QCOMPARE(out.toHex(), QByteArray("000000"));

    // 1080 lines: v = 539 -> byte 0 = 0x1B, byte 1 high nibble 2. Reserved bits of the old
    // bytes (byte 1 bits 1-0, byte 2 bit 7) stay; an aspect without a code keeps bits 3-2.
    Cvt3ByteTiming w;
    w.defined = true;
    // 1081 becomes 1080, so the field is 1080 / 2 - 1 = 539 = 0x21B.
    w.lines = 1081; // odd: stored as the next lower even count
    w.aspect = AspectRatio5x4;
    w.preferredRate = CvtRefreshRate60Hz;
    w.rate60Hz = true;
    out = QByteArray::fromHex("00ff80");
    DataBlock::cvt3ByteTimingToEdid(&w, reinterpret_cast<EdidCvt3ByteTiming *>(out.data()));
    // Byte 1 0x2F: nibble 2 from 539, bits 3-2 = 11 kept from the old 0xFF since 5:4 has no code,
    // bits 1-0 kept. Byte 2 0xA8: old bit 7 kept, bits 6-5 = 01 for 60 Hz preferred, bit 3 for 60
    // Hz.
    QCOMPARE(out.toHex(), QByteArray("1b2fa8"));

    // Fewer than two lines store 0 (not a wrapped value).
    w.lines = 1;
    w.aspect = AspectRatio4x3;
    out = QByteArray(3, '\0');
    DataBlock::cvt3ByteTimingToEdid(&w, reinterpret_cast<EdidCvt3ByteTiming *>(out.data()));
    QCOMPARE(out.toHex(), QByteArray("000028"));
    w.lines = 0;
    DataBlock::cvt3ByteTimingToEdid(&w, reinterpret_cast<EdidCvt3ByteTiming *>(out.data()));
    QCOMPARE(out.toHex(), QByteArray("000028"));
}

void tst_TimingCodecs::nullPointersDoNothing()
{
    CodecBlock block;
    QByteArray bytes = QByteArray::fromHex("023a801871382d40582c4500c48e2100001e");
    const QByteArray before = bytes;
    // Each encoder and decoder must return without touching memory when either pointer is null, so
    // the bytes stay as they were.
    block.edidToDetailedTiming(nullptr, nullptr);
    block.edidToDetailedTiming(asDtd(bytes), nullptr);
    DataBlock::detailedTimingToEdid(nullptr, asDtd(bytes));
    DataBlock::standardTimingToEdid(nullptr, reinterpret_cast<EdidStandardTiming *>(bytes.data()));
    DataBlock::cvt3ByteTimingToEdid(nullptr, reinterpret_cast<EdidCvt3ByteTiming *>(bytes.data()));
    DataBlock::edidToStandardTiming(nullptr, nullptr);
    QCOMPARE(bytes, before);
    Cvt3ByteTiming t;
    t.defined = true;
    // Unlike the other decoders, a null input still writes to the record, clearing defined.
    DataBlock::edidToCvt3ByteTiming(nullptr, &t); // no input: nothing defined
    QVERIFY(!t.defined);
    ModeInfo mode{};
    // edidToModeInfo returns null whenever either pointer is null.
    QCOMPARE(block.edidToModeInfo(nullptr, &mode, 2), nullptr);
    QCOMPARE(block.edidToModeInfo(asDtd(bytes), nullptr, 2), nullptr);
}

void tst_TimingCodecs::modeInfo_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<uint>("section");
    // hActive, vActive, hTotal, vTotal, hSO, hSW, vSO, vSW, clock kHz, refresh, vic, ceaClock
    QTest::addColumn<QList<uint>>("numbers");
    // interlaced, preferred, rateVariant, syncFlags, stereoFlags
    QTest::addColumn<QList<uint>>("flags");

    // Totals are active plus blanking: 1920 + 280 = 2200 and 1080 + 45 = 1125; the clock 14850 *
    // 10 kHz = 148500 kHz, and 148.5 MHz / (2200 * 1125) = 60 Hz. In these rows only section 2
    // yields preferred 1.
    QTest::newRow("1080p60 in slot 0")
        << QByteArray::fromHex("023a801871382d40582c4500c48e2100001e") << 2u
        << QList<uint>{1920, 1080, 2200, 1125, 88, 44, 4, 5, 148500, 60, 16, 148500}
        << QList<uint>{0, 1, 0, 0x38, 0};
    // Clock 0x39F3 = 14835, i.e. 148350 kHz, about 59.94 Hz, which rounds to 60; it matches VIC 16
    // through rateVariant 1 while ceaPixelClock keeps the VIC's 148500.
    QTest::newRow("1080p59.94 in slot 1: VIC 16 at its 1000/1001 clock")
        << QByteArray::fromHex("f339801871382d40582c4500c48e2100001e") << 3u
        << QList<uint>{1920, 1080, 2200, 1125, 88, 44, 4, 5, 148350, 60, 16, 148500}
        << QList<uint>{0, 0, 1, 0x38, 0};
    // Field values become frame values: 540 to 1080 lines, vTotal (540 + 22) * 2 + 1 = 1125,
    // vSyncOffset 2 * 2 + 1 = 5, vSyncWidth 5 * 2 = 10.
    QTest::newRow("1080i60: frame values, VIC 5")
        << QByteArray::fromHex("011d8018711c1620582c2500c2ad4200009e") << 4u
        << QList<uint>{1920, 1080, 2200, 1125, 88, 44, 5, 10, 74250, 60, 5, 74250}
        << QList<uint>{1, 0, 0, 0x38, 0};
    // Byte 17 0x7B holds stereo mode 6 per stereoOf and only flag bit 1, giving syncFlags 0x28 and
    // stereoFlags 0x20; 1920x1200 with 160 and 35 blanking matches no CEA row.
    QTest::newRow("1920x1200 RB: no CEA format, stereo side-by-side")
        << QByteArray::fromHex("283c80a070b023403020360006442100007b") << 1u
        << QList<uint>{1920, 1200, 2080, 1235, 48, 32, 3, 6, 154000, 60, 0, 0}
        << QList<uint>{0, 0, 0, 0x28, 0x20};
    // Zero totals must give refresh 0 rather than divide by zero; clock 1 is 10 kHz.
    QTest::newRow("zero totals give rate 0")
        << QByteArray::fromHex("010000000000000000000000000000000018") << 2u
        << QList<uint>{0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0} << QList<uint>{0, 1, 0, 0x08, 0};
}

void tst_TimingCodecs::modeInfo()
{
    QFETCH(QByteArray, bytes);
    QFETCH(uint, section);
    QFETCH(QList<uint>, numbers);
    QFETCH(QList<uint>, flags);

    CodecBlock block;
    ModeInfo m{};
    // The return is the matched CEA table row or null; its vic must equal the record's and bit 0
    // of ceaFlags is set exactly when a row was found.
    const CeaVideoMode *row = block.edidToModeInfo(asDtd(bytes), &m, section);
    const QList<uint> got{m.hActive,     m.vActive,     m.hTotal,      m.vTotal,
                          m.hSyncOffset, m.hSyncWidth,  m.vSyncOffset, m.vSyncWidth,
                          m.pixelClock,  m.refreshRate, m.vic,         m.ceaPixelClock};
    QCOMPARE(got, numbers);
    const QList<uint> gotFlags{m.interlaced, m.preferred, m.rateVariant, m.syncFlags,
                               m.stereoFlags};
    QCOMPARE(gotFlags, flags);
    QCOMPARE(m.section, section);
    // A detailed timing fills every timing field, so timingValid is all ones.
    QCOMPARE(m.timingValid, quint8(0xFF));
    QCOMPARE(m.sourceKind, quint8(ModeSourceDetailedTiming));
    QCOMPARE(row ? row->vic : 0u, numbers.at(10));
    QCOMPARE(m.ceaFlags & 1u, row ? 1u : 0u);
}

// EDID 1.3 counts the borders inside the blanking, EDID 1.4 outside it.
void tst_TimingCodecs::modeInfoBorders()
{
    DetailedTiming t;
    t.pixelClock = 6500;
    t.hActive = 1024;
    t.hBlanking = 320;
    t.hSyncOffset = 24;
    t.hSyncWidth = 136;
    t.vActive = 768;
    t.vBlanking = 38;
    t.vSyncOffset = 3;
    t.vSyncWidth = 6;
    t.hBorder = 8;
    t.vBorder = 4;
    t.interlaced = true;
    QByteArray bytes(18, '\0');
    // Encoded to bytes first so edidToModeInfo is exercised on a real descriptor; the interlaced
    // flag makes vertical values doubled per frame.
    DataBlock::detailedTimingToEdid(&t, asDtd(bytes));

    CodecBlock block;
    ModeInfo v13{};
    block.edidToModeInfo(asDtd(bytes), &v13, 2);
    // Without the border state, borders sit inside the blanking: hTotal 1024 + 320 = 1344 and
    // hSyncOffset 24 - 8 = 16.
    QCOMPARE(v13.hTotal, 1344u);
    QCOMPARE(v13.vTotal, 806u * 2u + 1u);
    QCOMPARE(v13.hSyncOffset, 16u);
    QCOMPARE(v13.vSyncOffset, 0u * 2u + 1u); // 3 - 4 clamps to 0, then the field half line
    QCOMPARE(v13.leftBorder, 8u);
    QCOMPARE(v13.rightBorder, 8u);
    // The 4-line vertical border is doubled to 8 like the other field values.
    QCOMPARE(v13.topBorder, 8u);
    QCOMPARE(v13.bottomBorder, 8u);
    // Field values doubled for the frame: 768 * 2 and sync width 6 * 2.
    QCOMPARE(v13.vActive, 1536u);
    QCOMPARE(v13.vSyncWidth, 12u);

    // Switches to counting borders outside the blanking, so both totals grow by two borders and
    // sync offsets are left unreduced.
    block.setBorderActiveState(true);
    ModeInfo v14{};
    block.edidToModeInfo(asDtd(bytes), &v14, 2);
    // 1024 + 320 + 2 * 8 = 1360; vertically 806 + 2 * 4 = 814 per field, (814 * 2) + 1 frame
    // lines.
    QCOMPARE(v14.hTotal, 1344u + 16u);
    QCOMPARE(v14.vTotal, (806u + 8u) * 2u + 1u);
    QCOMPARE(v14.hSyncOffset, 24u);
    // 3 * 2 + 1 = 7, the unclamped offset with the field half line.
    QCOMPARE(v14.vSyncOffset, 7u);
    // 65 MHz over 1360 x 814 lines per field.
    QCOMPARE(v14.refreshRate,
             static_cast<quint32>(std::floor(65000000.0 / (1360.0 * 814.0) + 0.5)));
}

// Builds main() on QCoreApplication, no GUI needed; the moc include is required because the
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(tst_TimingCodecs)
#include "tst_timingcodecs.moc"
