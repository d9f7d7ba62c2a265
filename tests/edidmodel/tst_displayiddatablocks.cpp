// DisplayID identification, display and interface data blocks: read -> write identity per
// kind, the variable-length writers, the stereo payload sizes and agreement with edid-decode.

#include "displayidfixtures.h"
#include "edidbytes.h"
#include "model/displayid/displayidblock.h"
#include "testskip.h"
#include "vyrtestutil.h"

#include <QTest>

#include <cstring>
#include <functional>

using namespace DidFixture;
using namespace VyrTest;

namespace {

// Reads a data block into the record of its kind and writes the record straight back.
using WriteBack = std::function<void(DisplayIDBlock &, unsigned)>;

// Builds a WriteBack for a kind whose writer takes only an index and a record; the record type is
// deduced from the two member pointers, so one table can hold every kind. Overload resolution on
// the writer's signature picks this or the three-argument form below.
template <typename Record>
WriteBack writeBack(void (DisplayIDBlock::*get)(unsigned, Record *) const,
                    void (DisplayIDBlock::*set)(unsigned, const Record *))
{
    // The member pointers are captured by value, so the returned function outlives this call. The
    // record is filled by the reader and handed unchanged to the writer, so any byte the writer
    // alters shows up as a difference from the snapshot.
    return [get, set](DisplayIDBlock &b, unsigned index) {
        Record r;
        (b.*get)(index, &r);
        (b.*set)(index, &r);
    };
}

// A writer that may resize the block, told that the size stays.
template <typename Record>
WriteBack writeBack(void (DisplayIDBlock::*get)(unsigned, Record *) const,
                    void (DisplayIDBlock::*set)(unsigned, const Record *, int))
{
    // Same read-then-write as above for writers that take a third argument, here always 0.
    return [get, set](DisplayIDBlock &b, unsigned index) {
        Record r;
        (b.*get)(index, &r);
        (b.*set)(index, &r, 0);
    };
}

// The write-back of every kind with a reader, by tag.
const QMap<unsigned, WriteBack> &writeBacks()
{
    using B = DisplayIDBlock;
    // The table is built once, on the first call, and reused. Tags not listed here, such as 0x03,
    // have no write-back, so readWrite fails on them. That is why the callers only write back
    // blocks that compareWithReference has checked, or rows whose tags are all listed.
    static const QMap<unsigned, WriteBack> cases = {
        {0x00,
         writeBack(&B::GetProductIdentificationDataBlock, &B::SetProductIdentificationDataBlock)},
        {0x01, writeBack(&B::GetDisplayParametersDataBlock, &B::SetDisplayParametersDataBlock)},
        {0x02, writeBack(&B::GetColorCharsDataBlock, &B::SetColorCharsDataBlock)},
        {0x09, writeBack(&B::GetRangeLimitsDataBlock, &B::SetRangeLimitsDataBlock)},
        {0x0A, writeBack(&B::GetProductSerialNumberDataBlock, &B::SetProductSerialNumberDataBlock)},
        {0x0B, writeBack(&B::GetGeneralPurposeAsciiDataBlock, &B::SetGeneralPurposeAsciiDataBlock)},
        {0x0C, writeBack(&B::GetDisplayDeviceDataBlock, &B::SetDisplayDeviceDataBlock)},
        {0x0D, writeBack(&B::GetPowerSeqDataBlock, &B::SetPowerSeqDataBlock)},
        {0x0F, writeBack(&B::GetDisplayInterfaceDataBlock, &B::SetDisplayInterfaceDataBlock)},
        {0x10, writeBack(&B::GetStereoInterfaceDataBlock, &B::SetStereoInterfaceDataBlock)},
        {0x12, writeBack(&B::GetTiledDisplayDataBlock, &B::SetTiledDisplayDataBlock)},
        {0x7F, writeBack(&B::GetVendorSpecificDataBlock, &B::SetVendorSpecificDataBlock)},
    };
    // Returns the static table by reference; callers only look entries up and never copy it.
    return cases;
}

// Reads data block index with the reader of its kind and writes the record straight back.
void readWrite(DisplayIDBlock &b, unsigned index)
{
    // QMap::value yields an empty std::function for a tag with no entry, which converts to false
    // below.
    const WriteBack write = writeBacks().value(b.GetDataBlockTag(index));
    // QFAIL records the failure and returns from this function, so an empty function is never
    // called.
    if (!write)
        QFAIL("no reader for this tag");
    // The writer goes to the same index the reader used, so the record lands back in its own
    // block.
    write(b, index);
}

// Wrapped section: a vendor block, the block under test, and a trailing vendor block.
QByteArray sandwich(const QByteArray &block, unsigned length = 0)
{
    // Each vendor block is 3 header bytes plus 3 payload bytes, and the block under test becomes
    // index 1. A writer that spills over or shifts its neighbours changes their bytes, which the
    // snapshot comparison then catches.
    const QByteArray data =
        dataBlock(0x7f, 0, hex("aabbcc")) + block + dataBlock(0x7f, 0, hex("ddeeff"));
    // A length of 0 fits the section to the data. 121 is the largest section in a 128-byte block:
    // header bytes 1–4, data in bytes 5–125, the section checksum at 126 and the block checksum at
    // 127.
    return wrapped(0x12, length != 0 ? length : unsigned(data.size()), 0, data);
}

// Compares data block i of b with the reference decoder's text of its block (part); checked
// tells whether the block is of a kind compared here. A failure is recorded with the Qt Test
// macros.
void compareWithReference(DisplayIDBlock &b, unsigned i, const QString &part, const QString &name,
                          bool *checked)
{
    *checked = false;
    // Only tags 0x01, 0x02, 0x0f, 0x12 and 0x7f are compared; for any other tag checked stays
    // false and nothing is verified.
    const unsigned tag = b.GetDataBlockTag(i);
    if (tag == 0x01) {
        DidDisplayParamsDataBlock p;
        b.GetDisplayParametersDataBlock(i, &p);
        // Sizes are printed with one decimal, as in "29.1 mm", so the model's doubles must already
        // hold the exact tenth.
        QVERIFY(part.contains(QStringLiteral("Image size: %1 mm x %2 mm")
                                  .arg(p.hImageSize, 0, 'f', 1)
                                  .arg(p.vImageSize, 0, 'f', 1)));
        QVERIFY(part.contains(
            QStringLiteral("Display native pixel format: %1x%2").arg(p.hPixels).arg(p.vPixels)));
        QVERIFY(part.contains(QStringLiteral("Gamma: %1").arg(p.gamma, 0, 'f', 2)));
        QVERIFY(part.contains(QStringLiteral("Aspect ratio: %1").arg(p.aspectRatio, 0, 'f', 2)));
        QVERIFY(part.contains(QStringLiteral("Dynamic bpc native: %1").arg(p.nativeDynamicRange)));
        QVERIFY(
            part.contains(QStringLiteral("Dynamic bpc overall: %1").arg(p.overallDynamicRange)));
        // QCOMPARE on the boolean checks both ways: the phrase must appear when the flag is set
        // and must be absent when it is clear.
        QCOMPARE(part.contains(QStringLiteral("Power management (DPM)")), p.powerManagement);
        QCOMPARE(part.contains(QStringLiteral("Audio support on video interface")), p.audioSupport);
        *checked = true;
    } else if (tag == 0x02) {
        DidColorCharsDataBlock c;
        b.GetColorCharsDataBlock(i, &c);
        // The reference lists the primaries first, then the white points.
        for (unsigned k = 0; k < unsigned(c.whitePoints + c.primaries); ++k) {
            // For example, with 2 primaries and 1 white point, k = 0 and 1 are "Primary #0" and
            // "#1", and k = 2 is "White point #0".
            const QString label = k < c.primaries
                                      ? QStringLiteral("Primary #%1").arg(k)
                                      : QStringLiteral("White point #%1").arg(k - c.primaries);
            // Coordinates are 12-bit fractions: 0x412 / 4096 = 0.2544 to four places. QVERIFY2
            // adds the sample name to the failure message.
            QVERIFY2(part.contains(QStringLiteral("%1: (%2, %3)")
                                       .arg(label)
                                       .arg(c.points[k].x / 4096.0, 0, 'f', 4)
                                       .arg(c.points[k].y / 4096.0, 0, 'f', 4)),
                     qPrintable(name));
        }
        // coordinateType 1 selects the 1976 space and 0 the 1931 space; no other value is
        // expected.
        QVERIFY(part.contains(c.coordinateType ? QStringLiteral("1976 CIE")
                                               : QStringLiteral("1931 CIE")));
        *checked = true;
    } else if (tag == 0x0f) {
        DidDisplayInterfaceDataBlock f;
        b.GetDisplayInterfaceDataBlock(i, &f);
        // Indexed by interfaceType. Entry 0 is never used, because type 0 takes the analog branch.
        const char *types[] = {"Analog",         "LVDS",        "TMDS",
                               "RSDS",           "DVI-D",       "DVI-I, analog",
                               "DVI-I, digital", "HDMI-A",      "HDMI-B",
                               "MDDI",           "DisplayPort", "Proprietary Digital Interface"};
        const char *analog[] = {"Analog 15HD/VGA", "Analog VESA NAVI-V (15HD)",
                                "Analog VESA NAVI-D"};
        // Guards both arrays, so an out-of-range code fails the check instead of reading past the
        // table.
        QVERIFY(f.interfaceType < 12);
        // For type 0 the low field is an analog sub-type, looked up in analog[]; for every other
        // type it is a link count, printed as a number.
        if (f.interfaceType == 0) {
            QVERIFY(f.subTypeOrLinks < 3);
            QVERIFY(part.contains(
                QStringLiteral("Interface Type: %1").arg(QLatin1String(analog[f.subTypeOrLinks]))));
        } else {
            QVERIFY(part.contains(
                QStringLiteral("Interface Type: %1").arg(QLatin1String(types[f.interfaceType]))));
            QVERIFY(part.contains(QStringLiteral("Number of Links: %1").arg(f.subTypeOrLinks)));
        }
        QVERIFY(part.contains(
            QStringLiteral("Interface Standard Version: %1.%2").arg(f.version).arg(f.revision)));
        // rgb[k] flags bit depth rgbBits[k]. For example, flags 1, 2 and 3 produce "8, 10, 12".
        const unsigned rgbBits[] = {6, 8, 10, 12, 14, 16};
        QStringList rgb;
        for (unsigned k = 0; k < 6; ++k) {
            if (f.rgb[k])
                rgb << QString::number(rgbBits[k]);
        }
        // With no flag set, the expected line ends right after the colon.
        QVERIFY(part.contains(QStringLiteral("Supported bpc for RGB encoding: %1")
                                  .arg(rgb.join(QStringLiteral(", ")))));
        // The HDCP version is only checked for protection type 1, and spread spectrum only for
        // types 0 and 1; other values are not compared.
        if (f.contentProtection == 1)
            QVERIFY(part.contains(QStringLiteral("HDCP %1.%2").arg(f.cpVersion).arg(f.cpRevision)));
        if (f.spreadSpectrumType == 1)
            QVERIFY(
                part.contains(QStringLiteral("Down Spread %1%").arg(f.spreadSpectrum, 0, 'f', 1)));
        if (f.spreadSpectrumType == 0)
            QVERIFY(part.contains(QStringLiteral("Spread Spectrum: None")));
        *checked = true;
    } else if (tag == 0x12) {
        // Tiled display: the model's tile location is one more than the zero-based value
        // edid-decode prints, hence the subtraction below.
        DidTiledDisplayDataBlock t;
        b.GetTiledDisplayDataBlock(i, &t);
        QVERIFY(part.contains(QStringLiteral("Num horizontal tiles: %1 Num vertical tiles: %2")
                                  .arg(t.hTiles)
                                  .arg(t.vTiles)));
        QVERIFY(part.contains(
            QStringLiteral("Tile location: %1, %2").arg(t.hLocation - 1).arg(t.vLocation - 1)));
        QVERIFY(part.contains(
            QStringLiteral("Tile resolution: %1x%2").arg(t.hTileSize).arg(t.vTileSize)));
        // The vendor ID is three characters with no terminator, so an explicit length of 3 is
        // passed.
        QVERIFY(part.contains(QStringLiteral("Tiled Display Manufacturer/Vendor ID: %1")
                                  .arg(QLatin1String(reinterpret_cast<char *>(t.vendorId), 3))));
        QVERIFY(
            part.contains(QStringLiteral("Tiled Display Product ID Code: %1").arg(t.productCode)));
        QVERIFY(
            part.contains(QStringLiteral("Tiled Display Serial Number: %1").arg(t.serialNumber)));
        // Bit 7 of the flags decides whether the single-enclosure phrase appears, checked both
        // ways as above.
        QCOMPARE(part.contains(QStringLiteral("single physical display enclosure")),
                 t.flagBit7 != 0);
        *checked = true;
    } else if (tag == 0x7f) {
        DidVendorSpecificDataBlock v;
        b.GetVendorSpecificDataBlock(i, &v);
        // The IEEE OUI is stored least significant byte first.
        const char raw[3] = {char(v.vendorId[2]), char(v.vendorId[1]), char(v.vendorId[0])};
        const QByteArray id(raw, 3);
        // toHex('-') puts a dash between the byte pairs; toUpper matches the reference's
        // upper-case digits.
        const QString oui = QString::fromLatin1(id.toHex('-').toUpper());
        QVERIFY2(part.contains(QStringLiteral("OUI %1").arg(oui)), qPrintable(name + oui));
        *checked = true;
    }
}

} // namespace

