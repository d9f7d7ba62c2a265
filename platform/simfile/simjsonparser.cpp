/*
 * Checks a document's bytes in one recursive descent and fills its node and entry arrays without
 * copying any text. value() appends a node, pushes it on m_pending as an entry of the enclosing
 * container, and then passes control by the first byte to container, text, number or literal; each
 * of these moves m_at past what it read. A container's children stay on m_pending above its start
 * mark until it closes, and then move as one contiguous run into m_entries. m_path follows the
 * open containers so that a name given twice can be reported by its place. The first syntax error
 * stops the parse, while a duplicate name is only noted and reported once the whole text has
 * parsed.
 */
#include "simjsonparser.h"

#include "simtext.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace SimFile {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The bytes of the UTF-8 character at p (left bytes there), or 0 when they are none: no
// overlong form, no surrogate, nothing past U+10FFFF (RFC 3629).
quint32 utf8Length(const unsigned char *p, quint32 left)
{
    // The byte at i exists and lies in [low, high]; by default this is a continuation byte,
    // 80..BF.
    const auto follows = [p, left](quint32 i, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return i < left && p[i] >= low && p[i] <= high;
    };
    const unsigned char c = p[0];
    // C0 and C1 could only start overlong two-byte forms, so two-byte leads start at C2.
    if (c >= 0xC2 && c <= 0xDF)
        return follows(1) ? 2 : 0;
    // After E0 the second byte must be at least A0; otherwise the three bytes encode something
    // below U+0800, which is an overlong form.
    if (c == 0xE0)
        return follows(1, 0xA0) && follows(2) ? 3 : 0;
    // After ED, a second byte above 9F would encode U+D800..U+DFFF, the surrogates.
    if (c == 0xED)
        return follows(1, 0x80, 0x9F) && follows(2) ? 3 : 0;
    if (c >= 0xE1 && c <= 0xEF)
        return follows(1) && follows(2) ? 3 : 0;
    // F0 needs 90 or above to reach U+10000, and F4 stops at 8F so nothing goes past U+10FFFF.
    // F5..FF, C0, C1 and stray continuation bytes all fall through to 0.
    if (c == 0xF0)
        return follows(1, 0x90) && follows(2) && follows(3) ? 4 : 0;
    if (c >= 0xF1 && c <= 0xF3)
        return follows(1) && follows(2) && follows(3) ? 4 : 0;
    if (c == 0xF4)
        return follows(1, 0x80, 0x8F) && follows(2) && follows(3) ? 4 : 0;
    return 0;
}

} // namespace

JsonParser::JsonParser(JsonDocument &document)
    : m_document(document)
    , m_bytes(document.m_bytes.constData())
    , m_size(static_cast<quint32>(document.m_bytes.size()))
{}

bool JsonParser::parse(QString *reason)
{
    // Every value but the last takes two bytes at least (itself and a comma): room for them
    // all at once, rather than copies of a growing list that would take twice that.
    const size_t valuesMax = m_size / 2 + 1;
    m_document.m_nodes.reserve(valuesMax);
    m_document.m_entries.reserve(valuesMax);
    // A byte order mark may stand before UTF-8 JSON; it says nothing more.
    if (m_size >= 3 && std::memcmp(m_bytes, "\xEF\xBB\xBF", 3) == 0)
        m_at = 3;
    // The root is read at depth 0 with no name. A container gets depth + 1, so the outermost list
    // or object is level 1 against DepthMax.
    bool ok = value(0, 0, false);
    if (ok) {
        skipSpace();
        // Only white space may follow the root. For "{}x" the parse fails at the byte of x.
        if (m_at < m_size)
            ok = fail("more after the end of the document");
    }
    if (!ok) {
        if (reason)
            *reason = QStringLiteral("is not JSON: %1 at byte %2").arg(m_error).arg(m_errorAt);
        return false;
    }
    // A syntax error is reported in preference to a duplicate name, because checkNames only notes
    // a duplicate and lets parsing go on.
    if (m_twice) {
        if (reason)
            *reason = QStringLiteral("gives %1 twice").arg(m_twicePlace);
        return false;
    }
    return true;
}

