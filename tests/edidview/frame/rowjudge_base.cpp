// The row kinds of the EDID base block (VESA E-EDID 1.4, section 3), and of the detailed timing
// that the CTA-861 and VTB-EXT blocks share with it, written from the standard's layout and from
// what edid-decode prints for each field.
#include "rowjudge.h"

namespace RowJudge {

namespace {

// What follows a change of a timing's totals: its refresh rate and line rate (a rate of a timing
// of no lines is "inf").
constexpr const char *Rates = R"(«([\d.]+|inf)→([\d.]+|inf)» k?Hz)";
// What follows a change of its addressable size: the rates and the aspect ratio.
constexpr const char *RatesAndAspect = R"(«([\d.]+|inf)→([\d.]+|inf)» k?Hz|«\d+:\d+→\d+:\d+»)";

// Where a panel's descriptors follow the SPWG notebook layout, edid-decode prints the last byte
// of the second detailed timing (its flags) as the module revision.
QString flags(const char *own)
{
    return QString::fromUtf8(own) + QStringLiteral("|SPWG Module Revision: «");
}

QString under(const QString &prefix, const char *row)
{
    return prefix + QLatin1Char('/') + QLatin1String(row);
}

} // namespace

QList<Kind> standardTimingControlKinds(const QString &row, const QString &heading, int first)
{
    // A change under the heading, or of the heading's own line: the last timing of a list
    // that goes leaves "Standard Timings: none".
    const QString own = heading + QStringLiteral("( > .*| )«");
    const QString quiet = QStringLiteral("a first byte of 00 or 01: an unused slot");
    return {
        decoded(row + " #list1", own).withBits({{first + 1, 0xC0}}, 2).quietFor(quiet),
        decoded(row + " #edit3", own).withBits({{first + 1, 0x3F}}, 2).quietFor(quiet),
        decoded(row + " #box1", own)
            .withBits({{first, 0xFF}, {first + 1, 0xFF}}, 2)
            .quietFor(quiet),
    };
}

QList<Kind> cvtCodeControlKinds(const QString &row, const QString &heading, int first)
{
    const QString own = heading + QStringLiteral(" > .*«");
    const QString quiet = QStringLiteral("a code without a supported rate (bits 4-0 of its third "
                                         "byte): it lists no timing");
    // A rate's line (edid-decode prints the rate it works out, 59.9 Hz for 60 Hz) comes, goes or
    // takes another's place.
    const auto rate = [](const char *rates) {
        return QStringLiteral("«[^»]*\\b(%1)\\.\\d+ Hz[^»]*»|«(%1)\\.\\d+→|→(%1)\\.\\d+»")
            .arg(QLatin1String(rates));
    };
    const struct
    {
        const char *control;
        const char *rates;
        int mask;
    } boxes[] = {{" #box2", "49|50", 0x10},
                 {" #box3", "59|60", 0x08},
                 {" #box4", "74|75", 0x04},
                 {" #box5", "84|85", 0x02},
                 {" #box6", "59|60", 0x01}};
    QList<Kind> kinds{
        decoded(row + " #list1", own).withBits({{first + 1, 0x0C}}, 3).quietFor(quiet),
        decoded(row + " #box1", own)
            .withBits({{first, 0xFF}, {first + 1, 0xFF}, {first + 2, 0xFF}}, 3)
            .quietFor(quiet),
    };
    for (const auto &box : boxes) {
        kinds << decoded(row + QLatin1String(box.control),
                         heading + QStringLiteral(" > .*(") + rate(box.rates) + QLatin1Char(')'),
                         own)
                     .withBits({{first + 2, box.mask}}, 3)
                     .quietFor(quiet);
    }
    return kinds;
}

QList<Kind> detailedTimingKinds(const QString &prefix, int first, int stride)
{
    // Detailed timing descriptor (E-EDID 1.4, table 3.21), offsets from its first byte.
    const auto at = [first](int byte, int mask) { return Bits{first + byte, mask}; };
    // clang-format off
    QList<Kind> kinds{
        shown(prefix),
        decoded(under(prefix, "PixelClock:"), R"(«[\d.]+→[\d.]+» MHz)", Rates)
            .withBits({at(0, 0xFF), at(1, 0xFF)}, stride),
        decoded(under(prefix, "HAdressable:"), R"(«(\d+)x(\d+)(i?)→(?!\1x)\d+x\2\3»)", RatesAndAspect)
            .withBits({at(2, 0xFF), at(4, 0xF0)}, stride),
        decoded(under(prefix, "HBlank:"), "Hback «", Rates)
            .withBits({at(3, 0xFF), at(4, 0x0F)}, stride),
        decoded(under(prefix, "VAdressable:"), R"(«(\d+)x(\d+)(i?)→\1x(?!\2\3»)\d+i?»)", RatesAndAspect)
            .withBits({at(5, 0xFF), at(7, 0xF0)}, stride),
        decoded(under(prefix, "VBlank:"), "Vback «", Rates)
            .withBits({at(6, 0xFF), at(7, 0x0F)}, stride),
        decoded(under(prefix, "HSyncStart:"), "Hfront «", "Hback «")
            .withBits({at(8, 0xFF), at(11, 0xC0)}, stride),
        decoded(under(prefix, "HSyncWidth:"), "Hsync «", "Hback «")
            .withBits({at(9, 0xFF), at(11, 0x30)}, stride),
        decoded(under(prefix, "VSyncStart:"), "Vfront «", "Vback «")
            .withBits({at(10, 0xF0), at(11, 0x0C)}, stride),
        decoded(under(prefix, "VSyncWidth:"), "Vsync «", "Vback «")
            .withBits({at(10, 0x0F), at(11, 0x03)}, stride),
        decoded(under(prefix, "HImageSize:"), R"(«[^»]*→[^»]*» mm x \d+ mm\)|«[^»]*\d+ mm x \d+ mm\)»)")
            .withBits({at(12, 0xFF), at(14, 0xF0)}, stride),
        decoded(under(prefix, "VImageSize:"), R"(mm x «\d+→\d+» mm\)|«[^»]*\d+ mm x \d+ mm\)»)")
            .withBits({at(13, 0xFF), at(14, 0x0F)}, stride),
        decoded(under(prefix, "HBorder:"), "«[^»]*Hborder|Hborder «", "Hback «")
            .withBits({at(15, 0xFF)}, stride),
        // An interlaced timing's field rate counts the vertical borders.
        decoded(under(prefix, "VBorder:"), "«[^»]*Vborder|Vborder «", QStringLiteral("Vback «|") + Rates)
            .withBits({at(16, 0xFF)}, stride),
        // Byte 17: interlace (bit 7), stereo (bits 6-5 and 0), sync kind (bits 4-3), and bits 2
        // and 1, whose meaning the sync kind gives.
        decoded(under(prefix, "Interlace:"), flags(R"(«\d+x\d+→\d+x\d+i»|«\d+x\d+i→\d+x\d+»)"),
                R"(«([\d.]+|inf)→([\d.]+|inf)» Hz|«\d+:\d+→\d+:\d+»|(Odd|Even) Field)")
            .withBits({at(17, 0x80)}, stride),
        decoded(under(prefix, "StereoFormat:"),
                flags("«[^»]*(field sequential|interleaved)[^»]*»"))
            .withBits({at(17, 0x61)}, stride),
        // "(analog composite, ..." becomes "(bipolar analog composite, ...": the run that
        // changed may hold no "composite".
        decoded(under(prefix, "SyncSignal:"), flags("«[^»]*(composite|analog)[^»]*»"),
                "«[^»]*[HV]pol[^»]*»|[HV]pol «")
            .withBits({at(17, 0x18)}, stride),
        decoded(under(prefix, "Positive HSync polarity:"), flags("Hpol «")).withBits({at(17, 0x02)}, stride),
        decoded(under(prefix, "Positive VSync polarity:"), flags("Vpol «")).withBits({at(17, 0x04)}, stride),
        decoded(under(prefix, "Sync on all 3 RGB lines:"), flags("«[^»]*sync-on-green[^»]*»"))
            .withBits({at(17, 0x02)}, stride),
        decoded(under(prefix, "Need serration setup on VSync:"), flags("«[^»]*serrate[^»]*»"))
            .withBits({at(17, 0x04)}, stride),
    };
    // clang-format on
    // Under a timing it finds no sense in (one of no lines), edid-decode prints the timing's 18
    // bytes, which change with any field.
    for (Kind &kind : kinds) {
        if (kind.asksDecoder()) {
            const QString bytes = QStringLiteral("> [0-9a-f«»→ ]{20,}");
            kind.also = QRegularExpression(
                kind.also.pattern().isEmpty() ? bytes : kind.also.pattern() + "|" + bytes);
        }
    }
    return kinds;
}

namespace {

// Established timings I and II (E-EDID 1.4, table 3.18): the row's label, the byte and bit, and
// the timing as edid-decode prints it (resolution and the whole hertz of its refresh rate).
struct Established
{
    const char *label;
    int byte;
    int mask;
    const char *printed;
};

// clang-format off
const Established EstablishedTimings[] = {
    {" ?720 x 400 +at 70Hz", 35, 0x80, "720x400 70"},
    {" ?720 x 400 +at 88Hz", 35, 0x40, "720x400 87"},
    {" ?640 x 480 +at 60Hz", 35, 0x20, "640x480 59"},
    {" ?640 x 480 +at 67Hz", 35, 0x10, "640x480 66"},
    {" ?640 x 480 +at 72Hz", 35, 0x08, "640x480 72"},
    {" ?640 x 480 +at 75Hz", 35, 0x04, "640x480 75"},
    {" ?800 x 600 +at 56Hz", 35, 0x02, "800x600 56"},
    {" ?800 x 600 +at 60Hz", 35, 0x01, "800x600 60"},
    {" ?800 x 600 +at 72Hz", 36, 0x80, "800x600 72"},
    {" ?800 x 600 +at 75Hz", 36, 0x40, "800x600 75"},
    {" ?832 x 624 +at 75Hz", 36, 0x20, "832x624 74"},
    {"1024 x 768 +at 87Hz\\(I\\)", 36, 0x10, "1024x768i 86"},
    {"1024 x 768 +at 60Hz", 36, 0x08, "1024x768 60"},
    {"1024 x 768 +at 70Hz", 36, 0x04, "1024x768 70"},
    {"1024 x 768 +at 75Hz", 36, 0x02, "1024x768 75"},
    {"1280 x 1024 +at 75Hz", 36, 0x01, "1280x1024 75"},
    {"1152 x 87[02] +at 75Hz", 37, 0x80, "1152x870 75"},
};

// Established timings III (E-EDID 1.4, table 3.29): bytes 6 to 11 of the descriptor, bit 7 of
// byte 6 first, and the VESA DMT code of each timing, as edid-decode names it.
struct EstablishedIII
{
    const char *label;
    const char *dmt;
};

const EstablishedIII EstablishedIIITimings[] = {
    {"640 x 350 +at 85Hz", "0x01"},
    {"640 x 400 +at 85Hz", "0x02"},
    {"720 x 400 +at 85Hz", "0x03"},
    {"640 x 480 +at 85Hz", "0x07"},
    {"848 x 480 +at 60Hz", "0x0e"},
    {"800 x 600 +at 85Hz", "0x0c"},
    {"1024 x 768 +at 85Hz", "0x13"},
    {"1152 x 864 +at 75Hz", "0x15"},
    {"1280 x 768 +at 60Hz\\(RB\\)", "0x16"},
    {"1280 x 768 +at 60Hz", "0x17"},
    {"1280 x 768 +at 75Hz", "0x18"},
    {"1280 x 768 +at 85Hz", "0x19"},
    {"1280 x 960 +at 60Hz", "0x20"},
    {"1280 x 960 +at 85Hz", "0x21"},
    {"1280 x 1024 +at 60Hz", "0x23"},
    {"1280 x 1024 +at 85Hz", "0x25"},
    {"1360 x 768 +at 60Hz", "0x27"},
    {"1440 x 900 +at 60Hz\\(RB\\)", "0x2e"},
    {"1440 x 900 +at 60Hz", "0x2f"},
    {"1440 x 900 +at 75Hz", "0x30"},
    {"1440 x 900 +at 85Hz", "0x31"},
    {"1400 x 1050 +at 60Hz\\(RB\\)", "0x29"},
    {"1400 x 1050 +at 60Hz", "0x2a"},
    {"1400 x 1050 +at 75Hz", "0x2b"},
    {"1400 x 1050 +at 85Hz", "0x2c"},
    {"1680 x 1050 +at 60Hz\\(RB\\)", "0x39"},
    {"1680 x 1050 +at 60Hz", "0x3a"},
    {"1680 x 1050 +at 75Hz", "0x3b"},
    {"1680 x 1050 +at 85Hz", "0x3c"},
    {"1600 x 1200 +at 60Hz", "0x33"},
    {"1600 x 1200 +at 65Hz", "0x34"},
    {"1600 x 1200 +at 70Hz", "0x35"},
    {"1600 x 1200 +at 75Hz", "0x36"},
    {"1600 x 1200 +at 85Hz", "0x37"},
    {"1792 x 1344 +at 60Hz", "0x3e"},
    {"1792 x 1344 +at 75Hz", "0x3f"},
    {"1856 x 1392 +at 60Hz", "0x41"},
    {"1856 x 1392 +at 75Hz", "0x42"},
    {"1920 x 1200 +at 60Hz\\(RB\\)", "0x44"},
    {"1920 x 1200 +at 60Hz", "0x45"},
    {"1920 x 1200 +at 75Hz", "0x46"},
    {"1920 x 1200 +at 85Hz", "0x47"},
    {"1920 x 1440 +at 60Hz", "0x49"},
    {"1920 x 1440 +at 75Hz", "0x4a"},
};
// clang-format on

// A timing line of edid-decode that came or went: "DMT 0x04: 640x480 59.940476 Hz ...", by its
// resolution and the whole hertz of its refresh rate.
QString timingLine(const QString &printed)
{
    const QString resolution = printed.section(QLatin1Char(' '), 0, 0);
    const QString hertz = printed.section(QLatin1Char(' '), 1, 1);
    return QStringLiteral("«→?[^»]*: %1 %2\\.[^»]*»")
        .arg(QRegularExpression::escape(resolution), hertz);
}

// A list that becomes empty or stops being empty: edid-decode prints "<heading>: none".
QString noneOf(const char *heading)
{
    return QStringLiteral("%1: «(none)?→(none)?»").arg(QLatin1String(heading));
}

// A word of the analog input's "Sync:" line that comes or goes, or the line with it.
QString syncWord(const char *word)
{
    return QStringLiteral("Sync:[^«]*«(%1→|→%1)»|«→?Sync:[^»]*\\b%1\\b[^»]*»")
        .arg(QLatin1String(word));
}

// A DPMS level that comes or goes: a word of the "DPMS levels:" line, or the whole line.
QString dpms(const char *level)
{
    return QStringLiteral("DPMS levels:[^»]*«[^»]*\\b%1\\b|«[^»]*DPMS levels:[^»]*\\b%1\\b")
        .arg(QLatin1String(level));
}

// Basic display parameters (table 3.1, bytes 20-24; 3.6): a part of their own, as the controls
// of the video input and screen size rows take many edits.
QList<Kind> paramsKinds()
{
    const QString basic = QStringLiteral("Basic Display Parameters & Features: > ");
    // clang-format off
    return {
        shown("Basic Params Info"),
        // Byte 20 says how the bits of byte 24 read: a change of the signal kind changes them.
        decoded("Basic Params Info/Video Input Definition",
                basic + "(«→?(Analog|Digital) display|«[^»]*→[^»]*»)", basic)
            .withBits({{20, 0xFF}}),
        // Its other controls (3.6.1): of an analog input the signal level (bits 6-5, list2),
        // the blank-to-black setup (bit 4, box1) and the sync kinds (bits 3-0: separate,
        // composite, on green, serration, box2-box5); of a digital one the colour depth (bits
        // 6-4, list3) and the interface (bits 3-0, list4).
        decoded("Basic Params Info/Video Input Definition #list2", basic + "Signal Level Standard: .*«")
            .withBits({{20, 0x60}}),
        decoded("Basic Params Info/Video Input Definition #list3",
                basic + "(Bits per primary color channel: «|«→?(Bits per primary color "
                        "channel|Color depth is undefined))")
            .withBits({{20, 0x70}}),
        decoded("Basic Params Info/Video Input Definition #list4",
                basic + "(«[^»]*» interface|«→?[^»]*interface[^»]*»)")
            .withBits({{20, 0x0F}}),
        decoded("Basic Params Info/Video Input Definition #box1", basic + "«[^»]*(Blank|pedestal)[^»]*»")
            .withBits({{20, 0x10}}),
        decoded("Basic Params Info/Video Input Definition #box2", syncWord("Separate"))
            .withBits({{20, 0x08}}),
        decoded("Basic Params Info/Video Input Definition #box3", syncWord("Composite"))
            .withBits({{20, 0x04}}),
        decoded("Basic Params Info/Video Input Definition #box4", syncWord("SyncOnGreen"))
            .withBits({{20, 0x02}}),
        decoded("Basic Params Info/Video Input Definition #box5", syncWord("Serration"))
            .withBits({{20, 0x01}}),
        // An HDMI block that gives the image size in units of 5 cm shows it recalculated.
        decoded("Basic Params Info/Screen Size", "Maximum image size: |Aspect ratio: ")
            .withBits({{21, 0xFF}, {22, 0xFF}})
            .echoedBy("Extended HDMI video details: .*> Recalculated image size: «"),
        // Its other controls: the vertical size (byte 22, edit2) and the buttons that choose
        // a size, an aspect ratio (EDID 1.4) or neither (a projector: both bytes zero).
        decoded("Basic Params Info/Screen Size #edit2", "Maximum image size: \\d+ cm x «")
            .withBits({{22, 0xFF}})
            .echoedBy("Extended HDMI video details: .*> Recalculated image size: .*«"),
        decoded("Basic Params Info/Screen Size #radio\\d", basic + ".*«")
            .withBits({{21, 0xFF}, {22, 0xFF}})
            .echoedBy("Extended HDMI video details: .*> Recalculated image size: .*«"),
        decoded("Basic Params Info/Gamma", "Gamma: «").withBits({{23, 0xFF}}),
        // Byte 24 bits 7-5; without any of them edid-decode prints no DPMS line.
        decoded("Basic Params Info/StandBy", dpms("Standby")).withBits({{24, 0x80}}),
        decoded("Basic Params Info/Suspend", dpms("Suspend")).withBits({{24, 0x40}}),
        decoded("Basic Params Info/Low Power", dpms("Off")).withBits({{24, 0x20}}),
        decoded("Basic Params Info/Color type",
                "Supported color formats: .*«|«[^»]*((color|grayscale) display|display color type)")
            .withBits({{24, 0x18}}),
        decoded("Basic Params Info/sRGB Default CSC", "«[^»]*Default \\(sRGB\\) color space")
            .withBits({{24, 0x04}}),
        decoded("Basic Params Info/(First detailed timing is preferred|Preferred pixel format and rate)",
                "First detailed timing «|«[^»]*First detailed timing")
            .withBits({{24, 0x02}}),
        decoded("Basic Params Info/(GTF standard with default vlaues|Continuous frequency)",
                "«[^»]*(continuous frequency|Supports GTF timings)")
            .withBits({{24, 0x01}}),
    };
    // clang-format on
}

QList<Kind> infoKinds()
{
    // clang-format off
    QList<Kind> kinds{
        shown("Header"),
        // Vendor and product identification (table 3.1, bytes 8-17).
        shown("General Info"),
        shown("General Info/(Version|NumOfExt|CheckSum)"),
        decoded("General Info/ManufName", "Manufacturer: «").withBits({{8, 0x7F}, {9, 0xFF}}),
        decoded("General Info/Product Code", "Model: «").withBits({{10, 0xFF}, {11, 0xFF}}),
        decoded("General Info/Serial Number", "Serial Number: «|«→?Serial Number:")
            .withBits({{12, 0xFF}, {13, 0xFF}, {14, 0xFF}, {15, 0xFF}}),
        // Week 0 is no week, 255 a model year.
        decoded("General Info/WeekOfManuf", "Made in: week «|Made in: «→week|«week[^»]*→|Model year")
            .withBits({{16, 0xFF}}),
        decoded("General Info/YearIfManuf", R"(Made in: (week \d+ of )?«\d+→\d+»|Model year: «)")
            .withBits({{17, 0xFF}}),
        // Colour characteristics (table 3.1, bytes 25-34; 3.7): the low bits of red and green in
        // byte 25 and of blue and white in byte 26, x before y, then the high bits.
        shown("Color Characteristics Info"),
    };
    // clang-format on
    const char *colors[] = {"Red", "Green", "Blue", "White"};
    for (int c = 0; c < 4; ++c) {
        const QString color = QLatin1String(colors[c]);
        const int low = 25 + c / 2;
        const int shift = 6 - 4 * (c % 2);
        kinds << decoded(QStringLiteral("Color Characteristics Info/%1 X:").arg(color),
                         QStringLiteral("%1 ?: «").arg(color))
                     .withBits({{low, 0x3 << shift}, {27 + 2 * c, 0xFF}});
        kinds << decoded(QStringLiteral("Color Characteristics Info/%1 Y:").arg(color),
                         QStringLiteral("%1 ?: [\\d.]+, «").arg(color))
                     .withBits({{low, 0x3 << (shift - 2)}, {28 + 2 * c, 0xFF}});
    }
    return kinds;
}

QList<Kind> timingKinds()
{
    QList<Kind> kinds{shown("Established Timings Info"), shown("Standard Timings Info")};
    for (const Established &timing : EstablishedTimings) {
        kinds << decoded(QStringLiteral("Established Timings Info/%1").arg(timing.label),
                         timingLine(QLatin1String(timing.printed)),
                         noneOf("Established Timings I & II"))
                     .withBits({{timing.byte, timing.mask}});
    }
    return kinds;
}

// Eight standard timings of two bytes (table 3.1, bytes 38-53; 3.9), each with its controls: the
// timings of the slots slotNumbers (a pattern of slot numbers).
QList<Kind> standardTimingKinds(const char *slotNumbers)
{
    const QString row = QStringLiteral("Standard Timings Info/Timing (")
                        + QLatin1String(slotNumbers) + QLatin1Char(')');
    QList<Kind> kinds{decoded(row, "Standard Timings:( > .*| )«", noneOf("Standard Timings"))
                          .withBits({{38, 0xFF}, {39, 0xFF}}, 2)
                          .quietFor(QStringLiteral("a first byte of 00 or 01: an unused slot"))};
    for (Kind kind : standardTimingControlKinds(row, QStringLiteral("Standard Timings:"), 38)) {
        kind.also = QRegularExpression(noneOf("Standard Timings"));
        kinds << kind;
    }
    return kinds;
}

QList<Kind> descriptorKinds()
{
    const QString range = QStringLiteral("Display Range Limits: > ");
    const QString limits = range + QStringLiteral("Monitor ranges ");
    // A "min-max" pair of rates edid-decode prints as one word, the minimum or the maximum
    // changed.
    const auto minimum = [&limits](const char *unit) {
        return limits
               + QStringLiteral(R"(.*«(\d+)-(\d+)→(?!\1-)\d+-\2» %1)").arg(QLatin1String(unit));
    };
    const auto maximum = [&limits](const char *unit) {
        return limits
               + QStringLiteral(R"(.*«(\d+)-(\d+)→\1-(?!\2»)\d+» %1)").arg(QLatin1String(unit));
    };
    const Anchors ranges = descriptorsTagged(0xFD);
    // clang-format off
    QList<Kind> kinds{
        shown("Descriptors"),
        shown("Descriptors/Descriptor Placeholder"),
        // Strings (3.10.3.1, 3.10.3.2, 3.10.3.4): bytes 5-17.
        decoded("Descriptors/Product Name", "Display Product Name: .*«")
            .withBits(wholeBytes(5, 17))
            .from(descriptorsTagged(0xFC)),
        decoded("Descriptors/Product Serial", "Display Product Serial Number: .*«")
            .withBits(wholeBytes(5, 17))
            .from(descriptorsTagged(0xFF)),
        decoded("Descriptors/ASCII String", "Alphanumeric Data String: .*«")
            .withBits(wholeBytes(5, 17))
            .from(descriptorsTagged(0xFE)),
        // Range limits (3.10.3.3, table 3.26): byte 4 the rate offsets (bits 3-2 horizontal,
        // 1-0 vertical; edid-decode adds them to the rates it prints), bytes 5-9 the rates and
        // the clock, byte 10 the timing support, bytes 11-17 its formula's parameters.
        shown("Descriptors/Range Limits Info"),
        shown("Descriptors/Range Limits Info/(Timings:|GTF Parameters:|CVT Parameters:|CVT Supported Aspect Ratio:)"),
        decoded("Descriptors/Range Limits Info/Timings:/\\[0\\]", "max dotclock «|«[^»]*→[^»]*max dotclock", "Real max dotclock: «")
            .withBits({{9, 0xFF}}).from(ranges),
        decoded("Descriptors/Range Limits Info/Timings:/\\[1\\]", range + "Monitor ranges «", range)
            .withBits(wholeBytes(10, 17)).from(ranges),
        decoded("Descriptors/Range Limits Info/Timings:/VRate Offsets:", limits + ".*«[^»]*» Hz V")
            .withBits({{4, 0x03}}).from(ranges),
        decoded("Descriptors/Range Limits Info/Timings:/VRate Range Min\\(Hz\\):", minimum("Hz V"))
            .withBits({{5, 0xFF}}).from(ranges),
        decoded("Descriptors/Range Limits Info/Timings:/VRate Range Max\\(Hz\\):", maximum("Hz V"))
            .withBits({{6, 0xFF}}).from(ranges),
        decoded("Descriptors/Range Limits Info/Timings:/HRate Offsets:", limits + ".*«[^»]*» kHz H")
            .withBits({{4, 0x0C}}).from(ranges),
        decoded("Descriptors/Range Limits Info/Timings:/HRate Range Min\\(kHz\\):", minimum("kHz H"))
            .withBits({{7, 0xFF}}).from(ranges),
        decoded("Descriptors/Range Limits Info/Timings:/HRate Range Max\\(kHz\\):", maximum("kHz H"))
            .withBits({{8, 0xFF}}).from(ranges),
        // Secondary GTF (table 3.27): start frequency / 2 kHz, C x 2, M, K, J x 2.
        decoded("Descriptors/Range Limits Info/GTF Parameters:/GTF Start HRate:", "Start frequency: «")
            .withBits({{12, 0xFF}}).from(ranges),
        decoded("Descriptors/Range Limits Info/GTF Parameters:/GTF C Parameter:", "> C: «")
            .withBits({{13, 0xFF}}).from(ranges),
        decoded("Descriptors/Range Limits Info/GTF Parameters:/GTF M Parameter:", "> M: «")
            .withBits({{14, 0xFF}, {15, 0xFF}}).from(ranges),
        decoded("Descriptors/Range Limits Info/GTF Parameters:/GTF K Parameter:", "> K: «")
            .withBits({{16, 0xFF}}).from(ranges),
        decoded("Descriptors/Range Limits Info/GTF Parameters:/GTF J Parameter:", "> J: «")
            .withBits({{17, 0xFF}}).from(ranges),
        // CVT support (table 3.28): byte 12 bits 7-2 the clock precision and bits 1-0 the high
        // bits of the line length, byte 13 its low bits, byte 14 bits 7-3 the aspect ratios,
        // byte 15 bits 7-5 the preferred one, byte 17 the preferred refresh rate.
        decoded("Descriptors/Range Limits Info/CVT Parameters:/Max Clock precission\\(kHz\\):",
                "Real max dotclock: «")
            .withBits({{12, 0xFC}}).from(ranges),
        decoded("Descriptors/Range Limits Info/CVT Parameters:/Max Line Length\\(pixels\\):",
                "Max active pixels per line: «")
            .withBits({{12, 0x03}, {13, 0xFF}}).from(ranges),
        decoded("Descriptors/Range Limits Info/CVT Parameters:/Preferred Aspect Ratio:",
                "Preferred aspect ratio: «")
            .withBits({{15, 0xE0}}).from(ranges),
        decoded("Descriptors/Range Limits Info/CVT Parameters:/Preferred VRate\\(Hz\\):",
                "Preferred vertical refresh: «")
            .withBits({{17, 0xFF}}).from(ranges),
    };
    // clang-format on
    const char *aspects[] = {"4", "3", "16", "9", "16", "10", "5", "4", "15", "9"};
    for (int a = 0; a < 5; ++a) {
        const QString w = QLatin1String(aspects[2 * a]);
        const QString h = QLatin1String(aspects[2 * a + 1]);
        kinds << decoded(QStringLiteral(
                             "Descriptors/Range Limits Info/CVT Supported Aspect Ratio:/%1x%2")
                             .arg(w, h),
                         QStringLiteral("Supported aspect ratios: .*«[^»]*\\b%1:%2\\b").arg(w, h))
                     .withBits({{14, 0x80 >> a}})
                     .from(ranges);
    }
    // Colour management (3.10.3.7): after the version, the a3 and a2 of red, green and blue,
    // two bytes each from byte 6.
    kinds << shown("Descriptors/Color Management");
    for (int c = 0; c < 3; ++c) {
        const char *colors[] = {"Red", "Green", "Blue"};
        for (int a = 3; a >= 2; --a) {
            const int byte = 6 + 4 * c + (a == 2 ? 2 : 0);
            kinds << decoded(QStringLiteral("Descriptors/Color Management/%1A%2")
                                 .arg(QLatin1String(colors[c]))
                                 .arg(a),
                             QStringLiteral("%1 a%2 ?: «").arg(QLatin1String(colors[c])).arg(a))
                         .withBits({{byte, 0xFF}, {byte + 1, 0xFF}})
                         .from(descriptorsTagged(0xF9));
        }
    }
    // Colour points (3.10.3.5, table 3.24): two of five bytes from byte 5: the index, the low
    // bits of x (bits 3-2) and y (bits 1-0), the high bits of x and of y, the gamma.
    const Anchors points = descriptorsTagged(0xFB);
    kinds << shown("Descriptors/Color Point Data")
          << shown("Descriptors/Color Point Data/Color Point \\d")
          << decoded("Descriptors/Color Point Data/Color Point (\\d)/Index", "Index: «")
                 .withBits({{5, 0xFF}}, 5)
                 .from(points)
          << decoded("Descriptors/Color Point Data/Color Point (\\d)/WhiteX", "White: «")
                 .withBits({{6, 0x0C}, {7, 0xFF}}, 5)
                 .from(points)
          << decoded("Descriptors/Color Point Data/Color Point (\\d)/WhiteY", "White: [\\d.]+, «")
                 .withBits({{6, 0x03}, {8, 0xFF}}, 5)
                 .from(points)
          << decoded("Descriptors/Color Point Data/Color Point (\\d)/Gamma", "Gamma: «")
                 .withBits({{9, 0xFF}}, 5)
                 .quietFor(QStringLiteral("a white point of index 0, unused: its gamma is not "
                                          "printed"))
                 .from(points)
          << decoded("Descriptors/Color Point Data/Color Point (\\d)/Enable White",
                     "Color Point Data: > .*«")
                 .withBits({{5, 0xFF}, {6, 0x0F}, {7, 0xFF}, {8, 0xFF}, {9, 0xFF}}, 5)
                 .from(points);
    // CVT 3-byte codes (3.10.3.8): four of three bytes from byte 6.
    kinds << shown("Descriptors/CVT 3Byte Timings")
          << decoded("Descriptors/CVT 3Byte Timings/CVT 3Byte Timing (\\d)",
                     "CVT 3 Byte Timing Codes: > .*«")
                 .withBits({{6, 0xFF}, {7, 0xFF}, {8, 0xFF}}, 3)
                 .quietFor(QStringLiteral("a code without a supported rate (bits 4-0 of its third "
                                          "byte): it lists no timing"))
                 .from(descriptorsTagged(0xF8));
    for (const Kind &kind :
         cvtCodeControlKinds(QStringLiteral("Descriptors/CVT 3Byte Timings/CVT 3Byte Timing (\\d)"),
                             QStringLiteral("CVT 3 Byte Timing Codes:"), 6))
        kinds << kind.from(descriptorsTagged(0xF8));
    // Established timings III (3.10.3.9, table 3.29): bytes 6-11.
    kinds << shown("Descriptors/Established Timings Info");
    for (int bit = 0; bit < int(std::size(EstablishedIIITimings)); ++bit) {
        const EstablishedIII &timing = EstablishedIIITimings[bit];
        kinds << decoded(
                     QStringLiteral("Descriptors/Established Timings Info/ ?%1").arg(timing.label),
                     QStringLiteral("«→?DMT %1: [^»]*»").arg(QLatin1String(timing.dmt)))
                     .withBits({{6 + bit / 8, 0x80 >> (bit % 8)}})
                     .from(descriptorsTagged(0xF7));
    }
    // Six standard timings (3.10.3.6): bytes 5-16.
    kinds << shown("Descriptors/Standard Timings Info")
          << decoded("Descriptors/Standard Timings Info/Timing (\\d+)",
                     "Standard Timing Identifications: > .*«")
                 .withBits({{5, 0xFF}, {6, 0xFF}}, 2)
                 .quietFor(QStringLiteral("a first byte of 00 or 01: an unused slot"))
                 .from(descriptorsTagged(0xFA));
    for (const Kind &kind : standardTimingControlKinds(
             QStringLiteral("Descriptors/Standard Timings Info/Timing (\\d+)"),
             QStringLiteral("Standard Timing Identifications:"), 5))
        kinds << kind.from(descriptorsTagged(0xFA));
    return kinds;
}

} // namespace

QList<Table> baseTables()
{
    // The detailed timings of the four slots; the number in the title is the slot.
    return {{Family::Base, "base-info", infoKinds()},
            {Family::Base, "base-params", paramsKinds()},
            {Family::Base, "base-timings", timingKinds()},
            {Family::Base, "base-standard-01", standardTimingKinds("[01]")},
            {Family::Base, "base-standard-23", standardTimingKinds("[23]")},
            {Family::Base, "base-standard-45", standardTimingKinds("[45]")},
            {Family::Base, "base-standard-67", standardTimingKinds("[67]")},
            {Family::Base, "base-detailed",
             detailedTimingKinds(QStringLiteral("Descriptors/Detailed Timing (\\d+)"), 54, 18)},
            {Family::Base, "base-descriptors", descriptorKinds()}};
}

} // namespace RowJudge
