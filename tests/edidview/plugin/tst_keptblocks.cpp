#include "connectwarninghandler.h"
#include "devicetreetestsupport.h"
#include "didkeptfixtures.h"
#include "didroomfixtures.h"
#include "displayidfixtures.h"
#include "edidblocktable.h"
#include "edidbytes.h"
#include "edidchecks.h"
#include "edidfilereadback.h"
#include "edidimagebuilder.h"
#include "edidreport.h"
#include "edidtreeharness.h"
#include "frame/vyredidinfotree.h"
#include "frame/vyredidkinds.h"
#include "frame/vyredidmainitem.h"
#include "frame/vyrhexviewtable.h"
#include "keptblockfixtures.h"
#include "keptbytefixtures.h"
#include "model/cea/ceaextblock.h"
#include "model/displayid/displayidblock.h"
#include "model/vyredidblockrecogniser.h"
#include "plugin/edidloadsaveform.h"
#include "recordinguiservice.h"
#include "scriptedchooser.h"
#include "testskip.h"
#include "vyrtestutil.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstring>

using DeviceTreeTest::Model;
using VyrTest::KeptBlockFixture;
using VyrTest::TreeHarness;

// Extensions the tree has no class for (DisplayID 2.x, a block map, an erased block, a block the
// file did not hold) are blocks of the EDID all the same: the tree shows them, the blocks behind
// them are read, and adding a block after them, removing them and saving in each of the four
// formats keeps every block the user did not touch byte for byte, but a block map, which names
// the blocks behind it as they are. An EDID longer than the image says which blocks it lost.

namespace {

constexpr int Block = 128;

enum class Action { None, Add, Remove, Edit };

const QStringList YearRow{"Base Block", "General Info", "YearIfManuf"};

// The blocks the first block announces that fit into the image: what the tree covers.
QByteArray coveredPart(const QByteArray &image)
{
    const int announced = 1 + quint8(image.at(126));
    return image.left(Block * qMin(announced, 4));
}

QByteArray blockAt(const QByteArray &bytes, int index)
{
    return bytes.mid(index * Block, Block);
}

constexpr char BlockMapTag = '\xF0';

// A block map (block 1, tag 0xF0) as it follows the blocks of file: it names the tag of each
// block behind it (byte b - 1 for block b); the entries of blocks past the file stay.
QByteArray followingMap(QByteArray map, const QByteArray &file)
{
    for (int b = 2; b < file.size() / Block; ++b)
        map[b - 1] = file.at(b * Block);
    VyrTest::fixChecksum(map);
    return map;
}

constexpr char DisplayIdTag = '\x70';

// block, the first DisplayID block (tag 0x70) of file, where it is block at: it counts the
// DisplayID blocks behind it there, and beyond more.
QByteArray countingDisplayIdBlocks(QByteArray block, const QByteArray &file, int at, int beyond)
{
    int behind = beyond;
    for (int b = at + 1; b < file.size() / Block; ++b)
        behind += file.at(b * Block) == DisplayIdTag ? 1 : 0;
    block[4] = char(behind);
    VyrTest::fixDisplayIdChecksums(VyrTest::bytes(block), true);
    return block;
}

// The DisplayID blocks the first DisplayID block of an EDID longer than the image counts past
// the blocks of shown, the part of image the tree covers; 0 for any other EDID.
int displayIdBlocksBeyond(const QByteArray &image, const QByteArray &shown)
{
    const int first = [&shown]() {
        for (int b = 1; b < shown.size() / Block; ++b) {
            if (shown.at(b * Block) == DisplayIdTag)
                return b;
        }
        return 0;
    }();
    if (first == 0 || 1 + quint8(image.at(126)) <= 4)
        return 0;
    const int counted = quint8(shown.at(first * Block + 4));
    return qMax(
        0, counted - int(countingDisplayIdBlocks(blockAt(shown, first), shown, first, 0).at(4)));
}

// The numbers of the blocks edid-decode reads, in its report's order.
QList<int> reportedBlocks(const QString &report)
{
    static const QRegularExpression heading(QStringLiteral("^Block (\\d+), "));
    QList<int> found;
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = heading.match(line);
        if (match.hasMatch() && !found.contains(match.captured(1).toInt()))
            found << match.captured(1).toInt();
    }
    return found;
}

// The lines of edid-decode -c that tell the block count is not what the base block says.
QStringList countFailures(const QString &report)
{
    static const QRegularExpression count(QStringLiteral("specified \\d+ extension block"));
    QStringList found;
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        if (count.match(line).hasMatch())
            found << line.trimmed();
    }
    return found;
}

// What a save of the first given bytes of image writes.
EdidBlockTable savedTable(const QByteArray &image, int given)
{
    EdidImage bytes{};
    std::memcpy(bytes, image.constData(), qMin(sizeof bytes, size_t(image.size())));
    return EdidBlockTable::analyse(bytes, quint32(given));
}

// The save page over the machine of the load/save tests, its first display naming the value
// of a registry file.
struct SavePage
{
    SavePage()
        : model(QStringLiteral("loadsave.json"))
        , form(false)
    {
        form.SetSystemManager(model.system.get());
    }

    // given: the bytes of the image that are the EDID (the view form's edidLength()).
    bool save(const QString &name, QByteArray image, int given = 512)
    {
        form.findChild<QLineEdit *>(QStringLiteral("lineEditFileName"))->setText(name);
        form.findChild<QComboBox *>(QStringLiteral("displaySelect"))->setCurrentIndex(0);
        return form.SaveOrOverrideEdid(VyrTest::bytes(image), 512, unsigned(given));
    }

    Model model;
    EdidLoadSaveForm form;
};

} // namespace

class tst_KeptBlocks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void treeShowsEveryAnnouncedBlock_data();
    void treeShowsEveryAnnouncedBlock();
    void actionsKeepUntouchedBlocks_data();
    void actionsKeepUntouchedBlocks();
    void shortReadsKeepWhatTheDisplayGave_data();
    void shortReadsKeepWhatTheDisplayGave();
    void bytesKeptBehindASectionAreSaved_data();
    void bytesKeptBehindASectionAreSaved();
    void displayIdBlocksAddedAndRemoved_data();
    void displayIdBlocksAddedAndRemoved();

private:
    QTemporaryDir m_dir;
};

void tst_KeptBlocks::initTestCase()
{
    VyrTest::installConnectWarningHandler();
    QVERIFY(m_dir.isValid());
}

void tst_KeptBlocks::cleanupTestCase()
{
    VyrTest::uninstallConnectWarningHandler();
}

void tst_KeptBlocks::treeShowsEveryAnnouncedBlock_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QStringList>("titles");
    for (const KeptBlockFixture &fixture : VyrTest::keptBlockFixtures())
        QTest::newRow(qPrintable(fixture.name)) << VyrTest::fixtureImage(fixture) << fixture.titles;
}

// Each unknown block is a row of its own, read-only, whose bytes light up in the hex view, and
// the root records it like any block.
void tst_KeptBlocks::treeShowsEveryAnnouncedBlock()
{
    QFETCH(QByteArray, image);
    QFETCH(QStringList, titles);
    TreeHarness h(image);
    QCOMPARE(h.childTitles({}), titles);
    QCOMPARE(h.root()->blockCount(), unsigned(titles.size()));
    QCOMPARE(h.root()->blockOffset(h.root()->blockCount()), unsigned(Block * titles.size()));
    for (int i = 1; i < titles.size(); ++i) {
        QTreeWidgetItem *row = h.root()->child(i);
        if (row->type() != VyrEdidItemKind::UnknownExtension)
            continue;
        QVERIFY(titles.at(i).startsWith(QLatin1String("Unknown Extension (Tag 0x")));
        QCOMPARE(row->childCount(), 0);
        // No editor: only the erase button.
        QVERIFY(!h.tree()->itemWidget(row, VyrEdidColumn::Value));
        QVERIFY(!h.tree()->itemWidget(row, VyrEdidColumn::Type));
        QVERIFY(h.tree()->itemWidget(row, VyrEdidColumn::Action));
        QVERIFY(h.select(h.pathOf(row)));
        QList<int> expected;
        for (int b = 0; b < Block; ++b)
            expected << i * Block + b;
        QCOMPARE(h.highlightedBytes(), expected);
    }
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
}

