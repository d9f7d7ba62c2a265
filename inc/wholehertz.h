#pragma once

#include <cmath>
#include <limits>

// A refresh rate from the driver to the nearest whole hertz (59.94 gives 60), clamped to the
// range of T so that a bad value from the library cannot overflow; NaN gives T's minimum.
template <typename T> T wholeHertz(float rate)
{
    const double rounded = std::floor(static_cast<double>(rate) + 0.5);
    if (!(rounded > static_cast<double>(std::numeric_limits<T>::min())))
        return std::numeric_limits<T>::min();
    if (rounded >= static_cast<double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(rounded);
}
