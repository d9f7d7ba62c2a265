#include "vyrwidgetuiservice.h"

#include "vyrscreenroom.h"
#include "vyrshowntext.h"

#include <QApplication>
#include <QDebug>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTextEdit>

#include <cmath>
#include <memory>

static constexpr bool sameButton(VyrUiService::Button ours, QMessageBox::StandardButton theirs)
{
    return static_cast<int>(ours) == static_cast<int>(theirs);
}

// The seam's buttons are the toolkit's standard buttons, value for value.
static_assert(sameButton(VyrUiService::Ok, QMessageBox::Ok)
                  && sameButton(VyrUiService::Save, QMessageBox::Save)
                  && sameButton(VyrUiService::Open, QMessageBox::Open)
                  && sameButton(VyrUiService::Yes, QMessageBox::Yes)
                  && sameButton(VyrUiService::No, QMessageBox::No)
                  && sameButton(VyrUiService::Abort, QMessageBox::Abort)
                  && sameButton(VyrUiService::Retry, QMessageBox::Retry)
                  && sameButton(VyrUiService::Ignore, QMessageBox::Ignore)
                  && sameButton(VyrUiService::Close, QMessageBox::Close)
                  && sameButton(VyrUiService::Cancel, QMessageBox::Cancel)
                  && sameButton(VyrUiService::Discard, QMessageBox::Discard),
              "VyrUiService::Button must match QMessageBox::StandardButton");

