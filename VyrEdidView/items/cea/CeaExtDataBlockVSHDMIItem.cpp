/*
 * Builds and edits the tree rows of an HDMI vendor-specific data block. updateBlockData() reads
 * the block into m_vsdb, clears the child rows and rebuilds them in block order: source address,
 * then the optional parts (features, TMDS clock, content flags, two latency pairs, the HDMI video
 * part with its 3D and VIC rows), each built only while the parts it follows are present. Every
 * editor change goes through edit(), which applies a Change to the record inside editRecord() and
 * lets CeaExtBlock::hdmiVSDBRefusal() take or refuse it; a refusal is reported and the rows are
 * rebuilt. List entries are checked ahead with takes(), which runs the same Change on a copy.
 */
#include "CeaExtDataBlockVSHDMIItem.h"

#include "ceablockwidgets.h"
#include "ceaextdatablockvshdmirows.h"
#include "frame/vyredidinfotree.h"
#include "model/bits.h"
#include "model/cea/ceaextblock.h"
#include "model/cea/cealayout.h"
#include "model/datablock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>

namespace {

// Bytes of 3D data (HDMI_3D_LEN) the record carries: structure, mask and the entries, with kept
// the bytes of the block's entries of kinds the record has none for
// (CeaExtBlock::hdmiVSDBKept3DLength()).
unsigned length3D(const CeaHdmiVSDB &v, unsigned kept)
{
    // Multi-3D code 1 adds the two structure bytes, code 2 adds structure plus the two mask bytes,
    // other codes add none. With kept 0, code 2 and entries of size 1 and 2 the length is 4 + 1 +
    // 2 = 7.
    unsigned length = kept + (v.multi3D == 1 ? 2u : v.multi3D == 2 ? 4u : 0u);
    // A count above the array size is read only up to CeaMax3DDescriptors entries.
    for (unsigned k = 0; k < v.descriptor3DCount && k < CeaMax3DDescriptors; ++k)
        length += v.descriptors3D[k].size;
    return length;
}

unsigned freeRoom(const CeaHdmiVSDB &v)
{
    // The bytes the payload can still grow by; 0 instead of a wrapped value when the payload
    // already reaches or passes its maximum.
    return v.maxPayloadLength > v.payloadLength ? v.maxPayloadLength - v.payloadLength : 0u;
}

// HDMI_3D_LEN has five bits.
constexpr unsigned Max3DLength = 31;

// Entry row of list is no choice: shown greyed, and no key, wheel or click chooses it.
void offerNot(QComboBox *list, int row)
{
    // Disabling works through the QStandardItemModel that QComboBox builds by default; with
    // another model, or a row past its end, the entry is left as it is.
    auto *entries = qobject_cast<QStandardItemModel *>(list->model());
    if (QStandardItem *entry = entries ? entries->item(row) : nullptr)
        entry->setEnabled(false);
}

// Parts and what they take out with them when switched off; kept as for length3D().
void dropExtCaps(CeaHdmiVSDB &v, unsigned kept)
{
    // Nothing is taken out when the HDMI video part is absent. Otherwise its two header bytes, the
    // HDMI VICs and every 3D byte leave the payload: 2 VICs and a 3D length of 6 remove 10 bytes.
    if (!v.hdmiVideoPresent)
        return;
    v.payloadLength -= 2u + v.hdmiVicCount + length3D(v, kept);
    // A default record supplies the cleared arrays, so every VIC and 3D entry goes back to its
    // default value.
    const CeaHdmiVSDB zero;
    v.hdmiVideoPresent = false;
    v.imageSize = 0;
    v.present3D = false;
    v.multi3D = 0;
    v.structure3D = 0;
    v.mask3D = 0;
    v.hdmiVicCount = 0;
    v.descriptor3DCount = 0;
    std::copy(std::begin(zero.descriptors3D), std::end(zero.descriptors3D), v.descriptors3D);
    std::copy(std::begin(zero.hdmiVics), std::end(zero.hdmiVics), v.hdmiVics);
}

void dropLatencyPair(CeaHdmiVSDB &v, bool &present, unsigned first)
{
    // A pair already off takes nothing out, so a second drop changes nothing.
    if (!present)
        return;
    present = false;
    v.payloadLength -= 2;
    // Clears the video entry at first and the audio entry at first + 1, both to no data and 0 ms.
    for (unsigned k = first; k < first + 2; ++k) {
        v.latencyState[k] = CeaLatencyNoData;
        v.latencyMs[k] = 0;
    }
}

void dropLatency(CeaHdmiVSDB &v, unsigned /*kept*/)
{
    // The interlaced pair exists only after the progressive one.
    dropLatencyPair(v, v.interlacedLatencyPresent, CeaLatencyInterlacedVideo);
    dropLatencyPair(v, v.latencyPresent, CeaLatencyVideo);
}

// Each drop function first drops every part after its own, so switching off an early part takes
// all later ones with it: dropFeatures runs dropClockRate, which runs dropFlags, which runs
// dropExtCaps and dropLatency before removing its own byte.
void dropFlags(CeaHdmiVSDB &v, unsigned kept)
{
    dropExtCaps(v, kept);
    dropLatency(v, kept);
    if (!v.contentTypePresent)
        return;
    v.contentTypePresent = false;
    v.payloadLength -= 1;
    v.cnc0 = v.cnc1 = v.cnc2 = v.cnc3 = false;
}

void dropClockRate(CeaHdmiVSDB &v, unsigned kept)
{
    dropFlags(v, kept);
    if (!v.maxTmdsClockPresent)
        return;
    v.maxTmdsClockPresent = false;
    v.payloadLength -= 1;
    v.maxTmdsClock = 0;
}

void dropFeatures(CeaHdmiVSDB &v, unsigned kept)
{
    dropClockRate(v, kept);
    if (!v.flagsPresent)
        return;
    v.flagsPresent = false;
    v.payloadLength -= 1;
    v.dviDualLink = v.supportsAI = v.deepColor30 = v.deepColor36 = v.deepColor48 = v.deepColorY444 =
        false;
}

// Unlike dropLatency(), only the interlaced pair goes; the progressive pair stays.
void dropInterlaced(CeaHdmiVSDB &v, unsigned /*kept*/)
{
    dropLatencyPair(v, v.interlacedLatencyPresent, CeaLatencyInterlacedVideo);
}

// The optional parts, indexed by CeaExtDataBlockVSHDMIItem::Part (PartFeatures ... PartExtCaps):
// the flag that says the part is present, the bytes it takes when switched on, and what
// switching it off takes out.
struct PartRule
{
    unsigned code; // the field code of the part's group row
    bool CeaHdmiVSDB::*flag;
    unsigned size;
    void (*drop)(CeaHdmiVSDB &, unsigned kept);
};

// setPresence() indexes this table by Part, so its order must follow the Part values; sizes are
// one byte each for features, clock and flags, two per latency pair and two for the HDMI video
// part's header.
const PartRule PartRules[] = {
    {CeaFieldHdmiFeatures, &CeaHdmiVSDB::flagsPresent, 1, dropFeatures},
    {CeaFieldHdmiClockRate, &CeaHdmiVSDB::maxTmdsClockPresent, 1, dropClockRate},
    {CeaFieldHdmiFlags, &CeaHdmiVSDB::contentTypePresent, 1, dropFlags},
    {CeaFieldHdmiLatency, &CeaHdmiVSDB::latencyPresent, 2, dropLatency},
    {CeaFieldHdmiInterlacedLatency, &CeaHdmiVSDB::interlacedLatencyPresent, 2, dropInterlaced},
    {CeaFieldHdmiExtCaps, &CeaHdmiVSDB::hdmiVideoPresent, 2, dropExtCaps},
};

// The rows of the latency fields, by CeaLatencyField.
const unsigned LatencyFieldCodes[4] = {CeaFieldHdmiLatencyVideo, CeaFieldHdmiLatencyAudio,
                                       CeaFieldHdmiInterlacedVideo, CeaFieldHdmiInterlacedAudio};

// A CEA row for VIC v, or null for 0 and VICs above 64 (the 3D mask covers those only).
const CeaVideoMode *ceaMode(unsigned vic)
{
    // GetCeaVideoMode() counts from 0, so VIC 1 is its row 0.
    return vic >= 1 && vic <= 64 ? DataBlock::GetCeaVideoMode(vic - 1) : nullptr;
}

} // namespace

