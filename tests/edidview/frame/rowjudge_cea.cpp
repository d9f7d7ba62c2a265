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
