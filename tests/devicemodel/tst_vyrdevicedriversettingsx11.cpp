#include "badfiles.h"
#include "devicemodeltestsupport.h"
#include "drivercommunicator.h"
#include "driversettingstestsupport.h"
#include "fulldisk.h"
#include "ownedfile.h"
#include "testskip.h"
#include "vyrdevice.h"
#include "vyrdevicemanager.h"
#include "vyrinisettings.h"
#include "vyrtestutil.h"

#include <QTest>

#include <X11/Xlib.h>
#include <optional>
#include <sys/stat.h>

using namespace DeviceModelTest;

namespace {

// Force-update requests among the calls made (logger command 3 is the only logger call
// with input: 64 bytes of escape frame).
int forceUpdates(const NoxTest::SimLibrary &sim)
{
    int count = 0;
    for (const VyrSimCall &call : sim.callRecords()) {
        if (call.function == ZOVRETH_DRIVER_LOGGER && call.inputSize == 64)
            ++count;
    }
    return count;
}

} // namespace

// Writing the driver's settings: the configuration store (over the X display) first, then
// the driver settings file, each write judged by what reached the file; the logger's
// enable flags, buffer size and category masks written through them. The fixture holds an
// X connection of its own for the whole test: an X server resets when its last client
// leaves, and refuses the connections made while it does.
class tst_VyrDeviceDriverSettingsX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void setWritesStoreAndFile();
    void unwritableFileGivesFalse_data();
    void unwritableFileGivesFalse();
    void loggerEnableFlagsAndBufferSize();
    void oneMaskAtATime();
    void allMasksAtOnce();
    void fileThatIsNoRegularFile_data();
    void fileThatIsNoRegularFile();
    void filesKeepModeAndOwner_data();
    void filesKeepModeAndOwner();
    void fileAtTheLimit_data();
    void fileAtTheLimit();

private:
    QVariant stored(const VyrDeviceManager &manager, const QString &key) const;

    Display *m_fixture = nullptr;
    QTemporaryDir m_storeDir;
    QString m_store;
    std::unique_ptr<DriverSettingsFile> m_file;
    std::unique_ptr<SimulatedMachine> m_machine;
};

void tst_VyrDeviceDriverSettingsX11::initTestCase()
{
    m_fixture = XOpenDisplay(nullptr);
    QVERIFY2(m_fixture != nullptr, "the test needs an X server (run it through ctest)");
    QVERIFY(m_storeDir.isValid());
}

void tst_VyrDeviceDriverSettingsX11::cleanupTestCase()
{
    if (m_fixture != nullptr)
        XCloseDisplay(m_fixture);
}

void tst_VyrDeviceDriverSettingsX11::init()
{
    // An empty configuration store of its own for every test.
    m_store = m_storeDir.filePath(QString::fromLatin1(QTest::currentTestFunction()));
    QFile::remove(m_store);
    qputenv("VYR_PCS_STORE", QFile::encodeName(m_store));
    m_file = std::make_unique<DriverSettingsFile>();
    QVERIFY(m_file->ready);
    m_machine = std::make_unique<SimulatedMachine>();
    QVERIFY(m_machine->ready);
}

void tst_VyrDeviceDriverSettingsX11::cleanup()
{
    m_machine.reset();
    m_file.reset();
    qunsetenv("VYR_PCS_STORE");
}

QVariant tst_VyrDeviceDriverSettingsX11::stored(const VyrDeviceManager &manager,
                                                const QString &key) const
{
    return manager.communicator()->GetKeyValueLinux(QStringLiteral("VYRPCSROOT/SYSTEM/MCIL/")
                                                    + key);
}

