#pragma once

#include "edidbytes.h"

#include <QByteArray>
#include <QList>

namespace VyrTest {

// Images whose first block announces DisplayID sections the image does not hold, with a byte no
// section holds in the room where one would stand or at the end of the read; DisplayID extension
// counts (of a 1.x and a 2.0 section) at their limit; DisplayID 2.0 blocks that leave no room for
// another. Made of the product identification block of a real display (week 11, no name) and the
// vendor-specific block of didkeptfixtures.h, or of a real display's DisplayID 2.0 sample.

// A lone DisplayID 1.2 base section of 20 bytes (12 0F 03 .., a stand-alone panel) announcing
// extensions extension sections, of which only the first follows it, at byte 20 (a
// vendor-specific data block, 13 bytes in all), then zeros and a byte CD at foreignAt, in the
// room of the sections never given. The display gave foreignAt + 1 bytes.
QByteArray absentSectionRoomImage(int foreignAt = 230, int extensions = 2);

// A real EDID 1.4 base block announcing two extensions and a DisplayID 1.2 extension section
// wrapped in an EDID extension block at 128 (a product identification data block), then zeros
// and a byte CD at foreignAt, in the room of the second extension block, which the display never
// gave. The display gave foreignAt + 1 bytes.
QByteArray absentEdidBlockRoomImage(int foreignAt = 300);

// An EDID 1.4 base block and a DisplayID 1.2 extension section wrapped in an EDID extension
// block at 128 whose header is 12 0F 03 count (a stand-alone panel announcing count DisplayID
// blocks behind it) and whose data block is a product identification block.
QByteArray displayIdCountImage(int count = 255);

// The DisplayID 2.0 sample displayid20-sdc419c-1.bin (an EDID 1.4 base block and a DisplayID
// 2.0 base section wrapped in an EDID extension block at 128, header 20 79 02 00) with the
// section's extension count set to count and its checksums fixed.
QByteArray displayId20CountImage(int count = 255);

// A real EDID 1.4 base block announcing three extensions, a real CTA-861 block at 128 and a
// DisplayID 1.2 extension section wrapped in an EDID extension block at 256 (12 0F 03 01: a
// stand-alone panel counting one DisplayID block behind it) holding a product identification
// data block. The display gave given bytes: 384 leaves the block the section counts out, 511
// gives 127 bytes of it (a DisplayID block, 70 12 00 00 00 ..., in the place of the fourth).
QByteArray displayIdCountNeverGivenImage(int given = 384);

// An EDID 1.4 base block announcing two extensions and two DisplayID 1.2 extension sections
// wrapped in EDID extension blocks at 128 and 256: the first counts 0 DisplayID blocks behind
// it, the second, which holds a product identification data block, counts 7.
QByteArray displayIdWrongCountsImage();

// A real EDID of six blocks (an EDID 1.4 base block, a CTA-861 block and four DisplayID 1.2
// blocks) whose first DisplayID block, at 256, counts the three behind it, as read: the first
// 512 bytes, so that the last two are left out.
QByteArray displayIdCountPastImageImage();

// A lone DisplayID 1.3 base section of 25 bytes announcing two extension sections, which stand
// at the 128-byte boundaries behind it instead (bytes 128-145 and 256-273, a vendor-specific data
// block each) with zeros between: a layout the editor never writes. The display gave 274 bytes.
QByteArray sectionsAtBlockBoundariesImage();

// The DisplayID 1.2 base section of 25 bytes of a product identification block (the name
// "KWH3G") announcing as many extension sections as places, which stand at those places instead,
// zeros between: sections of sectionSize bytes (a vendor-specific data block each). The display
// gave given bytes, or up to the end of the last section when given is 0.
QByteArray sectionsElsewhereImage(const QList<int> &places, int sectionSize = 28, int given = 0);

// A full image: the DisplayID 2.0 sample displayid20-lgd0784-2.bin (an EDID 1.4 base block
// and two DisplayID 2.0 blocks, the first counting none behind it) with a copy of its second
// block as the fourth, the base block counting three extensions and the first section two
// DisplayID blocks behind it, the checksums fixed. No block can be added.
QByteArray displayId20FullImage();

// The images above with a name each, for the tests that go over every image.
QList<NamedImage> didAbsentRoomImages();

} // namespace VyrTest
