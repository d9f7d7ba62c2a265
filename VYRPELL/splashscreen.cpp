#include "splashscreen.h"

#include <QPainter>

static constexpr Qt::Alignment MessageAlignment = Qt::AlignRight | Qt::AlignTop;
static constexpr Qt::GlobalColor MessageColour = Qt::white;

void SplashScreen::drawContents(QPainter *painter)
{
    painter->setPen(MessageColour);
    painter->drawText(rect().adjusted(5, 5, -5, -5), int(MessageAlignment), message());
}

void showSplashMessage(QSplashScreen *splash, const QString &message)
{
    if (splash)
        splash->showMessage(message, MessageAlignment, MessageColour);
}
