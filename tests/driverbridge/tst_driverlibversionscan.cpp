#include "badfiles.h"
#include "modalboxcloser.h"
#include "recordinguiservice.h"
#include "testskip.h"
#include "vyrdriverbridgeplugin.h"
#include "vyrwidgetuiservice.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

// The scan of a driver file for the library version markers "[WEX LIB=...]", and the
// "&Lib Version Info" dialogs around it.
class tst_DriverLibVersionScan : public QObject
{
    Q_OBJECT

private slots:
    void scan_data();
    void scan();
    void unreadableFile();
    void sameMarkersAsTheWholeTextScan_data();
    void sameMarkersAsTheWholeTextScan();
    void fileThatIsNoDriverFile_data();
    void fileThatIsNoDriverFile();
    void dialogShowsTheMarkers_data();
    void dialogShowsTheMarkers();

private:
    QString writeFile(const QByteArray &bytes);

    QTemporaryDir m_dir;
    int m_files = 0;
};

QString tst_DriverLibVersionScan::writeFile(const QByteArray &bytes)
{
    const QString path = m_dir.filePath(QStringLiteral("driver%1.sys").arg(++m_files));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

void tst_DriverLibVersionScan::scan_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("versions");

    const QString none = QStringLiteral("No Version Information");
    QTest::newRow("two markers") << QByteArray("MZ..[WEX LIB=core 8.1.2]....[WEX LIB=edid 3.04]..")
                                 << QStringList({"WEX LIB=core 8.1.2", "WEX LIB=edid 3.04"});
    QTest::newRow("one marker") << QByteArray("..[WEX LIB=core 8.1.2]..")
                                << QStringList({"WEX LIB=core 8.1.2", none});
    QTest::newRow("unclosed marker ends the scan")
        << QByteArray("[WEX LIB=a][WEX LIB=b] [WEX LIB=c without its bracket")
        << QStringList({"WEX LIB=a", "WEX LIB=b"});
    QTest::newRow("unclosed first marker") << QByteArray("[WEX LIB=a") << QStringList(none);
    QTest::newRow("none, ending in a bracket")
        << QByteArray("no markers [here]") << QStringList(none);
    QTest::newRow("empty file") << QByteArray() << QStringList(none);
    QTest::newRow("case matters") << QByteArray("[wex lib=a][WEX lib=b]") << QStringList(none);
    // The scan goes on one past the '[' of a marker, so a marker inside another is found too.
    QTest::newRow("marker inside a marker") << QByteArray("[WEX LIB=a [WEX LIB=b]")
                                            << QStringList({"WEX LIB=a [WEX LIB=b", "WEX LIB=b"});

    // Driver files are binary: NUL bytes neither end the text nor a marker.
    QByteArray binary("\x7f"
                      "ELF\0\0\0\0",
                      8);
    binary += QByteArray("[WEX LIB=core 1]\0\0\xff\xfe[WEX LIB=x", 30);
    binary += QByteArray(1, '\0');
    binary += QByteArray("y]\0", 3);
    QTest::newRow("NUL bytes inside")
        << binary
        << QStringList(
               {"WEX LIB=core 1", QStringLiteral("WEX LIB=x") + QChar(0) + QStringLiteral("y")});
}

void tst_DriverLibVersionScan::scan()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, versions);

    const QString path = writeFile(bytes);
    QVERIFY(!path.isEmpty());
    VyrDriverBridgePlugIn plugin;
    QCOMPARE(plugin.getDriverLibVersions(path), versions);
}

// The refusal names the file and says why, as the refusals of files that are too large or
// no regular files do.
void tst_DriverLibVersionScan::unreadableFile()
{
    VyrDriverBridgePlugIn plugin;
    const QString missing = m_dir.filePath(QStringLiteral("missing.sys"));
    QCOMPARE(plugin.getDriverLibVersions(missing),
             QStringList(QStringLiteral("Failed to open file: %1 cannot be opened: No such file or "
                                        "directory")
                             .arg(missing)));
    QCOMPARE(plugin.getDriverLibVersions(m_dir.path()),
             QStringList(QStringLiteral("Failed to open file: %1 is a directory, not a file")
                             .arg(m_dir.path())));
}

// The scan as it once was: the whole file as text, each marker copied up to the first
// ']' after it. Its results on well-formed files are the ones to keep.
static QStringList wholeTextScan(const QByteArray &bytes)
{
    const QString text = QString::fromLocal8Bit(bytes.constData(), bytes.size());
    QStringList versions;
    const QString start = QStringLiteral("[WEX LIB=");
    int position = 0;
    for (;;) {
        const int begin = text.indexOf(start, position);
        if (begin < 0)
            break;
        const int end = text.indexOf(QLatin1Char(']'), begin);
        if (end < 0)
            break;
        versions << text.mid(begin + 1, end - begin - 1);
        position = begin + 1;
    }
    if (versions.size() < 2)
        versions << QStringLiteral("No Version Information");
    return versions;
}

