#include "splashscreen.h"

#include "vyrshowntext.h"

#include <QPainter>

static constexpr Qt::Alignment MessageAlignment = Qt::AlignRight | Qt::AlignTop;
static constexpr Qt::GlobalColor MessageColour = Qt::white;

void SplashScreen::drawContents(QPainter *painter)
{
    painter->setPen(MessageColour);
    // A plug-in's file name wider than the splash screen goes on in the next line, broken
    // anywhere, rather than running past the screen's left edge.
    painter->drawText(rect().adjusted(5, 5, -5, -5), int(MessageAlignment) | Qt::TextWrapAnywhere,
                      vyrShownText(message()));
}

void showSplashMessage(QSplashScreen *splash, const QString &message)
{
    if (splash)
        splash->showMessage(message, MessageAlignment, MessageColour);
}
