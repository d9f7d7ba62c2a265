/*
 * Builds the read-only "General Info" rows of a DisplayID section from the model's section header:
 * version, section size, product type, extension count and checksum. It also adds a row for bytes
 * kept behind the section when there are any. Each row carries the image locations of its bytes,
 * and the section item itself holds the header and its checksum byte. The checksum row is
 * refreshed whenever the tree reports an EDID data change. It is marked when the section runs past
 * its bytes, or when a wrapped EDID block's checksum differs from its bytes. Edits reach DoEdit
 * only to be logged.
 */
#include "vyrdidsection.h"

#include "frame/vyredidchecksum.h"
#include "frame/vyredidinfotree.h"
#include "items/displayid/didtexttable.h"
#include "model/displayid/displayidblock.h"
#include "model/displayid/displayidlayout.h"

#include <iterator>

VyrDIDSection::VyrDIDSection(unsigned int index, DisplayIDBlock *model)
    : VyrDIDItemBase(index, model)
{
    // Without a model the section has no locations. The checksum byte follows the header and
    // sectionLength payload bytes, e.g. start 128 with a four-byte header and length 20 puts it at
    // 152.
    QList<EdidItemLocation> locations;
    if (m_model) {
        DisplayID_Section_Header header;
        m_model->GetSectionHeader(&header);
        const unsigned int start = BaseOffset();
        // The header, and the checksum behind the data blocks.
        locations = {{start, DisplayIDLayout::HeaderBytes},
                     {start + DisplayIDLayout::HeaderBytes + header.sectionLength, 1}};
    }
    setLocations(locations);
}

bool VyrDIDSection::InitItems()
{
    setText(VyrEdidColumn::Property, tr("General Info"));
    DisplayID_Section_Header header;
    // The header is only filled when there is a model.
    if (m_model)
        m_model->GetSectionHeader(&header);
    const unsigned int start = BaseOffset();
    // The numbers are written without padding: arg(value, 0, 16) shows version 0x12 as "12" and
    // 0x0A as "a".
    const QString number = QStringLiteral("%1");
    addInfoRow(tr("Version"), number.arg(header.version, 0, 16), QStringLiteral("[HEX]"),
               {{start + DisplayIDLayout::VersionByte, 1}});
    addInfoRow(tr("Section Size"), number.arg(header.sectionLength, 0, 10), QStringLiteral("[DEC]"),
               {{start + DisplayIDLayout::LengthByte, 1}});
    // A product type code past the table's end shows "Invalid Value" instead of indexing beyond
    // it.
    const QString productType = header.productType < std::size(DIDProductType)
                                    ? didText(DIDProductType[header.productType])
                                    : tr("Invalid Value");
    addInfoRow(tr("Product Type"), productType, QStringLiteral("[TXT]"),
               {{start + DisplayIDLayout::ProductTypeByte, 1}});
    addInfoRow(tr("Extension Count"), number.arg(header.extensionCount, 0, 10),
               QStringLiteral("[DEC]"), {{start + DisplayIDLayout::ExtensionCountByte, 1}});
    // Without a model the row keeps 0, because showChecksum() then returns without changing it.
    const unsigned int checksum = m_model ? m_model->GetChecksum() : 0;
    VyrDIDTreeWidgetItem *checksumRow =
        addInfoRow(tr("Checksum"), number.arg(checksum, 0, 16), QStringLiteral("[HEX]"), {});
    showChecksum(checksumRow);
    addKeptBytesRow();
    // Every edit of the section rewrites its checksum.
    if (auto *tree = qobject_cast<VyrEdidInfoTree *>(treeWidget()))
        relay(tree, &VyrEdidInfoTree::edidDataChanged,
              [this, checksumRow]() { showChecksum(checksumRow); });
    return true;
}

void VyrDIDSection::addKeptBytesRow()
{
    // Data behind the section (a second section, say) that no other row shows: what it holds and
    // that it stays as it is.
    const DisplayIDBlock::KeptBytes kept =
        m_model ? m_model->keptBytes() : DisplayIDBlock::KeptBytes();
    // A section with nothing kept behind it gets no row.
    if (kept.length == 0)
        return;
    // The row shows the kept bytes as spaced upper-case hex, e.g. 0x0a 0xff gives "0A FF".
    const QByteArray bytes(reinterpret_cast<const char *>(kept.data),
                           static_cast<int>(kept.length));
    VyrDIDTreeWidgetItem *row =
        addInfoRow(tr("Bytes After Section"), QString::fromLatin1(bytes.toHex(' ').toUpper()),
                   QStringLiteral("[HEX]"), {{kept.start, kept.length}});
    // The range in the tooltip is inclusive, e.g. start 200 and length 3 gives "Bytes 200-202".
    row->setToolTip(VyrEdidColumn::Value,
                    tr("Bytes %1-%2 are not part of this section. They are kept as they are, and "
                       "the section does not grow into them.")
                        .arg(kept.start)
                        .arg(kept.start + kept.length - 1));
}

void VyrDIDSection::showChecksum(QTreeWidgetItem *row) const
{
    if (!m_model)
        return;
    const VyrEdidChecksum::Hex hex = [](unsigned value) { return QString::number(value, 16); };
    // A section whose length byte runs it past its bytes has no checksum byte.
    if (m_model->IsSectionCut())
        VyrEdidChecksum::showCut(row, VyrEdidColumn::Value, m_model->GetSectionRoom(),
                                 m_model->GetDIDBlockSize());
    else
        VyrEdidChecksum::show(row, VyrEdidColumn::Value, m_model->GetChecksum(),
                              m_model->GetComputedChecksum(), hex);
    // A wrapped section's EDID block has a checksum of its own, shown here when it is wrong.
    unsigned stored = 0;
    unsigned computed = 0;
    // The wrapped block's checksum is appended to the section's text only when there is one and it
    // does not match; a matching one adds nothing.
    if (m_model->GetWrappedBlockChecksum(&stored, &computed) && stored != computed) {
        row->setText(VyrEdidColumn::Value, tr("%1; EDID block %2")
                                               .arg(row->text(VyrEdidColumn::Value),
                                                    VyrEdidChecksum::text(stored, computed, hex)));
        row->setToolTip(VyrEdidColumn::Value,
                        tr("The EDID block's bytes need checksum %1 in byte 127; an edit of the "
                           "section rewrites it.")
                            .arg(hex(computed)));
    }
}

unsigned int VyrDIDSection::BaseOffset() const
{
    return m_model ? m_model->GetStartOffset() : 0;
}

void VyrDIDSection::DoEdit(const QString &name, const QVariant &value)
{
    // Only logged: no field changes, since the rows take no edits.
    logEdit(nullptr, name, value);
}

VyrDIDTreeWidgetItem *VyrDIDSection::addInfoRow(const QString &name, const QString &value,
                                                const QString &typeTag,
                                                const QList<EdidItemLocation> &locations)
{
    // Each row is made a child of the section item, which thus owns it.
    auto *row = new VyrDIDTreeWidgetItem(this);
    row->setText(VyrEdidColumn::Property, name);
    row->setText(VyrEdidColumn::Value, value);
    row->setText(VyrEdidColumn::Type, typeTag);
    row->setLocations(locations);
    return row;
}
