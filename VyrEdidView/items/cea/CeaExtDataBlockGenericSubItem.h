#pragma once

#include "ceaextdatablockitem.h"

// A row of CeaExtDataBlockGenericItem: the vendor IEEE identifier (field code
// CeaFieldGenericVendorId) or one payload byte (CeaFieldGenericByte), in hexadecimal.
class CeaExtDataBlockGenericSubItem : public CeaExtDataBlockItem
{
    Q_OBJECT

public:
    CeaExtDataBlockGenericSubItem(unsigned int fieldCode, unsigned int index,
                                  unsigned int byteIndex, CeaExtBlock *block, unsigned char *image);

    bool InitItems() override;
    QList<EdidItemLocation> GetItemLocations() const override;

private:
    // False for the identifier row of a block too short to hold its IEEE OUI: the row is shown
    // absent.
    bool holdsField() const;
    // The stored value as shown: "0X" and six digits for the identifier (nothing when the block
    // does not hold it), the byte without leading zero.
    QString storedText() const;
    void onItemDataChanged(const QString &typed);

    unsigned int m_byteIndex;
    QLineEdit *m_edit = nullptr;
};
