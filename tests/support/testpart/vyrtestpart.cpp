// vyrtestpart: runs one part of the data rows of a Qt Test executable, so that CTest runs a long
// test as several shorter ones side by side; or checks how the parts share out the rows.
// vyr_add_qtest(... PARTS ...) registers it in place of the test (cmake/VyrHelpers.cmake).
//
//   vyrtestpart <part> <parts...> -- <test command...>
//   vyrtestpart --check <parts...> -- <test command...>
//
// The rows are what `<test command> -datatags` lists: each data row of each test function, run
// alone by the selector "function:row", and each function without data, run by its name.
// <parts...> shares them out in one of two ways:
//   N                    (a number, 2 or more) the rows in turn to parts 1, 2, ..., N, 1, 2, ...:
//                        the parts stay about even whatever the rows are named;
//   name=regex... name   a row goes to the first part whose regular expression matches its
//                        selector anywhere, a row that none matches to the one part named
//                        without an expression.
// Either way a new row lands in exactly one part without any list naming it.
//
// A part runs the test command once with its rows' selectors and ends as it ends; a part with no
// rows passes at once. --check fails when the parts are not well formed or a part gets no row.
// Both fail on a row that Qt Test cannot run alone: a second row of one function with the same
// name (a selector runs only the first), a row without a name (its selector runs every row), and
// the rows of a global data table (initTestCase_data()), which no part shares out.

#include <QCoreApplication>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <cstdio>

namespace {

// One row as -datatags lists it.
struct Row
{
    QString function;
    QString tag;
    bool hasData = false; // the function has data rows; tag names this one

