#pragma once

#include <string>

// Serialises the programs that change one store file. A change reads the file, changes a line
// and writes the whole file anew; two programs doing that at once would each put back a file
// without the other's change. While a change runs its program holds an exclusive flock() on
// "<store>.lock" beside the store file.
//
// The kernel lets the lock go when its holder ends, however it ends, so a lock file left behind
// by a killed program holds nobody up: the next writer takes it at once. The holder removes the
// file before it lets go, so none stays beside the store; a writer that finds it has locked a
// file that is no longer in place (removed by the holder before) takes the lock again on the
// file that is there.
//
// A lock that cannot be taken (the lock file cannot be made, as in a folder that cannot be
// written; something other than a regular file in its place; another writer holding it for
// WaitMs while the store file does not change) makes the change fail: written without the
// lock, it could drop a change that another writer was told had succeeded.
class VyrPcsStoreLock
{
public:
    // The lock of the store file storeFile (taken beside the file a symbolic link leads to).
    explicit VyrPcsStoreLock(const std::string &storeFile);
    ~VyrPcsStoreLock();
    VyrPcsStoreLock(const VyrPcsStoreLock &) = delete;
    VyrPcsStoreLock &operator=(const VyrPcsStoreLock &) = delete;

    // The longest a change waits for another writer that holds the lock without changing the
    // store: one that is stuck.
    static constexpr int WaitMs = 10000;

    // Takes the lock, waiting while other writers hold it; false when it could not, with the
    // lock file's name and the reason.
    bool lock(std::string *reason);

private:
    std::string m_store; // the store file, links followed
    std::string m_path;  // its lock file
    int m_fd = -1;
};
