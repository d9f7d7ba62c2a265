/*
 * Reads machine files without blocking on them and checks their JSON field by field.
 * readRegularFile opens the path without waiting, refuses anything but a regular file within a
 * size limit, and reads it whole or in part; readMachineFile parses the bytes as JSON and demands
 * an object at the root. Fields wraps one JSON object and answers each field as a checked value,
 * or a fallback when the field is absent or wrong. A Fields made through child or entry shares its
 * parent's fault text and extends its place, so the first fault anywhere in the file is the one
 * kept, and later calls go on quietly with fallbacks.
 */
#include "simfile.h"

#include "vyrfilekindreason.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <initializer_list>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace SimFile {

namespace {

// Closes the descriptor whatever way the reading ends.
struct Descriptor
{
    // -1 marks a descriptor that was never opened, which the destructor leaves alone.
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

// stat follows symbolic links, so a link to a regular file counts as one. A path that does not
// exist answers empty, the same as a regular file; any other stat error answers its system
// message.
QString notRegularFileReason(const QString &path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return errno == ENOENT ? QString()
                               : QStringLiteral("cannot be read: ") + qt_error_string(errno);
    return S_ISREG(status.st_mode) ? QString() : vyrFileKindReason(status.st_mode);
}

std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxSize, qint64 readSize,
                                          QString *reason)
{
    // Stores why only when the caller asked for a reason, and always answers nothing.
    const auto refuse = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return std::nullopt;
    };
    // Opened without waiting, so a FIFO without a writer cannot hold the caller; what
    // it is shows before anything is read.
    Descriptor file;
    file.fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file.fd < 0)
        return refuse(QStringLiteral("cannot be opened: ") + qt_error_string(errno));
    struct stat status = {};
    // The kind and size come from the descriptor already opened, so the file checked is the file
    // read, even if the path changes meanwhile.
    if (::fstat(file.fd, &status) != 0)
        return refuse(QStringLiteral("cannot be read: ") + qt_error_string(errno));
    if (!S_ISREG(status.st_mode))
        return refuse(vyrFileKindReason(status.st_mode));
    if (status.st_size > maxSize)
        return refuse(QStringLiteral("is %1 bytes, more than the %2 allowed")
                          .arg(static_cast<qint64>(status.st_size))
                          .arg(maxSize));
    // For example, a 10-byte file with readSize 4 reads 4 bytes. MachineFileLimit also caps the
    // size, so the cast to int below stays in range.
    const qint64 size = std::min<qint64>({status.st_size, readSize, MachineFileLimit});
    QByteArray bytes(static_cast<int>(size), '\0');
    int done = 0;
    // A single read may deliver fewer bytes than asked, so it loops until the buffer is full,
    // retrying a read interrupted by a signal.
    while (done < bytes.size()) {
        const ssize_t n =
            ::read(file.fd, bytes.data() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return refuse(QStringLiteral("cannot be read: ") + qt_error_string(errno));
        if (n == 0)
            break; // the file shrank meanwhile
        done += static_cast<int>(n);
    }
    // Drops the unread tail when the file ended early, so only the bytes actually read are
    // answered.
    bytes.truncate(done);
    return bytes;
}

std::optional<JsonDocument> readMachineFile(const QString &path, QString *reason)
{
    // Both limits are MachineFileLimit: a larger file is refused, and a smaller one is read whole.
    const std::optional<QByteArray> bytes =
        readRegularFile(path, MachineFileLimit, MachineFileLimit, reason);
    if (!bytes)
        return std::nullopt;
    // Strict JSON, and no name twice in one object: JSON would keep one of its values only.
    std::optional<JsonDocument> document = JsonDocument::parse(*bytes, reason);
    if (!document)
        return std::nullopt;
    // Valid JSON with another kind of root, such as a list or a number, is refused here with its
    // own reason.
    if (!document->root().isObject()) {
        if (reason)
            *reason = QStringLiteral("is not a JSON object");
        return std::nullopt;
    }
    return document;
}