CeaExtDataBlockVSHDMIItem::CeaExtDataBlockVSHDMIItem(unsigned int fieldCode, unsigned int index,
                                                     CeaExtBlock *block, unsigned char *image)
    : CeaExtDataBlockItem(fieldCode, index, block, image)
{
    setText(VyrEdidColumn::Property, tr("HDMI Vendor Specific Data Block"));
}

bool CeaExtDataBlockVSHDMIItem::InitItems()
{
    // Rows are built before the relay is set up, so the first build does not wait for a
    // notification.
    updateBlockData();
    // The 3D rows name the first 16 SVDs of the video data block: an edit there renames them.
    if (auto *tree = qobject_cast<VyrEdidInfoTree *>(treeWidget()))
        relay(tree, &VyrEdidInfoTree::edidDataChanged, [this]() {
            // Rebuilds only when the HDMI video part is shown and an SVD title really changed; any
            // other edit of the EDID leaves these rows and their open editors alone.
            if (!m_vsdb.hdmiVideoPresent || svdTitles() == m_svdTitles)
                return;
            m_svdTitles = svdTitles(); // a nested notification rebuilds nothing more
            updateBlockData();
        });
    return true;
}

QStringList CeaExtDataBlockVSHDMIItem::svdTitles() const
{
    CeaSVDDataBlock svds;
    if (m_block)
        m_block->GetAllSVDs(&svds);
    QStringList titles;
    // Up to 16 titles, one per SVD in order; an SVD whose VIC is 0 or above 64 gets the non-CEA
    // title.
    for (unsigned k = 0; k < qMin(svds.count, 16u); ++k) {
        const CeaVideoMode *mode = ceaMode(svds.svd[k].vic);
        titles << (mode ? tr("%1x%2%3 @ %4Hz")
                              .arg(mode->width)
                              .arg(mode->height)
                              .arg(mode->progressive ? QStringLiteral("p") : QStringLiteral("i"))
                              .arg(mode->refreshRate)
                        : tr("Non-CEA Timing"));
    }
    return titles;
}

QList<EdidItemLocation> CeaExtDataBlockVSHDMIItem::GetItemLocations() const
{
    return m_block ? m_block->GetHdmiVSDBLocation(CeaFieldWhole, m_index, 0, m_bytes)
                   : QList<EdidItemLocation>();
}

namespace {

using Item = CeaExtDataBlockVSHDMIItem;
using FeatureRow = CeaExtDataBlockVSHDMIFeauturesItem;
using ClockRow = CeaExtDataBlockVSHDMIClockRateItem;
using FlagRow = CeaExtDataBlockVSHDMIFlagsItem;
using LatencyRow = CeaExtDataBlockVSHDMILatencyItem;
using CapsRow = CeaExtDataBlockVSHDMIExtCapsItem;

// Puts row under parent and lets it title itself.
template <typename Row> Row *adopt(QTreeWidgetItem *parent, Row *row)
{
    // The row is put under its parent before InitItems(), so it already sits in the tree when it
    // places its editors.
    parent->addChild(row);
    row->InitItems();
    return row;
}

// The source physical address: field code, record nibble.
struct AddressRow
{
    unsigned code;
    quint32 CeaHdmiVSDB::*field;
};

// Indexed by k in buildAddressRows(), so m_address[k] follows the order A, B, C, D.
const AddressRow AddressRows[] = {
    {CeaFieldHdmiAddressA, &CeaHdmiVSDB::physicalA},
    {CeaFieldHdmiAddressB, &CeaHdmiVSDB::physicalB},
    {CeaFieldHdmiAddressC, &CeaHdmiVSDB::physicalC},
    {CeaFieldHdmiAddressD, &CeaHdmiVSDB::physicalD},
};

using Toggle = void (Item::*)(bool);

// A check box row below a group: field code, the record flag it shows and writes.
struct CheckRow
{
    unsigned code;
    bool CeaHdmiVSDB::*flag;
};

// Byte 6.
const CheckRow FeatureChecks[] = {
    {CeaFieldHdmiDviDualLink, &CeaHdmiVSDB::dviDualLink},
    {CeaFieldHdmiSupportsAI, &CeaHdmiVSDB::supportsAI},
    {CeaFieldHdmiDeepColor30, &CeaHdmiVSDB::deepColor30},
    {CeaFieldHdmiDeepColor36, &CeaHdmiVSDB::deepColor36},
    {CeaFieldHdmiDeepColor48, &CeaHdmiVSDB::deepColor48},
    {CeaFieldHdmiDeepColorY444, &CeaHdmiVSDB::deepColorY444},
};

// Byte 8, the content types.
const CheckRow ContentChecks[] = {
    {CeaFieldHdmiCnc0, &CeaHdmiVSDB::cnc0},
    {CeaFieldHdmiCnc1, &CeaHdmiVSDB::cnc1},
    {CeaFieldHdmiCnc2, &CeaHdmiVSDB::cnc2},
    {CeaFieldHdmiCnc3, &CeaHdmiVSDB::cnc3},
};

// The 3D structure formats, by their bit in structure3D (frame packing, side-by-side,
// top-and-bottom): the field codes of their rows and their slots.
const unsigned StructureCodes[3] = {CeaFieldHdmiFramePacking, CeaFieldHdmiSideBySide,
                                    CeaFieldHdmiTopAndBottom};
// Indexed by the bit in structure3D, matching the bits 0, 1 and 2 that the three onCheck3D slots
// set.
const Toggle StructureSlots[3] = {&Item::onCheck3DFramePacking, &Item::onCheck3DSideBySide,
                                  &Item::onCheck3DTopAndBottom};

// The rows of a latency pair: its group, then its video and audio rows, in block order.
struct LatencyCodes
{
    unsigned group;
    unsigned video;
    unsigned audio;
};

const LatencyCodes LatencyPairs[] = {
    {CeaFieldHdmiLatency, CeaFieldHdmiLatencyVideo, CeaFieldHdmiLatencyAudio},
    {CeaFieldHdmiInterlacedLatency, CeaFieldHdmiInterlacedVideo, CeaFieldHdmiInterlacedAudio},
};

} // namespace

template <typename Row>
Row *CeaExtDataBlockVSHDMIItem::addRow(QTreeWidgetItem *parent, unsigned int code)
{
    // Every row gets this item's block index, block and image, and tells its field by code.
    return adopt(parent, new Row(code, m_index, m_block, m_bytes));
}

