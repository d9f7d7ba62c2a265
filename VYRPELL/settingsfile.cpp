/*
 * Opens and writes the program's ini files. A store opened on a refused path sits on the program's
 * folder instead, so a later sync sees that its file name differs from the path and reports that
 * rather than writing. storeSettingsValue bypasses any store and writes one key straight to the
 * file.
 */
#include "settingsfile.h"

#include "vyrfilekind.h"
#include "vyrinisettings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

QSettings *openSettingsFile(const QString &path, QObject *parent, QString *passedOver)
{
    *passedOver = vyrSettingsFileRefusal(path);
    // Any refusal reason, such as for a FIFO, moves the store off path.
    const QString storePath = passedOver->isEmpty() ? path : QCoreApplication::applicationDirPath();
    return new QSettings(storePath, vyrIniFormat(), parent);
}

QString syncSettingsFile(QSettings *settings, const QString &path, QString *notKept)
{
    // Cleared first so every early return leaves it empty.
    notKept->clear();
    const QString refused = vyrSettingsFileRefusal(path);
    if (!refused.isEmpty())
        return refused;
    // A store placed elsewhere when the program started holds nothing of this file.
    if (settings->fileName() != QFileInfo(path).absoluteFilePath())
        return QStringLiteral("was not read when the program started");
    return vyrSyncSettings(settings, notKept);
}

QString storeSettingsValue(const QString &path, const QString &key, const QString &value,
                           QString *notKept)
{
    notKept->clear();
    const QString notRegular = vyrNotRegularFileReason(path);
    if (!notRegular.isEmpty())
        return notRegular;
    QSettings::SettingsMap change;
    change.insert(key, value);
    return vyrWriteSettingsValues(path, change, notKept);
}
