// The DisplayID product identification item: its rows, one edit per field, and the name size
// that grows and shrinks the data block.

#include "connectwarninghandler.h"
#include "didkeptfixtures.h"
#include "edidchecks.h"
#include "edidimagebuilder.h"
#include "edidtreeharness.h"
#include "frame/vyredidinfotree.h"
#include "frame/vyredidkinds.h"
#include "items/displayid/vyrdidtreewidgetitem.h"
#include "locationtext.h"
#include "recordinguiservice.h"
#include "testskip.h"
#include "vyrtestutil.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using VyrTest::EdidImageBuilder;
using VyrTest::locationText;
using VyrTest::TreeHarness;

namespace {

const QStringList Item = {"DID Extention", "Product Identification"};

// Payload: vendor ABC, product code 0x1234, serial 0xAB, week 5, year byte, name length, name.
QByteArray productPayload(int yearByte, const QByteArray &name, int nameLength = -1)
{
    QByteArray p = QByteArray::fromHex("4142433412ab0000000500");
    p[10] = char(yearByte);
    p += char(nameLength < 0 ? name.size() : nameLength);
    return p + name;
}

// An extension section at 128: the product block from 133 (payload from 136), then a stereo
// block that moves with it, then an optional filler.
QByteArray productImage(const QByteArray &payload, int fill = 0)
{
    EdidImageBuilder b;
    b.edid14()
        .displayIdExtension()
        .displayIdDataBlock(0x00, 0, payload)
        .displayIdDataBlock(0x10, 0, QByteArray::fromHex("020001"));
    if (fill > 0)
        b.displayIdDataBlock(0x0B, 0, QByteArray(fill, 'F'));
    return b.image();
}

QStringList rowOf(const char *name)
{
    return Item + QStringList{QString::fromLatin1(name)};
}

// Return in every line editor (a spin box's own one included) of the rows below and with row that
// takes text, with nothing typed, as a user confirming each value unchanged does; then the tree
// takes the focus. Answers how many editors were confirmed.
int confirmEveryEditor(TreeHarness &h, QTreeWidgetItem *row)
{
    int confirmed = 0;
    h.tree()->scrollToItem(row);
    QApplication::processEvents();
    for (int column = 0; column < VyrEdidColumn::Count; ++column) {
        QWidget *cell = h.tree()->itemWidget(row, column);
        if (!cell)
            continue;
        QList<QLineEdit *> edits = cell->findChildren<QLineEdit *>();
        if (auto *edit = qobject_cast<QLineEdit *>(cell))
            edits.prepend(edit);
        for (QLineEdit *edit : qAsConst(edits)) {
            if (!edit->isVisible() || !edit->isEnabled() || edit->isReadOnly())
                continue;
            edit->setFocus(Qt::TabFocusReason);
            QTest::keyClick(edit, Qt::Key_End);
            QTest::keyClick(edit, Qt::Key_Return);
            h.tree()->setFocus(Qt::TabFocusReason);
            h.settle();
            ++confirmed;
        }
    }
    for (int i = 0; i < row->childCount(); ++i)
        confirmed += confirmEveryEditor(h, row->child(i));
    return confirmed;
}

} // namespace

class tst_VyrDIDProductIdBlock : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rowsShowTheFields();
    void editWritesItsField_data();
    void editWritesItsField();
    void nameSizeResizesTheBlock();
    void storedValueTakenAgain_data();
    void storedValueTakenAgain();
    void editRefused_data();
    void editRefused();
    void wrongLengthIsReadOnly();
    void wrongChecksumKeptUnlessAValueChanges_data();
    void wrongChecksumKeptUnlessAValueChanges();
};

void tst_VyrDIDProductIdBlock::initTestCase()
{
    VyrTest::installConnectWarningHandler();
}

