#include "noxsimsettings.h"

#include <QLatin1String>

namespace {

// Whether key is a name of the family: its start, a number of the family's spelt as the
// driver spells it, and its end.
bool inFamily(const QString &key, const NoxSimSetting &family)
{
    const QLatin1String name(family.name);
    const int mark = name.indexOf(QLatin1Char('#'));
    const QLatin1String start = name.left(mark);
    const QLatin1String end = name.mid(mark + 1);
    if (key.size() <= start.size() + end.size() || !key.startsWith(start) || !key.endsWith(end))
        return false;
    const QString number = key.mid(start.size(), key.size() - start.size() - end.size());
    bool ok = false;
    const qint64 value = number.toLongLong(&ok, 10);
    return ok && QString::number(value) == number && value >= family.numberMin
           && value <= family.numberMax;
}

} // namespace

const NoxSimSetting *noxSimSetting(const QString &key)
{
    for (size_t i = 0; i < noxSimSettingCount; ++i) {
        const NoxSimSetting &setting = noxSimSettings[i];
        const bool family = QLatin1String(setting.name).contains(QLatin1Char('#'));
        if (family ? inFamily(key, setting) : key == QLatin1String(setting.name))
            return &setting;
    }
    return nullptr;
}
