/*
 * Checks single displays of the simulated demo machine: what they read from the driver, how they
 * keep and convert EDID bytes, their modes, and how enabling and disabling change the driver's
 * display maps. Most tests build a manager through the SimulatedMachine from init() and find
 * displays by logical index with findDisplay(). DisplayMap builds the map and target arrays that
 * DisplaySetMapConfig takes, and it can write them for one adapter behind the model's back.
 * driverDesktops reads the driver's maps back as lists of display indexes, and enabledDisplays
 * reads the model's view after a Refresh. Comparing both views shows what a request changed in the
 * driver and what the model rebuilt from it.
 */
#include "adapter.h"
#include "devicemodeltestsupport.h"
#include "display.h"
#include "drivercommunicator.h"
#include "vyrdevice.h"
#include "vyrdisplayinfo.h"

#include <QTest>

#include <functional>

using namespace DeviceModelTest;

namespace {

// Builds a display record with equal logical and physical indexes, controller index -1, connector
// 10 and mask 3; only the info value varies between callers.
NOXDisplayInfo record(int index, int adapter, int value)
{
    NOXDisplayInfo r{};
    r.displayID = {index, index, adapter, 0};
    r.iDisplayControllerIndex = -1;
    std::strcpy(r.strDisplayName, "Simulated display");
    std::strcpy(r.strDisplayManufacturerName, "Simulated");
    r.iDisplayConnector = 10;
    r.iDisplayInfoMask = 3;
    r.iDisplayInfoValue = value;
    return r;
}

// Copies the whole EdidBufferSize buffer, not edidLength bytes, so the compares also check the
// zero tail; a display without a buffer gives an empty array.
QByteArray edidBytes(const VyrDisplay *display)
{
    return display->edid() != nullptr ? QByteArray(reinterpret_cast<const char *>(display->edid()),
                                                   VyrDisplay::EdidBufferSize)
                                      : QByteArray();
}

using Desktops = QList<QList<int>>;

// A display map of an adapter: one map per desktop, its displays as the map's targets,
// driven by that adapter. The maps' indexes are their positions unless given.
struct DisplayMap
{
    DisplayMap() = default;
    // Worked example: DisplayMap(0, {{0, 5}, {1}}) gives map 0 (first target 0, two targets) and
    // map 1 (first target 2, one target), and targets 0, 5 and 1 naming maps 0, 0 and 1.
    // mapIndexes.value(k, k) falls back to the position k when no index is given.
    DisplayMap(int adapter, const Desktops &desktops, const QList<int> &mapIndexes = {})
    {
        for (int k = 0; k < desktops.size(); ++k) {
            NOXDisplayMap map{};
            map.iDisplayMapIndex = mapIndexes.value(k, k);
            // Maps start where the previous ones left off, because the targets are appended in map
            // order.
            map.iFirstDisplayTargetArrayIndex = targets.size();
            map.iNumDisplayTarget = desktops.at(k).size();
            maps.append(map);
            for (int display : desktops.at(k)) {
                NOXDisplayTarget target{};
                target.displayID.iDisplayLogicalIndex = display;
                target.displayID.iDisplayLogicalAdapterIndex = adapter;
                target.iDisplayMapIndex = map.iDisplayMapIndex;
                targets.append(target);
            }
        }
    }
    // Passes the counts and data pointers of both vectors; the result is the driver's accept or
    // refuse.
    bool set(DriverCommunicator *communicator, int adapter)
    {
        return communicator->DisplaySetMapConfig(adapter, maps.size(), maps.data(), targets.size(),
                                                 targets.data());
    }

    // The same map with the target at that position driven by another adapter.
    DisplayMap drivenBy(int target, int adapter) const
    {
        // Works on a copy, so the map it starts from is not changed; the target position is an
        // index into targets, not a display number.
        DisplayMap changed = *this;
        changed.targets[target].displayID.iDisplayLogicalAdapterIndex = adapter;
        return changed;
    }

