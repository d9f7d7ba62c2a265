#include "badfiles.h"
#include "boxreach.h"
#include "modalboxcloser.h"
#include "recordinguiservice.h"
#include "vyrdriverbridgeplugin.h"
#include "vyrwidgetuiservice.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>
#include <QTextEdit>

// The scan of a driver file for the library version markers "[WEX LIB=...]", and the
// "&Lib Version Info" dialogs around it.
class tst_DriverLibVersionScan : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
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
    // The files a row of dialogShowsTheMarkers() picks.
    enum class DialogFile {
        Written,  // a file of the row's bytes
        Missing,  // nothing there
        LongFifo, // a FIFO at a path of 3842 characters
        LongName, // a name of 4000 characters, longer than a name may be
    };

    QString writeFile(const QByteArray &bytes);
    QString dialogFile(int file, const QByteArray &bytes);

    QTemporaryDir m_dir;
    int m_files = 0;
};

void tst_DriverLibVersionScan::initTestCase()
{
    // The scan reads a file's text with the local 8-bit codec: UTF-8 here, whatever the locale
    // of the run, so that markers of CJK, Arabic or emoji text read as they were written.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
}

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
    // "No Version Information" only where there is none.
    QTest::newRow("one marker") << QByteArray("bin\0[WEX LIB=only 1.0]tail", 26)
                                << QStringList({"WEX LIB=only 1.0"});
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
    // A marker is cut after 80 characters, an emoji (two UTF-16 units) counting as one, and
    // never between the two halves of one.
    const QString rocket = QStringLiteral("\U0001F680");
    QTest::newRow("79 emoji, cut after 80 characters")
        << ("[WEX LIB=" + rocket.repeated(79) + "]").toUtf8()
        << QStringList({"WEX LIB=" + rocket.repeated(72) + "..."});
    QTest::newRow("72 emoji, 80 characters, whole")
        << ("[WEX LIB=" + rocket.repeated(72) + "]").toUtf8()
        << QStringList({"WEX LIB=" + rocket.repeated(72)});
    QTest::newRow("an emoji at the 80th character")
        << ("[WEX LIB=" + QString(71, 'x') + rocket + "y]").toUtf8()
        << QStringList({"WEX LIB=" + QString(71, 'x') + rocket + "..."});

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
// ']' after it. Its markers on well-formed files are the ones to keep.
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
    if (versions.isEmpty())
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
        << QStringList{QStringLiteral("WEX LIB=") + QString(72, 'x') + "..."};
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

// The text of the box: each entry followed by "\n\r".
static QString boxText(const QStringList &entries)
{
    QString text;
    for (const QString &entry : entries)
        text += entry + QStringLiteral("\n\r");
    return text;
}

// count markers "[WEX LIB=<text>]".
static QByteArray markers(const QString &text, int count)
{
    return ("[WEX LIB=" + text.toUtf8() + "]").repeated(count);
}

