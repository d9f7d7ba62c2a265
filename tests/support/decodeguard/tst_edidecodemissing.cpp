#include "decodeentries.h"
#include "vyrtestutil.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The kit's rule for checks against edid-decode, over a small Qt Test (decodefixture.cpp) run with
// a PATH that holds no edid-decode (an empty folder; the fixture's PATH alone, no other test's):
// a check that runs it through any entry of the kit without skipping first fails, once per row,
// with the reason and the fix, and never passes; one behind VYR_REQUIRE_EDID_DECODE() skips.
class tst_EdidDecodeMissing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void unguardedCheckFailsWithReason_data();
    void unguardedCheckFailsWithReason();
    void guardedCheckSkips();

private:
    QString m_output;
    int m_exitCode = -1;
};

void tst_EdidDecodeMissing::initTestCase()
{
    QTemporaryDir emptyPath;
    QVERIFY(emptyPath.isValid());
    QProcess fixture;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), emptyPath.path());
    fixture.setProcessEnvironment(environment);
    fixture.setProcessChannelMode(QProcess::MergedChannels);
    fixture.start(QStringLiteral(VYR_DECODE_FIXTURE), QStringList{});
    // Only a guard against a hang: the fixture runs no program.
    const bool ended = fixture.waitForFinished(300000);
    if (!ended)
        fixture.kill();
    m_output = QString::fromLocal8Bit(fixture.readAll());
    QVERIFY2(ended && fixture.exitStatus() == QProcess::NormalExit, qPrintable(m_output));
    m_exitCode = fixture.exitCode();
}

void tst_EdidDecodeMissing::unguardedCheckFailsWithReason_data()
{
    addDecodeEntryRows();
}

void tst_EdidDecodeMissing::unguardedCheckFailsWithReason()
{
    QFETCH(QString, entry);
    const QString row = QStringLiteral("tst_DecodeFixture::unguarded(%1)").arg(entry);
    const QString reason = QString::fromLatin1(VyrTest::edidDecodeMissing);
    QVERIFY2(reason.contains(QLatin1String("VYR_REQUIRE_EDID_DECODE()")), qPrintable(reason));
    QVERIFY2(m_exitCode > 0, qPrintable(m_output));
    QVERIFY2(!m_output.contains(QLatin1String("PASS   : ") + row), qPrintable(m_output));
    // The entry ran edid-decode twice in the row: the reason is told once.
    const QRegularExpression failure(
        QStringLiteral("^FAIL!  : %1 %2$")
            .arg(QRegularExpression::escape(row), QRegularExpression::escape(reason)),
        QRegularExpression::MultilineOption);
    int told = 0;
    for (auto it = failure.globalMatch(m_output); it.hasNext(); it.next())
        ++told;
    QVERIFY2(told == 1, qPrintable(m_output));
}

void tst_EdidDecodeMissing::guardedCheckSkips()
{
    QVERIFY2(m_output.contains(QLatin1String(
                 "SKIP   : tst_DecodeFixture::guarded() edid-decode is not installed\n")),
             qPrintable(m_output));
}

QTEST_GUILESS_MAIN(tst_EdidDecodeMissing)
#include "tst_edidecodemissing.moc"
