/*
 * Tests the VTB extension block model against hand-built 128-byte blocks placed inside a larger
 * image. Each test builds an image, wraps the block in an EdidExtVtb that reads and writes the
 * image's bytes in place, and then checks counts, free space, add and remove results, entry
 * getters and setters, and byte locations against offsets worked out by hand. The random test
 * checks the block against a plain list model after every step. Where edid-decode is available,
 * its printed lists must agree with the model's decoding.
 */
#include "edidbytes.h"
#include "extblockimage.h"
#include "model/vtb/edidextvtb.h"
#include "testskip.h"
#include "vyrtestutil.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <cstring>
#include <memory>
#include <set>
#include <tuple>

using namespace ExtBlockImage;
using namespace VyrTest;

namespace {

// Fills every image byte outside the VTB block, so any write that strays past the block shows up
// as a changed filler byte.
constexpr char Filler = '\x5C';

// A 512-byte image whose block 1 is a VTB-EXT block with the given counts and entry bytes;
// the other bytes hold a filler that no VTB-EXT operation may touch.
QByteArray vtbImage(unsigned dtbs, unsigned cvts, unsigned sts, const QByteArray &entries = {})
{
    // The block gets its header from InitBuffer. The counts at bytes 2 to 4 are then overwritten
    // by hand, and the entries start at byte 5, right after the header.
    QByteArray block(128, '\0');
    EdidExtVtb::InitBuffer(bytes(block), 128);
    block[2] = static_cast<char>(dtbs);
    block[3] = static_cast<char>(cvts);
    block[4] = static_cast<char>(sts);
    block.replace(5, entries.size(), entries);
    QByteArray image(512, Filler);
    image.replace(BlockOffset, 128, block);
    // The size of 384 is the span from the block to the end of the 512-byte image. The wrapper is
    // used only to write the checksum into the image that is returned.
    EdidExtVtb vtb(bytes(image) + BlockOffset, 384, BlockOffset, nullptr);
    // The hand-written counts and entries leave the checksum stale, so it is recomputed before the
    // image is handed out.
    vtb.RecalcCheckSum();
    return image;
}

// A null entry pointer becomes an empty array, so a missing entry never matches an expected hex
// string.
QByteArray bytesOf(const void *entry, int size)
{
    return entry ? QByteArray(static_cast<const char *>(entry), size) : QByteArray();
}

// A detailed timing with every field distinct, so that moved or mixed-up bytes show.
DetailedTiming someTiming(QRandomGenerator &random)
{
    DetailedTiming t;
    // Each bound keeps its field small enough that the tests can expect the value back unchanged
    // after a set and get, and the pixel clock is never zero.
    t.pixelClock = random.bounded(1u, 65536u);
    t.hActive = random.bounded(4096u);
    t.vActive = random.bounded(4096u);
    t.hBlanking = random.bounded(4096u);
    t.vBlanking = random.bounded(4096u);
    t.hSyncOffset = random.bounded(1024u);
    t.hSyncWidth = random.bounded(1024u);
    t.vSyncOffset = random.bounded(64u);
    t.vSyncWidth = random.bounded(64u);
    t.hBorder = random.bounded(256u);
    t.vBorder = random.bounded(256u);
    t.hImageSize = random.bounded(4096u);
    t.vImageSize = random.bounded(4096u);
    t.interlaced = random.bounded(2u) != 0;
    t.syncType = random.bounded(4u);
    t.syncFlag1 = random.bounded(2u) != 0;
    t.syncFlag2 = random.bounded(2u) != 0;
    t.stereoMode = random.bounded(7u);
    return t;
}

// Builds a defined CVT code with an even line count between 2 and 8190, one of three aspects and a
// preferred rate code from 0 to 3. The 60 Hz rate is always set, so every code has at least one
// rate.
Cvt3ByteTiming someCvt(QRandomGenerator &random)
{
    static const AspectRatioCode aspects[] = {AspectRatio4x3, AspectRatio16x9, AspectRatio16x10};
    Cvt3ByteTiming c;
    c.defined = true;
    c.lines = 2 * random.bounded(1u, 4096u);
    c.aspect = aspects[random.bounded(3u)];
    c.preferredRate = random.bounded(4u);
    c.rate50Hz = random.bounded(2u) != 0;
    c.rate60Hz = true;
    c.rate75Hz = random.bounded(2u) != 0;
    c.rate85Hz = random.bounded(2u) != 0;
    c.rate60HzReducedBlanking = random.bounded(2u) != 0;
    return c;
}

// Widths are multiples of 8 from 256 to 2040, and refresh rates run from 60 to 123, the range a
// two-byte standard timing holds.
StandardTiming someStandard(QRandomGenerator &random)
{
    static const AspectRatioCode aspects[] = {AspectRatio16x10, AspectRatio4x3, AspectRatio5x4,
                                              AspectRatio16x9};
    StandardTiming s;
    s.defined = true;
    s.width = (random.bounded(1u, 225u) + 31) * 8;
    s.refreshRate = 60 + random.bounded(64u);
    s.aspect = aspects[random.bounded(4u)];
    return s;
}

} // namespace

// Each _data slot supplies the rows that the slot of the same name without the suffix reads with
// QFETCH.
class tst_EdidExtVtb : public QObject
{
    Q_OBJECT

private slots:
    void freshBlockLayout();
    void capacity_data();
    void capacity();
    void addsUntilRefused_data();
    void addsUntilRefused();
    void listsMoveAsEntriesComeAndGo();
    void randomAddRemoveSequences_data();
    void randomAddRemoveSequences();
    void entryArguments();
    void corruptCountsAreReadOnly_data();
    void corruptCountsAreReadOnly();
    void locations_data();
    void locations();
    void agreesWithEdidDecode_data();
    void agreesWithEdidDecode();
};

