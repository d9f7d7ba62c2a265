#include "ceatestsupport.h"
#include "ceavendorfixtures.h"
#include "connectwarninghandler.h"
#include "displayidfixtures.h"
#include "edidbinfile.h"
#include "edidblocktable.h"
#include "edidbytes.h"
#include "edidimagebuilder.h"
#include "edidtreeharness.h"
#include "frame/vyredidchooser.h"
#include "frame/vyredidinfotree.h"
#include "frame/vyredidkinds.h"
#include "frame/vyredidmainitem.h"
#include "frame/vyredidviewform.h"
#include "keptbytefixtures.h"
#include "model/vyredidblockrecogniser.h"
#include "testskip.h"
#include "userinput.h"
#include "vyrtestutil.h"
#include "widgets/standardtimingwidget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QHash>
#include <QIntValidator>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

using VyrTest::TreeHarness;

// Drives the whole editor over every real sample, over the images whose extensions the tree has
// no class for (keptblockfixtures.h), over the byte patterns of real displays of
// keptbytefixtures.h and over the crafted CEA-861 blocks of the test kit, with a seeded run of
// random user actions: typing valid and invalid values, ticking boxes, choosing list entries,
// adding and removing blocks, data blocks, descriptors and entries, rebuilding, and leaving the
// view for the save page and back. After each action every block checksum holds, edid-decode
// finds no error of structure that it did not find in the untouched sample, and every row shows
// what a tree freshly built from the same bytes shows. A byte typed into a row of raw bytes writes
// that byte and its block's checksum alone; what edid-decode then says of the data block by its
// kind's rules is the user's choice.
//
// VYR_RANDOM_ACTIONS sets the number of actions per sample (default below), VYR_RANDOM_SEED the
// seed; a failure prints both with the actions that led to it, so it can be replayed.
// VYR_EDID_SAMPLES names another folder of real EDIDs to go over instead of the samples
// (VyrTest::walkedImages()). scripts/random-edits.sh runs it longer.

namespace {

// Bounded so that the sanitizer build runs the test in a few minutes.
constexpr int DefaultActions = 12;
constexpr quint32 DefaultSeed = 44;

int envNumber(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariable(name).toInt(&ok);
    return ok && value >= 0 ? value : fallback;
}

// A stable hash of a sample name (qHash is seeded per process).
quint32 nameHash(const QString &name)
{
    quint32 hash = 2166136261u;
    for (const QChar c : name)
        hash = (hash ^ c.unicode()) * 16777619u;
    return hash;
}

// Answers the add dialog with a random offered name, or cancels it now and then.
class RandomChooser : public VyrEdidChooser
{
public:
    RandomChooser(QRandomGenerator *random, QStringList *log)
        : m_random(random)
        , m_log(log)
        , m_previous(VyrEdidChooser::install(this))
    {}
    ~RandomChooser() override { VyrEdidChooser::install(m_previous); }

    RandomChooser(const RandomChooser &) = delete;
    RandomChooser &operator=(const RandomChooser &) = delete;

    // Whether the dialog is cancelled now and then.
    void setCancels(bool cancels) { m_cancels = cancels; }

