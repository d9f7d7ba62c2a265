/*
 * Qt Test cases for the application logger and its sinks: composing a line with its time stamp and
 * type prefix, filtering by the logger's mask and by each sink's own mask, delivery order,
 * replacing and removing sinks, the text-window sink's colours and plain-text display, and the
 * file sink. RecordingSink appends every delivered line to a list that several sinks can share, so
 * a test can check both what arrived and in what order. afterTimeStamp strips the leading clock
 * stamp so that lines can be compared exactly. Each test builds its own VyrApplicationLogger,
 * registers sinks with AddLogger, calls PrintLog and then inspects what reached the sinks.
 */
#include "fifohangguard.h"
#include "vyrapplicationlogger.h"
#include "vyrfilelogger.h"
#include "vyrtextwindowlog.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

// A sink that records what reaches it, in a list shared with other sinks so the
// order of delivery shows.
class RecordingSink : public VyrBaseLogger
{
public:
    // One delivery: the name of the sink that received it, the type as a plain integer (untyped
    // lines arrive as 0xFFFFFFFF), and the composed line.
    struct Entry
    {
        QString sink;
        quint32 type;
        QString line;
    };

    // The mask defaults to all bits, so the sink itself passes every type unless a test narrows
    // it; entries is not owned and must outlive the sink.
    RecordingSink(const QString &name, QList<Entry> *entries, unsigned int mask = 0xFFFFFFFFu)
        : VyrBaseLogger(mask)
        , m_sinkName(name)
        , m_entries(entries)
    {}

    // Appends in call order, so a list shared by several sinks records the order of delivery
    // across all of them.
    void OnLogStringOut(AppLogType type, const QString &line) override
    {
        m_entries->append({m_sinkName, static_cast<quint32>(type), line});
    }

private:
    QString m_sinkName;
    QList<Entry> *m_entries;
};

// "[HH:mm:ss:zzz]" followed by the rest of the line.
static QString afterTimeStamp(const QString &line)
{
    // Static, so the pattern is built once; anchored at the start and digits only, so only a
    // leading stamp such as "[12:34:56:789]" matches.
    static const QRegularExpression stamp(QStringLiteral("^\\[\\d\\d:\\d\\d:\\d\\d:\\d\\d\\d\\]"));
    const QRegularExpressionMatch match = stamp.match(line);
    // A missing stamp is marked instead of being passed through, so a comparison against the bare
    // text fails visibly.
    if (!match.hasMatch())
        return QStringLiteral("<no time stamp> ") + line;
    // For example, "[12:34:56:789]INFO: x" has a captured length of 14 and leaves "INFO: x".
    return line.mid(match.capturedLength());
}

static QColor lastParagraphColour(const QTextEdit &edit)
{
    const QTextBlock block = edit.document()->lastBlock();
    // Reads only the first fragment of the last paragraph, so a line is judged by the colour it
    // starts with.
    return block.begin().fragment().charFormat().foreground().color();
}

class tst_Logger : public QObject
{
    Q_OBJECT

private slots:
    void composedLine_data();
    void composedLine();
    void maskFilters_data();
    void maskFilters();
    void untypedLineIgnoresMask();
    void sinksInNameOrder();
    void sinkReplacedAndRemoved();
    void textWindowColours_data();
    void textWindowColours();
    void textWindowShowsLinesAsTheyAre_data();
    void textWindowShowsLinesAsTheyAre();
    void textWindowOutlivesItsWidget();
    void fileSink_data();
    void fileSink();
    void fileSinkThatCannotOpen();
};

