// The text report of a DisplayID section: one fixture per defect, a clean section, the
// heading, and the checks of a buffer before any object exists.

#include "displayidfixtures.h"
#include "edidbytes.h"
#include "model/displayid/displayidblock.h"
#include "reportsink.h"

#include <QTest>

using namespace DidFixture;
using namespace VyrTest;

namespace {

// Builds DisplayID sections from the DidFixture helpers, constructs a DisplayIDBlock over them and
// checks what Validate returns and what it writes to a ReportSink. report_data holds one row per
// defect plus two clean rows. report places each row's data blocks in one of three layouts and
// compares the problem count and every line after the heading. heading checks the first line's
// version, kind and byte range for a base and an extension placement. inert shows that a buffer
// the constructor rejects produces no lines at all. bufferChecks calls the two static buffer
// checks directly, with no object, and expects either success with no output or failure with
// exactly one line.
QString framed(const QString &text)
{
    // Defect lines are indented by two spaces and end in a space before the CR LF. The "Block is
    // valid" line at 51 has no such space, so rows compare whole strings and this helper keeps
    // that framing in one place.
    return QStringLiteral("  ") + text + QStringLiteral(" \r\n");
}

// Valid blocks of several kinds.
const QByteArray kParams = dataBlock(0x01, 0, hex("5817 f80c 000f 7008 10 78 4e bb"));
// A valid Type 1 detailed timing block with tag 0x03. It is the payload for the heading and
// bufferChecks sections and one member of the clean extension. The product-id-not-first row puts
// it ahead of the product block to break the ordering rule.
const QByteArray kType1 =
    dataBlock(0x03, 0, hex("3c6c02 8f 7f07 1701 5700 2b00 3704 2c00 0380 0400"));

// Chooses how report() frames a row's data. Wrapped goes into a 128-byte extension through
// wrapped(). Base becomes a 512-byte section whose third argument is 3. StandAlone becomes a
// 128-byte section whose third argument is 0, so its size byte follows data.size().
enum Layout { Wrapped, Base, StandAlone };

} // namespace

// Each private slot is a QTest case. A slot with the _data suffix supplies the rows for the slot
// of the same name.
class tst_DisplayIDValidate : public QObject
{
    Q_OBJECT

private slots:
    void report_data();
    void report();
    void heading();
    void inert();
    void bufferChecks_data();
    void bufferChecks();
};

