#include "vyrfilekind.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>

static QString kindReason(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("is a directory, not a file");
    if (S_ISFIFO(mode))
        return QStringLiteral("is a FIFO, not a regular file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("is a device, not a regular file");
    if (S_ISSOCK(mode))
        return QStringLiteral("is a socket, not a regular file");
    return QStringLiteral("is not a regular file");
}

// Looks through symbolic links, as open() would.
static QString statReason(const QString &path, bool mustExist)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        if (errno == ENOENT && !mustExist)
            return QString();
        return QStringLiteral("cannot be read: ") + qt_error_string(errno);
    }
    return S_ISREG(status.st_mode) ? QString() : kindReason(status.st_mode);
}

QString vyrNotRegularFileReason(const QString &path)
{
    return statReason(path, false);
}

QString vyrMissingOrNotRegularFileReason(const QString &path)
{
    return statReason(path, true);
}
