#include "mainwindow.h"

#include "appsettingsdialog.h"
#include "fwdevicemanagerexportinterface.h"
#include "fwdevicemanagerimportinterface.h"
#include "fwfileinterface.h"
#include "fwinterface.h"
#include "plugininfo.h"
#include "plugininfodlg.h"
#include "pointerlessoperator.h"
#include "selectionchangeevent.h"
#include "splashscreen.h"
#include "ui_mainwindow.h"
#include "updatedataevent.h"
#include "vyrapplicationlogger.h"
#include "vyrinisettings.h"
#include "vyrscreenroom.h"
#include "vyrsettingsstore.h"
#include "vyrshowntext.h"
#include "vyrtextwindowlog.h"
#include "vyruiservice.h"
#include "vyrversion.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDockWidget>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPluginLoader>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QSplashScreen>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTextEdit>
#include <QTreeWidget>

#include <algorithm>

// The program's images live in a static library; make sure they are registered.
static void initResources()
{
    Q_INIT_RESOURCE(vyrpell);
}

static constexpr int VyrBuildNumber = 140602;
// Kept as spelled: see ARCHITECTURE.md, "Names kept as spelled".
static constexpr int WindowStateVersion = 0;

// The text the settings dialog hands to every plug-in's populateSettings and
// saveSettings.
// Kept as spelled: see ARCHITECTURE.md, "Names kept as spelled".
static const char SettingsOwner[] = "VyrPell";

// The log-type boxes of the "General" settings page: text, type bit, grid place.
struct LogTypeBox
{
    const char *text;
    AppLogType type;
    int row;
    int column;
};

static const LogTypeBox LogTypeBoxes[] = {
    {QT_TRANSLATE_NOOP("MainWindow", "Report App Info Log"), AppLogInfo, 0, 0},
    {QT_TRANSLATE_NOOP("MainWindow", "Report App Warnings"), AppLogWarning, 1, 0},
    {QT_TRANSLATE_NOOP("MainWindow", "Report App Errors"), AppLogError, 2, 0},
    {QT_TRANSLATE_NOOP("MainWindow", "Report App Test Values"), AppLogTest, 3, 0},
    {QT_TRANSLATE_NOOP("MainWindow", "Report App Network Info"), AppLogNetwork, 0, 1},
    {QT_TRANSLATE_NOOP("MainWindow", "Report App Network Fail"), AppLogNetworkFail, 1, 1},
    {QT_TRANSLATE_NOOP("MainWindow", "Report Performance Log"), AppLogPerformance, 2, 1},
};

// The first grid row of the extra settings rows on the "General" page.
static constexpr int FirstExtraSettingRow = 5;

// The program's settings file.
// Kept as spelled: see ARCHITECTURE.md, "Names kept as spelled".
static QString settingsFilePath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/vyredidutility.ini");
}

// The register-access layer of the device library reads its choice from this file.
// Kept as spelled: see ARCHITECTURE.md, "Names kept as spelled".
static QString registerAccessSettingsPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/VyrPell.ini");
}

static const char RegisterAccessKey[] = "brelli/api";

// Every value of a store, to put it back as it was.
static QHash<QString, QVariant> settingsValues(const QSettings *settings)
{
    QHash<QString, QVariant> values;
    const QStringList keys = settings->allKeys();
    for (const QString &key : keys)
        values.insert(key, settings->value(key));
    return values;
}

static void restoreSettingsValues(QSettings *settings, const QHash<QString, QVariant> &values)
{
    const QStringList keys = settings->allKeys();
    for (const QString &key : keys) {
        if (!values.contains(key))
            settings->remove(key);
    }
    for (auto value = values.cbegin(); value != values.cend(); ++value)
        settings->setValue(value.key(), value.value());
}

