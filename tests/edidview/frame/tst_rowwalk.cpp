#include "ceatestsupport.h"
#include "connectwarninghandler.h"
#include "edidbytes.h"
#include "edidimagebuilder.h"
#include "edidtreeharness.h"
#include "frame/vyredidinfotree.h"
#include "frame/vyredidkinds.h"
#include "frame/vyredidmainitem.h"
#include "frame/vyredidrowobject.h"
#include "items/base/vyrediddescriptorsitem.h"
#include "keptbytefixtures.h"
#include "model/vyredidblockrecogniser.h"
#include "rowjudge.h"
#include "rowtitles.h"
#include "testskip.h"
#include "userinput.h"
#include "vyrtestutil.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QHash>
#include <QIntValidator>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

using VyrTest::TreeHarness;

// Walks every row of the EDID tree over every real sample and the crafted images of real
// patterns, and holds each row to what it says it shows:
// - the bytes a row locates (the ones the view lights up for it) lie inside the block the row
//   belongs to (or among the bytes a DisplayID base section keeps behind it), and inside the entry
//   (data block, descriptor, timing) that holds the row; in the families whose tables say so, each
//   holds some of the bits the row's kind gives its field (rowjudge.h);
// - one edit through each control of the row's cell (a different valid value typed, a box
//   toggled, another list entry or button chosen) changes some byte the row locates and none
//   outside them, except the bookkeeping bytes of the row's block (its checksum, lengths, offsets,
//   counts: one table per block family, family()). An edit that resizes an entry moves the entries
//   behind it: it may change anything from the row's first byte to the end of its block (of the
//   image, where the block's size follows it and the blocks behind move too), nothing before.
//   The few rows that may change more of their entry are in rowLeeways(), each with its reason;
// - the edit means what the row stands for: the judge (rowjudge.h) compares what edid-decode
//   prints before and after it with the row's kind in its family's table, or the bits it
//   changed with the bits the standards give the field.
// A row that locates nothing checks its edit against the row above it that does. A row whose
// code names another field than the one it locates fails here, instead of lighting up or
// editing the wrong bytes. Every row is edited on the tree of the unedited image, and every kind
// of row of the families' tables must be reached over all images. Every title the code's own
// tables of rows define must be shown by some row of its family (rowtitles.h).
//
// The walk runs in parts (VYR_ROWWALK_PART names the parts of a run; without it one run walks
// them all): a part walks the rows whose kinds are in its tables, and the controls beyond a row's
// first whose kinds are, over every image. A run of several parts builds each image's tree once
// for all of them.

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

// A DisplayID section wrapped in an extension block (tag 0x70) starts at the block's byte 1; a
// stand-alone extension section, in a block of its own behind the base section, at byte 0.
void displayIdExtension(const QByteArray &image, int start, BlockParts *parts)
{
    displayIdSection(image, byteAt(image, start) == 0x70 ? start + 1 : start, parts);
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

// The family of the block of kind whose first byte is first.
const Family &family(VyrEdidBlockKind kind, int first)
{
    // Every 128-byte block: its checksum (byte 127).
    static const Family base{{127}, baseDescriptors};
    static const Family unknown{{127}, nullptr};
    // CTA-861: checksum, the offset of the detailed timings (byte 2), data block headers.
    static const Family cea{{2, 127}, ceaParts};
    // DisplayID section as the first block: its length, block lengths, checksum.
    static const Family displayIdBase{{}, displayIdSection};
    // DisplayID extension: the block's checksum (wrapped in an extension block, tag 0x70) and
    // what the section inside holds; a stand-alone section has no checksum but its own.
    static const Family displayIdExt{{127}, displayIdExtension};
    static const Family displayIdStandAlone{{}, displayIdExtension};
    // DI-EXT: a fixed layout, its checksum alone. (The gamma byte 81 is a field: its table type
    // and the points of each curve are rows of their own.)
    static const Family diExt{{127}, nullptr};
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
        return first == 0x70 ? displayIdExt : displayIdStandAlone;
    case VyrEdidBlockKind::DiExtension:
        return diExt;
    case VyrEdidBlockKind::VtbExtension:
        return vtb;
    default:
        return unknown;
    }
}

// A copy of image in a buffer of the view's image size, the bytes behind it zero, as the view
// holds an EDID: the recogniser reads up to that size.
QByteArray imageBuffer(const QByteArray &image)
{
    QByteArray bytes = VyrTest::snapshot(image);
    const int size = int(VyrEdidBlockRecogniser::ImageSize);
    if (bytes.size() < size)
        bytes.append(QByteArray(size - bytes.size(), '\0'));
    return bytes;
}

// The recognised block that starts at start, as {kind, size}; kind None when there is none.
QPair<VyrEdidBlockKind, int> blockAt(const QByteArray &image, int start)
{
    QByteArray bytes = imageBuffer(image);
    for (const VyrEdidRecognisedBlock &block :
         VyrEdidBlockRecogniser::recognise(VyrTest::bytes(bytes))) {
        if (int(block.offset) == start)
            return {block.kind, int(block.size())};
    }
    return {VyrEdidBlockKind::None, 0};
}

// A checksum of an image: the byte that holds it and the first of the bytes it sums to zero with.
struct ChecksumSpan
{
    int first;
    int place;
};

// The checksums of image, each inner one before the one around it: the last byte of every
// recognised block (a 128-byte block, or a DisplayID section standing alone), and before it the
// section checksum of a DisplayID section in a 0x70 block (behind its header and payload).
QList<ChecksumSpan> checksumSpans(const QByteArray &image)
{
    QByteArray bytes = imageBuffer(image);
    QList<ChecksumSpan> spans;
    for (const VyrEdidRecognisedBlock &block :
         VyrEdidBlockRecogniser::recognise(VyrTest::bytes(bytes))) {
        const int start = int(block.offset);
        if (block.size() == 128 && quint8(image.at(start)) == 0x70) {
            const int section = start + 1 + 4 + quint8(image.at(start + 2));
            if (section < start + 127)
                spans << ChecksumSpan{start + 1, section};
        }
        spans << ChecksumSpan{start, start + int(block.size()) - 1};
    }
    return spans;
}

// The bytes that hold a checksum.
QSet<int> checksumPlaces(const QByteArray &image)
{
    QSet<int> places;
    for (const ChecksumSpan &span : checksumSpans(image))
        places << span.place;
    return places;
}

// The image with the checksums that the write which made written changed set right: a write sets
// the checksum of what it changed right, also one that came wrong.
QByteArray checksumsSetRightAs(const QByteArray &image, const QByteArray &written)
{
    QByteArray right = VyrTest::snapshot(image);
    for (const ChecksumSpan &span : checksumSpans(image)) {
        if (span.place >= right.size() || span.place >= written.size()
            || written.at(span.place) == image.at(span.place))
            continue;
        char sum = 0;
        for (int at = span.first; at < span.place; ++at)
            sum = char(sum + right.at(at));
        right[span.place] = char(-sum);
    }
    return right;
}

// The bytes behind the DisplayID base section at start that no block holds, up to the end of
// the given bytes, its extension sections left out: the section keeps them as they are, and a
// row of it may show them. None behind any other block.
Ranges keptBehind(const QByteArray &image, int start, int given)
{
    QByteArray bytes = imageBuffer(image);
    int end = -1;
    QList<QPair<int, int>> behind; // the blocks behind the section: first byte, end
    for (const VyrEdidRecognisedBlock &block :
         VyrEdidBlockRecogniser::recognise(VyrTest::bytes(bytes))) {
        if (int(block.offset) == start && block.kind == VyrEdidBlockKind::DisplayIdBase)
            end = start + int(block.size());
        else if (int(block.offset) > start)
            behind << qMakePair(int(block.offset), int(block.offset + block.size()));
    }
    if (end < 0)
        return {};
    std::sort(behind.begin(), behind.end());
    Ranges kept;
    for (const QPair<int, int> &block : behind) {
        if (block.first > end && end < given)
            kept << EdidItemLocation{quint32(end), quint32(qMin(block.first, given) - end)};
        end = qMax(end, block.second);
    }
    if (end < given)
        kept << EdidItemLocation{quint32(end), quint32(given - end)};
    return kept;
}

BlockParts blockParts(const QByteArray &image, int start)
{
    const Family &table = family(blockAt(image, start).first, byteAt(image, start));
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
        {QRegularExpression(QStringLiteral("^CEA Extention(\\[\\d+\\])?/Data Blocks/HDMI Vendor "
                                           "Specific Data Block(\\[\\d+\\])?/Extended Caps/"
                                           "Extended 3D Support/[^/]* #\\w+$")),
         Leeway::RewritesEntry,
         "a 3D slot's structure says whether the slot holds a 3D_Detail byte: choosing one that "
         "does, or does not, changes the 3D length the block counts (HDMI_3D_LEN, VSDB byte "
         "before the 2D VIC list)"},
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

// ---- One edit through a row's editor, and its undoing ----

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
        // Then the first digit of a number changed, for a field that stores it in steps coarser
        // than its last digit (a value kept in 2 ms units).
        const int first = int(text.indexOf(QRegularExpression(QStringLiteral("\\d"))));
        if (first >= 0 && !texts.isEmpty() && texts.first().at(first) == text.at(first)) {
            QString changed = text;
            changed[first] = text.at(first) == QLatin1Char('9')
                                 ? QLatin1Char('1')
                                 : QChar(text.at(first).unicode() + 1);
            texts << changed;
        }
        if (text.isEmpty())
            texts << QStringLiteral("1");
    }
    // Key events carry printable ASCII only (a descriptor's text may hold other bytes).
    static const QRegularExpression typeable(QStringLiteral("^[\\x20-\\x7e]*$"));
    return texts.filter(typeable);
}

bool typeableEdit(QLineEdit *edit)
{
    return !edit->isReadOnly() && !qobject_cast<QComboBox *>(edit->parentWidget());
}

bool choosableList(QComboBox *combo)
{
    return combo->count() > 1;
}

// The kinds of control the walk edits, in the order it looks for a row's first one: a line edit
// (not the one inside a list), a list, a box, a radio button. (A spin box is typed into
// through its line edit.)
enum class ControlType { Edit, List, Box, Radio, None };

ControlType controlType(const QWidget *widget)
{
    if (auto *edit = qobject_cast<const QLineEdit *>(widget))
        return qobject_cast<QComboBox *>(edit->parentWidget()) ? ControlType::None
                                                               : ControlType::Edit;
    if (qobject_cast<const QComboBox *>(widget))
        return ControlType::List;
    if (qobject_cast<const QCheckBox *>(widget))
        return ControlType::Box;
    if (qobject_cast<const QRadioButton *>(widget))
        return ControlType::Radio;
    return ControlType::None;
}

// Whether a user can change control now: an enabled and shown line edit that takes typing, a
// list of more than one entry, a box, a radio button not yet chosen.
bool usableControl(QWidget *cell, QWidget *control)
{
    if (!control || !control->isEnabled() || (control != cell && !control->isVisibleTo(cell)))
        return false;
    switch (controlType(control)) {
    case ControlType::Edit:
        return typeableEdit(qobject_cast<QLineEdit *>(control));
    case ControlType::List:
        return choosableList(qobject_cast<QComboBox *>(control));
    case ControlType::Box:
        return true;
    case ControlType::Radio:
        return !qobject_cast<QRadioButton *>(control)->isChecked();
    case ControlType::None:
        break;
    }
    return false;
}

