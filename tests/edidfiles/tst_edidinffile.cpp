/*
 * Checks the INF override writer and reader. Whole files written from one EDID 1.4 + CEA-861
 * sample are compared with golden files under a fixed date. Single lines that come from the
 * monitor summary are checked after that summary is edited. Every sample is written and read back,
 * with each block of the block table named and given as one override line. Hand-made files show
 * how the reader collects hex values from override lines and where it stops. The golden files and
 * the round trips must agree with each other, because both are read back with the same reader.
 */
#include "edidfilestest.h"
#include "files/edidblocktable.h"
#include "files/edidinffile.h"
#include "vyrtestutil.h"

#include <QTemporaryDir>
#include <QTest>

#include <cstring>

using namespace EdidFilesTest;

namespace {

// Every write whose output is compared with a golden file gets this date, so the result does not
// depend on the day the test runs.
const QDate GoldenDate(2026, 3, 7);

QByteArray line(const QByteArray &text)
{
    // Written INF lines end in CR LF, so expected lines built here must use the same line end to
    // match byte for byte.
    return text + "\r\n";
}

// An override line of block k with the given bytes.
QByteArray overrideLine(int k, const QByteArray &bytes)
{
    // The block index is quoted and followed by the value type 0x01, and then each byte follows as
    // ",0x" with two upper-case hex digits, so 0x0a becomes ",0x0A".
    QByteArray out = "HKR,EDID_OVERRIDE,\"" + QByteArray::number(k) + "\",0x01";
    for (char b : bytes)
        out += ",0x" + QByteArray(1, b).toHex().toUpper();
    return line(out);
}

} // namespace

class tst_EdidInfFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // The whole file of an EDID 1.4 + CEA-861 image, with and without a largest mode.
    void writesGolden_data();
    void writesGolden();

    // Lines that follow from the monitor summary.
    void monitorLines_data();
    void monitorLines();

    // Every written file reads back to the bytes of its blocks.
    void roundTrip_data();
    void roundTrip();

    void reader_data();
    void reader();

private:
    QTemporaryDir m_dir;
};

void tst_EdidInfFile::writesGolden_data()
{
    QTest::addColumn<bool>("withMode");
    QTest::addColumn<QString>("golden");
    QTest::newRow("largest mode 2560x1440") << true << "edid14-cea-del41d9.inf";
    QTest::newRow("maximal width 0") << false << "edid14-cea-del41d9-nomode.inf";
}

void tst_EdidInfFile::writesGolden()
{
    QFETCH(bool, withMode);
    QFETCH(QString, golden);
    EdidImage image;
    // The 0xA5 fill behind the sample must reach neither the golden comparison nor the read-back,
    // which expects only the image's first 256 bytes.
    setImage(image, VyrTest::readSample(QStringLiteral("cta-hdr-del41d9-3.bin")), 0xA5);
    EdidBlockTable table = EdidBlockTable::analyse(image);
    if (!withMode)
        table.maxResolution = {};
    const QString path = m_dir.filePath(golden);

    QCOMPARE(describe(EdidInfFile::write(path, image, table, GoldenDate)),
             "ok | information | Save Edid text file | Edid saved to " + path);
    const QByteArray written = VyrTest::readFile(path);
    const QByteArray expected = VyrTest::readFile(goldenPath(golden));
    QVERIFY(!expected.isEmpty());
    // The whole file is compared first. Only on a mismatch is it split on '\n', so the failure
    // names the first line that differs, and the size check after the loop catches a file that is
    // a prefix of the other.
    if (written != expected) {
        // Name the first line that differs.
        const QList<QByteArray> a = written.split('\n');
        const QList<QByteArray> b = expected.split('\n');
        for (int i = 0; i < qMin(a.size(), b.size()); ++i)
            QCOMPARE(a.at(i), b.at(i));
        QCOMPARE(a.size(), b.size());
    }

    QByteArray loaded;
    // The golden file itself is read, not the file just written, so a golden file that no longer
    // loads fails here too.
    QCOMPARE(readWith(EdidInfFile::read, goldenPath(golden), &loaded), QStringLiteral("ok"));
    QCOMPARE(loaded, padded(imageBytes(image, 256)));
}

