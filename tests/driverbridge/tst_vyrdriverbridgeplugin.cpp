/*
 * Checks a driver-bridge plug-in from outside: which interfaces it offers, how it reads three
 * settings words and a dump-file list from an ini file and writes them back from check boxes, the
 * settings pages it builds, the device model and menu it creates in initPlugin, how the main
 * window's change signals trigger a refresh, its MST child check, and how it leaves a settings
 * dialog when destroyed. Most tests go through the Bridge fixture. Its constructor hands the
 * plug-in a logger and then settings, init then runs initPlugin, and populate builds the settings
 * dialog. After that, saveSettings writes the boxes' state and SetSettings reads the file again.
 */
#include "badfiles.h"
#include "connectwarninghandler.h"
#include "display.h"
#include "fwdevicemanagerimportinterface.h"
#include "fwfileinterface.h"
#include "noxtestsupport.h"
#include "vyrdevice.h"
#include "vyrdevicemanager.h"
#include "vyrdisplayitem.h"
#include "vyrdriverbridgeplugin.h"
#include "vyrsystemmanager.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QMainWindow>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <climits>
#include <memory>

// The main window as the plug-in knows it: by its three change signals.
class SignalWindow : public QMainWindow
{
    Q_OBJECT

signals:
    // Only the tests emit these. eventBitsGateRefresh emits each one in turn and counts how often
    // the device model is rebuilt.
    void Signal_DeviceNodesChanged();
    void Signal_DeviceConfigChanged();
    void Signal_DisplayModeChanged();
};

namespace {

// SetSettings reads these keys and saveSettings writes them. settingsWords stores them as numbers
// and as strings to see how each one is parsed.
const QString kReportsKey = QStringLiteral("configuration/reports");
const QString kAppLogKey = QStringLiteral("configuration/reportsAppLog");
const QString kEventKey = QStringLiteral("configuration/devmanEventHandling");
// The device manager's line on its device list, as the capture logger keeps it.
const QString kCreated =
    QStringLiteral("1|DEVICE MANAGER - VyrDeviceManager::initDevices(): Created 2 devices");

// Rows of the Reports page's grid, in order. The first two rows share bit 0 of the reports word.
// The other five are App-Log bits, but not in row order: Device Manager 1, Drv.Com 2, Display 4,
// Adapter 8, Device 16.
const QStringList kReportsPageRows = {
    QStringLiteral("Save Configuration to Report"),
    QStringLiteral("Save Reg.Dump to Report"),
    QStringLiteral("Save Device Manager App. Log to Report"),
    QStringLiteral("Save Device App. Log Report"),
    QStringLiteral("Save Drv.Com App. Log Report"),
    QStringLiteral("Save Adapter App. Log Report"),
    QStringLiteral("Save Display App. Log Report"),
};
// Rows of the Event Handling page. Node, config and mode change map to event bits 4, 2 and 1, the
// reverse of row order.
const QStringList kEventPageRows = {
    QStringLiteral("Refresh at Device Node Change"),
    QStringLiteral("Refresh at Device Config Change"),
    QStringLiteral("Refresh at Display Mode Change"),
};

// A plug-in as the program drives it: a logger that keeps every line, an ini file of its
// own with the given keys, a plug-in menu and optionally a main window. The device model
// the plug-in builds lives until the process ends in the program; here it goes with the
// fixture.
struct Bridge
{
    // Stored values go into the ini before SetSettings, so the plug-in reads them at construction.
    // settings is initialised from dir, which works only because dir is declared before it.
    explicit Bridge(const QVariantMap &stored = {})
        : settings(dir.filePath(QStringLiteral("vyredidutility.ini")), QSettings::IniFormat)
    {
        // A QVariantMap iterates in key order, which does not matter here because each key is
        // written once.
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            settings.setValue(it.key(), it.value());
        // The plug-in reads and writes only through this pointer, so tests can change the file
        // through settings and call SetSettings again.
        appSettings.iniSettings = &settings;
        // The logger is set before SetSettings, and settingsWords shows that SetSettings then
        // replaces the record's flags with the App-Log word.
        plugin.setAppLogger(AppLoggerInfo(&logger, 0, 0));
        plugin.SetSettings(&appSettings);
    }
    // The plug-in does not delete the managers it creates, so they are deleted here. Both getters
    // return null when init was never called, and deleting null does nothing.
    ~Bridge()
    {
        delete plugin.getSystemManager();
        delete plugin.getDeviceManager();
    }
    // Copying is not allowed because the plug-in holds pointers into this object's members.
    Bridge(const Bridge &) = delete;
    Bridge &operator=(const Bridge &) = delete;

