/*
 * Builds the "General Info" row of a CEA-861 extension. It adds value rows for the revision, the
 * data block and descriptor counts, the timing data offset, the free space and the checksum. It
 * then adds check boxes for four header flags. The labels of the values that can change are kept
 * in members, so refreshValues() rewrites them whenever the tree reports an edit, without
 * rebuilding rows. Each check box writes its flag through setFlag(), which changes that one member
 * of the general info record.
 */
#include "vyredidceaextgeneralinfoitem.h"

#include "frame/vyredidchecksum.h"
#include "frame/vyredidinfotree.h"
#include "model/cea/ceaextblock.h"
#include "model/cea/cealayout.h"
#include "vyredidceaextgeneralinfosubitem.h"

#include <QLabel>

using SubItem = VyrEdidCeaExtGeneralInfoSubItem;

// Upper case, no prefix or padding: 26 gives "1A".
static QString hexText(unsigned int value)
{
    return QString::number(value, 16).toUpper();
}

VyrEdidCeaExtGeneralInfoItem::VyrEdidCeaExtGeneralInfoItem(unsigned int startOffset,
                                                           CeaExtBlock *block, unsigned char *image)
    : VyrEdidItemBase(image, VyrEdidItemKind::CeaExtension)
    , m_startOffset(startOffset)
    , m_block(block)
{
    setText(VyrEdidColumn::Property, tr("General Info"));
}

// Attaches the row, lets item rows build themselves, and puts a label with the value and its type
// tag into the row. label, when given, receives that label so that it can be rewritten later.
void VyrEdidCeaExtGeneralInfoItem::addValueRow(QTreeWidgetItem *row, const QString &value,
                                               const QString &typeTag, QLabel **label)
{
    addChild(row);
    if (auto *item = dynamic_cast<VyrEdidItemBase *>(row))
        item->InitItems();
    QLabel *shown = placeLabel(row, value, typeTag);
    shown->setMaximumWidth(60);
    shown->setMinimumWidth(40);
    if (label)
        *label = shown;
}

bool VyrEdidCeaExtGeneralInfoItem::InitItems()
{
    // Without a block, info stays as constructed and the version and checksum show 0.
    CeaGeneralInfo info;
    if (m_block)
        m_block->GetGeneralInfo(&info);
    const unsigned int version = m_block ? m_block->GetVersion() : 0;
    const unsigned int checksum = m_block ? m_block->GetChecksum() : 0;
    const QString dec = tr("[DEC]");
    const QString hex = tr("[HEX]");

    // Counts without bytes of their own are plain rows.
    const auto plainRow = [](const QString &title) {
        auto *row = new QTreeWidgetItem(VyrEdidItemKind::Plain);
        row->setText(VyrEdidColumn::Property, title);
        return row;
    };
    // Header fields use no index, hence ~0u. The revision label is not kept, so it is never
    // refreshed.
    addValueRow(new SubItem(CeaFieldRevision, ~0u, m_block, m_bytes), QString::number(version),
                dec);
    addValueRow(plainRow(tr("Number Of Data Blocks")), QString::number(info.dataBlockCount), dec,
                &m_dataBlockCount);
    // Shows the native count from byte 3, not the count of descriptors found that the timing list
    // uses.
    addValueRow(plainRow(tr("Number Of Detailed Timings")), QString::number(info.nativeDtdCount),
                dec, &m_dtdCount);
    addValueRow(new SubItem(CeaFieldDtdOffset, ~0u, m_block, m_bytes), hexText(info.dtdOffset), hex,
                &m_dtdOffset);
    addValueRow(plainRow(tr("Available Space(bytes)")), QString::number(info.freeDataBlockBytes),
                dec, &m_freeBytes);
    addValueRow(new SubItem(CeaFieldChecksum, ~0u, m_block, m_bytes), hexText(checksum), hex,
                &m_checksum);
    // Both the stored and the computed checksum are passed on, formatted with hexText.
    if (m_block)
        VyrEdidChecksum::show(m_checksum, checksum, m_block->GetComputedChecksum(), hexText);

    // Pairs each flag's field code and current value with its handler, so one loop builds all four
    // check-box rows.
    const struct
    {
        unsigned int code;
        bool checked;
        void (VyrEdidCeaExtGeneralInfoItem::*slot)(bool);
    } flags[] = {
        {CeaFieldYCbCr422, info.ycbcr422, &VyrEdidCeaExtGeneralInfoItem::onCheckYCbCr422},
        {CeaFieldYCbCr444, info.ycbcr444, &VyrEdidCeaExtGeneralInfoItem::onCheckYCbCr444},
        {CeaFieldBasicAudio, info.basicAudio, &VyrEdidCeaExtGeneralInfoItem::onCheckSupportAudio},
        {CeaFieldUnderscan, info.underscan,
         &VyrEdidCeaExtGeneralInfoItem::onCheckUnderscanITFormat},
    };
    for (const auto &flag : flags) {
        auto *row = new SubItem(flag.code, ~0u, m_block, m_bytes);
        addChild(row);
        row->InitItems();
        // The member pointer is copied into the lambda because flags is local and is gone by the
        // time a box is toggled.
        const auto slot = flag.slot;
        placeCheckBox(row, flag.checked, [this, slot](bool on) { (this->*slot)(on); });
    }

    // Every edit in the tree may change this block's checksum, and an added, removed or resized
    // data block or descriptor its counts and offset.
    if (auto *tree = qobject_cast<VyrEdidInfoTree *>(treeWidget()))
        relay(tree, &VyrEdidInfoTree::edidDataChanged, [this]() { refreshValues(); });
    return true;
}