void tst_KeptBlocks::actionsKeepUntouchedBlocks_data()
{
    QTest::addColumn<QByteArray>("edid");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("target"); // the block removed
    for (const KeptBlockFixture &fixture : VyrTest::keptBlockFixtures()) {
        // The first unknown block, or the first extension where every block is known.
        int target = 1;
        while (target < fixture.titles.size() - 1
               && !fixture.titles.at(target).startsWith(QLatin1String("Unknown")))
            ++target;
        if (!fixture.titles.at(target).startsWith(QLatin1String("Unknown")))
            target = 1;
        const QByteArray name = fixture.name.toUtf8();
        QTest::newRow((name + ", saved").constData()) << fixture.edid << int(Action::None) << 0;
        QTest::newRow((name + ", block added").constData())
            << fixture.edid << int(Action::Add) << 0;
        QTest::newRow((name + ", block removed").constData())
            << fixture.edid << int(Action::Remove) << target;
    }
}

// After the action the file of each format holds every block the first block announces, the
// blocks the user did not touch exactly as they were: edid-decode reads them the same, finds
// the block count the base block announces (unless the EDID itself is longer than the image)
// and every checksum right, but those of untouched blocks that came wrong.
void tst_KeptBlocks::actionsKeepUntouchedBlocks()
{
    QFETCH(QByteArray, edid);
    QFETCH(int, action);
    QFETCH(int, target);
    QByteArray image = edid.left(512);
    image.append(QByteArray(512 - image.size(), '\0'));
    const QByteArray shown = coveredPart(image);
    const int blocks = shown.size() / Block;

    // What the user does in the tree.
    VyrTest::ScriptedChooser chooser;
    TreeHarness h(image);
    QCOMPARE(int(h.root()->blockCount()), blocks);
    QList<int> kept; // the extension blocks the file must hold unchanged, in order
    for (int i = 1; i < blocks; ++i)
        kept << i;
    int announced = quint8(image.at(126));
    if (action == int(Action::Add)) {
        chooser.answer(QStringLiteral("EDID CEA Ext Block"));
        QVERIFY(h.click({}));
        if (blocks < 4)
            ++announced;
    } else if (action == int(Action::Remove)) {
        QVERIFY(h.click(h.pathOf(h.root()->child(target))));
        kept.removeAll(target);
        --announced;
    }
    h.settle();
    const QByteArray edited = h.image();
    QCOMPARE(quint8(edited.at(126)), quint8(announced));
    QCOMPARE(edited.left(126), shown.left(126));

    // The file: the edited base block, the kept blocks, the new CTA-861 block; where blocks
    // past the image stay announced, the zeros the move left behind are no block of the EDID.
    const QByteArray expected = coveredPart(edited).left(h.given());
    const int beyond = displayIdBlocksBeyond(image, shown);
    // A full image takes no block: adding changes nothing.
    const bool changed =
        action == int(Action::Remove) || (action == int(Action::Add) && blocks < 4);
    int at = 1;
    int firstDisplayId = 0; // where the first DisplayID block is in the file; 0: none
    for (const int was : kept) {
        // A block map follows the blocks behind it; after an add or a removal the first
        // DisplayID block counts those behind it in the file, whatever it counted before; every
        // other block stays as it was.
        QByteArray before = blockAt(shown, was);
        if (before.at(0) == BlockMapTag && was == 1)
            before = followingMap(before, expected);
        if (before.at(0) == DisplayIdTag && firstDisplayId == 0) {
            firstDisplayId = at;
            if (changed)
                before = countingDisplayIdBlocks(before, expected, at, beyond);
        }
        QCOMPARE(blockAt(expected, at++), before);
    }
    if (action == int(Action::Add) && blocks < 4) {
        QByteArray added(Block, '\0');
        QVERIFY(CeaExtBlock::InitBuffer(VyrTest::bytes(added), Block));
        QCOMPARE(blockAt(expected, at++), added);
    }
    QCOMPARE(expected.mid(at * Block), QByteArray(expected.size() - at * Block, '\0'));

    QString before;
    if (VyrTest::haveEdidDecode())
        before = VyrTest::edidDecode(shown, {QStringLiteral("-c")});
    const bool longer = 1 + quint8(edited.at(126)) > expected.size() / Block;
    for (const char *suffix : {"bin", "txt", "inf", "reg"}) {
        const QString file = m_dir.filePath(QStringLiteral("kept.") + QLatin1String(suffix));
        VyrTest::RecordingUiService ui;
        SavePage page;
        QVERIFY(page.save(file, edited, h.given()));
        QCOMPARE(ui.messages().size(), 1);
        const VyrTest::UiMessage message = ui.lastMessage();
        QVERIFY2(message.text.startsWith(QStringLiteral("Edid saved to ") + file),
                 qPrintable(message.text));
        // Never a plain "saved" for a file that holds fewer blocks than it announces.
        QCOMPARE(message.icon,
                 longer ? VyrUiService::Icon::Warning : VyrUiService::Icon::Information);
        QCOMPARE(message.text.contains(QLatin1String("not written")), longer);

        const QByteArray read = readBackEdidFile(file);
        QCOMPARE(read.left(expected.size()), expected);
        QCOMPARE(read.mid(expected.size()), QByteArray(512 - expected.size(), '\0'));
        if (QLatin1String(suffix) == QLatin1String("bin"))
            QCOMPARE(VyrTest::readFile(file), expected);
    }

    // Checksums: right, but in an untouched block that came with a wrong one.
    for (int i = 0; i < expected.size() / Block; ++i) {
        QVERIFY2(VyrTest::checksumOk(blockAt(expected, i))
                     || (i > 0 && i <= kept.size()
                         && !VyrTest::checksumOk(shown, kept.at(i - 1) * Block)),
                 qPrintable(QStringLiteral("block %1").arg(i)));
    }
    if (!VyrTest::haveEdidDecode())
        QSKIP("edid-decode is not installed");
    const QString after = VyrTest::edidDecode(expected, {QStringLiteral("-c")});
    const QStringList countAfter = countFailures(after);
    // The block count holds, unless the file holds fewer blocks than the EDID announces, and so
    // does the first DisplayID block's count after an add or a removal.
    QCOMPARE(countAfter.isEmpty(), !longer);
    if (changed && !longer)
        QVERIFY2(!after.contains(QLatin1String("DisplayID Extension Blocks, but got"))
                     && !after.contains(QLatin1String("DisplayID Extension Block, but got")),
                 qPrintable(after));
    // A DisplayID section behind a removed one is read differently (the removed section was
    // the base of the DisplayID structure the later one extends); every other block the same.
    const auto tag = [&shown](int block) { return quint8(shown.at(block * Block)); };
    for (int i = 1; i <= kept.size(); ++i) {
        const int was = kept.at(i - 1);
        if (action == int(Action::Remove) && was > target && tag(was) == 0x70
            && tag(target) == 0x70)
            continue;
        // A block map names the blocks as they are now.
        if (action != int(Action::None) && tag(was) == 0xF0)
            continue;
        QStringList linesAfter = VyrTest::reportBlockLines(after, i);
        QStringList linesBefore = VyrTest::reportBlockLines(before, was);
        // The first DisplayID block's count is the one the file holds, its checksum the one
        // that count asks for.
        if (changed && i == firstDisplayId) {
            const auto isCount = [](const QString &line) {
                return line.startsWith(QLatin1String("Extension Count:"))
                       || line.startsWith(QLatin1String("Checksum:"));
            };
            linesAfter.erase(std::remove_if(linesAfter.begin(), linesAfter.end(), isCount),
                             linesAfter.end());
            linesBefore.erase(std::remove_if(linesBefore.begin(), linesBefore.end(), isCount),
                              linesBefore.end());
        }
        QCOMPARE(linesAfter, linesBefore);
    }
}

