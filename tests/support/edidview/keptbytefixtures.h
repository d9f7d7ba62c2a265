#pragma once

#include "edidbytes.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace VyrTest {

// Images made of byte patterns found in displays on the market that an editor must keep byte
// for byte while the user edits another field or confirms a field unchanged.

// An EDID 1.4 (or 1.3) base block: a 1080p detailed timing in slot 0, in slot 1 range limits
// with a secondary GTF curve whose C and J have a half (bytes 13 and 17 odd: C = 40.5 %,
// J = 20.5), in slot 2 a product name. The descriptor of slot 1 starts at byte 72.
QByteArray secondaryGtfImage(bool edid14 = true);

// An EDID 1.4 base block and a DisplayID extension section at 128 whose data blocks are, in
// this order (payload offsets in the image):
//   display parameters (136), 530 x 298 mm, 1920 x 1080, gamma 2.2;
//   video timing range limits (151): 25.00 MHz to FF FF FF, 30-83 kHz, HBlank 80, 56-76 Hz,
//     VBlank 35;
//   product serial number (169): "ABC123" and two zero bytes;
//   general-purpose ASCII string (180): "PANEL-A1" and four zero bytes;
//   Type I detailed timing (195): 1920 x 1080 at 148.5 MHz;
//   Type III short timing (218): 1920 wide, 16:9, 60 Hz.
// The section checksum is byte 221.
QByteArray displayIdPaddedImage();

// A real TV's EDID 1.3 base block and CTA-861 block (data blocks up to byte 58, three detailed
// timings from byte 59) with only byte 2, the offset of the detailed timings, damaged to
// timingOffset (past the block for 0x80 and above); the checksum fits. No row shows the timings.
QByteArray ceaTimingOffsetDamagedImage(quint8 timingOffset = 0x90);

// A real TV's EDID 1.3 base block and CTA-861 block (data blocks up to byte 122, no detailed
// timing) whose HDMI vendor-specific data block (bytes 59-73, length 14) holds fromByte8 in its
// bytes 8-14: by default 0xFF in each, so every optional part is announced, the four latencies
// are "Not Supported", and the HDMI video part announces 7 HDMI VICs and 31 bytes of 3D data
// that the length does not hold. Bytes 123-126 are 0xFF too: no row shows them, so the block has
// no free byte. The checksum fits.
QByteArray ceaHdmiAnnouncingMoreImage(const QByteArray &fromByte8 = QByteArray(7, '\xFF'));

// The TV's blocks of ceaTimingOffsetDamagedImage() with the header of its last data block (byte
// 56, a video capability data block of length 2) changed to length 10: it runs past byte 2 (59)
// into the first detailed timing, so no row shows bytes 56-58. The checksum fits.
QByteArray ceaDataBlockPastTimingsImage();

// A real TV's blocks (those of ceaTimingOffsetDamagedImage()) whose HDMI vendor-specific data
// block (bytes 35-55, length 20; 3D_Structure_ALL and 3D_MASK in bytes 46-49) holds six extended
// 3D entries from byte 50: 20 31 73 80 90 76. The second and third, frame packing in the TV's
// block, are changed to field alternative (3D_Structure 1) and side-by-side (full) (3): HDMI 1.4b
// structures the rows have no kind for. 3D_Structure_ALL (01 40 in the TV's block: side-by-side
// and top-and-bottom) gets frame packing as well (01 41): no sample sets it. The checksum fits.
QByteArray ceaHdmiUnknown3DEntriesImage();

// A real monitor's EDID 1.3 base block and a CTA-861 block with no detailed timing: byte 2 (15)
// ends a video data block of VICs 1 to 10 (bytes 4-14), and bytes 100-110 are 0xAB, padding after
// an empty slot that a reader does not read and no row shows. The checksum fits.
QByteArray ceaBytesInPaddingImage();

// The images above with a name each, for the tests that go over every image.
QList<NamedImage> keptByteImages();