    QVector<NOXDisplayMap> maps;
    QVector<NOXDisplayTarget> targets;
};

// The desktops of an adapter as the driver reports them: the displays of each map.
Desktops driverDesktops(DriverCommunicator *communicator, int adapter)
{
    int mapCount = 0;
    int targetCount = 0;
    NOXDisplayMap *maps = nullptr;
    NOXDisplayTarget *targets = nullptr;
    // A failed read gives {{-1}}, which no real desktop list equals, so a compare against the
    // expected desktops fails instead of passing as empty.
    if (!communicator->DisplayGetMapConfig(adapter, &mapCount, &maps, &targetCount, &targets, 1))
        return {{-1}};
    Desktops desktops;
    for (int k = 0; k < mapCount; ++k) {
        QList<int> displays;
        for (int i = 0; i < maps[k].iNumDisplayTarget; ++i) {
            const int at = maps[k].iFirstDisplayTargetArrayIndex + i;
            // A target index past the array gives -1 rather than reading out of bounds.
            displays << (at < targetCount ? targets[at].displayID.iDisplayLogicalIndex : -1);
        }
        desktops << displays;
    }
    // Both arrays were allocated by the driver call and are given back through the communicator.
    communicator->NoxMemmoryFree(maps);
    communicator->NoxMemmoryFree(targets);
    return desktops;
}

// The enabled displays of every device, in the model's order.
QList<int> enabledDisplays(const VyrDeviceManager &manager)
{
    // Flattened across devices in device order, so rows can list the expected indexes as a single
    // list.
    QList<int> list;
    for (const VyrDevice *device : manager.devices())
        list << indexes(device->GetEnabledDisplaysList());
    return list;
}

} // namespace

// Needed for QTest::addColumn<DisplayMap> and QFETCH to carry the struct through a QVariant.
Q_DECLARE_METATYPE(DisplayMap)

// One display: what it reads from the driver when its adapter updates it, what it asks
// without an adapter (nothing), its EDID buffer and text forms, its enable state and
// its modes.
class tst_VyrDisplay : public QObject
{
    Q_OBJECT

private slots:
    // A fresh machine for each test function, so map writes and injected failures do not carry
    // over.
    void init();

    void displayWithoutParentAsksNothing();
    void displayNotConnectedKeepsItsEdid();
    void modesAreTheDriversDistinctModes();
    void disabledDisplayKeepsItsModes();
    void overrideIsReadBack();
    void edidLengthIsWhatTheDisplayGave_data();
    void edidLengthIsWhatTheDisplayGave();
    void edidText();
    void edidTextWithoutBuffer();
    void informationText();
    void signalTypeNames_data();
    void signalTypeNames();
    void disable_data();
    void disable();
    void disableOffTheDriversMapChangesNothing();
    void enable_data();
    void enable();
    void driverRefusesMalformedMap_data();
    void driverRefusesMalformedMap();
    void comparesStateAndEdid();

private:
    std::unique_ptr<SimulatedMachine> m_machine;
};

void tst_VyrDisplay::init()
{
    m_machine = std::make_unique<SimulatedMachine>();
    QVERIFY(m_machine->ready);
}

void tst_VyrDisplay::displayWithoutParentAsksNothing()
{
    // A communicator of its own over the simulated library, with no manager and no adapter.
    DriverCommunicator communicator(&m_machine->info, {NoxTest::simulatedLibrary()});
    NOXDisplayInfo r = record(0, 0, 3);
    // Never given a parent adapter, so every request below is checked against an orphan display.
    VyrDisplay display(&m_machine->info, &communicator, &r);
    // Cleared so that the empty call list at the end proves that none of these calls reached the
    // driver.
    m_machine->sim.clearCalls();

    // Requests that need the driver fail, while UpdateModes and Update succeed with nothing to do.
    QVERIFY(!display.updateData(true));
    QVERIFY(!display.UpdateEdid());
    QVERIFY(display.UpdateModes());
    unsigned char bytes[128] = {};
    QVERIFY(!display.OverrideEdid(bytes, sizeof(bytes)));
    DeviceModeInfo mode;
    QVERIFY(!display.SetRequestedMode(&mode));
    QVERIFY(!display.SetMode(0));
    QVERIFY(!display.ForceSetMode());
    QVERIFY(!display.Enable());
    QVERIFY(!display.Disable());
    tagUNDERSCANINFO underscan{};
    QVERIFY(!display.GetUnderscanInfo(underscan));
    bool enabled = true;
    // The reference form succeeds and reports false; the plain form answers false.
    QVERIFY(display.IsEnabled(enabled));
    QVERIFY(!enabled);
    QVERIFY(!display.IsEnabled());
    QVERIFY(display.Update(true, true));

    QCOMPARE(m_machine->sim.calls(), QStringList());
    QVERIFY(display.edid() == nullptr);
    QCOMPARE(display.signalTypeName(), QStringLiteral("Unknown"));
}

