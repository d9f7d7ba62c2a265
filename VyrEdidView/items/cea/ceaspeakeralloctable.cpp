#include "ceaextdatablockfieldsitem.h"
#include "model/cea/cealayout.h"

#include <iterator>

namespace {

using Speakers = CeaSpeakerAllocation;

// Rows of a speaker allocation data block in the order shown; payload byte and bit (CTA-861-G,
// section 7.5.3) in the comment.
constexpr CeaFieldRow<Speakers> SpeakerRows[] = {
    flagRow(CeaFieldSpeakersLowFrequency,
            QT_TRANSLATE_NOOP("CeaExtDataBlockSpeakerAllocItem", "Low Frequency Effect"),
            &Speakers::lowFrequencyEffects, 0), // 0.1
    titleRow<Speakers>(CeaFieldSpeakersFront,
                       QT_TRANSLATE_NOOP("CeaExtDataBlockSpeakerAllocItem", "Front")),
    flagRow(CeaFieldSpeakersFrontHighLeftRight,
            QT_TRANSLATE_NOOP("CeaExtDataBlockSpeakerAllocItem", "High Left/Right"),
            &Speakers::frontLeftRightHigh, 1, CeaFieldSpeakersFront), // 1.0
    flagRow(CeaFieldSpeakersFrontHighCenter,
            QT_TRANSLATE_NOOP("CeaExtDataBlockSpeakerAllocItem", "High Center"),
            &Speakers::frontCenterHigh, 1, CeaFieldSpeakersFront), // 1.2
    flagRow(CeaFieldSpeakersFrontWideLeftRight,
            QT_TRANSLATE_NOOP("CeaExtDataBlockSpeakerAllocItem", "Wide Left/Right"),
            &Speakers::frontLeftRightWide, 0, CeaFieldSpeakersFront), // 0.7
    flagRow(CeaFieldSpeakersFrontLeftRight,
            QT_TRANSLATE_NOOP("CeaExtDataBlockSpeakerAllocItem", "Left/Right"),
            &Speakers::frontLeftRight, 0, CeaFieldSpeakersFront), // 0.0
    flagRow(CeaFieldSpeakersFrontCenterLeftRight,
            QT_TRANSLATE_NOOP("CeaExtDataBlockSpeakerAllocItem", "Center Left/Right"),
            &Speakers::frontLeftRightCenter, 0, CeaFieldSpeakersFront), // 0.5
    flagRow(CeaFieldSpeakersFrontCenter,
            QT_TRANSLATE_NOOP("CeaExtDataBlockSpeakerAllocItem", "Center"), &Speakers::frontCenter,
            0,
            CeaFieldSpeakersFront), // 0.2
    flagRow(CeaFieldSpeakersTopCenter,
            QT_TRANSLATE_NOOP("CeaExtDataBlockSpeakerAllocItem", "Top Center"),
            &Speakers::topCenter, 1), // 1.1
    titleRow<Speakers>(CeaFieldSpeakersRear,
                       QT_TRANSLATE_NOOP("CeaExtDataBlockSpeakerAllocItem", "Rear")),
    flagRow(CeaFieldSpeakersRearLeftRight,
            QT_TRANSLATE_NOOP("CeaExtDataBlockSpeakerAllocItem", "Left/Right"),
            &Speakers::rearLeftRight, 0, CeaFieldSpeakersRear), // 0.3
    flagRow(CeaFieldSpeakersRearCenterLeftRight,
            QT_TRANSLATE_NOOP("CeaExtDataBlockSpeakerAllocItem", "Center Left/Right"),
            &Speakers::rearLeftRightCenter, 0, CeaFieldSpeakersRear), // 0.6
    flagRow(CeaFieldSpeakersRearCenter,
            QT_TRANSLATE_NOOP("CeaExtDataBlockSpeakerAllocItem", "Center"), &Speakers::rearCenter,
            0,
            CeaFieldSpeakersRear), // 0.4
};

} // namespace

// A speaker allocation data block (CTA-861-G, section 7.5.3): one check box per speaker pair,
// grouped as front, top and rear speakers.
const CeaFieldFamily<CeaSpeakerAllocation> CeaSpeakerAllocationFields = {
    "CeaExtDataBlockSpeakerAllocItem",
    QT_TRANSLATE_NOOP("CeaExtDataBlockSpeakerAllocItem", "CEA Speaker Allocation"),
    &CeaExtBlock::GetSpeakersAllocation,
    &CeaExtBlock::SetSpeakersAllocation,
    &CeaExtBlock::GetSpeakersAllocationLocation,
    SpeakerRows,
    static_cast<int>(std::size(SpeakerRows)),
};
