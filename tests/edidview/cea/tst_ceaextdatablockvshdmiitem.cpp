// The HDMI vendor-specific data block item: its rows, presence groups that grow and shrink the
// block, the latency and 3D editors, and its two editor widgets.

#include "ceatestsupport.h"
#include "connectwarninghandler.h"
#include "edidchecks.h"
#include "edidfilereadback.h"
#include "edidimagebuilder.h"
#include "edidtreeharness.h"
#include "frame/vyredidinfotree.h"
#include "items/cea/CeaExtDataBlockVSHDMIItem.h"
#include "items/cea/ceablockwidgets.h"
#include "items/cea/ceaextdatablockvshdmirows.h"
#include "keptbytefixtures.h"
#include "locationtext.h"
#include "model/cea/ceaextblock.h"
#include "model/cea/cealayout.h"
#include "recordinguiservice.h"
#include "testskip.h"
#include "userinput.h"
#include "vyrtestutil.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using CeaTest::Blocks;
using CeaTest::Cea;
using VyrTest::EdidImageBuilder;
using VyrTest::TreeHarness;

namespace {

const QString Vsdb = QStringLiteral("HDMI Vendor Specific Data Block");
constexpr int Ext = 128;
constexpr int Collection = Ext + 4; // the VSDB comes first in every image here
const QByteArray Audio = QByteArray::fromHex("23090707");

// Video data blocks of bytes bytes in all (the room a test leaves free is what they do not take).
QByteArray filler(int bytes)
{
    QVector<int> lengths;
    for (; bytes > 0; bytes -= 32)
        lengths << qMin(bytes, 32);
    return CeaTest::videoBlocks(lengths);
}

// The VSDB, an audio block after it and room free bytes left in the extension.
QByteArray imageWith(const QByteArray &vsdb, int room = 40)
{
    QByteArray collection = vsdb + Audio;
    collection += filler(123 - collection.size() - room);
    return EdidImageBuilder()
        .edid14()
        .block(CeaTest::makeExt(4u + static_cast<unsigned>(collection.size()), 0, collection))
        .image();
}

QStringList path(const QStringList &below)
{
    return QStringList{Cea, Blocks, Vsdb} + below;
}

int payloadLength(const QByteArray &image)
{
    return (static_cast<unsigned char>(image.at(Collection)) & 0x1F) - 3;
}

// Header, OUI, address 1.0.0.0, then the bytes given.
QByteArray vsdb(const QByteArray &payload)
{
    return static_cast<char>(0x60 | (5 + payload.size())) + QByteArray::fromHex("030c001000")
           + payload;
}

// Every part: flags, TMDS, latency, interlaced and HDMI video present (no VICs, no 3D).
const QByteArray Full = vsdb(QByteArray::fromHex("b82de00b0b0c0c0000"));

// The label row classes, one per part of the block.
enum RowClass { Address, Features, ClockRate, Flags, Latency, ExtCaps };

std::unique_ptr<CeaExtDataBlockVSHDMIRow> labelRow(int rowClass, unsigned int code)
{
    switch (rowClass) {
    case Address:
        return std::make_unique<CeaExtDataBlockVSHDMISubItem>(code, 0, nullptr, nullptr);
    case Features:
        return std::make_unique<CeaExtDataBlockVSHDMIFeauturesItem>(code, 0, nullptr, nullptr);
    case ClockRate:
        return std::make_unique<CeaExtDataBlockVSHDMIClockRateItem>(code, 0, nullptr, nullptr);
    case Flags:
        return std::make_unique<CeaExtDataBlockVSHDMIFlagsItem>(code, 0, nullptr, nullptr);
    case Latency:
        return std::make_unique<CeaExtDataBlockVSHDMILatencyItem>(code, 0, nullptr, nullptr);
    default:
        return std::make_unique<CeaExtDataBlockVSHDMIExtCapsItem>(code, 0, nullptr, nullptr);
    }
}

} // namespace

class tst_CeaExtDataBlockVSHDMIItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rows();
    void rowLabels_data();
    void rowLabels();
    void presence_data();
    void presence();
    void multi3D_data();
    void multi3D();
    void latency_data();
    void latency();
    void maskRow();
    void entries();
    void sideBySideWithoutRoom();
    void unknown3DEntriesKept_data();
    void unknown3DEntriesKept();
    void fieldEdits();
    void addressBytesHeld_data();
    void addressBytesHeld();
    void countsAboveRoom_data();
    void countsAboveRoom();
    void readOnlyWhenCut_data();
    void readOnlyWhenCut();
    void locations();
    void presenceRowLocations_data();
    void presenceRowLocations();
    void entryRowLocations_data();
    void entryRowLocations();
    void widgetSignals();
    void samples_data();
    void samples();
};

void tst_CeaExtDataBlockVSHDMIItem::initTestCase()
{
    VyrTest::installConnectWarningHandler();
}

void tst_CeaExtDataBlockVSHDMIItem::rows()
{
    TreeHarness h(imageWith(vsdb({})));
    QCOMPARE(h.childTitles(path({})), QStringList({"Source Physical Address", "Features"}));
    QCOMPARE(h.childTitles(path({"Source Physical Address"})), QStringList({"A", "B", "C", "D"}));
    QCOMPARE(h.valueText(path({"Source Physical Address", "A"})), "1");

    TreeHarness full(imageWith(Full));
    QCOMPARE(full.childTitles(path({})),
             QStringList({"Source Physical Address", "Features", "Clock Rate", "Flags", "Latency",
                          "Interlaced Latency", "Extended Caps"}));
    QCOMPARE(full.valueText(path({"Clock Rate", "Max. TMDS Clock(MHz)"})), "225");
    QCOMPARE(full.childTitles(path({"Latency"})), QStringList({"Video", "Audio"}));
    QCOMPARE(full.childTitles(path({"Extended Caps"})),
             QStringList({"Image Size Type", "Support Mandatory 3D Formats", "Multi 3D Support",
                          "Extended 3D Support", "Extended HDMI VICs"}));
    VYR_VERIFY_UNCHANGED(full.original(), full.image());
}