    bool choose(const QStringList &names, int *row, QString *name) override
    {
        const int choices = names.size() + (m_cancels ? 1 : 0);
        const int pick = names.isEmpty() ? 0 : int(m_random->bounded(choices));
        if (pick >= names.size()) {
            m_log->last() += QStringLiteral(" -> cancel");
            return false;
        }
        *row = pick;
        *name = names.at(pick);
        m_log->last() += QStringLiteral(" -> '%1'").arg(*name);
        return true;
    }

private:
    QRandomGenerator *m_random;
    QStringList *m_log;
    VyrEdidChooser *m_previous;
    bool m_cancels = true;
};

// A widget of the tree a user can act on, with the row and column that hold it.
struct Target
{
    QTreeWidgetItem *row;
    int column;
    QWidget *widget; // null for the check state of the column itself
};

// The image bytes the recognised blocks cover in the given bytes: what the save page writes into
// a file.
QByteArray savedPart(const QByteArray &image, int given)
{
    EdidImage bytes{};
    std::memcpy(bytes, image.constData(), sizeof bytes);
    return image.left(int(EdidBlockTable::analyse(bytes, quint32(given)).coveredSize()));
}

// Whether a line of edid-decode's report is indented by exactly two spaces: the title of a data
// block, a line of a block's properties, or an entry of a block's list of failures.
bool atSecondLevel(const QString &line)
{
    return line.size() > 2 && line.startsWith(QLatin1String("  ")) && !line.at(2).isSpace();
}

// The offsets (in their block) of the data block headers edid-decode reads in each CTA-861 block
// of saved, by block number: it walks the data blocks up to the block's byte 2 even when that
// points past the block.
QHash<int, QList<int>> ceaDataBlockHeaders(const QByteArray &saved)
{
    QHash<int, QList<int>> headers;
    const auto byteAt = [&saved](int at) { return at < saved.size() ? quint8(saved.at(at)) : 0; };
    for (int n = 1; 128 * n + 128 <= saved.size(); ++n) {
        const int start = 128 * n;
        if (byteAt(start) != 0x02)
            continue;
        const int end = byteAt(start + 2);
        for (int at = 4; at < end; at += (byteAt(start + at) & 0x1F) + 1)
            headers[n] << at;
    }
    return headers;
}

// edid-decode's inline report (-C) of one block, walked: the titles of its data blocks in the
// order read, and the data block each of its failure lines stands under.
struct DataBlockWalk
{
    QStringList titles;        // of the data blocks, in the order read
    QList<int> titleOfFailure; // the data block of each failure line, -1 outside any
};

// The walks of the blocks of saved, by block number.
QHash<int, DataBlockWalk> dataBlockWalks(const QByteArray &saved)
{
    static const QRegularExpression blockHeader(QStringLiteral("^Block (\\d+), "));
    static const QRegularExpression dataBlockTitle(QStringLiteral("^  \\S.*Data Block.*:$"));
    QHash<int, DataBlockWalk> walks;
    DataBlockWalk *walk = nullptr;
    int title = -1;
    const QString inlineReport = VyrTest::edidDecode(saved, {QStringLiteral("-C")});
    for (const QString &line : inlineReport.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch header = blockHeader.match(line);
        if (header.hasMatch()) {
            walk = &walks[header.captured(1).toInt()];
            title = -1;
        } else if (line.startsWith(QLatin1String("Checksum:"))
                   || line.startsWith(QLatin1String("---"))) {
            walk = nullptr;
        } else if (walk && dataBlockTitle.match(line).hasMatch()) {
            title = int(walk->titles.size());
            walk->titles << line.trimmed().chopped(1);
        } else if (walk && atSecondLevel(line)) {
            title = -1;
        } else if (walk && line.startsWith(QLatin1String("FAIL: "))) {
            walk->titleOfFailure << title;
        }
    }
    return walks;
}

// edid-decode reads the checksum byte and the bytes after a CTA-861 block whose byte 2 points
// past it as data block headers. For each such block (by number), the indexes among the block's
// failure lines of those on a data block whose header the block does not hold: they are verdicts
// on no byte of it. report is the report of -c. Its lines are matched by order with the inline
// report (-C), which places each under its data block; where the two reports do not agree on the
// data blocks or the failures, nothing is left out.
QHash<int, QSet<int>> failuresPastCeaBlocks(const QByteArray &saved, const QString &report)
{
    QHash<int, QList<int>> headers = ceaDataBlockHeaders(saved);
    for (auto it = headers.begin(); it != headers.end();) {
        if (it.value().isEmpty() || it.value().last() < 127)
            it = headers.erase(it);
        else
            ++it;
    }
    if (headers.isEmpty())
        return {};
    static const QRegularExpression blockHeader(QStringLiteral("^Block (\\d+), "));
    const QHash<int, DataBlockWalk> walks = dataBlockWalks(saved);
    // The failure lines of each block in the report of -c, to match them by order.
    QHash<int, QStringList> failures;
    bool inFailures = false;
    int block = -1;
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Failures:")))
            inFailures = true;
        else if (line.startsWith(QLatin1String("EDID conformity")))
            inFailures = false;
        else if (inFailures && !line.startsWith(QLatin1Char(' ')))
            block = blockHeader.match(line).hasMatch() ? blockHeader.match(line).captured(1).toInt()
                                                       : -1;
        else if (inFailures && block >= 0 && atSecondLevel(line))
            failures[block] << line.trimmed();
    }
    QHash<int, QSet<int>> past;
    for (auto it = headers.cbegin(); it != headers.cend(); ++it) {
        const DataBlockWalk w = walks.value(it.key());
        const QStringList lines = failures.value(it.key());
        if (w.titles.size() != it.value().size() || w.titleOfFailure.size() != lines.size())
            continue;
        // The inline report puts what is checked after the walk (the padding, the blocks a
        // CTA-861 block lacks) under the last data block; the report of -c names the data block
        // of a verdict on one.
        for (int i = 0; i < w.titleOfFailure.size(); ++i) {
            const int t = w.titleOfFailure.at(i);
            if (t >= 0 && it.value().at(t) >= 127
                && lines.at(i).startsWith(w.titles.at(t) + QStringLiteral(": ")))
                past[it.key()] << i;
        }
    }
    return past;
}

// A failure line of edid-decode as the structure judge keeps it: trimmed, numbers left out, so
// that the same fault in a moved block reads the same.
QString normalised(const QString &line)
{
    static const QRegularExpression number(QStringLiteral("(0x)?[0-9a-fA-F]*[0-9][0-9a-fA-F]*"));
    // The IEEE OUI a verdict names is three bytes as read, of a block too short to hold them
    // as well (payload bytes, or bytes past the block): "OUI 00-FF-03" is the verdict of any.
    static const QRegularExpression oui(QStringLiteral("OUI [0-9a-fA-F]{2}(-[0-9a-fA-F]{2}){2}"));
    return line.trimmed()
        .replace(oui, QStringLiteral("OUI #"))
        .replace(number, QStringLiteral("#"));
}

// How edid-decode's verdicts on the CTA-861 data block that holds byte offset of saved begin,
// normalised: the name it gives the block's kind and ": "; empty where the data blocks it reads
// in that block are not those of its bytes.
QString ceaDataBlockVerdictPrefix(const QByteArray &saved, int offset)
{
    const int n = offset / 128;
    const QList<int> headers = ceaDataBlockHeaders(saved).value(n);
    const QStringList titles = dataBlockWalks(saved).value(n).titles;
    int k = -1;
    while (k + 1 < headers.size() && headers.at(k + 1) <= offset % 128)
        ++k;
    if (k < 0 || titles.size() != headers.size())
        return {};
    return normalised(titles.at(k)) + QStringLiteral(": ");
}

