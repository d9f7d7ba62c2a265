// Data blocks without an item of their own, edited as raw bytes: the length list, the vendor
// identifier row of the vendor-specific kinds and the hexadecimal byte rows.

#include "ceatestsupport.h"
#include "ceavendorfixtures.h"
#include "connectwarninghandler.h"
#include "edidchecks.h"
#include "edidtreeharness.h"
#include "frame/vyredidinfotree.h"
#include "locationtext.h"
#include "recordinguiservice.h"
#include "testskip.h"
#include "vyrtestutil.h"

#include <QApplication>
#include <QComboBox>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeWidgetItem>

using CeaTest::Blocks;
using CeaTest::byteAt;
using CeaTest::Cea;
using CeaTest::dataBlockPath;
using VyrTest::TreeHarness;

class tst_CeaExtDataBlockGenericItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rows_data();
    void rows();
    void byteEdit_data();
    void byteEdit();
    void vendorIdEdit();
    void shrinkThenGrow();
    void refusedResize();
    void leastLength_data();
    void leastLength();
    void lengthOfKind_data();
    void lengthOfKind();
    void lengthReadWithOfferedAgain_data();
    void lengthReadWithOfferedAgain();
    void kindChanges_data();
    void kindChanges();
    void lengthsKeepTheKind_data();
    void lengthsKeepTheKind();
    void absentVendorId_data();
    void absentVendorId();
};

void tst_CeaExtDataBlockGenericItem::initTestCase()
{
    VyrTest::installConnectWarningHandler();
}

// The collection starts at image byte 132.
void tst_CeaExtDataBlockGenericItem::rows_data()
{
    QTest::addColumn<QByteArray>("collection");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("children");
    QTest::addColumn<QString>("firstValue");
    QTest::addColumn<QString>("firstLocation");

    QTest::newRow("vendor specific (7)")
        << QByteArray::fromHex("6546d0000a05") << "Vendor Specific Data"
        << QStringList{"Vendor IEEE ID", "Byte 0", "Byte 1"} << "0X00D046"
        << "133:3";
    QTest::newRow("vendor video (8)")
        << QByteArray::fromHex("e501563412ab") << "Vendor Specific Video Data"
        << QStringList{"Vendor IEEE ID", "Byte 0"} << "0X123456"
        << "133:4";
    QTest::newRow("vendor audio (9)")
        << QByteArray::fromHex("e411214365") << "Vendor Specific Audio Data"
        << QStringList{"Vendor IEEE ID"} << "0X654321"
        << "133:4";
    QTest::newRow("VESA DTC (10)") << QByteArray::fromHex("a20fa5") << "VESA DTC Data"
                                   << QStringList{"Byte 0", "Byte 1"} << "F"
                                   << "133:1";
    QTest::newRow("HDMI audio (15)") << QByteArray::fromHex("e31201ff") << "HDMI Audio Data"
                                     << QStringList{"Byte 0", "Byte 1"} << "1"
                                     << "134:1";
}

void tst_CeaExtDataBlockGenericItem::rows()
{
    QFETCH(QByteArray, collection);
    QFETCH(QString, title);
    QFETCH(QStringList, children);
    QFETCH(QString, firstValue);
    QFETCH(QString, firstLocation);

    TreeHarness h(CeaTest::imageWithCollection(collection));
    QCOMPARE(h.childTitles(dataBlockPath({title})), children);
    QCOMPARE(h.valueText(dataBlockPath({title, children.first()})), firstValue);
    QCOMPARE(VyrTest::locationText(h.locations(dataBlockPath({title, children.first()}))),
             firstLocation);
    QCOMPARE(h.row(dataBlockPath({title, children.first()}))->type(), 1114);
    const int payload = children.count() - (children.first() == "Vendor IEEE ID" ? 1 : 0);
    QCOMPARE(h.valueText(dataBlockPath({title})), QStringLiteral("%1 bytes").arg(payload));
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
}

