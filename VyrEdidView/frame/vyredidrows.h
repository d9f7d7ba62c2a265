#pragma once

#include "model/datablock.h"

#include <QList>

#include <memory>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

// Taking rows out of the EDID tree without corrupting data. Removing a row makes the view hide
// the row's widgets at once, and a line editor that had the keyboard focus then reports
// editingFinished() into whatever it is connected to: an item that is half destroyed, or an edit
// landing on bytes that have moved. So rows leave in one way only:
// 1. commitPendingEdit(): the tree takes the focus, and an editor holding unconfirmed text
//    reports it while every item and block object is still whole; once the action is done, the
//    control gets the focus back, or the control built in its place (VyrEdidTreeState);
// 2. detach(): every row of the subtree is marked detached (its handlers do nothing) and the
//    signals of its item widgets, and of everything inside them, are blocked;
// 3. the item widgets of every row of the subtree are hidden and taken from the view, which
//    deletes them later: left to itself, the view would keep them among its cell widgets;
// 4. the rows are taken out of the tree last first, with the tree's own signals blocked;
// 5. they are deleted later, when control is back in the event loop, so a row is never deleted
//    inside one of its own signals (an erase button removing its own row); block objects handed
//    over with them are freed after them.
// Rows taken out of an item keep their expanded state, and the current row its place, for the
// rows built in their stead (VyrEdidTreeState); a removal tells which row went (removing()), so
// that no row takes over its state. The top-level rows go with their image.
class VyrEdidRows
{
public:
    static void commitPendingEdit(QTreeWidget *tree);
    static void detach(QTreeWidgetItem *row);

    // Commits, detaches and takes out the children of parent from first on. retiredBlocks (the
    // block objects the rows point to) are freed after the rows. When the tree's current item was
    // among the rows, parent becomes current.
    static void removeChildren(QTreeWidgetItem *parent, int first = 0,
                               std::vector<std::unique_ptr<DataBlock>> retiredBlocks = {});
    // The same for the one child of parent at index (a list item replacing one entry).
    static void removeChild(QTreeWidgetItem *parent, int index);
    // The same for the top-level items of tree.
    static void removeTopLevelItems(QTreeWidget *tree);
    // Row stands for a part of the image that is being removed (a block, a data block, a detailed
    // timing, an entry): the rows built anew in its siblings' place keep their own open state and
    // the current row, the rows behind it moved up by one (VyrEdidTreeState::removing()). Told
    // once the removal is certain, before its rows are taken out.
    static void removing(QTreeWidgetItem *row);

private:
    // Marks row and every row below it detached and blocks the signals of their widgets in tree;
    // with release, also hides those widgets and takes them from tree (step 3 above).
    static void detachRow(QTreeWidgetItem *row, QTreeWidget *tree, bool release);
    static void takeChildren(QTreeWidgetItem *parent, int first, int last,
                             std::vector<std::unique_ptr<DataBlock>> retiredBlocks);
    static void retire(QList<QTreeWidgetItem *> rows,
                       std::vector<std::unique_ptr<DataBlock>> blocks);
};
