/*
 * Builds the DisplayID images of didroomfixtures.h: bases whose extension counts point at sections
 * or EDID blocks the read does not hold, counts patched to their limits, and sections placed away
 * from where their lengths put them. Each starts from DidFixture sections, EdidImageBuilder output
 * or a real sample. Wherever bytes are patched by hand, fixChecksum or fixDisplayIdChecksums
 * follows. withForeignByte turns a prefix into a read ending in one CD byte, and
 * didAbsentRoomImages names the images with the byte counts given.
 */
#include "didroomfixtures.h"

#include "displayidfixtures.h"
#include "edidimagebuilder.h"
#include "keptbytefixtures.h"
#include "vyrtestutil.h"

namespace VyrTest {

namespace {

// A real display's product identification payload: manufacturer, product code, serial number,
// week 11, year 0, no name.
QByteArray productPayload()
{
    return hex("4c2d0000000000000a0b0000");
}

// bytes, zeros up to foreignAt, CD there: the read of a display that gave foreignAt + 1 bytes.
QByteArray withForeignByte(QByteArray bytes, int foreignAt)
{
    // left() cuts longer input and the padding fills shorter input, so CD always lands at
    // foreignAt. For example, 33 bytes and foreignAt 230 get 197 zeros.
    bytes = bytes.left(foreignAt);
    bytes.append(QByteArray(foreignAt - bytes.size(), '\0'));
    bytes.append('\xCD');
    // The given count includes the CD byte itself.
    return readOf(bytes, foreignAt + 1);
}

} // namespace

QByteArray absentSectionRoomImage(int foreignAt, int extensions)
{
    // Length 15 is the product block (3 header bytes plus the 12-byte payload), and 20 is the
    // whole section.
    const QByteArray base = DidFixture::section(
        0x12, 15, 3, DidFixture::dataBlock(0, 0, productPayload()), 20, unsigned(extensions));
    // A vendor-specific data block of 5 bytes and the checksum.
    const QByteArray extension = hex("120800007f0005010203040553");
    // The two parts are 33 bytes, so a foreignAt below 33 would cut into the extension.
    return withForeignByte(base + extension, foreignAt);
}

QByteArray absentEdidBlockRoomImage(int foreignAt)
{
    QByteArray base = readSample(QStringLiteral("edid14-digital-lgd04da-4.bin")).left(128);
    // Byte 126 of an EDID base block is its extension count; two are announced but only one block
    // is appended.
    base[126] = 2;
    fixChecksum(base);
    // The builder makes a whole image; only its extension block at 128 is kept.
    const QByteArray display = EdidImageBuilder()
                                   .edid14()
                                   .displayIdExtension()
                                   .displayIdDataBlock(0x00, 0, productPayload())
                                   .image()
                                   .mid(128, 128);
    return withForeignByte(base + display, foreignAt);
}

QByteArray displayIdCountImage(int count)
{
    return EdidImageBuilder()
        .edid14()
        .displayIdExtension()
        .displayIdDataBlock(0x00, 0, productPayload())
        .patch(3, {0x03, count})
        .image();
}

QByteArray displayId20CountImage(int count)
{
    QByteArray image = sampleImage(QStringLiteral("displayid20-sdc419c-1.bin"));
    // The block starts at 128, its section header at 129, and the extension count is header byte
    // 3, so 132.
    image[128 + 1 + 3] = char(count);
    // The count change breaks the checksums of the block at 128, which are recomputed here.
    fixDisplayIdChecksums(bytes(image) + 128, true);
    return image;
}

QByteArray displayIdCountNeverGivenImage(int given)
{
    QByteArray base = readSample(QStringLiteral("edid14-digital-lgd04da-4.bin")).left(128);
    // Three extensions are announced, so the read sizes decide how much of the third arrives.
    base[126] = 3;
    fixChecksum(base);
    const QByteArray cta = readSample(QStringLiteral("cta-basic-dela0a4-1.bin")).mid(128, 128);
    // Its section counts one DisplayID block behind it, which only the fourth block could supply.
    const QByteArray display = displayIdCountImage(1).mid(128, 128);
    const QByteArray fourth = EdidImageBuilder().edid14().displayIdExtension().image().mid(128);
    // The blocks total 512 bytes: 384 drops the fourth entirely, while 511 keeps all but its last
    // byte.
    return readOf(base + cta + display + fourth, given);
}

QByteArray displayIdWrongCountsImage()
{
    return EdidImageBuilder()
        .edid14()
        .displayIdExtension()
        .displayIdExtension()
        .displayIdDataBlock(0x00, 0, productPayload())
        .patch(4, {7})
        .image();
}

QByteArray displayIdCountPastImageImage()
{
    QByteArray image = readSample(QStringLiteral("large-appae22-1.bin")).left(512);
    // Sets the count of the section in the block at 256 to three, though left(512) keeps only one
    // block behind it.
    image[256 + 1 + 3] = 3;
    fixDisplayIdChecksums(bytes(image) + 256, true);
    return image;
}

QByteArray sectionsAtBlockBoundariesImage()
{
    const QByteArray vendor = DidFixture::dataBlock(0x7F, 0, hex("001b2111121314151617"));
    const QByteArray extension = DidFixture::section(0x13, unsigned(vendor.size()), 0, vendor, 18);
    QByteArray bytes =
        DidFixture::section(0x13, 15, 3, DidFixture::dataBlock(0, 0, productPayload()), 128, 2);
    // 18 + 110 zeros fill the next 128 bytes, so the second extension starts at 256 and the image
    // ends at 274.
    bytes.append(extension + QByteArray(110, '\0') + extension);
    return readOf(bytes, 274);
}

QByteArray sectionsElsewhereImage(const QList<int> &places, int sectionSize, int given)
{
    const QByteArray product = hex("4c4744341210000000051a054b57483347");
    QByteArray bytes = DidFixture::section(0x12, 20, 3, DidFixture::dataBlock(0, 0, product), 25,
                                           unsigned(places.size()));
    QByteArray payload;
    // sectionSize - 8 payload bytes make a block of sectionSize - 5, the section length; the
    // default of 28 gives 20 payload bytes.
    for (int i = 0; i < sectionSize - 8; ++i)
        payload.append(char(i + 1));
    const QByteArray extension = DidFixture::section(
        0x12, unsigned(sectionSize - 5), 0, DidFixture::dataBlock(0x7F, 0, payload), sectionSize);
    for (const int at : places) {
        // Places must rise and leave room for each section: {128} pads the 25-byte base with 103
        // zeros and ends at 156.
        bytes.append(QByteArray(at - bytes.size(), '\0'));
        bytes.append(extension);
    }
    // A given of 0 means the display gave every byte built.
    return readOf(bytes, given > 0 ? given : int(bytes.size()));
}

QByteArray displayId20FullImage()
{
    QByteArray image = readSample(QStringLiteral("displayid20-lgd0784-2.bin"));
    // The copy of the block at 256 is appended as the fourth block, at 384.
    image.append(image.mid(256, 128));
    image[126] = 3;
    fixChecksum(image);
    // The first section now counts the two blocks behind it, matching the three extensions
    // announced.
    image[128 + 1 + 3] = 2;
    fixDisplayIdChecksums(bytes(image) + 128, true);
    return image;
}

QList<NamedImage> didAbsentRoomImages()
{
    // absentSectionRoomImage() uses foreignAt 230, hence a given size of 231.
    return {{QStringLiteral("DisplayID base section, a byte in the room of an absent extension"),
             absentSectionRoomImage(), 231},
            {QStringLiteral("DisplayID base section, a byte in the room of two absent extensions"),
             absentSectionRoomImage(200, 3), 201},
            {QStringLiteral("EDID DisplayID block, a byte in the room of an absent block"),
             absentEdidBlockRoomImage(), 301},
            {QStringLiteral("EDID DisplayID block announcing 255 DisplayID blocks"),
             displayIdCountImage(255)},
            {QStringLiteral("EDID DisplayID block announcing 254 DisplayID blocks"),
             displayIdCountImage(254)},
            {QStringLiteral("DisplayID base section, a byte at the end of a 512-byte read"),
             absentSectionRoomImage(511)},
            {QStringLiteral("DisplayID base section, a byte at the end of a 384-byte read"),
             absentSectionRoomImage(383), 384},
            {QStringLiteral("EDID DisplayID block, a byte at the end of a 512-byte read"),
             absentEdidBlockRoomImage(511)},
            {QStringLiteral("EDID DisplayID 2.0 block announcing 255 DisplayID blocks"),
             displayId20CountImage(255)},
            {QStringLiteral("EDID DisplayID 2.0 block announcing 254 DisplayID blocks"),
             displayId20CountImage(254)},
            {QStringLiteral("EDID DisplayID block counting one never given, a 384-byte read"),
             displayIdCountNeverGivenImage(384), 384},
            {QStringLiteral("EDID DisplayID block counting one given in part, a 511-byte read"),
             displayIdCountNeverGivenImage(511), 511},
            {QStringLiteral("EDID DisplayID blocks counting 0 and 7, a 384-byte read"),
             displayIdWrongCountsImage(), 384},
            {QStringLiteral("EDID DisplayID block counting three, two past the image"),
             displayIdCountPastImageImage()},
            {QStringLiteral("DisplayID extension sections at 128-byte boundaries"),
             sectionsAtBlockBoundariesImage(), 274},
            {QStringLiteral("DisplayID section at 128 behind a base section padded with zeros"),
             sectionsElsewhereImage({128}), 156},
            {QStringLiteral("EDID 1.4 and three DisplayID 2.0 blocks: full, no block can be added"),
             displayId20FullImage()}};
}

} // namespace VyrTest
