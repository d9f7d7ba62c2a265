// EDID 1.3 base block (VESA E-EDID 1.3 / E-EDID 1.4 section 3): identification, basic
// parameters, colour characteristics, established and standard timings, the four 18-byte
// descriptors, monitor summary and location queries. The text report, the mode list and the
// byte descriptions live in edid13blockreport.cpp.

#include "edid13block.h"

#include "edidbaselayout.h"
#include "model/bits.h"
#include "model/tableorder.h"

#include <QtEndian>

#include <cmath>
#include <cstdio>
#include <cstring>

using namespace EdidBaseLayout;

namespace {

// Gamma byte: gamma x 100 - 100, kept within 0..254 (255 means "not defined").
quint8 gammaByte(double gamma)
{
    // Rounds half up to hundredths, then takes off the offset of 100: gamma 2.2 gives floor(220.5)
    // - 100 = 120.
    const double stored = std::floor(gamma * 100.0 + 0.5) - 100.0;
    // Gamma 1.0 or less gives 0; so does NaN, since the negated comparison holds for it.
    if (!(stored > 0.0))
        return 0;
    // Clamped below 0xFF, which means "not defined": gamma 3.6 gives 260, stored as 254.
    if (stored > 254.0)
        return 254;
    return static_cast<quint8>(stored);
}

double gammaValue(unsigned byte)
{
    // Inverse of gammaByte: byte 120 gives 2.20. The callers in this file test for 0xFF before
    // calling.
    return (byte + 100.0) / 100.0;
}

} // namespace

// Compared against the first bytes at HeaderByte by IsEdid13 and StartsBaseBlock, and written
// there by InitBuffer.
const unsigned char Edid13Block::EdidHeader[8] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};

Edid13Block::Edid13Block(unsigned char *image, unsigned size, unsigned offset,
                         CallbackContext *context)
    : DataBlock(offset, context)
    , rawData(IsEdid13(image, size) ? image : nullptr)
{
    setBorderActiveState(false);
}

Edid13Block::~Edid13Block() = default;

// ---------------------------------------------------------------------------------------------
// Recognition, empty block, descriptor kinds

bool Edid13Block::IsEdid13(unsigned char *data, unsigned size)
{
    // The size test comes first so no byte past a short buffer is read. Only version 1 with
    // revision 0 to 3 is accepted; revision 4 is refused here.
    return data && size >= BlockSize
           && std::memcmp(data + HeaderByte, EdidHeader, sizeof EdidHeader) == 0
           && data[VersionByte] == 1 && data[RevisionByte] < 4;
}

bool Edid13Block::StartsBaseBlock(const unsigned char *data, unsigned given)
{
    // For a partial buffer, compares only the bytes given: with 5 bytes only 5 header bytes are
    // checked.
    if (!data || given == 0)
        return false;
    const unsigned header = std::min(given, HeaderLength);
    // The version byte is tested only once the given bytes reach it.
    return std::memcmp(data + HeaderByte, EdidHeader, header) == 0
           && (given <= VersionByte || data[VersionByte] == 1);
}

bool Edid13Block::InitBuffer(unsigned char *data, unsigned size)
{
    if (!data || size < BlockSize)
        return false;
    // The whole block starts at zero; only the fields below are set.
    std::memset(data, 0, BlockSize);
    std::memcpy(data + HeaderByte, EdidHeader, sizeof EdidHeader);
    data[VersionByte] = 1;
    data[RevisionByte] = 3;
    // 0x01 0x01 is the unused standard timing code; each 2-byte code is filled with it.
    std::memset(data + StandardByte, 0x01, StandardCount * StandardSize); // all unused
    for (unsigned slot = 0; slot < DescriptorCount; ++slot)
        data[descriptorByte(slot) + DescriptorTagByte] = EdidTagDummy;
    // The checksum is computed last because it covers every byte before it.
    data[ChecksumByte] = computeOneByteCheckSum(data, ChecksumByte);
    return true;
}

namespace {

// Display descriptor tags and the kinds the descriptor list shows them as.
struct DescriptorKind
{
    EdidDescriptorTag tag;
    DescriptorID id;
};

// Searched in order by both lookups below; the first row with the tag or id wins.
constexpr DescriptorKind kDescriptorKinds[] = {
    {EdidTagSerialNumber, DescriptorSerialNumber},
    {EdidTagDataString, DescriptorDataString},
    {EdidTagRangeLimits, DescriptorRangeLimits},
    {EdidTagProductName, DescriptorProductName},
    {EdidTagColorPoint, DescriptorColorPoint},
    {EdidTagStandardTimings, DescriptorStandardTimings},
    {EdidTagColorManagement, DescriptorColorManagement},
    {EdidTagCvt3ByteCodes, DescriptorCvt3ByteCodes},
    {EdidTagEstablishedTimingsIII, DescriptorEstablishedTimingsIII},
    // The dummy descriptor is the placeholder of an empty slot: the descriptor list shows it
    // (and offers to add a descriptor there) only when it has a kind of its own.
    {EdidTagDummy, DescriptorPlaceholder},
};

} // namespace

DescriptorID Edid13Block::descriptorTagToID(EdidDescriptorTag tag)
{
    for (const DescriptorKind &kind : kDescriptorKinds) {
        if (kind.tag == tag)
            return kind.id;
    }
    // Any tag not listed, including reserved and vendor tags, reads as unknown.
    return DescriptorUnknown;
}

// Unknown and detailed timing have no tag: 0.
EdidDescriptorTag Edid13Block::descriptorIDToTag(DescriptorID id)
{
    for (const DescriptorKind &kind : kDescriptorKinds) {
        if (kind.id == id)
            return kind.tag;
    }
    return static_cast<EdidDescriptorTag>(0);
}

// ---------------------------------------------------------------------------------------------
// Helpers

bool Edid13Block::isDisplayDescriptor(const unsigned char *descriptor)
{
    // Pixel clock 0 and byte 2 zero: a display descriptor; anything else is a detailed timing.
    return descriptor[0] == 0 && descriptor[1] == 0 && descriptor[2] == 0;
}

unsigned char *Edid13Block::getDescriptor(EdidDescriptorTag tag)
{
    // Slots are searched 0 to 3; the first match is returned.
    for (unsigned slot = 0; slot < DescriptorCount; ++slot) {
        if (unsigned char *d = getDescriptor(tag, slot))
            return d;
    }
    return nullptr;
}

