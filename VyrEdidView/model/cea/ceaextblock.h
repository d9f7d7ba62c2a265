#pragma once

#include "ceadatablocks.h"
#include "model/datablock.h"

#include <QList>
#include <QString>
#include <QVector>

// One CEA-861 extension block (tag 0x02, CTA-861-G section 7.5) inside an EDID image that the
// caller owns. The object keeps a map of the data block collection (bytes 4 .. d-1) and of the
// 18-byte slots from byte d = byte 2 on, and edits the block in place: data blocks and detailed
// timings are added, removed and resized within the 128 bytes, and byte 127 is re-computed after
// every change. The data block records are decoded and encoded on every call.
//
// As a standard reader does, the object reads every data block up to byte d (a reserved tag 0
// header included) and every slot from byte d on up to the first one that is all zero: a
// detailed timing (a pixel clock), or a display descriptor such as a serial number string. These
// slots make up the slot area; the free bytes are the zero padding before byte d and the bytes
// after the slot area. No byte of a data block or of a slot is ever taken for free space: the
// slots move as a whole when the collection grows or shrinks, and a removed timing or data block
// closes its gap. Neither are the bytes after the slot area (after the collection without one)
// once any of them is not zero: no row shows them (the timings of a block whose byte 2 points
// past it, bytes after the last whole slot or after an empty one), so they are kept where they
// are and give no room; the slots, or byte 2 without them, do not move to where a reader would
// read them as a slot. Nor are the bytes before byte 2 after the last data block once any of them
// is not zero (a data block that runs past byte 2): no row shows them either, and nothing is
// added after them, where it would be read as their part; they move with the collection's end.
//
// Byte 2 tells a standard reader where the collection ends: it is the offset of the slot area
// when there is one, else 4 plus the collection's length, or 0 for a block with neither data
// blocks nor slots. Without slots, while bytes that no row shows follow the collection, a byte 2
// that points past the block stays as it was read, and so does one that ends bytes no data block
// explains.
class CeaExtBlock : public DataBlock
{
    Q_DECLARE_TR_FUNCTIONS(CeaExtBlock)

public:
    static constexpr unsigned BlockSize = 128;
    static constexpr unsigned MaxNewDataBlocks = 9; // no data block is added beyond nine
    static constexpr unsigned MaxDtds = 6;
    static constexpr unsigned DtdSize = 18;
    static constexpr unsigned MaxDataBlockSize = 32;
    // The DTD pixel clock word of a new detailed timing: 54.00 MHz in 10 kHz units.
    static constexpr unsigned NewDtdPixelClock = 5400;
    // Every listed mode of the extension carries this timing section.
    static constexpr TimingSection CeaTimingSection = 7;

    // How the IEEE OUI after a data block's tag (and extended tag) takes part in its kind.
    enum OuiUse : quint8 {
        NoOui,   // no OUI in the header
        AnyOui,  // an OUI follows the tag when the block holds one, whatever its value
        ThisOui, // an OUI follows the tag, and only the row's OUI makes the block this kind
    };
    // The report of one byte of a data block of a kind with a report of its own.
    using FillCell = void (CeaExtBlock::*)(unsigned int byte, unsigned int index, QString *name,
                                           QString *description);

    // One row of the table of kinds (ceablockkindtable.cpp), at the index of its CeaBlockID: how
    // a data block is recognised as the kind, and what a new one gets.
    struct BlockKind
    {
        CeaBlockID id;
        quint8 tagCode;
        quint16 extendedTag; // CeaExtendedTagNone for a plain tag code
        OuiUse ouiUse;
        quint32 oui;             // written into a new block's header (ThisOui: the one it needs)
        quint32 minSize;         // header included; 0: the kind cannot be added
        quint8 newPayloadByte;   // the first payload byte of a new block (0: none)
        FillCell fillCell;       // null: "Data Byte[n]" and the description below
        const char *description; // report text of the kind
    };
    static const BlockKind BlockKinds[CeaBlockKindCount];
    // The row of kind id; the row of CeaBlockDummy for an id outside the kinds.
    static const BlockKind &blockKind(CeaBlockID id);

    CeaExtBlock(unsigned char *buffer, unsigned int size, unsigned int startOffset,
                CallbackContext *context);
    ~CeaExtBlock() override;

