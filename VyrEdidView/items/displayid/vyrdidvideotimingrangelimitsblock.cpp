/*
 * Builds and edits the video timing range limits data block. Pixel clock, horizontal frequency and
 * vertical rate appear as min/max pairs, and minimum horizontal and vertical blanking as single
 * numbers. The four timing support flags form a group of check boxes. A table of rows ties each
 * row's label to its fields. DoEdit finds the field from the edited name and changes only that
 * field of the record, which editRecord reads and writes back. Each cell points at its bytes
 * through the TimingRange spans.
 */
#include "vyrdidvideotimingrangelimitsblock.h"

#include "items/displayid/didcelldata.h"
#include "items/displayid/didcellmakers.h"
#include "items/displayid/vyrdidcheckboxitems.h"
#include "items/displayid/vyrdiddatablocktable.h"
#include "items/displayid/vyrdiddoubledualedititem.h"
#include "items/displayid/vyrdidintdualedititem.h"
#include "items/displayid/vyrdidlineedititem.h"
#include "model/displayid/displayidblock.h"

#include <QCoreApplication>

#include <iterator>

namespace {

using DisplayIDLayout::Field;
namespace TimingRange = DisplayIDLayout::TimingRange;

// clang-format off
constexpr DidFieldRow rangeLimitRows[] = {
    DidFieldRow::pair(Field::MinPixelClock, Field::MaxPixelClock, QT_TRANSLATE_NOOP("VyrDIDVideoTimingRangeLimitsBlock", "Pixel clock(MHz)")),
    DidFieldRow::pair(Field::MinHFrequency, Field::MaxHFrequency, QT_TRANSLATE_NOOP("VyrDIDVideoTimingRangeLimitsBlock", "HFrequency(KHz)")),
    DidFieldRow::single(Field::MinHBlank, QT_TRANSLATE_NOOP("VyrDIDVideoTimingRangeLimitsBlock", "Min. HBlank(pixel)")),
    DidFieldRow::single(Field::MinVBlank, QT_TRANSLATE_NOOP("VyrDIDVideoTimingRangeLimitsBlock", "Min. VBlank(lines)")),
    DidFieldRow::pair(Field::MinVRate, Field::MaxVRate, QT_TRANSLATE_NOOP("VyrDIDVideoTimingRangeLimitsBlock", "VFieldRate(Hz)")),
    DidFieldRow::single(Field::TimingSupport, QT_TRANSLATE_NOOP("VyrDIDVideoTimingRangeLimitsBlock", "Video Timing Support over this range")),
};
// clang-format on
constexpr DidFieldTable rangeLimitFields("VyrDIDVideoTimingRangeLimitsBlock", rangeLimitRows);
const DidFieldTableEntry rangeLimitEntry(rangeLimitFields);

// The boxes of "Video Timing Support over this range" in their order, each with the record's
// flag it stands for (TimingRange::Support: interlaced bit 7, standard blanking bit 6, reduced
// blanking bit 5, discrete frequency bit 4).
struct SupportFlag
{
    // The label is translated at use through tr().
    const char *label;
    // A pointer to the record's byte for this flag, so one index reaches the same flag when
    // building and when editing.
    quint8 DidRangeLimitsDataBlock::*flag;
};

const SupportFlag SupportFlags[] = {
    {QT_TRANSLATE_NOOP("VyrDIDVideoTimingRangeLimitsBlock", "Interlaced"),
     &DidRangeLimitsDataBlock::interlaced},
    {QT_TRANSLATE_NOOP("VyrDIDVideoTimingRangeLimitsBlock", "Standard blanking timings"),
     &DidRangeLimitsDataBlock::standardBlanking},
    // Binary contract: see ARCHITECTURE.md, "Names kept as spelled".
    {QT_TRANSLATE_NOOP("VyrDIDVideoTimingRangeLimitsBlock", "Redused blanking timings"),
     &DidRangeLimitsDataBlock::reducedBlanking},
    {QT_TRANSLATE_NOOP("VyrDIDVideoTimingRangeLimitsBlock", "Discrete frequency display device"),
     &DidRangeLimitsDataBlock::discreteFrequency},
};

// The bound DoEdit checks box.bit against.
constexpr int SupportFlagCount = int(std::size(SupportFlags));

// The pixel clock editors' upper limit in MHz: what 24 bits of 10 kHz hold.
constexpr double MaxPixelClock = 167772.15;

} // namespace

