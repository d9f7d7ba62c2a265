/*
 * Builds CEA-861 extension blocks and whole EDID images for the CEA tests, and checks the model's
 * reading of a block against edid-decode. makeExt lays out the header, the data-block collection
 * from byte 4 and detailed timings from byte 2's offset, then fixes the checksum; patternImages,
 * keptPayloadImages and imageWithCollection put its output after baseBlock. decodeCta turns
 * edid-decode's text into one CtaReport per CTA-861 block, and compareWithEdidDecode compares that
 * report with ourKinds and ourDtds. invariantFault checks a block's bytes and its free-byte count
 * after an edit.
 */
#include "ceatestsupport.h"

#include "edidbytes.h"
#include "vyrtestutil.h"

#include <QRegularExpression>
#include <QTest>

namespace CeaTest {

QByteArray baseBlock()
{
    return VyrTest::sampleBaseBlock(QStringLiteral("cta-basic-dela0a4-1.bin"), 1);
}

QByteArray sampleDtd()
{
    return QByteArray::fromHex("023a801871382d40582c4500c48e2100001e");
}

QByteArray serialDescriptor()
{
    // Five header bytes and thirteen text bytes make 18, the size of one descriptor slot.
    return QByteArray::fromHex("000000ff00") + QByteArray("123456\n      ");
}

// The timings are written after the collection, so a d inside the collection lets them overwrite
// its bytes.
QByteArray makeExt(unsigned d, unsigned flags, const QByteArray &collection, int dtds)
{
    QByteArray b(128, '\0');
    b[0] = 0x02;
    b[1] = 0x03;
    b[2] = static_cast<char>(d);
    b[3] = static_cast<char>(flags);
    // Copying stops before byte 127, so a collection longer than 123 bytes is cut short instead of
    // reaching the checksum.
    for (int i = 0; i < collection.size() && 4 + i < 127; ++i)
        b[4 + i] = collection[i];
    for (int k = 0; k < dtds; ++k) {
        // Timing k starts at d + 18k; with d = 54 and three timings they sit at 54, 72 and 90 and
        // end at byte 107. One that would reach byte 127 is left out.
        const int at = static_cast<int>(d) + 18 * k;
        if (at + 18 <= 127)
            b.replace(at, 18, sampleDtd());
    }
    // Runs last so the checksum covers every byte written above.
    VyrTest::fixChecksum(b);
    return b;
}

// ext with its slot area from byte 2 on filled with timings timings and then a serial number
// descriptor; the checksum fixed.
static QByteArray withSerialAfterTimings(QByteArray ext, int timings)
{
    // Byte 2 is read as unsigned so offsets above 127 do not turn negative.
    const int d = static_cast<unsigned char>(ext.at(2));
    for (int k = 0; k < timings; ++k)
        ext.replace(d + 18 * k, 18, sampleDtd());
    // The serial descriptor takes the slot right after the last timing; for makeExt(55, ..., 3)
    // the timings fill 55 to 108 and the serial fills 109 to 126, just before the checksum.
    ext.replace(d + 18 * timings, 18, serialDescriptor());
    VyrTest::fixChecksum(ext);
    return ext;
}

QVector<VyrTest::NamedImage> patternImages()
{
    // An HDMI monitor's collection: video, audio, speakers, HDMI block (25 bytes).
    const QByteArray monitor = QByteArray::fromHex("4a90 0403 0114 1205 1f10 13"
                                                   "23090707"
                                                   "83010000"
                                                   "65030c001000");
    // A 4K TV's collection with a tag 0 header before its HDMI block: video (VICs 95, 94 and
    // 93 among them), audio, tag 0, HDMI block with three HDMI VICs, YCbCr 4:2:0 video data
    // block, speakers (50 bytes).
    const QByteArray tv = QByteArray::fromHex("5390 0504 0307 0206 011f 1413 1216 1115 5f5e 5d20"
                                              "2609 7f07 1507 50"
                                              "00"
                                              "6d030c00 1000 00 3c 20 00 60 010203"
                                              "e30e6061"
                                              "83010000");
    // Video codes 16 (native), 97, 118, 219, 193, 4, 95 and 5; a TV's HDMI block with the 3D
    // mask and 3D entries for these codes; HDR static metadata (35 bytes).
    const QByteArray codes = QByteArray::fromHex("48 9061 76db c104 5f05"
                                                 "72030c00 4000 b8 2d 2f d0 08 0140 007f"
                                                 "20307076"
                                                 "e6060501 62623e");
    // The monitor collection is 25 bytes and ends at byte 28: d = 29 puts its timings right after
    // it, while d = 55 leaves bytes 29 to 54 zero. The TV's 50 bytes end at 53, so d = 54. For
    // codes, d = 4 + 35 = 39 places two timings at 39 and 57.
    return {
        {QStringLiteral("CEA serial string after the timings"),
         baseBlock() + withSerialAfterTimings(makeExt(29, 0xF2, monitor), 2)},
        {QStringLiteral("CEA tag 0 header inside the collection"),
         baseBlock() + makeExt(54, 0x73, tv, 3)},
        {QStringLiteral("CEA video codes 65-127 and 193-219"),
         baseBlock() + makeExt(4u + static_cast<unsigned>(codes.size()), 0xF1, codes, 2)},
        {QStringLiteral("CEA zero padding before the timings"),
         baseBlock() + withSerialAfterTimings(makeExt(55, 0xF3, monitor), 3)},
    };
}

QVector<VyrTest::NamedImage> keptPayloadImages()
{
    const QByteArray collection = QByteArray::fromHex("e100"        // video capability
                                                      "e105"        // colorimetry
                                                      "e2052e"      // colorimetry
                                                      "2409 7f0755" // audio, stray byte
                                                      "6f030c00 1000 b8 3c 20 00 80 01020304"
                                                      "00"             // after HDMI video
                                                      "4490 041f 05"   // video
                                                      "e579 0178 0000" // sink capability
                                                      "e411 010000");  // vendor audio
    QByteArray filled = VyrTest::readSample(QStringLiteral("cta-hdr-viz1039-1.bin"));
    // 128 + 59 + 8 = 195, byte 8 of the HDMI block in image terms.
    const int hdmiByte8 = 128 + 59 + 8; // the HDMI block's header is at 59
    // The count 127 - 59 - 8 = 60 runs from extension byte 67 up to byte 126, so only the checksum
    // byte is left alone.
    filled.replace(hdmiByte8, 127 - 59 - 8, QByteArray(127 - 59 - 8, '\xFF'));
    // The second 0xFF block starts at 106 and runs past byte 2 (123), to byte 123 only: a
    // reader that reads it whole reads no byte past the checksum.
    filled[128 + 106] = '\xF1';
    // Runs after both edits so the extension sums to zero again.
    VyrTest::fixChecksum(filled, 128);
    return {
        {QStringLiteral("CEA short fields, bytes inside blocks no row shows"),
         baseBlock() + makeExt(4u + static_cast<unsigned>(collection.size()), 0x72, collection, 2)},
        {QStringLiteral("CEA 0xFF after an HDMI block announcing more"), filled},
    };
}

QByteArray imageWithCollection(const QByteArray &collection)
{
    // With no timings byte 2 still marks the end of the collection; an empty collection gives d =
    // 4.
    return baseBlock() + makeExt(4u + static_cast<unsigned>(collection.size()), 0, collection);
}

QByteArray videoBlocks(const QVector<int> &lengths)
{
    QByteArray collection;
    for (int length : lengths) {
        // The top bits 0x40 give tag 2 (video) and the low five bits hold the payload count, so
        // length must be 1 to 32; lengths {3, 1} give 0x42 01 02 0x40, four bytes in all.
        collection += static_cast<char>(0x40 | (length - 1));
        for (int i = 1; i < length; ++i)
            collection += static_cast<char>(i);
    }
    return collection;
}

bool isZeroByteTitle(const QString &title)
{
    // A zero byte reads as tag 0 with length 0, and edid-decode titles it this way.
    return title.startsWith(QLatin1String("Unknown CTA-861 Data Block (tag 0x00, length 0)"));
}

// Returns the first prefix that matches, so the order of the checks matters.
int kindOfTitle(const QString &title)
{
    if (title.startsWith(QLatin1String("Audio Data Block")))
        return CeaBlockAudio;
    if (title.startsWith(QLatin1String("Video Data Block")))
        return CeaBlockVideo;
    // Checked before the plain vendor-specific prefix, which also matches HDMI titles and would
    // otherwise claim them.
    if (title.startsWith(QLatin1String("Vendor-Specific Data Block (HDMI),")))
        return CeaBlockHdmiVsdb;
    if (title.startsWith(QLatin1String("Vendor-Specific Data Block")))
        return CeaBlockVendorSpecific;
    if (title.startsWith(QLatin1String("Speaker Allocation Data Block")))
        return CeaBlockSpeakerAllocation;
    if (title.startsWith(QLatin1String("Video Capability Data Block")))
        return CeaBlockVideoCapability;
    if (title.startsWith(QLatin1String("Colorimetry Data Block")))
        return CeaBlockColorimetry;
    if (title.startsWith(QLatin1String("Vendor-Specific Video Data Block")))
        return CeaBlockVendorSpecificVideo;
    if (title.startsWith(QLatin1String("Vendor-Specific Audio Data Block")))
        return CeaBlockVendorSpecificAudio;
    if (title.startsWith(QLatin1String("VESA Display Transfer Characteristics Data Block")))
        return CeaBlockVesaDtc;
    if (title.startsWith(QLatin1String("VESA Video Display Device Data Block")))
        return CeaBlockVesaVideoDisplayDevice;
    if (title.startsWith(QLatin1String("VESA Video Timing Block Extension")))
        return CeaBlockVesaVideo;
    if (title.startsWith(QLatin1String("Reserved for HDMI Video Data Block")))
        return CeaBlockHdmiVideo;
    if (title.startsWith(QLatin1String("Reserved for CTA-861 Miscellaneous Audio Fields")))
        return CeaBlockMiscAudioFields;
    if (title.startsWith(QLatin1String("HDMI Audio Data Block")))
        return CeaBlockHdmiAudio;
    // Any title not listed, the tag 0 header included, maps to CeaBlockDummy.
    return CeaBlockDummy;
}

QVector<CtaReport> decodeCta(const QByteArray &image)
{
    QVector<CtaReport> reports;
    const QString text = VyrTest::edidDecode(image, {QStringLiteral("-s")});
    // Captures width, height, an optional "i" for interlaced and the clock in MHz from a DTD line.
    static const QRegularExpression dtdLine(
        QStringLiteral("^\\s+DTD\\s+\\d+:\\s+(\\d+)x(\\d+)(i?)\\s.*?([\\d.]+) MHz"));
    bool inCta = false;
    bool inDtds = false;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        // A "Block " line opens a new section; only CTA-861 sections get a report, so report
        // indexes count CTA blocks alone.
        if (line.startsWith(QLatin1String("Block "))) {
            inCta = line.contains(QLatin1String("CTA-861 Extension Block"));
            inDtds = false;
            if (inCta)
                reports.append(CtaReport());
            continue;
        }
        // Any line that is not indented ends the CTA section.
        if (!line.startsWith(QLatin1Char(' ')))
            inCta = false;
        if (!inCta)
            continue;
        CtaReport &r = reports.last();
        r.lines << line;
        // Lines indented exactly two spaces are section titles; deeper lines belong to the title
        // above them.
        if (line.startsWith(QLatin1String("  ")) && !line.startsWith(QLatin1String("   "))) {
            const QString title = line.trimmed();
            inDtds = title.startsWith(QLatin1String("Detailed Timing Descriptors"));
            // Only titles that end with ':' and are not the timing heading count as data blocks,
            // so kinds and titles stay the same length.
            if (title.endsWith(QLatin1Char(':')) && !inDtds) {
                r.kinds << kindOfTitle(title);
                r.titles << title;
            }
            continue;
        }
        if (inDtds) {
            const QRegularExpressionMatch m = dtdLine.match(line);
            // The clock is printed again with two decimals so it matches ourDtds: "148.500"
            // becomes "148.50".
            if (m.hasMatch())
                r.dtds << QStringLiteral("%1x%2%3 %4 MHz")
                              .arg(m.captured(1), m.captured(2), m.captured(3),
                                   QString::number(m.captured(4).toDouble(), 'f', 2));
        }
    }
    // Zero bytes at the end of the collection are padding, not data blocks.
    for (CtaReport &r : reports) {
        // Only trailing zero bytes are removed; a tag 0 header between data blocks is kept, as the
        // TV pattern needs.
        while (!r.titles.isEmpty() && isZeroByteTitle(r.titles.last())) {
            r.titles.removeLast();
            r.kinds.removeLast();
        }
    }
    return reports;
}

