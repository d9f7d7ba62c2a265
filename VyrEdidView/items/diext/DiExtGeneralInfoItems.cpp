/*
 * Builds the "General Info" rows of a DI-EXT block and keeps the block's version, interface
 * standard and checksum in step with the editors. The constructor caches the record in m_info.
 * InitItems adds a major-version label, an interface-standard list, a version row and a checksum
 * row. The version row holds two widgets: a form list in the title column and a version editor
 * whose layout follows that form. A finished entry is written through editRecord, then read back
 * so the editor shows what the block stores. Interface and version edits both end in
 * refreshDataFormat, which rebuilds the data-format section when the stored standard is 0. The
 * checksum row is redrawn on every tree data change.
 */
#include "DiExtGeneralInfoItems.h"

#include "frame/vyredidchecksum.h"
#include "frame/vyredidinfotree.h"
#include "frame/vyredidinputguard.h"
#include "items/diext/DiExtDataFormatItems.h"
#include "items/diext/diextnames.h"
#include "model/diext/diextblock.h"
#include "model/diext/diextlayout.h"

#include <QComboBox>

namespace {

// The years a date's byte holds: 1990 + 0 to 255 (VESA DI-EXT, byte 4).
constexpr int FirstYear = 1990;
// 1990 + 255 = 2245, the last year the byte can store.
constexpr int LastYear = FirstYear + 255;

} // namespace

// The title comes from generalInfoTitle for the code; the bytes come from GetGeneralInfoLocation.
DiExtGeneralInfoSubItems::DiExtGeneralInfoSubItems(unsigned int code, unsigned int index,
                                                   DiExtBlock *block, unsigned char *image)
    : DiExtItem(code, index, block, image, &DiExtBlock::GetGeneralInfoLocation)
{
    setText(VyrEdidColumn::Property, DiExtNames::generalInfoTitle(code));
}

// m_info stays zeroed without a block, so the version form shows as whatever form code 0 maps to.
DiExtGeneralInfoItems::DiExtGeneralInfoItems(DiExtBlock *block, unsigned char *image)
    : DiExtItem(WholeSection, WholeSection, block, image, &DiExtBlock::GetGeneralInfoLocation)
    , m_info{}
{
    setText(VyrEdidColumn::Property, tr("General Info"));
    if (m_block)
        m_block->GetGeneralInfo(&m_info);
}

// Maps a stored record onto the editor's data. The form code is cast straight to the widget type.
// A letter byte of 0 leaves the letter empty. Date bytes that form no calendar date, for example
// month 0, give an invalid QDate.
DiExtVersionWidgetData DiExtGeneralInfoItems::shownVersion(const DiGeneralInfo &info)
{
    DiExtVersionWidgetData data;
    data.type = static_cast<DiExtVersionWidgetType>(info.versionForm);
    switch (data.type) {
    case DiExtVersionNumbers:
        data.version = static_cast<float>(info.versionNumber);
        data.revision = static_cast<float>(info.revisionNumber);
        break;
    case DiExtVersionLetter:
        if (info.letter != 0)
            data.letter = QString(QChar::fromLatin1(static_cast<char>(info.letter)));
        break;
    case DiExtVersionDate:
        data.date = QDate(static_cast<int>(info.year), static_cast<int>(info.month),
                          static_cast<int>(info.day));
        break;
    case DiExtVersionNone:
        break;
    }
    return data;
}

