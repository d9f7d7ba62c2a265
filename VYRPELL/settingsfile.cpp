#include "settingsfile.h"

#include "vyrfilekind.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cerrno>
#include <unistd.h>

QSettings *openSettingsFile(const QString &path, QObject *parent, QString *passedOver)
{
    *passedOver = vyrNotRegularFileReason(path);
    const QString storePath = passedOver->isEmpty() ? path : QCoreApplication::applicationDirPath();
    return new QSettings(storePath, QSettings::IniFormat, parent);
}

// Why a write to the ini file at path failed. QSettings writes a lock file beside it and
// replaces the file as a whole, so the folder must be writable as well as the file.
static QString writeFailureReason(const QString &path)
{
    const QByteArray file = QFile::encodeName(path);
    if (QFileInfo::exists(path) && ::access(file.constData(), W_OK) != 0)
        return QStringLiteral("cannot be written: ") + qt_error_string(errno);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::access(folder.constData(), W_OK) != 0)
        return QStringLiteral("cannot be written in its folder: ") + qt_error_string(errno);
    return QStringLiteral("could not be written");
}

QString syncSettingsFile(QSettings *settings, const QString &path)
{
    const QString notRegular = vyrNotRegularFileReason(path);
    if (!notRegular.isEmpty())
        return notRegular;
    // A store placed elsewhere when the program started holds nothing of this file.
    if (settings->fileName() != QFileInfo(path).absoluteFilePath())
        return QStringLiteral("was no regular file when the program started");
    settings->sync();
    // A store keeps the first error it met for good. Stores on one file share what they
    // hold in this process, so a fresh one tries the pending values again and answers
    // for this write alone.
    QSettings fresh(path, QSettings::IniFormat);
    fresh.sync();
    if (fresh.status() == QSettings::AccessError)
        return writeFailureReason(path);
    return QString();
}

QString storeSettingsValue(const QString &path, const QString &key, const QString &value)
{
    const QString notRegular = vyrNotRegularFileReason(path);
    if (!notRegular.isEmpty())
        return notRegular;
    QSettings settings(path, QSettings::IniFormat);
    const QVariant previous = settings.value(key);
    settings.setValue(key, value);
    const QString reason = syncSettingsFile(&settings, path);
    if (!reason.isEmpty()) {
        // What this process reads from the file goes back to what the file holds.
        if (previous.isValid())
            settings.setValue(key, previous);
        else
            settings.remove(key);
    }
    return reason;
}
