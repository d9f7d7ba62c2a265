#include "noxsimmachine.h"

#include "noxsimedids.h"
#include "noxsimsettings.h"
#include "simfile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>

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
    indexMachine();
    m_refusal = QStringLiteral("VYRSIM_NOX_MACHINE: ") + error;
    m_refusalText = m_refusal.toUtf8();
    m_loaded = true;
    qWarning("%s; the simulated driver does not start", m_refusalText.constData());
    return -1;
}

namespace {

// An EDID has at most 256 blocks: a larger file is no EDID. The display holds all of it,
// and hands out one or two blocks a request.
constexpr qint64 EdidMaxBytes = 256 * 128;
constexpr qint64 IndexMax = NoxSimMachine::IndexCount - 1;
constexpr qint64 IntMax = std::numeric_limits<int>::max();
// The route of an MST sink record: port numbers from byte 25 up to the zero that ends
// them, within its 15 bytes, so at most 14 ports, each 1 to 15 (a port number is four
// bits, and a zero would end the route there).
constexpr int RadHopsMax = static_cast<int>(sizeof(tagDI_MST_SINK_INFO::ucRad)) - 1;
// A capabilities request names its offset in 16 bits.
constexpr int CapabilitiesMax = 0xFFFF;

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
    for (const SimFile::Numbered &r : fields.numbered(0xFFFFF, {"register", "registers", 1}))
        map[static_cast<unsigned int>(r.number)] =
            static_cast<unsigned char>(fields.numberOf(r.key, r.value, 0, 0xFF));
    return map;
}

// The EDID of a display: a file beside the machine file, hexadecimal bytes or a sample.
QByteArray displayEdid(SimFile::Fields &o, const QDir &baseDir)
{
    const char *const sources[] = {"edidFile", "edidHex", "edidSample"};
    const char *given = nullptr;
    for (const char *source : sources) {
        if (!o.has(source))
            continue;
        if (given) {
            o.fail(QLatin1String(source), QStringLiteral("is given beside %1: a display has one "
                                                         "EDID")
                                              .arg(QLatin1String(given)));
            return QByteArray();
        }
        given = source;
    }
    if (o.has("edidFile")) {
        const QString name = o.fileName("edidFile");
        if (o.failed())
            return QByteArray();
        const QString path = baseDir.filePath(name);
        QString reason;
        const std::optional<QByteArray> bytes =
            SimFile::readRegularFile(path, EdidMaxBytes, EdidMaxBytes, &reason);
        if (!bytes)
            o.fail(QStringLiteral("edidFile"), SimFile::shown(path) + QLatin1Char(' ') + reason);
        return bytes.value_or(QByteArray());
    }
    if (o.has("edidHex")) {
        const QByteArray hex = o.text("edidHex").toLatin1();
        const QByteArray bytes = QByteArray::fromHex(hex);
        if (bytes.toHex() != hex.toLower())
            o.fail(QStringLiteral("edidHex"), QStringLiteral("is not pairs of hexadecimal digits"));
        else if (bytes.size() > EdidMaxBytes)
            o.fail(QStringLiteral("edidHex"),
                   QStringLiteral("is %1 bytes, more than the %2 of an EDID of 256 blocks")
                       .arg(bytes.size())
                       .arg(EdidMaxBytes));
        return bytes;
    }
    if (o.has("edidSample")) {
        const QString key = o.text("edidSample");
        const QByteArray bytes = sampleEdid(key);
        if (bytes.isEmpty())
            o.fail(QStringLiteral("edidSample"),
                   QStringLiteral("no sample is called \"%1\"").arg(SimFile::shown(key)));
        return bytes;
    }
    return QByteArray();
}

