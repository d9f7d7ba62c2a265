/*
 * Reads DisplayID data block payloads into plain records and writes records back into the same
 * payload bytes, with one Get/Set pair for each block tag. Each method first fetches the payload
 * and its length through payload(index, &length), and returns early when the block is missing, the
 * record pointer is null or the length does not fit the layout. Setters for fixed-size blocks
 * either build the new bytes in a local buffer and copy them over the payload, or patch fields in
 * place. Setters for the product identification, text and stereo blocks first call resizePayload
 * and stop if it fails. Every setter that writes ends with checksumsAfterWrite, and fields kept in
 * the block's revision byte are read from m_map[index].revision and written through writeRevision.
 */
#include "displayidblock.h"
#include "displayidlayout.h"
#include "model/bits.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Identification, display and interface data blocks (DisplayID 1.3, section 4). Scaled values
// are written rounded to the nearest stored step, so a record that was just read writes back
// the same bytes. Enumerations that the reader clips keep a stored value beyond the clip when
// the record still holds the clip value.

using namespace DisplayIDLayout;

namespace {

// Payload bytes of each known stereo method, indexed by method code. The count covers the method
// code byte itself plus its parameters, which is why method 2, at 9 bytes, matches the eight
// parameters that the reader and writer copy.
constexpr unsigned kStereoMethodBytes[6] = {2, 2, 9, 2, 3, 2}; // method code + parameters

// Gives the size of the method part for a method code: the table entry for codes 0-5, 1 for code
// 255 (a code byte with no parameters), and 0 for any other code. Callers treat 0 as "no known
// layout".
unsigned stereoMethodBytes(unsigned method)
{
    if (method < 6)
        return kStereoMethodBytes[method];
    return method == 255 ? 1u : 0u;
}

} // namespace

// ---- product identification (tag 0x00) -------------------------------------------------------

void DisplayIDBlock::GetProductIdentificationDataBlock(unsigned index,
                                                       DidProductIdDataBlock *record) const
{
    unsigned length = 0;
    const unsigned char *p = payload(index, &length);
    // The payload must reach the start of the name and may not exceed 248 bytes. A payload outside
    // that range leaves the record unchanged.
    if (p == nullptr || record == nullptr || length < ProductId::NameByte || length > 248)
        return;
    std::memcpy(record->vendorId, p + ProductId::VendorId.offset, ProductId::VendorId.length);
    record->productCode = qFromLittleEndian<quint16>(p + ProductId::ProductCode.offset);
    record->serialNumber = qFromLittleEndian<quint32>(p + ProductId::SerialNumber.offset);
    record->week = p[ProductId::Week.offset];
    const unsigned year = p[ProductId::Year.offset];
    // A stored year byte of 0 stays 0 rather than becoming 2000. Any other byte n reads as 2000 +
    // n.
    record->year = year == 0 ? 0u : 2000u + year;
    const unsigned nameLength = p[ProductId::NameLength.offset];
    record->nameLength = nameLength;
    // Three limits bound the copied name: the stored name length, the bytes actually left after
    // NameByte, and the record's buffer. A stored length of 20 in a payload with only 12 name
    // bytes copies 12 bytes, while nameLength still reports 20.
    const unsigned name =
        std::min({nameLength, length - ProductId::NameByte, unsigned(sizeof record->name)});
    // Clearing the buffer first leaves it zero-filled past the copied bytes whenever the name is
    // shorter than the buffer.
    std::memset(record->name, 0, sizeof record->name);
    std::memcpy(record->name, p + ProductId::NameByte, name);
}

void DisplayIDBlock::SetProductIdentificationDataBlock(unsigned index,
                                                       const DidProductIdDataBlock *record,
                                                       int sizeChange)
{
    Q_UNUSED(sizeChange) // the change follows from the record's name length
    unsigned length = 0;
    // The name length is checked against the buffer before any resizing, so the copy below reads
    // only from inside record->name.
    if (payload(index, &length) == nullptr || record == nullptr
        || record->nameLength > sizeof record->name)
        return;
    // The payload becomes exactly NameByte plus the name, so bytes stored after the old name are
    // dropped. Growing a name from 8 to 12 bytes asks resizePayload for +4, and shrinking it to 5
    // asks for -3.
    const unsigned newLength = ProductId::NameByte + record->nameLength;
    if (!resizePayload(index, int(newLength) - int(length)))
        return;
    // The payload is looked up again after resizePayload, so the writes below go to the payload as
    // it is after the size change.
    unsigned char *p = payload(index);
    std::memcpy(p + ProductId::VendorId.offset, record->vendorId, ProductId::VendorId.length);
    qToLittleEndian(static_cast<quint16>(record->productCode), p + ProductId::ProductCode.offset);
    qToLittleEndian(static_cast<quint32>(record->serialNumber), p + ProductId::SerialNumber.offset);
    p[ProductId::Week.offset] = static_cast<unsigned char>(record->week & 0xFFu);
    // The inverse of the reader: year 0 writes 0, and any other year writes year minus 2000, kept
    // to its low 8 bits.
    p[ProductId::Year.offset] =
        record->year == 0 ? 0 : static_cast<unsigned char>((record->year - 2000u) & 0xFFu);
    p[ProductId::NameLength.offset] = static_cast<unsigned char>(record->nameLength);
    std::memcpy(p + ProductId::NameByte, record->name, record->nameLength);
    checksumsAfterWrite();
}

// ---- display parameters (tag 0x01) -----------------------------------------------------------

