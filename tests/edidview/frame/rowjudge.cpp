#include "rowjudge.h"

#include "decodeserver.h"
#include "vyrtestutil.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace RowJudge {

QString familyName(Family family)
{
    switch (family) {
    case Family::Base:
        return QStringLiteral("base block");
    case Family::Cea:
        return QStringLiteral("CTA-861");
    case Family::DisplayId:
        return QStringLiteral("DisplayID");
    case Family::DiExt:
        return QStringLiteral("DI-EXT");
    case Family::Vtb:
        return QStringLiteral("VTB-EXT");
    }
    return {};
}

namespace {

QRegularExpression pattern(const QString &text)
{
    QRegularExpression expression(text);
    if (!expression.isValid())
        qFatal("RowJudge: bad pattern '%s': %s", qPrintable(text),
               qPrintable(expression.errorString()));
    return expression;
}

QRegularExpression anchored(const QString &rows)
{
    return pattern(QStringLiteral("^(?:%1)$").arg(rows));
}

} // namespace

QList<Bits> wholeBytes(int first, int last)
{
    QList<Bits> bits;
    for (int byte = first; byte <= last; ++byte)
        bits << Bits{byte, 0xFF};
    return bits;
}

Kind Kind::withBits(const QList<Bits> &fieldBits, int strideBytes) const
{
    Kind kind = *this;
    kind.bits = fieldBits;
    kind.stride = strideBytes;
    return kind;
}

Kind Kind::from(const Anchors &entries) const
{
    Kind kind = *this;
    kind.anchors = entries;
    return kind;
}

Kind Kind::quietFor(const QString &words) const
{
    Kind kind = *this;
    kind.quiet = words;
    return kind;
}

Kind Kind::echoedBy(const QString &words) const
{
    Kind kind = *this;
    kind.echo = QRegularExpression(words);
    return kind;
}

Kind decoded(const QString &rows, const QString &own, const QString &also)
{
    Kind kind;
    kind.rows = anchored(rows);
    kind.own = pattern(own);
    kind.also = pattern(also);
    return kind;
}

Kind located(const QString &rows, const QList<Bits> &bits, int stride)
{
    Kind kind;
    kind.rows = anchored(rows);
    return kind.withBits(bits, stride);
}

Kind shown(const QString &rows)
{
    Kind kind;
    kind.rows = anchored(rows);
    kind.how = Kind::How::Shown;
    return kind;
}

Kind unjudged(const QString &rows)
{
    Kind kind;
    kind.rows = anchored(rows);
    kind.how = Kind::How::Unjudged;
    return kind;
}

QList<Kind> unjudged(const QList<Kind> &kinds)
{
    QList<Kind> result;
    for (const Kind &kind : kinds) {
        Kind row;
        row.rows = kind.rows;
        row.how = kind.how == Kind::How::Shown ? Kind::How::Shown : Kind::How::Unjudged;
        result << row;
    }
    return result;
}

Anchors descriptorsTagged(int tag)
{
    return [tag](const QByteArray &block) {
        QList<int> found;
        for (int at = 54; at + 18 <= 126 && at + 18 <= block.size(); at += 18) {
            if (block.at(at) == 0 && block.at(at + 1) == 0 && quint8(block.at(at + 3)) == tag)
                found << at;
        }
        return found;
    };
}

QList<Table> allTables()
{
    return baseTables() + ceaTables() + displayIdTables() + diExtTables() + vtbTables();
}

// ---- The decoder's report ----

namespace {

QString simplified(const QString &line)
{
    return line.simplified();
}

// The number n of a block's heading "Block n, ...".
int blockNumber(const QString &heading)
{
    return heading.section(QLatin1Char(' '), 1, 1).remove(QLatin1Char(',')).toInt();
}

int indentOf(const QString &line)
{
    int indent = 0;
    while (indent < line.size() && line.at(indent) == QLatin1Char(' '))
        ++indent;
    return indent;
}

// The report without its lines from line on.
void cutAt(Report &report, int line)
{
    report.lines = report.lines.mid(0, line);
    report.contexts = report.contexts.mid(0, line);
    report.indents = report.indents.mid(0, line);
}

} // namespace