void tst_VyrDIDProductIdBlock::rowsShowTheFields()
{
    TreeHarness h(productImage(productPayload(0x0F, "NAME")));
    const QStringList rows = {"Vendor ID",         "Product Code",      "Serial Number",
                              "Manufacturer Week", "Manufacturer Year", "Size of Product ID String",
                              "Product ID String"};
    QCOMPARE(h.childTitles(Item), rows);
    const QStringList shown = {"ABC", "1234", "ab", "5", "2015", "4", "NAME"};
    const QStringList types = {"[STR]", "[HEX]", "[HEX]", "[DEC]", "[DEC]", "[DEC]", "[STR]"};
    const QStringList where = {"136:3", "139:2", "141:4", "145:1", "146:1", "147:1", "148:4"};
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList row = Item + QStringList{rows[i]};
        QCOMPARE(h.valueText(row), shown[i]);
        QCOMPARE(h.row(row)->text(VyrEdidColumn::Type), types[i]);
        QCOMPARE(locationText(h.locations(row)), where[i]);
    }
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
}

void tst_VyrDIDProductIdBlock::editWritesItsField_data()
{
    QTest::addColumn<int>("yearByte");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("vendor") << 0x0F << "Vendor ID"
                            << "xyz" << 136 << QByteArray("XYZ");
    QTest::newRow("product code") << 0x0F << "Product Code"
                                  << "beef" << 139 << QByteArray::fromHex("efbe");
    // Unsigned: the top bit is kept.
    QTest::newRow("serial") << 0x0F << "Serial Number"
                            << "ffffffff" << 141 << QByteArray::fromHex("ffffffff");
    QTest::newRow("week") << 0x0F << "Manufacturer Week"
                          << "53" << 145 << QByteArray::fromHex("35");
    QTest::newRow("year 2016") << 0x0F << "Manufacturer Year"
                               << "2016" << 146 << QByteArray::fromHex("10");
    QTest::newRow("year 2000") << 0x0F << "Manufacturer Year"
                               << "2000" << 146 << QByteArray::fromHex("00");
    // A stored year byte of 0 shows the year it stands for, 2000, which the field takes again;
    // other edits keep it.
    QTest::newRow("year 0 kept") << 0x00 << "Manufacturer Week"
                                 << "6" << 145 << QByteArray::fromHex("0600");
    QTest::newRow("year 0 typed over") << 0x00 << "Manufacturer Year"
                                       << "2016" << 146 << QByteArray::fromHex("10");
    // The name keeps its length: longer text is cut, shorter text leaves zeros.
    QTest::newRow("name cut") << 0x0F << "Product ID String"
                              << "ABCDEFG" << 148 << QByteArray("ABCD");
    QTest::newRow("name zero-filled") << 0x0F << "Product ID String"
                                      << "AB" << 148 << QByteArray("AB\0\0", 4);
}

void tst_VyrDIDProductIdBlock::editWritesItsField()
{
    QFETCH(int, yearByte);
    QFETCH(QString, row);
    QFETCH(QString, typed);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    TreeHarness h(productImage(productPayload(yearByte, "NAME")));
    if (yearByte == 0)
        QCOMPARE(h.valueText(Item + QStringList{"Manufacturer Year"}), QStringLiteral("2000"));
    QVERIFY(h.type(Item + QStringList{row}, typed));
    h.settle();
    QCOMPARE(h.image().mid(offset, bytes.size()).toHex(), bytes.toHex());
    // The field's bytes and the section checksum behind the two blocks.
    const QList<int> allowed = VyrTest::byteRange(offset, bytes.size()) << 129 + 4 + 19 + 6;
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), allowed);
    if (VyrTest::haveEdidDecode())
        QVERIFY(VyrTest::edidDecodeChecksumsOk(h.image().left(256)));
    // The cell shows what was stored ("ABCD" of a name cut), as a fresh tree does.
    const QStringList shown = h.shownRows();
    h.rebuild();
    QCOMPARE(h.shownRows(), shown);
    VYR_REQUIRE_EDID_DECODE();
}

