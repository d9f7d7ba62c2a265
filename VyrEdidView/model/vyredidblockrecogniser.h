#pragma once

#include "datablock.h"

#include <memory>
#include <vector>

// What a block of an EDID image was recognised as.
enum class VyrEdidBlockKind {
    None,
    DisplayIdBase, // first block
    Edid14,        // first block
    Edid13,        // first block (EDID structure 1.0 to 1.3)
    DisplayIdExtension,
    CeaExtension,
    DiExtension,
    VtbExtension,
    // An extension block no test recognises, kept as its 128 bytes. The last kind: the EDID
    // tree's table of block items (frame/vyredidblockitems.h) counts the kinds up to it.
    Unknown
};

// Why blocks the first block of an EDID announces are not among the blocks found in its bytes.
struct VyrEdidMissingBlocks
{
    enum class Why {
        // The bytes the display gave end before them, or inside the first of them.
        NeverReceived,
        // The display gave more than the image holds (the read filled it): they did not fit.
        LeftOut,
        // Behind a DisplayID base section the bytes given hold whole DisplayID extension sections
        // where the lengths of the sections in front of them do not put them (a layout the editor
        // never writes): they were given, but are not read as sections.
        NotFound
    };
    Why why = Why::NeverReceived;
    // NotFound: where those sections start, in the bytes the EDID keeps (they are saved as they
    // are); empty for the other reasons.
    std::vector<unsigned int> misplaced;
    // The places of misplaced as the messages name them: "128, 256".
    QString placesText() const;
};

// What the first bytes of an EDID image are when they hold no first block the editor reads
// (VyrEdidBlockRecogniser::firstBlockGiven()).
struct VyrEdidFirstBlockGiven
{
    enum class Kind {
        // No byte was given.
        Nothing,
        // The bytes start no EDID or DisplayID header, however few they are (or hold a whole
        // block of such a header that no test recognises).
        NoHeader,
        // The start of an EDID base block header, fewer than its 128 bytes.
        EdidBaseInPart,
        // The start of a DisplayID base section's header, fewer bytes than its own length.
        DisplayIdInPart,
        // A DisplayID 2.x section (its header; its checksum too when it is given whole), which no
        // block class reads.
        DisplayId2
    };
    Kind kind = Kind::Nothing;
    // The bytes the first block takes by its header (128, or the section's length) for the kinds
    // given in part; 0 for the others.
    unsigned int size = 0;
    // The version byte (0x20 to 0x2F) of a DisplayID 2.x section; 0 for the other kinds.
    unsigned int version = 0;
};

// One recognised block: its kind, where it starts in the image, and the block object over its
// bytes (null for the kinds None and Unknown).
struct VyrEdidRecognisedBlock
{
    VyrEdidBlockKind kind = VyrEdidBlockKind::None;
    unsigned int offset = 0;
    std::unique_ptr<DataBlock> block;
    // Bytes of a block kept without a block object (kind Unknown).
    unsigned int length = 0;

    // Image bytes the block takes.
    unsigned int size() const { return block ? block->GetBlockSize() : length; }
};

// Finds the blocks of a 512-byte EDID image. The EDID tree and the file writers both use it,
// so the two always agree on where the blocks are.
//
// The first block is tested as a DisplayID base section, then EDID 1.4, then EDID 1.3. As many
// further blocks as the first one announces follow, each where the one before it ends, tested
// as a DisplayID extension section, CEA-861, DI-EXT, then VTB-EXT. An extension that no test
// recognises (a DisplayID 2.x section, a block map, an erased block, a tag without a class) is
// still one of the blocks the first one announces: it is kept as a block of kind Unknown over
// its 128 bytes, so that the tree shows it and the writers write it, and the walk goes on
// behind it. Behind a DisplayID base section its extension sections are stand-alone ones, placed
// one behind the other by their lengths (standAloneSection()); one the given bytes hold only in
// part (sectionGivenInPart()) is no block, and its bytes move with those in front of it. Bytes
// there that are no section are read as an EDID extension block only when no whole section starts
// inside it: sections standing elsewhere (missingBlocks()) are never cut or hidden by a block, and
// their bytes stay no block's, kept as they are. The walk ends there, at a block that would reach
// past the end of the image, and after
// MaxBlocks blocks (the EDID tree keeps MaxBlocks + 1 offsets: every start and the end of the
// last block). Nothing is written.
class VyrEdidBlockRecogniser
{
public:
    static constexpr unsigned int ImageSize = 512;
    static constexpr unsigned int MaxBlocks = 7;
    // Size of an EDID extension block, and so of a block of kind Unknown.
    static constexpr unsigned int ExtensionSize = 128;