// A label row shows the titles of its own part of the block only: built with a field code of
// another part (or of none) it has an empty label.
void tst_CeaExtDataBlockVSHDMIItem::rowLabels_data()
{
    QTest::addColumn<int>("rowClass");
    QTest::addColumn<uint>("code");
    QTest::addColumn<QString>("label");
    QTest::newRow("address, own") << int(Address) << uint(CeaFieldHdmiAddressC) << "C";
    QTest::newRow("address, features") << int(Address) << uint(CeaFieldHdmiFeatures) << "";
    QTest::newRow("features, own")
        << int(Features) << uint(CeaFieldHdmiDviDualLink) << "DVI Dual Link";
    QTest::newRow("features, address") << int(Features) << uint(CeaFieldHdmiAddress) << "";
    QTest::newRow("clock rate, own")
        << int(ClockRate) << uint(CeaFieldHdmiClockRate) << "Clock Rate";
    QTest::newRow("clock rate, flags") << int(ClockRate) << uint(CeaFieldHdmiFlags) << "";
    QTest::newRow("flags, own") << int(Flags) << uint(CeaFieldHdmiCnc3) << "CN3(Game)";
    QTest::newRow("flags, latency") << int(Flags) << uint(CeaFieldHdmiLatency) << "";
    QTest::newRow("latency, own") << int(Latency) << uint(CeaFieldHdmiInterlacedAudio) << "Audio";
    QTest::newRow("latency, clock") << int(Latency) << uint(CeaFieldHdmiMaxTmdsClock) << "";
    QTest::newRow("ext caps, own")
        << int(ExtCaps) << uint(CeaFieldHdmiFramePacking) << "Frame Packing";
    QTest::newRow("ext caps, latency") << int(ExtCaps) << uint(CeaFieldHdmiLatencyVideo) << "";
    QTest::newRow("ext caps, no title") << int(ExtCaps) << uint(CeaFieldHdmiVic) << "";
    QTest::newRow("address, no part") << int(Address) << uint(CeaFieldColorimetry) << "";
}

void tst_CeaExtDataBlockVSHDMIItem::rowLabels()
{
    QFETCH(int, rowClass);
    QFETCH(uint, code);
    QFETCH(QString, label);
    const std::unique_ptr<CeaExtDataBlockVSHDMIRow> row = labelRow(rowClass, code);
    QVERIFY(row->InitItems());
    QCOMPARE(row->text(0), label);
}

void tst_CeaExtDataBlockVSHDMIItem::presence_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("payload");
    QTest::addColumn<QString>("refusal");                                // the status bar's text
    const QByteArray vics = vsdb(QByteArray::fromHex("00002000400102")); // two HDMI VICs
    const QByteArray noLatency = vsdb(QByteArray::fromHex("000000"));
    QTest::newRow("features off") << imageWith(Full) << "Features" << false << 2 << QString();
    QTest::newRow("clock rate off") << imageWith(Full) << "Clock Rate" << false << 3 << QString();
    QTest::newRow("flags off") << imageWith(Full) << "Flags" << false << 4 << QString();
    QTest::newRow("latency off takes interlaced")
        << imageWith(Full) << "Latency" << false << 7 << QString();
    QTest::newRow("interlaced off")
        << imageWith(Full) << "Interlaced Latency" << false << 9 << QString();
    QTest::newRow("ext caps off") << imageWith(Full) << "Extended Caps" << false << 9 << QString();
    QTest::newRow("ext caps off takes VICs")
        << imageWith(vics) << "Extended Caps" << false << 5 << QString();
    QTest::newRow("features on") << imageWith(vsdb({})) << "Features" << true << 3 << QString();
    QTest::newRow("features on, no room")
        << imageWith(vsdb({}), 0) << "Features" << true << 2
        << QStringLiteral("Features refused: the CEA extension has too few free bytes (0 "
                          "free, 1 needed)");
    QTest::newRow("latency on") << imageWith(noLatency) << "Latency" << true << 7 << QString();
    QTest::newRow("latency on, one byte free")
        << imageWith(noLatency, 1) << "Latency" << true << 5
        << QStringLiteral("Latency refused: the CEA extension has too few free bytes (1 free, "
                          "2 needed)");
    QTest::newRow("interlaced without latency")
        << imageWith(noLatency) << "Interlaced Latency" << true << 5 << QString();
    QTest::newRow("ext caps on") << imageWith(noLatency) << "Extended Caps" << true << 7
                                 << QString();
}

// The block grows or shrinks by the part and what is nested in it; the audio block after it
// moves along whole. A part the extension has no room for is refused with the reason: nothing is
// written and the box shows the part absent again.
void tst_CeaExtDataBlockVSHDMIItem::presence()
{
    QFETCH(QByteArray, image);
    QFETCH(QString, group);
    QFETCH(bool, on);
    QFETCH(int, payload);
    QFETCH(QString, refusal);
    VyrTest::RecordingUiService ui;
    TreeHarness h(image);
    const int before = payloadLength(h.image());
    QVERIFY(h.tick(path({group}), on));
    h.settle();
    QCOMPARE(payloadLength(h.image()), payload);
    QCOMPARE(h.image().mid(Collection + 4 + payload, 4), Audio);
    if (payload == before)
        VYR_VERIFY_UNCHANGED(h.original(), h.image());
    const QByteArray written = h.image().left(256);
    auto *box = qobject_cast<QCheckBox *>(h.widget(path({group})));
    QVERIFY(box);
    QCOMPARE(box->isChecked(), on && payload != before);
    QCOMPARE(ui.lastStatusMessage(), refusal);
    VYR_REQUIRE_EDID_DECODE();
    QVERIFY(VyrTest::edidDecodeChecksumsOk(written));
}

