#include "edidfilestest.h"
#include "files/edidbinfile.h"
#include "files/edidblocktable.h"
#include "files/edidinffile.h"
#include "files/edidregfile.h"
#include "files/edidtextfile.h"
#include "ownedfile.h"
#include "vyrtestutil.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using namespace EdidFilesTest;

namespace {

enum class Format { Bin, Txt, Inf, Reg };

// What each writer is given; a field left empty or 0 is what a refusal row takes away.
struct WriteInput
{
    quint32 size = 256;
    QString key = QStringLiteral("[HKEY_LOCAL_MACHINE\\X]");
    QString value = QStringLiteral("ZelkEmulatedEDID_A2");
};

EdidFileResult writeAs(Format format, const QString &path, const EdidImage &image,
                       const WriteInput &input)
{
    switch (format) {
    case Format::Bin:
        return EdidBinFile::write(path, image, input.size);
    case Format::Txt:
        return EdidTextFile::write(path, image, input.size);
    case Format::Inf: {
        EdidBlockTable table = EdidBlockTable::analyse(image);
        if (input.size == 0)
            table = EdidBlockTable();
        return EdidInfFile::write(path, image, table, QDate(2026, 3, 7));
    }
    case Format::Reg:
        return EdidRegFile::write(path, image, input.size, input.key, input.value);
    }
    return {};
}

// Limits the size of every file the process writes, so that a write fails after the file was
// opened (a full disk, as far as the writer can tell). Put back on destruction.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN); // the failing write answers EFBIG instead
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, SIG_DFL);
    }
    bool active() const { return m_active; }

private:
    rlimit m_old{};
    bool m_active = false;
};

} // namespace

Q_DECLARE_METATYPE(Format)

class tst_EdidFileSave : public QObject
{
    Q_OBJECT

private slots:
    // A refused or failed write leaves an existing file as it was, byte for byte, and leaves
    // nothing else behind in its folder.
    void keepsTheExistingFile_data();
    void keepsTheExistingFile();

    // A write the system refuses says why, and creates nothing.
    void failureSaysWhy_data();
    void failureSaysWhy();

    // A file saved over keeps its access (mode, owner, group, access list), or grants no one more
    // and the message says what it did not keep; through a link, the file the link leads to
    // takes the new contents and keeps them, and the link stays.
    void keepsModeAndOwner_data();
    void keepsModeAndOwner();
};

void tst_EdidFileSave::keepsTheExistingFile_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<int>("cause"); // 0 nothing to write, 1 no value name, 2 no key, 3 disk full
    QTest::addColumn<QString>("result");

    const QString noBlock = QStringLiteral(
        "failed | critical | Invalid EDID | A valid EDID with at least 1 block was not found");
    const QString failed =
        QStringLiteral("failed | critical | Save Edid file | Failed to save file | File too large");
    const QList<QPair<const char *, Format>> formats = {
        {"bin", Format::Bin}, {"txt", Format::Txt}, {"inf", Format::Inf}, {"reg", Format::Reg}};
    for (const auto &f : formats) {
        QTest::addRow("%s, nothing to write", f.first) << f.second << 0 << noBlock;
        QTest::addRow("%s, write fails", f.first) << f.second << 3 << failed;
    }
    QTest::newRow("reg, no display")
        << Format::Reg << 1
        << "failed | critical | Registry Value | No display to name the registry value";
    QTest::newRow("reg, no registry path")
        << Format::Reg << 2 << "failed | critical | Registry Path | Failed to obtain registry path";
}

void tst_EdidFileSave::keepsTheExistingFile()
{
    QFETCH(Format, format);
    QFETCH(int, cause);
    QFETCH(QString, result);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("existing"));
    const QByteArray old = "old contents\n";
    QVERIFY(writeFile(path, old));

    EdidImage image;
    setImage(image, VyrTest::readSample(QStringLiteral("cta-basic-dela0a4-1.bin")));
    WriteInput input;
    if (cause == 0)
        input.size = 0;
    else if (cause == 1)
        input.value.clear();
    else if (cause == 2)
        input.key.clear();

    EdidFileResult written;
    if (cause == 3) {
        const FileSizeLimit limit(64);
        QVERIFY(limit.active());
        written = writeAs(format, path, image, input);
    } else {
        written = writeAs(format, path, image, input);
    }
    QCOMPARE(describe(written), result);
    QCOMPARE(VyrTest::readFile(path), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"existing"});
}

