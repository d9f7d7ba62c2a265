/*
 * Exercises the device manager against a simulated driver library. Before every test function,
 * init() replaces the SimulatedMachine, so injected failures, map changes and captured log lines
 * never carry over to the next one. Each test builds a manager with makeManager() and drives it
 * through its public requests. Failures are injected with sim.fail(entry point, 1, code), which
 * makes only the next call of that entry point fail. sim.calls() records which driver entry points
 * were reached, so a test can prove that a request asked the driver nothing.
 */
#include "adapter.h"
#include "devicemodeltestsupport.h"
#include "display.h"
#include "drivercommunicator.h"
#include "recordinguiservice.h"
#include "vyrdevice.h"
#include "vyrdevicemanager.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace DeviceModelTest;

// The device manager: the device list built from the driver's adapter records, every
// refresh rebuilding it, requests per device, and the machine-wide queries.
class tst_VyrDeviceManager : public QObject
{
    Q_OBJECT

private slots:
    // A fresh machine for every test function: a QVERIFY failing here skips that test function
    // rather than running it on a broken machine.
    void init();

    void adaptersOfOneDeviceMakeOneDevice();
    void refreshRebuildsAndSignalsLast();
    void refreshWhileBusyDoesNothing();
    void displayRequestsAnswerTheDevice_data();
    void displayRequestsAnswerTheDevice();
    void withoutDriverLibraryNothingIsBuilt();
    void failedAdapterQueryGivesNoDevices();
    void indexesPastTheEndGiveDefaults();
    void loggerFeatureFlag();
    void deviceStateChangeWaitsAndRefreshes();
    void machineWideQueries();
    void systemMemoryAndProcessor();

private:
    // Owned here and replaced by init() before each test function; the managers built from it
    // borrow its logger and simulated driver.
    std::unique_ptr<SimulatedMachine> m_machine;
};

void tst_VyrDeviceManager::init()
{
    m_machine = std::make_unique<SimulatedMachine>();
    QVERIFY(m_machine->ready);
}

void tst_VyrDeviceManager::adaptersOfOneDeviceMakeOneDevice()
{
    auto manager = m_machine->makeManager();
    // Three adapter records, two of them on bus 3 device 0.
    QCOMPARE(manager->GetNumberOfDevices(), 2);
    // Read through the Qt property system: an undeclared property would give an invalid QVariant,
    // which converts to 0 and fails the compare.
    QCOMPARE(manager->property("numberOfDevices").toInt(), 2);
    // The device owning the first adapter records comes first; the test relies on that order for
    // indexes 0 and 1 below.
    const VyrDevice *discrete = manager->devices().at(0);
    const VyrDevice *integrated = manager->devices().at(1);
    QCOMPARE(discrete->adapters().size(), 2);
    QCOMPARE(discrete->adapters().at(0)->adapterIndex(), 0);
    QCOMPARE(discrete->adapters().at(1)->adapterIndex(), 1);
    QCOMPARE(integrated->adapters().size(), 1);
    QCOMPARE(integrated->adapters().first()->adapterIndex(), 2);
    // Lookup is by bus and device number: bus 3 device 0 is the discrete device, bus 0 device 2
    // the integrated one, and bus 3 device 1 matches neither and gives null.
    QVERIFY(manager->getDevice(3, 0) == discrete);
    QVERIFY(manager->getDevice(0, 2) == integrated);
    QVERIFY(manager->getDevice(3, 1) == nullptr);
    QCOMPARE(manager->GetAdapterName(1), QStringLiteral(":0.2"));
    QCOMPARE(manager->name(), QStringLiteral("local system"));
    QCOMPARE(manager->kind(), 0);

    // filter() matches substrings, so exactly one match proves that initDevices ran once while the
    // manager was built.
    const QStringList lines = m_machine->logger.lines;
    QCOMPARE(lines
                 .filter(QStringLiteral("DEVICE MANAGER - VyrDeviceManager::initDevices(): "
                                        "Created 2 devices"))
                 .size(),
             1);
    QCOMPARE(lines.filter(QStringLiteral("Device 1 initialized")).size(), 1);
}

