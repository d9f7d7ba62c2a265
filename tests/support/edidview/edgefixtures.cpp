#include "edgefixtures.h"

#include "descriptorfixtures.h"
#include "edidimagebuilder.h"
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
    return EdidImageBuilder()
        .block(base)
        .patch(descriptorOffset(1), displayDescriptor(0xFB, QByteArray(13, '\xFF')))
        .patch(descriptorOffset(2), displayDescriptor(0xF9, hex("03008000800080008000800080")))
        // Rates and clock 0, default GTF, then the line feed and blanks.
        .patch(descriptorOffset(3), displayDescriptor(0xFD, hex("0000000000000a202020202020")))
        .image();
}

QList<NamedImage> edgeImages()
{
    return {{QStringLiteral("base block fields at their edges, colour point of 0xFF"),
             baseEdgeImage()}};
}

} // namespace VyrTest