void DisplayIDBlock::GetDisplayParametersDataBlock(unsigned index,
                                                   DidDisplayParamsDataBlock *record) const
{
    unsigned length = 0;
    const unsigned char *p = payload(index, &length);
    // Only a payload of exactly PayloadBytes is read. Any other length leaves the record as it
    // was.
    if (p == nullptr || record == nullptr || length != DisplayParams::PayloadBytes)
        return;
    // Image sizes are stored in tenths, so a stored 5270 reads as 527.0.
    record->hImageSize = qFromLittleEndian<quint16>(p + DisplayParams::HImageSize.offset) / 10.0;
    record->vImageSize = qFromLittleEndian<quint16>(p + DisplayParams::VImageSize.offset) / 10.0;
    record->hPixels = qFromLittleEndian<quint16>(p + DisplayParams::HPixels.offset);
    record->vPixels = qFromLittleEndian<quint16>(p + DisplayParams::VPixels.offset);
    const unsigned features = p[DisplayParams::Features.offset];
    record->audioSupport = bit(features, 7);
    record->separateAudioInputs = bit(features, 6);
    record->audioInputOverride = bit(features, 5);
    record->powerManagement = bit(features, 4);
    record->fixedTiming = bit(features, 3);
    record->fixedPixelFormat = bit(features, 2);
    record->reservedFeature = bit(features, 1);
    record->deinterlacing = bit(features, 0);
    // Gamma and aspect ratio are stored as (value - 1) × 100, so byte 120 reads as 2.2 and byte 0
    // as 1.0.
    record->gamma = p[DisplayParams::Gamma.offset] / 100.0 + 1.0;
    record->aspectRatio = p[DisplayParams::AspectRatio.offset] / 100.0 + 1.0;
    const unsigned depths = p[DisplayParams::BitDepths.offset];
    // Each nibble holds a bit depth minus 1, so nibble 7 reads as 8 and the range is 1-16.
    record->overallDynamicRange = bits(depths, 7, 4) + 1;
    record->nativeDynamicRange = bits(depths, 3, 0) + 1;
}

void DisplayIDBlock::SetDisplayParametersDataBlock(unsigned index,
                                                   const DidDisplayParamsDataBlock *record)
{
    unsigned length = 0;
    unsigned char *p = payload(index, &length);
    if (p == nullptr || record == nullptr || length != DisplayParams::PayloadBytes)
        return;
    // The whole payload is rebuilt in a zeroed buffer, so every written byte comes from the record
    // and no stored bit survives.
    unsigned char out[DisplayParams::PayloadBytes] = {};
    qToLittleEndian(static_cast<quint16>(scaled(record->hImageSize, 10.0)),
                    out + DisplayParams::HImageSize.offset);
    qToLittleEndian(static_cast<quint16>(scaled(record->vImageSize, 10.0)),
                    out + DisplayParams::VImageSize.offset);
    qToLittleEndian(static_cast<quint16>(record->hPixels), out + DisplayParams::HPixels.offset);
    qToLittleEndian(static_cast<quint16>(record->vPixels), out + DisplayParams::VPixels.offset);
    quint8 features = 0;
    features = setBit(features, 7, record->audioSupport);
    features = setBit(features, 6, record->separateAudioInputs);
    features = setBit(features, 5, record->audioInputOverride);
    features = setBit(features, 4, record->powerManagement);
    features = setBit(features, 3, record->fixedTiming);
    features = setBit(features, 2, record->fixedPixelFormat);
    features = setBit(features, 1, record->reservedFeature);
    features = setBit(features, 0, record->deinterlacing);
    out[DisplayParams::Features.offset] = features;
    // The inverse of the reader's /100 and +1.0: gamma 2.2 gives scaled(1.2, 100) = 120. lowByte
    // keeps only the low 8 bits of the result.
    out[DisplayParams::Gamma.offset] = lowByte(scaled(record->gamma - 1.0, 100.0));
    out[DisplayParams::AspectRatio.offset] = lowByte(scaled(record->aspectRatio - 1.0, 100.0));
    // Depths go back as value minus 1 per nibble, so overall 8 and native 10 give 0x79.
    out[DisplayParams::BitDepths.offset] = setBits(
        setBits(0, 7, 4, record->overallDynamicRange - 1), 3, 0, record->nativeDynamicRange - 1);
    std::memcpy(p, out, sizeof out);
    checksumsAfterWrite();
}

// ---- colour characteristics (tag 0x02) -------------------------------------------------------

void DisplayIDBlock::GetColorCharsDataBlock(unsigned index, DidColorCharsDataBlock *record) const
{
    unsigned length = 0;
    const unsigned char *p = payload(index, &length);
    if (p == nullptr || record == nullptr || length < 1)
        return;
    // The coordinate type is not in the payload. It comes from bit 7 of the block's revision byte
    // kept in m_map.
    record->coordinateType = static_cast<quint8>(bit(m_map[index].revision, 7));
    // Counts byte: bit 7 is the temporal flag, bits 6-4 the primaries and bits 3-0 the white
    // points.
    const unsigned counts = p[ColorChars::Counts.offset];
    record->temporal = static_cast<quint8>(bit(counts, 7));
    record->whitePoints = static_cast<quint8>(bits(counts, 3, 0));
    record->primaries = static_cast<quint8>(bits(counts, 6, 4));
    const unsigned points = record->whitePoints + record->primaries;
    // Points are read only when there are at most DidMaxColorPoints of them and the payload holds
    // exactly the declared points. Otherwise the coordinate type, flag and counts above are
    // already set, and the points keep their old values.
    if (length > ColorChars::pointByte(DidMaxColorPoints)
        || length != ColorChars::pointByte(points))
        return;
    for (unsigned i = 0; i < points; ++i) {
        const unsigned char *q = p + ColorChars::pointByte(i);
        // Each point packs two 12-bit coordinates into three bytes. x takes XLowByte plus the
        // shared byte's low nibble as bits 11-8, and y takes the shared byte's high nibble as bits
        // 3-0 plus YHighByte as bits 11-4. For example, 0x34, 0x52, 0x9A give x = 0x234 and y =
        // 0x9A5.
        record->points[i].x = q[ColorChars::XLowByte] | bits(q[ColorChars::SharedByte], 3, 0) << 8;
        record->points[i].y =
            bits(q[ColorChars::SharedByte], 7, 4) | unsigned(q[ColorChars::YHighByte]) << 4;
    }
}