// A byte row takes a hexadecimal number and keeps its low 8 bits; other text writes nothing.
// Either way the row then shows what is stored.
void tst_CeaExtDataBlockGenericItem::byteEdit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("refusal"); // the status bar's text

    const QString accepted =
        QStringLiteral("refused: a hexadecimal number of up to 16 bits; its low 8 bits are stored");
    QTest::newRow("two digits") << "5a" << 0x5a << "5A" << QString();
    QTest::newRow("one digit") << "7" << 0x07 << "7" << QString();
    QTest::newRow("three digits") << "1FF" << 0xff << "FF" << QString();
    QTest::newRow("negative") << "-1" << 0xff << "FF" << QString();
    QTest::newRow("prefix") << "0x3c" << 0x3c << "3C" << QString();
    QTest::newRow("not a number") << "zz" << 0x12 << "12"
                                  << "Byte 0 zz " + accepted;
    QTest::newRow("beyond 16 bits") << "12345" << 0x12 << "12"
                                    << "Byte 0 12345 " + accepted;
}

void tst_CeaExtDataBlockGenericItem::byteEdit()
{
    QFETCH(QString, typed);
    QFETCH(int, stored);
    QFETCH(QString, shown);
    QFETCH(QString, refusal);

    VyrTest::RecordingUiService ui;
    TreeHarness h(CeaTest::imageWithCollection(QByteArray::fromHex("a21234")));
    const QStringList path = dataBlockPath({"VESA DTC Data", "Byte 0"});
    QVERIFY(h.type(path, typed));
    if (stored == 0x12)
        VYR_VERIFY_UNCHANGED(h.original(), h.image());
    else
        VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {133});
    QCOMPARE(byteAt(h.image(), 133), stored);
    QCOMPARE(h.valueText(path), shown);
    QCOMPARE(ui.lastStatusMessage(), refusal);
    VYR_VERIFY_AS_FRESH(h);
}

void tst_CeaExtDataBlockGenericItem::vendorIdEdit()
{
    TreeHarness h(CeaTest::imageWithCollection(QByteArray::fromHex("6546d0000a05")));
    const QStringList path = dataBlockPath({"Vendor Specific Data", "Vendor IEEE ID"});
    QVERIFY(h.type(path, "0x123456"));
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {133, 134, 135});
    QCOMPARE(h.image().mid(133, 3), QByteArray::fromHex("563412"));
    QCOMPARE(h.valueText(path), "0X123456");
}

// Bytes cut off do not come back when the block grows again after another edit; the length set
// straight back to the one before the cut gives them back. (A VESA video data block: a VESA DTC
// block may not shrink below its 7 bytes.)
void tst_CeaExtDataBlockGenericItem::shrinkThenGrow()
{
    TreeHarness h(CeaTest::imageWithCollection(QByteArray::fromHex("e403112233")));
    const QStringList block = dataBlockPath({"VESA Video Data"});
    QVERIFY(h.choose(block, "1 bytes"));
    h.settle();
    QCOMPARE(h.image().mid(132, 3), QByteArray::fromHex("e20311"));
    QCOMPARE(h.childTitles(block), QStringList{"Byte 0"});
    // The way back of the last step (2 bytes to 1) gives back the byte it cut.
    QVERIFY(h.choose(block, "2 bytes"));
    h.settle();
    QCOMPARE(h.image().mid(132, 4), QByteArray::fromHex("e3031122"));
    VYR_VERIFY_AS_FRESH(h);
    QVERIFY(h.choose(block, "1 bytes"));
    h.settle();
    QVERIFY(h.type(dataBlockPath({"VESA Video Data", "Byte 0"}), "5"));
    h.settle();
    QVERIFY(h.choose(block, "3 bytes"));
    h.settle();
    QCOMPARE(h.image().mid(132, 5), QByteArray::fromHex("e403050000"));
    QCOMPARE(h.childTitles(block), QStringList({"Byte 0", "Byte 1", "Byte 2"}));
    QCOMPARE(h.valueText(dataBlockPath({"VESA Video Data", "Byte 2"})), "0");
}