// Adds widget and every control inside it, in widget order, to controls. The pages of a stacked
// widget go in their own order: showing a page raises it to the end of its parent's children.
void addControls(QWidget *widget, QList<QWidget *> *controls)
{
    if (controlType(widget) != ControlType::None)
        *controls << widget;
    if (auto *pages = qobject_cast<QStackedWidget *>(widget)) {
        for (int page = 0; page < pages->count(); ++page)
            addControls(pages->widget(page), controls);
        return;
    }
    for (QObject *child : widget->children()) {
        if (child->isWidgetType())
            addControls(static_cast<QWidget *>(child), controls);
    }
}

// Every control of a cell (itself or inside it) in the cell's widget order.
QList<QWidget *> allControls(QWidget *cell)
{
    QList<QWidget *> controls;
    if (cell)
        addControls(cell, &controls);
    return controls;
}

// The controls of a cell in the order the walk edits them: first the one that stands for the
// row (the first usable line edit, else list, else box, else radio button), then every other
// one in the cell's widget order, usable now or not. Empty when no control is usable.
QList<QWidget *> cellControls(QWidget *cell)
{
    const QList<QWidget *> all = allControls(cell);
    QWidget *first = nullptr;
    for (const ControlType type :
         {ControlType::Edit, ControlType::List, ControlType::Box, ControlType::Radio}) {
        for (QWidget *widget : all) {
            if (!first && controlType(widget) == type && usableControl(cell, widget))
                first = widget;
        }
    }
    if (!first)
        return {};
    QList<QWidget *> controls{first};
    for (QWidget *widget : all) {
        if (widget != first)
            controls << widget;
    }
    return controls;
}

// The name of a control beyond a row's first in its label path (rowjudge.h): its type and its
// number among the cell's controls of that type, usable or not, in widget order ("edit2",
// "list1", "box4", "radio1"), so that a control keeps its name whatever the others' state.
QString controlName(QWidget *cell, QWidget *control)
{
    static const char *const names[] = {"edit", "list", "box", "radio"};
    const ControlType type = controlType(control);
    int number = 0;
    for (QWidget *widget : allControls(cell)) {
        if (controlType(widget) == type)
            ++number;
        if (widget == control)
            break;
    }
    return QStringLiteral("%1%2").arg(QLatin1String(names[int(type)])).arg(number);
}

// Whether a user can change anything in cell.
bool usableCell(QWidget *cell)
{
    return !cellControls(cell).isEmpty();
}

// The row's cell that holds its editor, shown (item widgets are shown with the layout that
// follows a scroll): the value cell, or the title cell where a row holds its editor there (a
// row without a title, or whose list stands over its title) and the value cell offers none.
QWidget *shownCell(TreeHarness &h, QTreeWidgetItem *row)
{
    h.tree()->scrollToItem(row);
    QApplication::processEvents();
    QWidget *value = h.tree()->itemWidget(row, VyrEdidColumn::Value);
    QWidget *title = h.tree()->itemWidget(row, VyrEdidColumn::Property);
    return !usableCell(value) && usableCell(title) ? title : value;
}

// The column of a row a user ticks in the tree itself; -1 when there is none.
int checkColumn(QTreeWidgetItem *row)
{
    if (!(row->flags() & Qt::ItemIsUserCheckable) || !(row->flags() & Qt::ItemIsEnabled))
        return -1;
    for (int column = 0; column < VyrEdidColumn::Count; ++column) {
        if (row->data(column, Qt::CheckStateRole).isValid())
            return column;
    }
    return -1;
}

// The control named name (controlName()) of the row at path found again, for taking an edit
// back: the edit may have built the row anew, or made other controls of the cell usable, which
// changes their order in cellControls() but not their names.
template <typename W> W *controlAgain(TreeHarness &h, const QStringList &path, const QString &name)
{
    QTreeWidgetItem *row = h.row(path);
    QWidget *cell = row ? shownCell(h, row) : nullptr;
    for (QWidget *control : allControls(cell)) {
        if (controlName(cell, control) == name)
            return qobject_cast<W *>(control);
    }
    return nullptr;
}

// One edit of a row through the control its cell offers, and how to take it back through the
// same control: undo(elsewhere) sets the control found at the row's path and name to the old
// value; elsewhere says that the row there stands in another entry now (the edited one became
// another kind), whose control is set to that value as it offers it. False when the control is
// gone or offers no such value.
struct RowEdit
{
    QString did;     // what was done; empty when there is nothing (more) to try
    QString skipped; // on the first attempt without an edit: why
    std::function<bool(bool elsewhere)> undo;
};

// Makes edit number attempt of the row at path through control number index of its cell
// (shownCell(), cellControls()), as a user would: a different valid value typed, another list
// entry chosen, the box toggled.
RowEdit editRow(TreeHarness &h, const QStringList &path, int index, int attempt)
{
    RowEdit result;
    QTreeWidgetItem *row = h.row(path);
    if (!row)
        return result;
    QWidget *cell = shownCell(h, row);
    QWidget *control = cellControls(cell).value(index);
    if (index > 0 && !usableControl(cell, control))
        return result;
    const QString name = control ? controlName(cell, control) : QString();
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        const QStringList texts = otherTexts(edit);
        if (texts.isEmpty())
            result.skipped = QStringLiteral("no other value a keyboard types");
        if (attempt >= texts.size())
            return result;
        const QString shown = edit->text();
        edit->setFocus(Qt::MouseFocusReason);
        VyrTest::typeAndConfirm(edit, texts.at(attempt));
        result.did = QStringLiteral("typed '%1' over '%2'").arg(texts.at(attempt), shown);
        result.undo = [&h, path, name, shown](bool) {
            auto *again = controlAgain<QLineEdit>(h, path, name);
            if (!again)
                return false;
            again->setFocus(Qt::MouseFocusReason);
            VyrTest::typeAndConfirm(again, shown);
            return true;
        };
        return result;
    }
    if (auto *combo = qobject_cast<QComboBox *>(control)) {
        // The entry next to the current one, below or above: one key press, so one write.
        const int current = combo->currentIndex();
        QList<int> entries;
        for (const int entry : {current + 1, current - 1}) {
            if (entry >= 0 && entry < combo->count())
                entries << entry;
        }
        if (attempt >= entries.size())
            return result;
        const int entry = entries.at(attempt);
        const QString shown = combo->currentText();
        const QString chosen = combo->itemText(entry);
        VyrTest::chooseRow(combo, entry);
        result.did = QStringLiteral("chose '%1' over '%2'").arg(chosen, shown);
        // Back by the entry's text: the list may offer other entries now (one that named a value
        // without a name of its own goes with that value; a length list that counts from behind
        // the OUI the block took gives its places other texts). The way back takes the text the
        // list showed: the user sets the list to what it showed. Another entry's list is set with
        // the mouse, one choice as a user makes it, whatever entries lie between.
        result.undo = [&h, path, name, current, shown](bool elsewhere) {
            auto *again = controlAgain<QComboBox>(h, path, name);
            const int old = !again ? -1
                            : !elsewhere && again->itemText(current) == shown
                                ? current
                                : again->findText(shown);
            if (old < 0)
                return false;
            if (elsewhere)
                return VyrTest::pickRow(again, old);
            VyrTest::chooseRow(again, old);
            return true;
        };
        return result;
    }
    if (auto *box = qobject_cast<QCheckBox *>(control)) {
        if (attempt > 0)
            return result;
        const bool was = box->isChecked();
        const QByteArray before = h.image();
        const QPointer<QWidget> shown(cell);
        // What the cell's fields and lists show, by their names, for the way back.
        QHash<QString, QString> shownTexts;
        for (QWidget *field : allControls(cell)) {
            if (auto *edit = qobject_cast<QLineEdit *>(field))
                shownTexts.insert(controlName(cell, edit), edit->text());
            else if (auto *list = qobject_cast<QComboBox *>(field))
                shownTexts.insert(controlName(cell, list), list->currentText());
        }
        VyrTest::clickButton(box);
        result.did = QStringLiteral("clicked the box (was %1)").arg(was ? "on" : "off");
        h.settle();
        if (shown && h.image() == before) {
            // A box that enables fields which want a value before anything is stored (a timing
            // slot that comes into use): the user fills them in.
            QStringList typed;
            for (QLineEdit *field : shown->findChildren<QLineEdit *>()) {
                if (!typeableEdit(field) || !field->isEnabled() || !field->isVisibleTo(shown)
                    || field->hasAcceptableInput())
                    continue;
                const QStringList texts = otherTexts(field);
                if (texts.isEmpty())
                    continue;
                field->setFocus(Qt::MouseFocusReason);
                VyrTest::typeAndConfirm(field, texts.first());
                typed << QStringLiteral("'%1'").arg(texts.first());
            }
            if (!typed.isEmpty())
                result.did +=
                    QStringLiteral(", then typed %1").arg(typed.join(QStringLiteral(", ")));
        }
        // The box clicked again; fields that then want a value get the one they showed, and
        // lists their entry, as the user fills them in.
        result.undo = [&h, path, name, shownTexts](bool) {
            auto *again = controlAgain<QCheckBox>(h, path, name);
            if (!again)
                return false;
            VyrTest::clickButton(again);
            h.settle();
            QTreeWidgetItem *rowNow = h.row(path);
            QWidget *cellNow = rowNow ? shownCell(h, rowNow) : nullptr;
            for (QWidget *field : allControls(cellNow)) {
                auto *list = qobject_cast<QComboBox *>(field);
                const QString entry = shownTexts.value(controlName(cellNow, field));
                if (list && list->isEnabled() && list->isVisibleTo(cellNow) && !entry.isEmpty()
                    && list->currentText() != entry && list->findText(entry) >= 0)
                    VyrTest::chooseRow(list, list->findText(entry));
                auto *edit = qobject_cast<QLineEdit *>(field);
                if (!edit || !typeableEdit(edit) || !edit->isEnabled()
                    || !edit->isVisibleTo(cellNow) || edit->hasAcceptableInput())
                    continue;
                const QString text = shownTexts.value(controlName(cellNow, edit));
                if (text.isEmpty())
                    continue;
                edit->setFocus(Qt::MouseFocusReason);
                VyrTest::typeAndConfirm(edit, text);
            }
            return true;
        };
        return result;
    }
    if (auto *radio = qobject_cast<QRadioButton *>(control)) {
        // Choosing another button unchooses the chosen one of its group, which is chosen again
        // to undo it.
        if (attempt > 0)
            return result;
        const QList<QWidget *> controls = cellControls(cell);
        QString chosen;
        for (QWidget *at : controls) {
            auto *other = qobject_cast<QRadioButton *>(at);
            if (chosen.isEmpty() && other && other != radio && other->isChecked()
                && other->parentWidget() == radio->parentWidget())
                chosen = controlName(cell, other);
        }
        VyrTest::clickButton(radio);
        result.did = QStringLiteral("chose the button '%1'").arg(radio->text());
        if (!chosen.isEmpty()) {
            result.undo = [&h, path, chosen](bool) {
                auto *again = controlAgain<QRadioButton>(h, path, chosen);
                if (!again)
                    return false;
                VyrTest::clickButton(again);
                return true;
            };
        }
        return result;
    }
    const int column = checkColumn(row);
    if (column >= 0) {
        if (attempt > 0)
            return result;
        const bool was = row->checkState(column) == Qt::Checked;
        row->setCheckState(column, was ? Qt::Unchecked : Qt::Checked);
        result.did = QStringLiteral("toggled the check of column %1 (was %2)")
                         .arg(column)
                         .arg(was ? "on" : "off");
        result.undo = [&h, path, column, was](bool) {
            QTreeWidgetItem *now = h.row(path);
            if (!now || checkColumn(now) != column)
                return false;
            now->setCheckState(column, was ? Qt::Checked : Qt::Unchecked);
            return true;
        };
        return result;
    }
    if (attempt == 0) {
        // A cell whose controls are all disabled holds a field that does not apply (a formula's
        // parameter of another formula); else the value only shows.
        bool disabled = false;
        if (cell) {
            QList<QWidget *> widgets{cell};
            widgets += cell->findChildren<QWidget *>();
            for (QWidget *widget : widgets) {
                disabled =
                    disabled
                    || ((qobject_cast<QLineEdit *>(widget) || qobject_cast<QComboBox *>(widget)
                         || qobject_cast<QAbstractButton *>(widget))
                        && !widget->isEnabled());
            }
        }
        result.skipped = !cell      ? QStringLiteral("no editor")
                         : disabled ? QStringLiteral("editor disabled: the field does not apply")
                                    : QStringLiteral("read-only value");
    }
    return result;
}

