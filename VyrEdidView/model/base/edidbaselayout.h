#pragma once

// Byte layout of the 128-byte EDID base block (VESA E-EDID 1.4, section 3.1, table 3.1), shared
// by the EDID 1.3 and 1.4 block classes, and the field codes by which the family's group rows ask
// the block for their bytes. Private to the base block family: the offsets count from the block's
// first byte.
namespace EdidBaseLayout {

constexpr unsigned BlockSize = 128;

constexpr unsigned HeaderByte = 0; // 00 FF FF FF FF FF FF 00
constexpr unsigned HeaderLength = 8;

// Vendor and product identification (bytes 8-17).
constexpr unsigned VendorByte = 8;   // 2 bytes, big-endian: three 5-bit letters
constexpr unsigned ProductByte = 10; // 2 bytes, little-endian
constexpr unsigned SerialByte = 12;  // 4 bytes, little-endian
constexpr unsigned WeekByte = 16;
constexpr unsigned YearByte = 17;             // year - 1990
constexpr unsigned IdentificationLength = 12; // bytes 8-19, with the version

// EDID structure version and revision (bytes 18-19).
constexpr unsigned VersionByte = 18;
constexpr unsigned RevisionByte = 19;

// Basic display parameters (bytes 20-24).
constexpr unsigned InputByte = 20;
constexpr unsigned HSizeByte = 21;
constexpr unsigned VSizeByte = 22;
constexpr unsigned GammaByte = 23;
constexpr unsigned FeatureByte = 24;
constexpr unsigned BasicParamsLength = 5;

// Colour characteristics (bytes 25-34): two bytes of low-order bits, then the eight high-order
// bytes red x, red y, green x, green y, blue x, blue y, white x, white y.
constexpr unsigned ColorByte = 25;
constexpr unsigned ColorHighByte = 27;
constexpr unsigned ColorLength = 10;

// A chromaticity coordinate (colour characteristics, colour point descriptor) is a 10-bit code,
// the coordinate times 1024.
constexpr unsigned ChromaticityMaxCode = 1023;
// The white point an editor offers where a colour point descriptor had none: D65, x 0.313 and
// y 0.329 (codes 321 and 337).
constexpr unsigned DefaultWhiteXCode = 321;
constexpr unsigned DefaultWhiteYCode = 337;

// Gamma (byte 23, colour point descriptor bytes 9 and 14): stored as gamma x 100 - 100, 1.00 to
// 3.54. An editor offers DefaultGamma where a block had none.
constexpr double MinimumGamma = 1.0;
constexpr double MaximumGamma = 3.54;
constexpr double DefaultGamma = 2.2;

// Established timings I and II and the manufacturer's timings (bytes 35-37).
constexpr unsigned EstablishedByte = 35;
constexpr unsigned EstablishedLength = 3;
constexpr unsigned EstablishedCount = 17; // bits 7-0 of bytes 35 and 36, bit 7 of byte 37

// Eight standard timings of two bytes (bytes 38-53).
constexpr unsigned StandardByte = 38;
constexpr unsigned StandardCount = 8;
constexpr unsigned StandardSize = 2;

// Four 18-byte descriptors (bytes 54, 72, 90, 108).
constexpr unsigned DescriptorByte = 54;
constexpr unsigned DescriptorSize = 18;
constexpr unsigned DescriptorCount = 4;

constexpr unsigned ExtensionCountByte = 126;
constexpr unsigned ChecksumByte = 127;

// First byte of descriptor slot 0..3.
constexpr unsigned descriptorByte(unsigned slot)
{
    return DescriptorByte + DescriptorSize * slot;
}

// Inside an 18-byte display descriptor (VESA E-EDID 1.4, section 3.10.3): bytes 0-2 are zero,
// byte 3 is the tag, byte 4 is reserved (EDID 1.4 range limits: the rate offsets) and bytes
// 5-17 carry the data.
constexpr unsigned DescriptorTagByte = 3;
constexpr unsigned DescriptorDataByte = 5;
constexpr unsigned DescriptorDataLength = 13;

// Data of the display descriptor kinds (counted from the descriptor's first byte).
constexpr unsigned DescriptorStandardCount = 6; // standard timings (tag 0xFA) from byte 5
constexpr unsigned DescriptorStandardSize = 2;  // two bytes a standard timing
constexpr unsigned DescriptorVersionByte = 5;   // colour management, CVT codes, timings III
// The CVT version a range limits descriptor gets when it becomes a CVT one (byte 11: 1.1).
constexpr unsigned RangeCvtNewVersion = 0x11;
constexpr unsigned CvtCodesByte = 6; // four 3-byte CVT codes (tag 0xF8)
constexpr unsigned CvtCodeSize = 3;
constexpr unsigned CvtCodeCount = 4;
constexpr unsigned EstablishedIIIByte = 6; // established timings III bits (tag 0xF7)
constexpr unsigned EstablishedIIICount = 44;

} // namespace EdidBaseLayout

// Field codes of the base block's group rows, one enum per group. A row passes its code to the
// block's location function of its group; the numbers are fixed, the rows' title tables are in
// code order.

// "General Info" (GetGeneralInfoLocation; EdidInfoWhole gives bytes 8 to 19).
enum EdidInfoField : unsigned int {
    EdidInfoVersion, // bytes 18-19
    EdidInfoManufacturer,
    EdidInfoProductCode,
    EdidInfoSerialNumber,
    EdidInfoWeek,
    EdidInfoYear,
    EdidInfoExtensionCount,
    EdidInfoChecksum,
    EdidInfoFieldCount,
    EdidInfoWhole = 0xFFFFFFFFu
};

