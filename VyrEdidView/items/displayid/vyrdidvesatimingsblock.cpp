/*
 * Shows the VESA timings data block as a bitmap of DMT modes, one per payload bit, and labels each
 * bit with the mode it stands for.
 */
#include "vyrdidvesatimingsblock.h"

#include "model/displayid/displayidblock.h"
#include "model/displayid/displayidlayout.h"

VyrDIDVesaTimingsBlock::VyrDIDVesaTimingsBlock(unsigned int index, DisplayIDBlock *model)
    : VyrDIDTimingBitmapBlock(index, model, DidTagVesaTimings,
                              DisplayIDLayout::VesaTimings::PayloadBytes * 8,
                              &DisplayIDBlock::GetVesaTimingsDataBlock,
                              &DisplayIDBlock::SetVesaTimingsDataBlock, "Vesa timing edited ")
{}

QString VyrDIDVesaTimingsBlock::modeLabel(unsigned int bit) const
{
    const DmtVideoMode *mode = DataBlock::GetDMTVideoMode(bit);
    // A bit with no DMT mode gets a null label.
    if (!mode)
        return QString();
    // E.g. 1920, 1080 and 60 with reduced blanking reads "1920x1080@60-RB"; reduced blanking wins
    // over interlaced.
    QString label = tr("%1x%2@%3").arg(mode->width).arg(mode->height).arg(mode->refreshRate);
    if (mode->reducedBlanking)
        label += QStringLiteral("-RB");
    else if (mode->interlaced)
        label += QStringLiteral("-i");
    return label;
}
