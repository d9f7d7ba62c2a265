// A header beside the source without an include guard would be read again inside the test's
// namespace. An include guard is #pragma once, or #ifndef and #define of one macro as the first
// lines of code of the header with the #endif that closes them as its last.
// refused 9: an #include of "commentedonce.h", which has no include guard
// refused 10: an #include of "elseguard.h", which has no include guard
// refused 13: an #include of "notaguard.h", which has no include guard
// refused 14: an #include of "unguarded.h", which has no include guard
// refused 15: an #include of "wrongdefine.h", which has no include guard
#include "commentedonce.h"
#include "elseguard.h"
#include "guarded.h"
#include "ifndefguarded.h"
#include "notaguard.h"
#include "unguarded.h"
#include "wrongdefine.h"

QTEST_APPLESS_MAIN(QObject)
