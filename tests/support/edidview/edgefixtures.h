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

// The images above, for realPatternImages().
QList<NamedImage> edgeImages();

} // namespace VyrTest
