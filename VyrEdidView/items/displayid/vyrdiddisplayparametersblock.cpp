/*
 * Shows a DisplayID display-parameters data block as editable cells and writes cell edits back
 * into its record. Two tables drive it. The value rows pair each numeric field with a real or
 * whole record member, an input range and its payload bytes. The feature flags pair each check-box
 * number with a boolean member. InitItems reads the record once and builds one line cell per value
 * row plus one check-box group. DoEdit maps a cell's name back to a value row or to the flag
 * group, changes that member and writes the record through editRecord. storedText reads the record
 * again for the text a cell shows after an edit.
 */
#include "vyrdiddisplayparametersblock.h"

#include "items/displayid/didcelldata.h"
#include "items/displayid/vyrdidcheckboxitem.h"
#include "items/displayid/vyrdidcheckboxitems.h"
#include "items/displayid/vyrdiddatablocktable.h"
#include "items/displayid/vyrdidlineedititem.h"
#include "model/displayid/displayidblock.h"
#include "widgets/vyrnumbertext.h"

#include <iterator>

namespace {

using ParamsRecord = DidDisplayParamsDataBlock;

using DisplayIDLayout::Field;
namespace DisplayParams = DisplayIDLayout::DisplayParams;

// clang-format off
constexpr DidFieldRow displayParameterRows[] = {
    DidFieldRow::single(Field::HImageSize, QT_TRANSLATE_NOOP("VyrDIDDisplayParametersBlock", "Horizontal Image Size(mm)")),
    DidFieldRow::single(Field::VImageSize, QT_TRANSLATE_NOOP("VyrDIDDisplayParametersBlock", "Vertical Image Size(mm)")),
    DidFieldRow::single(Field::HPixelCount, QT_TRANSLATE_NOOP("VyrDIDDisplayParametersBlock", "Horizontal Pixel Count")),
    DidFieldRow::single(Field::VPixelCount, QT_TRANSLATE_NOOP("VyrDIDDisplayParametersBlock", "Vertical Pixel Count")),
    DidFieldRow::single(Field::Gamma, QT_TRANSLATE_NOOP("VyrDIDDisplayParametersBlock", "Gamma value")),
    DidFieldRow::single(Field::AspectRatio, QT_TRANSLATE_NOOP("VyrDIDDisplayParametersBlock", "Aspect ratio")),
    DidFieldRow::single(Field::OverallDepth, QT_TRANSLATE_NOOP("VyrDIDDisplayParametersBlock", "Overall dyn range")),
    DidFieldRow::single(Field::NativeDepth, QT_TRANSLATE_NOOP("VyrDIDDisplayParametersBlock", "Device dyn range")),
    DidFieldRow::single(Field::FeatureFlags, QT_TRANSLATE_NOOP("VyrDIDDisplayParametersBlock", "Feature Support Flags")),
};
// clang-format on
constexpr DidFieldTable displayParameterFields("VyrDIDDisplayParametersBlock",
                                               displayParameterRows);
const DidFieldTableEntry displayParameterEntry(displayParameterFields);

// A value row: its field, the record field it shows, and where it lies in the payload.
struct ValueRow
{
    Field field;
    // In every valueRows entry exactly one of real and whole is set; valueText, InitItems and
    // DoEdit choose the member, tag and validator by testing real alone.
    double ParamsRecord::*real;   // the field of a real-valued row, or
    quint32 ParamsRecord::*whole; // the field of a whole-number row
    // Bounds handed to the cell's validator; a whole row's bounds are cut to int, e.g. 0 to 65535
    // for a pixel count.
    double minimum;
    double maximum;
    // Payload span turned into image bytes by at(); OverallDepth and NativeDepth share
    // DisplayParams::BitDepths, so both cells mark the same bytes.
    DisplayIDLayout::Span bytes;
};

// clang-format off
const ValueRow valueRows[] = {
    {Field::HImageSize, &ParamsRecord::hImageSize, nullptr, 0, 6553.5, DisplayParams::HImageSize},
    {Field::VImageSize, &ParamsRecord::vImageSize, nullptr, 0, 6553.5, DisplayParams::VImageSize},
    {Field::HPixelCount, nullptr, &ParamsRecord::hPixels, 0, 65535, DisplayParams::HPixels},
    {Field::VPixelCount, nullptr, &ParamsRecord::vPixels, 0, 65535, DisplayParams::VPixels},
    {Field::Gamma, &ParamsRecord::gamma, nullptr, 1.0, 3.54, DisplayParams::Gamma},
    {Field::AspectRatio, &ParamsRecord::aspectRatio, nullptr, 1.0, 3.55, DisplayParams::AspectRatio},
    {Field::OverallDepth, nullptr, &ParamsRecord::overallDynamicRange, 1, 16, DisplayParams::BitDepths},
    {Field::NativeDepth, nullptr, &ParamsRecord::nativeDynamicRange, 1, 16, DisplayParams::BitDepths},
};
// clang-format on

// The value row of the cell reporting under name; null for none.
const ValueRow *valueRowOf(const QString &name)
{
    // The name is looked up once; the FeatureFlags field and unknown names match no value row, so
    // both give null and DoEdit goes on to the check-box case.
    const std::optional<DidFieldHit> hit = displayParameterFields.find(name);
    for (const ValueRow &row : valueRows) {
        if (hit && row.field == hit->field)
            return &row;
    }
    return nullptr;
}

// The feature flags with a check box, by check-box number (bit 1 of the byte has none).
struct FeatureFlag
{
    const char *label;
    // Each check-box number is this array's index: InitItems gives box i the number i and DoEdit
    // maps CheckBoxData.bit back through the same index, so reordering entries moves which member
    // a box writes.
    bool ParamsRecord::*flag;
};

const FeatureFlag featureFlags[] = {
    {QT_TRANSLATE_NOOP("VyrDIDDisplayParametersBlock", "Audio support on video interface"),
     &ParamsRecord::audioSupport},
    {QT_TRANSLATE_NOOP("VyrDIDDisplayParametersBlock", "Separate audio inputs provided"),
     &ParamsRecord::separateAudioInputs},
    {QT_TRANSLATE_NOOP("VyrDIDDisplayParametersBlock", "Audio input override"),
     &ParamsRecord::audioInputOverride},
    {QT_TRANSLATE_NOOP("VyrDIDDisplayParametersBlock", "Power Managment"),
     &ParamsRecord::powerManagement},
    {QT_TRANSLATE_NOOP("VyrDIDDisplayParametersBlock", "Fixed Timing"), &ParamsRecord::fixedTiming},
    {QT_TRANSLATE_NOOP("VyrDIDDisplayParametersBlock", "Fixed Pixel Format"),
     &ParamsRecord::fixedPixelFormat},
    {QT_TRANSLATE_NOOP("VyrDIDDisplayParametersBlock", "De-interlacing"),
     &ParamsRecord::deinterlacing},
};

// The text a value row shows for record.
QString valueText(const ValueRow &row, const ParamsRecord &record)
{
    // Real rows use the 'g' format, so a gamma of 2.2 shows as "2.2" without trailing zeros; whole
    // rows show the plain decimal number.
    return row.real ? QStringLiteral("%1").arg(record.*row.real, 0, 'g')
                    : QStringLiteral("%1").arg(record.*row.whole);
}

} // namespace

