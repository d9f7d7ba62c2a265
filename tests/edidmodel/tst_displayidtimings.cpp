// DisplayID timing data blocks: descriptors against edid-decode, byte-identical write-back,
// descriptor counts, whole-block writers and the timing bitmaps.

#include "displayidfixtures.h"
#include "edidbytes.h"
#include "model/displayid/displayidblock.h"
#include "testskip.h"
#include "vyrtestutil.h"

#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

using namespace DidFixture;
using namespace VyrTest;

namespace {

// One timing entry as edid-decode lists it.
struct Listed
{
    QString kind; // DTD, CVT or VIC
    // For VIC entries built by decodedTimings, h holds the Type IV code type and v the code rather
    // than a size, and compareListed reads h that way.
    unsigned h = 0, v = 0;
    QString clock; // "148.500000"
    bool preferred = false;
    QString hLine, vLine; // the porch lines of a DTD
    // From edid-decode, everything after "MHz" on the entry line. From decodedTimings, a fragment
    // such as "RB" or "340 mm" that must occur somewhere in edid-decode's remainder.
    QString rest;
    bool skipVPolarity = false; // edid-decode takes a Type II vertical polarity from elsewhere
};

// Cuts the text from the last " Vpol" onward, so "Vfront 4 Vsync 5 Vback 36 Vpol P" becomes
// "Vfront 4 Vsync 5 Vback 36". When " Vpol" is absent, lastIndexOf gives -1 and QString::left
// returns the whole line.
QString withoutVPolarity(const QString &line)
{
    return line.left(line.lastIndexOf(QStringLiteral(" Vpol")));
}

// Scans edid-decode's text line by line and keeps only timing entries, in the order they appear. A
// DTD also takes the two lines after it as its porch lines, with runs of whitespace squeezed so
// they compare equal to porches() output.
QVector<Listed> listedTimings(const QString &part)
{
    QVector<Listed> out;
    const QStringList lines = part.split(QLatin1Char('\n'));
    // The entry must start with exactly four spaces. \S* lets a suffix follow the height. The
    // greedy .* makes the captured clock the last "<number> MHz" on the line, and the last group
    // keeps the rest of the line for the preferred and note checks.
    static const QRegularExpression entry(
        QStringLiteral("^    (DTD|CVT|VIC +\\d+):\\s+(\\d+)x(\\d+)\\S*\\s.*\\s([0-9.]+) MHz(.*)$"));
    for (int i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch m = entry.match(lines.at(i));
        if (!m.hasMatch())
            continue;
        Listed l;
        // Cuts "VIC  31" down to "VIC", so all three kinds compare as three-letter strings.
        l.kind = m.captured(1).left(3);
        l.h = m.captured(2).toUInt();
        l.v = m.captured(3).toUInt();
        l.clock = m.captured(4);
        l.rest = m.captured(5);
        l.preferred = l.rest.contains(QStringLiteral("preferred"));
        // Both following lines must exist. A DTD on one of the last two lines keeps empty porch
        // lines, and the comparison then fails instead of reading past the list.
        if (l.kind == QLatin1String("DTD") && i + 2 < lines.size()) {
            l.hLine = lines.at(i + 1).simplified();
            l.vLine = lines.at(i + 2).simplified();
        }
        out.append(l);
    }
    return out;
}

// Formats one axis in the same form as edid-decode's squeezed porch line. The back porch is blank
// minus front minus sync, computed in int so a blank smaller than its parts prints negative
// instead of wrapping. Example: blank 280, front 88, sync 44, positive gives "Hfront 88 Hsync 44
// Hback 148 Hpol P".
QString porches(const char *axis, unsigned active, unsigned blank, unsigned front, unsigned sync,
                bool positive)
{
    // The active size is accepted so every call site passes the same field group, but it is not
    // part of the text.
    Q_UNUSED(active)
    return QStringLiteral("%1front %2 %1sync %3 %1back %4 %1pol %5")
        .arg(QLatin1String(axis))
        .arg(front)
        .arg(sync)
        .arg(int(blank) - int(front) - int(sync))
        .arg(positive ? QLatin1Char('P') : QLatin1Char('N'));
}

// Our decoding of every timing descriptor of a section, in the same form.
QVector<Listed> decodedTimings(DisplayIDBlock &b)
{
    QVector<Listed> out;
    // Blocks are visited by index and picked by tag. Tags with no case here add nothing, so the
    // result lines up with edid-decode's list only for the kinds handled below.
    for (unsigned i = 0; i < b.GetNumOfDataBlocks(); ++i) {
        switch (b.GetDataBlockTag(i)) {
        case 0x03:
            for (unsigned k = 0; k < b.GetNumOfType1DetTimingDescriptors(i); ++k) {
                DidType1DetTimingDesc r;
                b.GetType1DetTimingDescriptor(i, k, &r);
                // Brace order follows Listed: kind, h, v, clock, preferred, hLine, vLine, rest.
                // skipVPolarity keeps its default of false.
                Listed l{
                    QStringLiteral("DTD"),
                    r.hActive,
                    r.vActive,
                    QString::number(r.pixelClock, 'f', 6),
                    r.preferred != 0,
                    porches("H", r.hActive, r.hBlank, r.hOffset, r.hSyncWidth, r.hSyncPolarity),
                    porches("V", r.vActive, r.vBlank, r.vOffset, r.vSyncWidth, r.vSyncPolarity),
                    {}};
                out.append(l);
            }
            break;
        case 0x04:
            for (unsigned k = 0; k < b.GetNumOfType2DetTimingDescriptors(i); ++k) {
                DidType2DetTimingDesc r;
                b.GetType2DetTimingDescriptor(i, k, &r);
                // The trailing true sets skipVPolarity, so compareListed ignores the vertical
                // polarity of every Type II entry.
                out.append(
                    {QStringLiteral("DTD"),
                     r.hActive,
                     r.vActive,
                     QString::number(r.pixelClock, 'f', 6),
                     r.preferred != 0,
                     porches("H", r.hActive, r.hBlank, r.hOffset, r.hSyncWidth, r.hSyncPolarity),
                     porches("V", r.vActive, r.vBlank, r.vOffset, r.vSyncWidth, r.vSyncPolarity),
                     {},
                     true});
            }
            break;
        case 0x05:
            for (unsigned k = 0; k < b.GetNumOfType3ShortTimingDescriptors(i); ++k) {
                DidType3ShortTimingDesc r;
                b.GetType3ShortTimingDescriptor(i, k, &r);
                // edid-decode derives the lines from the aspect ratio.
                const unsigned ratios[][2] = {{1, 1},  {5, 4},   {4, 3},   {15, 9},
                                              {16, 9}, {16, 10}, {64, 27}, {256, 135}};
                // Lines come from the width and the aspect code, with integer division. Width 1920
                // with code 4 (16:9) gives 1920 * 9 / 16 = 1080. Codes 8 and above index past the
                // table, so they give 0 lines.
                const unsigned v =
                    r.aspect < 8 ? r.hActive * ratios[r.aspect][1] / ratios[r.aspect][0] : 0;
                // Short timings have no clock and no porch lines. Formula code 1 requires "RB" in
                // edid-decode's remarks, and any other formula requires nothing.
                out.append({QStringLiteral("CVT"),
                            r.hActive,
                            v,
                            {},
                            r.preferred != 0,
                            {},
                            {},
                            r.formula == 1 ? QStringLiteral("RB") : QString()});
            }
            break;
        case 0x06:
            for (unsigned k = 0; k < b.GetNumOfType4DmtTimingDescriptors(i); ++k) {
                DidType4DmtTimingDesc r;
                b.GetType4DmtTimingDescriptor(i, k, &r);
                // Stores code type and code in the size fields. compareListed only checks the kind
                // and the code type for these entries.
                out.append({QStringLiteral("VIC"), r.codeType, r.code, {}, false, {}, {}, {}});
            }
            break;
        case 0x11:
            for (unsigned k = 0; k < b.GetNumOfType5ShortTimingDescriptors(i); ++k) {
                DidType5ShortTimingDesc r;
                b.GetType5ShortTimingDescriptor(i, k, &r);
                out.append({QStringLiteral("CVT"),
                            r.hActive,
                            r.vActive,
                            {},
                            r.preferred != 0,
                            {},
                            {},
                            {}});
            }
            break;
        case 0x13: {
            // The count call returns a two-entry array that the unique_ptr frees with delete[].
            // Entry 0 is the 17-byte descriptors and entry 1 the 14-byte ones, as type6Split
            // shows.
            const std::unique_ptr<unsigned[]> counts(b.GetNumOfType6DetTimingDescriptors(i));
            const unsigned n = counts[0] + counts[1];
            // One flag per descriptor, in block order. The descriptor reader needs it to find
            // where each descriptor starts, since the two lengths may be mixed.
            const std::unique_ptr<bool[]> sizes(b.GetType6DetDescriptorInfo(i, n));
            for (unsigned k = 0; k < n; ++k) {
                DidType6DetTimingDesc r;
                b.GetType6DetTimingDescriptor(i, k, sizes.get(), &r);
                // flag1 stands for preferred, and flag2 and flag3 for the horizontal and vertical
                // polarities.
                out.append({QStringLiteral("DTD"), r.hActive, r.vActive,
                            QString::number(r.pixelClock, 'f', 6), r.flag1 != 0,
                            porches("H", r.hActive, r.hBlank, r.hOffset, r.hSyncWidth, r.flag2),
                            porches("V", r.vActive, r.vBlank, r.vOffset, r.vSyncWidth, r.flag3),
                            sizes[k] ? QStringLiteral("%1 mm").arg(r.vImageSize * r.vSizeMultiplier)
                                     : QString()});
            }
            break;
        }
        default:
            break;
        }
    }
    return out;
}

// Our timings and edid-decode's, entry by entry (a failure is recorded with the Qt Test macros).
void compareListed(const QVector<Listed> &ours, const QVector<Listed> &theirs)
{
    // QCOMPARE and QVERIFY return from this helper only, not from the test slot. A size mismatch
    // stops the entry checks, and callers test QTest::currentTestFailed() to stop as well.
    QCOMPARE(theirs.size(), ours.size());
    for (int k = 0; k < ours.size(); ++k) {
        const QString where = QStringLiteral("entry %1").arg(k);
        QVERIFY2(theirs[k].kind == ours[k].kind, qPrintable(where));
        // For code entries only our code type (1, CEA-861) and the presence of edid-decode's clock
        // are checked. The code numbers are checked by the callers.
        if (ours[k].kind == QLatin1String("VIC")) {
            QCOMPARE(ours[k].h, 1u); // code type: CEA-861 VIC
            QVERIFY(theirs[k].clock.size() > 0);
            continue;
        }
        QVERIFY2(ours[k].h == theirs[k].h && ours[k].v == theirs[k].v, qPrintable(where));
        QCOMPARE(ours[k].preferred, theirs[k].preferred);
        // Clock and both porch lines are compared only for detailed timings. CVT entries are held
        // to size, preferred and the rest fragment.
        if (ours[k].kind == QLatin1String("DTD")) {
            QCOMPARE(ours[k].clock, theirs[k].clock);
            QCOMPARE(ours[k].hLine, theirs[k].hLine);
            if (ours[k].skipVPolarity)
                QCOMPARE(withoutVPolarity(ours[k].vLine), withoutVPolarity(theirs[k].vLine));
            else
                QCOMPARE(ours[k].vLine, theirs[k].vLine);
        }
        // A substring test, so an empty fragment checks nothing and "RB" passes wherever
        // edid-decode mentions it.
        if (!ours[k].rest.isEmpty())
            QVERIFY2(theirs[k].rest.contains(ours[k].rest), qPrintable(where));
    }
}

// Reads the timing descriptors of one data block and writes them back.
using TimingWriteBack = std::function<void(DisplayIDBlock &, unsigned)>;

// Types I, II, III and V: descriptor by descriptor where the kind has a writer for one (setOne
// may be null), then the whole block.
template <typename Desc>
TimingWriteBack
descriptorWriteBack(unsigned (DisplayIDBlock::*count)(unsigned) const,
                    void (DisplayIDBlock::*get)(unsigned, unsigned, Desc *) const,
                    void (DisplayIDBlock::*setOne)(unsigned, unsigned, const Desc *),
                    void (DisplayIDBlock::*setAll)(unsigned, unsigned, unsigned, const Desc *))
{
    // The member pointers are captured by value, so the returned function outlives this call. Each
    // descriptor is read and, when a single writer exists, written straight back in place. The
    // whole list is then rewritten with old and new counts both n.
    return [count, get, setOne, setAll](DisplayIDBlock &b, unsigned i) {
        const unsigned n = (b.*count)(i);
        // Holds every descriptor read so the whole-block writer gets the complete list in block
        // order.
        std::vector<Desc> r(n);
        for (unsigned k = 0; k < n; ++k) {
            (b.*get)(i, k, &r[k]);
            if (setOne != nullptr)
                (b.*setOne)(i, k, &r[k]);
        }
        // An empty list is skipped, so the whole-block writer never gets a count of zero.
        if (n > 0)
            (b.*setAll)(i, n, n, r.data());
    };
}

// Type VI: the descriptors of both lengths, written back as a whole block.
void writeBackType6(DisplayIDBlock &b, unsigned i)
{
    // Same pattern as descriptorWriteBack, but with the per-descriptor length flags. Passing the
    // same flags as both the old and the new layout keeps each descriptor at its stored length.
    const std::unique_ptr<unsigned[]> counts(b.GetNumOfType6DetTimingDescriptors(i));
    const unsigned n = counts[0] + counts[1];
    const std::unique_ptr<bool[]> sizes(b.GetType6DetDescriptorInfo(i, n));
    std::vector<DidType6DetTimingDesc> r(n);
    for (unsigned k = 0; k < n; ++k)
        b.GetType6DetTimingDescriptor(i, k, sizes.get(), &r[k]);
    // Skips empty lists, as descriptorWriteBack does.
    if (n > 0)
        b.SetType6DetTimingDescriptors(i, n, n, sizes.get(), sizes.get(), r.data());
}

// The write-back of every timing kind with descriptor writers, by tag.
const QMap<unsigned, TimingWriteBack> &timingWriteBacks()
{
    using B = DisplayIDBlock;
    // Built once on first use. Type IV (0x06) has no entry, so writeBackTimings leaves code lists
    // alone and fieldEdges writes them back itself. The Type V entry names its descriptor type
    // explicitly because a null setOne gives nothing to deduce Desc from.
    static const QMap<unsigned, TimingWriteBack> cases = {
        {0x03,
         descriptorWriteBack(&B::GetNumOfType1DetTimingDescriptors, &B::GetType1DetTimingDescriptor,
                             &B::SetType1DetTimingDescriptor, &B::SetType1DetTimingDescriptors)},
        {0x04,
         descriptorWriteBack(&B::GetNumOfType2DetTimingDescriptors, &B::GetType2DetTimingDescriptor,
                             &B::SetType2DetTimingDescriptor, &B::SetType2DetTimingDescriptors)},
        {0x05, descriptorWriteBack(
                   &B::GetNumOfType3ShortTimingDescriptors, &B::GetType3ShortTimingDescriptor,
                   &B::SetType3ShortTimingDescriptor, &B::SetType3ShortTimingDescriptors)},
        {0x11, descriptorWriteBack<DidType5ShortTimingDesc>(
                   &B::GetNumOfType5ShortTimingDescriptors, &B::GetType5ShortTimingDescriptor,
                   nullptr, &B::SetType5ShortTimingDescriptors)},
        {0x13, writeBackType6},
    };
    return cases;
}

// Reads every timing descriptor and writes it back, per descriptor and per whole block.
void writeBackTimings(DisplayIDBlock &b)
{
    for (unsigned i = 0; i < b.GetNumOfDataBlocks(); ++i) {
        // QMap::value gives an empty std::function for tags without a writer, and the test below
        // skips those blocks.
        const TimingWriteBack write = timingWriteBacks().value(b.GetDataBlockTag(i));
        if (write)
            write(b, i);
    }
}

// A section with one descriptor list of every kind edid-decode reads in DisplayID 1.x;
// clipped adds a Type III descriptor whose formula and aspect codes lie beyond the clip
// (edid-decode cannot read that one).
QByteArray allTimingKinds(bool clipped)
{
    // Descriptor sizes follow counts_data: 11 bytes for Type II and 3 for Type III. With the 14-
    // and 17-byte Type VI pair, two codes, one 7-byte Type V and one 20-byte Type I, the unclipped
    // section holds 2+2+2+2+1+1 = 10 entries.
    const QByteArray t2 = hex("013a008cef44a437042c34 0f27000d7f80703f034c21");
    // The clipped variant appends a third 3-byte Type III descriptor, which
    // fixtureAgreesWithReferenceDecoder reads back at block 1, index 2.
    const QByteArray t3 = hex("84ef3b 15d13b") + (clipped ? hex("7a4fbf") : QByteArray());
    const QByteArray t6 = hex("13 44 02 7f 87 37 84 17 57 01 2b 2c 03 04")
                          + hex("13 44 42 7f 87 37 84 17 57 01 2b 2c 03 04 98 53 01");
    const QByteArray data =
        dataBlock(0x04, 0, t2) + dataBlock(0x05, 0, t3) + dataBlock(0x13, 0, t6)
        + dataBlock(0x06, 0x41, hex("101f")) + dataBlock(0x11, 0, hex("8050ff0737043b"))
        + dataBlock(0x03, 0, hex("3c6c02 8f 7f07 1701 5700 2b00 3704 2c00 0380 0400"));
    // The length argument is the payload size, so the section ends exactly after the last data
    // block with no padding.
    return wrapped(0x12, unsigned(data.size()), 0, data);
}

} // namespace

