// The DMT, CEA-861 and HDMI mode tables and the 3D masks, row by row against edid-decode, plus
// the look-ups built on them: the CEA match, the largest-resolution search and the byte names of
// a detailed timing.

#include "edidreport.h"
#include "model/datablock.h"
#include "testskip.h"
#include "vyrtestutil.h"

#include <QRegularExpression>
#include <QTest>

#include <cmath>

namespace {

// One mode as edid-decode lists it.
struct ReferenceMode
{
    unsigned width = 0, height = 0;
    bool interlaced = false;
    double rate = 0;
    QString aspect;
    double khz = 0; // pixel clock
    bool reducedBlanking = false;
    // First line of porches of each direction (one field for interlaced modes).
    unsigned hFront = 0, hSync = 0, hBack = 0, vFront = 0, vSync = 0, vBack = 0;
    bool valid = false;
};

// Parses edid-decode's "<kind> <id>: WxH[i] rate Hz aspect kHz MHz (...)" listing.
QMap<unsigned, ReferenceMode> parseListing(const QString &text, const QString &kind)
{
    // Captures, in order, the id in hex or decimal, width, height, an optional "i", the rate, the
    // aspect, the clock in MHz and the rest of the line. The kHz column is matched but not kept,
    // and kind is inserted unescaped, so it must hold no regex metacharacters ("HDMI VIC" is
    // fine).
    const QRegularExpression re(
        QStringLiteral("^%1\\s+(0x[0-9a-f]+|\\d+):\\s+(\\d+)x(\\d+)(i?)\\s+([\\d.]+) Hz\\s+(\\S+)"
                       "\\s+[\\d.]+ kHz\\s+([\\d.]+) MHz(.*)$")
            .arg(kind));
    QMap<unsigned, ReferenceMode> out;
    // Points at the map entry of the last header line, so that the porch lines printed under it
    // fill that mode; it is cleared once the vertical porch line has been read, so later lines are
    // offered with no mode until the next header.
    ReferenceMode *current = nullptr;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const auto m = re.match(line);
        if (m.hasMatch()) {
            const QString id = m.captured(1);
            // "0x0f" gives mid(2) "0f", parsed as hex 15; "16" gives 16. A repeated id overwrites
            // the earlier entry.
            const unsigned key =
                id.startsWith(QLatin1String("0x")) ? id.mid(2).toUInt(nullptr, 16) : id.toUInt();
            ReferenceMode r;
            r.width = m.captured(2).toUInt();
            r.height = m.captured(3).toUInt();
            r.interlaced = !m.captured(4).isEmpty();
            r.rate = m.captured(5).toDouble();
            r.aspect = m.captured(6);
            // MHz scaled to kHz, so 74.25 becomes 74250, the unit of the program's clock columns.
            r.khz = m.captured(7).toDouble() * 1000.0;
            // Reduced blanking is read only from a "(RB" marker in the text after the clock.
            r.reducedBlanking = m.captured(8).contains(QLatin1String("(RB"));
            r.valid = true;
            out[key] = r;
            // Taken from the stored entry, not from r, so the porch values land in the map.
            current = &out[key];
            continue;
        }
        if (readPorchLine(line, current) == PorchLine::Vertical)
            current = nullptr;
    }
    return out;
}

// Runs the single-mode query and parses it the same way. If no line matches, value() returns a
// default ReferenceMode whose valid is false, which callers check.
ReferenceMode referenceFor(const QString &option, unsigned id, const QString &kind)
{
    const QString text = VyrTest::edidDecodeTool({option, QString::number(id)});
    return parseListing(text, kind).value(id);
}

// Rows where this program's table deliberately differs from edid-decode, with the reason.
struct Deviation
{
    unsigned id;
    const char *field;
    const char *reason;
};

// Looked up by id and by an exact field string; the strings used by the callers are "rate" and
// "reduced blanking".
const Deviation dmtDeviations[] = {
    {0x0F, "rate",
     "1024 x 768 interlaced: the DMT list names it 43 Hz (frame rate); edid-decode prints the "
     "field rate 87 Hz"},
    {0x1A, "reduced blanking",
     "1280 x 768 at 120 Hz is a CVT reduced-blanking timing in the DMT list (160 pixels of "
     "blanking); edid-decode does not mark it RB"},
};

