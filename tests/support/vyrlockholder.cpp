// vyrlockholder: holds a lock file with Qt's own QLockFile, as another program (one of
// QSettings, or another writer of the configuration store) holds it, for the tests of the
// program's writers. Run through VyrTest::LockHolder (lockholder.h).
//
//   vyrlockholder <lock file> [--after-ours <file>] [--changing <file>] [--at-most <ms>]
//
// Takes the lock (QLockFile::tryLock, not waiting), prints "held <process id>" and holds it
// until a line (or the end) comes on standard input, then lets go and prints "let go". A hold
// that lasts --at-most milliseconds (20000 by default) ends by itself and prints "gave up": a
// test that waits for its writer meanwhile sees it. Ends with 0, with 3 when it gave up, and
// with 2 when the lock could not be taken.
//
// --after-ours <file>: first watches the lock file's folder and prints "watching"; once another
// writer has made the lock file, it takes the lock as soon as that writer lets go, then prints
// "held <process id>" and "read <hex>", the bytes <file> held at that moment.
// --changing <file>: appends a comment line to <file> every 100 ms while it holds the lock, as
// a writer busy with one change after another.

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

void say(const QByteArray &line)
{
    std::printf("%s\n", line.constData());
    std::fflush(stdout);
}

// Waits until a file named name is made in the folder watched by the inotify descriptor fd;
// false when deadline passes first.
bool waitForMade(int fd, const QByteArray &name, const QDeadlineTimer &deadline)
{
    alignas(struct inotify_event) char buffer[4096];
    for (;;) {
        struct pollfd watch = {fd, POLLIN, 0};
        const qint64 left = deadline.remainingTime();
        if (left == 0)
            return false;
        const int ready = ::poll(&watch, 1, left < 0 ? -1 : int(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        const ssize_t length = ::read(fd, buffer, sizeof buffer);
        for (ssize_t at = 0; at < length;) {
            const auto *event = reinterpret_cast<const struct inotify_event *>(buffer + at);
            if (event->len > 0 && name == QByteArray(event->name))
                return true;
            at += ssize_t(sizeof(struct inotify_event) + event->len);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    if (arguments.isEmpty()) {
        std::fprintf(stderr, "usage: vyrlockholder <lock file> [--after-ours <file>] "
                             "[--changing <file>] [--at-most <ms>]\n");
        return 2;
    }
    const QString lockPath = arguments.takeFirst();
    QString afterOurs;
    QString changing;
    int atMostMs = 20000;
    while (arguments.size() >= 2) {
        const QString option = arguments.takeFirst();
        const QString value = arguments.takeFirst();
        if (option == QLatin1String("--after-ours"))
            afterOurs = value;
        else if (option == QLatin1String("--changing"))
            changing = value;
        else if (option == QLatin1String("--at-most"))
            atMostMs = value.toInt();
    }

    QLockFile lock(lockPath);
    QDeadlineTimer deadline(atMostMs);
    if (!afterOurs.isEmpty()) {
        const int watch = ::inotify_init1(IN_CLOEXEC);
        if (watch < 0
            || ::inotify_add_watch(watch, QFile::encodeName(QFileInfo(lockPath).absolutePath()),
                                   IN_CREATE)
                   < 0) {
            std::fprintf(stderr, "vyrlockholder: cannot watch %s\n", qPrintable(lockPath));
            return 2;
        }
        say("watching");
        if (!waitForMade(watch, QFile::encodeName(QFileInfo(lockPath).fileName()), deadline)) {
            say("gave up");
            return 3;
        }
        ::close(watch);
        // As soon as the other writer lets go: no pause between the tries.
        while (!lock.tryLock(0)) {
            if (deadline.hasExpired()) {
                say("gave up");
                return 3;
            }
        }
    } else if (!lock.tryLock(0)) {
        std::fprintf(stderr, "vyrlockholder: %s cannot be locked (error %d)\n",
                     qPrintable(lockPath), int(lock.error()));
        return 2;
    }
    say("held " + QByteArray::number(QCoreApplication::applicationPid()));
    if (!afterOurs.isEmpty()) {
        QFile file(afterOurs);
        say("read " + (file.open(QIODevice::ReadOnly) ? file.readAll().toHex() : QByteArray()));
    }

    deadline.setRemainingTime(atMostMs);
    struct pollfd input = {STDIN_FILENO, POLLIN, 0};
    for (long tick = 0;; ++tick) {
        const qint64 left = deadline.remainingTime();
        if (left == 0) {
            lock.unlock();
            say("gave up");
            return 3;
        }
        const int wait = changing.isEmpty() ? int(left) : int(std::min<qint64>(left, 100));
        const int ready = ::poll(&input, 1, wait);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready != 0)
            break; // a line, the end of the input or an error: let go
        if (!changing.isEmpty()) {
            QFile file(changing);
            if (file.open(QIODevice::Append))
                file.write("# changed " + QByteArray::number(qint64(tick)) + '\n');
        }
    }
    lock.unlock();
    say("let go");
    return 0;
}
