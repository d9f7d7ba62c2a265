#include "ceaextblock.h"

#include "cealayout.h"
#include "model/bits.h"

#include <QtEndian>

#include <cstring>

using namespace CeaLayout;

CeaExtBlock::CeaExtBlock(unsigned char *buffer, unsigned int size, unsigned int offset,
                         CallbackContext *context)
    : DataBlock(offset, context)
    , rawData(IsCeaExt(buffer, size) ? buffer : nullptr)
{
    std::memset(m_3DSupport, 0, sizeof(m_3DSupport));
    setBorderActiveState(false);
    rebuildMap();
    rebuild3DSupport();
}

CeaExtBlock::~CeaExtBlock() = default;

bool CeaExtBlock::IsCeaExt(const unsigned char *buffer, unsigned int size)
{
    return buffer != nullptr && size >= BlockSize && buffer[TagByte] == Tag;
}

bool CeaExtBlock::InitBuffer(unsigned char *buffer, unsigned int size)
{
    return initExtensionBlock(buffer, size, Tag, NewRevision);
}

CeaBlockTag CeaExtBlock::dataBlockIDToTag(CeaBlockID id)
{
    CeaBlockTag tag;
    const BlockKind &kind = blockKind(id);
    if (kind.minSize == 0) {
        tag.tagCode = CeaTagCodeInvalid;
        return tag;
    }
    tag.tagCode = kind.tagCode;
    tag.extendedTag = kind.extendedTag;
    tag.setOui(kind.oui);
    return tag;
}

// The kind whose row claims the tags: a row that needs its own OUI (ThisOui) before a row of the
// same tags that takes any.
CeaBlockID CeaExtBlock::dataBlockTagToID(const CeaBlockTag &tag)
{
    CeaBlockID found = CeaBlockDummy;
    for (const BlockKind &kind : BlockKinds) {
        if (kind.minSize == 0 || kind.tagCode != tag.tagCode || kind.extendedTag != tag.extendedTag)
            continue;
        if (kind.ouiUse != ThisOui)
            found = kind.id;
        else if (tag.ouiValue() == kind.oui)
            return kind.id;
    }
    return found;
}

bool CeaExtBlock::tagCarriesOui(const CeaBlockTag &tag)
{
    for (const BlockKind &kind : BlockKinds) {
        if (kind.ouiUse != NoOui && kind.tagCode == tag.tagCode
            && kind.extendedTag == tag.extendedTag)
            return true;
    }
    return false;
}

unsigned CeaExtBlock::getMinDataBlockSize(CeaBlockID id)
{
    return blockKind(id).minSize;
}

unsigned CeaExtBlock::GetChecksum() const
{
    return rawData ? rawData[ChecksumByte] : 0;
}

unsigned CeaExtBlock::GetComputedChecksum() const
{
    return rawData ? computeOneByteCheckSum(rawData, ChecksumByte) : 0u;
}

unsigned CeaExtBlock::GetBlockSize() const
{
    return rawData ? BlockSize : 0;
}

unsigned CeaExtBlock::GetVersion() const
{
    return rawData ? rawData[RevisionByte] : 0;
}

void CeaExtBlock::recalcCheckSum()
{
    storeBlockChecksum(rawData, GetBlockSize());
}

void CeaExtBlock::setDtdOffset(unsigned offset)
{
    rawData[DtdOffsetByte] = static_cast<unsigned char>(offset);
    m_dtdOffset = rawData[DtdOffsetByte];
}

unsigned CeaExtBlock::collectionEnd() const
{
    return m_collectionLength;
}

bool CeaExtBlock::validIndex(unsigned int index) const
{
    return rawData != nullptr && index < dataBlockCount();
}

const CeaDataBlockEntry *CeaExtBlock::dataBlockEntry(unsigned int index) const
{
    return validIndex(index) ? &m_dataBlocks[static_cast<int>(index)] : nullptr;
}

bool CeaExtBlock::holdsPayloadByte(unsigned int index, unsigned int k) const
{
    const CeaDataBlockEntry *entry = dataBlockEntry(index);
    return entry && k < payloadLength(*entry);
}