namespace {

// The largest whole number a JSON number holds exactly: past it, the digits written and
// the number another tool reads may differ.
constexpr quint64 ExactJsonMax = 9007199254740991; // 2^53 - 1

// The least and the most whole numbers, for a number of no range.
const Whole Least{true, 0, true};
const Whole Most{false, 0, true};

// Writes sign and magnitude: negative with size 5 reads "-5".
QString wholeText(const Whole &whole)
{
    return (whole.negative ? QStringLiteral("-") : QString()) + QString::number(whole.size);
}

// A range from 0 to 30 reads "0 to 30".
QString rangeText(const Whole &min, const Whole &max)
{
    return QStringLiteral("%1 to %2").arg(wholeText(min), wholeText(max));
}

// A number of the file as a fault names it: a JSON number as written, a text in quotes.
QString written(Json::Kind kind, const QString &text)
{
    // Quotes mark a number that was given as a string, so a fault shows that "0x1F" was written as
    // text.
    return kind == Json::Kind::Text ? QLatin1Char('"') + shown(text) + QLatin1Char('"')
                                    : shown(text);
}

} // namespace

Fields::Fields(const Json &object, const QString &place, QString *fault, const QString &name)
    : m_object(object)
    , m_place(place)
    , m_fault(fault)
    , m_name(name)
{}

// With no place of its own, the key stands alone. An empty key names the object itself. Otherwise
// place and key are joined by a dot, as in "displays[1].connector".
QString Fields::place(const QString &key) const
{
    const QString shownKey = shown(key);
    if (m_place.isEmpty())
        return shownKey;
    return key.isEmpty() ? m_place : m_place + QLatin1Char('.') + shownKey;
}

void Fields::fail(const QString &key, const QString &why)
{
    // Without a fault text, faults are dropped. Once one fault is kept, later ones are ignored, so
    // the caller sees the first fault of the whole file.
    if (!m_fault || !m_fault->isEmpty())
        return;
    const QString where = place(key);
    *m_fault = where.isEmpty() ? why : where + QStringLiteral(": ") + why;
}

bool Fields::atMost(const QString &key, qint64 count, qint64 limit, const QString &what,
                    const QString &note)
{
    // For example, count 300, limit 256 and what "displays" keep "300 displays, more than the 256
    // a driver reports".
    if (count <= limit)
        return true;
    QString why =
        QStringLiteral("%1 %2, more than the %3 a driver reports").arg(count).arg(what).arg(limit);
    if (!note.isEmpty())
        why += QStringLiteral(" (%1)").arg(note);
    fail(key, why);
    return false;
}

void Fields::allowOnly(std::initializer_list<const char *> known)
{
    // Stops at the first unknown member in the object's order and names the fault by that member's
    // own key.
    for (int i = 0; i < m_object.size(); ++i) {
        const Json member = m_object.at(i);
        const bool isKnown = std::any_of(known.begin(), known.end(), [&member](const char *key) {
            return member.nameIs(QLatin1String(key));
        });
        if (!isKnown) {
            fail(member.name(), QStringLiteral("is not a known field"));
            return;
        }
    }
}

std::optional<Whole> Fields::whole(const QString &key, Json::Kind kind, const QString &text,
                                   const Whole &min, const Whole &max, const QString &outOfRange)
{
    std::optional<Whole> number;
    if (kind == Json::Kind::Number) {
        // Judged by its digits: a fraction is one however near a whole number it is.
        const std::optional<Decimal> decimal = decimalOf(text);
        number = decimal ? wholeOf(*decimal) : std::nullopt;
        if (!number) {
            fail(key, QStringLiteral("%1 is not a whole number").arg(shown(text)));
            return std::nullopt;
        }
    } else if (kind == Json::Kind::Text) {
        number = cWholeOf(text);
        if (!number) {
            // A string that reads as a decimal, such as "1.5", is told it is not a whole number in
            // C notation; one that reads as no number, such as "abc", is told it is not a number.
            fail(key, (decimalOf(text) ? QStringLiteral("%1 is not a whole number in C notation")
                                       : QStringLiteral("%1 is not a number"))
                          .arg(written(kind, text)));
            return std::nullopt;
        }
    } else {
        fail(key, QStringLiteral("is not a number"));
        return std::nullopt;
    }
    // The range is checked before exactness, so a number that is both out of range and past 2^53 -
    // 1 is reported as out of range.
    if (compare(*number, min) < 0 || compare(*number, max) > 0) {
        fail(key, outOfRange.arg(written(kind, text)));
        return std::nullopt;
    }
    // Another tool may read a larger JSON number as another one; a string keeps it.
    if (kind == Json::Kind::Number && number->size > ExactJsonMax) {
        // For example, 9007199254740992 as a JSON number is refused even within range, while the
        // string "0x20000000000000" of the same value passes.
        fail(key, QStringLiteral("%1 is not a whole number that JSON keeps exact (at most %2 "
                                 "either way; write a larger one as a string, \"0x...\")")
                      .arg(shown(text), QString::number(ExactJsonMax)));
        return std::nullopt;
    }
    return number;
}