    // window may be null, and then no window signals exist to connect. pluginMenu receives the
    // plug-in's submenu.
    void init(QMainWindow *window = nullptr)
    {
        layout.mainWindow = window;
        layout.pluginMenu = &pluginMenu;
        plugin.initPlugin(&layout);
    }

    // The settings dialog's tree and page stack, filled by the plug-in.
    void populate()
    {
        // Assigning new widgets destroys the dialog built by a previous populate after the new one
        // exists. The plug-in must not use the old one afterwards.
        tree = std::make_unique<QTreeWidget>();
        pages = std::make_unique<QStackedWidget>();
        // The same name is passed to saveSettings everywhere, so the pages and the saved values
        // refer to the same dialog.
        plugin.populateSettings(tree.get(), pages.get(), QStringLiteral("VyrPell"));
    }

    // Searches every page in stack order and returns the first box with exactly this text, or
    // null. populate must have run first, because pages is dereferenced.
    QCheckBox *box(const QString &text) const
    {
        for (int i = 0; i < pages->count(); ++i) {
            for (QCheckBox *check : pages->widget(i)->findChildren<QCheckBox *>()) {
                if (check->text() == text)
                    return check;
            }
        }
        return nullptr;
    }

    // Texts of the ticked boxes, page by page in row order.
    QStringList ticked() const
    {
        // Row order across both pages, reports first. The expected lists in the data rows follow
        // this order.
        QStringList texts;
        for (const QString &text : kReportsPageRows + kEventPageRows) {
            // A missing box counts as not ticked, so a row that was never built does not crash the
            // comparison.
            if (box(text) && box(text)->isChecked())
                texts << text;
        }
        return texts;
    }

    // Members are constructed in this order: the directory, then the file inside it, then the
    // plug-in last.
    QTemporaryDir dir;
    QSettings settings;
    AppSettings appSettings;
    NoxTest::CaptureLogger logger;
    WorkSpaceLayout layout;
    QMenu pluginMenu;
    std::unique_ptr<QTreeWidget> tree;
    std::unique_ptr<QStackedWidget> pages;
    // Declared last, so it is destroyed first, while the tree and pages it took items from still
    // exist.
    VyrDriverBridgePlugIn plugin;
};

// The texts of a settings page's check boxes by grid row.
QStringList rowTexts(QWidget *page)
{
    // A page without a grid layout gives an empty list. A row whose column 0 holds no check box
    // gives an empty string, so extra or missing rows show up in the comparison.
    QStringList texts;
    auto *grid = qobject_cast<QGridLayout *>(page->layout());
    if (!grid)
        return texts;
    for (int row = 0; row < grid->rowCount(); ++row) {
        QLayoutItem *item = grid->itemAtPosition(row, 0);
        auto *check = item ? qobject_cast<QCheckBox *>(item->widget()) : nullptr;
        texts << (check ? check->text() : QString());
    }
    return texts;
}

// Returns the first display with this name, searching devices in the manager's order, or null if
// there is none.
VyrDisplay *displayNamed(const VyrDeviceManager &manager, const QString &name)
{
    for (const VyrDevice *device : manager.devices()) {
        for (VyrDisplay *display : device->displays()) {
            if (display->name() == name)
                return display;
        }
    }
    return nullptr;
}

// Returns the first display for which isMst() is false, or null.
VyrDisplay *firstSingleStreamDisplay(const VyrDeviceManager &manager)
{
    for (const VyrDevice *device : manager.devices()) {
        for (VyrDisplay *display : device->displays()) {
            if (!display->isMst())
                return display;
        }
    }
    return nullptr;
}

} // namespace

class tst_VyrDriverBridgePlugIn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void offersTheExportInterface();
    void isFunctionSupported_data();
    void isFunctionSupported();
    void settingsWords_data();
    void settingsWords();
    void dumpFileListIsKept_data();
    void dumpFileListIsKept();
    void settingsPages();
    void boxesMapToBitsByText_data();
    void boxesMapToBitsByText();
    void initPluginBuildsTheModel();
    void logComponentsFollowTheSettings();
    void eventBitsGateRefresh_data();
    void eventBitsGateRefresh();
    void nothingHappensBeforeInitPlugin();
    void isChildMstDevice_data();
    void isChildMstDevice();
    void destructionLeavesTheDialog_data();
    void destructionLeavesTheDialog();
};

