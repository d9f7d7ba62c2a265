/*
 * Checks a parsed DisplayID section and writes a plain-text problem report to a
 * CallbackFillContentTgt, returning how many problems it found. Validate writes a heading and
 * checks the section length. It then passes each data block to a per-tag check chosen from a table
 * of member-function pointers, flags block kinds that occur more than once, and hands the total to
 * ReportText::appendValid. Each check builds a local Report with a prefix naming its block, so the
 * count a check returns is the number of lines it wrote plus any silent problems. Checks test the
 * payload size first and usually return early on a bad size, so descriptors are parsed only from
 * well-sized payloads. The static ValidateDisplayIDBaseBlock and ValidateDisplayIDExtBlock instead
 * test raw image bytes, and the extension form ends by running the base form on its wrapped
 * section.
 */
#include "displayidblock.h"
#include "displayidlayout.h"
#include "model/bits.h"
#include "model/callbackfillcontenttgt.h"
#include "model/reporttext.h"

using namespace DisplayIDLayout;

// Text report of a DisplayID section: one line per problem found. Data-block lines are framed
// as two spaces, the text, a space and CR LF.

namespace {

// A whole multiple of step within [step, high]: a payload of whole descriptors of step bytes,
// or a horizontal value in 8-pixel units.
bool stepsWithin(unsigned value, unsigned step, unsigned high)
{
    // Both bounds are inclusive and zero never passes because value must reach step. With step 8
    // and high 4096: 1920 and 4096 pass, 1924 fails the modulo test, 4104 fails the upper bound
    // and 0 fails the lower one.
    return value >= step && value <= high && value % step == 0;
}

// Writes problem lines of one data block; counts them.
class Report
{
public:
    // The target is not owned and is used without a null test, so every caller checks it before
    // building a Report. An empty prefix makes problem() and line() write the same text.
    Report(CallbackFillContentTgt *target, const QString &prefix)
        : m_target(target)
        , m_prefix(prefix)
    {}

    // A line with the block's prefix.
    void problem(const QString &text) { line(m_prefix + text); }
    // A line with its own prefix.
    void line(const QString &text)
    {
        // Every line, prefixed or not, goes through here, which keeps m_count equal to the lines
        // written plus the silent() calls.
        m_target->AppendText(QStringLiteral("  ") + text + QStringLiteral(" \r\n"));
        ++m_count;
    }
    // A problem without a line.
    void silent() { ++m_count; }
    // A value check: outside [low, high] gives the line.
    void range(double value, double low, double high, const QString &text)
    {
        // The bounds are inclusive and the value is compared as a double, so integer fields are
        // converted first. Each failing call writes exactly one prefixed line.
        if (value < low || value > high)
            problem(text);
    }
    int count() const { return m_count; }

private:
    CallbackFillContentTgt *m_target;
    QString m_prefix;
    // Each Report starts at zero, so a count covers only the lines written through that instance.
    int m_count = 0;
};

} // namespace

// Returns 0 with no output when there is no section or no target. The order is fixed: heading,
// section length, data blocks in map order from index 0 to m_blockCount - 1, then the
// duplicate-kind check. The grand total is passed to ReportText::appendValid and also returned.
int DisplayIDBlock::Validate(CallbackFillContentTgt *target)
{
    if (m_section == nullptr || target == nullptr)
        return 0;
    appendHeading(target);
    int problems = validateGeneralInfo(target);
    for (unsigned i = 0; i < m_blockCount; ++i)
        problems += validateDataBlock(target, i);
    problems += validateSingleBlocks(target);
    ReportText::appendValid(target, problems);
    return problems;
}

// The version byte is split into nibbles for the "major.minor" text. The range runs from
// startOffset to the block's last byte.
void DisplayIDBlock::appendHeading(CallbackFillContentTgt *target) const
{
    const unsigned version = GetVersion();
    const QString heading =
        m_base
            ? tr("\r\nValidating DisplayID %1.%2 Base Block. Data Range: Byte[%3] --> Byte[%4]\r\n")
            : tr("\r\nValidating DisplayID %1.%2 Extension Block. Data Range: Byte[%3] --> "
                 "Byte[%4]\r\n");
    // The range ends with the last byte of the block (a wrapped section starts one byte into
    // its block).
    const unsigned last = startOffset - (m_wrapped ? WrappedSectionByte : 0u) + GetBlockSize() - 1;
    // For a version byte of 0x12, version >> 4 gives 1 and version & 15 gives 2, so the heading
    // reads "DisplayID 1.2". Both offsets are printed in decimal.
    target->AppendText(heading.arg(version >> 4).arg(version & 15u).arg(startOffset).arg(last));
}

