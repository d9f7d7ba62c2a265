// The DisplayID section engine: recognition, the data-block map, free bytes, adding, removing
// and resizing data blocks with the section length, the blocks behind a base section and both
// checksums kept right.

#include "displayidfixtures.h"
#include "edidbytes.h"
#include "fencedbytes.h"
#include "model/displayid/displayidblock.h"
#include "testskip.h"
#include "vyrtestutil.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <cstring>

using namespace DidFixture;
using namespace VyrTest;

namespace {

// Exposes the payload resize that the data-block writers use.
class ResizableBlock : public DisplayIDBlock
{
public:
    using DisplayIDBlock::DisplayIDBlock;
    using DisplayIDBlock::resizePayload;
};

// Header plus a payload of length bytes of fill.
QByteArray dataBlock(unsigned tag, unsigned revision, unsigned length, char fill = '\0')
{
    // Forwards to the fixture with a payload of length copies of fill. The data block is a 3-byte
    // header (tag, revision, payload length) plus that payload, so dataBlock(0x03, 0, 20) is 23
    // bytes.
    return DidFixture::dataBlock(tag, revision, QByteArray(int(length), fill));
}

// One data block's header as the map reports it, so that whole maps can be compared with == in
// randomSequences.
struct MapEntry
{
    unsigned tag, revision, length;
    // All three fields must match: two blocks with the same tag but a different revision or
    // payload length count as different entries.
    bool operator==(const MapEntry &o) const
    {
        return tag == o.tag && revision == o.revision && length == o.length;
    }
};

// Reads the header of every mapped data block in index order; the map stops at
// GetNumOfDataBlocks(), so unmapped trailing bytes never appear here.
QVector<MapEntry> mapOf(const DisplayIDBlock &b)
{
    QVector<MapEntry> map;
    for (unsigned i = 0; i < b.GetNumOfDataBlocks(); ++i) {
        DisplayID_Block_Header h;
        b.GetDisplayBlockHeader(i, &h);
        map.append({h.tag, h.revision, h.payloadLength});
    }
    return map;
}

} // namespace

// The slots ending in _data build QTest row tables; the slot of the same name without the suffix
// runs once per row.
class tst_DisplayIDBlock : public QObject
{
    Q_OBJECT

private slots:
    void recognition_data();
    void recognition();
    void emptySections();
    void newBlockHeaders_data();
    void newBlockHeaders();
    void supportRules();
    void paddedSectionKeepsLength();
    void addRemoveRestoresFreeBytes();
    void mapLimits();
    void growthRefusedWhenFull();
    void keptBytesBehindSection_data();
    void keptBytesBehindSection();
    void baseSectionMovesExtensions();
    void sectionCutByItsLength_data();
    void sectionCutByItsLength();
    void randomSequences_data();
    void randomSequences();
    void samplesMatchReferenceDecoder();
};

// Each row gives a buffer, the size the checks are told, and whether it should be recognised as a
// base section, an extension section, or neither.
void tst_DisplayIDBlock::recognition_data()
{
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("base");
    QTest::addColumn<bool>("extension");

    // A 23-byte data block (3-byte header, 20-byte payload) used as content wherever a section
    // needs some.
    const QByteArray t1 = dataBlock(0x03, 0, 20);
    // An empty section is the 4 header bytes plus its checksum: 5 bytes, which exactly fills a
    // 5-byte buffer.
    QTest::newRow("base 1.2 empty") << section(0x12, 0, 2, {}, 5) << 5 << true << false;
    QTest::newRow("base 1.1") << section(0x11, 23, 3, t1, 512) << 512 << true << false;
    QTest::newRow("base 1.3") << section(0x13, 23, 3, t1, 512) << 512 << true << false;
    QTest::newRow("base version 1.0") << section(0x10, 0, 2, {}, 512) << 512 << false << false;
    QTest::newRow("base version 1.4") << section(0x14, 0, 2, {}, 512) << 512 << false << false;
    QTest::newRow("base version 2.0") << section(0x20, 0, 2, {}, 512) << 512 << false << false;
    // Product type 0: not a base section, but a stand-alone extension section.
    QTest::newRow("base product type 0") << section(0x12, 0, 0, {}, 512) << 512 << false << true;
    // A base section may declare up to 251 bytes of data; 252 is refused even though the 512-byte
    // buffer would hold it.
    QTest::newRow("base length 251") << section(0x12, 251, 2, {}, 512) << 512 << true << false;
    QTest::newRow("base length 252") << section(0x12, 252, 2, {}, 512) << 512 << false << false;
    // Length 23 plus header and checksum is 28 bytes; with a 27-byte buffer the checksum would lie
    // outside it.
    QTest::newRow("base fits exactly") << section(0x12, 23, 2, t1, 28) << 28 << true << false;
    QTest::newRow("base checksum outside") << section(0x12, 23, 2, t1, 27) << 27 << false << false;
    QTest::newRow("base below 5 bytes") << section(0x12, 0, 2, {}, 4) << 4 << false << false;

    // A wrapped section starts after one tag byte: 1 + 4 + 121 + checksum ends at byte 126,
    // leaving byte 127 for the EDID block's checksum.
    QTest::newRow("wrapped 1.3 padded") << wrapped(0x13, 121, 0, t1) << 128 << false << true;
    // Inside an EDID block a non-zero product type still counts as an extension, not a base
    // section.
    QTest::newRow("wrapped 1.2 product type 3")
        << wrapped(0x12, 121, 3, t1) << 128 << false << true;
    QTest::newRow("wrapped length 23") << wrapped(0x12, 23, 0, t1) << 128 << false << true;
    // With length 122 the section checksum would land on byte 127, the block's own checksum, so it
    // is refused.
    QTest::newRow("wrapped length 122") << wrapped(0x12, 122, 0, t1) << 128 << false << false;
    QTest::newRow("wrapped version 2.0") << wrapped(0x20, 121, 0, t1) << 128 << false << false;
    QTest::newRow("wrapped version 1.0") << wrapped(0x10, 121, 0, t1) << 128 << false << false;
    // One byte short of a full EDID block, so the wrapped form cannot be recognised.
    QTest::newRow("wrapped short buffer")
        << wrapped(0x12, 23, 0, t1).left(127) << 127 << false << false;
    // Stand-alone: 123 + 5 = 128 fills the block exactly; 124 runs one byte past it.
    QTest::newRow("stand-alone 123") << section(0x12, 123, 0, t1, 128) << 128 << false << true;
    QTest::newRow("stand-alone 124") << section(0x12, 124, 0, t1, 128) << 128 << false << false;
    // A non-zero product type with no wrapper makes the same bytes a base section.
    QTest::newRow("stand-alone product type")
        << section(0x12, 23, 3, t1, 128) << 128 << true << false;
    // An EDID base block header is neither kind.
    QTest::newRow("EDID base block")
        << QByteArray::fromHex("00ffffffffffff00") + QByteArray(120, 0) << 128 << false << false;
}

