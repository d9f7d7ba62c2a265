#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The replay that scripts/fuzz.sh runs after each fuzz target's run (scripts/lib/fuzz-replay.sh),
// over folders of known inputs with a stand-in target that notes every input it is given: the
// target gets every *.bin file of the folder and of the folders below it, each once and nothing
// else; the replay says how many, and fails without running the target when there is nothing to
// replay, and when an input fails.

namespace {

// What a libFuzzer target given files does, in short: runs each once, and fails when one fails
// (here: an input that holds "fail"). Each input it is given goes to the file that
// VYR_STANDIN_RECORD names, one a line.
const char standIn[] = R"(#!/bin/sh
for input in "$@"; do printf '%s\n' "$input" >>"$VYR_STANDIN_RECORD"; done
for input in "$@"; do
    echo "Running: $input"
    if grep -q fail "$input"; then echo "stand-in: $input fails"; exit 1; fi
done
)";

bool writeFile(const QString &path, const QByteArray &bytes)
{
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class tst_FuzzReplay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void replaysEveryInputOnce_data();
    void replaysEveryInputOnce();

private:
    QTemporaryDir m_work;
    QString m_standIn;
};

void tst_FuzzReplay::initTestCase()
{
    QVERIFY(m_work.isValid());
    m_standIn = m_work.filePath(QStringLiteral("vyr_fuzz_standin"));
    QVERIFY(writeFile(m_standIn, standIn));
    QVERIFY(
        QFile::setPermissions(m_standIn, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

void tst_FuzzReplay::replaysEveryInputOnce_data()
{
    QTest::addColumn<bool>("folderThere");
    // Files made in the folder (a name ending in '/' is a folder), each holding its own name.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("replayed"); // what the stand-in is given, sorted
    QTest::addColumn<int>("exitCode");
    // Whole lines the replay says; %1 is the folder.
    QTest::addColumn<QStringList>("said");

    const QString none = QStringLiteral("No vyr_fuzz_standin regression input replayed: ");
    QTest::newRow("inputs at the top and in subfolders")
        << true << QStringList{"a.bin",
                               "b c.bin",
                               "display-2.bin",
                               "paths/0a1f.bin",
                               "paths/deeper/9e.bin",
                               "x.bin/y.bin",
                               "README.md",
                               "notes.txt",
                               "paths/z.txt",
                               "abin",
                               ".bin/"}
        << QStringList{"a.bin",
                       "b c.bin",
                       "display-2.bin",
                       "paths/0a1f.bin",
                       "paths/deeper/9e.bin",
                       "x.bin/y.bin"}
        << 0
        << QStringList{"Replaying 6 vyr_fuzz_standin regression inputs from %1",
                       "Replayed 6 vyr_fuzz_standin regression inputs from %1: all ran clean"};
    QTest::newRow("one input, in a subfolder")
        << true << QStringList{"README.md", "paths/only.bin"} << QStringList{"paths/only.bin"} << 0
        << QStringList{"Replaying 1 vyr_fuzz_standin regression input from %1",
                       "Replayed 1 vyr_fuzz_standin regression input from %1: all ran clean"};
    QTest::newRow("no input") << true << QStringList{"README.md", "paths/", "paths/a.txt"}
                              << QStringList{} << 1 << QStringList{none + "none in %1 (*.bin)"};
    QTest::newRow("an empty folder")
        << true << QStringList{} << QStringList{} << 1 << QStringList{none + "none in %1 (*.bin)"};
    QTest::newRow("no folder") << false << QStringList{} << QStringList{} << 1
                               << QStringList{none + "%1 is not a folder"};
    QTest::newRow("an input that fails")
        << true << QStringList{"a.bin", "paths/fail.bin"} << QStringList{"a.bin", "paths/fail.bin"}
        << 1 << QStringList{"Replaying 2 vyr_fuzz_standin regression inputs from %1"};
}

void tst_FuzzReplay::replaysEveryInputOnce()
{
    QFETCH(bool, folderThere);
    QFETCH(QStringList, files);
    QFETCH(QStringList, replayed);
    QFETCH(int, exitCode);
    QFETCH(QStringList, said);

    QTemporaryDir run(m_work.filePath(QStringLiteral("run-XXXXXX")));
    QVERIFY(run.isValid());
    const QString folder = run.filePath(QStringLiteral("regressions"));
    if (folderThere)
        QVERIFY(QDir().mkpath(folder));
    for (const QString &file : files) {
        const QString path = folder + QLatin1Char('/') + file;
        if (file.endsWith(QLatin1Char('/')))
            QVERIFY(QDir().mkpath(path));
        else
            QVERIFY(writeFile(path, file.toUtf8()));
    }
    const QString record = run.filePath(QStringLiteral("record"));

    QProcess replay;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VYR_STANDIN_RECORD"), record);
    replay.setProcessEnvironment(environment);
    replay.setProcessChannelMode(QProcess::MergedChannels);
    replay.start(QStringLiteral(VYR_FUZZ_REPLAY), {m_standIn, folder});
    // Only a guard against a hang: the replay runs a shell script over a few files.
    const bool ended = replay.waitForFinished(60000);
    if (!ended)
        replay.kill();
    const QString output = QString::fromLocal8Bit(replay.readAll());
    QVERIFY2(ended && replay.exitStatus() == QProcess::NormalExit, qPrintable(output));
    QVERIFY2(replay.exitCode() == exitCode, qPrintable(output));

    const QStringList lines = output.split(QLatin1Char('\n'));
    for (const QString &line : said)
        QVERIFY2(lines.contains(line.arg(folder)), qPrintable(line.arg(folder) + "\n" + output));
    if (exitCode != 0)
        QVERIFY2(!output.contains(QLatin1String("ran clean")), qPrintable(output));

    QStringList given;
    QFile recorded(record);
    if (recorded.open(QIODevice::ReadOnly)) {
        const QStringList paths =
            QString::fromUtf8(recorded.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString &path : paths)
            given << QDir(folder).relativeFilePath(path);
    }
    given.sort();
    QCOMPARE(given, replayed);
}

QTEST_GUILESS_MAIN(tst_FuzzReplay)
#include "tst_fuzzreplay.moc"
