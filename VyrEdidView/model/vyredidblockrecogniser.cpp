#include "vyredidblockrecogniser.h"

#include "model/base/edid13block.h"
#include "model/base/edid14block.h"
#include "model/cea/ceaextblock.h"
#include "model/diext/diextblock.h"
#include "model/displayid/displayidblock.h"
#include "model/vtb/edidextvtb.h"

#include <QStringList>

#include <algorithm>

namespace {

template <typename Block>
VyrEdidRecognisedBlock made(VyrEdidBlockKind kind, unsigned int offset, unsigned char *bytes,
                            unsigned int room, unsigned int startOffset)
{
    VyrEdidRecognisedBlock result;
    result.kind = kind;
    result.offset = offset;
    result.block = std::make_unique<Block>(bytes, room, startOffset, nullptr);
    return result;
}

} // namespace

VyrEdidRecognisedBlock VyrEdidBlockRecogniser::first(unsigned char *image, unsigned int size)
{
    if (!image || size == 0)
        return {};
    if (DisplayIDBlock::IsDisplayIDBaseBlock(image, size))
        return made<DisplayIDBlock>(VyrEdidBlockKind::DisplayIdBase, 0, image, size, 0);
    if (Edid14Block::IsEdid14(image, size))
        return made<Edid14Block>(VyrEdidBlockKind::Edid14, 0, image, size, 0);
    if (Edid13Block::IsEdid13(image, size))
        return made<Edid13Block>(VyrEdidBlockKind::Edid13, 0, image, size, 0);
    return {};
}

VyrEdidRecognisedBlock VyrEdidBlockRecogniser::extension(unsigned char *image, unsigned int offset,
                                                         unsigned int size)
{
    if (!image || offset >= size)
        return {};
    unsigned char *bytes = image + offset;
    const unsigned int room = size - offset;
    // The DisplayID and VTB-EXT objects count their locations from the block's real offset;
    // the CEA-861 and DI-EXT objects take the image start from their items. An extension block
    // of an EDID is 128 bytes, whatever section it holds.
    if (room >= ExtensionSize && DisplayIDBlock::IsDisplayIDExtBlock(bytes, ExtensionSize))
        return made<DisplayIDBlock>(VyrEdidBlockKind::DisplayIdExtension, offset, bytes,
                                    ExtensionSize, offset);
    if (CeaExtBlock::IsCeaExt(bytes, room))
        return made<CeaExtBlock>(VyrEdidBlockKind::CeaExtension, offset, bytes, room, 0);
    if (DiExtBlock::IsDiExt(bytes, room))
        return made<DiExtBlock>(VyrEdidBlockKind::DiExtension, offset, bytes, room, 0);
    if (EdidExtVtb::IsEdidExtVtb(room, bytes))
        return made<EdidExtVtb>(VyrEdidBlockKind::VtbExtension, offset, bytes, room, offset);
    if (room < ExtensionSize)
        return {};
    VyrEdidRecognisedBlock unknown;
    unknown.kind = VyrEdidBlockKind::Unknown;
    unknown.offset = offset;
    unknown.length = ExtensionSize;
    return unknown;
}

VyrEdidRecognisedBlock VyrEdidBlockRecogniser::standAloneSection(unsigned char *image,
                                                                 unsigned int offset,
                                                                 unsigned int size, bool followed)
{
    if (!image || offset >= size || !isStandAloneSection(image + offset, size - offset))
        return {};
    unsigned char *bytes = image + offset;
    const unsigned int room = size - offset;
    // Its length byte's data bytes, the four header bytes and the checksum.
    const unsigned int section = bytes[1] + 5u;
    // The next section directly behind it, whole or given in part, ends its block; else the block
    // is 128 bytes (zero padding behind the section, as the editor writes it) as far as they were
    // given.
    const bool next = followed && section < room
                      && (isStandAloneSection(bytes + section, room - section)
                          || sectionGivenInPart(bytes + section, room - section) != 0);
    const unsigned int block = next ? section : std::max(section, std::min(room, ExtensionSize));
    return made<DisplayIDBlock>(VyrEdidBlockKind::DisplayIdExtension, offset, bytes, block, offset);
}

bool VyrEdidBlockRecogniser::isStandAloneSection(const unsigned char *bytes, unsigned int room)
{
    return room > 0 && bytes[0] != DisplayIDBlock::EdidExtensionTag
           && DisplayIDBlock::IsDisplayIDExtBlock(bytes, room);
}

unsigned int VyrEdidBlockRecogniser::sectionGivenInPart(const unsigned char *bytes,
                                                        unsigned int given)
{
    const unsigned int section = DisplayIDBlock::HeaderSectionSize(bytes, given, false);
    return section > given ? section : 0;
}

unsigned int VyrEdidBlockRecogniser::announcedExtensions(const VyrEdidRecognisedBlock &first)
{
    return first.block ? first.block->GetNumOfExtensions() : 0;
}