void DisplayIDBlock::SetColorCharsDataBlock(unsigned index, const DidColorCharsDataBlock *record)
{
    unsigned length = 0;
    unsigned char *p = payload(index, &length);
    if (p == nullptr || record == nullptr)
        return;
    // The counts are masked to the widths of their fields (4 bits for white points, 3 bits for
    // primaries) before the check, so the check matches what the counts byte can hold.
    const unsigned points = unsigned(record->whitePoints & 15u) + unsigned(record->primaries & 7u);
    // The block is not resized here: the record must describe the payload as it is.
    if (points > DidMaxColorPoints || length != ColorChars::pointByte(points))
        return;
    // Points the stored counts do not describe were never read into a record: their bytes are
    // kept, only the counts change.
    unsigned char &counts = p[ColorChars::Counts.offset];
    // The stored counts are checked exactly as the reader checks them, to learn whether the points
    // now in the payload were ever loaded into a record.
    const unsigned storedPoints = bits(counts, 3, 0) + bits(counts, 6, 4);
    const bool pointsRead =
        storedPoints <= DidMaxColorPoints && length == ColorChars::pointByte(storedPoints);
    // The counts byte and the revision bit are written even when the loop below is skipped.
    counts = static_cast<unsigned char>((record->temporal & 1u) << 7 | (record->primaries & 7u) << 4
                                        | (record->whitePoints & 15u));
    // The coordinate type lives in the data block's revision byte (DisplayID 1.3, 4.3).
    writeRevision(index, setBit(m_map[index].revision, 7, record->coordinateType & 1u));
    // This is the reader's packing in reverse: x = 0x234 and y = 0x9A5 give 0x34, 0x52, 0x9A.
    for (unsigned i = 0; pointsRead && i < points; ++i) {
        unsigned char *q = p + ColorChars::pointByte(i);
        const unsigned x = record->points[i].x;
        const unsigned y = record->points[i].y;
        q[ColorChars::XLowByte] = lowByte(bits(x, 7, 0));
        q[ColorChars::SharedByte] = lowByte(bits(y, 3, 0) << 4 | bits(x, 11, 8));
        q[ColorChars::YHighByte] = lowByte(bits(y, 11, 4));
    }
    checksumsAfterWrite();
}

// ---- video timing range limits (tag 0x09) ----------------------------------------------------

void DisplayIDBlock::GetRangeLimitsDataBlock(unsigned index, DidRangeLimitsDataBlock *record) const
{
    unsigned length = 0;
    const unsigned char *p = payload(index, &length);
    // Only a payload of exactly PayloadBytes is read.
    if (p == nullptr || record == nullptr || length != TimingRange::PayloadBytes)
        return;
    // Pixel clocks are 24-bit little-endian counts of hundredths, so 14850 reads as 148.50.
    record->minPixelClock = le24(p + TimingRange::MinPixelClock.offset) / 100.0;
    record->maxPixelClock = le24(p + TimingRange::MaxPixelClock.offset) / 100.0;
    record->minHFrequency = p[TimingRange::MinHFrequency.offset];
    record->maxHFrequency = p[TimingRange::MaxHFrequency.offset];
    record->minHBlanking = qFromLittleEndian<quint16>(p + TimingRange::MinHBlank.offset);
    record->minVRate = p[TimingRange::MinVRate.offset];
    record->maxVRate = p[TimingRange::MaxVRate.offset];
    record->minVBlanking = qFromLittleEndian<quint16>(p + TimingRange::MinVBlank.offset);
    const unsigned support = p[TimingRange::Support.offset];
    // Bit 6 is standard blanking and bit 5 is reduced blanking, so the field order here differs
    // from the bit order.
    record->interlaced = static_cast<quint8>(bit(support, 7));
    record->reducedBlanking = static_cast<quint8>(bit(support, 5));
    record->standardBlanking = static_cast<quint8>(bit(support, 6));
    record->discreteFrequency = static_cast<quint8>(bit(support, 4));
}

void DisplayIDBlock::SetRangeLimitsDataBlock(unsigned index, const DidRangeLimitsDataBlock *record)
{
    unsigned length = 0;
    unsigned char *p = payload(index, &length);
    if (p == nullptr || record == nullptr || length != TimingRange::PayloadBytes)
        return;
    // Apart from the support byte, every byte is rebuilt from the record. Values wider than their
    // field keep only their low bits through lowByte and the 16-bit casts.
    unsigned char out[TimingRange::PayloadBytes] = {};
    // scaled turns 148.5 back into 14850, and put24 stores it in three little-endian bytes.
    put24(out + TimingRange::MinPixelClock.offset, scaled(record->minPixelClock, 100.0));
    put24(out + TimingRange::MaxPixelClock.offset, scaled(record->maxPixelClock, 100.0));
    out[TimingRange::MinHFrequency.offset] = lowByte(record->minHFrequency);
    out[TimingRange::MaxHFrequency.offset] = lowByte(record->maxHFrequency);
    qToLittleEndian(static_cast<quint16>(record->minHBlanking),
                    out + TimingRange::MinHBlank.offset);
    out[TimingRange::MinVRate.offset] = lowByte(record->minVRate);
    out[TimingRange::MaxVRate.offset] = lowByte(record->maxVRate);
    qToLittleEndian(static_cast<quint16>(record->minVBlanking),
                    out + TimingRange::MinVBlank.offset);
    // Bits 3-0 of the support flags are reserved: they stay as stored.
    quint8 flags = p[TimingRange::Support.offset];
    flags = setBit(flags, 7, record->interlaced & 1u);
    flags = setBit(flags, 6, record->standardBlanking & 1u);
    flags = setBit(flags, 5, record->reducedBlanking & 1u);
    flags = setBit(flags, 4, record->discreteFrequency & 1u);
    out[TimingRange::Support.offset] = flags;
    std::memcpy(p, out, sizeof out);
    checksumsAfterWrite();
}

// ---- product serial number (0x0A) and general-purpose ASCII string (0x0B) ----------------------

template <typename TextRecord>
void DisplayIDBlock::getTextBlock(unsigned index, TextRecord *record) const
{
    unsigned length = 0;
    const unsigned char *p = payload(index, &length);
    // Payloads longer than DidMaxTextLength are not read at all. An empty payload gives length 0
    // and all-zero text.
    if (p == nullptr || record == nullptr || length > DidMaxTextLength)
        return;
    record->length = static_cast<quint8>(length);
    // Zeroing the buffer before the copy leaves the text zero-filled past its end whenever it is
    // shorter than the buffer.
    std::memset(record->text, 0, sizeof record->text);
    std::memcpy(record->text, p, length);
}

// Shared writer for the text blocks: the payload becomes exactly record->length bytes of text. A
// 10-byte string replacing a 14-byte one asks resizePayload for -4.
template <typename TextRecord>
void DisplayIDBlock::setTextBlock(unsigned index, const TextRecord *record)
{
    unsigned length = 0;
    if (payload(index, &length) == nullptr || record == nullptr
        || record->length > DidMaxTextLength)
        return;
    // If the resize fails, the method stops before any byte changes.
    if (!resizePayload(index, int(record->length) - int(length)))
        return;
    std::memcpy(payload(index), record->text, record->length);
    checksumsAfterWrite();
}

