#include "noxsimsettings.h"

#include <limits>

namespace {

constexpr qint64 IntLeast = std::numeric_limits<int>::min();
constexpr qint64 IntMost = std::numeric_limits<int>::max();
constexpr qint64 WordMost = 0xFFFFFFFF;

} // namespace

// clang-format off
const NoxSimSetting noxSimSettings[] = {
    // Answered in 32-bit words of the records of the DisplayPort test functions, the
    // product display commands and the synchronisation status.
    {"dpLanes",                0, WordMost, 0, 0},
    {"dpLinkRate",             0, WordMost, 0, 0},
    {"streamColorDepth",       0, WordMost, 0, 0},
    {"pixelEncoding",          0, WordMost, 0, 0},
    {"drrMinVTotal",           0, WordMost, 0, 0},
    {"drrMaxVTotal",           0, WordMost, 0, 0},
    {"drrEvents",              0, WordMost, 0, 0},
    {"vTotal",                 0, WordMost, 0, 0},
    {"pixelClock",             0, WordMost, 0, 0},
    {"syncMode",               0, WordMost, 0, 0},
    // On or off.
    {"drrStatusOld",           0, 1, 0, 0},
    {"aspectRatio",            0, 1, 0, 0},
    {"imageExpansion",         0, 1, 0, 0},
    {"gpuScaling",             0, 1, 0, 0},
    {"audioEnabled",           0, 1, 0, 0},
    {"audioMuted",             0, 1, 0, 0},
    // Within the range the driver reports with them; an adjustment by its 32-bit id, a
    // colour by its type.
    {"overscan",               0, 15, 0, 0},
    {"underscan",              0, 15, 0, 0},
    {"positionX",              -100, 100, 0, 0},
    {"positionY",              -100, 100, 0, 0},
    {"sizeWidth",              50, 150, 0, 0},
    {"sizeHeight",             50, 150, 0, 0},
    {"adjustment#",            0, 100, 0, WordMost},
    {"color#",                 0, 100, IntLeast, IntMost},
    // Answered as an int by the entry points; a property by its type.
    {"colorDepth",             IntLeast, IntMost, 0, 0},
    {"supportedColorDepths",   IntLeast, IntMost, 0, 0},
    {"pixelFormat",            IntLeast, IntMost, 0, 0},
    {"supportedPixelFormats",  IntLeast, IntMost, 0, 0},
    {"ditherState",            IntLeast, IntMost, 0, 0},
    {"adjustCaps",             IntLeast, IntMost, 0, 0},
    {"colorCaps",              IntLeast, IntMost, 0, 0},
    {"tvCaps",                 IntLeast, IntMost, 0, 0},
    {"colorTemperatureSource", IntLeast, IntMost, 0, 0},
    {"formatsOverride",        IntLeast, IntMost, 0, 0},
    {"vector",                 IntLeast, IntMost, 0, 0},
    {"overrideWidth",          IntLeast, IntMost, 0, 0},
    {"overrideHeight",         IntLeast, IntMost, 0, 0},
    {"overrideRefresh",        IntLeast, IntMost, 0, 0},
    {"property#",              IntLeast, IntMost, IntLeast, IntMost},
    {"property#expansion",     IntLeast, IntMost, IntLeast, IntMost},
};
// clang-format on

const size_t noxSimSettingCount = sizeof(noxSimSettings) / sizeof(noxSimSettings[0]);
