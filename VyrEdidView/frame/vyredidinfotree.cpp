#include "vyredidinfotree.h"

#include "frame/vyredidinputguard.h"
#include "frame/vyredidwheelguard.h"
#include "vyruiservice.h"

#include <QMetaMethod>

VyrEdidInfoTree::VyrEdidInfoTree(QWidget *parent)
    : QTreeWidget(parent)
{
    // Turning the wheel over a list or spin box of a row scrolls the tree unless the user gave
    // that widget the focus. The guard is a child of the tree.
    new VyrEdidWheelGuard(this);
}

void VyrEdidInfoTree::notifyEdidDataChanged()
{
    emit edidDataChanged();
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
    if (view && view->isSignalConnected(QMetaMethod::fromSignal(&VyrEdidInfoTree::editRefused)))
        emit view->editRefused(text);
    else
        VyrUiService::instance()->showStatusMessage(text, VyrEdidInputGuard::NoteMs);
}
