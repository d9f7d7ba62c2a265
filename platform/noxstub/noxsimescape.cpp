// Driver escapes of the simulated library: the frames the program sends through
// Send, the test-harness functions and the escape forms of DDC/CI and AUX access.

#include "noxsimmachine.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Word index of a little-endian word array of size bytes; 0 past its end.
uint32_t wordAt(const unsigned char *data, size_t size, size_t index)
{
    // A word is read only when all four of its bytes lie inside size, so a trailing partial word
    // reads as 0. For example, with size 10, index 1 needs 8 bytes and is read, while index 2
    // needs 12 and gives 0.
    return (index + 1) * 4 <= size ? qFromLittleEndian<quint32>(data + index * 4) : 0u;
}

// Holds one escape call with its header already stripped. noxSimEscape builds it once and every
// handler receives it by const reference, reads parameters through word() and answers through
// reply().
struct Frame
{
    // The caller's adapter index, taken unchanged from the call.
    int adapter = 0;
    // The escape code from the header; it selects the handler.
    uint32_t code = 0;
    // The header's display field. Controller escapes read it as a controller index, and the other
    // display escapes read it as a display index.
    uint32_t displayField = 0;
    // Input words are counted from here, so word(0) is the first word after the header.
    const unsigned char *input = nullptr; // the caller's input (after the header)
    // Excludes the header. noxSimEscape checks the header fits before subtracting it, so this
    // cannot underflow.
    size_t inputSize = 0;
    // Null only when outputSize is 0, which noxSimEscape checks before building the frame.
    unsigned char *output = nullptr;
    size_t outputSize = 0;

    // Parameters missing from a short input read as 0 instead of failing the call.
    uint32_t word(size_t index) const { return wordAt(input, inputSize, index); }
    // Copies a reply record into the output, cut to the output size.
    template <typename T> void reply(const T &record) const { replyBytes(&record, sizeof(T)); }
    // Copies at most outputSize bytes and never signals truncation. Output bytes past the record
    // are left as the caller had them.
    void replyBytes(const void *data, size_t size) const
    {
        if (output && outputSize)
            std::memcpy(output, data, std::min(size, outputSize));
    }
};

// Returns the first mapped, connected display of the adapter that drives the given controller, or
// null, which callers turn into an invalid-controller error.
const NoxSimDisplay *controllerDisplay(NoxSimMachine &m, int adapter, int controller)
{
    for (const NoxSimDisplay *d : m.displaysOfDevice(adapter)) {
        if (d->adapter == adapter && d->mapped && d->connected && d->controller == controller)
            return d;
    }
    return nullptr;
}

uint32_t hTotal(const NoxSimMode &mode)
{
    // Fixed horizontal blanking of 160 pixels, so 1920 gives 2080.
    return static_cast<uint32_t>(mode.width) + 160u;
}

uint32_t vTotal(const NoxSimMode &mode)
{
    // Fixed vertical blanking of 45 lines, so 1080 gives 1125.
    return static_cast<uint32_t>(mode.height) + 45u;
}

// Pixel clock in kHz of a mode with reduced blanking.
uint32_t pixelClockKHz(const NoxSimMode &mode)
{
    // Rounds to the nearest kHz. For 1920x1080 at 60 Hz, 2080 × 1125 × 60 / 1000 gives 140400, and
    // at 59.94 Hz 140259.6 rounds to 140260.
    return static_cast<uint32_t>(
        std::lround(static_cast<double>(hTotal(mode)) * vTotal(mode) * mode.refresh / 1000.0));
}

// Timing of a mode with reduced blanking, in the fields every timing record shares.
template <typename Timing>
void fillTiming(Timing &r, const NoxSimMode &mode, uint32_t verticalTotal, uint32_t pixelClock)
{
    // The syncs sit at fixed offsets: horizontal sync 48 pixels past the active width and 32 wide,
    // vertical sync 3 lines past the active height and 5 lines. Callers pass the vertical total
    // and clock, so each can supply an adjusted total or its own clock unit.
    r.ulHTotal = hTotal(mode);
    r.ulHDisplay = static_cast<uint32_t>(mode.width);
    r.ulHSyncStart = static_cast<uint32_t>(mode.width) + 48;
    r.ulHSyncWidth = 32;
    r.ulVTotal = verticalTotal;
    r.ulVDisplay = static_cast<uint32_t>(mode.height);
    r.ulVSyncStart = static_cast<uint32_t>(mode.height) + 3;
    r.ulVSyncWidth = 5;
    r.ulPixelClock = pixelClock;
}

