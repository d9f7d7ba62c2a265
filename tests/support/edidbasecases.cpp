/*
 * Runs the base-block checks that the EDID 1.3 and EDID 1.4 tests share, and switches on
 * BaseVersion wherever the two versions differ. Each addXxxRows fills QTest columns in the
 * caller's _data() function, and the matching checkXxx fetches them by name and type, so the two
 * sides must keep the same columns. The blocks are QByteArrays that the objects write straight
 * into through VyrTest::bytes. A comparison copy is therefore taken with snapshot before any
 * object exists, and the array must outlive the object made over it. The anonymous helpers pick
 * the version's expected values, its recogniser and its static validator.
 */
#include "edidbasecases.h"

#include "edidbasecheck.h"
#include "edidbytes.h"
#include "model/base/edid14block.h"
#include "reportsink.h"
#include "testskip.h"
#include "vyrtestutil.h"

#include <QTest>

namespace EdidBaseCases {

namespace {

// What differs between the two versions' empty blocks, objects and static checks.
struct Facts
{
    unsigned revision;    // byte 19
    // 0xB2 against 0xB1: the EDID 1.4 block's byte 19 is one higher, so if its other bytes match,
    // a checksum one lower keeps the sum at 0.
    unsigned checksum;    // of the empty block
    unsigned versionWord; // GetVersion()
    bool borderActive;    // of a detailed timing read through the object
    const char *prefix;   // of the static check's line
};

// Any version other than Edid13 gets the EDID 1.4 facts; the answer refers to a function-local
// static, so it stays valid for the whole run.
const Facts &facts(BaseVersion version)
{
    static const Facts edid13 = {3, 0xB2, 0x0103, false, "  EDID1.3.........: "};
    static const Facts edid14 = {4, 0xB1, 0x0104, true, "  EDID1.4.........: "};
    return version == BaseVersion::Edid13 ? edid13 : edid14;
}

// Used by addSampleRows to keep only the samples whose block 0 the version's own recogniser
// accepts; the size is passed on its own so that a short block can be judged.
bool recognises(BaseVersion version, QByteArray &block, unsigned size)
{
    return version == BaseVersion::Edid13 ? Edid13Block::IsEdid13(VyrTest::bytes(block), size)
                                          : Edid14Block::IsEdid14(VyrTest::bytes(block), size);
}

// Runs the version's static check, which writes its lines to target; the rows expect true exactly
// when they carry no message.
bool validate(BaseVersion version, CallbackFillContentTgt *target, QByteArray &block, unsigned size)
{
    unsigned char *data = VyrTest::bytes(block);
    return version == BaseVersion::Edid13 ? Edid13Block::ValidateEdid13(target, data, 0, size)
                                          : Edid14Block::ValidateEdid14(target, data, 0, size);
}

} // namespace

QByteArray emptyBlock(BaseVersion version)
{
    return version == BaseVersion::Edid13 ? EdidBaseCheck::emptyBlockOf<Edid13Block>()
                                          : EdidBaseCheck::emptyBlockOf<Edid14Block>();
}

// The object reads and writes block's data in place, so block must outlive it; for EDID 1.4 the
// pointer's static type is still Edid13Block, and callers static_cast it back only when version is
// Edid14.
std::unique_ptr<Edid13Block> makeBlock(BaseVersion version, QByteArray &block, unsigned size)
{
    unsigned char *data = VyrTest::bytes(block);
    if (version == BaseVersion::Edid13)
        return std::make_unique<Edid13Block>(data, size, 0, nullptr);
    return std::make_unique<Edid14Block>(data, size, 0, nullptr);
}

void checkInitBuffer(BaseVersion version)
{
    const Facts &expected = facts(version);
    QByteArray block = emptyBlock(version);
    // Byte 19 is the revision and byte 127 the checksum; both are taken from Facts.
    QCOMPARE(unsigned(quint8(block.at(19))), expected.revision);
    QCOMPARE(unsigned(quint8(block.at(127))), expected.checksum);
    // Bytes 38-53 hold the eight standard timings; each empty one is the pair 01 01, so all
    // sixteen bytes read 0x01.
    QCOMPARE(block.mid(38, 16), QByteArray(16, '\x01'));
    const std::unique_ptr<Edid13Block> object = makeBlock(version, block);
    QCOMPARE(object->GetVersion(), expected.versionWord);
    QCOMPARE(object->GetNumOfExtensions(), 0u);
    QCOMPARE(object->GetChecksum(), expected.checksum);
    // The dummy descriptors are placeholders: the descriptor list offers to fill them.
    for (unsigned slot = 0; slot < 4; ++slot)
        QCOMPARE(object->GetDescriptorID(slot), DescriptorPlaceholder);
    // Slots 0 to 3 are the four descriptors, so slot 4 lies outside them.
    QCOMPARE(object->GetDescriptorID(4), DescriptorUnknown);
    // Detailed timings of an EDID 1.4 block carry "borders are addressable".
    object->AddDescriptor(DescriptorDetailedTiming, 0);
    DetailedTiming t;
    // A detailed timing added in slot 0 is read back as timing 1; checkAddDescriptor reads slot +
    // 1 in the same way.
    QVERIFY(object->GetDetailedTiming(1, &t));
    QCOMPARE(t.borderActive, expected.borderActive);
}

void addRecognitionRows(BaseVersion version)
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<unsigned>("size");
    QTest::addColumn<bool>("edid13");
    QTest::addColumn<bool>("edid14");
    QTest::addColumn<QString>("message");

