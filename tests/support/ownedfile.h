#pragma once

#include "testskip.h"

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// Files a writer replaces whole, set up as a user may have them (read-only, of another owner,
// with set-user and set-group bits, behind a symbolic link), for the tests that the new file
// keeps the old one's mode, owner and group (common/vyrreplacedfile.h).
namespace VyrTest {

// The owner and group a file of "another owner" gets: nobody and nogroup.
constexpr uid_t OtherOwner = 65534;
constexpr gid_t OtherGroup = 65534;

// How the file is set up.
struct OwnedFileCase
{
    const char *name; // of the test row
    unsigned mode;    // the permission bits, 07777
    bool otherOwner;  // owned by OtherOwner:OtherGroup, else by the process
    bool link;        // written through a symbolic link that leads to it
};

// Every case a writer's test runs. A change of owner clears the set-user and set-group bits:
// a writer that sets the mode before the owner loses them.
inline constexpr OwnedFileCase OwnedFileCases[] = {
    {"read-only", 0444, false, false},
    {"of another owner", 0600, true, false},
    {"of another owner, set-user and set-group bits", 06750, true, false},
    {"through a link, read-only", 0444, false, true},
    {"through a link, of another owner", 0640, true, true},
};

// Adds to the running test's data the column "how", an index into OwnedFileCases, and a row
// of each case.
void addOwnedFileRows();

// The file at path holding bytes, set up as the case says; for a case with a link, the link
// path + ".link" leads to it.
class OwnedFile
{
public:
    OwnedFile(const QString &path, const QByteArray &bytes, const OwnedFileCase &how);

    // Why the file could not be set up; empty when it is.
    const QString &error() const { return m_error; }
    // Whether it could not be set up because the process lacks the right to (give a file away,
    // write a read-only file): the row is then skipped, not failed.
    bool beyondTheProcess() const { return m_beyond; }

    // The name a writer is given: the link, or the file itself.
    QString writtenName() const;
    // What the file lost in a write: its mode, owner or group, or (through a link) the link,
    // which must still lead to it. Empty when it lost none.
    QString lost() const;

private:
    QString m_path;
    OwnedFileCase m_how;
    uid_t m_owner = 0;
    gid_t m_group = 0;
    QString m_error;
    bool m_beyond = false;
};

} // namespace VyrTest

// Skips the row when the process may not set up the owned file, and fails it when setting it
// up failed otherwise.
#define VYR_REQUIRE_OWNED_FILE(owned)                                                              \
    do {                                                                                           \
        if ((owned).beyondTheProcess())                                                            \
            VYR_SKIP(qPrintable((owned).error()));                                                 \
        QVERIFY2((owned).error().isEmpty(), qPrintable((owned).error()));                          \
    } while (false)
