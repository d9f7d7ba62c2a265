#include "noxsimsettings.h"

#include <QLatin1String>

namespace {

// Where key has the start and the end of the family's names, the number between them, else a
// null string.
QString familyNumber(const QString &key, const NoxSimSetting &family)
{
    const QLatin1String name(family.name);
    const int mark = name.indexOf(QLatin1Char('#'));
    if (mark < 0)
        return QString();
    const QLatin1String start = name.left(mark);
    const QLatin1String end = name.mid(mark + 1);
    if (key.size() <= start.size() + end.size() || !key.startsWith(start) || !key.endsWith(end))
        return QString();
    return key.mid(start.size(), key.size() - start.size() - end.size());
}

// Whether number is one of the family's, spelt as the driver spells it.
bool inFamily(const QString &number, const NoxSimSetting &family)
{
    bool ok = false;
    const qint64 value = number.toLongLong(&ok, 10);
    return ok && QString::number(value) == number && value >= family.numberMin
           && value <= family.numberMax;
}

} // namespace

const NoxSimSetting *noxSimSetting(const QString &key, QString *why)
{
    QString family;
    for (size_t i = 0; i < noxSimSettingCount; ++i) {
        const NoxSimSetting &setting = noxSimSettings[i];
        if (key == QLatin1String(setting.name))
            return &setting;
        const QString number = familyNumber(key, setting);
        // A name such as "colorDeptj" misspells another setting, not a number of color#.
        if (number.isNull()
            || !(number.at(0).isDigit() || number.startsWith(QLatin1Char('-'))
                 || number.startsWith(QLatin1Char('+'))))
            continue;
        if (inFamily(number, setting))
            return &setting;
        // The longest family whose start and end the name has is the one it misspells:
        // "property1expansion" is one of property#expansion, not of property#.
        const QString named = QString::fromLatin1(setting.name);
        if (named.size() > family.size()) {
            family = named;
            if (why) {
                *why = QStringLiteral("is not a known setting: the number of %1 is %2 to %3, "
                                      "written in decimal without a leading zero or '+'")
                           .arg(named)
                           .arg(setting.numberMin)
                           .arg(setting.numberMax);
            }
        }
    }
    if (why && family.isEmpty())
        *why = QStringLiteral("is not a known setting");
    return nullptr;
}
