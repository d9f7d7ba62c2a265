/*
 * Tests one adapter of the simulated device library, built either through a full device manager
 * over a machine file (or the demo machine) or alone by LoneAdapter over its own
 * DriverCommunicator. Each test loads the machine, gets an adapter, and checks its controllers,
 * display lists, identity records, mode handling or comparison. Several tests clear the
 * simulator's call log first and then count or list the calls one adapter method makes. Some tests
 * make a numbered Send call fail to see how far the adapter goes. The last test uses a
 * communicator bound to no library to check that the lists stay empty.
 */
#include "adapter.h"
#include "controller.h"
#include "devicemodeltestsupport.h"
#include "display.h"
#include "drivercommunicator.h"
#include "vyradapterinfo.h"
#include "vyrbranch.h"
#include "vyrdevice.h"
#include "vyrdisplaymapconfig.h"

#include <QTest>

using namespace DeviceModelTest;

namespace {

// Escape calls (Send) made since the log was cleared, by escape code.
QList<unsigned int> escapeCodes(const NoxTest::SimLibrary &sim)
{
    QList<unsigned int> codes;
    for (const VyrSimCall &call : sim.callRecords()) {
        // The entry is a C string, so it is wrapped in a QByteArray to compare by content, not by
        // pointer.
        if (QByteArray(call.entry) == "Send")
            codes << call.code;
    }
    return codes;
}

// An adapter of the simulated machine made the way a device makes it, over the
// device's display list.
struct LoneAdapter
{
    // The count comes from the communicator, then one call fills that many records, with the
    // buffer size given in bytes (count times sizeof(AdapterInfo)).
    explicit LoneAdapter(SimulatedMachine &machine, int index = 0)
        : communicator(&machine.info, {NoxTest::simulatedLibrary()})
    {
        const int count = communicator.GetNumberOfAdapers();
        QVector<AdapterInfo> records(count);
        communicator.AdaptersGetInfoEx(records.data(),
                                       static_cast<unsigned int>(count) * sizeof(AdapterInfo));
        // QVector::value gives a zeroed default record when index is past the end, so an
        // out-of-range index still builds an adapter.
        record = records.value(index);
        // The adapter keeps pointers to the communicator, record, map config and display list. The
        // display list is empty here, so this adapter sees no displays.
        adapter = std::make_unique<Adapter>(&machine.info, &communicator, &record, &mapConfig,
                                            &displays, nullptr);
    }

    // Declaration order matters: adapter is declared last, so it is destroyed first, while the
    // members it points at still exist.
    DriverCommunicator communicator;
    AdapterInfo record{};
    VyrDisplayMapConfig mapConfig;
    QList<VyrDisplay *> displays;
    std::unique_ptr<Adapter> adapter;
};

} // namespace

// One adapter: its controllers from the owned-controller mask, its display lists, its
// identity records and its comparison with another adapter.
class tst_Adapter : public QObject
{
    Q_OBJECT

private slots:
    void controllersFromOwnedMask();
    void controllersStopAtFirstFailure();
    void withoutControllersThereIsNoTiming();
    void displaysOfOtherAdaptersAreNotListed();
    void modeListIsReadOncePerUpdate();
    void identityRecords();
    void setModeNeedsAnExistingMode();
    void registryPath();
    void adapterInfoTextAndEquality();
    void comparisonIgnoresDisplayOrder();
    void withoutLibraryListsStayEmpty();
};