QCheckBox *CeaExtDataBlockVSHDMIItem::placeCheck(QTreeWidgetItem *row, bool checked, CheckSlot slot)
{
    // The member slot is called through its pointer, so one helper serves the check box of each
    // part.
    return placeCheckBox(row, checked, [this, slot](bool s) { (this->*slot)(s); });
}

template <typename Row, typename Checks>
QCheckBox *CeaExtDataBlockVSHDMIItem::addCheckGroup(unsigned int code, bool present, CheckSlot slot,
                                                    const Checks &checks)
{
    // The group's own box switches the part on or off; its flag rows exist only while the part is
    // present, and each writes its own flag through editFlag().
    auto *group = addRow<Row>(this, code);
    QCheckBox *box = placeCheck(group, present, slot);
    if (present)
        for (const CheckRow &r : checks)
            placeCheckBox(
                addRow<Row>(group, r.code), m_vsdb.*r.flag,
                [this, code = r.code, flag = r.flag](bool s) { editFlag(code, flag, s); });
    return box;
}

void CeaExtDataBlockVSHDMIItem::updateBlockData()
{
    // The record is reset first so that, without a block, the rows show a default record rather
    // than the last one read.
    m_vsdb = CeaHdmiVSDB();
    if (m_block)
        m_block->GetHdmiVSDB(m_index, &m_vsdb);
    // Old rows are removed before buildRows() adds the new ones.
    removeChildRows();
    buildRows();
    // A block that announces more bytes than it holds is kept as read: it takes no edit, and its
    // rows show it read-only, saying why.
    if (m_block && m_block->hdmiVSDBRefusal(m_index, m_vsdb) == CeaHdmiWriteCut)
        disableEditorsBelow(refusalReason(CeaHdmiWriteCut, 0));
}

void CeaExtDataBlockVSHDMIItem::buildRows()
{
    const CeaHdmiVSDB &v = m_vsdb;
    buildAddressRows();
    // Each optional part exists only while the part before it does.
    m_features = addCheckGroup<FeatureRow>(CeaFieldHdmiFeatures, v.flagsPresent,
                                           &Item::onCheckFeatures, FeatureChecks);
    // buildClockRows() returns false when the clock part is off, and then nothing after it is
    // built.
    if (!v.flagsPresent || !buildClockRows())
        return;
    m_flags = addCheckGroup<FlagRow>(CeaFieldHdmiFlags, v.contentTypePresent, &Item::onCheckFlags,
                                     ContentChecks);
    // Both latency groups and the HDMI video part follow only the content flags part.
    if (!v.contentTypePresent)
        return;
    // Both latency groups are shown once the flags part is present; setPresence() switches the
    // interlaced one on only after the progressive one.
    m_latency = buildLatencyRows(CeaFieldHdmiLatency, v.latencyPresent, CeaLatencyVideo,
                                 &Item::onCheckLatency);
    m_latencyI = buildLatencyRows(CeaFieldHdmiInterlacedLatency, v.interlacedLatencyPresent,
                                  CeaLatencyInterlacedVideo, &Item::onCheckLatencyI);
    // HDMI video part.
    auto *caps = addRow<CapsRow>(this, CeaFieldHdmiExtCaps);
    m_extCaps = placeCheck(caps, v.hdmiVideoPresent, &Item::onCheckExtCaps);
    if (v.hdmiVideoPresent)
        build3DRows(caps, v);
}

void CeaExtDataBlockVSHDMIItem::buildAddressRows()
{
    // A group row for the address, with one row per nibble below it.
    auto *spa = addRow<CeaExtDataBlockVSHDMISubItem>(this, CeaFieldHdmiAddress);
    for (unsigned k = 0; k < 4; ++k) {
        const AddressRow &a = AddressRows[k];
        auto *r = addRow<CeaExtDataBlockVSHDMISubItem>(spa, a.code);
        const auto field = a.field;
        // Bytes 4 and 5 hold A.B and C.D: payload bytes 0 and 1.
        const unsigned payloadByte = k / 2;
        // A nibble whose payload byte the block does not hold shows empty and absent; a block
        // holding only payload byte 0 shows A and B but not C and D.
        const bool held = m_block && m_block->holdsPayloadByte(m_index, payloadByte);
        // The validator keeps input to one nibble, 0 to 15; editNumber() writes it when editing
        // ends.
        m_address[k] =
            placeLineEdit(r, held ? QString::number(m_vsdb.*field) : QString(), QString(),
                          [this, k, a]() { editNumber(a.code, m_address[k], a.field); });
        m_address[k]->setValidator(intValidator(0, 15, m_address[k]));
        if (!held)
            showAbsent(r, m_address[k], payloadByteText(payloadByte));
    }
}

bool CeaExtDataBlockVSHDMIItem::buildClockRows()
{
    const CeaHdmiVSDB &v = m_vsdb;
    auto *clock = addRow<ClockRow>(this, CeaFieldHdmiClockRate);
    // A check box on the group switches the clock byte on or off; its value row exists only while
    // it is on.
    m_clockRate = placeCheck(clock, v.maxTmdsClockPresent, &Item::onCheckClockRate);
    if (!v.maxTmdsClockPresent)
        return false;
    m_tmds =
        placeLineEdit(addRow<ClockRow>(clock, CeaFieldHdmiMaxTmdsClock),
                      QString::number(v.maxTmdsClock), QString(), [this]() { onEditClockRate(); });
    m_tmds->setValidator(intValidator(0, 1275, m_tmds));
    return true;
}

QCheckBox *CeaExtDataBlockVSHDMIItem::buildLatencyRows(unsigned int groupCode, bool present,
                                                       unsigned int firstField, CheckSlot slot)
{
    auto *group = addRow<LatencyRow>(this, groupCode);
    QCheckBox *box = placeCheck(group, present, slot);
    if (!present)
        return box;
    // Video before audio, as the block stores them.
    for (const LatencyCodes &codes : LatencyPairs) {
        // LatencyPairs holds both groups; only the one matching groupCode adds its rows, video
        // then audio.
        if (codes.group != groupCode)
            continue;
        placeLatencyWidget(addRow<LatencyRow>(group, codes.video), firstField);
        placeLatencyWidget(addRow<LatencyRow>(group, codes.audio), firstField + 1);
    }
    return box;
}

void CeaExtDataBlockVSHDMIItem::placeLatencyWidget(QTreeWidgetItem *row, unsigned int field)
{
    const CeaHdmiVSDB &v = m_vsdb;
    auto *widget = new CeaAudioVideoWidget;
    widget->comboBox()->addItems({tr("No Data"), tr("Not Supported"), tr("Latency in ms")});
    // The entry is chosen by the stored state code itself, so the order of the three entries must
    // follow the state codes.
    widget->comboBox()->setCurrentIndex(static_cast<int>(v.latencyState[field]));
    widget->lineEdit()->setText(QString::number(v.latencyMs[field]));
    widget->lineEdit()->setValidator(intValidator(0, 506, widget->lineEdit()));
    // The milliseconds field is editable only for a valid latency.
    widget->lineEdit()->setEnabled(v.latencyState[field] == CeaLatencyValid);
    // Cleared so that editLatency() can tell a typed value from the one placed here.
    widget->lineEdit()->setModified(false);
    placeWidget(row, VyrEdidColumn::Value, widget);
    // Kept by field so that editLatency() finds the widget that finished editing.
    m_latencyWidgets[field] = widget;
    relay(widget, &CeaAudioVideoWidget::editFinished, [this, field]() { editLatency(field); });
}

