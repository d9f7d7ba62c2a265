// refused 1: no QTEST_MAIN, QTEST_GUILESS_MAIN or QTEST_APPLESS_MAIN at file scope
#include <QTest>

// QTEST_MAIN(QObject) in a comment is none, nor "QTEST_MAIN(QObject)" in a string.
static const char *const text = "QTEST_MAIN(QObject)";
