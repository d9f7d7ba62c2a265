/*
 * Builds the CTA-861 test images whose data blocks have a kind that rests on bytes an edit can
 * change, and lists them by name. Each image is an EDID base block followed by one CTA-861
 * extension built from a hex collection. The collection starts at block byte 4, so the
 * detailed-timing offset is 4 plus the collection's length.
 */
#include "ceavendorfixtures.h"

#include "ceatestsupport.h"
#include "edidimagebuilder.h"

namespace VyrTest {

QByteArray ceaVendorKindImage()
{
    const QByteArray collection = QByteArray::fromHex("66123456010203"
                                                      "62030c"
                                                      "6103"
                                                      "e201d8"
                                                      "e311d85d"
                                                      "63030c00"
                                                      "e0");
    // The collection is 7+3+2+3+4+4+1 = 24 bytes behind the 4-byte header, so d = 28 = 0x1C, the
    // offset byte 2 holds.
    const auto d = static_cast<unsigned>(4 + collection.size());
    return CeaTest::baseBlock() + CeaTest::makeExt(d, 0, collection, 1);
}

namespace {

// An EDID 1.4 base block as the model writes one (few rows: the walks over every image go
// through it) and a CTA-861 block holding collection from byte 4, no detailed timing.
QByteArray withCollection(const QByteArray &collection)
{
    // The offset is again 4 plus the collection's length, e.g. 3 + 8 = 11 bytes give 15 = 0x0F for
    // ceaTwoVendorLengthsImage, and 6 + 6 = 12 give 16 = 0x10 for ceaTwoVendorIdsImage.
    return EdidImageBuilder()
        .edid14()
        .block(CeaTest::makeExt(static_cast<unsigned>(4 + collection.size()), 0, collection))
        .image();
}

} // namespace

QByteArray ceaTwoVendorLengthsImage()
{
    return withCollection(QByteArray::fromHex("62030c"
                                              "6711223344556677"));
}

QByteArray ceaTwoVendorIdsImage()
{
    return withCollection(QByteArray::fromHex("655634121000"
                                              "65efcdab0102"));
}

QByteArray ceaEmptyBlocksImage()
{
    return withCollection(QByteArray::fromHex("60"
                                              "e101"
                                              "e111"
                                              "80"
                                              "e100"
                                              "c0"
                                              "421004"));
}

QByteArray ceaVideoFormatImage()
{
    return CeaTest::imageWithCollection(QByteArray::fromHex("4a900403011412051f1013"
                                                            "23090707"
                                                            "83010000"
                                                            "65030c001000"
                                                            "c50101010201"));
}

QList<NamedImage> ceaVendorKindImages()
{
    // Each entry leaves NamedImage's given at its default of 512.
    return {{QStringLiteral("CEA vendor blocks without their IEEE OUI, tag 7 without its extended "
                            "tag"),
             ceaVendorKindImage()},
            {QStringLiteral("CEA two vendor blocks, the first one's length stops short of HDMI"),
             ceaTwoVendorLengthsImage()},
            {QStringLiteral("CEA two vendor blocks, the first one's IEEE ID makes it HDMI"),
             ceaTwoVendorIdsImage()},
            {QStringLiteral("CEA data block of tag 6 shown as raw bytes, a video format block"),
             ceaVideoFormatImage()},
            {QStringLiteral("CEA data blocks read with nothing after their tags"),
             ceaEmptyBlocksImage()}};
}

} // namespace VyrTest
