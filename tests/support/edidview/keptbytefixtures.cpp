#include "keptbytefixtures.h"

#include "ceatestsupport.h"
#include "ceavendorfixtures.h"
#include "descriptorfixtures.h"
#include "didkeptfixtures.h"
#include "didroomfixtures.h"
#include "displayidfixtures.h"
#include "edgefixtures.h"
#include "edidimagebuilder.h"
#include "keptblockfixtures.h"
#include "vyrtestutil.h"

#include <QMap>

namespace VyrTest {

QByteArray secondaryGtfImage(bool edid14)
{
    EdidImageBuilder builder;
    if (edid14)
        builder.edid14();
    else
        builder.edid13();
    // 56-76 Hz, 30-83 kHz, 170 MHz; secondary GTF from 80 kHz (byte 12 = 40), C 0x51, M 600,
    // K 128, J 0x29.
    return builder.patch(descriptorOffset(0), detailedTiming1080p())
        .patch(descriptorOffset(1),
               displayDescriptor(0xFD, QByteArray::fromHex("384c1e53110200285158028029")))
        .patch(descriptorOffset(2), stringDescriptor(0xFC, "TEST MON 24"))
        .image();
}

QByteArray displayIdPaddedImage()
{
    return EdidImageBuilder()
        .edid14()
        .displayIdExtension()
        .displayIdDataBlock(0x01, 0, QByteArray::fromHex("b414a40b8007380481784d77"))
        .displayIdDataBlock(0x09, 0, QByteArray::fromHex("c40900ffffff1e535000384c230040"))
        .displayIdDataBlock(0x0A, 0, QByteArray("ABC123\0\0", 8))
        .displayIdDataBlock(0x0B, 0, QByteArray("PANEL-A1\0\0\0\0", 12))
        .displayIdDataBlock(0x03, 0,
                            QByteArray::fromHex("013a00847f07170157802b0037042c0003800400"))
        .displayIdDataBlock(0x05, 0, QByteArray::fromHex("04ef3b"))
        .image();
}

QByteArray ceaTimingOffsetDamagedImage(quint8 timingOffset)
{
    QByteArray image = readSample(QStringLiteral("cta-basic-sny4803-3.bin"));
    image[128 + 2] = static_cast<char>(timingOffset);
    fixChecksum(image, 128);
    return image;
}

QByteArray ceaHdmiAnnouncingMoreImage(const QByteArray &fromByte8)
{
    QByteArray image = readSample(QStringLiteral("cta-hdr-viz1039-1.bin"));
    const int vsdb = 128 + 59; // header 0x6E: tag 3, length 14
    image.replace(vsdb + 8, 7, fromByte8.left(7));
    image.replace(128 + 123, 4, QByteArray(4, '\xFF'));
    fixChecksum(image, 128);
    return image;
}

QByteArray ceaHdmiUnknown3DEntriesImage()
{
    QByteArray image = readSample(QStringLiteral("cta-basic-sny4803-3.bin"));
    const int entries = 128 + 35 + 15; // after the VSDB's 3D_Structure_ALL and 3D_MASK
    image[entries - 3] = '\x41';       // frame packing joins top-and-bottom in 3D_Structure_ALL
    image[entries + 1] = '\x31';       // 2D_VIC_order 3, field alternative (was frame packing)
    image[entries + 2] = '\x73';       // 2D_VIC_order 7, side-by-side (full) (was frame packing)
    fixChecksum(image, 128);
    return image;
}

QByteArray ceaDataBlockPastTimingsImage()
{
    QByteArray image = readSample(QStringLiteral("cta-basic-sny4803-3.bin"));
    image[128 + 56] = '\xEA'; // was 0xE2
    fixChecksum(image, 128);
    return image;
}

QByteArray ceaBytesInPaddingImage()
{
    QByteArray image = readSample(QStringLiteral("cta-basic-dela0a4-1.bin"));
    QByteArray cea(128, '\0');
    cea.replace(0, 5, QByteArray::fromHex("02030f004a"));
    for (char vic = 1; vic <= 10; ++vic)
        cea[4 + vic] = vic;
    cea.replace(100, 11, QByteArray(11, '\xAB'));
    image.replace(128, 128, cea);
    fixChecksum(image, 128);
    return image;
}

QList<NamedImage> keptByteImages()
{
    return {{QStringLiteral("secondary GTF with halves, EDID 1.4"), secondaryGtfImage(true)},
            {QStringLiteral("secondary GTF with halves, EDID 1.3"), secondaryGtfImage(false)},
            {QStringLiteral("DisplayID padded texts, FF FF FF clock"), displayIdPaddedImage()}};
}

QByteArray readOf(const QByteArray &bytes, int given)
{
    return bytes.left(given) + QByteArray(512 - qMin(given, 512), '\0');
}

namespace {

// A DisplayID section: its header (version 1.3, the payload's length, product type and extension
// count), the payload and the checksum that makes the section sum to 0.
QByteArray displayIdSection(int productType, const QByteArray &payload)
{
    QByteArray section =
        QByteArray(1, char(0x13)) + char(payload.size()) + char(productType) + char(0) + payload;
    char sum = 0;
    for (const char byte : section)
        sum = char(sum + byte);
    return section + char(-sum);
}

} // namespace

QList<NamedImage> shortBlockReads()
{
    // A read that gave the base block and one byte of its CTA-861 block, and one that gave three
    // of the four blocks a real EDID announces (two CTA-861 blocks and a DisplayID section).
    const QByteArray cta = readSample(QStringLiteral("cta-basic-dela0a4-1.bin"));
    const QByteArray four = readSample(QStringLiteral("cta-two-blocks-sam72f2-1.bin"));
    return {{QStringLiteral("short read, 129 of 256 bytes"), readOf(cta, 129), 129},
            {QStringLiteral("short read, 384 of 512 bytes"), readOf(four, 384), 384}};
}

QList<NamedImage> shortDisplayIdReads()
{
    // Data blocks of real DisplayID 1.3 sections.
    const QByteArray apple = readSample(QStringLiteral("displayid13-appa032-3.bin")).mid(133);
    const QByteArray dell = readSample(QStringLiteral("displayid13-dela17f-4.bin")).mid(261);
    const QByteArray lg = readSample(QStringLiteral("displayid13-lgd0690-2.bin")).mid(133);
    // A vendor-specific block (tag 0x7F) of 17 payload bytes, the first of a real one's.
    const QByteArray vendor = QByteArray::fromHex("7f0011") + apple.mid(66, 17);
    // A section of 240 payload bytes: the data blocks of three displays (Type I timings,
    // vendor-specific, display interface, colour characteristics, CTA-861 data blocks) and zero
    // padding.
    const QByteArray payload = apple.left(99) + dell.left(92) + lg.left(35);
    const QByteArray longSection = displayIdSection(3, payload + QByteArray(240 - 226, '\0'));
    // A real EDID whose first header byte was damaged (the checksum fits again).
    QByteArray damaged = readSample(QStringLiteral("cta-basic-dela0a4-1.bin"));
    damaged[0] = char(0x01);
    fixChecksum(damaged, 0);
    // The base section of 25 bytes announcing extension sections that follow it one behind the
    // other by their lengths: one of 13 bytes (a vendor-specific block of 5 payload bytes) and
    // one of 172 (Type I timings, vendor-specific and display interface blocks of two displays,
    // zero padding).
    const auto base = [&vendor](unsigned extensions) {
        return DidFixture::section(0x13, unsigned(vendor.size()), 2, vendor, 25, extensions);
    };
    const QByteArray shortExtension = DidFixture::section(0x13, 8, 0, hex("7f00050102030405"), 13);
    const QByteArray longExtension =
        DidFixture::section(0x13, 167, 0, apple.left(99) + lg.left(35), 172);
    // A real display's DisplayID 2.0 section (20 79 02 00, 126 bytes), taken out of its EDID
    // extension block.
    const QByteArray did20 = readSample(QStringLiteral("displayid20-sdc419c-1.bin")).mid(129, 126);
    return {{QStringLiteral("DisplayID base section of 25 bytes, given whole"),
             readOf(displayIdSection(2, vendor), 25), 25},
            {QStringLiteral("DisplayID base section of 245 bytes, 200 given"),
             readOf(longSection, 200), 200},
            {QStringLiteral("256 bytes, no EDID or DisplayID header"), readOf(damaged, 256), 256},
            {QStringLiteral("DisplayID base and extension section, given exactly"),
             readOf(base(1) + shortExtension, 38), 38},
            {QStringLiteral("DisplayID base and two extension sections by their lengths, given "
                            "exactly"),
             readOf(base(2) + shortExtension + longExtension, 210), 210},
            {QStringLiteral("DisplayID base section and an extension section of 172 bytes"),
             readOf(base(1) + longExtension, 256), 256},
            {QStringLiteral("DisplayID 2.0 base section"), readOf(did20, 126), 126}};
}

QList<NamedImage> shortReadImages()
{
    const QByteArray edid = readSample(QStringLiteral("cta-basic-dela0a4-1.bin"));
    const auto read = readOf;
    QByteArray announces255 = edid;
    announces255[126] = char(255);
    announces255[127] = char(quint8(edid.at(127)) + quint8(edid.at(126)) - 255);
    QList<NamedImage> images{{QStringLiteral("short read, 128 of 256 bytes"), read(edid, 128), 128},
                             {QStringLiteral("short read, 200 of 256 bytes"), read(edid, 200), 200},
                             {QStringLiteral("short read, 127 bytes"), read(edid, 127), 127},
                             {QStringLiteral("short read, 100 bytes"), read(edid, 100), 100},
                             {QStringLiteral("short read, 1 byte"), read(edid, 1), 1},
                             {QStringLiteral("short read, 0 bytes"), read(edid, 0), 0},
                             {QStringLiteral("short read, 256 bytes announcing 255 extensions"),
                              read(announces255, 256), 256}};
    images.append(shortBlockReads());
    images.append(shortDisplayIdReads());
    return images;
}

namespace {

// A base block with the descriptors given by slot (18 bytes each, in hex).
QByteArray baseWithDescriptors(const QByteArray &base, const QMap<int, QByteArray> &descriptors)
{
    QByteArray image = base;
    for (auto it = descriptors.cbegin(); it != descriptors.cend(); ++it)
        image.replace(descriptorOffset(it.key()), 18, QByteArray::fromHex(it.value()));
    fixChecksum(image);
    return image + QByteArray(512 - image.size(), '\0');
}

} // namespace

QList<NamedImage> rowKindImages()
{
    // A real 1080p notebook panel's EDID 1.4 base block: its detailed timing stays in slot 0.
    QByteArray base = readSample(QStringLiteral("edid14-digital-lgd04da-4.bin")).left(128);
    // Feature support: continuous frequency, which CVT range limits call for.
    base[24] = char(quint8(base.at(24)) | 0x01);
    // Range limits (E-EDID 1.4, 3.10.3.3): 48-76 Hz, 30-83 kHz, 200 MHz, CVT 1.1, 0.5 MHz less,
    // 1920 pixels, 16:9 and 16:10 (16:9 preferred), both blankings, 60 Hz preferred. CVT codes
    // (3.10.3.8): 1080 lines 16:9 and 1200 lines 16:10 at 60 Hz and 60 Hz reduced blanking,
    // 768 lines 4:3 at 60 Hz. Colour points (3.10.3.5): D65 and 9300 K, gamma 2.2.
    const QByteArray cvt = baseWithDescriptors(base, {{1, "000000fd00304c1e5314041108f06038003c"},
                                                      {2, "000000f800011b24295728297f1028000000"},
                                                      {3, "000000fb0001055054780208484c780a2020"}});
    // Colour management (3.10.3.7): version 3, a3 and a2 of red, green and blue.
    const QByteArray management =
        baseWithDescriptors(base, {{1, "000000f90003ba1c5b102f1ee60f831bb010"},
                                   {3, "000000fc004c503135365746372d53504231"}});
    // DisplayID 1.3, sections 4.1, 4.13, 4.14, 4.17, 4.16 and 4.15. The device data and power
    // sequencing blocks have reserved bits set (bits 1-0 of the operating mode, 7-4 of the
    // colour depth; bit 7 of T4, bit 6 of T2 and T5), which no row may clear. An LVDS
    // interface with its attribute flags; a transfer curve of 7 samples (gamma 2.2).
    const QByteArray identification =
        EdidImageBuilder()
            .edid14()
            .displayIdExtension()
            .displayIdDataBlock(0x00, 0, QByteArray::fromHex("4c4744da0400000000000f054b57483347"))
            .displayIdDataBlock(0x0C, 0, QByteArray::fromHex("100b7f0737047800012c2c871e"))
            .displayIdDataBlock(0x0D, 0, QByteArray::fromHex("0a54148a7200"))
            .displayIdDataBlock(0x10, 1, QByteArray::fromHex("020001"))
            .displayIdDataBlock(0x0F, 0, QByteArray::fromHex("14123f07010113001f07"))
            .displayIdDataBlock(0x0E, 1, QByteArray::fromHex("00070e325d8cbdf0"))
            .image();
    // DisplayID 1.3, sections 4.5, 4.7, 4.8 and 4.9; an analog (VESA NAVI-V) and a proprietary
    // digital interface (section 4.16).
    const QByteArray timings =
        EdidImageBuilder()
            .edid14()
            .displayIdExtension()
            .displayIdDataBlock(0x04, 0, QByteArray::fromHex("19360008ef265337041e24"))
            .displayIdDataBlock(0x06, 0, QByteArray::fromHex("52535455"))
            .displayIdDataBlock(0x07, 0, QByteArray::fromHex("08810000040000000000"))
            .displayIdDataBlock(0x08, 0, QByteArray::fromHex("0980000000000000"))
            .displayIdDataBlock(0x0F, 0, QByteArray::fromHex("01100100000000000000"))
            .displayIdDataBlock(0x0F, 0, QByteArray::fromHex("b2121501000113000500"))
            .image();
    // VTB-EXT: byte 3 counts the CVT codes, byte 4 the standard timings; they follow the three
    // detailed timings. The standard timings are a real base block's first three.
    QByteArray vtb = sampleImage(QStringLiteral("vtbext-bdsc100-1.bin"));
    vtb[128 + 3] = 2;
    vtb[128 + 4] = 3;
    vtb.replace(128 + 5 + 3 * 18, 12, QByteArray::fromHex("1b2429572829d1c081c08180"));
    // The third detailed timing with analog composite sync on all three colour lines.
    vtb[128 + 5 + 2 * 18 + 17] = 0x02;
    fixChecksum(vtb, 128);
    // DI-EXT (VESA DI-EXT, section 2) over a real DVI monitor's block: the interface standard's
    // version, DVI 1.0 (byte 3 bits 7-6 = 1, version and revision) or a date code (3: 2001,
    // month 8, day 1); vertical and horizontal frequency conversion to 60.00 Hz and 67.50 kHz
    // (bytes 21-25); a gamma 2.2 curve of five points, white (byte 81 = 0x45), or three colour
    // curves of three points each (0x83) from bytes 82, 97 and 112.
    const QByteArray dvi = sampleImage(QStringLiteral("diext-app9220-1.bin"));
    QByteArray whiteCurve = dvi;
    whiteCurve.replace(128 + 3, 4, QByteArray::fromHex("41000000"));
    whiteCurve.replace(128 + 21, 5, QByteArray::fromHex("6070175e1a"));
    whiteCurve.replace(128 + 81, 6, QByteArray::fromHex("4505173769ab"));
    fixChecksum(whiteCurve, 128);
    QByteArray colorCurves = dvi;
    colorCurves.replace(128 + 3, 4, QByteArray::fromHex("c00b0801"));
    colorCurves.replace(128 + 81, 4, QByteArray::fromHex("83083a8f"));
    colorCurves.replace(128 + 97, 3, QByteArray::fromHex("06378d"));
    colorCurves.replace(128 + 112, 3, QByteArray::fromHex("0a3c93"));
    fixChecksum(colorCurves, 128);
    return {{QStringLiteral("base CVT range limits, CVT codes, colour points"), cvt},
            {QStringLiteral("base colour management"), management},
            {QStringLiteral("DisplayID identification, device, power, stereo, LVDS, transfer"),
             identification},
            {QStringLiteral("DisplayID Type II, Type IV, VESA and CTA timings, two interfaces"),
             timings},
            {QStringLiteral("VTB-EXT CVT codes and standard timings"), vtb},
            {QStringLiteral("DI-EXT version, frequency conversion, white gamma curve"), whiteCurve},
            {QStringLiteral("DI-EXT date code, colour gamma curves"), colorCurves}};
}

QByteArray standardTimingEdgeImage()
{
    // Bytes 38-53: Timing 0 unused (01 01), Timing 2 a first byte of 00 (248 wide, 16:9,
    // 123 Hz), Timing 6 01 00 (256 wide, 16:10, 60 Hz) beside the unused code.
    return EdidImageBuilder()
        .edid14()
        .patch(38, {0x01, 0x01, 0xFF, 0xFF, 0x00, 0xFF, 0x01, 0xFF, 0x81, 0xC0, 0xD1, 0x3F, 0x01,
                    0x00, 0xFF, 0x01})
        .patch(descriptorOffset(0), detailedTiming1080p())
        // Standard timing descriptor: 1280 x 1024 at 60 Hz, 248 wide 4:3 at 75 Hz (00 4F), the
        // other four unused.
        .patch(descriptorOffset(1),
               displayDescriptor(0xFA, QByteArray::fromHex("8180004f01010101010101010a")))
        // Colour point descriptor whose two white points are all zero.
        .patch(descriptorOffset(2), displayDescriptor(0xFB, QByteArray(13, '\0')))
        .image();
}

QByteArray vtbDiExtEdgeImage()
{
    // VTB-EXT: two standard timings, 1280 x 1024 at 60 Hz and 00 40 (248 wide, 4:3, 60 Hz),
    // which a standard timing added to the block starts as but for its aspect bits.
    // DI-EXT: digital interface (byte 2); byte 7 0x76, data enable not used with the polarity
    // bit (6) set, rising and falling edges, double clocking and packetized video; 24-bit RGB,
    // 10 to 165 MHz, no crossover frequency.
    return EdidImageBuilder()
        .edid14()
        .vtb()
        .patch(4, {2})
        .patch(5, {0x81, 0x80, 0x00, 0x40})
        .diExt()
        .patch(2, {1})
        .patch(7, {0x76, 0x24, 10, 165, 0, 0xFF, 0xFF})
        .image();
}

QList<NamedImage> realPatternImages()
{
    QList<NamedImage> images;
    for (const KeptBlockFixture &fixture : keptBlockFixtures())
        images.append({fixture.name, fixtureImage(fixture)});
    images.append(keptByteImages());
    images.append(shortReadImages());
    for (const NamedImage &image : CeaTest::patternImages())
        images.append(image);
    images.append(
        {QStringLiteral("CEA timing offset past the block"), ceaTimingOffsetDamagedImage()});
    images.append(
        {QStringLiteral("HDMI block announcing more than it holds"), ceaHdmiAnnouncingMoreImage()});
    images.append(
        {QStringLiteral("CEA data block past the timings"), ceaDataBlockPastTimingsImage()});
    images.append({QStringLiteral("CEA bytes in the padding"), ceaBytesInPaddingImage()});
    images.append(
        {QStringLiteral("HDMI 3D entries of other structures"), ceaHdmiUnknown3DEntriesImage()});
    images.append(rowKindImages());
    images.append(CeaTest::keptPayloadImages().toList());
    // CEA blocks whose kind or vendor ID an edit reads.
    images.append(ceaVendorKindImages());
    images.append(DidFixture::patternImages());
    // Base block and DI-EXT fields at their edges (the DI-EXT block of 0xFF bytes is one of the
    // DisplayID pattern images above).
    images.append(edgeImages());
    // DisplayID sections and the blocks behind them
    images.append(didKeptImages());
    // Standard timings stored as 00 xx or unused, an all-zero colour point, DI-EXT bits no row
    // shows
    images.append({QStringLiteral("base standard timings 00 xx and unused, zero colour point"),
                   standardTimingEdgeImage()});
    images.append({QStringLiteral("VTB-EXT standard timing 00 xx, DI-EXT hidden DE polarity"),
                   vtbDiExtEdgeImage()});
    // DisplayID checksums that came wrong; a base section's bytes kept behind its extension
    // section
    images.append(didChecksumAndSectionImages());
    // DisplayID sections announced but not held, with a byte in their room; DisplayID extension
    // counts at their limit
    images.append(didAbsentRoomImages());
    return images;
}

} // namespace VyrTest