// The failure lines of edid-decode -c that say the image's structure is broken (a checksum,
// a length, an offset, a block count), normalised(). Conformance findings about values (a rate out
// of range, a name with trailing blanks, a reserved code the user chose from a list, a descriptor
// added without codes yet, flags of one CTA-861 block that differ from another's) are not
// structure: typing a value the editors accept may well raise them. blocksOf, when given, receives
// the numbers of the blocks each line was found under (-1: none).
QStringList structureFailures(const QByteArray &image, int given, QString *report,
                              QHash<QString, QList<int>> *blocksOf = nullptr)
{
    static const QRegularExpression structure(
        QStringLiteral("checksum|length|offset|overflow|exceed|too (short|long|many|few)|"
                       "padding|extension block\\(s\\)|truncat|parse|unknown (data )?block|"
                       "bytes? (left|remain)|empty data block"),
        QRegularExpression::CaseInsensitiveOption);
    // Verdicts that share a word with the ones above but judge a value a row shows: an
    // override block count of 0 is typed into the byte that holds it, and the block's length
    // is the same as before.
    static const QRegularExpression value(QStringLiteral("too long or reports a 0 block count"));
    const QByteArray saved = savedPart(image, given);
    *report = VyrTest::edidDecode(saved, {QStringLiteral("-c")});
    const QHash<int, QSet<int>> past = failuresPastCeaBlocks(saved, *report);
    static const QRegularExpression blockHeader(QStringLiteral("^Block (\\d+), "));
    QStringList found;
    bool inFailures = false;
    int block = -1;
    int failure = -1; // the index of the line among the block's failure lines
    const QStringList lines = report->split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("Failures:"))) {
            inFailures = true;
            continue;
        }
        if (line.startsWith(QLatin1String("EDID conformity")))
            inFailures = false;
        if (inFailures && !line.startsWith(QLatin1Char(' '))) {
            const QRegularExpressionMatch header = blockHeader.match(line);
            block = header.hasMatch() ? header.captured(1).toInt() : -1;
            failure = -1;
        }
        if (inFailures && atSecondLevel(line))
            ++failure;
        if (past.value(block).contains(failure))
            continue;
        if (inFailures && line.startsWith(QLatin1Char(' ')) && structure.match(line).hasMatch()
            && !value.match(line).hasMatch()) {
            found << normalised(line);
            if (blocksOf)
                (*blocksOf)[found.last()] << block;
        }
    }
    found.sort();
    return found;
}

// The blocks recognised in the given bytes (a 128-byte block, or a DisplayID section wherever it
// starts) whose bytes do not sum to 0, as their bytes by their offsets.
QMap<int, QByteArray> badChecksums(const QByteArray &image, int given)
{
    QMap<int, QByteArray> bad;
    QByteArray bytes = VyrTest::snapshot(image);
    const std::vector<VyrEdidRecognisedBlock> blocks =
        VyrEdidBlockRecogniser::recognise(VyrTest::bytes(bytes), unsigned(given));
    for (const VyrEdidRecognisedBlock &block : blocks) {
        if (!VyrTest::sumsToZero(VyrTest::bytes(bytes) + block.offset, block.size()))
            bad.insert(int(block.offset), image.mid(int(block.offset), int(block.size())));
    }
    return bad;
}

// A real display's EDID whose CTA-861 block has byte 2 at 200, past the block: its data blocks
// and padding run to byte 126, so edid-decode reads the checksum byte as the next header.
QByteArray checksumReadAsHeaderImage()
{
    QByteArray image = VyrTest::sampleImage(QStringLiteral("cta-hdr-del41d9-3.bin"));
    image[128 + 2] = char(200);
    VyrTest::fixChecksum(image, 128);
    return image;
}

// A DisplayID base section (a product identification block, 20 bytes) and a stand-alone
// extension section behind it at byte 20 whose checksum came wrong: it stays wrong while it is
// not edited.
QByteArray sectionChecksumWrongImage()
{
    QByteArray image =
        VyrTest::EdidImageBuilder()
            .displayIdBase()
            .displayIdDataBlock(0x00, 0, QByteArray::fromHex("4c2d0000000000000a0b0000"))
            .displayIdSection()
            .displayIdDataBlock(0x0A, 0, QByteArray("ABC123\0\0", 8))
            .image();
    // The extension section: header (4 bytes), the serial number block (3 + 8), checksum.
    image[20 + 4 + 11] = char(image.at(20 + 4 + 11) + 1);
    return image;
}

class RandomRun
{
public:
    // fresh: the tree that is built afresh from the edited bytes after each action.
    // given: the bytes of image the display gave.
    RandomRun(const QString &sample, const QByteArray &image, int given, quint32 seed,
              TreeHarness &fresh)
        : m_sample(sample)
        , m_random(seed ^ nameHash(sample))
        , m_edited(image, {}, given)
        , m_fresh(fresh)
        , m_chooser(&m_random, &m_log)
    {
        QApplication::setActiveWindow(m_edited.form());
        m_decoded = m_edited.image();
        // The verdicts an edit is held to; without edid-decode no edit is (randomActions skips).
        if (VyrTest::haveEdidDecode())
            m_baseline = structureFailures(m_decoded, given, &m_baselineReport);
        m_baselineBadBlocks = badChecksums(m_edited.image(), given).values();
    }

    // Runs one action; empty, or what went wrong after it.
    QString step();
    // Types text into the line editor of the row at path and presses Return, then checks as
    // after every action; empty, or what went wrong.
    QString type(const QStringList &path, const QString &text);
    // Adds blocks of kinds the add dialog offers, at random, until the image holds as many as
    // fit or an add is refused, each add checked as an action; empty, or what went wrong.
    QString fill();
    const QStringList &log() const { return m_log; }
    TreeHarness &edited() { return m_edited; }

private:
    QList<Target> targets(const std::function<bool(QWidget *)> &wanted, bool checkStates) const;
    Target pick(const QList<Target> &list) { return list.at(int(m_random.bounded(list.size()))); }
    QWidget *show(const Target &target) const;
    QString where(const Target &target) const;

    bool typeValue(bool valid);
    void typeInto(const Target &target, const QString &text, bool enter);
    QString settled();
    QString rawByteProblem() const;
    bool tick();
    bool choose();
    bool clickButton();
    void viewSaveView();
    QString validText(QLineEdit *edit);
    QString invalidText();

    QString check();
    QString checkRows();

