/*
 * Reads and writes the sections of a display-information extension block that sits in a caller's
 * buffer, through plain structs for general information, the digital interface, the display
 * device, capabilities, colour and gamma. The constructor keeps the buffer pointer only when the
 * size and tag check pass, so the getters and setters work on the caller's bytes in place and do
 * nothing while that pointer is null. Each setter packs its struct back into bit fields, keeps
 * certain reserved bits, and ends by recomputing the block checksum. Location methods map a field
 * code to the image bytes that hold it, and FillCellInfo names any byte of the block.
 */
#include "diextblock.h"

#include "diextlayout.h"
#include "model/bits.h"
#include "model/reporttext.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

using namespace DiExtLayout;

namespace {
// Added to the year byte of a form-3 version to give the year, and subtracted when the year is
// encoded.
constexpr unsigned YearBase = 1990;
// Colour depth format codes of byte 8, by record value 0..4.
constexpr quint8 DataFormatCodes[5] = {0x15, 0x19, 0x24, 0x48, 0x49};

// Hundredths of a non-negative value, rounded to the nearest and capped at limit; NaN and
// negative values give 0.
unsigned hundredths(double value, unsigned limit)
{
    // The negated test also sends NaN down this branch, because every comparison with NaN is
    // false.
    if (!(value > 0.0))
        return 0;
    // Rounds half up. In binary, 1.13 * 100 is 112.99999..., and adding 0.5 before the floor gives
    // 113 rather than 112.
    const double scaled = std::floor(value * 100.0 + 0.5);
    // Capping before the cast keeps huge values and infinity away from an out-of-range conversion;
    // with a limit of 6399, 70.0 scales to 7000 and yields 6399.
    if (!(scaled < static_cast<double>(limit)))
        return limit;
    return static_cast<unsigned>(scaled);
}

// floor(100 x value + 0.5) reduced to its low 16 bits; NaN, infinite and negative values give 0.
quint16 scaledWord(double value)
{
    const double scaled = std::floor(value * 100.0 + 0.5);
    // Negative, NaN and infinite results are turned away before fmod and the conversion.
    if (!(scaled >= 0.0) || !std::isfinite(scaled))
        return 0;
    // Wraps instead of capping: 700.0 scales to 70000, which is stored as 70000 mod 65536 = 4464.
    return static_cast<quint16>(std::fmod(scaled, 65536.0));
}

quint8 flag(bool on, unsigned n)
{
    // Gives a byte with only bit n set when on; n must be 0-7 for the bit to survive the cast to
    // quint8.
    return static_cast<quint8>(on ? (1u << n) : 0u);
}

} // namespace

// The buffer is aliased, not copied, and setters write straight into it, so it must outlive the
// object. A buffer that fails IsDiExt leaves rawData null, and every accessor then does nothing.
DiExtBlock::DiExtBlock(unsigned char *buffer, unsigned int size, unsigned int offset,
                       CallbackContext *context)
    : DataBlock(offset, context)
    , rawData(IsDiExt(buffer, size) ? buffer : nullptr)
{}

DiExtBlock::~DiExtBlock() = default;

bool DiExtBlock::IsDiExt(const unsigned char *buffer, unsigned int size)
{
    // Requires a non-null buffer holding at least a whole block and carrying the right tag byte;
    // the tag is read only after the first two tests pass.
    return buffer != nullptr && size >= BlockSize && buffer[TagByte] == Tag;
}

bool DiExtBlock::InitBuffer(unsigned char *buffer, unsigned int size)
{
    // Delegates to the shared initExtensionBlock with this block's tag.
    return initExtensionBlock(buffer, size, Tag, 1);
}

bool DiExtBlock::ValidateDiExt(CallbackFillContentTgt *target, const unsigned char *buffer,
                               unsigned int offset, unsigned int size)
{
    // Each failed check appends one line to the report and returns false, so the report shows why
    // the block was rejected.
    if (size < BlockSize || buffer == nullptr) {
        ReportText::append(target,
                           tr("DI Ext Block....: %1 - unsufficient size. Required %2 bytes\r\n")
                               .arg(size)
                               .arg(BlockSize));
        return false;
    }
    const unsigned value = buffer[offset + TagByte];
    if (value != Tag) {
        ReportText::append(target, tr("DI Ext Block....: Byte[%1] = 0x%2 does not match DI "
                                      "extension tag (0x%3)\r\n")
                                       .arg(offset + TagByte)
                                       .arg(ReportText::hex(value, 2))
                                       .arg(ReportText::hex(Tag, 2)));
        return false;
    }
    return true;
}

unsigned DiExtBlock::GetChecksum() const
{
    // Returns the stored byte; comparing it with GetComputedChecksum shows whether it agrees with
    // the data.
    return rawData ? rawData[ChecksumByte] : 0u;
}

unsigned DiExtBlock::GetComputedChecksum() const
{
    return rawData ? computeOneByteCheckSum(rawData, ChecksumByte) : 0u;
}

unsigned DiExtBlock::GetBlockSize() const
{
    // Returns zero when no block is attached, and recalcCheckSum passes that zero on.
    return rawData ? BlockSize : 0u;
}

void DiExtBlock::recalcCheckSum()
{
    storeBlockChecksum(rawData, GetBlockSize());
}

// ---- General information (bytes 1-6, 127) ----

