/*
 * Builds the awkward inputs that tests hand to file-reading code, and measures what reading them
 * cost. makeBadFile creates each kind of path under a QTemporaryDir and fills in the caller's
 * reason text. rowFile wraps it for data-driven rows and falls back to writing a regular .json
 * file. endsWithin runs a call on a detached thread while a FifoHangGuard is armed over the given
 * FIFOs. peakMemoryKiB, bytesReadSoFar and peakGrowthBoundKiB give the numbers a test compares
 * before and after a read.
 */
#include "badfiles.h"

#include "fifohangguard.h"
#include "sanitizers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <future>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <thread>
#include <unistd.h>

namespace VyrTest {

// reason must point to a string for every kind but None; for None nothing is written to it and an
// empty path comes back.
QString makeBadFile(const QTemporaryDir &dir, const QString &name, BadFile kind, QString *reason)
{
    const QString path = dir.filePath(name);
    switch (kind) {
    case BadFile::None:
        break;
    case BadFile::Missing:
        *reason = QStringLiteral("cannot be opened: No such file or directory");
        // Nothing is created, so the path names an entry that does not exist in the fresh
        // directory.
        return path;
    case BadFile::Directory:
        *reason = QStringLiteral("is a directory");
        return QDir().mkpath(path) ? path : QString();
    case BadFile::Fifo:
        *reason = QStringLiteral("is a FIFO");
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
    case BadFile::ZeroDevice:
        *reason = QStringLiteral("is a device");
        // Device kinds ignore dir and name and create nothing.
        return QStringLiteral("/dev/zero");
    case BadFile::NullDevice:
        *reason = QStringLiteral("is a device");
        return QStringLiteral("/dev/null");
    // 4 << 30 is 4294967296 bytes, so reason reads "is 4294967296 bytes, more than the"; resize
    // extends the file without writing its bytes.
    case BadFile::Huge: {
        // Sparse: it takes no room on the disk.
        const qint64 size = Q_INT64_C(4) << 30;
        *reason = QStringLiteral("is %1 bytes, more than the").arg(size);
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.resize(size) ? path : QString();
    }
    }
    return QString();
}

QString rowFile(const QTemporaryDir &dir, const QString &name, BadFile kind,
                const QByteArray &content, QString *reason)
{
    if (kind != BadFile::None) {
        QString words;
        const QString path = makeBadFile(dir, name, kind, &words);
        *reason = QLatin1Char(' ') + words;
        return path;
    }
    const QString path = dir.filePath(name + QStringLiteral(".json"));
    QFile file(path);
    // A short write answers empty but leaves the partial file in dir.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    return path;
}

bool endsWithin(int ms, const std::function<void()> &call, const QStringList &fifos)
{
    // From ms on, the guard lets go whoever waits on the FIFOs, until the call has ended.
    FifoHangGuard guard(fifos, ms);
    // The promise is shared with the detached thread, so it stays alive if this function returns
    // before the call ends.
    auto ended = std::make_shared<std::promise<void>>();
    std::future<void> done = ended->get_future();
    std::thread([call, ended] {
        call();
        ended->set_value();
    }).detach();
    // The guard fires at ms as well, so the second, ten-second wait is the time a released reader
    // gets to finish.
    if (done.wait_for(std::chrono::milliseconds(ms)) == std::future_status::ready)
        return true;
    // The call may use what the caller holds on its stack: it must end before the
    // caller goes on, or the test cannot go on at all.
    if (done.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
        qFatal("A call did not end in %d ms, nor when its FIFOs were released", ms);
    // False even when the call ended after the FIFOs were released: only ending within ms counts.
    return false;
}

long peakMemoryKiB()
{
    // Zero-initialised, so a failed getrusage answers 0.
    struct rusage usage
    {
    };
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

qint64 bytesReadSoFar()
{
    QFile counts(QStringLiteral("/proc/self/io"));
    if (!counts.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : counts.readAll().split('\n')) {
        if (line.startsWith("rchar:")) {
            bool ok = false;
            // "rchar:" is six characters, so "rchar: 12345" gives 12345.
            const qint64 bytes = line.mid(6).trimmed().toLongLong(&ok);
            return ok ? bytes : -1;
        }
    }
    return -1;
}

long peakGrowthBoundKiB(long kib)
{
    // The sanitizer's default quarantine on a 64-bit system.
    constexpr long QuarantineKiB = 256 * 1024;
    // For kib 1024 under the sanitizer the bound is 2048 + 262144 = 264192 KiB.
    return VYR_ADDRESS_SANITIZER ? 2 * kib + QuarantineKiB : kib;
}

} // namespace VyrTest
