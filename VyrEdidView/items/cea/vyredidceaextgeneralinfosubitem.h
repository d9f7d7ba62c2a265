#pragma once

#include "frame/vyrediditembase.h"

class CeaExtBlock;

// A row of the general information of a CEA-861 extension that stands for header bytes: its
// title by field code (CeaField, from CeaFieldRevision to CeaFieldUnderscan) and the bytes the
// field takes; any other code has no title and takes the whole block.
class VyrEdidCeaExtGeneralInfoSubItem : public VyrEdidItemBase
{
    Q_OBJECT

public:
    // index: not used by the header fields (-1).
    VyrEdidCeaExtGeneralInfoSubItem(unsigned int fieldCode, unsigned int index, CeaExtBlock *block,
                                    unsigned char *image);

    // Sets the title of the field code.
    bool InitItems() override;
    QList<EdidItemLocation> GetItemLocations() const override;

    unsigned int fieldCode() const { return m_fieldCode; }
    static QString titleOf(unsigned int fieldCode);

private:
    unsigned int m_index;
    unsigned int m_fieldCode;
    CeaExtBlock *m_block;
};