NoxSimAdapter adapterFromJson(SimFile::Fields o, int position)
{
    o.allowOnly({"index", "bus", "device", "function", "vendorId", "present", "xScreen",
                 "driverIndex", "udid", "name", "displayName", "xScreenConfigName", "active",
                 "biosPartNumber", "biosVersion", "biosDate"});
    constexpr auto Latin1 = SimFile::Encoding::Latin1;
    constexpr int TextRoom = sizeof(AdapterInfo::strAdapterName);
    static_assert(sizeof(AdapterInfo::strUDID) == TextRoom
                      && sizeof(AdapterInfo::strDisplayName) == TextRoom
                      && sizeof(AdapterInfo::strXScreenConfigName) == TextRoom
                      && sizeof(NOXBiosInfo::strPartNumber) == TextRoom
                      && sizeof(NOXBiosInfo::strVersion) == TextRoom
                      && sizeof(NOXBiosInfo::strDate) == TextRoom,
                  "the adapter's texts share one limit");
    NoxSimAdapter a;
    // Without an "index", its position: within range, as a machine lists no more adapters
    // than there are indexes.
    a.index = static_cast<int>(o.number("index", 0, IndexMax, position));
    a.bus = static_cast<int>(o.number("bus", 0, 255, 0));
    a.device = static_cast<int>(o.number("device", 0, 31, 0));
    a.function = static_cast<int>(o.number("function", 0, 7, 0));
    a.vendorId = static_cast<int>(o.number("vendorId", 0, 0xFFFF, 0));
    a.present = static_cast<int>(o.number("present", 0, 1, 1));
    a.xScreen = static_cast<int>(o.number("xScreen", 0, IndexMax, position));
    a.driverIndex = static_cast<int>(o.number("driverIndex", 0, IndexMax, position));
    a.udid = o.recordText("udid", TextRoom, Latin1);
    a.name = o.recordText("name", TextRoom, Latin1, QStringLiteral("Simulated adapter"));
    a.displayName = o.recordText("displayName", TextRoom, Latin1);
    a.xScreenConfigName = o.recordText("xScreenConfigName", TextRoom, Latin1);
    a.active = o.flag("active", true);
    a.biosPartNumber = o.recordText("biosPartNumber", TextRoom, Latin1, QStringLiteral("SIM-BIOS"));
    a.biosVersion = o.recordText("biosVersion", TextRoom, Latin1, QStringLiteral("1.0"));
    a.biosDate = o.recordText("biosDate", TextRoom, Latin1, QStringLiteral("2026/01/01"));
    return a;
}

// The MST data of a display: its tree, link count, GUID and route.
void mstFromJson(SimFile::Fields mst, NoxSimDisplay &d)
{
    mst.allowOnly({"treeId", "linkCount", "guid", "rad"});
    d.mst = true;
    d.mstTreeId = static_cast<int>(mst.number("treeId", 0, IntMax, 0));
    d.mstLinkCount = static_cast<int>(mst.number("linkCount", 0, 15, 0));
    const QByteArray guidHex = mst.text("guid").toLatin1();
    d.mstGuid = QByteArray::fromHex(guidHex);
    if (mst.has("guid") && (d.mstGuid.toHex() != guidHex.toLower() || d.mstGuid.size() != 16))
        mst.fail(QStringLiteral("guid"),
                 QStringLiteral("is not 16 bytes in 32 hexadecimal digits"));
    // A sink hangs from a port of a branch device: its route names that port, and the
    // ports of the branches before it. An empty route addresses the first branch device
    // itself, no sink of it.
    const SimFile::Json rad = mst.neededList("rad");
    if (mst.failed())
        return;
    if (rad.size() == 0)
        mst.fail(QStringLiteral("rad"),
                 QStringLiteral("is empty: the route of an MST sink names 1 to %1 ports (an "
                                "empty one addresses the first branch device, not a sink)")
                     .arg(RadHopsMax));
    if (!mst.atMost(QStringLiteral("rad"), rad.size(), RadHopsMax, QStringLiteral("hops"),
                    QStringLiteral("the route of an MST sink record holds %1 ports and the zero "
                                   "that ends them")
                        .arg(RadHopsMax)))
        return;
    for (int i = 0; i < rad.size(); ++i) {
        // A port 0 would end the route in the record, and the hops after it would be lost.
        const qint64 port = mst.numberOf(QStringLiteral("rad[%1]").arg(i), rad.at(i), 1, 15, 1,
                                         QStringLiteral("the route of an MST sink record ends "
                                                        "at its first zero, and a port number "
                                                        "is four bits"));
        d.mstRad.append(static_cast<char>(port));
    }
}