// Checks the static recognisers first, then that an object built over the same bytes agrees with
// them.
void tst_DisplayIDBlock::recognition()
{
    QFETCH(QByteArray, buffer);
    QFETCH(int, size);
    QFETCH(bool, base);
    QFETCH(bool, extension);
    const auto *p = reinterpret_cast<const unsigned char *>(buffer.constData());
    QCOMPARE(DisplayIDBlock::IsDisplayIDBaseBlock(p, unsigned(size)), base);
    QCOMPARE(DisplayIDBlock::IsDisplayIDExtBlock(p, unsigned(size)), extension);

    const QByteArray before = buffer;
    // Built at offset 128, as if the buffer were the second block of an image.
    DisplayIDBlock block(bytes(buffer), unsigned(size), 128, nullptr);
    // An unrecognised buffer yields an object with block size 0.
    QCOMPARE(block.GetBlockSize() != 0, base || extension);
    QCOMPARE(block.IsBaseBlock(), base);
    if (extension) {
        QCOMPARE(block.GetBlockSize(), 128u);
        // A wrapped section begins one byte after the 0x70 tag byte, so its start is 129; a
        // stand-alone section starts at the offset itself, 128.
        QCOMPARE(block.GetStartOffset(), buffer.at(0) == char(0x70) ? 129u : 128u);
    }
    // Every mutator must leave unrecognised bytes as they were; the comparison with the copy taken
    // before proves it.
    if (!base && !extension) {
        // Never written.
        block.AddDataBlock(DidBlockType1Timing);
        block.RemoveDataBlock(0);
        block.SetNumOfExtensions(1);
        QCOMPARE(buffer, before);
    }
}

// Builds empty base, wrapped and stand-alone sections over filler and checks their size, free room
// and checksums.
void tst_DisplayIDBlock::emptySections()
{
    // The 0x5a filler makes any bytes the init leaves untouched visible.
    QByteArray base(512, '\x5a');
    QVERIFY(DisplayIDBlock::InitBaseBlockBuffer(bytes(base), 512, 0x12));
    QVERIFY(DisplayIDBlock::IsDisplayIDBaseBlock(bytes(base), 512));
    QVERIFY(sumsToZero(bytes(base), 5));
    // Bytes behind the section that are not zero are no room for it.
    QCOMPARE(DisplayIDBlock(bytes(base), 512, 0, nullptr).GetNumOfAvailableBytes(), 0u);
    // Zeroing everything behind the section frees the full 251 bytes a base section may hold.
    base.replace(5, 507, QByteArray(507, '\0'));
    DisplayIDBlock b(bytes(base), 512, 0, nullptr);
    QCOMPARE(b.GetBlockSize(), 5u);
    QCOMPARE(b.GetDIDBlockSize(), 5u);
    QCOMPARE(b.GetNumOfDataBlocks(), 0u);
    QCOMPARE(b.GetNumOfAvailableBytes(), 251u);
    QVERIFY(b.SupportExtensions());
    // Four bytes cannot hold header plus checksum, so the init refuses.
    QVERIFY(!DisplayIDBlock::InitBaseBlockBuffer(bytes(base), 4, 0x12));

    // With false the init writes the wrapped form: a tag byte, the section, and an EDID block
    // checksum at byte 127.
    QByteArray ext(128, '\x5a');
    QVERIFY(DisplayIDBlock::InitExtBlockBuffer(bytes(ext), 128, 0x12, false));
    QVERIFY(DisplayIDBlock::IsDisplayIDExtBlock(bytes(ext), 128));
    QVERIFY(!DisplayIDBlock::IsDisplayIDBaseBlock(bytes(ext), 128));
    // Two checksums hold: the 5-byte section from byte 1, and all 128 bytes of the block.
    QVERIFY(sumsToZero(bytes(ext) + 1, 5));
    QVERIFY(sumsToZero(bytes(ext), 128));
    // Puts the first 128 bytes of a sample ahead of the new block so that edid-decode gets a whole
    // image to check both checksums in.
    const QByteArray withBase = VyrTest::readSample("displayid13-boe0aba-1.bin").left(128) + ext;
    DisplayIDBlock e(bytes(ext), 128, 256, nullptr);
    // Offset 256 plus the tag byte.
    QCOMPARE(e.GetStartOffset(), 257u);
    QCOMPARE(e.GetBlockSize(), 128u);
    // 121 is the largest data area a wrapped section can have (see "wrapped length 122").
    QCOMPARE(e.GetNumOfAvailableBytes(), 121u);
    QVERIFY(!e.SupportExtensions());
    QVERIFY(!DisplayIDBlock::InitExtBlockBuffer(bytes(ext), 127, 0x12, false));

    // With true the section is written stand-alone, starting at byte 0.
    QByteArray alone(128, '\0');
    QVERIFY(DisplayIDBlock::InitExtBlockBuffer(bytes(alone), 128, 0x13, true));
    DisplayIDBlock s(bytes(alone), 128, 0, nullptr);
    QCOMPARE(s.GetVersion(), 0x13u);
    QCOMPARE(s.GetStartOffset(), 0u);
    // 128 bytes minus 5 of header and checksum.
    QCOMPARE(s.GetNumOfAvailableBytes(), 123u);
    VYR_REQUIRE_EDID_DECODE();
    QVERIFY(VyrTest::edidDecodeChecksumsOk(withBase));
}

void tst_DisplayIDBlock::newBlockHeaders_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("header");
    QTest::newRow("Type I 1.2") << 0x12 << int(DidBlockType1Timing)
                                << QByteArray::fromHex("030014");
    QTest::newRow("Type I 1.1") << 0x11 << int(DidBlockType1Timing)
                                << QByteArray::fromHex("030114");
    QTest::newRow("Type III 1.1") << 0x11 << int(DidBlockType3Timing)
                                  << QByteArray::fromHex("050103");
    QTest::newRow("Type IV 1.2") << 0x12 << int(DidBlockType4Timing)
                                 << QByteArray::fromHex("060101");
    QTest::newRow("Type IV 1.1") << 0x11 << int(DidBlockType4Timing)
                                 << QByteArray::fromHex("060001");
    QTest::newRow("colour") << 0x12 << int(DidBlockColorChars) << QByteArray::fromHex("020104");
    QTest::newRow("serial") << 0x12 << int(DidBlockSerialNumber) << QByteArray::fromHex("0a0000");
    QTest::newRow("vendor") << 0x13 << int(DidBlockVendorSpecific) << QByteArray::fromHex("7f0003");
    QTest::newRow("tiled") << 0x12 << int(DidBlockTiledDisplay) << QByteArray::fromHex("120016");
    QTest::newRow("stereo 1.2") << 0x12 << int(DidBlockStereoInterface)
                                << QByteArray::fromHex("100103");
    QTest::newRow("stereo 1.1") << 0x11 << int(DidBlockStereoInterface)
                                << QByteArray::fromHex("100003");
}