void tst_VyrDeviceManager::refreshRebuildsAndSignalsLast()
{
    auto manager = m_machine->makeManager();
    QSignalSpy changed(manager.get(), &VyrDeviceManager::configurationChangedSignal);
    // A selection is set only so that the lambda below can see it cleared by the rebuild.
    manager->selection().device = manager->devices().first();
    manager->selection().display = manager->devices().first()->displays().first();

    // A map change in the driver shows after the refresh.
    QVERIFY(manager->communicator()->DisplaySetMapConfig(1, 0, nullptr, 0, nullptr));
    // Sentinels: -1 and false remain if the signal never reaches the lambda.
    int devicesAtSignal = -1;
    bool selectionClearedAtSignal = false;
    // Connected after the spy and run during the emission: the values captured here show the
    // rebuild and the clearing of the selection are both done before the signal goes out.
    connect(manager.get(), &VyrDeviceManager::configurationChangedSignal, this, [&]() {
        devicesAtSignal = manager->GetNumberOfDevices();
        selectionClearedAtSignal =
            manager->selection().device == nullptr && manager->selection().display == nullptr;
    });
    manager->Refresh(true);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(devicesAtSignal, 2);
    QVERIFY(selectionClearedAtSignal);
    // Adapter 1 was given zero maps before the refresh, so after the rebuild it has no enabled
    // display.
    QVERIFY(manager->devices().first()->adapters().at(1)->enabledDisplays().isEmpty());
}

void tst_VyrDeviceManager::refreshWhileBusyDoesNothing()
{
    auto manager = m_machine->makeManager();
    // Named with a trailing underscore because signals is a Qt keyword macro.
    int signals_ = 0;
    int nestedRefreshes = 0;
    // The rebuild after a clone signals while the request still runs: a refresh asked for
    // then does nothing.
    connect(manager.get(), &VyrDeviceManager::configurationChangedSignal, this, [&]() {
        ++signals_;
        // busy() is true only while a request is still running, so this branch runs only for the
        // signal of the rebuild inside CloneDisplay.
        if (manager->busy()) {
            ++nestedRefreshes;
            // Calls are cleared just before the nested refresh, so an empty list proves that this
            // refresh reached no driver entry point.
            m_machine->sim.clearCalls();
            manager->Refresh();
            QVERIFY(m_machine->sim.calls().isEmpty());
        }
    });
    QVERIFY(manager->CloneDisplay(0, 0));
    QCOMPARE(signals_, 1);
    QCOMPARE(nestedRefreshes, 1);
    QVERIFY(!manager->busy());
    // Once the request has returned, busy() is false and a refresh rebuilds and signals again: 1 +
    // 1 = 2.
    manager->Refresh();
    QCOMPARE(signals_, 2);

    QVERIFY(manager->ExtendDisplay(0, 5));
    QVERIFY(manager->DisableDisplay(1, 4));
    // Extend and disable each rebuild once, so 2 + 2 = 4 signals.
    QCOMPARE(signals_, 4);
    // Display 4 was the only enabled display of device 1, so disabling it leaves none.
    QCOMPARE(manager->devices().at(1)->GetEnabledDisplaysList().size(), 0);
}

void tst_VyrDeviceManager::displayRequestsAnswerTheDevice_data()
{
    // An empty name builds the default demo machine.
    QTest::addColumn<QString>("machine"); // empty: the demo
    QTest::addColumn<QString>("request");
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("display");
    QTest::addColumn<QString>("refused"); // entry point that fails its next call
    QTest::addColumn<bool>("result");

    const QString demo;
    const QString extend = QStringLiteral("extend.json");
    // The map write is refused both for clone and for disable, because both requests end in a
    // display map write.
    const QString mapSet = QStringLiteral("NOX_Display_DisplayMapConfig_Set");
    QTest::newRow("clone") << demo << "clone" << 0 << 0 << QString() << true;
    QTest::newRow("clone refused") << demo << "clone" << 0 << 0 << mapSet << false;
    // In the demo, display 5 is connected but not enabled.
    QTest::newRow("clone of a display not enabled")
        << demo << "clone" << 0 << 5 << QString() << false;
    QTest::newRow("extend") << extend << "extend" << 0 << 1 << QString() << true;
    QTest::newRow("extend refused")
        << extend << "extend" << 0 << 1 << QStringLiteral("NOX_Adapter_Active_SetPrefer") << false;
    QTest::newRow("extend without a free adapter")
        << demo << "extend" << 0 << 5 << QString() << false;
    QTest::newRow("disable") << demo << "disable" << 1 << 4 << QString() << true;
    QTest::newRow("disable refused") << demo << "disable" << 0 << 1 << mapSet << false;
    QTest::newRow("disable of no display") << demo << "disable" << 0 << 99 << QString() << false;
}

void tst_VyrDeviceManager::displayRequestsAnswerTheDevice()
{
    QFETCH(QString, machine);
    QFETCH(QString, request);
    QFETCH(int, device);
    QFETCH(int, display);
    QFETCH(QString, refused);
    QFETCH(bool, result);

    SimulatedMachine simulated(machine);
    QVERIFY(simulated.ready);
    auto manager = simulated.makeManager();
    QSignalSpy changed(manager.get(), &VyrDeviceManager::configurationChangedSignal);
    if (!refused.isEmpty())
        simulated.sim.fail(refused.toLatin1().constData(), 1, NOX_ERR);
    // Starts as the opposite of the expected answer, so a request branch that never assigns it
    // fails the compare.
    bool answer = !result;
    if (request == QLatin1String("clone"))
        answer = manager->CloneDisplay(device, display);
    else if (request == QLatin1String("extend"))
        answer = manager->ExtendDisplay(device, display);
    else
        answer = manager->DisableDisplay(device, display);
    QCOMPARE(answer, result);
    // The model is rebuilt whatever the answer.
    QCOMPARE(changed.count(), 1);
    QVERIFY(!manager->busy());
}

