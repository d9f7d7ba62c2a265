// Start-up benchmark: how long the program takes from its start to its main window on screen
// with both plug-ins loaded and the device model handed over, against a bare Qt main window
// on the same X server. Each program runs as a child process, alternately, several times; the
// time runs from just before the start to the "ready" line the child writes (benchready.h).
// Prints the medians and their ratio (target: at most 1.5).
//
// With --largest-machines: the program's start-up on the simulated driver's demo machine and
// on the largest machines its machine files may describe (every count at its limit, a file
// near its size limit): start-up is linear in the machine file, and this shows its worst.
//
// Usage: bench_startup [--largest-machines] [runs]
//        (needs an X server: DISPLAY; scripts/bench-startup.sh)
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

qint64 steadyNowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Milliseconds from the start of program to its "ready" line; negative when it gave none,
// or when the simulated driver refused its machine file (the program then starts with no
// machine, which is no measure of one).
double startupMs(const QString &program, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QFileInfo(program).absolutePath());
    process.setProcessChannelMode(QProcess::SeparateChannels);
    const qint64 start = steadyNowNs();
    process.start(program, QStringList());
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    const QByteArray errors = process.readAllStandardError();
    if (errors.contains("the simulated driver does not start")) {
        std::fprintf(stderr, "%s", errors.constData());
        return -1;
    }
    const QStringList lines = QString::fromLocal8Bit(process.readAllStandardOutput()).split('\n');
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("ready ")))
            return static_cast<double>(line.mid(6).toLongLong() - start) / 1e6;
    }
    return -1;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The largest machines a machine file may describe (see platform/noxstub/README.md): 256
// displays, the most a machine has, with the 4096 modes of a machine among them and a
// logger of 32 categories of 32 minor ones; either on one adapter, every display on its
// desktop and each listing the whole adapter's modes, with DisplayPort registers that
// bring the file near its 4 MiB, or each on an adapter of a graphics device of its own (256,
// the most adapters). Written into folder; answers {description, path} pairs.
QList<QPair<QString, QString>> writeLargestMachines(const QString &folder)
{
    QJsonArray categories;
    for (int i = 0; i < 32; ++i) {
        QJsonArray minors;
        for (int j = 0; j < 32; ++j)
            minors.append(QJsonObject{{"id", j}, {"name", QStringLiteral("MINOR%1").arg(j)}});
        categories.append(QJsonObject{
            {"id", i}, {"name", QStringLiteral("CATEGORY%1").arg(i)}, {"minors", minors}});
    }
    const auto display = [](int adapter, int index, int controller) {
        QJsonArray modes;
        for (int j = 0; j < 16; ++j)
            modes.append(QJsonObject{{"width", 640 + 64 * j}, {"height", 480 + index}});
        return QJsonObject{
            {"adapter", adapter}, {"index", index},  {"controller", controller},  {"mapped", true},
            {"signalType", 15},   {"connector", 10}, {"edidSample", "dpmonitor"}, {"modes", modes}};
    };

    QJsonArray oneAdapter;
    for (int i = 0; i < 256; ++i) {
        QJsonObject d = display(0, i, i % 32);
        QJsonObject dpcd;
        for (int r = 0; r < 1240; ++r)
            dpcd.insert(QStringLiteral("0x%1").arg(0x1000 + r, 0, 16), r & 0xFF);
        d.insert(QStringLiteral("dpcd"), dpcd);
        oneAdapter.append(d);
    }
    QJsonArray ownDevices;
    QJsonArray adapters;
    for (int i = 0; i < 256; ++i) {
        adapters.append(QJsonObject{{"index", i}, {"bus", i}});
        ownDevices.append(display(i, 0, 0));
    }
    const QJsonObject logger{{"categories", categories}};
    const QList<QPair<QString, QJsonObject>> machines = {
        {QStringLiteral("256 displays of one adapter"),
         QJsonObject{{"adapters", QJsonArray{QJsonObject{{"index", 0}, {"bus", 1}}}},
                     {"displays", oneAdapter},
                     {"logger", logger}}},
        {QStringLiteral("256 adapters of a display each"),
         QJsonObject{{"adapters", adapters}, {"displays", ownDevices}, {"logger", logger}}}};
    QList<QPair<QString, QString>> written;
    for (int i = 0; i < machines.size(); ++i) {
        const QString path = folder + QStringLiteral("/machine%1.json").arg(i);
        QFile file(path);
        const QByteArray json = QJsonDocument(machines.at(i).second).toJson(QJsonDocument::Compact);
        if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size())
            return {};
        written.append(
            {QStringLiteral("%1 (%2 KiB)").arg(machines.at(i).first).arg(json.size() / 1024),
             path});
    }
    return written;
}

