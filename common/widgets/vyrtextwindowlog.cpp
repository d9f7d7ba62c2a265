#include "vyrtextwindowlog.h"

#include "vyrshowntext.h"

#include <QColor>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>

VyrTextWindowLog::VyrTextWindowLog(QTextEdit *textEdit)
    : VyrBaseLogger(0xFFFFFFFFu)
    , m_textEdit(textEdit)
{}

// Colour of a single type bit; false for any other value (the line keeps the
// colour that is current).
static bool typeColour(AppLogType type, QColor &colour)
{
    switch (type) {
    case AppLogInfo:
        colour = Qt::black;
        return true;
    case AppLogWarning:
    case AppLogPerformance:
        colour = Qt::blue;
        return true;
    case AppLogError:
        colour = Qt::red;
        return true;
    case AppLogTest:
        colour = Qt::darkCyan;
        return true;
    case AppLogNetwork:
        colour = Qt::darkGreen;
        return true;
    case AppLogNetworkFail:
        colour = Qt::magenta;
        return true;
    default:
        return false;
    }
}

// Appends line as a new paragraph in the edit's current character format, as QTextEdit::append
// does (the view follows the end when it was there), but always as plain text: a line quotes what
// came from outside (a machine file, a device, the system), and append() would take a line that
// looks like markup for HTML, showing a heading where the text was and loading any picture the
// line names, which waits for good on a FIFO.
static void appendPlainLine(QTextEdit &edit, const QString &line)
{
    QScrollBar *bar = edit.verticalScrollBar();
    const bool atBottom =
        edit.isReadOnly() ? bar->value() >= bar->maximum() : edit.textCursor().atEnd();
    const QTextCursor current = edit.textCursor();
    QTextCursor end(edit.document());
    end.beginEditBlock();
    end.movePosition(QTextCursor::End);
    if (edit.document()->isEmpty())
        end.setCharFormat(current.charFormat());
    else
        end.insertBlock(current.blockFormat(), current.charFormat());
    end.insertText(line, current.charFormat());
    end.endEditBlock();
    if (atBottom)
        bar->setValue(bar->maximum());
}

void VyrTextWindowLog::OnLogStringOut(AppLogType type, const QString &line)
{
    if (!m_textEdit)
        return;
    QColor colour;
    if (typeColour(type, colour))
        m_textEdit->setTextColor(colour);
    appendPlainLine(*m_textEdit, vyrShownText(line));
}
