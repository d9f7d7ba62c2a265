#pragma once

// Small builders of DisplayID test sections shared by the DisplayID tests, and the sections of
// the real samples with the reference decoder's text of each.

#include "edidbytes.h"
#include "model/displayid/displayidblock.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>

namespace DidFixture {

// A section {version, length, product type, extension count} followed by the given data
// area (zero-filled to length), its checksum and zeros up to size.
QByteArray section(unsigned version, unsigned length, unsigned productType, const QByteArray &data,
                   int size, unsigned extensions = 0);

// The section wrapped in a 128-byte EDID extension block with both checksums.
QByteArray wrapped(unsigned version, unsigned length, unsigned productType, const QByteArray &data);

// Data-block header and payload.
QByteArray dataBlock(unsigned tag, unsigned revision, const QByteArray &payload);

// A two-block EDID image: a real base block declaring one extension, then the block.
QByteArray edidWith(const QByteArray &extension);

// A 128-byte EDID extension block (tag 0x70) holding two DisplayID 1.2 extension sections: the
// first (block bytes 1-20) with a product identification data block of 12 payload bytes, the
// second right behind the first one's checksum (block bytes 21-33: 12 08 00 00, a vendor-specific
// data block 7F 00 05 01 02 03 04 05 and its checksum 53), then zeros up to the block checksum.
QByteArray twoSectionsBlock();

// A DI-EXT block (tag 0x40, version 1) whose bytes 2-126 are all 0xFF: every reserved bit set.
QByteArray diExtAllOnesBlock();

// An EDID 1.4 base block announcing two extensions, twoSectionsBlock() and diExtAllOnesBlock().
QByteArray secondSectionAndDiExtOnesImage();

// A lone DisplayID 1.2 base section (a stand-alone panel, product type 3) with a display
// parameters data block and no extension, at the start of a 512-byte image.
QByteArray displayIdBaseImage();

// A lone DisplayID 1.2 base section of 25 bytes (a stand-alone panel, no extension) whose one
// data block is a product identification block (bytes 4-23: vendor "LGD", code 0x1234, serial
// number 16, week 5 of 2026, the 5-byte name "KWH3G"), at the start of a 512-byte image; the
// display gave its 25 bytes.
QByteArray productIdSectionImage();

// The section of productIdSectionImage() announcing three extension sections, and the three
// behind it, empty and stand-alone, at bytes 25, 153 and 281 (the image ends at byte 408): what
// three extension sections added to it give.
QByteArray productIdSectionWithExtensionsImage();

// The images above with a name each (and the bytes the display gave of each), for the tests
// that go over every image.
QList<VyrTest::NamedImage> patternImages();

// The reference decoder's text of extension block n: from its heading to the next block's.
QString reportPart(const QString &report, unsigned n);

// A DisplayID section in extension block n of a sample: the sample's padded image (a copy of
// its own for each section) and the reference decoder's text of that block.
struct SampleSection
{
    QString name;
    unsigned n;
    QByteArray image;
    QString part;
};

// Every extension block 1 to 3 of every sample that holds a section DisplayIDBlock reads. Without
// withReports edid-decode is not run and every part is empty: for a list of the sections alone.
QVector<SampleSection> sampleSections(bool withReports = true);

// The DisplayID reader over section s's block.
DisplayIDBlock sectionBlock(SampleSection &s);

} // namespace DidFixture
