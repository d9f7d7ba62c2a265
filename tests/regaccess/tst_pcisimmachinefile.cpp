// Machine files the register-access stand-ins (the device-helper and the hardware tool
// library) must refuse: a file that is not one, not JSON, lacks a needed field, holds a
// number out of its range, lists more devices than a machine has or contradicts itself
// (two devices at one PCI location, a register given twice, overlapping apertures). The
// library then offers no device at all (never the demo machine) and refuses to
// initialise; the refusal names the file and the reason on the error output and through
// the register-access manager, whose reason the device manager logs. Nothing hangs and
// nothing grows. A good file still loads: every device it lists is found again by its
// handle and its location, with the register bases and the registers the file gives.

#include "badfiles.h"
#include "regaccesstestsupport.h"
#include "vyrbrellixapimanager.h"

#include <QRegularExpression>
#include <QTemporaryDir>

using namespace DeviceHelpers;
using namespace RegAccessTest;
using VyrTest::BadFile;

Q_DECLARE_METATYPE(BadFile)

namespace {

// A machine of one device, with one field set.
QByteArray deviceWith(const char *key, const QJsonValue &value)
{
    QJsonObject device = simDevice(1, 0, 0x6789);
    if (value.isUndefined())
        device.remove(QLatin1String(key));
    else
        device.insert(QLatin1String(key), value);
    return QJsonDocument(QJsonObject{{QStringLiteral("devices"), QJsonArray{device}}}).toJson();
}

// The machine of one device with one field spelt as raw JSON text: what a JSON library
// would not write so.
QByteArray deviceWithRaw(const char *key, const QByteArray &value)
{
    return deviceWith(key, QStringLiteral("@RAW@")).replace("\"@RAW@\"", value);
}

// A device at bus 1, device 0 with these fields.
QJsonObject deviceOf(const QJsonObject &fields, int bus = 1)
{
    QJsonObject device = simDevice(bus, 0, 0x6789);
    for (auto it = fields.begin(); it != fields.end(); ++it)
        device.insert(it.key(), it.value());
    return device;
}

QByteArray machineOf(const QJsonArray &devices)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("devices"), devices}})
        .toJson(QJsonDocument::Compact);
}

// count devices at the first count PCI locations, written out as text: a JSON document
// of that many entries takes long to build.
QByteArray devicesAt(int count)
{
    QByteArray list;
    for (int i = 0; i < count; ++i)
        list += QStringLiteral("%1{\"bus\":%2,\"device\":%3,\"function\":%4}")
                    .arg(i ? QStringLiteral(",") : QString())
                    .arg(i >> 8)
                    .arg(i >> 3 & 31)
                    .arg(i & 7)
                    .toLatin1();
    return "{\"devices\":[" + list + "]}";
}

// The number a field of the file gives: a JSON number or a text in C notation.
quint64 numberIn(const QJsonObject &object, const char *key, quint64 fallback)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isString())
        return value.toString().toULongLong(nullptr, 0);
    return value.isUndefined() ? fallback : static_cast<quint64>(value.toDouble());
}

// Compares the devices the bound library lists with those of the file: each at its
// location, with the register aperture and I/O range the file gives and the registers in
// them (32-bit registers below 4 GiB, which either library reaches). The hardware tool
// library's binding keeps the first 32.
void checkDevices(IVyrBrellixApi &bound, const QJsonArray &devices, bool quarnib)
{
    int listed = 0;
    while (const void *device = bound.EnumDevices()) {
        quint32 location = 0;
        QCOMPARE(bound.GetDeviceInfo(device, PciInfoLocation, &location, sizeof location),
                 int(sizeof location));
        QCOMPARE(bound.GetDevice(location), device);
        ++listed;
    }
    QCOMPARE(listed, quarnib ? qMin(devices.size(), 32) : devices.size());
    for (int i = 0; i < listed; ++i) {
        const QJsonObject d = devices.at(i).toObject();
        const auto location =
            static_cast<unsigned int>(numberIn(d, "bus", 0) << 8 | numberIn(d, "device", 0) << 3
                                      | numberIn(d, "function", 0));
        const void *device = bound.GetDevice(location);
        QVERIFY(device);
        quint64 memoryBase = 0;
        QCOMPARE(bound.GetDeviceInfo(device, PciInfoMemoryBase, &memoryBase, sizeof memoryBase),
                 int(sizeof memoryBase));
        QCOMPARE(memoryBase, numberIn(d, "registerBase", 0xFC000000u));
        quint32 ioBase = 0;
        QCOMPARE(bound.GetDeviceInfo(device, PciInfoIoBase, &ioBase, sizeof ioBase),
                 int(sizeof ioBase));
        QCOMPARE(ioBase, quint32(numberIn(d, "ioBase", 0xE000)));
        const QJsonObject registers = d.value(QStringLiteral("registers")).toObject();
        for (auto it = registers.begin(); it != registers.end(); ++it) {
            const quint64 offset = it.key().toULongLong(nullptr, 0);
            if (offset > 0xFFFFFFFFu || offset % 4 != 0)
                continue;
            quint32 value = 0;
            QVERIFY(bound.ReadMmRegister(device, offset, &value, sizeof value));
            QCOMPARE(value, quint32(numberIn(registers, qPrintable(it.key()), 0)));
        }
    }
}

} // namespace

