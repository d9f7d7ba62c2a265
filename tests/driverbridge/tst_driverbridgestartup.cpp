#include "fifohangguard.h"
#include "programrun.h"
#include "vyrtestutil.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <sys/stat.h>

namespace {

// Runs the program from the host folder with these variables on top of the test's own
// and answers the lines of its "Application Log", each "[HH:mm:ss:zzz]" + type prefix +
// component prefix + text, in the order written.
QStringList applicationLog(const QMap<QString, QString> &environment, QStringList *trace = nullptr)
{
    const QString folder = QStringLiteral(VYR_BRIDGE_HOST_DIR);
    const QString traceFile = folder + QStringLiteral("/fixture-trace.txt");
    // No settings file: every log component of the device library is on.
    QFile::remove(folder + QStringLiteral("/vyredidutility.ini"));
    QFile::remove(traceFile);

    QMap<QString, QString> variables = environment;
    variables.insert(QStringLiteral("VYR_SHELL_FIXTURE_TRACE"), traceFile);
    variables.insert(QStringLiteral("VYR_SHELL_FIXTURE_CLOSE"), QStringLiteral("1500"));
    const VyrTest::ProgramRun run =
        VyrTest::runProgram(folder + QStringLiteral("/vyrpell"), {}, variables);
    if (!run.finished || run.exitStatus != QProcess::NormalExit || run.exitCode != 0) {
        qWarning("the program did not end well: %s (exit code %d)", qPrintable(run.error),
                 run.exitCode);
        return {};
    }
    const QStringList lines =
        QString::fromUtf8(VyrTest::readFile(traceFile)).split(QLatin1Char('\n'));
    if (trace)
        *trace = lines;
    const QString prefix = QStringLiteral("fixture logreader: log ");
    QStringList log;
    for (const QString &line : lines) {
        if (line.startsWith(prefix))
            log << line.mid(prefix.size());
    }
    return log;
}

// Whether a line of log ends with text.
bool logHas(const QStringList &log, const QString &text)
{
    return std::any_of(log.begin(), log.end(),
                       [&text](const QString &line) { return line.endsWith(text); });
}

} // namespace

// Runs the program's own start-up as a child process, from a folder that holds the
// simulated platform libraries beside it and, in plugins/, the driver bridge and a
// fixture plug-in. The fixture copies the "Application Log" dock into a trace file and
// closes the window once the event loop runs; the program then ends by itself.
class tst_DriverBridgeStartup : public QObject
{
    Q_OBJECT

private slots:
    void logShowsTheDeviceModel();
    void logSaysWhyAMachineFileIsRefused_data();
    void logSaysWhyAMachineFileIsRefused();
    void logSaysWhatIsPassedOver_data();
    void logSaysWhatIsPassedOver();
    void traceFileAFifo();
};

void tst_DriverBridgeStartup::logShowsTheDeviceModel()
{
    QStringList lines;
    const QStringList log = applicationLog({}, &lines);
    QVERIFY(!log.isEmpty());

    // Each line is "[HH:mm:ss:zzz]" + type prefix + component prefix + text, in the order
    // written.
    const QStringList expected = {
        QStringLiteral("]PERFORMANCE: VyrDriverBridgePlugIn: Plugin Init Start"),
        QStringLiteral(
            "]INFO: DRIVER_COMMUNICATOR: NoxInterface::NoxInitialize(): NOX Initialized"),
        QStringLiteral(
            "]INFO: DEVICE MANAGER - VyrDeviceManager::initDevices(): Created 2 devices"),
        QStringLiteral("]PERFORMANCE: VyrDriverBridgePlugIn: Plugin Init end"),
    };
    int from = 0;
    for (const QString &text : expected) {
        int found = -1;
        for (int i = from; i < log.size() && found < 0; ++i) {
            if (log.at(i).startsWith(QLatin1Char('[')) && log.at(i).endsWith(text))
                found = i;
        }
        QVERIFY2(found >= 0, qPrintable(QStringLiteral("missing or out of order: ") + text
                                        + QStringLiteral("\nlog:\n") + log.join('\n')));
        from = found + 1;
    }

    // The importer received the bridge's model, not null.
    const QStringList handedOver = lines.filter(QStringLiteral("logreader: setSystemManager "));
    QVERIFY(!handedOver.isEmpty());
    QVERIFY(!handedOver.first().endsWith(QLatin1String(" null")));
}

