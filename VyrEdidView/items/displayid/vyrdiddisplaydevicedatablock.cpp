/*
 * Builds and edits the tree rows of a DisplayID display device data block. InitItems() fetches the
 * block's record from the model, makes one cell per row of deviceDataFields and gives each its
 * block location from at(). DoEdit() maps a reporting cell's name back to its field through the
 * same table, changes that one field and lets editRecord() write the record back. The sub-type
 * list depends on the technology, so m_subType is refilled by fillSubTypes() both when the cells
 * are made and when the technology is edited, with the cell's reports blocked during the refill.
 */
#include "vyrdiddisplaydevicedatablock.h"

#include "items/displayid/didcelldata.h"
#include "items/displayid/didcellmakers.h"
#include "items/displayid/diddevicedatatable.h"
#include "items/displayid/didtexttable.h"
#include "items/displayid/vyrdidcheckboxitem.h"
#include "items/displayid/vyrdidcomboboxitem.h"
#include "items/displayid/vyrdiddatablocktable.h"
#include "items/displayid/vyrdiddoubledualedititem.h"
#include "items/displayid/vyrdidintdualedititem.h"
#include "items/displayid/vyrdidlineedititem.h"
#include "model/displayid/displayidblock.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QSignalBlocker>

#include <iterator>

namespace {

using DisplayIDLayout::Field;
namespace DeviceData = DisplayIDLayout::DeviceData;

// clang-format off
constexpr DidFieldRow deviceDataRows[] = {
    DidFieldRow::single(Field::DeviceTechnology, QT_TRANSLATE_NOOP("VyrDIDDisplayDeviceDataBlock", "Display device type")),
    DidFieldRow::single(Field::DeviceSubType, QT_TRANSLATE_NOOP("VyrDIDDisplayDeviceDataBlock", "Display device sub-type")),
    DidFieldRow::single(Field::OperatingMode, QT_TRANSLATE_NOOP("VyrDIDDisplayDeviceDataBlock", "Operating Mode Flags")),
    DidFieldRow::single(Field::BacklightSwitch, QT_TRANSLATE_NOOP("VyrDIDDisplayDeviceDataBlock", "Backlight switch")),
    DidFieldRow::single(Field::BacklightIntensity, QT_TRANSLATE_NOOP("VyrDIDDisplayDeviceDataBlock", "Backlight intensity")),
    DidFieldRow::pair(Field::HNativePixels, Field::VNativePixels, QT_TRANSLATE_NOOP("VyrDIDDisplayDeviceDataBlock", "Native pixel count")),
    DidFieldRow::pair(Field::HPixelPitch, Field::VPixelPitch, QT_TRANSLATE_NOOP("VyrDIDDisplayDeviceDataBlock", "Pixel Pitch")),
    DidFieldRow::single(Field::ColorBitDepth, QT_TRANSLATE_NOOP("VyrDIDDisplayDeviceDataBlock", "Color Bit Depth")),
    DidFieldRow::single(Field::ResponseTime, QT_TRANSLATE_NOOP("VyrDIDDisplayDeviceDataBlock", "Response Time")),
    DidFieldRow::single(Field::ResponseTimeFlag, QT_TRANSLATE_NOOP("VyrDIDDisplayDeviceDataBlock", "Response Time Flag")),
    DidFieldRow::single(Field::Orientation, QT_TRANSLATE_NOOP("VyrDIDDisplayDeviceDataBlock", "Default Orientation")),
    DidFieldRow::single(Field::Rotation, QT_TRANSLATE_NOOP("VyrDIDDisplayDeviceDataBlock", "Rotation Capability")),
    DidFieldRow::single(Field::ZeroPixelLocation, QT_TRANSLATE_NOOP("VyrDIDDisplayDeviceDataBlock", "Zero Pixel Location")),
    DidFieldRow::single(Field::ScanDirection, QT_TRANSLATE_NOOP("VyrDIDDisplayDeviceDataBlock", "Scan Direction")),
    DidFieldRow::single(Field::SubPixelLayout, QT_TRANSLATE_NOOP("VyrDIDDisplayDeviceDataBlock", "Sub-pixel configuration")),
};
// clang-format on
constexpr DidFieldTable deviceDataFields("VyrDIDDisplayDeviceDataBlock", deviceDataRows);
const DidFieldTableEntry deviceDataEntry(deviceDataFields);

// The technologies with a sub-type list.
constexpr unsigned int Crt = 0;
constexpr unsigned int Lcd = 1;
constexpr unsigned int Plasma = 2;
// The record's technology for stored values 11-15, shown as "Not Defined here" (value 255).
constexpr unsigned int UndefinedTechnology = 11;
constexpr int NotDefinedHere = 255;

// Answers the sub-type list for technology codes 0, 1 and 2, and the empty list for any other
// code: technology 1 gives lcdTypes, technology 11 gives empty.
const QList<ComboBoxData> &subTypeList(unsigned int technology)
{
    switch (technology) {
    case Crt:
        return crtTypes;
    case Lcd:
        return lcdTypes;
    case Plasma:
        return pdpTypes;
    default:
        return empty;
    }
}

// Fills the cell and makes the entry holding value current in the order the class header asks,
// before the caller adds it; a value no entry holds leaves no entry current.
VyrDIDComboBoxItem *listCell(const QString &name, const QList<ComboBoxData> &entries, int value)
{
    auto *cell = new VyrDIDComboBoxItem(name);
    cell->addItems(entries);
    cell->setCurrentValue(value);
    return cell;
}

// Turns count texts into entries whose values are their positions, so texts[2] becomes the entry
// of value 2; count must not pass the array's end, which the callers ensure with std::size.
QList<ComboBoxData> textList(const char *const *texts, int count)
{
    QList<ComboBoxData> entries;
    for (int i = 0; i < count; ++i)
        entries.append({didText(texts[i]), i});
    return entries;
}

} // namespace

