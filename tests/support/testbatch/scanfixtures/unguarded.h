// A header beside a fixture of the batch scan, without an include guard.
inline int unguardedValue()
{
    return 2;
}
