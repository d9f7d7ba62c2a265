// The settings faults of the shell's tests, where a test ends without cleaning up: a run
// killed while a file lies on a full disk leaves neither the disk's mount nor, once the next
// run has started, the link in place of the file.
#include "fulldisk.h"
#include "settingsfault.h"
#include "testskip.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <sys/mount.h>

namespace {

const char KilledRun[] = "--killed-run";

// Run as a child process: moves the settings file at argv[2] to a full disk, says where
// it went and is killed, as CTest kills a test that runs past its time.
int killedRun(char **argv)
{
    const SettingsFault fault(SettingsFault::FullDisk, QFile::decodeName(argv[2]));
    if (!fault.error().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(fault.error()));
        return 2;
    }
    std::printf("%s\n", qPrintable(QFileInfo(QFile::decodeName(argv[2])).symLinkTarget()));
    std::fflush(stdout);
    std::raise(SIGKILL);
    return 3;
}

// The mount points of this process's namespace.
QStringList mountPoints()
{
    QFile file(QStringLiteral("/proc/self/mountinfo"));
    QStringList points;
    if (!file.open(QIODevice::ReadOnly))
        return points;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() > 4)
            points << QFile::decodeName(fields.at(4));
    }
    return points;
}

} // namespace

class tst_SettingsFault : public QObject
{
    Q_OBJECT

private slots:
    void killedRunLeavesNothing();
    void linkToAMountLeftBehind();
};

void tst_SettingsFault::killedRunLeavesNothing()
{
    if (!VyrTest::FullDisk::mountsEndWithProcess())
        VYR_SKIP("the mounts of this test reach the system: it runs without root, or in a "
                 "chroot");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString settings = dir.filePath(QStringLiteral("vyredidutility.ini"));
    {
        QFile file(settings);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[applog]\nreports=5\n");
    }

    QProcess run;
    run.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(KilledRun), settings});
    QVERIFY(run.waitForFinished(60000));
    const QString moved = QString::fromLocal8Bit(run.readAllStandardOutput()).trimmed();
    QVERIFY2(run.exitStatus() == QProcess::CrashExit,
             qPrintable(QString::fromLocal8Bit(run.readAllStandardError())));
    QVERIFY(VyrTest::FullDisk::holds(moved));
    const QString disk = QFileInfo(moved).absolutePath();

    // The disk went with the run.
    const bool mounted = mountPoints().contains(disk);
    if (mounted)
        ::umount2(QFile::encodeName(disk).constData(), MNT_DETACH);
    QDir().rmdir(disk);
    QVERIFY2(!mounted, qPrintable(disk + QStringLiteral(" is still mounted")));

    // The next run finds the link to the file that went with the disk, and takes it away.
    QVERIFY(QFileInfo(settings).isSymLink());
    SettingsFault::releaseLeftovers(dir.path());
    QVERIFY(!QFileInfo(settings).isSymLink());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
             QStringList());
}

// A run killed where its mounts outlive it leaves the disk with the file: the file comes back.
void tst_SettingsFault::linkToAMountLeftBehind()
{
    VyrTest::FullDisk disk;
    if (!disk.error().isEmpty())
        VYR_SKIP(qPrintable(disk.error()));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString settings = dir.filePath(QStringLiteral("vyredidutility.ini"));
    const QString moved = disk.filePath(QStringLiteral("vyredidutility.ini"));
    {
        QFile file(moved);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[applog]\nreports=5\n");
    }
    QVERIFY(QFile::link(moved, settings));
    SettingsFault::releaseLeftovers(dir.path());
    QVERIFY(!QFileInfo(settings).isSymLink());
    QFile file(settings);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("[applog]\nreports=5\n"));
}

int main(int argc, char **argv)
{
    if (argc > 2 && qstrcmp(argv[1], KilledRun) == 0)
        return killedRun(argv);
    QCoreApplication app(argc, argv);
    tst_SettingsFault test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settingsfault.moc"
