#include "simfile.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cmath>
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
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// A string of JSON text starting at its opening quote, decoded; at moves past its end.
// The text is one that parsed, so its escapes are whole.
QString jsonString(const QByteArray &json, int &at)
{
    QString text;
    int run = ++at; // start of the bytes taken as they are
    const auto takeRun = [&] { text += QString::fromUtf8(json.constData() + run, at - run); };
    while (at < json.size() && json.at(at) != '"') {
        if (json.at(at) != '\\') {
            ++at;
            continue;
        }
        takeRun();
        const char escaped = at + 1 < json.size() ? json.at(at + 1) : '"';
        at += 2;
        if (escaped == 'u') {
            // One UTF-16 unit; a surrogate pair comes as two escapes.
            bool ok = false;
            const ushort unit = json.mid(at, 4).toUShort(&ok, 16);
            text += QChar(ok ? unit : ushort(0xFFFD));
            at += 4;
        } else {
            // b, f, n, r and t name control characters; '"', '\\' and '/' stand for
            // themselves.
            const int named = QByteArrayLiteral("bfnrt").indexOf(escaped);
            text += QLatin1Char(named >= 0 ? "\b\f\n\r\t"[named] : escaped);
        }
        at = std::min(at, static_cast<int>(json.size()));
        run = at;
    }
    takeRun();
    ++at; // the closing quote
    return text;
}

// Moves at past the JSON string starting at it, without decoding it; answers whether
// it holds an escape.
bool skipString(const QByteArray &json, int &at)
{
    bool escaped = false;
    for (++at; at < json.size() && json.at(at) != '"'; ++at) {
        if (json.at(at) == '\\') {
            escaped = true;
            ++at;
        }
    }
    ++at;
    return escaped;
}

// Walks a JSON text that parsed, token by token, telling the visitor where each object
// or list opens (open(object)) and closes (close()), where the next entry of a list
// begins (nextEntry()) and where a member name starts (name(at), which moves at past
// it), until the visitor is done().
template <typename Visitor> void walkJson(const QByteArray &json, Visitor &visitor)
{
    std::vector<char> objects; // of each open level, whether it is an object
    bool nameNext = false;
    int at = 0;
    while (at < json.size() && !visitor.done()) {
        const char c = json.at(at);
        if (c == '{' || c == '[') {
            objects.push_back(c == '{');
            nameNext = c == '{';
            visitor.open(c == '{');
            ++at;
        } else if (c == '}' || c == ']') {
            if (!objects.empty()) {
                objects.pop_back();
                visitor.close();
            }
            nameNext = false;
            ++at;
        } else if (c == ',') {
            nameNext = !objects.empty() && objects.back();
            if (!nameNext && !objects.empty())
                visitor.nextEntry();
            ++at;
        } else if (c == '"' && nameNext) {
            nameNext = false;
            visitor.name(json, at);
        } else if (c == '"') {
            skipString(json, at); // a value
        } else {
            ++at; // white space, ':', numbers, true, false, null
        }
    }
}

// Whether an object of the JSON text may give a name twice: compares 64-bit hashes of
// the names of each object, in lists reused level by level, so a large file is checked
// without an allocation per object or name.
class NameHashes
{
public:
    bool done() const { return m_twice; }
    void open(bool)
    {
        if (m_levels.size() == m_depth)
            m_levels.emplace_back();
        m_levels[m_depth++].clear();
    }
    void close()
    {
        std::vector<quint64> &names = m_levels[--m_depth];
        std::sort(names.begin(), names.end());
        m_twice = std::adjacent_find(names.begin(), names.end()) != names.end();
    }
    void nextEntry() {}
    void name(const QByteArray &json, int &at)
    {
        // The bytes as written, with no copy; a name that holds an escape in one spelling.
        int from = at;
        const int start = at + 1;
        const bool escaped = skipString(json, at);
        const QByteArray decoded = escaped ? jsonString(json, from).toUtf8() : QByteArray();
        const char *first = escaped ? decoded.constData() : json.constData() + start;
        const char *end =
            escaped ? decoded.constEnd() : json.constData() + std::min(at - 1, json.size());
        // FNV-1a
        quint64 hash = 0xCBF29CE484222325ull;
        for (const char *byte = first; byte < end; ++byte)
            hash = (hash ^ static_cast<quint8>(*byte)) * 0x100000001B3ull;
        m_levels[m_depth - 1].push_back(hash);
    }

private:
    std::vector<std::vector<quint64>> m_levels;
    size_t m_depth = 0;
    bool m_twice = false;
};