void tst_VyrDisplay::displayNotConnectedKeepsItsEdid()
{
    auto manager = m_machine->makeManager();
    VyrDisplay *tv = findDisplay(*manager, 0);
    QVERIFY(tv != nullptr && tv->edid() != nullptr);
    // The address is kept to prove that the buffer is not replaced, only left as it was.
    const unsigned char *buffer = tv->edid();
    const QByteArray before = edidBytes(tv);
    // Updated as not connected, as the test's name has it: the EDID read then fails, but the old
    // bytes stay.
    QVERIFY(tv->Update(true, false));
    QVERIFY(!tv->UpdateEdid());
    QVERIFY(tv->edid() == buffer);
    QCOMPARE(edidBytes(tv), before);

    // A display that was never updated as connected has no buffer.
    NOXDisplayInfo r = record(5, 0, 1);
    // Parented to the same adapter but built from a fresh record, so it never had a buffer.
    VyrDisplay dvi(&m_machine->info, manager->communicator(), &r);
    dvi.SetParent(tv->parentAdapter());
    QVERIFY(dvi.Update(false, false));
    QVERIFY(dvi.edid() == nullptr);
}

void tst_VyrDisplay::modesAreTheDriversDistinctModes()
{
    auto manager = m_machine->makeManager();
    VyrDisplay *tv = findDisplay(*manager, 0);
    VyrDevice *device = manager->devices().first();
    QVERIFY(tv != nullptr);
    // The driver lists the modes of every display of the adapter, many of them twice.
    int count = 0;
    NOXMode *listed = nullptr;
    QVERIFY(manager->communicator()->DisplayGetModes(0, 0, &count, &listed));
    std::set<VyrDisplayMode> distinct;
    for (int i = 0; i < count; ++i)
        distinct.insert(VyrDisplayMode::fromNoxMode(listed[i]));
    manager->communicator()->NoxMemmoryFree(listed);
    // The driver's list has duplicates, so the set of distinct modes is smaller than its count and
    // must match the display's modes exactly.
    QVERIFY(distinct.size() < size_t(count));
    QVERIFY(tv->modes() == distinct);

    // Two refreshes leave the set unchanged, so repeated refreshes do not add modes.
    QVERIFY(device->Refresh(false));
    QVERIFY(device->Refresh(false));
    QVERIFY(tv->modes() == distinct);

    // The current mode is the one the driver shows.
    QCOMPARE(tv->currentMode().xRes, 1920);
    NOXMode wanted{};
    wanted.iXRes = 1280;
    wanted.iYRes = 720;
    wanted.fRefreshRate = 60.0f;
    // Set through the driver directly; the model sees the new mode only after the device refresh.
    QVERIFY(manager->communicator()->DisplaySetModes(0, 0, 1, &wanted));
    QVERIFY(device->Refresh(false));
    QCOMPARE(tv->currentMode().xRes, 1280);
    QCOMPARE(tv->currentMode().yRes, 720);
    // The 60.0f refresh rate is read back as the whole number 60.
    QCOMPARE(tv->currentMode().refreshRate, 60);
}

void tst_VyrDisplay::disabledDisplayKeepsItsModes()
{
    auto manager = m_machine->makeManager();
    VyrDisplay *tv = findDisplay(*manager, 0);
    QVERIFY(tv != nullptr);
    // Marks the display disabled but connected, so the next UpdateModes must not ask the driver.
    tv->Update(false, true);
    const std::set<VyrDisplayMode> modes = tv->modes();
    const DeviceModeInfo current = tv->currentMode();
    m_machine->sim.clearCalls();
    QVERIFY(tv->UpdateModes());
    QVERIFY(!m_machine->sim.calls().contains(QStringLiteral("NOX_Display_Modes_Get")));
    QVERIFY(tv->modes() == modes);
    QVERIFY(tv->currentMode() == current);
}