bool CeaExtBlock::holdsOui(unsigned int index) const
{
    const CeaDataBlockEntry *entry = dataBlockEntry(index);
    if (!entry || !tagCarriesOui(entry->tag))
        return false;
    const unsigned tags = entry->tag.extendedTag != CeaExtendedTagNone ? 2u : 1u;
    return entry->headerLength == tags + OuiLength;
}

CeaExtBlock::UnshownRun CeaExtBlock::unshownMovedBy(unsigned int index, unsigned int newSize) const
{
    if (!validIndex(index) || m_trial || (collectionExplained() && m_unshownBytes == 0))
        return {};
    unsigned char copy[BlockSize];
    std::memcpy(copy, rawData, BlockSize);
    CeaExtBlock trial(copy, BlockSize, 0, nullptr);
    trial.m_trial = true;
    if (newSize == 0)
        trial.RemoveDataBlock(index);
    else if (!trial.resizeDataBlock(index, newSize, newSize))
        return {};
    UnshownRun run;
    if (!collectionExplained()) {
        // The bytes before byte 2 after the last data block move with the collection: read
        // again, they must still follow the same data blocks as the same bytes.
        const unsigned length = m_collectionLength - m_dataBlocksEnd;
        const unsigned start = CollectionStart + m_dataBlocksEnd;
        const unsigned moved = CollectionStart + trial.m_dataBlocksEnd;
        const bool kept = trial.dataBlockCount() + (newSize == 0 ? 1u : 0u) == dataBlockCount()
                          && trial.m_collectionLength - trial.m_dataBlocksEnd == length
                          && std::memcmp(copy + moved, rawData + start, length) == 0;
        if (!kept) {
            run.start = start;
            run.length = length;
            run.inCollection = true;
            return run;
        }
    }
    // The bytes after the slot area stay where they are, and the slots or byte 2 that move
    // with the collection may not end where a reader would read them as a slot: up to their
    // first non-zero byte they must still be after the slot area.
    unsigned first = unshownStart();
    while (first < ChecksumByte && rawData[first] == 0)
        ++first;
    const bool kept = first == ChecksumByte
                      || (trial.m_unshownBytes > 0 && trial.unshownStart() <= first
                          && std::memcmp(copy + first, rawData + first, ChecksumByte - first) == 0);
    if (!kept) {
        run.start = unshownStart();
        run.length = m_unshownBytes;
    }
    return run;
}

unsigned CeaExtBlock::blockStart(const CeaDataBlockEntry &entry) const
{
    return CollectionStart + entry.offset;
}

unsigned CeaExtBlock::payloadStart(const CeaDataBlockEntry &entry) const
{
    return CollectionStart + entry.payloadOffset;
}

unsigned CeaExtBlock::payloadLength(const CeaDataBlockEntry &entry) const
{
    return entry.size > entry.headerLength ? entry.size - entry.headerLength : 0;
}

quint8 CeaExtBlock::payloadByte(const CeaDataBlockEntry &entry, unsigned k) const
{
    return k < payloadLength(entry) ? rawData[payloadStart(entry) + k] : 0;
}

void CeaExtBlock::setPayloadByte(const CeaDataBlockEntry &entry, unsigned k, quint8 value)
{
    if (k < payloadLength(entry))
        rawData[payloadStart(entry) + k] = value;
}

bool CeaExtBlock::allZero(unsigned from, unsigned count) const
{
    for (unsigned k = 0; k < count && from + k < BlockSize; ++k)
        if (rawData[from + k] != 0)
            return false;
    return true;
}

unsigned CeaExtBlock::timingStart(unsigned index) const
{
    return dtdOffset() + DtdSize * (index < MaxDtds ? m_timingSlot[index] : 0u);
}

unsigned CeaExtBlock::slotAreaEnd() const
{
    return dtdOffset() + DtdSize * m_slotCount;
}

unsigned CeaExtBlock::unshownStart() const
{
    return ChecksumByte - m_unshownBytes;
}

CeaExtBlock::UnshownRun CeaExtBlock::unshownInTheWay(bool timing) const
{
    UnshownRun collection;
    collection.start = CollectionStart + m_dataBlocksEnd;
    collection.length = m_collectionLength - m_dataBlocksEnd;
    collection.inCollection = true;
    UnshownRun tail;
    tail.start = unshownStart();
    tail.length = m_unshownBytes;
    if (timing)
        return tail.length > 0 || m_slotCount > 0 ? tail : collection;
    return collection.length > 0 ? collection : tail;
}

