#include "CeaExtDataBlockGenericItem.h"

#include "CeaExtDataBlockGenericSubItem.h"
#include "model/cea/ceaextblock.h"
#include "model/cea/cealayout.h"

#include <QStandardItemModel>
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

// Quietly: a refused resize shows the stored length again without asking for it. The list keeps
// its first entry, so that an entry keeps its row while the user goes through the list.
void CeaExtDataBlockGenericItem::fillLengths(const CeaGenericDataBlock &record)
{
    const unsigned int least = leastLength();
    // A header that took or gave up an OUI changes the payload length under the list.
    if (!m_countCombo || record.payloadLength < m_firstLength)
        m_firstLength = qMin(record.payloadLength, least);
    QStringList entries;
    for (unsigned int n = m_firstLength; n <= qMax(record.maxPayloadLength, record.payloadLength);
         ++n)
        entries << tr("%1 bytes").arg(n);
    const int current = static_cast<int>(record.payloadLength) - static_cast<int>(m_firstLength);
    if (!m_countCombo)
        m_readLength = record.payloadLength;
    if (m_countCombo)
        refillComboBox(m_countCombo, entries, current);
    else
        m_countCombo =
            placeComboBox(this, entries, current, [this](int row) { onByteCountChanged(row); });
    // A length below the least of the kind would cut its fixed part; a kind of a few lengths
    // only (CeaExtBlock::sizesOfKind()) offers those. The length the block was read with stays
    // offered, so that it can be chosen again.
    const CeaDataBlockEntry *entry = m_block ? m_block->dataBlockEntry(m_index) : nullptr;
    const QVector<unsigned int> sizes =
        entry ? CeaExtBlock::sizesOfKind(CeaExtBlock::dataBlockTagToID(entry->tag))
              : QVector<unsigned int>();
    if (auto *rows = qobject_cast<QStandardItemModel *>(m_countCombo->model())) {
        for (int k = 0; k < rows->rowCount(); ++k) {
            const unsigned int n = m_firstLength + static_cast<unsigned int>(k);
            const bool ofKind =
                n >= least && (sizes.isEmpty() || sizes.contains(entry->headerLength + n));
            rows->item(k)->setEnabled(ofKind || n == record.payloadLength || n == m_readLength);
        }
    }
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
    if (row < 0 || isDetached())
        return;
    const unsigned int n = m_firstLength + static_cast<unsigned int>(row);
    if (refusedResize(n, m_readLength)) {
        updateBlockData();
        return;
    }
    editRecord<CeaGenericDataBlock>(
        m_block, &CeaExtBlock::GetGenericDataBlock, &CeaExtBlock::SetGenericDataBlock,
        [n, held = m_readLength](CeaGenericDataBlock &r) {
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
