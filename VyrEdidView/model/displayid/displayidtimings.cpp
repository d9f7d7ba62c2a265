#include "displayidblock.h"
#include "displayidlayout.h"
#include "model/bits.h"

#include <algorithm>
#include <cstring>
#include <vector>

// Timing data blocks (DisplayID 1.3, section 4.4 to 4.6). Fields marked "minus 1" store the
// value less one. Scaled values are written rounded to the nearest stored step, clipped
// enumerations keep a stored value beyond the clip while the record holds the clip value, and
// bits the records do not carry keep their stored value where a descriptor is rewritten in
// place, so that a descriptor read and written back keeps its bytes.

using namespace DisplayIDLayout;

namespace {

// Stored "minus 1" value of a count: 0 stays 0.
unsigned minusOne(unsigned value)
{
    // Without the guard, 0 - 1u would wrap to 4294967295 and its low bits would be written as all
    // ones.
    return value == 0 ? 0u : value - 1u;
}

// Pixel clock in MHz stored in steps of 1 / factor MHz, minus 1.
unsigned clockMinusOne(double mhz, double factor)
{
    // Example: 148.5 MHz at factor 100 is 14850 steps, stored as 14849; the reader's (14849 + 1) /
    // 100 gives back 148.5.
    return minusOne(scaled(mhz, factor));
}

// Horizontal value in 8-pixel units, minus 1.
unsigned eighthsMinusOne(unsigned value)
{
    // Example: 1920 becomes 1919 >> 3 = 239, which reads back as 239 * 8 + 8 = 1920. A width that
    // is not a multiple of 8 rounds up: 1366 becomes 170 and reads back as 1368.
    return minusOne(value) >> 3;
}

// The 16-bit field of a descriptor at span.
unsigned le16(const unsigned char *p, Span span)
{
    // Only span.offset is used. Two bytes are read, low byte first.
    return qFromLittleEndian<quint16>(p + span.offset);
}

// Only the low 16 bits of value reach the two bytes at span.offset. The cast drops anything
// higher.
void putLe16(unsigned char *p, Span span, unsigned value)
{
    qToLittleEndian(static_cast<quint16>(value), p + span.offset);
}

// Each stored length gets 1 added back. The clock, in 10 kHz steps, becomes MHz through (stored +
// 1) / 100. Each front porch and its sync polarity share one 16-bit word.
void decodeType1(const unsigned char *p, DidType1DetTimingDesc *r)
{
    r->pixelClock = (le24(p + Type1::PixelClock.offset) + 1) / 100.0;
    const unsigned flags = p[Type1::Flags.offset];
    r->preferred = bit(flags, 7);
    r->stereo = bits(flags, 6, 5);
    r->interlaced = bit(flags, 4);
    r->aspect = bits(flags, 3, 0);
    r->hActive = le16(p, Type1::HActive) + 1u;
    r->hBlank = le16(p, Type1::HBlank) + 1u;
    // Bits 14-0 keep the polarity bit out of the offset. The same word is read again for bit 15 on
    // the next line.
    r->hOffset = bits(le16(p, Type1::HFrontPorch), 14, 0) + 1;
    r->hSyncPolarity = bit(le16(p, Type1::HFrontPorch), 15);
    r->hSyncWidth = le16(p, Type1::HSyncWidth) + 1u;
    r->vActive = le16(p, Type1::VActive) + 1u;
    r->vBlank = le16(p, Type1::VBlank) + 1u;
    r->vOffset = bits(le16(p, Type1::VFrontPorch), 14, 0) + 1;
    r->vSyncPolarity = bit(le16(p, Type1::VFrontPorch), 15);
    r->vSyncWidth = le16(p, Type1::VSyncWidth) + 1u;
}

// stored: the descriptor's bytes before the write, or null for a new descriptor.
void encodeType1(const DidType1DetTimingDesc *r, const unsigned char *stored, unsigned char *p)
{
    // All 20 bytes are built in a zeroed buffer and copied to p at the end. Any bit not set below
    // is written as 0, and stored is only read before p changes.
    unsigned char out[Type1::DescriptorBytes] = {};
    put24(out + Type1::PixelClock.offset, clockMinusOne(r->pixelClock, 100.0));
    quint8 flags = setBit(0, 7, r->preferred & 1u);
    flags = setBits(flags, 6, 5, r->stereo);
    flags = setBit(flags, 4, r->interlaced & 1u);
    // The record's value 8 also stands for stored aspect codes above 8. If the record holds 8 and
    // the stored nibble is, say, 11, then 11 is written again. Any other record value replaces the
    // stored one. A new descriptor takes the record value as it is.
    const unsigned aspect = stored != nullptr
                                ? keepClipped(r->aspect, bits(stored[Type1::Flags.offset], 3, 0), 8)
                                : r->aspect;
    out[Type1::Flags.offset] = setBits(flags, 3, 0, aspect);
    putLe16(out, Type1::HActive, minusOne(r->hActive));
    putLe16(out, Type1::HBlank, minusOne(r->hBlank));
    // Example: hOffset 88 with polarity 1 is stored as 87 | 0x8000, which is 0x8057.
    putLe16(out, Type1::HFrontPorch,
            withBit(bits(minusOne(r->hOffset), 14, 0), 15, r->hSyncPolarity & 1u));
    putLe16(out, Type1::HSyncWidth, minusOne(r->hSyncWidth));
    putLe16(out, Type1::VActive, minusOne(r->vActive));
    putLe16(out, Type1::VBlank, minusOne(r->vBlank));
    putLe16(out, Type1::VFrontPorch,
            withBit(bits(minusOne(r->vOffset), 14, 0), 15, r->vSyncPolarity & 1u));
    putLe16(out, Type1::VSyncWidth, minusOne(r->vSyncWidth));
    std::memcpy(p, out, sizeof out);
}

// Horizontal values are counts of 8-pixel units, so stored n reads as n * 8 + 8. Vertical ones
// read as n + 1. The 9-bit active width spans byte 4 and bit 0 of byte 5, so it is read as a
// 16-bit word and masked to bits 8-0.
void decodeType2(const unsigned char *p, DidType2DetTimingDesc *r)
{
    r->pixelClock = (le24(p + Type2::PixelClock.offset) + 1) / 100.0;
    const unsigned flags = p[Type2::Flags.offset];
    r->preferred = static_cast<quint8>(bit(flags, 7));
    r->stereo = bits(flags, 6, 5);
    r->interlaced = static_cast<quint8>(bit(flags, 4));
    r->hSyncPolarity = static_cast<quint8>(bit(flags, 3));
    r->vSyncPolarity = static_cast<quint8>(bit(flags, 2));
    r->optionCode = static_cast<quint8>(bits(flags, 1, 0));
    // Example: 3840 is stored as 479. Its low byte is in byte 4 and its bit 8 is bit 0 of byte 5,
    // and 479 * 8 + 8 gives 3840 again.
    r->hActive = bits(le16(p, Type2::HActive), 8, 0) * 8 + 8;
    // Bits 7-1 only, because bit 0 of this byte belongs to the active width.
    r->hBlank = bits(p[Type2::HBlank.offset], 7, 1) * 8 + 8;
    r->hOffset = bits(p[Type2::HSync.offset], 7, 4) * 8 + 8;
    r->hSyncWidth = bits(p[Type2::HSync.offset], 3, 0) * 8 + 8;
    r->vActive = bits(le16(p, Type2::VActive), 11, 0) + 1;
    r->vBlank = p[Type2::VBlank.offset] + 1u;
    r->vOffset = bits(p[Type2::VSync.offset], 7, 4) + 1;
    r->vSyncWidth = bits(p[Type2::VSync.offset], 3, 0) + 1;
}

// There is no stored-bytes parameter: every bit of the 11 bytes, the option code included, comes
// from the record.
void encodeType2(const DidType2DetTimingDesc *r, unsigned char *p)
{
    unsigned char out[Type2::DescriptorBytes] = {};
    put24(out + Type2::PixelClock.offset, clockMinusOne(r->pixelClock, 100.0));
    quint8 flags = setBit(0, 7, r->preferred & 1u);
    flags = setBits(flags, 6, 5, r->stereo);
    flags = setBit(flags, 4, r->interlaced & 1u);
    flags = setBit(flags, 3, r->hSyncPolarity & 1u);
    flags = setBit(flags, 2, r->vSyncPolarity & 1u);
    out[Type2::Flags.offset] = setBits(flags, 1, 0, r->optionCode);
    // The active width's bit 8 is bit 0 of the blank's byte.
    const unsigned hActive = eighthsMinusOne(r->hActive);
    out[Type2::HActive.offset] = lowByte(hActive);
    out[Type2::HBlank.offset] =
        setBit(setBits(0, 7, 1, eighthsMinusOne(r->hBlank)), 0, bit(hActive, 8));
    out[Type2::HSync.offset] = setBits(setBits(0, 7, 4, eighthsMinusOne(r->hOffset)), 3, 0,
                                       eighthsMinusOne(r->hSyncWidth));
    // bytes 7 and 8 are written together. The width's bits 11-8 land in the low nibble of byte 8,
    // and its high nibble is left 0.
    putLe16(out, Type2::VActive, bits(minusOne(r->vActive), 11, 0));
    out[Type2::VBlank.offset] = lowByte(minusOne(r->vBlank));
    out[Type2::VSync.offset] =
        setBits(setBits(0, 7, 4, minusOne(r->vOffset)), 3, 0, minusOne(r->vSyncWidth));
    std::memcpy(p, out, sizeof out);
}

// The formula is clipped to 2, so stored values 3 to 7 all read as 2; encodeType3 puts the stored
// one back through keepClipped. The width byte covers 8 to 2048 pixels and the 7-bit rate covers 1
// to 128 Hz.
void decodeType3(const unsigned char *p, DidType3ShortTimingDesc *r)
{
    const unsigned flags = p[Type3::Flags.offset];
    r->preferred = bit(flags, 7);
    // Example: a stored formula of 5 reads as 2. If the record still holds 2 when written, 5 is
    // kept.
    r->formula = std::min(bits(flags, 6, 4), 2u);
    r->aspect = bits(flags, 3, 0);
    r->hActive = p[Type3::HActive.offset] * 8u + 8u;
    r->interlaced = bit(p[Type3::Rate.offset], 7);
    r->refresh = bits(p[Type3::Rate.offset], 6, 0) + 1;
}

// All three bytes are written straight into p, and stored is read before each write. Callers pass
// a separate copy as stored (encodeInPlace, or the old payload in setDescriptors), so writing p
// does not change what is read.
void encodeType3(const DidType3ShortTimingDesc *r, const unsigned char *stored, unsigned char *p)
{
    // With no stored bytes the flags read as 0, but they are used only on the stored branches
    // below.
    const unsigned storedFlags = stored != nullptr ? stored[Type3::Flags.offset] : 0u;
    const unsigned formula =
        stored != nullptr ? keepClipped(r->formula, bits(storedFlags, 6, 4), 2) : r->formula;
    const unsigned aspect =
        stored != nullptr ? keepClipped(r->aspect, bits(storedFlags, 3, 0), 8) : r->aspect;
    quint8 flags = setBit(0, 7, r->preferred & 1u);
    flags = setBits(flags, 6, 4, formula);
    p[Type3::Flags.offset] = setBits(flags, 3, 0, aspect);
    // Example: 1280 becomes 1279 >> 3 = 159, which reads back as 159 * 8 + 8 = 1280.
    p[Type3::HActive.offset] = lowByte(eighthsMinusOne(r->hActive));
    // Example: 60 Hz, not interlaced, gives byte 59. Interlacing adds bit 7.
    p[Type3::Rate.offset] = setBits(setBit(0, 7, r->interlaced & 1u), 6, 0, minusOne(r->refresh));
}

// Byte 1 is not read. The widths are 16-bit values at bytes 2 and 4, and the refresh byte plus 1
// gives 1 to 256.
void decodeType5(const unsigned char *p, DidType5ShortTimingDesc *r)
{
    r->preferred = static_cast<quint8>(bit(p[0], 7));
    r->optionFlag = static_cast<quint8>(bit(p[0], 6));
    r->optionCode = static_cast<quint8>(bits(p[0], 1, 0));
    r->hActive = qFromLittleEndian<quint16>(p + 2) + 1u;
    r->vActive = qFromLittleEndian<quint16>(p + 4) + 1u;
    r->refresh = p[6] + 1u;
}

void encodeType5(const DidType5ShortTimingDesc *r, const unsigned char *stored, unsigned char *p)
{
    // Byte 0 bits 5..2 and the reserved byte 1 are not in the record: they stay as stored.
    quint8 b0 = stored != nullptr ? setBits(setBits(stored[0], 7, 6, 0), 1, 0, 0) : 0;
    b0 = setBit(b0, 7, r->preferred & 1u);
    b0 = setBit(b0, 6, r->optionFlag & 1u);
    p[0] = setBits(b0, 1, 0, r->optionCode);
    p[1] = stored != nullptr ? stored[1] : 0;
    qToLittleEndian(static_cast<quint16>(minusOne(r->hActive)), p + 2);
    qToLittleEndian(static_cast<quint16>(minusOne(r->vActive)), p + 4);
    p[6] = lowByte(minusOne(r->refresh));
}

// The clock has 22 bits, bytes 0-1 and bits 5-0 of byte 2, in 1 kHz steps. Bit 6 of byte 2 marks
// the 17-byte form; GetType6DetDescriptorInfo reads that same bit. The active sizes have 14 bits
// each, and the horizontal blank and offset have 12 bits, with their high nibbles sharing byte 9.
void decodeType6(const unsigned char *p, bool longForm, DidType6DetTimingDesc *r)
{
    // Example: stored 148499 reads as (148499 + 1) / 1000 = 148.5 MHz.
    r->pixelClock = ((qFromLittleEndian<quint16>(p) | bits(p[2], 5, 0) << 16) + 1) / 1000.0;
    r->flag1 = static_cast<quint8>(bit(p[2], 7));
    r->form17 = static_cast<quint8>(bit(p[2], 6));
    r->hActive = (p[3] | bits(p[4], 5, 0) << 8) + 1;
    r->flag2 = static_cast<quint8>(bit(p[4], 7));
    r->vActive = (p[5] | bits(p[6], 5, 0) << 8) + 1;
    r->flag3 = static_cast<quint8>(bit(p[6], 7));
    r->hBlank = (p[7] | bits(p[9], 3, 0) << 8) + 1;
    r->hOffset = (p[8] | bits(p[9], 7, 4) << 8) + 1;
    r->hSyncWidth = p[10] + 1u;
    r->vBlank = p[11] + 1u;
    r->vOffset = p[12] + 1u;
    r->vSyncWidth = bits(p[13], 3, 0) + 1;
    r->code = bits(p[13], 6, 5);
    r->flag4 = static_cast<quint8>(bit(p[13], 7));
    if (longForm) {
        // One step is 3/256: byte 192 reads as 192 * 3 / 256 = 2.25. A byte covers 0 to just under
        // 3.
        r->aspectRatio = p[14] * 3.0 / 256.0;
        r->vImageSize = (p[15] | bits(p[16], 3, 0) << 8) + 1;
        r->vSizeMultiplier = bits(p[16], 7, 4) + 1;
    }
}

// The buffer starts zeroed. With stored bytes, bit 6 of bytes 4 and 6 and bit 4 of byte 13 are
// carried over first. The later setBits calls build on those bytes, so the carried bits survive.
// Bit 6 of byte 2 comes from longForm, not from the record's form17.
void encodeType6(const DidType6DetTimingDesc *r, bool longForm, const unsigned char *stored,
                 unsigned char *p)
{
    unsigned char out[Type6::LongBytes] = {};
    if (stored != nullptr) {
        // Bits without a record field keep their stored value.
        out[4] = setBit(0, 6, bit(stored[4], 6));
        out[6] = setBit(0, 6, bit(stored[6], 6));
        out[13] = setBit(0, 4, bit(stored[13], 4));
    }
    // Example: 148.5 MHz is 148500 steps, stored as 148499. Bits 21-16 go into byte 2.
    const unsigned clock = clockMinusOne(r->pixelClock, 1000.0);
    qToLittleEndian(static_cast<quint16>(clock), out);
    quint8 b2 = setBits(0, 5, 0, bits(clock, 21, 16));
    b2 = setBit(b2, 7, r->flag1 & 1u);
    // Because the form bit follows longForm, a later walk of the payload by
    // GetType6DetDescriptorInfo steps over this descriptor by the size actually written.
    out[2] = setBit(b2, 6, longForm);
    const unsigned hActive = minusOne(r->hActive);
    out[3] = lowByte(hActive);
    out[4] = setBit(setBits(out[4], 5, 0, bits(hActive, 13, 8)), 7, r->flag2 & 1u);
    const unsigned vActive = minusOne(r->vActive);
    out[5] = lowByte(vActive);
    out[6] = setBit(setBits(out[6], 5, 0, bits(vActive, 13, 8)), 7, r->flag3 & 1u);
    const unsigned hBlank = minusOne(r->hBlank);
    const unsigned hOffset = minusOne(r->hOffset);
    out[7] = lowByte(hBlank);
    out[8] = lowByte(hOffset);
    out[9] = setBits(setBits(0, 3, 0, bits(hBlank, 11, 8)), 7, 4, bits(hOffset, 11, 8));
    out[10] = lowByte(minusOne(r->hSyncWidth));
    out[11] = lowByte(minusOne(r->vBlank));
    out[12] = lowByte(minusOne(r->vOffset));
    quint8 b13 = setBits(out[13], 3, 0, minusOne(r->vSyncWidth));
    b13 = setBits(b13, 6, 5, r->code);
    out[13] = setBit(b13, 7, r->flag4 & 1u);
    if (longForm) {
        // Example: 2.25 / 3 * 256 = 192. A ratio of 3.0 or more would scale to 256 or more, which
        // does not fit a byte, so it is capped at 255.
        out[14] = lowByte(std::min(scaled(r->aspectRatio / 3.0, 256.0), 255u));
        const unsigned vImage = minusOne(r->vImageSize);
        out[15] = lowByte(vImage);
        out[16] =
            setBits(setBits(0, 3, 0, bits(vImage, 11, 8)), 7, 4, minusOne(r->vSizeMultiplier));
    }
    // For the short form only the first 14 bytes reach p, so the long-form bytes of out are
    // dropped.
    std::memcpy(p, out, longForm ? Type6::LongBytes : Type6::ShortBytes);
}

} // namespace

