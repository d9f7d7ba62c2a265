#pragma once

#include <QRect>

class QScreen;
class QWidget;

// The room a window may take on screen: the screen's available area less a margin of a
// twentieth on each side for the frame that a window manager puts around it. Null without a
// screen.
QRect vyrScreenRoom(const QScreen *screen);

// Moves window to the middle of room.
void vyrCentreInRoom(QWidget &window, const QRect &room);
