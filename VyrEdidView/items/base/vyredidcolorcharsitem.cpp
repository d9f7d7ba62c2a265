/*
 * Builds the eight chromaticity-coordinate rows of the colour characteristics group, each with a
 * line edit, and converts between the 10-bit codes the block stores and decimal text. InitItems
 * creates the rows in row-code order and pairs each one with a slot, then UpdateItemData fills the
 * editors from the block. When an editor finishes, its slot calls editCoordinate, which parses the
 * text and changes only that row's field of the record. The Fields table and the slot table must
 * list the codes in the same order as the row codes.
 */
#include "vyredidcolorcharsitem.h"

#include "items/base/vyredidcolorcharssubitem.h"
#include "model/base/edid14block.h"
#include "widgets/vyrnumbertext.h"

#include <QLineEdit>

#include <cmath>

namespace {

// The record field of each row code (rows list the x values first, the record pairs x and y).
unsigned ColorCharacteristics::*const Fields[EdidColorFieldCount] = {
    &ColorCharacteristics::redX,   &ColorCharacteristics::greenX, &ColorCharacteristics::blueX,
    &ColorCharacteristics::whiteX, &ColorCharacteristics::redY,   &ColorCharacteristics::greenY,
    &ColorCharacteristics::blueY,  &ColorCharacteristics::whiteY};

// Shows three decimals: code 655 is 655/1024 = 0.63965, shown as 0.640.
QString coordinateText(unsigned code)
{
    return QString::number(double(VyrEdidColorCharsItem::colorToFloat(code)), 'f', 3);
}

} // namespace

VyrEdidColorCharsItem::VyrEdidColorCharsItem(unsigned char *block, Edid13Block *edid13,
                                             Edid14Block *edid14)
    : VyrEdidBaseGroupItem(block, VyrEdidItemKind::ColorChars, edid13, edid14)
{
    setText(VyrEdidColumn::Property, tr("Color Characteristics Info"));
}

bool VyrEdidColorCharsItem::InitItems()
{
    // The slot of each row code.
    static void (VyrEdidColorCharsItem::*const Slots[EdidColorFieldCount])() = {
        &VyrEdidColorCharsItem::onRedX,  &VyrEdidColorCharsItem::onGreenX,
        &VyrEdidColorCharsItem::onBlueX, &VyrEdidColorCharsItem::onWhiteX,
        &VyrEdidColorCharsItem::onRedY,  &VyrEdidColorCharsItem::onGreenY,
        &VyrEdidColorCharsItem::onBlueY, &VyrEdidColorCharsItem::onWhiteY};
    // The coordinates as read (asRead()), whatever rebuilds of the rows came between.
    ColorCharacteristics read{};
    // Without a block to read, the held value stays 0, because the record is zero-initialised.
    if (Edid13Block *block = asRead(model()))
        block->GetColorCharacteristics(&read);
    for (unsigned code = EdidColorRedX; code < EdidColorFieldCount; ++code) {
        auto *row = addGroupRow<VyrEdidColorCharsSubItem>(code);
        // The slot is captured by value, so each editor calls its own row's handler.
        const auto slot = Slots[code];
        QLineEdit *edit =
            placeLineEdit(row, QString(), tr("[FLT]"), [this, slot]() { (this->*slot)(); });
        edit->setMinimumWidth(40);
        edit->setMaximumWidth(60);
        // A coordinate read as 0.000 is taken again.
        edit->setValidator(VyrNumberText::realValidatorHolding(
            0.001, 0.999, 3, double(colorToFloat(read.*Fields[code])), edit));
        edit->setToolTip(tr("Valid Range 0 --> 1 excluding 0 and 1"));
        m_editors[code] = edit;
    }
    // UpdateItemData tests m_editors[0] to see whether the rows exist, so the editors must be
    // stored before this call.
    UpdateItemData();
    return true;
}

QList<EdidItemLocation> VyrEdidColorCharsItem::GetItemLocations() const
{
    return model() ? model()->GetColorCharacteristicsLocation(EdidColorWhole)
                   : QList<EdidItemLocation>();
}

void VyrEdidColorCharsItem::UpdateItemData()
{
    Edid13Block *block = model();
    // Does nothing without a model or before InitItems has built the editors.
    if (!block || !m_editors[0])
        return;
    ColorCharacteristics colors{};
    block->GetColorCharacteristics(&colors);
    for (unsigned code = EdidColorRedX; code < EdidColorFieldCount; ++code)
        setEditorText(m_editors[code], coordinateText(colors.*Fields[code]));
}

float VyrEdidColorCharsItem::colorToFloat(unsigned int code)
{
    // Codes are in units of 1/1024, so 512 gives 0.5.
    return float(code) * (1.0f / 1024.0f);
}

unsigned int VyrEdidColorCharsItem::colorStrToUint(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Text that is not a number, or is zero or negative, becomes code 0.
    if (!ok || !(value > 0.0))
        return 0;
    // Rounds half up: 0.64 gives 655.36 + 0.5 = 655.86, floored to 655.
    const double code = std::floor(value * 1024.0 + 0.5);
    // Values at or above the largest code are clamped to EdidBaseLayout::ChromaticityMaxCode, so
    // an entry close to 1 cannot exceed it.
    return code >= EdidBaseLayout::ChromaticityMaxCode ? EdidBaseLayout::ChromaticityMaxCode
                                                       : unsigned(code);
}

void VyrEdidColorCharsItem::editCoordinate(unsigned int code)
{
    Edid13Block *block = model();
    if (!block)
        return;
    // Only this coordinate's field is set in the record read with GetColorCharacteristics; the
    // other seven are written back as read.
    const unsigned value = colorStrToUint(m_editors[code]->text());
    editRecord<ColorCharacteristics>(
        block, &Edid13Block::GetColorCharacteristics, &Edid13Block::SetColorCharacteristics,
        [code, value](ColorCharacteristics &colors) { colors.*Fields[code] = value; });
}

// Each slot fixes one row code, so that it can be listed in the slot table of InitItems.
void VyrEdidColorCharsItem::onRedX()
{
    editCoordinate(EdidColorRedX);
}

void VyrEdidColorCharsItem::onRedY()
{
    editCoordinate(EdidColorRedY);
}

void VyrEdidColorCharsItem::onGreenX()
{
    editCoordinate(EdidColorGreenX);
}

void VyrEdidColorCharsItem::onGreenY()
{
    editCoordinate(EdidColorGreenY);
}

void VyrEdidColorCharsItem::onBlueX()
{
    editCoordinate(EdidColorBlueX);
}

void VyrEdidColorCharsItem::onBlueY()
{
    editCoordinate(EdidColorBlueY);
}

void VyrEdidColorCharsItem::onWhiteX()
{
    editCoordinate(EdidColorWhiteX);
}

void VyrEdidColorCharsItem::onWhiteY()
{
    editCoordinate(EdidColorWhiteY);
}