// Linear scan with qstrcmp, returning nullptr when no row has both the id and the field.
const Deviation *deviation(unsigned id, const char *field)
{
    for (const Deviation &d : dmtDeviations)
        if (d.id == id && qstrcmp(d.field, field) == 0)
            return &d;
    return nullptr;
}

} // namespace

// initTestCase fills the three reference maps once, and the data-driven slots then run one row per
// id. Slots that compare against edid-decode skip themselves when it is absent; the others check
// the tables alone.
class tst_TimingTables : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void dmtRows_data();
    void dmtRows();
    void dmtReducedBlankingRule();
    void ceaRows_data();
    void ceaRows();
    void hdmiRows_data();
    void hdmiRows();
    void tellingRows();
    void threeDMasks();
    void outOfRangeLookups();
    void matchEveryCeaFormat_data();
    void matchEveryCeaFormat();
    void matchRejects();
    void maxResolution();
    void maxResolutionFromTimingsAndTables();
    void detailedTimingByteNames();

private:
    // Keyed by DMT id, by VIC and by HDMI VIC, as parsed from the three list outputs.
    QMap<unsigned, ReferenceMode> m_dmts;
    QMap<unsigned, ReferenceMode> m_vics;
    QMap<unsigned, ReferenceMode> m_hdmiVics;
};

void tst_TimingTables::initTestCase()
{
    // Without the tool the maps stay empty; every slot that reads them skips on the same check.
    if (!VyrTest::haveEdidDecode())
        return;
    m_dmts = parseListing(VyrTest::edidDecodeTool({QStringLiteral("--list-dmts")}),
                          QStringLiteral("DMT"));
    m_vics = parseListing(VyrTest::edidDecodeTool({QStringLiteral("--list-vics")}),
                          QStringLiteral("VIC"));
    m_hdmiVics = parseListing(VyrTest::edidDecodeTool({QStringLiteral("--list-hdmi-vics")}),
                              QStringLiteral("HDMI VIC"));
    // Minimum counts catch a listing whose line format no longer matches the regex, which would
    // otherwise leave every row invalid.
    QVERIFY(m_dmts.size() >= 80);
    QVERIFY(m_vics.size() >= 64);
    QVERIFY(m_hdmiVics.size() >= 4);
}

void tst_TimingTables::dmtRows_data()
{
    QTest::addColumn<uint>("id");
    // Ids run 1 to 80 and rows are named in two-digit hex, so id 15 is "DMT 0x0f".
    for (uint id = 1; id <= 80; ++id)
        QTest::newRow(qPrintable(QStringLiteral("DMT 0x%1").arg(id, 2, 16, QLatin1Char('0'))))
            << id;
}

// Size, rate, scan and reduced blanking of every DMT row agree with edid-decode, except the
// deviations listed above.
void tst_TimingTables::dmtRows()
{
    if (!VyrTest::haveEdidDecode())
        VYR_SKIP("edid-decode is not installed");
    QFETCH(uint, id);
    // The look-up takes a zero-based index; checking dmtId against id proves the table is stored
    // in id order.
    const DmtVideoMode *row = DataBlock::GetDMTVideoMode(id - 1);
    QVERIFY(row);
    QCOMPARE(row->dmtId, id);
    const ReferenceMode r = m_dmts.value(id);
    QVERIFY(r.valid);
    QCOMPARE(row->width, r.width);
    QCOMPARE(row->height, r.height);
    QCOMPARE(row->interlaced != 0, r.interlaced);
    if (const Deviation *d = deviation(id, "rate")) {
        qInfo("deliberate difference: %s", d->reason);
        // The table holds the frame rate 43 and the reference the field rate 87: 2 × 43 = 86,
        // within 2 of 87.
        QVERIFY(std::abs(2.0 * row->refreshRate - r.rate) < 2.0);
    } else {
        // The table's rate is a whole number and the reference prints a decimal, so a difference
        // under 1 Hz counts as agreement.
        QVERIFY2(std::abs(row->refreshRate - r.rate) < 1.0,
                 qPrintable(QStringLiteral("%1 Hz vs %2 Hz").arg(row->refreshRate).arg(r.rate)));
    }
    // The single-mode query of the reference gives the same mode as its list, with porches.
    const ReferenceMode single = referenceFor(QStringLiteral("--dmt"), id, QStringLiteral("DMT"));
    QCOMPARE(single.width, r.width);
    QCOMPARE(single.height, r.height);
    if (const Deviation *d = deviation(id, "reduced blanking")) {
        qInfo("deliberate difference: %s", d->reason);
        // For the listed row the flags must really disagree, and the blanking of the single query,
        // front + sync + back, must add up to the reduced-blanking width.
        QVERIFY(row->reducedBlanking != 0 && !r.reducedBlanking);
        QCOMPARE(single.hFront + single.hSync + single.hBack, 160u); // CVT-RB blanking
    } else {
        QCOMPARE(row->reducedBlanking != 0, r.reducedBlanking);
    }
}

