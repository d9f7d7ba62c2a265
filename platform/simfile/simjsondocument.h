#pragma once

// A machine file's JSON as written. Parsing checks the whole text (strict JSON, UTF-8, no
// name twice in one object) and keeps where each value stands in the file's bytes:
// numbers keep their text, so a reader judges the number written rather than a double
// that rounded it; texts are decoded when asked for, with every UTF-16 unit their escapes
// give, an unpaired surrogate included, so a reader can refuse it rather than see it
// replaced. A value takes 20 bytes and the entry of a list or an object 4 more, so the
// largest machine file parses into a bounded amount of memory.

#include "simjson.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace SimFile {

class JsonDocument
{
public:
    // The document of a JSON text (an object or a list, after an optional UTF-8 byte order
    // mark), or nothing and why: "is not JSON: ... at byte N", or "gives displays[0].index
    // twice" for a name given twice in one object (JSON keeps one of them only).
    static std::optional<JsonDocument> parse(const QByteArray &bytes, QString *reason);

    // The value the whole text holds. Valid while the document lives, and not moved.
    Json root() const { return Json(this, 0); }

private:
    friend class Json;
    friend class JsonParser;

    // A value: where its text stands and, for a list or an object, where its entries are.
    struct Node
    {
        quint32 at = 0;     // a text's first byte after its quote; a number's or literal's first
        quint32 length = 0; // a text's or number's bytes; the entries of a list or an object
        quint32 name = 0;   // a member's name: its first byte after the quote
        quint32 first = 0;  // a list's or object's first entry in m_entries
        Json::Kind kind = Json::Kind::Null;
        bool escapedText = false; // the text holds an escape
        bool escapedName = false; // the name holds an escape
        bool boolean = false;
    };

    JsonDocument() = default;

    // A text or name of the file, its raw bytes (between the quotes) decoded. The bytes
    // parsed, so they are UTF-8 and their escapes are whole.
    static QString decode(const char *raw, quint32 length, bool escaped);
    // The bytes of a member's name, up to its closing quote.
    quint32 nameLength(const Node &node) const;

    QByteArray m_bytes;
    std::vector<Node> m_nodes;      // the root first
    std::vector<quint32> m_entries; // of each list or object, its entries' nodes in order
};

} // namespace SimFile