void tst_DriverLibVersionScan::dialogShowsTheMarkers_data()
{
    QTest::addColumn<int>("file"); // a DialogFile
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("text"); // empty: no message; %1: the file's path
    QTest::addColumn<bool>("whole");   // the box shows the whole text without scrolling

    const int written = int(DialogFile::Written);
    QTest::newRow("cancelled") << written << QByteArray("[WEX LIB=a]") << true << QString()
                               << false;
    QTest::newRow("two markers") << written << QByteArray("[WEX LIB=a]-[WEX LIB=b]") << false
                                 << "WEX LIB=a\n\rWEX LIB=b\n\r" << true;
    QTest::newRow("one marker") << written << QByteArray("[WEX LIB=a]") << false << "WEX LIB=a\n\r"
                                << true;
    QTest::newRow("no marker") << written << QByteArray("bin\0tail", 8) << false
                               << "No Version Information\n\r" << true;
    QTest::newRow("unreadable")
        << int(DialogFile::Missing) << QByteArray() << false
        << "Failed to open file: %1 cannot be opened: No such file or directory\n\r"
        << false; // the length of the temporary folder's path decides
    // A line of the box per entry: line breaks and other control characters inside a marker
    // show as spaces, runs of them as one.
    QTest::newRow("control characters in a marker")
        << written
        << QByteArray("[WEX LIB=a\r\nb\tc\x0b\x0c"
                      "d][WEX LIB=e]")
        << false << "WEX LIB=a b c d\n\rWEX LIB=e\n\r" << true;
    QTest::newRow("17 markers of 80 line breaks")
        << written << ("[WEX LIB=" + QByteArray(80, '\n') + "]").repeated(17) << false
        << QStringLiteral("WEX LIB= ...\n\r").repeated(10) + "... and 7 more markers, not shown\n\r"
        << true;
    const QString words =
        QStringLiteral("Display Library 12.34.5678 for the graphics driver, build 2024");
    QTest::newRow("12 markers of 70 characters with spaces")
        << written << markers(words, 12) << false
        << QStringLiteral("WEX LIB=%1\n\r").arg(words).repeated(10)
               + "... and 2 more markers, not shown\n\r"
        << true;

    // Texts wider or taller than the screen: the box stays on it and scrolls to every line.
    const auto more = [](int count) {
        return count == 1 ? QStringLiteral("... and 1 more marker, not shown")
                          : QStringLiteral("... and %1 more markers, not shown").arg(count);
    };
    const QString cjk = QStringLiteral("显示驱动程序版本").repeated(9); // 72 characters
    QTest::newRow("11 markers of CJK text and a digit")
        << written << markers(cjk + "1", 11) << false
        << boxText(QVector<QString>(10, "WEX LIB=" + cjk + "...").toList() << more(1)) << false;
    const QString fullWidth = QStringLiteral("ＶＥＲＳＩＯＮＬＩＢ").repeated(7) + "Ｗ"; // 71
    QTest::newRow("12 markers of 71 full-width letters")
        << written << markers(fullWidth, 12) << false
        << boxText(QVector<QString>(10, "WEX LIB=" + fullWidth).toList() << more(2)) << false;
    QTest::newRow("one marker of 200 W and 10 of 71")
        << written << markers(QString(200, 'W'), 1) + markers(QString(71, 'W'), 10) << false
        << boxText(QStringList("WEX LIB=" + QString(72, 'W') + "...")
                       + QVector<QString>(9, "WEX LIB=" + QString(71, 'W')).toList()
                   << more(1))
        << false;
    // Thai text and U+FDFD, for which the fonts of a test machine have no glyphs: the lines
    // as wide as the box lets them be, where the last one once lay under the horizontal bar.
    const QString thai =
        QStringLiteral("\u0e01\u0e32\u0e23\u0e17\u0e14\u0e2a\u0e2d\u0e1a").repeated(9);
    for (const int count : {2, 11}) {
        QByteArray bytes;
        for (int marker = 0; marker < count; ++marker)
            bytes += markers(thai + QString::number(marker), 1);
        QStringList shown(
            QVector<QString>(std::min(count, 10), "WEX LIB=" + thai + "...").toList());
        if (count > 10)
            shown << more(count - 10);
        QTest::addRow("%d markers of Thai text", count)
            << written << bytes << false << boxText(shown) << false;
    }
    QTest::newRow("markers of U+FDFD")
        << written << markers(QString(70, QChar(0xFDFD)), 3) << false
        << boxText(QVector<QString>(3, "WEX LIB=" + QString(70, QChar(0xFDFD))).toList()) << false;
    const QString arabic = QStringLiteral("مكتبة عرض الشاشة ");
    const QString devanagari = QStringLiteral("प्रदर्शन पुस्तकालय ");
    QTest::newRow("Arabic and Devanagari")
        << written << markers(arabic.repeated(4), 6) + markers(devanagari.repeated(3), 6) << false
        << boxText(QVector<QString>(6, "WEX LIB=" + arabic.repeated(4).trimmed()).toList()
                       + QVector<QString>(4, "WEX LIB=" + devanagari.repeated(3).trimmed()).toList()
                   << more(2))
        << false;
    const QString rocket = QStringLiteral("\U0001F680"); // two UTF-16 units
    QTest::newRow("emoji")
        << written << markers(rocket.repeated(80), 12) << false
        << boxText(QVector<QString>(10, "WEX LIB=" + rocket.repeated(72) + "...").toList()
                   << more(2))
        << false;
    // A right-to-left override in a marker is passed on as found; the box shows it as a
    // replacement character, so it cannot draw the rest of the line backwards.
    QTest::newRow("a right-to-left override in a marker")
        << written << markers(QStringLiteral("\u202Enox 1.0"), 2) << false
        << boxText(QVector<QString>(2, QStringLiteral("WEX LIB=\u202Enox 1.0")).toList()) << true;
    QTest::newRow("a FIFO at a path of 3842 characters")
        << int(DialogFile::LongFifo) << QByteArray() << false
        << "Failed to open file: %1 is a FIFO, not a regular file\n\r" << false;
    QTest::newRow("a file name of 4000 characters")
        << int(DialogFile::LongName) << QByteArray() << false
        << "Failed to open file: %1 cannot be read: File name too long\n\r" << false;
}