void tst_Adapter::controllersFromOwnedMask()
{
    SimulatedMachine machine(QStringLiteral("controllers.json"));
    QVERIFY(machine.ready);
    auto manager = machine.makeManager();
    QCOMPARE(manager->devices().size(), 1);
    Adapter *adapter = manager->devices().first()->adapters().first();
    // The machine's owned mask gives controllers 1 and 3, listed in index order.
    QCOMPARE(adapter->controllers().size(), 2);
    QCOMPARE(adapter->controllers().at(0)->index(), 1u);
    QCOMPARE(adapter->controllers().at(1)->index(), 3u);
    QVERIFY(adapter->getController(3) == adapter->controllers().at(1));
    // No controller 0 exists, so the lookup gives null rather than making one.
    QVERIFY(adapter->getController(0) == nullptr);
    // Adding an index that is already present returns the existing controller instead of adding a
    // duplicate.
    QVERIFY(adapter->addController(1) == adapter->controllers().at(0));

    // Mode values and timing as the driver reports them for each controller.
    const Controller *second = adapter->controllers().at(1);
    QCOMPARE(second->modeValue(Controller::Width), 1280u);
    QCOMPARE(second->modeValue(Controller::Height), 720u);
    QCOMPARE(second->modeValue(Controller::Lines), 720u);
    QCOMPARE(second->modeValue(Controller::RefreshRate), 50u);
    QCOMPARE(second->modeValue(Controller::BitsPerPixel), 32u);
    QCOMPARE(second->timing().ulHDisplay, 1280u);
    QCOMPARE(second->timing().ulSize, 0u); // the size word is not part of the timing
    int index = 0;
    tagCONTROLLERTIMINGDATA timing{};
    // The call reports the first controller: index 1 with its 1920-wide timing, not the second
    // controller's 1280.
    QVERIFY(adapter->GetControllerTimingData(&index, &timing));
    QCOMPARE(index, 1);
    QCOMPARE(timing.ulHDisplay, 1920u);
}

void tst_Adapter::controllersStopAtFirstFailure()
{
    SimulatedMachine machine(QStringLiteral("controllers.json"));
    QVERIFY(machine.ready);
    LoneAdapter lone(machine);
    // The constructor's calls are cleared, so only addControllers is traced. That is one
    // owned-mask query, then a mode read and a timing read for each of the two controllers.
    machine.sim.clearCalls();
    lone.adapter->addControllers();
    QCOMPARE(escapeCodes(machine.sim),
             (QList<unsigned int>{NOX_ESC_ADAPTER_CRTC_OWNED, NOX_ESC_CONTROLLER_MODE,
                                  NOX_ESC_CONTROLLER_TIMING_DATA, NOX_ESC_CONTROLLER_MODE,
                                  NOX_ESC_CONTROLLER_TIMING_DATA}));

    // The mode of controller 1 cannot be read: controller 3 is not asked for.
    LoneAdapter failing(machine);
    machine.sim.clearCalls();
    // Counting Send calls from 1, the second one is controller 1's mode read. The trace stops
    // right after it.
    machine.sim.fail("Send", 2, NOX_ERR);
    failing.adapter->addControllers();
    QCOMPARE(escapeCodes(machine.sim),
             (QList<unsigned int>{NOX_ESC_ADAPTER_CRTC_OWNED, NOX_ESC_CONTROLLER_MODE}));
    // A failed mode read leaves no controllers at all, so none is kept from before the failure.
    QVERIFY(failing.adapter->controllers().isEmpty());

    // A timing that cannot be read still gives the controller.
    LoneAdapter noTiming(machine);
    machine.sim.clearCalls();
    // The third Send is controller 1's timing read. Both controllers are still made, and the
    // failed one keeps a zeroed timing.
    machine.sim.fail("Send", 3, NOX_ERR);
    noTiming.adapter->addControllers();
    QCOMPARE(noTiming.adapter->controllers().size(), 2);
    QCOMPARE(noTiming.adapter->controllers().first()->timing().ulHDisplay, 0u);
}

void tst_Adapter::withoutControllersThereIsNoTiming()
{
    SimulatedMachine machine(QStringLiteral("controllers.json"));
    QVERIFY(machine.ready);
    LoneAdapter lone(machine);
    // The index starts at 7 only to show that it is overwritten with -1 when there is no
    // controller.
    int index = 7;
    tagCONTROLLERTIMINGDATA timing{};
    QVERIFY(!lone.adapter->GetControllerTimingData(&index, &timing));
    QCOMPARE(index, -1);
}