// Vertical-total limits of dynamic refresh: the mode's own total up to three times it,
// unless the display's settings give others.
uint32_t drrMinVTotal(const NoxSimDisplay &d, const NoxSimMode &mode)
{
    // With no setting, 1080 lines give 1125 here and 3375 as the maximum.
    return static_cast<uint32_t>(d.setting("drrMinVTotal", static_cast<int>(vTotal(mode))));
}

uint32_t drrMaxVTotal(const NoxSimDisplay &d, const NoxSimMode &mode)
{
    return static_cast<uint32_t>(d.setting("drrMaxVTotal", static_cast<int>(vTotal(mode) * 3)));
}

bool isDisplayPort(const NoxSimDisplay &d)
{
    // eDP counts as DisplayPort, so the DP test functions, AUX access and DRR status work for
    // both.
    return d.signalType == NOX_SIGNAL_DISPLAYPORT || d.signalType == NOX_SIGNAL_EDP;
}

int colorDepthFlag(int number)
{
    // Maps depth numbers 1 to 6 to a single bit, so 4 gives 8. Numbers out of range give 0.
    return number >= 1 && number <= 6 ? 1 << (number - 1) : 0;
}

// ---- DisplayPort test functions -------------------------------------------------------------
int dpCommand(NoxSimDisplay &d, const Frame &f)
{
    // Non-DP displays are rejected before any parameter is read.
    if (!isDisplayPort(d))
        return NOX_ERR_NOT_SUPPORTED;
    // DP test frames carry the function in word 4 and their payload after the first 20 input
    // bytes, so inWord(1) is the same word as f.word(6).
    const uint32_t function = f.word(4);
    const unsigned char *in = f.input + 20;
    const size_t inSize = f.inputSize > 20 ? f.inputSize - 20 : 0;
    auto inWord = [&](size_t i) { return wordAt(in, inSize, i); };
    const NoxSimMode mode = d.activeMode();
    switch (function) {
    case DP_GET_LINK_PARAMS: {
        // Lanes and rate come from the values DP_SET_LINK_PARAMS stored, or the defaults shown
        // here if nothing has been set.
        tagZOVRETH_DPGETSETLINKPARAMS r{12, static_cast<uint32_t>(d.setting("dpLanes", 4)),
                                        static_cast<uint32_t>(d.setting("dpLinkRate", 0x14))};
        f.reply(r);
        return NOX_OK;
    }
    case DP_SET_LINK_PARAMS:
        // The words are stored unchecked, and a later DP_GET_LINK_PARAMS returns them as given.
        // inWord(0) is not used.
        d.settings["dpLanes"] = static_cast<int>(inWord(1));
        d.settings["dpLinkRate"] = static_cast<int>(inWord(2));
        return NOX_OK;
    case DP_GET_DEVICE_ID: {
        // The second word adds the display index to a fixed base, so each display answers with a
        // different id.
        const uint32_t r[2] = {8, 0x53490000u + static_cast<uint32_t>(d.index)};
        f.replyBytes(r, sizeof(r));
        return NOX_OK;
    }
    // These functions are accepted and change no state.
    case DP_SETUP_LT_TEST:
    case DP_SET_LANE_PARAMS:
    case DP_START_TOPOLOGY_DISCOVERY:
        return NOX_OK;
    case DP_SET_TEST_MODE:
        d.settings["dpTestMode"] = static_cast<int>(inWord(1));
        return NOX_OK;
    case DP_SET_SPREAD_SPECTRUM:
        // Reads the third payload word and skips the first two.
        d.settings["dpSpreadSpectrum"] = static_cast<int>(inWord(2));
        return NOX_OK;
    case DP_SET_DITHERING:
        d.settings["ditherState"] = static_cast<int>(inWord(2));
        return NOX_OK;
    case DP_GET_STREAM_INFO: {
        // Colour depth code: 2 is 8 bits per component (4: 10, 8: 12).
        tagZOVRETH_STREAMINFO r{24,
                                static_cast<uint32_t>(d.setting("streamColorDepth", 2)),
                                static_cast<uint32_t>(d.setting("pixelEncoding", 0)),
                                pixelClockKHz(mode),
                                hTotal(mode),
                                vTotal(mode)};
        // The clock and totals come from the active mode alone, so a "vTotal" stored by
        // PELL_ADJUST_CONTROLLER_TIMING does not show here.
        f.reply(r);
        return NOX_OK;
    }
    case DP_SET_DRR_CONFIG_OLD:
        // The value is multiplied by 1000 before it is stored, under the same key that
        // PELL_SET_DRR_CONFIG writes unscaled. For example, 60 is stored as 60000.
        d.settings["drrRefresh"] = static_cast<int>(inWord(1) * 1000);
        return NOX_OK;
    case DP_GET_DRR_STATUS_OLD: {
        // Refresh rates in Hz.
        tagZOVRETH_DRRSTATUS r{28,
                               48,
                               144,
                               drrMinVTotal(d, mode),
                               drrMaxVTotal(d, mode),
                               1,
                               static_cast<uint32_t>(d.setting("drrEvents", 0x3))};
        // The event mask shares the "drrEvents" setting with PELL_SET_DRR_CONFIG. The
        // vertical-total limits follow the active mode unless overridden.
        f.reply(r);
        return NOX_OK;
    }
    case DP_GET_LINK_INFO: {
        // Zero-initialised, so fields not set below reply as 0.
        tagZOVRETH_LINKINFO r{};
        r.ulSize = 32;
        // {link-rate code, rate in units of 270 Mbit/s / 10}: RBR, HBR, HBR2, HBR3
        const unsigned char pairs[10] = {0x06, 6, 0x0A, 10, 0x14, 20, 0x1E, 30, 0, 0};
        // Copies all ten bytes: four pairs and a closing zero pair.
        std::memcpy(r.ucLinkPairs, pairs, sizeof(pairs));
        r.ulLinkValue = 4;
        r.ulInfo1 = static_cast<uint32_t>(d.setting("dpLanes", 4));
        r.ulInfo2 = 1;
        f.reply(r);
        return NOX_OK;
    }
    case DP_GET_AUDIO_TEST_PARAMS: {
        // Only the first two values are set, and the rest stay zero.
        tagZOVRETH_AUDIOTESTPARAMS r{};
        r.ulSize = 44;
        r.ulValues[0] = 2;
        r.ulValues[1] = 48000;
        f.reply(r);
        return NOX_OK;
    }
    default:
        return NOX_ERR_NOT_SUPPORTED;
    }
}

