// Entry points of the simulated device-helper library. Each call is counted and
// answers an armed test failure when there is one; every call but "Initialize" fails
// until "Initialize" has run. Device handles point to the machine's devices.

#include "brellixapi.h"
#include "brellixsim.h"

#include <QtEndian>

#include <cstring>
#include <type_traits>

// The argument lists the program looks up (brellixapi.h); a definition below that does
// not match fails to compile.
#define BRELLIXSIM_DECLARE(name, type) BRELLIXSIM_EXPORT std::remove_pointer_t<type> name;
// remove_pointer_t turns a pointer-to-function typedef such as BrellixInitializeFn into the plain
// function type, which is what a function declaration needs.
BRELLIXSIM_DECLARE(Initialize, BrellixInitializeFn)
BRELLIXSIM_DECLARE(Uninitialize, BrellixUninitializeFn)
BRELLIXSIM_DECLARE(GetDeviceInfo, BrellixGetDeviceInfoFn)
BRELLIXSIM_DECLARE(EnumDevices, BrellixEnumDevicesFn)
BRELLIXSIM_DECLARE(GetDevice, BrellixGetDeviceFn)
BRELLIXSIM_DECLARE(GetDeviceId, BrellixGetDeviceIdFn)
BRELLIXSIM_DECLARE(ReadIoRegister, BrellixReadIoFn)
BRELLIXSIM_DECLARE(WriteIoRegister, BrellixWriteIoFn)
BRELLIXSIM_DECLARE(ReadMmRegister, BrellixReadMmFn)
BRELLIXSIM_DECLARE(WriteMmRegister, BrellixWriteMmFn)
BRELLIXSIM_DECLARE(ReadCfgRegister, BrellixReadCfgFn)
BRELLIXSIM_DECLARE(WriteCfgRegister, BrellixWriteCfgFn)
BRELLIXSIM_DECLARE(ReadIndRegister, BrellixReadIndFn)
BRELLIXSIM_DECLARE(WriteIndRegister, BrellixWriteIndFn)
#undef BRELLIXSIM_DECLARE

// Counts the call and answers failure when it is armed or the library is not ready.
#define BRELLIXSIM_ENTER(failure)                                                                  \
    BrellixSim &sim = BrellixSim::instance();                                                      \
    if (sim.calls.enter(__func__) || !sim.initialized)                                             \
        return failure;

// Names the device of a handle, or answers failure.
#define BRELLIXSIM_DEVICE(handle, failure)                                                         \
    PciSimDevice *d = sim.machine.fromHandle(handle);                                              \
    if (!d)                                                                                        \
        return failure;

namespace {

// Register spaces (the values of the program's EHwRegSpaceType).
enum Space { Memory = 1, Io = 2, Config = 3 };

// Picks the device's register space by its code; an unknown code reads nothing and answers false.
bool readSpace(const PciSimDevice &d, int space, unsigned long long address, void *buffer,
               size_t size)
{
    switch (space) {
    case Memory:
        return d.readRegisters(address, buffer, size);
    case Io:
        return d.readIo(address, buffer, size);
    case Config:
        return d.readConfig(address, buffer, size);
    default:
        return false;
    }
}

// Same dispatch as readSpace for writes, which is why the device is taken by non-const reference
// here.
bool writeSpace(PciSimDevice &d, int space, unsigned long long address, const void *buffer,
                size_t size)
{
    switch (space) {
    case Memory:
        return d.writeRegisters(address, buffer, size);
    case Io:
        return d.writeIo(address, buffer, size);
    case Config:
        return d.writeConfig(address, buffer, size);
    default:
        return false;
    }
}

// Writes the index register and checks the data register of an index/data pair;
// answers the index of the register reached, or false when either register is not
// there. Values behind the pair are at most 32 bits wide.
bool selectIndirect(PciSimDevice &d, unsigned long long indexAddress, unsigned long indexSize,
                    int indexSpace, unsigned int indexValue, unsigned long long dataAddress,
                    int dataSpace, unsigned long size, uint32_t &index)
{
    // Index and data widths are held to 1 to 4 bytes because both pass through a uint32_t, and
    // wider copies would run past it.
    if (indexSize == 0 || indexSize > 4 || size == 0 || size > 4)
        return false;
    // Little-endian order puts the low bytes first, so writing indexSize bytes sends the low part:
    // indexValue 0x1234 with indexSize 1 writes the byte 0x34.
    const uint32_t indexBytes = qToLittleEndian(static_cast<uint32_t>(indexValue));
    uint32_t data = 0;
    // The data register is read only to prove it answers; the value read is thrown away.
    if (!writeSpace(d, indexSpace, indexAddress, &indexBytes, indexSize)
        || !readSpace(d, dataSpace, dataAddress, &data, size))
        return false;
    // The index is masked to the width written: indexSize 1 turns 0x1234 into 0x34, and 2 keeps 16
    // bits. A width of 4 is taken whole, because shifting 1u by 32 is undefined.
    index = indexSize == 4 ? indexValue : indexValue & ((1u << (8 * indexSize)) - 1u);
    return true;
}

} // namespace

