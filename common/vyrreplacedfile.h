#pragma once

// What a file keeps when a writer replaces it whole with a new file (QSaveFile, or QSettings
// writing through one): the settings files, the configuration-store stand-in's file and the
// EDID files saved over an existing one all keep it through this one function. Header only, so
// the stand-ins of platform/, which do not link vyrcore, use the same code (ARCHITECTURE.md,
// "What each folder may include and link").

#include <QByteArray>
#include <QFile>
#include <QFileDevice>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace VyrReplacedFile {

// The access list of a file as the system keeps it in the extended attribute
// "system.posix_acl_access": a version word, then entries of a tag, the rights (4 read, 2 write,
// 1 execute) and the id of the named user or group, all little-endian.
constexpr const char *AclAttribute = "system.posix_acl_access";
constexpr quint32 AclVersion = 2;
constexpr quint32 NoId = 0xFFFFFFFFu;

enum AclTag : quint16 {
    OwnerEntry = 0x01,
    UserEntry = 0x02,
    GroupEntry = 0x04, // the file's own group
    NamedGroupEntry = 0x08,
    MaskEntry = 0x10,
    OtherEntry = 0x20,
};

struct AclEntry
{
    quint16 tag = 0;
    quint16 rights = 0;
    quint32 id = NoId;

    bool operator==(const AclEntry &other) const
    {
        return tag == other.tag && rights == other.rights && id == other.id;
    }
};

using Acl = std::vector<AclEntry>;

// The entries of a file of mode without an access list of its own.
inline Acl aclOfMode(mode_t mode)
{
    return {{OwnerEntry, quint16((mode >> 6) & 7), NoId},
            {GroupEntry, quint16((mode >> 3) & 7), NoId},
            {OtherEntry, quint16(mode & 7), NoId}};
}

// Whether acl holds more than the mode can say: named users or groups, a mask.
inline bool isExtended(const Acl &acl)
{
    return std::any_of(acl.begin(), acl.end(), [](const AclEntry &entry) {
        return entry.tag == UserEntry || entry.tag == NamedGroupEntry || entry.tag == MaskEntry;
    });
}

inline quint16 rightsOf(const Acl &acl, quint16 tag)
{
    for (const AclEntry &entry : acl) {
        if (entry.tag == tag)
            return entry.rights;
    }
    return 0;
}

// The permission bits a file with acl shows: the group's bits are the mask where there is one.
inline mode_t permissionsOf(const Acl &acl)
{
    const bool masked = std::any_of(acl.begin(), acl.end(),
                                    [](const AclEntry &entry) { return entry.tag == MaskEntry; });
    return mode_t(rightsOf(acl, OwnerEntry) << 6)
           | mode_t(rightsOf(acl, masked ? MaskEntry : GroupEntry) << 3)
           | mode_t(rightsOf(acl, OtherEntry));
}

inline QByteArray aclBytes(const Acl &acl)
{
    QByteArray bytes;
    const auto put = [&bytes](quint32 value, int size) {
        for (int i = 0; i < size; ++i)
            bytes += char((value >> (8 * i)) & 0xFF);
    };
    put(AclVersion, 4);
    for (const AclEntry &entry : acl) {
        put(entry.tag, 2);
        put(entry.rights, 2);
        put(entry.id, 4);
    }
    return bytes;
}

// The entries of the attribute's bytes; false when they are not an access list of the version
// known here.
inline bool parseAcl(const QByteArray &bytes, Acl *acl)
{
    const auto get = [&bytes](int at, int size) {
        quint32 value = 0;
        for (int i = size; i-- > 0;)
            value = (value << 8) | quint8(bytes.at(at + i));
        return value;
    };
    if (bytes.size() < 4 || (bytes.size() - 4) % 8 != 0 || get(0, 4) != AclVersion)
        return false;
    acl->clear();
    for (int at = 4; at < bytes.size(); at += 8)
        acl->push_back({quint16(get(at, 2)), quint16(get(at + 2, 2) & 7), get(at + 4, 4)});
    return true;
}

