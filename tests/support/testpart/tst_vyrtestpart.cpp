/*
 * Runs vyrtestpart over the fixture program as a child process and judges it by exit code and
 * merged output. partsRunEveryRowOnce runs the whole fixture once, then each expected part, and
 * requires the parts' rows together to equal the whole run's, then runs --check on the same parts.
 * endsAs runs one part or --check per row and requires both the expected exit code and a piece of
 * the output.
 */
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

// vyrtestpart, which runs one part of a test's data rows, over a small Qt Test (partfixture.cpp):
// its parts together run every row of the whole test exactly once, rows that cannot be run
// alone and parts that are not well formed are refused, and a part ends as its rows end.

namespace {

struct Run
{
    int exitCode = -1; // -1: it crashed or did not end
    QString output;    // standard and error output
};

// Runs a program with the fixture's variables ("NAME=value") added to the environment.
Run run(const QString &program, const QStringList &arguments, const QStringList &environment)
{
    QProcess process;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    // Each variable splits at its first '=': the value keeps any later '=' characters.
    for (const QString &variable : environment)
        variables.insert(variable.section(QLatin1Char('='), 0, 0),
                         variable.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(variables);
    // vyrtestpart writes its own messages to stderr, so merging lets one readAll() collect them
    // with the fixture's Qt Test log.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // Only a guard against a hang: the fixture's rows take no time.
    const bool ended = process.waitForFinished(300000);
    if (!ended)
        process.kill();
    Run result;
    result.output = QString::fromLocal8Bit(process.readAll());
    // A crash, a kill after the timeout or a failure to start leaves exitCode at -1, which no row
    // expects.
    if (ended && process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    return result;
}

Run runPart(const QString &part, const QStringList &parts, const QStringList &environment = {})
{
    return run(QStringLiteral(VYR_TESTPART),
               QStringList{part} + parts
                   + QStringList{QStringLiteral("--"), QStringLiteral(VYR_PART_FIXTURE)},
               environment);
}

// The rows that ran, as Qt Test names them ("rows(a)", "plain()"), sorted.
QStringList ranRows(const QString &output)
{
    // Only PASS and FAIL! result lines count; the capture keeps the row in parentheses, such as
    // "rows(short read, 1 byte)", since .* runs to the line's end.
    static const QRegularExpression line(
        QStringLiteral("^(?:PASS|FAIL!) +: tst_PartFixture::(\\w+\\(.*\\))$"),
        QRegularExpression::MultilineOption);
    QStringList rows;
    for (auto it = line.globalMatch(output); it.hasNext();) {
        const QString row = it.next().captured(1);
        // Every process, whole or part, runs these two, so counting them would make the parts'
        // union differ from the whole run.
        if (row != QLatin1String("initTestCase()") && row != QLatin1String("cleanupTestCase()"))
            rows << row;
    }
    rows.sort();
    return rows;
}

} // namespace

class tst_VyrTestPart : public QObject
{
    Q_OBJECT

private slots:
    void partsRunEveryRowOnce_data();
    void partsRunEveryRowOnce();
    void endsAs_data();
    void endsAs();
};

void tst_VyrTestPart::partsRunEveryRowOnce_data()
{
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<QString>("rows"); // VYR_PART_ROWS; null for the fixture's a..g
    // Per part, "name: the rows it runs".
    QTest::addColumn<QStringList>("expected");
    // Rows a..g, then plain(), are dealt in turn: a, d, g to 1; b, e, plain() to 2 (plain() is
    // index 7, and 7 % 3 + 1 = 2); c, f to 3; sorting puts plain() first.
    QTest::newRow("three shares, in turn")
        << QStringList{"3"} << QString()
        << QStringList{"1: rows(a) rows(d) rows(g)", "2: plain() rows(b) rows(e)",
                       "3: rows(c) rows(f)"};
    QTest::newRow("rows named with blanks and colons")
        << QStringList{"2"} << QStringLiteral("short read, 1 byte|CEA tag 0: add|x")
        << QStringList{"1: rows(short read, 1 byte) rows(x)", "2: plain() rows(CEA tag 0: add)"};
    // Selectors are "rows:a" and "plain": [ab]$ takes rows:a and rows:b, so [bc]$ gets only
    // rows:c; rest gets d..g.
    QTest::newRow("by expression, the first that matches, the rest")
        << QStringList{"ab=:[ab]$", "bc=:[bc]$", "plain=^plain$", "rest"} << QString()
        << QStringList{"ab: rows(a) rows(b)", "bc: rows(c)", "plain: plain()",
                       "rest: rows(d) rows(e) rows(f) rows(g)"};
    // a, b and plain() go to parts 1, 2, 3; part 4 runs nothing and passes, but --check fails.
    QTest::newRow("more shares than rows: one passes with none")
        << QStringList{"4"} << QStringLiteral("a|b")
        << QStringList{"1: rows(a)", "2: rows(b)", "3: plain()", "4: "};
}

void tst_VyrTestPart::partsRunEveryRowOnce()
{
    QFETCH(QStringList, parts);
    QFETCH(QString, rows);
    QFETCH(QStringList, expected);
    QStringList environment;
    // A null value leaves VYR_PART_ROWS unset; an empty one would set it and give one row with an
    // empty name.
    if (!rows.isNull())
        environment << QStringLiteral("VYR_PART_ROWS=") + rows;
    const Run whole = run(QStringLiteral(VYR_PART_FIXTURE), {}, environment);
    QCOMPARE(whole.exitCode, 0);
    QStringList ranByParts;
    for (const QString &entry : expected) {
        // section() stops at the first ": ", so a row name holding one, as in "CEA tag 0: add",
        // leaves the part name intact.
        const QString name = entry.section(QStringLiteral(": "), 0, 0);
        const Run part = runPart(name, parts, environment);
        QVERIFY2(part.exitCode == 0, qPrintable(part.output));
        const QStringList ran = ranRows(part.output);
        QCOMPARE(name + QStringLiteral(": ") + ran.join(QLatin1Char(' ')), entry);
        ranByParts += ran;
    }
    ranByParts.sort();
    // Equal sorted lists mean each row of the whole run ran in exactly one part.
    QCOMPARE(ranByParts, ranRows(whole.output));
    // The check passes when every part gets a row.
    const bool partWithoutRows = std::any_of(expected.cbegin(), expected.cend(),
                                             [](const QString &e) { return e.endsWith(": "); });
    // An entry ending in ": " is a part with no rows, and then --check must exit 1.
    QCOMPARE(runPart(QStringLiteral("--check"), parts, environment).exitCode,
             partWithoutRows ? 1 : 0);
}

void tst_VyrTestPart::endsAs_data()
{
    QTest::addColumn<QString>("part"); // or --check
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    const QStringList sameName{"VYR_PART_ROWS=a|b|a"};
    // Rows a|b|a give a second "rows:a" selector, refused with 1 both under --check and in a part.
    QTest::newRow("two rows of one name, checked")
        << "--check" << QStringList{"2"} << sameName << 1 << "rows:a: two data rows of this name";
    QTest::newRow("two rows of one name, in a part")
        << "2" << QStringList{"2"} << sameName << 1 << "rows:a: two data rows of this name";
    QTest::newRow("a row without a name")
        << "--check" << QStringList{"2"} << QStringList{"VYR_PART_ROWS=a||b"} << 1
        << "rows: a data row without a name";
    QTest::newRow("a global data table")
        << "1" << QStringList{"2"} << QStringList{"VYR_PART_GLOBAL=1"} << 1
        << "the rows of a global data table are not shared out";
    QTest::newRow("a share without rows")
        << "--check" << QStringList{"9"} << QStringList() << 1 << "part 9 gets no row";
    QTest::newRow("an expression that matches nothing")
        << "--check" << QStringList{"none=^nothing", "rest"} << QStringList() << 1
        << "part none gets no row";
    // Badly formed parts exit 2, before the fixture is listed; problems found in the rows, or a
    // part without rows, exit 1.
    QTest::newRow("not an expression")
        << "x" << QStringList{"x=(", "rest"} << QStringList() << 2 << "not a regular expression";
    QTest::newRow("no part for the rest") << "--check" << QStringList{"x=a", "y=b"} << QStringList()
                                          << 2 << "exactly one part without an expression";
    QTest::newRow("two parts for the rest")
        << "--check" << QStringList{"x=a", "r", "s"} << QStringList() << 2
        << "exactly one part without an expression";
    QTest::newRow("a name twice") << "--check" << QStringList{"x=a", "x=b", "r"} << QStringList()
                                  << 2 << "each given once";
    QTest::newRow("one share") << "1" << QStringList{"1"} << QStringList() << 2
                               << "2 parts or more, not 1";
    QTest::newRow("a part not given")
        << "4" << QStringList{"3"} << QStringList() << 2 << "no part '4' among 1, 2, 3";
    // Rows a..g and plain(): b is in part 2 of 2, c in part 1.
    QTest::newRow("a failing row fails its part")
        << "2" << QStringList{"2"} << QStringList{"VYR_PART_FAIL=b"} << 1
        << "FAIL!  : tst_PartFixture::rows(b)";
    QTest::newRow("and not the other") << "1" << QStringList{"2"} << QStringList{"VYR_PART_FAIL=b"}
                                       << 0 << "PASS   : tst_PartFixture::rows(c)";
    // abort() in row c, in part 1 of 2, ends the fixture abnormally, which vyrtestpart reports as
    // crashed with 1.
    QTest::newRow("a crashing row fails its part")
        << "1" << QStringList{"2"} << QStringList{"VYR_PART_CRASH=c"} << 1 << "crashed";
}

void tst_VyrTestPart::endsAs()
{
    QFETCH(QString, part);
    QFETCH(QStringList, parts);
    QFETCH(QStringList, environment);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const Run result = runPart(part, parts, environment);
    QVERIFY2(result.exitCode == exitCode && result.output.contains(message),
             qPrintable(QStringLiteral("exit code %1, expected %2 and '%3':\n%4")
                            .arg(result.exitCode)
                            .arg(exitCode)
                            .arg(message, result.output)));
}

QTEST_GUILESS_MAIN(tst_VyrTestPart)
#include "tst_vyrtestpart.moc"
