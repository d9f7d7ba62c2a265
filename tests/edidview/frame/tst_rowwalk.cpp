#include "connectwarninghandler.h"
#include "edidbytes.h"
#include "edidtreeharness.h"
#include "frame/vyredidinfotree.h"
#include "frame/vyredidkinds.h"
#include "frame/vyredidmainitem.h"
#include "frame/vyredidrowobject.h"
#include "keptbytefixtures.h"
#include "model/vyredidblockrecogniser.h"
#include "userinput.h"
#include "vyrtestutil.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QHash>
#include <QIntValidator>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <functional>

using VyrTest::TreeHarness;

// Walks every row of the EDID tree over every real sample and the crafted images of real
// patterns, and holds each row to what it says it shows:
// - the bytes a row locates (the ones the view lights up for it) lie inside the block the row
//   belongs to, and inside the entry (data block, descriptor, timing) that holds the row;
// - one edit through the row's editor (a different valid value typed, a box toggled, another
//   list entry chosen) changes some byte the row locates and none outside them, except the
//   bookkeeping bytes of the row's block (its checksum, lengths, offsets, counts: one table per
//   block family, family()). An edit that resizes an entry moves the entries behind it: it may
//   change anything from the row's first byte to the end of its block, nothing before. The few
//   rows that may change more of their entry are in rowLeeways(), each with its reason.
// A row that locates nothing checks its edit against the row above it that does. A row whose
// code names another field than the one it locates fails here, instead of lighting up or
// editing the wrong bytes.

