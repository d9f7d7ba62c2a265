#pragma once

#include <QString>

#include <functional>

// The lock a writer takes beside a file while it reads the file, changes it and puts a new one
// in its place, so that writers of several programs follow one another: "<file>.lock", made
// anew by its holder and removed when it lets go, in the layout of Qt's QLockFile, which
// QSettings of any program takes around a write of a settings file. The settings files and the
// configuration-store stand-in's file are guarded by it alike (ARCHITECTURE.md, "Names kept as
// spelled").
//
// The file holds what QLockFile writes, a line each: the process id, the program's name, the
// host's name, the machine's id and the boot's id; its holder holds the system's locks on the
// open file (flock() and fcntl()), as QLockFile's does. So QLockFile in any process takes it for
// a lock held, and this lock takes QLockFile's for one. A lock is given up as QLockFile gives
// one up: once its process is gone (a process of this host, or of this machine since its last
// boot; a number now of another program, or of one whose program cannot be told, counts as
// gone), or once it is 30 s old, the writer that finds it removes it, under "<lock>.rmlock" as
// QLockFile does, unless its holder still holds the system's locks on it.
//
// Unlike QLockFile, it never waits for good and never reads a lock file further than MostBytes:
// whatever is in the way at the lock file (no regular file, a symbolic link, a file that cannot
// be read, one larger than a lock or holding none, a lock left behind that cannot be removed) is
// refused at once, named, and is never opened in a way that could wait (a FIFO).
//
// A static library of Qt Core and the system's calls, linked into vyrcore and into the
// configuration-store stand-in, which links no part of vyrcore.
class VyrFileLock
{
public:
    enum class State {
        Held,
        // Another writer held the lock for the whole wait; the reason names it.
        Busy,
        // Something is in the way at the lock file: the reason says what.
        Refused,
        // The lock file could not be made (a folder or disk that cannot be written); the
        // reason is the system's.
        Failed,
    };

    // The most bytes of a lock file that are read: a lock holds a few short lines, well
    // under this. A larger file is no lock.
    static constexpr qint64 MostBytes = 4096;

    // The lock file at path ("<file>.lock").
    explicit VyrFileLock(const QString &path);
    // Lets the lock go when it is held.
    ~VyrFileLock();
    VyrFileLock(const VyrFileLock &) = delete;
    VyrFileLock &operator=(const VyrFileLock &) = delete;

    // Takes the lock, waiting up to waitMs milliseconds while another writer holds it (0: one
    // look, no wait); with progress, the wait starts again whenever progress() answers true
    // (the holder is at work, not stuck). reason receives the lock file's name (that of
    // "<lock>.rmlock" when that one is in the way) followed by why it was not taken: "... is a
    // FIFO, not a regular file", "... is held by process 4242 (vyrpell) on host elsewhere".
    State take(int waitMs, QString *reason, const std::function<bool()> &progress = {});
    // Removes the lock file and lets the lock go; nothing when it is not held.
    void unlock();

private:
    QString m_path;
    int m_fd = -1;
};
