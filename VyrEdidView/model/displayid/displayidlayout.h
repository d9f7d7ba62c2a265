#pragma once

#include <QtEndian>

#include <cmath>

// Byte layout of a DisplayID 1.x section (VESA DisplayID 1.3, sections 3 and 4) and the value
// codings its data blocks share; private to the DisplayID family. Multi-byte fields are stored
// low byte first: 16- and 32-bit ones are read and written through <QtEndian>, the 24-bit ones
// (pixel clocks) through le24 and put24 below.
namespace DisplayIDLayout {

// Section header: version, length of the data-block area, product type, extension count; the
// data blocks follow, then one checksum byte.
constexpr unsigned VersionByte = 0;
constexpr unsigned LengthByte = 1;
constexpr unsigned ProductTypeByte = 2;
constexpr unsigned ExtensionCountByte = 3;
constexpr unsigned HeaderBytes = 4;
constexpr unsigned SectionOverhead = HeaderBytes + 1; // header and checksum

// Data block header: tag, revision, payload length; the payload follows.
constexpr unsigned BlockTagByte = 0;
constexpr unsigned BlockRevisionByte = 1;
constexpr unsigned BlockLengthByte = 2;
constexpr unsigned BlockHeaderBytes = 3;

// An extension section comes as a whole 128-byte block. Wrapped in an EDID extension block
// (tag 0x70 in byte 0) it starts at byte 1 and the block's own checksum is byte 127.
constexpr unsigned ExtensionBlockBytes = 128;
constexpr unsigned WrappedSectionByte = 1;
constexpr unsigned WrappedChecksumByte = 127;

// Where a field of a data block lies: its first byte, counted from the first byte of the data
// block's payload (of its descriptor, for a timing descriptor's field), and how many bytes it
// takes. Fields that share a byte share its place; the bits of each are read where it is
// decoded. The model's readers and writers and the rows of the tree items use the same places.
struct Span
{
    unsigned offset;
    unsigned length;
};

// Product identification (tag 0x00): the fixed fields, then the name.
namespace ProductId {
constexpr Span VendorId{0, 3}; // three ASCII letters
constexpr Span ProductCode{3, 2};
constexpr Span SerialNumber{5, 4};
constexpr Span Week{9, 1};
constexpr Span Year{10, 1}; // year - 2000, 0 for none
constexpr Span NameLength{11, 1};
constexpr unsigned NameByte = 12; // the name's NameLength bytes
} // namespace ProductId

// Display parameters (tag 0x01).
namespace DisplayParams {
constexpr Span HImageSize{0, 2}; // 0.1 mm
constexpr Span VImageSize{2, 2};
constexpr Span HPixels{4, 2};
constexpr Span VPixels{6, 2};
constexpr Span Features{8, 1};
constexpr Span Gamma{9, 1};        // gamma x 100 - 100
constexpr Span AspectRatio{10, 1}; // ratio x 100 - 100
constexpr Span BitDepths{11, 1};   // bits 7-4 overall, 3-0 native, each minus 1
constexpr unsigned PayloadBytes = 12;
} // namespace DisplayParams

// Colour characteristics (tag 0x02): the coordinate type is bit 7 of the data block's
// revision byte; the counts byte (bit 7 temporal, bits 6-4 primaries, 3-0 white points) is
// followed by the points, primaries first, each a 12-bit x and a 12-bit y in three bytes.
namespace ColorChars {
constexpr Span Counts{0, 1};
constexpr unsigned FirstPointByte = 1;
constexpr unsigned PointBytes = 3;
// Within a point: x in its low byte and bits 3-0 of the shared byte, y in bits 7-4 of the
// shared byte and its high byte.
constexpr unsigned XLowByte = 0;
constexpr unsigned SharedByte = 1;
constexpr unsigned YHighByte = 2;
constexpr Span PointX{XLowByte, 2};
constexpr Span PointY{SharedByte, 2};
constexpr unsigned MaxCoordinate = 4095; // 12 bits
// The first byte of point k; for k points, the payload length they need.
constexpr unsigned pointByte(unsigned k)
{
    return FirstPointByte + PointBytes * k;
}
} // namespace ColorChars

// VESA (tag 0x07) and CTA-861 (tag 0x08) timing bitmaps: one bit a timing, from bit 0 of the
// first byte on.
namespace VesaTimings {
constexpr unsigned PayloadBytes = 10;
} // namespace VesaTimings
namespace CeaTimings {
constexpr unsigned PayloadBytes = 8;
} // namespace CeaTimings

// Video timing range limits (tag 0x09).
namespace TimingRange {
constexpr Span MinPixelClock{0, 3}; // 10 kHz
constexpr Span MaxPixelClock{3, 3};
constexpr Span MinHFrequency{6, 1}; // kHz
constexpr Span MaxHFrequency{7, 1};
constexpr Span MinHBlank{8, 2}; // pixels
constexpr Span MinVRate{10, 1}; // Hz
constexpr Span MaxVRate{11, 1};
constexpr Span MinVBlank{12, 2}; // lines
constexpr Span Support{14, 1};   // bit 7 interlaced, 6 standard, 5 reduced blanking, 4 discrete
constexpr unsigned PayloadBytes = 15;
} // namespace TimingRange

// Display device data (tag 0x0C).
namespace DeviceData {
constexpr Span Technology{0, 1};    // bits 7-4 technology, 3-0 sub-type
constexpr Span OperatingMode{1, 1}; // bits 7-4 mode, 3 backlight switch, 2 intensity control
constexpr Span HPixels{2, 2};
constexpr Span VPixels{4, 2};
constexpr Span AspectRatio{6, 1}; // ratio x 100 - 100
// Bits 7-6 default orientation, 5-4 rotation, 3-2 zero pixel location, 1-0 scan direction.
constexpr Span Orientation{7, 1};
constexpr Span SubPixelLayout{8, 1};
constexpr Span HPitch{9, 1}; // 0.01 mm
constexpr Span VPitch{10, 1};
constexpr Span ColorBitDepth{11, 1}; // bits 3-0
constexpr Span ResponseTime{12, 1};  // bits 6-0 ms, bit 7 white to black
constexpr unsigned PayloadBytes = 13;
} // namespace DeviceData

// Interface power sequencing (tag 0x0D).
namespace PowerSequence {
constexpr Span T1{0, 1}; // bits 7-4 minimum in 0.1 ms, 3-0 maximum in 2 ms
constexpr Span T2{1, 1}; // maximum in 2 ms (bits 5-0)
constexpr Span T3{2, 1};
constexpr Span T4{3, 1}; // minimum in 10 ms (bits 6-0)
constexpr Span T5{4, 1}; // bits 5-0
constexpr Span T6{5, 1};
constexpr unsigned PayloadBytes = 6;
} // namespace PowerSequence

// Display interface (tag 0x0F).
namespace Interface {
constexpr Span TypeAndLinks{0, 1}; // bits 7-4 type, 3-0 links or analog sub-type
constexpr Span Standard{1, 1};     // bits 7-4 version, 3-0 revision
constexpr Span RgbDepths{2, 1};
constexpr Span Ycbcr444Depths{3, 1};
constexpr Span Ycbcr422Depths{4, 1};
constexpr Span ContentProtection{5, 1}; // bits 2-0
constexpr Span ProtectionVersion{6, 1}; // bits 7-4 version, 3-0 revision
constexpr Span SpreadSpectrum{7, 1};    // bits 7-6 type, 3-0 percentage in 0.1 %
constexpr Span Attributes1{8, 1};
constexpr Span Attributes2{9, 1};
constexpr unsigned PayloadBytes = 10;
} // namespace Interface

// Stereo display interface (tag 0x10): the length of the method part, which counts from
// the method code on, the method code and its parameters; then groups of timing codes.
namespace StereoInterface {
constexpr Span MethodLength{0, 1};
constexpr Span Method{1, 1};
constexpr unsigned ParametersByte = 2;
} // namespace StereoInterface

// Type I detailed timing descriptor (tag 0x03): lengths stored minus 1, the front porches
// in bits 14-0 with the sync polarity in bit 15.
namespace Type1 {
constexpr Span PixelClock{0, 3}; // 10 kHz, minus 1
constexpr Span Flags{3, 1};      // bit 7 preferred, 6-5 stereo, 4 interlaced, 3-0 aspect
constexpr Span HActive{4, 2};
constexpr Span HBlank{6, 2};
constexpr Span HFrontPorch{8, 2};
constexpr Span HSyncPolarity{9, 1}; // bit 7, bit 15 of the front porch
constexpr Span HSyncWidth{10, 2};
constexpr Span VActive{12, 2};
constexpr Span VBlank{14, 2};
constexpr Span VFrontPorch{16, 2};
constexpr Span VSyncPolarity{17, 1};
constexpr Span VSyncWidth{18, 2};
constexpr unsigned DescriptorBytes = 20;
} // namespace Type1

// Type II detailed timing descriptor (tag 0x04): horizontal values in 8-pixel units and
// vertical ones in lines, all stored minus 1.
namespace Type2 {
constexpr Span PixelClock{0, 3}; // 10 kHz, minus 1
// Bit 7 preferred, 6-5 stereo, 4 interlaced, 3 and 2 horizontal and vertical sync polarity.
constexpr Span Flags{3, 1};
constexpr Span HActive{4, 2}; // bits 8-0
constexpr Span HBlank{5, 1};  // bits 7-1
constexpr Span HSync{6, 1};   // bits 7-4 front porch, 3-0 sync width
constexpr Span VActive{7, 2}; // bits 11-0
constexpr Span VBlank{9, 1};
constexpr Span VSync{10, 1}; // bits 7-4 front porch, 3-0 sync width
constexpr unsigned DescriptorBytes = 11;
} // namespace Type2

// Type III short timing descriptor (tag 0x05).
namespace Type3 {
constexpr Span Flags{0, 1};   // bit 7 preferred, 6-4 formula, 3-0 aspect
constexpr Span HActive{1, 1}; // 8-pixel units, minus 1
constexpr Span Rate{2, 1};    // bit 7 interlaced, 6-0 refresh rate minus 1
constexpr unsigned DescriptorBytes = 3;
} // namespace Type3

// Type V short timing descriptors (tag 0x11) and Type VI detailed ones (tag 0x13) in their
// short and long forms.
namespace Type5 {
constexpr unsigned DescriptorBytes = 7;
} // namespace Type5
namespace Type6 {
constexpr unsigned ShortBytes = 14;
constexpr unsigned LongBytes = 17;
} // namespace Type6

// The fields the DisplayID data-block items and timing entries edit, one code per value: a
// two-value row (minimum and maximum, horizontal and vertical) has a code for each side. Each
// item names its rows in a field table (DidFieldTable, items/displayid/didcelldata.h), label
// beside code, finds the code of the name an edit arrives under there and dispatches on it.
enum class Field {
    // Product identification (tag 0x00).
    VendorId,
    ProductCode,
    SerialNumber,
    ManufactureWeek,
    ManufactureYear,
    ProductNameLength,
    ProductName,
    // Display parameters (tag 0x01).
    HImageSize,
    VImageSize,
    HPixelCount,
    VPixelCount,
    Gamma,
    AspectRatio,
    OverallDepth,
    NativeDepth,
    FeatureFlags,
    // Colour characteristics (tag 0x02); the points are numbered rows, one per point.
    CoordinateType,
    WhitePointCount,
    PrimaryCount,
    PrimaryPoints,
    WhitePoints,
    PointX,
    PointY,
    // Video timing range limits (tag 0x09).
    MinPixelClock,
    MaxPixelClock,
    MinHFrequency,
    MaxHFrequency,
    MinHBlank,
    MinVBlank,
    MinVRate,
    MaxVRate,
    TimingSupport,
    // Display device data (tag 0x0C).
    DeviceTechnology,
    DeviceSubType,
    OperatingMode,
    BacklightSwitch,
    BacklightIntensity,
    HNativePixels,
    VNativePixels,
    HPixelPitch,
    VPixelPitch,
    ColorBitDepth,
    ResponseTime,
    ResponseTimeFlag,
    Orientation,
    Rotation,
    ZeroPixelLocation,
    ScanDirection,
    SubPixelLayout,
    // Interface power sequencing (tag 0x0D): T2 and T3 have no stored minimum.
    T1Min,
    T1Max,
    T2Min,
    T2Max,
    T3Min,
    T3Max,
    T4Min,
    T5Min,
    T6Min,
    // Display interface (tag 0x0F).
    InterfaceType,
    AnalogSubType,
    LinkCount,
    InterfaceVersion,
    InterfaceRevision,
    RgbDepths,
    Ycbcr444Depths,
    Ycbcr422Depths,
    ContentProtection,
    ContentProtectionVersion,
    ContentProtectionRevision,
    LvdsAttributes,
    ProprietaryAttributes,
    // Timing descriptors of Type I, II (detailed) and III (short).
    HActive,
    VActive,
    HBlank,
    VBlank,
    HFrontPorch,
    VFrontPorch,
    HSyncWidth,
    VSyncWidth,
    TimingFlags,
    PixelClock,
    TimingAspect,
    StereoSupport,
    TimingFormula,
    FieldRate,
    ShortHActive,
};

inline unsigned le24(const unsigned char *p)
{
    return qFromLittleEndian<quint16>(p) | unsigned(p[2]) << 16;
}

// The low 24 bits of value.
inline void put24(unsigned char *p, unsigned value)
{
    qToLittleEndian(static_cast<quint16>(value & 0xFFFFu), p);
    p[2] = static_cast<unsigned char>((value >> 16) & 0xFFu);
}

// value x factor rounded to the nearest whole step (0 for negative or non-finite values), so
// a value read as stored / factor is written back as the same stored number.
inline unsigned scaled(double value, double factor)
{
    const double v = value * factor;
    if (!(v > 0.0))
        return 0;
    if (v >= 4294967295.0)
        return 0xFFFFFFFFu;
    return static_cast<unsigned>(std::floor(v + 0.5));
}

// value / step rounded to the nearest whole step.
inline unsigned nearestStep(unsigned value, unsigned step)
{
    return (value + step / 2) / step;
}

// Stored enumeration to write: the record's value, or the stored one when the record holds the
// value the reader clipped it to.
inline unsigned keepClipped(unsigned recordValue, unsigned stored, unsigned clip)
{
    return (recordValue == clip && stored > clip) ? stored : recordValue;
}

} // namespace DisplayIDLayout