// Installed once for the whole run and removed in cleanupTestCase, so it covers every test
// function in between.
void tst_VyrDriverBridgePlugIn::initTestCase()
{
    VyrTest::installConnectWarningHandler();
}

void tst_VyrDriverBridgePlugIn::cleanupTestCase()
{
    VyrTest::uninstallConnectWarningHandler();
}

// The plug-in offers the framework and export interfaces but not the import or file ones. It
// reports priority 0, no components, and one file type that can be both opened and saved.
void tst_VyrDriverBridgePlugIn::offersTheExportInterface()
{
    VyrDriverBridgePlugIn plugin;
    QObject *root = &plugin;
    QVERIFY(qobject_cast<FwInterface *>(root));
    QVERIFY(qobject_cast<FwDeviceManagerExportInterface *>(root));
    QVERIFY(!qobject_cast<FwDeviceManagerImportInterface *>(root));
    QVERIFY(!qobject_cast<FwFileInterface *>(root));
    QCOMPARE(plugin.getPriority(), 0u);
    QCOMPARE(plugin.pluginInfo(),
             QStringList({"VYR Driver Bridge Plug-In", "Ver. 1.0", "driverbridge.doNetGetConfig",
                          "driverbridge.doNetGetDbgLog", "driverbridge.doNetRefreshDevices"}));
    QVERIFY(plugin.getComponentInfoList().isEmpty());

    const SupportedFileTypes types = plugin.fileNameExtensions();
    QCOMPARE(types.names, QStringList(QStringLiteral("Device Manager")));
    QCOMPARE(types.options.size(), 1);
    QCOMPARE(types.options.first().filter, QStringLiteral("Device Config File (*.xml)"));
    QVERIFY(types.options.first().canOpen && types.options.first().canSave);
}

// The rows probe the edges: 0 and every negative value down to INT_MIN count as supported, while 1
// and INT_MAX do not.
void tst_VyrDriverBridgePlugIn::isFunctionSupported_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<bool>("supported");
    QTest::newRow("0") << 0 << true;
    QTest::newRow("-1") << -1 << true;
    QTest::newRow("smallest") << INT_MIN << true;
    QTest::newRow("1") << 1 << false;
    QTest::newRow("largest") << INT_MAX << false;
}

void tst_VyrDriverBridgePlugIn::isFunctionSupported()
{
    QFETCH(int, function);
    QFETCH(bool, supported);
    VyrDriverBridgePlugIn plugin;
    // Casting int to the enum lets values outside its named members reach the plug-in.
    QCOMPARE(plugin.isFunctionSupported(static_cast<VyrDriverFnSupported>(function)), supported);
}

void tst_VyrDriverBridgePlugIn::settingsWords_data()
{
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<quint32>("reports");
    QTest::addColumn<quint32>("appLog");
    QTest::addColumn<quint32>("events");
    QTest::addColumn<QStringList>("ticked");

    const QStringList reportBoxes = kReportsPageRows.mid(0, 2);
    const QStringList appLogBoxes = kReportsPageRows.mid(2);

    // With no keys the defaults are 1, 31 and 0. Reports bit 0 ticks both report boxes, 31 sets
    // App-Log bits 1 to 16 so all five App-Log boxes are ticked, and no event box is ticked.
    // Together that is the whole Reports page.
    QTest::newRow("no keys") << QVariantMap() << 1u << 31u << 0u << kReportsPageRows;
    // App-Log 5 is 1+4, which ticks Device Manager and Display. Events 6 is 2+4, which ticks
    // Device Config and Device Node.
    QTest::newRow("stored words")
        << QVariantMap({{kReportsKey, 0}, {kAppLogKey, 5}, {kEventKey, 6}}) << 0u << 5u << 6u
        << QStringList({"Save Device Manager App. Log to Report", "Save Display App. Log Report",
                        "Refresh at Device Node Change", "Refresh at Device Config Change"});
    // Bits without a box are kept in the words.
    QTest::newRow("every bit") << QVariantMap(
        {{kReportsKey, 3}, {kAppLogKey, "4294967295"}, {kEventKey, 8}})
                               << 3u << 0xFFFFFFFFu << 8u << kReportsPageRows;
    // The reports word keeps its value, the other two are cleared; no box is ticked.
    QTest::newRow("not numbers") << QVariantMap(
        {{kReportsKey, "abc"}, {kAppLogKey, "x1"}, {kEventKey, "-1"}})
                                 << 1u << 0u << 0u << QStringList();
    // The App-Log word falls back to its default of 31 even when the reports word is stored, so
    // only the five App-Log boxes are ticked.
    QTest::newRow("only the reports word stored")
        << QVariantMap({{kReportsKey, 0}}) << 0u << 31u << 0u << appLogBoxes;
    // The App-Log string "none" gives 0, and the absent reports key gives 1, which ticks the two
    // report boxes.
    QTest::newRow("report bit without App-Log")
        << QVariantMap({{kAppLogKey, "none"}}) << 1u << 0u << 0u << reportBoxes;
}

