#pragma once

#include "keptbytefixtures.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtTest>

namespace VyrTest {

class TreeHarness;

// An EDID 1.4 base block whose fields stand at the edges of what their bytes hold, values a
// tree shows that its editors must take again: descriptor 1 a colour point descriptor of 0xFF
// bytes (reserved bits of the low-bit bytes set, both white points at index 255 and x and y
// codes of 1023, no gamma), descriptor 2 a colour management descriptor whose coefficients are
// all -327.68 (0x8000), descriptor 3 a range limits descriptor of rates and clock 0, week of
// manufacture 0x80, colour characteristics all 0, a standard timing of 00 00 (width 248) and
// the reserved bit 15 of the vendor word set.
QByteArray baseEdgeImage();

// The images above, for realPatternImages().
QList<NamedImage> edgeImages();

// Empty when every row of the harness's tree shows what a tree freshly built from the same
// bytes shows; otherwise the first row that differs, in both trees.
QString differenceFromFresh(const TreeHarness &h);

} // namespace VyrTest

// Fails the test unless the tree shows what a fresh build of its image shows.
#define VYR_VERIFY_AS_FRESH(harness)                                                               \
    do {                                                                                           \
        const QString vyrDifference = VyrTest::differenceFromFresh(harness);                       \
        QVERIFY2(vyrDifference.isEmpty(), qPrintable(vyrDifference));                              \
    } while (false)