// ---- Families, parts and kinds ----

using BlockFamily = RowJudge::Family;

// The family of the recognised block kind; none for an extension no block class reads.
std::optional<BlockFamily> familyOf(VyrEdidBlockKind kind)
{
    switch (kind) {
    case VyrEdidBlockKind::Edid13:
    case VyrEdidBlockKind::Edid14:
        return BlockFamily::Base;
    case VyrEdidBlockKind::CeaExtension:
        return BlockFamily::Cea;
    case VyrEdidBlockKind::DisplayIdBase:
    case VyrEdidBlockKind::DisplayIdExtension:
        return BlockFamily::DisplayId;
    case VyrEdidBlockKind::DiExtension:
        return BlockFamily::DiExt;
    case VyrEdidBlockKind::VtbExtension:
        return BlockFamily::Vtb;
    default:
        return std::nullopt;
    }
}

const QList<RowJudge::Table> &tables()
{
    static const QList<RowJudge::Table> all = RowJudge::allTables();
    return all;
}

// The part names in table order.
QStringList partNames()
{
    QStringList names;
    for (const RowJudge::Table &table : tables()) {
        if (!names.contains(QLatin1String(table.part)))
            names << QLatin1String(table.part);
    }
    return names;
}

// The parts this run walks (VYR_ROWWALK_PART, one part or several separated by commas); every
// part when it is not set.
QStringList chosenParts()
{
    return qEnvironmentVariable("VYR_ROWWALK_PART").split(QLatin1Char(','), Qt::SkipEmptyParts);
}

bool walksPart(const QString &part)
{
    static const QStringList chosen = chosenParts();
    return chosen.isEmpty() || chosen.contains(part);
}

// How many images the walk of this run goes over.
int &imagesOfPart()
{
    static int count = 0;
    return count;
}

// Whether the image holds a block whose rows the parts of this run walk. The first part also walks
// the block items of extensions no family reads, so it goes over every image.
bool imageHasPart(const QByteArray &image)
{
    if (walksPart(partNames().value(0)))
        return true;
    QByteArray bytes = imageBuffer(image);
    for (const VyrEdidRecognisedBlock &block :
         VyrEdidBlockRecogniser::recognise(VyrTest::bytes(bytes))) {
        const std::optional<BlockFamily> family = familyOf(block.kind);
        for (const RowJudge::Table &table : tables()) {
            if (family && table.family == *family && walksPart(QLatin1String(table.part)))
                return true;
        }
    }
    return false;
}

// What the walk knows of a row of the fresh tree.
struct WalkedRow
{
    QStringList path;
    QString labels; // the label path below the block
    std::optional<BlockFamily> family;
    QString part;
    const RowJudge::Table *table = nullptr;
    const RowJudge::Kind *kind = nullptr;
    QRegularExpressionMatch match;
};

// The title of a row; for a row without one, the text of its check box, else "[n]" for the n-th
// (from 0) row without a title or check box among its siblings.
QString labelOf(const TreeHarness &h, QTreeWidgetItem *row)
{
    const QString title = row->text(VyrEdidColumn::Property);
    if (!title.isEmpty())
        return title;
    const auto boxText = [&h](QTreeWidgetItem *item) {
        QWidget *cell = h.tree()->itemWidget(item, VyrEdidColumn::Value);
        auto *box = qobject_cast<QCheckBox *>(cell);
        if (!box && cell)
            box = cell->findChild<QCheckBox *>();
        return box ? box->text() : QString();
    };
    const QString text = boxText(row);
    if (!text.isEmpty())
        return text;
    QTreeWidgetItem *parent = row->parent();
    int before = 0;
    for (int i = 0; parent && parent->child(i) != row; ++i) {
        if (parent->child(i)->text(VyrEdidColumn::Property).isEmpty()
            && boxText(parent->child(i)).isEmpty())
            ++before;
    }
    return QStringLiteral("[%1]").arg(before);
}

WalkedRow walkedRow(const TreeHarness &h, QTreeWidgetItem *row, QHash<int, BlockFamily> *families)
{
    WalkedRow walked;
    walked.path = h.pathOf(row);
    QStringList labels;
    QTreeWidgetItem *top = row;
    while (top->parent() && top->parent() != h.root()) {
        labels.prepend(labelOf(h, top));
        top = top->parent();
    }
    walked.labels = labels.join(QLatin1Char('/'));
    const int start = startOf(h.locationsOf(top));
    if (!families->contains(start)) {
        if (const std::optional<BlockFamily> family = familyOf(blockAt(h.image(), start).first))
            families->insert(start, *family);
    }
    if (families->contains(start))
        walked.family = families->value(start);
    // The block item itself stands for its block; its rows go by their kinds. A row no kind
    // matches goes with the family's first table.
    if (!walked.family) {
        // Rows of a block no family reads (the block item alone) go with the first part.
        walked.part = tables().isEmpty() ? QString() : QLatin1String(tables().first().part);
        return walked;
    }
    const RowJudge::Found found =
        row == top ? RowJudge::Found{} : RowJudge::find(tables(), *walked.family, walked.labels);
    walked.table = found.table;
    walked.kind = found.kind;
    walked.match = found.match;
    for (const RowJudge::Table &table : tables()) {
        if (table.family == *walked.family) {
            walked.part = QLatin1String(found.table ? found.table->part : table.part);
            break;
        }
    }
    return walked;
}

// Whether a control of the row (beyond its first) may go by a kind of a part this run walks
// other than the row's own: a kind that names a control and whose pattern the row's label path
// with " #" begins.
bool controlsInPart(const WalkedRow &walked)
{
    if (!walked.family)
        return false;
    const QString prefix = walked.labels + QStringLiteral(" #");
    for (const RowJudge::Table &table : tables()) {
        if (table.family != *walked.family || QLatin1String(table.part) == walked.part
            || !walksPart(QLatin1String(table.part)))
            continue;
        for (const RowJudge::Kind &kind : table.kinds) {
            if (kind.rows.pattern().contains(QLatin1String(" #"))
                && kind.rows.match(prefix, 0, QRegularExpression::PartialPreferCompleteMatch)
                       .hasPartialMatch())
                return true;
        }
    }
    return false;
}

// What the walk saw of each kind, over every image of the run.
struct Reach
{
    int visits = 0;
    int edits = 0;
};

QHash<const RowJudge::Kind *, Reach> &reaches()
{
    static QHash<const RowJudge::Kind *, Reach> all;
    return all;
}

// Per family: rows edited, rows skipped by reason, edits of rows without a table entry.
struct FamilyCount
{
    int edited = 0;
    QMap<QString, int> skipped;
    int controlsEdited = 0; // edits of a row's controls beyond its first
    QMap<QString, int> controlsSkipped;
    QMap<QString, int> unjudged; // edits of rows whose kind has no entry yet, by label path
    QMap<QString, int> noKind;   // rows that no kind matches, by label path
};

QMap<QString, FamilyCount> &familyCounts()
{
    static QMap<QString, FamilyCount> all;
    return all;
}

// How often a tree was built again because taking an edit back left it other than fresh.
int &rebuilds()
{
    static int count = 0;
    return count;
}

// edid-decode's report of image, read once per image: starting the decoder is much of what an
// edit costs, and edits of different rows may leave the same bytes.
struct Decodes
{
    QHash<QByteArray, RowJudge::Report> reports;
    int runs = 0;
    int reused = 0;
};

Decodes &decodes()
{
    static Decodes all;
    return all;
}

const RowJudge::Report &decoded(const QByteArray &image)
{
    Decodes &all = decodes();
    auto it = all.reports.find(image);
    if (it != all.reports.end()) {
        ++all.reused;
        return *it;
    }
    ++all.runs;
    return *all.reports.insert(image, RowJudge::decode(image));
}

// How often an edit could not be taken back because its control was gone or no longer offered
// the old value.
int &wayBackGone()
{
    static int count = 0;
    return count;
}

// How often an edit turned its entry into another kind, so that the row at its path stood in
// another entry, whose control was then set to the old value (and judged to write that entry
// alone).
int &wayBackElsewhere()
{
    static int count = 0;
    return count;
}

int &imagesWalked()
{
    static int count = 0;
    return count;
}

QString familyText(const std::optional<BlockFamily> &family)
{
    return family ? RowJudge::familyName(*family) : QStringLiteral("unknown extension");
}

QString samplePathText(const TreeHarness &h, QTreeWidgetItem *row)
{
    return QStringLiteral("{%1}").arg(h.pathOf(row).join(QStringLiteral(", ")));
}

QString digitsAsHash(QString text)
{
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    return text.replace(digits, QStringLiteral("#"));
}

