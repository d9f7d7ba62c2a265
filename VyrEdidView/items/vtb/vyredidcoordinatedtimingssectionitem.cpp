/*
 * Shows the CVT 3-byte code list of a VTB-EXT block. Each entry row holds a CvtTimingWidget; its
 * finished edits are written back through editRecord, and adds and removes go through the shared
 * changeEntries path, which rebuilds every row afterwards.
 */
#include "vyredidcoordinatedtimingssectionitem.h"

#include "items/base/vyredidcvt3bytesubitem.h"
#include "model/vtb/edidextvtb.h"
#include "widgets/cvttimingwidget.h"

VyrEdidCoordinatedTimingsSectionItem::VyrEdidCoordinatedTimingsSectionItem(unsigned int index,
                                                                           unsigned int count,
                                                                           DataBlock *block)
    : VtbSectionItem(VyrEdidItemKind::Cvt3Byte, index, count, block)
{
    setText(VyrEdidColumn::Property, tr("Coordinated Video Timings Info"));
}

QList<EdidItemLocation> VyrEdidCoordinatedTimingsSectionItem::GetItemLocations() const
{
    // The whole-list index is passed both as the field code and as the slot.
    return m_block ? m_block->GetCvt3ByteTimingLocation(m_entryIndex, m_entryIndex)
                   : QList<EdidItemLocation>();
}

unsigned int VyrEdidCoordinatedTimingsSectionItem::countInBlock() const
{
    // Zero without a block, so buildRows then makes no rows.
    return m_block ? m_block->CVTCount() : 0;
}

bool VyrEdidCoordinatedTimingsSectionItem::allowNew() const
{
    return vtb() && vtb()->AllowNewCVT();
}

QTreeWidgetItem *VyrEdidCoordinatedTimingsSectionItem::buildRow(unsigned int index)
{
    // Value-initialised, so without a block the editor starts from a default code.
    Cvt3ByteTiming timing{};
    if (m_block)
        m_block->GetCvt3ByteTiming(index, &timing);
    auto *editor = new CvtTimingWidget(&timing, index);
    // What the code was read with is taken again, whatever rebuilds came between.
    Cvt3ByteTiming read{};
    if (DataBlock *block = asRead(m_block)) {
        block->GetCvt3ByteTiming(index, &read);
        editor->offerAsRead(read);
    }
    // The row takes the entry index; the editor above is placed in its Value column.
    auto *row = new VyrEdidCVT3ByteSubItem(index, m_block);
    addChild(row);
    row->setText(VyrEdidColumn::Property, tr("CVT 3Byte Timing %1").arg(index));
    placeWidget(row, VyrEdidColumn::Value, editor);
    // The signal carries the entry index set on the editor, so the edit goes to the entry this row
    // was built for.
    relay(editor, &CvtTimingWidget::editFinished,
          [this](unsigned int entry, const Cvt3ByteTiming &edited) {
              onUpdateItemData(entry, edited);
          });
    return row;
}

void VyrEdidCoordinatedTimingsSectionItem::onAddCVT()
{
    // No removed index is passed, so no row is marked as being removed.
    changeEntries([](EdidExtVtb &block) { block.AddCVT(); });
}

void VyrEdidCoordinatedTimingsSectionItem::onRemoveCVT(unsigned int index, bool isAddButton)
{
    Q_UNUSED(isAddButton)
    changeEntries([index](EdidExtVtb &block) { block.RemoveCVT(index); }, static_cast<int>(index));
}

void VyrEdidCoordinatedTimingsSectionItem::onUpdateItemData(unsigned int index,
                                                            const Cvt3ByteTiming &timing)
{
    // Nothing is written while cvtAwaitingLines reports the edited code as not yet complete.
    if (cvtAwaitingLines(timing))
        return;
    // The lambda replaces the whole stored code with the edited one.
    editRecord<Cvt3ByteTiming>(
        vtb(), &EdidExtVtb::GetCvt3ByteTiming, &EdidExtVtb::SetCvt3ByteTiming,
        [&timing](Cvt3ByteTiming &code) { code = timing; }, index);
}