Found find(const QList<Table> &tables, Family family, const QString &labels)
{
    // A control beyond a row's first goes only by kinds that name a control.
    static const QRegularExpression control(QStringLiteral(" #[a-z]+\\d+$"));
    const bool ofControl = control.match(labels).hasMatch();
    for (const Table &table : tables) {
        if (table.family != family)
            continue;
        for (const Kind &kind : table.kinds) {
            if (ofControl && !kind.rows.pattern().contains(QLatin1String(" #")))
                continue;
            QRegularExpressionMatch match = kind.rows.match(labels);
            if (match.hasMatch())
                return {&table, &kind, match};
        }
    }
    return {};
}

Report decode(const QByteArray &image)
{
    int exitCode = -1;
    const QString text = decoderOutput(image, &exitCode);
    // A crash (no exit code) cut the report short.
    return read(text, exitCode >= 0);
}

Report read(const QString &text, bool finished)
{
    Report report;
    report.ran = !text.isEmpty();
    const QStringList raw = text.split(QLatin1Char('\n'));
    // The blocks lie between the first two separators of many dashes after the hex dump... and
    // the last: every block is followed by one, then come the failures and warnings.
    static const QRegularExpression separator(QStringLiteral("^-{8,}$"));
    static const QRegularExpression checksum(QStringLiteral("^\\s*Checksum: 0x"));
    int at = 0;
    while (at < raw.size() && !separator.match(raw.at(at)).hasMatch())
        ++at;
    QList<QPair<int, QString>> open; // the lines the next line may sit under, by indent
    int block = 0;
    for (++at; at < raw.size(); ++at) {
        const QString &line = raw.at(at);
        if (separator.match(line).hasMatch()) {
            // A block ends with a separator; what follows a separator that no block heading
            // follows is the closing summary.
            int next = at + 1;
            while (next < raw.size() && raw.at(next).trimmed().isEmpty())
                ++next;
            if (next >= raw.size() || !raw.at(next).startsWith(QLatin1String("Block ")))
                break;
            continue;
        }
        if (line.trimmed().isEmpty())
            continue;
        if (line.startsWith(QLatin1String("Block ")))
            block = blockNumber(line);
        if (checksum.match(line).hasMatch()) {
            if (line.contains(QLatin1String("should be")))
                report.badChecksums.insert(block);
            continue;
        }
        const int indent = indentOf(line);
        while (!open.isEmpty() && open.last().first >= indent)
            open.removeLast();
        QStringList context;
        for (const auto &up : open)
            context << up.second;
        report.lines << simplified(line);
        report.indents << indent;
        report.contexts << context.join(QStringLiteral(" > "));
        open.append({indent, simplified(line)});
    }
    if (!finished && report.ran) {
        // The last block edid-decode began is cut short: it goes, with what follows it. Its
        // heading may be cut short as well ("Block 2"), so it is the last line that begins like
        // one, whatever its number.
        int cut = int(report.lines.size());
        while (cut > 0
               && !(report.indents.at(cut - 1) == 0
                    && report.lines.at(cut - 1).startsWith(QLatin1String("Block "))))
            --cut;
        if (cut > 0) {
            --cut;
            report.stoppedIn = blockNumber(report.lines.at(cut));
        } else {
            report.stoppedIn = 0;
        }
        cutAt(report, cut);
    }
    return report;
}

int headingLine(const Report &report, int number)
{
    const QString heading = QStringLiteral("Block %1, ").arg(number);
    int line = 0;
    while (line < report.lines.size()
           && !(report.indents.at(line) == 0 && report.lines.at(line).startsWith(heading)))
        ++line;
    return line;
}

// ---- The changes between two reports ----

namespace {

// A longest common subsequence of two sequences of numbers, by Myers' O((N+M)D) algorithm in
// linear space (E. W. Myers, "An O(ND) Difference Algorithm and Its Variations", 1986, 4b):
// each half of the shortest edit script is found from the middle snake, where a forward and a
// reverse search meet. Time grows with the length of the sequences times the number of elements
// that differ, memory with the length alone: the reports of an image that edid-decode reads past
// its end (or prints garbage for) stay cheap to compare.
class CommonSubsequence
{
public:
    CommonSubsequence(const std::vector<int> &a, const std::vector<int> &b)
        : m_a(a)
        , m_b(b)
        , m_kept(a.size(), -1)
        , m_forward(a.size() + b.size() + 3)
        , m_reverse(a.size() + b.size() + 3)
    {
        match(0, int(a.size()), 0, int(b.size()));
    }

    // For each element of a, the index in b it is kept as (-1: not kept).
    const std::vector<int> &kept() const { return m_kept; }

private:
    struct Snake
    {
        int x0, y0, x1, y1; // from (x0, y0) to (x1, y1), offsets in the ranges matched
    };