void tst_DriverLibVersionScan::sameMarkersAsTheWholeTextScan_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("no marker") << QByteArray("MZ nothing here ] [WEX LIB");
    static const char binary[] = "\x7f"
                                 "ELF\0\x01\x02[WEX LIB=core 8.1]\xff\0[WEX LIB=edid 3]\0\0"
                                 "[WEX LIB=dp 2]";
    QTest::newRow("markers among binary bytes") << QByteArray(binary, sizeof(binary) - 1);
    QTest::newRow("nested markers share a bracket")
        << QByteArray("[WEX LIB=a [WEX LIB=b [WEX LIB=c] [WEX LIB=d]");
    QTest::newRow("brackets before and between")
        << QByteArray("]]][WEX LIB=a]]][WEX LIB=]x[WEX LIB=b]");
    QTest::newRow("text in UTF-8") << QByteArray("[WEX LIB=caf\xc3\xa9 1.0][WEX LIB=\xe2\x82\xac]");
    QTest::newRow("unclosed last marker") << QByteArray("[WEX LIB=a] [WEX LIB=b] [WEX LIB=c");
    QByteArray many;
    for (int i = 0; i < VyrDriverBridgePlugIn::LibVersionScan::MarkerCountLimit; ++i)
        many += "..[WEX LIB=lib" + QByteArray::number(i) + ' ' + QByteArray(i * 7, 'v') + "]";
    QTest::newRow("as many markers as are shown, of up to 80 characters") << many;
    QByteArray longest = "[WEX LIB=" + QByteArray(80 - 8, 'x') + "]";
    QTest::newRow("a marker of 80 characters") << longest + longest;
}

void tst_DriverLibVersionScan::sameMarkersAsTheWholeTextScan()
{
    QFETCH(QByteArray, bytes);

    const QString path = writeFile(bytes);
    QVERIFY(!path.isEmpty());
    VyrDriverBridgePlugIn plugin;
    QCOMPARE(plugin.getDriverLibVersions(path), wholeTextScan(bytes));
}

void tst_DriverLibVersionScan::fileThatIsNoDriverFile_data()
{
    QTest::addColumn<int>("kind"); // a VyrTest::BadFile; None: the file of markers
    QTest::addColumn<QByteArray>("markers");
    QTest::addColumn<QStringList>("versions"); // each a start of the entry

    using VyrTest::BadFile;
    const QString refused = QStringLiteral("Failed to open file: %1 ");
    QTest::newRow("FIFO") << int(BadFile::Fifo) << QByteArray()
                          << QStringList(refused + QStringLiteral("is a FIFO, not a regular file"));
    QTest::newRow("/dev/zero") << int(BadFile::ZeroDevice) << QByteArray()
                               << QStringList(refused + QStringLiteral("is a device"));
    QTest::newRow("4 GiB") << int(BadFile::Huge) << QByteArray()
                           << QStringList(refused
                                          + QStringLiteral("is 4294967296 bytes, more than the "
                                                           "268435456 bytes (256 MiB)"));
    // Each marker reaches the one bracket at the end: once 450 million characters.
    QStringList shown;
    const QString cut =
        (QStringLiteral("WEX LIB=") + QStringLiteral("[WEX LIB=").repeated(10)).left(80) + "...";
    for (int i = 0; i < 10; ++i)
        shown << cut;
    shown << QStringLiteral("... and 9990 more markers, not shown");
    QTest::newRow("10000 markers closed by one bracket")
        << int(BadFile::None) << QByteArray("[WEX LIB=").repeated(10000) + "]" << shown;
    QTest::newRow("a marker past 80 characters")
        << int(BadFile::None) << "[WEX LIB=" + QByteArray(300, 'x') + "]"
        << QStringList{QStringLiteral("WEX LIB=") + QString(72, 'x') + "...",
                       QStringLiteral("No Version Information")};
}

void tst_DriverLibVersionScan::fileThatIsNoDriverFile()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, markers);
    QFETCH(QStringList, versions);

    QString reason;
    const QString path = kind == int(VyrTest::BadFile::None)
                             ? writeFile(markers)
                             : VyrTest::makeBadFile(m_dir, QStringLiteral("bad%1").arg(kind),
                                                    VyrTest::BadFile(kind), &reason);
    QVERIFY(!path.isEmpty());
    VyrDriverBridgePlugIn plugin;
    QStringList found;
    QVERIFY(VyrTest::endsWithin(10000, [&] { found = plugin.getDriverLibVersions(path); }, {path}));
    QCOMPARE(found.size(), versions.size());
    for (int i = 0; i < versions.size(); ++i) {
        const QString expected =
            versions[i].contains(QLatin1String("%1")) ? versions[i].arg(path) : versions[i];
        QVERIFY2(found[i].startsWith(expected), qPrintable(found[i].left(400)));
    }
}

