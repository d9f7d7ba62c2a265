#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QTemporaryDir;

namespace VyrTest {

// Kinds of path that a program must refuse to read as a file it was given (a machine
// file, an EDID file) rather than hang on it, grow without end or read it as empty.
enum class BadFile {
    None,       // no bad file: the row is about something else
    Missing,    // nothing there
    Directory,  // a folder
    Fifo,       // a FIFO without a writer: opening it to read waits for one
    ZeroDevice, // /dev/zero: reads never end
    NullDevice, // /dev/null: reads as empty
    Huge,       // a sparse regular file of 4 GiB
};

// Every bad kind, with a name for a test row.
struct NamedBadFile
{
    const char *name;
    BadFile kind;
};
inline constexpr NamedBadFile BadFiles[] = {{"missing", BadFile::Missing},
                                            {"directory", BadFile::Directory},
                                            {"FIFO", BadFile::Fifo},
                                            {"/dev/zero", BadFile::ZeroDevice},
                                            {"/dev/null", BadFile::NullDevice},
                                            {"huge", BadFile::Huge}};

// Makes a path of that kind in dir, named name (a device is named by its own path),
// and answers it; empty when it cannot be made. reason receives the words a refusal
// says it with.
QString makeBadFile(const QTemporaryDir &dir, const QString &name, BadFile kind, QString *reason);

// The file a test row gives a program: one of kind (reason receives " " and the words
// its refusal says it with), or for BadFile::None a regular file name.json holding
// content. Empty when it cannot be made.
QString rowFile(const QTemporaryDir &dir, const QString &name, BadFile kind,
                const QByteArray &content, QString *reason);

// Runs call on a thread of its own and waits up to ms milliseconds for it to end; true
// when it did. A call still running then is released from the FIFOs it may wait on (by a
// FifoHangGuard over them: a reader sees the end of the file, a writer writes into a pipe
// that is drained) and waited for again; one that does not end then ends the test program.
bool endsWithin(int ms, const std::function<void()> &call, const QStringList &fifos = {});

// The most memory the process has held so far, in KiB.
long peakMemoryKiB();

// The bytes the process has read so far through read() and the like, from files, devices and
// pipes alike (rchar of /proc/self/io); -1 when that cannot be told.
qint64 bytesReadSoFar();

// The bound on how much peakMemoryKiB() may grow in a step that grows it by well under kib KiB
// in a normal build, for this build: a guard against a runaway (a device or a file of gigabytes
// read whole), not a measure. Under the address sanitizer a freed block waits in the
// sanitizer's quarantine (256 MiB at most) before its memory is used again, so the peak holds
// what a step freed as well as what it keeps, and every block carries red zones and an eighth
// more in shadow memory: the bound there is twice kib and the quarantine's size.
long peakGrowthBoundKiB(long kib);

} // namespace VyrTest