// Tests the timing readers and writers of DisplayIDBlock: decoding, compared with edid-decode when
// it is installed; byte-identical write-back; descriptor counts; growing and shrinking a list in
// place; Type IV code types; the VESA and CEA bitmaps; and reads with an out-of-range descriptor
// index.
class tst_DisplayIDTimings : public QObject
{
    Q_OBJECT

private slots:
    void samplesAgreeWithReferenceDecoder();
    void fixtureAgreesWithReferenceDecoder();
    void fieldEdges_data();
    void fieldEdges();
    void encodedValues();
    void counts_data();
    void counts();
    void type6Split_data();
    void type6Split();
    void wholeBlockWritersKeepNeighbours();
    void typeFourCodeType();
    void bitmaps();
    void descriptorIndexOutsidePayload_data();
    void descriptorIndexOutsidePayload();
};

void tst_DisplayIDTimings::samplesAgreeWithReferenceDecoder()
{
    // Every check here depends on edid-decode's listing, so the whole slot is skipped without it.
    if (!VyrTest::haveEdidDecode())
        VYR_SKIP("edid-decode is not installed");
    int compared = 0;
    for (SampleSection &section : sampleSections()) {
        const QString &name = section.name;
        const unsigned n = section.n;
        QByteArray &image = section.image;
        // image is a reference into the section, and the byte comparison after write-back relies
        // on b writing into that same buffer.
        DisplayIDBlock b = sectionBlock(section);
        const QVector<Listed> theirs = listedTimings(section.part);
        const QVector<Listed> ours = decodedTimings(b);
        QVector<Listed> theirDtds;
        // Only edid-decode's DTD entries are kept. ours holds every kind decodedTimings handles,
        // so the sizes match only while the samples carry no Type III, IV or V lists.
        for (const Listed &l : theirs) {
            if (l.kind == QLatin1String("DTD"))
                theirDtds.append(l);
        }
        QCOMPARE(ours.size(), theirDtds.size());
        for (int k = 0; k < ours.size(); ++k) {
            const QString where = QStringLiteral("%1 block %2 DTD %3").arg(name).arg(n).arg(k);
            QVERIFY2(ours[k].h == theirDtds[k].h && ours[k].v == theirDtds[k].v, qPrintable(where));
            QCOMPARE(ours[k].clock, theirDtds[k].clock);
            QCOMPARE(ours[k].preferred, theirDtds[k].preferred);
            QCOMPARE(ours[k].hLine, theirDtds[k].hLine);
            // The vertical line is compared in full here, without the Type II polarity exception
            // that compareListed applies.
            QCOMPARE(ours[k].vLine, theirDtds[k].vLine);
            ++compared;
        }
        // A copy taken before write-back; equality afterwards proves that reading and rewriting
        // every timing list leaves each byte unchanged.
        const QByteArray before = snapshot(image);
        writeBackTimings(b);
        QCOMPARE(image, before);
    }
    // At least 20 DTDs must have been compared, so an empty or unparsed sample set fails instead
    // of passing with nothing checked.
    QVERIFY(compared >= 20);
}

