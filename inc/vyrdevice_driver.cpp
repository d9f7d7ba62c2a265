// VyrDevice: the driver's settings (configuration store and settings file), the driver's
// log, and the replies of the device console.

#include "adapter.h"
#include "drivercommunicator.h"
#include "noxtext.h"
#include "vyrdevice.h"
#include "vyrinisettings.h"
#include "vyrsettingsstore.h"
#include "vyruiservice.h"

#include <QDateTime>
#include <QSettings>

#include <vector>

namespace {

// Binary contract: see ARCHITECTURE.md, "Names kept as spelled".
// Keys of the driver settings file.
const char kLogEnableKey[] = "ZelkLogEnable";
// Each category's mask is stored under this prefix followed by the category's name (see maskKey).
const char kLogBufferSizeKey[] = "ZelkLogBufferSize";
const char kLogMaskPrefix[] = "ZelkLogMask_";

// A driver that answers every enumeration would keep the category lists growing; no
// driver has anywhere near this many.
const quint32 kMaxLogCategories = 1024;
// The most log text read in one go, whatever buffer size the driver reports.
const unsigned int kMaxLogRead = 64u * 1024u * 1024u;

// The settings key of a category's mask: the prefix joined with the category name as the driver
// enumerated it.
QString maskKey(const LogMajorInfo &major)
{
    return QLatin1String(kLogMaskPrefix) + major.name;
}

// The keys or groups (list) below group of the settings file; empty without a file.
QStringList groupEntries(QSettings *settings, const QString &group,
                         QStringList (QSettings::*list)() const)
{
    // No file means no store, so there is nothing to list.
    if (settings == nullptr)
        return QStringList();
    // beginGroup and endGroup must stay paired: the store is shared, and a group left open would
    // scope every later lookup, such as GetDriverRegKeyList's top-level childKeys, to this group.
    settings->beginGroup(group);
    const QStringList entries = (settings->*list)();
    settings->endGroup();
    return entries;
}

} // namespace

// ---- driver settings ----------------------------------------------------------------------------

bool VyrDevice::IsDriverRegKeyValid(const QString &key) const
{
    return m_settings != nullptr && driverSettings()->value(key).isValid();
}

// Lookup order: no file gives an invalid QVariant; then the configuration store through the
// communicator; only when that has no value is the file asked.
QVariant VyrDevice::GetDriverRegKeyValue(const QString &key)
{
    if (m_settings == nullptr)
        return QVariant();
    if (m_communicator != nullptr) {
        const QVariant stored = m_communicator->GetKeyValueLinux(key);
        if (stored.isValid())
            return stored;
    }
    // An empty key that the store does not hold answers -1, not an invalid QVariant.
    if (key.isEmpty())
        return QVariant(-1);
    return driverSettings()->value(key);
}

// The store is written before the file. When the file write then fails, the store keeps the new
// value and this answers false.
bool VyrDevice::SetDriverRegKeyValue(const QString &key, const QVariant &value)
{
    // An empty name is never written to the store.
    if (m_settings == nullptr || key.isEmpty() || m_communicator == nullptr
        || !m_communicator->SetKeyValueLinux(key, value))
        return false;
    if (!storeSetting(key, value))
        return false;
    // The check compares text forms, so the integer 5 passes when the file hands back the string
    // "5".
    const QVariant readBack = driverSettings()->value(key);
    return readBack.isValid() && readBack.toString() == value.toString();
}

bool VyrDevice::DeleteDriverRegKey(const QString &key)
{
    // Deleting mirrors setting: the store first, then storeSetting with an invalid QVariant, which
    // takes the key out of the file.
    if (m_settings == nullptr || key.isEmpty() || m_communicator == nullptr
        || !m_communicator->DeleteKeyLinux(key))
        return false;
    return storeSetting(key, QVariant());
}

// Every read goes through here, so a file changed by another program is picked up before the value
// is used. The store is handed out as a QSettings.
QSettings *VyrDevice::driverSettings() const
{
    if (m_settings != nullptr)
        m_settings->reloadChanged();
    return m_settings;
}

