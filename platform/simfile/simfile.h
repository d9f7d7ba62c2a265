#pragma once

// How the stand-ins read a machine file and the files it names without trusting them:
// only regular files, never more than a limit (a FIFO, a device or a huge file is
// refused before a byte is read), strict JSON, and numbers only within their ranges,
// judged by the digits written. The first fault found is kept, with its place in the
// file, so the stand-in can say why it refuses the machine, in one line that shows what it
// quotes of the file through shown().

#include "simjson.h"
#include "simjsondocument.h"
#include "simnumber.h"
#include "simtext.h"

#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <optional>
#include <sys/types.h>
#include <vector>

namespace SimFile {

// The largest machine file read; a machine needs far less.
constexpr qint64 MachineFileLimit = 4 * 1024 * 1024;

// Why the file at path is not one to open (a FIFO, a device, a folder); empty when it is
// a regular file or is not there. Looked at without opening it.
QString notRegularFileReason(const QString &path);

// Reads the first readSize bytes (at most MachineFileLimit) of the regular file at path.
// A file that cannot be opened, is not a regular file or is larger than maxSize bytes is
// refused before anything is read, and reason says why.
std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxSize, qint64 readSize,
                                          QString *reason);

// The JSON of a machine file, whose root is an object, or nothing with the reason.
std::optional<JsonDocument> readMachineFile(const QString &path, QString *reason);

// What the entries of a numbered map ({"0x10": value}) address: one unit and many
// ("register", "registers"), and how many units each entry's value covers from its number.
struct Units
{
    const char *one;
    const char *many;
    quint64 width;
};

// An entry of a numbered map: the number its key names, the key as written and the value.
struct Numbered
{
    quint64 number;
    QString key;
    Json value;
};

// How a text goes into the fixed field of a record: as Latin-1 bytes (the driver's
// records, which the program reads as Latin-1) or as UTF-8.
enum class Encoding { Latin1, Utf8 };

// The fields of one object of a machine file. Every getter answers a value to go on
// with; the first fault (a needed field missing, a value of the wrong kind, a number out
// of its range) is kept in the shared fault text, named by the object's place in the
// file and the key ("displays[1].connector: 40 is out of range (0 to 30)"). Whatever of the
// file a fault quotes (a name, a text, a number as written) it shows through shown().
class Fields
{
public:
    Fields(const Json &object, const QString &place, QString *fault,
           const QString &name = QString());

    bool has(const char *key) const { return !m_object.member(QLatin1String(key)).isAbsent(); }
    // Refuses the first key of the object that is none of known: a misspelt field would
    // otherwise be passed over, and the machine taken for another.
    void allowOnly(std::initializer_list<const char *> known);
    // An integer in [min, max], given as a JSON number or as a string in C notation
    // ("0x1F"); fallback when the key is absent. A number is judged as written: a fraction
    // is refused however close to a whole number, and a number out of range is named as
    // written. A JSON number beyond 2^53 - 1 is refused: JSON keeps no more digits than
    // that exact.
    qint64 number(const char *key, qint64 min, qint64 max, qint64 fallback);
    // The same for a key that must be there.
    qint64 needed(const char *key, qint64 min, qint64 max);
    // A value that belongs to key (an entry of a list under it) as a number in [min, max];
    // note, when given, follows a fault of a number out of range (": why the range").
    qint64 numberOf(const QString &key, const Json &value, qint64 min, qint64 max,
                    qint64 fallback = 0, const QString &note = QString());
    // The same for unsigned numbers of up to 64 bits, in [0, max].
    quint64 unsignedNumber(const char *key, quint64 max, quint64 fallback);
    quint64 unsignedOf(const QString &key, const Json &value, quint64 max, quint64 fallback = 0);
    // A whole number that is one of values (two or more).
    qint64 oneOf(const char *key, std::initializer_list<qint64> values, qint64 fallback);
    // A number that a 32-bit float carries, a fraction too ("59.94"), in [min, max]: a JSON
    // number, or a string in C notation; no more digits than the float keeps, so that the
    // float is the number written (59.9400001 would be taken as 59.94).
    float floatNumber(const char *key, qint64 min, qint64 max, float fallback);
    // The entries of this object read as a numbered map: each key a number in [0, limit],
    // in the order of their numbers. Two entries that cover one unit (one number spelt
    // twice, "0x10" and "16", or entries of several units that overlap) contradict each
    // other: the map is refused, naming both, and nothing is answered.
    std::vector<Numbered> numbered(quint64 limit, const Units &units);
    // A text that a record carries in a field of room bytes, ended by a zero byte: at
    // most room - 1 bytes in the encoding, and no zero character, which would end it
    // early. Latin-1 takes no character past U+00FF.
    QString recordText(const char *key, int room, Encoding encoding,
                       const QString &fallback = QString());
    // A text handed out as Latin-1 bytes, zero bytes included: no character past U+00FF,
    // and at most max bytes; limit says what sets that bound ("of the log buffer").
    QByteArray latin1Bytes(const char *key, int max, const QString &limit);
    // A text. No text of a machine file holds an unpaired surrogate (a "\uD800" escape
    // alone), which is no character and which no encoding carries.
    QString text(const char *key, const QString &fallback = QString());
    // A file name: a text without a zero character, which would end the name there.
    QString fileName(const char *key);
    bool flag(const char *key, bool fallback);
    // An object or a list under key; absent when it is not there or is none.
    Json object(const char *key);
    Json list(const char *key);
    Json neededList(const char *key);
    // The fields of an object under key, or of entry index of a list under key.
    Fields child(const char *key);
    Fields entry(const char *key, const Json &list, int index);

    // Keeps a fault of the key, unless an earlier fault is kept.
    void fail(const QString &key, const QString &why);
    // Whether a fault is kept (of this object or any other of the file).
    bool failed() const { return m_fault && !m_fault->isEmpty(); }
    // Whether count is within limit; else keeps a fault of the key that names both ("300
    // displays, more than the 256 a driver reports (display indexes 0 to 255)"): what
    // names the things counted, note (when given) follows in brackets.
    bool atMost(const QString &key, qint64 count, qint64 limit, const QString &what,
                const QString &note = QString());
    // The place of a key of this object, the key shown as the file holds it.
    QString place(const QString &key) const;
    const Json &json() const { return m_object; }

private:
    // The whole number of a value of key (a JSON number's text as written, or a text in C
    // notation), in [min, max], or nothing with the fault kept: outOfRange says one out of
    // range, its %1 the number as written.
    std::optional<Whole> whole(const QString &key, Json::Kind kind, const QString &text,
                               const Whole &min, const Whole &max, const QString &outOfRange);
    // Whether text (of key) holds only characters of the encoding in at most max bytes;
    // else keeps the fault, naming limit.
    bool fits(const char *key, const QString &text, Encoding encoding, int max,
              const QString &limit);
    // Whether text (of key) holds no zero character; else keeps the fault.
    bool noZero(const char *key, const QString &text);

    Json m_object;
    QString m_place;
    QString *m_fault;
    QString m_name; // the key this object is found under ("registers"), for messages
};

} // namespace SimFile