void tst_CeaExtDataBlockVSHDMIItem::multi3D_data()
{
    QTest::addColumn<int>("room");
    QTest::addColumn<int>("payload");
    QTest::newRow("four free") << 4 << 11;
    QTest::newRow("three free") << 3 << 7;
}

void tst_CeaExtDataBlockVSHDMIItem::multi3D()
{
    QFETCH(int, room);
    QFETCH(int, payload);
    VyrTest::RecordingUiService ui;
    TreeHarness h(imageWith(vsdb(QByteArray::fromHex("0000200000")), room));
    // Straight from code 0 to 2 (the keyboard would pass code 1 on the way).
    auto *multi = qobject_cast<QComboBox *>(h.widget(path({"Extended Caps", "Multi 3D Support"})));
    QVERIFY(multi);
    // Without room for it the entry is offered greyed, no choice of the user's.
    const auto *entries = qobject_cast<const QStandardItemModel *>(multi->model());
    QVERIFY(entries);
    QCOMPARE(entries->item(2)->isEnabled(), payload == 11);
    multi->setCurrentIndex(2);
    h.settle();
    QCOMPARE(payloadLength(h.image()), payload);
    if (VyrTest::haveEdidDecode())
        QVERIFY(VyrTest::edidDecodeChecksumsOk(h.image().left(256)));
    if (payload == 7) {
        // Without room: refused with the reason, the list shows the code stored.
        multi = qobject_cast<QComboBox *>(h.widget(path({"Extended Caps", "Multi 3D Support"})));
        QVERIFY(multi);
        QCOMPARE(multi->currentIndex(), 0);
        VYR_VERIFY_UNCHANGED(h.original(), h.image());
        QCOMPARE(ui.lastStatusMessage(),
                 QStringLiteral("Multi 3D Support refused: the CEA extension has too few free "
                                "bytes (3 free, 4 needed)"));
        VYR_REQUIRE_EDID_DECODE();
        return;
    }
    QCOMPARE(h.image().mid(Collection + 9, 3).toHex(), QByteArray("400400"));
    multi = qobject_cast<QComboBox *>(h.widget(path({"Extended Caps", "Multi 3D Support"})));
    QVERIFY(multi);
    multi->setCurrentIndex(0);
    h.settle();
    QCOMPARE(payloadLength(h.image()), 7);
    QCOMPARE(h.image().mid(Collection + 11, 4), Audio);
    VYR_REQUIRE_EDID_DECODE();
}

void tst_CeaExtDataBlockVSHDMIItem::latency_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("byte");
    QTest::addColumn<QString>("shown"); // afterwards, as a fresh tree shows the byte
    QTest::newRow("20 ms") << 2 << "20" << 11 << "20";
    QTest::newRow("0 ms") << 2 << "0" << 1 << "0";
    QTest::newRow("153 ms, stored in 2 ms steps") << 2 << "153" << 78 << "154";
    QTest::newRow("506 ms") << 2 << "506" << 254 << "506";
    QTest::newRow("600 ms, the most stored") << 2 << "600" << 254 << "506";
    QTest::newRow("no data") << 0 << "" << 0 << "0";
    QTest::newRow("not supported, no number") << 1 << "x" << 255 << "0";
    QTest::newRow("ms, no number") << 2 << "" << 0x0B << "";
}

void tst_CeaExtDataBlockVSHDMIItem::latency()
{
    QFETCH(int, state);
    QFETCH(QString, text);
    QFETCH(int, byte);
    QFETCH(QString, shown);
    TreeHarness h(imageWith(Full));
    auto *widget = qobject_cast<CeaAudioVideoWidget *>(h.widget(path({"Latency", "Video"})));
    QVERIFY(widget);
    QCOMPARE(widget->comboBox()->currentIndex(), 2);
    QCOMPARE(widget->lineEdit()->text(), "20");
    widget->lineEdit()->setText(text);
    widget->lineEdit()->setModified(true);
    if (state == 2)
        emit widget->lineEdit()->editingFinished();
    else
        widget->comboBox()->setCurrentIndex(state);
    QCOMPARE(static_cast<unsigned char>(h.image().at(Collection + 9)), byte);
    QCOMPARE(widget->lineEdit()->text(), shown);
    QCOMPARE(widget->lineEdit()->isEnabled(), state == 2);
    QVERIFY(VyrTest::checksumOk(h.image(), Ext));
}

// A mask row writes its own bit on a check; the item writing its text writes nothing.
void tst_CeaExtDataBlockVSHDMIItem::maskRow()
{
    const QByteArray collection =
        vsdb(QByteArray::fromHex("000020400400010000")) + QByteArray::fromHex("42101f");
    TreeHarness h(imageWith(collection, 123 - collection.size() - Audio.size())); // no filler SVDs
    const QStringList modes = path({"Extended Caps", "Multi 3D Support", "CEA Stereo 3D Modes"});
    QCOMPARE(h.childTitles(modes), QStringList({"1920x1080p @ 60Hz", "1920x1080p @ 50Hz"}));
    QTreeWidgetItem *row = h.row(modes + QStringList{"1920x1080p @ 50Hz"});
    QVERIFY(row);
    QCOMPARE(row->checkState(0), Qt::Unchecked);
    row->setText(0, QStringLiteral("renamed"));
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
    row->setCheckState(0, Qt::Checked);
    QCOMPARE(h.image().mid(Collection + 13, 2).toHex(), QByteArray("0002"));
    row->setCheckState(0, Qt::Unchecked);
    QCOMPARE(h.image().mid(Collection + 13, 2).toHex(), QByteArray("0000"));
    QVERIFY(h.tick(path({"Extended Caps", "Support Mandatory 3D Formats"}), true));
    QCOMPARE(static_cast<unsigned char>(h.image().at(Collection + 9)), 0xC0);

    // The rows name the SVDs: a new VIC in the video data block renames its row at once.
    QVERIFY(h.choose({Cea, Blocks, "Video Data Block", "[1]"}, "[28] 2880x288p@50, 16x9"));
    QCOMPARE(h.childTitles(modes), QStringList({"1920x1080p @ 60Hz", "2880x288p @ 50Hz"}));
}