qint64 Fields::numberOf(const QString &key, const Json &value, qint64 min, qint64 max,
                        qint64 fallback, const QString &note)
{
    const Whole low = Whole::of(min);
    const Whole high = Whole::of(max);
    const QString outOfRange =
        QStringLiteral("%1 is out of range (") + rangeText(low, high)
        + (note.isEmpty() ? QStringLiteral(")") : QStringLiteral("): ") + note);
    const std::optional<Whole> number =
        whole(key, value.kind(), value.text(), low, high, outOfRange);
    // Only a number already within [min, max] reaches toSigned, so it fits a qint64; any fault
    // answers fallback.
    return number ? number->toSigned() : fallback;
}

quint64 Fields::unsignedOf(const QString &key, const Json &value, quint64 max, quint64 fallback)
{
    const Whole low = Whole::ofUnsigned(0);
    const Whole high = Whole::ofUnsigned(max);
    const std::optional<Whole> number =
        whole(key, value.kind(), value.text(), low, high,
              QStringLiteral("%1 is out of range (") + rangeText(low, high) + QLatin1Char(')'));
    // Since low is 0, the magnitude size is the number itself.
    return number ? number->size : fallback;
}

qint64 Fields::number(const char *key, qint64 min, qint64 max, qint64 fallback)
{
    const Json value = m_object.member(QLatin1String(key));
    // An absent key answers fallback without a fault; a present value of the wrong kind or out of
    // range keeps a fault and also answers fallback.
    if (value.isAbsent())
        return fallback;
    return numberOf(QLatin1String(key), value, min, max, fallback);
}

quint64 Fields::unsignedNumber(const char *key, quint64 max, quint64 fallback)
{
    const Json value = m_object.member(QLatin1String(key));
    if (value.isAbsent())
        return fallback;
    return unsignedOf(QLatin1String(key), value, max, fallback);
}

qint64 Fields::needed(const char *key, qint64 min, qint64 max)
{
    // A missing key is faulted at the object's own place, as in "displays[1]: lacks
    // \"connector\"", and answers min; a bad value also answers min.
    if (!has(key)) {
        fail(QString(), QStringLiteral("lacks \"%1\"").arg(QLatin1String(key)));
        return min;
    }
    return number(key, min, max, min);
}

qint64 Fields::oneOf(const char *key, std::initializer_list<qint64> values, qint64 fallback)
{
    const Json value = m_object.member(QLatin1String(key));
    if (value.isAbsent())
        return fallback;
    QStringList names;
    for (const qint64 v : values)
        names << QString::number(v);
    // Two values read "%1 is neither 0 nor 1"; more than two read "%1 is none of 8, 16, 32".
    const QString outOfRange =
        names.size() == 2 ? QStringLiteral("%1 is neither ") + names.join(QStringLiteral(" nor "))
                          : QStringLiteral("%1 is none of ") + names.join(QStringLiteral(", "));
    // Least to Most lets any well-formed whole number through. A malformed value is faulted by
    // whole, and an unlisted number by the check below, both with this text.
    const std::optional<Whole> number =
        whole(QLatin1String(key), value.kind(), value.text(), Least, Most, outOfRange);
    if (!number)
        return fallback;
    const bool listed = std::any_of(values.begin(), values.end(), [&number](qint64 v) {
        // The number is compared as a Whole, so it is checked against the list before any
        // conversion to qint64.
        return compare(*number, Whole::of(v)) == 0;
    });
    if (!listed) {
        fail(QLatin1String(key), outOfRange.arg(written(value.kind(), value.text())));
        return fallback;
    }
    return number->toSigned();
}