// QTest runs the private slots in declaration order. Each _data slot supplies the rows for the
// slot of the same name without the suffix.
class tst_DisplayIDDataBlocks : public QObject
{
    Q_OBJECT

private slots:
    void readWriteIdentity_data();
    void readWriteIdentity();
    void decodedValues();
    void encodedValues();
    void colourPoints();
    void colourTypeAndTemporalFlag();
    void variableLengthMovesNeighbours_data();
    void variableLengthMovesNeighbours();
    void growthBeyondFreeBytesRefused();
    void stereoPayloadSizes_data();
    void stereoPayloadSizes();
    void stereoTimingSupportAndGroups();
    void wrongPayloadLengthsAreNotRead();
    void agreesWithReferenceDecoder();
    void codesAndEdgesAgreeWithReferenceDecoder_data();
    void codesAndEdgesAgreeWithReferenceDecoder();
};

// Each row is a whole data block: tag, revision and then payload, with the payload length filled
// in by dataBlock.
void tst_DisplayIDDataBlocks::readWriteIdentity_data()
{
    // Tags 0x00, 0x01, 0x02, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0f, 0x10, 0x12 and 0x7f all appear
    // below, so readWrite finds a write-back for every row.
    QTest::addColumn<QByteArray>("block");

    // Payload: vendor "LGD", product 0x1234 little-endian, serial 0x0001e240 = 123456, week 5,
    // year 0, name length 3, "ABC".
    QTest::newRow("product id, year 0")
        << dataBlock(0x00, 0, hex("4c4744 3412 40e20100 05 00 03 414243"));
    // The year byte is an offset from 2000: 0x0d gives 2013.
    QTest::newRow("product id, 2013") << dataBlock(0x00, 0, hex("4c4744 3412 00000000 36 0d 00"));
    // 29.1 mm and 0.57 would lose a step if truncated.
    QTest::newRow("display params") << dataBlock(0x01, 0, hex("2301 e70d 0018 3804 95 78 39 bb"));
    // The same display parameter layout, filled with other values.
    QTest::newRow("display params 2") << dataBlock(0x01, 0, hex("3a1b 5e0f 8017 380d 10 78 4e bb"));
    // First payload byte 0x21 reads as two primaries and one white point; three points of 3 bytes
    // follow.
    QTest::newRow("colour 1+2") << dataBlock(0x02, 1, hex("21 123456 abcdef 010203"));
    // Revision bit 7 selects 1976 coordinates, and payload bit 7 sets the temporal flag; two
    // points follow.
    QTest::newRow("colour 1976") << dataBlock(0x02, 0x81, hex("91 123456 abcdef"));
    // The count byte 0xff asks for the most points, 22 of them. 66 bytes of 3 per point follow, so
    // the largest payload is read and written back.
    QByteArray full = hex("ff");
    for (int i = 0; i < 66; ++i)
        full += char(i * 3 + 1);
    QTest::newRow("colour 22 points") << dataBlock(0x02, 1, full);
    // Fifteen payload bytes, the only length the range-limits reader accepts (see
    // wrongPayloadLengthsAreNotRead).
    QTest::newRow("range limits") << dataBlock(0x09, 0,
                                               hex("e90300 1d5a00 1e 87 5000 30 4b 2600 f0"));
    // Text blocks have no fixed part: the payload is the text itself.
    QTest::newRow("serial") << dataBlock(0x0a, 0, QByteArray("SN-0042"));
    QTest::newRow("ascii") << dataBlock(0x0b, 0, QByteArray("Hello, panel"));
    // A zero-length payload must read and write back as empty.
    QTest::newRow("ascii empty") << dataBlock(0x0b, 0, QByteArray());
    // Device block 0x13: technology 1, sub-type 3.
    QTest::newRow("device LCD") << dataBlock(0x0c, 0, hex("13 2c 800a a005 4e 9b 05 1d 1d 08 85"));
    // High nibble 1 is the technology and low nibble 0xc is a sub-type the reader clips. The write
    // must keep the stored nibble rather than the clipped one.
    QTest::newRow("device sub-type beyond clip")
        << dataBlock(0x0c, 0, hex("1c 00 0000 0000 00 00 00 00 00 00 00"));
    // Another technology and sub-type pair, so that more than one code path is written back.
    QTest::newRow("device CRT sub-type 7")
        << dataBlock(0x0c, 0, hex("07 00 0000 0000 00 00 00 00 00 00 00"));
    QTest::newRow("device technology 13")
        << dataBlock(0x0c, 0, hex("d5 f4 0000 0000 00 00 20 00 00 0f 7f"));
    QTest::newRow("device technology 6")
        << dataBlock(0x0c, 0, hex("6a e8 0000 0000 00 00 0e 00 00 00 00"));
    // Each byte is a scaled delay; decodedValues checks the same bytes as times.
    QTest::newRow("power sequencing") << dataBlock(0x0d, 0, hex("5a 3f 21 7f 3f 01"));
    // Reserved bits set, which no field holds: the write keeps them.
    QTest::newRow("range limits, reserved flags")
        << dataBlock(0x09, 0, hex("e90300 1d5a00 1e 87 5000 30 4b 2600 f5"));
    // Reserved bits in several device bytes, none of which map to a record field; they must
    // survive the write.
    QTest::newRow("device, reserved bits")
        << dataBlock(0x0c, 0, hex("21 6f 8007 3804 4e f3 01 1a 1a 88 85"));
    QTest::newRow("power sequencing, reserved bits")
        << dataBlock(0x0d, 0, hex("3a c5 45 81 7f ff"));
    QTest::newRow("interface TMDS, reserved bits")
        << dataBlock(0x0f, 0, hex("24 12 ff ff e1 f9 13 3a 5a 5b"));
    QTest::newRow("interface LVDS, reserved bits")
        << dataBlock(0x0f, 0, hex("14 12 3f 07 01 01 13 00 ff ff"));
    QTest::newRow("interface proprietary, reserved bits")
        << dataBlock(0x0f, 0, hex("b1 11 3f 3f 1f 03 13 83 ff a5"));
    // 0xa4 is interface type 10 with 4 links, and 0x14 is version 1.4.
    QTest::newRow("interface DP") << dataBlock(0x0f, 0, hex("a4 14 0e 0e 07 01 20 45 00 00"));
    QTest::newRow("interface LVDS") << dataBlock(0x0f, 0, hex("12 00 02 00 00 00 00 00 1f 07"));
    QTest::newRow("interface proprietary")
        << dataBlock(0x0f, 0, hex("b1 11 3f 3f 1f 03 13 83 07 a5"));
    // Type 0 with analog sub-type 5, past the three known sub-types.
    QTest::newRow("interface analog beyond clip")
        << dataBlock(0x0f, 0, hex("05 00 00 00 00 00 00 00 5a 5b"));
    // Type 0xe, past the twelve known types.
    QTest::newRow("interface type beyond clip")
        << dataBlock(0x0f, 0, hex("e2 00 00 00 00 00 00 00 5a 5b"));
    // Revision bits 6–7 carry timing support. Payload: a method-part length of 2, then method 0
    // and its parameter byte.
    QTest::newRow("stereo method 0") << dataBlock(0x10, 0x40, hex("02 00 01"));
    // Method 2 with eight parameter bytes, followed by two code groups: count 2 with codes 10 11,
    // then 0x41 with code 20.
    QTest::newRow("stereo method 2, groups")
        << dataBlock(0x10, 0x80, hex("09 02 0102030405060708 02 1011 41 20"));
    QTest::newRow("stereo method 3") << dataBlock(0x10, 0xc0, hex("02 03 05"));
    // Method 4 with a method-part length of 3.
    QTest::newRow("stereo method 4") << dataBlock(0x10, 0, hex("03 04 ab cd 83 01 02 03"));
    // Method 255 has no parameters, so its length byte is 1.
    QTest::newRow("stereo method 255") << dataBlock(0x10, 0, hex("01 ff"));
    // Tiled display: the vendor ID "APP" in ASCII sits among the numeric fields.
    QTest::newRow("tiled display")
        << dataBlock(0x12, 0, hex("82 10 00 00 bf0b 370d 00 00000000 415050 23ae 40e20100"));
    QTest::newRow("tiled display, reserved bit")
        << dataBlock(0x12, 0, hex("a2 10 00 00 bf0b 370d 00 00000000 415050 23ae 40e20100"));
    // Bezel bytes and other non-zero fields that the first tiled row leaves zero.
    QTest::newRow("tiled bezels") << dataBlock(
        0x12, 0, hex("5b 5a e3 b4 ff0e 6f08 78 01020304 414243 0100 01000000"));
    // Vendor block: the 3-byte OUI, then vendor data.
    QTest::newRow("vendor") << dataBlock(0x7f, 0, hex("0010fa 0401 0000 99"));
}

