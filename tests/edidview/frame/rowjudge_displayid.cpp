// The row kinds of the DisplayID sections (VESA DisplayID 1.3), written from the standard's
// layouts and from what edid-decode prints for each field.
//
// Offsets count from a data block's first byte, as the standard's tables number them (section
// 3: byte 0 the tag, 1 the revision, 2 the payload's length, the payload from byte 3); each kind
// finds the data blocks of its tag in the section (dataBlocksTagged()). A timing descriptor's
// offsets move by its index, the number in its row's title, times the descriptor's size.
//
// A row of two values ("Min/Max", "H/V", "Version/Revision") has two controls: its first
// stands for the row, whose bits are the two fields' and whose decoder's words name the first
// one; its second (" #edit2") is judged by the second field's bits and words alone.
#include "rowjudge.h"

#include <iterator>

namespace RowJudge {

namespace {

// The data blocks of the DisplayID section in block whose tag is tag: the offset of each one's
// first byte. A section wrapped in an EDID extension block (tag 0x70) starts at the block's
// byte 1; its data blocks follow the section's 4-byte header (its byte 1 the length of the
// data blocks), each 3 header bytes and its payload. Zero padding ends them.
Anchors dataBlocksTagged(int tag)
{
    return [tag](const QByteArray &block) {
        QList<int> found;
        const auto byte = [&block](int at) { return at < block.size() ? quint8(block.at(at)) : 0; };
        const int section = byte(0) == 0x70 ? 1 : 0;
        const int end = section + 4 + byte(section + 1);
        for (int at = section + 4; at + 3 <= end; at += 3 + byte(at + 2)) {
            if (byte(at) == 0 && byte(at + 1) == 0 && byte(at + 2) == 0)
                break;
            if (byte(at) == tag)
                found << at;
        }
        return found;
    };
}

// A field of the data blocks of tag, printed by edid-decode.
Kind field(const QString &rows, const QString &own, const QList<Bits> &bits, int tag,
           const QString &also = {}, int stride = 0)
{
    return decoded(rows, own, also).withBits(bits, stride).from(dataBlocksTagged(tag));
}

// A line of edid-decode's that comes or goes with a flag.
QString aLine(const QString &text)
{
    return QStringLiteral("«→?%1→?»").arg(QRegularExpression::escape(text));
}

// A "min-max" word whose minimum changed.
QString minimumOf(const char *heading)
{
    return QStringLiteral(R"(%1 «([\d.]+)-([\d.]+)→(?!\1-)[\d.]+-\2»)").arg(QLatin1String(heading));
}

// A "min-max" word whose maximum changed.
QString maximumOf(const char *heading)
{
    return QStringLiteral(R"(%1 «([\d.]+)-([\d.]+)→\1-(?!\2»)[\d.]+»)").arg(QLatin1String(heading));
}

// A "version.revision" word whose version changed.
QString versionOf(const char *heading)
{
    return QStringLiteral(R"(%1 «(\d+)\.(\d+)→(?!\1\.)\d+\.\2»)").arg(QLatin1String(heading));
}

// A "version.revision" word whose revision changed.
QString revisionOf(const char *heading)
{
    return QStringLiteral(R"(%1 «(\d+)\.(\d+)→\1\.(?!\2»)\d+»)").arg(QLatin1String(heading));
}

// The data block tags (DisplayID 1.3, section 4).
enum Tag {
    ProductId = 0x00,
    DisplayParameters = 0x01,
    ColorCharacteristics = 0x02,
    Type1Timing = 0x03,
    Type2Timing = 0x04,
    Type3Timing = 0x05,
    VesaTimings = 0x07,
    CeaTimings = 0x08,
    RangeLimits = 0x09,
    SerialNumber = 0x0A,
    AsciiString = 0x0B,
    DeviceData = 0x0C,
    PowerSequencing = 0x0D,
    DisplayInterface = 0x0F,
};

// A "width x height" word whose width changed, and one whose height changed.
constexpr const char *FirstOfSize = R"(«(\d+)x(\d+)→(?!\1x)\d+x\2»)";
constexpr const char *SecondOfSize = R"(«(\d+)x(\d+)→\1x(?!\2»)\d+»)";

// Flags of one byte: a row's label (the text of its box), the bit, and edid-decode's words.
struct Flag
{
    const char *label;
    int mask;
    const char *printed;
};

QList<Kind> identificationKinds()
{
    // Product identification (section 4.1): the vendor's three letters (bytes 3-5), product
    // code (6-7), serial number (8-11), week (12), year - 2000 (13), the name's length (14) and
    // the name (from 15). A longer name is zero-filled, which edid-decode does not print; a
    // change of its length moves what follows it.
    const QString year = QStringLiteral("Year of Manufacture: ");
    return {
        shown("Product Identification"),
        field("Product Identification/Vendor ID", "Product Identification Data Block.*«",
              wholeBytes(3, 5), ProductId),
        field("Product Identification/Product Code", "Product Code: «", wholeBytes(6, 7),
              ProductId),
        field("Product Identification/Serial Number",
              "Serial Number: «|«→?Serial Number:", wholeBytes(8, 11), ProductId),
        field("Product Identification/Manufacturer Week", year + ".*(«[^»]*Week|Week «)",
              wholeBytes(12, 12), ProductId),
        field("Product Identification/Manufacturer Year", year + R"(«\d+,?→\d+,?»)",
              wholeBytes(13, 13), ProductId),
        field("Product Identification/Size of Product ID String",
              "Product ID: «|«→?Product ID:", wholeBytes(14, 127), ProductId)
            .quietFor(QStringLiteral("a longer name, its new bytes zero")),
        field("Product Identification/Product ID String",
              "Product ID: «|«→?Product ID:", wholeBytes(15, 127), ProductId),
    };
}

QList<Kind> displayParameterKinds()
{
    // Display parameters (section 4.2): image size in 0.1 mm (bytes 3-6), pixel counts (7-10),
    // feature flags (11), gamma (12), aspect ratio (13), colour depths (14: overall in bits
    // 7-4, native in 3-0).
    const QString block = QStringLiteral("Display Parameters Data Block[^>]*> ");
    const QString format = block + "Display native pixel format: ";
    QList<Kind> kinds{
        shown("Display Parameters"),
        field("Display Parameters/Horizontal Image Size\\(mm\\)", "Image size: «", wholeBytes(3, 4),
              DisplayParameters),
        field("Display Parameters/Vertical Image Size\\(mm\\)", R"(Image size: [\d.]+ mm x «)",
              wholeBytes(5, 6), DisplayParameters),
        field("Display Parameters/Horizontal Pixel Count", format + FirstOfSize, wholeBytes(7, 8),
              DisplayParameters),
        field("Display Parameters/Vertical Pixel Count", format + SecondOfSize, wholeBytes(9, 10),
              DisplayParameters),
        field("Display Parameters/Gamma value", block + "Gamma: «", wholeBytes(12, 12),
              DisplayParameters),
        field("Display Parameters/Aspect ratio", block + "Aspect ratio: «", wholeBytes(13, 13),
              DisplayParameters),
        field("Display Parameters/Overall dyn range", "Dynamic bpc overall: «", {{14, 0xF0}},
              DisplayParameters),
        field("Display Parameters/Device dyn range", "Dynamic bpc native: «", {{14, 0x0F}},
              DisplayParameters),
        shown("Display Parameters/Feature Support Flags"),
    };
    // Byte 11; bit 1 has no row.
    const Flag features[] = {
        {"Audio support on video interface", 0x80, "Audio support on video interface"},
        {"Separate audio inputs provided", 0x40, "Separate audio inputs provided"},
        {"Audio input override", 0x20, "Audio input override"},
        {"Power Managment", 0x10, "Power management (DPM)"},
        {"Fixed Timing", 0x08, "Fixed timing"},
        {"Fixed Pixel Format", 0x04, "Fixed pixel format"},
        {"De-interlacing", 0x01, "De-interlacing"},
    };
    for (const Flag &flag : features) {
        kinds << field(QStringLiteral("Display Parameters/Feature Support Flags/%1")
                           .arg(QLatin1String(flag.label)),
                       aLine(QLatin1String(flag.printed)), {{11, flag.mask}}, DisplayParameters,
                       aLine(QStringLiteral("Feature support flags:")));
    }
    return kinds;
}

QList<Kind> colorKinds()
{
    // Colour characteristics (section 4.3): the coordinate kind in bit 7 of the revision byte
    // (1), the counts (3: primaries in bits 6-4, white points in 3-0), then the primaries and
    // the white points, 3 bytes each from byte 4: x in the first byte and the low nibble of the
    // second, y in its high nibble and the third. The rows number the points on from the
    // primaries; edid-decode numbers the primaries and the white points each from 0.
    const QString points =
        QStringLiteral("Color Characteristics/(Primary color information|White points)");
    return {
        shown("Color Characteristics"),
        field("Color Characteristics/Color coordinate Type", R"(Uses «\d+→\d+» CIE)", {{1, 0x80}},
              ColorCharacteristics),
        // The counts follow from the payload's length: a count that the payload does not hold
        // is refused, and no other count fits.
        shown("Color Characteristics/No\\. of white points"),
        shown("Color Characteristics/No\\. of white primitives"),
        shown(points),
        field("Color Characteristics/Primary color information/X(\\d+) or U\\d+",
              R"(Primary #\d+: «\()", {{4, 0xFF}, {5, 0x0F}}, ColorCharacteristics, {}, 3),
        field("Color Characteristics/Primary color information/Y(\\d+) or V\\d+",
              R"(Primary #\d+: \([\d.]+, «)", {{5, 0xF0}, {6, 0xFF}}, ColorCharacteristics, {}, 3),
        field("Color Characteristics/White points/X(\\d+) or U\\d+", R"(White point #\d+: «\()",
              {{4, 0xFF}, {5, 0x0F}}, ColorCharacteristics, {}, 3),
        field("Color Characteristics/White points/Y(\\d+) or V\\d+",
              R"(White point #\d+: \([\d.]+, «)", {{5, 0xF0}, {6, 0xFF}}, ColorCharacteristics, {},
              3),
    };
}

QList<Kind> rangeAndTextKinds()
{
    // Video timing range limits (section 4.10): pixel clocks in 10 kHz (bytes 3-5, 6-8),
    // horizontal rates (9, 10), minimum horizontal blanking (11-12), field rates (13, 14),
    // minimum vertical blanking (15-16), the timings supported (17).
    const QString range = QStringLiteral("Video Timing Range Limits/");
    QList<Kind> kinds{
        shown("Video Timing Range Limits"),
        field(range + "Pixel clock\\(MHz\\) Min/Max", minimumOf("Pixel Clock:") + " MHz",
              wholeBytes(3, 8), RangeLimits),
        field(range + "HFrequency\\(KHz\\) Min/Max", minimumOf("Horizontal Frequency:") + " kHz",
              wholeBytes(9, 10), RangeLimits),
        field(range + "Min\\. HBlank\\(pixel\\)", "Minimum Horizontal Blanking: «",
              wholeBytes(11, 12), RangeLimits),
        field(range + "VFieldRate\\(Hz\\) Min/Max", minimumOf("Vertical Refresh:") + " Hz",
              wholeBytes(13, 14), RangeLimits),
        field(range + "Pixel clock\\(MHz\\) Min/Max #edit2", maximumOf("Pixel Clock:") + " MHz",
              wholeBytes(6, 8), RangeLimits),
        field(range + "HFrequency\\(KHz\\) Min/Max #edit2",
              maximumOf("Horizontal Frequency:") + " kHz", {{10, 0xFF}}, RangeLimits),
        field(range + "VFieldRate\\(Hz\\) Min/Max #edit2", maximumOf("Vertical Refresh:") + " Hz",
              {{14, 0xFF}}, RangeLimits),
        field(range + "Min\\. VBlank\\(lines\\)", "Minimum Vertical Blanking: «",
              wholeBytes(15, 16), RangeLimits),
        shown(range + "Video Timing Support over this range"),
    };
    const Flag support[] = {
        {"Interlaced", 0x80, "Supports Interlaced"},
        {"Standard blanking timings", 0x40, "Supports CVT"},
        {"Redused blanking timings", 0x20, "Supports CVT Reduced Blanking"},
        {"Discrete frequency display device", 0x10, "Discrete frequency display device"},
    };
    for (const Flag &flag : support) {
        kinds << field(range + "Video Timing Support over this range/" + QLatin1String(flag.label),
                       aLine(QLatin1String(flag.printed)), {{17, flag.mask}}, RangeLimits);
    }
    // Product serial number and general-purpose ASCII string (sections 4.11, 4.12): the text
    // is the payload, of up to 255 bytes in a stand-alone section.
    kinds << shown("(Product Serial Number|General Purpose ASCII String)")
          << field("Product Serial Number/STR", "Product Serial Number Data Block: > Text: «",
                   wholeBytes(3, 257), SerialNumber)
          << field("General Purpose ASCII String/STR", "GP ASCII String Data Block: > Text: «",
                   wholeBytes(3, 257), AsciiString);
    return kinds;
}

QList<Kind> deviceKinds()
{
    // Display device data (section 4.13): the technology (3: its kind in bits 7-4, the sub-type
    // in 3-0), the operating mode (4: bits 7-4, bit 3 the backlight switch, bit 2 its
    // intensity control), native pixel counts (5-8), aspect ratio (9), orientation (10: default
    // in bits 7-6, rotation 5-4, zero pixel 3-2, scan direction 1-0), sub-pixel layout (11),
    // pixel pitches in 0.01 mm (12, 13), colour depth (14, bits 3-0), response time (15: bits
    // 6-0 ms, bit 7 its direction). Bits 1-0 of byte 4 and 7-4 of byte 14 are reserved.
    const QString device = QStringLiteral("Display Device Data/");
    const QString technology =
        QStringLiteral("Display Device Technology: .*«|«→?Display Device Technology:");
    return {
        shown("Display Device Data"),
        // A new kind of technology comes with a sub-type of its own.
        field(device + "Display device type", technology, {{3, 0xFF}}, DeviceData),
        field(device + "Display device sub-type", technology, {{3, 0x0F}}, DeviceData),
        field(device + "Operating Mode Flags", "Display operating mode: .*«", {{4, 0xF0}},
              DeviceData),
        field(device + "Backlight switch",
              aLine(QStringLiteral("The backlight may be switched on and off")), {{4, 0x08}},
              DeviceData),
        field(device + "Backlight intensity",
              aLine(QStringLiteral("The backlight's intensity can be controlled")), {{4, 0x04}},
              DeviceData),
        field(device + "Native pixel count H/V",
              QStringLiteral("Display Device Data Data Block:[^>]*> Display native pixel format: ")
                  + FirstOfSize,
              wholeBytes(5, 8), DeviceData),
        field(device + "Pixel Pitch H/V", R"(pixel pitch: «([\d.]+)x([\d.]+)→(?!\1x)[\d.]+x\2» mm)",
              wholeBytes(12, 13), DeviceData),
        field(device + "Native pixel count H/V #edit2",
              QStringLiteral("Display Device Data Data Block:[^>]*> Display native pixel format: ")
                  + SecondOfSize,
              wholeBytes(7, 8), DeviceData),
        field(device + "Pixel Pitch H/V #edit2",
              R"(pixel pitch: «([\d.]+)x([\d.]+)→\1x(?!\2»)[\d.]+» mm)", {{13, 0xFF}}, DeviceData),
        field(device + "Color Bit Depth", "Color bit depth: .*«", {{14, 0x0F}}, DeviceData),
        field(device + "Response Time", R"(Response time for \S+ transition: «)", {{15, 0x7F}},
              DeviceData),
        field(device + "Response Time Flag", "Response time for «", {{15, 0x80}}, DeviceData),
        field(device + "Default Orientation", "Default Orientation: .*«", {{10, 0xC0}}, DeviceData),
        field(device + "Rotation Capability", "Rotation Capability: .*«", {{10, 0x30}}, DeviceData),
        field(device + "Zero Pixel Location", "Zero Pixel Location: .*«", {{10, 0x0C}}, DeviceData),
        field(device + "Scan Direction", "Scan Direction: .*«", {{10, 0x03}}, DeviceData),
        field(device + "Sub-pixel configuration", "Sub-pixel layout/configuration/shape: .*«",
              {{11, 0xFF}}, DeviceData),
    };
}

QList<Kind> powerKinds()
{
    // Interface power sequencing (section 4.14): T1 (byte 3: minimum in 0.1 ms in bits 7-4,
    // maximum in 2 ms in 3-0), the maxima of T2 and T3 in 2 ms (4, 5: bits 5-0), the minima of
    // T4 (6: bits 6-0), T5 and T6 (7, 8: bits 5-0) in 10 ms. T2 and T3 store no minimum: their
    // rows' first value is their maximum. The other bits are reserved.
    const QString power = QStringLiteral("Interface Power Sequencing/");
    return {
        shown("Interface Power Sequencing"),
        field(power + "T1\\(ms\\) Min/Max", minimumOf("T1 Range:") + " ms", {{3, 0xFF}},
              PowerSequencing),
        field(power + "T1\\(ms\\) Min/Max #edit2", maximumOf("T1 Range:") + " ms", {{3, 0x0F}},
              PowerSequencing),
        field(power + "T2\\(ms\\) Min/Max", maximumOf("T2 Range:") + " ms", {{4, 0x3F}},
              PowerSequencing),
        field(power + "T3\\(ms\\) Min/Max", maximumOf("T3 Range:") + " ms", {{5, 0x3F}},
              PowerSequencing),
        field(power + "T4 Min\\.\\(ms\\)", "T4 Min: «", {{6, 0x7F}}, PowerSequencing),
        field(power + "T5 Min\\.\\(ms\\)", "T5 Min: «", {{7, 0x3F}}, PowerSequencing),
        field(power + "T6 Min\\.\\(ms\\)", "T6 Min: «", {{8, 0x3F}}, PowerSequencing),
    };
}

// A colour depth of a depth group that comes or goes: the number in the old words of the
// changed run and not in the new ones, or the other way, or in a line that comes or goes.
QString depthOf(const char *heading, int bits)
{
    const QString number = QStringLiteral("\\b%1\\b").arg(bits);
    const QString head = QRegularExpression::escape(QLatin1String(heading));
    return QStringLiteral(
               "%1 [^«]*«(?=[^→]*%2)(?![^»]*→[^»]*%2)|%1 [^«]*«(?![^→]*%2)(?=[^»]*→[^»]*%2)"
               "|«→?%1[^»]*%2")
        .arg(head, number);
}

QList<Kind> interfaceKinds()
{
    // Display interface (section 4.16): the interface type (3: bits 7-4) and its links or, for
    // the analog type, its sub-type (bits 3-0), the standard's version and revision (4), the
    // colour depths of RGB (5), YCbCr 4:4:4 (6) and 4:2:2 (7), one bit each from the lowest
    // depth up, content protection (8: bits 2-0) and its version and revision (9), spread
    // spectrum (10), and the attributes of LVDS (11 and 12) and of proprietary interfaces (11);
    // the attribute bytes of the other types are reserved.
    const QString intf = QStringLiteral("Display Interface/");
    QList<Kind> kinds{
        shown("Display Interface"),
        field(intf + "Interface Type", "Interface Type: «", {{3, 0xF0}}, DisplayInterface,
              "«→?(Number of Links|LVDS|PDI)[^»]*»"),
        field(intf + "Analog Interface Subtype", "Interface Type: .*«", {{3, 0x0F}},
              DisplayInterface),
        field(intf + "Number of Links/Channels", "Number of Links: «|Interface Type: Analog .*«",
              {{3, 0x0F}}, DisplayInterface),
        field(intf + "Interface Standard Version/Revision",
              versionOf("Interface Standard Version:"), {{4, 0xFF}}, DisplayInterface),
        field(intf + "Content Protection", "Supported Content Protection: «", {{8, 0x07}},
              DisplayInterface),
        field(intf + "Content Protection Version/Revision",
              versionOf("Supported Content Protection: \\S+"), {{9, 0xFF}}, DisplayInterface)
            .quietFor(QStringLiteral("no content protection: no version is printed")),
        field(intf + "Interface Standard Version/Revision #edit2",
              revisionOf("Interface Standard Version:"), {{4, 0x0F}}, DisplayInterface),
        field(intf + "Content Protection Version/Revision #edit2",
              revisionOf("Supported Content Protection: \\S+"), {{9, 0x0F}}, DisplayInterface)
            .quietFor(QStringLiteral("no content protection: no version is printed")),
        shown(intf + "Supported color depth for (RGB|YCbCr 4:4:4|YCbCr 4:2:2)"),
        shown(intf + "LVDS attributes"),
        shown(intf + "Proprietary attributes"),
    };
    struct Group
    {
        const char *label;
        const char *heading;
        int byte;
        int lowest;
    };
    const Group groups[] = {
        {"RGB", "Supported bpc for RGB encoding:", 5, 6},
        {"YCbCr 4:4:4", "Supported bpc for YCbCr 4:4:4 encoding:", 6, 6},
        {"YCbCr 4:2:2", "Supported bpc for YCbCr 4:2:2 encoding:", 7, 8},
    };
    for (const Group &group : groups) {
        for (int bits = group.lowest; bits <= 16; bits += 2) {
            kinds << field(QStringLiteral("%1Supported color depth for %2/%3 bit per primary color")
                               .arg(intf, QLatin1String(group.label))
                               .arg(bits),
                           depthOf(group.heading, bits),
                           {{group.byte, 1 << ((bits - group.lowest) / 2)}}, DisplayInterface);
        }
    }
    const Flag lvds[] = {
        {"6bit compatible", 0x10, nullptr},           {"2.8V support", 0x08, "LVDS supports 2.8V"},
        {"12V support", 0x04, "LVDS supports 12V"},   {"5V suppoot", 0x02, "LVDS supports 5V"},
        {"3.3V support", 0x01, "LVDS supports 3.3V"},
    };
    for (const Flag &flag : lvds) {
        kinds << field(intf + "LVDS attributes/"
                           + QRegularExpression::escape(QLatin1String(flag.label)),
                       flag.printed ? aLine(QLatin1String(flag.printed))
                                    : QStringLiteral("LVDS Color Mapping: «"),
                       {{11, flag.mask}}, DisplayInterface);
    }
    // The data enable mode (bit 2) also sets what edid-decode calls the polarity line.
    kinds << field(intf + "Proprietary attributes/Fixed DE mode",
                   "PDI «(Fixed|DE)→|«[^»]*PDI (Fixed|DE) Mode", {{11, 0x04}}, DisplayInterface,
                   "> (PDI |«→?PDI )")
          << field(intf + "Proprietary attributes/Low polarity", "PDI [^«]*«(Low|High)→(Low|High)»",
                   {{11, 0x02}}, DisplayInterface)
          << field(intf + "Proprietary attributes/Rising edge", "Strobe at «(Rising|Falling)→",
                   {{11, 0x01}}, DisplayInterface);
    // Stereo display interface (section 4.17) and transfer characteristics (4.15): shown.
    kinds << shown("Stereo Display Interface") << shown("Stereo Display Interface/Interface Method")
          << shown("Transfer Characteristics");
    return kinds;
}

QList<Kind> sectionKinds()
{
    QList<Kind> kinds{
        shown("General Info"),
        shown("General Info/(Version|Section Size|Product Type|Extension Count|Checksum)"),
        // Data behind the section that is not zero (a second section), shown as kept.
        shown("General Info/Bytes After Section"),
        shown("Add block"),
    };
    kinds << identificationKinds() << displayParameterKinds() << colorKinds() << rangeAndTextKinds()
          << deviceKinds() << powerKinds() << interfaceKinds();
    return kinds;
}

// What follows a change of a timing's totals or clock: its refresh rate, line rate and clock.
constexpr const char *Rates = R"(«[\d.]+→[\d.]+» (k?Hz|MHz))";
// What follows a change of its size as well: the aspect ratio edid-decode works out.
constexpr const char *RatesAndAspect = R"(«[\d.]+→[\d.]+» (k?Hz|MHz)|«\d+:\d+,?→\d+:\d+,?»)";
// A change of the preferred flag, and of the stereo support, in the words after the timing.
constexpr const char *Preferred = "«[^»]*preferred[^»]*»";
constexpr const char *Stereo = R"(«(?![^»]*preferred)[^»]*(stereo|user action|\bno\b)[^»]*»)";
// A change between progressive and interlaced.
constexpr const char *Interlace = R"(«\d+x\d+→\d+x\d+i»|«\d+x\d+i→\d+x\d+»)";
constexpr const char *InterlaceAlso =
    R"(«[\d.]+→[\d.]+» (k?Hz|MHz)|«\d+:\d+→\d+:\d+»|(Odd|Even) Field|V(front|sync|back) «)";
// The first (horizontal) of a size pair changed.
constexpr const char *Width = R"(«(\d+)x(\d+)(i?)→(?!\1x)\d+x\2\3»)";
// The second (vertical) of a size pair changed.
constexpr const char *Height = R"(«(\d+)x(\d+)(i?)→\1x(?!\2\3»)\d+\3»)";

// The second half of a field's bits: the vertical one of a pair whose bits list the horizontal
// field's first.
QList<Bits> secondHalf(const QList<Bits> &bits)
{
    return bits.mid(bits.size() / 2);
}

QList<Kind> detailedKinds(const QString &type, int tag, int stride, const QList<QList<Bits>> &bits,
                          const QList<Bits> &vsync)
{
    const QString entry =
        QStringLiteral("Type %1 Timing/Type %1 Detailed Timing (\\d+)/").arg(type);
    return {
        field(entry + "Pixel clock", R"(«[\d.]+→[\d.]+» MHz)", bits.at(0), tag, Rates, stride),
        field(entry + "Active H\\(pixels\\)/V\\(lines\\)", Width, bits.at(1), tag, RatesAndAspect,
              stride),
        field(entry + "Blank H\\(pixels\\)/V\\(lines\\)", "Hback «", bits.at(2), tag, Rates,
              stride),
        field(entry + "Sync Front Porch H\\(pixels\\)/V\\(lines\\)", "Hfront «", bits.at(3), tag,
              "Hback «", stride),
        field(entry + "Sync Width H\\(pixels\\)/V\\(lines\\)", "Hsync «", bits.at(4), tag,
              "Hback «", stride),
        // The second control of each pair: the vertical value.
        field(entry + "Active H\\(pixels\\)/V\\(lines\\) #edit2", Height, secondHalf(bits.at(1)),
              tag, RatesAndAspect, stride),
        field(entry + "Blank H\\(pixels\\)/V\\(lines\\) #edit2", "Vback «", secondHalf(bits.at(2)),
              tag, Rates, stride),
        field(entry + "Sync Front Porch H\\(pixels\\)/V\\(lines\\) #edit2", "Vfront «",
              secondHalf(bits.at(3)), tag, "Vback «", stride),
        field(entry + "Sync Width H\\(pixels\\)/V\\(lines\\) #edit2", "Vsync «",
              secondHalf(bits.at(4)), tag, "Vback «", stride),
        shown(entry + "Flags"),
        field(entry + "Flags/Prefered", Preferred, {{6, 0x80}}, tag, {}, stride),
        field(entry + "Flags/Interlaced", Interlace, {{6, 0x10}}, tag, InterlaceAlso, stride),
        field(entry + "Flags/HSync Polarity", "Hpol «", bits.at(5), tag, {}, stride),
        vsync.isEmpty()
            ? field(entry + "Flags/VSync Polarity", "Vpol «", bits.at(6), tag, {}, stride)
            : located(entry + "Flags/VSync Polarity", vsync, stride).from(dataBlocksTagged(tag)),
        field(entry + "3D Stereo Support", Stereo, {{6, 0x60}}, tag, {}, stride),
    };
}

// VESA DMT codes 01h-50h (VESA DMT 1.13), as the VESA timing block's bits hold them
// (DisplayID 1.3, section 4.8: bit 0 of byte 3 the first code, on up to bit 7 of byte 12): the
// row's label (size, whole refresh rate, and -RB or -i) and edid-decode's size.
struct Dmt
{
    int width;
    int height;
    int rate;
    const char *kind; // "", "-RB" or "-i"
};

// clang-format off
const Dmt DmtCodes[] = {
    {640, 350, 85, ""},      {640, 400, 85, ""},       {720, 400, 85, ""},       {640, 480, 60, ""},
    {640, 480, 72, ""},      {640, 480, 75, ""},       {640, 480, 85, ""},       {800, 600, 56, ""},
    {800, 600, 60, ""},      {800, 600, 72, ""},       {800, 600, 75, ""},       {800, 600, 85, ""},
    {800, 600, 120, "-RB"},  {848, 480, 60, ""},       {1024, 768, 43, "-i"},    {1024, 768, 60, ""},
    {1024, 768, 70, ""},     {1024, 768, 75, ""},      {1024, 768, 85, ""},      {1024, 768, 120, "-RB"},
    {1152, 864, 75, ""},     {1280, 768, 60, "-RB"},   {1280, 768, 60, ""},      {1280, 768, 75, ""},
    {1280, 768, 85, ""},     {1280, 768, 120, "-RB"},  {1280, 800, 60, "-RB"},   {1280, 800, 60, ""},
    {1280, 800, 75, ""},     {1280, 800, 85, ""},      {1280, 800, 120, "-RB"},  {1280, 960, 60, ""},
    {1280, 960, 85, ""},     {1280, 960, 120, "-RB"},  {1280, 1024, 60, ""},     {1280, 1024, 75, ""},
    {1280, 1024, 85, ""},    {1280, 1024, 120, "-RB"}, {1360, 768, 60, ""},      {1360, 768, 120, "-RB"},
    {1400, 1050, 60, "-RB"}, {1400, 1050, 60, ""},     {1400, 1050, 75, ""},     {1400, 1050, 85, ""},
    {1400, 1050, 120, "-RB"}, {1440, 900, 60, "-RB"},  {1440, 900, 60, ""},      {1440, 900, 75, ""},
    {1440, 900, 85, ""},     {1440, 900, 120, "-RB"},  {1600, 1200, 60, ""},     {1600, 1200, 65, ""},
    {1600, 1200, 70, ""},    {1600, 1200, 75, ""},     {1600, 1200, 85, ""},     {1600, 1200, 120, "-RB"},
    {1680, 1050, 60, "-RB"}, {1680, 1050, 60, ""},     {1680, 1050, 75, ""},     {1680, 1050, 85, ""},
    {1680, 1050, 120, "-RB"}, {1792, 1344, 60, ""},    {1792, 1344, 75, ""},     {1792, 1344, 120, "-RB"},
    {1856, 1392, 60, ""},    {1856, 1392, 75, ""},     {1856, 1392, 120, "-RB"}, {1920, 1200, 60, "-RB"},
    {1920, 1200, 60, ""},    {1920, 1200, 75, ""},     {1920, 1200, 85, ""},     {1920, 1200, 120, "-RB"},
    {1920, 1440, 60, ""},    {1920, 1440, 75, ""},     {1920, 1440, 120, "-RB"}, {2560, 1600, 60, "-RB"},
    {2560, 1600, 60, ""},    {2560, 1600, 75, ""},     {2560, 1600, 85, ""},     {2560, 1600, 120, "-RB"},
};

// CTA-861 video codes 1-64 (CTA-861-G), as the CEA timing block's bits hold them
// (DisplayID 1.3, section 4.9: bit 0 of byte 3 code 1): the row's label (size, p or i, whole
// field rate, picture aspect) and edid-decode's size (the pixel-repeated width of codes 6-9 and
// their kin). Codes 20 and 39 differ in their totals alone: one label.
struct Vic
{
    int width;
    int height;
    char scan;
    int rate;
    const char *aspect;
};

const Vic VicCodes[] = {
    {640, 480, 'p', 60, "4:3"},    {720, 480, 'p', 60, "4:3"},    {720, 480, 'p', 60, "16:9"},
    {1280, 720, 'p', 60, "16:9"},  {1920, 1080, 'i', 60, "16:9"}, {1440, 480, 'i', 60, "4:3"},
    {1440, 480, 'i', 60, "16:9"},  {1440, 240, 'p', 60, "4:3"},   {1440, 240, 'p', 60, "16:9"},
    {2880, 480, 'i', 60, "4:3"},   {2880, 480, 'i', 60, "16:9"},  {2880, 240, 'p', 60, "4:3"},
    {2880, 240, 'p', 60, "16:9"},  {1440, 480, 'p', 60, "4:3"},   {1440, 480, 'p', 60, "16:9"},
    {1920, 1080, 'p', 60, "16:9"}, {720, 576, 'p', 50, "4:3"},    {720, 576, 'p', 50, "16:9"},
    {1280, 720, 'p', 50, "16:9"},  {1920, 1080, 'i', 50, "16:9"}, {1440, 576, 'i', 50, "4:3"},
    {1440, 576, 'i', 50, "16:9"},  {1440, 288, 'p', 50, "4:3"},   {1440, 288, 'p', 50, "16:9"},
    {2880, 576, 'i', 50, "4:3"},   {2880, 576, 'i', 50, "16:9"},  {2880, 288, 'p', 50, "4:3"},
    {2880, 288, 'p', 50, "16:9"},  {1440, 576, 'p', 50, "4:3"},   {1440, 576, 'p', 50, "16:9"},
    {1920, 1080, 'p', 50, "16:9"}, {1920, 1080, 'p', 24, "16:9"}, {1920, 1080, 'p', 25, "16:9"},
    {1920, 1080, 'p', 30, "16:9"}, {2880, 480, 'p', 60, "4:3"},   {2880, 480, 'p', 60, "16:9"},
    {2880, 576, 'p', 50, "4:3"},   {2880, 576, 'p', 50, "16:9"},  {1920, 1080, 'i', 50, "16:9"},
    {1920, 1080, 'i', 100, "16:9"}, {1280, 720, 'p', 100, "16:9"}, {720, 576, 'p', 100, "4:3"},
    {720, 576, 'p', 100, "16:9"},  {1440, 576, 'i', 100, "4:3"},  {1440, 576, 'i', 100, "16:9"},
    {1920, 1080, 'i', 120, "16:9"}, {1280, 720, 'p', 120, "16:9"}, {720, 480, 'p', 120, "4:3"},
    {720, 480, 'p', 120, "16:9"},  {1440, 480, 'i', 120, "4:3"},  {1440, 480, 'i', 120, "16:9"},
    {720, 576, 'p', 200, "4:3"},   {720, 576, 'p', 200, "16:9"},  {1440, 576, 'i', 200, "4:3"},
    {1440, 576, 'i', 200, "16:9"}, {720, 480, 'p', 240, "4:3"},   {720, 480, 'p', 240, "16:9"},
    {1440, 480, 'i', 240, "4:3"},  {1440, 480, 'i', 240, "16:9"}, {1280, 720, 'p', 24, "16:9"},
    {1280, 720, 'p', 25, "16:9"},  {1280, 720, 'p', 30, "16:9"},  {1920, 1080, 'p', 120, "16:9"},
    {1920, 1080, 'p', 100, "16:9"},
};
// clang-format on

// The bit of code number code (from 1) of a timing bitmap from byte 3.
Bits bitOfCode(int code)
{
    return {3 + (code - 1) / 8, 1 << ((code - 1) % 8)};
}

QList<Kind> timingKinds()
{
    // Type I detailed timings (section 4.4), 20 bytes each from byte 3: pixel clock (0-2),
    // flags (3: preferred 7, stereo 6-5, interlaced 4, aspect 3-0), horizontal active, blank,
    // front porch (bits 14-0, the sync polarity bit 15) and sync width (4-11), the same
    // vertically (12-19); offsets below from the data block's first byte.
    const QList<QList<Bits>> type1{
        wholeBytes(3, 5),
        {{7, 0xFF}, {8, 0xFF}, {15, 0xFF}, {16, 0xFF}},
        {{9, 0xFF}, {10, 0xFF}, {17, 0xFF}, {18, 0xFF}},
        {{11, 0xFF}, {12, 0x7F}, {19, 0xFF}, {20, 0x7F}},
        {{13, 0xFF}, {14, 0xFF}, {21, 0xFF}, {22, 0xFF}},
        {{12, 0x80}},
        {{20, 0x80}},
    };
    // Type II detailed timings (section 4.5), 11 bytes each: pixel clock (0-2), flags (3:
    // preferred 7, stereo 6-5, interlaced 4, sync polarities 3 and 2), horizontal active in
    // 8-pixel units (4 and bit 0 of 5), blank (bits 7-1 of 5), front porch and sync width (6:
    // bits 7-4, 3-0), vertical active (7 and bits 3-0 of 8), blank (9), front porch and sync
    // width (10). edid-decode prints no vertical sync polarity of its own.
    const QList<QList<Bits>> type2{
        wholeBytes(3, 5),        {{7, 0xFF}, {8, 0x01}, {10, 0xFF}, {11, 0x0F}},
        {{8, 0xFE}, {12, 0xFF}}, {{9, 0xF0}, {13, 0xF0}},
        {{9, 0x0F}, {13, 0x0F}}, {{6, 0x08}},
    };
    // Type III short timings (section 4.6), 3 bytes each: flags (3: preferred 7, formula 6-4,
    // aspect 3-0), horizontal active in 8-pixel units (4), interlaced (bit 7 of 5) and field
    // rate (bits 6-0 of 5). The vertical size follows from the aspect; edid-decode prints no
    // interlace of its own.
    const QString shortTiming = QStringLiteral("Type III Timing/Type III Short Timing (\\d+)/");
    QList<Kind> kinds{
        shown("Type (I|II|III) Timing"),
        shown("Type (I|II) Timing/Type (I|II) Detailed Timing \\d+"),
        field("Type I Timing/Type I Detailed Timing (\\d+)/Aspect Ratio", "\\(aspect «",
              {{6, 0x0F}}, Type1Timing, R"(«\d+:\d+→\d+:\d+»)", 20),
    };
    kinds << detailedKinds(QStringLiteral("I"), Type1Timing, 20, type1, {})
          << detailedKinds(QStringLiteral("II"), Type2Timing, 11, type2, {{6, 0x04}});
    kinds << shown("Type III Timing/Type III Short Timing \\d+")
          << field(shortTiming + "HActive", R"(«(\d+)x\d+→(?!\1x)\d+x\d+»)", {{4, 0xFF}},
                   Type3Timing, RatesAndAspect, 3)
          << field(shortTiming + "Aspect Ratio", R"(aspect «\d+:\d+)", {{3, 0x0F}}, Type3Timing,
                   QStringLiteral(R"(«(\d+)x\d+→\1x\d+»|«\d+:\d+→\d+:\d+»|)") + Rates, 3)
          << field(shortTiming + "Field Rate", R"(«[\d.]+→[\d.]+» Hz)", {{5, 0x7F}}, Type3Timing,
                   R"(«[\d.]+→[\d.]+» (kHz|MHz))", 3)
          << field(shortTiming + "Timing Formula", "«[^»]*RB[^»]*»", {{3, 0x70}}, Type3Timing,
                   Rates, 3)
          << shown(shortTiming + "Flags")
          << field(shortTiming + "Flags/Prefered", Preferred, {{3, 0x80}}, Type3Timing, {}, 3)
          << located(shortTiming + "Flags/Interlaced", {{5, 0x80}}, 3)
                 .from(dataBlocksTagged(Type3Timing));
    // Type IV codes (section 4.7) only show.
    kinds << shown("Type IV Timing-DMT ID Code")
          << shown("Type IV Timing-DMT ID Code/Timing Descriptor 1-50")
          << shown("Type IV Timing-DMT ID Code/Timing Descriptor 1-50/\\[\\d+\\]");
    kinds << shown("VESA Timing Standard");
    for (int code = 1; code <= int(std::size(DmtCodes)); ++code) {
        const Dmt &dmt = DmtCodes[code - 1];
        const bool interlaced = QLatin1String(dmt.kind) == QLatin1String("-i");
        kinds << field(QStringLiteral("VESA Timing Standard/%1x%2@%3%4")
                           .arg(dmt.width)
                           .arg(dmt.height)
                           .arg(dmt.rate)
                           .arg(QLatin1String(dmt.kind)),
                       QStringLiteral("«→?DMT 0x%1: +%2x%3%4 ")
                           .arg(code, 2, 16, QLatin1Char('0'))
                           .arg(dmt.width)
                           .arg(dmt.height)
                           .arg(interlaced ? QStringLiteral("i") : QString()),
                       {bitOfCode(code)}, VesaTimings);
    }
    kinds << shown("CEA Timing Standard");
    QStringList labels;
    QList<QList<int>> codes;
    for (int code = 1; code <= int(std::size(VicCodes)); ++code) {
        const Vic &vic = VicCodes[code - 1];
        const QString label = QStringLiteral("%1x%2%3 @ %4-%5")
                                  .arg(vic.width)
                                  .arg(vic.height)
                                  .arg(QLatin1Char(vic.scan))
                                  .arg(vic.rate)
                                  .arg(QLatin1String(vic.aspect));
        if (!labels.contains(label)) {
            labels << label;
            codes << QList<int>();
        }
        codes[labels.indexOf(label)] << code;
    }
    for (int i = 0; i < labels.size(); ++i) {
        const Vic &vic = VicCodes[codes.at(i).first() - 1];
        QStringList numbers;
        QList<Bits> bits;
        for (const int code : codes.at(i)) {
            numbers << QString::number(code);
            bits << bitOfCode(code);
        }
        kinds << field(
            QStringLiteral("CEA Timing Standard/%1").arg(QRegularExpression::escape(labels.at(i))),
            QStringLiteral("«→?VIC +(%1): +%2x%3%4 ")
                .arg(numbers.join(QLatin1Char('|')))
                .arg(vic.width)
                .arg(vic.height)
                .arg(vic.scan == 'i' ? QStringLiteral("i") : QString()),
            bits, CeaTimings);
    }
    return kinds;
}

} // namespace

QList<Table> displayIdTables()
{
    return {{Family::DisplayId, "displayid", sectionKinds() + timingKinds(), true}};
}

} // namespace RowJudge