float Fields::floatNumber(const char *key, qint64 min, qint64 max, float fallback)
{
    const Json value = m_object.member(QLatin1String(key));
    if (value.isAbsent())
        return fallback;
    const QString text = value.text();
    const QString asWritten = written(value.kind(), text);
    std::optional<Decimal> number;
    bool beyond = false; // a whole number past 64 bits, out of any range
    if (value.isNumber()) {
        number = decimalOf(text);
    } else if (value.isText()) {
        // C notation: a whole number, or one with a fraction.
        const std::optional<Whole> whole = cWholeOf(text);
        // A string first tries C notation, where beyond marks a whole number past 64 bits that
        // goes straight to the range fault. A string that is no whole number is read as a decimal,
        // such as "59.94".
        beyond = whole && whole->beyond;
        number = whole ? (beyond ? std::nullopt : std::optional<Decimal>(Decimal::of(*whole)))
                       : decimalOf(text);
        if (!number && !beyond) {
            fail(QLatin1String(key), QStringLiteral("%1 is not a number").arg(asWritten));
            return fallback;
        }
    } else {
        fail(QLatin1String(key), QStringLiteral("is not a number"));
        return fallback;
    }
    if (beyond || !number || compare(*number, Decimal::of(Whole::of(min))) < 0
        || compare(*number, Decimal::of(Whole::of(max))) > 0) {
        fail(QLatin1String(key), QStringLiteral("%1 is out of range (%2)")
                                     .arg(asWritten, rangeText(Whole::of(min), Whole::of(max))));
        return fallback;
    }
    // The nearest float is turned back into its shortest decimal, which must equal what was
    // written. 0.1 passes because its nearest float prints as 0.1; 16777217 fails because its
    // nearest float is 16777216.
    const float nearest = nearestFloat(*number);
    const Decimal kept = shortestOf(nearest);
    if (compare(kept, *number) != 0) {
        fail(QLatin1String(key),
             QStringLiteral("%1 has more digits than a 32-bit float keeps: it would be %2")
                 .arg(asWritten, textOf(kept)));
        return fallback;
    }
    return nearest;
}

std::vector<Numbered> Fields::numbered(quint64 limit, const Units &units)
{
    std::vector<Numbered> entries;
    entries.reserve(static_cast<size_t>(m_object.size()));
    // The fault text is saved to tell a fault of these keys from an earlier one: an earlier fault
    // leaves the text unchanged, since fail then keeps nothing.
    const QString before = m_fault ? *m_fault : QString();
    const Whole low = Whole::ofUnsigned(0);
    const Whole high = Whole::ofUnsigned(limit);
    const QString outOfRange =
        QStringLiteral("%1 is out of range (") + rangeText(low, high) + QLatin1Char(')');
    for (int i = 0; i < m_object.size(); ++i) {
        const Json value = m_object.at(i);
        const QString key = value.name();
        // Keys are read as C notation strings, so "0x10" and "16" both name 16.
        const std::optional<Whole> number =
            whole(key, Json::Kind::Text, key, low, high, outOfRange);
        // A key that fails is stored with number 0, but whenever a fault text is kept, its fault
        // returns nothing below.
        entries.push_back({number ? number->size : 0, key, value});
    }
    if (m_fault && *m_fault != before)
        return {};
    // A stable sort by number. Once the entries are sorted, an overlap can only be with the entry
    // just before, so only neighbours are compared, and the subtraction never goes below zero.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Numbered &a, const Numbered &b) { return a.number < b.number; });
    for (size_t i = 1; i < entries.size(); ++i) {
        const Numbered &earlier = entries[i - 1];
        const Numbered &entry = entries[i];
        // For example, with width 4, entries 0x10 and 0x12 differ by 2, which is less than 4, so
        // units 0x12 to 0x15 overlap 0x10 to 0x13. With width 1, this catches one number spelt
        // twice.
        if (entry.number - earlier.number >= units.width)
            continue;
        const QString other = m_name + QLatin1Char('.') + shown(earlier.key);
        if (units.width == 1)
            fail(entry.key, QStringLiteral("%1 %2 is also given by %3")
                                .arg(QLatin1String(units.one), hex(entry.number), other));
        else
            fail(entry.key, QStringLiteral("%1 %2 to %3 overlap %4 (%1 %5 to %6)")
                                .arg(QLatin1String(units.many), hex(entry.number),
                                     hex(entry.number + units.width - 1), other,
                                     hex(earlier.number), hex(earlier.number + units.width - 1)));
        // The first contradiction ends the reading and answers no entries.
        return {};
    }
    return entries;
}

bool Fields::fits(const char *key, const QString &text, Encoding encoding, int max,
                  const QString &limit)
{
    if (encoding == Encoding::Latin1) {
        // Latin-1 holds only code points up to U+00FF, one byte each.
        const auto wide =
            std::find_if(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; });
        if (wide != text.end()) {
            fail(QLatin1String(key),
                 QStringLiteral("holds U+%1, which is not a Latin-1 character (the driver hands "
                                "out Latin-1 bytes)")
                     .arg(codePoint(*wide)));
            return false;
        }
    }
    // Latin-1 counts one byte per UTF-16 unit, while UTF-8 counts encoded bytes, so "é" is 1 byte
    // in Latin-1 and 2 in UTF-8.
    const int size = encoding == Encoding::Latin1 ? text.size() : text.toUtf8().size();
    if (size > max) {
        fail(QLatin1String(key),
             QStringLiteral("is %1 bytes, more than the %2 %3").arg(size).arg(max).arg(limit));
        return false;
    }
    return true;
}

