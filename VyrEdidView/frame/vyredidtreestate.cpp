#include "vyredidtreestate.h"

#include "frame/vyredidkinds.h"

#include <QApplication>
#include <QMetaObject>
#include <QScrollBar>
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace {

// A row's step in a path: its title, with its place among the earlier siblings of that title
// when it has any.
QString step(const QString &title, int before)
{
    return before == 0 ? title : QStringLiteral("%1[%2]").arg(title).arg(before);
}

// Calls visit(index, child, step) for the children of parent up to last, in order.
template <typename Visit> void forChildren(QTreeWidgetItem *parent, int last, Visit visit)
{
    QHash<QString, int> seen;
    for (int i = 0; i <= last && i < parent->childCount(); ++i) {
        QTreeWidgetItem *child = parent->child(i);
        const QString title = child->text(VyrEdidColumn::Property);
        visit(i, child, step(title, seen[title]++));
    }
}

} // namespace

VyrEdidTreeState::VyrEdidTreeState(QTreeWidget *tree)
    : QObject(tree)
    , m_tree(tree)
{}

VyrEdidTreeState *VyrEdidTreeState::of(QTreeWidget *tree, bool create)
{
    if (auto *state = tree->findChild<VyrEdidTreeState *>(QString(), Qt::FindDirectChildrenOnly))
        return state;
    return create ? new VyrEdidTreeState(tree) : nullptr;
}

QStringList VyrEdidTreeState::pathOf(const QTreeWidgetItem *row)
{
    QTreeWidget *tree = row ? row->treeWidget() : nullptr;
    if (!tree)
        return {};
    QStringList path;
    for (const QTreeWidgetItem *item = row; item; item = item->parent()) {
        // Top-level rows are the children of the tree's invisible root.
        const QTreeWidgetItem *parent = item->parent() ? item->parent() : tree->invisibleRootItem();
        const QString title = item->text(VyrEdidColumn::Property);
        const int index = parent->indexOfChild(const_cast<QTreeWidgetItem *>(item));
        int before = 0;
        for (int i = 0; i < index; ++i) {
            if (parent->child(i)->text(VyrEdidColumn::Property) == title)
                ++before;
        }
        path.prepend(step(title, before));
    }
    return path;
}

void VyrEdidTreeState::remember(QTreeWidgetItem *parent, int first, int last, QWidget *focus)
{
    QTreeWidget *tree = parent ? parent->treeWidget() : nullptr;
    if (!tree || first > last)
        return;
    VyrEdidTreeState *state = of(tree, true);
    const QStringList parentPath = pathOf(parent);
    for (int length = 1; length <= parentPath.size(); ++length)
        state->m_above.insert(parentPath.mid(0, length));
    const QTreeWidgetItem *current = tree->currentItem();
    forChildren(parent, last, [&](int index, QTreeWidgetItem *child, const QString &childStep) {
        if (index >= first)
            state->rememberRow(child, parentPath + QStringList{childStep}, current, focus);
    });
    if (state->m_restoreQueued)
        return;
    state->m_restoreQueued = true;
    if (focus && focus != tree && tree->isAncestorOf(focus))
        state->m_focus = focus;
    state->m_scroll = tree->verticalScrollBar()->value();
    QMetaObject::invokeMethod(
        state, [state]() { state->restore(); }, Qt::QueuedConnection);
}

void VyrEdidTreeState::rememberRow(QTreeWidgetItem *row, const QStringList &path,
                                   const QTreeWidgetItem *current, const QWidget *focus)
{
    for (int column = 0; focus && m_focusPath.isEmpty() && column < m_tree->columnCount();
         ++column) {
        QWidget *cell = m_tree->itemWidget(row, column);
        if (!cell || (cell != focus && !cell->isAncestorOf(focus)))
            continue;
        m_focusPath = path;
        m_focusColumn = column;
        m_focusClass = focus->metaObject()->className();
        m_focusPlace = -1;
        if (cell != focus) {
            m_focusPlace = 0;
            for (const QWidget *control : cell->findChildren<QWidget *>()) {
                if (control == focus)
                    break;
                if (m_focusClass == control->metaObject()->className())
                    ++m_focusPlace;
            }
        }
    }
    // What a row was before the rebuild began counts, not what a row of the rebuild that is
    // taken out again was built with.
    if (!m_expanded.contains(path))
        m_expanded.insert(path, row->isExpanded());
    if (row == current && !m_currentKnown) {
        m_current = path;
        m_currentKnown = true;
    }
    forChildren(row, row->childCount() - 1,
                [&](int, QTreeWidgetItem *child, const QString &childStep) {
                    rememberRow(child, path + QStringList{childStep}, current, focus);
                });
}

