#include "simfile.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <initializer_list>
#include <sys/stat.h>
#include <unistd.h>

namespace SimFile {

namespace {

// Why a file of this type is not read.
QString notRegular(mode_t mode)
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

} // namespace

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
        return refuse(notRegular(status.st_mode));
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
    return document.object();
}

Fields::Fields(const QJsonObject &object, const QString &place, QString *fault)
    : m_object(object)
    , m_place(place)
    , m_fault(fault)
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

qint64 Fields::numberOf(const QString &key, const QJsonValue &value, qint64 min, qint64 max,
                        qint64 fallback)
{
    qint64 number = 0;
    if (value.isString()) {
        bool ok = false;
        number = value.toString().toLongLong(&ok, 0);
        if (!ok) {
            fail(key, QStringLiteral("\"%1\" is not a number").arg(value.toString()));
            return fallback;
        }
    } else if (value.isDouble()) {
        // Whole numbers only, and none so large that it has no 64-bit integer.
        const double real = value.toDouble();
        if (!(std::fabs(real) < 9.0e18) || std::trunc(real) != real) {
            fail(key, QStringLiteral("%1 is not a whole number in range").arg(real));
            return fallback;
        }
        number = static_cast<qint64>(real);
    } else {
        fail(key, QStringLiteral("is not a number"));
        return fallback;
    }
    if (number < min || number > max) {
        fail(key, QStringLiteral("%1 is out of range (%2 to %3)").arg(number).arg(min).arg(max));
        return fallback;
    }
    return number;
}

qint64 Fields::number(const char *key, qint64 min, qint64 max, qint64 fallback)
{
    if (!has(key))
        return fallback;
    return numberOf(QLatin1String(key), m_object.value(QLatin1String(key)), min, max, fallback);
}

qint64 Fields::needed(const char *key, qint64 min, qint64 max)
{
    if (!has(key)) {
        fail(QString(), QStringLiteral("lacks \"%1\"").arg(QLatin1String(key)));
        return min;
    }
    return number(key, min, max, min);
}

qint64 Fields::keyNumber(const QString &key, qint64 min, qint64 max)
{
    return numberOf(key, QJsonValue(key), min, max, min);
}

qint64 Fields::valueNumber(const QString &key, qint64 min, qint64 max)
{
    return numberOf(key, m_object.value(key), min, max, min);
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
    return Fields(object(key), place(QLatin1String(key)), m_fault);
}

Fields Fields::entry(const char *key, const QJsonArray &array, int index)
{
    const QString where = place(QLatin1String(key)) + QStringLiteral("[%1]").arg(index);
    const QJsonValue value = array.at(index);
    Fields fields(value.toObject(), where, m_fault);
    if (!value.isObject())
        fields.fail(QString(), QStringLiteral("is not an object"));
    return fields;
}

} // namespace SimFile