void tst_KeptBlocks::shortReadsKeepWhatTheDisplayGave_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("action");
    for (const VyrTest::NamedImage &fixture : VyrTest::shortReadImages()) {
        const QByteArray name = fixture.name.toUtf8();
        QByteArray bytes = VyrTest::snapshot(fixture.image);
        const std::vector<VyrEdidRecognisedBlock> blocks =
            VyrEdidBlockRecogniser::recognise(VyrTest::bytes(bytes), unsigned(fixture.given));
        const bool displayId =
            !blocks.empty() && blocks.front().kind == VyrEdidBlockKind::DisplayIdBase;
        const QList<QPair<Action, QByteArray>> actions{
            {Action::None, "saved"},
            {Action::Edit, displayId ? "data block added to the section" : "year typed"},
            {Action::Add, "block added"},
            {Action::Remove, "last block removed"}};
        for (const auto &action : actions) {
            // No whole first block: no block to edit or remove.
            if (blocks.empty() && action.first != Action::None && action.first != Action::Add)
                continue;
            QTest::newRow((name + ", " + action.second).constData())
                << fixture.image << fixture.given << int(action.first);
        }
    }
}

// A display that gave fewer bytes than its EDID announces (or than a first block): the tree and
// the hex view show only what it gave, whole blocks of 128 bytes or a DisplayID base section of its
// own length; an edit changes only its own bytes; a block added takes the place of those never
// given and a block removed leaves the first block announcing the blocks the image holds, as the
// status bar says. A file of each format holds the whole blocks shown and nothing else, with a
// message that names the blocks that never came or says why nothing was written; edid-decode
// reads no block the display did not give, and no block count fails after an add or a remove.
void tst_KeptBlocks::shortReadsKeepWhatTheDisplayGave()
{
    QFETCH(QByteArray, image);
    QFETCH(int, given);
    QFETCH(int, action);
    VyrTest::ScriptedChooser chooser;
    VyrTest::RecordingUiService notes;
    TreeHarness h(image, {}, given);
    const unsigned shown = h.root()->blockCount();
    const bool displayId = h.row({QStringLiteral("DID Base Block")}) != nullptr;
    const unsigned shownEnd = h.root()->blockOffset(shown);
    // Where the first block ends: a DisplayID base section's extension sections follow it.
    const unsigned firstEnd = h.root()->blockOffset(qMin(shown, 1u));
    QVERIFY(shownEnd <= unsigned(given));
    if (!displayId)
        QCOMPARE(shownEnd, shown * Block);
    QCOMPARE(h.hexView()->rowCount(), (given + 15) / 16);
    // A DisplayID 2.x section, which the tree does not read, may be whole in fewer bytes.
    const bool displayId2 = image.at(0) >> 4 == 2;
    // A first block given in part is named so, as an EDID base block or a DisplayID section;
    // bytes that start no header of one are none.
    using FirstKind = VyrEdidFirstBlockGiven::Kind;
    QByteArray asRead = VyrTest::snapshot(image);
    const FirstKind firstKind =
        VyrEdidBlockRecogniser::firstBlockGiven(VyrTest::bytes(asRead), unsigned(given)).kind;
    const QString rootTitle = h.root()->text(VyrEdidColumn::Property);
    QCOMPARE(rootTitle.startsWith(QLatin1String("Incomplete EDID (")),
             shown == 0
                 && (firstKind == FirstKind::Nothing || firstKind == FirstKind::EdidBaseInPart));
    QCOMPARE(rootTitle.startsWith(QLatin1String("Incomplete DisplayID Section (")),
             shown == 0 && firstKind == FirstKind::DisplayIdInPart);
    // Where the bytes end that move with the sections: a section given in part behind them too.
    const unsigned heldEnd = VyrEdidBlockRecogniser::heldEnd(
        VyrEdidBlockRecogniser::recognise(VyrTest::bytes(asRead), unsigned(given)));
    // The extension count: byte 3 of a DisplayID section, byte 126 of an EDID base block.
    const int countByte = displayId ? 3 : 126;
    const unsigned announcedBefore = shown > 0 ? 1u + quint8(image.at(countByte)) : 0u;

    // What the user does, and the bytes it may change (with the checksums of their blocks).
    QList<int> allowed;
    switch (Action(action)) {
    case Action::None:
        break;
    case Action::Edit:
        if (displayId) {
            // The section grows by a new data block into the bytes behind it.
            chooser.answer(QStringLiteral("Display Parameters"));
            QVERIFY(h.click({QStringLiteral("DID Base Block"), QStringLiteral("Add block")}));
            allowed << 1 << VyrTest::byteRange(4, int(heldEnd) + 11);
        } else {
            QVERIFY(h.type(YearRow, QStringLiteral("2016")));
            allowed << 17;
        }
        break;
    case Action::Add:
        // A first block where the display gave none, else an extension behind the last one.
        chooser.answer(shown == 0  ? QStringLiteral("EDID1.4 Base Block")
                       : displayId ? QStringLiteral("DID Ext Block")
                                   : QStringLiteral("EDID CEA Ext Block"));
        QVERIFY(h.click({}));
        // A section given in part behind the last one shown goes: the new one takes its place.
        allowed << (shown == 0 ? VyrTest::byteRange(0, Block)
                               : QList<int>{countByte}
                                     + VyrTest::byteRange(int(shownEnd),
                                                          qMax(Block, int(heldEnd - shownEnd))));
        if (displayId)
            allowed << int(h.root()->blockOffset(1)) - 1; // the checksum of the base section
        break;
    case Action::Remove: {
        // Without its first block nothing of the image is kept.
        const int start = int(h.root()->blockOffset(shown - 1));
        QVERIFY(h.click(h.pathOf(h.root()->child(int(shown) - 1))));
        allowed << (shown == 1 ? VyrTest::byteRange(0, given)
                               : QList<int>{countByte} + VyrTest::byteRange(start, given - start));
        if (displayId)
            allowed << int(h.root()->blockOffset(1)) - 1; // the checksum of the base section
        break;
    }
    }
    h.settle();
    const QByteArray edited = h.image();
    if (displayId) {
        // Sections rather than 128-byte blocks: each one shown sums to 0.
        for (int i : VyrTest::changedBytes(h.original(), edited))
            QVERIFY2(allowed.contains(i), qPrintable(VyrTest::changedText(h.original(), edited)));
        QByteArray sections = VyrTest::snapshot(edited);
        for (const VyrEdidRecognisedBlock &block :
             VyrEdidBlockRecogniser::recognise(VyrTest::bytes(sections), unsigned(h.given())))
            QVERIFY(VyrTest::sumsToZero(VyrTest::bytes(sections) + block.offset, block.size()));
    } else {
        VYR_VERIFY_ONLY_CHANGED(h.original(), edited, allowed);
    }
    // Nothing behind what the display gave and the user added.
    QCOMPARE(edited.mid(h.given()), QByteArray(512 - h.given(), '\0'));
    QCOMPARE(h.hexView()->rowCount(), (h.given() + 15) / 16);

    const unsigned blocks = h.root()->blockCount();
    const unsigned end = h.root()->blockOffset(blocks);
    const QByteArray expected = edited.left(int(end));
    const unsigned announced = blocks > 0 ? 1u + quint8(edited.at(countByte)) : 0u;
    const bool blockEdit = Action(action) == Action::Add || Action(action) == Action::Remove;
    if (Action(action) == Action::Add)
        QCOMPARE(blocks, shown + 1);
    if (Action(action) == Action::Remove)
        QCOMPARE(blocks, shown - 1);
    if (Action(action) == Action::Edit && displayId) {
        // The section holds its data block and the new one, whole and shown.
        QCOMPARE(blocks, shown);
        QCOMPARE(end, shownEnd + 15);
        QVERIFY(expected.contains(image.mid(4, int(firstEnd) - 5)));
        // The extension sections behind it moved with it.
        QCOMPARE(expected.mid(int(firstEnd) + 15),
                 image.mid(int(firstEnd), int(shownEnd - firstEnd)));
    }
    // After an add or a remove the first block announces the blocks the image holds, and the
    // status bar says so when blocks the display never gave are no longer announced.
    const bool neverGiven = shown > 0 && announcedBefore > shown;
    if (blockEdit && blocks > 0)
        QCOMPARE(announced, blocks);
    else if (blocks > 0 && shown > 0)
        QCOMPARE(announced, announcedBefore);
    QCOMPARE(notes.lastStatusMessage().startsWith(QLatin1String("The first block now announces")),
             blockEdit && blocks > 0 && neverGiven);

    for (const char *suffix : {"bin", "txt", "inf", "reg"}) {
        const QString file = m_dir.filePath(QStringLiteral("short.") + QLatin1String(suffix));
        QFile::remove(file);
        VyrTest::RecordingUiService ui;
        SavePage page;
        const bool saved = page.save(file, edited, h.given());
        QCOMPARE(saved, blocks > 0);
        const VyrTest::UiMessage message = ui.messages().value(0);
        QCOMPARE(ui.messages().size(), 1);
        if (!saved) {
            // No whole block: nothing is written, and the one message names the file and says
            // why.
            QVERIFY(!QFile::exists(file));
            QCOMPARE(message.icon, VyrUiService::Icon::Critical);
            const QStringList why = message.informativeText.split(QLatin1Char('\n'));
            QCOMPARE(why.value(0), QStringLiteral("File: ") + file);
            // A DisplayID 2.x section is named as what it is, whatever its size, and so are
            // bytes that start no header.
            QByteArray unsaved = VyrTest::snapshot(edited);
            const FirstKind savedFirst = VyrEdidBlockRecogniser::firstBlockGiven(
                                             VyrTest::bytes(unsaved), unsigned(h.given()))
                                             .kind;
            QCOMPARE(why.value(2).startsWith(QLatin1String("The display gave")),
                     savedFirst == FirstKind::Nothing || savedFirst == FirstKind::EdidBaseInPart
                         || savedFirst == FirstKind::DisplayIdInPart);
            QCOMPARE(
                why.value(2).contains(QLatin1String("of the first block, a DisplayID section")),
                savedFirst == FirstKind::DisplayIdInPart);
            QCOMPARE(why.value(2).startsWith(QLatin1String("The first block is a DisplayID 2.")),
                     displayId2);
            QVERIFY2(!why.value(2).isEmpty(), qPrintable(message.informativeText));
            continue;
        }
        QVERIFY2(message.text.startsWith(QStringLiteral("Edid saved to ") + file),
                 qPrintable(message.text));
        // The announced blocks the display never gave are named.
        QCOMPARE(message.icon, announced > blocks ? VyrUiService::Icon::Warning
                                                  : VyrUiService::Icon::Information);
        QCOMPARE(message.text.contains(QLatin1String("never received from the display")),
                 announced > blocks);
        const QByteArray read = readBackEdidFile(file);
        QCOMPARE(read.left(expected.size()), expected);
        QCOMPARE(read.mid(expected.size()), QByteArray(512 - expected.size(), '\0'));
        if (QLatin1String(suffix) == QLatin1String("bin"))
            QCOMPARE(VyrTest::readFile(file), expected);
    }
    // edid-decode reads no file that starts with a DisplayID section: it looks for an EDID header
    // and for whole 128-byte blocks.
    if (blocks == 0 || displayId)
        return;
    VYR_REQUIRE_EDID_DECODE();
    QList<int> expectedBlocks;
    for (int i = 0; i < int(blocks); ++i)
        expectedBlocks << i;
    const QString report = VyrTest::edidDecode(expected, {QStringLiteral("-c")});
    QCOMPARE(reportedBlocks(report), expectedBlocks);
    QCOMPARE(countFailures(report).isEmpty(), announced <= blocks);
    QVERIFY2(!report.contains(QLatin1String("(should be")), qPrintable(report));
}