    const QString version2 = QStringLiteral(
        "Byte[18] = 0x02 defines invalid version (2.XX). Supported version pattern is 1.XX");
    const QString header = QStringLiteral(
        "does not match EDID header pattern (0x00 0xFF 0xFF 0xFF 0xFF 0xFF 0xFF 0x00)");
    const QString tooShort = QStringLiteral("- unsufficient size. Required 128 bytes");
    const QString below4 = QStringLiteral("defines invalid sub-version. Should be 3 or lower");
    const QString not4 = QStringLiteral("defines invalid sub-version. Should be 4");
    const struct
    {
        const char *name;
        // With -1 the block stays as it is, and only the size column, applied through left()
        // below, sets the row apart.
        int byte; // changed in the empty block, or -1
        int value;
        unsigned size;
        bool edid13;
        bool edid14;
        QString line13; // the static check's line without its prefix; empty: the check passes
        QString line14;
    } cases[] = {
        // clang-format off
        // Later revisions in the field are read as EDID 1.4; its static check still names them.
        {"revision 0",    19, 0x00, 128, true,  false, {}, "Byte[19] = 0x00 " + not4},
        {"revision 3",    19, 0x03, 128, true,  false, {}, "Byte[19] = 0x03 " + not4},
        {"revision 4",    19, 0x04, 128, false, true,  "Byte[19] = 0x04 " + below4, {}},
        {"revision 5",    19, 0x05, 128, false, true,  "Byte[19] = 0x05 " + below4,
                                                       "Byte[19] = 0x05 " + not4},
        {"revision 19",   19, 0x13, 128, false, true,  "Byte[19] = 0x13 " + below4,
                                                       "Byte[19] = 0x13 " + not4},
        {"version 2",     18, 0x02, 128, false, false, version2, version2},
        {"header byte 3",  3, 0xFE, 128, false, false, "Byte[3] = 0xFE " + header,
                                                       "Byte[3] = 0xFE " + header},
        {"header byte 7",  7, 0x01, 128, false, false, "Byte[7] = 0x01 " + header,
                                                       "Byte[7] = 0x01 " + header},
        {"127 bytes",     -1, 0,    127, false, false, "127 " + tooShort, "127 " + tooShort},
        {"100 bytes",     -1, 0,    100, false, false, "100 " + tooShort, "100 " + tooShort},
        // clang-format on
    };
    // Each row starts from a fresh empty block of the version, so in the EDID 1.4 run the
    // "revision 4" row leaves byte 19 as it was, and in the EDID 1.3 run the "revision 3" row
    // does; the checksum is not refitted after the change.
    for (const auto &c : cases) {
        QByteArray block = emptyBlock(version);
        if (c.byte >= 0)
            block[c.byte] = static_cast<char>(c.value);
        const QString &line = version == BaseVersion::Edid13 ? c.line13 : c.line14;
        // left(size) makes the array itself as short as the size column, so the 127- and 100-byte
        // rows really end early; a non-empty line becomes prefix + line + CRLF, e.g. "
        // EDID1.4.........: Byte[19] = 0x05 defines invalid sub-version. Should be 4\r\n".
        QTest::newRow(c.name) << block.left(static_cast<int>(c.size)) << c.size << c.edid13
                              << c.edid14
                              << (line.isEmpty() ? QString()
                                                 : QLatin1String(facts(version).prefix) + line
                                                       + QStringLiteral("\r\n"));
    }
}

