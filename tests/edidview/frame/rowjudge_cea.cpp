// The row kinds of the CTA-861 extension block, one kind per field of the block's tables (the
// general information, each data block's fields, the HDMI vendor-specific block's rows, the
// detailed timings), written from CTA-861's layouts (the extension's header, 7.5; the data block
// collection, 7.5.1 and after; the detailed timings, E-EDID 1.4 3.10.2) and from what edid-decode
// prints for each field; the HDMI vendor-specific block's from HDMI 1.4b, 8.3.2.
#include "rowjudge.h"

#include <QVector>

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
// starts with an IEEE OUI, and long enough to hold its three bytes: a shorter one holds no vendor
// ID, only the bytes its length counts.
bool holdsOui(const DataBlock &data)
{
    if (data.tag == TagVendor)
        return data.length >= 3;
    return data.tag == TagExtended
           && (data.extended == ExtendedVendorVideo || data.extended == ExtendedVendorAudio)
           && data.length >= 4;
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

// Where in each data block shown as its bytes: its header, its IEEE OUI (the blocks that hold
// one) or the first byte of its payload after the header, the extended tag and the OUI it holds.
enum class RawPart { Header, Oui, Payload };

Anchors rawBlocks(RawPart part)
{
    return [part](const QByteArray &block) {
        QList<int> found;
        for (const DataBlock &data : dataBlocks(block)) {
            if (!shownAsBytes(block, data) || (part == RawPart::Oui && !holdsOui(data)))
                continue;
            const int oui = data.header + 1 + (data.tag == TagExtended ? 1 : 0);
            found << (part == RawPart::Header ? data.header
                      : part == RawPart::Oui  ? oui
                                              : oui + (holdsOui(data) ? 3 : 0));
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

// A count of a data block's entries: its length (header bits 4-0) and the entries that come or go
// at its end, which move everything after them.
QList<Bits> lengthAndAfter()
{
    QList<Bits> bits{{0, 0x1F}};
    for (int byte = 1; byte < 128; ++byte)
        bits << Bits{byte, 0xFF};
    return bits;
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

// Not the extension's header lines, the blocks with rows of their own, nor the detailed timings.
constexpr const char *NotRaw =
    R"((?!(Revision|Native detailed modes|Underscans IT|)"
    R"(Basic audio|Supports YCbCr|Video Data Block|Audio Data Block|)"
    R"(Speaker Allocation Data Block|Video Capability Data Block|Colorimetry Data Block|)"
    R"(Vendor-Specific Data Block \(HDMI\),|Detailed Timing Descriptors)))";

// A change in a data block that the tree shows as its bytes: its heading or a line under it.
const QString &rawChange()
{
    static const QString pattern =
        QStringLiteral("CTA-861 Extension Block: > «?+→?+") + QLatin1String(NotRaw) + "(.*«)";
    return pattern;
}

// A length that takes in the byte that tells a block's kind (its extended tag, its OUI): the
// heading of the block shown as its bytes goes, and the heading of the kind it now is comes.
const QString &rawKindWent()
{
    static const QString pattern = QStringLiteral("CTA-861 Extension Block: > «")
                                   + QLatin1String(NotRaw) + QStringLiteral("[^»→]+→»$");
    return pattern;
}
constexpr const char *KindCame = R"(CTA-861 Extension Block: > «→[^»→]*Data Block[^»→]*:»$)";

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
    // edid-decode decodes no descriptor of a block with bytes after its last whole one.
    const QString broken = QStringLiteral("a block whose length is no multiple of 3");
    const auto rate = [&](const char *label, const char *printed, int mask) {
        return decoded(sad + "/Format/" + label,
                       QStringLiteral("Supported sample rates \\(kHz\\):.*«→?%1→?»").arg(printed))
            .withBits({{2, mask}}, 3)
            .quietFor(broken)
            .from(audio);
    };
    const auto size = [&](const char *label, const char *printed, int mask) {
        return decoded(sad + "/Bit Rate/" + label,
                       QStringLiteral("Supported sample sizes \\(bits\\):.*«→?%1→?»").arg(printed))
            .withBits({{3, mask}}, 3)
            .quietFor(broken)
            .from(audio);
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
        decoded("Data Blocks/Audio Data Block", block + "([^>]+ > )?" + Whole, Moved)
            .withBits(lengthAndAfter()).from(audio),
        shown("Data Blocks/Audio Data Block/\\d+"),
        // The format: the descriptor's heading, and what its third byte means.
        decoded(sad + "/Format", block + "[^>]*«[^>]*$", block + "[^>]+ > ")
            .withBits({{1, 0x78}, {3, 0xFF}}, 3)
            .quietFor(broken)
            .from(audio),
        rate("32kHz", "32", 0x01),
        rate("44\\.1kHz", "44\\.1", 0x02),
        rate("48kHz", "48", 0x04),
        rate("88\\.2kHz", "88\\.2", 0x08),
        rate("96kHz", "96", 0x10),
        rate("176\\.4(kHz)?", "176\\.4", 0x20),
        rate("192kHz", "192", 0x40),
        decoded(sad + "/Number of Channels", "Max channels: «")
            .withBits({{1, 0x07}}, 3)
            .quietFor(broken)
            .from(audio),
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
        decoded("Data Blocks/Video Data Block", svds + Whole, Moved)
            .withBits(lengthAndAfter()).from(blocksTagged(TagVideo)),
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
            .withBits({{byte, mask}})
            .quietFor(QStringLiteral("a block without its metadata byte, of which edid-decode "
                                     "decodes nothing"))
            .from(colorimetry);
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

// What the HDMI block's kinds are written with.
namespace Hdmi {

// The HDMI vendor-specific data blocks of the extension (HDMI 1.4b, 8.3.2: tag 3 with the IEEE
// OUI 00-0C-03): the offset of each one's header byte.
QList<int> hdmiBlocks(const QByteArray &block)
{
    QList<int> found;
    for (const DataBlock &data : dataBlocks(block)) {
        if (isHdmi(block, data))
            found << data.header;
    }
    return found;
}

// Where the HDMI video byte of the HDMI block at vsdb stands: after byte 8 and the latency bytes
// byte 8 announces, two with bit 7, two more with bits 7 and 6 (the interlaced pair comes only
// after the progressive one).
int hdmiVideoAt(const QByteArray &block, int vsdb)
{
    const int flags = byteOf(block, vsdb + 8);
    return vsdb + 9 + ((flags & 0x80) ? ((flags & 0x40) ? 4 : 2) : 0);
}

// The HDMI video byte of each HDMI block that announces it (byte 8 bit 5) and holds it.
QList<int> hdmiVideoBytes(const QByteArray &block)
{
    QList<int> found;
    for (const int vsdb : hdmiBlocks(block)) {
        const int length = byteOf(block, vsdb) & 0x1F;
        const int flags = length >= 8 ? byteOf(block, vsdb + 8) : 0;
        const int at = hdmiVideoAt(block, vsdb);
        if ((flags & 0x20) && at + 1 <= vsdb + length)
            found << at;
    }
    return found;
}

// The 3D data of each HDMI video part: after the HDMI video byte, the byte of HDMI_VIC_LEN
// (bits 7-5) and HDMI_3D_LEN (bits 4-0) and the HDMI VICs. It opens with 3D_Structure_ALL
// (two bytes, bits 15-8 first) for a 3D_Multi_present of 1 or 2, then 3D_MASK (two bytes, bits
// 15-8 first) for 2.
QList<int> hdmi3DData(const QByteArray &block)
{
    QList<int> found;
    for (const int video : hdmiVideoBytes(block))
        found << video + 2 + (byteOf(block, video + 1) >> 5);
    return found;
}

// Each extended 3D entry of the 3D data (after 3D_Structure_ALL and 3D_MASK): 2D_VIC_order in
// bits 7-4 and 3D_Structure in bits 3-0 of its first byte; a 3D_Structure of 8 and above adds a
// byte with 3D_Detail in bits 7-4.
QList<int> hdmi3DEntries(const QByteArray &block)
{
    QList<int> found;
    for (const int video : hdmiVideoBytes(block)) {
        const int multi = (byteOf(block, video) >> 5) & 3;
        const int data = video + 2 + (byteOf(block, video + 1) >> 5);
        const int end = data + (byteOf(block, video + 1) & 0x1F);
        for (int at = data + (multi == 1 ? 2 : multi == 2 ? 4 : 0); at < end;
             at += (byteOf(block, at) & 0x0F) >= 8 ? 2 : 1)
            found << at;
    }
    return found;
}

// Every bit of the bytes from first on: a part that comes or goes moves what follows it.
QList<Bits> fromByte(int first, const QList<Bits> &before = {})
{
    QList<Bits> bits = before;
    for (int byte = first; byte < 128; ++byte)
        bits << Bits{byte, 0xFF};
    return bits;
}

// How edid-decode prints the HDMI block: each line under its heading, the line that changed last.
// A line that changed in place, came or went, and begins with text.
QString line(const QString &text)
{
    return QStringLiteral("> «?→?%1[^>]*$").arg(text);
}

// A line that came or went, and begins with text.
QString cameOrWent(const QString &text)
{
    return QStringLiteral("> «→%1[^>»]*»$|> «%1[^>»]*→»$").arg(text);
}

// A line right under the heading that changed, came or went.
QString under(const QString &heading)
{
    return heading + QStringLiteral(" > [^>]*$");
}

// A line of the HDMI block, at any depth, that came or went: a part that comes or goes with
// the parts after it.
constexpr const char *AnyPart = "OUI 00-0C-03: > (.* > )?(«→[^»]*»|«[^»]*→»)$";

// The zero bytes a smaller part leaves at the end of the data block collection, where byte 2
// (damaged) puts the collection's end past them: edid-decode reads each as an empty data block.
constexpr const char *Padding = "Extension Block: > «→Unknown CTA-861 Data Block \\(tag 0x00, length 0\\):»$";

// What also changes when a part comes or goes: the parts after it, padding.
QString withParts(const QString &also)
{
    return also.isEmpty() ? QString::fromUtf8(Padding)
                          : also + QLatin1Char('|') + QString::fromUtf8(Padding);
}

} // namespace Hdmi

// The HDMI vendor-specific data block (HDMI 1.4b, 8.3.2, table 8-16), one kind per title of its
// rows, as edid-decode prints each field. Its bytes count from the block's header byte: the
// source physical address in bytes 4 and 5, the flags byte 6, the TMDS clock byte 7, byte 8 the
// latency, interlaced latency and HDMI video flags (bits 7, 6, 5) and the content types (bits
// 3-0), then the latencies and the HDMI video part, whose fields count from their own bytes.
// The kinds of the HDMI video part's rows (Extended Caps) with videoPart, the others without:
// they take a part of the walk each, to keep each part's time short.
QList<Kind> hdmiKinds(bool videoPart)
{
    using namespace Hdmi;
    const QString vsdb = QStringLiteral("Data Blocks/HDMI Vendor Specific Data Block");
    const QString caps = vsdb + QStringLiteral("/Extended Caps");
    const QString multi = caps + QStringLiteral("/Multi 3D Support");
    // The source physical address A.B.C.D, one hexadecimal digit each; the others as they were.
    const QString address = QStringLiteral("Source physical address: «(\\w+)\\.(\\w+)\\.(\\w+)\\.(\\w+)→%1»");
    const QString content = QStringLiteral("Supported Content Types:");
    const QString mask = QStringLiteral("3D VIC indices that support these capabilities:");
    const QString entries = QStringLiteral("3D VIC indices with specific capabilities:");
    const QString video = QStringLiteral("Extended HDMI video details:");
    const QString latencies = QStringLiteral("(Video|Audio) latency:");
    const QString interlaced = QStringLiteral("Interlaced (video|audio) latency:");
    const QString flag = QStringLiteral("%1 > «→%2»$|%1 > «%2→»$");
    const QList<Kind> all = {
        shown(vsdb),
        shown(vsdb + "/Source Physical Address"),
        decoded(vsdb + "/Source Physical Address/A", address.arg("(?!\\1\\.)\\w+\\.\\2\\.\\3\\.\\4"))
            .withBits({{4, 0xF0}}).from(hdmiBlocks),
        decoded(vsdb + "/Source Physical Address/B", address.arg("\\1\\.(?!\\2\\.)\\w+\\.\\3\\.\\4"))
            .withBits({{4, 0x0F}}).from(hdmiBlocks),
        decoded(vsdb + "/Source Physical Address/C", address.arg("\\1\\.\\2\\.(?!\\3\\.)\\w+\\.\\4"))
            .withBits({{5, 0xF0}}).from(hdmiBlocks),
        decoded(vsdb + "/Source Physical Address/D", address.arg("\\1\\.\\2\\.\\3\\.(?!\\4»)\\w+"))
            .withBits({{5, 0x0F}}).from(hdmiBlocks),
        // The presence of a part: it comes or goes with the parts after it, and what follows
        // moves. A flags byte or a byte 8 without any flag prints nothing.
        decoded(vsdb + "/Features", AnyPart, withParts({}))
            .withBits(fromByte(6)).from(hdmiBlocks)
            .quietFor(QStringLiteral("a flags byte without flags, alone")),
        // Byte 6: bit 7 Supports_AI, bits 6-4 DC_48bit, DC_36bit, DC_30bit, bit 3 DC_Y444,
        // bit 0 DVI_Dual.
        decoded(vsdb + "/Features/DVI Dual Link", cameOrWent("DVI_Dual")).withBits({{6, 0x01}}).from(hdmiBlocks),
        decoded(vsdb + "/Features/AI\\(ISRC/ACP packets\\)", cameOrWent("Supports_AI")).withBits({{6, 0x80}}).from(hdmiBlocks),
        decoded(vsdb + "/Features/DC RGB 30bpp", cameOrWent("DC_30bit")).withBits({{6, 0x10}}).from(hdmiBlocks),
        decoded(vsdb + "/Features/DC RGB 36bpp", cameOrWent("DC_36bit")).withBits({{6, 0x20}}).from(hdmiBlocks),
        decoded(vsdb + "/Features/DC RGB 48bpp", cameOrWent("DC_48bit")).withBits({{6, 0x40}}).from(hdmiBlocks),
        decoded(vsdb + "/Features/DC YCbCr 4:4:4", cameOrWent("DC_Y444")).withBits({{6, 0x08}}).from(hdmiBlocks),
        // Byte 7: the maximum TMDS clock in 5 MHz units.
        decoded(vsdb + "/Clock Rate", cameOrWent("Maximum TMDS clock:"), withParts(AnyPart))
            .withBits(fromByte(7)).from(hdmiBlocks),
        decoded(vsdb + "/Clock Rate/Max\\. TMDS Clock\\(MHz\\)", "> Maximum TMDS clock: «\\d+→\\d+» MHz$")
            .withBits({{7, 0xFF}}).from(hdmiBlocks),
        decoded(vsdb + "/Flags", AnyPart, withParts({}))
            .withBits(fromByte(8)).from(hdmiBlocks)
            .quietFor(QStringLiteral("a byte 8 without flags, alone")),
        // Byte 8 bits 0-3: the content types; the heading comes with the first.
        decoded(vsdb + "/Flags/CN0\\(Graphics\\)", flag.arg(content, "Graphics"), cameOrWent(content))
            .withBits({{8, 0x01}}).from(hdmiBlocks),
        decoded(vsdb + "/Flags/CN1\\(Photo\\)", flag.arg(content, "Photo"), cameOrWent(content))
            .withBits({{8, 0x02}}).from(hdmiBlocks),
        decoded(vsdb + "/Flags/CN2\\(Cinema\\)", flag.arg(content, "Cinema"), cameOrWent(content))
            .withBits({{8, 0x04}}).from(hdmiBlocks),
        decoded(vsdb + "/Flags/CN3\\(Game\\)", flag.arg(content, "Game"), cameOrWent(content))
            .withBits({{8, 0x08}}).from(hdmiBlocks),
        // Bytes 9 and 10 (byte 8 bit 7): video and audio latency; switched off, the interlaced
        // pair goes with them (bit 6).
        decoded(vsdb + "/Latency", cameOrWent(latencies), withParts(cameOrWent(interlaced)))
            .withBits(fromByte(9, {{8, 0xC0}})).from(hdmiBlocks),
        decoded(vsdb + "/Latency/Video", "> Video latency: «").withBits({{9, 0xFF}}).from(hdmiBlocks),
        decoded(vsdb + "/Latency/Audio", "> Audio latency: «").withBits({{10, 0xFF}}).from(hdmiBlocks),
        // Bytes 11 and 12 (byte 8 bits 7 and 6).
        decoded(vsdb + "/Interlaced Latency", cameOrWent(interlaced), withParts({}))
            .withBits(fromByte(11, {{8, 0x40}})).from(hdmiBlocks),
        decoded(vsdb + "/Interlaced Latency/Video", "> Interlaced video latency: «").withBits({{11, 0xFF}}).from(hdmiBlocks),
        decoded(vsdb + "/Interlaced Latency/Audio", "> Interlaced audio latency: «").withBits({{12, 0xFF}}).from(hdmiBlocks),
        // The HDMI video part (byte 8 bit 5), after the latencies: edid-decode prints the
        // latencies as they were.
        decoded(caps, cameOrWent(video), withParts(video + " > "))
            .withBits(fromByte(9, {{8, 0x20}})).from(hdmiBlocks),
        // The HDMI video byte: bit 7 3D_present, bits 6-5 3D_Multi_present, bits 4-3 Image_Size.
        decoded(caps + "/Image Size Type", line("Base EDID image size is"), cameOrWent("Recalculated image size:"))
            .withBits({{0, 0x18}}).from(hdmiVideoBytes),
        decoded(caps + "/Support Mandatory 3D Formats", cameOrWent("3D present")).withBits({{0, 0x80}}).from(hdmiVideoBytes),
        // Another 3D_Multi_present brings or takes 3D_Structure_ALL and 3D_MASK (HDMI_3D_LEN
        // follows), and the entries move.
        decoded(multi, line("(All advertised VICs are 3D-capable|3D-capable-VIC mask present)"),
                withParts(cameOrWent("3D: ") + "|" + cameOrWent(mask) + "|" + under(mask)))
            .withBits(fromByte(2, {{0, 0x60}, {1, 0x1F}})).from(hdmiVideoBytes),
        shown(multi + "/Supported Stereo 3D Formats"),
        // 3D_Structure_ALL: bit 8 (the first byte's bit 0) side-by-side (half), bit 6 top-and-
        // bottom, bit 0 frame packing (the second byte's bits 6 and 0).
        decoded(multi + "/Supported Stereo 3D Formats/Frame Packing", cameOrWent("3D: Frame-packing"))
            .withBits({{1, 0x01}}).from(hdmi3DData),
        decoded(multi + "/Supported Stereo 3D Formats/Side-by-Side", cameOrWent("3D: Side-by-side \\(half, horizontal\\)"))
            .withBits({{0, 0x01}}).from(hdmi3DData),
        decoded(multi + "/Supported Stereo 3D Formats/Top-and-Bottom", cameOrWent("3D: Top-and-bottom"))
            .withBits({{1, 0x40}}).from(hdmi3DData),
        shown(multi + "/CEA Stereo 3D Modes"),
        // One 3D_MASK bit per short video descriptor, titled by its video code: edid-decode
        // lists the VICs whose bits are set.
        decoded(multi + "/CEA Stereo 3D Modes/[^/]+", under(mask), cameOrWent(mask))
            .withBits({{2, 0xFF}, {3, 0xFF}}).from(hdmi3DData),
        // The count of extended 3D entries (HDMI_3D_LEN): entries come or go at the end.
        decoded(caps + "/Extended 3D Support", under(entries) + "|" + cameOrWent(entries), withParts({}))
            .withBits(fromByte(2, {{1, 0x1F}})).from(hdmiVideoBytes),
        // One entry: its 2D_VIC_order (the video code edid-decode names) or its 3D_Detail.
        decoded(caps + "/Extended 3D Support/\\[\\d+\\]", entries + " > [^>]*«[^>]*$")
            .withBits({{0, 0xF0}, {1, 0xF0}}).from(hdmi3DEntries)
            .quietFor(QStringLiteral("a 3D_Detail edid-decode names as the one before (2 to 5: "
                                     "not in use), a 2D_VIC_order of the same video code")),
        // HDMI_VIC_LEN and the HDMI VICs, one byte each after the length byte.
        decoded(caps + "/Extended HDMI VICs", under("HDMI VICs:") + "|" + cameOrWent("HDMI VICs:"), withParts({}))
            .withBits(fromByte(2, {{1, 0xE0}})).from(hdmiVideoBytes),
        decoded(caps + "/Extended HDMI VICs/\\[(\\d+)\\]", under("HDMI VICs:"))
            .withBits({{2, 0xFF}}, 1).from(hdmiVideoBytes),
    };
    QList<Kind> kinds;
    for (const Kind &kind : all) {
        if (kind.rows.pattern().contains(caps) == videoPart)
            kinds << kind;
    }
    return kinds;
}
// clang-format on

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
        decoded("Data Blocks/[^/]+", rawChange() + '|' + rawKindWent(),
                QString::fromUtf8(Moved) + '|' + QString::fromUtf8(KindCame))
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

namespace {

// The bytes each data block holds (CTA-861, 7.5): its header and the bytes its length counts, up
// to the end of the collection, the offset in byte 2 (the checksum at the latest).
QList<QByteArray> heldBytes(const QByteArray &block)
{
    const int end = qMin(byteOf(block, 2), 127);
    QList<QByteArray> held;
    for (const DataBlock &data : dataBlocks(block))
        held << block.mid(data.header, qMin(data.header + 1 + data.length, end) - data.header);
    return held;
}

// For each line of report, the data block of the CTA-861 block numbered number (its bytes are
// block) whose heading the line is or sits under, by its place among the block's data blocks;
// -1 for the other lines. edid-decode prints each data block as a heading (a line of the block's
// top level that names a data block and ends in a colon) and the lines under it, in the order of
// the collection. A report whose headings are not as many as the data blocks has no line of one.
QVector<int> dataBlockOfLines(const Report &report, int number, const QByteArray &block)
{
    QVector<int> owner(report.lines.size(), -1);
    const int first = headingLine(report, number);
    if (first + 1 >= report.lines.size())
        return owner;
    const int top = report.indents.at(first + 1);
    int current = -1;
    int count = 0;
    for (int i = first + 1; i < report.lines.size() && report.indents.at(i) > 0; ++i) {
        const QString &line = report.lines.at(i);
        if (report.indents.at(i) == top) {
            const bool named =
                line.contains(QLatin1String("Data Block")) && line.endsWith(QLatin1Char(':'));
            current = named ? count++ : -1;
        }
        owner[i] = current;
    }
    if (count != dataBlocks(block).size())
        return QVector<int>(report.lines.size(), -1);
    return owner;
}

} // namespace

QSet<int> ceaReadPastEnd(const Edit &edit, const QList<Change> &changes)
{
    const QByteArray block = edit.before.mid(edit.blockStart, 128);
    const QByteArray after = edit.after.mid(edit.blockStart, 128);
    // A block below revision 3 holds no data block collection.
    if (block.size() < 128 || after.size() < 128 || byteOf(block, 0) != 0x02
        || byteOf(block, 1) < 3)
        return {};
    const int number = edit.blockStart / 128;
    const QVector<int> ownerBefore = dataBlockOfLines(*edit.beforeReport, number, block);
    const QVector<int> ownerAfter = dataBlockOfLines(*edit.afterReport, number, after);
    // A data block the edit left as it was: the same bytes, the same place among the data blocks.
    const QList<QByteArray> heldBefore = heldBytes(block);
    const QList<QByteArray> heldAfter = heldBytes(after);
    const auto untouched = [&](int data) {
        return data >= 0 && data < heldBefore.size() && data < heldAfter.size()
               && heldBefore.at(data) == heldAfter.at(data);
    };
    QSet<int> past;
    for (int i = 0; i < changes.size(); ++i) {
        const Change &change = changes.at(i);
        if ((change.before >= 0 || change.after >= 0)
            && (change.before < 0 || untouched(ownerBefore.value(change.before, -1)))
            && (change.after < 0 || untouched(ownerAfter.value(change.after, -1))))
            past.insert(i);
    }
    return past;
}

// The controls of the HDMI block's rows beyond their first: a latency's list (a value, "No
// Data", "Not Supported"), which writes the same byte as its number, and a 3D slot's lists.
// clang-format off
QList<Kind> hdmiControlKinds()
{
    using namespace Hdmi;
    const QString vsdb = QStringLiteral("Data Blocks/HDMI Vendor Specific Data Block");
    const QString entries = QStringLiteral("3D VIC indices with specific capabilities:");
    return {
        decoded(vsdb + "/Latency/Video #list\\d+", cameOrWent("Video latency:") + "|> Video latency: «").withBits({{9, 0xFF}}).from(hdmiBlocks),
        decoded(vsdb + "/Latency/Audio #list\\d+", cameOrWent("Audio latency:") + "|> Audio latency: «").withBits({{10, 0xFF}}).from(hdmiBlocks),
        decoded(vsdb + "/Interlaced Latency/Video #list\\d+", cameOrWent("Interlaced video latency:") + "|> Interlaced video latency: «").withBits({{11, 0xFF}}).from(hdmiBlocks),
        decoded(vsdb + "/Interlaced Latency/Audio #list\\d+", cameOrWent("Interlaced audio latency:") + "|> Interlaced audio latency: «").withBits({{12, 0xFF}}).from(hdmiBlocks),
        // A slot's 2D_VIC_order list, when its 3D_Detail is the first control: bits 7-4 of the
        // entry's first byte, the video code edid-decode names.
        decoded(vsdb + "/Extended Caps/Extended 3D Support/\\[\\d+\\] #list1", entries + " > VIC «", entries + " > [^>]*«")
            .withBits({{0, 0xF0}}).from(hdmi3DEntries),
        // A slot's structure list: 3D_Structure in bits 3-0 of the entry's first byte (frame
        // packing 0, top-and-bottom 6, side-by-side (half) 8, which adds a 3D_Detail byte), so
        // the entries after it and HDMI_3D_LEN may move.
        decoded(vsdb + "/Extended Caps/Extended 3D Support/\\[\\d+\\] #list2",
                entries + " > VIC [^>]*«[^>]*(frame|top-and-bottom|side-by-side)",
                under(entries) + "|" + cameOrWent(entries))
            .withBits(fromByte(1)).from(hdmiVideoBytes),
    };
}
// clang-format on

QList<Table> ceaTables()
{
    // The raw kinds after the others: they match any data block's title. The data blocks and the
    // detailed timings and the HDMI block take two parts each, to keep each part's time short; the
    // HDMI block's controls after the first of a cell a third.
    return {{Family::Cea, "cea-hdmi", hdmiKinds(false)},
            {Family::Cea, "cea-hdmivideo", hdmiKinds(true)},
            {Family::Cea, "cea-hdmi-controls", hdmiControlKinds()},
            {Family::Cea, "cea-audio", audioKinds()},
            {Family::Cea, "cea-video", videoKinds()},
            {Family::Cea, "cea-datablocks", capabilityKinds() + rawKinds()},
            {Family::Cea, "cea-timings", generalKinds() + timingKinds(false)},
            {Family::Cea, "cea-syncs", timingKinds(true)}};
}

} // namespace RowJudge
