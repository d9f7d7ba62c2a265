/*
 * Titles one row of the basic display parameters group by its field code, and makes every row
 * report the group's whole byte range.
 */
#include "vyredidbasicparamsinfosubitem.h"

#include "model/base/edid14block.h"

VyrEdidBasicParamsInfoSubItem::VyrEdidBasicParamsInfoSubItem(unsigned int code, Edid13Block *edid13,
                                                             Edid14Block *edid14)
    : VyrEdidBaseGroupItem(nullptr, VyrEdidItemKind::BasicParams, edid13, edid14)
{
    // Byte 24 bits 0 and 1 changed their meaning with EDID 1.4 (VESA E-EDID 1.4, 3.6.4).
    static const char *const Titles13[EdidParamsFieldCount] = {
        QT_TR_NOOP("Video Input Definition"),
        QT_TR_NOOP("Screen Size"),
        QT_TR_NOOP("Gamma"),
        QT_TR_NOOP("Color type"),
        nullptr,
        QT_TR_NOOP("StandBy"),
        QT_TR_NOOP("Suspend"),
        QT_TR_NOOP("Low Power"),
        QT_TR_NOOP("sRGB Default CSC"),
        QT_TR_NOOP("GTF standard with default vlaues"),
        QT_TR_NOOP("First detailed timing is preferred")};
    static const char *const Titles14[2] = {QT_TR_NOOP("Continuous frequency"),
                                            QT_TR_NOOP("Preferred pixel format and rate")};
    // Codes past the table get no title, and so does the null entry of Titles13, since setText is
    // skipped below.
    const char *title = code < EdidParamsFieldCount ? Titles13[code] : nullptr;
    // On EDID 1.4 the last two codes take their titles from Titles14, indexed by their distance
    // from EdidParamsContinuousFrequency.
    if (edid14 && code >= EdidParamsContinuousFrequency && code <= EdidParamsPreferredTiming)
        title = Titles14[code - EdidParamsContinuousFrequency];
    if (title)
        setText(VyrEdidColumn::Property, tr(title));
}

QList<EdidItemLocation> VyrEdidBasicParamsInfoSubItem::GetItemLocations() const
{
    // Each row returns the same whole-group locations as the group item; there are none without a
    // model.
    return model() ? model()->GetBasicDisplayParamsLocation(EdidParamsWhole)
                   : QList<EdidItemLocation>();
}