void checkRecognition(BaseVersion version)
{
    QFETCH(QByteArray, block);
    QFETCH(unsigned, size);
    QFETCH(bool, edid13);
    QFETCH(bool, edid14);
    QFETCH(QString, message);

    // Both recognisers run in either version's test, so each row fixes both answers.
    QCOMPARE(Edid13Block::IsEdid13(VyrTest::bytes(block), size), edid13);
    QCOMPARE(Edid14Block::IsEdid14(VyrTest::bytes(block), size), edid14);
    VyrTest::ReportSink sink;
    // validate must answer true exactly when message is empty, and the sink's lines joined
    // together must equal message, CRLF included.
    QCOMPARE(validate(version, &sink, block, size), message.isEmpty());
    QCOMPARE(sink.lines.join(QString()), message);

    // Taken before the objects exist, so the comparison at the end shows any write the refused
    // objects make.
    const QByteArray before = VyrTest::snapshot(block);
    Edid13Block as13(VyrTest::bytes(block), size, 0, nullptr);
    Edid14Block as14(VyrTest::bytes(block), size, 0, nullptr);
    // An object over a buffer its class refuses reports block size 0 and offers no extensions.
    QCOMPARE(as13.GetBlockSize(), edid13 ? 128u : 0u);
    QCOMPARE(as14.GetBlockSize(), edid14 ? 128u : 0u);
    QCOMPARE(as13.SupportExtensions(), edid13);
    QCOMPARE(as14.SupportExtensions(), edid14);
    // An unrecognised buffer is never written.
    if (!edid13) {
        // Writes are tried only on an object that its class refused; an accepted object may
        // rightly change the buffer and would spoil the comparison.
        as13.SetNumOfExtensions(3);
        as13.AddDescriptor(DescriptorDetailedTiming, 0);
    }
    if (!edid14) {
        as14.AddDescriptor(DescriptorCvt3ByteCodes, 0);
        as14.SetNumOfExtensions(2);
    }
    QCOMPARE(block, before);
}

void addSampleRows(BaseVersion version)
{
    QTest::addColumn<QByteArray>("image");
    for (const QString &name : VyrTest::sampleNames()) {
        const QByteArray image = VyrTest::readSample(name);
        // block0 takes the first 128 bytes, so a sample with extensions is judged by its base
        // block alone, while the row carries the whole image for the edid-decode comparison.
        QByteArray block = EdidBaseCheck::block0(image);
        if (recognises(version, block, static_cast<unsigned>(block.size())))
            QTest::newRow(qPrintable(name)) << image;
    }
}

