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
    const QByteArray name = QFile::encodeName(m_path);
    // Opening for writing without blocking works only while a reader waits; until the test
    // stops the guard, every reader that comes is let go with an empty file.
    while (!m_stopped) {
        const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
        m_stop.wait_for(lock, std::chrono::milliseconds(50), stopped);
    }
}

} // namespace VyrTest
