// The start-up splash screen as it draws the messages of the start-up, which name the files of
// the plug-in folder.
#include "splashscreen.h"

#include <QPixmap>
#include <QTest>

// The splash screen as it shows message, on a black picture of the program's splash size.
static QImage shown(const QString &message)
{
    QPixmap picture(480, 300);
    picture.fill(Qt::black);
    SplashScreen splash(picture);
    showSplashMessage(&splash, message);
    return splash.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Whether any pixel of image within columns [from, to) is drawn (not black).
static bool inkIn(const QImage &image, int from, int to)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = from; x < to; ++x) {
            if (image.pixel(x, y) != qRgb(0, 0, 0))
                return true;
        }
    }
    return false;
}

// The number of pixel rows of image in which anything is drawn.
static int inkedRows(const QImage &image)
{
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
        rows += inkIn(image.copy(0, y, image.width(), 1), 0, image.width()) ? 1 : 0;
    return rows;
}

class tst_SplashScreen : public QObject
{
    Q_OBJECT

private slots:
    void directionControlsShowReplaced_data();
    void directionControlsShowReplaced();
    void longNameWraps();
};

void tst_SplashScreen::directionControlsShowReplaced_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("drawn"); // drawn as this message is

    // An override in a file's name would draw the program's own words after it backwards.
    QTest::newRow("override") << QStringLiteral("Loading plugin lib\u202Eos.weiv...")
                              << QStringLiteral("Loading plugin lib\uFFFDos.weiv...");
    QTest::newRow("isolates") << QStringLiteral("Initializing \u2067ab\u2069.so plugin...")
                              << QStringLiteral("Initializing \uFFFDab\uFFFD.so plugin...");
}

void tst_SplashScreen::directionControlsShowReplaced()
{
    QFETCH(QString, message);
    QFETCH(QString, drawn);
    QCOMPARE(shown(message), shown(drawn));
}

void tst_SplashScreen::longNameWraps()
{
    // A file's name far wider than the splash screen: the message goes on in further lines,
    // where one line would be cut at the screen's left edge.
    const QImage image =
        shown(QStringLiteral("Loading plugin lib%1.so...").arg(QString(250, QLatin1Char('x'))));
    const QImage oneLine = shown(QStringLiteral("Loading plugin libx.so..."));
    QVERIFY2(inkedRows(image) > 2 * inkedRows(oneLine),
             qPrintable(QStringLiteral("%1 rows drawn").arg(inkedRows(image))));
}

QTEST_MAIN(tst_SplashScreen)
#include "tst_splashscreen.moc"