// Loads the machine on first use when brellixsim_reset has not run. This is the only entry that
// does not need the initialised state. An armed failure or a refused machine answers 0, and
// success answers 1.
BRELLIXSIM_EXPORT int Initialize()
{
    BrellixSim &sim = BrellixSim::instance();
    if (!sim.loaded) {
        sim.machine.loadFromEnvironment("VYRSIM_BRELLIX_MACHINE");
        sim.calls.traceTo(qgetenv("VYRSIM_BRELLIX_TRACE"));
        sim.loaded = true;
    }
    // A machine file that could not be loaded leaves nothing to simulate.
    if (sim.calls.enter(__func__) || !sim.machine.refusal().isEmpty())
        return 0;
    // Each successful Initialize restarts enumeration at the first device.
    sim.initialized = true;
    sim.enumPosition = 0;
    return 1;
}

BRELLIXSIM_EXPORT void Uninitialize()
{
    BrellixSim &sim = BrellixSim::instance();
    // The call is counted, but an armed failure changes nothing here; the library is uninitialised
    // afterwards in every case.
    sim.calls.enter(__func__);
    sim.initialized = false;
}

// Kinds 1, 2, 3 and 6 answer location, register base, I/O base and device id, as 4, 8, 4 and 2
// bytes. The result is the byte count written, and 0 for any other kind.
BRELLIXSIM_EXPORT int GetDeviceInfo(const void *device, int kind, void *buffer, unsigned int size)
{
    BRELLIXSIM_ENTER(0)
    BRELLIXSIM_DEVICE(device, 0)
    const auto put = [buffer, size](const auto value) -> int {
        // sizeof value is the width of the cast type, so asking for kind 2 with a 4-byte buffer
        // writes nothing and answers 0.
        if (!buffer || size < sizeof value)
            return 0;
        std::memcpy(buffer, &value, sizeof value);
        return static_cast<int>(sizeof value);
    };
    switch (kind) {
    case 1:
        return put(static_cast<uint32_t>(d->location()));
    case 2:
        return put(static_cast<uint64_t>(d->registerBase));
    case 3:
        return put(static_cast<uint32_t>(d->ioBase));
    case 6:
        return put(static_cast<uint16_t>(d->deviceId));
    default:
        return 0;
    }
}

// Works like a cursor: each call hands out the address of the next device as its handle. The call
// after the last device answers nullptr.
BRELLIXSIM_EXPORT const void *EnumDevices()
{
    BRELLIXSIM_ENTER(nullptr)
    if (sim.enumPosition < sim.machine.devices.size())
        return &sim.machine.devices[sim.enumPosition++];
    // Rewinding here lets a new pass start from the first device without calling Initialize again.
    sim.enumPosition = 0;
    return nullptr;
}

// The machine's lookup result for the location is handed back unchanged as the device handle.
BRELLIXSIM_EXPORT const void *GetDevice(unsigned int location)
{
    BRELLIXSIM_ENTER(nullptr)
    return sim.machine.find(location);
}

// -1 is the failure answer for an armed failure, an uninitialised library and an unknown handle
// alike.
BRELLIXSIM_EXPORT int GetDeviceId(const void *device)
{
    BRELLIXSIM_ENTER(-1)
    BRELLIXSIM_DEVICE(device, -1)
    return d->deviceId;
}

