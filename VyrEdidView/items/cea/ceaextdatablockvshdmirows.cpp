/*
 * Gives every row below an HDMI vendor-specific data block item its title and the bytes it lights
 * up in the hex view. One table maps field codes to untranslated titles; titleOf() searches it and
 * translates in the item's context. Each row class differs only in partCodes(), the range of codes
 * whose titles it shows, and InitItems() sets a title only for a code in that range. Entry rows,
 * which carry a check box, take no title and instead relay real check-state changes of column 0
 * with their sub-index.
 */
#include "ceaextdatablockvshdmirows.h"

#include "model/cea/ceaextblock.h"
#include "model/cea/cealayout.h"

#include <QCoreApplication>

namespace {

using Title = CeaExtDataBlockVSHDMIRow::Title;

// The titles live in the item's translation context: the item and its rows are one unit.
#define VSDB_TITLE(code, text)                                                                     \
    Title                                                                                          \
    {                                                                                              \
        code, QT_TRANSLATE_NOOP("CeaExtDataBlockVSHDMIItem", text)                                 \
    }

// One table for every row class; each class shows only the titles of its own part
// (CeaExtDataBlockVSHDMIRow::partCodes). The entry rows (CeaFieldHdmiMaskBit,
// CeaFieldHdmi3DEntry) and the HDMI VIC rows (CeaFieldHdmiVic) have no title here.
const Title VsdbRowTitles[] = {
    VSDB_TITLE(CeaFieldHdmiAddress, "Source Physical Address"),
    VSDB_TITLE(CeaFieldHdmiAddressA, "A"),
    VSDB_TITLE(CeaFieldHdmiAddressB, "B"),
    VSDB_TITLE(CeaFieldHdmiAddressC, "C"),
    VSDB_TITLE(CeaFieldHdmiAddressD, "D"),
    VSDB_TITLE(CeaFieldHdmiFeatures, "Features"),
    VSDB_TITLE(CeaFieldHdmiDviDualLink, "DVI Dual Link"),
    VSDB_TITLE(CeaFieldHdmiSupportsAI, "AI(ISRC/ACP packets)"),
    VSDB_TITLE(CeaFieldHdmiDeepColor30, "DC RGB 30bpp"),
    VSDB_TITLE(CeaFieldHdmiDeepColor36, "DC RGB 36bpp"),
    VSDB_TITLE(CeaFieldHdmiDeepColor48, "DC RGB 48bpp"),
    VSDB_TITLE(CeaFieldHdmiDeepColorY444, "DC YCbCr 4:4:4"),
    VSDB_TITLE(CeaFieldHdmiClockRate, "Clock Rate"),
    VSDB_TITLE(CeaFieldHdmiMaxTmdsClock, "Max. TMDS Clock(MHz)"),
    VSDB_TITLE(CeaFieldHdmiFlags, "Flags"),
    VSDB_TITLE(CeaFieldHdmiCnc0, "CN0(Graphics)"),
    VSDB_TITLE(CeaFieldHdmiCnc1, "CN1(Photo)"),
    VSDB_TITLE(CeaFieldHdmiCnc2, "CN2(Cinema)"),
    VSDB_TITLE(CeaFieldHdmiCnc3, "CN3(Game)"),
    VSDB_TITLE(CeaFieldHdmiLatency, "Latency"),
    VSDB_TITLE(CeaFieldHdmiLatencyAudio, "Audio"),
    VSDB_TITLE(CeaFieldHdmiLatencyVideo, "Video"),
    VSDB_TITLE(CeaFieldHdmiInterlacedLatency, "Interlaced Latency"),
    VSDB_TITLE(CeaFieldHdmiInterlacedAudio, "Audio"),
    VSDB_TITLE(CeaFieldHdmiInterlacedVideo, "Video"),
    VSDB_TITLE(CeaFieldHdmiExtCaps, "Extended Caps"),
    VSDB_TITLE(CeaFieldHdmiImageSize, "Image Size Type"),
    VSDB_TITLE(CeaFieldHdmiPresent3D, "Support Mandatory 3D Formats"),
    VSDB_TITLE(CeaFieldHdmiMulti3D, "Multi 3D Support"),
    VSDB_TITLE(CeaFieldHdmiStructure3D, "Supported Stereo 3D Formats"),
    VSDB_TITLE(CeaFieldHdmiMask3D, "CEA Stereo 3D Modes"),
    VSDB_TITLE(CeaFieldHdmiFramePacking, "Frame Packing"),
    VSDB_TITLE(CeaFieldHdmiSideBySide, "Side-by-Side"),
    VSDB_TITLE(CeaFieldHdmiTopAndBottom, "Top-and-Bottom"),
    VSDB_TITLE(CeaFieldHdmiExtended3D, "Extended 3D Support"),
    VSDB_TITLE(CeaFieldHdmiVics, "Extended HDMI VICs"),
};

#undef VSDB_TITLE

} // namespace