void tst_KeptBlocks::bytesKeptBehindASectionAreSaved_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<int>("given");
    QTest::addColumn<QString>("kept"); // what the tree shows as the bytes after the section
    QTest::addColumn<int>("size");     // the bytes of the EDID up to the last of them
    QTest::newRow("behind a base section")
        << VyrTest::keptBehindBaseImage() << 256 << "11 22 33" << 23;
    // Behind the extension section that follows the base section.
    const QByteArray extended = QByteArray::fromHex("12000201eb12000000ee") + QByteArray(123, '\0')
                                + QByteArray::fromHex("aabb") + QByteArray(377, '\0');
    QTest::newRow("behind the extension sections") << extended << 512 << "AA BB" << 135;
}

// What the tree shows as kept behind a DisplayID section ("Bytes After Section") is what a file
// of each format holds: the section and the bytes behind it up to the last one of them, saved
// with a plain "saved"; viewed again, the file shows the same tree.
void tst_KeptBlocks::bytesKeptBehindASectionAreSaved()
{
    QFETCH(QByteArray, image);
    QFETCH(int, given);
    QFETCH(QString, kept);
    QFETCH(int, size);
    TreeHarness h(image, {}, given);
    QCOMPARE(h.valueText({"DID Base Block", "General Info", "Bytes After Section"}), kept);
    const QStringList rows = h.shownRows();
    for (const char *suffix : {"bin", "txt", "inf", "reg"}) {
        const QString file = m_dir.filePath(QStringLiteral("kept.") + QLatin1String(suffix));
        VyrTest::RecordingUiService ui;
        SavePage page;
        QVERIFY(page.save(file, h.image(), h.given()));
        QCOMPARE(ui.messages().size(), 1);
        QCOMPARE(ui.lastMessage().icon, VyrUiService::Icon::Information);
        const QByteArray read = readBackEdidFile(file);
        QCOMPARE(read.left(size).toHex(), image.left(size).toHex());
        QCOMPARE(read.mid(size), QByteArray(512 - size, '\0'));
        if (QLatin1String(suffix) == QLatin1String("bin"))
            QCOMPARE(VyrTest::readFile(file).size(), size);
        TreeHarness again(read, {}, size);
        QCOMPARE(again.shownRows(), rows);
    }
}