// Finds the block's tag with a linear search of the table and calls the first matching check
// through its member pointer. A tag absent from the table adds nothing to the count and writes
// nothing.
int DisplayIDBlock::validateDataBlock(CallbackFillContentTgt *target, unsigned index)
{
    using Check = int (DisplayIDBlock::*)(CallbackFillContentTgt *, unsigned);
    // Pairs a tag value with the check that handles it. Every check shares one signature, which
    // lets the table hold them all.
    struct TagCheck
    {
        unsigned tag;
        Check check;
    };
    // Transfer characteristics (0x0E) and unknown tags have no check.
    static const TagCheck checks[] = {
        {DidTagProductId, &DisplayIDBlock::validateProductIdentification},
        {DidTagDisplayParams, &DisplayIDBlock::validateDisplayParameters},
        {DidTagColorChars, &DisplayIDBlock::validateColorCharacteristics},
        {DidTagType1Timing, &DisplayIDBlock::validateType1TimingDetailed},
        {DidTagType2Timing, &DisplayIDBlock::validateType2TimingDetailed},
        {DidTagType3Timing, &DisplayIDBlock::validateType3TimingShort},
        {DidTagType4Timing, &DisplayIDBlock::validateType4TimingDmt},
        {DidTagType5Timing, &DisplayIDBlock::validateType5TimingShort},
        {DidTagType6Timing, &DisplayIDBlock::validateType6TimingDetailed},
        {DidTagVesaTimings, &DisplayIDBlock::validateVesaTimings},
        {DidTagCeaTimings, &DisplayIDBlock::validateCeaTimings},
        {DidTagRangeLimits, &DisplayIDBlock::validateRangeLimits},
        {DidTagSerialNumber, &DisplayIDBlock::validateProductSerialNumber},
        {DidTagAsciiString, &DisplayIDBlock::validateGeneralPurposeAscii},
        {DidTagDeviceData, &DisplayIDBlock::validateDeviceData},
        {DidTagPowerSequencing, &DisplayIDBlock::validatePowerSequence},
        {DidTagDisplayInterface, &DisplayIDBlock::validateDisplayInterface},
        {DidTagStereoInterface, &DisplayIDBlock::validateStereoInterface},
        {DidTagTiledDisplay, &DisplayIDBlock::validateTiledDisplay},
        {DidTagVendorSpecific, &DisplayIDBlock::validateVendorSpecificData},
    };
    for (const TagCheck &entry : checks) {
        // Validate passes only indices below m_blockCount, so m_map must hold an entry for each of
        // them.
        if (entry.tag == m_map[index].tag)
            return (this->*entry.check)(target, index);
    }
    return 0;
}

// Writes one line for each listed kind that counter() reports more than once, whether it appears
// twice or ten times. Kinds not in the table may repeat without a problem.
int DisplayIDBlock::validateSingleBlocks(CallbackFillContentTgt *target) const
{
    struct Single
    {
        DisplayBlockID kind;
        const char *text;
    };
    // QT_TRANSLATE_NOOP only marks these strings for extraction under the "DisplayIDBlock"
    // context. They are translated when tr(single.text) runs, so that context must match the
    // class's tr context.
    static const Single singles[] = {
        {DidBlockProductId,
         QT_TRANSLATE_NOOP("DisplayIDBlock",
                           "There can only be 1 product identification data block.")},
        {DidBlockDisplayParams,
         QT_TRANSLATE_NOOP("DisplayIDBlock", "There can only be 1 display parameters data block.")},
        {DidBlockVesaTimings,
         QT_TRANSLATE_NOOP("DisplayIDBlock",
                           "There can only be 1 VESA timing standard data block.")},
        {DidBlockCeaTimings,
         QT_TRANSLATE_NOOP("DisplayIDBlock",
                           "There can only be 1 CEA timing standard data block.")},
        {DidBlockSerialNumber,
         QT_TRANSLATE_NOOP("DisplayIDBlock",
                           "There can only be 1 product serial number data block.")},
        {DidBlockDeviceData,
         QT_TRANSLATE_NOOP("DisplayIDBlock", "There can only be 1 display device data block.")},
        {DidBlockPowerSequencing,
         QT_TRANSLATE_NOOP("DisplayIDBlock", "There can only be 1 power sequencing data block.")},
        {DidBlockDisplayInterface,
         QT_TRANSLATE_NOOP("DisplayIDBlock", "There can only be 1 display interface data block.")},
        {DidBlockStereoInterface,
         QT_TRANSLATE_NOOP("DisplayIDBlock", "There can only be 1 stereo interface data block.")},
    };
    // An empty prefix is used because each message is a full sentence. The returned count equals
    // the number of repeated kinds.
    Report duplicates(target, QString());
    for (const Single &single : singles) {
        if (counter(single.kind) > 1)
            duplicates.line(tr(single.text));
    }
    return duplicates.count();
}