// ---- product display commands -----------------------------------------------------------------
int pellCommand(NoxSimDisplay &d, const Frame &f)
{
    // Product frames carry the command in word 4 and a declared payload size in word 5, with the
    // payload starting at input byte 24.
    const uint32_t command = f.word(4);
    const uint32_t inSize = f.word(5);
    const unsigned char *in = f.input + 24;
    const size_t room = f.inputSize > 24 ? f.inputSize - 24 : 0;
    // The declared size must fit the bytes actually present. For example, an input of 32 bytes
    // leaves room for 8, so a declared 12 fails.
    if (inSize > room)
        return NOX_ERR_INVALID_PARAM_SIZE;
    // Bounded by the declared size rather than the room, so words past the declared size read 0
    // even when they are present.
    auto inWord = [&](size_t i) { return wordAt(in, inSize, i); };
    const NoxSimMode mode = d.activeMode();
    switch (command) {
    case PELL_GET_DISPLAY_SETTINGS: {
        // With no setting, depth 4 is reported as the flag 8.
        PellGetDisplaySettingsOutput r{
            static_cast<uint32_t>(colorDepthFlag(d.setting("colorDepth", 4))),
            static_cast<uint32_t>(d.setting("pixelEncoding", 0))};
        f.reply(r);
        return NOX_OK;
    }
    case PELL_GET_SUPPORTED_COLOR_DEPTH: {
        PellGetColorDepthOutput r{
            static_cast<uint32_t>(d.setting("supportedColorDepths", 0x3E) >> 1)};
        f.reply(r);
        return NOX_OK;
    }
    case PELL_GET_PIXEL_ENCODING: {
        PellGetPixelEncodingOutput r{static_cast<uint32_t>(d.setting("pixelEncoding", 0))};
        f.reply(r);
        return NOX_OK;
    }
    case PELL_SET_PIXEL_ENCODING:
        d.settings["pixelEncoding"] = static_cast<int>(inWord(0));
        return NOX_OK;
    case PELL_GET_CONTROLLER_TIMING: {
        PellControllerTiming r{};
        // The vertical total follows a stored "vTotal" when there is one. The clock always comes
        // from the mode and ignores the "pixelClock" setting.
        fillTiming(r, mode,
                   static_cast<uint32_t>(d.setting("vTotal", static_cast<int>(vTotal(mode)))),
                   pixelClockKHz(mode));
        f.reply(r);
        return NOX_OK;
    }
    case PELL_ADJUST_CONTROLLER_TIMING:
        // Only the seventh payload word is read. The stored value changes this command's GET reply
        // and nothing else in this file.
        d.settings["vTotal"] = static_cast<int>(inWord(6));
        return NOX_OK;
    case PELL_GET_PIXEL_CLOCK: {
        // In Hz.
        const uint32_t clock = static_cast<uint32_t>(
            d.setting("pixelClock", static_cast<int>(pixelClockKHz(mode) * 1000u)));
        f.replyBytes(&clock, sizeof(clock));
        return NOX_OK;
    }
    case PELL_ADJUST_PIXEL_CLOCK:
        // Stored as given and returned by PELL_GET_PIXEL_CLOCK.
        d.settings["pixelClock"] = static_cast<int>(inWord(0));
        return NOX_OK;
    case PELL_SET_DRR_CONFIG:
        // Stores the first two payload words unscaled.
        d.settings["drrRefresh"] = static_cast<int>(inWord(0));
        d.settings["drrEvents"] = static_cast<int>(inWord(1));
        return NOX_OK;
    case PELL_GET_DRR_STATUS: {
        // A display set to "drrStatusOld" answers only the older status record.
        if (!isDisplayPort(d) || d.setting("drrStatusOld", 0))
            return NOX_ERR_NOT_SUPPORTED;
        // Refresh rates in µHz.
        PellGetDrrStatusOutput r{static_cast<uint32_t>(d.setting("drrEvents", 0x3)),
                                 drrMinVTotal(d, mode),
                                 drrMaxVTotal(d, mode),
                                 1,
                                 0,
                                 144000000,
                                 48000000,
                                 0};
        // The event mask is the one PELL_SET_DRR_CONFIG stored, or 0x3 by default.
        f.reply(r);
        return NOX_OK;
    }
    default:
        return NOX_ERR_NOT_SUPPORTED;
    }
}

