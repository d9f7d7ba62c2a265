// A header beside the source without an include guard would be read again inside the test's
// namespace.
// refused 5: an #include of "unguarded.h", which has no include guard
#include "guarded.h"
#include "unguarded.h"

QTEST_APPLESS_MAIN(QObject)
