#include "rowjudge.h"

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

int indentOf(const QString &line)
{
    int indent = 0;
    while (indent < line.size() && line.at(indent) == QLatin1Char(' '))
        ++indent;
    return indent;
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
    return read(VyrTest::edidDecode(image));
}

Report read(const QString &text)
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
            block = line.section(QLatin1Char(' '), 1, 1).remove(QLatin1Char(',')).toInt();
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
    return report;
}

// ---- The changes between two reports ----

namespace {

// Longest common subsequence of a and b: for each element of a, the index in b it is kept as
// (-1: not kept).
template <typename T> std::vector<int> keptAs(const QList<T> &a, const QList<T> &b)
{
    const int n = int(a.size());
    const int m = int(b.size());
    std::vector<std::vector<int>> length(size_t(n + 1), std::vector<int>(size_t(m + 1), 0));
    for (int i = n - 1; i >= 0; --i) {
        for (int j = m - 1; j >= 0; --j) {
            length[size_t(i)][size_t(j)] =
                a.at(i) == b.at(j)
                    ? length[size_t(i + 1)][size_t(j + 1)] + 1
                    : std::max(length[size_t(i + 1)][size_t(j)], length[size_t(i)][size_t(j + 1)]);
        }
    }
    std::vector<int> kept(size_t(n), -1);
    int i = 0;
    int j = 0;
    while (i < n && j < m) {
        if (a.at(i) == b.at(j)) {
            kept[size_t(i)] = j;
            ++i;
            ++j;
        } else if (length[size_t(i + 1)][size_t(j)] >= length[size_t(i)][size_t(j + 1)]) {
            ++i;
        } else {
            ++j;
        }
    }
    return kept;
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

QStringList changes(const Report &before, const Report &after)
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
    QStringList result;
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
        // A line that went and one that came with the same indent and first word changed in
        // place; the others went or came whole.
        for (const int g : gone) {
            int pair = -1;
            for (int c = 0; c < came.size(); ++c) {
                if (after.indents.at(came.at(c)) == before.indents.at(g)
                    && keyOf(after.lines.at(came.at(c))) == keyOf(before.lines.at(g))) {
                    pair = c;
                    break;
                }
            }
            if (pair < 0) {
                result << withContext(before.contexts.at(g), mark(before.lines.at(g), QString()));
                continue;
            }
            const int c = came.takeAt(pair);
            result += lineChanges(after.contexts.at(c), before.lines.at(g), after.lines.at(c));
        }
        for (const int c : came)
            result << withContext(after.contexts.at(c), mark(QString(), after.lines.at(c)));
        if (i < a.size()) {
            ++i;
            ++j;
        }
    }
    return result;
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
    const QString block = QStringLiteral("Block %1, ").arg(edit.blockStart / 128);
    if (kind.asksDecoder() && edit.beforeReport->ran && !readsBlock(*edit.beforeReport, block)) {
        // An image edid-decode does not read (a DisplayID section without an EDID before it,
        // a length that is no multiple of 128): the bits alone judge.
        if (kind.bits.isEmpty())
            why << QStringLiteral("edid-decode reads no block %1 of this image")
                       .arg(edit.blockStart / 128);
    } else if (kind.asksDecoder()) {
        if (!edit.beforeReport->ran || !edit.afterReport->ran)
            return QStringLiteral("edid-decode printed nothing");
        const QStringList changed = changes(*edit.beforeReport, *edit.afterReport);
        const QString past = ceaReadPastEnd(edit);
        const QRegularExpression readPast(past.isEmpty() ? QStringLiteral("(?!)") : past);
        bool own = false;
        QStringList stray;
        for (const QString &change : changed) {
            const bool mine = kind.own.match(change).hasMatch();
            own = own || mine;
            const bool allowed =
                mine || (!kind.also.pattern().isEmpty() && kind.also.match(change).hasMatch());
            const bool echoed =
                !kind.echo.pattern().isEmpty() && kind.echo.match(change).hasMatch();
            const bool readOn = change.startsWith(block) && readPast.match(change).hasMatch();
            if (!echoed && !readOn && (!allowed || !change.startsWith(block)))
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
            why << text;
        }
    }
    return why.join(QStringLiteral("; "));
}

} // namespace RowJudge
