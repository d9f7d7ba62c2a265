#include "fulldisk.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/statvfs.h>

namespace VyrTest {

static const char FillerName[] = "filler";

FullDisk::FullDisk(qint64 size)
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder for the file system");
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(size) + ",mode=0755";
    if (::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0,
                options.constData())
        != 0) {
        const int code = errno;
        m_error =
            QStringLiteral("a full disk needs a tmpfs of its own, which only root can mount: ")
            + QString::fromLocal8Bit(std::strerror(code));
        return;
    }
    m_mounted = true;
}

FullDisk::~FullDisk()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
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

} // namespace VyrTest