MainWindow::MainWindow(QStringList arguments, QWidget *parent)
    : QMainWindow(parent)
    , m_ui(new Ui::MainWindow)
{
    initResources();
    m_ui->setupUi(this);
    setWindowTitle(tr("%1 ver.%2").arg(windowTitle(), vyrVersionText()));
    m_layout.arguments = arguments;

    createActions();
    centerOnScreen();
    createSettings();
    createMenus();
    createLogWindow();

    m_actionGroup = new QActionGroup(this);
    m_actionGroup->setExclusive(true);
    statusBar()->showMessage(tr("Ready"));

    m_layout.windowMenu = m_windowMenu;
    m_layout.pluginMenu = m_pluginMenu;
    m_layout.settingsMenu = m_settingsMenu;
    m_layout.helpMenu = m_helpMenu;
    m_layout.mainWindow = this;
    m_layout.toolBar = m_ui->mainToolBar;
    m_layout.actionGroup = m_actionGroup;
    m_layout.menuBar = menuBar();
    m_layout.statusBar = statusBar();
    m_layout.workspaceStack = m_workspaceStack;
    m_layout.extraSettings = &m_extraSettings;

    setCentralWidget(m_workspaceStack);
}

MainWindow::~MainWindow()
{
    // The plug-ins stay loaded until the process ends: release the records only.
    for (PluginInfo *plugin : qAsConst(m_plugins)) {
        if (plugin && plugin->item)
            plugin->item->keepLoaded();
        delete plugin;
    }
    m_plugins.clear();
    m_layout.logger = nullptr;
}

void MainWindow::createActions()
{
    m_exitAction = new QAction(QIcon(QStringLiteral(":/icons/Images/exit.ico")), tr("E&xit"), this);
    m_exitAction->setShortcuts(QKeySequence::Quit);
    connect(m_exitAction, &QAction::triggered, this, &QWidget::close);

    m_quitAction = new QAction(QIcon(QStringLiteral(":/icons/Images/exit.ico")), tr("&Quit"), this);
    connect(m_quitAction, &QAction::triggered, qApp, &QCoreApplication::quit);

    m_settingsAction = new QAction(QIcon(QStringLiteral(":/icons/Images/settings.ico")),
                                   tr("&Application Settings"), this);
    m_settingsAction->setToolTip(tr("Settings"));
    connect(m_settingsAction, &QAction::triggered, this, &MainWindow::onSettings);

    m_aboutAction = new QAction(tr("&About"), this);
    connect(m_aboutAction, &QAction::triggered, this, &MainWindow::about);

    m_aboutPluginsAction = new QAction(tr("About &Plugins"), this);
    connect(m_aboutPluginsAction, &QAction::triggered, this, &MainWindow::aboutPlugins);
}

void MainWindow::centerOnScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The form's size where the screen holds it; on a smaller screen the window keeps within it,
    // as the settings dialog does, so that its menu bar and edges stay on the screen.
    resize(size().boundedTo(vyrScreenRoom(screen).size()));
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void MainWindow::createSettings()
{
    // Both stores hold the values of their files in memory and write them only when the window
    // saves them (vyrsettingsstore.h): nothing QSettings does with them opens a file, takes a
    // lock or waits. The native store goes to the plug-ins with the ini store, but neither the
    // program nor any plug-in of it reads or writes it; what a plug-in changes in it is saved
    // with the window's place at close. It reads the user's and the system's file of the
    // application and of the organisation, as a native store of theirs would; when one of them
    // is no regular file, or is larger than the settings files are read, it reads none of them
    // and writes nothing, so it keeps the values of this run only.
    const QString organisation = tr("VYR");
    const QString application = tr("VyrPellFrameWork");
    QStringList nativeFiles;
    for (const QString &folder :
         {QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
          QLibraryInfo::location(QLibraryInfo::SettingsPath)}) {
        for (const QString &name : {organisation + QLatin1Char('/') + application, organisation})
            nativeFiles << folder + QLatin1Char('/') + name + QStringLiteral(".conf");
    }
    for (const QString &file : qAsConst(nativeFiles)) {
        const QString refused = vyrSettingsFileRefusal(file);
        if (!refused.isEmpty())
            m_pendingWarnings
                << tr("Settings file %1 %2: not read").arg(QDir::toNativeSeparators(file), refused);
    }
    m_nativeStore = new VyrSettingsStore(nativeFiles, this);
    m_appSettings.nativeSettings = m_nativeStore;
    // A FIFO there would hold start-up for good: only a regular file is read. The log does not
    // exist yet; the line waits for it.
    m_iniStore = new VyrSettingsStore(settingsFilePath(), this);
    m_appSettings.iniSettings = m_iniStore;
    if (!m_iniStore->passedOver().isEmpty())
        m_pendingWarnings << tr("Settings file %1 %2: not read, and settings are not saved")
                                 .arg(QDir::toNativeSeparators(settingsFilePath()),
                                      m_iniStore->passedOver());
}

