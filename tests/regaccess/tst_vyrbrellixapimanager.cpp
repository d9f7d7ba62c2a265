// Choosing the register-access library from "brelli/api" in the test's own
// "VyrPell.ini", with the simulated device-helper library beside the test and the
// simulated hardware tool library named by "quarnib/quarnibPath"; the manager's
// lifetime in its holder, and its release while the process exits.

#include "badfiles.h"
#include "quarnibapiadapter.h"
#include "regaccesstestsupport.h"
#include "vyrbrellixapimanager.h"
#include "vyrdevicehelperapi.h"
#include "vyrinisettings.h"

#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <sys/stat.h>

using namespace DeviceHelpers;
using namespace RegAccessTest;

namespace {

// The settings with "brelli/api" set to api (no key when invalid).
QVariantMap settings(const QVariant &api)
{
    // The tool-library key is always present; only "brelli/api" is left out when api is invalid.
    QVariantMap values{{QStringLiteral("quarnib/quarnibPath"), defaultQuarnib()}};
    if (api.isValid())
        values.insert(QStringLiteral("brelli/api"), api);
    return values;
}

// When given as the first argument, main runs exitProbe instead of the tests.
const char ExitProbe[] = "--exit-probe";

// Run as a child process: takes the register-access interface through the process's
// holder and leaves its release to the end of the process, after the application
// object is gone.
int exitProbe(int argc, char **argv)
{
    {
        // The inner block destroys the application object before main returns, so the holder is
        // released afterwards, during process exit.
        QCoreApplication app(argc, argv);
        if (!g_pVyrBrellixApiManager.Get()->GetBrellixApi())
            return 2;
    }
    return 0;
}

} // namespace

class tst_VyrBrellixApiManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void selection_data();
    void selection();
    void sameSettingKeepsTheInterface();
    void failedCreationIsRetried();
    void changedSettingReplacesTheInterface();
    void holderOwnsTheManager();
    void releasedWhileTheProcessExits();
    void traceFileThatIsNoFile_data();
    void traceFileThatIsNoFile();
    void traceFaultComingBackIsSaidAgain();

private:
    // The simulated device-helper library in the test program's folder, where the manager loads it
    // from.
    BrellixSim m_brellix{QCoreApplication::applicationDirPath()};
};

void tst_VyrBrellixApiManager::initTestCase()
{
    QVERIFY(brellixBesideIsCurrent());
}

void tst_VyrBrellixApiManager::init()
{
    // The trace tests set this variable; it is cleared before the reset so the simulator does not
    // trace in other tests.
    qunsetenv("VYRSIM_BRELLIX_TRACE");
    QVERIFY(m_brellix.loaded);
    QCOMPARE(m_brellix.reset(), 0);
}

void tst_VyrBrellixApiManager::selection_data()
{
    QTest::addColumn<QVariantMap>("ini");
    // 1 is the tool library, 2 the device-helper library; only the exact lowercase "quarnib"
    // selects 1.
    QTest::addColumn<int>("type");

    // Why VyrPell.ini is passed over (the default library chosen, with a warning that names
    // it): a FIFO, or the file of ini grown a byte past the settings files' limit.
    QTest::addColumn<QString>("passedOver");

    QTest::newRow("no settings file") << QVariantMap{} << 2 << QString();
    QTest::newRow("no key") << settings(QVariant()) << 2 << QString();
    QTest::newRow("brelli") << settings(QStringLiteral("brelli")) << 2 << QString();
    QTest::newRow("quarnib") << settings(QStringLiteral("quarnib")) << 1 << QString();
    QTest::newRow("Quarnib") << settings(QStringLiteral("Quarnib")) << 2 << QString();
    QTest::newRow("QUARNIB") << settings(QStringLiteral("QUARNIB")) << 2 << QString();
    QTest::newRow("another name") << settings(QStringLiteral("other")) << 2 << QString();
    QTest::newRow("settings file a FIFO")
        << QVariantMap{} << 2 << QStringLiteral("is a FIFO, not a regular file");
    // The file names "quarnib", but once it grows past the limit the whole file is passed over, so
    // the default 2 is chosen.
    QTest::newRow("settings file over the limit")
        << settings(QStringLiteral("quarnib")) << 2
        << QStringLiteral("is %1 bytes, more than the %2 allowed")
               .arg(VyrSettingsFileLimit + 1)
               .arg(VyrSettingsFileLimit);
}

