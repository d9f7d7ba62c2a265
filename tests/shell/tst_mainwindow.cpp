#include "boxreach.h"
#include "connectwarninghandler.h"
#include "fifohangguard.h"
#include "fixturecallsink.h"
#include "lockholder.h"
#include "mainwindow.h"
#include "modalboxcloser.h"
#include "plugininfo.h"
#include "plugininfodlg.h"
#include "selectionchangeevent.h"
#include "settingsfault.h"
#include "testskip.h"
#include "updatedataevent.h"
#include "vyrapplicationlogger.h"
#include "vyrscreenroom.h"
#include "vyrtestutil.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QSplashScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>

#include <sys/stat.h>

// Qt messages written while a window loads its plug-ins.
static QStringList s_messages;
static QtMessageHandler s_previousHandler = nullptr;

static void collectMessages(QtMsgType type, const QMessageLogContext &context,
                            const QString &message)
{
    s_messages << QString::number(type) + QLatin1Char(' ') + message;
    if (s_previousHandler)
        s_previousHandler(type, context, message);
}

static QString iniPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/vyredidutility.ini");
}

// Every message that splash shows goes into messages.
// The user's settings folder (XDG_CONFIG_HOME), where the window's framework store keeps its
// file, set to path while the object lives.
class ConfigHome
{
public:
    explicit ConfigHome(const QString &path)
        : m_previous(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(path));
    }
    ~ConfigHome()
    {
        if (m_previous.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_previous);
    }
    ConfigHome(const ConfigHome &) = delete;
    ConfigHome &operator=(const ConfigHome &) = delete;

private:
    QByteArray m_previous;
};

static void collectSplashMessages(QSplashScreen *splash, QStringList *messages)
{
    QObject::connect(splash, &QSplashScreen::messageChanged, splash,
                     [messages](const QString &message) { *messages << message; });
}

static QStringList menuTexts(const QList<QAction *> &actions)
{
    QStringList texts;
    for (const QAction *action : actions)
        texts << (action->isSeparator() ? QStringLiteral("|") : action->text());
    return texts;
}

class tst_MainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void firstRun();
    void logMaskFromSettings_data();
    void logMaskFromSettings();
    void aboutBox();
    // Before the close tests: once a window was closed outside an event loop, Qt lets
    // no further modal loop run in this process.
    void aboutPluginsInPriorityOrder();
    void pluginBinding();
    void noPluginFolder();
    void deviceEventsReachImporters();
    void closeShutsDownPluginsOnce();
    void closeReportsUnsavedState_data();
    void closeReportsUnsavedState();
    void closeKeepsOutAWriterInTheGap_data();
    void closeKeepsOutAWriterInTheGap();
    void closeWaitsForItsLocksOnce();
    void closeDuringStartUp_data();
    void closeDuringStartUp();
    void geometryAndStateRestored();
    void storesInPlaceOfOddFilesWriteNothing_data();
    void storesInPlaceOfOddFilesWriteNothing();

private:
    // A window whose plug-ins log their calls into calls.
    void startWindow(MainWindow &window, QStringList &calls, QSplashScreen *splash = nullptr);
};

// Moves the plug-in folder beside the test aside for the life of the object.
class PluginFolderAside
{
public:
    PluginFolderAside() { m_moved = QDir().rename(folder(), aside()); }
    ~PluginFolderAside()
    {
        if (m_moved)
            QDir().rename(aside(), folder());
    }
    PluginFolderAside(const PluginFolderAside &) = delete;
    PluginFolderAside &operator=(const PluginFolderAside &) = delete;

    bool moved() const { return m_moved; }
    static QString folder() { return QCoreApplication::applicationDirPath() + "/plugins"; }
    static QString aside() { return QCoreApplication::applicationDirPath() + "/plugins-aside"; }

private:
    bool m_moved = false;
};

void tst_MainWindow::initTestCase()
{
    VyrTest::installConnectWarningHandler();
    // Left over when an earlier run was killed.
    SettingsFault::releaseLeftovers(QCoreApplication::applicationDirPath());
    if (!QFile::exists(PluginFolderAside::folder()))
        QDir().rename(PluginFolderAside::aside(), PluginFolderAside::folder());
    QVERIFY2(QFile::exists(QCoreApplication::applicationDirPath() + "/plugins/readme.txt"),
             "the fixture plugins folder is missing");
}

void tst_MainWindow::init()
{
    QSettings(iniPath(), QSettings::IniFormat).clear();
    QFile::remove(iniPath());
}

