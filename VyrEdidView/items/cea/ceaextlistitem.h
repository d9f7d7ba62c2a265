#pragma once

#include "frame/vyredidinfotree.h"
#include "frame/vyrediditembase.h"
#include "frame/vyredidwidgets.h"
#include "model/cea/ceaextblock.h"

#include <utility>

// Base of the two lists of a CEA-861 extension block, its detailed timings and its data blocks:
// an add button in the "Action" column of the list's own row, a remove button in that column of
// each entry row, and the add button shown only while the block takes one more entry. Other
// items change the block's free room as well (a data block that grows or shrinks), so the add
// button follows every change the tree reports, not only the list's own adds and removes. Bytes
// that no row shows are never room, and nothing is put where it would be read as their part
// (CeaExtBlock::unshownInTheWay()): while they keep a new entry out the add button stays, and a
// click says in the status bar why nothing is added.
class CeaExtListItem : public VyrEdidItemBase
{
    Q_OBJECT

public:
    // A list covers no bytes of its own.
    QList<EdidItemLocation> GetItemLocations() const override;

    CeaExtBlock *block() const { return m_block; }
    unsigned int startOffset() const { return m_startOffset; }
    EdidAddRemoveToolButton *addButton() const { return m_addButton; }
    // True while the add button is offered.
    bool addButtonShown() const;

protected:
    CeaExtListItem(unsigned int startOffset, CeaExtBlock *block, unsigned char *image);

    // Whether the block takes one more entry now.
    virtual bool allowAdd() const = 0;

    // Whether the add button is offered: while the block takes one more entry (allowed), or
    // while bytes no row shows keep a new data block, or detailed timing (timing true), out, so
    // that a click can tell why.
    bool offerAdd(bool allowed, bool timing) const;
    // An add the block does not take (allowed false) while bytes no row shows keep it out: the
    // status bar says that what was refused, and why; answers true. False otherwise.
    bool refusedForUnshownBytes(bool allowed, bool timing, const QString &what) const;

    // Puts the add button (index 0) into this row and relays its clicks to
    // handler(unsigned int index, bool add); from then on the button follows allowAdd().
    template <typename Handler> void placeAddButton(Handler handler)
    {
        m_addButton = new EdidAddRemoveToolButton(0, true);
        placeWidget(this, VyrEdidColumn::Action, holderOf(m_addButton));
        relay(m_addButton, &EdidAddRemoveToolButton::clicked, handler);
        if (auto *tree = qobject_cast<VyrEdidInfoTree *>(treeWidget()))
            relay(tree, &VyrEdidInfoTree::edidDataChanged, [this]() { refreshAddButton(); });
        refreshAddButton();
    }

    // Puts a remove button for entry index into row and relays its clicks to handler.
    template <typename Handler>
    EdidAddRemoveToolButton *placeRemoveButton(QTreeWidgetItem *row, unsigned int index,
                                               Handler handler)
    {
        auto *button = new EdidAddRemoveToolButton(index, false);
        placeWidget(row, VyrEdidColumn::Action, button);
        relay(button, &EdidAddRemoveToolButton::clicked, handler);
        return button;
    }

    // Shows the add button when allowAdd() holds, hides it otherwise.
    void refreshAddButton();

    // Before an add or remove moves bytes: a value typed into any editor of the tree without
    // Enter is written now, to the entry it was typed for. False when the item has left its tree
    // meanwhile (nothing more may be done).
    bool commitBeforeChange();

    // The parts of the block, as many data blocks and detailed timings as it holds.
    using Parts = std::pair<unsigned int, unsigned int>;
    static Parts partsOf(const CeaExtBlock &block);
    // A data block or detailed timing was added or removed by change(CeaExtBlock &), which left
    // the block's parts other than before: the same change of the block as read keeps the other
    // parts in their places in both (VyrEdidRowObject::changeAsRead()).
    template <typename Change> void changePartsAsRead(const Parts &before, Change change) const
    {
        if (m_block && partsOf(*m_block) != before)
            changeAsRead(m_block, change, &CeaExtListItem::partsOf);
    }

    CeaExtBlock *m_block;
    unsigned int m_startOffset;

private:
    // The view shows every cell widget again whenever it lays out its rows, so the button sits
    // in a holder that the view shows and is hidden inside it.
    static QWidget *holderOf(QWidget *button);

    EdidAddRemoveToolButton *m_addButton = nullptr;
};