// Adds one block of the given kind to an empty wrapped section at byte 128 of a 256-byte image and
// checks where it lands.
void tst_DisplayIDBlock::newBlockHeaders()
{
    QFETCH(int, version);
    QFETCH(int, kind);
    QFETCH(QByteArray, header);
    QByteArray image(256, '\0');
    DisplayIDBlock::InitExtBlockBuffer(bytes(image) + 128, 128, unsigned(version), false);
    DisplayIDBlock b(bytes(image) + 128, 128, 128, nullptr);
    b.AddDataBlock(DisplayBlockID(kind));
    QCOMPARE(b.GetNumOfDataBlocks(), 1u);
    const unsigned size = DisplayIDBlock::getMinDataBlockSize(DisplayBlockID(kind));
    // The data area starts at 133: 128, plus the tag byte, plus 4 section header bytes.
    QCOMPARE(image.mid(133, 3), header);
    // The section was empty, so its length byte at 130 now equals the block's minimum size, header
    // included.
    QCOMPARE(unsigned(quint8(image.at(130))), size); // section length
    // The section checksum covers 5 + size bytes from byte 129.
    QVERIFY(sumsToZero(bytes(image) + 129, 5 + size));
    QVERIFY(sumsToZero(bytes(image) + 128, 128));
    QCOMPARE(b.GetNumOfAvailableBytes(), 121u - size);
    QCOMPARE(b.GetDataBlockTag(0), unsigned(quint8(header.at(0))));
    // An index past the last block returns 256, a value no one-byte tag can take.
    QCOMPARE(b.GetDataBlockTag(1), 256u);
}

// Checks which block kinds a section accepts, depending on version, on base or extension, and on
// what it already holds.
void tst_DisplayIDBlock::supportRules()
{
    QByteArray image(256, '\0');
    DisplayIDBlock::InitExtBlockBuffer(bytes(image) + 128, 128, 0x11, false);
    DisplayIDBlock v11(bytes(image) + 128, 128, 128, nullptr);
    QVERIFY(!v11.IsDataBlockSupported(DidBlockType5Timing));
    QVERIFY(!v11.IsDataBlockSupported(DidBlockType6Timing));
    QVERIFY(!v11.IsDataBlockSupported(DidBlockTiledDisplay));
    QVERIFY(!v11.IsDataBlockSupported(DidBlockProductId)); // extension section
    QVERIFY(v11.IsDataBlockSupported(DidBlockDisplayParams));
    v11.AddDataBlock(DidBlockDisplayParams);
    // Display parameters are accepted once; after one is added it is no longer supported.
    QVERIFY(!v11.IsDataBlockSupported(DidBlockDisplayParams));
    QCOMPARE(v11.GetNumOfDisplayParamsBlocks(), 1u);
    QVERIFY(v11.IsDataBlockSupported(DidBlockType1Timing));

    // A base section of version 1.3 accepts product ID and Type VI blocks, both refused above.
    QByteArray base(512, '\0');
    DisplayIDBlock::InitBaseBlockBuffer(bytes(base), 512, 0x13);
    DisplayIDBlock b(bytes(base), 512, 0, nullptr);
    QVERIFY(b.IsDataBlockSupported(DidBlockProductId));
    QVERIFY(b.IsDataBlockSupported(DidBlockType6Timing));

    // Transfer characteristics are never added; only the checksum is recomputed.
    const QByteArray before = snapshot(base);
    // Transfer characteristics are never added, so the buffer stays as it was.
    b.AddDataBlock(DidBlockTransferChars);
    QCOMPARE(base, before);
    QCOMPARE(DisplayIDBlock::getMinDataBlockSize(DidBlockTransferChars), 4u);
    // Kinds with no known minimum size report 0.
    QCOMPARE(DisplayIDBlock::getMinDataBlockSize(DisplayBlockID(22)), 0u);
    QCOMPARE(DisplayIDBlock::getMinDataBlockSize(DidBlockNone), 0u);

    // Mandatory blocks of a display product type.
    DisplayID_Section_Header h;
    h.productType = 3;
    // Sets the product type byte to 3 before the mandatory blocks are added for it.
    b.SetProductTypeIdentifier(&h);
    b.AddMandatoryBlocks(&h);
    QCOMPARE(b.GetNumOfDataBlocks(), 3u);
    QCOMPARE(b.GetDataBlockTag(0), 0x01u);
    QCOMPARE(b.GetDataBlockTag(1), 0x02u);
    QCOMPARE(b.GetDataBlockTag(2), 0x03u);
    QCOMPARE(base.at(2), char(3));
    // Data area at 4, display parameters take 15 bytes, then 3 bytes of colour header: the first
    // colour payload byte says one white point.
    QCOMPARE(base.mid(4 + 15 + 3, 1), QByteArray::fromHex("01")); // one white point
    QVERIFY(sumsToZero(bytes(base), b.GetDIDBlockSize()));
    // Product type 0 would turn the base section into an extension section, so the byte stays 3.
    h.productType = 0; // would make the base section unrecognisable
    b.SetProductTypeIdentifier(&h);
    QCOMPARE(base.at(2), char(3));
}