// HDMI VICs and extended 3D entries: counts grow and shrink the block by their bytes; a side-by-
// side entry takes two.
void tst_CeaExtDataBlockVSHDMIItem::entries()
{
    TreeHarness h(imageWith(vsdb(QByteArray::fromHex("0000200000"))));
    auto combo = [&h](const QStringList &below) {
        return qobject_cast<QComboBox *>(h.widget(path(below)));
    };
    const QStringList vics{"Extended Caps", "Extended HDMI VICs"};
    QCOMPARE(combo(vics)->count(), 8); // 0 to 7
    combo(vics)->setCurrentIndex(2);
    h.settle();
    QCOMPARE(payloadLength(h.image()), 9);
    QCOMPARE(h.image().mid(Collection + 10, 3).toHex(), QByteArray("400101"));
    QCOMPARE(h.row(path(vics))->childCount(), 2);
    QCOMPARE(qobject_cast<QComboBox *>(h.tree()->itemWidget(h.row(path(vics))->child(1), 1))
                 ->currentText(),
             "[1] 3840x2160p@30Hz");

    const QStringList entries{"Extended Caps", "Extended 3D Support"};
    combo(entries)->setCurrentIndex(3);
    h.settle();
    QCOMPARE(payloadLength(h.image()), 12);
    QCOMPARE(h.image().mid(Collection + 10, 6).toHex(), QByteArray("430101000000"));
    auto *entry =
        qobject_cast<CeaExt3dWidget *>(h.tree()->itemWidget(h.row(path(entries))->child(1), 1));
    QVERIFY(entry);
    QVERIFY(!entry->lineEdit()->isEnabled());
    entry->optionComboBox()->setCurrentIndex(1); // side-by-side
    h.settle();
    QCOMPARE(payloadLength(h.image()), 13);
    QCOMPARE(h.image().mid(Collection + 13, 4).toHex(), QByteArray("00080000"));
    combo(entries)->setCurrentIndex(1);
    h.settle();
    QCOMPARE(payloadLength(h.image()), 10);
    QCOMPARE(h.image().mid(Collection + 10, 4).toHex(), QByteArray("41010100"));
    QCOMPARE(h.image().mid(Collection + 14, 4), Audio);
    VYR_REQUIRE_EDID_DECODE();
    QVERIFY(VyrTest::edidDecodeChecksumsOk(h.image().left(256)));
}

// A side-by-side entry takes a byte more than the others: without that byte free the change is
// refused with the reason, and the entry shows the structure stored.
void tst_CeaExtDataBlockVSHDMIItem::sideBySideWithoutRoom()
{
    VyrTest::RecordingUiService ui;
    // HDMI video with one frame packing entry for SVD 0; no byte free in the extension.
    TreeHarness h(imageWith(vsdb(QByteArray::fromHex("000020000100")), 0));
    const QStringList entries{"Extended Caps", "Extended 3D Support"};
    const auto entry = [&h, &entries]() {
        QTreeWidgetItem *row = h.row(path(entries));
        return row && row->childCount() == 1
                   ? qobject_cast<CeaExt3dWidget *>(h.tree()->itemWidget(row->child(0), 1))
                   : nullptr;
    };
    QVERIFY(entry());
    QCOMPARE(entry()->optionComboBox()->currentIndex(), 0);
    entry()->optionComboBox()->setCurrentIndex(1); // side-by-side
    h.settle();
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
    QVERIFY(entry());
    QCOMPARE(entry()->optionComboBox()->currentIndex(), 0);
    QCOMPARE(ui.lastStatusMessage(),
             QStringLiteral("Extended 3D Support #0 refused: the CEA extension has too few free "
                            "bytes (0 free, 1 needed)"));
}

// Extended 3D entries of structures the rows have no kind for (HDMI 1.4b: 3D_Structure 1 to 5
// of one byte, 9 and above reserved, of two) have no row, and every write keeps their bytes:
// each stays after the entries it followed, inside HDMI_3D_LEN. Only the HDMI video part
// switched off takes them out, and the block shrinks by all of its bytes.
void tst_CeaExtDataBlockVSHDMIItem::unknown3DEntriesKept_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<int>("at");           // image offset of the VSDB's header
    QTest::addColumn<QString>("edit");     // address, add, drop, side-by-side, ext caps off
    QTest::addColumn<QByteArray>("after"); // VSDB bytes 9 on, in hex, after the edit

    // HDMI video part right after byte 8; the count byte gives HDMI_3D_LEN.
    const auto entries = [](const char *countAndEntries) {
        return imageWith(vsdb(QByteArray::fromHex(QByteArray("000020 00") + countAndEntries)));
    };
    // The real TV's block: 3D_Structure_ALL and 3D_MASK, six entries, the second and third of
    // structures 1 and 3.
    QTest::newRow("real block, address") << VyrTest::ceaHdmiUnknown3DEntriesImage() << Ext + 35
                                         << "address" << QByteArray("d00a0141007f203173809076");
    QTest::newRow("real block, HDMI video part off")
        << VyrTest::ceaHdmiUnknown3DEntriesImage() << Ext + 35 << "ext caps off" << QByteArray();
    QTest::newRow("one-byte kinds, address")
        << entries("03003173") << Collection << "address" << QByteArray("0003003173");
    QTest::newRow("reserved two-byte kind, address")
        << entries("04009a1060") << Collection << "address" << QByteArray("0004009a1060");
    QTest::newRow("entry added after them")
        << entries("023100") << Collection << "add" << QByteArray("0003310000");
    QTest::newRow("last entry dropped, one before stays")
        << entries("03003500") << Collection << "drop" << QByteArray("00020035");
    QTest::newRow("entry before them grows")
        << entries("03003f10") << Collection << "side-by-side" << QByteArray("000408003f10");
}