    QString m_sample;
    QRandomGenerator m_random;
    TreeHarness m_edited;
    TreeHarness &m_fresh;
    QStringList m_log;
    RandomChooser m_chooser;
    QStringList m_baseline;
    // The last action chose the byte count of a data block of raw bytes.
    bool m_byteCountChosen = false;
    // The image byte of the row of raw bytes the last action typed into (-1: none), and the
    // image before.
    int m_rawByte = -1;
    QByteArray m_beforeRawByte;
    QString m_baselineReport;
    QList<QByteArray> m_baselineBadBlocks; // blocks that came with a wrong checksum
    QByteArray m_decoded;                  // the image edid-decode last read
};

QList<Target> RandomRun::targets(const std::function<bool(QWidget *)> &wanted,
                                 bool checkStates) const
{
    QList<Target> found;
    std::function<void(QTreeWidgetItem *)> walk = [&](QTreeWidgetItem *row) {
        for (int column = 0; column < VyrEdidColumn::Count; ++column) {
            if (checkStates && row->data(column, Qt::CheckStateRole).isValid()
                && (row->flags() & Qt::ItemIsUserCheckable) && (row->flags() & Qt::ItemIsEnabled))
                found.append({row, column, nullptr});
            QWidget *widget = m_edited.tree()->itemWidget(row, column);
            if (!widget)
                continue;
            QList<QWidget *> widgets{widget};
            widgets += widget->findChildren<QWidget *>();
            for (QWidget *w : widgets) {
                // A user reaches only what is shown (not a control of a hidden page).
                if (w->isEnabled() && (w == widget || w->isVisibleTo(widget)) && wanted(w))
                    found.append({row, column, w});
            }
        }
        for (int i = 0; i < row->childCount(); ++i)
            walk(row->child(i));
    };
    walk(m_edited.root());
    return found;
}

QWidget *RandomRun::show(const Target &target) const
{
    m_edited.tree()->scrollToItem(target.row);
    // Item widgets are shown with the layout that follows a scroll.
    QApplication::processEvents();
    return target.widget;
}

QString RandomRun::where(const Target &target) const
{
    return QStringLiteral("{%1} column %2")
        .arg(m_edited.pathOf(target.row).join(QStringLiteral(", ")))
        .arg(target.column);
}

QString RandomRun::validText(QLineEdit *edit)
{
    const QValidator *validator = edit->validator();
    if (auto *ints = qobject_cast<const QIntValidator *>(validator)) {
        const qint64 low = ints->bottom();
        const qint64 high = ints->top();
        return QString::number(low + qint64(m_random.bounded(double(high - low + 1))));
    }
    if (auto *doubles = qobject_cast<const QDoubleValidator *>(validator)) {
        const double value =
            doubles->bottom() + m_random.bounded(1.0) * (doubles->top() - doubles->bottom());
        return QString::number(value, 'f', int(m_random.bounded(doubles->decimals() + 1)));
    }
    // Anything else (a mask, a pattern, free text): the shown text with one character changed
    // into another of its kind.
    QString text = edit->text();
    if (text.isEmpty())
        return QString::number(m_random.bounded(10));
    const int at = int(m_random.bounded(text.size()));
    const QChar c = text.at(at);
    if (c.isDigit())
        text[at] = QChar('0' + int(m_random.bounded(10)));
    else if (c.isUpper())
        text[at] = QChar('A' + int(m_random.bounded(26)));
    else if (c.isLower())
        text[at] = QChar('a' + int(m_random.bounded(26)));
    return text;
}

QString RandomRun::invalidText()
{
    static const QStringList junk{QString(),
                                  QStringLiteral("-1"),
                                  QStringLiteral("99999999999"),
                                  QStringLiteral("abc"),
                                  QStringLiteral("1e5"),
                                  QStringLiteral("0xZZ"),
                                  QStringLiteral("3.14159265"),
                                  QStringLiteral("  "),
                                  QStringLiteral("!@#$%^&*()_+{}|:<>?~`-=[];',./0123456789ABCDEF")};
    return junk.at(int(m_random.bounded(junk.size())));
}

bool RandomRun::typeValue(bool valid)
{
    const QList<Target> list = targets(
        [](QWidget *w) {
            auto *edit = qobject_cast<QLineEdit *>(w);
            return edit && !edit->isReadOnly() && !qobject_cast<QComboBox *>(w->parentWidget());
        },
        false);
    if (list.isEmpty())
        return false;
    const Target target = pick(list);
    auto *edit = static_cast<QLineEdit *>(show(target));
    const QString text = valid ? validText(edit) : invalidText();
    typeInto(target, text, m_random.bounded(2) == 0);
    return true;
}

void RandomRun::typeInto(const Target &target, const QString &typed, bool enter)
{
    auto *edit = static_cast<QLineEdit *>(show(target));
    // Key events carry printable ASCII only (a descriptor's text may hold other bytes).
    QString text = typed;
    text.remove(QRegularExpression(QStringLiteral("[^\\x20-\\x7e]")));
    m_log << QStringLiteral("type '%1' (%2) into %3 (showing '%4')")
                 .arg(text, enter ? QStringLiteral("Return") : QStringLiteral("focus out"),
                      where(target), edit->text());
    // A row of raw bytes (a data block the rows show byte by byte) holds one byte of the image.
    static const QRegularExpression rawByte(QStringLiteral("^Byte \\d+$"));
    const QList<EdidItemLocation> at = m_edited.locationsOf(target.row);
    if (rawByte.match(target.row->text(VyrEdidColumn::Property)).hasMatch() && at.size() == 1
        && at.first().length == 1) {
        m_rawByte = int(at.first().offset);
        m_beforeRawByte = m_edited.image();
    }
    edit->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    if (enter)
        QTest::keyClick(edit, Qt::Key_Return);
}

QString RandomRun::type(const QStringList &path, const QString &text)
{
    m_rawByte = -1;
    QWidget *edit = m_edited.widget(path, VyrEdidColumn::Value);
    if (!qobject_cast<QLineEdit *>(edit))
        return QStringLiteral("no line editor in {%1}").arg(path.join(QStringLiteral(", ")));
    typeInto({m_edited.row(path), VyrEdidColumn::Value, edit}, text, true);
    return settled();
}

