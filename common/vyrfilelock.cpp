#include "vyrfilelock.h"

#include "vyrfilekindreason.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The age at which QLockFile, as QSettings takes it, gives a lock up whoever holds it.
constexpr qint64 StaleLockMs = 30000;

enum class Step {
    Held,
    Busy,     // another writer holds it: wait
    Again,    // the file went meanwhile, or a stale one was removed: try again at once
    InTheWay, // the reason says what is in the way
    Failed,   // the lock file could not be made; the reason is the system's
};

// What a lock file says of its writer, as QLockFile reads it.
struct Holder
{
    qint64 pid = 0; // 0: no line yet (its writer is still writing it)
    QString program;
    QString host;
    QByteArray machineId;
    QByteArray bootId;
    bool namesHost = false; // the host's line is there
    qint64 ageMs = 0;

    QString text() const
    {
        if (pid <= 0 || !namesHost)
            return QStringLiteral("another writer");
        return QStringLiteral("process %1 (%2) on host %3").arg(pid).arg(program, host);
    }
};

enum class Found {
    Gone,     // nothing there (any more)
    InTheWay, // something that is no lock of a writer: the reason says what
    Lock,
};

QString shownName(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The name of the program of the process pid, as QLockFile writes and compares it; empty when
// it cannot be told, and error then receives why (ENOENT: the process is gone, or is a zombie
// or a kernel thread, which have no program; EACCES: it is another user's).
QString programOf(qint64 pid, int *error)
{
    const QByteArray exe = QByteArrayLiteral("/proc/") + QByteArray::number(pid) + "/exe";
    char target[PATH_MAX];
    const ssize_t length = ::readlink(exe.constData(), target, sizeof target);
    if (length <= 0) {
        *error = length < 0 ? errno : ENOENT;
        return QString();
    }
    QByteArray path(target, static_cast<int>(length));
    static const QByteArray deleted(" (deleted)");
    if (path.endsWith(deleted))
        path.chop(deleted.size());
    return QFileInfo(QFile::decodeName(path)).fileName();
}

// The name the system keeps of the process pid (/proc/<pid>/comm: its program's name, cut to
// 15 bytes), which every user may read; nothing when it cannot be read.
std::optional<QByteArray> processNameOf(qint64 pid)
{
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return std::nullopt;
    QByteArray name = comm.read(64);
    if (name.endsWith('\n'))
        name.chop(1);
    return name;
}

// Whether the process pid of this host still runs the program named. A number taken over by
// another program counts as gone, as QLockFile counts it, and so does one that has no program
// (a zombie, a kernel thread), even for a lock that names no program. A live process of another
// user does not show its program: it runs the program named unless the name the system keeps
// of it says otherwise, and it runs when not even that can be read.
bool stillRuns(qint64 pid, const QString &program)
{
    if (pid > INT_MAX)
        return false;
    bool otherUser = false;
    if (::kill(static_cast<pid_t>(pid), 0) == -1) {
        if (errno == ESRCH)
            return false;
        otherUser = errno == EPERM;
    }
    QFileInfo named(program);
    if (named.isSymLink())
        named.setFile(named.symLinkTarget());
    int error = 0;
    const QString running = programOf(pid, &error);
    if (!running.isEmpty())
        return running == named.fileName();
    if (!otherUser && error != EACCES && error != EPERM)
        return false;
    const std::optional<QByteArray> name = processNameOf(pid);
    return !name || *name == QFile::encodeName(named.fileName()).left(15);
}

// Whether the lock of holder is given up, as QLockFile gives it up: its process, of this
// host (and of this boot of the machine), is gone, or it is older than StaleLockMs.
bool isStale(const Holder &holder)
{
    if (holder.pid > 0) {
        bool sameHost = holder.host.isEmpty() || holder.host == QSysInfo::machineHostName();
        const QByteArray machineId = QSysInfo::machineUniqueId();
        if (!holder.machineId.isEmpty() && !machineId.isEmpty())
            sameHost = holder.machineId == machineId;
        if (sameHost) {
            if (!holder.bootId.isEmpty() && holder.bootId != QSysInfo::bootUniqueId())
                return true;
            if (!stillRuns(holder.pid, holder.program))
                return true;
        }
    }
    return qAbs(holder.ageMs) > StaleLockMs;
}

// The lines QLockFile writes into a lock it holds.
QByteArray ownLockText()
{
    const qint64 pid = QCoreApplication::applicationPid();
    int error = 0;
    return QByteArray::number(pid) + '\n' + programOf(pid, &error).toUtf8() + '\n'
           + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n'
           + QSysInfo::bootUniqueId() + '\n';
}

// Reads the lines of a lock file into holder; false when they are no lock. A file its writer
// has only begun (empty, or digits without their line end yet) is a lock of no known holder.
bool readHolder(const QByteArray &text, Holder *holder)
{
    const int end = text.indexOf('\n');
    if (end < 0) {
        return std::all_of(text.cbegin(), text.cend(),
                           [](char ch) { return ch >= '0' && ch <= '9'; });
    }
    bool number = false;
    holder->pid = text.left(end).toLongLong(&number);
    if (!number || holder->pid <= 0)
        return false;
    const QList<QByteArray> lines = text.split('\n');
    holder->program = QString::fromUtf8(lines.value(1));
    holder->host = QString::fromUtf8(lines.value(2));
    holder->namesHost = lines.size() >= 3;
    holder->machineId = lines.value(3);
    holder->bootId = lines.value(4);
    return true;
}

// Why a symbolic link stands in the lock file's place: no lock is taken, read or removed
// through one.
QString linkReason(const QString &path)
{
    const QFileInfo link(path);
    const QString target = link.symLinkTarget();
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 && errno == ENOENT)
        return QStringLiteral("is a symbolic link to %1, which is not there").arg(target);
    return QStringLiteral("is a symbolic link to %1, which a lock file is never taken through")
        .arg(target);
}

