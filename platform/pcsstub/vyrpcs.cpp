// The configuration-store stand-in. Values live in memory (seeded with a few values a
// driver keeps) or, when VYR_PCS_STORE names a file, in that file, which is read on
// every call and rewritten on every change, one change at a time among all the programs
// that use it. VYR_PCS_FAIL takes a comma-separated list of faults to simulate: "open"
// makes vyrPcsOpenX11 fail, "length" makes the string and raw reads report more bytes
// than the buffer holds.

#include "vyrpcs.h"

#include "simfile.h"
#include "vyrfilelock.h"
#include "vyrpcsstore.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>

namespace {

struct Session
{
    struct _XDisplay *display = nullptr;
    std::string fileName; // empty: the in-memory store
};

std::mutex g_mutex;
std::set<const Session *> g_sessions;

VyrPcsStore &memoryStore()
{
    static VyrPcsStore store = [] {
        VyrPcsStore seeded;
        seeded.loadDefaults();
        return seeded;
    }();
    return store;
}

bool faultEnabled(const char *fault)
{
    const char *faults = std::getenv("VYR_PCS_FAIL");
    if (faults == nullptr)
        return false;
    std::istringstream list(faults);
    std::string item;
    while (std::getline(list, item, ',')) {
        if (item == fault)
            return true;
    }
    return false;
}

// Says on the error output why the store file is not read or not written, or why a call is
// refused, once for each reason in a row: the program reads many values one after the other.
void sayOnce(const std::string &text)
{
    static std::mutex sayMutex;
    static std::string said;
    std::lock_guard<std::mutex> lock(sayMutex);
    if (text == said)
        return;
    said = text;
    std::fprintf(stderr, "Simulated configuration store: %s\n", text.c_str());
}

// Refuses the call named call, whose arguments have problem, and says why, as every refusal
// says it.
int refuseCall(const char *call, const std::string &problem)
{
    sayOnce(std::string(call) + " is refused: " + problem + "; nothing is read or changed");
    return VYRPCS_ERR_INVALID_ARGUMENT;
}

// Why handle is no open session of the store; empty when it is one. Asked with g_mutex held.
std::string handleProblem(const void *handle)
{
    if (handle == nullptr)
        return "its handle is null";
    if (g_sessions.count(static_cast<const Session *>(handle)) == 0)
        return "its handle is not open (closed, or never opened)";
    return std::string();
}

// What a call does with the store: a change is written back to a file store.
enum class Access { Read, Change };

// Takes lock, the lock of a store file: waits while another writer holds it, VyrPcsStore::
// LockWaitMs at most in all, whatever the holder or anyone else does meanwhile. Empty when it is
// taken, otherwise why not, naming the lock file.
std::string takeStoreLock(VyrFileLock &lock)
{
    QString reason;
    switch (lock.take(QDeadlineTimer(VyrPcsStore::LockWaitMs), &reason)) {
    case VyrFileLock::State::Held:
        return std::string();
    case VyrFileLock::State::Busy:
        return reason.toStdString() + " (waited for "
               + std::to_string(VyrPcsStore::LockWaitMs / 1000) + " s)";
    case VyrFileLock::State::Refused:
    case VyrFileLock::State::Failed:
        break;
    }
    return reason.toStdString();
}

// Runs op on the store of the session with the store lock held. op gets the store and
// returns a result code; a change to a file store is written back when op reports it.
//
// A file store is read anew on every call, so a read sees what another program stored. A
// change holds the file's lock (VyrFileLock, "<store>.lock" beside the file a link leads to)
// from before the file is read until the changed file is in place, so that changes of several
// programs follow one another and none is lost; the file a link leads to is the one read and
// replaced. A change that cannot take the lock or write the file fails, and the file stays as
// it was.
template <typename Op> int withStore(const char *call, VyrPcsHandle handle, Access access, Op op)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    const std::string notOpen = handleProblem(handle);
    if (!notOpen.empty())
        return refuseCall(call, notOpen);
    const auto *session = static_cast<const Session *>(handle);
    if (session->fileName.empty()) {
        bool changed = false;
        return op(memoryStore(), changed);
    }
    // Named in messages as the program gave it; read and written as the file it leads to.
    const std::string &fileName = session->fileName;
    std::string file = fileName;
    std::optional<VyrFileLock> fileLock;
    std::string reason;
    if (access == Access::Change) {
        // A store that is no regular file is refused before a lock file is made beside it
        // (a device's folder is no place for one).
        const QString notRegular =
            SimFile::notRegularFileReason(QFile::decodeName(QByteArray::fromStdString(fileName)));
        if (!notRegular.isEmpty()) {
            sayOnce(fileName + " " + notRegular.toStdString() + "; it is passed over");
            return VYRPCS_ERR_OPEN_FAILED;
        }
        const QString finalFile =
            VyrFileLock::finalFile(QFile::decodeName(QByteArray::fromStdString(fileName)));
        fileLock.emplace(finalFile);
        reason = takeStoreLock(*fileLock);
        if (!reason.empty()) {
            sayOnce(fileName + " is not changed: the lock " + reason);
            return VYRPCS_ERR_WRITE_FAILED;
        }
        file = QFile::encodeName(finalFile).toStdString();
    }
    VyrPcsStore store;
    if (!store.load(file, &reason)) {
        sayOnce(fileName + " " + reason + "; it is passed over");
        return VYRPCS_ERR_OPEN_FAILED;
    }
    bool changed = false;
    const int result = op(store, changed);
    std::string notKept;
    if (result == VYRPCS_OK && changed && !store.save(file, &reason, &notKept)) {
        sayOnce(fileName + " cannot be written: " + reason + "; it is kept as it was");
        return VYRPCS_ERR_WRITE_FAILED;
    }
    // The change is in the file, but the new file grants less than the old one did, or the
    // file's other names still hold the old store.
    if (!notKept.empty())
        sayOnce(fileName + " is changed, but " + notKept);
    return result;
}

