/*
 * Models one DisplayID section held in a caller-owned buffer: a base section with its extension
 * sections stored behind it, a stand-alone extension section, or a section wrapped in an EDID
 * extension block. The constructor finds the section's start and room. rebuildMap walks the
 * section's data blocks into m_map, per-kind counters, used bytes and free room. Changes go
 * through moveData, which inserts or removes bytes and moves the checksum and any trailing
 * sections. Each change then rebuilds the map and calls checksumsAfterWrite, which recomputes the
 * checksums only when the summed bytes differ from the snapshot taken at the last recompute.
 */
#include "displayidblock.h"

#include "displayidlayout.h"
#include "model/bits.h"
#include "model/callbackcontext.h"

#include <algorithm>
#include <cstring>

using namespace DisplayIDLayout;

namespace {

bool isZero(const unsigned char *data, unsigned count)
{
    // A count of 0 answers true, so an empty tail counts as clean.
    for (unsigned i = 0; i < count; ++i) {
        if (data[i] != 0)
            return false;
    }
    return true;
}

} // namespace

DisplayIDBlock::DisplayIDBlock(unsigned char *buffer, unsigned size, unsigned startOffsetValue,
                               CallbackContext *context)
    : DataBlock(startOffsetValue, context)
{
    // The base test comes first: a section at the buffer start with a non-zero product type is a
    // base section. The extension test takes the wrapped form or a section whose product type is
    // 0.
    if (IsDisplayIDBaseBlock(buffer, size)) {
        rawData = buffer;
        m_section = buffer;
        m_size = size;
        m_base = true;
    } else if (IsDisplayIDExtBlock(buffer, size)) {
        rawData = buffer;
        if (buffer[0] == EdidExtensionTag) {
            m_section = buffer + WrappedSectionByte;
            m_wrapped = true;
            // Location queries count from the section, so the start offset moves past the EDID tag
            // byte.
            startOffset += WrappedSectionByte;
            m_size = std::min(size, ExtensionBlockBytes);
        } else {
            // A stand-alone section takes a 128-byte block, or the bytes the caller gives it when
            // they are fewer (sections placed one behind the other by their lengths); a longer
            // section all of its own.
            m_section = buffer;
            // The length byte can claim more than the block gives, so m_size covers the whole
            // claimed section. IsSectionCut then compares the claimed length against this room.
            m_size = std::max(std::min(size, ExtensionBlockBytes),
                              unsigned{buffer[LengthByte]} + SectionOverhead);
        }
    }
    // The map comes first: rememberSummedBytes needs IsSectionCut, and later writes compare
    // against this first snapshot.
    rebuildMap();
    rememberSummedBytes();
}

DisplayIDBlock::~DisplayIDBlock() = default;

// ---- recognition ----------------------------------------------------------------------------

bool DisplayIDBlock::sectionTest(const unsigned char *section, unsigned size, unsigned maxLength)
{
    // Accepts versions 0x11 to 0x13 only. The section, its length plus the overhead bytes, must
    // lie wholly inside size.
    if (section == nullptr || size < SectionOverhead)
        return false;
    const unsigned version = section[VersionByte];
    const unsigned length = section[LengthByte];
    if (version < 0x11 || version > 0x13)
        return false;
    return length <= maxLength && length + SectionOverhead <= size;
}

bool DisplayIDBlock::IsDisplayIDBaseBlock(const unsigned char *buffer, unsigned size)
{
    // The size must cover the whole claimed section, not only the header bytes the size test
    // reads.
    const unsigned sectionSize = HeaderSectionSize(buffer, size, true);
    return sectionSize != 0 && sectionSize <= size;
}

unsigned DisplayIDBlock::HeaderSectionSize(const unsigned char *buffer, unsigned given, bool base)
{
    // Answers 0 for "not a section" and otherwise the bytes the section claims.
    if (buffer == nullptr || given == 0)
        return 0;
    const unsigned version = buffer[VersionByte];
    if (version < 0x11 || version > 0x13)
        return 0;
    // Too few bytes to read the length byte: answers the smallest section, which lets a caller ask
    // for more bytes.
    if (given <= LengthByte)
        return SectionOverhead;
    if (buffer[LengthByte] > MaxSectionLength)
        return 0;
    // The product type is tested only when the buffer reaches it: it must be non-zero exactly when
    // base is true.
    if (given > ProductTypeByte && (buffer[ProductTypeByte] != 0) != base)
        return 0;
    return buffer[LengthByte] + SectionOverhead;
}

