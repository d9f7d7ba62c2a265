// Built by the "layers" tests with the include paths of the EDID view frame (vyredidframe): an
// include that climbs out of the frame's folder finds the header of a tree item, so only the
// check of what the compiler read can refuse it. The check must name this probe.
#include "frame/../items/base/vyredidcvt3bytesubitem.h"

int vyrLayerProbe()
{
    return 0;
}