void tst_VyrDisplay::overrideIsReadBack()
{
    auto manager = m_machine->makeManager();
    VyrDisplay *tv = findDisplay(*manager, 0);
    QVERIFY(tv != nullptr);
    // A 128-byte image with bytes 0 to 127, so any shift or truncation shows in the compare.
    QByteArray image(128, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = static_cast<char>(i);
    QVERIFY(tv->OverrideEdid(reinterpret_cast<unsigned char *>(image.data()), image.size()));
    QVERIFY(tv->UpdateEdid());
    // The 512-byte buffer holds the 128 overridden bytes followed by 384 zeros.
    QCOMPARE(edidBytes(tv), image + QByteArray(512 - 128, '\0'));

    // A null pointer or a zero length is refused.
    QVERIFY(!tv->OverrideEdid(nullptr, 128));
    QVERIFY(!tv->OverrideEdid(reinterpret_cast<unsigned char *>(image.data()), 0));
}

void tst_VyrDisplay::edidLengthIsWhatTheDisplayGave_data()
{
    // The kept length is min(given, 512): 600 bytes keep only the first 512.
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("kept");
    QTest::newRow("1 byte") << 1 << 1;
    QTest::newRow("100 bytes") << 100 << 100;
    QTest::newRow("127 bytes") << 127 << 127;
    QTest::newRow("one block") << 128 << 128;
    QTest::newRow("two blocks") << 256 << 256;
    QTest::newRow("longer than the buffer") << 600 << 512;
}

// The count of the read stays with the buffer: a short EDID is told from one whose last bytes
// are zero, and a later read of another length replaces it.
void tst_VyrDisplay::edidLengthIsWhatTheDisplayGave()
{
    QFETCH(int, given);
    QFETCH(int, kept);
    auto manager = m_machine->makeManager();
    VyrDisplay *tv = findDisplay(*manager, 0);
    QVERIFY(tv != nullptr);
    // The demo display starts with a 256-byte EDID.
    QCOMPARE(tv->edidLength(), 256);
    QByteArray image(given, '\x5A');
    QVERIFY(tv->OverrideEdid(reinterpret_cast<unsigned char *>(image.data()), image.size()));
    QVERIFY(tv->UpdateEdid());
    QCOMPARE(tv->edidLength(), kept);
    // Worked example: with 100 given, the buffer is 100 bytes of 0x5A followed by 412 zeros.
    QCOMPARE(edidBytes(tv), image.left(kept) + QByteArray(512 - kept, '\0'));

    // Another display object over the same bytes with a longer count is another EDID.
    auto other = m_machine->makeManager();
    VyrDisplay *same = findDisplay(*other, 0);
    // A second manager reads the same overridden EDID from the driver, so before the edit both are
    // equal.
    QVERIFY(same != nullptr && same->CompareEDID(tv));
    // Writes kept + 1 bytes, the last one zero. With kept = 100, 101 bytes differ from the 100 of
    // tv by length alone. With kept = 512, 513 bytes are cut to 512 and the two EDIDs match.
    same->cdataToEdid(QStringLiteral("5A ").repeated(kept) + QStringLiteral("00"));
    QCOMPARE(same->edidLength(), qMin(kept + 1, 512));
    QCOMPARE(same->CompareEDID(tv), kept == 512);
}

void tst_VyrDisplay::edidText()
{
    auto manager = m_machine->makeManager();
    VyrDisplay *tv = findDisplay(*manager, 0);
    QVERIFY(tv != nullptr);
    const QByteArray read = edidBytes(tv);

    const QString text = tv->edidToCdata();
    // Each byte is written as two hex digits and a space: 512 × 3 = 1536 characters.
    QCOMPARE(text.size(), 512 * 3);
    QVERIFY(text.startsWith(QStringLiteral("00 FF FF FF FF FF FF 00 ")));
    // QByteArray::fromHex skips the spaces, so the text decodes back to the bytes that were read.
    QCOMPARE(QByteArray::fromHex(text.toLatin1()), read);

    // Any run of non-word characters separates the numbers; past 512 nothing is written.
    QStringList numbers;
    // 600 lowercase hex numbers without padding, from i % 256; the leading " ," checks that
    // separators at the start are skipped too.
    for (int i = 0; i < 600; ++i)
        numbers << QString::number(i % 256, 16);
    tv->cdataToEdid(QStringLiteral(" ,") + numbers.join(QStringLiteral(", \n")));
    QByteArray expected(512, '\0');
    for (int i = 0; i < 512; ++i)
        expected[i] = static_cast<char>(i % 256);
    QCOMPARE(edidBytes(tv), expected);

    // Writing the earlier text back restores the EDID as it was read.
    tv->cdataToEdid(text);
    QCOMPARE(edidBytes(tv), read);
}

void tst_VyrDisplay::edidTextWithoutBuffer()
{
    NOXDisplayInfo r = record(0, 0, 3);
    // Built without logger info or communicator, it never gets a buffer, so writing text is
    // ignored and reading gives an empty string.
    VyrDisplay display(nullptr, nullptr, &r);
    display.cdataToEdid(QStringLiteral("00 FF FF"));
    QVERIFY(display.edid() == nullptr);
    QCOMPARE(display.edidToCdata(), QString());
}

void tst_VyrDisplay::informationText()
{
    NOXDisplayInfo r = record(7, 2, 3);
    r.displayID.iDisplayPhysicalIndex = 8;
    r.displayID.iDisplayPhysicalAdapterIndex = 1;
    r.iDisplayControllerIndex = -1;
    // -2 is printed as the 32-bit unsigned hex 0xFFFFFFFE, while the info value 3 is printed as
    // 0x3.
    r.iDisplayInfoMask = -2;
    r.iDisplayType = 4;
    r.iDisplayOutputType = 5;
    // A name that fills its whole field without a terminating zero ends at the field.
    std::memset(r.strDisplayManufacturerName, 'M', sizeof(r.strDisplayManufacturerName));
    const VyrDisplayInfo info(r);
    QCOMPARE(info.DisplayManufacturerName, QString(256, QLatin1Char('M')));
    QCOMPARE(info.toString(), QStringLiteral("NOXDisplayInfo\n"
                                             "\t displayID.iDisplayLogicalAdapterIndex = 2\n"
                                             "\t displayID.iDisplayLogicalIndex = 7\n"
                                             "\t displayID.iDisplayPhysicalAdapterIndex = 1\n"
                                             "\t displayID.iDisplayPhysicalIndex = 8\n"
                                             "\t iDisplayConnector = 10\n"
                                             "\t iDisplayControllerIndex = -1\n"
                                             "\t iDisplayInfoMask = 0xFFFFFFFE\n"
                                             "\t iDisplayInfoValue = 0x3\n"
                                             "\t iDisplayOutputType = 5\n"
                                             "\t iDisplayType = 4\n"
                                             "\t DisplayManufacturerName = ")
                                  + QString(256, QLatin1Char('M'))
                                  + QStringLiteral("\n\t DisplayName = Simulated display"));

    // Compare ignores the logical index and the info value, but not the connector.
    VyrDisplayInfo other = info;
    other.displayID.iDisplayLogicalIndex = 1;
    other.iDisplayInfoValue = 0;
    QVERIFY(info.Compare(other));
    other.iDisplayConnector = 11;
    QVERIFY(!info.Compare(other));
    // A null record gives an empty name.
    QCOMPARE(VyrDisplayInfo(static_cast<const NOXDisplayInfo *>(nullptr)).DisplayName, QString());
}

void tst_VyrDisplay::signalTypeNames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    // Indexed by type value from 0 to 17; values 9 and 17 and the out-of-range -1 give "Unknown".
    const char *const names[] = {
        "Unknown",      "CRT",           "DVI_D",     "DVI_I",       "CV_Smart_NA", "CV_Smart_JP",
        "CV_Smart_JPN", "CV_Smart_NTSC", "LVDS",      "Unknown",     "HdmiA",       "HdmiB",
        "SVideo",       "Composite",     "Component", "DisplayPort", "EDP",         "Unknown"};
    for (int type = 0; type <= 17; ++type)
        QTest::addRow("%d", type) << type << QString::fromLatin1(names[type]);
    QTest::newRow("-1") << -1 << QStringLiteral("Unknown");
}

