/*
 * Records each call the code under test makes through the UI seam and answers from values set
 * beforehand, showing nothing. The constructor installs this object and keeps what install()
 * returned; the destructor installs that back, so two recorders must end in reverse order of
 * creation. All three message calls pass through record(), which fills in the offered buttons,
 * runs the while-shown hook and picks the answer. The progress calls work only on the last entry
 * of m_progress.
 */
#include "recordinguiservice.h"

namespace VyrTest {

RecordingUiService::RecordingUiService()
    : m_previous(VyrUiService::install(this))
{}

RecordingUiService::~RecordingUiService()
{
    VyrUiService::install(m_previous);
}

QStringList RecordingUiService::messageLines() const
{
    QStringList lines;
    for (const UiMessage &message : m_messages) {
        // For example, title "Save", text "Failed" and informative text "Disk full" give
        // "Save|Failed|Disk full".
        lines << message.title + QLatin1Char('|') + message.text;
        if (!message.informativeText.isEmpty())
            lines.last() += QLatin1Char('|') + message.informativeText;
    }
    return lines;
}

void RecordingUiService::clear()
{
    m_messages.clear();
    m_fileRequests.clear();
    m_progress.clear();
    m_statusMessages.clear();
}

int RecordingUiService::message(Icon icon, const QString &title, const QString &text, int buttons)
{
    return detailedMessage(icon, title, text, QString(), buttons);
}

int RecordingUiService::detailedMessage(Icon icon, const QString &title, const QString &text,
                                        const QString &informativeText, int buttons)
{
    return record(UiMessage{icon, title, text, buttons, informativeText, false});
}

int RecordingUiService::scrollingMessage(Icon icon, const QString &title, const QString &text,
                                         int buttons)
{
    return record(UiMessage{icon, title, text, buttons, QString(), true});
}

int RecordingUiService::record(UiMessage message)
{
    // A message that offers NoButton is stored as offering Ok, so it is answered Ok, as the header
    // describes.
    const int offered = message.buttons == NoButton ? Ok : message.buttons;
    message.buttons = offered;
    m_messages.append(message);
    // The message is appended first, so the hook already sees it in messages() and lastMessage().
    if (m_whileShown)
        m_whileShown();
    // A set answer is returned even when the message did not offer that button.
    if (m_button != NoButton)
        return m_button;
    return (offered & Ok) != 0 ? Ok : NoButton;
}

QString RecordingUiService::openFileName(const QString &caption, const QString &directory,
                                         const QString &filter)
{
    m_fileRequests.append(UiFileRequest{caption, directory, filter, false, QString()});
    return m_fileName;
}

QString RecordingUiService::saveFileName(const QString &caption, const QString &directory,
                                         const QString &filter)
{
    m_fileRequests.append(UiFileRequest{caption, directory, filter, true, QString()});
    return m_fileName;
}

QString RecordingUiService::saveFileNameWithFilter(const QString &caption, const QString &directory,
                                                   const QString &filter, QString *selectedFilter)
{
    const QString start = selectedFilter ? *selectedFilter : QString();
    m_fileRequests.append(UiFileRequest{caption, directory, filter, true, start});
    // The chosen filter is written back only when a file name is answered and a filter was set;
    // otherwise the caller's starting entry stays.
    if (selectedFilter && !m_fileName.isEmpty() && !m_selectedFilter.isEmpty())
        *selectedFilter = m_selectedFilter;
    return m_fileName;
}

void RecordingUiService::beginProgress(const QString &label, int minimum, int maximum)
{
    UiProgress progress;
    progress.label = label;
    progress.minimum = minimum;
    progress.maximum = maximum;
    m_progress.append(progress);
}

void RecordingUiService::setProgress(int value)
{
    // Values set before any beginProgress(), or after endProgress(), are dropped.
    if (!m_progress.isEmpty() && !m_progress.last().ended)
        m_progress.last().values.append(value);
}

void RecordingUiService::endProgress()
{
    if (!m_progress.isEmpty())
        m_progress.last().ended = true;
}

void RecordingUiService::showStatusMessage(const QString &text, int timeoutMs)
{
    Q_UNUSED(timeoutMs)
    m_statusMessages.append(text);
}

} // namespace VyrTest
