#pragma once

#include <QString>
#include <QTemporaryDir>

namespace VyrTest {

// A small file system that is full, for a test of code that writes files: a tmpfs mounted on
// a temporary folder for the life of the object, which fill() fills with a filler file up to
// its last pages and setReadOnly() makes read-only. Mounting needs root; without it error()
// says so and the test skips. The destructor unmounts (lazily, should a file still be open
// there) and removes the folder, however the test ends.
//
// A test program that links this kit takes a mount namespace of its own as it starts, while
// it still has one thread (unshare() refuses one to a process whose threads share their file
// system state), and keeps its mounts from reaching the rest of the system: the programs it
// starts see the mounts, and the kernel drops them with the last process in the namespace, so
// a test that is killed or crashes leaves no mount behind. Where that cannot be done (not
// root, or "/" is no mount point, as inside a chroot, while the system's mounts are shared),
// mounts are made as before and only the destructor removes them.
//
//     VyrTest::FullDisk disk;
//     if (!disk.error().isEmpty())
//         VYR_SKIP(qPrintable(disk.error()));
//     writeOldFile(disk.filePath("settings.ini"));
//     QVERIFY2(disk.fill(1), qPrintable(disk.error()));
//     ... a write there fails for want of space ...
//     disk.release();
//     ... the same write succeeds ...
class FullDisk
{
public:
    static constexpr qint64 PageSize = 4096;

    explicit FullDisk(qint64 size = 64 * 1024);
    ~FullDisk();

    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    // Empty while the file system is mounted and fill() succeeded; otherwise why not.
    QString error() const { return m_error; }
    // The folder the file system is mounted on.
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    // Grows the filler file until freePages pages of PageSize bytes stay free. False with
    // error() set when that cannot be done.
    bool fill(int freePages);
    // Removes the filler file: the space is free again.
    void release();
    // Moves the file at path onto this file system, under its own name, and puts a symbolic
    // link to it in its place. False with error() set when that cannot be done.
    bool moveHere(const QString &path);
    // Puts the file that link points to back in place of the link, holding what it holds
    // now; once the file is gone (the disk with it), only the link goes.
    static void moveBack(const QString &link);
    // Mounts the file system again read-only (every write fails with EROFS), or writable.
    // False with error() set when that cannot be done.
    bool setReadOnly(bool readOnly);
    // The free space in bytes; -1 when it cannot be read.
    qint64 freeBytes() const;

    // Whether the mounts of this process end with it (and with the processes it started): it
    // has a mount namespace of its own that shares no mount with the system.
    static bool mountsEndWithProcess();
    // Whether path lies in the folder of a full disk, of this run or of an earlier one that
    // was killed (its folder stays, empty once the mount is gone).
    static bool holds(const QString &path);

private:
    QTemporaryDir m_dir;
    QByteArray m_options;
    bool m_mounted = false;
    QString m_error;
};

} // namespace VyrTest