void MainWindow::logWarning(const QString &text)
{
    m_appLogger->PrintLog(AppLogWarning, text);
    // The log window may be gone (at exit) or hide warnings: the line goes out here too.
    qWarning().noquote() << text;
}

void MainWindow::tellNotKept(const QString &file, const QString &notKept)
{
    if (!notKept.isEmpty())
        logWarning(
            tr("Settings file %1 is written, but %2").arg(QDir::toNativeSeparators(file), notKept));
}

void MainWindow::applyStoredLogMask()
{
    // A value that is not a number leaves the mask with all bits set.
    bool ok = false;
    const uint mask =
        m_appSettings.iniSettings->value(QStringLiteral("applog/reports"), -1).toUInt(&ok);
    m_appLogger->setMask(ok ? mask : 0xFFFFFFFFu);
}

QString MainWindow::registerAccessLibrary()
{
    const QString key = QString::fromLatin1(RegisterAccessKey);
    const QString path = registerAccessSettingsPath();
    bool toldBefore = false;
    const QString passedOver = vyrSettingsReadRefusal(path, &toldBefore);
    if (passedOver.isEmpty()) {
        QString unread;
        const std::optional<QSettings::SettingsMap> values = vyrReadSettingsValues(path, &unread);
        if (values && values->contains(key))
            return values->value(key).toString();
    } else if (!toldBefore) {
        logWarning(
            tr("Settings file %1 %2: not read").arg(QDir::toNativeSeparators(path), passedOver));
    }
    return m_appSettings.iniSettings->value(key, tr("brelli")).toString();
}

void MainWindow::createMenus()
{
    m_fileMenu = menuBar()->addMenu(tr("&File"));
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(m_exitAction);

    // The menus handed to the plug-ins sit in the menu bar after "&File".
    m_pluginMenu = menuBar()->addMenu(tr("&Plugins"));

    m_settingsMenu = menuBar()->addMenu(tr("&Settings"));
    m_settingsMenu->setStyleSheet(QStringLiteral("text-align: right;"));
    m_settingsMenu->addAction(m_settingsAction);

    m_windowMenu = menuBar()->addMenu(tr("&Window"));

    menuBar()->addSeparator();

    m_helpMenu = menuBar()->addMenu(tr("&Help"));
    m_helpMenu->setStyleSheet(QStringLiteral("text-align: right;"));
    m_helpMenu->addAction(m_aboutAction);
    m_helpMenu->addAction(m_aboutPluginsAction);
}

void MainWindow::createLogWindow()
{
    m_logDock = new QDockWidget(tr("Application Log"), this);
    // The dock's place is stored under its object name.
    // Kept as spelled: see ARCHITECTURE.md, "Names kept as spelled".
    m_logDock->setObjectName(QStringLiteral("Application Log"));
    m_logWindow = new QTextEdit(m_logDock);
    // Pasted or dropped text goes in as plain text too: markup in it could name resources
    // the document would then load.
    m_logWindow->setAcceptRichText(false);
    m_logDock->setWidget(m_logWindow);

    m_appLogger = std::make_unique<VyrApplicationLogger>(0xFFFFFFFFu);
    m_appLogger->AddLogger("widgetLogger",
                           QSharedPointer<VyrBaseLogger>(new VyrTextWindowLog(m_logWindow)));
    m_layout.logger = m_appLogger.get();

    addDockWidget(Qt::BottomDockWidgetArea, m_logDock);
    m_logDock->show();

    applyStoredLogMask();
    for (const QString &warning : qAsConst(m_pendingWarnings))
        logWarning(warning);
    m_pendingWarnings.clear();

    m_windowMenu->addAction(m_logDock->toggleViewAction());

    m_workspaceStack = new QStackedWidget(this);
}

