// A header beside a fixture of the batch scan with an include guard of #ifndef and #define.
#ifndef VYR_IFNDEF_GUARDED_H
#define VYR_IFNDEF_GUARDED_H

inline int ifndefGuardedValue()
{
    return 3;
}

#endif // VYR_IFNDEF_GUARDED_H
