#pragma once

#include "vyruiservice.h"

#include <QPointer>

class QProgressDialog;
class QStatusBar;

// The device library's UI seam shown with widgets: a parentless modal message box
// (VyrMessageBox), the toolkit's open-file and save-file dialogs, a window-modal progress dialog
// without a cancel button, and notes in the main window's status bar. Every box and the progress
// dialog fit within nine tenths of the available area of the screen they are on (the active
// window's), their buttons included, on a screen of any size; a text too large for that is shown
// in a read-only text area that scrolls. Every text it shows (titles, texts, the progress label,
// status notes) is plain text with its direction controls shown as replacement characters
// (vyrShownText()), so that a quoted file name cannot turn the program's own words around. The
// program installs one at start-up (VyrUiService::install), hands it the status bar once its window
// is made, and takes it out again before it ends.
class VyrWidgetUiService : public VyrUiService
{
public:
    VyrWidgetUiService();
    ~VyrWidgetUiService() override;

    VyrWidgetUiService(const VyrWidgetUiService &) = delete;
    VyrWidgetUiService &operator=(const VyrWidgetUiService &) = delete;

    // A message box that fits the screen, in its middle, its text in a label; a text that would
    // make the box larger, or that a label would cut (a word wider than the box may be), stands
    // in a text area that wraps its lines and scrolls. The buttons, and Escape with them, answer
    // as a message box's do.
    int message(Icon icon, const QString &title, const QString &text, int buttons) override;
    // The informative text of the box; in a text area, below the text after an empty line.
    int detailedMessage(Icon icon, const QString &title, const QString &text,
                        const QString &informativeText, int buttons) override;
    // A dialog of its own: the icon, the text in a read-only text area without line wrapping and
    // the buttons, as large as the whole text within nine tenths of the screen's available area,
    // centred there.
    int scrollingMessage(Icon icon, const QString &title, const QString &text,
                         int buttons) override;
    QString openFileName(const QString &caption, const QString &directory,
                         const QString &filter) override;
    // The label in a text area without a frame that wraps its lines and scrolls what the screen
    // does not hold.
    void beginProgress(const QString &label, int minimum, int maximum) override;
    void setProgress(int value) override;
    void endProgress() override;
    QString saveFileName(const QString &caption, const QString &directory,
                         const QString &filter) override;
    QString saveFileNameWithFilter(const QString &caption, const QString &directory,
                                   const QString &filter, QString *selectedFilter) override;
    // Shown in the status bar set with setStatusBar(); written to the debug log without one.
    void showStatusMessage(const QString &text, int timeoutMs) override;

    // The bar that shows the notes (not owned; it may go before the service).
    void setStatusBar(QStatusBar *statusBar);

    // The progress dialog while one is shown; null otherwise.
    QProgressDialog *progressDialog() const;

private:
    // Belongs to the window it is modal to, which may close first.
    QPointer<QProgressDialog> m_progress;
    QPointer<QStatusBar> m_statusBar;
};