    bool same(int i, int j) const { return m_a[size_t(i)] == m_b[size_t(j)]; }

    void match(int aLow, int aHigh, int bLow, int bHigh)
    {
        while (aLow < aHigh && bLow < bHigh && same(aLow, bLow))
            m_kept[size_t(aLow++)] = bLow++;
        while (aLow < aHigh && bLow < bHigh && same(aHigh - 1, bHigh - 1))
            m_kept[size_t(--aHigh)] = --bHigh;
        if (aLow == aHigh || bLow == bHigh)
            return;
        // With the ends trimmed and both ranges left, the script takes two edits or more: each
        // side of the middle snake is a smaller problem.
        const Snake snake = middleSnake(aLow, aHigh, bLow, bHigh);
        match(aLow, aLow + snake.x0, bLow, bLow + snake.y0);
        for (int k = 0; k < snake.x1 - snake.x0; ++k)
            m_kept[size_t(aLow + snake.x0 + k)] = bLow + snake.y0 + k;
        match(aLow + snake.x1, aHigh, bLow + snake.y1, bHigh);
    }

    // A search's furthest x on diagonal k (x - y = k); the array holds k from -size/2 on.
    static int &at(std::vector<int> &v, int k) { return v[size_t(k + int(v.size()) / 2)]; }

    // Extends a search by one edit onto diagonal k (d edits in all): from the further of the
    // diagonals beside it, then along elements equal(x, y) (offsets in ranges of n and m
    // elements). Where the snake ends goes to v; the snake is returned.
    template <typename Equal>
    static Snake extend(std::vector<int> &v, int k, int d, int n, int m, Equal equal)
    {
        const int x0 =
            k == -d || (k != d && at(v, k - 1) < at(v, k + 1)) ? at(v, k + 1) : at(v, k - 1) + 1;
        const int y0 = x0 - k;
        int x = x0;
        int y = y0;
        while (x < n && y < m && equal(x, y)) {
            ++x;
            ++y;
        }
        at(v, k) = x;
        return {x0, y0, x, y};
    }

    Snake middleSnake(int aLow, int aHigh, int bLow, int bHigh)
    {
        const int n = aHigh - aLow;
        const int m = bHigh - bLow;
        const int delta = n - m;
        const bool odd = delta % 2 != 0;
        // The reverse search runs forward over both ranges read from their ends; its diagonal k
        // is diagonal delta - k of the forward search.
        const auto forward = [&](int x, int y) { return same(aLow + x, bLow + y); };
        const auto reverse = [&](int x, int y) { return same(aHigh - 1 - x, bHigh - 1 - y); };
        at(m_forward, 1) = 0;
        at(m_reverse, 1) = 0;
        for (int d = 0; d <= (n + m + 1) / 2; ++d) {
            for (int k = -d; k <= d; k += 2) {
                const Snake snake = extend(m_forward, k, d, n, m, forward);
                if (odd && delta - k >= -(d - 1) && delta - k <= d - 1
                    && snake.x1 + at(m_reverse, delta - k) >= n)
                    return snake;
            }
            for (int k = -d; k <= d; k += 2) {
                const Snake snake = extend(m_reverse, k, d, n, m, reverse);
                if (!odd && delta - k >= -d && delta - k <= d
                    && snake.x1 + at(m_forward, delta - k) >= n)
                    return {n - snake.x1, m - snake.y1, n - snake.x0, m - snake.y0};
            }
        }
        return {0, 0, 0, 0}; // not reached: the searches meet by d = (n + m + 1) / 2
    }

