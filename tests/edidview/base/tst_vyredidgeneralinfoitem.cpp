/*
 * Checks the General Info rows of the base block tree: each shows its bytes of an image built in
 * memory (vendor and product bytes 8 to 17, version 18 and 19, extension count 126, checksum 127).
 * Typing into a row writes only that field's bytes. Refused text writes nothing and leaves one
 * status message, and selecting a row highlights its bytes. Each case builds a TreeHarness over an
 * image, acts through it and then compares the harness image with the original byte by byte.
 * Data-driven cases pair a _data method that adds columns and rows with the method that fetches
 * them.
 */
#include "connectwarninghandler.h"
#include "edgefixtures.h"
#include "edidchecks.h"
#include "edidimagebuilder.h"
#include "edidtreeharness.h"
#include "recordinguiservice.h"

#include <QLineEdit>
#include <QTest>
#include <QTreeWidgetItem>

using VyrTest::EdidImageBuilder;
using VyrTest::TreeHarness;

namespace {

// Path of the group from the top of the tree; rowPath appends one row title to it.
const QStringList Group{"Base Block", "General Info"};

QStringList rowPath(const QString &title)
{
    return Group + QStringList{title};
}

// Manufacturer "AAA", product 1234, serial FFFFFFFF, week 10, year 2015.
QByteArray identifiedImage(bool edid14)
{
    // Worked bytes: 0x0421 is 0 00001 00001 00001, the letter codes 1, 1, 1 in five bits each.
    // Product and serial are little-endian, so 34 12 reads 0x1234. The year byte 0x19 = 25 counts
    // from 1990, giving 2015.
    return (edid14 ? EdidImageBuilder().edid14() : EdidImageBuilder().edid13())
        .patch(8, {0x04, 0x21, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF, 10, 0x19})
        .image();
}

QString checksumText(const QByteArray &image)
{
    // Byte 127 as two upper-case hex digits, for example 0x0A as "0A", the form both the checksum
    // row and the hex view are compared against.
    return QStringLiteral("%1").arg(quint8(image.at(127)), 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

class tst_VyrEdidGeneralInfoItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rowsShowTheBlock_data();
    void rowsShowTheBlock();
    void manufacturerTextStopsAtZeroCode();
    void editsWriteTheirBytes_data();
    void editsWriteTheirBytes();
    void refusedTextWritesNothing_data();
    void refusedTextWritesNothing();
    void storedValueTakenAgain_data();
    void storedValueTakenAgain();
    void emptyManufacturerTakesNoOtherShortText();
    void reservedVendorBitStays();
    void yearEditRefreshesChecksumAndHexView();
    void checksumFollowsEditsOfOtherGroups();
    void highlights_data();
    void highlights();
};

void tst_VyrEdidGeneralInfoItem::initTestCase()
{
    VyrTest::installConnectWarningHandler();
}

void tst_VyrEdidGeneralInfoItem::rowsShowTheBlock_data()
{
    // Each case runs once per version, so the version row and every type tag are checked under
    // both.
    QTest::addColumn<bool>("edid14");
    QTest::newRow("EDID 1.3") << false;
    QTest::newRow("EDID 1.4") << true;
}

void tst_VyrEdidGeneralInfoItem::rowsShowTheBlock()
{
    QFETCH(bool, edid14);
    TreeHarness h(identifiedImage(edid14));
    // Titles are matched verbatim, spelling included, since rows are found by title.
    const QStringList titles{"Version",     "ManufName",   "Product Code", "Serial Number",
                             "WeekOfManuf", "YearIfManuf", "NumOfExt",     "CheckSum"};
    QCOMPARE(h.childTitles(Group), titles);
    // The checksum is read from the built image rather than fixed, so the case holds whatever the
    // builder puts in the rest of the block.
    const QStringList values{edid14 ? "1.4" : "1.3", "AAA", "1234", "FFFFFFFF", "10", "2015", "0",
                             checksumText(h.image())};
    const QStringList tags{"[DEC]", "[STR]", "[HEX]", "[HEX]", "[DEC]", "[DEC]", "[DEC]", "[HEX]"};
    for (int i = 0; i < titles.size(); ++i) {
        QCOMPARE(h.valueText(rowPath(titles.at(i))), values.at(i));
        // Column 2 holds the tag telling the base each value is shown in.
        QCOMPARE(h.row(rowPath(titles.at(i)))->text(2), tags.at(i));
    }
    QCOMPARE(h.widget(rowPath("WeekOfManuf"))->toolTip(), QStringLiteral("Valid range 1 --> 53"));
    // Building the tree alone must write nothing.
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
}

// Letter codes 1, 0, 3: the text ends at the zero code.
void tst_VyrEdidGeneralInfoItem::manufacturerTextStopsAtZeroCode()
{
    // 0x0403 = 0 00001 00000 00011: codes 1, 0, 3, so only "A" is shown.
    TreeHarness h(EdidImageBuilder().edid14().patch(8, {0x04, 0x03}).image());
    QCOMPARE(h.valueText(rowPath("ManufName")), QStringLiteral("A"));
}

void tst_VyrEdidGeneralInfoItem::editsWriteTheirBytes_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    // "abc" is shown upper case; codes 1, 2, 3 pack to 0 00001 00010 00011 = 0x0443, written high
    // byte first at offset 8.
    QTest::newRow("manufacturer abc") << "ManufName"
                                      << "abc"
                                      << "ABC" << 8 << QByteArray("\x04\x43");
    // Product and serial hex text is written little-endian: BEEF as EF BE, ABCD1234 as 34 12 CD
    // AB.
    QTest::newRow("product code") << "Product Code"
                                  << "beef"
                                  << "BEEF" << 10 << QByteArray("\xEF\xBE");
    QTest::newRow("serial number") << "Serial Number"
                                   << "abcd1234"
                                   << "ABCD1234" << 12 << QByteArray("\x34\x12\xCD\xAB");
    QTest::newRow("week 53") << "WeekOfManuf"
                             << "53"
                             << "53" << 16 << QByteArray("\x35");
    QTest::newRow("week 1") << "WeekOfManuf"
                            << "1"
                            << "1" << 16 << QByteArray("\x01");
    // The year byte is year minus 1990: 2016 gives 26 = 0x1A, while 2245 and 1990 give 255 and 0,
    // the two ends of the range.
    QTest::newRow("year 2016") << "YearIfManuf"
                               << "2016"
                               << "2016" << 17 << QByteArray("\x1A");
    QTest::newRow("year 2245") << "YearIfManuf"
                               << "2245"
                               << "2245" << 17 << QByteArray("\xFF");
    QTest::newRow("year 1990") << "YearIfManuf"
                               << "1990"
                               << "1990" << 17 << QByteArray("\x00", 1);
}

void tst_VyrEdidGeneralInfoItem::editsWriteTheirBytes()
{
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    TreeHarness h(identifiedImage(true));
    QVERIFY(h.type(rowPath(title), text));
    QCOMPARE(h.valueText(rowPath(title)), shown);
    QCOMPARE(h.image().mid(offset, bytes.size()).toHex(' '), bytes.toHex(' '));
    // allowed lists every offset of the field, so the check accepts a change there and nowhere
    // else.
    QList<int> allowed;
    for (int i = 0; i < bytes.size(); ++i)
        allowed << offset + i;
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), allowed);
}