void tst_DisplayIDTimings::fixtureAgreesWithReferenceDecoder()
{
    QByteArray clipped = edidWith(allTimingKinds(true));
    // The DisplayID block is the second 128-byte EDID block, following the base block.
    DisplayIDBlock c(bytes(clipped) + 128, 128, 128, nullptr);
    QCOMPARE(c.GetNumOfDataBlocks(), 6u);
    const QByteArray before = snapshot(clipped);
    writeBackTimings(c);
    // Comparing hex strings makes a failure print readable bytes instead of raw data.
    QCOMPARE(clipped.toHex(' '), before.toHex(' '));
    DidType3ShortTimingDesc beyond;
    // The clipped third Type III descriptor, whose out-of-range codes must read back as stored.
    c.GetType3ShortTimingDescriptor(1, 2, &beyond);
    QCOMPARE(beyond.formula, 2u);
    QCOMPARE(beyond.aspect, 10u); // read as stored, written back as stored

    QByteArray image = edidWith(allTimingKinds(false));
    DisplayIDBlock b(bytes(image) + 128, 128, 128, nullptr);
    const QVector<Listed> ours = decodedTimings(b);
    QCOMPARE(ours.size(), 10);

    // The decoding and write-back checks above run even when edid-decode is absent, and only the
    // comparison below is skipped.
    if (!VyrTest::haveEdidDecode())
        VYR_SKIP("edid-decode is not installed");
    const QString text = VyrTest::edidDecode(image, {QStringLiteral("-s")});
    const QVector<Listed> theirs = listedTimings(text);
    // Prints edid-decode's output when no entry matched, so a change in its format is visible in
    // the log.
    if (theirs.isEmpty())
        qWarning().noquote() << text;
    compareListed(ours, theirs);
    // compareListed can fail without returning from this slot, so the slot stops here before the
    // extra VIC check.
    if (QTest::currentTestFailed())
        return;
    // VIC codes 16 and 31.
    QVERIFY(
        VyrTest::edidDecode(image, {QStringLiteral("-s")}).contains(QStringLiteral("VIC  31:")));
}