// The data column is a concatenation of dataBlock() pieces. The problems column is Validate's
// return value. The expected column holds the lines after the heading, in order. Each defect row
// changes a single thing from a clean form, so the one expected line can be tied to that change.
void tst_DisplayIDValidate::report_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("problems");
    QTest::addColumn<QStringList>("expected");

    const QString valid = QStringLiteral("  Block is valid\r\n");
    // Combines eight valid block kinds in one extension. A check that fires wrongly on any of them
    // adds a line and breaks this row.
    QTest::newRow("clean extension")
        << int(Wrapped)
        << kParams + kType1 + dataBlock(0x07, 0, QByteArray(10, 1))
               + dataBlock(0x08, 0, QByteArray(8, 1)) + dataBlock(0x06, 0x40, hex("1040"))
               + dataBlock(0x0a, 0, QByteArray("SN1"))
               + dataBlock(0x12, 0, hex("82 10 00 00 bf0b 370d 00 00000000 415050 23ae 40e20100"))
               + dataBlock(0x7f, 0, hex("0010fa"))
        << 0 << QStringList{valid};
    // Covers the block kinds that the extension row lacks, with the product identification block
    // first as the ordering rule needs. Its colour block is the clean form that the colour defect
    // rows cut down.
    QTest::newRow("clean base")
        << int(Base)
        << dataBlock(0x00, 0, hex("4c4744 3412 40e20100 05 17 00")) + kParams
               + dataBlock(0x02, 1, hex("21 123456 abcdef 010203"))
               + dataBlock(0x0c, 0, QByteArray(13, 0)) + dataBlock(0x0d, 0, QByteArray(6, 0))
               + dataBlock(0x0f, 0, QByteArray(10, 0)) + dataBlock(0x10, 0, hex("0200 01"))
               + dataBlock(0x09, 0, hex("e90300 1d5a00 1e 87 5000 30 4b 2600 f0"))
        << 0 << QStringList{valid};

    // 123 bytes is one more than the 122 named in the message. StandAlone passes data.size() as
    // the section size, so the oversized length reaches the check.
    QTest::newRow("section too long")
        << int(StandAlone) << QByteArray(123, 0) << 1
        << QStringList{framed(QStringLiteral("Section size is greater than 122 bytes."))};

    const QString pid = QStringLiteral("[Product identification data block] - ");
    // An 11-byte payload is one byte under the lower bound of 12 that the message names.
    QTest::newRow("product id size")
        << int(Base) << dataBlock(0x00, 0, QByteArray(11, 1)) << 1
        << QStringList{framed(
               pid + QStringLiteral("payload size is beyond the range [12 bytes, 248 bytes]."))};
    QTest::newRow("product id not first")
        << int(Base) << kType1 + dataBlock(0x00, 0, hex("4c4744 3412 40e20100 05 17 00")) << 1
        << QStringList{framed(pid + QStringLiteral("this block has to be first one."))};
    // Differs from the clean base's product block in one byte only, 05 becoming 37, which yields
    // the week message.
    QTest::newRow("product id week")
        << int(Base) << dataBlock(0x00, 0, hex("4c4744 3412 40e20100 37 17 00")) << 1
        << QStringList{framed(QStringLiteral(
               "[Product idenfication data block] - manufacturer week can't exceed 54."))};
    QTest::newRow("product id year")
        << int(Base) << dataBlock(0x00, 0, hex("4c4744 3412 40e20100 05 00 00")) << 1
        << QStringList{framed(QStringLiteral("[Product idenfication data block] - manufacturer "
                                             "year can't be smaller than 2000."))};

    const QString dp = QStringLiteral("[Display parameters data block] - ");
    // 11 bytes against the 12 the message requires. The message text is compared exactly as
    // Validate writes it.
    QTest::newRow("params size") << int(Wrapped) << dataBlock(0x01, 0, QByteArray(11, 1)) << 1
                                 << QStringList{framed(
                                        dp + QStringLiteral("payload size should be 12 bytes]."))};
    // Same as kParams except that its first two bytes are zero. That is enough to put the
    // horizontal image size outside its range.
    QTest::newRow("params image size")
        << int(Wrapped) << dataBlock(0x01, 0, hex("0000 f80c 000f 7008 10 78 4e bb")) << 1
        << QStringList{framed(
               dp + QStringLiteral("horizontal image size should be within [0.1 , 6553.5] mm."))};
    QTest::newRow("params pixels")
        << int(Wrapped) << dataBlock(0x01, 0, hex("5817 f80c 000f 0000 10 78 4e bb")) << 1
        << QStringList{
               framed(dp + QStringLiteral("vertical pixel count should be within [1, 65 535]."))};
    QTest::newRow("params gamma")
        << int(Wrapped) << dataBlock(0x01, 0, hex("5817 f80c 000f 7008 10 ff 4e bb")) << 1
        << QStringList{framed(dp + QStringLiteral("gamma value should be within [1.00, 3.54]."))};

    const QString cc = QStringLiteral("[Color characteristics data block] - ");
    // The clean colour payload minus its last byte. One defect here produces two lines and a count
    // of 2, so the count tallies lines, not blocks.
    QTest::newRow("colour size")
        << int(Wrapped) << dataBlock(0x02, 1, hex("21 123456 abcdef 0102")) << 2
        << QStringList{
               framed(cc + QStringLiteral("payload size is invalid.")),
               framed(cc
                      + QStringLiteral(
                          "payload size does not match number of primaries and white points."))};
    // Differs from the clean colour payload only in its first byte, 21 becoming 11. The size no
    // longer matches the declared counts, but the general size check does not fire.
    QTest::newRow("colour counts")
        << int(Wrapped) << dataBlock(0x02, 1, hex("11 123456 abcdef 010203")) << 1
        << QStringList{
               framed(cc
                      + QStringLiteral(
                          "payload size does not match number of primaries and white points."))};
    QTest::newRow("colour no white point")
        << int(Wrapped) << dataBlock(0x02, 1, hex("10 123456")) << 1
        << QStringList{
               framed(cc + QStringLiteral("Number of white points has to be greater than 0."))};

    QTest::newRow("Type I size")
        << int(Wrapped) << dataBlock(0x03, 0, QByteArray(30, 1)) << 1
        << QStringList{
               framed(QStringLiteral("[Type 1 Detailed Timing] - the payload size is invalid."))};
    QTest::newRow("Type II size")
        << int(Wrapped) << dataBlock(0x04, 0, QByteArray(12, 1)) << 1
        << QStringList{
               framed(QStringLiteral("[Type 2 Detailed Timing] - the payload size is invalid."))};
    QTest::newRow("Type III size")
        << int(Wrapped) << dataBlock(0x05, 0, QByteArray(4, 1)) << 1
        << QStringList{
               framed(QStringLiteral("[Type 3 Short Timing] - the payload size is invalid."))};
    // An empty payload is reported as a size error.
    QTest::newRow("Type IV empty")
        << int(Wrapped) << dataBlock(0x06, 0, QByteArray()) << 1
        << QStringList{
               framed(QStringLiteral("[Type 4 DMT Timing] - the payload size is invalid."))};
    // Rows 141, 145 and 149 share tag 0x06 and differ in the second dataBlock argument: 0x00, 0x41
    // and 0x81. That argument selects the range the code is checked against, [1, 255], [1, 64] and
    // [1, 4]. Each row sits one past its range or at 0.
    QTest::newRow("Type IV DMT code 0")
        << int(Wrapped) << dataBlock(0x06, 0x00, hex("0052")) << 1
        << QStringList{framed(
               QStringLiteral("[Type 4 DMT Timing] - timing code is outside the range [1, 255]."))};
    QTest::newRow("Type IV VIC 65")
        << int(Wrapped) << dataBlock(0x06, 0x41, hex("1041")) << 1
        << QStringList{framed(
               QStringLiteral("[Type 4 DMT Timing] - timing code is outside the range [1, 64]."))};
    QTest::newRow("Type IV HDMI VIC 5")
        << int(Wrapped) << dataBlock(0x06, 0x81, hex("05")) << 1
        << QStringList{framed(
               QStringLiteral("[Type 4 DMT Timing] - timing code is outside the range [1, 4]."))};
    QTest::newRow("Type V size") << int(Wrapped) << dataBlock(0x11, 0, QByteArray(8, 1)) << 1
                                 << QStringList{framed(QStringLiteral(
                                        "[Type 5 Short Timing] - the payload size is invalid."))};
    QTest::newRow("Type VI size") << int(Wrapped) << dataBlock(0x13, 0, QByteArray(13, 1)) << 1
                                  << QStringList{};
    QTest::newRow("VESA size") << int(Wrapped) << dataBlock(0x07, 0, QByteArray(9, 1)) << 1
                               << QStringList{framed(QStringLiteral(
                                      "[VESA Timing Data Block] - the payload size is invalid."))};
    QTest::newRow("CEA size") << int(Wrapped) << dataBlock(0x08, 0, QByteArray(9, 1)) << 1
                              << QStringList{framed(QStringLiteral(
                                     "[CEA Timing Data Block] - the payload size is invalid."))};
    QTest::newRow("range limits size")
        << int(Wrapped) << dataBlock(0x09, 0, QByteArray(14, 1)) << 1
        << QStringList{framed(QStringLiteral(
               "[Video Timing Range Limits Data Block] - the payload size is invalid."))};
    QTest::newRow("range limits clock")
        << int(Wrapped) << dataBlock(0x09, 0, hex("000000 1d5a00 1e 87 5000 30 4b 2600 f0")) << 1
        << QStringList{framed(QStringLiteral("[Range Limits Data Block] - min. pixel clock should "
                                             "be within 0.01->167,772.16 MHz."))};
    QTest::newRow("device size")
        << int(Wrapped) << dataBlock(0x0c, 0, QByteArray(12, 1)) << 1
        << QStringList{framed(
               QStringLiteral("[Display Device Data Block] - the payload size is invalid."))};
    QTest::newRow("power size")
        << int(Wrapped) << dataBlock(0x0d, 0, QByteArray(5, 1)) << 1
        << QStringList{framed(
               QStringLiteral("[Power Sequencing Data Block] - the payload size is invalid."))};
    QTest::newRow("interface size")
        << int(Wrapped) << dataBlock(0x0f, 0, QByteArray(9, 1)) << 1
        << QStringList{framed(
               QStringLiteral("[Display Interface Data Block] - the payload size is invalid."))};
    QTest::newRow("stereo size")
        << int(Wrapped) << dataBlock(0x10, 0, QByteArray(1, 1)) << 1
        << QStringList{framed(
               QStringLiteral("[Stereo Interface Data Block] - the payload size is invalid."))};
    // The clean stereo payload is 0200 01. Changing only its first byte to 05 is reported as a
    // size error even though the length is unchanged.
    QTest::newRow("stereo method part")
        << int(Wrapped) << dataBlock(0x10, 0, hex("0500 01")) << 1
        << QStringList{framed(
               QStringLiteral("[Stereo Interface Data Block] - the payload size is invalid."))};
    QTest::newRow("vendor size")
        << int(Wrapped) << dataBlock(0x7f, 0, QByteArray(2, 1)) << 1
        << QStringList{framed(
               QStringLiteral("[Vendor Specific Data Block] - the payload size is invalid."))};
    QTest::newRow("tiled size") << int(Wrapped) << dataBlock(0x12, 0, QByteArray(21, 1)) << 1
                                << QStringList{framed(QStringLiteral(
                                       "[Tiled Display Block]  - the payload size is invalid."))};
    // Starts from the clean extension's tiled payload, changes the first byte from 82 to c2 and
    // makes four later bytes non-zero. Only the pixel-density rule fires.
    QTest::newRow("tiled density")
        << int(Wrapped)
        << dataBlock(0x12, 0, hex("c2 10 00 00 bf0b 370d 00 01010101 415050 23ae 40e20100")) << 1
        << QStringList{framed(QStringLiteral(
               "[Tiled Display] - Pixel density should be non-zero when bezel info is present."))};
    // Only one byte differs from the clean tiled payload, among the four bytes that are zero
    // there. It is reported against the bezel-info bit.
    QTest::newRow("tiled bezels")
        << int(Wrapped)
        << dataBlock(0x12, 0, hex("82 10 00 00 bf0b 370d 00 00000100 415050 23ae 40e20100")) << 1
        << QStringList{framed(QStringLiteral("[Tiled Display] - Bezel info is provided although "
                                             "the bezel info bit was set to 0."))};
    // Each copy is valid alone. The duplicate yields one line and a count of 1, not one per copy.
    QTest::newRow("two display parameters")
        << int(Wrapped) << kParams + kParams << 1
        << QStringList{
               framed(QStringLiteral("There can only be 1 display parameters data block."))};
    QTest::newRow("two stereo blocks")
        << int(Wrapped) << dataBlock(0x10, 0, hex("0200 01")) + dataBlock(0x10, 0, hex("0201 00"))
        << 1
        << QStringList{framed(QStringLiteral("There can only be 1 stereo interface data block."))};
    QTest::newRow("two VESA blocks")
        << int(Wrapped)
        << dataBlock(0x07, 0, QByteArray(10, 0)) + dataBlock(0x07, 0, QByteArray(10, 0)) << 1
        << QStringList{
               framed(QStringLiteral("There can only be 1 VESA timing standard data block."))};
}

