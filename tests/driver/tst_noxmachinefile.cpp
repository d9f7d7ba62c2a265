// Machine files the simulated driver control library must refuse: a file that is not
// one, not JSON, lacks a needed field, holds a field or a setting it does not know, a
// number out of its range (judged as written, a fraction however near a whole number) or
// a text its record cannot carry, names an EDID file that is not one, holds more adapters,
// displays, modes, route hops or log categories than a driver reports, an MST sink without
// a route, gives one index, register or code twice (however spelt) or one name twice in an
// object. Each refusal names the file and the reason in one line, what it quotes of the
// file escaped, on the error output and in the binding's log, and leaves no machine at all
// (never the demo machine); nothing hangs and nothing grows. A good file loads, and the
// library reports every adapter, display, mode, EDID byte, register, route and setting it
// holds.

#include "badfiles.h"
#include "noxtestsupport.h"
#include "noxtext.h"
#include "vyrtestutil.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <optional>

using namespace NoxTest;
using VyrTest::BadFile;

Q_DECLARE_METATYPE(BadFile)

namespace {

// Where an EDID file named by a row goes in the machine file.
const char EdidPlaceholder[] = "@EDID@";

// An EDID file beside the machine files, named as an unpaired surrogate would be encoded
// if it were taken as '?'.
const char LoneSurrogateFile[] = "lone?.bin";

using Change = std::function<void(QJsonObject &root, QJsonObject &adapter, QJsonObject &display)>;

// A machine of one adapter with one display, after change. A list that change sets to
// null is left out.
QByteArray machine(const Change &change = {})
{
    QJsonObject root;
    QJsonObject adapter{{"index", 0}, {"bus", 1}, {"device", 0}, {"name", "Adapter A"}};
    QJsonObject display{{"adapter", 0},
                        {"index", 0},
                        {"controller", 0},
                        {"name", "Display A"},
                        {"signalType", 10},
                        {"connector", 12},
                        {"edidSample", "tv"},
                        {"modes", QJsonArray{QJsonObject{{"width", 1920}, {"height", 1080}}}}};
    if (change)
        change(root, adapter, display);
    const QString adapters = QStringLiteral("adapters");
    const QString displays = QStringLiteral("displays");
    if (!root.contains(adapters))
        root.insert(adapters, QJsonArray{adapter});
    if (!root.contains(displays))
        root.insert(displays, QJsonArray{display});
    for (const QString &list : {adapters, displays}) {
        if (root.value(list).isNull())
            root.remove(list);
    }
    return QJsonDocument(root).toJson();
}

// The machine with one field of its display set (or taken out, for an undefined value).
// An EDID given so takes the place of the display's sample.
QByteArray displayWith(const char *key, const QJsonValue &value)
{
    return machine([&](QJsonObject &, QJsonObject &, QJsonObject &display) {
        const QLatin1String name(key);
        if (name == QLatin1String("edidFile") || name == QLatin1String("edidHex"))
            display.remove(QStringLiteral("edidSample"));
        if (value.isUndefined())
            display.remove(QLatin1String(key));
        else
            display.insert(QLatin1String(key), value);
    });
}

// The machine with one field of its display spelt as raw JSON text: what a JSON library
// would not write so (escapes of control characters or of unpaired surrogates, numbers of
// more digits than a double keeps).
QByteArray displayWithRaw(const char *key, const QByteArray &value)
{
    return displayWith(key, QStringLiteral("@RAW@")).replace("\"@RAW@\"", value);
}

// The machine with a field of its display whose name is raw JSON text.
QByteArray displayWithRawName(const QByteArray &name)
{
    return displayWith("@NAME@", 1).replace("\"@NAME@\"", '"' + name + '"');
}

// The machine with one mode whose refresh rate is raw JSON text.
QByteArray refreshOf(const QByteArray &refresh)
{
    return displayWith("modes", QJsonArray{QJsonObject{
                                    {"width", 640}, {"height", 480}, {"refresh", "@RAW@"}}})
        .replace("\"@RAW@\"", refresh);
}

QByteArray adapterWith(const char *key, const QJsonValue &value)
{
    return machine([&](QJsonObject &, QJsonObject &adapter, QJsonObject &) {
        adapter.insert(QLatin1String(key), value);
    });
}

// The machine with one of its lists set to value (null: left out).
QByteArray rootWith(const char *key, const QJsonValue &value)
{
    return machine([&](QJsonObject &root, QJsonObject &, QJsonObject &) {
        root.insert(QLatin1String(key), value);
    });
}

// Adapters of the given PCI bus numbers, indexed by position unless given.
QJsonArray adapters(const QList<int> &buses, const QList<int> &indexes = {})
{
    QJsonArray list;
    for (int i = 0; i < buses.size(); ++i)
        list.append(QJsonObject{{"index", indexes.value(i, i)}, {"bus", buses.at(i)}});
    return list;
}

// A display of the adapter with that index (none: no "index") and modes.
QJsonObject display(int adapter, int index, int modes = 0)
{
    QJsonObject d{{"adapter", adapter}};
    if (index >= 0)
        d.insert(QStringLiteral("index"), index);
    QJsonArray list;
    for (int i = 0; i < modes; ++i)
        list.append(QJsonObject{{"width", 640 + i}, {"height", 480}});
    if (modes > 0)
        d.insert(QStringLiteral("modes"), list);
    return d;
}

QByteArray machineOf(const QJsonArray &adapterList, const QJsonArray &displayList,
                     const QJsonObject &logger = {})
{
    QJsonObject root{{"adapters", adapterList}, {"displays", displayList}};
    if (!logger.isEmpty())
        root.insert(QStringLiteral("logger"), logger);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// A logger of that many categories, each of that many minor categories.
QJsonObject logger(int categories, int minors)
{
    QJsonArray list;
    for (int i = 0; i < categories; ++i) {
        QJsonArray minorList;
        for (int j = 0; j < minors; ++j)
            minorList.append(QJsonObject{{"id", j}, {"name", QStringLiteral("M%1").arg(j)}});
        list.append(
            QJsonObject{{"id", i}, {"name", QStringLiteral("C%1").arg(i)}, {"minors", minorList}});
    }
    return QJsonObject{{"categories", list}};
}

// One adapter and count displays of it without an index, written out as text: a JSON
// document of that many entries takes long to build.
QByteArray displaysWithoutIndex(int count)
{
    QByteArray list;
    list.reserve(count * 15);
    for (int i = 0; i < count; ++i)
        list += i ? ",{\"adapter\":0}" : "{\"adapter\":0}";
    return "{\"adapters\":[{\"index\":0,\"bus\":1}],\"displays\":[" + list + "]}";
}

// count bytes in hexadecimal, each made from seed and its place.
QString hexBytes(int count, int seed)
{
    QByteArray bytes(count, '\0');
    for (int i = 0; i < count; ++i)
        bytes[i] = static_cast<char>((seed * 31 + i) & 0xFF);
    return QString::fromLatin1(bytes.toHex());
}

// An MST route of that many hops, each port from 1 to 15, made from seed.
QJsonArray route(int hops, int seed)
{
    QJsonArray rad;
    for (int i = 0; i < hops; ++i)
        rad.append((seed + i) % 15 + 1);
    return rad;
}

// A machine at every limit: 256 adapters, 256 displays on two graphics devices (their
// indexes 0 to 127 on each), 4096 modes, 32 log categories of 32 minor ones; each display
// with an EDID of one to four blocks (the first of 256) and an MST route of up to 14 hops;
// texts as long as their records hold, in Latin-1; registers and codes in each notation.
QByteArray machineAtTheLimits()
{
    QList<int> buses;
    for (int i = 0; i < 256; ++i)
        buses << i;
    QJsonArray adapterList = adapters(buses);
    QJsonObject first = adapterList.at(0).toObject();
    first.insert(QStringLiteral("name"), QString(254, QChar(0xE9)) + 'x');
    first.insert(QStringLiteral("udid"), QString(255, 'u'));
    adapterList.replace(0, first);
    QJsonArray displays;
    for (int i = 0; i < 256; ++i) {
        QJsonObject d = display(i % 2, i / 2, 16);
        d.insert(QStringLiteral("edidHex"), hexBytes(128 * (i ? i % 4 + 1 : 256), i));
        d.insert(QStringLiteral("mst"), QJsonObject{{"treeId", i},
                                                    {"linkCount", 15},
                                                    {"guid", hexBytes(16, i)},
                                                    {"rad", route(i % 14 + 1, i)}});
        displays.append(d);
    }
    QJsonObject notations = displays.at(1).toObject();
    notations.insert(QStringLiteral("name"), QString(126, QChar(0xFF)) + 'y');
    notations.insert(QStringLiteral("dpcd"),
                     QJsonObject{{"0x10", 1}, {"17", "0x2"}, {"022", 3}, {"0xFFFFF", 255}});
    notations.insert(QStringLiteral("branchDpcd"), QJsonObject{{"0x10", 4}, {"0x11", 5}});
    notations.insert(QStringLiteral("vcp"),
                     QJsonObject{{"0x10", QJsonArray{50, 100}}, {"18", QJsonArray{1, 2}}});
    displays.replace(1, notations);
    return machineOf(adapterList, displays, logger(32, 32));
}

// The EDID bytes a display of the machine file gives.
QByteArray expectedEdid(const QJsonObject &display, const QDir &base)
{
    if (display.contains(QStringLiteral("edidHex")))
        return QByteArray::fromHex(display.value(QStringLiteral("edidHex")).toString().toLatin1());
    if (display.contains(QStringLiteral("edidFile")))
        return VyrTest::readFile(
            base.filePath(display.value(QStringLiteral("edidFile")).toString()));
    // The one sample the rows name.
    if (display.value(QStringLiteral("edidSample")).toString() == QLatin1String("tv"))
        return VyrTest::readFile(VyrTest::samplesDir()
                                 + QStringLiteral("/cta-basic-sny4803-3.bin"));
    return QByteArray();
}

// Every EDID byte the library hands out for a display, block by block.
QByteArray reportedEdid(NoxInterface &nox, int adapter, int display)
{
    QByteArray bytes;
    for (int block = 0; block < 256; ++block) {
        NOXDisplayEDIDData data{};
        data.iSize = sizeof data;
        data.iBlockIndex = block;
        if (!nox.DisplayGetEDIDData(adapter, display, &data) || data.iEDIDSize <= 0)
            break;
        bytes += QByteArray(data.cEDIDData, std::min<int>(data.iEDIDSize, 128));
    }
    return bytes;
}

// A register of a display's DPCD (through its branch), as the AUX entry point reads it.
int reportedRegister(NoxInterface &nox, int adapter, int display, bool branch, int address)
{
    NOXDisplayNativeAUXChannelData data{};
    data.iSize = sizeof data;
    data.iCommand = branch ? 2 : 0;
    data.iAddress = address;
    data.iByteCount = 1;
    return nox.DisplayAccessNativeAux(adapter, display, &data) ? data.ucData[0] : -1;
}

// A number of the file: a JSON number or a number in C notation.
qint64 wholeIn(const QJsonValue &value)
{
    return value.isString() ? value.toString().toLongLong(nullptr, 0)
                            : static_cast<qint64>(value.toDouble());
}

// The value of a field of an entry of the file.
int numberIn(const QJsonObject &object, const char *key, int fallback)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isUndefined() ? fallback : static_cast<int>(wholeIn(value));
}

// A refresh rate of the file: a JSON number, or a string in C notation, whole or not.
float refreshIn(const QJsonObject &mode)
{
    const QJsonValue value = mode.value(QStringLiteral("refresh"));
    if (!value.isString())
        return static_cast<float>(value.toDouble(60));
    bool whole = false;
    const qint64 number = value.toString().toLongLong(&whole, 0);
    return whole ? static_cast<float>(number) : value.toString().toFloat();
}

// A setting of a display as the library reports it, through the entry point or escape that
// answers it; nothing when no reader here knows the setting.
std::optional<qint64> reportedSetting(NoxInterface &nox, int adapter, int display,
                                      const QString &key)
{
    int value = 0;
    int unused[10] = {};
    bool ok = false;
    const QRegularExpressionMatch family =
        QRegularExpression(QStringLiteral("^(adjustment|color|property)(-?[0-9]+)(expansion)?$"))
            .match(key);
    const qint64 number = family.captured(2).toLongLong();
    if (key == QLatin1String("dpLanes") || key == QLatin1String("dpLinkRate")) {
        tagZOVRETH_DPGETSETLINKPARAMS params{};
        ok = nox.DisplayGetLinkParams(adapter, display, &params);
        return ok ? std::optional<qint64>(key == QLatin1String("dpLanes") ? params.ulNumberOfLinks
                                                                          : params.ulLinkRate)
                  : std::nullopt;
    }
    if (key == QLatin1String("pixelFormat"))
        ok = nox.DisplayGetPixelFormat(adapter, display, &value);
    else if (key == QLatin1String("ditherState"))
        ok = nox.DisplayGetDitherState(adapter, display, &value);
    else if (key == QLatin1String("overscan"))
        ok = nox.DisplayGetOverscan(adapter, display, &value, unused, unused, unused, unused);
    else if (key == QLatin1String("positionX") || key == QLatin1String("positionY"))
        ok = nox.DisplayGetPosition(adapter, display, key.endsWith('X') ? &value : unused,
                                    key.endsWith('Y') ? &value : unused, unused, unused, unused,
                                    unused, unused, unused, unused, unused);
    else if (family.captured(1) == QLatin1String("adjustment"))
        ok = nox.DisplayGetAdjustmentData(adapter, display, static_cast<unsigned long>(number),
                                          &value);
    else if (family.captured(1) == QLatin1String("color"))
        ok = nox.DisplayGetColor(adapter, display, static_cast<int>(number), &value, unused, unused,
                                 unused, unused);
    else if (family.captured(1) == QLatin1String("property")) {
        NOXDisplayProperty property{};
        property.iSize = sizeof property;
        property.iPropertyType = static_cast<int>(number);
        ok = nox.DisplayGetProperty(adapter, display, &property);
        value = family.captured(3).isEmpty() ? property.iCurrent : property.iExpansionMode;
    } else
        return std::nullopt;
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// Compares what the bound library reports with the machine file: every adapter, every
// display of it with its texts, modes, EDID bytes, DPCD registers and MST route.
void checkMachine(NoxInterface &nox, const QJsonObject &root, const QDir &base)
{
    const QJsonArray adapterList = root.value(QStringLiteral("adapters")).toArray();
    const QJsonArray displayList = root.value(QStringLiteral("displays")).toArray();
    QCOMPARE(nox.GetNumberOfAdapers(), adapterList.size());
    QVector<AdapterInfo> records(adapterList.size());
    if (!records.isEmpty())
        QVERIFY(nox.AdaptersGetInfoEx(
            records.data(),
            static_cast<unsigned int>(static_cast<size_t>(records.size()) * sizeof(AdapterInfo))));
    QMap<int, AdapterInfo> adapterAt;
    for (const AdapterInfo &record : records)
        adapterAt.insert(record.iAdapterIndex, record);
    for (int i = 0; i < adapterList.size(); ++i) {
        const QJsonObject a = adapterList.at(i).toObject();
        const AdapterInfo record = adapterAt.value(numberIn(a, "index", i));
        QCOMPARE(record.iBusNumber, numberIn(a, "bus", 0));
        QCOMPARE(record.iDeviceNumber, numberIn(a, "device", 0));
        QCOMPARE(noxText(record.strAdapterName),
                 a.value(QStringLiteral("name")).toString(QStringLiteral("Simulated adapter")));
        QCOMPARE(noxText(record.strUDID), a.value(QStringLiteral("udid")).toString());
    }

    // The displays of each adapter that names some, and the modes of each.
    QMap<int, QMap<int, NOXDisplayInfo>> displaysOf;
    QMap<int, QMultiMap<int, NOXMode>> modesOf;
    for (const QJsonValue &value : displayList) {
        const int adapter = numberIn(value.toObject(), "adapter", 0);
        if (displaysOf.contains(adapter))
            continue;
        int count = 0;
        NOXDisplayInfo *infos = nullptr;
        QVERIFY(nox.DisplaysGetInfoEx(adapter, &count, &infos));
        for (int i = 0; i < count; ++i)
            displaysOf[adapter].insert(infos[i].displayID.iDisplayLogicalIndex, infos[i]);
        nox.NoxMemmoryFree(infos);
        NOXMode *modes = nullptr;
        QVERIFY(nox.pri_DisplayGetModeList(adapter, &count, &modes));
        // Inserted last first: values() lists the last inserted first, so in the file's order.
        for (int i = count - 1; i >= 0; --i)
            modesOf[adapter].insert(modes[i].displayID.iDisplayLogicalIndex, modes[i]);
        nox.NoxMemmoryFree(modes);
    }
    for (int i = 0; i < displayList.size(); ++i) {
        const QJsonObject d = displayList.at(i).toObject();
        const int adapter = numberIn(d, "adapter", 0);
        const int index = numberIn(d, "index", i);
        const QString where = QStringLiteral("displays[%1]").arg(i);
        QVERIFY2(displaysOf[adapter].contains(index), qPrintable(where));
        const NOXDisplayInfo info = displaysOf[adapter].value(index);
        QCOMPARE(noxText(info.strDisplayName),
                 d.value(QStringLiteral("name")).toString(QStringLiteral("Simulated display")));
        QCOMPARE(info.iDisplayConnector, numberIn(d, "connector", 0));

        const QJsonArray modeList = d.value(QStringLiteral("modes")).toArray();
        const QList<NOXMode> modes = modesOf[adapter].values(index);
        QCOMPARE(modes.size(), modeList.size());
        for (int m = 0; m < modes.size(); ++m) {
            const QJsonObject mode = modeList.at(m).toObject();
            QCOMPARE(modes[m].iXRes, numberIn(mode, "width", -1));
            QCOMPARE(modes[m].iYRes, numberIn(mode, "height", -1));
            QCOMPARE(modes[m].iColourDepth, numberIn(mode, "depth", 32));
            QCOMPARE(modes[m].fRefreshRate, refreshIn(mode));
        }

        const QByteArray edid = reportedEdid(nox, adapter, index);
        QVERIFY2(edid == expectedEdid(d, base),
                 qPrintable(where + QStringLiteral(": %1 EDID bytes").arg(edid.size())));

        for (const bool branch : {false, true}) {
            const QJsonObject registers =
                d.value(branch ? QStringLiteral("branchDpcd") : QStringLiteral("dpcd")).toObject();
            for (auto it = registers.begin(); it != registers.end(); ++it) {
                const int address = it.key().toInt(nullptr, 0);
                QCOMPARE(reportedRegister(nox, adapter, index, branch, address),
                         numberIn(registers, qPrintable(it.key()), -1));
            }
        }

        tagDI_MST_SINK_INFO sink{};
        const bool mst = nox.DisplayGetMstDeviceInfo(adapter, index, &sink);
        QCOMPARE(mst, d.contains(QStringLiteral("mst")));
        if (mst) {
            const QJsonObject o = d.value(QStringLiteral("mst")).toObject();
            QByteArray rad(sizeof sink.ucRad, '\0');
            const QJsonArray hops = o.value(QStringLiteral("rad")).toArray();
            for (int h = 0; h < hops.size(); ++h)
                rad[h] = static_cast<char>(hops.at(h).toInt());
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(sink.ucRad), sizeof sink.ucRad),
                     rad);
            QCOMPARE(int(sink.ucLinkCount), numberIn(o, "linkCount", 0));
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(sink.ucGuid), sizeof sink.ucGuid),
                     QByteArray::fromHex(o.value(QStringLiteral("guid"))
                                             .toString(QString(32, QLatin1Char('0')))
                                             .toLatin1()));
        }

        const QJsonObject settings = d.value(QStringLiteral("settings")).toObject();
        for (auto it = settings.begin(); it != settings.end(); ++it) {
            const std::optional<qint64> reported = reportedSetting(nox, adapter, index, it.key());
            QVERIFY2(reported, qPrintable(where + QStringLiteral(".settings.") + it.key()));
            QCOMPARE(*reported, wholeIn(it.value()));
        }
    }
}

} // namespace