int displayTestHarness(NoxSimMachine &m, const Frame &f)
{
    // The display must exist before the sub-function in word 1 is examined.
    NoxSimDisplay *d = m.display(f.adapter, static_cast<int>(f.displayField));
    if (!d)
        return NOX_ERR_INVALID_DIPLAY_IDX;
    switch (f.word(1)) {
    case ZOVRETH_DISPLAY_DPCOMMAND:
        return dpCommand(*d, f);
    case ZOVRETH_DISPLAY_FORCE_PANELFORMAT:
        // Words 5 and 6 are stored as given.
        d->settings["panelFormatEnable"] = static_cast<int>(f.word(5));
        d->settings["panelFormat"] = static_cast<int>(f.word(6));
        return NOX_OK;
    case ZOVRETH_DISPLAY_SETUP_SYNC:
        d->settings["syncMode"] = static_cast<int>(f.word(5));
        return NOX_OK;
    case ZOVRETH_DISPLAY_GET_SYNC_STATUS: {
        tagZOVRETH_DISPLAY_SYNC_STATUS r{};
        r.ulSize = sizeof(r);
        // Returns the value last set through ZOVRETH_DISPLAY_SETUP_SYNC, or 0 if none was set.
        r.ulSyncState = static_cast<uint32_t>(d->setting("syncMode", 0));
        f.reply(r);
        return NOX_OK;
    }
    case ZOVRETH_DISPLAY_STEREO_STATUS_REFRESH: {
        tagZOVRETH_DISPLAY_STEREO3D_INFO r{};
        r.ulSize = sizeof(r);
        // A fixed reply of the values 1 to 9.
        for (uint32_t i = 0; i < 9; ++i)
            r.ulValues[i] = i + 1;
        f.reply(r);
        return NOX_OK;
    }
    case ZOVRETH_DISPLAY_DPMSTCOMMAND: {
        // Only sideband down messages on MST displays are answered. Anything else is unsupported.
        if (!d->mst)
            return NOX_ERR_NOT_SUPPORTED;
        if (f.word(4) != DPMST_PROCESS_AUX_DOWN_MESSAGE)
            return NOX_ERR_NOT_SUPPORTED;
        // Answers a sideband down request with an acknowledgement carrying the
        // request's first bytes back.
        DPMstTestSidebandAuxMsgParams params{};
        const size_t room = f.inputSize > 20 ? f.inputSize - 20 : 0;
        // Copies whatever follows the 20-byte header, and any shorter input leaves the rest of
        // params zero.
        std::memcpy(&params, f.input + 20, std::min(room, sizeof(params)));
        DPMstTestSidebandAuxMsgResult result{};
        // The length is capped at 16: the ACK byte plus up to 15 echoed request bytes. For
        // example, a 40-byte request gives length 16, and a zero-length request echoes nothing.
        result.ulReplyLength = std::min<uint32_t>(params.ulRequestLength, 16);
        result.ucReply[0] = 0x10; // ACK
        std::memcpy(result.ucReply + 1, params.ucRequest,
                    std::min<size_t>(result.ulReplyLength, 15));
        f.reply(result);
        return NOX_OK;
    }
    case ZOVRETH_DISPLAY_PSRCOMMAND: {
        // Only eDP answers, and the reply is constant.
        if (d->signalType != NOX_SIGNAL_EDP)
            return NOX_ERR_NOT_SUPPORTED;
        tagZOVRETH_PSR_OUTPUT r{};
        r.ulSize = sizeof(r);
        r.ulVersion = 3;
        r.ulStatus = 1;
        f.reply(r);
        return NOX_OK;
    }
    case ZOVRETH_PELL_DISPLAY_COMMAND:
        return pellCommand(*d, f);
    default:
        return NOX_ERR_NOT_SUPPORTED;
    }
}