// Checks only the section length against a limit that depends on where the section sits. This same
// length check runs again for every Validate call.
int DisplayIDBlock::validateGeneralInfo(CallbackFillContentTgt *target)
{
    if (m_section == nullptr || target == nullptr)
        return 0;
    // A base section uses MaxSectionLength, a wrapped extension section uses
    // PaddedExtensionLength, and any other extension section uses 122.
    const unsigned limit = m_base ? MaxSectionLength : (m_wrapped ? PaddedExtensionLength : 122u);
    Report report(target, QString());
    if (sectionLength() > limit)
        report.line(tr("Section size is greater than %1 bytes.").arg(limit));
    return report.count();
}

// payload() supplies the payload pointer and its length. A null pointer gives 0 with no output. A
// size outside [NameByte, 248] is reported alone and the fields are not parsed.
int DisplayIDBlock::validateProductIdentification(CallbackFillContentTgt *target, unsigned index)
{
    unsigned length = 0;
    if (target == nullptr || payload(index, &length) == nullptr)
        return 0;
    Report report(target, tr("[Product identification data block] - "));
    if (length < ProductId::NameByte || length > 248) {
        report.problem(tr("payload size is beyond the range [%1 bytes, %2 bytes].")
                           .arg(ProductId::NameByte)
                           .arg(248));
        return report.count();
    }
    DidProductIdDataBlock r;
    GetProductIdentificationDataBlock(index, &r);
    // In a base block this data block must sit at map index 0. Extension blocks may hold it
    // anywhere.
    if (m_base && index != 0)
        report.problem(tr("this block has to be first one."));
    // Each of the four field tests can fail on its own, so one block can add up to four lines.
    if (r.nameLength > 233)
        report.problem(tr("product ID string size exceeds %1 bytes.").arg(233));
    if (r.week > 54)
        report.line(tr("[Product idenfication data block] - manufacturer week can't exceed 54."));
    if (r.year < 2000)
        report.line(tr(
            "[Product idenfication data block] - manufacturer year can't be smaller than 2000."));
    return report.count();
}

// The payload must be exactly DisplayParams::PayloadBytes long before any field is parsed. Each
// value range is then checked on its own, inclusive at both ends.
int DisplayIDBlock::validateDisplayParameters(CallbackFillContentTgt *target, unsigned index)
{
    unsigned length = 0;
    if (target == nullptr || payload(index, &length) == nullptr)
        return 0;
    Report report(target, tr("[Display parameters data block] - "));
    if (length != DisplayParams::PayloadBytes) {
        report.problem(tr("payload size should be %1 bytes].").arg(DisplayParams::PayloadBytes));
        return report.count();
    }
    DidDisplayParamsDataBlock r;
    GetDisplayParametersDataBlock(index, &r);
    report.range(r.hImageSize, 0.1, 6553.5,
                 tr("horizontal image size should be within [0.1 , 6553.5] mm."));
    report.range(r.vImageSize, 0.1, 6553.5,
                 tr("vertical image size should be within [0.1 , 6553.5] mm."));
    report.range(r.hPixels, 1, 65535, tr("horizontal pixel count should be within [1, 65 535]."));
    report.range(r.vPixels, 1, 65535, tr("vertical pixel count should be within [1, 65 535]."));
    report.range(r.gamma, 1.0, 3.54, tr("gamma value should be within [1.00, 3.54]."));
    report.range(r.aspectRatio, 1.0, 3.55, tr("aspect ratio should be within [1.00, 3.55]."));
    report.range(r.overallDynamicRange, 1, 16,
                 tr("overall dynamic range should be within [1, 16]."));
    report.range(r.nativeDynamicRange, 1, 16, tr("dynamic range should be within [1, 16]."));
    return report.count();
}

// A misaligned size is reported, but the check goes on so the counts byte can still be compared.
// It returns early only when the payload is shorter than the bytes before the first point.
int DisplayIDBlock::validateColorCharacteristics(CallbackFillContentTgt *target, unsigned index)
{
    unsigned length = 0;
    const unsigned char *p = payload(index, &length);
    if (target == nullptr || p == nullptr)
        return 0;
    Report report(target, tr("[Color characteristics data block] - "));
    using namespace ColorChars;
    // The payload must hold the bytes before the first point plus a whole number of
    // PointBytes-sized points. A payload that fails only the alignment still gets the count checks
    // below, so it can yield several lines.
    if (length < FirstPointByte || (length - FirstPointByte) % PointBytes != 0)
        report.problem(tr("payload size is invalid."));
    if (length < FirstPointByte)
        return report.count();
    // The low nibble of the counts byte gives the white-point count and bits 6..4 give the
    // primaries.
    const unsigned white = bits(p[Counts.offset], 3, 0);
    const unsigned primaries = bits(p[Counts.offset], 6, 4);
    // pointByte(n) gives the offset just past n points. The payload must end exactly after the
    // last of white + primaries points, so a spare or a missing point both fail here.
    if (pointByte(white + primaries) != length)
        report.problem(tr("payload size does not match number of primaries and white points."));
    if (white == 0)
        report.problem(tr("Number of white points has to be greater than 0."));
    return report.count();
}