void tst_MainWindow::startWindow(MainWindow &window, QStringList &calls, QSplashScreen *splash)
{
    window.appLogger()->AddLogger("zzFixtureCalls",
                                  QSharedPointer<VyrBaseLogger>(new FixtureCallSink(&calls)));
    QVERIFY(window.InitializeComponents(splash));
}

void tst_MainWindow::firstRun()
{
    const QStringList arguments = {QStringLiteral("vyrpell"), QStringLiteral("--any")};
    MainWindow window(arguments);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(window.windowTitle(), QStringLiteral("VyrEdidUtility ver.1.0.00"));
    QCOMPARE(window.objectName(), QStringLiteral("MainWindow"));
    // The form's size where the screen holds it, kept within a smaller one, with the window's
    // edges and its menu bar on the screen.
    const QScreen *screen = QGuiApplication::primaryScreen();
    QCOMPARE(window.size(), QSize(800, 600).boundedTo(vyrScreenRoom(screen).size()));
    const QRect available = screen->availableGeometry();
    const QRect menuBar(window.menuBar()->mapToGlobal(QPoint(0, 0)), window.menuBar()->size());
    const QRect frame = window.frameGeometry();
    QVERIFY2(available.contains(frame) && available.contains(menuBar),
             qPrintable(QStringLiteral("window %1, menu bar %2 in %3")
                            .arg(VyrTest::rectText(frame), VyrTest::rectText(menuBar),
                                 VyrTest::rectText(available))));
    QVERIFY(!window.windowIcon().isNull());
    const QPoint offset = frame.center() - available.center();
    QVERIFY2(qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1,
             qPrintable(QStringLiteral("frame %1 in %2")
                            .arg(VyrTest::rectText(frame), VyrTest::rectText(available))));

    // Menu bar: "&File" and the four menus handed to the plug-ins.
    QCOMPARE(menuTexts(window.menuBar()->actions()),
             QStringList({"&File", "&Plugins", "&Settings", "&Window", "|", "&Help"}));
    const QMenu *fileMenu = window.menuBar()->actions().at(0)->menu();
    QCOMPARE(menuTexts(fileMenu->actions()), QStringList({"|", "E&xit"}));
    QCOMPARE(fileMenu->actions().at(1)->shortcut(), QKeySequence(QKeySequence::Quit));

    WorkSpaceLayout *layout = window.workSpaceLayout();
    QCOMPARE(layout->arguments, arguments);
    QCOMPARE(layout->pluginMenu->actions().size(), 0);
    QCOMPARE(menuTexts(layout->settingsMenu->actions()), QStringList({"&Application Settings"}));
    QCOMPARE(layout->settingsMenu->actions().at(0)->toolTip(), QStringLiteral("Settings"));
    QCOMPARE(menuTexts(layout->helpMenu->actions()), QStringList({"&About", "About &Plugins"}));
    QCOMPARE(layout->windowMenu->actions(),
             QList<QAction *>({window.logDock()->toggleViewAction()}));
    QCOMPARE(layout->mainWindow, &window);
    QCOMPARE(layout->menuBar, window.menuBar());
    QCOMPARE(layout->statusBar, window.statusBar());
    QCOMPARE(layout->workspaceStack, window.centralWidget());
    QCOMPARE(layout->toolBar, window.findChild<QToolBar *>(QStringLiteral("mainToolBar")));
    QVERIFY(layout->actionGroup && layout->actionGroup->isExclusive());
    QVERIFY(layout->extraSettings && layout->extraSettings->isEmpty());
    QCOMPARE(layout->logger, window.appLogger());
    QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Ready"));

    QToolBar *left = window.findChild<QToolBar *>(QStringLiteral("vToolBar"));
    QVERIFY(left && !left->isMovable());
    QCOMPARE(window.toolBarArea(left), Qt::LeftToolBarArea);
    QCOMPARE(left->iconSize(), QSize(54, 46));
    QVERIFY(!layout->toolBar->isMovable());
    QCOMPARE(window.toolBarArea(layout->toolBar), Qt::TopToolBarArea);

    // The log dock at the bottom, shown, with the logger writing into it.
    QCOMPARE(window.logDock()->objectName(), QStringLiteral("Application Log"));
    QCOMPARE(window.logDock()->windowTitle(), QStringLiteral("Application Log"));
    QVERIFY(!window.logWindow()->acceptRichText());
    QCOMPARE(window.dockWidgetArea(window.logDock()), Qt::BottomDockWidgetArea);
    QVERIFY(window.logDock()->isVisible());
    QCOMPARE(window.appLogger()->mask(), 0xFFFFFFFFu);
    window.appLogger()->PrintLog(AppLogWarning, QStringLiteral("into the dock"));
    QVERIFY(window.logWindow()->toPlainText().endsWith(QLatin1String("]WARNING: into the dock")));

    // Hiding the dock through the window menu's action.
    layout->windowMenu->actions().at(0)->trigger();
    QVERIFY(!window.logDock()->isVisible());
}

