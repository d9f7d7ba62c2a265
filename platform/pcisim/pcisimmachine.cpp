#include "pcisimmachine.h"

#include "simfile.h"

#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

using SimFile::hex;

// The {"address": value} pairs of the map under key, each address in [0, limit] and each
// value in [0, valueMax], handed to fn in the order of their addresses; fn answers whether
// the entry lies within its space. Two entries that cover one unit (the same address spelt
// twice, "0x10" and "16", or overlapping words) contradict each other: the map is refused,
// naming both. space names where an entry outside it would lie.
template <typename Fn>
void forEachValue(SimFile::Fields &device, const char *key, quint64 limit, qint64 valueMax,
                  const SimFile::Units &units, const QString &space, Fn fn)
{
    if (!device.has(key))
        return; // nothing to read: no copy of the device's place either
    SimFile::Fields map = device.child(key);
    const std::vector<SimFile::Numbered> entries = map.numbered(limit, units);
    for (const SimFile::Numbered &entry : entries) {
        const auto value = static_cast<uint64_t>(map.numberOf(entry.key, entry.value, 0, valueMax));
        if (!fn(entry.number, value)) {
            map.fail(entry.key, units.width == 1
                                    ? QStringLiteral("%1 %2 lies outside %3")
                                          .arg(QLatin1String(units.one), hex(entry.number), space)
                                    : QStringLiteral("%1 %2 to %3 lie outside %4")
                                          .arg(QLatin1String(units.many), hex(entry.number),
                                               hex(entry.number + units.width - 1), space));
            return;
        }
    }
}

// The last address of a range of size bytes from base (size > 0); nothing when it would
// run past the largest address, last.
std::optional<uint64_t> lastOf(uint64_t base, uint64_t size, uint64_t last)
{
    if (size == 0 || base > last || size - 1 > last - base)
        return std::nullopt;
    return base + (size - 1);
}

void deviceFromJson(SimFile::Fields o, int position, PciSimDevice &d)
{
    o.allowOnly({"bus", "device", "function", "name", "framebuffer", "registerBase", "ioBase",
                 "vendorId", "deviceId", "registerSize", "ioSize", "bars", "config", "registers",
                 "io", "indirect"});
    // Read in this order, so the first fault named is the first in the file's order.
    const auto bus = static_cast<int>(o.needed("bus", 0, 255));
    const auto device = static_cast<int>(o.needed("device", 0, 31));
    const auto function = static_cast<int>(o.needed("function", 0, 7));
    const QString name = o.recordText("name", PciSimDevice::NameRoom, SimFile::Encoding::Utf8,
                                      QStringLiteral("Simulated graphics device %1").arg(position));
    // Bases as their base address registers hold them: memory ones on 16 bytes, I/O ones on
    // 4 (the bits below are the register's type bits).
    const auto base = [&o](const char *key, quint64 max, quint64 align, quint64 fallback) {
        const quint64 value = o.unsignedNumber(key, max, fallback);
        if (value % align != 0)
            o.fail(QLatin1String(key),
                   QStringLiteral("%1 is not a multiple of %2, as a base address register holds "
                                  "it")
                       .arg(hex(value))
                       .arg(align));
        return value;
    };
    const uint64_t framebuffer = base("framebuffer", UINT64_MAX, 16, 0xC0000000u);
    const uint64_t registerBase = base("registerBase", UINT64_MAX, 16, 0xFC000000u);
    const auto ioBase = static_cast<uint32_t>(base("ioBase", 0xFFFF, 4, 0xE000));
    d = pciSimDevice(bus, device, function, name, framebuffer, registerBase, ioBase);
    d.vendorId = static_cast<uint16_t>(o.number("vendorId", 0, 0xFFFF, d.vendorId));
    d.deviceId = static_cast<uint16_t>(o.number("deviceId", 0, 0xFFFF, d.deviceId));
    d.registerSize = o.unsignedNumber("registerSize", UINT64_MAX, d.registerSize);
    d.ioSize = static_cast<uint32_t>(o.number("ioSize", 0, 0x10000, d.ioSize));
    // Ranges that run past the last address would wrap around to the first.
    if (d.registerSize > 0 && !lastOf(d.registerBase, d.registerSize, UINT64_MAX))
        o.fail(QStringLiteral("registerSize"),
               QStringLiteral("%1 bytes from %2 run past the last address, 0xFFFFFFFFFFFFFFFF")
                   .arg(hex(d.registerSize), hex(d.registerBase)));
    if (d.ioSize > 0 && !lastOf(d.ioBase, d.ioSize, 0xFFFF))
        o.fail(QStringLiteral("ioSize"),
               QStringLiteral("%1 ports from %2 run past the last port, 0xFFFF")
                   .arg(hex(d.ioSize), hex(d.ioBase)));
    d.buildConfig();

    const SimFile::Json bars = o.list("bars");
    if (bars.size() > 6)
        o.fail(QStringLiteral("bars"),
               QStringLiteral("%1 base address registers, more than the 6 of a configuration space")
                   .arg(bars.size()));
    for (int i = 0; i < bars.size() && i < 6; ++i)
        d.setBar(i, static_cast<uint32_t>(
                        o.numberOf(QStringLiteral("bars[%1]").arg(i), bars.at(i), 0, 0xFFFFFFFF)));
    // Configuration bytes, and 32-bit registers and ports.
    const SimFile::Units bytes{"byte", "bytes", 1};
    const SimFile::Units words{"byte", "bytes", 4};
    const SimFile::Units ports{"port", "ports", 4};
    const SimFile::Units indexes{"index", "indexes", 1};
    forEachValue(o, "config", 0xFF, 0xFF, bytes, QString(), [&](uint64_t offset, uint64_t value) {
        const auto byte = static_cast<uint8_t>(value);
        return d.writeConfig(offset, &byte, 1);
    });
    const QString aperture =
        d.registerSize == 0
            ? QStringLiteral("the register aperture, which is empty")
            : QStringLiteral("the register aperture (0 to %1)").arg(hex(d.registerSize - 1));
    forEachValue(o, "registers", UINT64_MAX, 0xFFFFFFFF, words, aperture,
                 [&](uint64_t offset, uint64_t value) {
                     const uint32_t word = qToLittleEndian(static_cast<uint32_t>(value));
                     return d.writeRegisters(offset, &word, sizeof word);
                 });
    const QString ioRange = d.ioSize == 0 ? QStringLiteral("the I/O range, which is empty")
                                          : QStringLiteral("the I/O range (%1 to %2)")
                                                .arg(hex(d.ioBase), hex(d.ioBase + d.ioSize - 1));
    forEachValue(o, "io", 0xFFFF, 0xFFFFFFFF, ports, ioRange, [&](uint64_t port, uint64_t value) {
        const uint32_t word = qToLittleEndian(static_cast<uint32_t>(value));
        return d.writeIo(port, &word, sizeof word);
    });
    forEachValue(o, "indirect", 0xFFFFFFFF, 0xFFFFFFFF, indexes, QString(),
                 [&](uint64_t index, uint64_t value) {
                     d.indirect[static_cast<uint32_t>(index)] = static_cast<uint32_t>(value);
                     return true;
                 });
}