// Two free bytes: the first block takes them, so the second block's offer of two more bytes
// (made when there was room) is refused by the block object, and the status bar says why. The
// second block then shows its stored length and rows once.
void tst_CeaExtDataBlockGenericItem::refusedResize()
{
    VyrTest::RecordingUiService ui;
    const QByteArray collection = QByteArray::fromHex("e212aa"   // HDMI audio, 1 byte
                                                      "e3033344" // VESA video, 2 bytes
                                                      "83010000" // speakers
                                                      "4101");   // video, one SVD
    const QByteArray image =
        CeaTest::baseBlock()
        + CeaTest::makeExt(4u + static_cast<unsigned>(collection.size()), 0, collection, 6);
    TreeHarness h(image);
    QVERIFY(h.choose(dataBlockPath({"HDMI Audio Data"}), "3 bytes"));
    h.settle();
    const QByteArray afterFirst = h.image();
    QCOMPARE(afterFirst.mid(132, 4), QByteArray::fromHex("e412aa00"));
    const QStringList second = dataBlockPath({"VESA Video Data"});
    auto *count = qobject_cast<QComboBox *>(h.widget(second));
    QVERIFY(count);
    QVERIFY(count->findText("4 bytes") > 0);
    count->setCurrentIndex(count->findText("4 bytes"));
    h.settle();
    VYR_VERIFY_UNCHANGED(afterFirst, h.image());
    QCOMPARE(h.childTitles(second), QStringList({"Byte 0", "Byte 1"}));
    QCOMPARE(h.valueText(second), "2 bytes");
    QCOMPARE(ui.lastStatusMessage(),
             QStringLiteral("VESA Video Data refused: the CEA extension has too few free bytes (0 "
                            "free, 2 needed)"));
    VYR_VERIFY_AS_FRESH(h);
}

// The length list offers the lengths that can be chosen: none below the least size of the
// block's kind (its OUI, its fixed part) but a stored length that is shorter, and for a kind of a
// few lengths only those and the length read.
void tst_CeaExtDataBlockGenericItem::leastLength_data()
{
    QTest::addColumn<QByteArray>("collection");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("offered"); // the first entries that can be chosen

    QTest::newRow("sink capability")
        << QByteArray::fromHex("e57901780000") << "Data Block (Tag 7, Extended Tag 121)"
        << QStringList{"2 bytes", "3 bytes", "4 bytes"};
    QTest::newRow("vendor audio") << QByteArray::fromHex("e411010000")
                                  << "Vendor Specific Audio Data"
                                  << QStringList{"0 bytes", "1 bytes", "2 bytes"};
    QTest::newRow("vendor audio without OUI")
        << QByteArray::fromHex("e2110100") << "Vendor Specific Audio Data"
        << QStringList{"1 of 3 IEEE ID bytes", "0 bytes", "1 bytes"};
    QTest::newRow("vendor specific without OUI")
        << QByteArray::fromHex("6101") << "Vendor Specific Data"
        << QStringList{"1 of 3 IEEE ID bytes", "0 bytes", "1 bytes"};
    // A VESA DTC block holds 7, 15 or 31 bytes: no other length is offered.
    QTest::newRow("VESA DTC") << QByteArray::fromHex("a70fa5000000000000") << "VESA DTC Data"
                              << QStringList{"7 bytes", "15 bytes", "31 bytes"};
    // Read with 8 bytes, which its kind does not have: the length it was read with is offered.
    QTest::newRow("VESA DTC of 8 bytes")
        << QByteArray::fromHex("a80fa5112233445566") << "VESA DTC Data"
        << QStringList{"7 bytes", "8 bytes", "15 bytes", "31 bytes"};
}