// Callers check m_settings first; it is used here without a check.
bool VyrDevice::storeSetting(const QString &key, const QVariant &value)
{
    // Written straight to the file, which the simulated driver reads on its own.
    QSettings::SettingsMap set;
    QStringList removed;
    if (value.isValid())
        set.insert(key, value);
    else
        removed.append(key);
    QString notKept;
    // failure names why the file was not written; notKept names a part that the written file did
    // not keep. Only an empty failure counts as stored.
    const QString failure = vyrWriteSettingsValues(m_info.settingsPath, set, removed, &notKept);
    // The store reads the file again, so it shows what the file holds; one that is now no
    // regular file or too large to read leaves it as it was.
    m_settings->reload();
    if (failure.isEmpty()) {
        if (!notKept.isEmpty())
            logSettingsWarning(tr("The driver settings file %1 holds the change of %2, but %3")
                                   .arg(m_info.settingsPath, key, notKept));
        return true;
    }
    logSettingsWarning(tr("The driver settings file %1 %2; the change of %3 is not stored")
                           .arg(m_info.settingsPath, failure, key));
    return false;
}

QStringList VyrDevice::GetDriverRegGroupKeyList(const QString &group) const
{
    return groupEntries(driverSettings(), group, &QSettings::childKeys);
}

QStringList VyrDevice::GetDriverRegKeyGroups(const QString &group) const
{
    return groupEntries(driverSettings(), group, &QSettings::childGroups);
}

// QStringList::filter matches substrings, so an empty filter returns every top-level key.
QStringList VyrDevice::GetDriverRegKeyList(const QString &filter) const
{
    if (m_settings == nullptr)
        return QStringList();
    return driverSettings()->childKeys().filter(filter, Qt::CaseSensitive);
}

// ---- driver log ---------------------------------------------------------------------------------

unsigned int VyrDevice::GetLoggerEnableFlags() const
{
    const QString key = QLatin1String(kLogEnableKey);
    // A missing key, or one whose text is not a number, counts as no flags (0).
    return IsDriverRegKeyValid(key) ? driverSettings()->value(key).toUInt() : 0u;
}

bool VyrDevice::SetLoggerEnableFlags(unsigned int flags)
{
    // The driver rereads its logger settings only when told to, and only after the value was both
    // stored and read back.
    const bool set = SetDriverRegKeyValue(QLatin1String(kLogEnableKey), flags);
    if (set)
        ForceUpdateLogger();
    return set;
}

unsigned int VyrDevice::GetLoggerBufferSize()
{
    if (m_adapters.isEmpty() || m_communicator == nullptr)
        return 0;
    // Without adapters this is 0, and so is a driver that reports no buffer.
    return m_communicator->GetAdapterLogBufferSize(firstAdapterIndex());
}

bool VyrDevice::SetLoggerBufferSize(unsigned int size)
{
    // With no adapters the current size is 0, so asking for 0 then also returns false.
    if (size == GetLoggerBufferSize()
        || !SetDriverRegKeyValue(QLatin1String(kLogBufferSizeKey), size))
        return false;
    ForceUpdateLogger();
    return true;
}

bool VyrDevice::ForceUpdateLogger()
{
    // The driver keeps one logger; the update request goes to its adapter 0.
    return !m_adapters.isEmpty() && m_communicator != nullptr
           && m_communicator->AdapterForceUpdateLogger(0);
}

bool VyrDevice::GetAdapterLoggerInfo(LoggerInfo *info)
{
    return !m_adapters.isEmpty() && m_communicator != nullptr
           && m_communicator->GetAdapterLoggerInfo(firstAdapterIndex(), info);
}

