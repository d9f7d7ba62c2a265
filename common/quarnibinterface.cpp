/*
 * Finds, loads, binds and initialises the hardware library, then serves device records and
 * register access through it. TryToLoadQuarnib runs the steps in order: find a file with
 * loadQuarnib, bind every entry point with hookQuarnib, then initialize. Only after all three
 * succeed does it set m_initialized and store the accepted path in the settings file. A bind or
 * initialise step that fails calls unloadQuarnib, which nulls the entry points and frees the
 * device copies. Every device and register accessor checks m_initialized, directly or through
 * validIndex, before it touches the library or a copy.
 */
#include "quarnibinterface.h"

#include "apploggerinfo.h"
#include "vyrbaselogger.h"
#include "vyrfilekind.h"
#include "vyrinisettings.h"
#include "vyrstandinrefusal.h"
#include "vyruiservice.h"

#include <QDebug>
#include <QDir>
#include <QSettings>

#include <cstring>
#include <utility>

namespace {

// Key of the stored library path: TryToLoadQuarnib reads it for the first candidate, and storePath
// compares and writes it.
const char PathKey[] = "quarnib/quarnibPath";

void debugLine(const QString &text)
{
    qDebug().noquote() << QStringLiteral("QuarnibInterface>> ") + text;
}

void debugCandidate(const QString &path)
{
    debugLine(QStringLiteral("FILENAME: \"%1\"").arg(path));
}

// Where a candidate is looked for: a relative name in the program's own folder, never in
// the working folder, which anyone may have filled.
QString inProgramFolder(const QString &path)
{
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    return QDir(QCoreApplication::applicationDirPath()).filePath(path);
}

QString settingsPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/VyrPell.ini");
}

// Resolves name in the loaded library into slot, and writes null when the symbol is absent, so a
// slot never keeps a pointer from an earlier file.
template <typename Fn> bool bind(QLibrary &library, const char *name, Fn &slot)
{
    slot = reinterpret_cast<Fn>(library.resolve(name));
    return slot != nullptr;
}

} // namespace

QuarnibInterface::QuarnibInterface(AppLoggerInfo *loggerInfo)
    : m_loggerInfo(loggerInfo)
{
    // The search runs with askUser false, so construction never shows a dialog.
    m_initialized = TryToLoadQuarnib(false);
}

QuarnibInterface::~QuarnibInterface()
{
    // The library is left loaded; its de-initialisation is never called.
}

bool QuarnibInterface::AskUserToLocateQuarnib()
{
    return TryToLoadQuarnib(true);
}