    static bool IsCeaExt(const unsigned char *buffer, unsigned int size);
    static bool InitBuffer(unsigned char *buffer, unsigned int size);
    static bool ValidateCeaExt(CallbackFillContentTgt *target, const unsigned char *buffer,
                               unsigned int offset, unsigned int size);

    static CeaBlockTag dataBlockIDToTag(CeaBlockID id);
    // The only sizes (header included) a data block of kind id may have, shortest first; empty
    // for a kind of any size from its least on.
    static QVector<unsigned> sizesOfKind(CeaBlockID id);
    static CeaBlockID dataBlockTagToID(const CeaBlockTag &tag);
    static unsigned getMinDataBlockSize(CeaBlockID id);
    // True when an IEEE OUI follows the tags of a data block with these tags (a kind that has one).
    static bool tagCarriesOui(const CeaBlockTag &tag);

    // DataBlock slots.
    unsigned GetChecksum() const override;
    // The checksum byte 127 must hold for bytes 0 to 126 as they are now (0 without data).
    unsigned GetComputedChecksum() const;
    unsigned GetBlockSize() const override;
    unsigned GetVersion() const override;
    void FillModeInfo(CallbackFillContentTgt *target) override;
    void FillCellInfo(unsigned byteIndex, QString *name, QString *description,
                      QString *blockTitle) override;
    int Validate(CallbackFillContentTgt *target) override;
    bool GetDetailedTiming(unsigned index, DetailedTiming *timing) override;
    void SetDetailedTiming(unsigned index, DetailedTiming *timing) override;

    // Own slots, in order.
    // Binary contract (ARCHITECTURE.md): this order.
    virtual CeaBlockID GetDataBlockID(unsigned int index) const;
    virtual void AddDTD();
    virtual void RemoveDTD(unsigned int index);
    virtual void AddDataBlock(CeaBlockID id);
    virtual void RemoveDataBlock(unsigned int index);
    virtual bool IsDataBlockSupported(CeaBlockID id) const;
    virtual bool AllowNewDataBlocks() const;
    virtual bool AllowNewDTDs() const;
    virtual void GetMaxResolution(Resolution *resolution) const;
    virtual void GetAllSVDs(CeaSVDDataBlock *svds) const;
    virtual unsigned char Get3DSupport(unsigned int vic) const;
    virtual void GetGeneralInfo(CeaGeneralInfo *info) const;
    virtual void GetVideoDataBlock(unsigned int index, CeaSVDDataBlock *video) const;
    virtual void GetAudioDataBlock(unsigned int index, CeaSADDataBlock *audio) const;
    virtual void GetGenericDataBlock(unsigned int index, CeaGenericDataBlock *generic) const;
    virtual void GetSpeakersAllocation(unsigned int index, CeaSpeakerAllocation *speakers) const;
    virtual void GetColorimetry(unsigned int index, CeaColometry *colorimetry) const;
    virtual void GetVideoCaps(unsigned int index, CeaVideoCaps *caps) const;
    virtual void GetHdmiVSDB(unsigned int index, CeaHdmiVSDB *vsdb) const;
    virtual QList<EdidItemLocation> GetGeneralInfoLocation(unsigned int code, unsigned int index,
                                                           const unsigned char *base) const;
    // Name kept as spelled (ARCHITECTURE.md).
    virtual QList<EdidItemLocation> GetDetiledTimingLocation(unsigned int code, unsigned int index,
                                                             const unsigned char *base) const;
    virtual QList<EdidItemLocation> GetVideoDataBlockLocation(unsigned int code, unsigned int index,
                                                              unsigned int svd,
                                                              const unsigned char *base) const;
    virtual QList<EdidItemLocation> GetAudioDataBlockLocation(unsigned int code, unsigned int index,
                                                              unsigned int sad,
                                                              const unsigned char *base) const;
    virtual QList<EdidItemLocation> GetGenericDataBlockLocation(unsigned int code,
                                                                unsigned int index,
                                                                unsigned int byte,
                                                                const unsigned char *base) const;
    virtual QList<EdidItemLocation> GetSpeakersAllocationLocation(unsigned int code,
                                                                  unsigned int index,
                                                                  const unsigned char *base) const;
    virtual QList<EdidItemLocation> GetColorimetryLocation(unsigned int code, unsigned int index,
                                                           const unsigned char *base) const;
    virtual QList<EdidItemLocation> GetVideoCapsLocation(unsigned int code, unsigned int index,
                                                         const unsigned char *base) const;
    virtual QList<EdidItemLocation> GetHdmiVSDBLocation(unsigned int code, unsigned int index,
                                                        unsigned int sub,
                                                        const unsigned char *base) const;
    virtual void SetGeneralInfo(CeaGeneralInfo *info);
    virtual void SetVideoDataBlock(unsigned int index, CeaSVDDataBlock *video);
    virtual void SetAudioDataBlock(unsigned int index, CeaSADDataBlock *audio);
    virtual void SetGenericDataBlock(unsigned int index, CeaGenericDataBlock *generic);
    virtual void SetSpeakersAllocation(unsigned int index, CeaSpeakerAllocation *speakers);
    virtual void SetColorimetry(unsigned int index, CeaColometry *colorimetry);
    virtual void SetVideoCaps(unsigned int index, CeaVideoCaps *caps);
    virtual void SetHdmiVSDB(unsigned int index, CeaHdmiVSDB *vsdb);
    virtual unsigned char getHdmiLatencyField(const CeaHdmiVSDB *vsdb, unsigned int field) const;
    virtual void setHdmiLatencyField(CeaHdmiVSDB *vsdb, unsigned int field,
                                     unsigned char value) const;
    virtual void fillDetailedTimings(CallbackFillContentTgt *target);
    virtual void fillSVDTimings(CallbackFillContentTgt *target);
    virtual void fillSVDTiming(CallbackFillContentTgt *target, CeaVideoCodeByte svd);
    virtual void fillHdmiVicTimings(CallbackFillContentTgt *target);
    virtual void fillHdmiVicTiming(CallbackFillContentTgt *target, unsigned int hdmiVic);
    virtual int validateGeneralInfo(CallbackFillContentTgt *target);
    virtual int validateDTD(CallbackFillContentTgt *target, unsigned int index);
    virtual int validateDataBlock(CallbackFillContentTgt *target, unsigned int index);
    virtual void fillCellDataBlock(unsigned int byte, unsigned int index, QString *name,
                                   QString *description);
    virtual void fillCellSAD(unsigned int byte, unsigned int index, QString *name,
                             QString *description);
    virtual void fillCellSVD(unsigned int byte, unsigned int index, QString *name,
                             QString *description);
    virtual void fillCellSpeakers(unsigned int byte, unsigned int index, QString *name,
                                  QString *description);
    virtual void fillCellVideoCaps(unsigned int byte, unsigned int index, QString *name,
                                   QString *description);
    virtual void fillCellColorimetry(unsigned int byte, unsigned int index, QString *name,
                                     QString *description);
    virtual void fillCellHdmiVSDB(unsigned int byte, unsigned int index, QString *name,
                                  QString *description);