void tst_Logger::composedLine_data()
{
    QTest::addColumn<quint32>("type");
    QTest::addColumn<QString>("prefix");

    QTest::newRow("information") << 1u << "INFO: ";
    QTest::newRow("warning") << 2u << "WARNING: ";
    QTest::newRow("error") << 4u << "ERROR: ";
    QTest::newRow("test value") << 8u << "TEST: ";
    QTest::newRow("network") << 16u << "NETWORK: ";
    QTest::newRow("network failure") << 32u << "NETWORK FAIL: ";
    QTest::newRow("performance") << 64u << "PERFORMANCE: ";
    // Only the seven single-bit types get a prefix; zero, combinations and unknown bits get none.
    QTest::newRow("zero") << 0u << "";
    QTest::newRow("two bits") << 3u << "";
    QTest::newRow("unknown bit") << 128u << "";
    QTest::newRow("all bits") << 0xFFFFFFFFu << "";
}

void tst_Logger::composedLine()
{
    QFETCH(quint32, type);
    QFETCH(QString, prefix);

    // All bits are set, so the mask cannot interfere with composing.
    VyrApplicationLogger logger(0xFFFFFFFFu);
    QString line;
    logger.ComposeString(static_cast<AppLogType>(type), QStringLiteral("Plugin Init end"), line);
    QCOMPARE(afterTimeStamp(line), prefix + QStringLiteral("Plugin Init end"));
}

void tst_Logger::maskFilters_data()
{
    QTest::addColumn<quint32>("mask");
    QTest::addColumn<quint32>("type");
    QTest::addColumn<bool>("passes");

    // A type passes when it shares any bit with the mask: 5 & 2 = 0 is dropped, 5 & 4 = 4 passes.
    QTest::newRow("mask 5 drops a warning") << 5u << 2u << false;
    QTest::newRow("mask 5 passes an error") << 5u << 4u << true;
    QTest::newRow("mask 5 passes information") << 5u << 1u << true;
    // Type 3 & mask 2 = 2 passes, but 3 & 4 = 0 is dropped, so a combined type needs only one
    // matching bit.
    QTest::newRow("type 3 passes mask 1") << 1u << 3u << true;
    QTest::newRow("type 3 passes mask 2") << 2u << 3u << true;
    QTest::newRow("type 3 dropped by mask 4") << 4u << 3u << false;
    QTest::newRow("mask 0 drops information") << 0u << 1u << false;
    QTest::newRow("mask 0 drops everything") << 0u << 0xFFFFFFFFu << false;
    // 125 is binary 1111101: every bit up to 64 except the warning bit.
    QTest::newRow("mask 125 drops a warning") << 125u << 2u << false;
    QTest::newRow("mask 125 passes performance") << 125u << 64u << true;
}

void tst_Logger::maskFilters()
{
    QFETCH(quint32, mask);
    QFETCH(quint32, type);
    QFETCH(bool, passes);

    QList<RecordingSink::Entry> entries;
    VyrApplicationLogger logger(0xFFFFFFFFu);
    // The sink passes everything here, so only the logger's own mask decides.
    logger.AddLogger("sink", QSharedPointer<VyrBaseLogger>(new RecordingSink("sink", &entries)));
    logger.setMask(mask);
    logger.PrintLog(static_cast<AppLogType>(type), QStringLiteral("text"));
    QCOMPARE(entries.size(), passes ? 1 : 0);

    // A sink's own mask applies after the application logger's.
    entries.clear();
    logger.setMask(0xFFFFFFFFu);
    // Adding under the same name replaces the first sink, so only this narrowed sink receives; the
    // same rows must now hold at the sink level.
    logger.AddLogger("sink",
                     QSharedPointer<VyrBaseLogger>(new RecordingSink("sink", &entries, mask)));
    logger.PrintLog(static_cast<AppLogType>(type), QStringLiteral("text"));
    QCOMPARE(entries.size(), passes ? 1 : 0);
}