    const std::vector<int> &m_a;
    const std::vector<int> &m_b;
    std::vector<int> m_kept;
    std::vector<int> m_forward;
    std::vector<int> m_reverse;
};

// A longest common subsequence of a and b: for each element of a, the index in b it is kept as
// (-1: not kept). Equal strings compare as equal numbers.
std::vector<int> keptAs(const QStringList &a, const QStringList &b)
{
    QHash<QString, int> numbers;
    const auto numbered = [&numbers](const QStringList &texts) {
        std::vector<int> result;
        result.reserve(size_t(texts.size()));
        for (const QString &text : texts) {
            auto number = numbers.constFind(text);
            if (number == numbers.constEnd())
                number = numbers.insert(text, int(numbers.size()));
            result.push_back(number.value());
        }
        return result;
    };
    return RowJudge::commonSubsequence(numbered(a), numbered(b));
}

QString mark(const QString &old, const QString &now)
{
    return QStringLiteral("«%1→%2»").arg(old, now);
}

QString withContext(const QString &context, const QString &line)
{
    return context.isEmpty() ? line : context + QStringLiteral(" > ") + line;
}

// The changes of one line that changed in place: one string per changed run of words.
QStringList lineChanges(const QString &context, const QString &old, const QString &now)
{
    const QStringList a = old.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList b = now.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const std::vector<int> kept = keptAs(a, b);
    // Runs: between kept words, the words of a and of b that were not kept.
    struct Run
    {
        int bFirst;
        QStringList removed;
        QStringList added;
    };
    QList<Run> runs;
    int i = 0;
    int j = 0;
    while (i < a.size() || j < b.size()) {
        Run run{j, {}, {}};
        while (i < a.size() && kept[size_t(i)] < 0)
            run.removed << a.at(i++);
        const int until = i < a.size() ? kept[size_t(i)] : int(b.size());
        while (j < until)
            run.added << b.at(j++);
        if (run.removed.size() == run.added.size()) {
            // Words that changed one for one are a run each: "1920x1080 60.000000" that
            // became "1921x1080 59.972740" changed a size and a rate.
            for (int k = 0; k < run.removed.size(); ++k)
                runs << Run{run.bFirst + k, {run.removed.at(k)}, {run.added.at(k)}};
        } else {
            runs << run;
        }
        if (i < a.size()) {
            ++i;
            ++j;
        }
    }
    // One string per run: the words of b with that run marked and the others at their new words.
    QStringList result;
    for (int r = 0; r < runs.size(); ++r) {
        QStringList words;
        int k = 0;
        for (int at = 0; at < b.size() || k < runs.size();) {
            if (k < runs.size() && runs.at(k).bFirst == at) {
                if (k == r)
                    words << mark(runs.at(k).removed.join(QLatin1Char(' ')),
                                  runs.at(k).added.join(QLatin1Char(' ')));
                else
                    words += runs.at(k).added;
                at += int(runs.at(k).added.size());
                ++k;
                continue;
            }
            words << b.at(at++);
        }
        result << withContext(context, words.join(QLatin1Char(' ')));
    }
    return result;
}

// The first word of a line, its name ("Hfront", "Made", "DTD").
QString keyOf(const QString &line)
{
    return line.section(QLatin1Char(' '), 0, 0);
}

} // namespace

std::vector<int> commonSubsequence(const std::vector<int> &a, const std::vector<int> &b)
{
    return CommonSubsequence(a, b).kept();
}

QList<Change> changeList(const Report &before, const Report &after)
{
    // Lines compare with their indent, not with what they sit under: the porch lines of a
    // timing whose summary line changed did not change.
    QStringList a;
    QStringList b;
    for (int i = 0; i < before.lines.size(); ++i)
        a << QString(before.indents.at(i), QLatin1Char(' ')) + before.lines.at(i);
    for (int i = 0; i < after.lines.size(); ++i)
        b << QString(after.indents.at(i), QLatin1Char(' ')) + after.lines.at(i);
    const std::vector<int> kept = keptAs(a, b);
    QList<Change> result;
    int i = 0;
    int j = 0;
    while (i < a.size() || j < b.size()) {
        // One hunk: the lines of a and of b between two kept lines.
        QList<int> gone;
        QList<int> came;
        while (i < a.size() && kept[size_t(i)] < 0)
            gone << i++;
        const int until = i < a.size() ? kept[size_t(i)] : int(b.size());
        while (j < until)
            came << j++;
        // A line that went and the first line that came with the same indent and first word
        // changed in place; the others went or came whole.
        QHash<QPair<int, QString>, QList<int>> cameByKey; // in the order they came
        for (const int c : came)
            cameByKey[{after.indents.at(c), keyOf(after.lines.at(c))}] << c;
        QSet<int> paired;
        for (const int g : gone) {
            QList<int> &same = cameByKey[{before.indents.at(g), keyOf(before.lines.at(g))}];
            if (same.isEmpty()) {
                result << Change{
                    withContext(before.contexts.at(g), mark(before.lines.at(g), QString())), g, -1};
                continue;
            }
            const int c = same.takeFirst();
            paired.insert(c);
            const QStringList texts =
                lineChanges(after.contexts.at(c), before.lines.at(g), after.lines.at(c));
            for (const QString &text : texts)
                result << Change{text, g, c};
        }
        for (const int c : came) {
            if (!paired.contains(c))
                result << Change{
                    withContext(after.contexts.at(c), mark(QString(), after.lines.at(c))), -1, c};
        }
        if (i < a.size()) {
            ++i;
            ++j;
        }
    }
    return result;
}