namespace {

// A lone DisplayID 1.2 base section of 20 bytes (product identification, no extension section),
// a byte 11 at keptAt, which it keeps behind it, and nothing more. The display gave keptAt + 1.
QByteArray baseKeepingByteAt(int keptAt)
{
    QByteArray bytes = QByteArray::fromHex("120f020000000c4c2d0000000000000a0b000043");
    bytes.append(QByteArray(keptAt - bytes.size(), '\0'));
    bytes.append('\x11');
    return VyrTest::readOf(bytes, keptAt + 1);
}

// image with the extension count of the DisplayID section at start set to count and its
// checksums fixed (wrapped: the section of the EDID extension block at start).
QByteArray withSectionCount(QByteArray image, int start, int count, bool wrapped)
{
    image[start + (wrapped ? 1 : 0) + 3] = char(count);
    VyrTest::fixDisplayIdChecksums(VyrTest::bytes(image) + start, wrapped);
    return image;
}

// image with the extension section behind its DisplayID base section (bytes 20-32, as the
// fixtures have it) gone and the base section announcing none.
QByteArray withoutExtensionSection(const QByteArray &image)
{
    QByteArray removed = withSectionCount(image, 0, 0, false);
    removed.replace(20, 13, QByteArray(13, '\0'));
    return removed;
}

// image, an EDID base block and a DisplayID block at first, with a new DisplayID block at start
// as "Add Block" writes it (of the version of the one at first); the base block announces
// extensions.
QByteArray withDisplayIdBlockAt(QByteArray image, int start, int extensions, int first = 128)
{
    DisplayIDBlock::InitExtBlockBuffer(VyrTest::bytes(image) + start, 128,
                                       quint8(image.at(first + 1)), false);
    image[126] = char(extensions);
    VyrTest::fixChecksum(image, 0);
    return image;
}

// image, an EDID base block and a DisplayID block at 128, with a new DisplayID block at 256 as
// "Add Block" writes it (of the first one's version): the base block announces two extensions,
// the section at 128 count.
QByteArray withDisplayIdBlockAdded(const QByteArray &image, int count)
{
    return withDisplayIdBlockAt(withSectionCount(image, 128, count, true), 256, 2);
}

} // namespace

