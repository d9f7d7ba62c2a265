/*
 * Builds and edits the colour and luminance rows of a DI-EXT block: a group of per-channel bit
 * depth editors with the dithering flag, two code lists for the default and preferred decodings,
 * and a group of check rows for the supported decodings. The constructor reads the section once
 * into m_color, and the rows show that snapshot. Every editor's handler goes through edit(), which
 * hands a one-field change to editRecord with the block's colour getter and setter. Each write
 * therefore starts from the block's current record, and m_color is not updated afterwards.
 */
#include "DiExtColorPropItems.h"

#include "items/diext/diextfields.h"
#include "items/diext/diextnames.h"
#include "model/diext/diextblock.h"
#include "model/diext/diextlayout.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Bits per colour channel (VESA DI-EXT, bytes 32-37) are 1 to 16, and 0 where a channel has
// none; the editor takes every value the byte holds, so that a depth shown can be typed again.
constexpr int LeastDepth = 0;
constexpr int GreatestDepth = 255;
// Maximum width, in pixels, of each depth editor.
constexpr int DepthEditWidth = 40;

} // namespace

DiExtColorPropSubItems::DiExtColorPropSubItems(unsigned int code, unsigned int index,
                                               DiExtBlock *block, unsigned char *image)
    : DiExtItem(code, index, block, image, &DiExtBlock::GetColorPropertiesLocation)
{
    setText(VyrEdidColumn::Property, DiExtNames::colorPropertiesTitle(code));
}

// Zeroed first, so with no block every depth shows 0, every flag is clear and both lists are given
// code 0.
DiExtColorPropItems::DiExtColorPropItems(DiExtBlock *block, unsigned char *image)
    : DiExtItem(WholeSection, WholeSection, block, image, &DiExtBlock::GetColorPropertiesLocation)
    , m_color{}
{
    setText(VyrEdidColumn::Property, tr("Color//Luminance Properties"));
    if (m_block)
        m_block->GetColorProperties(&m_color);
}

bool DiExtColorPropItems::InitItems()
{
    const QString decimal = tr("[DEC]");
    auto *depths = addRow<DiExtColorPropSubItems>(DiExtFieldColorDepth);
    // Walks the channel codes as consecutive values from blue to Cr/Pr; colorDepth maps each to
    // its own depth member of DiColorProperties.
    for (unsigned int code = DiExtFieldDepthBlue; code <= DiExtFieldDepthCrPr; ++code) {
        uint32_t DiColorProperties::*depth = DiExtFields::colorDepth(code);
        QLineEdit *edit = placeLineEdit(
            addRow<DiExtColorPropSubItems>(code, depths), QString::number(m_color.*depth), decimal,
            [this, code](const QString &text) { onEditDepth(code, text); });
        edit->setMaximumWidth(DepthEditWidth);
        edit->setToolTip(tr("Value Range 1 - 16"));
        // Typing 20 is accepted and stored, while typing 300 is refused by the validator.
        edit->setValidator(intValidator(LeastDepth, GreatestDepth, edit));
    }
    placeFlag(DiExtFieldDithering, depths);

    // The record as readRecord gives it, handed to each code list beside the current value.
    const DiColorProperties read = readRecord(&DiExtBlock::GetColorProperties);
    fitWidth(placeCodeList(addRow<DiExtColorPropSubItems>(DiExtFieldDefaultDecoding),
                           DiExtNames::defaultDecodings(), m_color.defaultDecoding,
                           read.defaultDecoding, [this](int index) { onComboDefDecoding(index); }));
    fitWidth(placeCodeList(addRow<DiExtColorPropSubItems>(DiExtFieldPreferredDecoding),
                           DiExtNames::preferredDecodings(), m_color.preferredDecoding,
                           read.preferredDecoding,
                           [this](int index) { onComboPrefDecoding(index); }));

    auto *decodings = addRow<DiExtColorPropSubItems>(DiExtFieldDecodingCaps);
    // One check row for each decoding, from RGB to monochrome by consecutive codes, all under the
    // capabilities row.
    for (unsigned int code = DiExtFieldDecodingRgb; code <= DiExtFieldDecodingMonochrome; ++code)
        placeFlag(code, decodings);
    return true;
}

void DiExtColorPropItems::placeFlag(unsigned int code, QTreeWidgetItem *parent)
{
    // A code with no flag member yields null: its row shows unchecked, and onCheckStateChanged
    // then changes no field.
    bool DiColorProperties::*flag = DiExtFields::colorFlag(code);
    placeCheckState(
        addRow<DiExtColorPropSubItems>(code, parent), VyrEdidColumn::Value, flag && m_color.*flag,
        [this, code](bool state) { onCheckStateChanged(state, static_cast<int>(code)); });
}

void DiExtColorPropItems::onCheckStateChanged(bool state, int subItemType)
{
    bool DiColorProperties::*flag = DiExtFields::colorFlag(static_cast<unsigned int>(subItemType));
    edit([flag, state](DiColorProperties &color) {
        if (flag)
            color.*flag = state;
    });
}

void DiExtColorPropItems::onComboDefDecoding(int index)
{
    edit([index](DiColorProperties &color) {
        // The list's row index is the code stored: row 2 stores decoding code 2.
        color.defaultDecoding = static_cast<uint32_t>(index);
    });
}

void DiExtColorPropItems::onComboPrefDecoding(int index)
{
    edit([index](DiColorProperties &color) {
        color.preferredDecoding = static_cast<uint32_t>(index);
    });
}

void DiExtColorPropItems::onEditDepth(unsigned int code, const QString &text)
{
    bool ok = false;
    // Empty or non-numeric text fails the parse and writes nothing; "8" stores 8 in that channel's
    // depth.
    const unsigned int value = text.toUInt(&ok);
    uint32_t DiColorProperties::*depth = DiExtFields::colorDepth(code);
    if (ok && depth)
        edit([depth, value](DiColorProperties &color) { color.*depth = value; });
}

void DiExtColorPropItems::edit(const std::function<void(DiColorProperties &)> &change)
{
    editRecord<DiColorProperties>(m_block, &DiExtBlock::GetColorProperties,
                                  &DiExtBlock::SetColorProperties, change);
}
