#include "type1timingentry.h"

#include "items/displayid/didtimingtexttable.h"
#include "model/displayid/displayidblock.h"

#include <iterator>

using DisplayIDLayout::Field;
namespace Type1 = DisplayIDLayout::Type1;

Type1TimingEntry::Type1TimingEntry(unsigned int blockIndex, unsigned int descIndex,
                                   DisplayIDBlock *model)
    : DisplayIDTimingItem(blockIndex, descIndex, model, Type1::DescriptorBytes)
{}

bool Type1TimingEntry::InitItems()
{
    setText(VyrEdidColumn::Property, tr("Type I Detailed Timing %1").arg(m_descIndex));
    DidType1DetTimingDesc r;
    // Without a model nothing is read, and the rows show the record's initial values.
    if (m_model)
        m_model->GetType1DetTimingDescriptor(m_blockIndex, m_descIndex, &r);
    // The codes read stay choices, whatever rebuilds of the rows came between.
    const auto read =
        recordAsRead<DidType1DetTimingDesc>(&DisplayIDBlock::GetType1DetTimingDescriptor);

    // Both ranges start at 1 and span 2^16 and 2^15 values. The porch range is narrower because
    // bit 15 of each front porch word holds that direction's sync polarity.
    const Range length{1, 65536};
    const Range porch{1, 32768}; // 15 bits
    addPair(Field::HActive, r.hActive, r.vActive, length, length, at(Type1::HActive),
            at(Type1::VActive));
    addPair(Field::HBlank, r.hBlank, r.vBlank, length, length, at(Type1::HBlank),
            at(Type1::VBlank));
    addPair(Field::HFrontPorch, r.hOffset, r.vOffset, porch, porch, at(Type1::HFrontPorch),
            at(Type1::VFrontPorch));
    addPair(Field::HSyncWidth, r.hSyncWidth, r.vSyncWidth, length, length, at(Type1::HSyncWidth),
            at(Type1::VSyncWidth));
    // The polarities are bit 15 of the front porches.
    addFlags({{Preferred, PreferredBit, r.preferred != 0, Type1::Flags},
              {Interlaced, InterlacedBit, r.interlaced != 0, Type1::Flags},
              {HSyncPolarity, HSyncPolarityBit, r.hSyncPolarity != 0, Type1::HSyncPolarity},
              {VSyncPolarity, VSyncPolarityBit, r.vSyncPolarity != 0, Type1::VSyncPolarity}});
    addPixelClock(r.pixelClock, at(Type1::PixelClock));
    // The aspect and stereo codes both share the Flags byte with the preferred and interlaced
    // flags.
    addChoice(Field::TimingAspect, aspectRatioStr, int(std::size(aspectRatioStr)), r.aspect,
              read.aspect, at(Type1::Flags));
    addChoice(Field::StereoSupport, stereoSupportStr, int(std::size(stereoSupportStr)), r.stereo,
              read.stereo, at(Type1::Flags));
    return true;
}

void Type1TimingEntry::DoEdit(const QString &name, const QVariant &value)
{
    editRecord<DidType1DetTimingDesc>(
        m_model, &DisplayIDBlock::GetType1DetTimingDescriptor,
        &DisplayIDBlock::SetType1DetTimingDescriptor,
        [&](DidType1DetTimingDesc &r) {
            // applyDetailedEdit has no aspect case and returns false for it. For an aspect edit,
            // the result of wholeValue replaces that false, storing the chosen list position as
            // the code.
            bool changed = applyDetailedEdit(r, name, value);
            if (fieldOf(name) == Field::TimingAspect)
                changed = wholeValue(value, &r.aspect);
            return changed;
        },
        m_blockIndex, m_descIndex);
    // The edit is logged whether or not it changed the record.
    logEdit("Type1TimingEntry", name, value);
}

QString Type1TimingEntry::storedText(const QString &name) const
{
    return storedDetailedText<DidType1DetTimingDesc>(&DisplayIDBlock::GetType1DetTimingDescriptor,
                                                     name);
}