// The image is always framed with version byte 0x12, so the heading must say 1.2. The size passed
// to the constructor is 512 for Base and 128 otherwise. Wrapped passes 121 whatever the data
// length.
void tst_DisplayIDValidate::report()
{
    QFETCH(int, layout);
    QFETCH(QByteArray, data);
    QFETCH(int, problems);
    QFETCH(QStringList, expected);

    QByteArray image;
    unsigned size = 128;
    if (layout == Base) {
        image = section(0x12, unsigned(data.size()), 3, data, 512);
        size = 512;
    } else if (layout == StandAlone) {
        image = section(0x12, unsigned(data.size()), 0, data, 128);
    } else {
        image = wrapped(0x12, 121, 0, data);
    }
    DisplayIDBlock b(bytes(image), size, 0, nullptr);
    // A zero block size means the constructor rejected the buffer. inert shows that such an object
    // reports nothing, so without this check a bad fixture could pass silently.
    QVERIFY(b.GetBlockSize() != 0);
    // Taken before Validate so that the comparison at 249 catches any write made during
    // validation.
    const QByteArray before = snapshot(image);
    ReportSink sink;
    QCOMPARE(b.Validate(&sink), problems);
    QVERIFY(!sink.lines.isEmpty());
    QVERIFY(sink.lines.first().startsWith(QStringLiteral("\r\nValidating DisplayID 1.2 ")));
    // mid(1) skips the heading, whose byte range depends on the layout. The heading's text is
    // covered by heading().
    QCOMPARE(sink.lines.mid(1), expected);
    QCOMPARE(image, before); // the report only reads
}