unsigned char *Edid13Block::getDescriptor(EdidDescriptorTag tag, unsigned slot)
{
    // slot here counts from 0.
    if (!rawData || slot >= DescriptorCount)
        return nullptr;
    unsigned char *d = rawData + descriptorByte(slot);
    // The display-descriptor test comes first, so a detailed timing whose byte at the tag position
    // equals tag is not taken for it.
    return isDisplayDescriptor(d) && d[DescriptorTagByte] == tag ? d : nullptr;
}

unsigned char *Edid13Block::descriptorBytes(unsigned slotNumber) const
{
    // slotNumber counts from 1 here, unlike getDescriptor and GetDescriptorID: slot 1 is the first
    // descriptor, and 0 or above DescriptorCount gives null.
    if (!rawData || slotNumber < 1 || slotNumber > DescriptorCount)
        return nullptr;
    return rawData + descriptorByte(slotNumber - 1);
}

unsigned Edid13Block::descriptorOffset(unsigned slotNumber) const
{
    // 54 + 18 x (slot - 1), written so that slot 0 gives 36 without an unsigned wrap.
    return startOffset + DescriptorByte - DescriptorSize + DescriptorSize * slotNumber;
}

bool Edid13Block::establishedBit(const unsigned char *bytes, unsigned index)
{
    // Index 0 is bit 7 of the first byte: index 9 is byte 1, bit 6.
    return bit(bytes[index / 8], 7 - index % 8) != 0;
}

bool Edid13Block::setEstablishedBit(unsigned char *bytes, unsigned index, bool on)
{
    // Reports whether anything changed, so callers recompute the checksum only after a real
    // change.
    if (establishedBit(bytes, index) == on)
        return false;
    bytes[index / 8] = setBit(bytes[index / 8], 7 - index % 8, on);
    return true;
}

void Edid13Block::recalcCheckSum()
{
    // Every setter below ends here, since any byte change makes the stored checksum stale.
    storeBlockChecksum(rawData, BlockSize);
}

// ---------------------------------------------------------------------------------------------
// Block-wide values

unsigned Edid13Block::GetNumOfExtensions() const
{
    return rawData ? rawData[ExtensionCountByte] : 0u;
}

bool Edid13Block::SupportExtensions() const
{
    // True whenever the block was recognised.
    return rawData != nullptr;
}

unsigned Edid13Block::GetChecksum() const
{
    return rawData ? rawData[ChecksumByte] : 0u;
}

unsigned Edid13Block::GetComputedChecksum() const
{
    // Computed from every byte before ChecksumByte; equal to GetChecksum for a valid block.
    return rawData ? computeOneByteCheckSum(rawData, ChecksumByte) : 0u;
}

unsigned Edid13Block::GetBlockSize() const
{
    return rawData ? BlockSize : 0u;
}

unsigned Edid13Block::GetVersion() const
{
    // Version in the high byte, revision in the low one: 1.3 gives 0x0103.
    return rawData ? (static_cast<unsigned>(rawData[VersionByte]) << 8) | rawData[RevisionByte]
                   : 0u;
}

void Edid13Block::SetNumOfExtensions(unsigned count)
{
    if (!rawData)
        return;
    // Only the low 8 bits are stored: a count of 256 writes 0.
    rawData[ExtensionCountByte] = lowByte(count);
    recalcCheckSum();
}

// ---------------------------------------------------------------------------------------------
// Vendor and product identification (bytes 8-17)

void Edid13Block::GetProductIdInfo(ProductIdInfo *info)
{
    if (!rawData || !info)
        return;
    // The vendor word is big-endian, with three 5-bit letters in bits 14-10, 9-5 and 4-0: word
    // 0x0421 gives letters 1, 1 and 1.
    const unsigned id = qFromBigEndian<quint16>(rawData + VendorByte);
    info->letter1 = static_cast<unsigned char>(bits(id, 14, 10));
    info->letter2 = static_cast<unsigned char>(bits(id, 9, 5));
    info->letter3 = static_cast<unsigned char>(bits(id, 4, 0));
    // Product code and serial number are little-endian.
    info->productCode = qFromLittleEndian<quint16>(rawData + ProductByte);
    info->serialNumber = qFromLittleEndian<quint32>(rawData + SerialByte);
    info->week = rawData[WeekByte];
    // The byte holds the year minus 1990.
    info->year = rawData[YearByte] + 1990u;
}

void Edid13Block::SetProductIdInfo(ProductIdInfo *info)
{
    if (!rawData || !info)
        return;
    // Bit 15 of the big-endian vendor word is reserved and no part of the letters: it stays as
    // stored, so that an edit of another field of the record leaves byte 8 alone.
    unsigned vendor = qFromBigEndian<quint16>(rawData + VendorByte);
    vendor = withBits(vendor, 14, 10, info->letter1);
    vendor = withBits(vendor, 9, 5, info->letter2);
    vendor = withBits(vendor, 4, 0, info->letter3);
    // Written back as one big-endian word, with bit 15 as it was read.
    qToBigEndian(static_cast<quint16>(vendor), rawData + VendorByte);
    qToLittleEndian(static_cast<quint16>(info->productCode), rawData + ProductByte);
    qToLittleEndian(static_cast<quint32>(info->serialNumber), rawData + SerialByte);
    rawData[WeekByte] = lowByte(info->week);
    // Stored again as the year minus 1990, low 8 bits only.
    rawData[YearByte] = lowByte(info->year - 1990u);
    recalcCheckSum();
}

QList<EdidItemLocation> Edid13Block::GetGeneralInfoLocation(unsigned code)
{
    switch (code) {
    case EdidInfoVersion:
        return oneRange(startOffset + VersionByte, 2);
    case EdidInfoManufacturer:
        return oneRange(startOffset + VendorByte, 2);
    case EdidInfoProductCode:
        return oneRange(startOffset + ProductByte, 2);
    case EdidInfoSerialNumber:
        return oneRange(startOffset + SerialByte, 4);
    case EdidInfoWeek:
        return oneRange(startOffset + WeekByte, 1);
    case EdidInfoYear:
        return oneRange(startOffset + YearByte, 1);
    case EdidInfoExtensionCount:
        return oneRange(startOffset + ExtensionCountByte, 1);
    case EdidInfoChecksum:
        return oneRange(startOffset + ChecksumByte, 1);
    default:
        // Any other code, including a whole-record code, gives the full identification range.
        return oneRange(startOffset + VendorByte, IdentificationLength);
    }
}