// A line of the walk's summary, on the standard output: Qt Test stops passing messages on after
// a few thousand, and the walk's rows say many.
void say(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// Layouts of DisplayID sections whose bytes the walk must place: a base section (a product
// identification block) with three bytes behind it that no block holds, which it keeps and
// shows; a base section followed directly by two stand-alone extension sections (display
// parameters, a serial number), the second in the 128-byte block of the first.
QList<VyrTest::NamedImage> sectionLayoutImages()
{
    const QByteArray product = QByteArray::fromHex("4c2d0000000000000a0b0000");
    return {{QStringLiteral("DisplayID base section with bytes behind it"),
             VyrTest::EdidImageBuilder()
                 .displayIdBase()
                 .displayIdDataBlock(0x00, 0, product)
                 .raw(QByteArray::fromHex("112233"))
                 .announce(0)
                 .image()},
            {QStringLiteral("DisplayID base and two stand-alone extension sections"),
             VyrTest::EdidImageBuilder()
                 .displayIdBase()
                 .displayIdDataBlock(0x00, 0, product)
                 .displayIdSection()
                 .displayIdDataBlock(0x01, 0, QByteArray::fromHex("b414a40b8007380481784d77"))
                 .displayIdSection()
                 .displayIdDataBlock(0x0A, 0, QByteArray("ABC123\0\0", 8))
                 .image()}};
}

// Every real sample, then the crafted images of real patterns and of section layouts.
QList<VyrTest::NamedImage> allImages()
{
    QList<VyrTest::NamedImage> images;
    for (const QString &name : VyrTest::sampleNames())
        images.append({name, VyrTest::sampleImage(name)});
    images.append(VyrTest::realPatternImages());
    images.append(sectionLayoutImages());
    return images;
}

// The part that checks the titles of the code's tables: the last, one of the lightest.
QString titlesPart()
{
    return partNames().value(partNames().size() - 1);
}

} // namespace

class tst_RowWalk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void changesOfTheReport_data();
    void changesOfTheReport();
    void commonSubsequenceIsLongest_data();
    void commonSubsequenceIsLongest();
    void commonSubsequenceOfRandomPairs_data();
    void commonSubsequenceOfRandomPairs();
    void judgeTellsTheFieldFromItsNeighbours_data();
    void judgeTellsTheFieldFromItsNeighbours();
    void litBytesHoldTheFieldsBits_data();
    void litBytesHoldTheFieldsBits();
    void editsStayInsideTheRow_data();
    void editsStayInsideTheRow();
    void everyRowKindIsReached();
    void everyTitleOfTheCodeTablesIsShown();
};

void tst_RowWalk::initTestCase()
{
    VyrTest::installConnectWarningHandler();
    // The parts CTest runs (tests/edidview/frame/CMakeLists.txt) are the parts of the tables.
    const QString registered = qEnvironmentVariable("VYR_ROWWALK_PARTS");
    QVERIFY2(registered.isEmpty() || registered == partNames().join(QLatin1Char(',')),
             qPrintable(QStringLiteral("CTest runs the parts %1, the tables have %2")
                            .arg(registered, partNames().join(QLatin1Char(',')))));
    for (const QString &part : chosenParts()) {
        QVERIFY2(partNames().contains(part),
                 qPrintable(QStringLiteral("VYR_ROWWALK_PART names %1, no part (parts: %2)")
                                .arg(part, partNames().join(QStringLiteral(", ")))));
    }
}

// What edid-decode printed, after the hex dump it begins with.
static QString report(const QString &blocks)
{
    return QStringLiteral("edid-decode (hex):\n\n00 ff ff ff\n\n----------------\n\n") + blocks;
}

void tst_RowWalk::changesOfTheReport_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("changes");
    const QString block = QStringLiteral("Block 0, Base EDID:\n");
    QTest::newRow("a word")
        << report(block
                  + "  Basic Display Parameters & Features:\n    Gamma: 2.20\n"
                    "Checksum: 0x81\n")
        << report(block
                  + "  Basic Display Parameters & Features:\n    Gamma: 2.21\n"
                    "Checksum: 0x80\n")
        << QStringList{"Block 0, Base EDID: > Basic Display Parameters & Features: > Gamma: "
                       "«2.20→2.21»"};
    // Each word that changed one for one is a change of its own; the porch line under the
    // timing, the same as before, is none.
    QTest::newRow("words one for one")
        << report(block
                  + "    DTD 1:  1920x1080   60.000000 Hz  16:9   67.500 kHz\n"
                    "                 Hfront   88 Hsync  44\n")
        << report(block
                  + "    DTD 1:  1921x1080   59.972740 Hz  16:9   67.469 kHz\n"
                    "                 Hfront   88 Hsync  44\n")
        << QStringList{"Block 0, Base EDID: > DTD 1: «1920x1080→1921x1080» 59.972740 Hz 16:9 "
                       "67.469 kHz",
                       "Block 0, Base EDID: > DTD 1: 1921x1080 «60.000000→59.972740» Hz 16:9 "
                       "67.469 kHz",
                       "Block 0, Base EDID: > DTD 1: 1921x1080 59.972740 Hz 16:9 «67.500→67.469» "
                       "kHz"};
    QTest::newRow("a word goes")
        << report(block + "    DPMS levels: Standby Suspend Off\n")
        << report(block + "    DPMS levels: Suspend Off\n")
        << QStringList{"Block 0, Base EDID: > DPMS levels: «Standby→» Suspend Off"};
    QTest::newRow("a line comes, none goes")
        << report(block + "  Established Timings I & II: none\n  Standard Timings: none\n")
        << report(block
                  + "  Established Timings I & II:\n"
                    "    IBM     :   720x400    70.081663 Hz   9:5\n  Standard Timings: none\n")
        << QStringList{"Block 0, Base EDID: > Established Timings I & II: «none→»",
                       "Block 0, Base EDID: > Established Timings I & II: > «→IBM : 720x400 "
                       "70.081663 Hz 9:5»"};
    // The failures and warnings after the blocks are not the report of a field.
    QTest::newRow("closing summary")
        << report(block + "    Gamma: 2.20\n\n----------------\n\nWarnings:\n  one\n")
        << report(block + "    Gamma: 2.20\n\n----------------\n\nWarnings:\n  two\n")
        << QStringList{};
}

void tst_RowWalk::changesOfTheReport()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QStringList, changes);
    QCOMPARE(RowJudge::changes(RowJudge::read(before), RowJudge::read(after)), changes);
}

// Empty when kept (RowJudge::commonSubsequence() of a and b) is a common subsequence of a and b
// as long as the longest one (by the quadratic table); else what is wrong.
static QString commonSubsequenceFault(const std::vector<int> &a, const std::vector<int> &b)
{
    const std::vector<int> kept = RowJudge::commonSubsequence(a, b);
    if (kept.size() != a.size())
        return QStringLiteral("%1 places for %2 elements").arg(kept.size()).arg(a.size());
    int last = -1;
    size_t length = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const int j = kept[i];
        if (j == -1)
            continue;
        if (j <= last || j >= int(b.size()) || a[i] != b[size_t(j)])
            return QStringLiteral("element %1 kept as %2").arg(i).arg(j);
        last = j;
        ++length;
    }
    std::vector<std::vector<size_t>> longest(a.size() + 1, std::vector<size_t>(b.size() + 1, 0));
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            longest[i][j] = a[i - 1] == b[j - 1] ? longest[i - 1][j - 1] + 1
                                                 : std::max(longest[i - 1][j], longest[i][j - 1]);
        }
    }
    if (length != longest[a.size()][b.size()])
        return QStringLiteral("%1 elements kept, the longest holds %2")
            .arg(length)
            .arg(longest[a.size()][b.size()]);
    return QString();
}

static QString sequenceText(const std::vector<int> &v)
{
    QStringList numbers;
    for (int n : v)
        numbers << QString::number(n);
    return QStringLiteral("{%1}").arg(numbers.join(QLatin1Char(',')));
}

void tst_RowWalk::commonSubsequenceIsLongest_data()
{
    QTest::addColumn<QList<int>>("a");
    QTest::addColumn<QList<int>>("b");
    QTest::newRow("both empty") << QList<int>() << QList<int>();
    QTest::newRow("first empty") << QList<int>() << QList<int>{1, 2};
    QTest::newRow("second empty") << QList<int>{1, 2} << QList<int>();
    QTest::newRow("equal") << QList<int>{1, 2, 3, 2, 1} << QList<int>{1, 2, 3, 2, 1};
    QTest::newRow("disjoint") << QList<int>{1, 2, 3} << QList<int>{4, 5, 6, 7};
    QTest::newRow("one element, the same") << QList<int>{7} << QList<int>{7};
    QTest::newRow("one element, another") << QList<int>{7} << QList<int>{8};
    QTest::newRow("one element in many") << QList<int>{3} << QList<int>{1, 2, 3, 4};
    QTest::newRow("many against one") << QList<int>{1, 2, 3, 4} << QList<int>{4};
    QTest::newRow("reversed") << QList<int>{1, 2, 3, 4, 5} << QList<int>{5, 4, 3, 2, 1};
    QTest::newRow("repeats") << QList<int>{1, 1, 1, 2, 1} << QList<int>{1, 2, 1, 1};
    QTest::newRow("ends equal, middle not") << QList<int>{1, 2, 3, 9} << QList<int>{1, 4, 5, 9};
    QTest::newRow("interleaved") << QList<int>{1, 2, 1, 2, 1, 2} << QList<int>{2, 1, 2, 1};
}

// The common subsequence the judge compares reports by is a longest one, at the edges too.
void tst_RowWalk::commonSubsequenceIsLongest()
{
    QFETCH(QList<int>, a);
    QFETCH(QList<int>, b);
    const std::vector<int> first(a.cbegin(), a.cend());
    const std::vector<int> second(b.cbegin(), b.cend());
    const QString fault = commonSubsequenceFault(first, second);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void tst_RowWalk::commonSubsequenceOfRandomPairs_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("letters"); // the elements are 0 to letters - 1
    QTest::addColumn<int>("longest"); // the most elements of a sequence
    QTest::addColumn<int>("pairs");
    QTest::newRow("two letters") << 71u << 2 << 12 << 150;
    QTest::newRow("four letters") << 72u << 4 << 20 << 150;
    QTest::newRow("many letters") << 73u << 40 << 30 << 100;
}

// Pairs of short random sequences: a longest common subsequence each time.
void tst_RowWalk::commonSubsequenceOfRandomPairs()
{
    QFETCH(quint32, seed);
    QFETCH(int, letters);
    QFETCH(int, longest);
    QFETCH(int, pairs);
    QRandomGenerator random(seed);
    const auto sequence = [&]() {
        std::vector<int> v(size_t(random.bounded(longest + 1)));
        for (int &n : v)
            n = random.bounded(letters);
        return v;
    };
    for (int pair = 0; pair < pairs; ++pair) {
        const std::vector<int> a = sequence();
        const std::vector<int> b = sequence();
        const QString fault = commonSubsequenceFault(a, b);
        QVERIFY2(fault.isEmpty(),
                 qPrintable(
                     QStringLiteral("%1 and %2: %3").arg(sequenceText(a), sequenceText(b), fault)));
    }
}

