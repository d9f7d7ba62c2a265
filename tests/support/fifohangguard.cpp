#include "fifohangguard.h"

#include <QFile>

#include <cerrno>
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
    // Until the test stops the guard, everyone who comes is let go, and the guard remembers
    // whether anyone was there: that the time ran out alone says nothing (a slow machine).
    std::vector<int> readEnds(static_cast<size_t>(m_watched.size()), -1);
    while (!m_stopped) {
        for (int i = 0; i < m_watched.size(); ++i) {
            const QByteArray name = QFile::encodeName(m_watched.at(i));
            int &readEnd = readEnds[static_cast<size_t>(i)];
            // Opening the writing end without blocking works only while a reader has the FIFO
            // open (or waits in open() for a writer): it then sees an empty file once the
            // writing end is closed again. A reading end held here would open it too, so
            // readers are looked for only while none is held.
            if (readEnd < 0) {
                const int writeEnd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (writeEnd >= 0) {
                    m_fired = true;
                    ::close(writeEnd);
                }
                readEnd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            }
            if (readEnd < 0)
                continue;
            // A writer waiting in open() goes on as soon as the reading end is open. While a
            // writer has the FIFO open, a read gives its bytes or nothing yet (EAGAIN); once
            // none has, it gives the end of the file. The reading end stays open while a writer
            // has the FIFO open, so a writer let go writes into a pipe that is drained here,
            // never into one without a reader (which would end the test program).
            char buffer[4096];
            ssize_t got = 0;
            while ((got = ::read(readEnd, buffer, sizeof buffer)) > 0)
                m_fired = true;
            if (got < 0 && errno == EAGAIN) {
                m_fired = true;
            } else {
                ::close(readEnd);
                readEnd = -1;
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