// An empty block has 122 free bytes: 128, minus the five header bytes, minus the checksum byte at
// 127.
void tst_EdidExtVtb::freshBlockLayout()
{
    QByteArray image = vtbImage(0, 0, 0);
    EdidExtVtb vtb(blockOf(image), 384, BlockOffset, nullptr);
    // The five header bytes are the tag, version 1 and three zero counts for DTBs, CVT codes and
    // standard timings.
    QCOMPARE(image.mid(BlockOffset, 5), QByteArray("\x10\x01\x00\x00\x00", 5));
    QCOMPARE(image.mid(BlockOffset + 5, 122), QByteArray(122, '\0'));
    QVERIFY(vtb.IsChecksumValid());
    QCOMPARE(vtb.GetBlockSize(), 128u);
    QCOMPARE(vtb.GetVersion(), 1u);
    QCOMPARE(vtb.GetRawData(), blockOf(image));
    QCOMPARE(vtb.GetFreeBytesNumber(), 122u);
    QVERIFY(vtb.AllowNewDTB() && vtb.AllowNewCVT() && vtb.AllowNewST());
    QCOMPARE(vtb.DTBCount() + vtb.CVTCount() + vtb.STCount(), 0u);
    // With all lists empty, every section starts at byte 5, so the standard timing section pointer
    // is the entry area start.
    QCOMPARE(vtb.getVtbBlockData(VtbStandardTimings), blockOf(image) + 5);
}

// Each row gives the three counts, the free bytes they leave and the expected Allow answers. An
// add is allowed only when the free bytes are strictly more than the entry size (18, 3 or 2).
void tst_EdidExtVtb::capacity_data()
{
    QTest::addColumn<unsigned>("dtbs");
    QTest::addColumn<unsigned>("cvts");
    QTest::addColumn<unsigned>("sts");
    QTest::addColumn<unsigned>("freeBytes");
    QTest::addColumn<bool>("dtb");
    QTest::addColumn<bool>("cvt");
    QTest::addColumn<bool>("st");

    QTest::newRow("empty") << 0u << 0u << 0u << 122u << true << true << true;
    QTest::newRow("5 DTBs: 32 free") << 5u << 0u << 0u << 32u << true << true << true;
    QTest::newRow("6 DTBs: 14 free") << 6u << 0u << 0u << 14u << false << true << true;
    // Five DTBs, three CVT codes and two standard timings use 90 + 9 + 4 = 103 bytes, leaving 19
    // free, and 19 > 18 still admits a DTB.
    QTest::newRow("19 free: a DTB still fits") << 5u << 3u << 2u << 19u << true << true << true;
    // Five DTBs, four CVT codes and one standard timing use 90 + 12 + 2 = 104 bytes, leaving 18
    // free, and an 18-byte DTB needs more than 18.
    QTest::newRow("18 free: no DTB (strict)") << 5u << 4u << 1u << 18u << false << true << true;
    QTest::newRow("4 free") << 6u << 0u << 5u << 4u << false << true << true;
    QTest::newRow("3 free: no CVT (strict)") << 6u << 1u << 4u << 3u << false << false << true;
    // Sixty standard timings use 120 bytes, and the 2 bytes left are not more than 2, so even a
    // standard timing is refused.
    QTest::newRow("2 free: no ST (strict)") << 0u << 0u << 60u << 2u << false << false << false;
    QTest::newRow("40 CVTs") << 0u << 40u << 0u << 2u << false << false << false;
    QTest::newRow("61 STs: full") << 0u << 0u << 61u << 0u << false << false << false;
}

void tst_EdidExtVtb::capacity()
{
    QFETCH(unsigned, dtbs);
    QFETCH(unsigned, cvts);
    QFETCH(unsigned, sts);
    QFETCH(unsigned, freeBytes);
    QFETCH(bool, dtb);
    QFETCH(bool, cvt);
    QFETCH(bool, st);

    // The header counts alone decide the layout; the entry bytes stay zero.
    QByteArray image = vtbImage(dtbs, cvts, sts);
    EdidExtVtb vtb(blockOf(image), 384, BlockOffset, nullptr);
    QCOMPARE(vtb.DTBCount(), dtbs);
    QCOMPARE(vtb.CVTCount(), cvts);
    QCOMPARE(vtb.STCount(), sts);
    QCOMPARE(vtb.GetFreeBytesNumber(), freeBytes);
    QCOMPARE(vtb.AllowNewDTB(), dtb);
    QCOMPARE(vtb.AllowNewCVT(), cvt);
    QCOMPARE(vtb.AllowNewST(), st);
    // The CVT section starts after 18 bytes per DTB, and the standard timing section starts 3
    // bytes per CVT code later.
    QCOMPARE(vtb.getVtbBlockData(VtbCvtCodes), blockOf(image) + 5 + 18 * dtbs);
    QCOMPARE(vtb.getVtbBlockData(VtbStandardTimings), blockOf(image) + 5 + 18 * dtbs + 3 * cvts);
    // The expected index has no 5-byte header term, so it counts from the first entry byte. With
    // one DTB and one CVT code, standard timing 1 is at 18 + 3 + 2 = 23.
    QCOMPARE(vtb.GetByteIndexOfST(1), 18 * dtbs + 3 * cvts + 2);

    // The add answers follow the Allow tests; a refused add changes nothing.
    const QByteArray before = snapshot(image);
    // Copies the saved bytes back into the same buffer rather than assigning the array. Assignment
    // could leave the image using another buffer, while vtb still points at the old one.
    auto restore = [&] { std::memcpy(image.data(), before.constData(), size_t(before.size())); };
    QCOMPARE(vtb.AddDTB(), dtb);
    QCOMPARE(image == before, !dtb);
    restore();
    QCOMPARE(vtb.AddCVT(), cvt);
    QCOMPARE(image == before, !cvt);
    restore();
    QCOMPARE(vtb.AddST(), st);
    QCOMPARE(image == before, !st);
}

void tst_EdidExtVtb::addsUntilRefused_data()
{
    QTest::addColumn<unsigned>("dtbs");
    QTest::addColumn<int>("list");
    QTest::addColumn<unsigned>("adds");
    // Six DTBs use 108 bytes, leaving 14, fewer than 18. Forty CVT codes leave 2, not more than 3.
    // Sixty standard timings leave 2, not more than 2.
    QTest::newRow("DTBs into an empty block") << 0u << int(VtbDetailedTimings) << 6u;
    QTest::newRow("CVT codes into an empty block") << 0u << int(VtbCvtCodes) << 40u;
    QTest::newRow("standard timings into an empty block") << 0u << int(VtbStandardTimings) << 60u;
    // After six DTBs, 14 bytes remain: four CVT codes take it to 2, and six standard timings take
    // it to 2.
    QTest::newRow("CVT codes after 6 DTBs") << 6u << int(VtbCvtCodes) << 4u;
    QTest::newRow("standard timings after 6 DTBs") << 6u << int(VtbStandardTimings) << 6u;
}

