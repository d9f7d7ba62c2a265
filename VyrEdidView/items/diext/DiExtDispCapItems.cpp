/*
 * Builds and edits the display capability rows of a DI-EXT block: a miscellaneous group of flags
 * and a stereo list, an orientation group of five lists, a group of aspect ratio flags, and a
 * frequency conversion list with frame and line rate editors below it. The constructor reads the
 * section once into m_caps, which the rows show. Each handler passes a one-field change to edit(),
 * so every write reads the block's current record and m_caps stays the snapshot. The conversion
 * list also switches which rate editors accept input.
 */
#include "DiExtDispCapItems.h"

#include "items/diext/diextfields.h"
#include "items/diext/diextnames.h"
#include "model/diext/diextblock.h"
#include "model/diext/diextlayout.h"

#include <QLineEdit>

namespace {

// Frequency conversions (byte 21 bits 6-5).
enum Conversion : int { Vertical = 1, Horizontal = 2, Both = 3 };

// The rates are 16-bit words in hundredths (bytes 22-25); their editors take every value the
// words hold, so that a rate shown can be typed again.
constexpr double LeastRate = 0.0;
// 655.35 is 65535 hundredths, the largest value a 16-bit word holds.
constexpr double GreatestRate = 655.35;

} // namespace

DiExtDispCapSubItems::DiExtDispCapSubItems(unsigned int code, unsigned int index, DiExtBlock *block,
                                           unsigned char *image)
    : DiExtItem(code, index, block, image, &DiExtBlock::GetDisplayCapsLocation)
{
    setText(VyrEdidColumn::Property, DiExtNames::displayCapsTitle(code));
}

// Zeroed first, so with no block the flags are clear, the lists are given code 0 and both rates
// show 0.00.
DiExtDispCapItems::DiExtDispCapItems(DiExtBlock *block, unsigned char *image)
    : DiExtItem(WholeSection, WholeSection, block, image, &DiExtBlock::GetDisplayCapsLocation)
    , m_caps{}
{
    setText(VyrEdidColumn::Property, tr("Display Capabilities"));
    if (m_block)
        m_block->GetDisplayCaps(&m_caps);
}

bool DiExtDispCapItems::InitItems()
{
    // The record as readRecord gives it, handed to each list beside the current value.
    const DiDisplayCaps read = readRecord(&DiExtBlock::GetDisplayCaps);
    auto *misc = addRow<DiExtDispCapSubItems>(DiExtFieldMiscellaneous);
    // Flags from the scaler-on-board code through the conditional-update code, each a check row
    // under the miscellaneous group.
    placeFlags(misc, DiExtFieldScalerOnBoard, DiExtFieldConditionalUpdate);
    placeCapsList(DiExtFieldStereoVideo, misc, DiExtNames::stereoModes(), m_caps.stereoMode,
                  read.stereoMode, &DiExtDispCapItems::onComboStereo);

    // The two either-or choices of byte 26 are lists in the title column.
    auto *orientation = addRow<DiExtDispCapSubItems>(DiExtFieldOrientation);
    // The flag picks row 0 (false) or row 1 (true); onComboOrientDispProj maps any row above 0
    // back to true.
    placeCapsList(DiExtFieldDisplayOrProjector, orientation, DiExtNames::displayOrProjector(),
                  m_caps.projector ? 1u : 0u, read.projector ? 1u : 0u,
                  &DiExtDispCapItems::onComboOrientDispProj, VyrEdidColumn::Property);
    placeCapsList(DiExtFieldLandscapeOrPortrait, orientation, DiExtNames::landscapeOrPortrait(),
                  m_caps.portrait ? 1u : 0u, read.portrait ? 1u : 0u,
                  &DiExtDispCapItems::onComboOrientPortLand, VyrEdidColumn::Property);
    placeCapsList(DiExtFieldOrientationType, orientation, DiExtNames::orientationTypes(),
                  m_caps.orientationType, read.orientationType,
                  &DiExtDispCapItems::onComboOrientType);
    placeCapsList(DiExtFieldScanDirection, orientation, DiExtNames::scanDirections(),
                  m_caps.scanDirection, read.scanDirection, &DiExtDispCapItems::onComboScanDir);
    placeCapsList(DiExtFieldZeroPixelLocation, orientation, DiExtNames::zeroPixelLocations(),
                  m_caps.zeroPixelLocation, read.zeroPixelLocation,
                  &DiExtDispCapItems::onComboZeroPixelLoc);

    placeFlags(addRow<DiExtDispCapSubItems>(DiExtFieldAspectRatioModes), DiExtFieldAspectFull,
               DiExtFieldAspectVariable);

    auto *conversion = addRow<DiExtDispCapSubItems>(DiExtFieldFrequencyConversion);
    // The list sits on the conversion group row itself, and the two rate editors below it are
    // children of that row.
    placeCodeList(conversion, DiExtNames::frequencyConversions(), m_caps.frequencyConversion,
                  read.frequencyConversion, [this](int index) { onComboRateConversion(index); });
    // The editors are kept so that enableRates can switch them when the list changes.
    m_frameRateEdit =
        placeRate(DiExtFieldFrameRate, conversion, m_caps.frameRate,
                  tr("Valid Range 0.01Hz --> 655.34kHz"), &DiExtDispCapItems::onEditFrameRate);
    m_lineRateEdit =
        placeRate(DiExtFieldLineRate, conversion, m_caps.lineRate,
                  tr("Valid Range 0.01kHz --> 655.34kHz"), &DiExtDispCapItems::onEditLineRate);
    // As loaded, any conversion enables both rates; a choice in the list enables them by axis.
    m_frameRateEdit->setEnabled(m_caps.frequencyConversion != 0);
    // Loaded code 1 (vertical) thus enables both editors, while choosing code 1 in the list
    // enables only the frame rate.
    m_lineRateEdit->setEnabled(m_caps.frequencyConversion != 0);
    return true;
}