void tst_VyrEdidGeneralInfoItem::refusedTextWritesNothing_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("note"); // the last thing the status bar says
    QTest::newRow("two letters") << "ManufName"
                                 << "ab"
                                 << "ManufName AB refused: 3 letters";
    QTest::newRow("digits for letters") << "ManufName"
                                        << "123"
                                        << "ManufName (empty) refused: 3 letters";
    // A number is never empty, a hexadecimal one no more than a decimal one.
    QTest::newRow("product code emptied")
        << "Product Code"
        << ""
        << "Product Code (empty) refused: 1 to 4 hexadecimal digits";
    QTest::newRow("serial number emptied")
        << "Serial Number"
        << ""
        << "Serial Number (empty) refused: 1 to 8 hexadecimal digits";
    QTest::newRow("week emptied") << "WeekOfManuf"
                                  << ""
                                  << "WeekOfManuf (empty) refused: 1-53";
    // A week byte of 0 (not given) or 255 (model year) is shown, but only a week of the year is
    // taken.
    QTest::newRow("week 0, not given") << "WeekOfManuf"
                                       << "0"
                                       << "WeekOfManuf 0 refused: 1-53";
    QTest::newRow("week 54") << "WeekOfManuf"
                             << "54"
                             << "WeekOfManuf 54 refused: 1-53";
    QTest::newRow("week 255, model year") << "WeekOfManuf"
                                          << "255"
                                          << "WeekOfManuf 255 refused: 1-53";
    QTest::newRow("year 1989") << "YearIfManuf"
                               << "1989"
                               << "YearIfManuf 1989 refused: 1990-2245";
    QTest::newRow("year 2246") << "YearIfManuf"
                               << "2246"
                               << "YearIfManuf 2246 refused: 1990-2245";
    QTest::newRow("year 20") << "YearIfManuf"
                             << "20"
                             << "YearIfManuf 20 refused: 1990-2245";
}

