/*
 * Sets up test files with a chosen owner, group, mode, access list, symbolic link, second name and
 * folder state, runs a writer against them, and checks what the file kept. Access lists are set
 * and read as the raw extended attribute, which aclAttribute and aclAttributeText convert to and
 * from the short text form using the Tags table. The OwnedFile constructor does the set-up in a
 * fixed order and stops at the first failure, storing the reason in m_error and, in m_beyond,
 * whether the process lacked the right. write forks a child that becomes OtherOwner for
 * ByOtherUser cases and sends back its answer through a pipe. lost and wrongSaid compare the file
 * and that answer with the case.
 */
#include "ownedfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
#include <iterator>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace VyrTest {

namespace {

// These are the extended attribute names that getxattr, setxattr and removexattr take for a file's
// access list and a folder's default list.
const char *const AccessAcl = "system.posix_acl_access";
const char *const DefaultAcl = "system.posix_acl_default";

// The default access list a folder of InFolderWithDefaultAcl gets.
const char *const FolderDefault = "u::rwx,u:65534:rw-,g::r-x,m::rwx,o::r-x";

// How long a writer run as the other user may take.
constexpr int ChildMs = 30000;

// The tags of the entries of an access list as the system keeps it.
struct Tag
{
    // The letter as it appears in the short text; named says whether the entry carries a numeric
    // id.
    char letter;
    bool named;
    quint16 value;
};
// Each (letter, named) pair has its own value. aclAttribute looks an entry up by the pair, and
// aclAttributeText looks it up by the value.
constexpr Tag Tags[] = {{'u', false, 0x01}, {'u', true, 0x02},  {'g', false, 0x04},
                        {'g', true, 0x08},  {'m', false, 0x10}, {'o', false, 0x20}};

// Appends the low size bytes of value, least significant first: 0x0102 with size 2 appends 0x02,
// then 0x01.
void putLittle(QByteArray *bytes, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        *bytes += char((value >> (8 * i)) & 0xFF);
}

// Reads size bytes starting at at, least significant first. It walks from the last byte down so
// that each shift lifts the earlier bytes: bytes 02 01 give 0x0102. The caller keeps at + size
// within bytes.
quint32 getLittle(const QByteArray &bytes, int at, int size)
{
    quint32 value = 0;
    for (int i = size; i-- > 0;)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

// The access list of the file at path in short, as aclAttribute takes it; "none" when it has
// none.
QString aclText(const QString &path)
{
    // Leaves 1024 bytes of room. A longer list makes getxattr fail with ERANGE, which is reported
    // as unreadable.
    QByteArray bytes(1024, '\0');
    const ssize_t size = ::getxattr(QFile::encodeName(path).constData(), AccessAcl, bytes.data(),
                                    size_t(bytes.size()));
    // Both ENODATA (no attribute) and ENOTSUP (a file system without lists) count as no list,
    // matching the "none" that lost expects for a case without one.
    if (size < 0)
        return errno == ENODATA || errno == ENOTSUP
                   ? QStringLiteral("none")
                   : QStringLiteral("unreadable: ") + qt_error_string(errno);
    bytes.truncate(int(size));
    return aclAttributeText(bytes);
}

QString describe(mode_t mode, uid_t owner, gid_t group, const QString &acl)
{
    // The mode is masked to the permission and special bits and printed in octal, padded to four
    // digits: 0644 gives "0644" and 06750 gives "6750". Because the file-type bits are dropped,
    // lost can compare two descriptions as plain strings.
    return QStringLiteral("mode %1, owner %2:%3, access list %4")
        .arg(QString::number(mode & 07777, 8).rightJustified(4, QLatin1Char('0')))
        .arg(owner)
        .arg(group)
        .arg(acl);
}

// Whether every folder above the folder of path lets the other user pass (the set-up opens the
// folder itself).
bool reachableByOthers(const QString &path)
{
    // Starts at the parent of path's folder, because the constructor opens that folder itself, and
    // walks up to the root. Every folder passed must have the execute bit for others.
    for (QDir dir = QFileInfo(QFileInfo(path).absolutePath()).absoluteDir();; dir.cdUp()) {
        struct stat status = {};
        if (::stat(QFile::encodeName(dir.absolutePath()).constData(), &status) != 0
            || (status.st_mode & S_IXOTH) == 0)
            return false;
        if (dir.isRoot())
            return true;
    }
}

// Retries on EINTR and carries on after partial writes. A write of zero bytes counts as failure so
// the loop cannot spin.
bool writeAll(int fd, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

// The X server of a test run under xvfb-run lets in only who reads its authority file, which
// only root may read: the writer run as the other user (in the child, before it becomes that
// user) gets a copy of its own, whose name this answers; empty when there is none.
QByteArray handXAuthority()
{
    // When the variable is unset or the file is unreadable, the answer is empty and the child runs
    // without an authority copy.
    const QByteArray original = qgetenv("XAUTHORITY");
    QFile file(QFile::decodeName(original));
    if (original.isEmpty() || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray bytes = file.readAll();
    QByteArray name = QFile::encodeName(QDir::tempPath()) + "/vyr-xauthority-XXXXXX";
    // mkstemp fills in the XXXXXX in name and creates the file for this process alone; fchown then
    // hands it to the other user.
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return QByteArray();
    const bool handed = writeAll(fd, bytes) && ::fchown(fd, OtherOwner, OtherGroup) == 0;
    ::close(fd);
    if (!handed) {
        ::unlink(name.constData());
        return QByteArray();
    }
    // This runs only in the forked child, so the changed variable reaches the writer there and not
    // the test process.
    qputenv("XAUTHORITY", name);
    return name;
}

} // namespace

// Each entry becomes eight bytes: the tag, the rights and the id. Any malformed entry makes the
// whole answer empty. An entry is malformed when it lacks three colon-separated parts, has a tag
// longer than one character, has rights other than three characters, or has an unknown letter and
// named pair.
QByteArray aclAttribute(const QString &text)
{
    QByteArray bytes;
    // A four-byte header comes first, and aclAttributeText skips it by starting at offset 4.
    putLittle(&bytes, 2, 4);
    for (const QString &entry : text.split(QLatin1Char(','))) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        if (parts.size() != 3 || parts[0].size() != 1 || parts[2].size() != 3)
            return QByteArray();
        const bool named = !parts[1].isEmpty();
        quint16 tag = 0;
        for (const Tag &known : Tags) {
            if (known.letter == parts[0][0].toLatin1() && known.named == named)
                tag = known.value;
        }
        quint16 rights = 0;
        // Any character other than '-' grants the right at its position: "rw-" gives 4|2 = 6, and
        // "r-x" gives 4|1 = 5.
        for (int i = 0; i < 3; ++i) {
            if (parts[2][i] != QLatin1Char('-'))
                rights |= quint16(4 >> i);
        }
        if (tag == 0)
            return QByteArray();
        putLittle(&bytes, tag, 2);
        putLittle(&bytes, rights, 2);
        // An unnamed entry carries 0xFFFFFFFF as its id. "u:65534:rw-" becomes the named-user tag,
        // rights 6 and id 65534.
        putLittle(&bytes, named ? parts[1].toUInt() : 0xFFFFFFFFu, 4);
    }
    return bytes;
}

QString aclAttributeText(const QByteArray &bytes)
{
    QStringList entries;
    // Walks only whole eight-byte entries after the header, so trailing bytes are ignored. An
    // unknown tag prints as "?" followed by the rights, with no id.
    for (int at = 4; at + 8 <= bytes.size(); at += 8) {
        const quint32 tag = getLittle(bytes, at, 2);
        const quint32 rights = getLittle(bytes, at + 2, 2);
        QString entry = QStringLiteral("?");
        for (const Tag &known : Tags) {
            if (known.value == tag)
                entry = QString(QLatin1Char(known.letter)) + QLatin1Char(':')
                        + (known.named ? QString::number(getLittle(bytes, at + 4, 4)) : QString());
        }
        entry += QLatin1Char(':');
        entry += QLatin1Char(rights & 4 ? 'r' : '-');
        entry += QLatin1Char(rights & 2 ? 'w' : '-');
        entry += QLatin1Char(rights & 1 ? 'x' : '-');
        entries << entry;
    }
    return entries.join(QLatin1Char(','));
}

void addOwnedFileRows()
{
    QTest::addColumn<int>("how");
    // Row i carries the number i, which the test uses to pick its case from OwnedFileCases.
    for (int i = 0; i < int(std::size(OwnedFileCases)); ++i)
        QTest::newRow(OwnedFileCases[i].name) << i;
}

// The owner and group are fixed here and lost relies on them. For the group, InForeignGroup takes
// precedence over otherOwner.
OwnedFile::OwnedFile(const QString &path, const QByteArray &bytes, const OwnedFileCase &how)
    : m_path(path)
    , m_how(how)
    , m_owner(how.otherOwner ? OtherOwner : ::geteuid())
    , m_group(how.setUp & InForeignGroup ? ForeignGroup
              : how.otherOwner           ? OtherGroup
                                         : ::getegid())
{
    const QByteArray name = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    // The first three checks need no file, so a row they skip leaves nothing written.
    if ((how.setUp & ByOtherUser) && ::geteuid() != 0) {
        m_beyond = true;
        m_error = QStringLiteral("only root may run a writer as another user");
        return;
    }
    // The system takes them off a file that a process other than root writes into.
    if (::geteuid() != 0
        && ((how.mode & S_ISUID) || ((how.mode & S_ISGID) && (how.mode & S_IXGRP)))) {
        m_beyond = true;
        m_error = QStringLiteral("only root keeps set-user and set-group bits through a write");
        return;
    }
    // The other user must be able to pass through every folder above, or its writer could not
    // reach the file.
    if ((how.setUp & ByOtherUser) && !reachableByOthers(path)) {
        m_beyond = true;
        m_error = QStringLiteral("another user cannot reach the folder of %1").arg(path);
        return;
    }
    QFile file(path);
    // The bytes are written while the process still owns the file. chown comes before chmod
    // because a change of owner clears the set-user and set-group bits.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        m_error = path + QStringLiteral(" cannot be written: ") + file.errorString();
        return;
    }
    file.close();
    if (::chown(name.constData(), m_owner, m_group) != 0) {
        // Only EPERM marks the row as beyond the process; any other error fails it.
        m_beyond = errno == EPERM;
        m_error = QStringLiteral("the process may not give a file to %1:%2: %3")
                      .arg(m_owner)
                      .arg(m_group)
                      .arg(qt_error_string(errno));
        return;
    }
    if (::chmod(name.constData(), mode_t(how.mode)) != 0) {
        m_error = path + QStringLiteral(" keeps its mode: ") + qt_error_string(errno);
        return;
    }
    // A file made in a folder with a default access list (of an owned file set up before it)
    // has only the list it is given.
    ::removexattr(name.constData(), AccessAcl);
    if (how.acl) {
        const QByteArray acl = aclAttribute(QString::fromLatin1(how.acl));
        if (::setxattr(name.constData(), AccessAcl, acl.constData(), size_t(acl.size()), 0) != 0) {
            // ENOTSUP means the file system keeps no access lists, so the row is skipped rather
            // than failed.
            m_beyond = errno == ENOTSUP;
            m_error =
                QStringLiteral("%1 takes no access list: %2").arg(path, qt_error_string(errno));
            return;
        }
    }
    // Only a process that may write any file (root) writes a read-only one: a writer refuses
    // it to any other.
    if (::access(name.constData(), W_OK) != 0) {
        // The check comes after the mode and list are set, so it tests the rights the writer will
        // actually meet.
        m_beyond = true;
        m_error = QStringLiteral("the process may not write a file of mode %1")
                      .arg(QString::number(how.mode, 8));
        return;
    }
    // The link target is the bare file name, so the link resolves to path from within the same
    // folder.
    if (how.link && !QFile::link(QFileInfo(path).fileName(), writtenName())) {
        m_error = writtenName() + QStringLiteral(" cannot be made");
        return;
    }
    // A hard link, so the second name shares the file's contents and rights.
    if ((how.setUp & WithSecondName)
        && ::link(name.constData(), QFile::encodeName(secondName())) != 0) {
        m_error = secondName() + QStringLiteral(" cannot be made: ") + qt_error_string(errno);
        return;
    }
    if (how.setUp & ByOtherUser) {
        // The other user makes the new file beside the old one.
        struct stat status = {};
        // The folder's mode is read before chmod so the destructor can restore it. Mode 0777 lets
        // the other user create the new file beside the old one.
        if (::stat(folder.constData(), &status) != 0 || ::chmod(folder.constData(), 0777) != 0) {
            m_error = QStringLiteral("the folder of %1 cannot be opened to another user: %2")
                          .arg(path, qt_error_string(errno));
            return;
        }
        // The mode is stored only after chmod succeeds, so the destructor restores only a folder
        // that was actually changed.
        m_folderMode = int(status.st_mode & 07777);
    }
    if (how.setUp & InFolderWithDefaultAcl) {
        const QByteArray acl = aclAttribute(QString::fromLatin1(FolderDefault));
        if (::setxattr(folder.constData(), DefaultAcl, acl.constData(), size_t(acl.size()), 0)
            != 0) {
            m_beyond = errno == ENOTSUP;
            m_error = QStringLiteral("the folder of %1 takes no access list: %2")
                          .arg(path, qt_error_string(errno));
            return;
        }
        // Set only after setxattr succeeds, so the destructor removes only a list that this object
        // put there.
        m_folderAcl = true;
    }
}

OwnedFile::~OwnedFile()
{
    // Undoes only the changes made to the folder; the file and its names stay where they are.
    const QByteArray folder = QFile::encodeName(QFileInfo(m_path).absolutePath());
    if (m_folderAcl)
        ::removexattr(folder.constData(), DefaultAcl);
    if (m_folderMode >= 0)
        ::chmod(folder.constData(), mode_t(m_folderMode));
}

QString OwnedFile::writtenName() const
{
    return m_how.link ? m_path + QStringLiteral(".link") : m_path;
}

QString OwnedFile::secondName() const
{
    return m_path + QStringLiteral(".2");
}

QString OwnedFile::write(const std::function<QString()> &writer) const
{
    // Without ByOtherUser, the writer runs in this process and its answer is returned unchanged.
    if (!(m_how.setUp & ByOtherUser))
        return writer();
    int pipe[2];
    // O_CLOEXEC keeps both pipe ends out of any program the writer starts.
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return QStringLiteral("no pipe to a writer: ") + qt_error_string(errno);
    // Flushes both streams before the fork so the child cannot print the test's buffered output a
    // second time.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child < 0)
        return QStringLiteral("no writer as another user: ") + qt_error_string(errno);
    if (child == 0) {
        // The child leaves at once when it is done, with nothing of the test run at its exit.
        ::close(pipe[0]);
        // Taken while the child is still root, because only root can read the original authority
        // file.
        const QByteArray xAuthority = handXAuthority();
        QByteArray answer;
        // The order matters. setgroups and setgid need root, so they run before setuid gives root
        // up. The empty group list leaves the writer in no group but OtherGroup.
        if (::setgroups(0, nullptr) != 0 || ::setgid(OtherGroup) != 0 || ::setuid(OtherOwner) != 0)
            answer =
                "the writer could not become the other user: " + qt_error_string(errno).toUtf8();
        else
            answer = writer().toUtf8();
        if (!xAuthority.isEmpty())
            ::unlink(xAuthority.constData());
        ::_exit(writeAll(pipe[1], answer) ? 0 : 1);
    }
    ::close(pipe[1]);
    QByteArray answer;
    QString failure;
    // Reads until end of file, which comes when the child's write end closes at exit. The ChildMs
    // limit applies to each wait for data, and a wait that runs out kills the child.
    for (;;) {
        pollfd ready = {pipe[0], POLLIN, 0};
        const int polled = ::poll(&ready, 1, ChildMs);
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0) {
            failure = QStringLiteral("the writer run as another user did not end within %1 ms")
                          .arg(ChildMs);
            ::kill(child, SIGKILL);
            break;
        }
        char buffer[4096];
        const ssize_t got = ::read(pipe[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        answer.append(buffer, int(got));
    }
    ::close(pipe[0]);
    int status = 0;
    // The child is always reaped, including after a kill.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A timeout is reported first. Otherwise a non-zero exit or a signal is a failure, even when
    // an answer arrived.
    if (failure.isEmpty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        failure = QStringLiteral("the writer run as another user failed (status %1)").arg(status);
    return failure.isEmpty() ? QString::fromUtf8(answer) : failure;
}

QString OwnedFile::lost() const
{
    QStringList lost;
    struct stat after = {};
    if (::stat(QFile::encodeName(m_path).constData(), &after) != 0)
        return m_path + QStringLiteral(" is gone: ") + qt_error_string(errno);
    // A writer run as the other user owns what it could not give away.
    const bool byOther = m_how.setUp & ByOtherUser;
    // Owner and group use the same choice as the case rules: a writer run as the other user leaves
    // the file as OtherOwner:OtherGroup.
    const uid_t owner = byOther ? OtherOwner : m_owner;
    const gid_t group = byOther ? OtherGroup : m_group;
    // A negative modeAfter and a null aclAfter mean the mode and list must stay as the case set
    // them.
    const auto mode = mode_t(m_how.modeAfter >= 0 ? unsigned(m_how.modeAfter) : m_how.mode);
    const char *acl = m_how.aclAfter ? m_how.aclAfter : m_how.acl;
    const QString want =
        describe(mode, owner, group, acl ? QString::fromLatin1(acl) : QStringLiteral("none"));
    const QString got = describe(after.st_mode, after.st_uid, after.st_gid, aclText(m_path));
    // Comparing whole descriptions lets the message show both what was found and what was
    // expected.
    if (got != want)
        lost << QStringLiteral("%1 has %2, not %3").arg(m_path, got, want);
    // The link must still be a symbolic link and must lead to the file's absolute path.
    if (m_how.link) {
        const QFileInfo link(writtenName());
        if (!link.isSymLink())
            lost << writtenName() + QStringLiteral(" is no link any more");
        else if (link.symLinkTarget() != QFileInfo(m_path).absoluteFilePath())
            lost << writtenName() + QStringLiteral(" leads to ") + link.symLinkTarget();
    }
    return lost.join(QStringLiteral("; "));
}

QString OwnedFile::wrongSaid(const QString &said) const
{
    // A case with no expected text requires the writer to say nothing at all.
    if (!m_how.said)
        return said.isEmpty() ? QString()
                              : QStringLiteral("said \"%1\", where all was kept").arg(said);
    // Any answer that contains the expected part matches.
    if (said.contains(QLatin1String(m_how.said)))
        return QString();
    return QStringLiteral("said \"%1\", not \"%2\"").arg(said, QLatin1String(m_how.said));
}

} // namespace VyrTest
