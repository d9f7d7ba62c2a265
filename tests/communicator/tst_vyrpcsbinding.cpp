#include "badfiles.h"
#include "communicatortestsupport.h"
#include "fifohangguard.h"
#include "fulldisk.h"
#include "lockholder.h"
#include "ownedfile.h"
#include "testskip.h"
#include "vyrpcs.h"
#include "vyrpcsbinding.h"
#include "vyrpcsstore.h"

#include <QProcess>
#include <QSysInfo>
#include <QTemporaryFile>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>

// The binding's function types are the store's own.
static_assert(std::is_same<decltype(&vyrPcsOpenX11), VyrPcsBinding::OpenX11Fn>::value, "open");
static_assert(std::is_same<decltype(&vyrPcsClose), VyrPcsBinding::CloseFn>::value, "close");
static_assert(std::is_same<decltype(&vyrPcsGetDataType), VyrPcsBinding::GetDataTypeFn>::value,
              "data type");
static_assert(std::is_same<decltype(&vyrPcsGetU32), VyrPcsBinding::GetU32Fn>::value, "u32");
static_assert(std::is_same<decltype(&vyrPcsGetStr), VyrPcsBinding::GetStrFn>::value, "string");
static_assert(std::is_same<decltype(&vyrPcsGetRaw), VyrPcsBinding::GetRawFn>::value, "raw");
static_assert(std::is_same<decltype(&vyrPcsSetU32), VyrPcsBinding::SetU32Fn>::value, "set");
static_assert(std::is_same<decltype(&vyrPcsDelete), VyrPcsBinding::DeleteFn>::value, "delete");

namespace {

// A run of pcsstorewriter, the store's own test helper, on the store VYR_PCS_STORE names: it
// sets "MCIL/<prefix><i>" to i for count values once it is let go.
class StoreWriter
{
public:
    StoreWriter(const QString &prefix, int count)
    {
        m_process.start(QStringLiteral(VYR_PCS_STORE_WRITER), {prefix, QString::number(count)});
    }
    bool started() { return m_process.waitForStarted(); }
    // Lets it set its values: the line is written now, not on the next wait for the process.
    bool go()
    {
        m_process.write("go\n");
        return m_process.waitForBytesWritten();
    }
    // Whether it is still at work after ms milliseconds (it is not ended).
    bool runsFor(int ms) { return !m_process.waitForFinished(ms); }
    // Waits for its end, at most ms milliseconds (then it is killed); false when it did not
    // end.
    bool finish(int ms = 60000)
    {
        if (!m_process.waitForFinished(ms)) {
            m_process.kill();
            m_process.waitForFinished();
            return false;
        }
        m_exitCode = m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
        m_stored = QString::fromUtf8(m_process.readAllStandardOutput())
                       .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        m_errors = QString::fromLocal8Bit(m_process.readAllStandardError());
        return true;
    }
    // 0 when every set succeeded.
    int exitCode() const { return m_exitCode; }
    // The names of the values whose set reported success.
    const QStringList &stored() const { return m_stored; }
    // What the store said on the error output.
    const QString &errors() const { return m_errors; }

private:
    QProcess m_process;
    int m_exitCode = -1;
    QStringList m_stored;
    QString m_errors;
};

// The lock file of the store file store, beside the file a link leads to.
QString lockOf(const QString &store)
{
    return QFileInfo(store).canonicalFilePath() + QStringLiteral(".lock");
}

// What the process writes on its error output (where the store says why it refuses something)
// while the object lives.
class ErrorOutput
{
public:
    ErrorOutput()
    {
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        if (m_file.open())
            ::dup2(m_file.handle(), STDERR_FILENO);
    }
    ~ErrorOutput() { restore(); }
    // The text written so far; the error output goes where it went before.
    QString text()
    {
        restore();
        m_file.seek(0);
        return QString::fromLocal8Bit(m_file.readAll());
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }

    QTemporaryFile m_file;
    int m_saved = -1;
};

// A store file of exactly size bytes: head, then comment lines of at most 1 KiB (an empty
// line when one byte is left).
QByteArray storeOfSize(const QByteArray &head, qint64 size)
{
    QByteArray text = head;
    text.reserve(int(size));
    while (text.size() < size) {
        const int length = int(std::min<qint64>(1024, size - text.size()));
        text += length == 1 ? QByteArray("\n") : '#' + QByteArray(length - 2, 'x') + '\n';
    }
    return text;
}

// The files in the folder of the store file other than the store file itself.
QStringList filesBeside(const QString &storeFile)
{
    const QFileInfo store(storeFile);
    QStringList files = store.dir().entryList(QDir::Files | QDir::System | QDir::Hidden);
    files.removeAll(store.fileName());
    return files;
}

} // namespace

// This test links the store into the process, as a driver that provides it would; the
// binding must then take the functions from the process. The store's own behaviour is
// checked through the bound functions.
class tst_VyrPcsBinding : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void bindsFunctionsOfTheProcess();
    void writeAndReadAddressesMeet();
    void stringLargerThanBufferIsNotCopied();
    void fileStoreKeepsChangesAndEscapes();
    void malformedLinesAreSkipped();
    void changeKeepsEveryOtherLine_data();
    void changeKeepsEveryOtherLine();
    void changeKeepsModeAndOwner_data();
    void changeKeepsModeAndOwner();
    void storeThatIsNoRegularFile_data();
    void storeThatIsNoRegularFile();
    void setThatCannotBeStored_data();
    void setThatCannotBeStored();
    void addressesNoLineCanHold_data();
    void addressesNoLineCanHold();
    void callsWithoutTheirPointers_data();
    void callsWithoutTheirPointers();
    void lockHeldByAnotherWriter();
    void twoWritersKeepEveryValue_data();
    void twoWritersKeepEveryValue();