bool MainWindow::InitializeComponents(QSplashScreen *splash)
{
    // Every splash message lets events through, a close of the window among them.
    // The close only marks the window closed while start-up runs (a plug-in may be in
    // the middle of its initialisation); loading and initialising stop at their next
    // step and the plug-ins initialised so far are shut down here.
    m_startingUp = true;
    loadPlugins(splash);
    bool result = true;
    if (!m_windowClosed)
        result = initPlugins(splash);
    if (!m_windowClosed) {
        showSplashMessage(splash, tr("Plugins loaded..."));
        QSettings *settings = m_appSettings.iniSettings;
        restoreGeometry(settings->value(QStringLiteral("geometry")).toByteArray());
        restoreState(settings->value(QStringLiteral("windowState")).toByteArray(),
                     WindowStateVersion);
    }
    m_startingUp = false;
    if (m_windowClosed)
        shutDownPlugins();
    return result;
}

void MainWindow::loadPlugins(QSplashScreen *splash)
{
    m_pluginDirectory = QDir(QCoreApplication::applicationDirPath());
    // Kept as spelled: see ARCHITECTURE.md, "Names kept as spelled".
    const QString pluginFolder = QStringLiteral("plugins");
    if (!m_pluginDirectory.cd(pluginFolder)) {
        // The program's own folder holds no plug-ins: none is tried.
        logWarning(tr("No plug-in loaded: there is no folder %1")
                       .arg(QDir::toNativeSeparators(m_pluginDirectory.filePath(pluginFolder))));
        showSplashMessage(splash, tr("Plugins loaded..."));
        return;
    }

    // Every file is tried, whatever its name: a file that is no plug-in of ours is
    // skipped silently.
    const QStringList files = m_pluginDirectory.entryList(QDir::Files, QDir::NoSort);
    for (const QString &fileName : files) {
        showSplashMessage(splash, tr("Loading plugin %1...").arg(fileName));
        if (m_windowClosed)
            break;
        auto plugin =
            std::make_unique<PluginInfo>(m_pluginDirectory.absoluteFilePath(fileName), fileName);
        PluginItem *item = plugin->item.get();
        item->rootObject = item->loader->instance();
        if (item->rootObject) {
            item->fwInterface = qobject_cast<FwInterface *>(item->rootObject);
            item->fileInterface = qobject_cast<FwFileInterface *>(item->rootObject);
            item->exportInterface =
                qobject_cast<FwDeviceManagerExportInterface *>(item->rootObject);
            item->importInterface =
                qobject_cast<FwDeviceManagerImportInterface *>(item->rootObject);
        }
        if (item->fwInterface)
            m_plugins.append(plugin.release());
    }
    showSplashMessage(splash, tr("Plugins loaded..."));

    // Plug-ins of equal priority keep the order in which they were found.
    std::stable_sort(m_plugins.begin(), m_plugins.end(), PointerLessOperator<PluginInfo>());

    for (const PluginInfo *plugin : qAsConst(m_plugins))
        qDebug().noquote() << QStringLiteral("%1   \"%2\"")
                                  .arg(QString::number(plugin->item->fwInterface->getPriority()),
                                       plugin->item->fileName);
}

bool MainWindow::initPlugins(QSplashScreen *splash)
{
    for (int i = 0; i < m_plugins.size(); ++i) {
        PluginInfo *plugin = m_plugins.at(i);
        PluginItem *item = plugin->item.get();
        showSplashMessage(splash, tr("Initializing %1 plugin...").arg(item->fileName));
        if (m_windowClosed)
            return true;
        // From its first call on, a plug-in counts as initialised and will be shut down.
        m_initialisedPlugins = i + 1;
        if (item->fwInterface) {
            item->fwInterface->setAppLogger(AppLoggerInfo(m_appLogger.get(), 0, i));
            item->fwInterface->SetSettings(&m_appSettings);
            item->fwInterface->initPlugin(&m_layout);
        }
        if (item->exportInterface)
            m_systemManager = item->exportInterface->getSystemManager();
        if (item->fileInterface) {
            const SupportedFileTypes types = item->fileInterface->fileNameExtensions();
            plugin->fileTypeNames = types.names;
            plugin->fileTypeOptions = types.options;
        }
    }
    for (PluginInfo *plugin : qAsConst(m_plugins)) {
        if (m_windowClosed)
            return true;
        if (plugin->item->importInterface)
            plugin->item->importInterface->setSystemManager(m_systemManager);
    }
    showSplashMessage(splash, tr("Plugins initialized..."));
    return true;
}

