#include "vyrwholetextarea.h"

#include <QLayout>
#include <QRegularExpression>
#include <QStyle>
#include <QTextDocument>

#include <cmath>
#include <memory>

VyrWholeTextArea::VyrWholeTextArea(const QString &text)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(WidgetWidth);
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
    // The area keeps room for its vertical scroll bar beside the lines whatever the text
    // measures: a bar shown while the box was being laid out would otherwise take that room from
    // the lines, wrap one of them anew and stay for the line it made.
    const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
    area->setSizeHint(whole + QSize(bar, 0));
    if (box.sizeHint().width() > room.width()) {
        // Too wide: the lines wrap at the width the room leaves beside the rest of the box.
        const int width = room.width() - beside;
        area->setSizeHint(QSize(width, laidOut(width - frame - bar).height()));
    }
    // What the room does not hold comes off the text area, which scrolls it.
    const QSize over = (box.sizeHint() - room.size()).expandedTo(QSize(0, 0));
    area->setSizeHint((area->sizeHint() - over).expandedTo(QSize(0, 0)));
    box.resize(box.sizeHint().expandedTo(box.minimumSizeHint()));
    // The box's widgets take their places at that size now, not at a later layout pass: a box
    // shown at once must not show its buttons where a larger layout had put them.
    if (QLayout *grid = box.layout())
        grid->activate();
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
