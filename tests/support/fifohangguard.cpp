#include "fifohangguard.h"

#include <QFile>

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace VyrTest {

FifoHangGuard::FifoHangGuard(int timeoutMs)
{
    if (!m_dir.isValid())
        return;
    const QString path = m_dir.filePath(QStringLiteral("picture.fifo"));
    if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
        return;
    m_path = path;
    m_watched = QStringList{path};
    m_thread = std::thread(&FifoHangGuard::watch, this, timeoutMs);
}

FifoHangGuard::FifoHangGuard(const QStringList &fifos, int timeoutMs)
    : m_watched(fifos)
{
    m_thread = std::thread(&FifoHangGuard::watch, this, timeoutMs);
}

FifoHangGuard::~FifoHangGuard()
{
    stop();
}

void FifoHangGuard::stop()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopped = true;
    }
    m_stop.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void FifoHangGuard::watch(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const auto stopped = [this] { return m_stopped; };
    if (m_stop.wait_for(lock, std::chrono::milliseconds(timeoutMs), stopped))
        return;
    m_fired = true;
    // Opening the other end without blocking works only while someone waits on it: a reader
    // then sees an empty file, a writer writes into a pipe that is drained here. Until the
    // test stops the guard, everyone who comes is let go.
    while (!m_stopped) {
        for (const QString &path : qAsConst(m_watched)) {
            const QByteArray name = QFile::encodeName(path);
            for (const int mode : {O_WRONLY, O_RDONLY}) {
                const int fd = ::open(name.constData(), mode | O_NONBLOCK | O_CLOEXEC);
                if (fd < 0)
                    continue;
                char buffer[4096];
                if (mode == O_RDONLY) {
                    while (::read(fd, buffer, sizeof buffer) > 0) {
                    }
                }
                ::close(fd);
            }
        }
        m_stop.wait_for(lock, std::chrono::milliseconds(50), stopped);
    }
}

} // namespace VyrTest
