/*
 * Reads and edits a VTB extension block in place inside the EDID buffer. Its entry area holds
 * detailed timings, then CVT 3-byte codes, then standard timings, packed back to back from
 * EntryAreaStart, with each list's count kept in a header byte. Each count is clamped to what
 * still fits after the lists before it, and each list's position is derived from those clamped
 * counts. Edits are refused unless the stored counts fit together; they then shift the later bytes
 * to open or close a slot, update the count byte and recompute the checksum. Location methods turn
 * block positions into offsets in the whole image.
 */
#include "edidextvtb.h"

#include "vtblayout.h"

#include <cstring>

using namespace VtbLayout;

// rawData stays null unless the buffer passes IsEdidExtVtb, and every accessor then answers 0,
// null, false or an empty list.
EdidExtVtb::EdidExtVtb(unsigned char *buffer, unsigned int size, unsigned int offset,
                       CallbackContext *context)
    : DataBlock(offset, context)
    , rawData(IsEdidExtVtb(size, buffer) ? buffer : nullptr)
{}

EdidExtVtb::~EdidExtVtb() = default;

bool EdidExtVtb::IsEdidExtVtb(unsigned int size, const unsigned char *buffer)
{
    return buffer != nullptr && size >= BlockSize && buffer[TagByte] == Tag;
}

bool EdidExtVtb::InitBuffer(unsigned char *buffer, unsigned int size)
{
    // The last argument is passed unchanged to the shared extension-block initializer together
    // with this block's tag.
    return initExtensionBlock(buffer, size, Tag, 1);
}

unsigned EdidExtVtb::GetChecksum() const
{
    return rawData ? rawData[ChecksumByte] : 0u;
}

unsigned EdidExtVtb::GetComputedChecksum() const
{
    return rawData ? computeOneByteCheckSum(rawData, ChecksumByte) : 0u;
}

unsigned EdidExtVtb::GetBlockSize() const
{
    return rawData ? BlockSize : 0u;
}

unsigned EdidExtVtb::GetVersion() const
{
    return rawData ? rawData[VersionByte] : 0u;
}

unsigned char *EdidExtVtb::GetRawData() const
{
    return rawData;
}

void EdidExtVtb::recalcCheckSum()
{
    storeBlockChecksum(rawData, GetBlockSize());
}

bool EdidExtVtb::IsChecksumValid() const
{
    return rawData != nullptr && GetChecksum() == GetComputedChecksum();
}

// ---- Counts and free space ----

unsigned EdidExtVtb::DTBCount() const
{
    if (!rawData)
        return 0;
    // A stored count larger than the entry area can hold is cut to the number of whole 18-byte
    // entries that fit.
    return qMin<unsigned>(rawData[DtbCountByte], EntryAreaSize / DtbSize);
}

unsigned EdidExtVtb::CVTCount() const
{
    if (!rawData)
        return 0;
    // The CVT list gets only the room left after the clamped detailed timings, so a large DTB
    // count shrinks the readable CVT count.
    const unsigned room = EntryAreaSize - DtbSize * DTBCount();
    return qMin<unsigned>(rawData[CvtCountByte], room / CvtSize);
}

unsigned EdidExtVtb::STCount() const
{
    if (!rawData)
        return 0;
    const unsigned room = EntryAreaSize - DtbSize * DTBCount() - CvtSize * CVTCount();
    return qMin<unsigned>(rawData[StCountByte], room / StSize);
}

bool EdidExtVtb::countsFit() const
{
    // Uses the stored counts, not the clamped ones. A header that overstates its counts still
    // reads (clamped) but fails this test, which blocks every edit.
    return rawData != nullptr
           && DtbSize * rawData[DtbCountByte] + CvtSize * rawData[CvtCountByte]
                      + StSize * rawData[StCountByte]
                  <= EntryAreaSize;
}

bool EdidExtVtb::writable() const
{
    return countsFit();
}

unsigned EdidExtVtb::usedBytes() const
{
    return DtbSize * DTBCount() + CvtSize * CVTCount() + StSize * STCount();
}

unsigned EdidExtVtb::GetFreeBytesNumber() const
{
    // Reports no free space at all when the stored counts do not fit, so none of the AllowNew
    // methods allows an add then.
    return countsFit() ? EntryAreaSize - usedBytes() : 0u;
}

bool EdidExtVtb::AllowNewDTB() const
{
    // Requires strictly more free bytes than one entry; insertGap relies on this margin.
    return GetFreeBytesNumber() > DtbSize;
}

bool EdidExtVtb::AllowNewCVT() const
{
    return GetFreeBytesNumber() > CvtSize;
}

bool EdidExtVtb::AllowNewST() const
{
    return GetFreeBytesNumber() > StSize;
}