void tst_CeaExtDataBlockGenericItem::leastLength()
{
    QFETCH(QByteArray, collection);
    QFETCH(QString, title);
    QFETCH(QStringList, offered);

    TreeHarness h(CeaTest::imageWithCollection(collection));
    auto *lengths = qobject_cast<QComboBox *>(h.widget(dataBlockPath({title})));
    QVERIFY(lengths);
    QStringList first;
    const auto *rows = qobject_cast<const QStandardItemModel *>(lengths->model());
    QVERIFY(rows);
    for (int k = 0; k < lengths->count(); ++k) {
        QVERIFY2(rows->item(k)->isEnabled(), qPrintable(lengths->itemText(k)));
        if (first.size() < offered.size())
            first << lengths->itemText(k);
    }
    QCOMPARE(first, offered);
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
}

// A kind of a few lengths only takes one of them: the list offers no other, and the one chosen
// is written.
void tst_CeaExtDataBlockGenericItem::lengthOfKind_data()
{
    QTest::addColumn<QString>("length");
    QTest::addColumn<QByteArray>("written"); // the block after the choice; empty: not offered
    QTest::newRow("14 bytes not offered") << "14 bytes" << QByteArray();
    QTest::newRow("8 bytes not offered") << "8 bytes" << QByteArray();
    QTest::newRow("30 bytes not offered") << "30 bytes" << QByteArray();
    QTest::newRow("15 bytes taken")
        << "15 bytes" << QByteArray::fromHex("af0fa5" + QByteArray(26, '0'));
}

void tst_CeaExtDataBlockGenericItem::lengthOfKind()
{
    QFETCH(QString, length);
    QFETCH(QByteArray, written);
    VyrTest::RecordingUiService ui;
    TreeHarness h(CeaTest::imageWithCollection(QByteArray::fromHex("a70fa5000000000000")));
    const QStringList block = dataBlockPath({"VESA DTC Data"});
    auto *lengths = qobject_cast<QComboBox *>(h.widget(block));
    QVERIFY(lengths);
    if (written.isEmpty()) {
        QCOMPARE(lengths->findText(length), -1);
        return;
    }
    QVERIFY(lengths->findText(length) > 0);
    lengths->setCurrentIndex(lengths->findText(length));
    h.settle();
    QCOMPARE(h.image().mid(132, written.size()), written);
    QVERIFY2(ui.statusMessages().isEmpty(), qPrintable(ui.statusMessages().join('|')));
    VYR_VERIFY_AS_FRESH(h);
}

void tst_CeaExtDataBlockGenericItem::lengthReadWithOfferedAgain_data()
{
    QTest::addColumn<QByteArray>("collection");
    QTest::addColumn<QString>("read");         // the length the block was read with
    QTest::addColumn<QByteArray>("shortened"); // block bytes 132-140 once 7 bytes are chosen
    QTest::addColumn<QByteArray>("edited");    // the same after byte 0 typed and read length back
    QTest::addColumn<QList<int>>("changed");   // the image bytes that edit left changed

    QTest::newRow("8 bytes") << QByteArray::fromHex("a80fa5112233445566") << "8 bytes"
                             << QByteArray("a70fa5112233445500") << QByteArray("a810a5112233445500")
                             << QList<int>{133, 140};
    // Below the least length of its kind: taken all the same, as read.
    QTest::newRow("no byte") << QByteArray::fromHex("a0") << "0 bytes"
                             << QByteArray("a70000000000000000") << QByteArray("a00000000000000000")
                             << QList<int>();
}

