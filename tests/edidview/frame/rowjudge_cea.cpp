// The row kinds of the CTA-861 extension block, one kind per field of the block's tables (the
// general information, each data block's fields, the HDMI vendor-specific block's rows, the
// detailed timings). Their table entries are still to be written: each is a kind the walk must
// reach, unjudged.
#include "rowjudge.h"

namespace RowJudge {

namespace {

// clang-format off
QList<Kind> generalKinds()
{
    return {
        shown("General Info"),
        shown("General Info/(Version and Revision|Start of Timing Data|Checksum|Number Of Data Blocks|Number Of Detailed Timings|Available Space\\(bytes\\))"),
        unjudged("General Info/Underscan IT Forma by Default"),
        unjudged("General Info/Support Basic Audio"),
        unjudged("General Info/Support YCbCr 4:4:4"),
        unjudged("General Info/Support YCbCr 4:2:2"),
        shown("Detailed Timings"),
    };
}

// The audio and speaker allocation data blocks.
QList<Kind> audioKinds()
{
    const QString sad = QStringLiteral("Data Blocks/Audio Data Block/\\d+");
    return {
        // Audio: the count of short audio descriptors, and each one's fields.
        unjudged("Data Blocks/Audio Data Block"),
        shown(sad),
        unjudged(sad + "/Format"),
        unjudged(sad + "/Format/32kHz"),
        unjudged(sad + "/Format/44\\.1kHz"),
        unjudged(sad + "/Format/48kHz"),
        unjudged(sad + "/Format/88\\.2kHz"),
        unjudged(sad + "/Format/96kHz"),
        unjudged(sad + "/Format/176\\.4(kHz)?"),
        unjudged(sad + "/Format/192kHz"),
        unjudged(sad + "/Number of Channels"),
        shown(sad + "/Bit Rate"),
        unjudged(sad + "/Bit Rate/16bit"),
        unjudged(sad + "/Bit Rate/20bit"),
        unjudged(sad + "/Bit Rate/24bit"),
        unjudged(sad + "/Max bit rate \\(kHz\\)"),
        unjudged(sad + "/Value"),
        unjudged(sad + "/\\[\\d+\\]"),
        // Speaker allocation.
        shown("Data Blocks/CEA Speaker Allocation"),
        shown("Data Blocks/CEA Speaker Allocation/(Front|Rear)"),
        unjudged("Data Blocks/CEA Speaker Allocation/Front/Left/Right"),
        unjudged("Data Blocks/CEA Speaker Allocation/Front/Center"),
        unjudged("Data Blocks/CEA Speaker Allocation/Front/Center Left/Right"),
        unjudged("Data Blocks/CEA Speaker Allocation/Front/High Left/Right"),
        unjudged("Data Blocks/CEA Speaker Allocation/Front/High Center"),
        unjudged("Data Blocks/CEA Speaker Allocation/Front/Wide Left/Right"),
        unjudged("Data Blocks/CEA Speaker Allocation/Top Center"),
        unjudged("Data Blocks/CEA Speaker Allocation/Low Frequency Effect"),
        unjudged("Data Blocks/CEA Speaker Allocation/Rear/Left/Right"),
        unjudged("Data Blocks/CEA Speaker Allocation/Rear/Center"),
        unjudged("Data Blocks/CEA Speaker Allocation/Rear/Center Left/Right"),
    };
}

// The video, video capability and colorimetry data blocks.
QList<Kind> videoKinds()
{
    return {
        shown("Data Blocks"),
        // Video: the count of short video descriptors, and each one.
        unjudged("Data Blocks/Video Data Block"),
        unjudged("Data Blocks/Video Data Block/\\[\\d+\\]"),
        // Video capability.
        shown("Data Blocks/CEA Video Capabilities"),
        unjudged("Data Blocks/CEA Video Capabilities/CE Scan Behavior"),
        unjudged("Data Blocks/CEA Video Capabilities/IT Scan Behavior"),
        unjudged("Data Blocks/CEA Video Capabilities/PT Scan Behavior"),
        unjudged("Data Blocks/CEA Video Capabilities/RGB Quantization Range"),
        unjudged("Data Blocks/CEA Video Capabilities/YCC Quantization Range"),
        // Colorimetry.
        shown("Data Blocks/Colorimetry Data Block"),
        unjudged("Data Blocks/Colorimetry Data Block/xvYCC-601"),
        unjudged("Data Blocks/Colorimetry Data Block/xvYCC-709"),
        unjudged("Data Blocks/Colorimetry Data Block/sYCC-601"),
        unjudged("Data Blocks/Colorimetry Data Block/Adobe YCC-601"),
        unjudged("Data Blocks/Colorimetry Data Block/Adobe RGB"),
        unjudged("Data Blocks/Colorimetry Data Block/MD Profile 0"),
        unjudged("Data Blocks/Colorimetry Data Block/MD Profile 1"),
        unjudged("Data Blocks/Colorimetry Data Block/MD Profile 2"),
        unjudged("Data Blocks/Colorimetry Data Block/MD Profile 3"),
    };
}

// What the HDMI block's kinds are written with.
namespace Hdmi {

// Byte at of block; 0 past its end.
int byteOf(const QByteArray &block, int at)
{
    return at >= 0 && at < block.size() ? quint8(block.at(at)) : 0;
}

// The HDMI vendor-specific data blocks of the extension (CTA-861, 7.4: the data block collection
// runs from byte 4 to the offset byte 2 holds; HDMI 1.4b, 8.3.2: tag 3 with the IEEE OUI
// 00-0C-03, least significant byte first): the offset of each one's header byte.
QList<int> hdmiBlocks(const QByteArray &block)
{
    QList<int> found;
    const int end = qMin(byteOf(block, 2), int(block.size()));
    for (int at = 4; at < end; at += 1 + (byteOf(block, at) & 0x1F)) {
        const int length = byteOf(block, at) & 0x1F;
        if (byteOf(block, at) >> 5 == 3 && length >= 3 && at + 3 < block.size()
            && block.mid(at + 1, 3) == QByteArray::fromHex("030c00"))
            found << at;
    }
    return found;
}

// The HDMI video byte of each HDMI block that announces it (byte 8 bit 5). It follows byte 8
// and the latency bytes byte 8 announces: two with bit 7, two more with bits 7 and 6 (the
// interlaced pair comes only after the progressive one).
QList<int> hdmiVideoBytes(const QByteArray &block)
{
    QList<int> found;
    for (const int vsdb : hdmiBlocks(block)) {
        const int length = byteOf(block, vsdb) & 0x1F;
        const int flags = length >= 8 ? byteOf(block, vsdb + 8) : 0;
        if (!(flags & 0x20))
            continue;
        int at = vsdb + 9;
        if (flags & 0x80)
            at += (flags & 0x40) ? 4 : 2;
        if (at + 1 <= vsdb + length)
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
QList<Kind> hdmiKinds()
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
    return {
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
}

// A data block shown as its bytes (a vendor-specific block, a kind of no rows of its own): its
// length, the vendor's IEEE identifier, each byte.
QList<Kind> rawKinds()
{
    return {
        unjudged("Data Blocks/[^/]+"),
        unjudged("Data Blocks/[^/]+/Vendor IEEE ID"),
        unjudged("Data Blocks/[^/]+/Byte \\d+"),
    };
}
// clang-format on

} // namespace

QList<Table> ceaTables()
{
    QList<Kind> timings = generalKinds();
    timings += unjudged(
        detailedTimingKinds(QStringLiteral("Detailed Timings/Detailed Timings Info"), 0, 0));
    // The raw kinds last: they match any data block's title.
    return {{Family::Cea, "cea-hdmi", hdmiKinds()},
            {Family::Cea, "cea-audio", audioKinds()},
            {Family::Cea, "cea-datablocks", videoKinds() + rawKinds()},
            {Family::Cea, "cea-timings", timings}};
}

} // namespace RowJudge