// ---- counts ---------------------------------------------------------------------------------

unsigned DisplayIDBlock::GetNumOfType1DetTimingDescriptors(unsigned index) const
{
    // Example: a 60-byte payload gives 3. A zero length, or one that is not a whole number of
    // 20-byte descriptors, gives 0. This type has no upper bound on the count.
    unsigned length = 0;
    if (payload(index, &length) == nullptr || length == 0 || length % Type1::DescriptorBytes != 0)
        return 0;
    return length / Type1::DescriptorBytes;
}

unsigned DisplayIDBlock::GetNumOfType2DetTimingDescriptors(unsigned index) const
{
    // A partial descriptor, an empty payload or more than 22 descriptors all count as 0.
    unsigned length = 0;
    if (payload(index, &length) == nullptr || length % Type2::DescriptorBytes != 0)
        return 0;
    const unsigned count = length / Type2::DescriptorBytes;
    return count >= 1 && count <= 22 ? count : 0u;
}

unsigned DisplayIDBlock::GetNumOfType3ShortTimingDescriptors(unsigned index) const
{
    // A partial descriptor, an empty payload or more than 82 descriptors all count as 0.
    unsigned length = 0;
    if (payload(index, &length) == nullptr || length % Type3::DescriptorBytes != 0)
        return 0;
    const unsigned count = length / Type3::DescriptorBytes;
    return count >= 1 && count <= 82 ? count : 0u;
}

