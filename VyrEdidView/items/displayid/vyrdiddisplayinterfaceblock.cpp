/*
 * Builds and edits the tree rows of a DisplayID display interface data block. InitItems() makes
 * value lists, number cells and check-box groups from the stored record, and for the type and
 * protection lists also offers the value the block was read with. DoEdit() maps a cell's name to
 * one field through interfaceFields and lets editRecord() write it back, then re-reads the record
 * and calls showInterface(), which enables, disables and refreshes the cells that depend on the
 * interface type or share a field with another cell. Flag arrays are shown highest flag first,
 * through flagOfBox().
 */
#include "vyrdiddisplayinterfaceblock.h"

#include "items/displayid/didcelldata.h"
#include "items/displayid/didcellmakers.h"
#include "items/displayid/didinterfacetable.h"
#include "items/displayid/didtexttable.h"
#include "items/displayid/vyrdidcheckboxitems.h"
#include "items/displayid/vyrdidcomboboxitem.h"
#include "items/displayid/vyrdiddatablocktable.h"
#include "items/displayid/vyrdidintdualedititem.h"
#include "items/displayid/vyrdidlineedititem.h"
#include "model/displayid/displayidblock.h"

#include <QCoreApplication>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <functional>
#include <iterator>

namespace {

using DisplayIDLayout::Field;
namespace Interface = DisplayIDLayout::Interface;

// Kept as a named constant so both rows below use the same string.
constexpr const char *ContentProtectionLabel =
    QT_TRANSLATE_NOOP("VyrDIDDisplayInterfaceBlock", "Content Protection");
// clang-format off
constexpr DidFieldRow interfaceRows[] = {
    DidFieldRow::single(Field::InterfaceType, QT_TRANSLATE_NOOP("VyrDIDDisplayInterfaceBlock", "Interface Type")),
    DidFieldRow::single(Field::AnalogSubType, QT_TRANSLATE_NOOP("VyrDIDDisplayInterfaceBlock", "Analog Interface Subtype")),
    DidFieldRow::single(Field::LinkCount, QT_TRANSLATE_NOOP("VyrDIDDisplayInterfaceBlock", "Number of Links/Channels")),
    DidFieldRow::pair(Field::InterfaceVersion, Field::InterfaceRevision, QT_TRANSLATE_NOOP("VyrDIDDisplayInterfaceBlock", "Interface Standard")),
    DidFieldRow::single(Field::RgbDepths, QT_TRANSLATE_NOOP("VyrDIDDisplayInterfaceBlock", "Supported color depth for RGB")),
    DidFieldRow::single(Field::Ycbcr444Depths, QT_TRANSLATE_NOOP("VyrDIDDisplayInterfaceBlock", "Supported color depth for YCbCr 4:4:4")),
    DidFieldRow::single(Field::Ycbcr422Depths, QT_TRANSLATE_NOOP("VyrDIDDisplayInterfaceBlock", "Supported color depth for YCbCr 4:2:2")),
    // The list of the protection type and the version pair share the label.
    DidFieldRow::single(Field::ContentProtection, ContentProtectionLabel),
    DidFieldRow::pair(Field::ContentProtectionVersion, Field::ContentProtectionRevision, ContentProtectionLabel),
    DidFieldRow::single(Field::LvdsAttributes, QT_TRANSLATE_NOOP("VyrDIDDisplayInterfaceBlock", "LVDS attributes")),
    DidFieldRow::single(Field::ProprietaryAttributes, QT_TRANSLATE_NOOP("VyrDIDDisplayInterfaceBlock", "Proprietary attributes")),
};
// clang-format on
constexpr DidFieldTable interfaceFields("VyrDIDDisplayInterfaceBlock", interfaceRows);
const DidFieldTableEntry interfaceEntry(interfaceFields);

constexpr unsigned int AnalogType = 0;
constexpr unsigned int LvdsType = 1;
constexpr unsigned int ProprietaryType = 11;
// The analog sub-type entry "N/A".
constexpr int NoSubType = 3;

// A flag group's box: which flag of the record's array it stands for. Boxes count from the
// highest bit down: box 0 is the last element of an array of count flags.
int flagOfBox(int box, int count)
{
    // With count 6, box 0 reads flags[5] and box 5 reads flags[0]; with counts 5 and 3 on one
    // array, LVDS box 2 and proprietary box 0 both land on flags[2].
    return count - 1 - box;
}

// Sets the flag of a check-box value {box, checked}; a box outside the count changes nothing.
template <typename Flag> void setBoxFlag(Flag *flags, int count, const QVariant &value)
{
    const auto box = value.value<CheckBoxData>();
    // A bit of 6 with count 6 fails the check and writes nothing, so no box number indexes outside
    // the array.
    if (box.bit >= 0 && box.bit < count)
        flags[flagOfBox(box.bit, count)] = box.isChecked;
}

// Answers, for box b, whether flags[flagOfBox(b, count)] is nonzero; it keeps the pointer, so the
// array must still exist whenever the test is called.
template <typename Flag> std::function<bool(int)> boxChecked(const Flag *flags, int count)
{
    return [flags, count](int box) { return flags[flagOfBox(box, count)] != 0; };
}

// Takes the first count texts of colorDepthStr in order; count must not pass that array's size,
// and the callers ask for 6 or 5.
QStringList depthLabels(int count)
{
    QStringList labels;
    for (int i = 0; i < count; ++i)
        labels << didText(colorDepthStr[i]);
    return labels;
}

// Enables or disables a flag group and its boxes; a disabled group is collapsed, an enabled one
// opened.
void enableGroup(VyrDIDCheckBoxItems *group, bool enabled)
{
    // A null group, as before InitItems() has made it, is skipped.
    if (!group)
        return;
    group->setDisabled(!enabled);
    group->setExpanded(enabled);
    // Box widgets sit in the tree, not in the item, so each child's Value-column widget is
    // switched too; with no tree yet only the item itself changes.
    QTreeWidget *tree = group->treeWidget();
    for (int i = 0; tree && i < group->childCount(); ++i) {
        if (QWidget *box = tree->itemWidget(group->child(i), VyrEdidColumn::Value))
            box->setEnabled(enabled);
    }
}

} // namespace