void tst_DisplayIDDataBlocks::readWriteIdentity()
{
    QFETCH(QByteArray, block);
    // Each row runs twice: once fitted to its data, and once in the largest padded section.
    for (unsigned length : {0u, 121u}) { // fitted and padded sections
        QByteArray image = sandwich(block, length);
        const QByteArray before = snapshot(image);
        DisplayIDBlock b(bytes(image), 128, 128, nullptr);
        // Three blocks: the leading vendor block, the block under test at index 1, and the
        // trailing vendor block.
        QCOMPARE(b.GetNumOfDataBlocks(), 3u);
        readWrite(b, 1);
        // Comparing the hex text shows the differing bytes readably if the check fails.
        QCOMPARE(image.toHex(' '), before.toHex(' '));
    }
}

// Each expected value is the decoded field of the bytes given above, with the stored scale
// applied.
void tst_DisplayIDDataBlocks::decodedValues()
{
    QByteArray image = wrapped(0x12, 121, 0,
                               dataBlock(0x00, 0, hex("4c4744 3412 40e20100 05 00 03 414243"))
                                   + dataBlock(0x01, 0, hex("2301 e70d 0018 3804 95 78 39 bb"))
                                   + dataBlock(0x0c, 0, hex("1c 2c 800a a005 4e 9b 0e 1d 1d 08 85"))
                                   + dataBlock(0x0f, 0, hex("a4 14 0e 0e 07 01 20 45 00 00"))
                                   + dataBlock(0x0d, 0, hex("5a 3f 21 7f 3f 01")));
    DisplayIDBlock b(bytes(image), 128, 128, nullptr);

    DidProductIdDataBlock id;
    b.GetProductIdentificationDataBlock(0, &id);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(id.vendorId), 3), QByteArray("LGD"));
    QCOMPARE(id.productCode, quint16(0x1234));
    QCOMPARE(id.serialNumber, 123456u);
    QCOMPARE(id.year, 0u);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(id.name), int(id.nameLength)), QByteArray("ABC"));

    DidDisplayParamsDataBlock params;
    b.GetDisplayParametersDataBlock(1, &params);
    // 0x0123 = 291 tenths of a millimetre gives 29.1; 0x0de7 = 3559 gives 355.9; 0x1800 = 6144
    // pixels.
    QCOMPARE(params.hImageSize, 29.1);
    QCOMPARE(params.vImageSize, 355.9);
    QCOMPARE(params.hPixels, 6144u);
    // Gamma byte 0x78 = 120 gives (120 + 100) / 100 = 2.2; aspect byte 0x39 = 57 gives 1.57.
    QCOMPARE(params.gamma, 2.2);
    QCOMPARE(params.aspectRatio, 1.57);
    QVERIFY(params.audioSupport && params.powerManagement && params.fixedPixelFormat
            && params.deinterlacing && !params.separateAudioInputs);
    // Bit-depth byte 0xbb: each nibble holds the depth minus one, 0xb + 1 = 12, the high nibble
    // for overall and the low for native.
    QCOMPARE(params.overallDynamicRange, 12u);
    QCOMPARE(params.nativeDynamicRange, 12u);

    DidDevDataBlock device;
    b.GetDisplayDeviceDataBlock(2, &device);
    // Device payload byte 0 is 0x1c: technology 1 and a stored sub-type of 12, read as 9.
    QCOMPARE(device.technology, 1u);
    QCOMPARE(device.subType, 9u); // stored 12
    // 0x2c: high nibble 2 is the operating mode, and bits 3 and 2 are the backlight and intensity
    // flags.
    QCOMPARE(device.operatingMode, 2u);
    QCOMPARE(device.backlight, quint8(1)); // bit 3
    QCOMPARE(device.intensity, quint8(1)); // bit 2
    // 0x0a80 = 2688, little-endian.
    QCOMPARE(device.hPixels, 2688u);
    QCOMPARE(device.scanDirection, 3u);
    QCOMPARE(device.zeroPixelLocation, 2u);
    QCOMPARE(device.rotation, 1u);
    QCOMPARE(device.orientation, 2u);
    // Stored sub-pixel code 14 is read as 13; hPitch byte 0x1d = 29 hundredths of a millimetre.
    QCOMPARE(device.subPixelLayout, 13u); // stored 14
    QCOMPARE(device.hPitch, 0.29);
    QCOMPARE(device.colorBitDepth, 8u);
    QCOMPARE(device.responseTime, 5u);
    // The last byte 0x85 holds response time 5 with the flag in bit 7.
    QCOMPARE(device.responseTimeFlag, quint8(1));

    DidDisplayInterfaceDataBlock intf;
    b.GetDisplayInterfaceDataBlock(3, &intf);
    QCOMPARE(intf.interfaceType, 10u);
    QCOMPARE(intf.subTypeOrLinks, 4u);
    QCOMPARE(intf.version, 1u);
    QCOMPARE(intf.revision, 4u);
    // 0x0e sets flags 1 to 3, the 8, 10 and 12 bit depths.
    QVERIFY(!intf.rgb[0] && intf.rgb[1] && intf.rgb[2] && intf.rgb[3] && !intf.rgb[4]);
    QCOMPARE(intf.contentProtection, 1u);
    QCOMPARE(intf.cpVersion, 2u);
    QCOMPARE(intf.cpRevision, 0u);
    // 0x45: type 1 in the top bits and 5 tenths of a percent in the low nibble.
    QCOMPARE(intf.spreadSpectrumType, 1u);
    QCOMPARE(intf.spreadSpectrum, 0.5);

    DidPowerSeqDataBlock power;
    b.GetPowerSeqDataBlock(4, &power);
    // 0x5a: 5 tenths gives t1Min 0.5 and 10 × 2 gives t1Max 20. 0x3f = 63 gives t2 = 126, 0x7f =
    // 127 gives t4Min = 1270, and 0x01 gives t6Min = 10.
    QCOMPARE(power.t1Min, 0.5);
    QCOMPARE(power.t1Max, 20u);
    QCOMPARE(power.t2, 126u);
    QCOMPARE(power.t3, 66u);
    QCOMPARE(power.t4Min, 1270u);
    QCOMPARE(power.t5Min, 630u);
    QCOMPARE(power.t6Min, 10u);
}

