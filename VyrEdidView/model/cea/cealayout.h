#pragma once

// Byte layout of a CEA-861 extension block (CTA-861-G, section 7.5), private to the CEA family,
// and the field codes (CeaField) by which the family's tree rows ask the block for their bytes.
// The block size and the size of a detailed timing are public in CeaExtBlock.
namespace CeaLayout {

constexpr unsigned TagByte = 0; // 0x02
constexpr unsigned char Tag = 0x02;
constexpr unsigned RevisionByte = 1;
constexpr unsigned NewRevision = 3; // written into a new block; data blocks need 3 or later
// Offset d of the first detailed timing; without detailed timings the end of the data block
// collection (0: neither data blocks nor detailed timings).
constexpr unsigned DtdOffsetByte = 2;
// Bit 7 underscan, 6 basic audio, 5 YCbCr 4:4:4, 4 YCbCr 4:2:2, 3-0 number of native DTDs.
constexpr unsigned FlagsByte = 3;
// The data block collection (bytes 4 .. d-1), then detailed timings and padding up to byte 126.
constexpr unsigned CollectionStart = 4;
constexpr unsigned ChecksumByte = 127;
constexpr unsigned AreaLength = ChecksumByte - CollectionStart; // bytes 4..126

// A data block starts with a header byte: tag code in bits 7-5, length of the rest in bits 4-0.
// Tag code 7 is followed by an extended tag byte, tag code 3 by a three-byte IEEE OUI.
constexpr unsigned VendorTagCode = 3;
constexpr unsigned ExtendedTagCode = 7;
constexpr unsigned OuiLength = 3;

// HDMI vendor-specific data block (HDMI 1.4b, section 8.3.2), counted from its header byte:
// the OUI in bytes 1-3, the payload from byte 4.
constexpr unsigned VsdbPayloadStart = 4;
constexpr unsigned VsdbAddressByte = 4; // source physical address A.B.C.D, bytes 4-5
constexpr unsigned VsdbFlagsByte = 6;   // deep colour and other flags
constexpr unsigned VsdbMaxTmdsByte = 7; // maximum TMDS clock / 5 MHz
constexpr unsigned VsdbContentByte = 8; // latency and HDMI video presence, content types
constexpr unsigned VsdbLatencyByte = 9; // first byte after byte 8: latency or HDMI video

} // namespace CeaLayout

