#include "noxsimmachine.h"

#include "noxsimedids.h"
#include "simfile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

NoxSimMachine &NoxSimMachine::instance()
{
    static NoxSimMachine machine;
    return machine;
}

void noxSimCopyText(char *field, size_t size, const QString &text)
{
    if (!size)
        return;
    const QByteArray bytes = text.toLatin1();
    const size_t n = std::min(size - 1, static_cast<size_t>(bytes.size()));
    std::memcpy(field, bytes.constData(), n);
    field[n] = '\0';
}

void *NoxSimMachine::allocate(size_t bytes) const
{
    // Arrays handed out are allocated through the caller's callback, as the real
    // library does, so the caller can release them with its free function.
    if (!allocator || bytes == 0)
        return nullptr;
    void *p = allocator(static_cast<int>(bytes));
    if (p)
        std::memset(p, 0, bytes);
    return p;
}

void NoxSimMachine::ensureLoaded()
{
    if (!m_loaded)
        loadFromEnvironment();
}

int NoxSimMachine::loadFromEnvironment()
{
    const QByteArray path = qgetenv("VYRSIM_NOX_MACHINE");
    if (path.isEmpty()) {
        loadDemo();
        return 0;
    }
    QString error;
    if (loadFile(QString::fromLocal8Bit(path), &error))
        return 0;
    // Never the demo in place of the machine asked for: no machine at all, and the
    // library refuses to start, saying why.
    adapters.clear();
    displays.clear();
    m_refusal = QStringLiteral("VYRSIM_NOX_MACHINE: ") + error;
    m_refusalText = m_refusal.toUtf8();
    m_loaded = true;
    qWarning("%s; the simulated driver does not start", m_refusalText.constData());
    return -1;
}

