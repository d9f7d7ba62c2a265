#pragma once

#include <QTextEdit>

// A read-only text area that shows a plain text and asks for the room of the whole text, so that
// the box it stands in lays itself out around the text and only the screen bounds it
// (vyrFitTextArea()). Lines longer than the area is wide go on at the start of the next line (at
// a word's start where there is one), so no line needs scrolling across to be read.
class VyrWholeTextArea : public QTextEdit
{
public:
    explicit VyrWholeTextArea(const QString &text);

    QSize sizeHint() const override;
    // A short text takes no more room than it needs.
    QSize minimumSizeHint() const override;
    void setSizeHint(const QSize &hint);

private:
    QSize m_hint;
};

// Gives box, whose text stands in area, the size of the whole text within room: a text too wide
// for it wraps at its width; a text too tall scrolls down. The box asks for no more (its size
// hint), and is resized to it.
void vyrFitTextArea(QWidget &box, VyrWholeTextArea *area, const QRect &room);

// The text with each line end ("\r\n", "\n\r", "\r" or "\n") as one line feed, and none after the
// last line: the lines a text area shows.
QString vyrTextLines(const QString &text);
