#include "CeaExtDataBlockAudioItem.h"

#include "CeaExtDataBlockAudioSubItem.h"
#include "model/cea/ceaextblock.h"
#include "model/cea/cealayout.h"

CeaExtDataBlockAudioItem::CeaExtDataBlockAudioItem(unsigned int fieldCode, unsigned int index,
                                                   CeaExtBlock *block, unsigned char *image)
    : CeaExtDataBlockItem(fieldCode, index, block, image)
{
    setText(VyrEdidColumn::Property, tr("Audio Data Block"));
}

bool CeaExtDataBlockAudioItem::InitItems()
{
    m_copy = CeaSADDataBlock{};
    // A descriptor never read is added as a new audio block's is: LPCM, one channel.
    for (CeaShortAudioDescriptor &sad : m_copy.sad)
        sad = CeaExtBlock::newAudioDescriptor();
    if (m_block)
        m_block->GetAudioDataBlock(m_index, &m_copy);
    m_countCombo =
        placeComboBox(this, QStringList(), -1, [this](int row) { onNumOfEntriesChanged(row); });
    updateBlockData();
    return true;
}

unsigned int CeaExtDataBlockAudioItem::readCount() const
{
    const unsigned int read = readPayloadLength();
    return read != CeaNoHeld && read % 3 == 0 ? read / 3 : CeaNoHeld;
}

// The rows follow the block's stored count: a refused resize shows what is stored.
void CeaExtDataBlockAudioItem::updateBlockData()
{
    removeChildRows();
    CeaSADDataBlock record{};
    if (m_block)
        m_block->GetAudioDataBlock(m_index, &record);
    // The counts the block takes now; none but the stored one while bytes after the last whole
    // descriptor, which no row shows, would move.
    const bool unshown = m_block && m_block->audioUnshownBytes(m_index).length > 0;
    QList<unsigned int> counts;
    for (unsigned int n = 0; n <= qMax(record.maxCount, record.count); ++n) {
        if (n == record.count || (!unshown && takesPayloadLength(3 * n)))
            counts << n;
    }
    fillValues(m_countCombo, counts, record.count,
               [](unsigned int n) { return QString::number(n); });
    for (unsigned int k = 0; k < record.count; ++k) {
        auto *row = new CeaExtDataBlockAudioSubItem(m_fieldCode, m_index, k, m_block, m_bytes);
        addChild(row);
        row->InitItems();
    }
}

void CeaExtDataBlockAudioItem::onNumOfEntriesChanged(int row)
{
    unsigned int count = 0;
    if (isDetached() || !valueAt(m_countCombo, row, &count))
        return;
    const auto n = qMin(count, static_cast<unsigned int>(CeaMaxSads));
    if (m_block)
        m_block->GetAudioDataBlock(m_index, &m_copy); // descriptors beyond the count are kept
    // Bytes after the last whole descriptor stay where they are; so do bytes after the block
    // that no row shows.
    if (m_block && n != m_copy.count
        && (refusedForKeptBytes(text(VyrEdidColumn::Property), m_block->audioUnshownBytes(m_index))
            || refusedResize(3 * n))) {
        updateBlockData();
        return;
    }
    editRecord<CeaSADDataBlock>(
        m_block, &CeaExtBlock::GetAudioDataBlock, &CeaExtBlock::SetAudioDataBlock,
        [&](CeaSADDataBlock &r) {
            r = m_copy;
            r.count = n;
            r.heldCount = readCount();
        },
        m_index);
    if (!isDetached())
        updateBlockData();
}

QList<EdidItemLocation> CeaExtDataBlockAudioItem::GetItemLocations() const
{
    return m_block ? m_block->GetAudioDataBlockLocation(CeaFieldWhole, m_index, 0, m_bytes)
                   : QList<EdidItemLocation>();
}