class tst_NoxMachineFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void badMachineFile_data();
    void badMachineFile();

private:
    SimLibrary m_sim;
    QTemporaryDir m_dir;
};

void tst_NoxMachineFile::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QFile::copy(VyrTest::samplesDir() + QStringLiteral("/cta-basic-sny4803-3.bin"),
                        m_dir.filePath(QLatin1String(LoneSurrogateFile))));
}

void tst_NoxMachineFile::init()
{
    QVERIFY(m_sim.loaded);
    QVERIFY(m_dir.isValid());
}

void tst_NoxMachineFile::cleanup()
{
    qunsetenv("VYRSIM_NOX_MACHINE");
    m_sim.reset();
}

void tst_NoxMachineFile::badMachineFile_data()
{
    QTest::addColumn<BadFile>("machineFile"); // the machine file itself, when bad
    QTest::addColumn<BadFile>("edidFile");    // the display's edidFile, when bad
    QTest::addColumn<QByteArray>("content");  // the machine file otherwise
    QTest::addColumn<QString>("fault"); // what the refusal says after the path; empty: it loads

    for (const VyrTest::NamedBadFile &file : VyrTest::BadFiles) {
        QTest::addRow("machine file %s", file.name)
            << file.kind << BadFile::None << QByteArray() << QString();
        QTest::addRow("edidFile %s", file.name)
            << BadFile::None << file.kind << displayWith("edidFile", EdidPlaceholder)
            << QStringLiteral(": displays[0].edidFile: ");
    }

    const auto row = [](const char *name, const QByteArray &content, const char *fault) {
        QTest::newRow(name) << BadFile::None << BadFile::None << content
                            << QString::fromUtf8(fault);
    };
    row("not JSON", "{\"adapters\": [", " is not JSON: ");
    row("not an object", "[1, 2]", " is not a JSON object");
    row("no adapters", rootWith("adapters", QJsonValue::Null), ": lacks \"adapters\"");
    row("no displays", rootWith("displays", QJsonValue::Null), ": lacks \"displays\"");
    row("adapters not a list", rootWith("adapters", QJsonObject()), ": adapters: is not a list");
    row("display without adapter", displayWith("adapter", QJsonValue::Undefined),
        ": displays[0]: lacks \"adapter\"");
    row("display of an unknown adapter", displayWith("adapter", 3),
        ": displays[0].adapter: no adapter has the index 3");
    row("mode without width", displayWith("modes", QJsonArray{QJsonObject{{"height", 1080}}}),
        ": displays[0].modes[0]: lacks \"width\"");
    row("connector 40", displayWith("connector", 40),
        ": displays[0].connector: 40 is out of range (0 to 30)");
    row("negative connector", displayWith("connector", -1),
        ": displays[0].connector: -1 is out of range (0 to 30)");
    row("controller 32", displayWith("controller", 32),
        ": displays[0].controller: 32 is out of range (-1 to 31)");
    row("negative bus", adapterWith("bus", -1), ": adapters[0].bus: -1 is out of range (0 to 255)");
    row("PCI device 32 in C notation", adapterWith("device", "0x20"),
        ": adapters[0].device: \"0x20\" is out of range (0 to 31)");
    row("negative index", displayWith("index", -2),
        ": displays[0].index: -2 is out of range (0 to 255)");
    row("fraction", displayWith("connector", 1.5),
        ": displays[0].connector: 1.5 is not a whole number");
    row("number beyond 64 bits", displayWith("serialNumber", 1e30),
        ": displays[0].serialNumber: 1e+30 is out of range (0 to 4294967295)");
    row("serial number beyond 32 bits", displayWith("serialNumber", 4294967296.0),
        ": displays[0].serialNumber: 4294967296 is out of range (0 to 4294967295)");
    row("text that is no number", displayWith("connector", "ten"),
        ": displays[0].connector: \"ten\" is not a number");
    row("EDID read by 200 bytes", displayWith("edidBytesPerRequest", 200),
        ": displays[0].edidBytesPerRequest: 200 is neither 128 nor 256");
    row("current mode past the modes", displayWith("currentMode", 1),
        ": displays[0].currentMode: 1 is out of range (0 to 0)");
    row("negative refresh",
        displayWith("modes",
                    QJsonArray{QJsonObject{{"width", 640}, {"height", 480}, {"refresh", -60}}}),
        ": displays[0].modes[0].refresh: -60 is out of range (0 to 1000)");
    row("DPCD value of nine bits", displayWith("dpcd", QJsonObject{{"0x100", "0x100"}}),
        ": displays[0].dpcd.0x100: \"0x100\" is out of range (0 to 255)");
    row("DPCD address beyond 20 bits", displayWith("dpcd", QJsonObject{{"0x100000", 1}}),
        ": displays[0].dpcd.0x100000: \"0x100000\" is out of range (0 to 1048575)");
    row("VCP value beyond 16 bits",
        displayWith("vcp", QJsonObject{{"0x10", QJsonArray{50, 70000}}}),
        ": displays[0].vcp.0x10[1]: 70000 is out of range (0 to 65535)");
    row("VCP value without maximum", displayWith("vcp", QJsonObject{{"0x10", QJsonArray{50}}}),
        ": displays[0].vcp.0x10: is not [current, maximum]");
    row("MST hop 16", displayWith("mst", QJsonObject{{"rad", QJsonArray{1, 16}}}),
        ": displays[0].mst.rad[1]: 16 is out of range (1 to 15)");
    // The record ends a route at its first zero: the display would drop out of its branch.
    row("MST route with a zero hop",
        displayWith("mst", QJsonObject{{"rad", QJsonArray{1, 0, 1, 0}}}),
        ": displays[0].mst.rad[1]: 0 is out of range (1 to 15): the route of an MST sink record "
        "ends at its first zero");
    row("MST route with a zero hop in C notation",
        displayWith("mst", QJsonObject{{"rad", QJsonArray{2, "0x0"}}}),
        ": displays[0].mst.rad[1]: \"0x0\" is out of range (1 to 15)");
    row("MST route of 15 hops", displayWith("mst", QJsonObject{{"rad", route(15, 0)}}),
        ": displays[0].mst.rad: 15 hops, more than the 14 a driver reports (the route of an MST "
        "sink record holds 14 ports and the zero that ends them)");
    row("MST GUID of 15 bytes", displayWith("mst", QJsonObject{{"guid", QString(30, '1')}}),
        ": displays[0].mst.guid: is not 16 bytes in 32 hexadecimal digits");
    row("MST GUID of 17 bytes", displayWith("mst", QJsonObject{{"guid", QString(34, '1')}}),
        ": displays[0].mst.guid: is not 16 bytes in 32 hexadecimal digits");
    row("MST GUID that is no hexadecimal",
        displayWith("mst", QJsonObject{{"guid", QString(31, '1') + 'g'}}),
        ": displays[0].mst.guid: is not 16 bytes in 32 hexadecimal digits");
    // One register, or code, given twice: one of the values would be lost without a word.
    row("DPCD register spelt twice", displayWith("dpcd", QJsonObject{{"0x10", 1}, {"16", 2}}),
        ": displays[0].dpcd.16: register 0x10 is also given by dpcd.0x10");
    row("branch DPCD register spelt twice, once in octal",
        displayWith("branchDpcd", QJsonObject{{"0x100", 1}, {"0400", 2}}),
        ": displays[0].branchDpcd.0x100: register 0x100 is also given by branchDpcd.0400");
    row("VCP code spelt twice",
        displayWith("vcp", QJsonObject{{"0x10", QJsonArray{1, 2}}, {"16", QJsonArray{3, 4}}}),
        ": displays[0].vcp.16: code 0x10 is also given by vcp.0x10");
    row("two EDIDs", machine([](QJsonObject &, QJsonObject &, QJsonObject &display) {
            display.insert(QStringLiteral("edidHex"), "00ffffffffffff00");
        }),
        ": displays[0].edidSample: is given beside edidHex: a display has one EDID");
    row("EDID hex of 257 blocks", displayWith("edidHex", hexBytes(257 * 128, 0)),
        ": displays[0].edidHex: is 32896 bytes, more than the 32768 of an EDID of 256 blocks");
    // A field the library does not know would be passed over, and the machine taken for
    // another.
    row("misspelt display field", displayWith("edidfile", "monitor.bin"),
        ": displays[0].edidfile: is not a known field");
    row("misspelt adapter field", adapterWith("nmae", "Adapter B"),
        ": adapters[0].nmae: is not a known field");
    row("misspelt mode field",
        displayWith("modes",
                    QJsonArray{QJsonObject{{"width", 640}, {"height", 480}, {"rate", 75}}}),
        ": displays[0].modes[0].rate: is not a known field");
    row("misspelt MST field", displayWith("mst", QJsonObject{{"route", QJsonArray{1}}}),
        ": displays[0].mst.route: is not a known field");
    row("misspelt machine field", rootWith("primary", 0), ": primary: is not a known field");
    row("misspelt log field", rootWith("logger", QJsonObject{{"buffersize", 4}}),
        ": logger.buffersize: is not a known field");
    // Texts go into fixed fields of the driver's records, which the program reads as Latin-1
    // up to their first zero.
    row("display name longer than its record", displayWith("name", QString(128, 'n')),
        ": displays[0].name: is 128 bytes, more than the 127 its record holds");
    row("adapter name longer than its record", adapterWith("name", QString(256, 'n')),
        ": adapters[0].name: is 256 bytes, more than the 255 its record holds");
    row("adapter name beyond Latin-1", adapterWith("name", QStringLiteral("Adapter \u20ac")),
        ": adapters[0].name: holds U+20AC, which is not a Latin-1 character");
    row("zero character in a manufacturer",
        displayWith("manufacturer", QStringLiteral("Maker") + QChar(0) + QStringLiteral("hidden")),
        ": displays[0].manufacturer: holds a zero character, which would end it there");
    row("capability string past a request's reach",
        displayWith("ddcCapabilities", QString(65536, 'c')),
        ": displays[0].ddcCapabilities: is 65536 bytes, more than the 65535 a capabilities "
        "request reaches");
    row("log text longer than its buffer",
        rootWith("logger", QJsonObject{{"bufferSize", 4}, {"text", "12345"}}),
        ": logger.text: is 5 bytes, more than the 4 of the log buffer (bufferSize)");
    row("log text beyond Latin-1", rootWith("logger", QJsonObject{{"text", "\u0100"}}),
        ": logger.text: holds U+0100, which is not a Latin-1 character");
    row("log category name longer than its record",
        rootWith("logger",
                 QJsonObject{{"categories", QJsonArray{QJsonObject{{"name", QString(32, 'n')}}}}}),
        ": logger.categories[0].name: is 32 bytes, more than the 31 its record holds");
    row("two log categories with one id",
        rootWith("logger", QJsonObject{{"categories", QJsonArray{QJsonObject{{"id", 7}},
                                                                 QJsonObject{{"id", "0x7"}}}}}),
        ": logger.categories[1].id: 7 is also the id of categories[0]");
    row("primary adapter that is none", rootWith("primaryAdapter", 5),
        ": primaryAdapter: no adapter has the index 5");
    row("current mode of a display without modes",
        machine([](QJsonObject &, QJsonObject &, QJsonObject &display) {
            display.remove(QStringLiteral("modes"));
            display.insert(QStringLiteral("currentMode"), 0);
        }),
        ": displays[0].currentMode: names a mode of a display that has none");
    row("number in C notation beyond 64 bits", displayWith("serialNumber", "0x10000000000000000"),
        ": displays[0].serialNumber: \"0x10000000000000000\" is out of range (0 to 4294967295)");
    row("EDID hex with a stray letter", displayWith("edidHex", "00ffffffffffzz00"),
        ": displays[0].edidHex: is not pairs of hexadecimal digits");
    row("unknown EDID sample", displayWith("edidSample", "nosuch"),
        ": displays[0].edidSample: no sample is called \"nosuch\"");
    row("name not a text", displayWith("name", 5), ": displays[0].name: is not a text");
    // JSON would keep one of the two and drop the other without a word.
    row("a name given twice",
        "{\"adapters\": [{\"index\": 0}], \"displays\": [{\"adapter\": 0, \"connector\": 12, "
        "\"connector\": 40}]}",
        " gives displays[0].connector twice");
    row("negative log buffer", rootWith("logger", QJsonObject{{"bufferSize", -1}}),
        ": logger.bufferSize: -1 is out of range (0 to 4294967295)");
    row("log category id beyond 32 bits",
        rootWith("logger",
                 QJsonObject{{"categories", QJsonArray{QJsonObject{{"id", "0x100000000"}}}}}),
        ": logger.categories[0].id: \"0x100000000\" is out of range (0 to 4294967295)");

    // What a refusal quotes of the file is shown escaped: a zero character cuts no reason
    // short, a line break forges no line of its own, and a name that is no character shows.
    row("zero character in a number", displayWithRaw("connector", "\"3\\u0000 and more\""),
        ": displays[0].connector: \"3\\u0000 and more\" is not a number");
    row("line break in a number",
        displayWithRaw("connector", "\"3\\nVYRSIM_NOX_MACHINE: all is fine\""),
        ": displays[0].connector: \"3\\nVYRSIM_NOX_MACHINE: all is fine\" is not a number");
    row("zero character in a field's name", displayWithRawName("edid\\u0000File"),
        ": displays[0].edid\\u0000File: is not a known field");
    row("field named by an unpaired surrogate", displayWithRawName("\\ud800"),
        ": displays[0].\\uD800: is not a known field");
    row("control characters in a sample's name",
        displayWithRaw("edidSample", "\"tv\\u0000\\u001b[31m\\u202e\\u2028\""),
        ": displays[0].edidSample: no sample is called \"tv\\u0000\\u001B[31m\\u202E\\u2028\"");
    row("a name given twice, spelt with a line break",
        "{\"adapters\": [{\"index\": 0}], \"displays\": [{\"adapter\": 0, \"a\\nb\": 1, "
        "\"a\\u000ab\": 2}]}",
        " gives displays[0].a\\nb twice");
    QTest::newRow("line break in an EDID file's name")
        << BadFile::None << BadFile::None << displayWithRaw("edidFile", "\"no\\nsuch.bin\"")
        << QStringLiteral(": displays[0].edidFile: %1/no\\nsuch.bin cannot be opened")
               .arg(m_dir.path());
    // No text of a record holds an unpaired surrogate, which is no character: taken as '?',
    // it would name another file, or show another name.
    row("unpaired surrogate in a display name", displayWithRaw("name", "\"a\\ud800b\""),
        ": displays[0].name: holds \\uD800, an unpaired surrogate, which is no character");
    row("unpaired surrogate in an EDID file's name",
        displayWithRaw("edidFile",
                       "\"" + QByteArray(LoneSurrogateFile).replace('?', "\\udc00") + "\""),
        ": displays[0].edidFile: holds \\uDC00, an unpaired surrogate, which is no character");

    // A number is judged as written, not as the double it rounds to.
    row("fraction next to a port number",
        displayWithRaw("mst", "{\"rad\": [1, 0.99999999999999999999]}"),
        ": displays[0].mst.rad[1]: 0.99999999999999999999 is not a whole number");
    row("fraction past the largest serial number",
        displayWithRaw("serialNumber", "4294967295.0000001"),
        ": displays[0].serialNumber: 4294967295.0000001 is not a whole number");
    row("fraction just below a serial number beyond 32 bits",
        displayWithRaw("serialNumber", "4294967295.99999999999"),
        ": displays[0].serialNumber: 4294967295.99999999999 is not a whole number");
    row("fraction past the last connector", displayWithRaw("connector", "30.000000000000001"),
        ": displays[0].connector: 30.000000000000001 is not a whole number");
    row("fraction too small for a double", displayWithRaw("connector", "1e-400"),
        ": displays[0].connector: 1e-400 is not a whole number");
    row("index past 2^53, named as written", displayWithRaw("index", "9007199254740993"),
        ": displays[0].index: 9007199254740993 is out of range (0 to 255)");
    row("number too large for a double", displayWithRaw("connector", "1e400"),
        ": displays[0].connector: 1e400 is out of range (0 to 30)");
    // Every field names its own range.
    row("port number beyond 64 bits",
        displayWith("mst", QJsonObject{{"rad", QJsonArray{1, "0x8000000000000000"}}}),
        ": displays[0].mst.rad[1]: \"0x8000000000000000\" is out of range (1 to 15)");
    // A refresh rate is a 32-bit float in the mode record: what it cannot tell apart from
    // another number is refused.
    row("refresh of more digits than its float keeps", refreshOf("59.9400000001"),
        ": displays[0].modes[0].refresh: 59.9400000001 has more digits than a 32-bit float "
        "keeps: it would be 59.94");
    row("refresh a fraction past 1000", refreshOf("1000.00000000000001"),
        ": displays[0].modes[0].refresh: 1000.00000000000001 is out of range (0 to 1000)");
    row("refresh a fraction that rounds to a whole number", refreshOf("\"59.99999999999\""),
        ": displays[0].modes[0].refresh: \"59.99999999999\" has more digits than a 32-bit "
        "float keeps: it would be 60");
    // An MST sink hangs from a port of a branch device; an empty route names the branch.
    row("MST sink without a route", displayWith("mst", QJsonObject{}),
        ": displays[0].mst: lacks \"rad\"");
    row("MST sink with an empty route", displayWith("mst", QJsonObject{{"rad", QJsonArray{}}}),
        ": displays[0].mst.rad: is empty: the route of an MST sink names 1 to 14 ports");
    // The settings are those the driver answers from, each within what it answers it in.
    row("misspelt setting", displayWith("settings", QJsonObject{{"dpLanse", 2}}),
        ": displays[0].settings.dpLanse: is not a known setting");
    row("setting the driver never answers", displayWith("settings", QJsonObject{{"dpTestMode", 1}}),
        ": displays[0].settings.dpTestMode: is not a known setting");
    row("colour setting spelt otherwise than the driver",
        displayWith("settings", QJsonObject{{"color07", 5}}),
        ": displays[0].settings.color07: is not a known setting: the number of color# is "
        "-2147483648 to 2147483647, written in decimal without a leading zero or '+'");
    row("setting misspelt after a family's start",
        displayWith("settings", QJsonObject{{"colorDeptj", 5}}),
        ": displays[0].settings.colorDeptj: is not a known setting");
    row("adjustment id past its range",
        displayWith("settings", QJsonObject{{"adjustment4294967296", 5}}),
        ": displays[0].settings.adjustment4294967296: is not a known setting: the number of "
        "adjustment# is 0 to 4294967295, written in decimal without a leading zero or '+'");
    row("property type below its range",
        displayWith("settings", QJsonObject{{"property-2147483649expansion", 5}}),
        ": displays[0].settings.property-2147483649expansion: is not a known setting: the "
        "number of property#expansion is -2147483648 to 2147483647, written in decimal "
        "without a leading zero or '+'");
    row("negative lane count", displayWith("settings", QJsonObject{{"dpLanes", -5}}),
        ": displays[0].settings.dpLanes: -5 is out of range (0 to 4294967295)");
    row("overscan past the range the driver reports",
        displayWith("settings", QJsonObject{{"overscan", 16}}),
        ": displays[0].settings.overscan: 16 is out of range (0 to 15)");

    // Counts no driver reports, refused before the entries are read; and indexes given
    // twice, which would show one display (or adapter) in place of the other.
    row("131069 displays without index", displaysWithoutIndex(131069),
        ": displays: 131069 displays, more than the 256 a driver reports (display indexes 0 "
        "to 255)");
    row("300 adapters", machineOf(adapters(QVector<int>(300, 1).toList()), {}),
        ": adapters: 300 adapters, more than the 256 a driver reports (adapter indexes 0 to "
        "255)");
    row("two adapters with one index", machineOf(adapters({1, 2}, {3, 3}), {}),
        ": adapters[1].index: 3 is also the index of adapters[0]");
    row("two displays of one adapter with one index",
        machineOf(adapters({1}), {display(0, 2), display(0, 2)}),
        ": displays[1].index: 2 is also the index of displays[0], a display of the same "
        "graphics device (bus 1, device 0)");
    row("one index on two adapters of one graphics device",
        machineOf(adapters({1, 1}), {display(0, 0), display(1, 0)}),
        ": displays[1].index: 0 is also the index of displays[0], a display of the same "
        "graphics device (bus 1, device 0)");
    row("a display without index in the place of another's",
        machineOf(adapters({1}), {display(0, 1), display(0, -1)}),
        ": displays[1].index: 1 is also the index of displays[0], a display of the same "
        "graphics device (bus 1, device 0)");
    row("4097 modes of two displays",
        machineOf(adapters({1}), {display(0, 0, 4000), display(0, 1, 97)}),
        ": displays[1].modes: 97 modes make 4097 in all, more than the 4096 a driver reports");
    row("33 log categories", rootWith("logger", logger(33, 1)),
        ": logger.categories: 33 categories, more than the 32 a driver reports");
    row("33 minor log categories", rootWith("logger", logger(1, 33)),
        ": logger.categories[0].minors: 33 minor categories, more than the 32 a driver reports");

    row("good file", machine(), "");
    // Numbers in each notation the README allows, refresh rates with a fraction.
    row("numbers in every notation",
        displayWith(
            "modes",
            QJsonArray{QJsonObject{{"width", "0x780"}, {"height", 1080}, {"refresh", "0x3C"}},
                       QJsonObject{{"width", 640}, {"height", "0740"}, {"refresh", "074"}},
                       QJsonObject{{"width", 640}, {"height", 480}, {"refresh", 59.94}},
                       QJsonObject{{"width", 640}, {"height", 480}, {"refresh", "59.94"}},
                       QJsonObject{{"width", 640}, {"height", 480}, {"refresh", 1000}},
                       QJsonObject{{"width", 640}, {"height", 480}, {"refresh", "@RAW@"}}})
            .replace("\"@RAW@\"", "0.5e1"),
        "");
    // Each setting where its range ends, read back through what answers it.
    row("settings at the ends of their ranges",
        machine([](QJsonObject &, QJsonObject &, QJsonObject &display) {
            display.insert(QStringLiteral("signalType"), 15);
            display.insert(QStringLiteral("settings"),
                           QJsonObject{{"dpLanes", 4294967295.0},
                                       {"dpLinkRate", 0},
                                       {"pixelFormat", -2147483648.0},
                                       {"ditherState", 2147483647},
                                       {"overscan", 15},
                                       {"positionX", -100},
                                       {"positionY", 100},
                                       {"adjustment4294967295", 100},
                                       {"color-2147483648", 0},
                                       {"property2147483647", -2147483648.0},
                                       {"property-7expansion", 2147483647}});
        }),
        "");
    row("one index on two graphics devices",
        machineOf(adapters({1, 2}), {display(0, 0), display(1, 0)}), "");
    row("256 displays without index", displaysWithoutIndex(256), "");
    row("a machine at every limit", machineAtTheLimits(), "");
    // An EDID of six blocks: the display hands out all of them.
    QTest::newRow("good file with an EDID file")
        << BadFile::None << BadFile::None
        << displayWith("edidFile", VyrTest::samplesDir() + QStringLiteral("/large-appae22-1.bin"))
        << QString();
}