    // The first block of the image (size bytes at image).
    static VyrEdidRecognisedBlock first(unsigned char *image, unsigned int size = ImageSize);
    // An extension block starting at offset: kind Unknown when no test recognises it, None when
    // it does not fit into the image.
    static VyrEdidRecognisedBlock extension(unsigned char *image, unsigned int offset,
                                            unsigned int size = ImageSize);
    // A DisplayID extension section at offset behind a DisplayID base section (a stand-alone
    // section, no EDID extension block): its block runs up to the next section when followed (more
    // are announced) and one starts right behind it (whole, or given in part), else over 128 bytes
    // as far as the size bytes of the image hold them, and never less than the section. Kind None
    // when no section starts there.
    static VyrEdidRecognisedBlock standAloneSection(unsigned char *image, unsigned int offset,
                                                    unsigned int size, bool followed);
    // The bytes a stand-alone DisplayID extension section takes by its header when the given
    // bytes at bytes are its start but do not hold all of it (a read that ended inside it); 0 for
    // anything else.
    static unsigned int sectionGivenInPart(const unsigned char *bytes, unsigned int given);
    // Number of extension blocks the first block announces.
    static unsigned int announcedExtensions(const VyrEdidRecognisedBlock &first);
    // What the first given bytes of image are when they hold no first block the editor reads
    // (VyrEdidFirstBlockGiven): the one naming of such a read, which the tree, the status bar and
    // the save all tell.
    static VyrEdidFirstBlockGiven firstBlockGiven(const unsigned char *image, unsigned int given);

    // Every block in image order; empty when the first block is not recognised. The blocks are
    // found in the first size bytes; room, when larger, is what the first block's object may grow
    // into (a DisplayID base section that takes a new data block moves the blocks behind it up).
    // A DisplayID base section is told how many bytes the blocks found behind it take, with a
    // section given in part behind them: only those move with it, and bytes in the room of the
    // extension sections it announces in vain are kept bytes (DisplayIDBlock::
    // SetHeldExtensionBytes()). So is an extension section whose block is the section alone with
    // blocks behind it: they move with it.
    static std::vector<VyrEdidRecognisedBlock>
    recognise(unsigned char *image, unsigned int size = ImageSize, unsigned int room = 0);

    // Where the bytes end that the blocks recognise() found take, with the bytes of a section
    // given in part behind them that a DisplayID base section holds (they move with it). 0
    // without blocks.
    static unsigned int heldEnd(const std::vector<VyrEdidRecognisedBlock> &blocks);
    // Why the blocks the first of blocks (found in the first length bytes of image) announces
    // beyond them are not among them. cutByImage: the display gave at least as many bytes as the
    // image holds, so the EDID may run past it.
    static VyrEdidMissingBlocks missingBlocks(const unsigned char *image, unsigned int length,
                                              const std::vector<VyrEdidRecognisedBlock> &blocks,
                                              bool cutByImage);

    // Where the EDID's bytes end behind blocks (those recognise() found): the end of the last
    // block, or of the bytes behind it that a DisplayID base section keeps as data of their own
    // (DisplayIDBlock::keptBytes(), shown as "Bytes After Section"), which belong to the EDID as
    // much as its blocks do. 0 without blocks.
    // Whole DisplayID sections that stand elsewhere in the first length bytes of image
    // (missingBlocks()) are the EDID's too: their bytes are kept and saved as they are.
    static unsigned int keptEnd(const unsigned char *image, unsigned int length,
                                const std::vector<VyrEdidRecognisedBlock> &blocks);

private:
    // The bytes of the whole stand-alone DisplayID extension section (checksum sound) that the
    // room bytes at bytes start; 0 when they start none.
    static unsigned int wholeSection(const unsigned char *bytes, unsigned int room);
    // Whether a whole section starts inside the length bytes from offset (not at offset itself),
    // in the first size bytes of image: a block read there would cut or hide it.
    static bool holdsSectionStart(const unsigned char *image, unsigned int size,
                                  unsigned int offset, unsigned int length);
    // Where whole sections start in the first length bytes of image behind a DisplayID base
    // section first in blocks, outside every block found: sections that stand where no reader
    // looks for them. Empty when the first block is no DisplayID base section.
    static std::vector<unsigned int>
    sectionsElsewhere(const unsigned char *image, unsigned int length,
                      const std::vector<VyrEdidRecognisedBlock> &blocks);
    // room bytes at bytes start with a stand-alone DisplayID extension section.
    static bool isStandAloneSection(const unsigned char *bytes, unsigned int room);
    // Tells the DisplayID sections of blocks (a base section first) which bytes move with them:
    // those up to held behind them.
    static void holdSections(const std::vector<VyrEdidRecognisedBlock> &blocks, unsigned int held);
};