// An address range a device claims for itself: its first and last address, and its entry.
struct Claim
{
    uint64_t first;
    uint64_t last;
    int entry;
};

// Refuses two devices whose claims overlap: no two devices of a machine answer at one
// address. The later entry of the two is named, with what it claims (key, what).
void refuseOverlaps(SimFile::Fields &root, const SimFile::Json &array, std::vector<Claim> claims,
                    const char *key, const char *what)
{
    std::sort(claims.begin(), claims.end(),
              [](const Claim &a, const Claim &b) { return a.first < b.first; });
    const Claim *widest = nullptr; // of those before, the one reaching furthest
    for (const Claim &claim : claims) {
        if (widest && claim.first <= widest->last) {
            const Claim &later = claim.entry > widest->entry ? claim : *widest;
            const Claim &earlier = claim.entry > widest->entry ? *widest : claim;
            root.entry("devices", array, later.entry)
                .fail(QLatin1String(key),
                      QStringLiteral("%1 %2 to %3 overlaps that of devices[%4] (%5 to %6)")
                          .arg(QLatin1String(what), hex(later.first), hex(later.last))
                          .arg(earlier.entry)
                          .arg(hex(earlier.first), hex(earlier.last)));
            return;
        }
        if (!widest || claim.last > widest->last)
            widest = &claim;
    }
}

} // namespace

PciSimDevice pciSimDevice(int bus, int device, int function, const QString &name,
                          uint64_t framebuffer, uint64_t registerBase, uint32_t ioBase)
{
    PciSimDevice d;
    d.bus = bus;
    d.device = device;
    d.function = function;
    d.name = name;
    d.framebuffer = framebuffer;
    d.registerBase = registerBase;
    d.ioBase = ioBase;
    d.buildConfig();
    return d;
}

void PciSimMachine::loadDemo()
{
    m_refusal.clear();
    m_refusalText.clear();
    // The graphics devices of the simulated driver's demo machine (same PCI locations
    // and ids), so both views of the machine agree.
    devices.clear();
    devices.push_back(pciSimDevice(3, 0, 0,
                                   QStringLiteral("Simulated Graphics Device (demo, not real "
                                                  "hardware)"),
                                   0xC0000000u, 0xFCE00000u, 0xE000));
    devices.push_back(pciSimDevice(0, 2, 0,
                                   QStringLiteral("Simulated Integrated Graphics (demo, not "
                                                  "real hardware)"),
                                   0xD0000000u, 0xFD000000u, 0xF000));
    devices.back().ioSize = 0x40;
    indexDevices();
    // Register 0 mirrors the ids, so a first read shows something.
    for (PciSimDevice &d : devices) {
        const uint32_t ids = qToLittleEndian(static_cast<uint32_t>(d.deviceId) << 16 | d.vendorId);
        d.writeRegisters(0, &ids, sizeof ids);
    }
}

