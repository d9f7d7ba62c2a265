#pragma once

#include <QRect>
#include <QStringList>

class QWidget;

namespace VyrTest {

// What of a shown box a user cannot reach on screen (the available area of a screen), one line
// each: the box when its frame leaves the screen, each button of it off the screen or outside the
// box, the start and end of each line (as laid out: a wrapped line is several) of a text area that
// no scrolling brings into view, each label that shows its text cut off (at its own edge or at the
// edge of the box it stands in, outside a scroll area), and each item of a list or tree (of an open
// branch) shown narrower than its text. Empty when the box, its buttons and every line of its texts
// can be seen.
QStringList unreachableParts(QWidget *box, const QRect &screen);

// A rectangle as the lines above name it: "<width>x<height> at <x>,<y>".
QString rectText(const QRect &rect);

} // namespace VyrTest