// ---------------------------------------------------------------------------------------------
// Basic display parameters (bytes 20-24)

void Edid13Block::readBasicDisplayParams(BasicDisplayParams *params) const
{
    // Precondition: rawData and params are not null; GetBasicDisplayParams checks both.
    const unsigned input = rawData[InputByte];
    const unsigned features = rawData[FeatureByte];
    params->digital = bit(input, 7) != 0;
    // 0xFF means gamma is not defined; params->gamma is then left as it was.
    if (rawData[GammaByte] != 0xFF) {
        params->gammaDefined = true;
        params->gamma = gammaValue(rawData[GammaByte]);
    } else {
        params->gammaDefined = false;
    }
    params->horizontalSize = rawData[HSizeByte];
    params->verticalSize = rawData[VSizeByte];
    // Undefined only when both sizes are 0; one zero size still counts as centimetres.
    params->screenSizeKind = (params->horizontalSize == 0 && params->verticalSize == 0)
                                 ? ScreenSizeUndefined
                                 : ScreenSizeCm;
    params->colorType = bits(features, 4, 3);
    // Starts from the caller's featureBits, so record bits this block does not map (5 and 7) keep
    // their values.
    unsigned flags = params->featureBits;
    flags = withBit(flags, 0, bit(features, 7) != 0); // standby
    flags = withBit(flags, 1, bit(features, 6) != 0); // suspend
    flags = withBit(flags, 2, bit(features, 5) != 0); // active off
    flags = withBit(flags, 3, bit(features, 2) != 0); // standard colour space
    flags = withBit(flags, 4, bit(features, 1) != 0); // preferred timing in slot 0
    flags = withBit(flags, 6, bit(features, 0) != 0); // default GTF
    params->featureBits = lowByte(flags);
    // The analog fields are filled only for an analog input; for a digital one they keep the
    // caller's values.
    if (!params->digital) {
        params->signalLevel = bits(input, 6, 5);
        params->blankToBlackSetup = bit(input, 4) != 0;
        params->separateSync = bit(input, 3) != 0;
        params->compositeSyncOnHorizontal = bit(input, 2) != 0;
        params->syncOnGreen = bit(input, 1) != 0;
        params->serration = bit(input, 0) != 0;
    }
}

void Edid13Block::writeBasicDisplayParams(const BasicDisplayParams *params)
{
    // Read before the byte is changed, so the switch from analog can be told apart.
    const bool wasDigital = bit(rawData[InputByte], 7) != 0;
    quint8 input = setBit(rawData[InputByte], 7, params->digital);
    if (!params->digital) {
        input = setBits(input, 6, 5, params->signalLevel);
        input = setBit(input, 4, params->blankToBlackSetup);
        input = setBit(input, 3, params->separateSync);
        input = setBit(input, 2, params->compositeSyncOnHorizontal);
        input = setBit(input, 1, params->syncOnGreen);
        input = setBit(input, 0, params->serration);
    } else if (!wasDigital) {
        // Switching an analog input to digital drops the analog signal level and sync bits:
        // bits 6-1 are reserved for a digital input (bit 0 is the DFP 1.x bit).
        input = setBits(input, 6, 0, 0);
    }
    // A digital input that stays digital keeps bits 6-0 as stored (the DFP 1.x compatibility
    // bit and the reserved bits have no field in the record).
    rawData[InputByte] = input;

    // An undefined gamma writes 0xFF; a defined one goes through gammaByte, which never yields
    // 0xFF.
    rawData[GammaByte] = params->gammaDefined ? gammaByte(params->gamma) : quint8(0xFF);

    // Undefined writes both sizes as 0; a centimetre size of 0 by 0 therefore reads back as
    // undefined.
    if (params->screenSizeKind == ScreenSizeUndefined) {
        rawData[HSizeByte] = 0;
        rawData[VSizeByte] = 0;
    } else {
        rawData[HSizeByte] = lowByte(params->horizontalSize);
        rawData[VSizeByte] = lowByte(params->verticalSize);
    }

    // Only bits 4-3 are kept from the stored byte; all the others are rebuilt from the record.
    quint8 features = static_cast<quint8>(rawData[FeatureByte] & 0x18u); // colour type kept
    // A colour type of 4 or more leaves the stored two bits unchanged.
    if (params->colorType < 4)
        features = setBits(features, 4, 3, params->colorType);
    const unsigned flags = params->featureBits;
    // Inverse of the mapping in readBasicDisplayParams: record bits 0-4 and 6 go to byte bits 7,
    // 6, 5, 2, 1 and 0.
    features = setBit(features, 7, bit(flags, 0) != 0);
    features = setBit(features, 6, bit(flags, 1) != 0);
    features = setBit(features, 5, bit(flags, 2) != 0);
    features = setBit(features, 2, bit(flags, 3) != 0);
    features = setBit(features, 1, bit(flags, 4) != 0);
    features = setBit(features, 0, bit(flags, 6) != 0);
    rawData[FeatureByte] = features;
}

void Edid13Block::GetBasicDisplayParams(BasicDisplayParams *params)
{
    if (!rawData || !params)
        return;
    readBasicDisplayParams(params);
}

void Edid13Block::SetBasicDisplayParams(BasicDisplayParams *params)
{
    if (!rawData || !params)
        return;
    writeBasicDisplayParams(params);
    recalcCheckSum();
}

QList<EdidItemLocation> Edid13Block::GetBasicDisplayParamsLocation(unsigned code)
{
    // A code below BasicParamsLength is a byte offset from InputByte: code 2 gives the one byte at
    // InputByte + 2; any other code gives all of them.
    if (code < BasicParamsLength)
        return oneRange(startOffset + InputByte + code, 1);
    return oneRange(startOffset + InputByte, BasicParamsLength);
}

// ---------------------------------------------------------------------------------------------
// Colour characteristics (bytes 25-34)