// Map of the collection and of the slots. The scan is bounded: it never reads past byte 126 or
// past byte 2, and a data block that would run past that limit ends it. Every tag code, 6
// included (the Video Format Data Block of CTA-861-I), starts a data block whose length the
// header gives. With byte 2 at 4 or more the collection runs up to byte 2, as a standard reader
// reads it: a reserved tag 0 header there is a data block like any other, and only the zero
// bytes right before byte 2 are padding. With byte 2 below 4 the collection runs until a tag 0
// header (the zero padding after it), and a byte 2 above 127 means that the block holds no slot.
void CeaExtBlock::rebuildMap()
{
    m_dataBlocks.clear();
    m_dtdCount = 0;
    m_slotCount = 0;
    m_dtdAreaLength = 0;
    m_freeDataBlockBytes = 0;
    m_freeDtdBytes = 0;
    m_collectionLength = 0;
    m_dataBlocksEnd = 0;
    m_unshownBytes = 0;
    m_dtdOffset = 0;
    if (!rawData)
        return;

    m_dtdOffset = rawData[DtdOffsetByte];
    const unsigned d = dtdOffset();
    const bool bounded = d >= CollectionStart && d < BlockSize;
    const unsigned limit = bounded ? d - CollectionStart : AreaLength;

    unsigned p = 0;
    while (p < limit) {
        const unsigned header = rawData[CollectionStart + p];
        const unsigned tagCode = bits(header, 7, 5);
        if (bounded ? allZero(CollectionStart + p, limit - p) : tagCode == 0)
            break;
        const unsigned size = bits(header, 4, 0) + 1;
        if (p + size > limit)
            break;
        CeaDataBlockEntry entry = headerAtSize(CollectionStart + p, size, size);
        entry.offset = p;
        entry.payloadOffset = p + entry.headerLength;
        entry.size = size;
        entry.minSize = leastSizeOf(entry.tag);
        m_dataBlocks.append(entry);
        p += size;
    }
    // Bytes before byte 2 that no data block explains (a block running past byte 2) are kept
    // as they are, as part of the collection: they are never free space.
    m_dataBlocksEnd = p;
    m_collectionLength = bounded && !allZero(CollectionStart + p, limit - p) ? limit : p;
    m_freeDataBlockBytes = limit - m_collectionLength;

    // The slots run from byte 2 up to the first all-zero one, as a standard reader reads them:
    // it takes an empty slot for the start of the padding and reads nothing after it.
    if (bounded) {
        for (unsigned k = 0; d + DtdSize * (k + 1) <= ChecksumByte; ++k) {
            const unsigned at = d + DtdSize * k;
            if (allZero(at, DtdSize))
                break;
            m_slotCount = k + 1;
            if ((rawData[at] != 0 || rawData[at + 1] != 0) && m_dtdCount < MaxDtds)
                m_timingSlot[m_dtdCount++] = static_cast<quint8>(k);
        }
    }
    if (m_slotCount == 0) {
        // No slot: every byte after the collection is data block space.
        m_freeDataBlockBytes = AreaLength - m_collectionLength;
    } else {
        m_dtdAreaLength = d - CollectionStart;
        m_freeDtdBytes = ChecksumByte - slotAreaEnd();
    }
    // The bytes after the slot area (after the collection without one) are free only while
    // they are all zero. A non-zero byte there is data that no data block and no slot holds, so
    // no row shows it: the detailed timings of a block whose byte 2 points past it, bytes after
    // the last whole slot or after an empty one. None of these bytes is free then, and no edit
    // moves or clears them.
    quint32 &tail = m_slotCount == 0 ? m_freeDataBlockBytes : m_freeDtdBytes;
    if (!allZero(ChecksumByte - tail, tail)) {
        m_unshownBytes = tail;
        tail = 0;
    }
}

void CeaExtBlock::moveBytes(unsigned from, unsigned to, unsigned count)
{
    if (count == 0 || from == to)
        return;
    if (from < CollectionStart || to < CollectionStart || from + count > ChecksumByte
        || to + count > ChecksumByte)
        return;
    std::memmove(rawData + to, rawData + from, count);
}

