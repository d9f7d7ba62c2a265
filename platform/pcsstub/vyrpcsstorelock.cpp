#include "vyrpcsstorelock.h"

#include "simfile.h"
#include "vyrlinkreason.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

std::string systemReason(int code)
{
    return qt_error_string(code).toStdString();
}

// What tells one version of the store file from the next: each change puts a new file in
// place.
struct Version
{
    bool there = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified = {};

    bool operator==(const Version &other) const
    {
        return there == other.there && device == other.device && inode == other.inode
               && size == other.size && modified.tv_sec == other.modified.tv_sec
               && modified.tv_nsec == other.modified.tv_nsec;
    }
};

Version versionOf(const std::string &path)
{
    Version version;
    struct stat status = {};
    if (::stat(path.c_str(), &status) == 0) {
        version.there = true;
        version.device = status.st_dev;
        version.inode = status.st_ino;
        version.size = status.st_size;
        version.modified = status.st_mtim;
    }
    return version;
}

// Why the lock file path could not be opened (made, or opened as it is) with the system's
// error code: a symbolic link in its place is named as one, since the lock is never taken
// through a link.
std::string cannotMakeReason(const std::string &path, int code)
{
    const QString name = QFile::decodeName(QByteArray::fromStdString(path));
    const QString dangling = vyrDanglingLinkReason(name);
    if (!dangling.isEmpty())
        return dangling.toStdString();
    const QFileInfo link(name);
    if (code == ELOOP && link.isSymLink())
        return "is a symbolic link to " + link.symLinkTarget().toStdString()
               + ", which a lock file is never taken through";
    return "cannot be made: " + systemReason(code);
}

} // namespace

VyrPcsStoreLock::VyrPcsStoreLock(const std::string &storeFile)
{
    // Two names of one store (a symbolic link and its target) take one lock.
    m_store = storeFile;
    if (char *resolved = ::realpath(storeFile.c_str(), nullptr)) {
        m_store = resolved;
        std::free(resolved);
    }
    m_path = m_store + ".lock";
}

VyrPcsStoreLock::~VyrPcsStoreLock()
{
    if (m_fd < 0)
        return;
    // Removed while still held: a writer waiting on this file then finds it gone and locks the
    // one in its place.
    ::unlink(m_path.c_str());
    ::close(m_fd);
}

bool VyrPcsStoreLock::lock(std::string *reason)
{
    using Clock = std::chrono::steady_clock;
    const std::chrono::milliseconds wait(WaitMs);
    Clock::time_point deadline = Clock::now() + wait;
    Version seen = versionOf(m_store);
    std::chrono::microseconds pause(250);
    for (;;) {
        // Opened without waiting (a FIFO in its place would wait for a writer) and without
        // following a link; read access is enough for flock(), so any writer of the store can
        // lock a file another one made.
        const int fd =
            ::open(m_path.c_str(),
                   O_RDONLY | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd < 0) {
            *reason = m_path + " " + cannotMakeReason(m_path, errno);
            return false;
        }
        struct stat held = {};
        if (::fstat(fd, &held) != 0) {
            *reason = m_path + " cannot be read: " + systemReason(errno);
            ::close(fd);
            return false;
        }
        if (!S_ISREG(held.st_mode)) {
            ::close(fd);
            *reason = m_path + " " + SimFile::notRegularReason(held.st_mode).toStdString();
            return false;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            struct stat inPlace = {};
            if (::stat(m_path.c_str(), &inPlace) == 0 && inPlace.st_dev == held.st_dev
                && inPlace.st_ino == held.st_ino) {
                m_fd = fd;
                return true;
            }
            // The holder before removed this file; the one in its place (if any) is the lock.
            ::close(fd);
            continue;
        }
        const int code = errno;
        ::close(fd);
        if (code != EWOULDBLOCK && code != EINTR) {
            *reason = m_path + " cannot be locked: " + systemReason(code);
            return false;
        }
        // Writers that change the store one after the other may keep it busy for a while; a
        // writer that holds the lock for WaitMs without a change is taken to be stuck.
        const Version now = versionOf(m_store);
        if (!(now == seen)) {
            seen = now;
            deadline = Clock::now() + wait;
        } else if (Clock::now() >= deadline) {
            *reason = m_path + " is held by another writer that has not changed the store for "
                      + std::to_string(WaitMs / 1000) + " s";
            return false;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(4000));
    }
}