void VyrEdidTreeState::forget(QTreeWidget *tree)
{
    VyrEdidTreeState *state = tree ? of(tree, false) : nullptr;
    if (!state)
        return;
    state->m_expanded.clear();
    state->m_above.clear();
    state->m_current.clear();
    state->m_currentKnown = false;
    state->m_focus.clear();
    state->m_focusPath.clear();
}

void VyrEdidTreeState::restore()
{
    m_restoreQueued = false;
    QTreeWidgetItem *target = nullptr;
    QTreeWidgetItem *focusRow = nullptr;
    int depth = 0;
    if (!m_expanded.isEmpty()) {
        // Each row opened or closed on a laid-out view lays every row and cell widget out
        // again. With a layout pending (setting the root it has schedules one), a row only
        // notes its state, and the one layout below places everything.
        m_tree->setRootIndex(m_tree->rootIndex());
        restoreBelow(m_tree->invisibleRootItem(), {}, &target, &depth, &focusRow);
        // The rows stand where they stood: the view scrolls back once it has laid them out.
        m_tree->doItemsLayout();
        m_tree->verticalScrollBar()->setValue(m_scroll);
    }
    if (m_currentKnown && target) {
        // Only a current row above the remembered one, where the removal left it, moves down;
        // a row the rebuild made current on purpose stays.
        QTreeWidgetItem *now = m_tree->currentItem();
        bool above = !now;
        for (QTreeWidgetItem *row = target; row && !above; row = row->parent())
            above = row == now;
        if (above && now != target)
            m_tree->setCurrentItem(target);
    }
    // The focus goes back to the control that had it, unless the user has moved it out of the
    // tree meanwhile (a dialog, another pane).
    // A control that went with its row: the one standing in its place in the row built anew.
    const QWidget *now = QApplication::focusWidget();
    QWidget *control =
        m_focus && m_tree->isAncestorOf(m_focus) ? m_focus.data() : focusControlOf(focusRow);
    if (control && control->isVisibleTo(m_tree) && control->isEnabled()
        && control->focusPolicy() != Qt::NoFocus && (!now || now == m_tree))
        control->setFocus(Qt::OtherFocusReason);
    forget(m_tree);
}

QWidget *VyrEdidTreeState::focusControlOf(QTreeWidgetItem *row) const
{
    QWidget *cell = row ? m_tree->itemWidget(row, m_focusColumn) : nullptr;
    if (!cell || m_focusPlace < 0)
        return cell && m_focusClass == cell->metaObject()->className() ? cell : nullptr;
    int place = 0;
    for (QWidget *control : cell->findChildren<QWidget *>()) {
        if (m_focusClass == control->metaObject()->className() && place++ == m_focusPlace)
            return control;
    }
    return nullptr;
}

void VyrEdidTreeState::restoreBelow(QTreeWidgetItem *parent, const QStringList &path,
                                    QTreeWidgetItem **currentRow, int *currentDepth,
                                    QTreeWidgetItem **focusRow)
{
    forChildren(parent, parent->childCount() - 1,
                [&](int, QTreeWidgetItem *child, const QString &childStep) {
                    const QStringList childPath = path + QStringList{childStep};
                    const auto remembered = m_expanded.constFind(childPath);
                    const bool known = remembered != m_expanded.constEnd();
                    if (known && child->isExpanded() != *remembered)
                        child->setExpanded(*remembered);
                    // The current row, or the nearest row above it that is still there.
                    if (m_currentKnown && childPath.size() > *currentDepth
                        && m_current.mid(0, childPath.size()) == childPath) {
                        *currentRow = child;
                        *currentDepth = childPath.size();
                    }
                    if (!m_focusPath.isEmpty() && childPath == m_focusPath)
                        *focusRow = child;
                    if (known || m_above.contains(childPath))
                        restoreBelow(child, childPath, currentRow, currentDepth, focusRow);
                });
}