CeaHdmiVSDB CeaExtDataBlockVSHDMIItem::vsdbAsRead() const
{
    CeaHdmiVSDB read;
    const CeaExtBlock *block = asRead(m_block);
    // A default record comes back when the block as read held no HDMI block at this index, or no
    // block as read is there.
    if (block && block->GetDataBlockID(m_index) == CeaBlockHdmiVsdb)
        block->GetHdmiVSDB(m_index, &read);
    return read;
}

void CeaExtDataBlockVSHDMIItem::build3DRows(QTreeWidgetItem *caps, const CeaHdmiVSDB &v)
{
    placeComboBox(addRow<CapsRow>(caps, CeaFieldHdmiImageSize),
                  {tr("No Data"), tr("Defines Aspect Ratio"), tr("Defines Size in 1cm units"),
                   tr("Defines Size in 5cm units")},
                  static_cast<int>(v.imageSize), [this](int s) { onComboImageSizeType(s); });
    placeCheckBox(addRow<CapsRow>(caps, CeaFieldHdmiPresent3D), v.present3D,
                  [this](bool s) { onCheckSupport3D(s); });
    auto *multi = addRow<CapsRow>(caps, CeaFieldHdmiMulti3D);
    const QStringList multiEntries{tr("No Multi 3D Support"), tr("All 16 VICs"),
                                   tr("Selected 16 VICs")};
    // The reserved code read stays offered in the rows built anew after another choice.
    const CeaHdmiVSDB read = vsdbAsRead();
    // When the block as read had no HDMI video part, the stored code is taken as the read one, so
    // no extra entry is kept.
    const unsigned int readMulti = read.hdmiVideoPresent ? read.multi3D : v.multi3D;
    QComboBox *multiList = placeCodeList(multi, multiEntries, v.multi3D, readMulti,
                                         [this](int code) { onComboMulti3D(code); });
    // A code the block has no room for, or that would move bytes no row shows, is no choice; the
    // stored one and the one read stay.
    for (int code = 0; code < multiEntries.size(); ++code) {
        const auto wanted = static_cast<unsigned int>(code);
        // takes() runs the change on a copy; the predicate also checks that multi3DChange() really
        // set the code, since it leaves the record unchanged when HDMI_3D_LEN would pass 31.
        if (wanted != v.multi3D && wanted != readMulti
            && !takes(multi3DChange(wanted),
                      [wanted](const CeaHdmiVSDB &r) { return r.multi3D == wanted; }))
            offerNot(multiList, code);
    }

    // The 3D mask and the 2D VIC order address the first 16 SVDs of the extension.
    CeaSVDDataBlock svds;
    if (m_block)
        m_block->GetAllSVDs(&svds);
    const unsigned svdCount = qMin(svds.count, 16u);
    // Recorded so that the relay in InitItems() compares later titles with the ones these rows
    // show.
    m_svdTitles = svdTitles();
    const QStringList modeTexts = vicOrderTexts(svds, svdCount);
    // Structure rows for codes 1 and 2, mask rows for 2 only; the reserved code 3 shows neither.
    if (v.multi3D == 1 || v.multi3D == 2)
        buildStructureRows(multi, v);
    if (v.multi3D == 2)
        buildMaskRows(multi, v, svdCount);
    build3DEntryRows(caps, v, modeTexts, svdCount);
    buildVicRows(caps, v);
}

QStringList CeaExtDataBlockVSHDMIItem::vicOrderTexts(const CeaSVDDataBlock &svds,
                                                     unsigned int svdCount) const
{
    QStringList texts;
    for (unsigned k = 0; k < svdCount; ++k) {
        const CeaVideoMode *mode = ceaMode(svds.svd[k].vic);
        if (!mode) {
            texts << tr("Non-CEA Timing");
            continue;
        }
        const QString scan = mode->progressive ? QStringLiteral("p") : QStringLiteral("i");
        texts << tr("%1. %2x%3%4@%5Hz")
                     .arg(k, 2)
                     .arg(mode->width)
                     .arg(mode->height)
                     .arg(scan)
                     .arg(mode->refreshRate);
    }
    return texts;
}

void CeaExtDataBlockVSHDMIItem::buildStructureRows(QTreeWidgetItem *multi, const CeaHdmiVSDB &v)
{
    auto *formats = addRow<CapsRow>(multi, CeaFieldHdmiStructure3D);
    for (unsigned k = 0; k < 3; ++k)
        placeCheck(addRow<CapsRow>(formats, StructureCodes[k]), bit(v.structure3D, k) != 0,
                   StructureSlots[k]);
}

void CeaExtDataBlockVSHDMIItem::buildMaskRows(QTreeWidgetItem *multi, const CeaHdmiVSDB &v,
                                              unsigned int svdCount)
{
    auto *modes = addRow<CapsRow>(multi, CeaFieldHdmiMask3D);
    for (unsigned k = 0; k < svdCount; ++k) {
        auto *r = adopt(modes, new CeaExtDataBlockVSHDMIMulti3DModeItem(
                                   CeaFieldHdmiMaskBit, m_index, k, m_block, m_bytes));
        r->setText(VyrEdidColumn::Property, m_svdTitles[static_cast<int>(k)]);
        r->setFlags(r->flags() | Qt::ItemIsUserCheckable);
        r->setCheckState(VyrEdidColumn::Property, bit(v.mask3D, k) ? Qt::Checked : Qt::Unchecked);
        relay(r, &CeaExtDataBlockVSHDMIMulti3DModeItem::itemCheckStateChanged,
              [this](bool state, unsigned int index) { onCheckMulti3dMode(state, index); });
    }
}

void CeaExtDataBlockVSHDMIItem::build3DEntryRows(QTreeWidgetItem *caps, const CeaHdmiVSDB &v,
                                                 const QStringList &modeTexts,
                                                 unsigned int svdCount)
{
    // One byte each more, while HDMI_3D_LEN and the record hold them.
    const unsigned length = length3D(v, kept3DLength());
    // Entries that can still be added: the least of the free payload room, what HDMI_3D_LEN can
    // still take and the free record slots. Room 10, length 28 and 2 free slots give min(10, 3, 2)
    // = 2.
    const unsigned more3D =
        qMin(qMin(freeRoom(v), Max3DLength > length ? Max3DLength - length : 0u),
             CeaMax3DDescriptors - v.descriptor3DCount);
    auto *entries = addRow<CapsRow>(caps, CeaFieldHdmiExtended3D);
    m_ext3DCount = placeComboBox(entries, QStringList(), -1,
                                 [this](int row) { onExt3DItemCountChanged(row); });
    // The counts the block takes now, the stored one and the one read.
    const unsigned int readCount = vsdbAsRead().descriptor3DCount;
    QList<unsigned int> counts;
    // Candidates run up to that limit or the count read, whichever is higher, so a read count
    // beyond today's room stays offered.
    for (unsigned int n = 0; n <= qMax(v.descriptor3DCount + more3D, readCount); ++n) {
        if (n == v.descriptor3DCount || n == readCount
            || takes(ext3DCountChange(n),
                     [n](const CeaHdmiVSDB &r) { return r.descriptor3DCount == n; }))
            counts << n;
    }
    fillValues(m_ext3DCount, counts, v.descriptor3DCount,
               [](unsigned int n) { return QString::number(n); });
    for (unsigned k = 0; k < v.descriptor3DCount; ++k) {
        auto *r = adopt(entries, new CeaExtDataBlockVSHDMI3DSupportItem(
                                     CeaFieldHdmi3DEntry, m_index, k, m_block, m_bytes));
        auto *widget = new3DEntryWidget(k, modeTexts, svdCount);
        placeWidget(r, VyrEdidColumn::Value, widget);
        relay(widget, &CeaExt3dWidget::modeChanged,
              [this](unsigned int i, int s) { onExt3DItemModeChanged(i, s); });
        relay(widget, &CeaExt3dWidget::optionChanged,
              [this](unsigned int i, int s) { onExt3DItemOptionChanged(i, s); });
        relay(widget, &CeaExt3dWidget::valueChanged,
              [this](unsigned int i, const QString &text) { onExt3DItemValueChanged(i, text); });
    }
}