void Edid13Block::GetColorCharacteristics(ColorCharacteristics *colors)
{
    if (!rawData || !colors)
        return;
    const unsigned rg = rawData[ColorByte];
    const unsigned bw = rawData[ColorByte + 1];
    const unsigned char *high = rawData + ColorHighByte;
    // Each value has 10 bits: high byte times 4 plus two low bits; high byte 160 with low bits 3
    // gives 643.
    colors->redX = high[0] * 4u + bits(rg, 7, 6);
    colors->redY = high[1] * 4u + bits(rg, 5, 4);
    colors->greenX = high[2] * 4u + bits(rg, 3, 2);
    colors->greenY = high[3] * 4u + bits(rg, 1, 0);
    colors->blueX = high[4] * 4u + bits(bw, 7, 6);
    colors->blueY = high[5] * 4u + bits(bw, 5, 4);
    colors->whiteX = high[6] * 4u + bits(bw, 3, 2);
    colors->whiteY = high[7] * 4u + bits(bw, 1, 0);
}

void Edid13Block::SetColorCharacteristics(ColorCharacteristics *colors)
{
    if (!rawData || !colors)
        return;
    const unsigned values[8] = {colors->redX,  colors->redY,  colors->greenX, colors->greenY,
                                colors->blueX, colors->blueY, colors->whiteX, colors->whiteY};
    // Both low-bit bytes are rebuilt from zero; every one of their 8 bit pairs is set in the loop.
    quint8 low[2] = {0, 0};
    for (unsigned i = 0; i < 8; ++i) {
        // Values 0-3 fill byte 25 and 4-7 byte 26, from bits 7-6 down: i = 5 (blue y) goes to bits
        // 5-4 of byte 26.
        const unsigned high = 7 - (i % 4) * 2; // bits 7-6, 5-4, 3-2, 1-0
        low[i / 4] = setBits(low[i / 4], high, high - 1, bits(values[i], 1, 0));
        // The upper 8 of 10 bits; a value above 1023 loses its top bits in lowByte.
        rawData[ColorHighByte + i] = lowByte(values[i] >> 2);
    }
    rawData[ColorByte] = low[0];
    rawData[ColorByte + 1] = low[1];
    recalcCheckSum();
}

QList<EdidItemLocation> Edid13Block::GetColorCharacteristicsLocation(unsigned code)
{
    // By EdidColorField: red and green keep their low bits in byte 25, blue and white in byte
    // 26; the high bytes are red x, red y, green x, ... white y.
    static const unsigned lowBytes[EdidColorFieldCount] = {0, 0, 1, 1, 0, 0, 1, 1};
    // Field codes put the four x values before the four y values, so code 1 (green x) maps to low
    // byte 25 and high byte ColorHighByte + 2.
    static const unsigned highBytes[EdidColorFieldCount] = {0, 2, 4, 6, 1, 3, 5, 7};
    // An unknown code gives the whole colour area.
    if (code >= EdidColorFieldCount)
        return oneRange(startOffset + ColorByte, ColorLength);
    QList<EdidItemLocation> list = oneRange(startOffset + ColorByte + lowBytes[code], 1);
    list += oneRange(startOffset + ColorHighByte + highBytes[code], 1);
    return list;
}

// ---------------------------------------------------------------------------------------------
// Established timings (bytes 35-37)

bool Edid13Block::IsEstablishedTimingSupported(unsigned section, unsigned index)
{
    // The base block has only section 0; any other section reads as unsupported.
    if (!rawData || section != 0 || index >= EstablishedCount)
        return false;
    return establishedBit(rawData + EstablishedByte, index);
}

void Edid13Block::SetEstablishedTimingSupport(unsigned section, unsigned index, bool supported)
{
    if (!rawData || section != 0 || index >= EstablishedCount)
        return;
    if (setEstablishedBit(rawData + EstablishedByte, index, supported))
        recalcCheckSum();
}

QString Edid13Block::GetEstablishedTimingName(unsigned section, unsigned index)
{
    if (!rawData || section != 0 || index >= EstablishedCount)
        return QString();
    // The name comes from the EstablishedTimings row of the same index.
    return EstablishedTimings[index].label;
}

QList<EdidItemLocation> Edid13Block::GetEstablishedTimingLocation(unsigned index, unsigned)
{
    // The section argument is ignored; a single timing gives the byte holding its bit: index 10
    // gives EstablishedByte + 1.
    if (index == EdidTimingsWhole)
        return oneRange(startOffset + EstablishedByte, EstablishedLength);
    return oneRange(startOffset + EstablishedByte + index / 8, 1);
}

// ---------------------------------------------------------------------------------------------
// Standard timings (bytes 38-53 and standard timing descriptors)

unsigned char *Edid13Block::standardTimingBytes(unsigned section, unsigned index)
{
    // Section 0 is bytes 38-53.
    if (section == 0 && index < StandardCount)
        return rawData + StandardByte + StandardSize * index;
    // Sections 1 to DescriptorCount are descriptor slots section - 1, and only when that slot
    // holds a standard timings descriptor, which has DescriptorStandardCount codes.
    if (section >= 1 && section <= DescriptorCount && index < DescriptorStandardCount) {
        if (unsigned char *d = getDescriptor(EdidTagStandardTimings, section - 1))
            return d + DescriptorDataByte + StandardSize * index;
    }
    return nullptr;
}

bool Edid13Block::GetStandardTiming(unsigned section, unsigned index, StandardTiming *timing)
{
    if (!rawData)
        return false;
    // When the section and index have no codes, timing is left as given; the result only reports
    // that the block was recognised.
    if (const unsigned char *codes = standardTimingBytes(section, index))
        edidToStandardTiming(reinterpret_cast<const EdidStandardTiming *>(codes), timing);
    return true;
}

bool Edid13Block::SetStandardTiming(unsigned section, unsigned index, StandardTiming *timing)
{
    if (!rawData)
        return false;
    // Unlike the getter, this returns false when there are no codes to write.
    unsigned char *codes = standardTimingBytes(section, index);
    if (!codes || !timing)
        return false;
    standardTimingToEdid(timing, reinterpret_cast<EdidStandardTiming *>(codes));
    recalcCheckSum();
    return true;
}

