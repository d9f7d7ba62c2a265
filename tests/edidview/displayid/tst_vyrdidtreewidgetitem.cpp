/*
 * Exercises the shared row and item base of the DisplayID tree, through a probe item and through
 * real blocks. ProbeDidItem builds one cell of each kind over an interface power sequencing block.
 * addProbe hangs the probe under the extension's "DID Extention" row of a TreeHarness, so tests
 * can check the locations each row reports, which half of a two-value cell is highlighted as the
 * focus moves, and which edits reach DoEdit. Every edit is logged as "name=value" in the probe's
 * edits list, and only T4 also writes to the image, through editRecord. A last test installs a
 * translator that renames one label and checks that edits under the new label still change the
 * right payload bytes.
 */
#include "connectwarninghandler.h"
#include "didsteps.h"
#include "edidchecks.h"
#include "edidimagebuilder.h"
#include "edidtreeharness.h"
#include "frame/vyredidinfotree.h"
#include "frame/vyredidmainitem.h"
#include "frame/vyredidrows.h"
#include "items/displayid/didwidgets.h"
#include "items/displayid/vyrdiditembase.h"
#include "items/displayid/vyrediddispidblockitem.h"
#include "locationtext.h"
#include "model/displayid/displayidblock.h"
#include "testskip.h"
#include "vyrtestutil.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTranslator>

using VyrTest::EdidImageBuilder;
using VyrTest::locationText;
using VyrTest::TreeHarness;

namespace {

// A data-block item over an interface power sequencing block with one cell of every kind. Its
// rows: "Active H(pixels)/V(lines)" (two locations), "Pitch H/V" (two), "Single L/R" (a
// two-value cell with one location), "T4" (a line cell writing T4 through editRecord, payload
// byte 3), "Flag" (check box, bit 2), "Method" (values 10 and 20) and a row without cell.
class ProbeDidItem : public VyrDIDItemBase
{
public:
    using VyrDIDItemBase::VyrDIDItemBase;

    // Each cell's locations count from BaseOffset, which is 136 for the probe at index 0 in the
    // extension image. So Active covers 136 and 137, Pitch 140 and 141, Single 136 to 141 and T4
    // 139.
    bool InitItems() override
    {
        setText(VyrEdidColumn::Property, QStringLiteral("Probe"));
        const unsigned int base = BaseOffset();
        // Starts below its range: shown as 1, not written.
        addNamedChild(new VyrDIDIntDualEditItem(QStringLiteral("Active"),
                                                QStringLiteral("H(pixels)/V(lines)"), 0, 2000,
                                                QStringLiteral("[DEC]"), 1, 65536))
            ->setLocations({{base, 1}, {base + 1, 1}});
        // Pitch holds the real values 0.25 and 0.5 in a range of 0 to 2.55, with one byte for each
        // half.
        addNamedChild(new VyrDIDDoubleDualEditItem(QStringLiteral("Pitch"), QStringLiteral("H/V"),
                                                   0.25, 0.5, QStringLiteral("[FLT]"), 0, 2.55))
            ->setLocations({{base + 4, 1}, {base + 5, 1}});
        // Single has two values but only one six-byte location, so a focused half past that list
        // falls back to the whole 136:6.
        addNamedChild(new VyrDIDIntDualEditItem(QStringLiteral("Single"), QStringLiteral("L/R"), 1,
                                                2, QStringLiteral("[DEC]"), 0, 9))
            ->SetLocation({base, 6});
        // T4 is the only row whose edit DoEdit turns into a write, at payload byte 3.
        addNamedChild(new VyrDIDLineEditItem(QStringLiteral("T4"), QStringLiteral("0"),
                                             QStringLiteral("[DEC]")))
            ->SetLocation({base + 3, 1});
        // Flag reports bit 2 with its checked state as CheckBoxData; when ticked it is logged as
        // {2,1}.
        addNamedChild(
            new VyrDIDCheckBoxItem(QStringLiteral("Flag"), QStringLiteral("on"), 2, false));
        auto *method = new VyrDIDComboBoxItem(QStringLiteral("Method"));
        // The entries carry the values 10 and 20, so choosing "b" reports 20 rather than the text.
        method->addItems({{QStringLiteral("a"), 10}, {QStringLiteral("b"), 20}});
        addNamedChild(method);
        // A row built with a null cell: its title and type stay empty and no widget is placed in
        // its value column.
        addNamedChild<VyrDIDLineEditItem>(nullptr);
        return true;
    }