void tst_EdidExtVtb::addsUntilRefused()
{
    QFETCH(unsigned, dtbs);
    QFETCH(int, list);
    QFETCH(unsigned, adds);

    QByteArray image = vtbImage(dtbs, 0, 0);
    EdidExtVtb vtb(blockOf(image), 384, BlockOffset, nullptr);
    // Picks the add method for the list named by the row, so one loop covers all three lists.
    auto add = [&] {
        return list == VtbDetailedTimings ? vtb.AddDTB()
               : list == VtbCvtCodes      ? vtb.AddCVT()
                                          : vtb.AddST();
    };
    unsigned done = 0;
    while (add()) {
        ++done;
        QVERIFY(vtb.IsChecksumValid());
        // Stops the loop with a failure if adds keep succeeding past the expected count, instead
        // of looping forever.
        QVERIFY(done <= adds);
    }
    QCOMPARE(done, adds);
    // A refused add on a full block must leave every byte as it was, including the checksum.
    const QByteArray full = snapshot(image);
    QVERIFY(!add());
    QCOMPARE(image, full);
    VYR_REQUIRE_EDID_DECODE();
    // The first 128 bytes of a sample act as the base block, so edid-decode sees a two-block EDID
    // and checks both checksums.
    QVERIFY(VyrTest::edidDecodeChecksumsOk(VyrTest::readSample("vtbext-nec6946-1.bin").left(128)
                                           + image.mid(BlockOffset, 128)));
}

// The fixed cases: entries move as whole entries, keep their values and leave zeros behind.
void tst_EdidExtVtb::listsMoveAsEntriesComeAndGo()
{
    // Two CVT codes and three standard timings, six bytes each, start at byte 5 and end at byte
    // 16.
    const QByteArray cvts = QByteArray::fromHex("1b287f"
                                                "572806");
    const QByteArray sts = QByteArray::fromHex("d1c0"
                                               "8180"
                                               "6140");
    QByteArray image = vtbImage(0, 2, 3, cvts + sts);
    EdidExtVtb vtb(blockOf(image), 384, BlockOffset, nullptr);

    // The first DTB pushes the CVT codes and standard timings up by 18 bytes.
    QVERIFY(vtb.AddDTB());
    // The counts are now one DTB, two CVT codes and three standard timings.
    QCOMPARE(image.mid(BlockOffset + 2, 3), QByteArray("\x01\x02\x03", 3));
    QCOMPARE(image.mid(BlockOffset + 5, 18), QByteArray(18, '\0'));
    // The twelve entry bytes moved from 5 to 23, in the same order.
    QCOMPARE(image.mid(BlockOffset + 23, 12).toHex(), (cvts + sts).toHex());
    QCOMPARE(bytesOf(vtb.GetCVT(1), 3).toHex(), QByteArray("572806"));
    QCOMPARE(bytesOf(vtb.GetST(2), 2).toHex(), QByteArray("6140"));
    // The entries end at byte 34, so the zero tail is bytes 35 to 126: 92 bytes, with the checksum
    // at 127.
    QCOMPARE(image.mid(BlockOffset + 35, 92), QByteArray(92, '\0'));
    QVERIFY(vtb.IsChecksumValid());

    // Removing the only DTB brings them back to byte 5 and zeroes the 18 freed bytes.
    image[BlockOffset + 5] = '\x7F'; // a non-zero DTB, to see it go
    // The direct write at byte 5 made the checksum stale, so it is recomputed before the remove,
    // which keeps the checksum valid.
    vtb.RecalcCheckSum();
    QVERIFY(vtb.RemoveDTB(0));
    QCOMPARE(image.mid(BlockOffset + 2, 3), QByteArray("\x00\x02\x03", 3));
    QCOMPARE(image.mid(BlockOffset + 5, 12).toHex(), (cvts + sts).toHex());
    // The entries now occupy 5 to 16, so bytes 17 to 126 are zero: 110 bytes.
    QCOMPARE(image.mid(BlockOffset + 17, 110), QByteArray(110, '\0'));
    QVERIFY(vtb.IsChecksumValid());

    // Removing standard timing 0 of 3 shifts the other two down and clears two bytes.
    QVERIFY(vtb.RemoveST(0));
    // Byte 4 is the standard timing count, now down from 3 to 2.
    QCOMPARE(image[BlockOffset + 4], '\x02');
    // The CVT codes keep bytes 5 to 10, and the two remaining standard timings close the gap at 11
    // to 14.
    QCOMPARE(image.mid(BlockOffset + 11, 4).toHex(), QByteArray("81806140"));
    QCOMPARE(image.mid(BlockOffset + 15, 112), QByteArray(112, '\0'));

    // Removing the last CVT code with standard timings after it.
    QVERIFY(vtb.RemoveCVT(1));
    // The window starts at the CVT count byte: counts 1 and 2, the first CVT code at 5 to 7, and
    // the standard timings pulled down to 8 to 11.
    QCOMPARE(image.mid(BlockOffset + 3, 9).toHex(), QByteArray("0102"
                                                               "1b287f"
                                                               "81806140"));
    QCOMPARE(image.mid(BlockOffset + 12, 115), QByteArray(115, '\0'));
    // Only CVT code 0 is left, so index 1 is now past the end. Index 61 is past any standard
    // timing count.
    QVERIFY(!vtb.RemoveCVT(1)); // no longer there
    QVERIFY(!vtb.RemoveST(61));
    QVERIFY(vtb.IsChecksumValid());
    // None of these operations touched a byte outside the 128-byte block.
    QCOMPARE(image.left(BlockOffset), QByteArray(BlockOffset, Filler));
    QCOMPARE(image.mid(BlockOffset + 128), QByteArray(256, Filler));
}

