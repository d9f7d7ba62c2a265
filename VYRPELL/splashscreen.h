#pragma once

#include <QSplashScreen>

class QPainter;

// The start-up splash screen. Its messages name the files of the plug-in folder, which may
// look like rich text: QSplashScreen would lay such a name out as a document and load the
// images it names (a FIFO among them waits for good). This one draws every message as
// plain text, as QSplashScreen draws a message it takes for plain text, with its direction
// controls as replacement characters (vyrShownText()), so that a file's name cannot turn the
// program's own words around, and in as many lines as the splash screen's width needs.
class SplashScreen : public QSplashScreen
{
public:
    using QSplashScreen::QSplashScreen;

protected:
    void drawContents(QPainter *painter) override;
};

// Shows a start-up message on splash (none when null): at the top right, in white.
void showSplashMessage(QSplashScreen *splash, const QString &message);