void tst_MainWindow::logMaskFromSettings_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<quint32>("mask");

    QTest::newRow("absent") << QVariant() << 0xFFFFFFFFu;
    QTest::newRow("information and errors") << QVariant(5u) << 5u;
    QTest::newRow("nothing") << QVariant(0u) << 0u;
    QTest::newRow("not a number") << QVariant(QStringLiteral("abc")) << 0xFFFFFFFFu;
}

void tst_MainWindow::logMaskFromSettings()
{
    QFETCH(QVariant, stored);
    QFETCH(quint32, mask);
    if (stored.isValid()) {
        QSettings settings(iniPath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("applog/reports"), stored);
    }
    MainWindow window({QStringLiteral("vyrpell")});
    QCOMPARE(window.appLogger()->mask(), mask);
}

void tst_MainWindow::aboutBox()
{
    MainWindow window({QStringLiteral("vyrpell")});
    VyrTest::ModalBoxCloser closer;
    window.workSpaceLayout()->helpMenu->actions().at(0)->trigger();
    QCOMPARE(closer.boxes().size(), 1);
    QCOMPARE(closer.last().title, QStringLiteral("About VYRPELL"));
    QCOMPARE(closer.last().text,
             QStringLiteral("<b>VYRPELL </b>Version 1.0.00 Build 140602\r\n\r\n"));
}

void tst_MainWindow::pluginBinding()
{
    MainWindow window({QStringLiteral("vyrpell")});
    QSplashScreen splash(QPixmap(16, 16));
    QStringList splashMessages;
    collectSplashMessages(&splash, &splashMessages);

    QStringList calls;
    s_messages.clear();
    s_previousHandler = qInstallMessageHandler(collectMessages);
    startWindow(window, calls, &splash);
    qInstallMessageHandler(s_previousHandler);

    // Initialised in priority order (unsigned: 4294967295 last), each with its
    // position as logger id, then the system manager handed to every importer.
    QVERIFY(calls.size() >= 4);
    const QString systemManager = calls.at(3).section(QLatin1Char(' '), 2);
    QVERIFY(systemManager.startsWith(QLatin1String("0x")));
    QCOMPARE(calls, QStringList({
                        "exporter: setAppLogger id=0 flags=0",
                        "exporter: SetSettings stores",
                        "exporter: initPlugin complete",
                        "exporter: getSystemManager " + systemManager,
                        "viewer: setAppLogger id=1 flags=0",
                        "viewer: SetSettings stores",
                        "viewer: initPlugin complete",
                        "last: setAppLogger id=2 flags=0",
                        "last: SetSettings stores",
                        "last: initPlugin complete",
                        "viewer: setSystemManager " + systemManager,
                        "last: setSystemManager " + systemManager,
                    }));

    QStringList names;
    for (const PluginInfo *plugin : window.plugins())
        names << plugin->item->fileName;
    QCOMPARE(names.size(), 3);
    QVERIFY(names.at(0).contains(QLatin1String("exporter")));
    QVERIFY(names.at(1).contains(QLatin1String("viewer")));
    QVERIFY(names.at(2).contains(QLatin1String("last")));
    QVERIFY(!names.contains(QStringLiteral("readme.txt")));
    QVERIFY(window.systemManager() != nullptr);
    QCOMPARE(window.pluginDirectory().absolutePath(),
             QDir(QCoreApplication::applicationDirPath() + "/plugins").absolutePath());

    // The file types of the file plug-in are kept with it.
    const PluginInfo *viewer = window.plugins().at(1);
    QCOMPARE(viewer->fileTypeNames, QStringList({"Fixture Editor"}));
    QCOMPARE(viewer->fileTypeOptions.size(), 2);
    QCOMPARE(viewer->fileTypeOptions.at(1).filter, QStringLiteral("Fixture Dump (*.dat)"));
    QVERIFY(viewer->fileTypeOptions.at(1).canOpen && !viewer->fileTypeOptions.at(1).canSave);
    QVERIFY(window.plugins().at(0)->fileTypeNames.isEmpty());

    // Every file was tried, the text file too, but it left no message: the only
    // messages are the priority lines of the three plug-ins.
    QCOMPARE(splashMessages.count(QStringLiteral("Loading plugin readme.txt...")), 1);
    QCOMPARE(splashMessages.filter(QStringLiteral("Loading plugin ")).size(), 4);
    const QStringList expectedTail = {
        "Plugins loaded...",
        "Initializing " + names.at(0) + " plugin...",
        "Initializing " + names.at(1) + " plugin...",
        "Initializing " + names.at(2) + " plugin...",
        "Plugins initialized...",
        "Plugins loaded...",
    };
    QCOMPARE(splashMessages.mid(4), expectedTail);
    // The window system may add its own warnings (a missing window manager, say);
    // only the program's debug lines count here, and none may name the text file.
    QVERIFY(s_messages.filter(QStringLiteral("readme")).isEmpty());
    QCOMPARE(s_messages.filter(QRegularExpression(QStringLiteral("^%1 ").arg(QtDebugMsg))),
             QStringList({
                 QString::number(QtDebugMsg) + " 0   \"" + names.at(0) + "\"",
                 QString::number(QtDebugMsg) + " 3   \"" + names.at(1) + "\"",
                 QString::number(QtDebugMsg) + " 4294967295   \"" + names.at(2) + "\"",
             }));
}

