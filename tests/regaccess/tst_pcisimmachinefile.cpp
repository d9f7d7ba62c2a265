// Machine files the register-access stand-ins (the device-helper and the hardware tool
// library) must refuse: a file that is not one, not JSON, lacks a needed field or holds a
// number out of its range. The library then offers no device at all (never the demo
// machine) and refuses to initialise; the refusal names the file and the reason on the
// error output and through the register-access manager, whose reason the device manager
// logs. Nothing hangs and nothing grows. A good file still loads.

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
         ": devices[0].deviceId: 92041 is out of range (0 to 65535)"},
        {"negative register base", deviceWith("registerBase", -4096),
         ": devices[0].registerBase: -4096 is out of range (0 to 9223372036854775807)"},
        {"register value beyond 32 bits",
         deviceWith("registers", QJsonObject{{"0x10", "0x100000000"}}),
         ": devices[0].registers.0x10: 4294967296 is out of range (0 to 4294967295)"},
        {"configuration offset 256", deviceWith("config", QJsonObject{{"0x100", 1}}),
         ": devices[0].config.0x100: 256 is out of range (0 to 255)"},
        {"negative BAR", deviceWith("bars", QJsonArray{-1}),
         ": devices[0].bars[0]: -1 is out of range (0 to 4294967295)"},
        {"register outside its space", deviceWith("registers", QJsonObject{{"0x40000", 1}}),
         ": devices[0]: a register lies outside its space"},
        {"good file", deviceWith("name", "Good device"), ""},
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
    DebugCapture warnings(QtWarningMsg);
    QCOMPARE(quarnib ? m_quarnib.reset() : m_brellix.reset(), good ? 0 : -1);
    VyrBrellixApiManager manager;
    QCOMPARE(manager.CreateApiInstance(), good);
    QVERIFY2(
        VyrTest::peakMemoryKiB() - memoryBefore < 64 * 1024,
        qPrintable(
            QStringLiteral("peak grew by %1 KiB").arg(VyrTest::peakMemoryKiB() - memoryBefore)));
    if (good) {
        QVERIFY(manager.GetLastError().isEmpty());
        QVERIFY(warnings.lines().isEmpty());
        IVyrBrellixApi *bound = manager.GetBrellixApi();
        QVERIFY(bound);
        QVERIFY(bound->EnumDevices());
        return;
    }
    // What the manager hands on names the file and the reason, and the library said the
    // same on the error output: no device in place of those asked for.
    const QString refusal = manager.GetLastError();
    QVERIFY2(refusal.startsWith(variable + QStringLiteral(": ") + path + fault),
             qPrintable(refusal));
    QVERIFY(!warnings.lines().isEmpty());
    for (const QString &line : warnings.lines())
        QCOMPARE(line, refusal + QStringLiteral("; no simulated device is offered"));
    QCOMPARE(manager.GetCurrentApiType(), int(VyrBrellixApiManager::ApiNone));
}

QTEST_GUILESS_MAIN(tst_PciSimMachineFile)
#include "tst_pcisimmachinefile.moc"