int adapterTestHarness(NoxSimMachine &m, const Frame &f)
{
    // Adapter test functions need no display and are selected by word 1.
    switch (f.word(1)) {
    case ZOVRETH_MEASURE_TIMINGS_DELTA: {
        tagZOVRETH_MEASURE_TIMINGS_DELTA_OUTPUT r{};
        r.ulSize = sizeof(r);
        // The signed difference of words 5 and 6, so 100 and 130 give -30. The line delta is
        // always 0.
        r.lDeltaPixels = static_cast<int32_t>(f.word(5)) - static_cast<int32_t>(f.word(6));
        r.lDeltaLines = 0;
        f.reply(r);
        return NOX_OK;
    }
    case ZOVRETH_STEREO3D_CONTROL:
        // Accepted, with no effect.
        return NOX_OK;
    case ZOVRETH_DRIVER_LOGGER:
        // The logger's own bytes follow the 20-byte test-harness header.
        return noxSimLoggerCommand(m, f.word(4), f.inputSize > 20 ? f.input + 20 : nullptr,
                                   f.inputSize > 20 ? f.inputSize - 20 : 0, f.output, f.outputSize);
    default:
        return NOX_ERR_NOT_SUPPORTED;
    }
}

int auxEscape(NoxSimMachine &m, NoxSimDisplay &d, const Frame &f)
{
    // AUX records start right at the input, with no test-harness header in front.
    tagDISPLAYACCESSNATIVEAUXCHANNELINPUTDATA in{};
    // The checks run in this order: size, byte count, DisplayPort, command. So a short record on a
    // non-DP display reports a size error, not "not supported".
    if (f.inputSize < sizeof(in))
        return NOX_ERR_INVALID_PARAM_SIZE;
    std::memcpy(&in, f.input, sizeof(in));
    if (in.ulByteCount > sizeof(in.ucData))
        return NOX_ERR_INVALID_PARAM_SIZE;
    if (!isDisplayPort(d))
        return NOX_ERR_NOT_SUPPORTED;
    if (in.ulCommand < 1 || in.ulCommand > 4)
        return NOX_ERR_INVALID_PARAM;
    // Commands: 1 read, 2 write, 3 read and 4 write through the branch.
    const bool write = in.ulCommand % 2 == 0;
    tagDISPLAYACCESSNATIVEAUXCHANNELOUTPUTDATA out{};
    out.ulSize = sizeof(out);
    unsigned int replied = 0;
    // Commands 3 and 4 go through the branch. Writes take their bytes from the input record, and
    // reads fill out.ucData up to its capacity, with replied receiving the byte count.
    const int result = noxSimAuxTransfer(m, d, write, in.ulCommand >= 3, in.ulAddress,
                                         write ? in.ucData : out.ucData, in.ulByteCount,
                                         sizeof(out.ucData), &replied);
    // A failed transfer returns its error unchanged and writes no reply.
    if (result != NOX_OK)
        return result;
    out.ulStatus = 1;
    out.ulByteCount = replied;
    f.reply(out);
    return NOX_OK;
}