void tst_Logger::untypedLineIgnoresMask()
{
    QList<RecordingSink::Entry> entries;
    // Mask 0 drops every typed line, so any entry must come from the untyped overload.
    VyrApplicationLogger logger(0);
    logger.AddLogger("one", QSharedPointer<VyrBaseLogger>(new RecordingSink("one", &entries)));
    logger.AddLogger("two", QSharedPointer<VyrBaseLogger>(new RecordingSink("two", &entries)));

    logger.PrintLog(AppLogError, QStringLiteral("dropped"));
    logger.PrintLog(QStringLiteral("always"));

    QCOMPARE(entries.size(), 2);
    for (const RecordingSink::Entry &entry : qAsConst(entries)) {
        // Untyped lines reach sinks with every type bit set.
        QCOMPARE(entry.type, 0xFFFFFFFFu);
        QCOMPARE(afterTimeStamp(entry.line), QStringLiteral("always"));
    }
    // Composed once: every sink gets the very same line.
    QCOMPARE(entries.at(0).line, entries.at(1).line);
}

void tst_Logger::sinksInNameOrder()
{
    QList<RecordingSink::Entry> entries;
    VyrApplicationLogger logger(0xFFFFFFFFu);
    // The names are chosen so that insertion order, case-insensitive order and byte order all
    // differ.
    for (const char *name : {"b", "a", "B", "widgetLogger", "aa"})
        logger.AddLogger(name, QSharedPointer<VyrBaseLogger>(new RecordingSink(name, &entries)));
    logger.PrintLog(AppLogInfo, QStringLiteral("x"));

    QStringList order;
    for (const RecordingSink::Entry &entry : qAsConst(entries))
        order << entry.sink;
    // Byte-wise order of the names: upper case before lower case.
    QCOMPARE(order, QStringList({"B", "a", "aa", "b", "widgetLogger"}));
}

void tst_Logger::sinkReplacedAndRemoved()
{
    QList<RecordingSink::Entry> entries;
    bool firstReleased = false;
    VyrApplicationLogger logger(0xFFFFFFFFu);
    // The deleter records when the first sink is released, which shows that replacing it drops the
    // logger's reference right away, not when the logger is destroyed.
    logger.AddLogger("a", QSharedPointer<VyrBaseLogger>(new RecordingSink("first", &entries),
                                                        [&firstReleased](VyrBaseLogger *sink) {
                                                            firstReleased = true;
                                                            delete sink;
                                                        }));
    logger.AddLogger("a", QSharedPointer<VyrBaseLogger>(new RecordingSink("second", &entries)));
    QVERIFY(firstReleased);

    logger.PrintLog(AppLogInfo, QStringLiteral("x"));
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.at(0).sink, QStringLiteral("second"));

    logger.RemoveLogger("a");
    // Removing a name that was never added must leave the logger usable.
    logger.RemoveLogger("never added");
    logger.PrintLog(AppLogInfo, QStringLiteral("y"));
    // The count stays at 1: nothing was delivered after the removal.
    QCOMPARE(entries.size(), 1);
}

void tst_Logger::textWindowColours_data()
{
    QTest::addColumn<quint32>("type");
    QTest::addColumn<QColor>("colour");

    // Each line follows an error line, so a type without a colour stays red.
    QTest::newRow("information") << 1u << QColor(Qt::black);
    QTest::newRow("warning") << 2u << QColor(Qt::blue);
    QTest::newRow("error") << 4u << QColor(Qt::red);
    QTest::newRow("test value") << 8u << QColor(Qt::darkCyan);
    QTest::newRow("network") << 16u << QColor(Qt::darkGreen);
    QTest::newRow("network failure") << 32u << QColor(Qt::magenta);
    QTest::newRow("performance") << 64u << QColor(Qt::blue);
    QTest::newRow("two bits keep the colour") << 3u << QColor(Qt::red);
    QTest::newRow("untyped keeps the colour") << 0xFFFFFFFFu << QColor(Qt::red);
}

