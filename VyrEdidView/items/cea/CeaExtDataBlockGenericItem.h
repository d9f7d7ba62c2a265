#pragma once

#include "ceaextdatablockitem.h"
#include "model/cea/ceadatablocks.h"

// A data block of a kind without an item of its own (other vendor-specific blocks, the VESA and
// HDMI blocks, the audio extras: the rows of the table of data block items that name this item;
// CeaBlockDummy: a tag or extended tag of no known kind, titled by its tags): its title row and
// the whole block's bytes, a drop-down list of its payload length, the vendor IEEE identifier
// (vendor-specific kinds) and one hexadecimal row per payload byte.
class CeaExtDataBlockGenericItem : public CeaExtDataBlockItem
{
    Q_OBJECT

public:
    // title: the title of the block's kind; empty for a block of no known kind.
    CeaExtDataBlockGenericItem(unsigned int fieldCode, unsigned int index, CeaExtBlock *block,
                               unsigned char *image, const QString &title);

    bool InitItems() override;
    QList<EdidItemLocation> GetItemLocations() const override;

    // The title of a data block of no known kind: its tag code and extended tag.
    static QString titleOf(const CeaBlockTag &tag);

    // Rebuilds the rows from the block; the length list shows the stored length.
    void updateBlockData();

private:
    // Fills the length list for record with the sizes that can be chosen, up to the longest the
    // block can take: those the block takes now (CeaExtDataBlockItem::takesSize(): of its kind,
    // from the least on, keeping it of that kind, moving no bytes no row shows), the stored one
    // and the one the block was read with; each entry holds its size, header included, and reads as
    // the bytes after the whole header of the block's kind.
    void fillLengths(const CeaGenericDataBlock &record);
    void onByteCountChanged(int row);

    QComboBox *m_countCombo = nullptr;
};