void tst_EdidExtVtb::randomAddRemoveSequences_data()
{
    QTest::addColumn<quint32>("seed");
    // Fixed seeds make each row's random sequence repeatable, so a failing row can be rerun as it
    // was.
    for (quint32 seed = 1; seed <= 12; ++seed)
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

// Random adds, edits and removes against a plain model of the three lists: after every step
// the block holds exactly the model's entries, packed, with a zero tail and a valid checksum.
void tst_EdidExtVtb::randomAddRemoveSequences()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    QByteArray image = vtbImage(0, 0, 0);
    const QByteArray outside = outsideBlock(image);
    EdidExtVtb vtb(blockOf(image), 384, BlockOffset, nullptr);
    // Holds the entry bytes each list should contain, in block order. The sizes give the bytes per
    // entry for each list.
    QList<QByteArray> lists[3]; // DTBs, CVT codes, standard timings
    const int sizes[3] = {18, 3, 2};

    for (int step = 0; step < 300; ++step) {
        const int list = int(random.bounded(3u));
        // Three of five steps add, which tends to push the block towards full, where refusals get
        // exercised.
        const bool add = random.bounded(5u) < 3;
        // The current length of the chosen list. A new entry lands at this index, after the
        // existing ones.
        const unsigned count = unsigned(lists[list].size());
        if (add) {
            const int used = 18 * lists[0].size() + 3 * lists[1].size() + 2 * lists[2].size();
            // Mirrors the strict capacity rule: an add succeeds only when the free bytes exceed
            // the entry size.
            const bool allowed = 122 - used > sizes[list];
            const bool added = list == 0 ? vtb.AddDTB() : list == 1 ? vtb.AddCVT() : vtb.AddST();
            QCOMPARE(added, allowed);
            if (!added)
                continue;
            QByteArray entry;
            if (list == 0) {
                DetailedTiming t = someTiming(random);
                // The entry bytes are read back from the block after setting, so the model holds
                // exactly what the setter wrote.
                vtb.SetDetailedTiming(count, &t);
                entry = bytesOf(vtb.GetDTB(count), 18);
                DetailedTiming back;
                QVERIFY(vtb.GetDetailedTiming(count, &back));
                QCOMPARE(back.hActive, t.hActive);
                QCOMPARE(back.vSyncWidth, t.vSyncWidth);
                QCOMPARE(back.stereoMode, t.stereoMode);
            } else if (list == 1) {
                const Cvt3ByteTiming c = someCvt(random);
                vtb.SetCvt3ByteTiming(count, &c);
                entry = bytesOf(vtb.GetCVT(count), 3);
                Cvt3ByteTiming back;
                QVERIFY(vtb.GetCvt3ByteTiming(count, &back));
                QCOMPARE(back.lines, c.lines);
                QCOMPARE(back.aspect, c.aspect);
            } else {
                StandardTiming s = someStandard(random);
                QVERIFY(vtb.SetStandardTiming(count, 0, &s));
                // The setter selects the entry with its first argument and the getter with its
                // second, so the two calls pass count in different positions.
                entry = bytesOf(vtb.GetST(count), 2);
                StandardTiming back;
                QVERIFY(vtb.GetStandardTiming(0, count, &back));
                QCOMPARE(back.width, s.width);
                QCOMPARE(back.refreshRate, s.refreshRate);
            }
            lists[list].append(entry);
        } else {
            // The range is 0 to count inclusive. Index count is one past the end and must be
            // refused, with the model left unchanged.
            const unsigned index = random.bounded(count + 1); // sometimes one past the end
            const bool removed = list == 0   ? vtb.RemoveDTB(index)
                                 : list == 1 ? vtb.RemoveCVT(index)
                                             : vtb.RemoveST(index);
            QCOMPARE(removed, index < count);
            if (removed)
                lists[list].removeAt(int(index));
        }

        QCOMPARE(vtb.DTBCount(), unsigned(lists[0].size()));
        QCOMPARE(vtb.CVTCount(), unsigned(lists[1].size()));
        QCOMPARE(vtb.STCount(), unsigned(lists[2].size()));
        // The lists joined in order give the packed entry area: DTBs, then CVT codes, then
        // standard timings, with no gaps.
        const QByteArray packed = lists[0].join() + lists[1].join() + lists[2].join();
        QCOMPARE(image.mid(BlockOffset + 5, packed.size()).toHex(), packed.toHex());
        // Everything after the packed entries up to byte 126 must be zero.
        QCOMPARE(image.mid(BlockOffset + 5 + packed.size(), 122 - packed.size()),
                 QByteArray(122 - packed.size(), '\0'));
        QCOMPARE(vtb.GetFreeBytesNumber(), unsigned(122 - packed.size()));
        QVERIFY(vtb.IsChecksumValid());
        // Compares the bytes outside the block with those saved before the first step.
        QCOMPARE(outsideBlock(image), outside);
    }
    VYR_REQUIRE_EDID_DECODE();
    QVERIFY(VyrTest::edidDecodeChecksumsOk(VyrTest::readSample("vtbext-nec6946-1.bin").left(128)
                                           + image.mid(BlockOffset, 128)));
}

// The standard timing getter takes its entry from the index argument, the setter from the
// section argument; missing entries are refused.
void tst_EdidExtVtb::entryArguments()
{
    // One all-zero CVT code and two standard timings. The CVT code occupies 5 to 7, and the
    // standard timings 8 to 9 and 10 to 11.
    QByteArray image = vtbImage(0, 1, 2,
                                QByteArray::fromHex("000000"
                                                    "0101"
                                                    "d1c0"));
    EdidExtVtb vtb(blockOf(image), 384, BlockOffset, nullptr);

    StandardTiming st;
    // The first argument is 7, which matches no entry, and the call still reads entry 1, so the
    // getter takes its entry from the second argument.
    QVERIFY(vtb.GetStandardTiming(7, 1, &st));
    QVERIFY(st.defined);
    QCOMPARE(st.width, 1920u);
    QCOMPARE(st.aspect, AspectRatio16x9);
    StandardTiming unused;
    unused.width = 99;
    QVERIFY(vtb.GetStandardTiming(1, 0, &unused)); // 01 01: the entry exists but is unused
    QVERIFY(!unused.defined);
    // An unused entry leaves the fields other than defined as they were, so the 99 written before
    // the call is still there.
    QCOMPARE(unused.width, 99u);
    // Only two standard timings exist, so entry 2 is refused.
    QVERIFY(!vtb.GetStandardTiming(0, 2, &st));

    st.width = 1280;
    st.refreshRate = 75;
    st.aspect = AspectRatio5x4;
    // Writes entry 0, the first argument, so bytes 8 to 9 change while entry 1 at 10 to 11 keeps
    // its bytes.
    QVERIFY(vtb.SetStandardTiming(0, 1, &st));
    QCOMPARE(image.mid(BlockOffset + 8, 4).toHex(), QByteArray("818f"
                                                               "d1c0"));
    // The setter refuses entry 2, which does not exist, and it refuses a null timing.
    QVERIFY(!vtb.SetStandardTiming(2, 0, &st));
    QVERIFY(!vtb.SetStandardTiming(0, 0, nullptr));

    Cvt3ByteTiming cvt;
    QVERIFY(vtb.GetCvt3ByteTiming(0, &cvt));
    // The all-zero CVT code exists but reads back as not defined.
    QVERIFY(!cvt.defined);
    const QByteArray before = snapshot(image);
    // There is only one CVT code and no DTB, so the getters for CVT 1 and DTB 0 fail, and the
    // setters for them must write nothing.
    QVERIFY(!vtb.GetCvt3ByteTiming(1, &cvt));
    vtb.SetCvt3ByteTiming(1, &cvt);
    DetailedTiming dt;
    vtb.SetDetailedTiming(0, &dt);
    QVERIFY(!vtb.GetDetailedTiming(0, &dt));
    // The failed and ignored calls left the image byte for byte as snapshotted, so the checksum is
    // still valid.
    QCOMPARE(image, before);
    QVERIFY(vtb.IsChecksumValid());
}

