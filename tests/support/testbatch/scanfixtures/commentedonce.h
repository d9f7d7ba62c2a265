/* A header beside a fixture of the batch scan whose guard is in a comment:
#pragma once
   no guard at all. */
inline int commentedOnceValue()
{
    return 8;
}
