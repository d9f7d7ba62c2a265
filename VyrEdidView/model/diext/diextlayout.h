#pragma once

// Byte layout of a DI-EXT block (VESA DI-EXT, section 2), private to the DI-EXT family, and the
// field codes (DiExtField) by which the family's tree rows ask the block for their bytes. The block
// size and the tag are public in DiExtBlock. Multi-byte fields are stored low byte first.
namespace DiExtLayout {

constexpr unsigned TagByte = 0; // 0x40
constexpr unsigned VersionByte = 1;

// General information and digital interface (bytes 2-13).
constexpr unsigned InterfaceByte = 2;
constexpr unsigned VersionFormByte = 3;   // bits 7-6 form, bits 5-0 version integer part
constexpr unsigned VersionFieldsByte = 4; // bytes 4-6, by form: version and revision, letter, date
constexpr unsigned DataFormatFlagsByte = 7;
constexpr unsigned DataFormatCodeByte = 8;
constexpr unsigned MinClockByte = 9;
constexpr unsigned MaxClockByte = 10;  // 16 bits
constexpr unsigned CrossoverByte = 12; // 16 bits

// Display device (bytes 14-19).
constexpr unsigned SubPixelLayoutByte = 14; // layout, configuration, shape
constexpr unsigned HPitchByte = 17;
constexpr unsigned VPitchByte = 18;
constexpr unsigned DeviceFlagsByte = 19;

// Display capabilities (bytes 20-26 and 38-54) and colour/luminance decoding (bytes 27-37).
constexpr unsigned MiscCapsByte = 20;
constexpr unsigned FrameRateConversionByte = 21;
constexpr unsigned VFrequencyByte = 22; // 16 bits
constexpr unsigned HFrequencyByte = 24; // 16 bits
constexpr unsigned OrientationByte = 26;
constexpr unsigned DefaultDecodingByte = 27;
constexpr unsigned PreferredDecodingByte = 28;
constexpr unsigned DecodingCapsLowByte = 29;
constexpr unsigned DecodingCapsHighByte = 30;
constexpr unsigned DitheringByte = 31;
constexpr unsigned ColorDepthByte = 32; // six bytes: blue, green, red, Cb/Pb, Y, Cr/Pr
constexpr unsigned AspectConversionByte = 38;
constexpr unsigned PacketizedVideoByte = 39; // bytes 39-54

// Unused section, audio support section, gamma section and checksum.
constexpr unsigned UnusedSectionByte = 55;
constexpr unsigned AudioSectionByte = 72;
constexpr unsigned GammaByte = 81;       // bits 7-6 type, bits 5-0 number of points
constexpr unsigned GammaPointsByte = 82; // up to 45 points, bytes 82-126
constexpr unsigned ChecksumByte = 127;

} // namespace DiExtLayout