void addEdgeRows(BaseVersion version)
{
    // A real block of the version with its split fields at the edges of their ranges: the
    // letters of the manufacturer at the top of their 5 bits, product code and serial number at
    // their largest, the last week and year, and a first detailed timing whose split fields lie
    // past bit 11 and at their largest.
    QByteArray image = VyrTest::readSample(version == BaseVersion::Edid13
                                               ? QStringLiteral("edid13-digital-del400d-1.bin")
                                               : QStringLiteral("edid14-digital-len0017-2.bin"));
    // Bytes 8-17: manufacturer 0x6B5A, whose three 5-bit letters all read 26 (0 11010 11010
    // 11010), product code 0xFFFF, serial number 0xFFFFFFFF, week 0x35 = 53 and year byte 0xFF.
    image.replace(8, 10, QByteArray::fromHex("6b5a ffff ffffffff 35 ff"));
    // Bytes 54-71, the first descriptor, are replaced by a detailed timing.
    image.replace(54, 18, QByteArray::fromHex("ffffff01f800ff8fffffffffff00f8000018"));
    // Both replacements change the byte sum, so byte 127 is recomputed to keep the block's
    // checksum valid.
    VyrTest::fixChecksum(image);
    QTest::newRow("fields at their edges") << image;
}

void checkWriteBack(BaseVersion version)
{
    QFETCH(QByteArray, image);
    QByteArray block = EdidBaseCheck::block0(image);
    VyrTest::fixChecksum(block); // one sample carries a wrong checksum on purpose
    const QByteArray before = VyrTest::snapshot(block);
    // Made after the snapshot; writeBackEverything writes each record back through it, and any
    // byte that a read-then-write round trip changes shows in changedText.
    const std::unique_ptr<Edid13Block> object = makeBlock(version, block);
    QCOMPARE(object->GetBlockSize(), 128u);
    EdidBaseCheck::writeBackEverything(*object);
    // This static_cast holds only here, because makeBlock built an Edid14Block for Edid14.
    if (version == BaseVersion::Edid14)
        EdidBaseCheck::writeBackEdid14Descriptors(static_cast<Edid14Block &>(*object));
    QVERIFY2(block == before, qPrintable(VyrTest::changedText(before, block)));
}

void checkAgainstEdidDecode(BaseVersion version)
{
    // Skips before the object is built when the reference decoder is absent.
    if (!VyrTest::haveEdidDecode())
        VYR_SKIP("edid-decode is not installed");
    QFETCH(QByteArray, image);
    QByteArray block = EdidBaseCheck::block0(image);
    const std::unique_ptr<Edid13Block> object = makeBlock(version, block);
    const bool edid14 = version == BaseVersion::Edid14;
    // The whole image goes to the comparison because edid-decode is run on it, while the object
    // decodes block 0 alone.
    QStringList diffs = EdidBaseCheck::compareWithEdidDecode(*object, image, edid14);
    if (edid14)
        diffs +=
            EdidBaseCheck::compareEdid14Descriptors(static_cast<Edid14Block &>(*object), image);
    QVERIFY2(diffs.isEmpty(), qPrintable(diffs.join(QLatin1Char('\n'))));
}