    void DoEdit(const QString &name, const QVariant &value) override
    {
        QString text = value.toString();
        // CheckBoxData is a custom type, so its bit and state are spelled out by hand to make the
        // log readable.
        if (value.userType() == qMetaTypeId<CheckBoxData>())
            text = QStringLiteral("{%1,%2}")
                       .arg(value.value<CheckBoxData>().bit)
                       .arg(value.value<CheckBoxData>().isChecked);
        edits << name + QLatin1Char('=') + text;
        // Other names are only logged, so edits from the other cells never change the image.
        if (name != QLatin1String("T4"))
            return;
        // editRecord reads the power sequencing record of block m_index from the model, lets the
        // lambda change it and stores it back. When the lambda returns false, nothing is written
        // and no change is announced, as editRecordWritesOneFieldOrNothing checks with the input
        // "x".
        editRecord<DidPowerSeqDataBlock>(
            m_model, &DisplayIDBlock::GetPowerSeqDataBlock, &DisplayIDBlock::SetPowerSeqDataBlock,
            [&](DidPowerSeqDataBlock &record) {
                bool ok = false;
                // A typed 1270 sets t4Min to 1270, which the image then holds as byte 127 at
                // offset 139.
                const unsigned int t4 = text.toUInt(&ok);
                record.t4Min = t4;
                return ok; // no number: nothing written
            },
            m_index);
    }

    // Every edit DoEdit received, in order; tests compare it and clear it between steps.
    QStringList edits;
};

// Payload of a power sequencing block; T4 (byte 3) is 0.
const QByteArray PowerPayload = QByteArray::fromHex("5a0a0a000505");

// An EDID 1.4 base block plus a DisplayID extension holding only the power sequencing block, with
// its header at 133 and its payload at 136.
QByteArray probeImage()
{
    return EdidImageBuilder()
        .edid14()
        .displayIdExtension()
        .displayIdDataBlock(0x0D, 0, PowerPayload)
        .image();
}

// The probe under the section of the extension at 128 (section from 129, the power block's
// header at 133, its payload from 136, the section checksum at 142).
ProbeDidItem *addProbe(TreeHarness &h)
{
    // The extension row carries the model the probe is built on; without it, nullptr makes the
    // caller's QVERIFY fail.
    auto *block = dynamic_cast<VyrEdidDispIdBlockItem *>(h.row({"DID Extention"}));
    if (!block)
        return nullptr;
    // Index 0 names the first data block of that model, the power sequencing block.
    auto *probe = new ProbeDidItem(0, block->model());
    block->addChild(probe);
    // InitItems runs after addChild, once the probe is in the tree, where its cell widgets can be
    // placed.
    probe->InitItems();
    // Expanding and settling lets the new rows and their widgets be laid out before tests look
    // them up by path.
    h.tree()->expandAll();
    h.settle();
    return probe;
}

VyrDIDTreeWidgetItem *didRow(const TreeHarness &h, const QString &title)
{
    return dynamic_cast<VyrDIDTreeWidgetItem *>(h.row({"DID Extention", "Probe", title}));
}

// Gives the focus to a widget in the tree, scrolled into view.
void focusIn(TreeHarness &h, QTreeWidgetItem *row, QWidget *widget)
{
    // Scrolling to the row and processing events first puts its cell on screen, so the focus lands
    // on a widget that is shown.
    h.tree()->scrollToItem(row);
    QApplication::processEvents();
    widget->setFocus(Qt::MouseFocusReason);
}

// Spreads each location into its single byte offsets and sorts them, for comparison with the bytes
// the view highlights. For example, 136:1 and 137:1 give {136, 137}.
QList<int> bytesOf(const QList<EdidItemLocation> &locations)
{
    QList<int> bytes;
    for (const EdidItemLocation &location : locations) {
        for (unsigned int i = 0; i < location.length; ++i)
            bytes << int(location.offset + i);
    }
    std::sort(bytes.begin(), bytes.end());
    return bytes;
}

// Answers one text of one translation context with another, as a loaded translation does.
class RenamingTranslator : public QTranslator
{
public:
    RenamingTranslator(const QByteArray &context, const QByteArray &source, const QString &renamed)
        : m_context(context)
        , m_source(source)
        , m_renamed(renamed)
    {}