private:
    VyrPcsHandle open();

    QTemporaryDir m_dir;
};

void tst_VyrPcsBinding::init()
{
    qunsetenv("VYR_PCS_STORE");
    qunsetenv("VYR_PCS_FAIL");
}

VyrPcsHandle tst_VyrPcsBinding::open()
{
    VyrPcsHandle handle = nullptr;
    if (VyrPcsBinding::instance().openX11()(&handle, nullptr) != 0)
        return nullptr;
    return handle;
}

void tst_VyrPcsBinding::bindsFunctionsOfTheProcess()
{
    const VyrPcsBinding &pcs = VyrPcsBinding::instance();
    QVERIFY(pcs.isBound());
    QCOMPARE(pcs.source(), QStringLiteral("process"));
    QVERIFY(pcs.openX11() == &vyrPcsOpenX11);
    QVERIFY(pcs.deleteKey() == &vyrPcsDelete);
}

void tst_VyrPcsBinding::writeAndReadAddressesMeet()
{
    // Writers address a key as ("MCIL", whole key), readers as the split key.
    const VyrPcsBinding &pcs = VyrPcsBinding::instance();
    VyrPcsHandle handle = open();
    QVERIFY(handle != nullptr);
    QCOMPARE(pcs.setU32()(handle, 0, "MCIL", "VYRPCSROOT/SYSTEM/MCIL/Sub/Value", 77u), 0);
    int type = 0;
    QCOMPARE(pcs.getDataType()(handle, 0, "MCIL/", "Sub\\Value", &type), 0);
    QCOMPARE(type, int(VYRPCS_TYPE_U32));
    uint32_t value = 0;
    QCOMPARE(pcs.getU32()(handle, 0, "MCIL/", "Sub\\Value", &value), 0);
    QCOMPARE(value, 77u);
    QCOMPARE(pcs.deleteKey()(handle, 0, "MCIL", "VYRPCSROOT/SYSTEM/MCIL/Sub/Value"), 0);
    QCOMPARE(pcs.getU32()(handle, 0, "MCIL/", "Sub\\Value", &value), int(VYRPCS_ERR_NOT_FOUND));
    QCOMPARE(pcs.deleteKey()(handle, 0, "MCIL", "VYRPCSROOT/SYSTEM/MCIL/Sub/Value"),
             int(VYRPCS_ERR_NOT_FOUND));
    QCOMPARE(pcs.getU32()(handle, 0, "", "Value", &value), int(VYRPCS_ERR_INVALID_ARGUMENT));
    QCOMPARE(pcs.close()(handle), 0);
    QCOMPARE(pcs.close()(handle), int(VYRPCS_ERR_INVALID_ARGUMENT)); // closed twice
}

void tst_VyrPcsBinding::stringLargerThanBufferIsNotCopied()
{
    const VyrPcsBinding &pcs = VyrPcsBinding::instance();
    VyrPcsHandle handle = open();
    QVERIFY(handle != nullptr);
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    uint32_t length = 0;
    QCOMPARE(pcs.getStr()(handle, 0, "LDC/", "ReleaseVersion", sizeof buffer, buffer, &length),
             int(VYRPCS_ERR_BUFFER_TOO_SMALL));
    QVERIFY(length > sizeof buffer);
    QCOMPARE(QByteArray(buffer, sizeof buffer), QByteArray(8, 'x'));
    // Asking for a string as raw bytes is a type error.
    unsigned char raw[64];
    QCOMPARE(pcs.getRaw()(handle, 0, "LDC/", "ReleaseVersion", sizeof raw, raw, &length),
             int(VYRPCS_ERR_WRONG_TYPE));
    pcs.close()(handle);
}

void tst_VyrPcsBinding::fileStoreKeepsChangesAndEscapes()
{
    const QString fileName = m_dir.filePath(QStringLiteral("escapes.pcs"));
    QVERIFY(writeStoreFile(fileName, "LDC/Text\tstr\ta\\tb\\0c\\\\d\\xe9\n"
                                     "LDC/Blob\traw\t00 ff 10\n"));
    qputenv("VYR_PCS_STORE", fileName.toLocal8Bit());
    const VyrPcsBinding &pcs = VyrPcsBinding::instance();
    VyrPcsHandle handle = open();
    QVERIFY(handle != nullptr);
    char text[64] = {};
    uint32_t length = 0;
    QCOMPARE(pcs.getStr()(handle, 0, "LDC", "Text", sizeof text, text, &length), 0);
    QCOMPARE(QByteArray(text, int(length)), QByteArray("a\tb\0c\\d\xe9", 8));
    unsigned char blob[64] = {};
    QCOMPARE(pcs.getRaw()(handle, 0, "LDC", "Blob", sizeof blob, blob, &length), 0);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(blob), int(length)),
             QByteArray("\x00\xff\x10", 3));

    // A change is written back, and every other value survives the rewrite unchanged.
    QCOMPARE(pcs.setU32()(handle, 0, "MCIL", "ZelkLogEnable", 5u), 0);
    pcs.close()(handle);
    const QByteArray written = readWholeFile(fileName);
    QVERIFY(written.contains("MCIL/ZelkLogEnable\tu32\t5\n"));
    QVERIFY(written.contains("LDC/Text\tstr\ta\\tb\\0c\\\\d\\xe9\n"));
    QVERIFY(written.contains("LDC/Blob\traw\t00 ff 10\n"));
}