namespace {

using Ranges = QList<EdidItemLocation>;

QString rangesText(const Ranges &ranges)
{
    QStringList parts;
    for (const EdidItemLocation &range : ranges) {
        parts << (range.length == 1 ? QString::number(range.offset)
                                    : QStringLiteral("%1-%2")
                                          .arg(range.offset)
                                          .arg(range.offset + range.length - 1));
    }
    return parts.isEmpty() ? QStringLiteral("none") : parts.join(QLatin1Char(' '));
}

bool inside(int offset, const Ranges &ranges)
{
    for (const EdidItemLocation &range : ranges) {
        if (offset >= int(range.offset) && offset < int(range.offset + range.length))
            return true;
    }
    return false;
}

// ---- What each block family holds: bookkeeping bytes and entries ----

int byteAt(const QByteArray &image, int offset)
{
    return offset >= 0 && offset < image.size() ? quint8(image.at(offset)) : 0;
}

// The parts of a block found by walking it: the bytes that say where and how long its entries
// are (bookkeeping) and the entries themselves (descriptors, data blocks, timings).
struct BlockParts
{
    QSet<int> bookkeeping;
    Ranges entries;
};

// A family's table: the bookkeeping bytes at fixed offsets from the block's start, and the walk
// through its entries (image: the whole image; start: the block's start).
struct Family
{
    QList<int> bookkeeping;
    void (*walk)(const QByteArray &image, int start, BlockParts *parts);
};

// EDID base block: the four 18-byte descriptors.
void baseDescriptors(const QByteArray &, int start, BlockParts *parts)
{
    for (int slot = 0; slot < 4; ++slot)
        parts->entries << EdidItemLocation{quint32(start + 54 + 18 * slot), 18};
}

// CTA-861: each data block (its header byte, tag and length, is bookkeeping) from byte 4 to the
// offset of the detailed timings (byte 2), then the 18-byte detailed timings.
void ceaParts(const QByteArray &image, int start, BlockParts *parts)
{
    const int timings = qMin(byteAt(image, start + 2), 127);
    int at = start + 4;
    while (at < start + timings) {
        const int length = byteAt(image, at) & 0x1F;
        parts->bookkeeping.insert(at);
        parts->entries << EdidItemLocation{quint32(at), quint32(1 + length)};
        at += 1 + length;
    }
    for (at = start + qMax(timings, 4); at + 18 <= start + 127; at += 18)
        parts->entries << EdidItemLocation{quint32(at), 18};
}

// A DisplayID section at section: its length byte and checksum, and each data block (tag,
// revision, payload length, payload) with its payload length byte.
void displayIdSection(const QByteArray &image, int section, BlockParts *parts)
{
    const int end = section + 4 + byteAt(image, section + 1);
    parts->bookkeeping << section + 1 << end;
    for (int at = section + 4; at + 2 < end; at += 3 + byteAt(image, at + 2)) {
        parts->bookkeeping.insert(at + 2);
        parts->entries << EdidItemLocation{quint32(at), quint32(3 + byteAt(image, at + 2))};
    }
}

// A DisplayID section wrapped in an extension block starts at the block's byte 1.
void displayIdExtension(const QByteArray &image, int start, BlockParts *parts)
{
    displayIdSection(image, start + 1, parts);
}

// VTB-EXT: from byte 5 the detailed timings (18 bytes), CVT codes (3) and standard timings (2),
// as many of each as bytes 2, 3 and 4 count.
void vtbEntries(const QByteArray &image, int start, BlockParts *parts)
{
    int at = start + 5;
    const int sizes[] = {18, 3, 2};
    for (int list = 0; list < 3; ++list) {
        for (int i = 0; i < byteAt(image, start + 2 + list) && at + sizes[list] <= start + 127;
             ++i, at += sizes[list])
            parts->entries << EdidItemLocation{quint32(at), quint32(sizes[list])};
    }
}

const Family &family(VyrEdidBlockKind kind)
{
    // Every 128-byte block: its checksum (byte 127).
    static const Family base{{127}, baseDescriptors};
    static const Family unknown{{127}, nullptr};
    // CTA-861: checksum, the offset of the detailed timings (byte 2), data block headers.
    static const Family cea{{2, 127}, ceaParts};
    // DisplayID section as the first block: its length, block lengths, checksum.
    static const Family displayIdBase{{}, displayIdSection};
    // DisplayID extension: the block's checksum and what the section inside holds.
    static const Family displayIdExt{{127}, displayIdExtension};
    // DI-EXT: checksum, and the gamma byte that counts the gamma points (bits 5-0).
    static const Family diExt{{81, 127}, nullptr};
    // VTB-EXT: checksum, the counts of detailed, CVT and standard timings (bytes 2-4).
    static const Family vtb{{2, 3, 4, 127}, vtbEntries};
    switch (kind) {
    case VyrEdidBlockKind::Edid13:
    case VyrEdidBlockKind::Edid14:
        return base;
    case VyrEdidBlockKind::CeaExtension:
        return cea;
    case VyrEdidBlockKind::DisplayIdBase:
        return displayIdBase;
    case VyrEdidBlockKind::DisplayIdExtension:
        return displayIdExt;
    case VyrEdidBlockKind::DiExtension:
        return diExt;
    case VyrEdidBlockKind::VtbExtension:
        return vtb;
    default:
        return unknown;
    }
}

// The recognised block that starts at start, as {kind, size}; kind None when there is none.
QPair<VyrEdidBlockKind, int> blockAt(const QByteArray &image, int start)
{
    QByteArray bytes = VyrTest::snapshot(image);
    for (const VyrEdidRecognisedBlock &block :
         VyrEdidBlockRecogniser::recognise(VyrTest::bytes(bytes))) {
        if (int(block.offset) == start)
            return {block.kind, int(block.size())};
    }
    return {VyrEdidBlockKind::None, 0};
}

BlockParts blockParts(const QByteArray &image, int start)
{
    const Family &table = family(blockAt(image, start).first);
    BlockParts parts;
    for (const int offset : table.bookkeeping)
        parts.bookkeeping.insert(start + offset);
    if (table.walk)
        table.walk(image, start, &parts);
    return parts;
}

// The entry that holds every byte of ranges; none (length 0) when no one entry does.
EdidItemLocation entryHolding(const Ranges &entries, const Ranges &ranges)
{
    for (const EdidItemLocation &entry : entries) {
        bool all = !ranges.isEmpty();
        for (const EdidItemLocation &range : ranges) {
            all = all && range.offset >= entry.offset
                  && range.offset + range.length <= entry.offset + entry.length;
        }
        if (all)
            return entry;
    }
    return {};
}

bool sameRanges(const Ranges &a, const Ranges &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a.at(i).offset != b.at(i).offset || a.at(i).length != b.at(i).length)
            return false;
    }
    return true;
}

// Rows whose one edit may change more of their entry than the bytes they locate. The edit may
// change any byte of the row's entry. Kept small; each says why.
enum class Leeway {
    // By design: the value chosen sets what other bytes of the entry mean, so they are
    // written anew.
    RewritesEntry,
    // The row locates fewer bytes than its field takes, as the block class defines its
    // location (and the edit need not change the located byte).
    ShortRange
};

