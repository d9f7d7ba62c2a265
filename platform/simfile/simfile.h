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

#include <optional>
#include <sys/types.h>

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

// The root object of a machine file, or nothing with the reason.
std::optional<QJsonObject> readMachineFile(const QString &path, QString *reason);

// The fields of one object of a machine file. Every getter answers a value to go on
// with; the first fault (a needed field missing, a value of the wrong kind, a number out
// of its range) is kept in the shared fault text, named by the object's place in the
// file and the key ("displays[1].connector: 40 is out of range (0 to 30)").
class Fields
{
public:
    Fields(const QJsonObject &object, const QString &place, QString *fault);

    bool has(const char *key) const { return m_object.contains(QLatin1String(key)); }
    // An integer in [min, max], given as a JSON number or as a string in C notation
    // ("0x1F"); fallback when the key is absent.
    qint64 number(const char *key, qint64 min, qint64 max, qint64 fallback);
    // The same for a key that must be there.
    qint64 needed(const char *key, qint64 min, qint64 max);
    // A value that belongs to key (an entry of a list under it) as a number in [min, max].
    qint64 numberOf(const QString &key, const QJsonValue &value, qint64 min, qint64 max,
                    qint64 fallback = 0);
    // Each key of a map object ({"0x10": value}) read as a number in [min, max].
    qint64 keyNumber(const QString &key, qint64 min, qint64 max);
    // The value of a key of this object (a map entry) as a number in [min, max].
    qint64 valueNumber(const QString &key, qint64 min, qint64 max);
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
    QJsonObject m_object;
    QString m_place;
    QString *m_fault;
};

} // namespace SimFile
