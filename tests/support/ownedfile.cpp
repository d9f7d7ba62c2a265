#include "ownedfile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTest>

#include <cerrno>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace VyrTest {

namespace {

QString describe(mode_t mode, uid_t owner, gid_t group)
{
    return QStringLiteral("mode %1, owner %2:%3")
        .arg(QString::number(mode & 07777, 8).rightJustified(4, QLatin1Char('0')))
        .arg(owner)
        .arg(group);
}

} // namespace

void addOwnedFileRows()
{
    QTest::addColumn<int>("how");
    for (int i = 0; i < int(std::size(OwnedFileCases)); ++i)
        QTest::newRow(OwnedFileCases[i].name) << i;
}

OwnedFile::OwnedFile(const QString &path, const QByteArray &bytes, const OwnedFileCase &how)
    : m_path(path)
    , m_how(how)
    , m_owner(how.otherOwner ? OtherOwner : ::geteuid())
    , m_group(how.otherOwner ? OtherGroup : ::getegid())
{
    const QByteArray name = QFile::encodeName(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        m_error = path + QStringLiteral(" cannot be written: ") + file.errorString();
        return;
    }
    file.close();
    if (::chown(name.constData(), m_owner, m_group) != 0) {
        m_beyond = errno == EPERM;
        m_error = QStringLiteral("the process may not give a file to %1:%2: %3")
                      .arg(m_owner)
                      .arg(m_group)
                      .arg(qt_error_string(errno));
        return;
    }
    if (::chmod(name.constData(), mode_t(how.mode)) != 0) {
        m_error = path + QStringLiteral(" keeps its mode: ") + qt_error_string(errno);
        return;
    }
    // Only a process that may write any file (root) writes a read-only one: a writer refuses
    // it to any other.
    if (::access(name.constData(), W_OK) != 0) {
        m_beyond = true;
        m_error = QStringLiteral("the process may not write a file of mode %1")
                      .arg(QString::number(how.mode, 8));
        return;
    }
    if (how.link && !QFile::link(QFileInfo(path).fileName(), writtenName()))
        m_error = writtenName() + QStringLiteral(" cannot be made");
}

QString OwnedFile::writtenName() const
{
    return m_how.link ? m_path + QStringLiteral(".link") : m_path;
}

QString OwnedFile::lost() const
{
    QStringList lost;
    struct stat after = {};
    if (::stat(QFile::encodeName(m_path).constData(), &after) != 0)
        return m_path + QStringLiteral(" is gone: ") + qt_error_string(errno);
    if ((after.st_mode & 07777) != m_how.mode || after.st_uid != m_owner || after.st_gid != m_group)
        lost << QStringLiteral("%1 has %2, not %3")
                    .arg(m_path, describe(after.st_mode, after.st_uid, after.st_gid),
                         describe(m_how.mode, m_owner, m_group));
    if (m_how.link) {
        const QFileInfo link(writtenName());
        if (!link.isSymLink())
            lost << writtenName() + QStringLiteral(" is no link any more");
        else if (link.symLinkTarget() != QFileInfo(m_path).absoluteFilePath())
            lost << writtenName() + QStringLiteral(" leads to ") + link.symLinkTarget();
    }
    return lost.join(QStringLiteral("; "));
}

} // namespace VyrTest
