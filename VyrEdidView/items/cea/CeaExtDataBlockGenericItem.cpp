#include "CeaExtDataBlockGenericItem.h"

#include "CeaExtDataBlockGenericSubItem.h"
#include "model/cea/ceaextblock.h"
#include "model/cea/cealayout.h"

#include <QtGlobal>

CeaExtDataBlockGenericItem::CeaExtDataBlockGenericItem(unsigned int fieldCode, unsigned int index,
                                                       CeaExtBlock *block, unsigned char *image,
                                                       const QString &title)
    : CeaExtDataBlockItem(fieldCode, index, block, image)
{
    const CeaDataBlockEntry *entry = block ? block->dataBlockEntry(index) : nullptr;
    setText(VyrEdidColumn::Property, !title.isEmpty() ? title
                                     : entry          ? titleOf(entry->tag)
                                                      : tr("Dummy"));
}

QString CeaExtDataBlockGenericItem::titleOf(const CeaBlockTag &tag)
{
    if (tag.extendedTag != CeaExtendedTagNone)
        return tr("Data Block (Tag %1, Extended Tag %2)").arg(tag.tagCode).arg(tag.extendedTag);
    return tr("Data Block (Tag %1)").arg(tag.tagCode);
}

unsigned int CeaExtDataBlockGenericItem::leastLength() const
{
    const CeaDataBlockEntry *entry = m_block ? m_block->dataBlockEntry(m_index) : nullptr;
    return entry && entry->minSize > entry->headerLength ? entry->minSize - entry->headerLength
                                                         : 0u;
}

unsigned int CeaExtDataBlockGenericItem::readLength() const
{
    const CeaExtBlock *read = asRead(m_block);
    const CeaDataBlockEntry *entry = m_block ? m_block->dataBlockEntry(m_index) : nullptr;
    const CeaDataBlockEntry *before = read ? read->dataBlockEntry(m_index) : nullptr;
    // Lengths of blocks of one kind only: a block that became another kind has no length as read.
    if (!entry || !before || before->tag.tagCode != entry->tag.tagCode
        || before->tag.extendedTag != entry->tag.extendedTag
        || before->headerLength != entry->headerLength || before->size < before->headerLength)
        return NoLength;
    return before->size - before->headerLength;
}

// Quietly: a refused resize shows the stored length again without asking for it.
void CeaExtDataBlockGenericItem::fillLengths(const CeaGenericDataBlock &record)
{
    // A length below the least of the kind would cut its fixed part; a kind of a few lengths
    // only (CeaExtBlock::sizesOfKind()) takes those. The stored length and the one the block was
    // read with are offered too, so that it can be chosen again.
    const unsigned int least = leastLength();
    const unsigned int read = readLength();
    const CeaDataBlockEntry *entry = m_block ? m_block->dataBlockEntry(m_index) : nullptr;
    const QVector<unsigned int> sizes =
        entry ? CeaExtBlock::sizesOfKind(CeaExtBlock::dataBlockTagToID(entry->tag))
              : QVector<unsigned int>();
    QStringList entries;
    QList<unsigned int> lengths;
    int current = -1;
    for (unsigned int n = 0; n <= qMax(record.maxPayloadLength, record.payloadLength); ++n) {
        const bool ofKind =
            n >= least && (sizes.isEmpty() || sizes.contains(entry->headerLength + n));
        if (!ofKind && n != record.payloadLength && n != read)
            continue;
        if (n == record.payloadLength)
            current = static_cast<int>(lengths.size());
        entries << tr("%1 bytes").arg(n);
        lengths << n;
    }
    if (m_countCombo)
        refillComboBox(m_countCombo, entries, current);
    else
        m_countCombo =
            placeComboBox(this, entries, current, [this](int row) { onByteCountChanged(row); });
    for (int k = 0; k < lengths.size(); ++k)
        m_countCombo->setItemData(k, lengths.at(k), LengthRole);
}

bool CeaExtDataBlockGenericItem::InitItems()
{
    updateBlockData();
    return true;
}

void CeaExtDataBlockGenericItem::updateBlockData()
{
    removeChildRows();
    CeaGenericDataBlock record{};
    if (m_block)
        m_block->GetGenericDataBlock(m_index, &record);
    fillLengths(record);
    if (record.hasOui) {
        auto *row = new CeaExtDataBlockGenericSubItem(CeaFieldGenericVendorId, m_index, 0, m_block,
                                                      m_bytes);
        addChild(row);
        row->InitItems();
    }
    for (unsigned int k = 0; k < record.payloadLength; ++k) {
        auto *row =
            new CeaExtDataBlockGenericSubItem(CeaFieldGenericByte, m_index, k, m_block, m_bytes);
        addChild(row);
        row->InitItems();
    }
}

// Bytes cut off are zeroed in the record first, so that growing the block again later gives
// zero bytes, not the old ones. The length the block was read with is taken even where its kind
// has other lengths only. A length the block does not take (a list filled while there was
// more room) is refused with the reason. A length that gives the block its IEEE OUI makes it
// another kind (an HDMI vendor-specific data block): the data block list builds its item anew.
void CeaExtDataBlockGenericItem::onByteCountChanged(int row)
{
    if (row < 0 || isDetached() || !m_countCombo)
        return;
    const QVariant length = m_countCombo->itemData(row, LengthRole);
    if (!length.isValid())
        return;
    const unsigned int n = length.toUInt();
    // The length as read, taken though its kind does not have it (0: none).
    const unsigned int held = readLength() != NoLength ? readLength() : 0u;
    if (refusedResize(n, held)) {
        updateBlockData();
        return;
    }
    editRecord<CeaGenericDataBlock>(
        m_block, &CeaExtBlock::GetGenericDataBlock, &CeaExtBlock::SetGenericDataBlock,
        [n, held](CeaGenericDataBlock &r) {
            for (unsigned int k = n; k < r.payloadLength && k < CeaMaxGenericPayload; ++k)
                r.payload[k] = 0;
            r.payloadLength = qMin(n, static_cast<unsigned int>(CeaMaxGenericPayload));
            r.heldPayloadLength = held;
        },
        m_index);
    if (!isDetached())
        updateBlockData();
}

QList<EdidItemLocation> CeaExtDataBlockGenericItem::GetItemLocations() const
{
    return m_block ? m_block->GetGenericDataBlockLocation(CeaFieldWhole, m_index, 0, m_bytes)
                   : QList<EdidItemLocation>();
}
