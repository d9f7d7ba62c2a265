/*
 * Builds the DisplayID test images of didkeptfixtures.h as reads of a display, from hex bytes,
 * DidFixture sections and data blocks, EdidImageBuilder blocks or real samples, and gathers them
 * into two named lists. Most images go through readOf with the number of bytes the display gave.
 * The anonymous helpers letters, sectionOf and productBase let sectionsAndBytesBehindImage and
 * packedTextSectionsImage size each section from its own data, so the total size follows from the
 * arguments.
 */
#include "didkeptfixtures.h"

#include "displayidfixtures.h"
#include "edidimagebuilder.h"
#include "keptbytefixtures.h"
#include "vyrtestutil.h"

namespace VyrTest {

QByteArray keptBehindBaseImage()
{
    return readOf(QByteArray::fromHex("120f020000000c4c2d0000000000000a0b000043112233"), 256);
}

QByteArray sectionsByLengthImage()
{
    // Base: version 1.2, no data block, product type 2, two extensions; each extension section
    // empty.
    return readOf(QByteArray::fromHex("12000202ea"
                                      "12000000ee"
                                      "12000000ee"),
                  256);
}

QByteArray blockMapAndKeptProductImage()
{
    // LGD, product code 0x04DA, 2015, no name.
    const QByteArray product = DidFixture::dataBlock(0x00, 0, hex("4c4744da0400000000000f00"));
    // The section length passed is the product block's own size, so the section holds that one
    // data block and nothing else.
    QByteArray display = DidFixture::wrapped(0x12, unsigned(product.size()), 0, product);
    // These five bytes are overwritten after the block was built, so its checksum no longer
    // matches until fixChecksum runs next.
    display.replace(21, 5, hex("5566000077"));
    fixChecksum(display);
    // The sample's base block announces three extensions; its block map names the two behind it.
    return readSample(QStringLiteral("blockmap-gsm5bee-1.bin")).left(384) + display;
}

QByteArray wrongWrappedChecksumImage()
{
    return EdidImageBuilder()
        .edid14()
        .block(hex("70120f000000000c4c2d0000000000000a0b000046"))
        .image();
}

QByteArray wrongBaseChecksumImage()
{
    return readOf(QByteArray::fromHex("120f020000000c4c2d0000000000000a0b000044112233"), 256);
}

QByteArray extensionAndKeptByteImage()
{
    QByteArray bytes = QByteArray::fromHex("120f020100000c4c2d0000000000000a0b000042"
                                           "120800007f00050102030405"
                                           "53");
    // The three hex parts are 20 + 12 + 1 = 33 bytes, so 167 zeros follow and the appended byte
    // lands exactly at offset 200; the bytes before must stay under 200.
    bytes.append(QByteArray(200 - bytes.size(), '\0'));
    bytes.append('\xAB');
    // The given count of 201 includes the final byte.
    return readOf(bytes, 201);
}

namespace {

// The letters "ABC..Z" repeated up to count of them.
QByteArray letters(int count)
{
    QByteArray text;
    // i % 26 wraps the alphabet: a count of 28 gives "A..ZAB".
    for (int i = 0; i < count; ++i)
        text.append(char('A' + i % 26));
    return text;
}

// A DisplayID 1.3 section holding data, of its own length.
QByteArray sectionOf(int productType, const QByteArray &data, unsigned extensions = 0)
{
    // The whole section is its data plus five bytes: a vendor block of 10 payload bytes is 13
    // bytes of data, giving an 18-byte section.
    return DidFixture::section(0x13, unsigned(data.size()), unsigned(productType), data,
                               data.size() + 5, extensions);
}

QByteArray productBase(unsigned extensions)
{
    // The 17-byte payload makes a 20-byte block and a 25-byte base section, which later size sums
    // rely on.
    return sectionOf(3, DidFixture::dataBlock(0x00, 0, hex("4c4744341210000000051a054b57483347")),
                     extensions);
}

} // namespace

QByteArray sectionsAndBytesBehindImage(int sections, const QByteArray &behind)
{
    QByteArray bytes = productBase(unsigned(sections));
    // Each section is announced by the base's extension count and has product type 0.
    for (int i = 0; i < sections; ++i)
        bytes += sectionOf(0, DidFixture::dataBlock(0x7F, 0, hex("001b2111121314151617")));
    bytes += behind;
    // The given count is the whole array: with one section, 25 + 18 + 4 bytes behind = 47.
    return readOf(bytes, bytes.size());
}

QByteArray packedTextSectionsImage(int textLength, int size)
{
    const QByteArray first = sectionOf(0, DidFixture::dataBlock(0x0B, 0, letters(textLength)));
    // 25 is the base section and 8 the second section's block header and section bytes. Example:
    // text 5 makes the first section 13 bytes, so 51 leaves a serial of 5 and a second section of
    // 13. A size below 33 + textLength leaves no letters and a shorter image.
    const int serial = size - 25 - first.size() - 8;
    const QByteArray second = sectionOf(0, DidFixture::dataBlock(0x0A, 0, letters(serial)));
    return readOf(productBase(2) + first + second, size);
}

QList<NamedImage> didChecksumAndSectionImages()
{
    // Each entry's third field matches the count its image was read with; the 512-byte text image
    // gives none.
    return {{QStringLiteral("DisplayID section in an EDID block, wrong section checksum"),
             wrongWrappedChecksumImage(), 256},
            {QStringLiteral("DisplayID base section, wrong checksum, bytes kept behind it"),
             wrongBaseChecksumImage(), 256},
            {QStringLiteral("DisplayID base and extension section, a byte kept behind them"),
             extensionAndKeptByteImage(), 201},
            {QStringLiteral("DisplayID extension section by its length, bytes of its own behind"),
             sectionsAndBytesBehindImage(1, hex("deadbeef")), 47},
            {QStringLiteral("DisplayID extension sections of 18 bytes, bytes of their own behind"),
             sectionsAndBytesBehindImage(2, hex("deadbeef")), 65},
            {QStringLiteral("DisplayID extension section by its length, zeros behind"),
             sectionsAndBytesBehindImage(1, QByteArray(4, '\0')), 47},
            {QStringLiteral("DisplayID extension sections of texts by their lengths"),
             packedTextSectionsImage(5, 51), 51},
            {QStringLiteral("DisplayID extension sections of texts filling 512 bytes"),
             packedTextSectionsImage(242, 512)}};
}

QList<NamedImage> didKeptImages()
{
    return {{QStringLiteral("DisplayID base section, bytes kept behind it"), keptBehindBaseImage(),
             256},
            {QStringLiteral("DisplayID base section, extension sections by their lengths"),
             sectionsByLengthImage(), 256},
            {QStringLiteral("block map, CTA-861, DisplayID product block with kept bytes"),
             blockMapAndKeptProductImage()}};
}

} // namespace VyrTest