// A VESA DTC block read with a length its kind does not have: once another length is chosen, the
// length it was read with stays offered. Chosen straight back it gives the image back; after
// another edit the block takes its length again, as the edit left its bytes.
void tst_CeaExtDataBlockGenericItem::lengthReadWithOfferedAgain()
{
    QFETCH(QByteArray, collection);
    QFETCH(QString, read);
    QFETCH(QByteArray, shortened);
    QFETCH(QByteArray, edited);
    QFETCH(QList<int>, changed);
    VyrTest::RecordingUiService ui;
    TreeHarness h(CeaTest::imageWithCollection(collection));
    const QStringList block = dataBlockPath({"VESA DTC Data"});
    QCOMPARE(h.valueText(block), read);
    QVERIFY(h.choose(block, "7 bytes"));
    h.settle();
    QCOMPARE(h.image().mid(132, 9).toHex(), shortened);
    QVERIFY(h.choose(block, read));
    h.settle();
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
    VYR_VERIFY_AS_FRESH(h);

    QVERIFY(h.choose(block, "7 bytes"));
    h.settle();
    QVERIFY(h.type(dataBlockPath({"VESA DTC Data", "Byte 0"}), "10"));
    h.settle();
    QVERIFY(h.choose(block, read));
    h.settle();
    QCOMPARE(h.image().mid(132, 9).toHex(), edited);
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), changed);
    QVERIFY2(ui.statusMessages().isEmpty(), qPrintable(ui.statusMessages().join('|')));
    VYR_VERIFY_AS_FRESH(h);
}

// An edit that makes a data block another kind (an IEEE OUI typed) builds the block's item anew,
// and one that gives it an OUI of no kind of its own keeps its title: the tree then shows
// what a tree built afresh from the bytes shows (ceaVendorKindImage()).
void tst_CeaExtDataBlockGenericItem::kindChanges_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("action"); // type, choose
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("at");           // the first image byte of the edited block
    QTest::addColumn<QByteArray>("bytes"); // its bytes after the edit
    QTest::addColumn<QString>("title");    // its item's title after the edit

    const QString hdmi = QStringLiteral("HDMI Vendor Specific Data Block");
    QTest::newRow("HDMI OUI typed")
        << QStringList{"Vendor Specific Data[0]", "Vendor IEEE ID"} << "type"
        << "0X000C03" << 132 << QByteArray::fromHex("66030c00010203") << hdmi;
    QTest::newRow("another OUI taken in by a length of 0 after it")
        << QStringList{"Vendor Specific Data[2]"} << "choose"
        << "0 bytes" << 142 << QByteArray::fromHex("63030000") << "Vendor Specific Data";
}

void tst_CeaExtDataBlockGenericItem::kindChanges()
{
    QFETCH(QStringList, path);
    QFETCH(QString, action);
    QFETCH(QString, value);
    QFETCH(int, at);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, title);

    VyrTest::RecordingUiService ui;
    TreeHarness h(VyrTest::ceaVendorKindImage());
    h.tree()->expandAll();
    const int blocks = h.row({Cea, Blocks})->childCount();
    if (action == QLatin1String("type")) {
        QVERIFY(h.type(dataBlockPath(path), value));
    } else {
        // A length that takes in an OUI leaves no payload byte: the list then starts at 0 bytes
        // and shows that, so what the harness answers is not asked.
        QVERIFY(h.widget(dataBlockPath(path)));
        h.choose(dataBlockPath(path), value);
    }
    h.settle();
    QCOMPARE(h.image().mid(at, bytes.size()).toHex(), bytes.toHex());
    const QByteArray written = h.image().left(256);
    QCOMPARE(ui.lastStatusMessage(), QString());
    // The block keeps its place among the data blocks, shown by the item of its kind.
    QTreeWidgetItem *list = h.row({Cea, Blocks});
    QCOMPARE(list->childCount(), blocks);
    int index = 0;
    while (index < blocks && h.locationsOf(list->child(index)).value(0).offset != unsigned(at))
        ++index;
    QVERIFY(index < blocks);
    QCOMPARE(list->child(index)->text(0), title);
    VYR_VERIFY_AS_FRESH(h);
    VYR_REQUIRE_EDID_DECODE();
    QVERIFY(VyrTest::edidDecodeChecksumsOk(written));
}

