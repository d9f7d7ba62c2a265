// A header under a condition, inside braces, or named by a macro: the batch includes every header
// of its tests first, whatever the condition and outside every brace.
// refused 8: an #include under #if, #ifdef or #ifndef
// refused 12: an #include inside braces
// refused 15: an #include of a macro or of another form
#include <QTest>
#ifdef VYR_SOMETHING
#include "edidbytes.h"
#endif

namespace {
#include "vyrtestutil.h"
}

#include VYR_HEADER

QTEST_APPLESS_MAIN(QObject)