// Each row gives the stored counts and the counts the model should read. Lists are taken in order,
// each getting as many whole entries as fit in what the lists before it leave of the 122 bytes.
void tst_EdidExtVtb::corruptCountsAreReadOnly_data()
{
    QTest::addColumn<unsigned>("dtbs");
    QTest::addColumn<unsigned>("cvts");
    QTest::addColumn<unsigned>("sts");
    QTest::addColumn<unsigned>("readDtbs");
    QTest::addColumn<unsigned>("readCvts");
    QTest::addColumn<unsigned>("readSts");

    // Seven DTBs would need 126 bytes, and only six (108) fit.
    QTest::newRow("7 DTBs") << 7u << 0u << 0u << 6u << 0u << 0u;
    // Forty-one CVT codes would need 123 bytes, and forty (120) fit. Likewise 62 standard timings
    // would need 124, and 61 (122) fit.
    QTest::newRow("41 CVT codes") << 0u << 41u << 0u << 0u << 40u << 0u;
    QTest::newRow("62 standard timings") << 0u << 0u << 62u << 0u << 0u << 61u;
    // Six DTBs take 108 bytes, leaving 14, which hold four CVT codes (12).
    QTest::newRow("6 DTBs and 5 CVT codes") << 6u << 5u << 0u << 6u << 4u << 0u;
    // Six DTBs and four CVT codes take 120 bytes, leaving 2, so only one of the two standard
    // timings fits.
    QTest::newRow("lists past byte 126") << 6u << 4u << 2u << 6u << 4u << 1u;
    QTest::newRow("all 0xFF") << 255u << 255u << 255u << 6u << 4u << 1u;
}

// Counts that claim more than the entry area: entries are read as far as they fit, no byte is
// free, and nothing in the block is ever written.
void tst_EdidExtVtb::corruptCountsAreReadOnly()
{
    QFETCH(unsigned, dtbs);
    QFETCH(unsigned, cvts);
    QFETCH(unsigned, sts);
    QFETCH(unsigned, readDtbs);
    QFETCH(unsigned, readCvts);
    QFETCH(unsigned, readSts);

    // The block alone on the heap, so that any read or write past it is caught by the
    // address sanitizer build.
    QByteArray bytes = vtbImage(dtbs, cvts, sts).mid(BlockOffset, 128);
    // Gives bytes 5 to 126 distinct non-zero values, so any write, including a zeroing, changes at
    // least one byte.
    for (int i = 5; i < 127; ++i)
        bytes[i] = static_cast<char>(i);
    std::unique_ptr<unsigned char[]> block(new unsigned char[128]);
    std::memcpy(block.get(), bytes.constData(), 128);
    // The size passed is exactly 128 here, so the model is told there is nothing after the block.
    // The offset still places the block at BlockOffset for the locations it reports.
    EdidExtVtb vtb(block.get(), 128, BlockOffset, nullptr);
    vtb.RecalcCheckSum(); // the one write a caller may force
    // Saves the block as it stands after the checksum write, as the reference that every later
    // call must leave intact.
    std::memcpy(bytes.data(), block.get(), 128);
    auto unchanged = [&] { return std::memcmp(block.get(), bytes.constData(), 128) == 0; };

    QCOMPARE(vtb.DTBCount(), readDtbs);
    QCOMPARE(vtb.CVTCount(), readCvts);
    QCOMPARE(vtb.STCount(), readSts);
    // The counts claim at least the whole entry area, so nothing is free and every add is refused.
    QCOMPARE(vtb.GetFreeBytesNumber(), 0u);
    QVERIFY(!vtb.AllowNewDTB() && !vtb.AllowNewCVT() && !vtb.AllowNewST());

    DetailedTiming dt;
    Cvt3ByteTiming cvt;
    StandardTiming st;
    // Index 64 is past any count the readable limits allow, so the loop covers the valid entries
    // and many invalid ones.
    for (unsigned i = 0; i < 64; ++i) {
        QCOMPARE(vtb.GetDetailedTiming(i, &dt), i < readDtbs);
        QCOMPARE(vtb.GetCvt3ByteTiming(i, &cvt), i < readCvts);
        QCOMPARE(vtb.GetStandardTiming(0, i, &st), i < readSts);
        // A location is reported only for DTBs that fit. The whole-field code with a too-large
        // index yields nothing.
        QCOMPARE(vtb.GetDetailedTimingLocation(0xFFFFFFFFu, i).isEmpty(), i >= readDtbs);
        vtb.SetDetailedTiming(i, &dt);
        vtb.SetCvt3ByteTiming(i, &cvt);
        // Every setter and remove runs on these corrupt counts. The single comparison of the block
        // with its reference after the loop shows that none of them wrote.
        QVERIFY(!vtb.SetStandardTiming(i, 0, &st));
        QVERIFY(!vtb.RemoveDTB(i));
        QVERIFY(!vtb.RemoveCVT(i));
        QVERIFY(!vtb.RemoveST(i));
    }
    QVERIFY(!vtb.AddDTB() && !vtb.AddCVT() && !vtb.AddST());
    // ClearTail runs too, and still no byte changes.
    vtb.ClearTail();
    QVERIFY(unchanged());
    // The readable entries never reach byte 127, the checksum byte.
    const unsigned end = 5 + 18 * readDtbs + 3 * readCvts + 2 * readSts;
    QVERIFY(end <= 127);
    // With an all-ones first argument, the standard timing location covers the list, and that span
    // must end where the readable entries end.
    const QList<EdidItemLocation> sts2 = vtb.GetStandardTimingLocation(0xFFFFFFFFu, 0);
    if (readSts > 0)
        QCOMPARE(sts2.value(0).offset + sts2.value(0).length, BlockOffset + end);
}