void tst_MainWindow::noPluginFolder()
{
    PluginFolderAside aside;
    QVERIFY(aside.moved());
    MainWindow window({QStringLiteral("vyrpell")});
    QSplashScreen splash(QPixmap(16, 16));
    QStringList splashMessages;
    collectSplashMessages(&splash, &splashMessages);
    QStringList calls;
    startWindow(window, calls, &splash);

    // No file of the program's own folder is tried as a plug-in, and the log says
    // where the folder was looked for.
    QVERIFY(window.plugins().isEmpty());
    QVERIFY(calls.isEmpty());
    QCOMPARE(splashMessages,
             QStringList({"Plugins loaded...", "Plugins initialized...", "Plugins loaded..."}));
    QVERIFY2(window.logWindow()->toPlainText().contains("No plug-in loaded: there is no folder "
                                                        + PluginFolderAside::folder()),
             qPrintable(window.logWindow()->toPlainText()));
}

void tst_MainWindow::deviceEventsReachImporters()
{
    MainWindow window({QStringLiteral("vyrpell")});
    QStringList calls;
    startWindow(window, calls);
    calls.clear();

    SelectionChangeEvent selection;
    QCoreApplication::sendEvent(&window, &selection);
    QCOMPARE(calls, QStringList({"viewer: onDeviceSelected", "last: onDeviceSelected"}));

    calls.clear();
    UpdateDataEvent update;
    QCoreApplication::sendEvent(&window, &update);
    QCOMPARE(calls, QStringList({"viewer: onUpdateDeviceData", "last: onUpdateDeviceData"}));

    calls.clear();
    QEvent other(static_cast<QEvent::Type>(1003));
    QCoreApplication::sendEvent(&window, &other);
    QCOMPARE(calls, QStringList());
}

void tst_MainWindow::closeShutsDownPluginsOnce()
{
    MainWindow window({QStringLiteral("vyrpell")});
    QStringList calls;
    startWindow(window, calls);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    calls.clear();

    QVERIFY(window.close());
    QVERIFY(!window.isVisible());
    QCOMPARE(calls,
             QStringList({"exporter: unInitPlugin", "viewer: unInitPlugin", "last: unInitPlugin"}));

    // A second close event finds the plug-ins shut down already.
    window.close();
    QCOMPARE(calls.size(), 3);

    QSettings settings(iniPath(), QSettings::IniFormat);
    QVERIFY(!settings.value(QStringLiteral("geometry")).toByteArray().isEmpty());
    QVERIFY(!settings.value(QStringLiteral("windowState")).toByteArray().isEmpty());
}

