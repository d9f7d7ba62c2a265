// The hardware tool library binding against the simulated library (an ELF file named
// Quarnib.dll): the search order and the path written back, files lacking entry
// points, the user's choice of file, the device list and its cap, and register access
// by dword.

#include "apploggerinfo.h"
#include "badfiles.h"
#include "fulldisk.h"
#include "quarnibinterface.h"
#include "recordinguiservice.h"
#include "regaccesstestsupport.h"
#include "testskip.h"
#include "vyrbaselogger.h"
#include "vyrtestutil.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <sys/stat.h>

using namespace RegAccessTest;

namespace {

const QString RelativeDefault = QStringLiteral("Program Files/VYR Corvane/Quarnib.dll");
const QString RootDefault = QStringLiteral("/Program Files/VYR Corvane/Quarnib.dll");
const QString BesidePlugins = QStringLiteral("plugins/Quarnib.dll");
const QString BareName = QStringLiteral("Quarnib.dll");

// The relative candidate "plugins/Quarnib.dll" is taken from the program's folder.
QString programFolderPlugins()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/plugins");
}

// Builds the exact debug line the interface prints for each candidate it tries; the path sits in
// quotes, so any difference in separators or in being relative or absolute fails the comparison.
QString filenameLine(const QString &path)
{
    return QStringLiteral("QuarnibInterface>> FILENAME: \"%1\"").arg(path);
}

// Keeps each line as "<type>|<text>".
class CaptureLogger : public VyrBaseLogger
{
public:
    CaptureLogger()
        : VyrBaseLogger(0xFFFFFFFFu)
    {}
    // Cuts off everything before the first "QuarnibInterface", so the stored text does not depend
    // on the time stamp; for example a type-2 line ending in "QuarnibInterface: Failed to load
    // Quarnib.dll!" is kept as "2|QuarnibInterface: Failed to load Quarnib.dll!".
    void OnLogStringOut(AppLogType type, const QString &line) override
    {
        // The line starts with the time stamp and the type prefix.
        lines << QString::number(type) + QLatin1Char('|')
                     + line.mid(line.indexOf(QLatin1String("QuarnibInterface")));
    }
    // Lines in arrival order. Tests compare whole lists, so one extra log line fails them.
    QStringList lines;
};

} // namespace

// Each test runs with the simulator reset, the working folder switched to a temporary folder, and
// a settings file whose key names the default simulated library. Tests that need something else
// rewrite the settings before searching. cleanup takes away the plugins copy beside the program
// and the settings file, so later tests start from the same state.
class tst_QuarnibInterface : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    // First: no relative candidate may have been loaded in this process yet.
    void nothingFound();
    void workingFolderIsNotSearched_data();
    void workingFolderIsNotSearched();
    void passesOverWhatIsNoRegularFile_data();
    void passesOverWhatIsNoRegularFile();
    void search_data();
    void search();
    void userChoosesTheFile_data();
    void userChoosesTheFile();
    void devices();
    void atMost32Devices();
    void registersByDword();
    void configurationSpace();
    void uninitializedAnswers();

private:
    // Runs the search in a fresh working folder, with plugins/Quarnib.dll beside the
    // test program when pluginsCopy is set; answers the interface.
    std::unique_ptr<QuarnibInterface> search(bool pluginsCopy, AppLoggerInfo *logger = nullptr);

    // Handle on the simulated library, through which tests reset its state, make chosen calls
    // fail, count calls and read the last dword index touched.
    QuarnibSim m_sim;
    // One folder for all tests of this object, not one per test; tests that plant files in it
    // remove them again.
    QTemporaryDir m_workDir;
    QString m_previousDir;
};

void tst_QuarnibInterface::init()
{
    // uninitializedAnswers points this variable at an empty machine. It is cleared before the
    // reset so that each test starts on the demo machine again.
    qunsetenv("VYRSIM_QUARNIB_MACHINE");
    QVERIFY(m_sim.loaded);
    QCOMPARE(m_sim.reset(), 0);
    QVERIFY(m_workDir.isValid());
    m_previousDir = QDir::currentPath();
    // With the temporary folder as working folder, a relative lookup would land on whatever
    // workingFolderIsNotSearched plants there.
    QVERIFY(QDir::setCurrent(m_workDir.path()));
    // The default key: tests that leave the settings alone find the library at the first candidate
    // and try no other.
    writeIni({{QStringLiteral("quarnib/quarnibPath"), defaultQuarnib()}});
}