void tst_VyrEdidGeneralInfoItem::refusedTextWritesNothing()
{
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, note);
    VyrTest::RecordingUiService ui;
    TreeHarness h(identifiedImage(false));
    const QString shown = h.valueText(rowPath(title));
    // The same harness is left once by Enter and once by focus loss; after each, the image must
    // still equal the original.
    for (const TreeHarness::Leave leave :
         {TreeHarness::Leave::Enter, TreeHarness::Leave::FocusOut}) {
        QVERIFY(h.type(rowPath(title), text, leave));
        h.settle();
        VYR_VERIFY_UNCHANGED(h.original(), h.image());
        // Only the last status message is compared, the note its data row names.
        QCOMPARE(ui.lastStatusMessage(), note);
        QCOMPARE(h.valueText(rowPath(title)), shown);
        // Clearing the record makes the second pass be judged by its own message alone.
        ui.clear();
    }
}

void tst_VyrEdidGeneralInfoItem::storedValueTakenAgain_data()
{
    QTest::addColumn<int>("offset"); // of the field's first byte
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("other");
    // Week 60, 0 and 255 are stored values that typing would refuse (1-53); the editor must still
    // take them back.
    QTest::newRow("week 60") << 16 << QByteArray("\x3C") << "WeekOfManuf"
                             << "60"
                             << "10";
    QTest::newRow("week 0, not given") << 16 << QByteArray("\x00", 1) << "WeekOfManuf"
                                       << "0"
                                       << "10";
    QTest::newRow("week 255, model year") << 16 << QByteArray("\xFF") << "WeekOfManuf"
                                          << "255"
                                          << "10";
    // Three zero letter codes show no letters.
    QTest::newRow("manufacturer 00 00")
        << 8 << QByteArray("\x00\x00", 2) << "ManufName" << QString() << "abc";
}

// A value the block was read with that the editor does not offer otherwise is taken again once
// another value was typed and another row edited, and writes the bytes it was read from.
void tst_VyrEdidGeneralInfoItem::storedValueTakenAgain()
{
    QFETCH(int, offset);
    QFETCH(QByteArray, stored);
    QFETCH(QString, title);
    QFETCH(QString, shown);
    QFETCH(QString, other);
    VyrTest::RecordingUiService ui;
    // The stored bytes are placed before the tree is built, so the item reads them as the block's
    // own values.
    QByteArray image = identifiedImage(true);
    image.replace(offset, stored.size(), stored);
    TreeHarness h(EdidImageBuilder().block(image.left(128)).image());
    QCOMPARE(h.valueText(rowPath(title)), shown);
    // Typing another value must change the image, or the later retyping would prove nothing.
    QVERIFY(h.type(rowPath(title), other));
    QVERIFY(h.image() != h.original());
    // A second row is edited between, so the stored value is taken back after another edit and not
    // only as the last step undone.
    QVERIFY(h.type(rowPath("Product Code"), "beef"));
    QVERIFY(h.type(rowPath(title), shown));
    h.settle();
    QVERIFY2(ui.statusMessages().isEmpty(), qPrintable(ui.statusMessages().join('|')));
    QCOMPARE(h.valueText(rowPath(title)), shown);
    // Only bytes 10 and 11 (BEEF) may differ: retyping the shown value wrote back exactly the
    // bytes it was read from.
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {10, 11});
    VYR_VERIFY_AS_FRESH(h);
}

