#pragma once

#include "items/base/descriptorfielditem.h"
#include "model/base/edidbaselayout.h"

// One coefficient row of a colour management descriptor, labelled after its code
// (EdidColorMgmtField). It shows descriptor bytes 4 to 16.
class VyrEdidColorMgmtSubItem : public DescriptorFieldItem
{
    Q_OBJECT

public:
    VyrEdidColorMgmtSubItem(unsigned int code, unsigned int slotNumber, DataBlock *block);

    // The label of a code; empty for any other code.
    static QString fieldLabel(unsigned int code);
};