unsigned DisplayIDBlock::GetNumOfType4DmtTimingDescriptors(unsigned index) const
{
    // Each DMT code is one byte, so the payload length is the count, accepted from 1 to 248.
    unsigned length = 0;
    if (payload(index, &length) == nullptr)
        return 0;
    return length >= 1 && length <= 248 ? length : 0u;
}

unsigned DisplayIDBlock::GetNumOfType5ShortTimingDescriptors(unsigned index) const
{
    // A partial descriptor, an empty payload or more than 53 descriptors all count as 0.
    unsigned length = 0;
    if (payload(index, &length) == nullptr || length % Type5::DescriptorBytes != 0)
        return 0;
    const unsigned count = length / Type5::DescriptorBytes;
    return count >= 1 && count <= 53 ? count : 0u;
}

std::unique_ptr<unsigned[]> DisplayIDBlock::GetNumOfType6DetTimingDescriptors(unsigned index) const
{
    // The caller owns the returned pair: [0] is the long (17-byte) count and [1] the short
    // (14-byte) count. The pair stays {0, 0} for an unusable length.
    std::unique_ptr<unsigned[]> result(new unsigned[2]{0, 0});
    unsigned length = 0;
    if (payload(index, &length) == nullptr || length == 0)
        return result;
    unsigned longCount = 0;
    unsigned shortCount = 0;
    // An all-short split is tried first, then all-long, then the smallest long count whose
    // remainder splits into short ones. Example: 45 fits neither alone, but k = 1 leaves 28 = 2 *
    // 14, giving 1 long and 2 short. The sizes alone do not give the order, which
    // GetType6DetDescriptorInfo reads from the bytes.
    if (length % Type6::ShortBytes == 0) {
        shortCount = length / Type6::ShortBytes;
    } else if (length % Type6::LongBytes == 0) {
        longCount = length / Type6::LongBytes;
    } else {
        for (unsigned k = 1; Type6::LongBytes * k <= length; ++k) {
            if ((length - Type6::LongBytes * k) % Type6::ShortBytes == 0) {
                longCount = k;
                shortCount = (length - Type6::LongBytes * k) / Type6::ShortBytes;
                break;
            }
        }
    }
    const unsigned total = longCount + shortCount;
    if (total >= 1 && total <= 17) {
        result[0] = longCount;
        result[1] = shortCount;
    }
    return result;
}