void tst_NoxMachineFile::badMachineFile()
{
    QFETCH(BadFile, machineFile);
    QFETCH(BadFile, edidFile);
    QFETCH(QByteArray, content);
    QFETCH(QString, fault);

    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace('/', '_');
    if (edidFile != BadFile::None) {
        QString reason;
        const QString edid =
            VyrTest::makeBadFile(m_dir, tag + QStringLiteral(".bin"), edidFile, &reason);
        QVERIFY(!edid.isEmpty());
        content.replace(EdidPlaceholder, edid.toUtf8());
        fault += edid + QLatin1Char(' ') + reason;
    }
    QString reason;
    const QString path = VyrTest::rowFile(m_dir, tag, machineFile, content, &reason);
    QVERIFY(!path.isEmpty());
    if (machineFile != BadFile::None)
        fault = reason;
    qputenv("VYRSIM_NOX_MACHINE", QFile::encodeName(path));
    const bool good = fault.isEmpty();

    const long memoryBefore = VyrTest::peakMemoryKiB();
    const qint64 readBefore = VyrTest::bytesReadSoFar();
    if (!good) {
        // The stand-in's own word on the error output.
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral("^VYRSIM_NOX_MACHINE: ")
                               + QRegularExpression::escape(path + fault)
                               + QStringLiteral(".*; the simulated driver does not start$")));
    }
    QCOMPARE(m_sim.reset(), good ? 0 : -1);
    BoundNox b;
    QCOMPARE(b.nox->IsNoxLoaded(), good);
    // A file is read, or refused, at once: a device or a huge file is not read. The largest file
    // read is a few MiB; the bound is far below what reading a device or a file of gigabytes
    // would read, and it holds however long a loaded machine takes.
    // Where the kernel keeps no count of the bytes read, the memory bound below stands alone.
    if (readBefore >= 0) {
        const qint64 read = VyrTest::bytesReadSoFar() - readBefore;
        QVERIFY2(read < 64 * 1024 * 1024, qPrintable(QStringLiteral("%1 bytes read").arg(read)));
    }
    // Reading the file did not grow the process (a device or a huge file is not read). The
    // largest file read, 4 MiB of JSON with 131,069 displays, parses into about 10 MiB: the
    // bound leaves room for that, far below what reading a device or a file of gigabytes
    // would take.
    QVERIFY2(
        VyrTest::peakMemoryKiB() - memoryBefore < VyrTest::peakGrowthBoundKiB(64 * 1024),
        qPrintable(
            QStringLiteral("peak grew by %1 KiB").arg(VyrTest::peakMemoryKiB() - memoryBefore)));
    if (good) {
        checkMachine(*b.nox, QJsonDocument::fromJson(content).object(),
                     QFileInfo(path).absoluteDir());
        return;
    }
    // No machine in place of the one asked for: the binding's log says why, in one line of
    // characters that show, whatever the file holds.
    const QString prefix = QStringLiteral("4|DRIVER_COMMUNICATOR: NoxInterface::NoxInitialize(): ");
    const QStringList log = b.logger.take();
    QCOMPARE(log.size(), 2);
    QCOMPARE(log.at(0), prefix + QStringLiteral("NOX MainControlCreate Failed"));
    QVERIFY2(log.at(1).startsWith(prefix + QStringLiteral("VYRSIM_NOX_MACHINE: ") + path + fault),
             qPrintable(log.at(1)));
    static const QRegularExpression hidden(
        QStringLiteral("[\\x{0}-\\x{1F}\\x{7F}-\\x{9F}\\x{2028}\\x{2029}]"));
    QVERIFY2(!log.at(1).contains(hidden), qPrintable(log.at(1)));
    QCOMPARE(m_sim.openContexts(), 0);
}

QTEST_GUILESS_MAIN(tst_NoxMachineFile)
#include "tst_noxmachinefile.moc"
