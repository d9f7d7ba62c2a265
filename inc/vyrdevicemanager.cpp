/*
 * Builds and keeps the list of local display devices from the adapter records the driver
 * communicator reports, and forwards per-device requests to the VyrDevice at a given index.
 * Construction creates the register helper from the shared register-access interface, then the
 * communicator, then the device list. The helper must exist first because initDevices asks it for
 * each device's hardware handle. initDevices deletes and recreates every VyrDevice, so a VyrDevice
 * pointer held across a refresh, a display change or a state-change signal is stale afterwards.
 */
#include "vyrdevicemanager.h"

#include "adapter.h"
#include "apploggerinfo.h"
#include "drivercommunicator.h"
#include "sleeper.h"
#include "vyrbaselogger.h"
#include "vyrbrellixapimanager.h"
#include "vyrdevicehelper.h"
#include "vyruiservice.h"

#include <QProcess>

#include <cstring>

namespace {

// Bit 0 of the logger's component flags enables the device manager's log.
const quint32 kManagerLogFlag = 0x1;
// How long a helper program may run.
const int kProcessTimeoutMs = 30000;

// Standard output of a finished program as ASCII text, up to its first NUL byte.
QString runProgram(const QString &program, const QStringList &arguments)
{
    // If the program cannot start, waitForFinished returns at once and the output is empty, so the
    // caller gets an empty string.
    QProcess process;
    process.start(program, arguments);
    // Waits at most 30 s. A program still running after that is read for whatever it has printed
    // so far, and close() then ends it.
    process.waitForFinished(kProcessTimeoutMs);
    QByteArray output = process.readAllStandardOutput();
    // Text after the first NUL byte is dropped; for example, output "abc\0xyz" yields "abc".
    const int zero = output.indexOf('\0');
    if (zero >= 0)
        output.truncate(zero);
    process.close();
    return QString::fromLatin1(output);
}

// The register helper's key of an adapter's PCI location: bus, device and function
// packed as the PCI configuration mechanism does (see DeviceHelpers::PciGetBus).
unsigned int pciLocation(const AdapterInfo &record)
{
    // Bus goes in bits 8-15, device in bits 3-7 and function in bits 0-2, with anything beyond
    // each field masked off. For example, bus 3, device 2, function 1 gives 0x300 | 0x10 | 0x1 =
    // 0x311.
    return ((static_cast<unsigned int>(record.iBusNumber) << 8) & 0xFFFFu)
           | ((static_cast<unsigned int>(record.iDeviceNumber) << 3) & 0xFFu)
           | (static_cast<unsigned int>(record.iFunctionNumber) & 0x7u);
}

} // namespace

VyrDeviceManager::VyrDeviceManager(AppLoggerInfo *logger, QObject *parent)
    : QObject(parent)
    , m_logger(logger)
{
    // Without library files, the communicator is built with its default constructor.
    construct(nullptr);
}

VyrDeviceManager::VyrDeviceManager(AppLoggerInfo *logger, const QStringList &libraryFiles,
                                   QObject *parent)
    : QObject(parent)
    , m_logger(logger)
{
    construct(&libraryFiles);
}

void VyrDeviceManager::construct(const QStringList *libraryFiles)
{
    m_name = tr("local system");
    VyrBrellixApiManager *registerAccess = g_pVyrBrellixApiManager.Get();
    m_regHelper =
        std::make_unique<DeviceHelpers::VyrDeviceHelper>(registerAccess->ShareBrellixApi());
    // The last error goes through printLog, so it shows only when the manager's log flag is set.
    // The notices below go straight to the logger instead.
    const QString refused = registerAccess->GetLastError();
    if (!refused.isEmpty())
        printLog(AppLogError, tr("VyrDeviceManager::Init(): register access: ") + refused);
    // A settings or library file passed over is said whatever the log components: the
    // register access it decides on is not what the user chose.
    const QStringList notices = registerAccess->TakeNotices();
    // The notices are fetched even when there is no logger to print them.
    if (m_logger != nullptr && m_logger->logger != nullptr) {
        for (const QString &notice : notices)
            m_logger->logger->PrintLog(AppLogWarning, tr("DEVICE MANAGER - ") + notice);
    }
    updateCurrentOsVersion();
    m_communicator = libraryFiles != nullptr
                         ? std::make_unique<DriverCommunicator>(m_logger, *libraryFiles)
                         : std::make_unique<DriverCommunicator>(m_logger);
    // A failed driver load is only logged; initDevices then leaves the device list empty.
    if (!m_communicator->IsNoxLoaded())
        printLog(AppLogError, tr("VyrDeviceManager::Init(): Failed to Load NOX"));
    initDevices(false);
    // This loop mirrors the destructor's loop. UnlockLoggerFeature does nothing here, so neither
    // loop changes any state.
    if (m_kind == LocalSystem) {
        for (int i = 0; i < m_devices.size(); ++i)
            UnlockLoggerFeature(i, true);
    }
}