void tst_DisplayIDTimings::fieldEdges_data()
{
    QTest::addColumn<unsigned>("tag");
    QTest::addColumn<unsigned>("revision");
    QTest::addColumn<QByteArray>("payload");
    // Per descriptor: our "WxH clock" (the clock for detailed timings only), or for Type IV the
    // line edid-decode starts the code's entry with.
    QTest::addColumn<QStringList>("entries");
    // Empty strings in this list require nothing, because compareListed and the loop at the end of
    // fieldEdges use substring tests.
    QTest::addColumn<QStringList>("notes"); // per descriptor, a part of edid-decode's remarks

    const QByteArray mode1080 = hex("7f07 1701 5700 2b00 3704 2c00 0380 0400");
    const auto type1 = [&mode1080](const QList<const char *> &flags) {
        QByteArray out;
        for (const char *f : flags)
            out += hex("013a00") + hex(f) + mode1080;
        return out;
    };
    QStringList fiveModes;
    for (int k = 0; k < 5; ++k)
        fiveModes << QStringLiteral("1920x1080 148.500000");
    QTest::newRow("I: aspect codes 0-4, stereo codes 0-3")
        << 0x03u << 0u << type1({"00", "21", "42", "63", "04"}) << fiveModes
        << QStringList{QStringLiteral("aspect 1:1, no 3D stereo"),
                       QStringLiteral("aspect 5:4, 3D stereo"),
                       QStringLiteral("aspect 4:3, 3D stereo depends on user action"),
                       QStringLiteral("aspect 15:9, reserved"), QStringLiteral("aspect 16:9")};
    // mid(1) trims the five expected sizes to four, one per flag byte.
    QTest::newRow("I: aspect codes 5-8")
        << 0x03u << 0u << type1({"05", "06", "07", "08"}) << QStringList(fiveModes.mid(1))
        << QStringList{QStringLiteral("aspect 16:10"), QStringLiteral("aspect 64:27"),
                       QStringLiteral("aspect 256:135"), QStringLiteral("aspect undefined")};
    QTest::newRow("I: just past one byte and past 2047")
        << 0x03u << 0u << hex("ff0000 0f ff00 0008 ff80 0001 ff07 0010 ff00 0008")
        << QStringList{QStringLiteral("256x2048 2.560000")}
        << QStringList{QStringLiteral("aspect reserved")};
    QTest::newRow("I: largest values")
        << 0x03u << 0u << hex("ffffff 88 ffff ffff ffff ff7f ffff ffff ff7f ff7f")
        << QStringList{QStringLiteral("65536x65536 167772.160000")}
        << QStringList{QStringLiteral("preferred")};
    QTest::newRow("II: past one byte, then largest values")
        << 0x04u << 0u << hex("000100 0c 00 41 12 00 01 20 12  ffffff 8c ff ff ff ff 0f ff ff")
        << QStringList{QStringLiteral("2056x257 2.570000"),
                       QStringLiteral("4096x4096 167772.160000")}
        << QStringList{QString(), QStringLiteral("preferred")};
    QTest::newRow("III: largest width and rate, then smallest")
        << 0x05u << 0u << hex("84ff7f 120000")
        << QStringList{QStringLiteral("2048x1152"), QStringLiteral("8x6")}
        << QStringList{QStringLiteral("aspect 16:9, preferred"), QStringLiteral("RB, aspect 4:3")};
    QTest::newRow("V: past one byte, then largest values")
        << 0x11u << 0u << hex("0000ff000001ff 8000ffffffffff")
        << QStringList{QStringLiteral("256x257"), QStringLiteral("65536x65536")}
        << QStringList{QString(), QStringLiteral("preferred")};
    QTest::newRow("VI: largest values")
        << 0x13u << 0u << hex("ffffbf ffbf ffbf ff ff 7f ff ff 7f 0f")
        << QStringList{QStringLiteral("16384x16384 4194.304000")}
        << QStringList{QStringLiteral("preferred")};
    QTest::newRow("VI: past one byte and past 2047, image size at its largest")
        << 0x13u << 0u << hex("000140 0001 0008 00 ff 01 00 ff 00 6f ff ff ff")
        << QStringList{QStringLiteral("257x2049 0.257000")}
        << QStringList{QStringLiteral("195840 mm x 65536 mm")};
    // For Type IV the revision argument carries the code type in its top two bits: 0x01 >> 6 = 0,
    // 0x41 >> 6 = 1, 0x81 >> 6 = 2, 0xC1 >> 6 = 3.
    QTest::newRow("IV: DMT codes")
        << 0x06u << 0x01u << hex("01 58")
        << QStringList{QStringLiteral("DMT 0x01:"), QStringLiteral("DMT 0x58:")} << QStringList{};
    QTest::newRow("IV: CEA-861 codes")
        << 0x06u << 0x41u << hex("01 40 41 db")
        << QStringList{QStringLiteral("VIC   1:"), QStringLiteral("VIC  64:"),
                       QStringLiteral("VIC  65:"), QStringLiteral("VIC 219:")}
        << QStringList{};
    QTest::newRow("IV: HDMI codes")
        << 0x06u << 0x81u << hex("01 04")
        << QStringList{QStringLiteral("HDMI VIC 1:"), QStringLiteral("HDMI VIC 4:")}
        << QStringList{};
    // With no entries, this row checks only that the reserved code type reads back and is written
    // back byte for byte.
    QTest::newRow("IV: reserved code type")
        << 0x06u << 0xC1u << hex("01") << QStringList{} << QStringList{};
}