void tst_VyrDisplay::signalTypeNames()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QCOMPARE(VyrDisplay::sinkTypeToString(static_cast<DisplaySinkType>(type)), name);
}

void tst_VyrDisplay::disable_data()
{
    QTest::addColumn<Desktops>("before"); // adapter 0's desktops; empty: the demo's own
    // Adapter 0's map set after the model read the desktops; none when it has no maps.
    QTest::addColumn<DisplayMap>("behind");
    QTest::addColumn<int>("display");
    QTest::addColumn<QString>("refused"); // entry point that fails its next call
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("adapterSwitched");
    QTest::addColumn<Desktops>("after"); // the display's adapter, as the driver reports it
    QTest::addColumn<QList<int>>("enabled");

    // The demo: adapter 0 drives 0 and 1 (5 is connected, unused), adapter 1 the MST
    // displays 2 and 3, adapter 2 (the other device) the panel 4.
    const Desktops demo;
    const Desktops clone{{0, 5}, {1}};
    QTest::newRow("second desktop of two") << demo << DisplayMap() << 1 << QString() << true
                                           << false << Desktops{{0}} << QList<int>{0, 2, 3, 4};
    QTest::newRow("first desktop of two: the map after it moves up")
        << demo << DisplayMap() << 0 << QString() << true << false << Desktops{{1}}
        << QList<int>{1, 2, 3, 4};
    QTest::newRow("one MST display of two") << demo << DisplayMap() << 2 << QString() << true
                                            << false << Desktops{{3}} << QList<int>{0, 1, 3, 4};
    QTest::newRow("one display of a clone")
        << clone << DisplayMap() << 5 << QString() << true << false << Desktops{{0}, {1}}
        << QList<int>{0, 1, 2, 3, 4};
    // The driver lists the desktops in the order of their displays.
    QTest::newRow("first display of a clone")
        << clone << DisplayMap() << 0 << QString() << true << false << Desktops{{1}, {5}}
        << QList<int>{1, 5, 2, 3, 4};
    QTest::newRow("the adapter's last display turns it off")
        << demo << DisplayMap() << 4 << QString() << true << true << Desktops{}
        << QList<int>{0, 1, 2, 3};
    QTest::newRow("adapter refuses: the display leaves the map")
        << demo << DisplayMap() << 4 << QStringLiteral("NOX_Adapter_Active_Set") << true << true
        << Desktops{} << QList<int>{0, 1, 2, 3};
    QTest::newRow("map write refused")
        << demo << DisplayMap() << 1 << QStringLiteral("NOX_Display_DisplayMapConfig_Set") << false
        << false << Desktops{{0}, {1}} << QList<int>{0, 1, 2, 3, 4};
    QTest::newRow("map read refused")
        << demo << DisplayMap() << 1 << QStringLiteral("NOX_Display_DisplayMapConfig_Get") << false
        << false << Desktops{{0}, {1}} << QList<int>{0, 1, 2, 3, 4};
    // The model's list is stale: the driver's current map decides.
    QTest::newRow("a display joined the map since: it stays on")
        << Desktops{{0}} << DisplayMap(0, {{0}, {5}}) << 0 << QString() << true << false
        << Desktops{{5}} << QList<int>{5, 2, 3, 4};
    // Display 0 is moved to adapter 1 in the driver, so adapter 0's map holds only display 1.
    // Disabling it leaves the adapter empty, so the adapter is switched off.
    QTest::newRow("a display moved away since: the last one turns the adapter off")
        << demo << DisplayMap(0, {{0}, {1}}).drivenBy(0, 1) << 1 << QString() << true << true
        << Desktops{} << QList<int>{0, 2, 3, 4};
}