void tst_VyrPcsBinding::malformedLinesAreSkipped()
{
    const QString fileName = m_dir.filePath(QStringLiteral("malformed.pcs"));
    QVERIFY(writeStoreFile(fileName, "# comment\n"
                                     "\n"
                                     "LDC/Negative\tu32\t-1\n"
                                     "LDC/TooBig\tu32\t4294967296\n"
                                     "LDC/OddHex\traw\t0f0\n"
                                     "LDC/BadEscape\tstr\tab\\x4\n"
                                     "NoFolder\tu32\t1\n"
                                     "LDC/Unknown\tfloat\t1.5\n"
                                     "LDC/Good\tu32\t0x10\r\n"));
    qputenv("VYR_PCS_STORE", fileName.toLocal8Bit());
    const VyrPcsBinding &pcs = VyrPcsBinding::instance();
    VyrPcsHandle handle = open();
    QVERIFY(handle != nullptr);
    int type = 0;
    for (const char *name : {"Negative", "TooBig", "OddHex", "BadEscape", "Unknown"})
        QCOMPARE(pcs.getDataType()(handle, 0, "LDC", name, &type), int(VYRPCS_ERR_NOT_FOUND));
    uint32_t value = 0;
    QCOMPARE(pcs.getU32()(handle, 0, "LDC", "Good", &value), 0);
    QCOMPARE(value, 16u);
    pcs.close()(handle);
}

void tst_VyrPcsBinding::changeKeepsEveryOtherLine_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("name"); // of a value in "MCIL"
    QTest::addColumn<int>("value");       // -1: deleted
    QTest::addColumn<QByteArray>("after");

    const QByteArray unreadable = "# written by hand\n"
                                  "MCIL/Spaces\tu32\t7   \n"
                                  "MCIL/Kind\tfloat\t1.5\n"
                                  "MCIL/Escape\tstr\tab\\q\n"
                                  "\n";
    QTest::newRow("a new value after lines that cannot be read")
        << unreadable << QByteArray("ZelkLogEnable") << 5
        << unreadable + "MCIL/ZelkLogEnable\tu32\t5\n";
    QTest::newRow("a value changed in its place")
        << QByteArray("# first\nMCIL/A\tu32\t1\nMCIL/ZelkLogEnable\tu32\t0x1\n# last\n")
        << QByteArray("ZelkLogEnable") << 9
        << QByteArray("# first\nMCIL/A\tu32\t1\nMCIL/ZelkLogEnable\tu32\t9\n# last\n");
    QTest::newRow("values keep how they were written")
        << QByteArray("MCIL/Blob\traw\t00 FF\nMCIL/Hex\tu32\t0x10\nMCIL/X\tu32\t1\n")
        << QByteArray("X") << 2
        << QByteArray("MCIL/Blob\traw\t00 FF\nMCIL/Hex\tu32\t0x10\nMCIL/X\tu32\t2\n");
    QTest::newRow("the last of a value given twice is the one read and changed")
        << QByteArray("MCIL/X\tu32\t1\nMCIL/X\tu32\t2\n") << QByteArray("X") << 3
        << QByteArray("MCIL/X\tu32\t1\nMCIL/X\tu32\t3\n");
    QTest::newRow("CR LF line ends")
        << QByteArray("# hand\r\nMCIL/X\tu32\t1\r\nMCIL/Y\tbad\t1\r\n") << QByteArray("X") << 4
        << QByteArray("# hand\r\nMCIL/X\tu32\t4\r\nMCIL/Y\tbad\t1\r\n");
    QTest::newRow("no line end at the end")
        << QByteArray("# hand\nMCIL/Y\tbad") << QByteArray("X") << 1
        << QByteArray("# hand\nMCIL/Y\tbad\nMCIL/X\tu32\t1\n");
    QTest::newRow("a changed last line keeps its missing line end")
        << QByteArray("# hand\nMCIL/X\tu32\t1") << QByteArray("X") << 2
        << QByteArray("# hand\nMCIL/X\tu32\t2");
    QTest::newRow("a line added to CR LF lines ends with CR LF")
        << QByteArray("# hand\r\nMCIL/Y\tbad\r\n") << QByteArray("X") << 1
        << QByteArray("# hand\r\nMCIL/Y\tbad\r\nMCIL/X\tu32\t1\r\n");
    QTest::newRow("CR LF lines without a line end at the end")
        << QByteArray("# hand\r\nMCIL/Y\tbad") << QByteArray("X") << 1
        << QByteArray("# hand\r\nMCIL/Y\tbad\r\nMCIL/X\tu32\t1\r\n");
    QTest::newRow("a deletion keeps the missing line end of the last line")
        << QByteArray("MCIL/X\tu32\t1\r\nMCIL/Y\tu32\t2") << QByteArray("X") << -1
        << QByteArray("MCIL/Y\tu32\t2");
    QTest::newRow("a deletion takes out the value's lines only")
        << unreadable + "MCIL/X\tu32\t1\n# between\nMCIL/X\tu32\t2\n"
        << QByteArray("X") << -1 << unreadable + "# between\n";
    QTest::newRow("a new file says what it is")
        << QByteArray() << QByteArray("X") << 1
        << QByteArray("# configuration store (path, type, value)\nMCIL/X\tu32\t1\n");
}

