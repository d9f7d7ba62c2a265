/*
 * Rows for the header fields of a CEA-861 extension's general info. The title comes from the field
 * code. The bytes come from the block's general-info location for that code and index.
 */
#include "vyredidceaextgeneralinfosubitem.h"

#include "model/cea/ceaextblock.h"
#include "model/cea/cealayout.h"

#include <QtGlobal>

VyrEdidCeaExtGeneralInfoSubItem::VyrEdidCeaExtGeneralInfoSubItem(unsigned int fieldCode,
                                                                 unsigned int index,
                                                                 CeaExtBlock *block,
                                                                 unsigned char *image)
    : VyrEdidItemBase(image, VyrEdidItemKind::CeaExtension)
    , m_index(index)
    , m_fieldCode(fieldCode)
    , m_block(block)
{}

// The table is indexed by the code's distance from CeaFieldRevision, so its order must follow the
// field codes.
QString VyrEdidCeaExtGeneralInfoSubItem::titleOf(unsigned int fieldCode)
{
    // By field code from CeaFieldRevision on.
    // Binary contract: see ARCHITECTURE.md, "Names kept as spelled".
    static const char *const titles[] = {
        QT_TR_NOOP("Version and Revision"),
        QT_TR_NOOP("Start of Timing Data"),
        QT_TR_NOOP("Checksum"),
        QT_TR_NOOP("Support YCbCr 4:2:2"),
        QT_TR_NOOP("Support YCbCr 4:4:4"),
        QT_TR_NOOP("Support Basic Audio"),
        QT_TR_NOOP("Underscan IT Forma by Default"),
    };
    // CeaFieldRevision + 2 gives "Checksum". A code below CeaFieldRevision wraps to a huge
    // unsigned value and, like codes past the table, gets an empty title.
    const unsigned int k = fieldCode - CeaFieldRevision; // wraps for codes below it
    return k < sizeof titles / sizeof titles[0] ? tr(titles[k]) : QString();
}

bool VyrEdidCeaExtGeneralInfoSubItem::InitItems()
{
    // The title is set here rather than in the constructor.
    setText(VyrEdidColumn::Property, titleOf(m_fieldCode));
    return true;
}

QList<EdidItemLocation> VyrEdidCeaExtGeneralInfoSubItem::GetItemLocations() const
{
    // Without a block the row covers no bytes.
    return m_block ? m_block->GetGeneralInfoLocation(m_fieldCode, m_index, m_bytes)
                   : QList<EdidItemLocation>();
}
