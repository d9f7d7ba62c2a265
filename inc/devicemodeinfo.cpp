/*
 * Converts a display mode between the driver's NOXMode record and DeviceModeInfo, and compares two
 * DeviceModeInfo values field by field.
 */
#include "devicemodeinfo.h"

#include "noxapi.h"
#include "wholehertz.h"

void DeviceModeInfo::Update(const NOXMode &mode)
{
    xPos = mode.iXPos;
    yPos = mode.iYPos;
    xRes = mode.iXRes;
    yRes = mode.iYRes;
    colourDepth = mode.iColourDepth;
    // Kept as a whole number of hertz, so a fractional driver rate comes back from GetNOXMode()
    // without its fraction.
    refreshRate = wholeHertz<qint32>(mode.fRefreshRate);
    orientation = mode.iOrientation;
    modeFlag = mode.iModeFlag;
}

// Position, adapter index and reserved words are not written; a null mode is ignored.
void DeviceModeInfo::GetNOXMode(NOXMode *mode) const
{
    if (mode == nullptr)
        return;
    mode->iXRes = xRes;
    mode->iYRes = yRes;
    mode->iColourDepth = colourDepth;
    mode->fRefreshRate = static_cast<float>(refreshRate);
    mode->iOrientation = orientation;
    mode->iModeFlag = modeFlag;
}

bool DeviceModeInfo::operator==(const DeviceModeInfo &other) const
{
    return adapterIndex == other.adapterIndex && xPos == other.xPos && yPos == other.yPos
           && xRes == other.xRes && yRes == other.yRes && colourDepth == other.colourDepth
           && refreshRate == other.refreshRate && orientation == other.orientation
           && modeFlag == other.modeFlag && reserved[0] == other.reserved[0]
           && reserved[1] == other.reserved[1] && reserved[2] == other.reserved[2];
}