bool PciSimMachine::loadFile(const QString &path, QString *error)
{
    QString reason;
    const std::optional<SimFile::JsonDocument> document = SimFile::readMachineFile(path, &reason);
    if (!document) {
        if (error)
            *error = SimFile::shown(path) + QLatin1Char(' ') + reason;
        return false;
    }
    QString fault;
    SimFile::Fields root(document->root(), QString(), &fault);
    std::vector<PciSimDevice> loaded;
    const SimFile::Json array = root.neededList("devices");
    root.allowOnly({"devices"});
    // Counted before any device is read: a list longer than any machine's takes no time.
    if (array.size() > DeviceCount)
        root.fail(QStringLiteral("devices"),
                  QStringLiteral("%1 devices, more than the %2 a simulated machine holds (no "
                                 "machine has so many graphics devices)")
                      .arg(array.size())
                      .arg(DeviceCount));
    // Each device is read once and checked against a table of the locations seen so far,
    // and reading stops at the first fault: time linear in the file.
    std::vector<int> entryAt(LocationCount, -1); // location -> entry
    std::vector<Claim> registerApertures;
    std::vector<Claim> ioRanges;
    if (fault.isEmpty())
        loaded.reserve(static_cast<size_t>(array.size()));
    for (int i = 0; i < array.size() && fault.isEmpty(); ++i) {
        SimFile::Fields entry = root.entry("devices", array, i);
        PciSimDevice d;
        deviceFromJson(entry, i, d);
        if (!fault.isEmpty())
            break;
        int &seen = entryAt[d.location()];
        if (seen >= 0)
            entry.fail(QString(),
                       QStringLiteral("bus %1, device %2, function %3 is also the location of "
                                      "devices[%4]")
                           .arg(d.bus)
                           .arg(d.device)
                           .arg(d.function)
                           .arg(seen));
        seen = i;
        // Only ranges the file gives: devices that leave their bases out share the
        // default ones.
        if (entry.has("registerBase") && d.registerSize > 0)
            registerApertures.push_back({d.registerBase, d.registerBase + d.registerSize - 1, i});
        if (entry.has("ioBase") && d.ioSize > 0)
            ioRanges.push_back({d.ioBase, uint64_t{d.ioBase} + d.ioSize - 1, i});
        loaded.push_back(std::move(d));
    }
    if (fault.isEmpty())
        refuseOverlaps(root, array, registerApertures, "registerBase", "the register aperture");
    if (fault.isEmpty())
        refuseOverlaps(root, array, ioRanges, "ioBase", "the I/O range");
    if (!fault.isEmpty()) {
        if (error)
            *error = SimFile::shown(path) + QStringLiteral(": ") + fault;
        return false;
    }
    devices = std::move(loaded);
    indexDevices();
    m_refusal.clear();
    m_refusalText.clear();
    return true;
}

bool PciSimMachine::loadFromEnvironment(const char *variable)
{
    const QByteArray path = qgetenv(variable);
    if (path.isEmpty()) {
        loadDemo();
        return true;
    }
    QString error;
    if (loadFile(QString::fromLocal8Bit(path), &error))
        return true;
    // Never the demo in place of the machine asked for: no device at all, and the
    // library refuses to initialise, saying why.
    devices.clear();
    indexDevices();
    m_refusal = QString::fromLatin1(variable) + QStringLiteral(": ") + error;
    m_refusalText = m_refusal.toUtf8();
    qWarning("%s; no simulated device is offered", m_refusalText.constData());
    return false;
}

void PciSimMachine::growTo(int count)
{
    for (int bus = 0x10; static_cast<int>(devices.size()) < count; ++bus) {
        const uint64_t n = devices.size();
        devices.push_back(pciSimDevice(bus, 0, 0,
                                       QStringLiteral("Simulated Graphics Device %1").arg(n),
                                       0x100000000ull * (n + 1), 0xF0000000u + (n << 20),
                                       static_cast<uint32_t>(0x8000 + (n << 8))));
    }
    indexDevices();
}

void PciSimMachine::indexDevices()
{
    m_atLocation.assign(LocationCount, -1);
    // The first device at a location is the one found there.
    for (size_t i = devices.size(); i-- > 0;)
        m_atLocation[devices[i].location()] = static_cast<int>(i);
}

PciSimDevice *PciSimMachine::find(unsigned int location)
{
    if (location >= m_atLocation.size() || m_atLocation[location] < 0)
        return nullptr;
    return &devices[static_cast<size_t>(m_atLocation[location])];
}

PciSimDevice *PciSimMachine::fromHandle(const void *handle)
{
    // A handle is the address of a device in the list: compared as a number only, so a
    // stale handle is never dereferenced.
    const auto address = reinterpret_cast<uintptr_t>(handle);
    const auto first = reinterpret_cast<uintptr_t>(devices.data());
    if (devices.empty() || address < first)
        return nullptr;
    const uintptr_t offset = address - first;
    const size_t position = offset / sizeof(PciSimDevice);
    if (offset % sizeof(PciSimDevice) != 0 || position >= devices.size())
        return nullptr;
    return &devices[position];
}