bool Fields::noZero(const char *key, const QString &text)
{
    if (!text.contains(QChar(0)))
        return true;
    fail(QLatin1String(key), QStringLiteral("holds a zero character, which would end it there"));
    return false;
}

QString Fields::recordText(const char *key, int room, Encoding encoding, const QString &fallback)
{
    if (!has(key))
        return fallback;
    const QString text = this->text(key, fallback);
    // room - 1 leaves a byte for the ending zero, so room 32 takes at most 31 bytes. The zero
    // check runs first, so at most one of the two faults is kept, and either answers fallback.
    return noZero(key, text)
                   && fits(key, text, encoding, room - 1, QStringLiteral("its record holds"))
               ? text
               : fallback;
}

QString Fields::fileName(const char *key)
{
    const QString name = text(key);
    // A missing name answers empty, as does one that holds a zero character.
    return noZero(key, name) ? name : QString();
}

QByteArray Fields::latin1Bytes(const char *key, int max, const QString &limit)
{
    const QString text = this->text(key);
    // There is no zero check here, so zero characters pass into the bytes; a text that does not
    // fit answers empty bytes.
    return fits(key, text, Encoding::Latin1, max, limit) ? text.toLatin1() : QByteArray();
}

QString Fields::text(const char *key, const QString &fallback)
{
    const Json value = m_object.member(QLatin1String(key));
    if (value.isAbsent())
        return fallback;
    if (!value.isText()) {
        fail(QLatin1String(key), QStringLiteral("is not a text"));
        return fallback;
    }
    const QString text = value.text();
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate()) {
            fail(QLatin1String(key),
                 QStringLiteral("holds %1, an unpaired surrogate, which is no character")
                     .arg(shown(QString(c))));
            return fallback;
        }
    }
    return text;
}

bool Fields::flag(const char *key, bool fallback)
{
    const Json value = m_object.member(QLatin1String(key));
    if (value.isAbsent())
        return fallback;
    // Only JSON true or false is accepted; a number or the string "true" is refused.
    if (!value.isBool()) {
        fail(QLatin1String(key), QStringLiteral("is not true or false"));
        return fallback;
    }
    return value.boolean();
}

Json Fields::object(const char *key)
{
    const Json value = m_object.member(QLatin1String(key));
    // A value of the wrong kind keeps a fault and answers an empty Json, as a missing key does.
    if (!value.isAbsent() && !value.isObject()) {
        fail(QLatin1String(key), QStringLiteral("is not an object"));
        return Json();
    }
    return value;
}

Json Fields::list(const char *key)
{
    const Json value = m_object.member(QLatin1String(key));
    if (!value.isAbsent() && !value.isList()) {
        fail(QLatin1String(key), QStringLiteral("is not a list"));
        return Json();
    }
    return value;
}

Json Fields::neededList(const char *key)
{
    // The fault is kept, but the lookup still runs, so a missing list answers what list answers
    // for an absent key.
    if (!has(key))
        fail(QString(), QStringLiteral("lacks \"%1\"").arg(QLatin1String(key)));
    return list(key);
}

Fields Fields::child(const char *key)
{
    // The child shares this object's fault text, so its faults land there too, and its place is
    // this object's place extended by key.
    return Fields(object(key), place(QLatin1String(key)), m_fault, QLatin1String(key));
}

Fields Fields::entry(const char *key, const Json &list, int index)
{
    const QString where = place(QLatin1String(key)) + QStringLiteral("[%1]").arg(index);
    const Json value = list.at(index);
    // An entry that is not an object gets an empty Json and a fault at its own place, as in
    // "displays[1]: is not an object". Its name, such as "displays[1]", prefixes the keys that
    // numbered names in its overlap faults.
    Fields fields(value.isObject() ? value : Json(), where, m_fault,
                  QLatin1String(key) + QStringLiteral("[%1]").arg(index));
    if (!value.isObject())
        fields.fail(QString(), QStringLiteral("is not an object"));
    return fields;
}

} // namespace SimFile
