/*
 * Builds the "Display Device" rows of a DI-EXT block's tree and writes each edit back to the
 * block. The section row keeps a copy of the record in m_device, read from the block when it is
 * built. InitItems then adds one child row per field: lists, two pitch editors and three check
 * rows. Each widget reports to an on... handler, which passes a one-field change to edit(). edit()
 * reads the record, applies the change, writes it back, then rereads the block so the pitch
 * editors show the value actually stored.
 */
#include "DiExtDispDeviceItems.h"

#include "items/diext/diextnames.h"
#include "model/diext/diextblock.h"
#include "model/diext/diextlayout.h"

#include <QLineEdit>

namespace {

// The pitches are shown in the record's unit, ten times the stored byte; their editors take every
// value the byte holds (a byte of 0 included), so that a pitch shown can be typed again.
constexpr int MinPitch = 0;
// 255 × 10: the largest pitch a byte can yield in the shown unit.
constexpr int MaxPitch = 2550;

} // namespace

// Each child row locates its bytes through GetDisplayDeviceLocation with its own code and index;
// its title comes from the code.
DiExtDispDeviceSubItems::DiExtDispDeviceSubItems(unsigned int code, unsigned int index,
                                                 DiExtBlock *block, unsigned char *image)
    : DiExtItem(code, index, block, image, &DiExtBlock::GetDisplayDeviceLocation)
{
    setText(VyrEdidColumn::Property, DiExtNames::displayDeviceTitle(code));
}

// m_device starts zeroed, so without a block every row shows 0 or an unchecked box.
DiExtDispDeviceItems::DiExtDispDeviceItems(DiExtBlock *block, unsigned char *image)
    : DiExtItem(WholeSection, WholeSection, block, image, &DiExtBlock::GetDisplayDeviceLocation)
    , m_device{}
{
    setText(VyrEdidColumn::Property, tr("Display Device"));
    if (m_block)
        m_block->GetDisplayDevice(&m_device);
}

// Rows appear in the order they are added here. Each list gets the cached value to show and the
// freshly read value, so a code the list does not name can still be offered and chosen again.
bool DiExtDispDeviceItems::InitItems()
{
    const DiDisplayDevice read = readRecord(&DiExtBlock::GetDisplayDevice);
    placeDeviceList(DiExtFieldSubPixelLayout, DiExtNames::subPixelLayouts(),
                    m_device.subPixelLayout, read.subPixelLayout,
                    &DiExtDispDeviceItems::onComboLayout);
    placeDeviceList(DiExtFieldSubPixelConfiguration, DiExtNames::subPixelConfigurations(),
                    m_device.subPixelConfiguration, read.subPixelConfiguration,
                    &DiExtDispDeviceItems::onComboConfig);
    placeDeviceList(DiExtFieldSubPixelShape, DiExtNames::subPixelShapes(), m_device.subPixelShape,
                    read.subPixelShape, &DiExtDispDeviceItems::onComboShape);
    m_horPitchEdit = placePitch(DiExtFieldHorPitch, m_device.horizontalPitch,
                                &DiExtDispDeviceItems::onEditHorPitch);
    m_verPitchEdit = placePitch(DiExtFieldVerPitch, m_device.verticalPitch,
                                &DiExtDispDeviceItems::onEditVerPitch);
    placeDeviceList(DiExtFieldViewDirection, DiExtNames::viewDirections(), m_device.viewDirection,
                    read.viewDirection, &DiExtDispDeviceItems::onComboViewDir);
    placeDeviceList(DiExtFieldPhysical, DiExtNames::physicalImplementations(),
                    m_device.physicalImplementation, read.physicalImplementation,
                    &DiExtDispDeviceItems::onComboPhysical);
    // The init-capture copies code into the lambda, because a structured binding cannot be
    // captured directly in C++17.
    const std::pair<DiExtField, bool> flags[] = {
        {DiExtFieldFixedPixelFormat, m_device.fixedPixelFormat},
        {DiExtFieldTransparentBackground, m_device.transparentBackground},
        {DiExtFieldDdcCi, m_device.ddcCiSupported}};
    for (const auto &[code, on] : flags) {
        placeCheckState(addRow<DiExtDispDeviceSubItems>(code), VyrEdidColumn::Value, on,
                        [this, code = code](bool state) {
                            onCheckStateChanged(state, static_cast<int>(code));
                        });
    }
    return true;
}

