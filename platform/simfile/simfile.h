#pragma once

// How the stand-ins read a machine file and the files it names without trusting them:
// only regular files, never more than a limit (a FIFO, a device or a huge file is
// refused before a byte is read), and numbers only within their ranges. The first
// fault found is kept, with its place in the file, so the stand-in can say why it
// refuses the machine.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <initializer_list>
#include <optional>
#include <sys/types.h>
#include <vector>

namespace SimFile {

// The largest machine file read; a machine needs far less.
constexpr qint64 MachineFileLimit = 4 * 1024 * 1024;

// Why a file of this type (a stat() mode that is not a regular file's) is not read.
QString notRegularReason(mode_t mode);

// Why the file at path is not one to open (a FIFO, a device, a folder); empty when it is
// a regular file or is not there. Looked at without opening it.
QString notRegularFileReason(const QString &path);

// Reads the first readSize bytes (at most MachineFileLimit) of the regular file at path.
// A file that cannot be opened, is not a regular file or is larger than maxSize bytes is
// refused before anything is read, and reason says why.
std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxSize, qint64 readSize,
                                          QString *reason);

// The code point of a character as U+ would name it: "20AC".
QString codePoint(QChar c);
// A number in C notation, upper-case hexadecimal: "0xFC000000".
QString hex(quint64 value);

// The root object of a machine file, or nothing with the reason.
std::optional<QJsonObject> readMachineFile(const QString &path, QString *reason);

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
    QJsonValue value;
};

// How a text goes into the fixed field of a record: as Latin-1 bytes (the driver's
// records, which the program reads as Latin-1) or as UTF-8.
enum class Encoding { Latin1, Utf8 };

// The fields of one object of a machine file. Every getter answers a value to go on
// with; the first fault (a needed field missing, a value of the wrong kind, a number out
// of its range) is kept in the shared fault text, named by the object's place in the
// file and the key ("displays[1].connector: 40 is out of range (0 to 30)").
class Fields
{
public:
    Fields(const QJsonObject &object, const QString &place, QString *fault,
           const QString &name = QString());

    bool has(const char *key) const { return m_object.contains(QLatin1String(key)); }
    // Refuses the first key of the object that is none of known: a misspelt field would
    // otherwise be passed over, and the machine taken for another.
    void allowOnly(std::initializer_list<const char *> known);
    // An integer in [min, max], given as a JSON number or as a string in C notation
    // ("0x1F"); fallback when the key is absent. A JSON number beyond 2^53 - 1 is refused:
    // JSON keeps no more digits than that exact.
    qint64 number(const char *key, qint64 min, qint64 max, qint64 fallback);
    // The same for a key that must be there.
    qint64 needed(const char *key, qint64 min, qint64 max);
    // A value that belongs to key (an entry of a list under it) as a number in [min, max].
    qint64 numberOf(const QString &key, const QJsonValue &value, qint64 min, qint64 max,
                    qint64 fallback = 0);
    // The same for unsigned numbers of up to 64 bits, in [0, max].
    quint64 unsignedNumber(const char *key, quint64 max, quint64 fallback);
    quint64 unsignedOf(const QString &key, const QJsonValue &value, quint64 max,
                       quint64 fallback = 0);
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
    QString text(const char *key, const QString &fallback = QString());
    bool flag(const char *key, bool fallback);
    double real(const char *key, double min, double max, double fallback);
    // An object or an array under key; empty when absent.
    QJsonObject object(const char *key);
    QJsonArray array(const char *key);
    QJsonArray neededArray(const char *key);
    // The fields of an object under key, or of entry index of an array under key.
    Fields child(const char *key);
    Fields entry(const char *key, const QJsonArray &array, int index);

    // Keeps a fault of the key, unless an earlier fault is kept.
    void fail(const QString &key, const QString &why);
    // Whether count is within limit; else keeps a fault of the key that names both ("300
    // displays, more than the 256 a driver reports (display indexes 0 to 255)"): what
    // names the things counted, note (when given) follows in brackets.
    bool atMost(const QString &key, qint64 count, qint64 limit, const QString &what,
                const QString &note = QString());
    QString place(const QString &key) const;
    const QJsonObject &json() const { return m_object; }

private:
    // Whether text (of key) holds only characters of the encoding in at most max bytes;
    // else keeps the fault, naming limit.
    bool fits(const char *key, const QString &text, Encoding encoding, int max,
              const QString &limit);

    QJsonObject m_object;
    QString m_place;
    QString *m_fault;
    QString m_name; // the key this object is found under ("registers"), for messages
};

} // namespace SimFile
