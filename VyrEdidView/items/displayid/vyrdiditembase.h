#pragma once

#include "items/displayid/vyrdidtreewidgetitem.h"
#include "model/displayid/displayidlayout.h"

#include <QString>
#include <QVariant>

class DisplayIDBlock;

// Base of every item of a DisplayID data block (and of the section and add-block rows): the
// data block's position in the section's block map and the section's block object. The item is
// created by the block item, added to the tree, and only then asked for InitItems(), which
// builds its rows; each cell's edit arrives in DoEdit(name, value).
//
// How an item is built on it, its rows named in a field table (didcelldata.h):
//     constexpr DidFieldRow rows[] = {
//         DidFieldRow::single(Field::T4Min, QT_TRANSLATE_NOOP("<item class>", "T4 Min.(ms)")),
//         ...};
//     constexpr DidFieldTable fields("<item class>", rows);
//     bool InitItems() override
//     {
//         setText(VyrEdidColumn::Property, VyrDIDDataBlocks::title(DidTagPowerSequencing));
//         DidPowerSeqDataBlock record;
//         m_model->GetPowerSeqDataBlock(m_index, &record);
//         auto *cell = decimalLineCell(fields.label(Field::T4Min), record.t4Min, 1270);
//         addNamedChild(cell)->SetLocation(at(DisplayIDLayout::PowerSequence::T4));
//         return true;
//     }
//     void DoEdit(const QString &name, const QVariant &value) override
//     {
//         const std::optional<DidFieldHit> hit = fields.find(name);
//         editRecord<DidPowerSeqDataBlock>(m_model, &DisplayIDBlock::GetPowerSeqDataBlock,
//                                          &DisplayIDBlock::SetPowerSeqDataBlock,
//                                          [&](DidPowerSeqDataBlock &r) {
//                                              switch (hit->field) ...
//                                          }, m_index);
//     }
class VyrDIDItemBase : public VyrDIDTreeWidgetItem
{
    Q_OBJECT

public:
    // index: the data block's position in the block map; model: the section, not owned.
    VyrDIDItemBase(unsigned int index, DisplayIDBlock *model);

    // Builds the item's rows and cells; the item must be in its tree.
    virtual bool InitItems() = 0;
    // Image offset of the data block's first payload byte; 0 without a model or block.
    virtual unsigned int BaseOffset() const;
    // Applies one edit of a cell: reads the record, changes the field name designates, writes.
    virtual void DoEdit(const QString &name, const QVariant &value) = 0;

    // The whole data block, its 3 header bytes included; {0, 0} without a model or block.
    EdidItemLocation Location() const;
    // The image bytes of a field of the data block (DisplayIDLayout), counted from BaseOffset().
    EdidItemLocation at(DisplayIDLayout::Span field) const;
    // Payload length of the data block (its length byte); 0 without a model or block.
    unsigned int payloadLength() const;

    unsigned int index() const { return m_index; }
    // Why needed more bytes do not fit when the bytes behind the section that are not zero take
    // the room they would need; empty when they fit or the kept bytes are not the cause.
    static QString keptBytesReason(const DisplayIDBlock *model, unsigned int needed);
    DisplayIDBlock *model() const { return m_model; }

public slots:
    // Binary contract: see ARCHITECTURE.md, "Names kept as spelled".
    // Passes a cell's edit to DoEdit(), unless the item has left its tree; the line or two-value
    // cell that sent it then shows storedText(name) (editAndShowStored()).
    void onEdidtingFinished(const QString &name, const QVariant &value);

protected:
    // Adds a child row holding cell in column 1 (see addCellRow); the cell's edits reach
    // DoEdit(). Set the row's location right after.
    template <typename Cell> VyrDIDTreeWidgetItem *addNamedChild(Cell *cell)
    {
        return addCellRow(cell, this, &VyrDIDItemBase::onEdidtingFinished);
    }
    // Adds group (a VyrDIDCheckBoxItems or VyrDIDTreeItem) as a child when it has no parent yet
    // and passes its edits, under its name, to DoEdit().
    template <typename Group> Group *addGroup(Group *group)
    {
        if (!group->QTreeWidgetItem::parent())
            addChild(group);
        QObject::connect(group, &Group::editingFinished, this, &VyrDIDItemBase::onEdidtingFinished);
        return group;
    }

    // The section's rows are rebuilt once control is back in the event loop: an item calls it
    // after a write that changed where data blocks lie, then returns at once. Until then the
    // rows that show moved bytes take no edits. A base section rebuilds the whole tree (the
    // blocks behind it moved), an extension section its own rows.
    void rebuildSection();

    // Writes "<who> edited" ("edited" without who), the name in double quotes and the value to
    // the debug log, for edits an item does not store.
    static void logEdit(const char *who, const QString &name, const QVariant &value);

    unsigned int m_index;
    DisplayIDBlock *m_model;
};
