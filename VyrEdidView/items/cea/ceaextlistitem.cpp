/*
 * Shared behaviour of the CEA-861 extension lists: the add button's visibility, the status-bar
 * refusal when unshown bytes keep a new entry out, and committing pending edits before a
 * structural change. It also provides the (data block count, descriptor count) pair that tells
 * whether a change took effect. Subclasses place their buttons, then use commitBeforeChange(),
 * refusedForUnshownBytes() and changePartsAsRead() in their handlers.
 */
#include "ceaextlistitem.h"

#include "model/cea/ceaextblock.h"

#include <QHBoxLayout>

CeaExtListItem::CeaExtListItem(unsigned int startOffset, CeaExtBlock *block, unsigned char *image)
    // 1114: every CEA-861 item below the block item but the general information.
    : VyrEdidItemBase(image, VyrEdidItemKind::DetailedTiming)
    , m_block(block)
    , m_startOffset(startOffset)
{}

QList<EdidItemLocation> CeaExtListItem::GetItemLocations() const
{
    return {};
}

bool CeaExtListItem::addButtonShown() const
{
    return m_addButton && !m_addButton->isHidden();
}

void CeaExtListItem::refreshAddButton()
{
    // A detached item leaves its button as it was.
    if (m_addButton && !isDetached())
        m_addButton->setHidden(!allowAdd());
}

bool CeaExtListItem::offerAdd(bool allowed, bool timing) const
{
    // A full block with an unshown run of 4 bytes still offers the button, so that a click can
    // explain the refusal.
    return allowed || (m_block && m_block->unshownInTheWay(timing).length > 0);
}

bool CeaExtListItem::refusedForUnshownBytes(bool allowed, bool timing, const QString &what) const
{
    const CeaExtBlock::UnshownRun run =
        m_block ? m_block->unshownInTheWay(timing) : CeaExtBlock::UnshownRun();
    // Nothing is refused when the block takes the entry or nothing unshown is in the way; the
    // caller then adds as usual.
    if (allowed || run.length == 0)
        return false;
    CeaGeneralInfo info;
    m_block->GetGeneralInfo(&info);
    // Bytes after the slot area take the room; bytes before byte 2 take none, but what was put
    // after them would be read with them.
    const QString why =
        run.inCollection ? tr("they are kept, and what followed them would be read as their part")
                         : tr("they are kept, so there is no room");
    // The range is inclusive: start 100 with length 4 reads "bytes 100-103". The timing data start
    // is shown in upper-case hex.
    tellRefusal(tr("%1 refused: bytes %2-%3 of the CEA extension hold data that no row shows "
                   "(Start of Timing Data %4); %5")
                    .arg(what)
                    .arg(run.start)
                    .arg(run.start + run.length - 1)
                    .arg(QString::number(info.dtdOffset, 16).toUpper(), why));
    return true;
}

bool CeaExtListItem::commitBeforeChange()
{
    if (isDetached())
        return false;
    // Committing can change the tree and detach this item, so detachment is checked again
    // afterwards.
    commitPendingEdit();
    return !isDetached();
}

QWidget *CeaExtListItem::holderOf(QWidget *button)
{
    auto *holder = new QWidget;
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(button);
    // The stretch keeps the button at its own width on the left of the cell.
    layout->addStretch();
    return holder;
}

CeaExtListItem::Parts CeaExtListItem::partsOf(const CeaExtBlock &block)
{
    return {block.dataBlockCount(), block.dtdCount()};
}
