/*
 * Top row of a VTB-EXT block. A block whose checksum does not match is kept out of m_block, so it
 * is shown with its checksum text and no child rows. A valid block gets three list sections in
 * byte order: detailed timings, CVT codes, standard timings.
 */
#include "vyredidextvtbitem.h"

#include "frame/vyredidchecksum.h"
#include "items/vtb/vyredidcoordinatedtimingssectionitem.h"
#include "items/vtb/vyrediddetailedtimingssectionitem.h"
#include "items/vtb/vyredidstandardtimingsectionitem.h"
#include "model/vtb/edidextvtb.h"
#include "model/vtb/vtblayout.h"

VyrEdidExtVtbItem::VyrEdidExtVtbItem(unsigned char *image, unsigned int startOffset,
                                     EdidExtVtb *block)
    : VyrEdidBlockItem(image, VyrEdidItemKind::VtbExtension, startOffset, block)
    , m_block(block && block->IsChecksumValid() ? block : nullptr)
{
    // The invalid title appears only when a block was given and failed the checksum; without a
    // block the title stays plain.
    setText(VyrEdidColumn::Property, block && !m_block ? tr("Invalid VTB-EXT") : tr("VTB-EXT"));
    if (block && !m_block) {
        // Why the block is invalid.
        setText(VyrEdidColumn::Value,
                tr("Checksum %1")
                    .arg(VyrEdidChecksum::text(block->GetChecksum(), block->GetComputedChecksum(),
                                               VyrEdidChecksum::twoDigits)));
        setToolTip(VyrEdidColumn::Value,
                   tr("The checksum does not match the block's bytes: the block is shown but "
                      "cannot be edited."));
    }
}

bool VyrEdidExtVtbItem::InitItems()
{
    // True even without sections, so the block's own row stays in the tree.
    if (!m_block)
        return true;
    // Each section is seeded with the count the block reports now.
    VtbSectionItem *sections[] = {
        new VyrEdidDetailedTimingsSectionItem(VtbWholeList, m_block->DTBCount(), m_block),
        new VyrEdidCoordinatedTimingsSectionItem(VtbWholeList, m_block->CVTCount(), m_block),
        new VyrEdidStandardTimingSectionItem(VtbWholeList, m_block->STCount(), m_block)};
    for (VtbSectionItem *section : sections) {
        addChild(section);
        // A section that cannot initialise, for instance one with no tree yet, is removed again so
        // no empty list remains.
        if (!section->InitItems())
            removeChildRow(indexOfChild(section));
    }
    return true;
}
