/*
 * Builds a simulated machine in each test and checks what its devices and their manager read from
 * the driver, the configuration store and a fresh driver settings file. `init` makes that file
 * before every test and `cleanup` drops it, so each test starts from the sample contents. Tests
 * change the file through `m_file->set`, or point new managers elsewhere with
 * `DriverSettingsFile::use`. Manager calls take a device index and forward to that device; an
 * index with no device gives an empty, invalid, zero or false result. Console replies are driven
 * by calling the device's process slots directly, and shown messages are captured by a
 * `RecordingUiService`.
 */
#include "devicemodeltestsupport.h"
#include "driversettingstestsupport.h"
#include "recordinguiservice.h"
#include "vyrdevice.h"
#include "vyrdevicemanager.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace DeviceModelTest;

// What a device reads of the driver without writing anything: its identity and keys from
// the configuration store and the driver settings file, its log categories and log text,
// and the device console that does not exist here. Writing needs an X server
// (tst_vyrdevicedriversettingsx11).
class tst_VyrDeviceDriverLog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void driverIdentity();
    void readsKeysFromStoreThenFile();
    void keyListsAndGroups();
    void logCategoriesFromTheDriver();
    void masksFromTheSettingsFile();
    void driverLogText_data();
    void driverLogText();
    void managerForwardsLogRequests();
    void startStopWithoutDeviceConsole();
    void deviceConsoleReplies_data();
    void deviceConsoleReplies();

private:
    // Settings file for the running test; it is replaced in `init` and destroyed in `cleanup`, so
    // values one test sets never reach the next.
    std::unique_ptr<DriverSettingsFile> m_file;
};

void tst_VyrDeviceDriverLog::init()
{
    m_file = std::make_unique<DriverSettingsFile>();
    // If the file could not be made, the check fails here and QtTest does not run the test
    // function.
    QVERIFY(m_file->ready);
}

void tst_VyrDeviceDriverLog::cleanup()
{
    m_file.reset();
}

void tst_VyrDeviceDriverLog::driverIdentity()
{
    SimulatedMachine machine;
    QVERIFY(machine.ready);
    auto manager = machine.makeManager();
    // The first device of the manager; `info()` is filled when the manager builds its devices.
    const VyrDeviceInfo &info = manager->devices().first()->info();
    // Version and date from the settings file, the release from the configuration store.
    QCOMPARE(info.driverVersion, QStringLiteral("20.45.1.0 (simulated)"));
    QCOMPARE(info.driverDate, QStringLiteral("2026-01-15"));
    QCOMPARE(info.releaseVersion, QStringLiteral("20.45.1 (simulated store)"));
    QCOMPARE(info.settingsPath, m_file->path);
    // The summary puts the path under the "Registry Path:" heading, followed by a blank line.
    QVERIFY(manager->devices().first()->summary().contains(
        QStringLiteral("Registry Path: \n") + m_file->path + QStringLiteral("\n\n")));

    // A machine without the file: nothing to show, nothing fails.
    DriverSettingsFile::use(m_file->unwritablePath());
    auto bare = machine.makeManager();
    QVERIFY(bare->devices().first()->info().driverVersion.isEmpty());
    QVERIFY(bare->devices().first()->info().driverDate.isEmpty());
}