void tst_RowWalk::judgeTellsTheFieldFromItsNeighbours_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QString>("labels");
    QTest::addColumn<QList<int>>("flips"); // pairs of image offset and bits to flip
    QTest::addColumn<QString>("verdict");  // empty: the edit is the row's; else part of why not
    if (!walksPart(partNames().value(0))) {
        QTest::newRow("in the first part")
            << QByteArray() << QString() << QList<int>() << QString();
        return;
    }
    const QByteArray panel = VyrTest::sampleImage(QStringLiteral("edid14-digital-lgd04da-4.bin"));
    QByteArray limits;
    QByteArray management;
    QByteArray device;
    QByteArray timings;
    for (const VyrTest::NamedImage &fixture : VyrTest::rowKindImages()) {
        if (fixture.name.contains(QLatin1String("CVT range limits")))
            limits = fixture.image;
        else if (fixture.name.contains(QLatin1String("colour management")))
            management = fixture.image;
        else if (fixture.name.contains(QLatin1String("DisplayID identification")))
            device = fixture.image;
        else if (fixture.name.contains(QLatin1String("DisplayID Type II")))
            timings = fixture.image;
    }
    const QByteArray ranges = VyrTest::displayIdPaddedImage();
    const QString other = QStringLiteral("no change names the field");
    const QString bits = QStringLiteral("outside the field's bits");
    // Two flags of one byte, the two values of a line, the neighbouring field: the row's own
    // change passes, the other's fails.
    QTest::newRow("standby: its bit")
        << panel << "Basic Params Info/StandBy" << QList<int>{24, 0x80} << QString();
    QTest::newRow("standby: the suspend bit")
        << panel << "Basic Params Info/StandBy" << QList<int>{24, 0x40} << other;
    QTest::newRow("720x400 at 70 Hz: its bit")
        << panel << "Established Timings Info/ 720 x 400  at 70Hz" << QList<int>{35, 0x80}
        << QString();
    QTest::newRow("720x400 at 70 Hz: the 88 Hz bit")
        << panel << "Established Timings Info/ 720 x 400  at 70Hz" << QList<int>{35, 0x40} << other;
    QTest::newRow("red x: its byte")
        << panel << "Color Characteristics Info/Red X:" << QList<int>{27, 0x01} << QString();
    QTest::newRow("red x: the red y byte")
        << panel << "Color Characteristics Info/Red X:" << QList<int>{28, 0x01} << other;
    QTest::newRow("sync offset: its byte")
        << panel << "Descriptors/Detailed Timing 0/HSyncStart:" << QList<int>{62, 0x01}
        << QString();
    QTest::newRow("sync offset: the sync width byte")
        << panel << "Descriptors/Detailed Timing 0/HSyncStart:" << QList<int>{63, 0x01} << other;
    QTest::newRow("sync offset: the same field of the second timing")
        << panel << "Descriptors/Detailed Timing 0/HSyncStart:" << QList<int>{80, 0x01} << bits;
    QTest::newRow("interlace: the stereo bit")
        << panel << "Descriptors/Detailed Timing 0/Interlace:" << QList<int>{71, 0x20} << other;
    QTest::newRow("vertical rate minimum: its byte")
        << limits
        << "Descriptors/Range Limits Info/Timings:/VRate Range Min(Hz):" << QList<int>{72 + 5, 0x01}
        << QString();
    QTest::newRow("vertical rate minimum: the maximum")
        << limits
        << "Descriptors/Range Limits Info/Timings:/VRate Range Min(Hz):" << QList<int>{72 + 6, 0x01}
        << other;
    QTest::newRow("red a2: the red a3 bytes")
        << management << "Descriptors/Color Management/RedA2" << QList<int>{72 + 6, 0x01} << other;
    QTest::newRow("red a2: its bytes") << management << "Descriptors/Color Management/RedA2"
                                       << QList<int>{72 + 8, 0x01} << QString();
    // A CTA-861 block's fields lie in entries found from its bytes: the data blocks from byte 4,
    // the detailed timings from the offset in byte 2. In this HDMI sink's block the audio data
    // block's header is at image byte 149 (its descriptors from 150, three bytes each), the
    // speaker allocation's at 174 and the first detailed timing at 191.
    const QByteArray sink = VyrTest::sampleImage(QStringLiteral("cta-basic-onk0d61-2.bin"));
    QTest::newRow("CTA-861 low frequency effects: its bit")
        << sink << "Data Blocks/CEA Speaker Allocation/Low Frequency Effect"
        << QList<int>{175, 0x02} << QString();
    QTest::newRow("CTA-861 low frequency effects: the front centre bit")
        << sink << "Data Blocks/CEA Speaker Allocation/Low Frequency Effect"
        << QList<int>{175, 0x04} << other;
    QTest::newRow("CTA-861 44.1 kHz: its bit")
        << sink << "Data Blocks/Audio Data Block/0/Format/44.1kHz" << QList<int>{151, 0x02}
        << QString();
    QTest::newRow("CTA-861 44.1 kHz: the 48 kHz bit")
        << sink << "Data Blocks/Audio Data Block/0/Format/44.1kHz" << QList<int>{151, 0x04}
        << other;
    QTest::newRow("CTA-861 channels: the previous descriptor's")
        << sink << "Data Blocks/Audio Data Block/1/Number of Channels" << QList<int>{150, 0x01}
        << bits;
    QTest::newRow("CTA-861 timing sync offset: its byte")
        << sink << "Detailed Timings/Detailed Timings Info/HSyncStart:" << QList<int>{191 + 8, 0x01}
        << QString();
    QTest::newRow("CTA-861 timing sync offset: the sync width byte")
        << sink << "Detailed Timings/Detailed Timings Info/HSyncStart:" << QList<int>{191 + 9, 0x01}
        << other;
    QTest::newRow("CTA-861 timing sync offset: the block's header")
        << sink << "Detailed Timings/Detailed Timings Info/HSyncStart:" << QList<int>{128 + 3, 0x40}
        << bits;
    // In this monitor's first CTA-861 block the colorimetry flags are at image byte 162, the
    // video capability's at 159.
    const QByteArray monitor = VyrTest::sampleImage(QStringLiteral("cta-two-blocks-sam72f2-1.bin"));
    QTest::newRow("CTA-861 xvYCC601: its bit")
        << monitor << "Data Blocks/Colorimetry Data Block/xvYCC-601" << QList<int>{162, 0x01}
        << QString();
    QTest::newRow("CTA-861 xvYCC601: the xvYCC709 bit")
        << monitor << "Data Blocks/Colorimetry Data Block/xvYCC-601" << QList<int>{162, 0x02}
        << other;
    QTest::newRow("CTA-861 CE scan: the IT scan bits")
        << monitor << "Data Blocks/CEA Video Capabilities/CE Scan Behavior" << QList<int>{159, 0x04}
        << other;
    // DisplayID sections in an extension block at 128, their data blocks from byte 133. The
    // device data's operating mode at 157 (bit 3 the backlight switch, bit 2 its intensity
    // control), power sequencing's T1 at 172 and T5 at 176.
    QTest::newRow("backlight switch: its bit")
        << device << "Display Device Data/Backlight switch" << QList<int>{157, 0x08} << QString();
    QTest::newRow("backlight switch: the intensity bit")
        << device << "Display Device Data/Backlight switch" << QList<int>{157, 0x04} << other;
    QTest::newRow("T1: its minimum") << device << "Interface Power Sequencing/T1(ms) Min/Max"
                                     << QList<int>{172, 0x10} << QString();
    QTest::newRow("T1: its maximum, a reserved bit of T5")
        << device << "Interface Power Sequencing/T1(ms) Min/Max" << QList<int>{172, 0x01, 176, 0x40}
        << bits;
    // A range's pixel clocks: the minimum at 151-153, the maximum at 154-156.
    QTest::newRow("pixel clock minimum: its byte")
        << ranges << "Video Timing Range Limits/Pixel clock(MHz) Min/Max" << QList<int>{151, 0x01}
        << QString();
    QTest::newRow("pixel clock minimum: the maximum")
        << ranges << "Video Timing Range Limits/Pixel clock(MHz) Min/Max" << QList<int>{154, 0x01}
        << other;
    // A Type II timing's payload from 136: the active width's bit 8 and the blank in byte 141;
    // the VESA bitmap from 157, bit 3 640x480 at 60 Hz, bit 4 at 72 Hz.
    QTest::newRow("Type II blank: its bits")
        << timings << "Type II Timing/Type II Detailed Timing 0/Blank H(pixels)/V(lines)"
        << QList<int>{141, 0x02} << QString();
    QTest::newRow("Type II blank: the active width's bit")
        << timings << "Type II Timing/Type II Detailed Timing 0/Blank H(pixels)/V(lines)"
        << QList<int>{141, 0x01} << other;
    QTest::newRow("640x480 at 60 Hz: its bit")
        << timings << "VESA Timing Standard/640x480@60" << QList<int>{157, 0x08} << QString();
    QTest::newRow("640x480 at 60 Hz: the 72 Hz bit")
        << timings << "VESA Timing Standard/640x480@60" << QList<int>{157, 0x10} << other;
    // DI-EXT and VTB-EXT blocks, the second block of their images: flags of one byte, the
    // decoding capabilities edid-decode prints nothing for, neighbouring points and codes.
    const QByteArray dvi = VyrTest::sampleImage(QStringLiteral("diext-app9220-1.bin"));
    QByteArray curve;
    QByteArray vtb;
    for (const VyrTest::NamedImage &fixture : VyrTest::rowKindImages()) {
        if (fixture.name.contains(QLatin1String("white gamma curve")))
            curve = fixture.image;
        else if (fixture.name.startsWith(QLatin1String("VTB-EXT")))
            vtb = fixture.image;
    }
    QTest::newRow("HDCP: its bit")
        << dvi << "Data Format and Clock/HDCP Supported" << QList<int>{128 + 7, 0x08} << QString();
    QTest::newRow("HDCP: the double clocking bit")
        << dvi << "Data Format and Clock/HDCP Supported" << QList<int>{128 + 7, 0x04} << other;
    QTest::newRow("portrait: its bit")
        << dvi << "Display Capabilities/Orientation/[1]" << QList<int>{128 + 26, 0x20} << QString();
    QTest::newRow("portrait: the zero pixel bit")
        << dvi << "Display Capabilities/Orientation/[1]" << QList<int>{128 + 26, 0x10} << other;
    const QString rgb = QStringLiteral("Color//Luminance Properties/Decoding Capabilities/"
                                       "RGB(additive color)");
    QTest::newRow("RGB decoding: its bit") << dvi << rgb << QList<int>{128 + 29, 0x80} << QString();
    QTest::newRow("RGB decoding: the NTSC bit") << dvi << rgb << QList<int>{128 + 29, 0x40} << bits;
    QTest::newRow("white point 1: its byte") << curve << "Gamma Section/Gamma Points/White/[1]"
                                             << QList<int>{128 + 83, 0x01} << QString();
    QTest::newRow("white point 1: point 2")
        << curve << "Gamma Section/Gamma Points/White/[1]" << QList<int>{128 + 84, 0x01} << bits;
    // The CVT codes follow the three detailed timings (byte 59), the standard timings the two
    // codes (byte 65).
    QTest::newRow("CVT code 1: its bytes")
        << vtb << "Coordinated Video Timings Info/CVT 3Byte Timing 1" << QList<int>{128 + 62, 0x01}
        << QString();
    QTest::newRow("CVT code 1: code 0")
        << vtb << "Coordinated Video Timings Info/CVT 3Byte Timing 1" << QList<int>{128 + 59, 0x01}
        << bits;
    QTest::newRow("standard timing 2: its bytes")
        << vtb << "Standard Timings Info/Timing 2" << QList<int>{128 + 69, 0x40} << QString();
    QTest::newRow("standard timing 2: timing 1")
        << vtb << "Standard Timings Info/Timing 2" << QList<int>{128 + 67, 0x40} << bits;
    // CTA-861 blocks after a real base block, whose data blocks edid-decode reads past their ends:
    // what it prints there from the bytes of the next data block or of the detailed timings is
    // not the edited row's. A short HDMI Forum block (its OUI alone, header at 132) reads its
    // version and flags from the video capability block after it (byte 2 at 138).
    const auto cea = [](const char *collection, int byte2 = -1) {
        const QByteArray bytes = QByteArray::fromHex(collection);
        return CeaTest::baseBlock()
               + CeaTest::makeExt(unsigned(byte2 < 0 ? 4 + bytes.size() : byte2), 0x70, bytes, 1);
    };
    const QString scan = QStringLiteral("Data Blocks/CEA Video Capabilities/CE Scan Behavior");
    const QByteArray forum = cea("63d85dc4 e2000f 43100504");
    QTest::newRow("CE scan after a short HDMI Forum block: its bits")
        << forum << scan << QList<int>{138, 0x01} << QString();
    QTest::newRow("CE scan after a short HDMI Forum block: the IT scan bits")
        << forum << scan << QList<int>{138, 0x04} << other;
    // An HDMI Forum extension override block of one byte (132-133), the first detailed timing
    // from 134: edid-decode reads the timing's first byte as the block count.
    QTest::newRow("CTA-861 timing clock after an override block without its count")
        << cea("e178")
        << "Detailed Timings/Detailed Timings Info/PixelClock:" << QList<int>{134, 0x01}
        << QString();
    // A vendor-specific block at 136 whose length (5) runs past byte 2 (10) into the first
    // detailed timing (138): it holds its header and one byte of the OUI edid-decode prints.
    QTest::newRow("CTA-861 timing width under a data block past the collection's end")
        << cea("43100504 6503", 10)
        << "Detailed Timings/Detailed Timings Info/HAdressable:" << QList<int>{140, 0x01}
        << QString();
    // An InfoFrame block (132-140) whose short vendor-specific InfoFrame descriptor (its OUI
    // without the payload byte its header counts) runs past its end: edid-decode reads on far
    // beyond the image and crashes in block 1. The bits alone judge its rows, the report of
    // block 0 its own.
    const QByteArray infoFrame = cea("e82000000221030c00 e2000f 43100504");
    QTest::newRow("CE scan after an InfoFrame block read past its end")
        << infoFrame << scan << QList<int>{143, 0x01} << QString();
    QTest::newRow("CE scan after an InfoFrame block read past its end: the IT scan bits")
        << infoFrame << scan << QList<int>{143, 0x04} << bits;
    QTest::newRow("standby beside an InfoFrame block read past its end")
        << infoFrame << "Basic Params Info/StandBy" << QList<int>{24, 0x80} << QString();
    // Blocks too short for the IEEE OUI of their kind hold no vendor ID: their bytes count from
    // the header (61 03 at 132), or from the extended tag (E2 01 D8 at 137). The vendor ID of
    // the last block (66 12 34 56 ...) is at 145-147.
    const QByteArray vendors = cea("6103 62030c e201d8 e311d85d 66123456010203");
    QTest::newRow("a vendor block's byte without an ID before it")
        << vendors << "Data Blocks/Vendor Specific Data/Byte 0" << QList<int>{133, 0x01}
        << QString();
    QTest::newRow("a vendor-specific video block's byte without an ID before it")
        << vendors << "Data Blocks/Vendor Specific Video Data/Byte 0" << QList<int>{139, 0x01}
        << QString();
    QTest::newRow("a vendor ID the block does not hold")
        << vendors << "Data Blocks/Vendor Specific Data/Vendor IEEE ID" << QList<int>{133, 0x01}
        << bits;
    QTest::newRow("a vendor ID the block holds")
        << vendors << "Data Blocks/Vendor Specific Data/Vendor IEEE ID" << QList<int>{146, 0x01}
        << QString();
}