// The bytes of the lock file at path, at most VyrFileLock::MostBytes of them, or nothing with
// why (a link, no regular file, a larger one). Opened without waiting and without following
// a link, and looked at once open.
std::optional<QByteArray> readLockFile(const QString &path, QString *why)
{
    why->clear();
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        *why = code == ELOOP ? linkReason(path)
                             : QStringLiteral("cannot be read: ") + qt_error_string(code);
        return std::nullopt;
    }
    QByteArray bytes;
    struct stat status = {};
    if (::fstat(fd, &status) != 0) {
        *why = QStringLiteral("cannot be read: ") + qt_error_string(errno);
    } else if (!S_ISREG(status.st_mode)) {
        *why = vyrFileKindReason(status.st_mode);
    } else if (status.st_size > VyrFileLock::MostBytes) {
        *why = QStringLiteral("is %1 bytes, more than the %2 allowed")
                   .arg(qint64(status.st_size))
                   .arg(VyrFileLock::MostBytes);
    } else {
        // A file that grows meanwhile: one byte more than allowed tells it.
        bytes.resize(int(VyrFileLock::MostBytes + 1));
        qint64 done = 0;
        while (done < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                *why = QStringLiteral("cannot be read: ") + qt_error_string(errno);
                break;
            }
            if (got == 0)
                break;
            done += got;
        }
        bytes.resize(int(done));
        if (why->isEmpty() && done > VyrFileLock::MostBytes)
            *why = QStringLiteral("is more than the %1 bytes allowed").arg(VyrFileLock::MostBytes);
    }
    ::close(fd);
    if (!why->isEmpty())
        return std::nullopt;
    return bytes;
}

// Looks at what is at the lock file path, reading at most VyrFileLock::MostBytes of it.
Found lookAt(const QString &path, Holder *holder, QString *why)
{
    *holder = Holder();
    const QByteArray name = QFile::encodeName(path);
    struct stat status = {};
    if (::lstat(name.constData(), &status) != 0) {
        if (errno == ENOENT)
            return Found::Gone;
        *why = QStringLiteral("cannot be read: ") + qt_error_string(errno);
        return Found::InTheWay;
    }
    if (S_ISLNK(status.st_mode)) {
        *why = linkReason(path);
        return Found::InTheWay;
    }
    if (!S_ISREG(status.st_mode)) {
        // Told without opening it: a device may do something when it is opened.
        *why = vyrFileKindReason(status.st_mode);
        return Found::InTheWay;
    }
    const std::optional<QByteArray> text = readLockFile(path, why);
    if (!text) {
        if (::lstat(name.constData(), &status) != 0 && errno == ENOENT)
            return Found::Gone;
        return Found::InTheWay;
    }
    if (!readHolder(*text, holder)) {
        *why = QStringLiteral("is not a lock file: its first line is no process id");
        return Found::InTheWay;
    }
    const qint64 changed = qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000;
    holder->ageMs = QDateTime::currentMSecsSinceEpoch() - changed;
    return Found::Lock;
}