void tst_VyrDisplay::disable()
{
    QFETCH(Desktops, before);
    QFETCH(DisplayMap, behind);
    QFETCH(int, display);
    QFETCH(QString, refused);
    QFETCH(bool, result);
    QFETCH(bool, adapterSwitched);
    QFETCH(Desktops, after);
    QFETCH(QList<int>, enabled);

    auto manager = m_machine->makeManager();
    // The starting desktops are written and then refreshed, so the model is built from them.
    if (!before.isEmpty()) {
        QVERIFY(DisplayMap(0, before).set(manager->communicator(), 0));
        manager->Refresh();
    }
    VyrDisplay *target = findDisplay(*manager, display);
    QVERIFY(target != nullptr && target->enabled());
    // Read before Disable, because the adapter's maps are what gets checked afterwards.
    const int adapter = target->parentAdapter()->adapterIndex();
    // Written after the model has read the desktops, so the model's list is now stale.
    if (!behind.maps.isEmpty())
        QVERIFY(behind.set(manager->communicator(), 0));
    if (!refused.isEmpty())
        m_machine->sim.fail(refused.toLatin1().constData(), 1, NOX_ERR);
    // Cleared last, so the recorded calls are only those made by Disable.
    m_machine->sim.clearCalls();

    QCOMPARE(target->Disable(), result);
    QCOMPARE(m_machine->sim.calls().contains(QStringLiteral("NOX_Adapter_Active_Set")),
             adapterSwitched);
    // The driver's desktops are checked first; the model's view comes from the refresh that
    // follows.
    QCOMPARE(driverDesktops(manager->communicator(), adapter), after);
    manager->Refresh();
    QCOMPARE(enabledDisplays(*manager), enabled);
}

