/*
 * Walks the simulated demo machine the way the EDID view's device tree and load/save form walk it,
 * and checks what each level reports. A SimulatedMachine supplies the logger info and builds a
 * device manager; a VyrSystemManager takes that manager, and the walk goes from managers to
 * devices, adapters, MST branches and displays. Each display is matched by its logical index
 * against kDemoDisplays for its signal type and its EDID bytes. Each slot builds its own machine,
 * so no state is shared between tests.
 */
#include "adapter.h"
#include "devicemodeltestsupport.h"
#include "display.h"
#include "recordinguiservice.h"
#include "vyrbranch.h"
#include "vyrdevice.h"
#include "vyrdevicemanager.h"
#include "vyrsystemmanager.h"
#include "vyrtestutil.h"

#include <QSignalSpy>
#include <QTest>

#include <map>

using namespace DeviceModelTest;

namespace {

// What the demo machine's displays are: the compiled-in EDID sample and the signal type.
struct DemoDisplay
{
    // File name passed to VyrTest::sampleImage to load the bytes the display's EDID buffer must
    // equal.
    const char *sample;
    // Expected text of both the display's signalType property and VyrDisplay::sinkTypeToString.
    const char *signal;
};

// Keyed by iDisplayLogicalIndex. The walk expects indexes 0 to 4 to be enabled and 5 not enabled,
// so a display outside these keys fails the walk.
const std::map<int, DemoDisplay> kDemoDisplays = {
    {0, {"cta-basic-sny4803-3.bin", "HdmiA"}},
    {1, {"displayid13-dela17f-4.bin", "DisplayPort"}},
    {2, {"cta-hdr-del41d9-3.bin", "DisplayPort"}},
    {3, {"edid14-digital-len0017-2.bin", "DisplayPort"}},
    {4, {"edid14-digital-auo623d-3.bin", "EDP"}},
    {5, {"edid13-digital-del400d-1.bin", "DVI_D"}},
};

// Copies the whole EdidBufferSize bytes, not just the blocks in use. The override test shows the
// effect: a 128-byte image comes back followed by 384 zero bytes, 512 in all.
QByteArray edidImage(const VyrDisplay *display)
{
    return QByteArray(reinterpret_cast<const char *>(display->edid()), VyrDisplay::EdidBufferSize);
}

} // namespace

// The demo machine walked the way the EDID view's device tree and load/save form walk
// it: system manager, device managers, devices, active adapters, enabled and not-enabled
// displays, MST branches, each display's name, index, signal type and EDID image, and
// the EDID override seen after a refresh.
class tst_EdidViewWalk : public QObject
{
    Q_OBJECT

private slots:
    void walkTheDemoMachine();
    void overrideIsSeenAfterRefresh();
    void selectionAndManagerList();
};

// Checks one manager, every device, every active adapter and every display, enabled or not,
// against the demo table.
void tst_EdidViewWalk::walkTheDemoMachine()
{
    SimulatedMachine machine;
    QVERIFY(machine.ready);
    VyrSystemManager system(&machine.info);
    // The spy is created before AddDeviceManager so that the single emission caused by adding is
    // counted.
    QSignalSpy listChanged(&system, &VyrSystemManager::deviceManagerListChanged);
    auto manager = machine.makeManager();
    QVERIFY(system.AddDeviceManager(manager.get()));
    QCOMPARE(listChanged.count(), 1);

    QCOMPARE(system.count(), 1);
    VyrDeviceManager *local = system.localDeviceManager();
    QVERIFY(local == manager.get());
    // With one manager added, it is both the local and the selected manager, at index 0.
    QVERIFY(system.GetSelectedDeviceManager() == local);
    QCOMPARE(system.GetDeviceManagerIndex(local), 0);
    QCOMPARE(local->name(), QStringLiteral("local system"));
    QCOMPARE(local->kind(), 0);

    QList<int> enabledSeen;
    QList<int> notEnabledSeen;
    for (int i = 0; i < system.count(); ++i) {
        VyrDeviceManager *deviceManager = system.GetDeviceManager(i);
        for (VyrDevice *device : deviceManager->devices()) {
            QVERIFY(!device->info().name.isEmpty());
            QVERIFY(device->enabled());
            for (VyrBranch *branch : device->branches())
                QVERIFY(branch->children.contains(branch->display));
            QVERIFY(!device->adapters().isEmpty());
            // displays() holds enabled and not-enabled displays, so it is never smaller than the
            // enabled list.
            QVERIFY(device->displays().size() >= device->GetEnabledDisplaysList().size());
            for (Adapter *adapter : device->GetActiveAdapterList()) {
                QVERIFY(adapter->hasEnabledDisplay());
                QVERIFY(adapter->adapterInfo().DisplayName.startsWith(QStringLiteral(":0.")));
                QVERIFY(adapter->GetRegPath().startsWith(QStringLiteral(
                    "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Class\\")));
                for (VyrBranch *branch : adapter->mstBranches())
                    QCOMPARE(branch->treeId, 1);
            }
            const QList<VyrDisplay *> enabled = device->GetEnabledDisplaysList();
            const QList<VyrDisplay *> notEnabled = device->GetNotEnabledDisplaysList();
            // Enabled displays are visited first, then not-enabled ones. With device 0 holding 0,
            // 1, 2, 3 enabled and 5 not enabled, and device 1 holding 4, the seen lists come out
            // as {0,1,2,3,4} and {5}.
            for (VyrDisplay *display : enabled + notEnabled) {
                const int index = display->info().displayID.iDisplayLogicalIndex;
                // Checked before at(), which would throw for an unknown key; the message names the
                // offending index.
                QVERIFY2(kDemoDisplays.count(index), qPrintable(QString::number(index)));
                const DemoDisplay &expected = kDemoDisplays.at(index);
                QCOMPARE(display->property("index").toInt(), index);
                QCOMPARE(display->property("name").toString(), display->info().DisplayName);
                QVERIFY(display->info().DisplayName.startsWith(QStringLiteral("Simulated ")));
                QCOMPARE(display->property("signalType").toString(),
                         QString::fromLatin1(expected.signal));
                QCOMPARE(VyrDisplay::sinkTypeToString(
                             static_cast<DisplaySinkType>(display->signalType())),
                         QString::fromLatin1(expected.signal));
                QVERIFY(display->connected());
                // IsEnabled must agree with which list the display came from.
                QCOMPARE(display->IsEnabled(), enabled.contains(display));
                QVERIFY(display->edid() != nullptr);
                QCOMPARE(edidImage(display),
                         VyrTest::sampleImage(QString::fromLatin1(expected.sample)));
                (enabled.contains(display) ? enabledSeen : notEnabledSeen) << index;
            }
        }
    }
    QCOMPARE(enabledSeen, (QList<int>{0, 1, 2, 3, 4}));
    QCOMPARE(notEnabledSeen, (QList<int>{5}));
}