QList<EdidItemLocation> Edid13Block::GetStandardTimingLocation(unsigned index, unsigned)
{
    // The second argument is ignored, so the index counts the codes of section 0 only.
    if (index == EdidTimingsWhole)
        return oneRange(startOffset + StandardByte, StandardCount * StandardSize);
    return oneRange(startOffset + StandardByte + StandardSize * index, StandardSize);
}

// ---------------------------------------------------------------------------------------------
// Descriptors: kinds, adding and removing

DescriptorID Edid13Block::GetDescriptorID(unsigned slot)
{
    // slot counts from 0 here.
    if (!rawData || slot >= DescriptorCount)
        return DescriptorUnknown;
    const unsigned char *d = rawData + descriptorByte(slot);
    // Any descriptor that is not a display descriptor is taken as a detailed timing.
    if (!isDisplayDescriptor(d))
        return DescriptorDetailedTiming;
    return descriptorTagToID(static_cast<EdidDescriptorTag>(d[DescriptorTagByte]));
}

bool Edid13Block::IsDescriptorSupported(DescriptorID id)
{
    // Every kind not listed, including unknown, placeholder, colour management, CVT codes and
    // established timings III, cannot be added.
    switch (id) {
    case DescriptorDetailedTiming:
    case DescriptorDataString:
    case DescriptorStandardTimings:
        return true;
    case DescriptorSerialNumber:
    case DescriptorRangeLimits:
    case DescriptorProductName:
    case DescriptorColorPoint:
        // At most one of each.
        return getDescriptor(descriptorIDToTag(id)) == nullptr;
    default:
        return false;
    }
}

void Edid13Block::AddDescriptor(DescriptorID id, unsigned slot)
{
    if (!rawData || slot >= DescriptorCount)
        return;
    unsigned char *d = rawData + descriptorByte(slot);
    // The whole 18 bytes are cleared, so nothing of the slot's former content survives.
    std::memset(d, 0, DescriptorSize);
    if (id == DescriptorDetailedTiming) {
        // A non-zero pixel clock is what makes GetDescriptorID read the slot as a detailed timing;
        // every other byte stays zero.
        qToLittleEndian<quint16>(5400, d); // pixel clock 54.00 MHz
        recalcCheckSum();
        return;
    }
    // Kinds without a tag write 0 here.
    d[DescriptorTagByte] = descriptorIDToTag(id);
    switch (id) {
    case DescriptorSerialNumber:
    case DescriptorDataString:
    case DescriptorProductName:
        // An empty string: line feed, then spaces.
        d[DescriptorDataByte] = 0x0A;
        std::memset(d + DescriptorDataByte + 1, 0x20, DescriptorDataLength - 1);
        break;
    case DescriptorRangeLimits: {
        // 1-255 Hz, 1-255 kHz, 10 MHz, default GTF.
        static const unsigned char defaults[7] = {1, 0xFF, 1, 0xFF, 1, 0, 0x0A};
        // Bytes 5-11: vertical minimum and maximum, horizontal minimum and maximum, clock in 10
        // MHz steps, formula byte 0 (none), then 0x0A; bytes 12-17 are padded with spaces, the
        // layout writeNoTimingFormula also writes.
        std::memcpy(d + 5, defaults, sizeof defaults);
        std::memset(d + 12, 0x20, 6);
        break;
    }
    case DescriptorColorPoint:
        // Byte 5, the first point's index, stays 0, so both white points are unused; bytes 9 and
        // 14 are their gamma bytes.
        d[9] = 0xFF; // no gamma
        d[14] = 0xFF;
        d[15] = 0x0A;
        d[16] = 0x20;
        d[17] = 0x20;
        break;
    case DescriptorStandardTimings:
        // Bytes 5-16 hold six 2-byte codes, each set to the unused value 0x01 0x01.
        std::memset(d + 5, 0x01, 12); // six empty codes
        d[17] = 0x0A;
        break;
    default:
        break; // the tag only
    }
    recalcCheckSum();
}

void Edid13Block::RemoveDescriptor(unsigned slot)
{
    if (!rawData || slot >= DescriptorCount)
        return;
    unsigned char *d = rawData + descriptorByte(slot);
    // The slot goes back to zero bytes with the dummy tag, the same state InitBuffer gives it.
    std::memset(d, 0, DescriptorSize);
    d[DescriptorTagByte] = EdidTagDummy;
    recalcCheckSum();
}

// ---------------------------------------------------------------------------------------------
// Detailed timings and strings

bool Edid13Block::GetDetailedTiming(unsigned slot, DetailedTiming *timing)
{
    // slot counts from 1 here, as in descriptorBytes.
    const unsigned char *d = descriptorBytes(slot);
    if (!d || !timing)
        return false;
    edidToDetailedTiming(reinterpret_cast<const EdidDetailedTiming *>(d), timing);
    return true;
}

void Edid13Block::SetDetailedTiming(unsigned slot, DetailedTiming *timing)
{
    unsigned char *d = descriptorBytes(slot);
    if (!d || !timing)
        return;
    detailedTimingToEdid(timing, reinterpret_cast<EdidDetailedTiming *>(d));
    recalcCheckSum();
}

void Edid13Block::GetDescriptorString(unsigned slot, EdidString *text)
{
    const unsigned char *d = descriptorBytes(slot);
    if (!d || !text)
        return;
    // The 13 data bytes are copied raw, line feed and padding included.
    std::memcpy(text->text, d + DescriptorDataByte, sizeof text->text);
}

void Edid13Block::SetDescriptorString(unsigned slot, EdidString *text)
{
    unsigned char *d = descriptorBytes(slot);
    if (!d || !text)
        return;
    std::memcpy(d + DescriptorDataByte, text->text, sizeof text->text);
    recalcCheckSum();
}

// ---------------------------------------------------------------------------------------------
// Colour point descriptor (tag 0xFB)