void tst_VyrDisplay::disableOffTheDriversMapChangesNothing()
{
    auto manager = m_machine->makeManager();
    // The driver's map of adapter 0 becomes empty behind the model's back.
    QVERIFY(manager->communicator()->DisplaySetMapConfig(0, 0, nullptr, 0, nullptr));
    m_machine->sim.clearCalls();
    // Display 1 is no longer in the driver's map, so Disable fails after reading the map and
    // writes nothing.
    QVERIFY(!findDisplay(*manager, 1)->Disable());
    const QStringList calls = m_machine->sim.calls();
    QVERIFY(calls.contains(QStringLiteral("NOX_Display_DisplayMapConfig_Get")));
    QVERIFY(!calls.contains(QStringLiteral("NOX_Display_DisplayMapConfig_Set")));
}

void tst_VyrDisplay::enable_data()
{
    QTest::addColumn<int>("display");
    QTest::addColumn<bool>("refused"); // the adapter refuses to turn on
    QTest::addColumn<bool>("result");
    QTest::addColumn<QList<int>>("enabled");

    QTest::newRow("adapter off: turned on") << 4 << false << true << QList<int>{0, 1, 2, 3, 4};
    QTest::newRow("activation refused") << 4 << true << false << QList<int>{0, 1, 2, 3};
    // Display 0's adapter is already on, so Enable answers false and adapter 2 stays off.
    QTest::newRow("adapter on already") << 0 << false << false << QList<int>{0, 1, 2, 3};
}

void tst_VyrDisplay::enable()
{
    QFETCH(int, display);
    QFETCH(bool, refused);
    QFETCH(bool, result);
    QFETCH(QList<int>, enabled);

    auto manager = m_machine->makeManager();
    // The panel's adapter is off.
    int done = 0;
    // Switches adapter 2, the panel's adapter, off in the driver before the model reads it.
    QVERIFY(manager->communicator()->AdapterSetActive(2, 0, &done));
    manager->Refresh();
    VyrDisplay *target = findDisplay(*manager, display);
    QVERIFY(target != nullptr && target->parentAdapter() != nullptr);
    if (refused)
        m_machine->sim.fail("NOX_Adapter_Active_Set", 1, NOX_ERR);

    QCOMPARE(target->Enable(), result);
    manager->Refresh();
    QCOMPARE(enabledDisplays(*manager), enabled);
}