void tst_Logger::textWindowColours()
{
    QFETCH(quint32, type);
    QFETCH(QColor, colour);

    QTextEdit edit;
    VyrApplicationLogger logger(0xFFFFFFFFu);
    logger.AddLogger("widgetLogger", QSharedPointer<VyrBaseLogger>(new VyrTextWindowLog(&edit)));

    // An error line first sets red, so a type without its own colour can be seen inheriting it.
    logger.PrintLog(AppLogError, QStringLiteral("before"));
    QCOMPARE(lastParagraphColour(edit), QColor(Qt::red));
    // The row value 0xFFFFFFFF selects the untyped PrintLog overload.
    if (type == 0xFFFFFFFFu)
        logger.PrintLog(QStringLiteral("line"));
    else
        logger.PrintLog(static_cast<AppLogType>(type), QStringLiteral("line"));

    QCOMPARE(edit.document()->blockCount(), 2);
    // The expected prefix comes from VyrBaseLogger::typePrefix rather than being spelled out here.
    QCOMPARE(afterTimeStamp(edit.document()->lastBlock().text()),
             VyrBaseLogger::typePrefix(static_cast<AppLogType>(type)) + QStringLiteral("line"));
    QCOMPARE(lastParagraphColour(edit), colour);
}

void tst_Logger::textWindowShowsLinesAsTheyAre_data()
{
    QTest::addColumn<quint32>("type");
    // %1 is replaced with the guard's FIFO path before logging.
    QTest::addColumn<QString>("text"); // %1: a FIFO that nothing writes to
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("shown"); // empty: the text as it is

    // A machine file's value quoted by a refusal: shown as it is, without a heading or picture.
    QTest::newRow("heading and a picture on a FIFO")
        << 4u << QStringLiteral("index: <h1>HUGE</h1><img src='%1'>") << QColor(Qt::red)
        << QString();
    QTest::newRow("entity and bold")
        << 1u << QStringLiteral("a &amp; <b>b</b>") << QColor(Qt::black) << QString();
    QTest::newRow("untyped markup keeps the colour")
        << 0xFFFFFFFFu << QStringLiteral("<font color=green><img src=\"%1\"></font>")
        << QColor(Qt::red) << QString();
    // A right-to-left override or isolate in a quoted name would draw the rest of the line
    // backwards: it shows as a replacement character.
    QTest::newRow("direction controls in a file name")
        << 4u << QStringLiteral("/tmp/a\u202Egpj.exe\u2067x cannot be read") << QColor(Qt::red)
        << QStringLiteral("/tmp/a\uFFFDgpj.exe\uFFFDx cannot be read");
}

void tst_Logger::textWindowShowsLinesAsTheyAre()
{
    QFETCH(quint32, type);
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    QFETCH(QString, shown);

    // If a rich-text interpretation followed the img source, opening the FIFO would block; fired()
    // reports afterwards whether it was opened.
    VyrTest::FifoHangGuard fifo;
    QVERIFY(fifo.isValid());
    text.replace(QStringLiteral("%1"), fifo.path());
    // An empty expectation means the text, after substitution, must appear unchanged.
    if (shown.isEmpty())
        shown = text;
    QTextEdit edit;
    VyrApplicationLogger logger(0xFFFFFFFFu);
    logger.AddLogger("widgetLogger", QSharedPointer<VyrBaseLogger>(new VyrTextWindowLog(&edit)));

    logger.PrintLog(AppLogError, QStringLiteral("before"));
    if (type == 0xFFFFFFFFu)
        logger.PrintLog(text);
    else
        logger.PrintLog(static_cast<AppLogType>(type), text);
    // Layout and painting are where an image would be requested, so they must run before the guard
    // is stopped and checked.
    edit.grab(); // lays out and paints, as showing the line does
    fifo.stop();
    QVERIFY2(!fifo.fired(), "the log opened the picture's FIFO");

    QCOMPARE(edit.document()->blockCount(), 2);
    const QTextBlock line = edit.document()->lastBlock();
    QCOMPARE(afterTimeStamp(line.text()),
             VyrBaseLogger::typePrefix(static_cast<AppLogType>(type)) + shown);
    // Every fragment is checked: markup such as a font colour must neither recolour the line nor
    // add an image.
    for (QTextBlock::iterator part = line.begin(); !part.atEnd(); ++part) {
        QVERIFY(!part.fragment().charFormat().isImageFormat());
        QCOMPARE(part.fragment().charFormat().foreground().color(), colour);
    }
}