bool DiExtGeneralInfoItems::InitItems()
{
    const DiExtVersionWidgetData data = shownVersion(m_info);
    m_typeTag = typeTag(data.type);

    // Shown as plain text: no editor is placed, so this value cannot be changed here.
    auto *major = addRow<DiExtGeneralInfoSubItems>(DiExtFieldMajorVersion);
    major->setText(VyrEdidColumn::Value, QString::number(m_info.version));
    major->setText(VyrEdidColumn::Type, tr("[DEC]"));

    auto *interface = addRow<DiExtGeneralInfoSubItems>(DiExtFieldInterfaceStandard);
    const QStringList standards = DiExtNames::interfaceStandards();
    // The list also receives the freshly read code, so a code with no entry can still be shown and
    // chosen again.
    QComboBox *standardCombo =
        placeCodeList(interface, standards, m_info.interfaceStandard,
                      readRecord(&DiExtBlock::GetGeneralInfo).interfaceStandard,
                      [this](int code) { onInterfaceTypeChange(code); });
    fitWidth(standardCombo);

    // The form is chosen in the row's title column; the editor of the form sits beside it.
    m_versionRow = addRow<DiExtGeneralInfoSubItems>(DiExtFieldVersion);
    m_versionFormCombo = new QComboBox;
    const QStringList forms = DiExtNames::versionForms();
    // listRow turns the stored form code into the list row to preselect.
    refillComboBox(m_versionFormCombo, forms, listRow(m_info.versionForm, forms));
    fitWidth(m_versionFormCombo);
    placeWidget(m_versionRow, VyrEdidColumn::Property, m_versionFormCombo);
    m_versionRow->setText(VyrEdidColumn::Type, m_typeTag);
    m_versionWidget = new DiExtVersionWidget(data);
    placeWidget(m_versionRow, VyrEdidColumn::Value, m_versionWidget);
    relay(m_versionFormCombo, QOverload<int>::of(&QComboBox::currentIndexChanged),
          [this]() { onVersionTypeChange(ComboRows::currentRow(m_versionFormCombo)); });
    // Only a finished entry reaches the block; changing the form list alone writes nothing.
    relay(m_versionWidget, &DiExtVersionWidget::editFinished,
          [this](const DiExtVersionWidgetData &versionData) {
              onVersionWidgetDataChanged(versionData);
          });

    m_checksumRow = addRow<DiExtGeneralInfoSubItems>(DiExtFieldChecksum);
    m_checksumRow->setText(VyrEdidColumn::Value, QString::number(m_info.checksum, 16).toUpper());
    m_checksumRow->setText(VyrEdidColumn::Type, tr("[HEX]"));
    // Runs once here, so the stored checksum is checked against the computed one before any edit
    // happens.
    showChecksum();
    // Every edit of the block rewrites its checksum.
    if (auto *tree = qobject_cast<VyrEdidInfoTree *>(treeWidget()))
        relay(tree, &VyrEdidInfoTree::edidDataChanged, [this]() { showChecksum(); });
    return true;
}

void DiExtGeneralInfoItems::onInterfaceTypeChange(int index)
{
    // A list that has been emptied reports -1; that is ignored rather than written as a code.
    if (index < 0)
        return;
    // The block re-encodes the version bytes from the record it read; choosing "Analog" also
    // resets the data format section.
    editRecord<DiGeneralInfo>(
        m_block, &DiExtBlock::GetGeneralInfo, &DiExtBlock::SetGeneralInfo,
        [index](DiGeneralInfo &info) { info.interfaceStandard = static_cast<uint32_t>(index); });
    refreshDataFormat();
}

void DiExtGeneralInfoItems::onVersionTypeChange(int index)
{
    // Rejects -1 from an emptied list and any row beyond the date form, since the value is cast to
    // a widget type.
    if (index < DiExtVersionNone || index > DiExtVersionDate)
        return;
    // Only the editor changes: the block follows when the user finishes an entry in the form.
    m_versionWidget->SetWidgetType(static_cast<DiExtVersionWidgetType>(index));
    m_typeTag = typeTag(index);
    m_versionRow->setText(VyrEdidColumn::Type, m_typeTag);
}

