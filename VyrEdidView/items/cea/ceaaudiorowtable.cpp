/*
 * Holds the data tables for short audio descriptor rows. Rows gives each field's code, label,
 * parent row code and the flag bit its check box shows, in display order: the rate rows hang under
 * the format row and the bit-depth rows under the bit-rate row. formatEntries names the entries of
 * the format drop-down list. The labels are only marked for translation in the
 * CeaExtDataBlockAudioSubItem context and are stored untranslated.
 */
#include "CeaExtDataBlockAudioSubItem.h"
#include "model/cea/cealayout.h"

#include <QCoreApplication>

// Field rows of a short audio descriptor in the order shown: code, label, parent code (the
// descriptor row: CeaFieldAudioDescriptor) and the bit of the flag a check box shows (-1: none).
// Rates are byte 1 bits 6-0, bit depths byte 2 bits 2-0 (CTA-861-G, section 7.5.2).
const CeaExtDataBlockAudioSubItem::FieldRow CeaExtDataBlockAudioSubItem::Rows[14] = {
    {CeaFieldAudioFormat, QT_TRANSLATE_NOOP("CeaExtDataBlockAudioSubItem", "Format"),
     CeaFieldAudioDescriptor, -1},
    {CeaFieldAudioRate32, QT_TRANSLATE_NOOP("CeaExtDataBlockAudioSubItem", "32kHz"),
     CeaFieldAudioFormat, 0},
    {CeaFieldAudioRate44, QT_TRANSLATE_NOOP("CeaExtDataBlockAudioSubItem", "44.1kHz"),
     CeaFieldAudioFormat, 1},
    {CeaFieldAudioRate48, QT_TRANSLATE_NOOP("CeaExtDataBlockAudioSubItem", "48kHz"),
     CeaFieldAudioFormat, 2},
    {CeaFieldAudioRate88, QT_TRANSLATE_NOOP("CeaExtDataBlockAudioSubItem", "88.2kHz"),
     CeaFieldAudioFormat, 3},
    {CeaFieldAudioRate96, QT_TRANSLATE_NOOP("CeaExtDataBlockAudioSubItem", "96kHz"),
     CeaFieldAudioFormat, 4},
    {CeaFieldAudioRate176, QT_TRANSLATE_NOOP("CeaExtDataBlockAudioSubItem", "176.4"),
     CeaFieldAudioFormat, 5},
    {CeaFieldAudioRate192, QT_TRANSLATE_NOOP("CeaExtDataBlockAudioSubItem", "192kHz"),
     CeaFieldAudioFormat, 6},
    {CeaFieldAudioChannels, QT_TRANSLATE_NOOP("CeaExtDataBlockAudioSubItem", "Number of Channels"),
     CeaFieldAudioDescriptor, -1},
    {CeaFieldAudioValue, "", CeaFieldAudioDescriptor, -1},
    {CeaFieldAudioBitRate, QT_TRANSLATE_NOOP("CeaExtDataBlockAudioSubItem", "Bit Rate"),
     CeaFieldAudioDescriptor, -1},
    {CeaFieldAudioDepth16, QT_TRANSLATE_NOOP("CeaExtDataBlockAudioSubItem", "16bit"),
     CeaFieldAudioBitRate, 0},
    {CeaFieldAudioDepth20, QT_TRANSLATE_NOOP("CeaExtDataBlockAudioSubItem", "20bit"),
     CeaFieldAudioBitRate, 1},
    {CeaFieldAudioDepth24, QT_TRANSLATE_NOOP("CeaExtDataBlockAudioSubItem", "24bit"),
     CeaFieldAudioBitRate, 2},
};

// The position of each of the 15 names is its index in the list, so inserting or reordering a name
// shifts every name after it.
QStringList CeaExtDataBlockAudioSubItem::formatEntries()
{
    // Each call translates anew, so the names follow the language in force at that call.
    return {tr("LPCM"),   tr("AC-3"), tr("MPEG-1"), tr("MP3"),     tr("MPEG2"),
            tr("AAC LC"), tr("DTS"),  tr("ATRAC"),  tr("DSD"),     tr("E-AC-3"),
            tr("DTS-HD"), tr("MLP"),  tr("DST"),    tr("WMA-Pro"), tr("Extended")};
}
