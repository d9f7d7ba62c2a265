#include "keptbytefixtures.h"

#include "ceatestsupport.h"
#include "descriptorfixtures.h"
#include "edidimagebuilder.h"
#include "keptblockfixtures.h"
#include "vyrtestutil.h"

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

QByteArray ceaDataBlockPastTimingsImage()
{
    QByteArray image = readSample(QStringLiteral("cta-basic-sny4803-3.bin"));
    image[128 + 56] = '\xEA'; // was 0xE2
    fixChecksum(image, 128);
    return image;
}

QList<NamedImage> keptByteImages()
{
    return {{QStringLiteral("secondary GTF with halves, EDID 1.4"), secondaryGtfImage(true)},
            {QStringLiteral("secondary GTF with halves, EDID 1.3"), secondaryGtfImage(false)},
            {QStringLiteral("DisplayID padded texts, FF FF FF clock"), displayIdPaddedImage()}};
}

QList<NamedImage> shortReadImages()
{
    const QByteArray edid = readSample(QStringLiteral("cta-basic-dela0a4-1.bin"));
    // The bytes a read placed: the first given of the EDID, zeros behind them.
    const auto read = [](const QByteArray &bytes, int given) {
        return bytes.left(given) + QByteArray(512 - qMin(given, 512), '\0');
    };
    QByteArray announces255 = edid;
    announces255[126] = char(255);
    announces255[127] = char(quint8(edid.at(127)) + quint8(edid.at(126)) - 255);
    return {{QStringLiteral("short read, 128 of 256 bytes"), read(edid, 128), 128},
            {QStringLiteral("short read, 200 of 256 bytes"), read(edid, 200), 200},
            {QStringLiteral("short read, 127 bytes"), read(edid, 127), 127},
            {QStringLiteral("short read, 100 bytes"), read(edid, 100), 100},
            {QStringLiteral("short read, 1 byte"), read(edid, 1), 1},
            {QStringLiteral("short read, 0 bytes"), read(edid, 0), 0},
            {QStringLiteral("short read, 256 bytes announcing 255 extensions"),
             read(announces255, 256), 256}};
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
    return images;
}

} // namespace VyrTest