void CeaExtBlock::zeroBytes(unsigned from, unsigned count)
{
    if (from < CollectionStart || from >= ChecksumByte)
        return;
    if (count > ChecksumByte - from)
        count = ChecksumByte - from;
    std::memset(rawData + from, 0, count);
}

void CeaExtBlock::moveSlots(unsigned newOffset)
{
    const unsigned d = dtdOffset();
    const unsigned length = m_slotCount * DtdSize;
    if (newOffset == d || newOffset < CollectionStart || newOffset + length > ChecksumByte)
        return;
    moveBytes(d, newOffset, length);
    // Clear what the slots left behind.
    if (newOffset > d)
        zeroBytes(d, qMin(newOffset - d, length));
    else
        zeroBytes(qMax(newOffset + length, d), d + length - qMax(newOffset + length, d));
    setDtdOffset(newOffset);
}

void CeaExtBlock::closeGap(unsigned at, unsigned count)
{
    const bool hasSlots = m_slotCount > 0;
    const unsigned end = hasSlots ? slotAreaEnd() : CollectionStart + collectionEnd();
    if (count == 0 || at + count > end)
        return;
    moveBytes(at + count, at, end - at - count);
    zeroBytes(end - count, count);
    if (hasSlots)
        setDtdOffset(dtdOffset() - count);
}

void CeaExtBlock::collectionChanged(unsigned newEnd)
{
    const bool byte2Kept =
        m_unshownBytes > 0 && (dtdOffset() >= BlockSize || !collectionExplained());
    if (m_slotCount == 0 && !byte2Kept) {
        // Byte 2 marks the end of the collection so that every reader finds the data blocks;
        // what follows is padding. Bytes that no row shows stay where they are after it
        // (unshownMovedBy() refuses a change after which a reader would read them from byte 2
        // on). While they follow, a byte 2 that points past the block stays, and so does one
        // that ends bytes no data block explains, which end there as read. closeGap() cleared
        // what the collection gave up.
        const unsigned end = CollectionStart + newEnd;
        setDtdOffset(newEnd > 0 ? end : 0);
        if (unshownStart() > end)
            zeroBytes(end, unshownStart() - end);
    } else if (m_slotCount > 0 && dtdOffset() > CollectionStart + newEnd) {
        // The free bytes before the slots are padding: no stale byte may read as a data block
        // after the new end.
        zeroBytes(CollectionStart + newEnd, dtdOffset() - CollectionStart - newEnd);
    }
    rebuildMap();
    rebuild3DSupport();
}

void CeaExtBlock::GetGeneralInfo(CeaGeneralInfo *info) const
{
    if (!rawData || !info)
        return;
    const unsigned flags = rawData[FlagsByte];
    info->dtdOffset = rawData[DtdOffsetByte];
    info->nativeDtdCount = bits(flags, 3, 0);
    info->dtdCount = m_dtdCount;
    info->dataBlockCount = dataBlockCount();
    info->freeDataBlockBytes = m_freeDataBlockBytes;
    info->freeDtdBytes = m_freeDtdBytes;
    info->ycbcr422 = bit(flags, 4) != 0;
    info->ycbcr444 = bit(flags, 5) != 0;
    info->basicAudio = bit(flags, 6) != 0;
    info->underscan = bit(flags, 7) != 0;
}

void CeaExtBlock::SetGeneralInfo(CeaGeneralInfo *info)
{
    if (!rawData || !info)
        return;
    quint8 flags = rawData[FlagsByte];
    flags = setBit(flags, 4, info->ycbcr422);
    flags = setBit(flags, 5, info->ycbcr444);
    flags = setBit(flags, 6, info->basicAudio);
    flags = setBit(flags, 7, info->underscan);
    rawData[FlagsByte] = flags;
    recalcCheckSum();
}

CeaBlockID CeaExtBlock::GetDataBlockID(unsigned int index) const
{
    if (!validIndex(index))
        return CeaBlockDummy;
    return dataBlockTagToID(m_dataBlocks[static_cast<int>(index)].tag);
}