std::unique_ptr<bool[]> DisplayIDBlock::GetType6DetDescriptorInfo(unsigned index,
                                                                  unsigned count) const
{
    unsigned length = 0;
    const unsigned char *p = payload(index, &length);
    if (p == nullptr)
        return nullptr;
    // The sizes are read from each descriptor's own bit 6 of byte 2, stepping 17 or 14 bytes at a
    // time. Entries the walk does not reach stay false through value-initialisation. A count of 0
    // still allocates one entry, so a non-null array comes back whenever the block has a payload.
    std::unique_ptr<bool[]> sizes(new bool[count == 0 ? 1 : count]());
    unsigned pos = 0;
    // The walk needs pos + 3 <= length so that byte 2 of the next descriptor lies inside the
    // payload.
    for (unsigned k = 0; k < count && pos + 3 <= length; ++k) {
        sizes[k] = bit(p[pos + 2], 6) != 0;
        pos += sizes[k] ? Type6::LongBytes : Type6::ShortBytes;
    }
    return sizes;
}

// ---- readers --------------------------------------------------------------------------------

namespace {

// Decodes descriptor DESC of a payload of fixed-size descriptors, when it lies wholly inside
// the payload. Counting in whole descriptors keeps a huge DESC from wrapping the bound.
template <typename Record, typename Decode>
void readFixedDescriptor(const unsigned char *payloadBytes, unsigned length, unsigned desc,
                         unsigned size, Record *record, Decode decode)
{
    // Example: with a 40-byte payload and 20-byte descriptors, desc 0 and 1 are decoded. For desc
    // 2 the record is left untouched.
    if (payloadBytes != nullptr && record != nullptr && desc < length / size)
        decode(payloadBytes + desc * size, record);
}

} // namespace

