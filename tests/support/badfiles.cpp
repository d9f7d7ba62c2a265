#include "badfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>

namespace VyrTest {

QString makeBadFile(const QTemporaryDir &dir, const QString &name, BadFile kind, QString *reason)
{
    const QString path = dir.filePath(name);
    switch (kind) {
    case BadFile::None:
        break;
    case BadFile::Missing:
        *reason = QStringLiteral("cannot be opened: No such file or directory");
        return path;
    case BadFile::Directory:
        *reason = QStringLiteral("is a directory");
        return QDir().mkpath(path) ? path : QString();
    case BadFile::Fifo:
        *reason = QStringLiteral("is a FIFO");
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
    case BadFile::ZeroDevice:
        *reason = QStringLiteral("is a device");
        return QStringLiteral("/dev/zero");
    case BadFile::NullDevice:
        *reason = QStringLiteral("is a device");
        return QStringLiteral("/dev/null");
    case BadFile::Huge: {
        // Sparse: it takes no room on the disk.
        const qint64 size = Q_INT64_C(4) << 30;
        *reason = QStringLiteral("is %1 bytes, more than the").arg(size);
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.resize(size) ? path : QString();
    }
    }
    return QString();
}

QString rowFile(const QTemporaryDir &dir, const QString &name, BadFile kind,
                const QByteArray &content, QString *reason)
{
    if (kind != BadFile::None) {
        QString words;
        const QString path = makeBadFile(dir, name, kind, &words);
        *reason = QLatin1Char(' ') + words;
        return path;
    }
    const QString path = dir.filePath(name + QStringLiteral(".json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    return path;
}

long peakMemoryKiB()
{
    struct rusage usage
    {
    };
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace VyrTest