QVector<int> ourKinds(CeaExtBlock &block)
{
    QVector<int> kinds;
    for (unsigned i = 0; i < block.dataBlockCount(); ++i)
        kinds << static_cast<int>(block.GetDataBlockID(i));
    return kinds;
}

QStringList ourDtds(CeaExtBlock &block)
{
    QStringList dtds;
    for (unsigned i = 0; i < block.dtdCount(); ++i) {
        DetailedTiming t;
        block.GetDetailedTiming(i, &t);
        // vActive is doubled for interlaced modes to match edid-decode's frame height, and
        // pixelClock / 100 gives MHz: 14850 becomes "148.50".
        dtds << QStringLiteral("%1x%2%3 %4 MHz")
                    .arg(t.hActive)
                    .arg(t.interlaced ? t.vActive * 2 : t.vActive)
                    .arg(t.interlaced ? QStringLiteral("i") : QString())
                    .arg(QString::number(t.pixelClock / 100.0, 'f', 2));
    }
    return dtds;
}

void compareWithEdidDecode(CeaExtBlock &block, const QByteArray &image, int ctaIndex)
{
    const QVector<CtaReport> reports = decodeCta(image);
    // QVERIFY2 returns from this function on failure, so the compares below run only when a report
    // exists.
    QVERIFY2(reports.size() > ctaIndex, "edid-decode reports no CTA-861 block");
    const CtaReport &r = reports[ctaIndex];
    QCOMPARE(ourKinds(block), r.kinds);
    QCOMPARE(ourDtds(block), r.dtds);
}

