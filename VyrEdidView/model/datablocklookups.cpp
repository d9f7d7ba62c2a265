// Table look-ups, the CEA match, the largest-resolution search and the byte names of a
// detailed timing descriptor.

#include "bits.h"
#include "datablock.h"

#include <cstddef>

namespace {

// Looks up rows of the DMT, CEA-861 VIC and HDMI VIC mode tables by index, matches a parsed
// detailed timing against the CEA table, and folds resolutions from raw timings and table rows
// into a running maximum. The index getters return a pointer into the static tables, or nullptr
// when the index is out of range, and the maximum-resolution helpers build on them, doing nothing
// on a null row. It also names the 18 bytes of a detailed timing descriptor and maps a descriptor
// field to the image bytes that hold it, for highlighting. Row counts come from the arrays
// themselves, so a new table row needs no change here.
constexpr unsigned dmtRows = sizeof(DataBlock::DmtVideoModes) / sizeof(DataBlock::DmtVideoModes[0]);
constexpr unsigned ceaRows =
    sizeof(DataBlock::Cea861bVICModes) / sizeof(DataBlock::Cea861bVICModes[0]);
constexpr unsigned hdmiRows =
    sizeof(DataBlock::Cea861bHDIVICModes) / sizeof(DataBlock::Cea861bHDIVICModes[0]);

// A detailed timing stores its clock in 10 kHz units, so a table clock matches when it lies
// within one such unit of the stored value (the 1000/1001 clocks are not multiples of 10 kHz).
bool clockMatches(unsigned tableKHz, unsigned timingKHz)
{
    // Takes the absolute difference without going below zero in unsigned arithmetic. For example,
    // table 74176 and stored 74170 give 6, a match, while 74176 and 74160 give 16, no match.
    const unsigned diff = tableKHz > timingKHz ? tableKHz - timingKHz : timingKHz - tableKHz;
    return diff < 10u;
}

} // namespace

const DmtVideoMode *DataBlock::GetDMTVideoMode(unsigned index)
{
    // The index is checked against the row count, and any index past the end gives nullptr, so
    // callers must test the result before using it.
    return index < dmtRows ? &DmtVideoModes[index] : nullptr;
}

const CeaVideoMode *DataBlock::GetCeaVideoMode(unsigned index)
{
    return index < ceaRows ? &Cea861bVICModes[index] : nullptr;
}

const CeaHdmiVideoMode *DataBlock::GetCeaHDMIVideoMode(unsigned index)
{
    return index < hdmiRows ? &Cea861bHDIVICModes[index] : nullptr;
}

const unsigned char *DataBlock::GetCea3DSupport(unsigned index)
{
    // Valid indexes are 0 through 63 and anything else gives nullptr; the pointer addresses one
    // byte of the static table.
    return index < 64u ? &Cea861Basic3DSupport[index] : nullptr;
}

const unsigned char *DataBlock::GetCeaPrimary3DFormats(unsigned index)
{
    // Uses the same 0..63 range as the basic 3D table.
    return index < 64u ? &Cea861Primary3DSupport[index] : nullptr;
}

const CeaVideoMode *DataBlock::MatchCeaVideoMode(const DetailedTiming *timing)
{
    if (!timing)
        return nullptr;
    // The table lists frame heights; an interlaced descriptor holds the lines of one field.
    const unsigned height = timing->interlaced ? timing->vActive * 2u : timing->vActive;
    // Turns the stored count of 10 kHz units into kHz so it can be compared with the table's kHz
    // clocks; a stored 14850 becomes 148500.
    const unsigned clock = timing->pixelClock * 10u;
    // Rows are scanned in table order and the first one that passes every test is returned, so the
    // earlier of two equal rows wins.
    for (unsigned i = 0; i < ceaRows; ++i) {
        const CeaVideoMode &row = Cea861bVICModes[i];
        // Width must match exactly and height is compared in frame lines; an interlaced descriptor
        // with vActive 540 is compared as 1080.
        if (row.width != timing->hActive || row.height != height)
            continue;
        // Scan types must agree: a progressive row is skipped for an interlaced timing, and an
        // interlaced row (progressive == 0) is skipped for a progressive one.
        if ((row.progressive != 0) == timing->interlaced)
            continue;
        // Either the nominal clock or the 1000/1001-scaled clock may match, so both variants of a
        // mode resolve to the same row.
        if (clockMatches(row.pixelClock, clock) || clockMatches(row.pixelClock1001, clock))
            return &row;
    }
    // Reached when no row fits; a null timing has already returned above.
    return nullptr;
}

