#include "vyrinisettings.h"

#include "vyrfilekind.h"
#include "vyrinitext.h"
#include "vyrreplacedfile.h"
#include "vyrsettingslock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// How long a write waits for the lock of its file while another writer holds it. A writer
// holds it for the moment of one write; the window that saves waits meanwhile.
constexpr int LockWaitMs = 1500;

QString lockPath(const QString &file)
{
    return file + QStringLiteral(".lock");
}

// Takes lock, the lock QSettings takes around a write of the settings file, waiting up to
// waitMs; refusal receives why it is refused ("could not be written: its lock file ... is
// held by ...").
VyrSettingsLock::State takeLock(VyrSettingsLock &lock, int waitMs, QString *refusal)
{
    QString reason;
    const VyrSettingsLock::State state = lock.take(waitMs, &reason);
    if (state == VyrSettingsLock::State::Refused)
        *refusal = QStringLiteral("could not be written: its lock file ") + reason;
    return state;
}

// Why a file is not written when its text is of size bytes.
QString grownPastLimit(qint64 size)
{
    if (size <= VyrSettingsFileLimit)
        return QString();
    return QStringLiteral("it would be %1 bytes, more than the %2 allowed")
        .arg(size)
        .arg(VyrSettingsFileLimit);
}

// Why the last write of a file by the format's writer failed, by the file's name; a caller
// of vyrSyncSettings takes it out.
QMutex writeFailuresMutex;
QHash<QString, QString> writeFailures;

void setWriteFailure(const QString &path, const QString &reason)
{
    const QMutexLocker locker(&writeFailuresMutex);
    if (reason.isEmpty())
        writeFailures.remove(path);
    else
        writeFailures.insert(path, reason);
}

QString takeWriteFailure(const QString &path)
{
    const QMutexLocker locker(&writeFailuresMutex);
    return writeFailures.take(path);
}

// What the new file of the last write of a file by the format's writer did not keep of the old
// one (vyrKeepAccess), by the file's name; a caller of vyrSyncSettings takes it out.
QHash<QString, QString> accessNotes;

QString exchangeAccessNote(const QString &path, const QString &note = QString())
{
    const QMutexLocker locker(&writeFailuresMutex);
    const QString taken = accessNotes.take(path);
    if (!note.isEmpty())
        accessNotes.insert(path, note);
    return taken;
}

// Writes the ini text of values into the open file and flushes it; false with the system's
// reason otherwise.
bool writeIniText(QIODevice &device, const QByteArray &text, QString *reason)
{
    if (auto *file = qobject_cast<QFileDevice *>(&device))
        return vyrWriteFlushed(*file, text, reason);
    if (device.write(text) == text.size())
        return true;
    *reason = device.errorString();
    return false;
}

// QSettings hands the file open. One larger than VyrSettingsFileLimit is not read: the store
// holds none of its values, and writeIniFile does not replace it. Of one that grows
// meanwhile no more than one byte past the limit is read, which tells that it did.
bool readIniFile(QIODevice &device, QSettings::SettingsMap &values)
{
    if (device.size() > VyrSettingsFileLimit)
        return false;
    QByteArray text;
    while (text.size() <= VyrSettingsFileLimit) {
        const QByteArray part =
            device.read(std::min<qint64>(1 << 16, VyrSettingsFileLimit + 1 - text.size()));
        if (part.isEmpty())
            break;
        text += part;
    }
    if (text.size() > VyrSettingsFileLimit)
        return false;
    values = vyrIniValues(text);
    return true;
}

// QSettings hands the new file, opened beside the old one, and renames it over the old one
// only when this returns true: every byte is written and flushed first. A file too large to
// be read is not replaced (what it held was never read), nor is one made that large.
bool writeIniFile(QIODevice &device, const QSettings::SettingsMap &values)
{
    auto *file = qobject_cast<QFileDevice *>(&device);
    const QByteArray text = vyrIniText(values);
    QString reason = file ? vyrSettingsFileRefusal(file->fileName()) : QString();
    if (reason.isEmpty())
        reason = grownPastLimit(text.size());
    if (!reason.isEmpty()) {
        if (file)
            setWriteFailure(file->fileName(), reason);
        return false;
    }
    if (file)
        exchangeAccessNote(file->fileName(), vyrKeepAccess(*file, file->fileName()));
    const bool written = writeIniText(device, text, &reason);
    if (file)
        setWriteFailure(file->fileName(), reason);
    return written;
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

// Why a write of path failed before anything was written: the file or its folder refuses
// writing, or a write beside the file fails (on a full disk even the lock file that
// QSettings makes there cannot be written), or the disk has no room for the new file.
QString refusedWriteReason(const QString &path)
{
    const QString refused = accessRefusal(path);
    if (!refused.isEmpty())
        return refused;
    // The new file is written beside the file a link leads to.
    const QFileInfo info(path);
    const QString file = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    {
        // A page written beside the file and removed.
        QTemporaryFile probe(file + QStringLiteral(".XXXXXX"));
        if (!probe.open())
            return QStringLiteral("could not be written: ") + probe.errorString();
        QString why;
        if (!vyrWriteFlushed(probe, QByteArray(4096, '\n'), &why))
            return QStringLiteral("could not be written: ") + why;
    }
    // The disk must hold a new file as large as the old one and a lock file beside it; a file
    // system that counts no files (f_files 0) has no limit on them.
    struct statvfs disk = {};
    if (::statvfs(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), &disk) == 0
        && ((disk.f_files > 0 && disk.f_favail < 2)
            || static_cast<qint64>(disk.f_bavail) * static_cast<qint64>(disk.f_frsize)
                   < info.size() + 4096))
        return QStringLiteral("could not be written: ") + qt_error_string(ENOSPC);
    return QStringLiteral("could not be written");
}

} // namespace

