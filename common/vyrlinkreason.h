#pragma once

// Why a symbolic link stands where a file is wanted, said the same by every writer that takes a
// lock beside a file: the settings locks and the configuration-store stand-in's lock. Header
// only, so the stand-ins of platform/, which do not link vyrcore, use the same code
// (ARCHITECTURE.md, "What each folder may include and link").

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <sys/stat.h>

// "is a symbolic link to <target>, which is not there" when path is a symbolic link that leads
// to nothing; empty otherwise (no link, or one that leads to a file).
inline QString vyrDanglingLinkReason(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat link = {};
    struct stat target = {};
    if (::lstat(name.constData(), &link) != 0 || !S_ISLNK(link.st_mode)
        || ::stat(name.constData(), &target) == 0)
        return QString();
    return QStringLiteral("is a symbolic link to %1, which is not there")
        .arg(QFileInfo(path).symLinkTarget());
}