// Field codes of the CEA-861 tree rows. A row passes its code to the block's location function of
// its part, which answers the bytes of that field; the item of a data block carries the first
// code of its part. The numbers are fixed: each part's rows and the location functions share them.
enum CeaField : unsigned int {
    // General information (GetGeneralInfoLocation): header bytes 1 to 3 and the checksum.
    CeaFieldRevision = 2,
    CeaFieldDtdOffset = 3,
    CeaFieldChecksum = 4,
    CeaFieldYCbCr422 = 5,
    CeaFieldYCbCr444 = 6,
    CeaFieldBasicAudio = 7,
    CeaFieldUnderscan = 8,
    // A detailed timing (GetDetiledTimingLocation): the whole timing, then the base block's
    // detailed timing fields from CeaFieldDtdFirst on, in the base block's order.
    CeaFieldDtd = 9,
    CeaFieldDtdFirst = 10,
    // Audio data block (GetAudioDataBlockLocation): a short audio descriptor and its fields.
    CeaFieldAudioDescriptor = 28,
    CeaFieldAudioFormat = 29,
    CeaFieldAudioRate32 = 30, // sample rates in kHz
    CeaFieldAudioRate44 = 31,
    CeaFieldAudioRate48 = 32,
    CeaFieldAudioRate88 = 33,
    CeaFieldAudioRate96 = 34,
    CeaFieldAudioRate176 = 35,
    CeaFieldAudioRate192 = 36,
    CeaFieldAudioChannels = 37,
    CeaFieldAudioValue = 38,
    CeaFieldAudioBitRate = 39,
    CeaFieldAudioDepth16 = 40, // bit depths
    CeaFieldAudioDepth20 = 41,
    CeaFieldAudioDepth24 = 42,
    // Video data block (GetVideoDataBlockLocation): the item and each short video descriptor.
    CeaFieldVideoSvd = 43,
    // HDMI vendor-specific data block (GetHdmiVSDBLocation), by part.
    CeaFieldHdmiVsdb = 44,
    CeaFieldHdmiAddress = 45, // source physical address
    CeaFieldHdmiAddressA = 46,
    CeaFieldHdmiAddressB = 47,
    CeaFieldHdmiAddressC = 48,
    CeaFieldHdmiAddressD = 49,
    CeaFieldHdmiFeatures = 50, // flags byte
    CeaFieldHdmiDviDualLink = 51,
    CeaFieldHdmiSupportsAI = 52,
    CeaFieldHdmiDeepColor30 = 53,
    CeaFieldHdmiDeepColor36 = 54,
    CeaFieldHdmiDeepColor48 = 55,
    CeaFieldHdmiDeepColorY444 = 56,
    CeaFieldHdmiClockRate = 57, // maximum TMDS clock
    CeaFieldHdmiMaxTmdsClock = 58,
    CeaFieldHdmiFlags = 59, // latency-flags byte with the content types
    CeaFieldHdmiCnc0 = 60,
    CeaFieldHdmiCnc1 = 61,
    CeaFieldHdmiCnc2 = 62,
    CeaFieldHdmiCnc3 = 63,
    CeaFieldHdmiLatency = 64, // latency pair: the pair, then audio, then video
    CeaFieldHdmiLatencyAudio = 65,
    CeaFieldHdmiLatencyVideo = 66,
    CeaFieldHdmiInterlacedLatency = 67, // interlaced latency pair, laid out as the pair above
    CeaFieldHdmiInterlacedAudio = 68,
    CeaFieldHdmiInterlacedVideo = 69,
    CeaFieldHdmiExtCaps = 70, // HDMI video part
    CeaFieldHdmiImageSize = 71,
    CeaFieldHdmiPresent3D = 72,
    CeaFieldHdmiMulti3D = 73,
    CeaFieldHdmiStructure3D = 74,
    CeaFieldHdmiMask3D = 75,
    CeaFieldHdmiMaskBit = 76, // one per SVD, sub-index the SVD
    CeaFieldHdmiFramePacking = 77,
    CeaFieldHdmiSideBySide = 78,
    CeaFieldHdmiTopAndBottom = 79,
    CeaFieldHdmiExtended3D = 80,
    CeaFieldHdmi3DEntry = 81, // one per extended 3D entry, sub-index the entry
    CeaFieldHdmiVics = 82,
    CeaFieldHdmiVic = 83, // one per HDMI VIC, sub-index the VIC
    // Speaker allocation data block (GetSpeakersAllocationLocation).
    CeaFieldSpeakers = 84,
    CeaFieldSpeakersFront = 85,
    CeaFieldSpeakersFrontHighLeftRight = 86,
    CeaFieldSpeakersFrontHighCenter = 87,
    CeaFieldSpeakersFrontWideLeftRight = 88,
    CeaFieldSpeakersFrontLeftRight = 89,
    CeaFieldSpeakersFrontCenterLeftRight = 90,
    CeaFieldSpeakersFrontCenter = 91,
    CeaFieldSpeakersTopCenter = 92,
    CeaFieldSpeakersRear = 93,
    CeaFieldSpeakersRearLeftRight = 94,
    CeaFieldSpeakersRearCenterLeftRight = 95,
    CeaFieldSpeakersRearCenter = 96,
    CeaFieldSpeakersLowFrequency = 97,
    // Video capability data block (GetVideoCapsLocation: every code its payload byte).
    CeaFieldVideoCaps = 98,
    CeaFieldVideoCapsCE = 99,
    CeaFieldVideoCapsIT = 100,
    CeaFieldVideoCapsPT = 101,
    CeaFieldVideoCapsRgb = 102,
    CeaFieldVideoCapsYcc = 103,
    // Colorimetry data block (GetColorimetryLocation): payload byte 0, then byte 1.
    CeaFieldColorimetry = 104,
    CeaFieldColorimetryXvYCC601 = 105,
    CeaFieldColorimetryXvYCC709 = 106,
    CeaFieldColorimetryAdobeYCC601 = 107,
    CeaFieldColorimetryAdobeRGB = 108,
    CeaFieldColorimetrySYCC601 = 109,
    CeaFieldColorimetryMD0 = 110,
    CeaFieldColorimetryMD1 = 111,
    CeaFieldColorimetryMD2 = 112,
    CeaFieldColorimetryMD3 = 113,
    // Raw view of a data block (GetGenericDataBlockLocation): a payload byte, the vendor IEEE
    // identifier, and the items of the kinds shown raw.
    CeaFieldGenericByte = 114,
    CeaFieldGenericVendorId = 115,
    CeaFieldVendorSpecific = 116,
    CeaFieldVendorSpecificVideo = 117,
    CeaFieldVendorSpecificAudio = 118,
    CeaFieldVesaDtc = 119,
    CeaFieldVesaVideoDisplayDevice = 120,
    CeaFieldVesaVideo = 121,
    CeaFieldHdmiVideo = 122,
    CeaFieldMiscAudioFields = 123,
    CeaFieldHdmiAudio = 124,
    // A data block of no known kind carries the code of the sYCC-601 row; its raw view locates
    // nothing by it.
    CeaFieldDummy = CeaFieldColorimetrySYCC601,
    // Every location function: the whole part (general information, timing or data block).
    CeaFieldWhole = 0xFFFFFFFFu
};