// The base section is declared as 23 bytes, and the heading's range Byte[0] --> Byte[27] spans 28
// bytes. The extension object is built on a pointer 128 bytes into a 256-byte image with 128 as
// its third argument. Its range is printed from 129, so the third argument is the block's offset
// in the whole image.
void tst_DisplayIDValidate::heading()
{
    QByteArray base = section(0x13, 23, 2, kType1, 512);
    DisplayIDBlock b(bytes(base), 512, 0, nullptr);
    ReportSink sink;
    b.Validate(&sink);
    QCOMPARE(sink.lines.first(),
             QStringLiteral(
                 "\r\nValidating DisplayID 1.3 Base Block. Data Range: Byte[0] --> Byte[27]\r\n"));

    QByteArray image(256, '\0');
    image.replace(128, 128, wrapped(0x11, 23, 0, kType1));
    DisplayIDBlock e(bytes(image) + 128, 128, 128, nullptr);
    ReportSink ext;
    QCOMPARE(e.Validate(&ext), 0);
    QCOMPARE(ext.lines, (QStringList{QStringLiteral("\r\nValidating DisplayID 1.1 Extension Block. "
                                                    "Data Range: Byte[129] --> Byte[255]\r\n"),
                                     QStringLiteral("  Block is valid\r\n")}));
}