CeaExtDataBlockVSHDMIRow::CeaExtDataBlockVSHDMIRow(unsigned int fieldCode, unsigned int index,
                                                   CeaExtBlock *block, unsigned char *image,
                                                   unsigned int subIndex)
    : VyrEdidItemBase(image, VyrEdidItemKind::DetailedTiming)
    , m_index(index)
    , m_fieldCode(fieldCode)
    , m_subIndex(subIndex)
    , m_block(block)
{}

CeaExtDataBlockVSHDMIRow::Codes CeaExtDataBlockVSHDMIRow::partCodes() const
{
    // The base shows every part, from the first code of the address to the HDMI VIC code.
    return {CeaFieldHdmiAddress, CeaFieldHdmiVic};
}

QString CeaExtDataBlockVSHDMIRow::titleOf(unsigned int code)
{
    // First match wins; codes absent from the table (mask bits, 3D entries, HDMI VICs) fall
    // through to an empty title.
    for (const Title &t : VsdbRowTitles)
        if (t.code == code)
            return QCoreApplication::translate("CeaExtDataBlockVSHDMIItem", t.text);
    return QString();
}

bool CeaExtDataBlockVSHDMIRow::InitItems()
{
    // A code of another part than the row class's own has no title in this row.
    const Codes part = partCodes();
    // Ranges compare numerically, so each part's codes must lie between its first and last; a
    // flags row built with CeaFieldHdmiLatency gets an empty title.
    const bool own = m_fieldCode >= part.first && m_fieldCode <= part.last;
    setText(VyrEdidColumn::Property, own ? titleOf(m_fieldCode) : QString());
    return true;
}

// Each use writes one row class's partCodes() override returning its first and last code.
#define VSDB_PART(Row, first, last)                                                                \
    CeaExtDataBlockVSHDMIRow::Codes Row::partCodes() const                                         \
    {                                                                                              \
        return {first, last};                                                                      \
    }

VSDB_PART(CeaExtDataBlockVSHDMISubItem, CeaFieldHdmiAddress, CeaFieldHdmiAddressD)
VSDB_PART(CeaExtDataBlockVSHDMIFeauturesItem, CeaFieldHdmiFeatures, CeaFieldHdmiDeepColorY444)
VSDB_PART(CeaExtDataBlockVSHDMIClockRateItem, CeaFieldHdmiClockRate, CeaFieldHdmiMaxTmdsClock)
VSDB_PART(CeaExtDataBlockVSHDMIFlagsItem, CeaFieldHdmiFlags, CeaFieldHdmiCnc3)
VSDB_PART(CeaExtDataBlockVSHDMILatencyItem, CeaFieldHdmiLatency, CeaFieldHdmiInterlacedVideo)
VSDB_PART(CeaExtDataBlockVSHDMIExtCapsItem, CeaFieldHdmiExtCaps, CeaFieldHdmiVic)

#undef VSDB_PART

QList<EdidItemLocation> CeaExtDataBlockVSHDMIRow::GetItemLocations() const
{
    // Without a block the row marks no bytes; otherwise the block locates the field by code, data
    // block index and sub-index in the image.
    return m_block ? m_block->GetHdmiVSDBLocation(m_fieldCode, m_index, m_subIndex, m_bytes)
                   : QList<EdidItemLocation>();
}

CeaExtDataBlockVSHDMIEntryRow::CeaExtDataBlockVSHDMIEntryRow(unsigned int fieldCode,
                                                             unsigned int index,
                                                             unsigned int subIndex,
                                                             CeaExtBlock *block,
                                                             unsigned char *image)
    : CeaExtDataBlockVSHDMIRow(fieldCode, index, block, image, subIndex)
{}

bool CeaExtDataBlockVSHDMIEntryRow::InitItems()
{
    // Without a tree nothing is connected, so the row must be added to its tree before InitItems()
    // runs.
    if (QTreeWidget *tree = treeWidget())
        relay(tree, &QTreeWidget::itemChanged,
              [this](QTreeWidgetItem *item, int column) { onCheckStateChanged(item, column); });
    return true;
}

void CeaExtDataBlockVSHDMIEntryRow::onCheckStateChanged(QTreeWidgetItem *item, int collumn)
{
    // Qt reports every data change of the row as itemChanged(); only a new check state of
    // column 0 is an edit (the item writes the row's text, which must not clear a mask bit).
    if (item != this || collumn != 0)
        return;
    // m_lastState starts at -1, which matches no check state, so the first column-0 change always
    // emits; after that only a different state does.
    const int state = data(0, Qt::CheckStateRole).toInt();
    if (state == m_lastState)
        return;
    m_lastState = state;
    // Partially checked counts as checked, since only 0 reads false; the sub-index names which
    // mask bit or extended 3D entry changed.
    emit itemCheckStateChanged(state != 0, m_subIndex);
}
