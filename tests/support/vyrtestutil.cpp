#include "vyrtestutil.h"

#include "edidbytes.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QStandardPaths>
#include <QTest>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace VyrTest {

QString samplesDir()
{
    return QStringLiteral(VYR_TEST_DATA_DIR "/edid-samples");
}

// The *.bin files of folder, sorted.
static QStringList binFiles(const QString &folder)
{
    QStringList names = QDir(folder).entryList({QStringLiteral("*.bin")}, QDir::Files);
    names.sort();
    return names;
}

QStringList sampleNames()
{
    return binFiles(samplesDir());
}

// A 512-byte image of the EDID bytes: cut, or padded with zeros.
static QByteArray imageOf(QByteArray bytes)
{
    bytes.truncate(512);
    bytes.append(QByteArray(512 - bytes.size(), '\0'));
    return bytes;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QByteArray iniTextOfSize(const QByteArray &text, qint64 size)
{
    QByteArray padded = text + ';';
    padded += QByteArray(static_cast<int>(size - padded.size() - 1), 'x') + '\n';
    return padded;
}

bool isCopyOf(const QString &copy, const QString &original)
{
    const QByteArray bytes = readFile(original);
    return !bytes.isEmpty() && readFile(copy) == bytes;
}

// Records a failure of the running test function, once per function, data row and text (a text
// may come up in every call of a helper the test makes); outside a test function it is a warning.
static void failRunningTest(const QByteArray &text)
{
    const char *function = QTest::currentTestFunction();
    if (!function) {
        qWarning("%s", text.constData());
        return;
    }
    static QSet<QByteArray> failed;
    const char *tag = QTest::currentDataTag();
    const QByteArray key = QByteArray(function) + '(' + (tag ? tag : "") + ')' + text;
    if (failed.contains(key))
        return;
    failed.insert(key);
    QTest::qFail(text.constData(), __FILE__, __LINE__);
}

// The whole contents of the EDID file at path; one that cannot be read fails the running test,
// saying which and why, and reads as 512 zero bytes, so that what is made of it reads no byte
// outside it.
static QByteArray readEdid(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        failRunningTest("EDID sample " + path.toLocal8Bit()
                        + " cannot be read: " + file.errorString().toLocal8Bit());
        return QByteArray(512, '\0');
    }
    return file.readAll();
}

QByteArray readSample(const QString &name)
{
    return readEdid(samplesDir() + QLatin1Char('/') + name);
}

QList<NamedImage> walkedImages()
{
    QString folder = qEnvironmentVariable("VYR_EDID_SAMPLES");
    if (folder.isEmpty())
        folder = samplesDir();
    QList<NamedImage> images;
    for (const QString &name : binFiles(folder))
        images.append({name, imageOf(readEdid(QDir(folder).filePath(name)))});
    if (images.isEmpty())
        qWarning("The folder of real EDIDs %s holds no *.bin file", qPrintable(folder));
    return images;
}

QByteArray sampleImage(const QString &name)
{
    return imageOf(readSample(name));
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

const char edidDecodeMissing[] =
    "edid-decode is not installed: skip the check with VYR_REQUIRE_EDID_DECODE() before it";

// False, with a failure of the running test that says why, when edid-decode is not on the PATH.
// A check against it would otherwise compare with an empty report and pass (a report that must
// not hold a text) or fail with no reason; a test function that skipped with
// VYR_REQUIRE_EDID_DECODE() first never gets here. The failure is recorded once per test function
// and data row, since a check runs edid-decode on many images; outside a test function it is a
// warning.
static bool edidDecodeThere()
{
    if (haveEdidDecode())
        return true;
    failRunningTest(edidDecodeMissing);
    return false;
}

// Runs edid-decode with args, input on its standard input, and answers what it printed on its
// standard output (its errors are dropped). posix_spawn starts it without copying the test's
// address space, which with the sanitizers' shadow memory made every start cost as much as the
// decoding of dozens of EDIDs. A run that takes longer than 30 seconds is killed.
static QByteArray runToolBytes(const QStringList &args, int *exitCode, const QByteArray &input = {})
{
    if (exitCode)
        *exitCode = -1;
    if (!edidDecodeThere())
        return {};
    int in[2];
    int out[2];
    if (pipe2(in, O_CLOEXEC) != 0)
        return {};
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    QList<QByteArray> words{QByteArrayLiteral("edid-decode")};
    for (const QString &arg : args)
        words << arg.toLocal8Bit();
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, "edid-decode", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    if (spawned != 0) {
        close(in[1]);
        close(out[0]);
        return {};
    }
    // The input fits the pipe's buffer (an EDID is at most a few kilobytes).
    qsizetype written = 0;
    while (written < input.size()) {
        const ssize_t n = write(in[1], input.constData() + written, size_t(input.size() - written));
        if (n <= 0)
            break;
        written += n;
    }
    close(in[1]);
    QByteArray output;
    QDeadlineTimer deadline(30000);
    bool timedOut = false;
    for (;;) {
        pollfd ready{out[0], POLLIN, 0};
        const int polled = poll(&ready, 1, int(qMax<qint64>(0, deadline.remainingTime())));
        if (polled == 0) {
            timedOut = true;
            break;
        }
        if (polled < 0 && errno == EINTR)
            continue;
        char buffer[4096];
        const ssize_t n = polled < 0 ? -1 : read(out[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        output.append(buffer, int(n));
    }
    close(out[0]);
    if (timedOut)
        kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut)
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
    return QString::fromUtf8(
        runToolBytes(QStringList(args) << QStringLiteral("-"), exitCode, bytes));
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