// Overrides the EDID of device 1's first enabled display, refreshes, and reads the image back.
void tst_EdidViewWalk::overrideIsSeenAfterRefresh()
{
    SimulatedMachine machine;
    QVERIFY(machine.ready);
    auto manager = machine.makeManager();
    // Counts configurationChangedSignal emissions; the lambda captures the local counter by
    // reference and lives only as long as this test object.
    int rebuilds = 0;
    connect(manager.get(), &VyrDeviceManager::configurationChangedSignal, this,
            [&rebuilds]() { ++rebuilds; });

    // The form sends an edited image; the next refresh reads it from the display.
    QByteArray image = VyrTest::sampleImage(QStringLiteral("edid13-analog-nec61d3-1.bin"));
    // Keeps only the first 128 bytes, one EDID block.
    image.truncate(128);
    VyrDisplay *panel = manager->devices().at(1)->GetEnabledDisplaysList().first();
    QVERIFY(panel->OverrideEdid(reinterpret_cast<unsigned char *>(image.data()), image.size()));
    manager->Refresh(false);
    // One Refresh emits the rebuild signal exactly once.
    QCOMPARE(rebuilds, 1);
    // The display is looked up again after the refresh instead of reusing the pointer taken before
    // it.
    panel = manager->devices().at(1)->GetEnabledDisplaysList().first();
    // 128 image bytes plus 512 - 128 = 384 zeros make the 512 bytes edidImage returns.
    QCOMPARE(edidImage(panel), image + QByteArray(512 - 128, '\0'));
}

// Covers the selection record cleared on rebuild, the start/stop message and the system manager's
// driver and removal calls.
void tst_EdidViewWalk::selectionAndManagerList()
{
    SimulatedMachine machine;
    QVERIFY(machine.ready);
    VyrTest::RecordingUiService ui;
    VyrSystemManager system(&machine.info);
    auto manager = machine.makeManager();
    system.AddDeviceManager(manager.get());

    // The device select widget writes the selection record; a rebuild clears it.
    VyrDevice *device = manager->devices().first();
    // Adapter 1 of the first device must have an enabled display and an MST branch, because
    // first() is taken on both lists.
    Adapter *adapter = device->adapters().at(1);
    manager->selection().device = device;
    manager->selection().adapter = adapter;
    manager->selection().display = adapter->enabledDisplays().first();
    manager->selection().branch = adapter->mstBranches().first();
    // A refresh resets all four selection fields to null.
    manager->Refresh(false);
    QVERIFY(manager->selection().device == nullptr && manager->selection().adapter == nullptr
            && manager->selection().display == nullptr && manager->selection().branch == nullptr);

    // Start, stop and restart reach the device console, which this platform lacks.
    QVERIFY(!manager->devices().first()->StartStopDevice(DeviceStop));
    // The message reaches the RecordingUiService as title and text joined by '|'.
    QCOMPARE(ui.messageLines(), QStringList{QStringLiteral("Start/Stop Device|DevCon not found")});

    QString driverFile = QStringLiteral("driver.inf");
    QVERIFY(!system.InstallDeviceDriver(driverFile));
    // Removing the only manager by index is refused.
    QVERIFY(!system.RemoveDeviceManagerByIndex(0));
    // Selecting the manager that is already selected still succeeds.
    QVERIFY(system.SelectDeviceManager(manager.get()));
    QVERIFY(system.GetSelectedDeviceManager() == manager.get());
}

// Runs without a GUI application object; the .moc include is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_GUILESS_MAIN(tst_EdidViewWalk)
#include "tst_edidviewwalk.moc"