// Every field of each timing kind at the edges of its range and each kind code: decoded as
// edid-decode reads it, and written back byte for byte.
void tst_DisplayIDTimings::fieldEdges()
{
    QFETCH(unsigned, tag);
    QFETCH(unsigned, revision);
    QFETCH(QByteArray, payload);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, notes);

    // One data block per row is wrapped in a section of exactly its size and placed after a base
    // EDID block.
    const QByteArray data = dataBlock(tag, revision, payload);
    QByteArray image = edidWith(wrapped(0x12, unsigned(data.size()), 0, data));
    DisplayIDBlock b(bytes(image) + 128, 128, 128, nullptr);
    QCOMPARE(b.GetNumOfDataBlocks(), 1u);
    const QByteArray stored = snapshot(image);

    QVector<Listed> ours;
    QStringList shown;
    // Code lists are checked field by field here, because decodedTimings gives them no size text
    // and timingWriteBacks has no writer for them.
    if (tag == 0x06) {
        const unsigned n = b.GetNumOfType4DmtTimingDescriptors(0);
        std::vector<DidType4DmtTimingDesc> codes(n);
        for (unsigned k = 0; k < n; ++k) {
            b.GetType4DmtTimingDescriptor(0, k, &codes[k]);
            // The code type comes from the top two bits of the block's revision byte, and each
            // code is the matching payload byte.
            QCOMPARE(codes[k].codeType, revision >> 6);
            QCOMPARE(codes[k].code, unsigned(quint8(payload.at(int(k)))));
        }
        // Writing the same count back must reproduce the block exactly, as the byte comparison
        // below shows.
        b.SetType4DmtTimingDescriptors(0, n, n, codes.data());
    } else {
        ours = decodedTimings(b);
        // Shows "WxH clock" for detailed timings and just "WxH" for short ones, which have no
        // clock.
        for (const Listed &l : ours)
            shown << (l.clock.isEmpty()
                          ? QStringLiteral("%1x%2").arg(l.h).arg(l.v)
                          : QStringLiteral("%1x%2 %3").arg(l.h).arg(l.v).arg(l.clock));
        QCOMPARE(shown, entries);
        writeBackTimings(b);
    }
    QCOMPARE(image.toHex(' '), stored.toHex(' '));

    if (!VyrTest::haveEdidDecode())
        VYR_SKIP("edid-decode is not installed");
    const QString text = VyrTest::edidDecode(image, {QStringLiteral("-s")});
    if (tag == 0x06) {
        // Each expected code line must appear in edid-decode's output, indented four spaces as a
        // list entry.
        for (const QString &entry : entries)
            QVERIFY2(text.contains(QStringLiteral("    ") + entry), qPrintable(entry + text));
        return;
    }
    const QVector<Listed> theirs = listedTimings(text);
    compareListed(ours, theirs);
    // Notes are matched by index against edid-decode's entries, and the loop stops at the shorter
    // of the two lists.
    for (int k = 0; k < notes.size() && k < theirs.size(); ++k)
        QVERIFY2(theirs[k].rest.contains(notes.at(k)), qPrintable(theirs[k].rest));
}

