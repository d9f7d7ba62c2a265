/*
 * Gives every item of one CEA-861 data block its shared tools: the size and payload length the
 * block was read with, whether the block takes a resize, and the refusal text for a resize it does
 * not take. readSize() feeds the held size into takesSize() and refusedSize(), so a length or
 * count list filled by fillValues() offers only what refusedSize() lets through. The refusal
 * helpers report through tellRefusal() and answer true, and the caller then rebuilds its rows from
 * the block. showAbsent() marks a row whose field lies past the block's length.
 */
#include "ceaextdatablockitem.h"

#include <QComboBox>
#include <QVariant>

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
    // Inclusive of last: last 3 gives "0", "1", "2", "3".
    for (unsigned int n = 0; n <= last; ++n)
        entries << QString::number(n);
    return entries;
}

QString CeaExtDataBlockItem::keptBytesReason(const CeaExtBlock::UnshownRun &run)
{
    // A run at start 12 of length 3 reads "bytes 12-14"; one of length 1 reads "byte 12".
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
    // An empty run moves nothing, so there is nothing to refuse and the caller goes on.
    if (run.length == 0)
        return false;
    tellRefusal(what, keptBytesReason(run));
    return true;
}

QString CeaExtDataBlockItem::noRoomReason(unsigned int needed) const
{
    // Without a block the free count reads 0.
    return tr("the CEA extension has too few free bytes (%1 free, %2 needed)")
        .arg(m_block ? m_block->freeBytes() : 0u)
        .arg(needed);
}

QString CeaExtDataBlockItem::aboveMostReason()
{
    return tr("a data block holds at most %1 bytes").arg(CeaExtBlock::MaxDataBlockSize);
}

unsigned int CeaExtDataBlockItem::readSize() const
{
    const CeaExtBlock *read = asRead(m_block);
    const CeaDataBlockEntry *entry = m_block ? m_block->dataBlockEntry(m_index) : nullptr;
    const CeaDataBlockEntry *before = read ? read->dataBlockEntry(m_index) : nullptr;
    // Sizes of blocks of the same tags only: a block that became another kind has no size as
    // read. Its header may differ (an IEEE OUI held now or then): the size counts it.
    if (!entry || !before || before->tag.tagCode != entry->tag.tagCode
        || before->tag.extendedTag != entry->tag.extendedTag)
        return 0;
    return before->size;
}

unsigned int CeaExtDataBlockItem::readPayloadLength() const
{
    const CeaDataBlockEntry *entry = m_block ? m_block->dataBlockEntry(m_index) : nullptr;
    const unsigned int size = readSize();
    // Example: read with 8 bytes under a 4-byte header gives 4; a size of 0, or 3 under that
    // header, gives CeaNoHeld instead of a wrapped-around difference.
    return entry && size != 0 && size >= entry->headerLength ? size - entry->headerLength
                                                             : CeaNoHeld;
}

bool CeaExtDataBlockItem::takesSize(unsigned int size) const
{
    // The same resizeRefusal() call refusedSize() switches on, so what a list offers and what an
    // edit is allowed agree.
    return m_block && m_block->resizeRefusal(m_index, size, readSize()) == CeaExtBlock::ResizeTaken;
}

bool CeaExtDataBlockItem::takesPayloadLength(unsigned int payloadLength) const
{
    const CeaDataBlockEntry *entry = m_block ? m_block->dataBlockEntry(m_index) : nullptr;
    return entry && takesSize(entry->headerLength + payloadLength);
}

void CeaExtDataBlockItem::fillValues(QComboBox *list, const QList<unsigned int> &values,
                                     unsigned int current,
                                     const std::function<QString(unsigned int)> &text)
{
    QStringList entries;
    for (unsigned int value : values)
        entries << text(value);
    // indexOf() gives -1 when current is not among values, which leaves no entry current.
    refillComboBox(list, entries, static_cast<int>(values.indexOf(current)));
    // The values go in after the refill, one per entry in the same order, so entry k holds
    // values[k] for valueAt().
    for (int k = 0; k < values.size(); ++k)
        list->setItemData(k, values.at(k), ValueRole);
}

bool CeaExtDataBlockItem::valueAt(const QComboBox *list, int row, unsigned int *value)
{
    // A row of -1 (an empty list's current index) or a null list gives an invalid QVariant and so
    // false, leaving value untouched.
    const QVariant data = list && row >= 0 ? list->itemData(row, ValueRole) : QVariant();
    if (!data.isValid())
        return false;
    *value = data.toUInt();
    return true;
}

bool CeaExtDataBlockItem::refusedResize(unsigned int payloadLength) const
{
    const CeaDataBlockEntry *entry = m_block ? m_block->dataBlockEntry(m_index) : nullptr;
    return entry && refusedSize(entry->headerLength + payloadLength);
}

bool CeaExtDataBlockItem::refusedSize(unsigned int size) const
{
    const CeaDataBlockEntry *entry = m_block ? m_block->dataBlockEntry(m_index) : nullptr;
    if (!entry)
        return false;
    const unsigned int held = readSize();
    const QString what = text(VyrEdidColumn::Property);
    // ResizeTaken and any other answer fall to the default: nothing is told and the caller goes on
    // with the resize.
    switch (m_block->resizeRefusal(m_index, size, held)) {
    case CeaExtBlock::ResizeMovesUnshown:
        return refusedForKeptBytes(what, m_block->unshownMovedBy(m_index, size));
    case CeaExtBlock::ResizeNoRoom:
        // The bytes needed are the growth: a block of 7 bytes asked to take 10 needs 3 free.
        tellRefusal(what, noRoomReason(size - entry->size));
        return true;
    case CeaExtBlock::ResizeAboveMost:
        tellRefusal(what, aboveMostReason());
        return true;
    case CeaExtBlock::ResizeNotOfKind: {
        QStringList lengths;
        for (unsigned int kindSize :
             CeaExtBlock::sizesOfKind(CeaExtBlock::dataBlockTagToID(entry->tag)))
            lengths << QString::number(kindSize - entry->headerLength);
        const QString last = lengths.takeLast();
        tellRefusal(what,
                    tr("a block of its kind holds %1 bytes after its header")
                        .arg(lengths.isEmpty()
                                 ? last
                                 : tr("%1 or %2").arg(lengths.join(QStringLiteral(", ")), last)));
        return true;
    }
    case CeaExtBlock::ResizeOtherKind:
        tellRefusal(what, tr("at that length its bytes read as another kind of data block"));
        return true;
    case CeaExtBlock::ResizeBelowLeast:
        tellRefusal(what, tr("a block of its kind holds at least %1 bytes")
                              .arg(qMax(entry->minSize, entry->headerLength)));
        return true;
    default:
        return false;
    }
}

void CeaExtDataBlockItem::showAbsent(QTreeWidgetItem *row, QWidget *editor,
                                     const QString &what) const
{
    // The editor is disabled first so no edit reaches bytes the block does not hold.
    editor->setEnabled(false);
    const CeaDataBlockEntry *entry = m_block ? m_block->dataBlockEntry(m_index) : nullptr;
    const QString why =
        tr("Absent: a length of %1 holds no %2").arg(entry ? entry->size - 1 : 0u).arg(what);
    row->setText(VyrEdidColumn::Type, tr("absent"));
    // Every column gets the reason, so hovering anywhere on the row explains it.
    for (int column = 0; column < VyrEdidColumn::Count; ++column)
        row->setToolTip(column, why);
    editor->setToolTip(why);
}

QString CeaExtDataBlockItem::payloadByteText(unsigned int k)
{
    return tr("payload byte %1").arg(k);
}