void tst_VyrDIDProductIdBlock::nameSizeResizesTheBlock()
{
    VyrTest::RecordingUiService ui;
    TreeHarness h(productImage(productPayload(0x0F, "NAME")));
    const QStringList size = rowOf("Size of Product ID String");

    QVERIFY(h.type(size, QStringLiteral("6")));
    h.settle();
    // Two zero name bytes; the stereo block moved up by 2, section length 25 -> 27.
    QCOMPARE(h.image().toHex(),
             productImage(productPayload(0x0F, QByteArray("NAME\0\0", 6))).toHex());
    QCOMPARE(h.valueText({"DID Extention", "General Info", "Section Size"}), QStringLiteral("27"));
    QCOMPARE(locationText(h.locations(rowOf("Product ID String"))), QStringLiteral("148:6"));
    QCOMPARE(locationText(h.locations({"DID Extention", "Stereo Display Interface"})),
             QStringLiteral("154:6"));

    QVERIFY(h.type(size, QStringLiteral("4")));
    h.settle();
    // Back to the original bytes: the freed tail is zero again.
    QCOMPARE(h.image().toHex(), h.original().toHex());
    QCOMPARE(locationText(h.locations(rowOf("Product ID String"))), QStringLiteral("148:4"));
    QVERIFY(ui.messages().isEmpty());
}

void tst_VyrDIDProductIdBlock::storedValueTakenAgain_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("other");

    QByteArray week60 = productPayload(0x0F, "NAME");
    week60[9] = char(60);
    QByteArray noVendor = productPayload(0x0F, "NAME");
    noVendor.replace(0, 3, QByteArray(3, '\0'));
    QTest::newRow("week 60") << week60 << "Manufacturer Week"
                             << "60"
                             << "10";
    QTest::newRow("vendor of zero bytes") << noVendor << "Vendor ID" << QString() << "XYZ";
    QTest::newRow("year byte 0") << productPayload(0x00, "NAME") << "Manufacturer Year"
                                 << "2000"
                                 << "2016";
}

// A value the block was read with that the field does not offer otherwise (a week beyond 54, a
// vendor of zero bytes, shown empty) is taken again once another was typed and another row
// edited, and writes the bytes it was read from.
void tst_VyrDIDProductIdBlock::storedValueTakenAgain()
{
    QFETCH(QByteArray, payload);
    QFETCH(QString, row);
    QFETCH(QString, shown);
    QFETCH(QString, other);
    VyrTest::RecordingUiService ui;
    TreeHarness h(productImage(payload));
    const QStringList path = rowOf(qPrintable(row));
    QCOMPARE(h.valueText(path), shown);
    QVERIFY(h.type(path, other));
    h.settle();
    QVERIFY(h.image() != h.original());
    QVERIFY(h.type(rowOf("Product Code"), QStringLiteral("beef")));
    h.settle();
    QVERIFY(h.type(path, shown));
    h.settle();
    QVERIFY2(ui.statusMessages().isEmpty(), qPrintable(ui.statusMessages().join('|')));
    QCOMPARE(h.valueText(path), shown);
    // The product code and the section checksum behind the two blocks.
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {139, 140, 129 + 4 + 19 + 6});
    VYR_VERIFY_AS_FRESH(h);
}

void tst_VyrDIDProductIdBlock::editRefused_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("status");

    const QString size = QStringLiteral("Size of Product ID String");
    const QString noRoom = QStringLiteral(
        "Size of Product ID String 6 refused: the section has no room for 2 more byte(s).");
    // 19 + 6 + 3 + 93 = 121: the wrapped section is full.
    QTest::newRow("section full") << productImage(productPayload(0x0F, "NAME"), 93) << size << "6"
                                  << noRoom;
    QTest::newRow("one byte too many")
        << productImage(productPayload(0x0F, "NAME"), 92) << size << "6" << noRoom;
    // No more than the name field holds, and nothing but a number.
    QTest::newRow("longer than the name field")
        << productImage(productPayload(0x0F, "NAME")) << size << "237"
        << "Size of Product ID String 237 refused: 0-236";
    QTest::newRow("no number") << productImage(productPayload(0x0F, "NAME")) << size << "4a"
                               << "Size of Product ID String 4a refused: 0-236";
    // Bytes of their own behind the section leave no room.
    QTest::newRow("bytes kept behind the section")
        << VyrTest::blockMapAndKeptProductImage() << size << "3"
        << "Size of Product ID String 3 refused: the section has no room for 3 more byte(s). "
           "Bytes 405-409 after the DisplayID section hold data of their own and are kept; 0 "
           "byte(s) are free.";
    // A week beyond 54 or an empty vendor ID that the block was not read with.
    QTest::newRow("week beyond 54")
        << productImage(productPayload(0x0F, "NAME")) << "Manufacturer Week"
        << "60"
        << "Manufacturer Week 60 refused: 0-54";
    QTest::newRow("vendor emptied") << productImage(productPayload(0x0F, "NAME")) << "Vendor ID"
                                    << ""
                                    << "Vendor ID (empty) refused: 3 letters";
    // An empty entry is no number.
    QTest::newRow("product code emptied")
        << productImage(productPayload(0x0F, "NAME")) << "Product Code"
        << ""
        << "Product Code (empty) refused: 1 to 4 hexadecimal "
           "digits";
    QTest::newRow("serial number emptied")
        << productImage(productPayload(0x0F, "NAME")) << "Serial Number"
        << ""
        << "Serial Number (empty) refused: 1 to 8 "
           "hexadecimal digits";
}