void DisplayIDBlock::GetType1DetTimingDescriptor(unsigned index, unsigned desc,
                                                 DidType1DetTimingDesc *record) const
{
    unsigned length = 0;
    const unsigned char *p = payload(index, &length);
    readFixedDescriptor(p, length, desc, Type1::DescriptorBytes, record, decodeType1);
}

void DisplayIDBlock::GetType2DetTimingDescriptor(unsigned index, unsigned desc,
                                                 DidType2DetTimingDesc *record) const
{
    unsigned length = 0;
    const unsigned char *p = payload(index, &length);
    readFixedDescriptor(p, length, desc, Type2::DescriptorBytes, record, decodeType2);
}

void DisplayIDBlock::GetType3ShortTimingDescriptor(unsigned index, unsigned desc,
                                                   DidType3ShortTimingDesc *record) const
{
    unsigned length = 0;
    const unsigned char *p = payload(index, &length);
    readFixedDescriptor(p, length, desc, Type3::DescriptorBytes, record, decodeType3);
}

void DisplayIDBlock::GetType4DmtTimingDescriptor(unsigned index, unsigned desc,
                                                 DidType4DmtTimingDesc *record) const
{
    unsigned length = 0;
    const unsigned char *p = payload(index, &length);
    if (p == nullptr || record == nullptr || desc >= length)
        return;
    // Every code in the block shares the code type taken from bits 7-6 of the stored revision
    // byte. SetType4DmtTimingDescriptors writes it there.
    record->codeType = bits(m_map[index].revision, 7, 6);
    record->code = p[desc];
}

