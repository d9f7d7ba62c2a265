#pragma once

#include <QString>

// The lock that QSettings takes around a write of a settings file: "<file>.lock", made anew
// by its writer and removed when the write is done. QSettings takes it with QLockFile, which
// reads a lock file it finds line by line to its end, however large (a file of zeros is read
// whole, and again at each look), waits for good on a FIFO there, and takes a symbolic link
// to nothing or a file it cannot read for a lock held until it is old enough to remove, which
// it then cannot. This lock is taken without QLockFile and looks at a lock file it finds
// without reading more than VyrSettingsLock::MostBytes of it.
//
// The file holds what QLockFile writes, a line each: the process id, the program's name, the
// host's name, the machine's id and the boot's id. So QLockFile, and QSettings in any process,
// takes it for a lock held; and it is given up as QLockFile gives one up: once its process is
// gone (a process of this host, or of this machine since its last boot), or once it is 30 s
// old, the writer that finds it removes it, under "<lock>.rmlock" as QLockFile does, unless
// its holder still holds it (the system's locks on the open file, which QLockFile takes too).
// See ARCHITECTURE.md, "Names kept as spelled".
class VyrSettingsLock
{
public:
    enum class State {
        Held,
        // Something is in the way at the lock file, or another writer held the lock for the
        // whole wait: the reason says which.
        Refused,
        // The lock file could not be made (a folder or disk that cannot be written); the
        // reason is the system's.
        Failed,
    };

    // The most bytes of a lock file that are read: a lock holds a few short lines, well
    // under this. A larger file is no lock.
    static constexpr qint64 MostBytes = 4096;

    // The lock file at path ("<settings file>.lock").
    explicit VyrSettingsLock(const QString &path);
    // Lets the lock go when it is held.
    ~VyrSettingsLock();
    VyrSettingsLock(const VyrSettingsLock &) = delete;
    VyrSettingsLock &operator=(const VyrSettingsLock &) = delete;

    // Takes the lock, waiting up to waitMs milliseconds while another writer holds it (0:
    // one look, no wait). Refused answers at once for a lock file that is in the way: no
    // regular file, a symbolic link to nothing, a file that cannot be read, larger than
    // MostBytes or holding no lock, or a lock left behind that cannot be removed. reason
    // receives the lock file's name (that of "<lock>.rmlock" when that one is in the way)
    // followed by why: "... is a FIFO, not a regular file", "... is held by process 4242
    // (vyrpell) on host elsewhere".
    State take(int waitMs, QString *reason);
    // Removes the lock file and lets the lock go; nothing when it is not held.
    void unlock();

private:
    QString m_path;
    int m_fd = -1;
};
