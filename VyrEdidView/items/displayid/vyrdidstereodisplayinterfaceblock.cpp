/*
 * Shows the stereo display interface data block as one disabled combo box of its method code. The
 * entries of stereoMethodStr carry their index as value, and a last "Proprietary" entry carries
 * 255. The row points at the method byte when the payload reaches it, and at the whole data block
 * otherwise. Edits are only logged.
 */
#include "vyrdidstereodisplayinterfaceblock.h"

#include "items/displayid/didtexttable.h"
#include "items/displayid/vyrdidcomboboxitem.h"
#include "items/displayid/vyrdiddatablocktable.h"
#include "model/displayid/displayidblock.h"

#include <iterator>

bool VyrDIDStereoDisplayInterfaceBlock::InitItems()
{
    setText(VyrEdidColumn::Property, VyrDIDDataBlocks::title(DidTagStereoInterface));
    DidStereoInterfaceDataBlock record;
    DisplayID_Block_Header header;
    if (m_model) {
        m_model->GetStereoInterfaceDataBlock(m_index, &record);
        m_model->GetDisplayBlockHeader(m_index, &header);
    }

    auto *cell = new VyrDIDComboBoxItem(tr("Interface Method"));
    // The box is emptied before filling, so the entries appear once.
    cell->clear();
    for (int method = 0; method < int(std::size(stereoMethodStr)); ++method)
        cell->addItem(ComboBoxData{didText(stereoMethodStr[method]), method});
    cell->addItem(ComboBoxData{tr("Proprietary"), 255});
    // The entry of the method's value: 255 is the last entry, not the 256th.
    cell->setCurrentValue(int(record.method));
    // The box is shown disabled, so the method cannot be changed from here.
    cell->setEnabled(false);
    cell->setToolTip(tr("The stereo interface method is shown, not edited"));

    VyrDIDTreeWidgetItem *row = addNamedChild(cell);
    // The method code's byte; a payload without it shows the data block.
    const DisplayIDLayout::Span method = DisplayIDLayout::StereoInterface::Method;
    // The method byte is only inside a payload longer than its offset; a shorter payload falls
    // back to the block's own location.
    if (header.payloadLength > method.offset)
        row->SetLocation(at(method));
    else
        row->SetLocation(Location());
    return true;
}

void VyrDIDStereoDisplayInterfaceBlock::DoEdit(const QString &name, const QVariant &value)
{
    // Only logged; the record is never written from here.
    logEdit("VyrDIDStereoDisplayInterfaceBlock", name, value);
}
