/*
 * Maps byte ranges inside a base block's 18-byte descriptors to offsets in the block. Timing rows
 * use it to prefer their own descriptor's bytes over what the block's timing query reports.
 */
#include "descriptorbytes.h"

#include "model/base/edid13block.h"
#include "model/base/edidbaselayout.h"

QList<EdidItemLocation> descriptorBytes(DataBlock *block, unsigned int slotNumber,
                                        unsigned int offset, unsigned int length)
{
    auto *base = dynamic_cast<Edid13Block *>(block);
    // Blocks other than EDID base blocks have no descriptor slots, so they get no bytes.
    if (!base)
        return {};
    const QList<EdidItemLocation> whole =
        base->GetStringDescriptorLocation(EdidDescriptorWhole, slotNumber);
    if (whole.isEmpty())
        return {};
    // If the whole descriptor starts at byte 72, offset 5 and length 13 give bytes 77 to 89.
    return {{whole.first().offset + offset, length}};
}

QList<EdidItemLocation> timingBytes(DataBlock *block, unsigned int section, unsigned int offset,
                                    unsigned int length, TimingLocationQuery query,
                                    unsigned int code)
{
    if (!block)
        return {};
    if (section != 0) {
        const QList<EdidItemLocation> own = descriptorBytes(block, section, offset, length);
        if (!own.isEmpty())
            return own;
    }
    // Section 0, or a section whose descriptor yields nothing, falls through to the block's own
    // query.
    return (block->*query)(code, section);
}
