/*
 * Shared behaviour of the three VTB-EXT list rows. InitItems places the add button, follows the
 * tree's data-change signal and builds the entry rows. updateBlockData builds those rows again
 * after each change. isWritable decides both whether buttons appear and whether editors stay
 * enabled. Subclasses supply the counting, the row building and the add and remove actions, and
 * their changes go through changeEntries, which ends in updateBlockData.
 */
#include "vtbsectionitem.h"

#include "frame/vyredidinfotree.h"
#include "frame/vyredidwidgets.h"
#include "model/vtb/edidextvtb.h"
#include "model/vtb/vtblayout.h"

// index is kept as m_entryIndex, which the subclasses pass to their location queries; count seeds
// m_count until updateBlockData reads it again from the block.
VtbSectionItem::VtbSectionItem(int kind, unsigned int index, unsigned int count, DataBlock *block)
    : VyrEdidItemBase(nullptr, kind)
    , m_entryIndex(index)
    , m_count(count)
    , m_block(block)
{}

EdidExtVtb *VtbSectionItem::vtb() const
{
    // Null when the block is not a VTB-EXT block; allowNew in each subclass tests it before use.
    return dynamic_cast<EdidExtVtb *>(m_block);
}

bool VtbSectionItem::isWritable(const DataBlock *block)
{
    const auto *vtb = dynamic_cast<const EdidExtVtb *>(block);
    // A null block, a block of another type or one without raw bytes is read-only.
    const unsigned char *raw = vtb ? vtb->GetRawData() : nullptr;
    if (!raw)
        return false;
    // The block answers the counts as far as the entries fit; a count byte above that claims
    // bytes outside the entry area.
    return raw[VtbLayout::DtbCountByte] == vtb->DTBCount()
           && raw[VtbLayout::CvtCountByte] == vtb->CVTCount()
           && raw[VtbLayout::StCountByte] == vtb->STCount();
}

bool VtbSectionItem::InitItems()
{
    // Without a tree there is nowhere to place widgets; the false result lets the parent take this
    // row out again.
    if (!treeWidget())
        return false;
    m_addButton = new EdidAddRemoveToolButton(VtbWholeList, true);
    placeWidget(this, VyrEdidColumn::Action, m_addButton);
    // The click's index and add flag are dropped: the add button always goes through addClicked.
    relay(m_addButton, QOverload<unsigned int, bool>::of(&EdidAddRemoveToolButton::clicked),
          [this]() { addClicked(); });
    // An add or remove in another list changes the free bytes as well.
    if (auto *tree = qobject_cast<VyrEdidInfoTree *>(treeWidget()))
        relay(tree, &VyrEdidInfoTree::edidDataChanged, [this]() { refreshAddButton(); });
    // Rows are built before the button state is set, so that refreshAddButton sees the block as
    // the rows show it.
    buildRows();
    refreshAddButton();
    return true;
}

void VtbSectionItem::updateBlockData()
{
    if (!m_block || isDetached())
        return;
    // The count is read again from the block rather than adjusted, so a change that added or
    // removed nothing still leaves rows and count in step.
    removeChildRows();
    m_count = countInBlock();
    buildRows();
    refreshAddButton();
    NotifyAtDataChanged();
}

void VtbSectionItem::buildRows()
{
    const bool writable = isWritable(m_block);
    for (unsigned int i = 0; i < m_count; ++i) {
        QTreeWidgetItem *row = buildRow(i);
        // A row that could not be shown, or any row of a read-only block, gets no remove button;
        // the loop goes on so later entries keep their indexes.
        if (!row || !writable)
            continue;
        // The button carries entry index i; entryRow finds the row back by this index.
        auto *remove = new EdidAddRemoveToolButton(i, false);
        placeWidget(row, VyrEdidColumn::Action, remove);
        relay(remove, QOverload<unsigned int, bool>::of(&EdidAddRemoveToolButton::clicked),
              [this](unsigned int index, bool isAdd) { removeClicked(index, isAdd); });
    }
    if (!writable)
        disableEditorsBelow();
}

QTreeWidgetItem *VtbSectionItem::entryRow(unsigned int index) const
{
    QTreeWidget *tree = treeWidget();
    // Matches by the remove button's index, not by child position: a row that failed to build
    // leaves no child, so child i need not be entry i.
    for (int i = 0; tree && i < childCount(); ++i) {
        const auto *remove = qobject_cast<EdidAddRemoveToolButton *>(
            tree->itemWidget(child(i), VyrEdidColumn::Action));
        if (remove && !remove->isAdd() && remove->index() == index)
            return child(i);
    }
    return nullptr;
}

void VtbSectionItem::refreshAddButton()
{
    if (m_addButton)
        m_addButton->setEnabled(isWritable(m_block) && allowNew());
}

bool VtbSectionItem::beforeChange()
{
    if (isDetached() || !isWritable(m_block))
        return false;
    // Writing the pending edit can rebuild rows and detach this one, hence the second check.
    commitPendingEdit();
    return !isDetached();
}

std::array<unsigned int, 3> VtbSectionItem::entryCounts(EdidExtVtb &block)
{
    // Order is detailed timings, CVT codes, standard timings; changeEntries compares these before
    // and after a change to see whether it took effect.
    return {block.DTBCount(), block.CVTCount(), block.STCount()};
}