// ---- Entry positions ----

unsigned char *EdidExtVtb::getVtbBlockData(VtbByteOffset list) const
{
    if (!rawData)
        return nullptr;
    // Any other list value falls through to the start of the detailed timings.
    switch (list) {
    case VtbCvtCodes:
        return rawData + EntryAreaStart + GetByteIndexOfCVT(0);
    case VtbStandardTimings:
        return rawData + EntryAreaStart + GetByteIndexOfST(0);
    case VtbDetailedTimings:
    default:
        return rawData + EntryAreaStart;
    }
}

unsigned EdidExtVtb::GetByteIndexOfDTB(unsigned i) const
{
    // Indexes are relative to EntryAreaStart, not to the block start.
    return DtbSize * i;
}

unsigned EdidExtVtb::GetByteIndexOfCVT(unsigned i) const
{
    // Depends on DTBCount, so adding or removing a detailed timing moves every CVT code and
    // standard timing.
    return DtbSize * DTBCount() + CvtSize * i;
}

unsigned EdidExtVtb::GetByteIndexOfST(unsigned i) const
{
    return DtbSize * DTBCount() + CvtSize * CVTCount() + StSize * i;
}

EdidDetailedTiming *EdidExtVtb::GetDTB(unsigned i) const
{
    if (!rawData || i >= DTBCount())
        return nullptr;
    return reinterpret_cast<EdidDetailedTiming *>(rawData + EntryAreaStart + GetByteIndexOfDTB(i));
}

EdidCvt3ByteTiming *EdidExtVtb::GetCVT(unsigned i) const
{
    if (!rawData || i >= CVTCount())
        return nullptr;
    return reinterpret_cast<EdidCvt3ByteTiming *>(rawData + EntryAreaStart + GetByteIndexOfCVT(i));
}

EdidStandardTiming *EdidExtVtb::GetST(unsigned i) const
{
    if (!rawData || i >= STCount())
        return nullptr;
    return reinterpret_cast<EdidStandardTiming *>(rawData + EntryAreaStart + GetByteIndexOfST(i));
}

// ---- Entries through the codecs ----

bool EdidExtVtb::GetDetailedTiming(unsigned index, DetailedTiming *timing)
{
    const EdidDetailedTiming *raw = GetDTB(index);
    if (!raw || !timing)
        return false;
    // The pointer is checked against the clamped count, so decoding never reads past the listed
    // entries.
    edidToDetailedTiming(raw, timing);
    return true;
}

void EdidExtVtb::SetDetailedTiming(unsigned index, DetailedTiming *timing)
{
    EdidDetailedTiming *raw = GetDTB(index);
    if (!raw || !timing || !writable())
        return;
    detailedTimingToEdid(timing, raw);
    // Recomputing the checksum after encoding keeps the block checksum in step with the edit.
    recalcCheckSum();
}

bool EdidExtVtb::GetCvt3ByteTiming(unsigned index, Cvt3ByteTiming *timing)
{
    const EdidCvt3ByteTiming *raw = GetCVT(index);
    if (!raw || !timing)
        return false;
    edidToCvt3ByteTiming(raw, timing);
    return true;
}

void EdidExtVtb::SetCvt3ByteTiming(unsigned index, const Cvt3ByteTiming *timing)
{
    EdidCvt3ByteTiming *raw = GetCVT(index);
    if (!raw || !timing || !writable())
        return;
    cvt3ByteTimingToEdid(timing, raw);
    recalcCheckSum();
}

bool EdidExtVtb::GetStandardTiming(unsigned, unsigned index, StandardTiming *timing)
{
    const EdidStandardTiming *raw = GetST(index);
    if (!raw || !timing)
        return false;
    edidToStandardTiming(raw, timing);
    return true;
}

bool EdidExtVtb::SetStandardTiming(unsigned section, unsigned, StandardTiming *timing)
{
    // The first argument, not the second, selects the entry here.
    EdidStandardTiming *raw = GetST(section);
    if (!raw || !timing || !writable())
        return false;
    standardTimingToEdid(timing, raw);
    recalcCheckSum();
    return true;
}

// ---- Adding and removing ----

void EdidExtVtb::insertGap(unsigned pos, unsigned size)
{
    const unsigned end = EntryAreaStart + usedBytes();
    // The callers checked that more than size bytes are free, so end + size stays below 127.
    std::memmove(rawData + pos + size, rawData + pos, end - pos);
    std::memset(rawData + pos, 0, size);
}

void EdidExtVtb::removeRange(unsigned pos, unsigned size)
{
    const unsigned end = EntryAreaStart + usedBytes();
    // The last size bytes of the used area are left as a stale copy; the Remove methods zero them
    // afterwards through ClearTail.
    std::memmove(rawData + pos, rawData + pos + size, end - pos - size);
}