bool MainWindow::event(QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == SelectionChangeEvent::EventType || type == UpdateDataEvent::EventType) {
        for (PluginInfo *plugin : qAsConst(m_plugins)) {
            FwDeviceManagerImportInterface *importer = plugin->item->importInterface;
            if (!importer)
                continue;
            if (type == SelectionChangeEvent::EventType)
                importer->onDeviceSelected();
            else
                importer->onUpdateDeviceData();
        }
    }
    return QMainWindow::event(event);
}

void MainWindow::shutDownPlugins()
{
    // Each initialised plug-in is shut down once, in priority order, even when a
    // plug-in's unInitPlugin() lets a further close event through.
    const int count = m_initialisedPlugins;
    m_initialisedPlugins = 0;
    m_pluginsShutDown = true;
    for (int i = 0; i < count; ++i) {
        if (FwInterface *plugin = m_plugins.at(i)->item->fwInterface)
            plugin->unInitPlugin();
    }
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    m_iniStore->setValue(QStringLiteral("geometry"), saveGeometry());
    m_iniStore->setValue(QStringLiteral("windowState"), saveState(WindowStateVersion));
    // A file passed over at start-up was said then, with its settings not to be saved. The
    // close waits for the locks of both files VyrSettingsLockWaitMs in all.
    const QDeadlineTimer lockDeadline(VyrSettingsLockWaitMs);
    QString notKept;
    if (m_iniStore->passedOver().isEmpty()) {
        const QString notSaved = m_iniStore->save(&notKept, lockDeadline);
        if (!notSaved.isEmpty())
            logWarning(tr("Window geometry and state not saved: %1 %2")
                           .arg(QDir::toNativeSeparators(settingsFilePath()), notSaved));
        tellNotKept(settingsFilePath(), notKept);
    }
    if (m_nativeStore->passedOver().isEmpty()) {
        const QString notSaved = m_nativeStore->save(&notKept, lockDeadline);
        if (!notSaved.isEmpty())
            logWarning(tr("Settings not saved: %1 %2")
                           .arg(QDir::toNativeSeparators(m_nativeStore->file()), notSaved));
        tellNotKept(m_nativeStore->file(), notKept);
    }
    m_windowClosed = true;
    if (!m_startingUp)
        shutDownPlugins();
    QWidget::closeEvent(event);
    m_quitAction->trigger();
}

AppSettingsDialog *MainWindow::settingsDialog() const
{
    return m_settingsDialog;
}

void MainWindow::onSettings()
{
    // The previous dialog, with the pages the plug-ins added to it, goes when the
    // next one is built: one settings dialog at most stays with the window.
    delete m_settingsDialog;
    m_settingsDialog = new AppSettingsDialog(this);
    QTreeWidget *tree = m_settingsDialog->settingTree();
    QStackedWidget *pages = m_settingsDialog->settingsStackedWidget();
    const QString owner = QString::fromLatin1(SettingsOwner);

    auto *applicationItem = new QTreeWidgetItem(tree, QStringList(tr("Application Settings")));
    m_generalItem = new QTreeWidgetItem(applicationItem, QStringList(tr("General")));
    buildGeneralSettingsPage();
    pages->addWidget(m_generalPage);
    populateAppSettings(tree, pages, owner);
    addExtraSettingRows();

    for (PluginInfo *plugin : qAsConst(m_plugins)) {
        if (FwInterface *fwInterface = plugin->item->fwInterface)
            fwInterface->populateSettings(tree, pages, owner);
    }
    connect(tree, &QTreeWidget::itemSelectionChanged, this,
            &MainWindow::onSettingsSelectionChanged);
    tree->expandAll();
    // The dialog opens on its first page, "General", rather than on an empty one.
    tree->setCurrentItem(m_generalItem);

    const int result = m_settingsDialog->exec();
    if (!m_settingsDialog || result != QDialog::Accepted)
        return;
    QSettings *settings = m_appSettings.iniSettings;
    const QHash<QString, QVariant> before = settingsValues(settings);
    saveAppSettings();
    for (PluginInfo *plugin : qAsConst(m_plugins)) {
        if (FwInterface *fwInterface = plugin->item->fwInterface)
            fwInterface->saveSettings(owner);
    }
    storeAcceptedSettings(before);
}