// Every 120 Hz row and the first 60 Hz row of the sizes that have a reduced-blanking variant
// carry the reduced-blanking flag; only 1024 x 768 at 43 Hz is interlaced.
void tst_TimingTables::dmtReducedBlankingRule()
{
    // Sizes whose first 60 Hz row in table order is expected to be the reduced-blanking variant.
    const QList<QPair<unsigned, unsigned>> rbSizes{{1280, 768}, {1280, 800},  {1400, 1050},
                                                   {1440, 900}, {1680, 1050}, {1920, 1200},
                                                   {2560, 1600}};
    QList<QPair<unsigned, unsigned>> seen60;
    for (unsigned i = 0; i < 80; ++i) {
        const DmtVideoMode *row = DataBlock::GetDMTVideoMode(i);
        const QPair<unsigned, unsigned> size{row->width, row->height};
        bool expectRb = row->refreshRate == 120;
        // Only the first 60 Hz row of a listed size is expected to carry the flag; later 60 Hz
        // rows of the same size are expected not to.
        if (row->refreshRate == 60 && rbSizes.contains(size) && !seen60.contains(size)) {
            expectRb = true;
            seen60 << size;
        }
        // The failure message gives the 1-based DMT id, not the index.
        QVERIFY2((row->reducedBlanking != 0) == expectRb, qPrintable(QString::number(i + 1)));
        QCOMPARE(row->interlaced != 0, row->dmtId == 0x0F);
    }
    // Every listed size must have had at least one 60 Hz row.
    QCOMPARE(seen60.size(), rbSizes.size());
}

void tst_TimingTables::ceaRows_data()
{
    QTest::addColumn<uint>("vic");
    for (uint vic = 1; vic <= 64; ++vic)
        QTest::newRow(qPrintable(QStringLiteral("VIC %1").arg(vic))) << vic;
}

// Size, rate, scan, aspect and clock of every VIC row agree with edid-decode. The reference
// prints one clock per format, the one of the rate the format is defined at: it is one of the
// two clock columns here (to the kHz), and the 50 Hz family has equal columns.
void tst_TimingTables::ceaRows()
{
    if (!VyrTest::haveEdidDecode())
        VYR_SKIP("edid-decode is not installed");
    QFETCH(uint, vic);
    const CeaVideoMode *row = DataBlock::GetCeaVideoMode(vic - 1);
    QVERIFY(row);
    QCOMPARE(row->vic, vic);
    const ReferenceMode r = m_vics.value(vic);
    QVERIFY(r.valid);
    QCOMPARE(row->width, r.width);
    QCOMPARE(row->height, r.height);
    // A progressive value of 0 means interlaced.
    QCOMPARE(row->progressive == 0, r.interlaced);
    QVERIFY2(std::abs(row->refreshRate - r.rate) < 1.0,
             qPrintable(QStringLiteral("%1 Hz vs %2 Hz").arg(row->refreshRate).arg(r.rate)));
    // Aspect 0 stands for 4:3 and any other value for 16:9.
    QCOMPARE(r.aspect, row->aspect == 0 ? QStringLiteral("4:3") : QStringLiteral("16:9"));
    // Either column within 1 kHz is accepted, since the reference prints only the clock of the
    // defining rate.
    QVERIFY2(std::abs(row->pixelClock - r.khz) <= 1.0
                 || std::abs(row->pixelClock1001 - r.khz) <= 1.0,
             qPrintable(QStringLiteral("%1/%2 kHz vs %3 kHz")
                            .arg(row->pixelClock)
                            .arg(row->pixelClock1001)
                            .arg(r.khz)));
    // Rates divisible by 25 (25, 50, 100) form the 50 Hz family; 24, 30, 60 and 120 do not.
    const bool family50 = row->refreshRate % 25 == 0;
    QCOMPARE(row->pixelClock == row->pixelClock1001, family50);
    // The columns differ by the factor 1.001, so the larger is always pixelClock: 74250 against
    // 74176, or 27027 against 27000.
    QVERIFY(row->pixelClock >= row->pixelClock1001);
    QVERIFY(row->pixelRepetition == 1 || row->pixelRepetition == 2 || row->pixelRepetition == 4);
}