void tst_MainWindow::closeReportsUnsavedState_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("atLock"); // the fault is at the file's lock file, not the file
    QTest::addColumn<QString>("reason");

    QTest::newRow("settings file a folder")
        << int(SettingsFault::Folder) << false << "is a directory, not a file";
    QTest::newRow("settings file a FIFO")
        << int(SettingsFault::Fifo) << false << "is a FIFO, not a regular file";
    QTest::newRow("program's folder read-only")
        << int(SettingsFault::LockedFolder) << false
        << "cannot be written in its folder: Operation not permitted";
    // The file (some 7 KiB) does not fit into the one page left.
    QTest::newRow("settings file on a nearly full disk")
        << int(SettingsFault::NearlyFullDisk) << false
        << "could not be written: No space left on device";
    // Neither read nor replaced.
    QTest::newRow("settings file a byte over the limit")
        << int(SettingsFault::OverLimit) << false
        << "is 4194305 bytes, more than the 4194304 allowed";
    const QString lockFile =
        QStringLiteral("could not be written: its lock file %1.lock ").arg(iniPath());
    QTest::newRow("settings file's lock a FIFO")
        << int(SettingsFault::Fifo) << true << lockFile + "is a FIFO, not a regular file";
    QTest::newRow("settings file's lock held on another host")
        << int(SettingsFault::ForeignLock) << true
        << lockFile + "is held by process 4242 (vyrpell) on host elsewhere";
    // Waited for 1.5 s, not until it lets go.
    QTest::newRow("settings file's lock held by another program of this host")
        << int(SettingsFault::QtLock) << true << lockFile + "is held by %holder";
    QTest::newRow("settings file's lock 8 MiB of zeros")
        << int(SettingsFault::Zeros) << true
        << lockFile + "is 8388608 bytes, more than the 4096 allowed";
    QTest::newRow("settings file's lock a link to nothing")
        << int(SettingsFault::DanglingLink) << true
        << lockFile + "is a symbolic link to " + iniPath() + ".lock.gone, which is not there";
    QTest::newRow("settings file's lock a link to a file")
        << int(SettingsFault::Unreadable) << true
        << lockFile
               + "is a symbolic link to /proc/sys/vm/drop_caches, which a lock file is never "
                 "taken through";
}

void tst_MainWindow::closeReportsUnsavedState()
{
    QFETCH(int, fault);
    QFETCH(bool, atLock);
    QFETCH(QString, reason);
    const auto kind = static_cast<SettingsFault::Kind>(fault);
    const QString faultyPath = atLock ? iniPath() + QStringLiteral(".lock") : iniPath();
    if (atLock || (kind != SettingsFault::Folder && kind != SettingsFault::Fifo)) {
        // The settings file as after some use: 166 keys, some 7 KiB.
        QFile file(iniPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray text = "[applog]\nreports=127\n\n[fixture]\n";
        for (int i = 0; i < 165; ++i)
            text += "key" + QByteArray::number(i) + "=a value some thirty characters long\n";
        QCOMPARE(file.write(text), text.size());
    }
    SettingsFault settingsFault(kind, faultyPath);
    if (!settingsFault.error().isEmpty())
        VYR_SKIP(qPrintable(settingsFault.error()));
    reason.replace(QLatin1String("%holder"), settingsFault.holder());
    // What the file holds with the fault in place.
    const QByteArray before =
        QFileInfo(iniPath()).isFile() ? VyrTest::readFile(iniPath()) : QByteArray();
    // Opening a FIFO would wait for a writer for good.
    VyrTest::FifoHangGuard watchdog({faultyPath}, 20000);
    const QString notSaved = QStringLiteral("Window geometry and state not saved: ");
    const auto closeWindow = [this](QString *log) {
        MainWindow window({QStringLiteral("vyrpell")});
        QStringList calls;
        startWindow(window, calls);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.close());
        QCOMPARE(calls.filter(QStringLiteral("unInitPlugin")).size(), 3);
        *log = window.logWindow()->toPlainText();
    };
    QString log;
    s_messages.clear();
    s_previousHandler = qInstallMessageHandler(collectMessages);
    closeWindow(&log);
    qInstallMessageHandler(s_previousHandler);
    QVERIFY2(!watchdog.fired(), "the program waited on the FIFO");
    if (QTest::currentTestFailed())
        return;
    // Said once, in the log and on the error output: as the window starts for a file that it
    // does not read (its settings are not saved then), at the close otherwise.
    const bool notRead = !atLock
                         && (kind == SettingsFault::Folder || kind == SettingsFault::Fifo
                             || kind == SettingsFault::OverLimit);
    const QString line =
        notRead ? QStringLiteral("Settings file %1 %2: not read, and settings are not saved")
                      .arg(iniPath(), reason)
                : notSaved + iniPath() + ' ' + reason;
    QVERIFY2(log.count(line) == 1, qPrintable(log));
    QCOMPARE(s_messages.count(QStringLiteral("%1 %2").arg(QtWarningMsg).arg(line)), 1);
    QCOMPARE(log.count(notSaved), notRead ? 0 : 1);
    // The file holds what it held, byte for byte, and nothing half-written is beside it.
    if (!before.isNull())
        QCOMPARE(VyrTest::readFile(iniPath()), before);
    QStringList beside = QDir(QCoreApplication::applicationDirPath())
                             .entryList({"vyredidutility.ini?*"}, QDir::AllEntries | QDir::System);
    beside.removeAll(QFileInfo(faultyPath).fileName());
    QCOMPARE(beside, QStringList());

    if (settingsFault.releasable()) {
        // Once the cause is gone, the next close stores the window and says nothing.
        settingsFault.release();
        closeWindow(&log);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(!log.contains(notSaved), qPrintable(log));
        const QByteArray stored = VyrTest::readFile(iniPath());
        QVERIFY(stored.contains("\ngeometry=@ByteArray("));
        QVERIFY(stored.contains("\nkey164=a value some thirty characters long\n"));
    }
}