void DiExtBlock::GetGeneralInfo(DiGeneralInfo *info) const
{
    // Like every getter here, returns early when no block is attached or the output is null,
    // leaving the struct unchanged.
    if (!rawData || !info)
        return;
    // Byte 3 holds the form in bits 7-6 and, for form 1, the integer part of the version in bits
    // 5-0.
    const unsigned formByte = rawData[VersionFormByte];
    info->version = rawData[VersionByte];
    info->interfaceStandard = rawData[InterfaceByte];
    info->versionForm = bits(formByte, 7, 6);
    info->checksum = rawData[ChecksumByte];
    const unsigned char *fields = rawData + VersionFieldsByte;
    // Only the fields that belong to the form are written. The other fields of info keep whatever
    // the caller left there, and form 0 writes none of them.
    switch (info->versionForm) {
    case 1:
        // Each value is an integer part plus hundredths. A form byte of 0x41 with byte 4 = 13
        // gives 1 + 0.13 = 1.13, and bytes 5 and 6 holding 2 and 5 give revision 2.05.
        info->versionNumber = bits(formByte, 5, 0) + fields[0] / 100.0;
        info->revisionNumber = fields[1] + fields[2] / 100.0;
        break;
    case 2:
        info->letter = fields[0];
        break;
    case 3:
        // The year is stored as an offset from YearBase, so a byte value of 0 means YearBase
        // itself.
        info->year = fields[0] + YearBase;
        info->month = fields[1];
        info->day = fields[2];
        break;
    default:
        break;
    }
}

// The standard's version as bytes 3-6 hold it, unused bits clear. Answers which of the four
// bytes the form uses beyond the form bits: bit i for byte 3 + i (for byte 3, its bits 5-0).
unsigned char DiExtBlock::encodeVersion(const DiGeneralInfo *info, unsigned char *bytes)
{
    // A form above 3 cannot fit in the two form bits, so it is encoded as form 0 with a used mask
    // of 0.
    const unsigned form = info->versionForm <= 3 ? info->versionForm : 0u; // no such form: none
    // Writes the form bits and leaves bits 5-0 clear; form 1 fills them below.
    bytes[0] = static_cast<quint8>(form << 6);
    // fields points at the copy of the first byte after the form byte, mirroring fields in
    // GetGeneralInfo.
    unsigned char *fields = bytes + (VersionFieldsByte - VersionFormByte);
    switch (form) {
    case 1: {
        // Both numbers are stored as an integer part and hundredths; rounding to the nearest
        // hundredth keeps a value read from the block (or typed as 1.13) exactly as it was.
        const unsigned version = hundredths(info->versionNumber, 63 * 100 + 99);
        const unsigned revision = hundredths(info->revisionNumber, 255 * 100 + 99);
        bytes[0] = setBits(bytes[0], 5, 0, version / 100);
        fields[0] = lowByte(version % 100);
        fields[1] = lowByte(revision / 100);
        fields[2] = lowByte(revision % 100);
        // Form 1 uses all four bytes: the low six bits of byte 3 and bytes 4-6.
        return 0x0F;
    }
    case 2:
        fields[0] = info->letter;
        // Form 2 uses only byte 4, and bytes 5 and 6 stay zero in the encoded copy.
        return 0x02;
    case 3:
        fields[0] = lowByte(info->year - YearBase); // modulo 256
        fields[1] = lowByte(info->month);
        fields[2] = lowByte(info->day);
        // Form 3 uses bytes 4-6 and none of the low bits of byte 3.
        return 0x0E;
    default:
        return 0;
    }
}

void DiExtBlock::SetGeneralInfo(const DiGeneralInfo *info)
{
    if (!rawData || !info)
        return;
    // The interface type is always written, whatever the version comparison below decides.
    rawData[InterfaceByte] = lowByte(info->interfaceStandard);
    // The standard's version: byte 3 bits 7-6 its form, the rest of byte 3 and bytes 4-6 what
    // the form holds. They are rewritten (the bits the form leaves unused cleared) only when
    // the version changes: another field's write keeps every bit of them, the unused ones too.
    unsigned char version[4] = {};
    const unsigned char used = encodeVersion(info, version);
    const unsigned char *stored = rawData + VersionFormByte;
    bool same = true;
    for (unsigned i = 0; i < 4; ++i) {
        // Compares all bits of each byte the form uses, only the form bits 7-6 of byte 3 when the
        // form leaves its low bits unused, and nothing of the other bytes. For example, form 2
        // with the same letter but stray bits in byte 5 agrees on every masked bit, so nothing is
        // rewritten and the stray bits stay.
        const unsigned mask = (used >> i) & 1u ? 0xFFu : (i == 0 ? 0xC0u : 0u);
        same = same && (stored[i] & mask) == (version[i] & mask);
    }
    if (!same)
        std::memcpy(rawData + VersionFormByte, version, sizeof version);
    if (info->interfaceStandard == 0) {
        // An analog interface has no digital data format: reset that section.
        DiDataFormatDesc none;
        std::memset(&none, 0, sizeof none);
        // Writes a zeroed struct: the colour depth byte gets the first table code, the flags
        // except bit 0 and the clocks are cleared, and the checksum is recomputed there and again
        // below.
        SetDataFormatDesc(&none);
    }
    recalcCheckSum();
}

// ---- Digital interface (bytes 7-13) ----