void Edid13Block::GetColorPoint(unsigned slot, ColorPoint *point)
{
    const unsigned char *d = descriptorBytes(slot);
    if (!d || !point)
        return;
    // Per white point: index, low bits (x in bits 3-2, y in bits 1-0), x high, y high, gamma.
    const unsigned char *w1 = d + 5;
    // The two white points lie at bytes 5-9 and 10-14 of the descriptor.
    const unsigned char *w2 = d + 10;
    // The x and y of an unused point (index 0) are read too, so that a write of the record
    // gives them back as they stand.
    point->whitePointIndex1 = w1[0];
    point->whitePointIndex2 = w2[0];
    // 10-bit values as in the block's colour area: high byte times 4 plus two low bits.
    point->whiteX1 = w1[2] * 4u + bits(w1[1], 3, 2);
    point->whiteY1 = w1[3] * 4u + bits(w1[1], 1, 0);
    point->whiteX2 = w2[2] * 4u + bits(w2[1], 3, 2);
    point->whiteY2 = w2[3] * 4u + bits(w2[1], 1, 0);
    point->gamma1Defined = w1[4] != 0xFF;
    point->gamma2Defined = w2[4] != 0xFF;
    // A gamma of 0xFF leaves the record's gamma as it was.
    if (point->gamma1Defined)
        point->gamma1 = gammaValue(w1[4]);
    if (point->gamma2Defined)
        point->gamma2 = gammaValue(w2[4]);
}

void Edid13Block::SetColorPoint(unsigned slot, ColorPoint *point)
{
    unsigned char *d = descriptorBytes(slot);
    if (!d || !point)
        return;
    const auto writePoint = [](unsigned char *w, unsigned index, unsigned x, unsigned y,
                               bool gammaDefined, double gamma) {
        // An unused point (index 0) is written like a used one: its x and y, which no reader
        // shows then, go back as the record holds them. Bits 7-4 of the low-bit byte
        // (reserved) are no part of the point and stay as they are.
        w[0] = lowByte(index);
        // setBits keeps bits 7-4 of the low-bit byte and replaces only the two pairs.
        const quint8 low = setBits(w[1], 3, 2, bits(x, 1, 0));
        w[1] = setBits(low, 1, 0, bits(y, 1, 0));
        w[2] = lowByte(x >> 2);
        w[3] = lowByte(y >> 2);
        w[4] = gammaDefined ? gammaByte(gamma) : quint8(0xFF);
    };
    writePoint(d + 5, point->whitePointIndex1, point->whiteX1, point->whiteY1, point->gamma1Defined,
               point->gamma1);
    writePoint(d + 10, point->whitePointIndex2, point->whiteX2, point->whiteY2,
               point->gamma2Defined, point->gamma2);
    recalcCheckSum();
}

// ---------------------------------------------------------------------------------------------
// Range limits descriptor (tag 0xFD), EDID 1.3 meaning

void Edid13Block::writeRangeRates(unsigned char *descriptor, const RangeLimits *limits)
{
    descriptor[5] = lowByte(limits->minVerticalRate);
    descriptor[6] = lowByte(limits->maxVerticalRate);
    descriptor[7] = lowByte(limits->minHorizontalRate);
    descriptor[8] = lowByte(limits->maxHorizontalRate);
    // The clock is stored in 10 MHz steps, rounded to the nearest: 164 MHz gives 16, read back as
    // 160; 165 gives 17, read back as 170.
    descriptor[9] = lowByte(static_cast<unsigned>(limits->maxPixelClock / 10.0 + 0.5));
}

void Edid13Block::readSecondaryGtf(const unsigned char *descriptor, RangeLimits *limits)
{
    limits->timingSupport = RangeSecondaryGtf;
    // The start frequency is stored halved: byte 60 reads as 120 kHz.
    limits->gtf.startFrequency = descriptor[12] * 2u;
    // C and J are kept in the record as the raw stored halves, not converted.
    limits->gtf.cHalves = descriptor[13];
    limits->gtf.m = qFromLittleEndian<quint16>(descriptor + 14);
    limits->gtf.k = descriptor[16];
    limits->gtf.jHalves = descriptor[17];
}

void Edid13Block::writeSecondaryGtf(unsigned char *descriptor, const RangeLimits *limits)
{
    // Byte 11 is reserved: a secondary GTF descriptor keeps it as it is, one that becomes one
    // gets 0.
    if (descriptor[10] != 0x02)
        descriptor[11] = 0;
    descriptor[10] = 0x02;
    // Halved on write, so an odd value loses 1: 121 is stored as 60 and reads back as 120.
    descriptor[12] = lowByte(limits->gtf.startFrequency / 2u);
    descriptor[13] = lowByte(limits->gtf.cHalves);
    // M takes two bytes, little-endian, at bytes 14-15.
    qToLittleEndian(static_cast<quint16>(limits->gtf.m), descriptor + 14);
    descriptor[16] = lowByte(limits->gtf.k);
    descriptor[17] = lowByte(limits->gtf.jHalves);
}

void Edid13Block::writeNoTimingFormula(unsigned char *descriptor, unsigned char code)
{
    descriptor[10] = code;
    // Byte 11 gets 0x0A and bytes 12-17 spaces, the padding AddDescriptor also gives a new
    // descriptor.
    descriptor[11] = 0x0A;
    std::memset(descriptor + 12, 0x20, 6);
}

void Edid13Block::GetRangeLimits(unsigned slot, RangeLimits *limits)
{
    const unsigned char *d = descriptorBytes(slot);
    if (!d || !limits)
        return;
    // Neither rate offsets nor EDID 1.4 meanings exist in this block, so both flags are cleared on
    // every read.
    limits->rateOffsets = false;
    limits->edid14 = false;
    limits->minVerticalRate = d[5];
    limits->maxVerticalRate = d[6];
    limits->minHorizontalRate = d[7];
    limits->maxHorizontalRate = d[8];
    // Byte 9 counts in 10 MHz steps: 17 reads as 170.
    limits->maxPixelClock = d[9] * 10u;
    // EDID 1.3 knows byte 10 = 0x00 (no secondary formula) and 0x02 (secondary GTF) only.
    if (d[10] == 0x02)
        readSecondaryGtf(d, limits);
    else if (d[10] == 0x00)
        limits->timingSupport = RangeLimitsOnly;
    else
        limits->timingSupport = RangeReservedCode + d[10];
}

void Edid13Block::SetRangeLimits(unsigned slot, RangeLimits *limits)
{
    unsigned char *d = descriptorBytes(slot);
    if (!d || !limits)
        return;
    // The rate bytes 5-9 are written for every kind.
    writeRangeRates(d, limits);
    if (limits->timingSupport == RangeSecondaryGtf) {
        writeSecondaryGtf(d, limits);
    } else if (!isRangeReservedCode(limits->timingSupport) && d[10] != 0x00) {
        writeNoTimingFormula(d, 0x00);
    }
    // Otherwise the kind did not change: bytes 10-17 stay as stored, so a timing-support byte
    // without meaning in EDID 1.3 (0x01 "range limits only" of EDID 1.4, 0x04 CVT, ...) and its
    // bytes survive an edit of the rates.
    recalcCheckSum();
}