bool QuarnibInterface::TryToLoadQuarnib(bool askUser)
{
    // Cleared first, so a search that stops midway leaves the object uninitialised and without an
    // earlier error text.
    m_initialized = false;
    m_initializeError.clear();
    QString path;
    bool accepted = false;
    if (askUser) {
        path = VyrUiService::instance()->openFileName(tr("Locate Quarnib.dll"), QDir::currentPath(),
                                                      tr("DLL files(*.dll);;All files(*.*);;"));
        debugCandidate(path);
        // Only the user's file is tried here; if it does not load, the fixed candidates below are
        // tried as in a search without asking.
        accepted = loadQuarnib(path);
        if (!accepted)
            path.clear();
    }
    if (!accepted) {
        const QString defaultPath = tr("Program Files/VYR Corvane/Quarnib.dll");
        const std::optional<QSettings::SettingsMap> stored = storedValues();
        // Tried in this order, and the first that loads and exports InitializeQuarnib wins: the
        // stored path (or defaultPath when the settings cannot be read or lack the key), the same
        // folder under the root, a plugins subfolder, and the bare name. Relative ones are joined
        // to the program folder by inProgramFolder.
        const QStringList candidates = {
            stored ? stored->value(QLatin1String(PathKey), defaultPath).toString() : defaultPath,
            QDir::rootPath() + QStringLiteral("Program Files/VYR Corvane/Quarnib.dll"),
            QStringLiteral("plugins/Quarnib.dll"),
            QStringLiteral("Quarnib.dll"),
        };
        for (const QString &candidate : candidates) {
            debugCandidate(candidate);
            if (loadQuarnib(candidate)) {
                path = candidate;
                accepted = true;
                break;
            }
        }
    }
    if (!accepted) {
        printLog(QStringLiteral("QuarnibInterface: Failed to load Quarnib.dll!"));
        debugLine(QStringLiteral("Failed to load Quarnib.dll!"));
        return false;
    }
    // loadQuarnib only proved that InitializeQuarnib exists; all nine entry points are needed
    // before any is called.
    if (!hookQuarnib()) {
        debugLine(QStringLiteral("Failed to hook Quarnib functions!"));
        unloadQuarnib();
        return false;
    }
    if (!initialize()) {
        debugLine(QStringLiteral("Failed to initialize Quarnib state!"));
        // Taken before unloadQuarnib below; an empty text means nothing is logged.
        m_initializeError = vyrStandInRefusal(m_library);
        if (!m_initializeError.isEmpty())
            printLog(QStringLiteral("QuarnibInterface: ") + m_initializeError);
        unloadQuarnib();
        return false;
    }
    m_initialized = true;
    // Stored only after a full success, so a file that loads but fails to bind or initialise is
    // never remembered.
    storePath(path);
    printLog(QStringLiteral("QuarnibInterface: Quarnib initialization unloads NOX...")
             + QStringLiteral("Reloading NOX after Quarnib initialization..."));
    return true;
}

void QuarnibInterface::storePath(const QString &path)
{
    const std::optional<QSettings::SettingsMap> stored = storedValues();
    const QString key = QLatin1String(PathKey);
    // An unreadable settings file or one already holding this path is left unwritten.
    if (!stored || stored->value(key) == path)
        return;
    QSettings::SettingsMap change;
    change.insert(key, path);
    QString notKept;
    const QString failure = vyrWriteSettingsValues(settingsPath(), change, {}, &notKept);
    // failure means the write did not happen; notKept, with no failure, means the file was written
    // but says what it did not keep. The message is chosen to match.
    if (failure.isEmpty() && notKept.isEmpty())
        return;
    const QString text = failure.isEmpty()
                             ? QStringLiteral("%1 holds the path %2, but %3")
                                   .arg(QDir::toNativeSeparators(settingsPath()), path, notKept)
                             : QStringLiteral("%1 %2; the path %3 is not stored")
                                   .arg(QDir::toNativeSeparators(settingsPath()), failure, path);
    printLog(QStringLiteral("QuarnibInterface: ") + text);
    debugLine(text);
}

std::optional<QSettings::SettingsMap> QuarnibInterface::storedValues()
{
    // Read at every use, without waiting on a FIFO put in its place; a file past the settings
    // files' limit is not read either (said once in the process).
    bool toldBefore = false;
    const QString reason = vyrSettingsReadRefusal(settingsPath(), &toldBefore);
    if (!reason.isEmpty()) {
        if (!toldBefore)
            notePassedOver(QStringLiteral("%1 %2; its settings are passed over")
                               .arg(QDir::toNativeSeparators(settingsPath()), reason));
        return std::nullopt;
    }
    QString unread;
    return vyrReadSettingsValues(settingsPath(), &unread);
}

bool QuarnibInterface::loadQuarnib(const QString &candidate)
{
    // Nothing of an earlier file is carried over to this one.
    m_entry.initializeQuarnib = nullptr;
    const QString path = inProgramFolder(candidate);
    // The loader opens the file to read it: a FIFO would hold the program for good.
    const QString reason = vyrNotRegularFileReason(path);
    if (!reason.isEmpty()) {
        notePassedOver(QStringLiteral("%1 %2; passed over").arg(path, reason));
        return false;
    }
    m_library.setFileName(path);
    // A file that loads but lacks InitializeQuarnib is unloaded, so the next candidate starts with
    // nothing loaded.
    if (m_library.load() && isQuarnibLoaded())
        return true;
    m_library.unload();
    return false;
}