void tst_DisplayIDDataBlocks::encodedValues()
{
    // All-zero payloads at known offsets: block 0 at byte 5, block 1 at 20, block 2 at 35 and
    // block 3 at 48, with each payload 3 bytes after its header.
    QByteArray image = wrapped(
        0x12, 121, 0,
        dataBlock(0x00, 0, QByteArray(12, 0)) + dataBlock(0x01, 0, QByteArray(12, 0))
            + dataBlock(0x0f, 0, QByteArray(10, 0)) + dataBlock(0x0c, 0, QByteArray(13, 0)));
    DisplayIDBlock b(bytes(image), 128, 128, nullptr);

    DidProductIdDataBlock id;
    id.year = 2013;
    b.SetProductIdentificationDataBlock(0, &id, 0);
    // Payload byte 10 of the product block holds the year as an offset: 2013 is stored as 13.
    QCOMPARE(quint8(image.at(5 + 3 + 10)), quint8(13));

    DidDisplayParamsDataBlock params;
    params.gamma = 2.2;
    params.aspectRatio = 1.78;
    params.hImageSize = 600.0;
    params.overallDynamicRange = 8;
    params.nativeDynamicRange = 10;
    b.SetDisplayParametersDataBlock(1, &params);
    // Payload of block 1: 5 bytes of section header, then 15 bytes of block 0, then block 1's own
    // 3-byte header.
    const int p = 5 + 15 + 3;
    // 600.0 mm is 6000 tenths, 0x1770, stored low byte first.
    QCOMPARE(image.mid(p, 2), hex("7017"));
    // Gamma 2.2 is stored as 120 and aspect 1.78 as 78, each as value × 100 − 100.
    QCOMPARE(quint8(image.at(p + 9)), quint8(120));
    QCOMPARE(quint8(image.at(p + 10)), quint8(78));
    // Overall 8 and native 10 are stored as 7 and 9 in the high and low nibbles.
    QCOMPARE(quint8(image.at(p + 11)), quint8(0x79));

    DidDisplayInterfaceDataBlock intf;
    intf.interfaceType = 10;
    intf.subTypeOrLinks = 2;
    intf.spreadSpectrum = 0.5;
    intf.spreadSpectrumType = 2;
    b.SetDisplayInterfaceDataBlock(2, &intf);
    const int q = 5 + 30 + 3;
    // Type 10 with 2 links, 0xa2; then spread type 2 with 0.5 %, 0x85.
    QCOMPARE(quint8(image.at(q)), quint8(0xa2));
    QCOMPARE(quint8(image.at(q + 7)), quint8(0x85));

    // Technology 1 with sub-type 9 over a stored 12 keeps 12; a new sub-type is written.
    image[5 + 43 + 3] = char(0x1c);
    // The record read from the patched byte carries the clipped sub-type 9. Writing it back leaves
    // the stored 0xc in place, and only bit 3 of the next byte (backlight) turns on, giving
    // "1c08".
    DidDevDataBlock device;
    b.GetDisplayDeviceDataBlock(3, &device);
    device.backlight = 1;
    b.SetDisplayDeviceDataBlock(3, &device);
    QCOMPARE(image.mid(5 + 46, 2), hex("1c08"));
    device.subType = 3;
    // A sub-type different from the clipped one is written: 0x13.
    b.SetDisplayDeviceDataBlock(3, &device);
    QCOMPARE(quint8(image.at(5 + 46)), quint8(0x13));
    // The section checksum at byte 126 covers bytes 1–126, and the block checksum covers all 128
    // bytes; both must still sum to zero.
    QVERIFY(sumsToZero(bytes(image) + 1, 126));
    QVERIFY(sumsToZero(bytes(image), 128));
}

