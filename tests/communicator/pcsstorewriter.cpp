// pcsstorewriter: sets values into the configuration store, as one of several programs that
// write one store at the same time (another writer that holds the store's lock is the kit's
// vyrlockholder).
//
//   pcsstorewriter <prefix> <count>
//
// Waits for a line on standard input, so that several writers can be started and then let go
// together, and then sets "MCIL/<prefix><i>" to i for i from 0 to count - 1 into the store that
// VYR_PCS_STORE names. Prints the name of every value whose set reported success on standard
// output, one a line, and every failed set with its result code on the error output. Ends with
// 0 when every set succeeded, 1 when one failed, 2 when the store did not open or the
// arguments are wrong.

#include "vyrpcs.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: pcsstorewriter <prefix> <count>\n");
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
