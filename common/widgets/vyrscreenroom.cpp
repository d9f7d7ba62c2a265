/*
 * Works out the part of a screen a window may take, and centres a window within that part.
 */
#include "vyrscreenroom.h"

#include <QMargins>
#include <QScreen>
#include <QWidget>

QRect vyrScreenRoom(const QScreen *screen)
{
    if (!screen)
        return QRect();
    const QRect available = screen->availableGeometry();
    // Integer twentieths: an available 1920x1040 loses 96 and 52 on each side, leaving 1728x936.
    const int across = available.width() / 20;
    const int down = available.height() / 20;
    return available.marginsRemoved(QMargins(across, down, across, down));
}

void vyrCentreInRoom(QWidget &window, const QRect &room)
{
    window.move(room.x() + (room.width() - window.width()) / 2,
                room.y() + (room.height() - window.height()) / 2);
}