void tst_VyrDeviceManager::withoutDriverLibraryNothingIsBuilt()
{
    NoxTest::CaptureLogger logger;
    AppLoggerInfo info(&logger, kAllComponents, 0);
    // Two ways of failing: a library file that does not exist, and a library that loads but whose
    // create call fails.
    const QStringList variants[] = {{QStringLiteral("/nonexistent/libwexnoxxx.so")},
                                    {NoxTest::variantLibrary(QStringLiteral("createfails"))}};
    for (const QStringList &files : variants) {
        VyrDeviceManager manager(&info, files);
        QSignalSpy changed(&manager, &VyrDeviceManager::configurationChangedSignal);
        // Without a loaded library no devices are built; the load failure is logged once per
        // manager.
        QCOMPARE(manager.GetNumberOfDevices(), 0);
        QVERIFY(logger.lines
                    .filter(QStringLiteral(
                        "DEVICE MANAGER - VyrDeviceManager::Init(): Failed to Load NOX"))
                    .size()
                == 1);
        // Cleared so that only what happens after construction could match.
        logger.lines.clear();
        // A refresh without a library neither rebuilds nor signals, and the version and
        // persistence queries answer 0 and false.
        manager.Refresh();
        QCOMPARE(changed.count(), 0);
        QCOMPARE(manager.GetNoxVersion(), 0);
        QVERIFY(!manager.GetGlobalEdidPersistence(nullptr, nullptr));
    }
}

void tst_VyrDeviceManager::failedAdapterQueryGivesNoDevices()
{
    auto manager = m_machine->makeManager();
    QSignalSpy changed(manager.get(), &VyrDeviceManager::configurationChangedSignal);
    // Only the next adapter query fails, which is the one made by this refresh.
    m_machine->sim.fail("NOX_Adapter_AdapterInfo_Get", 1, NOX_ERR);
    m_machine->logger.lines.clear();
    manager->Refresh();
    QCOMPARE(manager->GetNumberOfDevices(), 0);
    // A failed query still rebuilds, to an empty list, and still signals.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_machine->logger.lines.filter(QStringLiteral("Created 0 devices")).size(), 1);
    // The injected failure was used up, so this refresh finds both devices again.
    manager->Refresh();
    QCOMPARE(manager->GetNumberOfDevices(), 2);
}

void tst_VyrDeviceManager::indexesPastTheEndGiveDefaults()
{
    auto manager = m_machine->makeManager();
    // With two devices, -1, 2 and 100 are all out of range: every query gives a null or empty
    // answer, ClearDriverLog does nothing, and every display request is refused.
    for (int index : {-1, 2, 100}) {
        QVERIFY(manager->getVyrDevice(index) == nullptr);
        QCOMPARE(manager->GetAdapterName(index), QString());
        QCOMPARE(manager->GetDriverLog(index), QString());
        manager->ClearDriverLog(index);
        QVERIFY(!manager->CloneDisplay(index, 0));
        QVERIFY(!manager->ExtendDisplay(index, 0));
        QVERIFY(!manager->DisableDisplay(index, 0));
    }
    QVERIFY(manager->getVyrDevice(1) == manager->devices().at(1));
    // The driver log is never read here: it stays null when cleared.
    manager->ClearDriverLog(0);
    QVERIFY(manager->GetDriverLog(0).isNull());
}

void tst_VyrDeviceManager::loggerFeatureFlag()
{
    auto manager = m_machine->makeManager();
    // Indexes 5 and -1 name no device, so device 0 stays off.
    manager->EnableLoggerFeature(5, true);
    manager->EnableLoggerFeature(-1, true);
    QVERIFY(!manager->devices().at(0)->loggerFeatureEnabled());
    manager->EnableLoggerFeature(1, true);
    QVERIFY(manager->devices().at(1)->loggerFeatureEnabled());
    QVERIFY(!manager->devices().at(0)->loggerFeatureEnabled());
    // Devices made afterwards take the manager's flag.
    manager->Refresh();
    QVERIFY(manager->devices().at(0)->loggerFeatureEnabled());
    QVERIFY(manager->devices().at(1)->loggerFeatureEnabled());
}