// Reads a display of the machine; modesLeft counts down the modes the machine may still
// offer.
NoxSimDisplay displayFromJson(SimFile::Fields o, int position, const QDir &baseDir, int &modesLeft)
{
    o.allowOnly({"adapter",         "index",       "controller", "name",
                 "manufacturer",    "connected",   "mapped",     "type",
                 "outputType",      "connector",   "signalType", "edidBytesPerRequest",
                 "serialNumber",    "edidFile",    "edidHex",    "edidSample",
                 "modes",           "currentMode", "dpcd",       "branchDpcd",
                 "ddcCapabilities", "vcp",         "mst",        "settings"});
    constexpr auto Latin1 = SimFile::Encoding::Latin1;
    NoxSimDisplay d;
    d.adapter = static_cast<int>(o.needed("adapter", 0, IndexMax));
    // Without an "index", its position (within range, as for adapters), which another
    // display of the device may name as well: refused below.
    d.index = static_cast<int>(o.number("index", 0, IndexMax, position));
    // The controllers and connectors are bits of 32-bit masks.
    d.controller = static_cast<int>(o.number("controller", -1, 31, -1));
    // The shortest record that carries the name is the DDC information's.
    d.name = o.recordText("name", sizeof(NOXDDCInfo::cDisplayName), Latin1,
                          QStringLiteral("Simulated display"));
    d.manufacturer =
        o.recordText("manufacturer", sizeof(NOXDisplayInfo::strDisplayManufacturerName), Latin1,
                     QStringLiteral("Simulated"));
    d.connected = o.flag("connected", true);
    d.mapped = o.flag("mapped", d.controller >= 0);
    d.type = static_cast<int>(o.number("type", 0, IntMax, 0));
    d.outputType = static_cast<int>(o.number("outputType", 0, IntMax, 0));
    d.connector = static_cast<int>(o.number("connector", 0, 30, 0));
    d.signalType = static_cast<uint32_t>(o.number("signalType", 0, IntMax, 0));
    d.edidBytesPerRequest = static_cast<int>(o.oneOf("edidBytesPerRequest", {128, 256}, 128));
    d.serialNumber = static_cast<uint32_t>(o.number("serialNumber", 0, 0xFFFFFFFF, 0));
    d.edid = displayEdid(o, baseDir);
    const SimFile::Json modeArray = o.list("modes");
    // Every display of an adapter lists the modes of all of them, so their number is
    // bounded for the whole machine, before any is read.
    if (modeArray.size() > modesLeft)
        o.fail(QStringLiteral("modes"),
               QStringLiteral("%1 modes make %2 in all, more than the %3 a driver reports")
                   .arg(modeArray.size())
                   .arg(NoxSimMachine::ModeCount - modesLeft + modeArray.size())
                   .arg(NoxSimMachine::ModeCount));
    modesLeft -= modeArray.size();
    for (int i = 0; i < modeArray.size() && modesLeft >= 0; ++i) {
        SimFile::Fields m = o.entry("modes", modeArray, i);
        m.allowOnly({"width", "height", "refresh", "depth"});
        NoxSimMode mode;
        mode.width = static_cast<int>(m.needed("width", 0, 0xFFFF));
        mode.height = static_cast<int>(m.needed("height", 0, 0xFFFF));
        // The mode record holds the rate as a 32-bit float.
        mode.refresh = m.floatNumber("refresh", 0, 1000, 60.0f);
        mode.depth = static_cast<int>(m.number("depth", 1, 64, 32));
        d.modes.push_back(mode);
    }
    if (o.has("currentMode") && d.modes.isEmpty())
        o.fail(QStringLiteral("currentMode"), QStringLiteral("names a mode of a display that has "
                                                             "none"));
    d.currentMode =
        static_cast<int>(o.number("currentMode", 0, std::max(0, d.modes.size() - 1), 0));
    d.dpcd = registerMap(o.child("dpcd"));
    d.branchDpcd = registerMap(o.child("branchDpcd"));
    // Handed out as bytes, from the offset a request names.
    d.ddcCapabilities =
        o.latin1Bytes("ddcCapabilities", CapabilitiesMax,
                      QStringLiteral("a capabilities request reaches (its offset is 16 bits)"));
    SimFile::Fields vcp = o.child("vcp");
    for (const SimFile::Numbered &v : vcp.numbered(0xFF, {"code", "codes", 1})) {
        const SimFile::Json pair = v.value;
        if (!pair.isList() || pair.size() != 2) {
            vcp.fail(v.key, QStringLiteral("is not [current, maximum]"));
            break;
        }
        const QString key = v.key + QStringLiteral("[%1]");
        d.vcp[static_cast<int>(v.number)] = {
            static_cast<int>(vcp.numberOf(key.arg(0), pair.at(0), 0, 0xFFFF)),
            static_cast<int>(vcp.numberOf(key.arg(1), pair.at(1), 0, 0xFFFF))};
    }
    if (o.has("mst"))
        mstFromJson(o.child("mst"), d);
    SimFile::Fields settings = o.child("settings");
    for (int i = 0; i < settings.json().size(); ++i) {
        const SimFile::Json value = settings.json().at(i);
        const QString key = value.name();
        const NoxSimSetting *setting = noxSimSetting(key);
        if (!setting) {
            settings.fail(key, QStringLiteral("is not a known setting"));
            break;
        }
        // Kept as an int, as the entry points set them: a 32-bit word as its bits.
        d.settings[key.toStdString()] = static_cast<int>(
            static_cast<uint32_t>(settings.numberOf(key, value, setting->min, setting->max)));
    }
    return d;
}

} // namespace