void tst_DisplayIDDataBlocks::colourPoints()
{
    // Block 1's count byte 0x11 asks for two points, 7 payload bytes, but 10 are present, so the
    // counts do not describe the payload.
    QByteArray image = wrapped(0x12, 121, 0,
                               dataBlock(0x02, 1, hex("21 123456 abcdef 010203"))
                                   + dataBlock(0x02, 1, hex("11 123456 abcdef 010203")));
    DisplayIDBlock b(bytes(image), 128, 128, nullptr);
    DidColorCharsDataBlock c;
    b.GetColorCharsDataBlock(0, &c);
    QCOMPARE(c.whitePoints, quint8(1));
    QCOMPARE(c.primaries, quint8(2));
    QCOMPARE(c.coordinateType, quint8(0));
    QCOMPARE(c.temporal, quint8(0));
    // Point bytes 12 34 56: x = 0x12 | (0x4 << 8) = 0x412, and y = 0x3 | (0x56 << 4) = 0x563.
    QCOMPARE(c.points[0].x, 0x412u);
    QCOMPARE(c.points[0].y, 0x563u);
    // Bytes 01 02 03 give x = 0x201 and y = 0x030 by the same packing.
    QCOMPARE(c.points[2].x, 0x201u);
    QCOMPARE(c.points[2].y, 0x030u);

    // Counts that do not describe the payload: only the counts are read.
    DidColorCharsDataBlock d;
    // Sentinel value: it is still 77 afterwards only if the reader skipped the points.
    d.points[0].x = 77;
    b.GetColorCharsDataBlock(1, &d);
    QCOMPARE(d.whitePoints, quint8(1));
    QCOMPARE(d.primaries, quint8(1));
    QCOMPARE(d.points[0].x, 77u);
    // ...and such a record is not written.
    const QByteArray before = snapshot(image);
    b.SetColorCharsDataBlock(1, &d);
    // The writer refuses the mismatched block, so not a byte changes.
    QCOMPARE(image, before);
}

