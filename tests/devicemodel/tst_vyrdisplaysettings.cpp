/*
 * Checks a display's settings against the simulated driver that BuiltMachine builds. A value set
 * through a setter must come back from the matching getter. Calls made without an adapter or
 * without a driver must fail before the simulator logs any call. SetScalingOption is traced to the
 * exact driver calls it makes. Custom modes are matched on every field but their flags, and the
 * device forwarders find a display by index, returning defaults when the index belongs to another
 * device or the read fails.
 */
#include "devicemodeltestsupport.h"
#include "display.h"
#include "drivercommunicator.h"
#include "vyrdevice.h"

#include <QTest>

#include <functional>

using namespace DeviceModelTest;

namespace {

// Sets a value, then reads it back: both must succeed.
using SetGet = std::function<bool(VyrDisplay *, int &read)>;

// Repeats width and height in the second pair, so two modes built here differ only in the
// arguments passed; deleteCustomModeByValue relies on flags being a field that mode comparison
// ignores.
NOXCustomMode customMode(int flags, int width, int height, int refresh)
{
    return NOXCustomMode{flags, width, height, width, height, refresh};
}

} // namespace

// QTest data columns can only carry registered types, so addColumn<SetGet> needs this declaration.
Q_DECLARE_METATYPE(SetGet)

// A display's settings as the driver keeps them: a value set is the value read next,
// scaling as two driver switches, custom modes, and the device's forwarders by display
// index.
class tst_VyrDisplaySettings : public QObject
{
    Q_OBJECT

private slots:
    void setIsReadBack_data();
    void setIsReadBack();
    void withoutAdapterOrDriverNothingIsAsked();
    void scalingOption_data();
    void scalingOption();
    void deleteCustomModeByValue();
    void deviceForwarders();
};

// Each row pairs a setter with its getter and reads one field back into read; getters with several
// out-parameters write the rest into a scratch array. The position and size rows also check the
// first out-parameter (-4, 90), so a swapped pair of arguments fails the row.
void tst_VyrDisplaySettings::setIsReadBack_data()
{
    QTest::addColumn<SetGet>("setGet");
    QTest::addColumn<int>("expected");
    QTest::newRow("adjustment") << SetGet([](VyrDisplay *d, int &read) {
        return d->SetAdjustmentData(7, 31) && d->GetAdjustmentData(7, &read);
    }) << 31;
    QTest::newRow("position y") << SetGet([](VyrDisplay *d, int &read) {
        int v[10] = {};
        const bool done =
            d->SetPosition(-4, 9)
            && d->GetPosition(&v[0], &read, &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8]);
        return done && v[0] == -4;
    }) << 9;
    QTest::newRow("size height") << SetGet([](VyrDisplay *d, int &read) {
        int v[10] = {};
        const bool done =
            d->SetSize(90, 110)
            && d->GetSize(&v[0], &read, &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8]);
        return done && v[0] == 90;
    }) << 110;
    QTest::newRow("underscan") << SetGet([](VyrDisplay *d, int &read) {
        int v[4] = {};
        return d->SetUnderscan(6) && d->GetUnderscan(&read, &v[0], &v[1], &v[2], &v[3]);
    }) << 6;
    QTest::newRow("overscan") << SetGet([](VyrDisplay *d, int &read) {
        int v[4] = {};
        return d->SetOverscan(3) && d->GetOverscan(&read, &v[0], &v[1], &v[2], &v[3]);
    }) << 3;
    QTest::newRow("dither state") << SetGet([](VyrDisplay *d, int &read) {
        return d->SetDitherState(2) && d->GetDitherState(&read);
    }) << 2;
    QTest::newRow("pixel format") << SetGet([](VyrDisplay *d, int &read) {
        return d->SetPixelFormat(4) && d->GetPixelFormat(&read);
    }) << 4;
    QTest::newRow("colour") << SetGet([](VyrDisplay *d, int &read) {
        int v[5] = {};
        return d->SetColor(DisplayColorContrast, 80)
               && d->GetColor(DisplayColorContrast, &read, &v[0], &v[1], &v[2], &v[3]);
    }) << 80;
    QTest::newRow("colour temperature source") << SetGet([](VyrDisplay *d, int &read) {
        // Starting at Unknown means a getter that returns true without writing gives a mismatch
        // against User.
        DisplayColorTemperatureSource source = DisplayColorTemperatureSourceUnknown;
        const bool done = d->SetColorTemperatureSource(DisplayColorTemperatureSourceUser)
                          && d->GetColorTemperatureSource(source);
        // Enums and bools are turned into int so every row can share the single expected column.
        read = source;
        return done;
    }) << int(DisplayColorTemperatureSourceUser);
    QTest::newRow("GPU scaling") << SetGet([](VyrDisplay *d, int &read) {
        bool enabled = false;
        const bool done = d->SetGPUScaling(true) && d->GetGPUScaling(enabled);
        read = enabled;
        return done;
    }) << 1;
    QTest::newRow("pixel encoding") << SetGet([](VyrDisplay *d, int &read) {
        const PellSetPixelEncodingInput in{2};
        PellGetPixelEncodingOutput out{};
        // The encoding is read through the GetPixelFormat overload that takes the output record,
        // not the int overload used in the pixel format row.
        const bool done = d->SetDisplayPixelEncoding(&in) && d->GetPixelFormat(&out);
        read = static_cast<int>(out.ulEncoding);
        return done;
    }) << 2;
    QTest::newRow("formats override") << SetGet([](VyrDisplay *d, int &read) {
        int v[2] = {};
        return d->SetFormatsOverride(5) && d->GetFormatsOverride(&v[0], &v[1], &read);
    }) << 5;
}

