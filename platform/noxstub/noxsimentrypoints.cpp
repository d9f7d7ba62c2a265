// Entry points of the simulated driver control library. Every entry point records
// itself in the call log, answers an armed test failure when there is one, and
// otherwise reads or changes the simulated machine.

#include "noxsimmachine.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

// Declarations from the shared header: a definition below that does not match the
// argument list the program looks up fails to compile.
#define NOXSIM_DECLARE(name, args) NOXSIM_EXPORT int name args;
// Expands the shared entry-point list into one exported `int` declaration per name, so each
// definition below must match the argument list given there. `NOX_Display_Adapter_ID_Get` is
// declared on its own after this expansion, because it is only defined under
// `NOXSIM_SECOND_ADAPTER_ID_NAME`.
NOX_ENTRY_POINTS(NOXSIM_DECLARE)
#undef NOXSIM_DECLARE
NOXSIM_EXPORT int NOX_Display_Adapter_ID_Get(int, int *);

// Prologue used by every entry point except `Create` and `Send`. It declares `m`, which the later
// macros rely on. It lets `m.enter` log the call by function name with the given input and output
// sizes. If `enter` returns a value, that armed failure code is returned in place of the real
// work. Only after that is `NOX_ERR_NOT_INIT` answered while no context is open, so an armed
// failure wins even before `Create`.
#define SIM_ENTER_SIZED(inputSize, outputSize)                                                     \
    NoxSimMachine &m = NoxSimMachine::instance();                                                  \
    if (const auto injected = m.enter(__func__, 0, 0, (inputSize), (outputSize)))                  \
        return *injected;                                                                          \
    if (m.openContexts <= 0)                                                                       \
        return NOX_ERR_NOT_INIT;

// Same prologue for entry points that have no buffer sizes to log; both sizes are recorded as
// zero.
#define SIM_ENTER() SIM_ENTER_SIZED(0, 0)

// Declares `adapter` from `m.adapter(a)`. An index the machine does not know returns
// `NOX_ERR_INVALID_NOX_INDEX` before any output pointer is checked.
#define SIM_ADAPTER(a)                                                                             \
    NoxSimAdapter *adapter = m.adapter(a);                                                         \
    if (!adapter)                                                                                  \
        return NOX_ERR_INVALID_NOX_INDEX;

// Checks the adapter index of an entry point that does not use the adapter record.
#define SIM_ADAPTER_VALID(a)                                                                       \
    if (!m.adapter(a))                                                                             \
        return NOX_ERR_INVALID_NOX_INDEX;

// Names the display found by lookup, or answers an invalid display index.
#define SIM_DISPLAY_AT(lookup)                                                                     \
    NoxSimDisplay *display = (lookup);                                                             \
    if (!display)                                                                                  \
        return NOX_ERR_INVALID_DIPLAY_IDX;

// The adapter index is checked before the display lookup. With both indices bad, the caller gets
// `NOX_ERR_INVALID_NOX_INDEX`, not the display error.
#define SIM_DISPLAY(a, d)                                                                          \
    SIM_ADAPTER_VALID(a)                                                                           \
    SIM_DISPLAY_AT(m.display((a), (d)))

// Callers often pass a conjunction of pointers, so any one of them being null gives
// `NOX_ERR_NULL_POINTER`. Entry points place this after the index macros, so a bad index is
// reported ahead of a null pointer.
#define SIM_NEED(pointer)                                                                          \
    if (!(pointer))                                                                                \
        return NOX_ERR_NULL_POINTER;

namespace {

// Reads a display setting into out (when given).
int getSetting(NoxSimDisplay *display, const char *key, int fallback, int *out)
{
    // `display->setting(key, fallback)` yields `fallback` until some set has stored `key`, so a
    // fresh display reads the fallback.
    if (!out)
        return NOX_ERR_NULL_POINTER;
    *out = display->setting(key, fallback);
    return NOX_OK;
}

// Stores the value under its name with no range check; the matching get reads it back unchanged.
int setSetting(NoxSimDisplay *display, const char *key, int value)
{
    // Writing through `settings[key]` replaces any earlier value under the same name, so the last
    // set wins.
    display->settings[key] = value;
    return NOX_OK;
}

// Supported / current / default triple of an on-off display feature.
int getTriple(NoxSimDisplay *display, const char *key, int *support, int *current, int *def)
{
    // Support is reported as 1 and the default as 0 for every key. The current value falls back to
    // 0, so a feature reads as off until its set stores a nonzero value.
    if (!support || !current || !def)
        return NOX_ERR_NULL_POINTER;
    *support = 1;
    *current = display->setting(key, 0);
    *def = 0;
    return NOX_OK;
}

// Copies the five values into the caller's pointers without clamping `value` to
// `minValue..maxValue`. A stored value outside the range is reported as is.
int ranged(int *current, int *def, int *min, int *max, int *step, int value, int defValue,
           int minValue, int maxValue, int stepValue)
{
    if (!current || !def || !min || !max || !step)
        return NOX_ERR_NULL_POINTER;
    *current = value;
    *def = defValue;
    *min = minValue;
    *max = maxValue;
    *step = stepValue;
    return NOX_OK;
}

} // namespace

// Builds one mode record from the display's position and one of its modes; orientation and mode
// flag are always 0. Used by both `Modes_Get` (active mode) and `PossibleMode_Get` (every mode).
void noxSimFillMode(NOXMode &mode, int adapter, const NoxSimDisplay &display, const NoxSimMode &m)
{
    mode.iAdapterIndex = adapter;
    // The display ID comes from the machine's identity for this display, the same value
    // `DisplayInfo_Get` reports, so records of one display can be matched across calls.
    mode.displayID = NoxSimMachine::instance().identity(display);
    mode.iXPos = display.x;
    mode.iYPos = display.y;
    mode.iXRes = m.width;
    mode.iYRes = m.height;
    mode.iColourDepth = m.depth;
    mode.fRefreshRate = m.refresh;
    mode.iOrientation = 0;
    mode.iModeFlag = 0;
}

// ---- control context --------------------------------------------------------------

NOXSIM_EXPORT int NOX_Main_Control_Create(NOX_MAIN_MALLOC_CALLBACK callback, int)
{
    // `Create` cannot use `SIM_ENTER`, because that prologue refuses calls while no context is
    // open; here only the injection step is applied.
    NoxSimMachine &m = NoxSimMachine::instance();
    if (const auto injected = m.enter(__func__))
        return *injected;
#ifdef NOXSIM_CREATE_FAILS
    // Under this build option `Create` logs the call and always fails, so no context can ever be
    // opened and every other entry point answers `NOX_ERR_NOT_INIT`.
    Q_UNUSED(callback)
    return NOX_ERR;
#else
    // A non-empty refusal from the machine means there is nothing to simulate; `Create` fails with
    // plain `NOX_ERR` before the callback is even checked.
    if (!m.refusal().isEmpty())
        return NOX_ERR; // no machine to simulate (vyrsim_machine_error says why)
    if (!callback)
        return NOX_ERR_INVALID_CALLBACK;
    // The saved callback is what `m.allocate` uses for every buffer handed back to the caller.
    // Each successful `Create` raises the context count by one; for example, two creates and one
    // destroy leave one context open and the library still working.
    m.allocator = callback;
    ++m.openContexts;
    return NOX_OK;
#endif
}

NOXSIM_EXPORT int NOX_Main_Control_Destroy()
{
    // `SIM_ENTER` answers `NOX_ERR_NOT_INIT` when the count is already zero, so `Destroy` only
    // decrements while at least one context is open.
    SIM_ENTER()
    --m.openContexts;
    return NOX_OK;
}

#ifndef NOXSIM_NO_REFRESH
// The simulated machine has nothing to reread, so `Refresh` only logs the call and applies
// injection and the context check.
NOXSIM_EXPORT int NOX_Main_Control_Refresh()
{
    SIM_ENTER()
    return NOX_OK;
}
#endif

// ---- adapters -------------------------------------------------------------------------

NOXSIM_EXPORT int NOX_Adapter_NumberOfAdapters_Get(int *count)
{
    // Reports how many adapters the machine holds; adapter indices accepted elsewhere are those
    // `m.adapter` recognises.
    SIM_ENTER()
    SIM_NEED(count)
    *count = static_cast<int>(m.adapters.size());
    return NOX_OK;
}