bool CeaExtBlock::AllowNewDataBlocks() const
{
    return rawData != nullptr && rawData[RevisionByte] >= 3 && freeBytes() >= 2
           && dataBlockCount() < MaxNewDataBlocks && collectionExplained();
}

bool CeaExtBlock::AllowNewDTDs() const
{
    // Without a slot area the new one moves byte 2 past bytes no data block explains.
    return rawData != nullptr && freeBytes() >= DtdSize && m_dtdCount < MaxDtds
           && (m_slotCount > 0 || collectionExplained());
}

bool CeaExtBlock::IsDataBlockSupported(CeaBlockID id) const
{
    const unsigned minSize = getMinDataBlockSize(id);
    return rawData != nullptr && rawData[RevisionByte] >= 3 && minSize != 0
           && minSize <= freeBytes() && collectionExplained();
}

void CeaExtBlock::AddDataBlock(CeaBlockID id)
{
    const unsigned m = getMinDataBlockSize(id);
    // Nothing follows bytes before byte 2 that no data block explains: it would be read as
    // their part.
    if (!rawData || m == 0 || m > freeBytes() || dataBlockCount() >= MaxNewDataBlocks
        || !collectionExplained())
        return;

    // Room beyond the free data block bytes comes from the free bytes after the slots: the
    // slots move by exactly the missing bytes.
    if (m > m_freeDataBlockBytes && m_slotCount > 0)
        moveSlots(dtdOffset() + (m - m_freeDataBlockBytes));

    const unsigned at = CollectionStart + collectionEnd();
    zeroBytes(at, m);
    const BlockKind &kind = blockKind(id);
    const CeaBlockTag tag = dataBlockIDToTag(id);
    rawData[at] = static_cast<unsigned char>((static_cast<unsigned>(tag.tagCode) << 5) | (m - 1));
    unsigned headerLength = 1;
    if (tag.extendedTag != CeaExtendedTagNone) {
        rawData[at + 1] = static_cast<unsigned char>(tag.extendedTag);
        headerLength = 2;
    }
    if (kind.ouiUse != NoOui) {
        std::memcpy(rawData + at + headerLength, tag.oui, OuiLength);
        headerLength += OuiLength;
    }
    // The table makes sure the block holds the byte.
    if (kind.newPayloadByte != 0)
        rawData[at + headerLength] = kind.newPayloadByte;

    collectionChanged(collectionEnd() + m);
    recalcCheckSum();
}

void CeaExtBlock::RemoveDataBlock(unsigned int index)
{
    if (!validIndex(index) || unshownMovedBy(index, 0).length > 0)
        return;
    // The data blocks after it and the slots move down over it: no zero byte stays inside the
    // collection, where a reader would take it for a data block.
    const CeaDataBlockEntry entry = m_dataBlocks[static_cast<int>(index)];
    closeGap(blockStart(entry), entry.size);
    collectionChanged(collectionEnd() - entry.size);
    recalcCheckSum();
}

CeaDataBlockEntry CeaExtBlock::headerAtSize(unsigned at, unsigned size, unsigned held) const
{
    const auto byteAt = [this, at, held](unsigned k) {
        return k < held ? rawData[at + k] : static_cast<unsigned char>(0);
    };
    CeaDataBlockEntry entry;
    entry.tag.tagCode = static_cast<quint8>(bits(rawData[at], 7, 5));
    entry.headerLength = 1;
    if (entry.tag.tagCode == ExtendedTagCode && size >= 2) {
        entry.tag.extendedTag = byteAt(1);
        entry.headerLength = 2;
    }
    // The OUI of a kind that has one, when the block holds it.
    if (tagCarriesOui(entry.tag) && size >= entry.headerLength + OuiLength) {
        for (unsigned k = 0; k < OuiLength; ++k)
            entry.tag.oui[k] = byteAt(entry.headerLength + k);
        entry.headerLength += OuiLength;
    }
    return entry;
}

