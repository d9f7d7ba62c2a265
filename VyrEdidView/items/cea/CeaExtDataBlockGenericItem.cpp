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

// The list counts every length one way, whatever the block holds now: the bytes after the
// whole header of its kind (tag byte, extended tag, IEEE OUI). A size shorter than that header
// (a vendor-specific block read without its OUI) says how much of the OUI it holds instead, so
// that no entry reads as a length another entry names. Quietly: a refused resize shows the
// stored length again without asking for it.
void CeaExtDataBlockGenericItem::fillLengths(const CeaGenericDataBlock &record)
{
    const CeaDataBlockEntry *entry = m_block ? m_block->dataBlockEntry(m_index) : nullptr;
    const unsigned int header = entry ? entry->headerLength : 1u;
    const unsigned int tags = entry && entry->tag.extendedTag != CeaExtendedTagNone ? 2u : 1u;
    const unsigned int whole =
        tags + (entry && CeaExtBlock::tagCarriesOui(entry->tag) ? CeaLayout::OuiLength : 0u);
    const unsigned int stored = header + record.payloadLength;
    // The sizes the block takes now: none below the least of its kind, which would cut its
    // fixed part, only those of a kind of a few lengths (CeaExtBlock::sizesOfKind()), none whose
    // bytes read as another kind (a zero extended tag, the HDMI IEEE OUI), none that would move
    // bytes no row shows; the stored size and the one the block was read with are
    // offered too, so that it can be chosen again.
    QList<unsigned int> sizes;
    for (unsigned int size = tags;
         size <= header + qMax(record.maxPayloadLength, record.payloadLength); ++size) {
        if (size == stored || takesSize(size))
            sizes << size;
    }
    if (!m_countCombo)
        m_countCombo =
            placeComboBox(this, QStringList(), -1, [this](int row) { onByteCountChanged(row); });
    fillValues(m_countCombo, sizes, stored, [tags, whole](unsigned int size) {
        if (size >= whole)
            return tr("%1 bytes").arg(size - whole);
        if (size == tags)
            return tr("no IEEE ID");
        return tr("%1 of %2 IEEE ID bytes").arg(size - tags).arg(CeaLayout::OuiLength);
    });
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
// zero bytes, not the old ones. The size the block was read with is taken even where its kind
// has other lengths only, or where it cuts into the IEEE OUI the block took since. A size the
// block does not take (a list filled while there was more room) is refused with the reason. A
// size that gives the block its IEEE OUI keeps its kind: the list offers none that names another.
void CeaExtDataBlockGenericItem::onByteCountChanged(int row)
{
    unsigned int size = 0;
    const CeaDataBlockEntry *entry = m_block ? m_block->dataBlockEntry(m_index) : nullptr;
    if (isDetached() || !valueAt(m_countCombo, row, &size) || !entry)
        return;
    if (refusedSize(size)) {
        updateBlockData();
        return;
    }
    const unsigned int header = entry->headerLength;
    editRecord<CeaGenericDataBlock>(
        m_block, &CeaExtBlock::GetGenericDataBlock, &CeaExtBlock::SetGenericDataBlock,
        [size, header, held = readSize()](CeaGenericDataBlock &r) {
            r.heldSize = held;
            if (size < header) {
                r.toHeldSize = 1;
                return;
            }
            const unsigned int n = qMin(size - header, CeaMaxGenericPayload);
            for (unsigned int k = n; k < r.payloadLength && k < CeaMaxGenericPayload; ++k)
                r.payload[k] = 0;
            r.payloadLength = n;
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
