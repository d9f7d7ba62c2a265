/*
 * Gives read access to a parsed JSON document through a small handle that holds a document pointer
 * and a node index. Every accessor looks up that node in the document's node array. A default
 * handle has no document, and every query on it reports absent, empty, zero or false. Lists and
 * objects reach their children through a contiguous run of the document's entry array that starts
 * at the node's first field.
 */
#include "simjson.h"

#include "simjsondocument.h"

#include <cstring>

namespace SimFile {

Json::Kind Json::kind() const
{
    // A null document means Absent, and the other accessors build on kind(), so nothing else
    // dereferences the pointer before this check.
    return m_document ? m_document->m_nodes[m_node].kind : Kind::Absent;
}

bool Json::boolean() const
{
    return kind() == Kind::Bool && m_document->m_nodes[m_node].boolean;
}

QString Json::text() const
{
    const Kind k = kind();
    if (k != Kind::Text && k != Kind::Number)
        return QString();
    const JsonDocument::Node &node = m_document->m_nodes[m_node];
    const char *raw = m_document->m_bytes.constData() + node.at;
    if (k == Kind::Number)
        return QString::fromLatin1(raw, static_cast<int>(node.length));
    return JsonDocument::decode(raw, node.length, node.escapedText);
}

QString Json::name() const
{
    // A name's first byte always follows a quote, so it is never byte 0. Zero therefore marks the
    // root or a list entry, which have no name.
    if (!m_document || m_document->m_nodes[m_node].name == 0)
        return QString();
    const JsonDocument::Node &node = m_document->m_nodes[m_node];
    return JsonDocument::decode(m_document->m_bytes.constData() + node.name,
                                m_document->nameLength(node), node.escapedName);
}

bool Json::nameIs(QLatin1String key) const
{
    if (!m_document || m_document->m_nodes[m_node].name == 0)
        return false;
    const JsonDocument::Node &node = m_document->m_nodes[m_node];
    if (node.escapedName)
        return name() == key;
    // Without an escape the name is its UTF-8 bytes, which an ASCII key matches byte for byte.
    return m_document->nameLength(node) == static_cast<quint32>(key.size())
           && std::memcmp(m_document->m_bytes.constData() + node.name, key.data(),
                          static_cast<size_t>(key.size()))
                  == 0;
}

int Json::size() const
{
    const Kind k = kind();
    return k == Kind::List || k == Kind::Object
               ? static_cast<int>(m_document->m_nodes[m_node].length)
               : 0;
}

Json Json::at(int index) const
{
    if (index < 0 || index >= size())
        return Json();
    const JsonDocument::Node &node = m_document->m_nodes[m_node];
    // A container's entries lie side by side in m_entries, so entry index sits at first + index.
    return Json(m_document, m_document->m_entries[node.first + static_cast<quint32>(index)]);
}

Json Json::member(QLatin1String key) const
{
    if (kind() != Kind::Object)
        return Json();
    // This is a linear scan that returns the first match. Parsing has already refused a name given
    // twice in one object, so there is only one match to find.
    for (int i = 0; i < size(); ++i) {
        const Json value = at(i);
        if (value.nameIs(key))
            return value;
    }
    return Json();
}

} // namespace SimFile