// The place ("devices[0].registers.0x10") of the first name an object of the JSON text
// gives twice; empty when none does.
class NamePlace
{
public:
    bool done() const { return m_found; }
    void open(bool object)
    {
        m_levels.push_back(Level());
        m_levels.back().object = object;
    }
    void close() { m_levels.pop_back(); }
    void nextEntry() { ++m_levels.back().index; }
    void name(const QByteArray &json, int &at)
    {
        Level &level = m_levels.back();
        level.name = jsonString(json, at);
        m_found = level.names.contains(level.name);
        if (m_found) {
            for (const Level &l : m_levels) {
                if (!l.object)
                    m_place += QStringLiteral("[%1]").arg(l.index);
                else
                    m_place += (m_place.isEmpty() ? QString() : QStringLiteral(".")) + l.name;
            }
        }
        level.names.insert(level.name);
    }
    // Whether a name was found twice, and where.
    bool found() const { return m_found; }
    const QString &place() const { return m_place; }

private:
    struct Level
    {
        bool object = false;
        int index = 0;       // of a list, the entry being read
        QString name;        // of an object, the member being read
        QSet<QString> names; // of an object, so far
    };
    std::vector<Level> m_levels;
    bool m_found = false;
    QString m_place;
};

// The largest whole number a JSON number holds exactly: past it, the digits written
// and the number read may differ.
constexpr double ExactJsonMax = 9007199254740991.0; // 2^53 - 1

// A whole number of a machine file, as its sign and size.
struct Whole
{
    bool negative = false;
    quint64 size = 0;
};

// A text in C notation: decimal, hexadecimal after "0x", octal after "0".
bool looksLikeNumber(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*[+-]?(0[xX][0-9a-fA-F]+|0[0-7]*|[1-9][0-9]*)\\s*$"));
    return pattern.match(text).hasMatch();
}

// The whole number of value, or nothing and why it is none (with range, the range it
// is checked against, to name when a number is too large to be read).
std::optional<Whole> wholeOf(const QJsonValue &value, const QString &range, QString *why)
{
    Whole whole;
    if (value.isString()) {
        const QString text = value.toString();
        bool ok = false;
        whole.negative = text.trimmed().startsWith(QLatin1Char('-'));
        if (whole.negative) {
            const qint64 number = text.toLongLong(&ok, 0);
            whole.size = ok ? 0 - static_cast<quint64>(number) : 0;
        } else {
            whole.size = text.toULongLong(&ok, 0);
        }
        if (!ok) {
            *why = looksLikeNumber(text)
                       ? QStringLiteral("\"%1\" is out of range (%2)").arg(text, range)
                       : QStringLiteral("\"%1\" is not a number").arg(text);
            return std::nullopt;
        }
        return whole;
    }
    if (!value.isDouble()) {
        *why = QStringLiteral("is not a number");
        return std::nullopt;
    }
    const double real = value.toDouble();
    if (std::isfinite(real) && std::trunc(real) != real) {
        *why = QStringLiteral("%1 is not a whole number").arg(real);
        return std::nullopt;
    }
    if (!(std::fabs(real) <= ExactJsonMax)) {
        *why = QStringLiteral("%1 is not a whole number that JSON keeps exact (at most %2 either "
                              "way; write a larger one as a string, \"0x...\")")
                   .arg(real)
                   .arg(static_cast<qint64>(ExactJsonMax));
        return std::nullopt;
    }
    whole.negative = real < 0;
    whole.size = static_cast<quint64>(std::fabs(real));
    return whole;
}

} // namespace