void tst_Adapter::displaysOfOtherAdaptersAreNotListed()
{
    SimulatedMachine machine;
    QVERIFY(machine.ready);
    auto manager = machine.makeManager();
    VyrDevice *device = manager->devices().first();
    // In the demo machine, one device has two adapters. Displays 0, 1 and 5 are on the first
    // adapter and 2 and 3 on the second.
    QCOMPARE(device->adapters().size(), 2);
    const Adapter *first = device->adapters().at(0);
    const Adapter *second = device->adapters().at(1);

    QCOMPARE(indexes(first->enabledDisplays()), (QList<int>{0, 1}));
    QCOMPARE(indexes(first->notEnabledDisplays()), (QList<int>{5}));
    QCOMPARE(indexes(second->enabledDisplays()), (QList<int>{2, 3}));
    QVERIFY(second->notEnabledDisplays().isEmpty());
    QVERIFY(first->GetDisplay(0) != nullptr);
    // Display 2 exists, but it belongs to the other adapter, so this adapter does not find it.
    QVERIFY(first->GetDisplay(2) == nullptr);
    QVERIFY(first->GetDisplay(5) == nullptr); // not enabled
    for (const VyrDisplay *display : second->enabledDisplays())
        QVERIFY(display->parentAdapter() == second);

    // The MST monitors sit at the top of their topology: a branch each, tree 1.
    QCOMPARE(indexes(second->mstDisplays()), (QList<int>{2, 3}));
    QCOMPARE(second->mstBranches().size(), 2);
    QCOMPARE(second->mstBranches().first()->treeId, 1);
    QVERIFY(first->mstBranches().isEmpty());
}

void tst_Adapter::modeListIsReadOncePerUpdate()
{
    // Each enabled display reads the adapter's whole mode list for its own modes; the
    // adapter reads it once more for its own list, not once more per display: a machine
    // of many displays would read the list as many times over.
    SimulatedMachine machine;
    QVERIFY(machine.ready);
    auto manager = machine.makeManager();
    Adapter *adapter = manager->devices().first()->adapters().first();
    QCOMPARE(adapter->enabledDisplays().size(), 2);
    const QList<DeviceModeInfo> modes = adapter->modes();
    QVERIFY(!modes.isEmpty());
    machine.sim.clearCalls();
    adapter->Update();
    // This is two reads for the two enabled displays plus one for the adapter's own list.
    QCOMPARE(machine.sim.calls().count(QStringLiteral("NOX_Display_PossibleMode_Get")), 2 + 1);
    // Rereading does not change the list the adapter reports.
    QVERIFY(adapter->modes() == modes);
}

void tst_Adapter::identityRecords()
{
    SimulatedMachine machine;
    QVERIFY(machine.ready);
    auto manager = machine.makeManager();
    // The identity records checked here are those of the demo device's second adapter.
    const Adapter *adapter = manager->devices().first()->adapters().at(1);
    QCOMPARE(adapter->vbiosInfo().partNumber, QStringLiteral("SIMULATED-VBIOS-1"));
    QCOMPARE(adapter->vbiosInfo().version, QStringLiteral("001.002.003"));
    QCOMPARE(adapter->vbiosInfo().date, QStringLiteral("2026/01/15"));
    QCOMPARE(adapter->asicId().word(12), 0x5678u);       // chip id
    QCOMPARE(adapter->asicId().value16(48), quint16(0)); // 16-bit values are not copied
    QCOMPARE(adapter->adapterInfoRecord().ulBusNumber, 3u);
    QCOMPARE(adapter->adapterInfoRecord().ulFlags, 1u);
    QVERIFY(!adapter->modes().isEmpty());
    QVERIFY(adapter->hasEnabledDisplay());
}

void tst_Adapter::setModeNeedsAnExistingMode()
{
    SimulatedMachine machine;
    QVERIFY(machine.ready);
    auto manager = machine.makeManager();
    Adapter *adapter = manager->devices().first()->adapters().first();
    // The valid mode positions run from 0 to count - 1, so count is the first position past the
    // end.
    const unsigned int count = static_cast<unsigned int>(adapter->modes().size());
    QVERIFY(count > 0);
    QVERIFY(!adapter->SetMode(0, count));
    // A value far past the end is rejected the same way as the one just past it.
    QVERIFY(!adapter->SetMode(0, 0xFFFFFFFFu));
}

void tst_Adapter::registryPath()
{
    SimulatedMachine machine;
    QVERIFY(machine.ready);
    LoneAdapter lone(machine);
    // With the record the simulator gives, the path ends at the class key, with nothing after the
    // last backslash.
    QCOMPARE(lone.adapter->GetRegPath(),
             QStringLiteral("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Class\\"));
}