// The bytes a read placed: the first given of the EDID, then 512 - given zeros (an EDID shorter
// than given leaves the image shorter than 512 bytes by as much).
QByteArray readOf(const QByteArray &bytes, int given);

// Short reads of a real display's EDID (a 256-byte EDID with a CTA-861 extension): the driver
// gave fewer bytes than the EDID announces (an extension read that failed), fewer than a first
// block, or nothing; and a 256-byte EDID whose first block announces 255 extensions; and the
// reads below. The image holds the bytes given, the rest is zero; given says how many.
QList<NamedImage> shortReadImages();

// Reads that ended inside or after an extension block: the base block and one byte of its
// CTA-861 block (129 of 256 bytes), and three of the four blocks of a real EDID (384 of 512).
QList<NamedImage> shortBlockReads();

// Reads of a DisplayID base section made of real sections' data blocks: a whole section of 25
// bytes (a vendor-specific block of 17 payload bytes), the first 200 bytes of a section of 245;
// a real 256-byte EDID whose first byte is 0x01, so that no header starts the image; the section
// of 25 bytes followed by its extension sections one behind the other by their lengths, given
// exactly: one of 13 bytes (38 given), that one and one of 172 bytes (210 given), and the one of
// 172 bytes alone with zeros behind it (256 given); and a real display's DisplayID 2.0 section
// of 126 bytes, given whole.
QList<NamedImage> shortDisplayIdReads();

// Images that hold the kinds of blocks, descriptors and entries no sample has, so that every kind
// of row of the tree is shown and edited over the samples and these, each made of a real
// display's blocks and, where no sample has the kind, of bytes written from the standard's layout
// with a real display's values:
// - a real EDID 1.4 base block (continuous frequency) with CVT range limits (48-76 Hz,
//   30-83 kHz, 200 MHz less 0.5, up to 1920 pixels, 16:9 and 16:10, both blankings), four CVT
//   3-byte codes and a colour point descriptor of two white points (D65 and 9300 K);
// - the same base block with a colour management descriptor and a product name;
// - a DisplayID 1.2 extension with product identification ("LGD", code 0x04DA, 2015,
//   "KWH3G"), display device data (a 1920 x 1080 LCD), interface power sequencing and a stereo
//   display interface block;
// - a DisplayID 1.2 extension with a Type II detailed timing (1920 x 1080 reduced blanking), a
//   Type IV block of DMT codes and the VESA and CTA-861 timing bitmaps;
// - a real VTB-EXT block (three detailed timings, the third with analog composite sync) with two
//   CVT 3-byte codes and three standard timings of a real base block after them.
QList<NamedImage> rowKindImages();

// An EDID 1.4 base block whose standard timings (bytes 38-53) are 01 01 FF FF 00 FF 01 FF
// 81 C0 D1 3F 01 00 FF 01: Timing 0 unused, Timing 2 a first byte of 00 (248 pixels wide, which
// the width field does not take). Slot 0 a 1080p detailed timing; slot 1 (bytes 72-89) a
// standard timing descriptor of 81 80 and 00 4F (Timing 1, bytes 79-80) and four unused; slot 2
// (bytes 90-107) a colour point descriptor whose two white points are all zero.
QByteArray standardTimingEdgeImage();

// An EDID 1.4 base block, a VTB-EXT block at 128 with two standard timings, 81 80 and 00 40
// (Timing 1, bytes 135-136: 248 wide), and a DI-EXT block at 256 whose byte 7 (263) is 0x76:
// data enable not used, its polarity bit set, which no row shows.
QByteArray vtbDiExtEdgeImage();

// Every crafted image with byte patterns of real displays that an edit or a save once broke:
// the images whose extensions no block class reads (keptblockfixtures.h), the images above,
// the short reads, the CEA-861 blocks of the test kit (ceatestsupport.h), the images of row
// kinds above, the DisplayID sections with bytes kept behind them (didkeptfixtures.h), and the
// DisplayID sections announced but not held and DisplayID counts at their limit
// (didroomfixtures.h). The whole-editor tests go over them all.
QList<NamedImage> realPatternImages();

} // namespace VyrTest