VyrEdidFirstBlockGiven VyrEdidBlockRecogniser::firstBlockGiven(const unsigned char *image,
                                                               unsigned int given)
{
    using Kind = VyrEdidFirstBlockGiven::Kind;
    VyrEdidFirstBlockGiven first;
    if (!image || given == 0)
        return first;
    // DisplayID 2.x keeps the section header of 1.x: version, length of the data blocks (at most
    // 251), primary use case, extension count; the checksum follows the data blocks.
    constexpr unsigned int Header = 4;
    if (given >= Header && image[0] >> 4u == 2u && image[1] <= DisplayIDBlock::MaxSectionLength) {
        const unsigned int section = image[1] + Header + 1u;
        if (given < section || DataBlock::computeOneByteCheckSum(image, section) == 0) {
            first.kind = Kind::DisplayId2;
            first.version = image[0];
            return first;
        }
    }
    // A first block is judged by its own size: a DisplayID section's length, or 128 bytes.
    if (const unsigned int section = DisplayIDBlock::HeaderSectionSize(image, given, true)) {
        first.kind = Kind::DisplayIdInPart;
        first.size = section;
    } else if (Edid13Block::StartsBaseBlock(image, given)) {
        first.kind = Kind::EdidBaseInPart;
        first.size = ExtensionSize;
    }
    // Bytes that hold the whole block their header names, yet are no block, start none.
    if (first.kind == Kind::Nothing || given >= first.size) {
        first.kind = Kind::NoHeader;
        first.size = 0;
    }
    return first;
}

std::vector<VyrEdidRecognisedBlock>
VyrEdidBlockRecogniser::recognise(unsigned char *image, unsigned int size, unsigned int room)
{
    std::vector<VyrEdidRecognisedBlock> blocks;
    VyrEdidRecognisedBlock base = first(image, size);
    if (base.kind == VyrEdidBlockKind::None || base.size() == 0 || base.size() > size)
        return blocks;
    // Found in size bytes, the first block may grow into room: the same test passes over more.
    if (room > size)
        base = first(image, room);
    const unsigned int extensions = announcedExtensions(base);
    unsigned int end = base.size();
    blocks.push_back(std::move(base));
    const bool displayId = blocks.front().kind == VyrEdidBlockKind::DisplayIdBase;
    // Where the bytes end that a DisplayID base section holds: its extension sections and a
    // section given in part behind them.
    unsigned int held = end;
    for (unsigned int pass = 0; pass < extensions && blocks.size() < MaxBlocks; ++pass) {
        // Behind a DisplayID base section its extension sections follow one another by their
        // lengths; bytes that are no section there are read as an EDID's extension block.
        VyrEdidRecognisedBlock next =
            displayId ? standAloneSection(image, end, size, pass + 1 < extensions)
                      : VyrEdidRecognisedBlock();
        // A section the display gave in part ends the sections: it is no block, but its bytes
        // stay with those in front of it.
        if (displayId && next.kind == VyrEdidBlockKind::None
            && sectionGivenInPart(image + end, size - end) != 0) {
            held = size;
            break;
        }
        // An extension block read there must not hold the start of a whole section standing
        // further on (at a 128-byte boundary behind a base section padded with zeros, say): it
        // would cut or hide it. Those bytes stay no block's, kept as they are. A DisplayID block
        // holds a section of its own from its second byte.
        if (next.kind == VyrEdidBlockKind::None) {
            next = extension(image, end, size);
            if (displayId && next.kind != VyrEdidBlockKind::None
                && next.kind != VyrEdidBlockKind::DisplayIdExtension
                && holdsSectionStart(image, size, end, next.size()))
                break;
        }
        // A block that would reach past the image is not one.
        if (next.kind == VyrEdidBlockKind::None || next.size() == 0 || next.size() > size - end)
            break;
        end += next.size();
        held = end;
        blocks.push_back(std::move(next));
    }
    if (displayId)
        holdSections(blocks, held);
    return blocks;
}

void VyrEdidBlockRecogniser::holdSections(const std::vector<VyrEdidRecognisedBlock> &blocks,
                                          unsigned int held)
{
    // A DisplayID base section holds the extension sections found behind it; the room of those
    // announced but not given is no section's.
    auto *base = static_cast<DisplayIDBlock *>(blocks.front().block.get());
    base->SetHeldExtensionBytes(held - blocks.front().size());
    // The room where the base section keeps bytes behind its sections ends as many bytes nearer
    // as they move down: a section that another follows directly shrinks only as far as the bytes
    // kept there stay inside it.
    const DisplayIDBlock::KeptBytes kept = base->keptBytes();
    const unsigned int keptLast = kept.start + kept.length - 1;
    const unsigned int keptRoomEnd = kept.start + kept.lost;
    for (std::size_t i = 1; i < blocks.size(); ++i) {
        if (blocks[i].kind != VyrEdidBlockKind::DisplayIdExtension)
            continue;
        auto *section = static_cast<DisplayIDBlock *>(blocks[i].block.get());
        const unsigned int sectionEnd = blocks[i].offset + section->GetDIDBlockSize();
        if (section->GetBlockSize() != section->GetDIDBlockSize() || sectionEnd >= held)
            continue;
        // A reader looks for the next section right behind this one; for a block that is no
        // section, 128 bytes on at the least.
        const bool sectionNext =
            i + 1 == blocks.size() || blocks[i + 1].kind == VyrEdidBlockKind::DisplayIdExtension;
        section->SetHeldExtensionBytes(held - sectionEnd, sectionNext ? 0u : ExtensionSize);
        if (kept.length > 0 && keptRoomEnd < ImageSize)
            section->SetKeptBehind(kept.start, keptLast, keptRoomEnd - keptLast - 1);
    }
}