int displayEscape(NoxSimMachine &m, const Frame &f)
{
    NoxSimDisplay *d = m.display(f.adapter, static_cast<int>(f.displayField));
    if (!d)
        return NOX_ERR_INVALID_DIPLAY_IDX;
    // Read once here, and used by DDC info and the tile configuration.
    const NoxSimMode mode = d->activeMode();
    switch (f.code) {
    case NOX_ESC_DISPLAY_DDC_INFO: {
        // A disconnected display gives a generic error rather than an empty record.
        if (!d->connected)
            return NOX_ERR;
        tagDISPLAYDDCINFOEX r{};
        r.ulSize = sizeof(r);
        // DDC counts as supported whenever any EDID bytes exist, but the ids need at least 12
        // bytes and stay 0 otherwise.
        r.ulSupportsDDC = d->edid.isEmpty() ? 0 : 1;
        if (d->edid.size() >= 12) {
            // EDID bytes 8-9: manufacturer name, big-endian; 10-11: product code,
            // little-endian (VESA E-EDID 3.4).
            r.ulManufacturerID = qFromBigEndian<quint16>(d->edid.constData() + 8);
            r.ulProductID = qFromLittleEndian<quint16>(d->edid.constData() + 10);
        }
        // The maximum reported is the active mode, not the EDID's timings.
        r.ulMaxHResolution = static_cast<uint32_t>(mode.width);
        r.ulMaxVResolution = static_cast<uint32_t>(mode.height);
        noxSimCopyText(r.cDisplayName, sizeof(r.cDisplayName), d->name);
        r.ulSerialNumber = d->serialNumber;
        f.reply(r);
        return NOX_OK;
    }
    case NOX_ESC_DISPLAY_ADJUSTMENT_GET: {
        const uint32_t r[2] = {
            8, static_cast<uint32_t>(d->setting("adjustment" + std::to_string(f.word(1)), 50))};
        f.replyBytes(r, sizeof(r));
        return NOX_OK;
    }
    case NOX_ESC_DISPLAY_ADJUSTMENT_SET:
        // Stored without clamping to the 0 to 100 range that ADJUSTMENT_INFO reports.
        d->settings["adjustment" + std::to_string(f.word(1))] = static_cast<int>(f.word(2));
        return NOX_OK;
    case NOX_ESC_DISPLAY_ADJUSTMENT_INFO: {
        tagDI_ADJUSTMENTINFOEX r{};
        // Reports the number of bytes actually returned: the smaller of the output size and the
        // record.
        r.ulSize = static_cast<uint32_t>(std::min<size_t>(f.outputSize, sizeof(r)));
        r.ulAdjustmentId = f.word(1);
        r.lDefault = 50;
        r.lMin = 0;
        r.lMax = 100;
        r.lStep = 1;
        f.reply(r);
        return NOX_OK;
    }
    case NOX_ESC_DISPLAY_DDC_BLOCK_ACCESS: {
        // The DDC record also starts right at the input.
        tagDDCBLOCKACCESSINPUT in{};
        if (f.inputSize < sizeof(in))
            return NOX_ERR_INVALID_PARAM_SIZE;
        std::memcpy(&in, f.input, sizeof(in));
        tagDDCBLOCKACCESSOUTPUT out{};
        out.ulSize = sizeof(out);
        int returned = 0;
        // Write and read lengths are each capped at 256 bytes before the transfer. A transfer
        // error skips the reply.
        const int r = noxSimDdcTransfer(
            *d, in.ucData, static_cast<int>(std::min<uint32_t>(in.ulWriteSize, 256)), out.ucData,
            static_cast<int>(std::min<uint32_t>(in.ulReadSize, 256)), &returned);
        if (r != NOX_OK)
            return r;
        out.ulReturnedLength = static_cast<uint32_t>(returned);
        f.reply(out);
        return NOX_OK;
    }
    case NOX_ESC_DISPLAY_UNDERSCAN_INFO: {
        tagUNDERSCANINFO r{};
        r.ulSize = sizeof(r);
        r.ulCurrent = static_cast<uint32_t>(d->setting("underscan", 0));
        // The range is fixed at 0 to 15. The current value comes from an "underscan" setting that
        // no escape here writes.
        r.ulMax = 15;
        r.ulStep = 1;
        f.reply(r);
        return NOX_OK;
    }
    case NOX_ESC_DISPLAY_OUTPUT_DESCRIPTOR: {
        tagDI_DISPLAYOUTPUTDESCRIPTOR r{};
        r.ulSize = sizeof(r);
        r.ulSignalType = d->signalType;
        r.ulConnectorType = static_cast<uint32_t>(d->connector);
        r.ulEncoderId = static_cast<uint32_t>(d->index);
        r.ulControllerIndex = static_cast<uint32_t>(d->controller);
        // MST displays set flag 0x20 and report their tree id. All others report -1.
        r.ucFlags = d->mst ? 0x20 : 0x00;
        r.iMstTreeId = d->mst ? d->mstTreeId : -1;
        f.reply(r);
        return NOX_OK;
    }
    case NOX_ESC_DISPLAY_EDID_OVERRIDE: {
        NOXDisplayEDIDOverride in{};
        if (f.inputSize < sizeof(in))
            return NOX_ERR_INVALID_PARAM_SIZE;
        std::memcpy(&in, f.input, sizeof(in));
        // The caller's size field must equal the record size exactly, and the data must be 1 to
        // 512 bytes.
        if (in.ulSize != sizeof(in) || in.ulDataSize == 0 || in.ulDataSize > 512)
            return NOX_ERR_INVALID_PARAM;
        // From now on the display reports the EDID it was given.
        d->edid =
            QByteArray(reinterpret_cast<const char *>(in.ucData), static_cast<int>(in.ulDataSize));
        return NOX_OK;
    }
    case NOX_ESC_DISPLAY_NATIVE_AUX:
        return auxEscape(m, *d, f);
    case NOX_ESC_DISPLAY_MST_SINK_INFO: {
        if (!d->mst)
            return NOX_ERR_NOT_SUPPORTED;
        tagDI_MST_SINK_INFO r{};
        r.ulSize = sizeof(r);
        // A GUID shorter than 16 bytes leaves the rest zero.
        std::memcpy(r.ucGuid, d->mstGuid.constData(),
                    std::min<size_t>(16, static_cast<size_t>(d->mstGuid.size())));
        r.ucLinkCount = static_cast<uint8_t>(d->mstLinkCount);
        // The route ends at a zero within its field: a machine file holds no longer one.
        std::memcpy(r.ucRad, d->mstRad.constData(),
                    std::min(sizeof(r.ucRad) - 1, static_cast<size_t>(d->mstRad.size())));
        r.ulPeerDeviceType = 3; // SST sink
        // The port is the route's last byte, or 0 for an empty route.
        r.ulPortNumber = d->mstRad.isEmpty() ? 0u : static_cast<uint8_t>(d->mstRad.back());
        r.ulMaxLinkBandwidth = 0x14;
        f.reply(r);
        return NOX_OK;
    }
    case NOX_ESC_DISPLAY_TILE_CONFIG: {
        tagDI_DISPLAYTILE_CONFIG r{};
        r.ulSize = sizeof(r);
        // Always a single tile covering the active mode.
        r.ulNumHTiles = 1;
        r.ulNumVTiles = 1;
        r.ulTileWidth = static_cast<uint32_t>(mode.width);
        r.ulTileHeight = static_cast<uint32_t>(mode.height);
        f.reply(r);
        return NOX_OK;
    }
    case NOX_ESC_DISPLAY_TEST_HARNESS:
        return displayTestHarness(m, f);
    default:
        return NOX_ERR_NOT_SUPPORTED;
    }
}

} // namespace

