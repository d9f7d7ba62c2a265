#pragma once

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// What one edit of a row of the EDID tree means, judged without the code under test: by what the
// reference decoder edid-decode prints before and after the edit, and, for fields it prints
// nothing of its own for, by the bits the standards' layouts give the field. The row walk
// (tst_rowwalk) asks the judge after each edit.
//
// Each block family has its tables of row kinds (rowjudge_<family>.cpp), one table per part of
// the walk. A kind is the rows whose label path matches its pattern, and says what an edit of
// such a row may change. The tables are written from the standards (VESA E-EDID 1.4, CTA-861,
// DisplayID 1.3, VESA DI-EXT and VTB-EXT) and from what edid-decode prints, never from the
// offsets of our model or by running our code: a table that copied the code would judge nothing.
//
// A row's label path: the titles of the rows from the block item's child down to the row,
// joined by "/"; a row without a title stands by the text of its check box. The block item's
// own title is left out ("Descriptors/Detailed Timing 0/HSyncStart:").
//
// A row's cell may hold several controls (the two values of a "Min/Max" pair, the parts and rate
// boxes of a CVT code, the buttons of a screen size): the walk edits each. The first (the first
// usable line edit, else list, else box, else radio button) stands for the row and goes by its
// label path. Each other goes by the label path with " #" and the control's name added: its
// type ("edit", "list", "box", "radio") and its number among the cell's controls of that type in
// widget order, counted from 1 whether usable or not ("Coordinated Video Timings Info/CVT 3Byte
// Timing 0 #box4" is the fourth box of the code's cell, its 75 Hz rate). Only kinds whose
// pattern names a control (holds " #") match it.
//
// How the judge reads edid-decode: the report after the hex dump, without the checksum lines and
// the closing list of failures and warnings, is compared line by line with the report before
// the edit. Each change is one string: the lines the changed line sits under (less indented,
// trimmed) and the line itself, joined by " > ", with runs of white space as one blank. A line
// that changed in place shows each changed run of words as «old→new» (one string per run,
// the other runs at their new words; words that changed one for one are a run each); a line
// that came or went shows as «→line» or «line→».
// Examples, with "..." for the lines a change sits under ("Block 0, Base EDID: > ..."):
//   ... > DTD 1: 1920x1080 ... > Hfront «48→49» Hsync 32 Hback 79 Hpol P
//   ... > DTD 1: 1920x1080 ... > Hfront 49 Hsync 32 Hback «80→79» Hpol P
//   ... > Basic Display Parameters & Features: > DPMS levels: «Standby→» Suspend Off
//   ... > Established Timings I & II: > «→IBM : 720x400 70.081663 Hz 9:5 ...»
// (the first two are the two changes of one line; a run that went shows as «old→», one that
// came as «→new»).
// Where edid-decode reads past the end of a data block of a CTA-861 block (a short block whose
// fields it takes from the next one, a block running into the detailed timings), a change it
// prints under that data block's heading while the edit left the data block's own bytes as
// they were is not the row's (ceaReadPastEnd()), and is left out. Where it crashes (it may read
// on far beyond the image), the block it stopped in and those after it are left out of both
// reports (Report::stoppedIn), and a row of such a block is judged by its kind's bits alone.
//
// How a kind judges an edit (Kind below):
// - decoded(rows, own, also): some change matches own, a pattern of the field's own words, and
//   every change matches own or also (what the field's value also moves: a refresh rate that
//   follows a blanking, a "none" that goes). Both are QRegularExpression patterns that match
//   anywhere in a change; write « and » and → as they are. Every change lies in the part of the
//   report of the row's block ("Block n, ..."), and edid-decode finds that block's checksum
//   right after the edit. In an image whose block edid-decode does not read (a DisplayID
//   section with no EDID before it) the kind's bits alone judge; a kind without bits fails.
// - .withBits({{byte, mask}, ...}, stride): the bytes of the block the field takes (offsets
//   from the block's first byte) with the mask of its bits. The edit changes some of these bits
//   and no other bit of the block (its bookkeeping bytes aside: checksum, lengths). With a
//   stride, the first number captured by the rows pattern moves every offset by stride times
//   that number (the slot of a descriptor, the index of a timing). Alone (located(rows, bits,
//   stride)) for a field that edid-decode prints nothing of its own for; added to a decoded
//   kind, both hold.
// - .from(anchors): the offsets count from an entry found in the block's bytes by the standard's
//   layout (each descriptor of a tag: descriptorsTagged()); the bits of one of them must hold.
// - .quietFor(words): edid-decode prints nothing for some values of the field (a timing slot it
//   takes for unused): an edit it prints the same for passes on the bits alone. words says
//   which values, for the reader.
// - .echoedBy(words): another block's report shows a value worked out from this field (the
//   HDMI block recalculates the base block's image size): a change that matches words may lie
//   in any block.
// - shown(rows): rows that only show (a group, a checksum): an editor there is a fault.
// - unjudged(rows): a kind whose table entry is still to be written; its edits are listed as
//   having no table entry, and pass.
// Every row must match a kind of its family (the first that matches), and every kind must be
// reached by the walk (a judged kind by an edit) over all images; the walk fails otherwise.
namespace RowJudge {

enum class Family { Base, Cea, DisplayId, DiExt, Vtb };

QString familyName(Family family);

struct Bits
{
    int byte;
    int mask;
};

// Every bit of bytes first to last.
QList<Bits> wholeBytes(int first, int last);

// The offsets in a block (its 128 bytes) of the entries a field may lie in.
using Anchors = std::function<QList<int>(const QByteArray &block)>;

struct Kind
{
    enum class How { Judged, Shown, Unjudged };