// Fetches the stored record and, through asRead(), the record as the block was read; with no model
// the first stays default-constructed, and read stays a copy of it when asRead() gives no block.
bool VyrDIDDisplayInterfaceBlock::InitItems()
{
    setText(VyrEdidColumn::Property, VyrDIDDataBlocks::title(DidTagDisplayInterface));
    DidDisplayInterfaceDataBlock record;
    if (m_model)
        m_model->GetDisplayInterfaceDataBlock(m_index, &record);
    // The block as read: a code of no entry stays a choice, whatever rebuilds came between.
    DidDisplayInterfaceDataBlock read = record;
    if (DisplayIDBlock *block = asRead(m_model))
        block->GetDisplayInterfaceDataBlock(m_index, &read);

    auto *type = new VyrDIDComboBoxItem(interfaceFields.label(Field::InterfaceType));
    // The list is emptied before it is built, and interfaceTypeStr[i] becomes the entry of value
    // i.
    type->clear();
    for (int i = 0; i < int(std::size(interfaceTypeStr)); ++i)
        type->addItem(ComboBoxData{didText(interfaceTypeStr[i]), i});
    // If the stored type has an entry but the read type has none, the stored entry is shown and
    // the read value stays offered as an Unknown entry.
    type->showStoredValue(record.interfaceType);
    type->offerReadValue(read.interfaceType);
    addNamedChild(type)->SetLocation(at(Interface::TypeAndLinks));

    // Filled but with no entry chosen here; showInterface() picks one at the end, with signals
    // blocked.
    m_analogSubType = new VyrDIDComboBoxItem(interfaceFields.label(Field::AnalogSubType));
    m_analogSubType->clear();
    for (int i = 0; i < int(std::size(analogInterfaceTypeStr)); ++i)
        m_analogSubType->addItem(ComboBoxData{didText(analogInterfaceTypeStr[i]), i});
    addNamedChild(m_analogSubType)->SetLocation(at(Interface::TypeAndLinks));

    // The link count and the analog sub-type both show subTypeOrLinks, so editing either changes
    // what the other shows after the refresh in DoEdit().
    m_links = decimalLineCell(interfaceFields.label(Field::LinkCount), record.subTypeOrLinks, 15);
    addNamedChild(m_links)->SetLocation(at(Interface::TypeAndLinks));
    addNamedChild(new VyrDIDIntDualEditItem(interfaceFields.label(Field::InterfaceVersion),
                                            tr("Version/Revision"), int(record.version),
                                            int(record.revision), QStringLiteral("[DEC]"), 0, 15))
        ->setLocations({at(Interface::Standard), at(Interface::Standard)});

    // Each group's boxes start from the record's array through boxChecked(), so box 0 shows the
    // array's last flag.
    fillFlagGroup(addGroup(new VyrDIDCheckBoxItems(interfaceFields.label(Field::RgbDepths))),
                  depthLabels(6), boxChecked(record.rgb, 6), at(Interface::RgbDepths));
    fillFlagGroup(addGroup(new VyrDIDCheckBoxItems(interfaceFields.label(Field::Ycbcr444Depths))),
                  depthLabels(6), boxChecked(record.ycbcr444, 6), at(Interface::Ycbcr444Depths));
    fillFlagGroup(addGroup(new VyrDIDCheckBoxItems(interfaceFields.label(Field::Ycbcr422Depths))),
                  depthLabels(5), boxChecked(record.ycbcr422, 5), at(Interface::Ycbcr422Depths));

    auto *protection = new VyrDIDComboBoxItem(interfaceFields.label(Field::ContentProtection));
    protection->clear();
    protection->addItems(QList<ComboBoxData>{{tr("No Content Protection"), 0},
                                             {tr("HDCP"), 1},
                                             {tr("DTCP"), 2},
                                             {tr("DPCP"), 3},
                                             {tr("Reserved"), 4}});
    protection->showStoredValue(record.contentProtection);
    protection->offerReadValue(read.contentProtection);
    addNamedChild(protection)->SetLocation(at(Interface::ContentProtection));
    // Version in bits 7-4, revision in bits 3-0 of one byte.
    addNamedChild(new VyrDIDIntDualEditItem(interfaceFields.label(Field::ContentProtectionVersion),
                                            tr("Version/Revision"), int(record.cpVersion),
                                            int(record.cpRevision), QStringLiteral("[DEC]"), 0, 15))
        ->setLocations({at(Interface::ProtectionVersion), at(Interface::ProtectionVersion)});

    // Both attribute groups are kept as members so showInterface() can enable one group for the
    // type.
    m_lvdsAttributes =
        addGroup(new VyrDIDCheckBoxItems(interfaceFields.label(Field::LvdsAttributes)));
    // Binary contract: see ARCHITECTURE.md, "Names kept as spelled".
    fillFlagGroup(m_lvdsAttributes,
                  {tr("6bit compatible"), tr("2.8V support"), tr("12V support"), tr("5V suppoot"),
                   tr("3.3V support")},
                  boxChecked(record.attributes1, 5), at(Interface::Attributes1));
    m_proprietaryAttributes =
        addGroup(new VyrDIDCheckBoxItems(interfaceFields.label(Field::ProprietaryAttributes)));
    // Built on the same attributes1 array as the LVDS group with a count of 3, so its boxes 0 to 2
    // are the same flags as LVDS boxes 2 to 4.
    fillFlagGroup(m_proprietaryAttributes,
                  {tr("Fixed DE mode"), tr("Low polarity"), tr("Rising edge")},
                  boxChecked(record.attributes1, 3), at(Interface::Attributes1));

    // Runs last, once every cell it touches exists, to set enabling and the analog sub-type for
    // the stored type.
    showInterface(record);
    return true;
}