void tst_CeaExtDataBlockVSHDMIItem::unknown3DEntriesKept()
{
    QFETCH(QByteArray, image);
    QFETCH(int, at);
    QFETCH(QString, edit);
    QFETCH(QByteArray, after);
    TreeHarness h(image);
    const QStringList entries{"Extended Caps", "Extended 3D Support"};
    auto *count = qobject_cast<QComboBox *>(h.widget(path(entries)));
    QVERIFY(count);
    if (edit == "address") {
        QVERIFY(h.type(path({"Source Physical Address", "A"}), "2"));
    } else if (edit == "ext caps off") {
        QVERIFY(h.tick(path({"Extended Caps"}), false));
    } else if (edit == "add" || edit == "drop") {
        count->setCurrentIndex(count->currentIndex() + (edit == "add" ? 1 : -1));
    } else {
        auto *entry =
            qobject_cast<CeaExt3dWidget *>(h.tree()->itemWidget(h.row(path(entries))->child(0), 1));
        QVERIFY(entry);
        entry->optionComboBox()->setCurrentIndex(1); // side-by-side
    }
    h.settle();
    const int length = static_cast<unsigned char>(h.image().at(at)) & 0x1F;
    QCOMPARE(h.image().mid(at + 9, length - 8).toHex(), after);
    if (edit == "address")
        QCOMPARE(static_cast<unsigned char>(h.image().at(at + 4)) >> 4, 2);
    VYR_REQUIRE_EDID_DECODE();
    QVERIFY(VyrTest::edidDecodeChecksumsOk(h.image()));
}

void tst_CeaExtDataBlockVSHDMIItem::fieldEdits()
{
    TreeHarness h(imageWith(Full));
    QVERIFY(h.type(path({"Source Physical Address", "C"}), "7"));
    QCOMPARE(static_cast<unsigned char>(h.image().at(Collection + 5)), 0x70);
    QVERIFY(h.type(path({"Clock Rate", "Max. TMDS Clock(MHz)"}), "297"));
    QCOMPARE(static_cast<unsigned char>(h.image().at(Collection + 7)), 59);
    // The block keeps 5 MHz steps: the editor shows the clock stored, not the one typed.
    QCOMPARE(h.valueText(path({"Clock Rate", "Max. TMDS Clock(MHz)"})), "295");
    QVERIFY(h.tick(path({"Flags", "CN3(Game)"}), true));
    QCOMPARE(static_cast<unsigned char>(h.image().at(Collection + 8)), 0xE8);
    QVERIFY(h.tick(path({"Features", "DVI Dual Link"}), true));
    QCOMPARE(static_cast<unsigned char>(h.image().at(Collection + 6)), 0xB9);
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(),
                            {Collection + 5, Collection + 6, Collection + 7, Collection + 8});
}

// A real TV's HDMI block (length 14) whose own length fields announce more than it holds
// (ceaHdmiAnnouncingMoreImage(), bytes 8-14 as given) is read as far as it goes and never
// written back. Each kind of row: the edit is refused, every row shows again what the block
// holds (as before the edit), the status bar says why, and every file format saves the block
// as it was.
// A block too short for its source physical address (63 03 0C 00: no payload; 64 03 0C 00 12: only
// A.B) shows the nibbles of the bytes it does not hold absent: no value, no edit, the reason in
// the tool tip. Those of the byte it holds are shown and written in place.
void tst_CeaExtDataBlockVSHDMIItem::addressBytesHeld_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<QStringList>("shown"); // A to D; "absent": shown absent
    QTest::addColumn<QString>("typedA");    // typed into A; empty: none
    QTest::addColumn<int>("byte4");         // the block's byte 4 after it

    const QString absent = QStringLiteral("absent");
    QTest::newRow("no payload") << QByteArray::fromHex("63030c00")
                                << QStringList{absent, absent, absent, absent} << QString() << 0;
    QTest::newRow("A.B only") << QByteArray::fromHex("64030c0012")
                              << QStringList{"1", "2", absent, absent} << "5" << 0x52;
}

void tst_CeaExtDataBlockVSHDMIItem::addressBytesHeld()
{
    QFETCH(QByteArray, block);
    QFETCH(QStringList, shown);
    QFETCH(QString, typedA);
    QFETCH(int, byte4);

    VyrTest::RecordingUiService ui;
    TreeHarness h(imageWith(block));
    const QStringList nibbles{"A", "B", "C", "D"};
    for (int k = 0; k < nibbles.size(); ++k) {
        const QStringList row = path({"Source Physical Address", nibbles.at(k)});
        QWidget *editor = h.widget(row);
        QVERIFY(editor);
        const bool isAbsent = shown.at(k) == QLatin1String("absent");
        QCOMPARE(editor->isEnabled(), !isAbsent);
        QCOMPARE(h.row(row)->text(2), isAbsent ? QStringLiteral("absent") : QString());
        QCOMPARE(h.valueText(row), isAbsent ? QString() : shown.at(k));
        if (isAbsent)
            QCOMPARE(h.row(row)->toolTip(0),
                     QStringLiteral("Absent: a length of %1 holds no payload byte %2")
                         .arg(block.size() - 1)
                         .arg(k / 2));
    }
    if (typedA.isEmpty()) {
        VYR_VERIFY_UNCHANGED(h.original(), h.image());
        return;
    }
    QVERIFY(h.type(path({"Source Physical Address", "A"}), typedA));
    h.settle();
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {Collection + 4});
    QCOMPARE(static_cast<unsigned char>(h.image().at(Collection + 4)), byte4);
    QCOMPARE(ui.lastStatusMessage(), QString());
    VYR_VERIFY_AS_FRESH(h);
}

