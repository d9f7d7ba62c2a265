/*
 * Labels one colour management coefficient row and narrows its location to that coefficient's own
 * bytes within the descriptor.
 */
#include "vyredidcolormgmtsubitem.h"

VyrEdidColorMgmtSubItem::VyrEdidColorMgmtSubItem(unsigned int code, unsigned int slotNumber,
                                                 DataBlock *block)
    : DescriptorFieldItem(VyrEdidItemKind::RangeLimits, code, slotNumber, block, fieldLabel(code))
{}

QString VyrEdidColorMgmtSubItem::fieldLabel(unsigned int code)
{
    static const char *const labels[EdidMgmtFieldCount] = {
        QT_TR_NOOP("RedA2"), QT_TR_NOOP("GreenA2"), QT_TR_NOOP("BlueA2"),
        QT_TR_NOOP("RedA3"), QT_TR_NOOP("GreenA3"), QT_TR_NOOP("BlueA3"),
    };
    // Codes past the table give an empty label.
    return code < EdidMgmtFieldCount ? tr(labels[code]) : QString();
}

QList<EdidItemLocation> VyrEdidColorMgmtSubItem::GetItemLocations() const
{
    const QList<EdidItemLocation> descriptor = BaseDescriptorItem::GetItemLocations();
    // No descriptor location, or a code past the table, gives no bytes.
    if (descriptor.isEmpty() || m_code >= EdidMgmtFieldCount)
        return {};
    // If the descriptor begins at byte 72, the coefficient starts at 72 plus
    // colorMgmtCoefficientByte(m_code).
    return {
        {descriptor.first().offset + colorMgmtCoefficientByte(m_code), ColorMgmtCoefficientSize}};
}
