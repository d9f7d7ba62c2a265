#include "vyrscreenroom.h"

#include <QMargins>
#include <QScreen>

QRect vyrScreenRoom(const QScreen *screen)
{
    if (!screen)
        return QRect();
    const QRect available = screen->availableGeometry();
    const int across = available.width() / 20;
    const int down = available.height() / 20;
    return available.marginsRemoved(QMargins(across, down, across, down));
}