void tst_DisplayIDTimings::encodedValues()
{
    // No base block here: the section starts at byte 0 with length 121, and payloads begin after a
    // 5-byte section header and a 3-byte data block header.
    QByteArray image = wrapped(
        0x12, 121, 0,
        dataBlock(0x03, 0, QByteArray(20, 0)) + dataBlock(0x05, 0, QByteArray(3, 0))
            + dataBlock(0x04, 0, QByteArray(11, 0)) + dataBlock(0x13, 0, QByteArray(17, 0)));
    DisplayIDBlock b(bytes(image), 128, 128, nullptr);

    DidType1DetTimingDesc t1;
    t1.pixelClock = 148.5;
    t1.hActive = 1920;
    t1.vActive = 1080;
    t1.hOffset = 88;
    t1.hSyncPolarity = 1;
    t1.aspect = 4;
    b.SetType1DetTimingDescriptor(0, 0, &t1);
    QCOMPARE(image.mid(8, 12), hex("013a00 04 7f07 0000 5780 0000"));
    DidType1DetTimingDesc back1;
    b.GetType1DetTimingDescriptor(0, 0, &back1);
    // The values read back equal the ones set, so these fields survive encoding without loss.
    QCOMPARE(back1.pixelClock, 148.5);
    QCOMPARE(back1.hOffset, 88u);
    QCOMPARE(back1.hSyncPolarity, 1u);

    DidType3ShortTimingDesc t3;
    t3.hActive = 1920;
    t3.refresh = 60;
    b.SetType3ShortTimingDescriptor(1, 0, &t3);
    QCOMPARE(quint8(image.at(5 + 23 + 3 + 1)), quint8(239));
    t3.hActive = 1921;
    b.SetType3ShortTimingDescriptor(1, 0, &t3);
    // 1921 rounds up to 1928, so it is stored as 1928 / 8 - 1 = 240, and reading back gives 1928.
    QCOMPARE(quint8(image.at(5 + 23 + 3 + 1)), quint8(240));
    DidType3ShortTimingDesc back3;
    b.GetType3ShortTimingDescriptor(1, 0, &back3);
    QCOMPARE(back3.hActive, 1928u);
    QCOMPARE(back3.refresh, 60u);

    // Type II horizontal values round up to the next multiple of 8.
    DidType2DetTimingDesc t2;
    t2.hActive = 1366;
    t2.vActive = 768;
    b.SetType2DetTimingDescriptor(2, 0, &t2);
    DidType2DetTimingDesc back2;
    b.GetType2DetTimingDescriptor(2, 0, &back2);
    QCOMPARE(back2.hActive, 1368u);
    QCOMPARE(back2.vActive, 768u);

    // Type VI: the 17-byte form comes from the size list, the aspect ratio rounds to nearest.
    DidType6DetTimingDesc t6;
    t6.pixelClock = 594.0;
    t6.aspectRatio = 1.78;
    t6.vImageSize = 340;
    t6.vSizeMultiplier = 1;
    const bool longForm[] = {true};
    // The same size flags serve as the old and new layout: one 17-byte descriptor replaces one of
    // the same length.
    b.SetType6DetTimingDescriptors(3, 1, 1, longForm, longForm, &t6);
    const int p6 = 5 + 23 + 6 + 14 + 3;
    QCOMPARE(image.mid(p6, 3), hex("4f1049"));
    QCOMPARE(quint8(image.at(p6 + 14)), quint8(152));
    // The section still sums to zero after all these writes, so each setter keeps the checksum in
    // step.
    QVERIFY(sumsToZero(bytes(image), 128));
}

void tst_DisplayIDTimings::counts_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<int>("payload");
    QTest::addColumn<int>("count");
    QTest::newRow("I 20") << 0x03 << 20 << 1;
    QTest::newRow("I 40") << 0x03 << 40 << 2;
    QTest::newRow("I 30") << 0x03 << 30 << 0;
    QTest::newRow("I 0") << 0x03 << 0 << 0;
    QTest::newRow("I 240") << 0x03 << 240 << 12;
    QTest::newRow("II 11") << 0x04 << 11 << 1;
    // Largest whole lists of each size: 242 / 11 = 22, 246 / 3 = 82, 248 codes and 245 / 7 = 35.
    QTest::newRow("II 242") << 0x04 << 242 << 22;
    QTest::newRow("II 12") << 0x04 << 12 << 0;
    QTest::newRow("II 0") << 0x04 << 0 << 0;
    QTest::newRow("III 3") << 0x05 << 3 << 1;
    QTest::newRow("III 246") << 0x05 << 246 << 82;
    QTest::newRow("III 4") << 0x05 << 4 << 0;
    QTest::newRow("IV 0") << 0x06 << 0 << 0;
    QTest::newRow("IV 1") << 0x06 << 1 << 1;
    QTest::newRow("IV 248") << 0x06 << 248 << 248;
    QTest::newRow("V 7") << 0x11 << 7 << 1;
    QTest::newRow("V 245") << 0x11 << 245 << 35;
    QTest::newRow("V 8") << 0x11 << 8 << 0;
}