bool RandomRun::tick()
{
    const QList<Target> list = targets(
        [](QWidget *w) {
            auto *box = qobject_cast<QCheckBox *>(w);
            return box && box->isCheckable();
        },
        true);
    if (list.isEmpty())
        return false;
    const Target target = pick(list);
    m_log << QStringLiteral("tick %1").arg(where(target));
    if (auto *box = qobject_cast<QCheckBox *>(show(target))) {
        VyrTest::clickButton(box);
    } else {
        const bool checked = target.row->checkState(target.column) == Qt::Checked;
        target.row->setCheckState(target.column, checked ? Qt::Unchecked : Qt::Checked);
    }
    return true;
}

bool RandomRun::choose()
{
    const QList<Target> list = targets(
        [](QWidget *w) {
            auto *combo = qobject_cast<QComboBox *>(w);
            return combo && combo->count() > 1;
        },
        false);
    if (list.isEmpty())
        return false;
    const Target target = pick(list);
    auto *combo = static_cast<QComboBox *>(show(target));
    const int entry = int(m_random.bounded(combo->count()));
    m_log << QStringLiteral("choose '%1' in %2 (showing '%3')")
                 .arg(combo->itemText(entry), where(target), combo->currentText());
    VyrTest::chooseRow(combo, entry);
    static const QRegularExpression byteCount(QStringLiteral("^\\d+ bytes$"));
    m_byteCountChosen = byteCount.match(combo->itemText(entry)).hasMatch();
    return true;
}

bool RandomRun::clickButton()
{
    const QList<Target> list = targets(
        [](QWidget *w) {
            auto *button = qobject_cast<QAbstractButton *>(w);
            return button && !button->isCheckable();
        },
        false);
    if (list.isEmpty())
        return false;
    const Target target = pick(list);
    auto *button = static_cast<QAbstractButton *>(show(target));
    m_log << QStringLiteral("click %1").arg(where(target));
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

void RandomRun::viewSaveView()
{
    m_log << QStringLiteral("view -> save -> view");
    // Leaving the view page hides it; the save page writes the covered bytes into a file.
    m_edited.form()->hide();
    m_edited.settle();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("saved.bin"));
    EdidImage bytes{};
    std::memcpy(bytes, m_edited.data(), sizeof bytes);
    const quint32 size = EdidBlockTable::analyse(bytes, quint32(m_edited.given())).coveredSize();
    if (size > 0) {
        EdidBinFile::write(file, bytes, size);
        if (VyrTest::readFile(file) != m_edited.image().left(int(size)))
            m_log.last() += QStringLiteral(" -> the file does not hold the image");
    }
    m_edited.form()->show();
    QApplication::setActiveWindow(m_edited.form());
    m_edited.rebuild();
}

QString RandomRun::step()
{
    m_rawByte = -1;
    const int kind = int(m_random.bounded(100));
    bool done = false;
    if (kind < 30)
        done = typeValue(true);
    else if (kind < 42)
        done = typeValue(false);
    else if (kind < 57)
        done = tick();
    else if (kind < 72)
        done = choose();
    else if (kind < 90)
        done = clickButton();
    else if (kind < 95) {
        m_log << QStringLiteral("rebuild");
        m_edited.rebuild();
        done = true;
    } else {
        viewSaveView();
        done = true;
    }
    if (!done) {
        m_log << QStringLiteral("rebuild (nothing to act on)");
        m_edited.rebuild();
    }
    return settled();
}

QString RandomRun::settled()
{
    // The tree takes the focus back: a value left in an editor is confirmed or refused now.
    m_edited.tree()->setFocus(Qt::MouseFocusReason);
    m_edited.settle();
    return check();
}

// A byte typed into a row of raw bytes is judged by the bytes: the rows know nothing of the
// kind's own rules, and write that byte and the checksum of its block, nothing else.
QString RandomRun::rawByteProblem() const
{
    const int checksum = m_rawByte / 128 * 128 + 127;
    const QByteArray image = m_edited.image();
    for (const int at : VyrTest::changedBytes(m_beforeRawByte, image)) {
        if (at != m_rawByte && at != checksum)
            return QStringLiteral("typing into the row of raw byte %1 wrote other bytes: %2")
                .arg(m_rawByte)
                .arg(VyrTest::changedText(m_beforeRawByte, image));
    }
    return {};
}

QString RandomRun::fill()
{
    m_rawByte = -1;
    m_chooser.setCancels(false);
    QString problem;
    VyrEdidMainItem *root = m_edited.root();
    // Each add either adds a block or is refused; a refusal ends the filling.
    for (unsigned int held = root->blocksInImage();
         problem.isEmpty() && held < root->blocksThatFit();) {
        m_log << QStringLiteral("add a block until the image is full");
        if (!m_edited.click({}, VyrEdidColumn::Action))
            break;
        problem = settled();
        root = m_edited.root();
        if (root->blocksInImage() <= held)
            break;
        held = root->blocksInImage();
    }
    m_chooser.setCancels(true);
    return problem;
}

