// A header beside a fixture of the batch scan whose #ifndef is no include guard: it gives a macro
// a default, and the code stands after it.
#ifndef VYR_FIXTURE_LIMIT
#define VYR_FIXTURE_LIMIT 4
#endif

inline int notGuardedValue()
{
    return VYR_FIXTURE_LIMIT;
}
