#include "edgefixtures.h"

#include "ceatestsupport.h"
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

QByteArray storedValuesImage()
{
    QByteArray base = sampleBaseBlock(QStringLiteral("edid14-digital-lgd04da-4.bin"), 2);
    base[8] = 0; // manufacturer ID 00 00
    base[9] = 0;
    base[16] = 60; // week 60
    // VESA DTC of 8 bytes; HDMI vendor block (OUI 00 0C 03, 1.0.0.0) with the video part: 3D
    // present, 3D_Multi_present 11, one HDMI VIC 0; an audio descriptor of format 0, 2 channels;
    // a video data block of VIC 97 (0x61, no native flag) and VIC 16.
    const QByteArray collection = hex("a80fa5112233445566"
                                      "6b030c001000000020e02000"
                                      "23010707"
                                      "426110");
    const QByteArray cea =
        CeaTest::makeExt(4u + static_cast<unsigned>(collection.size()), 0x70, collection, 1);
    return EdidImageBuilder()
        .block(base)
        // CVT 3-byte codes (E-EDID 1.4, 3.10.3.8): 1080 lines 15:9 at 60 Hz, three unused.
        .patch(descriptorOffset(2), displayDescriptor(0xF8, hex("011b2c28000000000000000000")))
        .block(cea)
        .displayIdExtension()
        // Vendor 00 00 00, product 0x04DA, serial 0, week 60, year byte 0, no name.
        .displayIdDataBlock(0x00, 0, hex("000000da04000000003c0000"))
        // Display interface type 13 (reserved), 2 links.
        .displayIdDataBlock(0x0F, 0, hex("d2123f07010113000000"))
        .image();
}

QByteArray diExtStoredValuesImage()
{
    QByteArray diExt = sampleImage(QStringLiteral("diext-app9220-1.bin")).mid(128, 128);
    diExt[2] = char(0x99);  // interface standard 0x99
    diExt[8] = char(0x3C);  // data format 0x3C
    diExt[81] = char(0xC5); // gamma table type 11, 5 points
    return EdidImageBuilder()
        .block(sampleBaseBlock(QStringLiteral("edid14-digital-lgd04da-4.bin"), 1))
        .block(diExt)
        .image();
}

QByteArray ceaBelowLeastImage()
{
    return CeaTest::imageWithCollection(QByteArray::fromHex("a0"
                                                            "20"
                                                            "40"
                                                            "23090707"));
}

QList<NamedImage> edgeImages()
{
    return {
        {QStringLiteral("CEA data blocks read below the least of their kinds"),
         ceaBelowLeastImage()},
        {QStringLiteral("base block fields at their edges, colour point of 0xFF"), baseEdgeImage()},
        {QStringLiteral("stored values no field offers: base, CEA-861, DisplayID"),
         storedValuesImage()},
        {QStringLiteral("stored values no list offers: DI-EXT"), diExtStoredValuesImage()}};
}

} // namespace VyrTest