// Returns the first fault found, in order: checksum, data blocks past the collection, byte 2, then
// the byte count.
QString invariantFault(CeaExtBlock &block, const unsigned char *bytes)
{
    if (!VyrTest::sumsToZero(bytes, 128))
        return QStringLiteral("checksum");
    const unsigned end = block.collectionLength();
    for (unsigned i = 0; i < block.dataBlockCount(); ++i) {
        const CeaDataBlockEntry *e = block.dataBlockEntry(i);
        // Each data block must end within the collection length the block reports.
        if (e->offset + e->size > end)
            return QStringLiteral("data block %1 ends after the collection").arg(i);
    }
    const unsigned d = bytes[2];
    const unsigned slotTotal = block.slotCount();
    // Bytes no row shows keep byte 2 as it was read.
    const unsigned unshown = block.unshownBytes();
    // With no slots and no unshown bytes, byte 2 must be 4 + end, or 0 for an empty collection; a
    // 25-byte collection needs 29.
    if (slotTotal == 0 && unshown == 0 && d != (end > 0 ? 4 + end : 0))
        return QStringLiteral("byte 2 is %1 without slots, collection ends at %2").arg(d).arg(end);
    // With slots, the first must start at or after the collection's end and the last must end by
    // byte 126: d = 29 with 2 slots reaches 65.
    if (slotTotal > 0 && (d < 4 + end || d + 18 * slotTotal > 127))
        return QStringLiteral("byte 2 is %1 with %2 slots").arg(d).arg(slotTotal);
    // Bytes 4 to 126 are 123 bytes; for example a 25-byte collection, two slots (36) and 62 free
    // bytes make 123.
    if (end + block.freeDataBlockBytes() + 18 * slotTotal + block.freeDtdBytes() + unshown != 123)
        return QStringLiteral("free bytes %1 + %2 do not add up")
            .arg(block.freeDataBlockBytes())
            .arg(block.freeDtdBytes());
    return QString();
}

} // namespace CeaTest