QStringList changes(const Report &before, const Report &after)
{
    QStringList texts;
    for (const Change &change : changeList(before, after))
        texts << change.text;
    return texts;
}

// ---- The verdict ----

namespace {

int strideOffset(const Kind &kind, const QRegularExpressionMatch &row)
{
    if (kind.stride == 0)
        return 0;
    for (int group = 1; group <= row.lastCapturedIndex(); ++group) {
        bool ok = false;
        const int number = row.captured(group).toInt(&ok);
        if (ok)
            return number * kind.stride;
    }
    return 0;
}

// The offsets from the block's first byte that the kind's field offsets count from: each entry
// its anchors find, or the block's first byte; moved by the row's stride.
QList<int> fieldOffsets(const Kind &kind, const QRegularExpressionMatch &row,
                        const QByteArray &block)
{
    QList<int> offsets{0};
    if (kind.anchors)
        offsets = kind.anchors(block);
    for (int &offset : offsets)
        offset += strideOffset(kind, row);
    return offsets;
}

QString bitsText(const QList<Bits> &bits, int offset)
{
    QStringList parts;
    for (const Bits &b : bits) {
        parts << QStringLiteral("%1&%2").arg(b.byte + offset).arg(b.mask, 2, 16, QLatin1Char('0'));
    }
    return parts.join(QLatin1Char(' '));
}

// Why the bits the edit changed are not those of the field at offset from the block's first
// byte; empty when they are.
QString bitsVerdict(const Edit &edit, int offset)
{
    QHash<int, int> field; // block offset: mask
    for (const Bits &b : edit.kind->bits)
        field[b.byte + offset] |= b.mask;
    QStringList stray;
    bool own = false;
    for (int at = edit.blockStart; at < edit.blockStart + edit.blockSize; ++at) {
        if (edit.bookkeeping.contains(at) || at >= edit.before.size() || at >= edit.after.size())
            continue;
        const int flipped = (quint8(edit.before.at(at)) ^ quint8(edit.after.at(at)));
        if (flipped == 0)
            continue;
        const int mask = field.value(at - edit.blockStart, 0);
        if (flipped & mask)
            own = true;
        if (flipped & ~mask) {
            stray << QStringLiteral("block byte %1 bits %2")
                         .arg(at - edit.blockStart)
                         .arg(flipped & ~mask, 2, 16, QLatin1Char('0'));
        }
    }
    if (!stray.isEmpty())
        return QStringLiteral("changed %1 outside the field's bits %2 (block byte&mask)")
            .arg(stray.join(QStringLiteral(", ")), bitsText(edit.kind->bits, offset));
    if (!own)
        return QStringLiteral("changed none of the field's bits %1 (block byte&mask)")
            .arg(bitsText(edit.kind->bits, offset));
    return {};
}

// The same over every entry the kind's anchors find: the bits of one of them must hold.
QString bitsVerdict(const Edit &edit)
{
    const QList<int> offsets =
        fieldOffsets(*edit.kind, edit.row, edit.before.mid(edit.blockStart, edit.blockSize));
    if (offsets.isEmpty())
        return QStringLiteral("the block holds no entry the field may lie in");
    QStringList why;
    for (const int offset : offsets) {
        const QString verdict = bitsVerdict(edit, offset);
        if (verdict.isEmpty())
            return {};
        why << verdict;
    }
    return why.join(QStringLiteral("; or "));
}

// The lines of report before those of block number (and of the blocks after it).
Report blocksBefore(const Report &report, int number)
{
    Report cut = report;
    cutAt(cut, headingLine(report, number));
    return cut;
}

// Whether report holds the part of the block whose heading starts with block ("Block 1, ").
bool readsBlock(const Report &report, const QString &block)
{
    return std::any_of(report.lines.cbegin(), report.lines.cend(),
                       [&block](const QString &line) { return line.startsWith(block); });
}

} // namespace