void tst_VyrDeviceDriverLog::readsKeysFromStoreThenFile()
{
    SimulatedMachine machine;
    QVERIFY(machine.ready);
    auto manager = machine.makeManager();
    VyrDevice *device = manager->devices().first();

    // An empty key gives an int -1; an unknown key (see below) gives an invalid QVariant instead.
    const QVariant noKey = device->GetDriverRegKeyValue(QString());
    QCOMPARE(noKey.userType(), static_cast<int>(QMetaType::Int));
    QCOMPARE(noKey.toInt(), -1);
    // A full store path is answered from the configuration store, as an unsigned 2045001.
    QCOMPARE(
        device->GetDriverRegKeyValue(QStringLiteral("VYRPCSROOT/SYSTEM/LDC/DriverBuildNumber")),
        QVariant(2045001u));
    // A bare name like this one is answered from the settings file.
    QCOMPARE(device->GetDriverRegKeyValue(QStringLiteral("DriverDate")).toString(),
             QStringLiteral("2026-01-15"));
    QVERIFY(!device->GetDriverRegKeyValue(QStringLiteral("NoSuchKey")).isValid());

    // Validity asks the settings file alone.
    QVERIFY(device->IsDriverRegKeyValid(QStringLiteral("ZelkLogBufferSize")));
    QVERIFY(
        !device->IsDriverRegKeyValid(QStringLiteral("VYRPCSROOT/SYSTEM/LDC/DriverBuildNumber")));
    // No enable key gives 0. After `set` writes 6, the same device reports 6 without being
    // rebuilt, so the flags are read from the file on each call.
    QCOMPARE(device->GetLoggerEnableFlags(), 0u);
    m_file->set(QStringLiteral("ZelkLogEnable"), 6);
    QCOMPARE(device->GetLoggerEnableFlags(), 6u);

    // Index 1 is the second device; index 2 names none, so both calls for it come back invalid or
    // false.
    QCOMPARE(manager->GetDriverRegKeyValue(1, QStringLiteral("DriverDate")).toString(),
             QStringLiteral("2026-01-15"));
    QVERIFY(manager->IsDriverRegKeyValid(1, QStringLiteral("DriverVersion")));
    QVERIFY(!manager->GetDriverRegKeyValue(2, QStringLiteral("DriverDate")).isValid());
    QVERIFY(!manager->IsDriverRegKeyValid(2, QStringLiteral("DriverVersion")));
}

void tst_VyrDeviceDriverLog::keyListsAndGroups()
{
    // The group keys are written before the machine is built, so its devices see them.
    m_file->set(QStringLiteral("Display0/Scaling"), 1);
    m_file->set(QStringLiteral("Display0/Dithering"), 0);
    SimulatedMachine machine;
    QVERIFY(machine.ready);
    auto manager = machine.makeManager();
    const VyrDevice *device = manager->devices().first();

    QStringList masks = device->GetDriverRegKeyList(QStringLiteral("ZelkLogMask_"));
    masks.sort();
    QCOMPARE(masks,
             (QStringList{QStringLiteral("ZelkLogMask_DISPLAY"), QStringLiteral("ZelkLogMask_DP"),
                          QStringLiteral("ZelkLogMask_EDID")}));
    // Prefix matching is case-sensitive: "zelklog" matches none of the ZelkLog keys.
    QVERIFY(device->GetDriverRegKeyList(QStringLiteral("zelklog")).isEmpty());
    QCOMPARE(device->GetDriverRegKeyList(QString()).size(), 7);
    // An empty filter lists the groups, and only "Display0" exists.
    QCOMPARE(device->GetDriverRegKeyGroups(QString()), QStringList{QStringLiteral("Display0")});
    // Keys inside a group come back without the group prefix.
    QStringList display = device->GetDriverRegGroupKeyList(QStringLiteral("Display0"));
    display.sort();
    QCOMPARE(display, (QStringList{QStringLiteral("Dithering"), QStringLiteral("Scaling")}));
    // The group is left again: the next list is of the top level.
    QCOMPARE(device->GetDriverRegKeyList(QStringLiteral("Driver")).size(), 2);

    QCOMPARE(manager->GetDriverRegKeyGroups(0, QString()), QStringList{QStringLiteral("Display0")});
    QCOMPARE(manager->GetDriverRegGroupKeyList(0, QStringLiteral("Display0")).size(), 2);
    QCOMPARE(manager->GetDriverRegKeyList(0, QStringLiteral("Driver")).size(), 2);
    // Index 7 names no device, so each list comes back empty.
    QVERIFY(manager->GetDriverRegKeyList(7, QString()).isEmpty());
    QVERIFY(manager->GetDriverRegKeyGroups(7, QString()).isEmpty());
    QVERIFY(manager->GetDriverRegGroupKeyList(7, QStringLiteral("Display0")).isEmpty());
}

