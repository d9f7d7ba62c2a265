// Row labels, lists and number rows of the range limits item.
#include "items/base/vyredidrangelimititem.h"
#include "items/base/vyredidrangelimitsubitem.h"

namespace {

// What the descriptor keeps of a typed value.
unsigned tenMegahertz(unsigned value) // byte 9: the maximum pixel clock in 10 MHz
{
    // A typed clock in MHz is rounded half up to the 10 MHz step that byte 9 holds: 124 gives 120,
    // and 125 gives 130.
    return (value + 5u) / 10u * 10u;
}

unsigned twoKilohertz(unsigned value) // byte 12 of secondary GTF: the start frequency / 2
{
    // Drops an odd kilohertz, since the byte holds half the frequency: 37 gives 36, and 510 stays
    // 510.
    return value / 2u * 2u;
}

unsigned quarterMegahertz(unsigned value) // byte 12 bits 7-2 of CVT: the precision in 250 kHz
{
    // Rounds to the nearest 250 kHz and keeps six bits of the step count: 1130 gives (1255 / 250 =
    // 5) 1250, and 15860 gives step 63, so 15750.
    return ((value + 125u) / 250u & 0x3Fu) * 250u;
}

} // namespace

QString VyrEdidRangeLimitSubItem::fieldLabel(unsigned int code)
{
    // Indexed by EdidRangeField code, so the order must follow that enumeration; the two empty
    // strings belong to the maximum clock and the timing support codes, whose rows take no label.
    static const char *const labels[EdidRangeFieldCount] = {
        QT_TR_NOOP("Timings:"),
        QT_TR_NOOP("HRate Offsets:"),
        QT_TR_NOOP("HRate Range Min(kHz):"),
        QT_TR_NOOP("HRate Range Max(kHz):"),
        QT_TR_NOOP("VRate Offsets:"),
        QT_TR_NOOP("VRate Range Min(Hz):"),
        QT_TR_NOOP("VRate Range Max(Hz):"),
        "",
        "",
        QT_TR_NOOP("GTF Parameters:"),
        QT_TR_NOOP("GTF C Parameter:"),
        QT_TR_NOOP("GTF K Parameter:"),
        QT_TR_NOOP("GTF M Parameter:"),
        QT_TR_NOOP("GTF J Parameter:"),
        QT_TR_NOOP("GTF Start HRate:"),
        QT_TR_NOOP("CVT Parameters:"),
        QT_TR_NOOP("Max Line Length(pixels):"),
        QT_TR_NOOP("Max Clock precission(kHz):"),
        QT_TR_NOOP("Preferred Aspect Ratio:"),
        QT_TR_NOOP("Preferred VRate(Hz):"),
        QT_TR_NOOP("Standard Blanking:"),
        QT_TR_NOOP("Reduced blanking:"),
        QT_TR_NOOP("Horizontal Shrink:"),
        QT_TR_NOOP("Horizontal Stretch:"),
        QT_TR_NOOP("Vertical Shrink:"),
        QT_TR_NOOP("Vertical Stretch:"),
        QT_TR_NOOP("CVT Supported Aspect Ratio:"),
        QT_TR_NOOP("4x3"),
        QT_TR_NOOP("16x9"),
        QT_TR_NOOP("16x10"),
        QT_TR_NOOP("5x4"),
        QT_TR_NOOP("15x9"),
    };
    // An out-of-range code or an empty entry gives an empty label, and no translation lookup of an
    // empty text is made.
    if (code >= EdidRangeFieldCount || !*labels[code])
        return QString();
    // QT_TR_NOOP only marks the texts; the lookup happens here, in this class's translation
    // context.
    return tr(labels[code]);
}

QStringList VyrEdidRangeLimitItem::timingSupportNames(bool edid14)
{
    // EDID 1.3 has no default GTF or CVT entry, so the same list index names a different kind
    // under each version.
    if (!edid14)
        return {tr("Range Limits Only"), tr("Secondary GTF supported")};
    return {tr("Default GTF supported"), tr("Range Limits Only"), tr("Secondary GTF supported"),
            tr("CVT supported")};
}

QStringList VyrEdidRangeLimitItem::offsetNames()
{
    return {tr("Rate Offsets are zero"), tr("Max + 255Hz, Min is zero"),
            tr("Max + 255Hz, Min + 254Hz")};
}

QStringList VyrEdidRangeLimitItem::aspectNames()
{
    // In the same order as the aspect ratio rows, EdidRangeAspect4x3 to EdidRangeAspect15x9.
    return {tr("4x3"), tr("16x9"), tr("16x10"), tr("5x4"), tr("15x9")};
}