// Each row builds a fresh machine, so one row's write can't be read by another; read starts at -1,
// so a getter that writes nothing fails the compare.
void tst_VyrDisplaySettings::setIsReadBack()
{
    QFETCH(SetGet, setGet);
    QFETCH(int, expected);
    BuiltMachine demo;
    QVERIFY(demo.ready());
    int read = -1;
    QVERIFY(setGet(demo.display(1), read));
    QCOMPARE(read, expected);
}

// Three stages, each ending with the simulator's call log still empty: a display with a
// communicator but no parent adapter, one with an adapter but a null communicator, and the
// machine's own display given arguments it refuses.
void tst_VyrDisplaySettings::withoutAdapterOrDriverNothingIsAsked()
{
    BuiltMachine demo;
    QVERIFY(demo.ready());
    DriverCommunicator communicator(&demo.machine.info, {NoxTest::simulatedLibrary()});
    NOXDisplayInfo record{};
    record.displayID = {1, 1, 0, 0};
    record.iDisplayInfoValue = 3;
    VyrDisplay display(&demo.machine.info, &communicator, &record);
    // Cleared after construction, so the log holds only calls made by the checks below.
    demo.machine.sim.clearCalls();
    int value = 0;
    bool flag = false;
    DisplayScalingOption option = DisplayScalingNone;
    tagDI_DISPLAYTILE_CONFIG tile{};
    QVERIFY(!display.SetAdjustmentData(1, 2));
    QVERIFY(!display.GetColorCaps(&value));
    QVERIFY(!display.GetGPUScaling(flag));
    QVERIFY(!display.SetScalingOption(DisplayScalingFullScreen));
    QVERIFY(!display.GetScalingOption(option));
    QVERIFY(!display.GetNumberOfDisplays(&value));
    QVERIFY(!display.DisplayGetTileConfig(&tile));
    QVERIFY(!display.MccsVcpSet(0, MccsVcpLuminance, 1));
    QVERIFY(display.UpdateDrr()); // nothing to read without an adapter
    QVERIFY(demo.machine.sim.calls().isEmpty());

    // Attached to an adapter but without a driver: false, nothing asked.
    VyrDisplay driverless(&demo.machine.info, nullptr, &record);
    // The adapter is borrowed from display 1, so the null communicator is the only thing
    // separating this display from a working one.
    driverless.SetParent(demo.display(1)->parentAdapter());
    QVERIFY(!driverless.SetAdjustmentData(1, 2));
    QVERIFY(!driverless.GetGPUScaling(flag));
    QVERIFY(!driverless.GetScalingOption(option));
    QVERIFY(!driverless.MccsVcpGet(0, MccsVcpLuminance, nullptr, nullptr));
    QVERIFY(!driverless.GetAudioTestParams(nullptr));
    // mccsCapGet reports a byte count, and 0 means nothing was copied into the buffer.
    QCOMPARE(driverless.mccsCapGet(0, reinterpret_cast<char *>(&value), sizeof(value)), 0ul);
    QVERIFY(demo.machine.sim.calls().isEmpty());

    // Refused without asking the driver, parent or not.
    VyrDisplay *attached = demo.display(1);
    // 24 is refused without a driver call, while 2 was accepted in setIsReadBack, so the display
    // checks the value itself before asking.
    QVERIFY(!attached->SetDitherState(24));
    QVERIFY(!attached->DisplayGetTileConfig(nullptr));
    QVERIFY(!attached->GetDithering(nullptr));
    QVERIFY(demo.machine.sim.calls().isEmpty());
    // With a real record the same call succeeds and reads the demo monitor's tile width, so the
    // refusal above came from the null argument.
    QVERIFY(attached->DisplayGetTileConfig(&tile));
    QCOMPARE(tile.ulTileWidth, 2560u);
}