void tst_QuarnibInterface::cleanup()
{
    QDir::setCurrent(m_previousDir);
    // A copy left in the program's plugins folder would be found by later searches, for example by
    // nothingFound, which expects every candidate to fail.
    QDir(programFolderPlugins()).removeRecursively();
    QFile::remove(iniPath());
}

std::unique_ptr<QuarnibInterface> tst_QuarnibInterface::search(bool pluginsCopy,
                                                               AppLoggerInfo *logger)
{
    if (pluginsCopy) {
        QDir().mkpath(programFolderPlugins());
        // The program folder's plugins copy is the third fixed candidate, which the search finds
        // when the key is missing or unusable.
        QFile::copy(defaultQuarnib(), programFolderPlugins() + QStringLiteral("/Quarnib.dll"));
    }
    // The search runs inside the constructor, so every test starts its debug capture before
    // calling this.
    return std::make_unique<QuarnibInterface>(logger);
}

void tst_QuarnibInterface::nothingFound()
{
    // An empty map leaves no key, so the search walks all fixed candidates; no plugins copy is
    // made here, so none of them exists.
    writeIni({});
    CaptureLogger logger;
    AppLoggerInfo info(&logger, 0, 0);
    DebugCapture debug;
    const auto quarnib = search(false, &info);
    QVERIFY(!quarnib->IsQuarnibInitialized());
    // The order is relative default, root default, plugins beside the program, bare name, then the
    // failure line.
    QCOMPARE(debug.lines(),
             (QStringList{filenameLine(RelativeDefault), filenameLine(RootDefault),
                          filenameLine(BesidePlugins), filenameLine(BareName),
                          QStringLiteral("QuarnibInterface>> Failed to load Quarnib.dll!")}));
    // Only the failure reaches the logger, with type 2; the FILENAME lines go to debug output
    // only.
    QCOMPARE(logger.lines,
             QStringList{QStringLiteral("2|QuarnibInterface: Failed to load Quarnib.dll!")});
    // Nothing was found, so nothing is written back and the key stays absent.
    QVERIFY(!iniValue(QStringLiteral("quarnib/quarnibPath")).isValid());
}

void tst_QuarnibInterface::workingFolderIsNotSearched_data()
{
    QTest::addColumn<QString>("planted"); // where in the working folder

    QTest::newRow("plugins/Quarnib.dll") << BesidePlugins;
    QTest::newRow("Quarnib.dll") << BareName;
}

void tst_QuarnibInterface::workingFolderIsNotSearched()
{
    QFETCH(QString, planted);

    // A library whose constructor leaves a file in the working folder when it is loaded.
    const QString path = m_workDir.filePath(planted);
    // Removes what the other data row planted, because the working folder outlives a single row.
    for (const QString &place : {BesidePlugins, BareName})
        QFile::remove(m_workDir.filePath(place));
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QVERIFY(QFile::copy(QStringLiteral(VYR_PLANTED_LIBRARY), path));
    const QString ran = m_workDir.filePath(QStringLiteral("planted-library-ran"));
    // A marker left over from an earlier run would fail the check below even if nothing ran this
    // time.
    QFile::remove(ran);
    // No key, so the search reaches the relative candidates that match the planted names.
    writeIni({});
    DebugCapture debug;
    const auto quarnib = search(false);
    QVERIFY2(!QFile::exists(ran), "the library planted in the working folder was loaded");
    QVERIFY(!quarnib->IsQuarnibInitialized());
    // The candidates and their order are the same.
    QCOMPARE(debug.lines().mid(0, 4),
             (QStringList{filenameLine(RelativeDefault), filenameLine(RootDefault),
                          filenameLine(BesidePlugins), filenameLine(BareName)}));
    QFile::remove(path);
}

void tst_QuarnibInterface::passesOverWhatIsNoRegularFile_data()
{
    QTest::addColumn<bool>("iniIsFifo");
    QTest::addColumn<QString>("keyPath"); // "fifo": a FIFO; empty: no key
    QTest::addColumn<QString>("passedOver");

    QTest::newRow("the path of the settings a FIFO")
        << false << QStringLiteral("fifo")
        << QStringLiteral("%1 is a FIFO, not a regular file; passed over");
    // "folder" makes the key name a directory instead of a FIFO.
    QTest::newRow("the path of the settings a folder")
        << false << QStringLiteral("folder")
        << QStringLiteral("%1 is a directory, not a file; passed over");
    // Here no key is set and the settings file itself becomes a FIFO, so the whole file is passed
    // over.
    QTest::newRow("VyrPell.ini a FIFO")
        << true << QString()
        << QStringLiteral("%1 is a FIFO, not a regular file; its settings are passed over");
}

