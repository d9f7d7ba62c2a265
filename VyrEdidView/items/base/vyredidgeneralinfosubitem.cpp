/*
 * Builds one row of the General Info group: the field code picks both the translated title and the
 * bytes the row highlights.
 */
#include "vyredidgeneralinfosubitem.h"

#include "model/base/edid14block.h"

VyrEdidGeneralInfoSubItem::VyrEdidGeneralInfoSubItem(unsigned int code, Edid13Block *edid13,
                                                     Edid14Block *edid14)
    : VyrEdidBaseGroupItem(nullptr, VyrEdidItemKind::GeneralInfo, edid13, edid14)
    , m_code(code)
{
    // Titles in field-code order; QT_TR_NOOP only marks them for translation, and tr() translates
    // them below.
    static const char *const Titles[EdidInfoFieldCount] = {
        QT_TR_NOOP("Version"),       QT_TR_NOOP("ManufName"),   QT_TR_NOOP("Product Code"),
        QT_TR_NOOP("Serial Number"), QT_TR_NOOP("WeekOfManuf"), QT_TR_NOOP("YearIfManuf"),
        QT_TR_NOOP("NumOfExt"),      QT_TR_NOOP("CheckSum")};
    // A code outside the table leaves the title empty, yet GetItemLocations() still asks the model
    // for it.
    if (code < EdidInfoFieldCount)
        setText(VyrEdidColumn::Property, tr(Titles[code]));
}

QList<EdidItemLocation> VyrEdidGeneralInfoSubItem::GetItemLocations() const
{
    return model() ? model()->GetGeneralInfoLocation(m_code) : QList<EdidItemLocation>();
}