CeaExt3dWidget *CeaExtDataBlockVSHDMIItem::new3DEntryWidget(unsigned int k,
                                                            const QStringList &modeTexts,
                                                            unsigned int svdCount)
{
    // The entry is read from m_vsdb, so the widget shows the record of the last rebuild.
    const CeaHdmi3DDescriptor &entry = m_vsdb.descriptors3D[k];
    auto *widget = new CeaExt3dWidget(k);
    refillComboBox(widget->modeComboBox(), modeTexts,
                   ComboRows::byCode(entry.vicOrder, static_cast<int>(svdCount)));
    const CeaHdmiVSDB read = vsdbAsRead();
    if (k < read.descriptor3DCount)
        ComboRows::offerRead(
            widget->modeComboBox(),
            ComboRows::byCode(read.descriptors3D[k].vicOrder, static_cast<int>(svdCount)));
    // The option index is the kind minus CeaHdmi3DFramePacking; a kind outside the three gives -1,
    // so no entry is chosen.
    refillComboBox(widget->optionComboBox(),
                   {tr("Frame Packing"), tr("Side-by-Side"), tr("Top-and-Bottom")},
                   entry.kind >= CeaHdmi3DFramePacking && entry.kind <= CeaHdmi3DTopAndBottom
                       ? static_cast<int>(entry.kind - CeaHdmi3DFramePacking)
                       : -1);
    // A structure the block has no room for is no choice; the stored one and the one read stay.
    const unsigned int readKind =
        k < read.descriptor3DCount ? read.descriptors3D[k].kind : entry.kind;
    for (unsigned int option = 0; option < 3; ++option) {
        const unsigned int kind = CeaHdmi3DFramePacking + option;
        if (kind != entry.kind && kind != readKind
            && !takes(ext3DOptionChange(k, option),
                      [k, kind](const CeaHdmiVSDB &r) { return r.descriptors3D[k].kind == kind; }))
            offerNot(widget->optionComboBox(), static_cast<int>(option));
    }
    // Only the side-by-side half kind carries a detail nibble, shown and editable; the other kinds
    // show an empty, disabled field.
    const bool sideBySide = entry.kind == CeaHdmi3DSideBySideHalf;
    widget->lineEdit()->setText(sideBySide ? QString::number(entry.detail) : QString());
    widget->lineEdit()->setEnabled(sideBySide);
    widget->lineEdit()->setValidator(intValidator(0, 15, widget->lineEdit()));
    return widget;
}

void CeaExtDataBlockVSHDMIItem::buildVicRows(QTreeWidgetItem *caps, const CeaHdmiVSDB &v)
{
    // HDMI_VIC_LEN has three bits.
    auto *vics = addRow<CapsRow>(caps, CeaFieldHdmiVics);
    m_vicCount =
        placeComboBox(vics, QStringList(), -1, [this](int row) { onExtVicItemCountChanged(row); });
    // The counts the block takes now, the stored one and the one read.
    const unsigned int readCount = vsdbAsRead().hdmiVicCount;
    // VIC counts run up to the stored count plus the free room, capped at the record's VIC slots,
    // or to the count read if that is higher.
    const unsigned int last = qMax(qMin(v.hdmiVicCount + freeRoom(v), CeaMaxHdmiVics), readCount);
    QList<unsigned int> counts;
    for (unsigned int n = 0; n <= last; ++n) {
        if (n == v.hdmiVicCount || n == readCount
            || takes(vicCountChange(n), [n](const CeaHdmiVSDB &r) { return r.hdmiVicCount == n; }))
            counts << n;
    }
    fillValues(m_vicCount, counts, v.hdmiVicCount,
               [](unsigned int n) { return QString::number(n); });
    QStringList vicTexts;
    // Entry i holds HDMI VIC i + 1; a VIC without a mode row gets an empty text.
    for (unsigned vic = 1; vic <= 4; ++vic) {
        const CeaHdmiVideoMode *mode = DataBlock::GetCeaHDMIVideoMode(vic - 1);
        vicTexts << (mode ? tr("[%1] %2x%3p@%4Hz")
                                .arg(vic)
                                .arg(mode->width)
                                .arg(mode->height)
                                .arg(mode->refreshRate)
                          : QString());
    }
    const CeaHdmiVSDB read = vsdbAsRead();
    for (unsigned k = 0; k < v.hdmiVicCount && k < CeaMaxHdmiVics; ++k) {
        const unsigned vic = v.hdmiVics[k].hdmiVic;
        auto *vicRow = adopt(vics, new CapsRow(CeaFieldHdmiVic, m_index, m_block, m_bytes, k));
        QComboBox *list = placeComboBox(
            vicRow, vicTexts,
            ComboRows::Shown{vic >= 1 && vic <= 4 ? static_cast<int>(vic - 1) : -1, vic},
            [this, k](int s, const QComboBox *chosen) {
                // A plain entry gives VIC row + 1; an entry kept for an unknown VIC hands its code
                // back through unknownCode(); no selection passes -1, which onExtVicItemChanged()
                // ignores.
                unsigned code = 0;
                if (!ComboRows::unknownCode(chosen, s, &code))
                    code = static_cast<unsigned>(s) + 1u;
                onExtVicItemChanged(k, s < 0 ? -1 : static_cast<int>(code));
            });
        // A VIC read that no entry names stays offered once another is chosen, and in the rows
        // built anew.
        ComboRows::keepUnknown(list);
        if (k < read.hdmiVicCount) {
            const unsigned readVic = read.hdmiVics[k].hdmiVic;
            ComboRows::offerRead(
                list,
                ComboRows::Shown{readVic >= 1 && readVic <= 4 ? static_cast<int>(readVic - 1) : -1,
                                 readVic});
        }
    }
}