static QMessageBox::Icon messageBoxIcon(VyrUiService::Icon icon)
{
    switch (icon) {
    case VyrUiService::Icon::Information:
        return QMessageBox::Information;
    case VyrUiService::Icon::Warning:
        return QMessageBox::Warning;
    case VyrUiService::Icon::Critical:
        return QMessageBox::Critical;
    case VyrUiService::Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

namespace {

// A read-only text area that asks for the room of its whole text, so that the box lays itself
// out around the text and only the screen bounds it.
class WholeTextArea : public QTextEdit
{
public:
    // Lines longer than the area is wide go on at the start of the next line (at a word's
    // start where there is one), or scroll across when wrap is false.
    explicit WholeTextArea(const QString &text, bool wrap)
    {
        setReadOnly(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        setLineWrapMode(wrap ? WidgetWidth : NoWrap);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        // A text area shows its text as plain text: no markup is laid out, no picture loaded.
        setPlainText(text);
    }
    QSize sizeHint() const override { return m_hint; }
    // A short text takes no more room than it needs.
    QSize minimumSizeHint() const override
    {
        return m_hint.isValid() ? QTextEdit::minimumSizeHint().boundedTo(m_hint)
                                : QTextEdit::minimumSizeHint();
    }
    void setSizeHint(const QSize &hint)
    {
        m_hint = hint;
        updateGeometry();
    }

private:
    QSize m_hint;
};

// A modal box of an icon, a text in a read-only text area and buttons, for a text that a
// message box would show past the edges of the screen.
class TextAreaBox : public QDialog
{
public:
    TextAreaBox(VyrUiService::Icon icon, const QString &title, const QString &text, int offered,
                bool wrap)
        : m_area(new WholeTextArea(text, wrap))
        // The button values are the toolkit's own, so they pass straight through.
        , m_answers(new QDialogButtonBox(QDialogButtonBox::StandardButtons(offered)))
    {
        setWindowTitle(title);
        setModal(true);
        auto *picture = new QLabel;
        picture->setPixmap(QMessageBox::standardIcon(messageBoxIcon(icon)));
        connect(m_answers, &QDialogButtonBox::clicked, this, [this](QAbstractButton *button) {
            m_answer = int(m_answers->standardButton(button));
            accept();
        });
        auto *layout = new QGridLayout(this);
        layout->addWidget(picture, 0, 0, Qt::AlignTop);
        layout->addWidget(m_area, 0, 1);
        layout->addWidget(m_answers, 1, 0, 1, 2);
    }

    WholeTextArea *area() const { return m_area; }

    // What Escape and the window's close button do: click the button that answers escape; with
    // none, close the box without an answer when closable is true, else nothing.
    void setEscape(VyrUiService::Button escape, bool closable)
    {
        m_escape = m_answers->button(QDialogButtonBox::StandardButton(escape));
        m_closable = closable;
    }
    // Shows the box until a button is chosen, or it is closed (NoButton).
    int ask()
    {
        exec();
        return m_answer;
    }

protected:
    void reject() override
    {
        if (m_escape)
            m_escape->click();
        else if (m_closable)
            QDialog::reject();
    }

private:
    WholeTextArea *m_area;
    QDialogButtonBox *m_answers;
    QAbstractButton *m_escape = nullptr;
    bool m_closable = true;
    int m_answer = VyrUiService::NoButton;
};

// The label of a progress dialog, which takes a label and no other widget: its text stands in a
// text area inside the label, so that a label too long for the screen wraps and scrolls as the
// text of a box does. It looks like a label: no frame, no margin, the window's background, the
// text in the middle of the label's height, and no text cursor (it takes no focus).
class TextAreaLabel : public QLabel
{
public:
    // The label's text, and the lines the area shows.
    TextAreaLabel(const QString &text, const QString &lines)
        : m_area(new WholeTextArea(lines, true))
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

    WholeTextArea *area() const { return m_area; }
    QSize sizeHint() const override { return m_area->sizeHint(); }
    QSize minimumSizeHint() const override { return m_area->minimumSizeHint(); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        QRect room = contentsRect();
        const int spare = room.height() - m_area->sizeHint().height();
        if (spare > 0)
            room.adjust(0, spare / 2, 0, -(spare - spare / 2));
        m_area->setGeometry(room);
    }
    // The text area shows the text.
    void paintEvent(QPaintEvent *) override {}

private:
    WholeTextArea *m_area;
};

} // namespace

// The text with each line end ("\r\n", "\n\r", "\r" or "\n") as one line feed, and none after
// the last line.
static QString textLines(const QString &text)
{
    static const QRegularExpression lineEnd(QStringLiteral("\\r\\n|\\n\\r|\\r|\\n"));
    QString lines = text;
    lines.replace(lineEnd, QStringLiteral("\n"));
    if (lines.endsWith(QLatin1Char('\n')))
        lines.chop(1);
    return lines;
}

// The screen a box belongs on: the active window's, else the one under the mouse.
static QScreen *boxScreen()
{
    if (const QWidget *active = QApplication::activeWindow()) {
        if (QScreen *screen = active->screen())
            return screen;
    }
    if (QScreen *screen = QGuiApplication::screenAt(QCursor::pos()))
        return screen;
    return QGuiApplication::primaryScreen();
}

// The room a box may take on the screen it belongs on. Null without a screen.
static QRect boxRoom()
{
    return vyrScreenRoom(boxScreen());
}

// Gives box, whose text stands in area, the size of the whole text within room: a text too wide
// for it wraps at its width when the area wraps lines, else scrolls across; a text too tall
// scrolls down. The box asks for no more (its size hint), and is resized to it.
static void fitTextArea(QWidget &box, WholeTextArea *area, const QRect &room)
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

// Puts a parentless box of size in the middle of room.
static void centreIn(QWidget &box, const QSize &size, const QRect &room)
{
    box.move(room.x() + (room.width() - size.width()) / 2,
             room.y() + (room.height() - size.height()) / 2);
}

// What closing the scrolling box without a button (Escape, the window's close button) answers:
// Cancel when the box offers it, the one button of a box with one, NoButton otherwise.
static int closedAnswer(int offered)
{
    if ((offered & VyrUiService::Cancel) != 0)
        return VyrUiService::Cancel;
    return (offered & (offered - 1)) == 0 ? offered : int(VyrUiService::NoButton);
}

// The button that Escape and the window's close button click in a message box: Cancel, the one
// button of a box with one, else the one button that rejects, else the one that says no. None
// (NoButton) when no rule finds one: then only a button closes the box.
static VyrUiService::Button escapeAnswer(int offered)
{
    if ((offered & VyrUiService::Cancel) != 0)
        return VyrUiService::Cancel;
    if ((offered & (offered - 1)) == 0)
        return VyrUiService::Button(offered);
    const QDialogButtonBox answers{QDialogButtonBox::StandardButtons(offered)};
    for (const auto role : {QDialogButtonBox::RejectRole, QDialogButtonBox::NoRole}) {
        QAbstractButton *only = nullptr;
        int count = 0;
        for (QAbstractButton *button : answers.buttons()) {
            if (answers.buttonRole(button) == role) {
                only = button;
                ++count;
            }
        }
        if (count == 1)
            return VyrUiService::Button(answers.standardButton(only));
    }
    return VyrUiService::NoButton;
}

// Puts the texts into a message box as plain text.
static void setPlainTexts(QMessageBox &box, const QString &text, const QString &informativeText)
{
    // The texts quote what came from outside (a file's name or contents, the system's reason):
    // they are shown as they are, never as markup, so no picture a text names is ever loaded.
    // Each label gets the plain format before it gets its text.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    if (!informativeText.isEmpty()) {
        // The box makes the informative label on the first informative text, in the automatic
        // format: a blank makes it, then the real text goes in as plain text.
        box.setInformativeText(QStringLiteral(" "));
        if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
            label->setTextFormat(Qt::PlainText);
        box.setInformativeText(informativeText);
    }
}

VyrWidgetUiService::VyrWidgetUiService() = default;

VyrWidgetUiService::~VyrWidgetUiService()
{
    endProgress();
}

int VyrWidgetUiService::message(Icon icon, const QString &title, const QString &text, int buttons)
{
    return detailedMessage(icon, title, text, QString(), buttons);
}

int VyrWidgetUiService::detailedMessage(Icon icon, const QString &givenTitle,
                                        const QString &givenText,
                                        const QString &givenInformativeText, int buttons)
{
    // The texts may quote what came from outside: shown so that it cannot turn the program's
    // own words around.
    const QString title = vyrShownText(givenTitle);
    const QString text = vyrShownText(givenText);
    const QString informativeText = vyrShownText(givenInformativeText);
    const int offered = buttons == NoButton ? int(Ok) : buttons;
    // The button values are the toolkit's own, so they pass straight through.
    const QMessageBox::StandardButtons standardButtons(offered);
    const QRect room = boxRoom();
    // A message box lays itself out only as it is shown: a twin shown off the screen gives
    // its size.
    QSize size;
    {
        QMessageBox twin(messageBoxIcon(icon), title, QString(), standardButtons);
        setPlainTexts(twin, text, informativeText);
        twin.setWindowModality(Qt::NonModal);
        twin.setAttribute(Qt::WA_DontShowOnScreen);
        twin.show();
        size = twin.size();
    }
    if (room.isNull() || (size.width() <= room.width() && size.height() <= room.height())) {
        QMessageBox box(messageBoxIcon(icon), title, QString(), standardButtons);
        setPlainTexts(box, text, informativeText);
        if (!room.isNull())
            centreIn(box, size, room);
        return box.exec();
    }
    // Too large for the screen: the texts go into a text area that wraps and scrolls, the
    // informative text below the text after an empty line. Escape answers as in the message box.
    QString lines = textLines(text);
    if (!informativeText.isEmpty())
        lines += QStringLiteral("\n\n") + textLines(informativeText);
    TextAreaBox box(icon, title, lines, offered, true);
    box.setEscape(escapeAnswer(offered), false);
    fitTextArea(box, box.area(), room);
    centreIn(box, box.size(), room);
    return box.ask();
}

int VyrWidgetUiService::scrollingMessage(Icon icon, const QString &title, const QString &text,
                                         int buttons)
{
    const int offered = buttons == NoButton ? int(Ok) : buttons;
    TextAreaBox box(icon, vyrShownText(title), textLines(vyrShownText(text)), offered, false);
    box.setEscape(Button(closedAnswer(offered)), true);
    const QRect room = boxRoom();
    if (!room.isNull()) {
        fitTextArea(box, box.area(), room);
        centreIn(box, box.size(), room);
    }
    return box.ask();
}

QString VyrWidgetUiService::openFileName(const QString &caption, const QString &directory,
                                         const QString &filter)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, directory, filter);
}