// Puts the cells that depend on the interface type in line with record. Type 0 enables the
// sub-type list, selects the entry of subTypeOrLinks and disables both attribute groups; type 1
// disables the list, selects its entry of value 3 and enables the LVDS group; type 11 enables the
// proprietary group instead.
void VyrDIDDisplayInterfaceBlock::showInterface(const DidDisplayInterfaceDataBlock &record)
{
    const unsigned int type = record.interfaceType;
    if (m_analogSubType) {
        m_analogSubType->setEnabled(type == AnalogType);
        // Showing the stored sub-type is no edit of the block.
        const QSignalBlocker blocker(m_analogSubType);
        m_analogSubType->setCurrentValue(
            int(type == AnalogType ? record.subTypeOrLinks : NoSubType));
    }
    // The link count cell shows the shared field whatever the type.
    if (m_links)
        m_links->setText(QString::number(record.subTypeOrLinks));
    enableGroup(m_lvdsAttributes, type == LvdsType);
    enableGroup(m_proprietaryAttributes, type == ProprietaryType);
    // Both groups read the first attribute byte: a box of one group changes boxes of the other,
    // and a change of type reads the byte anew.
    if (m_lvdsAttributes)
        showFlagGroup(m_lvdsAttributes, boxChecked(record.attributes1, 5));
    if (m_proprietaryAttributes)
        showFlagGroup(m_proprietaryAttributes, boxChecked(record.attributes1, 3));
}