void tst_KeptBlocks::displayIdBlocksAddedAndRemoved_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<int>("given");
    // "add": a DID Ext Block; "add <name>": the block "Add Block" names so; "remove N": block N;
    // "type <row path, by />=<text>": text typed into the row's editor
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<int>("length"); // the bytes of the EDID afterwards
    QTest::addColumn<QString>("status");

    // The base section's byte AB at 200 stays where it is; the extension section goes and the
    // base section announces none.
    const QByteArray extended = VyrTest::extensionAndKeptByteImage();
    const QByteArray removed = withoutExtensionSection(extended);
    QTest::newRow("extension section removed, a byte kept behind it")
        << extended << 201 << QStringList{"remove 1"} << removed << 201 << QString();
    const QByteArray lone = withoutExtensionSection(extended);
    QTest::newRow("extension section added and removed, a byte kept behind them")
        << lone << 201 << QStringList{"add", "remove 1"} << lone << 201 << QString();

    // The new section takes bytes 20-147: a kept byte at 148 leaves it room, one at 147 not.
    QByteArray added = withSectionCount(baseKeepingByteAt(148), 0, 1, false);
    added.replace(20, 5, QByteArray::fromHex("12000000ee"));
    QTest::newRow("extension section added, a byte kept 128 bytes behind its start")
        << baseKeepingByteAt(148) << 149 << QStringList{"add"} << added << 149 << QString();
    QTest::newRow("extension section refused, a byte kept 127 bytes behind its start")
        << baseKeepingByteAt(147) << 148 << QStringList{"add"} << baseKeepingByteAt(147) << 148
        << "DID Ext Block refused: it needs the 128 bytes from byte 20, and bytes 147-147 after "
           "the DisplayID section hold data of their own and are kept.";

    // Behind an EDID's DisplayID block, the new one is counted by the first section.
    const QByteArray edid =
        VyrTest::EdidImageBuilder()
            .edid14()
            .displayIdExtension()
            .displayIdDataBlock(0x00, 0, VyrTest::hex("4c4744da0400000000000f00"))
            .image();
    QTest::newRow("DID Ext Block behind an EDID's DisplayID block")
        << edid << 256 << QStringList{"add"} << withDisplayIdBlockAdded(edid, 1) << 384
        << QString();
    QTest::newRow("DID Ext Block added and removed behind an EDID's DisplayID block")
        << edid << 256 << QStringList{"add", "remove 2"} << edid << 256 << QString();

    // A kept byte right behind the last byte of the section removed stays where it is.
    QByteArray at148 = extended;
    at148[200] = 0;
    at148[148] = char(0xAB);
    at148 = VyrTest::readOf(at148, 149);
    QTest::newRow("extension section removed, a byte kept right behind it")
        << at148 << 149 << QStringList{"remove 1"} << withoutExtensionSection(at148) << 149
        << QString();

    // A byte in the room of an extension section announced but never given belongs to no
    // section: it stays where it is when the section in front of it goes, and a new section that
    // needs its room is refused.
    const QString noneHeld = QStringLiteral(
        "The first block now announces no extension block, as the image holds none: ");
    const QByteArray room = VyrTest::absentSectionRoomImage();
    QTest::newRow("extension section removed, a byte in the room of an absent one")
        << room << 231 << QStringList{"remove 1"} << withoutExtensionSection(room) << 231
        << noneHeld + "the one block the display never gave is no longer announced.";
    QTest::newRow("DID Ext Block refused, a byte in the room of an absent section")
        << room << 231 << QStringList{"add"} << room << 231
        << "DID Ext Block refused: it needs the 128 bytes from byte 148, and bytes 230-230 after "
           "the DisplayID section hold data of their own and are kept.";
    const QByteArray twoAbsent = VyrTest::absentSectionRoomImage(200, 3);
    QTest::newRow("extension section removed, a byte in the room of two absent ones")
        << twoAbsent << 201 << QStringList{"remove 1"} << withoutExtensionSection(twoAbsent) << 201
        << noneHeld + "the 2 blocks the display never gave are no longer announced.";
    // The same behind an EDID: the DisplayID block goes, the byte stays.
    const QByteArray edidRoom = VyrTest::absentEdidBlockRoomImage();
    QByteArray edidRoomRemoved = edidRoom;
    edidRoomRemoved.replace(128, 128, QByteArray(128, '\0'));
    edidRoomRemoved[126] = 0;
    VyrTest::fixChecksum(edidRoomRemoved);
    QTest::newRow("EDID's DisplayID block removed, a byte in the room of an absent block")
        << edidRoom << 301 << QStringList{"remove 1"} << edidRoomRemoved << 301
        << noneHeld + "the one block the display never gave is no longer announced.";
    QTest::newRow("DID Ext Block refused behind an EDID, a byte in the room of an absent block")
        << edidRoom << 301 << QStringList{"add"} << edidRoom << 301
        << "DID Ext Block refused: it needs the 128 bytes from byte 256, and bytes 300-300, "
           "which no block holds, are kept.";

    // A byte no section holds at the end of a 512-byte read lies in the room the base section
    // keeps behind its two sections (the second one's 128 bytes of zeros an unknown block):
    // without one of them the room would end at byte 384 and a save would leave the byte out.
    const QByteArray atEnd = VyrTest::absentSectionRoomImage(511);
    const QString endRefused = QStringLiteral(
        "Removing %1 refused: bytes %2, which no section holds, are kept where they are, and the "
        "DisplayID base section would no longer save them.");
    QTest::newRow("extension section removal refused, a byte at the end of a 512-byte read")
        << atEnd << 512 << QStringList{"remove 1"} << atEnd << 512
        << endRefused.arg("DID Extention", "511-511");
    QTest::newRow("zero block removal refused, a byte at the end of a 512-byte read")
        << atEnd << 512 << QStringList{"remove 2"} << atEnd << 512
        << endRefused.arg("Unknown Extension (Tag 0x00)", "511-511");
    QByteArray severalAtEnd = atEnd;
    severalAtEnd[300] = char(0xEF);
    severalAtEnd[400] = char(0x12);
    QTest::newRow("extension section removal refused, bytes near the end of a 512-byte read")
        << severalAtEnd << 512 << QStringList{"remove 1"} << severalAtEnd << 512
        << endRefused.arg("DID Extention", "400-511");
    QTest::newRow("extension section added and removed, a byte at the end of a 512-byte read")
        << atEnd << 512 << QStringList{"add", "remove 3"} << atEnd << 512 << QString();
    // In a shorter read the room left still holds the byte.
    const QByteArray at383 = VyrTest::absentSectionRoomImage(383);
    QTest::newRow("extension section removed, a byte at the end of a 384-byte read")
        << at383 << 384 << QStringList{"remove 1"}
        << withSectionCount(withoutExtensionSection(at383), 0, 1, false) << 384 << QString();
    const QByteArray at255 = VyrTest::absentSectionRoomImage(255);
    QTest::newRow("extension section removed, a byte at the end of a 256-byte read")
        << at255 << 256 << QStringList{"remove 1"} << withoutExtensionSection(at255) << 256
        << noneHeld + "the one block the display never gave is no longer announced.";
    // Behind an EDID the byte is no block's and not saved: it stays where it is.
    const QByteArray edidAtEnd = VyrTest::absentEdidBlockRoomImage(511);
    QByteArray edidAtEndRemoved = edidAtEnd;
    edidAtEndRemoved.replace(128, 128, QByteArray(128, '\0'));
    edidAtEndRemoved[126] = 1;
    VyrTest::fixChecksum(edidAtEndRemoved);
    QTest::newRow("EDID's DisplayID block removed, a byte at the end of a 512-byte read")
        << edidAtEnd << 512 << QStringList{"remove 1"} << edidAtEndRemoved << 512 << QString();

    // A read that wrapped around gave the blocks in front again behind them: a new block takes
    // the place of such a copy, as of a block never given, and removing it gives the copy's room
    // back as zeros.
    const QByteArray wrapped = VyrTest::sampleImage(QStringLiteral("wraparound-delf061-1.bin"));
    QByteArray overCopy = wrapped;
    DisplayIDBlock::InitExtBlockBuffer(VyrTest::bytes(overCopy) + 128, 128, 0x11, false);
    overCopy[126] = 1;
    VyrTest::fixChecksum(overCopy, 0);
    QTest::newRow("DID Ext Block over a copy a read that wrapped around gave")
        << wrapped << 256 << QStringList{"add"} << overCopy << 256 << QString();
    const QByteArray copyGone = wrapped.left(128) + QByteArray(384, '\0');
    QTest::newRow("DID Ext Block over a wrapped copy added and removed")
        << wrapped << 256 << QStringList{"add", "remove 1"} << copyGone << 128 << QString();
    // A second copy of the first two blocks behind the EDID's two announced ones.
    const QByteArray wrappedTwice =
        VyrTest::sampleImage(QStringLiteral("wraparound-boe0c11-2.bin"));
    QByteArray overSecondCopy = wrappedTwice.left(512);
    CeaExtBlock::InitBuffer(VyrTest::bytes(overSecondCopy) + 384, 128);
    overSecondCopy[126] = 3;
    VyrTest::fixChecksum(overSecondCopy, 0);
    QTest::newRow("EDID CEA Ext Block over the fourth block, a copy of the first")
        << wrappedTwice.left(512) << 512 << QStringList{"add EDID CEA Ext Block"} << overSecondCopy
        << 512 << QString();

    // A count the image contradicts (255 or 254 with no DisplayID block behind the section, of
    // version 1.x or 2.0, which the tree shows as an unknown extension) is no reason to keep it:
    // the first section counts the DisplayID blocks the image holds, and the new block is of the
    // first one's version.
    const QByteArray full = VyrTest::displayIdCountImage(255);
    QTest::newRow("DID Ext Block behind a DisplayID count of 255")
        << full << 256 << QStringList{"add"} << withDisplayIdBlockAdded(full, 1) << 384
        << QString();
    const QByteArray almost = VyrTest::displayIdCountImage(254);
    QTest::newRow("DID Ext Block added twice behind a DisplayID count of 254")
        << almost << 256 << QStringList{"add", "add"}
        << withDisplayIdBlockAt(withDisplayIdBlockAdded(almost, 2), 384, 3) << 512 << QString();
    QTest::newRow("DID Ext Block added and removed, a DisplayID count of 254")
        << almost << 256 << QStringList{"add", "remove 2"} << VyrTest::displayIdCountImage(0) << 256
        << QString();
    const QByteArray did20 = VyrTest::sampleImage(QStringLiteral("displayid20-sdc419c-1.bin"));
    QTest::newRow("DID Ext Block behind an EDID's DisplayID 2.0 block")
        << did20 << 256 << QStringList{"add"} << withDisplayIdBlockAdded(did20, 1) << 384
        << QString();
    QTest::newRow("DID Ext Block added and removed behind an EDID's DisplayID 2.0 block")
        << did20 << 256 << QStringList{"add", "remove 2"} << did20 << 256 << QString();
    const QByteArray full20 = VyrTest::displayId20CountImage(255);
    QTest::newRow("DID Ext Block behind a DisplayID 2.0 count of 255")
        << full20 << 256 << QStringList{"add"} << withDisplayIdBlockAdded(full20, 1) << 384
        << QString();
    const QByteArray almost20 = VyrTest::displayId20CountImage(254);
    QTest::newRow("DID Ext Block added and removed, a DisplayID 2.0 count of 254")
        << almost20 << 256 << QStringList{"add", "remove 2"} << VyrTest::displayId20CountImage(0)
        << 256 << QString();

    // A DisplayID block counts one behind it that the read never gave, or gave in part: the new
    // block takes its place and is the one counted.
    const QString fourHeld = QStringLiteral(
        "The first block now announces the 4 blocks the image holds: the one block the display "
        "never gave is no longer announced.");
    const QByteArray neverGiven = VyrTest::displayIdCountNeverGivenImage(384);
    const QByteArray inItsPlace = withDisplayIdBlockAt(neverGiven, 384, 3, 256);
    QTest::newRow("DID Ext Block in the place of a counted one never given")
        << neverGiven << 384 << QStringList{"add"} << inItsPlace << 512 << fourHeld;
    QTest::newRow("DID Ext Block in the place of a counted one given in part")
        << VyrTest::displayIdCountNeverGivenImage(511) << 511 << QStringList{"add"} << inItsPlace
        << 512 << fourHeld;
    // Without the CTA-861 block in front of it the section counts none: none was given.
    QByteArray ctaRemoved = neverGiven.left(128) + neverGiven.mid(256, 128) + QByteArray(256, 0);
    ctaRemoved[126] = 1;
    VyrTest::fixChecksum(ctaRemoved, 0);
    QTest::newRow("CTA-861 block removed in front of a DisplayID block counting one never given")
        << neverGiven << 384 << QStringList{"remove 1"}
        << withSectionCount(ctaRemoved, 128, 0, true) << 256
        << "The first block now announces the 2 blocks the image holds: the one block the "
           "display never gave is no longer announced.";
    // A first section counting 0 with a DisplayID block behind it that counts 7.
    const QByteArray wrongCounts = VyrTest::displayIdWrongCountsImage();
    QTest::newRow("DID Ext Block behind DisplayID blocks counting 0 and 7")
        << wrongCounts << 384 << QStringList{"add"}
        << withDisplayIdBlockAt(withSectionCount(wrongCounts, 128, 2, true), 384, 3) << 512
        << QString();
    QByteArray firstGone = wrongCounts.left(128) + wrongCounts.mid(256, 128) + QByteArray(256, 0);
    firstGone[126] = 1;
    VyrTest::fixChecksum(firstGone, 0);
    QTest::newRow("first of DisplayID blocks counting 0 and 7 removed")
        << wrongCounts << 384 << QStringList{"remove 1"}
        << withSectionCount(firstGone, 128, 0, true) << 256 << QString();

    // Three DisplayID blocks behind an EDID: without the last one the first counts one; without
    // the first one the next one is the first and counts the one behind it.
    QByteArray three = VyrTest::EdidImageBuilder()
                           .edid14()
                           .displayIdExtension()
                           .displayIdExtension()
                           .displayIdExtension()
                           .image();
    three = withSectionCount(three, 128, 2, true);
    QByteArray withoutLast = withSectionCount(three.left(384), 128, 1, true);
    withoutLast[126] = 2;
    VyrTest::fixChecksum(withoutLast, 0);
    QTest::newRow("last of three DisplayID blocks removed")
        << three << 512 << QStringList{"remove 3"} << withoutLast + QByteArray(128, '\0') << 384
        << QString();
    QByteArray withoutFirst = three.left(128) + three.mid(256, 256);
    withoutFirst[126] = 2;
    VyrTest::fixChecksum(withoutFirst, 0);
    withoutFirst = withSectionCount(withoutFirst, 128, 1, true);
    QTest::newRow("first of three DisplayID blocks removed")
        << three << 512 << QStringList{"remove 1"} << withoutFirst + QByteArray(128, '\0') << 384
        << QString();

    // An EDID longer than the image: its first DisplayID block counts those the image holds
    // behind it, the blocks left out are no longer counted; the base block still announces them.
    const QByteArray pastImage = VyrTest::displayIdCountPastImageImage();
    QByteArray ctaGone = pastImage.left(128) + withSectionCount(pastImage.mid(256, 128), 0, 1, true)
                         + pastImage.mid(384, 128) + QByteArray(128, '\0');
    ctaGone[126] = 4;
    VyrTest::fixChecksum(ctaGone, 0);
    QTest::newRow("CTA-861 block removed in front of DisplayID blocks past the image")
        << pastImage << 512 << QStringList{"remove 1"} << ctaGone << 384 << QString();
    QTest::newRow("CTA-861 block removed and a DID Ext Block added, blocks past the image")
        << pastImage << 512 << QStringList{"remove 1", "add"}
        << withDisplayIdBlockAt(withSectionCount(ctaGone, 128, 2, true), 384, 5) << 512
        << QString();

    // A new section goes where a reader finds it: right behind the last one where the image ends
    // inside its 128 bytes, which must hold no bytes of its own there.
    const QByteArray ownBytes = VyrTest::sectionsAndBytesBehindImage(1, VyrTest::hex("deadbeef"));
    QTest::newRow("DID Ext Block refused, bytes of its own behind the last section")
        << ownBytes << 47 << QStringList{"add"} << ownBytes << 47
        << "DID Ext Block refused: it needs the 128 bytes from byte 43, and bytes 43-46 after the "
           "DisplayID section hold data of their own and are kept.";
    const QByteArray twoOwn = VyrTest::sectionsAndBytesBehindImage(2, VyrTest::hex("deadbeef"));
    QTest::newRow("DID Ext Block refused, bytes of their own behind two sections")
        << twoOwn << 65 << QStringList{"add"} << twoOwn << 65
        << "DID Ext Block refused: it needs the 128 bytes from byte 61, and bytes 61-64 after the "
           "DisplayID section hold data of their own and are kept.";
    const QByteArray zerosBehind = VyrTest::sectionsAndBytesBehindImage(1, QByteArray(4, '\0'));
    QByteArray rightBehind = withSectionCount(zerosBehind, 0, 2, false);
    DisplayIDBlock::InitExtBlockBuffer(VyrTest::bytes(rightBehind) + 43, 128, 0x13, true);
    QTest::newRow("DID Ext Block right behind the last section, zeros behind it")
        << zerosBehind << 47 << QStringList{"add"} << rightBehind << 171 << QString();
    // A byte no section holds further on, inside the bytes the new section would take where a
    // reader looks for it (right behind the last section, whose block the read ends inside):
    // refused, naming the byte.
    const auto byteAt = [](int sections, int at) {
        return VyrTest::sectionsAndBytesBehindImage(
            sections, QByteArray(at - 25 - 18 * sections, '\0') + '\x4B');
    };
    QTest::newRow("DID Ext Block refused, a byte kept at 153 ending the read")
        << byteAt(2, 153) << 154 << QStringList{"add"} << byteAt(2, 153) << 154
        << "DID Ext Block refused: it needs the 128 bytes from byte 61, and bytes 153-153 after "
           "the DisplayID section hold data of their own and are kept.";
    QTest::newRow("DID Ext Block refused, a byte kept at 100 behind the last section")
        << byteAt(1, 100) << 101 << QStringList{"add"} << byteAt(1, 100) << 101
        << "DID Ext Block refused: it needs the 128 bytes from byte 43, and bytes 100-100 after "
           "the DisplayID section hold data of their own and are kept.";

    // A section that another follows directly shrinks and the sections behind it move down with
    // it, to right behind it, or to 128 bytes from its start for a block that is no section; the
    // bytes the base section keeps behind them stay where they are, as long as it still saves
    // them.
    const QString ascii = QStringLiteral("type DID Extention/General Purpose ASCII String/STR=");
    const auto asciiSection = [](const QByteArray &text) {
        return DidFixture::section(0x13, unsigned(text.size()) + 3, 0,
                                   DidFixture::dataBlock(0x0B, 0, text), text.size() + 8);
    };
    const QByteArray packed = VyrTest::packedTextSectionsImage(5, 51);
    QTest::newRow("first of two sections by their lengths typed shorter")
        << packed << 51 << QStringList{ascii + "AB"}
        << VyrTest::readOf(packed.left(25) + asciiSection("AB") + packed.mid(38, 13), 48) << 48
        << QString();
    const QByteArray packed512 = VyrTest::packedTextSectionsImage(242, 512);
    QTest::newRow("first of two sections filling 512 bytes typed shorter")
        << packed512 << 512 << QStringList{ascii + "SHORT"}
        << VyrTest::readOf(packed512.left(25) + asciiSection("SHORT") + packed512.mid(275, 237),
                           275)
        << 275 << QString();
    QByteArray beforeBlock = VyrTest::packedTextSectionsImage(200, 246).left(233);
    beforeBlock = VyrTest::readOf(beforeBlock + QByteArray(128, '\xFF'), 361);
    QTest::newRow("section of 208 bytes typed shorter, a block that is no section behind it")
        << beforeBlock << 361 << QStringList{ascii + "AB"}
        << VyrTest::readOf(beforeBlock.left(25) + asciiSection("AB") + QByteArray(118, '\0')
                               + QByteArray(128, '\xFF'),
                           281)
        << 281 << QString();
    const auto keptAt = [&packed](int at) {
        QByteArray bytes = packed.left(51) + QByteArray(at - 51, '\0') + '\x4B';
        return VyrTest::readOf(bytes, at + 1);
    };
    QByteArray keptInside = keptAt(300);
    QByteArray keptStays =
        VyrTest::readOf(packed.left(25) + asciiSection("AB") + packed.mid(38, 13), 48);
    keptStays[300] = '\x4B';
    QTest::newRow("section typed shorter, a byte the base section keeps stays")
        << keptInside << 301 << QStringList{ascii + "AB"} << keptStays << 301 << QString();
    const QByteArray keptAtEnd = keptAt(396);
    QTest::newRow(
        "section typed shorter refused, a byte kept at the end of the base section's room")
        << keptAtEnd << 397 << QStringList{ascii + "AB"} << keptAtEnd << 397
        << "General Purpose ASCII String \"AB\" refused: the sections behind this one would move 3 "
           "byte(s) nearer, and bytes 396-396, which no section holds, are kept where they are: "
           "the DisplayID base section would no longer save them.";

    // The bytes of a section the display gave in part move with the base section as one, and
    // only those given are the EDID's; a new section takes its place.
    const VyrTest::NamedImage partly = [] {
        for (const VyrTest::NamedImage &read : VyrTest::shortDisplayIdReads()) {
            if (read.name.endsWith(QLatin1String("its extension section given in part")))
                return read;
        }
        return VyrTest::NamedImage();
    }();
    const QByteArray shorterName = DidFixture::section(
        0x12, 17, 3, DidFixture::dataBlock(0x00, 0, VyrTest::hex("4c4744341210000000051a024b57")),
        22, 1);
    QTest::newRow("base section's name cut, a section given in part behind it")
        << partly.image << 200
        << QStringList{"type DID Base Block/Product Identification/Size of Product ID String=2"}
        << VyrTest::readOf(shorterName + partly.image.mid(25, 175), 197) << 197 << QString();
    const QByteArray packedPart = VyrTest::readOf(VyrTest::packedTextSectionsImage(5, 250), 150);
    QTest::newRow("first of two sections typed shorter, the second given in part")
        << packedPart << 150 << QStringList{ascii + "AB"}
        << VyrTest::readOf(packedPart.left(25) + asciiSection("AB") + packedPart.mid(38, 112), 147)
        << 147 << QString();
    QTest::newRow("section removed in front of a section given in part")
        << packedPart << 150 << QStringList{"remove 1"}
        << VyrTest::readOf(
               withSectionCount(packedPart, 0, 0, false).left(25) + packedPart.mid(38, 112), 137)
        << 137 << noneHeld + "the one block the display never gave is no longer announced.";
    // Sections standing elsewhere, behind a base section padded with zeros, stay whole where they
    // are: a shorter name leaves them in place, a new section that needs their bytes is refused.
    const QByteArray padded = VyrTest::sectionsElsewhereImage({128});
    // The base section with the name "KWH", counting extensions, in its 25 bytes.
    const auto shortName = [](unsigned extensions) {
        return DidFixture::section(
            0x12, 18, 3,
            DidFixture::dataBlock(0x00, 0, VyrTest::hex("4c4744341210000000051a034b5748")), 25,
            extensions);
    };
    const QString nameOf3 =
        QStringLiteral("type DID Base Block/Product Identification/Size of Product ID String=3");
    QTest::newRow("base section's name cut, a section standing at 128 behind it")
        << padded << 156 << QStringList{nameOf3} << QByteArray(padded).replace(0, 25, shortName(1))
        << 156 << QString();
    const QString keptRefused = QStringLiteral(
        "DID Ext Block refused: it needs the 128 bytes from byte 25, and bytes %1 after the "
        "DisplayID section hold data of their own and are kept.");
    QTest::newRow("DID Ext Block refused, a section standing at 128")
        << padded << 156 << QStringList{"add"} << padded << 156 << keptRefused.arg("128-155");
    const QByteArray twoPadded = VyrTest::sectionsElsewhereImage({128, 256});
    QTest::newRow("base section's name cut, sections standing at 128 and 256 behind it")
        << twoPadded << 284 << QStringList{nameOf3}
        << QByteArray(twoPadded).replace(0, 25, shortName(2)) << 284 << QString();
    const QByteArray bigPadded = VyrTest::sectionsElsewhereImage({128}, 172);
    QTest::newRow("DID Ext Block refused, a section of 172 bytes standing at 128")
        << bigPadded << 300 << QStringList{"add"} << bigPadded << 300 << keptRefused.arg("128-255");
    QByteArray inPlace = VyrTest::readOf(partly.image.left(25), 25);
    DisplayIDBlock::InitExtBlockBuffer(VyrTest::bytes(inPlace) + 25, 128, 0x12, true);
    QTest::newRow("DID Ext Block in the place of a section given in part")
        << partly.image << 200 << QStringList{"add"} << inPlace << 153
        << "The first block now announces the 2 blocks the image holds: the one block the display "
           "never gave is no longer announced.";
}