NOXSIM_EXPORT int NOX_Adapter_AdapterInfo_Get(AdapterInfo *info, int size)
{
    // The caller's buffer size is logged as the input size, so tests can see what size was passed
    // even when the call is rejected.
    SIM_ENTER_SIZED(size, 0)
    SIM_NEED(info)
    const size_t needed = m.adapters.size() * sizeof(AdapterInfo);
    // The buffer must hold one record per adapter. With 3 adapters, `size` must be at least `3 *
    // sizeof(AdapterInfo)`. A negative size is rejected before the cast to `size_t`, which would
    // otherwise turn it into a huge value.
    if (size < 0 || static_cast<size_t>(size) < needed)
        return NOX_ERR_INVALID_PARAM_SIZE;
    // Records are written in the machine's adapter order; record `i` describes `m.adapters[i]`,
    // whose `index` field may differ from `i`.
    for (size_t i = 0; i < m.adapters.size(); ++i) {
        const NoxSimAdapter &a = m.adapters[i];
        AdapterInfo &r = info[i];
        // Zeroing first leaves every field not set below, and the tails of the text fields, at
        // zero.
        std::memset(&r, 0, sizeof(r));
        // `iSize` reports the record size this library uses, independent of the buffer size the
        // caller passed.
        r.iSize = sizeof(AdapterInfo);
        r.iAdapterIndex = a.index;
        // `noxSimCopyText` is given the destination field's size, so long names are bounded by the
        // fixed field.
        noxSimCopyText(r.strUDID, sizeof(r.strUDID), a.udid);
        r.iBusNumber = a.bus;
        r.iDeviceNumber = a.device;
        r.iFunctionNumber = a.function;
        r.iVendorID = a.vendorId;
        noxSimCopyText(r.strAdapterName, sizeof(r.strAdapterName), a.name);
        noxSimCopyText(r.strDisplayName, sizeof(r.strDisplayName), a.displayName);
        r.iPresent = a.present;
        r.iXScreenNum = a.xScreen;
        r.iDrvIndex = a.driverIndex;
        noxSimCopyText(r.strXScreenConfigName, sizeof(r.strXScreenConfigName), a.xScreenConfigName);
    }
    return NOX_OK;
}

// The adapter index is validated before the null check on `info`, so a bad index wins over a null
// pointer.
NOXSIM_EXPORT int NOX_Adapter_VideoBiosInfo_Get(int a, NOXBiosInfo *info)
{
    SIM_ENTER()
    SIM_ADAPTER(a)
    SIM_NEED(info)
    noxSimCopyText(info->strPartNumber, sizeof(info->strPartNumber), adapter->biosPartNumber);
    // Version and date are copied the same way as the part number, each bounded by its own field
    // size.
    noxSimCopyText(info->strVersion, sizeof(info->strVersion), adapter->biosVersion);
    noxSimCopyText(info->strDate, sizeof(info->strDate), adapter->biosDate);
    return NOX_OK;
}

// Both outputs must be non-null; they are written only after the adapter lookup succeeds.
NOXSIM_EXPORT int NOX_Adapter_ASICFamilyType_Get(int a, int *type, int *valids)
{
    SIM_ENTER()
    SIM_ADAPTER(a)
    SIM_NEED(type && valids)
    *type = adapter->asicFamily;
    *valids = adapter->asicValids;
    return NOX_OK;
}

// The adapter's `active` flag is reported as exactly 0 or 1.
NOXSIM_EXPORT int NOX_Adapter_Active_Get(int a, int *status)
{
    SIM_ENTER()
    SIM_ADAPTER(a)
    SIM_NEED(status)
    *status = adapter->active ? 1 : 0;
    return NOX_OK;
}

// Any nonzero status activates and zero deactivates. `noxSimSetAdapterActive` gets the machine
// too, so the change can reach state beyond this adapter record.
NOXSIM_EXPORT int NOX_Adapter_Active_Set(int a, int status, int *result)
{
    SIM_ENTER()
    SIM_ADAPTER(a)
    SIM_NEED(result)
    noxSimSetAdapterActive(m, *adapter, status != 0);
    *result = 1; // the change takes effect without a restart
    return NOX_OK;
}

// A nonzero status activates the adapter with the caller's targets, passed on without checks here.
// A zero status deactivates it and ignores `targetCount` and `targets`.
NOXSIM_EXPORT int NOX_Adapter_Active_SetPrefer(int a, int status, int targetCount,
                                               NOXDisplayTarget *targets, int *result)
{
    SIM_ENTER()
    SIM_ADAPTER(a)
    SIM_NEED(result)
    if (status != 0)
        noxSimActivateWithTargets(m, *adapter, targetCount, targets);
    else
        noxSimSetAdapterActive(m, *adapter, false);
    *result = 1;
    return NOX_OK;
}

// Returns the stored primary index as is.
NOXSIM_EXPORT int NOX_Adapter_Primary_Get(int *a)
{
    SIM_ENTER()
    SIM_NEED(a)
    *a = m.primaryAdapter;
    return NOX_OK;
}

// Only checks that `a` names a known adapter, then records it as primary; no adapter record is
// changed.
NOXSIM_EXPORT int NOX_Adapter_Primary_Set(int a)
{
    SIM_ENTER()
    SIM_ADAPTER_VALID(a)
    m.primaryAdapter = a;
    return NOX_OK;
}

// ---- displays -------------------------------------------------------------------------

NOXSIM_EXPORT int NOX_Display_DisplayInfo_Get(int a, int *count, NOXDisplayInfo **list, int)
{
    // The display list is allocated with the caller's allocator and is owned by the caller. With
    // no displays the call succeeds with count 0 and a null list. On allocation failure `*list`
    // stays null while `*count` already holds the number of displays.
    SIM_ENTER()
    SIM_ADAPTER_VALID(a)
    SIM_NEED(count && list)
    const std::vector<NoxSimDisplay *> displays = m.displaysOfDevice(a);
    *count = static_cast<int>(displays.size());
    *list = nullptr;
    if (displays.empty())
        return NOX_OK;
    auto *records =
        static_cast<NOXDisplayInfo *>(m.allocate(displays.size() * sizeof(NOXDisplayInfo)));
    if (!records)
        return NOX_ERR_NULL_POINTER;
    for (size_t i = 0; i < displays.size(); ++i) {
        const NoxSimDisplay &d = *displays[i];
        NOXDisplayInfo &r = records[i];
        r.displayID = m.identity(d);
        // Unmapped displays report controller index -1 whatever their stored controller is.
        r.iDisplayControllerIndex = d.mapped ? d.controller : -1;
        noxSimCopyText(r.strDisplayName, sizeof(r.strDisplayName), d.name);
        noxSimCopyText(r.strDisplayManufacturerName, sizeof(r.strDisplayManufacturerName),
                       d.manufacturer);
        r.iDisplayType = d.type;
        r.iDisplayOutputType = d.outputType;
        r.iDisplayConnector = d.connector;
        // The mask marks both bits as meaningful. The mapped bit in the value is set only for a
        // display that is both connected and mapped, so a disconnected display reads value 0 even
        // if it is mapped.
        r.iDisplayInfoMask =
            NOX_DISPLAY_DISPLAYINFO_DISPLAYCONNECTED | NOX_DISPLAY_DISPLAYINFO_DISPLAYMAPPED;
        r.iDisplayInfoValue =
            (d.connected ? NOX_DISPLAY_DISPLAYINFO_DISPLAYCONNECTED : 0)
            | (d.connected && d.mapped ? NOX_DISPLAY_DISPLAYINFO_DISPLAYMAPPED : 0);
    }
    *list = records;
    return NOX_OK;
}

// Counts the same display list `DisplayInfo_Get` describes, so the two counts agree.
NOXSIM_EXPORT int NOX_Display_NumberOfDisplays_Get(int a, int *count)
{
    SIM_ENTER()
    SIM_ADAPTER_VALID(a)
    SIM_NEED(count)
    *count = static_cast<int>(m.displaysOfDevice(a).size());
    return NOX_OK;
}

