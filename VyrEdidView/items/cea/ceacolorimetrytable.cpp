#include "ceaextdatablockfieldsitem.h"
#include "model/cea/cealayout.h"

#include <iterator>

namespace {

// Rows of a colorimetry data block in the order shown; payload byte and bit (CTA-861-G, section
// 7.5.5) in the comment.
constexpr CeaFieldRow<CeaColometry> ColorimetryRows[] = {
    flagRow(CeaFieldColorimetryXvYCC601,
            QT_TRANSLATE_NOOP("CeaExtDataBlockColorimetryItem", "xvYCC-601"),
            &CeaColometry::xvYCC601, 0), // 0.0
    flagRow(CeaFieldColorimetryXvYCC709,
            QT_TRANSLATE_NOOP("CeaExtDataBlockColorimetryItem", "xvYCC-709"),
            &CeaColometry::xvYCC709, 0), // 0.1
    flagRow(CeaFieldColorimetryAdobeYCC601,
            QT_TRANSLATE_NOOP("CeaExtDataBlockColorimetryItem", "Adobe YCC-601"),
            &CeaColometry::adobeYCC601, 0), // 0.3
    flagRow(CeaFieldColorimetryAdobeRGB,
            QT_TRANSLATE_NOOP("CeaExtDataBlockColorimetryItem", "Adobe RGB"),
            &CeaColometry::adobeRGB, 0), // 0.4
    flagRow(CeaFieldColorimetrySYCC601,
            QT_TRANSLATE_NOOP("CeaExtDataBlockColorimetryItem", "sYCC-601"), &CeaColometry::sYCC601,
            0), // 0.2
    flagRow(CeaFieldColorimetryMD0,
            QT_TRANSLATE_NOOP("CeaExtDataBlockColorimetryItem", "MD Profile 0"), &CeaColometry::md0,
            1), // 1.0
    flagRow(CeaFieldColorimetryMD1,
            QT_TRANSLATE_NOOP("CeaExtDataBlockColorimetryItem", "MD Profile 1"), &CeaColometry::md1,
            1), // 1.1
    flagRow(CeaFieldColorimetryMD2,
            QT_TRANSLATE_NOOP("CeaExtDataBlockColorimetryItem", "MD Profile 2"), &CeaColometry::md2,
            1), // 1.2
    flagRow(CeaFieldColorimetryMD3,
            QT_TRANSLATE_NOOP("CeaExtDataBlockColorimetryItem", "MD Profile 3"), &CeaColometry::md3,
            1), // 1.3
};

} // namespace

// A colorimetry data block (CTA-861-G, section 7.5.5): one check box per colorimetry and metadata
// profile flag; the reserved bits of both payload bytes are kept.
const CeaFieldFamily<CeaColometry> CeaColorimetryFields = {
    "CeaExtDataBlockColorimetryItem",
    QT_TRANSLATE_NOOP("CeaExtDataBlockColorimetryItem", "Colorimetry Data Block"),
    &CeaExtBlock::GetColorimetry,
    &CeaExtBlock::SetColorimetry,
    &CeaExtBlock::GetColorimetryLocation,
    ColorimetryRows,
    static_cast<int>(std::size(ColorimetryRows)),
};