// The coordinate type is the revision's bit 7 and the temporal flag payload byte 0's bit 7
// (DisplayID 1.3, 4.3); each is read and written in its own place.
void tst_DisplayIDDataBlocks::colourTypeAndTemporalFlag()
{
    // Revision 0x80 sets the coordinate type; payload byte 0x01 holds one point with the temporal
    // bit clear.
    QByteArray image = wrapped(0x12, 121, 0, dataBlock(0x02, 0x80, hex("01 9a3956")));
    DisplayIDBlock b(bytes(image), 128, 128, nullptr);
    DidColorCharsDataBlock c;
    b.GetColorCharsDataBlock(0, &c);
    QCOMPARE(c.coordinateType, quint8(1));
    QCOMPARE(c.temporal, quint8(0));
    QCOMPARE(c.points[0].x, 0x99Au);
    QCOMPARE(c.points[0].y, 0x563u);
    // The reference cross-check only runs when edid-decode is installed; the model checks run
    // either way.
    if (haveEdidDecode()) {
        const QString part = reportPart(edidDecode(edidWith(image)), 1);
        QVERIFY2(part.contains(QStringLiteral("1976 CIE")), qPrintable(part));
        QVERIFY2(part.contains(QStringLiteral("spatial"), Qt::CaseInsensitive), qPrintable(part));
    }

    c.coordinateType = 0;
    c.temporal = 1;
    b.SetColorCharsDataBlock(0, &c);
    // The revision byte at section byte 6 drops to 0x00, and payload byte 0 at 8 gains bit 7 while
    // keeping its count.
    QCOMPARE(quint8(image.at(5 + 1)), quint8(0x00));
    QCOMPARE(quint8(image.at(5 + 3)), quint8(0x81));
    QVERIFY(sumsToZero(bytes(image) + 1, 126));
    DidColorCharsDataBlock d;
    b.GetColorCharsDataBlock(0, &d);
    QCOMPARE(d.coordinateType, quint8(0));
    QCOMPARE(d.temporal, quint8(1));
    if (haveEdidDecode()) {
        const QString part = reportPart(edidDecode(edidWith(image)), 1);
        QVERIFY2(part.contains(QStringLiteral("1931 CIE")), qPrintable(part));
        QVERIFY2(part.contains(QStringLiteral("temporal"), Qt::CaseInsensitive), qPrintable(part));
    }
    // Comes after the model checks, so those run whether or not edid-decode is present.
    VYR_REQUIRE_EDID_DECODE();
}

// Each variable-length kind runs in both a fitted and a padded section, because shrinking and
// growing move different amounts of trailing padding.
void tst_DisplayIDDataBlocks::variableLengthMovesNeighbours_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<bool>("padded");
    QTest::newRow("serial") << 0x0a << false;
    QTest::newRow("serial padded") << 0x0a << true;
    QTest::newRow("ascii") << 0x0b << false;
    QTest::newRow("ascii padded") << 0x0b << true;
    QTest::newRow("product id") << 0x00 << false;
    QTest::newRow("product id padded") << 0x00 << true;
}

void tst_DisplayIDDataBlocks::variableLengthMovesNeighbours()
{
    QFETCH(int, tag);
    QFETCH(bool, padded);
    const QByteArray text("ABCD");
    // The product block has 12 fixed bytes before its name, with the name length 4 at index 11;
    // the text kinds are the text alone.
    const QByteArray first = tag == 0x00 ? hex("4c4744 3412 40e20100 05 18 04") + text : text;
    const QByteArray type1 =
        dataBlock(0x03, 0, hex("3c6c02 08 7f07 5f00 2f80 1f00 3704 3d00 0280 0400"));
    const QByteArray vendor = dataBlock(0x7f, 0, hex("0010fa 0102"));
    const QByteArray data = dataBlock(unsigned(tag), 0, first) + type1 + vendor;
    const unsigned length = padded ? 121u : unsigned(data.size());
    // edidWith puts the section in a 256-byte image; the DisplayID block is its second 128 bytes.
    QByteArray image = edidWith(wrapped(0x12, length, 0, data));
    unsigned char *block = bytes(image) + 128;
    DisplayIDBlock b(block, 128, 128, nullptr);
    QCOMPARE(b.GetNumOfDataBlocks(), 3u);

    const auto setText = [&](const QByteArray &t) {
        if (tag == 0x0a) {
            DidProductSNDataBlock r;
            b.GetProductSerialNumberDataBlock(0, &r);
            r.length = quint8(t.size());
            std::memcpy(r.text, t.constData(), size_t(t.size()));
            b.SetProductSerialNumberDataBlock(0, &r, t.size() - int(r.length));
        } else if (tag == 0x0b) {
            DidAsciiDataBlock r;
            b.GetGeneralPurposeAsciiDataBlock(0, &r);
            r.length = quint8(t.size());
            std::memcpy(r.text, t.constData(), size_t(t.size()));
            b.SetGeneralPurposeAsciiDataBlock(0, &r, 0);
        } else {
            DidProductIdDataBlock r;
            b.GetProductIdentificationDataBlock(0, &r);
            r.nameLength = unsigned(t.size());
            std::memcpy(r.name, t.constData(), size_t(t.size()));
            b.SetProductIdentificationDataBlock(0, &r, 0);
        }
    };
    // Offset of the text within block 0's payload.
    const int fixed = tag == 0x00 ? 12 : 0;
    // The text grows to 10 bytes, shrinks to 2 and returns to the original 4, so each direction is
    // tried and the block count ends unchanged.
    for (const QByteArray &t : {QByteArray("ABCDEFGHIJ"), QByteArray("AB"), QByteArray("ABCD")}) {
        setText(t);
        const int payloadLength = fixed + t.size();
        // The section's data area starts at byte 5 of the DisplayID block and spans 121 bytes.
        const QByteArray area = image.mid(128 + 5, 121);
        // Block 0's payload-length byte must follow the new text, for example 12 + 10 = 22 for the
        // product name "ABCDEFGHIJ".
        QCOMPARE(quint8(area.at(2)), quint8(payloadLength));
        QCOMPARE(area.mid(3 + fixed, t.size()), t);
        QCOMPARE(area.mid(3 + payloadLength, type1.size() + vendor.size()), type1 + vendor);
        const int used = 3 + payloadLength + type1.size() + vendor.size();
        // A padded section keeps its length of 121; a fitted one follows the bytes in use.
        QCOMPARE(quint8(block[2]), quint8(padded ? 121 : used));
        // Zero padding up to the checksum of a padded section, zeros behind a fitted one.
        const int zerosFrom = padded ? used : used + 1;
        // For a fitted section the byte at used is the section checksum, so the zeros start one
        // later. For example, "ABCDEFGHIJ" in a serial block gives used = 3 + 10 + 23 + 8 = 44.
        QCOMPARE(area.mid(zerosFrom), QByteArray(121 - zerosFrom, '\0'));
        // Free bytes are 121 minus the bytes in use in both modes: 77 in the example above.
        QCOMPARE(b.GetNumOfAvailableBytes(), unsigned(121 - used));
        // Covers bytes 1 up to and including the section checksum at 5 + length.
        QVERIFY(sumsToZero(block + 1, 5u + block[2]));
        if (VyrTest::haveEdidDecode())
            QVERIFY(VyrTest::edidDecodeChecksumsOk(image));
    }
    QCOMPARE(b.GetNumOfDataBlocks(), 3u);
    VYR_REQUIRE_EDID_DECODE();
}