void tst_VyrDeviceDriverLog::logCategoriesFromTheDriver()
{
    // This machine uses "logger.json", which gives the first device the CORE and LINK categories
    // checked below.
    SimulatedMachine machine(QStringLiteral("logger.json"));
    QVERIFY(machine.ready);
    auto manager = machine.makeManager();
    const QList<LogMajorInfo> &majors = manager->devices().first()->loggerSettings();
    QCOMPARE(majors.size(), 2);
    QCOMPARE(majors.at(0).id, 0x20);
    QCOMPARE(majors.at(0).name, QStringLiteral("CORE"));
    QCOMPARE(majors.at(0).minors.size(), 2);
    QCOMPARE(majors.at(0).minors.at(1).id, 7);
    QCOMPARE(majors.at(0).minors.at(1).name, QStringLiteral("VERBOSE"));
    QCOMPARE(majors.at(1).name, QStringLiteral("LINK"));
    QVERIFY(majors.at(1).minors.isEmpty());
    // The major index is the category's position in the list, found by exact name; wrong case or a
    // missing device gives -1.
    QCOMPARE(manager->GetLoggerMajorIndex(0, QStringLiteral("LINK")), 1);
    QCOMPARE(manager->GetLoggerMajorIndex(0, QStringLiteral("link")), -1);
    QCOMPARE(manager->GetLoggerMajorIndex(3, QStringLiteral("LINK")), -1);

    // Every refresh asks the driver again.
    machine.sim.fail("Send", 0, NOX_ERR);
    QVERIFY(manager->devices().first()->Refresh(false));
    QVERIFY(manager->devices().first()->loggerSettings().isEmpty());
}

void tst_VyrDeviceDriverLog::masksFromTheSettingsFile()
{
    SimulatedMachine machine;
    QVERIFY(machine.ready);
    auto manager = machine.makeManager();
    // The default machine's second device has four categories.
    VyrDevice *second = manager->devices().at(1);
    QStringList names;
    for (const LogMajorInfo &major : second->loggerSettings())
        names << major.name;
    QCOMPARE(names, (QStringList{QStringLiteral("DISPLAY"), QStringLiteral("EDID"),
                                 QStringLiteral("DP"), QStringLiteral("POWER")}));
    // The driver gives no masks: they are 0 until read from the settings file.
    QCOMPARE(second->GetLoggerSeting(1), 0u);

    // The list starts with one stale entry and holds four afterwards, so the call replaces its
    // contents.
    QList<LogMajorInfo> read{LogMajorInfo()};
    QVERIFY(manager->GetLoggerSetings(1, &read));
    QCOMPARE(read.size(), 4);
    QCOMPARE(read.at(0).mask, 1u);
    QCOMPARE(read.at(1).mask, 3u);
    QCOMPARE(read.at(3).mask, 0u); // no key for POWER
    // Reading the masks also stores them in the device, so setting 1 now gives 3 where it gave 0
    // before.
    QCOMPARE(second->GetLoggerSeting(1), 3u);
    // Indices outside 0..3 give 0.
    QCOMPARE(second->GetLoggerSeting(-1), 0u);
    QCOMPARE(second->GetLoggerSeting(4), 0u);
    QVERIFY(!manager->GetLoggerSetings(2, &read));

    // The manager asks device n for its setting number n; the first device's masks were
    // never read.
    QCOMPARE(manager->GetLoggerSetting(1), 3u);
    QCOMPARE(manager->GetLoggerSetting(0), 0u);
    // Index 2 names no device, so it gives 0.
    QCOMPARE(manager->GetLoggerSetting(2), 0u);
}