// readBack -1 means the option must still read as full-screen, the state scalingOption sets before
// each row. Option 0 calls the aspect setter and then the expansion setter, in that order. Options
// 1 and 2 each call only their own setter, and 3 and -1 call nothing and fail. When the aspect
// call fails for 0, the expansion call is never made and full-screen survives.
void tst_VyrDisplaySettings::scalingOption_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<bool>("failAspect");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<int>("readBack"); // -1: unchanged from full-screen expansion
    const QString aspect = QStringLiteral("NOX_Display_PreservedAspectRatio_Set");
    const QString expansion = QStringLiteral("NOX_Display_ImageExpansion_Set");
    QTest::newRow("none") << 0 << false << true << QStringList{aspect, expansion} << 0;
    QTest::newRow("full screen") << 1 << false << true << QStringList{expansion} << 1;
    QTest::newRow("preserved aspect") << 2 << false << true << QStringList{aspect} << 2;
    QTest::newRow("3") << 3 << false << false << QStringList{} << -1;
    QTest::newRow("-1") << -1 << false << false << QStringList{} << -1;
    QTest::newRow("none, aspect call fails") << 0 << true << false << QStringList{aspect} << -1;
}

// Setting full-screen first gives every row the same starting switches, and clearing the log
// afterwards leaves only the row's own calls to compare.
void tst_VyrDisplaySettings::scalingOption()
{
    QFETCH(int, option);
    QFETCH(bool, failAspect);
    QFETCH(bool, result);
    QFETCH(QStringList, calls);
    QFETCH(int, readBack);
    BuiltMachine demo;
    QVERIFY(demo.ready());
    VyrDisplay *display = demo.display(1);
    QVERIFY(display->SetScalingOption(DisplayScalingFullScreen));
    demo.machine.sim.clearCalls();
    if (failAspect)
        demo.machine.sim.fail("NOX_Display_PreservedAspectRatio_Set", 1, NOX_ERR);
    QCOMPARE(display->SetScalingOption(option), result);
    QCOMPARE(demo.machine.sim.calls(), calls);
    DisplayScalingOption read = DisplayScalingNone;
    QVERIFY(display->GetScalingOption(read));
    QCOMPARE(int(read), readBack == -1 ? int(DisplayScalingFullScreen) : readBack);
}