// The store path of (location, name); an address that names no value (an empty location or
// name) or that no line of a store file can hold is refused, and why is said once, so that no
// set writes a line that reads as another value or as none, and no get or delete takes it for
// another value. The address is shown as its path, or as given when it makes none.
int pathOf(const char *location, const char *name, std::string &path)
{
    path = VyrPcsStore::canonicalPath(location, name);
    std::string shown = path;
    std::string problem;
    if (path.empty()) {
        shown =
            std::string(location != nullptr ? location : "") + "/" + (name != nullptr ? name : "");
        problem = VyrPcsStore::addressProblem(location, name);
    } else {
        problem = VyrPcsStore::pathProblem(path);
    }
    if (!problem.empty()) {
        sayOnce("\"" + VyrPcsStore::printable(shown) + "\" is refused: " + problem
                + "; nothing is read or changed");
        return VYRPCS_ERR_INVALID_ARGUMENT;
    }
    return VYRPCS_OK;
}

int findValue(const VyrPcsStore &store, const char *location, const char *name,
              const VyrPcsStore::Value *&value)
{
    std::string path;
    const int valid = pathOf(location, name, path);
    if (valid != VYRPCS_OK)
        return valid;
    value = store.find(path);
    return value == nullptr ? VYRPCS_ERR_NOT_FOUND : VYRPCS_OK;
}

int copyBytes(const VyrPcsStore::Value &value, uint32_t bufferSize, void *buffer, uint32_t *length)
{
    const size_t size = value.bytes.size();
    if (size > bufferSize) {
        *length = static_cast<uint32_t>(size);
        return VYRPCS_ERR_BUFFER_TOO_SMALL;
    }
    if (size > 0)
        std::memcpy(buffer, value.bytes.data(), size);
    *length = static_cast<uint32_t>(size);
    if (faultEnabled("length"))
        *length = bufferSize + 64u;
    return VYRPCS_OK;
}

int getBytes(const char *call, VyrPcsHandle handle, const char *location, const char *name,
             int type, uint32_t bufferSize, void *buffer, uint32_t *length)
{
    if (buffer == nullptr)
        return refuseCall(call, "its buffer is null");
    if (length == nullptr)
        return refuseCall(call, "its length pointer is null");
    return withStore(call, handle, Access::Read, [&](VyrPcsStore &store, bool &) {
        const VyrPcsStore::Value *value = nullptr;
        const int found = findValue(store, location, name, value);
        if (found != VYRPCS_OK)
            return found;
        if (value->type != type)
            return static_cast<int>(VYRPCS_ERR_WRONG_TYPE);
        return copyBytes(*value, bufferSize, buffer, length);
    });
}

} // namespace

