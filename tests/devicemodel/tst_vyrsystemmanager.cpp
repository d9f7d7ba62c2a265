/*
 * Tests the system manager's list of device managers on a simulated machine that is rebuilt before
 * every test. The tests cover additions, lookups by pointer and index, selection with its signal,
 * removal, and how the selected index follows removals. They also cover the driver installation
 * path, which reports failures through a recording UI service. Each test builds its own
 * VyrSystemManager over the machine's info record, so no list or selection state carries from one
 * test to the next. Managers passed as released raw pointers belong to the system manager, while
 * those still held in unique_ptr stay with the test.
 */
#include "devicemodeltestsupport.h"
#include "recordinguiservice.h"
#include "vyrdevicemanager.h"
#include "vyrsystemmanager.h"

#include <QSignalSpy>
#include <QTest>

using namespace DeviceModelTest;

// The system manager's list of device managers: adding, selecting and removing, the
// local manager that stays, and the driver installation that has no tool here.
class tst_VyrSystemManager : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test, so each test starts with a newly built simulated machine; a machine
    // that fails to build stops the test at once.
    void init();

    void addingSelectsTheFirstLocalManager();
    void selection();
    void removal();
    void removalMovesTheSelectionBack();
    void removalBelowTheSelection();
    void driverInstallationNeedsATool();
    void toolFailuresAreShown();

private:
    // Replaced in init before each test; makeManager creates device managers for it, and its info
    // record is what every system manager here is built over.
    std::unique_ptr<SimulatedMachine> m_machine;
};

void tst_VyrSystemManager::init()
{
    // QSignalSpy needs this type registered before it can record and convert the VyrDeviceManager
    // * argument of deviceManagerSelected with value<>().
    qRegisterMetaType<VyrDeviceManager *>();
    m_machine = std::make_unique<SimulatedMachine>();
    QVERIFY(m_machine->ready);
}

void tst_VyrSystemManager::addingSelectsTheFirstLocalManager()
{
    VyrSystemManager system(&m_machine->info);
    QSignalSpy listChanged(&system, &VyrSystemManager::deviceManagerListChanged);
    // A new system manager has neither a selection nor a local manager.
    QVERIFY(system.GetSelectedDeviceManager() == nullptr);
    QVERIFY(system.localDeviceManager() == nullptr);

    auto first = m_machine->makeManager();
    auto second = m_machine->makeManager();
    QVERIFY(system.AddDeviceManager(first.get()));
    // Adding the same pointer twice or a null pointer is refused without a signal: four calls, two
    // accepted, so the spy counts 2.
    QVERIFY(!system.AddDeviceManager(first.get()));
    QVERIFY(!system.AddDeviceManager(nullptr));
    QVERIFY(system.AddDeviceManager(second.get()));
    QCOMPARE(listChanged.count(), 2);
    QCOMPARE(system.count(), 2);
    // The last local manager added is the local one; the first stays selected.
    QVERIFY(system.localDeviceManager() == second.get());
    QVERIFY(system.GetSelectedDeviceManager() == first.get());
    // Lookups by pointer answer -1 for anything absent, such as null.
    QCOMPARE(system.GetDeviceManagerIndex(second.get()), 1);
    QCOMPARE(system.GetDeviceManagerIndex(nullptr), -1);
    QVERIFY(system.isDeviceManagerExists(first.get()));
    QVERIFY(system.GetDeviceManager(1) == second.get());
    // Lookups by index answer null outside 0..count()-1, checked at 2 (one past the end) and at
    // -1.
    QVERIFY(system.GetDeviceManager(2) == nullptr);
    QVERIFY(system.GetDeviceManager(-1) == nullptr);
}

void tst_VyrSystemManager::selection()
{
    VyrSystemManager system(&m_machine->info);
    auto local = m_machine->makeManager();
    auto stray = m_machine->makeManager();
    system.AddDeviceManager(local.get());
    // The spy starts after the addition, so it counts only selection signals.
    QSignalSpy selected(&system, &VyrSystemManager::deviceManagerSelected);

    QVERIFY(system.SelectDeviceManager(local.get()));
    QCOMPARE(selected.count(), 1);
    QVERIFY(selected.last().first().value<VyrDeviceManager *>() == local.get());
    // A failed selection does not keep the previous choice: selectedIndex drops to -1 and nothing
    // is emitted, which is why the count is 2 only after the later selection succeeds.
    QVERIFY(!system.SelectDeviceManager(stray.get()));
    QCOMPARE(system.selectedIndex(), -1);
    QVERIFY(system.GetSelectedDeviceManager() == nullptr);
    // Index 1 is past the end of a one-entry list, so this selection fails.
    QVERIFY(!system.SelectDeviceManagerByIndex(1));
    QVERIFY(system.SelectDeviceManagerByIndex(0));
    QCOMPARE(selected.count(), 2);
    QVERIFY(system.GetSelectedDeviceManager() == local.get());
}