// Replaces the sub-type cell's entries with the list for technology and makes the entry holding
// subType current, then answers the value of the list's first entry, which DoEdit() stores as the
// new sub-type.
int VyrDIDDisplayDeviceDataBlock::fillSubTypes(unsigned int technology, unsigned int subType)
{
    const QList<ComboBoxData> &entries = subTypeList(technology);
    // Clearing and refilling the cell change its current entry; the blocker keeps those changes
    // from being emitted as editingFinished, so the refill is not reported as a sub-type edit.
    const QSignalBlocker blocker(m_subType);
    m_subType->addItems(entries);
    m_subType->setCurrentValue(int(subType));
    return entries.first().value;
}

// Builds every cell from one record fetched here; with no model the record stays
// default-constructed and the cells show its default values.
bool VyrDIDDisplayDeviceDataBlock::InitItems()
{
    setText(VyrEdidColumn::Property, VyrDIDDataBlocks::title(DidTagDeviceData));
    DidDevDataBlock r;
    if (m_model)
        m_model->GetDisplayDeviceDataBlock(m_index, &r);
    // Runs before displayTypes is read for the technology cell below.
    InitDisplayTypesData();

    // Stored codes from 11 up all select the entry of value 255: a record holding 13 shows that
    // entry, while one holding 1 shows the entry of value 1.
    const int technology = r.technology >= UndefinedTechnology ? NotDefinedHere : int(r.technology);
    addNamedChild(
        listCell(deviceDataFields.label(Field::DeviceTechnology), displayTypes, technology))
        ->SetLocation(at(DeviceData::Technology));
    // Kept in m_subType because a later technology edit refills it; its list comes from the raw
    // stored technology, so a stored 13 gets whatever subTypeList() gives for 13, not for 255.
    m_subType = new VyrDIDComboBoxItem(deviceDataFields.label(Field::DeviceSubType));
    fillSubTypes(r.technology, r.subType);
    addNamedChild(m_subType)->SetLocation(at(DeviceData::Technology));
    addNamedChild(listCell(deviceDataFields.label(Field::OperatingMode),
                           textList(operatingModeStr, int(std::size(operatingModeStr))),
                           int(r.operatingMode)))
        ->SetLocation(at(DeviceData::OperatingMode));
    addNamedChild(new VyrDIDCheckBoxItem(deviceDataFields.label(Field::BacklightSwitch),
                                         tr("Backlight may be switched on and off"), 0,
                                         r.backlight != 0))
        ->SetLocation(at(DeviceData::OperatingMode));
    addNamedChild(new VyrDIDCheckBoxItem(deviceDataFields.label(Field::BacklightIntensity),
                                         tr("Backlight intensity can be controlled"), 1,
                                         r.intensity != 0))
        ->SetLocation(at(DeviceData::OperatingMode));
    addNamedChild(new VyrDIDIntDualEditItem(deviceDataFields.label(Field::HNativePixels), tr("H/V"),
                                            int(r.hPixels), int(r.vPixels), QStringLiteral("[DEC]"),
                                            0, 65535))
        ->setLocations({at(DeviceData::HPixels), at(DeviceData::VPixels)});
    // The pitch bytes hold hundredths of a millimetre: 0.00 to 2.55.
    auto *pitch =
        new VyrDIDDoubleDualEditItem(deviceDataFields.label(Field::HPixelPitch), tr("H/V"),
                                     r.hPitch, r.vPitch, QStringLiteral("[FLT]"), 0, 2.55, 2);
    // A step of 0.01 moves the shown pitch by one hundredth, one unit of the stored byte as the
    // comment above gives it; the top of 2.55 is 255 units.
    pitch->leftBox()->setSingleStep(0.01);
    pitch->rightBox()->setSingleStep(0.01);
    addNamedChild(pitch)->setLocations({at(DeviceData::HPitch), at(DeviceData::VPitch)});
    addNamedChild(
        decimalLineCell(deviceDataFields.label(Field::ColorBitDepth), r.colorBitDepth, 15))
        ->SetLocation(at(DeviceData::ColorBitDepth));
    addNamedChild(decimalLineCell(deviceDataFields.label(Field::ResponseTime), r.responseTime, 127))
        ->SetLocation(at(DeviceData::ResponseTime));
    addNamedChild(new VyrDIDCheckBoxItem(deviceDataFields.label(Field::ResponseTimeFlag),
                                         tr("White to black"), 0, r.responseTimeFlag != 0))
        ->SetLocation(at(DeviceData::ResponseTime));
    // Binary contract: see ARCHITECTURE.md, "Names kept as spelled".
    addNamedChild(listCell(deviceDataFields.label(Field::Orientation),
                           {{tr("Lanscape"), 0},
                            {tr("Portrait"), 1},
                            {tr("Orientation not fixed"), 2},
                            {tr("Undefines"), 3}},
                           int(r.orientation)))
        ->SetLocation(at(DeviceData::Orientation));
    addNamedChild(listCell(deviceDataFields.label(Field::Rotation),
                           {{tr("No Rotation"), 0},
                            {tr("90 degrees clockwise"), 1},
                            {tr("90 degrees counterclockwise"), 2},
                            {tr("90 degrees either direction"), 3}},
                           int(r.rotation)))
        ->SetLocation(at(DeviceData::Orientation));
    addNamedChild(listCell(deviceDataFields.label(Field::ZeroPixelLocation),
                           {{tr("Upper left corner"), 0},
                            {tr("Upper right corner"), 1},
                            {tr("Lower left corner"), 2},
                            {tr("Lower right corner"), 3}},
                           int(r.zeroPixelLocation)))
        ->SetLocation(at(DeviceData::Orientation));
    addNamedChild(listCell(deviceDataFields.label(Field::ScanDirection),
                           {{tr("Not defined"), 0},
                            {tr("Fast(line) scan on long axis"), 1},
                            {tr("Fast(line) scan on short axis"), 2},
                            {tr("Undefined"), 3}},
                           int(r.scanDirection)))
        ->SetLocation(at(DeviceData::Orientation));
    addNamedChild(listCell(deviceDataFields.label(Field::SubPixelLayout),
                           textList(subPixelStr, int(std::size(subPixelStr))),
                           int(r.subPixelLayout)))
        ->SetLocation(at(DeviceData::SubPixelLayout));
    return true;
}