// A wrapped section whose declared length 121 is padding beyond its content; adding and removing
// blocks must not change that length.
void tst_DisplayIDBlock::paddedSectionKeepsLength()
{
    // The content is one 6-byte vendor block, so 121 - 6 bytes are free.
    QByteArray image = wrapped(0x12, 121, 3, dataBlock(0x7f, 0, 3, '\x11'));
    DisplayIDBlock b(bytes(image), 128, 128, nullptr);
    QCOMPARE(b.GetNumOfAvailableBytes(), 121u - 6u);
    b.AddDataBlock(DidBlockType1Timing);
    // The length byte stays 121: new content goes into the padding.
    QCOMPARE(image.at(2), char(121));
    QCOMPARE(b.GetNumOfDataBlocks(), 2u);
    QCOMPARE(image.mid(5 + 6, 3), QByteArray::fromHex("030014"));
    QCOMPARE(b.GetNumOfAvailableBytes(), 121u - 6u - 23u);
    // The section checksum covers 5 + 121 = 126 bytes from byte 1.
    QVERIFY(sumsToZero(bytes(image) + 1, 126));
    QVERIFY(sumsToZero(bytes(image), 128));
    b.RemoveDataBlock(1);
    QCOMPARE(image.at(2), char(121));
    // Removing the last block zeros its bytes back into padding.
    QCOMPARE(image.mid(5 + 6, 121 - 6), QByteArray(121 - 6, '\0'));
    b.RemoveDataBlock(0);
    QCOMPARE(image.mid(5, 121), QByteArray(121, '\0'));
    QCOMPARE(b.GetNumOfAvailableBytes(), 121u);
    QVERIFY(sumsToZero(bytes(image), 128));
}

// In a section that tracks its content (not padded), a remove must undo an add byte for byte.
void tst_DisplayIDBlock::addRemoveRestoresFreeBytes()
{
    QByteArray image(256, '\0');
    DisplayIDBlock::InitExtBlockBuffer(bytes(image) + 128, 128, 0x12, false);
    DisplayIDBlock b(bytes(image) + 128, 128, 128, nullptr);
    b.AddDataBlock(DidBlockVesaTimings);
    const unsigned free = b.GetNumOfAvailableBytes();
    const QByteArray before = snapshot(image);
    b.AddDataBlock(DidBlockDisplayParams); // 15 bytes
    QCOMPARE(b.GetNumOfAvailableBytes(), free - 15);
    b.RemoveDataBlock(1);
    QCOMPARE(b.GetNumOfAvailableBytes(), free);
    // Equal to the snapshot: the bytes and checksums are back where they were.
    QCOMPARE(image, before);
    b.AddDataBlock(DidBlockDisplayParams);
    // Removing block 0 shifts the display parameters block to the start of the data area.
    b.RemoveDataBlock(0); // the later block moves down
    // 01 00 0c is display parameters with a 12-byte payload, 15 bytes in all, which is now the
    // whole section length.
    QCOMPARE(image.mid(133, 3), QByteArray::fromHex("01000c"));
    QCOMPARE(unsigned(quint8(image.at(130))), 15u);
    QVERIFY(sumsToZero(bytes(image) + 128, 128));
}

// Checks how far the data-block map reaches: its 17-entry limit, headers cut by the section end,
// and payloads that run past it.
void tst_DisplayIDBlock::mapLimits()
{
    // 20 empty serial-number blocks: the map holds 17, the rest count as used.
    QByteArray data;
    for (int i = 0; i < 20; ++i)
        data += dataBlock(0x0b, 0, 0);
    // 20 blocks of 3 bytes give a declared length of 60.
    QByteArray image = wrapped(0x12, 60, 0, data);
    DisplayIDBlock b(bytes(image), 128, 0, nullptr);
    QCOMPARE(b.GetNumOfDataBlocks(), 17u);
    // Tag 0x0b blocks are counted by GetNumOfAsciiStringBlocks.
    QCOMPARE(b.GetNumOfAsciiStringBlocks(), 17u);
    // The three unmapped blocks still occupy bytes, so free is 121 - 60 = 61.
    QCOMPARE(b.GetNumOfAvailableBytes(), 121u - 60u);
    // Room is left, but the map is full, so no block may be added and the add below changes
    // nothing.
    QVERIFY(!b.AllowNewDataBlocks());
    const QByteArray before = snapshot(image);
    b.AddDataBlock(DidBlockAsciiString);
    QCOMPARE(image, before);

    // A zero-payload block that ends the data area is mapped; a header cut by the end is not.
    QByteArray tail = wrapped(0x12, 6, 0, dataBlock(0x0a, 0, 0) + dataBlock(0x0b, 0, 0));
    DisplayIDBlock t(bytes(tail), 128, 0, nullptr);
    QCOMPARE(t.GetNumOfDataBlocks(), 2u);
    // Length 5 cuts the second header after two bytes, so only the first block is mapped.
    QByteArray cut = wrapped(0x12, 5, 0, dataBlock(0x0a, 0, 0) + dataBlock(0x0b, 0, 0));
    DisplayIDBlock c(bytes(cut), 128, 0, nullptr);
    QCOMPARE(c.GetNumOfDataBlocks(), 1u);

    // A payload running past the data area ends the map; its bytes are not free, nor are those
    // it left behind the section, which are kept.
    QByteArray over = wrapped(0x12, 30, 0, dataBlock(0x7f, 0, 3, 1) + dataBlock(0x03, 0, 40, 1));
    DisplayIDBlock kept(bytes(over), 128, 0, nullptr);
    // The overrunning block ends the map, leaving only the vendor block.
    QCOMPARE(kept.GetNumOfDataBlocks(), 1u);
    QCOMPARE(kept.GetNumOfAvailableBytes(), 0u);
    // Ignoring the kept bytes, the free room would be 121 - 30 = 91.
    QCOMPARE(kept.GetNumOfAvailableBytesIgnoringKept(), 121u - 30u);
    const QByteArray overBefore = snapshot(over);
    kept.AddDataBlock(DidBlockSerialNumber);
    QCOMPARE(over, overBefore);
    // With zeros behind the section it grows over them.
    over.replace(1 + 35, 127 - 36, QByteArray(127 - 36, '\0'));
    DisplayIDBlock o(bytes(over), 128, 0, nullptr);
    QCOMPARE(o.GetNumOfDataBlocks(), 1u);
    QCOMPARE(o.GetNumOfAvailableBytes(), 121u - 30u);
    o.AddDataBlock(DidBlockSerialNumber);
    QCOMPARE(o.GetNumOfDataBlocks(), 2u);
    // The new 3-byte serial block went in at data offset 6, and the 24 bytes of the unmapped block
    // that were inside the area moved up by 3 to offset 9.
    QCOMPARE(over.mid(5 + 9, 24), dataBlock(0x03, 0, 40, 1).left(24)); // moved, not overwritten
}