void tst_DisplayIDTimings::counts()
{
    QFETCH(int, tag);
    QFETCH(int, payload);
    QFETCH(int, count);
    const QByteArray data = dataBlock(unsigned(tag), 0, QByteArray(payload, '\0'));
    // A 512-byte section gives payloads up to 248 bytes room, which a 128-byte section would not.
    QByteArray image = section(0x12, unsigned(data.size()), 2, data, 512);
    DisplayIDBlock b(bytes(image), 512, 0, nullptr);
    QCOMPARE(b.GetNumOfDataBlocks(), 1u);
    unsigned n = 0;
    switch (tag) {
    case 0x03:
        n = b.GetNumOfType1DetTimingDescriptors(0);
        break;
    case 0x04:
        n = b.GetNumOfType2DetTimingDescriptors(0);
        break;
    case 0x05:
        n = b.GetNumOfType3ShortTimingDescriptors(0);
        break;
    case 0x06:
        n = b.GetNumOfType4DmtTimingDescriptors(0);
        break;
    default:
        n = b.GetNumOfType5ShortTimingDescriptors(0);
        break;
    }
    QCOMPARE(int(n), count);
    // Index 1 has no block, and the count is 0 rather than anything read past the list.
    QCOMPARE(b.GetNumOfType1DetTimingDescriptors(1), 0u); // no such block
}

void tst_DisplayIDTimings::type6Split_data()
{
    QTest::addColumn<int>("payload");
    QTest::addColumn<int>("long17");
    QTest::addColumn<int>("short14");
    // Payloads split into 17-byte and 14-byte descriptors: 31 = 17 + 14, 45 = 17 + 2 * 14, 248 = 8
    // * 17 + 8 * 14 and 241 = 17 + 16 * 14. A length with no such split, like 20, gives none.
    QTest::newRow("14") << 14 << 0 << 1;
    QTest::newRow("17") << 17 << 1 << 0;
    QTest::newRow("31") << 31 << 1 << 1;
    QTest::newRow("45") << 45 << 1 << 2;
    QTest::newRow("34") << 34 << 2 << 0;
    // 238 splits both as 17 * 14 and as 14 * 17, and the expected counts take the all-14-byte
    // reading.
    QTest::newRow("238") << 238 << 0 << 17;
    QTest::newRow("20") << 20 << 0 << 0;
    QTest::newRow("0") << 0 << 0 << 0;
    QTest::newRow("248") << 248 << 8 << 8;
    QTest::newRow("241") << 241 << 1 << 16;
}

void tst_DisplayIDTimings::type6Split()
{
    QFETCH(int, payload);
    QFETCH(int, long17);
    QFETCH(int, short14);
    const QByteArray data = dataBlock(0x13, 0, QByteArray(payload, '\0'));
    QByteArray image = section(0x12, unsigned(data.size()), 2, data, 512);
    DisplayIDBlock b(bytes(image), 512, 0, nullptr);
    const std::unique_ptr<unsigned[]> counts(b.GetNumOfType6DetTimingDescriptors(0));
    QCOMPARE(int(counts[0]), long17);
    QCOMPARE(int(counts[1]), short14);
    // A missing block gives a zero count pair and a null size list.
    const std::unique_ptr<unsigned[]> none(b.GetNumOfType6DetTimingDescriptors(5));
    QCOMPARE(none[0] + none[1], 0u);
    QVERIFY(b.GetType6DetDescriptorInfo(5, 1) == nullptr);
}

void tst_DisplayIDTimings::wholeBlockWritersKeepNeighbours()
{
    const QByteArray before1 = dataBlock(0x7f, 0, hex("a1b2c3"));
    const QByteArray after1 = dataBlock(0x0b, 0, QByteArray("tail"));
    QByteArray t1;
    for (int k = 0; k < 3; ++k)
        t1 += hex("3c6c02 0f 7f07 1701 5700 2b00 3704 2c00 0380 0400");
    const QByteArray data = before1 + dataBlock(0x03, 0, t1) + after1;
    // The unpadded run shrinks the section's length byte, while the padded run keeps 121 and must
    // zero the freed tail.
    for (bool padded : {false, true}) {
        QByteArray image = edidWith(wrapped(0x12, padded ? 121u : unsigned(data.size()), 0, data));
        unsigned char *block = bytes(image) + 128;
        DisplayIDBlock b(block, 128, 128, nullptr);
        QCOMPARE(b.GetNumOfType1DetTimingDescriptors(1), 3u);
        const unsigned free = b.GetNumOfAvailableBytes();
        DidType1DetTimingDesc r[4];
        b.GetType1DetTimingDescriptor(1, 2, &r[0]);
        // Shrinks the list from 3 to 1, writing the former third descriptor as the only one. Two
        // 20-byte descriptors free 40 bytes.
        b.SetType1DetTimingDescriptors(1, 3, 1, r);
        QCOMPARE(b.GetNumOfType1DetTimingDescriptors(1), 1u);
        QCOMPARE(b.GetNumOfAvailableBytes(), free + 40);
        QCOMPARE(image.mid(128 + 5, 6), before1);
        QCOMPARE(image.mid(128 + 5 + 6 + 23, after1.size()), after1);
        const int used = 6 + 23 + after1.size();
        // used is 6 + 23 + 7 = 36 bytes of data blocks.
        QCOMPARE(quint8(block[2]), quint8(padded ? 121 : used));
        if (padded)
            QCOMPARE(image.mid(128 + 5 + used, 121 - used), QByteArray(121 - used, '\0'));
        QString report;
        if (VyrTest::haveEdidDecode())
            QVERIFY2(VyrTest::edidDecodeChecksumsOk(image, &report), qPrintable(report.left(200)));

        // Grow to four descriptors.
        r[1] = r[0];
        r[1].hActive = 1280;
        r[2] = r[0];
        r[3] = r[0];
        b.SetType1DetTimingDescriptors(1, 1, 4, r);
        QCOMPARE(b.GetNumOfType1DetTimingDescriptors(1), 4u);
        DidType1DetTimingDesc back;
        b.GetType1DetTimingDescriptor(1, 1, &back);
        QCOMPARE(back.hActive, 1280u);
        QCOMPARE(image.mid(128 + 5 + 6 + 83, after1.size()), after1);
        if (VyrTest::haveEdidDecode())
            QVERIFY(VyrTest::edidDecodeChecksumsOk(image));

        // No room for a fifth: nothing changes.
        const QByteArray full = snapshot(image);
        // The contents of these six descriptors never reach the image, because the write is
        // refused.
        DidType1DetTimingDesc five[6];
        b.SetType1DetTimingDescriptors(1, 4, 6, five);
        QCOMPARE(image, full);
    }
    VYR_REQUIRE_EDID_DECODE();
}

