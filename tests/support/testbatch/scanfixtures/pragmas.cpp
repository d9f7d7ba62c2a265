// Pragmas hold for the whole of the batch's file, so for every later test.
// refused 7: #pragma once
// refused 8: a #pragma GCC diagnostic outside push and pop
// refused 9: #pragma pack(1)
// refused 10: a #pragma GCC diagnostic push without its pop
#include <QTest>
#pragma once
#pragma GCC diagnostic ignored "-Wshadow"
#pragma pack(1)
#pragma GCC diagnostic push

QTEST_APPLESS_MAIN(QObject)
