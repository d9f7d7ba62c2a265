#pragma once

#include "edidbytes.h"

#include <QByteArray>
#include <QList>

namespace VyrTest {

// CEA-861 data blocks whose kind rests on bytes that an edit of their raw rows can change, or
// that are too short for the IEEE OUI their kind has. A real base block and a CTA-861 block whose
// collection (from image byte 132) holds, in this order:
//   132 vendor-specific data block of OUI 56-34-12 and three payload bytes (66 12 34 56 01 02 03):
//       the OUI 00-0C-03 typed into it makes it an HDMI vendor-specific data block;
//   139 vendor-specific data block of length 2 (62 03 0C): no OUI; a length of 3 would take the
//       bytes 03 0C 00 as the HDMI OUI, so its length list offers no longer one;
//   142 vendor-specific data block of length 1 (61 03);
//   144 vendor-specific video data block of length 2 (E2 01 D8) and vendor-specific audio data
//       block of length 3 (E3 11 D8 5D) at 147, neither long enough for its OUI;
//   151 HDMI vendor-specific data block of no payload (63 03 0C 00): no source address;
//   155 a tag 7 header of length 0 (E0): no extended tag; any longer length would take a zero
//       extended tag, a video capability data block, so its length list offers none.
// A 1080p detailed timing follows at 156 (byte 2 = 0x1C); the checksums fit.
QByteArray ceaVendorKindImage();

// Two vendor-specific data blocks one behind the other, whose rows share their title (in the
// second image until an edit of the first makes it an HDMI vendor-specific data block), and no
// detailed timing (byte 2 =
// 0x0F, 0x10), behind an EDID 1.4 base block as the model writes one; the checksums fit:
// - lengths: 132 a block of length 2 (62 03 0C), whose length 3 would take 03 0C 00 as the HDMI
//   OUI: its length list stops at 2, the first block stays a vendor-specific one;
//   135 a block of OUI 33-22-11 and four payload bytes (67 11 22 33 44 55 66 77);
// - vendor IDs: 132 a block of OUI 12-34-56 and two payload bytes (65 56 34 12 10 00), which the
//   OUI 00-0C-03 typed into it makes HDMI; 138 a block of OUI AB-CD-EF and two payload bytes
//   (65 EF CD AB 01 02).
QByteArray ceaTwoVendorLengthsImage();
QByteArray ceaTwoVendorIdsImage();

// Data blocks read with nothing after their tags, behind an EDID 1.4 base block as the model
// writes one: from byte 132 a vendor-specific data block without its IEEE OUI (60), a
// vendor-specific video and a vendor-specific audio data block of their extended tags alone (E1 01,
// E1 11), a speaker allocation data block of no byte (80), a video capability data block of its
// extended tag alone (E1 00), a data block of tag 6 of no byte (C0), and a video data block of two
// descriptors (42 10 04); no detailed timing. A longer length gives the vendor blocks an OUI.
QByteArray ceaEmptyBlocksImage();

// A real HDMI monitor's collection (video, audio, speaker allocation, HDMI vendor-specific data
// block) and, from image byte 157, a data block of tag 6 that the rows show as raw bytes: a
// Video Format Data Block (CTA-861-I), C5 01 01 01 02 01, whose byte 0 says its descriptors are
// two bytes long (Lvfd - 1 in bits 1-0), two of them; no detailed timing. The checksums fit.
QByteArray ceaVideoFormatImage();

// The images above with their names, for the tests that go over every crafted image.
QList<NamedImage> ceaVendorKindImages();

} // namespace VyrTest