void tst_VyrDeviceDriverLog::driverLogText_data()
{
    // The simulated driver holds "Line 1\r\nLine 2\r\n", a zero byte and stale bytes.
    QTest::addColumn<int>("bufferSize");
    // Whether ReadDriverLog returns true, and the text expected after the header.
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("text");
    const QString lines = QStringLiteral("Line 1\r\nLine 2\r\n");
    QTest::newRow("terminated") << 4096 << true << lines;
    // The two lines are exactly 16 characters (8 + 8), so a 16-byte buffer holds them with no zero
    // byte, and the text still ends at the buffer end.
    QTest::newRow("buffer full, no terminating zero") << 16 << true << lines;
    QTest::newRow("cut to the buffer") << 6 << true << QStringLiteral("Line 1");
    // With size 0 the read fails, yet the header is still written and nothing follows it.
    QTest::newRow("no buffer: header only") << 0 << false << QString();
}

void tst_VyrDeviceDriverLog::driverLogText()
{
    QFETCH(int, bufferSize);
    QFETCH(bool, read);
    QFETCH(QString, text);
    SimulatedMachine machine(QStringLiteral("logger.json"));
    QVERIFY(machine.ready);
    auto manager = machine.makeManager();
    VyrDevice *device = manager->devices().first();
    // The driver takes its buffer size from the settings file when its logger updates.
    m_file->set(QStringLiteral("ZelkLogBufferSize"), bufferSize);
    QVERIFY(device->ForceUpdateLogger());
    // After the update the device reports the size written to the file, 0 included.
    QCOMPARE(device->GetLoggerBufferSize(), static_cast<unsigned int>(bufferSize));

    QCOMPARE(device->ReadDriverLog(), read);
    // The header is a bracketed date and time plus one non-space word, then the device banner and
    // CRLF; everything after it is compared with the row's text.
    const QRegularExpression header(
        QStringLiteral(R"(^\^\[\d\d\.\d\d\.\d{4} \d{1,2}:\d{1,2}:\d{1,2} \S+\] \*\*\*\*DEVICE )"
                       R"(Simulated logging adapter \(:0\.0\}\*\*\*\*\*\r\n)"));
    const QRegularExpressionMatch match = header.match(device->driverLog());
    QVERIFY2(match.hasMatch(), qPrintable(device->driverLog()));
    QCOMPARE(device->driverLog().mid(match.capturedLength()), text);
}

void tst_VyrDeviceDriverLog::managerForwardsLogRequests()
{
    SimulatedMachine machine;
    QVERIFY(machine.ready);
    auto manager = machine.makeManager();
    // The default machine's first device starts with a 65536-byte buffer.
    QCOMPARE(manager->GetLoggerBufferSize(0), 65536);
    QVERIFY(manager->ReadDriverLog(0));
    QVERIFY(manager->ReadDriverLog(0));
    const QString log = manager->GetDriverLog(0);
    // The log grows: two headers, the driver's text after each.
    QCOMPARE(log.count(QStringLiteral("****DEVICE ")), 2);
    QCOMPARE(log.count(QStringLiteral("Simulated driver log")), 2);
    QVERIFY(log.contains(
        QStringLiteral("DISPLAY: adapter 0 display 0 \"Simulated HDMI TV\" connected")));
    QVERIFY(manager->ForceUpdateLogger(1));
    // Clearing leaves an empty but non-null string.
    manager->ClearDriverLog(0);
    QVERIFY(manager->GetDriverLog(0).isEmpty());
    QVERIFY(!manager->GetDriverLog(0).isNull());

    // Every call with index 2, or with -1 for the buffer size, fails or gives 0 because no such
    // device exists.
    QVERIFY(!manager->ReadDriverLog(2));
    QCOMPARE(manager->GetLoggerBufferSize(-1), 0);
    QVERIFY(!manager->ForceUpdateLogger(2));
    QVERIFY(!manager->SetLoggerSetting(2, 0, 1u));
    QVERIFY(!manager->SetDriverRegKeyValue(2, QStringLiteral("ZelkLogEnable"), 1u));
    QVERIFY(!manager->DeleteDriverRegKey(2, QStringLiteral("ZelkLogEnable")));
}

