#include "vyredidinfotree.h"

#include "frame/vyredidcelldelegate.h"
#include "frame/vyredidinputguard.h"
#include "frame/vyredidwayback.h"
#include "frame/vyredidwheelguard.h"
#include "vyruiservice.h"

#include <QEvent>
#include <QMetaMethod>

VyrEdidInfoTree::VyrEdidInfoTree(QWidget *parent)
    : QTreeWidget(parent)
{
    // Turning the wheel over a list or spin box of a row scrolls the tree unless the user gave
    // that widget the focus. The guard is a child of the tree.
    new VyrEdidWheelGuard(this);
    m_wayBack = new VyrEdidWayBack(this);
    m_delegate = new VyrEdidCellDelegate(this);
    setItemDelegate(m_delegate);
}

void VyrEdidInfoTree::changeEvent(QEvent *event)
{
    // Another style sizes the same cells otherwise.
    if (event->type() == QEvent::StyleChange)
        m_delegate->forget();
    QTreeWidget::changeEvent(event);
}

void VyrEdidInfoTree::notifyEdidDataChanged()
{
    m_wayBack->noteWrite();
    emit edidDataChanged();
}

// A tree view places its item widgets after each inserted row, and to place them it first runs
// the layout of every row that the insertion asked for: building a block's rows one by one in a
// shown tree cost a layout of the whole tree per row. The rows are laid out, and the widgets
// placed, once, when the event loop runs the layout the insertions asked for (as in a hidden
// tree, where the view does not place them either).
void VyrEdidInfoTree::rowsInserted(const QModelIndex &parent, int start, int end)
{
    m_insertingRows = true;
    QTreeWidget::rowsInserted(parent, start, end);
    m_insertingRows = false;
}

void VyrEdidInfoTree::updateEditorGeometries()
{
    if (!m_insertingRows)
        QTreeWidget::updateEditorGeometries();
}

bool VyrEdidInfoTree::requestBlocksRebuild()
{
    if (!isSignalConnected(QMetaMethod::fromSignal(&VyrEdidInfoTree::rebuildBlocksSignal)))
        return false;
    emit rebuildBlocksSignal();
    return true;
}

void VyrEdidInfoTree::tellImageNote(const QString &text)
{
    if (isSignalConnected(QMetaMethod::fromSignal(&VyrEdidInfoTree::imageNote)))
        emit imageNote(text);
    else
        VyrUiService::instance()->showStatusMessage(text, 0);
}

void VyrEdidInfoTree::tellRefusalIn(QTreeWidget *tree, const QString &text)
{
    auto *view = qobject_cast<VyrEdidInfoTree *>(tree);
    // A choice set back to a value of its run that the row does not take: the way back writes
    // that value's image back itself, and nothing was refused.
    if (view && view->m_wayBack && view->m_wayBack->setsBack())
        return;
    if (view && view->isSignalConnected(QMetaMethod::fromSignal(&VyrEdidInfoTree::editRefused)))
        emit view->editRefused(text);
    else
        VyrUiService::instance()->showStatusMessage(text, VyrEdidInputGuard::NoteMs);
}
