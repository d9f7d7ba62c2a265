/*
 * Shows and edits one Type III short timing descriptor: timing formula, preferred and interlaced
 * flags, aspect code, field rate and active width. InitItems builds the rows from the current
 * record, and takes the codes read so they remain choices. DoEdit decodes the reported name into a
 * field and changes only that field of the record through editRecord. storedText gives back the
 * stored width or rate, so the cell shows the value the block kept.
 */
#include "type3timingentry.h"

#include "items/displayid/didtimingtexttable.h"
#include "model/displayid/displayidblock.h"

#include <iterator>

using DisplayIDLayout::Field;
namespace Type3 = DisplayIDLayout::Type3;

Type3TimingEntry::Type3TimingEntry(unsigned int blockIndex, unsigned int descIndex,
                                   DisplayIDBlock *model)
    : DisplayIDTimingItem(blockIndex, descIndex, model, Type3::DescriptorBytes)
{}

bool Type3TimingEntry::InitItems()
{
    setText(VyrEdidColumn::Property, tr("Type III Short Timing %1").arg(m_descIndex));
    DidType3ShortTimingDesc r;
    if (m_model)
        m_model->GetType3ShortTimingDescriptor(m_blockIndex, m_descIndex, &r);
    // The codes read stay choices, whatever rebuilds of the rows came between.
    const auto read =
        recordAsRead<DidType3ShortTimingDesc>(&DisplayIDBlock::GetType3ShortTimingDescriptor);

    addChoice(Field::TimingFormula, timingFormulaStr, int(std::size(timingFormulaStr)), r.formula,
              read.formula, at(Type3::Flags));
    // The preferred flag sits in the Flags byte and the interlaced flag in the Rate byte, so the
    // group lights both bytes.
    addFlags({{Preferred, PreferredBit, r.preferred != 0, Type3::Flags},
              {Interlaced, InterlacedBit, r.interlaced != 0, Type3::Rate}});
    addChoice(Field::TimingAspect, aspectRatioStr, int(std::size(aspectRatioStr)), r.aspect,
              read.aspect, at(Type3::Flags));
    addNumber(Field::FieldRate, r.refresh, QStringLiteral("[FLT]"), {1, 128}, at(Type3::Rate));
    // The width range starts at 8 because the block stores it in 8-pixel steps.
    addNumber(Field::ShortHActive, r.hActive, QStringLiteral("[DEC]"), {8, 2048},
              at(Type3::HActive));
    return true;
}

void Type3TimingEntry::DoEdit(const QString &name, const QVariant &value)
{
    editRecord<DidType3ShortTimingDesc>(
        m_model, &DisplayIDBlock::GetType3ShortTimingDescriptor,
        &DisplayIDBlock::SetType3ShortTimingDescriptor,
        [&](DidType3ShortTimingDesc &r) {
            const std::optional<Field> field = fieldOf(name);
            if (!field)
                return false;
            quint32 number = 0;
            switch (*field) {
            case Field::TimingFormula:
                // Only formula codes 0 to 2 are taken; 3 or more, or text that is no number,
                // leaves the record unwritten.
                if (!wholeValue(value, &number) || number > 2)
                    return false;
                r.formula = number;
                return true;
            case Field::TimingFlags: {
                const CheckBoxFlag flag = checkBoxFlag(value);
                // Only the preferred and interlaced bits exist in a Type III record; any other
                // bit, or a value that is not a CheckBoxData, is refused.
                if (flag.bit == PreferredBit)
                    return setFlag(r.preferred, flag.checked);
                if (flag.bit == InterlacedBit)
                    return setFlag(r.interlaced, flag.checked);
                return false;
            }
            // Text that is no number writes nothing.
            case Field::TimingAspect:
                // These fields are not range-checked here; the row's validator bounds the typed
                // text, and storedText shows back what the block kept.
                return wholeValue(value, &r.aspect);
            case Field::FieldRate:
                return wholeValue(value, &r.refresh);
            case Field::ShortHActive:
                return wholeValue(value, &r.hActive);
            default:
                return false;
            }
        },
        m_blockIndex, m_descIndex);
    logEdit("Type3TimingEntry", name, value);
}

QString Type3TimingEntry::storedText(const QString &name) const
{
    // The width is stored in steps of 8 pixels, so 1763 reads back as another width.
    const std::optional<Field> field = fieldOf(name);
    // Only the width and field rate rows get stored text; any other name, or no model, returns a
    // null string.
    const bool width = field == Field::ShortHActive;
    if (!m_model || (!width && field != Field::FieldRate))
        return QString();
    DidType3ShortTimingDesc r;
    m_model->GetType3ShortTimingDescriptor(m_blockIndex, m_descIndex, &r);
    return QString::number(width ? r.hActive : r.refresh);
}
