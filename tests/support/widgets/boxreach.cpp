#include "boxreach.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLabel>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTreeView>

namespace VyrTest {

QString rectText(const QRect &rect)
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

// The part of widget (in its own coordinates) that its window shows: what lies within every widget
// it stands in. Inside a scroll area the part its viewport does not show scrolls into view, so
// only the widgets within the viewport bound it.
static QRect shownPart(const QWidget *widget)
{
    QRect shown = widget->rect();
    for (const QWidget *inner = widget; !inner->isWindow(); inner = inner->parentWidget()) {
        const QWidget *outer = inner->parentWidget();
        if (qobject_cast<const QAbstractScrollArea *>(outer->parentWidget())
            && outer == static_cast<const QAbstractScrollArea *>(outer->parentWidget())->viewport())
            break;
        shown &= QRect(widget->mapFrom(outer, QPoint(0, 0)), outer->size());
    }
    return shown;
}

// Each item of view under parent (the children of an item a tree shows open too) that the view
// shows narrower than its text and icon need: cut short, which no scrolling mends.
static QStringList cutItems(const QAbstractItemView *view, const QModelIndex &parent)
{
    QStringList cut;
    const QAbstractItemModel *model = view->model();
    const auto *tree = qobject_cast<const QTreeView *>(view);
    for (int row = 0; row < model->rowCount(parent); ++row) {
        for (int column = 0; column < model->columnCount(parent); ++column) {
            const QModelIndex index = model->index(row, column, parent);
            const QRect shown = view->visualRect(index);
            const int needed = view->sizeHintForIndex(index).width();
            if (!shown.isEmpty() && shown.width() < needed)
                cut << QStringLiteral("item \"%1\" needs %2 pixels across, has %3")
                           .arg(index.data().toString())
                           .arg(needed)
                           .arg(shown.width());
        }
        const QModelIndex first = model->index(row, 0, parent);
        if (tree && tree->isExpanded(first))
            cut += cutItems(view, first);
    }
    return cut;
}

QStringList unreachableParts(QWidget *box, const QRect &screen)
{
    QStringList parts;
    const QRect frame = box->frameGeometry();
    if (!screen.contains(frame))
        parts << QStringLiteral("box ") + rectText(frame);
    for (const QDialogButtonBox *answers : box->findChildren<QDialogButtonBox *>()) {
        for (const QAbstractButton *button : answers->buttons()) {
            const QRect shown(button->mapToGlobal(QPoint(0, 0)), button->size());
            if (!screen.contains(shown) || !frame.contains(shown))
                parts << QStringLiteral("button %1 ").arg(button->text()) + rectText(shown);
        }
    }
    for (QTextEdit *area : box->findChildren<QTextEdit *>()) {
        if (area->isVisible())
            parts += unreachableLines(area);
    }
    for (const QAbstractItemView *view : box->findChildren<QAbstractItemView *>()) {
        if (view->isVisible() && view->model())
            parts += cutItems(view, view->rootIndex());
    }
    for (const QLabel *label : box->findChildren<QLabel *>()) {
        // A label that holds a text area shows its text there.
        if (!label->isVisible() || label->text().isEmpty() || label->findChild<QTextEdit *>())
            continue;
        const QRect room = label->contentsRect();
        const int wrap = label->wordWrap() ? int(Qt::TextWordWrap) : 0;
        const QRect needed = QFontMetrics(label->font())
                                 .boundingRect(room, int(label->alignment()) | wrap, label->text());
        // The text must lie within the label, and within the part of the label that the box
        // shows: a label larger than the box is cut at its edge, where no scroll bar brings the
        // rest into view.
        const QRect shown = shownPart(label);
        if (!room.contains(needed) || !shown.contains(needed))
            parts << QStringLiteral("label of %1 characters needs ").arg(label->text().size())
                         + rectText(needed) + QStringLiteral(", has ")
                         + rectText(room.intersected(shown));
    }
    return parts;
}

} // namespace VyrTest
