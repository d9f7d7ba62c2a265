#include "pcisimcalls.h"

#include "simfile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

void PciSimCalls::traceTo(const QByteArray &path)
{
    m_tracePath = path;
    m_traceRefusal.clear();
}

void PciSimCalls::trace(const char *entry)
{
    // Only a regular file is written: opening a FIFO for writing waits for a reader for
    // good, and a device is no trace. What is not written is said once on the error output,
    // and again should it come back after a line was written. The file is opened without
    // waiting, so a FIFO put there after the check cannot hold the caller either. It needs no
    // application object and keeps no file open, so it also works while the process exits.
    const QString path = QFile::decodeName(m_tracePath);
    QString refusal = SimFile::notRegularFileReason(path);
    if (refusal.isEmpty()) {
        const int fd =
            ::open(m_tracePath.constData(),
                   O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd < 0) {
            refusal = QStringLiteral("cannot be opened: ") + qt_error_string(errno);
        } else {
            const QByteArray line = QByteArray(entry) + '\n';
            if (::write(fd, line.constData(), static_cast<size_t>(line.size())) != line.size())
                refusal = QStringLiteral("cannot be written: ") + qt_error_string(errno);
            ::close(fd);
        }
    }
    if (refusal.isEmpty()) {
        m_traceRefusal.clear();
        return;
    }
    if (refusal == m_traceRefusal)
        return;
    m_traceRefusal = refusal;
    qWarning("Simulated register access: the trace file %s %s; calls are not traced",
             qPrintable(path), qPrintable(refusal));
}

bool PciSimCalls::enter(const char *entry)
{
    const int n = ++m_counts[entry];
    if (!m_tracePath.isEmpty())
        trace(entry);
    for (auto it = m_failures.begin(); it != m_failures.end(); ++it) {
        if (it->entry != entry)
            continue;
        if (it->call == 0)
            return true;
        if (it->call == n) {
            m_failures.erase(it);
            return true;
        }
    }
    return false;
}

void PciSimCalls::fail(const char *entry, int nth)
{
    m_failures.push_back({entry, nth <= 0 ? 0 : m_counts[entry] + nth});
}

int PciSimCalls::count(const char *entry) const
{
    const auto it = m_counts.find(entry);
    return it == m_counts.end() ? 0 : it->second;
}

void PciSimCalls::reset()
{
    m_counts.clear();
    m_failures.clear();
}