void tst_QuarnibInterface::passesOverWhatIsNoRegularFile()
{
    QFETCH(bool, iniIsFifo);
    QFETCH(QString, keyPath);
    QFETCH(QString, passedOver);

    // For the row with an empty key this gives the working folder itself; that row replaces path
    // with the settings file below.
    QString path = m_workDir.filePath(keyPath);
    if (keyPath == QLatin1String("fifo"))
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    if (keyPath == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    if (keyPath.isEmpty())
        writeIni({});
    else
        writeIni({{QStringLiteral("quarnib/quarnibPath"), path}});
    if (iniIsFifo) {
        path = iniPath();
        // writeIni with an empty map leaves no settings file, so mkfifo can create one at that
        // path and return 0.
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    }
    CaptureLogger logger;
    AppLoggerInfo info(&logger, 0, 0);
    DebugCapture debug;
    std::unique_ptr<QuarnibInterface> quarnib;
    // Opening a FIFO for reading blocks until a writer appears, so the search runs under a
    // 10-second limit, with the path handed to the helper.
    QVERIFY(VyrTest::endsWithin(10000, [&] { quarnib = search(true, &info); }, {path}));
    // The search goes on to the next candidates, which find the library.
    QVERIFY(quarnib->IsQuarnibInitialized());
    // The expected text names the path in native separators, in the form the interface writes it.
    const QString line = passedOver.arg(QDir::toNativeSeparators(path));
    QVERIFY2(debug.lines().contains(QStringLiteral("QuarnibInterface>> ") + line),
             qPrintable(debug.lines().join(QLatin1Char('\n'))));
    QVERIFY(logger.lines.contains(QStringLiteral("2|QuarnibInterface: ") + line));
    if (iniIsFifo)
        QVERIFY(QFileInfo(path).isFile() == false);
    else
        QCOMPARE(iniValue(QStringLiteral("quarnib/quarnibPath")).toString(), BesidePlugins);
    if (!keyPath.isEmpty()) {
        // remove deletes the FIFO and removeRecursively deletes the folder, so the next row's
        // mkfifo or mkpath starts on a free name.
        QFile::remove(m_workDir.filePath(keyPath));
        QDir(m_workDir.filePath(keyPath)).removeRecursively();
    }
}

void tst_QuarnibInterface::search_data()
{
    // A QVariant, so an invalid value (no key) differs from a key holding an empty path.
    QTest::addColumn<QVariant>("keyPath"); // invalid: no key
    QTest::addColumn<bool>("initialized");
    QTest::addColumn<QString>("writtenPath");
    QTest::addColumn<QStringList>("debug");
    // VyrPell.ini lies on a full disk (a link to it in its place): the path found cannot be
    // written back.
    QTest::addColumn<bool>("fullDisk");

    const QString defaultPath = defaultQuarnib();
    // A usable key path is tried first, and its success ends the search after one candidate.
    QTest::newRow("the path of the settings first")
        << QVariant(defaultPath) << true << defaultPath << QStringList{filenameLine(defaultPath)}
        << false;
    // Without a key the plugins copy is found at the third candidate, so the bare name is never
    // tried.
    const QStringList fixedPlaces = {filenameLine(RelativeDefault), filenameLine(RootDefault),
                                     filenameLine(BesidePlugins)};
    QTest::newRow("no key: the fixed places, the path found written back")
        << QVariant() << true << BesidePlugins << fixedPlaces << false;
    // An empty written path means the key stays absent, because toString on the invalid value
    // gives an empty string. "%disk" is replaced by the full disk's folder in the test.
    QTest::newRow("no key, the settings on a full disk: the path found not written")
        << QVariant() << true << QString()
        << fixedPlaces
               + QStringList{QStringLiteral("QuarnibInterface>> %1 could not be written: "
                                            "its lock file %disk/VyrPell.ini.lock cannot be "
                                            "made: No space left on device; the path %2 is "
                                            "not stored")
                                 .arg(iniPath(), BesidePlugins)}
        << true;
    // After the key's file is passed over, the expected lines go on with the root default; no line
    // for the relative default follows it.
    const QString noInit = quarnibVariant(QStringLiteral("noinit"));
    QTest::newRow("a file without InitializeQuarnib is passed over")
        << QVariant(noInit) << true << BesidePlugins
        << QStringList{filenameLine(noInit), filenameLine(RootDefault), filenameLine(BesidePlugins)}
        << false;
    // Here the search stops without trying the fixed places, and the key is left as it was.
    const QString noWrite = quarnibVariant(QStringLiteral("nommwrite"));
    QTest::newRow("a file lacking another entry point ends the search")
        << QVariant(noWrite) << false << noWrite
        << QStringList{filenameLine(noWrite),
                       QStringLiteral("QuarnibInterface>> Failed to hook Quarnib functions!")}
        << false;
}

void tst_QuarnibInterface::search()
{
    QFETCH(QVariant, keyPath);
    QFETCH(bool, initialized);
    QFETCH(QString, writtenPath);
    QFETCH(QStringList, debug);
    QFETCH(bool, fullDisk);

    // Without a key, another key still makes the file exist, which the full-disk case needs to
    // move it and to compare its bytes.
    writeIni(keyPath.isValid() ? QVariantMap{{QStringLiteral("quarnib/quarnibPath"), keyPath}}
                               : QVariantMap{{QStringLiteral("other/key"), 1}});
    // Taken before the search, so the full-disk case can prove the file was not changed.
    const QByteArray iniBefore = VyrTest::readFile(iniPath());
    std::optional<VyrTest::FullDisk> disk;
    if (fullDisk) {
        disk.emplace();
        if (!disk->error().isEmpty())
            VYR_SKIP(qPrintable(disk->error()));
        QVERIFY2(disk->moveHere(iniPath()), qPrintable(disk->error()));
        QVERIFY2(disk->fill(0), qPrintable(disk->error()));
        // The lock is taken beside the file the link leads to: there is no room for it.
        debug.replaceInStrings(QStringLiteral("%disk"), disk->path());
    }
    CaptureLogger logger;
    AppLoggerInfo info(&logger, 0, 0);
    DebugCapture capture;
    const auto quarnib = search(true, &info);
    QCOMPARE(quarnib->IsQuarnibInitialized(), initialized);
    QCOMPARE(capture.lines(), debug);
    QCOMPARE(iniValue(QStringLiteral("quarnib/quarnibPath")).toString(), writtenPath);
    if (fullDisk) {
        // The file holds what it held; the log says why the path is not in it.
        QCOMPARE(VyrTest::readFile(iniPath()), iniBefore);
        // mid(19) drops "QuarnibInterface>> ", which is 16 + 2 + 1 = 19 characters, so the logger
        // gets the same text behind its own prefix.
        QCOMPARE(logger.lines.first(),
                 QStringLiteral("2|QuarnibInterface: ") + debug.last().mid(19));
        // The checks below rely on the path having been written back.
        return;
    }
    if (initialized) {
        // A successful search logs exactly this one line, with type 2.
        QCOMPARE(logger.lines, QStringList{QStringLiteral(
                                   "2|QuarnibInterface: Quarnib initialization unloads "
                                   "NOX...Reloading NOX after Quarnib initialization...")});
        // The path written back is tried first next time.
        DebugCapture again;
        // A new search on the same interface gives a single FILENAME line, which shows that the
        // written path was tried first and succeeded.
        QVERIFY(quarnib->TryToLoadQuarnib(false));
        QCOMPARE(again.lines(), QStringList{filenameLine(writtenPath)});
    }
}

void tst_QuarnibInterface::userChoosesTheFile_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("writtenPath");

    // A chosen file that is a working library is loaded and written back.
    QTest::newRow("the file chosen")
        << quarnibVariant(QStringLiteral("many")) << quarnibVariant(QStringLiteral("many"));
    // An empty answer stands for a cancelled dialog; the key keeps the default that init wrote.
    QTest::newRow("cancelled: the usual search") << QString() << defaultQuarnib();
    // A chosen file without InitializeQuarnib is not accepted, and the key keeps the default.
    QTest::newRow("a file that is no tool library")
        << quarnibVariant(QStringLiteral("noinit")) << defaultQuarnib();
}

