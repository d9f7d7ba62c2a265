#include "vyrtestutil.h"

#include "edidbytes.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace VyrTest {

QString samplesDir()
{
    return QStringLiteral(VYR_TEST_DATA_DIR "/edid-samples");
}

QStringList sampleNames()
{
    QStringList names = QDir(samplesDir()).entryList({QStringLiteral("*.bin")}, QDir::Files);
    names.sort();
    return names;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QByteArray readSample(const QString &name)
{
    return readFile(samplesDir() + QLatin1Char('/') + name);
}

QByteArray sampleImage(const QString &name)
{
    QByteArray image = readSample(name).left(512);
    image.append(QByteArray(512 - image.size(), '\0'));
    return image;
}

QByteArray sampleBaseBlock(const QString &name, int extensions)
{
    QByteArray base = readSample(name).left(128);
    if (base.size() < 128)
        return base;
    base[126] = static_cast<char>(extensions);
    fixChecksum(base);
    return base;
}

bool haveEdidDecode()
{
    return !QStandardPaths::findExecutable(QStringLiteral("edid-decode")).isEmpty();
}

// Runs edid-decode with ARGS and returns what it printed on standard output; its error output
// is dropped. The tool is started with posix_spawn, which glibc implements with a clone that
// shares the test's memory until the tool is executed. QProcess forks, which copies the page
// tables of the whole test process: under AddressSanitizer, with its shadow memory, that cost
// about 50 ms of system time a run, and the suite runs the tool thousands of times.
static QByteArray runToolBytes(const QStringList &args, int *exitCode)
{
    if (exitCode)
        *exitCode = -1;
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return {};
    QList<QByteArray> words{QByteArrayLiteral("edid-decode")};
    for (const QString &arg : args)
        words << QFile::encodeName(arg);
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, "edid-decode", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    QByteArray output;
    // A tool that hangs is killed after 30 seconds, as one that does not start fails the call.
    QDeadlineTimer deadline(30000);
    bool hung = false;
    while (started == 0) {
        pollfd ready{out[0], POLLIN, 0};
        const int polled = poll(&ready, 1, int(deadline.remainingTime()));
        if (polled == 0) {
            hung = true;
            kill(pid, SIGKILL);
            break;
        }
        char buffer[65536];
        const ssize_t got = polled < 0 ? -1 : read(out[0], buffer, sizeof buffer);
        if (got > 0)
            output.append(buffer, int(got));
        else if (got == 0 || errno != EINTR)
            break;
    }
    close(out[0]);
    if (started != 0)
        return {};
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (hung)
        return {};
    if (exitCode)
        *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

static QString runTool(const QStringList &args, int *exitCode)
{
    return QString::fromUtf8(runToolBytes(args, exitCode));
}

// "Checksum: 0xNN (should be 0xMM)" is what edid-decode prints for every wrong block checksum.
static bool checksumReportOk(int exitCode, const QString &report)
{
    return exitCode >= 0 && !report.isEmpty() && !report.contains(QStringLiteral("(should be"));
}

QString edidDecode(const QByteArray &bytes, const QStringList &args, int *exitCode)
{
    QTemporaryFile file;
    if (!file.open()) {
        if (exitCode)
            *exitCode = -1;
        return {};
    }
    file.write(bytes);
    file.flush();
    return runTool(QStringList(args) << file.fileName(), exitCode);
}

QString edidDecodeTool(const QStringList &args, int *exitCode)
{
    return runTool(args, exitCode);
}

bool edidDecodeChecksumsOk(const QByteArray &bytes, QString *report)
{
    int code = -1;
    const QString out = edidDecode(bytes, {QStringLiteral("-c")}, &code);
    if (report)
        *report = out;
    return checksumReportOk(code, out);
}

bool edidDecodeReadsFile(const QString &path, const QByteArray &expected, QString *why)
{
    int code = -1;
    // "-o raw <file> -" writes the bytes it parsed to standard output.
    const QByteArray parsed = runToolBytes(
        {QStringLiteral("-o"), QStringLiteral("raw"), path, QStringLiteral("-")}, &code);
    if (code != 0 || parsed != expected) {
        if (why)
            *why = QStringLiteral("edid-decode read %1 bytes (exit code %2), expected %3: %4")
                       .arg(parsed.size())
                       .arg(code)
                       .arg(expected.size())
                       .arg(QString::fromLatin1(parsed.toHex(' ')));
        return false;
    }
    const QString report = runTool({QStringLiteral("-c"), path}, &code);
    if (why)
        *why = report;
    return checksumReportOk(code, report);
}

} // namespace VyrTest
