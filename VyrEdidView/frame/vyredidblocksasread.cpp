#include "vyredidblocksasread.h"

#include "model/displayid/displayidblock.h"

#include <cstring>

// A block as read: its place and kind when taken, the block followed last at its place, and an
// image of which the block's bytes are those it held then, with its block object over them.
struct VyrEdidBlocksAsRead::Copy
{
    VyrEdidBlockKind kind = VyrEdidBlockKind::None;
    unsigned int offset = 0;
    unsigned int bytesBehind = 0; // a DisplayID base section holds the sections behind it
    const DataBlock *live = nullptr;
    std::vector<unsigned char> bytes;
    std::unique_ptr<DataBlock> block;
};

VyrEdidBlocksAsRead::VyrEdidBlocksAsRead() = default;

VyrEdidBlocksAsRead::~VyrEdidBlocksAsRead() = default;

void VyrEdidBlocksAsRead::follow(unsigned char *image, unsigned int length,
                                 const std::vector<VyrEdidRecognisedBlock> &blocks)
{
    m_image = image;
    m_length = length;
    const auto followed = static_cast<unsigned int>(blocks.size());
    // The bytes of the sections behind the first block, which a DisplayID base section holds.
    const unsigned int behind =
        blocks.empty() ? 0u : VyrEdidBlockRecogniser::heldEnd(blocks) - blocks.front().size();
    for (const std::unique_ptr<Copy> &copy : m_copies) {
        if (copy)
            copy->live = nullptr;
    }
    if (m_copies.size() < blocks.size())
        m_copies.resize(blocks.size());
    for (unsigned int index = 0; index < followed; ++index) {
        const VyrEdidRecognisedBlock &found = blocks[index];
        std::unique_ptr<Copy> &copy = m_copies[index];
        const bool taken = copy && copy->kind == found.kind;
        if (!taken) {
            // A block never taken, or another one in the place of the one taken there.
            copy = std::make_unique<Copy>();
            copy->kind = found.kind;
        }
        // Where it is now, should it be taken again (a DisplayID base section in front grew).
        copy->offset = found.offset;
        copy->bytesBehind = behind;
        copy->live = found.block.get();
        if (!taken)
            take(*copy, index);
    }
}

void VyrEdidBlocksAsRead::take(Copy &copy, unsigned int index) const
{
    copy.block.reset();
    copy.bytes.assign(VyrEdidBlockRecogniser::ImageSize, 0);
    if (!m_image)
        return;
    std::memcpy(copy.bytes.data(), m_image, copy.bytes.size());
    // The block object of the kind found there, as the tree's own one was made.
    VyrEdidRecognisedBlock made =
        index == 0
            ? VyrEdidBlockRecogniser::first(copy.bytes.data(), VyrEdidBlockRecogniser::ImageSize)
            : VyrEdidBlockRecogniser::extension(copy.bytes.data(), copy.offset, m_length);
    if (made.kind != copy.kind || made.offset != copy.offset)
        return;
    if (made.kind == VyrEdidBlockKind::DisplayIdBase && made.block)
        static_cast<DisplayIDBlock *>(made.block.get())->SetHeldExtensionBytes(copy.bytesBehind);
    copy.block = std::move(made.block);
}

void VyrEdidBlocksAsRead::added(unsigned int index)
{
    if (index < m_copies.size())
        m_copies[index].reset();
}

void VyrEdidBlocksAsRead::removed(unsigned int index)
{
    if (index < m_copies.size())
        m_copies.erase(m_copies.begin() + index);
}

VyrEdidBlocksAsRead::Copy *VyrEdidBlocksAsRead::copyOf(const DataBlock *block) const
{
    if (!block)
        return nullptr;
    for (const std::unique_ptr<Copy> &copy : m_copies) {
        if (copy && copy->live == block)
            return copy.get();
    }
    return nullptr;
}

DataBlock *VyrEdidBlocksAsRead::asRead(const DataBlock *block) const
{
    Copy *copy = copyOf(block);
    return copy ? copy->block.get() : nullptr;
}

const unsigned char *VyrEdidBlocksAsRead::imageOf(const DataBlock *block) const
{
    Copy *copy = copyOf(block);
    return copy && copy->block ? copy->bytes.data() : nullptr;
}

void VyrEdidBlocksAsRead::retake(const DataBlock *block)
{
    for (unsigned int index = 0; index < m_copies.size(); ++index) {
        Copy *copy = m_copies[index].get();
        if (copy && copy->live == block) {
            take(*copy, index);
            return;
        }
    }
}
