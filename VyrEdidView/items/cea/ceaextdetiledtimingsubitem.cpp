/*
 * Shows one detailed timing descriptor of a CEA-861 extension through the base block descriptor
 * item. Its bytes are located in the extension block, and its field codes are shifted by
 * CeaFieldDtdFirst.
 */
#include "ceaextdetiledtimingsubitem.h"

#include "ceaextdetiledtimingsubchilditem.h"
#include "model/cea/ceaextblock.h"
#include "model/cea/cealayout.h"

CeaExtDetiledTimingSubItem::CeaExtDetiledTimingSubItem(unsigned int index, CeaExtBlock *block,
                                                       unsigned char *image)
    : VyrEdidDetiledTimingItem(index, index + 1, block)
    , m_ceaBlock(block)
{
    // Set here because the base constructor is given no image.
    m_bytes = image;
    setText(VyrEdidColumn::Property, tr("Detailed Timings Info"));
}

QList<EdidItemLocation> CeaExtDetiledTimingSubItem::GetItemLocations() const
{
    return m_ceaBlock ? m_ceaBlock->GetDetiledTimingLocation(CeaFieldDtd, m_slotNumber, m_bytes)
                      : QList<EdidItemLocation>();
}

VyrEdidItemBase *CeaExtDetiledTimingSubItem::createFieldRow(unsigned int code)
{
    // Base code 0 becomes CeaFieldDtdFirst, and the child's label lookup subtracts it back.
    return new CeaExtDetiledTimingSubChildItem(code + CeaFieldDtdFirst, m_slotNumber, m_ceaBlock,
                                               m_bytes);
}