NOXSIM_EXPORT int NOX_Display_EdidData_Get(int a, int d, NOXDisplayEDIDData *data)
{
    // The logged input size is read from `data` only when it is non-null, since the null check
    // comes after the prologue.
    SIM_ENTER_SIZED(data ? data->iSize : 0, 0)
    SIM_DISPLAY(a, d)
    SIM_NEED(data)
    if (data->iSize != static_cast<int>(sizeof(NOXDisplayEDIDData)))
        return NOX_ERR_INVALID_PARAM_SIZE;
    // A disconnected display answers plain `NOX_ERR`, with no EDID bytes written.
    if (!display->connected)
        return NOX_ERR;
    // Request k returns the EDID from its 128-byte block k on: one block, or two
    // when the driver reads 256 bytes at a time.
    const int perRequest =
        m.edidBytesPerRequest > 0 ? m.edidBytesPerRequest : display->edidBytesPerRequest;
    // The machine-wide bytes-per-request value overrides the display's own when it is positive.
    // Block indices outside 0..255 are rejected before the offset is computed.
    if (data->iBlockIndex < 0 || data->iBlockIndex > 255)
        return NOX_ERR_INVALID_PARAM;
    // Worked example with a 256-byte EDID and 128 bytes per request: block 1 gives offset 128 and
    // n = min(128, 256 - 128) = 128. Block 2 gives offset 256, which is past the end, so n stays 0
    // and the call still succeeds.
    const int offset = data->iBlockIndex * 128;
    int n = 0;
    if (offset < display->edid.size())
        n = std::min(perRequest, static_cast<int>(display->edid.size()) - offset);
    // `n` is also capped by the size of the caller's `cEDIDData`, so a 256-byte request never
    // writes past that array.
    n = std::min(n, static_cast<int>(sizeof(data->cEDIDData)));
    if (n > 0)
        std::memcpy(data->cEDIDData, display->edid.constData() + offset, static_cast<size_t>(n));
    // `iEDIDSize` is 0 for a block past the end of the EDID; that is how the caller learns it has
    // read all of it.
    data->iEDIDSize = n;
    return NOX_OK;
}

// Only the display's active mode is returned, as a single record. An unmapped display, or one with
// no modes, succeeds with count 0 and a null list.
NOXSIM_EXPORT int NOX_Display_Modes_Get(int a, int d, int *count, NOXMode **modes)
{
    SIM_ENTER()
    SIM_DISPLAY(a, d)
    SIM_NEED(count && modes)
    *count = 0;
    *modes = nullptr;
    if (!display->mapped || display->modes.isEmpty())
        return NOX_OK;
    // The record is allocated with the caller's allocator and handed over to the caller.
    auto *record = static_cast<NOXMode *>(m.allocate(sizeof(NOXMode)));
    if (!record)
        return NOX_ERR_NULL_POINTER;
    // `activeMode()` is called only when the mode list is non-empty, which the check above
    // guarantees.
    noxSimFillMode(*record, a, *display, display->activeMode());
    *count = 1;
    *modes = record;
    return NOX_OK;
}

// Only the first record in `modes` is used; `count` just has to be at least 1.
NOXSIM_EXPORT int NOX_Display_Modes_Set(int a, int d, int count, NOXMode *modes)
{
    SIM_ENTER()
    SIM_DISPLAY(a, d)
    SIM_NEED(modes)
    if (count < 1)
        return NOX_ERR_INVALID_PARAM;
    // A mode matches on exact width and height and on refresh within 0.5 Hz. A request of 59.94
    // matches a 60.0 mode (difference 0.06), while 59.4 does not (difference 0.6). Depth and
    // orientation in the request are ignored.
    for (int i = 0; i < display->modes.size(); ++i) {
        const NoxSimMode &mode = display->modes[i];
        if (mode.width == modes[0].iXRes && mode.height == modes[0].iYRes
            && std::fabs(mode.refresh - modes[0].fRefreshRate) < 0.5f) {
            // On the first match the active mode index and the display position both change.
            // Without a match the display is left untouched and `NOX_ERR_INVALID_PARAM` is
            // returned.
            display->currentMode = i;
            display->x = modes[0].iXPos;
            display->y = modes[0].iYPos;
            return NOX_OK;
        }
    }
    return NOX_ERR_INVALID_PARAM;
}

// Lists every mode of every connected display on the adapter, not only the active ones.
NOXSIM_EXPORT int NOX_Display_PossibleMode_Get(int a, int *count, NOXMode **modes)
{
    SIM_ENTER()
    SIM_ADAPTER_VALID(a)
    SIM_NEED(count && modes)
    *count = 0;
    *modes = nullptr;
    // Each mode is paired with its display so the record's position and display ID come from the
    // display that owns the mode.
    std::vector<std::pair<const NoxSimDisplay *, NoxSimMode>> list;
    for (const NoxSimDisplay *d : m.displaysOfDevice(a)) {
        // `displaysOfDevice(a)` can return displays whose `adapter` differs from `a`; those are
        // skipped here, although `NumberOfDisplays_Get` counts them.
        if (d->adapter != a || !d->connected)
            continue;
        for (const NoxSimMode &mode : d->modes)
            list.emplace_back(d, mode);
    }
    if (list.empty())
        return NOX_OK;
    // Records follow display order, then each display's mode order. They are allocated with the
    // caller's allocator; with no modes the call succeeds with count 0 and a null list.
    auto *records = static_cast<NOXMode *>(m.allocate(list.size() * sizeof(NOXMode)));
    if (!records)
        return NOX_ERR_NULL_POINTER;
    for (size_t i = 0; i < list.size(); ++i)
        noxSimFillMode(records[i], a, *list[i].first, list[i].second);
    *count = static_cast<int>(list.size());
    *modes = records;
    return NOX_OK;
}

NOXSIM_EXPORT int NOX_Display_DisplayMapConfig_Get(int a, int *mapCount, NOXDisplayMap **maps,
                                                   int *targetCount, NOXDisplayTarget **targets,
                                                   int)
{
    // All four outputs are cleared before `noxSimGetMapConfig` runs, so they hold empty values
    // wherever it leaves them unset.
    SIM_ENTER()
    SIM_ADAPTER_VALID(a)
    SIM_NEED(mapCount && maps && targetCount && targets)
    *mapCount = 0;
    *targetCount = 0;
    *maps = nullptr;
    *targets = nullptr;
    return noxSimGetMapConfig(m, a, mapCount, maps, targetCount, targets);
}

NOXSIM_EXPORT int NOX_Display_DisplayMapConfig_Set(int a, int mapCount, NOXDisplayMap *maps,
                                                   int targetCount, NOXDisplayTarget *targets)
{
    // Rejects negative counts and null arrays paired with nonzero counts before
    // `noxSimMapIsWellFormed` reads them. Zero counts with null arrays pass these first checks.
    SIM_ENTER()
    SIM_ADAPTER_VALID(a)
    if (mapCount < 0 || targetCount < 0 || (mapCount && !maps) || (targetCount && !targets)
        || !noxSimMapIsWellFormed(m, a, mapCount, maps, targetCount, targets))
        return NOX_ERR_INVALID_PARAM;
    // The map configuration is only replaced after the whole request has been accepted, so a
    // rejected request changes nothing.
    noxSimSetMapConfig(m, a, mapCount, maps, targetCount, targets);
    return NOX_OK;
}

NOXSIM_EXPORT int Send(void *callRecord)
{
    // `Send` cannot use `SIM_ENTER`, because the escape code and harness function code it logs
    // come from the record itself.
    NoxSimMachine &m = NoxSimMachine::instance();
    // With a null record the call is logged with default codes and `NOX_ERR_NULL_POINTER` is
    // returned; the result of `enter` is discarded here, so an armed failure is not answered.
    if (!callRecord) {
        m.enter(__func__);
        return NOX_ERR_NULL_POINTER;
    }
    NOXEscapeCall call;
    // The call record is copied out of the untyped pointer, so the caller must supply at least a
    // whole `NOXEscapeCall`.
    std::memcpy(&call, callRecord, sizeof(call));
    NOXEscapeHeader header{};
    // The escape header is read only when the input holds a full header; otherwise it stays zeroed
    // and escape code 0 is logged.
    if (call.pInput && call.iInputSize >= static_cast<int>(sizeof(header)))
        std::memcpy(&header, call.pInput, sizeof(header));
    NOXTestHarnessHeader harness{};
    // For the two test-harness escape codes a harness header follows the escape header. It is read
    // only when the input covers both; otherwise function code 0 is logged.
    if ((header.ulEscapeCode == NOX_ESC_ADAPTER_TEST_HARNESS
         || header.ulEscapeCode == NOX_ESC_DISPLAY_TEST_HARNESS)
        && call.iInputSize >= static_cast<int>(sizeof(header) + sizeof(harness)))
        std::memcpy(&harness, static_cast<const char *>(call.pInput) + sizeof(header),
                    sizeof(harness));
    // The whole input is kept as the last frame before `enter` runs, so it is stored even when an
    // armed failure answers the call. An empty or missing input clears the previous frame.
    if (call.pInput && call.iInputSize > 0)
        m.lastFrame = QByteArray(static_cast<const char *>(call.pInput), call.iInputSize);
    else
        m.lastFrame.clear();
    // Logged with the escape and harness codes plus both buffer sizes, so a failure can be armed
    // for one escape code rather than for every `Send`.
    if (const auto injected = m.enter(__func__, header.ulEscapeCode, harness.ulFunctionCode,
                                      call.iInputSize, call.iOutputSize))
        return *injected;
    // As in `SIM_ENTER`, the context check comes after injection.
    if (m.openContexts <= 0)
        return NOX_ERR_NOT_INIT;
    return noxSimEscape(m, call);
}