void tst_VyrDeviceDriverSettingsX11::setWritesStoreAndFile()
{
    auto manager = m_machine->makeManager();
    VyrDevice *device = manager->devices().first();
    const QString key = QStringLiteral("ZelkLogEnable");

    QVERIFY(device->SetDriverRegKeyValue(key, 5u));
    QCOMPARE(stored(*manager, key), QVariant(5u));
    QVERIFY(m_file->contents().contains("ZelkLogEnable=5"));
    QCOMPARE(device->GetDriverRegKeyValue(key).toUInt(), 5u);
    // Another device of the machine sees it.
    QCOMPARE(manager->devices().at(1)->GetLoggerEnableFlags(), 5u);
    QVERIFY(manager->SetDriverRegKeyValue(1, key, 9u));
    QCOMPARE(device->GetLoggerEnableFlags(), 9u);

    QVERIFY(manager->DeleteDriverRegKey(0, key));
    QVERIFY(!stored(*manager, key).isValid());
    QVERIFY(!m_file->contents().contains("ZelkLogEnable"));
    QVERIFY(!device->IsDriverRegKeyValid(key));
    QVERIFY(!device->DeleteDriverRegKey(key)); // the store has nothing left to delete

    // An empty key reaches neither the store nor the file.
    const QByteArray before = m_file->contents();
    const QByteArray storeBefore = fileContents(m_store);
    QVERIFY(!device->SetDriverRegKeyValue(QString(), 1u));
    QVERIFY(!device->DeleteDriverRegKey(QString()));
    QCOMPARE(fileContents(m_store), storeBefore);
    QCOMPARE(m_file->contents(), before);
}

void tst_VyrDeviceDriverSettingsX11::unwritableFileGivesFalse_data()
{
    QTest::addColumn<bool>("fullDisk"); // else the file's folder would be inside a file
    QTest::addColumn<QString>("reason");

    QTest::newRow("folder in a file")
        << false << "cannot be written in its folder: Not a directory";
    QTest::newRow("full disk") << true << "could not be written: No space left on device";
}

void tst_VyrDeviceDriverSettingsX11::unwritableFileGivesFalse()
{
    QFETCH(bool, fullDisk);
    QFETCH(QString, reason);
    std::optional<VyrTest::FullDisk> disk;
    QString path = m_file->unwritablePath();
    if (fullDisk) {
        disk.emplace();
        if (!disk->error().isEmpty())
            VYR_SKIP(qPrintable(disk->error()));
        path = disk->filePath(QStringLiteral("vyrpcsdb"));
        QVERIFY(QFile::copy(m_file->path, path));
        // One page is left, which the lock file beside the settings file takes.
        QVERIFY2(disk->fill(1), qPrintable(disk->error()));
    }
    const QByteArray before = fileContents(path);
    DriverSettingsFile::use(path);
    auto manager = m_machine->makeManager();
    VyrDevice *device = manager->devices().first();
    const QString key = QStringLiteral("ZelkLogEnable");

    QVERIFY(!device->SetDriverRegKeyValue(key, 7u));
    // The store, written first, keeps the value; the file never got it, holds what it held,
    // and no read pretends it did.
    QCOMPARE(stored(*manager, key), QVariant(7u));
    QCOMPARE(fileContents(path), before);
    QCOMPARE(device->IsDriverRegKeyValid(key), fullDisk); // the file holds 0
    QCOMPARE(device->GetLoggerEnableFlags(), 0u);
    QVERIFY(!device->SetLoggerEnableFlags(3u));
    // The log names the file and the system's reason.
    const QString line = QStringLiteral("DEVICE 0: The driver settings file %1 %2; the change of "
                                        "ZelkLogEnable is not stored")
                             .arg(path, reason);
    QVERIFY2(!m_machine->logger.lines.filter(line).isEmpty(),
             qPrintable(m_machine->logger.lines.join(QLatin1Char('\n'))));
    QCOMPARE(QFileInfo(path).dir().entryList({QStringLiteral("vyrpcsdb?*")}, QDir::Files),
             QStringList());

    // Once the file can be written, the next write succeeds: an earlier failure does not
    // stick to the device.
    if (fullDisk)
        disk->release();
    else
        QVERIFY(QFile::remove(path.section(QLatin1Char('/'), 0, -2)));
    QVERIFY(device->SetDriverRegKeyValue(key, 8u));
    QCOMPARE(device->GetLoggerEnableFlags(), 8u);
    QVERIFY(fileContents(path).contains("ZelkLogEnable=8"));
}

