#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace VyrTest {

// A FIFO that nothing writes to, for a test of code that must never open it: a reader that
// does waits in open() for a writer. From timeoutMs on the guard ends that wait (it opens the
// FIFO for writing and closes it again, so the reader sees an empty file) and remembers that
// someone was there, so the test fails instead of hanging. A test that merely takes longer than
// timeoutMs (a loaded machine) and opens no FIFO does not count as one that waited.
// VyrTest::endsWithin (badfiles.h) frees the FIFOs of a call that does not end in time with it
// too.
//
//     VyrTest::FifoHangGuard fifo;
//     QVERIFY(fifo.isValid());
//     showText(QStringLiteral("<img src='%1'>").arg(fifo.path()));
//     QVERIFY2(!fifo.fired(), "the FIFO was opened");
class FifoHangGuard
{
public:
    explicit FifoHangGuard(int timeoutMs = 10000);
    // The same watch over FIFOs that exist already: once the time runs out, each is opened
    // from both ends over and over, so a reader or a writer waiting on one goes on. The reading
    // end stays open while a writer has the FIFO open, so a writer let go writes into a pipe
    // that is drained here, never into one without a reader (which would end the test program).
    FifoHangGuard(const QStringList &fifos, int timeoutMs);
    ~FifoHangGuard();

    FifoHangGuard(const FifoHangGuard &) = delete;
    FifoHangGuard &operator=(const FifoHangGuard &) = delete;

    bool isValid() const { return !m_path.isEmpty(); }
    QString path() const { return m_path; }
    // Whether the guard found a reader or a writer on a FIFO once the time had run out (one
    // waiting in open() it let go).
    bool fired() const { return m_fired; }
    // Ends the watch (the destructor does it too).
    void stop();

private:
    void watch(int timeoutMs);

    QTemporaryDir m_dir;
    QString m_path;
    QStringList m_watched;
    std::mutex m_mutex;
    std::condition_variable m_stop;
    bool m_stopped = false;
    std::atomic<bool> m_fired{false};
    std::thread m_thread;
};

} // namespace VyrTest