void tst_MainWindow::closeKeepsOutAWriterInTheGap_data()
{
    VyrTest::addAfterOursRows();
}

// Another program that takes the settings file's lock with Qt's own QLockFile, or puts a FIFO
// there, as soon as the program's own lock goes finds the window's place stored already: the
// close holds one lock from before it reads the file until the new one is in place, then ends,
// saying nothing.
void tst_MainWindow::closeKeepsOutAWriterInTheGap()
{
    QFETCH(int, mode);
    const bool fifo = mode == int(VyrTest::LockHolder::Mode::FifoAfterOurs);
    const QString lockPath = iniPath() + QStringLiteral(".lock");
    MainWindow window({QStringLiteral("vyrpell")});
    QStringList calls;
    startWindow(window, calls);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The close cannot run on a thread of its own: the other gives up by itself after 10 s (and
    // opens its FIFO from both ends), so a close that waits for it ends late, not never.
    VyrTest::LockHolder other(lockPath, VyrTest::LockHolder::Mode(mode), iniPath(), 10000);
    QVERIFY(other.watching());

    QVERIFY(window.close());
    QVERIFY(other.held());
    // The close made the lock file once: it let it go only once the new file was in place.
    QCOMPARE(other.madeBefore(), 1);
    const QByteArray stored = VyrTest::readFile(iniPath());
    QVERIFY(stored.contains("\ngeometry=@ByteArray("));
    if (!fifo)
        QCOMPARE(other.readWhenTaken(), stored);
    QVERIFY2(other.letGo(), "the close waited for the other's lock or FIFO");
    QVERIFY2(!window.logWindow()->toPlainText().contains(QLatin1String("not saved")),
             qPrintable(window.logWindow()->toPlainText()));
}

// The program's settings file's lock and the framework's settings file's lock are each held
// by another program: the close waits for the locks of its files 1.5 s in all, and says that
// neither file is saved.
void tst_MainWindow::closeWaitsForItsLocksOnce()
{
    QTemporaryDir config;
    QVERIFY(config.isValid());
    QVERIFY(QDir().mkpath(config.filePath(QStringLiteral("VYR"))));
    const QString framework = config.filePath(QStringLiteral("VYR/VyrPellFrameWork.conf"));
    const ConfigHome configHome(config.path());
    SettingsFault iniLock(SettingsFault::QtLock, iniPath() + QStringLiteral(".lock"));
    QVERIFY2(iniLock.error().isEmpty(), qPrintable(iniLock.error()));
    MainWindow window({QStringLiteral("vyrpell")});
    QStringList calls;
    startWindow(window, calls);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.appSettings()->nativeSettings->setValue(QStringLiteral("fixture/value"), 7);
    // It holds the framework's file's lock until the close has looked at it once, when the
    // close's wait has run out already (the program's file's lock took it whole): a close that
    // waited for it on its own would look again and find it gone, and save the file.
    VyrTest::LockHolder other(framework + QStringLiteral(".lock"), VyrTest::LockHolder::Mode::Now,
                              QString(), 20000, VyrTest::LockHolder::Until::LookedAt);
    QVERIFY(other.held());

    QVERIFY(window.close());
    QVERIFY2(other.lookedAt(), "the close did not look at the framework's file's lock");
    const QString log = window.logWindow()->toPlainText();
    const QString held =
        QStringLiteral("%1 could not be written: its lock file %1.lock is held by %2");
    QVERIFY2(log.contains(QStringLiteral("Window geometry and state not saved: ")
                          + held.arg(iniPath(), iniLock.holder())),
             qPrintable(log));
    QVERIFY2(
        log.contains(QStringLiteral("Settings not saved: ") + held.arg(framework, other.text())),
        qPrintable(log));
    QVERIFY(!QFileInfo::exists(framework));
    QVERIFY(other.letGo());
}

void tst_MainWindow::closeDuringStartUp_data()
{
    // The splash message at which the window is closed: four files are tried (three
    // fixtures and a text file, in the file system's order), three initialised.
    QTest::addColumn<int>("step");

    const QStringList steps = {
        "loading the first file",
        "loading the second file",
        "loading the third file",
        "loading the fourth file",
        "all loaded",
        "initialising the first plug-in",
        "initialising the second plug-in",
        "initialising the third plug-in",
        "all initialised",
        "restoring the layout",
    };
    for (int i = 0; i < steps.size(); ++i)
        QTest::newRow(qPrintable(steps.at(i))) << i;
}

void tst_MainWindow::closeDuringStartUp()
{
    QFETCH(int, step);
    MainWindow window({QStringLiteral("vyrpell")});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The splash screen lets events through; the window is closed as the message of
    // the step is shown, as a user's close would be.
    QSplashScreen splash(QPixmap(16, 16));
    QStringList messages;
    QStringList calls;
    connect(&splash, &QSplashScreen::messageChanged, this,
            [&window, &messages, &calls, step](const QString &message) {
                messages << message;
                if (messages.size() == step + 1) {
                    calls << QStringLiteral("(window closed)");
                    window.close();
                }
            });
    startWindow(window, calls, &splash);
    QVERIFY(messages.size() > step);
    QVERIFY(window.isShutDown());

    // Nothing was loaded or initialised after the close.
    const QStringList afterClose = messages.mid(step + 1);
    QVERIFY2(afterClose.filter(QRegularExpression("^(Loading|Initializing) ")).isEmpty(),
             qPrintable(afterClose.join(", ")));
    QStringList loadedBefore;
    for (const QString &message : messages.mid(0, step)) {
        if (message.startsWith(QLatin1String("Loading plugin ")) && !message.contains("readme"))
            loadedBefore << message.mid(15).chopped(3);
    }
    QStringList loaded;
    for (const PluginInfo *plugin : window.plugins())
        loaded << plugin->item->fileName;
    loadedBefore.sort();
    loaded.sort();
    QCOMPARE(loaded, loadedBefore);

    // Each plug-in whose initialisation began is shut down once, in priority order,
    // after the close; the others are not called.
    const int closedAt = calls.indexOf(QStringLiteral("(window closed)"));
    QVERIFY(closedAt >= 0);
    QStringList initialised;
    for (const QString &call : calls.mid(0, closedAt)) {
        if (call.contains(QLatin1String(": setAppLogger ")))
            initialised << call.section(QLatin1Char(':'), 0, 0);
    }
    QStringList shutDown;
    for (const QString &plugin : qAsConst(initialised))
        shutDown << plugin + QStringLiteral(": unInitPlugin");
    QCOMPARE(calls.mid(closedAt + 1), shutDown);
    const int expectedInitialised = qBound(0, step - 5, 3);
    QCOMPARE(initialised.size(), expectedInitialised);
    QCOMPARE(initialised, QStringList({"exporter", "viewer", "last"}).mid(0, expectedInitialised));

    // A later close event changes nothing.
    calls.clear();
    window.close();
    QVERIFY(calls.isEmpty());
}

void tst_MainWindow::geometryAndStateRestored()
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect wanted(available.topLeft() + QPoint(20, 30), available.size() / 2);
    {
        MainWindow window({QStringLiteral("vyrpell")});
        QStringList calls;
        startWindow(window, calls);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.setGeometry(wanted);
        window.addDockWidget(Qt::TopDockWidgetArea, window.logDock());
        QTRY_COMPARE(window.geometry(), wanted);
        window.close();
    }
    MainWindow window({QStringLiteral("vyrpell")});
    QStringList calls;
    startWindow(window, calls);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.geometry(), wanted);
    QCOMPARE(window.dockWidgetArea(window.logDock()), Qt::TopDockWidgetArea);
}

