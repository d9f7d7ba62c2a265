#include "vyrwidgetuiservice.h"

#include "vyrmessagebox.h"
#include "vyrscreenroom.h"
#include "vyrshowntext.h"
#include "vyrtextarealabel.h"
#include "vyrwholetextarea.h"

#include <QApplication>
#include <QDebug>
#include <QFileDialog>
#include <QProgressDialog>
#include <QScreen>
#include <QStatusBar>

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
    // The progress dialog takes a label and no other widget: the label's text stands in a text
    // area inside it, shown as plain text, as the message boxes are, and it wraps and scrolls
    // within the screen as their text does.
    auto *areaLabel = new VyrTextAreaLabel(vyrShownText(label));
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