void DisplayIDBlock::GetType5ShortTimingDescriptor(unsigned index, unsigned desc,
                                                   DidType5ShortTimingDesc *record) const
{
    unsigned length = 0;
    const unsigned char *p = payload(index, &length);
    readFixedDescriptor(p, length, desc, Type5::DescriptorBytes, record, decodeType5);
}

void DisplayIDBlock::GetType6DetTimingDescriptor(unsigned index, unsigned desc, const bool *sizes,
                                                 DidType6DetTimingDesc *record) const
{
    unsigned length = 0;
    const unsigned char *p = payload(index, &length);
    if (p == nullptr || record == nullptr || sizes == nullptr)
        return;
    // Walk only as far as the payload reaches, so a wild index reads no size past the
    // descriptors that can exist.
    unsigned offset = 0;
    for (unsigned k = 0; k < desc && offset < length; ++k)
        offset += sizes[k] ? Type6::LongBytes : Type6::ShortBytes;
    if (offset >= length)
        return;
    const unsigned size = sizes[desc] ? Type6::LongBytes : Type6::ShortBytes;
    if (offset + size <= length)
        decodeType6(p + offset, sizes[desc], record);
}

void DisplayIDBlock::GetVesaTimingsDataBlock(unsigned index, unsigned char **bitmap) const
{
    unsigned length = 0;
    const unsigned char *p = payload(index, &length);
    // *bitmap is set to the payload's own bytes, not a copy. It is left untouched unless the
    // payload is exactly 10 bytes.
    if (p != nullptr && bitmap != nullptr && length == VesaTimings::PayloadBytes)
        *bitmap = const_cast<unsigned char *>(p);
}

void DisplayIDBlock::GetCeaTimingsDataBlock(unsigned index, unsigned char **bitmap) const
{
    unsigned length = 0;
    const unsigned char *p = payload(index, &length);
    // As for the VESA bitmap, but the payload must be exactly 8 bytes.
    if (p != nullptr && bitmap != nullptr && length == CeaTimings::PayloadBytes)
        *bitmap = const_cast<unsigned char *>(p);
}

// ---- writers of a whole block ----------------------------------------------------------------

namespace {

// Old payload of a block, kept while the block is resized, so that rewritten descriptors can
// keep stored bits their records do not carry.
std::vector<unsigned char> copyOf(const unsigned char *p, unsigned length)
{
    return std::vector<unsigned char>(p, p + length);
}

} // namespace