bool DisplayIDBlock::IsDisplayIDExtBlock(const unsigned char *buffer, unsigned size)
{
    if (buffer == nullptr || size < SectionOverhead)
        return false;
    if (buffer[0] != EdidExtensionTag) {
        // Stand-alone: a section of up to 251 data bytes, whole in the bytes given.
        return buffer[ProductTypeByte] == 0 && sectionTest(buffer, size, MaxSectionLength);
    }
    // Wrapped: an EDID extension block always comes whole.
    if (size < ExtensionBlockBytes)
        return false;
    // Wrapped in an EDID extension block: section in bytes 1..126, block checksum at 127.
    // Monitors put their own product type in byte 2 of the section, so it is not tested.
    return sectionTest(buffer + WrappedSectionByte, WrappedChecksumByte - WrappedSectionByte,
                       PaddedExtensionLength);
}

bool DisplayIDBlock::InitBaseBlockBuffer(unsigned char *buffer, unsigned size, unsigned version)
{
    if (buffer == nullptr || size < SectionOverhead)
        return false;
    // The section gets length 0, so its checksum sits right behind the header at HeaderBytes.
    buffer[VersionByte] = lowByte(version);
    buffer[LengthByte] = 0;
    buffer[ProductTypeByte] = 2; // stand-alone display
    buffer[ExtensionCountByte] = 0;
    buffer[HeaderBytes] = computeOneByteCheckSum(buffer, HeaderBytes);
    return true;
}

bool DisplayIDBlock::InitExtBlockBuffer(unsigned char *buffer, unsigned size, unsigned version,
                                        bool standAlone)
{
    // Even a stand-alone section needs a full extension block of room here, unlike
    // InitBaseBlockBuffer.
    if (buffer == nullptr || size < ExtensionBlockBytes)
        return false;
    if (standAlone) {
        buffer[VersionByte] = lowByte(version);
        buffer[LengthByte] = 0;
        buffer[ProductTypeByte] = 0;
        buffer[ExtensionCountByte] = 0;
        buffer[HeaderBytes] = computeOneByteCheckSum(buffer, HeaderBytes);
        return true;
    }
    // Zero filling leaves the section length, product type and extension count at 0 and clears any
    // padding. Then the section checksum is written, then the block checksum over everything
    // before WrappedChecksumByte, including the section checksum.
    std::memset(buffer, 0, ExtensionBlockBytes);
    buffer[0] = EdidExtensionTag;
    unsigned char *section = buffer + WrappedSectionByte;
    section[VersionByte] = lowByte(version);
    section[HeaderBytes] = computeOneByteCheckSum(section, HeaderBytes);
    buffer[WrappedChecksumByte] = computeOneByteCheckSum(buffer, WrappedChecksumByte);
    return true;
}

unsigned DisplayIDBlock::getMinDataBlockSize(DisplayBlockID id)
{
    const DidKindInfo *info = didKindInfo(id);
    return info != nullptr ? info->minSize : 0;
}

unsigned DisplayIDBlock::tagOfKind(DisplayBlockID id)
{
    const DidKindInfo *info = didKindInfo(id);
    return info != nullptr ? info->tag : NoTag;
}

DisplayBlockID DisplayIDBlock::kindOfTag(unsigned tag)
{
    // Scans the kinds in order and answers the first kind whose tag matches, or DidBlockNone.
    for (unsigned id = DidBlockProductId; id <= DidBlockTiledDisplay; ++id) {
        const auto kind = static_cast<DisplayBlockID>(id);
        if (didKindInfo(kind)->tag == tag)
            return kind;
    }
    return DidBlockNone;
}

// ---- queries --------------------------------------------------------------------------------

unsigned DisplayIDBlock::sectionLength() const
{
    return m_section != nullptr ? m_section[LengthByte] : 0u;
}

unsigned DisplayIDBlock::GetSectionRoom() const
{
    if (m_section == nullptr)
        return 0;
    // A wrapped section may use the block up to, but not including, the EDID block checksum. Other
    // sections use m_size.
    return m_wrapped ? WrappedChecksumByte - WrappedSectionByte : m_size;
}

bool DisplayIDBlock::IsSectionCut() const
{
    return m_section != nullptr && sectionLength() + SectionOverhead > GetSectionRoom();
}

unsigned DisplayIDBlock::dataAreaBytes() const
{
    const unsigned room = GetSectionRoom();
    // Caps the data area by the room, so a length byte that claims too much never lets a walk read
    // past the buffer.
    return std::min(sectionLength(), room > HeaderBytes ? room - HeaderBytes : 0u);
}

bool DisplayIDBlock::isPadded() const
{
    const unsigned length = sectionLength();
    // A padded section has the largest length its kind allows. It cannot grow, only fill its zero
    // padding.
    return m_base ? length == PaddedBaseLength : length == PaddedExtensionLength;
}