QString VyrWidgetUiService::saveFileName(const QString &caption, const QString &directory,
                                         const QString &filter)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, directory, filter);
}

QString VyrWidgetUiService::saveFileNameWithFilter(const QString &caption, const QString &directory,
                                                   const QString &filter, QString *selectedFilter)
{
    QFileDialog dialog(QApplication::activeWindow(), caption, directory, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The chosen entry's suffix goes onto a name typed without one before the dialog asks
    // whether to replace a file, so the question is about the file that will be written.
    const auto followFilter = [&dialog](const QString &entry) {
        dialog.setDefaultSuffix(filterSuffix(entry));
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, followFilter);
    if (selectedFilter && !selectedFilter->isEmpty())
        dialog.selectNameFilter(*selectedFilter);
    followFilter(dialog.selectedNameFilter());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    if (selectedFilter)
        *selectedFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().constFirst();
}

void VyrWidgetUiService::beginProgress(const QString &label, int minimum, int maximum)
{
    endProgress();
    // No cancel button: the wait it shows cannot be broken off.
    m_progress =
        new QProgressDialog(QString(), QString(), minimum, maximum, QApplication::activeWindow());
    // The label is shown as plain text, as the message boxes are, and wraps and scrolls within
    // the screen as their text does.
    const QString shown = vyrShownText(label);
    auto *areaLabel = new TextAreaLabel(shown, textLines(shown));
    m_progress->setLabel(areaLabel);
    const QRect room = boxRoom();
    if (!room.isNull())
        fitTextArea(*m_progress, areaLabel->area(), room);
    m_progress->setWindowModality(Qt::WindowModal);
    m_progress->setMinimumDuration(0);
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    m_progress->setValue(minimum);
    m_progress->show();
    QCoreApplication::processEvents();
}

void VyrWidgetUiService::setProgress(int value)
{
    if (!m_progress)
        return;
    m_progress->setValue(value);
    // Let the dialog and the window behind it repaint during the wait.
    QCoreApplication::processEvents();
}

QProgressDialog *VyrWidgetUiService::progressDialog() const
{
    return m_progress.data();
}

void VyrWidgetUiService::endProgress()
{
    delete m_progress.data();
    m_progress = nullptr;
}

void VyrWidgetUiService::showStatusMessage(const QString &text, int timeoutMs)
{
    if (m_statusBar)
        m_statusBar->showMessage(vyrShownText(text), timeoutMs);
    else
        qDebug().noquote() << "Status:" << text;
}

void VyrWidgetUiService::setStatusBar(QStatusBar *statusBar)
{
    m_statusBar = statusBar;
}
