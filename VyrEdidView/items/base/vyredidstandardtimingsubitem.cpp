#include "vyredidstandardtimingsubitem.h"

#include "items/base/descriptorbytes.h"
#include "model/base/edid13block.h"
#include "model/base/edidbaselayout.h"
#include "widgets/standardtimingwidget.h"

namespace {

// Before EDID 1.3 the aspect bits 00 of a standard timing mean 1:1, not 16:10 (VESA E-EDID 1.4,
// section 3.9): for such a base block the editor names its first row "Square" and derives the
// height as the block model does.
bool squareAspect(DataBlock *block)
{
    const auto *base = dynamic_cast<const Edid13Block *>(block);
    return base && (base->GetVersion() & 0xFFu) < 3;
}

} // namespace

VyrEdidStandardTimingSubItem::VyrEdidStandardTimingSubItem(unsigned int index, unsigned int section,
                                                           DataBlock *block)
    : VyrEdidItemBase(nullptr, VyrEdidItemKind::GeneralInfo)
    , m_index(index)
    , m_section(section)
    , m_block(block)
{}

bool VyrEdidStandardTimingSubItem::InitItems()
{
    StandardTiming timing;
    if (m_block)
        m_block->GetStandardTiming(m_section, m_index, &timing);
    auto *editor = new StandardTimingWidget(&timing, squareAspect(m_block));
    // The width the timing was read with is taken again, whatever rebuilds came between.
    StandardTiming read;
    if (DataBlock *block = asRead(m_block))
        block->GetStandardTiming(m_section, m_index, &read);
    editor->holdWidth(read.defined ? read.width : 0);
    placeWidget(this, VyrEdidColumn::Value, editor);
    setText(VyrEdidColumn::Property, tr("Timing %1").arg(m_index));
    relay(editor, &StandardTimingWidget::editFinished,
          [this](StandardTiming edited) { onValuesChanged(edited); });
    relay(editor, &StandardTimingWidget::editRefused,
          [this](const QString &reason) { tellRefusal(text(VyrEdidColumn::Property), reason); });
    return true;
}

QList<EdidItemLocation> VyrEdidStandardTimingSubItem::GetItemLocations() const
{
    return timingBytes(
        m_block, m_section,
        EdidBaseLayout::DescriptorDataByte + EdidBaseLayout::DescriptorStandardSize * m_index,
        EdidBaseLayout::DescriptorStandardSize, &DataBlock::GetStandardTimingLocation, m_index);
}

void VyrEdidStandardTimingSubItem::onValuesChanged(StandardTiming standardTiming)
{
    emit valuesChanged(m_index, standardTiming);
}