// The system's locks on the whole open lock file, as QLockFile takes them: whoever holds
// them holds the lock, and a writer that finds the lock stale removes the file only once it
// has them itself.
bool lockOpenFile(int fd)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return false;
    struct flock whole = {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    return ::fcntl(fd, F_SETLK, &whole) == 0;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t written =
            ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        done += written;
    }
    return true;
}

// Removes the lock file path held open as fd, when it is still that file, and closes it.
void release(const QString &path, int fd)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat mine = {};
    struct stat there = {};
    if (::fstat(fd, &mine) == 0 && ::lstat(name.constData(), &there) == 0
        && mine.st_dev == there.st_dev && mine.st_ino == there.st_ino)
        ::unlink(name.constData());
    ::close(fd);
}

Step attempt(const QString &path, int *fd, QString *reason, int depth);

// "<lock> is held by process 4242 (vyrpell) on host elsewhere".
QString heldReason(const QString &path, const Holder &holder)
{
    return shownName(path) + QStringLiteral(" is held by ") + holder.text();
}

// Removes the lock file path, found stale (a lock of found), as QLockFile removes one: under
// "<lock>.rmlock", so that two writers never remove a lock one of them has just taken; looked
// at again there, and removed only when no one holds the system's locks on it. Busy, with the
// lock file that is held and its holder, when the remover's lock is held or the lock is held
// after all.
Step removeStale(const QString &path, const Holder &found, QString *reason, int depth)
{
    // Remover locks left behind one inside the other: the waiting goes on.
    if (depth >= 3) {
        *reason = QStringLiteral("%1 is a stale lock of %2 that is not removed: the locks taken "
                                 "to remove it are left behind too")
                      .arg(shownName(path), found.text());
        return Step::Busy;
    }
    const QString removerPath = path + QStringLiteral(".rmlock");
    int remover = -1;
    const Step taken = attempt(removerPath, &remover, reason, depth + 1);
    if (taken != Step::Held)
        return taken;

    Step step = Step::Again;
    Holder holder;
    QString why;
    const QByteArray name = QFile::encodeName(path);
    switch (lookAt(path, &holder, &why)) {
    case Found::Gone:
        break;
    case Found::InTheWay:
        *reason = shownName(path) + QLatin1Char(' ') + why;
        step = Step::InTheWay;
        break;
    case Found::Lock: {
        if (!isStale(holder)) {
            *reason = heldReason(path, holder);
            step = Step::Busy;
            break;
        }
        const int fd =
            ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
        int code = errno;
        if (fd >= 0) {
            if (!lockOpenFile(fd)) {
                *reason = QStringLiteral("%1 is a stale lock of %2, but another process still "
                                         "holds the system's locks on it")
                              .arg(shownName(path), holder.text());
                step = Step::Busy;
                ::close(fd);
                break;
            }
            code = ::unlink(name.constData()) == 0 ? 0 : errno;
            ::close(fd);
        }
        if (code != 0 && code != ENOENT) {
            *reason = QStringLiteral("%1 is a stale lock of %2 that cannot be removed: %3")
                          .arg(shownName(path), holder.text(), qt_error_string(code));
            step = Step::InTheWay;
        }
        break;
    }
    }
    release(removerPath, remover);
    return step;
}

