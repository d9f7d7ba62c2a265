#pragma once

#include "frame/vyrediditembase.h"
#include "model/cea/ceaextblock.h"

#include <QList>
#include <QStringList>

#include <functional>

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
    // The size, header included, the item's data block was read with, or had when last added
    // (VyrEdidRowObject::asRead()); 0 when it then had other tags (tag code, extended tag). The
    // block takes it although its kind may not have it, and although it may cut into the header
    // the block has now (CeaExtBlock::resizeRefusal()): a vendor-specific block read without its
    // IEEE OUI takes that size back after a longer one gave it one.
    unsigned int readSize() const;
    // The payload length (after the header the block has now) it was read with; CeaNoHeld when
    // it has none (readSize()) or it is shorter than that header.
    unsigned int readPayloadLength() const;
    // Whether the block takes a resize of the item's data block to size bytes, header included,
    // now (CeaExtBlock::resizeRefusal(), the size as read held): what a length or count list
    // offers is what refusedSize() lets through. The stored size is always taken.
    bool takesSize(unsigned int size) const;
    // takesSize() of payloadLength bytes after the header the block has now.
    bool takesPayloadLength(unsigned int payloadLength) const;
    // When the block does not take a resize of the item's data block to size bytes, header
    // included (CeaExtBlock::resizeRefusal(): bytes no row shows that it would move, no room, a
    // size no data block or no block of its kind has, one whose bytes read as another kind, the
    // size as read held): tells the tree
    // "<title> refused: <why>" under the item's title and answers true. The caller then shows
    // what the block holds.
    bool refusedSize(unsigned int size) const;
    // refusedSize() of payloadLength bytes after the header the block has now.
    bool refusedResize(unsigned int payloadLength) const;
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
    // Fills list with one entry per value of values (a length or a count), text(value) each, the
    // entry of current current (none when it is not among them), without reporting a change;
    // each entry holds its value (valueAt()).
    static void fillValues(QComboBox *list, const QList<unsigned int> &values, unsigned int current,
                           const std::function<QString(unsigned int)> &text);
    // The value of entry row of a list filled by fillValues(); false for none.
    static bool valueAt(const QComboBox *list, int row, unsigned int *value);

    unsigned int m_index;
    unsigned int m_fieldCode;
    CeaExtBlock *m_block;

private:
    // The value of each entry of a list filled by fillValues(), in its item data.
    static constexpr int ValueRole = Qt::UserRole + 1;
};
