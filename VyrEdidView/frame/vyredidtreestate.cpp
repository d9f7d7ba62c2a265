#include "vyredidtreestate.h"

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

VyrEdidRowPlace::Path VyrEdidTreeState::rememberAbove(QTreeWidgetItem *parent)
{
    QTreeWidgetItem *top = m_tree->invisibleRootItem();
    const Path parentPath = parent == top ? Path() : VyrEdidRowPlace::pathOf(parent);
    // The children of parent and of the rows above it as they stand before the rebuild, so that
    // the rows built anew below them are matched with these.
    rememberChildren(parent, parentPath, -1, -1);
    Path above = parentPath;
    for (QTreeWidgetItem *row = parent; !above.isEmpty();) {
        above.removeLast();
        row = row->parent() ? row->parent() : top;
        rememberChildren(row, above, -1, -1);
    }
    return parentPath;
}

void VyrEdidTreeState::remember(QTreeWidgetItem *parent, int first, int last)
{
    QTreeWidget *tree = parent ? parent->treeWidget() : nullptr;
    if (!tree || first > last)
        return;
    VyrEdidTreeState *state = of(tree, true);
    const Path parentPath = state->rememberAbove(parent);
    state->rememberChildren(parent, parentPath, first, last);
    const QTreeWidgetItem *current = tree->currentItem();
    for (int i = first; i <= last && i < parent->childCount(); ++i)
        state->rememberRow(parent->child(i), Path(parentPath) << VyrEdidRowPlace::stepOf(parent, i),
                           current);
    state->queueRestore();
}

void VyrEdidTreeState::removing(QTreeWidgetItem *row)
{
    QTreeWidget *tree = row ? row->treeWidget() : nullptr;
    if (!tree)
        return;
    VyrEdidTreeState *state = of(tree, true);
    QTreeWidgetItem *parent = row->parent() ? row->parent() : tree->invisibleRootItem();
    const Path parentPath = state->rememberAbove(parent);
    // A row built in this rebuild was never remembered: its place among the rows as they stood
    // is not known, and nothing is marked.
    Children &children = state->m_children[parentPath];
    const int place = int(children.kept.indexOf(row));
    if (place >= 0)
        children.removed[place] = true;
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
    rememberChildren(row, path, 0, row->childCount() - 1);
    if (row == current && !m_currentKnown) {
        m_current = path;
        m_currentKnown = true;
    }
    for (int i = 0; i < row->childCount(); ++i)
        rememberRow(row->child(i), Path(path) << VyrEdidRowPlace::stepOf(row, i), current);
}

void VyrEdidTreeState::rememberChildren(const QTreeWidgetItem *row, const Path &path, int first,
                                        int last)
{
    const auto known = m_children.find(path);
    if (known == m_children.end()) {
        Children children;
        children.titles = VyrEdidRowPlace::childTitles(row);
        for (int i = 0; i < row->childCount(); ++i)
            children.kept << (i >= first && i <= last ? nullptr : row->child(i));
        children.removed.fill(false, children.titles.size());
        m_children.insert(path, children);
        return;
    }
    // Remembered earlier in this rebuild: the rows taken out now are no longer kept.
    for (int i = qMax(first, 0); i <= last && i < row->childCount(); ++i) {
        const int place = int(known->kept.indexOf(row->child(i)));
        if (place >= 0)
            known->kept[place] = nullptr;
    }
}

VyrEdidRowPlace::Path VyrEdidTreeState::rememberedChild(const Path &parentPath, int place) const
{
    return Path(parentPath) << VyrEdidRowPlace::Step{
               place, m_children.value(parentPath).titles.value(place)};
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
    QVector<int> match(now.size(), -1);
    const auto remembered = m_children.constFind(path);
    if (remembered == m_children.constEnd()) {
        // Rows of no rebuild stand where they stood.
        for (int i = 0; i < now.size(); ++i)
            match[i] = i;
        return match;
    }
    // A row that was not taken out is itself, wherever it stands now.
    QVector<bool> kept(remembered->titles.size(), false);
    for (int i = 0; i < now.size(); ++i) {
        const int place = int(remembered->kept.indexOf(parent->child(i)));
        if (place >= 0) {
            match[i] = place;
            kept[place] = true;
        }
    }
    // The rows built anew stand in the place of the rows taken out but those removed.
    QStringList before;
    QVector<int> beforePlaces;
    bool removal = false;
    for (int j = 0; j < remembered->titles.size(); ++j) {
        removal = removal || (!kept.at(j) && remembered->removed.at(j));
        if (!kept.at(j) && !remembered->removed.at(j)) {
            before << remembered->titles.at(j);
            beforePlaces << j;
        }
    }
    QStringList built;
    QVector<int> builtPlaces;
    for (int i = 0; i < now.size(); ++i) {
        if (match.at(i) < 0) {
            built << now.at(i);
            builtPlaces << i;
        }
    }
    // After a removal the rows built anew are those that stayed, in their order, also where
    // their titles follow their places; else they are matched by their names.
    QVector<int> found;
    if (removal && before.size() == built.size()) {
        for (int k = 0; k < built.size(); ++k)
            found << k;
    } else {
        found = VyrEdidRowPlace::matchSiblings(before, built);
    }
    for (int k = 0; k < found.size(); ++k) {
        if (found.at(k) >= 0)
            match[builtPlaces.at(k)] = beforePlaces.at(found.at(k));
    }
    return match;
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
        if (index < 0)
            break;
        row = row->child(index);
        above << step;
        ++*depth;
    }
    return *depth > 0 ? row : nullptr;
}