// Tags 0x0A and 0x0B share one text layout, so both Get/Set pairs forward to the templates above.
void DisplayIDBlock::GetProductSerialNumberDataBlock(unsigned index,
                                                     DidProductSNDataBlock *record) const
{
    getTextBlock(index, record);
}

void DisplayIDBlock::SetProductSerialNumberDataBlock(unsigned index,
                                                     const DidProductSNDataBlock *record,
                                                     int sizeChange)
{
    Q_UNUSED(sizeChange) // the change follows from the record's length
    setTextBlock(index, record);
}

void DisplayIDBlock::GetGeneralPurposeAsciiDataBlock(unsigned index,
                                                     DidAsciiDataBlock *record) const
{
    getTextBlock(index, record);
}

void DisplayIDBlock::SetGeneralPurposeAsciiDataBlock(unsigned index,
                                                     const DidAsciiDataBlock *record,
                                                     int sizeChange)
{
    Q_UNUSED(sizeChange) // the change follows from the record's length
    setTextBlock(index, record);
}

// ---- display device data (tag 0x0C) ---------------------------------------------------------

void DisplayIDBlock::GetDisplayDeviceDataBlock(unsigned index, DidDevDataBlock *record) const
{
    unsigned length = 0;
    const unsigned char *p = payload(index, &length);
    if (p == nullptr || record == nullptr || length != DeviceData::PayloadBytes)
        return;
    // Technology byte: bits 7-4 hold the technology and bits 3-0 the sub-type.
    const unsigned technology = bits(p[DeviceData::Technology.offset], 7, 4);
    const unsigned subType = bits(p[DeviceData::Technology.offset], 3, 0);
    // Technology codes above 11 read as 11. Sub-types are clipped per technology: to 3 for
    // technology 0 and to 2 for technology 2, while technology 1 folds 9-14 into 9 and the others
    // read 0.
    record->technology = std::min(technology, 11u);
    // The switch uses the raw technology, not the clipped one, so a stored 13 reads with sub-type
    // 0.
    switch (technology) {
    case 0:
        record->subType = std::min(subType, 3u);
        break;
    case 1:
        record->subType = (subType >= 9 && subType <= 14) ? 9u : subType;
        break;
    case 2:
        record->subType = std::min(subType, 2u);
        break;
    default:
        record->subType = 0;
        break;
    }
    const unsigned mode = p[DeviceData::OperatingMode.offset];
    // Operating modes above 14 read as 14. Bits 1-0 of this byte are not read.
    record->operatingMode = std::min(bits(mode, 7, 4), 14u);
    record->backlight = static_cast<quint8>(bit(mode, 3));
    record->intensity = static_cast<quint8>(bit(mode, 2));
    record->hPixels = qFromLittleEndian<quint16>(p + DeviceData::HPixels.offset);
    record->vPixels = qFromLittleEndian<quint16>(p + DeviceData::VPixels.offset);
    record->aspectRatio = p[DeviceData::AspectRatio.offset] / 100.0 + 1.0;
    const unsigned orientation = p[DeviceData::Orientation.offset];
    record->scanDirection = bits(orientation, 1, 0);
    record->zeroPixelLocation = bits(orientation, 3, 2);
    record->rotation = bits(orientation, 5, 4);
    record->orientation = bits(orientation, 7, 6);
    // Sub-pixel layout codes above 13 read as 13.
    record->subPixelLayout = std::min(unsigned(p[DeviceData::SubPixelLayout.offset]), 13u);
    // Pitches are stored in hundredths, so byte 25 reads as 0.25.
    record->hPitch = p[DeviceData::HPitch.offset] / 100.0;
    record->vPitch = p[DeviceData::VPitch.offset] / 100.0;
    record->colorBitDepth = bits(p[DeviceData::ColorBitDepth.offset], 3, 0);
    const unsigned response = p[DeviceData::ResponseTime.offset];
    // Response byte: bits 6-0 hold the time and bit 7 holds the flag.
    record->responseTime = bits(response, 6, 0);
    record->responseTimeFlag = static_cast<quint8>(bit(response, 7));
}

void DisplayIDBlock::SetDisplayDeviceDataBlock(unsigned index, const DidDevDataBlock *record)
{
    unsigned length = 0;
    unsigned char *p = payload(index, &length);
    if (p == nullptr || record == nullptr || length != DeviceData::PayloadBytes)
        return;
    const unsigned storedTechnology = bits(p[DeviceData::Technology.offset], 7, 4);
    const unsigned storedSubType = bits(p[DeviceData::Technology.offset], 3, 0);
    // Following the file's note on clipped enumerations, a record that still holds the clip value
    // 11 keeps a stored code above 11. A stored 13 reads as 11, writing 11 keeps 13, and writing 5
    // replaces it.
    const unsigned technology = keepClipped(record->technology, storedTechnology, 11);
    unsigned subType = storedSubType; // kept for technologies without sub-types
    // The switch follows the technology about to be written. A change from technology 0 to 1
    // therefore takes the record's sub-type unclipped.
    switch (technology) {
    case 0:
        subType = keepClipped(record->subType, storedSubType, 3);
        break;
    case 1:
        // Technology 1 folds 9-14 into 9 on read, so a record still holding 9 keeps whichever of
        // 9-14 was stored. Any other value is written as given.
        subType = (record->subType == 9 && storedSubType >= 9 && storedSubType <= 14)
                      ? storedSubType
                      : record->subType;
        break;
    case 2:
        subType = keepClipped(record->subType, storedSubType, 2);
        break;
    default:
        break;
    }
    // Bits no field holds (1-0 of the operating mode, 7-4 of the colour depth) stay as stored.
    unsigned char out[DeviceData::PayloadBytes];
    // The buffer starts as a copy of the payload, so bits that no field holds survive the rewrite.
    std::memcpy(out, p, sizeof out);
    // Both nibbles of the technology byte come from the values chosen above, so the whole byte is
    // rebuilt.
    out[DeviceData::Technology.offset] = setBits(setBits(0, 7, 4, technology), 3, 0, subType);
    const unsigned storedMode = bits(p[DeviceData::OperatingMode.offset], 7, 4);
    // The low bits of the mode come from the copied byte. The upper nibble keeps a stored mode
    // above 14 while the record holds 14.
    quint8 mode = setBits(out[DeviceData::OperatingMode.offset], 7, 4,
                          keepClipped(record->operatingMode, storedMode, 14));
    mode = setBit(mode, 3, record->backlight & 1u);
    mode = setBit(mode, 2, record->intensity & 1u);
    out[DeviceData::OperatingMode.offset] = mode;
    qToLittleEndian(static_cast<quint16>(record->hPixels), out + DeviceData::HPixels.offset);
    qToLittleEndian(static_cast<quint16>(record->vPixels), out + DeviceData::VPixels.offset);
    out[DeviceData::AspectRatio.offset] = lowByte(scaled(record->aspectRatio - 1.0, 100.0));
    quint8 orientation = setBits(0, 1, 0, record->scanDirection);
    orientation = setBits(orientation, 3, 2, record->zeroPixelLocation);
    orientation = setBits(orientation, 5, 4, record->rotation);
    orientation = setBits(orientation, 7, 6, record->orientation);
    out[DeviceData::Orientation.offset] = orientation;
    // The comparison uses the whole stored byte, so a stored 200, read as 13, is kept while the
    // record still holds 13.
    out[DeviceData::SubPixelLayout.offset] =
        lowByte(keepClipped(record->subPixelLayout, p[DeviceData::SubPixelLayout.offset], 13));
    out[DeviceData::HPitch.offset] = lowByte(scaled(record->hPitch, 100.0));
    out[DeviceData::VPitch.offset] = lowByte(scaled(record->vPitch, 100.0));
    // Only the low nibble of the colour depth byte comes from the record.
    out[DeviceData::ColorBitDepth.offset] =
        setBits(out[DeviceData::ColorBitDepth.offset], 3, 0, record->colorBitDepth);
    // The response byte is rebuilt whole: the time in bits 6-0 and the flag in bit 7.
    out[DeviceData::ResponseTime.offset] =
        setBit(setBits(0, 6, 0, record->responseTime), 7, record->responseTimeFlag & 1u);
    std::memcpy(p, out, sizeof out);
    checksumsAfterWrite();
}