    // Changes the size of data block index to newSize bytes (header included), moving the
    // blocks after it and, when the collection needs the room, the detailed timings. Refused
    // (false, nothing changed) for the reasons of resizeRefusal(). Does not re-compute the
    // checksum: the calling setter does.
    bool resizeDataBlock(unsigned int index, unsigned int newSize, unsigned int heldSize = 0);

    // Why resizeDataBlock(index, newSize) would change nothing.
    enum ResizeRefusal : quint8 {
        ResizeTaken,        // it resizes (or the block has the size already)
        ResizeNoBlock,      // no data block at the index
        ResizeBelowLeast,   // below the least size of the block's kind, or its header
        ResizeAboveMost,    // above MaxDataBlockSize
        ResizeNoRoom,       // the growth is more than the extension's free bytes
        ResizeMovesUnshown, // bytes no row shows would be read otherwise (unshownMovedBy())
        ResizeNotOfKind,    // a size the block's kind does not have (sizesOfKind())
        ResizeOtherKind,    // the bytes at that size read as another kind (headerAtSize())
    };
    // heldSize (header included, 0: none) is a size below the least of the block's kind, or one
    // its kind does not have, that it takes all the same: the size the block was read with, which
    // adds no size the image did not hold. No size makes the block another kind (a longer one
    // taking an extended tag or an IEEE OUI that names one): a kind is chosen as a kind.
    ResizeRefusal resizeRefusal(unsigned int index, unsigned int newSize,
                                unsigned int heldSize = 0) const;
    // The size, header included, of a data block whose header is header bytes long and which
    // holds held units of unit bytes after it: the heldSize of resizeDataBlock(); 0 for held
    // CeaNoHeld (none).
    static unsigned heldSize(unsigned header, quint32 held, unsigned unit);
    // The bytes of the extension that a data block or a detailed timing can still take.
    unsigned freeBytes() const { return m_freeDataBlockBytes + m_freeDtdBytes; }