    QRegularExpression rows;
    How how = How::Judged;
    QRegularExpression own;  // invalid pattern: the decoder is not asked
    QRegularExpression also; // empty pattern: nothing else may change
    QList<Bits> bits;        // empty: the bytes are not asked
    int stride = 0;
    Anchors anchors;         // none: the offsets count from the block's first byte
    QString quiet;           // the values edid-decode prints nothing for; empty: none
    QRegularExpression echo; // empty pattern: no other block shows the field

    // The same kind, judged by the bits as well.
    Kind withBits(const QList<Bits> &fieldBits, int strideBytes = 0) const;
    // The same kind with its offsets counted from the entries anchors finds.
    Kind from(const Anchors &entries) const;
    // The same kind, for a field edid-decode prints nothing for with the values words says.
    Kind quietFor(const QString &words) const;
    // The same kind, whose value another block's report shows worked out as words says.
    Kind echoedBy(const QString &words) const;
    bool asksDecoder() const { return !own.pattern().isEmpty(); }
};

Kind decoded(const QString &rows, const QString &own, const QString &also = {});
Kind located(const QString &rows, const QList<Bits> &bits, int stride = 0);
Kind shown(const QString &rows);
Kind unjudged(const QString &rows);

// The EDID base block's descriptors (VESA E-EDID 1.4, 3.10) whose tag byte (byte 3) is tag,
// display descriptors only (bytes 0 and 1 zero).
Anchors descriptorsTagged(int tag);

// The kinds of the 18 rows of a detailed timing (VESA E-EDID 1.4, 3.10.2) whose label paths
// start with prefix (a pattern; its first captured number, times stride, moves the offsets from
// first, the offset of the first detailed timing), as edid-decode prints a detailed timing.
QList<Kind> detailedTimingKinds(const QString &prefix, int first, int stride);

// The kinds of the controls of a standard timing's cell beyond its first (VESA E-EDID 1.4, 3.9:
// byte 0 the width, byte 1 bits 7-6 the aspect ratio and 5-0 the refresh rate): its aspect list
// (list1), its refresh rate (edit3) and its Defined box (box1), for rows matching row (a pattern
// whose first captured number, times 2, moves the offsets from first) whose changes lie under
// heading (a pattern of edid-decode's line the timings are listed under).
QList<Kind> standardTimingControlKinds(const QString &row, const QString &heading, int first);

// The kinds of the controls of a CVT 3-byte code's cell beyond its first (E-EDID 1.4, 3.10.3.8,
// table 3.30: byte 1 bits 3-2 the aspect ratio, byte 2 bits 6-5 the preferred rate and bits 4-0
// the supported rates 50, 60, 75 and 85 Hz and 60 Hz reduced blanking): the aspect list (list1),
// the Defined box (box1) and the five rate boxes (box2-box6), as for standardTimingControlKinds()
// with codes of 3 bytes. (The preferred rate's list, list2, offers one entry in every image the
// walk has: it takes no edit.)
QList<Kind> cvtCodeControlKinds(const QString &row, const QString &heading, int first);

// The same kinds, each that judges an edit as unjudged (its table entry still to be written): the
// rows stay kinds the walk must reach.
QList<Kind> unjudged(const QList<Kind> &kinds);

// The kinds of one part of the walk of a family.
struct Table
{
    Family family;
    const char *part; // the CTest part that walks these rows (tst_rowwalk_<part>)
    QList<Kind> kinds;
    // Each row lights up only bytes that hold its field's bits (lightsVerdict()); a table whose
    // rows light up the whole group or entry they show does not ask it.
    bool litByBits = false;
};

// The tables of each family (rowjudge_<family>.cpp). The first table's part of a family also
// walks the rows no kind of the family matches (which fail the walk).
QList<Table> baseTables();
QList<Table> ceaTables();
QList<Table> displayIdTables();
QList<Table> diExtTables();
QList<Table> vtbTables();
QList<Table> allTables();

// The kind of a row of family by its label path: the first kind of the family's tables whose
// rows pattern matches, with its table and the match; a null kind when none does.
struct Found
{
    const Table *table = nullptr;
    const Kind *kind = nullptr;
    QRegularExpressionMatch match;
};
Found find(const QList<Table> &tables, Family family, const QString &labels);

// What edid-decode prints for an image, as the judge compares it: each line with the lines it
// sits under, "Block n, ..." first.
struct Report
{
    QStringList lines;    // trimmed, runs of white space as one blank
    QStringList contexts; // the lines each sits under, joined by " > "
    QList<int> indents;
    QSet<int> badChecksums; // the blocks whose checksum edid-decode finds wrong
    bool ran = false;
    // The block edid-decode stopped in without finishing its report (it crashed reading past a
    // data block's end); -1 when it finished. The lines of that block and of those after it are
    // left out: what it printed there is cut short, and may be bytes that are no image's.
    int stoppedIn = -1;
};

// Reads what edid-decode printed; finished false when it stopped before its end (a crash).
Report read(const QString &text, bool finished = true);
// Runs edid-decode on image.
Report decode(const QByteArray &image);
// The line of report that heads block number ("Block n, ..." at the top level); the number of
// its lines when none does.
int headingLine(const Report &report, int number);

// The changes from before to after, as described above.
QStringList changes(const Report &before, const Report &after);

// A longest common subsequence of a and b, as changes() finds the lines and words that stayed
// (Myers' difference algorithm in linear space): for each element of a, the index in b it is kept
// as (-1: not kept).
std::vector<int> commonSubsequence(const std::vector<int> &a, const std::vector<int> &b);

// One of those changes with the lines it comes from: the index of its line in the report before
// and in the report after the edit (-1 for a line that came or went).
struct Change
{
    QString text;
    int before = -1;
    int after = -1;
};
QList<Change> changeList(const Report &before, const Report &after);

// One edit to judge.
struct Edit
{
    const Kind *kind;
    QRegularExpressionMatch row; // the kind's rows pattern over the row's label path
    int blockStart;              // image offset of the row's block
    int blockSize;
    QSet<int> bookkeeping; // image offsets of the block's bookkeeping bytes
    QByteArray before;
    QByteArray after;
    const Report *beforeReport;
    const Report *afterReport;
};

// Empty when the edit changed what its kind says; else why not, with the changes seen.
QString judge(const Edit &edit);

// Of changes (changeList() of the edit's reports), those edid-decode printed under the heading of
// a data block of the edited CTA-861 block that holds no byte the edit changed (by their index
// in changes). What edid-decode prints there it read past that data block's end: from the next
// data block (a short HDMI Forum block's flags, a byte 2 that the block does not hold, an HDMI
// block whose flags announce more parts than its length holds), from the detailed timings (a
// data block that runs past the offset in byte 2, where the data block collection ends), or
// from no image at all; or it lists what another data block holds (the video codes that an HDMI
// block's 3D lists or a YCbCr 4:2:0 capability map name by their place in the video data block).
// A data block holds the bytes of its length up to that offset. None of it is the edited row's.
QSet<int> ceaReadPastEnd(const Edit &edit, const QList<Change> &changes);

// Empty when every byte a row lights up (lit: offsets from the first byte of its block, whose
// bytes are block) holds some of its kind's bits, for one entry the kind's anchors find, or
// when the kind judges no bits; else why not. A row that lights a byte no bit of its field
// lies in shows the user the wrong place. The walk asks it of the tables that say litByBits.
QString lightsVerdict(const Kind &kind, const QRegularExpressionMatch &row, const QByteArray &block,
                      const QList<int> &lit);

} // namespace RowJudge