void DiExtBlock::GetDataFormatDesc(DiDataFormatDesc *format) const
{
    if (!rawData || !format)
        return;
    const unsigned flags = rawData[DataFormatFlagsByte];
    format->dataEnableUsed = bit(flags, 7);
    format->dataEnableHigh = bit(flags, 6);
    format->shiftClockEdge = bits(flags, 5, 4);
    format->hdcpSupported = bit(flags, 3);
    format->doubleClocking = bit(flags, 2);
    format->packetizedVideo = bit(flags, 1);
    for (unsigned i = 0; i < 5; ++i) {
        // dataFormat becomes the index of the table code that matches the byte; a code that is not
        // in the table leaves the caller's value untouched.
        if (rawData[DataFormatCodeByte] == DataFormatCodes[i])
            format->dataFormat = i;
    }
    format->minPixelClock = rawData[MinClockByte];
    // Both clocks are two-byte little-endian fields, so the bytes 0x2C 0x01 read as 300.
    format->maxPixelClock = qFromLittleEndian<quint16>(rawData + MaxClockByte);
    format->crossoverFrequency = qFromLittleEndian<quint16>(rawData + CrossoverByte);
}

void DiExtBlock::SetDataFormatDesc(const DiDataFormatDesc *format)
{
    if (!rawData || !format)
        return;
    // Bit 0 of the flags byte is carried over, and bits 7-1 are rebuilt from the struct.
    quint8 flags = static_cast<quint8>(rawData[DataFormatFlagsByte] & 0x01u);
    flags |= flag(format->dataEnableUsed, 7);
    flags |= flag(format->dataEnableHigh, 6);
    flags = setBits(flags, 5, 4, format->shiftClockEdge);
    flags |= flag(format->hdcpSupported, 3);
    flags |= flag(format->doubleClocking, 2);
    flags |= flag(format->packetizedVideo, 1);
    rawData[DataFormatFlagsByte] = flags;
    // Indexes 0-4 store their table code. A value whose bits above the low byte equal
    // DiDataFormatStoredCode stores its low byte as a raw code. Any other value leaves the byte as
    // it was.
    if (format->dataFormat < 5)
        rawData[DataFormatCodeByte] = DataFormatCodes[format->dataFormat];
    else if ((format->dataFormat & ~0xFFu) == DiDataFormatStoredCode)
        rawData[DataFormatCodeByte] = lowByte(format->dataFormat);
    // Values are truncated, not capped: a minimum clock of 300 stores 44, and a maximum of 70000
    // stores 4464 after the quint16 cast.
    rawData[MinClockByte] = lowByte(format->minPixelClock);
    qToLittleEndian(static_cast<quint16>(format->maxPixelClock), rawData + MaxClockByte);
    qToLittleEndian(static_cast<quint16>(format->crossoverFrequency), rawData + CrossoverByte);
    recalcCheckSum();
}

// ---- Display device (bytes 14-19) ----

void DiExtBlock::GetDisplayDevice(DiDisplayDevice *device) const
{
    if (!rawData || !device)
        return;
    // Bit 0 of the characteristics byte has no field in the struct; only SetDisplayDevice keeps
    // it.
    const unsigned flags = rawData[DeviceFlagsByte];
    device->subPixelLayout = rawData[SubPixelLayoutByte];
    device->subPixelConfiguration = rawData[SubPixelLayoutByte + 1];
    device->subPixelShape = rawData[SubPixelLayoutByte + 2];
    // Pitches are stored in tens, so a byte of 25 reads as 250.
    device->horizontalPitch = rawData[HPitchByte] * 10u;
    device->verticalPitch = rawData[VPitchByte] * 10u;
    device->fixedPixelFormat = bit(flags, 7);
    device->viewDirection = bits(flags, 6, 5);
    device->transparentBackground = bit(flags, 4);
    device->physicalImplementation = bits(flags, 3, 2);
    device->ddcCiSupported = bit(flags, 1);
}

void DiExtBlock::SetDisplayDevice(const DiDisplayDevice *device)
{
    if (!rawData || !device)
        return;
    rawData[SubPixelLayoutByte] = lowByte(device->subPixelLayout);
    rawData[SubPixelLayoutByte + 1] = lowByte(device->subPixelConfiguration);
    rawData[SubPixelLayoutByte + 2] = lowByte(device->subPixelShape);
    // Pitches are stored in units of 10 of the record's unit, rounded to the nearest.
    rawData[HPitchByte] =
        lowByte(static_cast<unsigned>((quint64{device->horizontalPitch} + 5) / 10));
    // Widening to quint64 keeps the +5 from overflowing. A pitch of 254 gives 25, 255 gives 26,
    // and 3000 gives 300, which lowByte then cuts to 44. The horizontal pitch above is converted
    // the same way.
    rawData[VPitchByte] = lowByte(static_cast<unsigned>((quint64{device->verticalPitch} + 5) / 10));
    // Bit 0 of the characteristics byte is kept, and bits 7-1 come from the struct.
    quint8 flags = static_cast<quint8>(rawData[DeviceFlagsByte] & 0x01u);
    flags |= flag(device->fixedPixelFormat, 7);
    flags = setBits(flags, 6, 5, device->viewDirection);
    flags |= flag(device->transparentBackground, 4);
    flags = setBits(flags, 3, 2, device->physicalImplementation);
    flags |= flag(device->ddcCiSupported, 1);
    rawData[DeviceFlagsByte] = flags;
    recalcCheckSum();
}

