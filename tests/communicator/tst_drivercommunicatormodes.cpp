/*
 * Checks DriverCommunicator's mode-list and current-mode queries against the simulated control
 * library, comparing each answer field by field with what the library's own entry points return
 * when called through dlsym. initTestCase builds the communicator on the library in the build's
 * bin folder, then takes a second handle on the same mapped copy, so direct calls and communicator
 * calls share one simulated state. init resets that state before every test, which clears failures
 * injected with vyrsim_fail. Refresh rates are compared after rounding to whole hertz, and two
 * tests cover failed calls and a communicator with no library bound.
 */
#include "communicatortestsupport.h"
#include "drivercommunicator.h"
#include "vyrsimcontrol.h"

#include <QTest>

#include <cmath>
#include <cstdlib>
#include <dlfcn.h>

// Mode list and current mode through the simulated control library. The expected
// values come from the library's own entry points, called directly.
class tst_DriverCommunicatorModes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void listsEveryModeOfEachAdapter();
    void currentModeFillsSizeDepthAndRate();
    void failedCallsAnswerFalse();
    void unboundLibraryAnswersFalse();

private:
    // Returns null when the library does not export name, as dlsym does; callers check for that
    // before calling.
    template <typename Fn> Fn symbol(const char *name) const
    {
        return reinterpret_cast<Fn>(dlsym(m_library, name));
    }

    QString m_libraryFile;
    void *m_library = nullptr;
    CapturingLogger m_logger;
    AppLoggerInfo m_loggerInfo{&m_logger, 2u, 0};
    DriverCommunicator *m_communicator = nullptr;
};

using PossibleModeGetFn = int (*)(int, int *, NOXMode **);
using ModesGetFn = int (*)(int, int, int *, NOXMode **);

// Rounds half up in double precision: 59.94 gives floor(60.44) = 60, and 59.5 gives floor(60.0) =
// 60.
static int wholeHertz(float rate)
{
    return static_cast<int>(std::floor(static_cast<double>(rate) + 0.5));
}

void tst_DriverCommunicatorModes::initTestCase()
{
    m_libraryFile = QDir(QStringLiteral(VYR_BIN_DIR)).filePath(QStringLiteral("libwexnoxxx.so"));
    m_communicator = new DriverCommunicator(&m_loggerInfo, QStringList{m_libraryFile});
    // Must hold before the dlopen below, because RTLD_NOLOAD only returns a handle for a library
    // already in the process.
    QVERIFY(m_communicator->IsNoxLoaded());
    // The communicator's own copy of the library, for the direct calls.
    m_library = dlopen(QFile::encodeName(m_libraryFile).constData(), RTLD_NOW | RTLD_NOLOAD);
    // A null handle means this file is not the one mapped, so direct calls would not reach the
    // communicator's state.
    QVERIFY(m_library != nullptr);
    // Without adapters the loops in the tests below would check nothing.
    QVERIFY(m_communicator->GetNumberOfAdapers() > 0);
}

void tst_DriverCommunicatorModes::cleanupTestCase()
{
    delete m_communicator;
    // Drops the extra reference taken in initTestCase, after the communicator has released its
    // own.
    if (m_library != nullptr)
        dlclose(m_library);
}

void tst_DriverCommunicatorModes::init()
{
    // Without the reset, a failure injected by one test would still be active in the next.
    if (auto reset = symbol<VyrSimResetFn>("vyrsim_reset"))
        reset();
}

void tst_DriverCommunicatorModes::listsEveryModeOfEachAdapter()
{
    auto possible = symbol<PossibleModeGetFn>("NOX_Display_PossibleMode_Get");
    QVERIFY(possible != nullptr);
    bool sawFractionalRate = false;
    for (int adapter = 0; adapter < m_communicator->GetNumberOfAdapers(); ++adapter) {
        int expectedCount = 0;
        NOXMode *expected = nullptr;
        // The library allocates the array, and it is released with std::free once the comparisons
        // are done.
        QCOMPARE(possible(adapter, &expectedCount, &expected), 0);

        QList<DeviceModeInfo> list;
        list.append(DeviceModeInfo()); // the list is emptied first
        // Starts at -1 so a call that never writes count fails the comparison.
        int count = -1;
        QVERIFY(m_communicator->DisplayGetModeList(adapter, &count, &list));
        QCOMPARE(count, expectedCount);
        QCOMPARE(list.size(), expectedCount);
        for (int i = 0; i < expectedCount; ++i) {
            const DeviceModeInfo &got = list.at(i);
            const NOXMode &want = expected[i];
            // Every entry is expected to carry adapter index 0, whatever adapter is being listed.
            QCOMPARE(got.adapterIndex, 0);
            QCOMPARE(got.xPos, want.iXPos);
            QCOMPARE(got.yPos, want.iYPos);
            QCOMPARE(got.xRes, want.iXRes);
            QCOMPARE(got.yRes, want.iYRes);
            QCOMPARE(got.colourDepth, want.iColourDepth);
            QCOMPARE(got.refreshRate, wholeHertz(want.fRefreshRate));
            QCOMPARE(got.orientation, want.iOrientation);
            QCOMPARE(got.modeFlag, want.iModeFlag);
            // Records whether any library rate has a fraction, so the rounding compared above is
            // actually exercised.
            sawFractionalRate =
                sawFractionalRate || want.fRefreshRate != std::floor(want.fRefreshRate);
        }
        std::free(expected);
    }
    QVERIFY(sawFractionalRate); // rates such as 59.94 were rounded above
}