void tst_VyrPcsBinding::changeKeepsEveryOtherLine()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, name);
    QFETCH(int, value);
    QFETCH(QByteArray, after);

    const QString fileName =
        m_dir.filePath(QStringLiteral("lines-%1.pcs").arg(QTest::currentDataTag()));
    QFile::remove(fileName);
    if (!before.isEmpty())
        QVERIFY(writeStoreFile(fileName, before));
    qputenv("VYR_PCS_STORE", QFile::encodeName(fileName));
    const VyrPcsBinding &pcs = VyrPcsBinding::instance();
    VyrPcsHandle handle = open();
    QVERIFY(handle != nullptr);
    if (value < 0)
        QCOMPARE(pcs.deleteKey()(handle, 0, "MCIL", name.constData()), 0);
    else
        QCOMPARE(pcs.setU32()(handle, 0, "MCIL", name.constData(), uint32_t(value)), 0);
    pcs.close()(handle);
    QCOMPARE(readWholeFile(fileName), after);
    // No file is left beside the store.
    const QString stored = QFileInfo(fileName).fileName();
    QCOMPARE(QDir(m_dir.path()).entryList({stored + QLatin1Char('*')}, QDir::Files | QDir::System),
             QStringList(stored));
    QFile::remove(fileName);
}

void tst_VyrPcsBinding::changeKeepsModeAndOwner_data()
{
    VyrTest::addOwnedFileRows();
}

// A store rewritten by a change keeps its access (mode, owner, group and access list), so that
// its owner still reads it and a read-only store stays read-only; through a link, the file it
// leads to keeps them and the link stays. Where the writer may not keep it all, the new store
// grants no one more than the old one, and the change says what was not kept on the error
// output; so it does when the store has another name that keeps the old values. A store whose
// owner the writer cannot keep is not changed: the change fails and says why.
void tst_VyrPcsBinding::changeKeepsModeAndOwner()
{
    QFETCH(int, how);

    const QString fileName = m_dir.filePath(QStringLiteral("owned-%1.pcs").arg(how));
    const VyrTest::OwnedFile owned(fileName, "MCIL/a\tu32\t0x1\n", VyrTest::OwnedFileCases[how]);
    VYR_REQUIRE_OWNED_FILE(owned);
    qputenv("VYR_PCS_STORE", QFile::encodeName(owned.writtenName()));
    const QString said = owned.write([this] {
        const VyrPcsBinding &pcs = VyrPcsBinding::instance();
        ErrorOutput errors;
        VyrPcsHandle handle = open();
        if (handle == nullptr)
            return QStringLiteral("the store did not open");
        const int set = pcs.setU32()(handle, 0, "MCIL", "b", 2u);
        const int removed = pcs.deleteKey()(handle, 0, "MCIL", "a");
        pcs.close()(handle);
        // A store that is not written fails every change with the error of a failed write.
        if (set == VYRPCS_ERR_WRITE_FAILED && removed == VYRPCS_ERR_WRITE_FAILED)
            return QLatin1String(VyrTest::NotWritten) + errors.text();
        if (set != 0 || removed != 0)
            return QStringLiteral("set %1, delete %2: %3").arg(set).arg(removed).arg(errors.text());
        return errors.text();
    });
    QCOMPARE(owned.wrongSaid(said), QString());
    QCOMPARE(owned.lost(), QString());
    if (!owned.refuses())
        QCOMPARE(readWholeFile(fileName), QByteArray("MCIL/b\tu32\t2\n"));
}

void tst_VyrPcsBinding::storeThatIsNoRegularFile_data()
{
    QTest::addColumn<int>("kind"); // a VyrTest::BadFile

    QTest::newRow("FIFO") << int(VyrTest::BadFile::Fifo);
    QTest::newRow("/dev/zero") << int(VyrTest::BadFile::ZeroDevice);
    QTest::newRow("directory") << int(VyrTest::BadFile::Directory);
    QTest::newRow("4 GiB") << int(VyrTest::BadFile::Huge);
}

void tst_VyrPcsBinding::storeThatIsNoRegularFile()
{
    QFETCH(int, kind);

    QString reason;
    const QString path = VyrTest::makeBadFile(
        m_dir, QStringLiteral("bad-%1").arg(QTest::currentDataTag()).replace('/', '-'),
        VyrTest::BadFile(kind), &reason);
    QVERIFY(!path.isEmpty());
    qputenv("VYR_PCS_STORE", QFile::encodeName(path));
    const VyrPcsBinding &pcs = VyrPcsBinding::instance();
    VyrPcsHandle handle = open();
    QVERIFY(handle != nullptr);
    int read = 0;
    int set = 0;
    uint32_t value = 0;
    QVERIFY(VyrTest::endsWithin(10000,
                                [&] {
                                    read = pcs.getU32()(handle, 0, "MCIL", "ZelkLogEnable", &value);
                                    set = pcs.setU32()(handle, 0, "MCIL", "ZelkLogEnable", 5u);
                                },
                                {path}));
    pcs.close()(handle);
    QCOMPARE(read, int(VYRPCS_ERR_OPEN_FAILED));
    QCOMPARE(set, int(VYRPCS_ERR_OPEN_FAILED));
    const QFileInfo after(path);
    QCOMPARE(after.isFile(), kind == int(VyrTest::BadFile::Huge));
}