void addDescriptorRows(BaseVersion version)
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<unsigned>("slot");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<bool>("supported");
    QTest::addColumn<bool>("repeatable");

    // The EDID 1.4 kinds are not offered in an EDID 1.3 block, which writes only their tag.
    const struct
    {
        const char *name;
        DescriptorID kind;
        bool supported13;
        bool supported14;
        bool repeatable;
        const char *bytes13;
        const char *bytes14; // null: as in EDID 1.3
    } cases[] = {
        {"detailed timing", DescriptorDetailedTiming, true, true, true,
         "181500000000000000000000000000000000", nullptr},
        {"serial", DescriptorSerialNumber, true, true, false,
         "000000ff000a202020202020202020202020", nullptr},
        {"string", DescriptorDataString, true, true, true, "000000fe000a202020202020202020202020",
         nullptr},
        {"range limits", DescriptorRangeLimits, true, true, false,
         "000000fd0001ff01ff01000a202020202020", nullptr},
        {"name", DescriptorProductName, true, true, false, "000000fc000a202020202020202020202020",
         nullptr},
        {"colour point", DescriptorColorPoint, true, true, false,
         "000000fb0000000000ff00000000ff0a2020", nullptr},
        {"standard timings", DescriptorStandardTimings, true, true, true,
         "000000fa000101010101010101010101010a", nullptr},
        {"placeholder", DescriptorPlaceholder, false, false, false,
         "000000100000000000000000000000000000", nullptr},
        {"colour management", DescriptorColorManagement, false, true, false,
         "000000f90000000000000000000000000000", "000000f90003000000000000000000000000"},
        {"CVT codes", DescriptorCvt3ByteCodes, false, true, false,
         "000000f80000000000000000000000000000", "000000f80001000000000000000000000000"},
        {"established timings III", DescriptorEstablishedTimingsIII, false, true, false,
         "000000f70000000000000000000000000000", "000000f7000a000000000000000000000000"},
    };
    const bool edid13 = version == BaseVersion::Edid13;
    for (const auto &c : cases) {
        // Every kind gives two rows, slot 1 and slot 2; a null bytes14 means the EDID 1.4 block
        // writes the EDID 1.3 bytes.
        for (unsigned slot : {1u, 2u})
            QTest::addRow("%s, slot %u", c.name, slot)
                << static_cast<int>(c.kind) << slot
                << VyrTest::hex(edid13 || c.bytes14 == nullptr ? c.bytes13 : c.bytes14)
                << (edid13 ? c.supported13 : c.supported14) << c.repeatable;
    }
}

void checkAddDescriptor(BaseVersion version)
{
    QFETCH(int, kind);
    QFETCH(unsigned, slot);
    QFETCH(QByteArray, expected);
    QFETCH(bool, supported);
    QFETCH(bool, repeatable);
    const DescriptorID id = static_cast<DescriptorID>(kind);
    // Descriptor slot 0 starts at byte 54, and each slot takes 18 bytes: slot 1 covers 72-89 and
    // slot 2 covers 90-107.
    const int start = 54 + 18 * static_cast<int>(slot);

    QByteArray block = emptyBlock(version);
    const QByteArray before = VyrTest::snapshot(block);
    const std::unique_ptr<Edid13Block> object = makeBlock(version, block);
    QCOMPARE(object->IsDescriptorSupported(id), supported);
    object->AddDescriptor(id, slot);
    // Compared as hex so that a failure prints readable bytes.
    QCOMPARE(block.mid(start, 18).toHex(), expected.toHex());
    QCOMPARE(object->GetDescriptorID(slot), id);
    QList<int> changed = VyrTest::changedBytes(before, block);
    // Byte 127 is the checksum, which every add rewrites; every other changed byte must lie inside
    // the slot.
    changed.removeAll(127);
    for (int i : changed)
        QVERIFY(i >= start && i < start + 18);
    QVERIFY(VyrTest::checksumOk(block));
    if (VyrTest::haveEdidDecode())
        QVERIFY(VyrTest::edidDecodeChecksumsOk(block));
    if (id == DescriptorDetailedTiming) {
        DetailedTiming t;
        QVERIFY(object->GetDetailedTiming(slot + 1, &t));
        // The row's first bytes, 18 15, read little-endian give 0x1518 = 5400.
        QCOMPARE(t.pixelClock, 5400u);
    }
    // One of each kind but those a block may repeat; a removed one is offered again.
    QCOMPARE(object->IsDescriptorSupported(id), supported && repeatable);
    // A slot above 3 is ignored.
    const QByteArray now = VyrTest::snapshot(block);
    // Slot 4 lies past slots 0-3; the block must stay as the snapshot just before it.
    object->AddDescriptor(id, 4);
    QCOMPARE(block, now);
    // Removing the descriptor brings back the kind's first offer, even for a kind that cannot
    // repeat.
    object->RemoveDescriptor(slot);
    QCOMPARE(object->IsDescriptorSupported(id), supported);
    // Kept last because it skips the test when edid-decode is missing, after the checks above have
    // run.
    VYR_REQUIRE_EDID_DECODE();
}

} // namespace EdidBaseCases
