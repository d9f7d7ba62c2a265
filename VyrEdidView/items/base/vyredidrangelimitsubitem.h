#pragma once

#include "items/base/descriptorfielditem.h"
#include "model/base/edidbaselayout.h"

// One row of a range limits item, labelled after its field code (EdidRangeField; the codes of
// the CVT blanking and scaling flags have no row). It shows the bytes of its field.
class VyrEdidRangeLimitSubItem : public DescriptorFieldItem
{
    Q_OBJECT

public:
    VyrEdidRangeLimitSubItem(unsigned int code, unsigned int slotNumber, DataBlock *block);

    QList<EdidItemLocation> GetItemLocations() const override;

    // The label of a field code; empty for EdidRangeMaxClock and EdidRangeTimingSupport (their
    // editors say what they hold) and from EdidRangeFieldCount on.
    static QString fieldLabel(unsigned int code);
};
