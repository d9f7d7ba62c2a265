/*
 * Shows and edits one row of a generic data block: either its vendor IEEE identifier or one
 * payload byte, both as hexadecimal text. Each read fills a fresh record through
 * CeaExtBlock::GetGenericDataBlock(), and each write goes through editRecord() with the same
 * getter and SetGenericDataBlock(), so the row keeps no copy of the block beyond its line editor.
 * After every typed edit, taken or not, the editor is set again from storedText().
 */
#include "CeaExtDataBlockGenericSubItem.h"

#include "frame/vyredidinputguard.h"
#include "model/cea/ceaextblock.h"
#include "model/cea/cealayout.h"

CeaExtDataBlockGenericSubItem::CeaExtDataBlockGenericSubItem(unsigned int fieldCode,
                                                             unsigned int index,
                                                             unsigned int byteIndex,
                                                             CeaExtBlock *block,
                                                             unsigned char *image)
    : CeaExtDataBlockItem(fieldCode, index, block, image)
    , m_byteIndex(byteIndex)
{
    // The identifier row takes a fixed title; a byte row is titled by its zero-based place in the
    // payload, so byteIndex 3 gives "Byte 3".
    setText(VyrEdidColumn::Property, fieldCode == CeaFieldGenericVendorId
                                         ? tr("Vendor IEEE ID")
                                         : tr("Byte %1").arg(byteIndex));
}

bool CeaExtDataBlockGenericSubItem::InitItems()
{
    // The editor starts from storedText(), which is empty for an identifier the block does not
    // hold; showAbsent() then marks that row as absent.
    m_edit = placeLineEdit(this, storedText(), QStringLiteral("[HEX]"),
                           [this](const QString &text) { onItemDataChanged(text); });
    if (!holdsField())
        showAbsent(this, m_edit, tr("vendor IEEE ID"));
    return true;
}

bool CeaExtDataBlockGenericSubItem::holdsField() const
{
    // Payload byte rows always count as held; only the identifier row depends on the block holding
    // its OUI, and without a block it is never held.
    return m_fieldCode != CeaFieldGenericVendorId || (m_block && m_block->holdsOui(m_index));
}

QString CeaExtDataBlockGenericSubItem::storedText() const
{
    CeaGenericDataBlock record{};
    if (m_block)
        m_block->GetGenericDataBlock(m_index, &record);
    if (m_fieldCode == CeaFieldGenericVendorId)
        return holdsField() ? QString::asprintf("0x%06X", record.oui).toUpper() : QString();
    // A byte index past the record's payload array reads as 0 instead of indexing beyond it.
    const unsigned int value = m_byteIndex < CeaMaxGenericPayload ? record.payload[m_byteIndex] : 0;
    return QString::number(value, 16).toUpper();
}

// Text that is not a hexadecimal number writes nothing, and the status bar says so; either way
// the editor then shows what the block holds (a byte keeps the low 8 bits of what was typed:
// "1FF" is stored and shown as "FF"). An IEEE OUI that makes the block another kind (00-0C-03,
// HDMI) has the data block list build the block's item anew.
void CeaExtDataBlockGenericSubItem::onItemDataChanged(const QString &typed)
{
    bool ok = false;
    if (m_fieldCode == CeaFieldGenericVendorId) {
        const uint oui = typed.trimmed().toUInt(&ok, 16); // "0x" accepted
        // The OUI is written only into a block that holds one; the mask keeps the low 24 bits, so
        // "1123456" stores 0x123456.
        if (ok && holdsField()) {
            editRecord<CeaGenericDataBlock>(
                m_block, &CeaExtBlock::GetGenericDataBlock, &CeaExtBlock::SetGenericDataBlock,
                [&](CeaGenericDataBlock &r) { r.oui = oui & 0xFFFFFFu; }, m_index);
        }
    } else {
        const short value = typed.trimmed().toShort(&ok, 16);
        // A byte index past the payload array writes nothing, yet counts as parsed, so no refusal
        // is shown for it.
        if (ok && m_byteIndex < CeaMaxGenericPayload) {
            editRecord<CeaGenericDataBlock>(
                m_block, &CeaExtBlock::GetGenericDataBlock, &CeaExtBlock::SetGenericDataBlock,
                [&](CeaGenericDataBlock &r) {
                    r.payload[m_byteIndex] = static_cast<quint8>(value & 0xFF);
                },
                m_index);
        }
    }
    // The edit may have left this row detached from the tree; then neither the status bar nor the
    // editor is touched.
    if (isDetached())
        return;
    // Only a parse failure is reported; a write skipped for an absent identifier or an
    // out-of-range byte index says nothing.
    if (!ok)
        tellRefusal(VyrEdidInputGuard::refusalText(
            text(VyrEdidColumn::Property), typed.trimmed(),
            m_fieldCode == CeaFieldGenericVendorId
                ? tr("a hexadecimal number; its low 24 bits are stored")
                : tr("a hexadecimal number of up to 16 bits; its low 8 bits are stored")));
    // Set from the block on every path, so a refused or clipped entry shows what is stored.
    setEditorText(m_edit, storedText());
}

// The block resolves the location from the row's field code and byte index, so the identifier and
// each byte map to their own bytes of the image.
QList<EdidItemLocation> CeaExtDataBlockGenericSubItem::GetItemLocations() const
{
    return m_block
               ? m_block->GetGenericDataBlockLocation(m_fieldCode, m_index, m_byteIndex, m_bytes)
               : QList<EdidItemLocation>();
}