extern "C" {

int vyrPcsOpenX11(VyrPcsHandle *handle, struct _XDisplay *display)
{
    if (handle == nullptr)
        return refuseCall(__func__, "its handle pointer is null");
    *handle = nullptr;
    if (faultEnabled("open"))
        return VYRPCS_ERR_OPEN_FAILED;
    auto *session = new Session;
    session->display = display;
    if (const char *fileName = std::getenv("VYR_PCS_STORE"))
        session->fileName = fileName;
    std::lock_guard<std::mutex> lock(g_mutex);
    g_sessions.insert(session);
    *handle = session;
    return VYRPCS_OK;
}

int vyrPcsClose(VyrPcsHandle handle)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    const std::string notOpen = handleProblem(handle);
    if (!notOpen.empty())
        return refuseCall(__func__, notOpen);
    const auto *session = static_cast<const Session *>(handle);
    g_sessions.erase(session);
    delete session;
    return VYRPCS_OK;
}

int vyrPcsGetDataType(VyrPcsHandle handle, int, const char *location, const char *name, int *type)
{
    if (type == nullptr)
        return refuseCall(__func__, "its type pointer is null");
    return withStore(__func__, handle, Access::Read, [&](VyrPcsStore &store, bool &) {
        const VyrPcsStore::Value *value = nullptr;
        const int found = findValue(store, location, name, value);
        if (found == VYRPCS_OK)
            *type = value->type;
        return found;
    });
}

int vyrPcsGetU32(VyrPcsHandle handle, int, const char *location, const char *name, uint32_t *result)
{
    if (result == nullptr)
        return refuseCall(__func__, "its value pointer is null");
    return withStore(__func__, handle, Access::Read, [&](VyrPcsStore &store, bool &) {
        const VyrPcsStore::Value *value = nullptr;
        const int found = findValue(store, location, name, value);
        if (found != VYRPCS_OK)
            return found;
        if ((value->type != VYRPCS_TYPE_U32 && value->type != VYRPCS_TYPE_BOOL)
            || value->words.empty())
            return static_cast<int>(VYRPCS_ERR_WRONG_TYPE);
        *result = value->words.front();
        return static_cast<int>(VYRPCS_OK);
    });
}

int vyrPcsGetStr(VyrPcsHandle handle, int, const char *location, const char *name,
                 uint32_t bufferSize, char *buffer, uint32_t *length)
{
    return getBytes(__func__, handle, location, name, VYRPCS_TYPE_STRING, bufferSize, buffer,
                    length);
}

int vyrPcsGetRaw(VyrPcsHandle handle, int, const char *location, const char *name,
                 uint32_t bufferSize, unsigned char *buffer, uint32_t *length)
{
    return getBytes(__func__, handle, location, name, VYRPCS_TYPE_RAW, bufferSize, buffer, length);
}

int vyrPcsSetU32(VyrPcsHandle handle, int, const char *location, const char *name, uint32_t value)
{
    return withStore(__func__, handle, Access::Change, [&](VyrPcsStore &store, bool &changed) {
        std::string path;
        const int valid = pathOf(location, name, path);
        if (valid != VYRPCS_OK)
            return valid;
        VyrPcsStore::Value stored;
        stored.type = VYRPCS_TYPE_U32;
        stored.words.push_back(value);
        store.set(path, stored);
        changed = true;
        return static_cast<int>(VYRPCS_OK);
    });
}

int vyrPcsDelete(VyrPcsHandle handle, int, const char *location, const char *name)
{
    return withStore(__func__, handle, Access::Change, [&](VyrPcsStore &store, bool &changed) {
        std::string path;
        const int valid = pathOf(location, name, path);
        if (valid != VYRPCS_OK)
            return valid;
        if (!store.remove(path))
            return static_cast<int>(VYRPCS_ERR_NOT_FOUND);
        changed = true;
        return static_cast<int>(VYRPCS_OK);
    });
}

} // extern "C"