// The program's start-up on the demo machine and on the largest machine files, medians of
// runs each. 0 when every run gave its ready line.
int largestMachines(const QString &program, const QProcessEnvironment &environment, int runs)
{
    QTemporaryDir folder;
    const QList<QPair<QString, QString>> machines = writeLargestMachines(folder.path());
    if (!folder.isValid() || machines.isEmpty()) {
        std::fprintf(stderr, "bench_startup: the machine files could not be written\n");
        return 1;
    }
    QList<QPair<QString, QString>> cases{{QStringLiteral("the demo machine"), QString()}};
    cases += machines;
    for (const auto &machine : cases) {
        QProcessEnvironment withMachine = environment;
        if (!machine.second.isEmpty())
            withMachine.insert(QStringLiteral("VYRSIM_NOX_MACHINE"), machine.second);
        startupMs(program, withMachine); // not counted: files come into the cache
        std::vector<double> times;
        for (int i = 0; i < runs; ++i) {
            const double ms = startupMs(program, withMachine);
            if (ms < 0) {
                std::fprintf(stderr, "bench_startup: a run on %s gave no ready line\n",
                             qPrintable(machine.first));
                return 1;
            }
            times.push_back(ms);
        }
        std::printf("vyrpell to its main window, %-45s %8.1f ms (median of %d)\n",
                    qPrintable(machine.first + QLatin1Char(':')), median(times), runs);
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    const bool machines = arguments.removeAll(QStringLiteral("--largest-machines")) > 0;
    const int runs = !arguments.isEmpty() ? std::max(1, arguments.first().toInt()) : 9;
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "bench_startup: no X server (DISPLAY is not set)\n");
        return 2;
    }
    const QString folder = QStringLiteral(VYR_BENCH_STARTUP_DIR);
    const QString program = folder + QStringLiteral("/vyrpell");
    const QString bare =
        QCoreApplication::applicationDirPath() + QStringLiteral("/bench_barewindow");

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("VYR_DRIVER_SETTINGS"),
                       QStringLiteral(VYR_DRIVER_SETTINGS_FILE));

    if (machines)
        return largestMachines(program, environment, runs);

    // One run of each first, not counted: files and libraries come into the cache.
    startupMs(program, environment);
    startupMs(bare, environment);
    std::vector<double> programTimes;
    std::vector<double> bareTimes;
    for (int i = 0; i < runs; ++i) {
        // Each run starts as a first start: no settings file beside the program.
        QFile::remove(folder + QStringLiteral("/vyredidutility.ini"));
        const double programMs = startupMs(program, environment);
        const double bareMs = startupMs(bare, environment);
        if (programMs < 0 || bareMs < 0) {
            std::fprintf(stderr, "bench_startup: a run gave no ready line (%s: %.1f, bare: %.1f)\n",
                         qPrintable(program), programMs, bareMs);
            return 1;
        }
        programTimes.push_back(programMs);
        bareTimes.push_back(bareMs);
    }
    const double programMedian = median(programTimes);
    const double bareMedian = median(bareTimes);
    std::printf("vyrpell to its main window, both plug-ins loaded: %8.1f ms (median of %d)\n",
                programMedian, runs);
    std::printf("bare Qt main window:                              %8.1f ms (median of %d)\n",
                bareMedian, runs);
    std::printf("ratio: %.2f (target: at most 1.5)\n", programMedian / bareMedian);
    return 0;
}
