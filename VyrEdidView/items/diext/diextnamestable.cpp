/*
 * Holds the untranslated texts of the DI-EXT tree in constant tables and translates them on each
 * request. Row titles sit in one code-and-text table per section, searched by titleOf(). Drop-down
 * entries sit in plain text arrays whose index is the entry's row, turned into a list by listOf().
 * Each public function only hands its table to one of the two templates, so a text changes in one
 * place. Since every call translates afresh, a translator installed later is used from the next
 * call on.
 */
#include "diextnames.h"
#include "model/diext/diextlayout.h"

#include <QCoreApplication>

#include <cstddef>

namespace {

// Must equal the literal in every QT_TRANSLATE_NOOP below: that macro only marks a text for
// extraction under its context and leaves the pointer as it is, and translate() searches under
// this context.
constexpr const char *Context = "DiExtNames";

// One title entry: a field code and its untranslated row title.
struct Title
{
    unsigned code;
    const char *text;
};

// Returns the translated text of the first entry with this code; a code the section lacks, such as
// a gamma code asked of the general info table, gives a null QString, that is an empty title.
template <std::size_t N> QString titleOf(const Title (&titles)[N], unsigned code)
{
    for (const Title &title : titles) {
        if (title.code == code)
            return QCoreApplication::translate(Context, title.text);
    }
    return QString();
}

// Translates every text in array order, so index i of the returned list is index i of the array.
template <std::size_t N> QStringList listOf(const char *const (&texts)[N])
{
    QStringList list;
    // Reserving the array length once avoids regrowing the list while the texts are appended.
    list.reserve(static_cast<int>(N));
    for (const char *text : texts)
        list << QCoreApplication::translate(Context, text);
    return list;
}

// clang-format off
const Title GeneralInfoTitles[] = {
    {DiExtFieldMajorVersion, QT_TRANSLATE_NOOP("DiExtNames", "Major Version")},
    {DiExtFieldInterfaceStandard, QT_TRANSLATE_NOOP("DiExtNames", "Interface Standard")},
    {DiExtFieldVersion, QT_TRANSLATE_NOOP("DiExtNames", "Version")},
    {DiExtFieldChecksum, QT_TRANSLATE_NOOP("DiExtNames", "Checksum")},
};

// Nine titles, one per data format and clock row; the code, not the entry's place, picks the
// title, so this order need not match the tree.
const Title DataFormatTitles[] = {
    {DiExtFieldDataFormat, QT_TRANSLATE_NOOP("DiExtNames", "Data Format")},
    {DiExtFieldShiftClock, QT_TRANSLATE_NOOP("DiExtNames", "Edge of Shift Clock")},
    {DiExtFieldEnableSignal, QT_TRANSLATE_NOOP("DiExtNames", "Data Enable Signal")},
    {DiExtFieldMinClock, QT_TRANSLATE_NOOP("DiExtNames", "Min.Pixel Clock")},
    {DiExtFieldMaxClock, QT_TRANSLATE_NOOP("DiExtNames", "Max.Pixel Clock")},
    {DiExtFieldCrossOver, QT_TRANSLATE_NOOP("DiExtNames", "CrossOver Freq.")},
    {DiExtFieldHdcp, QT_TRANSLATE_NOOP("DiExtNames", "HDCP Supported")},
    {DiExtFieldDoubleClocking, QT_TRANSLATE_NOOP("DiExtNames", "Double Clocking Supported")},
    {DiExtFieldPacketizedVideo, QT_TRANSLATE_NOOP("DiExtNames", "Packetized Video Supported")},
};

// Ten display device titles; a display capabilities code asked here has no entry and gives an
// empty title.
const Title DisplayDeviceTitles[] = {
    {DiExtFieldSubPixelLayout, QT_TRANSLATE_NOOP("DiExtNames", "Sub-Pixel Layout")},
    {DiExtFieldSubPixelConfiguration, QT_TRANSLATE_NOOP("DiExtNames", "Sub-Pixel Configuration")},
    {DiExtFieldSubPixelShape, QT_TRANSLATE_NOOP("DiExtNames", "Sub Pixel Shape")},
    {DiExtFieldHorPitch, QT_TRANSLATE_NOOP("DiExtNames", "Hor. Pitch(cm)")},
    {DiExtFieldVerPitch, QT_TRANSLATE_NOOP("DiExtNames", "Ver. Pitch(cm)")},
    {DiExtFieldViewDirection, QT_TRANSLATE_NOOP("DiExtNames", "View Direction")},
    {DiExtFieldPhysical, QT_TRANSLATE_NOOP("DiExtNames", "Physical Implementation")},
    {DiExtFieldFixedPixelFormat, QT_TRANSLATE_NOOP("DiExtNames", "Fixed Pixel Format Support")},
    {DiExtFieldTransparentBackground, QT_TRANSLATE_NOOP("DiExtNames", "Transparent Background")},
    {DiExtFieldDdcCi, QT_TRANSLATE_NOOP("DiExtNames", "DDC//CI Support")},
};

// Holds the group rows (Miscellaneous, the aspect ratio conversion modes) as well as their check
// rows, since each of those rows looks up its title by its own code.
const Title DisplayCapsTitles[] = {
    {DiExtFieldMiscellaneous, QT_TRANSLATE_NOOP("DiExtNames", "Miscellaneous")},
    {DiExtFieldScalerOnBoard, QT_TRANSLATE_NOOP("DiExtNames", "Scaler On Board")},
    {DiExtFieldInterlaced, QT_TRANSLATE_NOOP("DiExtNames", "Interlaced")},
    {DiExtFieldImageCentered, QT_TRANSLATE_NOOP("DiExtNames", "Image Centered")},
    {DiExtFieldFrameLock, QT_TRANSLATE_NOOP("DiExtNames", "Frame Lock")},
    {DiExtFieldLegacyModes, QT_TRANSLATE_NOOP("DiExtNames", "VGA/DOS Legacy Mode")},
    {DiExtFieldConditionalUpdate, QT_TRANSLATE_NOOP("DiExtNames", "Conditional Update")},
    {DiExtFieldStereoVideo, QT_TRANSLATE_NOOP("DiExtNames", "Stereo Video")},
    {DiExtFieldOrientation, QT_TRANSLATE_NOOP("DiExtNames", "Orientation")},
    {DiExtFieldOrientationType, QT_TRANSLATE_NOOP("DiExtNames", "Orientation Type")},
    {DiExtFieldScanDirection, QT_TRANSLATE_NOOP("DiExtNames", "Scan Direction")},
    {DiExtFieldZeroPixelLocation, QT_TRANSLATE_NOOP("DiExtNames", "Zero Pixel Location")},
    {DiExtFieldAspectRatioModes, QT_TRANSLATE_NOOP("DiExtNames", "Aspecct Ratio Conversion Modes")},
    {DiExtFieldAspectFull, QT_TRANSLATE_NOOP("DiExtNames", "Full")},
    {DiExtFieldAspectZoom, QT_TRANSLATE_NOOP("DiExtNames", "Zoom")},
    {DiExtFieldAspectSqueeze, QT_TRANSLATE_NOOP("DiExtNames", "Squeeze")},
    {DiExtFieldAspectVariable, QT_TRANSLATE_NOOP("DiExtNames", "Variable")},
    {DiExtFieldFrequencyConversion, QT_TRANSLATE_NOOP("DiExtNames", "Frequency Conversion")},
    {DiExtFieldFrameRate, QT_TRANSLATE_NOOP("DiExtNames", "Frame Rate(Hz)")},
    {DiExtFieldLineRate, QT_TRANSLATE_NOOP("DiExtNames", "Line Rate(kHz)")},
};

// Group rows (colour depth, decoding capabilities) and their child rows share this one table;
// child titles such as Blue or Y name only the channel or the decoding.
const Title ColorPropertiesTitles[] = {
    {DiExtFieldColorDepth, QT_TRANSLATE_NOOP("DiExtNames", "Monitor Color Depth")},
    {DiExtFieldDepthBlue, QT_TRANSLATE_NOOP("DiExtNames", "Blue")},
    {DiExtFieldDepthGreen, QT_TRANSLATE_NOOP("DiExtNames", "Green")},
    {DiExtFieldDepthRed, QT_TRANSLATE_NOOP("DiExtNames", "Red")},
    {DiExtFieldDepthCbPb, QT_TRANSLATE_NOOP("DiExtNames", "Cb//Pb")},
    {DiExtFieldDepthY, QT_TRANSLATE_NOOP("DiExtNames", "Y")},
    {DiExtFieldDepthCrPr, QT_TRANSLATE_NOOP("DiExtNames", "Cr//Pr")},
    {DiExtFieldDithering, QT_TRANSLATE_NOOP("DiExtNames", "Dithering")},
    {DiExtFieldDefaultDecoding, QT_TRANSLATE_NOOP("DiExtNames", "Default Decoding")},
    {DiExtFieldPreferredDecoding, QT_TRANSLATE_NOOP("DiExtNames", "Preferred Decoding")},
    {DiExtFieldDecodingCaps, QT_TRANSLATE_NOOP("DiExtNames", "Decoding Capabilities")},
    {DiExtFieldDecodingRgb, QT_TRANSLATE_NOOP("DiExtNames", "RGB(additive color)")},
    {DiExtFieldDecodingYcPal, QT_TRANSLATE_NOOP("DiExtNames", "Y//C(S-Video)PAL")},
    {DiExtFieldDecodingYcNtsc, QT_TRANSLATE_NOOP("DiExtNames", "Y//C(S-Video)NTSC")},
    {DiExtFieldDecodingYcSecam, QT_TRANSLATE_NOOP("DiExtNames", "Y//C(S-Video)SECAM")},
    {DiExtFieldDecodingYCrCb444, QT_TRANSLATE_NOOP("DiExtNames", "YCrCb 4:4:4")},
    {DiExtFieldDecodingYCrCb422, QT_TRANSLATE_NOOP("DiExtNames", "YCrCb 4:2:2")},
    {DiExtFieldDecodingYCrCb420, QT_TRANSLATE_NOOP("DiExtNames", "YCrCb 4:2:0")},
    {DiExtFieldDecodingYCrCbSmpte260M, QT_TRANSLATE_NOOP("DiExtNames", "YCrCb(SMPTE 260M)")},
    {DiExtFieldDecodingYCrCbSmpte274M, QT_TRANSLATE_NOOP("DiExtNames", "YCrCb(SMPTE 274M")},
    {DiExtFieldDecodingYPbPrSmpte240M, QT_TRANSLATE_NOOP("DiExtNames", "YPbPr(SMPTE 240M)")},
    {DiExtFieldDecodingYPbPrSmpte274M, QT_TRANSLATE_NOOP("DiExtNames", "YPbPr(SMPTE 274M)")},
    {DiExtFieldDecodingMatsushita, QT_TRANSLATE_NOOP("DiExtNames", "Y B-Y R-Y M-2(Matsushita)")},
    {DiExtFieldDecodingSony, QT_TRANSLATE_NOOP("DiExtNames", "Y B-Y R-Y(Sony)")},
    {DiExtFieldDecodingMonochrome, QT_TRANSLATE_NOOP("DiExtNames", "Monochrome")},
};

// Blue, Green and Red also appear in the colour table; each section searches only its own table,
// so the same text under different codes never clashes.
const Title GammaTitles[] = {
    {DiExtFieldGammaPoints, QT_TRANSLATE_NOOP("DiExtNames", "Gamma Points")},
    {DiExtFieldGammaPointCount, QT_TRANSLATE_NOOP("DiExtNames", "Number of Points")},
    {DiExtFieldGammaTable, QT_TRANSLATE_NOOP("DiExtNames", "Table Content")},
    {DiExtFieldGammaWhite, QT_TRANSLATE_NOOP("DiExtNames", "White")},
    {DiExtFieldGammaBlue, QT_TRANSLATE_NOOP("DiExtNames", "Blue")},
    {DiExtFieldGammaGreen, QT_TRANSLATE_NOOP("DiExtNames", "Green")},
    {DiExtFieldGammaRed, QT_TRANSLATE_NOOP("DiExtNames", "Red")},
};

// Entry i stands for byte 2 holding i: ten entries cover the values 0 to 9, and a larger byte has
// no entry, which the drop-down list shows as such rather than replacing (DiExtItem::listRow).
const char *const InterfaceStandards[] = {
    QT_TRANSLATE_NOOP("DiExtNames", "Analog"),
    QT_TRANSLATE_NOOP("DiExtNames", "Digital"),
    QT_TRANSLATE_NOOP("DiExtNames", "DVI Single Link"),
    QT_TRANSLATE_NOOP("DiExtNames", "DVI DL High Resolution"),
    QT_TRANSLATE_NOOP("DiExtNames", "DVI DL High Color"),
    QT_TRANSLATE_NOOP("DiExtNames", "DVI DL CE"),
    QT_TRANSLATE_NOOP("DiExtNames", "Plug & Display"),
    QT_TRANSLATE_NOOP("DiExtNames", "LDI Single Link"),
    QT_TRANSLATE_NOOP("DiExtNames", "Open LDI Dual Link"),
    QT_TRANSLATE_NOOP("DiExtNames", "Open LDI CE"),
};

// Two bits give four forms, each with an entry; for example, bits 7-6 equal to 3 select Date.
const char *const VersionForms[] = {
    QT_TRANSLATE_NOOP("DiExtNames", "None"),
    QT_TRANSLATE_NOOP("DiExtNames", "Version//Revision"),
    QT_TRANSLATE_NOOP("DiExtNames", "Letter Designation"),
    QT_TRANSLATE_NOOP("DiExtNames", "Date"),
};

// Unlike the other lists, the row is not the byte: entry 0 stands for code 0x15 and entry 4 for
// 0x49, in the order the header gives.
const char *const DataFormats[] = {
    QT_TRANSLATE_NOOP("DiExtNames", "8-Bit  RGB"),
    QT_TRANSLATE_NOOP("DiExtNames", "12-Bit RGB"),
    QT_TRANSLATE_NOOP("DiExtNames", "24-Bit RGB"),
    QT_TRANSLATE_NOOP("DiExtNames", "48-Bit RGB High Resolution"),
    QT_TRANSLATE_NOOP("DiExtNames", "48-Bit RGB High color"),
};

// A two-bit field, values 0 to 3, each with an entry; value 2 shows the falling edge.
const char *const ShiftClockEdges[] = {
    QT_TRANSLATE_NOOP("DiExtNames", "No Data"),
    QT_TRANSLATE_NOOP("DiExtNames", "Rising edge of shift clock"),
    QT_TRANSLATE_NOOP("DiExtNames", "Falling edge of shift clock"),
    QT_TRANSLATE_NOOP("DiExtNames", "Rising & falling edges"),
};

// Three entries for a two-bit field, so value 3 has no entry of its own.
const char *const DataEnableModes[] = {
    QT_TRANSLATE_NOOP("DiExtNames", "Not Supported"),
    QT_TRANSLATE_NOOP("DiExtNames", "Data enabled on DE signal Low"),
    QT_TRANSLATE_NOOP("DiExtNames", "Data enabled on DE signal High"),
};

// Five layouts, entries 0 to 4; a byte 14 above 4 has no entry.
const char *const SubPixelLayouts[] = {
    QT_TRANSLATE_NOOP("DiExtNames", "Not Defined"),
    QT_TRANSLATE_NOOP("DiExtNames", "R.G.B"),
    QT_TRANSLATE_NOOP("DiExtNames", "B.G.R"),
    QT_TRANSLATE_NOOP("DiExtNames", "Quad Pixel, R.G-G.B or B.G-G.R"),
    QT_TRANSLATE_NOOP("DiExtNames", "Quad Pixel, G.R-B.G or G.B-R.G"),
};

// Five configurations for byte 15 values 0 to 4; entry 0 stands for an undefined configuration.
const char *const SubPixelConfigurations[] = {
    QT_TRANSLATE_NOOP("DiExtNames", "Not Defined"),
    QT_TRANSLATE_NOOP("DiExtNames", "Delta (Tri-ad)"),
    QT_TRANSLATE_NOOP("DiExtNames", "Stripe"),
    QT_TRANSLATE_NOOP("DiExtNames", "Stripe Offset"),
    QT_TRANSLATE_NOOP("DiExtNames", "Quad Pixel"),
};

// Six shapes for byte 16 values 0 to 5; a value of 6 or more has no entry.
const char *const SubPixelShapes[] = {
    QT_TRANSLATE_NOOP("DiExtNames", "Not Defined"),
    QT_TRANSLATE_NOOP("DiExtNames", "Round"),
    QT_TRANSLATE_NOOP("DiExtNames", "Square"),
    QT_TRANSLATE_NOOP("DiExtNames", "Rectangular"),
    QT_TRANSLATE_NOOP("DiExtNames", "Oval"),
    QT_TRANSLATE_NOOP("DiExtNames", "Elliptical"),
};

// Bits 6-5 give 0 to 3, one entry each; value 3 means both direct and reflected view.
const char *const ViewDirections[] = {
    QT_TRANSLATE_NOOP("DiExtNames", "Not Defined"),
    QT_TRANSLATE_NOOP("DiExtNames", "Direct View"),
    QT_TRANSLATE_NOOP("DiExtNames", "Reflected View"),
    QT_TRANSLATE_NOOP("DiExtNames", "Direct & Reflected View"),
};

// Bits 3-2 give 0 to 3, one entry each.
const char *const PhysicalImplementations[] = {
    QT_TRANSLATE_NOOP("DiExtNames", "Not Defined"),
    QT_TRANSLATE_NOOP("DiExtNames", "Large Image Device"),
    QT_TRANSLATE_NOOP("DiExtNames", "Desktop/Personal Display"),
    QT_TRANSLATE_NOOP("DiExtNames", "Eyepiece Personal Display"),
};
// Bits 6-4 give eight values, but only 0 to 3 have entries; values 4 to 7 show as values without
// an entry.
const char *const StereoModes[] = {
    QT_TRANSLATE_NOOP("DiExtNames", "No Direct Stereo"),
    QT_TRANSLATE_NOOP("DiExtNames", "F.Seq. with Stereosync"),
    QT_TRANSLATE_NOOP("DiExtNames", "Column Interleave"),
    QT_TRANSLATE_NOOP("DiExtNames", "Line Interleave"),
};

// Bits 6-5, four entries; value 3 means both conversions.
const char *const FrequencyConversions[] = {
    QT_TRANSLATE_NOOP("DiExtNames", "Not Supported"),
    QT_TRANSLATE_NOOP("DiExtNames", "Vertical"),
    QT_TRANSLATE_NOOP("DiExtNames", "Horizontal"),
    QT_TRANSLATE_NOOP("DiExtNames", "Both"),
};

// A single bit: 0 is a display, 1 a projector.
const char *const DisplayOrProjector[] = {
    QT_TRANSLATE_NOOP("DiExtNames", "Display"),
    QT_TRANSLATE_NOOP("DiExtNames", "Projector"),
};

// Bit 5: 0 is landscape, 1 portrait.
const char *const LandscapeOrPortrait[] = {
    QT_TRANSLATE_NOOP("DiExtNames", "Landscape"),
    QT_TRANSLATE_NOOP("DiExtNames", "Portrait"),
};

// Bits 7-6, four entries; 0 means the orientation is not defined.
const char *const OrientationTypes[] = {
    QT_TRANSLATE_NOOP("DiExtNames", "Not Defined"),
    QT_TRANSLATE_NOOP("DiExtNames", "Fixed"),
    QT_TRANSLATE_NOOP("DiExtNames", "Default"),
    QT_TRANSLATE_NOOP("DiExtNames", "Current"),
};

// Three entries for bits 2-1, so value 3 has none.
const char *const ScanDirections[] = {
    QT_TRANSLATE_NOOP("DiExtNames", "Not Defined"),
    QT_TRANSLATE_NOOP("DiExtNames", "Fast Scan on Long Axis"),
    QT_TRANSLATE_NOOP("DiExtNames", "Fast Scan on Short Axis"),
};

// Bits 4-3: each of the four values names a corner, and no entry stands for an undefined location.
const char *const ZeroPixelLocations[] = {
    QT_TRANSLATE_NOOP("DiExtNames", "Upper Left Corner"),
    QT_TRANSLATE_NOOP("DiExtNames", "Upper Right Corner"),
    QT_TRANSLATE_NOOP("DiExtNames", "Lower Left Corner"),
    QT_TRANSLATE_NOOP("DiExtNames", "Lower Right Corner"),
};

// Fifteen decodings for byte 27 values 0 to 14, in an order of their own: NTSC comes before PAL
// here but after it among the decoding capability rows.
const char *const DefaultDecodings[] = {
    QT_TRANSLATE_NOOP("DiExtNames", "Not Defined"),
    QT_TRANSLATE_NOOP("DiExtNames", "BGR (additive color)"),
    QT_TRANSLATE_NOOP("DiExtNames", "Y/C (S-Video) NTSC"),
    QT_TRANSLATE_NOOP("DiExtNames", "Y/C (S-Video) PAL"),
    QT_TRANSLATE_NOOP("DiExtNames", "Y/C (S-Video) SECAM"),
    QT_TRANSLATE_NOOP("DiExtNames", "YCrCb 4:4:4"),
    QT_TRANSLATE_NOOP("DiExtNames", "YCrCb 4:2:2"),
    QT_TRANSLATE_NOOP("DiExtNames", "YCrCb 4:2:0"),
    QT_TRANSLATE_NOOP("DiExtNames", "YCrCb (SMPTE 260M)"),
    QT_TRANSLATE_NOOP("DiExtNames", "YPbPr (SMPTE 240M)"),
    QT_TRANSLATE_NOOP("DiExtNames", "YCrCb (SMPTE 274M)"),
    QT_TRANSLATE_NOOP("DiExtNames", "YPbPr (SMPTE 274M)"),
    QT_TRANSLATE_NOOP("DiExtNames", "Y B-Y R-Y BetaCam (Sony)"),
    QT_TRANSLATE_NOOP("DiExtNames", "Y B-Y R-Y M-2 (Matsushita)"),
    QT_TRANSLATE_NOOP("DiExtNames", "Monochrome"),
};

// Five broader groups for byte 28: one Y/C entry covers all three television systems, and one
// entry covers the SMPTE forms.
const char *const PreferredDecodings[] = {
    QT_TRANSLATE_NOOP("DiExtNames", "Not Defined"),
    QT_TRANSLATE_NOOP("DiExtNames", "BGR (additive color)"),
    QT_TRANSLATE_NOOP("DiExtNames", "Y/C (S-Video)"),
    QT_TRANSLATE_NOOP("DiExtNames", "Yxx (SMPTE 2xxM)"),
    QT_TRANSLATE_NOOP("DiExtNames", "Monochrome"),
};

// Bits 7-6: values 0 to 2 have entries, value 3 none.
const char *const GammaTables[] = {
    QT_TRANSLATE_NOOP("DiExtNames", "Gamma Not Defined"),
    QT_TRANSLATE_NOOP("DiExtNames", "Single White Curve"),
    QT_TRANSLATE_NOOP("DiExtNames", "3 Color Curves (BGR)"),
};
// clang-format on

} // namespace

