/*
 * Shows the detailed timing list of a VTB-EXT block. Each entry is a VyrEdidDetiledTimingItem that
 * builds its own rows; adds and removes go through changeEntries and its rebuild, and edits arrive
 * in onUpdateItemData.
 */
#include "vyrediddetailedtimingssectionitem.h"

#include "items/base/vyrediddetiledtimingitem.h"
#include "model/vtb/edidextvtb.h"

VyrEdidDetailedTimingsSectionItem::VyrEdidDetailedTimingsSectionItem(unsigned int index,
                                                                     unsigned int count,
                                                                     DataBlock *block)
    : VtbSectionItem(VyrEdidItemKind::DetailedTiming, index, count, block)
{
    setText(VyrEdidColumn::Property, tr("Detailed Timings Info"));
}

QList<EdidItemLocation> VyrEdidDetailedTimingsSectionItem::GetItemLocations() const
{
    // DtdWhole asks for the whole timing's bytes at the list's index.
    return m_block ? m_block->GetDetailedTimingLocation(DtdWhole, m_entryIndex)
                   : QList<EdidItemLocation>();
}

unsigned int VyrEdidDetailedTimingsSectionItem::countInBlock() const
{
    return m_block ? m_block->DTBCount() : 0;
}

bool VyrEdidDetailedTimingsSectionItem::allowNew() const
{
    return vtb() && vtb()->AllowNewDTB();
}

QTreeWidgetItem *VyrEdidDetailedTimingsSectionItem::buildRow(unsigned int index)
{
    // The entry index is passed twice, as item index and as slot.
    auto *row = new VyrEdidDetiledTimingItem(index, index, m_block);
    addChild(row);
    // A row whose own InitItems fails is taken out again and null is returned, so buildRows gives
    // it no remove button.
    if (row->InitItems())
        return row;
    removeChildRow(indexOfChild(row));
    return nullptr;
}

void VyrEdidDetailedTimingsSectionItem::onAddDTB()
{
    // No removed index: an add marks no row.
    changeEntries([](EdidExtVtb &block) { block.AddDTB(); });
}

void VyrEdidDetailedTimingsSectionItem::onRemoveDTB(unsigned int index, bool isAddButton)
{
    Q_UNUSED(isAddButton)
    changeEntries([index](EdidExtVtb &block) { block.RemoveDTB(index); }, static_cast<int>(index));
}

void VyrEdidDetailedTimingsSectionItem::onUpdateItemData(unsigned int index,
                                                         DetailedTiming &aTiming)
{
    // The lambda replaces the whole stored timing with the edited record.
    editRecord<DetailedTiming>(
        vtb(), &EdidExtVtb::GetDetailedTiming, &EdidExtVtb::SetDetailedTiming,
        [&aTiming](DetailedTiming &timing) { timing = aTiming; }, index);
}
