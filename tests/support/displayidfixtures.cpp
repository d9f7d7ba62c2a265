/*
 * Builds DisplayID byte images for tests. section writes a header, its data and a checksum into a
 * buffer of fixed size; wrapped puts a section in a 128-byte block with its own checksum; the
 * image builders combine these with a sample base block into whole images. sampleSections keeps
 * each sample block from 1 to 3 that DisplayIDBlock reads with a nonzero size, and sectionBlock
 * builds that same block again from a SampleSection.
 */
#include "displayidfixtures.h"

#include "edidbytes.h"
#include "edidreport.h"
#include "model/datablock.h"
#include "vyrtestutil.h"

using VyrTest::bytes;

namespace DidFixture {

// Header bytes 0 to 3, data from byte 4, and at 4 + length a checksum over the bytes before it,
// written only when it fits within size.
QByteArray section(unsigned version, unsigned length, unsigned productType, const QByteArray &data,
                   int size, unsigned extensions)
{
    QByteArray s(size, '\0');
    s[0] = char(version);
    s[1] = char(length);
    s[2] = char(productType);
    s[3] = char(extensions);
    s.replace(4, data.size(), data);
    // replace can grow s past size when data is long; left trims it back.
    s = s.left(size);
    if (4 + int(length) < size)
        s[4 + int(length)] = char(DataBlock::computeOneByteCheckSum(bytes(s), 4 + length));
    return s;
}

QByteArray wrapped(unsigned version, unsigned length, unsigned productType, const QByteArray &data)
{
    QByteArray block(128, '\0');
    block[0] = char(0x70);
    const QByteArray s = section(version, length, productType, data, 127);
    block.replace(1, 127, s);
    block = block.left(128);
    // Written last, over byte 127 of the section, so the block as a whole sums to zero.
    block[127] = char(DataBlock::computeOneByteCheckSum(bytes(block), 127));
    return block;
}

QByteArray dataBlock(unsigned tag, unsigned revision, const QByteArray &payload)
{
    QByteArray b(3, '\0');
    b[0] = char(tag);
    b[1] = char(revision);
    // The third header byte holds the payload size, so dataBlock(1, 0, twelve bytes) gives 15
    // bytes.
    b[2] = char(payload.size());
    return b + payload;
}

QByteArray edidWith(const QByteArray &extension)
{
    return VyrTest::sampleBaseBlock(QStringLiteral("displayid13-boe0aba-1.bin"), 1) + extension;
}

QByteArray twoSectionsBlock()
{
    const QByteArray productId =
        dataBlock(0x00, 0, QByteArray::fromHex("4c4744da0400000000000f00"));
    QByteArray block = wrapped(0x12, unsigned(productId.size()), 0, productId);
    const QByteArray second = QByteArray::fromHex("120800007f0005010203040553");
    // The second section starts just past the first one's checksum: 1 + 4 + 15 + 1 = byte 21.
    block.replace(1 + 4 + productId.size() + 1, second.size(), second);
    // Recomputed because the second section changed the bytes covered by the block checksum.
    block[127] = char(DataBlock::computeOneByteCheckSum(bytes(block), 127));
    return block;
}

QByteArray diExtAllOnesBlock()
{
    QByteArray block(128, '\xFF');
    block[0] = char(0x40);
    block[1] = char(0x01);
    block[127] = char(DataBlock::computeOneByteCheckSum(bytes(block), 127));
    return block;
}

QByteArray secondSectionAndDiExtOnesImage()
{
    QByteArray image = VyrTest::sampleBaseBlock(QStringLiteral("displayid13-boe0aba-1.bin"), 2)
                       + twoSectionsBlock() + diExtAllOnesBlock();
    // Padded with zeros to 512 bytes, the size the block readers here are given.
    return image + QByteArray(512 - image.size(), '\0');
}

QByteArray displayIdBaseImage()
{
    // 530 x 298 mm, 1920 x 1080, gamma 2.2, 8 bits per colour.
    const QByteArray parameters =
        dataBlock(0x01, 0, QByteArray::fromHex("b414a40b8007380481784d77"));
    return section(0x12, unsigned(parameters.size()), 3, parameters, 512);
}

QByteArray productIdSectionImage()
{
    const QByteArray productId =
        dataBlock(0x00, 0, QByteArray::fromHex("4c4744341210000000051a054b57483347"));
    return section(0x12, unsigned(productId.size()), 3, productId, 512);
}

QByteArray productIdSectionWithExtensionsImage()
{
    QByteArray image = productIdSectionImage();
    // The product identification section is 4 + 20 + 1 = 25 bytes, so the next section starts at
    // byte 25.
    constexpr int Base = 25;
    const QByteArray extension = section(0x12, 0, 0, QByteArray(), 128);
    // Three empty 128-byte sections fill bytes 25 to 408.
    for (int n = 0; n < 3; ++n)
        image.replace(Base + 128 * n, 128, extension);
    // The first section is rewritten with its own bytes 4 to 23 but an extension count of 3, and a
    // new checksum at byte 24.
    image.replace(0, Base, section(0x12, 20, 3, image.mid(4, 20), Base, 3));
    return image;
}

QList<VyrTest::NamedImage> patternImages()
{
    return {{QStringLiteral("DisplayID second section in a block, DI-EXT reserved bits set"),
             secondSectionAndDiExtOnesImage()},
            {QStringLiteral("DisplayID base section alone"), displayIdBaseImage()},
            {QStringLiteral("DisplayID base section of a product identification block, 25 bytes"),
             productIdSectionImage(), 25}};
}

QString reportPart(const QString &report, unsigned n)
{
    return VyrTest::reportPart(report,
                               QStringLiteral("Block %1, DisplayID Extension Block:").arg(n));
}

QVector<SampleSection> sampleSections(bool withReports)
{
    QVector<SampleSection> sections;
    for (const QString &name : VyrTest::sampleNames()) {
        const QByteArray file = VyrTest::readSample(name);
        QByteArray image = VyrTest::sampleImage(name);
        const QString report =
            withReports ? VyrTest::edidDecode(file, {QStringLiteral("-s")}) : QString();
        // Looks at blocks 1 to 3 only while the file goes past 128n bytes; each reader gets the
        // bytes left up to 512.
        for (unsigned n = 1; n < 4 && 128 * n < unsigned(file.size()); ++n) {
            DisplayIDBlock b(bytes(image) + 128 * n, 512 - 128 * n, 128 * n, nullptr);
            if (b.GetBlockSize() != 0)
                sections.append({name, n, image, reportPart(report, n)});
        }
    }
    return sections;
}

DisplayIDBlock sectionBlock(SampleSection &s)
{
    return DisplayIDBlock(bytes(s.image) + 128 * s.n, 512 - 128 * s.n, 128 * s.n, nullptr);
}

} // namespace DidFixture
