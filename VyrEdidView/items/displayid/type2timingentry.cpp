#include "type2timingentry.h"

#include "items/displayid/didtimingtexttable.h"
#include "model/displayid/displayidblock.h"

#include <iterator>

using DisplayIDLayout::Field;
namespace Type2 = DisplayIDLayout::Type2;

Type2TimingEntry::Type2TimingEntry(unsigned int blockIndex, unsigned int descIndex,
                                   DisplayIDBlock *model)
    : DisplayIDTimingItem(blockIndex, descIndex, model, Type2::DescriptorBytes)
{}

bool Type2TimingEntry::InitItems()
{
    setText(VyrEdidColumn::Property, tr("Type II Detailed Timing %1").arg(m_descIndex));
    DidType2DetTimingDesc r;
    if (m_model)
        m_model->GetType2DetTimingDescriptor(m_blockIndex, m_descIndex, &r);
    // The codes read stay choices, whatever rebuilds of the rows came between.
    const auto read =
        recordAsRead<DidType2DetTimingDesc>(&DisplayIDBlock::GetType2DetTimingDescriptor);

    // What each field holds: horizontal (units + 1) x 8 pixels in 9, 7, 4 and 4 bits, vertical
    // lines + 1 in 12, 8, 4 and 4 bits.
    addPair(Field::HActive, r.hActive, r.vActive, {8, 4096}, {1, 4096}, at(Type2::HActive),
            at(Type2::VActive));
    // The horizontal blank is bits 7-1 of the byte whose bit 0 ends the active width.
    addPair(Field::HBlank, r.hBlank, r.vBlank, {8, 1024}, {1, 256}, at(Type2::HBlank),
            at(Type2::VBlank));
    // The front porch and sync width rows light the same HSync and VSync bytes, which pack both
    // values. A 4-bit horizontal field holds units u from 0 to 15, meaning (u + 1) x 8 pixels,
    // hence 8 to 128; the vertical one means u + 1 lines, hence 1 to 16.
    addPair(Field::HFrontPorch, r.hOffset, r.vOffset, {8, 128}, {1, 16}, at(Type2::HSync),
            at(Type2::VSync));
    addPair(Field::HSyncWidth, r.hSyncWidth, r.vSyncWidth, {8, 128}, {1, 16}, at(Type2::HSync),
            at(Type2::VSync));
    // All four flags share the Flags byte, so the group lights that single byte.
    addFlags({{Preferred, PreferredBit, r.preferred != 0, Type2::Flags},
              {Interlaced, InterlacedBit, r.interlaced != 0, Type2::Flags},
              {HSyncPolarity, HSyncPolarityBit, r.hSyncPolarity != 0, Type2::Flags},
              {VSyncPolarity, VSyncPolarityBit, r.vSyncPolarity != 0, Type2::Flags}});
    addPixelClock(r.pixelClock, at(Type2::PixelClock));
    addChoice(Field::StereoSupport, stereoSupportStr, int(std::size(stereoSupportStr)), r.stereo,
              read.stereo, at(Type2::Flags));
    return true;
}

void Type2TimingEntry::DoEdit(const QString &name, const QVariant &value)
{
    editRecord<DidType2DetTimingDesc>(
        m_model, &DisplayIDBlock::GetType2DetTimingDescriptor,
        &DisplayIDBlock::SetType2DetTimingDescriptor,
        [&](DidType2DetTimingDesc &r) { return applyDetailedEdit(r, name, value); }, m_blockIndex,
        m_descIndex);
    logEdit("Type2TimingEntry", name, value);
}

QString Type2TimingEntry::storedText(const QString &name) const
{
    return storedDetailedText<DidType2DetTimingDesc>(&DisplayIDBlock::GetType2DetTimingDescriptor,
                                                     name);
}
