#include "vyrinitext.h"

#include <QDataStream>
#include <QMap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTextCodec>

#include <cstring>

namespace {

const char IniHexDigits[] = "0123456789ABCDEF";

bool isIniHexDigit(uint ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

// ---- writing ------------------------------------------------------------------------------------

// A key or group name: letters, digits, '_', '-' and '.' as they are, '/' as '\', any other
// character as %XX (up to U+00FF) or %UXXXX.
void appendEscapedKey(const QString &key, QByteArray &out)
{
    for (const QChar c : key) {
        const uint ch = c.unicode();
        if (ch == '/') {
            out += '\\';
        } else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')
                   || ch == '_' || ch == '-' || ch == '.') {
            out += static_cast<char>(ch);
        } else if (ch <= 0xFF) {
            out += '%';
            out += IniHexDigits[ch >> 4];
            out += IniHexDigits[ch & 0xF];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += IniHexDigits[(ch >> shift) & 0xF];
        }
    }
}

// One text: C escapes for control characters, '"', '\' and everything past ASCII; in quotes
// when it holds ';', ',' or '=' or starts or ends with a space. After a numeric escape, a
// following hex digit is escaped too, so that it cannot be read as part of it.
void appendEscapedText(const QString &text, QByteArray &out)
{
    const int start = out.size();
    bool needsQuotes = false;
    bool escapeHexDigit = false;
    for (const QChar c : text) {
        const uint ch = c.unicode();
        if (ch == ';' || ch == ',' || ch == '=')
            needsQuotes = true;
        if (escapeHexDigit && isIniHexDigit(ch)) {
            out += "\\x" + QByteArray::number(ch, 16);
            continue;
        }
        escapeHexDigit = false;
        switch (ch) {
        case 0:
            out += "\\0";
            escapeHexDigit = true;
            break;
        case '\a':
            out += "\\a";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\v':
            out += "\\v";
            break;
        case '"':
        case '\\':
            out += '\\';
            out += static_cast<char>(ch);
            break;
        default:
            if (ch <= 0x1F || ch >= 0x7F) {
                out += "\\x" + QByteArray::number(ch, 16);
                escapeHexDigit = true;
            } else {
                out += static_cast<char>(ch);
            }
        }
    }
    if (needsQuotes
        || (start < out.size() && (out.at(start) == ' ' || out.at(out.size() - 1) == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

// A value as text, marked by its type where it is no plain text or number.
QString valueText(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::UnknownType:
        return QStringLiteral("@Invalid()");
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return QStringLiteral("@ByteArray(") + QLatin1String(bytes.constData(), bytes.size())
               + QLatin1Char(')');
    }
    case QMetaType::QString:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
    case QMetaType::Double:
    case QMetaType::QKeySequence: {
        QString text = value.toString();
        if (text.contains(QChar::Null))
            return QStringLiteral("@String(") + text + QLatin1Char(')');
        // A text that starts with '@' would read as a marked value.
        if (text.startsWith(QLatin1Char('@')))
            text.prepend(QLatin1Char('@'));
        return text;
    }
    case QMetaType::QRect: {
        const QRect rect = value.toRect();
        return QString::asprintf("@Rect(%d %d %d %d)", rect.x(), rect.y(), rect.width(),
                                 rect.height());
    }
    case QMetaType::QSize: {
        const QSize size = value.toSize();
        return QString::asprintf("@Size(%d %d)", size.width(), size.height());
    }
    case QMetaType::QPoint: {
        const QPoint point = value.toPoint();
        return QString::asprintf("@Point(%d %d)", point.x(), point.y());
    }
    default: {
        const bool dateTime = value.userType() == QMetaType::QDateTime;
        QByteArray bytes;
        {
            QDataStream stream(&bytes, QIODevice::WriteOnly);
            stream.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
            stream << value;
        }
        return QLatin1String(dateTime ? "@DateTime(" : "@Variant(")
               + QLatin1String(bytes.constData(), bytes.size()) + QLatin1Char(')');
    }
    }
}

void appendValue(const QVariant &value, QByteArray &out)
{
    // A list of one item is written as that item alone.
    if (value.userType() == QMetaType::QStringList
        || (value.userType() == QMetaType::QVariantList && value.toList().size() != 1)) {
        const QVariantList items = value.toList();
        if (items.isEmpty()) {
            // An empty list, told apart from a list of one empty text.
            out += "@Invalid()";
            return;
        }
        for (int i = 0; i < items.size(); ++i) {
            if (i != 0)
                out += ", ";
            appendEscapedText(valueText(items.at(i)), out);
        }
        return;
    }
    appendEscapedText(valueText(value), out);
}

// ---- reading ------------------------------------------------------------------------------------

bool isIniSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
}

bool isIniSpecial(char ch)
{
    return ch == '\n' || ch == '\r' || ch == '"' || ch == ';' || ch == '=' || ch == '\\';
}

struct IniLine
{
    int start = 0;
    int length = 0;
    int equals = -1; // the first '=' outside quotes, -1 without one
};

// The next line from pos on: leading space and comment lines (';' first) are skipped; the
// line ends at a line break or a ';' outside quotes, and a backslash carries the character
// after it (a line break too) into the line. False at the end of the text.
bool readIniLine(const QByteArray &data, int &pos, IniLine &line)
{
    const int size = data.size();
    bool inQuotes = false;
    line.equals = -1;
    int start = pos;
    while (start < size && isIniSpace(data.at(start)))
        ++start;
    int i = start;
    while (i < size) {
        const char ch = data.at(i++);
        if (!isIniSpecial(ch))
            continue;
        if (ch == '=') {
            if (!inQuotes && line.equals == -1)
                line.equals = i - 1;
        } else if (ch == '\n' || ch == '\r') {
            if (i == start + 1) {
                ++start;
            } else if (!inQuotes) {
                --i;
                break;
            }
        } else if (ch == '\\') {
            if (i < size) {
                const char next = data.at(i++);
                // "\r\n" and "\n\r" after a backslash are one line break.
                if (i < size) {
                    const char after = data.at(i);
                    if ((next == '\n' && after == '\r') || (next == '\r' && after == '\n'))
                        ++i;
                }
            }
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else if (i == start + 1) { // ';' first: a comment line
            while (i < size && data.at(i) != '\n' && data.at(i) != '\r')
                ++i;
            while (i < size && isIniSpace(data.at(i)))
                ++i;
            start = i;
        } else if (!inQuotes) { // ';' later: the rest of the line is a comment
            --i;
            break;
        }
    }
    pos = i;
    line.start = start;
    line.length = i - start;
    return line.length > 0;
}

// Appends the key data[from, to) to result: '\' is '/', %XX and %UXXXX are characters.
void appendUnescapedKey(const QByteArray &data, int from, int to, QString &result)
{
    int i = from;
    while (i < to) {
        const char ch = data.at(i);
        if (ch == '\\') {
            result += QLatin1Char('/');
            ++i;
            continue;
        }
        if (ch != '%' || i == to - 1) {
            result += QLatin1Char(ch);
            ++i;
            continue;
        }
        int digits = 2;
        int firstDigit = i + 1;
        if (data.at(i + 1) == 'U') {
            ++firstDigit;
            digits = 4;
        }
        bool ok = false;
        const int code = firstDigit + digits > to ? 0 : data.mid(firstDigit, digits).toInt(&ok, 16);
        if (!ok) {
            result += QLatin1Char('%');
            ++i;
            continue;
        }
        result += QChar(code);
        i = firstDigit + digits;
    }
}

void chopTrailingSpaces(QString &text, int limit)
{
    int n = text.size() - 1;
    while (n >= limit && (text.at(n) == QLatin1Char(' ') || text.at(n) == QLatin1Char('\t')))
        text.truncate(n--);
}

// The character of a C escape without a number ("\n", "\"", ...); 0 for none.
char simpleEscape(char code)
{
    static const char codes[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                    {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                    {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    for (const auto &entry : codes) {
        if (entry[0] == code)
            return entry[1];
    }
    return 0;
}

// Reads the digits of a numeric escape ("\x41", "\101") from i on into value.
uint readEscapeNumber(const QByteArray &data, int &i, int to, uint value, bool hex)
{
    while (i < to) {
        const char ch = data.at(i);
        if (hex && isIniHexDigit(static_cast<uchar>(ch))) {
            const char upper = ch >= 'a' ? static_cast<char>(ch - ('a' - 'A')) : ch;
            value =
                (value << 4) + static_cast<uint>(std::strchr(IniHexDigits, upper) - IniHexDigits);
        } else if (!hex && ch >= '0' && ch <= '7') {
            value = (value << 3) + static_cast<uint>(ch - '0');
        } else {
            break;
        }
        ++i;
    }
    return value;
}

// The value data[from, to): escapes resolved, quotes removed, outer spaces of unquoted parts
// dropped. True when it is a list (a ',' outside quotes); the items are then in list,
// otherwise the text is in text.
bool readValue(const QByteArray &data, int from, int to, QTextCodec *codec, QString &text,
               QStringList &list)
{
    bool isList = false;
    bool inQuotes = false;
    bool quoted = false;
    bool chopAtEnd = true;
    bool skipSpaces = true;
    int i = from;
    // An empty value is an empty text, not a null one; so is a list's first item, while a
    // later empty item is null (QSettings reads them so).
    text.reserve(to - from);
    for (bool more = true; more;) {
        if (skipSpaces) {
            while (i < to && (data.at(i) == ' ' || data.at(i) == '\t'))
                ++i;
            skipSpaces = false;
        }
        // Spaces before this point came from escapes or quotes and stay.
        int chopLimit = text.size();
        more = false;
        while (i < to && !more) {
            const char ch = data.at(i);
            if (ch == '\\') {
                if (++i >= to) {
                    chopAtEnd = false;
                    break;
                }
                const char code = data.at(i++);
                if (const char plain = simpleEscape(code)) {
                    text += QLatin1Char(plain);
                    more = true;
                    continue;
                }
                const bool hex =
                    code == 'x' && i < to && isIniHexDigit(static_cast<uchar>(data.at(i)));
                if (code == 'x' && i >= to) {
                    chopAtEnd = false;
                    break;
                }
                if (hex || (code >= '0' && code <= '7')) {
                    const uint first = hex ? 0u : static_cast<uint>(code - '0');
                    text += QChar(static_cast<int>(readEscapeNumber(data, i, to, first, hex)));
                    if (i >= to) {
                        chopAtEnd = false;
                        break;
                    }
                    more = true;
                    continue;
                }
                // A backslash before a line break joins the next line; before anything
                // else it is dropped with that character.
                if ((code == '\n' || code == '\r') && i < to) {
                    const char next = data.at(i);
                    if ((next == '\n' || next == '\r') && next != code)
                        ++i;
                }
                chopLimit = text.size();
            } else if (ch == '"') {
                ++i;
                quoted = true;
                inQuotes = !inQuotes;
                if (!inQuotes) {
                    skipSpaces = true;
                    more = true;
                }
            } else if (ch == ',' && !inQuotes) {
                if (!quoted)
                    chopTrailingSpaces(text, chopLimit);
                if (!isList) {
                    isList = true;
                    list.clear();
                }
                list.append(text);
                text.clear();
                quoted = false;
                ++i;
                skipSpaces = true;
                more = true;
            } else {
                int j = i + 1;
                while (j < to && data.at(j) != '\\' && data.at(j) != '"' && data.at(j) != ',')
                    ++j;
                text += codec ? codec->toUnicode(data.constData() + i, j - i)
                              : QString::fromLatin1(data.constData() + i, j - i);
                i = j;
            }
        }
        if (!more && chopAtEnd && !quoted)
            chopTrailingSpaces(text, chopLimit);
    }
    if (isList)
        list.append(text);
    return isList;
}

// The items of "@Type(a b c)" from index open (the '(') on.
QStringList markedArguments(const QString &text, int open)
{
    QStringList arguments;
    QString item;
    for (int i = open + 1; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch == QLatin1Char(')')) {
            arguments.append(item);
        } else if (ch == QLatin1Char(' ')) {
            arguments.append(item);
            item.clear();
        } else {
            item.append(ch);
        }
    }
    return arguments;
}

QVariant textValue(const QString &text)
{
    if (!text.startsWith(QLatin1Char('@')))
        return text;
    if (text.endsWith(QLatin1Char(')'))) {
        if (text.startsWith(QLatin1String("@ByteArray(")))
            return text.midRef(11, text.size() - 12).toLatin1();
        if (text.startsWith(QLatin1String("@String(")))
            return text.mid(8, text.size() - 9);
        if (text.startsWith(QLatin1String("@Variant("))
            || text.startsWith(QLatin1String("@DateTime("))) {
            const bool dateTime = text.at(1) == QLatin1Char('D');
            QByteArray bytes = text.midRef(dateTime ? 10 : 9).toLatin1();
            QDataStream stream(&bytes, QIODevice::ReadOnly);
            stream.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
            QVariant value;
            stream >> value;
            return value;
        }
        if (text.startsWith(QLatin1String("@Rect("))) {
            const QStringList a = markedArguments(text, 5);
            if (a.size() == 4)
                return QRect(a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt());
        } else if (text.startsWith(QLatin1String("@Size("))) {
            const QStringList a = markedArguments(text, 5);
            if (a.size() == 2)
                return QSize(a[0].toInt(), a[1].toInt());
        } else if (text.startsWith(QLatin1String("@Point("))) {
            const QStringList a = markedArguments(text, 6);
            if (a.size() == 2)
                return QPoint(a[0].toInt(), a[1].toInt());
        } else if (text == QLatin1String("@Invalid()")) {
            return QVariant();
        }
    }
    if (text.startsWith(QLatin1String("@@")))
        return text.mid(1);
    return text;
}

// A list stays a text list unless an item is a marked value; then every item is read as a
// value.
QVariant listValue(QStringList items)
{
    for (QString &item : items) {
        if (!item.startsWith(QLatin1Char('@')))
            continue;
        if (item.size() >= 2 && item.at(1) == QLatin1Char('@')) {
            item.remove(0, 1);
            continue;
        }
        QVariantList values;
        values.reserve(items.size());
        for (const QString &original : qAsConst(items))
            values.append(textValue(original));
        return values;
    }
    return items;
}

void readSection(const QString &prefix, const QByteArray &data, QTextCodec *codec,
                 QSettings::SettingsMap &values)
{
    int pos = 0;
    IniLine line;
    QStringList list;
    while (readIniLine(data, pos, line)) {
        if (line.equals == -1)
            continue;
        int keyEnd = line.equals;
        while (keyEnd > line.start && (data.at(keyEnd - 1) == ' ' || data.at(keyEnd - 1) == '\t'))
            --keyEnd;
        QString key = prefix;
        appendUnescapedKey(data, line.start, keyEnd, key);
        QString text;
        const bool isList =
            readValue(data, line.equals + 1, line.start + line.length, codec, text, list);
        values.insert(key, isList ? listValue(list) : textValue(text));
    }
}

} // namespace

QByteArray vyrIniText(const QSettings::SettingsMap &values)
{
    // The first part of a key names its group; keys without one are [General]. Where
    // QSettings' own text would read back as other keys, the key is written so that it reads
    // back as it was: a key of an empty group ("/key", as a section "[]" is read) goes under
    // "[]", not under [General]; a group named "general" in any case under "[%general]" in that
    // case, not "[%General]"; and a key that ends with '/' (an empty key in a section whose name
    // holds one, "[a\b]" and "=1") is an empty key of the section of its other parts, since
    // the '\' of "b\=1" would take the '=' into the key.
    QSettings::SettingsMap general;
    QMap<QString, QSettings::SettingsMap> groups;
    for (auto value = values.cbegin(); value != values.cend(); ++value) {
        const QString &key = value.key();
        const int slash = key.indexOf(QLatin1Char('/'));
        if (slash < 0)
            general.insert(key, value.value());
        else if (key.endsWith(QLatin1Char('/')))
            groups[key.chopped(1)].insert(QString(), value.value());
        else
            groups[key.left(slash)].insert(key.mid(slash + 1), value.value());
    }
    QByteArray text;
    const auto appendSection = [&text](const QByteArray &name, const QSettings::SettingsMap &keys) {
        if (!text.isEmpty())
            text += '\n';
        text += '[' + name + "]\n";
        for (auto value = keys.cbegin(); value != keys.cend(); ++value) {
            appendEscapedKey(value.key(), text);
            text += '=';
            appendValue(value.value(), text);
            text += '\n';
        }
    };
    if (!general.isEmpty())
        appendSection("General", general);
    for (auto group = groups.cbegin(); group != groups.cend(); ++group) {
        QByteArray name;
        appendEscapedKey(group.key(), name);
        if (qstricmp(name.constData(), "general") == 0)
            name.prepend('%'); // a group of that name, not [General]
        appendSection(name, group.value());
    }
    return text;
}

QSettings::SettingsMap vyrIniValues(const QByteArray &text)
{
    // The text of each section, by its key prefix ("" for [General], "group/" otherwise); a
    // section that comes twice is read as one.
    QMap<QString, QByteArray> sections;
    QTextCodec *codec = nullptr;
    int pos = 0;
    if (text.startsWith("\xEF\xBB\xBF")) {
        codec = QTextCodec::codecForName("UTF-8");
        pos = 3;
    }
    QString prefix;
    int sectionStart = 0;
    const auto endSection = [&](int end) {
        QByteArray &section = sections[prefix];
        if (!section.isEmpty())
            section += '\n';
        section += text.mid(sectionStart, end - sectionStart);
    };
    IniLine line;
    while (readIniLine(text, pos, line)) {
        if (text.at(line.start) != '[')
            continue;
        endSection(line.start);
        const int close = text.indexOf(']', line.start);
        const bool closed = close != -1 && close < line.start + line.length;
        const QByteArray name =
            text.mid(line.start + 1, closed ? close - line.start - 1 : line.length - 1).trimmed();
        prefix.clear();
        if (qstricmp(name.constData(), "general") != 0) {
            if (qstricmp(name.constData(), "%general") == 0)
                prefix = QLatin1String(name.constData() + 1);
            else
                appendUnescapedKey(name, 0, name.size(), prefix);
            prefix += QLatin1Char('/');
        }
        sectionStart = pos;
    }
    endSection(text.size());

    QSettings::SettingsMap values;
    for (auto section = sections.cbegin(); section != sections.cend(); ++section)
        readSection(section.key(), section.value(), codec, values);
    return values;
}