void Edid13Block::SetRangeFormulaDefaults(unsigned kind, RangeLimits *limits)
{
    if (!limits)
        return;
    switch (kind) {
    case RangeSecondaryGtf: {
        // The default GTF curve (VESA GTF, section 2.3: C = 40 %, M = 600 %/kHz, K = 128,
        // J = 20 %), starting at the top of the horizontal range: the display keeps to the
        // default curve until the user sets another.
        unsigned top = limits->maxHorizontalRate;
        if (limits->horizontalOffsetKind == RateOffsetMax255
            || limits->horizontalOffsetKind == RateOffsetMaxMin255)
            top += 255;
        // Capped at 510 (255 stored halves) and rounded down to even: a top of 97 kHz gives 96.
        limits->gtf.startFrequency = qMin(top, 510u) / 2u * 2u; // stored as kHz / 2
        // cHalves 80 is C = 40 % and jHalves 40 is J = 20 %, since both are kept in halves; M and
        // K are stored as they are.
        limits->gtf.cHalves = 80;
        limits->gtf.m = 600;
        limits->gtf.k = 128;
        limits->gtf.jHalves = 40;
        break;
    }
    case RangeCvt:
        // CVT 1.1 without a line or clock limit; 16:9 supported and preferred at 60 Hz with
        // standard blanking; no scaling.
        limits->cvt.version = RangeCvtNewVersion;
        limits->cvt.maxActivePixels = 0;
        limits->cvt.pixelClockPrecision = 0;
        limits->cvt.preferredAspect = AspectRatio16x9;
        limits->cvt.preferredRefresh = 60;
        limits->standardBlanking = true;
        limits->reducedBlanking = false;
        limits->aspect4x3 = false;
        limits->aspect16x9 = true;
        limits->aspect16x10 = false;
        limits->aspect5x4 = false;
        limits->aspect15x9 = false;
        limits->horizontalShrink = false;
        limits->horizontalStretch = false;
        limits->verticalShrink = false;
        limits->verticalStretch = false;
        break;
    default:
        break; // no formula values
    }
}

QList<EdidItemLocation> Edid13Block::GetRangeLimitsLocation(unsigned code, unsigned slot)
{
    // The bytes of each field, counted from the descriptor's first byte, in code order.
    struct FieldBytes
    {
        EdidRangeField code;
        unsigned char offset;
        unsigned char length;
    };
    // Offsets count from the descriptor's first byte: EdidRangeGtfM covers bytes 14-15.
    static constexpr FieldBytes Fields[EdidRangeFieldCount] = {
        {EdidRangeTimings, 4, 6},
        {EdidRangeHRateOffsets, 4, 1},
        {EdidRangeHRateMin, 7, 1},
        {EdidRangeHRateMax, 8, 1},
        {EdidRangeVRateOffsets, 4, 1},
        {EdidRangeVRateMin, 5, 1},
        {EdidRangeVRateMax, 6, 1},
        {EdidRangeMaxClock, 9, 1},
        {EdidRangeTimingSupport, 10, 1},
        {EdidRangeGtfGroup, 11, 7},
        {EdidRangeGtfC, 13, 1},
        {EdidRangeGtfK, 16, 1},
        {EdidRangeGtfM, 14, 2},
        {EdidRangeGtfJ, 17, 1},
        {EdidRangeGtfStartHRate, 12, 1},
        {EdidRangeCvtGroup, 11, 7},
        {EdidRangeCvtMaxLineLength, 12, 1},
        {EdidRangeCvtMaxClockPrecision, 12, 1},
        {EdidRangeCvtPreferredAspect, 15, 1},
        {EdidRangeCvtPreferredVRate, 17, 1},
        {EdidRangeStandardBlanking, 15, 1},
        {EdidRangeReducedBlanking, 15, 1},
        {EdidRangeHShrink, 16, 1},
        {EdidRangeHStretch, 5, 13},
        {EdidRangeVShrink, 16, 1},
        {EdidRangeVStretch, 16, 1},
        {EdidRangeAspectGroup, 14, 1},
        {EdidRangeAspect4x3, 14, 1},
        {EdidRangeAspect16x9, 14, 1},
        {EdidRangeAspect16x10, 14, 1},
        {EdidRangeAspect5x4, 14, 1},
        {EdidRangeAspect15x9, 14, 1},
    };
    // Checks at compile time that there is one row per code in code order, which makes
    // Fields[code] below the row of code.
    static_assert(rowsInKeyOrder(Fields, &FieldBytes::code, EdidRangeFieldCount),
                  "one row a field code, in code order");
    // Slot counts from 1: slot 2 starts 72 bytes after the block's start.
    const unsigned d = descriptorOffset(slot);
    if (code == EdidRangeWhole)
        return oneRange(d + 4, 13);
    // An unknown code gives the descriptor's data bytes.
    if (code >= EdidRangeFieldCount)
        return oneRange(d + DescriptorDataByte, DescriptorDataLength);
    return oneRange(d + Fields[code].offset, Fields[code].length);
}

// ---------------------------------------------------------------------------------------------
// Descriptor locations

QList<EdidItemLocation> Edid13Block::GetDescriptorsLocation()
{
    // All the descriptor slots as one range.
    return oneRange(startOffset + DescriptorByte, DescriptorCount * DescriptorSize);
}

QList<EdidItemLocation> Edid13Block::GetStringDescriptorLocation(unsigned, unsigned slot)
{
    return oneRange(descriptorOffset(slot), DescriptorSize);
}

QList<EdidItemLocation> Edid13Block::GetDummyDescriptorLocation(unsigned, unsigned slot)
{
    return oneRange(descriptorOffset(slot), DescriptorSize);
}

QList<EdidItemLocation> Edid13Block::GetColorPointLocation(unsigned, unsigned slot)
{
    return oneRange(descriptorOffset(slot), DescriptorSize);
}