QSettings::Format vyrIniFormat()
{
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("ini"), readIniFile, writeIniFile);
    return format;
}

QSettings::Format vyrConfFormat()
{
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("conf"), readIniFile, writeIniFile);
    return format;
}

QString vyrSyncSettings(QSettings *settings, QString *notKept)
{
    if (notKept)
        notKept->clear();
    const QString path = settings->fileName();
    {
        // QSettings takes the lock itself and waits for it for good, reading a lock file it
        // finds to its end: it is looked at, and taken once, first. A file that is not read
        // is not written either.
        VyrSettingsLock lock(lockPath(path));
        QString refusal = vyrSettingsFileRefusal(path);
        if (refusal.isEmpty())
            takeLock(lock, LockWaitMs, &refusal);
        if (!refusal.isEmpty()) {
            // The store's own write of what is pending, at the next turn of the event loop,
            // would wait for the lock.
            QCoreApplication::removePostedEvents(settings, QEvent::UpdateRequest);
            return refusal;
        }
    }
    takeWriteFailure(path);
    exchangeAccessNote(path);
    settings->sync();
    const QString lost = exchangeAccessNote(path);
    if (notKept)
        *notKept = lost;
    QString failure = takeWriteFailure(path);
    if (failure.isEmpty()) {
        // A store keeps the first error it met for good. Stores on one file share what
        // they hold in this process, so a fresh one tries what is still pending again and
        // answers for this write alone.
        QSettings fresh(path, settings->format());
        fresh.sync();
        const QString freshLost = exchangeAccessNote(path);
        if (notKept && !freshLost.isEmpty())
            *notKept = freshLost;
        if (fresh.status() != QSettings::AccessError)
            return QString();
        failure = takeWriteFailure(path);
    }
    if (!failure.isEmpty())
        return QStringLiteral("could not be written: ") + failure;
    return refusedWriteReason(path);
}

void vyrDeleteSettings(QSettings *settings)
{
    if (!settings)
        return;
    // One look, no wait: a program at its end has waited for the lock already, in the write
    // that saved it, and a store that holds nothing pending writes nothing.
    VyrSettingsLock lock(lockPath(settings->fileName()));
    QString refusal;
    if (takeLock(lock, 0, &refusal) != VyrSettingsLock::State::Refused) {
        lock.unlock();
        delete settings;
        return;
    }
    // Kept where the process can still reach it until its very end, so it is no leak: the list
    // itself is never destroyed (a static list would be, at exit, before a leak check runs).
    static QList<QSettings *> *const kept = new QList<QSettings *>;
    settings->setParent(nullptr);
    kept->append(settings);
}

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

QString vyrWriteSettingsValues(const QString &path, const QSettings::SettingsMap &changes,
                               QString *notKept)
{
    if (notKept)
        notKept->clear();
    const QString file = QFileInfo(path).absoluteFilePath();
    // A new file gets the folders it needs, as QSettings makes them.
    if (!QFileInfo::exists(file))
        QDir().mkpath(QFileInfo(file).absolutePath());
    const QString refused = accessRefusal(file);
    if (!refused.isEmpty())
        return refused;
    const QString unreadable = vyrSettingsFileRefusal(file);
    if (!unreadable.isEmpty())
        return unreadable;
    VyrSettingsLock lock(lockPath(file));
    QString lockRefusal;
    switch (takeLock(lock, LockWaitMs, &lockRefusal)) {
    case VyrSettingsLock::State::Held:
        break;
    case VyrSettingsLock::State::Refused:
        return lockRefusal;
    case VyrSettingsLock::State::Failed:
        return refusedWriteReason(file);
    }

    const QFileInfo before(file);
    // Taken now: QFileInfo looks at the file when first asked.
    const QDateTime oldTime = before.exists() ? before.lastModified() : QDateTime();
    QSettings::SettingsMap values;
    if (before.exists()) {
        QString reason;
        const std::optional<QByteArray> text =
            vyrReadRegularFile(file, VyrSettingsFileLimit, &reason);
        if (!text)
            return reason;
        values = vyrIniValues(*text);
    }
    for (auto change = changes.cbegin(); change != changes.cend(); ++change) {
        if (change.value().isValid()) {
            values.insert(change.key(), change.value());
            continue;
        }
        values.remove(change.key());
        const QString below = change.key() + QLatin1Char('/');
        for (auto value = values.lowerBound(below);
             value != values.end() && value.key().startsWith(below);)
            value = values.erase(value);
    }

    // The file must stay one its reader takes.
    const QByteArray text = vyrIniText(values);
    const QString tooLarge = grownPastLimit(text.size());
    if (!tooLarge.isEmpty())
        return QStringLiteral("could not be written: ") + tooLarge;

    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return refusedWriteReason(file);
    const QString lost = vyrKeepAccess(out, file);
    QString reason;
    if (!vyrWriteFlushed(out, text, &reason))
        return QStringLiteral("could not be written: ") + reason; // the new file is removed
    if (!out.commit())
        return QStringLiteral("could not be written: ") + out.errorString();
    if (notKept)
        *notKept = lost;

    // A store knows the file by its size and time of change (in milliseconds): a new file
    // of the old size made within the same millisecond would pass for the old one.
    if (oldTime.isValid() && QFileInfo(file).lastModified() <= oldTime) {
        QFile written(file);
        if (written.open(QIODevice::ReadOnly))
            written.setFileTime(oldTime.addMSecs(1), QFileDevice::FileModificationTime);
    }
    return QString();
}