void tst_VyrPcsBinding::setThatCannotBeStored_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("reason"); // the system's words, on the error output

    QTest::newRow("full disk") << QStringLiteral("full") << qt_error_string(ENOSPC);
    QTest::newRow("read-only file system") << QStringLiteral("read-only") << qt_error_string(EROFS);
    QTest::newRow("FIFO in place of the lock file")
        << QStringLiteral("fifo") << QStringLiteral("is a FIFO, not a regular file");
    // A symbolic link is named as one, and what it leads to (the lock is never taken through it).
    QTest::newRow("link to nothing in place of the lock file")
        << QStringLiteral("dangling")
        << QStringLiteral("is a symbolic link to /nonexistent/vyr-lock, which is not there");
    QTest::newRow("link to a file in place of the lock file")
        << QStringLiteral("link")
        << QStringLiteral("is a symbolic link to %1, which a lock file is never taken through")
               .arg(m_dir.filePath(QStringLiteral("elsewhere.lock")));
    // A file its own reading would refuse would make every later read and write fail.
    QTest::newRow("one byte past the store's size limit")
        << QStringLiteral("large")
        << QStringLiteral("it would be %1 bytes, more than the %2 allowed")
               .arg(VyrPcsStore::FileLimit + 1)
               .arg(VyrPcsStore::FileLimit);
}

void tst_VyrPcsBinding::setThatCannotBeStored()
{
    QFETCH(QString, cause);
    QFETCH(QString, reason);

    // The store lies on a disk of its own that the full and read-only rows need.
    std::optional<VyrTest::FullDisk> disk;
    QString folder = m_dir.filePath(QStringLiteral("disk-") + cause);
    if (cause == QLatin1String("full") || cause == QLatin1String("read-only")) {
        disk.emplace();
        if (!disk->error().isEmpty())
            VYR_SKIP(qPrintable(disk->error()));
        folder = disk->path();
    }
    QVERIFY(QDir().mkpath(folder));
    const QString store = folder + QStringLiteral("/store.pcs");
    const QByteArray head = "# by hand\nMCIL/Old\tu32\t1234\n";
    const QByteArray added = "MCIL/New0\tu32\t0\n"; // the line of the set
    // The large store lacks one byte of the room the set needs.
    QByteArray before = cause == QLatin1String("large")
                            ? storeOfSize(head, VyrPcsStore::FileLimit - added.size() + 1)
                            : head;
    QVERIFY(writeStoreFile(store, before));
    const QString lockFile = store + QStringLiteral(".lock");
    if (cause == QLatin1String("full"))
        QVERIFY2(disk->fill(0), qPrintable(disk->error()));
    else if (cause == QLatin1String("read-only"))
        QVERIFY2(disk->setReadOnly(true), qPrintable(disk->error()));
    else if (cause == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(lockFile).constData(), 0600), 0);
    else if (cause == QLatin1String("dangling"))
        QVERIFY(QFile::link(QStringLiteral("/nonexistent/vyr-lock"), lockFile));
    else if (cause == QLatin1String("link"))
        QVERIFY(writeStoreFile(m_dir.filePath(QStringLiteral("elsewhere.lock")), QByteArray())
                && QFile::link(m_dir.filePath(QStringLiteral("elsewhere.lock")), lockFile));
    const QStringList causeFiles = filesBeside(store);
    qputenv("VYR_PCS_STORE", QFile::encodeName(store));

    // The set fails and says why, naming the store; the file stays as it was, and nothing
    // new is left beside it.
    {
        const VyrTest::FifoHangGuard guard({lockFile}, 10000);
        StoreWriter refused(QStringLiteral("New"), 1);
        QVERIFY(refused.started());
        QVERIFY(refused.go());
        QVERIFY(refused.finish());
        QVERIFY2(!guard.fired(), "the set waited on the FIFO");
        QCOMPARE(refused.exitCode(), 1);
        QCOMPARE(refused.stored(), QStringList());
        QVERIFY2(refused.errors().contains(store) && refused.errors().contains(reason),
                 qPrintable(refused.errors()));
    }
    QCOMPARE(readWholeFile(store), before);
    QCOMPARE(filesBeside(store), causeFiles);
    // What was stored before still reads.
    const VyrPcsBinding &pcs = VyrPcsBinding::instance();
    VyrPcsHandle handle = open();
    QVERIFY(handle != nullptr);
    uint32_t old = 0;
    QCOMPARE(pcs.getU32()(handle, 0, "MCIL", "Old", &old), 0);
    pcs.close()(handle);
    QCOMPARE(old, 1234u);

    // Once the cause is gone the same set stores its value and says nothing.
    if (cause == QLatin1String("full")) {
        disk->release();
    } else if (cause == QLatin1String("read-only")) {
        QVERIFY2(disk->setReadOnly(false), qPrintable(disk->error()));
    } else if (cause == QLatin1String("fifo") || cause == QLatin1String("dangling")
               || cause == QLatin1String("link")) {
        QVERIFY(QFile::remove(lockFile));
    } else {
        // One byte less: the set makes the file exactly as large as a store may be.
        before = storeOfSize(head, VyrPcsStore::FileLimit - added.size());
        QVERIFY(writeStoreFile(store, before));
    }
    StoreWriter stored(QStringLiteral("New"), 1);
    QVERIFY(stored.started());
    QVERIFY(stored.go());
    QVERIFY(stored.finish());
    QCOMPARE(stored.exitCode(), 0);
    QCOMPARE(stored.stored(), QStringList(QStringLiteral("New0")));
    QCOMPARE(stored.errors(), QString());
    QCOMPARE(readWholeFile(store), before + added);
    QCOMPARE(filesBeside(store), QStringList());
}