unsigned DisplayIDBlock::maxSectionLength() const
{
    if (m_section == nullptr)
        return 0;
    if (m_wrapped)
        return PaddedExtensionLength;
    // m_size comes from the constructor or from moveData, so a stand-alone extension can grow only
    // as far as its current room.
    if (!m_base)
        return m_size - SectionOverhead;
    // A base section leaves room for the extension sections stored behind it.
    const unsigned reserved = SectionOverhead + heldExtensionBytes();
    if (m_size <= reserved)
        return 0;
    // For example, with one extension counted and no held bytes set, ExtensionBlockBytes bytes are
    // kept free behind the section. The result is also never above MaxSectionLength.
    return std::min(MaxSectionLength, m_size - reserved);
}

unsigned DisplayIDBlock::trailingBytes(unsigned length) const
{
    // A packed extension section's block ends with it: the bytes behind lie past it.
    if (IsPacked() && !m_base)
        return heldExtensionBytes();
    if (!m_base)
        return 0;
    const unsigned end = length + SectionOverhead;
    if (m_size <= end)
        return 0;
    // Only the held bytes that actually fit in m_size behind the section end are counted.
    return std::min(heldExtensionBytes(), m_size - end);
}

unsigned DisplayIDBlock::heldExtensionBytes() const
{
    if (!m_base)
        return IsPacked() ? m_heldBytes : 0u;
    // An explicitly set count wins. Otherwise a base section holds one full extension block per
    // extension counted in its header.
    return m_heldBytesSet ? m_heldBytes : ExtensionBlockBytes * m_section[ExtensionCountByte];
}

void DisplayIDBlock::SetHeldExtensionBytes(unsigned bytes, unsigned leastBlock)
{
    if (m_section == nullptr || m_wrapped || (m_heldBytesSet && bytes == m_heldBytes))
        return;
    // An extension section holds the blocks behind it only when its block is the section alone.
    if (!m_base && m_size != GetDIDBlockSize())
        return;
    m_heldBytes = bytes;
    m_heldBytesSet = true;
    // m_leastBlock is a floor for the extension's block end, so a shrink never moves the trailing
    // sections below it.
    m_leastBlock = m_base ? 0u : leastBlock;
    // The free room depends on the held bytes through maxSectionLength and trailingBytes.
    rebuildMap(); // the room behind the section changed
}

unsigned DisplayIDBlock::blockEndFor(unsigned length) const
{
    // For example, with length 10 and a floor of 64, the block still ends at 64 even though the
    // section needs fewer bytes.
    return std::max(length + SectionOverhead, m_leastBlock);
}

bool DisplayIDBlock::IsPacked() const
{
    // A base section always carries its extensions behind it. An extension section does so only
    // after SetHeldExtensionBytes has given it a non-zero count.
    return m_section != nullptr && (m_base || (m_heldBytesSet && m_heldBytes > 0));
}

void DisplayIDBlock::SetKeptBehind(unsigned first, unsigned last, unsigned most)
{
    if (!IsPacked() || m_base || last < first)
        return;
    m_keptFirst = first;
    // Stores an inclusive range: first 5 and last 9 give a length of 5.
    m_keptLength = last - first + 1;
    m_mostShrink = most;
}

bool DisplayIDBlock::ShrinkLeavesKeptOut(unsigned bytes, unsigned *first, unsigned *last) const
{
    // A shrink of up to m_mostShrink bytes keeps the protected range inside what remains, and so
    // is allowed.
    if (m_keptLength == 0 || bytes <= m_mostShrink)
        return false;
    if (first != nullptr)
        *first = m_keptFirst;
    if (last != nullptr)
        *last = m_keptFirst + m_keptLength - 1;
    return true;
}

unsigned DisplayIDBlock::counter(DisplayBlockID id) const
{
    return id < 22 ? m_counters[id] : 0u;
}

unsigned DisplayIDBlock::GetVersion() const
{
    return m_section != nullptr ? m_section[VersionByte] : 0u;
}

unsigned DisplayIDBlock::GetNumOfExtensions() const
{
    return m_base ? m_section[ExtensionCountByte] : 0u;
}

bool DisplayIDBlock::SupportExtensions() const
{
    return m_base;
}

unsigned DisplayIDBlock::GetChecksum() const
{
    if (m_section == nullptr || IsSectionCut())
        return 0;
    // The checksum sits right after the data area. A cut section has no readable checksum, so both
    // answers are 0.
    return m_section[HeaderBytes + sectionLength()];
}