NOXSIM_EXPORT int NOX_Display_DDCBlockAccess_Get(int a, int d, int line, int, int writeLength,
                                                 char *writeData, int *readLength, char *readData)
{
    // The logged sizes are the write length and the caller's read capacity; `readLength` is
    // dereferenced only when non-null.
    SIM_ENTER_SIZED(writeLength, readLength ? *readLength : 0)
    SIM_DISPLAY(a, d)
    Q_UNUSED(line)
    if (writeLength < 0 || (writeLength > 0 && !writeData))
        return NOX_ERR_INVALID_PARAM;
    // A null `readLength` means nothing is to be read; `readData` is required only when a positive
    // read is asked for.
    const int wanted = readLength ? *readLength : 0;
    if (wanted > 0 && !readData)
        return NOX_ERR_NULL_POINTER;
    int returned = 0;
    // `noxSimDdcTransfer` reports how many bytes it returned through `returned`, which starts at
    // 0.
    const int r =
        noxSimDdcTransfer(*display, reinterpret_cast<const unsigned char *>(writeData), writeLength,
                          reinterpret_cast<unsigned char *>(readData), wanted, &returned);
    // The byte count is written back whatever result the transfer gave, so the caller sees it even
    // on failure.
    if (readLength)
        *readLength = returned;
    return r;
}

NOXSIM_EXPORT int NOX_Display_WriteAndReadI2C(int a, NOXI2C *i2c)
{
    // The display is chosen by `iLine` used as a display index, after the size and data checks.
    SIM_ENTER()
    SIM_ADAPTER_VALID(a)
    SIM_NEED(i2c)
    if (i2c->iDataSize < 0 || (i2c->iDataSize > 0 && !i2c->pcData))
        return NOX_ERR_INVALID_PARAM;
    // The EDID EEPROM (address 0xA0) of the display on the given line answers reads.
    SIM_DISPLAY_AT(m.display(a, i2c->iLine))
    if (i2c->iAddress == 0xA0 && (i2c->iAction == 1 || i2c->iAction == 3)) {
        // Bytes past the end of the EDID read as `0xFF`. With a 128-byte EDID, offset 120 and size
        // 16 give 8 EDID bytes followed by 8 bytes of `0xFF`.
        for (int i = 0; i < i2c->iDataSize; ++i) {
            const int offset = i2c->iOffset + i;
            i2c->pcData[i] = offset < display->edid.size() ? display->edid.at(offset) : '\xff';
        }
        return NOX_OK;
    }
    // Action 2 succeeds at any address without doing anything. Actions 1 and 3 at any address
    // other than `0xA0`, and every other action, answer `NOX_ERR`.
    return i2c->iAction == 2 ? NOX_OK : NOX_ERR;
}

// Always reports revision 1.0 for any known adapter.
NOXSIM_EXPORT int NOX_Display_WriteAndReadI2CRev_Get(int a, int *major, int *minor)
{
    SIM_ENTER()
    SIM_ADAPTER_VALID(a)
    SIM_NEED(major && minor)
    *major = 1;
    *minor = 0;
    return NOX_OK;
}

// The whole record is zeroed first, so the maximum fields stay 0 for a display with no modes.
NOXSIM_EXPORT int NOX_Display_DDCInfo_Get(int a, int d, NOXDDCInfo *info)
{
    SIM_ENTER()
    SIM_DISPLAY(a, d)
    SIM_NEED(info)
    std::memset(info, 0, sizeof(*info));
    info->ulSize = sizeof(NOXDDCInfo);
    // DDC support is reported whenever the display has an EDID, whether or not it is connected.
    info->ulSupportsDDC = display->edid.isEmpty() ? 0 : 1;
    noxSimCopyText(info->cDisplayName, sizeof(info->cDisplayName), display->name);
    if (!display->modes.isEmpty()) {
        // The maxima come from the first mode in the list, not from a scan. `Limits_Get` scans all
        // modes instead, so the two can disagree when the list is not ordered largest first.
        info->ulMaxHResolution = display->modes.first().width;
        info->ulMaxVResolution = display->modes.first().height;
        info->ulMaxRefresh = static_cast<int>(display->modes.first().refresh);
    }
    return NOX_OK;
}

// ---- settings of one display (kept by name; a set is read back by the get) ------------

#define SIM_DISPLAY_INT_GET(entry, key, fallback)                                                  \
    NOXSIM_EXPORT int entry(int a, int d, int *value)                                              \
    {                                                                                              \
        SIM_ENTER()                                                                                \
        SIM_DISPLAY(a, d)                                                                          \
        return getSetting(display, key, fallback, value);                                          \
    }
// Display setters store any value under the given key with no range check.
#define SIM_DISPLAY_INT_SET(entry, key)                                                            \
    NOXSIM_EXPORT int entry(int a, int d, int value)                                               \
    {                                                                                              \
        SIM_ENTER()                                                                                \
        SIM_DISPLAY(a, d)                                                                          \
        return setSetting(display, key, value);                                                    \
    }
// Pairs a `getTriple` get with a plain set on the same key, so a set of 1 reads back as current 1
// while the default stays 0.
#define SIM_DISPLAY_TRIPLE(getEntry, setEntry, key)                                                \
    NOXSIM_EXPORT int getEntry(int a, int d, int *support, int *current, int *def)                 \
    {                                                                                              \
        SIM_ENTER()                                                                                \
        SIM_DISPLAY(a, d)                                                                          \
        return getTriple(display, key, support, current, def);                                     \
    }                                                                                              \
    SIM_DISPLAY_INT_SET(setEntry, key)

// The fallback in each get is the value read before anything is stored under its key; for example
// `ColorDepth_Get` reads 4 until `ColorDepth_Set` runs. Gets without a matching set here, such as
// the supported formats (`0x7`), read their fallback unless the machine has stored the key.
SIM_DISPLAY_INT_GET(NOX_Display_PixelFormat_Get, "pixelFormat", 1)
SIM_DISPLAY_INT_SET(NOX_Display_PixelFormat_Set, "pixelFormat")
SIM_DISPLAY_INT_GET(NOX_Display_SupportedPixelFormat_Get, "supportedPixelFormats", 0x7)
SIM_DISPLAY_INT_GET(NOX_Display_SupportedColorDepth_Get, "supportedColorDepths", 0x3E)
SIM_DISPLAY_INT_GET(NOX_Display_ColorDepth_Get, "colorDepth", 4)
SIM_DISPLAY_INT_SET(NOX_Display_ColorDepth_Set, "colorDepth")
SIM_DISPLAY_TRIPLE(NOX_Display_PreservedAspectRatio_Get, NOX_Display_PreservedAspectRatio_Set,
                   "aspectRatio")
SIM_DISPLAY_TRIPLE(NOX_Display_ImageExpansion_Get, NOX_Display_ImageExpansion_Set, "imageExpansion")
SIM_DISPLAY_TRIPLE(NOX_DFP_GPUScalingEnable_Get, NOX_DFP_GPUScalingEnable_Set, "gpuScaling")
SIM_DISPLAY_INT_GET(NOX_Display_DitherState_Get, "ditherState", 0)
SIM_DISPLAY_INT_SET(NOX_Display_DitherState_Set, "ditherState")
SIM_DISPLAY_INT_GET(NOX_Display_AdjustCaps_Get, "adjustCaps", 0x3F)
SIM_DISPLAY_INT_GET(NOX_Display_ColorCaps_Get, "colorCaps", 0x1F)
SIM_DISPLAY_INT_GET(NOX_Display_TVCaps_Get, "tvCaps", 0)
SIM_DISPLAY_INT_GET(NOX_Display_ColorTemperatureSource_Get, "colorTemperatureSource", 0)
SIM_DISPLAY_INT_SET(NOX_Display_ColorTemperatureSource_Set, "colorTemperatureSource")
SIM_DISPLAY_INT_SET(NOX_Display_Overscan_Set, "overscan")
SIM_DISPLAY_INT_SET(NOX_Display_Underscan_Set, "underscan")
SIM_DISPLAY_INT_SET(NOX_Display_FormatsOverride_Set, "formatsOverride")
SIM_DISPLAY_INT_GET(NOX_Display_Vector_Get, "vector", 0)

