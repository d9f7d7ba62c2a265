/*
 * Builds the "Detailed Timings" list row of a CEA-861 extension. It holds one
 * CeaExtDetiledTimingSubItem child per descriptor found in the block, each with a remove button,
 * and an add button on the list row itself. An add or a remove first commits any pending edit and
 * then changes the block. When the block's parts changed, it repeats the same change on the block
 * as read. It then rebuilds every child row through updateBlockData().
 */
#include "ceaextdetiledtimingitem.h"

#include "ceaextdetiledtimingsubitem.h"
#include "frame/vyredidrows.h"
#include "model/cea/ceaextblock.h"

CeaExtDetiledTimingItem::CeaExtDetiledTimingItem(unsigned int startOffset, CeaExtBlock *block,
                                                 unsigned char *image)
    : CeaExtListItem(startOffset, block, image)
{
    setText(VyrEdidColumn::Property, tr("Detailed Timings"));
}

bool CeaExtDetiledTimingItem::InitItems()
{
    // The button is placed before updateBlockData(), so that its refreshAddButton() finds the
    // button to show or hide.
    placeAddButton([this](unsigned int index, bool add) { onAddDTD(index, add); });
    updateBlockData();
    return true;
}

bool CeaExtDetiledTimingItem::allowAdd() const
{
    return m_block && offerAdd(m_block->AllowNewDTDs(), true);
}

void CeaExtDetiledTimingItem::updateBlockData()
{
    if (isDetached())
        return;
    // Rows are rebuilt from scratch because descriptors are addressed by number, and an add or
    // remove shifts the numbers of those after it.
    removeChildRows();
    CeaGeneralInfo info;
    if (m_block)
        m_block->GetGeneralInfo(&info);
    // The descriptors found in the block, not the native count of byte 3.
    m_dtdCount = info.dtdCount;
    for (unsigned int i = 0; i < m_dtdCount; ++i) {
        auto *row = new CeaExtDetiledTimingSubItem(i, m_block, m_bytes);
        addChild(row);
        // The row is attached to the tree before it builds its own field rows.
        row->InitItems();
        placeRemoveButton(row, i,
                          [this](unsigned int index, bool add) { onRemoveDTD(index, add); });
    }
    refreshAddButton();
    NotifyAtDataChanged();
}

void CeaExtDetiledTimingItem::onAddDTD(unsigned int index, bool add)
{
    Q_UNUSED(index)
    Q_UNUSED(add)
    // A value typed into a descriptor's editor lands on that descriptor before any moves.
    if (!commitBeforeChange())
        return;
    if (m_block
        && !refusedForUnshownBytes(m_block->AllowNewDTDs(), true, tr("New detailed timing"))) {
        // The parts are taken as (data blocks, descriptors) before the change. A change from (3,
        // 2) to (3, 3) is repeated on the as-read copy; an AddDTD that added nothing leaves the
        // parts equal, and nothing is repeated.
        const Parts before = partsOf(*m_block);
        m_block->AddDTD();
        changePartsAsRead(before, [](CeaExtBlock &block) { block.AddDTD(); });
    }
    updateBlockData();
}

void CeaExtDetiledTimingItem::onRemoveDTD(unsigned int index, bool add)
{
    Q_UNUSED(add)
    if (!commitBeforeChange())
        return;
    if (m_block) {
        const Parts before = partsOf(*m_block);
        m_block->RemoveDTD(index);
        // The row is reported as removed only when the block actually dropped a descriptor, before
        // the rebuild deletes it.
        if (partsOf(*m_block) != before)
            VyrEdidRows::removing(child(static_cast<int>(index)));
        changePartsAsRead(before, [index](CeaExtBlock &block) { block.RemoveDTD(index); });
    }
    updateBlockData();
}
