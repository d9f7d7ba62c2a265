#pragma once

// The settings of a simulated display that a machine file may give ("settings":
// {"dpLanes": 2}): each one the simulated driver answers from, with the range of what it
// answers it in. Any other name would be kept and never read, so a file that gives one is
// refused; so is a value the answer cannot carry.

#include <QString>

#include <cstddef>

struct NoxSimSetting
{
    // The name, or those of a family of settings told apart by a number in place of '#'
    // ("color#": "color0", "color7"), spelt as the driver spells the number: decimal, no
    // leading zero or '+'.
    const char *name;
    qint64 min;
    qint64 max;
    // The numbers of a family.
    qint64 numberMin;
    qint64 numberMax;
};

extern const NoxSimSetting noxSimSettings[];
extern const size_t noxSimSettingCount;

// The setting that key names; null when it names none.
const NoxSimSetting *noxSimSetting(const QString &key);