void DiExtGeneralInfoItems::onVersionWidgetDataChanged(const DiExtVersionWidgetData &versionData)
{
    // A date the year byte cannot hold (none, or a year outside 1990-2245) would be stored as
    // a different date: nothing is written, the editor shows the version stored again and the
    // refusal is told.
    if (versionData.type == DiExtVersionDate
        && (!versionData.date.isValid() || versionData.date.year() < FirstYear
            || versionData.date.year() > LastYear)) {
        refuseDate();
        return;
    }
    // written gates the read-back below, so a failed write does not replace what the user sees.
    const bool written = editRecord<DiGeneralInfo>(
        m_block, &DiExtBlock::GetGeneralInfo, &DiExtBlock::SetGeneralInfo,
        [&versionData](DiGeneralInfo &info) {
            info.versionForm = static_cast<uint32_t>(versionData.type);
            switch (versionData.type) {
            case DiExtVersionNumbers:
                info.versionNumber = static_cast<double>(versionData.version);
                info.revisionNumber = static_cast<double>(versionData.revision);
                break;
            case DiExtVersionLetter:
                // An empty letter is stored as 0, which shownVersion turns back into an empty
                // letter.
                info.letter = versionData.letter.isEmpty()
                                  ? uint8_t{0}
                                  : static_cast<uint8_t>(versionData.letter.at(0).toLatin1());
                break;
            case DiExtVersionDate:
                info.day = static_cast<uint32_t>(versionData.date.day());
                info.month = static_cast<uint32_t>(versionData.date.month());
                info.year = static_cast<uint32_t>(versionData.date.year());
                break;
            case DiExtVersionNone:
                break;
            }
        });
    // The editor shows the version as the block now holds it, as a fresh tree does: "2.5" as
    // "2.50", a number left empty as "0.00", a letter the byte cannot hold as none.
    if (written && !isDetached()) {
        DiGeneralInfo info{};
        m_block->GetGeneralInfo(&info);
        m_versionWidget->SetWidgetData(shownVersion(info));
    }
    // Runs even when nothing was written, because the section to refresh depends only on the
    // stored standard.
    refreshDataFormat();
}

void DiExtGeneralInfoItems::refuseDate()
{
    if (isDetached())
        return;
    // The note is built before the editor is reset, because firstText must still hold the refused
    // entry.
    const QString note = VyrEdidInputGuard::refusalText(
        DiExtNames::generalInfoTitle(DiExtFieldVersion), m_versionWidget->firstText(),
        tr("a date from %1-01-01 to %2-12-31").arg(FirstYear).arg(LastYear));
    DiGeneralInfo stored{};
    if (m_block)
        m_block->GetGeneralInfo(&stored);
    // The form chosen in the list and not written yet shows its empty field again.
    if (stored.versionForm == DiExtVersionDate)
        m_versionWidget->SetWidgetData(shownVersion(stored));
    else
        m_versionWidget->SetWidgetType(DiExtVersionDate);
    tellRefusal(note);
}

void DiExtGeneralInfoItems::showChecksum()
{
    if (!m_block || !m_checksumRow)
        return;
    // Shows both the stored and the computed checksum in uppercase hex, e.g. 171 as "AB"; how a
    // mismatch is marked is left to VyrEdidChecksum.
    VyrEdidChecksum::show(m_checksumRow, VyrEdidColumn::Value, m_block->GetChecksum(),
                          m_block->GetComputedChecksum(),
                          [](unsigned value) { return QString::number(value, 16).toUpper(); });
}

void DiExtGeneralInfoItems::refreshDataFormat()
{
    if (isDetached() || !m_block)
        return;
    DiGeneralInfo info{};
    m_block->GetGeneralInfo(&info);
    // Only standard 0 rebuilds the data-format section; any other standard leaves its rows as they
    // are.
    if (info.interfaceStandard != 0)
        return;
    // The qualified call takes the tree row's parent, the block row. Its children are searched for
    // every data-format section.
    QTreeWidgetItem *blockRow = QTreeWidgetItem::parent();
    for (int i = 0; blockRow && i < blockRow->childCount(); ++i) {
        if (auto *format = dynamic_cast<DiExtDataFormatItems *>(blockRow->child(i)))
            format->rebuildRows();
    }
}

QString DiExtGeneralInfoItems::typeTag(int form)
{
    // The tag names the version row's value type; the none form and unknown codes get an empty
    // tag.
    switch (form) {
    case DiExtVersionNumbers:
        return tr("[FLT]");
    case DiExtVersionLetter:
        return tr("[CHR]");
    case DiExtVersionDate:
        return tr("[YYYY-MM-DD]");
    default:
        return QString();
    }
}
