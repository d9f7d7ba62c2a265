#pragma once

#include "items/base/descriptorfielditem.h"

// One row of a detailed timing item: a field of the timing, named by its field code
// (DetailedTimingField, as the block's GetDetailedTimingLocation takes it), and the bytes of
// that field.
// Binary contract: see ARCHITECTURE.md, "Names kept as spelled".
class VyrEdidDetiledTimingSubItem : public DescriptorFieldItem
{
    Q_OBJECT

public:
    // index: the timing as the block's detailed timing operations count it.
    VyrEdidDetiledTimingSubItem(unsigned int code, unsigned int index, DataBlock *block);

    QList<EdidItemLocation> GetItemLocations() const override;

    // The label of a field code; empty from DtdFieldCount on.
    static QString fieldLabel(unsigned int code);
};