void tst_EdidInfFile::monitorLines_data()
{
    QTest::addColumn<QByteArray>("name"); // replaces the product name when not empty
    QTest::addColumn<bool>("rates");      // keeps the range limits
    QTest::addColumn<bool>("dpms");
    QTest::addColumn<QByteArray>("expected"); // a line the file holds

    QTest::newRow("hardware id") << QByteArray() << true << true
                                 << line("%ProductName%=VYR_EDID_OVERRIDE-1.Install, "
                                         "MONITOR\\DEL41D9");
    QTest::newRow("double quote in the name doubled")
        << QByteArray("A\"B") << true << true << line("ProductName=\"A\"\"B (Override)\"");
    // A single percent sign would open a string token that never ends.
    QTest::newRow("percent sign in the name doubled")
        << QByteArray("100% sRGB") << true << true << line("ProductName=\"100%% sRGB (Override)\"");
    // Each percent sign and each quote is doubled, so %VendorID%" becomes %%VendorID%%"".
    QTest::newRow("percent signs and a quote in the name")
        << QByteArray("%VendorID%\"") << true << true
        << line("ProductName=\"%%VendorID%%\"\" (Override)\"");
    // A carriage return in the name is written as a space, so it cannot split the line.
    QTest::newRow("control character in the name")
        << QByteArray("A\rB") << true << true << line("ProductName=\"A B (Override)\"");
    QTest::newRow("rate ranges") << QByteArray() << true << true
                                 << line("HKR,\"MODES\\2560,1440\",Mode1,,"
                                         "\"250.0-250.0,48.0-165.0,+,+\"");
    // With both horizontal limits at 0, the mode line holds one value instead of the two ranges
    // above.
    QTest::newRow("no range limits")
        << QByteArray() << false << true << line("HKR,\"MODES\\2560,1440\",Mode1,,\"255.0,+,+\"");
    QTest::newRow("DPMS 0") << QByteArray() << true << false << line("HKR,,DPMS,,0");
}

void tst_EdidInfFile::monitorLines()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, rates);
    QFETCH(bool, dpms);
    QFETCH(QByteArray, expected);
    EdidImage image;
    setImage(image, VyrTest::readSample(QStringLiteral("cta-hdr-del41d9-3.bin")));
    EdidBlockTable table = EdidBlockTable::analyse(image);
    MonitorInfo &info = table.monitorInfo;
    // The field is zeroed before the copy so no byte of the sample's name is left behind; every
    // row's name must fit the field.
    if (!name.isEmpty()) {
        std::memset(info.monitorName, 0, sizeof info.monitorName);
        std::memcpy(info.monitorName, name.constData(), static_cast<size_t>(name.size()));
    }
    if (!rates)
        info.minHorizontalRate = info.maxHorizontalRate = 0;
    info.powerManagement = dpms;

    const QString path = m_dir.filePath(QStringLiteral("monitor.inf"));
    QVERIFY(EdidInfFile::write(path, image, table, GoldenDate).ok);
    const QByteArray written = VyrTest::readFile(path);
    QVERIFY2(written.contains(expected), written.constData());
}

void tst_EdidInfFile::roundTrip_data()
{
    QTest::addColumn<QString>("sample");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("EDID 1.4") << "edid14-digital-auo623d-3.bin" << QStringList{"EDID1.4 BaseBlock"};
    QTest::newRow("EDID 1.3 + CEA-861")
        << "cta-basic-dela0a4-1.bin" << QStringList{"EDID1.3 BaseBlock", "CEA ExtBlock"};
    QTest::newRow("DisplayID extension")
        << "displayid13-boe0aba-1.bin" << QStringList{"EDID1.4 BaseBlock", "DID ExtBlock"};
    QTest::newRow("four blocks") << "cta-two-blocks-sam72f2-1.bin"
                                 << QStringList{"EDID1.3 BaseBlock", "CEA ExtBlock", "CEA ExtBlock",
                                                "DID ExtBlock"};
}

void tst_EdidInfFile::roundTrip()
{
    QFETCH(QString, sample);
    QFETCH(QStringList, names);
    const QByteArray bytes = VyrTest::readSample(sample);
    EdidImage image;
    setImage(image, bytes);
    const EdidBlockTable table = EdidBlockTable::analyse(image);
    QCOMPARE(table.blockNames, names);
    // The table must cover exactly the sample's length, so block k of the file is bytes 128*k up
    // to 128*k+127 of the sample.
    QCOMPARE(table.coveredSize(), static_cast<quint32>(bytes.size()));

    const QString path = m_dir.filePath(QStringLiteral("round.inf"));
    // The current date is fine here, because only the block lines are looked for and the whole
    // file is never compared.
    QVERIFY(EdidInfFile::write(path, image, table, QDate::currentDate()).ok);
    const QByteArray written = VyrTest::readFile(path);
    // Each block appears as a ';' line with its name, then its override line, then one blank line,
    // with all three in that order and next to each other.
    for (int k = 0; k < names.size(); ++k) {
        QVERIFY(written.contains(line(';' + names.at(k).toLatin1())
                                 + overrideLine(k, bytes.mid(128 * k, 128)) + "\r\n"));
    }

    QByteArray loaded;
    QCOMPARE(readWith(EdidInfFile::read, path, &loaded), QStringLiteral("ok"));
    QCOMPARE(loaded, padded(bytes));
}