template <typename Encode>
void DisplayIDBlock::setDescriptors(unsigned index, unsigned count, unsigned size, Encode encode)
{
    // A failed resize returns before anything is written or the checksums are touched.
    unsigned length = 0;
    const unsigned char *old = payload(index, &length);
    if (old == nullptr)
        return;
    const std::vector<unsigned char> before = copyOf(old, length);
    if (!resizePayload(index, int(count * size) - int(length)))
        return;
    // The payload pointer is fetched again after the resize instead of reusing old. The old bytes
    // come from the copy in before.
    unsigned char *p = payload(index);
    for (unsigned k = 0; k < count; ++k) {
        const unsigned at = k * size;
        // A record is given old bytes only where a whole old descriptor stood at the same offset.
        // With 3 old and 5 new, k = 0 to 2 keep their stored bits and k = 3 and 4 are encoded from
        // their records alone.
        encode(k, at + size <= before.size() ? before.data() + at : nullptr, p + at);
    }
    checksumsAfterWrite();
}

void DisplayIDBlock::SetType1DetTimingDescriptors(unsigned index, unsigned oldCount,
                                                  unsigned newCount,
                                                  const DidType1DetTimingDesc *records)
{
    Q_UNUSED(oldCount) // the payload itself tells the old size
    if (records == nullptr)
        return;
    setDescriptors(index, newCount, Type1::DescriptorBytes,
                   [records](unsigned k, const unsigned char *stored, unsigned char *out) {
                       encodeType1(&records[k], stored, out);
                   });
}

void DisplayIDBlock::SetType2DetTimingDescriptors(unsigned index, unsigned oldCount,
                                                  unsigned newCount,
                                                  const DidType2DetTimingDesc *records)
{
    Q_UNUSED(oldCount)
    if (records == nullptr)
        return;
    // A type 2 descriptor has no stored bits beyond its record.
    setDescriptors(index, newCount, Type2::DescriptorBytes,
                   [records](unsigned k, const unsigned char *, unsigned char *out) {
                       encodeType2(&records[k], out);
                   });
}

void DisplayIDBlock::SetType3ShortTimingDescriptors(unsigned index, unsigned oldCount,
                                                    unsigned newCount,
                                                    const DidType3ShortTimingDesc *records)
{
    Q_UNUSED(oldCount)
    if (records == nullptr)
        return;
    setDescriptors(index, newCount, Type3::DescriptorBytes,
                   [records](unsigned k, const unsigned char *stored, unsigned char *out) {
                       encodeType3(&records[k], stored, out);
                   });
}

// DMT codes are written one byte each with no descriptor encoding, and the payload is resized to
// exactly newCount bytes.
void DisplayIDBlock::SetType4DmtTimingDescriptors(unsigned index, unsigned oldCount,
                                                  unsigned newCount,
                                                  const DidType4DmtTimingDesc *records)
{
    Q_UNUSED(oldCount)
    unsigned length = 0;
    if (payload(index, &length) == nullptr || records == nullptr)
        return;
    if (!resizePayload(index, int(newCount) - int(length)))
        return;
    unsigned char *p = payload(index);
    if (newCount > 0) {
        // The code type is block-wide: bits 7..6 of the revision byte.
        const auto revision = static_cast<quint8>(bits(records[0].codeType, 1, 0) * 64 + 1);
        writeRevision(index, revision);
    }
    for (unsigned k = 0; k < newCount; ++k)
        p[k] = lowByte(records[k].code);
    checksumsAfterWrite();
}

void DisplayIDBlock::SetType5ShortTimingDescriptors(unsigned index, unsigned oldCount,
                                                    unsigned newCount,
                                                    const DidType5ShortTimingDesc *records)
{
    Q_UNUSED(oldCount)
    if (records == nullptr)
        return;
    setDescriptors(index, newCount, Type5::DescriptorBytes,
                   [records](unsigned k, const unsigned char *stored, unsigned char *out) {
                       encodeType5(&records[k], stored, out);
                   });
}