void tst_VyrDeviceManager::deviceStateChangeWaitsAndRefreshes()
{
    // Records the progress dialogs that the manager opens while the test runs.
    VyrTest::RecordingUiService ui;
    auto manager = m_machine->makeManager();
    QSignalSpy changed(manager.get(), &VyrDeviceManager::configurationChangedSignal);
    int timerTicks = 0;
    // Counts ticks only while the progress dialog is open, to show the event loop keeps running
    // during the wait.
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&]() {
        if (ui.progressOpen())
            ++timerTicks;
    });
    ticker.start(100);

    QElapsedTimer clock;
    clock.start();
    // A device reports its new state: the manager waits, rebuilds, and marks the device.
    emit manager->devices().first()->deviceStateChanged(false, QString());
    // Nothing happens before emit returns: the rebuild comes only after the wait.
    QCOMPARE(changed.count(), 0);
    // Polls for up to 15 s while processing events, which also lets the ticker run.
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, 15000);
    // About five seconds of waiting, with 100 ms of slack for timer accuracy.
    QVERIFY(clock.elapsed() >= 4900);
    QCOMPARE(ui.progress().size(), 1);
    QCOMPARE(ui.progress().first().label, QStringLiteral("Changing device state..."));
    QCOMPARE(ui.progress().first().minimum, 0);
    QCOMPARE(ui.progress().first().maximum, 10);
    // Five steps of 2 out of a maximum of 10, one step per reported value.
    QCOMPARE(ui.progress().first().values, (QList<int>{0, 2, 4, 6, 8}));
    QVERIFY(!ui.progressOpen());
    // The device reported false, so after the rebuild only the first device is marked disabled.
    QVERIFY(!manager->devices().first()->enabled());
    QVERIFY(manager->devices().at(1)->enabled());
    // Events were handled during the wait: the window keeps painting.
    QVERIFY(timerTicks >= 30);
}

void tst_VyrDeviceManager::machineWideQueries()
{
    auto manager = m_machine->makeManager();
    QCOMPARE(manager->GetOsVersionName(), QStringLiteral("Linux"));
    QCOMPARE(manager->GetNoxVersion(), 1);
    QVERIFY(manager->GetDpcdInfo() == manager->communicator()->GetDpcdTableInfo());
    QVERIFY(manager->SetGlobalEdidPersistence(1));
    int current = 0;
    int def = -1;
    QVERIFY(manager->GetGlobalEdidPersistence(&current, &def));
    QCOMPARE(current, 1);
    QCOMPARE(def, 0);
    QCOMPARE(manager->priority(), VyrDeviceManager::High);
    // setProperty returns true only for a declared, writable property.
    QVERIFY(manager->setProperty("priority", VyrDeviceManager::VeryLow));
    QCOMPARE(manager->priority(), VyrDeviceManager::VeryLow);
}

void tst_VyrDeviceManager::systemMemoryAndProcessor()
{
    // Stand-ins for the two programs, first on the search path.
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    // Writes a shell script and sets the owner's execute bit, so that a PATH lookup runs it.
    auto script = [&bin](const QString &name, const QByteArray &body) {
        QFile file(bin.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + body);
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    };
    // 2047 is expected to show as "RAM: 1 MB": 2047 / 1024 ≈ 2.0, so the value must be rounded
    // down, not to nearest.
    script(QStringLiteral("awk"), "echo 2047\n");
    // The expected text keeps only some fields: "On-line CPU(s) list" and "Flags" are dropped, and
    // each kept field is written as "Key: value, " with its spacing collapsed.
    script(QStringLiteral("lscpu"), "printf 'Architecture:   x86_64\\nCPU(s):   8\\n"
                                    "On-line CPU(s) list: 0-7\\nVendor ID:  Simulated\\n"
                                    "CPU family:  6\\nModel name:  Simulated CPU\\n"
                                    "Model: 1\\nStepping:  2\\nFlags: fpu\\n'\n");
    const QByteArray path = qgetenv("PATH");
    // The temporary directory goes first on PATH, so its scripts are found before the system's awk
    // and lscpu.
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
    auto manager = m_machine->makeManager();
    const QString memory = manager->getSystemMemSize();
    const QString cpu = manager->getCpuInfo();
    // Restored before the compares, because a failing QCOMPARE returns from the function and would
    // leave PATH changed.
    qputenv("PATH", path);

    QCOMPARE(memory, QStringLiteral("RAM: 1 MB"));
    QCOMPARE(cpu, QStringLiteral("Architecture: x86_64, CPU(s): 8, Vendor ID: Simulated, "
                                 "CPU family: 6, Model name: Simulated CPU, Model: 1, "
                                 "Stepping: 2, "));
}

// Runs the tests with a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(tst_VyrDeviceManager)
#include "tst_vyrdevicemanager.moc"