bool CeaExtDataBlockVSHDMIItem::edit(unsigned int code,
                                     const std::function<void(CeaHdmiVSDB &)> &change, bool rebuild,
                                     unsigned int sub)
{
    if (isDetached())
        return false;
    CeaHdmiWriteRefusal refusal = CeaHdmiWriteTaken;
    // needed counts growth only: a payload going from 8 to 11 bytes gives 3, a shrink gives 0.
    unsigned int needed = 0; // bytes the record grows the block by
    const bool written = editRecord<CeaHdmiVSDB>(
        m_block, &CeaExtBlock::GetHdmiVSDB, &CeaExtBlock::SetHdmiVSDB,
        [&](CeaHdmiVSDB &v) {
            const unsigned int stored = v.payloadLength;
            change(v);
            needed = v.payloadLength > stored ? v.payloadLength - stored : 0u;
            // The change is applied first and the block judges the result; returning false tells
            // editRecord() not to write it.
            refusal = m_block->hdmiVSDBRefusal(m_index, v);
            return refusal == CeaHdmiWriteTaken;
        },
        m_index);
    if (refusal != CeaHdmiWriteTaken && !isDetached()) {
        // The editor that asked goes back to what the block holds, with every other row, and
        // the status bar says why.
        tellRefusal(fieldTitle(code, sub), refusalReason(refusal, needed));
        // After a refusal the rows are always rebuilt, so every editor goes back to what the block
        // holds.
        rebuild = true;
    }
    if (rebuild && !isDetached())
        updateBlockData();
    // Callers use the result to read the stored value back only after a taken write.
    return written;
}

QString CeaExtDataBlockVSHDMIItem::fieldTitle(unsigned int code, unsigned int sub) const
{
    using Row = CeaExtDataBlockVSHDMIRow;
    // Titles for the status bar: rows whose own title is shared get their group's title first,
    // indexed rows get their index, so the third HDMI VIC row reads as the VICs title and "#2".
    switch (code) {
    case CeaFieldHdmiLatencyVideo:
    case CeaFieldHdmiLatencyAudio:
        // "Video" and "Audio" are the rows of both latency groups.
        return QStringLiteral("%1 %2").arg(Row::titleOf(CeaFieldHdmiLatency), Row::titleOf(code));
    case CeaFieldHdmiInterlacedVideo:
    case CeaFieldHdmiInterlacedAudio:
        return QStringLiteral("%1 %2").arg(Row::titleOf(CeaFieldHdmiInterlacedLatency),
                                           Row::titleOf(code));
    case CeaFieldHdmiMaskBit:
        // A mask bit is named by its SVD's title, or by the mask group's title for an index with
        // none.
        return m_svdTitles.value(static_cast<int>(sub), Row::titleOf(CeaFieldHdmiMask3D));
    case CeaFieldHdmi3DEntry:
        return QStringLiteral("%1 #%2").arg(Row::titleOf(CeaFieldHdmiExtended3D)).arg(sub);
    case CeaFieldHdmiVic:
        return QStringLiteral("%1 #%2").arg(Row::titleOf(CeaFieldHdmiVics)).arg(sub);
    default:
        return Row::titleOf(code);
    }
}

unsigned int CeaExtDataBlockVSHDMIItem::kept3DLength() const
{
    // Without a block no 3D bytes are kept.
    return m_block ? m_block->hdmiVSDBKept3DLength(m_index) : 0u;
}

bool CeaExtDataBlockVSHDMIItem::takes(const Change &change,
                                      const std::function<bool(const CeaHdmiVSDB &)> &made) const
{
    if (!m_block)
        return false;
    // The change runs on a fresh copy from the block, never on m_vsdb, so a check writes nothing.
    CeaHdmiVSDB v;
    m_block->GetHdmiVSDB(m_index, &v);
    change(v);
    // made() checks that the change reached the wanted value, since the Change functions return
    // early, leaving the record as it was, when HDMI_3D_LEN would pass 31.
    return made(v) && m_block->hdmiVSDBRefusal(m_index, v) == CeaHdmiWriteTaken;
}

QString CeaExtDataBlockVSHDMIItem::refusalReason(CeaHdmiWriteRefusal why, unsigned int needed) const
{
    // needed is used only for the no-room reason; the other reasons take it from the block.
    if (why == CeaHdmiWriteNoRoom)
        return noRoomReason(needed);
    if (why == CeaHdmiWriteTooLong)
        return aboveMostReason();
    if (why == CeaHdmiWriteCut) {
        const CeaDataBlockEntry *entry = m_block->dataBlockEntry(m_index);
        return tr("the HDMI Vendor Specific Data Block announces more bytes than its length of %1 "
                  "holds; it is kept as it was read")
            .arg(entry ? entry->size - 1 : 0u);
    }
    if (why == CeaHdmiWriteMovesUnshown) {
        // Bytes after the block's parts, or after the data blocks.
        CeaExtBlock::UnshownRun run = m_block->hdmiVSDBUnshownBytes(m_index);
        // When the block itself has no unshown run, the run in the way is taken from after the
        // data blocks.
        if (run.length == 0)
            run = m_block->unshownInTheWay(false);
        return keptBytesReason(run);
    }
    return tr("the HDMI Vendor Specific Data Block does not take it");
}

void CeaExtDataBlockVSHDMIItem::editNumber(unsigned int code, QLineEdit *edit,
                                           unsigned CeaHdmiVSDB::*field)
{
    bool ok = false;
    // Decimal only; empty or non-numeric text writes nothing.
    const unsigned value = edit ? edit->text().toUInt(&ok, 10) : 0u;
    if (!ok)
        return;
    // The block may store another value (the TMDS clock in 5 MHz steps); a refused write built
    // the rows again.
    if (this->edit(code, [&](CeaHdmiVSDB &v) { v.*field = value; }))
        showStored(edit, [field](const CeaHdmiVSDB &stored) { return stored.*field; });
}

void CeaExtDataBlockVSHDMIItem::showStored(
    QLineEdit *edit, const std::function<unsigned(const CeaHdmiVSDB &)> &value)
{
    if (isDetached() || !m_block)
        return;
    // m_vsdb is refreshed from the block so that later comparisons, such as the state check in
    // editLatency(), see the stored values.
    m_block->GetHdmiVSDB(m_index, &m_vsdb);
    setEditorText(edit, QString::number(value(m_vsdb)));
}

void CeaExtDataBlockVSHDMIItem::editFlag(unsigned int code, bool CeaHdmiVSDB::*flag, bool state)
{
    edit(code, [flag, state](CeaHdmiVSDB &v) { v.*flag = state; });
}

void CeaExtDataBlockVSHDMIItem::onEditSPA_A()
{
    // Named slots that hand the field's code and record member to editNumber() or editFlag(); the
    // rows built above call the same helpers through lambdas.
    editNumber(CeaFieldHdmiAddressA, m_address[0], &CeaHdmiVSDB::physicalA);
}

void CeaExtDataBlockVSHDMIItem::onEditSPA_B()
{
    editNumber(CeaFieldHdmiAddressB, m_address[1], &CeaHdmiVSDB::physicalB);
}

void CeaExtDataBlockVSHDMIItem::onEditSPA_C()
{
    editNumber(CeaFieldHdmiAddressC, m_address[2], &CeaHdmiVSDB::physicalC);
}

void CeaExtDataBlockVSHDMIItem::onEditSPA_D()
{
    editNumber(CeaFieldHdmiAddressD, m_address[3], &CeaHdmiVSDB::physicalD);
}

void CeaExtDataBlockVSHDMIItem::onCheckFeatureDVI_DL(bool state)
{
    editFlag(CeaFieldHdmiDviDualLink, &CeaHdmiVSDB::dviDualLink, state);
}

