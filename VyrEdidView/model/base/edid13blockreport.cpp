// EDID 1.3 base block: the text report (Validate, ValidateEdid13), the mode list
// (FillModeInfo) and the byte descriptions (FillCellInfo) for a report front end.

#include "edid13block.h"
#include "edidbaselayout.h"
#include "model/bits.h"
#include "model/callbackfillcontenttgt.h"
#include "model/reporttext.h"

using namespace EdidBaseLayout;

// Runs four checks in order: the size covers a whole block, image is non-null, the header bytes at
// offset match EdidHeader, and the version byte is 1. The first failing check ends the call with
// false. Each failure appends one line starting with prefix to target, except a null image, which
// fails without text. ValidateEdid13 and Edid14Block::ValidateEdid14 both call this and then check
// the revision themselves.
bool Edid13Block::validateHeader(CallbackFillContentTgt *target, const unsigned char *image,
                                 unsigned offset, unsigned size, const QString &prefix)
{
    if (size < BlockSize) {
        ReportText::append(target, tr("%1%2 - unsufficient size. Required %3 bytes\r\n")
                                       .arg(prefix)
                                       .arg(size)
                                       .arg(BlockSize));
        return false;
    }
    if (!image)
        return false;
    // Only the first mismatching header byte is reported, with its index counted from the start of
    // the image (offset + HeaderByte + i).
    for (unsigned i = 0; i < HeaderLength; ++i) {
        if (image[offset + HeaderByte + i] != Edid13Block::EdidHeader[i]) {
            ReportText::append(
                target, tr("%1Byte[%2] = 0x%3 does not match EDID header pattern (0x00 0xFF 0xFF "
                           "0xFF 0xFF 0xFF 0xFF 0x00)\r\n")
                            .arg(prefix)
                            .arg(offset + HeaderByte + i)
                            .arg(ReportText::hex(image[offset + HeaderByte + i], 2)));
            return false;
        }
    }
    const unsigned version = image[offset + VersionByte];
    // Only the major version is tested here; a version byte of 0x02 is reported as "(2.XX)".
    if (version != 1) {
        ReportText::append(target, tr("%1Byte[%2] = 0x%3 defines invalid version (%4.XX). "
                                      "Supported version pattern is 1.XX\r\n")
                                       .arg(prefix)
                                       .arg(offset + VersionByte)
                                       .arg(ReportText::hex(version, 2))
                                       .arg(version));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Text report

bool Edid13Block::ValidateEdid13(CallbackFillContentTgt *target, unsigned char *image,
                                 unsigned offset, unsigned size)
{
    const QString prefix = QStringLiteral("  EDID1.3.........: ");
    if (!validateHeader(target, image, offset, size, prefix))
        return false;
    // Revision 4 and above fail here, so only revisions 0 to 3 pass; a 1.4 image must be checked
    // with ValidateEdid14 instead.
    const unsigned revision = image[offset + RevisionByte];
    if (revision >= 4) {
        ReportText::append(target, tr("%1Byte[%2] = 0x%3 defines invalid sub-version. Should be "
                                      "3 or lower\r\n")
                                       .arg(prefix)
                                       .arg(offset + RevisionByte)
                                       .arg(ReportText::hex(revision, 2)));
        return false;
    }
    return true;
}

// Appends a heading with the block's byte range, adds up the error counts of the checksum check
// and each section check, and hands the total to appendValid. It returns 0 and writes nothing when
// no block data is held.
int Edid13Block::Validate(CallbackFillContentTgt *target)
{
    if (!rawData)
        return 0;
    // The range ends at startOffset + GetBlockSize() - 1, so a 128-byte block at offset 0 is shown
    // as Byte[0] --> Byte[127].
    ReportText::append(target, tr("\r\nValidating EDID%1.%2 Base Block. Data Range: Byte[%3] --> "
                                  "Byte[%4]\r\n")
                                   .arg(rawData[VersionByte])
                                   .arg(rawData[RevisionByte])
                                   .arg(startOffset)
                                   .arg(startOffset + GetBlockSize() - 1));
    // The checksum is checked over BlockSize bytes starting at rawData.
    int errors = ReportText::checkChecksum(target, rawData, BlockSize);
    errors += validateGeneralInfo(target);
    errors += validateBasicParams(target);
    errors += validateColorChars(target);
    errors += validateEstablishedT(target);
    errors += validateStandardT(target);
    // One validateDescriptor call per descriptor slot, each adding its count to the total.
    for (unsigned slot = 0; slot < DescriptorCount; ++slot)
        errors += validateDescriptor(target, slot);
    ReportText::appendValid(target, errors);
    return errors;
}

int Edid13Block::validateGeneralInfo(CallbackFillContentTgt *)
{
    return 0;
}

int Edid13Block::validateBasicParams(CallbackFillContentTgt *)
{
    return 0;
}

int Edid13Block::validateColorChars(CallbackFillContentTgt *)
{
    return 0;
}

int Edid13Block::validateEstablishedT(CallbackFillContentTgt *)
{
    return 0;
}

int Edid13Block::validateStandardT(CallbackFillContentTgt *)
{
    return 0;
}

int Edid13Block::validateDescriptor(CallbackFillContentTgt *, unsigned)
{
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Mode list

void Edid13Block::FillModeInfo(CallbackFillContentTgt *target)
{
    // The call order sets the order of modes at target: established first, then standard, then
    // detailed timings.
    if (!rawData || !target)
        return;
    fillEstablishedTimings(target);
    fillStandardTimings(target);
    fillDetailedTimings(target);
}

void Edid13Block::fillEstablishedTimings(CallbackFillContentTgt *target)
{
    if (!rawData)
        return;
    // Each set bit i of the established-timing bytes selects entry i of EstablishedTimings, listed
    // under the base timings section.
    for (unsigned i = 0; i < EstablishedCount; ++i) {
        if (establishedBit(rawData + EstablishedByte, i))
            fillEstablishedTiming(target, &EstablishedTimings[i], TimingSectionBaseTimings);
    }
}

// Copies size, rate and the interlace and blanking flags from a table entry into a ModeInfo marked
// as established, under the given section. A null target or mode adds nothing.
void Edid13Block::fillEstablishedTiming(CallbackFillContentTgt *target, const EstablishedMode *mode,
                                        TimingSection section)
{
    if (!target || !mode)
        return;
    // Value-initialised, so every field not copied from the table entry stays zero.
    ModeInfo info{};
    info.hActive = mode->width;
    info.vActive = mode->height;
    info.refreshRate = mode->refreshRate;
    info.interlaced = mode->interlaced;
    info.reducedBlanking = mode->reducedBlanking;
    info.section = section;
    info.sourceKind = ModeSourceEstablished;
    target->AppendMode(&info);
}

void Edid13Block::fillStandardTimings(CallbackFillContentTgt *target)
{
    if (!rawData)
        return;
    // Section 0 lists as the base timings, section s as the content of descriptor slot s - 1.
    for (unsigned section = 0; section <= DescriptorCount; ++section) {
        // Section 2, for example, reads descriptor slot 1 and lists its modes as
        // TimingSectionDescriptor0 + 1.
        const TimingSection listed =
            section == 0 ? TimingSectionBaseTimings : TimingSectionDescriptor0 + section - 1;
        for (unsigned i = 0; i < StandardCount; ++i) {
            // standardTimingBytes gives null where the section and index have no timing bytes, and
            // that entry is skipped.
            if (const unsigned char *codes = standardTimingBytes(section, i))
                fillStandardTiming(target, reinterpret_cast<const EdidStandardTiming *>(codes),
                                   listed);
        }
    }
}

void Edid13Block::fillStandardTiming(CallbackFillContentTgt *target, const EdidStandardTiming *raw,
                                     TimingSection section)
{
    // Entries that isUnusedStandardTiming marks produce no mode.
    if (!target || !raw || !rawData || isUnusedStandardTiming(*raw))
        return;
    // The stored width byte counts 8-pixel units starting from 256 pixels: 0x45 (69) gives n = 100
    // and a width of 800.
    const unsigned n = raw->hActive + 31u;
    ModeInfo info{};
    info.hActive = n * 8u;
    // The height depends on aspect bits 7-6, the derived count n and the block revision, all
    // passed to standardTimingHeight.
    info.vActive = standardTimingHeight(n, bits(raw->aspectRefresh, 7, 6), rawData[RevisionByte]);
    // The low six bits hold the refresh rate minus 60: a value of 0 gives 60 Hz and 15 gives 75
    // Hz.
    info.refreshRate = bits(raw->aspectRefresh, 5, 0) + 60u;
    info.section = section;
    info.sourceKind = ModeSourceStandard;
    target->AppendMode(&info);
}

void Edid13Block::fillDetailedTimings(CallbackFillContentTgt *target)
{
    if (!rawData || !target)
        return;
    for (unsigned slot = 0; slot < DescriptorCount; ++slot) {
        const unsigned char *d = rawData + descriptorByte(slot);
        // A slot whose first two bytes are zero holds a display descriptor (zero pixel clock)
        // rather than a detailed timing, so it adds no mode.
        if (d[0] == 0 && d[1] == 0)
            continue;
        ModeInfo info{};
        // The mode from slot s is listed as TimingSectionDescriptor0 + s, the same numbering used
        // for standard timings found in descriptors.
        edidToModeInfo(reinterpret_cast<const EdidDetailedTiming *>(d), &info,
                       TimingSectionDescriptor0 + slot);
        target->AppendMode(&info);
    }
}

// ---------------------------------------------------------------------------------------------
// Byte descriptions

void Edid13Block::FillCellInfo(unsigned byteIndex, QString *name, QString *description,
                               QString *blockTitle)
{
    // Byte indices outside the BlockSize bytes starting at startOffset are ignored. Otherwise
    // name, description and blockTitle are each written only when non-null.
    if (!rawData || byteIndex < startOffset || byteIndex >= startOffset + BlockSize)
        return;
    // The title shows the version and revision bytes, so values 1 and 3 give "EDID-v1.3".
    if (blockTitle)
        *blockTitle = tr("EDID-v%1.%2").arg(rawData[VersionByte]).arg(rawData[RevisionByte]);
    // r is the index within the block. The branches below rely on the layout constants rising in
    // the order they are tested, each branch covering the bytes from the previous bound up to its
    // own.
    const unsigned r = byteIndex - startOffset;
    QString n;
    QString desc;
    if (r < VendorByte) {
        // Header bytes are numbered from 0.
        n = tr("%1th Byte of the Header").arg(r);
    } else if (r < VersionByte) {
        // fillCellProductID gets the offset from VendorByte, so index 0 is the first manufacturer
        // byte.
        fillCellProductID(r - VendorByte, &n, &desc);
    } else if (r < InputByte) {
        // Only VersionByte is named the version; any other byte up to InputByte is named the
        // revision. All of them share one description.
        n = r == VersionByte ? tr("Version Number") : tr("Revision Number");
        desc = tr("(EDID Structure Version)");
    } else if (r < ColorByte) {
        fillCellBasicParams(r - InputByte, &n, &desc);
    } else if (r < EstablishedByte) {
        fillCellColorChars(r - ColorByte, &n, &desc);
    } else if (r < StandardByte) {
        static const char *const names[3] = {
            QT_TRANSLATE_NOOP("Edid13Block", "Established Timings I"),
            QT_TRANSLATE_NOOP("Edid13Block", "Established Timings II"),
            QT_TRANSLATE_NOOP("Edid13Block", "Manufacturer's Reserved Timings"),
        };
        // The index r - EstablishedByte must stay below 3 to fit the names table.
        n = tr(names[r - EstablishedByte]);
        desc = tr("(Established Timings)");
    } else if (r < DescriptorByte) {
        const unsigned j = r - StandardByte;
        // The first byte of each StandardSize-byte entry is the width and the rest is aspect and
        // refresh; the entry number is j / StandardSize.
        n = j % StandardSize == 0 ? tr("Pixel Width") : tr("Aspect Ratio/Field Refresh Rate");
        desc = tr("(Standard Timings). Timing[%1]").arg(j / StandardSize);
    } else if (r < ExtensionCountByte) {
        // A descriptor byte is split into its slot and its position in the slot.
        // isDisplayDescriptor, applied to that slot's bytes, picks display-descriptor or
        // detailed-timing naming.
        const unsigned slot = (r - DescriptorByte) / DescriptorSize;
        const unsigned j = (r - DescriptorByte) % DescriptorSize;
        if (isDisplayDescriptor(rawData + descriptorByte(slot)))
            fillCellDescriptor(j, slot, &n, &desc);
        else
            fillCellDetailedT(j, slot, &n, &desc);
    } else if (r == ExtensionCountByte) {
        n = tr("Number Of Extensions");
    } else {
        // Any byte past ExtensionCountByte within the block is named the checksum.
        n = tr("Checksum");
    }
    if (name)
        *name = n;
    if (description)
        *description = desc;
}

// Names the ten bytes from VendorByte onward; all of them get the same description.
void Edid13Block::fillCellProductID(unsigned byte, QString *name, QString *description)
{
    static const char *const names[10] = {
        QT_TRANSLATE_NOOP("Edid13Block", "First Byte of Manufacturer Name"),
        QT_TRANSLATE_NOOP("Edid13Block", "Second Byte of Manufacturer Name"),
        QT_TRANSLATE_NOOP("Edid13Block", "First Byte of Product Code"),
        QT_TRANSLATE_NOOP("Edid13Block", "Second Byte of Product Code"),
        QT_TRANSLATE_NOOP("Edid13Block", "First Byte of Serial Number"),
        QT_TRANSLATE_NOOP("Edid13Block", "Second Byte of Serial Number"),
        QT_TRANSLATE_NOOP("Edid13Block", "Third Byte of Serial Number"),
        QT_TRANSLATE_NOOP("Edid13Block", "4th Byte of Serial Number"),
        QT_TRANSLATE_NOOP("Edid13Block", "Week of Manufacture"),
        QT_TRANSLATE_NOOP("Edid13Block", "Year of Manufacture"),
    };
    // An index of 10 or more leaves name and description untouched.
    if (byte >= 10)
        return;
    if (name)
        *name = tr(names[byte]);
    if (description)
        *description = tr("(Vendor/Product Identification)");
}

// Names the five bytes from InputByte onward; an index of 5 or more writes nothing.
void Edid13Block::fillCellBasicParams(unsigned byte, QString *name, QString *description)
{
    static const char *const names[5] = {
        QT_TRANSLATE_NOOP("Edid13Block", "Video Input Definition"),
        QT_TRANSLATE_NOOP("Edid13Block", "Horizontal Screen Size/Landscape Aspect Ratio"),
        QT_TRANSLATE_NOOP("Edid13Block", "Vertical Screen Size/Portrait Aspect Ratio"),
        QT_TRANSLATE_NOOP("Edid13Block", "Gamma"),
        QT_TRANSLATE_NOOP("Edid13Block", "Feature Support"),
    };
    if (byte >= 5)
        return;
    if (name)
        *name = tr(names[byte]);
    if (description)
        *description = tr("(Basic Display Parameters)");
}

// The first two colour bytes hold packed low-order bits for two colours each; the next eight hold
// the high-order bits of one coordinate each.
void Edid13Block::fillCellColorChars(unsigned byte, QString *name, QString *description)
{
    static const char *const names[10] = {
        QT_TRANSLATE_NOOP("Edid13Block", "Red/Green. Low Order Bits"),
        QT_TRANSLATE_NOOP("Edid13Block", "Blue/White. Low Order Bits"),
        QT_TRANSLATE_NOOP("Edid13Block", "Red-x. High Order Bits"),
        QT_TRANSLATE_NOOP("Edid13Block", "Red-y. High Order Bits"),
        QT_TRANSLATE_NOOP("Edid13Block", "Green-x. High Order Bits"),
        QT_TRANSLATE_NOOP("Edid13Block", "Green-y. High Order Bits"),
        QT_TRANSLATE_NOOP("Edid13Block", "Blue-x. High Order Bits"),
        QT_TRANSLATE_NOOP("Edid13Block", "Blue-y. High Order Bits"),
        QT_TRANSLATE_NOOP("Edid13Block", "White-x. High Order Bits"),
        QT_TRANSLATE_NOOP("Edid13Block", "White-y. High Order Bits"),
    };
    if (byte >= 10)
        return;
    if (name)
        *name = tr(names[byte]);
    if (description)
        *description = tr("(Color Characteristics)");
}

// Names bytes 0-3 the same for every tag and byte 4 by tag and revision, then names the rest from
// the slot's tag byte. A tag not listed below keeps the generic names and gets an empty
// description.
void Edid13Block::fillCellDescriptor(unsigned byte, unsigned slot, QString *name,
                                     QString *description)
{
    if (!rawData || slot >= DescriptorCount || byte >= DescriptorSize)
        return;
    const unsigned char *d = rawData + descriptorByte(slot);
    const unsigned tag = d[DescriptorTagByte];
    QString n;
    QString desc;
    if (byte < 4) {
        static const char *const names[4] = {
            QT_TRANSLATE_NOOP("Edid13Block", "First Byte of Display Descriptor Identification"),
            QT_TRANSLATE_NOOP("Edid13Block", "Second Byte of Display Descriptor Identification"),
            QT_TRANSLATE_NOOP("Edid13Block", "Reserved Byte of Display Descriptor"),
            QT_TRANSLATE_NOOP("Edid13Block", "Display Descriptor Tag"),
        };
        n = tr(names[byte]);
    } else if (byte == 4) {
        // Byte 4 is named the rate offsets only for a range limits descriptor in a block of
        // revision 4 or later.
        n = rawData[RevisionByte] >= 4 && tag == EdidTagRangeLimits
                ? tr("Vertical/Horizontal Rate Offsets")
                : tr("Reserved Byte of Display Descriptor");
    }
    switch (tag) {
    case EdidTagSerialNumber:
        // Text bytes are numbered from byte 5, so byte 7 is named the "2th Byte".
        if (byte > 4)
            n = tr("%1th Byte Of Display Product Serial Number").arg(byte - 5);
        desc = tr("(Display Product Serial Number Descriptor). Entry[%1]").arg(slot);
        break;
    case EdidTagDataString:
        if (byte > 4)
            n = tr("%1th Byte Of  Alphanumeric Data String").arg(byte - 5);
        desc = tr("(Alphanumeric Data String Descriptor). Entry[%1]").arg(slot);
        break;
    case EdidTagProductName:
        if (byte > 4)
            n = tr("%1th Byte Of Display Product Name").arg(byte - 5);
        desc = tr("(Display Product Name Descriptor). Entry[%1]").arg(slot);
        break;
    case EdidTagStandardTimings:
        // Bytes 5-16 hold six two-byte standard timings, each starting with its width on an odd
        // byte. Byte 9 is therefore the width of Timing[2], and byte 10 is its aspect and refresh
        // byte.
        if (byte >= 5 && byte <= 16) {
            n = byte % 2 == 1 ? tr("Pixel Width") : tr("Aspect Ratio/Field Refresh Rate");
            desc = tr("(Standard Timings Descriptor). Timing[%1]. Entry[%2]")
                       .arg((byte - 5) / 2)
                       .arg(slot);
        } else {
            // Byte 17 is named a line feed; bytes 0-4 keep the names set above.
            if (byte == 17)
                n = tr("Line Feed");
            desc = tr("(Standard Timings Descriptor). Entry[%1]").arg(slot);
        }
        break;
    case EdidTagDummy:
        if (byte > 4)
            n = tr("%1th Byte Of Dummy (unused) Descriptor").arg(byte - 5);
        desc = tr("(Dummy/Unused Descriptor). Entry[%1]").arg(slot);
        break;
    case EdidTagRangeLimits:
        // d[10] decides whether bytes 11-17 are named as GTF or CVT fields.
        fillCellRangeLimitsDesc(byte, slot, &n, &desc, d[10]);
        break;
    case EdidTagColorPoint:
        fillCellColorPointDesc(byte, slot, &n, &desc);
        break;
    default:
        break;
    }
    if (name)
        *name = n;
    if (description)
        *description = desc;
}

// Names only bytes 5-17, so bytes 0-4 keep whatever the caller set. The description is always
// written.
void Edid13Block::fillCellRangeLimitsDesc(unsigned byte, unsigned slot, QString *name,
                                          QString *description, unsigned timingSupportByte)
{
    static const char *const rates[6] = {
        QT_TRANSLATE_NOOP("Edid13Block", "Minimum Vertical Rate"),
        QT_TRANSLATE_NOOP("Edid13Block", "Maximum Vertical Rate"),
        QT_TRANSLATE_NOOP("Edid13Block", "Minimum Horizontal Rate"),
        QT_TRANSLATE_NOOP("Edid13Block", "Maximum Horizontal Rate"),
        QT_TRANSLATE_NOOP("Edid13Block", "Maximum Pixel Clock"),
        QT_TRANSLATE_NOOP("Edid13Block", "Video Timing Support Flags"),
    };
    static const char *const gtf[7] = {
        QT_TRANSLATE_NOOP("Edid13Block", "GTF. Reserved"),
        QT_TRANSLATE_NOOP("Edid13Block", "GTF. Start Frequency for Secondary Curve"),
        QT_TRANSLATE_NOOP("Edid13Block", "GTF. Parameter C"),
        QT_TRANSLATE_NOOP("Edid13Block", "GTF. Parameter M. Low Order Bits"),
        QT_TRANSLATE_NOOP("Edid13Block", "GTF. Parameter M. High Order Bits"),
        QT_TRANSLATE_NOOP("Edid13Block", "GTF. Parameter K"),
        QT_TRANSLATE_NOOP("Edid13Block", "GTF. Parameter J"),
    };
    static const char *const cvt[7] = {
        QT_TRANSLATE_NOOP("Edid13Block", "CVT. Standard Version Number"),
        QT_TRANSLATE_NOOP("Edid13Block", "CVT. Pixel Clock Precision"),
        QT_TRANSLATE_NOOP("Edid13Block", "CVT. Maximum Active Pixels per Line"),
        QT_TRANSLATE_NOOP("Edid13Block", "CVT. Supported Aspect Ratios"),
        QT_TRANSLATE_NOOP("Edid13Block", "CVT. Preferred Aspect Ratio/Reduced Blanking Support"),
        QT_TRANSLATE_NOOP("Edid13Block", "CVT. Type of Display Scaling Supported"),
        QT_TRANSLATE_NOOP("Edid13Block", "CVT. Preferred Vertical Refresh Rate"),
    };
    if (byte >= 5 && byte <= 10) {
        if (name)
            *name = tr(rates[byte - 5]);
    } else if (byte >= 11 && byte <= 17) {
        if (name) {
            // A value of 2 selects the GTF names and 4 the CVT names. Any other value names byte
            // 11 a line feed and bytes 12-17 spaces, numbered from byte 5: byte 13 becomes "Space
            // - 8th Byte".
            if (timingSupportByte == 2)
                *name = tr(gtf[byte - 11]);
            else if (timingSupportByte == 4)
                *name = tr(cvt[byte - 11]);
            else
                *name = (byte == 11 ? tr("Line Feed - %1th Byte of Range Limits (Unused)")
                                    : tr("Space - %1th Byte of Range Limits (Unused)"))
                            .arg(byte - 5);
        }
    }
    if (description)
        *description = tr("(Display Range Limits Descriptor). Entry[%1]").arg(slot);
}

void Edid13Block::fillCellColorPointDesc(unsigned byte, unsigned slot, QString *name,
                                         QString *description)
{
    static const char *const names[5] = {
        QT_TRANSLATE_NOOP("Edid13Block", "White Point Index Number"),
        QT_TRANSLATE_NOOP("Edid13Block", "White-x/White-y. Low Order Bits"),
        QT_TRANSLATE_NOOP("Edid13Block", "White-x. High Order Bits"),
        QT_TRANSLATE_NOOP("Edid13Block", "White-y. High Order Bits"),
        QT_TRANSLATE_NOOP("Edid13Block", "Gamma"),
    };
    QString desc = tr("(Color Point Data Descriptor). Entry[%1]").arg(slot);
    // Bytes 5-9 and 10-14 are two sets of five fields with the same names; byte 12, for example,
    // is names[2] (White-x high bits) in the second set.
    if (byte >= 5 && byte <= 14) {
        if (name)
            *name = tr(names[(byte - 5) % 5]);
        desc = (byte <= 9 ? tr("(Color Point Data Descriptor). First Set. Entry[%1]")
                          : tr("(Color Point Data Descriptor). Second Set. Entry[%1]"))
                   .arg(slot);
    } else if (byte == 15) {
        // Byte 15 ends the two sets; bytes 16 and 17 are named spaces, numbered from byte 5.
        if (name)
            *name = tr("Line Feed");
    } else if (byte == 16 || byte == 17) {
        if (name)
            *name = tr("Space - %1th Byte").arg(byte - 5);
    }
    if (description)
        *description = desc;
}
