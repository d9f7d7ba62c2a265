/*
 * Tests the driver bridge plug-in as the main window loads it, driving it through its menu
 * actions, a slot invoked by name and its export interface. Effects are checked in three places:
 * the fixture plug-in's lines in the window's log, the device manager's selection record and a
 * recording UI service. initTestCase builds one window that every test shares, and the test slots
 * run in declaration order. Log checks therefore compare a count taken before the action with one
 * taken after, and any state a test sets on the shared model is put back before the test returns.
 */
#include "adapter.h"
#include "appsettingsdialog.h"
#include "connectwarninghandler.h"
#include "fixturepluginbase.h"
#include "fwdevicemanagerexportinterface.h"
#include "mainwindow.h"
#include "modalboxcloser.h"
#include "plugininfo.h"
#include "recordinguiservice.h"
#include "settingsfault.h"
#include "testskip.h"
#include "vyradapteritem.h"
#include "vyrbranch.h"
#include "vyrbranchitem.h"
#include "vyrdevice.h"
#include "vyrdeviceitem.h"
#include "vyrdevicemanager.h"
#include "vyrdisplayitem.h"
#include "vyrsettingsstore.h"
#include "vyrsystemitem.h"
#include "vyrsystemmanager.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include <memory>

// The driver bridge plug-in loaded by the program's main window from plugins/, beside a
// fixture plug-in that imports the device model and records what reaches it in the log.
class tst_DriverBridgeHost : public QObject
{
    Q_OBJECT

private slots:
    // Deletes the program's settings file before building the window, so the window starts without
    // one. Then it requires exactly two plug-ins, with the bridge first and exposing only an
    // export interface.
    void initTestCase();
    // The window is destroyed before the warning handler is removed, so connect warnings raised
    // while the plug-ins are torn down still reach the handler.
    void cleanupTestCase();

    void importerReceivesTheSystemManager();
    void selectionReachesTheImporter_data();
    void selectionReachesTheImporter();
    void refreshActionReachesTheImporter();
    void libVersionActionAsksForADriverFile();
    void failedSaveLeavesTheStoredLogComponents();

private:
    // Counts non-overlapping occurrences in the whole log, which keeps growing across tests, so
    // callers compare it against an earlier count.
    int logCount(const QString &text) const;
    // Looks only inside the plug-in menu's "Driver Bridge" submenu and returns null when either
    // the submenu or the action is absent.
    QAction *bridgeAction(const QString &text) const;
    VyrDeviceManager *deviceManager() const;

    std::unique_ptr<MainWindow> m_window;
    // The bridge's root object, used as the target of slots invoked by name.
    QObject *m_bridge = nullptr;
    FwDeviceManagerExportInterface *m_export = nullptr;
};

void tst_DriverBridgeHost::initTestCase()
{
    // The plug-in connects to the main window's signals by name.
    VyrTest::installConnectWarningHandler();
    QFile::remove(QCoreApplication::applicationDirPath() + QStringLiteral("/vyredidutility.ini"));
    m_window = std::make_unique<MainWindow>(QStringList(QStringLiteral("tst_driverbridgehost")));
    QVERIFY(m_window->InitializeComponents(nullptr));

    QCOMPARE(m_window->plugins().size(), 2);
    // The list order gives the plug-in initialisation order that the following checks rely on.
    const PluginItem *first = m_window->plugins().first()->item.get();
    QVERIFY2(first->exportInterface, "the driver bridge is initialised first");
    QVERIFY(!first->importInterface && !first->fileInterface);
    m_bridge = first->rootObject;
    m_export = first->exportInterface;
}

void tst_DriverBridgeHost::cleanupTestCase()
{
    m_window.reset();
    VyrTest::uninstallConnectWarningHandler();
}

int tst_DriverBridgeHost::logCount(const QString &text) const
{
    return m_window->logWindow()->toPlainText().count(text);
}

QAction *tst_DriverBridgeHost::bridgeAction(const QString &text) const
{
    for (QAction *entry : m_window->workSpaceLayout()->pluginMenu->actions()) {
        if (entry->text() != QLatin1String("Driver Bridge") || !entry->menu())
            continue;
        for (QAction *action : entry->menu()->actions()) {
            if (action->text() == text)
                return action;
        }
    }
    return nullptr;
}

VyrDeviceManager *tst_DriverBridgeHost::deviceManager() const
{
    return m_export->getDeviceManager();
}