// ---- Display capabilities (bytes 20-26, 38) ----

void DiExtBlock::GetDisplayCaps(DiDisplayCaps *caps) const
{
    if (!rawData || !caps)
        return;
    const unsigned misc = rawData[MiscCapsByte];
    caps->legacyModes = bit(misc, 7);
    caps->stereoMode = bits(misc, 6, 4);
    caps->scalerOnBoard = bit(misc, 3);
    caps->imageCentered = bit(misc, 2);
    caps->conditionalUpdate = bit(misc, 1);
    caps->interlaced = bit(misc, 0);
    const unsigned conversion = rawData[FrameRateConversionByte];
    caps->frameLock = bit(conversion, 7);
    caps->frequencyConversion = bits(conversion, 6, 5);
    // Rates are stored in hundredths, so 6000 reads as 60.0.
    caps->frameRate = qFromLittleEndian<quint16>(rawData + VFrequencyByte) / 100.0;
    caps->lineRate = qFromLittleEndian<quint16>(rawData + HFrequencyByte) / 100.0;
    const unsigned orientation = rawData[OrientationByte];
    caps->orientationType = bits(orientation, 7, 6);
    caps->portrait = bit(orientation, 5);
    caps->zeroPixelLocation = bits(orientation, 4, 3);
    caps->scanDirection = bits(orientation, 2, 1);
    caps->projector = bit(orientation, 0);
    const unsigned aspect = rawData[AspectConversionByte];
    caps->arFull = bit(aspect, 7);
    caps->arZoom = bit(aspect, 6);
    caps->arSqueeze = bit(aspect, 5);
    caps->arVariable = bit(aspect, 4);
}

void DiExtBlock::SetDisplayCaps(const DiDisplayCaps *caps)
{
    if (!rawData || !caps)
        return;
    // Unlike the other flag bytes, the miscellaneous byte is rebuilt from zero and keeps none of
    // its old bits.
    quint8 misc = 0;
    misc |= flag(caps->legacyModes, 7);
    misc = setBits(misc, 6, 4, caps->stereoMode);
    misc |= flag(caps->scalerOnBoard, 3);
    misc |= flag(caps->imageCentered, 2);
    misc |= flag(caps->conditionalUpdate, 1);
    misc |= flag(caps->interlaced, 0);
    rawData[MiscCapsByte] = misc;

    // Bits 4-0 of the conversion byte are kept, and only bits 7-5 are set here.
    quint8 conversion = static_cast<quint8>(rawData[FrameRateConversionByte] & 0x1Fu);
    conversion |= flag(caps->frameLock, 7);
    conversion = setBits(conversion, 6, 5, caps->frequencyConversion);
    rawData[FrameRateConversionByte] = conversion;

    // scaledWord rounds each rate to hundredths and wraps it to 16 bits, so 59.94 stores 5994.
    qToLittleEndian(scaledWord(caps->frameRate), rawData + VFrequencyByte);
    qToLittleEndian(scaledWord(caps->lineRate), rawData + HFrequencyByte);

    // The orientation byte is rebuilt entirely from the struct, like the miscellaneous byte.
    quint8 orientation = 0;
    orientation = setBits(orientation, 7, 6, caps->orientationType);
    orientation |= flag(caps->portrait, 5);
    orientation = setBits(orientation, 4, 3, caps->zeroPixelLocation);
    orientation = setBits(orientation, 2, 1, caps->scanDirection);
    orientation |= flag(caps->projector, 0);
    rawData[OrientationByte] = orientation;

    // The low nibble is kept, and bits 7-4 take the four aspect-ratio flags.
    quint8 aspect = static_cast<quint8>(rawData[AspectConversionByte] & 0x0Fu);
    aspect |= flag(caps->arFull, 7);
    aspect |= flag(caps->arZoom, 6);
    aspect |= flag(caps->arSqueeze, 5);
    aspect |= flag(caps->arVariable, 4);
    rawData[AspectConversionByte] = aspect;
    recalcCheckSum();
}

// ---- Colour and luminance (bytes 27-37) ----

void DiExtBlock::GetColorProperties(DiColorProperties *color) const
{
    if (!rawData || !color)
        return;
    color->defaultDecoding = rawData[DefaultDecodingByte];
    color->preferredDecoding = rawData[PreferredDecodingByte];
    const unsigned low = rawData[DecodingCapsLowByte];
    color->bgr = bit(low, 7);
    color->ycNtsc = bit(low, 6);
    color->ycPal = bit(low, 5);
    color->ycSecam = bit(low, 4);
    color->ycrcb444 = bit(low, 3);
    color->ycrcb422 = bit(low, 2);
    color->ycrcb420 = bit(low, 1);
    color->ycrcbSmpte260m = bit(low, 0);
    const unsigned high = rawData[DecodingCapsHighByte];
    color->ypbprSmpte240m = bit(high, 7);
    color->ycrcbSmpte274m = bit(high, 6);
    color->ypbprSmpte274m = bit(high, 5);
    color->ybyrySony = bit(high, 4);
    color->ybyryMatsushita = bit(high, 3);
    color->monochrome = bit(high, 2);
    color->dithering = bit(rawData[DitheringByte], 7);
    color->depthBlue = rawData[ColorDepthByte];
    color->depthGreen = rawData[ColorDepthByte + 1];
    color->depthRed = rawData[ColorDepthByte + 2];
    color->depthCbPb = rawData[ColorDepthByte + 3];
    color->depthY = rawData[ColorDepthByte + 4];
    color->depthCrPr = rawData[ColorDepthByte + 5];
}