bool VyrDevice::ReadDriverLog()
{
    if (m_adapters.isEmpty() || m_communicator == nullptr)
        return false;
    const VyrAdapterInfo &adapter = m_adapters.first()->adapterInfo();
    // The header is appended before the size check, so a device whose driver keeps no log still
    // gets its header line.
    m_driverLog +=
        tr("^[%1] ****DEVICE %2 (%3}*****\r\n")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy h:m:s ap")),
                 adapter.AdapterName, adapter.DisplayName);

    // For example, a driver reporting 100 MiB is read with a 64 MiB buffer.
    const unsigned int size = qMin(GetLoggerBufferSize(), kMaxLogRead);
    if (size == 0)
        return false;
    // The buffer is zero-filled so that a short reply is still followed by NULs.
    std::vector<char> buffer(size, '\0');
    const unsigned long length =
        m_communicator->GetAdapterLoggerLog(firstAdapterIndex(), buffer.data(), size);
    // The driver's text need not end in a NUL: never read past the length it returned.
    if (length != 0 && length <= size && buffer.front() != '\0')
        m_driverLog += noxText(buffer.data(), length);
    return true;
}

void VyrDevice::updateLoggerSettingsList()
{
    // Cleared first, so a device without adapters or a communicator ends with an empty list.
    m_loggerSettings.clear();
    if (m_adapters.isEmpty() || m_communicator == nullptr)
        return;
    const int adapter = firstAdapterIndex();
    // Indexes are asked for in order from 0; the first one the driver refuses ends the list.
    for (quint32 index = 0; index < kMaxLogCategories; ++index) {
        LoggerMajorInfo majorRecord{};
        if (!m_communicator->AdapterEnumLogMajor(adapter, LoggerEnumMajorParam{index},
                                                 &majorRecord))
            break;
        LogMajorInfo major;
        major.id = static_cast<qint32>(majorRecord.ulMajor);
        // Masks are not read here; GetLoggerSetings fills them from the settings file.
        major.mask = 0;
        major.name = noxText(majorRecord.cName);
        // Minors are enumerated the same way for each major, under the same cap.
        for (quint32 minorIndex = 0; minorIndex < kMaxLogCategories; ++minorIndex) {
            LoggerMinorInfo minorRecord{};
            if (!m_communicator->AdapterEnumLogMinor(
                    adapter, LoggerEnumMinorParam{majorRecord.ulMajor, minorIndex}, &minorRecord))
                break;
            major.minors.append(
                {static_cast<qint32>(minorRecord.ulMinor), noxText(minorRecord.cName)});
        }
        m_loggerSettings.append(major);
    }
}

bool VyrDevice::GetLoggerSetings(QList<LogMajorInfo> *out)
{
    if (out != nullptr)
        out->clear();
    // The masks are refreshed in m_loggerSettings itself, so GetLoggerSeting afterwards answers
    // from the file. A key that is missing or not a number gives 0.
    for (LogMajorInfo &major : m_loggerSettings) {
        const QString key = maskKey(major);
        major.mask = IsDriverRegKeyValid(key) ? driverSettings()->value(key).toUInt() : 0u;
    }
    if (out != nullptr)
        *out = m_loggerSettings;
    return true;
}

bool VyrDevice::SetLoggerSetings(QList<LogMajorInfo> &list)
{
    // The list is taken as given, even when some of its writes fail.
    m_loggerSettings = list;
    bool result = true;
    for (const LogMajorInfo &major : qAsConst(m_loggerSettings)) {
        const QString key = maskKey(major);
        if (major.mask != 0) {
            // Success is judged by reading the file back, not by the setter's result.
            SetDriverRegKeyValue(key, major.mask);
            if (!IsDriverRegKeyValid(key) || driverSettings()->value(key).toUInt() != major.mask)
                result = false;
        } else if (!DeleteDriverRegKey(key)) {
            result = false;
        }
    }
    // The driver is asked to reload even when some masks were not written.
    ForceUpdateLogger();
    return result;
}

unsigned int VyrDevice::GetLoggerSeting(int index) const
{
    return index >= 0 && index < m_loggerSettings.size() ? m_loggerSettings.at(index).mask : 0u;
}