VyrDeviceManager::~VyrDeviceManager()
{
    if (m_kind == LocalSystem) {
        for (int i = 0; i < m_devices.size(); ++i)
            UnlockLoggerFeature(i, false);
    }
    // The manager owns every VyrDevice it created with new and frees them here.
    qDeleteAll(m_devices);
    m_devices.clear();
}

void VyrDeviceManager::printLog(AppLogType type, const QString &text) const
{
    // Messages pass only when the logger, its inner logger and bit 0 of its flags are all present;
    // for example, flags 0x6 suppress them.
    if (m_logger == nullptr || m_logger->logger == nullptr || !(m_logger->flags & kManagerLogFlag))
        return;
    m_logger->logger->PrintLog(type, tr("DEVICE MANAGER - ") + text);
}

void VyrDeviceManager::updateCurrentOsVersion()
{
    // The only value set here is 1, which GetOsVersionName maps to "Linux".
    m_osVersion = 1;
}

QString VyrDeviceManager::GetOsVersionName() const
{
    switch (m_osVersion) {
    case 1:
        return tr("Linux");
    case 2:
        return tr("MS Windows XP 32bit");
    case 3:
        return tr("MS Windows XP 64bit");
    case 4:
        return tr("MS Windows Vista 32bit");
    case 5:
        return tr("MS Windows Vista 64bit");
    case 6:
        return tr("MS Windows 7 32bit");
    case 7:
        return tr("MS Windows 7 64bit");
    case 8:
        return tr("MS Windows 8 32bit");
    case 9:
        return tr("MS Windows 8 64bit");
    default:
        return tr("Unknown");
    }
}

// ---- the device list
// ------------------------------------------------------------------------------

void VyrDeviceManager::initDevices(bool force)
{
    // The selection is reset on every rebuild, whatever the system kind.
    m_selection = VyrDeviceSelection();
    // For a system that is not local, only listeners are told, and the device list is left as it
    // is.
    if (m_kind != LocalSystem) {
        emit configurationChangedSignal();
        return;
    }
    qDeleteAll(m_devices);
    m_devices.clear();
    // Without the driver the list stays empty and, unlike the other paths, no
    // configurationChangedSignal is emitted.
    if (!m_communicator->IsNoxLoaded())
        return;

    // The helper's result is not checked here. Each device below gets a hardware handle only if
    // IsInitialized reports success, and null otherwise.
    m_regHelper->Initialize();
    m_communicator->Refresh();
    // A negative adapter count is treated as none. The buffer is zeroed and its byte size passed,
    // so the communicator fills at most count records.
    const int count = qMax(0, m_communicator->GetNumberOfAdapers());
    QVector<AdapterInfo> records(count);
    if (count > 0)
        std::memset(records.data(), 0, static_cast<size_t>(count) * sizeof(AdapterInfo));
    const bool read = m_communicator->AdaptersGetInfoEx(
        records.data(), static_cast<unsigned int>(count) * sizeof(AdapterInfo));
    // If the records cannot be read, no device is created, but the count is still logged and the
    // signal still sent.
    if (read) {
        for (AdapterInfo &record : records) {
            // Records that share a bus and device number, such as the functions of one card,
            // become adapters of a single VyrDevice. For example, records at 3:0.0 and 3:0.1 give
            // one device with two adapters.
            if (VyrDevice *existing = getDevice(record.iBusNumber, record.iDeviceNumber)) {
                existing->AddAdapter(&record);
                continue;
            }
            DeviceHelpers::VyrHwDevice *hwDevice =
                m_regHelper->IsInitialized() ? m_regHelper->GetHwDevice(pciLocation(record))
                                             : nullptr;
            // The new device's index is the list size before appending, so each index equals its
            // position and deviceAt(i) finds device i.
            auto *device = new VyrDevice(m_logger, m_devices.size(), &record, hwDevice,
                                         m_communicator.get(), nullptr);
            m_devices.append(device);
            printLog(AppLogInfo, tr("VyrDeviceManager::initDevices(): Device %1 Created")
                                     .arg(device->deviceIndex()));
            // A newly built device takes the last logger-feature setting chosen through
            // EnableLoggerFeature.
            device->setLoggerFeatureEnabled(m_loggerFeature);
        }
    }
    printLog(AppLogInfo,
             tr("VyrDeviceManager::initDevices(): Created %1 devices").arg(m_devices.size()));

    // Init runs only after all records are grouped, so each device already holds all of its
    // adapters by then.
    for (VyrDevice *device : qAsConst(m_devices)) {
        if (device->Init(force))
            printLog(AppLogInfo, tr("VyrDeviceManager::initDevices(): Device %1 initialized")
                                     .arg(device->deviceIndex()));
        else
            printLog(AppLogError,
                     tr("VyrDeviceManager::initDevices(): Failed to initialize Device %1")
                         .arg(device->deviceIndex()));
        // Queued: the change rebuilds the list, which deletes the device that reports it.
        connect(device, &VyrDevice::deviceStateChanged, this,
                &VyrDeviceManager::onDeviceStateChanged, Qt::QueuedConnection);
    }
    emit configurationChangedSignal();
}