class tst_PciSimMachineFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void badMachineFile_data();
    void badMachineFile();

private:
    // The device-helper library the manager loads: the one beside the test.
    BrellixSim m_brellix{QCoreApplication::applicationDirPath()};
    QuarnibSim m_quarnib;
    QTemporaryDir m_dir;
};

void tst_PciSimMachineFile::initTestCase()
{
    QVERIFY(brellixBesideIsCurrent());
}

void tst_PciSimMachineFile::init()
{
    QVERIFY(m_brellix.loaded);
    QVERIFY(m_quarnib.loaded);
    QVERIFY(m_dir.isValid());
}

void tst_PciSimMachineFile::cleanup()
{
    qunsetenv("VYRSIM_BRELLIX_MACHINE");
    qunsetenv("VYRSIM_QUARNIB_MACHINE");
    m_brellix.reset();
    m_quarnib.reset();
    writeIni({});
}

void tst_PciSimMachineFile::badMachineFile_data()
{
    QTest::addColumn<QString>("api");         // "brelli/api": the library the manager binds
    QTest::addColumn<BadFile>("machineFile"); // the machine file itself, when bad
    QTest::addColumn<QByteArray>("content");  // the machine file otherwise
    QTest::addColumn<QString>("fault"); // what the refusal says after the path; empty: it loads

    const struct
    {
        const char *name;
        QByteArray content;
        const char *fault;
    } contents[] = {
        {"not JSON", "{\"devices\": [", " is not JSON: "},
        {"no devices", "{\"device\": []}", ": lacks \"devices\""},
        {"device not an object", "{\"devices\": [7]}", ": devices[0]: is not an object"},
        {"device without bus", deviceWith("bus", QJsonValue::Undefined),
         ": devices[0]: lacks \"bus\""},
        {"bus 256", deviceWith("bus", 256), ": devices[0].bus: 256 is out of range (0 to 255)"},
        {"negative function", deviceWith("function", -1),
         ": devices[0].function: -1 is out of range (0 to 7)"},
        {"device id beyond 16 bits", deviceWith("deviceId", "0x16789"),
         ": devices[0].deviceId: \"0x16789\" is out of range (0 to 65535)"},
        {"negative register base", deviceWith("registerBase", -4096),
         ": devices[0].registerBase: -4096 is out of range (0 to 18446744073709551615)"},
        {"register base beyond 64 bits", deviceWith("registerBase", "0x10000000000000000"),
         ": devices[0].registerBase: \"0x10000000000000000\" is out of range (0 to "
         "18446744073709551615)"},
        // A JSON number past 2^53 may not be the number written.
        {"register base as a JSON number past 2^53",
         deviceWithRaw("registerBase", "1152921504606846976"),
         ": devices[0].registerBase: 1152921504606846976 is not a whole number that JSON keeps "
         "exact"},
        {"register aperture past the last address",
         deviceWith("registerBase", "0xFFFFFFFFFFFF0000"),
         ": devices[0].registerSize: 0x40000 bytes from 0xFFFFFFFFFFFF0000 run past the last "
         "address, 0xFFFFFFFFFFFFFFFF"},
        {"I/O range past the last port", deviceWith("ioBase", "0xFF04"),
         ": devices[0].ioSize: 0x100 ports from 0xFF04 run past the last port, 0xFFFF"},
        // A base address register keeps no bits below these: the configuration space would
        // name another base than the one the library reports.
        {"register base off a 16-byte boundary", deviceWith("registerBase", "0xFC000008"),
         ": devices[0].registerBase: 0xFC000008 is not a multiple of 16, as a base address "
         "register holds it"},
        {"frame buffer off a 16-byte boundary", deviceWith("framebuffer", "0xC0000001"),
         ": devices[0].framebuffer: 0xC0000001 is not a multiple of 16"},
        {"I/O base off a 4-byte boundary", deviceWith("ioBase", "0xE002"),
         ": devices[0].ioBase: 0xE002 is not a multiple of 4"},
        {"seven BARs", deviceWith("bars", QJsonArray{0, 0, 0, 0, 0, 0, 0}),
         ": devices[0].bars: 7 base address registers, more than the 6 of a configuration space"},
        {"name longer than the device record", deviceWith("name", QString(48, QChar(0xE9))),
         ": devices[0].name: is 96 bytes, more than the 95 its record holds"},
        {"misspelt device field", deviceWith("regsiters", QJsonObject{{"0x10", 1}}),
         ": devices[0].regsiters: is not a known field"},
        {"misspelt machine field", "{\"devices\": [], \"device\": []}",
         ": device: is not a known field"},
        {"register value beyond 32 bits",
         deviceWith("registers", QJsonObject{{"0x10", "0x100000000"}}),
         ": devices[0].registers.0x10: \"0x100000000\" is out of range (0 to 4294967295)"},
        {"configuration offset 256", deviceWith("config", QJsonObject{{"0x100", 1}}),
         ": devices[0].config.0x100: \"0x100\" is out of range (0 to 255)"},
        {"negative BAR", deviceWith("bars", QJsonArray{-1}),
         ": devices[0].bars[0]: -1 is out of range (0 to 4294967295)"},
        // What a refusal quotes of the file is shown escaped; a text holds no unpaired
        // surrogate, which would be taken as '?'; a number is judged as written.
        {"zero character in a number", deviceWithRaw("bus", "\"1\\u0000x\""),
         ": devices[0].bus: \"1\\u0000x\" is not a number"},
        {"line break in a field's name",
         "{\"devices\": [{\"bus\": 1, \"device\": 0, \"function\": 0, \"regi\\nsters\": {}}]}",
         ": devices[0].regi\\nsters: is not a known field"},
        {"unpaired surrogate in a name", deviceWithRaw("name", "\"a\\ud800b\""),
         ": devices[0].name: holds \\uD800, an unpaired surrogate, which is no character"},
        {"fraction past the largest I/O size", deviceWithRaw("ioSize", "65536.000000000000001"),
         ": devices[0].ioSize: 65536.000000000000001 is not a whole number"},
        {"register outside its space", deviceWith("registers", QJsonObject{{"0x40000", 1}}),
         ": devices[0].registers.0x40000: bytes 0x40000 to 0x40003 lie outside the register "
         "aperture (0 to 0x3FFFF)"},
        {"register across the end of its space",
         deviceWith("registers", QJsonObject{{"0x3FFFE", 1}}),
         ": devices[0].registers.0x3FFFE: bytes 0x3FFFE to 0x40001 lie outside the register "
         "aperture (0 to 0x3FFFF)"},
        {"port outside its range", deviceWith("io", QJsonObject{{"0xD000", 1}}),
         ": devices[0].io.0xD000: ports 0xD000 to 0xD003 lie outside the I/O range (0xE000 to "
         "0xE0FF)"},

        // More devices than a machine has, refused before any is read (an empty device
        // would be refused for its missing location).
        {"as many devices as PCI has functions",
         "{\"devices\":[{}" + QByteArray(",{}").repeated(65535) + "]}",
         ": devices: 65536 devices, more than the 4096 a simulated machine holds (no machine "
         "has so many graphics devices)"},
        {"4097 devices", devicesAt(4097),
         ": devices: 4097 devices, more than the 4096 a simulated machine holds (no machine "
         "has so many graphics devices)"},

        // Contradictions: two values where the machine has one.
        {"two devices at one location",
         machineOf({deviceOf({}, 1), deviceOf({}, 2), deviceOf({{"name", "Second"}}, 1)}),
         ": devices[2]: bus 1, device 0, function 0 is also the location of devices[0]"},
        {"a register spelt twice", deviceWith("registers", QJsonObject{{"0x10", 1}, {"16", 2}}),
         ": devices[0].registers.16: bytes 0x10 to 0x13 overlap registers.0x10 (bytes 0x10 to "
         "0x13)"},
        {"overlapping registers",
         deviceWith("registers", QJsonObject{{"0x8", 1}, {"0x10", 2}, {"0xB", 3}}),
         ": devices[0].registers.0xB: bytes 0xB to 0xE overlap registers.0x8 (bytes 0x8 to "
         "0xB)"},
        {"a configuration byte spelt twice",
         deviceWith("config", QJsonObject{{"0x40", 1}, {"64", 2}}),
         ": devices[0].config.64: byte 0x40 is also given by config.0x40"},
        {"overlapping ports", deviceWith("io", QJsonObject{{"0xE010", 1}, {"0xE012", 2}}),
         ": devices[0].io.0xE012: ports 0xE012 to 0xE015 overlap io.0xE010 (ports 0xE010 to "
         "0xE013)"},
        {"an indirect register spelt twice",
         deviceWith("indirect", QJsonObject{{"0x42", 1}, {"66", 2}}),
         ": devices[0].indirect.66: index 0x42 is also given by indirect.0x42"},
        {"a name given twice in one object",
         "{\"devices\": [{\"bus\": 1, \"device\": 0, \"function\": 0, \"registers\": "
         "{\"0x10\": 1, \"0x10\": 2}}]}",
         " gives devices[0].registers.0x10 twice"},
        {"a name given twice, once escaped",
         "{\"devices\": [{\"bus\": 1, \"device\": 0, \"function\": 0}, {\"bus\": 2, "
         "\"device\": 0, \"function\": 0, \"b\\u0075s\": 3}]}",
         " gives devices[1].bus twice"},
        {"overlapping register apertures",
         machineOf({deviceOf({{"registerBase", "0xFC000000"}, {"registerSize", "0x100000"}}, 1),
                    deviceOf({{"registerBase", "0xFD000000"}}, 2),
                    deviceOf({{"registerBase", "0xFC0C0000"}}, 3)}),
         ": devices[2].registerBase: the register aperture 0xFC0C0000 to 0xFC0FFFFF overlaps "
         "that of devices[0] (0xFC000000 to 0xFC0FFFFF)"},
        {"an aperture inside a later one",
         machineOf({deviceOf({{"registerBase", "0xFC080000"}}, 1),
                    deviceOf({{"registerBase", "0xFC000000"}, {"registerSize", "0x100000"}}, 2)}),
         ": devices[1].registerBase: the register aperture 0xFC000000 to 0xFC0FFFFF overlaps "
         "that of devices[0] (0xFC080000 to 0xFC0BFFFF)"},
        {"overlapping I/O ranges",
         machineOf({deviceOf({{"ioBase", "0xE000"}}, 1), deviceOf({{"ioBase", "0xE080"}}, 2)}),
         ": devices[1].ioBase: the I/O range 0xE080 to 0xE17F overlaps that of devices[0] "
         "(0xE000 to 0xE0FF)"},

        {"good file", deviceWith("name", "Good device"), ""},
        // Bases take all 64 bits; an aperture may end at the last address, and a range at
        // the last port; a name may take all of its record.
        {"the largest register base",
         machineOf({deviceOf({{"registerBase", "0x8000000000000000"},
                              {"registers", QJsonObject{{"0x3FFFC", "0xCAFEF00D"}}}},
                             1),
                    deviceOf({{"registerBase", "0xFFFFFFFFFFFC0000"},
                              {"framebuffer", "0xFFFFFFFFFFFFFFF0"},
                              {"name", QString(47, QChar(0xE9)) + 'x'},
                              {"ioBase", "0xFF00"},
                              {"registers", QJsonObject{{"0", 1}, {"0x3FFFC", 2}}}},
                             2)}),
         ""},
        {"4096 devices", devicesAt(4096), ""},
        // Neighbours that share nothing; devices that leave their bases out share the
        // default ones; a text that looks like names given twice is a text.
        {"neighbours",
         machineOf({deviceOf({{"registerBase", "0xFC000000"},
                              {"ioBase", "0xE000"},
                              {"registers", QJsonObject{{"0x10", 1}, {"0x14", 2}, {"24", 3}}},
                              {"io", QJsonObject{{"0xE000", 1}, {"0xE004", 2}}},
                              {"config", QJsonObject{{"0x40", 1}, {"65", 2}}}},
                             1),
                    deviceOf({{"registerBase", "0xFC040000"}, {"ioBase", "0xE100"}}, 2),
                    deviceOf({{"function", 1}}, 2), deviceOf({}, 3),
                    deviceOf({{"name", "{\"bus\": 1, \"bus\": 2}"}}, 4)}),
         ""},
    };
    for (const char *api : {"brelli", "quarnib"}) {
        for (const VyrTest::NamedBadFile &file : VyrTest::BadFiles)
            QTest::addRow("%s: machine file %s", api, file.name)
                << QString::fromLatin1(api) << file.kind << QByteArray() << QString();
        for (const auto &row : contents)
            QTest::addRow("%s: %s", api, row.name) << QString::fromLatin1(api) << BadFile::None
                                                   << row.content << QString::fromUtf8(row.fault);
    }
}

