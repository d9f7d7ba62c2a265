/*
 * Builds the rows of a colour management descriptor from the record the block reads for its slot,
 * with one validated line edit per coefficient. Whenever an editor finishes, it writes back that
 * single coefficient. The Coefficients table maps each row code to its record field, so its order
 * must match the row codes.
 */
#include "vyredidcolormgmtitem.h"

#include "items/base/vyredidcolormgmtsubitem.h"
#include "model/base/edidbaserecords.h"
#include "model/datablock.h"

#include <QLineEdit>

namespace {

// The record field of each row code.
double ColorManagement::*const Coefficients[VyrEdidColorMgmtItem::CoefficientCount] = {
    &ColorManagement::redA2, &ColorManagement::greenA2, &ColorManagement::blueA2,
    &ColorManagement::redA3, &ColorManagement::greenA3, &ColorManagement::blueA3,
};

// Signed 16 bits in units of 0.01: -327.68 to 327.67.
constexpr double Least = -327.68;
constexpr double Greatest = 327.67;

} // namespace

// The colour management item shares the kind code of the descriptor list.
VyrEdidColorMgmtItem::VyrEdidColorMgmtItem(unsigned int slotNumber, DataBlock *block)
    : BaseDescriptorItem(VyrEdidItemKind::Descriptors, slotNumber, block)
{
    setText(VyrEdidColumn::Property, tr("Color Management"));
}

bool VyrEdidColorMgmtItem::InitItems()
{
    ColorManagement record{};
    // A missing block or a failed read leaves the item without rows, yet it still reports success.
    if (!m_block || !m_block->GetColorManagement(m_slotNumber, &record))
        return true;
    // One validator, parented to the item, serves all six editors.
    QValidator *validator = doubleValidator(Least, Greatest, 2, this);
    for (unsigned int code = EdidMgmtRedA2; code < CoefficientCount; ++code) {
        auto *row = new VyrEdidColorMgmtSubItem(code, m_slotNumber, m_block);
        addChild(row);
        row->InitItems();
        QLineEdit *edit = placeLineEdit(row, QString::number(record.*Coefficients[code], 'f', 2),
                                        tr("[FLT"), [this, code]() { onDataChanged(code); });
        edit->setValidator(validator);
        edit->setToolTip(tr("Valid Range -327.67 --> +327.67"));
        m_edits[code] = edit;
    }
    return true;
}

void VyrEdidColorMgmtItem::onDataChanged(unsigned int code)
{
    // Ignores a code outside the table or a row whose editor was never built.
    if (code >= CoefficientCount || !m_edits[code])
        return;
    // Text that is not a number reads as 0.
    const double value = m_edits[code]->text().toDouble();
    const auto field = Coefficients[code];
    // The record is read for this slot, only the row's field is changed, and the record is written
    // back to the same slot.
    editRecord<ColorManagement>(
        m_block, &DataBlock::GetColorManagement, &DataBlock::SetColorManagement,
        [field, value](ColorManagement &record) { record.*field = value; }, m_slotNumber);
}
