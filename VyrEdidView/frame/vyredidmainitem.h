#pragma once

#include "frame/vyredidblocksasread.h"
#include "frame/vyrediditembase.h"
#include "model/vyredidblockrecogniser.h"

#include <array>
#include <memory>
#include <vector>

class DisplayIDBlock;
class QPushButton;
class VyrEdidToolButton;

// Kinds of block that addBlock() writes.
enum VyrEdidBlockTypes : int {
    VyrEdidBlockNone = 0, // nothing is written, only a rebuild
    VyrEdidBlockEdid13 = 1,
    VyrEdidBlockEdid14 = 2,
    VyrEdidBlockDisplayIdBase = 3, // version 0x11, as 4
    VyrEdidBlockDisplayIdBase11 = 4,
    VyrEdidBlockDisplayIdBase12 = 5,
    VyrEdidBlockCea = 6,
    VyrEdidBlockDiExt = 7,
    VyrEdidBlockDisplayIdExtension = 8,
    VyrEdidBlockVtb = 9
};

// The single top-level item of the EDID tree. It finds the blocks of the 512-byte image
// (VyrEdidBlockRecogniser), owns one block object and builds one block item per block, records
// where each block starts, and adds a block of a chosen kind after the last one or removes a
// block. Every change of the block list is written into the image and followed by a rebuild of
// everything below the root.
//
// Only the first imageLength() bytes of the image are the EDID: those the display gave (a short
// read leaves zeros behind them that no display sent) and the blocks the user added since (or the
// bytes a DisplayID base section grew by). Blocks are found in them alone, so a block the display
// announced but never gave is not shown. Once the user adds or removes a block of such an image,
// its first block announces the blocks the image holds, no more: a new block takes the place of
// those never given, and a saved file never announces a block it does not hold.
//
// Bytes behind the blocks that are not zero (those a DisplayID base section keeps behind its
// sections, any in the room of a block announced but never given) stay where they are when a
// block in front of them is removed, and a new block that would need them is refused with the
// reason. Only an EDID extension block the display gave in part (the read ended inside it, and its
// tag names a kind of extension block), or a DisplayID extension section it gave in part behind a
// base section's sections, is taken over by a block added in its place.
//
// The first block announces blocks the image may not hold: left out of an image the display
// filled (cutByImage()), those it never gave, or those that do not start where a reader looks for
// them (missingBlocks()); only the last two are no longer announced after an add or removal.
class VyrEdidMainItem : public VyrEdidItemBase
{
    Q_OBJECT

public:
    // The width column needs for its widest widget, at least least pixels.
    static int neededColumnWidth(QTreeWidget *tree, int column, int least);
    // Least widths of the value column (260 pixels) and of the action column (30 pixels).
    static constexpr int LeastValueWidth = 260;
    static constexpr int LeastActionWidth = 30;
    static constexpr unsigned int ImageSize = VyrEdidBlockRecogniser::ImageSize;
    // The offset table holds MaxBlocks + 1 entries: every block's start and the last one's end.
    static constexpr unsigned int MaxBlocks = VyrEdidBlockRecogniser::MaxBlocks;

    // image: the 512-byte EDID image, owned by the view's caller.
    explicit VyrEdidMainItem(unsigned char *image);
    ~VyrEdidMainItem() override;

    bool InitItems() override;
    QList<EdidItemLocation> GetItemLocations() const override;

    // The bytes of the image that are the EDID, from byte 0 (at most ImageSize); set before
    // InitItems(), or before the blocks are built anew. All of them unless set.
    void setImageLength(unsigned int length);
    unsigned int imageLength() const { return m_imageLength; }
    // Whether the display gave as many bytes as the image holds, so that the EDID may run past it
    // and the blocks it announces beyond the image were left out; set before InitItems(), and kept
    // through adds and removals (an image whose first block is removed starts anew). False unless
    // set.
    void setCutByImage(bool cut);
    bool cutByImage() const { return m_cutByImage; }
    // Why the blocks the first block announces beyond those the image holds are not there.
    const VyrEdidMissingBlocks &missingBlocks() const { return m_missing; }
    // The ImageSize bytes of the image.
    unsigned char *image() const { return m_bytes; }