void tst_DriverBridgeHost::importerReceivesTheSystemManager()
{
    VyrSystemManager *system = m_export->getSystemManager();
    QVERIFY(system);
    QCOMPARE(m_window->systemManager(), system);
    // The system manager handed out by the bridge must be the window's own and hold the same
    // device manager the bridge exports.
    QCOMPARE(system->localDeviceManager(), deviceManager());
    // pointerText builds the same text the fixture writes, so exactly one match means the fixture
    // received this pointer once.
    QCOMPARE(logCount(QStringLiteral("fixture logreader: setSystemManager ")
                      + FixturePluginBase::pointerText(system)),
             1);
}

void tst_DriverBridgeHost::selectionReachesTheImporter_data()
{
    QTest::addColumn<QString>("kind");
    // An empty value means all four fields of the record are expected to be null after the call.
    QTest::addColumn<QString>("selected"); // the field of the record set afterwards

    QTest::newRow("system item") << "system"
                                 << "";
    QTest::newRow("device item") << "device"
                                 << "device";
    QTest::newRow("adapter item") << "adapter"
                                  << "adapter";
    QTest::newRow("display item") << "display"
                                  << "display";
    QTest::newRow("branch item") << "branch"
                                 << "branch";
    // A device item holding a null device must clear the record rather than select anything.
    QTest::newRow("device item without a device") << "empty device"
                                                  << "";
    // This is a plain QTreeWidgetItem carrying VyrDisplayItem's type number, and it is expected to
    // clear the record. So the type number alone does not pick the display field.
    QTest::newRow("plain item of the display type") << "plain display"
                                                    << "";
    QTest::newRow("item of no device type") << "other"
                                            << "";
}

void tst_DriverBridgeHost::selectionReachesTheImporter()
{
    QFETCH(QString, kind);
    QFETCH(QString, selected);

    VyrDeviceManager *manager = deviceManager();
    VyrDevice *device = manager->getVyrDevice(0);
    // The rows need device 0 to have at least one adapter and one display.
    QVERIFY(device && !device->adapters().isEmpty() && !device->displays().isEmpty());
    Adapter *adapter = device->adapters().first();
    VyrDisplay *display = device->displays().first();
    // The branch lives on the stack while its address is stored in the shared selection, which is
    // why it is reset at the end.
    VyrBranch branch;

    std::unique_ptr<QTreeWidgetItem> item;
    if (kind == QLatin1String("system"))
        item = std::make_unique<VyrSystemItem>(manager);
    else if (kind == QLatin1String("device"))
        item = std::make_unique<VyrDeviceItem>(device, manager);
    else if (kind == QLatin1String("adapter"))
        item = std::make_unique<VyrAdapterItem>(manager, device, adapter);
    else if (kind == QLatin1String("display"))
        item = std::make_unique<VyrDisplayItem>(manager, device, display);
    else if (kind == QLatin1String("branch"))
        item = std::make_unique<VyrBranchItem>(manager, device, &branch);
    else if (kind == QLatin1String("empty device"))
        item = std::make_unique<VyrDeviceItem>(nullptr, manager);
    else if (kind == QLatin1String("plain display"))
        item = std::make_unique<QTreeWidgetItem>(int(VyrDisplayItem::Type));
    else
        item = std::make_unique<QTreeWidgetItem>(QTreeWidgetItem::UserType);

    // Whatever was selected before is replaced.
    manager->selection() = {device, adapter, display, &branch};
    const QString received = QStringLiteral("fixture logreader: onDeviceSelected");
    const int before = logCount(received);
    // The direct connection runs the slot before invokeMethod returns, so the log and record can
    // be read straight away. The call returns false if no matching invokable slot exists.
    QVERIFY(QMetaObject::invokeMethod(m_bridge, "updateSelected", Qt::DirectConnection,
                                      Q_ARG(QTreeWidgetItem *, item.get())));
    // Every row, including those that clear the record, reaches the fixture exactly once.
    QCOMPARE(logCount(received), before + 1);

    const VyrDeviceSelection &record = manager->selection();
    // For the "adapter" row only the adapter field keeps its pointer, and device, display and
    // branch must all be null.
    QCOMPARE(record.device, selected == QLatin1String("device") ? device : nullptr);
    QCOMPARE(record.adapter, selected == QLatin1String("adapter") ? adapter : nullptr);
    QCOMPARE(record.display, selected == QLatin1String("display") ? display : nullptr);
    QCOMPARE(record.branch, selected == QLatin1String("branch") ? &branch : nullptr);
    // Clears the stored pointer to the stack branch before it dies, since the next row uses the
    // same manager.
    manager->selection() = VyrDeviceSelection();
}

