#pragma once

#include <QTreeWidget>

class VyrEdidCellDelegate;
class VyrEdidWayBack;

// The tree widget of the EDID view. Its items report every change they write into the image
// through edidDataChanged(), and a change of where the blocks end through rebuildBlocksSignal(),
// which the root item answers; the view form configures the columns. The wheel changes a list or
// spin box of a row only after the user gave it the focus (VyrEdidWheelGuard). A control set back
// to the value it showed before the tree's last edit gives the image before that edit back, byte
// for byte (VyrEdidWayBack).
class VyrEdidInfoTree : public QTreeWidget
{
    Q_OBJECT

public:
    explicit VyrEdidInfoTree(QWidget *parent = nullptr);

    // Asks for rebuildBlocksSignal(); false when nothing in the tree answers it (no root item),
    // and the caller rebuilds what it can itself.
    bool requestBlocksRebuild();
    // Tells the user something about the image as a whole through imageNote(), or in the status
    // bar (VyrUiService) when nothing receives that signal.
    void tellImageNote(const QString &text);
    // Tells the user why an edit of a row of tree was refused, as every refusal of the view is
    // told: through editRefused() of an EDID tree, or in the status bar for a few seconds
    // (VyrUiService) when tree is none (a row taken out of its tree) or nothing receives that
    // signal.
    static void tellRefusalIn(QTreeWidget *tree, const QString &text);

signals:
    void edidDataChanged();
    // An item changed where the blocks of the image end (a DisplayID base section that grew or
    // shrank, or an extension section that another follows directly): the root finds the blocks
    // again and builds every block item anew.
    void rebuildBlocksSignal();
    // A note about the image as a whole (an edit changed the blocks its first block announces):
    // the view's owner shows it in the status bar and the log.
    void imageNote(const QString &text);
    // Why an edit was refused and the image kept as it was: the view's owner shows it in the
    // status bar for a few seconds and writes it to the log, where a message longer than the
    // status bar is read whole.
    void editRefused(const QString &text);

public slots:
    void notifyEdidDataChanged();

protected:
    void changeEvent(QEvent *event) override;

protected slots:
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void updateEditorGeometries() override;

private:
    // Rows are being inserted: the editors are placed by the layout that follows.
    bool m_insertingRows = false;
    // The way back of the last edit; a child of the tree.
    VyrEdidWayBack *m_wayBack = nullptr;
    // Draws the cells and keeps their sizes; a child of the tree.
    VyrEdidCellDelegate *m_delegate = nullptr;
};