    // Recognises the blocks and builds their items; the root's children must be gone already.
    void updateDataBlocks();
    // Writes a default block of kind at where (room bytes available), then rebuilds.
    void addBlock(VyrEdidBlockTypes kind, unsigned char *where, unsigned int room);
    // Recognises the blocks again and builds every item below the root anew. The calling item is
    // detached by it: its handler returns right after the call.
    void rebuildBlocks();

    // The root item of the tree item belongs to; null outside an EDID tree.
    static VyrEdidMainItem *rootOf(QTreeWidgetItem *item);

    unsigned int blockCount() const { return m_blockCount; }
    // Blocks the first block announces, itself included; 0 without a first block. More than
    // blockCount() when the EDID is longer than the image holds, or the display gave fewer.
    unsigned int announcedBlocks();
    // Blocks the image holds: those shown, and those found behind them without a row (blocks
    // without a row still take their bytes). Blocks announced but never given take no room.
    unsigned int blocksInImage();
    // Blocks the first block announces that the image does not hold, though it would: those the
    // display never gave whole, or that stand where no reader looks for them (missingBlocks()).
    // 0 for an EDID longer than the image, whose blocks left out did not fit.
    unsigned int blocksNeverGiven();
    // Blocks the image can hold: those shown and as many 128-byte blocks as fit behind the last
    // one (at most MaxBlocks). "Add Block" is refused once blocksInImage() reaches it.
    unsigned int blocksThatFit() const;
    // Start of block index; blockOffset(blockCount()) is the end of the last block.
    unsigned int blockOffset(unsigned int index) const;
    QString title() const { return m_title; }
    VyrEdidItemBase *baseBlockItem() const { return m_baseBlockItem; }
    QPushButton *addButton() const { return m_addButton; }
    VyrEdidToolButton *baseEraseButton() const { return m_baseEraseButton; }
    // The blocks as they were read, or last added (VyrEdidBlocksAsRead).
    VyrEdidBlocksAsRead &blocksAsRead() { return m_asRead; }

public slots:
    void on_btnAddBlock();
    void on_btnAddDIDBlock();
    void on_removeBlock(uint index);

protected:
    // The block item for a recognised block (its block object stays with the root): the one the
    // item families' table gives for its kind (VyrEdidBlockItems).
    virtual VyrEdidItemBase *createBlockItem(const VyrEdidRecognisedBlock &block);

private:
    // An item of the tree changed where the blocks end (a DisplayID base section that grew; the
    // tree's rebuildBlocksSignal()): every block item is detached now and built anew once control
    // is back in the event loop. Several requests before then make one rebuild.
    void onRebuildBlocksRequested();
    // Adds item as the next child, places its erase (and DisplayID add) buttons, initialises
    // it and records it; false when its InitItems() fails (the item is then taken out).
    bool appendBlockItem(VyrEdidItemBase *item, VyrEdidRecognisedBlock &block);
    // After an add or remove on an image with dropped blocks never given, or not found where
    // they should start (missing): tells the user that the first block now announces the blocks
    // the image holds, and no longer those.
    void tellHeldBlocks(unsigned int dropped, VyrEdidMissingBlocks::Why missing);
    // After the block titled title was removed with the bytes kept behind its DisplayID section
    // (kept, "first-last"; empty: none): tells the user that they went with it.
    void tellKeptBytesRemoved(const QString &title, const QString &kept);
    // After the first block, titled title, was removed with the bytes behind it (behind,
    // "first-last"; empty: none): tells the user that they went with it.
    void tellBytesBehindRemoved(const QString &title, const QString &behind);
    // The extension count the first block announces once a block is removed: the blocks left,
    // without those never given.
    unsigned int extensionsAfterRemoval();
    // The bytes of the image that are the EDID once block index is removed.
    unsigned int lengthAfterRemoval(unsigned int index) const;
    // image with block index removed: the blocks behind it move down (with a section given in
    // part behind them that a DisplayID base section holds), the bytes behind the
    // blocks that are not zero stay where they are.
    void removeBlockBytes(unsigned char *image, unsigned int index) const;
    // Block index, titled title, asked to be removed behind a DisplayID base section where a
    // save would then leave out bytes no section holds that it writes now: refused, and the
    // tree says why.
    bool refusedForSavedBytes(unsigned int index, const QString &title);
    // An EDID extension block of kind asked for behind a DisplayID base section: refused, and
    // the tree says why. False for a DisplayID extension section, which may follow it.
    bool refusedAfterDisplayIdBase(VyrEdidBlockTypes kind);
    // A DisplayID extension section asked for at start, where the first block keeps bytes behind
    // its sections, or the last section behind itself, as data of their own: refused, and the
    // tree says why.
    bool refusedForKeptBytes(unsigned int start);
    // A block of kind asked for at start whose 128 bytes hold bytes behind the blocks that are
    // not zero: refused, and the tree says why; false for a block the display gave in part there,
    // or for a copy of a block in front of it that a read which wrapped around gave again.
    bool refusedForBytesBehind(VyrEdidBlockTypes kind, unsigned int start);
    // The DisplayID section of block index; null for any other block.
    DisplayIDBlock *displayIdSection(unsigned int index) const;
    // Where the DisplayID section starts that the EDID extension block at start wraps (tag 0x70),
    // of any DisplayID version: a 2.x one too, which the tree shows as an unknown extension. 0 for
    // any other block.
    unsigned int wrappedDisplayIdSection(unsigned int start) const;
    // The extension count byte of the DisplayID section that starts at section.
    unsigned int displayIdCount(unsigned int section) const;
    // The first DisplayID section among the blocks of an EDID's image as a save finds them now
    // (where it starts; 0 for none) and the DisplayID blocks behind it.
    struct DisplayIdBlocks
    {
        unsigned int section = 0;
        unsigned int behind = 0;
    };
    DisplayIdBlocks displayIdBlocks() const;
    // After an add or a removal, before the rebuild: the first DisplayID section of an EDID
    // counts the DisplayID blocks the image holds behind it.
    void countDisplayIdBlocks();
    // Where a new DisplayID extension section goes behind the sections of a DisplayID base
    // section, whose blocks end at end: right behind the last section where the image ends inside
    // its block of 128 bytes (a reader looks for the next one there), else at end.
    unsigned int sectionPlace(unsigned int end) const;
    // Whether a DisplayID extension section the display gave in part starts at start, behind the
    // sections of a DisplayID base section: a section added takes its place.
    bool sectionGivenInPartAt(unsigned int start) const;
    // Writes count into the extension count byte of the wrapped DisplayID section that starts
    // at section, and the section's and its EDID block's checksums.
    void writeDisplayIdCount(unsigned int section, unsigned int count);
    // The bytes from from up to to that lie behind the blocks and are not zero, as "first-last"
    // (image offsets); empty when there are none.
    QString bytesBehindBlocks(unsigned int from, unsigned int to) const;
    // The bytes of the image that block index keeps behind its DisplayID section, as "first-last"
    // (image offsets); empty when it keeps none.
    QString keptBytesOf(unsigned int index) const;
    // Block 1 when it is a block map (tag 0xF0) behind an EDID base block: its bytes 1 to 126
    // name the tags of blocks 2 to 127. Null when there is none.
    unsigned char *blockMap() const;
    // Keeps the block map's entries for the blocks from block on as the blocks are now, after a
    // block was removed there (removed true: the entries behind it move down) or added there.
    void followBlockMap(unsigned char *map, unsigned int block, bool removed);

    QPushButton *m_addButton = nullptr;
    VyrEdidToolButton *m_baseEraseButton = nullptr;
    VyrEdidItemBase *m_baseBlockItem = nullptr;
    unsigned int m_blockCount = 0;
    std::array<unsigned int, MaxBlocks + 1> m_blockOffsets{};
    // Where the blocks found end, those without a row included: the bytes behind are no block's.
    unsigned int m_blocksEnd = 0;
    // Where the bytes end that move with the sections (VyrEdidBlockRecogniser::heldEnd()).
    unsigned int m_heldEnd = 0;
    // The blocks the recogniser found, those without a row included.
    unsigned int m_foundBlocks = 0;
    VyrEdidMissingBlocks m_missing;
    bool m_cutByImage = false;
    std::vector<std::unique_ptr<DataBlock>> m_blocks;
    QString m_title;
    unsigned int m_imageLength = ImageSize;
    bool m_rebuildQueued = false;
    // What the first block was recognised as.
    VyrEdidBlockKind m_firstKind = VyrEdidBlockKind::None;
    VyrEdidBlocksAsRead m_asRead;
};