void tst_VyrDriverBridgePlugIn::settingsWords()
{
    QFETCH(QVariantMap, stored);
    QFETCH(quint32, reports);
    QFETCH(quint32, appLog);
    QFETCH(quint32, events);
    QFETCH(QStringList, ticked);

    Bridge bridge(stored);
    QCOMPARE(bridge.plugin.reportsWord(), reports);
    QCOMPARE(bridge.plugin.appLogWord(), appLog);
    QCOMPARE(bridge.plugin.eventHandlingWord(), events);
    // The App-Log word is the device library's log components.
    QCOMPARE(bridge.plugin.loggerInfo().flags, appLog);
    QCOMPARE(bridge.plugin.loggerInfo().logger, &bridge.logger);

    // The boxes must reflect the words read at construction.
    bridge.populate();
    QCOMPARE(bridge.ticked(), ticked);

    // Every box unticked and stored, then the file's values put back, as the program does
    // when the file could not be written: read again, the words are what the file gives.
    for (const QString &text : kReportsPageRows + kEventPageRows)
        bridge.box(text)->setChecked(false);
    // The save updates the words at once: with every box unticked, appLogWord drops to 0 before
    // any reread.
    bridge.plugin.saveSettings(QStringLiteral("VyrPell"));
    QCOMPARE(bridge.plugin.appLogWord(), 0u);
    // Absent keys are removed rather than left at the saved zeros, so the defaults apply again on
    // reread.
    for (const QString &key : {kReportsKey, kAppLogKey, kEventKey}) {
        if (stored.contains(key))
            bridge.settings.setValue(key, stored.value(key));
        else
            bridge.settings.remove(key);
    }
    // Rereading must give the same words and logger flags as construction did.
    bridge.plugin.SetSettings(&bridge.appSettings);
    QCOMPARE(bridge.plugin.reportsWord(), reports);
    QCOMPARE(bridge.plugin.appLogWord(), appLog);
    QCOMPARE(bridge.plugin.eventHandlingWord(), events);
    QCOMPARE(bridge.plugin.loggerInfo().flags, appLog);
}

void tst_VyrDriverBridgePlugIn::dumpFileListIsKept_data()
{
    QTest::addColumn<QStringList>("files");
    // When empty, the array's own size entry from endArray is left in place.
    QTest::addColumn<QString>("storedSize"); // empty: the size the array writes
    QTest::addColumn<int>("kept");
    QTest::addColumn<QString>("logged"); // empty: nothing

    QTest::newRow("two files") << QStringList{"/tmp/first.dump", "second.dump"} << QString() << 2
                               << QString();
    // Once ten minutes at start-up and again each time the settings dialog opened.
    QTest::newRow("a size of two billion")
        << QStringList{"/tmp/first.dump"} << QStringLiteral("2000000000") << 1
        << QStringLiteral("2|VyrDriverBridgePlugIn: %1 gives 2000000000 dump files "
                          "(dumpfilelist/size), more than the 1024 kept; the first 1024 are read");
    // 1030 entries, six more than the 1024 that are kept.
    QStringList many;
    for (int i = 0; i < 1030; ++i)
        many << QStringLiteral("%1.dump").arg(i);
    QTest::newRow("1030 files") << many << QString() << 1024
                                << QStringLiteral(
                                       "2|VyrDriverBridgePlugIn: %1 gives 1030 dump files "
                                       "(dumpfilelist/size), more than the 1024 kept; "
                                       "the first 1024 are read");
}

