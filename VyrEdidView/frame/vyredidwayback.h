#pragma once

#include "frame/vyredidrowplace.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

class QWidget;
class VyrEdidInfoTree;
class VyrEdidMainItem;

// The way back of the EDID tree's last edits: a user who sets a control to another value and
// then back to a value it showed gets the image back byte for byte, also where the edit dropped
// bytes that the old value alone cannot bring back (a part switched off and on, a kind or a length
// chosen anew, a choice that clears the fields it hides, a number shown rounded).
//
// The edits are remembered as a run: the edits that one control made one after the other (the
// arrow keys or the wheel step a list an entry at a time, each step an edit of its own), each with
// the value the control showed before it and the image then, and the image the last one left.
// When that control is next set to a value it showed along the run, and the image is still
// exactly what the run left, the image it had when the control showed that value is written back
// in place of what the row wrote, and every block item is built anew from it (as the tree does
// when the blocks change), so the tree shows what a fresh tree of those bytes shows: a run of
// steps away and back ends where it began, as one choice away and back does. Where the EDID ends
// comes back with the image (a DisplayID base section given whole ends it, and moves it as it
// grows). The run then goes on from there. An edit of any other control, or a write the tree does
// not take as an edit, ends the run. A run remembers at most MaxRunSteps steps: an older one is
// forgotten.
//
// A control is named as the tree names its controls (VyrEdidRowPlace: the place among its
// siblings and the title of its row and of each row above it, its column, its class and its place
// among the controls of its class in its cell). The place among the siblings keeps two rows of one
// title apart also where an edit renames one of them: a data block that became another kind
// leaves its title to the next one of the old kind, which stays in its own place, so a set-back
// gives the image back only through the control of the entry that was edited; any other
// control's edit is written as an edit of its own entry.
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
    // The most steps a run remembers (a step keeps an image of 512 bytes).
    static constexpr int MaxRunSteps = 256;

    // Watches the cell widgets of tree from now on; a child of tree.
    explicit VyrEdidWayBack(VyrEdidInfoTree *tree);

    // A row wrote into the image (the tree's notifyEdidDataChanged()).
    void noteWrite();
    // Whether the control the user holds (a list, a box or a radio button of a cell) was just set
    // to a value it showed along the run of its edits, the image still what the run left: the way
    // back then writes that value's image back once control is back in the event loop, also where
    // the row refuses the value (VyrEdidInfoTree::tellRefusalIn() then tells no refusal).
    bool setsBack() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A control of a cell as the user took hold of it.
    struct Touch
    {
        QPointer<QWidget> control;
        VyrEdidRowPlace::Control key;
        QString before;   // its value when the user took hold of it
        QString now;      // its value when the action wrote last
        bool used = true; // an action took it as its source already
    };
    // A value the control showed along the run, and the image then with the length of its EDID.
    struct Step
    {
        QString value;
        QByteArray image;
        unsigned int length = 0;
    };
    // The run of edits of one control: its steps, oldest first, and the image and length the last
    // one left.
    struct Memory
    {
        VyrEdidRowPlace::Control key;
        QList<Step> steps;
        QByteArray imageAfter;
        unsigned int lengthAfter = 0;
        bool valid() const { return !steps.isEmpty(); }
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
    // Has settle() run once control is back in the event loop.
    void queueSettle();
    // A list or a button: its value changes at once, never while the user is still typing.
    static bool isChoice(const QWidget *control);
    // Takes the writes since the last settle together as one edit, adds it to the run or starts
    // one, or writes an image of the run back when it sets the run's control to a value it
    // showed.
    void settle();
    // Writes the image of back and the length of its EDID in place of now and length, and has the
    // tree build its block items anew; false (and the image and length left as they are) when
    // nothing in the tree builds them.
    bool writeBack(VyrEdidMainItem *item, const Step &back, const QByteArray &now,
                   unsigned int length);
    // The root item of the tree; null without one.
    VyrEdidMainItem *root() const;
    // The image the root works on; empty without a root.
    static QByteArray imageOf(const VyrEdidMainItem *item);

    VyrEdidInfoTree *m_tree;
    Touch m_touch;               // the control the user last took hold of
    Touch m_source;              // the control the pending action came from (none when unused)
    bool m_pending = false;      // writes wait for settle()
    bool m_settleQueued = false; // settle() runs once control is back in the event loop
    // The image when the writes were last settled, of which root, and the length of its EDID.
    QPointer<VyrEdidMainItem> m_root;
    QByteArray m_settled;
    unsigned int m_settledLength = 0;
    Memory m_memory;
};