// The payload must be a whole number of Type1::DescriptorBytes descriptors and at most 240 bytes.
// Each descriptor k is parsed and its fields checked on their own, so a field that is bad in every
// descriptor produces one line per descriptor.
int DisplayIDBlock::validateType1TimingDetailed(CallbackFillContentTgt *target, unsigned index)
{
    unsigned length = 0;
    if (target == nullptr || payload(index, &length) == nullptr)
        return 0;
    Report report(target, tr("[Type 1 Detailed Timing] - "));
    if (!stepsWithin(length, Type1::DescriptorBytes, 240)) {
        report.problem(tr("the payload size is invalid."));
        return report.count();
    }
    for (unsigned k = 0; k < length / Type1::DescriptorBytes; ++k) {
        DidType1DetTimingDesc r;
        GetType1DetTimingDescriptor(index, k, &r);
        report.range(r.pixelClock, 0.01, 167772.16,
                     tr("pixel clock should be within 0.01->167,772.16 MPixels/sec."));
        report.range(r.hActive, 1, 65536, tr("HActive should be within 1->65,536 pixels."));
        report.range(r.hBlank, 1, 65536, tr("HBlank should be within 1->65,536."));
        report.range(r.hOffset, 1, 32768, tr("hFront porch should be within 1->32,768."));
        report.range(r.vActive, 1, 65536, tr("vActive should be within 1->65,536."));
        report.range(r.vBlank, 1, 65536, tr("vBlank should be within 1->65,536."));
        report.range(r.vOffset, 1, 32768, tr("vFront porch should be within 1->32,768."));
        report.range(r.vSyncWidth, 1, 65536, tr("vSync width should be within 1->65,536."));
    }
    return report.count();
}

// Same layout as the Type 1 check, with a 242-byte cap. The four horizontal values must be whole
// multiples of 8.
int DisplayIDBlock::validateType2TimingDetailed(CallbackFillContentTgt *target, unsigned index)
{
    unsigned length = 0;
    if (target == nullptr || payload(index, &length) == nullptr)
        return 0;
    Report report(target, tr("[Type 2 Detailed Timing] - "));
    if (!stepsWithin(length, Type2::DescriptorBytes, 242)) {
        report.problem(tr("the payload size is invalid."));
        return report.count();
    }
    // Reports when value is not a multiple of 8 in [8, high]. For example, hActive 1920 passes and
    // 1921 fails, and an hOffset of 136 exceeds 128 and fails.
    const auto eighths = [&](unsigned value, unsigned high, const QString &text) {
        if (!stepsWithin(value, 8, high))
            report.problem(text);
    };
    for (unsigned k = 0; k < length / Type2::DescriptorBytes; ++k) {
        DidType2DetTimingDesc r;
        GetType2DetTimingDescriptor(index, k, &r);
        report.range(r.pixelClock, 0.01, 167772.16,
                     tr("pixel clock should be within 0.01->167,772.16 MPixels/sec."));
        eighths(r.hActive, 4096,
                tr("hActive should be within 8->4096 and must be divisible by 8."));
        eighths(r.hBlank, 1024, tr("hBlank should be within 8->1024 and must be divisible by 8."));
        eighths(r.hOffset, 128,
                tr("hFront porch should be within 8->128 and must be divisible by 8."));
        eighths(r.hSyncWidth, 128,
                tr("hSync width should be within 8->128 and must be divisible by 8."));
        report.range(r.vActive, 1, 4096, tr("vActive should be within 1->4096."));
        report.range(r.vBlank, 1, 256, tr("vBlank should be within 1->256."));
        report.range(r.vOffset, 1, 16, tr("vFront porch should be within 1->16."));
        report.range(r.vSyncWidth, 1, 16, tr("vSync width shoudl be within 1->16."));
    }
    return report.count();
}

