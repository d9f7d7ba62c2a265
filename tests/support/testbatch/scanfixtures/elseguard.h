// A header beside a fixture of the batch scan whose #ifndef has an #else: read twice, the #else
// part is read the second time.
#ifndef VYR_ELSE_GUARD_H
#define VYR_ELSE_GUARD_H
inline int elseGuardValue()
{
    return 6;
}
#else
inline int elseGuardAgain()
{
    return 7;
}
#endif
