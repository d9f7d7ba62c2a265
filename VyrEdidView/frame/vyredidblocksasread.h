#pragma once

#include "model/vyredidblockrecogniser.h"

#include <memory>
#include <vector>

class DataBlock;

// The blocks of the EDID tree's image as they were read, or as they were when last added: the
// values a control of the tree offers besides those of its range or entries (a code no entry
// stands for, a length its kind does not have, a week of 60, a standard timing 248 pixels wide)
// are those its block held then, whatever rebuilds of its rows came between (a set-back of the
// way back builds every block item anew, a length or count step builds a block's rows anew, a
// data block that became another kind gets a new item).
//
// Each block is kept as a copy of its bytes with a block object of its kind over them, which
// the items ask as they ask their own block (VyrEdidRowObject::asRead()). A block keeps its copy
// while the tree's blocks are found again at its place with its kind; a block added is taken as
// it is, and the copies of the blocks behind a block removed move down with them. A part of a
// block added or removed (a data block, a descriptor, an entry of a list) is added or removed in
// the copy too, so that every other part keeps its place in both (VyrEdidRowObject::
// changeAsRead()); a copy that cannot follow (it has too few free bytes) is taken as the block
// is now. The root item owns one for the image it shows: another image starts anew.
class VyrEdidBlocksAsRead
{
public:
    VyrEdidBlocksAsRead();
    ~VyrEdidBlocksAsRead();

    VyrEdidBlocksAsRead(const VyrEdidBlocksAsRead &) = delete;
    VyrEdidBlocksAsRead &operator=(const VyrEdidBlocksAsRead &) = delete;

    // The blocks were found in the first length bytes of image: each keeps its copy when the one
    // kept at its place is of its kind, any other is taken as it is now.
    void follow(unsigned char *image, unsigned int length,
                const std::vector<VyrEdidRecognisedBlock> &blocks);
    // Block index was added: it is taken as it is when the blocks are next followed.
    void added(unsigned int index);
    // Block index was removed: the copies of the blocks behind it move down.
    void removed(unsigned int index);

    // The block object over the copy of block (one of the blocks followed last); null for a
    // block without a copy or of a kind without a block object.
    DataBlock *asRead(const DataBlock *block) const;
    // The image the copy of block lies in, from which its locations count (its bytes as read at
    // the block's place); null where asRead() is null.
    const unsigned char *imageOf(const DataBlock *block) const;
    // Takes block as it is now, for a change of its parts that its copy could not follow.
    void retake(const DataBlock *block);

private:
    struct Copy;

    // The copy of the block followed last as block; null for none.
    Copy *copyOf(const DataBlock *block) const;
    // Fills copy with the image as it is now and makes its block object, that of block index of
    // the copy's kind at its offset (none when the bytes there are not of that kind).
    void take(Copy &copy, unsigned int index) const;

    std::vector<std::unique_ptr<Copy>> m_copies;
    unsigned char *m_image = nullptr;
    unsigned int m_length = 0;
};
