/*
 * Builds the rows of one Type I, II or III DisplayID timing descriptor entry and maps the names
 * its cells report under back to layout fields. One table of translated row labels serves every
 * entry type: rowName turns a field into the name a cell reports under, and fieldOf turns that
 * name back into the field, so the subclasses' DoEdit can decode an edit. Each cell is placed on
 * the image bytes it occupies through at(), which steps from the block's base past the block
 * header to this entry's descriptor.
 */
#include "displayidtimingitem.h"

#include "frame/vyrediditembase.h"
#include "items/displayid/didtexttable.h"
#include "items/displayid/didtimingtexttable.h"
#include "items/displayid/didwidgets.h"
#include "model/displayid/displayidlayout.h"

#include <QCoreApplication>
#include <QDebug>

namespace {

using DisplayIDLayout::Field;

// The rows of the Type I, II and III entries; each entry makes the rows of its type.
// clang-format off
constexpr DidFieldRow timingRows[] = {
    DidFieldRow::pair(Field::HActive, Field::VActive, QT_TRANSLATE_NOOP("DisplayIDTimingItem", "Active")),
    DidFieldRow::pair(Field::HBlank, Field::VBlank, QT_TRANSLATE_NOOP("DisplayIDTimingItem", "Blank")),
    DidFieldRow::pair(Field::HFrontPorch, Field::VFrontPorch, QT_TRANSLATE_NOOP("DisplayIDTimingItem", "Sync Front Porch")),
    DidFieldRow::pair(Field::HSyncWidth, Field::VSyncWidth, QT_TRANSLATE_NOOP("DisplayIDTimingItem", "Sync Width")),
    DidFieldRow::single(Field::TimingFlags, QT_TRANSLATE_NOOP("DisplayIDTimingItem", "Flags")),
    DidFieldRow::single(Field::PixelClock, QT_TRANSLATE_NOOP("DisplayIDTimingItem", "Pixel clock")),
    DidFieldRow::single(Field::TimingAspect, QT_TRANSLATE_NOOP("DisplayIDTimingItem", "Aspect Ratio")),
    DidFieldRow::single(Field::StereoSupport, QT_TRANSLATE_NOOP("DisplayIDTimingItem", "3D Stereo Support")),
    DidFieldRow::single(Field::TimingFormula, QT_TRANSLATE_NOOP("DisplayIDTimingItem", "Timing Formula")),
    DidFieldRow::single(Field::FieldRate, QT_TRANSLATE_NOOP("DisplayIDTimingItem", "Field Rate")),
    DidFieldRow::single(Field::ShortHActive, QT_TRANSLATE_NOOP("DisplayIDTimingItem", "HActive")),
};
// clang-format on
constexpr DidFieldTable timingFields("DisplayIDTimingItem", timingRows);
const DidFieldTableEntry timingEntry(timingFields);

} // namespace

// These labels stay untranslated here; addFlags translates them in the "DisplayIDTimingItem"
// context, so each text must match its translation source string exactly as spelled.
const char *const DisplayIDTimingItem::Preferred =
    QT_TRANSLATE_NOOP("DisplayIDTimingItem", "Prefered");
const char *const DisplayIDTimingItem::Interlaced =
    QT_TRANSLATE_NOOP("DisplayIDTimingItem", "Interlaced");
const char *const DisplayIDTimingItem::HSyncPolarity =
    QT_TRANSLATE_NOOP("DisplayIDTimingItem", "HSync Polarity");
const char *const DisplayIDTimingItem::VSyncPolarity =
    QT_TRANSLATE_NOOP("DisplayIDTimingItem", "VSync Polarity");

// descriptorSize is the stride at() uses to step from one descriptor of the data block to the
// next.
DisplayIDTimingItem::DisplayIDTimingItem(unsigned int blockIndex, unsigned int descIndex,
                                         DisplayIDBlock *model, unsigned int descriptorSize)
    : m_blockIndex(blockIndex)
    , m_descIndex(descIndex)
    , m_model(model)
    , m_descriptorSize(descriptorSize)
{}

QString DisplayIDTimingItem::rowName(DisplayIDLayout::Field field)
{
    return timingFields.label(field);
}

std::optional<DisplayIDLayout::Field> DisplayIDTimingItem::fieldOf(const QString &name)
{
    // Only the field is kept from the hit; the timing rows are not numbered, so any number the hit
    // carries is dropped.
    const std::optional<DidFieldHit> hit = timingFields.find(name);
    if (!hit)
        return std::nullopt;
    return hit->field;
}

EdidItemLocation DisplayIDTimingItem::at(DisplayIDLayout::Span field) const
{
    return {BaseOffset() + DisplayIDLayout::BlockHeaderBytes + m_descIndex * m_descriptorSize
                + field.offset,
            field.length};
}