using LocationList = QList<QPair<unsigned, unsigned>>;

void tst_EdidExtVtb::locations_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<unsigned>("code");
    QTest::addColumn<unsigned>("index");
    QTest::addColumn<LocationList>("expected"); // image offsets, block at 128 with 2/2/2 entries

    // The all-ones value requests a whole list rather than a single entry or field.
    const unsigned all = 0xFFFFFFFFu;
    // With two entries in each list and the block at 128, DTB 0 is at 133, DTB 1 at 151, the CVT
    // codes at 169 and the standard timings at 175.
    const unsigned d1 = 128 + 5 + 18;
    QTest::newRow("DTB 1 pixel clock") << 0 << 12u << 1u << LocationList{{151, 2}};
    // A field split over two bytes yields one location per piece. Here the h active low byte is at
    // 153 and the byte holding its high bits is at 155.
    QTest::newRow("DTB 1 h active") << 0 << 0u << 1u << LocationList{{d1 + 2, 1}, {d1 + 4, 1}};
    QTest::newRow("DTB 1 v active") << 0 << 1u << 1u << LocationList{{d1 + 5, 1}, {d1 + 7, 1}};
    QTest::newRow("DTB 1 h blanking") << 0 << 2u << 1u << LocationList{{d1 + 3, 1}, {d1 + 4, 1}};
    QTest::newRow("DTB 1 v blanking") << 0 << 3u << 1u << LocationList{{d1 + 6, 1}, {d1 + 7, 1}};
    QTest::newRow("DTB 1 h sync offset")
        << 0 << 4u << 1u << LocationList{{d1 + 8, 1}, {d1 + 11, 1}};
    // The v sync offset and width share the two bytes at 161 and 162, so both fields report the
    // same span.
    QTest::newRow("DTB 1 v sync offset") << 0 << 5u << 1u << LocationList{{d1 + 10, 2}};
    QTest::newRow("DTB 1 h sync width") << 0 << 6u << 1u << LocationList{{d1 + 9, 1}, {d1 + 11, 1}};
    QTest::newRow("DTB 1 v sync width") << 0 << 7u << 1u << LocationList{{d1 + 10, 2}};
    QTest::newRow("DTB 1 h border") << 0 << 8u << 1u << LocationList{{d1 + 15, 1}};
    QTest::newRow("DTB 1 v border") << 0 << 9u << 1u << LocationList{{d1 + 16, 1}};
    QTest::newRow("DTB 1 h size") << 0 << 10u << 1u << LocationList{{d1 + 12, 1}, {d1 + 14, 1}};
    QTest::newRow("DTB 1 v size") << 0 << 11u << 1u << LocationList{{d1 + 13, 1}, {d1 + 14, 1}};
    QTest::newRow("DTB 1 flags") << 0 << 17u << 1u << LocationList{{d1 + 17, 1}};
    // Field code 18 with index 0 gives the whole 18-byte DTB 0.
    QTest::newRow("DTB 0 whole") << 0 << 18u << 0u << LocationList{{133, 18}};
    QTest::newRow("DTB list") << 0 << 0u << all << LocationList{{133, 36}};
    QTest::newRow("DTB 2 missing") << 0 << 12u << 2u << LocationList{};
    // For CVT codes, the first argument picks the entry and the second is not used, so code 1 with
    // index 7 gives entry 1 at 172.
    QTest::newRow("CVT 1") << 1 << 1u << 7u << LocationList{{169 + 3, 3}};
    QTest::newRow("CVT list") << 1 << all << all << LocationList{{169, 6}};
    QTest::newRow("CVT 2 missing") << 1 << 2u << 0u << LocationList{};
    // Standard timings also take their entry from the first argument, so entry 1 is at 177.
    QTest::newRow("ST 1") << 2 << 1u << 0u << LocationList{{175 + 2, 2}};
    QTest::newRow("ST list") << 2 << all << all << LocationList{{175, 4}};
    // An entry index of 2 is past the two entries and yields nothing, whatever the second argument
    // is.
    QTest::newRow("ST 2 missing") << 2 << 2u << all << LocationList{};
}

void tst_EdidExtVtb::locations()
{
    QFETCH(int, list);
    QFETCH(unsigned, code);
    QFETCH(unsigned, index);
    QFETCH(LocationList, expected);

    QByteArray image = vtbImage(2, 2, 2);
    EdidExtVtb vtb(blockOf(image), 384, BlockOffset, nullptr);
    QList<EdidItemLocation> got;
    // The list column picks which of the three location methods handles the row.
    if (list == 0)
        got = vtb.GetDetailedTimingLocation(code, index);
    else if (list == 1)
        got = vtb.GetCvt3ByteTimingLocation(code, index); // entry index first
    else
        got = vtb.GetStandardTimingLocation(code, index);
    LocationList actual;
    for (const EdidItemLocation &loc : got)
        actual.append({loc.offset, loc.length});
    // Locations are compared as offset and length pairs in the order they are returned, so the
    // order of pieces matters too.
    QCOMPARE(actual, expected);

    // Sections without entries answer nothing, even for the whole list.
    QByteArray empty = vtbImage(0, 0, 0);
    EdidExtVtb none(blockOf(empty), 384, BlockOffset, nullptr);
    // An empty block yields no location, even when a whole list is requested.
    QVERIFY(none.GetDetailedTimingLocation(0, 0xFFFFFFFFu).isEmpty());
    QVERIFY(none.GetCvt3ByteTimingLocation(0xFFFFFFFFu, 0xFFFFFFFFu).isEmpty());
    QVERIFY(none.GetStandardTimingLocation(0xFFFFFFFFu, 0xFFFFFFFFu).isEmpty());
}

