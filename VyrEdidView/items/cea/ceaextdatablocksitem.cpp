#include "ceaextdatablocksitem.h"

#include "ceaextdatablockitem.h"
#include "frame/vyredidchooser.h"
#include "frame/vyredidrows.h"
#include "model/cea/ceaextblock.h"

#include <QStringList>

CeaExtDataBlocksItem::CeaExtDataBlocksItem(unsigned int startOffset, CeaExtBlock *block,
                                           unsigned char *image)
    : CeaExtListItem(startOffset, block, image)
{
    setText(VyrEdidColumn::Property, tr("Data Blocks"));
}

bool CeaExtDataBlocksItem::InitItems()
{
    placeAddButton([this](unsigned int index, bool add) { onAddDataBlock(index, add); });
    if (auto *tree = qobject_cast<VyrEdidInfoTree *>(treeWidget()))
        relay(tree, &VyrEdidInfoTree::edidDataChanged, [this]() { followKinds(); });
    updateBlockData();
    return true;
}

CeaBlockTag CeaExtDataBlocksItem::tagsOf(unsigned int index) const
{
    const CeaDataBlockEntry *entry = m_block ? m_block->dataBlockEntry(index) : nullptr;
    return entry ? entry->tag : CeaBlockTag();
}

void CeaExtDataBlocksItem::followKinds()
{
    // The rebuild commits an edit left pending in another row first, whose notification comes
    // back here: the rebuild under way shows its outcome.
    if (isDetached() || !m_block || m_followingKinds)
        return;
    bool same = m_block->dataBlockCount() == m_blockCount;
    for (unsigned int i = 0; same && i < m_blockCount; ++i) {
        const CeaBlockTag now = tagsOf(i);
        const CeaBlockTag &was = m_tags.at(static_cast<int>(i));
        same = m_block->GetDataBlockID(i) == m_kinds.at(static_cast<int>(i))
               && now.tagCode == was.tagCode && now.extendedTag == was.extendedTag;
    }
    if (same)
        return;
    QList<bool> expanded;
    for (int i = 0; i < childCount(); ++i)
        expanded << child(i)->isExpanded();
    // The row the user is on goes with its item: the new item of its data block takes its place.
    QTreeWidget *tree = treeWidget();
    QTreeWidgetItem *current = tree ? tree->currentItem() : nullptr;
    while (current && current->parent() != this)
        current = current->parent();
    const int currentBlock = current ? indexOfChild(current) : -1;
    m_followingKinds = true;
    updateBlockData();
    m_followingKinds = false;
    for (int i = 0; i < childCount() && i < expanded.size(); ++i)
        child(i)->setExpanded(expanded.at(i));
    if (tree && currentBlock >= 0 && currentBlock < childCount())
        tree->setCurrentItem(child(currentBlock));
}

bool CeaExtDataBlocksItem::allowAdd() const
{
    // A block before revision 3 takes no data block at all, whatever bytes it holds.
    return m_block && m_block->GetVersion() >= 3 && offerAdd(m_block->AllowNewDataBlocks(), false);
}

QList<CeaDataBlockInfo> CeaExtDataBlocksItem::addableKinds() const
{
    QList<CeaDataBlockInfo> kinds;
    if (!m_block)
        return kinds;
    // Every kind the block takes now (the dummy kind never).
    for (quint32 k = 0; k < CeaBlockKindCount; ++k) {
        const auto id = static_cast<CeaBlockID>(k);
        if (m_block->IsDataBlockSupported(id))
            kinds.append({id, getDataBlockName(id)});
    }
    return kinds;
}

void CeaExtDataBlocksItem::updateBlockData()
{
    if (isDetached())
        return;
    removeChildRows();
    m_blockCount = m_block ? m_block->dataBlockCount() : 0;
    m_kinds.clear();
    m_tags.clear();
    for (unsigned int i = 0; i < m_blockCount; ++i) {
        m_kinds << m_block->GetDataBlockID(i);
        m_tags << tagsOf(i);
    }
    for (unsigned int i = 0; i < m_blockCount; ++i) {
        // Every data block gets a row, so that the rows match the count of the general
        // information and every byte of the collection lights up with its block.
        CeaExtDataBlockItem *item =
            createDataBlockItem(m_kinds.at(static_cast<int>(i)), i, m_block, m_bytes);
        if (!item)
            continue;
        addChild(item);
        item->InitItems();
        placeRemoveButton(item, i,
                          [this](unsigned int index, bool add) { onRemoveDataBlock(index, add); });
    }
    refreshAddButton();
    NotifyAtDataChanged();
}

void CeaExtDataBlocksItem::onAddDataBlock(unsigned int index, bool add)
{
    Q_UNUSED(index)
    Q_UNUSED(add)
    if (!commitBeforeChange() || !m_block
        || refusedForUnshownBytes(m_block->AllowNewDataBlocks(), false, tr("New data block")))
        return;
    // Asked now: what fitted when the tree was built may not fit any more.
    const QList<CeaDataBlockInfo> kinds = addableKinds();
    QStringList names;
    for (const CeaDataBlockInfo &kind : kinds)
        names << kind.name;
    int row = -1;
    QString name;
    if (!VyrEdidChooser::instance()->choose(names, &row, &name) || row < 0 || row >= kinds.size()
        || isDetached())
        return;
    const Parts before = partsOf(*m_block);
    const CeaBlockID id = kinds.at(row).id;
    m_block->AddDataBlock(id);
    changePartsAsRead(before, [id](CeaExtBlock &block) { block.AddDataBlock(id); });
    updateBlockData();
}

void CeaExtDataBlocksItem::onRemoveDataBlock(unsigned int index, bool add)
{
    Q_UNUSED(add)
    if (!commitBeforeChange() || !m_block)
        return;
    // The bytes that no row shows after the data blocks keep their meaning.
    const CeaExtBlock::UnshownRun run = m_block->unshownMovedBy(index, 0);
    CeaExtDataBlockItem *removed = nullptr;
    for (int i = 0; !removed && i < childCount(); ++i) {
        auto *item = dynamic_cast<CeaExtDataBlockItem *>(child(i));
        if (item && item->dataBlockIndex() == index)
            removed = item;
    }
    if (removed
        && removed->refusedForKeptBytes(
            tr("Removing %1").arg(removed->text(VyrEdidColumn::Property)), run))
        return;
    const Parts before = partsOf(*m_block);
    m_block->RemoveDataBlock(index);
    if (partsOf(*m_block) != before)
        VyrEdidRows::removing(removed);
    changePartsAsRead(before, [index](CeaExtBlock &block) { block.RemoveDataBlock(index); });
    updateBlockData();
}