void tst_VyrDriverBridgePlugIn::dumpFileListIsKept()
{
    QFETCH(QStringList, files);
    QFETCH(QString, storedSize);
    QFETCH(int, kept);
    QFETCH(QString, logged);

    Bridge bridge;
    // endArray writes dumpfilelist/size itself, and a non-empty storedSize then overwrites that
    // value.
    bridge.settings.beginWriteArray(QStringLiteral("dumpfilelist"));
    for (int i = 0; i < files.size(); ++i) {
        bridge.settings.setArrayIndex(i);
        bridge.settings.setValue(QStringLiteral("dumpfile"), files.at(i));
    }
    bridge.settings.endArray();
    if (!storedSize.isEmpty())
        bridge.settings.setValue(QStringLiteral("dumpfilelist/size"), storedSize);
    // Written to disk so the file's contents match what the settings object holds.
    bridge.settings.sync();
    // The stores above may have logged, so only lines from the SetSettings call are compared.
    bridge.logger.lines.clear();
    // SetSettings must return within the bound passed to endsWithin, so a stated size of two
    // billion cannot be looped over entry by entry.
    QVERIFY(VyrTest::endsWithin(10000, [&] { bridge.plugin.SetSettings(&bridge.appSettings); }));
    // With one file written and a size of two billion, only that one file is kept. With 1030
    // files, the first 1024 are kept.
    QCOMPARE(bridge.plugin.dumpFileList(), files.mid(0, kept));
    const QStringList expected =
        logged.isEmpty() ? QStringList() : QStringList(logged.arg(bridge.settings.fileName()));
    QCOMPARE(bridge.logger.take(), expected);
    // Opening the settings dialog reads the list again, and so does a save that failed: the
    // size is not said again.
    QVERIFY(VyrTest::endsWithin(10000, [&] { bridge.populate(); }));
    QVERIFY(VyrTest::endsWithin(10000, [&] { bridge.plugin.SetSettings(&bridge.appSettings); }));
    QCOMPARE(bridge.logger.take(), QStringList());
    QCOMPARE(bridge.plugin.dumpFileList(), files.mid(0, kept));
    if (logged.isEmpty())
        return;
    // Another size is.
    bridge.settings.setValue(QStringLiteral("dumpfilelist/size"), 1500);
    bridge.plugin.SetSettings(&bridge.appSettings);
    QCOMPARE(bridge.logger.take(),
             QStringList(QStringLiteral("2|VyrDriverBridgePlugIn: %1 gives 1500 dump files "
                                        "(dumpfilelist/size), more than the 1024 kept; the "
                                        "first 1024 are read")
                             .arg(bridge.settings.fileName())));
}

void tst_VyrDriverBridgePlugIn::settingsPages()
{
    Bridge bridge;
    bridge.populate();
    QTreeWidget &tree = *bridge.tree;
    QStackedWidget &pages = *bridge.pages;

    // Three tree items but only two pages: the register-dump item has no page.
    QCOMPARE(tree.topLevelItemCount(), 1);
    QTreeWidgetItem *root = tree.topLevelItem(0);
    QCOMPARE(root->text(0), QStringLiteral("Device Configuration"));
    QCOMPARE(root->childCount(), 3);
    QCOMPARE(root->child(0)->text(0), QStringLiteral("Reports"));
    QCOMPARE(root->child(1)->text(0), QStringLiteral("Event Handling"));
    QCOMPARE(root->child(2)->text(0), QStringLiteral("HW Reg.Dump Configuration"));

    QCOMPARE(pages.count(), 2);
    QWidget *reports = pages.widget(0);
    QWidget *events = pages.widget(1);
    QCOMPARE(rowTexts(reports), kReportsPageRows);
    QCOMPARE(rowTexts(events), kEventPageRows);
    // Both pages are aligned to the top.
    QCOMPARE(reports->layout()->alignment(), Qt::AlignTop);
    QCOMPARE(events->layout()->alignment(), Qt::AlignTop);

    tree.setCurrentItem(root->child(1));
    QCOMPARE(pages.currentWidget(), events);
    tree.setCurrentItem(root->child(0));
    QCOMPARE(pages.currentWidget(), reports);
    // Items without a page of their own leave the page shown.
    tree.setCurrentItem(root->child(2));
    QCOMPARE(pages.currentWidget(), reports);
    tree.setCurrentItem(root);
    QCOMPARE(pages.currentWidget(), reports);
}

