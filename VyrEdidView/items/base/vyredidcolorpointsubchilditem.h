#pragma once

#include "items/base/descriptorfielditem.h"
#include "model/base/edidbaselayout.h"

// One row of a white point of a colour point descriptor, labelled after its code
// (EdidColorPointField). It shows descriptor bytes 4 to 16.
class VyrEdidColorPointSubChildItem : public DescriptorFieldItem
{
    Q_OBJECT

public:
    // w: the white point, 0 or 1.
    VyrEdidColorPointSubChildItem(unsigned int code, unsigned int slotNumber, unsigned int w,
                                  DataBlock *block);

    unsigned int whitePoint() const { return m_w; }

    // The label of a code; empty for any other code.
    static QString fieldLabel(unsigned int code);

private:
    unsigned int m_w;
};