// ---- interface power sequencing (tag 0x0D) ---------------------------------------------------

void DisplayIDBlock::GetPowerSeqDataBlock(unsigned index, DidPowerSeqDataBlock *record) const
{
    unsigned length = 0;
    const unsigned char *p = payload(index, &length);
    if (p == nullptr || record == nullptr || length != PowerSequence::PayloadBytes)
        return;
    // T1 packs two fields. The high nibble is a minimum in tenths (nibble 5 reads 0.5), and the
    // low nibble is a maximum in steps of 2 (nibble 5 reads 10).
    record->t1Min = bits(p[PowerSequence::T1.offset], 7, 4) / 10.0;
    record->t1Max = bits(p[PowerSequence::T1.offset], 3, 0) * 2;
    // The reserved record fields always read as 0.
    record->reserved1 = 0;
    // T2 and T3 use 6 bits in steps of 2, so they read as 0-126.
    record->t2 = bits(p[PowerSequence::T2.offset], 5, 0) * 2;
    record->reserved2 = 0;
    record->t3 = bits(p[PowerSequence::T3.offset], 5, 0) * 2;
    // T4 uses 7 bits and T5 and T6 use 6 bits, all in steps of 10, so a T4 field of 50 reads as
    // 500.
    record->t4Min = bits(p[PowerSequence::T4.offset], 6, 0) * 10;
    record->t5Min = bits(p[PowerSequence::T5.offset], 5, 0) * 10;
    record->t6Min = bits(p[PowerSequence::T6.offset], 5, 0) * 10;
}

void DisplayIDBlock::SetPowerSeqDataBlock(unsigned index, const DidPowerSeqDataBlock *record)
{
    unsigned length = 0;
    unsigned char *p = payload(index, &length);
    if (p == nullptr || record == nullptr || length != PowerSequence::PayloadBytes)
        return;
    // The reserved bits (7-6 of T2, T3, T5 and T6, 7 of T4) stay as stored.
    unsigned char &t1 = p[PowerSequence::T1.offset];
    // Each field is patched in place. scaled and nearestStep round to the nearest stored step, so
    // a t1Max of 10 gives field 5 and a t2 of 24 gives field 12.
    t1 = setBits(setBits(t1, 7, 4, scaled(record->t1Min, 10.0)), 3, 0,
                 nearestStep(record->t1Max, 2));
    unsigned char &t2 = p[PowerSequence::T2.offset];
    t2 = setBits(t2, 5, 0, nearestStep(record->t2, 2));
    unsigned char &t3 = p[PowerSequence::T3.offset];
    t3 = setBits(t3, 5, 0, nearestStep(record->t3, 2));
    unsigned char &t4 = p[PowerSequence::T4.offset];
    t4 = setBits(t4, 6, 0, nearestStep(record->t4Min, 10));
    unsigned char &t5 = p[PowerSequence::T5.offset];
    t5 = setBits(t5, 5, 0, nearestStep(record->t5Min, 10));
    unsigned char &t6 = p[PowerSequence::T6.offset];
    t6 = setBits(t6, 5, 0, nearestStep(record->t6Min, 10));
    checksumsAfterWrite();
}

// ---- display interface (tag 0x0F) ------------------------------------------------------------
// The interface attributes (bytes 8-9) are flags for LVDS (type 1) and proprietary interfaces
// (type 11), one byte each for the others. The writer keeps the bits no field holds, and writes
// the attributes as the type stored in the block reads them, as the record was read: a change
// of type leaves the attribute bytes as they are, to be read as the new type's.