void tst_TimingTables::hdmiRows_data()
{
    QTest::addColumn<uint>("hdmiVic");
    for (uint v = 1; v <= 4; ++v)
        QTest::newRow(qPrintable(QStringLiteral("HDMI VIC %1").arg(v))) << v;
}

void tst_TimingTables::hdmiRows()
{
    if (!VyrTest::haveEdidDecode())
        VYR_SKIP("edid-decode is not installed");
    QFETCH(uint, hdmiVic);
    // Zero-based index again; the hdmiVic check confirms the order.
    const CeaHdmiVideoMode *row = DataBlock::GetCeaHDMIVideoMode(hdmiVic - 1);
    QVERIFY(row);
    QCOMPARE(row->hdmiVic, hdmiVic);
    const ReferenceMode listed = m_hdmiVics.value(hdmiVic);
    QVERIFY(listed.valid);
    // Porches come from the single-mode query; its width must agree with the list entry.
    const ReferenceMode r =
        referenceFor(QStringLiteral("--hdmi-vic"), hdmiVic, QStringLiteral("HDMI VIC"));
    QVERIFY(r.valid);
    QCOMPARE(listed.width, r.width);
    QCOMPARE(row->width, r.width);
    QCOMPARE(row->height, r.height);
    QVERIFY(!r.interlaced);
    QVERIFY(std::abs(row->refreshRate - r.rate) < 1.0);
    QCOMPARE(row->hFrontPorch, r.hFront);
    QCOMPARE(row->hSyncWidth, r.hSync);
    // The table stores total blanking but not the back porch, so it is compared with the sum of
    // the three reference porches.
    QCOMPARE(row->hBlanking, r.hFront + r.hSync + r.hBack);
    QCOMPARE(row->vFrontPorch, r.vFront);
    QCOMPARE(row->vSyncWidth, r.vSync);
    QCOMPARE(row->vBlanking, r.vFront + r.vSync + r.vBack);
    QVERIFY(std::abs(row->pixelClock - r.khz) <= 1.0);
    // The two clock columns of an HDMI row are equal only at 25 Hz and for HDMI VIC 4.
    QCOMPARE(row->pixelClock1001 == row->pixelClock, row->refreshRate == 25 || row->hdmiVic == 4);
}

