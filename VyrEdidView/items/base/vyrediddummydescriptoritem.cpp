/*
 * Shows a descriptor slot as a placeholder row with no child rows; its highlighted bytes are the
 * whole slot.
 */
#include "vyrediddummydescriptoritem.h"

#include "model/datablock.h"

VyrEdidDummyDescriptorItem::VyrEdidDummyDescriptorItem(unsigned int slotNumber, DataBlock *block)
    : BaseDescriptorItem(VyrEdidItemKind::DummyDescriptor, slotNumber, block)
{
    setText(VyrEdidColumn::Property, tr("Descriptor Placeholder"));
}

bool VyrEdidDummyDescriptorItem::InitItems()
{
    return true;
}

QList<EdidItemLocation> VyrEdidDummyDescriptorItem::GetItemLocations() const
{
    // Without a data block the row has no bytes to highlight.
    return m_block ? m_block->GetDummyDescriptorLocation(EdidDescriptorWhole, m_slotNumber)
                   : QList<EdidItemLocation>();
}