int noxSimEscape(NoxSimMachine &m, const NOXEscapeCall &call)
{
    // Validation runs in this order, each failure returning before any state is read: the header
    // must fit, its size field must equal the input size exactly, the output size must not be
    // negative, a non-empty output needs a pointer, and the adapter must exist.
    if (!call.pInput || call.iInputSize < static_cast<int>(sizeof(NOXEscapeHeader)))
        return NOX_ERR_INVALID_PARAM_SIZE;
    NOXEscapeHeader header{};
    std::memcpy(&header, call.pInput, sizeof(header));
    if (header.ulSize != static_cast<uint32_t>(call.iInputSize) || call.iOutputSize < 0)
        return NOX_ERR_INVALID_PARAM_SIZE;
    if (call.iOutputSize > 0 && !call.pOutput)
        return NOX_ERR_NULL_POINTER;
    NoxSimAdapter *adapter = m.adapter(call.iAdapterIndex);
    if (!adapter)
        return NOX_ERR_INVALID_NOX_INDEX;

    Frame f;
    f.adapter = call.iAdapterIndex;
    f.code = header.ulEscapeCode;
    f.displayField = header.ulDisplay;
    f.input = static_cast<const unsigned char *>(call.pInput) + sizeof(header);
    f.inputSize = static_cast<size_t>(call.iInputSize) - sizeof(header);
    f.output = static_cast<unsigned char *>(call.pOutput);
    f.outputSize = static_cast<size_t>(call.iOutputSize);

    switch (f.code) {
    case NOX_ESC_ADAPTER_CAPS: {
        tagADAPTERCAPS r{};
        r.ulSize = sizeof(r);
        // The controller count is fixed. The display count is whatever displaysOfDevice returns
        // for this adapter.
        r.ulNumControllers = 4;
        r.ulNumDisplays = static_cast<uint32_t>(m.displaysOfDevice(f.adapter).size());
        r.ulNumOverlays = 1;
        f.reply(r);
        return NOX_OK;
    }
    case NOX_ESC_ADAPTER_INFO: {
        // Positional initialisation, so the order must follow the record's fields.
        tagADAPTERINFO r{static_cast<uint32_t>(sizeof(tagADAPTERINFO)),
                         static_cast<uint32_t>(adapter->bus),
                         static_cast<uint32_t>(adapter->device),
                         static_cast<uint32_t>(adapter->function), adapter->active ? 1u : 0u};
        f.reply(r);
        return NOX_OK;
    }
    case NOX_ESC_ADAPTER_CRTC_OWNED: {
        tagCRTCOWNED r{};
        r.ulSize = sizeof(r);
        for (const NoxSimDisplay *d : m.displaysOfDevice(f.adapter)) {
            // Controllers outside 0 to 31 are skipped because their bit would not fit the 32-bit
            // mask. The count rises once per matching display.
            if (d->adapter == f.adapter && d->mapped && d->connected && d->controller >= 0
                && d->controller < 32) {
                r.ulCrtcMask |= 1u << d->controller;
                ++r.ulNumCrtc;
            }
        }
        f.reply(r);
        return NOX_OK;
    }
    case NOX_ESC_CONTROLLER_MODE:
    case NOX_ESC_CONTROLLER_TIMING_DATA: {
        // For these two codes the header's display field names a controller.
        const NoxSimDisplay *d = controllerDisplay(m, f.adapter, static_cast<int>(f.displayField));
        if (!d)
            return NOX_ERR_INVALID_CONTROLLER_IDX;
        const NoxSimMode mode = d->activeMode();
        if (f.code == NOX_ESC_CONTROLLER_MODE) {
            tagCONTROLLERMODE r{};
            r.ulSize = sizeof(r);
            r.ulPelsWidth = static_cast<uint32_t>(mode.width);
            r.ulPelsHeight = static_cast<uint32_t>(mode.height);
            r.ulBitsPerPixel = static_cast<uint32_t>(mode.depth);
            r.ulRefreshRate = static_cast<uint32_t>(std::lround(mode.refresh));
            // Divided down to units of 10 kHz, so 140400 kHz reports 14040.
            r.ulPixelClock = pixelClockKHz(mode) / 10;
            f.reply(r);
        } else {
            tagCONTROLLERTIMINGDATA r{};
            r.ulSize = sizeof(r);
            // Uses the mode's own vertical total, never a stored "vTotal" setting.
            fillTiming(r, mode, vTotal(mode), pixelClockKHz(mode) / 10);
            f.reply(r);
        }
        return NOX_OK;
    }
    case NOX_ESC_ASIC_ID: {
        tagCIASICID r{};
        r.ulSize = sizeof(r);
        // Family and vendor come from the adapter, and the other ids are fixed.
        r.ulFamily = static_cast<uint32_t>(adapter->asicFamily);
        r.ulRevision = 1;
        r.ulChipId = 0x5678;
        r.ulMemorySize = 8192;
        r.usVendorId = static_cast<uint16_t>(adapter->vendorId);
        r.usDeviceId = 0x5678;
        r.usRevisionId = 1;
        f.reply(r);
        return NOX_OK;
    }
    case NOX_ESC_ADAPTER_TEST_HARNESS:
        return adapterTestHarness(m, f);
    default:
        break;
    }
    // Runs only after the adapter codes above have been tried. Any remaining code whose upper 16
    // bits equal 0x13 goes to the display handler, and everything else is unsupported.
    if ((f.code >> 16) == 0x13)
        return displayEscape(m, f);
    return NOX_ERR_NOT_SUPPORTED;
}