NOXSIM_EXPORT int NOX_Display_FormatsOverride_Get(int a, int d, int *supported, int *validBits,
                                                  int *current)
{
    // Supported and valid bits are fixed at `0x7`; only the current value follows
    // `FormatsOverride_Set` through the shared key.
    SIM_ENTER()
    SIM_DISPLAY(a, d)
    SIM_NEED(supported && validBits && current)
    *supported = 0x7;
    *validBits = 0x7;
    *current = display->setting("formatsOverride", 0);
    return NOX_OK;
}

NOXSIM_EXPORT int NOX_Display_Overscan_Get(int a, int d, int *current, int *def, int *min, int *max,
                                           int *step)
{
    // Range 0..15 with step 1, but the current value is whatever `Overscan_Set` stored; a set of
    // 40 reads back as 40.
    SIM_ENTER()
    SIM_DISPLAY(a, d)
    return ranged(current, def, min, max, step, display->setting("overscan", 0), 0, 0, 15, 1);
}

NOXSIM_EXPORT int NOX_Display_Underscan_Get(int a, int d, int *current, int *def, int *min,
                                            int *max, int *step)
{
    // Same range and behaviour as overscan, using the `underscan` key.
    SIM_ENTER()
    SIM_DISPLAY(a, d)
    return ranged(current, def, min, max, step, display->setting("underscan", 0), 0, 0, 15, 1);
}

// A two-value display setting (position, size): both values share their default
// (also the value before the first set), range and step 1.
#define SIM_DISPLAY_PAIR(getEntry, setEntry, keyX, keyY, defValue, minValue, maxValue)             \
    NOXSIM_EXPORT int getEntry(int a, int d, int *x, int *y, int *xDefault, int *yDefault,         \
                               int *minX, int *minY, int *maxX, int *maxY, int *stepX, int *stepY) \
    {                                                                                              \
        SIM_ENTER()                                                                                \
        SIM_DISPLAY(a, d)                                                                          \
        SIM_NEED(x &&y &&xDefault &&yDefault &&minX &&minY &&maxX &&maxY &&stepX &&stepY)          \
        *x = display->setting(keyX, defValue);                                                     \
        *y = display->setting(keyY, defValue);                                                     \
        *xDefault = *yDefault = defValue;                                                          \
        *minX = *minY = minValue;                                                                  \
        *maxX = *maxY = maxValue;                                                                  \
        *stepX = *stepY = 1;                                                                       \
        return NOX_OK;                                                                             \
    }                                                                                              \
    NOXSIM_EXPORT int setEntry(int a, int d, int x, int y)                                         \
    {                                                                                              \
        SIM_ENTER()                                                                                \
        SIM_DISPLAY(a, d)                                                                          \
        display->settings[keyX] = x;                                                               \
        display->settings[keyY] = y;                                                               \
        return NOX_OK;                                                                             \
    }

// Position reads 0 on both axes until set, with range -100..100. Size reads 100 until set, with
// range 50..150. Both setters store the two values without checking these ranges.
SIM_DISPLAY_PAIR(NOX_Display_Position_Get, NOX_Display_Position_Set, "positionX", "positionY", 0,
                 -100, 100)
SIM_DISPLAY_PAIR(NOX_Display_Size_Get, NOX_Display_Size_Set, "sizeWidth", "sizeHeight", 100, 50,
                 150)

NOXSIM_EXPORT int NOX_Display_Property_Get(int a, int d, NOXDisplayProperty *property)
{
    // Each property type gets its own key. Type 3 reads `property3`, and its expansion mode reads
    // `property3expansion`; both default to 0.
    SIM_ENTER()
    SIM_DISPLAY(a, d)
    SIM_NEED(property)
    const std::string key = "property" + std::to_string(property->iPropertyType);
    // Support 1 and default 0 are fixed for every property type.
    property->iSupport = 1;
    property->iCurrent = display->setting(key, 0);
    property->iDefault = 0;
    property->iExpansionMode = display->setting(key + "expansion", 0);
    return NOX_OK;
}

NOXSIM_EXPORT int NOX_Display_Property_Set(int a, int d, NOXDisplayProperty *property)
{
    SIM_ENTER()
    SIM_DISPLAY(a, d)
    SIM_NEED(property)
    const std::string key = "property" + std::to_string(property->iPropertyType);
    // `Set` stores both the current value and the expansion mode from the same record, so one call
    // updates both.
    display->settings[key] = property->iCurrent;
    display->settings[key + "expansion"] = property->iExpansionMode;
    return NOX_OK;
}

NOXSIM_EXPORT int NOX_Display_Color_Get(int a, int d, int colorType, int *current, int *def,
                                        int *min, int *max, int *step)
{
    // Each colour type has its own key. Type 2 reads `color2`, which is 50 until set; the range is
    // 0..100 with step 1.
    SIM_ENTER()
    SIM_DISPLAY(a, d)
    return ranged(current, def, min, max, step,
                  display->setting("color" + std::to_string(colorType), 50), 50, 0, 100, 1);
}

// Unlike most setters here, colour values outside 0..100 are rejected. A value of 101 returns
// `NOX_ERR_INVALID_PARAM` and leaves the stored value unchanged.
NOXSIM_EXPORT int NOX_Display_Color_Set(int a, int d, int colorType, int value)
{
    SIM_ENTER()
    SIM_DISPLAY(a, d)
    if (value < 0 || value > 100)
        return NOX_ERR_INVALID_PARAM;
    display->settings["color" + std::to_string(colorType)] = value;
    return NOX_OK;
}

// Each maximum is taken over all modes separately, so width and height may come from different
// modes. Refresh is rounded, so 59.94 becomes 60. A display with no modes reports all three as 0.
NOXSIM_EXPORT int NOX_Display_Limits_Get(int a, int d, int *maxHRes, int *maxVRes, int *maxRefresh)
{
    SIM_ENTER()
    SIM_DISPLAY(a, d)
    SIM_NEED(maxHRes && maxVRes && maxRefresh)
    *maxHRes = *maxVRes = *maxRefresh = 0;
    for (const NoxSimMode &mode : display->modes) {
        *maxHRes = std::max(*maxHRes, mode.width);
        *maxVRes = std::max(*maxVRes, mode.height);
        *maxRefresh = std::max(*maxRefresh, static_cast<int>(std::lround(mode.refresh)));
    }
    return NOX_OK;
}

// ---- custom modes -------------------------------------------------------------------------

NOXSIM_EXPORT int NOX_Display_CustomizedModeListNum_Get(int a, int d, int *count)
{
    // Counts only the custom modes added through `CustomizedMode_Add`, not the display's normal
    // modes.
    SIM_ENTER()
    SIM_DISPLAY(a, d)
    SIM_NEED(count)
    *count = static_cast<int>(display->customModes.size());
    return NOX_OK;
}

NOXSIM_EXPORT int NOX_Display_CustomizedModeList_Get(int a, int d, NOXCustomMode *modes,
                                                     int bufferSize)
{
    // The caller's buffer size is logged as the output size. The buffer must hold every custom
    // mode. `modes` must be non-null even when there are no custom modes, because the null check
    // runs first.
    SIM_ENTER_SIZED(0, bufferSize)
    SIM_DISPLAY(a, d)
    SIM_NEED(modes)
    const size_t bytes = display->customModes.size() * sizeof(NOXCustomMode);
    if (bufferSize < 0 || static_cast<size_t>(bufferSize) < bytes)
        return NOX_ERR_INVALID_PARAM_SIZE;
    // With no custom modes nothing is copied and the call still succeeds.
    if (bytes)
        std::memcpy(modes, display->customModes.data(), bytes);
    return NOX_OK;
}

// Width, height and refresh must all be positive. A mode equal to one already in the list is
// appended again rather than merged.
NOXSIM_EXPORT int NOX_Display_CustomizedMode_Add(int a, int d, NOXCustomMode mode)
{
    SIM_ENTER()
    SIM_DISPLAY(a, d)
    if (mode.iModeWidth <= 0 || mode.iModeHeight <= 0 || mode.iRefreshRate <= 0)
        return NOX_ERR_INVALID_PARAM;
    display->customModes.push_back(mode);
    return NOX_OK;
}

