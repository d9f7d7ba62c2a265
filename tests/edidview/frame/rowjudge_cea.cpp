// The row kinds of the CTA-861 extension block, one kind per field of the block's tables (the
// general information, each data block's fields, the HDMI vendor-specific block's rows, the
// detailed timings), written from CTA-861's layouts (the extension's header, 7.5; the data block
// collection, 7.5.1 and after; the detailed timings, E-EDID 1.4 3.10.2) and from what edid-decode
// prints for each field. The HDMI vendor-specific block's entries are still to be written: each is
// a kind the walk must reach, unjudged.
#include "rowjudge.h"

namespace RowJudge {

namespace {

// ---- Where the fields lie: the data blocks and detailed timings of the extension ----

// A data block of the collection (CTA-861, 7.5): its header byte (the tag code in bits 7-5, the
// length of what follows in bits 4-0), and the extended tag code (the first byte after the header)
// of a block of tag 7; -1 for the other tags.
struct DataBlock
{
    int header;
    int tag;
    int extended;
    int length;
};

// Tag codes and extended tag codes (CTA-861, 7.5).
constexpr int TagAudio = 1;
constexpr int TagVideo = 2;
constexpr int TagVendor = 3;
constexpr int TagSpeakers = 4;
constexpr int TagExtended = 7;
constexpr int ExtendedVideoCapability = 0;
constexpr int ExtendedVendorVideo = 1;
constexpr int ExtendedColorimetry = 5;
constexpr int ExtendedVendorAudio = 17;

int byteOf(const QByteArray &block, int at)
{
    return at >= 0 && at < block.size() ? quint8(block.at(at)) : 0;
}

// The data blocks from byte 4 up to the first detailed timing (byte 2 gives its offset; 0 and the
// offsets below 4 hold no data block).
QList<DataBlock> dataBlocks(const QByteArray &block)
{
    QList<DataBlock> found;
    const int end = qMin(byteOf(block, 2), 127);
    for (int at = 4; at < end;) {
        const int header = byteOf(block, at);
        const int tag = header >> 5;
        const int length = header & 0x1F;
        const int extended = tag == TagExtended && length > 0 ? byteOf(block, at + 1) : -1;
        found << DataBlock{at, tag, extended, length};
        at += 1 + length;
    }
    return found;
}

// A vendor-specific data block of tag 3 whose IEEE OUI (bytes 1-3, least significant byte first)
// is 00-0C-03: the HDMI block, which has rows of its own.
bool isHdmi(const QByteArray &block, const DataBlock &data)
{
    return data.tag == TagVendor && data.length >= 3 && byteOf(block, data.header + 1) == 0x03
           && byteOf(block, data.header + 2) == 0x0C && byteOf(block, data.header + 3) == 0x00;
}

// Whether a block of tag 3 or of the vendor-specific video or audio extended tags, whose payload
// starts with an IEEE OUI.
bool hasOui(const DataBlock &data)
{
    return data.tag == TagVendor
           || (data.tag == TagExtended
               && (data.extended == ExtendedVendorVideo || data.extended == ExtendedVendorAudio));
}

// The headers of the data blocks of a tag (and of an extended tag, for tag 7).
Anchors blocksTagged(int tag, int extended = -1)
{
    return [tag, extended](const QByteArray &block) {
        QList<int> found;
        for (const DataBlock &data : dataBlocks(block)) {
            if (data.tag == tag && (tag != TagExtended || data.extended == extended))
                found << data.header;
        }
        return found;
    };
}

// Whether the tree shows a data block as its bytes: every kind but audio, video, speaker
// allocation, video capability, colorimetry and the HDMI vendor-specific block.
bool shownAsBytes(const QByteArray &block, const DataBlock &data)
{
    if (data.tag == TagAudio || data.tag == TagVideo || data.tag == TagSpeakers
        || isHdmi(block, data))
        return false;
    return !(data.tag == TagExtended
             && (data.extended == ExtendedVideoCapability || data.extended == ExtendedColorimetry));
}

// Where in each data block shown as its bytes: its header, its IEEE OUI (the blocks that have one)
// or the first byte of its payload after the header, the extended tag and the OUI.
enum class RawPart { Header, Oui, Payload };

Anchors rawBlocks(RawPart part)
{
    return [part](const QByteArray &block) {
        QList<int> found;
        for (const DataBlock &data : dataBlocks(block)) {
            if (!shownAsBytes(block, data) || (part == RawPart::Oui && !hasOui(data)))
                continue;
            const int oui = data.header + 1 + (data.tag == TagExtended ? 1 : 0);
            found << (part == RawPart::Header ? data.header
                      : part == RawPart::Oui  ? oui
                                              : oui + (hasOui(data) ? 3 : 0));
        }
        return found;
    };
}

// The detailed timings: 18 bytes each from the offset in byte 2 up to the checksum, as long as a
// timing's pixel clock (its bytes 0 and 1) is not zero; the zero bytes after the last are padding.
QList<int> detailedTimings(const QByteArray &block)
{
    QList<int> found;
    const int first = byteOf(block, 2);
    if (first < 4)
        return found;
    for (int at = first; at + 18 <= 127; at += 18) {
        if (byteOf(block, at) != 0 || byteOf(block, at + 1) != 0)
            found << at;
    }
    return found;
}

// ---- What edid-decode prints ----

// A line that came or went whole.
constexpr const char *Whole = R"((«→[^»]+»|«[^»]+→»)$)";

// What a data block that grows or shrinks also moves: the zero bytes at the end of the collection,
// which edid-decode reads as blocks of tag 0 and length 0, are taken up or left behind; and the
// bytes after an HDMI block too short to hold its physical address (HDMI 1.4 VSDB, bytes 4
// and 5), which edid-decode reads as the address's second byte.
constexpr const char *Moved = R"(«→?Unknown CTA-861 Data Block \(tag 0x00, length 0\):→?»|)"
                              R"(Vendor-Specific Data Block \(HDMI\), OUI 00-0C-03: > )"
                              R"(Source physical address: «)";

// A change in a data block that the tree shows as its bytes: its heading or a line under it; not
// the extension's header lines, the blocks with rows of their own, nor the detailed timings.
const QString &rawChange()
{
    static const QString pattern = QStringLiteral(
        R"(CTA-861 Extension Block: > «?+→?+(?!(Revision|Native detailed modes|Underscans IT|)"
        R"(Basic audio|Supports YCbCr|Video Data Block|Audio Data Block|)"
        R"(Speaker Allocation Data Block|Video Capability Data Block|Colorimetry Data Block|)"
        R"(Vendor-Specific Data Block \(HDMI\),|Detailed Timing Descriptors)).*«)");
    return pattern;
}

// clang-format off
QList<Kind> generalKinds()
{
    // Byte 3 (CTA-861, 7.5): bit 7 underscan, bit 6 basic audio, bit 5 YCbCr 4:4:4,
    // bit 4 YCbCr 4:2:2, bits 3-0 the count of native detailed timings. Revision 1 gives byte 3
    // no flags: edid-decode prints none for a block below revision 2.
    const QString revision1 = QStringLiteral("a block below revision 2");
    return {
        shown("General Info"),
        shown("General Info/(Version and Revision|Start of Timing Data|Checksum|Number Of Data Blocks|Number Of Detailed Timings|Available Space\\(bytes\\))"),
        decoded("General Info/Underscan IT Forma by Default", "«→?Underscans IT Video Formats by default→?»")
            .withBits({{3, 0x80}}).quietFor(revision1),
        decoded("General Info/Support Basic Audio", "«→?Basic audio support→?»").withBits({{3, 0x40}}).quietFor(revision1),
        decoded("General Info/Support YCbCr 4:4:4", "«→?Supports YCbCr 4:4:4→?»").withBits({{3, 0x20}}).quietFor(revision1),
        decoded("General Info/Support YCbCr 4:2:2", "«→?Supports YCbCr 4:2:2→?»").withBits({{3, 0x10}}).quietFor(revision1),
        shown("Detailed Timings"),
    };
}

// The audio and speaker allocation data blocks.
QList<Kind> audioKinds()
{
    // Short audio descriptors (CTA-861, 7.5.2): three bytes each after the header.
    // Byte 1: format code in bits 6-3, channels - 1 in bits 2-0; byte 2: the sample rates, bit 0
    // 32 kHz to bit 6 192 kHz; byte 3: by format, the LPCM sample sizes (bits 2-0: 16, 20, 24
    // bit), the maximum bit rate / 8 kHz (formats 2-8), a value of the format (9-13).
    const QString sad = QStringLiteral("Data Blocks/Audio Data Block/(\\d+)");
    const Anchors audio = blocksTagged(TagAudio);
    const QString block = QStringLiteral("Audio Data Block: > ");
    const auto rate = [&](const char *label, const char *printed, int mask) {
        return decoded(sad + "/Format/" + label,
                       QStringLiteral("Supported sample rates \\(kHz\\):.*«→?%1→?»").arg(printed))
            .withBits({{2, mask}}, 3).from(audio);
    };
    const auto size = [&](const char *label, const char *printed, int mask) {
        return decoded(sad + "/Bit Rate/" + label,
                       QStringLiteral("Supported sample sizes \\(bits\\):.*«→?%1→?»").arg(printed))
            .withBits({{3, mask}}, 3).from(audio);
    };
    // Speaker allocation (CTA-861, 7.5.3): payload byte 1 bit 0 FL/FR, 1 LFE, 2 FC,
    // 3 RL/RR, 4 RC, 5 FLC/FRC, 6 RLC/RRC, 7 FLW/FRW; byte 2 bit 0 FLH/FRH, 1 TC, 2 FCH.
    const Anchors speakers = blocksTagged(TagSpeakers);
    const auto speaker = [&](const char *label, const char *printed, int byte, int mask) {
        return decoded(QStringLiteral("Data Blocks/CEA Speaker Allocation/") + label,
                       QStringLiteral("Speaker Allocation Data Block: > «→?%1 - ").arg(printed))
            .withBits({{byte, mask}}).from(speakers);
    };
    return {
        // The count of descriptors: descriptors come or go whole.
        decoded("Data Blocks/Audio Data Block", block + "([^>]+ > )?" + Whole, Moved),
        shown("Data Blocks/Audio Data Block/\\d+"),
        // The format: the descriptor's heading, and what its third byte means.
        decoded(sad + "/Format", block + "[^>]*«[^>]*$", block + "[^>]+ > ")
            .withBits({{1, 0x78}, {3, 0xFF}}, 3).from(audio),
        rate("32kHz", "32", 0x01),
        rate("44\\.1kHz", "44\\.1", 0x02),
        rate("48kHz", "48", 0x04),
        rate("88\\.2kHz", "88\\.2", 0x08),
        rate("96kHz", "96", 0x10),
        rate("176\\.4(kHz)?", "176\\.4", 0x20),
        rate("192kHz", "192", 0x40),
        decoded(sad + "/Number of Channels", "Max channels: «").withBits({{1, 0x07}}, 3).from(audio),
        shown(sad + "/Bit Rate"),
        size("16bit", "16", 0x01),
        size("20bit", "20", 0x02),
        size("24bit", "24", 0x04),
        decoded(sad + "/Max bit rate \\(kHz\\)", "Maximum bit rate: «").withBits({{3, 0xFF}}, 3).from(audio),
        // Formats 9-13: edid-decode prints the value, or what the bits of an E-AC-3 (joint object
        // coding, bits 1-0) or MLP (bit 0) value say.
        decoded(sad + "/Value", "(Audio Format Code dependent value: |Supports |Hash )[^>]*«|«→?(Supports|Hash) ")
            .withBits({{3, 0xFF}}, 3)
            .quietFor(QStringLiteral("the bits of an E-AC-3 or MLP value that CTA-861 reserves"))
            .from(audio),
        // The value row of an LPCM descriptor, untitled: its sample sizes are the boxes under
        // "Bit Rate", the value's editor is disabled.
        shown(sad + "/\\[\\d+\\]"),
        shown("Data Blocks/CEA Speaker Allocation"),
        shown("Data Blocks/CEA Speaker Allocation/(Front|Rear)"),
        speaker("Front/Left/Right", "FL/FR", 1, 0x01),
        speaker("Front/Center", "FC", 1, 0x04),
        speaker("Front/Center Left/Right", "FLc/FRc", 1, 0x20),
        speaker("Front/High Left/Right", "TpFL/TpFR", 2, 0x01),
        speaker("Front/High Center", "TpFC", 2, 0x04),
        speaker("Front/Wide Left/Right", "FLw/FRw", 1, 0x80),
        speaker("Top Center", "TpC", 2, 0x02),
        speaker("Low Frequency Effect", "LFE1", 1, 0x02),
        speaker("Rear/Left/Right", "BL/BR", 1, 0x08),
        speaker("Rear/Center", "BC", 1, 0x10),
        speaker("Rear/Center Left/Right", "RLC/RRC", 1, 0x40),
    };
}

// The video data block (CTA-861, 7.5.1; CTA-861-F, 7.2.3): the count of short video
// descriptors, whose lines come or go; each descriptor one byte, the video code in bits 6-0 and
// the native flag in bit 7 for codes 1-64, the whole byte a code from 193.
QList<Kind> videoKinds()
{
    const QString svds = QStringLiteral("Video Data Block: > ");
    return {
        shown("Data Blocks"),
        decoded("Data Blocks/Video Data Block", svds + Whole, Moved),
        // A code that changed: its line changed in place (its native flag kept), or went where
        // another came. The blocks that list video codes by their descriptor's place (the HDMI
        // block's 3D codes, the YCbCr 4:2:0 capability map) list the new code.
        decoded("Data Blocks/Video Data Block/\\[(\\d+)\\]",
                svds + "(VIC «\\d+:→\\d+:»|«VIC \\d+:[^»]*→»|«→VIC \\d+:[^»]*»)",
                "> «?→?VIC (?!.*«[^»]*native)")
            .withBits({{1, 0xFF}}, 1).from(blocksTagged(TagVideo)),
    };
}

// The video capability and colorimetry data blocks.
QList<Kind> capabilityKinds()
{
    // Video capability (CTA-861, 7.5.6), payload byte 2 after the extended tag: bit 7
    // QY, bit 6 QS, bits 5-4 PT, bits 3-2 IT, bits 1-0 CE scan behaviour.
    const Anchors capability = blocksTagged(TagExtended, ExtendedVideoCapability);
    const auto scan = [&](const char *label, const char *printed, int mask) {
        return decoded(QStringLiteral("Data Blocks/CEA Video Capabilities/") + label,
                       QStringLiteral("%1: .*«").arg(printed))
            .withBits({{2, mask}}).from(capability);
    };
    // Colorimetry (CTA-861, 7.5.5): byte 2 bit 0 xvYCC601, 1 xvYCC709, 2 sYCC601,
    // 3 opYCC601 (Adobe YCC 601), 4 opRGB (Adobe RGB); byte 3 bits 3-0 the metadata profiles.
    const Anchors colorimetry = blocksTagged(TagExtended, ExtendedColorimetry);
    const auto colour = [&](const char *label, const char *printed, int byte, int mask) {
        return decoded(QStringLiteral("Data Blocks/Colorimetry Data Block/") + label,
                       QStringLiteral("Colorimetry Data Block: > «→?%1→?»").arg(printed))
            .withBits({{byte, mask}}).from(colorimetry);
    };
    return {
        shown("Data Blocks/CEA Video Capabilities"),
        scan("CE Scan Behavior", "CE scan behavior", 0x03),
        scan("IT Scan Behavior", "IT scan behavior", 0x0C),
        scan("PT Scan Behavior", "PT scan behavior", 0x30),
        scan("RGB Quantization Range", "RGB quantization", 0x40),
        scan("YCC Quantization Range", "YCbCr quantization", 0x80),
        shown("Data Blocks/Colorimetry Data Block"),
        colour("xvYCC-601", "xvYCC601", 2, 0x01),
        colour("xvYCC-709", "xvYCC709", 2, 0x02),
        colour("sYCC-601", "sYCC601", 2, 0x04),
        colour("Adobe YCC-601", "opYCC601", 2, 0x08),
        colour("Adobe RGB", "opRGB", 2, 0x10),
        colour("MD Profile 0", "Reserved MD0", 3, 0x01),
        colour("MD Profile 1", "Reserved MD1", 3, 0x02),
        colour("MD Profile 2", "Reserved MD2", 3, 0x04),
        colour("MD Profile 3", "Reserved MD3", 3, 0x08),
    };
}
// clang-format on

// The HDMI vendor-specific data block, one kind per title of its rows.
QList<Kind> hdmiKinds()
{
    const QString vsdb = QStringLiteral("Data Blocks/HDMI Vendor Specific Data Block");
    const QString caps = vsdb + QStringLiteral("/Extended Caps");
    const QString multi = caps + QStringLiteral("/Multi 3D Support");
    return {
        shown(vsdb),
        shown(vsdb + "/Source Physical Address"),
        unjudged(vsdb + "/Source Physical Address/A"),
        unjudged(vsdb + "/Source Physical Address/B"),
        unjudged(vsdb + "/Source Physical Address/C"),
        unjudged(vsdb + "/Source Physical Address/D"),
        unjudged(vsdb + "/Features"),
        unjudged(vsdb + "/Features/DVI Dual Link"),
        unjudged(vsdb + "/Features/AI\\(ISRC/ACP packets\\)"),
        unjudged(vsdb + "/Features/DC RGB 30bpp"),
        unjudged(vsdb + "/Features/DC RGB 36bpp"),
        unjudged(vsdb + "/Features/DC RGB 48bpp"),
        unjudged(vsdb + "/Features/DC YCbCr 4:4:4"),
        unjudged(vsdb + "/Clock Rate"),
        unjudged(vsdb + "/Clock Rate/Max\\. TMDS Clock\\(MHz\\)"),
        unjudged(vsdb + "/Flags"),
        unjudged(vsdb + "/Flags/CN0\\(Graphics\\)"),
        unjudged(vsdb + "/Flags/CN1\\(Photo\\)"),
        unjudged(vsdb + "/Flags/CN2\\(Cinema\\)"),
        unjudged(vsdb + "/Flags/CN3\\(Game\\)"),
        unjudged(vsdb + "/Latency"),
        unjudged(vsdb + "/Latency/Audio"),
        unjudged(vsdb + "/Latency/Video"),
        unjudged(vsdb + "/Interlaced Latency"),
        unjudged(vsdb + "/Interlaced Latency/Audio"),
        unjudged(vsdb + "/Interlaced Latency/Video"),
        unjudged(caps),
        unjudged(caps + "/Image Size Type"),
        unjudged(caps + "/Support Mandatory 3D Formats"),
        unjudged(multi),
        shown(multi + "/Supported Stereo 3D Formats"),
        unjudged(multi + "/Supported Stereo 3D Formats/Frame Packing"),
        unjudged(multi + "/Supported Stereo 3D Formats/Side-by-Side"),
        unjudged(multi + "/Supported Stereo 3D Formats/Top-and-Bottom"),
        shown(multi + "/CEA Stereo 3D Modes"),
        // One mask bit per short video descriptor, titled by its video code.
        unjudged(multi + "/CEA Stereo 3D Modes/[^/]+"),
        unjudged(caps + "/Extended 3D Support"),
        unjudged(caps + "/Extended 3D Support/\\[\\d+\\]"),
        unjudged(caps + "/Extended HDMI VICs"),
        unjudged(caps + "/Extended HDMI VICs/\\[\\d+\\]"),
    };
}

// A data block shown as its bytes (a vendor-specific block, a kind of no rows of its own): its
// length, the vendor's IEEE identifier, each byte of the payload after them. Where there are
// several such blocks, the bits of one of them must hold.
QList<Kind> rawKinds()
{
    QList<Bits> everyByte;
    for (int byte = 0; byte < 127; ++byte)
        everyByte << Bits{byte, 0xFF};
    // clang-format off
    return {
        // The length: the payload's bytes come or go at its end, and the blocks after it move;
        // nothing before its header changes.
        decoded("Data Blocks/[^/]+", rawChange(), Moved)
            .withBits(everyByte)
            .quietFor(QStringLiteral("a zero byte read as an optional field left out"))
            .from(rawBlocks(RawPart::Header)),
        // The OUI's three bytes; a block of another vendor reads its payload otherwise.
        decoded("Data Blocks/[^/]+/Vendor IEEE ID", "OUI «|«[^»]*OUI", rawChange())
            .withBits({{0, 0xFF}, {1, 0xFF}, {2, 0xFF}}).from(rawBlocks(RawPart::Oui)),
        decoded("Data Blocks/[^/]+/Byte (\\d+)", rawChange())
            .withBits({{0, 0xFF}}, 1)
            .quietFor(QStringLiteral("the bits a block's layout reserves, and the payload of a "
                                     "kind edid-decode does not read"))
            .from(rawBlocks(RawPart::Payload)),
    };
    // clang-format on
}

// The fields of the detailed timings, found from the offset in byte 2: with syncs true the sync
// offsets and widths and the flags of byte 17, else the others.
QList<Kind> timingKinds(bool syncs)
{
    static const QRegularExpression sync(QStringLiteral("Sync|Interlace|Stereo"));
    QList<Kind> kinds;
    const QList<Kind> timings =
        detailedTimingKinds(QStringLiteral("Detailed Timings/Detailed Timings Info"), 0, 0);
    for (const Kind &kind : timings) {
        if (sync.match(kind.rows.pattern()).hasMatch() == syncs)
            kinds << (kind.how == Kind::How::Judged ? kind.from(detailedTimings) : kind);
    }
    return kinds;
}

} // namespace

QString ceaReadPastEnd(const Edit &edit)
{
    const QByteArray block = edit.before.mid(edit.blockStart, 128);
    const QByteArray after = edit.after.mid(edit.blockStart, 128);
    if (block.size() < 128 || byteOf(block, 0) != 0x02 || byteOf(block, 1) < 3)
        return {};
    // The data block collection runs from byte 4 to the offset in byte 2 (CTA-861, 7.5).
    const int end = qMin(byteOf(block, 2), 127);
    for (int at = 4; at < end; at += 1 + (byteOf(block, at) & 0x1f)) {
        const int length = byteOf(block, at) & 0x1f;
        const bool hdmi = (byteOf(block, at) >> 5) == 3 && length >= 8
                          && byteOf(block, at + 1) == 0x03 && byteOf(block, at + 2) == 0x0c
                          && byteOf(block, at + 3) == 0x00;
        if (!hdmi)
            continue;
        // HDMI 1.4 VSDB from its header byte: byte 8 flags the latency pair (bit 7), the
        // interlaced latency pair (bit 6, with bit 7 only) and the HDMI video part (bit 5), which
        // holds a 3D byte and a byte of the HDMI VIC count (bits 7-5) and 3D length (bits 4-0).
        const int flags = byteOf(block, at + 8);
        int announced = 9;
        if (flags & 0x80)
            announced += (flags & 0x40) ? 4 : 2;
        if (flags & 0x20) {
            const int lengths = at + announced + 1 < 128 ? byteOf(block, at + announced + 1) : 0;
            announced += 2 + (lengths >> 5) + (lengths & 0x1f);
        }
        if (announced <= length + 1 || block.mid(at, length + 1) != after.mid(at, length + 1))
            continue;
        return QStringLiteral(R"(Vendor-Specific Data Block \(HDMI\), OUI 00-0C-03: > )");
    }
    return {};
}

// The controls of the HDMI block's rows beyond their first: the second value of a latency
// pair, the structure and detail lists of a 3D slot. Their table entries are still to be written.
QList<Kind> hdmiControlKinds()
{
    const QString vsdb = QStringLiteral("Data Blocks/HDMI Vendor Specific Data Block/");
    return {
        unjudged(vsdb + "(Latency|Interlaced Latency)/(Audio|Video) #\\w+"),
        unjudged(vsdb + "Extended Caps/Extended 3D Support/[^/]* #\\w+"),
    };
}

QList<Table> ceaTables()
{
    // The raw kinds after the others: they match any data block's title. The data blocks and the
    // detailed timings take two parts each, to keep each part's time short.
    return {{Family::Cea, "cea-hdmi", hdmiKinds()},
            {Family::Cea, "cea-hdmi-controls", hdmiControlKinds()},
            {Family::Cea, "cea-audio", audioKinds()},
            {Family::Cea, "cea-video", videoKinds()},
            {Family::Cea, "cea-datablocks", capabilityKinds() + rawKinds()},
            {Family::Cea, "cea-timings", generalKinds() + timingKinds(false)},
            {Family::Cea, "cea-syncs", timingKinds(true)}};
}

} // namespace RowJudge