bool VyrDIDDisplayParametersBlock::isEditable() const
{
    // Only a payload of exactly the fixed size is taken as this record's layout; any other length
    // leaves every cell read-only and DoEdit ignores edits.
    return payloadLength() == DisplayParams::PayloadBytes;
}

bool VyrDIDDisplayParametersBlock::InitItems()
{
    setText(VyrEdidColumn::Property, VyrDIDDataBlocks::title(DidTagDisplayParams));
    ParamsRecord record;
    // Without a model the cells show a default-constructed record.
    if (m_model)
        m_model->GetDisplayParametersDataBlock(m_index, &record);
    const bool editable = isEditable();
    const QString readOnlyTip = tr("The payload is not the 12 bytes of display parameters");

    for (const ValueRow &row : valueRows) {
        auto *cell =
            new VyrDIDLineEditItem(displayParameterFields.label(row.field), valueText(row, record),
                                   row.real ? tr("[FLT]") : tr("[DEC]"));
        // Real cells accept three decimals within the row's range, e.g. gamma 1.0 to 3.54; whole
        // cells take the range cut to int.
        cell->setValidator(
            row.real ? VyrNumberText::realValidator(row.minimum, row.maximum, 3, cell)
                     : VyrNumberText::wholeValidator(int(row.minimum), int(row.maximum), cell));
        if (!editable) {
            cell->setReadOnly(true);
            cell->setToolTip(readOnlyTip);
        }
        // The cell marks the value's own bytes within the payload.
        addNamedChild(cell)->SetLocation(at(row.bytes));
    }

    auto *group =
        addGroup(new VyrDIDCheckBoxItems(displayParameterFields.label(Field::FeatureFlags)));
    // Each box gets this same location too, so every box, like the group, marks the whole feature
    // byte.
    group->SetLocation(at(DisplayParams::Features));
    // The number passed to each box is the array index, not the bit's place in the byte.
    for (int bit = 0; bit < int(std::size(featureFlags)); ++bit) {
        auto *box = new VyrDIDCheckBoxItem(QString(), tr(featureFlags[bit].label), bit,
                                           record.*featureFlags[bit].flag);
        // Boxes are disabled rather than made read-only; DoEdit refuses their edits anyway while
        // the block is not editable.
        box->setEnabled(editable);
        group->addCheckBox(box)->SetLocation(at(DisplayParams::Features));
    }
    return true;
}