QList<EdidItemLocation> VyrEdidCeaExtGeneralInfoItem::GetItemLocations() const
{
    return m_block ? m_block->GetGeneralInfoLocation(CeaFieldWhole, ~0u, m_bytes)
                   : QList<EdidItemLocation>();
}

void VyrEdidCeaExtGeneralInfoItem::refreshValues()
{
    // m_checksum is assigned after the other value labels in InitItems(), so a non-null m_checksum
    // means every label exists.
    if (!m_checksum || !m_block)
        return;
    CeaGeneralInfo info;
    m_block->GetGeneralInfo(&info);
    m_dataBlockCount->setText(QString::number(info.dataBlockCount));
    m_dtdCount->setText(QString::number(info.nativeDtdCount));
    m_dtdOffset->setText(hexText(info.dtdOffset));
    m_freeBytes->setText(QString::number(info.freeDataBlockBytes));
    VyrEdidChecksum::show(m_checksum, m_block->GetChecksum(), m_block->GetComputedChecksum(),
                          hexText);
}

void VyrEdidCeaExtGeneralInfoItem::setFlag(bool CeaGeneralInfo::*flag, bool on)
{
    // The getter, the setter and a lambda that sets only the chosen member are passed on.
    // onCheckYCbCr444(true) thus sets ycbcr444 and leaves the other fields as they were read.
    editRecord<CeaGeneralInfo>(m_block, &CeaExtBlock::GetGeneralInfo, &CeaExtBlock::SetGeneralInfo,
                               [flag, on](CeaGeneralInfo &info) { info.*flag = on; });
}

void VyrEdidCeaExtGeneralInfoItem::onCheckYCbCr422(bool on)
{
    setFlag(&CeaGeneralInfo::ycbcr422, on);
}

void VyrEdidCeaExtGeneralInfoItem::onCheckYCbCr444(bool on)
{
    setFlag(&CeaGeneralInfo::ycbcr444, on);
}

void VyrEdidCeaExtGeneralInfoItem::onCheckSupportAudio(bool on)
{
    setFlag(&CeaGeneralInfo::basicAudio, on);
}

void VyrEdidCeaExtGeneralInfoItem::onCheckUnderscanITFormat(bool on)
{
    setFlag(&CeaGeneralInfo::underscan, on);
}