void tst_VyrPcsBinding::addressesNoLineCanHold_data()
{
    QTest::addColumn<QByteArray>("location");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("path"); // as the file holds it, or as a refusal shows it
    // Why it is refused, after "is refused: "; empty for an address a line holds.
    QTest::addColumn<QString>("reason");

    const QString tab = QStringLiteral("it holds a TAB, which separates a line's fields");
    const QString lineBreak = QStringLiteral("it holds a line break");
    // A line written with any of these would be another value's line, or none, or part of
    // one: MCIL/a would change, or the value would never read back.
    QTest::newRow("TAB and LF in a name") << QByteArray("MCIL") << QByteArray("x\tu32\t5\nMCIL/a")
                                          << QByteArray("MCIL/x\\tu32\\t5\\nMCIL/a") << tab;
    QTest::newRow("TAB in a location") << QByteArray("MCIL/a\tu32\t5\tMCIL") << QByteArray("b")
                                       << QByteArray("MCIL/a\\tu32\\t5\\tMCIL/b") << tab;
    QTest::newRow("LF in a name") << QByteArray("MCIL") << QByteArray("x\nMCIL/a")
                                  << QByteArray("MCIL/x\\nMCIL/a") << lineBreak;
    QTest::newRow("LF in a location") << QByteArray("MCIL/y\nMCIL") << QByteArray("a")
                                      << QByteArray("MCIL/y\\nMCIL/a") << lineBreak;
    QTest::newRow("CR in a name") << QByteArray("MCIL") << QByteArray("a\r")
                                  << QByteArray("MCIL/a\\x0d") << lineBreak;
    QTest::newRow("CR in a location") << QByteArray("MCIL/x\rMCIL") << QByteArray("a")
                                      << QByteArray("MCIL/x\\x0dMCIL/a") << lineBreak;
    QTest::newRow("a path that makes a comment line")
        << QByteArray("#MCIL") << QByteArray("a") << QByteArray("#MCIL/a")
        << QStringLiteral("it starts with '#', which makes its line a comment");
    QTest::newRow("a path without a folder")
        << QByteArray("VYRPCSROOT/SYSTEM") << QByteArray("a") << QByteArray("a")
        << QStringLiteral("it names no folder");
    // No value at all: shown as the address was given.
    QTest::newRow("an empty name") << QByteArray("MCIL") << QByteArray() << QByteArray("MCIL/")
                                   << QStringLiteral("its name is empty");
    QTest::newRow("an empty location") << QByteArray() << QByteArray("a") << QByteArray("/a")
                                       << QStringLiteral("its location is empty");
    QTest::newRow("separators only") << QByteArray("/") << QByteArray("\\") << QByteArray("//\\\\")
                                     << QStringLiteral("it holds nothing but separators");
    // A location or a name of separators alone names nothing either, whatever the other part
    // holds: not a value of the other part's name at the root, nor one named as the root.
    QTest::newRow("a location of separators")
        << QByteArray("/") << QByteArray("a") << QByteArray("//a")
        << QStringLiteral("its location holds nothing but separators");
    QTest::newRow("a name of separators")
        << QByteArray("MCIL") << QByteArray("\\/") << QByteArray("MCIL/\\\\/")
        << QStringLiteral("its name holds nothing but separators");
    QTest::newRow("the root and a name of separators")
        << QByteArray("VYRPCSROOT/SYSTEM/") << QByteArray("/") << QByteArray("VYRPCSROOT/SYSTEM///")
        << QStringLiteral("its name holds nothing but separators");
    // '=' means nothing to a store line.
    QTest::newRow("= in a name") << QByteArray("MCIL") << QByteArray("a=7")
                                 << QByteArray("MCIL/a=7") << QString();
    QTest::newRow("= in a location")
        << QByteArray("MCIL=a") << QByteArray("a") << QByteArray("MCIL=a/a") << QString();
}

void tst_VyrPcsBinding::addressesNoLineCanHold()
{
    QFETCH(QByteArray, location);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, path);
    QFETCH(QString, reason);
    const bool refused = !reason.isEmpty();

    const QString fileName = m_dir.filePath(QStringLiteral("address.pcs"));
    const QByteArray before = "# by hand\nMCIL/a\tu32\t1\nMCIL/b\tu32\t2\n";
    QVERIFY(writeStoreFile(fileName, before));
    qputenv("VYR_PCS_STORE", QFile::encodeName(fileName));
    const VyrPcsBinding &pcs = VyrPcsBinding::instance();
    VyrPcsHandle handle = open();
    QVERIFY(handle != nullptr);
    const int result = refused ? int(VYRPCS_ERR_INVALID_ARGUMENT) : int(VYRPCS_OK);
    const char *at = location.constData();
    ErrorOutput said;
    QCOMPARE(pcs.setU32()(handle, 0, at, name.constData(), 7u), result);
    const QByteArray afterSet = readWholeFile(fileName);
    // A get or a delete of the same address takes no other line for its value.
    uint32_t value = 0;
    QCOMPARE(pcs.getU32()(handle, 0, at, name.constData(), &value), result);
    QCOMPARE(value, refused ? 0u : 7u);
    int type = 0;
    QCOMPARE(pcs.getDataType()(handle, 0, at, name.constData(), &type), result);
    QCOMPARE(pcs.deleteKey()(handle, 0, at, name.constData()), result);
    const QString errors = said.text();
    for (const char *other : {"a", "b"}) {
        QCOMPARE(pcs.getU32()(handle, 0, "MCIL", other, &value), 0);
        QCOMPARE(value, other[0] == 'a' ? 1u : 2u);
    }
    pcs.close()(handle);
    if (refused) {
        // The file stays as it was; why is said once, the path shown with its escapes.
        QCOMPARE(afterSet, before);
        const QString refusal = QStringLiteral("\"%1\" is refused: %2; nothing is read or changed")
                                    .arg(QString::fromLatin1(path), reason);
        QVERIFY2(errors.count(QStringLiteral(" is refused: ")) == 1 && errors.contains(refusal),
                 qPrintable(errors));
    } else {
        QCOMPARE(afterSet, before + path + "\tu32\t7\n");
        QCOMPARE(errors, QString());
    }
    QCOMPARE(readWholeFile(fileName), before);
}