void DisplayIDBlock::SetType6DetTimingDescriptors(unsigned index, unsigned oldCount,
                                                  unsigned newCount, const bool *oldSizes,
                                                  const bool *newSizes,
                                                  const DidType6DetTimingDesc *records)
{
    unsigned length = 0;
    const unsigned char *old = payload(index, &length);
    // newSizes may be null only when the block is emptied to no descriptors.
    if (old == nullptr || records == nullptr || (newCount > 0 && newSizes == nullptr))
        return;
    const std::vector<unsigned char> before = copyOf(old, length);
    // The new payload size is the sum of 17 or 14 bytes per newSizes entry.
    unsigned newSize = 0;
    for (unsigned k = 0; k < newCount; ++k)
        newSize += newSizes[k] ? Type6::LongBytes : Type6::ShortBytes;
    if (!resizePayload(index, int(newSize) - int(length)))
        return;
    unsigned char *p = payload(index);
    unsigned at = 0;
    unsigned oldAt = 0;
    for (unsigned k = 0; k < newCount; ++k) {
        const unsigned size = newSizes[k] ? Type6::LongBytes : Type6::ShortBytes;
        // A descriptor written where an old one of the same form stood keeps its spare bits.
        const unsigned oldSize = (oldSizes != nullptr && k < oldCount)
                                     ? (oldSizes[k] ? Type6::LongBytes : Type6::ShortBytes)
                                     : 0u;
        // Old and new layouts are walked side by side. Example: old {long, short} and new {long,
        // long}: k = 0 keeps its stored bits, while k = 1 starts at 17 in both layouts but changes
        // form, so it gets none. Once an earlier descriptor changes size, later ones no longer
        // line up either.
        const bool sameSpot = oldSize == size && oldAt == at && at + size <= before.size();
        encodeType6(&records[k], newSizes[k], sameSpot ? before.data() + at : nullptr, p + at);
        at += size;
        oldAt += oldSize;
    }
    checksumsAfterWrite();
}

void DisplayIDBlock::SetVesaTimingsDataBlock(unsigned index, const bool *flags)
{
    unsigned length = 0;
    unsigned char *p = payload(index, &length);
    if (p == nullptr || flags == nullptr || length < VesaTimings::PayloadBytes)
        return;
    // Flag k goes to bit k % 8 of byte k / 8; for example, flag 10 is bit 2 of byte 1. flags must
    // hold 80 entries, and bytes past the tenth are not touched.
    for (unsigned k = 0; k < VesaTimings::PayloadBytes * 8; ++k)
        p[k / 8] = setBit(p[k / 8], k % 8, flags[k]);
    checksumsAfterWrite();
}

void DisplayIDBlock::SetCeaTimingsDataBlock(unsigned index, const bool *flags)
{
    unsigned length = 0;
    unsigned char *p = payload(index, &length);
    if (p == nullptr || flags == nullptr || length < CeaTimings::PayloadBytes)
        return;
    // The same layout as the VESA bitmap, with 64 flags over 8 bytes.
    for (unsigned k = 0; k < CeaTimings::PayloadBytes * 8; ++k)
        p[k / 8] = setBit(p[k / 8], k % 8, flags[k]);
    checksumsAfterWrite();
}

// ---- writers of one descriptor in place ------------------------------------------------------

namespace {

// Rewrites the Size bytes at p from record; encode sees the bytes that stood there, so that the
// bits the record does not carry keep their values.
template <unsigned Size, typename Record, typename Encode>
void encodeInPlace(const Record *record, unsigned char *p, Encode encode)
{
    // encode reads stored while it writes p. Type III writes p byte by byte, so stored has to be a
    // separate copy taken before the first write, not p itself.
    unsigned char stored[Size];
    std::memcpy(stored, p, Size);
    encode(record, stored, p);
}

} // namespace

void DisplayIDBlock::SetType1DetTimingDescriptor(unsigned index, unsigned desc,
                                                 const DidType1DetTimingDesc *record)
{
    // Checking desc against the count also rejects a payload that is not a whole number of
    // descriptors. This proves the payload exists before it is fetched below without a length.
    if (record == nullptr || desc >= GetNumOfType1DetTimingDescriptors(index))
        return;
    encodeInPlace<Type1::DescriptorBytes>(record, payload(index) + desc * Type1::DescriptorBytes,
                                          encodeType1);
    checksumsAfterWrite();
}

void DisplayIDBlock::SetType2DetTimingDescriptor(unsigned index, unsigned desc,
                                                 const DidType2DetTimingDesc *record)
{
    if (record == nullptr || desc >= GetNumOfType2DetTimingDescriptors(index))
        return;
    // Type II has no stored bits beyond its record, so its 11 bytes are rebuilt from the record
    // without copying the old ones.
    encodeType2(record, payload(index) + desc * Type2::DescriptorBytes);
    checksumsAfterWrite();
}

void DisplayIDBlock::SetType3ShortTimingDescriptor(unsigned index, unsigned desc,
                                                   const DidType3ShortTimingDesc *record)
{
    if (record == nullptr || desc >= GetNumOfType3ShortTimingDescriptors(index))
        return;
    // The copy of the old 3 bytes keeps a stored formula above 2 and an aspect above 8 when the
    // record holds the clipped value.
    encodeInPlace<Type3::DescriptorBytes>(record, payload(index) + desc * Type3::DescriptorBytes,
                                          encodeType3);
    checksumsAfterWrite();
}