bool JsonParser::fail(const char *what)
{
    m_error = QString::fromLatin1(what);
    // The offset counts from the start of the bytes, a byte order mark included.
    m_errorAt = m_at;
    return false;
}

void JsonParser::skipSpace()
{
    while (m_at < m_size
           && (m_bytes[m_at] == ' ' || m_bytes[m_at] == '\t' || m_bytes[m_at] == '\n'
               || m_bytes[m_at] == '\r'))
        ++m_at;
}

bool JsonParser::value(int depth, quint32 name, bool escapedName)
{
    skipSpace();
    if (m_at >= m_size)
        return fail("a value is missing");
    // The new node's index is the node count before the append. container() relies on this to know
    // an entry's index before value() creates it.
    const auto node = static_cast<quint32>(m_document.m_nodes.size());
    m_document.m_nodes.emplace_back();
    m_document.m_nodes.back().name = name;
    m_document.m_nodes.back().escapedName = escapedName;
    // The node is pushed before its children, and the children are removed when it closes, so it
    // stays in order among its parent's entries.
    m_pending.push_back(node);
    const char c = m_bytes[m_at];
    if (c == '{' || c == '[')
        return container(node, depth + 1, c == '{');
    if (c == '"') {
        quint32 at = 0;
        quint32 length = 0;
        bool escaped = false;
        if (!text(&at, &length, &escaped))
            return false;
        JsonDocument::Node &n = m_document.m_nodes[node];
        n.kind = Json::Kind::Text;
        n.at = at;
        n.length = length;
        n.escapedText = escaped;
        return true;
    }
    if (c == '-' || isDigit(c))
        return number(node);
    return literal(node);
}

bool JsonParser::container(quint32 node, int depth, bool object)
{
    if (depth > DepthMax)
        return fail("lists and objects nest too deep");
    const char close = object ? '}' : ']';
    m_document.m_nodes[node].kind = object ? Json::Kind::Object : Json::Kind::List;
    // For a list or object, at is the byte of its opening bracket.
    m_document.m_nodes[node].at = m_at;
    ++m_at;
    const size_t firstPending = m_pending.size();
    m_path.push_back({object, 0, 0});
    skipSpace();
    // This handles "[]" and "{}". A trailing comma, as in "[1,]", reaches value() at ']' and fails
    // in literal().
    if (m_at < m_size && m_bytes[m_at] == close) {
        ++m_at;
    } else {
        for (;;) {
            quint32 name = 0;
            bool escapedName = false;
            if (object) {
                skipSpace();
                if (m_at >= m_size || m_bytes[m_at] != '"')
                    return fail("a name is missing");
                quint32 length = 0;
                if (!text(&name, &length, &escapedName))
                    return false;
                skipSpace();
                if (m_at >= m_size || m_bytes[m_at] != ':')
                    return fail("':' is missing after a name");
                ++m_at;
            }
            // This stores the index the entry's node is about to get, so place() can read that
            // entry's name while deeper values are still being read.
            m_path.back().node = static_cast<quint32>(m_document.m_nodes.size());
            if (!value(depth, name, escapedName))
                return false;
            skipSpace();
            if (m_at < m_size && m_bytes[m_at] == ',') {
                ++m_at;
                // Counting commas gives the index of the entry being read, which place() shows as
                // "[n]".
                ++m_path.back().entry;
                continue;
            }
            if (m_at < m_size && m_bytes[m_at] == close) {
                ++m_at;
                break;
            }
            return fail(object ? "',' or '}' is missing" : "',' or ']' is missing");
        }
    }
    JsonDocument::Node &n = m_document.m_nodes[node];
    n.first = static_cast<quint32>(m_document.m_entries.size());
    // Nested containers have already taken their own entries off m_pending, so this counts only
    // the direct children.
    n.length = static_cast<quint32>(m_pending.size() - firstPending);
    m_document.m_entries.insert(m_document.m_entries.end(),
                                m_pending.begin() + static_cast<std::ptrdiff_t>(firstPending),
                                m_pending.end());
    // Dropping the children leaves this container's own node as the last pending entry of its
    // parent.
    m_pending.resize(firstPending);
    // This runs before pop_back, so place() still sees the path down to this object.
    if (object)
        checkNames(node);
    m_path.pop_back();
    return true;
}