void tst_VyrPcsBinding::callsWithoutTheirPointers_data()
{
    QTest::addColumn<int>("call");
    QTest::addColumn<QString>("reason"); // on the error output

    // clang-format off
    const struct { const char *name; const char *reason; } calls[] = {
        {"open without a place for the handle", "vyrPcsOpenX11 is refused: its handle pointer is null"},
        {"close of a null handle", "vyrPcsClose is refused: its handle is null"},
        {"close of a closed handle", "vyrPcsClose is refused: its handle is not open (closed, or never opened)"},
        {"get of a null handle", "vyrPcsGetU32 is refused: its handle is null"},
        {"set of a closed handle", "vyrPcsSetU32 is refused: its handle is not open (closed, or never opened)"},
        {"delete of a null handle", "vyrPcsDelete is refused: its handle is null"},
        {"get without a value pointer", "vyrPcsGetU32 is refused: its value pointer is null"},
        {"type without a type pointer", "vyrPcsGetDataType is refused: its type pointer is null"},
        {"string without a buffer", "vyrPcsGetStr is refused: its buffer is null"},
        {"raw without a length pointer", "vyrPcsGetRaw is refused: its length pointer is null"},
    };
    // clang-format on
    int call = 0;
    for (const auto &row : calls)
        QTest::newRow(row.name) << call++ << QString::fromLatin1(row.reason);
}

// A call without a pointer it needs, or with a handle that is not open, is refused like any
// other call, with its reason on the error output, and leaves the store as it was.
void tst_VyrPcsBinding::callsWithoutTheirPointers()
{
    QFETCH(int, call);
    QFETCH(QString, reason);

    const QString fileName = m_dir.filePath(QStringLiteral("pointers.pcs"));
    const QByteArray before = "MCIL/a\tu32\t0x1\n";
    QVERIFY(writeStoreFile(fileName, before));
    qputenv("VYR_PCS_STORE", QFile::encodeName(fileName));
    const VyrPcsBinding &pcs = VyrPcsBinding::instance();
    VyrPcsHandle handle = open();
    QVERIFY(handle != nullptr);
    VyrPcsHandle closed = open();
    QVERIFY(closed != nullptr);
    QCOMPARE(pcs.close()(closed), 0);
    uint32_t length = 0;
    char buffer[8] = {};
    ErrorOutput said;
    const int result = [&] {
        switch (call) {
        case 0:
            return pcs.openX11()(nullptr, nullptr);
        case 1:
            return pcs.close()(nullptr);
        case 2:
            return pcs.close()(closed);
        case 3:
            return pcs.getU32()(nullptr, 0, "MCIL", "a", &length);
        case 4:
            return pcs.setU32()(closed, 0, "MCIL", "a", 2u);
        case 5:
            return pcs.deleteKey()(nullptr, 0, "MCIL", "a");
        case 6:
            return pcs.getU32()(handle, 0, "MCIL", "a", nullptr);
        case 7:
            return pcs.getDataType()(handle, 0, "MCIL", "a", nullptr);
        case 8:
            return pcs.getStr()(handle, 0, "MCIL", "a", sizeof buffer, nullptr, &length);
        default:
            return pcs.getRaw()(handle, 0, "MCIL", "a", sizeof buffer,
                                reinterpret_cast<unsigned char *>(buffer), nullptr);
        }
    }();
    const QString errors = said.text();
    QCOMPARE(pcs.close()(handle), 0);
    QCOMPARE(result, int(VYRPCS_ERR_INVALID_ARGUMENT));
    QVERIFY2(errors.contains(reason + QStringLiteral("; nothing is read or changed")),
             qPrintable(errors));
    QCOMPARE(readWholeFile(fileName), before);
}

