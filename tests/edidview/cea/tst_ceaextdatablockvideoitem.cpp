// The video data block edited in place: the descriptor count, the VIC list of each descriptor
// and the native flag, at most one per block.

#include "ceatestsupport.h"
#include "connectwarninghandler.h"
#include "edidchecks.h"
#include "edidtreeharness.h"
#include "frame/vyredidinfotree.h"
#include "locationtext.h"
#include "recordinguiservice.h"
#include "userinput.h"
#include "vyrtestutil.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>

using CeaTest::Blocks;
using CeaTest::Cea;
using VyrTest::TreeHarness;

namespace {

const QString Video = QStringLiteral("Video Data Block");

QStringList svd(int k)
{
    return {Cea, Blocks, Video, QStringLiteral("[%1]").arg(k)};
}

// Column 0 check state of each descriptor row.
QList<bool> nativeRows(const TreeHarness &h)
{
    QList<bool> states;
    QTreeWidgetItem *block = h.row({Cea, Blocks, Video});
    for (int i = 0; i < block->childCount(); ++i)
        states << (block->child(i)->checkState(0) == Qt::Checked);
    return states;
}

// Collection starts at 132: header 132, descriptors from 133.
const QByteArray ThreeSvds = QByteArray::fromHex("43811005");

} // namespace

class tst_CeaExtDataBlockVideoItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rows();
    void nativeFlag_data();
    void nativeFlag();
    void vicKeepsNative();
    void codesWithoutNativeFlag_data();
    void codesWithoutNativeFlag();
    void codeReadStaysAChoice_data();
    void codeReadStaysAChoice();
    void raiseCount();
    void lowerCount();
    void countAboveRoom_data();
    void countAboveRoom();
};

void tst_CeaExtDataBlockVideoItem::initTestCase()
{
    VyrTest::installConnectWarningHandler();
}

void tst_CeaExtDataBlockVideoItem::rows()
{
    TreeHarness h(CeaTest::imageWithCollection(ThreeSvds));
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
    QCOMPARE(h.childTitles({Cea, Blocks, Video}), QStringList({"", "", ""}));
    QCOMPARE(nativeRows(h), QList<bool>({true, false, false}));
    QCOMPARE(h.valueText(svd(0)), "[1] 640x480p@60, 4x3");
    QCOMPARE(h.valueText(svd(1)), "[16] 1920x1080p@60, 16x9");
    QCOMPARE(h.valueText(svd(2)), "[5] 1920x1080i@60, 16x9");
    QCOMPARE(h.valueText({Cea, Blocks, Video}), "3");
    QCOMPARE(VyrTest::locationText(h.locations(svd(2))), "135:1");
    QCOMPARE(h.row(svd(1))->type(), 1114);
    auto *count = qobject_cast<QComboBox *>(h.widget({Cea, Blocks, Video}));
    QVERIFY(count);
    // 1 to 31, room enough: a video data block holds at least one descriptor.
    QCOMPARE(count->count(), 31);
    QCOMPARE(count->itemText(0), QStringLiteral("1"));
    auto *vics = qobject_cast<QComboBox *>(h.widget(svd(0)));
    QVERIFY(vics);
    QCOMPARE(vics->count(), 64);
}

// One write per click; the other rows follow quietly.
void tst_CeaExtDataBlockVideoItem::nativeFlag_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QByteArray>("svds");
    QTest::addColumn<QList<bool>>("states");

    QTest::newRow("check another")
        << 2 << true << QByteArray::fromHex("011085") << QList<bool>({false, false, true});
    QTest::newRow("uncheck the native")
        << 0 << false << QByteArray::fromHex("011005") << QList<bool>({false, false, false});
}

void tst_CeaExtDataBlockVideoItem::nativeFlag()
{
    QFETCH(int, row);
    QFETCH(bool, checked);
    QFETCH(QByteArray, svds);
    QFETCH(QList<bool>, states);

    TreeHarness h(CeaTest::imageWithCollection(ThreeSvds));
    QSignalSpy writes(h.tree(), &VyrEdidInfoTree::edidDataChanged);
    QVERIFY(h.tick(svd(row), checked));
    h.settle();
    QCOMPARE(writes.count(), 1);
    QCOMPARE(h.image().mid(133, 3), svds);
    QCOMPARE(nativeRows(h), states);
}

void tst_CeaExtDataBlockVideoItem::vicKeepsNative()
{
    TreeHarness h(CeaTest::imageWithCollection(ThreeSvds));
    QVERIFY(h.choose(svd(0), "[4] 1280x720p@60, 16x9"));
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {133});
    QCOMPARE(static_cast<unsigned char>(h.image().at(133)), 0x84);
}