void tst_VyrSystemManager::removal()
{
    VyrSystemManager system(&m_machine->info);
    auto local = m_machine->makeManager();
    system.AddDeviceManager(local.get());
    QSignalSpy listChanged(&system, &VyrSystemManager::deviceManagerListChanged);
    // Index 0 holds the local manager, which removal keeps; indexes out of range are refused as
    // well, and none of these calls emits a list signal.
    QVERIFY(!system.RemoveDeviceManagerByIndex(0));
    QVERIFY(!system.RemoveDeviceManagerByIndex(1));
    QVERIFY(!system.RemoveDeviceManagerByIndex(-1));
    QCOMPARE(system.count(), 1);
    QCOMPARE(listChanged.count(), 0);
    QVERIFY(system.GetSelectedDeviceManager() == local.get());
}

void tst_VyrSystemManager::removalMovesTheSelectionBack()
{
    VyrSystemManager system(&m_machine->info);
    // Managers added first are deleted by the system manager when removed.
    auto *first = m_machine->makeManager().release();
    auto *second = m_machine->makeManager().release();
    // This one stays owned by the test, and because it is added last it becomes the local manager.
    auto local = m_machine->makeManager();
    system.AddDeviceManager(first);
    system.AddDeviceManager(second);
    system.AddDeviceManager(local.get());
    QVERIFY(system.localDeviceManager() == local.get());
    QVERIFY(system.GetSelectedDeviceManager() == first);

    QSignalSpy listChanged(&system, &VyrSystemManager::deviceManagerListChanged);
    // Trace: list [first, second, local] with index 1 selected; removing index 1 leaves [first,
    // local], and the selection moves back to 0.
    QVERIFY(system.SelectDeviceManagerByIndex(1));
    QVERIFY(system.RemoveDeviceManagerByIndex(1));
    QCOMPARE(listChanged.count(), 1);
    QCOMPARE(system.selectedIndex(), 0);
    QVERIFY(system.GetSelectedDeviceManager() == first);
    // Removing the selected entry at index 0 leaves [local] and no selection.
    QVERIFY(system.RemoveDeviceManagerByIndex(0));
    QCOMPARE(system.selectedIndex(), -1);
    QVERIFY(system.GetSelectedDeviceManager() == nullptr);
    QVERIFY(system.GetDeviceManager(0) == local.get());
}

void tst_VyrSystemManager::removalBelowTheSelection()
{
    // Removing an entry below the selection leaves the index where it was: past the end
    // of the list it selects nothing.
    VyrSystemManager system(&m_machine->info);
    // Released pointers handed to the system manager, which deletes them when it removes them.
    system.AddDeviceManager(m_machine->makeManager().release());
    system.AddDeviceManager(m_machine->makeManager().release());
    auto local = m_machine->makeManager();
    system.AddDeviceManager(local.get());
    // Trace: list [a, b, local] with index 2 selected; removing index 0 leaves [b, local] with
    // selectedIndex still 2. The second removal leaves local alone at index 0.
    QVERIFY(system.SelectDeviceManagerByIndex(2));
    QVERIFY(system.RemoveDeviceManagerByIndex(0));
    QCOMPARE(system.selectedIndex(), 2);
    QVERIFY(system.GetSelectedDeviceManager() == nullptr);
    QVERIFY(system.RemoveDeviceManagerByIndex(0));
    QCOMPARE(system.count(), 1);
    QVERIFY(system.GetDeviceManager(0) == local.get());
}

void tst_VyrSystemManager::driverInstallationNeedsATool()
{
    VyrSystemManager system(&m_machine->info);
    QString file = QStringLiteral("driver.inf");
    QString none;
    // With no installer tool, installation fails for a real file name and for a null QString
    // alike.
    QVERIFY(!system.InstallDeviceDriver(file));
    QVERIFY(!system.InstallDeviceDriver(none));
    // The output slots can run with no process started, and they leave lastErrorText empty.
    system.onReadFromStdout();
    system.onReadFromStdErr();
    QCOMPARE(system.lastErrorText(), QString());
}

void tst_VyrSystemManager::toolFailuresAreShown()
{
    // Records each message the system manager shows while it exists, as "title|text" lines, in
    // order.
    VyrTest::RecordingUiService ui;
    VyrSystemManager system(&m_machine->info);
    // A Crashed error and an exit with code 0 and NormalExit show nothing; FailedToStart and then
    // an exit with code 1 and CrashExit each add one message, in call order.
    system.processError(QProcess::Crashed);
    system.processFinished(0, QProcess::NormalExit);
    QVERIFY(ui.messages().isEmpty());
    system.processError(QProcess::FailedToStart);
    system.processFinished(1, QProcess::CrashExit);
    QCOMPARE(ui.messageLines(),
             (QStringList{QStringLiteral("Install Driver|Failed to start DevCon"),
                          QStringLiteral("Install Driver|Failed to Install Driver")}));
}

QTEST_GUILESS_MAIN(tst_VyrSystemManager)
#include "tst_vyrsystemmanager.moc"