// Applies one cell's report to the block: the report's name picks the field through
// deviceDataFields, and the lambda changes that one field of the record editRecord() fetched at
// m_index. A false answer, given by wholeValue() or realValue() for text that is no number, leaves
// the block unwritten.
void VyrDIDDisplayDeviceDataBlock::DoEdit(const QString &name, const QVariant &value)
{
    logEdit("VyrDIDDisplayDeviceDataBlock", name, value);
    const std::optional<DidFieldHit> hit = deviceDataFields.find(name);
    // Check-box cells report a CheckBoxData; its isChecked is stored as 1 or 0.
    const auto checked = [&value] { return quint8(value.value<CheckBoxData>().isChecked ? 1 : 0); };
    editRecord<DidDevDataBlock>(
        m_model, &DisplayIDBlock::GetDisplayDeviceDataBlock,
        &DisplayIDBlock::SetDisplayDeviceDataBlock,
        [&](DidDevDataBlock &r) {
            // A name that matches no row leaves the record as fetched.
            if (!hit)
                return true;
            switch (hit->field) {
            // Choosing the entry of value 1 stores technology 1, refills the sub-type cell with
            // lcdTypes and stores that list's first value as the sub-type; the refill reports no
            // sub-type edit of its own because fillSubTypes() blocks the cell's signals.
            case Field::DeviceTechnology:
                r.technology = value.toUInt();
                // The new technology's list, its first entry chosen and stored.
                r.subType = unsigned(fillSubTypes(r.technology, 0));
                return true;
            case Field::DeviceSubType:
                // A sub-type report is stored only while the technology is 0, 1 or 2, the codes
                // that have a sub-type list; with any other technology it changes nothing.
                if (r.technology == Crt || r.technology == Lcd || r.technology == Plasma)
                    r.subType = value.toUInt();
                return true;
            // The list reports the value of the chosen entry, which textList() made equal to its
            // position.
            case Field::OperatingMode:
                r.operatingMode = value.toUInt();
                return true;
            case Field::BacklightSwitch:
                r.backlight = checked();
                return true;
            case Field::BacklightIntensity:
                r.intensity = checked();
                return true;
            // Text that is no number writes nothing.
            case Field::HNativePixels:
                // The pair row's two fields come back as separate hits, so each half writes its
                // own member.
                return wholeValue(value, &r.hPixels);
            case Field::VNativePixels:
                return wholeValue(value, &r.vPixels);
            case Field::HPixelPitch:
                return realValue(value, &r.hPitch);
            case Field::VPixelPitch:
                return realValue(value, &r.vPitch);
            case Field::ColorBitDepth:
                return wholeValue(value, &r.colorBitDepth);
            case Field::ResponseTime:
                return wholeValue(value, &r.responseTime);
            case Field::ResponseTimeFlag:
                r.responseTimeFlag = checked();
                return true;
            case Field::Orientation:
                r.orientation = value.toUInt();
                return true;
            case Field::Rotation:
                r.rotation = value.toUInt();
                return true;
            case Field::ZeroPixelLocation:
                r.zeroPixelLocation = value.toUInt();
                return true;
            case Field::ScanDirection:
                r.scanDirection = value.toUInt();
                return true;
            case Field::SubPixelLayout:
                r.subPixelLayout = value.toUInt();
                return true;
            default:
                return true;
            }
        },
        m_index);
}