void CeaExtDataBlockVSHDMIItem::onCheckFeatureAI(bool state)
{
    editFlag(CeaFieldHdmiSupportsAI, &CeaHdmiVSDB::supportsAI, state);
}

void CeaExtDataBlockVSHDMIItem::onCheckFeature30bpp(bool state)
{
    editFlag(CeaFieldHdmiDeepColor30, &CeaHdmiVSDB::deepColor30, state);
}

void CeaExtDataBlockVSHDMIItem::onCheckFeature36bpp(bool state)
{
    editFlag(CeaFieldHdmiDeepColor36, &CeaHdmiVSDB::deepColor36, state);
}

void CeaExtDataBlockVSHDMIItem::onCheckFeature48bpp(bool state)
{
    editFlag(CeaFieldHdmiDeepColor48, &CeaHdmiVSDB::deepColor48, state);
}

void CeaExtDataBlockVSHDMIItem::onCheckFeatureYCbCr444(bool state)
{
    editFlag(CeaFieldHdmiDeepColorY444, &CeaHdmiVSDB::deepColorY444, state);
}

void CeaExtDataBlockVSHDMIItem::onEditClockRate()
{
    editNumber(CeaFieldHdmiMaxTmdsClock, m_tmds, &CeaHdmiVSDB::maxTmdsClock);
}

void CeaExtDataBlockVSHDMIItem::onCheckFlagsCN0(bool state)
{
    editFlag(CeaFieldHdmiCnc0, &CeaHdmiVSDB::cnc0, state);
}

void CeaExtDataBlockVSHDMIItem::onCheckFlagsCN1(bool state)
{
    editFlag(CeaFieldHdmiCnc1, &CeaHdmiVSDB::cnc1, state);
}

void CeaExtDataBlockVSHDMIItem::onCheckFlagsCN2(bool state)
{
    editFlag(CeaFieldHdmiCnc2, &CeaHdmiVSDB::cnc2, state);
}

void CeaExtDataBlockVSHDMIItem::onCheckFlagsCN3(bool state)
{
    editFlag(CeaFieldHdmiCnc3, &CeaHdmiVSDB::cnc3, state);
}

void CeaExtDataBlockVSHDMIItem::editLatency(unsigned int field)
{
    // A field above 3 has no widget.
    CeaAudioVideoWidget *widget = field < 4 ? m_latencyWidgets[field] : nullptr;
    if (!widget || isDetached())
        return;
    const int state = widget->comboBox()->currentIndex();
    QLineEdit *ms = widget->lineEdit();
    // The milliseconds field follows the chosen state each time, even when nothing gets written.
    ms->setEnabled(state == CeaLatencyValid);
    // -1 means no entry is chosen.
    if (state < 0)
        return;
    // Leaving the value without a change writes nothing.
    if (static_cast<unsigned>(state) == m_vsdb.latencyState[field] && !ms->isModified())
        return;
    unsigned value = 0;
    // The text is parsed only for a valid state; the other states write 0 ms.
    if (state == CeaLatencyValid) {
        bool ok = false;
        value = ms->text().toUInt(&ok, 10);
        if (!ok)
            return;
    }
    // Clearing the modified mark and storing the state in m_vsdb before the write make a second
    // editFinished without a further change write nothing.
    ms->setModified(false);
    m_vsdb.latencyState[field] = static_cast<unsigned>(state);
    const bool written = edit(LatencyFieldCodes[field], [&](CeaHdmiVSDB &v) {
        v.latencyState[field] = static_cast<unsigned>(state);
        v.latencyMs[field] = value;
    });
    // The block stores latencies in 2 ms steps (153 ms reads back as 154), and none without a
    // valid state; a refused write built the rows again.
    if (written)
        showStored(ms, [field](const CeaHdmiVSDB &stored) { return stored.latencyMs[field]; });
}

void CeaExtDataBlockVSHDMIItem::onVideoWidgetL()
{
    editLatency(CeaLatencyVideo);
}

void CeaExtDataBlockVSHDMIItem::onAudioWidgetL()
{
    editLatency(CeaLatencyAudio);
}

void CeaExtDataBlockVSHDMIItem::onVideoWidgetLI()
{
    editLatency(CeaLatencyInterlacedVideo);
}

void CeaExtDataBlockVSHDMIItem::onAudioWidgetLI()
{
    editLatency(CeaLatencyInterlacedAudio);
}

void CeaExtDataBlockVSHDMIItem::setPresence(Part part, bool present)
{
    // PartRules is indexed by part, so the Part values must follow the table's order.
    const PartRule &rule = PartRules[part];
    edit(
        rule.code,
        [part, present, &rule, kept = kept3DLength()](CeaHdmiVSDB &v) {
            if (!present) {
                // Switching off runs the part's drop function, which also takes out every part
                // after it.
                rule.drop(v, kept);
                return;
            }
            // The interlaced pair follows the progressive one, never stands alone.
            if (v.*rule.flag || (part == PartInterlaced && !v.latencyPresent))
                return;
            // The block refuses a part it has no room for.
            v.*rule.flag = true;
            // Switching on the latency pair with a payload of 5 bytes makes it 7; the rows are
            // always rebuilt, since a part adds or removes rows.
            v.payloadLength += rule.size;
        },
        true);
}

void CeaExtDataBlockVSHDMIItem::onCheckFeatures(bool state)
{
    setPresence(PartFeatures, state);
}

void CeaExtDataBlockVSHDMIItem::onCheckClockRate(bool state)
{
    setPresence(PartClockRate, state);
}

void CeaExtDataBlockVSHDMIItem::onCheckFlags(bool state)
{
    setPresence(PartFlags, state);
}

void CeaExtDataBlockVSHDMIItem::onCheckLatency(bool state)
{
    setPresence(PartLatency, state);
}

void CeaExtDataBlockVSHDMIItem::onCheckLatencyI(bool state)
{
    setPresence(PartInterlaced, state);
}

void CeaExtDataBlockVSHDMIItem::onCheckExtCaps(bool state)
{
    setPresence(PartExtCaps, state);
}

void CeaExtDataBlockVSHDMIItem::onComboImageSizeType(int selection)
{
    // -1 (no entry) writes nothing; the code written is the entry index.
    if (selection >= 0)
        edit(CeaFieldHdmiImageSize,
             [selection](CeaHdmiVSDB &v) { v.imageSize = static_cast<unsigned>(selection); });
}

void CeaExtDataBlockVSHDMIItem::onCheckSupport3D(bool state)
{
    editFlag(CeaFieldHdmiPresent3D, &CeaHdmiVSDB::present3D, state);
}

CeaExtDataBlockVSHDMIItem::Change CeaExtDataBlockVSHDMIItem::multi3DChange(unsigned int code) const
{
    return [code, kept = kept3DLength()](CeaHdmiVSDB &v) {
        // Bytes the 3D part takes per code: 2 for 1, 4 for 2, 0 for 0 and 3.
        auto bytes = [](unsigned c) { return c == 1 ? 2 : c == 2 ? 4 : 0; };
        const int growth = bytes(code) - bytes(v.multi3D);
        // A growth past 31 leaves the record as it was. At a length of 29, going from code 0 to 2
        // needs 33 and is skipped; going from 1 to 2 needs 31 and is applied.
        if (static_cast<int>(length3D(v, kept)) + growth > static_cast<int>(Max3DLength))
            return;
        // The block refuses a growth it has no room for.
        v.multi3D = code;
        v.payloadLength = static_cast<unsigned>(static_cast<int>(v.payloadLength) + growth);
    };
}