void tst_VyrDeviceDriverSettingsX11::loggerEnableFlagsAndBufferSize()
{
    auto manager = m_machine->makeManager();
    VyrDevice *device = manager->devices().first();

    m_machine->sim.clearCalls();
    QVERIFY(device->SetLoggerEnableFlags(6u));
    QCOMPARE(forceUpdates(m_machine->sim), 1);
    QCOMPARE(device->GetLoggerEnableFlags(), 6u);
    // The driver took the flags when it updated its logger.
    QVERIFY(device->ReadDriverLog());
    QVERIFY(device->driverLog().contains(QStringLiteral("enable 0x6")));

    // The current size: nothing is written, the driver is not asked to update.
    const QByteArray before = m_file->contents();
    m_machine->sim.clearCalls();
    QVERIFY(!device->SetLoggerBufferSize(65536u));
    QCOMPARE(m_file->contents(), before);
    QVERIFY(!stored(*manager, QStringLiteral("ZelkLogBufferSize")).isValid());
    QCOMPARE(forceUpdates(m_machine->sim), 0);

    QVERIFY(device->SetLoggerBufferSize(1024u));
    QCOMPARE(stored(*manager, QStringLiteral("ZelkLogBufferSize")), QVariant(1024u));
    QCOMPARE(forceUpdates(m_machine->sim), 1);
    QCOMPARE(device->GetLoggerBufferSize(), 1024u);
    QCOMPARE(manager->GetLoggerBufferSize(0), 1024);
}

void tst_VyrDeviceDriverSettingsX11::oneMaskAtATime()
{
    auto manager = m_machine->makeManager();
    VyrDevice *device = manager->devices().first();
    const int power = device->GetLoggerMajorIndex(QStringLiteral("POWER"));
    const int edid = device->GetLoggerMajorIndex(QStringLiteral("EDID"));
    QCOMPARE(power, 3);

    QVERIFY(device->SetLoggerSeting(power, 0x11u));
    QCOMPARE(device->GetLoggerSeting(power), 0x11u);
    QVERIFY(m_file->contents().contains("ZelkLogMask_POWER=17"));
    QCOMPARE(stored(*manager, QStringLiteral("ZelkLogMask_POWER")), QVariant(0x11u));
    QVERIFY(manager->SetLoggerSetting(0, power, 0u));
    QCOMPARE(device->GetLoggerSeting(power), 0u);
    QVERIFY(!m_file->contents().contains("ZelkLogMask_POWER"));

    // The store holds no EDID mask to delete: false, logged, and the file keeps its mask,
    // as the next read shows.
    QVERIFY(!device->SetLoggerSeting(edid, 0u));
    QCOMPARE(device->GetLoggerSeting(edid), 0u);
    QVERIFY(!m_machine->logger.lines.filter(QStringLiteral("DEVICE 0: cant access registry "))
                 .isEmpty());
    QList<LogMajorInfo> masks;
    QVERIFY(device->GetLoggerSetings(&masks));
    QCOMPARE(masks.at(edid).mask, 3u);

    QVERIFY(!device->SetLoggerSeting(-1, 1u));
    QVERIFY(!device->SetLoggerSeting(4, 1u));

    // A mask that cannot reach the file is refused and the list keeps the old one.
    DriverSettingsFile::use(m_file->unwritablePath());
    auto unwritable = m_machine->makeManager();
    VyrDevice *other = unwritable->devices().first();
    QVERIFY(!other->SetLoggerSeting(power, 0x4u));
    QCOMPARE(other->GetLoggerSeting(power), 0u);
}