void tst_VyrDisplay::driverRefusesMalformedMap_data()
{
    QTest::addColumn<DisplayMap>("map"); // for adapter 0, whose desktops are {0}, {1}
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<Desktops>("after"); // adapter 0's desktops, as the driver reports them

    const DisplayMap clone(0, {{0, 5}, {1}});
    // Each edit works on a copy of the clone, so every row starts from the same well-formed map.
    const auto edited = [&clone](const std::function<void(DisplayMap &)> &edit) {
        DisplayMap map = clone;
        edit(map);
        return map;
    };
    QTest::newRow("well formed") << clone << true << Desktops{{0, 5}, {1}};
    // A negative map index is accepted when its map has only one target.
    QTest::newRow("a negative map index with one target")
        << DisplayMap(0, {{0}, {1, 5}}, {-1, 0}) << true << Desktops{{0}, {1, 5}};
    QTest::newRow("a display driven by another adapter of the device")
        << clone.drivenBy(1, 1) << true << Desktops{{0}, {1}};
    // No map is not a map without a target: the adapter keeps no desktop, as asked.
    QTest::newRow("no map at all") << DisplayMap(0, {}) << true << Desktops{};

    // A refused map leaves the desktops as they were.
    const auto refused = [](const char *name, const DisplayMap &map) {
        // Every refused row expects adapter 0's desktops {0}, {1} unchanged.
        QTest::newRow(name) << map << false << Desktops{{0}, {1}};
    };
    // Map 0 then counts one target but three are listed, so the counts cover only two of them.
    refused("a map counts a target too few",
            edited([](DisplayMap &map) { map.maps[0].iNumDisplayTarget -= 1; }));
    refused("a map counts a target too many",
            edited([](DisplayMap &map) { map.maps[1].iNumDisplayTarget += 1; }));
    // Map 1 then starts at position 3, past its single target at position 2.
    refused("a later map starts too late",
            edited([](DisplayMap &map) { map.maps[1].iFirstDisplayTargetArrayIndex += 1; }));
    // Map 1 then starts at position 1, inside map 0's targets.
    refused("a later map starts too early",
            edited([](DisplayMap &map) { map.maps[1].iFirstDisplayTargetArrayIndex -= 1; }));
    refused("a target names another map",
            edited([](DisplayMap &map) { map.targets[0].iDisplayMapIndex = 1; }));
    refused("two maps with the same index", DisplayMap(0, {{0}, {1}}, {0, 0}));
    refused("a negative map index with several targets", DisplayMap(0, {{0, 5}, {1}}, {-1, 1}));
    refused("a target names an absent display", DisplayMap(0, {{0, 5, 9}, {1}}));
    refused("one display in two maps", DisplayMap(0, {{0, 5}, {5, 1}}));
    refused("one display twice in one map", DisplayMap(0, {{0, 5, 0}, {1}}));
    refused("a map with no target", DisplayMap(0, {{0, 5}, {1}, {}}));
    // The VGA port 6 has nothing connected: no desktop would be left.
    refused("the only target is not connected", DisplayMap(0, {{6}}));
    refused("a clone with a display that is not connected", DisplayMap(0, {{0, 5, 6}, {1}}));
    refused("a display of another device", DisplayMap(0, {{0, 5, 4}, {1}}));
    refused("a display driven by an adapter of another device", clone.drivenBy(1, 2));
    refused("a display driven by an absent adapter", clone.drivenBy(1, 7));
}

void tst_VyrDisplay::driverRefusesMalformedMap()
{
    QFETCH(DisplayMap, map);
    QFETCH(bool, accepted);
    QFETCH(Desktops, after);

    auto manager = m_machine->makeManager();
    // Drops the lines already captured, so only the log of this map write is filtered.
    m_machine->logger.take();
    QCOMPARE(map.set(manager->communicator(), 0), accepted);
    // The driver answers a refused map with its code for an invalid parameter.
    const QStringList answers =
        m_machine->logger.lines.filter(QStringLiteral("DriverCommunicator::DisplaySetMapConfig"));
    // A refusal logs one line for adapter 0 that ends in the translated invalid-parameter code; an
    // accepted map logs none.
    QCOMPARE(answers.size(), accepted ? 0 : 1);
    if (!accepted)
        QVERIFY2(
            answers.first().endsWith(QStringLiteral("ADAPTER 0 - ")
                                     + NoxInterface::TranslateNoxErrorCode(NOX_ERR_INVALID_PARAM)),
            qPrintable(answers.first()));
    QCOMPARE(driverDesktops(manager->communicator(), 0), after);
    // After a refusal, a rebuilt model still shows all five demo displays enabled.
    if (!accepted) {
        manager->Refresh();
        QCOMPARE(enabledDisplays(*manager), (QList<int>{0, 1, 2, 3, 4}));
    }
}

void tst_VyrDisplay::comparesStateAndEdid()
{
    // Two managers over the same machine give separate display objects built from the same driver
    // data.
    auto first = m_machine->makeManager();
    auto second = m_machine->makeManager();
    VyrDisplay *a = findDisplay(*first, 1);
    VyrDisplay *b = findDisplay(*second, 1);
    QVERIFY(a != nullptr && b != nullptr);
    QVERIFY(a->Compare(b));
    QVERIFY(a->CompareEDID(b));
    QVERIFY(!a->Compare(findDisplay(*second, 0)));
    QVERIFY(!a->Compare(nullptr));

    // Only the first two bytes are set; the other 126 are zero.
    unsigned char image[128] = {0x00, 0xFF};
    QVERIFY(b->OverrideEdid(image, sizeof(image)));
    QVERIFY(b->UpdateEdid());
    // After b's EDID changes, both compares fail, because Compare takes the EDID into account.
    QVERIFY(!a->CompareEDID(b));
    QVERIFY(!a->Compare(b));
}

QTEST_GUILESS_MAIN(tst_VyrDisplay)
#include "tst_vyrdisplay.moc"