// Each row gives a buffer, the room expected free, the position and size of the non-zero bytes
// kept behind the section, and how many extension sections a base section holds.
void tst_DisplayIDBlock::keptBytesBehindSection_data()
{
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<unsigned>("free");
    QTest::addColumn<unsigned>("keptStart"); // in the buffer; 0: none kept
    QTest::addColumn<unsigned>("keptLength");
    QTest::addColumn<int>("held"); // extension sections behind a base section; -1: all announced

    const QByteArray productId = dataBlock(0x00, 0, 12);
    // A second section right behind the first one's checksum: no room at all.
    QTest::newRow("second section in the block") << twoSectionsBlock() << 0u << 21u << 13u << -1;
    // The same ten zero bytes further on: those are the room.
    QByteArray gap = wrapped(0x12, 15, 0, productId);
    // Moving the second section to byte 31 leaves zeros at bytes 21 to 30, which are the room.
    gap.replace(31, 13, twoSectionsBlock().mid(21, 13));
    QTest::newRow("second section after ten zeros") << gap << 10u << 31u << 13u << -1;
    QTest::newRow("zeros behind the section")
        << wrapped(0x12, 15, 0, productId) << 106u << 0u << 0u << -1;
    QByteArray standAlone = section(0x12, 0, 0, {}, 128);
    // The 5-byte stand-alone section ends at byte 4; byte 100 limits the room to bytes 5 to 99, 95
    // bytes.
    standAlone[100] = '\x01';
    QTest::newRow("stand-alone, one byte behind") << standAlone << 95u << 100u << 1u << -1;
    // The extension section behind a base section moves with it; a byte behind that is kept.
    QByteArray base = section(0x12, 0, 2, {}, 512, 1);
    // A 5-byte extension section placed right behind the base section, inside the 128 bytes it
    // holds.
    base.replace(5, 5, section(0x12, 0, 0, {}, 5));
    base[140] = '\x01';
    base[141] = '\x02';
    // The held extension fills bytes 5 to 132, so the room is bytes 133 to 139, 7 bytes, before
    // the kept byte at 140.
    QTest::newRow("base, bytes behind its extension") << base << 7u << 140u << 2u << -1;
    // Of two extension sections announced one stands behind the base section: a byte where the
    // second would stand is kept (the room up to it, 200 - 133, is free).
    QByteArray absent = section(0x12, 0, 2, {}, 512, 2);
    absent.replace(5, 5, section(0x12, 0, 0, {}, 5));
    absent[200] = '\xCD';
    QTest::newRow("base, a byte in the room of an absent extension")
        << absent << 67u << 200u << 1u << 1;
}

// Bytes behind a section that are not zero are never taken for free space: the section grows
// only up to them, and what would need them is refused with nothing changed.
void tst_DisplayIDBlock::keptBytesBehindSection()
{
    QFETCH(QByteArray, buffer);
    QFETCH(unsigned, free);
    QFETCH(unsigned, keptStart);
    QFETCH(unsigned, keptLength);
    QFETCH(int, held);
    // The whole buffer is given, at offset 0.
    ResizableBlock b(bytes(buffer), unsigned(buffer.size()), 0, nullptr);
    if (held >= 0)
        b.SetHeldExtensionBytes(unsigned(held) * 128);
    QVERIFY(b.GetBlockSize() != 0);
    QCOMPARE(b.GetNumOfAvailableBytes(), free);
    const DisplayIDBlock::KeptBytes kept = b.keptBytes();
    QCOMPARE(kept.start, keptLength > 0 ? keptStart : 0u);
    QCOMPARE(kept.length, keptLength);
    // Kept bytes must show up as room that would otherwise be free.
    QCOMPARE(b.GetNumOfAvailableBytesIgnoringKept() > free, keptLength > 0);

    const QByteArray before = snapshot(buffer);
    // A display parameters block needs 15 bytes; with less room it must be refused with nothing
    // changed.
    if (free < 15) {
        b.AddDataBlock(DidBlockDisplayParams);
        QCOMPARE(buffer.toHex(), before.toHex());
    }
    if (b.GetNumOfDataBlocks() > 0) {
        // Growing past the room must fail and change nothing.
        QVERIFY(!b.resizePayload(0, int(free) + 1));
        QCOMPARE(buffer.toHex(), before.toHex());
    }
    // What fits goes in front of the kept bytes, which stay where they are.
    while (b.GetNumOfAvailableBytes() >= 3 && b.GetNumOfDataBlocks() < 17)
        b.AddDataBlock(DidBlockAsciiString);
    // The kept bytes are the same at the same place.
    QCOMPARE(buffer.mid(int(keptStart), int(keptLength)).toHex(),
             before.mid(int(keptStart), int(keptLength)).toHex());
}

// Checks that adds and resizes needing more room than is left fail with nothing changed, in a
// wrapped and a base section.
void tst_DisplayIDBlock::growthRefusedWhenFull()
{
    QByteArray image(256, '\0');
    DisplayIDBlock::InitExtBlockBuffer(bytes(image) + 128, 128, 0x12, false);
    ResizableBlock b(bytes(image) + 128, 128, 128, nullptr);
    for (int i = 0; i < 5; ++i)
        b.AddDataBlock(DidBlockType1Timing); // 5 x 23 = 115
    // 121 - 115 leaves 6 bytes.
    QCOMPARE(b.GetNumOfAvailableBytes(), 6u);
    QByteArray before = snapshot(image);
    b.AddDataBlock(DidBlockType1Timing);
    b.AddDataBlock(DidBlockDisplayParams);
    QVERIFY(!b.resizePayload(0, 7));
    QCOMPARE(image, before);
    // Growing block 0 by all 6 free bytes brings the length byte to 121.
    QVERIFY(b.resizePayload(0, 6));
    QCOMPARE(b.GetNumOfAvailableBytes(), 0u);
    QCOMPARE(unsigned(quint8(image.at(130))), 121u);
    before = snapshot(image);
    // Even a 3-byte serial block no longer fits.
    b.AddDataBlock(DidBlockSerialNumber);
    QVERIFY(!b.resizePayload(4, 1));
    QCOMPARE(image, before);
    // Block 0 now has a 26-byte payload (20 + 6), so -27 would leave -1.
    QVERIFY(!b.resizePayload(0, -27)); // payload cannot become negative
    QCOMPARE(image, before);

    // A base section stays within its maximum of 251 bytes.
    QByteArray base(512, '\0');
    DisplayIDBlock::InitBaseBlockBuffer(bytes(base), 512, 0x12);
    ResizableBlock s(bytes(base), 512, 0, nullptr);
    // The vendor block is 6 bytes (3-byte payload); growing it by 240 gives a section length of
    // 246, leaving 5 of 251.
    s.AddDataBlock(DidBlockVendorSpecific);
    QVERIFY(s.resizePayload(0, 240));
    QCOMPARE(s.GetNumOfAvailableBytes(), 5u);
    QVERIFY(!s.resizePayload(0, 6));
    QCOMPARE(unsigned(quint8(base.at(1))), 246u);
}