// Deleting shifts every later custom mode down by one, so their indices change after each delete.
NOXSIM_EXPORT int NOX_Display_CustomizedMode_Delete(int a, int d, int index)
{
    SIM_ENTER()
    SIM_DISPLAY(a, d)
    if (index < 0 || index >= static_cast<int>(display->customModes.size()))
        return NOX_ERR_INVALID_PARAM;
    display->customModes.erase(display->customModes.begin() + index);
    return NOX_OK;
}

// Only checks the values, against upper limits of 7680 by 4320. 7680x4320 at 60 is valid while
// 7681 wide is not. The display is not consulted, and nothing is added.
NOXSIM_EXPORT int NOX_Display_CustomizedMode_Validate(int a, int d, NOXCustomMode mode, int *valid)
{
    SIM_ENTER()
    SIM_DISPLAY(a, d)
    Q_UNUSED(display)
    SIM_NEED(valid)
    *valid = (mode.iModeWidth > 0 && mode.iModeHeight > 0 && mode.iRefreshRate > 0
              && mode.iModeWidth <= 7680 && mode.iModeHeight <= 4320)
                 ? 1
                 : 0;
    return NOX_OK;
}

// ---- adapter-wide settings ---------------------------------------------------------------

#define SIM_ADAPTER_INT_GET(entry, key, fallback)                                                  \
    NOXSIM_EXPORT int entry(int a, int *value)                                                     \
    {                                                                                              \
        SIM_ENTER()                                                                                \
        SIM_ADAPTER_VALID(a)                                                                       \
        SIM_NEED(value)                                                                            \
        *value = m.global(std::string(key) + std::to_string(a), (fallback));                       \
        return NOX_OK;                                                                             \
    }

// Adapter-wide values are keyed by name plus adapter index: adapter 1 reads `tarvish1`. The
// fallback expression may use `a`, so adapter 2 reads ID `0x5002` (or `0x6002` under the second
// name) until stored. `DuogearActiveGPU_Get` shares its key with `DuogearActiveGPU_Set`.
SIM_ADAPTER_INT_GET(NOX_Adapter_TarvishSupport_Get, "tarvish", 1)
SIM_ADAPTER_INT_GET(NOX_Display_SwitchingCapability_Get, "switching", 0)
SIM_ADAPTER_INT_GET(NOX_Display_DuogearVersion_Get, "duogearVersion", 2)
SIM_ADAPTER_INT_GET(NOX_Display_DuogearActiveGPU_Get, "duogearGpu", 0)

#ifndef NOXSIM_SECOND_ADAPTER_ID_NAME
SIM_ADAPTER_INT_GET(NOX_Display_AdapterID_Get, "adapterId", 0x5000 + a)
#else
SIM_ADAPTER_INT_GET(NOX_Display_Adapter_ID_Get, "adapterId", 0x6000 + a)
#endif

NOXSIM_EXPORT int NOX_Display_Capabilities_Get(int a, int *controllers, int *displays)
{
    // The controller count is fixed at 4; the display count is the same one `NumberOfDisplays_Get`
    // returns.
    SIM_ENTER()
    SIM_ADAPTER_VALID(a)
    SIM_NEED(controllers && displays)
    *controllers = 4;
    *displays = static_cast<int>(m.displaysOfDevice(a).size());
    return NOX_OK;
}

// The GPU value is stored unchecked under the same per-adapter key the matching get reads, and the
// result is always 1.
NOXSIM_EXPORT int NOX_Display_DuogearActiveGPU_Set(int a, int gpu, int *result)
{
    SIM_ENTER()
    SIM_ADAPTER_VALID(a)
    SIM_NEED(result)
    m.globals["duogearGpu" + std::to_string(a)] = gpu;
    *result = 1;
    return NOX_OK;
}

// Unlike the macro getters, these read `m.globals` directly with no fallback argument, using
// per-adapter keys shared with the set below.
NOXSIM_EXPORT int NOX_Display_DuogearAutoSwitchConfig_Get(int a, int *autoSwitch, int *config)
{
    SIM_ENTER()
    SIM_ADAPTER_VALID(a)
    SIM_NEED(autoSwitch && config)
    *autoSwitch = m.globals["duogearAuto" + std::to_string(a)];
    *config = m.globals["duogearConfig" + std::to_string(a)];
    return NOX_OK;
}

// Both values are stored unchecked; the last set wins.
NOXSIM_EXPORT int NOX_Display_DuogearAutoSwitchConfig_Set(int a, int autoSwitch, int config)
{
    SIM_ENTER()
    SIM_ADAPTER_VALID(a)
    m.globals["duogearAuto" + std::to_string(a)] = autoSwitch;
    m.globals["duogearConfig" + std::to_string(a)] = config;
    return NOX_OK;
}

// All clock limits are fixed except the engine maximum. That maximum is read from a key with no
// adapter suffix, so every adapter shares it; it defaults to 1800.
NOXSIM_EXPORT int NOX_Display_ODClockInfo_Get(int a, NOXAdapterODClockInfo *info)
{
    SIM_ENTER()
    SIM_ADAPTER_VALID(a)
    SIM_NEED(info)
    info->iSize = sizeof(*info);
    info->iFlags = 0;
    info->iEngineClockMin = 300;
    info->iEngineClockMax = m.global("engineClockMax", 1800);
    info->iEngineClockStep = 10;
    info->iMemoryClockMin = 500;
    info->iMemoryClockMax = 2000;
    info->iMemoryClockStep = 25;
    return NOX_OK;
}

// The configured engine clock becomes the engine maximum that `ODClockInfo_Get` reports; after a
// set of 2000, info shows 2000 for every adapter. The memory clock is not stored.
NOXSIM_EXPORT int NOX_Display_ODClockConfig_Set(int a, NOXAdapterODClockConfig *config)
{
    SIM_ENTER()
    SIM_ADAPTER_VALID(a)
    SIM_NEED(config)
    m.globals["engineClockMax"] = config->iEngineClock;
    return NOX_OK;
}

// Stores the override width, height and refresh on the display. The trailing integer argument is
// not used.
NOXSIM_EXPORT int NOX_Display_ModeTimingOverride_Set(int a, int d, NOXDisplayModeInfo *info, int)
{
    SIM_ENTER()
    SIM_DISPLAY(a, d)
    SIM_NEED(info)
    display->settings["overrideWidth"] = info->iPelsWidth;
    display->settings["overrideHeight"] = info->iPelsHeight;
    display->settings["overrideRefresh"] = info->iRefreshRate;
    return NOX_OK;
}

NOXSIM_EXPORT int NOX_Display_ModeTimingOverrideInfo_Get(int a, int d, NOXDisplayMode *mode,
                                                         NOXDisplayModeInfo *info)
{
    SIM_ENTER()
    SIM_DISPLAY(a, d)
    SIM_NEED(mode && info)
    info->iPelsWidth = display->setting("overrideWidth", mode->iPelsWidth);
    info->iPelsHeight = display->setting("overrideHeight", mode->iPelsHeight);
    info->iRefreshRate = display->setting("overrideRefresh", mode->iDisplayFrequency);
    return NOX_OK;
}

// The list holds at most one entry. It is filled only when an override width has been stored and
// `maxCount` is positive; only that first element is zeroed and written.
NOXSIM_EXPORT int NOX_Display_ModeTimingOverrideList_Get(int a, int d, int maxCount,
                                                         NOXDisplayModeInfo *list, int *count)
{
    SIM_ENTER()
    SIM_DISPLAY(a, d)
    SIM_NEED(list && count)
    *count = 0;
    if (display->settings.count("overrideWidth") && maxCount > 0) {
        std::memset(list, 0, sizeof(*list));
        list[0].iPelsWidth = display->setting("overrideWidth");
        list[0].iPelsHeight = display->setting("overrideHeight");
        list[0].iRefreshRate = display->setting("overrideRefresh");
        *count = 1;
    }
    return NOX_OK;
}