void tst_DriverLibVersionScan::dialogShowsTheMarkers_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: the file does not exist
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("text"); // empty: no message

    QTest::newRow("cancelled") << QByteArray("[WEX LIB=a]") << true << QString();
    QTest::newRow("two markers") << QByteArray("[WEX LIB=a]-[WEX LIB=b]") << false
                                 << "WEX LIB=a\n\rWEX LIB=b\n\r";
    QTest::newRow("one marker") << QByteArray("[WEX LIB=a]") << false
                                << "WEX LIB=a\n\rNo Version Information\n\r";
    QTest::newRow("unreadable")
        << QByteArray() << false
        << "Failed to open file: %1 cannot be opened: No such file or directory\n\r";
    // A line of the box per entry, so that the box fits on an 800x600 screen: line breaks and
    // other control characters inside a marker show as spaces, runs of them as one, and a
    // long marker does not wrap at its spaces.
    QTest::newRow("control characters in a marker") << QByteArray("[WEX LIB=a\r\nb\tc\x0b\x0c"
                                                                  "d][WEX LIB=e]")
                                                    << false << "WEX LIB=a b c d\n\rWEX LIB=e\n\r";
    QTest::newRow("17 markers of 80 line breaks")
        << ("[WEX LIB=" + QByteArray(80, '\n') + "]").repeated(17) << false
        << QStringLiteral("WEX LIB= ...\n\r").repeated(10)
               + "... and 7 more markers, not shown\n\r";
    const QByteArray words =
        "WEX LIB=Display Library 12.34.5678 for the graphics driver, build 2024";
    QString unbroken = QString::fromLatin1(words);
    unbroken.replace(QLatin1Char(' '), QChar(QChar::Nbsp));
    QTest::newRow("12 markers of 70 characters with spaces")
        << ("[" + words + "]").repeated(12) << false
        << (unbroken + "\n\r").repeated(10) + "... and 2 more markers, not shown\n\r";
}

void tst_DriverLibVersionScan::dialogShowsTheMarkers()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, cancel);
    QFETCH(QString, text);

    VyrTest::RecordingUiService ui;
    if (!cancel) {
        const QString path =
            bytes.isEmpty() ? m_dir.filePath(QStringLiteral("missing.sys")) : writeFile(bytes);
        ui.setFileName(path);
        text.replace(QStringLiteral("%1"), path);
    }
    VyrDriverBridgePlugIn plugin;
    plugin.onGetDriverLibVersions();

    QCOMPARE(ui.fileRequests().size(), 1);
    const VyrTest::UiFileRequest request = ui.fileRequests().first();
    QCOMPARE(request.caption, QStringLiteral("Open Driver File"));
    QCOMPARE(request.directory, QDir::currentPath());
    // Driver files first; the scan takes any file.
    QCOMPARE(request.filter, QStringLiteral("Driver Files(*.sys);;All Files (*)"));

    if (text.isEmpty()) {
        QVERIFY(ui.messages().isEmpty());
        return;
    }
    QCOMPARE(ui.messages().size(), 1);
    const VyrTest::UiMessage message = ui.messages().first();
    QCOMPARE(message.icon, VyrUiService::Icon::Information);
    QCOMPARE(message.title, QStringLiteral("LIB VERSIONS:"));
    QCOMPARE(message.text, text);
    QCOMPARE(message.buttons, int(VyrUiService::Ok));

    // The box that shows the text, with its OK, lies on the screen (the offscreen platform's
    // is 800x600).
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    if (screen.size() != QSize(800, 600))
        VYR_SKIP("the box is measured on an 800x600 screen");
    QRect box;
    QRect ok;
    VyrTest::ModalBoxCloser closer;
    closer.setHandler([&](QWidget *shown) {
        box = shown->frameGeometry();
        const QAbstractButton *button = qobject_cast<QMessageBox *>(shown)->button(QMessageBox::Ok);
        ok = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
    });
    VyrWidgetUiService().message(message.icon, message.title, message.text, message.buttons);
    QVERIFY2(screen.contains(box), qPrintable(QStringLiteral("box %1x%2 at %3,%4")
                                                  .arg(box.width())
                                                  .arg(box.height())
                                                  .arg(box.x())
                                                  .arg(box.y())));
    QVERIFY(screen.contains(ok));
}

QTEST_MAIN(tst_DriverLibVersionScan)
#include "tst_driverlibversionscan.moc"