void tst_VyrBrellixApiManager::selection()
{
    QFETCH(QVariantMap, ini);
    QFETCH(int, type);
    QFETCH(QString, passedOver);

    writeIni(ini);
    // An empty map leaves no settings file, so mkfifo can create one at its path.
    if (passedOver.startsWith(QLatin1String("is a FIFO")))
        QVERIFY(::mkfifo(QFile::encodeName(iniPath()).constData(), 0600) == 0);
    else if (!passedOver.isEmpty())
        QVERIFY(QFile(iniPath()).resize(VyrSettingsFileLimit + 1));
    DebugCapture warnings(QtWarningMsg);
    std::unique_ptr<VyrBrellixApiManager> manager;
    int asked = 0;
    // Reading a FIFO blocks until a writer appears, so creating the manager and asking for the
    // type runs under a 10-second limit.
    QVERIFY(VyrTest::endsWithin(10000,
                                [&] {
                                    manager = std::make_unique<VyrBrellixApiManager>();
                                    asked = manager->GetApiType();
                                },
                                {iniPath()}));
    QCOMPARE(asked, type);
    // Asking for the type creates no interface: the current type stays 0 and the setting counts as
    // changed until GetBrellixApi runs.
    QCOMPARE(manager->GetCurrentApiType(), 0);
    QVERIFY(manager->IsSettingChanged());

    IVyrBrellixApi *api = manager->GetBrellixApi();
    QVERIFY(api);
    QCOMPARE(manager->GetCurrentApiType(), type);
    QVERIFY(!manager->IsSettingChanged());
    if (type == VyrBrellixApiManager::ApiQuarnib)
        QVERIFY(dynamic_cast<QuarnibApiAdapter *>(api));
    else
        QVERIFY(dynamic_cast<VyrDeviceHelperApi *>(api));
    QVERIFY(api->EnumDevices()); // initialised over the simulated machine
    const QStringList expected =
        passedOver.isEmpty()
            ? QStringList()
            : QStringList(QStringLiteral("%1 %2; the register access library is chosen by default")
                              .arg(iniPath(), passedOver));
    QCOMPARE(warnings.lines(), expected);
    // A FIFO or oversized file left behind would spoil the next row.
    QFile::remove(iniPath());
}

void tst_VyrBrellixApiManager::sameSettingKeepsTheInterface()
{
    writeIni(settings(QStringLiteral("brelli")));
    VyrBrellixApiManager manager;
    IVyrBrellixApi *api = manager.GetBrellixApi();
    QVERIFY(api);
    // Asking again with unchanged settings gives the same interface, and Initialize runs only
    // once.
    QCOMPARE(manager.GetBrellixApi(), api);
    QCOMPARE(m_brellix.callCount("Initialize"), 1);
    QCOMPARE(m_brellix.callCount("Uninitialize"), 0);
}

void tst_VyrBrellixApiManager::failedCreationIsRetried()
{
    writeIni({});
    m_brellix.fail("Initialize", 1);
    VyrBrellixApiManager manager;
    // The first Initialize fails: no interface and type 0, but the failure is not kept.
    QCOMPARE(manager.GetBrellixApi(), nullptr);
    QCOMPARE(manager.GetCurrentApiType(), 0);

    // The next call tries again and succeeds, making a second Initialize call.
    QVERIFY(manager.GetBrellixApi());
    QCOMPARE(manager.GetCurrentApiType(), 2);
    QCOMPARE(m_brellix.callCount("Initialize"), 2);

    // The tool library cannot be found: no interface, and a new try on the next call.
    writeIni({{QStringLiteral("brelli/api"), QStringLiteral("quarnib")},
              {QStringLiteral("quarnib/quarnibPath"), QStringLiteral("/nonexistent/Quarnib.dll")}});
    // An unusable tool-library path gives no interface; the next call below, with a valid path,
    // succeeds.
    QCOMPARE(manager.GetBrellixApi(), nullptr);
    QCOMPARE(manager.GetCurrentApiType(), 0);
    writeIni(settings(QStringLiteral("quarnib")));
    QVERIFY(dynamic_cast<QuarnibApiAdapter *>(manager.GetBrellixApi()));
    QCOMPARE(manager.GetCurrentApiType(), 1);
}

