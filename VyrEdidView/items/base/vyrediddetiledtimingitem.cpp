/*
 * Builds and edits the rows of one detailed timing. InitItems reads the timing and adds, as child
 * rows made by createFieldRow, thirteen number editors from NumberRows, the sync kind and stereo
 * lists, and the interlace and two flag boxes. Every handler passes a change of one field to
 * editTiming, which hands it to editRecord with the block's detailed timing getter and setter for
 * m_slotNumber. The two flag rows are kept so that setLabels can rename them whenever the sync
 * kind changes.
 */
#include "vyrediddetiledtimingitem.h"

#include "items/base/vyrediddetiledtimingsubitem.h"
#include "model/datablock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

VyrEdidDetiledTimingItem::VyrEdidDetiledTimingItem(unsigned int index, unsigned int number,
                                                   DataBlock *block)
    : BaseDescriptorItem(VyrEdidItemKind::DetailedTiming, index, block)
    , m_number(number)
{
    // Sets the title as well as the number.
    setNumber(number);
}

void VyrEdidDetiledTimingItem::setNumber(unsigned int number)
{
    m_number = number;
    setText(VyrEdidColumn::Property, tr("Detailed Timing %1").arg(number));
}

bool VyrEdidDetiledTimingItem::InitItems()
{
    DetailedTiming timing;
    // The block is checked before it is read; if any check fails, no row is built.
    if (!m_block || !treeWidget() || !m_block->GetDetailedTiming(m_slotNumber, &timing))
        return false;

    for (const NumberRow &row : NumberRows) {
        const auto handler = row.handler;
        // The editor shows the record field that the row's member pointer names, in decimal; the
        // handler's member pointer is copied into the lambda, so each editor calls its own slot.
        QLineEdit *edit = placeLineEdit(addFieldRow(row.code), QString::number(timing.*row.field),
                                        tr("[DEC]"), [this, handler]() { (this->*handler)(); });
        // The range comes from the row, e.g. 0 to 63 for VSyncStart and 1 to 65535 for the pixel
        // clock.
        edit->setValidator(intValidator(row.minimum, row.maximum, this));
        edit->setToolTip(tr("Valid Range %1 --> %2").arg(row.minimum).arg(row.maximum));
        // m_numbers is indexed by field code, not by table order, so storeNumber can find an
        // editor from its code.
        m_numbers[row.code] = edit;
    }
    m_syncKind =
        placeComboBox(addFieldRow(DtdSyncSignal), syncKindNames(),
                      static_cast<int>(timing.syncType), [this](int kind) { onSyncSignal(kind); });
    m_stereo = placeComboBox(addFieldRow(DtdStereoFormat), stereoNames(),
                             static_cast<int>(timing.stereoMode),
                             [this](int mode) { onStereoFormat(mode); });
    placeCheckBox(addFieldRow(DtdInterlace), timing.interlaced,
                  [this](bool on) { onInterlace(on); });
    // Both flag rows are kept before setLabels runs below, which does nothing while either is
    // missing.
    m_flag1Row = addFieldRow(DtdFlag1);
    placeCheckBox(m_flag1Row, timing.syncFlag1, [this](bool on) { onFlag1(on); });
    m_flag2Row = addFieldRow(DtdFlag2);
    placeCheckBox(m_flag2Row, timing.syncFlag2, [this](bool on) { onFlag2(on); });
    setLabels();
    return true;
}

QList<EdidItemLocation> VyrEdidDetiledTimingItem::GetItemLocations() const
{
    return m_block ? m_block->GetDetailedTimingLocation(DtdWhole, m_slotNumber)
                   : QList<EdidItemLocation>();
}

VyrEdidItemBase *VyrEdidDetiledTimingItem::createFieldRow(unsigned int code)
{
    return new VyrEdidDetiledTimingSubItem(code, m_slotNumber, m_block);
}

QTreeWidgetItem *VyrEdidDetiledTimingItem::addFieldRow(unsigned int code)
{
    VyrEdidItemBase *row = createFieldRow(code);
    // The row is added before its InitItems runs, so it is already in the tree.
    addChild(row);
    row->InitItems();
    return row;
}

void VyrEdidDetiledTimingItem::onHAdressable()
{
    storeNumber(DtdHAddressable);
}

void VyrEdidDetiledTimingItem::onHBlank()
{
    storeNumber(DtdHBlank);
}

void VyrEdidDetiledTimingItem::onHSyncStart()
{
    storeNumber(DtdHSyncStart);
}

void VyrEdidDetiledTimingItem::onHSyncWidth()
{
    storeNumber(DtdHSyncWidth);
}

void VyrEdidDetiledTimingItem::onHBorder()
{
    storeNumber(DtdHBorder);
}

