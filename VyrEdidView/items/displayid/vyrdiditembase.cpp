/*
 * Gives DisplayID data-block items their image positions and routes their cell edits. Location and
 * BaseOffset both ask the model for the block's offset within the section, add the section's start
 * offset and DisplayIDLayout::HeaderBytes, and fall back to zero without a model or offset. at()
 * and payloadLength build on them. Cell edits enter through onEdidtingFinished, which hands them
 * to the subclass's DoEdit.
 */
#include "vyrdiditembase.h"

#include "items/displayid/vyrediddispidblockitem.h"
#include "model/displayid/displayidblock.h"
#include "model/displayid/displayidlayout.h"

#include <QDebug>

VyrDIDItemBase::VyrDIDItemBase(unsigned int index, DisplayIDBlock *model)
    : m_index(index)
    , m_model(model)
{
    SetLocation(Location());
}

EdidItemLocation VyrDIDItemBase::Location() const
{
    unsigned int offset = 0;
    if (!m_model || !m_model->calculateOffset(m_index, offset))
        return {0, 0};
    DisplayID_Block_Header header;
    m_model->GetDisplayBlockHeader(m_index, &header);
    // The length counts the header: a payload length of 12 gives a location 15 bytes long.
    return {m_model->GetStartOffset() + offset + DisplayIDLayout::HeaderBytes,
            header.payloadLength + DisplayIDLayout::BlockHeaderBytes};
}

EdidItemLocation VyrDIDItemBase::at(DisplayIDLayout::Span field) const
{
    return {BaseOffset() + field.offset, field.length};
}

unsigned int VyrDIDItemBase::payloadLength() const
{
    const EdidItemLocation whole = Location();
    // An absent block's {0, 0} location gives 0 here instead of an unsigned underflow.
    return whole.length > DisplayIDLayout::BlockHeaderBytes
               ? whole.length - DisplayIDLayout::BlockHeaderBytes
               : 0;
}

unsigned int VyrDIDItemBase::BaseOffset() const
{
    unsigned int offset = 0;
    if (!m_model || !m_model->calculateOffset(m_index, offset))
        return 0;
    // BaseOffset lies BlockHeaderBytes past Location's start, so at() counts field offsets from
    // the first payload byte.
    return m_model->GetStartOffset() + offset + DisplayIDLayout::HeaderBytes
           + DisplayIDLayout::BlockHeaderBytes;
}

void VyrDIDItemBase::onEdidtingFinished(const QString &name, const QVariant &value)
{
    editAndShowStored(sender(), name, [&] { DoEdit(name, value); });
}

void VyrDIDItemBase::rebuildSection()
{
    // Walks up from the direct parent and asks only the nearest enclosing section to rebuild; with
    // none above, nothing happens.
    for (QTreeWidgetItem *row = QTreeWidgetItem::parent(); row; row = row->parent()) {
        if (auto *section = dynamic_cast<VyrEdidDispIdBlockItem *>(row)) {
            section->requestRebuild();
            return;
        }
    }
}

void VyrDIDItemBase::logEdit(const char *who, const QString &name, const QVariant &value)
{
    QDebug debug = qDebug().nospace();
    if (who)
        debug << who << ' ';
    debug << "edited \"" << qPrintable(name) << "\"  " << value;
}

QString VyrDIDItemBase::keptBytesReason(const DisplayIDBlock *model, unsigned int needed)
{
    // A reason is given only when needed fits once kept bytes are ignored: 2 free, 10 ignoring
    // kept, 6 needed gives a reason.
    if (!model || needed <= model->GetNumOfAvailableBytes()
        || needed > model->GetNumOfAvailableBytesIgnoringKept())
        return QString();
    const DisplayIDBlock::KeptBytes kept = model->keptBytes();
    // The byte range is inclusive: kept bytes starting at 120 with length 4 read as 120-123.
    return tr("Bytes %1-%2 after the DisplayID section hold data of their own and are kept; %n "
              "byte(s) are free.",
              nullptr, static_cast<int>(model->GetNumOfAvailableBytes()))
        .arg(kept.start)
        .arg(kept.start + kept.length - 1);
}