void DisplayIDTimingItem::addPair(DisplayIDLayout::Field field, quint32 h, quint32 v, Range hRange,
                                  Range vRange, EdidItemLocation hBytes, EdidItemLocation vBytes)
{
    // The cell is first made with the union of both ranges, then each box is narrowed. For Type II
    // blank, {8, 1024} and {1, 256} give a cell of 1 to 1024, then a left box of 8 to 1024 and a
    // right box of 1 to 256.
    auto *cell = new VyrDIDIntDualEditItem(
        rowName(field), tr("H(pixels)/V(lines)"), int(h), int(v), QStringLiteral("[DEC]"),
        qMin(hRange.minimum, vRange.minimum), qMax(hRange.maximum, vRange.maximum));
    // Each half its own range; the values read lie inside, and the cell is not connected to
    // this entry yet.
    cell->leftBox()->setRange(hRange.minimum, hRange.maximum);
    cell->rightBox()->setRange(vRange.minimum, vRange.maximum);
    // The row lights both halves' bytes, horizontal first.
    addWidget(cell)->setLocations({hBytes, vBytes});
}

void DisplayIDTimingItem::addFlags(const QList<Flag> &flags)
{
    auto *group = new VyrDIDCheckBoxItems(rowName(Field::TimingFlags));
    addChild(group);
    // Every box of the group reports through the group under the "Flags" row name; DoEdit tells
    // the flags apart by the CheckBoxData bit.
    connect(group, &VyrDIDCheckBoxItems::editingFinished, this,
            &DetailedTimingDesc::onEdidtingFinished);
    QList<EdidItemLocation> groupBytes;
    // Bytes are deduplicated by offset. Type I's four flags sit in three bytes (Flags and both
    // front porches), so the group gets three locations; Type II's all sit in Flags, so it gets
    // one.
    QList<unsigned int> seen;
    for (const Flag &flag : flags) {
        auto *box = new VyrDIDCheckBoxItem(
            QString(), QCoreApplication::translate("DisplayIDTimingItem", flag.label), flag.bit,
            flag.checked);
        group->addCheckBox(box)->SetLocation(at(flag.byte));
        if (!seen.contains(flag.byte.offset)) {
            seen.append(flag.byte.offset);
            groupBytes.append(at(flag.byte));
        }
    }
    group->setLocations(groupBytes);
}

// For example, 148.5 gives "148.5" and 167772.16 gives all 8 of its significant digits, so the
// text neither pads nor rounds a stored clock.
QString DisplayIDTimingItem::pixelClockText(double mhz)
{
    // Shortest form, with the 8 digits the largest clock has: a confirmed text that was not
    // changed writes the same clock.
    return QString::number(mhz, 'g', 8);
}

void DisplayIDTimingItem::addPixelClock(double mhz, EdidItemLocation bytes)
{
    auto *cell = new VyrDIDLineEditItem(rowName(Field::PixelClock), pixelClockText(mhz),
                                        QStringLiteral("[FLT]"));
    // 24 bits of 10 kHz steps, stored minus one: 0.01 to 167772.16 MHz.
    cell->setValidator(VyrEdidItemBase::doubleValidator(0.01, 167772.16, 3, cell));
    addWidget(cell)->SetLocation(bytes);
}

void DisplayIDTimingItem::addChoice(DisplayIDLayout::Field field, const char *const *texts,
                                    int count, quint32 code, quint32 readCode,
                                    EdidItemLocation bytes)
{
    auto *cell = new VyrDIDComboBoxItem(rowName(field));
    QList<ComboBoxData> entries;
    // Each entry's value is its position in texts, so the code stored is the index of the chosen
    // text.
    for (int i = 0; i < count; ++i)
        entries.append(ComboBoxData{didText(texts[i]), i});
    cell->addItems(entries);
    cell->showStoredValue(code);
    cell->offerReadValue(readCode);
    addWidget(cell)->SetLocation(bytes);
}

void DisplayIDTimingItem::addNumber(DisplayIDLayout::Field field, quint32 value,
                                    const QString &format, Range range, EdidItemLocation bytes)
{
    auto *cell = new VyrDIDLineEditItem(rowName(field), QString::number(value), format);
    // The validator only bounds what can be typed; DoEdit still receives the text and parses it
    // itself.
    cell->setValidator(VyrEdidItemBase::intValidator(range.minimum, range.maximum, cell));
    addWidget(cell)->SetLocation(bytes);
}

DisplayIDTimingItem::CheckBoxFlag DisplayIDTimingItem::checkBoxFlag(const QVariant &value)
{
    // Any value that is not a CheckBoxData yields bit -1, which no FlagBit matches, so the flag
    // edit is refused.
    if (value.userType() != qMetaTypeId<CheckBoxData>())
        return {};
    const auto data = value.value<CheckBoxData>();
    return {data.bit, data.isChecked};
}

void DisplayIDTimingItem::logEdit(const char *who, const QString &name, const QVariant &value)
{
    // For example, this prints Type1TimingEntry edited "Pixel clock"  followed by the QVariant's
    // debug form, with two spaces before the value.
    qDebug().nospace() << who << " edited \"" << qPrintable(name) << "\"  " << value;
}
