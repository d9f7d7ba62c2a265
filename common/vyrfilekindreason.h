#pragma once

// Why a file of the kind mode tells is not the regular file a reader or a writer wants: "is a
// FIFO, not a regular file". Header only, so that the file lock (vyrfilelock.h), which the
// configuration-store stand-in links without vyrcore, says it as every reader of vyrcore does.

#include <QString>

#include <sys/stat.h>

inline QString vyrFileKindReason(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("is a directory, not a file");
    if (S_ISFIFO(mode))
        return QStringLiteral("is a FIFO, not a regular file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("is a device, not a regular file");
    if (S_ISSOCK(mode))
        return QStringLiteral("is a socket, not a regular file");
    if (S_ISLNK(mode))
        return QStringLiteral("is a symbolic link, not a regular file");
    return QStringLiteral("is not a regular file");
}
