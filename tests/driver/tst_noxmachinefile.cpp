// Machine files the simulated driver control library must refuse: a file that is not
// one, not JSON, lacks a needed field, holds a number out of its range or names an EDID
// file that is not one. Each refusal names the file and the reason, on the error output
// and in the binding's log, and leaves no machine at all (never the demo machine);
// nothing hangs and nothing grows. A good file still loads.

#include "badfiles.h"
#include "noxtestsupport.h"
#include "vyrtestutil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

using namespace NoxTest;
using VyrTest::BadFile;

Q_DECLARE_METATYPE(BadFile)

namespace {

// Where an EDID file named by a row goes in the machine file.
const char EdidPlaceholder[] = "@EDID@";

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
QByteArray displayWith(const char *key, const QJsonValue &value)
{
    return machine([&](QJsonObject &, QJsonObject &, QJsonObject &display) {
        if (value.isUndefined())
            display.remove(QLatin1String(key));
        else
            display.insert(QLatin1String(key), value);
    });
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

} // namespace

class tst_NoxMachineFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void badMachineFile_data();
    void badMachineFile();

private:
    SimLibrary m_sim;
    QTemporaryDir m_dir;
};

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
        ": adapters[0].device: 32 is out of range (0 to 31)");
    row("negative index", displayWith("index", -2),
        ": displays[0].index: -2 is out of range (0 to 255)");
    row("fraction", displayWith("connector", 1.5),
        ": displays[0].connector: 1.5 is not a whole number");
    row("number beyond 64 bits", displayWith("serialNumber", 1e30),
        ": displays[0].serialNumber: 1e+30 is not a whole number");
    row("serial number beyond 32 bits", displayWith("serialNumber", 4294967296.0),
        ": displays[0].serialNumber: 4294967296 is out of range (0 to 4294967295)");
    row("text that is no number", displayWith("connector", "ten"),
        ": displays[0].connector: \"ten\" is not a number");
    row("EDID read by 200 bytes", displayWith("edidBytesPerRequest", 200),
        ": displays[0].edidBytesPerRequest: is neither 128 nor 256");
    row("current mode past the modes", displayWith("currentMode", 1),
        ": displays[0].currentMode: 1 is out of range (0 to 0)");
    row("negative refresh",
        displayWith("modes",
                    QJsonArray{QJsonObject{{"width", 640}, {"height", 480}, {"refresh", -60}}}),
        ": displays[0].modes[0].refresh: is not a number from 0 to 1000");
    row("DPCD value of nine bits", displayWith("dpcd", QJsonObject{{"0x100", "0x100"}}),
        ": displays[0].dpcd.0x100: 256 is out of range (0 to 255)");
    row("DPCD address beyond 20 bits", displayWith("dpcd", QJsonObject{{"0x100000", 1}}),
        ": displays[0].dpcd.0x100000: 1048576 is out of range (0 to 1048575)");
    row("VCP value beyond 16 bits",
        displayWith("vcp", QJsonObject{{"0x10", QJsonArray{50, 70000}}}),
        ": displays[0].vcp.0x10[1]: 70000 is out of range (0 to 65535)");
    row("VCP value without maximum", displayWith("vcp", QJsonObject{{"0x10", QJsonArray{50}}}),
        ": displays[0].vcp.0x10: is not [current, maximum]");
    row("MST hop 16", displayWith("mst", QJsonObject{{"rad", QJsonArray{1, 16}}}),
        ": displays[0].mst.rad[1]: 16 is out of range (0 to 15)");
    row("EDID hex with a stray letter", displayWith("edidHex", "00ffffffffffzz00"),
        ": displays[0].edidHex: is not pairs of hexadecimal digits");
    row("unknown EDID sample", displayWith("edidSample", "nosuch"),
        ": displays[0].edidSample: no sample is called \"nosuch\"");
    row("name not a text", displayWith("name", 5), ": displays[0].name: is not a text");
    row("negative log buffer", rootWith("logger", QJsonObject{{"bufferSize", -1}}),
        ": logger.bufferSize: -1 is out of range (0 to 4294967295)");
    row("log category id beyond 32 bits",
        rootWith("logger",
                 QJsonObject{{"categories", QJsonArray{QJsonObject{{"id", "0x100000000"}}}}}),
        ": logger.categories[0].id: 4294967296 is out of range (0 to 4294967295)");

    row("good file", machine(), "");
    // An EDID of six blocks: the display gets the first four.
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
    // Reading the file did not grow the process (a device or a huge file is not read).
    QVERIFY2(
        VyrTest::peakMemoryKiB() - memoryBefore < 64 * 1024,
        qPrintable(
            QStringLiteral("peak grew by %1 KiB").arg(VyrTest::peakMemoryKiB() - memoryBefore)));
    if (good) {
        QCOMPARE(b.nox->GetNumberOfAdapers(), 1);
        return;
    }
    // No machine in place of the one asked for: the binding's log says why.
    const QString prefix = QStringLiteral("4|DRIVER_COMMUNICATOR: NoxInterface::NoxInitialize(): ");
    const QStringList log = b.logger.take();
    QCOMPARE(log.size(), 2);
    QCOMPARE(log.at(0), prefix + QStringLiteral("NOX MainControlCreate Failed"));
    QVERIFY2(log.at(1).startsWith(prefix + QStringLiteral("VYRSIM_NOX_MACHINE: ") + path + fault),
             qPrintable(log.at(1)));
    QCOMPARE(m_sim.openContexts(), 0);
}

QTEST_GUILESS_MAIN(tst_NoxMachineFile)
#include "tst_noxmachinefile.moc"
