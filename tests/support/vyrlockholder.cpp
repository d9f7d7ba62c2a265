// vyrlockholder: holds a lock file with Qt's own QLockFile, as another program (one of
// QSettings, or another writer of the configuration store) holds it, for the tests of the
// program's writers. Run through VyrTest::LockHolder (lockholder.h).
//
//   vyrlockholder <lock file> [--after-ours <file>] [--fifo-after-ours <file>]
//                 [--changing <file>] [--at-most <ms>] [--until-looked-at]
//
// Takes the lock (QLockFile::tryLock, not waiting), prints "held <process id>" and holds it
// until a line (or the end) comes on standard input, then lets go and prints "let go". A hold
// that lasts --at-most milliseconds (20000 by default) ends by itself and prints "gave up": a
// test that waits for its writer meanwhile sees it. Ends with 0, with 3 when it gave up, and
// with 2 when the lock could not be taken.
//
// --after-ours <file>: first watches the lock file's name and prints "watching"; once another
// writer has made the lock file, it takes the lock as soon as that writer lets go (it makes the
// file the moment it can, then writes into it what QLockFile writes and holds the system's locks
// on it, as QLockFile does), then prints "held <process id>", "read <hex>", the bytes <file>
// held at that moment, and "made <n>", how often others made the lock file before it got in.
// --fifo-after-ours <file>: the same, but it puts a FIFO in the lock file's place instead of
// taking the lock, and removes it when it lets go; when it gives up, it first opens the FIFO
// from both ends, so that a writer waiting to open it goes on.
// --changing <file>: appends a comment line to <file> every 100 ms while it holds the lock, as
// a writer busy with one change after another.
// --until-looked-at: lets go by itself, and prints "let go when looked at", as soon as another
// writer has read the lock file to learn who holds it (it closed the file after reading it), so
// that a writer still waiting then would take the lock at its next look; the process itself
// stays until a line (or the end) comes on standard input.

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStringList>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void say(const QByteArray &line)
{
    std::printf("%s\n", line.constData());
    std::fflush(stdout);
}

// The number of times a file named name (no folder) was made in the folder that the inotify
// descriptor watch watches, since it was last asked.
int madeSince(int watch, const QByteArray &name)
{
    alignas(struct inotify_event) char buffer[4096];
    int made = 0;
    for (;;) {
        const ssize_t length = ::read(watch, buffer, sizeof buffer);
        if (length <= 0)
            return made;
        for (ssize_t at = 0; at < length;) {
            const auto *event = reinterpret_cast<const struct inotify_event *>(buffer + at);
            if ((event->mask & IN_CREATE) != 0 && event->len > 0 && name == QByteArray(event->name))
                ++made;
            at += ssize_t(sizeof(struct inotify_event) + event->len);
        }
    }
}

// Waits until the lock file path is there, or was made since watch was set up, looking again
// and again without a pause: the other writer may hold its lock for a few microseconds only.
// made counts the times it was made. False when deadline passes first.
bool waitForMade(int watch, const QString &path, int *made, const QDeadlineTimer &deadline)
{
    const QByteArray name = QFile::encodeName(path);
    const QByteArray fileName = QFile::encodeName(QFileInfo(path).fileName());
    struct stat status = {};
    for (long tries = 1;; ++tries) {
        if (::lstat(name.constData(), &status) == 0)
            return true;
        *made += madeSince(watch, fileName);
        if (*made > 0)
            return true;
        if (tries % 4096 == 0 && deadline.hasExpired())
            return false;
    }
}