// A manufacturer read as no letters takes no letters again, but no other text of fewer than
// three.
void tst_VyrEdidGeneralInfoItem::emptyManufacturerTakesNoOtherShortText()
{
    VyrTest::RecordingUiService ui;
    TreeHarness h(EdidImageBuilder().edid14().patch(8, {0x00, 0x00}).image());
    // Two letters are refused here too; an empty field is the one short text taken back.
    QVERIFY(h.type(rowPath("ManufName"), "ab"));
    h.settle();
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
    QCOMPARE(ui.lastStatusMessage(), QStringLiteral("ManufName ab refused: 3 letters, or none"));
    QCOMPARE(h.valueText(rowPath("ManufName")), QString());
}

// Bit 7 of byte 8 is reserved and shown by no row: an edit of the year or of the letters keeps
// it.
void tst_VyrEdidGeneralInfoItem::reservedVendorBitStays()
{
    TreeHarness h(VyrTest::baseEdgeImage());
    // Precondition: the edge image has reserved bit 7 of byte 8 set, so keeping it can be seen.
    QVERIFY(quint8(h.image().at(8)) & 0x80);
    QVERIFY(h.type(rowPath("YearIfManuf"), "2016"));
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {17});
    QVERIFY(h.type(rowPath("ManufName"), "abc"));
    // 0x8443: bit 7 kept over the codes of ABC, 0x0443.
    QCOMPARE(h.image().mid(8, 2).toHex(), QByteArray("8443"));
    QCOMPARE(h.valueText(rowPath("ManufName")), QStringLiteral("ABC"));
    VYR_VERIFY_AS_FRESH(h);
}

void tst_VyrEdidGeneralInfoItem::yearEditRefreshesChecksumAndHexView()
{
    TreeHarness h(identifiedImage(false));
    QCOMPARE(h.valueText(rowPath("YearIfManuf")), QStringLiteral("2015"));
    QVERIFY(h.type(rowPath("YearIfManuf"), "2016"));
    QCOMPARE(quint8(h.image().at(17)), quint8(0x1A));
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {17});
    // The year edit changes byte 127 as well, and both the checksum row and hex cell 127 must show
    // the new value.
    QVERIFY(h.image().at(127) != h.original().at(127));
    QCOMPARE(h.valueText(rowPath("CheckSum")), checksumText(h.image()));
    QCOMPARE(h.hexCell(127), checksumText(h.image()));
    QCOMPARE(h.hexCell(17), QStringLiteral("1A"));
}

// The checksum row shows byte 127 as it is, also after an edit in another group.
void tst_VyrEdidGeneralInfoItem::checksumFollowsEditsOfOtherGroups()
{
    TreeHarness h(identifiedImage(true));
    const QStringList flag{"Base Block", "Basic Params Info", "sRGB Default CSC"};
    // Inverting whatever state the flag has makes this an edit on any image.
    QVERIFY(h.tick(flag, h.row(flag)->checkState(1) != Qt::Checked));
    QVERIFY(h.image().at(127) != h.original().at(127));
    QCOMPARE(h.valueText(rowPath("CheckSum")), checksumText(h.image()));
}

void tst_VyrEdidGeneralInfoItem::highlights_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    // An empty title selects the group itself, which highlights bytes 8 to 19.
    QTest::newRow("group") << "" << 8 << 12;
    QTest::newRow("checksum") << "CheckSum" << 127 << 1;
    QTest::newRow("extension count") << "NumOfExt" << 126 << 1;
    QTest::newRow("version") << "Version" << 18 << 2;
    QTest::newRow("manufacturer") << "ManufName" << 8 << 2;
    QTest::newRow("serial number") << "Serial Number" << 12 << 4;
    QTest::newRow("year") << "YearIfManuf" << 17 << 1;
}

void tst_VyrEdidGeneralInfoItem::highlights()
{
    QFETCH(QString, title);
    QFETCH(int, first);
    QFETCH(int, count);
    TreeHarness h(identifiedImage(false));
    // Highlighted bytes are compared as a list of consecutive offsets starting at first.
    QVERIFY(h.select(title.isEmpty() ? Group : rowPath(title)));
    QList<int> expected;
    for (int i = 0; i < count; ++i)
        expected << first + i;
    QCOMPARE(h.highlightedBytes(), expected);
}

QTEST_MAIN(tst_VyrEdidGeneralInfoItem)
#include "tst_vyredidgeneralinfoitem.moc"