void DiExtBlock::SetColorProperties(const DiColorProperties *color)
{
    if (!rawData || !color)
        return;
    rawData[DefaultDecodingByte] = lowByte(color->defaultDecoding);
    rawData[PreferredDecodingByte] = lowByte(color->preferredDecoding);
    // The low capability byte is rebuilt with all eight bits taken from the struct.
    rawData[DecodingCapsLowByte] = static_cast<quint8>(
        flag(color->bgr, 7) | flag(color->ycNtsc, 6) | flag(color->ycPal, 5)
        | flag(color->ycSecam, 4) | flag(color->ycrcb444, 3) | flag(color->ycrcb422, 2)
        | flag(color->ycrcb420, 1) | flag(color->ycrcbSmpte260m, 0));
    // The high capability byte keeps bits 1-0, which have no struct field.
    rawData[DecodingCapsHighByte] = static_cast<quint8>(
        (rawData[DecodingCapsHighByte] & 0x03u) | flag(color->ypbprSmpte240m, 7)
        | flag(color->ycrcbSmpte274m, 6) | flag(color->ypbprSmpte274m, 5)
        | flag(color->ybyrySony, 4) | flag(color->ybyryMatsushita, 3) | flag(color->monochrome, 2));
    // Only bit 7 of the dithering byte changes.
    rawData[DitheringByte] = setBit(rawData[DitheringByte], 7, color->dithering);
    rawData[ColorDepthByte] = lowByte(color->depthBlue);
    rawData[ColorDepthByte + 1] = lowByte(color->depthGreen);
    rawData[ColorDepthByte + 2] = lowByte(color->depthRed);
    rawData[ColorDepthByte + 3] = lowByte(color->depthCbPb);
    rawData[ColorDepthByte + 4] = lowByte(color->depthY);
    rawData[ColorDepthByte + 5] = lowByte(color->depthCrPr);
    recalcCheckSum();
}

// ---- Gamma (bytes 81-126) ----

void DiExtBlock::GetGamma(DiGamma *gamma) const
{
    if (!rawData || !gamma)
        return;
    gamma->type = bits(rawData[GammaByte], 7, 6);
    gamma->numPoints = bits(rawData[GammaByte], 5, 0);
    // All MaxPoints values are copied whatever numPoints says, so points past the count reach the
    // caller too.
    for (unsigned i = 0; i < DiGamma::MaxPoints; ++i)
        gamma->values[i] = rawData[GammaPointsByte + i];
}

void DiExtBlock::SetGamma(const DiGamma *gamma)
{
    if (!rawData || !gamma)
        return;
    // Type and count are masked to their 2 and 6 bits, so a count of 70 stores 70 & 63 = 6.
    rawData[GammaByte] = static_cast<quint8>(((gamma->type & 3u) << 6) | (gamma->numPoints & 63u));
    // Every point is written, including those past numPoints.
    for (unsigned i = 0; i < DiGamma::MaxPoints; ++i)
        rawData[GammaPointsByte + i] = lowByte(gamma->values[i]);
    recalcCheckSum();
}

// ---- Locations ----

EdidItemLocation DiExtBlock::location(unsigned blockByte, unsigned length,
                                      const unsigned char *base) const
{
    EdidItemLocation loc;
    // The image offset of a block byte is the block's position relative to base, as imagePosition
    // gives it, plus the byte's index in the block.
    loc.offset = imagePosition(rawData, base) + blockByte;
    loc.length = length;
    return loc;
}

QList<EdidItemLocation> DiExtBlock::locations(std::initializer_list<unsigned> blockBytes,
                                              const unsigned char *base) const
{
    QList<EdidItemLocation> list;
    // Adds one single-byte entry per listed byte, so a two-byte value gives two adjacent entries.
    for (unsigned b : blockBytes)
        list.append(location(b, 1, base));
    return list;
}

QList<EdidItemLocation> DiExtBlock::GetGeneralInfoLocation(unsigned int code, unsigned int,
                                                           const unsigned char *base) const
{
    if (!rawData)
        return {};
    switch (code) {
    case DiExtFieldMajorVersion:
        return {location(VersionByte, 1, base)};
    case DiExtFieldInterfaceStandard:
        return {location(InterfaceByte, 1, base)};
    case DiExtFieldVersion:
        // The form byte and the three version bytes are highlighted together.
        return {location(VersionFormByte, 4, base)};
    case DiExtFieldChecksum:
        return {location(ChecksumByte, 1, base)};
    default:
        return {location(0, 44, base)};
    }
}

QList<EdidItemLocation> DiExtBlock::GetDataFormatDescLocation(unsigned int code, unsigned int,
                                                              const unsigned char *base) const
{
    if (!rawData)
        return {};
    switch (code) {
    case DiExtFieldDataFormat:
        return locations({DataFormatCodeByte}, base);
    case DiExtFieldShiftClock:
    case DiExtFieldEnableSignal:
    case DiExtFieldHdcp:
    case DiExtFieldDoubleClocking:
    case DiExtFieldPacketizedVideo:
        return locations({DataFormatFlagsByte}, base);
    case DiExtFieldMinClock:
        return locations({MinClockByte}, base);
    case DiExtFieldMaxClock:
        return locations({MaxClockByte, MaxClockByte + 1}, base);
    case DiExtFieldCrossOver:
        return locations({CrossoverByte, CrossoverByte + 1}, base);
    default:
        return locations({DataFormatFlagsByte, MinClockByte, MaxClockByte, MaxClockByte + 1,
                          CrossoverByte, CrossoverByte + 1},
                         base);
    }
}

