#pragma once

#include <QLabel>

class VyrWholeTextArea;

// A label whose text stands in a text area inside it, so that a text too long for the screen
// wraps (a word too long for a line anywhere) and scrolls as the text of a box does, where a
// label would run past the screen's edge. It looks like a label: no frame, no margin, the
// window's background, the text in the middle of the label's height, and no text cursor (it
// takes no focus). The text is shown as plain text, as given: the caller makes text from
// outside safe to show (vyrShownText()). The window it stands in gives it its size with
// vyrFitTextArea() on area().
class VyrTextAreaLabel : public QLabel
{
public:
    explicit VyrTextAreaLabel(const QString &text);

    VyrWholeTextArea *area() const { return m_area; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    // The text area shows the text.
    void paintEvent(QPaintEvent *) override {}

private:
    VyrWholeTextArea *m_area;
};