bool JsonParser::text(quint32 *at, quint32 *length, bool *escaped)
{
    // Callers have checked that m_at stands on the opening quote.
    ++m_at; // the opening quote
    const quint32 first = m_at;
    *escaped = false;
    for (;;) {
        if (m_at >= m_size)
            return fail("a text is not closed");
        const auto c = static_cast<unsigned char>(m_bytes[m_at]);
        if (c == '"')
            break;
        if (c < 0x20)
            return fail("a control character stands in a text (write it as an escape)");
        if (c == '\\') {
            *escaped = true;
            // '\0' stands for the end of the input. The check for it below matters because strchr
            // also matches the terminator of its string.
            const char escape = m_at + 1 < m_size ? m_bytes[m_at + 1] : '\0';
            if (escape == 'u') {
                for (quint32 i = 2; i < 6; ++i) {
                    if (m_at + i >= m_size || !isHexDigit(m_bytes[m_at + i]))
                        return fail("an escape \\u lacks its four hexadecimal digits");
                }
                m_at += 6;
            } else if (escape != '\0' && std::strchr("\"\\/bfnrt", escape)) {
                m_at += 2;
            } else {
                return fail("an escape is none of JSON's");
            }
            continue;
        }
        if (c < 0x80) {
            ++m_at;
            continue;
        }
        const quint32 n =
            utf8Length(reinterpret_cast<const unsigned char *>(m_bytes) + m_at, m_size - m_at);
        if (n == 0)
            return fail("a text holds bytes that are not UTF-8");
        m_at += n;
    }
    *at = first;
    *length = m_at - first;
    ++m_at; // the closing quote
    return true;
}

bool JsonParser::number(quint32 node)
{
    const quint32 first = m_at;
    const auto digits = [this] {
        const quint32 from = m_at;
        while (m_at < m_size && isDigit(m_bytes[m_at]))
            ++m_at;
        return m_at > from;
    };
    if (m_bytes[m_at] == '-')
        ++m_at;
    // A leading zero takes no more digits. For "01" the parse stops after the 0 and then fails at
    // the check below, because '1' follows.
    if (m_at < m_size && m_bytes[m_at] == '0')
        ++m_at; // no more digits after a leading zero
    else if (!digits())
        return fail("a number lacks its digits");
    if (m_at < m_size && m_bytes[m_at] == '.') {
        ++m_at;
        if (!digits())
            return fail("a number lacks the digits of its fraction");
    }
    if (m_at < m_size && (m_bytes[m_at] == 'e' || m_bytes[m_at] == 'E')) {
        ++m_at;
        if (m_at < m_size && (m_bytes[m_at] == '+' || m_bytes[m_at] == '-'))
            ++m_at;
        if (!digits())
            return fail("a number lacks the digits of its exponent");
    }
    // This refuses "1x", "1.2.3", "0x10" or "1-2", rather than ending the number early and failing
    // later with a less telling message.
    if (m_at < m_size
        && (std::isalnum(static_cast<unsigned char>(m_bytes[m_at])) || m_bytes[m_at] == '.'
            || m_bytes[m_at] == '-' || m_bytes[m_at] == '+'))
        return fail("a number goes on past its end");
    JsonDocument::Node &n = m_document.m_nodes[node];
    n.kind = Json::Kind::Number;
    n.at = first;
    n.length = m_at - first;
    return true;
}