// A refused edit writes nothing, says why in the status bar (no box) and the row shows the stored
// value again.
void tst_VyrDIDProductIdBlock::editRefused()
{
    QFETCH(QByteArray, image);
    QFETCH(QString, row);
    QFETCH(QString, typed);
    QFETCH(QString, status);
    VyrTest::RecordingUiService ui;
    TreeHarness h(image);
    const QStringList path = rowOf(qPrintable(row));
    const QString shown = h.valueText(path);
    QVERIFY(h.type(path, typed));
    h.settle();
    QCOMPARE(ui.statusMessages(), QStringList{status});
    QVERIFY(ui.messages().isEmpty());
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
    QCOMPARE(h.valueText(path), shown);
}

void tst_VyrDIDProductIdBlock::wrongLengthIsReadOnly()
{
    // A name length of 6 over 4 name bytes: the model would write past the name.
    TreeHarness h(productImage(productPayload(0x0F, "NAME", 6)));
    auto *edit = qobject_cast<QLineEdit *>(h.widget(rowOf("Manufacturer Week")));
    QVERIFY(edit);
    QVERIFY(edit->isReadOnly());
    h.type(rowOf("Manufacturer Week"), QStringLiteral("9"));
    h.settle();
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
}

// A section whose checksum came wrong: confirming or leaving a field unchanged writes no byte,
// the wrong checksums stay, in every kind of data block; a changed value writes the section
// checksum and, in an EDID block, the block checksum as its bytes now call for.
void tst_VyrDIDProductIdBlock::wrongChecksumKeptUnlessAValueChanges_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<int>("given");
    QTest::addColumn<QStringList>("item"); // the data block's item
    QTest::addColumn<QString>("row");      // the row typed into; empty: every editor visited
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("leave");
    QTest::addColumn<QList<int>>("changed"); // the field's byte, then the checksums written

    const QByteArray wrapped = VyrTest::wrongWrappedChecksumImage();
    const QByteArray base = VyrTest::wrongBaseChecksumImage();
    const int enter = int(TreeHarness::Leave::Enter);
    const int focusOut = int(TreeHarness::Leave::FocusOut);
    const QStringList inBlock{"DID Extention", "Product Identification"};
    const QStringList inBase{"DID Base Block", "Product Identification"};
    const QString week = QStringLiteral("Manufacturer Week");
    QTest::newRow("EDID block, week confirmed")
        << wrapped << 256 << inBlock << week << "11" << enter << QList<int>();
    QTest::newRow("EDID block, week left")
        << wrapped << 256 << inBlock << week << "11" << focusOut << QList<int>();
    QTest::newRow("EDID block, week changed")
        << wrapped << 256 << inBlock << week << "12" << enter << QList<int>{145, 148, 255};
    QTest::newRow("base section, week confirmed")
        << base << 256 << inBase << week << "11" << enter << QList<int>();
    QTest::newRow("base section, week changed")
        << base << 256 << inBase << week << "12" << enter << QList<int>{16, 19};

    // One data block of each kind the tree edits through text and number cells, its fields as
    // real displays hold them, in an EDID block whose section checksum is one too high: Return on
    // every editor of the block. (The VESA and CTA-861 timing bitmaps are edited by their boxes
    // alone, each tick a change; Type IV codes, transfer characteristics and the stereo
    // interface are shown, not edited.)
    struct Kind
    {
        const char *title;
        int tag;
        int revision;
        const char *payload;
    };
    const Kind kinds[] = {
        {"Product Identification", 0x00, 0, "4c4744da0400000000000f054b57483347"},
        {"Display Parameters", 0x01, 0, "b414a40b8007380481784d77"},
        {"Color Characteristics", 0x02, 0, "219a3956123456abcdef"},
        {"Type I Timing", 0x03, 0, "273c00847f07170157802b0037042c0003800400"},
        {"Type II Timing", 0x04, 0, "19360008ef265337041e24"},
        {"Type III Timing", 0x05, 0, "94ef3b027f4a"},
        {"Video Timing Range Limits", 0x09, 0, "1027003075001e5aa000304b230040"},
        {"Product Serial Number", 0x0A, 0, "41424331323334"},
        {"General Purpose ASCII String", 0x0B, 0, "48656c6c6f"},
        {"Display Device Data", 0x0C, 0, "100b7f0737047800012c2c871e"},
        {"Interface Power Sequencing", 0x0D, 0, "0a54148a7200"},
        {"Display Interface", 0x0F, 0, "14123f07010113001f07"},
    };
    for (const Kind &kind : kinds) {
        QByteArray image =
            EdidImageBuilder()
                .edid14()
                .displayIdExtension()
                .displayIdDataBlock(kind.tag, kind.revision, QByteArray::fromHex(kind.payload))
                .image();
        // The section checksum behind the data block, one too high; the block checksum matches.
        const int checksum = 129 + 4 + quint8(image.at(130));
        image[checksum] = char(quint8(image.at(checksum)) + 1);
        VyrTest::fixChecksum(image, 128);
        QTest::newRow(qPrintable(QStringLiteral("%1, every editor confirmed").arg(kind.title)))
            << image << 256 << QStringList{"DID Extention", QString::fromLatin1(kind.title)}
            << QString() << QString() << enter << QList<int>();
    }
}