QString codePoint(QChar c)
{
    return QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

QString hex(quint64 value)
{
    return QStringLiteral("0x") + QString::number(value, 16).toUpper();
}

QString notRegularReason(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("is a directory, not a file");
    if (S_ISFIFO(mode))
        return QStringLiteral("is a FIFO, not a regular file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("is a device, not a regular file");
    if (S_ISSOCK(mode))
        return QStringLiteral("is a socket, not a regular file");
    return QStringLiteral("is not a regular file");
}

QString notRegularFileReason(const QString &path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return errno == ENOENT ? QString()
                               : QStringLiteral("cannot be read: ") + qt_error_string(errno);
    return S_ISREG(status.st_mode) ? QString() : notRegularReason(status.st_mode);
}

std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxSize, qint64 readSize,
                                          QString *reason)
{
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
    if (::fstat(file.fd, &status) != 0)
        return refuse(QStringLiteral("cannot be read: ") + qt_error_string(errno));
    if (!S_ISREG(status.st_mode))
        return refuse(notRegularReason(status.st_mode));
    if (status.st_size > maxSize)
        return refuse(QStringLiteral("is %1 bytes, more than the %2 allowed")
                          .arg(static_cast<qint64>(status.st_size))
                          .arg(maxSize));
    const qint64 size = std::min<qint64>({status.st_size, readSize, MachineFileLimit});
    QByteArray bytes(static_cast<int>(size), '\0');
    int done = 0;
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
    bytes.truncate(done);
    return bytes;
}

std::optional<QJsonObject> readMachineFile(const QString &path, QString *reason)
{
    const std::optional<QByteArray> bytes =
        readRegularFile(path, MachineFileLimit, MachineFileLimit, reason);
    if (!bytes)
        return std::nullopt;
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(*bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        if (reason)
            *reason = QStringLiteral("is not JSON: %1 at byte %2")
                          .arg(parseError.errorString())
                          .arg(parseError.offset);
        return std::nullopt;
    }
    if (!document.isObject()) {
        if (reason)
            *reason = QStringLiteral("is not a JSON object");
        return std::nullopt;
    }
    // A name given twice would lose one of its values without a word. Hashes first; the
    // names themselves only when two hashes agree.
    NameHashes hashes;
    walkJson(*bytes, hashes);
    if (hashes.done()) {
        NamePlace twice;
        walkJson(*bytes, twice);
        if (twice.found()) {
            if (reason)
                *reason = QStringLiteral("gives %1 twice").arg(twice.place());
            return std::nullopt;
        }
    }
    return document.object();
}

Fields::Fields(const QJsonObject &object, const QString &place, QString *fault, const QString &name)
    : m_object(object)
    , m_place(place)
    , m_fault(fault)
    , m_name(name)
{}

QString Fields::place(const QString &key) const
{
    if (m_place.isEmpty())
        return key;
    return key.isEmpty() ? m_place : m_place + QLatin1Char('.') + key;
}

void Fields::fail(const QString &key, const QString &why)
{
    if (!m_fault || !m_fault->isEmpty())
        return;
    const QString where = place(key);
    *m_fault = where.isEmpty() ? why : where + QStringLiteral(": ") + why;
}

bool Fields::atMost(const QString &key, qint64 count, qint64 limit, const QString &what,
                    const QString &note)
{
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
    for (auto it = m_object.begin(); it != m_object.end(); ++it) {
        const bool isKnown = std::any_of(known.begin(), known.end(), [&it](const char *key) {
            return it.key() == QLatin1String(key);
        });
        if (!isKnown) {
            fail(it.key(), QStringLiteral("is not a known field"));
            return;
        }
    }
}

qint64 Fields::numberOf(const QString &key, const QJsonValue &value, qint64 min, qint64 max,
                        qint64 fallback)
{
    const QString range = QStringLiteral("%1 to %2").arg(min).arg(max);
    QString why;
    const std::optional<Whole> whole = wholeOf(value, range, &why);
    if (!whole) {
        fail(key, why);
        return fallback;
    }
    // Past the 64-bit range either way, the number is past [min, max] too.
    const quint64 limit = whole->negative ? quint64{1} << 63 : (quint64{1} << 63) - 1;
    const bool fits = whole->size <= limit;
    const qint64 number = !fits             ? 0
                          : whole->negative ? static_cast<qint64>(0 - whole->size)
                                            : static_cast<qint64>(whole->size);
    if (!fits || number < min || number > max) {
        fail(key, QStringLiteral("%1%2 is out of range (%3)")
                      .arg(whole->negative ? QStringLiteral("-") : QString())
                      .arg(whole->size)
                      .arg(range));
        return fallback;
    }
    return number;
}

quint64 Fields::unsignedOf(const QString &key, const QJsonValue &value, quint64 max,
                           quint64 fallback)
{
    const QString range = QStringLiteral("0 to %1").arg(max);
    QString why;
    const std::optional<Whole> whole = wholeOf(value, range, &why);
    if (!whole) {
        fail(key, why);
        return fallback;
    }
    if ((whole->negative && whole->size != 0) || whole->size > max) {
        fail(key, QStringLiteral("%1%2 is out of range (%3)")
                      .arg(whole->negative ? QStringLiteral("-") : QString())
                      .arg(whole->size)
                      .arg(range));
        return fallback;
    }
    return whole->size;
}

qint64 Fields::number(const char *key, qint64 min, qint64 max, qint64 fallback)
{
    if (!has(key))
        return fallback;
    return numberOf(QLatin1String(key), m_object.value(QLatin1String(key)), min, max, fallback);
}

quint64 Fields::unsignedNumber(const char *key, quint64 max, quint64 fallback)
{
    if (!has(key))
        return fallback;
    return unsignedOf(QLatin1String(key), m_object.value(QLatin1String(key)), max, fallback);
}

qint64 Fields::needed(const char *key, qint64 min, qint64 max)
{
    if (!has(key)) {
        fail(QString(), QStringLiteral("lacks \"%1\"").arg(QLatin1String(key)));
        return min;
    }
    return number(key, min, max, min);
}

std::vector<Numbered> Fields::numbered(quint64 limit, const Units &units)
{
    std::vector<Numbered> entries;
    entries.reserve(static_cast<size_t>(m_object.size()));
    const QString before = m_fault ? *m_fault : QString();
    for (auto it = m_object.begin(); it != m_object.end(); ++it)
        entries.push_back(
            {unsignedOf(it.key(), QJsonValue(it.key()), limit), it.key(), it.value()});
    if (m_fault && *m_fault != before)
        return {};
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Numbered &a, const Numbered &b) { return a.number < b.number; });
    for (size_t i = 1; i < entries.size(); ++i) {
        const Numbered &earlier = entries[i - 1];
        const Numbered &entry = entries[i];
        if (entry.number - earlier.number >= units.width)
            continue;
        const QString other = m_name + QLatin1Char('.') + earlier.key;
        if (units.width == 1)
            fail(entry.key, QStringLiteral("%1 %2 is also given by %3")
                                .arg(QLatin1String(units.one), hex(entry.number), other));
        else
            fail(entry.key, QStringLiteral("%1 %2 to %3 overlap %4 (%1 %5 to %6)")
                                .arg(QLatin1String(units.many), hex(entry.number),
                                     hex(entry.number + units.width - 1), other,
                                     hex(earlier.number), hex(earlier.number + units.width - 1)));
        return {};
    }
    return entries;
}