// Each descriptor's hActive must be a multiple of 8 in [8, 2048], so 1024 passes and 1030 fails.
// Its refresh rate must lie in [1, 128].
int DisplayIDBlock::validateType3TimingShort(CallbackFillContentTgt *target, unsigned index)
{
    unsigned length = 0;
    if (target == nullptr || payload(index, &length) == nullptr)
        return 0;
    Report report(target, tr("[Type 3 Short Timing] - "));
    if (!stepsWithin(length, Type3::DescriptorBytes, 246)) {
        report.problem(tr("the payload size is invalid."));
        return report.count();
    }
    for (unsigned k = 0; k < length / Type3::DescriptorBytes; ++k) {
        DidType3ShortTimingDesc r;
        GetType3ShortTimingDescriptor(index, k, &r);
        if (!stepsWithin(r.hActive, 8, 2048))
            report.problem(tr("hActive should be within [8, 2048] and must be divisible by 8."));
        report.range(r.refresh, 1, 128,
                     tr("the frame/field refresh rate should be within 1->128 ."));
    }
    return report.count();
}

// Every payload byte is a timing code, and the block revision's top two bits choose its upper
// bound. Bits 00 allow up to 255, 01 up to 64 and 10 up to 4. A zero code always fails.
int DisplayIDBlock::validateType4TimingDmt(CallbackFillContentTgt *target, unsigned index)
{
    unsigned length = 0;
    const unsigned char *p = payload(index, &length);
    if (target == nullptr || p == nullptr)
        return 0;
    Report report(target, tr("[Type 4 DMT Timing] - "));
    if (length < 1 || length > 248) {
        report.problem(tr("the payload size is invalid."));
        return report.count();
    }
    // For example, a revision of 0x40 gives type 1, so a code of 70 produces "outside the range
    // [1, 64]".
    const unsigned type = bits(m_map[index].revision, 7, 6);
    const unsigned limits[] = {255, 64, 4};
    // Type 3 has no entry in limits, so it returns before the loop indexes the array. No codes are
    // checked in that case.
    if (type > 2)
        return report.count();
    // One line is written per bad byte, so a payload with three zero codes adds three problems.
    for (unsigned k = 0; k < length; ++k) {
        if (p[k] < 1 || p[k] > limits[type])
            report.problem(tr("timing code is outside the range [1, %1].").arg(limits[type]));
    }
    return report.count();
}

// The payload must be whole Type5::DescriptorBytes descriptors up to 245 bytes. Each descriptor's
// size and refresh rate are then range-checked.
int DisplayIDBlock::validateType5TimingShort(CallbackFillContentTgt *target, unsigned index)
{
    unsigned length = 0;
    if (target == nullptr || payload(index, &length) == nullptr)
        return 0;
    Report report(target, tr("[Type 5 Short Timing] - "));
    if (!stepsWithin(length, Type5::DescriptorBytes, 245)) {
        report.problem(tr("the payload size is invalid."));
        return report.count();
    }
    for (unsigned k = 0; k < length / Type5::DescriptorBytes; ++k) {
        DidType5ShortTimingDesc r;
        GetType5ShortTimingDescriptor(index, k, &r);
        report.range(r.hActive, 1, 65536, tr("hActive should be within 1->65,536 pixels."));
        report.range(r.vActive, 1, 65536, tr("vActive should be within 1->65,536 lines."));
        report.range(r.refresh, 1, 256, tr("the refresh rate should be within 1->256 Hz."));
    }
    return report.count();
}