void tst_VyrBrellixApiManager::changedSettingReplacesTheInterface()
{
    writeIni(settings(QStringLiteral("brelli")));
    VyrBrellixApiManager manager;
    QVERIFY(dynamic_cast<VyrDeviceHelperApi *>(manager.GetBrellixApi()));

    writeIni(settings(QStringLiteral("quarnib")));
    // The change is noticed before the next GetBrellixApi, which then replaces the interface.
    QVERIFY(manager.IsSettingChanged());
    QVERIFY(dynamic_cast<QuarnibApiAdapter *>(manager.GetBrellixApi()));
    // Replacing the device-helper interface uninitialises it once.
    QCOMPARE(m_brellix.callCount("Uninitialize"), 1);

    writeIni(settings(QVariant()));
    QVERIFY(dynamic_cast<VyrDeviceHelperApi *>(manager.GetBrellixApi()));
    // Going back to the default creates a new device-helper interface, which initialises again, so
    // the count reaches 2.
    QCOMPARE(m_brellix.callCount("Initialize"), 2);
}

void tst_VyrBrellixApiManager::holderOwnsTheManager()
{
    writeIni({});
    {
        AutoInstance<VyrBrellixApiManagerSingleton> holder;
        // A holder alone creates no manager; the first Get does.
        QVERIFY(!VyrBrellixApiManagerSingleton::HasInstance());
        VyrBrellixApiManager *manager = holder.Get();
        QVERIFY(manager);
        QCOMPARE(holder.Get(), manager);
        // Each holder counts once, and the manager goes away when the count drops to 0.
        QCOMPARE(VyrBrellixApiManagerSingleton::RefCount(), 1);

        // A second holder shares the one manager.
        AutoInstance<VyrBrellixApiManagerSingleton> other;
        QCOMPARE(other.Get(), manager);
        QCOMPARE(VyrBrellixApiManagerSingleton::RefCount(), 2);
        QVERIFY(manager->GetBrellixApi());
    }
    // The last holder released the manager, which released its interface.
    QVERIFY(!VyrBrellixApiManagerSingleton::HasInstance());
    QCOMPARE(VyrBrellixApiManagerSingleton::RefCount(), 0);
    QCOMPARE(m_brellix.callCount("Uninitialize"), 1);
}

void tst_VyrBrellixApiManager::releasedWhileTheProcessExits()
{
    writeIni({});
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString trace = dir.filePath(QStringLiteral("trace.txt"));

    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The trace variable is set for the child only, so this process's simulator keeps no trace.
    environment.insert(QStringLiteral("VYRSIM_BRELLIX_TRACE"), trace);
    probe.setProcessEnvironment(environment);
    probe.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(ExitProbe)});
    // Allows up to 60 seconds for the child to start, run and exit.
    QVERIFY(probe.waitForFinished(60000));
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 0);

    QFile file(trace);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The trace ends with a newline, so split leaves an empty last element and the last call sits
    // at size - 2.
    const QList<QByteArray> calls = file.readAll().split('\n');
    QCOMPARE(calls.value(0), QByteArray("Initialize"));
    // Uninitialize is the last call, so the release at process exit still reaches the library
    // after the application object is gone.
    QCOMPARE(calls.value(calls.size() - 2), QByteArray("Uninitialize"));
}

void tst_VyrBrellixApiManager::traceFileThatIsNoFile_data()
{
    QTest::addColumn<int>("kind"); // a VyrTest::BadFile

    // Opened for writing, a FIFO waits for a reader for good.
    QTest::newRow("FIFO") << int(VyrTest::BadFile::Fifo);
    QTest::newRow("directory") << int(VyrTest::BadFile::Directory);
    // Writes to /dev/null succeed but keep nothing, so it is passed over as well.
    QTest::newRow("/dev/null") << int(VyrTest::BadFile::NullDevice);
}