void tst_Logger::textWindowOutlivesItsWidget()
{
    VyrApplicationLogger logger(0xFFFFFFFFu);
    // Allocated on the heap so it can be deleted while the sink still holds its pointer.
    auto *edit = new QTextEdit;
    logger.AddLogger("widgetLogger", QSharedPointer<VyrBaseLogger>(new VyrTextWindowLog(edit)));
    logger.PrintLog(AppLogInfo, QStringLiteral("shown"));
    QCOMPARE(edit->document()->blockCount(), 1);
    delete edit;
    // Lines logged after the widget is gone are dropped.
    logger.PrintLog(AppLogInfo, QStringLiteral("dropped"));
}

void tst_Logger::fileSink_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("truncate");

    QTest::newRow("truncate") << QStringLiteral("vyr.log") << true;
    QTest::newRow("append") << QStringLiteral("vyr.log") << false;
    // A file name outside Latin-1, given as UTF-8 bytes, exercises how the path is encoded when
    // the sink opens it.
    QTest::newRow("name beyond Latin-1") << QString::fromUtf8(
        "\xd0\xb6\xd1\x83\xd1\x80\xd0\xbd\xd0\xb0\xd0\xbb-\xe6\x97\xa5\xe5\xbf\x97.log")
                                         << false;
}

void tst_Logger::fileSink()
{
    QFETCH(QString, fileName);
    QFETCH(bool, truncate);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(fileName);
    {
        // The existing "old line" shows whether the sink truncated or appended; the inner scope
        // closes this file before the logger opens it.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old line\n");
    }

    // Non-ASCII text, given as UTF-8 bytes, checks that the sink writes UTF-8.
    const QString text = QString::fromUtf8("Gr\xc3\xbc\xc3\x9f"
                                           "e \xe2\x9c\x93");
    {
        // Mask 5 passes information and errors, so the warning is dropped and the untyped line
        // passes; the scope ends the logger before the file is read back.
        VyrApplicationLogger logger(5);
        logger.AddLogger("file", QSharedPointer<VyrBaseLogger>(new VyrFileLogger(path, truncate)));
        logger.PrintLog(AppLogError, text);
        logger.PrintLog(AppLogWarning, QStringLiteral("masked"));
        logger.PrintLog(QStringLiteral("untyped"));
    }

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    const int first = truncate ? 0 : 1;
    // Truncated: error line, untyped line and an empty tail make 3; appended, the old line makes
    // 4.
    QCOMPARE(lines.size(), first + 3); // the last line feed leaves an empty tail
    if (!truncate)
        QCOMPARE(lines.at(0), QByteArray("old line"));
    QCOMPARE(afterTimeStamp(QString::fromUtf8(lines.at(first))), QStringLiteral("ERROR: ") + text);
    QCOMPARE(afterTimeStamp(QString::fromUtf8(lines.at(first + 1))), QStringLiteral("untyped"));
    QCOMPARE(lines.at(first + 2), QByteArray());
}

void tst_Logger::fileSinkThatCannotOpen()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The parent folders do not exist, so the sink cannot open its file.
    const QString path = dir.filePath(QStringLiteral("missing/folder/vyr.log"));
    QList<RecordingSink::Entry> entries;
    VyrApplicationLogger logger(0xFFFFFFFFu);
    // "a-file" sorts before "b-record", so the failing sink is called first.
    logger.AddLogger("a-file", QSharedPointer<VyrBaseLogger>(new VyrFileLogger(path, true)));
    logger.AddLogger("b-record", QSharedPointer<VyrBaseLogger>(new RecordingSink("b", &entries)));
    logger.PrintLog(AppLogInfo, QStringLiteral("still delivered"));
    // The silent sink neither fails nor stops the sinks after it.
    QCOMPARE(entries.size(), 1);
    // The sink created neither the folders nor the file.
    QVERIFY(!QFile::exists(path));
}

QTEST_MAIN(tst_Logger)
#include "tst_logger.moc"