QString tst_DriverLibVersionScan::dialogFile(int file, const QByteArray &bytes)
{
    switch (DialogFile(file)) {
    case DialogFile::Written:
        return writeFile(bytes);
    case DialogFile::Missing:
        return m_dir.filePath(QStringLiteral("missing.sys"));
    case DialogFile::LongFifo: {
        // Through folders of 200-character names: a name holds at most 255 bytes.
        const int length = 3842;
        QString folder;
        while (length - m_dir.path().size() - folder.size() > 256)
            folder += QString(200, QLatin1Char('d')) + QLatin1Char('/');
        if (!QDir(m_dir.path()).mkpath(folder))
            return QString();
        QString reason;
        const QString name =
            folder + QString(length - m_dir.path().size() - 1 - folder.size(), QLatin1Char('f'));
        const QString path = VyrTest::makeBadFile(m_dir, name, VyrTest::BadFile::Fifo, &reason);
        return path.size() == length ? path : QString();
    }
    case DialogFile::LongName:
        return m_dir.filePath(QString(4000, QLatin1Char('n')));
    }
    return QString();
}

void tst_DriverLibVersionScan::dialogShowsTheMarkers()
{
    QFETCH(int, file);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, cancel);
    QFETCH(QString, text);
    QFETCH(bool, whole);

    VyrTest::RecordingUiService ui;
    if (!cancel) {
        const QString path = dialogFile(file, bytes);
        QVERIFY(!path.isEmpty());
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
    QVERIFY(message.scrolling);

    // The box that shows the text, with its OK, lies on the screen (of each size the test runs
    // at), and every line can be scrolled into view from its start to its end.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QStringList unreachable;
    QStringList lines;
    bool scrolls = true;
    bool scrollsAcross = true;
    VyrTest::ModalBoxCloser closer;
    closer.setHandler([&](QWidget *shown) {
        const auto *answers = shown->findChild<QDialogButtonBox *>();
        const auto *area = shown->findChild<QTextEdit *>();
        QVERIFY(answers && answers->button(QDialogButtonBox::Ok) && area);
        unreachable = VyrTest::unreachableParts(shown, screen);
        lines = area->toPlainText().split(QLatin1Char('\n'));
        scrollsAcross = area->horizontalScrollBar()->isVisible();
        scrolls = scrollsAcross || area->verticalScrollBar()->isVisible();
    });
    VyrWidgetUiService().scrollingMessage(message.icon, message.title, message.text,
                                          message.buttons);
    QCOMPARE(closer.boxes().size(), 1);
    QVERIFY2(unreachable.isEmpty(), qPrintable(unreachable.join(QStringLiteral("; "))));
    // A line wider than the box (a long path, with the reason at its end) wraps: it is read
    // without scrolling across.
    QVERIFY(!scrollsAcross);
    QStringList entries = text.split(QStringLiteral("\n\r"));
    entries.removeLast();
    // The box shows a right-to-left override as a replacement character.
    entries.replaceInStrings(QStringLiteral("\u202E"), QString(QChar::ReplacementCharacter));
    QCOMPARE(lines, entries);
    if (whole)
        QVERIFY(!scrolls);
}

QTEST_MAIN(tst_DriverLibVersionScan)
#include "tst_driverlibversionscan.moc"
