/*
 * Tells what kind of file a path names, and reads or writes files within a size limit, answering a
 * reason text that is empty on success. statReason backs the two path checks, which differ only in
 * whether a missing path passes. vyrReadRegularFile opens without blocking, checks kind and size
 * on the open descriptor, then reads with a cap. vyrWriteFlushed writes and flushes, preferring
 * errno's text for a failure.
 */
#include "vyrfilekind.h"

#include "vyrfilekindreason.h"

#include <QFile>
#include <QFileDevice>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Looks through symbolic links, as open() would.
static QString statReason(const QString &path, bool mustExist)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        // A missing path is a refusal only with mustExist; any other stat failure is reported with
        // errno's text.
        if (errno == ENOENT && !mustExist)
            return QString();
        return QStringLiteral("cannot be read: ") + qt_error_string(errno);
    }
    return S_ISREG(status.st_mode) ? QString() : vyrFileKindReason(status.st_mode);
}

QString vyrNotRegularFileReason(const QString &path)
{
    return statReason(path, false);
}

QString vyrMissingOrNotRegularFileReason(const QString &path)
{
    return statReason(path, true);
}

QString vyrFileSizeRefusal(qint64 size, qint64 maxSize)
{
    if (size <= maxSize)
        return QString();
    return QStringLiteral("is %1 bytes, more than the %2 allowed").arg(size).arg(maxSize);
}

std::optional<QByteArray> vyrReadRegularFile(const QString &path, qint64 maxSize, QString *reason)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO. The kind and size checks use fstat on this
    // descriptor, so they concern the very file that is read.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *reason = QStringLiteral("cannot be read: ") + qt_error_string(errno);
        return std::nullopt;
    }
    QFile file;
    // The file owns the descriptor from here on.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        *reason = QStringLiteral("cannot be read: ") + file.errorString();
        return std::nullopt;
    }
    struct stat status = {};
    if (::fstat(fd, &status) != 0) {
        *reason = QStringLiteral("cannot be read: ") + qt_error_string(errno);
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        *reason = vyrFileKindReason(status.st_mode);
        return std::nullopt;
    }
    *reason = vyrFileSizeRefusal(static_cast<qint64>(status.st_size), maxSize);
    if (!reason->isEmpty())
        return std::nullopt;
    // Read to its end, which a file that grows meanwhile moves on: one byte more than
    // allowed tells that it grew past the limit.
    QByteArray bytes;
    for (;;) {
        // Asks for at most the remaining allowance plus one byte. With maxSize 100 and nothing
        // read yet it asks for 101; if all 101 arrive, the loop stops and the size refusal
        // follows.
        const QByteArray part = file.read(std::min<qint64>(1 << 16, maxSize + 1 - bytes.size()));
        if (file.error() != QFileDevice::NoError) {
            *reason = QStringLiteral("cannot be read: ") + file.errorString();
            return std::nullopt;
        }
        if (part.isEmpty())
            break;
        bytes += part;
        if (bytes.size() > maxSize)
            break;
    }
    *reason = vyrFileSizeRefusal(bytes.size(), maxSize);
    if (!reason->isEmpty())
        return std::nullopt;
    return bytes;
}

bool vyrWriteFlushed(QFileDevice &file, const QByteArray &bytes, QString *reason)
{
    // Cleared so that a code left from an earlier call does not name this failure; when the write
    // sets none, the file's own error text is used.
    errno = 0;
    if (file.write(bytes) == bytes.size() && file.flush())
        return true;
    const int code = errno;
    *reason = code != 0 ? QString::fromLocal8Bit(std::strerror(code)) : file.errorString();
    return false;
}