void tst_DriverBridgeHost::refreshActionReachesTheImporter()
{
    QAction *refresh = bridgeAction(QStringLiteral("&Refresh Configuration"));
    QVERIFY(refresh);
    // One refresh must emit exactly one configuration change, reach the fixture's update handler
    // once and leave two devices in the model.
    QSignalSpy rebuilt(deviceManager(), &VyrDeviceManager::configurationChangedSignal);
    const QString received = QStringLiteral("fixture logreader: onUpdateDeviceData");
    const int before = logCount(received);
    refresh->trigger();
    QCOMPARE(rebuilt.count(), 1);
    QCOMPARE(logCount(received), before + 1);
    QCOMPARE(deviceManager()->GetNumberOfDevices(), 2);
}

void tst_DriverBridgeHost::libVersionActionAsksForADriverFile()
{
    QAction *versions = bridgeAction(QStringLiteral("&Lib Version Info"));
    QVERIFY(versions);
    // The service records the file requests and messages made while it exists.
    VyrTest::RecordingUiService ui;
    versions->trigger();
    QCOMPARE(ui.fileRequests().size(), 1);
    QCOMPARE(ui.fileRequests().first().caption, QStringLiteral("Open Driver File"));
    QVERIFY(ui.messages().isEmpty());
}

// The settings dialog's OK on a full disk: the program's file keeps the five "App. Log"
// boxes ticked, and the device model goes on logging as the file says, not as the unticked
// boxes said.
void tst_DriverBridgeHost::failedSaveLeavesTheStoredLogComponents()
{
    const QString ini =
        QCoreApplication::applicationDirPath() + QStringLiteral("/vyredidutility.ini");
    {
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Written before the reload below so the window's store holds this value when the dialog
        // opens.
        file.write("[configuration]\nreportsAppLog=31\n");
    }
    // An empty string from reload means the file was read without error.
    QCOMPARE(m_window->iniStore()->reload(), QString()); // the window's store reads the file
    SettingsFault fault(SettingsFault::FullDisk, ini);
    // The test is skipped with the fault's error text when the full-disk condition cannot be set
    // up.
    if (!fault.error().isEmpty())
        VYR_SKIP(qPrintable(fault.error()));

    VyrTest::RecordingUiService ui;
    VyrTest::ModalBoxCloser closer;
    closer.setAcceptDialogs(true);
    int unticked = 0;
    // Only the settings dialog is touched: every ticked "App. Log" box is unticked and counted,
    // and the closer then accepts the dialog, pressing OK.
    closer.setHandler([&unticked](QWidget *box) {
        if (!qobject_cast<AppSettingsDialog *>(box))
            return;
        for (QCheckBox *check : box->findChildren<QCheckBox *>()) {
            if (check->text().contains(QLatin1String("App. Log")) && check->isChecked()) {
                check->setChecked(false);
                ++unticked;
            }
        }
    });
    // The first entry of the settings menu opens the settings dialog.
    m_window->workSpaceLayout()->settingsMenu->actions().at(0)->trigger();
    QCOMPARE(unticked, 5);
    // The failed save must raise exactly one message, titled as shown.
    QCOMPARE(ui.messages().size(), 1);
    QCOMPARE(ui.lastMessage().title, QStringLiteral("Settings not saved"));
    // The file's lock lies beside the file on the full disk, where it cannot be made.
    QCOMPARE(ui.lastMessage().informativeText,
             ini
                 + QStringLiteral(" could not be written: its lock file %1.lock cannot be made: "
                                  "No space left on device")
                       .arg(QFileInfo(ini).symLinkTarget()));

    const QString created =
        QStringLiteral("DEVICE MANAGER - VyrDeviceManager::initDevices(): Created 2 devices");
    const int before = logCount(created);
    // Rebuilding the devices after the failed save must still write the device manager's creation
    // line, because logging follows the file and not the unticked boxes.
    bridgeAction(QStringLiteral("&Refresh Configuration"))->trigger();
    QCOMPARE(logCount(created), before + 1);
}

// QTEST_MAIN creates the application object that applicationDirPath needs when building the
// settings file path.
QTEST_MAIN(tst_DriverBridgeHost)
#include "tst_driverbridgehost.moc"
