// Machine files the simulated driver control library must refuse: a file that is not
// one, not JSON, lacks a needed field, holds a number out of its range, names an EDID
// file that is not one, holds more adapters, displays, modes or log categories than a
// driver reports, gives one index twice or one name twice in an object. Each refusal
// names the file and the reason, on the error output and in the binding's log, and
// leaves no machine at all (never the demo machine); nothing hangs and nothing grows. A
// good file still loads.

#include "badfiles.h"
#include "noxtestsupport.h"
#include "vyrtestutil.h"

#include <QElapsedTimer>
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

// A machine at every count limit: 256 adapters, 256 displays on two graphics devices
// (their indexes 0 to 127 on each), 4096 modes, 32 log categories of 32 minor ones.
QByteArray machineAtTheLimits()
{
    QList<int> buses;
    for (int i = 0; i < 256; ++i)
        buses << i;
    QJsonArray displays;
    for (int i = 0; i < 256; ++i)
        displays.append(display(i % 2, i / 2, 16));
    return machineOf(adapters(buses), displays, logger(32, 32));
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
        ": logger.categories[0].id: 4294967296 is out of range (0 to 4294967295)");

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
    row("one index on two graphics devices",
        machineOf(adapters({1, 2}), {display(0, 0), display(1, 0)}), "");
    row("256 displays without index", displaysWithoutIndex(256), "");
    row("a machine at every limit", machineAtTheLimits(), "");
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
    QElapsedTimer clock;
    clock.start();
    if (!good) {
        // The stand-in's own word on the error output.
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral("^VYRSIM_NOX_MACHINE: ")
                               + QRegularExpression::escape(path + fault)
                               + QStringLiteral(".*; the simulated driver does not start$")));
    }
    QCOMPARE(m_sim.reset(), good ? 0 : -1);
    // A guard against a hang, not a measure: a file is read, or refused, at once.
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
    BoundNox b;
    QCOMPARE(b.nox->IsNoxLoaded(), good);
    // Reading the file did not grow the process (a device or a huge file is not read). The
    // largest file read, 4 MiB of JSON with 131,069 displays, parses into about 20 MiB, and
    // into about 64 MiB under the sanitizers' allocator: the bound leaves room for that, far
    // below what reading a device or a file of gigabytes would take.
    QVERIFY2(
        VyrTest::peakMemoryKiB() - memoryBefore < 160 * 1024,
        qPrintable(
            QStringLiteral("peak grew by %1 KiB").arg(VyrTest::peakMemoryKiB() - memoryBefore)));
    if (good) {
        QCOMPARE(b.nox->GetNumberOfAdapers(),
                 QJsonDocument::fromJson(content).object().value("adapters").toArray().size());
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
