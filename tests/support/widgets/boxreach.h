#pragma once

#include <QRect>
#include <QStringList>

class QWidget;

namespace VyrTest {

// What of a shown box a user cannot reach or read on screen (the available area of a screen), one
// line each: the box when its frame leaves the screen, each button of it off the screen, outside
// the box or cut by a widget it stands in (outside a scroll area, which scrolls it into view), the
// start and end of each line (as laid out: a wrapped line is several) of a text area that no
// scrolling brings into view, each label that shows its text cut off (at its own edge or at the
// edge of the box it stands in, outside a scroll area), each item of a list or tree (of an open
// branch) shown narrower than its text, and each text it shows (its title, a label, a text area,
// a button, an item) that holds a bidirectional embedding, override or isolate control
// (U+202A-U+202E, U+2066-U+2069), which turns the words after it around. Empty when the box, its
// buttons and every line of its texts can be seen and read.
QStringList unreachableParts(QWidget *box, const QRect &screen);

// A rectangle as the lines above name it: "<width>x<height> at <x>,<y>".
QString rectText(const QRect &rect);

} // namespace VyrTest
