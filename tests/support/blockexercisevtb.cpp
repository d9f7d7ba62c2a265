/*
 * Checks a VTB extension, whose entry area holds three packed lists of 18-, 3- and 2-byte entries
 * after a five-byte header. readLists copies every entry into a string so the lists can be
 * compared entry by entry before and after an edit. checkShape checks after loading and after each
 * step that the lists fit, that the free byte count matches the counts and that each list starts
 * inside the entry area. A block whose header counts do not fit is guarded as read-only and must
 * offer no room. Up to 48 stream-chosen adds, removes, copies and tail clears are checked against
 * the lists they should leave, and the checksum is recomputed only for blocks whose counts fit.
 */
#include "blockexercise.h"
#include "model/vtb/edidextvtb.h"

#include <string>
#include <vector>

namespace BlockExercise {

namespace {

// The three lists as byte strings, entry by entry.
using Lists = std::vector<std::string>[3];

// Entry i of list l starts sizes[l] * i bytes after that list's start, so CVT entry 2 lies 6 bytes
// in.
void readLists(const EdidExtVtb &block, Lists &lists)
{
    const unsigned sizes[3] = {18, 3, 2};
    const unsigned counts[3] = {block.DTBCount(), block.CVTCount(), block.STCount()};
    const unsigned char *starts[3] = {block.getVtbBlockData(VtbDetailedTimings),
                                      block.getVtbBlockData(VtbCvtCodes),
                                      block.getVtbBlockData(VtbStandardTimings)};
    for (unsigned l = 0; l < 3; ++l) {
        lists[l].clear();
        for (unsigned i = 0; i < counts[l]; ++i)
            lists[l].emplace_back(reinterpret_cast<const char *>(starts[l] + sizes[l] * i),
                                  sizes[l]);
    }
}

// Lists are equal when all three hold the same entries in the same order.
bool sameLists(const Lists &a, const Lists &b)
{
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

} // namespace

void exerciseEdidExtVtb(EdidExtVtb &block, Image image, unsigned offset, Ops &ops)
{
    if (block.GetBlockSize() == 0)
        fail("EdidExtVtb", "a recognised block holds no data");
    const unsigned char *raw = block.GetRawData();
    // Counts that do not fit the entry area make the block read-only.
    const bool fits = 18u * raw[2] + 3u * raw[3] + 2u * raw[4] <= 122u;
    Guard guard(image, offset, 128, Checksum::Edid, !fits);
    Sink sink;
    exerciseDataBlock("EdidExtVtb", block, guard, sink, offset);

    auto checkShape = [&](const char *what) {
        const unsigned used = 18 * block.DTBCount() + 3 * block.CVTCount() + 2 * block.STCount();
        if (used > 122)
            fail(what, "lists past byte 126");
        if (fits && block.GetFreeBytesNumber() != 122 - used)
            fail(what, "free bytes do not match the counts");
        if (!fits && (block.GetFreeBytesNumber() != 0 || block.AllowNewST()))
            fail(what, "a block with counts that do not fit offers room");
        for (unsigned list = 0; list < 3; ++list) {
            const unsigned char *first = block.getVtbBlockData(static_cast<VtbByteOffset>(list));
            // A list start may lie anywhere from byte 5 to byte 127 inclusive; an empty list may
            // start at the end.
            if (first < raw + 5 || first > raw + 127)
                fail(what, "list start outside the entry area");
        }
    };
    checkShape("load");
    // The indexes sit on both sides of the largest counts each list can reach, plus AllIndexes.
    for (unsigned index : {0u, 1u, 5u, 6u, 39u, 40u, 60u, 61u, 62u, AllIndexes}) {
        for (unsigned code = 0; code < 20; ++code)
            Guard::checkLocations("VTB DTB location", block.GetDetailedTimingLocation(code, index));
        Guard::checkLocations("VTB CVT location", block.GetCvt3ByteTimingLocation(index, 0));
        Guard::checkLocations("VTB ST location", block.GetStandardTimingLocation(index, 0));
    }
    for (unsigned i = 0; i < 64; ++i) {
        // For i in 0..63 each entry pointer must be non-null exactly when i is below its list's
        // count.
        if ((block.GetDTB(i) != nullptr) != (i < block.DTBCount())
            || (block.GetCVT(i) != nullptr) != (i < block.CVTCount())
            || (block.GetST(i) != nullptr) != (i < block.STCount()))
            fail("GetDTB/GetCVT/GetST", "entry pointer does not follow the count");
        sink.seen +=
            block.GetByteIndexOfDTB(i) + block.GetByteIndexOfCVT(i) + block.GetByteIndexOfST(i);
    }

    Lists before, after;
    int steps = 0;
    while (ops.more() && steps++ < 48) {
        // The operation, 0..7, and the index, 0..69, are both drawn every step, so the stream
        // advances the same way whatever operation is chosen.
        const unsigned op = ops.below(8);
        const unsigned index = ops.below(70);
        bool added = false;
        bool removed = false;
        readLists(block, before);
        switch (op) {
        case 0:
            guard.run("AddDTB", [&] { added = block.AddDTB(); });
            break;
        case 1:
            guard.run("AddCVT", [&] { added = block.AddCVT(); });
            break;
        case 2:
            guard.run("AddST", [&] { added = block.AddST(); });
            break;
        case 3:
            guard.run("RemoveDTB", [&] { removed = block.RemoveDTB(index); });
            break;
        case 4:
            guard.run("RemoveCVT", [&] { removed = block.RemoveCVT(index); });
            break;
        case 5:
            guard.run("RemoveST", [&] { removed = block.RemoveST(index); });
            break;
        case 6: {
            // Copy one entry of a list over another.
            DetailedTiming dt;
            if (block.GetDetailedTiming(ops.below(8), &dt))
                guard.run("SetDetailedTiming", [&] { block.SetDetailedTiming(index % 8, &dt); });
            Cvt3ByteTiming cvt;
            if (block.GetCvt3ByteTiming(ops.below(48), &cvt))
                guard.run("SetCvt3ByteTiming", [&] { block.SetCvt3ByteTiming(index, &cvt); });
            StandardTiming st;
            if (block.GetStandardTiming(0, ops.below(64), &st))
                guard.run("SetStandardTiming", [&] { block.SetStandardTiming(index, 0, &st); });
            break;
        }
        default:
            guard.run("ClearTail", [&] { block.ClearTail(); });
            break;
        }
        checkShape("edit");
        // An add appends one zero entry to its list, a remove takes out exactly one entry;
        // every other entry keeps its bytes.
        readLists(block, after);
        // Operations 0 and 3 act on the DTB list, 1 and 4 on the CVT list, and 2 and 5 on the ST
        // list.
        const unsigned list = op % 3;
        const unsigned entrySize = list == 0 ? 18 : list == 1 ? 3 : 2;
        if (added)
            before[list].emplace_back(entrySize, '\0');
        if (removed)
            before[list].erase(before[list].begin() + index);
        // Besides successful adds and removes, ClearTail (operation 7) must leave every entry as
        // it was; copies (operation 6) are not compared.
        if ((added || removed || op == 7) && !sameLists(before, after))
            fail(op < 3    ? "Add"
                 : op == 7 ? "ClearTail"
                           : "Remove",
                 "entries changed besides the one added or removed");
        // An add or remove that reports failure must leave the lists untouched.
        if (op < 6 && !added && !removed && !sameLists(before, after))
            fail("Add/Remove", "a refused edit changed the lists");
        // The free bytes are the last GetFreeBytesNumber() bytes before byte 127: with 10 free,
        // bytes 117..126 must be zero.
        if (removed) {
            // A remove leaves every free byte zero.
            for (unsigned b = 127 - block.GetFreeBytesNumber(); b < 127; ++b)
                if (raw[b] != 0)
                    fail("Remove", "free bytes left non-zero");
        }
    }
    // A read-only block is never given a recomputed checksum, since any change to it breaks the
    // guard's rule.
    if (fits)
        guard.run("RecalcCheckSum", [&] { block.RecalcCheckSum(); });
}

} // namespace BlockExercise