QString RandomRun::check()
{
    const QByteArray image = m_edited.image();
    const int given = m_edited.given();
    // Nothing the display did not give is shown, and nothing is written behind it.
    if (m_edited.root()->blockOffset(m_edited.root()->blockCount()) > unsigned(given))
        return QStringLiteral("a block is shown behind the %1 bytes of the EDID").arg(given);
    if (image.mid(given).count('\0') != image.size() - given)
        return QStringLiteral("a byte behind the %1 bytes of the EDID is not zero").arg(given);
    // A block that came with a wrong checksum and was not touched keeps it, wherever it moved.
    const QMap<int, QByteArray> bad = badChecksums(image, given);
    for (auto it = bad.cbegin(); it != bad.cend(); ++it) {
        if (!m_baselineBadBlocks.contains(it.value()))
            return QStringLiteral("the checksum of the block at %1 does not hold").arg(it.key());
    }
    if (m_rawByte >= 0) {
        const QString problem = rawByteProblem();
        if (!problem.isEmpty())
            return problem;
    }
    // edid-decode reads an image once: an action that wrote nothing leaves its verdict as it was.
    if (VyrTest::haveEdidDecode() && image != m_decoded) {
        const QByteArray previous = m_decoded;
        m_decoded = image;
        QString report;
        QHash<QString, QList<int>> blocksOf;
        const QStringList now = structureFailures(image, given, &report, &blocksOf);
        // edid-decode reads the data blocks of a CTA-861 block whose byte 2 points past it on
        // into the next block: a verdict on such a block whose own bytes did not change comes
        // from the next block's bytes, which the user may edit.
        const auto readPastUnchanged = [&](const QList<int> &blocks) {
            return !blocks.isEmpty() && std::all_of(blocks.begin(), blocks.end(), [&](int n) {
                const int start = 128 * n;
                return n > 0 && start + 128 <= image.size() && image.at(start) == 0x02
                       && quint8(image.at(start + 2)) >= 128
                       && image.mid(start, 128) == previous.mid(start, 128);
            });
        };
        // A byte count the user chose for a data block of raw bytes may break that kind's own
        // length rule, which the raw-bytes editor does not know: such a verdict on a data block's
        // length is the user's, and becomes part of what the image had.
        static const QRegularExpression lengthOfABlock(
            QStringLiteral("Data Block.*(length|too (long|short))"),
            QRegularExpression::CaseInsensitiveOption);
        // A byte typed into a row of raw bytes was judged by the bytes above: what edid-decode
        // says of that data block by its kind's rules is the user's, but for a checksum.
        const QString rawBlock = m_rawByte >= 0
                                     ? ceaDataBlockVerdictPrefix(savedPart(image, given), m_rawByte)
                                     : QString();
        for (const QString &line : now) {
            if (!rawBlock.isEmpty() && line.startsWith(rawBlock)
                && !line.contains(QLatin1String("checksum"), Qt::CaseInsensitive)
                && !m_baseline.contains(line)) {
                m_baseline << line;
                m_log.last() += QStringLiteral(" -> edid-decode, of raw bytes: %1").arg(line);
            }
            if (m_byteCountChosen && lengthOfABlock.match(line).hasMatch()
                && !line.contains(QLatin1String("Unknown"))) {
                m_baseline << line;
                m_log.last() += QStringLiteral(" -> edid-decode: %1").arg(line);
            }
            if (!m_baseline.contains(line) && readPastUnchanged(blocksOf.value(line))) {
                m_baseline << line;
                m_log.last() +=
                    QStringLiteral(" -> edid-decode, past a CTA-861 block: %1").arg(line);
            }
            if (!m_baseline.contains(line)) {
                return QStringLiteral("edid-decode finds a new error of structure: %1\n%2")
                    .arg(line, report.mid(report.indexOf(QLatin1String("\nFailures:"))));
            }
        }
    }
    m_byteCountChosen = false;
    return checkRows();
}

// Rows left out of the comparison with a fresh build, by their path (a regular expression).
// Kept small; each entry says why.
const QList<QPair<QRegularExpression, const char *>> &uncomparedRows()
{
    static const QList<QPair<QRegularExpression, const char *>> rows{
        // By design: choosing the form of the DI-EXT interface version (in the title column)
        // changes only the editor; the block follows when the user finishes an entry in it.
        {QRegularExpression(QStringLiteral("^DI Extention(\\[\\d+\\])?/General Info/Version$")),
         "version form chosen, entry pending"},
    };
    return rows;
}

bool uncompared(const QString &row)
{
    const QString path = row.left(row.indexOf(QStringLiteral(": ")));
    for (const auto &entry : uncomparedRows()) {
        if (entry.first.match(path).hasMatch())
            return true;
    }
    return false;
}