// Type 6 descriptors come in short and long sizes. A flag array from GetType6DetDescriptorInfo
// tells them apart, and the descriptors are walked in order through the payload.
int DisplayIDBlock::validateType6TimingDetailed(CallbackFillContentTgt *target, unsigned index)
{
    unsigned length = 0;
    if (target == nullptr || payload(index, &length) == nullptr)
        return 0;
    Report report(target, tr("[Type 6 Detailed Timing] - "));
    // A size outside [Type6::ShortBytes, 238] counts as one problem but writes no line.
    if (length < Type6::ShortBytes || length > 238) {
        report.silent();
        return report.count();
    }
    // The two entries are read directly and summed, so the returned array must hold at least two
    // of them.
    const std::unique_ptr<unsigned[]> counts = GetNumOfType6DetTimingDescriptors(index);
    const unsigned count = counts[0] + counts[1];
    const std::unique_ptr<bool[]> sizes = GetType6DetDescriptorInfo(index, count);
    // A null flag array ends the check with no further problems, since no descriptor sizes are
    // known.
    if (sizes == nullptr)
        return report.count();
    unsigned offset = 0;
    for (unsigned k = 0; k < count; ++k) {
        const unsigned size = sizes[k] ? Type6::LongBytes : Type6::ShortBytes;
        // Stops at the first descriptor that would run past the payload end, so any later ones are
        // not checked. For flags {short, long} and a length of ShortBytes + LongBytes - 1, only
        // descriptor 0 is checked.
        if (offset + size > length)
            break;
        offset += size;
        DidType6DetTimingDesc r;
        // The parser gets the whole flag array, which it needs to find descriptor k.
        GetType6DetTimingDescriptor(index, k, sizes.get(), &r);
        report.range(r.pixelClock, 0.001, 4194.303,
                     tr("pixel clock should be within 0.001->4,194.303 MPixels/sec."));
        report.range(r.hActive, 1, 16384, tr("hActive should be within 1->16,384 pixels."));
        report.range(r.hBlank, 1, 4096, tr("hBlank should be within 1->4096 pixels."));
        report.range(r.hOffset, 1, 4096, tr("hFront porch should be within 1->4096."));
        report.range(r.hSyncWidth, 1, 256, tr("hSync width should be within 1->256."));
        report.range(r.vActive, 1, 16384, tr("vActive should be within 1->16,384 lines."));
        report.range(r.vBlank, 1, 256, tr("vBlank should be within 1->256 lines."));
        report.range(r.vOffset, 1, 256, tr("vFront porch should be within 1->256."));
        report.range(r.vSyncWidth, 1, 16, tr("vSync width should be within 1->16."));
        // Aspect ratio, vertical image size and size multiplier are checked only for long
        // descriptors.
        if (sizes[k]) {
            report.range(r.aspectRatio, 0, 2.99, tr("Aspect ratio should be within 0->2.99."));
            report.range(r.vImageSize, 1, 4096, tr("vImage size should be within 1->4096 mm."));
            report.range(r.vSizeMultiplier, 1, 16, tr("vSize multiplier should be within 1->16."));
        }
    }
    return report.count();
}

namespace {

// A payload-size check with its single line.
int sizeCheck(CallbackFillContentTgt *target, bool valid, const char *text)
{
    // Returns 0 or 1. text must be an untranslated source string marked under the "DisplayIDBlock"
    // context, because it is translated here through DisplayIDBlock::tr.
    if (valid)
        return 0;
    Report report(target, QString());
    report.line(DisplayIDBlock::tr(text));
    return report.count();
}

} // namespace

// Only the payload size is checked: it must equal VesaTimings::PayloadBytes.
int DisplayIDBlock::validateVesaTimings(CallbackFillContentTgt *target, unsigned index)
{
    unsigned length = 0;
    if (target == nullptr || payload(index, &length) == nullptr)
        return 0;
    return sizeCheck(target, length == VesaTimings::PayloadBytes,
                     QT_TRANSLATE_NOOP("DisplayIDBlock",
                                       "[VESA Timing Data Block] - the payload size is invalid."));
}

// Only the payload size is checked: it must equal CeaTimings::PayloadBytes.
int DisplayIDBlock::validateCeaTimings(CallbackFillContentTgt *target, unsigned index)
{
    unsigned length = 0;
    if (target == nullptr || payload(index, &length) == nullptr)
        return 0;
    return sizeCheck(target, length == CeaTimings::PayloadBytes,
                     QT_TRANSLATE_NOOP("DisplayIDBlock",
                                       "[CEA Timing Data Block] - the payload size is invalid."));
}

// A wrong size gives a single line and no fields are parsed. A correct size leads to eight
// independent range checks.
int DisplayIDBlock::validateRangeLimits(CallbackFillContentTgt *target, unsigned index)
{
    unsigned length = 0;
    if (target == nullptr || payload(index, &length) == nullptr)
        return 0;
    if (length != TimingRange::PayloadBytes) {
        return sizeCheck(
            target, false,
            QT_TRANSLATE_NOOP(
                "DisplayIDBlock",
                "[Video Timing Range Limits Data Block] - the payload size is invalid."));
    }
    Report report(target, tr("[Range Limits Data Block] - "));
    DidRangeLimitsDataBlock r;
    GetRangeLimitsDataBlock(index, &r);
    report.range(r.minPixelClock, 0.01, 167772.16,
                 tr("min. pixel clock should be within 0.01->167,772.16 MHz."));
    report.range(r.maxPixelClock, 0.01, 167772.16,
                 tr("max. pixel clock should be within 0.01->167,772.16 MHz."));
    report.range(r.minHFrequency, 0, 255, tr("min. HFrequency should be within 0->255 kHz."));
    report.range(r.maxHFrequency, 0, 255, tr("max. HFrequency should be within 0->255 kHz."));
    report.range(r.minHBlanking, 0, 65535, tr("min. HBlanking should be within 0->65,535 pixels."));
    report.range(r.minVRate, 0, 255, tr("min. VField rate should be within 0->255Hz."));
    report.range(r.maxVRate, 0, 255, tr("max. VField rate should be within 0->255Hz."));
    report.range(r.minVBlanking, 0, 65535, tr("min VBlanking should be within 0->65,535 lines."));
    return report.count();
}

