/*
 * Shows a DisplayID CEA timings data block as a bitmap of video modes, one entry per payload bit.
 * The constructor supplies the shared timing-bitmap base with the block's tag and bit count, the
 * block getter and setter it reads and writes through, and the log prefix. modeLabel gives each
 * bit its text.
 */
#include "vyrdidceatimingsblock.h"

#include "model/displayid/displayidblock.h"
#include "model/displayid/displayidlayout.h"

VyrDIDCEATimingsBlock::VyrDIDCEATimingsBlock(unsigned int index, DisplayIDBlock *model)
    : VyrDIDTimingBitmapBlock(index, model, DidTagCeaTimings,
                              DisplayIDLayout::CeaTimings::PayloadBytes * 8,
                              &DisplayIDBlock::GetCeaTimingsDataBlock,
                              &DisplayIDBlock::SetCeaTimingsDataBlock, "CEA timing edited ")
{}

QString VyrDIDCEATimingsBlock::modeLabel(unsigned int bit) const
{
    // A bit with no known mode gets an empty label.
    const CeaVideoMode *mode = DataBlock::GetCeaVideoMode(bit);
    if (!mode)
        return QString();
    // For example, a progressive 1920 x 1080 mode at 60 with aspect set reads "1920x1080p @
    // 60-16:9"; with aspect clear it would end "-4:3".
    return tr("%1x%2%3 @ %4-%5")
        .arg(mode->width)
        .arg(mode->height)
        .arg(mode->progressive ? QStringLiteral("p") : QStringLiteral("i"))
        .arg(mode->refreshRate)
        .arg(mode->aspect ? QStringLiteral("16:9") : QStringLiteral("4:3"));
}