bool QuarnibInterface::isQuarnibLoaded()
{
    if (!m_library.isLoaded())
        return false;
    if (!m_entry.initializeQuarnib)
        bind(m_library, "InitializeQuarnib", m_entry.initializeQuarnib);
    return m_entry.initializeQuarnib != nullptr;
}

bool QuarnibInterface::hookQuarnib()
{
    // All nine are resolved; any missing one fails the binding.
    bool ok = bind(m_library, "InitializeQuarnib", m_entry.initializeQuarnib);
    // bind stands before && in each step, so it runs even after an earlier miss and every slot is
    // overwritten.
    ok = bind(m_library, "DeInitializeQuarnib", m_entry.deInitializeQuarnib) && ok;
    ok = bind(m_library, "EnumerateDevices", m_entry.enumerateDevices) && ok;
    ok = bind(m_library, "GetDeviceID", m_entry.getDeviceId) && ok;
    ok = bind(m_library, "GetDeviceInfo", m_entry.getDeviceInfo) && ok;
    ok = bind(m_library, "MMRegRead32", m_entry.mmRegRead32) && ok;
    ok = bind(m_library, "MMRegWrite32", m_entry.mmRegWrite32) && ok;
    ok = bind(m_library, "ReadPCIConfigReg32", m_entry.readPciConfigReg32) && ok;
    ok = bind(m_library, "WritePCIConfigReg32", m_entry.writePciConfigReg32) && ok;
    return ok;
}

void QuarnibInterface::unloadQuarnib()
{
    m_library.unload();
    // No entry point of an unloaded file may be called or taken for the next one.
    m_entry = EntryPoints();
    clearDevices();
}

void QuarnibInterface::clearDevices()
{
    // Frees every copy. The count, index and current pointer are reset with it so that none of
    // them points into freed records.
    for (std::unique_ptr<DEVICE> &device : m_devices)
        device.reset();
    m_deviceCount = 0;
    m_currentIndex = -1;
    m_currentDevice = nullptr;
}

bool QuarnibInterface::initialize()
{
    m_currentIndex = -1;
    m_currentDevice = nullptr;
    // A library that reports no device counts as a failure; the caller then unloads it.
    if (!initQuarnib() || m_deviceCount == 0)
        return false;
    m_currentIndex = 0;
    m_currentDevice = m_devices[0].get();
    return true;
}

bool QuarnibInterface::initQuarnib()
{
    clearDevices();
    unsigned char state[256] = {};
    // Any non-zero answer from InitializeQuarnib is failure.
    if (m_entry.initializeQuarnib(state) != 0)
        return false;
    // Enumerates until the library answers null. Each record is copied, so later calls read only
    // these copies, and the id from GetDeviceID replaces the copied deviceId.
    while (DEVICE *device = m_entry.enumerateDevices()) {
        // The cap keeps m_deviceCount within m_devices; the 33rd device and later are dropped with
        // a debug line.
        if (m_deviceCount == MaxDevices) {
            debugLine(
                QStringLiteral("More than %1 devices; the others are left out.").arg(MaxDevices));
            break;
        }
        const quint16 id = m_entry.getDeviceId(device);
        auto copy = std::make_unique<DEVICE>();
        std::memcpy(copy.get(), device, sizeof(DEVICE));
        copy->deviceId = id;
        m_devices[m_deviceCount++] = std::move(copy);
    }
    return true;
}

void QuarnibInterface::printLog(const QString &text)
{
    // Without a logger the text is dropped here; notePassedOver keeps its own lines instead.
    if (m_loggerInfo && m_loggerInfo->logger)
        m_loggerInfo->logger->PrintLog(AppLogWarning, text);
}