void MainWindow::storeAcceptedSettings(const QHash<QString, QVariant> &before)
{
    // The program's file first, with the plug-ins' values; the device library's file
    // takes the register-access choice only once the program's file holds it, and the
    // program's file goes back to its old choice when the device library's file refuses
    // it, so the two disagree on what was stored only when that too fails, which is said. The
    // writes of one OK wait for their locks VyrSettingsLockWaitMs in all.
    const QDeadlineTimer lockDeadline(VyrSettingsLockWaitMs);
    const QString key = QString::fromLatin1(RegisterAccessKey);
    QString failedFile = settingsFilePath();
    QString notKept;
    QString reason = m_iniStore->save(&notKept, lockDeadline);
    tellNotKept(failedFile, notKept);
    QString rollBackFailure;
    if (!reason.isEmpty()) {
        // What could not be stored is not shown or applied as if it were.
        restoreSettingsValues(m_iniStore, before);
        applyStoredLogMask();
        rereadPluginSettings();
    } else {
        const QString library = m_iniStore->value(key).toString();
        const QString deviceFile = registerAccessSettingsPath();
        QString unread;
        const std::optional<QSettings::SettingsMap> deviceValues =
            vyrReadSettingsValues(deviceFile, &unread);
        if (!deviceValues || deviceValues->value(key) != library) {
            reason = vyrWriteSettingsValues(deviceFile, {{key, library}}, {}, &notKept, nullptr,
                                            lockDeadline);
            tellNotKept(deviceFile, notKept);
        }
        if (!reason.isEmpty()) {
            failedFile = deviceFile;
            if (before.contains(key))
                m_iniStore->setValue(key, before.value(key));
            else
                m_iniStore->remove(key);
            // Should that fail too, the program's file keeps the new choice for now.
            const QString rollBack = m_iniStore->save(&notKept, lockDeadline);
            tellNotKept(settingsFilePath(), notKept);
            if (!rollBack.isEmpty())
                rollBackFailure = tr("%1 %2; it still holds the new choice")
                                      .arg(QDir::toNativeSeparators(settingsFilePath()), rollBack);
        }
    }
    if (reason.isEmpty())
        return;
    QString failure = QDir::toNativeSeparators(failedFile) + QLatin1Char(' ') + reason;
    if (!rollBackFailure.isEmpty())
        failure += QLatin1Char('\n') + rollBackFailure;
    m_appLogger->PrintLog(AppLogError, tr("Settings not saved: %1").arg(failure));
    const QString text =
        failedFile == settingsFilePath()
            ? tr("The settings were not saved; the values stored before stay.")
        : rollBackFailure.isEmpty()
            ? tr("The register-access library was not saved; the one stored before stays.")
            : tr("The register-access library was not saved in %1, which keeps the one stored "
                 "before, and %2 still holds the new one: the two files disagree.")
                  .arg(QFileInfo(failedFile).fileName(), QFileInfo(settingsFilePath()).fileName());
    VyrUiService::instance()->detailedMessage(VyrUiService::Icon::Warning, tr("Settings not saved"),
                                              text, failure);
}

void MainWindow::rereadPluginSettings()
{
    // A plug-in applies the values of its pages as it stores them, before the file is
    // written. The call that handed it the settings at start-up has it read them again,
    // now as the file holds them.
    for (PluginInfo *plugin : qAsConst(m_plugins)) {
        if (FwInterface *fwInterface = plugin->item->fwInterface)
            fwInterface->SetSettings(&m_appSettings);
    }
}