QList<EdidItemLocation> DiExtBlock::GetDisplayDeviceLocation(unsigned int code, unsigned int,
                                                             const unsigned char *base) const
{
    if (!rawData)
        return {};
    // Relies on the codes from DiExtFieldSubPixelLayout to DiExtFieldVerPitch following byte
    // order, so the fourth code maps to SubPixelLayoutByte + 3.
    if (code >= DiExtFieldSubPixelLayout && code <= DiExtFieldVerPitch)
        return {location(SubPixelLayoutByte + (code - DiExtFieldSubPixelLayout), 1, base)};
    // All the characteristic flags share the one characteristics byte.
    if (code >= DiExtFieldViewDirection && code <= DiExtFieldDdcCi)
        return {location(DeviceFlagsByte, 1, base)};
    // Any other code highlights all six device bytes.
    return {location(SubPixelLayoutByte, 6, base)};
}

QList<EdidItemLocation> DiExtBlock::GetDisplayCapsLocation(unsigned int code, unsigned int,
                                                           const unsigned char *base) const
{
    if (!rawData)
        return {};
    // Two separate code ranges both belong to the miscellaneous byte.
    if ((code >= DiExtFieldMiscellaneous && code <= DiExtFieldImageCentered)
        || (code >= DiExtFieldLegacyModes && code <= DiExtFieldStereoVideo))
        return {location(MiscCapsByte, 1, base)};
    if (code == DiExtFieldFrameLock)
        return {location(FrameRateConversionByte, 1, base)};
    if (code >= DiExtFieldOrientation && code <= DiExtFieldZeroPixelLocation)
        return {location(OrientationByte, 1, base)};
    if (code >= DiExtFieldAspectRatioModes && code <= DiExtFieldAspectVariable)
        return {location(AspectConversionByte, 1, base)};
    // Any other code gets a 35-byte span from the miscellaneous byte, plus the three single bytes
    // listed again.
    return {location(MiscCapsByte, 35, base), location(FrameRateConversionByte, 1, base),
            location(OrientationByte, 1, base), location(AspectConversionByte, 1, base)};
}

QList<EdidItemLocation> DiExtBlock::GetColorPropertiesLocation(unsigned int code, unsigned int,
                                                               const unsigned char *base) const
{
    if (!rawData)
        return {};
    if (code == DiExtFieldColorDepth)
        return {location(ColorDepthByte, 6, base)};
    // The six depth codes are in byte order, so the distance from DiExtFieldDepthBlue picks the
    // byte.
    if (code >= DiExtFieldDepthBlue && code <= DiExtFieldDepthCrPr)
        return {location(ColorDepthByte + (code - DiExtFieldDepthBlue), 1, base)};
    if (code == DiExtFieldDithering)
        return {location(DitheringByte, 1, base)};
    if (code == DiExtFieldDefaultDecoding)
        return {location(DefaultDecodingByte, 1, base)};
    if (code == DiExtFieldPreferredDecoding)
        return {location(PreferredDecodingByte, 1, base)};
    // The capability group covers both bytes, while its individual flags below pick one of them.
    if (code == DiExtFieldDecodingCaps)
        return {location(DecodingCapsLowByte, 2, base)};
    if (code >= DiExtFieldDecodingRgb && code <= DiExtFieldDecodingYCrCbSmpte260M)
        return {location(DecodingCapsLowByte, 1, base)};
    // The six flags of byte 30, YPbPr SMPTE 274M included.
    if (code >= DiExtFieldDecodingYCrCbSmpte274M && code <= DiExtFieldDecodingMonochrome)
        return {location(DecodingCapsHighByte, 1, base)};
    return {location(MiscCapsByte, 35, base)};
}

QList<EdidItemLocation> DiExtBlock::GetGammaLocation(unsigned int code, unsigned int index,
                                                     const unsigned char *base) const
{
    if (!rawData)
        return {};
    if (code == DiExtFieldGammaPoints)
        return {location(GammaByte, 1, base)};
    if (code >= DiExtFieldGammaWhite && code <= DiExtFieldGammaRedPoint) {
        // Point index of the section (0..44); -1 names the byte before the points (the
        // control byte), as the rows of a whole curve pass it.
        const qint64 pos = qint64{GammaPointsByte} + static_cast<qint32>(index);
        // Accepts only positions from the control byte up to the byte before the checksum; any
        // other index falls through to the whole section.
        if (pos >= GammaByte && pos < ChecksumByte)
            return {location(static_cast<unsigned>(pos), 1, base)};
    }
    // Covers the whole gamma section, meaning the control byte and the points after it.
    return {location(GammaByte, 46, base)};
}

// ---- Report ----