void tst_PciSimMachineFile::badMachineFile()
{
    QFETCH(QString, api);
    QFETCH(BadFile, machineFile);
    QFETCH(QByteArray, content);
    QFETCH(QString, fault);

    const QString tag =
        QString::fromLatin1(QTest::currentDataTag())
            .replace(QRegularExpression(QStringLiteral("[/: ]+")), QStringLiteral("_"));
    QString reason;
    const QString path = VyrTest::rowFile(m_dir, tag, machineFile, content, &reason);
    QVERIFY(!path.isEmpty());
    if (machineFile != BadFile::None)
        fault = reason;
    const bool quarnib = api == QLatin1String("quarnib");
    const QString variable = quarnib ? QStringLiteral("VYRSIM_QUARNIB_MACHINE")
                                     : QStringLiteral("VYRSIM_BRELLIX_MACHINE");
    qputenv(qPrintable(variable), QFile::encodeName(path));
    writeIni({{QStringLiteral("brelli/api"), api},
              {QStringLiteral("quarnib/quarnibPath"), defaultQuarnib()}});
    const bool good = fault.isEmpty();

    const long memoryBefore = VyrTest::peakMemoryKiB();
    const qint64 readBefore = VyrTest::bytesReadSoFar();
    DebugCapture warnings(QtWarningMsg);
    QCOMPARE(quarnib ? m_quarnib.reset() : m_brellix.reset(), good ? 0 : -1);
    VyrBrellixApiManager manager;
    QCOMPARE(manager.CreateApiInstance(), good);
    // A file is read, or refused, at once: a device or a huge file is not read, nor held. The
    // largest file read, 4,096 devices, is under 1 MiB and grows the process by about 5 MiB, and
    // by about 70 MiB under the sanitizers' allocator; the bounds are far below what reading a
    // device or a file of gigabytes would take, and hold however long a loaded machine takes.
    // Where the kernel keeps no count of the bytes read, the memory bound below stands alone.
    if (readBefore >= 0) {
        const qint64 read = VyrTest::bytesReadSoFar() - readBefore;
        QVERIFY2(read < 64 * 1024 * 1024, qPrintable(QStringLiteral("%1 bytes read").arg(read)));
    }
    QVERIFY2(
        VyrTest::peakMemoryKiB() - memoryBefore < VyrTest::peakGrowthBoundKiB(64 * 1024),
        qPrintable(
            QStringLiteral("peak grew by %1 KiB").arg(VyrTest::peakMemoryKiB() - memoryBefore)));
    if (good) {
        QVERIFY(manager.GetLastError().isEmpty());
        QVERIFY(warnings.lines().isEmpty());
        IVyrBrellixApi *bound = manager.GetBrellixApi();
        QVERIFY(bound);
        checkDevices(*bound, QJsonDocument::fromJson(content).object().value("devices").toArray(),
                     quarnib);
        return;
    }
    // What the manager hands on names the file and the reason, and the library said the
    // same on the error output: no device in place of those asked for.
    const QString refusal = manager.GetLastError();
    QVERIFY2(refusal.startsWith(variable + QStringLiteral(": ") + path + fault),
             qPrintable(refusal));
    // One line of characters that show, whatever the file holds.
    static const QRegularExpression hidden(
        QStringLiteral("[\\x{0}-\\x{1F}\\x{7F}-\\x{9F}\\x{2028}\\x{2029}]"));
    QVERIFY2(!refusal.contains(hidden), qPrintable(refusal));
    QVERIFY(!warnings.lines().isEmpty());
    for (const QString &line : warnings.lines())
        QCOMPARE(line, refusal + QStringLiteral("; no simulated device is offered"));
    QCOMPARE(manager.GetCurrentApiType(), int(VyrBrellixApiManager::ApiNone));
}

QTEST_GUILESS_MAIN(tst_PciSimMachineFile)
#include "tst_pcisimmachinefile.moc"
