/*
 * Drives the helper program vyrlockholder as a child process: the constructor starts it with
 * options for the chosen mode, the readers take the lines it prints on standard output, and letGo
 * writes "go" to its standard input. nextLine is the only place lines are read, so it also records
 * the "gave up" and "let go when looked at" lines as flags that lookedAt and letGo consult later.
 * held must see the "held <pid>" line before text can name the pid. The destructor runs letGo.
 */
#include "lockholder.h"

#include <QDeadlineTimer>
#include <QSysInfo>
#include <QTest>

#include <algorithm>

namespace VyrTest {

LockHolder::LockHolder(const QString &lockPath, Mode mode, const QString &file, int atMostMs,
                       Until until)
{
    // The lock path comes first, then the time limit. Each mode but Mode::Now adds one flag, and
    // file is passed only after that flag.
    QStringList arguments = {lockPath, QStringLiteral("--at-most"), QString::number(atMostMs)};
    if (mode == Mode::AfterOurs)
        arguments << QStringLiteral("--after-ours") << file;
    else if (mode == Mode::FifoAfterOurs)
        arguments << QStringLiteral("--fifo-after-ours") << file;
    else if (mode == Mode::Changing)
        arguments << QStringLiteral("--changing") << file;
    if (until == Until::LookedAt)
        arguments << QStringLiteral("--until-looked-at");
    // The helper's standard error goes straight to the test's, so standard output carries only the
    // lines nextLine reads.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(VYR_LOCK_HOLDER), arguments);
}

LockHolder::~LockHolder()
{
    letGo();
}

QByteArray LockHolder::nextLine(int waitMs)
{
    const QDeadlineTimer deadline(waitMs);
    while (!m_process.canReadLine()) {
        // A helper that has ended with nothing left unread can send no more lines.
        if (m_process.state() == QProcess::NotRunning && m_process.bytesAvailable() == 0)
            return QByteArray();
        // The wait is at least 1 ms because remainingTime is 0 once the deadline has passed. Data
        // that arrives without a full line loops again; only a wait that returns nothing after the
        // deadline ends the call empty.
        if (!m_process.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())))
            && deadline.hasExpired())
            return QByteArray();
    }
    const QByteArray line = m_process.readLine().trimmed();
    if (line == "gave up")
        m_gaveUp = true;
    else if (line == "let go when looked at")
        m_lookedAt = true;
    return line;
}

bool LockHolder::watching()
{
    return m_process.waitForStarted() && nextLine(10000) == "watching";
}

bool LockHolder::held(int waitMs)
{
    if (m_pid > 0)
        return true;
    if (!m_process.waitForStarted())
        return false;
    const QByteArray line = nextLine(waitMs);
    if (!line.startsWith("held "))
        return false;
    // The pid is the text after the five-character prefix, so "held 4242" gives 4242.
    m_pid = line.mid(5).toLongLong();
    // In these modes the helper then reports the lock file's bytes in hex after "read" and the
    // count of files made after "made ".
    if (m_process.arguments().contains(QStringLiteral("--after-ours"))
        || m_process.arguments().contains(QStringLiteral("--fifo-after-ours"))) {
        const QByteArray read = nextLine(10000);
        const QByteArray made = nextLine(10000);
        if (!read.startsWith("read") || !made.startsWith("made "))
            return false;
        m_read = QByteArray::fromHex(read.mid(5));
        m_made = made.mid(5).toInt();
    }
    return m_pid > 0;
}

bool LockHolder::lookedAt(int waitMs)
{
    const QDeadlineTimer deadline(waitMs);
    // Each line read may set one of the flags. The loop stops on either flag, or when no line
    // comes before the deadline.
    while (!m_lookedAt && !m_gaveUp && !nextLine(int(deadline.remainingTime())).isEmpty()) {
    }
    return m_lookedAt;
}

QString LockHolder::text() const
{
    return QStringLiteral("process %1 (vyrlockholder) on host %2")
        .arg(m_pid)
        .arg(QSysInfo::machineHostName());
}

bool LockHolder::letGo()
{
    if (m_process.state() != QProcess::NotRunning) {
        // Asks the helper to let go. A helper that does not end within 30 s is killed, and the
        // call answers false.
        m_process.write("go\n");
        m_process.waitForBytesWritten(10000);
        if (!m_process.waitForFinished(30000)) {
            m_process.kill();
            m_process.waitForFinished();
            return false;
        }
    }
    // Drains lines that are already buffered, so a "gave up" printed just before exit still sets
    // m_gaveUp.
    while (m_process.canReadLine())
        nextLine(0);
    return !m_gaveUp && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}

void addAfterOursRows()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("a lock of Qt's") << int(LockHolder::Mode::AfterOurs);
    QTest::newRow("a FIFO") << int(LockHolder::Mode::FifoAfterOurs);
}

} // namespace VyrTest