// One entry per number row, thirteen in all: five rate rows, five secondary GTF rows and three CVT
// rows. minimum and maximum are in the units the editor takes, except for the rows of halves,
// whose limits count halves (255 halves is 127.5). A null stored keeps the typed value. The start
// frequency takes 0 to 510 kHz but keeps only even values through twoKilohertz, and the clock
// precision is limited to 15860 kHz before quarterMegahertz rounds it.
const VyrEdidRangeLimitItem::NumberRow VyrEdidRangeLimitItem::NumberRows[13] = {
    {EdidRangeHRateMin, EdidRangeTimings, 1, 254, QT_TR_NOOP("Valid range 1KHz --> 254KHz"),
     [](RangeLimits &r) -> unsigned & { return r.minHorizontalRate; }, nullptr, Group::Rates,
     &VyrEdidRangeLimitItem::onEditHRateRangeMin},
    {EdidRangeHRateMax, EdidRangeTimings, 2, 255, QT_TR_NOOP("Valid range 2KHz --> 255KHz"),
     [](RangeLimits &r) -> unsigned & { return r.maxHorizontalRate; }, nullptr, Group::Rates,
     &VyrEdidRangeLimitItem::onEditHRateRangeMax},
    {EdidRangeVRateMin, EdidRangeTimings, 1, 254, QT_TR_NOOP("Valid range 1KHz --> 254Hz"),
     [](RangeLimits &r) -> unsigned & { return r.minVerticalRate; }, nullptr, Group::Rates,
     &VyrEdidRangeLimitItem::onEditVRateRangeMin},
    {EdidRangeVRateMax, EdidRangeTimings, 2, 255, QT_TR_NOOP("Valid range 2KHz --> 255KHz"),
     [](RangeLimits &r) -> unsigned & { return r.maxVerticalRate; }, nullptr, Group::Rates,
     &VyrEdidRangeLimitItem::onEditVRateRangeMax},
    {EdidRangeMaxClock, EdidRangeTimings, 10, 2550, QT_TR_NOOP("Valid range 10MHz --> 2550MHz"),
     [](RangeLimits &r) -> unsigned & { return r.maxPixelClock; }, tenMegahertz, Group::Rates,
     &VyrEdidRangeLimitItem::onEditMaxClock},
    // C and J in steps of 0.5: the limits count halves.
    {EdidRangeGtfC, EdidRangeGtfGroup, 0, 255, QT_TR_NOOP("Valid range 0 --> 127.5"),
     [](RangeLimits &r) -> unsigned & { return r.gtf.cHalves; }, nullptr, Group::Gtf,
     &VyrEdidRangeLimitItem::onEditGTF_C, true},
    {EdidRangeGtfK, EdidRangeGtfGroup, 0, 255, QT_TR_NOOP("Valid range 0 --> 255"),
     [](RangeLimits &r) -> unsigned & { return r.gtf.k; }, nullptr, Group::Gtf,
     &VyrEdidRangeLimitItem::onEditGTF_K},
    {EdidRangeGtfM, EdidRangeGtfGroup, 0, 65535, QT_TR_NOOP("Valid range 0 --> 65535"),
     [](RangeLimits &r) -> unsigned & { return r.gtf.m; }, nullptr, Group::Gtf,
     &VyrEdidRangeLimitItem::onEditGTF_M},
    {EdidRangeGtfJ, EdidRangeGtfGroup, 0, 255, QT_TR_NOOP("Valid range 0 --> 127.5"),
     [](RangeLimits &r) -> unsigned & { return r.gtf.jHalves; }, nullptr, Group::Gtf,
     &VyrEdidRangeLimitItem::onEditGTF_J, true},
    // Stored as kHz / 2 in one byte.
    {EdidRangeGtfStartHRate, EdidRangeGtfGroup, 0, 510, QT_TR_NOOP("Valid range 0 --> 510"),
     [](RangeLimits &r) -> unsigned & { return r.gtf.startFrequency; }, twoKilohertz, Group::Gtf,
     &VyrEdidRangeLimitItem::onEditGTF_StartHRate},
    // A 10-bit count.
    {EdidRangeCvtMaxLineLength, EdidRangeCvtGroup, 0, 1023, QT_TR_NOOP("Valid range 0 --> 1023"),
     [](RangeLimits &r) -> unsigned & { return r.cvt.maxActivePixels; }, nullptr, Group::Cvt,
     &VyrEdidRangeLimitItem::onEditCVT_MaxLineLength},
    {EdidRangeCvtMaxClockPrecision, EdidRangeCvtGroup, 0, 15860,
     QT_TR_NOOP("Valid range 0KHz --> 15860KHz"),
     [](RangeLimits &r) -> unsigned & { return r.cvt.pixelClockPrecision; }, quarterMegahertz,
     Group::Cvt, &VyrEdidRangeLimitItem::onEditCVT_MaxClockPrec},
    {EdidRangeCvtPreferredVRate, EdidRangeCvtGroup, 0, 255, QT_TR_NOOP("Valid range 0Hz --> 255Hz"),
     [](RangeLimits &r) -> unsigned & { return r.cvt.preferredRefresh; }, nullptr, Group::Cvt,
     &VyrEdidRangeLimitItem::onEditCVT_PrefVRate},
};
