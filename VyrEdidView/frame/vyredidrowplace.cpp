/*
 * Describes where a row and a control within a row's cell widget sit in a QTreeWidget, and finds a
 * control again from that description. A row's place is a path of steps from the top level, each
 * step being a child index plus the child's Property-column title. matchSiblings() pairs an old
 * list of sibling titles with a new one. A control's place is its row path, its column, its class
 * name and its index among same-kind controls in that cell. controlOf() builds that description
 * and controlIn() resolves it against a given row.
 */
#include "vyredidrowplace.h"

#include "frame/vyredidkinds.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHash>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>

namespace {

// The drop-down list or spin box that widget is a part of (its line editor), up to cell; widget
// itself when it is none's.
const QWidget *ownerIn(const QWidget *cell, const QWidget *widget)
{
    // The outermost drop-down list or spin box on the way up wins. A line editor inside a spin box
    // inside the cell gives the spin box, and the cell itself counts when it is one.
    const QWidget *owner = widget;
    for (const QWidget *w = widget; w && w != cell; w = w->parentWidget()) {
        const QWidget *parent = w->parentWidget();
        if (qobject_cast<const QComboBox *>(parent)
            || qobject_cast<const QAbstractSpinBox *>(parent))
            owner = parent;
    }
    return owner;
}

} // namespace

VyrEdidRowPlace::Step VyrEdidRowPlace::stepOf(const QTreeWidgetItem *parent, int place)
{
    // place must be a valid child index of parent.
    return {place, parent->child(place)->text(VyrEdidColumn::Property)};
}

VyrEdidRowPlace::Path VyrEdidRowPlace::pathOf(const QTreeWidgetItem *row)
{
    QTreeWidget *tree = row ? row->treeWidget() : nullptr;
    if (!tree)
        return {};
    Path path;
    // Steps are prepended while climbing, so the path runs from the top level down to row.
    for (const QTreeWidgetItem *item = row; item; item = item->parent()) {
        // Top-level rows are the children of the tree's invisible root.
        const QTreeWidgetItem *parent = item->parent() ? item->parent() : tree->invisibleRootItem();
        path.prepend(stepOf(parent, parent->indexOfChild(const_cast<QTreeWidgetItem *>(item))));
    }
    return path;
}

QStringList VyrEdidRowPlace::childTitles(const QTreeWidgetItem *parent)
{
    QStringList titles;
    for (int i = 0; i < parent->childCount(); ++i)
        titles << parent->child(i)->text(VyrEdidColumn::Property);
    return titles;
}

// The result has one entry per title in now: the index in before it pairs with, or -1. Equal
// titles at the same place pair first, and the rest pair by title in before's order. Example:
// before [A,B,C], now [A,C,B] gives [0,2,1]; before [X,X], now [Y,X,X] gives [-1,1,0].
QVector<int> VyrEdidRowPlace::matchSiblings(const QStringList &before, const QStringList &now)
{
    QVector<int> match(now.size(), -1);
    QVector<bool> matched(before.size(), false);
    for (int i = 0; i < now.size() && i < before.size(); ++i) {
        if (now.at(i) == before.at(i)) {
            match[i] = i;
            matched[i] = true;
        }
    }
    QHash<QString, QList<int>> left;
    for (int j = 0; j < before.size(); ++j) {
        if (!matched.at(j))
            left[before.at(j)].append(j);
    }
    for (int i = 0; i < now.size(); ++i) {
        if (match.at(i) >= 0)
            continue;
        const auto rows = left.find(now.at(i));
        if (rows != left.end() && !rows->isEmpty())
            match[i] = rows->takeFirst();
    }
    return match;
}

QTreeWidgetItem *VyrEdidRowPlace::rowOfCell(const QTreeWidget *tree, const QWidget *cell,
                                            int *column)
{
    const auto holds = [&](QTreeWidgetItem *item) {
        for (int c = 0; item && c < tree->columnCount(); ++c) {
            if (tree->itemWidget(item, c) == cell) {
                *column = c;
                return true;
            }
        }
        return false;
    };
    // The row under the cell, else the row that holds it wherever it is.
    QTreeWidgetItem *under = tree->itemAt(cell->geometry().center());
    if (holds(under))
        return under;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it) {
        if (holds(*it))
            return *it;
    }
    return nullptr;
}

// Only widgets that are their own owner count, so a spin box's line editor never counts. A
// control's index in this list is its place.
QList<QWidget *> VyrEdidRowPlace::controlsOfKind(QWidget *cell, const QByteArray &kind)
{
    QList<QWidget *> controls;
    if (!cell)
        return controls;
    QList<QWidget *> widgets = cell->findChildren<QWidget *>();
    widgets.prepend(cell);
    for (QWidget *w : qAsConst(widgets)) {
        // Never a widget of a window of its own (the open list of a drop-down list).
        if (w->window() == cell->window() && ownerIn(cell, w) == w
            && kind == w->metaObject()->className())
            controls << w;
    }
    return controls;
}

VyrEdidRowPlace::Control VyrEdidRowPlace::controlOf(const QTreeWidget *tree, const QWidget *control)
{
    const QWidget *viewport = tree->viewport();
    const QWidget *cell = control;
    // The cell is the ancestor of control whose parent is the tree's viewport. It is null when
    // control is not in a cell.
    while (cell && cell->parentWidget() != viewport)
        cell = cell->parentWidget();
    int column = -1;
    QTreeWidgetItem *row = cell ? rowOfCell(tree, cell, &column) : nullptr;
    if (!row)
        return {};
    const QWidget *owner = ownerIn(cell, control);
    const QByteArray kind = owner->metaObject()->className();
    const int place = int(
        controlsOfKind(const_cast<QWidget *>(cell), kind).indexOf(const_cast<QWidget *>(owner)));
    if (place < 0)
        return {};
    return {pathOf(row), column, kind, place};
}

QWidget *VyrEdidRowPlace::controlIn(const QTreeWidget *tree, QTreeWidgetItem *row,
                                    const Control &place)
{
    if (!row || place.isNull())
        return nullptr;
    // value() gives null when the cell now holds fewer controls of that kind than place.
    return controlsOfKind(tree->itemWidget(row, place.column), place.kind).value(place.place);
}