void VyrDeviceManager::Refresh(bool forceUpdateAll)
{
    // Ignored while a display change is in progress, and for systems that are not local.
    if (m_kind == LocalSystem && !m_busy)
        initDevices(forceUpdateAll);
}

VyrDevice *VyrDeviceManager::getDevice(int bus, int device) const
{
    // Returns the first match in list order; the function number is not compared.
    for (VyrDevice *candidate : m_devices) {
        if (candidate->info().busNumber == bus && candidate->info().deviceNumber == device)
            return candidate;
    }
    return nullptr;
}

VyrDevice *VyrDeviceManager::deviceAt(int index) const
{
    // A negative or out-of-range index gives null, which the per-device requests below turn into
    // false, 0, -1 or an empty value.
    return index >= 0 && index < m_devices.size() ? m_devices.at(index) : nullptr;
}

VyrDevice *VyrDeviceManager::getVyrDevice(int index) const
{
    return deviceAt(index);
}

QString VyrDeviceManager::GetAdapterName(int index) const
{
    const VyrDevice *device = deviceAt(index);
    // The name comes from the first adapter added, that is, the first of this device's records in
    // the order the communicator reported them.
    if (device == nullptr || device->adapters().isEmpty())
        return QString();
    return device->adapters().first()->adapterInfo().DisplayName;
}

// ---- per-device requests ------------------------------------------------------------------------

bool VyrDeviceManager::StartStopDevice(unsigned int deviceIndex, DeviceStartStopOption option)
{
    VyrDevice *device = deviceAt(static_cast<int>(deviceIndex));
    return device != nullptr && device->StartStopDevice(option);
}

void VyrDeviceManager::UnlockLoggerFeature(int deviceIndex, bool unlock)
{
    // The driver's logger needs no unlocking on this platform.
    Q_UNUSED(deviceIndex)
    Q_UNUSED(unlock)
}

void VyrDeviceManager::EnableLoggerFeature(int deviceIndex, bool enable)
{
    VyrDevice *device = deviceAt(deviceIndex);
    if (device == nullptr)
        return;
    // The setting is remembered for devices built by later rebuilds, but only when the index is
    // valid.
    m_loggerFeature = enable;
    device->setLoggerFeatureEnabled(enable);
}

QString VyrDeviceManager::GetDriverLog(int deviceIndex) const
{
    const VyrDevice *device = deviceAt(deviceIndex);
    return device != nullptr ? device->driverLog() : QString();
}

void VyrDeviceManager::ClearDriverLog(int deviceIndex)
{
    if (VyrDevice *device = deviceAt(deviceIndex))
        device->clearDriverLog();
}

bool VyrDeviceManager::ReadDriverLog(int deviceIndex)
{
    VyrDevice *device = deviceAt(deviceIndex);
    return device != nullptr && device->ReadDriverLog();
}

int VyrDeviceManager::GetLoggerBufferSize(int deviceIndex)
{
    VyrDevice *device = deviceAt(deviceIndex);
    return device != nullptr ? static_cast<int>(device->GetLoggerBufferSize()) : 0;
}

