#include "didkeptfixtures.h"

#include "model/datablock.h"
#include "vyrtestutil.h"

namespace VyrTest {

namespace {

// The bytes the display gave: the first given of image, zeros behind them up to 512 bytes.
QByteArray given(const QByteArray &image, int count)
{
    return image.left(count) + QByteArray(512 - qMin(count, 512), '\0');
}

} // namespace

QByteArray keptBehindBaseImage()
{
    return given(QByteArray::fromHex("120f020000000c4c2d0000000000000a0b000043112233"), 256);
}

QByteArray sectionsByLengthImage()
{
    // Base: version 1.2, no data block, product type 2, two extensions; each extension section
    // empty.
    return given(QByteArray::fromHex("12000202ea"
                                     "12000000ee"
                                     "12000000ee"),
                 256);
}

QByteArray blockMapAndKeptProductImage()
{
    const QString mapped = QStringLiteral("blockmap-gsm5bee-1.bin");
    QByteArray map(128, '\0');
    map.replace(0, 3, QByteArray::fromHex("f00270"));
    fixChecksum(map);
    // LGD, product code 0x04DA, 2015, no name.
    QByteArray display = QByteArray::fromHex("70120f0000"
                                             "00000c"
                                             "4c4744da0400000000000f00")
                         + '\0' + QByteArray::fromHex("5566000077");
    display[20] = char(DataBlock::computeOneByteCheckSum(bytes(display) + 1, 19));
    display.append(QByteArray(128 - display.size(), '\0'));
    fixChecksum(display);
    return sampleBaseBlock(mapped, 3) + map + readSample(mapped).mid(256, 128) + display;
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