void tst_EdidExtVtb::agreesWithEdidDecode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    for (const QString &name : VyrTest::sampleNames()) {
        // Only samples whose names start with the VTB prefix are used. The first 256 bytes hold
        // the base block and the first extension.
        if (name.startsWith(QLatin1String("vtbext-")))
            QTest::newRow(qPrintable(name)) << VyrTest::readSample(name).left(256);
    }
    // One DTB of a sample, then CVT codes (with an unused one and the reduced-blanking rate)
    // and standard timings (with an unused pair).
    const QByteArray sample = VyrTest::readSample("vtbext-bdsc100-1.bin");
    // The crafted block has one DTB copied from the sample, five CVT codes and six standard
    // timings: 18 + 15 + 12 = 45 bytes.
    const QByteArray entries = sample.mid(128 + 5, 18)
                               + QByteArray::fromHex("1b287f"
                                                     "1b2420"
                                                     "000000"
                                                     "57280a"
                                                     "7f1556")
                               + QByteArray::fromHex("d1c0"
                                                     "8180"
                                                     "6140"
                                                     "0101"
                                                     "a940"
                                                     "3b00");
    // The crafted block is paired with the sample's base block, so edid-decode gets a complete
    // two-block EDID.
    QByteArray crafted = sample.left(128) + vtbImage(1, 5, 6, entries).mid(BlockOffset, 128);
    QTest::newRow("crafted lists") << crafted;
    // Fields at the edges of their ranges: detailed timings with each split field at its
    // largest or just past one byte (sizes, clocks, porches, image sizes), CVT codes of 514,
    // 4098 and 8192 lines with every aspect and preferred rate code, standard timings of the
    // smallest width edid-decode reads, the largest width and rate, and every aspect code.
    const QByteArray edges = QByteArray::fromHex("ffffff01f8ff00f1ffffffffff00f100001e"
                                                 "000400ff1f00018800ff0f4400ff1f000018"
                                                 "001010"
                                                 "008428"
                                                 "fff844"
                                                 "1b2c63"
                                                 "0200"
                                                 "ff3f"
                                                 "3140"
                                                 "617f"
                                                 "a9bf");
    // The edge block has two DTBs, four CVT codes and five standard timings: 36 + 12 + 10 = 58
    // bytes.
    QTest::newRow("fields at their edges")
        << sample.left(128) + vtbImage(2, 4, 5, edges).mid(BlockOffset, 128);
}

