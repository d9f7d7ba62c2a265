#include "simjsondocument.h"

#include "simjsonparser.h"

#include <cstring>

namespace SimFile {

std::optional<JsonDocument> JsonDocument::parse(const QByteArray &bytes, QString *reason)
{
    static_assert(sizeof(Node) == 20, "a value takes 20 bytes");
    JsonDocument document;
    document.m_bytes = bytes;
    JsonParser parser(document);
    if (!parser.parse(reason))
        return std::nullopt;
    return document;
}

QString JsonDocument::decode(const char *raw, quint32 length, bool escaped)
{
    if (!escaped)
        return QString::fromUtf8(raw, static_cast<int>(length));
    QString text;
    quint32 run = 0; // start of the bytes taken as they are
    quint32 at = 0;
    const auto takeRun = [&] { text += QString::fromUtf8(raw + run, static_cast<int>(at - run)); };
    while (at < length) {
        if (raw[at] != '\\') {
            ++at;
            continue;
        }
        takeRun();
        const char escape = raw[at + 1];
        at += 2;
        if (escape == 'u') {
            // One UTF-16 unit: a pair of escapes gives a character past U+FFFF, and a lone
            // one an unpaired surrogate, kept so that a reader can refuse it.
            text += QChar(QByteArray(raw + at, 4).toUShort(nullptr, 16));
            at += 4;
        } else {
            // b, f, n, r and t name control characters; '"', '\\' and '/' stand for
            // themselves.
            const char *named = std::strchr("bfnrt", escape);
            text += QLatin1Char(named ? "\b\f\n\r\t"[named - "bfnrt"] : escape);
        }
        run = at;
    }
    takeRun();
    return text;
}

quint32 JsonDocument::nameLength(const Node &node) const
{
    const char *first = m_bytes.constData() + node.name;
    const char *end = m_bytes.constData() + m_bytes.size();
    const char *at = first;
    while (at < end && *at != '"')
        at += *at == '\\' ? 2 : 1;
    return static_cast<quint32>(at - first);
}

} // namespace SimFile