void DisplayIDBlock::GetDisplayInterfaceDataBlock(unsigned index,
                                                  DidDisplayInterfaceDataBlock *record) const
{
    unsigned length = 0;
    const unsigned char *p = payload(index, &length);
    if (p == nullptr || record == nullptr || length != Interface::PayloadBytes)
        return;
    // Byte 0 holds the type in bits 7-4 and the sub-type or link count in bits 3-0.
    const unsigned typeAndLinks = p[Interface::TypeAndLinks.offset];
    const unsigned type = bits(typeAndLinks, 7, 4);
    record->interfaceType = type; // 12-15 reserved; written back as stored
    // Only type 0 clips its low nibble, to 3. Other types pass it through unchanged.
    record->subTypeOrLinks =
        type == 0 ? std::min(bits(typeAndLinks, 3, 0), 3u) : bits(typeAndLinks, 3, 0);
    record->version = bits(p[Interface::Standard.offset], 7, 4);
    record->revision = bits(p[Interface::Standard.offset], 3, 0);
    // Bit i of each depth byte becomes flag i: six flags for RGB and YCbCr 4:4:4, and five for
    // 4:2:2.
    for (unsigned i = 0; i < 6; ++i) {
        record->rgb[i] = bit(p[Interface::RgbDepths.offset], i);
        record->ycbcr444[i] = bit(p[Interface::Ycbcr444Depths.offset], i);
    }
    for (unsigned i = 0; i < 5; ++i)
        record->ycbcr422[i] = bit(p[Interface::Ycbcr422Depths.offset], i);
    // Only bits 2-0 of the content protection byte are read.
    record->contentProtection = bits(p[Interface::ContentProtection.offset], 2, 0);
    record->cpVersion = bits(p[Interface::ProtectionVersion.offset], 7, 4);
    record->cpRevision = bits(p[Interface::ProtectionVersion.offset], 3, 0);
    record->spreadSpectrumType = bits(p[Interface::SpreadSpectrum.offset], 7, 6);
    // Spread spectrum byte: bits 7-6 hold the type and bits 3-0 the amount in tenths, so nibble 5
    // reads 0.5. Bits 5-4 are not read.
    record->spreadSpectrum = bits(p[Interface::SpreadSpectrum.offset], 3, 0) / 10.0;
    // The arrays are zeroed so that entries a type does not use read as 0.
    std::memset(record->attributes1, 0, sizeof record->attributes1);
    std::memset(record->attributes2, 0, sizeof record->attributes2);
    const unsigned char attributes1 = p[Interface::Attributes1.offset];
    const unsigned char attributes2 = p[Interface::Attributes2.offset];
    // Type 1 spreads five and three flags over the arrays. Type 11 has three flags plus
    // attributes2 as a whole byte, and every other type has one raw byte each in element 0.
    if (type == 1) {
        for (unsigned i = 0; i < 5; ++i)
            record->attributes1[i] = static_cast<quint8>(bit(attributes1, i));
        for (unsigned i = 0; i < 3; ++i)
            record->attributes2[i] = static_cast<quint8>(bit(attributes2, i));
    } else if (type == 11) {
        for (unsigned i = 0; i < 3; ++i)
            record->attributes1[i] = static_cast<quint8>(bit(attributes1, i));
        record->attributes2[0] = attributes2;
    } else {
        record->attributes1[0] = attributes1;
        record->attributes2[0] = attributes2;
    }
}

void DisplayIDBlock::SetDisplayInterfaceDataBlock(unsigned index,
                                                  const DidDisplayInterfaceDataBlock *record)
{
    unsigned length = 0;
    unsigned char *p = payload(index, &length);
    if (p == nullptr || record == nullptr || length != Interface::PayloadBytes)
        return;
    const unsigned storedType = bits(p[Interface::TypeAndLinks.offset], 7, 4);
    const unsigned type = keepClipped(record->interfaceType, storedType, 12);
    unsigned links = record->subTypeOrLinks;
    // Type 0 clips its link count to 3 on read, so a record holding 3 keeps a larger stored count.
    if (type == 0)
        links = keepClipped(links, bits(p[Interface::TypeAndLinks.offset], 3, 0), 3);
    unsigned char out[Interface::PayloadBytes];
    // Copying the payload preserves the bits no field holds: bits 7-6 of the RGB and 4:4:4 bytes,
    // 7-5 of the 4:2:2 byte, 7-3 of content protection, 5-4 of spread spectrum, and the attribute
    // bits above the flags.
    std::memcpy(out, p, sizeof out);
    out[Interface::TypeAndLinks.offset] = setBits(setBits(0, 7, 4, type), 3, 0, links);
    out[Interface::Standard.offset] =
        setBits(setBits(0, 7, 4, record->version), 3, 0, record->revision);
    unsigned char &rgb = out[Interface::RgbDepths.offset];
    unsigned char &ycbcr444 = out[Interface::Ycbcr444Depths.offset];
    unsigned char &ycbcr422 = out[Interface::Ycbcr422Depths.offset];
    for (unsigned i = 0; i < 6; ++i) {
        rgb = setBit(rgb, i, record->rgb[i]);
        ycbcr444 = setBit(ycbcr444, i, record->ycbcr444[i]);
    }
    for (unsigned i = 0; i < 5; ++i)
        ycbcr422 = setBit(ycbcr422, i, record->ycbcr422[i]);
    out[Interface::ContentProtection.offset] =
        setBits(out[Interface::ContentProtection.offset], 2, 0, record->contentProtection);
    out[Interface::ProtectionVersion.offset] =
        setBits(setBits(0, 7, 4, record->cpVersion), 3, 0, record->cpRevision);
    unsigned char &spread = out[Interface::SpreadSpectrum.offset];
    // An amount of 0.5 goes back as nibble 5.
    spread = setBits(setBits(spread, 7, 6, record->spreadSpectrumType), 3, 0,
                     scaled(record->spreadSpectrum, 10.0));
    unsigned char &attributes1 = out[Interface::Attributes1.offset];
    unsigned char &attributes2 = out[Interface::Attributes2.offset];
    // For type 11, attributes2 is written whole from element 0, and for the other non-flag types
    // both bytes come from element 0.
    if (storedType == 1) {
        for (unsigned i = 0; i < 5; ++i)
            attributes1 = setBit(attributes1, i, record->attributes1[i] & 1u);
        for (unsigned i = 0; i < 3; ++i)
            attributes2 = setBit(attributes2, i, record->attributes2[i] & 1u);
    } else if (storedType == 11) {
        for (unsigned i = 0; i < 3; ++i)
            attributes1 = setBit(attributes1, i, record->attributes1[i] & 1u);
        attributes2 = record->attributes2[0];
    } else {
        attributes1 = record->attributes1[0];
        attributes2 = record->attributes2[0];
    }
    std::memcpy(p, out, sizeof out);
    checksumsAfterWrite();
}

// ---- stereo display interface (tag 0x10) -----------------------------------------------------
// The method part is followed by up to three groups of timing codes (bits 7..6 code type, 4..0
// number of codes, then the codes).