// Field codes of the DI-EXT tree rows. A row passes its code to the block's location function of
// its section, which answers the bytes of that field; a section item passes DiExtFieldWhole. The
// codes follow the rows' order on screen, not the bits of the block, and are fixed: the rows, the
// title and record-field tables of the items and the location functions share them.
enum DiExtField : unsigned int {
    // General information (GetGeneralInfoLocation).
    DiExtFieldMajorVersion = 1,
    DiExtFieldInterfaceStandard = 2,
    DiExtFieldVersion = 3, // the form and its three fields
    DiExtFieldChecksum = 4,
    // Data format and clock (GetDataFormatDescLocation).
    DiExtFieldDataFormat = 6,
    DiExtFieldShiftClock = 7,
    DiExtFieldEnableSignal = 8,
    DiExtFieldMinClock = 9,
    DiExtFieldMaxClock = 10,
    DiExtFieldCrossOver = 11,
    DiExtFieldHdcp = 12,
    DiExtFieldDoubleClocking = 13,
    DiExtFieldPacketizedVideo = 14,
    // Display device (GetDisplayDeviceLocation): bytes 14 to 18 in code order, then the flags.
    DiExtFieldSubPixelLayout = 16,
    DiExtFieldSubPixelConfiguration = 17,
    DiExtFieldSubPixelShape = 18,
    DiExtFieldHorPitch = 19,
    DiExtFieldVerPitch = 20,
    DiExtFieldViewDirection = 21,
    DiExtFieldPhysical = 22,
    DiExtFieldFixedPixelFormat = 23,
    DiExtFieldTransparentBackground = 24,
    DiExtFieldDdcCi = 25,
    // Display capabilities (GetDisplayCapsLocation).
    DiExtFieldMiscellaneous = 27,
    DiExtFieldScalerOnBoard = 28,
    DiExtFieldInterlaced = 29,
    DiExtFieldImageCentered = 30,
    DiExtFieldFrameLock = 31, // byte 21
    DiExtFieldLegacyModes = 32,
    DiExtFieldConditionalUpdate = 33,
    DiExtFieldStereoVideo = 34,
    DiExtFieldOrientation = 35,
    DiExtFieldDisplayOrProjector = 36,
    DiExtFieldLandscapeOrPortrait = 37,
    DiExtFieldOrientationType = 38,
    DiExtFieldScanDirection = 39,
    DiExtFieldZeroPixelLocation = 40,
    DiExtFieldAspectRatioModes = 41,
    DiExtFieldAspectFull = 42,
    DiExtFieldAspectZoom = 43,
    DiExtFieldAspectSqueeze = 44,
    DiExtFieldAspectVariable = 45,
    DiExtFieldFrequencyConversion = 46,
    DiExtFieldFrameRate = 47,
    DiExtFieldLineRate = 48,
    // Colour and luminance (GetColorPropertiesLocation): the depths are bytes 32 to 37 in code
    // order.
    DiExtFieldColorDepth = 50,
    DiExtFieldDepthBlue = 51,
    DiExtFieldDepthGreen = 52,
    DiExtFieldDepthRed = 53,
    DiExtFieldDepthCbPb = 54,
    DiExtFieldDepthY = 55,
    DiExtFieldDepthCrPr = 56,
    DiExtFieldDithering = 57,
    DiExtFieldDefaultDecoding = 59,
    DiExtFieldPreferredDecoding = 60,
    DiExtFieldDecodingCaps = 61,
    DiExtFieldDecodingRgb = 62, // byte 29 from here
    DiExtFieldDecodingYcPal = 63,
    DiExtFieldDecodingYcNtsc = 64,
    DiExtFieldDecodingYcSecam = 65,
    DiExtFieldDecodingYCrCb444 = 66,
    DiExtFieldDecodingYCrCb422 = 67,
    DiExtFieldDecodingYCrCb420 = 68,
    DiExtFieldDecodingYCrCbSmpte260M = 69,
    DiExtFieldDecodingYCrCbSmpte274M = 70, // byte 30 from here
    DiExtFieldDecodingYPbPrSmpte240M = 71,
    DiExtFieldDecodingYPbPrSmpte274M = 72,
    DiExtFieldDecodingMatsushita = 73,
    DiExtFieldDecodingSony = 74,
    DiExtFieldDecodingMonochrome = 75,
    // Gamma (GetGammaLocation): a curve and, with the point index, each of its points.
    DiExtFieldGammaPoints = 77,
    DiExtFieldGammaPointCount = 78,
    DiExtFieldGammaTable = 79,
    DiExtFieldGammaWhite = 80,
    DiExtFieldGammaWhitePoint = 81,
    DiExtFieldGammaBlue = 82,
    DiExtFieldGammaBluePoint = 83,
    DiExtFieldGammaGreen = 84,
    DiExtFieldGammaGreenPoint = 85,
    DiExtFieldGammaRed = 86,
    DiExtFieldGammaRedPoint = 87,
    // Every location function: the whole section.
    DiExtFieldWhole = 0xFFFFFFFFu
};