    // Reports content so that it is treated like a loaded translation.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char * = nullptr,
                      int = -1) const override
    {
        // Only the exact context and source pair gets the new text. The empty result for every
        // other text makes the lookup fall back to the source text.
        return m_context == context && m_source == sourceText ? m_renamed : QString();
    }

private:
    QByteArray m_context;
    QByteArray m_source;
    QString m_renamed;
};

} // namespace

class tst_VyrDIDTreeWidgetItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void dataBlockLocations_data();
    void dataBlockLocations();
    void rowsShowTheirCells();
    void focusedHalfLocations_data();
    void focusedHalfLocations();
    void focusMakesTheRowCurrentEachTime();
    void cellEditsReachTheItem();
    void editRecordWritesOneFieldOrNothing();
    void editsReachTheirFieldUnderATranslation_data();
    void editsReachTheirFieldUnderATranslation();
};

void tst_VyrDIDTreeWidgetItem::initTestCase()
{
    VyrTest::installConnectWarningHandler();
}

void tst_VyrDIDTreeWidgetItem::dataBlockLocations_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("location");
    QTest::addColumn<unsigned int>("baseOffset");

    // A three-byte payload for a second block with tag 0x10.
    const QByteArray stereo = QByteArray::fromHex("020000");
    const QByteArray extension = EdidImageBuilder()
                                     .edid14()
                                     .displayIdExtension()
                                     .displayIdDataBlock(0x0D, 0, PowerPayload)
                                     .displayIdDataBlock(0x10, 0, stereo)
                                     .image();
    // Wrapped at 128: the section starts at 129, its data blocks at 133.
    QTest::newRow("extension, first block") << extension << 0 << "133:9" << 136u;
    // The second block follows the first's 3-byte header and 6-byte payload, so it starts at 133 +
    // 9 = 142, and its own header puts its payload at 145. Index 2 points past both blocks and
    // gives an empty location at 0.
    QTest::newRow("extension, second block") << extension << 1 << "142:6" << 145u;
    QTest::newRow("no such block") << extension << 2 << "0:0" << 0u;
    const QByteArray base =
        EdidImageBuilder().displayIdBase().displayIdDataBlock(0x10, 0, stereo).image();
    // Without the extension wrapper the section starts at 0, so its first block sits at 4 and its
    // payload at 7.
    QTest::newRow("base section") << base << 0 << "4:6" << 7u;
}

void tst_VyrDIDTreeWidgetItem::dataBlockLocations()
{
    QFETCH(QByteArray, image);
    QFETCH(int, index);
    QFETCH(QString, location);
    QFETCH(unsigned int, baseOffset);
    TreeHarness h(image);
    // The DisplayID row is the last top-level row in both kinds of image.
    auto *block =
        dynamic_cast<VyrEdidDispIdBlockItem *>(h.root()->child(h.root()->childCount() - 1));
    QVERIFY(block);
    // The probe is built but never added to the tree; its Location, GetItemLocations(false) and
    // BaseOffset come from the model and the index alone.
    ProbeDidItem item(unsigned(index), block->model());
    QCOMPARE(locationText({item.Location()}), location);
    QCOMPARE(locationText(item.GetItemLocations(false)), location);
    QCOMPARE(item.BaseOffset(), baseOffset);

    // Without a model, the base offset is 0 and the location is empty.
    ProbeDidItem orphan(0, nullptr);
    QCOMPARE(orphan.BaseOffset(), 0u);
    QCOMPARE(locationText({orphan.Location()}), QStringLiteral("0:0"));
}