// The trace is passed over, said once on the error output however many calls follow, and
// the library works as without it.
void tst_VyrBrellixApiManager::traceFileThatIsNoFile()
{
    QFETCH(int, kind);

    writeIni({});
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString reason;
    const QString trace =
        VyrTest::makeBadFile(dir, QStringLiteral("trace"), VyrTest::BadFile(kind), &reason);
    QVERIFY(!trace.isEmpty());
    // Set before the reset so the simulator picks up the bad trace path.
    qputenv("VYRSIM_BRELLIX_TRACE", QFile::encodeName(trace));
    QCOMPARE(m_brellix.reset(), 0);

    DebugCapture warnings(QtWarningMsg);
    bool enumerated = false;
    QVERIFY(VyrTest::endsWithin(10000,
                                [&] {
                                    VyrBrellixApiManager manager;
                                    IVyrBrellixApi *api = manager.GetBrellixApi();
                                    // EnumDevices is called twice to show that the warning is not
                                    // repeated for each call.
                                    enumerated = api && api->EnumDevices() && api->EnumDevices();
                                },
                                {trace}));
    QVERIFY(enumerated);
    // The manager is destroyed inside the lambda, so its interface has been initialised and
    // uninitialised exactly once.
    QVERIFY(m_brellix.callCount("Initialize") == 1 && m_brellix.callCount("Uninitialize") == 1);
    const QStringList lines = warnings.lines();
    QCOMPARE(lines.size(), 1);
    const QString said =
        QStringLiteral("Simulated register access: the trace file %1 %2").arg(trace, reason);
    // Only the start and the end are fixed; the text between them is not checked.
    QVERIFY2(lines.first().startsWith(said), qPrintable(lines.first()));
    QVERIFY2(lines.first().endsWith(QLatin1String("; calls are not traced")),
             qPrintable(lines.first()));
}

// A trace file that becomes a FIFO, then a file again, then a FIFO again: the calls in
// between are traced, and the fault that came back is said again.
void tst_VyrBrellixApiManager::traceFaultComingBackIsSaidAgain()
{
    writeIni({});
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString trace = dir.filePath(QStringLiteral("trace"));
    qputenv("VYRSIM_BRELLIX_TRACE", QFile::encodeName(trace));
    QCOMPARE(m_brellix.reset(), 0);

    DebugCapture warnings(QtWarningMsg);
    for (const bool fifo : {true, false, true}) {
        // Clears the previous round's file, since mkfifo fails on a name that already exists.
        QFile::remove(trace);
        if (fifo) {
            QCOMPARE(::mkfifo(QFile::encodeName(trace).constData(), 0600), 0);
        } else {
            QFile file(trace);
            // Opening for writing creates an empty regular file, so the round's calls can be
            // traced into it.
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        bool enumerated = false;
        QVERIFY(VyrTest::endsWithin(10000,
                                    [&] {
                                        // A new manager in each round opens the trace path again
                                        // and checks it again.
                                        VyrBrellixApiManager manager;
                                        IVyrBrellixApi *api = manager.GetBrellixApi();
                                        enumerated = api && api->EnumDevices();
                                    },
                                    {trace}));
        QVERIFY(enumerated);
        if (!fifo) {
            QFile file(trace);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(file.readAll().contains("EnumDevices\n"));
        }
    }
    const QString said = QStringLiteral("Simulated register access: the trace file %1 is a FIFO, "
                                        "not a regular file; calls are not traced")
                             .arg(trace);
    // One warning for each FIFO round and none for the regular-file round between them.
    QCOMPARE(warnings.lines(), QStringList({said, said}));
}

int main(int argc, char **argv)
{
    // Checked before any application object exists, so the probe can build and destroy its own
    // inside exitProbe.
    if (argc > 1 && qstrcmp(argv[1], ExitProbe) == 0)
        return exitProbe(argc, argv);
    QCoreApplication app(argc, argv);
    tst_VyrBrellixApiManager test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vyrbrellixapimanager.moc"