void tst_VyrDriverBridgePlugIn::boxesMapToBitsByText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint32>("reports");
    QTest::addColumn<quint32>("appLog");
    QTest::addColumn<quint32>("events");

    QTest::newRow("configuration") << "Save Configuration to Report" << 1u << 0u << 0u;
    QTest::newRow("register dump") << "Save Reg.Dump to Report" << 1u << 0u << 0u;
    QTest::newRow("device manager") << "Save Device Manager App. Log to Report" << 0u << 1u << 0u;
    QTest::newRow("driver communicator") << "Save Drv.Com App. Log Report" << 0u << 2u << 0u;
    QTest::newRow("display") << "Save Display App. Log Report" << 0u << 4u << 0u;
    QTest::newRow("adapter") << "Save Adapter App. Log Report" << 0u << 8u << 0u;
    QTest::newRow("device") << "Save Device App. Log Report" << 0u << 16u << 0u;
    QTest::newRow("display mode") << "Refresh at Display Mode Change" << 0u << 0u << 1u;
    QTest::newRow("device config") << "Refresh at Device Config Change" << 0u << 0u << 2u;
    QTest::newRow("device nodes") << "Refresh at Device Node Change" << 0u << 0u << 4u;
}

// Ticking one box stores its bit alone; reopening shows the boxes of that bit ticked
// (both report boxes share bit 0 of the reports word).
void tst_VyrDriverBridgePlugIn::boxesMapToBitsByText()
{
    QFETCH(QString, text);
    QFETCH(quint32, reports);
    QFETCH(quint32, appLog);
    QFETCH(quint32, events);

    // All three words start at 0, so no box is ticked before the click and each row stores exactly
    // one bit.
    Bridge bridge({{kReportsKey, 0}, {kAppLogKey, 0}, {kEventKey, 0}});
    bridge.populate();
    QVERIFY(bridge.ticked().isEmpty());
    QCheckBox *check = bridge.box(text);
    QVERIFY(check);
    check->setChecked(true);
    // Saving writes the file and also updates the plug-in's words and logger flags.
    bridge.plugin.saveSettings(QStringLiteral("VyrPell"));

    QCOMPARE(bridge.settings.value(kReportsKey).toUInt(), reports);
    QCOMPARE(bridge.settings.value(kAppLogKey).toUInt(), appLog);
    QCOMPARE(bridge.settings.value(kEventKey).toUInt(), events);
    QCOMPARE(bridge.plugin.reportsWord(), reports);
    QCOMPARE(bridge.plugin.eventHandlingWord(), events);
    QCOMPARE(bridge.plugin.loggerInfo().flags, appLog);

    bridge.populate();
    // Ticking "Save Reg.Dump to Report" stores reports 1, and reopening shows both report boxes
    // ticked, because they share bit 0.
    const QStringList expected = reports != 0 ? kReportsPageRows.mid(0, 2) : QStringList(text);
    QCOMPARE(bridge.ticked(), expected);
}

void tst_VyrDriverBridgePlugIn::initPluginBuildsTheModel()
{
    Bridge bridge;
    bridge.init();
    VyrSystemManager *system = bridge.plugin.getSystemManager();
    VyrDeviceManager *manager = bridge.plugin.getDeviceManager();
    QVERIFY(system && manager);
    // The system manager holds exactly one device manager, and it is the local one.
    QCOMPARE(system->deviceManagers(), QList<VyrDeviceManager *>({manager}));
    QCOMPARE(system->localDeviceManager(), manager);
    QCOMPARE(manager->GetNumberOfDevices(), 2);

    // Framed by the plug-in's own lines; the model logs with the default components.
    const QStringList lines = bridge.logger.take();
    // Besides the two framing lines, the model's own lines must appear.
    QVERIFY(lines.size() > 2);
    QCOMPARE(lines.first(), QStringLiteral("64|VyrDriverBridgePlugIn: Plugin Init Start"));
    QCOMPARE(lines.last(), QStringLiteral("64|VyrDriverBridgePlugIn: Plugin Init end"));
    QVERIFY(lines.contains(
        QStringLiteral("1|DRIVER_COMMUNICATOR: NoxInterface::NoxInitialize(): NOX Initialized")));
    QVERIFY(lines.contains(kCreated));

    // Both actions are in the plug-in menu's "Driver Bridge" submenu.
    const QList<QAction *> entries = bridge.pluginMenu.actions();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first()->text(), QStringLiteral("Driver Bridge"));
    QMenu *menu = entries.first()->menu();
    QVERIFY(menu);
    // Refresh comes first, then Lib Version.
    QCOMPARE(menu->actions(),
             QList<QAction *>({bridge.plugin.refreshAction(), bridge.plugin.libVersionAction()}));
    QCOMPARE(bridge.plugin.refreshAction()->text(), QStringLiteral("&Refresh Configuration"));
    QCOMPARE(bridge.plugin.libVersionAction()->text(), QStringLiteral("&Lib Version Info"));
    QVERIFY(!bridge.plugin.refreshAction()->icon().isNull());
    QVERIFY(!bridge.plugin.libVersionAction()->icon().isNull());
}