unsigned int VyrDeviceManager::GetLoggerSetting(int deviceIndex) const
{
    const VyrDevice *device = deviceAt(deviceIndex);
    return device != nullptr ? device->GetLoggerSeting(deviceIndex) : 0u;
}

int VyrDeviceManager::GetLoggerMajorIndex(int deviceIndex, const QString &label) const
{
    const VyrDevice *device = deviceAt(deviceIndex);
    return device != nullptr ? device->GetLoggerMajorIndex(label) : -1;
}

bool VyrDeviceManager::SetLoggerSetting(int deviceIndex, int index, unsigned int value)
{
    VyrDevice *device = deviceAt(deviceIndex);
    return device != nullptr && device->SetLoggerSeting(index, value);
}

bool VyrDeviceManager::ForceUpdateLogger(unsigned int deviceIndex)
{
    VyrDevice *device = deviceAt(static_cast<int>(deviceIndex));
    return device != nullptr && device->ForceUpdateLogger();
}

bool VyrDeviceManager::GetLoggerSetings(unsigned int deviceIndex, QList<LogMajorInfo> *list)
{
    VyrDevice *device = deviceAt(static_cast<int>(deviceIndex));
    return device != nullptr && device->GetLoggerSetings(list);
}

bool VyrDeviceManager::IsDriverRegKeyValid(unsigned int deviceIndex, const QString &key) const
{
    const VyrDevice *device = deviceAt(static_cast<int>(deviceIndex));
    return device != nullptr && device->IsDriverRegKeyValid(key);
}

QVariant VyrDeviceManager::GetDriverRegKeyValue(unsigned int deviceIndex, const QString &key)
{
    VyrDevice *device = deviceAt(static_cast<int>(deviceIndex));
    return device != nullptr ? device->GetDriverRegKeyValue(key) : QVariant();
}

QStringList VyrDeviceManager::GetDriverRegKeyList(unsigned int deviceIndex,
                                                  const QString &filter) const
{
    const VyrDevice *device = deviceAt(static_cast<int>(deviceIndex));
    return device != nullptr ? device->GetDriverRegKeyList(filter) : QStringList();
}

QStringList VyrDeviceManager::GetDriverRegKeyGroups(unsigned int deviceIndex,
                                                    const QString &group) const
{
    const VyrDevice *device = deviceAt(static_cast<int>(deviceIndex));
    return device != nullptr ? device->GetDriverRegKeyGroups(group) : QStringList();
}

QStringList VyrDeviceManager::GetDriverRegGroupKeyList(unsigned int deviceIndex,
                                                       const QString &group) const
{
    const VyrDevice *device = deviceAt(static_cast<int>(deviceIndex));
    return device != nullptr ? device->GetDriverRegGroupKeyList(group) : QStringList();
}

bool VyrDeviceManager::SetDriverRegKeyValue(unsigned int deviceIndex, const QString &key,
                                            const QVariant &value)
{
    VyrDevice *device = deviceAt(static_cast<int>(deviceIndex));
    return device != nullptr && device->SetDriverRegKeyValue(key, value);
}

bool VyrDeviceManager::DeleteDriverRegKey(unsigned int deviceIndex, const QString &key)
{
    VyrDevice *device = deviceAt(static_cast<int>(deviceIndex));
    return device != nullptr && device->DeleteDriverRegKey(key);
}

template <typename Op> bool VyrDeviceManager::changeDisplays(int deviceIndex, Op op)
{
    VyrDevice *device = deviceAt(deviceIndex);
    if (device == nullptr)
        return false;
    // While this is set, Refresh does nothing, so a rebuild requested during op cannot delete the
    // device op is using.
    m_busy = true;
    // The model is rebuilt whatever the answer: a refused request may have changed part
    // of the driver's state.
    const bool done = op(device);
    // This rebuild deletes device. Its answer was saved in done beforehand, and device must not be
    // used after this line.
    initDevices(false);
    m_busy = false;
    return done;
}

bool VyrDeviceManager::CloneDisplay(int deviceIndex, int displayIndex)
{
    return changeDisplays(deviceIndex,
                          [displayIndex](VyrDevice *d) { return d->CloneDisplay(displayIndex); });
}

bool VyrDeviceManager::ExtendDisplay(int deviceIndex, int displayIndex)
{
    return changeDisplays(deviceIndex, [displayIndex](VyrDevice *d) {
        return d->ExtendDisplay(displayIndex, false);
    });
}