// Wraps the member-function handler in a lambda, so placeCodeList only sees a plain int callback.
void DiExtDispDeviceItems::placeDeviceList(unsigned int code, const QStringList &entries,
                                           uint32_t value, uint32_t read,
                                           void (DiExtDispDeviceItems::*handler)(int))
{
    placeCodeList(addRow<DiExtDispDeviceSubItems>(code), entries, value, read,
                  [this, handler](int index) { (this->*handler)(index); });
}

// The validator limits typing to 0 to 2550 digits, so the handlers' toUInt only fails on text such
// as an empty field.
QLineEdit *DiExtDispDeviceItems::placePitch(unsigned int code, uint32_t value,
                                            void (DiExtDispDeviceItems::*handler)(const QString &))
{
    QLineEdit *pitch =
        placeLineEdit(addRow<DiExtDispDeviceSubItems>(code), QString::number(value), tr("[DEC]"),
                      [this, handler](const QString &text) { (this->*handler)(text); });
    pitch->setValidator(intValidator(MinPitch, MaxPitch, pitch));
    pitch->setToolTip(tr("Valid Range 10 --> 2550"));
    return pitch;
}

void DiExtDispDeviceItems::onComboLayout(int index)
{
    edit(
        [index](DiDisplayDevice &device) { device.subPixelLayout = static_cast<uint32_t>(index); });
}

void DiExtDispDeviceItems::onComboConfig(int index)
{
    edit([index](DiDisplayDevice &device) {
        device.subPixelConfiguration = static_cast<uint32_t>(index);
    });
}

void DiExtDispDeviceItems::onComboShape(int index)
{
    edit([index](DiDisplayDevice &device) { device.subPixelShape = static_cast<uint32_t>(index); });
}

void DiExtDispDeviceItems::onComboViewDir(int index)
{
    edit([index](DiDisplayDevice &device) { device.viewDirection = static_cast<uint32_t>(index); });
}

void DiExtDispDeviceItems::onComboPhysical(int index)
{
    edit([index](DiDisplayDevice &device) {
        device.physicalImplementation = static_cast<uint32_t>(index);
    });
}

// An emptied field fails toUInt and writes nothing; the editor keeps its text until the next edit
// refreshes it.
void DiExtDispDeviceItems::onEditHorPitch(const QString &text)
{
    bool ok = false;
    const unsigned int value = text.toUInt(&ok);
    if (ok) // the block stores the nearest tenth: 15 -> 2, 14 -> 1
        edit([value](DiDisplayDevice &device) { device.horizontalPitch = value; });
}

void DiExtDispDeviceItems::onEditVerPitch(const QString &text)
{
    bool ok = false;
    const unsigned int value = text.toUInt(&ok);
    if (ok)
        edit([value](DiDisplayDevice &device) { device.verticalPitch = value; });
}

// A code outside the three flags leaves the record as read, although edit() still writes it back.
void DiExtDispDeviceItems::onCheckStateChanged(bool state, int subItemType)
{
    edit([state, subItemType](DiDisplayDevice &device) {
        switch (subItemType) {
        case DiExtFieldFixedPixelFormat:
            device.fixedPixelFormat = state;
            break;
        case DiExtFieldTransparentBackground:
            device.transparentBackground = state;
            break;
        case DiExtFieldDdcCi:
            device.ddcCiSupported = state;
            break;
        default:
            break;
        }
    });
}

// Every handler funnels through here, so all device edits share one read-modify-write path and one
// refresh of the pitch editors.
void DiExtDispDeviceItems::edit(const std::function<void(DiDisplayDevice &)> &change)
{
    editRecord<DiDisplayDevice>(m_block, &DiExtBlock::GetDisplayDevice,
                                &DiExtBlock::SetDisplayDevice, change);
    // The block keeps a pitch in tenths (2241 is stored as 2240): the editors show what it
    // keeps, as a fresh tree does.
    if (m_block && !isDetached()) {
        m_block->GetDisplayDevice(&m_device);
        setEditorText(m_horPitchEdit, QString::number(m_device.horizontalPitch));
        setEditorText(m_verPitchEdit, QString::number(m_device.verticalPitch));
    }
}