// Only codes of VICs 1 to 64 carry a native flag (bytes 0x81-0xC0 are native VICs 1-64):
// VIC 97 (0x61), VIC 118 (0x76), VIC 193 (0xC1) and VIC 219 (0xDB) show as themselves, have no
// check box and are never rewritten by another descriptor's tick.
void tst_CeaExtDataBlockVideoItem::codesWithoutNativeFlag_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("action"); // "tick", "untick" or an entry of the VIC list
    QTest::addColumn<QByteArray>("svds");

    QTest::newRow("tick VIC 4") << 5 << "tick" << QByteArray::fromHex("106176dbc1845f");
    QTest::newRow("untick VIC 16") << 0 << "untick" << QByteArray::fromHex("106176dbc1045f");
    QTest::newRow("VIC 219 becomes VIC 3, not native")
        << 3 << "[3] 720x480p@60, 16x9" << QByteArray::fromHex("906176 03 c1045f");
    QTest::newRow("VIC 97 becomes VIC 5")
        << 1 << "[5] 1920x1080i@60, 16x9" << QByteArray::fromHex("900576dbc1045f");
    QTest::newRow("VIC 193 chosen again")
        << 4 << "VIC 193" << QByteArray::fromHex("906176dbc1045f");
}

void tst_CeaExtDataBlockVideoItem::codesWithoutNativeFlag()
{
    QFETCH(int, row);
    QFETCH(QString, action);
    QFETCH(QByteArray, svds);
    const QByteArray stored = QByteArray::fromHex("906176dbc1045f");
    TreeHarness h(CeaTest::imageWithCollection(char(0x47) + stored));
    const QStringList shown{"[16] 1920x1080p@60, 16x9", "VIC 97", "VIC 118", "VIC 219", "VIC 193",
                            "[4] 1280x720p@60, 16x9",   "VIC 95"};
    const QList<bool> boxes{true, false, false, false, false, true, false};
    for (int k = 0; k < shown.size(); ++k) {
        QCOMPARE(h.valueText(svd(k)), shown.at(k));
        QCOMPARE(h.row(svd(k))->data(0, Qt::CheckStateRole).isValid(), boxes.at(k));
    }
    auto *list = qobject_cast<QComboBox *>(h.widget(svd(3)));
    QVERIFY(list);
    QCOMPARE(list->count(), 65); // the 64 VICs it can name and the one stored

    if (action == QLatin1String("tick") || action == QLatin1String("untick"))
        QVERIFY(h.tick(svd(row), action == QLatin1String("tick")));
    else
        QVERIFY(h.choose(svd(row), action));
    h.settle();
    QCOMPARE(h.image().mid(133, stored.size()), svds);
    // Every row shows what a tree built afresh from the bytes shows.
    VYR_VERIFY_AS_FRESH(h);
}

// Real displays' video data blocks whose first descriptor of a code above 64 the list cannot
// name (it shows "VIC n").
void tst_CeaExtDataBlockVideoItem::codeReadStaysAChoice_data()
{
    QTest::addColumn<QString>("sample");
    for (const char *sample :
         {"blockmap-gsm5bee-1.bin", "cta-420-sam0f52-2.bin", "cta-420-spt1361-1.bin",
          "cta-eeodb-aus48e0-1.bin", "cta-hdr-viz1039-1.bin", "cta-hf-vsdb-bnq7fa6-2.bin",
          "cta-hf-vsdb-dela0f0-1.bin"})
        QTest::newRow(sample) << QString::fromLatin1(sample);
}

// The entry of a code read that the list cannot name stays in the list once another VIC is
// chosen, and whatever set-backs build the rows anew: chosen again, and at the end of a run of
// keys away and back, it gives the image back.
void tst_CeaExtDataBlockVideoItem::codeReadStaysAChoice()
{
    QFETCH(QString, sample);
    TreeHarness h(VyrTest::sampleImage(sample));
    h.settle();
    QStringList path;
    for (QTreeWidgetItemIterator it(h.tree()); *it && path.isEmpty(); ++it) {
        auto *list = qobject_cast<QComboBox *>(h.tree()->itemWidget(*it, 1));
        if (list && (*it)->parent() && (*it)->parent()->text(0) == Video
            && list->currentText().startsWith(QLatin1String("VIC ")))
            path = h.pathOf(*it);
    }
    QVERIFY(!path.isEmpty());
    const auto list = [&]() { return qobject_cast<QComboBox *>(h.shownWidget(path)); };
    const QString read = list()->currentText();
    const int entries = list()->count();
    QCOMPARE(entries, 65); // the 64 VICs the list names and the one read

    QVERIFY(
        VyrTest::pickRow(list(), list()->findText(QStringLiteral("[63] 1920x1080p@120, 16x9"))));
    h.settle();
    QVERIFY(h.image() != h.original());
    QCOMPARE(list()->count(), entries);
    QVERIFY(h.choose(path, read));
    QCOMPARE(list()->currentText(), read);
    VYR_VERIFY_UNCHANGED(h.original(), h.image());

    // Three steps up and three down, each an edit of its own, the last three set-backs.
    QVERIFY(h.choose(path, QStringLiteral("[62] 1280x720p@30, 16x9")));
    QCOMPARE(list()->count(), entries);
    QVERIFY(h.choose(path, read));
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
    VYR_VERIFY_AS_FRESH(h);
}