void tst_EdidInfFile::reader_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QByteArray>("bytes"); // the image bytes from 0; the rest stays 0

    const QString ok = QStringLiteral("ok");
    const QByteArray values512 = QByteArray(512, '\x11');
    // Values are appended in file order whatever the quoted index: block "1" gives 22 33 and block
    // "0" then adds 44. The 0x01 after the index is the value type and is never stored.
    QTest::newRow("lines in file order, whatever their index")
        << line("[X]") + line("HKR,EDID_OVERRIDE,\"1\",0x01,0x22,0x33") + line(";comment")
               + line("HKR,EDID_OVERRIDE,\"0\",0x01,0x44")
        << ok << QByteArray::fromHex("223344");
    // " 0x12" starts with a blank and is skipped, so only 34 is stored.
    QTest::newRow("blank before a value skips it")
        << line("HKR,EDID_OVERRIDE,\"0\",0x01, 0x12,0x34") << ok << QByteArray::fromHex("34");
    QTest::newRow("upper-case 0X collects nothing")
        << line("HKR,EDID_OVERRIDE,\"0\",0X01,0X12,0X34") << ok << QByteArray();
    QTest::newRow("only the value type")
        << line("HKR,EDID_OVERRIDE,\"0\",0x01") << ok << QByteArray();
    // Neither line counts: the first has no comma after the key, and the second starts with a
    // blank.
    QTest::newRow("key without a comma is no override line")
        << line("HKR,EDID_OVERRIDE") + line(" HKR,EDID_OVERRIDE,\"0\",0x01,0x12") << ok
        << QByteArray();
    // Empty parts between commas are dropped before the type and the values are found, and a bare
    // LF ends a line as well as CR LF does.
    QTest::newRow("empty parts dropped, LF line ends")
        << QByteArray("HKR,EDID_OVERRIDE,,\"0\",,0x01,,0x12,,\n") << ok
        << QByteArray::fromHex("12");
    // 0x1FF keeps its low 8 bits, FF; 0x8000 and the unreadable 0xZZ both store 00; 0x7F stays 7F.
    QTest::newRow("low 8 bits, above 7FFF stores 0")
        << line("HKR,EDID_OVERRIDE,\"0\",0x01,0x1FF,0x8000,0xZZ,0x7F") << ok
        << QByteArray::fromHex("ff00007f");
    QTest::newRow("no override line") << line("[Version]") << ok << QByteArray();
    QTest::newRow("exactly 512 values") << overrideLine(0, values512) << ok << values512;
    // A 513th value fails the whole read, and the image keeps none of the first 512.
    QTest::newRow("513 values") << overrideLine(0, values512) + overrideLine(1, "\x11")
                                << "failed | critical | Open Edid file | Invalid data size"
                                << QByteArray();
    // An empty file fails, while a file with no override line reads as ok with nothing stored.
    QTest::newRow("empty file") << QByteArray()
                                << "failed | critical | Open Edid file | Invalid File Format"
                                << QByteArray();
}

void tst_EdidInfFile::reader()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, result);
    QFETCH(QByteArray, bytes);
    const QString path = m_dir.filePath(QStringLiteral("read.inf"));
    QVERIFY(writeFile(path, content));
    QByteArray image;
    QCOMPARE(readWith(EdidInfFile::read, path, &image), result);
    QCOMPARE(image, padded(bytes));

    // A missing file gives "Open Edid file" as the title and "Failed to open file" as the text,
    // the reverse of the binary reader's order.
    QCOMPARE(readWith(EdidInfFile::read, m_dir.filePath(QStringLiteral("missing.inf"))),
             QStringLiteral("failed | critical | Open Edid file | Failed to open file"));
}

QTEST_GUILESS_MAIN(tst_EdidInfFile)
#include "tst_edidinffile.moc"