QString lightsVerdict(const Kind &kind, const QRegularExpressionMatch &row, const QByteArray &block,
                      const QList<int> &lit)
{
    if (kind.how != Kind::How::Judged || kind.bits.isEmpty() || lit.isEmpty())
        return {};
    const QList<int> offsets = fieldOffsets(kind, row, block);
    for (const int offset : offsets) {
        QSet<int> bytes;
        for (const Bits &b : kind.bits)
            bytes.insert(b.byte + offset);
        if (std::all_of(lit.begin(), lit.end(), [&bytes](int at) { return bytes.contains(at); }))
            return {};
    }
    QStringList litText;
    for (const int at : lit)
        litText << QString::number(at);
    return QStringLiteral("lights block bytes %1, not all bytes of the field's bits %2 (block "
                          "byte&mask)")
        .arg(litText.join(QLatin1Char(' ')),
             bitsText(kind.bits, offsets.isEmpty() ? 0 : offsets.first()));
}

QString judge(const Edit &edit)
{
    const Kind &kind = *edit.kind;
    QStringList why;
    if (!kind.bits.isEmpty()) {
        const QString bits = bitsVerdict(edit);
        if (!bits.isEmpty())
            why << bits;
    }
    const int number = edit.blockStart / 128;
    const QString block = QStringLiteral("Block %1, ").arg(number);
    // The first block whose report edid-decode did not finish before or after the edit.
    int stopped = -1;
    for (const Report *report : {edit.beforeReport, edit.afterReport}) {
        if (report->stoppedIn >= 0 && (stopped < 0 || report->stoppedIn < stopped))
            stopped = report->stoppedIn;
    }
    if (kind.asksDecoder() && edit.beforeReport->ran && stopped >= 0 && stopped <= number) {
        // edid-decode crashed before it finished the block's report: the bits alone judge.
        if (kind.bits.isEmpty())
            why << QStringLiteral("edid-decode stopped (it crashed) before the end of block %1")
                       .arg(number);
    } else if (kind.asksDecoder() && edit.beforeReport->ran
               && !readsBlock(*edit.beforeReport, block)) {
        // An image edid-decode does not read (a DisplayID section without an EDID before it,
        // a length that is no multiple of 128): the bits alone judge.
        if (kind.bits.isEmpty())
            why << QStringLiteral("edid-decode reads no block %1 of this image").arg(number);
    } else if (kind.asksDecoder()) {
        if (!edit.beforeReport->ran || !edit.afterReport->ran)
            return QStringLiteral("edid-decode printed nothing");
        // Blocks after one edid-decode stopped in are in neither report.
        const QList<Change> all = stopped < 0
                                      ? changeList(*edit.beforeReport, *edit.afterReport)
                                      : changeList(blocksBefore(*edit.beforeReport, stopped),
                                                   blocksBefore(*edit.afterReport, stopped));
        // What edid-decode read past a data block's end is no change of the row's.
        const QSet<int> readPast = ceaReadPastEnd(edit, all);
        QStringList changed;
        for (int i = 0; i < all.size(); ++i) {
            if (!readPast.contains(i))
                changed << all.at(i).text;
        }
        bool own = false;
        QStringList stray;
        for (const QString &change : changed) {
            const bool mine = kind.own.match(change).hasMatch();
            own = own || mine;
            const bool allowed =
                mine || (!kind.also.pattern().isEmpty() && kind.also.match(change).hasMatch());
            const bool echoed =
                !kind.echo.pattern().isEmpty() && kind.echo.match(change).hasMatch();
            if (!echoed && (!allowed || !change.startsWith(block)))
                stray << change;
        }
        if (edit.afterReport->badChecksums.contains(edit.blockStart / 128))
            why << QStringLiteral("edid-decode finds the block's checksum wrong after the edit");
        if (changed.isEmpty()) {
            if (kind.quiet.isEmpty() || kind.bits.isEmpty())
                why << QStringLiteral("edid-decode prints the same before and after");
        } else if (!own || !stray.isEmpty()) {
            QString text;
            if (!own)
                text = QStringLiteral("no change names the field (expected /%1/)")
                           .arg(kind.own.pattern());
            if (!stray.isEmpty()) {
                if (!text.isEmpty())
                    text += QStringLiteral("; ");
                text += QStringLiteral("changes of other fields (not /%1/%2, or outside %3)")
                            .arg(kind.own.pattern(),
                                 kind.also.pattern().isEmpty()
                                     ? QString()
                                     : QStringLiteral(" nor /%1/").arg(kind.also.pattern()),
                                 block.trimmed());
            }
            text += QStringLiteral("; edid-decode changed:\n      ")
                    + changed.join(QStringLiteral("\n      "));
            if (!readPast.isEmpty())
                text += QStringLiteral("\n      (and %1 lines read past a data block's end)")
                            .arg(readPast.size());
            why << text;
        }
    }
    return why.join(QStringLiteral("; "));
}

} // namespace RowJudge