bool VyrDeviceManager::DisableDisplay(int deviceIndex, int displayIndex)
{
    return changeDisplays(deviceIndex,
                          [displayIndex](VyrDevice *d) { return d->DisableDisplay(displayIndex); });
}

void VyrDeviceManager::onDeviceStateChanged(bool enabled, QString hardwareId)
{
    VyrUiService *ui = VyrUiService::instance();
    // Progress runs from 0 to 10 and is set in steps of 2 (0, 2, 4, 6, 8), with one
    // Sleeper::sleep(1, true) after each, so there are five waits before the refresh.
    ui->beginProgress(tr("Changing device state..."), 0, 10);
    // The device takes a while to come up or go down; the window keeps painting.
    for (int value = 0; value < 10; value += 2) {
        ui->setProgress(value);
        Sleeper::sleep(1, true);
    }
    // Refresh rebuilds the list, so the device that signalled no longer exists and its replacement
    // is found by hardware id. While m_busy is set, the refresh is skipped and the old list is
    // searched instead.
    Refresh(false);
    for (VyrDevice *device : qAsConst(m_devices)) {
        // Only the first device with that id is updated; if none matches, nothing changes.
        if (device->info().hardwareId == hardwareId) {
            device->setEnabled(enabled);
            break;
        }
    }
    ui->endProgress();
}

// ---- machine-wide queries
// -------------------------------------------------------------------------

bool VyrDeviceManager::IsStartStropEnabled() const
{
    // True when any one device allows start and stop; false for an empty list.
    for (const VyrDevice *device : m_devices) {
        if (device->startStopEnabled())
            return true;
    }
    return false;
}

int VyrDeviceManager::GetNoxVersion() const
{
    return m_communicator ? static_cast<int>(m_communicator->GetNoxVersion()) : -1;
}

DpcdTableInfo *VyrDeviceManager::GetDpcdInfo()
{
    // A system that is not local, or one without a communicator, gets the manager's own table, so
    // callers still receive a table in those cases.
    if (m_kind != LocalSystem || !m_communicator)
        return &m_ownDpcdTable;
    return m_communicator->GetDpcdTableInfo();
}

bool VyrDeviceManager::GetGlobalEdidPersistence(int *current, int *def)
{
    // False without a communicator, in which case current and def are left untouched.
    return m_communicator && m_communicator->WorkstationGlobalEdidPersistenceGet(current, def);
}

bool VyrDeviceManager::SetGlobalEdidPersistence(int value)
{
    return m_communicator && m_communicator->WorkstationGlobalEdidPersistenceSet(value);
}

QString VyrDeviceManager::getSystemMemSize() const
{
    const QString output =
        runProgram(QStringLiteral("awk"),
                   {QStringLiteral("/MemTotal/ { print $2 }"), QStringLiteral("/proc/meminfo")});
    // /proc/meminfo gives MemTotal in kB; for example, 8388608 becomes 8192 MB after integer
    // division by 1024. Empty or unparsable output gives 0.
    const long long kibibytes = output.trimmed().toLongLong(nullptr, 10);
    return tr("RAM: %1 MB").arg(kibibytes / 1024);
}

QString VyrDeviceManager::getCpuInfo() const
{
    // Lines are picked by substring, simplified and joined with ", ", which leaves a trailing
    // separator. Each condition below is tested on its own, so a line matching two of them is
    // added twice.
    const QString output = runProgram(QStringLiteral("lscpu"), {});
    QString result;
    const auto add = [&result](const QString &line) {
        result += line.simplified() + QStringLiteral(", ");
    };
    for (const QString &line : output.split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("Architecture")))
            add(line);
        // Keeps the plain CPU(s) count but drops lines such as "On-line CPU(s) list" and "NUMA
        // node0 CPU(s)", which contain " CPU".
        if (line.contains(QLatin1String("CPU(s)")) && !line.contains(QLatin1String(" CPU")))
            add(line);
        if (line.contains(QLatin1String("Vendor ID")))
            add(line);
        if (line.contains(QLatin1String("CPU family")))
            add(line);
        // Matches both the "Model" and the "Model name" lines.
        if (line.contains(QLatin1String("Model")))
            add(line);
        if (line.contains(QLatin1String("Stepping")))
            add(line);
    }
    return result;
}