void tst_VyrDIDTreeWidgetItem::rowsShowTheirCells()
{
    TreeHarness h(probeImage());
    ProbeDidItem *probe = addProbe(h);
    QVERIFY(probe);
    QCOMPARE(h.childTitles({"DID Extention", "Probe"}),
             QStringList({"Active H(pixels)/V(lines)", "Pitch H/V", "Single L/R", "T4", "Flag",
                          "Method", ""}));
    // The Type column shows each cell's format text; the check box, list and cell-less rows show
    // none.
    const QStringList types = {"[DEC]", "[FLT]", "[DEC]", "[DEC]", "", "", ""};
    for (int i = 0; i < probe->childCount(); ++i) {
        QCOMPARE(probe->child(i)->type(), int(VyrEdidItemKind::DisplayIdRow));
        QCOMPARE(probe->child(i)->text(VyrEdidColumn::Type), types.at(i));
        // Every row but the last, which has no cell, carries a value widget.
        QCOMPARE(h.tree()->itemWidget(probe->child(i), VyrEdidColumn::Value) != nullptr,
                 i < probe->childCount() - 1);
    }
    auto *active = qobject_cast<VyrDIDIntDualEditItem *>(
        h.widget({"DID Extention", "Probe", "Active H(pixels)/V(lines)"}));
    QVERIFY(active);
    // Active was given 0, below its minimum of 1, so the box shows 1; the clamp is neither
    // reported as an edit nor written.
    QCOMPARE(active->leftBox()->value(), 1);
    // Building and placing the cells reported nothing and wrote nothing.
    QVERIFY(probe->edits.isEmpty());
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
}

void tst_VyrDIDTreeWidgetItem::focusedHalfLocations_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("control"); // -1: the focus stays in the tree
    QTest::addColumn<QString>("focused");

    QTest::newRow("left half") << "Active H(pixels)/V(lines)" << 0 << "136:1";
    QTest::newRow("right half") << "Active H(pixels)/V(lines)" << 1 << "137:1";
    QTest::newRow("no half") << "Active H(pixels)/V(lines)" << -1 << "136:1 137:1";
    QTest::newRow("real numbers, right half") << "Pitch H/V" << 1 << "141:1";
    // Single has only one location, so asking for its right half gives the whole 136:6.
    QTest::newRow("index past the locations") << "Single L/R" << 1 << "136:6";
    QTest::newRow("one-value cell") << "T4" << 0 << "139:1";
}

void tst_VyrDIDTreeWidgetItem::focusedHalfLocations()
{
    QFETCH(QString, row);
    QFETCH(int, control);
    QFETCH(QString, focused);
    TreeHarness h(probeImage());
    QVERIFY(addProbe(h));
    VyrDIDTreeWidgetItem *item = didRow(h, row);
    QVERIFY(item);
    QWidget *cell = h.tree()->itemWidget(item, VyrEdidColumn::Value);
    QWidget *target = cell;
    // For a two-value cell, control picks the spin box of that half; any other cell is focused as
    // a whole.
    if (auto *dual = qobject_cast<VyrDualEditBase *>(cell))
        target = dual->findChildren<QAbstractSpinBox *>().value(control);
    if (control >= 0) {
        focusIn(h, item, target);
        QVERIFY(target->hasFocus());
    } else {
        // With no half focused, selecting the row makes it report both halves.
        h.select({"DID Extention", "Probe", row});
    }
    QCOMPARE(locationText(item->GetItemLocations(true)), focused);
    // The view asked the row as it became current, and shows the same bytes.
    QCOMPARE(h.highlightedBytes(), bytesOf(item->GetItemLocations(true)));
    // Without focus, a row gives its configured locations: one for T4 and Single, two for the
    // two-value cells.
    QCOMPARE(item->GetItemLocations(false).size(),
             row == QLatin1String("T4") || row == QLatin1String("Single L/R") ? 1 : 2);
}