void VyrEdidDetiledTimingItem::onHImageSize()
{
    storeNumber(DtdHImageSize);
}

void VyrEdidDetiledTimingItem::onVAdressable()
{
    storeNumber(DtdVAddressable);
}

void VyrEdidDetiledTimingItem::onVBlank()
{
    storeNumber(DtdVBlank);
}

void VyrEdidDetiledTimingItem::onVSyncStart()
{
    storeNumber(DtdVSyncStart);
}

void VyrEdidDetiledTimingItem::onVSyncWidth()
{
    storeNumber(DtdVSyncWidth);
}

void VyrEdidDetiledTimingItem::onVBorder()
{
    storeNumber(DtdVBorder);
}

void VyrEdidDetiledTimingItem::onVImageSize()
{
    storeNumber(DtdVImageSize);
}

void VyrEdidDetiledTimingItem::onPixelClock()
{
    storeNumber(DtdPixelClock);
}

void VyrEdidDetiledTimingItem::storeNumber(unsigned int code)
{
    // A code outside the number rows, or one whose editor was never built, writes nothing.
    QLineEdit *edit = code < NumberFieldCount ? m_numbers[code] : nullptr;
    if (!edit)
        return;
    // The validator lets only numbers in range through.
    bool ok = false;
    // Empty or partial text, which a validator may let stand while typing, fails the conversion
    // and writes nothing.
    const quint32 value = edit->text().toUInt(&ok);
    if (!ok)
        return;
    // The table lookup maps the code to its record field; a code with no row writes nothing.
    for (const NumberRow &row : NumberRows) {
        if (row.code == code) {
            const auto field = row.field;
            editTiming([field, value](DetailedTiming &timing) { timing.*field = value; });
            return;
        }
    }
}

void VyrEdidDetiledTimingItem::onSyncSignal(int kind)
{
    setLabels();
    // A list with no current row reports -1, which leaves the timing as it is.
    if (kind >= 0)
        editTiming(
            [kind](DetailedTiming &timing) { timing.syncType = static_cast<quint32>(kind); });
}

void VyrEdidDetiledTimingItem::onStereoFormat(int mode)
{
    setLabels();
    if (mode < 0)
        return;
    // "2D" over a timing read without stereo (asRead()) writes bit 0 back as it was read, which
    // no row shows, so that choosing a stereo mode and "2D" again leaves byte 17 as it was.
    DetailedTiming read;
    // Bit 0 is taken only from the timing as read; when that timing had a stereo mode,
    // stereoBit0Given is false and the block's encoding decides bit 0.
    DataBlock *block = asRead(m_block);
    const bool readNoStereo =
        block && block->GetDetailedTiming(m_slotNumber, &read) && read.stereoMode == StereoNone;
    // Example: the timing was read as 2D with bit 0 set; choosing Side-by-Side and then 2D again
    // gives giveBit0 and bit0 both true, so bit 0 is set once more.
    const bool giveBit0 = mode == StereoNone && readNoStereo;
    const bool bit0 = readNoStereo && read.stereoBit0;
    editTiming([mode, giveBit0, bit0](DetailedTiming &timing) {
        timing.stereoMode = static_cast<quint32>(mode);
        timing.stereoBit0Given = giveBit0;
        if (giveBit0)
            timing.stereoBit0 = bit0;
    });
}

void VyrEdidDetiledTimingItem::onInterlace(bool on)
{
    editTiming([on](DetailedTiming &timing) { timing.interlaced = on; });
}

void VyrEdidDetiledTimingItem::onFlag1(bool on)
{
    editTiming([on](DetailedTiming &timing) { timing.syncFlag1 = on; });
}

void VyrEdidDetiledTimingItem::onFlag2(bool on)
{
    editTiming([on](DetailedTiming &timing) { timing.syncFlag2 = on; });
}

void VyrEdidDetiledTimingItem::setLabels()
{
    const int kind = m_syncKind ? m_syncKind->currentIndex() : -1;
    // Sync kinds outside 0 to 3, or flag rows not yet built, leave the labels as they are.
    if (kind < 0 || kind > 3 || !m_flag1Row || !m_flag2Row)
        return;
    m_flag1Row->setText(VyrEdidColumn::Property, tr(FlagLabels[kind][0]));
    m_flag2Row->setText(VyrEdidColumn::Property, tr(FlagLabels[kind][1]));
}

void VyrEdidDetiledTimingItem::editTiming(const std::function<void(DetailedTiming &)> &change)
{
    editRecord<DetailedTiming>(m_block, &DataBlock::GetDetailedTiming,
                               &DataBlock::SetDetailedTiming, change, m_slotNumber);
}