// The model logs through the plug-in's logger record, so saved log components apply at
// once.
void tst_VyrDriverBridgePlugIn::logComponentsFollowTheSettings()
{
    // An App-Log word of 0 keeps the device manager's line out of the log while the model is
    // built.
    Bridge bridge({{kAppLogKey, 0}});
    bridge.init();
    QStringList lines = bridge.logger.take();
    QVERIFY(!lines.contains(kCreated));
    QVERIFY(lines.contains(QStringLiteral("64|VyrDriverBridgePlugIn: Plugin Init end")));

    bridge.populate();
    // This sets App-Log bit 1. Once saved, the same model logs the device list on the next
    // rebuild.
    bridge.box(QStringLiteral("Save Device Manager App. Log to Report"))->setChecked(true);
    bridge.plugin.saveSettings(QStringLiteral("VyrPell"));
    // The rebuild here happens without another initPlugin, so the new flags must reach the
    // existing model.
    bridge.plugin.updateData();
    lines = bridge.logger.take();
    QVERIFY(lines.contains(kCreated));
}

void tst_VyrDriverBridgePlugIn::eventBitsGateRefresh_data()
{
    QTest::addColumn<int>("word");
    // Rebuild counts for the three signals, in the order the loop emits them.
    QTest::addColumn<QList<int>>("refreshes"); // display mode, device config, device nodes

    QTest::newRow("none") << 0 << QList<int>({0, 0, 0});
    QTest::newRow("display mode") << 1 << QList<int>({1, 0, 0});
    QTest::newRow("device config") << 2 << QList<int>({0, 1, 0});
    QTest::newRow("device nodes") << 4 << QList<int>({0, 0, 1});
    QTest::newRow("all") << 7 << QList<int>({1, 1, 1});
}

void tst_VyrDriverBridgePlugIn::eventBitsGateRefresh()
{
    QFETCH(int, word);
    QFETCH(QList<int>, refreshes);

    // The window outlives the bridge, so the plug-in's connections to it are never left pointing
    // at a destroyed sender.
    SignalWindow window;
    Bridge bridge({{kEventKey, word}});
    bridge.init(&window);
    // Each rebuild of the device model emits this signal, so the spy counts refreshes.
    QSignalSpy rebuilt(bridge.plugin.getDeviceManager(),
                       &VyrDeviceManager::configurationChangedSignal);

    QList<int> counts;
    for (void (SignalWindow::*signal)() :
         {&SignalWindow::Signal_DisplayModeChanged, &SignalWindow::Signal_DeviceConfigChanged,
          &SignalWindow::Signal_DeviceNodesChanged}) {
        // Cleared for each signal, so every count belongs to one emit alone.
        rebuilt.clear();
        emit(window.*signal)();
        // The count is read right after the emit, so a refresh must happen during the emit itself.
        counts << rebuilt.count();
    }
    QCOMPARE(counts, refreshes);
}

// Every entry point is called before initPlugin, including with an item whose three parts are
// null. None of them may build the managers.
void tst_VyrDriverBridgePlugIn::nothingHappensBeforeInitPlugin()
{
    VyrDriverBridgePlugIn plugin;
    VyrDisplayItem item(nullptr, nullptr, nullptr);
    plugin.updateSelected(&item);
    plugin.updateData();
    plugin.onDisplayModeChanged();
    plugin.onDeviceConfigChanged();
    plugin.onDeviceNodeChanged();
    QVERIFY(!plugin.getDeviceManager());
    QVERIFY(!plugin.getSystemManager());
}