bool NoxSimMachine::loadFile(const QString &path, QString *error)
{
    QString reason;
    const std::optional<SimFile::JsonDocument> document = SimFile::readMachineFile(path, &reason);
    if (!document) {
        if (error)
            *error = SimFile::shown(path) + QLatin1Char(' ') + reason;
        return false;
    }
    const QDir baseDir = QFileInfo(path).absoluteDir();
    QString fault;
    SimFile::Fields root(document->root(), QString(), &fault);
    root.allowOnly({"primaryAdapter", "adapters", "displays", "logger"});

    // Every entry is read once and checked against tables of the indexes seen so far, and
    // reading stops at the first fault: a file of many entries is read, or refused, in
    // time linear in its size.
    std::vector<NoxSimAdapter> newAdapters;
    const SimFile::Json adapterArray = root.neededList("adapters");
    root.atMost(QStringLiteral("adapters"), adapterArray.size(), IndexCount,
                QStringLiteral("adapters"),
                QStringLiteral("adapter indexes 0 to %1").arg(IndexMax));
    QVector<int> adapterEntry(IndexCount, -1);  // adapter index -> entry
    std::map<std::pair<int, int>, int> devices; // bus and device number -> device
    QVector<int> deviceOfAdapter(IndexCount, -1);
    for (int i = 0; i < adapterArray.size() && fault.isEmpty(); ++i) {
        SimFile::Fields o = root.entry("adapters", adapterArray, i);
        const NoxSimAdapter a = adapterFromJson(o, i);
        if (!fault.isEmpty())
            break;
        if (adapterEntry[a.index] >= 0)
            o.fail(QStringLiteral("index"), QStringLiteral("%1 is also the index of adapters[%2]")
                                                .arg(a.index)
                                                .arg(adapterEntry[a.index]));
        adapterEntry[a.index] = i;
        const int next = static_cast<int>(devices.size());
        deviceOfAdapter[a.index] =
            devices.emplace(std::make_pair(a.bus, a.device), next).first->second;
        newAdapters.push_back(a);
    }

    std::vector<NoxSimDisplay> newDisplays;
    const SimFile::Json displayArray = root.neededList("displays");
    // Counted before any display is read: a list longer than any machine's takes no time.
    if (fault.isEmpty())
        root.atMost(QStringLiteral("displays"), displayArray.size(), IndexCount,
                    QStringLiteral("displays"),
                    QStringLiteral("display indexes 0 to %1").arg(IndexMax));
    int modesLeft = ModeCount;
    // device, display index -> entry
    QVector<QVector<int>> displayEntry(static_cast<int>(devices.size()),
                                       QVector<int>(IndexCount, -1));
    for (int i = 0; i < displayArray.size() && fault.isEmpty(); ++i) {
        SimFile::Fields o = root.entry("displays", displayArray, i);
        NoxSimDisplay d = displayFromJson(o, i, baseDir, modesLeft);
        if (!fault.isEmpty())
            break;
        const int device = deviceOfAdapter[d.adapter];
        if (device < 0) {
            o.fail(QStringLiteral("adapter"),
                   QStringLiteral("no adapter has the index %1").arg(d.adapter));
            break;
        }
        // Displays are addressed by index through any adapter of their graphics device.
        int &entry = displayEntry[device][d.index];
        if (entry >= 0) {
            const NoxSimAdapter &a = newAdapters[static_cast<size_t>(adapterEntry[d.adapter])];
            o.fail(QStringLiteral("index"),
                   QStringLiteral("%1 is also the index of displays[%2], a display of the same "
                                  "graphics device (bus %3, device %4)")
                       .arg(d.index)
                       .arg(entry)
                       .arg(a.bus)
                       .arg(a.device));
        }
        entry = i;
        newDisplays.push_back(std::move(d));
    }
    const int primary = static_cast<int>(root.number("primaryAdapter", 0, IndexMax, 0));
    if (fault.isEmpty() && root.has("primaryAdapter") && adapterEntry[primary] < 0)
        root.fail(QStringLiteral("primaryAdapter"),
                  QStringLiteral("no adapter has the index %1").arg(primary));
    const NoxSimLogger newLogger = noxSimLoggerFromJson(root.child("logger"));
    if (!fault.isEmpty()) {
        if (error)
            *error = SimFile::shown(path) + QStringLiteral(": ") + fault;
        return false;
    }

    adapters = std::move(newAdapters);
    displays = std::move(newDisplays);
    indexMachine();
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

void NoxSimMachine::indexMachine()
{
    m_adapterAt.fill(-1, IndexCount);
    m_deviceOfAdapter.fill(-1, IndexCount);
    std::map<std::pair<int, int>, int> devices; // bus and device number -> position
    for (size_t i = 0; i < adapters.size(); ++i) {
        const NoxSimAdapter &a = adapters[i];
        if (a.index < 0 || a.index >= IndexCount || m_adapterAt[a.index] >= 0)
            continue;
        m_adapterAt[a.index] = static_cast<int>(i);
        const int next = static_cast<int>(devices.size());
        m_deviceOfAdapter[a.index] =
            devices.emplace(std::make_pair(a.bus, a.device), next).first->second;
    }
    const int deviceCount = static_cast<int>(devices.size());
    m_onDevice.fill({}, deviceCount);
    m_displayAt.fill(QVector<int>(IndexCount, -1), deviceCount);
    for (size_t i = 0; i < displays.size(); ++i) {
        const NoxSimDisplay &d = displays[i];
        const int device = deviceOf(d.adapter);
        if (device < 0)
            continue;
        m_onDevice[device].append(static_cast<int>(i));
        if (d.index >= 0 && d.index < IndexCount && m_displayAt[device][d.index] < 0)
            m_displayAt[device][d.index] = static_cast<int>(i);
    }
}

int NoxSimMachine::deviceOf(int adapterIndex) const
{
    if (adapterIndex < 0 || adapterIndex >= m_deviceOfAdapter.size())
        return -1;
    return m_deviceOfAdapter[adapterIndex];
}

NoxSimAdapter *NoxSimMachine::adapter(int index)
{
    if (index < 0 || index >= m_adapterAt.size() || m_adapterAt[index] < 0)
        return nullptr;
    return &adapters[static_cast<size_t>(m_adapterAt[index])];
}

NoxSimDisplay *NoxSimMachine::display(int adapterIndex, int displayIndex)
{
    // A display is addressed through any adapter of its graphics device.
    const int device = deviceOf(adapterIndex);
    if (device < 0 || displayIndex < 0 || displayIndex >= IndexCount)
        return nullptr;
    const int at = m_displayAt[device][displayIndex];
    return at < 0 ? nullptr : &displays[static_cast<size_t>(at)];
}

std::vector<NoxSimDisplay *> NoxSimMachine::displaysOfDevice(int adapterIndex)
{
    std::vector<NoxSimDisplay *> list;
    const int device = deviceOf(adapterIndex);
    if (device < 0)
        return list;
    list.reserve(static_cast<size_t>(m_onDevice[device].size()));
    for (int at : m_onDevice[device])
        list.push_back(&displays[static_cast<size_t>(at)]);
    return list;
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