QList<EdidItemLocation> Edid13Block::GetCvt3ByteTimingLocation(unsigned code, unsigned slot)
{
    // A CVT code descriptor is shown as its whole 18 bytes, the same range as a string descriptor.
    return GetStringDescriptorLocation(code, slot);
}

QList<EdidItemLocation> Edid13Block::GetDetailedTimingLocation(unsigned code, unsigned slot)
{
    // The field code picks the bytes within the timing that starts at the slot's offset.
    return detailedTimingLocation(code, descriptorOffset(slot));
}

// ---------------------------------------------------------------------------------------------
// Monitor summary and largest resolution

void Edid13Block::GetMonInfo(MonitorInfo *info)
{
    if (!rawData || !info)
        return;
    const unsigned id = qFromBigEndian<quint16>(rawData + VendorByte);
    // The three 5-bit letters of the big-endian vendor word.
    const unsigned letters[3] = {bits(id, 14, 10), bits(id, 9, 5), bits(id, 4, 0)};
    unsigned written = 0;
    for (unsigned i = 0; i < 3; ++i) {
        if (letters[i] != 0) {
            // Each non-zero letter becomes 0x40 plus its value, so 1 gives 'A'.
            info->pnpId[i] = static_cast<char>(0x40 + letters[i]);
            info->manufacturer[i] = static_cast<char>(0x40 + letters[i]);
            ++written;
        }
    }
    // When the first letter is 0 and the caller's manufacturer field is empty, both fields get
    // "XXX".
    if (letters[0] == 0 && info->manufacturer[0] == '\0') {
        std::memcpy(info->pnpId, "XXX", 3);
        std::memcpy(info->manufacturer, "XXX", 3);
        written = 3;
    }
    const unsigned product = qFromLittleEndian<quint16>(rawData + ProductByte);
    // The product code follows the letters in upper-case hex without padding: 0x00AB adds "AB".
    std::snprintf(info->pnpId + written, sizeof info->pnpId - written, "%X", product);

    if (const unsigned char *name = getDescriptor(EdidTagProductName)) {
        unsigned length = 0;
        // Copies the name up to its line feed or all 13 bytes; monitorName must hold one more char
        // for the terminator.
        while (length < DescriptorDataLength && name[DescriptorDataByte + length] != 0x0A) {
            info->monitorName[length] = static_cast<char>(name[DescriptorDataByte + length]);
            ++length;
        }
        info->monitorName[length] = '\0';
    } else {
        // Without a product name descriptor the name is a fixed default.
        std::snprintf(info->monitorName, sizeof info->monitorName, "%s", "Default Monitor");
    }

    // A feature byte above 31 has one of bits 7-5 set: 0x20 gives true, 0x1F false.
    info->powerManagement = rawData[FeatureByte] > 31; // standby, suspend or active off

    // Rates come from the first range limits descriptor, as stored.
    if (const unsigned char *range = getDescriptor(EdidTagRangeLimits)) {
        info->minVerticalRate = range[5];
        info->maxVerticalRate = range[6];
        info->minHorizontalRate = range[7];
        info->maxHorizontalRate = range[8];
        if (rawData[RevisionByte] >= 4) {
            // EDID 1.4 rate offsets (byte 4): 10 = maximum + 255, 11 = both + 255.
            const unsigned offsets = range[4];
            if (bits(offsets, 3, 2) == 3)
                info->minHorizontalRate += 255;
            if (bit(offsets, 3) != 0)
                info->maxHorizontalRate += 255;
            if (bits(offsets, 1, 0) == 3)
                info->minVerticalRate += 255;
            if (bit(offsets, 1) != 0)
                info->maxVerticalRate += 255;
        }
    }
}

void Edid13Block::getMaxResFromStandard(const EdidStandardTiming *raw, Resolution *resolution)
{
    // Unused codes add nothing to the result.
    if (!raw || !resolution || isUnusedStandardTiming(*raw))
        return;
    // The width byte holds width / 8 - 31: byte 129 gives n = 160, width 1280.
    const unsigned n = raw->hActive + 31u;
    const unsigned revision = rawData ? rawData[RevisionByte] : 0u;
    // The revision is passed because aspect bits 0 mean different ratios before and since EDID
    // 1.3.
    updateMaxResolution(n * 8u, standardTimingHeight(n, bits(raw->aspectRefresh, 7, 6), revision),
                        resolution);
}

unsigned Edid13Block::standardTimingHeight(unsigned n, unsigned aspectBits, unsigned revision)
{
    // Heights in units of n, where width is n times 8: with n = 160, 4:3 gives 960, 5:4 gives 1024
    // and 16:9 gives 720.
    switch (aspectBits) {
    case 0: // 16:10 since EDID 1.3, 1:1 before
        // Since revision 3, 16:10 gives n times 5; before, 1:1 gives n times 8, the width itself.
        return revision > 2 ? n * 5u : n * 8u;
    case 1: // 4:3
        return n * 6u;
    case 2: // 5:4
        return n * 32u / 5u;
    default: // 16:9
        return n * 72u / 16u;
    }
}

void Edid13Block::GetMaxResolution(Resolution *resolution)
{
    if (!rawData || !resolution)
        return;
    // Each of the four descriptor slots is passed as a timing record, whatever it holds.
    for (unsigned slot = 0; slot < DescriptorCount; ++slot)
        getMaxResFromDetailed(
            reinterpret_cast<const EdidDetailedTiming *>(rawData + descriptorByte(slot)),
            resolution);
    // Each established timing that is set counts with its table width and height.
    for (unsigned i = 0; i < EstablishedCount; ++i) {
        if (establishedBit(rawData + EstablishedByte, i))
            updateMaxResolution(EstablishedTimings[i].width, EstablishedTimings[i].height,
                                resolution);
    }
    // Section 0: bytes 38-53; sections 1-4: a standard timings descriptor in slot section - 1.
    for (unsigned section = 0; section <= DescriptorCount; ++section) {
        // A descriptor section has fewer codes than StandardCount; standardTimingBytes gives null
        // past them, and for slots without a standard timings descriptor, so those are skipped.
        for (unsigned i = 0; i < StandardCount; ++i) {
            if (const unsigned char *codes = standardTimingBytes(section, i))
                getMaxResFromStandard(reinterpret_cast<const EdidStandardTiming *>(codes),
                                      resolution);
        }
    }
}
