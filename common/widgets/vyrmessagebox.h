#pragma once

#include "vyruiservice.h"

#include <QDialog>
#include <QRect>

class QAbstractButton;
class QDialogButtonBox;
class QLabel;
class VyrWholeTextArea;

// The box the widget UI service shows a message in, modal and without a parent: the message box's
// icon, a text with an informative text below it, and buttons. It lays itself out as it is shown,
// within the room it is given (the part of its screen it may take) and in the middle of it: the
// texts stand in labels that wrap at word boundaries while the box fits the room and each label,
// as laid out, shows its whole text. Otherwise they stand in one read-only text area, the
// informative text below the text after an empty line, which wraps its lines (a word too long for
// a line anywhere) and scrolls what the room does not hold. A scrolling box shows its text in such
// an area from the start.
//
// Escape and the window's close button click the button a message box's would: Cancel, the one
// button, else the one button that rejects, else the one that says no; with none of those the box
// stays open. A scrolling box clicks Cancel or its one button, else closes without an answer.
// The texts are shown as plain text, as given: the caller makes text from outside safe to show
// (vyrShownText()).
class VyrMessageBox : public QDialog
{
    Q_OBJECT
    // As a message box has them.
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(QString informativeText READ informativeText CONSTANT)

public:
    enum class Form { Labels, Scrolling };

    // offered is an OR of VyrUiService::Button values; a null room leaves the box as large as its
    // texts ask.
    VyrMessageBox(VyrUiService::Icon icon, const QString &title, const QString &text,
                  const QString &informativeText, int offered, const QRect &room, Form form);
    ~VyrMessageBox() override;

    QString text() const;
    QString informativeText() const;

    // Shows the box until a button is chosen (its VyrUiService::Button), or it is closed
    // (NoButton).
    int ask();

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    // Sizes and places the box as it is being shown.
    void layOut();
    // Whether each label shows its whole text at the size the layout gave it.
    bool labelsShowTheirText() const;
    // The texts go from the labels into a text area.
    void showInTextArea();

    QString m_text;
    QString m_informativeText;
    QRect m_room;
    QLabel *m_textLabel;
    QLabel *m_informativeLabel;
    VyrWholeTextArea *m_area = nullptr;
    QDialogButtonBox *m_answers;
    // The button that Escape clicks; without one, whether Escape closes the box.
    QAbstractButton *m_escape = nullptr;
    bool m_closable = true;
    int m_answer = VyrUiService::NoButton;
};
