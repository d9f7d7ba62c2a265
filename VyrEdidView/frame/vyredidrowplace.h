#pragma once

#include <QByteArray>
#include <QHashFunctions>
#include <QString>
#include <QStringList>
#include <QVector>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// The one naming of the rows of an EDID tree and of the controls in their cells, which holds
// while rows are built anew: the tree state (VyrEdidTreeState) finds by it the rows and the
// control that stand where the rows it remembered stood, and the way back (VyrEdidWayBack) knows
// by it the control a run of edits came from.
//
// A row is named by its path: for it and for each row above it, from the top-level row down,
// its place among its siblings and its title (column 0). Rows built anew from the same bytes
// have the same path. A row whose title changed is another row: a data block that became another
// kind never passes for the next one of its old kind. Where rows before it were added or taken
// out, a row is found again by matchSiblings().
//
// A control is named by its row's path, the column of its cell, its class and its place among
// the controls of its class in the cell: the cell widget first, then the widgets inside it in
// their order, where the line editor of a drop-down list or spin box is the list's or spin
// box's own part and no control of its own.
class VyrEdidRowPlace
{
public:
    struct Step
    {
        int place = -1; // among the row's siblings
        QString title;
        bool operator==(const Step &other) const
        {
            return place == other.place && title == other.title;
        }
        bool operator!=(const Step &other) const { return !(*this == other); }
    };
    using Path = QVector<Step>;

    struct Control
    {
        Path row;
        int column = -1;
        QByteArray kind; // the control's class name
        int place = -1;
        bool isNull() const { return column < 0; }
        bool operator==(const Control &other) const
        {
            return row == other.row && column == other.column && kind == other.kind
                   && place == other.place;
        }
        bool operator!=(const Control &other) const { return !(*this == other); }
    };

    // The step of the child at place of parent.
    static Step stepOf(const QTreeWidgetItem *parent, int place);
    // The path of row; empty for a row outside a tree.
    static Path pathOf(const QTreeWidgetItem *row);
    // The titles of the children of parent, in order (a row's place is its index here).
    static QStringList childTitles(const QTreeWidgetItem *parent);
    // For each title of now, the place in before of the row it stands in the place of, or -1 for
    // a row new to it: the row of the same title at the same place, else, of the rows of one
    // title that found none so, the first of now the first of before, the second the second, and
    // so on. Rows added or taken out before a row leave it its match; a row renamed in place
    // (a data block of another kind, a descriptor replaced) matches none, and never takes the
    // match of the row of its old title behind it.
    static QVector<int> matchSiblings(const QStringList &before, const QStringList &now);

    // The name of control, a control in a cell of tree or a widget inside one; null when it is
    // in no row's cell.
    static Control controlOf(const QTreeWidget *tree, const QWidget *control);
    // The control named by place in row (its row), or null when the row has none there.
    static QWidget *controlIn(const QTreeWidget *tree, QTreeWidgetItem *row, const Control &place);

private:
    // The row whose cell widget cell is, and its column; null when it is no row's.
    static QTreeWidgetItem *rowOfCell(const QTreeWidget *tree, const QWidget *cell, int *column);
    // The controls of cell of class kind, in the order that gives them their places.
    static QList<QWidget *> controlsOfKind(QWidget *cell, const QByteArray &kind);
};

inline uint qHash(const VyrEdidRowPlace::Step &step, uint seed = 0)
{
    return qHash(step.title, seed) ^ uint(step.place);
}