void MainWindow::buildGeneralSettingsPage()
{
    static_assert(std::size(LogTypeBoxes) == std::tuple_size<decltype(m_logTypeBoxes)>::value,
                  "one box per log type");
    m_generalPage = new QWidget;
    auto *grid = new QGridLayout(m_generalPage);
    grid->setAlignment(Qt::AlignTop);
    for (size_t i = 0; i < m_logTypeBoxes.size(); ++i) {
        const LogTypeBox &box = LogTypeBoxes[i];
        m_logTypeBoxes[i] = new QCheckBox(tr(box.text), m_generalPage);
        grid->addWidget(m_logTypeBoxes[i], box.row, box.column);
    }

    auto *libraryBox = new QGroupBox(tr("Regist&ry access library"), m_generalPage);
    auto *libraryLayout = new QHBoxLayout(libraryBox);
    m_brellixButton = new QRadioButton(tr("Brellix"), libraryBox);
    m_quarnibButton = new QRadioButton(tr("Quarnib"), libraryBox);
    libraryLayout->addWidget(m_brellixButton);
    libraryLayout->addWidget(m_quarnibButton);
    grid->addWidget(libraryBox, 4, 0);
}

void MainWindow::addExtraSettingRows()
{
    m_extraSettingEdits.clear();
    m_extraSettingNames.clear();
    auto *grid = static_cast<QGridLayout *>(m_generalPage->layout());
    int row = FirstExtraSettingRow;
    for (auto entry = m_extraSettings.cbegin(); entry != m_extraSettings.cend(); ++entry, ++row) {
        // The name comes from the settings file: shown as it is, never as markup, and with its
        // direction controls as replacement characters.
        auto *label = new QLabel(m_generalPage);
        label->setTextFormat(Qt::PlainText);
        label->setText(vyrShownText(entry.key()));
        auto *edit = new QLineEdit(entry.value(), m_generalPage);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        m_extraSettingEdits.append(edit);
        m_extraSettingNames.append(entry.key());
    }
}

void MainWindow::populateAppSettings(QTreeWidget *tree, QStackedWidget *pages, QString owner)
{
    Q_UNUSED(tree)
    Q_UNUSED(pages)
    Q_UNUSED(owner)
    if (!m_settingsDialog)
        return;
    QSettings *settings = m_appSettings.iniSettings;

    // A value that is not a number leaves every box unticked.
    bool ok = false;
    const uint mask = settings->value(QStringLiteral("applog/reports"), -1).toUInt(&ok);
    for (size_t i = 0; i < m_logTypeBoxes.size(); ++i)
        m_logTypeBoxes[i]->setChecked(ok && (mask & LogTypeBoxes[i].type) != 0);

    if (registerAccessLibrary() == QLatin1String("quarnib"))
        m_quarnibButton->setChecked(true);
    else
        m_brellixButton->setChecked(true);
}

void MainWindow::saveAppSettings()
{
    if (!m_settingsDialog)
        return;
    QSettings *settings = m_appSettings.iniSettings;

    uint mask = 0;
    for (size_t i = 0; i < m_logTypeBoxes.size(); ++i) {
        if (m_logTypeBoxes[i]->isChecked())
            mask |= LogTypeBoxes[i].type;
    }
    settings->setValue(QStringLiteral("applog/reports"), mask);
    m_appLogger->setMask(mask);

    // The device library's register-access layer reads the choice from its own file;
    // it goes there once this file holds it (onSettings).
    const QString library = m_quarnibButton->isChecked() ? tr("quarnib") : tr("brelli");
    settings->setValue(QString::fromLatin1(RegisterAccessKey), library);

    // Edited extra rows go back into the table the plug-ins filled.
    for (int i = 0; i < m_extraSettingEdits.size(); ++i)
        m_extraSettings.insert(m_extraSettingNames.at(i), m_extraSettingEdits.at(i)->text());
}

void MainWindow::onSettingsSelectionChanged()
{
    if (!m_settingsDialog)
        return;
    const QList<QTreeWidgetItem *> selected = m_settingsDialog->settingTree()->selectedItems();
    if (!selected.isEmpty() && selected.first() == m_generalItem)
        m_settingsDialog->settingsStackedWidget()->setCurrentWidget(m_generalPage);
}

void MainWindow::about()
{
    const QString text = tr("<b>VYRPELL </b>Version %1 Build %2\r\n\r\n")
                             .arg(vyrVersionText(), QString::number(VyrBuildNumber));
    QMessageBox::about(this, tr("About VYRPELL"), text);
}

void MainWindow::aboutPlugins()
{
    PluginInfoDlg dialog(m_pluginDirectory.path(), m_plugins, this);
    dialog.exec();
}