void tst_DriverBridgeStartup::logSaysWhyAMachineFileIsRefused_data()
{
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("line"); // after the file's path
    QTest::addColumn<QString>("loss"); // what the program logs it could not do

    QTest::newRow("driver control library")
        << QStringLiteral("VYRSIM_NOX_MACHINE")
        << QByteArray("{\"adapters\": [{\"index\": 0}], \"displays\": [{\"adapter\": 0, "
                      "\"connector\": 40}]}")
        << QStringLiteral("]ERROR: DRIVER_COMMUNICATOR: NoxInterface::NoxInitialize(): "
                          "VYRSIM_NOX_MACHINE: %1: displays[0].connector: 40 is out of range "
                          "(0 to 30)")
        << QStringLiteral("]ERROR: DEVICE MANAGER - VyrDeviceManager::Init(): Failed to Load NOX");
    // Refused at once, however long the list: the program starts without the library.
    QByteArray displays;
    for (int i = 0; i < 131069; ++i)
        displays += i ? ",{\"adapter\":0}" : "{\"adapter\":0}";
    QTest::newRow("driver control library, 131069 displays")
        << QStringLiteral("VYRSIM_NOX_MACHINE")
        << "{\"adapters\": [{\"index\": 0}], \"displays\": [" + displays + "]}"
        << QStringLiteral("]ERROR: DRIVER_COMMUNICATOR: NoxInterface::NoxInitialize(): "
                          "VYRSIM_NOX_MACHINE: %1: displays: 131069 displays, more than the 256 a "
                          "driver reports (display indexes 0 to 255)")
        << QStringLiteral("]ERROR: DEVICE MANAGER - VyrDeviceManager::Init(): Failed to Load NOX");
    QTest::newRow("device-helper library")
        << QStringLiteral("VYRSIM_BRELLIX_MACHINE") << QByteArray("{\"devices\": [{\"bus\": 1}]}")
        << QStringLiteral("]ERROR: DEVICE MANAGER - VyrDeviceManager::Init(): register access: "
                          "VYRSIM_BRELLIX_MACHINE: %1: devices[0]: lacks \"device\"")
        << QString();
}

void tst_DriverBridgeStartup::logSaysWhyAMachineFileIsRefused()
{
    QFETCH(QString, variable);
    QFETCH(QByteArray, content);
    QFETCH(QString, line);
    QFETCH(QString, loss);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString machine = dir.filePath(QStringLiteral("machine.json"));
    QFile file(machine);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(content) == content.size());
    file.close();

    const QStringList log = applicationLog({{variable, machine}});
    QVERIFY(!log.isEmpty());
    const QString expected = line.arg(machine);
    QVERIFY2(logHas(log, expected),
             qPrintable(expected + QStringLiteral("\nlog:\n") + log.join('\n')));
    if (!loss.isEmpty())
        QVERIFY2(logHas(log, loss), qPrintable(loss + QStringLiteral("\nlog:\n") + log.join('\n')));
}

void tst_DriverBridgeStartup::logSaysWhatIsPassedOver_data()
{
    QTest::addColumn<bool>("settingsFifo"); // else the tool library's path is a FIFO
    QTest::addColumn<QString>("line");      // %1: the FIFO

    QTest::newRow("VyrPell.ini a FIFO")
        << true
        << QStringLiteral("]WARNING: DEVICE MANAGER - %1 is a FIFO, not a regular file; the "
                          "register access library is chosen by default");
    QTest::newRow("the tool library's path a FIFO")
        << false
        << QStringLiteral("]WARNING: DEVICE MANAGER - QuarnibInterface: %1 is a FIFO, not a "
                          "regular file; passed over");
}

// A register-access settings file, or a tool library path kept in it, that is no regular
// file is passed over at start-up, and the Application Log says so from the start.
void tst_DriverBridgeStartup::logSaysWhatIsPassedOver()
{
    QFETCH(bool, settingsFifo);
    QFETCH(QString, line);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The register-access settings file beside the program, for the rest of the test.
    const QString settingsPath = QStringLiteral(VYR_BRIDGE_HOST_DIR "/VyrPell.ini");
    QString fifo = dir.filePath(QStringLiteral("Quarnib.dll"));
    bool settingsReady = false;
    const auto removeSettings = qScopeGuard([&settingsPath] { QFile::remove(settingsPath); });
    if (settingsFifo) {
        fifo = settingsPath;
        settingsReady = ::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0;
    } else {
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        QSettings settings(settingsPath, QSettings::IniFormat);
        settings.setValue(QStringLiteral("brelli/api"), QStringLiteral("quarnib"));
        settings.setValue(QStringLiteral("quarnib/quarnibPath"), fifo);
        settings.sync();
        settingsReady = settings.status() == QSettings::NoError;
    }
    QVERIFY(settingsReady);
    VyrTest::FifoHangGuard watchdog({fifo}, 30000);
    const QStringList log = applicationLog({});
    QVERIFY2(!watchdog.fired(), "the program waited on the FIFO");
    const QString expected = line.arg(QDir::toNativeSeparators(fifo));
    QVERIFY2(logHas(log, expected),
             qPrintable(expected + QStringLiteral("\nlog:\n") + log.join('\n')));
}

// The device-helper library's trace file is written from the first call on, which the
// device model makes at start-up: a FIFO there is passed over instead of waited on.
void tst_DriverBridgeStartup::traceFileAFifo()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString trace = dir.filePath(QStringLiteral("trace.fifo"));
    QVERIFY(::mkfifo(QFile::encodeName(trace).constData(), 0600) == 0);

    VyrTest::FifoHangGuard guard({trace}, 20000);
    const QStringList log = applicationLog({{QStringLiteral("VYRSIM_BRELLIX_TRACE"), trace}});
    guard.stop();
    QVERIFY2(!guard.fired(), "start-up waited on the FIFO");
    const QString devices = QStringLiteral(
        "]INFO: DEVICE MANAGER - VyrDeviceManager::initDevices(): Created 2 devices");
    QVERIFY2(logHas(log, devices), qPrintable(log.join('\n')));
}

QTEST_GUILESS_MAIN(tst_DriverBridgeStartup)
#include "tst_driverbridgestartup.moc"
