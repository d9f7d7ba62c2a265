#include "vyrtestutil.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The samples as the tests read them: a named sample that cannot be read fails the test that
// reads it, naming it, and what is made of it reads no byte outside it (samplefixture.cpp, run as
// a program of its own); the real EDIDs the whole-editor tests go over are the samples, or the
// *.bin files of the folder VYR_EDID_SAMPLES names.
class tst_SampleReads : public QObject
{
    Q_OBJECT

private slots:
    void missingSampleFailsNamingIt();
    void walkedImagesAreTheSamples();
    void walkedImagesOfAnotherFolder_data();
    void walkedImagesOfAnotherFolder();
    void cleanup();
};

void tst_SampleReads::missingSampleFailsNamingIt()
{
    QProcess fixture;
    fixture.setProcessChannelMode(QProcess::MergedChannels);
    fixture.start(QStringLiteral(VYR_SAMPLE_FIXTURE), QStringList{});
    // Only a guard against a hang: the fixture reads one file.
    const bool ended = fixture.waitForFinished(300000);
    if (!ended)
        fixture.kill();
    const QString output = QString::fromLocal8Bit(fixture.readAll());
    QVERIFY2(ended && fixture.exitStatus() == QProcess::NormalExit, qPrintable(output));
    QVERIFY2(fixture.exitCode() > 0, qPrintable(output));
    const QString path = VyrTest::samplesDir() + QStringLiteral("/no-such-sample.bin");
    const QRegularExpression failure(
        QStringLiteral("^FAIL!  : tst_SampleFixture::madeOfMissingSample\\(\\) EDID sample %1 "
                       "cannot be read: .+$")
            .arg(QRegularExpression::escape(path)),
        QRegularExpression::MultilineOption);
    int told = 0;
    for (auto it = failure.globalMatch(output); it.hasNext(); it.next())
        ++told;
    QVERIFY2(told == 1, qPrintable(output));
    // The rows made of it ran, on bytes the kit answered.
    for (const char *row : {"first", "second"}) {
        QVERIFY2(
            output.contains(QStringLiteral("PASS   : tst_SampleFixture::madeOfMissingSample(%1)\n")
                                .arg(QLatin1String(row))),
            qPrintable(output));
    }
}

void tst_SampleReads::walkedImagesAreTheSamples()
{
    qunsetenv("VYR_EDID_SAMPLES");
    const QList<VyrTest::NamedImage> images = VyrTest::walkedImages();
    const QStringList names = VyrTest::sampleNames();
    QCOMPARE(images.size(), names.size());
    QVERIFY(!names.isEmpty());
    for (int i = 0; i < names.size(); ++i) {
        QCOMPARE(images.at(i).name, names.at(i));
        QCOMPARE(images.at(i).image, VyrTest::sampleImage(names.at(i)));
        QCOMPARE(images.at(i).given, 512);
    }
}

void tst_SampleReads::walkedImagesOfAnotherFolder_data()
{
    QTest::addColumn<QStringList>("files"); // name=hex, written into the folder
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<QByteArray>>("images");

    const QByteArray big = QByteArray(600, '\x11');
    QTest::newRow("cut, padded, sorted, only *.bin")
        << QStringList{QStringLiteral("b.bin=") + big.toHex(), QStringLiteral("a.bin=2233"),
                       QStringLiteral("c.txt=44")}
        << QStringList{QStringLiteral("a.bin"), QStringLiteral("b.bin")}
        << QList<QByteArray>{QByteArray::fromHex("2233") + QByteArray(510, '\0'), big.left(512)};
    QTest::newRow("no EDID") << QStringList{QStringLiteral("notes.txt=41")} << QStringList()
                             << QList<QByteArray>();
}

void tst_SampleReads::walkedImagesOfAnotherFolder()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, names);
    QFETCH(QList<QByteArray>, images);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (const QString &file : files) {
        QFile out(folder.filePath(file.section(QLatin1Char('='), 0, 0)));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(QByteArray::fromHex(file.section(QLatin1Char('='), 1).toLatin1()));
    }
    qputenv("VYR_EDID_SAMPLES", folder.path().toLocal8Bit());
    if (names.isEmpty()) {
        QTest::ignoreMessage(
            QtWarningMsg,
            qPrintable(QStringLiteral("The folder of real EDIDs %1 holds no *.bin file")
                           .arg(folder.path())));
    }
    const QList<VyrTest::NamedImage> walked = VyrTest::walkedImages();
    QStringList walkedNames;
    QList<QByteArray> walkedBytes;
    for (const VyrTest::NamedImage &image : walked) {
        walkedNames << image.name;
        walkedBytes << image.image;
    }
    QCOMPARE(walkedNames, names);
    QCOMPARE(walkedBytes, images);
}

void tst_SampleReads::cleanup()
{
    qunsetenv("VYR_EDID_SAMPLES");
}

QTEST_GUILESS_MAIN(tst_SampleReads)
#include "tst_samplereads.moc"