// The three lists as edid-decode prints them are the entries the model decodes.
void tst_EdidExtVtb::agreesWithEdidDecode()
{
    if (!VyrTest::haveEdidDecode())
        VYR_SKIP("edid-decode is not installed");
    QFETCH(QByteArray, bytes);
    // The model sees the second 128-byte block at image offset 128.
    EdidExtVtb vtb(reinterpret_cast<unsigned char *>(bytes.data()) + 128, 128, 128, nullptr);
    QVERIFY(vtb.IsChecksumValid());
    QVERIFY(VyrTest::edidDecodeChecksumsOk(bytes));
    const QString text = VyrTest::edidDecode(bytes);
    // Only text from the VTB heading onward is searched, so timings that edid-decode prints for
    // the base block are not matched.
    const QString decoded = text.mid(text.indexOf(QLatin1String("Video Timing Extension Block")));
    QVERIFY2(decoded.contains(QStringLiteral("Version: %1\n").arg(vtb.GetVersion())),
             qPrintable(text));

    // Detailed timings: size, clock, image size, porches and polarities.
    const QRegularExpression dtdRe(QStringLiteral(
        "DTD:\\s+(\\d+)x(\\d+)\\S*\\s.*?([\\d.]+) MHz \\((\\d+) mm x (\\d+) mm\\)\\s+"
        "Hfront\\s+(\\d+) Hsync\\s+(\\d+) Hback\\s+(\\d+) Hpol (\\w)\\s+"
        "Vfront\\s+(\\d+) Vsync\\s+(\\d+) Vback\\s+(\\d+) Vpol (\\w)"));
    QStringList expectedDtds, decodedDtds;
    for (unsigned i = 0; i < vtb.DTBCount(); ++i) {
        DetailedTiming t;
        QVERIFY(vtb.GetDetailedTiming(i, &t));
        // The P and N polarity letters built below come from the two sync flags, which the test
        // reads that way only for separate digital sync.
        QCOMPARE(t.syncType, 3u); // every sample DTD has separate digital sync
        // Pixel clock divided by 100 is compared as MHz, so a value of 14850 prints as 148.500000.
        // The back porch is blanking minus sync offset minus sync width, so blanking 280, offset
        // 88 and width 44 give 148.
        expectedDtds << QStringLiteral("%1x%2 %3 %4x%5 %6/%7/%8%9 %10/%11/%12%13")
                            .arg(t.hActive)
                            .arg(t.vActive)
                            .arg(t.pixelClock / 100.0, 0, 'f', 6)
                            .arg(t.hImageSize)
                            .arg(t.vImageSize)
                            .arg(t.hSyncOffset)
                            .arg(t.hSyncWidth)
                            .arg(t.hBlanking - t.hSyncOffset - t.hSyncWidth)
                            .arg(t.syncFlag1 ? "P" : "N")
                            .arg(t.vSyncOffset)
                            .arg(t.vSyncWidth)
                            .arg(t.vBlanking - t.vSyncOffset - t.vSyncWidth)
                            .arg(t.syncFlag2 ? "P" : "N");
    }
    // Builds each decoded line in the same format as the expected one, so the two lists can be
    // compared in order.
    for (auto it = dtdRe.globalMatch(decoded); it.hasNext();) {
        const auto m = it.next();
        decodedDtds << QStringLiteral("%1x%2 %3 %4x%5 %6/%7/%8%9 %10/%11/%12%13")
                           .arg(m.captured(1), m.captured(2), m.captured(3), m.captured(4),
                                m.captured(5), m.captured(6), m.captured(7), m.captured(8),
                                m.captured(9))
                           .arg(m.captured(10), m.captured(11), m.captured(12), m.captured(13));
    }
    QCOMPARE(decodedDtds, expectedDtds);

    // CVT codes: one line per enabled rate with the line count, aspect and blanking.
    static const QMap<quint32, QString> aspectText{{AspectRatio4x3, QStringLiteral("4:3")},
                                                   {AspectRatio16x9, QStringLiteral("16:9")},
                                                   {AspectRatio16x10, QStringLiteral("16:10")},
                                                   {AspectRatio15x9, QStringLiteral("15:9")},
                                                   {AspectRatio5x4, QStringLiteral("5:4")}};
    // Multisets ignore the order in which edid-decode prints CVT lines but keep duplicates.
    std::multiset<QString> expectedCvts, decodedCvts;
    for (unsigned i = 0; i < vtb.CVTCount(); ++i) {
        Cvt3ByteTiming c;
        QVERIFY(vtb.GetCvt3ByteTiming(i, &c));
        if (!c.defined)
            continue;
        // Each enabled rate gives one expected line, marked preferred when its position matches
        // preferredRate. Undefined codes give none.
        const bool rates[4] = {c.rate50Hz, c.rate60Hz, c.rate75Hz, c.rate85Hz};
        const int hz[4] = {50, 60, 75, 85};
        for (int r = 0; r < 4; ++r) {
            if (rates[r])
                expectedCvts.insert(QStringLiteral("%1 %2 %3%4")
                                        .arg(c.lines)
                                        .arg(aspectText[c.aspect])
                                        .arg(hz[r])
                                        .arg(unsigned(r) == c.preferredRate ? " preferred" : ""));
        }
        // A code with the reduced-blanking flag gives one more 60 Hz line, tagged RB.
        if (c.rate60HzReducedBlanking)
            expectedCvts.insert(
                QStringLiteral("%1 %2 60 RB").arg(c.lines).arg(aspectText[c.aspect]));
    }
    const QRegularExpression cvtRe(
        QStringLiteral("CVT:\\s+\\d+x(\\d+)\\s+([\\d.]+) "
                       "Hz\\s+(\\d+:\\d+)[^\\n]*?(\\(RB\\)|\\(preferred vertical rate\\))?\\n"));
    for (auto it = cvtRe.globalMatch(decoded); it.hasNext();) {
        const auto m = it.next();
        // Rates print with decimals, so they are rounded to whole hertz before comparing.
        const int hz = qRound(m.captured(2).toDouble());
        // The optional last group becomes the same tail the expected lines use: " RB", nothing, or
        // " preferred".
        const QString tail = m.captured(4) == QLatin1String("(RB)") ? QStringLiteral(" RB")
                             : m.captured(4).isEmpty()              ? QString()
                                                                    : QStringLiteral(" preferred");
        decodedCvts.insert(
            QStringLiteral("%1 %2 %3%4").arg(m.captured(1), m.captured(3)).arg(hz).arg(tail));
    }
    QCOMPARE(QStringList(decodedCvts.begin(), decodedCvts.end()),
             QStringList(expectedCvts.begin(), expectedCvts.end()));

    // Standard timings: width, refresh rate and aspect of every used entry.
    static const QMap<quint32, double> aspectRatio{{AspectRatio16x10, 10.0 / 16},
                                                   {AspectRatio4x3, 3.0 / 4},
                                                   {AspectRatio5x4, 4.0 / 5},
                                                   {AspectRatio16x9, 9.0 / 16}};
    // Standard timings are compared in order, and entries that are not defined are left out
    // because they produce no line.
    QStringList expectedSts, decodedSts;
    for (unsigned i = 0; i < vtb.STCount(); ++i) {
        StandardTiming s;
        QVERIFY(vtb.GetStandardTiming(0, i, &s));
        if (s.defined)
            expectedSts << QStringLiteral("%1x%2 %3 %4")
                               .arg(s.width)
                               .arg(unsigned(s.width * aspectRatio[s.aspect]))
                               .arg(s.refreshRate)
                               .arg(aspectText[s.aspect]);
    }
    const QRegularExpression stRe(QStringLiteral(
        "(?:DMT 0x[0-9a-f]+|GTF|CVT)\\s*:\\s+(\\d+)x(\\d+)\\s+([\\d.]+) Hz\\s+(\\d+:\\d+)"));
    // Only text after the standard timings heading is searched, so the detailed and CVT lines
    // printed before it do not match.
    const QString stPart = decoded.mid(decoded.indexOf(QLatin1String("Standard Timings:")));
    // If any standard timing is defined, the heading must appear in the output.
    if (!expectedSts.isEmpty())
        QVERIFY2(decoded.contains(QLatin1String("Standard Timings:")), qPrintable(decoded));
    // Without the heading, the regex runs on an empty string, so the decoded list is empty and can
    // match only an empty expected list.
    for (auto it = stRe.globalMatch(
             decoded.contains(QLatin1String("Standard Timings:")) ? stPart : QString());
         it.hasNext();) {
        const auto m = it.next();
        decodedSts << QStringLiteral("%1x%2 %3 %4")
                          .arg(m.captured(1), m.captured(2))
                          .arg(qRound(m.captured(3).toDouble()))
                          .arg(m.captured(4));
    }
    QCOMPARE(decodedSts, expectedSts);

    // Every entry read and written back keeps its bytes.
    const QByteArray stored = VyrTest::snapshot(bytes);
    // Each entry is read and written straight back. Any field the getter and setter handle
    // differently would change the stored bytes.
    for (unsigned i = 0; i < vtb.DTBCount(); ++i) {
        DetailedTiming t;
        vtb.GetDetailedTiming(i, &t);
        vtb.SetDetailedTiming(i, &t);
    }
    for (unsigned i = 0; i < vtb.CVTCount(); ++i) {
        Cvt3ByteTiming c;
        vtb.GetCvt3ByteTiming(i, &c);
        vtb.SetCvt3ByteTiming(i, &c);
    }
    for (unsigned i = 0; i < vtb.STCount(); ++i) {
        StandardTiming st;
        // Passing i as both arguments selects entry i, whichever argument each method takes its
        // entry from.
        vtb.GetStandardTiming(i, i, &st);
        vtb.SetStandardTiming(i, i, &st);
    }
    // Comparing hex text shows the changed bytes readably in a failure message.
    QCOMPARE(bytes.toHex(), stored.toHex());
}

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT test
// class is declared in this source file.
QTEST_GUILESS_MAIN(tst_EdidExtVtb)
#include "tst_edidextvtb.moc"
