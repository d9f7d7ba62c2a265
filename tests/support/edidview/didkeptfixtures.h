#pragma once

#include "edidbytes.h"

#include <QByteArray>
#include <QList>

namespace VyrTest {

// Images with bytes kept behind DisplayID sections and blocks behind a block map, made of real
// displays' data blocks and blocks.

// A lone DisplayID 1.2 base section of 20 bytes (a product identification data block) with
// bytes 20-22 (11 22 33) of its own behind it, then 256 zeros (279 bytes in all). The display
// gave 256.
QByteArray keptBehindBaseImage();

// A lone DisplayID 1.2 base section announcing two extension sections, which follow it one
// behind the other by their lengths (bytes 5-9 and 10-14), then 256 zeros (271 bytes). Read as
// stand-alone sections of 128 bytes, the first extension's block holds the second section
// behind its own. The display gave 256.
QByteArray sectionsByLengthImage();

// A real EDID 1.4 base block announcing three extensions: a block map naming the two blocks
// behind it (F0 02 70), a real CTA-861 block, and a DisplayID 1.2 extension section wrapped in
// an EDID extension block (70 12 0F 00 00) holding a product identification data block with no
// name, followed by its checksum and bytes of its own (55 66 00 00 77, block bytes 21-25).
QByteArray blockMapAndKeptProductImage();

// The images above with a name each, for the tests that go over every image.
QList<NamedImage> didKeptImages();

// A DisplayID section whose checksum is wrong: an EDID 1.4 base block and a DisplayID 1.2
// extension section wrapped in an EDID extension block at 128 holding a product identification
// data block (week 11, no name); its section checksum, byte 148, is 46 where 45 is right, the
// block checksum (byte 255, 8F) matches the bytes as they are.
QByteArray wrongWrappedChecksumImage();

// The lone base section of keptBehindBaseImage() (week 11) with its checksum, byte 19, 44 where
// 43 is right, and the bytes 11 22 33 of its own behind it. The display gave 256.
QByteArray wrongBaseChecksumImage();

// A lone DisplayID 1.2 base section of 20 bytes (product identification, week 11) announcing
// one extension section, which follows it at byte 20 (a vendor-specific data block of 5 bytes,
// 13 bytes in all), zeros, and at byte 200 AB, a byte the base section keeps behind its
// extension sections. The display gave 201.
QByteArray extensionAndKeptByteImage();

// The images above with a name each.
QList<NamedImage> didChecksumAndSectionImages();

// A lone DisplayID 1.3 base section of 25 bytes (product identification: "LGD", code 0x1234,
// the name "KWH3G") announcing sections extension sections, which follow it one behind the other
// by their lengths from byte 25, each of 18 bytes (a vendor-specific data block of 10 payload
// bytes), then the bytes behind, which no section holds. The display gave all of them.
QByteArray sectionsAndBytesBehindImage(int sections, const QByteArray &behind);

// The base section of sectionsAndBytesBehindImage() announcing two extension sections that follow
// it directly by their lengths: a general-purpose ASCII string of textLength letters ("ABC..Z"
// repeated) in the first, at byte 25, and a product serial number of the letters that fill the
// image up to size bytes in the second. The display gave size bytes.
QByteArray packedTextSectionsImage(int textLength, int size);

} // namespace VyrTest