// The entries a new file may get in place of those of the old one (old) so that it grants no
// one more than the old one did, when its owner or its group could not be kept, or when it
// cannot carry an access list (carried false: only the owner, group and other entries are
// left). writerRights are the rights the writing process had to the old file: a writer that
// could not give the new file away owns it, and gets no more through that.
//
// Another owner: the old owner falls into another class of the new file; no entry it may fall
// under gives more than the owner had. Another group: the group's rights are not handed to the
// other group (its entry gives nothing), and the old group's members, who fall into "other"
// unless a named group holds them, get no more than the group had. No list: whom it named falls
// into the group's or the others' class, which give no more than the named entry did.
inline Acl narrowedAcl(const Acl &old, bool ownerKept, quint16 writerRights, bool groupKept,
                       bool carried)
{
    Acl acl = old;
    const bool masked = std::any_of(acl.begin(), acl.end(),
                                    [](const AclEntry &entry) { return entry.tag == MaskEntry; });
    const quint16 mask = masked ? rightsOf(acl, MaskEntry) : 7;
    const quint16 owner = rightsOf(old, OwnerEntry);
    // The rights of the old group's members, at the least.
    const quint16 group = rightsOf(old, GroupEntry) & mask & (ownerKept ? 7 : owner);
    for (AclEntry &entry : acl) {
        if (entry.tag == OwnerEntry && !ownerKept)
            entry.rights &= writerRights;
        if (entry.tag != OwnerEntry && entry.tag != MaskEntry && !ownerKept)
            entry.rights &= owner;
        if (entry.tag == GroupEntry && !groupKept)
            entry.rights = 0;
        if (entry.tag == OtherEntry && !groupKept)
            entry.rights &= group;
    }
    if (carried)
        return acl;
    quint16 ownGroup = rightsOf(acl, GroupEntry) & mask;
    quint16 other = rightsOf(acl, OtherEntry);
    for (const AclEntry &entry : acl) {
        if (entry.tag == UserEntry) {
            ownGroup &= entry.rights & mask;
            other &= entry.rights & mask;
        } else if (entry.tag == NamedGroupEntry) {
            other &= entry.rights & mask;
        }
    }
    return {{OwnerEntry, rightsOf(acl, OwnerEntry), NoId},
            {GroupEntry, ownGroup, NoId},
            {OtherEntry, other, NoId}};
}

// Who and what may reach a file: its owner, group, mode (with the set-user, set-group and sticky
// bits) and access list.
struct Access
{
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
    Acl acl;
    // Why the access list could not be read; empty when it could.
    QString aclError;

    bool operator==(const Access &other) const
    {
        return owner == other.owner && group == other.group && mode == other.mode
               && acl == other.acl;
    }
};

// The access list of a file by its status and its attribute's bytes (read by get, which answers
// what getxattr answers); the mode's entries when it has none, or the file system keeps none.
template <typename Get> Access accessOf(const struct stat &status, Get get)
{
    Access access;
    access.owner = status.st_uid;
    access.group = status.st_gid;
    access.mode = status.st_mode & 07777;
    access.acl = aclOfMode(access.mode);
    QByteArray bytes(64, '\0');
    ssize_t size = get(bytes.data(), size_t(bytes.size()));
    if (size < 0 && errno == ERANGE) {
        const ssize_t needed = get(nullptr, 0);
        if (needed > 0) {
            bytes.resize(int(needed));
            size = get(bytes.data(), size_t(bytes.size()));
        }
    }
    if (size < 0) {
        if (errno != ENODATA && errno != ENOTSUP && errno != EOPNOTSUPP)
            access.aclError = qt_error_string(errno);
        return access;
    }
    bytes.truncate(int(size));
    Acl acl;
    if (!parseAcl(bytes, &acl))
        access.aclError = QStringLiteral("it is of a kind not known here");
    else if (isExtended(acl))
        access.acl = acl;
    return access;
}

inline QString ownerName(uid_t uid)
{
    struct passwd entry = {};
    struct passwd *found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(uid);
}