struct RowLeeway
{
    QRegularExpression path; // over the row's path joined by "/"
    Leeway kind;
    const char *why;
};

const QList<RowLeeway> &rowLeeways()
{
    static const QList<RowLeeway> rows{
        {QRegularExpression(QStringLiteral("^Base Block/Descriptors/Range Limits Info(\\[\\d+\\])?"
                                           "/Timings:/\\[1\\]$")),
         Leeway::RewritesEntry,
         "the timing support byte (descriptor byte 10) chooses the formula whose parameters "
         "bytes 11-17 hold: choosing another writes that formula's parameters"},
        {QRegularExpression(QStringLiteral("^CEA Extention(\\[\\d+\\])?/Data Blocks/Audio Data "
                                           "Block(\\[\\d+\\])?/\\d+/Format$")),
         Leeway::RewritesEntry,
         "a SAD's format code sets what its byte 2 means (bit depths, a bit rate, a profile): "
         "the value is written anew in the new format's encoding"},
        {QRegularExpression(QStringLiteral("^Base Block/Descriptors/Range Limits Info(\\[\\d+\\])?"
                                           "/CVT Parameters:/Max Line Length\\(pixels\\):$")),
         Leeway::ShortRange,
         "the maximum active pixels per line has bits 9-8 in descriptor byte 12 and bits 7-0 in "
         "byte 13; the range limits locate its code (16) at byte 12 alone"},
    };
    return rows;
}

// The leeway of the row at path, if it has one.
const RowLeeway *leewayOf(const QStringList &path)
{
    const QString joined = path.join(QLatin1Char('/'));
    for (const RowLeeway &row : rowLeeways()) {
        if (row.path.match(joined).hasMatch())
            return &row;
    }
    return nullptr;
}

// ---- Where a row stands ----

struct RowPlace
{
    Ranges own;       // what the row locates
    Ranges block;     // the block the row belongs to (what its top-level item locates)
    Ranges enclosing; // what the nearest row above it, below the block, locates
    // The entry of the block that holds the nearest row above it whose bytes lie in one entry
    // (length 0: none does), and that row's path.
    EdidItemLocation entry;
    QStringList entryPath;
};

RowPlace placeOf(const TreeHarness &h, QTreeWidgetItem *row, const Ranges &entries)
{
    RowPlace place;
    place.own = h.locationsOf(row);
    QTreeWidgetItem *top = row;
    while (top->parent() && top->parent() != h.root())
        top = top->parent();
    place.block = h.locationsOf(top);
    for (QTreeWidgetItem *up = row->parent(); up && up != top; up = up->parent()) {
        const Ranges ranges = h.locationsOf(up);
        if (ranges.isEmpty())
            continue;
        if (place.enclosing.isEmpty())
            place.enclosing = ranges;
        place.entry = entryHolding(entries, ranges);
        if (place.entry.length > 0) {
            place.entryPath = h.pathOf(up);
            break;
        }
    }
    return place;
}

int startOf(const Ranges &block)
{
    return block.isEmpty() ? 0 : int(block.first().offset);
}

// Every row below the root, in tree order.
QList<QTreeWidgetItem *> allRows(const TreeHarness &h)
{
    QList<QTreeWidgetItem *> rows;
    std::function<void(QTreeWidgetItem *)> walk = [&](QTreeWidgetItem *row) {
        for (int i = 0; i < row->childCount(); ++i) {
            rows << row->child(i);
            walk(row->child(i));
        }
    };
    walk(h.root());
    return rows;
}

// ---- One edit through a row's editor ----