void DataBlock::updateMaxResolution(unsigned width, unsigned height, Resolution *resolution)
{
    if (!resolution)
        return;
    // Width is compared first and height only breaks a tie, so area plays no part. With 1920x1080
    // stored, 1920x1200 and 2560x1080 replace it but 1680x1050 does not. Starting from 0x0, the
    // first non-zero candidate is taken.
    if (width > resolution->width || (width == resolution->width && height > resolution->height)) {
        resolution->width = width;
        resolution->height = height;
    }
}

void DataBlock::getMaxResFromDetailed(const EdidDetailedTiming *raw, Resolution *resolution)
{
    if (!raw || !resolution)
        return;
    if (raw->pixelClock[0] == 0 && raw->pixelClock[1] == 0)
        return; // a display descriptor, not a timing
    // The top four bits of the width sit in bits 7-4 of the shared high byte; a high byte of 0x78
    // and a low byte of 0x80 give 7 * 256 + 128 = 1920.
    const unsigned width = bits(raw->hActiveBlankingHigh, 7, 4) * 256u + raw->hActiveLow;
    unsigned height = bits(raw->vActiveBlankingHigh, 7, 4) * 256u + raw->vActiveLow;
    // Bit 7 of the flags byte marks an interlaced timing whose vertical count is per field, so the
    // frame height is twice that count, the same way MatchCeaVideoMode counts lines.
    if (bit(raw->flags, 7))
        height *= 2u;
    updateMaxResolution(width, height, resolution);
}

void DataBlock::getMaxResFromCeaVideoMode(unsigned index, Resolution *resolution)
{
    // An out-of-range index makes the lookup return nullptr, and the resolution is left unchanged.
    if (const CeaVideoMode *row = GetCeaVideoMode(index))
        updateMaxResolution(row->width, row->height, resolution);
}

void DataBlock::getMaxResFromCeaHDMIVideoMode(unsigned index, Resolution *resolution)
{
    if (const CeaHdmiVideoMode *row = GetCeaHDMIVideoMode(index))
        updateMaxResolution(row->width, row->height, resolution);
}

void DataBlock::fillCellDetailedT(unsigned byte, unsigned entry, QString *name,
                                  QString *description)
{
    // Holds one name for each descriptor byte from 0 to 17. QT_TRANSLATE_NOOP only marks the
    // strings for extraction, and tr() translates them when they are looked up.
    static const char *const names[18] = {
        QT_TRANSLATE_NOOP("DataBlock", "Pixel Clock. Low Order Bits"),
        QT_TRANSLATE_NOOP("DataBlock", "Pixel Clock. High Order Bits"),
        QT_TRANSLATE_NOOP("DataBlock", "Horizontal Addressable. Low Order Bits"),
        QT_TRANSLATE_NOOP("DataBlock", "Horizontal Blanking. Low Order Bits"),
        QT_TRANSLATE_NOOP("DataBlock", "Horizontal Addressable/Blanking. High Order Bits"),
        QT_TRANSLATE_NOOP("DataBlock", "Vertical Addressable. Low Order Bits"),
        QT_TRANSLATE_NOOP("DataBlock", "Vertical Blanking. Low Order Bits"),
        QT_TRANSLATE_NOOP("DataBlock", "Vertical Addressable/Blanking. High Order Bits"),
        QT_TRANSLATE_NOOP("DataBlock", "Horizontal Sync Start. Low Order Bits"),
        QT_TRANSLATE_NOOP("DataBlock", "Horizontal Sync Width. Low Order Bits"),
        QT_TRANSLATE_NOOP("DataBlock", "Vertical Sync Start/Sync Width. Low Order Bits"),
        QT_TRANSLATE_NOOP("DataBlock", "H/V Sync Start/Sync Width. High Order Bits"),
        QT_TRANSLATE_NOOP("DataBlock", "Horizontal Image Size. Low Order Bits"),
        QT_TRANSLATE_NOOP("DataBlock", "Vertical Image Size. Low Order Bits"),
        QT_TRANSLATE_NOOP("DataBlock", "Horizontal/Vertical Image Size. High Order Bits"),
        QT_TRANSLATE_NOOP("DataBlock", "Left/Right Horizontal Border"),
        QT_TRANSLATE_NOOP("DataBlock", "Top/Bottom Vertical Border"),
        QT_TRANSLATE_NOOP("DataBlock", "Flags (Interlace, Stereo, Polarity, etc.)"),
    };
    // A byte past the descriptor leaves both outputs untouched, so callers keep whatever they put
    // there.
    if (byte >= 18u)
        return;
    if (name)
        *name = tr(names[byte]);
    if (description)
        *description = tr("(Detailed Timing). %1th Byte of Entry[%2]").arg(byte).arg(entry);
}