inline QString groupName(gid_t gid)
{
    struct group entry = {};
    struct group *found = nullptr;
    char buffer[4096];
    if (::getgrgid_r(gid, &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr)
        return QString::fromLocal8Bit(found->gr_name);
    return QString::number(gid);
}

// An access list as setfacl takes it in short: "u::rw-,u:nobody:rw-,g::---,m::rw-,o::---".
inline QString aclText(const Acl &acl)
{
    QStringList entries;
    for (const AclEntry &entry : acl) {
        QString text = entry.tag == OwnerEntry || entry.tag == UserEntry ? QStringLiteral("u:")
                       : entry.tag == MaskEntry                          ? QStringLiteral("m:")
                       : entry.tag == OtherEntry                         ? QStringLiteral("o:")
                                                                         : QStringLiteral("g:");
        if (entry.tag == UserEntry)
            text += ownerName(entry.id);
        else if (entry.tag == NamedGroupEntry)
            text += groupName(entry.id);
        text += QLatin1Char(':');
        text += QLatin1Char(entry.rights & 4 ? 'r' : '-');
        text += QLatin1Char(entry.rights & 2 ? 'w' : '-');
        text += QLatin1Char(entry.rights & 1 ? 'x' : '-');
        entries << text;
    }
    return entries.join(QLatin1Char(','));
}

// "nobody:video 2660", with the access list where the file has one of its own.
inline QString describe(const Access &access)
{
    QString text = QStringLiteral("%1:%2 %3")
                       .arg(ownerName(access.owner), groupName(access.group),
                            QString::number(access.mode, 8).rightJustified(4, QLatin1Char('0')));
    if (isExtended(access.acl))
        text += QStringLiteral(" with the access list ") + aclText(access.acl);
    return text;
}

// vyrKeepAccess, below.
inline QString keepAccess(QFileDevice &file, const QString &path)
{
    struct stat status = {};
    const int fd = file.handle();
    const QByteArray name = QFile::encodeName(path);
    if (fd < 0 || ::stat(name.constData(), &status) != 0)
        return QString();
    const Access old = accessOf(status, [&name](void *buffer, size_t size) {
        return ::getxattr(name.constData(), AclAttribute, buffer, size);
    });
    QStringList notKept;
    // The owner first: a change of owner clears the set-user and set-group bits. A process that
    // may not give the file away sets the group alone, or keeps its own owner and group.
    int ownerError = 0;
    int groupError = 0;
    if (::fchown(fd, old.owner, old.group) != 0) {
        ownerError = errno;
        if (::fchown(fd, uid_t(-1), old.group) != 0)
            groupError = errno;
    }
    struct stat fresh = {};
    if (::fstat(fd, &fresh) != 0)
        return QStringLiteral("its access could not be given to the new file (%1)")
            .arg(qt_error_string(errno));
    const bool ownerKept = fresh.st_uid == old.owner;
    const bool groupKept = fresh.st_gid == old.group;
    if (!ownerKept)
        notKept << QStringLiteral("its owner %1 could not be kept (%2)")
                       .arg(ownerName(old.owner), qt_error_string(ownerError));
    if (!groupKept)
        notKept << QStringLiteral("its group %1 could not be kept (%2)")
                       .arg(groupName(old.group),
                            qt_error_string(groupError != 0 ? groupError : ownerError));
    quint16 writerRights = 0;
    for (const int right : {R_OK, W_OK, X_OK}) {
        if (::faccessat(AT_FDCWD, name.constData(), right, AT_EACCESS) == 0)
            writerRights |= quint16(right);
    }
    Acl base = old.acl;
    if (!old.aclError.isEmpty()) {
        // What the list grants is not known: the group and the others get nothing.
        notKept << QStringLiteral("its access list could not be read (%1)").arg(old.aclError);
        base = {{OwnerEntry, rightsOf(base, OwnerEntry), NoId},
                {GroupEntry, 0, NoId},
                {OtherEntry, 0, NoId}};
    }
    Acl acl = narrowedAcl(base, ownerKept, writerRights, groupKept, true);
    if (isExtended(acl)) {
        const QByteArray bytes = aclBytes(acl);
        if (::fsetxattr(fd, AclAttribute, bytes.constData(), size_t(bytes.size()), 0) != 0) {
            notKept << QStringLiteral("its access list could not be kept (%1)")
                           .arg(qt_error_string(errno));
            acl = narrowedAcl(base, ownerKept, writerRights, groupKept, false);
        }
    }
    if (!isExtended(acl) && ::fremovexattr(fd, AclAttribute) != 0 && errno != ENODATA
        && errno != ENOTSUP && errno != EOPNOTSUPP)
        notKept << QStringLiteral("the access list the new file got from its folder could not "
                                  "be taken off (%1)")
                       .arg(qt_error_string(errno));
    mode_t special = old.mode & 07000;
    if (!ownerKept)
        special &= ~mode_t(S_ISUID);
    if (!groupKept)
        special &= ~mode_t(S_ISGID);
    // The system takes the set-user bit, and the set-group bit of a file its group may run, off
    // a file that a process other than root writes into: they cannot be kept.
    mode_t cleared = 0;
    if (::geteuid() != 0) {
        cleared = special & (S_ISUID | ((permissionsOf(acl) & S_IXGRP) ? S_ISGID : 0));
        special &= ~cleared;
    }
    if (cleared != 0)
        notKept << QStringLiteral("its %1 could not be kept (only root keeps them through a write)")
                       .arg(cleared == (S_ISUID | S_ISGID)
                                ? QStringLiteral("set-user and set-group bits")
                            : cleared == S_ISUID ? QStringLiteral("set-user bit")
                                                 : QStringLiteral("set-group bit"));
    // A bit the process may not set (the set-group bit of a group it is not in) the system
    // leaves out by itself.
    ::fchmod(fd, special | permissionsOf(acl));

    Access now;
    if (::fstat(fd, &fresh) == 0)
        now = accessOf(fresh, [fd](void *buffer, size_t size) {
            return ::fgetxattr(fd, AclAttribute, buffer, size);
        });
    // A failure that left the new file as the old one was loses nothing.
    if (now == old && old.aclError.isEmpty())
        notKept.clear();
    else if (!(now == old))
        notKept << QStringLiteral("the new file is %1, the old one was %2")
                       .arg(describe(now), describe(old));
    if (status.st_nlink > 1) {
        const auto others = qulonglong(status.st_nlink - 1);
        notKept << (others == 1 ? QStringLiteral("its other name (a hard link) keeps the old "
                                                 "contents")
                                : QStringLiteral("its %1 other names (hard links) keep the old "
                                                 "contents")
                                      .arg(others));
    }
    return notKept.join(QStringLiteral("; "));
}

} // namespace VyrReplacedFile

