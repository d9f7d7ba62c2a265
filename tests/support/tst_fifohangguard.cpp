// The kit's guard over FIFOs (fifohangguard.h): it lets go whoever waits on one once its time has
// run out, and says so only when someone was there.

#include "fifohangguard.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <memory>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Who comes to the FIFO.
enum class Visitor { Nobody, Reader, Writer };

// Opens path as visitor does, waiting in open() until the other end is opened; a writer then
// writes a few bytes. Answers whether it came through, within a bound far beyond what letting it
// go takes: a visitor still waiting then is let go here, so the test ends either way.
bool visit(const QByteArray &path, Visitor visitor)
{
    auto through = std::make_shared<std::promise<void>>();
    std::future<void> done = through->get_future();
    std::thread([path, visitor, through] {
        const int fd = ::open(path.constData(), visitor == Visitor::Reader ? O_RDONLY : O_WRONLY);
        if (fd >= 0) {
            char buffer[16] = {};
            if (visitor == Visitor::Reader)
                while (::read(fd, buffer, sizeof buffer) > 0) {
                }
            else if (::write(fd, "EDID", 4) != 4)
                qWarning("the writer let go could not write");
            ::close(fd);
        }
        through->set_value();
    }).detach();
    if (done.wait_for(std::chrono::seconds(60)) == std::future_status::ready)
        return true;
    const int other =
        ::open(path.constData(), (visitor == Visitor::Reader ? O_WRONLY : O_RDONLY) | O_NONBLOCK);
    done.wait();
    if (other >= 0)
        ::close(other);
    return false;
}

// Waits until the guard has opened path itself: it has come round once its time ran out.
bool guardCameRound(int watch)
{
    pollfd ready{watch, POLLIN, 0};
    return ::poll(&ready, 1, 60000) == 1;
}

} // namespace

class tst_FifoHangGuard : public QObject
{
    Q_OBJECT

private slots:
    void saysWhetherAnyoneWasThere_data();
    void saysWhetherAnyoneWasThere();
};

void tst_FifoHangGuard::saysWhetherAnyoneWasThere_data()
{
    QTest::addColumn<int>("visitor");
    QTest::addColumn<bool>("fired");
    // The time ran out (as on a loaded machine, where what the test drives is slow), and nothing
    // opened the FIFO: that is no wait on it.
    QTest::newRow("nobody") << int(Visitor::Nobody) << false;
    QTest::newRow("a reader waiting in open()") << int(Visitor::Reader) << true;
    QTest::newRow("a writer waiting in open()") << int(Visitor::Writer) << true;
}

void tst_FifoHangGuard::saysWhetherAnyoneWasThere()
{
    QFETCH(int, visitor);
    QFETCH(bool, fired);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("settings.fifo")));
    QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    QVERIFY(watch >= 0);
    QVERIFY(::inotify_add_watch(watch, path.constData(), IN_OPEN) >= 0);

    VyrTest::FifoHangGuard guard({QFile::decodeName(path)}, 0);
    if (Visitor(visitor) == Visitor::Nobody)
        QVERIFY(guardCameRound(watch));
    else
        QVERIFY(visit(path, Visitor(visitor)));
    guard.stop();
    ::close(watch);
    QCOMPARE(guard.fired(), fired);
}

QTEST_GUILESS_MAIN(tst_FifoHangGuard)
#include "tst_fifohangguard.moc"
