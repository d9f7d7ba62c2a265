#pragma once

#include <QDeadlineTimer>
#include <QString>

// The lock a writer takes beside a file while it reads the file, changes it and puts a new one
// in its place, so that writers of several programs follow one another: "<file>.lock", made
// anew by its holder and removed when it lets go, in the layout of Qt's QLockFile, which
// QSettings of any program takes around a write of a settings file. The settings files and the
// configuration-store stand-in's file are guarded by it alike (ARCHITECTURE.md, "Names kept as
// spelled").
//
// One file, one lock: the lock is that of the file a name finally leads to (finalFile(): the
// symbolic links in its folders and at its own name followed), beside that file, whichever name
// of it a writer is given; so a writer given a link and one given the file take the same lock.
//
// The file holds what QLockFile writes, a line each: the process id, the program's name, the
// host's name, the machine's id and the boot's id; its holder holds the system's locks on the
// open file (flock() and fcntl()), as QLockFile's does. So QLockFile in any process takes it for
// a lock held, and this lock takes QLockFile's for one. A lock is given up as QLockFile gives
// one up: once its process is gone (a process of this host, or of this machine since its last
// boot; a number now of another program, or of one that has no program (a zombie, a kernel
// thread), counts as gone; a live process of another user, whose program is told by its name
// in /proc, is not), or once it is 30 s old, the writer that finds it removes it, under
// "<lock>.rmlock" as QLockFile does, unless its holder still holds the system's locks on it.
//
// Unlike QLockFile, it never waits past the deadline it is given and never reads a lock file
// further than MostBytes: whatever is in the way at the lock file (no regular file, a symbolic
// link, a file that cannot be read, one larger than a lock or holding none, a lock left behind
// that cannot be removed) is refused at once, named, and is never opened in a way that could
// wait (a FIFO).
//
// A static library of Qt Core and the system's calls, linked into vyrcore and into the
// configuration-store stand-in, which links no part of vyrcore.
class VyrFileLock
{
public:
    enum class State {
        Held,
        // Another writer held the lock (or the lock taken to remove a stale one) until the
        // deadline; the reason names that lock file and its holder.
        Busy,
        // Something is in the way at the lock file: the reason says what.
        Refused,
        // The lock file could not be made (a folder or disk that cannot be written).
        Failed,
    };

    // The most bytes of a lock file that are read: a lock holds a few short lines, well
    // under this. A larger file is no lock.
    static constexpr qint64 MostBytes = 4096;

    // The file that the name file finally leads to, as an absolute path: the symbolic links
    // in its folders resolved, and a link at its own name followed, link after link, to the
    // name the last one gives (which need not be there yet). A name that leads round in a
    // circle stays as it is, its folders resolved. A writer that replaces a file whole
    // replaces this one, and its lock lies beside it.
    static QString finalFile(const QString &file);

    // The lock of the file at file: "<finalFile(file)>.lock".
    explicit VyrFileLock(const QString &file);
    // Lets the lock go when it is held.
    ~VyrFileLock();
    VyrFileLock(const VyrFileLock &) = delete;
    VyrFileLock &operator=(const VyrFileLock &) = delete;

    // The lock file.
    QString path() const { return m_path; }

    // Takes the lock, waiting while another writer holds it until deadline (one already
    // passed: one look, no wait); a deadline shared by several locks bounds the waits of them
    // all together. reason receives, when it is not taken, the name of the lock file that is
    // in the way (that of "<lock>.rmlock" when that one is) followed by why: "... is a FIFO,
    // not a regular file", "... is held by process 4242 (vyrpell) on host elsewhere", "...
    // cannot be made: No space left on device".
    State take(const QDeadlineTimer &deadline, QString *reason);
    // Removes the lock file and lets the lock go; nothing when it is not held.
    void unlock();

private:
    QString m_path;
    int m_fd = -1;
};
