#pragma once

#include "frame/vyrediditembase.h"
#include "model/cea/ceaextblock.h"

#include <QStringList>

// Base of the items of single data blocks of a CEA-861 extension: the block's field code (which
// kind of item, see CeaExtDataBlocksItem), its index in the data block collection and the
// extension's block object. The data block list makes one per data block and rebuilds them all
// after any add or remove, so the index always names the item's own data block.
class CeaExtDataBlockItem : public VyrEdidItemBase
{
    Q_OBJECT

public:
    unsigned int fieldCode() const { return m_fieldCode; }
    unsigned int dataBlockIndex() const { return m_index; }
    CeaExtBlock *block() const { return m_block; }

    // Why a change is refused that would move bytes of run, which no row shows, or change what
    // they mean.
    static QString keptBytesReason(const CeaExtBlock::UnshownRun &run);
    // When run is not empty: tells the tree "<what> refused: <why>" (the status bar and the
    // log) and answers true; the caller then builds its rows again from what the block holds.
    bool refusedForKeptBytes(const QString &what, const CeaExtBlock::UnshownRun &run) const;
    // The same for a resize of the item's data block to payloadLength bytes after its header
    // (CeaExtBlock::unshownMovedBy()), told under the item's title.
    bool refusedForKeptBytes(unsigned int payloadLength) const;

protected:
    // The field code comes first, as every item of the family is built with
    // (field code, data block index, block, image).
    CeaExtDataBlockItem(unsigned int fieldCode, unsigned int index, CeaExtBlock *block,
                        unsigned char *image);

    // The choices of a count combo box: 0 to last as decimal text.
    static QStringList decimalCounts(unsigned int last);

    unsigned int m_index;
    unsigned int m_fieldCode;
    CeaExtBlock *m_block;
};
