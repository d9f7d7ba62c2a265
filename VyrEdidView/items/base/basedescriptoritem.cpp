/*
 * Maps the items of one descriptor to hex-view byte locations by asking the holding block for its
 * slot's locations; without a block every locator returns an empty list, so nothing is
 * highlighted.
 */
#include "basedescriptoritem.h"

#include "model/datablock.h"

BaseDescriptorItem::BaseDescriptorItem(int kind, unsigned int slotNumber, DataBlock *block)
    : VyrEdidItemBase(nullptr, kind)
    , m_slotNumber(slotNumber)
    , m_block(block)
{}

QList<EdidItemLocation> BaseDescriptorItem::GetItemLocations() const
{
    // EdidDescriptorWhole asks the block's string-descriptor locator for the whole slot rather
    // than one field of it.
    return m_block ? m_block->GetStringDescriptorLocation(EdidDescriptorWhole, m_slotNumber)
                   : QList<EdidItemLocation>();
}

QList<EdidItemLocation> BaseDescriptorItem::bodyLocation(unsigned int code) const
{
    return m_block ? m_block->GetRangeLimitsLocation(code, m_slotNumber)
                   : QList<EdidItemLocation>();
}
