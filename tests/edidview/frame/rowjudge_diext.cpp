// The row kinds of the DI-EXT block (VESA Display Information Extension, section 2): one kind per
// field of its sections. Their table entries are still to be written: each is a kind the walk
// must reach, unjudged.
#include "rowjudge.h"

namespace RowJudge {

namespace {

// clang-format off
QList<Kind> diExtKinds()
{
    const QString color = QStringLiteral("Color//Luminance Properties");
    const QString decoding = color + QStringLiteral("/Decoding Capabilities");
    const QString depth = color + QStringLiteral("/Monitor Color Depth");
    return {
        // General information.
        shown("General Info"),
        shown("General Info/(Major Version|Checksum)"),
        unjudged("General Info/Interface Standard"),
        unjudged("General Info/Version"),
        // Data format and clock.
        shown("Data Format and Clock"),
        unjudged("Data Format and Clock/Data Format"),
        unjudged("Data Format and Clock/Edge of Shift Clock"),
        unjudged("Data Format and Clock/Data Enable Signal"),
        unjudged("Data Format and Clock/Min\\.Pixel Clock"),
        unjudged("Data Format and Clock/Max\\.Pixel Clock"),
        unjudged("Data Format and Clock/CrossOver Freq\\."),
        unjudged("Data Format and Clock/HDCP Supported"),
        unjudged("Data Format and Clock/Double Clocking Supported"),
        unjudged("Data Format and Clock/Packetized Video Supported"),
        // Display device.
        shown("Display Device"),
        unjudged("Display Device/Sub-Pixel Layout"),
        unjudged("Display Device/Sub-Pixel Configuration"),
        unjudged("Display Device/Sub Pixel Shape"),
        unjudged("Display Device/Hor\\. Pitch\\(cm\\)"),
        unjudged("Display Device/Ver\\. Pitch\\(cm\\)"),
        unjudged("Display Device/View Direction"),
        unjudged("Display Device/Physical Implementation"),
        unjudged("Display Device/Fixed Pixel Format Support"),
        unjudged("Display Device/Transparent Background"),
        unjudged("Display Device/DDC//CI Support"),
        // Display capabilities.
        shown("Display Capabilities"),
        shown("Display Capabilities/Miscellaneous"),
        unjudged("Display Capabilities/Miscellaneous/Scaler On Board"),
        unjudged("Display Capabilities/Miscellaneous/Interlaced"),
        unjudged("Display Capabilities/Miscellaneous/Image Centered"),
        unjudged("Display Capabilities/Miscellaneous/Frame Lock"),
        unjudged("Display Capabilities/Miscellaneous/VGA/DOS Legacy Mode"),
        unjudged("Display Capabilities/Miscellaneous/Conditional Update"),
        unjudged("Display Capabilities/Miscellaneous/Stereo Video"),
        shown("Display Capabilities/Orientation"),
        shown("Display Capabilities/Orientation/\\[\\d+\\]"),
        unjudged("Display Capabilities/Orientation/Orientation Type"),
        unjudged("Display Capabilities/Orientation/Scan Direction"),
        unjudged("Display Capabilities/Orientation/Zero Pixel Location"),
        shown("Display Capabilities/Aspecct Ratio Conversion Modes"),
        unjudged("Display Capabilities/Aspecct Ratio Conversion Modes/Full"),
        unjudged("Display Capabilities/Aspecct Ratio Conversion Modes/Zoom"),
        unjudged("Display Capabilities/Aspecct Ratio Conversion Modes/Squeeze"),
        unjudged("Display Capabilities/Aspecct Ratio Conversion Modes/Variable"),
        unjudged("Display Capabilities/Frequency Conversion"),
        unjudged("Display Capabilities/Frequency Conversion/Frame Rate\\(Hz\\)"),
        unjudged("Display Capabilities/Frequency Conversion/Line Rate\\(kHz\\)"),
        // Colour and luminance.
        shown(color),
        shown(depth),
        unjudged(depth + "/Blue"),
        unjudged(depth + "/Green"),
        unjudged(depth + "/Red"),
        unjudged(depth + "/Cb//Pb"),
        unjudged(depth + "/Y"),
        unjudged(depth + "/Cr//Pr"),
        unjudged(depth + "/Dithering"),
        unjudged(color + "/Default Decoding"),
        unjudged(color + "/Preferred Decoding"),
        shown(decoding),
        unjudged(decoding + "/RGB\\(additive color\\)"),
        unjudged(decoding + "/Y//C\\(S-Video\\)PAL"),
        unjudged(decoding + "/Y//C\\(S-Video\\)NTSC"),
        unjudged(decoding + "/Y//C\\(S-Video\\)SECAM"),
        unjudged(decoding + "/YCrCb 4:4:4"),
        unjudged(decoding + "/YCrCb 4:2:2"),
        unjudged(decoding + "/YCrCb 4:2:0"),
        unjudged(decoding + "/YCrCb\\(SMPTE 260M\\)"),
        unjudged(decoding + "/YCrCb\\(SMPTE 274M"),
        unjudged(decoding + "/YPbPr\\(SMPTE 240M\\)"),
        unjudged(decoding + "/YPbPr\\(SMPTE 274M\\)"),
        unjudged(decoding + "/Y B-Y R-Y M-2\\(Matsushita\\)"),
        unjudged(decoding + "/Y B-Y R-Y\\(Sony\\)"),
        unjudged(decoding + "/Monochrome"),
        // Gamma.
        shown("Gamma Section"),
        shown("Gamma Section/Gamma Points"),
        unjudged("Gamma Section/Number of Points"),
        unjudged("Gamma Section/Table Content"),
    };
}
// clang-format on

} // namespace

QList<Table> diExtTables()
{
    return {{Family::DiExt, "diext", diExtKinds()}};
}

} // namespace RowJudge