QList<EdidItemLocation> DataBlock::oneRange(unsigned offset, unsigned length)
{
    EdidItemLocation location;
    location.offset = offset;
    location.length = length;
    // Returns a one-element list so that callers can join ranges with +, as detailedTimingLocation
    // does.
    return {location};
}

QList<EdidItemLocation> DataBlock::detailedTimingLocation(unsigned field, unsigned start)
{
    using Raw = EdidDetailedTiming;
    // Adds start, the image position of the descriptor's first byte, to turn an offset inside the
    // descriptor into an image offset.
    const auto bytes = [start](std::size_t offset, unsigned length) {
        return oneRange(start + static_cast<unsigned>(offset), length);
    };
    // A value split into low-order bits and a byte of high-order bits covers both bytes.
    const auto split = [&bytes](std::size_t low, std::size_t high) {
        // Produces two separate one-byte ranges because the low byte and the high byte of a split
        // value are not adjacent; horizontal active, for example, gives the hActiveLow byte and
        // the hActiveBlankingHigh byte.
        return bytes(low, 1) + bytes(high, 1);
    };
    switch (field) {
    case DtdHAddressable:
        return split(offsetof(Raw, hActiveLow), offsetof(Raw, hActiveBlankingHigh));
    case DtdVAddressable:
        return split(offsetof(Raw, vActiveLow), offsetof(Raw, vActiveBlankingHigh));
    case DtdHBlank:
        return split(offsetof(Raw, hBlankingLow), offsetof(Raw, hActiveBlankingHigh));
    case DtdVBlank:
        return split(offsetof(Raw, vBlankingLow), offsetof(Raw, vActiveBlankingHigh));
    case DtdHSyncStart:
        return split(offsetof(Raw, hSyncOffsetLow), offsetof(Raw, syncHigh));
    case DtdVSyncStart:
    case DtdVSyncWidth:
        // Gives a single two-byte range from the vertical sync byte, which relies on the sync
        // high-order byte directly following it in the layout.
        return bytes(offsetof(Raw, vSyncOffsetWidthLow), 2); // with the high-order bits
    case DtdHSyncWidth:
        return split(offsetof(Raw, hSyncWidthLow), offsetof(Raw, syncHigh));
    case DtdHBorder:
        return bytes(offsetof(Raw, hBorder), 1);
    case DtdVBorder:
        return bytes(offsetof(Raw, vBorder), 1);
    case DtdHImageSize:
        return split(offsetof(Raw, hImageSizeLow), offsetof(Raw, imageSizeHigh));
    case DtdVImageSize:
        return split(offsetof(Raw, vImageSizeLow), offsetof(Raw, imageSizeHigh));
    case DtdPixelClock:
        return bytes(offsetof(Raw, pixelClock), 2);
    // Every flag field lives in the one flags byte, so all of them highlight the same byte.
    case DtdInterlace:
    case DtdSyncSignal:
    case DtdFlag1:
    case DtdFlag2:
    case DtdStereoFormat:
        return bytes(offsetof(Raw, flags), 1);
    default:
        // An unknown field highlights the whole descriptor.
        return bytes(0, sizeof(Raw));
    }
}
