#include "vyrinisettings.h"

#include "vyrfilekind.h"
#include "vyrfilelock.h"
#include "vyrinitext.h"
#include "vyrreplacedfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>

#include <cerrno>
#include <unistd.h>

namespace {

// Why a file is not written when its text is of size bytes.
QString grownPastLimit(qint64 size)
{
    if (size <= VyrSettingsFileLimit)
        return QString();
    return QStringLiteral("it would be %1 bytes, more than the %2 allowed")
        .arg(size)
        .arg(VyrSettingsFileLimit);
}

// Why path cannot be written: the file or its folder refuses writing (a new file is made
// beside the old one and renamed over it, so the folder must be writable too); empty when
// both may be written.
QString accessRefusal(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists() && ::access(QFile::encodeName(path).constData(), W_OK) != 0)
        return QStringLiteral("cannot be written: ") + qt_error_string(errno);
    // "folder/." names the folder only when it is one.
    const QString folder = info.absolutePath() + QStringLiteral("/.");
    if (::access(QFile::encodeName(folder).constData(), W_OK) != 0)
        return QStringLiteral("cannot be written in its folder: ") + qt_error_string(errno);
    return QString();
}

// Removes the keys of removed, with the keys below them, from values and sets those of set.
void applyChanges(QSettings::SettingsMap &values, const QSettings::SettingsMap &set,
                  const QStringList &removed)
{
    for (const QString &key : removed) {
        values.remove(key);
        const QString below = key + QLatin1Char('/');
        for (auto value = values.lowerBound(below);
             value != values.end() && value.key().startsWith(below);)
            value = values.erase(value);
    }
    for (auto value = set.cbegin(); value != set.cend(); ++value)
        values.insert(value.key(), value.value());
}

} // namespace

QString vyrSettingsFileRefusal(const QString &path)
{
    const QString notRegular = vyrNotRegularFileReason(path);
    if (!notRegular.isEmpty())
        return notRegular;
    const QFileInfo info(path);
    return info.exists() ? vyrFileSizeRefusal(info.size(), VyrSettingsFileLimit) : QString();
}

QString vyrSettingsReadRefusal(const QString &path, bool *toldBefore)
{
    // The refusals said so far, by file.
    static QMutex mutex;
    static QHash<QString, QString> told;
    const QString refusal = vyrSettingsFileRefusal(path);
    const QString file = QFileInfo(path).absoluteFilePath();
    const QMutexLocker locker(&mutex);
    *toldBefore = !refusal.isEmpty() && told.value(file) == refusal;
    if (refusal.isEmpty())
        told.remove(file);
    else
        told.insert(file, refusal);
    return refusal;
}

std::optional<QSettings::SettingsMap> vyrReadSettingsValues(const QString &path, QString *reason)
{
    *reason = vyrSettingsFileRefusal(path);
    if (!reason->isEmpty())
        return std::nullopt;
    if (!QFileInfo::exists(path))
        return QSettings::SettingsMap();
    const std::optional<QByteArray> text = vyrReadRegularFile(path, VyrSettingsFileLimit, reason);
    if (!text) {
        // Gone since the look by its name: a file that is not there holds no values.
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
            reason->clear();
            return QSettings::SettingsMap();
        }
        return std::nullopt;
    }
    return vyrIniValues(*text);
}

QString vyrWriteSettingsValues(const QString &path, const QSettings::SettingsMap &set,
                               const QStringList &removed, QString *notKept,
                               QSettings::SettingsMap *written, const QDeadlineTimer &lockDeadline)
{
    if (notKept)
        notKept->clear();
    // The file the name leads to is the one read, locked and replaced, whichever of its names
    // the caller gives.
    const QString file = VyrFileLock::finalFile(path);
    // A new file gets the folders it needs, as QSettings makes them.
    if (!QFileInfo::exists(file))
        QDir().mkpath(QFileInfo(file).absolutePath());
    const QString refused = accessRefusal(file);
    if (!refused.isEmpty())
        return refused;
    const QString unreadable = vyrSettingsFileRefusal(file);
    if (!unreadable.isEmpty())
        return unreadable;

    // Held from before the file is read until the new one is in place.
    VyrFileLock lock(file);
    QString lockReason;
    if (lock.take(lockDeadline, &lockReason) != VyrFileLock::State::Held)
        return QStringLiteral("could not be written: its lock file ") + lockReason;

    const QFileInfo before(file);
    // Taken now: QFileInfo looks at the file when first asked.
    const QDateTime oldTime = before.exists() ? before.lastModified() : QDateTime();
    QString reason;
    std::optional<QSettings::SettingsMap> values = vyrReadSettingsValues(file, &reason);
    if (!values)
        return reason;
    applyChanges(*values, set, removed);

    // The file must stay one its reader takes.
    const QByteArray text = vyrIniText(*values);
    const QString tooLarge = grownPastLimit(text.size());
    if (!tooLarge.isEmpty())
        return QStringLiteral("could not be written: ") + tooLarge;

    VyrSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return QStringLiteral("could not be written: ") + out.errorString();
    const VyrReplacedFile::KeptAccess kept = vyrKeepAccess(out, file);
    if (!kept.refusal.isEmpty())
        return QStringLiteral("could not be written: ") + kept.refusal; // the new file is removed
    if (!vyrWriteFlushed(out, text, &reason))
        return QStringLiteral("could not be written: ") + reason; // the new file is removed
    if (!out.commit())
        return QStringLiteral("could not be written: ") + out.errorString();
    if (notKept)
        *notKept = kept.notKept;

    // A store of another program knows the file by its size and time of change (in
    // milliseconds): a new file of the old size made within the same millisecond would pass
    // for the old one.
    if (oldTime.isValid() && QFileInfo(file).lastModified() <= oldTime) {
        QFile changed(file);
        if (changed.open(QIODevice::ReadOnly))
            changed.setFileTime(oldTime.addMSecs(1), QFileDevice::FileModificationTime);
    }
    if (written)
        *written = *values;
    return QString();
}