void tst_VyrDeviceDriverSettingsX11::allMasksAtOnce()
{
    auto manager = m_machine->makeManager();
    VyrDevice *device = manager->devices().first();
    // DP has a mask in both places, so clearing it deletes it from both.
    QVERIFY(device->SetDriverRegKeyValue(QStringLiteral("ZelkLogMask_DP"), 1u));
    QList<LogMajorInfo> masks;
    QVERIFY(device->GetLoggerSetings(&masks));
    QCOMPARE(masks.size(), 4);
    masks[0].mask = 0x7;
    masks[1].mask = 0x1;
    masks[2].mask = 0;
    masks[3].mask = 0x2;

    m_machine->sim.clearCalls();
    QVERIFY(device->SetLoggerSetings(masks));
    QCOMPARE(forceUpdates(m_machine->sim), 1);
    const QByteArray file = m_file->contents();
    QVERIFY(file.contains("ZelkLogMask_DISPLAY=7"));
    QVERIFY(file.contains("ZelkLogMask_EDID=1"));
    QVERIFY(!file.contains("ZelkLogMask_DP"));
    QVERIFY(file.contains("ZelkLogMask_POWER=2"));
    QCOMPARE(device->GetLoggerSeting(0), 0x7u);
    QCOMPARE(device->GetLoggerSeting(3), 0x2u);

    // A mask that cannot be deleted (DP is gone from the store) makes the whole request
    // false; the others are written.
    masks[3].mask = 0x9;
    QVERIFY(!device->SetLoggerSetings(masks));
    QVERIFY(m_file->contents().contains("ZelkLogMask_POWER=9"));

    DriverSettingsFile::use(m_file->unwritablePath());
    auto unwritable = m_machine->makeManager();
    QVERIFY(!unwritable->devices().first()->SetLoggerSetings(masks));
}

void tst_VyrDeviceDriverSettingsX11::fileThatIsNoRegularFile_data()
{
    QTest::addColumn<bool>("settingsFifo"); // else the store's file
    // Whether the driver settings file becomes the FIFO only once the devices are built
    // (they read it as a regular file).
    QTest::addColumn<bool>("afterStartUp");
    QTest::addColumn<QString>("logged"); // a line that names the file passed over; empty:
                                         // the stand-in store says it on its own

    QTest::newRow("driver settings file a FIFO")
        << true << false
        << QStringLiteral(
               "The driver settings file %1 is a FIFO, not a regular file; it is passed over");
    QTest::newRow("driver settings file a FIFO after start-up")
        << true << true
        << QStringLiteral("The driver settings file %1 is a FIFO, not a regular file; the "
                          "change of ZelkLogEnable is not stored");
    QTest::newRow("configuration store a FIFO") << false << false << QString();
}

void tst_VyrDeviceDriverSettingsX11::fileThatIsNoRegularFile()
{
    QFETCH(bool, settingsFifo);
    QFETCH(bool, afterStartUp);
    QFETCH(QString, logged);

    const QString fifo = m_storeDir.filePath(QStringLiteral("fifo-%1").arg(settingsFifo));
    QFile::remove(fifo);
    const auto makeFifo = [&fifo] {
        return ::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0;
    };
    if (afterStartUp)
        QVERIFY(QFile::copy(m_file->path, fifo));
    else
        QVERIFY(makeFifo());
    if (settingsFifo)
        DriverSettingsFile::use(fifo);
    else
        qputenv("VYR_PCS_STORE", QFile::encodeName(fifo));
    const QString key = QStringLiteral("ZelkLogEnable");
    std::unique_ptr<VyrDeviceManager> manager;
    bool set = true;
    const auto setValue = [&] {
        VyrDevice *device = manager->devices().value(0);
        if (device != nullptr) {
            set = device->SetDriverRegKeyValue(key, 5u);
            device->ForceUpdateLogger();
        }
    };
    // Building the devices reads both files; the forced update makes the driver read its
    // settings file.
    if (afterStartUp) {
        manager = m_machine->makeManager();
        QVERIFY(QFile::remove(fifo) && makeFifo());
        QVERIFY(VyrTest::endsWithin(10000, setValue, {fifo}));
    } else {
        QVERIFY(VyrTest::endsWithin(10000,
                                    [&] {
                                        manager = m_machine->makeManager();
                                        setValue();
                                    },
                                    {fifo}));
    }
    QVERIFY(!manager->devices().isEmpty());
    QVERIFY(!set);
    const QString line = logged.isEmpty() ? QString() : logged.arg(fifo);
    bool found = false;
    for (const QString &text : m_machine->logger.lines)
        found = found || text.contains(line);
    QVERIFY2(found, qPrintable(m_machine->logger.lines.join(QLatin1Char('\n'))));
    QVERIFY(!QFileInfo(fifo).isFile());
    QFile::remove(fifo);
}

