#include "vyrsettingsstore.h"

#include "vyrinisettings.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

// The name QSettings knows a store by: under /dev/null, which is no folder, so QSettings finds
// no file there to read, can make none to write (nor a folder, nor a lock file) and gives up at
// once; one name a store, since QSettings shares the values of stores of one name.
QString heldName(const QString &file)
{
    static QAtomicInt stores;
    return QStringLiteral("/dev/null/vyrpell-settings/%1/%2")
        .arg(stores.fetchAndAddRelaxed(1) + 1)
        .arg(QFileInfo(file).fileName());
}

// What tells one version of the file at path from the next, which a writer puts in place of
// it: its place, size and time of change; empty when it is not there.
QByteArray versionOf(const QString &path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return QByteArray();
    return QByteArray::number(qulonglong(status.st_dev)) + ':'
           + QByteArray::number(qulonglong(status.st_ino)) + ':'
           + QByteArray::number(qlonglong(status.st_size)) + ':'
           + QByteArray::number(qlonglong(status.st_mtim.tv_sec)) + '.'
           + QByteArray::number(qlonglong(status.st_mtim.tv_nsec));
}

// key as QSettings names it: without empty parts ("/a//b/" is "a/b"); empty for a key that
// QSettings cannot hold.
QString storedKey(const QString &key)
{
    return key.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

} // namespace

VyrSettingsStore::VyrSettingsStore(const QString &path, QObject *parent)
    : VyrSettingsStore(QStringList(path), parent)
{}

VyrSettingsStore::VyrSettingsStore(const QStringList &files, QObject *parent)
    : QSettings(heldName(files.value(0)), QSettings::IniFormat, parent)
    , m_files(files)
{
    QString file;
    read(&file, &m_passedOver);
}

VyrSettingsStore::~VyrSettingsStore() = default;

bool VyrSettingsStore::read(QString *file, QString *reason)
{
    // Every file is looked at before any is read: none is read when one is passed over.
    for (const QString &name : qAsConst(m_files)) {
        *reason = vyrSettingsFileRefusal(name);
        if (!reason->isEmpty()) {
            *file = name;
            return false;
        }
    }
    QList<QByteArray> versions;
    for (const QString &name : qAsConst(m_files))
        versions.append(versionOf(name));
    // The later files first: an earlier one's value of a key wins.
    QSettings::SettingsMap fallback;
    QSettings::SettingsMap first;
    for (int i = m_files.size() - 1; i >= 0; --i) {
        const std::optional<QSettings::SettingsMap> values =
            vyrReadSettingsValues(m_files.at(i), reason);
        if (!values) {
            *file = m_files.at(i);
            return false;
        }
        if (i == 0) {
            first = *values;
            break;
        }
        for (auto value = values->cbegin(); value != values->cend(); ++value)
            fallback.insert(value.key(), value.value());
    }
    m_fallback = fallback;
    m_read = versions;
    hold(first);
    reason->clear();
    return true;
}

QString VyrSettingsStore::reload()
{
    QString file;
    QString reason;
    if (!read(&file, &reason))
        return file + QLatin1Char(' ') + reason;
    m_passedOver.clear();
    return QString();
}

QString VyrSettingsStore::reloadChanged()
{
    for (int i = 0; i < m_files.size(); ++i) {
        if (versionOf(m_files.at(i)) != m_read.value(i))
            return reload();
    }
    return QString();
}

QString VyrSettingsStore::save(QString *notKept, const QDeadlineTimer &lockDeadline)
{
    if (notKept)
        notKept->clear();
    const QSettings::SettingsMap now = values();
    QSettings::SettingsMap set;
    for (auto value = now.cbegin(); value != now.cend(); ++value) {
        const auto saved = m_saved.constFind(value.key());
        if (saved == m_saved.cend() || saved.value() != value.value())
            set.insert(value.key(), value.value());
    }
    QStringList removed;
    for (auto saved = m_saved.cbegin(); saved != m_saved.cend(); ++saved) {
        if (!now.contains(saved.key()))
            removed.append(saved.key());
    }
    if (set.isEmpty() && removed.isEmpty())
        return QString();
    if (!m_passedOver.isEmpty()) {
        const QString refused = vyrSettingsFileRefusal(file());
        return refused.isEmpty() ? QStringLiteral("was not read when the program started")
                                 : refused;
    }
    QSettings::SettingsMap written;
    const QString failure =
        vyrWriteSettingsValues(file(), set, removed, notKept, &written, lockDeadline);
    if (!failure.isEmpty())
        return failure;
    if (!m_read.isEmpty())
        m_read[0] = versionOf(file());
    hold(written);
    return QString();
}

QString VyrSettingsStore::fileOf(const QSettings *settings)
{
    if (const auto *store = dynamic_cast<const VyrSettingsStore *>(settings))
        return store->file();
    return settings ? settings->fileName() : QString();
}

QSettings::SettingsMap VyrSettingsStore::values() const
{
    QSettings::SettingsMap values;
    const QStringList keys = allKeys();
    for (const QString &key : keys)
        values.insert(key, value(key));
    return values;
}

void VyrSettingsStore::hold(const QSettings::SettingsMap &first)
{
    QSettings::SettingsMap values = m_fallback;
    for (auto value = first.cbegin(); value != first.cend(); ++value)
        values.insert(value.key(), value.value());
    clear();
    for (auto value = values.cbegin(); value != values.cend(); ++value) {
        const QString key = storedKey(value.key());
        if (!key.isEmpty())
            setValue(key, value.value());
    }
    m_saved = this->values();
}