void QuarnibInterface::notePassedOver(const QString &text)
{
    const QString line = QStringLiteral("QuarnibInterface: ") + text;
    printLog(line);
    // Kept only while there is no logger, so TakeNotices never returns what was already logged.
    if (!m_loggerInfo || !m_loggerInfo->logger)
        m_notices << line;
    debugLine(text);
}

QStringList QuarnibInterface::TakeNotices()
{
    // Hands each notice out once: the list is returned and emptied together.
    return std::exchange(m_notices, {});
}

bool QuarnibInterface::validIndex(int index) const
{
    // The cast comes after index >= 0. For example, with 3 devices, index 2 passes and index 3
    // fails.
    return m_initialized && index >= 0 && static_cast<unsigned int>(index) < m_deviceCount;
}

unsigned int QuarnibInterface::GetDeviceCount() const
{
    return m_initialized ? m_deviceCount : 0;
}

bool QuarnibInterface::SelectDevice(int index)
{
    if (!validIndex(index))
        return false;
    m_currentIndex = index;
    m_currentDevice = m_devices[static_cast<size_t>(index)].get();
    return true;
}

int QuarnibInterface::GetCurrentDeviceIndex() const
{
    // Answers 0, not -1, while uninitialised.
    return m_initialized ? m_currentIndex : 0;
}

quint16 QuarnibInterface::GetCurrentDeviceId() const
{
    return m_initialized && m_currentDevice ? m_currentDevice->deviceId : 0;
}

quint16 QuarnibInterface::GetDeviceId(int index) const
{
    return validIndex(index) ? m_devices[static_cast<size_t>(index)]->deviceId : 0;
}

bool QuarnibInterface::GetDevice(DEVICE *out, int index) const
{
    if (!out || !validIndex(index))
        return false;
    std::memcpy(out, m_devices[static_cast<size_t>(index)].get(), sizeof(DEVICE));
    return true;
}

bool QuarnibInterface::GetCurrentDevice(DEVICE *out) const
{
    if (!out || !m_initialized || !m_currentDevice)
        return false;
    std::memcpy(out, m_currentDevice, sizeof(DEVICE));
    return true;
}

bool QuarnibInterface::GetDeviceInfo(int index, unsigned int kind, unsigned int &value)
{
    // The library is given the kept copy of the record, not its own; a zero answer is success.
    return validIndex(index)
           && m_entry.getDeviceInfo(m_devices[static_cast<size_t>(index)].get(), kind, &value) == 0;
}

bool QuarnibInterface::ReadCfgReg(quint8 bus, quint8 device, quint8 function, unsigned int offset,
                                  unsigned int *value)
{
    // A current device is required, but the call does not pass it: the register is named by bus,
    // device and function alone. *value is set only when the library answers zero.
    if (!value || !m_initialized || !m_currentDevice)
        return false;
    quint32 result = 0;
    if (m_entry.readPciConfigReg32(bus, device, function, offset, &result) != 0)
        return false;
    *value = result;
    return true;
}

bool QuarnibInterface::WriteCfgReg(quint8 bus, quint8 device, quint8 function, unsigned int offset,
                                   unsigned int value)
{
    return m_initialized && m_currentDevice
           && m_entry.writePciConfigReg32(bus, device, function, offset, value) == 0;
}

bool QuarnibInterface::ReadReg(unsigned int address, unsigned int *value)
{
    if (!value || !m_initialized || !m_currentDevice)
        return false;
    *value = m_entry.mmRegRead32(m_currentDevice, address >> 2);
    return true;
}

bool QuarnibInterface::WriteReg(unsigned int address, unsigned int value)
{
    if (!m_initialized || !m_currentDevice)
        return false;
    // As in ReadReg, the library's write gives no status to check.
    m_entry.mmRegWrite32(m_currentDevice, address >> 2, value);
    return true;
}