void tst_VyrDriverBridgePlugIn::isChildMstDevice_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<uint>("length");
    QTest::addColumn<bool>("child");

    // The demo machine's MST monitors have the relative addresses 01 01 and 01 02.
    const QString mst1 = QStringLiteral("Simulated MST Monitor 1");
    const QString mst2 = QStringLiteral("Simulated MST Monitor 2");
    // With two null items and length 0, the answer is true.
    QTest::newRow("length 0 without items") << "no item"
                                            << "no item" << 0u << true;
    QTest::newRow("same first byte") << mst1 << mst2 << 1u << true;
    QTest::newRow("second byte differs") << mst1 << mst2 << 2u << false;
    // Comparing a display with itself gives true, even for lengths of 16 and 40.
    QTest::newRow("whole address") << mst2 << mst2 << 16u << true;
    QTest::newRow("past the address") << mst1 << mst1 << 40u << true;
    QTest::newRow("display without MST data") << "single stream"
                                              << "single stream" << 1u << false;
    QTest::newRow("item without display") << "no display" << mst1 << 1u << false;
    QTest::newRow("no item") << mst1 << "no item" << 1u << false;
}

void tst_VyrDriverBridgePlugIn::isChildMstDevice()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(uint, length);
    QFETCH(bool, child);

    Bridge bridge;
    bridge.init();
    const VyrDeviceManager &manager = *bridge.plugin.getDeviceManager();
    QMap<QString, VyrDisplay *> displays;
    // "no display" maps to a null display inside a real item. "no item" is never inserted, so its
    // lookup also gives null.
    displays.insert(QStringLiteral("no display"), nullptr);
    displays.insert(QStringLiteral("single stream"), firstSingleStreamDisplay(manager));
    for (const QString &name : {first, second}) {
        if (name.startsWith(QLatin1String("Simulated")))
            displays.insert(name, displayNamed(manager, name));
    }
    // A display name missing from the demo model fails here, so a row cannot pass merely because a
    // lookup came back null.
    for (const QString &name : {first, second}) {
        if (name != QLatin1String("no item") && name != QLatin1String("no display"))
            QVERIFY2(displays.value(name), qPrintable(name));
    }

    VyrDisplayItem firstItem(nullptr, nullptr, displays.value(first));
    VyrDisplayItem secondItem(nullptr, nullptr, displays.value(second));
    // "no item" passes a null pointer instead of an item.
    VyrDisplayItem *a = first == QLatin1String("no item") ? nullptr : &firstItem;
    VyrDisplayItem *b = second == QLatin1String("no item") ? nullptr : &secondItem;
    QCOMPARE(bridge.plugin.isChildMstDevice(a, b, length), child);
}

void tst_VyrDriverBridgePlugIn::destructionLeavesTheDialog_data()
{
    QTest::addColumn<bool>("dialogAlive");
    QTest::newRow("dialog still open") << true;
    QTest::newRow("dialog deleted first") << false;
}

// The plug-in takes its tree item and pages out of a dialog that still exists, and
// neither touches nor stores anything of a dialog that is gone.
void tst_VyrDriverBridgePlugIn::destructionLeavesTheDialog()
{
    QFETCH(bool, dialogAlive);

    // Held on the heap so the plug-in can be destroyed either before or after the dialog.
    auto bridge = std::make_unique<Bridge>();
    auto tree = std::make_unique<QTreeWidget>();
    auto pages = std::make_unique<QStackedWidget>();
    // One item and one page already present show what the plug-in adds: one tree item and two
    // pages.
    tree->addTopLevelItem(new QTreeWidgetItem(QStringList(QStringLiteral("General"))));
    pages->addWidget(new QWidget);
    bridge->plugin.populateSettings(tree.get(), pages.get(), QStringLiteral("VyrPell"));
    QCOMPARE(tree->topLevelItemCount(), 2);
    QCOMPARE(pages->count(), 3);

    if (!dialogAlive) {
        tree.reset();
        pages.reset();
        // With the widgets gone, the save writes no words at all, and a fresh Bridge has no
        // reports key of its own.
        bridge->plugin.saveSettings(QStringLiteral("VyrPell"));
        QVERIFY(!bridge->settings.contains(kReportsKey));
        // Selection handling must cope with the tree being gone.
        bridge->plugin.onSettingsSelectionChanged();
    }
    // Destroying the plug-in removes its tree item and pages from a dialog that is still alive.
    bridge.reset();
    // Only the items present before the plug-in remain.
    if (dialogAlive) {
        QCOMPARE(tree->topLevelItemCount(), 1);
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("General"));
        QCOMPARE(pages->count(), 1);
    }
}

// Creates the application object the widgets need and runs the private slots in declaration order,
// each data function before its test.
QTEST_MAIN(tst_VyrDriverBridgePlugIn)
#include "tst_vyrdriverbridgeplugin.moc"
