// The row kinds of the VTB-EXT block (VESA Video Timing Block Extension). Their table entries
// are still to be written: each is a kind the walk must reach, unjudged.
#include "rowjudge.h"

namespace RowJudge {

QList<Table> vtbTables()
{
    QList<Kind> kinds{
        shown("Detailed Timings Info"),
        shown("Coordinated Video Timings Info"),
        unjudged("Coordinated Video Timings Info/CVT 3Byte Timing \\d+"),
        shown("Standard Timings Info"),
        unjudged("Standard Timings Info/Timing \\d+"),
    };
    // The detailed timings follow the block's 5-byte header, 18 bytes each.
    kinds += unjudged(
        detailedTimingKinds(QStringLiteral("Detailed Timings Info/Detailed Timing (\\d+)"), 5, 18));
    return {{Family::Vtb, "vtb", kinds}};
}

} // namespace RowJudge