unsigned DisplayIDBlock::stereoPayloadSize(const DidStereoInterfaceDataBlock *record)
{
    // A null record gives size 0, which the setter takes to mean there is nothing to write.
    if (record == nullptr)
        return 0;
    const unsigned method = stereoMethodBytes(record->method);
    if (method == 0)
        return 0;
    // The size is the bytes before the method, plus the method part, plus one header byte and the
    // codes for each non-empty group. Method 4 (3 bytes) with groups of 5 and 0 codes gives
    // Method.offset + 3 + 6.
    unsigned size = StereoInterface::Method.offset + method;
    for (const DidStereoCodeGroup &group : record->groups) {
        // Counts are capped at 31, the most the 5-bit field holds, and empty groups take no bytes.
        const unsigned count = std::min(unsigned(group.count), 31u);
        if (count != 0)
            size += 1 + count;
    }
    return size;
}

void DisplayIDBlock::GetStereoInterfaceDataBlock(unsigned index,
                                                 DidStereoInterfaceDataBlock *record) const
{
    unsigned length = 0;
    const unsigned char *p = payload(index, &length);
    if (p == nullptr || record == nullptr)
        return;
    // Timing support lives in bits 7-6 of the revision byte. It is read even when the payload is
    // too short to hold a method.
    record->timingSupport = bits(m_map[index].revision, 7, 6);
    // Without a method byte, every other field of the record is left as it was.
    if (length <= StereoInterface::Method.offset)
        return;
    const unsigned methodLength = p[StereoInterface::MethodLength.offset];
    const unsigned method = p[StereoInterface::Method.offset];
    record->methodLength = methodLength;
    // An unknown method code reads as 255, which stereoMethodBytes sizes as a bare code byte with
    // no parameters.
    record->method = stereoMethodBytes(method) != 0 ? method : 255u;
    std::memset(record->params, 0, sizeof record->params);
    // Payload bytes up to the end of the method part.
    const unsigned methodEnd = std::min(StereoInterface::Method.offset + methodLength, length);
    // Parameter byte i of the method; 0 beyond the method part.
    const auto parameter = [&](unsigned i) {
        // Parameters past the stored method length or past the payload read as 0.
        const unsigned at = StereoInterface::ParametersByte + i;
        return at < methodEnd ? p[at] : static_cast<unsigned char>(0);
    };
    // The switch uses the method as the record holds it, so 255 reads no parameters.
    switch (record->method) {
    case 0:
    case 1:
    case 5:
        // Methods 0, 1 and 5 keep only bit 0 of the first parameter. Method 3 splits it into bit 0
        // and bits 2-1, method 4 takes two raw bytes, and method 2 takes eight.
        record->params[0] = static_cast<quint8>(bit(parameter(0), 0));
        break;
    case 2:
        for (unsigned i = 0; i < 8; ++i)
            record->params[i] = parameter(i);
        break;
    case 3:
        record->params[0] = static_cast<quint8>(bit(parameter(0), 0));
        record->params[1] = static_cast<quint8>(bits(parameter(0), 2, 1));
        break;
    case 4:
        record->params[0] = parameter(0);
        record->params[1] = parameter(1);
        break;
    default:
        break;
    }
    // The groups are reset first, so a record reused across reads holds no groups left from an
    // earlier block.
    for (DidStereoCodeGroup &group : record->groups)
        group = DidStereoCodeGroup();
    // Groups start after the stored method length, not the table size, so a block whose stored
    // length differs from the table is still walked as stored.
    unsigned pos = StereoInterface::Method.offset + methodLength;
    // At most DidMaxStereoGroups groups are read, and any bytes after them are ignored.
    for (unsigned g = 0; g < DidMaxStereoGroups && pos < length; ++g) {
        const unsigned count = bits(p[pos], 4, 0);
        // A header with count 5 at pos needs pos + 6 <= length. A shorter tail ends the walk, and
        // no partial group is kept.
        if (pos + 1 + count > length)
            break; // a group is taken only whole
        record->groups[g].codeType = static_cast<quint8>(bits(p[pos], 7, 6));
        record->groups[g].count = static_cast<quint8>(count);
        std::memcpy(record->groups[g].codes, p + pos + 1, count);
        pos += 1 + count;
    }
}

void DisplayIDBlock::SetStereoInterfaceDataBlock(unsigned index,
                                                 const DidStereoInterfaceDataBlock *record,
                                                 int sizeChange)
{
    Q_UNUSED(sizeChange) // the payload is exactly the encoded record
    unsigned length = 0;
    const unsigned char *old = payload(index, &length);
    if (old == nullptr || record == nullptr)
        return;
    // A stored method without a known layout reads as 255; such a block is left alone.
    if (record->method == 255 && length > StereoInterface::Method.offset
        && stereoMethodBytes(old[StereoInterface::Method.offset]) == 0)
        return;
    // A record method that is neither 0-5 nor 255 gives size 0, so nothing is resized or written.
    const unsigned size = stereoPayloadSize(record);
    if (size == 0)
        return;
    // The revision is captured before resizePayload and written again after it, so the value held
    // on entry is what the block carries after the resize.
    const quint8 revision = m_map[index].revision; // may carry a new stereo timing support
    if (!resizePayload(index, int(size) - int(length)))
        return;
    writeRevision(index, revision);

    unsigned char *p = payload(index);
    const unsigned method = stereoMethodBytes(record->method);
    // The method length written is always the table size for the method, so a stored method length
    // that differs from the table is replaced.
    p[StereoInterface::MethodLength.offset] = static_cast<unsigned char>(method);
    p[StereoInterface::Method.offset] = static_cast<unsigned char>(record->method);
    unsigned char *parameters = p + StereoInterface::ParametersByte;
    switch (record->method) {
    case 0:
    case 1:
    case 5:
        parameters[0] = static_cast<unsigned char>(record->params[0] & 1u);
        break;
    case 2:
        std::memcpy(parameters, record->params, 8);
        break;
    case 3:
        // Method 3 packs params[0] into bit 0 and params[1] into bits 2-1, the inverse of the
        // reader.
        parameters[0] = setBits(setBit(0, 0, record->params[0] & 1u), 2, 1, record->params[1]);
        break;
    case 4:
        parameters[0] = record->params[0];
        parameters[1] = record->params[1];
        break;
    default:
        break;
    }
    // Groups are written right after the method part, with the same cap and the same skipping of
    // empty groups as stereoPayloadSize, so pos ends exactly at the resized length.
    unsigned pos = StereoInterface::Method.offset + method;
    for (const DidStereoCodeGroup &group : record->groups) {
        const unsigned count = std::min(unsigned(group.count), 31u);
        if (count == 0)
            continue;
        // Group header: code type in bits 7-6, count in bits 4-0, and bit 5 left 0.
        p[pos] = setBits(setBits(0, 7, 6, group.codeType), 4, 0, count);
        std::memcpy(p + pos + 1, group.codes, count);
        pos += 1 + count;
    }
    checksumsAfterWrite();
}

