/*
 * Lists the descriptor slots of a block as child rows, one for each slot whose kind createChild
 * knows, each with an add or remove button in the action column. updateDataBlocks rebuilds every
 * row from the block, and m_slotChildren maps each slot to its row so that buttons, replacement
 * and timing numbering can find it. An add or remove first writes any pending editor text. It then
 * removes the slot's descriptor and adds the chosen kind, or leaves a placeholder, and applies the
 * same change to the block as read. Only that slot's row is replaced, and the detailed timings
 * after it are numbered anew.
 */
#include "vyrediddescriptorsitem.h"

#include "frame/vyredidchooser.h"
#include "frame/vyredidwidgets.h"
#include "items/base/vyredidcolormgmtitem.h"
#include "items/base/vyredidcolorpointitem.h"
#include "items/base/vyredidcvt3byteitem.h"
#include "items/base/vyrediddetiledtimingitem.h"
#include "items/base/vyrediddummydescriptoritem.h"
#include "items/base/vyredidestablishtimingitem.h"
#include "items/base/vyredidrangelimititem.h"
#include "items/base/vyredidstandardtimingitem.h"
#include "items/base/vyredidstringdescriptoritem.h"
#include "model/datablock.h"

#include <QTreeWidget>

namespace {

// Six standard timing codes fill a standard timing descriptor (bytes 5 to 16), four CVT codes
// a CVT 3-byte code descriptor (bytes 6 to 17).
const unsigned int DescriptorStandardTimingCount = 6;
const unsigned int DescriptorCvtCodeCount = 4;
// Keeps the add/remove tool button narrow in the action column.
const int ButtonWidth = 40;

} // namespace

VyrEdidDescriptorsItem::VyrEdidDescriptorsItem(DataBlock *block)
    : VyrEdidItemBase(nullptr, VyrEdidItemKind::Descriptors)
    , m_block(block)
{
    setText(VyrEdidColumn::Property, tr("Descriptors"));
}

bool VyrEdidDescriptorsItem::InitItems()
{
    // Always reports success, also without a block, when no row is built.
    updateDataBlocks();
    return true;
}

QList<EdidItemLocation> VyrEdidDescriptorsItem::GetItemLocations() const
{
    return m_block ? m_block->GetDescriptorsLocation() : QList<EdidItemLocation>();
}

QList<DescriptorInfo> VyrEdidDescriptorsItem::addableDescriptors() const
{
    QList<DescriptorInfo> kinds;
    if (!m_block)
        return kinds;
    // Every ID from DescriptorUnknown to DescriptorEstablishedTimingsIII that the block supports
    // is offered, in ID order; the chooser's row indexes this list, so its order must not change
    // between building the names and reading the choice.
    for (quint32 id = DescriptorUnknown; id <= DescriptorEstablishedTimingsIII; ++id) {
        const auto kind = static_cast<DescriptorID>(id);
        if (m_block->IsDescriptorSupported(kind))
            kinds.append({kind, getDescriptorName(kind)});
    }
    return kinds;
}

VyrEdidItemBase *VyrEdidDescriptorsItem::slotChild(unsigned int slot) const
{
    // A slot out of range gives null, which on_addremoveDescriptor treats as nothing to change.
    return slot < SlotCount ? m_slotChildren[slot] : nullptr;
}

void VyrEdidDescriptorsItem::updateDataBlocks()
{
    // Old rows go first and every slot is reset to null, so a slot whose kind gives no row stays
    // null instead of pointing at a removed row.
    removeChildRows();
    m_slotChildren.fill(nullptr);
    if (!m_block)
        return;
    for (unsigned int slot = 0; slot < SlotCount; ++slot) {
        // Slots are placed in order, and placeChild registers each child before the next slot is
        // read, because timingsBefore counts only the timing rows already in m_slotChildren.
        VyrEdidItemBase *child = createChild(m_block->GetDescriptorID(slot), slot);
        if (child)
            placeChild(child, childCount(), slot);
    }
}

VyrEdidItemBase *VyrEdidDescriptorsItem::createChild(DescriptorID id, unsigned int slot)
{
    // Items take the slot number counted from 1, while m_slotChildren is indexed from 0.
    const unsigned int number = slot + 1;
    switch (id) {
    case DescriptorPlaceholder:
        return new VyrEdidDummyDescriptorItem(number, m_block);
    case DescriptorDetailedTiming:
        return new VyrEdidDetiledTimingItem(number, timingsBefore(slot), m_block);
    case DescriptorSerialNumber:
        return new VyrEdidStringDescriptorItem(number, tr("Product Serial"), m_block);
    case DescriptorDataString:
        return new VyrEdidStringDescriptorItem(number, tr("ASCII String"), m_block);
    case DescriptorRangeLimits:
        return new VyrEdidRangeLimitItem(number, m_block);
    case DescriptorProductName:
        return new VyrEdidStringDescriptorItem(number, tr("Product Name"), m_block);
    case DescriptorColorPoint:
        return new VyrEdidColorPointItem(number, m_block);
    case DescriptorStandardTimings:
        return new VyrEdidStandardTimingItem(number, DescriptorStandardTimingCount, m_block);
    case DescriptorColorManagement:
        return new VyrEdidColorMgmtItem(number, m_block);
    case DescriptorCvt3ByteCodes:
        return new VyrEdidCVT3ByteItem(number, DescriptorCvtCodeCount, m_block);
    case DescriptorEstablishedTimingsIII:
        return new VyrEdidEstablishTimingItem(number, m_block);
    // An unknown descriptor gets no row and no button, so its slot cannot be changed from this
    // list.
    case DescriptorUnknown:
        break;
    }
    return nullptr;
}