unsigned DisplayIDBlock::GetComputedChecksum() const
{
    if (m_section == nullptr || IsSectionCut())
        return 0;
    return computeOneByteCheckSum(m_section, HeaderBytes + sectionLength());
}

bool DisplayIDBlock::GetWrappedBlockChecksum(unsigned *stored, unsigned *computed) const
{
    if (m_section == nullptr || !m_wrapped || !stored || !computed)
        return false;
    *stored = rawData[WrappedChecksumByte];
    *computed = computeOneByteCheckSum(rawData, WrappedChecksumByte);
    // The wrapping EDID block checksum covers the whole block up to its last byte, the section
    // checksum included.
    return true;
}

unsigned DisplayIDBlock::GetDIDBlockSize() const
{
    return m_section != nullptr ? sectionLength() + SectionOverhead : 0u;
}

unsigned DisplayIDBlock::GetBlockSize() const
{
    if (m_section == nullptr)
        return 0;
    if (m_base)
        return GetDIDBlockSize();
    // A base section's size leaves out the extension sections stored behind it. A wrapped one
    // always reports the full EDID extension block.
    return m_wrapped ? ExtensionBlockBytes : m_size;
}

unsigned DisplayIDBlock::GetNumOfAvailableBytes() const
{
    // The map may be older than the length byte that cut the section.
    return IsSectionCut() ? 0u : m_freeBytes;
}

bool DisplayIDBlock::IsBaseBlock() const
{
    return m_base;
}

unsigned DisplayIDBlock::GetNumOfDataBlocks() const
{
    return m_blockCount;
}

unsigned DisplayIDBlock::GetDataBlockTag(unsigned index) const
{
    return index < m_blockCount ? m_map[index].tag : NoTag;
}

bool DisplayIDBlock::AllowNewDataBlocks() const
{
    // A new block needs at least its header in free bytes, plus a free slot in the fixed-size map.
    return m_section != nullptr && GetNumOfAvailableBytes() >= BlockHeaderBytes
           && m_blockCount < MaxDataBlocks;
}

void DisplayIDBlock::GetSectionHeader(DisplayID_Section_Header *header) const
{
    if (header == nullptr || m_section == nullptr)
        return;
    header->version = m_section[VersionByte];
    header->sectionLength = m_section[LengthByte];
    header->productType = m_section[ProductTypeByte];
    header->extensionCount = m_section[ExtensionCountByte];
}

void DisplayIDBlock::GetDisplayBlockHeader(unsigned index, DisplayID_Block_Header *header) const
{
    if (header == nullptr || index >= m_blockCount)
        return;
    *header = m_map[index];
}

bool DisplayIDBlock::calculateOffset(unsigned index, unsigned &offset) const
{
    if (index >= m_blockCount)
        return false;
    unsigned sum = 0;
    // For example, earlier payloads of 3 and 5 bytes put index 2 at 2 × BlockHeaderBytes + 8 bytes
    // into the data area.
    for (unsigned i = 0; i < index; ++i)
        sum += BlockHeaderBytes + m_map[i].payloadLength;
    offset = sum;
    return true;
}

const unsigned char *DisplayIDBlock::payload(unsigned index, unsigned *length) const
{
    unsigned offset = 0;
    if (m_section == nullptr || !calculateOffset(index, offset))
        return nullptr;
    if (length != nullptr)
        *length = m_map[index].payloadLength;
    // Points past the block's own header, into the section's data area.
    return m_section + HeaderBytes + offset + BlockHeaderBytes;
}

unsigned char *DisplayIDBlock::payload(unsigned index, unsigned *length)
{
    // Shares the const lookup, then drops const, because the buffer itself is writable.
    return const_cast<unsigned char *>(
        static_cast<const DisplayIDBlock *>(this)->payload(index, length));
}

bool DisplayIDBlock::IsDataBlockSupported(DisplayBlockID id) const
{
    if (m_section == nullptr)
        return false;
    switch (id) {
    case DidBlockProductId:
        // A product ID block is allowed only in a base section, and only once.
        return m_base && counter(id) == 0;
    case DidBlockDisplayParams:
    case DidBlockColorChars:
    case DidBlockVesaTimings:
    case DidBlockCeaTimings:
    case DidBlockSerialNumber:
    case DidBlockDeviceData:
    case DidBlockPowerSequencing:
    case DidBlockDisplayInterface:
        // These kinds may appear once per section, as counted by rebuildMap.
        return counter(id) == 0;
    case DidBlockType5Timing:
    case DidBlockType6Timing:
    case DidBlockTiledDisplay:
        // These kinds need section version 0x12 or later, with no count limit.
        return GetVersion() >= 0x12;
    case DidBlockType1Timing:
    case DidBlockType2Timing:
    case DidBlockType3Timing:
    case DidBlockType4Timing:
    case DidBlockRangeLimits:
    case DidBlockAsciiString:
    case DidBlockTransferChars:
    case DidBlockStereoInterface:
    case DidBlockVendorSpecific:
        // These kinds may repeat without limit.
        return true;
    case DidBlockNone:
        break;
    }
    return false;
}

