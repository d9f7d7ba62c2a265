/*
 * Binds the device-helper library's fourteen exported functions to the interface's methods.
 * Initialize loads the library from the chosen folder, resolves every entry point into m_entry,
 * and then calls the library's own Initialize. m_initialized becomes true only when all three
 * steps succeed. Each device or register method checks that flag and passes its arguments through
 * unchanged, so until Initialize succeeds a caller gets a fixed failure value. Uninitialize
 * reverses the steps, after which Initialize can run again.
 */
#include "vyrdevicehelperapi.h"

#include "vyrstandinrefusal.h"

#include <QCoreApplication>
#include <QStringList>

namespace DeviceHelpers {

// File names of the device-helper library in the order they are tried; the library
// loader adds the platform's prefix and suffix.
static const QStringList libNames = {QStringLiteral("brellix"), QStringLiteral("brellix32"),
                                     QStringLiteral("brellix64")};

namespace {

// Stores the resolved address, cast to the slot's own function-pointer type, and reports whether
// the name was found. A missing name leaves the slot null rather than holding an earlier address.
template <typename Fn> bool bind(QLibrary &library, const char *name, Fn &slot)
{
    slot = reinterpret_cast<Fn>(library.resolve(name));
    return slot != nullptr;
}

} // namespace

VyrDeviceHelperApi::VyrDeviceHelperApi(const QString &libraryDir)
    : m_libraryDir(libraryDir)
{}

VyrDeviceHelperApi::~VyrDeviceHelperApi() = default;

QString VyrDeviceHelperApi::GetLibPath()
{
    return QStringLiteral("brelix");
}

bool VyrDeviceHelperApi::LoadLibrary()
{
    // An empty folder falls back to the executable's folder, so the library is found beside the
    // program whatever the working directory is.
    const QString dir =
        m_libraryDir.isEmpty() ? QCoreApplication::applicationDirPath() : m_libraryDir;
    // Stops at the first name that loads. For example, with only brellix64 present, the first two
    // attempts fail and the third returns true. When all fail, the loader keeps the last file name
    // tried.
    for (const QString &name : libNames) {
        m_library.setFileName(dir + QLatin1Char('/') + name);
        if (m_library.load())
            return true;
    }
    return false;
}

bool VyrDeviceHelperApi::resolveEntryPoints()
{
    // Every name is needed; the first one missing ends the binding.
    return bind(m_library, "Initialize", m_entry.initialize)
           && bind(m_library, "Uninitialize", m_entry.uninitialize)
           && bind(m_library, "GetDeviceInfo", m_entry.getDeviceInfo)
           && bind(m_library, "EnumDevices", m_entry.enumDevices)
           && bind(m_library, "GetDevice", m_entry.getDevice)
           && bind(m_library, "GetDeviceId", m_entry.getDeviceId)
           && bind(m_library, "ReadIoRegister", m_entry.readIo)
           && bind(m_library, "WriteIoRegister", m_entry.writeIo)
           && bind(m_library, "ReadMmRegister", m_entry.readMm)
           && bind(m_library, "WriteMmRegister", m_entry.writeMm)
           && bind(m_library, "ReadCfgRegister", m_entry.readCfg)
           && bind(m_library, "WriteCfgRegister", m_entry.writeCfg)
           && bind(m_library, "ReadIndRegister", m_entry.readInd)
           && bind(m_library, "WriteIndRegister", m_entry.writeInd);
}

bool VyrDeviceHelperApi::Initialize()
{
    // Calls after a success do nothing and do not call the library's Initialize a second time.
    if (m_initialized)
        return true;
    // The error text is filled only when the library itself refuses. A load or binding failure
    // returns false and leaves it empty.
    m_initializeError.clear();
    if (!LoadLibrary())
        return false;
    // A library without every entry point stays loaded but unusable.
    if (!resolveEntryPoints())
        return false;
    // A zero result from the library's Initialize counts as a refusal. GetInitializeError's text
    // is then built from the loaded library, and m_initialized stays false.
    if (m_entry.initialize() == 0) {
        m_initializeError = vyrStandInRefusal(m_library);
        return false;
    }
    // Set only here, after every entry point is bound, so the forwarding methods below never call
    // through a null pointer.
    m_initialized = true;
    return true;
}

void VyrDeviceHelperApi::Uninitialize()
{
    if (!m_initialized)
        return;
    // The library's Uninitialize runs while the library is still loaded. The pointers in m_entry
    // point into the library, so they are cleared before unload and none outlives it.
    m_entry.uninitialize();
    m_initialized = false;
    m_entry = EntryPoints();
    m_library.unload();
}

const void *VyrDeviceHelperApi::GetDevice(unsigned int location)
{
    // Before Initialize succeeds, each forwarder returns a fixed value: null here and in
    // EnumDevices, 0 from GetDeviceInfo, -1 from GetDeviceId, and false from every register
    // method.
    return m_initialized ? m_entry.getDevice(location) : nullptr;
}

int VyrDeviceHelperApi::GetDeviceInfo(const void *device, int kind, void *buffer, unsigned int size)
{
    return m_initialized ? m_entry.getDeviceInfo(device, kind, buffer, size) : 0;
}

const void *VyrDeviceHelperApi::EnumDevices()
{
    return m_initialized ? m_entry.enumDevices() : nullptr;
}

int VyrDeviceHelperApi::GetDeviceId(const void *device)
{
    return m_initialized ? m_entry.getDeviceId(device) : -1;
}

bool VyrDeviceHelperApi::ReadIoRegister(const void *device, const unsigned short &port,
                                        void *buffer, unsigned long size)
{
    // The && short-circuits, so the library is not called while uninitialised. The port is read
    // through the reference and handed to the library by value.
    return m_initialized && m_entry.readIo(device, port, buffer, size);
}

bool VyrDeviceHelperApi::WriteIoRegister(const void *device, const unsigned short &port,
                                         const void *buffer, unsigned long size)
{
    return m_initialized && m_entry.writeIo(device, port, buffer, size);
}

bool VyrDeviceHelperApi::ReadMmRegister(const void *device, unsigned long long address,
                                        void *buffer, unsigned long size)
{
    return m_initialized && m_entry.readMm(device, address, buffer, size);
}

bool VyrDeviceHelperApi::WriteMmRegister(const void *device, unsigned long long address,
                                         const void *buffer, unsigned long size)
{
    return m_initialized && m_entry.writeMm(device, address, buffer, size);
}

bool VyrDeviceHelperApi::ReadCfgRegister(const void *device, unsigned int offset, void *buffer,
                                         unsigned long size)
{
    return m_initialized && m_entry.readCfg(device, offset, buffer, size);
}

bool VyrDeviceHelperApi::WriteCfgRegister(const void *device, unsigned int offset,
                                          const void *buffer, unsigned long size)
{
    return m_initialized && m_entry.writeCfg(device, offset, buffer, size);
}

bool VyrDeviceHelperApi::ReadIndRegister(const void *device, unsigned long long indexAddress,
                                         unsigned long indexSize, const EHwRegSpaceType &indexSpace,
                                         unsigned int indexValue, unsigned long long dataAddress,
                                         const EHwRegSpaceType &dataSpace, void *buffer,
                                         unsigned long size)
{
    // The index and data space enums are passed to the library as plain ints.
    return m_initialized
           && m_entry.readInd(device, indexAddress, indexSize, static_cast<int>(indexSpace),
                              indexValue, dataAddress, static_cast<int>(dataSpace), buffer, size);
}

bool VyrDeviceHelperApi::WriteIndRegister(const void *device, unsigned long long indexAddress,
                                          unsigned long indexSize,
                                          const EHwRegSpaceType &indexSpace,
                                          unsigned int indexValue, unsigned long long dataAddress,
                                          const EHwRegSpaceType &dataSpace, const void *buffer,
                                          unsigned long size)
{
    return m_initialized
           && m_entry.writeInd(device, indexAddress, indexSize, static_cast<int>(indexSpace),
                               indexValue, dataAddress, static_cast<int>(dataSpace), buffer, size);
}

} // namespace DeviceHelpers