// The count lists offer what the extension had room for when they were filled: once another
// block took that room, a count that needs it is refused with the reason, and the rows show what
// the block holds.
void tst_CeaExtDataBlockVSHDMIItem::countsAboveRoom_data()
{
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("refusal");

    QTest::newRow("HDMI VICs") << QStringList{"Extended Caps", "Extended HDMI VICs"} << "1"
                               << "Extended HDMI VICs refused: the CEA extension has too few free "
                                  "bytes (0 free, 1 needed)";
    QTest::newRow("3D entries") << QStringList{"Extended Caps", "Extended 3D Support"} << "1"
                                << "Extended 3D Support refused: the CEA extension has too few "
                                   "free bytes (0 free, 1 needed)";
}

void tst_CeaExtDataBlockVSHDMIItem::countsAboveRoom()
{
    QFETCH(QStringList, row);
    QFETCH(QString, count);
    QFETCH(QString, refusal);

    VyrTest::RecordingUiService ui;
    // The HDMI video part without VICs or 3D data; one byte free, which a video block takes.
    TreeHarness h(imageWith(vsdb(QByteArray::fromHex("0000200000")), 1));
    // The last of the video blocks (filler()), which holds fewer than 31 codes.
    auto *svds = qobject_cast<QComboBox *>(h.widget({Cea, Blocks, "Video Data Block[3]"}));
    QVERIFY(svds);
    VyrTest::chooseRow(svds, svds->currentIndex() + 1);
    h.settle();
    const QByteArray full = h.image();
    QVERIFY(full != h.original());
    const QStringList shown = h.shownRows();
    auto *list = qobject_cast<QComboBox *>(h.widget(path(row)));
    QVERIFY(list);
    VyrTest::chooseRow(list, list->findText(count));
    h.settle();
    VYR_VERIFY_UNCHANGED(full, h.image());
    QCOMPARE(ui.lastStatusMessage(), refusal);
    QCOMPARE(h.shownRows(), shown);
    VYR_VERIFY_AS_FRESH(h);
}

// A block that announces more bytes than its length holds takes no edit: every control of its
// rows is shown disabled, saying why, and no user action changes a byte.
void tst_CeaExtDataBlockVSHDMIItem::readOnlyWhenCut_data()
{
    QTest::addColumn<QByteArray>("fromByte8");
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<int>("child");      // the row's child, -1: the row itself
    QTest::addColumn<QString>("action"); // tick, untick, choose, type, mode, option
    QTest::addColumn<QString>("value");  // the entry, the text, or the index (mode, option)

    // Every part announced, latencies "Not Supported", 7 HDMI VICs and 31 bytes of 3D data.
    const QByteArray all = QByteArray(7, '\xFF');
    // HDMI video: 3D present, one HDMI VIC (1), 3D_LEN 5 of which 3 bytes are held: a
    // side-by-side entry for SVD 1 (detail 1) and a frame packing entry for SVD 0.
    const QByteArray entries = QByteArray::fromHex("20802501181000");
    // HDMI video: 3D present, multi 3D code 2, 3D_LEN 5 of which 4 bytes are held: the 3D
    // structure (frame packing, top-and-bottom) and the mask (SVDs 0 and 1).
    const QByteArray mask = QByteArray::fromHex("20c00500410003");
    const QString caps = QStringLiteral("Extended Caps");
    const QString multi = QStringLiteral("Multi 3D Support");
    const struct
    {
        const char *name;
        const QByteArray &bytes;
        QStringList row;
        int child;
        const char *action;
        const char *value;
    } cases[] = {
        // clang-format off
        {"DVI dual link", all, {"Features", "DVI Dual Link"}, -1, "tick", ""},
        {"deep colour", all, {"Features", "DC RGB 48bpp"}, -1, "tick", ""},
        {"content type", all, {"Flags", "CN0(Graphics)"}, -1, "untick", ""},
        {"latency state", all, {"Latency", "Video"}, -1, "choose", "No Data"},
        {"latency value", all, {"Latency", "Audio"}, -1, "choose", "Latency in ms"},
        {"interlaced latency state", all, {"Interlaced Latency", "Video"}, -1, "choose", "No Data"},
        {"address", all, {"Source Physical Address", "B"}, -1, "type", "3"},
        {"TMDS clock", all, {"Clock Rate", "Max. TMDS Clock(MHz)"}, -1, "type", "300"},
        {"features part", all, {"Features"}, -1, "untick", ""},
        {"interlaced latency part", all, {"Interlaced Latency"}, -1, "untick", ""},
        {"image size", all, {caps, "Image Size Type"}, -1, "choose", "No Data"},
        {"3D present", all, {caps, "Support Mandatory 3D Formats"}, -1, "untick", ""},
        {"multi 3D", all, {caps, multi}, -1, "choose", "No Multi 3D Support"},
        {"HDMI VIC count", entries, {caps, "Extended HDMI VICs"}, -1, "choose", "0"},
        {"HDMI VIC", entries, {caps, "Extended HDMI VICs"}, 0, "choose", "[2] 3840x2160p@25Hz"},
        {"3D entry count", entries, {caps, "Extended 3D Support"}, -1, "choose", "1"},
        {"3D entry structure", entries, {caps, "Extended 3D Support"}, 1, "option", "1"},
        {"3D entry mode", entries, {caps, "Extended 3D Support"}, 0, "mode", "0"},
        {"3D entry detail", entries, {caps, "Extended 3D Support"}, 0, "type", "5"},
        {"3D structure", mask, {caps, multi, "Supported Stereo 3D Formats", "Frame Packing"}, -1,
         "untick", ""},
        {"3D mask bit", mask, {caps, multi, "CEA Stereo 3D Modes"}, 2, "tick", ""},
        // clang-format on
    };
    for (const auto &c : cases) {
        QTest::newRow(c.name) << c.bytes << c.row << c.child << QString(c.action)
                              << QString(c.value);
    }
}

