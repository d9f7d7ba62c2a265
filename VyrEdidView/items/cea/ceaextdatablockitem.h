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
    // When the block does not take a resize of the item's data block to payloadLength bytes
    // after its header (CeaExtBlock::resizeRefusal(): bytes no row shows that it would move, no
    // room, a size no data block or no block of its kind has): tells the tree "<title> refused:
    // <why>" under the item's title and answers true. The caller then shows what the block holds.
    // heldPayloadLength: a length the block takes although its kind does not have it (the
    // length it was read with, see CeaExtBlock::resizeRefusal()); 0 for none.
    bool refusedResize(unsigned int payloadLength, unsigned int heldPayloadLength = 0) const;
    // Why a data block cannot grow by needed bytes: the extension has fewer free.
    QString noRoomReason(unsigned int needed) const;
    // Why no data block holds more than CeaExtBlock::MaxDataBlockSize bytes.
    static QString aboveMostReason();

    // A field in bytes that the item's data block does not hold (its length field is too short
    // for them; what names the field's place): the block stores nothing there, so the row says so
    // in its type column and tool tip and its editor takes no edit.
    void showAbsent(QTreeWidgetItem *row, QWidget *editor, const QString &what) const;
    // The place of payload byte k (counted after the header) in the tool tip of showAbsent().
    static QString payloadByteText(unsigned int k);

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