void tst_QuarnibInterface::userChoosesTheFile()
{
    QFETCH(QString, answer);
    QFETCH(QString, writtenPath);

    const auto quarnib = search(false);
    VyrTest::RecordingUiService ui;
    ui.setFileName(answer);
    DebugCapture capture;
    // Returns true in all three rows, even when the dialog is cancelled or the file is refused.
    QVERIFY(quarnib->AskUserToLocateQuarnib());
    QCOMPARE(ui.fileRequests().size(), 1);
    QCOMPARE(ui.fileRequests().first().caption, QStringLiteral("Locate Quarnib.dll"));
    // The dialog opens in the current folder, which is the temporary working folder.
    QCOMPARE(ui.fileRequests().first().directory, QDir::currentPath());
    QCOMPARE(ui.fileRequests().first().filter,
             QStringLiteral("DLL files(*.dll);;All files(*.*);;"));
    // The answer is the first path tried, even an empty one from a cancelled dialog.
    QCOMPARE(capture.lines().value(0), filenameLine(answer));
    QCOMPARE(iniValue(QStringLiteral("quarnib/quarnibPath")).toString(), writtenPath);
}

void tst_QuarnibInterface::devices()
{
    const auto quarnib = search(false);
    QVERIFY(quarnib->IsQuarnibInitialized());
    // The demo machine has two devices, and both carry id 0x5678.
    QCOMPARE(quarnib->GetDeviceCount(), 2u);
    QCOMPARE(quarnib->GetCurrentDeviceIndex(), 0);
    QCOMPARE(quarnib->GetCurrentDeviceId(), quint16(0x5678));
    QCOMPARE(quarnib->GetDeviceId(1), quint16(0x5678));
    // An index past the last device answers 0 instead of failing.
    QCOMPARE(quarnib->GetDeviceId(2), quint16(0));

    // Bus, device and function of the demo machine's devices (3:0.0 and 0:2.0).
    const QList<unsigned int> expected{3, 0, 0, 0, 2, 0};
    QList<unsigned int> found;
    for (int index = 0; index < 2; ++index) {
        // Kinds 6, 7 and 8 answer bus, device and function in that order, as the expected list
        // shows.
        for (unsigned int kind : {6u, 7u, 8u}) {
            // 0xFF differs from every expected value, so a call that writes nothing cannot pass as
            // a match.
            unsigned int value = 0xFF;
            QVERIFY(quarnib->GetDeviceInfo(index, kind, value));
            found << value;
        }
    }
    QCOMPARE(found, expected);
    unsigned int value = 0;
    // An unknown kind (9) and an index past the last device (2) both answer false.
    QVERIFY(!quarnib->GetDeviceInfo(0, 9, value));
    QVERIFY(!quarnib->GetDeviceInfo(2, 6, value));

    QVERIFY(quarnib->SelectDevice(1));
    QCOMPARE(quarnib->GetCurrentDeviceIndex(), 1);
    // Selections out of range answer false and leave the current index at 1.
    QVERIFY(!quarnib->SelectDevice(2));
    QVERIFY(!quarnib->SelectDevice(-1));
    QCOMPARE(quarnib->GetCurrentDeviceIndex(), 1);

    // Copies of the record carry the id in bytes 268-269.
    DEVICE record{};
    QVERIFY(quarnib->GetCurrentDevice(&record));
    const auto *bytes = reinterpret_cast<const unsigned char *>(&record);
    // The id is stored low byte first: byte 268 holds 0x78 and byte 269 holds 0x56.
    QCOMPARE(bytes[268] | bytes[269] << 8, 0x5678);
    QVERIFY(quarnib->GetDevice(&record, 0));
    QVERIFY(!quarnib->GetDevice(&record, 2));
}