namespace {

// The display reads the first 512 bytes of its EDID (four blocks); an EDID has at most
// 256 blocks, so a larger file is no EDID.
constexpr qint64 EdidImageBytes = 512;
constexpr qint64 EdidMaxBytes = 256 * 128;
constexpr qint64 IndexMax = 255;
constexpr qint64 IntMax = std::numeric_limits<int>::max();

QByteArray sampleEdid(const QString &key)
{
    for (const NoxSimEdid *e = noxSimEdids; e->key; ++e) {
        if (key == QLatin1String(e->key))
            return QByteArray(reinterpret_cast<const char *>(e->data), static_cast<int>(e->size));
    }
    return QByteArray();
}

// A map of byte registers by address ({"0x100": "0x12"}).
std::map<unsigned int, unsigned char> registerMap(SimFile::Fields fields)
{
    std::map<unsigned int, unsigned char> map;
    for (auto it = fields.json().begin(); it != fields.json().end(); ++it) {
        const auto address = static_cast<unsigned int>(fields.keyNumber(it.key(), 0, 0xFFFFF));
        map[address] = static_cast<unsigned char>(fields.valueNumber(it.key(), 0, 0xFF));
    }
    return map;
}

// The EDID of a display: a file beside the machine file, hexadecimal bytes or a sample.
QByteArray displayEdid(SimFile::Fields &o, const QDir &baseDir)
{
    if (o.has("edidFile")) {
        const QString path = baseDir.filePath(o.text("edidFile"));
        QString reason;
        const std::optional<QByteArray> bytes =
            SimFile::readRegularFile(path, EdidMaxBytes, EdidImageBytes, &reason);
        if (!bytes)
            o.fail(QStringLiteral("edidFile"), path + QLatin1Char(' ') + reason);
        return bytes.value_or(QByteArray());
    }
    if (o.has("edidHex")) {
        const QByteArray hex = o.text("edidHex").toLatin1();
        const QByteArray bytes = QByteArray::fromHex(hex);
        if (bytes.toHex() != hex.toLower())
            o.fail(QStringLiteral("edidHex"), QStringLiteral("is not pairs of hexadecimal digits"));
        return bytes;
    }
    if (o.has("edidSample")) {
        const QString key = o.text("edidSample");
        const QByteArray bytes = sampleEdid(key);
        if (bytes.isEmpty())
            o.fail(QStringLiteral("edidSample"),
                   QStringLiteral("no sample is called \"%1\"").arg(key));
        return bytes;
    }
    return QByteArray();
}

NoxSimAdapter adapterFromJson(SimFile::Fields o, int position)
{
    NoxSimAdapter a;
    a.index = static_cast<int>(o.number("index", 0, IndexMax, position));
    a.bus = static_cast<int>(o.number("bus", 0, 255, 0));
    a.device = static_cast<int>(o.number("device", 0, 31, 0));
    a.function = static_cast<int>(o.number("function", 0, 7, 0));
    a.vendorId = static_cast<int>(o.number("vendorId", 0, 0xFFFF, 0));
    a.present = static_cast<int>(o.number("present", 0, 1, 1));
    a.xScreen = static_cast<int>(o.number("xScreen", 0, IndexMax, position));
    a.driverIndex = static_cast<int>(o.number("driverIndex", 0, IndexMax, position));
    a.udid = o.text("udid");
    a.name = o.text("name", QStringLiteral("Simulated adapter"));
    a.displayName = o.text("displayName");
    a.xScreenConfigName = o.text("xScreenConfigName");
    a.active = o.flag("active", true);
    a.biosPartNumber = o.text("biosPartNumber", QStringLiteral("SIM-BIOS"));
    a.biosVersion = o.text("biosVersion", QStringLiteral("1.0"));
    a.biosDate = o.text("biosDate", QStringLiteral("2026/01/01"));
    return a;
}

NoxSimDisplay displayFromJson(SimFile::Fields o, int position, const QDir &baseDir)
{
    NoxSimDisplay d;
    d.adapter = static_cast<int>(o.needed("adapter", 0, IndexMax));
    d.index = static_cast<int>(o.number("index", 0, IndexMax, position));
    // The controllers and connectors are bits of 32-bit masks.
    d.controller = static_cast<int>(o.number("controller", -1, 31, -1));
    d.name = o.text("name", QStringLiteral("Simulated display"));
    d.manufacturer = o.text("manufacturer", QStringLiteral("Simulated"));
    d.connected = o.flag("connected", true);
    d.mapped = o.flag("mapped", d.controller >= 0);
    d.type = static_cast<int>(o.number("type", 0, IntMax, 0));
    d.outputType = static_cast<int>(o.number("outputType", 0, IntMax, 0));
    d.connector = static_cast<int>(o.number("connector", 0, 30, 0));
    d.signalType = static_cast<uint32_t>(o.number("signalType", 0, IntMax, 0));
    d.edidBytesPerRequest = static_cast<int>(o.number("edidBytesPerRequest", 128, 256, 128));
    if (d.edidBytesPerRequest != 128 && d.edidBytesPerRequest != 256)
        o.fail(QStringLiteral("edidBytesPerRequest"), QStringLiteral("is neither 128 nor 256"));
    d.serialNumber = static_cast<uint32_t>(o.number("serialNumber", 0, 0xFFFFFFFF, 0));
    d.edid = displayEdid(o, baseDir);
    const QJsonArray modeArray = o.array("modes");
    for (int i = 0; i < modeArray.size(); ++i) {
        SimFile::Fields m = o.entry("modes", modeArray, i);
        NoxSimMode mode;
        mode.width = static_cast<int>(m.needed("width", 0, 0xFFFF));
        mode.height = static_cast<int>(m.needed("height", 0, 0xFFFF));
        mode.refresh = static_cast<float>(m.real("refresh", 0.0, 1000.0, 60.0));
        mode.depth = static_cast<int>(m.number("depth", 1, 64, 32));
        d.modes.push_back(mode);
    }
    d.currentMode =
        static_cast<int>(o.number("currentMode", 0, std::max(0, d.modes.size() - 1), 0));
    d.dpcd = registerMap(o.child("dpcd"));
    d.branchDpcd = registerMap(o.child("branchDpcd"));
    d.ddcCapabilities = o.text("ddcCapabilities").toLatin1();
    SimFile::Fields vcp = o.child("vcp");
    for (auto it = vcp.json().begin(); it != vcp.json().end(); ++it) {
        const auto code = static_cast<int>(vcp.keyNumber(it.key(), 0, 0xFF));
        const QJsonArray pair = it.value().toArray();
        if (pair.size() != 2)
            vcp.fail(it.key(), QStringLiteral("is not [current, maximum]"));
        const QString key = it.key() + QStringLiteral("[%1]");
        d.vcp[code] = {static_cast<int>(vcp.numberOf(key.arg(0), pair.at(0), 0, 0xFFFF)),
                       static_cast<int>(vcp.numberOf(key.arg(1), pair.at(1), 0, 0xFFFF))};
    }
    if (o.has("mst")) {
        SimFile::Fields mst = o.child("mst");
        d.mst = true;
        d.mstTreeId = static_cast<int>(mst.number("treeId", 0, IntMax, 0));
        d.mstLinkCount = static_cast<int>(mst.number("linkCount", 0, 15, 0));
        d.mstGuid = QByteArray::fromHex(mst.text("guid").toLatin1());
        // The hops of the relative address are port numbers, four bits each.
        const QJsonArray rad = mst.array("rad");
        for (int i = 0; i < rad.size(); ++i)
            d.mstRad.append(static_cast<char>(
                mst.numberOf(QStringLiteral("rad[%1]").arg(i), rad.at(i), 0, 15)));
    }
    SimFile::Fields settings = o.child("settings");
    for (auto it = settings.json().begin(); it != settings.json().end(); ++it)
        d.settings[it.key().toStdString()] = static_cast<int>(
            settings.valueNumber(it.key(), std::numeric_limits<int>::min(), IntMax));
    return d;
}

} // namespace

