/*
 * Labels one row of a colour point's white point by its field code.
 */
#include "vyredidcolorpointsubchilditem.h"

// The white point number w is only stored here; whitePoint() hands it back.
VyrEdidColorPointSubChildItem::VyrEdidColorPointSubChildItem(unsigned int code,
                                                             unsigned int slotNumber,
                                                             unsigned int w, DataBlock *block)
    : DescriptorFieldItem(VyrEdidItemKind::RangeLimits, code, slotNumber, block, fieldLabel(code))
    , m_w(w)
{}

QString VyrEdidColorPointSubChildItem::fieldLabel(unsigned int code)
{
    static const char *const labels[EdidPointFieldCount] = {
        "",
        QT_TR_NOOP("Index"),
        QT_TR_NOOP("WhiteX"),
        QT_TR_NOOP("WhiteY"),
        QT_TR_NOOP("Gamma"),
        QT_TR_NOOP("Enable White"),
    };
    // Code 0 and any code past the table get no label, so nothing is passed to tr.
    if (code >= EdidPointFieldCount || !*labels[code])
        return QString();
    return tr(labels[code]);
}
