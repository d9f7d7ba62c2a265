#pragma once

#include "items/displayid/detailedtimingdesc.h"
#include "items/displayid/didcelldata.h"
#include "model/displayid/displayidlayout.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <type_traits>

class DisplayIDBlock;

// An entry for one descriptor of a DisplayID timing data block: the data block's position in
// the section's block map, the descriptor's position in the data block and the section's
// block object (not owned). The entry keeps no copy of the descriptor: it reads the record for
// its rows and again for every edit, changes one field and writes the record back through the
// block object's single-descriptor setter.
class DisplayIDTimingItem : public DetailedTimingDesc
{
    Q_OBJECT

public:
    // descriptorSize: the bytes of one descriptor (20, 11 or 3).
    DisplayIDTimingItem(unsigned int blockIndex, unsigned int descIndex, DisplayIDBlock *model,
                        unsigned int descriptorSize);

    unsigned int blockIndex() const { return m_blockIndex; }
    unsigned int descIndex() const { return m_descIndex; }
    DisplayIDBlock *model() const { return m_model; }

    // Labels of the flags.
    static const char *const Preferred;
    static const char *const Interlaced;
    static const char *const HSyncPolarity;
    static const char *const VSyncPolarity;
    // The translated name of the row of field (a pair: of either side's field); the cells
    // report their edits under it (two-value cells add " left" or " right").
    static QString rowName(DisplayIDLayout::Field field);
    // The field of the cell reporting under name; none for a name no row of an entry has.
    static std::optional<DisplayIDLayout::Field> fieldOf(const QString &name);

protected:
    // The numbers the flag boxes report their flag under (CheckBoxData::bit).
    enum FlagBit {
        PreferredBit = 0,
        InterlacedBit = 1,
        HSyncPolarityBit = 2,
        VSyncPolarityBit = 3
    };

    struct Range
    {
        int minimum;
        int maximum;
    };
    struct Flag
    {
        const char *label; // untranslated, context "DisplayIDTimingItem"
        FlagBit bit;       // the flag's number in DoEdit's CheckBoxData
        bool checked;
        DisplayIDLayout::Span byte; // the descriptor byte holding it
    };

    // The image bytes of a field of the entry's descriptor (DisplayIDLayout).
    EdidItemLocation at(DisplayIDLayout::Span field) const;

    // The rows; each cell starts at its value before it is connected, so building writes
    // nothing.
    // "name H(pixels)/V(lines)" of the pair whose left value is field: two whole numbers, each
    // box with its range.
    void addPair(DisplayIDLayout::Field field, quint32 h, quint32 v, Range hRange, Range vRange,
                 EdidItemLocation hBytes, EdidItemLocation vBytes);
    // "Flags": one check box per flag, each row showing its byte; the group shows them all.
    void addFlags(const QList<Flag> &flags);
    // "Pixel clock": the clock in MHz as text, from 0.01 to what 24 bits of 10 kHz hold.
    void addPixelClock(double mhz, EdidItemLocation bytes);
    // A drop-down list of texts (value = position) at code. A code without a text (an aspect
    // code of 7, or 8 for 8 and above) gets an entry "reserved" of its own, so choosing it again
    // keeps the stored code; so does readCode, the code the descriptor was read with
    // (recordAsRead()), once another is shown.
    void addChoice(DisplayIDLayout::Field field, const char *const *texts, int count, quint32 code,
                   quint32 readCode, EdidItemLocation bytes);

    // The entry's descriptor as read (VyrEdidRowObject::asRead()) through
    // (block->*get)(block index, descriptor, &record).
    template <typename Record, typename Get> Record recordAsRead(Get get) const
    {
        Record r{};
        if (auto *block = asRead(m_model))
            (block->*get)(m_blockIndex, m_descIndex, &r);
        return r;
    }
    // A whole number as text, from minimum to maximum.
    void addNumber(DisplayIDLayout::Field field, quint32 value, const QString &format, Range range,
                   EdidItemLocation bytes);

