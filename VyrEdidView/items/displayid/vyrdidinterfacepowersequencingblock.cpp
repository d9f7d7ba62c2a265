/*
 * Builds the cells of a DisplayID interface power-sequencing block and writes their edits back to
 * its record. T1 is a two-value real cell, T2 and T3 are two-value whole cells whose minimum box
 * is read-only, and T4 to T6 are single decimal line cells. Each cell is placed on its payload
 * bytes. DoEdit resolves a cell name to a field through the field table and sets the matching
 * record member inside editRecord. storedText reads the record again and returns that field's
 * number, so a cell can show what the block holds after the delays are rounded to their steps.
 */
#include "vyrdidinterfacepowersequencingblock.h"

#include "items/displayid/didcelldata.h"
#include "items/displayid/didcellmakers.h"
#include "items/displayid/vyrdiddatablocktable.h"
#include "items/displayid/vyrdiddoubledualedititem.h"
#include "items/displayid/vyrdidintdualedititem.h"
#include "items/displayid/vyrdidlineedititem.h"
#include "model/displayid/displayidblock.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QSpinBox>

#include <utility>

namespace {

using DisplayIDLayout::Field;
namespace PowerSequence = DisplayIDLayout::PowerSequence;

// clang-format off
constexpr DidFieldRow powerSequencingRows[] = {
    DidFieldRow::pair(Field::T1Min, Field::T1Max, QT_TRANSLATE_NOOP("VyrDIDInterfacePowerSequencingBlock", "T1(ms)")),
    DidFieldRow::pair(Field::T2Min, Field::T2Max, QT_TRANSLATE_NOOP("VyrDIDInterfacePowerSequencingBlock", "T2(ms)")),
    DidFieldRow::pair(Field::T3Min, Field::T3Max, QT_TRANSLATE_NOOP("VyrDIDInterfacePowerSequencingBlock", "T3(ms)")),
    DidFieldRow::single(Field::T4Min, QT_TRANSLATE_NOOP("VyrDIDInterfacePowerSequencingBlock", "T4 Min.(ms)")),
    DidFieldRow::single(Field::T5Min, QT_TRANSLATE_NOOP("VyrDIDInterfacePowerSequencingBlock", "T5 Min.(ms)")),
    DidFieldRow::single(Field::T6Min, QT_TRANSLATE_NOOP("VyrDIDInterfacePowerSequencingBlock", "T6 Min.(ms)")),
};
// clang-format on
constexpr DidFieldTable powerSequencingFields("VyrDIDInterfacePowerSequencingBlock",
                                              powerSequencingRows);
const DidFieldTableEntry powerSequencingEntry(powerSequencingFields);

} // namespace

bool VyrDIDInterfacePowerSequencingBlock::InitItems()
{
    setText(VyrEdidColumn::Property, VyrDIDDataBlocks::title(DidTagPowerSequencing));
    DidPowerSeqDataBlock record;
    if (m_model)
        m_model->GetPowerSeqDataBlock(m_index, &record);

    // T1: minimum 0 to 1.5 ms in tenths (bits 7-4), maximum 0 to 30 ms in steps of 2 (bits 3-0).
    auto *t1 =
        new VyrDIDDoubleDualEditItem(powerSequencingFields.label(Field::T1Min), tr("Min/Max"),
                                     record.t1Min, record.t1Max, QStringLiteral("[FLT]"), 0, 30, 1);
    // The range given to the constructor covers both boxes; only the minimum box is narrowed
    // afterwards, to 0 to 1.5 in steps of 0.1.
    t1->leftBox()->setMaximum(1.5);
    t1->leftBox()->setSingleStep(0.1);
    t1->rightBox()->setSingleStep(2);
    addNamedChild(t1)->SetLocation(at(PowerSequence::T1));

    // T2 and T3: only the maximum is stored (bits 5-0, steps of 2 ms); the minimum is 0.
    const Field periods[2] = {Field::T2Max, Field::T3Max};
    // The stored maxima fill the right boxes; the left boxes show a literal 0.
    const quint32 maxima[2] = {record.t2, record.t3};
    const DisplayIDLayout::Span bytes[2] = {PowerSequence::T2, PowerSequence::T3};
    for (unsigned int i = 0; i < 2; ++i) {
        auto *cell =
            new VyrDIDIntDualEditItem(powerSequencingFields.label(periods[i]), tr("Min/Max"), 0,
                                      int(maxima[i]), QStringLiteral("[DEC]"), 0, 126);
        // Only the box is read-only; an edit that still names T2Min or T3Min writes reserved1 or
        // reserved2 in DoEdit.
        cell->leftBox()->setReadOnly(true);
        addNamedChild(cell)->SetLocation(at(bytes[i]));
    }

    // Limits in 10 ms steps: 1270 is 127 steps for T4, and 630 is 63 steps for T5 and T6.
    addNamedChild(decimalLineCell(powerSequencingFields.label(Field::T4Min), record.t4Min, 1270))
        ->SetLocation(at(PowerSequence::T4));
    addNamedChild(decimalLineCell(powerSequencingFields.label(Field::T5Min), record.t5Min, 630))
        ->SetLocation(at(PowerSequence::T5));
    addNamedChild(decimalLineCell(powerSequencingFields.label(Field::T6Min), record.t6Min, 630))
        ->SetLocation(at(PowerSequence::T6));
    return true;
}