void tst_QuarnibInterface::atMost32Devices()
{
    // The "many" variant offers more devices than the interface keeps.
    writeIni({{QStringLiteral("quarnib/quarnibPath"), quarnibVariant(QStringLiteral("many"))}});
    DebugCapture capture;
    const auto quarnib = search(false);
    QVERIFY(quarnib->IsQuarnibInitialized());
    QCOMPARE(quarnib->GetDeviceCount(), 32u);
    // The list is capped at 32, so 31 is the last index that can be selected.
    QVERIFY(quarnib->SelectDevice(31));
    QVERIFY(!quarnib->SelectDevice(32));
    QVERIFY(capture.lines().contains(
        QStringLiteral("QuarnibInterface>> More than 32 devices; the others are left out.")));
}

void tst_QuarnibInterface::registersByDword()
{
    const auto quarnib = search(false);
    unsigned int value = 0;

    // Register 0 of the demo devices mirrors their ids.
    QVERIFY(quarnib->ReadReg(0x3, &value));
    // Byte offsets are divided by four: offset 0x3 gives dword 0.
    QCOMPARE(m_sim.lastDwordIndex(), 0u);
    QCOMPARE(value, 0x56781234u);

    // Offset 0x102 is 258 bytes, and 258 / 4 rounds down to dword 0x40.
    QVERIFY(quarnib->WriteReg(0x102, 0xA5A5F00Du));
    QCOMPARE(m_sim.lastDwordIndex(), 0x40u);
    // Offset 0x100 is the same dword 0x40, so it reads back the value written at 0x102.
    QVERIFY(quarnib->ReadReg(0x100, &value));
    QCOMPARE(m_sim.lastDwordIndex(), 0x40u);
    QCOMPARE(value, 0xA5A5F00Du);

    // The registers are those of the current device.
    QVERIFY(quarnib->SelectDevice(1));
    // Device 1's dword 0x40 was never written, so it reads 0.
    QVERIFY(quarnib->ReadReg(0x100, &value));
    QCOMPARE(value, 0u);
}

