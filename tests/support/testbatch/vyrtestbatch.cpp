/*
 * Records each test's main() under its name as the batch's static BatchTest objects are built,
 * then main() runs the one whose name equals argv[0] after its last '/'; an unknown name prints
 * the registered names and returns 2.
 */
#include "vyrtestbatch.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct Entry
{
    const char *name;
    VyrTest::BatchTest::Main main;
};

// Filled while the batch's static objects are built, before main() runs.
std::vector<Entry> &entries()
{
    // A function-local static is built on first use, so BatchTest constructors in static objects
    // can register here whatever order the statics are built in.
    static std::vector<Entry> all;
    return all;
}

const char *baseName(const char *path)
{
    const char *slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

} // namespace

VyrTest::BatchTest::BatchTest(const char *name, Main main)
{
    entries().push_back({name, main});
}

int main(int argc, char *argv[])
{
    const char *called = argc > 0 ? baseName(argv[0]) : "";
    for (const Entry &entry : entries()) {
        if (std::strcmp(entry.name, called) == 0)
            return entry.main(argc, argv);
    }
    std::fprintf(stderr, "%s: no test of that name here; start one through its link:\n", called);
    for (const Entry &entry : entries())
        std::fprintf(stderr, "  %s\n", entry.name);
    return 2;
}