// Texts a user may type instead of the shown one, most likely accepted first: the number next
// to it and one well inside the range, or the text with one letter or digit changed.
QStringList otherTexts(const QLineEdit *edit)
{
    const QString text = edit->text();
    QStringList texts;
    if (auto *ints = qobject_cast<const QIntValidator *>(edit->validator())) {
        bool ok = false;
        const qint64 now = text.toLongLong(&ok);
        const qint64 low = ints->bottom();
        const qint64 high = ints->top();
        for (const qint64 value : {now + 1, now - 1, now + 8, now - 8, (low + high) / 2, low}) {
            if (value >= low && value <= high && (!ok || value != now))
                texts << QString::number(value);
        }
    } else if (auto *reals = qobject_cast<const QDoubleValidator *>(edit->validator())) {
        bool ok = false;
        const double now = text.toDouble(&ok);
        const double low = reals->bottom();
        const double high = reals->top();
        const double middle = low / 2 + high / 2;
        const double away = ok && now < middle ? now / 2 + high / 2 : now / 2 + low / 2;
        for (const double value : {away, middle, low}) {
            if (value >= low && value <= high && (!ok || value != now))
                texts << QString::number(value, 'f', reals->decimals());
        }
    } else {
        // Free text, a pattern or a mask: the last letter or digit changed into another of its
        // kind (a hex digit into a hex digit), so the text keeps its length.
        for (int at = text.size() - 1; at >= 0; --at) {
            const QChar c = text.at(at);
            QChar other;
            if (c.isDigit())
                other = c == QLatin1Char('9') ? QLatin1Char('0') : QChar(c.unicode() + 1);
            else if (c >= QLatin1Char('A') && c <= QLatin1Char('E'))
                other = QChar(c.unicode() + 1);
            else if (c == QLatin1Char('F'))
                other = QLatin1Char('A');
            else if (c >= QLatin1Char('a') && c < QLatin1Char('z'))
                other = QChar(c.unicode() + 1);
            else if (c.isUpper() || c.isLower())
                other = c.isUpper() ? QLatin1Char('B') : QLatin1Char('b');
            if (other.isNull())
                continue;
            QString changed = text;
            changed[at] = other;
            texts << changed;
            break;
        }
        if (text.isEmpty())
            texts << QStringLiteral("1");
    }
    // Key events carry printable ASCII only (a descriptor's text may hold other bytes).
    static const QRegularExpression typeable(QStringLiteral("^[\\x20-\\x7e]*$"));
    return texts.filter(typeable);
}

// The first control of a row's value cell a user can change: itself or the first enabled and
// shown one inside it.
template <typename W> W *firstControl(QWidget *cell, const std::function<bool(W *)> &usable)
{
    if (!cell)
        return nullptr;
    QList<QWidget *> widgets{cell};
    widgets += cell->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        auto *control = qobject_cast<W *>(widget);
        if (control && control->isEnabled() && (widget == cell || widget->isVisibleTo(cell))
            && usable(control))
            return control;
    }
    return nullptr;
}

// Makes edit number attempt of a row through its value cell, as a user would: a different
// valid value typed, another list entry chosen, the box toggled. Answers what was done; empty
// when there is no (further) edit to try, and then, on the first attempt, says in skipped why.
QString editRow(TreeHarness &h, QTreeWidgetItem *row, int attempt, QString *skipped)
{
    h.tree()->scrollToItem(row);
    // Item widgets are shown with the layout that follows a scroll.
    QApplication::processEvents();
    QWidget *cell = h.tree()->itemWidget(row, VyrEdidColumn::Value);
    if (auto *edit = firstControl<QLineEdit>(cell, [](QLineEdit *e) {
            return !e->isReadOnly() && !qobject_cast<QComboBox *>(e->parentWidget());
        })) {
        const QStringList texts = otherTexts(edit);
        if (texts.isEmpty())
            *skipped = QStringLiteral("no other value a keyboard types");
        if (attempt >= texts.size())
            return {};
        const QString shown = edit->text();
        edit->setFocus(Qt::MouseFocusReason);
        VyrTest::typeAndConfirm(edit, texts.at(attempt));
        return QStringLiteral("typed '%1' over '%2'").arg(texts.at(attempt), shown);
    }
    if (auto *combo = firstControl<QComboBox>(cell, [](QComboBox *c) { return c->count() > 1; })) {
        // The entry next to the current one, below or above: one key press, so one write.
        const int current = combo->currentIndex();
        QList<int> entries;
        for (const int entry : {current + 1, current - 1}) {
            if (entry >= 0 && entry < combo->count())
                entries << entry;
        }
        if (attempt >= entries.size())
            return {};
        const int entry = entries.at(attempt);
        const QString shown = combo->currentText();
        const QString chosen = combo->itemText(entry);
        VyrTest::chooseRow(combo, entry);
        return QStringLiteral("chose '%1' over '%2'").arg(chosen, shown);
    }
    if (auto *box = firstControl<QCheckBox>(cell, [](QCheckBox *) { return true; })) {
        if (attempt > 0)
            return {};
        const bool was = box->isChecked();
        VyrTest::clickButton(box);
        return QStringLiteral("clicked the box (was %1)").arg(was ? "on" : "off");
    }
    if ((row->flags() & Qt::ItemIsUserCheckable) && (row->flags() & Qt::ItemIsEnabled)) {
        for (int column = 0; column < VyrEdidColumn::Count; ++column) {
            if (!row->data(column, Qt::CheckStateRole).isValid())
                continue;
            if (attempt > 0)
                return {};
            const bool was = row->checkState(column) == Qt::Checked;
            row->setCheckState(column, was ? Qt::Unchecked : Qt::Checked);
            return QStringLiteral("toggled the check of column %1 (was %2)")
                .arg(column)
                .arg(was ? "on" : "off");
        }
    }
    *skipped = cell ? QStringLiteral("read-only value") : QStringLiteral("no editor");
    return {};
}

