#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QFileDevice;

// Files the program opens by a name it was given (settings files, driver files, library
// paths) are opened only when they are regular files: opening a FIFO waits for a writer
// for good, and a device or a folder is never what such a name should hold.

// Why the file at path is not one to open; empty when it is a regular file or does not
// exist yet (a settings file is made on the first write). Looked at without opening it,
// so a FIFO cannot hold the caller.
QString vyrNotRegularFileReason(const QString &path);

// The same, for a file that must exist: empty only for an existing regular file.
QString vyrMissingOrNotRegularFileReason(const QString &path);

// The bytes of the regular file at path, read whole when it holds at most maxSize bytes.
// Opened without waiting and looked at once open, so a FIFO or a device put there after an
// earlier look cannot hold the caller either. Nothing, and reason receives why ("is a FIFO,
// not a regular file", "is 5000000 bytes, more than the 4194304 allowed", "cannot be read:
// No such file or directory"), when it cannot be read.
std::optional<QByteArray> vyrReadRegularFile(const QString &path, qint64 maxSize, QString *reason);

// Why a file of size bytes is not read when at most maxSize are; empty when it is.
QString vyrFileSizeRefusal(qint64 size, qint64 maxSize);

// Writes bytes into the open file and flushes them to the system; false, with the system's
// reason in reason, otherwise. A write cut short (a file size limit, a full disk) leaves the
// file without a text of its own, so errno's reason comes first. QSaveFile::commit() and
// QSettings do not see a failed flush of their own: a writer that must never put a cut-off file
// in place of the old one writes through this first.
bool vyrWriteFlushed(QFileDevice &file, const QByteArray &bytes, QString *reason);
