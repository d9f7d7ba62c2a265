#include "simtext.h"

#include <cstring>

namespace SimFile {

namespace {

// Whether a character of this category is written as an escape: it would not show as
// itself, or not at all.
bool hidden(QChar::Category category)
{
    switch (category) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

void appendEscape(QString &out, QChar unit)
{
    out += QStringLiteral("\\u") + codePoint(unit);
}

} // namespace

QString shown(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            const QChar low = text.at(++i);
            if (hidden(QChar::category(QChar::surrogateToUcs4(c, low)))) {
                appendEscape(out, c);
                appendEscape(out, low);
            } else {
                out += c;
                out += low;
            }
            continue;
        }
        // The characters JSON writes as a backslash and a letter, then the others that
        // would not show as themselves. An unpaired surrogate is of the category
        // Other_Surrogate.
        static const char named[] = "\"\\\b\f\n\r\t";
        static const char letters[] = "\"\\bfnrt";
        const char *at = c.unicode() != 0 && c.unicode() < 0x80
                             ? std::strchr(named, static_cast<char>(c.unicode()))
                             : nullptr;
        if (at) {
            out += QLatin1Char('\\');
            out += QLatin1Char(letters[at - named]);
        } else if (hidden(c.category())) {
            appendEscape(out, c);
        } else {
            out += c;
        }
    }
    return out;
}

QString codePoint(QChar c)
{
    return QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

QString hex(quint64 value)
{
    return QStringLiteral("0x") + QString::number(value, 16).toUpper();
}

} // namespace SimFile
