#pragma once

// A header beside a fixture of the batch scan, with an include guard.
inline int guardedValue()
{
    return 1;
}
