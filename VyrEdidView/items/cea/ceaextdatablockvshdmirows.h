#pragma once

#include "frame/vyrediditembase.h"

class CeaExtBlock;

// The rows below an HDMI vendor-specific data block item. Each row knows its field code, the
// data block index and the block object; it sets its own title from the field code and tells
// the hex view which bytes it shows. The item places the editors and writes; rows write nothing.
// The row classes differ only in the range of field codes they are built with (CeaField, the
// codes of one part of the block each), so they share this base and its one title table; a row
// built with a code of another part has no title.
class CeaExtDataBlockVSHDMIRow : public VyrEdidItemBase
{
    Q_OBJECT

public:
    CeaExtDataBlockVSHDMIRow(unsigned int fieldCode, unsigned int index, CeaExtBlock *block,
                             unsigned char *image, unsigned int subIndex = 0);

    // Sets the title of the field code (empty for a code without one or of another part).
    bool InitItems() override;
    QList<EdidItemLocation> GetItemLocations() const override;

    unsigned int fieldCode() const { return m_fieldCode; }
    unsigned int subIndex() const { return m_subIndex; }

    // The title of field code, whichever row class shows it (empty for a code without one).
    static QString titleOf(unsigned int code);

    // A field code and its title (untranslated).
    struct Title
    {
        unsigned int code;
        const char *text;
    };

    // The first and last field code of a part of the block.
    struct Codes
    {
        unsigned int first;
        unsigned int last;
    };

protected:
    // The codes whose titles this row class shows: every part's for this base.
    virtual Codes partCodes() const;

    unsigned int m_index;
    unsigned int m_fieldCode;
    unsigned int m_subIndex;
    CeaExtBlock *m_block;
};

// The named row classes below are this row with the field codes of one part of the block; the
// names stay classes of their own (with their own meta-object names).

// The source physical address, CeaFieldHdmiAddress to CeaFieldHdmiAddressD.
class CeaExtDataBlockVSHDMISubItem : public CeaExtDataBlockVSHDMIRow
{
    Q_OBJECT

public:
    using CeaExtDataBlockVSHDMIRow::CeaExtDataBlockVSHDMIRow;

protected:
    Codes partCodes() const override;
};

// The flags byte, CeaFieldHdmiFeatures to CeaFieldHdmiDeepColorY444.
// Binary contract: see ARCHITECTURE.md, "Names kept as spelled".
class CeaExtDataBlockVSHDMIFeauturesItem : public CeaExtDataBlockVSHDMIRow
{
    Q_OBJECT

public:
    using CeaExtDataBlockVSHDMIRow::CeaExtDataBlockVSHDMIRow;

protected:
    Codes partCodes() const override;
};

// The maximum TMDS clock, CeaFieldHdmiClockRate and CeaFieldHdmiMaxTmdsClock.
class CeaExtDataBlockVSHDMIClockRateItem : public CeaExtDataBlockVSHDMIRow
{
    Q_OBJECT

public:
    using CeaExtDataBlockVSHDMIRow::CeaExtDataBlockVSHDMIRow;

protected:
    Codes partCodes() const override;
};

// The latency-flags byte and its content types, CeaFieldHdmiFlags to CeaFieldHdmiCnc3.
class CeaExtDataBlockVSHDMIFlagsItem : public CeaExtDataBlockVSHDMIRow
{
    Q_OBJECT

public:
    using CeaExtDataBlockVSHDMIRow::CeaExtDataBlockVSHDMIRow;

protected:
    Codes partCodes() const override;
};

// The latency pairs, CeaFieldHdmiLatency to CeaFieldHdmiInterlacedVideo.
class CeaExtDataBlockVSHDMILatencyItem : public CeaExtDataBlockVSHDMIRow
{
    Q_OBJECT

public:
    using CeaExtDataBlockVSHDMIRow::CeaExtDataBlockVSHDMIRow;

protected:
    Codes partCodes() const override;
};

// The HDMI video part, CeaFieldHdmiExtCaps to CeaFieldHdmiVic. An HDMI VIC row (CeaFieldHdmiVic)
// carries the VIC's index as its sub-index.
class CeaExtDataBlockVSHDMIExtCapsItem : public CeaExtDataBlockVSHDMIRow
{
    Q_OBJECT

public:
    using CeaExtDataBlockVSHDMIRow::CeaExtDataBlockVSHDMIRow;

protected:
    Codes partCodes() const override;
};

// A row of one entry with a check box in column 0 (a 3D mask bit, CeaFieldHdmiMaskBit; an
// extended 3D entry, CeaFieldHdmi3DEntry): relays a real change of that check box with the entry's
// sub-index. Text written into the row (the item titles mask rows itself) reports nothing.
class CeaExtDataBlockVSHDMIEntryRow : public CeaExtDataBlockVSHDMIRow
{
    Q_OBJECT

public:
    CeaExtDataBlockVSHDMIEntryRow(unsigned int fieldCode, unsigned int index, unsigned int subIndex,
                                  CeaExtBlock *block, unsigned char *image);

    // Connects the relay (the row must be in its tree); sets no title.
    bool InitItems() override;

signals:
    void itemCheckStateChanged(bool state, unsigned int index);

public slots:
    void onCheckStateChanged(QTreeWidgetItem *item, int collumn);

private:
    int m_lastState = -1; // check state last seen in column 0, -1 before the first
};

// CeaFieldHdmiMaskBit, one per SVD k of the first 16: 3D mask bit k.
class CeaExtDataBlockVSHDMIMulti3DModeItem : public CeaExtDataBlockVSHDMIEntryRow
{
    Q_OBJECT

public:
    using CeaExtDataBlockVSHDMIEntryRow::CeaExtDataBlockVSHDMIEntryRow;
};

// CeaFieldHdmi3DEntry, one per extended 3D entry k.
class CeaExtDataBlockVSHDMI3DSupportItem : public CeaExtDataBlockVSHDMIEntryRow
{
    Q_OBJECT

public:
    using CeaExtDataBlockVSHDMIEntryRow::CeaExtDataBlockVSHDMIEntryRow;
};
