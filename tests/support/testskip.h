#pragma once

#include "vyrtestutil.h"

#include <QTest>

// Skips the running test function with the given reason: records the skip and returns, as
// QSKIP does. Qt 5 declares QSKIP with a variadic rest it ignores (left from an older
// two-argument form), and clang's pedantic mode warns about every QSKIP that leaves it empty;
// this passes an ignored empty text there.
#define VYR_SKIP(reason) QSKIP(reason, "")

// Skips the running test function when the reference decoder edid-decode is not on the PATH,
// so that a run without it never counts as a pass of the checks against it. It goes where
// those checks start, or after the block that runs them when checks that need no edid-decode
// follow; in a helper, as its last statement, where the test function calls it last.
#define VYR_REQUIRE_EDID_DECODE()                                                                  \
    do {                                                                                           \
        if (!VyrTest::haveEdidDecode())                                                            \
            VYR_SKIP("edid-decode is not installed");                                              \
    } while (false)