// Checks that the 256 bytes of two extension sections behind a base section move as the base
// section grows and shrinks.
void tst_DisplayIDBlock::baseSectionMovesExtensions()
{
    // Base section followed by two stand-alone extension sections in a 512-byte buffer.
    QByteArray image(512, '\0');
    DisplayIDBlock::InitBaseBlockBuffer(bytes(image), 512, 0x12);
    image[3] = 2;
    // Setting the extension count at byte 3 changes the header, so the checksum at byte 4 is
    // recomputed over the first 4 bytes.
    image[4] = char(DataBlock::computeOneByteCheckSum(bytes(image), 4));
    QByteArray behind(256, '\0');
    for (int i = 0; i < behind.size(); ++i)
        behind[i] = char(i * 7 + 3);
    image.replace(5, 256, behind);
    ResizableBlock b(bytes(image), 512, 0, nullptr);
    QCOMPARE(b.GetNumOfExtensions(), 2u);
    // 251 bytes of room: what is left of the 512 after the section and its extensions.
    QCOMPARE(b.GetNumOfAvailableBytes(), 512u - 5u - 256u);
    b.AddDataBlock(DidBlockType1Timing);
    QCOMPARE(image.mid(28, 256), behind);
    QVERIFY(b.resizePayload(0, 100));
    // The resize leaves the payload bytes to the caller, so the checksum is recomputed here.
    b.RecalcCheckSum();
    // The section is now 23 + 100 = 123 bytes, so the extensions start at 5 + 123 = 128.
    QCOMPARE(image.mid(128, 256), behind);
    QVERIFY(sumsToZero(bytes(image), b.GetDIDBlockSize()));
    QCOMPARE(b.GetNumOfAvailableBytes(), 512u - 5u - 256u - 123u);
    QVERIFY(!b.resizePayload(0, int(b.GetNumOfAvailableBytes()) + 1));
    // Growing by all the room pushes the extensions to the last 256 bytes of the buffer.
    QVERIFY(b.resizePayload(0, int(b.GetNumOfAvailableBytes())));
    QCOMPARE(image.mid(512 - 256), behind);
    b.RemoveDataBlock(0);
    // Removing the only block shrinks the section to 5 bytes, brings the extensions back to 5 and
    // zeros what they left.
    QCOMPARE(image.mid(5, 256), behind);
    QCOMPARE(image.mid(261), QByteArray(512 - 261, '\0'));
    QCOMPARE(b.GetBlockSize(), 5u);
}

// Each row gives bytes, the position of the section's length byte, a new length written there
// after construction, the room the object has, and whether the section is then cut.
void tst_DisplayIDBlock::sectionCutByItsLength_data()
{
    QTest::addColumn<QByteArray>("given"); // the bytes the object is built over, all it is given
    QTest::addColumn<int>("lengthByte");   // where the section's length byte is in them
    QTest::addColumn<int>("length");       // what the length byte says once the object is built
    QTest::addColumn<unsigned>("room");
    QTest::addColumn<bool>("cut");

    const QByteArray standAlone = section(0x12, 0, 0, {}, 128);
    // The first 25 bytes of a base section: a 20-byte data area plus 5.
    const QByteArray base = productIdSectionImage().left(25);
    const QByteArray inBlock = wrapped(0x12, 0, 0, {});
    // 123 + 5 ends at byte 127, the last byte given.
    QTest::newRow("stand-alone, checksum at byte 127") << standAlone << 1 << 123 << 128u << false;
    QTest::newRow("stand-alone, one byte past its block") << standAlone << 1 << 124 << 128u << true;
    // 0xEE is 238, far past the 128 bytes.
    QTest::newRow("stand-alone, checksum read as the length")
        << standAlone << 1 << 0xEE << 128u << true;
    QTest::newRow("wrapped, checksum at byte 126") << inBlock << 2 << 121 << 126u << false;
    // 122 would put the section checksum on byte 127, the block's own checksum.
    QTest::newRow("wrapped, checksum at the block's") << inBlock << 2 << 122 << 126u << true;
    QTest::newRow("base of 25 bytes given, as read") << base << 1 << 20 << 25u << false;
    // 21 + 5 = 26, one byte more than the 25 given.
    QTest::newRow("base of 25 bytes given, one byte more") << base << 1 << 21 << 25u << true;
}

// A section whose length byte, changed behind its object's back (as the blocks behind a base
// section move when it shrinks), runs it past the bytes the object holds is cut: it has no
// checksum to read, sum or write, and takes no new data block. The bytes are fenced, so a read
// past them stops the test.
void tst_DisplayIDBlock::sectionCutByItsLength()
{
    QFETCH(QByteArray, given);
    QFETCH(int, lengthByte);
    QFETCH(int, length);
    QFETCH(unsigned, room);
    QFETCH(bool, cut);
    // The fenced copy holds exactly the given bytes.
    FencedBytes fenced(given, given.size());
    unsigned char *data = fenced.data();
    DisplayIDBlock block(data, unsigned(given.size()), 0, nullptr);
    QVERIFY(block.GetBlockSize() != 0);
    QVERIFY(!block.IsSectionCut());
    // The length byte is changed after construction.
    data[lengthByte] = quint8(length);

    QCOMPARE(block.GetSectionRoom(), room);
    QCOMPARE(block.IsSectionCut(), cut);
    // The reported size follows the length byte, cut or not.
    QCOMPARE(block.GetDIDBlockSize(), unsigned(length) + 5);
    // 0 for a stand-alone or base section, 1 for a wrapped one.
    const int first = lengthByte - 1; // the section's first byte
    const QByteArray before = fenced.bytes();
    if (!cut) {
        // The section checksum is the byte after the data area: first + 4 + length.
        QCOMPARE(block.GetChecksum(), unsigned(data[first + 4 + length]));
        block.RecalcCheckSum();
        QVERIFY(sumsToZero(data + first, unsigned(length) + 5));
        QCOMPARE(block.GetComputedChecksum(), block.GetChecksum());
        return;
    }
    // A cut section reports checksums of 0 and no kept bytes.
    QCOMPARE(block.GetChecksum(), 0u);
    QCOMPARE(block.GetComputedChecksum(), 0u);
    QCOMPARE(block.keptBytes().length, 0u);
    // Each mutator is called so that the fence and the comparison below can catch any write.
    block.RecalcCheckSum();
    block.SetNumOfExtensions(0);
    block.AddDataBlock(DidBlockSerialNumber);
    QCOMPARE(block.GetNumOfAvailableBytes(), 0u);
    QVERIFY(!block.AllowNewDataBlocks());
    // Only the checksum of an EDID block that wraps the section may change.
    QByteArray after = fenced.bytes();
    // A wrapped section may rewrite the block checksum at 127; it must still sum to zero, and it
    // is put back before comparing the rest.
    if (first == 1) {
        QVERIFY(sumsToZero(data, 128));
        after[127] = before.at(127);
    }
    QCOMPARE(after, before);
}