bool JsonParser::literal(quint32 node)
{
    static const struct
    {
        const char *word;
        Json::Kind kind;
        bool value;
    } literals[] = {{"true", Json::Kind::Bool, true},
                    {"false", Json::Kind::Bool, false},
                    {"null", Json::Kind::Null, false}};
    for (const auto &l : literals) {
        const auto length = static_cast<quint32>(std::strlen(l.word));
        // The remaining length is checked first, so memcmp never reads past the end.
        if (m_size - m_at < length || std::memcmp(m_bytes + m_at, l.word, length) != 0)
            continue;
        // A word that runs on, such as "trueish", stops the search and fails. "true," and "true]"
        // succeed.
        if (m_at + length < m_size
            && std::isalnum(static_cast<unsigned char>(m_bytes[m_at + length])))
            break;
        JsonDocument::Node &n = m_document.m_nodes[node];
        n.kind = l.kind;
        n.boolean = l.value;
        // A literal's length stays 0, because only a number's or a text's bytes are ever read
        // back.
        n.at = m_at;
        m_at += length;
        return true;
    }
    return fail("a value is missing or is none of JSON's");
}

void JsonParser::checkNames(quint32 node)
{
    const JsonDocument::Node &object = m_document.m_nodes[node];
    // An object with fewer than two members cannot repeat a name.
    if (object.length < 2)
        return;
    // The names sorted, their order in the file kept among equal ones: the second of each
    // pair of equal names is the one given twice.
    m_names.clear();
    for (quint32 i = 0; i < object.length; ++i) {
        const quint32 member = m_document.m_entries[object.first + i];
        const JsonDocument::Node &n = m_document.m_nodes[member];
        m_names.emplace_back(
            JsonDocument::decode(m_bytes + n.name, m_document.nameLength(n), n.escapedName),
            member);
    }
    std::stable_sort(m_names.begin(), m_names.end(),
                     [](const std::pair<QString, quint32> &a,
                        const std::pair<QString, quint32> &b) { return a.first < b.first; });
    // After sorting, equal names are adjacent. With three equal names, i = 1 and i = 2 both match,
    // and the later byte is then skipped.
    for (size_t i = 1; i < m_names.size(); ++i) {
        if (m_names[i].first != m_names[i - 1].first)
            continue;
        // Of all the names given twice, the file's first second one is named.
        const quint32 at = m_document.m_nodes[m_names[i].second].name;
        // Nested objects are checked as they close, before the objects around them, and an outer
        // object can still hold an earlier duplicate. For {"a":1,"a":2,"b":{"c":1,"c":2}} the
        // inner c is noted first, then the second a replaces it because its byte comes earlier.
        if (m_twice && at >= m_twiceAt)
            continue;
        m_twice = true;
        m_twiceAt = at;
        const QString where = place();
        m_twicePlace =
            (where.isEmpty() ? QString() : where + QLatin1Char('.')) + shown(m_names[i].first);
    }
}

QString JsonParser::place() const
{
    // Every open list or object but the last (whose place this is) leads to the next.
    QString where;
    // For a duplicate in displays[0], m_path holds the root object (its node is the displays
    // member), the list (entry 0) and the object being checked. That yields "displays[0]", to
    // which checkNames adds ".mst".
    for (size_t i = 0; i + 1 < m_path.size(); ++i) {
        const Step &step = m_path[i];
        if (!step.object) {
            where += QStringLiteral("[%1]").arg(step.entry);
            continue;
        }
        const JsonDocument::Node &n = m_document.m_nodes[step.node];
        // A dot goes between names but never at the start, and list indexes attach with no dot.
        if (!where.isEmpty())
            where += QLatin1Char('.');
        where +=
            shown(JsonDocument::decode(m_bytes + n.name, m_document.nameLength(n), n.escapedName));
    }
    return where;
}

} // namespace SimFile