// The families' tables, over real EDIDs and the images of real patterns with bits flipped by hand
// as a row that wrote its neighbour's field would. The row belongs to the block of the first flip
// when its family has a kind for the labels, else to the last block whose family has one (a
// VTB-EXT block's standard timings are labelled as the base block's).
void tst_RowWalk::judgeTellsTheFieldFromItsNeighbours()
{
    QFETCH(QByteArray, image);
    QFETCH(QString, labels);
    QFETCH(QList<int>, flips);
    QFETCH(QString, verdict);
    if (image.isEmpty())
        QSKIP("the judge's own checks run in the first part");
    RowJudge::Found found;
    int start = flips.value(0) / 128 * 128;
    QPair<VyrEdidBlockKind, int> block = blockAt(image, start);
    if (const std::optional<BlockFamily> family = familyOf(block.first))
        found = RowJudge::find(tables(), *family, labels);
    for (int at = int(image.size()) / 128 * 128 - 128; at >= 0 && !found.kind; at -= 128) {
        block = blockAt(image, at);
        if (const std::optional<BlockFamily> family = familyOf(block.first)) {
            found = RowJudge::find(tables(), *family, labels);
            start = at;
        }
    }
    QVERIFY2(found.kind, qPrintable(labels));
    QByteArray after = image;
    for (int i = 0; i + 1 < flips.size(); i += 2)
        after[flips.at(i)] = char(quint8(after.at(flips.at(i))) ^ flips.at(i + 1));
    if (block.first == VyrEdidBlockKind::DisplayIdExtension)
        VyrTest::fixDisplayIdChecksums(reinterpret_cast<unsigned char *>(after.data()) + start,
                                       true);
    else
        VyrTest::fixChecksum(after, start);
    const int given = 128 * (1 + quint8(image.at(126)));
    VYR_REQUIRE_EDID_DECODE();
    const RowJudge::Report before = RowJudge::decode(image.left(given));
    const RowJudge::Report now = RowJudge::decode(after.left(given));
    const QSet<int> bookkeeping =
        blockParts(image, start).bookkeeping + blockParts(after, start).bookkeeping;
    const QString why = RowJudge::judge(
        {found.kind, found.match, start, block.second, bookkeeping, image, after, &before, &now});
    if (verdict.isEmpty())
        QVERIFY2(why.isEmpty(), qPrintable(why));
    else
        QVERIFY2(why.contains(verdict), qPrintable(why));
}

void tst_RowWalk::litBytesHoldTheFieldsBits_data()
{
    QTest::addColumn<QString>("labels");
    QTest::addColumn<QList<int>>("lit"); // offsets from the block's first byte
    QTest::addColumn<bool>("holds");
    // The Type II timing of the DisplayID timings image: its data block from block byte 5, the
    // descriptor from 8; the horizontal blank is bits 7-1 of byte 13, the vertical one byte 17.
    const QString blank =
        QStringLiteral("Type II Timing/Type II Detailed Timing 0/Blank H(pixels)/V(lines)");
    QTest::newRow("the blanks' bytes") << blank << QList<int>{13, 17} << true;
    QTest::newRow("the active width's byte as well") << blank << QList<int>{12, 13, 17} << false;
    QTest::newRow("the vertical blank alone") << blank << QList<int>{17} << true;
}

// What a row lights up, held to the bits its kind gives its field.
void tst_RowWalk::litBytesHoldTheFieldsBits()
{
    QFETCH(QString, labels);
    QFETCH(QList<int>, lit);
    QFETCH(bool, holds);
    QByteArray image;
    for (const VyrTest::NamedImage &fixture : VyrTest::rowKindImages()) {
        if (fixture.name.contains(QLatin1String("DisplayID Type II")))
            image = fixture.image;
    }
    const RowJudge::Found found = RowJudge::find(tables(), BlockFamily::DisplayId, labels);
    QVERIFY2(found.kind, qPrintable(labels));
    const QString why = RowJudge::lightsVerdict(*found.kind, found.match, image.mid(128, 128), lit);
    QVERIFY2(why.isEmpty() == holds, qPrintable(why));
}