// Rows whose every column is known exactly.
void tst_TimingTables::tellingRows()
{
    // Takes the 1-based id and converts it to the table's index.
    auto dmt = [](unsigned id) { return DataBlock::GetDMTVideoMode(id - 1); };
    QCOMPARE(dmt(0x01)->width, 640u);
    QCOMPARE(dmt(0x01)->height, 350u);
    QCOMPARE(dmt(0x01)->refreshRate, 85u);
    QCOMPARE(dmt(0x0D)->refreshRate, 120u);
    QVERIFY(dmt(0x0D)->reducedBlanking);
    QCOMPARE(dmt(0x0F)->refreshRate, 43u);
    QVERIFY(dmt(0x0F)->interlaced);
    QCOMPARE(dmt(0x50)->width, 2560u);
    QCOMPARE(dmt(0x50)->height, 1600u);
    QVERIFY(dmt(0x50)->reducedBlanking);

    // Flattens a row into a list in a fixed column order so that one QCOMPARE checks all nine
    // columns.
    auto cea = [](unsigned vic) {
        const CeaVideoMode *r = DataBlock::GetCeaVideoMode(vic - 1);
        return QList<uint>{r->vic,           r->width,  r->height,          r->refreshRate,
                           r->progressive,   r->aspect, r->pixelRepetition, r->pixelClock,
                           r->pixelClock1001};
    };
    QCOMPARE(cea(1), (QList<uint>{1, 640, 480, 60, 1, 0, 1, 25200, 25174}));
    QCOMPARE(cea(5), (QList<uint>{5, 1920, 1080, 60, 0, 1, 1, 74250, 74176}));
    QCOMPARE(cea(6), (QList<uint>{6, 1440, 480, 60, 0, 0, 2, 27027, 27000}));
    QCOMPARE(cea(10), (QList<uint>{10, 2880, 480, 60, 0, 0, 4, 54054, 54000}));
    QCOMPARE(cea(39), (QList<uint>{39, 1920, 1080, 50, 0, 1, 1, 72000, 72000}));
    QCOMPARE(cea(63), (QList<uint>{63, 1920, 1080, 120, 1, 1, 1, 297000, 296703}));
    QCOMPARE(cea(64), (QList<uint>{64, 1920, 1080, 100, 1, 1, 1, 297000, 297000}));

    // Index 0 is HDMI VIC 1. Its back porch is implied as 560 − 176 − 88 = 296.
    const CeaHdmiVideoMode *h = DataBlock::GetCeaHDMIVideoMode(0);
    QCOMPARE((QList<uint>{h->hdmiVic, h->width, h->height, h->refreshRate, h->hBlanking,
                          h->vBlanking, h->hFrontPorch, h->vFrontPorch, h->hSyncWidth,
                          h->vSyncWidth, h->pixelClock, h->pixelClock1001}),
             (QList<uint>{1, 3840, 2160, 30, 560, 90, 176, 8, 88, 10, 297000, 296703}));
    // Index 3 is HDMI VIC 4, whose front porch of 1020 makes up most of its 1404 blanking, and
    // whose 1001 column equals its clock.
    h = DataBlock::GetCeaHDMIVideoMode(3);
    QCOMPARE((QList<uint>{h->hdmiVic, h->width, h->height, h->refreshRate, h->hBlanking,
                          h->hFrontPorch, h->pixelClock1001}),
             (QList<uint>{4, 4096, 2160, 24, 1404, 1020, 297000}));
}

void tst_TimingTables::threeDMasks()
{
    // VIC to expected mask. VICs absent from a map must have a zero mask, via value(vic, 0).
    const QMap<unsigned, unsigned> basic{{4, 5}, {5, 2}, {19, 5}, {20, 2}, {32, 5}};
    const QMap<unsigned, unsigned> primary{{4, 7},  {5, 3},  {16, 4}, {19, 7}, {20, 3},
                                           {31, 4}, {32, 7}, {34, 3}, {60, 1}, {61, 1}};
    for (unsigned vic = 1; vic <= 64; ++vic) {
        const unsigned char *b = DataBlock::GetCea3DSupport(vic - 1);
        const unsigned char *p = DataBlock::GetCeaPrimary3DFormats(vic - 1);
        QVERIFY(b && p);
        QVERIFY2(*b == basic.value(vic, 0), qPrintable(QString::number(vic)));
        QVERIFY2(*p == primary.value(vic, 0), qPrintable(QString::number(vic)));
        // The mandatory formats are a subset of the primary ones.
        QCOMPARE(*b & ~*p, 0);
    }
}

void tst_TimingTables::outOfRangeLookups()
{
    // The last valid index must succeed and the one past it must return nullptr, for each table.
    QVERIFY(DataBlock::GetDMTVideoMode(79));
    QCOMPARE(DataBlock::GetDMTVideoMode(80), nullptr);
    QVERIFY(DataBlock::GetCeaVideoMode(63));
    QCOMPARE(DataBlock::GetCeaVideoMode(64), nullptr);
    QVERIFY(DataBlock::GetCeaHDMIVideoMode(3));
    QCOMPARE(DataBlock::GetCeaHDMIVideoMode(4), nullptr);
    QCOMPARE(DataBlock::GetCea3DSupport(64), nullptr);
    QCOMPARE(DataBlock::GetCeaPrimary3DFormats(64), nullptr);
    // An all-ones index checks that an index wrapping past the end is still rejected.
    const unsigned huge = 0xFFFFFFFFu;
    QCOMPARE(DataBlock::GetDMTVideoMode(huge), nullptr);
    QCOMPARE(DataBlock::GetCeaVideoMode(huge), nullptr);
    QCOMPARE(DataBlock::GetCeaHDMIVideoMode(huge), nullptr);
    QCOMPARE(DataBlock::GetCea3DSupport(huge), nullptr);
    QCOMPARE(DataBlock::GetCeaPrimary3DFormats(huge), nullptr);
    // A null timing yields no match rather than a dereference.
    QCOMPARE(DataBlock::MatchCeaVideoMode(nullptr), nullptr);
}