bool Fields::fits(const char *key, const QString &text, Encoding encoding, int max,
                  const QString &limit)
{
    if (encoding == Encoding::Latin1) {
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
    const int size = encoding == Encoding::Latin1 ? text.size() : text.toUtf8().size();
    if (size > max) {
        fail(QLatin1String(key),
             QStringLiteral("is %1 bytes, more than the %2 %3").arg(size).arg(max).arg(limit));
        return false;
    }
    return true;
}

QString Fields::recordText(const char *key, int room, Encoding encoding, const QString &fallback)
{
    const QString text = this->text(key, fallback);
    if (!has(key))
        return text;
    if (text.contains(QChar(0))) {
        fail(QLatin1String(key),
             QStringLiteral("holds a zero character, which would end it there"));
        return fallback;
    }
    return fits(key, text, encoding, room - 1, QStringLiteral("its record holds")) ? text
                                                                                   : fallback;
}

QByteArray Fields::latin1Bytes(const char *key, int max, const QString &limit)
{
    const QString text = this->text(key);
    return fits(key, text, Encoding::Latin1, max, limit) ? text.toLatin1() : QByteArray();
}

QString Fields::text(const char *key, const QString &fallback)
{
    const QJsonValue value = m_object.value(QLatin1String(key));
    if (value.isUndefined())
        return fallback;
    if (!value.isString())
        fail(QLatin1String(key), QStringLiteral("is not a text"));
    return value.toString(fallback);
}

bool Fields::flag(const char *key, bool fallback)
{
    const QJsonValue value = m_object.value(QLatin1String(key));
    if (value.isUndefined())
        return fallback;
    if (!value.isBool())
        fail(QLatin1String(key), QStringLiteral("is not true or false"));
    return value.toBool(fallback);
}

double Fields::real(const char *key, double min, double max, double fallback)
{
    const QJsonValue value = m_object.value(QLatin1String(key));
    if (value.isUndefined())
        return fallback;
    const double number = value.toDouble(std::nan(""));
    if (!(number >= min && number <= max)) {
        fail(QLatin1String(key), QStringLiteral("is not a number from %1 to %2").arg(min).arg(max));
        return fallback;
    }
    return number;
}

QJsonObject Fields::object(const char *key)
{
    const QJsonValue value = m_object.value(QLatin1String(key));
    if (!value.isUndefined() && !value.isObject())
        fail(QLatin1String(key), QStringLiteral("is not an object"));
    return value.toObject();
}

QJsonArray Fields::array(const char *key)
{
    const QJsonValue value = m_object.value(QLatin1String(key));
    if (!value.isUndefined() && !value.isArray())
        fail(QLatin1String(key), QStringLiteral("is not a list"));
    return value.toArray();
}

QJsonArray Fields::neededArray(const char *key)
{
    if (!has(key))
        fail(QString(), QStringLiteral("lacks \"%1\"").arg(QLatin1String(key)));
    return array(key);
}

Fields Fields::child(const char *key)
{
    return Fields(object(key), place(QLatin1String(key)), m_fault, QLatin1String(key));
}

Fields Fields::entry(const char *key, const QJsonArray &array, int index)
{
    const QString where = place(QLatin1String(key)) + QStringLiteral("[%1]").arg(index);
    const QJsonValue value = array.at(index);
    Fields fields(value.toObject(), where, m_fault,
                  QLatin1String(key) + QStringLiteral("[%1]").arg(index));
    if (!value.isObject())
        fields.fail(QString(), QStringLiteral("is not an object"));
    return fields;
}

} // namespace SimFile