void VyrDIDDisplayParametersBlock::DoEdit(const QString &name, const QVariant &value)
{
    // Edits to a block of the wrong length are dropped before logging, so they leave no debug
    // line.
    if (!isEditable())
        return;
    editRecord<ParamsRecord>(
        m_model, &DisplayIDBlock::GetDisplayParametersDataBlock,
        &DisplayIDBlock::SetDisplayParametersDataBlock,
        [&](ParamsRecord &record) {
            // Value rows are tried first; the lambda returns what realValue or wholeValue report
            // about parsing the value.
            if (const ValueRow *row = valueRowOf(name)) {
                // Text that is no number writes nothing.
                return row->real ? realValue(value, &(record.*row->real))
                                 : wholeValue(value, &(record.*row->whole));
            }
            const std::optional<DidFieldHit> hit = displayParameterFields.find(name);
            // The group reports under the FeatureFlags label; any other name, or a value that is
            // no CheckBoxData, returns false.
            if (!hit || hit->field != Field::FeatureFlags || !value.canConvert<CheckBoxData>())
                return false;
            const auto box = value.value<CheckBoxData>();
            // Keeps the index inside featureFlags: with seven entries only 0 to 6 reach the
            // record.
            if (box.bit < 0 || box.bit >= int(std::size(featureFlags)))
                return false;
            record.*featureFlags[box.bit].flag = box.isChecked;
            return true;
        },
        m_index);
    // Logged after editRecord returns, whatever the lambda returned.
    logEdit("VyrDIDDisplayParametersBlock", name, value);
}

QString VyrDIDDisplayParametersBlock::storedText(const QString &name) const
{
    const ValueRow *row = valueRowOf(name);
    // Check boxes and unknown names have no value row and get empty text.
    if (!m_model || !row)
        return QString();
    ParamsRecord record;
    m_model->GetDisplayParametersDataBlock(m_index, &record);
    return valueText(*row, record);
}