void tst_Adapter::adapterInfoTextAndEquality()
{
    AdapterInfo record{};
    record.iAdapterIndex = 4;
    record.iBusNumber = 3;
    record.iDeviceNumber = 1;
    record.iFunctionNumber = 2;
    record.iVendorID = 4660;
    record.iPresent = 1;
    record.iXScreenNum = 5;
    record.iDrvIndex = 6;
    std::strcpy(record.strUDID, "udid");
    std::strcpy(record.strAdapterName, "adapter");
    std::strcpy(record.strDisplayName, ":0.4");
    // The field is filled with 'S' to its end with no terminator. The expected text has exactly
    // 256 of them, so the text stops at the field's bounds.
    std::memset(record.strXScreenConfigName, 'S', sizeof(record.strXScreenConfigName));
    const VyrAdapterInfo info(record);
    const QString screens(256, QLatin1Char('S'));
    // The expected text keeps the output's own spacing and field order, such as "iAdapterIndex =4"
    // with no space before the value.
    QCOMPARE(info.toString(), QStringLiteral("VyrAdapterInfo\n"
                                             "\tiAdapterIndex =4\n"
                                             "\tiBusNumber = 3\n"
                                             "\tiDeviceNumber = 1\n"
                                             "\tiXScreenNum_Lnx = 5\n"
                                             "\tiDrvIndex_Lnx = 6\n"
                                             "\tXScreenConfigName_Lnx = ")
                                  + screens
                                  + QStringLiteral("\n\tiFunctionNumber = 2\n"
                                                   "\tiPresent = 1\n"
                                                   "\tiVendorID = 4660\n"
                                                   "\tAdapterName = adapter\n"
                                                   "\tDisplayName = :0.4\n"
                                                   "\tUDID = udid"));

    // Adapter index and display name do not count; every other field does.
    VyrAdapterInfo other = info;
    other.iAdapterIndex = 9;
    other.DisplayName = QStringLiteral(":0.9");
    QVERIFY(info == other);
    other.iDrvIndex_Lnx = 7;
    QVERIFY(info != other);
    // The copy is reset first, so DriverKey is the only field that differs in the next check.
    other = info;
    other.DriverKey = QStringLiteral("0001");
    QVERIFY(info != other);
}

void tst_Adapter::comparisonIgnoresDisplayOrder()
{
    SimulatedMachine machine;
    QVERIFY(machine.ready);
    auto first = machine.makeManager();
    auto second = machine.makeManager();
    Adapter *a = first->devices().first()->adapters().first();
    Adapter *b = second->devices().first()->adapters().first();
    // Two managers over the same machine build equal first adapters.
    QVERIFY(a->Compare(b));
    // The other adapter of the same device differs, and a null adapter never compares equal.
    QVERIFY(!a->Compare(second->devices().first()->adapters().at(1)));
    QVERIFY(!a->Compare(nullptr));

    // The same displays in the other order: still equal.
    const QList<VyrDisplay *> displays = second->devices().first()->displays();
    QList<VyrDisplay *> reversed = displays;
    std::reverse(reversed.begin(), reversed.end());
    // The enabled list follows the given order, so after reversing, display 1 comes first.
    b->UpdateDisplayList(reversed);
    QCOMPARE(b->enabledDisplays().first()->index(), 1);
    QVERIFY(a->Compare(b));

    // A display less: no longer equal.
    reversed.removeOne(b->enabledDisplays().first());
    b->UpdateDisplayList(reversed);
    QVERIFY(!a->Compare(b));
    QList<VyrDisplay *> all = displays; // the device deletes what its list holds
    b->UpdateDisplayList(all);
}

void tst_Adapter::withoutLibraryListsStayEmpty()
{
    NoxTest::CaptureLogger logger;
    AppLoggerInfo info(&logger, kAllComponents, 0);
    // An empty library list leaves the communicator unbound, so every driver call is unavailable
    // to the adapter.
    DriverCommunicator unbound(&info, QStringList{});
    AdapterInfo record{};
    VyrDisplayMapConfig map;
    QList<VyrDisplay *> displays;
    Adapter adapter(&info, &unbound, &record, &map, &displays, nullptr);
    adapter.Update();
    QVERIFY(adapter.controllers().isEmpty() && adapter.enabledDisplays().isEmpty());
    // Update stops at the unbound communicator and logs that as its last line.
    QVERIFY(logger.lines.last().endsWith(
        QStringLiteral("ADAPTER 0 Adapter::Update() - DrvCom not initialized")));
    // Without a library, no controller can be added, even at an index the mask would allow.
    QVERIFY(adapter.addController(0) == nullptr);
    QVERIFY(!adapter.SetMode(0, 0));
}

QTEST_GUILESS_MAIN(tst_Adapter)
#include "tst_adapter.moc"