// One try to take the lock file path, without waiting: made anew, or found stale and removed
// (Again), or found held (Busy) or in the way, or not made (Failed); reason says why it is not
// taken, naming the lock file.
Step attempt(const QString &path, int *fd, QString *reason, int depth)
{
    const QByteArray name = QFile::encodeName(path);
    // O_EXCL makes the file here, never through a link.
    const int made =
        ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    int code = errno;
    if (made >= 0) {
        lockOpenFile(made);
        if (writeAll(made, ownLockText())) {
            ::fdatasync(made);
            *fd = made;
            return Step::Held;
        }
        code = errno;
        ::close(made);
        ::unlink(name.constData());
    }
    if (made >= 0 || code != EEXIST) {
        *reason = shownName(path) + QStringLiteral(" cannot be made: ") + qt_error_string(code);
        return Step::Failed;
    }
    Holder holder;
    QString why;
    switch (lookAt(path, &holder, &why)) {
    case Found::Gone:
        return Step::Again;
    case Found::InTheWay:
        *reason = shownName(path) + QLatin1Char(' ') + why;
        return Step::InTheWay;
    case Found::Lock:
        break;
    }
    if (isStale(holder))
        return removeStale(path, holder, reason, depth);
    *reason = heldReason(path, holder);
    return Step::Busy;
}

// The folder folder (an absolute name, "" for the root) with its symbolic links resolved: the
// longest part of it that is there resolved, the rest, not there yet, as it is.
QByteArray resolvedFolder(const QByteArray &folder)
{
    QByteArray there = folder;
    QByteArray rest;
    for (;;) {
        if (char *real = ::realpath(there.isEmpty() ? "/" : there.constData(), nullptr)) {
            QByteArray resolved(real);
            ::free(real);
            if (resolved == "/")
                resolved.clear();
            return resolved + rest;
        }
        const int slash = there.lastIndexOf('/');
        if (slash < 0)
            return folder;
        rest.prepend(there.mid(slash));
        there.truncate(slash);
    }
}

} // namespace

QString VyrFileLock::finalFile(const QString &file)
{
    QByteArray name = QFile::encodeName(file);
    if (!name.startsWith('/'))
        name = QFile::encodeName(QDir::currentPath()) + '/' + name;
    QByteArray first;
    // As the system follows links: at most 40 in a row.
    for (int links = 0; links <= 40; ++links) {
        const int slash = name.lastIndexOf('/');
        name = resolvedFolder(name.left(slash)) + name.mid(slash);
        if (first.isNull())
            first = name;
        struct stat status = {};
        if (::lstat(name.constData(), &status) != 0 || !S_ISLNK(status.st_mode))
            return QFile::decodeName(name);
        char target[PATH_MAX];
        const ssize_t length = ::readlink(name.constData(), target, sizeof target);
        if (length <= 0 || size_t(length) >= sizeof target)
            return QFile::decodeName(name);
        const QByteArray to(target, int(length));
        name = to.startsWith('/') ? to : name.left(name.lastIndexOf('/') + 1) + to;
    }
    return QFile::decodeName(first);
}

VyrFileLock::VyrFileLock(const QString &file)
    : m_path(finalFile(file) + QStringLiteral(".lock"))
{}

VyrFileLock::~VyrFileLock()
{
    unlock();
}

VyrFileLock::State VyrFileLock::take(const QDeadlineTimer &deadline, QString *reason)
{
    if (m_fd >= 0)
        return State::Held;
    // The looks come close together at first: a writer holds the lock for the moment of one
    // change.
    int pauseMs = 1;
    int tries = 0;
    QString busy = shownName(m_path) + QStringLiteral(" is held by another writer");
    for (;;) {
        QString why;
        switch (attempt(m_path, &m_fd, &why, 0)) {
        case Step::Held:
            return State::Held;
        case Step::InTheWay:
            *reason = why;
            return State::Refused;
        case Step::Failed:
            *reason = why;
            return State::Failed;
        case Step::Again:
            // A file that keeps going and coming back is waited for as a held one.
            if (++tries < 8)
                continue;
            break;
        case Step::Busy:
            busy = why;
            break;
        }
        // A deadline that never passes is taken as one passed: no wait is without bound.
        const qint64 left = deadline.remainingTime();
        if (left <= 0) {
            *reason = busy;
            return State::Busy;
        }
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(pauseMs, left)));
        pauseMs = std::min(pauseMs * 2, 250);
    }
}

void VyrFileLock::unlock()
{
    if (m_fd < 0)
        return;
    release(m_path, m_fd);
    m_fd = -1;
}
