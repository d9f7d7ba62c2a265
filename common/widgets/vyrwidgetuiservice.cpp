#include "vyrwidgetuiservice.h"

#include "vyrmessagebox.h"
#include "vyrscreenroom.h"
#include "vyrshowntext.h"
#include "vyrwholetextarea.h"

#include <QApplication>
#include <QDebug>
#include <QFileDialog>
#include <QLabel>
#include <QProgressDialog>
#include <QScreen>
#include <QStatusBar>

namespace {

// The label of a progress dialog, which takes a label and no other widget: its text stands in a
// text area inside the label, so that a label too long for the screen wraps and scrolls as the
// text of a box does. It looks like a label: no frame, no margin, the window's background, the
// text in the middle of the label's height, and no text cursor (it takes no focus).
class TextAreaLabel : public QLabel
{
public:
    // The label's text, and the lines the area shows.
    TextAreaLabel(const QString &text, const QString &lines)
        : m_area(new VyrWholeTextArea(lines, true))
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

    VyrWholeTextArea *area() const { return m_area; }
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
    VyrWholeTextArea *m_area;
};

} // namespace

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
    // The texts may quote what came from outside: shown so that it cannot turn the program's
    // own words around.
    VyrMessageBox box(icon, vyrShownText(title), vyrShownText(text), vyrShownText(informativeText),
                      buttons == NoButton ? int(Ok) : buttons, boxRoom(),
                      VyrMessageBox::Form::Labels);
    return box.ask();
}

int VyrWidgetUiService::scrollingMessage(Icon icon, const QString &title, const QString &text,
                                         int buttons)
{
    VyrMessageBox box(icon, vyrShownText(title), vyrShownText(text), QString(),
                      buttons == NoButton ? int(Ok) : buttons, boxRoom(),
                      VyrMessageBox::Form::Scrolling);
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
    auto *areaLabel = new TextAreaLabel(shown, vyrTextLines(shown));
    m_progress->setLabel(areaLabel);
    const QRect room = boxRoom();
    if (!room.isNull())
        vyrFitTextArea(*m_progress, areaLabel->area(), room);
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
