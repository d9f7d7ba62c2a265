// The row kinds of the VTB-EXT block (VESA Video Timing Block Extension), written from the
// standard's layout and from what edid-decode prints: after the 5-byte header (tag, version, and
// the counts of detailed timings, CVT codes and standard timings in bytes 2, 3 and 4) the three
// lists follow one another: 18-byte detailed timings, 3-byte CVT codes (E-EDID 1.4, 3.10.3.8),
// 2-byte standard timings (3.9).
#include "rowjudge.h"

namespace RowJudge {

namespace {

// The first entry of the list that follows the detailed timings and, with cvts, the CVT codes.
Anchors listAfter(bool cvts)
{
    return [cvts](const QByteArray &block) {
        const auto count = [&block](int at) {
            return at < block.size() ? quint8(block.at(at)) : 0;
        };
        return QList<int>{5 + 18 * count(2) + (cvts ? 3 * count(3) : 0)};
    };
}

} // namespace

QList<Table> vtbTables()
{
    QList<Kind> kinds{
        shown("Detailed Timings Info"),
        shown("Coordinated Video Timings Info"),
        decoded("Coordinated Video Timings Info/CVT 3Byte Timing (\\d+)",
                "Coordinated Video Timings: > .*«")
            .withBits({{0, 0xFF}, {1, 0xFF}, {2, 0xFF}}, 3)
            .quietFor(QStringLiteral("a code without a supported rate (bits 4-0 of its third "
                                     "byte): it lists no timing"))
            .from(listAfter(false)),
        shown("Standard Timings Info"),
        decoded("Standard Timings Info/Timing (\\d+)", "Standard Timings: > .*«")
            .withBits({{0, 0xFF}, {1, 0xFF}}, 2)
            .quietFor(QStringLiteral("a first byte of 00 or 01: an unused slot"))
            .from(listAfter(true)),
    };
    for (const Kind &kind : cvtCodeControlKinds(
             QStringLiteral("Coordinated Video Timings Info/CVT 3Byte Timing (\\d+)"),
             QStringLiteral("Coordinated Video Timings:"), 0))
        kinds << kind.from(listAfter(false));
    for (const Kind &kind :
         standardTimingControlKinds(QStringLiteral("Standard Timings Info/Timing (\\d+)"),
                                    QStringLiteral("Standard Timings:"), 0))
        kinds << kind.from(listAfter(true));
    // The detailed timings follow the header, 18 bytes each.
    kinds +=
        detailedTimingKinds(QStringLiteral("Detailed Timings Info/Detailed Timing (\\d+)"), 5, 18);
    return {{Family::Vtb, "vtb", kinds}};
}

} // namespace RowJudge
