// pcsstorewriter: sets values into the configuration store, as one of several programs that
// write one store at the same time, or holds the store's lock as another writer would.
//
//   pcsstorewriter <prefix> <count>
//
// Waits for a line on standard input, so that several writers can be started and then let go
// together, and then sets "MCIL/<prefix><i>" to i for i from 0 to count - 1 into the store that
// VYR_PCS_STORE names. Prints the name of every value whose set reported success on standard
// output, one a line, and every failed set with its result code on the error output. Ends with
// 0 when every set succeeded, 1 when one failed, 2 when the store did not open or the
// arguments are wrong.
//
//   pcsstorewriter --hold | --hold-changing
//
// Takes the lock of the store that VYR_PCS_STORE names (an exclusive flock() on
// "<store>.lock", as the store's own writers take it), prints "held" and keeps it until a line
// (or the end) comes on standard input; then removes the lock file and lets go, as a writer
// does. --hold leaves the store alone, as a stuck writer; --hold-changing appends a comment
// line to the store every 100 ms while it holds the lock, as a writer busy with one change
// after another. Ends with 0, or 2 when the lock could not be taken.

#include "vyrpcs.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace {

int holdLock(bool changing)
{
    const char *store = std::getenv("VYR_PCS_STORE");
    if (store == nullptr) {
        std::fprintf(stderr, "pcsstorewriter: VYR_PCS_STORE is not set\n");
        return 2;
    }
    // The lock lies beside the file a symbolic link leads to, as the store takes it.
    std::string storeFile = store;
    if (char *resolved = ::realpath(store, nullptr)) {
        storeFile = resolved;
        std::free(resolved);
    }
    const std::string lockFile = storeFile + ".lock";
    const int fd = ::open(lockFile.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0) {
        std::fprintf(stderr, "pcsstorewriter: %s cannot be locked: %s\n", lockFile.c_str(),
                     std::strerror(errno));
        return 2;
    }
    std::printf("held\n");
    std::fflush(stdout);
    struct pollfd input = {STDIN_FILENO, POLLIN, 0};
    for (long tick = 0;; ++tick) {
        const int ready = ::poll(&input, 1, changing ? 100 : -1);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready != 0)
            break; // a line, the end of the input or an error: let go
        if (FILE *file = std::fopen(storeFile.c_str(), "a")) {
            std::fprintf(file, "# changed %ld\n", tick);
            std::fclose(file);
        }
    }
    ::unlink(lockFile.c_str());
    ::close(fd);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2
        && (std::strcmp(argv[1], "--hold") == 0 || std::strcmp(argv[1], "--hold-changing") == 0))
        return holdLock(std::strcmp(argv[1], "--hold-changing") == 0);
    if (argc != 3) {
        std::fprintf(stderr, "usage: pcsstorewriter <prefix> <count>\n"
                             "       pcsstorewriter --hold | --hold-changing\n");
        return 2;
    }
    const std::string prefix = argv[1];
    const long count = std::strtol(argv[2], nullptr, 10);
    if (count < 0) {
        std::fprintf(stderr, "pcsstorewriter: bad count %s\n", argv[2]);
        return 2;
    }
    VyrPcsHandle handle = nullptr;
    if (vyrPcsOpenX11(&handle, nullptr) != VYRPCS_OK) {
        std::fprintf(stderr, "pcsstorewriter: the store did not open\n");
        return 2;
    }
    char go[16];
    if (std::fgets(go, sizeof go, stdin) == nullptr) {
        vyrPcsClose(handle);
        return 2;
    }
    int status = 0;
    for (long i = 0; i < count; ++i) {
        const std::string name = prefix + std::to_string(i);
        const int result = vyrPcsSetU32(handle, 0, "MCIL", name.c_str(), static_cast<uint32_t>(i));
        if (result == VYRPCS_OK) {
            std::printf("%s\n", name.c_str());
        } else {
            std::fprintf(stderr, "pcsstorewriter: setting %s returned %d\n", name.c_str(), result);
            status = 1;
        }
    }
    vyrPcsClose(handle);
    return status;
}
