#pragma once

#include <QRect>
#include <QStringList>

class QWidget;

namespace VyrTest {

// What of a shown box a user cannot reach on screen (the available area of a screen), one line
// each: the box when its frame leaves the screen, each button of it off the screen or outside the
// box, the start and end of each line (as laid out: a wrapped line is several) of a text area that
// no scrolling brings into view, and each label that shows its text cut off. Empty when the box,
// its buttons and every line of its texts can be seen.
QStringList unreachableParts(QWidget *box, const QRect &screen);

} // namespace VyrTest