bool VyrDIDVideoTimingRangeLimitsBlock::InitItems()
{
    setText(VyrEdidColumn::Property, VyrDIDDataBlocks::title(DidTagRangeLimits));
    DidRangeLimitsDataBlock record;
    if (m_model)
        m_model->GetRangeLimitsDataBlock(m_index, &record);
    const QString minMax = tr("Min/Max");
    const QString dec = QStringLiteral("[DEC]");

    // The pixel clocks are edited with two decimals in 0 to MaxPixelClock, and the other pairs as
    // whole numbers in 0 to 255.
    addNamedChild(new VyrDIDDoubleDualEditItem(rangeLimitFields.label(Field::MinPixelClock), minMax,
                                               record.minPixelClock, record.maxPixelClock,
                                               QStringLiteral("[FLT]"), 0, MaxPixelClock, 2))
        ->setLocations({at(TimingRange::MinPixelClock), at(TimingRange::MaxPixelClock)});
    addNamedChild(new VyrDIDIntDualEditItem(rangeLimitFields.label(Field::MinHFrequency), minMax,
                                            int(record.minHFrequency), int(record.maxHFrequency),
                                            dec, 0, 255))
        ->setLocations({at(TimingRange::MinHFrequency), at(TimingRange::MaxHFrequency)});
    // The blanking rows take 0 to 65535.
    addNamedChild(
        decimalLineCell(rangeLimitFields.label(Field::MinHBlank), record.minHBlanking, 65535))
        ->SetLocation(at(TimingRange::MinHBlank));
    addNamedChild(
        decimalLineCell(rangeLimitFields.label(Field::MinVBlank), record.minVBlanking, 65535))
        ->SetLocation(at(TimingRange::MinVBlank));
    addNamedChild(new VyrDIDIntDualEditItem(rangeLimitFields.label(Field::MinVRate), minMax,
                                            int(record.minVRate), int(record.maxVRate), dec, 0,
                                            255))
        ->setLocations({at(TimingRange::MinVRate), at(TimingRange::MaxVRate)});

    auto *support = addGroup(new VyrDIDCheckBoxItems(rangeLimitFields.label(Field::TimingSupport)));
    QStringList labels;
    for (const SupportFlag &entry : SupportFlags)
        labels << tr(entry.label);
    // A box starts checked when its flag byte is not zero.
    fillFlagGroup(
        support, labels, [&record](int box) { return (record.*SupportFlags[box].flag) != 0; },
        at(TimingRange::Support));
    return true;
}

void VyrDIDVideoTimingRangeLimitsBlock::DoEdit(const QString &name, const QVariant &value)
{
    logEdit("VyrDIDVideoTimingRangeLimitsBlock", name, value);
    // The edited name is looked up once; a name the table does not know changes no field.
    const std::optional<DidFieldHit> hit = rangeLimitFields.find(name);
    editRecord<DidRangeLimitsDataBlock>(
        m_model, &DisplayIDBlock::GetRangeLimitsDataBlock, &DisplayIDBlock::SetRangeLimitsDataBlock,
        [&](DidRangeLimitsDataBlock &r) {
            if (!hit)
                return true;
            // Text that is no number writes nothing.
            switch (hit->field) {
            case Field::MinPixelClock:
                return realValue(value, &r.minPixelClock);
            case Field::MaxPixelClock:
                return realValue(value, &r.maxPixelClock);
            case Field::MinHFrequency:
                return wholeValue(value, &r.minHFrequency);
            case Field::MaxHFrequency:
                return wholeValue(value, &r.maxHFrequency);
            case Field::MinHBlank:
                return wholeValue(value, &r.minHBlanking);
            case Field::MinVBlank:
                return wholeValue(value, &r.minVBlanking);
            case Field::MinVRate:
                return wholeValue(value, &r.minVRate);
            case Field::MaxVRate:
                return wholeValue(value, &r.maxVRate);
            case Field::TimingSupport: {
                // A box index outside SupportFlags changes nothing, and a known one sets its flag
                // to exactly 1 or 0.
                const auto box = value.value<CheckBoxData>();
                if (box.bit >= 0 && box.bit < SupportFlagCount)
                    r.*SupportFlags[box.bit].flag = box.isChecked ? 1 : 0;
                return true;
            }
            default:
                return true;
            }
        },
        m_index);
}
