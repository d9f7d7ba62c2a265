#pragma once

#include "items/base/vyredidbasegroupitem.h"
#include "model/base/edidbaselayout.h"

// One chromaticity coordinate of the "Color Characteristics Info" group, by its code
// (EdidColorField); the row shows the byte with the
// coordinate's two low bits and the byte with its eight high bits.
class VyrEdidColorCharsSubItem : public VyrEdidBaseGroupItem
{
    Q_OBJECT

public:
    VyrEdidColorCharsSubItem(unsigned int code, Edid13Block *edid13, Edid14Block *edid14);

    QList<EdidItemLocation> GetItemLocations() const override;

private:
    unsigned int m_code;
};