namespace DiExtNames {

// Each title function passes only its own section's table, so a code of another section gives an
// empty title.
QString generalInfoTitle(unsigned code)
{
    return titleOf(GeneralInfoTitles, code);
}

QString dataFormatTitle(unsigned code)
{
    return titleOf(DataFormatTitles, code);
}

QString displayDeviceTitle(unsigned code)
{
    return titleOf(DisplayDeviceTitles, code);
}

QString displayCapsTitle(unsigned code)
{
    return titleOf(DisplayCapsTitles, code);
}

QString colorPropertiesTitle(unsigned code)
{
    return titleOf(ColorPropertiesTitles, code);
}

QString gammaTitle(unsigned code)
{
    return titleOf(GammaTitles, code);
}

// Builds a new translated list on every call; the caller owns it, and changing it touches no
// table.
QStringList interfaceStandards()
{
    return listOf(InterfaceStandards);
}

QStringList versionForms()
{
    return listOf(VersionForms);
}

QStringList dataFormats()
{
    return listOf(DataFormats);
}

QStringList shiftClockEdges()
{
    return listOf(ShiftClockEdges);
}

QStringList dataEnableModes()
{
    return listOf(DataEnableModes);
}

QStringList subPixelLayouts()
{
    return listOf(SubPixelLayouts);
}

QStringList subPixelConfigurations()
{
    return listOf(SubPixelConfigurations);
}

QStringList subPixelShapes()
{
    return listOf(SubPixelShapes);
}

QStringList viewDirections()
{
    return listOf(ViewDirections);
}

QStringList physicalImplementations()
{
    return listOf(PhysicalImplementations);
}

QStringList stereoModes()
{
    return listOf(StereoModes);
}

QStringList frequencyConversions()
{
    return listOf(FrequencyConversions);
}

QStringList displayOrProjector()
{
    return listOf(DisplayOrProjector);
}

QStringList landscapeOrPortrait()
{
    return listOf(LandscapeOrPortrait);
}

QStringList orientationTypes()
{
    return listOf(OrientationTypes);
}

QStringList scanDirections()
{
    return listOf(ScanDirections);
}

QStringList zeroPixelLocations()
{
    return listOf(ZeroPixelLocations);
}

QStringList defaultDecodings()
{
    return listOf(DefaultDecodings);
}

QStringList preferredDecodings()
{
    return listOf(PreferredDecodings);
}

// Returns three entries, so a gamma table drop-down has rows 0 to 2.
QStringList gammaTables()
{
    return listOf(GammaTables);
}

} // namespace DiExtNames
