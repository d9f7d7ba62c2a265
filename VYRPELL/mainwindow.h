#pragma once

#include "appsettings.h"
#include "workspacelayout.h"

#include <QDir>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <memory>

class AppSettingsDialog;
class PluginInfo;
class QAction;
class QActionGroup;
class QCheckBox;
class QCloseEvent;
class QDockWidget;
class QEvent;
class QLineEdit;
class QMenu;
class QRadioButton;
class QSplashScreen;
class QStackedWidget;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class VyrApplicationLogger;
class VyrSettingsStore;
class VyrSystemManager;

namespace Ui {
class MainWindow;
}

// The program's main window: hosts the plug-ins found in "plugins" beside the
// executable, hands them its menus, tool bar, status bar and central page stack,
// forwards the device events to them and shows the application log.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QStringList arguments, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Loads and initialises the plug-ins, then restores the window's geometry and
    // layout. splash may be null. The splash screen lets events through: when the
    // window is closed meanwhile, no further plug-in is loaded or initialised and the
    // plug-ins initialised so far are shut down before this returns.
    bool InitializeComponents(QSplashScreen *splash);

    // Sets the "General" settings page of the dialog being built from the settings
    // file. The arguments (the dialog's tree and page stack, the owner text) are the
    // ones the plug-ins receive; the page needs none of them.
    void populateAppSettings(QTreeWidget *tree, QStackedWidget *pages, QString owner);
    // Stores the "General" page in the program's settings store: the log types
    // (applied to the log at once), the register-access library (the device library's
    // file takes it once the program's file holds it) and the extra settings rows.
    void saveAppSettings();

    WorkSpaceLayout *workSpaceLayout() { return &m_layout; }
    AppSettings *appSettings() { return &m_appSettings; }
    // The ini store of AppSettings, which the window saves to its settings file.
    VyrSettingsStore *iniStore() const { return m_iniStore; }
    VyrApplicationLogger *appLogger() const { return m_appLogger.get(); }
    const QList<PluginInfo *> &plugins() const { return m_plugins; }
    const QDir &pluginDirectory() const { return m_pluginDirectory; }
    VyrSystemManager *systemManager() const { return m_systemManager; }
    QTextEdit *logWindow() const { return m_logWindow; }
    QDockWidget *logDock() const { return m_logDock; }
    // True once the window was closed and the plug-ins were shut down.
    bool isShutDown() const { return m_pluginsShutDown; }
    // The settings dialog last built, while it exists.
    AppSettingsDialog *settingsDialog() const;

signals:
    void Signal_DeviceNodesChanged();
    void Signal_DeviceConfigChanged();
    void Signal_DisplayModeChanged();

public slots:
    void onSettings();
    void onSettingsSelectionChanged();
    void about();
    void aboutPlugins();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createActions();
    void centerOnScreen();
    void createSettings();
    void createMenus();
    void createLogWindow();
    void loadPlugins(QSplashScreen *splash);
    bool initPlugins(QSplashScreen *splash);
    void shutDownPlugins();
    void buildGeneralSettingsPage();
    void addExtraSettingRows();
    // Writes a warning to the application log and to the error output.
    void logWarning(const QString &text);
    // Warns that the settings file written anew did not keep all of the old one's access, or
    // that other names of it keep the old contents (notKept as the write gave it; none when
    // it is empty).
    void tellNotKept(const QString &file, const QString &notKept);
    // Sets the log's type mask from the settings file.
    void applyStoredLogMask();
    // The register-access library in effect: the device library's own file decides; the
    // program's file is asked when that one has no choice yet.
    QString registerAccessLibrary();
    // Writes what the accepted dialog stored; before holds the program's settings as
    // they were. Says in a box which file could not be written and why.
    void storeAcceptedSettings(const QHash<QString, QVariant> &before);
    // After a save that failed: every plug-in reads its settings again from the program's
    // store, which holds what the file holds, and applies them.
    void rereadPluginSettings();

    std::unique_ptr<Ui::MainWindow> m_ui;
    WorkSpaceLayout m_layout;
    AppSettings m_appSettings;
    // The stores of m_appSettings, children of the window.
    VyrSettingsStore *m_nativeStore = nullptr;
    VyrSettingsStore *m_iniStore = nullptr;
    std::unique_ptr<VyrApplicationLogger> m_appLogger;
    QTextEdit *m_logWindow = nullptr;
    QDockWidget *m_logDock = nullptr;
    QStackedWidget *m_workspaceStack = nullptr;
    QActionGroup *m_actionGroup = nullptr;
    QHash<QString, QString> m_extraSettings;
    // Warnings of the window's construction that come before the log.
    QStringList m_pendingWarnings;

    QMenu *m_fileMenu = nullptr;
    QMenu *m_pluginMenu = nullptr;
    QMenu *m_settingsMenu = nullptr;
    QMenu *m_windowMenu = nullptr;
    QMenu *m_helpMenu = nullptr;
    QAction *m_exitAction = nullptr;
    QAction *m_quitAction = nullptr;
    QAction *m_settingsAction = nullptr;
    QAction *m_aboutAction = nullptr;
    QAction *m_aboutPluginsAction = nullptr;

    QDir m_pluginDirectory;
    QList<PluginInfo *> m_plugins;
    VyrSystemManager *m_systemManager = nullptr;

    // Start-up and shut-down: plug-ins are initialised in list order, so the first
    // m_initialisedPlugins of the list are the ones to shut down.
    bool m_startingUp = false;
    bool m_windowClosed = false;
    int m_initialisedPlugins = 0;
    bool m_pluginsShutDown = false;

    // The settings dialog last built and its "General" page; the widgets belong to
    // the dialog.
    QPointer<AppSettingsDialog> m_settingsDialog;
    QTreeWidgetItem *m_generalItem = nullptr;
    QWidget *m_generalPage = nullptr;
    std::array<QCheckBox *, 7> m_logTypeBoxes{};
    QRadioButton *m_brellixButton = nullptr;
    QRadioButton *m_quarnibButton = nullptr;
    QList<QLineEdit *> m_extraSettingEdits;
    QStringList m_extraSettingNames; // the row of each line edit
};
