// The row kinds of the DI-EXT block (VESA Display Information Extension, section 2), written from
// the standard's layout and from what edid-decode prints for each field. edid-decode prints every
// field of the block but the colour and luminance decoding capabilities (bytes 29-30), for which
// it prints one line whatever their bits: those rows are judged by their bits alone.
#include "rowjudge.h"

namespace RowJudge {

namespace {

// A "name: value" line of edid-decode whose value changed, or that came or went.
QString valueOf(const char *name)
{
    return QStringLiteral("%1: [^«]*«|«→?%1: ").arg(QLatin1String(name));
}

// clang-format off
QList<Kind> diExtKinds()
{
    const QString color = QStringLiteral("Color//Luminance Properties");
    const QString decoding = color + QStringLiteral("/Decoding Capabilities");
    const QString depth = color + QStringLiteral("/Monitor Color Depth");
    const QString misc = QStringLiteral("Display Capabilities/Miscellaneous");
    const QString orientation = QStringLiteral("Display Capabilities/Orientation");
    const QString aspect = QStringLiteral("Display Capabilities/Aspecct Ratio Conversion Modes");
    const QString conversion = QStringLiteral("Display Capabilities/Frequency Conversion");
    const QString points = QStringLiteral("Gamma Section/Gamma Points");
    // An aspect ratio conversion mode (byte 38): edid-decode prints "None" for none of them,
    // else one line per mode; the other modes' lines come or go as "No".
    const auto mode = [&aspect](const char *row, const char *printed, int mask) {
        return decoded(aspect + QLatin1Char('/') + QLatin1String(row),
                       QStringLiteral("%1 Mode: «|«→?%1 Mode: Yes→?»").arg(QLatin1String(printed)),
                       QStringLiteral("Conversion Modes: «|«→?[^»]* Mode: No→?»"))
            .withBits({{38, mask}});
    };
    // A gamma curve's points: one byte each from first, the row's number the point's.
    const auto curve = [&points](const char *row, const char *printed, int first) {
        // A line of points whose first point changed goes and comes whole.
        return decoded(points + QStringLiteral("/%1/\\[(\\d+)\\]").arg(QLatin1String(row)),
                       QStringLiteral("%1[^>]*> ([^«]*«[0-9a-f]+→[0-9a-f]+»|«[0-9a-f ]+→»|«→[0-9a-f ]+»)")
                           .arg(QLatin1String(printed)))
            .withBits({{first, 0xFF}}, 1);
    };
    return {
        // General information (bytes 1-6): the version of the block, the digital interface
        // standard (byte 2) and that standard's version (byte 3 bits 7-6 its form; bits 5-0 and
        // bytes 4-6 the version and revision, a letter, or a date).
        shown("General Info"),
        shown("General Info/(Major Version|Checksum)"),
        decoded("General Info/Interface Standard", valueOf("Supported Digital Interface"))
            .withBits({{2, 0xFF}}),
        decoded("General Info/Version",
                "Digital Interface: > (Version|Release|Letter Designation|Date Code): [^«]*«"
                "|Digital Interface: > «→?(Version|Release|Letter Designation|Date Code):")
            .withBits({{3, 0xFF}, {4, 0xFF}, {5, 0xFF}, {6, 0xFF}}),
        // Of a version and revision, its second control: the revision (bytes 5 and 6, which
        // edid-decode prints as the release).
        decoded("General Info/Version #edit2", "Digital Interface: > Release: «")
            .withBits({{5, 0xFF}, {6, 0xFF}}),
        // Data format and clock (bytes 7-13): byte 7 bit 7 data enable used, bit 6 its polarity,
        // bits 5-4 the shift clock edge, bits 3-1 HDCP, double clocking, packetized video; byte 8
        // the data format; byte 9 the least pixel clock, bytes 10-11 the greatest, 12-13 the
        // crossover frequency (MHz, low byte first).
        shown("Data Format and Clock"),
        decoded("Data Format and Clock/Data Format", valueOf("Data Formats")).withBits({{8, 0xFF}}),
        decoded("Data Format and Clock/Edge of Shift Clock", valueOf("Edge of Shift Clock"))
            .withBits({{7, 0x30}}),
        decoded("Data Format and Clock/Data Enable Signal", "Data Enable Signal")
            .withBits({{7, 0xC0}}),
        decoded("Data Format and Clock/Min\\.Pixel Clock",
                "Minimum Pixel Clock Frequency Per Link: «|«→?Minimum Pixel Clock")
            .withBits({{9, 0xFF}}),
        decoded("Data Format and Clock/Max\\.Pixel Clock",
                valueOf("Maximum Pixel Clock Frequency Per Link"))
            .withBits({{10, 0xFF}, {11, 0xFF}}),
        decoded("Data Format and Clock/CrossOver Freq\\.", valueOf("Crossover Frequency"))
            .withBits({{12, 0xFF}, {13, 0xFF}}),
        decoded("Data Format and Clock/HDCP Supported", "HDCP is ").withBits({{7, 0x08}}),
        decoded("Data Format and Clock/Double Clocking Supported", "Double Clocking")
            .withBits({{7, 0x04}}),
        decoded("Data Format and Clock/Packetized Video Supported", "Packetized Digital Video")
            .withBits({{7, 0x02}}),
        // Display device (bytes 14-19): sub-pixel layout, configuration and shape, the pitches
        // (0.01 mm), then byte 19: bit 7 fixed pixel format, bits 6-5 view direction, bit 4
        // transparent background, bits 3-2 physical implementation, bit 1 DDC/CI.
        shown("Display Device"),
        decoded("Display Device/Sub-Pixel Layout", valueOf("Sub-Pixel Layout")).withBits({{14, 0xFF}}),
        decoded("Display Device/Sub-Pixel Configuration", valueOf("Sub-Pixel Configuration"))
            .withBits({{15, 0xFF}}),
        decoded("Display Device/Sub Pixel Shape", valueOf("Sub-Pixel Shape")).withBits({{16, 0xFF}}),
        decoded("Display Device/Hor\\. Pitch\\(cm\\)", valueOf("Horizontal Dot/Pixel Pitch"))
            .withBits({{17, 0xFF}}),
        decoded("Display Device/Ver\\. Pitch\\(cm\\)", valueOf("Vertical Dot/Pixel Pitch"))
            .withBits({{18, 0xFF}}),
        decoded("Display Device/View Direction", valueOf("View Direction")).withBits({{19, 0x60}}),
        decoded("Display Device/Physical Implementation", valueOf("Physical Implementation"))
            .withBits({{19, 0x0C}}),
        decoded("Display Device/Fixed Pixel Format Support", "Fixed Pixel Format").withBits({{19, 0x80}}),
        decoded("Display Device/Transparent Background", "Display Device uses ")
            .withBits({{19, 0x10}}),
        decoded("Display Device/DDC//CI Support", "DDC/CI").withBits({{19, 0x02}}),
        // Display capabilities: byte 20 bit 7 legacy modes, bits 6-4 stereo video, bits 3-0
        // scaler, image centering, conditional update, interlacing; byte 21 bit 7 frame lock,
        // bits 6-5 the frequency conversion; bytes 22-23 and 24-25 the vertical and horizontal
        // frequency (0.01 Hz and 0.01 kHz); byte 26 bits 7-6 the orientation's definition type,
        // bit 5 portrait, bits 4-3 the zero pixel's corner, bits 2-1 the scan direction, bit 0 a
        // standalone projector; byte 38 bits 7-4 the aspect ratio conversion modes.
        shown("Display Capabilities"),
        shown(misc),
        decoded(misc + "/Scaler On Board", valueOf("Scaler On Board")).withBits({{20, 0x08}}),
        decoded(misc + "/Interlaced", valueOf("Interlaced Video")).withBits({{20, 0x01}}),
        decoded(misc + "/Image Centered", valueOf("Image Centering")).withBits({{20, 0x04}}),
        decoded(misc + "/Frame Lock", valueOf("Frame Lock")).withBits({{21, 0x80}}),
        decoded(misc + "/VGA/DOS Legacy Mode", valueOf("Legacy Modes")).withBits({{20, 0x80}}),
        decoded(misc + "/Conditional Update", valueOf("Conditional Update")).withBits({{20, 0x02}}),
        decoded(misc + "/Stereo Video", valueOf("Stereo Video")).withBits({{20, 0x70}}),
        // The two rows without a title hold their lists in the title column: display or
        // projector first, then landscape or portrait.
        shown(orientation),
        decoded(orientation + "/\\[0\\]", valueOf("Standalone Projector")).withBits({{26, 0x01}}),
        decoded(orientation + "/\\[1\\]", valueOf("Screen Orientation")).withBits({{26, 0x20}}),
        decoded(orientation + "/Orientation Type", valueOf("Display/Scan Orientation Definition Type"))
            .withBits({{26, 0xC0}}),
        decoded(orientation + "/Scan Direction", valueOf("Scan Direction")).withBits({{26, 0x06}}),
        decoded(orientation + "/Zero Pixel Location", valueOf("Zero Pixel Location"))
            .withBits({{26, 0x18}}),
        shown(aspect),
        mode("Full", "Full", 0x80),
        mode("Zoom", "Zoom", 0x40),
        mode("Squeeze", "Squeeze \\(Side Bars/Letterbox\\)", 0x20),
        mode("Variable", "Variable \\(Expand/Shrink\\)", 0x10),
        decoded(conversion, valueOf("Frame Rate Conversion")).withBits({{21, 0x60}}),
        decoded(conversion + "/Frame Rate\\(Hz\\)", valueOf("Vertical Frequency"))
            .withBits({{22, 0xFF}, {23, 0xFF}}),
        decoded(conversion + "/Line Rate\\(kHz\\)", valueOf("Horizontal Frequency"))
            .withBits({{24, 0xFF}, {25, 0xFF}}),
        // Colour and luminance: byte 27 the default decoding, 28 the preferred one, bytes 29-30
        // the decoding capabilities, byte 31 bit 7 dithering, bytes 32-37 the bit depths of
        // sub-channels 0, 1, 2 for RGB (blue, green, red), then for YCrCb (Cb, Y, Cr).
        shown(color),
        shown(depth),
        decoded(depth + "/Blue", "Sub-Channel 0 \\(Blue\\): (Reserved )?«").withBits({{32, 0xFF}}),
        decoded(depth + "/Green", "Sub-Channel 1 \\(Green\\): (Reserved )?«").withBits({{33, 0xFF}}),
        decoded(depth + "/Red", "Sub-Channel 2 \\(Red\\): (Reserved )?«").withBits({{34, 0xFF}}),
        decoded(depth + "/Cb//Pb", "Sub-Channel 0 \\(Cb/Pb\\): (Reserved )?«").withBits({{35, 0xFF}}),
        decoded(depth + "/Y", "Sub-Channel 1 \\(Y\\): (Reserved )?«").withBits({{36, 0xFF}}),
        decoded(depth + "/Cr//Pr", "Sub-Channel 2 \\(Cr/Pr\\): (Reserved )?«").withBits({{37, 0xFF}}),
        decoded(depth + "/Dithering", valueOf("Dithering")).withBits({{31, 0x80}}),
        decoded(color + "/Default Decoding", valueOf("Default Color/Luminance Decoding"))
            .withBits({{27, 0xFF}}),
        decoded(color + "/Preferred Decoding", valueOf("Preferred Color/Luminance Decoder"))
            .withBits({{28, 0xFF}}),
        // The capabilities in the order of the decoding codes: byte 29 bit 7 down to byte 30
        // bit 2 (bits 1-0 reserved).
        shown(decoding),
        located(decoding + "/RGB\\(additive color\\)", {{29, 0x80}}),
        located(decoding + "/Y//C\\(S-Video\\)NTSC", {{29, 0x40}}),
        located(decoding + "/Y//C\\(S-Video\\)PAL", {{29, 0x20}}),
        located(decoding + "/Y//C\\(S-Video\\)SECAM", {{29, 0x10}}),
        located(decoding + "/YCrCb 4:4:4", {{29, 0x08}}),
        located(decoding + "/YCrCb 4:2:2", {{29, 0x04}}),
        located(decoding + "/YCrCb 4:2:0", {{29, 0x02}}),
        located(decoding + "/YCrCb\\(SMPTE 260M\\)", {{29, 0x01}}),
        located(decoding + "/YPbPr\\(SMPTE 240M\\)", {{30, 0x80}}),
        located(decoding + "/YCrCb\\(SMPTE 274M", {{30, 0x40}}),
        located(decoding + "/YPbPr\\(SMPTE 274M\\)", {{30, 0x20}}),
        located(decoding + "/Y B-Y R-Y\\(Sony\\)", {{30, 0x10}}),
        located(decoding + "/Y B-Y R-Y M-2\\(Matsushita\\)", {{30, 0x08}}),
        located(decoding + "/Monochrome", {{30, 0x04}}),
        // Gamma (bytes 81-126): byte 81 bits 7-6 the table (a white curve, or blue, green and red
        // curves), bits 5-0 the points per curve; then the points, one byte each: the white
        // curve's from byte 82, the colour curves' from bytes 82, 97 and 112. A new table starts
        // with no points.
        shown("Gamma Section"),
        decoded("Gamma Section/Table Content",
                "Gamma: > «(No Display|White Curve|Sub-Channel 0)[^»]*→"
                "|Gamma: > «→(No Display|White Curve|Sub-Channel 0)",
                "Display Transfer Characteristics - Gamma: > ")
            .withBits({{81, 0xFF}}),
        decoded("Gamma Section/Number of Points", "White Curve «\\(\\d+→\\(\\d+»|Curve with «\\d+→\\d+»",
                "Display Transfer Characteristics - Gamma: > ")
            .withBits({{81, 0x3F}}),
        shown(points),
        shown(points + "/(White|Blue|Green|Red)"),
        curve("White", "White Curve", 82),
        curve("Blue", "Sub-Channel 0 \\(Blue\\) Curve", 82),
        curve("Green", "Sub-Channel 1 \\(Green\\) Curve", 97),
        curve("Red", "Sub-Channel 2 \\(Red\\) Curve", 112),
    };
}
// clang-format on

} // namespace

QList<Table> diExtTables()
{
    return {{Family::DiExt, "diext", diExtKinds()}};
}

} // namespace RowJudge