// Edits made before stay; the new descriptors are VIC 1, not native.
void tst_CeaExtDataBlockVideoItem::raiseCount()
{
    TreeHarness h(CeaTest::imageWithCollection(QByteArray::fromHex("428510")));
    QVERIFY(h.choose(svd(1), "[3] 720x480p@60, 16x9"));
    QVERIFY(h.choose({Cea, Blocks, Video}, "4"));
    h.settle();
    QCOMPARE(h.image().mid(132, 5), QByteArray::fromHex("4485030101"));
    QCOMPARE(nativeRows(h), QList<bool>({true, false, false, false}));
    QCOMPARE(h.valueText(svd(3)), "[1] 640x480p@60, 4x3");
}

void tst_CeaExtDataBlockVideoItem::lowerCount()
{
    TreeHarness h(CeaTest::imageWithCollection(ThreeSvds));
    QVERIFY(h.choose({Cea, Blocks, Video}, "1"));
    h.settle();
    QCOMPARE(h.image().mid(132, 2), QByteArray::fromHex("4181"));
    QCOMPARE(h.childTitles({Cea, Blocks, Video}), QStringList({""}));
}

// A video block of two descriptors, an audio block of one and video blocks that leave 3 bytes of
// the extension free: the count lists offer what those 3 bytes hold. Once one block took them,
// the other's list still offers that count: choosing it is refused with the reason, and the
// rows show what the block holds.
void tst_CeaExtDataBlockVideoItem::countAboveRoom_data()
{
    QTest::addColumn<QString>("first"); // the block that takes the room
    QTest::addColumn<QString>("firstCount");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("secondCount");
    QTest::addColumn<QString>("refusal");

    const QString video = QStringLiteral("Video Data Block[0]");
    const QString audio = QStringLiteral("Audio Data Block");
    QTest::newRow("video after audio")
        << audio << "2" << video << "3"
        << "Video Data Block refused: the CEA extension has too few free bytes (0 free, 1 "
           "needed)";
    QTest::newRow("audio after video")
        << video << "5" << audio << "2"
        << "Audio Data Block refused: the CEA extension has too few free bytes (0 free, 3 "
           "needed)";
}

void tst_CeaExtDataBlockVideoItem::countAboveRoom()
{
    QFETCH(QString, first);
    QFETCH(QString, firstCount);
    QFETCH(QString, second);
    QFETCH(QString, secondCount);
    QFETCH(QString, refusal);

    const QByteArray own = QByteArray::fromHex("428510"
                                               "23090707");
    VyrTest::RecordingUiService ui;
    TreeHarness h(CeaTest::imageWithCollection(own + CeaTest::videoBlocks({32, 32, 32, 17})));
    auto *list = qobject_cast<QComboBox *>(h.widget({Cea, Blocks, second}));
    QVERIFY(list && list->findText(secondCount) >= 0);
    QVERIFY(h.choose({Cea, Blocks, first}, firstCount));
    h.settle();
    const QByteArray full = h.image();
    QVERIFY(full != h.original());
    const QStringList shown = h.shownRows();
    list = qobject_cast<QComboBox *>(h.widget({Cea, Blocks, second}));
    QVERIFY(list);
    VyrTest::chooseRow(list, list->findText(secondCount));
    h.settle();
    VYR_VERIFY_UNCHANGED(full, h.image());
    QCOMPARE(ui.lastStatusMessage(), refusal);
    QCOMPARE(h.shownRows(), shown);
    VYR_VERIFY_AS_FRESH(h);
}

QTEST_MAIN(tst_CeaExtDataBlockVideoItem)
#include "tst_ceaextdatablockvideoitem.moc"