void CeaExtDataBlockVSHDMIItem::onComboMulti3D(int selection)
{
    // Two bits; the reserved code 3 holds neither the structure nor the mask.
    if (selection >= 0 && selection <= 3)
        edit(CeaFieldHdmiMulti3D, multi3DChange(static_cast<unsigned int>(selection)), true);
}

void CeaExtDataBlockVSHDMIItem::onCheck3DFramePacking(bool state)
{
    edit(CeaFieldHdmiFramePacking,
         [state](CeaHdmiVSDB &v) { v.structure3D = setBit(v.structure3D, 0, state); });
}

void CeaExtDataBlockVSHDMIItem::onCheck3DSideBySide(bool state)
{
    edit(CeaFieldHdmiSideBySide,
         [state](CeaHdmiVSDB &v) { v.structure3D = setBit(v.structure3D, 1, state); });
}

void CeaExtDataBlockVSHDMIItem::onCheck3DTopAndBottom(bool state)
{
    edit(CeaFieldHdmiTopAndBottom,
         [state](CeaHdmiVSDB &v) { v.structure3D = setBit(v.structure3D, 2, state); });
}

void CeaExtDataBlockVSHDMIItem::onCheckMulti3dMode(bool state, unsigned int index)
{
    // Only 16 mask bits exist; no rebuild, since the check box shows the new state already, and
    // index names the row in a refusal.
    if (index < 16)
        edit(
            CeaFieldHdmiMaskBit,
            [state, index](CeaHdmiVSDB &v) { v.mask3D = withBit(v.mask3D, index, state); }, false,
            index);
}

CeaExtDataBlockVSHDMIItem::Change
CeaExtDataBlockVSHDMIItem::ext3DCountChange(unsigned int count) const
{
    return [count, kept = kept3DLength()](CeaHdmiVSDB &v) {
        // n is capped at the record's slots.
        const unsigned n = qMin(count, CeaMax3DDescriptors);
        for (unsigned k = v.descriptor3DCount; k < n; ++k) {
            // New entries are frame packing, one byte each, added while HDMI_3D_LEN stays at most
            // 31: at a length of 30 one more is added, then the loop stops.
            if (length3D(v, kept) + 1 > Max3DLength)
                return;
            // The block refuses entries it has no room for.
            CeaHdmi3DDescriptor entry;
            entry.kind = CeaHdmi3DFramePacking;
            entry.size = 1;
            v.descriptors3D[k] = entry;
            v.descriptor3DCount = k + 1;
            v.payloadLength += 1;
        }
        // Entries above n go from the end, each giving back its own size, so a side-by-side half
        // entry returns two bytes.
        while (v.descriptor3DCount > n) {
            CeaHdmi3DDescriptor &entry = v.descriptors3D[--v.descriptor3DCount];
            v.payloadLength -= entry.size;
            entry = CeaHdmi3DDescriptor();
            entry.size = 0;
        }
    };
}

void CeaExtDataBlockVSHDMIItem::onExt3DItemCountChanged(int row)
{
    unsigned int count = 0;
    // The row's value is the count; a rebuild adds or removes the entry rows.
    if (valueAt(m_ext3DCount, row, &count))
        edit(CeaFieldHdmiExtended3D, ext3DCountChange(count), true);
}

void CeaExtDataBlockVSHDMIItem::onExt3DItemModeChanged(unsigned int index, int selection)
{
    if (selection >= 0 && index < CeaMax3DDescriptors)
        edit(
            CeaFieldHdmi3DEntry,
            [index, selection](CeaHdmiVSDB &v) {
                // vicOrder takes the index of the chosen mode entry, which is the SVD's place
                // among the first 16.
                v.descriptors3D[index].vicOrder = static_cast<unsigned>(selection);
            },
            false, index);
}

CeaExtDataBlockVSHDMIItem::Change
CeaExtDataBlockVSHDMIItem::ext3DOptionChange(unsigned int index, unsigned int selection) const
{
    return [index, selection, kept = kept3DLength()](CeaHdmiVSDB &v) {
        CeaHdmi3DDescriptor &entry = v.descriptors3D[index];
        const unsigned kind = CeaHdmi3DFramePacking + selection;
        // Side-by-side half takes two bytes, the other kinds one; a shrink is always applied.
        // Going from frame packing to side-by-side half at a length of 31 would need 32 and is
        // skipped.
        const unsigned size = kind == CeaHdmi3DSideBySideHalf ? 2u : 1u;
        if (size > entry.size && length3D(v, kept) + size - entry.size > Max3DLength)
            return;
        // The block refuses a growth it has no room for.
        v.payloadLength = v.payloadLength + size - entry.size;
        entry.kind = kind;
        entry.size = size;
    };
}

void CeaExtDataBlockVSHDMIItem::onExt3DItemOptionChanged(unsigned int index, int selection)
{
    // Rebuilt because the detail field is shown only for side-by-side half.
    if (selection >= 0 && selection <= 2 && index < CeaMax3DDescriptors)
        edit(CeaFieldHdmi3DEntry, ext3DOptionChange(index, static_cast<unsigned int>(selection)),
             true, index);
}

void CeaExtDataBlockVSHDMIItem::onExt3DItemValueChanged(unsigned int index, const QString &value)
{
    bool ok = false;
    const unsigned detail = value.toUInt(&ok, 10);
    // The detail has four bits, 0 to 15; other text writes nothing.
    if (ok && detail <= 15 && index < CeaMax3DDescriptors)
        edit(
            CeaFieldHdmi3DEntry,
            [index, detail](CeaHdmiVSDB &v) { v.descriptors3D[index].detail = detail; }, false,
            index);
}

CeaExtDataBlockVSHDMIItem::Change CeaExtDataBlockVSHDMIItem::vicCountChange(unsigned int count)
{
    return [count](CeaHdmiVSDB &v) {
        // The block refuses VICs it has no room for.
        const unsigned n = qMin(count, CeaMaxHdmiVics);
        for (unsigned k = v.hdmiVicCount; k < n; ++k)
            v.hdmiVics[k] = CeaHdmiVicEntry{1, 1};
        for (unsigned k = n; k < v.hdmiVicCount; ++k)
            v.hdmiVics[k] = CeaHdmiVicEntry();
        // One payload byte per VIC: a 9-byte payload with 2 VICs grows to 11 at 4 VICs and shrinks
        // to 7 at none.
        v.payloadLength = v.payloadLength + n - v.hdmiVicCount;
        v.hdmiVicCount = n;
    };
}

void CeaExtDataBlockVSHDMIItem::onExtVicItemCountChanged(int row)
{
    unsigned int count = 0;
    if (valueAt(m_vicCount, row, &count))
        edit(CeaFieldHdmiVics, vicCountChange(count), true);
}

void CeaExtDataBlockVSHDMIItem::onExtVicItemChanged(unsigned int index, int vic)
{
    // -1 (no entry) writes nothing; an unknown code read comes here as that code through
    // unknownCode().
    if (vic >= 0 && index < CeaMaxHdmiVics)
        edit(
            CeaFieldHdmiVic,
            [index, vic](CeaHdmiVSDB &v) {
                v.hdmiVics[index].hdmiVic = static_cast<unsigned>(vic);
            },
            false, index);
}
