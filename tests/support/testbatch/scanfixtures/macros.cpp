// Macros that would change a header the batch includes before every test, or that would reach the
// tests after this one.
// refused 6: a #define or #undef before an #include
// refused 11: an #undef of a macro the source does not define
// refused 12: a macro named main
#define VYR_SETTING 1
#include "vyrtestutil.h"

#include <QTest>

#undef QVERIFY
#define main vyrOwnMain

QTEST_APPLESS_MAIN(QObject)
