// A header beside a fixture of the batch scan whose #ifndef tests one macro and whose #define
// defines another: read twice, its code is read twice.
#ifndef VYR_WRONG_DEFINE_H
#define VYR_WRONG_DEFINE
inline int wrongDefineValue()
{
    return 5;
}
#endif
