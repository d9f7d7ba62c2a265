#include "pcisimmachine.h"

#include "simfile.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtEndian>

#include <limits>

namespace {

constexpr qint64 Max64 = std::numeric_limits<qint64>::max();

// {"address": value} pairs of a register map, each address in [0, limit].
template <typename Fn> void forEachValue(SimFile::Fields map, qint64 limit, qint64 valueMax, Fn fn)
{
    for (auto it = map.json().begin(); it != map.json().end(); ++it) {
        const qint64 address = map.keyNumber(it.key(), 0, limit);
        fn(static_cast<uint64_t>(address),
           static_cast<uint64_t>(map.valueNumber(it.key(), 0, valueMax)));
    }
}

void deviceFromJson(SimFile::Fields o, int position, PciSimDevice &d)
{
    // Read in this order, so the first fault named is the first in the file's order.
    const auto bus = static_cast<int>(o.needed("bus", 0, 255));
    const auto device = static_cast<int>(o.needed("device", 0, 31));
    const auto function = static_cast<int>(o.needed("function", 0, 7));
    const QString name =
        o.text("name", QStringLiteral("Simulated graphics device %1").arg(position));
    const auto framebuffer = static_cast<uint64_t>(o.number("framebuffer", 0, Max64, 0xC0000000u));
    const auto registerBase =
        static_cast<uint64_t>(o.number("registerBase", 0, Max64, 0xFC000000u));
    const auto ioBase = static_cast<uint32_t>(o.number("ioBase", 0, 0xFFFF, 0xE000));
    d = pciSimDevice(bus, device, function, name, framebuffer, registerBase, ioBase);
    d.vendorId = static_cast<uint16_t>(o.number("vendorId", 0, 0xFFFF, d.vendorId));
    d.deviceId = static_cast<uint16_t>(o.number("deviceId", 0, 0xFFFF, d.deviceId));
    d.registerSize = static_cast<uint64_t>(
        o.number("registerSize", 0, Max64, static_cast<qint64>(d.registerSize)));
    d.ioSize = static_cast<uint32_t>(o.number("ioSize", 0, 0x10000, d.ioSize));
    d.buildConfig();

    const QJsonArray bars = o.array("bars");
    if (bars.size() > 6)
        o.fail(QStringLiteral("bars"), QStringLiteral("more than six base address registers"));
    for (int i = 0; i < bars.size() && i < 6; ++i)
        d.setBar(i, static_cast<uint32_t>(
                        o.numberOf(QStringLiteral("bars[%1]").arg(i), bars.at(i), 0, 0xFFFFFFFF)));
    bool inside = true;
    forEachValue(o.child("config"), 0xFF, 0xFF, [&](uint64_t offset, uint64_t value) {
        const auto byte = static_cast<uint8_t>(value);
        inside = d.writeConfig(offset, &byte, 1) && inside;
    });
    forEachValue(o.child("registers"), Max64, 0xFFFFFFFF, [&](uint64_t offset, uint64_t value) {
        const uint32_t word = qToLittleEndian(static_cast<uint32_t>(value));
        inside = d.writeRegisters(offset, &word, sizeof word) && inside;
    });
    forEachValue(o.child("io"), 0xFFFF, 0xFFFFFFFF, [&](uint64_t port, uint64_t value) {
        const uint32_t word = qToLittleEndian(static_cast<uint32_t>(value));
        inside = d.writeIo(port, &word, sizeof word) && inside;
    });
    forEachValue(o.child("indirect"), 0xFFFFFFFF, 0xFFFFFFFF, [&](uint64_t index, uint64_t value) {
        d.indirect[static_cast<uint32_t>(index)] = static_cast<uint32_t>(value);
    });
    if (!inside)
        o.fail(QString(), QStringLiteral("a register lies outside its space"));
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
    // Register 0 mirrors the ids, so a first read shows something.
    for (PciSimDevice &d : devices) {
        const uint32_t ids = qToLittleEndian(static_cast<uint32_t>(d.deviceId) << 16 | d.vendorId);
        d.writeRegisters(0, &ids, sizeof ids);
    }
}

bool PciSimMachine::loadFile(const QString &path, QString *error)
{
    QString reason;
    const std::optional<QJsonObject> document = SimFile::readMachineFile(path, &reason);
    if (!document) {
        if (error)
            *error = path + QLatin1Char(' ') + reason;
        return false;
    }
    QString fault;
    SimFile::Fields root(*document, QString(), &fault);
    std::vector<PciSimDevice> loaded;
    const QJsonArray array = root.neededArray("devices");
    for (int i = 0; i < array.size(); ++i) {
        PciSimDevice d;
        deviceFromJson(root.entry("devices", array, i), i, d);
        loaded.push_back(d);
    }
    if (!fault.isEmpty()) {
        if (error)
            *error = path + QStringLiteral(": ") + fault;
        return false;
    }
    devices = loaded;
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
}

PciSimDevice *PciSimMachine::find(unsigned int location)
{
    for (PciSimDevice &d : devices) {
        if (d.location() == location)
            return &d;
    }
    return nullptr;
}

PciSimDevice *PciSimMachine::fromHandle(const void *handle)
{
    // Compared by address only: a stale handle is never dereferenced.
    for (PciSimDevice &d : devices) {
        if (&d == handle)
            return &d;
    }
    return nullptr;
}
