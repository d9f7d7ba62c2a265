#pragma once

#include "frame/vyredidrowplace.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QTreeWidget;
class QWidget;
class QTreeWidgetItem;

// Which rows of an EDID tree are open, which one is current and which control has the keyboard
// focus, kept across the rebuilds of rows that adding or removing a block, a data block, a
// descriptor or an entry makes, and that an edit of a row makes of the rows below it: every row
// is built anew then, so the state is kept by the rows' names (VyrEdidRowPlace).
//
// Rows leave the tree only through VyrEdidRows, which tells remember() before it takes them, and
// which takes the focus from the control that has it first (its pending edit is committed by the
// focus leaving it) and tells rememberFocus(). The first of these calls of a rebuild queues the
// restore; once control is back in the event loop (the rebuild done, however many parts of the
// tree it took out), the rows built in the place of the remembered ones get their expanded state
// back, the view scrolls back to where it was, and the row that was current becomes current
// again (or, when no row stands in its place, the nearest row above it that still has one). A
// row that was not taken out stands for itself, whatever its title now; a row built anew stands
// in the place of the row taken out that its name matches (VyrEdidRowPlace::matchSiblings(): a
// row of another title is another row). A row new to the tree keeps the state it was built with,
// and a current row that the rebuild chose itself (a replaced descriptor) stays current.
//
// The control that had the focus gets it back, or where it went with its row, the control of
// its class standing in its place in the row built in its row's place, so the arrow keys and the
// wheel go on stepping the list whose step rebuilt the rows. A button is given it back only
// where it is still there itself: a button built in its place would act on another row. Where
// there is none, or the user has moved the focus out of the tree meanwhile (a dialog, another
// pane), the focus stays where it is, never on another row's control. The state belongs to one
// image: forget() drops it when the tree is about to show another.
class VyrEdidTreeState : public QObject
{
    Q_OBJECT

public:
    // Remembers the children first to last of parent and every row below them (their expanded
    // state, and their path when one of them is current), unless the same path was remembered
    // earlier in this rebuild; queues the restore. Nothing for a parent outside a tree.
    static void remember(QTreeWidgetItem *parent, int first, int last);
    // Row stands for a part of the image that is being removed (a block, a data block, a detailed
    // timing, an entry of a list): in the rebuild that follows, no row stands in its place, and
    // the rows built anew in the place of its siblings stand, in their order, in the places of
    // those that stay, the ones behind it each moved up by one, whatever titles they share or
    // are given anew (entries numbered by their places). Queues the restore.
    static void removing(QTreeWidgetItem *row);
    // Remembers focus, a control in a cell of tree (or a widget inside one) that is about to lose
    // the keyboard focus to the tree, unless a control was remembered earlier in this rebuild;
    // queues the restore. Nothing for any other widget.
    static void rememberFocus(QTreeWidget *tree, QWidget *focus);
    // Drops what was remembered for tree: its rows are about to show another image.
    static void forget(QTreeWidget *tree);

private:
    using Path = VyrEdidRowPlace::Path;

    explicit VyrEdidTreeState(QTreeWidget *tree);
    // The state of tree, made on first use when create is set.
    static VyrEdidTreeState *of(QTreeWidget *tree, bool create);

    void queueRestore();
    // Remembers the children of parent and of every row above it as they stand (none of them
    // taken out); answers the path of parent.
    Path rememberAbove(QTreeWidgetItem *parent);
    void rememberRow(QTreeWidgetItem *row, const Path &path, const QTreeWidgetItem *current);
    void restore();
    // Gives the rows below parent, which stands in the place of the row of path, the expanded
    // state of the rows they stand in the place of.
    void restoreBelow(QTreeWidgetItem *parent, const Path &path);
    // The row that stands in the place of the row of path, or the nearest row above it that
    // stands in the place of one of the rows above that; depth: how many steps of path it
    // stands for (0 and null for none).
    QTreeWidgetItem *rowInPlaceOf(const Path &path, int *depth) const;
    // The control that gets the focus back: the one named as the control that had it, in the row
    // that stands in its row's place; null when there is none.
    QWidget *focusTaker() const;
    // The children of parent that stand in the place of the rows remembered as the children of
    // the row of path: for each, the place of its row among those, or -1. A row that was not
    // taken out stands in its own place; a row whose part was removed (removing()) has none in
    // its place. The rows built anew are matched with the other rows taken out: in their order
    // where a removal left as many of these as were built, else by their names
    // (VyrEdidRowPlace::matchSiblings()), so that the state of a row that went passes to none
    // that stayed.
    QVector<int> matchChildren(const QTreeWidgetItem *parent, const Path &path) const;
    // The path of the remembered child at place of the row of parentPath.
    Path rememberedChild(const Path &parentPath, int place) const;

    // The children of a row as they stood before the rebuild: their titles, the rows that are
    // not taken out (null for those that are), and those whose part of the image was removed.
    struct Children
    {
        QStringList titles;
        QVector<const QTreeWidgetItem *> kept;
        QVector<bool> removed;
    };
    // Remembers the children of row, the row of path, of which first to last are taken out; a
    // row remembered earlier in this rebuild keeps what it was then, but for the rows taken out.
    void rememberChildren(const QTreeWidgetItem *row, const Path &path, int first, int last);

    QTreeWidget *m_tree;
    // The children of every remembered row and of every row above one, by path.
    QHash<Path, Children> m_children;
    // Expanded state of every remembered row, by path.
    QHash<Path, bool> m_expanded;
    Path m_current;
    bool m_currentKnown = false;
    // The control that had the focus, and its name.
    QPointer<QWidget> m_focus;
    VyrEdidRowPlace::Control m_focusPlace;
    // Where the view was scrolled to when the rebuild began.
    int m_scroll = 0;
    bool m_restoreQueued = false;
};