void DiExtDispCapItems::placeFlags(QTreeWidgetItem *group, unsigned int first, unsigned int last)
{
    // Inclusive range: first and last both get a row, and so does every code between them.
    for (unsigned int code = first; code <= last; ++code) {
        bool DiDisplayCaps::*flag = DiExtFields::displayCapsFlag(code);
        placeCheckState(
            addRow<DiExtDispCapSubItems>(code, group), VyrEdidColumn::Value, flag && m_caps.*flag,
            [this, code](bool state) { onCheckStateChanged(state, static_cast<int>(code)); });
    }
}

void DiExtDispCapItems::placeCapsList(unsigned int code, QTreeWidgetItem *parent,
                                      const QStringList &entries, uint32_t value, uint32_t read,
                                      void (DiExtDispCapItems::*handler)(int), int column)
{
    // The member handler pointer is bound to this inside a lambda, so every list of the section
    // takes one placement path.
    placeCodeList(
        addRow<DiExtDispCapSubItems>(code, parent), entries, value, read,
        [this, handler](int index) { (this->*handler)(index); }, column);
}

QLineEdit *DiExtDispCapItems::placeRate(unsigned int code, QTreeWidgetItem *parent, double rate,
                                        const QString &toolTip,
                                        void (DiExtDispCapItems::*handler)(const QString &))
{
    // Two decimals match the hundredths the word holds: 59.94 shows as "59.94", 60 as "60.00".
    QLineEdit *edit = placeLineEdit(
        addRow<DiExtDispCapSubItems>(code, parent), QString::number(rate, 'f', 2), tr("[FLT]"),
        [this, handler](const QString &text) { (this->*handler)(text); });
    // The validator takes 0 to 655.35 with two decimals, so 655.36 lies above its top.
    edit->setValidator(doubleValidator(LeastRate, GreatestRate, 2, edit));
    edit->setToolTip(toolTip);
    return edit;
}

void DiExtDispCapItems::onCheckStateChanged(bool state, int subItemType)
{
    // A code without a flag member yields null; edit still runs and writes the record back
    // unchanged.
    bool DiDisplayCaps::*flag =
        DiExtFields::displayCapsFlag(static_cast<unsigned int>(subItemType));
    edit([flag, state](DiDisplayCaps &caps) {
        if (flag)
            caps.*flag = state;
    });
}

void DiExtDispCapItems::onComboStereo(int index)
{
    edit([index](DiDisplayCaps &caps) { caps.stereoMode = static_cast<uint32_t>(index); });
}

void DiExtDispCapItems::onComboOrientDispProj(int index)
{
    // Row 0 clears the flag; any later row sets it.
    edit([index](DiDisplayCaps &caps) { caps.projector = index > 0; });
}

void DiExtDispCapItems::onComboOrientPortLand(int index)
{
    edit([index](DiDisplayCaps &caps) { caps.portrait = index > 0; });
}

void DiExtDispCapItems::onComboOrientType(int index)
{
    edit([index](DiDisplayCaps &caps) { caps.orientationType = static_cast<uint32_t>(index); });
}

void DiExtDispCapItems::onComboScanDir(int index)
{
    edit([index](DiDisplayCaps &caps) { caps.scanDirection = static_cast<uint32_t>(index); });
}

void DiExtDispCapItems::onComboZeroPixelLoc(int index)
{
    edit([index](DiDisplayCaps &caps) { caps.zeroPixelLocation = static_cast<uint32_t>(index); });
}

void DiExtDispCapItems::onComboRateConversion(int index)
{
    // The editors are switched by the chosen axis before the write; see enableRates.
    enableRates(index);
    edit([index](DiDisplayCaps &caps) { caps.frequencyConversion = static_cast<uint32_t>(index); });
}

void DiExtDispCapItems::onEditFrameRate(const QString &text)
{
    bool ok = false;
    // Empty or non-numeric text fails the parse and leaves the stored rate as it was.
    const double rate = text.toDouble(&ok);
    if (ok) // stored in hundredths: 59.94 -> 5994
        edit([rate](DiDisplayCaps &caps) { caps.frameRate = rate; });
}

void DiExtDispCapItems::onEditLineRate(const QString &text)
{
    bool ok = false;
    const double rate = text.toDouble(&ok);
    // As with the frame rate, a failed parse writes nothing; "31.47" sets the line rate to 31.47.
    if (ok)
        edit([rate](DiDisplayCaps &caps) { caps.lineRate = rate; });
}

void DiExtDispCapItems::enableRates(int conversion)
{
    // Code 1 enables only the frame rate, 2 only the line rate, 3 both; 0 or any other code
    // disables both.
    m_frameRateEdit->setEnabled(conversion == Vertical || conversion == Both);
    m_lineRateEdit->setEnabled(conversion == Horizontal || conversion == Both);
}

void DiExtDispCapItems::edit(const std::function<void(DiDisplayCaps &)> &change)
{
    // Each call reads the block anew, so one edit never undoes another made since construction.
    editRecord<DiDisplayCaps>(m_block, &DiExtBlock::GetDisplayCaps, &DiExtBlock::SetDisplayCaps,
                              change);
}