void tst_VyrDIDProductIdBlock::wrongChecksumKeptUnlessAValueChanges()
{
    QFETCH(QByteArray, image);
    QFETCH(int, given);
    QFETCH(QStringList, item);
    QFETCH(QString, row);
    QFETCH(QString, typed);
    QFETCH(int, leave);
    QFETCH(QList<int>, changed);
    VyrTest::RecordingUiService ui;
    TreeHarness h(image, {}, given);
    QVERIFY(h.row(item));
    if (row.isEmpty()) {
        QVERIFY(confirmEveryEditor(h, h.row(item)) > 0);
    } else {
        QVERIFY(h.type(item + QStringList{row}, typed, TreeHarness::Leave(leave)));
    }
    h.settle();
    QVERIFY2(ui.statusMessages().isEmpty(), qPrintable(ui.statusMessages().join('|')));
    if (changed.isEmpty()) {
        VYR_VERIFY_UNCHANGED(h.original(), h.image());
    } else {
        QCOMPARE(VyrTest::changedBytes(h.original(), h.image()), changed);
        QCOMPARE(quint8(h.image().at(changed.first())), quint8(typed.toInt()));
        // The section's checksum, and the EDID block's, as the bytes now call for.
        const QByteArray edited = h.image();
        const int section = item.first() == QLatin1String("DID Extention") ? 129 : 0;
        const auto *bytes = reinterpret_cast<const unsigned char *>(edited.constData());
        QVERIFY(VyrTest::sumsToZero(bytes + section, 20));
        if (section != 0)
            QVERIFY(VyrTest::checksumOk(edited, 128));
    }
    VYR_VERIFY_AS_FRESH(h);
}

QTEST_MAIN(tst_VyrDIDProductIdBlock)
#include "tst_vyrdidproductidblock.moc"