CeaExtBlock::ResizeRefusal CeaExtBlock::resizeRefusal(unsigned int index, unsigned int newSize,
                                                      unsigned int heldSize) const
{
    if (!validIndex(index))
        return ResizeNoBlock;
    const CeaDataBlockEntry &entry = m_dataBlocks[static_cast<int>(index)];
    if (newSize == entry.size)
        return ResizeTaken;
    // The size read is taken even where it cuts into the header the block has now (an IEEE
    // OUI it took since).
    if (((newSize < entry.minSize || newSize < entry.headerLength) && newSize != heldSize)
        || newSize < 1)
        return ResizeBelowLeast;
    if (newSize > MaxDataBlockSize)
        return ResizeAboveMost;
    const QVector<unsigned> sizes = sizesOfKind(dataBlockTagToID(entry.tag));
    if (!sizes.isEmpty() && !sizes.contains(newSize) && newSize != heldSize)
        return ResizeNotOfKind;
    // A size that cuts an IEEE OUI off keeps a kind that takes any (or none); one that reads an
    // extended tag or an OUI into the header may name another kind, which a length does not
    // choose.
    const CeaBlockTag after =
        headerAtSize(blockStart(entry), newSize, qMin(newSize, entry.size)).tag;
    if (after.extendedTag != entry.tag.extendedTag
        || dataBlockTagToID(after) != dataBlockTagToID(entry.tag))
        return ResizeOtherKind;
    if (unshownMovedBy(index, newSize).length > 0)
        return ResizeMovesUnshown;
    if (newSize > entry.size && newSize - entry.size > freeBytes())
        return ResizeNoRoom;
    return ResizeTaken;
}

unsigned CeaExtBlock::heldSize(unsigned header, quint32 held, unsigned unit)
{
    return held == CeaNoHeld || held > MaxDataBlockSize ? 0u : header + unit * held;
}

bool CeaExtBlock::resizeDataBlock(unsigned int index, unsigned int newSize, unsigned int heldSize)
{
    if (resizeRefusal(index, newSize, heldSize) != ResizeTaken)
        return false;
    const CeaDataBlockEntry entry = m_dataBlocks[static_cast<int>(index)];
    if (newSize == entry.size)
        return true;

    const unsigned start = CollectionStart + entry.offset;
    const unsigned end = start + entry.size;
    const unsigned collection = CollectionStart + collectionEnd();
    if (newSize > entry.size) {
        const unsigned g = newSize - entry.size;
        if (g > m_freeDataBlockBytes && m_slotCount > 0)
            moveSlots(dtdOffset() + (g - m_freeDataBlockBytes));
        moveBytes(end, end + g, collection - end);
        zeroBytes(end, g);
    } else {
        // As a removal: what follows moves down, the slots with it.
        closeGap(start + newSize, entry.size - newSize);
    }
    rawData[start] = setBits(rawData[start], 4, 0, newSize - 1);
    collectionChanged(collectionEnd() - entry.size + newSize);
    return true;
}

void CeaExtBlock::AddDTD()
{
    if (!AllowNewDTDs())
        return;
    if (m_slotCount == 0) {
        // The slot area takes as many whole 18-byte slots as the free bytes hold and ends at
        // byte 126; the slots are cleared so no stale byte reads as a timing.
        const unsigned t = DtdSize * (m_freeDataBlockBytes / DtdSize);
        const unsigned end = CollectionStart + collectionEnd();
        zeroBytes(end, ChecksumByte - end);
        setDtdOffset(ChecksumByte - t);
    } else if (m_freeDtdBytes < DtdSize) {
        // Move the slots towards the collection so that one more slot ends at byte 126, or
        // right before the bytes no row shows.
        moveSlots(unshownStart() - DtdSize * (m_slotCount + 1));
    }
    // The new timing follows the last timing; the slots after it (display descriptors) move up
    // by one slot.
    const unsigned slot = m_dtdCount > 0 ? m_timingSlot[m_dtdCount - 1] + 1u : 0u;
    const unsigned at = dtdOffset() + DtdSize * slot;
    if (m_slotCount > slot)
        moveBytes(at, at + DtdSize, DtdSize * (m_slotCount - slot));
    zeroBytes(at, DtdSize);
    qToLittleEndian<quint16>(NewDtdPixelClock, rawData + at);
    rebuildMap();
    // The native DTD count follows the number of detailed timings.
    rawData[FlagsByte] = setBits(rawData[FlagsByte], 3, 0, m_dtdCount);
    recalcCheckSum();
}