void tst_CeaExtDataBlockGenericItem::lengthsKeepTheKind_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("at");              // the first image byte of the block
    QTest::addColumn<QStringList>("offered"); // every entry of its length list
    QTest::addColumn<QByteArray>("bytes");    // its bytes after Down

    QTest::newRow("two IEEE ID bytes that a zero completes to HDMI")
        << "Vendor Specific Data[1]" << 139 << QStringList{"2 of 3 IEEE ID bytes"}
        << QByteArray::fromHex("62030c");
    QTest::newRow("tag 7 without its extended tag")
        << "Data Block (Tag 7)" << 155 << QStringList{"0 bytes"} << QByteArray::fromHex("e0");
}

// A length list offers no length whose bytes read as another kind (the HDMI IEEE OUI completed
// by zeros, a zero extended tag): Down on it changes nothing, and the list keeps its row, its
// length and the focus.
void tst_CeaExtDataBlockGenericItem::lengthsKeepTheKind()
{
    QFETCH(QString, title);
    QFETCH(int, at);
    QFETCH(QStringList, offered);
    QFETCH(QByteArray, bytes);

    VyrTest::RecordingUiService ui;
    TreeHarness h(VyrTest::ceaVendorKindImage());
    const QStringList block = dataBlockPath({title});
    auto *lengths = qobject_cast<QComboBox *>(h.widget(block));
    QVERIFY(lengths);
    QStringList entries;
    for (int k = 0; k < lengths->count(); ++k)
        entries << lengths->itemText(k);
    QCOMPARE(entries, offered);
    lengths->setFocus(Qt::TabFocusReason);
    QTest::keyClick(lengths, Qt::Key_Down);
    h.settle();
    QCOMPARE(h.image().mid(at, bytes.size()).toHex(), bytes.toHex());
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
    QCOMPARE(h.widget(block), lengths);
    QCOMPARE(QApplication::focusWidget(), lengths);
    QCOMPARE(lengths->currentText(), offered.constLast());
    QCOMPARE(ui.lastStatusMessage(), QString());
}

// Vendor-specific blocks too short for their IEEE OUI (ceaVendorKindImage()) show the vendor
// IEEE ID row absent: no value, no edit, the reason in its tool tip. The bytes they hold are
// shown and edited as their bytes.
void tst_CeaExtDataBlockGenericItem::absentVendorId_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("length");
    QTest::addColumn<QStringList>("bytes"); // what the byte rows show

    QTest::newRow("vendor, length 2") << "Vendor Specific Data[1]" << 2 << QStringList{"3", "C"};
    QTest::newRow("vendor, length 1") << "Vendor Specific Data[2]" << 1 << QStringList{"3"};
    QTest::newRow("vendor video, length 2")
        << "Vendor Specific Video Data" << 2 << QStringList{"D8"};
    QTest::newRow("vendor audio, length 3")
        << "Vendor Specific Audio Data" << 3 << QStringList{"D8", "5D"};
}

void tst_CeaExtDataBlockGenericItem::absentVendorId()
{
    QFETCH(QString, title);
    QFETCH(int, length);
    QFETCH(QStringList, bytes);

    TreeHarness h(VyrTest::ceaVendorKindImage());
    const QStringList id = dataBlockPath({title, "Vendor IEEE ID"});
    QWidget *editor = h.widget(id);
    QVERIFY(editor);
    QVERIFY(!editor->isEnabled());
    QCOMPARE(h.valueText(id), QString());
    QCOMPARE(h.row(id)->text(2), QStringLiteral("absent"));
    QCOMPARE(h.row(id)->toolTip(0),
             QStringLiteral("Absent: a length of %1 holds no vendor IEEE ID").arg(length));
    QStringList shown;
    for (int k = 0; k < bytes.size(); ++k)
        shown << h.valueText(dataBlockPath({title, QStringLiteral("Byte %1").arg(k)}));
    QCOMPARE(shown, bytes);
    // Nothing can be typed into it.
    QVERIFY(!h.type(id, QStringLiteral("0X000C03")));
    h.settle();
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
    QCOMPARE(h.valueText(id), QString());
}

QTEST_MAIN(tst_CeaExtDataBlockGenericItem)
#include "tst_ceaextdatablockgenericitem.moc"