// 128 bytes of 0x33 are not accepted as DisplayID. Validate then returns 0 and writes not even a
// heading, so a return of 0 alone does not tell a valid block from a rejected one.
void tst_DisplayIDValidate::inert()
{
    QByteArray junk(128, '\x33');
    DisplayIDBlock b(bytes(junk), 128, 0, nullptr);
    ReportSink sink;
    QCOMPARE(b.Validate(&sink), 0);
    QVERIFY(sink.lines.isEmpty());
}

// An empty line column means the check must succeed and write nothing. Otherwise it must fail and
// write exactly that one line.
void tst_DisplayIDValidate::bufferChecks_data()
{
    QTest::addColumn<bool>("extension");
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("line");

    const QByteArray ok = section(0x12, 23, 2, kType1, 128);
    QTest::newRow("base ok") << false << ok << 0 << 128 << QString();
    // 4 bytes against the minimum of 5 named in the message.
    QTest::newRow("base short")
        << false << ok << 0 << 4
        << QStringLiteral("  DisplayID: 4 - unsufficient size. Required at least 5 bytes\r\n");
    // A declared size of 252 is one over the maximum of 251.
    QTest::newRow("base over maximum")
        << false << section(0x12, 252, 2, {}, 512) << 0 << 512
        << QStringLiteral(
               "  DisplayID: Byte[1] = 252 specifies size larger than maximum (251 bytes)\r\n");
    // The section declares 23 bytes, which heading() shows spans 28 bytes in total. A size of 27
    // is one byte short.
    QTest::newRow("base over size") << false << ok << 0 << 27
                                    << QStringLiteral("  DisplayID: Byte[1] = 23 specifies size "
                                                      "large than available space (27 bytes)\r\n");
    // 0x20 lies outside 0x11..0x13. The two rows at 294 and 301 build their own sections and do
    // not reuse ok.
    QTest::newRow("base version") << false << section(0x20, 0, 2, {}, 128) << 0 << 128
                                  << QStringLiteral("  DisplayID: Byte[0] = 0x20 defines invalid "
                                                    "version. Should be between 0x11 and 0x13\r\n");

    // The extension starts at 128, and rows pass start 128 so that messages quote offsets within
    // the whole image.
    QByteArray image(256, '\0');
    image.replace(128, 128, wrapped(0x12, 121, 0, kType1));
    QTest::newRow("extension ok") << true << image << 128 << 128 << QString();
    // Extensions need the full 128 bytes, unlike the base check's minimum of 5.
    QTest::newRow("extension short")
        << true << image << 128 << 100
        << QStringLiteral("  DisplayID Ext: 100 - unsufficient size. Required 128 bytes\r\n");
    QByteArray cea = image;
    // Byte 128 is the extension tag, compared against 0x70. A different value fails before the
    // version is read.
    cea[128] = 0x02;
    QTest::newRow("extension tag") << true << cea << 128 << 128
                                   << QStringLiteral("  DisplayID Ext: Byte[128] = 0x02 does not "
                                                     "match DisplayID extension tag (0x70)\r\n");
    QByteArray v20 = image;
    // The version byte of an extension sits one byte after its tag. The message uses the same
    // wording as the base check.
    v20[129] = 0x20;
    QTest::newRow("extension version")
        << true << v20 << 128 << 128
        << QStringLiteral("  DisplayID: Byte[129] = 0x20 defines invalid version. Should be "
                          "between 0x11 and 0x13\r\n");
    QByteArray longer = image;
    // Byte 130 holds the section size. 122 is one over the 126 bytes the message reports as
    // available, and the wrapped image's 121 passes.
    longer[130] = char(122);
    QTest::newRow("extension over block")
        << true << longer << 128 << 128
        << QStringLiteral("  DisplayID: Byte[130] = 122 specifies size large than available space "
                          "(126 bytes)\r\n");
}

// The two static checks take a raw pointer, a start offset and a size, and they return a bool. The
// test asserts that this bool agrees with whether a line was written.
void tst_DisplayIDValidate::bufferChecks()
{
    QFETCH(bool, extension);
    QFETCH(QByteArray, image);
    QFETCH(int, start);
    QFETCH(int, size);
    QFETCH(QString, line);
    ReportSink sink;
    const auto *p = reinterpret_cast<const unsigned char *>(image.constData());
    const bool ok =
        extension
            ? DisplayIDBlock::ValidateDisplayIDExtBlock(&sink, p, unsigned(start), unsigned(size))
            : DisplayIDBlock::ValidateDisplayIDBaseBlock(&sink, p, unsigned(start), unsigned(size));
    QCOMPARE(ok, line.isEmpty());
    QCOMPARE(sink.lines, line.isEmpty() ? QStringList() : QStringList{line});
}

QTEST_GUILESS_MAIN(tst_DisplayIDValidate)
#include "tst_displayidvalidate.moc"
