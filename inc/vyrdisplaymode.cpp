/*
 * Holds a display mode as six unsigned fields taken from the driver's NOXMode. Modes are compared
 * field by field in one fixed order, and written to or read from streams as six space-separated
 * numbers, so a written mode reads back unchanged.
 */
#include "vyrdisplaymode.h"

#include "noxapi.h"
#include "wholehertz.h"

#include <istream>
#include <ostream>
#include <tuple>

namespace {

auto fields(const VyrDisplayMode &m)
{
    // This one tie sets the field order for every comparison: width, height, refresh rate, colour
    // depth, orientation, then mode flag.
    return std::tie(m.xRes, m.yRes, m.refreshRate, m.colourDepth, m.orientation, m.modeFlag);
}

} // namespace

VyrDisplayMode VyrDisplayMode::fromNoxMode(const NOXMode &mode)
{
    VyrDisplayMode m;
    m.xRes = static_cast<quint32>(mode.iXRes);
    m.yRes = static_cast<quint32>(mode.iYRes);
    // The refresh rate is stored as whole hertz, so two modes whose float rates convert to the
    // same value compare equal.
    m.refreshRate = wholeHertz<quint32>(mode.fRefreshRate);
    m.colourDepth = static_cast<quint32>(mode.iColourDepth);
    m.orientation = static_cast<quint32>(mode.iOrientation);
    m.modeFlag = static_cast<quint32>(mode.iModeFlag);
    return m;
}

bool operator==(const VyrDisplayMode &a, const VyrDisplayMode &b)
{
    return fields(a) == fields(b);
}

bool operator!=(const VyrDisplayMode &a, const VyrDisplayMode &b)
{
    return !(a == b);
}

bool operator<(const VyrDisplayMode &a, const VyrDisplayMode &b)
{
    // Lexicographic: for example, 1920x1080 at 60 sorts before 1920x1200 at 50, because height is
    // compared before refresh rate.
    return fields(a) < fields(b);
}

std::ostream &operator<<(std::ostream &stream, const VyrDisplayMode &mode)
{
    return stream << mode.xRes << ' ' << mode.yRes << ' ' << mode.refreshRate << ' '
                  << mode.colourDepth << ' ' << mode.orientation << ' ' << mode.modeFlag;
}

std::istream &operator>>(std::istream &stream, VyrDisplayMode &mode)
{
    VyrDisplayMode read;
    // Values are read into a temporary, so a failed or partial read leaves mode unchanged, and the
    // stream's fail state tells the caller.
    if (stream >> read.xRes >> read.yRes >> read.refreshRate >> read.colourDepth >> read.orientation
        >> read.modeFlag)
        mode = read;
    return stream;
}