unsigned int VyrEdidBlockRecogniser::keptEnd(const unsigned char *image, unsigned int length,
                                             const std::vector<VyrEdidRecognisedBlock> &blocks)
{
    if (blocks.empty())
        return 0;
    const unsigned int end = blocks.back().offset + blocks.back().size();
    const VyrEdidRecognisedBlock &first = blocks.front();
    if (first.kind != VyrEdidBlockKind::DisplayIdBase || !first.block)
        return end;
    // The base section's kept bytes lie behind its own extension sections, and so do whole
    // sections standing elsewhere, which may lie farther than the base section could grow.
    const DisplayIDBlock::KeptBytes kept =
        static_cast<const DisplayIDBlock *>(first.block.get())->keptBytes();
    unsigned int result = kept.length > 0 ? std::max(end, kept.start + kept.length) : end;
    const std::vector<unsigned int> elsewhere = sectionsElsewhere(image, length, blocks);
    if (!elsewhere.empty()) {
        const unsigned int last = elsewhere.back();
        result = std::max(result, last + wholeSection(image + last, length - last));
    }
    return result;
}

unsigned int VyrEdidBlockRecogniser::heldEnd(const std::vector<VyrEdidRecognisedBlock> &blocks)
{
    if (blocks.empty())
        return 0;
    const VyrEdidRecognisedBlock &first = blocks.front();
    const unsigned int end = blocks.back().offset + blocks.back().size();
    if (first.kind != VyrEdidBlockKind::DisplayIdBase || !first.block)
        return end;
    const auto *base = static_cast<const DisplayIDBlock *>(first.block.get());
    return std::max(end, first.size() + base->GetHeldExtensionBytes());
}

unsigned int VyrEdidBlockRecogniser::wholeSection(const unsigned char *bytes, unsigned int room)
{
    const unsigned int section = DisplayIDBlock::HeaderSectionSize(bytes, room, false);
    return section != 0 && section <= room && DataBlock::computeOneByteCheckSum(bytes, section) == 0
               ? section
               : 0;
}

bool VyrEdidBlockRecogniser::holdsSectionStart(const unsigned char *image, unsigned int size,
                                               unsigned int offset, unsigned int length)
{
    const unsigned int to = std::min(size, offset + length);
    for (unsigned int at = offset + 1; at < to; ++at) {
        if (wholeSection(image + at, size - at) != 0)
            return true;
    }
    return false;
}

std::vector<unsigned int>
VyrEdidBlockRecogniser::sectionsElsewhere(const unsigned char *image, unsigned int length,
                                          const std::vector<VyrEdidRecognisedBlock> &blocks)
{
    std::vector<unsigned int> found;
    if (!image || blocks.empty() || blocks.front().kind != VyrEdidBlockKind::DisplayIdBase)
        return found;
    const unsigned int end = std::min(length, ImageSize);
    unsigned int at = blocks.front().size();
    while (at < end) {
        // A block read is where it belongs.
        const auto read =
            std::find_if(blocks.begin() + 1, blocks.end(),
                         [at](const VyrEdidRecognisedBlock &block) { return block.offset == at; });
        if (read != blocks.end()) {
            at += read->size();
            continue;
        }
        const unsigned int section = wholeSection(image + at, end - at);
        if (section != 0) {
            found.push_back(at);
            at += section;
        } else {
            ++at;
        }
    }
    return found;
}

VyrEdidMissingBlocks
VyrEdidBlockRecogniser::missingBlocks(const unsigned char *image, unsigned int length,
                                      const std::vector<VyrEdidRecognisedBlock> &blocks,
                                      bool cutByImage)
{
    VyrEdidMissingBlocks missing;
    missing.why =
        cutByImage ? VyrEdidMissingBlocks::Why::LeftOut : VyrEdidMissingBlocks::Why::NeverReceived;
    // Behind a DisplayID base section whole sections may stand in bytes that were given, though
    // not where a reader looks for the next one (at the 128-byte boundaries behind a base section
    // padded with zeros, say). They are no block, and the EDID keeps their bytes (keptEnd()).
    missing.misplaced = sectionsElsewhere(image, length, blocks);
    if (!missing.misplaced.empty())
        missing.why = VyrEdidMissingBlocks::Why::NotFound;
    return missing;
}

QString VyrEdidMissingBlocks::placesText() const
{
    QStringList places;
    for (const unsigned int at : misplaced)
        places << QString::number(at);
    return places.join(QStringLiteral(", "));
}