void tst_VyrDeviceDriverSettingsX11::filesKeepModeAndOwner_data()
{
    VyrTest::addOwnedFileRows();
}

// A setting rewrites the configuration store's file and the driver settings file: each keeps
// its access (mode, owner, group and access list; the driver's files may belong to another
// user), through a link the file the link leads to. Where the writer may not keep it all, the
// new file grants no one more than the old one, and the log says what the settings file did not
// keep.
void tst_VyrDeviceDriverSettingsX11::filesKeepModeAndOwner()
{
    QFETCH(int, how);
    const VyrTest::OwnedFileCase &owning = VyrTest::OwnedFileCases[how];
    const VyrTest::OwnedFile store(m_storeDir.filePath(QStringLiteral("owned-store-%1").arg(how)),
                                   "MCIL/ZelkLogEnable\tu32\t0\n", owning);
    VYR_REQUIRE_OWNED_FILE(store);
    const VyrTest::OwnedFile settings(
        m_storeDir.filePath(QStringLiteral("owned-vyrpcsdb-%1").arg(how)),
        fileContents(QStringLiteral(VYR_DRIVER_SETTINGS_SAMPLE)), owning);
    VYR_REQUIRE_OWNED_FILE(settings);
    qputenv("VYR_PCS_STORE", QFile::encodeName(store.writtenName()));
    DriverSettingsFile::use(settings.writtenName());
    auto manager = m_machine->makeManager();
    VyrDevice *device = manager->devices().first();

    const QString said = settings.write([&] {
        const int logged = m_machine->logger.lines.size();
        const bool set = device->SetDriverRegKeyValue(QStringLiteral("ZelkLogEnable"), 5u);
        const QString lines = m_machine->logger.lines.mid(logged).join(QLatin1Char('\n'));
        return set ? lines : QStringLiteral("not set: ") + lines;
    });
    QCOMPARE(settings.wrongSaid(said), QString());
    QCOMPARE(stored(*manager, QStringLiteral("ZelkLogEnable")), QVariant(5u));
    QVERIFY(fileContents(settings.writtenName()).contains("ZelkLogEnable=5"));
    QCOMPARE(store.lost(), QString());
    QCOMPARE(settings.lost(), QString());
}

void tst_VyrDeviceDriverSettingsX11::fileAtTheLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("read");

    QTest::newRow("exactly the limit") << VyrSettingsFileLimit << true;
    QTest::newRow("a byte over the limit") << VyrSettingsFileLimit + 1 << false;
}

// A driver settings file is read when it is no larger than the settings files are read. One a
// byte larger is passed over, said once for all the devices, and never replaced.
void tst_VyrDeviceDriverSettingsX11::fileAtTheLimit()
{
    QFETCH(qint64, size);
    QFETCH(bool, read);
    const QString key = QStringLiteral("ZelkLogEnable");
    m_file->set(key, 5u);
    const QByteArray text = VyrTest::iniTextOfSize(m_file->contents(), size);
    {
        QFile file(m_file->path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
    }
    auto manager = m_machine->makeManager();
    QCOMPARE(manager->devices().size(), 2);
    VyrDevice *device = manager->devices().first();
    QCOMPARE(device->GetLoggerEnableFlags(), read ? 5u : 0u);
    const QString passedOver =
        QStringLiteral("The driver settings file %1 is %2 bytes, more than the %3 allowed; it is "
                       "passed over")
            .arg(m_file->path)
            .arg(size)
            .arg(VyrSettingsFileLimit);
    QCOMPARE(m_machine->logger.lines.filter(passedOver).size(), read ? 0 : 1);
    if (read)
        return;
    QVERIFY(!device->SetDriverRegKeyValue(key, 7u));
    QVERIFY(m_file->contents() == text);
}

QTEST_GUILESS_MAIN(tst_VyrDeviceDriverSettingsX11)
#include "tst_vyrdevicedriversettingsx11.moc"