// The rows of the fresh tree h that locate bytes outside their block or entry, or light bytes
// that hold none of their field's bits; one line each.
static QStringList locationFaults(const TreeHarness &h)
{
    QStringList faults;
    QHash<int, Ranges> entries; // by block start
    QHash<int, BlockFamily> families;
    for (QTreeWidgetItem *row : allRows(h)) {
        const WalkedRow walked = walkedRow(h, row, &families);
        if (!walksPart(walked.part))
            continue;
        QTreeWidgetItem *top = row;
        while (top->parent() != h.root())
            top = top->parent();
        const int start = startOf(h.locationsOf(top));
        if (!entries.contains(start))
            entries.insert(start, blockParts(h.image(), start).entries);
        const RowPlace place = placeOf(h, row, entries.value(start));
        if (place.own.isEmpty())
            continue;
        if (walked.kind && walked.table->litByBits) {
            // The bytes the row lights hold the bits its kind gives its field.
            QList<int> lit;
            for (const EdidItemLocation &range : place.own) {
                for (quint32 at = range.offset; at < range.offset + range.length; ++at)
                    lit << int(at) - start;
            }
            const int size = place.block.isEmpty() ? 128 : int(place.block.first().length);
            const QString why = RowJudge::lightsVerdict(*walked.kind, walked.match,
                                                        h.image().mid(start, size), lit);
            if (!why.isEmpty())
                faults << QStringLiteral("%1 (kind /%2/) %3")
                              .arg(samplePathText(h, row), walked.kind->rows.pattern(), why);
        }
        const bool topLevel = row == top;
        const Ranges kept = keptBehind(h.image(), start, h.given());
        for (const EdidItemLocation &range : place.own) {
            for (quint32 at = range.offset; at < range.offset + range.length; ++at) {
                QString where;
                if (!inside(int(at), place.block) && !inside(int(at), kept))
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
    return faults;
}

void tst_RowWalk::editsStayInsideTheRow_data()
{
    QTest::addColumn<QByteArray>("image");
    const QList<VyrTest::NamedImage> images = allImages();
    QVERIFY(!images.isEmpty());
    imagesOfPart() = 0;
    for (const VyrTest::NamedImage &image : images) {
        if (!imageHasPart(image.image))
            continue;
        QTest::newRow(qPrintable(image.name)) << image.image;
        ++imagesOfPart();
    }
}

// The rows of the tree built from the unedited image first locate their bytes inside their
// block (locationFaults()). Then each row is edited on that tree: after its edit is checked, the
// edit is taken back through the same control (which must restore the image; where the edit made
// its entry another kind, the control now at its place is another entry's, which must write that
// entry alone), and the tree is built again only when that left the image or the rows other than
// they were. One tree serves both: building it is much of what an image costs.
void tst_RowWalk::editsStayInsideTheRow()
{
    QFETCH(QByteArray, image);
    ++imagesWalked();
    TreeHarness h(image);
    // Rows of one height: the tree lays its rows out after each edit, and measuring every row's
    // text was most of what an edit cost. How the rows look is not what the walk checks.
    h.tree()->setUniformRowHeights(true);
    if (h.root()->childCount() == 0)
        QSKIP("no block is recognised in this image");
    QStringList faults = locationFaults(h);
    // The image every edit starts from, and the rows of its fresh tree.
    QByteArray baseline = h.image();
    const int given = h.given();
    QStringList freshRows = h.shownRows();
    QList<WalkedRow> rows;
    QHash<int, BlockFamily> families;
    for (QTreeWidgetItem *row : allRows(h)) {
        WalkedRow walked = walkedRow(h, row, &families);
        if (walksPart(walked.part) || controlsInPart(walked))
            rows << walked;
    }
    // The report of the baseline, read once when a row asks the decoder.
    std::optional<RowJudge::Report> baselineReport;
    const bool haveDecoder = VyrTest::haveEdidDecode();
    bool decoderMissed = false;
    // Back to the baseline, the way a user goes back: the control that made the edit set to its
    // old value again. That must leave the image as it was before the edit, byte for byte, or be
    // refused with its reason (the tree's editRefused()); a bit that no row shows and an edit
    // cleared fails here. The tree is built again when the control is gone, or the way back left
    // the image or the rows other than fresh. An image with a wrong block checksum has it set
    // right by the first write; the image that differs from the baseline only there becomes the
    // baseline (where the way back gave the wrong checksum back, the baseline with the checksums
    // that write set right).
    const auto onlyChecksums = [&](const QList<int> &left) {
        const QSet<int> places = checksumPlaces(baseline);
        return !left.isEmpty() && std::all_of(left.begin(), left.end(), [&](int at) {
            return at % 128 == 127 || places.contains(at);
        });
    };
    // The way back goes through the row at path only while that row still stands in the entry
    // (data block, descriptor, timing) that was edited: an edit that turns its entry into another
    // kind (a vendor block grown into an HDMI one) leaves the path to the next entry of the old
    // kind. The control found there is that entry's: set to the old value, it writes that entry
    // alone (its bytes, the block's checksums and lengths), or is refused with its reason, and
    // every other byte stays as the edit left it. The entry of a row: the one that holds
    // its own bytes, else the one that holds the nearest row above it (none: length 0). A row
    // whose own bytes still start where they started stands where it stood; only a row that moved
    // has its entry looked up again.
    const auto entryOf = [](const Ranges &entries, const RowPlace &place) {
        const EdidItemLocation own = entryHolding(entries, place.own);
        return own.length > 0 ? own : place.entry;
    };
    const auto entryStartOf = [&](const Ranges &entries, const RowPlace &place) {
        const EdidItemLocation entry = entryOf(entries, place);
        return entry.length > 0 ? int(entry.offset) : -1;
    };
    const auto sameEntry = [&](const QStringList &path, int blockStart, int ownStart,
                               int entryStart) {
        if (entryStart < 0)
            return true;
        QTreeWidgetItem *now = h.row(path);
        if (!now)
            return false;
        const Ranges located = h.locationsOf(now);
        if (ownStart >= 0 && !located.isEmpty() && int(located.first().offset) == ownStart)
            return true;
        const Ranges entries = blockParts(h.image(), blockStart).entries;
        return entryStartOf(entries, placeOf(h, now, entries)) == entryStart;
    };
    // The bytes a write through the row at path may change in bytes: the entry that holds the
    // row (else what the row, or the row above it, locates). None without a row.
    const auto entryAt = [&](const QStringList &path, int blockStart, const QByteArray &bytes) {
        QTreeWidgetItem *now = h.row(path);
        if (!now)
            return Ranges();
        const Ranges entries = blockParts(bytes, blockStart).entries;
        const RowPlace place = placeOf(h, now, entries);
        const EdidItemLocation entry = entryOf(entries, place);
        return entry.length > 0 ? Ranges{entry} : place.own.isEmpty() ? place.enclosing : place.own;
    };
    // The bytes of written that differ from stepped outside allowed and outside its block's
    // bookkeeping that no entry holds (its checksums, lengths, counts; not the headers of the
    // other entries); a write that resized an entry may change anything from allowed's first byte
    // to the end of the block (of the image, where the block's size changed). Empty when there
    // are none.
    const auto strayFrom = [&](Ranges allowed, int blockStart, const QByteArray &stepped,
                               const QByteArray &written) {
        const BlockParts partsStepped = blockParts(stepped, blockStart);
        const BlockParts partsWritten = blockParts(written, blockStart);
        if (!allowed.isEmpty() && !sameRanges(partsStepped.entries, partsWritten.entries)) {
            const int size = blockAt(stepped, blockStart).second;
            const int blockEnd = size == 0 || size != blockAt(written, blockStart).second
                                     ? int(stepped.size())
                                     : blockStart + size;
            allowed = {{allowed.first().offset, quint32(blockEnd - int(allowed.first().offset))}};
        }
        QStringList stray;
        for (const int at : VyrTest::changedBytes(stepped, written)) {
            const bool blocksOwn =
                (partsStepped.bookkeeping.contains(at) || partsWritten.bookkeeping.contains(at))
                && !inside(at, partsStepped.entries) && !inside(at, partsWritten.entries);
            if (!inside(at, allowed) && !blocksOwn)
                stray << QString::number(at);
        }
        return stray.isEmpty() ? QString()
                               : QStringLiteral("changed %1 outside %2")
                                     .arg(stray.join(QLatin1Char(' ')), rangesText(allowed));
    };
    const auto restore = [&](const RowEdit &edit, const QString &named, const QStringList &path,
                             int blockStart, int ownStart, int entryStart) {
        if (edit.undo) {
            QSignalSpy refusals(h.tree(), &VyrEdidInfoTree::editRefused);
            const auto told = [&refusals]() {
                return std::any_of(refusals.cbegin(), refusals.cend(),
                                   [](const QList<QVariant> &refusal) {
                                       return !refusal.value(0).toString().isEmpty();
                                   });
            };
            const QByteArray stepped = h.image();
            const bool elsewhere = !sameEntry(path, blockStart, ownStart, entryStart);
            // Where the row at path stands before the write, which may build the rows anew.
            const Ranges entry = elsewhere ? entryAt(path, blockStart, stepped) : Ranges();
            if (!edit.undo(elsewhere)) {
                ++wayBackGone();
            } else {
                h.tree()->setFocus(Qt::MouseFocusReason);
                h.settle();
                const QByteArray back = h.image();
                if (elsewhere) {
                    // Another entry's control: it writes that entry alone, or is refused with its
                    // reason and writes nothing; every other byte stays as the edit left it.
                    ++wayBackElsewhere();
                    const QString stray = told() && back == stepped
                                              ? QString()
                                              : strayFrom(entry, blockStart, stepped, back);
                    if (!stray.isEmpty()) {
                        faults << QStringLiteral("{%1} %2, then the old value through the control "
                                                 "now at its place, another entry's: %3 (it "
                                                 "writes its own entry alone, or is refused with "
                                                 "its reason)")
                                      .arg(named, edit.did, stray);
                    }
                } else {
                    // A checksum that came wrong comes back with the image: the tree is built
                    // anew from the baseline with it set right, as the next edits leave it.
                    if (back == baseline && h.shownRows() == freshRows) {
                        const QByteArray right = checksumsSetRightAs(baseline, stepped);
                        if (right == baseline)
                            return;
                        std::memcpy(h.data(), right.constData(), size_t(right.size()));
                    }
                    if (back != baseline && !told()
                        && !onlyChecksums(VyrTest::changedBytes(baseline, back))) {
                        faults << QStringLiteral(
                                      "{%1} %2, then the old value again: %3 (the way back "
                                      "restores every byte, or is refused with its reason)")
                                      .arg(named, edit.did, VyrTest::changedText(baseline, back));
                    }
                }
            }
        }
        const QList<int> left = VyrTest::changedBytes(baseline, h.image());
        if (onlyChecksums(left)) {
            baseline = h.image();
            baselineReport.reset();
        } else {
            std::memcpy(h.data(), baseline.constData(), size_t(baseline.size()));
        }
        h.rebuild(given);
        freshRows = h.shownRows();
        ++rebuilds();
    };
    for (const WalkedRow &walked : rows) {
        const QStringList &path = walked.path;
        QTreeWidgetItem *row = h.row(path);
        FamilyCount &count = familyCounts()[familyText(walked.family)];
        if (!row) {
            faults << QStringLiteral("{%1} is not in the tree built from the unedited image")
                          .arg(path.join(QStringLiteral(", ")));
            continue;
        }
        const bool rowInPart = walksPart(walked.part);
        if (walked.kind && rowInPart)
            ++reaches()[walked.kind].visits;
        else if (walked.family && row->parent() != h.root() && rowInPart)
            ++count.noKind[digitsAsHash(walked.labels)];
        QTreeWidgetItem *top = row;
        while (top->parent() != h.root())
            top = top->parent();
        const int blockStart = startOf(h.locationsOf(top));
        const BlockParts partsBefore = blockParts(baseline, blockStart);
        const RowPlace place = placeOf(h, row, partsBefore.entries);
        const int ownStart = place.own.isEmpty() ? -1 : int(place.own.first().offset);
        const int entryStart = entryStartOf(partsBefore.entries, place);
        // The bytes the edit may change: what the row locates, or, for a row that locates
        // nothing, what the row holding it locates; the whole entry for a row that rewrites it.
        // Each control of the row's cell, as its own edit on the tree of the unedited image: the
        // first stands for the row; each other is judged as the row's label path with " #" and
        // the control's name (controlName(), rowjudge.h).
        const int controls = qMax(1, int(cellControls(shownCell(h, row)).size()));
        for (int control = 0; control < controls; ++control) {
            // The row and its controls as the tree now holds them (a restore may build it anew).
            QTreeWidgetItem *rowNow = h.row(path);
            QWidget *cellNow = rowNow ? shownCell(h, rowNow) : nullptr;
            QWidget *controlNow = cellControls(cellNow).value(control);
            const QString suffix =
                control == 0 || !controlNow
                    ? QString()
                    : QStringLiteral(" #%1").arg(controlName(cellNow, controlNow));
            const QString labels = walked.labels + suffix;
            const QString named = path.join(QStringLiteral(", ")) + suffix;
            // The bytes the edit may change: what the row locates, or, for a row that locates
            // nothing, what the row holding it locates; the whole entry for a control that
            // rewrites it.
            Ranges allowed = place.own.isEmpty() ? place.enclosing : place.own;
            QStringList controlPath = path;
            controlPath.last() += suffix;
            const RowLeeway *leeway = leewayOf(controlPath);
            if (leeway) {
                const EdidItemLocation entry = entryHolding(partsBefore.entries, allowed);
                if (entry.length > 0)
                    allowed = {entry};
            }
            const RowJudge::Kind *kind = walked.kind;
            QRegularExpressionMatch match = walked.match;
            if ((control == 0 && !rowInPart)
                || (control > 0 && !usableControl(cellNow, controlNow)))
                continue;
            if (control > 0 && walked.family) {
                const RowJudge::Found found = RowJudge::find(tables(), *walked.family, labels);
                // A control goes with the part of its kind's table; one without a kind with
                // its row's.
                if (!walksPart(found.table ? QLatin1String(found.table->part) : walked.part))
                    continue;
                kind = found.kind;
                match = found.match;
                if (kind)
                    ++reaches()[kind].visits;
                else
                    ++count.noKind[digitsAsHash(walked.labels) + suffix];
            }
            bool changedAny = false;
            QString skipped;
            for (int attempt = 0;; ++attempt) {
                const RowEdit edit = editRow(h, path, control, attempt);
                if (attempt == 0)
                    skipped = edit.skipped;
                if (edit.did.isEmpty())
                    break;
                h.tree()->setFocus(Qt::MouseFocusReason);
                h.settle();
                const QByteArray after = h.image();
                const QList<int> changed = VyrTest::changedBytes(baseline, after);
                // An edit that changed no field (a value the field refused or stores as it was; a
                // write that only set a wrong checksum right) is taken back, and the next one
                // tried.
                if (std::all_of(changed.begin(), changed.end(),
                                [&](int at) { return partsBefore.bookkeeping.contains(at); })) {
                    restore(edit, named, path, blockStart, ownStart, entryStart);
                    continue;
                }
                changedAny = true;
                ++(control == 0 ? count.edited : count.controlsEdited);
                const BlockParts partsAfter = blockParts(after, blockStart);
                // An edit that resizes an entry (a count of SADs or video codes, a byte count, a
                // box that adds a field) moves the entries behind it: from the row's first byte to
                // the end of its block anything may change; nothing before it.
                Ranges mayChange = allowed;
                QString resized;
                if (!sameRanges(partsBefore.entries, partsAfter.entries) && !allowed.isEmpty()) {
                    // A block whose size is its length (a DisplayID base section) moves the
                    // blocks behind it as well.
                    const bool blockResized =
                        blockAt(after, blockStart).second != blockAt(baseline, blockStart).second;
                    const int blockEnd =
                        place.block.isEmpty() || blockResized
                            ? int(baseline.size())
                            : int(place.block.first().offset + place.block.first().length);
                    mayChange = {
                        {allowed.first().offset, quint32(blockEnd - int(allowed.first().offset))}};
                    resized = blockResized ? QStringLiteral(" (resized: blocks moved)")
                                           : QStringLiteral(" (resized: entries moved)");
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
                                  .arg(named, edit.did, VyrTest::changedText(baseline, after),
                                       rangesText(place.own));
                }
                if (!stray.isEmpty()) {
                    faults << QStringLiteral("{%1} %2: changed %3 outside %4%5%6")
                                  .arg(named, edit.did, stray.join(QLatin1Char(' ')),
                                       rangesText(mayChange),
                                       place.own.isEmpty() ? QStringLiteral(" (of the row above)")
                                                           : QString(),
                                       resized);
                }
                // What the edit means, judged by the decoder and the standards' layouts.
                if (kind) {
                    ++reaches()[kind].edits;
                    if (kind->how == RowJudge::Kind::How::Shown) {
                        faults << QStringLiteral("{%1} %2: a row that only shows took an edit")
                                      .arg(named, edit.did);
                    } else if (kind->how == RowJudge::Kind::How::Unjudged) {
                        ++count.unjudged[digitsAsHash(labels)];
                    } else if (kind->asksDecoder() && !haveDecoder) {
                        // Judged by edid-decode's report: without it the edit's byte checks
                        // stand alone and the image skips at its end.
                        decoderMissed = true;
                    } else {
                        RowJudge::Report afterReport;
                        if (kind->asksDecoder()) {
                            if (!baselineReport)
                                baselineReport = decoded(baseline.left(given));
                            afterReport = decoded(after.left(given));
                        }
                        const int blockSize =
                            place.block.isEmpty() ? 128 : int(place.block.first().length);
                        // A byte of the row's own that became bookkeeping (a payload byte a
                        // shrinking block freed, now a zero read as padding) is still the field's.
                        QSet<int> judgedKept = partsBefore.bookkeeping;
                        for (const int at : partsAfter.bookkeeping) {
                            if (!inside(at, allowed))
                                judgedKept.insert(at);
                        }
                        const QString why = RowJudge::judge(
                            {kind, match, blockStart, blockSize, judgedKept, baseline, after,
                             baselineReport ? &*baselineReport : &afterReport, &afterReport});
                        if (!why.isEmpty()) {
                            faults << QStringLiteral("{%1} %2 (kind /%3/): %4")
                                          .arg(named, edit.did, kind->rows.pattern(), why);
                        }
                    }
                }
                restore(edit, named, path, blockStart, ownStart, entryStart);
                break;
            }
            if (!changedAny) {
                const QString why =
                    skipped.isEmpty() ? QStringLiteral("no edit changed a field") : skipped;
                ++(control == 0 ? count.skipped : count.controlsSkipped)[why];
            }
        }
    }
    // Qt Test cuts a long message short: each fault whole on the standard output first.
    for (const QString &fault : faults)
        say(QStringLiteral("fault (%1): %2").arg(QLatin1String(QTest::currentDataTag()), fault));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    if (decoderMissed)
        VYR_REQUIRE_EDID_DECODE();
}

void tst_RowWalk::everyRowKindIsReached()
{
    say(QStringLiteral("trees built again after an edit: %1").arg(rebuilds()));
    say(QStringLiteral("edits whose entry became another kind, the control now at its place set to "
                       "the old value: %1")
            .arg(wayBackElsewhere()));
    say(QStringLiteral("edits whose control was gone or no longer offered the old value: %1")
            .arg(wayBackGone()));
    say(QStringLiteral("edid-decode runs: %1, reports of the same bytes reused: %2")
            .arg(decodes().runs)
            .arg(decodes().reused));
    for (auto it = familyCounts().cbegin(); it != familyCounts().cend(); ++it) {
        say(QStringLiteral("%1: edited %2 rows").arg(it.key()).arg(it.value().edited));
        for (auto skip = it.value().skipped.cbegin(); skip != it.value().skipped.cend(); ++skip)
            say(QStringLiteral("%1: skipped %2 rows: %3")
                    .arg(it.key())
                    .arg(skip.value())
                    .arg(skip.key()));
        say(QStringLiteral("%1: edited %2 controls beyond a row's first")
                .arg(it.key())
                .arg(it.value().controlsEdited));
        for (auto skip = it.value().controlsSkipped.cbegin();
             skip != it.value().controlsSkipped.cend(); ++skip)
            say(QStringLiteral("%1: skipped %2 controls beyond a row's first: %3")
                    .arg(it.key())
                    .arg(skip.value())
                    .arg(skip.key()));
        int unjudged = 0;
        for (auto row = it.value().unjudged.cbegin(); row != it.value().unjudged.cend(); ++row) {
            say(QStringLiteral("%1: no table entry (%2 edits): %3")
                    .arg(it.key())
                    .arg(row.value())
                    .arg(row.key()));
            unjudged += row.value();
        }
        if (unjudged > 0)
            say(QStringLiteral("%1: %2 edits of rows without a table entry")
                    .arg(it.key())
                    .arg(unjudged));
        for (auto row = it.value().noKind.cbegin(); row != it.value().noKind.cend(); ++row)
            say(QStringLiteral("%1: no kind (%2 rows): %3")
                    .arg(it.key())
                    .arg(row.value())
                    .arg(row.key()));
    }
    if (imagesWalked() < imagesOfPart())
        QSKIP("the walk did not go over every image");
    QStringList faults;
    for (const RowJudge::Table &table : tables()) {
        if (!walksPart(QLatin1String(table.part)))
            continue;
        for (const RowJudge::Kind &kind : table.kinds) {
            const Reach reach = reaches().value(&kind);
            const QString which = QStringLiteral("%1 (%2) /%3/")
                                      .arg(RowJudge::familyName(table.family),
                                           QLatin1String(table.part), kind.rows.pattern());
            if (reach.visits == 0)
                faults << which + QStringLiteral(": no row of this kind in any image");
            else if (kind.how == RowJudge::Kind::How::Judged && reach.edits == 0)
                faults << which + QStringLiteral(": no row of this kind was edited");
        }
    }
    for (auto it = familyCounts().cbegin(); it != familyCounts().cend(); ++it) {
        for (auto row = it.value().noKind.cbegin(); row != it.value().noKind.cend(); ++row)
            faults << QStringLiteral("%1: no kind for the rows %2").arg(it.key(), row.key());
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The rows that the code's own tables define (rowtitles.h) against the rows the tree shows over
// every image, built without an edit: a title no row of its family shows is a row kind the
// walk never reaches, whatever the judge's tables say. (The families' kinds are written by hand;
// this ties them to the code.) One part runs it.
void tst_RowWalk::everyTitleOfTheCodeTablesIsShown()
{
    if (!walksPart(titlesPart()))
        QSKIP("the titles of the code's tables are checked in the last part");
    QHash<int, QSet<QString>> shown; // by family
    for (const VyrTest::NamedImage &image : allImages()) {
        TreeHarness h(image.image);
        QHash<int, BlockFamily> families;
        for (QTreeWidgetItem *row : allRows(h)) {
            const WalkedRow walked = walkedRow(h, row, &families);
            if (!walked.family)
                continue;
            QSet<QString> &titles = shown[int(*walked.family)];
            const QString title = row->text(VyrEdidColumn::Property);
            titles << title;
            for (QTreeWidgetItem *up = row->parent(); up && up != h.root(); up = up->parent())
                titles << RowTitles::below(up->text(VyrEdidColumn::Property), title);
            // The descriptors' row shows a descriptor kind by the row of its slot.
            if (auto *descriptors = dynamic_cast<VyrEdidDescriptorsItem *>(row)) {
                for (unsigned slot = 0; slot < VyrEdidDescriptorsItem::SlotCount; ++slot) {
                    if (descriptors->slotChild(slot) && descriptors->block())
                        titles << VyrEdidDescriptorsItem::getDescriptorName(
                            descriptors->block()->GetDescriptorID(slot));
                }
            }
        }
    }
    QStringList missing;
    const QList<RowTitles::CodeTable> codeTables = RowTitles::codeTables();
    for (const RowTitles::CodeTable &table : codeTables) {
        QVERIFY2(!table.titles.isEmpty(), qPrintable(table.name));
        const QSet<QString> titles = shown.value(int(table.family));
        for (const QString &title : table.titles) {
            const QString key =
                table.under.isEmpty() ? title : RowTitles::below(table.under, title);
            // A row of two values shows the names of both after its title ("Min/Max").
            const bool pairShown =
                table.pairs.contains(title)
                && std::any_of(titles.cbegin(), titles.cend(), [&key](const QString &row) {
                       return row.startsWith(key + QLatin1Char(' '));
                   });
            if (!titles.contains(key) && !pairShown)
                missing << QStringLiteral("%1, %2: \"%3\" is shown by no row of any image")
                               .arg(RowJudge::familyName(table.family), table.name, key);
        }
    }
    for (const QString &line : missing)
        say(line);
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("%1 titles of the code's tables are shown by no row "
                                       "(listed above)")
                            .arg(missing.size())));
}

QTEST_MAIN(tst_RowWalk)
#include "tst_rowwalk.moc"