void tst_VyrDeviceDriverLog::startStopWithoutDeviceConsole()
{
    SimulatedMachine machine;
    QVERIFY(machine.ready);
    // Made before the manager, so it records every message box the device shows.
    VyrTest::RecordingUiService ui;
    auto manager = machine.makeManager();
    VyrDevice *device = manager->devices().first();
    // No device console exists here, so start/stop is not offered.
    QVERIFY(!device->CanStartStopDevice());
    for (DeviceStartStopOption option : {DeviceStart, DeviceStop, DeviceRestart})
        QVERIFY(!device->StartStopDevice(option));
    QCOMPARE(ui.messages().size(), 3);
    QCOMPARE(ui.lastMessage().icon, VyrUiService::Icon::Critical);
    QCOMPARE(ui.lastMessage().title, QStringLiteral("Start/Stop Device"));
    QCOMPARE(ui.lastMessage().text, QStringLiteral("DevCon not found"));
    // Nothing was started.
    QVERIFY(device->findChildren<QProcess *>().isEmpty());
    QVERIFY(device->enabled());
}

void tst_VyrDeviceDriverLog::deviceConsoleReplies_data()
{
    // Which slot to call, the error or exit status passed to it, and the expected message text
    // (empty: no message).
    QTest::addColumn<QString>("slot");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("box");
    QTest::newRow("failed to start") << QStringLiteral("error") << int(QProcess::FailedToStart)
                                     << QStringLiteral("Failed to start DevCon");
    // An error other than FailedToStart shows nothing.
    QTest::newRow("other error") << QStringLiteral("error") << int(QProcess::Crashed) << QString();
    QTest::newRow("crashed") << QStringLiteral("finished") << int(QProcess::CrashExit)
                             << QStringLiteral("DevCon crashed");
    // A normal exit shows nothing, even with exit code 1.
    QTest::newRow("finished") << QStringLiteral("finished") << int(QProcess::NormalExit)
                              << QString();
}

void tst_VyrDeviceDriverLog::deviceConsoleReplies()
{
    QFETCH(QString, slot);
    QFETCH(int, value);
    QFETCH(QString, box);
    SimulatedMachine machine;
    QVERIFY(machine.ready);
    VyrTest::RecordingUiService ui;
    auto manager = machine.makeManager();
    VyrDevice *device = manager->devices().first();
    // Counts deviceStateChanged emissions; no row expects any.
    QSignalSpy changes(device, &VyrDevice::deviceStateChanged);
    // The slots are called directly, with exit code 1 for `processFinished`.
    if (slot == QLatin1String("error"))
        device->processError(static_cast<QProcess::ProcessError>(value));
    else
        device->processFinished(1, static_cast<QProcess::ExitStatus>(value));
    // Output slots without a console read nothing and change nothing.
    device->onReadFromStdout();
    device->onReadFromStdErr();

    // A message is expected only when the row names one, and then exactly one.
    QCOMPARE(ui.messages().size(), box.isEmpty() ? 0 : 1);
    if (!box.isEmpty()) {
        QCOMPARE(ui.lastMessage().title, QStringLiteral("Start/Stop Device"));
        QCOMPARE(ui.lastMessage().text, box);
    }
    QVERIFY(changes.isEmpty());
    QVERIFY(device->enabled());
}

// QTEST_GUILESS_MAIN runs under QCoreApplication, so this test needs no display.
QTEST_GUILESS_MAIN(tst_VyrDeviceDriverLog)
#include "tst_vyrdevicedriverlog.moc"