void tst_CeaExtDataBlockVSHDMIItem::readOnlyWhenCut()
{
    QFETCH(QByteArray, fromByte8);
    QFETCH(QStringList, row);
    QFETCH(int, child);
    QFETCH(QString, action);
    QFETCH(QString, value);
    const QString why = QStringLiteral("the HDMI Vendor Specific Data Block announces more bytes "
                                       "than its length of 14 holds; it is kept as it was read");
    VyrTest::RecordingUiService ui;
    TreeHarness h(VyrTest::ceaHdmiAnnouncingMoreImage(fromByte8));
    h.tree()->expandAll();
    h.settle();
    const QStringList shown = h.shownRows();
    QTreeWidgetItem *item = h.row(path(row));
    QVERIFY(item);
    if (child >= 0)
        item = item->child(child);
    QVERIFY(item);
    h.tree()->scrollToItem(item);
    QApplication::processEvents();
    QWidget *widget = h.tree()->itemWidget(item, 1);

    if (!widget) {
        // A row with a check box of its own (a bit of the 3D mask).
        QVERIFY(!(item->flags() & Qt::ItemIsUserCheckable));
    } else {
        QVERIFY(!widget->isEnabled());
        QCOMPARE(widget->toolTip(), why);
    }
    if (action == QLatin1String("tick") || action == QLatin1String("untick")) {
        if (auto *box = qobject_cast<QCheckBox *>(widget))
            VyrTest::clickButton(box);
    } else if (action == QLatin1String("type")) {
        auto *edit = widget ? widget->findChild<QLineEdit *>() : nullptr;
        if (auto *own = qobject_cast<QLineEdit *>(widget))
            edit = own;
        QVERIFY(edit);
        QVERIFY(!edit->isEnabled());
        QTest::keyClicks(edit, value);
        QTest::keyClick(edit, Qt::Key_Return);
    } else {
        auto *entry = qobject_cast<CeaExt3dWidget *>(widget);
        QComboBox *combo = action == QLatin1String("mode")     ? entry->modeComboBox()
                           : action == QLatin1String("option") ? entry->optionComboBox()
                           : qobject_cast<QComboBox *>(widget) ? qobject_cast<QComboBox *>(widget)
                                                               : widget->findChild<QComboBox *>();
        QVERIFY(combo);
        QVERIFY(!combo->isEnabled());
        QTest::keyClick(combo, Qt::Key_Down);
        QTest::keyClick(combo, Qt::Key_Up);
    }
    h.settle();

    VYR_VERIFY_UNCHANGED(h.original(), h.image());
    QCOMPARE(h.shownRows(), shown);
    QVERIFY2(ui.statusMessages().isEmpty(), qPrintable(ui.statusMessages().join('|')));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const char *suffix : {"bin", "txt", "inf", "reg"}) {
        const QString file = dir.filePath(QStringLiteral("edid.") + QLatin1String(suffix));
        const QByteArray read = savedAndReadBack(file, h.image());
        QVERIFY2(read == h.original().left(256), suffix);
        if (VyrTest::haveEdidDecode())
            QVERIFY2(VyrTest::edidDecodeChecksumsOk(read), suffix);
    }
    VYR_REQUIRE_EDID_DECODE();
}

void tst_CeaExtDataBlockVSHDMIItem::locations()
{
    TreeHarness full(imageWith(Full));
    QCOMPARE(VyrTest::locationText(full.locations(path({"Extended Caps"}))),
             QString("%1:1 %2:2").arg(Collection + 8).arg(Collection + 13));
    QCOMPARE(VyrTest::locationText(full.locations(path({"Interlaced Latency", "Audio"}))),
             QString("%1:1").arg(Collection + 12));
    TreeHarness bare(imageWith(vsdb(QByteArray::fromHex("0000200000"))));
    QCOMPARE(VyrTest::locationText(bare.locations(path({"Extended Caps"}))),
             QString("%1:1 %2:2").arg(Collection + 8).arg(Collection + 9));
    QCOMPARE(VyrTest::locationText(bare.locations(path({}))),
             QString("%1:%2").arg(Collection).arg(vsdb(QByteArray(5, '\0')).size()));
}

// The presence rows of the parts byte 8 announces light its byte (their flag is bit 7, 6 or 5
// of it) and, while the part is in the block, the part's bytes; never the bytes of another part.
void tst_CeaExtDataBlockVSHDMIItem::presenceRowLocations_data()
{
    QTest::addColumn<QByteArray>("fromByte6"); // flags byte, TMDS, byte 8 and what follows
    QTest::addColumn<QString>("group");
    QTest::addColumn<QList<int>>("spans"); // pairs of VSDB byte and length

    const QByteArray all = QByteArray::fromHex("b82de00b0b0c0c0000");
    // Latency only, then HDMI video with two HDMI VICs and two frame packing entries.
    const QByteArray noInterlaced = QByteArray::fromHex("b82da00b0b 8042 0102 0010");
    const QByteArray videoOnly = QByteArray::fromHex("b82d20 8042 0102 0010");
    const QByteArray none = QByteArray::fromHex("b82d00");
    const struct
    {
        const char *name;
        const QByteArray &bytes;
        const char *group;
        QList<int> spans;
    } cases[] = {
        {"latency, present", all, "Latency", {8, 1, 9, 2}},
        {"interlaced, present", all, "Interlaced Latency", {8, 1, 11, 2}},
        {"ext caps after both pairs", all, "Extended Caps", {8, 1, 13, 2}},
        {"interlaced, absent", noInterlaced, "Interlaced Latency", {8, 1}},
        {"ext caps with VICs and entries", noInterlaced, "Extended Caps", {8, 1, 11, 6}},
        {"latency, absent before HDMI video", videoOnly, "Latency", {8, 1}},
        {"interlaced, absent before HDMI video", videoOnly, "Interlaced Latency", {8, 1}},
        {"ext caps right after byte 8", videoOnly, "Extended Caps", {8, 1, 9, 6}},
        {"latency, nothing after byte 8", none, "Latency", {8, 1}},
        {"ext caps, nothing after byte 8", none, "Extended Caps", {8, 1}},
    };
    for (const auto &c : cases)
        QTest::newRow(c.name) << c.bytes << QString(c.group) << c.spans;
}

