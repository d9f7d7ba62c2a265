#include <QTest>

#include <cstdlib>

// A Qt Test whose rows vyrtestpart's test shares out. rows() has one data row per name in
// VYR_PART_ROWS (names split at '|'; a..g when unset), plain() has no data. The row named by
// VYR_PART_FAIL fails, the one named by VYR_PART_CRASH ends the process; VYR_PART_GLOBAL adds a
// global data table.
class tst_PartFixture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data();
    void rows_data();
    void rows();
    void plain();
};

void tst_PartFixture::initTestCase_data()
{
    if (qEnvironmentVariableIsEmpty("VYR_PART_GLOBAL"))
        return;
    QTest::addColumn<int>("global");
    QTest::newRow("first") << 1;
    QTest::newRow("second") << 2;
}

void tst_PartFixture::rows_data()
{
    QTest::addColumn<QString>("name");
    const QString names = qEnvironmentVariableIsSet("VYR_PART_ROWS")
                              ? qEnvironmentVariable("VYR_PART_ROWS")
                              : QStringLiteral("a|b|c|d|e|f|g");
    for (const QString &name : names.split(QLatin1Char('|')))
        QTest::newRow(qPrintable(name)) << name;
}

void tst_PartFixture::rows()
{
    QFETCH(QString, name);
    if (!name.isEmpty() && name == qEnvironmentVariable("VYR_PART_CRASH"))
        std::abort();
    QVERIFY2(name.isEmpty() || name != qEnvironmentVariable("VYR_PART_FAIL"), qPrintable(name));
}

void tst_PartFixture::plain()
{}

QTEST_GUILESS_MAIN(tst_PartFixture)
#include "partfixture.moc"
