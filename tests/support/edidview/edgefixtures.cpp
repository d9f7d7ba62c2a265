#include "edgefixtures.h"

#include "edidimagebuilder.h"
#include "edidtreeharness.h"
#include "vyrtestutil.h"

namespace VyrTest {

QByteArray baseEdgeImage()
{
    // A laptop panel's EDID 1.4 base block; its first detailed timing stays.
    QByteArray base = sampleBaseBlock(QStringLiteral("edid14-digital-lgd04da-4.bin"), 0);
    base[8] = char(quint8(base.at(8)) | 0x80); // the vendor word's reserved bit 15
    base[16] = char(0x80);                     // week 128
    base.replace(25, 10, QByteArray(10, 0));   // every chromaticity code 0
    base[38] = 0;                              // standard timing 0: 00 00, 248 pixels wide
    base[39] = 0;
    const auto descriptor = [](int tag, const QByteArray &data) {
        return QByteArray::fromHex("000000") + char(tag) + '\0' + data;
    };
    base.replace(72, 18, descriptor(0xFB, QByteArray(13, '\xFF')));
    base.replace(90, 18, descriptor(0xF9, QByteArray::fromHex("03008000800080008000800080")));
    // Rates and clock 0, default GTF, then the line feed and blanks.
    base.replace(108, 18, descriptor(0xFD, QByteArray::fromHex("0000000000000a202020202020")));
    return EdidImageBuilder().block(base).image();
}

QList<NamedImage> edgeImages()
{
    return {{QStringLiteral("base block fields at their edges, colour point of 0xFF"),
             baseEdgeImage()}};
}

} // namespace VyrTest
