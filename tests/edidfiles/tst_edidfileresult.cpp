#include "edidfilestest.h"
#include "files/edidbinfile.h"
#include "files/edidblocktable.h"
#include "files/edidfileio.h"
#include "recordinguiservice.h"

#include <QTemporaryDir>
#include <QTest>

// The load/save form shows a read's or write's message with report(); nothing for a read that
// worked.
class tst_EdidFileResult : public QObject
{
    Q_OBJECT

private slots:
    void reportShowsTheMessage();
    void unwrittenBlocksAreNamed_data();
    void unwrittenBlocksAreNamed();
};

void tst_EdidFileResult::reportShowsTheMessage()
{
    VyrTest::RecordingUiService ui;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    EdidImage image{};

    QVERIFY(!EdidBinFile::read(dir.filePath(QStringLiteral("missing.bin")), image).report());
    QCOMPARE(ui.messages().size(), 1);
    QCOMPARE(ui.lastMessage().icon, VyrUiService::Icon::Critical);
    QCOMPARE(ui.lastMessage().title, QStringLiteral("Failed to open file"));
    QCOMPARE(ui.lastMessage().text, QStringLiteral("Open Edid file"));
    QCOMPARE(ui.lastMessage().buttons, int(VyrUiService::Ok));

    const QString path = dir.filePath(QStringLiteral("edid.bin"));
    QVERIFY(EdidBinFile::write(path, image, 128).report());
    QCOMPARE(ui.messages().size(), 2);
    QCOMPARE(ui.lastMessage().icon, VyrUiService::Icon::Information);
    QCOMPARE(ui.lastMessage().text, "Edid saved to " + path);

    QVERIFY(EdidBinFile::read(path, image).report());
    QCOMPARE(ui.messages().size(), 2);
}

void tst_EdidFileResult::unwrittenBlocksAreNamed_data()
{
    QTest::addColumn<QByteArray>("edid");
    QTest::addColumn<int>("length"); // the bytes of the image that are the EDID
    QTest::addColumn<bool>("cut");   // the display gave as many bytes as the image holds
    QTest::addColumn<bool>("saved");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("text");

    const QString saved = QStringLiteral("Edid saved to x.bin");
    const int info = int(VyrUiService::Icon::Information);
    const int warning = int(VyrUiService::Icon::Warning);
    const QString large = QStringLiteral("large-appae22-1.bin");
    const QByteArray six = VyrTest::readSample(large);
    const QByteArray five = VyrTest::sampleBaseBlock(large, 4) + six.mid(128);
    QTest::newRow("every block written")
        << VyrTest::readSample(QStringLiteral("blockmap-gsm5bee-1.bin")) << 512 << true << true
        << info << saved;
    // Announced blocks the file does not hold are zeros in the image, and written.
    QTest::newRow("announced zeros")
        << VyrTest::readSample(QStringLiteral("truncated-lhc3400-2.bin")) << 512 << true << true
        << info << saved;
    const QString sixLeftOut =
        saved
        + "\nThe last 2 of the 6 blocks the EDID announces were not "
          "written: they did not fit into the 512-byte image the EDID was read into.";
    QTest::newRow("six blocks") << six << 512 << true << true << warning << sixLeftOut;
    QTest::newRow("five blocks")
        << five << 512 << true << true << warning
        << saved
               + "\nThe last of the 5 blocks the EDID announces was "
                 "not written: it did not fit into the 512-byte image the EDID was read into.";
    // A block removed from an EDID longer than the image: the EDID ends before the image does,
    // and the blocks past it are still those that did not fit, not blocks never received.
    const QByteArray threeOfFive = VyrTest::sampleBaseBlock(large, 4) + six.mid(256, 256);
    QTest::newRow("five blocks, three in the image")
        << threeOfFive << 384 << true << true << warning
        << saved
               + "\nThe last 2 of the 5 blocks the EDID announces were not written: they did not "
                 "fit into the 512-byte image the EDID was read into.";
    // A DisplayID base section announcing two extension sections, which stand at 128 and 256,
    // where no reader looks for them: the display gave them.
    const QByteArray extension = QByteArray::fromHex("130d00007f000a001b21111213141516178f");
    QByteArray boundaries(274, '\0');
    boundaries.replace(0, 20, QByteArray::fromHex("120f030200000c4c2d0000000000000a0b000040"));
    for (const int at : {128, 256})
        boundaries.replace(at, 18, extension);
    QTest::newRow("sections at 128-byte boundaries")
        << boundaries << 274 << false << true << warning
        << saved
               + "\nThe EDID announces 3 blocks and the file holds 1 of them as blocks: DisplayID "
                 "sections start at bytes 128, 256, not where the lengths of the sections in front "
                 "of them put them, and their bytes are written as they are.";
    // One section at 128 behind a base section padded with zeros, the read 2 bytes longer than
    // an extension block behind the base section: the bytes there are no block.
    QByteArray padded(148, '\0');
    padded.replace(0, 20, QByteArray::fromHex("120f030100000c4c2d0000000000000a0b000041"));
    padded.replace(128, 18, extension);
    QTest::newRow("section at 128 behind a padded base section")
        << padded << 148 << false << true << warning
        << saved
               + "\nThe EDID announces 2 blocks and the file holds 1 of them as blocks: DisplayID "
                 "sections start at bytes 128, not where the lengths of the sections in front of "
                 "them put them, and their bytes are written as they are.";
    // The first extension section right behind the base section, where it belongs; only the
    // second stands elsewhere.
    QByteArray oneAside = boundaries;
    oneAside.replace(128, 18, QByteArray(18, '\0'));
    oneAside.replace(20, 18, extension);
    QTest::newRow("second section at a 128-byte boundary")
        << oneAside << 274 << false << true << warning
        << saved
               + "\nThe EDID announces 3 blocks and the file holds 2 of them as blocks: DisplayID "
                 "sections start at bytes 256, not where the lengths of the sections in front of "
                 "them put them, and their bytes are written as they are.";
    QTest::newRow("a failed save stays as it is")
        << six << 512 << true << false << int(VyrUiService::Icon::Critical)
        << "Failed to save file";
}

// A save that left announced blocks out says which, and why: the last ones, past the image, never
// received, or not where a reader looks for them.
void tst_EdidFileResult::unwrittenBlocksAreNamed()
{
    QFETCH(QByteArray, edid);
    QFETCH(int, length);
    QFETCH(bool, cut);
    QFETCH(bool, saved);
    QFETCH(int, icon);
    QFETCH(QString, text);
    EdidImage image;
    EdidFilesTest::setImage(image, edid);
    const EdidBlockTable table = EdidBlockTable::analyse(image, quint32(length), cut);
    const EdidFileResult written =
        saved ? EdidFileResult{true, VyrUiService::Icon::Information,
                               QStringLiteral("Save Edid binary file"),
                               QStringLiteral("Edid saved to x.bin"), QString()}
              : EdidFileIo::failure(QStringLiteral("Save Edid file"),
                                    QStringLiteral("Failed to save file"));
    const EdidFileResult result = EdidFileIo::withUnwrittenBlocks(written, table);
    QCOMPARE(result.ok, saved);
    QCOMPARE(int(result.icon), icon);
    QCOMPARE(result.title, written.title);
    QCOMPARE(result.text, text);
}

QTEST_GUILESS_MAIN(tst_EdidFileResult)
#include "tst_edidfileresult.moc"