void tst_MainWindow::storesInPlaceOfOddFilesWriteNothing_data()
{
    QTest::addColumn<int>("fault"); // a SettingsFault::Kind, at both files

    QTest::newRow("FIFOs") << int(SettingsFault::Fifo);
    QTest::newRow("files a byte over the limit") << int(SettingsFault::OverLimit);
}

// With the framework's settings file and the program's settings file FIFOs, or too large to be
// read, the stores handed to the plug-ins take values and write nothing anywhere, not even when
// the window closes: no lock file, no file in the program's folder or in the user's folder; the
// files stay as they were, and each is said once.
void tst_MainWindow::storesInPlaceOfOddFilesWriteNothing()
{
    QFETCH(int, fault);
    const auto kind = static_cast<SettingsFault::Kind>(fault);
    QTemporaryDir config;
    QVERIFY(config.isValid());
    QVERIFY(QDir().mkpath(config.filePath(QStringLiteral("VYR"))));
    const QString framework = config.filePath(QStringLiteral("VYR/VyrPellFrameWork.conf"));
    if (kind == SettingsFault::OverLimit) {
        for (const QString &file : {framework, iniPath()}) {
            QFile text(file);
            QVERIFY(text.open(QIODevice::WriteOnly) && text.write("[fixture]\nvalue=1\n") > 0);
        }
    }
    SettingsFault frameworkFault(kind, framework);
    QVERIFY2(frameworkFault.error().isEmpty(), qPrintable(frameworkFault.error()));
    const ConfigHome configHome(config.path());
    SettingsFault iniFault(kind, iniPath());
    QVERIFY2(iniFault.error().isEmpty(), qPrintable(iniFault.error()));
    VyrTest::FifoHangGuard watchdog({framework, iniPath()}, 20000);
    const auto contents = [&] {
        return kind == SettingsFault::Fifo
                   ? QByteArray()
                   : VyrTest::readFile(framework) + VyrTest::readFile(iniPath());
    };
    const QByteArray held = contents();

    const QString program = QCoreApplication::applicationDirPath();
    const auto everything = [&] {
        QStringList entries;
        for (const QString &folder :
             {program, QFileInfo(program).absolutePath(), config.path(), config.filePath("VYR")}) {
            const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden
                                                             | QDir::System | QDir::NoDotAndDotDot);
            for (const QString &name : names)
                entries << folder + QLatin1Char('/') + name;
        }
        return entries;
    };
    const QStringList before = everything();
    {
        MainWindow window({QStringLiteral("vyrpell")});
        const QList<QSettings *> stores = {window.appSettings()->nativeSettings,
                                           window.appSettings()->iniSettings};
        // Nothing was read.
        for (QSettings *store : stores)
            QVERIFY(!store->contains(QStringLiteral("fixture/value")));
        for (QSettings *store : stores) {
            store->setValue(QStringLiteral("fixture/value"), 7);
            store->sync();
            QCOMPARE(store->status(), QSettings::AccessError);
            QCOMPARE(store->value(QStringLiteral("fixture/value")).toInt(), 7);
        }
        const QString reason =
            kind == SettingsFault::Fifo
                ? QStringLiteral("is a FIFO, not a regular file")
                : QStringLiteral("is 4194305 bytes, more than the 4194304 allowed");
        // Nor does the close write them, or say it again.
        window.close();
        const QString log = window.logWindow()->toPlainText();
        QVERIFY2(!log.contains(QLatin1String("not saved:")), qPrintable(log));
        QCOMPARE(log.count(QStringLiteral("Settings file %1 %2: not read").arg(framework, reason)),
                 1);
        QCOMPARE(
            log.count(QStringLiteral("Settings file %1 %2: not read, and settings are not saved")
                          .arg(iniPath(), reason)),
            1);
    }
    QVERIFY2(!watchdog.fired(), "the program waited on a FIFO");
    QCOMPARE(everything(), before);
    QVERIFY(contents() == held);
}