// Any length up to 248 passes, zero included, as long as payload() returns a pointer.
int DisplayIDBlock::validateProductSerialNumber(CallbackFillContentTgt *target, unsigned index)
{
    unsigned length = 0;
    if (target == nullptr || payload(index, &length) == nullptr)
        return 0;
    return sizeCheck(
        target, length < 249,
        QT_TRANSLATE_NOOP("DisplayIDBlock",
                          "[Product Serial Number Data Block] - the payload size is invalid."));
}

// Same bound as the serial number check: any length up to 248 passes.
int DisplayIDBlock::validateGeneralPurposeAscii(CallbackFillContentTgt *target, unsigned index)
{
    unsigned length = 0;
    if (target == nullptr || payload(index, &length) == nullptr)
        return 0;
    return sizeCheck(
        target, length < 249,
        QT_TRANSLATE_NOOP(
            "DisplayIDBlock",
            "[General Purpose ASCII String Data Block] - the payload size is invalid."));
}

// Only the payload size is checked: it must equal DeviceData::PayloadBytes.
int DisplayIDBlock::validateDeviceData(CallbackFillContentTgt *target, unsigned index)
{
    unsigned length = 0;
    if (target == nullptr || payload(index, &length) == nullptr)
        return 0;
    return sizeCheck(
        target, length == DeviceData::PayloadBytes,
        QT_TRANSLATE_NOOP("DisplayIDBlock",
                          "[Display Device Data Block] - the payload size is invalid."));
}

// Only the payload size is checked: it must equal PowerSequence::PayloadBytes.
int DisplayIDBlock::validatePowerSequence(CallbackFillContentTgt *target, unsigned index)
{
    unsigned length = 0;
    if (target == nullptr || payload(index, &length) == nullptr)
        return 0;
    return sizeCheck(
        target, length == PowerSequence::PayloadBytes,
        QT_TRANSLATE_NOOP("DisplayIDBlock",
                          "[Power Sequencing Data Block] - the payload size is invalid."));
}

// Only the payload size is checked: it must equal Interface::PayloadBytes.
int DisplayIDBlock::validateDisplayInterface(CallbackFillContentTgt *target, unsigned index)
{
    unsigned length = 0;
    if (target == nullptr || payload(index, &length) == nullptr)
        return 0;
    return sizeCheck(
        target, length == Interface::PayloadBytes,
        QT_TRANSLATE_NOOP("DisplayIDBlock",
                          "[Display Interface Data Block] - the payload size is invalid."));
}

int DisplayIDBlock::validateStereoInterface(CallbackFillContentTgt *target, unsigned index)
{
    unsigned length = 0;
    const unsigned char *p = payload(index, &length);
    if (target == nullptr || p == nullptr)
        return 0;
    // The method-part length byte and the method code, and the method part within the payload
    // (a proprietary method has no parameters, so its payload is 2 bytes).
    const bool valid =
        length > StereoInterface::Method.offset
        && StereoInterface::Method.offset + p[StereoInterface::MethodLength.offset] <= length;
    // The && short-circuits, so the method-length byte is read only after the length test
    // succeeds. One line is written when either part fails.
    return sizeCheck(
        target, valid,
        QT_TRANSLATE_NOOP("DisplayIDBlock",
                          "[Stereo Interface Data Block] - the payload size is invalid."));
}

// The payload must be exactly 22 bytes before it is parsed. The bezel flag and bezel bytes must
// agree both ways, and the tile counts, locations and sizes are range-checked.
int DisplayIDBlock::validateTiledDisplay(CallbackFillContentTgt *target, unsigned index)
{
    unsigned length = 0;
    if (target == nullptr || payload(index, &length) == nullptr)
        return 0;
    if (length != 22)
        return sizeCheck(
            target, false,
            QT_TRANSLATE_NOOP("DisplayIDBlock",
                              "[Tiled Display Block]  - the payload size is invalid."));
    Report report(target, tr("[Tiled Display] - "));
    DidTiledDisplayDataBlock r;
    GetTiledDisplayDataBlock(index, &r);
    // True when any of the four bezel values is non-zero. It is compared with bezelPresent in both
    // directions below.
    const bool bezels = r.bezel[0] != 0 || r.bezel[1] != 0 || r.bezel[2] != 0 || r.bezel[3] != 0;
    if (r.bezelPresent != 0 && r.pixelDensity == 0)
        report.problem(tr("Pixel density should be non-zero when bezel info is present."));
    if (r.bezelPresent == 0 && bezels)
        report.problem(tr("Bezel info is provided although the bezel info bit was set to 0."));
    report.range(r.hTiles, 1, 64, tr("Number of horizontal tiles should be within [1, 64]."));
    report.range(r.vTiles, 1, 64, tr("Number of vertical tiles should be within [1, 64]."));
    report.range(r.hLocation, 1, 64, tr("Horizontal tile location should be within [1, 64]."));
    report.range(r.vLocation, 1, 64, tr("Vertical tile location should be within [1, 64]."));
    report.range(r.hTileSize, 1, 65536,
                 tr("Horizontal tile size should be within [1, 65 536] pixels."));
    report.range(r.vTileSize, 1, 65536,
                 tr("Vertical tile size should be within [1, 65 536] lines."));
    return report.count();
}