unsigned int VyrEdidDescriptorsItem::timingsBefore(unsigned int slot) const
{
    unsigned int count = 0;
    // With detailed timings in slots 0 and 2, slot 3 gets 2, so the first timing is titled
    // "Detailed Timing 0".
    for (unsigned int s = 0; s < slot && s < SlotCount; ++s) {
        if (m_slotChildren[s] && m_slotChildren[s]->type() == VyrEdidItemKind::DetailedTiming)
            ++count;
    }
    return count;
}

void VyrEdidDescriptorsItem::placeChild(VyrEdidItemBase *child, int index, unsigned int slot)
{
    // The child is inserted and registered before its InitItems runs, because a detailed timing
    // item builds no rows outside a tree.
    insertChild(index, child);
    m_slotChildren[slot] = child;
    child->InitItems();
    // A placeholder gets an add button and any other kind a remove button; the button reports its
    // slot and which of the two it is.
    const bool add = child->type() == VyrEdidItemKind::DummyDescriptor;
    auto *button = new EdidAddRemoveToolButton(slot, add);
    button->setMaximumWidth(ButtonWidth);
    placeWidget(child, VyrEdidColumn::Action, button);
    relay(button, &EdidAddRemoveToolButton::clicked, [this](unsigned int buttonSlot, bool addItem) {
        on_addremoveDescriptor(buttonSlot, addItem);
    });
}

void VyrEdidDescriptorsItem::on_addremoveDescriptor(unsigned int slot, bool add)
{
    // Nothing happens for a detached item or for a slot without a row.
    if (isDetached() || !slotChild(slot))
        return;
    DescriptorID id = DescriptorPlaceholder;
    if (add) {
        const QList<DescriptorInfo> kinds = addableDescriptors();
        QStringList names;
        for (const DescriptorInfo &kind : kinds)
            names << kind.name;
        int row = -1;
        QString name;
        // The dialog takes the focus: an editor holding unconfirmed text reports it now.
        const bool chosen = VyrEdidChooser::instance()->choose(names, &row, &name);
        // The dialog runs while the item waits, so it may have been detached in the meantime.
        if (isDetached())
            return;
        // A cancelled or out-of-range choice changes no byte, but the change is still notified,
        // because an editor may have written its text when the dialog took the focus.
        if (!chosen || row < 0 || row >= kinds.size()) {
            NotifyAtDataChanged();
            return;
        }
        id = kinds.at(row).id;
    }
    // Pending text of any editor is written first, while every row still stands for the bytes
    // it was built from; the descriptor's new bytes come after it.
    commitPendingEdit();
    // Writing the pending text may detach the item, so this is checked again before the block
    // changes.
    if (isDetached())
        return;
    if (m_block) {
        // A removal leaves a placeholder, because AddDescriptor runs only for a chosen kind.
        const auto change = [slot, id](DataBlock &block) {
            block.RemoveDescriptor(slot);
            if (id != DescriptorPlaceholder)
                block.AddDescriptor(id, slot);
        };
        change(*m_block);
        // The slot as read holds the new descriptor as added too.
        changeAsRead(m_block, change, [](DataBlock &block) {
            std::array<DescriptorID, SlotCount> kinds{};
            for (unsigned int s = 0; s < SlotCount; ++s)
                kinds[s] = block.GetDescriptorID(s);
            return kinds;
        });
    }
    replaceChild(slot, id);
    NotifyAtDataChanged();
}

void VyrEdidDescriptorsItem::replaceChild(unsigned int slot, DescriptorID id)
{
    VyrEdidItemBase *old = slotChild(slot);
    const int index = indexOfChild(old);
    QTreeWidget *tree = treeWidget();
    bool wasCurrent = false;
    // The walk goes from the tree's current item up through its parents, so a selected field row
    // of the old descriptor counts as well as the descriptor row itself.
    for (QTreeWidgetItem *row = tree ? tree->currentItem() : nullptr; row; row = row->parent())
        wasCurrent = wasCurrent || row == old;
    // The new row is inserted at the old row's index, which keeps the rows in slot order.
    removeChildRow(index);
    m_slotChildren[slot] = nullptr;
    VyrEdidItemBase *child = createChild(id, slot);
    // An unknown kind leaves the slot with no row.
    if (!child)
        return;
    placeChild(child, index, slot);
    // The timings are numbered in slot order, as a fresh build numbers them.
    for (unsigned int s = slot + 1; s < SlotCount; ++s) {
        if (auto *timing = dynamic_cast<VyrEdidDetiledTimingItem *>(m_slotChildren[s]))
            timing->setNumber(timingsBefore(s));
    }
    if (wasCurrent && tree)
        tree->setCurrentItem(child);
}