int DiExtBlock::Validate(CallbackFillContentTgt *target)
{
    if (!rawData)
        return 0;
    const unsigned size = GetBlockSize();
    // The printed range runs from startOffset over the block's size.
    ReportText::append(
        target, tr("\r\nValidating DI%1 Extension Block. Data Range: Byte[%2] --> Byte[%3]\r\n")
                    .arg(rawData[VersionByte])
                    .arg(startOffset)
                    .arg(startOffset + size - 1));
    // Error counts add up across the checks, the checksum test running first, and appendValid
    // reports the total.
    int errors = ReportText::checkChecksum(target, rawData, size);
    errors += validateGeneralInfo(target);
    errors += validateDataFormatDesc(target);
    errors += validateDisplayDevice(target);
    errors += validateDisplayCaps(target);
    errors += validateColorProperties(target);
    errors += validateGamma(target);
    ReportText::appendValid(target, errors);
    return errors;
}

int DiExtBlock::validateGeneralInfo(CallbackFillContentTgt *)
{
    return 0;
}

int DiExtBlock::validateDataFormatDesc(CallbackFillContentTgt *)
{
    return 0;
}

int DiExtBlock::validateDisplayDevice(CallbackFillContentTgt *)
{
    return 0;
}

int DiExtBlock::validateDisplayCaps(CallbackFillContentTgt *)
{
    return 0;
}

int DiExtBlock::validateColorProperties(CallbackFillContentTgt *)
{
    return 0;
}

int DiExtBlock::validateGamma(CallbackFillContentTgt *)
{
    return 0;
}

void DiExtBlock::FillCellInfo(unsigned byteIndex, QString *name, QString *description,
                              QString *blockTitle)
{
    // byteIndex is an image index; a byte before the block or past its size leaves every output
    // untouched.
    if (!rawData || byteIndex < startOffset || byteIndex - startOffset >= BlockSize)
        return;
    // r is the byte's index within the block, and the chain below relies on the section constants
    // rising in the order they are tested.
    const unsigned r = byteIndex - startOffset;
    if (blockTitle)
        *blockTitle = tr("DI-v%1").arg(rawData[VersionByte]);
    // The helpers write into locals, so the caller may pass null for name or description.
    QString localName;
    QString localDescription;
    if (r == TagByte) {
        localName = tr("Extension Tag");
    } else if (r == VersionByte) {
        localName = tr("Version Number");
    } else if (r < SubPixelLayoutByte) {
        // Index 0 of the interface names is the interface byte, so the offset is taken from
        // InterfaceByte. The section label then replaces any description the helper filled in.
        fillCellDI(r - InterfaceByte, &localName, &localDescription);
        localDescription = tr("(Digital Interface Section)");
    } else if (r < MiscCapsByte) {
        fillCellDisplayDevice(r - SubPixelLayoutByte, &localName, &localDescription);
        localDescription = tr("(Display Device Section)");
    } else if (r < UnusedSectionByte) {
        fillCellDisplayCaps(r - MiscCapsByte, &localName, &localDescription);
        localDescription = tr("(Display Capabilities Section)");
    } else if (r < AudioSectionByte) {
        localName = tr("Reserved (Unused)");
        localDescription = tr("Byte[%1] of Unused Section").arg(r - UnusedSectionByte);
    } else if (r < GammaByte) {
        localName = tr("Reserved (Unused)");
        localDescription = tr("Byte[%1] of Audio Support Section").arg(r - AudioSectionByte);
    } else if (r < ChecksumByte) {
        fillCellGamma(r - GammaByte, &localName, &localDescription);
        localDescription = tr("(Gamma Section)");
    } else {
        localName = tr("Checksum");
    }
    if (name)
        *name = localName;
    if (description)
        *description = localDescription;
}

void DiExtBlock::fillCellDI(unsigned int byte, QString *name, QString *)
{
    static const char *const names[] = {
        QT_TRANSLATE_NOOP("DiExtBlock", "Digital Interface Specification"),
        QT_TRANSLATE_NOOP("DiExtBlock", "Type Definition/Version Number (Integer)"),
        QT_TRANSLATE_NOOP("DiExtBlock", "Version Number (Decimal)/Letter Designation/Year Code"),
        QT_TRANSLATE_NOOP("DiExtBlock", "Revision Number (Integer)/Month Code"),
        QT_TRANSLATE_NOOP("DiExtBlock", "Revision Number (Decimal)/Day Code"),
        QT_TRANSLATE_NOOP("DiExtBlock", "Data Format Description"),
        QT_TRANSLATE_NOOP("DiExtBlock", "Color Depth Format"),
        QT_TRANSLATE_NOOP("DiExtBlock", "Minimum Pixel Clock Per Link"),
        QT_TRANSLATE_NOOP("DiExtBlock", "Maximum Pixel Clock Per Link. Low Order Bits"),
        QT_TRANSLATE_NOOP("DiExtBlock", "Maximum Pixel Clock Per Link. High Order Bits"),
        QT_TRANSLATE_NOOP("DiExtBlock", "Crossover Frequency. Low Order Bits"),
        QT_TRANSLATE_NOOP("DiExtBlock", "Crossover Frequency. High Order Bits"),
    };
    // A byte past the named ones leaves name untouched.
    if (name && byte < sizeof names / sizeof names[0])
        *name = tr(names[byte]);
}