void tst_VyrDIDTreeWidgetItem::focusMakesTheRowCurrentEachTime()
{
    TreeHarness h(probeImage());
    QVERIFY(addProbe(h));
    VyrDIDTreeWidgetItem *item = didRow(h, QStringLiteral("Active H(pixels)/V(lines)"));
    auto *cell = qobject_cast<VyrDIDIntDualEditItem *>(h.tree()->itemWidget(item, 1));
    QVERIFY(cell);
    int changes = 0; // reports of a new current item
    // Counts every currentItemChanged, so the steps below can see a report even when the row stays
    // the same.
    connect(h.tree(), &QTreeWidget::currentItemChanged, this, [&changes]() { ++changes; });

    focusIn(h, item, cell->leftBox());
    QCOMPARE(h.tree()->currentItem(), item);
    QCOMPARE(h.highlightedBytes(), QList<int>({136}));
    const int first = changes;
    QVERIFY(first > 0);

    // Tab to the right half: the row was current already, the view still hears of it.
    QTest::keyClick(cell->leftBox(), Qt::Key_Tab);
    QVERIFY(cell->rightBox()->hasFocus());
    QCOMPARE(h.tree()->currentItem(), item);
    QVERIFY(changes > first);
    QCOMPARE(h.highlightedBytes(), QList<int>({137}));

    // Focusing the same half again makes the row current again.
    const int second = changes;
    // Moving the focus back to the tree and selecting T4 makes another row current, so focusing
    // the right half again has to switch back to Active.
    h.tree()->setFocus(Qt::MouseFocusReason);
    h.select({"DID Extention", "Probe", "T4"});
    focusIn(h, item, cell->rightBox());
    QCOMPARE(h.tree()->currentItem(), item);
    QVERIFY(changes > second);
    QCOMPARE(h.highlightedBytes(), QList<int>({137}));
}

void tst_VyrDIDTreeWidgetItem::cellEditsReachTheItem()
{
    TreeHarness h(probeImage());
    ProbeDidItem *probe = addProbe(h);
    QVERIFY(probe);
    QVERIFY(h.tick({"DID Extention", "Probe", "Flag"}, true));
    QVERIFY(h.choose({"DID Extention", "Probe", "Method"}, "b"));
    auto *active = qobject_cast<VyrDIDIntDualEditItem *>(
        h.widget({"DID Extention", "Probe", "Active H(pixels)/V(lines)"}));
    focusIn(h, didRow(h, QStringLiteral("Active H(pixels)/V(lines)")), active->rightBox());
    // End, then Backspace deletes the last digit of the right value 2000, leaving 200.
    QTest::keyClick(active->rightBox(), Qt::Key_End);
    QTest::keyClick(active->rightBox(), Qt::Key_Backspace);
    // Edits arrive in the order they were made; a two-value cell adds its half to the row name.
    QCOMPARE(probe->edits, QStringList({"Flag={2,1}", "Method=20", "Active right=200"}));

    // A detached item takes no edit, and its cells report nothing.
    probe->edits.clear();
    // After detach, neither a key in the cell nor a direct onEdidtingFinished call reaches DoEdit,
    // and the image stays as built.
    VyrEdidRows::detach(probe);
    QTest::keyClick(active->rightBox(), Qt::Key_Backspace);
    probe->onEdidtingFinished(QStringLiteral("T4"), QStringLiteral("5"));
    QVERIFY(probe->edits.isEmpty());
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
}

void tst_VyrDIDTreeWidgetItem::editRecordWritesOneFieldOrNothing()
{
    TreeHarness h(probeImage());
    ProbeDidItem *probe = addProbe(h);
    QVERIFY(probe);
    // Counts announcements of changed EDID data, so it can be shown that a refused edit announces
    // nothing.
    QSignalSpy changed(h.tree(), &VyrEdidInfoTree::edidDataChanged);
    // Not a number: the change refuses it, nothing is written or announced.
    QVERIFY(h.type({"DID Extention", "Probe", "T4"}, "x"));
    QCOMPARE(probe->edits, QStringList({"T4=x"}));
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
    QCOMPARE(changed.size(), 0);

    // T4 = 1270 ms is byte 3 = 127; the section checksum (142) and the block's (255) follow.
    QVERIFY(h.type({"DID Extention", "Probe", "T4"}, "1270"));
    // Besides T4's byte at 139, only the section checksum at 142 may differ.
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {139, 142});
    QCOMPARE(quint8(h.image().at(139)), quint8(127));
    QCOMPARE(changed.size(), 1);
    // The hex view shows the new byte too.
    QCOMPARE(h.hexCell(139).toUpper(), QStringLiteral("7F"));
    VYR_REQUIRE_EDID_DECODE();
    QVERIFY(VyrTest::edidDecodeChecksumsOk(h.image().left(256)));
}