// Makes the lock file name the moment no other file has that name, and holds it as QLockFile
// holds its own: the lines it writes, the system's locks on the open file. -1 when deadline
// passes first.
int takeAtOnce(const QByteArray &name, const QDeadlineTimer &deadline)
{
    int fd = -1;
    for (long tries = 0; fd < 0; ++tries) {
        fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || (tries % 1024 == 0 && deadline.hasExpired())))
            return -1;
    }
    ::flock(fd, LOCK_EX | LOCK_NB);
    struct flock whole = {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    ::fcntl(fd, F_SETLK, &whole);
    const QByteArray lines =
        QByteArray::number(QCoreApplication::applicationPid()) + '\n'
        + QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n'
        + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n'
        + QSysInfo::bootUniqueId() + '\n';
    if (::write(fd, lines.constData(), size_t(lines.size())) != lines.size()) {
        ::close(fd);
        ::unlink(name.constData());
        return -1;
    }
    return fd;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    if (arguments.isEmpty()) {
        std::fprintf(stderr, "usage: vyrlockholder <lock file> [--after-ours <file>] "
                             "[--changing <file>] [--at-most <ms>] [--until-looked-at]\n");
        return 2;
    }
    const QString lockPath = arguments.takeFirst();
    QString afterOurs;
    bool fifo = false;
    QString changing;
    int atMostMs = 20000;
    bool untilLookedAt = false;
    while (!arguments.isEmpty()) {
        const QString option = arguments.takeFirst();
        if (option == QLatin1String("--until-looked-at")) {
            untilLookedAt = true;
            continue;
        }
        if (arguments.isEmpty())
            break;
        const QString value = arguments.takeFirst();
        if (option == QLatin1String("--after-ours")
            || option == QLatin1String("--fifo-after-ours")) {
            afterOurs = value;
            fifo = option == QLatin1String("--fifo-after-ours");
        } else if (option == QLatin1String("--changing"))
            changing = value;
        else if (option == QLatin1String("--at-most"))
            atMostMs = value.toInt();
    }

    QLockFile lock(lockPath);
    const QByteArray name = QFile::encodeName(lockPath);
    int taken = -1; // the lock file made at once, as QLockFile makes it
    int watch = -1; // the inotify descriptor of the lock file's folder
    int made = 0;   // the times others made the lock file since it watched
    QDeadlineTimer deadline(atMostMs);
    if (!afterOurs.isEmpty()) {
        if (QFileInfo::exists(lockPath) || QFileInfo(lockPath).isSymLink()) {
            std::fprintf(stderr, "vyrlockholder: %s is there already\n", qPrintable(lockPath));
            return 2;
        }
        watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (watch < 0
            // Its removals too: two makings in a row would be told as one.
            || ::inotify_add_watch(watch, QFile::encodeName(QFileInfo(lockPath).absolutePath()),
                                   IN_CREATE | IN_DELETE)
                   < 0) {
            std::fprintf(stderr, "vyrlockholder: cannot watch %s\n", qPrintable(lockPath));
            return 2;
        }
        say("watching");
        if (!waitForMade(watch, lockPath, &made, deadline)) {
            say("gave up");
            return 3;
        }
        // As soon as the other writer lets go: no pause between the tries.
        if (fifo) {
            while (::mkfifo(name.constData(), 0600) != 0) {
                if (errno != EEXIST || deadline.hasExpired()) {
                    say("gave up");
                    return 3;
                }
            }
        } else {
            taken = takeAtOnce(name, deadline);
            if (taken < 0) {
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
        // Its own lock file (or FIFO) is the last one made.
        made += madeSince(watch, QFile::encodeName(QFileInfo(lockPath).fileName()));
        say("made " + QByteArray::number(made - 1));
        ::close(watch);
    }

    // Another writer that reads the lock file closes it unwritten; this holder never does.
    int looks = -1;
    if (untilLookedAt) {
        looks = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (looks < 0 || ::inotify_add_watch(looks, name.constData(), IN_CLOSE_NOWRITE) < 0) {
            std::fprintf(stderr, "vyrlockholder: cannot watch %s\n", qPrintable(lockPath));
            return 2;
        }
    }

    deadline.setRemainingTime(atMostMs);
    struct pollfd input[2] = {{STDIN_FILENO, POLLIN, 0}, {looks, POLLIN, 0}};
    bool lookedAt = false;
    for (long tick = 0;; ++tick) {
        const qint64 left = deadline.remainingTime();
        if (left == 0) {
            lock.unlock();
            if (fifo)
                ::close(::open(name.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
            if (fifo || taken >= 0)
                ::unlink(name.constData());
            say("gave up");
            return 3;
        }
        const int wait = changing.isEmpty() ? int(left) : int(std::min<qint64>(left, 100));
        const int ready = ::poll(input, looks >= 0 ? 2 : 1, wait);
        if (ready < 0 && errno == EINTR)
            continue;
        lookedAt = ready > 0 && input[1].revents != 0;
        if (ready != 0)
            break; // a line, the end of the input, a look or an error: let go
        if (!changing.isEmpty()) {
            QFile file(changing);
            if (file.open(QIODevice::Append))
                file.write("# changed " + QByteArray::number(qint64(tick)) + '\n');
        }
    }
    lock.unlock();
    if (fifo || taken >= 0)
        ::unlink(name.constData());
    if (!lookedAt) {
        say("let go");
        return 0;
    }
    say("let go when looked at");
    // The process stays until it is asked to go: a writer that read the lock file looks next
    // whether its holder is still there, and would take a lock whose holder is gone for one
    // left behind, remove it and take the lock at once, as if it had never been held.
    struct pollfd asked = {STDIN_FILENO, POLLIN, 0};
    while (::poll(&asked, 1, -1) < 0 && errno == EINTR) {
    }
    return 0;
}