// Gives the new file open in file the access of the file at path that it replaces: its owner and
// group, its mode (the permission bits, set-user, set-group and sticky bits included) and its
// access list, as the system's editors keep them. A symbolic link at path is followed: the file
// it leads to is the one replaced (QSaveFile writes beside it and leaves the link), so its own
// access is kept. Nothing is done when there is no old file. Called before anything is written
// into the new file.
//
// Only root gives a file away; another process may still give it a group it belongs to. Where
// the owner, the group or the access list cannot be carried over, the new file grants no one
// more than the old one did (VyrReplacedFile::narrowedAcl): a group's rights are never handed to
// another group. An access list the new file got from its folder's default list is taken off
// when the old file had none.
//
// Answers what the new file did not keep, for the writer to say ("its group video could not be
// kept (Operation not permitted); the new file is nobody:nogroup 0600, the old one was
// nobody:video 2660"), empty when it kept everything. A file with other names (hard links) is
// replaced under this name alone: the other names keep the old contents, and that is said too.
//
// QSaveFile alone gives the new file the permissions the process has on the old one and the
// process's own owner: to root every file is writable, so a read-only file would become
// writable, and a file root rewrote would belong to root, whose owner could then no longer
// read it.
[[nodiscard]] inline QString vyrKeepAccess(QFileDevice &file, const QString &path)
{
    return VyrReplacedFile::keepAccess(file, path);
}