    QString selector() const { return hasData ? function + QLatin1Char(':') + tag : function; }
};

struct Part
{
    QString name;
    QRegularExpression expression; // empty for the part of the rows no expression matches
};

void say(const QString &text)
{
    std::fprintf(stderr, "vyrtestpart: %s\n", qPrintable(text));
}

// The parts given on the command line; empty with error set when they are not well formed.
class Parts
{
public:
    bool parse(const QStringList &words, QString *error);
    QStringList names() const;
    // The name of the part that row number index, row, belongs to.
    QString partOf(const Row &row, int index) const;

private:
    int m_shares = 0;
    QList<Part> m_named;
};

bool Parts::parse(const QStringList &words, QString *error)
{
    bool isNumber = false;
    const int shares = words.size() == 1 ? words.first().toInt(&isNumber) : 0;
    if (isNumber) {
        m_shares = shares;
        if (shares < 2)
            *error = QStringLiteral("a test is shared into 2 parts or more, not %1").arg(shares);
        return shares >= 2;
    }
    static const QRegularExpression goodName(QStringLiteral("^[A-Za-z0-9_-]+$"));
    QSet<QString> seen;
    int rest = 0;
    for (const QString &word : words) {
        const int equals = word.indexOf(QLatin1Char('='));
        Part part{word.left(equals), {}};
        if (equals >= 0) {
            part.expression.setPattern(word.mid(equals + 1));
            if (!part.expression.isValid() || part.expression.pattern().isEmpty()) {
                *error =
                    QStringLiteral("part %1: not a regular expression: '%2' (%3)")
                        .arg(part.name, part.expression.pattern(), part.expression.errorString());
                return false;
            }
        } else {
            ++rest;
        }
        if (!goodName.match(part.name).hasMatch() || seen.contains(part.name)) {
            *error = QStringLiteral("part names are letters, digits, '_' and '-', each given "
                                    "once: '%1'")
                         .arg(part.name);
            return false;
        }
        seen.insert(part.name);
        m_named.append(part);
    }
    if (rest != 1 || m_named.size() < 2) {
        *error = QStringLiteral("give a number of parts, or parts name=regex and exactly one part "
                                "without an expression for the rows none matches");
        return false;
    }
    return true;
}

QStringList Parts::names() const
{
    QStringList names;
    for (int share = 1; share <= m_shares; ++share)
        names << QString::number(share);
    for (const Part &part : m_named)
        names << part.name;
    return names;
}

QString Parts::partOf(const Row &row, int index) const
{
    if (m_shares > 0)
        return QString::number(index % m_shares + 1);
    QString rest;
    for (const Part &part : m_named) {
        if (part.expression.pattern().isEmpty())
            rest = part.name;
        else if (part.expression.match(row.selector()).hasMatch())
            return part.name;
    }
    return rest;
}

// Lists the rows of the test command; false with error set when it cannot, or when a row
// cannot be run alone.
bool listRows(const QStringList &command, QList<Row> *rows, QString *error)
{
    QProcess test;
    test.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    test.start(command.first(), command.mid(1) << QStringLiteral("-datatags"));
    if (!test.waitForFinished(-1) || test.exitStatus() != QProcess::NormalExit
        || test.exitCode() != 0) {
        *error = QStringLiteral("%1 -datatags did not list the rows (%2)")
                     .arg(command.join(QLatin1Char(' ')), test.errorString());
        return false;
    }
    const QStringList lines =
        QString::fromLocal8Bit(test.readAllStandardOutput()).split(QLatin1Char('\n'));
    QString testClass;
    QSet<QString> seen;
    QStringList problems;
    for (const QString &line : lines) {
        if (line.isEmpty())
            continue;
        // "<class> <function>", or "<class> <function> <row>" (the row may hold blanks).
        const int first = line.indexOf(QLatin1Char(' '));
        const int second = first < 0 ? -1 : line.indexOf(QLatin1Char(' '), first + 1);
        if (testClass.isEmpty())
            testClass = line.left(first);
        if (first <= 0 || line.left(first) != testClass) {
            *error = QStringLiteral("not a line of -datatags: '%1'").arg(line);
            return false;
        }
        Row row;
        row.function = second < 0 ? line.mid(first + 1) : line.mid(first + 1, second - first - 1);
        row.hasData = second >= 0;
        row.tag = second < 0 ? QString() : line.mid(second + 1);
        if (row.tag.contains(QLatin1String("__global__")))
            problems << QStringLiteral("%1: the rows of a global data table are not shared out")
                            .arg(row.selector());
        else if (row.hasData && row.tag.isEmpty())
            problems << QStringLiteral("%1: a data row without a name cannot be run alone")
                            .arg(row.function);
        else if (seen.contains(row.selector()))
            problems << QStringLiteral("%1: two data rows of this name; only the first can be run")
                            .arg(row.selector());
        seen.insert(row.selector());
        rows->append(row);
    }
    if (!problems.isEmpty()) {
        *error = problems.join(QLatin1Char('\n'));
        return false;
    }
    if (rows->isEmpty()) {
        *error = QStringLiteral("%1 -datatags listed nothing").arg(command.join(QLatin1Char(' ')));
        return false;
    }
    return true;
}

int usage()
{
    say(QStringLiteral("usage: vyrtestpart <part>|--check <N | name=regex... name> -- "
                       "<test command...>"));
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const int dashes = args.indexOf(QStringLiteral("--"));
    if (args.size() < 3 || dashes < 2 || dashes + 1 >= args.size())
        return usage();
    const QString chosen = args.first();
    const QStringList command = args.mid(dashes + 1);
    Parts parts;
    QString error;
    if (!parts.parse(args.mid(1, dashes - 1), &error)) {
        say(error);
        return 2;
    }
    const bool check = chosen == QLatin1String("--check");
    if (!check && !parts.names().contains(chosen)) {
        say(QStringLiteral("no part '%1' among %2").arg(chosen, parts.names().join(", ")));
        return 2;
    }

    QList<Row> rows;
    if (!listRows(command, &rows, &error)) {
        say(error);
        return 1;
    }
    QMap<QString, QStringList> selectors; // part -> the selectors of its rows
    for (int i = 0; i < rows.size(); ++i)
        selectors[parts.partOf(rows.at(i), i)] << rows.at(i).selector();

    if (check) {
        bool ok = true;
        for (const QString &name : parts.names()) {
            std::printf("part %s: %d of %d rows\n", qPrintable(name),
                        int(selectors.value(name).size()), int(rows.size()));
            if (selectors.value(name).isEmpty()) {
                say(QStringLiteral("part %1 gets no row").arg(name));
                ok = false;
            }
        }
        return ok ? 0 : 1;
    }

    const QStringList mine = selectors.value(chosen);
    std::printf("part %s: %d of %d rows\n", qPrintable(chosen), int(mine.size()), int(rows.size()));
    std::fflush(stdout);
    if (mine.isEmpty())
        return 0;
    QProcess test;
    test.setProcessChannelMode(QProcess::ForwardedChannels);
    test.start(command.first(), command.mid(1) + mine);
    test.waitForFinished(-1);
    if (test.error() == QProcess::FailedToStart) {
        say(QStringLiteral("%1 did not start: %2").arg(command.first(), test.errorString()));
        return 1;
    }
    if (test.exitStatus() != QProcess::NormalExit) {
        say(QStringLiteral("%1 crashed").arg(command.first()));
        return 1;
    }
    return test.exitCode();
}
