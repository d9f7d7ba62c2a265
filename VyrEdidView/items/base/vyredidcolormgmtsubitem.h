#pragma once

#include "items/base/descriptorfielditem.h"
#include "model/base/edidbaselayout.h"

// One coefficient row of a colour management descriptor, labelled after its code
// (EdidColorMgmtField). It shows the two bytes of its coefficient.
class VyrEdidColorMgmtSubItem : public DescriptorFieldItem
{
    Q_OBJECT

public:
    VyrEdidColorMgmtSubItem(unsigned int code, unsigned int slotNumber, DataBlock *block);

    // The two bytes of the row's coefficient; nothing without a block.
    QList<EdidItemLocation> GetItemLocations() const override;

    // The label of a code; empty for any other code.
    static QString fieldLabel(unsigned int code);
};
