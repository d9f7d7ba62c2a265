#include "vyrtextarealabel.h"

#include "vyrwholetextarea.h"

#include <QTextDocument>

VyrTextAreaLabel::VyrTextAreaLabel(const QString &text)
    : m_area(new VyrWholeTextArea(vyrTextLines(text), true))
{
    setTextFormat(Qt::PlainText);
    setText(text);
    m_area->setParent(this);
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->viewport()->setAutoFillBackground(false);
    m_area->document()->setDocumentMargin(0);
    m_area->setFocusPolicy(Qt::NoFocus);
    m_area->setTextInteractionFlags(Qt::TextSelectableByMouse);
}

QSize VyrTextAreaLabel::sizeHint() const
{
    return m_area->sizeHint();
}

QSize VyrTextAreaLabel::minimumSizeHint() const
{
    return m_area->minimumSizeHint();
}

void VyrTextAreaLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    QRect room = contentsRect();
    const int spare = room.height() - m_area->sizeHint().height();
    if (spare > 0)
        room.adjust(0, spare / 2, 0, -(spare - spare / 2));
    m_area->setGeometry(room);
    // An area laid out on the way to its size (none tall, at first) may have scrolled its
    // lines away from the text cursor, at the start of the text until the user selects.
    m_area->ensureCursorVisible();
}
