#pragma once

// A value of a machine file's JSON (JsonDocument), or no value at all (a member that is not
// there): a handle that reads the value from its document when asked.

#include <QLatin1String>
#include <QString>

namespace SimFile {

class JsonDocument;

class Json
{
public:
    // Absent: no value (a member not given, the entry of a list that is none).
    enum class Kind : quint8 { Absent, Null, Bool, Number, Text, List, Object };

    Json() = default;

    Kind kind() const;
    bool isAbsent() const { return kind() == Kind::Absent; }
    bool isNumber() const { return kind() == Kind::Number; }
    bool isText() const { return kind() == Kind::Text; }
    bool isList() const { return kind() == Kind::List; }
    bool isObject() const { return kind() == Kind::Object; }
    bool isBool() const { return kind() == Kind::Bool; }

    // A flag's value.
    bool boolean() const;
    // A text's characters, or a number as written ("1e3", "0.5"); empty for anything else.
    QString text() const;
    // The name of a member of an object; empty for anything else.
    QString name() const;
    bool nameIs(QLatin1String key) const;
    // The entries of a list, or the members of an object in the order the file gives them;
    // 0 for anything else.
    int size() const;
    // Entry index of a list or an object; absent past its end.
    Json at(int index) const;
    // The member of an object named key; absent when it has none.
    Json member(QLatin1String key) const;

private:
    friend class JsonDocument;

    Json(const JsonDocument *document, quint32 node)
        : m_document(document)
        , m_node(node)
    {}

    const JsonDocument *m_document = nullptr;
    quint32 m_node = 0;
};

} // namespace SimFile
