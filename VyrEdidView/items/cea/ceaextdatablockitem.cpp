#include "ceaextdatablockitem.h"

#include "frame/vyredidinfotree.h"

CeaExtDataBlockItem::CeaExtDataBlockItem(unsigned int fieldCode, unsigned int index,
                                         CeaExtBlock *block, unsigned char *image)
    // 1114: every CEA-861 item below the block item but the general information.
    : VyrEdidItemBase(image, VyrEdidItemKind::DetailedTiming)
    , m_index(index)
    , m_fieldCode(fieldCode)
    , m_block(block)
{}

QStringList CeaExtDataBlockItem::decimalCounts(unsigned int last)
{
    QStringList entries;
    for (unsigned int n = 0; n <= last; ++n)
        entries << QString::number(n);
    return entries;
}

QString CeaExtDataBlockItem::keptBytesReason(const CeaExtBlock::UnshownRun &run)
{
    const QString bytes = run.length == 1
                              ? tr("byte %1").arg(run.start)
                              : tr("bytes %1-%2").arg(run.start).arg(run.start + run.length - 1);
    return tr("%1 of the CEA extension: data that no row shows, kept where it is; the change "
              "would move it or change what it means")
        .arg(bytes);
}

bool CeaExtDataBlockItem::refusedForKeptBytes(const QString &what,
                                              const CeaExtBlock::UnshownRun &run) const
{
    if (run.length == 0)
        return false;
    if (auto *tree = qobject_cast<VyrEdidInfoTree *>(treeWidget()))
        tree->tellRefusal(tr("%1 refused: %2").arg(what, keptBytesReason(run)));
    return true;
}

bool CeaExtDataBlockItem::refusedForKeptBytes(unsigned int payloadLength) const
{
    const CeaDataBlockEntry *entry = m_block ? m_block->dataBlockEntry(m_index) : nullptr;
    return entry
           && refusedForKeptBytes(
               text(VyrEdidColumn::Property),
               m_block->unshownMovedBy(m_index, entry->headerLength + payloadLength));
}
