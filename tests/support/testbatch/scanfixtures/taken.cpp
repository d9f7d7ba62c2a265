// What the batch takes from a source it can take: the includes in their order (none from a comment
// or a string), the macros it defines, the moc file it includes.
// takes: include #include "guarded.h"
// takes: include #include <QTest>
// takes: include #include <cstring>
// takes: define VYR_TWICE
// takes: define VYR_LONG
// takes: moc taken.moc
#include "guarded.h" // a comment after it
/* #include "commented.h"
#include "stillcommented.h" */

#include <QTest>
// #include "linecomment.h"
#include <cstring>

#define VYR_TWICE(x) ((x)*2)
#define VYR_LONG(a, b)                                                                             \
    do {                                                                                           \
        a = b;                                                                                     \
    } while (false)

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic pop

namespace {

const char *const path = "/* not a comment";
const char quote = '"';
const int million = 1'000'000;
const char *const raw = R"x(
#include "inraw.h"
int main() { return 0; } )x";

// main() in a comment is no main.
int mainly(int main_value)
{
    return VYR_TWICE(main_value) + million + quote + int(std::strlen(path)) + guardedValue();
}

} // namespace

#ifdef VYR_SOMETHING
static const int conditional = 1;
#undef VYR_TWICE
#endif

QTEST_APPLESS_MAIN(QObject)
#include "taken.moc"