void CeaExtBlock::RemoveDTD(unsigned int index)
{
    if (!rawData || index >= m_dtdCount)
        return;
    // The slots after it (timings and display descriptors) close the gap.
    const unsigned at = timingStart(index);
    const unsigned end = slotAreaEnd();
    moveBytes(at + DtdSize, at, end - at - DtdSize);
    zeroBytes(end - DtdSize, DtdSize);
    rebuildMap();
    // The last slot went: byte 2 now marks the end of the collection.
    if (m_slotCount == 0)
        collectionChanged(collectionEnd());
    rawData[FlagsByte] = setBits(rawData[FlagsByte], 3, 0, m_dtdCount);
    recalcCheckSum();
}

bool CeaExtBlock::GetDetailedTiming(unsigned index, DetailedTiming *timing)
{
    if (!rawData || !timing || index >= m_dtdCount)
        return false;
    const auto *raw = reinterpret_cast<const EdidDetailedTiming *>(rawData + timingStart(index));
    edidToDetailedTiming(raw, timing);
    return true;
}

void CeaExtBlock::SetDetailedTiming(unsigned index, DetailedTiming *timing)
{
    if (!rawData || !timing || index >= m_dtdCount)
        return;
    auto *raw = reinterpret_cast<EdidDetailedTiming *>(rawData + timingStart(index));
    detailedTimingToEdid(timing, raw);
    recalcCheckSum();
}

void CeaExtBlock::GetMaxResolution(Resolution *resolution) const
{
    if (!rawData || !resolution)
        return;
    for (unsigned i = 0; i < m_dtdCount; ++i)
        getMaxResFromDetailed(
            reinterpret_cast<const EdidDetailedTiming *>(rawData + timingStart(i)), resolution);
    CeaSVDDataBlock svds;
    GetAllSVDs(&svds);
    for (unsigned i = 0; i < svds.count; ++i)
        if (svds.svd[i].vic > 0)
            getMaxResFromCeaVideoMode(svds.svd[i].vic - 1u, resolution);
    for (unsigned b = 0; b < dataBlockCount(); ++b) {
        if (GetDataBlockID(b) != CeaBlockHdmiVsdb)
            continue;
        CeaHdmiVSDB vsdb;
        GetHdmiVSDB(b, &vsdb);
        for (unsigned k = 0; k < vsdb.hdmiVicCount && k < CeaMaxHdmiVics; ++k)
            if (vsdb.hdmiVics[k].hdmiVic > 0)
                getMaxResFromCeaHDMIVideoMode(vsdb.hdmiVics[k].hdmiVic - 1u, resolution);
    }
}

// Locations: offsets in the whole image, counted from base (the image's first byte).
QList<EdidItemLocation> CeaExtBlock::location(unsigned blockByte, unsigned length,
                                              const unsigned char *base) const
{
    if (!rawData)
        return {};
    return oneRange(imagePosition(rawData, base) + blockByte, length);
}

QList<EdidItemLocation> CeaExtBlock::GetGeneralInfoLocation(unsigned int code, unsigned int,
                                                            const unsigned char *base) const
{
    switch (code) {
    case CeaFieldRevision:
        return location(RevisionByte, 1, base);
    case CeaFieldDtdOffset:
        return location(DtdOffsetByte, 1, base);
    case CeaFieldChecksum:
        return location(ChecksumByte, 1, base);
    case CeaFieldYCbCr422:
    case CeaFieldYCbCr444:
    case CeaFieldBasicAudio:
    case CeaFieldUnderscan:
        return location(FlagsByte, 1, base);
    default:
        return location(TagByte, GetBlockSize(), base);
    }
}

QList<EdidItemLocation> CeaExtBlock::GetDetiledTimingLocation(unsigned int code, unsigned int index,
                                                              const unsigned char *base) const
{
    if (!rawData || index >= m_dtdCount)
        return {};
    // The fields are numbered from CeaFieldDtdFirst on, in the order of the base block's codes;
    // codes below it wrap to codes the base block answers with the whole timing.
    const unsigned start = imagePosition(rawData, base) + timingStart(index);
    return detailedTimingLocation(code - CeaFieldDtdFirst, start);
}