void tst_QuarnibInterface::configurationSpace()
{
    const auto quarnib = search(false);
    unsigned int value = 0;
    // Bus 0, device 2, function 0 is the demo machine's second device; offset 0 answers the same
    // value as its register 0.
    QVERIFY(quarnib->ReadCfgReg(0, 2, 0, 0x00, &value));
    QCOMPARE(value, 0x56781234u);
    QVERIFY(quarnib->WriteCfgReg(0, 2, 0, 0x40, 0x11223344u));
    QVERIFY(quarnib->ReadCfgReg(0, 2, 0, 0x40, &value));
    QCOMPARE(value, 0x11223344u);
    // Bus 9 has no device, so the read answers false.
    QVERIFY(!quarnib->ReadCfgReg(9, 0, 0, 0x00, &value));
    // A failure reported by the library is passed on as false, even for a device that exists.
    m_sim.fail("ReadPCIConfigReg32", 1);
    QVERIFY(!quarnib->ReadCfgReg(0, 2, 0, 0x00, &value));
}

void tst_QuarnibInterface::uninitializedAnswers()
{
    // The library refuses to initialise: the file is unloaded and every call answers
    // false, 0 or -1 without reaching the library.
    m_sim.fail("InitializeQuarnib", 0);
    DebugCapture capture;
    const auto quarnib = search(false);
    QVERIFY(!quarnib->IsQuarnibInitialized());
    QCOMPARE(capture.lines().constLast(),
             QStringLiteral("QuarnibInterface>> Failed to initialize Quarnib state!"));
    // A file that refuses to initialise is not removed from the key.
    QCOMPARE(iniValue(QStringLiteral("quarnib/quarnibPath")).toString(), defaultQuarnib());

    // Counted before the calls below, to prove that none of them tries to initialise again.
    const int calls = m_sim.callCount("InitializeQuarnib");
    unsigned int value = 0;
    DEVICE record{};
    QCOMPARE(quarnib->GetDeviceCount(), 0u);
    QCOMPARE(quarnib->GetCurrentDeviceIndex(), 0);
    QCOMPARE(quarnib->GetCurrentDeviceId(), quint16(0));
    QCOMPARE(quarnib->GetDeviceId(0), quint16(0));
    QVERIFY(!quarnib->SelectDevice(0));
    QVERIFY(!quarnib->GetDevice(&record, 0));
    QVERIFY(!quarnib->GetCurrentDevice(&record));
    QVERIFY(!quarnib->GetDeviceInfo(0, 6, value));
    QVERIFY(!quarnib->ReadCfgReg(3, 0, 0, 0, &value));
    QVERIFY(!quarnib->WriteCfgReg(3, 0, 0, 0, 0));
    QVERIFY(!quarnib->ReadReg(0, &value));
    QVERIFY(!quarnib->WriteReg(0, 0));
    QCOMPARE(m_sim.callCount("InitializeQuarnib"), calls);
    QCOMPARE(m_sim.callCount("EnumerateDevices"), 0);
    QCOMPARE(m_sim.callCount("MMRegRead32"), 0);
    // These counts show that no call reached the library.
    QCOMPARE(m_sim.callCount("ReadPCIConfigReg32"), 0);

    // With no device at all the library is not accepted either.
    QTemporaryDir dir;
    const QString machine = dir.filePath(QStringLiteral("empty.json"));
    QVERIFY(writeMachine(machine, QJsonArray{}));
    qputenv("VYRSIM_QUARNIB_MACHINE", machine.toLocal8Bit());
    // The reset comes after the variable is set, so the simulator takes up the empty machine.
    QCOMPARE(m_sim.reset(), 0);
    QVERIFY(!quarnib->TryToLoadQuarnib(false));
}

QTEST_GUILESS_MAIN(tst_QuarnibInterface)
#include "tst_quarnibinterface.moc"