// ---- tiled display topology (tag 0x12) -------------------------------------------------------

void DisplayIDBlock::GetTiledDisplayDataBlock(unsigned index,
                                              DidTiledDisplayDataBlock *record) const
{
    unsigned length = 0;
    const unsigned char *p = payload(index, &length);
    // Only a 22-byte payload is read.
    if (p == nullptr || record == nullptr || length != 22)
        return;
    // Flag byte: bits 2-0 hold behaviourA, bits 4-3 behaviourB, bit 6 the bezel flag and bit 7
    // flagBit7. Bit 5 is not read.
    record->behaviourA = bits(p[0], 2, 0);
    record->behaviourB = bits(p[0], 4, 3);
    record->bezelPresent = static_cast<quint8>(bit(p[0], 6));
    record->flagBit7 = static_cast<quint8>(bit(p[0], 7));
    // Each 6-bit field: low 4 bits in byte 1 or 2, high 2 bits in byte 3; stored minus 1.
    record->hTiles = (bits(p[3], 7, 6) << 4 | bits(p[1], 7, 4)) + 1;
    // Decoded as for hTiles: p[3] bits 5-4 = 1 and a p[1] low nibble of 3 give (1 << 4 | 3) + 1 =
    // 20.
    record->vTiles = (bits(p[3], 5, 4) << 4 | bits(p[1], 3, 0)) + 1;
    record->hLocation = (bits(p[3], 3, 2) << 4 | bits(p[2], 7, 4)) + 1;
    record->vLocation = (bits(p[3], 1, 0) << 4 | bits(p[2], 3, 0)) + 1;
    // Tile sizes are 16-bit little-endian values stored minus 1, so a stored 1919 reads as 1920.
    record->hTileSize = qFromLittleEndian<quint16>(p + 4) + 1u;
    record->vTileSize = qFromLittleEndian<quint16>(p + 6) + 1u;
    record->pixelDensity = p[8];
    // Bytes 9-12 hold the four bezel values, 13-15 the vendor ID, 16-17 the product code and 18-21
    // the serial number.
    for (unsigned i = 0; i < 4; ++i)
        record->bezel[i] = p[9 + i];
    std::memcpy(record->vendorId, p + 13, 3);
    record->productCode = qFromLittleEndian<quint16>(p + 16);
    record->serialNumber = qFromLittleEndian<quint32>(p + 18);
}

void DisplayIDBlock::SetTiledDisplayDataBlock(unsigned index,
                                              const DidTiledDisplayDataBlock *record)
{
    unsigned length = 0;
    unsigned char *p = payload(index, &length);
    if (p == nullptr || record == nullptr || length != 22)
        return;
    // The buffer starts zeroed. Of the stored bits, only bit 5 of byte 0 carries over.
    unsigned char out[22] = {};
    // Bit 5 of the flags is reserved: it stays as stored.
    quint8 b0 = setBits(p[0], 2, 0, record->behaviourA);
    b0 = setBits(b0, 4, 3, record->behaviourB);
    b0 = setBit(b0, 6, record->bezelPresent & 1u);
    out[0] = setBit(b0, 7, record->flagBit7 & 1u);
    // Each count and position goes back minus 1 and is split: the low 4 bits go into byte 1 or 2
    // and bits 5-4 into byte 3. A count of 20 becomes 19 = 0x13, which is nibble 3 plus a high
    // pair of 1.
    const unsigned ht = record->hTiles - 1;
    const unsigned vt = record->vTiles - 1;
    const unsigned hl = record->hLocation - 1;
    const unsigned vl = record->vLocation - 1;
    out[1] = setBits(setBits(0, 7, 4, bits(ht, 3, 0)), 3, 0, bits(vt, 3, 0));
    out[2] = setBits(setBits(0, 7, 4, bits(hl, 3, 0)), 3, 0, bits(vl, 3, 0));
    quint8 high = setBits(0, 7, 6, bits(ht, 5, 4));
    high = setBits(high, 5, 4, bits(vt, 5, 4));
    high = setBits(high, 3, 2, bits(hl, 5, 4));
    out[3] = setBits(high, 1, 0, bits(vl, 5, 4));
    // Sizes are written minus 1, so 1920 is stored as 1919.
    qToLittleEndian(static_cast<quint16>(record->hTileSize - 1), out + 4);
    qToLittleEndian(static_cast<quint16>(record->vTileSize - 1), out + 6);
    out[8] = lowByte(record->pixelDensity);
    for (unsigned i = 0; i < 4; ++i)
        out[9 + i] = lowByte(record->bezel[i]);
    std::memcpy(out + 13, record->vendorId, 3);
    qToLittleEndian(static_cast<quint16>(record->productCode), out + 16);
    qToLittleEndian(static_cast<quint32>(record->serialNumber), out + 18);
    std::memcpy(p, out, sizeof out);
    checksumsAfterWrite();
}

// ---- vendor specific (tag 0x7F) --------------------------------------------------------------

void DisplayIDBlock::GetVendorSpecificDataBlock(unsigned index,
                                                DidVendorSpecificDataBlock *record) const
{
    unsigned length = 0;
    const unsigned char *p = payload(index, &length);
    // Payloads of 3-248 bytes are read, and only the leading vendor ID is taken into the record.
    if (p == nullptr || record == nullptr || length < 3 || length > 248)
        return;
    std::memcpy(record->vendorId, p, 3);
}

void DisplayIDBlock::SetVendorSpecificDataBlock(unsigned index,
                                                const DidVendorSpecificDataBlock *record)
{
    unsigned length = 0;
    unsigned char *p = payload(index, &length);
    if (p == nullptr || record == nullptr || length < 3)
        return;
    std::memcpy(p, record->vendorId, 3); // the vendor's own bytes stay as they are
    checksumsAfterWrite();
}
