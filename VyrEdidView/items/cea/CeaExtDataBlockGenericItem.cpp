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

// Quietly: a refused resize shows the stored length again without asking for it.
void CeaExtDataBlockGenericItem::fillLengths(const CeaGenericDataBlock &record)
{
    // The lengths the block takes now: none below the least of its kind, which would cut its
    // fixed part, only those of a kind of a few lengths (CeaExtBlock::sizesOfKind()), none that
    // would move bytes no row shows; the stored length and the one the block was read with are
    // offered too, so that it can be chosen again.
    QList<unsigned int> lengths;
    for (unsigned int n = 0; n <= qMax(record.maxPayloadLength, record.payloadLength); ++n) {
        if (n == record.payloadLength || takesPayloadLength(n))
            lengths << n;
    }
    if (!m_countCombo)
        m_countCombo =
            placeComboBox(this, QStringList(), -1, [this](int row) { onByteCountChanged(row); });
    fillValues(m_countCombo, lengths, record.payloadLength,
               [](unsigned int n) { return tr("%1 bytes").arg(n); });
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
    unsigned int n = 0;
    if (isDetached() || !valueAt(m_countCombo, row, &n))
        return;
    if (refusedResize(n)) {
        updateBlockData();
        return;
    }
    editRecord<CeaGenericDataBlock>(
        m_block, &CeaExtBlock::GetGenericDataBlock, &CeaExtBlock::SetGenericDataBlock,
        [n, held = readPayloadLength()](CeaGenericDataBlock &r) {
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
