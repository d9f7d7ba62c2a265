#pragma once

#include <QString>
#include <QTemporaryDir>

namespace VyrTest {

// A small file system that is full, for a test of code that writes files: a tmpfs mounted on
// a temporary folder for the life of the object, which fill() fills with a filler file up to
// its last pages. Mounting needs root; without it error() says so and the test skips.
// The destructor unmounts (lazily, should a file still be open there) and removes the
// folder, however the test ends.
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
    // The free space in bytes; -1 when it cannot be read.
    qint64 freeBytes() const;

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_error;
};

} // namespace VyrTest