void tst_TimingTables::matchEveryCeaFormat_data()
{
    QTest::addColumn<uint>("vic");
    for (uint vic = 1; vic <= 64; ++vic)
        QTest::newRow(qPrintable(QStringLiteral("VIC %1").arg(vic))) << vic;
}

// A detailed timing built from edid-decode's timing of each VIC (interlaced ones hold one field
// per descriptor) is matched to that VIC's format, or to an earlier VIC with the same size, scan
// and clock (the aspect ratio is not part of a detailed timing).
void tst_TimingTables::matchEveryCeaFormat()
{
    if (!VyrTest::haveEdidDecode())
        VYR_SKIP("edid-decode is not installed");
    QFETCH(uint, vic);
    const ReferenceMode r = referenceFor(QStringLiteral("--vic"), vic, QStringLiteral("VIC"));
    QVERIFY(r.valid);
    DetailedTiming t;
    t.hActive = r.width;
    // A descriptor holds one field, so 1080i is entered as 540 lines with the interlaced flag.
    t.vActive = r.interlaced ? r.height / 2 : r.height;
    t.interlaced = r.interlaced;
    // Descriptor clocks are in 10 kHz units: 74176 kHz gives 7417.6, rounded to 7418.
    t.pixelClock = static_cast<quint32>(std::lround(r.khz / 10.0));
    t.hBlanking = r.hFront + r.hSync + r.hBack;
    t.vBlanking = r.vFront + r.vSync + r.vBack;

    const CeaVideoMode *target = DataBlock::GetCeaVideoMode(vic - 1);
    const CeaVideoMode *row = DataBlock::MatchCeaVideoMode(&t);
    QVERIFY2(row, qPrintable(QStringLiteral("no match for %1x%2%3 at %4 kHz")
                                 .arg(r.width)
                                 .arg(r.height)
                                 .arg(r.interlaced ? "i" : "")
                                 .arg(t.pixelClock * 10)));
    // Because the aspect ratio is absent, any matching row with the same or a lower VIC is
    // accepted.
    QVERIFY(row->vic <= vic);
    QCOMPARE(row->width, target->width);
    QCOMPARE(row->height, target->height);
    QCOMPARE(row->progressive, target->progressive);
    // Either clock column may be the one that matched.
    QVERIFY(row->pixelClock == target->pixelClock || row->pixelClock1001 == target->pixelClock1001);
}

void tst_TimingTables::matchRejects()
{
    // Only size, scan and clock are set; blanking keeps its default, so the match shown here does
    // not depend on blanking.
    DetailedTiming t;
    t.hActive = 1920;
    t.vActive = 1080;
    // 14850 units is 148500 kHz, the clock of VIC 16.
    t.pixelClock = 14850;
    QCOMPARE(DataBlock::MatchCeaVideoMode(&t)->vic, 16u);

    // The same size at another clock, or the progressive size flagged interlaced (whose frame
    // would be 2160 lines), matches nothing.
    t.pixelClock = 15400;
    QCOMPARE(DataBlock::MatchCeaVideoMode(&t), nullptr);
    t.pixelClock = 14850;
    t.interlaced = true;
    QCOMPARE(DataBlock::MatchCeaVideoMode(&t), nullptr);
    // One field of 1080i is matched by its frame height, not taken for 540 progressive lines.
    t.vActive = 540;
    t.pixelClock = 7425;
    QCOMPARE(DataBlock::MatchCeaVideoMode(&t)->vic, 5u);
    t.interlaced = false;
    // Without the flag, 540 is taken as progressive lines, and no format has that height.
    QCOMPARE(DataBlock::MatchCeaVideoMode(&t), nullptr);
    // A clock two 10 kHz units away from a column is not that format.
    t.hActive = 1280;
    t.vActive = 720;
    t.pixelClock = 7415;
    QCOMPARE(DataBlock::MatchCeaVideoMode(&t), nullptr);
    t.pixelClock = 7418; // 74180 kHz: the stored form of 74176 kHz
    // 7418 equals the rounded 1001 column of the 1280 × 720 format, so the 1001 column is matched
    // too.
    QCOMPARE(DataBlock::MatchCeaVideoMode(&t)->vic, 4u);
}

