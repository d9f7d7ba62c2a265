#include "vyredidtreestate.h"

#include "frame/vyredidkinds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMetaObject>
#include <QScrollBar>
#include <QTreeWidget>
#include <QTreeWidgetItem>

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

void VyrEdidTreeState::queueRestore()
{
    if (m_restoreQueued)
        return;
    m_restoreQueued = true;
    m_scroll = m_tree->verticalScrollBar()->value();
    QMetaObject::invokeMethod(
        this, [this]() { restore(); }, Qt::QueuedConnection);
}

void VyrEdidTreeState::remember(QTreeWidgetItem *parent, int first, int last)
{
    QTreeWidget *tree = parent ? parent->treeWidget() : nullptr;
    if (!tree || first > last)
        return;
    VyrEdidTreeState *state = of(tree, true);
    QTreeWidgetItem *top = tree->invisibleRootItem();
    const Path parentPath = parent == top ? Path() : VyrEdidRowPlace::pathOf(parent);
    // The rows above: their children as they stand before the rebuild, so that the rows built
    // anew below them are matched with these.
    Path above = parentPath;
    for (QTreeWidgetItem *row = parent;; row = row->parent() ? row->parent() : top) {
        if (!state->m_children.contains(above))
            state->m_children.insert(above, VyrEdidRowPlace::childTitles(row));
        if (above.isEmpty())
            break;
        above.removeLast();
    }
    const QTreeWidgetItem *current = tree->currentItem();
    for (int i = first; i <= last && i < parent->childCount(); ++i)
        state->rememberRow(parent->child(i), Path(parentPath) << VyrEdidRowPlace::stepOf(parent, i),
                           current);
    state->queueRestore();
}

void VyrEdidTreeState::rememberFocus(QTreeWidget *tree, QWidget *focus)
{
    if (!tree || !focus || focus == tree || !tree->isAncestorOf(focus))
        return;
    VyrEdidTreeState *state = of(tree, true);
    if (!state->m_focusPlace.isNull())
        return;
    const VyrEdidRowPlace::Control place = VyrEdidRowPlace::controlOf(tree, focus);
    if (place.isNull())
        return;
    state->m_focus = focus;
    state->m_focusPlace = place;
    state->queueRestore();
}

void VyrEdidTreeState::rememberRow(QTreeWidgetItem *row, const Path &path,
                                   const QTreeWidgetItem *current)
{
    // What a row was before the rebuild began counts, not what a row of the rebuild that is
    // taken out again was built with.
    if (!m_expanded.contains(path))
        m_expanded.insert(path, row->isExpanded());
    if (!m_children.contains(path))
        m_children.insert(path, VyrEdidRowPlace::childTitles(row));
    if (row == current && !m_currentKnown) {
        m_current = path;
        m_currentKnown = true;
    }
    for (int i = 0; i < row->childCount(); ++i)
        rememberRow(row->child(i), Path(path) << VyrEdidRowPlace::stepOf(row, i), current);
}

VyrEdidRowPlace::Path VyrEdidTreeState::rememberedChild(const Path &parentPath, int place) const
{
    return Path(parentPath) << VyrEdidRowPlace::Step{place,
                                                     m_children.value(parentPath).value(place)};
}

void VyrEdidTreeState::forget(QTreeWidget *tree)
{
    VyrEdidTreeState *state = tree ? of(tree, false) : nullptr;
    if (!state)
        return;
    state->m_children.clear();
    state->m_expanded.clear();
    state->m_current.clear();
    state->m_currentKnown = false;
    state->m_focus.clear();
    state->m_focusPlace = {};
}

void VyrEdidTreeState::restore()
{
    m_restoreQueued = false;
    if (!m_expanded.isEmpty()) {
        // Each row opened or closed on a laid-out view lays every row and cell widget out
        // again. With a layout pending (setting the root it has schedules one), a row only
        // notes its state, and the one layout below places everything.
        m_tree->setRootIndex(m_tree->rootIndex());
        restoreBelow(m_tree->invisibleRootItem(), {});
        // The rows stand where they stood: the view scrolls back once it has laid them out.
        m_tree->doItemsLayout();
        m_tree->verticalScrollBar()->setValue(m_scroll);
    }
    int depth = 0;
    QTreeWidgetItem *target = m_currentKnown ? rowInPlaceOf(m_current, &depth) : nullptr;
    if (target) {
        // Only a current row above the remembered one, where the removal left it, moves down;
        // a row the rebuild made current on purpose stays.
        QTreeWidgetItem *now = m_tree->currentItem();
        bool above = !now;
        for (QTreeWidgetItem *row = target; row && !above; row = row->parent())
            above = row == now;
        if (above && now != target)
            m_tree->setCurrentItem(target);
    }
    // The focus goes back unless the user has moved it out of the tree meanwhile.
    const QWidget *now = QApplication::focusWidget();
    QWidget *control = !now || now == m_tree ? focusTaker() : nullptr;
    if (control && control->isVisibleTo(m_tree) && control->isEnabled()
        && control->focusPolicy() != Qt::NoFocus)
        control->setFocus(Qt::OtherFocusReason);
    forget(m_tree);
}

QWidget *VyrEdidTreeState::focusTaker() const
{
    if (m_focusPlace.isNull())
        return nullptr;
    int depth = 0;
    QTreeWidgetItem *row = rowInPlaceOf(m_focusPlace.row, &depth);
    if (depth < m_focusPlace.row.size())
        return nullptr;
    QWidget *control = VyrEdidRowPlace::controlIn(m_tree, row, m_focusPlace);
    // A button built anew acts on what its row stands for now: an erase button pressed gives the
    // focus to no other row's button.
    auto *button = qobject_cast<QAbstractButton *>(control);
    return button && !button->isCheckable() && control != m_focus ? nullptr : control;
}

QVector<int> VyrEdidTreeState::matchChildren(const QTreeWidgetItem *parent, const Path &path) const
{
    const QStringList now = VyrEdidRowPlace::childTitles(parent);
    const auto remembered = m_children.constFind(path);
    if (remembered != m_children.constEnd())
        return VyrEdidRowPlace::matchSiblings(*remembered, now);
    // Rows of no rebuild stand where they stood.
    QVector<int> same(now.size());
    for (int i = 0; i < now.size(); ++i)
        same[i] = i;
    return same;
}

void VyrEdidTreeState::restoreBelow(QTreeWidgetItem *parent, const Path &path)
{
    if (!m_children.contains(path))
        return;
    const QVector<int> match = matchChildren(parent, path);
    for (int i = 0; i < match.size(); ++i) {
        if (match.at(i) < 0)
            continue;
        QTreeWidgetItem *child = parent->child(i);
        const Path remembered = rememberedChild(path, match.at(i));
        const auto expanded = m_expanded.constFind(remembered);
        if (expanded != m_expanded.constEnd() && child->isExpanded() != *expanded)
            child->setExpanded(*expanded);
        restoreBelow(child, remembered);
    }
}

QTreeWidgetItem *VyrEdidTreeState::rowInPlaceOf(const Path &path, int *depth) const
{
    QTreeWidgetItem *row = m_tree->invisibleRootItem();
    Path above;
    *depth = 0;
    for (const VyrEdidRowPlace::Step &step : path) {
        const int index = int(matchChildren(row, above).indexOf(step.place));
        if (index < 0 || row->child(index)->text(VyrEdidColumn::Property) != step.title)
            break;
        row = row->child(index);
        above << step;
        ++*depth;
    }
    return *depth > 0 ? row : nullptr;
}