void tst_MainWindow::aboutPluginsInPriorityOrder()
{
    MainWindow window({QStringLiteral("vyrpell")});
    QStringList calls;
    startWindow(window, calls);

    VyrTest::ModalBoxCloser closer;
    QStringList rows;
    QString label;
    closer.setHandler([&rows, &label](QWidget *box) {
        const auto *tree = box->findChild<QTreeWidget *>();
        for (int i = 0; tree && i < tree->topLevelItemCount(); ++i)
            rows << tree->topLevelItem(i)->text(0);
        if (const auto *text = box->findChild<QLabel *>())
            label = text->text();
    });
    window.workSpaceLayout()->helpMenu->actions().at(1)->trigger();
    QCOMPARE(closer.boxes().size(), 1);
    QCOMPARE(closer.last().className, QStringLiteral("PluginInfoDlg"));
    QCOMPARE(closer.last().title, QStringLiteral("Plugin Information"));

    QStringList names;
    for (const PluginInfo *plugin : window.plugins())
        names << plugin->item->fileName;
    QCOMPARE(rows, names);
    QVERIFY(rows.at(0).contains(QLatin1String("exporter")));
    QVERIFY(rows.at(2).contains(QLatin1String("last")));
    QVERIFY(label.contains(QDir::toNativeSeparators(window.pluginDirectory().path())));
    // The dialog is gone once it was closed.
    QVERIFY(window.findChildren<PluginInfoDlg *>().isEmpty());
}

int main(int argc, char *argv[])
{
    // Under Xvfb there is no session bus; keep Qt from auto-launching one (a stray
    // bus daemon per run) just to ask it about menus and accessibility.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/vyrpell-test-bus");
    QApplication application(argc, argv);
    tst_MainWindow test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
