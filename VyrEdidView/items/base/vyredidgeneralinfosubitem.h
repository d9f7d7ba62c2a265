#pragma once

#include "items/base/vyredidbasegroupitem.h"
#include "model/base/edidbaselayout.h"

// One row of the "General Info" group: its field code (EdidInfoField) picks the title and the
// bytes it shows.
class VyrEdidGeneralInfoSubItem : public VyrEdidBaseGroupItem
{
    Q_OBJECT

public:
    VyrEdidGeneralInfoSubItem(unsigned int code, Edid13Block *edid13, Edid14Block *edid14);

    QList<EdidItemLocation> GetItemLocations() const override;

private:
    unsigned int m_code;
};