    // Why SetHdmiVSDB(index, vsdb) would write nothing; CeaHdmiWriteTaken when it writes vsdb.
    CeaHdmiWriteRefusal hdmiVSDBRefusal(unsigned int index, const CeaHdmiVSDB &vsdb) const;
    // Bytes of the extended 3D entries of data block index whose 3D_Structure has no
    // CeaHdmi3DKind: no field of CeaHdmiVSDB holds them, its payload length counts them, and
    // SetHdmiVSDB keeps them (inside HDMI_3D_LEN) while the record has the HDMI video part.
    unsigned int hdmiVSDBKept3DLength(unsigned int index) const;

    // Re-reads the data block collection and the detailed timings from the bytes.
    void rebuildMap();
    // Re-computes the per-VIC 3D support table from the HDMI vendor-specific data blocks.
    void rebuild3DSupport();

    unsigned dataBlockCount() const { return static_cast<unsigned>(m_dataBlocks.size()); }
    unsigned dtdCount() const { return m_dtdCount; }
    // The 18-byte slots from byte 2 on before the first one that is all zero (detailed timings
    // and display descriptors).
    unsigned slotCount() const { return m_slotCount; }
    // The bytes from 4 on that the collection holds: its data blocks, and bytes before byte 2
    // that no data block explains when they are not all zero.
    unsigned collectionLength() const { return m_collectionLength; }
    unsigned freeDataBlockBytes() const { return m_freeDataBlockBytes; }
    unsigned freeDtdBytes() const { return m_freeDtdBytes; }
    // The bytes from the end of the slot area (of the collection without one) up to byte 126
    // when any of them is not zero: data that no row shows, never free space. 0 otherwise.
    unsigned unshownBytes() const { return m_unshownBytes; }
    // The first of those bytes (byte 127 when there are none).
    unsigned unshownStart() const;

    // A run of block bytes that no row shows.
    struct UnshownRun
    {
        unsigned start = 0;
        unsigned length = 0;       // 0: none
        bool inCollection = false; // before byte 2, after the last data block
    };
    // The bytes no row shows that keep a new data block, or a new detailed timing (timing true),
    // out of the block. For a data block: the collection's bytes after its last data block when
    // they are not all zero (a data block that runs past byte 2), since a new one would follow
    // them and be read as their part; else the bytes after the slot area (unshownBytes()), which
    // give no room. For a timing: the bytes after the slot area; else, without a slot area, the
    // collection's bytes after its last data block, since the new slot area moves byte 2 and
    // they would be read with what follows them. Length 0 when none are in the way.
    UnshownRun unshownInTheWay(bool timing) const;
    // The map entry of data block index; null when there is none.
    const CeaDataBlockEntry *dataBlockEntry(unsigned int index) const;
    // True when data block index holds payload byte k (counted after its header).
    bool holdsPayloadByte(unsigned int index, unsigned int k) const;
    // True when data block index is of a kind whose tags an IEEE OUI follows and is long enough
    // to hold it (tag 3: bytes 1-3; extended vendor-specific kinds: bytes 2-4).
    bool holdsOui(unsigned int index) const;
    // The least size, header included, of a data block with these tags: that of its kind, or
    // for tags of no kind of their own the size of the fixed part the model knows (0: none).
    static unsigned leastSizeOf(const CeaBlockTag &tag);
    // The bytes no row shows that a change of data block index to newSize bytes (0: its
    // removal) would move where they are read otherwise: the start of a data block that runs
    // past byte 2, moved while byte 2 stays, is read as a data block of its own; bytes after the
    // slot area (after the collection without one) are read as a slot when the slots, or byte 2,
    // end too near them. resizeDataBlock() and RemoveDataBlock() refuse such a change. Length 0
    // when the change keeps them as read.
    UnshownRun unshownMovedBy(unsigned int index, unsigned int newSize) const;
    // The short audio descriptor of a new audio data block (its first payload byte in the table
    // of kinds, then two zero bytes: LPCM, one channel), which a descriptor added to a block
    // takes too.
    static CeaShortAudioDescriptor newAudioDescriptor();
    // The bytes of audio data block index after its last whole short audio descriptor: no row
    // shows them. SetAudioDataBlock() keeps them in place and so refuses another count of
    // descriptors while there are any. Length 0 when there are none.
    UnshownRun audioUnshownBytes(unsigned int index) const;
    // The bytes of HDMI vendor-specific data block index after its parts: no row shows them.
    // SetHdmiVSDB() keeps them in place and so refuses a record whose parts take another size
    // (CeaHdmiWriteMovesUnshown). Length 0 when there are none.
    UnshownRun hdmiVSDBUnshownBytes(unsigned int index) const;

protected:
    void recalcCheckSum() override;

private:
    // The tags and header length of a data block whose header byte is at image byte at and which
    // is size bytes long, of which the first held are the image's and the rest zero (the bytes a
    // growth adds): how rebuildMap() reads a block, and what a resize would make of it.
    CeaDataBlockEntry headerAtSize(unsigned at, unsigned size, unsigned held) const;
    // Byte 2, where the slot area starts, as the map last read it or an edit wrote it: every
    // offset of a detailed timing is counted from it, so none follows a byte that changed behind
    // the object's back.
    unsigned dtdOffset() const { return m_dtdOffset; }
    void setDtdOffset(unsigned offset);
    unsigned collectionEnd() const;
    // False while bytes before byte 2 after the last data block are not all zero.
    bool collectionExplained() const { return m_collectionLength == m_dataBlocksEnd; }
    // Block byte of detailed timing index, and the first byte after the slot area.
    unsigned timingStart(unsigned index) const;
    unsigned slotAreaEnd() const;
    bool allZero(unsigned from, unsigned count) const;
    bool validIndex(unsigned int index) const;
    // Block byte of data block index's header byte and first payload byte.
    unsigned blockStart(const CeaDataBlockEntry &entry) const;
    unsigned payloadStart(const CeaDataBlockEntry &entry) const;
    unsigned payloadLength(const CeaDataBlockEntry &entry) const;
    // Payload byte k of the entry, 0 when the block is shorter.
    quint8 payloadByte(const CeaDataBlockEntry &entry, unsigned k) const;
    // Writes payload byte k of the entry; nothing when the block is shorter.
    void setPayloadByte(const CeaDataBlockEntry &entry, unsigned k, quint8 value);

