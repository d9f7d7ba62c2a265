// The row kinds of the DisplayID sections (VESA DisplayID 1.3): one kind per field of each data
// block kind the tree shows. Their table entries are still to be written: each is a kind the
// walk must reach, unjudged.
#include "rowjudge.h"

namespace RowJudge {

namespace {

// clang-format off
QList<Kind> sectionKinds()
{
    return {
        shown("General Info"),
        shown("General Info/(Version|Section Size|Product Type|Extension Count|Checksum)"),
        shown("Add block"),
        // Product identification (tag 0x00).
        shown("Product Identification"),
        unjudged("Product Identification/Vendor ID"),
        unjudged("Product Identification/Product Code"),
        unjudged("Product Identification/Serial Number"),
        unjudged("Product Identification/Manufacturer Week"),
        unjudged("Product Identification/Manufacturer Year"),
        unjudged("Product Identification/Size of Product ID String"),
        unjudged("Product Identification/Product ID String"),
        // Display parameters (0x01).
        shown("Display Parameters"),
        unjudged("Display Parameters/Horizontal Image Size\\(mm\\)"),
        unjudged("Display Parameters/Vertical Image Size\\(mm\\)"),
        unjudged("Display Parameters/Horizontal Pixel Count"),
        unjudged("Display Parameters/Vertical Pixel Count"),
        unjudged("Display Parameters/Gamma value"),
        unjudged("Display Parameters/Aspect ratio"),
        unjudged("Display Parameters/Overall dyn range"),
        unjudged("Display Parameters/Device dyn range"),
        shown("Display Parameters/Feature Support Flags"),
        unjudged("Display Parameters/Feature Support Flags/Audio support on video interface"),
        unjudged("Display Parameters/Feature Support Flags/Separate audio inputs provided"),
        unjudged("Display Parameters/Feature Support Flags/Audio input override"),
        unjudged("Display Parameters/Feature Support Flags/Power Managment"),
        unjudged("Display Parameters/Feature Support Flags/Fixed Timing"),
        unjudged("Display Parameters/Feature Support Flags/Fixed Pixel Format"),
        unjudged("Display Parameters/Feature Support Flags/De-interlacing"),
        // Colour characteristics (0x02): the points are numbered rows.
        shown("Color Characteristics"),
        unjudged("Color Characteristics/Color coordinate Type"),
        unjudged("Color Characteristics/No\\. of white points"),
        unjudged("Color Characteristics/No\\. of white primitives"),
        shown("Color Characteristics/(Primary color information|White points)"),
        unjudged("Color Characteristics/(Primary color information|White points)/X\\d+ or U\\d+"),
        unjudged("Color Characteristics/(Primary color information|White points)/Y\\d+ or V\\d+"),
        // Video timing range limits (0x09).
        shown("Video Timing Range Limits"),
        unjudged("Video Timing Range Limits/Pixel clock\\(MHz\\) Min/Max"),
        unjudged("Video Timing Range Limits/HFrequency\\(KHz\\) Min/Max"),
        unjudged("Video Timing Range Limits/Min\\. HBlank\\(pixel\\)"),
        unjudged("Video Timing Range Limits/VFieldRate\\(Hz\\) Min/Max"),
        unjudged("Video Timing Range Limits/Min\\. VBlank\\(lines\\)"),
        shown("Video Timing Range Limits/Video Timing Support over this range"),
        unjudged("Video Timing Range Limits/Video Timing Support over this range/Interlaced"),
        unjudged("Video Timing Range Limits/Video Timing Support over this range/Standard blanking timings"),
        unjudged("Video Timing Range Limits/Video Timing Support over this range/Redused blanking timings"),
        unjudged("Video Timing Range Limits/Video Timing Support over this range/Discrete frequency display device"),
        // Product serial number (0x0A), general-purpose ASCII string (0x0B).
        shown("(Product Serial Number|General Purpose ASCII String)"),
        unjudged("Product Serial Number/STR"),
        unjudged("General Purpose ASCII String/STR"),
        // Display device data (0x0C).
        shown("Display Device Data"),
        unjudged("Display Device Data/Display device type"),
        unjudged("Display Device Data/Display device sub-type"),
        unjudged("Display Device Data/Operating Mode Flags"),
        unjudged("Display Device Data/Backlight switch"),
        unjudged("Display Device Data/Backlight intensity"),
        unjudged("Display Device Data/Native pixel count H/V"),
        unjudged("Display Device Data/Pixel Pitch H/V"),
        unjudged("Display Device Data/Color Bit Depth"),
        unjudged("Display Device Data/Response Time"),
        unjudged("Display Device Data/Response Time Flag"),
        unjudged("Display Device Data/Default Orientation"),
        unjudged("Display Device Data/Rotation Capability"),
        unjudged("Display Device Data/Zero Pixel Location"),
        unjudged("Display Device Data/Scan Direction"),
        unjudged("Display Device Data/Sub-pixel configuration"),
        // Interface power sequencing (0x0D).
        shown("Interface Power Sequencing"),
        unjudged("Interface Power Sequencing/T1\\(ms\\) Min/Max"),
        unjudged("Interface Power Sequencing/T2\\(ms\\) Min/Max"),
        unjudged("Interface Power Sequencing/T3\\(ms\\) Min/Max"),
        unjudged("Interface Power Sequencing/T4 Min\\.\\(ms\\)"),
        unjudged("Interface Power Sequencing/T5 Min\\.\\(ms\\)"),
        unjudged("Interface Power Sequencing/T6 Min\\.\\(ms\\)"),
        // Display interface (0x0F).
        shown("Display Interface"),
        unjudged("Display Interface/Interface Type"),
        unjudged("Display Interface/Analog Interface Subtype"),
        unjudged("Display Interface/Number of Links/Channels"),
        unjudged("Display Interface/Interface Standard Version/Revision"),
        shown("Display Interface/Supported color depth for (RGB|YCbCr 4:4:4|YCbCr 4:2:2)"),
        unjudged("Display Interface/Supported color depth for RGB/\\d+ bit per primary color"),
        unjudged("Display Interface/Supported color depth for YCbCr 4:4:4/\\d+ bit per primary color"),
        unjudged("Display Interface/Supported color depth for YCbCr 4:2:2/\\d+ bit per primary color"),
        unjudged("Display Interface/Content Protection"),
        unjudged("Display Interface/Content Protection Version/Revision"),
        shown("Display Interface/LVDS attributes"),
        unjudged("Display Interface/LVDS attributes/[^/]+"),
        shown("Display Interface/Proprietary attributes"),
        unjudged("Display Interface/Proprietary attributes/[^/]+"),
        // Stereo display interface (0x10).
        shown("Stereo Display Interface"),
        unjudged("Stereo Display Interface/Interface Method"),
    };
}

// The timing blocks: Type I and II detailed timings (0x03, 0x04), Type III short timings (0x05),
// Type IV DMT codes (0x06), and the VESA and CTA-861 timing bitmaps (0x07, 0x08).
QList<Kind> timingKinds()
{
    const QString detailed = QStringLiteral("Type (I|II) Timing/Type (I|II) Detailed Timing \\d+");
    const QString shortTiming = QStringLiteral("Type III Timing/Type III Short Timing \\d+");
    return {
        shown("Type (I|II|III) Timing"),
        shown(detailed),
        unjudged(detailed + "/Active H\\(pixels\\)/V\\(lines\\)"),
        unjudged(detailed + "/Blank H\\(pixels\\)/V\\(lines\\)"),
        unjudged(detailed + "/Sync Front Porch H\\(pixels\\)/V\\(lines\\)"),
        unjudged(detailed + "/Sync Width H\\(pixels\\)/V\\(lines\\)"),
        shown(detailed + "/Flags"),
        unjudged(detailed + "/Flags/Prefered"),
        unjudged(detailed + "/Flags/Interlaced"),
        unjudged(detailed + "/Flags/HSync Polarity"),
        unjudged(detailed + "/Flags/VSync Polarity"),
        unjudged(detailed + "/Pixel clock"),
        unjudged("Type I Timing/Type I Detailed Timing \\d+/Aspect Ratio"),
        unjudged(detailed + "/3D Stereo Support"),
        shown(shortTiming),
        unjudged(shortTiming + "/HActive"),
        unjudged(shortTiming + "/Aspect Ratio"),
        unjudged(shortTiming + "/Field Rate"),
        unjudged(shortTiming + "/Timing Formula"),
        shown(shortTiming + "/Flags"),
        unjudged(shortTiming + "/Flags/Prefered"),
        unjudged(shortTiming + "/Flags/Interlaced"),
        shown("Type IV Timing-DMT ID Code"),
        shown("Type IV Timing-DMT ID Code/Timing Descriptor 1-50"),
        unjudged("Type IV Timing-DMT ID Code/Timing Descriptor 1-50/\\[\\d+\\]"),
        shown("VESA Timing Standard"),
        unjudged("VESA Timing Standard/\\d+x\\d+@\\d+(-RB|-i)?"),
        shown("CEA Timing Standard"),
        unjudged("CEA Timing Standard/\\d+x\\d+[ip] @ \\d+-\\d+:\\d+"),
    };
}
// clang-format on

} // namespace

QList<Table> displayIdTables()
{
    return {{Family::DisplayId, "displayid", sectionKinds() + timingKinds()}};
}

} // namespace RowJudge