// ---- the map --------------------------------------------------------------------------------

void DisplayIDBlock::rebuildMap()
{
    // Every derived field is reset first, so a section that is missing or cut leaves an empty map
    // and no free room.
    m_blockCount = 0;
    std::fill(std::begin(m_counters), std::end(m_counters), 0u);
    std::fill(std::begin(m_map), std::end(m_map), DisplayID_Block_Header());
    m_usedBytes = 0;
    m_cleanTail = true;
    m_freeBytes = 0;
    if (m_section == nullptr)
        return;

    // The walk reads no byte past the section's room, whatever its length byte says.
    const unsigned length = dataAreaBytes();
    const unsigned char *data = m_section + HeaderBytes;
    unsigned pos = 0;
    bool overrun = false;
    while (pos + BlockHeaderBytes <= length) {
        const unsigned char *header = data + pos;
        const unsigned payloadLength = header[BlockLengthByte];
        // A header of all zeros starts the padding, and the walk ends there.
        if (header[BlockTagByte] == 0 && header[BlockRevisionByte] == 0 && payloadLength == 0)
            break; // zero padding
        // A payload that runs past the data area ends the walk without being recorded. The tail
        // then counts as not clean, so it gives no free room.
        if (pos + BlockHeaderBytes + payloadLength > length) {
            overrun = true; // the payload runs past the data area
            break;
        }
        // Blocks past MaxDataBlocks are still walked, so m_usedBytes stays correct, but they are
        // not recorded.
        if (m_blockCount < MaxDataBlocks) {
            m_map[m_blockCount] = {header[BlockTagByte], header[BlockRevisionByte],
                                   header[BlockLengthByte]};
            ++m_blockCount;
            const DisplayBlockID kind = kindOfTag(header[BlockTagByte]);
            // Transfer-characteristics blocks are never counted, so IsDataBlockSupported puts no
            // limit on them.
            if (kind != DidBlockNone && kind != DidBlockTransferChars)
                ++m_counters[kind];
        }
        pos += BlockHeaderBytes + payloadLength;
    }
    m_usedBytes = pos;
    // pos stops at the padding or at the overrunning block. Only all-zero bytes from there to the
    // data-area end count as free padding.
    m_cleanTail = !overrun && isZero(data + pos, length - pos);

    // A cut section has no room to change in: its end lies past its bytes.
    if (IsSectionCut()) {
        m_lostToKept = 0;
        return;
    }
    // Real room: zero padding after the data blocks, and for a section whose length byte
    // follows its content, the growth still possible within its maximum length. Bytes behind
    // the section that are not zero (another section, say) are no room: the section grows only
    // up to them.
    const unsigned padding = m_cleanTail ? length - pos : 0u;
    const unsigned maxLength = maxSectionLength();
    const unsigned growth = maxLength > length ? maxLength - length : 0u;
    const KeptBytes kept = keptBytes();
    // For example, with length 20, 12 bytes used, a clean tail, a maximum length of 40 and kept
    // bytes whose lost is 5: padding 8, growth 20, lost 5, so 23 free bytes.
    m_lostToKept = kept.length > 0 ? std::min(growth, kept.lost) : 0u;
    if (isPadded())
        m_freeBytes = padding;
    else
        m_freeBytes = padding + growth - m_lostToKept;
}

DisplayIDBlock::KeptBytes DisplayIDBlock::keptBytes() const
{
    KeptBytes kept;
    if (m_section == nullptr || isPadded() || IsSectionCut())
        return kept;
    const unsigned length = sectionLength();
    const unsigned moving = heldExtensionBytes();
    // The bytes a growth up to the maximum length would take, behind the section and the
    // extension sections that move with a base section.
    const unsigned room = m_size - (m_wrapped ? WrappedSectionByte : 0u);
    const unsigned from = length + SectionOverhead + trailingBytes(length);
    // The scan runs from behind the checksum and the trailing bytes up to where full growth would
    // end, capped at the room.
    const unsigned to = std::min(room, maxSectionLength() + SectionOverhead + moving);
    unsigned first = to;
    unsigned last = to;
    for (unsigned i = from; i < to; ++i) {
        // Finds the first and last non-zero bytes. Any zero bytes between them are kept too.
        if (m_section[i] != 0) {
            if (first == to)
                first = i;
            last = i;
        }
    }
    if (first == to)
        return kept;
    // start is an offset in the whole image, while data points into the buffer.
    kept.start = GetStartOffset() + first;
    kept.length = last - first + 1;
    // lost counts every byte from the first kept byte to the scan end. Growth into that span would
    // overwrite kept data.
    kept.lost = to - first;
    kept.data = m_section + first;
    return kept;
}