// Five layouts, three seeds each: 15 rows.
void tst_DisplayIDBlock::randomSequences_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<quint32>("seed");
    const char *names[] = {"wrapped empty", "wrapped padded", "stand-alone", "base with extensions",
                           "base alone"};
    for (int layout = 0; layout < 5; ++layout) {
        for (quint32 seed : {1u, 77u, 4242u}) {
            QTest::newRow(qPrintable(
                QStringLiteral("%1 seed %2").arg(QLatin1String(names[layout])).arg(seed)))
                << layout << seed;
        }
    }
}

// Runs 400 random adds, removes and resizes over one section and, after each step, compares the
// object with a fresh one over the same bytes, with a shadow copy of every block, and with the
// bytes outside the section.
void tst_DisplayIDBlock::randomSequences()
{
    QFETCH(int, layout);
    QFETCH(quint32, seed);
    QRandomGenerator rng(seed);

    // The image is filled with noise; the section is put in place over it.
    QByteArray image(512, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(rng.bounded(256));
    // Defaults for the wrapped and stand-alone layouts: the section lies in the second 128-byte
    // block.
    unsigned offset = 128;
    unsigned size = 128;
    unsigned extensions = 0;
    switch (layout) {
    case 0:
        image.replace(128, 128, wrapped(0x12, 0, 3, {}));
        break;
    case 1:
        image.replace(128, 128, wrapped(0x13, 121, 0, {}));
        break;
    case 2:
        image.replace(128, 128, section(0x12, 0, 0, {}, 128));
        break;
    case 3:
        extensions = 2;
        offset = 0;
        size = 512;
        // A 5-byte base section announcing two extensions; the 256 noise bytes behind it stand for
        // them.
        image.replace(0, 5, section(0x12, 0, 2, {}, 5, extensions));
        break;
    default:
        offset = 0;
        size = 512;
        // A base section with product type 4 and no extensions; the noise behind it is not zero.
        image.replace(0, 5, section(0x12, 0, 4, {}, 5));
        break;
    }
    unsigned char *start = bytes(image) + offset;
    const bool wrappedLayout = layout < 2;
    // The section's first byte, past the 0x70 tag byte in the wrapped layouts.
    const unsigned char *sec = wrappedLayout ? start + 1 : start;
    const unsigned behindSize = 128 * extensions;
    // The noise standing for the extension sections, to be checked after every step.
    const QByteArray behind = image.mid(5, int(behindSize));

    ResizableBlock b(start, size, offset, nullptr);
    QVERIFY(b.GetBlockSize() != 0);
    QVector<QByteArray> shadow; // every data block, header and payload

    for (int step = 0; step < 400; ++step) {
        const QByteArray before = snapshot(image);
        // End of the area in use before the step: section, tag byte when wrapped, and the bytes
        // that move with a base section.
        const unsigned oldEnd = b.GetDIDBlockSize() + (wrappedLayout ? 1 : 0) + behindSize;
        const unsigned freeBefore = b.GetNumOfAvailableBytes();
        // Out of 10, values 0 to 3 add, 4 and 5 remove, 6 to 9 resize.
        const int op = rng.bounded(10);
        QString what;
        if (op < 4) {
            // Any kind from 1 to 21.
            const auto kind = DisplayBlockID(1 + rng.bounded(21));
            const unsigned min = DisplayIDBlock::getMinDataBlockSize(kind);
            // The add should succeed when the minimum size fits the room, the map has fewer than
            // 17 entries, and the kind is not transfer characteristics, which is never added.
            const bool fits =
                min <= freeBefore && b.GetNumOfDataBlocks() < 17 && kind != DidBlockTransferChars;
            b.AddDataBlock(kind);
            what = QStringLiteral("add %1").arg(kind);
            if (fits) {
                unsigned off = 0;
                QVERIFY(b.calculateOffset(b.GetNumOfDataBlocks() - 1, off));
                // Copies the new block from the image: calculateOffset counts from the data area,
                // which starts 4 bytes after sec.
                shadow.append(QByteArray(reinterpret_cast<const char *>(sec) + 4 + off, int(min)));
                QCOMPARE(unsigned(quint8(shadow.last().at(0))), DisplayIDBlock::tagOfKind(kind));
                // The minimum size includes the 3-byte header, so the payload length byte plus 3
                // equals it.
                QCOMPARE(unsigned(quint8(shadow.last().at(2))) + 3, min);
            } else if (kind != DidBlockTransferChars) {
                // A failed add changes nothing; transfer characteristics are not checked here.
                QCOMPARE(image, before);
            }
        } else if (op < 6) {
            if (shadow.isEmpty())
                continue;
            const unsigned index = rng.bounded(unsigned(shadow.size()));
            b.RemoveDataBlock(index);
            shadow.removeAt(int(index));
            what = QStringLiteral("remove %1").arg(index);
        } else {
            if (shadow.isEmpty())
                continue;
            const unsigned index = rng.bounded(unsigned(shadow.size()));
            // A change from -20 to +20.
            const int change = int(rng.bounded(41)) - 20;
            const int length = quint8(shadow.at(int(index)).at(2));
            const bool ok = b.resizePayload(index, change);
            what = QStringLiteral("resize %1 by %2").arg(index).arg(change);
            // The resize should succeed when the new payload length fits 0 to 255 and any growth
            // fits the room that was free.
            const bool expected = length + change >= 0 && length + change <= 255
                                  && (change <= 0 || unsigned(change) <= freeBefore);
            QVERIFY2(ok == expected, qPrintable(what));
            if (ok) {
                // Payload bytes are written by the caller: fill them so moves are visible.
                QByteArray &blk = shadow[int(index)];
                blk[2] = char(length + change);
                if (change > 0)
                    blk += QByteArray(change, '\0');
                else
                    blk.chop(-change);
                unsigned off = 0;
                b.calculateOffset(index, off);
                for (int i = 3; i < blk.size(); ++i) {
                    blk[i] = char(rng.bounded(256));
                    start[(sec - start) + 4 + off + unsigned(i)] = quint8(blk.at(i));
                }
                // The payload was written behind the object's back, so the checksum must be
                // recomputed.
                b.RecalcCheckSum();
            } else {
                QCOMPARE(image, before);
            }
        }

        // The object agrees with a fresh one over the same bytes.
        DisplayIDBlock fresh(start, size, offset, nullptr);
        QVERIFY2(fresh.GetBlockSize() != 0, qPrintable(what));
        QVERIFY2(mapOf(fresh) == mapOf(b), qPrintable(what));
        QCOMPARE(fresh.GetNumOfAvailableBytes(), b.GetNumOfAvailableBytes());
        QCOMPARE(int(b.GetNumOfDataBlocks()), shadow.size());

        // The data area holds exactly the shadow blocks, then zeros.
        const unsigned length = sec[1];
        const QByteArray area(reinterpret_cast<const char *>(sec) + 4, int(length));
        QByteArray expected;
        for (const QByteArray &blk : shadow)
            expected += blk;
        // The shadow blocks, in order, must start the data area, and only zeros may follow.
        QVERIFY2(area.startsWith(expected), qPrintable(what));
        QVERIFY2(area.mid(expected.size()) == QByteArray(area.size() - expected.size(), '\0'),
                 qPrintable(what));

        // Both checksums.
        QVERIFY2(sumsToZero(sec, length + 5), qPrintable(what));
        // The EDID block checksum too when wrapped.
        if (wrappedLayout)
            QVERIFY(sumsToZero(start, 128));

        // No byte outside the section (and the sections behind a base section) changed.
        const unsigned newEnd = b.GetDIDBlockSize() + (wrappedLayout ? 1 : 0) + behindSize;
        // From the offset up to the larger end before and after, since growth and shrinking both
        // move bytes.
        const unsigned touched = offset + qMax(oldEnd, newEnd);
        for (unsigned i = 0; i < 512; ++i) {
            const bool inside = i >= offset && i < touched;
            // The EDID block checksum may change even outside the section.
            const bool blockChecksum = wrappedLayout && i == offset + 127;
            if (!inside && !blockChecksum && image.at(int(i)) != before.at(int(i)))
                QFAIL(qPrintable(QStringLiteral("%1 changed byte %2").arg(what).arg(i)));
        }
        // For a base section starting at 0, its size is where the extension bytes now begin; they
        // must be unchanged.
        if (behindSize > 0)
            QCOMPARE(image.mid(int(b.GetDIDBlockSize()), int(behindSize)), behind);
    }
}

// Checks the data-block map of every DisplayID version 1 section in the samples against
// edid-decode's report of the same bytes.
void tst_DisplayIDBlock::samplesMatchReferenceDecoder()
{
    if (!VyrTest::haveEdidDecode())
        VYR_SKIP("edid-decode is not installed");
    // Titles that edid-decode prints for the tags found in the samples.
    const QHash<unsigned, QString> titles = {
        {0x01, QStringLiteral("Display Parameters Data Block")},
        {0x02, QStringLiteral("Color Characteristics Data Block")},
        {0x03, QStringLiteral("Video Timing Modes Type 1 - Detailed Timings Data Block")},
        {0x0f, QStringLiteral("Display Interface Data Block")},
        {0x12, QStringLiteral("Tiled Display Topology Data Block")},
        {0x7f, QStringLiteral("Vendor-Specific Data Block (0x7f)")},
        {0x7e, QStringLiteral("Vendor-Specific Data Block (0x7e)")},
        {0x81, QStringLiteral("CTA-861 DisplayID Data Block")},
        {0x29, QStringLiteral("ContainerID Data Block")},
    };
    int sections = 0;
    for (const QString &name : VyrTest::sampleNames()) {
        const QByteArray file = VyrTest::readSample(name);
        QByteArray image = VyrTest::sampleImage(name);
        const QString report = VyrTest::edidDecode(file, {QStringLiteral("-s")});
        // Looks at blocks 1 to 3 that the file actually has.
        for (unsigned n = 1; n < 4 && 128 * n < unsigned(file.size()); ++n) {
            unsigned char *block = bytes(image) + 128 * n;
            // Only blocks starting with the 0x70 tag hold a DisplayID section.
            if (block[0] != 0x70)
                continue;
            // The room is what is left of the 512-byte image from this block on; the offset is the
            // block's start.
            DisplayIDBlock b(block, 512 - 128 * n, 128 * n, nullptr);
            // The high nibble of the version byte is the major version; only 1 is recognised.
            const bool version1 = (block[1] >> 4) == 1;
            QCOMPARE(b.GetBlockSize() != 0, version1);
            if (!version1)
                continue;
            ++sections;
            // The part of the report for this block.
            const QString part = reportPart(report, n);
            QVERIFY2(!part.isEmpty(), qPrintable(name));
            QVERIFY(part.contains(
                QStringLiteral("Version: %1.%2").arg(block[1] >> 4).arg(block[1] & 15)));

            int pos = 0;
            unsigned dtds = 0;
            unsigned mapped = 0;
            for (unsigned i = 0; i < b.GetNumOfDataBlocks(); ++i) {
                DisplayID_Block_Header h;
                b.GetDisplayBlockHeader(i, &h);
                QVERIFY2(titles.contains(h.tag),
                         qPrintable(QStringLiteral("%1 tag %2").arg(name).arg(h.tag)));
                const QString title = titles.value(h.tag);
                // Titles are searched from just past the previous match, so map order must match
                // report order; 0x7f blocks match on the title without the tag suffix.
                const int at = h.tag == 0x7f
                                   ? part.indexOf(QStringLiteral("Vendor-Specific Data Block"), pos)
                                   : part.indexOf(title, pos);
                QVERIFY2(at >= 0, qPrintable(QStringLiteral("%1: %2").arg(name, title)));
                pos = at + 1;
                if (h.tag == 0x03)
                    dtds += h.payloadLength / 20u;
                // Counts header and payload of each mapped block, giving how far the map reaches
                // into the data area.
                mapped += 3u + h.payloadLength;
            }
            QCOMPARE(unsigned(part.count(QStringLiteral("    DTD: "))), dtds);
            // The map covers the data area up to its zero padding.
            const unsigned length = block[2];
            // Any data-area bytes the map did not reach must be zero padding.
            for (unsigned i = mapped; i < length; ++i)
                QCOMPARE(block[5 + i], quint8(0));
            // Nothing in the report that the map missed.
            QVERIFY(!part.contains(QStringLiteral("Unknown DisplayID Data Block")));
        }
    }
    // At least 8 sections must have been checked, so the test cannot pass on too few samples.
    QVERIFY(sections >= 8);
}

// QTest main without a GUI application object.
QTEST_GUILESS_MAIN(tst_DisplayIDBlock)
#include "tst_displayidblock.moc"