    void moveBytes(unsigned from, unsigned to, unsigned count);
    void zeroBytes(unsigned from, unsigned count);
    // Moves the slot area so that it starts at newOffset (byte 2 follows).
    void moveSlots(unsigned newOffset);
    // Takes count bytes out at block byte at (inside the collection): what follows them up to
    // the end of the slot area, or of the collection when there is none, moves down by count,
    // byte 2 follows the slot area, and the freed bytes before byte 127 are cleared.
    void closeGap(unsigned at, unsigned count);
    // After a change of the collection (newEnd: its new end, counted from byte 4) or of the
    // slots: without a slot area byte 2 follows the end of the collection and the bytes after
    // it are cleared; the map and the 3D table are rebuilt.
    void collectionChanged(unsigned newEnd);
    void set3DSupportFromVSDB(const CeaHdmiVSDB &vsdb, const CeaSVDDataBlock &svds);

    QList<EdidItemLocation> location(unsigned blockByte, unsigned length,
                                     const unsigned char *base) const;
    QList<EdidItemLocation> dataBlockLocation(const CeaDataBlockEntry &entry, unsigned from,
                                              unsigned length, const unsigned char *base) const;

    unsigned char *rawData;
    QVector<CeaDataBlockEntry> m_dataBlocks;
    unsigned char m_3DSupport[64];
    quint32 m_dtdOffset = 0; // dtdOffset()
    quint32 m_dtdCount = 0;
    quint32 m_slotCount = 0;
    quint8 m_timingSlot[MaxDtds] = {}; // slot of detailed timing k
    quint32 m_dtdAreaLength = 0;       // d - 4 when there is a slot area, else 0
    quint32 m_freeDataBlockBytes = 0;
    quint32 m_freeDtdBytes = 0;
    quint32 m_collectionLength = 0; // collectionLength()
    quint32 m_dataBlocksEnd = 0;    // end of the last data block, counted from byte 4
    quint32 m_unshownBytes = 0;
    // A copy of another block's bytes on which unshownMovedBy() tries a change: it asks no
    // trial of its own.
    bool m_trial = false;
};