void tst_DisplayIDTimings::typeFourCodeType()
{
    // Type IV block with revision 0 and one code, followed by an unrelated block that must move up
    // unchanged.
    QByteArray image =
        wrapped(0x12, 121, 0, dataBlock(0x06, 0, hex("04")) + dataBlock(0x7f, 0, hex("0010fa")));
    DisplayIDBlock b(bytes(image), 128, 128, nullptr);
    DidType4DmtTimingDesc codes[3] = {{1, 16}, {1, 31}, {1, 4}};
    // Grows the list from 1 to 3 codes of type 1. The code type lands in the top two bits of the
    // header's second byte, matching fieldEdges' revision >> 6.
    b.SetType4DmtTimingDescriptors(0, 1, 3, codes);
    QCOMPARE(image.mid(5, 12), hex("064103 101f04 7f0003 0010fa"));
    for (unsigned k = 0; k < 3; ++k) {
        DidType4DmtTimingDesc r;
        b.GetType4DmtTimingDescriptor(0, k, &r);
        QCOMPARE(r.codeType, 1u);
        QCOMPARE(r.code, codes[k].code);
    }
    QVERIFY(sumsToZero(bytes(image), 128));
}

void tst_DisplayIDTimings::bitmaps()
{
    QByteArray image =
        wrapped(0x12, 121, 0,
                dataBlock(0x07, 0, QByteArray(10, 0)) + dataBlock(0x08, 0, QByteArray(8, 0))
                    + dataBlock(0x08, 0, QByteArray(9, 0)));
    DisplayIDBlock b(bytes(image), 128, 128, nullptr);
    // Eighty flags map to ten bytes, with flag k at bit k % 8 of byte k / 8. For example, 42 sets
    // bit 2 (0x04) of byte 5. Each pass sets one flag, so earlier bits must be cleared.
    for (unsigned k : {0u, 7u, 8u, 42u, 79u}) {
        bool flags[80] = {};
        flags[k] = true;
        b.SetVesaTimingsDataBlock(0, flags);
        QByteArray expected(10, '\0');
        expected[int(k / 8)] = char(1u << (k % 8));
        QCOMPARE(image.mid(8, 10), expected);
    }
    // The CEA bitmap starts at 21: 5 header bytes, the 13-byte VESA block, then 3 header bytes.
    for (unsigned k : {0u, 15u, 63u}) {
        bool flags[64] = {};
        flags[k] = true;
        b.SetCeaTimingsDataBlock(1, flags);
        QByteArray expected(8, '\0');
        expected[int(k / 8)] = char(1u << (k % 8));
        QCOMPARE(image.mid(21, 8), expected);
    }
    QVERIFY(sumsToZero(bytes(image), 128));

    unsigned char *bitmap = nullptr;
    // The getter returns a pointer into the image itself, not a copy.
    b.GetVesaTimingsDataBlock(0, &bitmap);
    QCOMPARE(bitmap, bytes(image) + 8);
    b.GetCeaTimingsDataBlock(1, &bitmap);
    QCOMPARE(bitmap, bytes(image) + 21);
    unsigned char *none = nullptr;
    // A CEA block whose payload is not 8 bytes yields no bitmap.
    b.GetCeaTimingsDataBlock(2, &none); // payload of 9 bytes
    QVERIFY(none == nullptr);
    // Block 1 carries the CEA tag, so the VESA getter yields nothing for it.
    b.GetVesaTimingsDataBlock(1, &none);
    QVERIFY(none == nullptr);
}

void tst_DisplayIDTimings::descriptorIndexOutsidePayload_data()
{
    QTest::addColumn<unsigned>("desc");
    QTest::newRow("one past the last") << 1u;
    QTest::newRow("largest index") << 0xFFFFFFFFu;
    QTest::newRow("index whose byte end wraps to 0") << 0x3FFFFFFFu;
}

void tst_DisplayIDTimings::descriptorIndexOutsidePayload()
{
    QFETCH(unsigned, desc);
    // One Type I (20 bytes) and one Type III (3 bytes) descriptor.
    QByteArray image = wrapped(
        0x12, 121, 0, dataBlock(0x03, 0, QByteArray(20, 1)) + dataBlock(0x05, 0, QByteArray(3, 1)));
    DisplayIDBlock b(bytes(image), 128, 128, nullptr);

    DidType1DetTimingDesc t1;
    t1.hActive = 12345;
    // An index past the payload must leave the struct untouched, which the sentinel 12345 shows.
    // The same holds for the largest index and for one whose byte offset overflows.
    b.GetType1DetTimingDescriptor(0, desc, &t1);
    QCOMPARE(t1.hActive, 12345u);

    DidType3ShortTimingDesc t3;
    t3.hActive = 12345;
    b.GetType3ShortTimingDescriptor(1, desc, &t3);
    QCOMPARE(t3.hActive, 12345u);
}

QTEST_GUILESS_MAIN(tst_DisplayIDTimings)
#include "tst_displayidtimings.moc"