void tst_TimingTables::maxResolution()
{
    // The first update over an empty result takes the size; later ones compare the width first and
    // use the height only to break ties.
    Resolution res;
    DataBlock::updateMaxResolution(1920, 1200, &res);
    QCOMPARE(res.width, 1920u);
    QCOMPARE(res.height, 1200u);
    DataBlock::updateMaxResolution(1920, 1080, &res); // same width, lower: kept
    QCOMPARE(res.height, 1200u);
    DataBlock::updateMaxResolution(1920, 1440, &res); // same width, higher: taken
    QCOMPARE(res.height, 1440u);
    DataBlock::updateMaxResolution(2048, 1080, &res); // wider wins even when lower
    QCOMPARE(res.width, 2048u);
    QCOMPARE(res.height, 1080u);
    DataBlock::updateMaxResolution(1600, 4000, &res); // narrower loses even when higher
    QCOMPARE(res.width, 2048u);
    // A null result pointer is accepted and nothing is written.
    DataBlock::updateMaxResolution(4000, 4000, nullptr);
}

void tst_TimingTables::maxResolutionFromTimingsAndTables()
{
    Resolution res;
    // A display descriptor (clock 0) counts nothing.
    const QByteArray descriptor = QByteArray::fromHex("000000fc0054455354200a2020202020202020");
    DataBlock::getMaxResFromDetailed(
        reinterpret_cast<const EdidDetailedTiming *>(descriptor.constData()), &res);
    // The result stays at its starting width of 0.
    QCOMPARE(res.width, 0u);
    // 1080i counts as 1920 x 1080 (field lines doubled).
    const QByteArray interlaced = QByteArray::fromHex("011d8018711c1620582c2500c2ad4200009e");
    DataBlock::getMaxResFromDetailed(
        reinterpret_cast<const EdidDetailedTiming *>(interlaced.constData()), &res);
    QCOMPARE(res.width, 1920u);
    QCOMPARE(res.height, 1080u);

    // An out-of-range index leaves the result as it was.
    DataBlock::getMaxResFromCeaVideoMode(64, &res); // beyond the table
    // One past the HDMI table also changes nothing; 1920 remains.
    DataBlock::getMaxResFromCeaHDMIVideoMode(4, &res);
    QCOMPARE(res.width, 1920u);
    DataBlock::getMaxResFromCeaVideoMode(9, &res); // VIC 10: 2880 x 480
    QCOMPARE(res.width, 2880u);
    QCOMPARE(res.height, 480u);
    DataBlock::getMaxResFromCeaHDMIVideoMode(0, &res); // 3840 x 2160
    // Equal heights, so the wider 4096 replaces 3840.
    DataBlock::getMaxResFromCeaHDMIVideoMode(3, &res); // 4096 x 2160
    QCOMPARE(res.width, 4096u);
    QCOMPARE(res.height, 2160u);
}

void tst_TimingTables::detailedTimingByteNames()
{
    QString name, description;
    // The arguments are the byte offset inside the 18-byte descriptor and the entry index; the
    // description combines both, as in "0th Byte of Entry[2]".
    DataBlock::fillCellDetailedT(0, 2, &name, &description);
    QCOMPARE(name, QStringLiteral("Pixel Clock. Low Order Bits"));
    QCOMPARE(description, QStringLiteral("(Detailed Timing). 0th Byte of Entry[2]"));
    DataBlock::fillCellDetailedT(11, 0, &name, &description);
    QCOMPARE(name, QStringLiteral("H/V Sync Start/Sync Width. High Order Bits"));
    QCOMPARE(description, QStringLiteral("(Detailed Timing). 11th Byte of Entry[0]"));
    DataBlock::fillCellDetailedT(17, 3, &name, &description);
    QCOMPARE(name, QStringLiteral("Flags (Interlace, Stereo, Polarity, etc.)"));

    // Past the descriptor: nothing is written.
    name = QStringLiteral("kept");
    // Offset 18 lies past the descriptor, so the outputs keep their previous text.
    DataBlock::fillCellDetailedT(18, 0, &name, &description);
    QCOMPARE(name, QStringLiteral("kept"));
    // Null output pointers are accepted for an offset inside the descriptor.
    DataBlock::fillCellDetailedT(5, 0, nullptr, nullptr);
}

// Creates a QCoreApplication and runs the slots; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(tst_TimingTables)
#include "tst_timingtables.moc"