QString RandomRun::checkRows()
{
    std::memcpy(m_fresh.data(), m_edited.data(), VyrEdidViewForm::ImageSize);
    m_fresh.rebuild(m_edited.given());
    // Editors that keep what the user typed, by design, until the tree is built again: nothing
    // was written, so a fresh tree shows the stored value there. They are compared with any
    // text. A line editor holding text it refuses is none of them: Return or focus-out puts the
    // stored value back, which is compared like every other. The whole table:
    // - a standard timing while its mode is pending: a field holds a value not yet stored (a
    //   width not divisible by 8 brings a warning and the focus back to the field, for the user
    //   to mend; a width or rate still being typed). A tick of "Defined" writes a mode at once.
    //   The widget shows the stored mode again as soon as one is stored;
    // - a colour point's "Enable White" ticked while its index field holds no valid index (a
    //   tick writes a whole point, but the index can be cleared afterwards): the white point is
    //   written once it has an index, so its box and its coordinates are only in the editor.
    QSet<const QWidget *> pendingWhitePoints;
    QTreeWidget *tree = m_edited.tree();
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        QTreeWidgetItem *row = *it;
        QTreeWidgetItem *group = row->parent();
        if (!group || row->text(VyrEdidColumn::Property) != QLatin1String("Enable White"))
            continue;
        QTreeWidgetItem *indexRow = group->child(group->indexOfChild(row) + 1);
        const auto *box = qobject_cast<QCheckBox *>(tree->itemWidget(row, VyrEdidColumn::Value));
        const auto *index =
            indexRow ? qobject_cast<QLineEdit *>(tree->itemWidget(indexRow, VyrEdidColumn::Value))
                     : nullptr;
        if (!box || !index || !box->isChecked() || index->hasAcceptableInput())
            continue;
        for (int i = 0; i < group->childCount(); ++i) {
            if (QWidget *editor = tree->itemWidget(group->child(i), VyrEdidColumn::Value))
                pendingWhitePoints.insert(editor);
        }
    }
    const auto refused = [&pendingWhitePoints](const QWidget *w) {
        if (pendingWhitePoints.contains(w))
            return true;
        if (auto *timing = qobject_cast<const StandardTimingWidget *>(w->parentWidget())) {
            const QList<QLineEdit *> fields = timing->findChildren<QLineEdit *>();
            const auto *defined = timing->findChild<QCheckBox *>();
            return std::any_of(fields.begin(), fields.end(), [defined](const QLineEdit *field) {
                // A width of 248 (first byte 00) is stored, not pending, though the field does
                // not take it.
                return field->isModified()
                       || (defined && defined->isChecked() && !field->isReadOnly()
                           && !field->hasAcceptableInput()
                           && field->text() != QLatin1String("248"));
            });
        }
        return false;
    };
    const QStringList edited = m_edited.shownRows(refused);
    const QStringList fresh = m_fresh.shownRows();
    for (int i = 0; i < qMax(edited.size(), fresh.size()); ++i) {
        if (i < edited.size() && i < fresh.size()
            && (edited.at(i) == fresh.at(i)
                || (uncompared(edited.at(i)) && uncompared(fresh.at(i)))))
            continue;
        // A skipped editor of the edited tree matches whatever the fresh one shows there.
        QString pattern = QRegularExpression::escape(edited.value(i));
        pattern.replace(QRegularExpression::escape(QStringLiteral("<skipped>")),
                        QStringLiteral("[a-z]+ ('[^']*'|-?\\d+)"));
        if (i >= edited.size() || i >= fresh.size()
            || !QRegularExpression(QStringLiteral("^%1$").arg(pattern))
                    .match(fresh.value(i))
                    .hasMatch()) {
            return QStringLiteral("row %1 differs from a fresh build:\n  edited: %2\n  fresh:  %3")
                .arg(i)
                .arg(edited.value(i), fresh.value(i));
        }
    }
    return {};
}

} // namespace

class tst_WholeEditorRandom : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void randomActions_data();
    void randomActions();
    void filledAtBlockEnds_data();
    void filledAtBlockEnds();
    void structureOfBytesTheBlockHolds_data();
    void structureOfBytesTheBlockHolds();
    void rawByteJudgedByTheBytes_data();
    void rawByteJudgedByTheBytes();

private:
    // One tree for the fresh builds of every sample: a harness window costs more than a build.
    std::unique_ptr<TreeHarness> m_fresh;
};

void tst_WholeEditorRandom::initTestCase()
{
    VyrTest::installConnectWarningHandler();
    if (!VyrTest::haveEdidDecode())
        qWarning("edid-decode is not installed: the structure of the images is not checked");
    m_fresh = std::make_unique<TreeHarness>(QByteArray());
}

void tst_WholeEditorRandom::cleanupTestCase()
{
    m_fresh.reset();
}

void tst_WholeEditorRandom::randomActions_data()
{
    QTest::addColumn<QString>("sample");
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<int>("given");
    const QList<VyrTest::NamedImage> samples = VyrTest::walkedImages();
    QVERIFY2(!samples.isEmpty(), "no real EDID to go over");
    for (const VyrTest::NamedImage &sample : samples)
        QTest::newRow(qPrintable(sample.name)) << sample.name << sample.image << 512;
    // Crafted images with byte patterns of real displays that edits once broke, and short reads.
    for (const VyrTest::NamedImage &fixture : VyrTest::realPatternImages())
        QTest::newRow(qPrintable(fixture.name)) << fixture.name << fixture.image << fixture.given;
    QTest::newRow("CEA checksum read as a header")
        << QStringLiteral("CEA checksum read as a header") << checksumReadAsHeaderImage() << 512;
    QTest::newRow("DisplayID section checksum wrong at byte 20")
        << QStringLiteral("DisplayID section checksum wrong at byte 20")
        << sectionChecksumWrongImage() << 512;
}

// Images read at every length near a block's end, of one block family each, and the image whose
// DisplayID base section is given alone: the run fills each with blocks before its actions, so
// that every block reaches as near the image's end as it can.
void tst_WholeEditorRandom::filledAtBlockEnds_data()
{
    QTest::addColumn<QString>("sample");
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<int>("given");
    const QList<VyrTest::NamedImage> images{
        {QStringLiteral("DisplayID base section of a product identification block"),
         DidFixture::productIdSectionImage()},
        {QStringLiteral("cta-basic-dela0a4-1.bin"),
         VyrTest::sampleImage(QStringLiteral("cta-basic-dela0a4-1.bin"))},
        {QStringLiteral("displayid13-appa032-3.bin"),
         VyrTest::sampleImage(QStringLiteral("displayid13-appa032-3.bin"))},
        {QStringLiteral("diext-app9220-1.bin"),
         VyrTest::sampleImage(QStringLiteral("diext-app9220-1.bin"))},
        {QStringLiteral("vtbext-bdsc100-1.bin"),
         VyrTest::sampleImage(QStringLiteral("vtbext-bdsc100-1.bin"))}};
    for (const VyrTest::NamedImage &image : images) {
        for (int length : {25, 127, 129, 255, 257, 383, 385, 511, 512}) {
            const QString name = QStringLiteral("%1, %2 bytes").arg(image.name).arg(length);
            QTest::newRow(qPrintable(name))
                << name << VyrTest::readOf(image.image, length) << length;
        }
    }
}

void tst_WholeEditorRandom::filledAtBlockEnds()
{
    randomActions();
}

