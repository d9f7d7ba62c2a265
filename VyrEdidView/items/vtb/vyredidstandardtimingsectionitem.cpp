/*
 * Shows the standard timing list of a VTB-EXT block. Each entry is a VyrEdidStandardTimingSubItem
 * whose valuesChanged signal writes the edited timing back through editRecord; adds and removes go
 * through changeEntries and its rebuild.
 */
#include "vyredidstandardtimingsectionitem.h"

#include "items/base/vyredidstandardtimingsubitem.h"
#include "model/vtb/edidextvtb.h"

VyrEdidStandardTimingSectionItem::VyrEdidStandardTimingSectionItem(unsigned int index,
                                                                   unsigned int count,
                                                                   DataBlock *block)
    : VtbSectionItem(VyrEdidItemKind::StandardTimings, index, count, block)
{
    setText(VyrEdidColumn::Property, tr("Standard Timings Info"));
}

QList<EdidItemLocation> VyrEdidStandardTimingSectionItem::GetItemLocations() const
{
    // The whole-list index is passed both as index and as section.
    return m_block ? m_block->GetStandardTimingLocation(m_entryIndex, m_entryIndex)
                   : QList<EdidItemLocation>();
}

unsigned int VyrEdidStandardTimingSectionItem::countInBlock() const
{
    // Zero without a block, so no rows are built.
    return m_block ? m_block->STCount() : 0;
}

bool VyrEdidStandardTimingSectionItem::allowNew() const
{
    return vtb() && vtb()->AllowNewST();
}

QTreeWidgetItem *VyrEdidStandardTimingSectionItem::buildRow(unsigned int index)
{
    // The block takes the entry from the first number.
    auto *row = new VyrEdidStandardTimingSubItem(index, index, m_block);
    // The row is added to the tree before its own InitItems runs.
    addChild(row);
    // The result is not checked: this list shows a row for every entry.
    row->InitItems();
    relay(row, &VyrEdidStandardTimingSubItem::valuesChanged,
          [this](unsigned int entry, StandardTiming edited) { onUpdateItemData(entry, edited); });
    return row;
}

void VyrEdidStandardTimingSectionItem::onAddST()
{
    // No removed index: an add marks no row.
    changeEntries([](EdidExtVtb &block) { block.AddST(); });
}

void VyrEdidStandardTimingSectionItem::onRemoveST(unsigned int index, bool isAddButton)
{
    Q_UNUSED(isAddButton)
    changeEntries([index](EdidExtVtb &block) { block.RemoveST(index); }, static_cast<int>(index));
}

void VyrEdidStandardTimingSectionItem::onUpdateItemData(unsigned int index, StandardTiming aTiming)
{
    // Index goes in twice, as entry and as section; the lambda replaces the whole stored timing.
    editRecord<StandardTiming>(
        vtb(), &EdidExtVtb::GetStandardTiming, &EdidExtVtb::SetStandardTiming,
        [&aTiming](StandardTiming &timing) { timing = aTiming; }, index, index);
}
