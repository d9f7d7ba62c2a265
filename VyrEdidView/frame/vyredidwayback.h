#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QWidget;
class VyrEdidInfoTree;
class VyrEdidMainItem;

// The way back of the EDID tree's last edit: a user who sets a control to another value and then
// back to the value it showed gets the image back byte for byte, also where the edit dropped
// bytes that the old value alone cannot bring back (a part switched off and on, a kind or a length
// chosen anew, a choice that clears the fields it hides, a number shown rounded).
//
// The tree's last edit is remembered as the control that made it (its row's path of titles, its
// column and its place among the controls of its cell), the value the control showed before, and
// the image before and after it. When that control is next set back to the value it showed, and
// the image is still exactly what the edit left, the image before the edit is written back in
// place of what the row wrote, and every block item is built anew from it (as the tree does when
// the blocks change), so the tree shows what a fresh tree of those bytes shows. Any other edit
// forgets the memory.
//
// The control an edit comes from is the one the user last took hold of in the tree (a key, a
// press, the wheel, an input method, a drop): its value is read then, before it changes. A radio
// button stands for its group, whose value is the button chosen. The writes a user action makes
// are told through the tree's notifyEdidDataChanged() and taken together once control is back in
// the event loop (or before the user takes hold of a control again); an edit counts only when the
// image changed and the control shows another value than before.
class VyrEdidWayBack : public QObject
{
    Q_OBJECT

public:
    // Watches the cell widgets of tree from now on; a child of tree.
    explicit VyrEdidWayBack(VyrEdidInfoTree *tree);

    // A row wrote into the image (the tree's notifyEdidDataChanged()).
    void noteWrite();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A control of a cell as the user took hold of it.
    struct Touch
    {
        QPointer<QWidget> control;
        QStringList key;  // its row's path, column and place in the cell
        QString before;   // its value when the user took hold of it
        QString now;      // its value when the action wrote last
        bool used = true; // an action took it as its source already
    };
    // The last edit: its control and the image before and after it.
    struct Memory
    {
        QStringList key;
        QString before;
        QByteArray imageBefore;
        QByteArray imageAfter;
        bool valid = false;
    };

    // Watches widget and every widget inside it.
    void watch(QWidget *widget);
    // The user took hold of widget, a widget of a cell or one inside it.
    void touch(QWidget *widget);
    // The control widget belongs to (a drop-down list or spin box for its own line editor, the
    // group's first button for a radio button); null for any other widget.
    QWidget *controlOf(QWidget *widget) const;
    // What the control shows: the text of a line editor, spin box or list, the state of a box,
    // the button chosen in a radio group.
    static QString valueOf(const QWidget *control);
    // The name of control that stays the same while the tree is built anew: the path of its row,
    // its column and its place among the controls of its kind in its cell. Empty when it is in
    // no row.
    QStringList keyOf(QWidget *control) const;
    // Has settle() run once control is back in the event loop.
    void queueSettle();
    // A list or a button: its value changes at once, never while the user is still typing.
    static bool isChoice(const QWidget *control);
    // Takes the writes since the last settle together as one edit, remembers it, or writes the
    // image before the last edit back when it sets that edit's control back.
    void settle();
    // Writes image back in place of now and has the tree build its block items anew; false
    // (and the image left as now) when nothing in the tree builds them.
    bool writeBack(VyrEdidMainItem *item, const QByteArray &image, const QByteArray &now);
    // The root item of the tree; null without one.
    VyrEdidMainItem *root() const;
    // The image the root works on; empty without a root.
    static QByteArray imageOf(const VyrEdidMainItem *item);

    VyrEdidInfoTree *m_tree;
    Touch m_touch;               // the control the user last took hold of
    Touch m_source;              // the control the pending action came from (none when unused)
    bool m_pending = false;      // writes wait for settle()
    bool m_settleQueued = false; // settle() runs once control is back in the event loop
    // The image when the writes were last settled, of which root and length.
    QPointer<VyrEdidMainItem> m_root;
    QByteArray m_settled;
    unsigned int m_settledLength = 0;
    Memory m_memory;
};
