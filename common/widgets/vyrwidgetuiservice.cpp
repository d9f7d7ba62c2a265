#include "vyrwidgetuiservice.h"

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

// The screen a parentless box belongs on: the active window's, else the one under the mouse.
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

// What closing the box without a button (Escape, the window's close button) answers: Cancel when
// the box offers it, the one button of a box with one, NoButton otherwise.
static int closedAnswer(int offered)
{
    if ((offered & VyrUiService::Cancel) != 0)
        return VyrUiService::Cancel;
    return (offered & (offered - 1)) == 0 ? offered : int(VyrUiService::NoButton);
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

int VyrWidgetUiService::detailedMessage(Icon icon, const QString &title, const QString &text,
                                        const QString &informativeText, int buttons)
{
    // The button values are the toolkit's own, so they pass straight through.
    const QMessageBox::StandardButtons standardButtons(buttons == NoButton ? Ok : buttons);
    // The texts quote what came from outside (a file's name or contents, the system's reason):
    // they are shown as they are, never as markup, so no picture a text names is ever loaded.
    // Each label gets the plain format before it gets its text.
    QMessageBox box(messageBoxIcon(icon), title, QString(), standardButtons);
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
    return box.exec();
}

int VyrWidgetUiService::scrollingMessage(Icon icon, const QString &title, const QString &text,
                                         int buttons)
{
    const int offered = buttons == NoButton ? int(Ok) : buttons;
    QDialog box;
    box.setWindowTitle(title);
    box.setModal(true);

    auto *picture = new QLabel;
    picture->setPixmap(QMessageBox::standardIcon(messageBoxIcon(icon)));
    // A text area shows its text as plain text: no markup is laid out, no picture loaded.
    auto *area = new WholeTextArea;
    area->setReadOnly(true);
    area->setLineWrapMode(QTextEdit::NoWrap);
    area->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    area->setPlainText(textLines(text));
    // The button values are the toolkit's own, so they pass straight through.
    auto *answers = new QDialogButtonBox(QDialogButtonBox::StandardButtons(offered));
    int answer = NoButton;
    QObject::connect(answers, &QDialogButtonBox::clicked, &box,
                     [&answer, &box, answers](QAbstractButton *button) {
                         answer = int(answers->standardButton(button));
                         box.accept();
                     });
    auto *layout = new QGridLayout(&box);
    layout->addWidget(picture, 0, 0, Qt::AlignTop);
    layout->addWidget(area, 0, 1);
    layout->addWidget(answers, 1, 0, 1, 2);

    // The box takes the room of the whole text, within the screen's available area less a
    // margin for the frame that a window manager puts around it; the text area scrolls the rest.
    const QSizeF page = area->document()->size();
    const int frame = 2 * area->frameWidth();
    const QSize whole(int(std::ceil(page.width())) + frame, int(std::ceil(page.height())) + frame);
    area->setSizeHint(whole);
    QScreen *screen = boxScreen();
    if (screen) {
        const QRect available = screen->availableGeometry();
        const QRect room =
            available.marginsRemoved(QMargins(available.width() / 20, available.height() / 20,
                                              available.width() / 20, available.height() / 20));
        // A scroll bar takes room from the text when the text does not fit one way, and may
        // make it not fit the other.
        const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
        bool across = false;
        bool down = false;
        for (;;) {
            area->setSizeHint(whole + QSize(down ? bar : 0, across ? bar : 0));
            const bool wider = box.sizeHint().width() > room.width();
            const bool taller = box.sizeHint().height() > room.height();
            if (wider == across && taller == down)
                break;
            across = across || wider;
            down = down || taller;
        }
        const QSize size = box.sizeHint().boundedTo(room.size()).expandedTo(box.minimumSizeHint());
        box.resize(size);
        box.move(room.x() + (room.width() - size.width()) / 2,
                 room.y() + (room.height() - size.height()) / 2);
    }
    if (box.exec() != QDialog::Accepted || answer == NoButton)
        return closedAnswer(offered);
    return answer;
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
    // The label is shown as plain text, as the message boxes are.
    auto *plainLabel = new QLabel;
    plainLabel->setTextFormat(Qt::PlainText);
    m_progress->setLabel(plainLabel);
    m_progress->setLabelText(label);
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
        m_statusBar->showMessage(text, timeoutMs);
    else
        qDebug().noquote() << "Status:" << text;
}

void VyrWidgetUiService::setStatusBar(QStatusBar *statusBar)
{
    m_statusBar = statusBar;
}
