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
    QByteArray display = DidFixture::wrapped(0x12, unsigned(product.size()), 0, product);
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
    bytes.append(QByteArray(200 - bytes.size(), '\0'));
    bytes.append('\xAB');
    return readOf(bytes, 201);
}

QList<NamedImage> didChecksumAndSectionImages()
{
    return {{QStringLiteral("DisplayID section in an EDID block, wrong section checksum"),
             wrongWrappedChecksumImage(), 256},
            {QStringLiteral("DisplayID base section, wrong checksum, bytes kept behind it"),
             wrongBaseChecksumImage(), 256},
            {QStringLiteral("DisplayID base and extension section, a byte kept behind them"),
             extensionAndKeptByteImage(), 201}};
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
