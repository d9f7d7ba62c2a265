#pragma once

#include "items/base/vyredidbasegroupitem.h"
#include "model/base/edidbaselayout.h"

// One row of the "Basic Params Info" group. Its code (EdidParamsField) picks the title: video
// input, screen size, gamma, colour type and the feature flags of byte 24. Every row shows the
// whole group, bytes 20 to 24.
class VyrEdidBasicParamsInfoSubItem : public VyrEdidBaseGroupItem
{
    Q_OBJECT

public:
    VyrEdidBasicParamsInfoSubItem(unsigned int code, Edid13Block *edid13, Edid14Block *edid14);

    QList<EdidItemLocation> GetItemLocations() const override;
};