QString samplePathText(const TreeHarness &h, QTreeWidgetItem *row)
{
    return QStringLiteral("{%1}").arg(h.pathOf(row).join(QStringLiteral(", ")));
}

} // namespace

class tst_RowWalk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rowsLocateInsideTheirBlock_data();
    void rowsLocateInsideTheirBlock();
    void editsStayInsideTheRow_data();
    void editsStayInsideTheRow();
};

void tst_RowWalk::initTestCase()
{
    VyrTest::installConnectWarningHandler();
}

void tst_RowWalk::rowsLocateInsideTheirBlock_data()
{
    QTest::addColumn<QByteArray>("image");
    const QStringList names = VyrTest::sampleNames();
    QVERIFY(!names.isEmpty());
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << VyrTest::sampleImage(name);
    for (const VyrTest::NamedImage &fixture : VyrTest::realPatternImages())
        QTest::newRow(qPrintable(fixture.name)) << fixture.image;
}

void tst_RowWalk::rowsLocateInsideTheirBlock()
{
    QFETCH(QByteArray, image);
    TreeHarness h(image);
    if (h.root()->childCount() == 0)
        QSKIP("no block is recognised in this image");
    QStringList faults;
    int located = 0;
    QHash<int, Ranges> entries; // by block start
    for (QTreeWidgetItem *row : allRows(h)) {
        QTreeWidgetItem *top = row;
        while (top->parent() != h.root())
            top = top->parent();
        const int start = startOf(h.locationsOf(top));
        if (!entries.contains(start))
            entries.insert(start, blockParts(h.image(), start).entries);
        const RowPlace place = placeOf(h, row, entries.value(start));
        if (place.own.isEmpty())
            continue;
        ++located;
        const bool topLevel = row == top;
        for (const EdidItemLocation &range : place.own) {
            for (quint32 at = range.offset; at < range.offset + range.length; ++at) {
                QString where;
                if (!inside(int(at), place.block))
                    where = QStringLiteral("outside its block %1").arg(rangesText(place.block));
                else if (place.entry.length > 0 && !inside(int(at), {place.entry}))
                    where = QStringLiteral("outside the entry %1 of {%2}")
                                .arg(rangesText({place.entry}),
                                     place.entryPath.join(QStringLiteral(", ")));
                if (!where.isEmpty()) {
                    faults << QStringLiteral("%1 locates %2: byte %3 lies %4")
                                  .arg(samplePathText(h, row), rangesText(place.own))
                                  .arg(at)
                                  .arg(where);
                    break;
                }
            }
        }
        if (topLevel) {
            // A block item lies inside one recognised block of the image.
            const EdidItemLocation &block = place.own.first();
            const QPair<VyrEdidBlockKind, int> found = blockAt(h.image(), int(block.offset));
            if (found.first == VyrEdidBlockKind::None || int(block.length) > found.second)
                faults << QStringLiteral("%1 locates %2, not a recognised block")
                              .arg(samplePathText(h, row), rangesText(place.own));
        }
    }
    QVERIFY(located > 0);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void tst_RowWalk::editsStayInsideTheRow_data()
{
    rowsLocateInsideTheirBlock_data();
}

void tst_RowWalk::editsStayInsideTheRow()
{
    QFETCH(QByteArray, image);
    TreeHarness h(image);
    if (h.root()->childCount() == 0)
        QSKIP("no block is recognised in this image");
    // Edits pile up: each is checked against the image just before it, so no rebuild between
    // rows. Rows are found again by their path, as an edit may rebuild a part of the tree.
    QList<QStringList> paths;
    for (QTreeWidgetItem *row : allRows(h))
        paths << h.pathOf(row);
    QStringList faults;
    QMap<QString, int> skips;
    int edited = 0;
    for (const QStringList &path : paths) {
        QTreeWidgetItem *row = h.row(path);
        if (!row) {
            ++skips[QStringLiteral("gone after an earlier edit")];
            continue;
        }
        QTreeWidgetItem *top = row;
        while (top->parent() != h.root())
            top = top->parent();
        const int blockStart = startOf(h.locationsOf(top));
        const BlockParts partsBefore = blockParts(h.image(), blockStart);
        const RowPlace place = placeOf(h, row, partsBefore.entries);
        // The bytes the edit may change: what the row locates, or, for a row that locates
        // nothing, what the row holding it locates; the whole entry for a row that rewrites it.
        Ranges allowed = place.own.isEmpty() ? place.enclosing : place.own;
        const RowLeeway *leeway = leewayOf(path);
        if (leeway) {
            const EdidItemLocation entry = entryHolding(partsBefore.entries, allowed);
            if (entry.length > 0)
                allowed = {entry};
        }
        for (int attempt = 0;; ++attempt) {
            // An edit that changed nothing (a value the field refused) left the tree as it was;
            // the next attempt finds the row again all the same.
            row = h.row(path);
            if (!row)
                break;
            const QByteArray before = h.image();
            QString skipped;
            const QString did = editRow(h, row, attempt, &skipped);
            if (did.isEmpty()) {
                if (attempt == 0)
                    ++skips[skipped];
                break;
            }
            h.tree()->setFocus(Qt::MouseFocusReason);
            h.settle();
            const QByteArray after = h.image();
            const QList<int> changed = VyrTest::changedBytes(before, after);
            if (changed.isEmpty())
                continue;
            ++edited;
            const BlockParts partsAfter = blockParts(after, blockStart);
            // An edit that resizes an entry (a count of SADs or video codes, a byte count, a
            // box that adds a field) moves the entries behind it: from the row's first byte to
            // the end of its block anything may change; nothing before it.
            Ranges mayChange = allowed;
            QString resized;
            if (!sameRanges(partsBefore.entries, partsAfter.entries) && !allowed.isEmpty()) {
                const int blockEnd =
                    place.block.isEmpty()
                        ? int(before.size())
                        : int(place.block.first().offset + place.block.first().length);
                mayChange = {
                    {allowed.first().offset, quint32(blockEnd - int(allowed.first().offset))}};
                resized = QStringLiteral(" (resized: entries moved)");
            }
            const QSet<int> kept = partsBefore.bookkeeping + partsAfter.bookkeeping;
            QStringList stray;
            for (const int at : changed) {
                if (!inside(at, mayChange) && !kept.contains(at))
                    stray << QString::number(at);
            }
            // The edit changes the field the row stands for: some byte it locates (unless its
            // location is known to be short, or the edit moved the entries).
            const bool ownChanged =
                place.own.isEmpty() || !resized.isEmpty()
                || (leeway && leeway->kind == Leeway::ShortRange)
                || std::any_of(changed.begin(), changed.end(),
                               [&place](int at) { return inside(at, place.own); });
            if (!ownChanged) {
                faults << QStringLiteral("{%1} %2: %3, none of the bytes %4 it locates")
                              .arg(path.join(QStringLiteral(", ")), did,
                                   VyrTest::changedText(before, after), rangesText(place.own));
            }
            if (!stray.isEmpty()) {
                faults << QStringLiteral("{%1} %2: changed %3 outside %4%5%6")
                              .arg(path.join(QStringLiteral(", ")), did,
                                   stray.join(QLatin1Char(' ')), rangesText(mayChange),
                                   place.own.isEmpty() ? QStringLiteral(" (of the row above)")
                                                       : QString(),
                                   resized);
            }
            break;
        }
    }
    for (auto it = skips.cbegin(); it != skips.cend(); ++it)
        qDebug("skipped %d rows: %s", it.value(), qPrintable(it.key()));
    qDebug("edited %d rows", edited);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_RowWalk)
#include "tst_rowwalk.moc"
