#include "vyrwholetextarea.h"

#include <QRegularExpression>
#include <QStyle>
#include <QTextDocument>

#include <cmath>
#include <memory>

VyrWholeTextArea::VyrWholeTextArea(const QString &text, bool wrap)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(wrap ? WidgetWidth : NoWrap);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // A text area shows its text as plain text: no markup is laid out, no picture loaded.
    setPlainText(text);
}

QSize VyrWholeTextArea::sizeHint() const
{
    return m_hint;
}

QSize VyrWholeTextArea::minimumSizeHint() const
{
    return m_hint.isValid() ? QTextEdit::minimumSizeHint().boundedTo(m_hint)
                            : QTextEdit::minimumSizeHint();
}

void VyrWholeTextArea::setSizeHint(const QSize &hint)
{
    m_hint = hint;
    updateGeometry();
    // An area that stands for the widget it is in (a label that shows its text in it, without
    // a layout between them) gives that widget its size: the layout that widget stands in must
    // ask it again.
    QWidget *holder = parentWidget();
    if (!isWindow() && holder && !holder->layout())
        holder->updateGeometry();
}

void vyrFitTextArea(QWidget &box, VyrWholeTextArea *area, const QRect &room)
{
    // Laid out on a copy: a text area that wraps lays its own document out again at its width.
    const std::unique_ptr<QTextDocument> document(area->document()->clone());
    const int frame = 2 * area->frameWidth();
    // The text laid out at width (-1: each line whole), in the area's frame.
    const auto laidOut = [&document, frame](qreal width) {
        document->setTextWidth(width);
        const QSizeF page = document->size();
        return QSize(int(std::ceil(page.width())) + frame, int(std::ceil(page.height())) + frame);
    };
    const QSize whole = laidOut(-1);
    area->setSizeHint(whole);
    // The width the box takes beside the text area.
    const int beside = box.sizeHint().width() - whole.width();
    const bool wraps = area->lineWrapMode() != QTextEdit::NoWrap;
    // A scroll bar takes room from the text when the text does not fit one way, and may make it
    // not fit the other. An area that does not wrap keeps room for its horizontal bar below the
    // lines whatever the text measures: the scroll area may show that bar for a text that fits
    // (one as wide as the area, once a vertical bar has come and gone while it was laid out), and
    // it must then cover no line.
    const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
    bool across = false;
    bool down = false;
    for (;;) {
        QSize hint = whole + QSize(down ? bar : 0, wraps ? 0 : bar);
        if (across && wraps) {
            const int width = room.width() - beside;
            hint = QSize(width, laidOut(width - frame - (down ? bar : 0)).height());
        }
        area->setSizeHint(hint);
        const bool wider = !across && box.sizeHint().width() > room.width();
        const bool taller = !down && box.sizeHint().height() > room.height();
        if (!wider && !taller)
            break;
        across = across || wider;
        down = down || taller;
    }
    // What the room does not hold comes off the text area, which scrolls it.
    const QSize over = (box.sizeHint() - room.size()).expandedTo(QSize(0, 0));
    area->setSizeHint((area->sizeHint() - over).expandedTo(QSize(0, 0)));
    box.resize(box.sizeHint().expandedTo(box.minimumSizeHint()));
}

QString vyrTextLines(const QString &text)
{
    static const QRegularExpression lineEnd(QStringLiteral("\\r\\n|\\n\\r|\\r|\\n"));
    QString lines = text;
    lines.replace(lineEnd, QStringLiteral("\n"));
    if (lines.endsWith(QLatin1Char('\n')))
        lines.chop(1);
    return lines;
}
