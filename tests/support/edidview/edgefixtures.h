#pragma once

#include "edidbytes.h"

#include <QByteArray>
#include <QList>

namespace VyrTest {

// An EDID 1.4 base block whose fields stand at the edges of what their bytes hold, values a
// tree shows and that its editors take again or refuse with their reason: descriptor 1 a colour
// point descriptor of 0xFF bytes (reserved bits of the low-bit bytes set, both white points at
// index 255 and x and y codes of 1023, no gamma), descriptor 2 a colour management descriptor whose
// coefficients are all -327.68 (0x8000), descriptor 3 a range limits descriptor of rates and clock
// 0, week of manufacture 0x80, colour characteristics all 0, a standard timing of 00 00 (width 248)
// and the reserved bit 15 of the vendor word set.
QByteArray baseEdgeImage();

// Values stored that a field of the tree offers no entry or range for, each of which the field
// takes again once another value was set, over a real notebook panel's EDID 1.4 base block:
// - the base block with a manufacturer ID of 00 00, week 60, and a CVT 3-byte code descriptor
//   whose first code (1080 lines) has the aspect bits 11 (15:9); a CTA-861 block with a VESA DTC
//   block of 8 bytes (its kind holds 7, 15 or 31), an HDMI vendor block whose video part has
//   3D_Multi_present 11 (reserved) and an HDMI VIC of 0, a short audio descriptor of format 0
//   and a short video descriptor of VIC 97; a DisplayID extension section with a product
//   identification block of vendor 00 00 00, week 60 and year byte 00 (2000), and a display
//   interface block of type 13 (reserved);
// - the same base block and a real DVI monitor's DI-EXT block with the interface standard 0x99,
//   the data format 0x3C and the gamma table type 11 (reserved) of 5 points.
QByteArray storedValuesImage();
QByteArray diExtStoredValuesImage();

// A real display's base block and a CTA-861 block whose VESA DTC block holds no byte (its kind
// holds 7, 15 or 31) and whose audio and video data blocks hold no descriptor (their kinds hold
// one at least): lengths read that only the lists offer.
QByteArray ceaBelowLeastImage();

// The images above, for realPatternImages().
QList<NamedImage> edgeImages();

} // namespace VyrTest
