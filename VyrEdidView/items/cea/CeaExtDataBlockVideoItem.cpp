/*
 * Shows a video data block as a count combo box over one sub-row per short video descriptor.
 * InitItems places the combo and calls updateBlockData, which reads the record, offers the counts
 * the block takes, and builds one CeaExtDataBlockVideoSubItem per stored descriptor. A count
 * choice writes a resized record through editRecord and rebuilds, or, when refused, just rebuilds.
 */
#include "CeaExtDataBlockVideoItem.h"

#include "CeaExtDataBlockVideoSubItem.h"
#include "model/cea/ceaextblock.h"
#include "model/cea/cealayout.h"

CeaExtDataBlockVideoItem::CeaExtDataBlockVideoItem(unsigned int fieldCode, unsigned int index,
                                                   CeaExtBlock *block, unsigned char *image)
    : CeaExtDataBlockItem(fieldCode, index, block, image)
{
    setText(VyrEdidColumn::Property, tr("Video Data Block"));
}

bool CeaExtDataBlockVideoItem::InitItems()
{
    m_countCombo =
        placeComboBox(this, QStringList(), -1, [this](int row) { onNumOfEntriesChanged(row); });
    updateBlockData();
    return true;
}

// The rows follow the block's stored count: a refused resize shows what is stored.
void CeaExtDataBlockVideoItem::updateBlockData()
{
    // Old sub-rows go first so a shrunken count leaves no stale descriptor rows.
    removeChildRows();
    CeaSVDDataBlock record{};
    if (m_block)
        m_block->GetVideoDataBlock(m_index, &record);
    // The counts the block takes now, and the stored one.
    QList<unsigned int> counts;
    // Example: maxCount 5 and count 3 try n = 0..5; 3 is listed even if takesPayloadLength refuses
    // it, so the combo can still show the stored count.
    for (unsigned int n = 0; n <= qMax(record.maxCount, record.count); ++n) {
        if (n == record.count || takesPayloadLength(n))
            counts << n;
    }
    fillValues(m_countCombo, counts, record.count,
               [](unsigned int n) { return QString::number(n); });
    for (unsigned int k = 0; k < record.count; ++k) {
        auto *row = new CeaExtDataBlockVideoSubItem(m_fieldCode, m_index, k, m_block, m_bytes);
        addChild(row);
        row->InitItems();
    }
}

void CeaExtDataBlockVideoItem::showNativeFlags()
{
    // The dynamic_cast skips any child that is not a descriptor row.
    for (int i = 0; i < childCount(); ++i) {
        if (auto *row = dynamic_cast<CeaExtDataBlockVideoSubItem *>(child(i)))
            row->showStored();
    }
}

// New descriptors are VIC 1, not native; those kept stay as they are.
void CeaExtDataBlockVideoItem::onNumOfEntriesChanged(int row)
{
    unsigned int count = 0;
    if (isDetached() || !valueAt(m_countCombo, row, &count))
        return;
    // Clamping keeps r.count within the descriptor array of CeaMaxSvds slots.
    const auto n = qMin(count, static_cast<unsigned int>(CeaMaxSvds));
    if (refusedResize(n)) {
        updateBlockData();
        return;
    }
    editRecord<CeaSVDDataBlock>(
        m_block, &CeaExtBlock::GetVideoDataBlock, &CeaExtBlock::SetVideoDataBlock,
        [n, held = readPayloadLength()](CeaSVDDataBlock &r) {
            // Starting at the smaller count keeps existing descriptors; growing 3 to 5 resets
            // slots 3 upward to VIC 1.
            for (unsigned int k = qMin(n, r.count); k < CeaMaxSvds; ++k) {
                r.svd[k].vic = 1;
                r.svd[k].native = 0;
            }
            r.count = n;
            r.heldCount = held;
        },
        m_index);
    if (!isDetached())
        updateBlockData();
}

QList<EdidItemLocation> CeaExtDataBlockVideoItem::GetItemLocations() const
{
    // Without a block no location is reported.
    return m_block ? m_block->GetVideoDataBlockLocation(CeaFieldWhole, m_index, 0, m_bytes)
                   : QList<EdidItemLocation>();
}