void VyrDIDInterfacePowerSequencingBlock::DoEdit(const QString &name, const QVariant &value)
{
    // Every edit is logged first, whether its name resolves or its value parses.
    logEdit("VyrDIDInterfacePowerSequencingBlock", name, value);
    const std::optional<DidFieldHit> hit = powerSequencingFields.find(name);
    editRecord<DidPowerSeqDataBlock>(
        m_model, &DisplayIDBlock::GetPowerSeqDataBlock, &DisplayIDBlock::SetPowerSeqDataBlock,
        [&](DidPowerSeqDataBlock &r) {
            // A name outside the table returns true, as the default case does; only a failed parse
            // returns false.
            if (!hit)
                return true;
            // Text that is no number writes nothing.
            switch (hit->field) {
            case Field::T1Min:
                return realValue(value, &r.t1Min);
            case Field::T1Max: {
                double t1Max = 0;
                if (!realValue(value, &t1Max))
                    return false;
                // The cast truncates toward zero, so a typed 7.9 ms is stored as 7.
                r.t1Max = quint32(t1Max);
                return true;
            }
            case Field::T2Min:
                // The minimum boxes of T2 and T3 write the reserved members.
                return wholeValue(value, &r.reserved1);
            case Field::T2Max:
                return wholeValue(value, &r.t2);
            case Field::T3Min:
                return wholeValue(value, &r.reserved2);
            case Field::T3Max:
                return wholeValue(value, &r.t3);
            case Field::T4Min:
                return wholeValue(value, &r.t4Min);
            case Field::T5Min:
                return wholeValue(value, &r.t5Min);
            case Field::T6Min:
                return wholeValue(value, &r.t6Min);
            default:
                return true;
            }
        },
        m_index);
}

QString VyrDIDInterfacePowerSequencingBlock::storedText(const QString &name) const
{
    // The delays are stored in steps of 0.1 ms (T1 minimum), 2 ms (T1 to T3 maximum) and 10 ms
    // (T4 to T6): a typed 95 reads back as another time.
    const std::optional<DidFieldHit> hit = powerSequencingFields.find(name);
    if (!m_model || !hit)
        return QString();
    DidPowerSeqDataBlock r;
    m_model->GetPowerSeqDataBlock(m_index, &r);
    // T1Min stays a double; every whole member is widened so one loop can match and format all
    // nine fields.
    const std::pair<Field, double> stored[] = {{Field::T1Min, r.t1Min},
                                               {Field::T1Max, double(r.t1Max)},
                                               {Field::T2Min, double(r.reserved1)},
                                               {Field::T2Max, double(r.t2)},
                                               {Field::T3Min, double(r.reserved2)},
                                               {Field::T3Max, double(r.t3)},
                                               {Field::T4Min, double(r.t4Min)},
                                               {Field::T5Min, double(r.t5Min)},
                                               {Field::T6Min, double(r.t6Min)}};
    for (const auto &[field, number] : stored) {
        if (field == hit->field)
            return QString::number(number);
    }
    return QString();
}