void tst_VyrPcsBinding::lockHeldByAnotherWriter()
{
    // Two stores: the lock of one is held by a writer that is stuck, that of the other by a
    // writer that keeps changing its store, each another program that holds it with Qt's own
    // lock file for longer than a set waits. A set waits for each 10 s in all, however often
    // the store changes meanwhile, then fails, says why and leaves the file.
    const QString folder = m_dir.filePath(QStringLiteral("held"));
    QVERIFY(QDir().mkpath(folder));
    const QString stuckStore = folder + QStringLiteral("/stuck.pcs");
    const QString busyStore = folder + QStringLiteral("/busy.pcs");
    const QByteArray before = "# by hand\nMCIL/Old\tu32\t1234\n";
    QVERIFY(writeStoreFile(stuckStore, before));
    QVERIFY(writeStoreFile(busyStore, before));
    const int holdMs = VyrPcsStore::LockWaitMs + 30000;
    VyrTest::LockHolder stuck(lockOf(stuckStore), VyrTest::LockHolder::Mode::Now, QString(),
                              holdMs);
    QVERIFY(stuck.held());
    qputenv("VYR_PCS_STORE", QFile::encodeName(stuckStore));
    StoreWriter toStuck(QStringLiteral("New"), 1);
    VyrTest::LockHolder busy(lockOf(busyStore), VyrTest::LockHolder::Mode::Changing, busyStore,
                             holdMs);
    QVERIFY(busy.held());
    qputenv("VYR_PCS_STORE", QFile::encodeName(busyStore));
    StoreWriter toBusy(QStringLiteral("New"), 1);
    QVERIFY(toStuck.started());
    QVERIFY(toBusy.started());
    QVERIFY(toBusy.go());
    QVERIFY(toStuck.go());

    const struct
    {
        StoreWriter &writer;
        const QString &store;
        VyrTest::LockHolder &holder;
    } sets[] = {{toBusy, busyStore, busy}, {toStuck, stuckStore, stuck}};
    for (const auto &set : sets) {
        // Ended well before its holder lets go by itself.
        QVERIFY(set.writer.finish(VyrPcsStore::LockWaitMs + 10000));
        QCOMPARE(set.writer.exitCode(), 1);
        const QString refusal =
            QStringLiteral("%1 is not changed: the lock %2 is held by %3 (waited for 10 s)")
                .arg(set.store, lockOf(set.store), set.holder.text());
        QVERIFY2(set.writer.errors().contains(refusal), qPrintable(set.writer.errors()));
        QVERIFY(readWholeFile(set.store).startsWith(before));
        QVERIFY(!readWholeFile(set.store).contains("MCIL/New0"));
    }
    // Both held their locks until now.
    QVERIFY(busy.letGo());
    QVERIFY(stuck.letGo());

    // Once the holder is gone, a set stores its value.
    qputenv("VYR_PCS_STORE", QFile::encodeName(stuckStore));
    StoreWriter again(QStringLiteral("New"), 1);
    QVERIFY(again.started());
    QVERIFY(again.go());
    QVERIFY(again.finish());
    QCOMPARE(again.exitCode(), 0);
    QCOMPARE(readWholeFile(stuckStore), before + "MCIL/New0\tu32\t0\n");
    QCOMPARE(filesBeside(stuckStore), QStringList(QStringLiteral("busy.pcs")));
}

void tst_VyrPcsBinding::twoWritersKeepEveryValue_data()
{
    QTest::addColumn<bool>("leftLock"); // a lock file left behind by a writer that was killed

    QTest::newRow("a new store") << false;
    // The killed writer's lock went with its process: the file it left holds nobody up.
    QTest::newRow("a lock file left by a killed writer") << true;
}

void tst_VyrPcsBinding::twoWritersKeepEveryValue()
{
    QFETCH(bool, leftLock);

    const QString folder = m_dir.filePath(QStringLiteral("two-writers-%1").arg(int(leftLock)));
    QVERIFY(QDir().mkpath(folder));
    const QString store = folder + QStringLiteral("/store.pcs");
    if (leftLock) {
        QProcess killed;
        killed.start(QStringLiteral(VYR_PCS_STORE_WRITER), QStringList());
        QVERIFY(killed.waitForStarted());
        const qint64 pid = killed.processId();
        killed.kill();
        QVERIFY(killed.waitForFinished());
        QVERIFY(writeStoreFile(store + QStringLiteral(".lock"),
                               QByteArray::number(pid) + "\npcsstorewriter\n"
                                   + QSysInfo::machineHostName().toUtf8() + '\n'));
    }
    qputenv("VYR_PCS_STORE", QFile::encodeName(store));
    // A reader that opened the store before the writers ran sees what they stored.
    const VyrPcsBinding &pcs = VyrPcsBinding::instance();
    VyrPcsHandle handle = open();
    QVERIFY(handle != nullptr);

    constexpr int Count = 200;
    StoreWriter first(QStringLiteral("First"), Count);
    StoreWriter second(QStringLiteral("Second"), Count);
    QVERIFY(first.started());
    QVERIFY(second.started());
    QVERIFY(first.go());
    QVERIFY(second.go());
    QVERIFY(first.finish());
    QVERIFY(second.finish());
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(first.stored().size(), Count);
    QCOMPARE(second.stored().size(), Count);
    // Every value whose set succeeded (all of them) is in the file, as its writer set it.
    const QByteArray written = readWholeFile(store);
    QStringList lost;
    for (const QString &prefix : {QStringLiteral("First"), QStringLiteral("Second")}) {
        for (int i = 0; i < Count; ++i) {
            if (!written.contains(
                    QStringLiteral("MCIL/%1%2\tu32\t%2\n").arg(prefix).arg(i).toLatin1()))
                lost.append(prefix + QString::number(i));
        }
    }
    QVERIFY2(
        lost.isEmpty(),
        qPrintable(QStringLiteral("%1 values lost, first %2").arg(lost.size()).arg(lost.value(0))));
    // The reader reads the file as it is now.
    for (const char *name : {"First0", "Second0"}) {
        uint32_t value = 1;
        QCOMPARE(pcs.getU32()(handle, 0, "MCIL", name, &value), 0);
        QCOMPARE(value, 0u);
    }
    pcs.close()(handle);
    QCOMPARE(filesBeside(store), QStringList());
}

QTEST_GUILESS_MAIN(tst_VyrPcsBinding)
#include "tst_vyrpcsbinding.moc"