void tst_DriverCommunicatorModes::currentModeFillsSizeDepthAndRate()
{
    auto modesGet = symbol<ModesGetFn>("NOX_Display_Modes_Get");
    QVERIFY(modesGet != nullptr);
    int withMode = 0;
    int withoutMode = 0;
    for (int adapter = 0; adapter < m_communicator->GetNumberOfAdapers(); ++adapter) {
        // Probes displays 0 to 7 on each adapter; some answer with an error, some with no mode,
        // some with one.
        for (int display = 0; display < 8; ++display) {
            int expectedCount = 0;
            NOXMode *expected = nullptr;
            const int result = modesGet(adapter, display, &expectedCount, &expected);

            DeviceModeInfo mode;
            // Sentinel values in the fields DisplayGetCurrentMode must not touch; before keeps a
            // copy of them.
            mode.adapterIndex = 7;
            mode.xPos = 11;
            mode.yPos = 12;
            mode.xRes = 13;
            mode.orientation = 17;
            mode.modeFlag = 18;
            mode.reserved[1] = 19;
            const DeviceModeInfo before = mode;
            int count = -1;
            const bool ok = m_communicator->DisplayGetCurrentMode(adapter, display, &count, &mode);
            // A failed call, a count of 0 or a null array must all give false and leave every
            // field of mode unchanged.
            if (result != 0 || expectedCount == 0 || expected == nullptr) {
                QVERIFY(!ok);
                QVERIFY(mode == before);
                // Only displays whose call succeeded but returned no mode are counted here.
                withoutMode += result == 0 ? 1 : 0;
            } else {
                QVERIFY(ok);
                ++withMode;
                // Only size, depth and rate are taken from the first entry; the sentinels for
                // index, position, orientation, flags and reserved must survive.
                DeviceModeInfo want = before;
                want.xRes = expected[0].iXRes;
                want.yRes = expected[0].iYRes;
                want.colourDepth = expected[0].iColourDepth;
                want.refreshRate = wholeHertz(expected[0].fRefreshRate);
                QVERIFY(mode == want);
                QCOMPARE(count, expectedCount);
            }
            std::free(expected);
        }
    }
    QVERIFY(withMode > 0);
    QVERIFY(withoutMode > 0); // a display without a current mode (count 0) answers false
}

void tst_DriverCommunicatorModes::failedCallsAnswerFalse()
{
    auto fail = symbol<VyrSimFailFn>("vyrsim_fail");
    QVERIFY(fail != nullptr);
    fail("NOX_Display_PossibleMode_Get", 0, -1);
    QList<DeviceModeInfo> list{DeviceModeInfo()};
    int count = 0;
    // Even when the library call fails, the stale entry must be gone from the list.
    QVERIFY(!m_communicator->DisplayGetModeList(0, &count, &list));
    QVERIFY(list.isEmpty());

    fail("NOX_Display_Modes_Get", 0, -1);
    DeviceModeInfo mode;
    mode.xRes = 99;
    QVERIFY(!m_communicator->DisplayGetCurrentMode(0, 0, &count, &mode));
    // The failed call leaves the caller's mode as it was.
    QCOMPARE(mode.xRes, 99);
}

void tst_DriverCommunicatorModes::unboundLibraryAnswersFalse()
{
    // A path that does not exist leaves the communicator unbound; every query must answer false
    // rather than call through missing functions.
    DriverCommunicator unbound(&m_loggerInfo,
                               QStringList{QStringLiteral("/nonexistent/libnothing.so")});
    QVERIFY(!unbound.IsNoxLoaded());
    QList<DeviceModeInfo> list{DeviceModeInfo()};
    int count = 0;
    QVERIFY(!unbound.DisplayGetModeList(0, &count, &list));
    QVERIFY(list.isEmpty());
    DeviceModeInfo mode;
    QVERIFY(!unbound.DisplayGetCurrentMode(0, 0, &count, &mode));
}

QTEST_GUILESS_MAIN(tst_DriverCommunicatorModes)
#include "tst_drivercommunicatormodes.moc"