bool DisplayIDBlock::moveData(unsigned at, int change)
{
    // A zero change succeeds without touching anything, even with no section.
    if (m_section == nullptr || change == 0)
        return change == 0;
    const unsigned length = sectionLength();
    // A cut section, or data blocks of the map that the length byte no longer holds (bytes
    // changed behind the object's back), leave no end to move.
    if (IsSectionCut() || m_usedBytes > length)
        return false;
    // With a dirty tail, the whole data area is treated as content and moved, so no unknown bytes
    // are dropped.
    const unsigned dataEnd = m_cleanTail ? m_usedBytes : length;
    if (at > dataEnd)
        return false;
    unsigned char *data = m_section + HeaderBytes;
    const unsigned trailing = trailingBytes(length);
    unsigned newLength = length;

    if (change > 0) {
        const auto count = static_cast<unsigned>(change);
        if (count > m_freeBytes)
            return false;
        // A padded section keeps its length and uses its padding. Any other section lengthens only
        // as far as its content plus the new bytes need.
        if (!isPadded())
            newLength = std::max(length, dataEnd + count);
        if (newLength + SectionOverhead > m_size)
            return false;
        if (newLength != length) {
            // The section end (checksum and the extension sections behind a base section)
            // moves up first; the bytes between become data area.
            const unsigned moved = std::min(trailing, m_size - (newLength + SectionOverhead));
            if (moved > 0)
                std::memmove(data + newLength + 1, data + length + 1, moved);
            // Clears the old checksum and the new area through the new checksum position. Callers
            // recompute the checksum afterwards.
            std::memset(data + length, 0, newLength - length + 1);
        }
        // Moves the content from at to the data end upward, then zeros the opened gap for the
        // caller to write into.
        std::memmove(data + at + count, data + at, dataEnd - at);
        std::memset(data + at, 0, count);
    } else {
        const auto count = static_cast<unsigned>(-change);
        if (at + count > dataEnd)
            return false;
        // The sections behind a packed extension section move down with it: bytes the base
        // section keeps behind them must stay inside what it saves.
        if (!isPadded() && ShrinkLeavesKeptOut(count))
            return false;
        std::memmove(data + at, data + at + count, dataEnd - at - count);
        // The vacated end of the content becomes zero padding.
        std::memset(data + dataEnd - count, 0, count);
        if (!isPadded())
            newLength = length - count;
        if (newLength != length) {
            data[length] = 0; // old checksum position
            // The bytes behind move down to where the section's block ends now.
            const unsigned oldEnd = blockEndFor(length) - HeaderBytes;
            const unsigned newEnd = blockEndFor(newLength) - HeaderBytes;
            if (trailing > 0 && newEnd < oldEnd) {
                // With a floor set by SetHeldExtensionBytes, newEnd can equal oldEnd. Then nothing
                // moves, and the trailing sections stay in place.
                std::memmove(data + newEnd, data + oldEnd, trailing);
                std::memset(data + newEnd + trailing, 0, oldEnd - newEnd);
            }
            if (IsPacked() && !m_base)
                m_size = newEnd + HeaderBytes;
        }
    }
    // Written last, because the steps above still read the old length through sectionLength.
    m_section[LengthByte] = static_cast<unsigned char>(newLength);
    return true;
}

void DisplayIDBlock::writeHeader(unsigned offset, const DisplayID_Block_Header &header)
{
    // Writes the bytes only: callers rebuild the map afterwards.
    unsigned char *p = m_section + HeaderBytes + offset;
    p[BlockTagByte] = header.tag;
    p[BlockRevisionByte] = header.revision;
    p[BlockLengthByte] = header.payloadLength;
}

void DisplayIDBlock::writeRevision(unsigned index, quint8 revision)
{
    unsigned offset = 0;
    if (m_section == nullptr || !calculateOffset(index, offset))
        return;
    m_section[HeaderBytes + offset + BlockRevisionByte] = revision;
    m_map[index].revision = revision;
}

