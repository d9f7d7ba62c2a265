#include "fulldisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace VyrTest {

static const char FillerName[] = "filler";
static const char FolderPrefix[] = "vyrtest-fulldisk-";
static constexpr unsigned long MountFlags = MS_NOSUID | MS_NODEV;

static bool mountsStayInProcess = false;

// Whether "/" of this process is a mount point: in a chroot it is a folder of some mount,
// whose line mountinfo leaves out.
static bool rootIsMountPoint()
{
    std::FILE *mounts = std::fopen("/proc/self/mountinfo", "re");
    if (!mounts)
        return false;
    char line[4096];
    bool found = false;
    while (!found && std::fgets(line, sizeof line, mounts)) {
        // mount ID, parent ID, major:minor, root, mount point, ...
        char mountPoint[4096];
        found = std::sscanf(line, "%*s %*s %*s %*s %4095s", mountPoint) == 1
                && std::strcmp(mountPoint, "/") == 0;
    }
    std::fclose(mounts);
    return found;
}

// Runs as the test program starts, before any thread does. Mounts made in the new namespace
// stay in it once "/" and everything below it share no mounts with the system. In a chroot
// the program stays in the system's namespace: a namespace of its own would move its root but
// not its executable, whose path (and with it the program's own folder) the kernel would then
// give from the system's root.
__attribute__((constructor)) static void keepMountsToThisProcess()
{
    if (::geteuid() != 0 || !rootIsMountPoint() || ::unshare(CLONE_NEWNS) != 0)
        return;
    mountsStayInProcess = ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

bool FullDisk::mountsEndWithProcess()
{
    return mountsStayInProcess;
}

static QString systemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

FullDisk::FullDisk(qint64 size)
    : m_dir(QDir::tempPath() + QLatin1Char('/') + QLatin1String(FolderPrefix)
            + QStringLiteral("XXXXXX"))
    , m_options("size=" + QByteArray::number(size))
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder for the file system");
        return;
    }
    if (::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MountFlags,
                (m_options + ",mode=0755").constData())
        != 0) {
        m_error =
            QStringLiteral("a full disk needs a tmpfs of its own, which only root can mount: ")
            + systemReason();
        return;
    }
    m_mounted = true;
}

FullDisk::~FullDisk()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

bool FullDisk::holds(const QString &path)
{
    return QFileInfo(QFileInfo(path).absolutePath())
        .fileName()
        .startsWith(QLatin1String(FolderPrefix));
}

qint64 FullDisk::freeBytes() const
{
    struct statvfs status = {};
    if (!m_mounted || ::statvfs(QFile::encodeName(m_dir.path()).constData(), &status) != 0)
        return -1;
    return static_cast<qint64>(status.f_bavail) * static_cast<qint64>(status.f_frsize);
}

bool FullDisk::fill(int freePages)
{
    if (!m_mounted)
        return false;
    QFile filler(filePath(QLatin1String(FillerName)));
    if (!filler.open(QIODevice::Append | QIODevice::Unbuffered)) {
        m_error = QStringLiteral("cannot make the filler file: ") + filler.errorString();
        return false;
    }
    const QByteArray page(static_cast<int>(PageSize), 'F');
    const qint64 target = freePages * PageSize;
    while (freeBytes() > target) {
        if (filler.write(page) != page.size()) {
            m_error = QStringLiteral("cannot fill the file system: ") + filler.errorString();
            return false;
        }
    }
    if (freeBytes() != target) {
        m_error = QStringLiteral("%1 bytes stay free, not %2").arg(freeBytes()).arg(target);
        return false;
    }
    return true;
}

void FullDisk::release()
{
    QFile::remove(filePath(QLatin1String(FillerName)));
}

bool FullDisk::moveHere(const QString &path)
{
    const QString moved = filePath(QFileInfo(path).fileName());
    if (!QFile::copy(path, moved) || !QFile::remove(path) || !QFile::link(moved, path)) {
        m_error = QStringLiteral("cannot move %1 to %2").arg(path, moved);
        return false;
    }
    return true;
}

void FullDisk::moveBack(const QString &link)
{
    const QString moved = QFileInfo(link).symLinkTarget();
    QFile::remove(link);
    QFile::copy(moved, link);
}

bool FullDisk::setReadOnly(bool readOnly)
{
    if (!m_mounted)
        return false;
    const unsigned long flags =
        MS_REMOUNT | MountFlags | (readOnly ? static_cast<unsigned long>(MS_RDONLY) : 0ul);
    if (::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", flags,
                m_options.constData())
        != 0) {
        m_error = QStringLiteral("cannot mount the file system again: ") + systemReason();
        return false;
    }
    return true;
}

} // namespace VyrTest