void tst_DisplayIDDataBlocks::growthBeyondFreeBytesRefused()
{
    QByteArray image =
        wrapped(0x12, 121, 0,
                dataBlock(0x0a, 0, QByteArray("SN")) + dataBlock(0x7f, 0, QByteArray(100, 'v')));
    DisplayIDBlock b(bytes(image), 128, 128, nullptr);
    // The serial block takes 5 bytes and the vendor block 103, leaving 121 − 5 − 103 = 13 free.
    QCOMPARE(b.GetNumOfAvailableBytes(), 121u - 5u - 103u);
    const QByteArray before = snapshot(image);
    DidProductSNDataBlock r;
    r.length = 2 + 14;
    std::memset(r.text, 'x', r.length);
    // Growing the text from 2 to 16 bytes needs 14 more, one beyond the 13 free, so nothing is
    // written.
    b.SetProductSerialNumberDataBlock(0, &r, 14);
    QCOMPARE(image, before);
    r.length = 2 + 13;
    b.SetProductSerialNumberDataBlock(0, &r, 13);
    QCOMPARE(b.GetNumOfAvailableBytes(), 0u);
    // After growing to 15 bytes the serial block ends at 5 + 18, where the vendor header 7f 00 64
    // (100 bytes) now starts.
    QCOMPARE(image.mid(5 + 18, 3), hex("7f0064"));
}

// Expected payload sizes: a length byte, the method byte and the method's parameter bytes, plus
// one byte per code group with codes and one byte per code; -1 marks a method the writer refuses.
void tst_DisplayIDDataBlocks::stereoPayloadSizes_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("groupCodes");
    QTest::addColumn<int>("payload");
    QTest::newRow("method 0") << 0 << 0 << 3;
    QTest::newRow("method 1") << 1 << 0 << 3;
    QTest::newRow("method 2") << 2 << 0 << 10;
    QTest::newRow("method 3") << 3 << 0 << 3;
    QTest::newRow("method 4") << 4 << 0 << 4;
    QTest::newRow("method 5") << 5 << 0 << 3;
    QTest::newRow("method 255") << 255 << 0 << 2;
    QTest::newRow("method 2 + 3 codes") << 2 << 3 << 14;
    QTest::newRow("method 0 + 31 codes") << 0 << 31 << 35;
    QTest::newRow("method 6 has no layout") << 6 << 0 << -1;
}

void tst_DisplayIDDataBlocks::stereoPayloadSizes()
{
    QFETCH(int, method);
    QFETCH(int, groupCodes);
    QFETCH(int, payload);
    QByteArray image(256, '\0');
    // A fresh, empty DisplayID block in the second half of a zeroed 256-byte image.
    DisplayIDBlock::InitExtBlockBuffer(bytes(image) + 128, 128, 0x12, false);
    DisplayIDBlock b(bytes(image) + 128, 128, 128, nullptr);
    b.AddDataBlock(DidBlockStereoInterface);
    // The vendor block after the stereo block shows whether the stereo block's resize moved its
    // neighbour.
    b.AddDataBlock(DidBlockVendorSpecific);
    // A new stereo block holds the default record exactly: method 0 in 3 bytes.
    QCOMPARE(image.mid(133, 6), hex("100103 020000"));

    DidStereoInterfaceDataBlock r;
    r.method = unsigned(method);
    // Parameter bytes 0x10–0x17 show which ones a method writes. Bytes 0 and 1 are then set to 1
    // and 2 for the method 3 check below.
    for (unsigned i = 0; i < 8; ++i)
        r.params[i] = quint8(0x10 + i);
    r.params[0] = 1;
    r.params[1] = 2;
    // Only group 1 is filled, and group 0 is left empty.
    r.groups[1].codeType = 1;
    r.groups[1].count = quint8(groupCodes);
    for (int i = 0; i < groupCodes; ++i)
        r.groups[1].codes[i] = quint8(i + 1);
    const QByteArray before = snapshot(image);
    b.SetStereoInterfaceDataBlock(0, &r, 0);
    // A method with no layout is refused: the image stays byte-identical.
    if (payload < 0) {
        QCOMPARE(image, before);
        return;
    }
    // The static size helper and the written header must agree on the same record.
    QCOMPARE(DisplayIDBlock::stereoPayloadSize(&r), unsigned(payload));
    DisplayID_Block_Header h;
    b.GetDisplayBlockHeader(0, &h);
    QCOMPARE(int(h.payloadLength), payload);
    // The vendor block now starts right after the resized stereo payload, at 133 + 3 + payload.
    QCOMPARE(image.mid(133 + 3 + payload, 6), hex("7f0003 000000"));
    QVERIFY(sumsToZero(bytes(image) + 128, 128));

    DidStereoInterfaceDataBlock back;
    b.GetStereoInterfaceDataBlock(0, &back);
    QCOMPARE(back.method, unsigned(method));
    // methodLength excludes the group bytes. For method 2 with 3 codes: 14 − 1 − (3 + 1) = 9.
    QCOMPARE(back.methodLength, unsigned(payload - 1 - (groupCodes ? groupCodes + 1 : 0)));
    // The filled group is read back as group 0, so the empty group 0 did not reach the bytes.
    QCOMPARE(back.groups[0].count, quint8(groupCodes));
    QCOMPARE(back.groups[0].codeType, quint8(groupCodes ? 1 : 0));
    if (groupCodes > 0)
        QCOMPARE(back.groups[0].codes[groupCodes - 1], quint8(groupCodes));
    if (method == 3) {
        QCOMPARE(back.params[0], quint8(1));
        QCOMPARE(back.params[1], quint8(2));
    }
    if (method == 2)
        QCOMPARE(back.params[7], quint8(0x17));
}

void tst_DisplayIDDataBlocks::stereoTimingSupportAndGroups()
{
    // A group that runs past the payload is not taken.
    QByteArray image = wrapped(0x12, 121, 0, dataBlock(0x10, 0x40, hex("02 00 01 02 aabb 05 cc")));
    DisplayIDBlock b(bytes(image), 128, 128, nullptr);
    DidStereoInterfaceDataBlock r;
    b.GetStereoInterfaceDataBlock(0, &r);
    QCOMPARE(r.timingSupport, 1u);
    QCOMPARE(r.groups[0].count, quint8(2));
    QCOMPARE(r.groups[1].count, quint8(0));

    // A new timing support set on the map entry reaches the section with the next write.
    DisplayID_Block_Header h;
    b.GetDisplayBlockHeader(0, &h);
    h.revision = 0xc0;
    // The header revision is the map's copy; the stereo writer below puts it in the section.
    b.UpdateDisplayBlockHeader(0, &h);
    b.SetStereoInterfaceDataBlock(0, &r, 0);
    // The write also drops the two bytes of the group that was not taken, so the length falls from
    // 8 to 6.
    QCOMPARE(image.mid(5, 9), hex("10c006 020001 02aabb"));
    QVERIFY(sumsToZero(bytes(image), 128));

    // A stored method without a layout reads as 255 and is left alone.
    QByteArray odd = wrapped(0x12, 121, 0, dataBlock(0x10, 0, hex("02 07 01")));
    const QByteArray before = odd;
    DisplayIDBlock o(bytes(odd), 128, 128, nullptr);
    o.GetStereoInterfaceDataBlock(0, &r);
    QCOMPARE(r.method, 255u);
    o.SetStereoInterfaceDataBlock(0, &r, 0);
    QCOMPARE(odd, before);
}

