#pragma once

#include "testskip.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <sys/types.h>

// Files a writer replaces whole, set up as a user may have them (read-only, of another owner,
// with set-user and set-group bits, behind a symbolic link, with an access list, of a group the
// writer is not in, with a second name), for the tests that the new file keeps the old one's
// access, or grants no one more where it cannot, and that the writer says what it did not keep
// (common/vyrreplacedfile.h).
namespace VyrTest {

// The owner and group a file of "another owner" gets: nobody and nogroup. A writer run as
// "another user" runs as them, in no other group.
constexpr uid_t OtherOwner = 65534;
constexpr gid_t OtherGroup = 65534;
// A group the other user is not in (video).
constexpr gid_t ForeignGroup = 44;

// What else a case sets up.
enum OwnedFileSetUp : unsigned {
    // The file's group is ForeignGroup.
    InForeignGroup = 1,
    // The writer runs as the other user, in a child process (OwnedFile::write).
    ByOtherUser = 2,
    // The file has a second name, path + ".2" (a hard link).
    WithSecondName = 4,
    // The file's folder has a default access list that gives the other user read and write:
    // a new file there gets it unless it is taken off.
    InFolderWithDefaultAcl = 8,
};

// How the file is set up, and what the new file must be where it cannot keep everything.
struct OwnedFileCase
{
    const char *name; // of the test row
    unsigned mode;    // the permission bits, 07777 (with an access list, the group's are its mask)
    bool otherOwner;  // owned by OtherOwner:OtherGroup, else by the process
    bool link;        // written through a symbolic link that leads to it
    // The file's access list in short, with numeric ids ("u::rw-,u:65534:rw-,g::---,m::rw-,
    // o::---"); null for none.
    const char *acl = nullptr;
    unsigned setUp = 0; // OwnedFileSetUp bits
    // The new file's mode and access list; -1 and null where they stay as they were. Its owner
    // and group stay, but for a writer run as the other user, who may give the file no other
    // owner than itself and no other group than its own.
    int modeAfter = -1;
    const char *aclAfter = nullptr;
    // What the writer must say (a part of its text); null where it must say nothing.
    const char *said = nullptr;
};

// Every case a writer's test runs. A change of owner clears the set-user and set-group bits:
// a writer that sets the mode before the owner loses them.
inline constexpr OwnedFileCase OwnedFileCases[] = {
    {"read-only", 0444, false, false},
    {"of another owner", 0600, true, false},
    {"of another owner, set-user and set-group bits", 06750, true, false},
    {"through a link, read-only", 0444, false, true},
    {"through a link, of another owner", 0640, true, true},
    // The group and the others get nothing; only nobody, through the list.
    {"with an access list", 0660, false, false, "u::rw-,u:65534:rw-,g::---,m::rw-,o::---"},
    {"through a link, of another owner, with an access list", 0640, true, true,
     "u::rw-,u:0:r--,g::r--,g:1:r--,m::r--,o::---"},
    // Nobody may not give the new file the group video: video's bits go, not to nogroup.
    {"of a group the writer is not in", 02660, true, false, nullptr, InForeignGroup | ByOtherUser,
     0600, nullptr, "its group"},
    // Video could write but not read, the others read: video's members, now among the
    // others, may not read either.
    {"of a group the writer is not in, with an access list", 0664, true, false,
     "u::rw-,u:0:r--,g::-w-,g:1:r--,m::rw-,o::r--", InForeignGroup | ByOtherUser, 0660,
     "u::rw-,u:0:r--,g::---,g:1:r--,m::rw-,o::---", "its group"},
    // Nobody writes a file of root through the list: it cannot keep root as the owner nor
    // root's group, whose rights go.
    {"of root, written by another user through the access list", 0664, false, false,
     "u::rw-,u:65534:rw-,g::r--,m::rw-,o::r--", ByOtherUser, 0664,
     "u::rw-,u:65534:rw-,g::---,m::rw-,o::r--", "its owner"},
    // The system takes the bit off as the other user writes the new file.
    {"with a set-user bit, written by its owner", 04750, true, false, nullptr, ByOtherUser, 0750,
     nullptr, "its set-user bit"},
    {"with a second name", 0644, false, false, nullptr, WithSecondName, -1, nullptr, "hard link"},
    {"in a folder with a default access list", 0640, false, false, nullptr, InFolderWithDefaultAcl},
};

// The bytes of the attribute that holds a file's access list, "system.posix_acl_access", for
// the list in short with numeric ids ("u::rw-,u:65534:rw-,g::---,m::rw-,o::---", in the order
// the system keeps the entries); empty when text is no such list.
QByteArray aclAttribute(const QString &text);
// The list in short that such bytes hold.
QString aclAttributeText(const QByteArray &bytes);

// Adds to the running test's data the column "how", an index into OwnedFileCases, and a row
// of each case.
void addOwnedFileRows();

// The file at path holding bytes, set up as the case says; for a case with a link, the link
// path + ".link" leads to it. What the set-up changed outside the file (the folder's mode, its
// default access list) is put back when the object goes.
class OwnedFile
{
public:
    OwnedFile(const QString &path, const QByteArray &bytes, const OwnedFileCase &how);
    ~OwnedFile();

    OwnedFile(const OwnedFile &) = delete;
    OwnedFile &operator=(const OwnedFile &) = delete;

    // Why the file could not be set up; empty when it is.
    const QString &error() const { return m_error; }
    // Whether it could not be set up because the process lacks the right to (give a file away,
    // write a read-only file, run as another user) or the file system keeps no access lists:
    // the row is then skipped, not failed.
    bool beyondTheProcess() const { return m_beyond; }

    // The name a writer is given: the link, or the file itself.
    QString writtenName() const;
    // The file's second name (a case with one).
    QString secondName() const;

    // Runs writer, which writes the file and answers what the writer said (or why the write
    // failed): in this process, or as the other user in a child process for a case that asks
    // for it (writer must then touch nothing the test itself checks later but the files).
    // Answers writer's answer, or why the child failed.
    QString write(const std::function<QString()> &writer) const;

    // What the file lost in a write, or gained: its mode, owner, group or access list are not
    // what the case says they must be, or (through a link) the link no longer leads to it.
    // Empty when it is as it must be.
    QString lost() const;
    // Where what the writer said (said) is not what the case asks for: a part of its text, or
    // nothing. Empty when it is.
    QString wrongSaid(const QString &said) const;

private:
    QString m_path;
    OwnedFileCase m_how;
    uid_t m_owner = 0;
    gid_t m_group = 0;
    QString m_error;
    bool m_beyond = false;
    // The folder's mode before the set-up made it writable to the other user; -1 when it
    // did not.
    int m_folderMode = -1;
    bool m_folderAcl = false;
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