// The plain register entry points pass the port, address or offset straight to the device; the
// pairs differ only in which space they reach.
BRELLIXSIM_EXPORT bool ReadIoRegister(const void *device, unsigned short port, void *buffer,
                                      unsigned long size)
{
    BRELLIXSIM_ENTER(false)
    BRELLIXSIM_DEVICE(device, false)
    return d->readIo(port, buffer, size);
}

BRELLIXSIM_EXPORT bool WriteIoRegister(const void *device, unsigned short port, const void *buffer,
                                       unsigned long size)
{
    BRELLIXSIM_ENTER(false)
    BRELLIXSIM_DEVICE(device, false)
    return d->writeIo(port, buffer, size);
}

BRELLIXSIM_EXPORT bool ReadMmRegister(const void *device, unsigned long long address, void *buffer,
                                      unsigned long size)
{
    BRELLIXSIM_ENTER(false)
    BRELLIXSIM_DEVICE(device, false)
    return d->readRegisters(address, buffer, size);
}

BRELLIXSIM_EXPORT bool WriteMmRegister(const void *device, unsigned long long address,
                                       const void *buffer, unsigned long size)
{
    BRELLIXSIM_ENTER(false)
    BRELLIXSIM_DEVICE(device, false)
    return d->writeRegisters(address, buffer, size);
}

BRELLIXSIM_EXPORT bool ReadCfgRegister(const void *device, unsigned int offset, void *buffer,
                                       unsigned long size)
{
    BRELLIXSIM_ENTER(false)
    BRELLIXSIM_DEVICE(device, false)
    return d->readConfig(offset, buffer, size);
}

BRELLIXSIM_EXPORT bool WriteCfgRegister(const void *device, unsigned int offset, const void *buffer,
                                        unsigned long size)
{
    BRELLIXSIM_ENTER(false)
    BRELLIXSIM_DEVICE(device, false)
    return d->writeConfig(offset, buffer, size);
}

// Selects through the index/data pair, then answers the stored indirect value for that index; the
// value read from the data register is not what the caller gets.
BRELLIXSIM_EXPORT bool ReadIndRegister(const void *device, unsigned long long indexAddress,
                                       unsigned long indexSize, int indexSpace,
                                       unsigned int indexValue, unsigned long long dataAddress,
                                       int dataSpace, void *buffer, unsigned long size)
{
    BRELLIXSIM_ENTER(false)
    BRELLIXSIM_DEVICE(device, false)
    uint32_t index = 0;
    // A null buffer fails before anything is written to the index register.
    if (!buffer
        || !selectIndirect(*d, indexAddress, indexSize, indexSpace, indexValue, dataAddress,
                           dataSpace, size, index))
        return false;
    // Converted to little-endian so copying size bytes gives the low bytes: a stored 0xAABBCCDD
    // read with size 2 yields 0xCCDD.
    const uint32_t value = qToLittleEndian(d->indirect[index]);
    std::memcpy(buffer, &value, size);
    return true;
}

#ifndef BRELLIXSIM_NO_WRITE_IND
// Defining BRELLIXSIM_NO_WRITE_IND leaves this entry point out of the library altogether.
BRELLIXSIM_EXPORT bool WriteIndRegister(const void *device, unsigned long long indexAddress,
                                        unsigned long indexSize, int indexSpace,
                                        unsigned int indexValue, unsigned long long dataAddress,
                                        int dataSpace, const void *buffer, unsigned long size)
{
    BRELLIXSIM_ENTER(false)
    BRELLIXSIM_DEVICE(device, false)
    uint32_t index = 0;
    if (!buffer
        || !selectIndirect(*d, indexAddress, indexSize, indexSpace, indexValue, dataAddress,
                           dataSpace, size, index))
        return false;
    // Read-modify-write: only the low size bytes are replaced, so writing the single byte 0x7F
    // over 0xAABBCCDD stores 0xAABBCC7F.
    uint32_t value = qToLittleEndian(d->indirect[index]);
    std::memcpy(&value, buffer, size);
    // Converted back to host order before storing, matching how ReadIndRegister converts on the
    // way out.
    d->indirect[index] = qFromLittleEndian(value);
    return true;
}
#endif