void tst_WholeEditorRandom::randomActions()
{
    QFETCH(QString, sample);
    QFETCH(QByteArray, image);
    QFETCH(int, given);
    const int actions = envNumber("VYR_RANDOM_ACTIONS", DefaultActions);
    const quint32 seed = quint32(envNumber("VYR_RANDOM_SEED", int(DefaultSeed)));
    RandomRun run(sample, image, given, seed, *m_fresh);
    const bool fill = QTest::currentTestFunction() == QByteArray("filledAtBlockEnds");
    for (int i = fill ? -1 : 0; i < actions; ++i) {
        const QString problem = i < 0 ? run.fill() : run.step();
        if (problem.isEmpty())
            continue;
        const QString replay = QStringLiteral(" after action %1 of %2 (VYR_RANDOM_SEED=%3 "
                                              "VYR_RANDOM_ACTIONS=%4, data row %2)")
                                   .arg(i + 1)
                                   .arg(sample)
                                   .arg(seed)
                                   .arg(actions);
        const QStringList last = run.log().mid(qMax(0, run.log().size() - 20));
        QFAIL(qPrintable(problem + replay + QStringLiteral("\nlast actions:\n  ")
                         + last.join(QStringLiteral("\n  "))));
    }
    // A long run (scripts/random-edits.sh) tells each sample it has finished, past Qt Test's
    // -silent.
    if (qEnvironmentVariableIsSet("VYR_RANDOM_PROGRESS")) {
        std::fprintf(stderr, "vyr-random-progress: %s\n", qPrintable(sample));
        std::fflush(stderr);
    }
    VYR_REQUIRE_EDID_DECODE();
}

void tst_WholeEditorRandom::structureOfBytesTheBlockHolds_data()
{
    QTest::addColumn<int>("offset");      // a byte of the CTA-861 block to change
    QTest::addColumn<int>("value");       // its new value; the checksum is made to fit
    QTest::addColumn<QString>("verdict"); // the new verdict edid-decode gives
    QTest::addColumn<bool>("counted");

    // The block's data blocks and padding run to byte 126; with byte 2 at 200 edid-decode reads
    // the checksum byte as the next header. A changed video code moves the checksum to 0xBC,
    // which reads as a transfer characteristics block of 28 bytes: no byte the block holds.
    QTest::newRow("checksum read as a header") << 5 << 0x97
                                               << QStringLiteral("VESA Display Transfer "
                                                                 "Characteristics Data Block: "
                                                                 "Invalid length 28.")
                                               << false;
    // The same block header in byte 126, a padding byte: a verdict on the block's own bytes.
    QTest::newRow("header in the padding")
        << 126 << 0xA0
        << QStringLiteral("VESA Display Transfer Characteristics Data Block: Invalid length 0.")
        << true;
}

// The structure judge counts the verdicts on the bytes a CTA-861 block holds, not those on what
// edid-decode reads past it when byte 2 points past the block.
void tst_WholeEditorRandom::structureOfBytesTheBlockHolds()
{
    if (!VyrTest::haveEdidDecode())
        VYR_SKIP("edid-decode is not installed");
    QFETCH(int, offset);
    QFETCH(int, value);
    QFETCH(QString, verdict);
    QFETCH(bool, counted);

    QByteArray image = checksumReadAsHeaderImage();
    QString report;
    const QStringList before = structureFailures(image, 256, &report);
    QVERIFY2(!report.contains(verdict), qPrintable(report));

    image[128 + offset] = char(value);
    VyrTest::fixChecksum(image, 128);
    const QStringList after = structureFailures(image, 256, &report);
    QVERIFY2(report.contains(verdict), qPrintable(report));
    QStringList added = after;
    for (const QString &line : before)
        added.removeOne(line);
    const QString expected =
        QString(verdict).replace(QRegularExpression(QStringLiteral("\\d+")), QStringLiteral("#"));
    QCOMPARE(added, counted ? QStringList{expected} : QStringList{});
}

void tst_WholeEditorRandom::rawByteJudgedByTheBytes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("alsoWritten"); // bytes a faulty row would write as well
    QTest::addColumn<QString>("problem");

    // Byte 0 of the video format block (image byte 158) says its descriptors are 3 bytes long:
    // edid-decode finds its 4 descriptor bytes no multiple of 3, a rule of a kind the rows do not
    // know, of a byte the user chose.
    QTest::newRow("descriptor length of a video format block")
        << QStringLiteral("2") << QList<int>() << QString();
    // A row that wrote two more bytes, of the same sum, is seen by the bytes.
    QTest::newRow("two bytes more")
        << QStringLiteral("2") << QList<int>{140, 141}
        << QStringLiteral("typing into the row of raw byte 158 wrote other bytes: changed bytes: "
                          "140 141 158 255");
}

// What edid-decode finds in a byte typed into a row of raw bytes by the rules of the block's
// kind is the user's; the bytes written are checked.
void tst_WholeEditorRandom::rawByteJudgedByTheBytes()
{
    VYR_REQUIRE_EDID_DECODE();
    QFETCH(QString, typed);
    QFETCH(QList<int>, alsoWritten);
    QFETCH(QString, problem);

    RandomRun run(QStringLiteral("video format block"), VyrTest::ceaVideoFormatImage(), 512, 1,
                  *m_fresh);
    const QStringList path = CeaTest::dataBlockPath({"Data Block (Tag 6)", "Byte 0"});
    auto *edit = qobject_cast<QLineEdit *>(run.edited().widget(path));
    QVERIFY(edit);
    if (!alsoWritten.isEmpty()) {
        connect(edit, &QLineEdit::returnPressed, this, [&run, alsoWritten]() {
            ++run.edited().data()[alsoWritten.first()];
            --run.edited().data()[alsoWritten.last()];
        });
    }
    QCOMPARE(run.type(path, typed), problem);
    QCOMPARE(quint8(run.edited().image().at(158)), quint8(typed.toUInt(nullptr, 16)));
}

QTEST_MAIN(tst_WholeEditorRandom)
#include "tst_wholeeditorrandom.moc"