    // The edits common to Type I and II records: the four pairs, the flags (bit 0 preferred,
    // 1 interlaced, 2 horizontal and 3 vertical sync polarity), the pixel clock and the stereo
    // code (0 to 3 only). False when name designates none of them or the value is refused (a
    // text that is no number among them).
    template <typename Record>
    static bool applyDetailedEdit(Record &r, const QString &name, const QVariant &value)
    {
        using DisplayIDLayout::Field;
        const std::optional<Field> field = fieldOf(name);
        if (!field)
            return false;
        if (quint32 *length = lengthOf(r, *field))
            return wholeValue(value, length);
        switch (*field) {
        case Field::TimingFlags: {
            const CheckBoxFlag flag = checkBoxFlag(value);
            switch (flag.bit) {
            case PreferredBit:
                return setFlag(r.preferred, flag.checked);
            case InterlacedBit:
                return setFlag(r.interlaced, flag.checked);
            case HSyncPolarityBit:
                return setFlag(r.hSyncPolarity, flag.checked);
            case VSyncPolarityBit:
                return setFlag(r.vSyncPolarity, flag.checked);
            default:
                return false;
            }
        }
        case Field::PixelClock:
            return realValue(value, &r.pixelClock);
        case Field::StereoSupport: {
            quint32 stereo = 0;
            if (!wholeValue(value, &stereo) || stereo > 3)
                return false;
            r.stereo = stereo;
            return true;
        }
        default:
            return false;
        }
    }

    // The text of the stored value of the cell reporting under name, for a Type I or II record
    // read with (m_model->*get)(block, descriptor, &record): the pixel clock, or a side of a
    // pair (name ending in " left" or " right"); null for any other name. The block stores
    // coarser than typed: the clock in 10 kHz steps (69592.704 reads back as 69592.7), Type II
    // horizontal lengths in 8-pixel steps (99 reads back as 104).
    template <typename Record, typename Get>
    QString storedDetailedText(Get get, const QString &name) const
    {
        if (!m_model)
            return QString();
        Record r{};
        (m_model->*get)(m_blockIndex, m_descIndex, &r);
        const std::optional<DisplayIDLayout::Field> field = fieldOf(name);
        if (!field)
            return QString();
        if (*field == DisplayIDLayout::Field::PixelClock)
            return pixelClockText(r.pixelClock);
        if (const quint32 *length = lengthOf(r, *field))
            return QString::number(*length);
        return QString();
    }
    // The length of r that field, a side of a pair, stands for; null for another field.
    template <typename Record> static auto *lengthOf(Record &r, DisplayIDLayout::Field field)
    {
        using DisplayIDLayout::Field;
        switch (field) {
        case Field::HActive:
            return &r.hActive;
        case Field::VActive:
            return &r.vActive;
        case Field::HBlank:
            return &r.hBlank;
        case Field::VBlank:
            return &r.vBlank;
        case Field::HFrontPorch:
            return &r.hOffset;
        case Field::VFrontPorch:
            return &r.vOffset;
        case Field::HSyncWidth:
            return &r.hSyncWidth;
        case Field::VSyncWidth:
            return &r.vSyncWidth;
        default:
            return decltype(&r.hActive)(nullptr);
        }
    }
    // The clock in MHz as a pixel clock cell shows it.
    static QString pixelClockText(double mhz);

    struct CheckBoxFlag
    {
        int bit = -1;
        bool checked = false;
    };
    // The CheckBoxData of a flag's edit; bit -1 for any other value.
    static CheckBoxFlag checkBoxFlag(const QVariant &value);
    template <typename Field> static bool setFlag(Field &field, bool checked)
    {
        field = static_cast<std::remove_reference_t<Field>>(checked ? 1 : 0);
        return true;
    }

    // Writes "<who> edited", the name in double quotes and the value to the debug log.
    static void logEdit(const char *who, const QString &name, const QVariant &value);

    unsigned int m_blockIndex;
    unsigned int m_descIndex;
    DisplayIDBlock *m_model;

private:
    unsigned int m_descriptorSize;
};
