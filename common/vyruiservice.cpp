/*
 * Supplies the process's UI service: instance() returns whatever install() last set, or else a
 * headless service that writes messages and status text to debug output and answers every file
 * dialog with an empty name. install() returns the service it replaces, so a caller can put that
 * one back later. detailedMessage and scrollingMessage both end in message().
 */
#include "vyruiservice.h"

#include <QDebug>
#include <QRegularExpression>

namespace {

// Answers without showing anything: what runs when no window system is in use.
class HeadlessUiService : public VyrUiService
{
public:
    int message(Icon, const QString &title, const QString &text, int buttons) override
    {
        qDebug().noquote() << "Message:" << title << "-" << text;
        // Answers Ok when Ok is offered or no buttons are; with only other buttons, such as
        // Yes|No, none is chosen.
        return buttons == NoButton || (buttons & Ok) ? Ok : NoButton;
    }
    QString openFileName(const QString &, const QString &, const QString &) override
    {
        return QString();
    }
    void beginProgress(const QString &, int, int) override {}
    void setProgress(int) override {}
    void endProgress() override {}
    QString saveFileName(const QString &, const QString &, const QString &) override
    {
        return QString();
    }
    QString saveFileNameWithFilter(const QString &, const QString &, const QString &,
                                   QString *) override
    {
        return QString();
    }
    void showStatusMessage(const QString &text, int) override
    {
        qDebug().noquote() << "Status:" << text;
    }
};

HeadlessUiService g_headless;
VyrUiService *g_installed = nullptr;

} // namespace

VyrUiService *VyrUiService::instance()
{
    // Installing nullptr brings the headless service back.
    return g_installed ? g_installed : &g_headless;
}

VyrUiService *VyrUiService::install(VyrUiService *service)
{
    VyrUiService *previous = g_installed;
    g_installed = service;
    return previous;
}

int VyrUiService::detailedMessage(Icon icon, const QString &title, const QString &text,
                                  const QString &informativeText, int buttons)
{
    // The informative text follows after a blank line and is left out when empty.
    return message(icon, title,
                   informativeText.isEmpty() ? text
                                             : text + QStringLiteral("\n\n") + informativeText,
                   buttons);
}

int VyrUiService::scrollingMessage(Icon icon, const QString &title, const QString &text,
                                   int buttons)
{
    return message(icon, title, text, buttons);
}

QString VyrUiService::filterSuffix(const QString &filterEntry)
{
    // The patterns stand in the entry's parentheses, separated by spaces: "(*.bin *.dat)".
    static const QRegularExpression pattern(QStringLiteral("\\(\\s*\\*\\.([^\\s*?)]+)"));
    // "Data (*.bin *.dat)" gives "bin"; "(*)" or an entry without parentheses gives an empty
    // suffix.
    return pattern.match(filterEntry).captured(1);
}