NOXSIM_EXPORT int NOX_Controller_Color_Get(int a, int controller, NOXGamma *current, NOXGamma *def,
                                           NOXGamma *min, NOXGamma *max)
{
    SIM_ENTER()
    SIM_ADAPTER_VALID(a)
    Q_UNUSED(controller)
    SIM_NEED(current && def && min && max)
    const std::string key = "gamma" + std::to_string(a) + "_" + std::to_string(controller);
    const float g = static_cast<float>(m.global(key, 100)) / 100.0f;
    *current = {g, g, g};
    *def = {1.0f, 1.0f, 1.0f};
    *min = {0.4f, 0.4f, 0.4f};
    *max = {2.8f, 2.8f, 2.8f};
    return NOX_OK;
}

// Only the red channel is stored, rounded to hundredths; green and blue are ignored. `fRed` of
// 1.234 stores 123 and reads back as 1.23 on every channel.
NOXSIM_EXPORT int NOX_Controller_Color_Set(int a, int controller, NOXGamma gamma)
{
    SIM_ENTER()
    SIM_ADAPTER_VALID(a)
    m.globals["gamma" + std::to_string(a) + "_" + std::to_string(controller)] =
        static_cast<int>(std::lround(gamma.fRed * 100.0f));
    return NOX_OK;
}

// The caps record is fixed for every adapter and adjustment type; `input` is only checked for
// null.
NOXSIM_EXPORT int NOX_Display_ControllerOverlayAdjustmentCaps_Get(int a,
                                                                  NOXControllerOverlayInput *input,
                                                                  NOXControllerOverlayInfo *info)
{
    SIM_ENTER()
    SIM_ADAPTER_VALID(a)
    SIM_NEED(input && info)
    *info = {static_cast<int>(sizeof(*info)), 0, 100, 1, 50};
    return NOX_OK;
}

NOXSIM_EXPORT int NOX_Display_ControllerOverlayAdjustmentData_Get(int a,
                                                                  NOXControllerOverlayInput *input)
{
    SIM_ENTER()
    SIM_ADAPTER_VALID(a)
    SIM_NEED(input)
    const std::string key = "overlay" + std::to_string(input->iOverlayAdjust);
    input->iValue = m.global(key, 50);
    return NOX_OK;
}

NOXSIM_EXPORT int NOX_Display_ControllerOverlayAdjustmentData_Set(int a,
                                                                  NOXControllerOverlayInput *input)
{
    SIM_ENTER()
    SIM_ADAPTER_VALID(a)
    SIM_NEED(input)
    m.globals["overlay" + std::to_string(input->iOverlayAdjust)] = input->iValue;
    return NOX_OK;
}

NOXSIM_EXPORT int NOX_MMD_VideoColor_Get(int a, NOXVideoColorFeature feature, float *value)
{
    SIM_ENTER()
    SIM_ADAPTER_VALID(a)
    SIM_NEED(value)
    const std::string key = "video" + std::to_string(static_cast<int>(feature));
    *value = static_cast<float>(m.global(key, 100)) / 100.0f;
    return NOX_OK;
}

// The value is rounded to hundredths, so 1.25 stores 125 and reads back as 1.25, while finer
// fractions are lost.
NOXSIM_EXPORT int NOX_MMD_VideoColor_Set(int a, NOXVideoColorFeature feature, float value)
{
    SIM_ENTER()
    SIM_ADAPTER_VALID(a)
    m.globals["video" + std::to_string(static_cast<int>(feature))] =
        static_cast<int>(std::lround(value * 100.0f));
    return NOX_OK;
}

// Always answers `NOX_ERR_NOT_SUPPORTED` after the prologue; no argument is checked.
NOXSIM_EXPORT int NOX_MMD_VideoAdjustInfo_Get(int, NOXVideoColorFeature, NOXControllerOverlayInfo *)
{
    SIM_ENTER()
    return NOX_ERR_NOT_SUPPORTED;
}

// ---- audio -------------------------------------------------------------------------------

NOXSIM_EXPORT int
NOX_Adapter_AudioChannelSplitConfiguration_Get(int a, NOXAudioChannelSplitSetting *setting)
{
    // The split flag belongs to the machine, not to the adapter. Two splits are reported while it
    // is enabled and none otherwise.
    SIM_ENTER()
    SIM_ADAPTER_VALID(a)
    SIM_NEED(setting)
    std::memset(setting, 0, sizeof(*setting));
    setting->iEnabled = m.audioSplitEnabled;
    setting->iNumberOfSplits = m.audioSplitEnabled ? 2 : 0;
    return NOX_OK;
}

// Enabling only sets the machine-wide flag; the contents of `setting` are not read beyond the null
// check.
NOXSIM_EXPORT int NOX_Adapter_AudioChannelSplit_Enable(int a, NOXAudioChannelSplitSetting *setting)
{
    SIM_ENTER()
    SIM_ADAPTER_VALID(a)
    SIM_NEED(setting)
    m.audioSplitEnabled = 1;
    return NOX_OK;
}

NOXSIM_EXPORT int NOX_Adapter_AudioChannelSplit_Disable(int a)
{
    SIM_ENTER()
    SIM_ADAPTER_VALID(a)
    m.audioSplitEnabled = 0;
    return NOX_OK;
}

namespace {
// The identifier's logical index is used as the display index on the adapter.
NoxSimDisplay *audioDisplay(NoxSimMachine &m, int a, const NOXDisplayIdentifier &id)
{
    return m.display(a, id.iDisplayLogicalIndex);
}
} // namespace

NOXSIM_EXPORT int NOX_Adapter_DisplayAudioInfo_Get(int a, NOXDisplayIdentifier id,
                                                   NOXDisplayAudioInfo *info)
{
    SIM_ENTER()
    SIM_ADAPTER_VALID(a)
    SIM_NEED(info)
    SIM_DISPLAY_AT(audioDisplay(m, a, id))
    const bool capable =
        display->signalType == NOX_SIGNAL_HDMI_A || display->signalType == NOX_SIGNAL_DISPLAYPORT;
    *info = {static_cast<int>(sizeof(*info)),
             capable ? 1 : 0,
             display->setting("audioEnabled", capable ? 1 : 0),
             display->setting("audioMuted", 0),
             capable ? 8 : 0,
             capable ? 0x7F : 0};
    return NOX_OK;
}

// Stores 0 or 1 whether or not the display is audio capable. A stored value replaces the
// capability-based fallback, so a non-capable display reads enabled after an enable.
NOXSIM_EXPORT int NOX_Adapter_DisplayAudioEndpoint_Enable(int a, NOXDisplayIdentifier id,
                                                          int enable)
{
    SIM_ENTER()
    SIM_ADAPTER_VALID(a)
    SIM_DISPLAY_AT(audioDisplay(m, a, id))
    display->settings["audioEnabled"] = enable ? 1 : 0;
    return NOX_OK;
}

// Any nonzero `mute` is stored as 1; the info get reads it back.
NOXSIM_EXPORT int NOX_Adapter_DisplayAudioEndpoint_Mute(int a, NOXDisplayIdentifier id, int mute)
{
    SIM_ENTER()
    SIM_ADAPTER_VALID(a)
    SIM_DISPLAY_AT(audioDisplay(m, a, id))
    display->settings["audioMuted"] = mute ? 1 : 0;
    return NOX_OK;
}

// The second value is 1 only for DisplayPort; the third is always 1.
NOXSIM_EXPORT int NOX_Adapter_DisplayGTCCaps_Get(int a, NOXDisplayIdentifier id, NOXGtcInfo *info)
{
    SIM_ENTER()
    SIM_ADAPTER_VALID(a)
    SIM_NEED(info)
    SIM_DISPLAY_AT(audioDisplay(m, a, id))
    *info = {static_cast<int>(sizeof(*info)), display->signalType == NOX_SIGNAL_DISPLAYPORT ? 1 : 0,
             1};
    return NOX_OK;
}

// The table is allocated with the caller's allocator. The two unnamed integer arguments are not
// used.
NOXSIM_EXPORT int NOX_Adapter_DefaultAudioChannelTable_Load(int a, int, int, int channels,
                                                            NOXDisplayChannelMapping **table)
{
    SIM_ENTER()
    SIM_ADAPTER_VALID(a)
    SIM_NEED(table)
    auto *mapping =
        static_cast<NOXDisplayChannelMapping *>(m.allocate(sizeof(NOXDisplayChannelMapping)));
    if (!mapping)
        return NOX_ERR_NULL_POINTER;
    // The channel count is clamped to 0..8, so 10 becomes 8 and -3 becomes 0. Each channel maps to
    // its own index.
    mapping->iChannelCount = std::max(0, std::min(channels, 8));
    for (int i = 0; i < mapping->iChannelCount; ++i)
        mapping->iChannels[i] = i;
    *table = mapping;
    return NOX_OK;
}

