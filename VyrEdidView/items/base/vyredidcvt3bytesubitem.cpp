/*
 * One CVT code row of a CVT 3-byte item: it builds no rows of its own and reports only the three
 * bytes of its code.
 */
#include "vyredidcvt3bytesubitem.h"

#include "items/base/descriptorbytes.h"
#include "model/base/edidbaselayout.h"
#include "model/datablock.h"

VyrEdidCVT3ByteSubItem::VyrEdidCVT3ByteSubItem(unsigned int index, DataBlock *block,
                                               unsigned int section)
    : VyrEdidItemBase(nullptr, VyrEdidItemKind::Cvt3Byte)
    , m_index(index)
    , m_section(section)
    , m_block(block)
{}

bool VyrEdidCVT3ByteSubItem::InitItems()
{
    return true;
}

QList<EdidItemLocation> VyrEdidCVT3ByteSubItem::GetItemLocations() const
{
    // Code index 2, for example, starts at CvtCodesByte + 2 × CvtCodeSize; the block's CVT
    // location function and the index are handed to timingBytes along with that range.
    return timingBytes(m_block, m_section,
                       EdidBaseLayout::CvtCodesByte + EdidBaseLayout::CvtCodeSize * m_index,
                       EdidBaseLayout::CvtCodeSize, &DataBlock::GetCvt3ByteTimingLocation, m_index);
}
