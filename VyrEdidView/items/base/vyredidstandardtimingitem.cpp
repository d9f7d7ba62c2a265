/*
 * Groups the standard timings of one section under one row, with one child row per timing index.
 * Each child relays an edited timing through its valuesChanged signal to onUpdateItemData. That
 * method reads the stored timing and writes the edit through editRecord only when the two encoded
 * bytes differ.
 */
#include "vyredidstandardtimingitem.h"

#include "items/base/descriptorbytes.h"
#include "items/base/vyredidstandardtimingsubitem.h"
#include "model/base/edidbaselayout.h"
#include "model/datablock.h"

#include <QCoreApplication>

#include <cstring>

namespace {

// Whether two records give the same two bytes.
bool sameCode(const StandardTiming &a, const StandardTiming &b)
{
    // Encodes both records and compares the raw bytes, so records that differ only in values the
    // encoding drops count as the same.
    EdidStandardTiming first{};
    EdidStandardTiming second{};
    DataBlock::standardTimingToEdid(&a, &first);
    DataBlock::standardTimingToEdid(&b, &second);
    return std::memcmp(&first, &second, sizeof first) == 0;
}

} // namespace

VyrEdidStandardTimingItem::VyrEdidStandardTimingItem(unsigned int section, unsigned int count,
                                                     DataBlock *block)
    : VyrEdidItemBase(nullptr, VyrEdidItemKind::StandardTimings)
    , m_section(section)
    , m_count(count)
    , m_block(block)
{
    // The title is shared with other timing groups: translated as a common text.
    setText(VyrEdidColumn::Property,
            QCoreApplication::translate("QObject", "Standard Timings Info"));
}

bool VyrEdidStandardTimingItem::InitItems()
{
    for (unsigned int index = 0; index < m_count; ++index) {
        auto *row = new VyrEdidStandardTimingSubItem(index, m_section, m_block);
        addChild(row);
        row->InitItems();
        relay(row, &VyrEdidStandardTimingSubItem::valuesChanged,
              [this](unsigned int code, StandardTiming timing) { onUpdateItemData(code, timing); });
    }
    return true;
}

QList<EdidItemLocation> VyrEdidStandardTimingItem::GetItemLocations() const
{
    // Spans the bytes of one descriptor from offset 0, reported under the whole-group code
    // EdidTimingsWhole.
    return timingBytes(m_block, m_section, 0, EdidBaseLayout::DescriptorSize,
                       &DataBlock::GetStandardTimingLocation, EdidTimingsWhole);
}

void VyrEdidStandardTimingItem::onUpdateItemData(unsigned int index, StandardTiming standardTiming)
{
    // A detached item no longer writes to the block.
    if (isDetached())
        return;
    // An unchanged encoding writes nothing; a failed read falls through to the write.
    if (m_block) {
        StandardTiming stored;
        if (m_block->GetStandardTiming(m_section, index, &stored)
            && sameCode(stored, standardTiming))
            return;
    }
    editRecord<StandardTiming>(
        m_block, &DataBlock::GetStandardTiming, &DataBlock::SetStandardTiming,
        [&standardTiming](StandardTiming &timing) { timing = standardTiming; }, m_section, index);
}