void DiExtBlock::fillCellDisplayDevice(unsigned int byte, QString *name, QString *)
{
    static const char *const names[] = {
        QT_TRANSLATE_NOOP("DiExtBlock", "Sub-Pixel Layout"),
        QT_TRANSLATE_NOOP("DiExtBlock", "Sub-Pixel Configuration"),
        QT_TRANSLATE_NOOP("DiExtBlock", "Sub-Pixel Shape"),
        QT_TRANSLATE_NOOP("DiExtBlock", "Horizontal Pixel Pitch"),
        QT_TRANSLATE_NOOP("DiExtBlock", "Vertical Pixel Pitch"),
        QT_TRANSLATE_NOOP("DiExtBlock", "Major Display Device Characteristics"),
    };
    if (name && byte < sizeof names / sizeof names[0])
        *name = tr(names[byte]);
}

void DiExtBlock::fillCellDisplayCaps(unsigned int byte, QString *name, QString *)
{
    static const char *const names[] = {
        QT_TRANSLATE_NOOP("DiExtBlock", "Miscellaneous Display Capabilities"),
        QT_TRANSLATE_NOOP("DiExtBlock", "Frame Rate Conversion"),
        QT_TRANSLATE_NOOP("DiExtBlock", "Vertical Frequency Conversion. Low Order Bits"),
        QT_TRANSLATE_NOOP("DiExtBlock", "Vertical Frequency Conversion. High Order Bits"),
        QT_TRANSLATE_NOOP("DiExtBlock", "Horizontal Frequency Conversion. Low Order Bits"),
        QT_TRANSLATE_NOOP("DiExtBlock", "Horizontal Frequency Conversion. High Order Bits"),
        QT_TRANSLATE_NOOP("DiExtBlock", "Display/Scan Orientation"),
        QT_TRANSLATE_NOOP("DiExtBlock", "Default Color/Luminance Decoding"),
        QT_TRANSLATE_NOOP("DiExtBlock", "Preferred Color/Luminance Decoding"),
        QT_TRANSLATE_NOOP("DiExtBlock", "Color/Luminance Decoding Caps. Low Order Bits"),
        QT_TRANSLATE_NOOP("DiExtBlock", "Color/Luminance Decoding Caps. High Order Bits"),
        QT_TRANSLATE_NOOP("DiExtBlock", "Dithering"),
        QT_TRANSLATE_NOOP("DiExtBlock", "Monitor Color Depth for Blue (Sub-Channel 0)"),
        QT_TRANSLATE_NOOP("DiExtBlock", "Monitor Color Depth for Green (Sub-Channel 1)"),
        QT_TRANSLATE_NOOP("DiExtBlock", "Monitor Color Depth for Red (Sub-Channel 2)"),
        QT_TRANSLATE_NOOP("DiExtBlock", "Monitor Color Depth for Cb/Pb (Sub-Channel 0)"),
        QT_TRANSLATE_NOOP("DiExtBlock", "Monitor Color Depth for Y (Sub-Channel 1)"),
        QT_TRANSLATE_NOOP("DiExtBlock", "Monitor Color Depth for Cr/Pr (Sub-Channel 2)"),
        QT_TRANSLATE_NOOP("DiExtBlock", "Aspect Ratio Conversion Modes"),
    };
    constexpr unsigned count = sizeof names / sizeof names[0];
    if (!name)
        return;
    // Bytes past the named ones but before the unused section are numbered from
    // PacketizedVideoByte; bytes beyond that get no name.
    if (byte < count)
        *name = tr(names[byte]);
    else if (byte + MiscCapsByte < UnusedSectionByte)
        *name = tr("Byte[%1] of Packetized Digital Video Information")
                    .arg(byte + MiscCapsByte - PacketizedVideoByte);
}

void DiExtBlock::fillCellGamma(unsigned int byte, QString *name, QString *)
{
    // byte is counted from the gamma control byte, and the section ends just before the checksum.
    if (!name || !rawData || byte >= ChecksumByte - GammaByte)
        return;
    if (byte == 0) {
        *name = tr("Gamma Control");
        return;
    }
    const unsigned j = byte - 1;
    // The control byte decides how the points are named, so the labels follow any edit of the type
    // or the count.
    const unsigned mode = bits(rawData[GammaByte], 7, 6);
    const unsigned points = bits(rawData[GammaByte], 5, 0);
    // Type 1 is a single curve, and a point counts as used when its index is below the count.
    if (mode == 1) {
        *name = j < points ? tr("White Data Point[%1]").arg(j)
                           : tr("Unused/Empty White Data Point[%1]").arg(j);
    } else if (mode == 2) {
        // Fifteen points per colour (j is at most 44): blue, green, then red.
        static const char *const used[3] = {
            QT_TRANSLATE_NOOP("DiExtBlock", "Blue Data Point[%1]"),
            QT_TRANSLATE_NOOP("DiExtBlock", "Green Data Point[%1]"),
            QT_TRANSLATE_NOOP("DiExtBlock", "Red Data Point[%1]"),
        };
        static const char *const unused[3] = {
            QT_TRANSLATE_NOOP("DiExtBlock", "Unused/Empty Blue Data Point[%1]"),
            QT_TRANSLATE_NOOP("DiExtBlock", "Unused/Empty Green Data Point[%1]"),
            QT_TRANSLATE_NOOP("DiExtBlock", "Unused/Empty Red Data Point[%1]"),
        };
        // j / 15 picks the colour and j % 15 the point within it, which is compared with the
        // per-colour count. For example, j = 17 is green point 2 and is used when the count is
        // above 2.
        const unsigned i = j % 15;
        *name = tr(i < points ? used[j / 15] : unused[j / 15]).arg(i);
    } else {
        *name = tr("Unused/Empty Data Point[%1]").arg(j);
    }
}
