#include "fifohangguard.h"

#include <QFile>

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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
    // then sees an empty file once the writing end is closed again; a writer goes on as soon
    // as the reading end held here is open. Until the test stops the guard, everyone who comes
    // is let go.
    std::vector<int> readEnds(static_cast<size_t>(m_watched.size()), -1);
    while (!m_stopped) {
        for (int i = 0; i < m_watched.size(); ++i) {
            const QByteArray name = QFile::encodeName(m_watched.at(i));
            const int writeEnd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writeEnd >= 0)
                ::close(writeEnd);
            int &readEnd = readEnds[static_cast<size_t>(i)];
            if (readEnd < 0)
                readEnd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            char buffer[4096];
            while (readEnd >= 0 && ::read(readEnd, buffer, sizeof buffer) > 0) {
            }
        }
        m_stop.wait_for(lock, std::chrono::milliseconds(50), stopped);
    }
    for (const int readEnd : readEnds) {
        if (readEnd >= 0)
            ::close(readEnd);
    }
}

} // namespace VyrTest