unsigned DisplayIDBlock::newRevision(unsigned tag) const
{
    // Version 0x12 and later change the revision numbers of these kinds in opposite directions.
    const bool v12 = GetVersion() >= 0x12;
    switch (tag) {
    case DidTagColorChars:
        return 1;
    case DidTagType1Timing:
    case DidTagType3Timing:
        return v12 ? 0u : 1u;
    case DidTagType4Timing:
    case DidTagStereoInterface:
        return v12 ? 1u : 0u;
    default:
        return 0;
    }
}

bool DisplayIDBlock::resizePayload(unsigned index, int change)
{
    unsigned offset = 0;
    if (m_section == nullptr || !calculateOffset(index, offset))
        return false;
    if (change == 0)
        return true;
    const int oldLength = m_map[index].payloadLength;
    const int newLength = oldLength + change;
    // The payload length must fit the one-byte length field.
    if (newLength < 0 || newLength > 255)
        return false;
    // Bytes are added or removed at the end of the payload.
    const unsigned at =
        offset + BlockHeaderBytes + static_cast<unsigned>(std::min(oldLength, newLength));
    if (!moveData(at, change))
        return false;
    // moveData did not touch this block's header, so only the length byte needs updating here.
    m_section[HeaderBytes + offset + BlockLengthByte] = static_cast<unsigned char>(newLength);
    rebuildMap();
    return true;
}

// ---- changes --------------------------------------------------------------------------------

void DisplayIDBlock::UpdateSectionHeader(DisplayID_DataBlock_Tag tag)
{
    const DisplayBlockID kind = kindOfTag(tag);
    if (m_section == nullptr || kind == DidBlockNone || kind == DidBlockTransferChars)
        return;
    const DidKindInfo *info = didKindInfo(kind);
    if (info->minSize > m_freeBytes || m_blockCount >= MaxDataBlocks)
        return;
    // A new block goes right after the last walked block. moveData zero-fills its minSize bytes,
    // and then the header is written.
    const unsigned at = m_usedBytes;
    if (!moveData(at, static_cast<int>(info->minSize)))
        return;
    writeHeader(at, {static_cast<quint8>(tag), static_cast<quint8>(newRevision(tag)),
                     static_cast<quint8>(info->newPayload)});
    rebuildMap();
}

void DisplayIDBlock::SetDisplayBlockHeader(DisplayID_DataBlock_Tag tag, unsigned index)
{
    const DisplayBlockID kind = kindOfTag(tag);
    unsigned offset = 0;
    if (m_section == nullptr || kind == DidBlockNone || kind == DidBlockTransferChars
        || !calculateOffset(index, offset))
        return;
    const DidKindInfo *info = didKindInfo(kind);
    // Only a header of the new-block shape is written, so the data blocks keep their places.
    if (m_map[index].payloadLength != info->newPayload)
        return;
    writeHeader(offset, {static_cast<quint8>(tag), static_cast<quint8>(newRevision(tag)),
                         static_cast<quint8>(info->newPayload)});
    rebuildMap();
}

void DisplayIDBlock::UpdateDisplayBlockHeader(unsigned index, const DisplayID_Block_Header *header)
{
    if (header == nullptr || index >= m_blockCount)
        return;
    // The payload length of the map follows the bytes; only the revision may differ until a
    // writer puts it into the section.
    m_map[index].revision = header->revision;
}

void DisplayIDBlock::AddDataBlock(DisplayBlockID id)
{
    const unsigned minSize = getMinDataBlockSize(id);
    if (m_section == nullptr || minSize == 0 || minSize > m_freeBytes
        || m_blockCount >= MaxDataBlocks)
        return;
    // A transfer-characteristics block is never inserted here: only the checksums are refreshed.
    if (id != DidBlockTransferChars) {
        const auto tag = static_cast<DisplayID_DataBlock_Tag>(tagOfKind(id));
        const unsigned before = m_blockCount;
        UpdateSectionHeader(tag);
        // The block count must have grown by exactly one, which confirms the insert happened,
        // before the new last block is written.
        if (m_blockCount != before + 1)
            return;
        SetDisplayBlockHeader(tag, m_blockCount - 1);
        if (id == DidBlockStereoInterface) {
            DidStereoInterfaceDataBlock stereo;
            stereo.methodLength = 2;
            // A new stereo interface block gets a method length of 2 through the record writer.
            SetStereoInterfaceDataBlock(m_blockCount - 1, &stereo, 0);
        }
    }
    checksumsAfterWrite();
}

void DisplayIDBlock::RemoveDataBlock(unsigned index)
{
    unsigned offset = 0;
    if (m_section == nullptr || !calculateOffset(index, offset))
        return;
    // The whole block, header and payload, is removed, and the later blocks move down.
    const int size = static_cast<int>(BlockHeaderBytes + m_map[index].payloadLength);
    if (!moveData(offset, -size))
        return;
    rebuildMap();
    checksumsAfterWrite();
}