// Deleting with flags 2 removes the 75 Hz mode that was added with flags 1 and leaves the 60 Hz
// one, so the match ignores flags. A refresh rate that isn't listed (50 Hz) is refused. The last
// two checks pin the comparison itself: flags 0 and 9 compare equal, and a change of refresh
// doesn't.
void tst_VyrDisplaySettings::deleteCustomModeByValue()
{
    BuiltMachine demo;
    QVERIFY(demo.ready());
    VyrDisplay *display = demo.display(1);
    // Nothing listed: nothing to delete.
    QVERIFY(!display->DeleteCustomizedMode(customMode(0, 1600, 900, 60)));
    QVERIFY(display->AddCustomizedMode(customMode(1, 1600, 900, 60)));
    QVERIFY(display->AddCustomizedMode(customMode(1, 1600, 900, 75)));
    // Only the flags differ: the listed mode goes.
    QVERIFY(display->DeleteCustomizedMode(customMode(2, 1600, 900, 75)));
    int count = 0;
    QVERIFY(display->GetCustomizedModeListNum(&count));
    QCOMPARE(count, 1);
    NOXCustomMode left{};
    // The buffer holds exactly one mode, matching the count just read.
    QVERIFY(display->GetCustomizedModeList(&left, sizeof(left)));
    QCOMPARE(left.iRefreshRate, 60);
    // A mode that is not listed.
    QVERIFY(!display->DeleteCustomizedMode(customMode(1, 1600, 900, 50)));
    QVERIFY(customMode(0, 1, 2, 3) == customMode(9, 1, 2, 3));
    QVERIFY(customMode(0, 1, 2, 3) != customMode(0, 1, 2, 4));
}

// Display 1 belongs to this device, takes brightness 70 and reports default 50 and range 0 to 100.
// Index 4 belongs to the other device, so every getter returns its zero, None or Unknown default
// instead of failing, and a failed driver read returns those same defaults.
void tst_VyrDisplaySettings::deviceForwarders()
{
    BuiltMachine demo;
    QVERIFY(demo.ready());
    VyrDevice *device = demo.manager->devices().first();
    QVERIFY(device->SetColorParameter(1, DisplayColorBrightness, 70));
    QCOMPARE(device->GetColorParameter(1, DisplayColorBrightness), 70);
    QCOMPARE(device->GetDefaultColorParameter(1, DisplayColorBrightness), 50);
    QCOMPARE(device->GetMinColorParameter(1, DisplayColorBrightness), 0);
    QCOMPARE(device->GetMaxColorParameter(1, DisplayColorBrightness), 100);
    QVERIFY(device->SetScalingOption(1, DisplayScalingPreservedAspect));
    QCOMPARE(device->GetScalingOption(1), int(DisplayScalingPreservedAspect));
    QVERIFY(device->SetGPUScaling(1, true));
    QVERIFY(device->GetGPUScaling(1));
    QVERIFY(device->SetColorTemperatureSource(1, DisplayColorTemperatureSourceDefault));
    QCOMPARE(device->GetColorTemperatureSource(1), DisplayColorTemperatureSourceDefault);

    // The display with index 4 belongs to the other device: defaults here.
    QVERIFY(!device->SetColorParameter(4, DisplayColorBrightness, 70));
    QCOMPARE(device->GetMaxColorParameter(4, DisplayColorBrightness), 0);
    QCOMPARE(device->GetColorTemperatureSource(4), DisplayColorTemperatureSourceUnknown);
    QVERIFY(!device->GetGPUScaling(4));
    QCOMPARE(device->GetScalingOption(4), int(DisplayScalingNone));
    // A failing read gives the default as well.
    demo.machine.sim.fail("NOX_Display_Color_Get", 1, NOX_ERR);
    QCOMPARE(device->GetMaxColorParameter(1, DisplayColorBrightness), 0);
    demo.machine.sim.fail("NOX_Display_ColorTemperatureSource_Get", 1, NOX_ERR);
    QCOMPARE(device->GetColorTemperatureSource(1), DisplayColorTemperatureSourceUnknown);
}

QTEST_GUILESS_MAIN(tst_VyrDisplaySettings)
#include "tst_vyrdisplaysettings.moc"