bool NoxSimMachine::loadFile(const QString &path, QString *error)
{
    QString reason;
    const std::optional<QJsonObject> document = SimFile::readMachineFile(path, &reason);
    if (!document) {
        if (error)
            *error = path + QLatin1Char(' ') + reason;
        return false;
    }
    const QDir baseDir = QFileInfo(path).absoluteDir();
    QString fault;
    SimFile::Fields root(*document, QString(), &fault);

    std::vector<NoxSimAdapter> newAdapters;
    const QJsonArray adapterArray = root.neededArray("adapters");
    for (int i = 0; i < adapterArray.size(); ++i)
        newAdapters.push_back(adapterFromJson(root.entry("adapters", adapterArray, i), i));

    std::vector<NoxSimDisplay> newDisplays;
    const QJsonArray displayArray = root.neededArray("displays");
    for (int i = 0; i < displayArray.size(); ++i) {
        SimFile::Fields o = root.entry("displays", displayArray, i);
        newDisplays.push_back(displayFromJson(o, i, baseDir));
        const int adapter = newDisplays.back().adapter;
        const bool known =
            std::any_of(newAdapters.begin(), newAdapters.end(),
                        [adapter](const NoxSimAdapter &a) { return a.index == adapter; });
        if (!known)
            o.fail(QStringLiteral("adapter"),
                   QStringLiteral("no adapter has the index %1").arg(adapter));
    }
    const int primary = static_cast<int>(root.number("primaryAdapter", 0, IndexMax, 0));
    const NoxSimLogger newLogger = noxSimLoggerFromJson(root.child("logger"));
    if (!fault.isEmpty()) {
        if (error)
            *error = path + QStringLiteral(": ") + fault;
        return false;
    }

    adapters = newAdapters;
    displays = newDisplays;
    primaryAdapter = primary;
    globals.clear();
    logger = newLogger;
    m_loaded = true;
    m_refusal.clear();
    m_refusalText.clear();
    return true;
}

std::optional<int> NoxSimMachine::enter(const char *entry, unsigned int code, unsigned int function,
                                        int inputSize, int outputSize)
{
    ensureLoaded();
    VyrSimCall call{};
    std::strncpy(call.entry, entry, sizeof(call.entry) - 1);
    call.code = code;
    call.function = function;
    call.inputSize = inputSize;
    call.outputSize = outputSize;
    calls.push_back(call);
    const int count = ++callCounts[entry];
    for (auto it = failures.begin(); it != failures.end(); ++it) {
        if (it->entry != entry)
            continue;
        if (it->nth == 0)
            return it->code;
        if (it->nth == count) {
            const int result = it->code;
            failures.erase(it);
            return result;
        }
    }
    return std::nullopt;
}

void NoxSimMachine::fail(const char *entry, int nth, int code)
{
    // nth counts from the calls made so far.
    const int base = callCounts[entry];
    failures.push_back({entry, nth == 0 ? 0 : base + nth, code});
}

void NoxSimMachine::resetTestState()
{
    calls.clear();
    failures.clear();
    callCounts.clear();
    lastFrame.clear();
    edidBytesPerRequest = 0;
    auxReplyExtraBytes = 0;
    ddcReplyLengthByte = 0;
}

NoxSimAdapter *NoxSimMachine::adapter(int index)
{
    for (NoxSimAdapter &a : adapters) {
        if (a.index == index)
            return &a;
    }
    return nullptr;
}

NoxSimDisplay *NoxSimMachine::display(int adapterIndex, int displayIndex)
{
    // A display is addressed through any adapter of its graphics device.
    const NoxSimAdapter *a = adapter(adapterIndex);
    if (!a)
        return nullptr;
    for (NoxSimDisplay &d : displays) {
        const NoxSimAdapter *owner = adapter(d.adapter);
        if (d.index == displayIndex && owner && owner->bus == a->bus && owner->device == a->device)
            return &d;
    }
    return nullptr;
}

std::vector<NoxSimDisplay *> NoxSimMachine::displaysOfDevice(int adapterIndex)
{
    std::vector<NoxSimDisplay *> list;
    const NoxSimAdapter *a = adapter(adapterIndex);
    if (!a)
        return list;
    for (NoxSimDisplay &d : displays) {
        const NoxSimAdapter *owner = adapter(d.adapter);
        if (owner && owner->bus == a->bus && owner->device == a->device)
            list.push_back(&d);
    }
    return list;
}

int NoxSimMachine::deviceIndex(int adapterIndex) const
{
    std::vector<std::pair<int, int>> devices;
    for (const NoxSimAdapter &a : adapters) {
        const std::pair<int, int> key{a.bus, a.device};
        if (std::find(devices.begin(), devices.end(), key) == devices.end())
            devices.push_back(key);
        if (a.index == adapterIndex)
            return static_cast<int>(std::find(devices.begin(), devices.end(), key)
                                    - devices.begin());
    }
    return 0;
}

NOXDisplayIdentifier NoxSimMachine::identity(const NoxSimDisplay &display) const
{
    NOXDisplayIdentifier id;
    id.iDisplayLogicalIndex = display.index;
    id.iDisplayPhysicalIndex = display.index;
    id.iDisplayLogicalAdapterIndex = display.adapter;
    id.iDisplayPhysicalAdapterIndex = deviceIndex(display.adapter);
    return id;
}