// Writes one cell's report into the block through editRecord(), then re-reads the stored record
// and refreshes, because one edit can change other cells: a type change switches the groups, and a
// sub-type, link count or attribute box changes a field another cell shows.
void VyrDIDDisplayInterfaceBlock::DoEdit(const QString &name, const QVariant &value)
{
    logEdit("VyrDIDDisplayInterfaceBlock", name, value);
    const std::optional<DidFieldHit> hit = interfaceFields.find(name);
    editRecord<DidDisplayInterfaceDataBlock>(
        m_model, &DisplayIDBlock::GetDisplayInterfaceDataBlock,
        &DisplayIDBlock::SetDisplayInterfaceDataBlock,
        [&](DidDisplayInterfaceDataBlock &r) {
            if (!hit)
                return true;
            // Text that is no number writes nothing.
            switch (hit->field) {
            case Field::InterfaceType:
                r.interfaceType = value.toUInt();
                return true;
            case Field::AnalogSubType:
            case Field::LinkCount:
                // Both cells write subTypeOrLinks: choosing sub-type 2 stores 2, which the link
                // count cell then shows after the refresh.
                return wholeValue(value, &r.subTypeOrLinks);
            case Field::InterfaceVersion:
                return wholeValue(value, &r.version);
            case Field::InterfaceRevision:
                return wholeValue(value, &r.revision);
            case Field::RgbDepths:
                // Check-box reports carry the box number; setBoxFlag() turns it into the array
                // index.
                setBoxFlag(r.rgb, 6, value);
                return true;
            case Field::Ycbcr444Depths:
                setBoxFlag(r.ycbcr444, 6, value);
                return true;
            case Field::Ycbcr422Depths:
                setBoxFlag(r.ycbcr422, 5, value);
                return true;
            case Field::ContentProtection:
                r.contentProtection = value.toUInt();
                return true;
            case Field::ContentProtectionVersion:
                return wholeValue(value, &r.cpVersion);
            case Field::ContentProtectionRevision:
                return wholeValue(value, &r.cpRevision);
            case Field::LvdsAttributes:
                setBoxFlag(r.attributes1, 5, value);
                return true;
            case Field::ProprietaryAttributes:
                setBoxFlag(r.attributes1, 3, value);
                return true;
            default:
                return true;
            }
        },
        m_index);
    // With no model or when isDetached() answers true there is nothing to re-read, so the cells
    // stay as they are.
    if (!m_model || isDetached())
        return;
    DidDisplayInterfaceDataBlock record;
    m_model->GetDisplayInterfaceDataBlock(m_index, &record);
    // Refreshing from the stored record rather than from value shows what was kept, so link count
    // text that is no number is replaced by the stored number.
    showInterface(record);
}