void tst_CeaExtDataBlockVSHDMIItem::presenceRowLocations()
{
    QFETCH(QByteArray, fromByte6);
    QFETCH(QString, group);
    QFETCH(QList<int>, spans);
    TreeHarness h(imageWith(vsdb(fromByte6)));
    QStringList expected;
    for (int i = 0; i + 1 < spans.size(); i += 2)
        expected << QStringLiteral("%1:%2").arg(Collection + spans.at(i)).arg(spans.at(i + 1));
    QCOMPARE(VyrTest::locationText(h.locations(path({group}))), expected.join(QLatin1Char(' ')));
}

// Each row of the HDMI video part lights up its own bytes (counted from the VSDB's header), with
// and without the latency pairs before them: the count byte, each HDMI VIC, the 3D structure,
// the 3D mask and each mask bit's byte, each extended 3D entry.
void tst_CeaExtDataBlockVSHDMIItem::entryRowLocations_data()
{
    QTest::addColumn<QByteArray>("latency"); // byte 8 and the latency bytes after it
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<int>("child"); // -1: the row itself
    QTest::addColumn<int>("at");    // without latency bytes
    QTest::addColumn<int>("length");

    const QStringList vics{"Extended Caps", "Extended HDMI VICs"};
    const QStringList entries{"Extended Caps", "Extended 3D Support"};
    const QStringList formats{"Extended Caps", "Multi 3D Support", "Supported Stereo 3D Formats"};
    const QStringList mask{"Extended Caps", "Multi 3D Support", "CEA Stereo 3D Modes"};
    const struct
    {
        const char *name;
        QByteArray bytes;
    } latencies[] = {{"no latency", QByteArray::fromHex("20")},
                     {"latency", QByteArray::fromHex("a00b0b")},
                     {"both latencies", QByteArray::fromHex("e00b0b0c0c")}};
    for (const auto &l : latencies) {
        const auto row = [&](const char *what) -> QTestData & {
            return QTest::addRow("%s, %s", l.name, what) << l.bytes;
        };
        row("VIC count") << vics << -1 << 10 << 1;
        row("HDMI VIC 0") << vics << 0 << 11 << 1;
        row("HDMI VIC 1") << vics << 1 << 12 << 1;
        row("3D count") << entries << -1 << 10 << 1;
        row("3D structure") << formats << -1 << 13 << 2;
        row("3D mask") << mask << -1 << 15 << 2;
        row("mask bit 0") << mask << 0 << 16 << 1;
        row("mask bit 9") << mask << 9 << 15 << 1;
        row("frame packing entry") << entries << 0 << 17 << 1;
        row("side-by-side entry") << entries << 1 << 18 << 2;
    }
}

void tst_CeaExtDataBlockVSHDMIItem::entryRowLocations()
{
    QFETCH(QByteArray, latency);
    QFETCH(QStringList, row);
    QFETCH(int, child);
    QFETCH(int, at);
    QFETCH(int, length);
    // Flags, TMDS, byte 8 and latencies, HDMI video byte (3D present, structure and mask), two
    // HDMI VICs and 3D_LEN 7: structure, mask, a frame packing entry for SVD 0 and a
    // side-by-side entry for SVD 1.
    const QByteArray payload =
        QByteArray::fromHex("b82d") + latency + QByteArray::fromHex("c047 0102 0141 0005 00 1810");
    TreeHarness h(imageWith(vsdb(payload)));
    QTreeWidgetItem *item = h.row(path(row));
    QVERIFY(item);
    if (child >= 0)
        item = item->child(child);
    auto *shown = dynamic_cast<VyrEdidItemBase *>(item);
    QVERIFY(shown);
    const int shift = latency.size() - 1;
    QCOMPARE(VyrTest::locationText(shown->GetItemLocations()),
             QStringLiteral("%1:%2").arg(Collection + at + shift).arg(length));
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
}

void tst_CeaExtDataBlockVSHDMIItem::widgetSignals()
{
    CeaExt3dWidget entry(5);
    QSignalSpy modes(&entry, &CeaExt3dWidget::modeChanged);
    QSignalSpy options(&entry, &CeaExt3dWidget::optionChanged);
    QSignalSpy values(&entry, &CeaExt3dWidget::valueChanged);
    entry.modeComboBox()->addItems({"a", "b"}); // the first insertion selects entry 0
    entry.optionComboBox()->addItem("x");
    entry.modeComboBox()->setCurrentIndex(1);
    entry.lineEdit()->setText(" 1x");
    emit entry.lineEdit()->editingFinished();
    QCOMPARE(modes.size(), 2);
    QCOMPARE(modes.at(1), QVariantList({5u, 1}));
    QCOMPARE(options.at(0), QVariantList({5u, 0}));
    QCOMPARE(values.at(0), QVariantList({5u, QString(" 1x")}));

    CeaAudioVideoWidget latency;
    QSignalSpy finished(&latency, &CeaAudioVideoWidget::editFinished);
    latency.comboBox()->addItems({"a", "b"});
    emit latency.lineEdit()->editingFinished();
    QCOMPARE(finished.size(), 2);
}

void tst_CeaExtDataBlockVSHDMIItem::samples_data()
{
    QTest::addColumn<QString>("sample");
    for (const QString &name : VyrTest::sampleNames())
        if (VyrTest::sampleImage(name).contains(QByteArray::fromHex("030c00")))
            QTest::newRow(qPrintable(name)) << name;
}

// Every real HDMI VSDB builds without a write.
void tst_CeaExtDataBlockVSHDMIItem::samples()
{
    QFETCH(QString, sample);
    TreeHarness h(VyrTest::sampleImage(sample));
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
    h.tree()->expandAll();
    h.settle();
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
}

QTEST_MAIN(tst_CeaExtDataBlockVSHDMIItem)
#include "tst_ceaextdatablockvshdmiitem.moc"