bool VyrDevice::SetLoggerSeting(int index, unsigned int mask)
{
    if (index < 0 || index >= m_loggerSettings.size())
        return false;
    LogMajorInfo &major = m_loggerSettings[index];
    const QString key = maskKey(major);
    bool written = true;
    if (mask != 0) {
        // Only the file read-back decides. On a mismatch the cached mask keeps its old value.
        SetDriverRegKeyValue(key, mask);
        if (!IsDriverRegKeyValid(key) || driverSettings()->value(key).toUInt() != mask)
            return false;
    } else if (!DeleteDriverRegKey(key)) {
        printLog(AppLogError, tr("cant access registry "));
        written = false;
    }
    major.mask = mask;
    return written;
}

int VyrDevice::GetLoggerMajorIndex(const QString &name) const
{
    for (int i = 0; i < m_loggerSettings.size(); ++i) {
        if (m_loggerSettings.at(i).name == name)
            return i;
    }
    return -1;
}

// ---- device console
// -------------------------------------------------------------------------------

QString VyrDevice::deviceId() const
{
    // Drops the last backslash-separated part: "A\B\C" gives "A\B"; without a backslash the whole
    // id stays.
    const int cut = m_info.hardwareId.lastIndexOf(QLatin1Char('\\'));
    return cut >= 0 ? m_info.hardwareId.left(cut) : m_info.hardwareId;
}

QProcess *VyrDevice::deviceConsole()
{
    // Created once and made a child of the device, so it is deleted with it. The signals are
    // connected only here, so each reply reaches a slot once.
    if (m_process == nullptr) {
        m_process = new QProcess(this);
        connect(m_process, &QProcess::readyReadStandardOutput, this, &VyrDevice::onReadFromStdout);
        connect(m_process, &QProcess::readyReadStandardError, this, &VyrDevice::onReadFromStdErr);
        // QOverload selects the finished(int, ExitStatus) signal from its overloads.
        connect(m_process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
                &VyrDevice::processFinished);
        connect(m_process, &QProcess::errorOccurred, this, &VyrDevice::processError);
    }
    return m_process;
}

void VyrDevice::onReadFromStdout()
{
    if (m_process == nullptr)
        return;
    // Replaced, not appended: only the latest chunk of output is matched.
    m_toolStdout = QString::fromLocal8Bit(m_process->readAllStandardOutput());
    // Matched against the translated texts. The running check comes first, so output holding both
    // lines counts as started.
    if (m_toolStdout.contains(tr("Driver is running"))) {
        m_enabled = true;
        printLog(AppLogInfo, tr("VyrDevice::onReadFromStdout: Device %1 started, DeviceID = ")
                                     .arg(m_info.deviceIndex)
                                 + deviceId());
        emit deviceStateChanged(true, m_info.hardwareId);
    } else if (m_toolStdout.contains(tr("Device is disabled"))) {
        m_enabled = false;
        printLog(AppLogInfo, tr("VyrDevice::onReadFromStdout: Device %1 stopped, DeviceID = ")
                                     .arg(m_info.deviceIndex)
                                 + deviceId());
        emit deviceStateChanged(false, m_info.hardwareId);
    } else {
        printLog(AppLogInfo,
                 tr("VyrDevice::onReadFromStdout: Device %1 status unknown, DeviceID = ")
                         .arg(m_info.deviceIndex)
                     + deviceId());
    }
}

void VyrDevice::onReadFromStdErr()
{
    if (m_process != nullptr)
        m_toolStderr = QString::fromLocal8Bit(m_process->readAllStandardError());
}

void VyrDevice::processFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    // Only a crash is reported; a normal exit says nothing, whatever its code.
    Q_UNUSED(exitCode)
    if (exitStatus == QProcess::CrashExit)
        VyrUiService::instance()->message(VyrUiService::Icon::Critical, tr("Start/Stop Device"),
                                          tr("DevCon crashed"));
}

void VyrDevice::processError(QProcess::ProcessError error)
{
    // Only a failed start is reported; the process's other errors show no message.
    if (error == QProcess::FailedToStart)
        VyrUiService::instance()->message(VyrUiService::Icon::Critical, tr("Start/Stop Device"),
                                          tr("Failed to start DevCon"));
}