bool EdidExtVtb::AddDTB()
{
    if (!writable() || !AllowNewDTB())
        return false;
    // The gap is opened before the count byte is raised, because the insert position is computed
    // from the old count. Raising the count first would put the gap one entry further on.
    insertGap(EntryAreaStart + GetByteIndexOfDTB(DTBCount()), DtbSize);
    ++rawData[DtbCountByte];
    recalcCheckSum();
    return true;
}

bool EdidExtVtb::AddCVT()
{
    if (!writable() || !AllowNewCVT())
        return false;
    insertGap(EntryAreaStart + GetByteIndexOfCVT(CVTCount()), CvtSize);
    ++rawData[CvtCountByte];
    recalcCheckSum();
    return true;
}

bool EdidExtVtb::AddST()
{
    if (!writable() || !AllowNewST())
        return false;
    insertGap(EntryAreaStart + GetByteIndexOfST(STCount()), StSize);
    ++rawData[StCountByte];
    recalcCheckSum();
    return true;
}

bool EdidExtVtb::RemoveDTB(unsigned i)
{
    if (!writable() || i >= MaxDtbs || i >= DTBCount())
        return false;
    // The count drops only after the bytes have moved, so the range still being moved is computed
    // from the old layout.
    removeRange(EntryAreaStart + GetByteIndexOfDTB(i), DtbSize);
    --rawData[DtbCountByte];
    // Zeroing the tail also recomputes the checksum, which is the only checksum update on this
    // path.
    ClearTail();
    return true;
}

bool EdidExtVtb::RemoveCVT(unsigned i)
{
    if (!writable() || i >= MaxCvts || i >= CVTCount())
        return false;
    removeRange(EntryAreaStart + GetByteIndexOfCVT(i), CvtSize);
    --rawData[CvtCountByte];
    ClearTail();
    return true;
}

bool EdidExtVtb::RemoveST(unsigned i)
{
    if (!writable() || i >= MaxSts || i >= STCount())
        return false;
    removeRange(EntryAreaStart + GetByteIndexOfST(i), StSize);
    --rawData[StCountByte];
    ClearTail();
    return true;
}

void EdidExtVtb::ClearTail()
{
    if (!writable())
        return;
    const unsigned freeBytes = GetFreeBytesNumber();
    // The free bytes are taken as the span just before the checksum byte, and all of them are
    // zeroed. For example, with 10 bytes free, the 10 bytes ending right before ChecksumByte
    // become zero.
    std::memset(rawData + ChecksumByte - freeBytes, 0, freeBytes);
    recalcCheckSum();
}

// ---- Locations (offsets in the whole image) ----

QList<EdidItemLocation> EdidExtVtb::entryLocation(unsigned blockPos, unsigned length) const
{
    // Adds the block's start offset so that the range is given in image coordinates.
    return oneRange(GetStartOffset() + blockPos, length);
}

QList<EdidItemLocation> EdidExtVtb::GetDetailedTimingLocation(unsigned code, unsigned index)
{
    if (!rawData || DTBCount() == 0)
        return {};
    // VtbWholeList selects one range covering all detailed timings together, in place of a single
    // entry.
    if (index == VtbWholeList)
        return entryLocation(EntryAreaStart, DtbSize * DTBCount());
    if (index >= DTBCount())
        return {};
    // The field code picks the bytes within the descriptor at its image offset; DtdWhole gives all
    // 18 bytes.
    return detailedTimingLocation(code,
                                  GetStartOffset() + EntryAreaStart + GetByteIndexOfDTB(index));
}

QList<EdidItemLocation> EdidExtVtb::GetCvt3ByteTimingLocation(unsigned index, unsigned)
{
    // CVTCount gives 0 when rawData is null, so calling it before the null check is harmless.
    const unsigned count = CVTCount();
    if (!rawData || count == 0)
        return {};
    if (index == VtbWholeList)
        return entryLocation(EntryAreaStart + GetByteIndexOfCVT(0), CvtSize * count);
    if (index >= count)
        return {};
    return entryLocation(EntryAreaStart + GetByteIndexOfCVT(index), CvtSize);
}

QList<EdidItemLocation> EdidExtVtb::GetStandardTimingLocation(unsigned index, unsigned)
{
    const unsigned count = STCount();
    if (!rawData || count == 0)
        return {};
    // The standard timings start after the clamped detailed timings and CVT codes, as in
    // GetByteIndexOfST.
    if (index == VtbWholeList)
        return entryLocation(EntryAreaStart + GetByteIndexOfST(0), StSize * count);
    if (index >= count)
        return {};
    return entryLocation(EntryAreaStart + GetByteIndexOfST(index), StSize);
}
