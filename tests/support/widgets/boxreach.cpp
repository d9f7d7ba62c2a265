#include "boxreach.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLabel>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

namespace VyrTest {

static QString where(const QRect &rect)
{
    return QStringLiteral("%1x%2 at %3,%4")
        .arg(rect.width())
        .arg(rect.height())
        .arg(rect.x())
        .arg(rect.y());
}

// The start and end of each laid-out line of area that scrolling the cursor there leaves outside
// the area's viewport. The cursor after a line's last character stands at the line's right edge,
// which may be the viewport's right edge: it is in view when it starts within the viewport's
// width.
static QStringList unreachableLines(QTextEdit *area)
{
    QStringList hidden;
    const QRect viewport = area->viewport()->rect().adjusted(0, 0, 1, 0);
    const QTextCursor kept = area->textCursor();
    for (QTextBlock block = area->document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        for (int line = 0; line < layout->lineCount(); ++line) {
            const QTextLine laidOut = layout->lineAt(line);
            const int start = block.position() + laidOut.textStart();
            for (const int at : {start, start + laidOut.textLength()}) {
                QTextCursor cursor(area->document());
                cursor.setPosition(at);
                area->setTextCursor(cursor);
                area->ensureCursorVisible();
                const QRect shown = area->cursorRect();
                if (!viewport.contains(shown.topLeft()) || !viewport.contains(shown.bottomLeft()))
                    hidden << QStringLiteral("text area line %1.%2 at %3")
                                  .arg(block.blockNumber())
                                  .arg(line)
                                  .arg(at);
            }
        }
    }
    area->setTextCursor(kept);
    return hidden;
}

QStringList unreachableParts(QWidget *box, const QRect &screen)
{
    QStringList parts;
    const QRect frame = box->frameGeometry();
    if (!screen.contains(frame))
        parts << QStringLiteral("box ") + where(frame);
    for (const QDialogButtonBox *answers : box->findChildren<QDialogButtonBox *>()) {
        for (const QAbstractButton *button : answers->buttons()) {
            const QRect shown(button->mapToGlobal(QPoint(0, 0)), button->size());
            if (!screen.contains(shown) || !frame.contains(shown))
                parts << QStringLiteral("button %1 ").arg(button->text()) + where(shown);
        }
    }
    for (QTextEdit *area : box->findChildren<QTextEdit *>()) {
        if (area->isVisible())
            parts += unreachableLines(area);
    }
    for (const QLabel *label : box->findChildren<QLabel *>()) {
        // A label that holds a text area shows its text there.
        if (!label->isVisible() || label->text().isEmpty() || label->findChild<QTextEdit *>())
            continue;
        const QRect room = label->contentsRect();
        const int wrap = label->wordWrap() ? int(Qt::TextWordWrap) : 0;
        const QRect needed = QFontMetrics(label->font())
                                 .boundingRect(room, int(label->alignment()) | wrap, label->text());
        if (needed.width() > room.width() || needed.height() > room.height())
            parts << QStringLiteral("label of %1 characters needs ").arg(label->text().size())
                         + where(needed) + QStringLiteral(", has ") + where(room);
    }
    return parts;
}

} // namespace VyrTest