void tst_VyrDIDTreeWidgetItem::editsReachTheirFieldUnderATranslation_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("renamed");
    QTest::addColumn<QString>("step"); // under the renamed label
    QTest::addColumn<QByteArray>("expected");

    // The renamed labels share no words with the ones they replace.
    QTest::newRow("two-value cell")
        << 0x0D << PowerPayload << "Interface Power Sequencing"
        << QByteArray("VyrDIDInterfacePowerSequencingBlock") << QByteArray("T1(ms)")
        << "First delay (ms)"
        << "right|First delay (ms) Min#Max|30" << QByteArray::fromHex("5f0a0a000505");
    // Picking the new operating mode changes only payload byte 1, from 6c to 0c.
    QTest::newRow("list")
        << 0x0C << QByteArray::fromHex("146c800738044e00011a1a0805") << "Display Device Data"
        << QByteArray("VyrDIDDisplayDeviceDataBlock") << QByteArray("Operating Mode Flags")
        << "Way of working"
        << "choose|Way of working|Direct-view reflective display relying on ambient lighting"
        << QByteArray::fromHex("140c800738044e00011a1a0805");
    // The label keeps its %1 placeholders under the new name, so the numbered row "x0 (u0)" still
    // finds its field; typing 100 changes only payload bytes 1 and 2.
    QTest::newRow("numbered point")
        << 0x02 << QByteArray::fromHex("219a3956123456abcdef") << "Color Characteristics"
        << QByteArray("VyrDIDColorCharacteristicsBlock") << QByteArray("X%1 or U%1") << "x%1 (u%1)"
        << "type|Primary color information/x0 (u0)|100"
        << QByteArray::fromHex("21643056123456abcdef");
    // A 16:9 descriptor, 1280 pixels wide at 60 Hz; 256 pixels are stored as 256 / 8 - 1.
    QTest::newRow("timing descriptor")
        << 0x05 << QByteArray::fromHex("049f3b") << "Type III Timing"
        << QByteArray("DisplayIDTimingItem") << QByteArray("HActive") << "Width"
        << "type|Type III Short Timing 0/Width|256" << QByteArray::fromHex("041f3b");
}

// A translation renames a row: the row shows the new label and its edits still reach the field.
void tst_VyrDIDTreeWidgetItem::editsReachTheirFieldUnderATranslation()
{
    QFETCH(int, tag);
    QFETCH(QByteArray, payload);
    QFETCH(QString, item);
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, source);
    QFETCH(QString, renamed);
    QFETCH(QString, step);
    QFETCH(QByteArray, expected);
    // The translator is installed before the tree is built, so rows get their labels under it. The
    // scope guard removes it even when a check fails early.
    RenamingTranslator translator(context, source, renamed);
    QVERIFY(QCoreApplication::installTranslator(&translator));
    const auto removeTranslator =
        qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    TreeHarness h(EdidImageBuilder()
                      .edid14()
                      .displayIdExtension()
                      .displayIdDataBlock(quint8(tag), 0, payload)
                      .image());
    // didStep finds rows by their renamed labels, so every row has to be expanded and in place.
    h.tree()->expandAll();
    QVERIFY(VyrTest::didStep(h, {"DID Extention", item}, step));
    // The whole payload from 136 is compared, so a write into any wrong field shows up.
    QCOMPARE(h.image().mid(136, payload.size()).toHex(), expected.toHex());
}

QTEST_MAIN(tst_VyrDIDTreeWidgetItem)
#include "tst_vyrdidtreewidgetitem.moc"