void tst_EdidFileSave::failureSaysWhy_data()
{
    QTest::addColumn<QString>("target"); // under the test's folder, or an absolute path
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing folder") << "no/such/folder/edid"
                                    << "No such file or directory";
    QTest::newRow("path under a file") << "file/edid"
                                       << "Not a directory";
    QTest::newRow("a folder") << "folder"
                              << "Filename refers to a directory";
    // Written to in place: a device is never replaced by a file.
    QTest::newRow("no space left") << "/dev/full"
                                   << "No space left on device";
    QTest::newRow("read-only folder") << "read-only/edid"
                                      << "Permission denied";
}

void tst_EdidFileSave::failureSaysWhy()
{
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeFile(dir.filePath(QStringLiteral("file")), "a file\n"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("read-only")));
    const QString readOnly = dir.filePath(QStringLiteral("read-only"));
    QVERIFY(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner));
    const QStringList before =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const QString path = QDir::isAbsolutePath(target) ? target : dir.filePath(target);
    if (target == QLatin1String("/dev/full") && !QFileInfo(target).exists())
        QSKIP("this system has no /dev/full");
    if (target.startsWith(QLatin1String("read-only/"))) {
        // The superuser writes into any folder.
        QFile probe(readOnly + QStringLiteral("/probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QSKIP("a read-only folder takes files from this user");
        }
    }

    EdidImage image;
    setImage(image, VyrTest::readSample(QStringLiteral("cta-basic-dela0a4-1.bin")));
    for (const Format format : {Format::Bin, Format::Txt, Format::Inf, Format::Reg}) {
        QCOMPARE(describe(writeAs(format, path, image, WriteInput())),
                 "failed | critical | Save Edid file | Failed to save file | " + reason);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 before);
        QVERIFY(QDir(dir.filePath(QStringLiteral("folder"))).isEmpty());
        QVERIFY(QDir(readOnly).isEmpty());
        QCOMPARE(VyrTest::readFile(dir.filePath(QStringLiteral("file"))), QByteArray("a file\n"));
    }
    if (target == QLatin1String("/dev/full"))
        QVERIFY(!QFileInfo(target).isFile());
}

void tst_EdidFileSave::keepsModeAndOwner_data()
{
    VyrTest::addOwnedFileRows();
}

// A saved file keeps the old one's access (mode, owner, group and access list); where the
// writer may not keep it all, the new file grants no one more than the old one, and the message
// says what was not kept below "Edid saved to"; so it does when another name of the file keeps
// the old contents.
void tst_EdidFileSave::keepsModeAndOwner()
{
    QFETCH(int, how);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    EdidImage image;
    setImage(image, VyrTest::readSample(QStringLiteral("cta-basic-dela0a4-1.bin")));
    const QString fresh = dir.filePath(QStringLiteral("fresh"));
    for (const Format format : {Format::Bin, Format::Txt, Format::Inf, Format::Reg}) {
        const QString path = dir.filePath(QStringLiteral("owned-%1").arg(int(format)));
        const VyrTest::OwnedFile owned(path, "old contents\n", VyrTest::OwnedFileCases[how]);
        VYR_REQUIRE_OWNED_FILE(owned);

        const QString said = owned.write([&] {
            const EdidFileResult saved = writeAs(format, owned.writtenName(), image, WriteInput());
            if (!saved.ok)
                return QStringLiteral("not saved: ") + describe(saved);
            return saved.icon == VyrUiService::Icon::Information ? QString() : saved.text;
        });
        QCOMPARE(owned.wrongSaid(said), QString());
        if (!said.isEmpty())
            QVERIFY2(said.startsWith(QStringLiteral("Edid saved to %1\n").arg(owned.writtenName())),
                     qPrintable(said));
        QCOMPARE(owned.lost(), QString());
        // The file holds what a new one would.
        QVERIFY(writeAs(format, fresh, image, WriteInput()).ok);
        QCOMPARE(VyrTest::readFile(path), VyrTest::readFile(fresh));
    }
}

QTEST_GUILESS_MAIN(tst_EdidFileSave)
#include "tst_edidfilesave.moc"
