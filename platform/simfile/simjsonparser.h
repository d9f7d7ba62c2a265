#pragma once

// Reads the bytes of a JsonDocument into its values: strict JSON (RFC 8259) in UTF-8, no
// name twice in one object. One pass, no copy of a text or a number: each value records
// where it stands.

#include "simjsondocument.h"

#include <QString>

#include <utility>
#include <vector>

namespace SimFile {

class JsonParser
{
public:
    explicit JsonParser(JsonDocument &document);

    // Reads the whole document; false with the reason when it is no JSON or gives a name
    // twice in one object.
    bool parse(QString *reason);

    // Lists and objects nest no deeper than this (far deeper than any machine file).
    static constexpr int DepthMax = 1024;

private:
    // Each reads the value at the current byte into a new node and leaves the byte after it.
    bool value(int depth, quint32 name, bool escapedName);
    bool container(quint32 node, int depth, bool object);
    bool text(quint32 *at, quint32 *length, bool *escaped);
    bool number(quint32 node);
    bool literal(quint32 node);
    void skipSpace();
    // Keeps what is wrong at the current byte; false.
    bool fail(const char *what);
    // Notes the first name an object (its node) gives twice, by its place in the file.
    void checkNames(quint32 node);
    // The place of the value being read, as the readers name it ("displays[0].mst").
    QString place() const;

    // Of each list or object being read: whether it is an object, the entry being read, and
    // its node.
    struct Step
    {
        bool object;
        quint32 entry;
        quint32 node;
    };

    JsonDocument &m_document;
    const char *m_bytes;
    quint32 m_size;
    quint32 m_at = 0;
    std::vector<quint32> m_pending; // entries of the lists and objects being read
    std::vector<Step> m_path;
    QString m_error;
    quint32 m_errorAt = 0;
    bool m_twice = false;
    quint32 m_twiceAt = 0; // the second name's byte
    QString m_twicePlace;
    std::vector<std::pair<QString, quint32>> m_names; // an object's names and their nodes
};

} // namespace SimFile
