#include "fifohangguard.h"
#include "programrun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// Runs the program's own start-up (main() built beside fixture plug-ins) as a child
// process. The last fixture plug-in closes the main window, in the running event loop
// or while start-up still runs; the program must then shut its plug-ins down and end
// by itself, although it switches quitting on the last closed window off.
class tst_Startup : public QObject
{
    Q_OBJECT

private slots:
    void closeEndsTheProgram_data();
    void closeEndsTheProgram();
};

namespace {

// A FIFO that start-up must pass over instead of waiting on it for good.
enum class Fifo {
    None,
    SettingsFile,     // in place of vyredidutility.ini
    FrameworkFile,    // in place of the native store's file of the application
    OrganisationFile, // in place of the native store's file of the organisation
    PluginFileName,   // named by an image in the name of a file of the plug-in folder
};

} // namespace

void tst_Startup::closeEndsTheProgram_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("plugins");
    QTest::addColumn<bool>("exported");
    QTest::addColumn<QString>("close");
    QTest::addColumn<int>("fifo"); // a Fifo

    // 1500 ms: after the splash screen is gone, in the running event loop.
    // 0 ms: while start-up still runs, at the next splash message.
    // "Ready...": at the last splash message, just before the event loop.
    const QString host = QStringLiteral(VYR_SHELL_HOST_DIR);
    const QStringList all = {"exporter", "viewer", "last"};
    QTest::newRow("with exporter") << host << all << true << "1500" << int(Fifo::None);
    QTest::newRow("without exporter")
        << QStringLiteral(VYR_SHELL_NOEXPORT_DIR) << QStringList({"viewer", "last"}) << false
        << "1500" << int(Fifo::None);
    QTest::newRow("closed during start-up") << host << all << true << "0" << int(Fifo::None);
    QTest::newRow("closed at the last start-up step")
        << host << all << true << "Ready..." << int(Fifo::None);
    // Opening it would wait for a writer for good: it is passed over, and the window's
    // place is not stored in it.
    QTest::newRow("settings file a FIFO")
        << host << all << true << "1500" << int(Fifo::SettingsFile);
    // The native store reads both files as it is made: each is passed over, and logged.
    QTest::newRow("framework settings file a FIFO")
        << host << all << true << "1500" << int(Fifo::FrameworkFile);
    QTest::newRow("organisation settings file a FIFO")
        << host << all << true << "1500" << int(Fifo::OrganisationFile);
    // The splash screen shows the name in its message as it is, not as an image to load.
    QTest::newRow("plug-in file name naming a FIFO as an image")
        << host << all << true << "1500" << int(Fifo::PluginFileName);
}

void tst_Startup::closeEndsTheProgram()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, plugins);
    QFETCH(bool, exported);
    QFETCH(QString, close);
    QFETCH(int, fifo);

    const QString ini = folder + QStringLiteral("/vyredidutility.ini");
    const QString trace = folder + QStringLiteral("/fixture-trace.txt");
    QFile::remove(ini);
    QFile::remove(trace);

    // The user's configuration folder of the run.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString config = dir.filePath(QStringLiteral("config"));
    QVERIFY(QDir().mkpath(config + QStringLiteral("/VYR")));
    QString fifoPath;
    QString pluginFile; // a file put into the plug-in folder for this run
    switch (Fifo(fifo)) {
    case Fifo::None:
        break;
    case Fifo::SettingsFile:
        fifoPath = ini;
        break;
    case Fifo::FrameworkFile:
        fifoPath = config + QStringLiteral("/VYR/VyrPellFrameWork.conf");
        break;
    case Fifo::OrganisationFile:
        fifoPath = config + QStringLiteral("/VYR.conf");
        break;
    case Fifo::PluginFileName:
        fifoPath = dir.filePath(QStringLiteral("s.fifo"));
        // A file name holds no '/': the image's path spells them as character references.
        pluginFile = folder + QStringLiteral("/plugins/<img src=")
                     + QString(fifoPath).replace(QLatin1Char('/'), QStringLiteral("&#47;"))
                     + QLatin1Char('>');
        break;
    }
    const auto removePluginFile = qScopeGuard([&pluginFile] {
        if (!pluginFile.isEmpty())
            QFile::remove(pluginFile);
    });
    if (!pluginFile.isEmpty()) {
        QFile file(pluginFile);
        QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(pluginFile));
        file.write("This file is not a plug-in.\n");
    }
    if (!fifoPath.isEmpty())
        QVERIFY(::mkfifo(QFile::encodeName(fifoPath).constData(), 0600) == 0);
    const auto removeFifo = qScopeGuard([&fifoPath, fifo] {
        // The one in the program's folder would be in the way of later runs.
        if (Fifo(fifo) == Fifo::SettingsFile)
            QFile::remove(fifoPath);
    });

    // A start-up that opens the FIFO waits there until the guard lets it go.
    VyrTest::FifoHangGuard guard(fifoPath.isEmpty() ? QStringList() : QStringList(fifoPath), 20000);
    const VyrTest::ProgramRun run =
        VyrTest::runProgram(folder + QStringLiteral("/vyrpell"), {QStringLiteral("--fixture")},
                            {{QStringLiteral("VYR_SHELL_FIXTURE_TRACE"), trace},
                             {QStringLiteral("VYR_SHELL_FIXTURE_CLOSE"), close},
                             {QStringLiteral("XDG_CONFIG_HOME"), config}});
    guard.stop();
    QVERIFY2(!guard.fired(), "start-up waited on the FIFO");
    if (!fifoPath.isEmpty())
        QVERIFY(QFileInfo::exists(fifoPath) && !QFileInfo(fifoPath).isFile());
    QVERIFY2(run.finished, qPrintable(run.error));
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 0);
    if (Fifo(fifo) == Fifo::FrameworkFile || Fifo(fifo) == Fifo::OrganisationFile) {
        const QString line =
            QStringLiteral("Settings file %1 is a FIFO, not a regular file: not read")
                .arg(fifoPath);
        QVERIFY2(run.errorOutput.contains(line), qPrintable(run.errorOutput));
    }

    QFile file(trace);
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines =
        QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);

    // Each plug-in shut down once, in priority order, after everything else.
    QStringList shutDown;
    for (const QString &plugin : plugins)
        shutDown << QStringLiteral("fixture ") + plugin + QStringLiteral(": unInitPlugin");
    QVERIFY(lines.size() > shutDown.size());
    QCOMPARE(lines.mid(lines.size() - shutDown.size()), shutDown);
    QCOMPARE(lines.filter(QStringLiteral("unInitPlugin")).size(), shutDown.size());

    // The importers received the exporter's system manager, or null without one.
    const QStringList handedOver = lines.filter(QStringLiteral(": setSystemManager "));
    QCOMPARE(handedOver.size(), 2);
    for (const QString &line : handedOver) {
        const QString pointer = line.section(QLatin1Char(' '), -1);
        QCOMPARE(pointer == QLatin1String("null"), !exported);
    }

    // The window's geometry and layout were stored on the way out.
    if (Fifo(fifo) == Fifo::SettingsFile)
        return;
    QSettings settings(ini, QSettings::IniFormat);
    QVERIFY(!settings.value(QStringLiteral("geometry")).toByteArray().isEmpty());
    QVERIFY(!settings.value(QStringLiteral("windowState")).toByteArray().isEmpty());
}

QTEST_GUILESS_MAIN(tst_Startup)
#include "tst_startup.moc"