void tst_DisplayIDDataBlocks::wrongPayloadLengthsAreNotRead()
{
    // Every payload is one byte off the length its reader accepts. For example, display parameters
    // have 11 bytes instead of 12, range limits 16 instead of 15, and vendor 2, short of a 3-byte
    // OUI.
    QByteArray image =
        wrapped(0x12, 121, 0,
                dataBlock(0x01, 0, QByteArray(11, 1)) + dataBlock(0x0c, 0, QByteArray(14, 1))
                    + dataBlock(0x0f, 0, QByteArray(9, 1)) + dataBlock(0x09, 0, QByteArray(16, 1))
                    + dataBlock(0x0d, 0, QByteArray(5, 1)) + dataBlock(0x7f, 0, QByteArray(2, 1)));
    const QByteArray before = snapshot(image);
    DisplayIDBlock b(bytes(image), 128, 128, nullptr);
    DidDisplayParamsDataBlock p;
    // Sentinel values, which must survive each rejected read.
    p.hPixels = 7;
    b.GetDisplayParametersDataBlock(0, &p);
    QCOMPARE(p.hPixels, 7u);
    b.SetDisplayParametersDataBlock(0, &p);
    DidDevDataBlock d;
    d.hPixels = 7;
    b.GetDisplayDeviceDataBlock(1, &d);
    QCOMPARE(d.hPixels, 7u);
    b.SetDisplayDeviceDataBlock(1, &d);
    DidDisplayInterfaceDataBlock i;
    i.version = 7;
    b.GetDisplayInterfaceDataBlock(2, &i);
    QCOMPARE(i.version, 7u);
    b.SetDisplayInterfaceDataBlock(2, &i);
    DidRangeLimitsDataBlock r;
    r.minVRate = 7;
    b.GetRangeLimitsDataBlock(3, &r);
    QCOMPARE(r.minVRate, 7u);
    b.SetRangeLimitsDataBlock(3, &r);
    DidPowerSeqDataBlock s;
    s.t2 = 7;
    b.GetPowerSeqDataBlock(4, &s);
    QCOMPARE(s.t2, 7u);
    b.SetPowerSeqDataBlock(4, &s);
    DidVendorSpecificDataBlock v;
    v.vendorId[0] = 7;
    b.GetVendorSpecificDataBlock(5, &v);
    QCOMPARE(v.vendorId[0], quint8(7));
    b.SetVendorSpecificDataBlock(5, &v);
    // Out-of-range index and null record.
    b.GetDisplayParametersDataBlock(6, &p);
    b.SetTiledDisplayDataBlock(6, nullptr);
    QCOMPARE(image, before);
}

void tst_DisplayIDDataBlocks::agreesWithReferenceDecoder()
{
    // The samples are only useful next to edid-decode's report, so the whole slot is skipped
    // without it.
    if (!VyrTest::haveEdidDecode())
        VYR_SKIP("edid-decode is not installed");
    int compared = 0;
    for (SampleSection &section : sampleSections()) {
        const QString &name = section.name;
        const QString &part = section.part;
        QByteArray &image = section.image;
        // sectionBlock builds the model over the section's own image, so write-backs change image
        // directly.
        DisplayIDBlock b = sectionBlock(section);
        const QByteArray before = snapshot(image);
        for (unsigned i = 0; i < b.GetNumOfDataBlocks(); ++i) {
            bool checked = false;
            compareWithReference(b, i, part, name, &checked);
            // A failed check inside compareWithReference returns only from that helper, so the
            // slot stops here instead of piling up later failures.
            if (QTest::currentTestFailed())
                return;
            // Kinds the comparison does not cover are neither counted nor written back.
            if (!checked)
                continue;
            ++compared;
            readWrite(b, i);
        }
        QCOMPARE(image, before); // every real block writes back unchanged
    }
    // At least eight compared blocks across all samples, so a sample set that checks nothing
    // cannot pass.
    QVERIFY(compared >= 8);
}

void tst_DisplayIDDataBlocks::codesAndEdgesAgreeWithReferenceDecoder_data()
{
    QTest::addColumn<QByteArray>("block");
    // Each interface type; type 0 takes an analog sub-type in the low nibble, the others a
    // number of links.
    for (unsigned type = 0; type < 12; ++type) {
        // Type 0 tries analog sub-types 0–2; every other type uses 4 links. The first byte is type
        // << 4 | low, for example 0xa4 for type 10.
        for (unsigned low : type == 0 ? QList<unsigned>{0, 1, 2} : QList<unsigned>{4}) {
            QTest::newRow(qPrintable(QStringLiteral("interface type %1.%2").arg(type).arg(low)))
                << dataBlock(0x0f, 0,
                             QByteArray(1, char(type << 4 | low))
                                 + hex("14 0e 0e 07 01 20 45 00 00"));
        }
    }
    // Fields at their largest and smallest in both orders, so that a swapped or truncated field
    // shows up against the reference.
    QTest::newRow("display params, largest first")
        << dataBlock(0x01, 0, hex("ffff 0001 ffff 0001 00 fe ff ff"));
    QTest::newRow("display params, largest second")
        << dataBlock(0x01, 0, hex("0001 ffff 0001 ffff ff 00 00 00"));
    QTest::newRow("tiled display, every field at its largest")
        << dataBlock(0x12, 0, hex("ff ff ff ff ffff ffff ff ffffffff 414243 ffff ffffffff"));
    // Values that need more than 4 bits, or more than one byte, catch fields the model keeps too
    // narrow.
    QTest::newRow("tiled display, tile fields past 4 bits and one byte")
        << dataBlock(0x12, 0, hex("80 00 00 55 ff00 0001 00 00000000 414243 0001 00010000"));
}

// Every kind code, and each field at the edges of its range: what edid-decode prints is what the
// model decodes, and the block writes back byte for byte.
void tst_DisplayIDDataBlocks::codesAndEdgesAgreeWithReferenceDecoder()
{
    if (!VyrTest::haveEdidDecode())
        VYR_SKIP("edid-decode is not installed");
    QFETCH(QByteArray, block);
    // The section is fitted to the single block, so block 0 is the block under test.
    QByteArray image = edidWith(wrapped(0x12, unsigned(block.size()), 0, block));
    const QByteArray before = snapshot(image);
    DisplayIDBlock b(bytes(image) + 128, 128, 128, nullptr);
    QCOMPARE(b.GetNumOfDataBlocks(), 1u);
    // Part 1 of edid-decode's report is the text compareWithReference searches.
    const QString part = reportPart(VyrTest::edidDecode(image), 1);
    bool checked = false;
    // The report text doubles as the name, so failure messages show what edid-decode printed.
    compareWithReference(b, 0, part, part, &checked);
    if (QTest::currentTestFailed())
        return;
    // Every row must be of a compared kind, otherwise the row would prove nothing.
    QVERIFY(checked);
    readWrite(b, 0);
    QCOMPARE(image.toHex(' '), before.toHex(' '));
}

// Runs the tests with a QCoreApplication, since no GUI is needed.
QTEST_GUILESS_MAIN(tst_DisplayIDDataBlocks)
#include "tst_displayiddatablocks.moc"
