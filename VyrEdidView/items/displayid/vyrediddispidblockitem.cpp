#include "vyrediddispidblockitem.h"

#include "frame/vyredidchooser.h"
#include "frame/vyredidinfotree.h"
#include "frame/vyredidrows.h"
#include "items/displayid/vyrdidaddblockitem.h"
#include "items/displayid/vyrdiddatablocktable.h"
#include "items/displayid/vyrdidsection.h"
#include "model/displayid/displayidblock.h"
#include "model/displayid/displayidlayout.h"

#include <QCoreApplication>
#include <QMetaObject>

VyrEdidDispIdBlockItem::VyrEdidDispIdBlockItem(bool isBase, unsigned char *image,
                                               unsigned int startOffset, DisplayIDBlock *model)
    : VyrEdidBlockItem(image, VyrEdidItemKind::DisplayIdBlock, startOffset, model)
    , m_isBase(isBase)
    , m_model(model)
{
    // The title follows what the section says it is, not the caller's flag.
    // Binary contract: see ARCHITECTURE.md, "Names kept as spelled".
    const bool base = m_model && m_model->IsBaseBlock();
    setText(VyrEdidColumn::Property, base ? tr("DID Base Block") : tr("DID Extention"));
    buildChildren();
}

bool VyrEdidDispIdBlockItem::InitItems()
{
    for (VyrDIDItemBase *item : m_items)
        item->InitItems();
    return true;
}

unsigned int VyrEdidDispIdBlockItem::GetNumberOfExtentions()
{
    return m_model && m_isBase ? m_model->GetNumOfExtensions() : 0;
}

void VyrEdidDispIdBlockItem::SetNumberOfExtentions(unsigned int count)
{
    if (m_model)
        m_model->SetNumOfExtensions(count);
}

VyrDIDItemBase *VyrEdidDispIdBlockItem::CreateDataBlockItem(int i)
{
    if (!m_model || i < 0)
        return nullptr;
    const auto index = static_cast<unsigned int>(i);
    const VyrDIDDataBlockKind *kind = VyrDIDDataBlocks::find(m_model->GetDataBlockTag(index));
    return kind ? kind->create(index, m_model) : nullptr;
}

void VyrEdidDispIdBlockItem::buildChildren()
{
    m_items.clear();
    m_items.push_back(new VyrDIDSection(0, m_model));
    const unsigned int count = m_model ? m_model->GetNumOfDataBlocks() : 0;
    for (unsigned int i = 0; i < count; ++i) {
        // A data block without item keeps its position: the later items keep their indexes.
        if (VyrDIDItemBase *item = CreateDataBlockItem(static_cast<int>(i)))
            m_items.push_back(item);
    }
    auto *add = new VyrDIDAddBlockItem(0, m_model);
    relay(add, &VyrDIDAddBlockItem::addBlockSignal, [this]() { onAddDataBlock(); });
    m_items.push_back(add);
    for (VyrDIDItemBase *item : m_items)
        addChild(item);
}

void VyrEdidDispIdBlockItem::requestRebuild()
{
    if (isDetached() || m_rebuildPending)
        return;
    m_rebuildPending = true;
    // A value typed into another cell without Enter is written while every row is whole.
    commitPendingEdit();
    // The blocks behind a base section, or behind an extension section that another follows
    // directly, moved with it: the root finds them again and builds every block item anew (this
    // one included).
    auto *tree = qobject_cast<VyrEdidInfoTree *>(treeWidget());
    if (tree && m_model && m_model->IsPacked() && tree->requestBlocksRebuild())
        return;
    for (int i = 0; i < childCount(); ++i)
        VyrEdidRows::detach(child(i));
    QMetaObject::invokeMethod(
        this, [this]() { rebuildRows(); }, Qt::QueuedConnection);
}

void VyrEdidDispIdBlockItem::rebuildRows()
{
    m_rebuildPending = false;
    if (isDetached())
        return;
    removeChildRows(0);
    buildChildren();
    InitItems();
}

QList<QPair<QString, unsigned int>> VyrEdidDispIdBlockItem::addableKinds() const
{
    QList<QPair<QString, unsigned int>> kinds;
    // The kinds that would fit were the kept bytes behind the section zero: one that needs them
    // is refused with the reason when chosen, so the user learns why.
    const unsigned int room = m_model ? m_model->GetNumOfAvailableBytesIgnoringKept() : 0;
    if (!m_model || room < DisplayIDLayout::BlockHeaderBytes
        || m_model->GetNumOfDataBlocks() >= DisplayIDBlock::MaxDataBlocks)
        return kinds;
    for (const VyrDIDDataBlockKind &kind : VyrDIDDataBlocks::Table) {
        const DisplayBlockID id = DisplayIDBlock::kindOfTag(kind.tag);
        if (kind.addable && m_model->IsDataBlockSupported(id)
            && DisplayIDBlock::getMinDataBlockSize(id) <= room)
            kinds.append({VyrDIDDataBlocks::title(kind.tag), id});
    }
    return kinds;
}

bool VyrEdidDispIdBlockItem::refusedForKeptBytes(unsigned int needed, const QString &what)
{
    const QString reason = VyrDIDItemBase::keptBytesReason(m_model, needed);
    if (reason.isEmpty())
        return false;
    tellRefusal(tr("%1 refused: it needs %2 bytes. %3").arg(what).arg(needed).arg(reason));
    return true;
}

void VyrEdidDispIdBlockItem::onAddDataBlock()
{
    if (isDetached() || !m_model)
        return;
    // A value typed into a cell without Enter is written before the section changes.
    commitPendingEdit();
    if (isDetached())
        return;
    const QList<QPair<QString, unsigned int>> kinds = addableKinds();
    if (kinds.isEmpty()) {
        tellRefusal(tr("New data block refused: this section can take no further data block."));
        return;
    }
    QStringList names;
    for (const auto &kind : kinds)
        names << kind.first;
    int row = 0;
    QString name;
    if (!VyrEdidChooser::instance()->choose(names, &row, &name) || isDetached())
        return;
    const int chosen = names.indexOf(name);
    if (chosen < 0)
        return;
    const auto id = static_cast<DisplayBlockID>(kinds.at(chosen).second);
    if (refusedForKeptBytes(DisplayIDBlock::getMinDataBlockSize(id), tr("New data block")))
        return;
    const unsigned int before = m_model->GetNumOfDataBlocks();
    m_model->AddDataBlock(id);
    if (m_model->GetNumOfDataBlocks() != before + 1) {
        tellRefusal(
            tr("New data block refused: the section could not take a %1 data block.").arg(name));
        return;
    }
    // The section as read takes it too, as added, so that its data blocks keep their places.
    changeAsRead(
        m_model, [id](DisplayIDBlock &block) { block.AddDataBlock(id); },
        [](DisplayIDBlock &block) { return block.GetNumOfDataBlocks(); });
    NotifyAtDataChanged();
    requestRebuild();
}