// Reports the machine's sample rate; no adapter is involved.
NOXSIM_EXPORT int NOX_Audio_CurrentSampleRate_Get(int *rate)
{
    SIM_ENTER()
    SIM_NEED(rate)
    *rate = m.sampleRate;
    return NOX_OK;
}

// The delay range is fixed and does not depend on any stored delay.
NOXSIM_EXPORT int NOX_APO_AudioDelayAdjustmentInfo_Get(NOXApoAudioDelayRangeInfo *info)
{
    SIM_ENTER()
    SIM_NEED(info)
    *info = {0, 200, 10, 0};
    return NOX_OK;
}

#ifndef NOXSIM_NO_AUDIO_DELAY_SET
// The delay is stored machine-wide, so the last set on any adapter wins; the adapter is only
// validated.
NOXSIM_EXPORT int NOX_APO_AudioDelay_Set(int a, NOXAudioDelayPerSampleRate *delay)
{
    SIM_ENTER()
    SIM_ADAPTER_VALID(a)
    SIM_NEED(delay)
    m.audioDelay = delay->iDelay;
    return NOX_OK;
}
#endif

// ---- X11 mode set ---------------------------------------------------------------------------

#ifndef NOXSIM_NO_FORCE_SET_MODE
NOXSIM_EXPORT int LnxXext_ForceSetMode(void *xDisplay, int displayIndex, int screen)
{
    // Only the X display pointer is checked, after the prologue; the index and screen are ignored.
    SIM_ENTER()
    Q_UNUSED(displayIndex)
    Q_UNUSED(screen)
    // The simulated driver applies modes at once; nothing to do on the X server.
    return xDisplay ? NOX_OK : NOX_ERR_NULL_POINTER;
}
#endif

// ---- connectors, emulation and EDID persistence -------------------------------------------

namespace {
// The port's connector index is used as the display index on the adapter.
NoxSimDisplay *portDisplay(NoxSimMachine &m, int a, const _NOXDevicePort &port)
{
    return m.display(a, port.iConnectorIndex);
}
} // namespace

NOXSIM_EXPORT int NOX_AdapterX2_Caps(int a, _NOXAdapterCapsX2 *caps)
{
    // Apart from the adapter index and display count, the caps values are fixed.
    SIM_ENTER()
    SIM_ADAPTER_VALID(a)
    SIM_NEED(caps)
    *caps = {a, 4, 1, 0, 0x7, 0x7, static_cast<int>(m.displaysOfDevice(a).size())};
    return NOX_OK;
}

NOXSIM_EXPORT int NOX_Adapter_BoardLayout_Get(int a, int *validFlags, int *numberOfSlots,
                                              _NOXBracketSlotInfo **slots, int *numberOfConnectors,
                                              _NOXConnectorInfo **connectors)
{
    SIM_ENTER()
    SIM_ADAPTER_VALID(a)
    SIM_NEED(validFlags && numberOfSlots && slots && numberOfConnectors && connectors)
    const std::vector<NoxSimDisplay *> displays = m.displaysOfDevice(a);
    // The slot record and connector records are allocated with the caller's allocator and owned by
    // the caller. The connector block is at least one record, so the allocation is never
    // zero-sized when the adapter has no displays.
    auto *slotRecords = static_cast<_NOXBracketSlotInfo *>(m.allocate(sizeof(_NOXBracketSlotInfo)));
    auto *connectorRecords = static_cast<_NOXConnectorInfo *>(
        m.allocate(std::max<size_t>(1, displays.size()) * sizeof(_NOXConnectorInfo)));
    if (!slotRecords || !connectorRecords) {
        std::free(slotRecords);
        std::free(connectorRecords);
        return NOX_ERR_NULL_POINTER;
    }
    *slotRecords = {0, 120, 20};
    // Connector `i` sits `i * 20` units along the single slot, so the third display is at 40.
    for (size_t i = 0; i < displays.size(); ++i)
        connectorRecords[i] = {displays[i]->index,     displays[i]->connector,   0,
                               displays[i]->connector, static_cast<int>(i) * 20, 18};
    *validFlags = 0x3;
    *numberOfSlots = 1;
    *slots = slotRecords;
    *numberOfConnectors = static_cast<int>(displays.size());
    *connectors = connectorRecords;
    return NOX_OK;
}

NOXSIM_EXPORT int NOX_Adapter_SupportedConnections_Get(int a, _NOXDevicePort port,
                                                       _NOXSupportedConnections *connections)
{
    SIM_ENTER()
    SIM_ADAPTER_VALID(a)
    SIM_NEED(connections)
    SIM_DISPLAY_AT(portDisplay(m, a, port))
    std::memset(connections, 0, sizeof(*connections));
    // One bit per connector type: connector 3 gives `0x8`.
    connections->iSupportedConnections = 1 << display->connector;
    return NOX_OK;
}

NOXSIM_EXPORT int NOX_Adapter_ConnectionState_Get(int a, _NOXDevicePort port,
                                                  _NOXConnectionState *state)
{
    SIM_ENTER()
    SIM_ADAPTER_VALID(a)
    SIM_NEED(state)
    SIM_DISPLAY_AT(portDisplay(m, a, port))
    *state = {display->connectionEdid.isEmpty() ? 0 : 1, display->emulationMode, display->index};
    return NOX_OK;
}

// The emulation mode is stored unchecked and read back by `ConnectionState_Get`.
NOXSIM_EXPORT int NOX_Adapter_EmulationMode_Set(int a, _NOXDevicePort port, int mode)
{
    SIM_ENTER()
    SIM_ADAPTER_VALID(a)
    SIM_DISPLAY_AT(portDisplay(m, a, port))
    display->emulationMode = mode;
    return NOX_OK;
}

NOXSIM_EXPORT int NOX_Adapter_ConnectionData_Set(int a, _NOXDevicePort port,
                                                 _NOXConnectionData data)
{
    SIM_ENTER()
    SIM_ADAPTER_VALID(a)
    SIM_DISPLAY_AT(portDisplay(m, a, port))
    if (data.iEDIDSize < 0 || data.iEDIDSize > static_cast<int>(sizeof(data.ucEDIDData)))
        return NOX_ERR_INVALID_PARAM_SIZE;
    display->connectionEdid =
        QByteArray(reinterpret_cast<const char *>(data.ucEDIDData), data.iEDIDSize);
    return NOX_OK;
}

NOXSIM_EXPORT int NOX_Adapter_ConnectionData_Get(int a, _NOXDevicePort port, int,
                                                 _NOXConnectionData *data)
{
    SIM_ENTER()
    SIM_ADAPTER_VALID(a)
    SIM_NEED(data)
    SIM_DISPLAY_AT(portDisplay(m, a, port))
    std::memset(data, 0, sizeof(*data));
    // The stored override EDID is returned when present, otherwise the display's own EDID. It is
    // cut to the size of the record's buffer.
    const QByteArray &edid =
        display->connectionEdid.isEmpty() ? display->edid : display->connectionEdid;
    data->iConnectionType = display->connector;
    data->iEDIDSize =
        std::min(static_cast<int>(sizeof(data->ucEDIDData)), static_cast<int>(edid.size()));
    std::memcpy(data->ucEDIDData, edid.constData(), static_cast<size_t>(data->iEDIDSize));
    return NOX_OK;
}

// After removal, `ConnectionData_Get` returns the display's own EDID again and
// `ConnectionState_Get` reports no override.
NOXSIM_EXPORT int NOX_Adapter_ConnectionData_Remove(int a, _NOXDevicePort port)
{
    SIM_ENTER()
    SIM_ADAPTER_VALID(a)
    SIM_DISPLAY_AT(portDisplay(m, a, port))
    display->connectionEdid.clear();
    return NOX_OK;
}

// The persistence setting is machine-wide; its default is reported as 0.
NOXSIM_EXPORT int NOX_Workstation_GlobalEDIDPersistence_Get(int *current, int *def)
{
    SIM_ENTER()
    SIM_NEED(current && def)
    *current = m.edidPersistence;
    *def = 0;
    return NOX_OK;
}

// Stores any value unchecked; `GlobalEDIDPersistence_Get` reads it back as the current value.
NOXSIM_EXPORT int NOX_Workstation_GlobalEDIDPersistence_Set(int value)
{
    SIM_ENTER()
    m.edidPersistence = value;
    return NOX_OK;
}
