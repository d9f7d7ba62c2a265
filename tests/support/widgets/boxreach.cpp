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

#include <algorithm>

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

// Whether text holds a control that changes the direction of the text after it: LRE, RLE, PDF,
// LRO, RLO, LRI, RLI, FSI or PDI.
static bool turnsText(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar character) {
        const ushort code = character.unicode();
        return (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
    });
}

// The line that names what shows text, when text would turn words around; none otherwise.
static QStringList turned(const QString &what, const QString &text)
{
    if (!turnsText(text))
        return {};
    return {what + QStringLiteral(" shows a direction control: \"%1\"").arg(text)};
}

// Each item of view under parent (the children of an item a tree shows open too) that the view
// shows narrower than its text and icon need: cut short, which no scrolling mends; and each one
// whose text would turn words around.
static QStringList unreadableItems(const QAbstractItemView *view, const QModelIndex &parent)
{
    QStringList unreadable;
    const QAbstractItemModel *model = view->model();
    const auto *tree = qobject_cast<const QTreeView *>(view);
    for (int row = 0; row < model->rowCount(parent); ++row) {
        for (int column = 0; column < model->columnCount(parent); ++column) {
            const QModelIndex index = model->index(row, column, parent);
            const QString text = index.data().toString();
            const QRect shown = view->visualRect(index);
            const int needed = view->sizeHintForIndex(index).width();
            if (!shown.isEmpty() && shown.width() < needed)
                unreadable << QStringLiteral("item \"%1\" needs %2 pixels across, has %3")
                                  .arg(text)
                                  .arg(needed)
                                  .arg(shown.width());
            unreadable += turned(QStringLiteral("item"), text);
        }
        const QModelIndex first = model->index(row, 0, parent);
        if (tree && tree->isExpanded(first))
            unreadable += unreadableItems(view, first);
    }
    return unreadable;
}

// Whether widget stands in the viewport of a scroll area, which scrolls it into view.
static bool inScrollArea(const QWidget *widget)
{
    for (const QWidget *inner = widget; !inner->isWindow(); inner = inner->parentWidget()) {
        const auto *area = qobject_cast<const QAbstractScrollArea *>(inner->parentWidget());
        if (area && area->viewport() == inner)
            return true;
    }
    return false;
}

QStringList unreachableParts(QWidget *box, const QRect &screen)
{
    QStringList parts;
    const QRect frame = box->frameGeometry();
    if (!screen.contains(frame))
        parts << QStringLiteral("box ") + rectText(frame);
    parts += turned(QStringLiteral("title"), box->windowTitle());
    // A button of a button box is judged even when it is hidden: a box shows its answers.
    QList<QAbstractButton *> buttons;
    for (const QDialogButtonBox *answers : box->findChildren<QDialogButtonBox *>())
        buttons += answers->buttons();
    for (QAbstractButton *button : box->findChildren<QAbstractButton *>()) {
        if (button->isVisible() && !buttons.contains(button))
            buttons << button;
    }
    for (const QAbstractButton *button : qAsConst(buttons)) {
        const QRect shown(button->mapToGlobal(QPoint(0, 0)), button->size());
        const bool scrolls = inScrollArea(button);
        if (!scrolls
            && (!screen.contains(shown) || !frame.contains(shown)
                || shownPart(button) != button->rect()))
            parts << QStringLiteral("button %1 ").arg(button->text()) + rectText(shown);
        parts += turned(QStringLiteral("button"), button->text());
    }
    for (QTextEdit *area : box->findChildren<QTextEdit *>()) {
        if (area->isVisible()) {
            parts += unreachableLines(area);
            parts += turned(QStringLiteral("text area"), area->toPlainText());
        }
    }
    for (const QAbstractItemView *view : box->findChildren<QAbstractItemView *>()) {
        if (view->isVisible() && view->model())
            parts += unreadableItems(view, view->rootIndex());
    }
    for (const QLabel *label : box->findChildren<QLabel *>()) {
        // A label that holds a text area shows its text there.
        if (!label->isVisible() || label->text().isEmpty() || label->findChild<QTextEdit *>())
            continue;
        parts += turned(QStringLiteral("label"), label->text());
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
