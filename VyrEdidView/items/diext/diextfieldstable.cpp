/*
 * Maps the field code of a DI-EXT check or depth row to a pointer to the member of the display
 * capabilities or colour record that the row edits. Three constant tables of code and member pairs
 * are searched by one template, and each public lookup only hands its table to it. Nothing is
 * shared between calls and no call order is needed.
 */
#include "diextfields.h"
#include "model/diext/diextlayout.h"

#include <cstddef>

namespace {

// A table entry: a row's field code and the member pointer handed back for it.
template <typename Field> struct CodedField
{
    unsigned code;
    Field field;
};

// Scans the rows in table order and returns the member of the first entry with this code, so a
// later entry with a duplicate code is never reached. N comes from the array's type, so a table
// can grow without a count to keep in step.
template <typename Field, std::size_t N>
Field fieldOf(const CodedField<Field> (&rows)[N], unsigned code)
{
    for (const CodedField<Field> &row : rows) {
        if (row.code == code)
            return row.field;
    }
    // A code the table lacks gives a null member pointer; for example, any gamma row code passed
    // to colorDepth() gives null.
    return nullptr;
}

using CapsFlag = bool DiDisplayCaps::*;
using ColorFlag = bool DiColorProperties::*;
using ColorDepth = uint32_t DiColorProperties::*;

// Entries follow the rows' order on screen while their bits are scattered (Scaler On Board is bit
// 3, the next row bit 0); because lookups go by code, this order does not affect the result.
const CodedField<CapsFlag> DisplayCapsFlags[] = {
    {DiExtFieldScalerOnBoard, &DiDisplayCaps::scalerOnBoard},         // byte 20 bit 3
    {DiExtFieldInterlaced, &DiDisplayCaps::interlaced},               // byte 20 bit 0
    {DiExtFieldImageCentered, &DiDisplayCaps::imageCentered},         // byte 20 bit 2
    {DiExtFieldFrameLock, &DiDisplayCaps::frameLock},                 // byte 21 bit 7
    {DiExtFieldLegacyModes, &DiDisplayCaps::legacyModes},             // byte 20 bit 7
    {DiExtFieldConditionalUpdate, &DiDisplayCaps::conditionalUpdate}, // byte 20 bit 1
    {DiExtFieldAspectFull, &DiDisplayCaps::arFull},                   // byte 38 bit 7
    {DiExtFieldAspectZoom, &DiDisplayCaps::arZoom},                   // byte 38 bit 6
    {DiExtFieldAspectSqueeze, &DiDisplayCaps::arSqueeze},             // byte 38 bit 5
    {DiExtFieldAspectVariable, &DiDisplayCaps::arVariable},           // byte 38 bit 4
};

const CodedField<ColorFlag> ColorFlags[] = {
    {DiExtFieldDithering, &DiColorProperties::dithering},                   // byte 31 bit 7
    {DiExtFieldDecodingRgb, &DiColorProperties::bgr},                       // byte 29 bit 7
    {DiExtFieldDecodingYcPal, &DiColorProperties::ycPal},                   // byte 29 bit 5
    {DiExtFieldDecodingYcNtsc, &DiColorProperties::ycNtsc},                 // byte 29 bit 6
    {DiExtFieldDecodingYcSecam, &DiColorProperties::ycSecam},               // byte 29 bit 4
    {DiExtFieldDecodingYCrCb444, &DiColorProperties::ycrcb444},             // byte 29 bit 3
    {DiExtFieldDecodingYCrCb422, &DiColorProperties::ycrcb422},             // byte 29 bit 2
    {DiExtFieldDecodingYCrCb420, &DiColorProperties::ycrcb420},             // byte 29 bit 1
    {DiExtFieldDecodingYCrCbSmpte260M, &DiColorProperties::ycrcbSmpte260m}, // byte 29 bit 0
    {DiExtFieldDecodingYCrCbSmpte274M, &DiColorProperties::ycrcbSmpte274m}, // byte 30 bit 6
    {DiExtFieldDecodingYPbPrSmpte240M, &DiColorProperties::ypbprSmpte240m}, // byte 30 bit 7
    {DiExtFieldDecodingYPbPrSmpte274M, &DiColorProperties::ypbprSmpte274m}, // byte 30 bit 5
    {DiExtFieldDecodingMatsushita, &DiColorProperties::ybyryMatsushita},    // byte 30 bit 3
    {DiExtFieldDecodingSony, &DiColorProperties::ybyrySony},                // byte 30 bit 4
    {DiExtFieldDecodingMonochrome, &DiColorProperties::monochrome},         // byte 30 bit 2
};

// Each depth occupies one byte of the block, yet the member it is read into is 32 bits wide.
const CodedField<ColorDepth> ColorDepths[] = {
    {DiExtFieldDepthBlue, &DiColorProperties::depthBlue},   // byte 32
    {DiExtFieldDepthGreen, &DiColorProperties::depthGreen}, // byte 33
    {DiExtFieldDepthRed, &DiColorProperties::depthRed},     // byte 34
    {DiExtFieldDepthCbPb, &DiColorProperties::depthCbPb},   // byte 35
    {DiExtFieldDepthY, &DiColorProperties::depthY},         // byte 36
    {DiExtFieldDepthCrPr, &DiColorProperties::depthCrPr},   // byte 37
};

} // namespace

namespace DiExtFields {

bool DiDisplayCaps::*displayCapsFlag(unsigned code)
{
    return fieldOf(DisplayCapsFlags, code);
}

bool DiColorProperties::*colorFlag(unsigned code)
{
    return fieldOf(ColorFlags, code);
}

uint32_t DiColorProperties::*colorDepth(unsigned code)
{
    return fieldOf(ColorDepths, code);
}

} // namespace DiExtFields
