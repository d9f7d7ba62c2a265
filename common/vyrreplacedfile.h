#pragma once

// What a file keeps when a writer replaces it whole with a new file (QSaveFile, or QSettings
// writing through one): the settings files, the configuration-store stand-in's file and the
// EDID files saved over an existing one all keep it through this one function. Header only, so
// the stand-ins of platform/, which do not link vyrcore, use the same code (ARCHITECTURE.md,
// "What each folder may include and link").

#include <QFile>
#include <QFileDevice>
#include <QString>

#include <sys/stat.h>
#include <unistd.h>

// Gives the new file open in file the mode (the permission bits, set-user, set-group and sticky
// bits included) of the file at path that it replaces, and its owner and group as far as the
// process may set them (only root gives a file away; another process may still give it a group
// it belongs to), as the system's editors keep them. A symbolic link at path is followed: the
// file it leads to is the one replaced (QSaveFile writes beside it and leaves the link), so its
// own mode and owner are kept. Nothing is done when there is no old file.
//
// QSaveFile alone gives the new file the permissions the process has on the old one and the
// process's own owner: to root every file is writable, so a read-only file would become
// writable, and a file root rewrote would belong to root, whose owner could then no longer
// read it.
inline void vyrKeepModeAndOwner(QFileDevice &file, const QString &path)
{
    struct stat old = {};
    const int fd = file.handle();
    if (fd < 0 || ::stat(QFile::encodeName(path).constData(), &old) != 0)
        return;
    // The owner first: a change of owner clears the set-user and set-group bits. A process that
    // may not give the file away sets the group alone, or keeps its own owner and group.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, uid_t(-1), old.st_gid) != 0) {
        // Neither could be given: the new file keeps the process's owner and group.
    }
    // A bit the process may not set (the set-group bit of a group it is not in) the system
    // leaves out by itself.
    ::fchmod(fd, old.st_mode & 07777);
}