// "Basic Params Info": every row shows the whole group (GetBasicDisplayParamsLocation with
// EdidParamsWhole); the codes pick the titles and the feature flags of byte 24.
enum EdidParamsField : unsigned int {
    EdidParamsVideoInput = 0,
    EdidParamsScreenSize = 1,
    EdidParamsGamma = 2,
    EdidParamsColorType = 3,
    EdidParamsStandby = 5, // 4 is not used
    EdidParamsSuspend = 6,
    EdidParamsActiveOff = 7,
    EdidParamsStandardColorSpace = 8,
    EdidParamsContinuousFrequency = 9, // EDID 1.3: GTF with default values
    EdidParamsPreferredTiming = 10,
    EdidParamsFieldCount,
    EdidParamsWhole = 0xFFFFFFFFu
};

// "Color Characteristics Info" (GetColorCharacteristicsLocation): the x of red, green, blue and
// white, then their y; EdidColorWhole gives bytes 25 to 34.
enum EdidColorField : unsigned int {
    EdidColorRedX,
    EdidColorGreenX,
    EdidColorBlueX,
    EdidColorWhiteX,
    EdidColorRedY,
    EdidColorGreenY,
    EdidColorBlueY,
    EdidColorWhiteY,
    EdidColorFieldCount,
    EdidColorWhole = 0xFFFFFFFFu
};

// Established and standard timing rows pass their timing's index to GetEstablishedTimingLocation
// and GetStandardTimingLocation; the group's row passes EdidTimingsWhole for all its bytes.
enum EdidTimingField : unsigned int { EdidTimingsWhole = 0xFFFFFFFFu };

// A descriptor item that shows all 18 bytes passes EdidDescriptorWhole to its location function
// (GetStringDescriptorLocation, GetDummyDescriptorLocation, GetCvt3ByteTimingLocation), which
// locates no single field of the descriptor.
enum EdidDescriptorField : unsigned int { EdidDescriptorWhole = 0xFFFFFFFFu };

// Range limits descriptor rows (GetRangeLimitsLocation with the descriptor's slot); the codes of
// the CVT blanking and scaling flags have no row of their own. EdidRangeWhole gives descriptor
// bytes 4 to 16, a code from EdidRangeFieldCount on bytes 5 to 17.
enum EdidRangeField : unsigned int {
    EdidRangeTimings = 0, // bytes 4 and 5-9
    EdidRangeHRateOffsets = 1,
    EdidRangeHRateMin = 2,
    EdidRangeHRateMax = 3,
    EdidRangeVRateOffsets = 4,
    EdidRangeVRateMin = 5,
    EdidRangeVRateMax = 6,
    EdidRangeMaxClock = 7,
    EdidRangeTimingSupport = 8,
    EdidRangeGtfGroup = 9,
    EdidRangeGtfC = 10,
    EdidRangeGtfK = 11,
    EdidRangeGtfM = 12,
    EdidRangeGtfJ = 13,
    EdidRangeGtfStartHRate = 14,
    EdidRangeCvtGroup = 15,
    EdidRangeCvtMaxLineLength = 16,
    EdidRangeCvtMaxClockPrecision = 17,
    EdidRangeCvtPreferredAspect = 18,
    EdidRangeCvtPreferredVRate = 19,
    EdidRangeStandardBlanking = 20,
    EdidRangeReducedBlanking = 21,
    EdidRangeHShrink = 22,
    EdidRangeHStretch = 23,
    EdidRangeVShrink = 24,
    EdidRangeVStretch = 25,
    EdidRangeAspectGroup = 26,
    EdidRangeAspect4x3 = 27,
    EdidRangeAspect16x9 = 28,
    EdidRangeAspect16x10 = 29,
    EdidRangeAspect5x4 = 30,
    EdidRangeAspect15x9 = 31,
    EdidRangeFieldCount = 32,
    EdidRangeWhole = 0xFFFFFFFFu
};

// Colour management descriptor rows (tag 0xF9): the coefficients in code order; each row shows
// the two bytes of its coefficient.
enum EdidColorMgmtField : unsigned int {
    EdidMgmtRedA2,
    EdidMgmtGreenA2,
    EdidMgmtBlueA2,
    EdidMgmtRedA3,
    EdidMgmtGreenA3,
    EdidMgmtBlueA3,
    EdidMgmtFieldCount
};

// Where a coefficient of the colour management descriptor lies (VESA E-EDID 1.4, 3.10.3.7):
// after the version (byte 5), the a3 and a2 of red, green and blue, two bytes each, low byte
// first, from byte 6; the codes list the a2 first. Counted from the descriptor's first byte.
constexpr unsigned ColorMgmtCoefficientSize = 2;
constexpr unsigned colorMgmtCoefficientByte(unsigned code)
{
    return 6 + 2 * ColorMgmtCoefficientSize * (code % 3)
           + (code < 3 ? ColorMgmtCoefficientSize : 0);
}

// Rows of one white point of a colour point descriptor (tag 0xFB); 0 is not used. Every row shows
// descriptor bytes 4 to 16.
enum EdidColorPointField : unsigned int {
    EdidPointIndex = 1,
    EdidPointWhiteX = 2,
    EdidPointWhiteY = 3,
    EdidPointGamma = 4,
    EdidPointEnableWhite = 5,
    EdidPointFieldCount
};