int DisplayIDBlock::validateVendorSpecificData(CallbackFillContentTgt *target, unsigned index)
{
    unsigned length = 0;
    if (target == nullptr || payload(index, &length) == nullptr)
        return 0;
    return sizeCheck(
        target, length >= 3 && length <= 248,
        QT_TRANSLATE_NOOP("DisplayIDBlock",
                          "[Vendor Specific Data Block] - the payload size is invalid."));
}

// Tests raw bytes in a fixed order: minimum size, the length byte against MaxSectionLength, length
// plus SectionOverhead against size, then the version byte. The first failure writes one line and
// returns false. Null inputs return false with no output. size counts the bytes available from
// startOffsetValue.
bool DisplayIDBlock::ValidateDisplayIDBaseBlock(CallbackFillContentTgt *target,
                                                const unsigned char *image,
                                                unsigned startOffsetValue, unsigned size)
{
    if (target == nullptr || image == nullptr)
        return false;
    if (size < SectionOverhead) {
        target->AppendText(tr("  DisplayID: %1 - unsufficient size. Required at least %2 bytes\r\n")
                               .arg(size)
                               .arg(SectionOverhead));
        return false;
    }
    const unsigned char *section = image + startOffsetValue;
    // The length byte is read only after size is known to cover SectionOverhead.
    const unsigned length = section[LengthByte];
    if (length > MaxSectionLength) {
        target->AppendText(
            tr("  DisplayID: Byte[%1] = %2 specifies size larger than maximum (%3 bytes)\r\n")
                .arg(startOffsetValue + LengthByte)
                .arg(length)
                .arg(MaxSectionLength));
        return false;
    }
    // The data area, the four header bytes and the checksum must all lie within the size.
    if (length + SectionOverhead > size) {
        target->AppendText(tr("  DisplayID: Byte[%1] = %2 specifies size large than available "
                              "space (%3 bytes)\r\n")
                               .arg(startOffsetValue + LengthByte)
                               .arg(length)
                               .arg(size));
        return false;
    }
    const unsigned version = section[VersionByte];
    // Accepts version bytes 0x11 through 0x13, which appendHeading would print as 1.1 to 1.3.
    if (version < 0x11 || version > 0x13) {
        target->AppendText(tr("  DisplayID: Byte[%1] = 0x%2 defines invalid version. Should be "
                              "between 0x%3 and 0x%4\r\n")
                               .arg(startOffsetValue + VersionByte)
                               .arg(ReportText::hex(version, 2), ReportText::hex(0x11, 2),
                                    ReportText::hex(0x13, 2)));
        return false;
    }
    return true;
}

// Checks that a whole extension block of ExtensionBlockBytes is available and that its first byte
// is EdidExtensionTag. It then runs the base-section checks on the wrapped section.
bool DisplayIDBlock::ValidateDisplayIDExtBlock(CallbackFillContentTgt *target,
                                               const unsigned char *image,
                                               unsigned startOffsetValue, unsigned size)
{
    if (target == nullptr || image == nullptr)
        return false;
    if (size < ExtensionBlockBytes) {
        target->AppendText(tr("  DisplayID Ext: %1 - unsufficient size. Required %2 bytes\r\n")
                               .arg(size)
                               .arg(ExtensionBlockBytes));
        return false;
    }
    // The tag is read only after the full block size is confirmed.
    const unsigned tag = image[startOffsetValue];
    if (tag != EdidExtensionTag) {
        target->AppendText(
            tr("  DisplayID Ext: Byte[%1] = 0x%2 does not match DisplayID extension tag (0x%3)\r\n")
                .arg(startOffsetValue)
                .arg(ReportText::hex(tag, 2), ReportText::hex(EdidExtensionTag, 2)));
        return false;
    }
    // The wrapped section lies in bytes 1..126; byte 127 is the EDID block checksum.
    return ValidateDisplayIDBaseBlock(target, image, startOffsetValue + WrappedSectionByte,
                                      WrappedChecksumByte - WrappedSectionByte);
}