// Adding and removing DisplayID sections and blocks, and changing the length of a section, keeps
// every section where a reader finds it, the bytes a section keeps behind it where they are, the
// bytes of a section given in part together, and the extension count of the first section true;
// an add followed by a remove gives the image back byte for byte. A refusal says why and changes
// no byte.
void tst_KeptBlocks::displayIdBlocksAddedAndRemoved()
{
    QFETCH(QByteArray, image);
    QFETCH(int, given);
    QFETCH(QStringList, steps);
    QFETCH(QByteArray, expected);
    QFETCH(int, length);
    QFETCH(QString, status);
    VyrTest::RecordingUiService ui;
    VyrTest::ScriptedChooser chooser;
    TreeHarness h(image, {}, given);
    for (const QString &step : steps) {
        if (step.startsWith(QLatin1String("add"))) {
            const QString name = step.section(QLatin1Char(' '), 1);
            chooser.answer(name.isEmpty() ? QStringLiteral("DID Ext Block") : name);
            QVERIFY(h.click({}));
        } else if (step.startsWith(QLatin1String("type "))) {
            const QString typed = step.mid(5);
            QVERIFY(h.type(typed.section(QLatin1Char('='), 0, 0).split(QLatin1Char('/')),
                           typed.section(QLatin1Char('='), 1)));
        } else {
            const int block = step.section(QLatin1Char(' '), 1).toInt();
            QVERIFY(h.click(h.pathOf(h.root()->child(block))));
        }
        h.settle();
    }
    QCOMPARE(h.image().size(), expected.size());
    QVERIFY2(h.image() == expected, qPrintable(VyrTest::changedText(expected, h.image())));
    QCOMPARE(h.given(), length);
    QCOMPARE(ui.statusMessages(), status.isEmpty() ? QStringList() : QStringList{status});
    QVERIFY(ui.messages().isEmpty());
    // Bytes behind the blocks that a save wrote stay where they are, and a save still writes them.
    const EdidBlockTable savedBefore = savedTable(image, given);
    const EdidBlockTable savedAfter = savedTable(h.image(), h.given());
    for (quint32 i = savedBefore.offsets[savedBefore.blockCount]; i < savedBefore.coveredSize();
         ++i) {
        if (image.at(int(i)) != 0) {
            QVERIFY2(i < savedAfter.coveredSize() && h.image().at(int(i)) == image.at(int(i)),
                     qPrintable(QStringLiteral("byte %1 not saved where it was").arg(i)));
        }
    }
    VYR_VERIFY_AS_FRESH(h);
    VYR_REQUIRE_EDID_DECODE();
    // After an add or a removal the first DisplayID section counts the DisplayID blocks the saved
    // image holds behind it, whatever it counted before; every checksum written is right.
    static const QRegularExpression wrongCount(
        QStringLiteral("DisplayID Extension Blocks?, but got"));
    static const QRegularExpression otherVersion(QStringLiteral("Got version \\d\\.\\d, expected"));
    const QString before = VyrTest::edidDecode(image.left(given), {QStringLiteral("-c")});
    const QString report = VyrTest::edidDecode(h.image().left(length), {QStringLiteral("-c")});
    if (!before.contains(wrongCount) || h.image() != image)
        QVERIFY2(!report.contains(wrongCount), qPrintable(report));
    // A new DisplayID block is of the first one's version.
    QVERIFY2(!report.contains(otherVersion), qPrintable(report));
    // A checksum the image came with wrong (a stray byte in a block no block holds) stays so.
    if (!before.contains(QLatin1String("(should be")))
        QVERIFY2(!report.contains(QLatin1String("(should be")), qPrintable(report));
}

QTEST_MAIN(tst_KeptBlocks)
#include "tst_keptblocks.moc"