void DisplayIDBlock::SetNumOfExtensions(unsigned count)
{
    if (!m_base)
        return;
    // The count is clamped to one byte. Unless held bytes were set, this also changes
    // heldExtensionBytes and so the free room.
    m_section[ExtensionCountByte] = static_cast<unsigned char>(std::min(count, 255u));
    rebuildMap(); // the room behind the section changed
    checksumsAfterWrite();
}

void DisplayIDBlock::SetProductTypeIdentifier(const DisplayID_Section_Header *header)
{
    if (header == nullptr || m_section == nullptr)
        return;
    // A base section keeps a non-zero product type and a stand-alone extension 0, or the
    // section would no longer be recognised.
    if (m_base && header->productType == 0)
        return;
    // A wrapped extension may take any product type, because IsDisplayIDExtBlock does not test it
    // in the wrapped form.
    if (!m_base && !m_wrapped && header->productType != 0)
        return;
    m_section[ProductTypeByte] = header->productType;
    checksumsAfterWrite();
}

void DisplayIDBlock::AddMandatoryBlocks(const DisplayID_Section_Header *header)
{
    if (header == nullptr || !m_base)
        return;
    const unsigned type = header->productType;
    // Types 3, 4 and 6 need display parameters. Those types and type 2 also need colour
    // characteristics and a type-1 timing. Kinds already present are skipped.
    const bool display = type == 3 || type == 4 || type == 6;
    const bool colours = display || type == 2;
    if (display && counter(DidBlockDisplayParams) == 0)
        AddDataBlock(DidBlockDisplayParams);
    if (colours && counter(DidBlockColorChars) == 0) {
        const unsigned before = m_blockCount;
        AddDataBlock(DidBlockColorChars);
        // The colour record is written only if the add succeeded, and then with one white point.
        if (m_blockCount == before + 1) {
            DidColorCharsDataBlock record;
            record.whitePoints = 1;
            SetColorCharsDataBlock(m_blockCount - 1, &record);
        }
    }
    if (colours && counter(DidBlockType1Timing) == 0)
        AddDataBlock(DidBlockType1Timing);
    checksumsAfterWrite();
}

void DisplayIDBlock::recalcCheckSum()
{
    if (m_section == nullptr)
        return;
    // A cut section's checksum byte would lie past its room: only the EDID block that wraps it
    // has one.
    bool changed = false;
    if (!IsSectionCut()) {
        const unsigned end = HeaderBytes + sectionLength();
        const unsigned char old = m_section[end];
        m_section[end] = computeOneByteCheckSum(m_section, end);
        // Only a change in the section checksum notifies the context; a change in the wrapping
        // block checksum alone does not.
        changed = old != m_section[end];
    }
    if (m_wrapped)
        rawData[WrappedChecksumByte] = computeOneByteCheckSum(rawData, WrappedChecksumByte);
    // Each recompute takes a new snapshot for the next checksumsAfterWrite comparison.
    rememberSummedBytes();
    if (changed && callbackContext != nullptr)
        callbackContext->checksumChanged(this);
}

unsigned DisplayIDBlock::summedBytes(const unsigned char **first) const
{
    // A wrapped section: the block up to its checksum, the section's checksum inside it.
    if (m_wrapped) {
        *first = rawData;
        // For a wrapped section, every byte before the block checksum is summed, including the
        // section checksum.
        return WrappedChecksumByte;
    }
    *first = m_section;
    // Covers the header, the data area and the section checksum. A cut section sums nothing.
    return m_section != nullptr && !IsSectionCut() ? HeaderBytes + sectionLength() + 1 : 0u;
}

void DisplayIDBlock::rememberSummedBytes()
{
    const unsigned char *first = nullptr;
    // The snapshot is capped at the size of m_summed. A longer span never matches that length in
    // checksumsAfterWrite, so it is always recomputed.
    m_summedLength = std::min<unsigned>(summedBytes(&first), sizeof(m_summed));
    if (m_summedLength > 0)
        std::memcpy(m_summed, first, m_summedLength);
}

void DisplayIDBlock::checksumsAfterWrite()
{
    // A write that leaves every byte as it was (a value confirmed unchanged) leaves the checksums
    // too: a checksum that was wrong stays as the display gave it.
    const unsigned char *first = nullptr;
    const unsigned length = summedBytes(&first);
    // An empty span (no section, or a cut one) never matches, so it always recomputes.
    if (length == m_summedLength && length > 0 && std::memcmp(m_summed, first, length) == 0)
        return;
    recalcCheckSum();
}
