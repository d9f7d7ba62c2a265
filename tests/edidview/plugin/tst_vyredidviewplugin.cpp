#include "connectwarninghandler.h"
#include "devicetreetestsupport.h"
#include "didroomfixtures.h"
#include "display.h"
#include "frame/vyredidinfotree.h"
#include "frame/vyredidkinds.h"
#include "frame/vyredidmainitem.h"
#include "frame/vyredidviewform.h"
#include "frame/vyrhexviewtable.h"
#include "fwdevicemanagerexportinterface.h"
#include "keptbytefixtures.h"
#include "noxtestsupport.h"
#include "plugin/edidloadsaveform.h"
#include "plugin/vyrdeviceselecttree.h"
#include "plugin/vyrdeviceselectwidget.h"
#include "plugin/vyredidviewplugin.h"
#include "recordinguiservice.h"
#include "scriptedchooser.h"
#include "userinput.h"
#include "vyrtestutil.h"
#include "workspacelayout.h"

#include <QAction>
#include <QActionGroup>
#include <QDockWidget>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPluginLoader>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using DeviceTreeTest::findItem;
using DeviceTreeTest::Model;

namespace {

// The plug-in as the program drives it: a logger that keeps every line, a plug-in menu, an
// action group, a status bar and a page stack (or none), and the device model of a simulated
// machine. The plug-in goes first, then the window parts, then the model.
struct Workspace
{
    explicit Workspace(const QString &machine = QStringLiteral("devicetree.json"),
                       bool withStack = true)
        : model(machine)
    {
        layout.pluginMenu = &pluginMenu;
        layout.actionGroup = &actions;
        layout.statusBar = &statusBar;
        if (withStack) {
            stack = std::make_unique<QStackedWidget>();
            stack->resize(1000, 700);
            layout.workspaceStack = stack.get();
        }
        plugin = std::make_unique<VyrEdidViewPlugIn>();
        plugin->setAppLogger(AppLoggerInfo(&logger, 0, 1));
        plugin->initPlugin(&layout);
    }

    void bind() { plugin->setSystemManager(model.system.get()); }

    // Picks the item with the text in the load page's device tree.
    bool pick(const QString &text) const
    {
        QTreeWidget *tree = plugin->loadForm()->deviceSelectWidget()->tree();
        QTreeWidgetItem *item = findItem(tree, text);
        if (item)
            tree->setCurrentItem(item);
        return item != nullptr;
    }

    // Clicks the visible navigation button with the caption.
    bool click(const QString &caption) const
    {
        for (QPushButton *button : buttons()) {
            if (button->isVisibleTo(button->parentWidget()) && button->text() == caption) {
                button->click();
                return true;
            }
        }
        qWarning("no visible button \"%s\"", qPrintable(caption));
        return false;
    }

    // From the view page: "Save" to the save page, the file name typed into "Save As:", "Save".
    bool saveAs(const QString &file) const
    {
        if (!click(QStringLiteral("Save")))
            return false;
        plugin->saveForm()
            ->findChild<QLineEdit *>(QStringLiteral("lineEditFileName"))
            ->setText(file);
        return click(QStringLiteral("Save"));
    }

    QList<QPushButton *> buttons() const
    {
        return {plugin->startOverButton(), plugin->prevButton(), plugin->nextButton(),
                plugin->doneButton()};
    }

    // The visible navigation buttons, left to right, as "<role>:<caption>".
    QString navigation() const
    {
        const QStringList roles{"start", "prev", "next", "done"};
        QStringList shown;
        for (int i = 0; i < 4; ++i) {
            QPushButton *button = buttons().at(i);
            if (button->isVisibleTo(button->parentWidget()))
                shown << roles.at(i) + QLatin1Char(':') + button->text();
        }
        return shown.join(QLatin1Char(' '));
    }

    Model model;
    NoxTest::CaptureLogger logger;
    QMenu pluginMenu;
    QActionGroup actions{nullptr};
    QStatusBar statusBar;
    std::unique_ptr<QStackedWidget> stack;
    WorkSpaceLayout layout;
    std::unique_ptr<VyrEdidViewPlugIn> plugin;
};

// The line editor of a row of the view page's EDID tree, by its path of titles below the root.
QLineEdit *editorOf(VyrEdidViewForm *form, const QStringList &path)
{
    QTreeWidgetItem *row = form->rootItem();
    for (const QString &title : path) {
        QTreeWidgetItem *next = nullptr;
        for (int i = 0; row && i < row->childCount() && !next; ++i) {
            if (row->child(i)->text(0) == title)
                next = row->child(i);
        }
        row = next;
    }
    QWidget *cell = row ? row->treeWidget()->itemWidget(row, 1) : nullptr;
    if (!cell)
        return nullptr;
    if (auto *edit = qobject_cast<QLineEdit *>(cell))
        return edit;
    return cell->findChild<QLineEdit *>();
}

const QStringList YearRow{"Base Block", "General Info", "YearIfManuf"};

// A machine file in dir with one adapter and a display of each name, in order, whose stand-in
// gives the EDID bytes beside it (a short read: the bytes the read gave).
QString displaysMachine(const QTemporaryDir &dir, const QList<QPair<QString, QByteArray>> &edids)
{
    QStringList displays;
    for (int i = 0; i < edids.size(); ++i) {
        displays << QStringLiteral(R"({"adapter": 0, "index": %1, "controller": %1, "name": "%2",
                      "signalType": 10, "edidHex": "%3",
                      "modes": [{"width": 1920, "height": 1080, "refresh": 60}]})")
                        .arg(i)
                        .arg(edids.at(i).first, QString::fromLatin1(edids.at(i).second.toHex()));
    }
    const QString machine = dir.filePath(QStringLiteral("machine.json"));
    QFile file(machine);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(
            QStringLiteral(R"({"adapters": [{"index": 0, "bus": 1, "device": 0, "name": "GPU"}],
        "displays": [%1]})")
                .arg(displays.join(QStringLiteral(", ")))
                .toUtf8());
    }
    return machine;
}

} // namespace

// The EDID view plug-in over the simulated driver: its answers to the program, the action and
// menu, the three pages with their title and navigation bar, and how the device model and the
// EDID image travel between the pages.
class tst_VyrEdidViewPlugIn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void answersTheProgram();
    void initAddsActionMenuAndWorkspace();
    void navigation_data();
    void navigation();
    void prevAndNextStopAtTheEnds();
    void displayFlagShowsOnlyOnTheLoadPage();
    void rebuildReturnsToTheLoadPage();
    void layoutSwitchKeepsViewInStep_data();
    void layoutSwitchKeepsViewInStep();
    void editSurvivesSaveAndView();
    void viewWithoutEdidStaysOnTheLoadPage();
    void doneHandsTheImageToTheSavePage();
    void longEdidIsToldOnce();
    void shortReadIsToldOnce_data();
    void shortReadIsToldOnce();
    void blockEditOnShortReadIsTold_data();
    void blockEditOnShortReadIsTold();
    void newImageClearsTheLastMessage_data();
    void newImageClearsTheLastMessage();
    void refusedAddIsLogged();
    void statusNoteKeepsTheDirection_data();
    void statusNoteKeepsTheDirection();
    void withoutModelOrPageStack();
};

void tst_VyrEdidViewPlugIn::initTestCase()
{
    VyrTest::installConnectWarningHandler();
}

void tst_VyrEdidViewPlugIn::cleanupTestCase()
{
    VyrTest::uninstallConnectWarningHandler();
}

void tst_VyrEdidViewPlugIn::answersTheProgram()
{
    // The module the program loads names the plug-in in its metadata.
    QPluginLoader loader(QStringLiteral(VYR_EDIDVIEW_PLUGIN_FILE));
    QCOMPARE(loader.metaData().value(QStringLiteral("IID")).toString(),
             QStringLiteral("VyrEdidViewPlugIn"));
    QCOMPARE(loader.metaData().value(QStringLiteral("className")).toString(),
             QStringLiteral("VyrEdidViewPlugIn"));

    VyrEdidViewPlugIn plugin;
    QObject *object = &plugin;
    auto *fw = qobject_cast<FwInterface *>(object);
    auto *file = qobject_cast<FwFileInterface *>(object);
    auto *import = qobject_cast<FwDeviceManagerImportInterface *>(object);
    QVERIFY(fw && file && import);
    QVERIFY(!qobject_cast<FwDeviceManagerExportInterface *>(object));
    QCOMPARE(fw->GetInterfaceVersion(), 10282012);
    QCOMPARE(file->GetInterfaceVersion(), 10282012);
    QCOMPARE(import->GetInterfaceVersion(), 10282012);
    QCOMPARE(fw->getPriority(), 3u);
    QCOMPARE(fw->pluginInfo(), QStringList{"View//Edit Display EDID"});
    QVERIFY(fw->getComponentInfoList().isEmpty());

    const SupportedFileTypes types = file->fileNameExtensions();
    QCOMPARE(types.names, QStringList{"EDID Editor"});
    QCOMPARE(types.options.size(), 2);
    QCOMPARE(types.options.at(0).filter, QStringLiteral("EDID Text File (*.txt)"));
    QCOMPARE(types.options.at(1).filter, QStringLiteral("EDID Binary File (*.dat)"));
    for (const FileOpenSaveOption &option : types.options)
        QVERIFY(option.canOpen && option.canSave);
    QVERIFY(!file->fileSaveAs());
    QVERIFY(!file->importFile(QStringLiteral("x.bin")));
    QVERIFY(!file->exportFile());
}

void tst_VyrEdidViewPlugIn::initAddsActionMenuAndWorkspace()
{
    Workspace w;
    QCOMPARE(w.logger.take(), QStringList({"64|VyrEdidViewPlugIn: Plugin Init Start",
                                           "64|VyrEdidViewPlugIn: Plugin Init end"}));

    // The action, in the action group and in the submenu "Display EDID Tool" with "View".
    QAction *view = w.plugin->viewAction();
    QVERIFY(view);
    QCOMPARE(view->text(), QStringLiteral("View EDID"));
    QVERIFY(view->isCheckable());
    QVERIFY(!view->icon().isNull());
    QVERIFY(w.actions.actions().contains(view));
    QCOMPARE(w.pluginMenu.actions().size(), 1);
    QMenu *tool = w.pluginMenu.actions().first()->menu();
    QVERIFY(tool);
    QCOMPARE(tool->title(), QStringLiteral("Display EDID Tool"));
    QCOMPARE(tool->actions().size(), 2);
    QCOMPARE(tool->actions().at(0), view);
    QCOMPARE(tool->actions().at(1)->menu(), w.plugin->viewMenu());
    QCOMPARE(w.plugin->viewMenu()->title(), QStringLiteral("View"));

    // One page in the program's stack: the load page, no button yet.
    QCOMPARE(w.stack->count(), 1);
    QCOMPARE(w.stack->widget(0), w.plugin->workspace());
    QCOMPARE(w.plugin->titleLabel()->text(), QStringLiteral("Load EDID From Device"));
    QCOMPARE(w.navigation(), QString());
    QCOMPARE(w.plugin->pageStack()->currentWidget(), w.plugin->loadForm());

    // The model reaches both forms; the hex view's show/hide action goes into "View".
    w.bind();
    QCOMPARE(w.plugin->deviceManager(), w.model.manager());
    QCOMPARE(w.plugin->loadForm()->systemManager(), w.model.system.get());
    QCOMPARE(w.plugin->saveForm()->systemManager(), w.model.system.get());
    QCOMPARE(w.plugin->viewMenu()->actions(),
             QList<QAction *>{w.plugin->viewForm()->dock()->toggleViewAction()});
    QVERIFY(w.plugin->loadForm()->deviceSelectWidget()->tree()->topLevelItemCount() > 0);

    // Triggering the action brings the workspace to the front.
    auto *other = new QWidget;
    w.stack->addWidget(other);
    w.stack->setCurrentWidget(other);
    view->trigger();
    QCOMPARE(w.stack->currentWidget(), w.plugin->workspace());
    QCOMPARE(w.statusBar.currentMessage(), QStringLiteral("Edid Viewer"));
}

void tst_VyrEdidViewPlugIn::navigation_data()
{
    QTest::addColumn<QString>("picked"); // the load page's device tree item; empty: none
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("buttons");

    const QString load = QStringLiteral("Load EDID From Device");
    const QString view = QStringLiteral("View EDID");
    const QString save = QStringLiteral("Save EDID to File");
    const QString viewButtons = QStringLiteral("prev:Load next:Save");
    const QString saveButtons = QStringLiteral("start:Load prev:View done:Save");

    QTest::newRow("load, nothing picked") << "" << QStringList() << load << "";
    QTest::newRow("load, system picked") << "local system" << QStringList() << load << "";
    QTest::newRow("load, device picked") << "GPU" << QStringList() << load << "";
    QTest::newRow("load, display picked") << "HDMI (0)" << QStringList() << load << "next:View";
    QTest::newRow("view") << "HDMI (0)" << QStringList{"View"} << view << viewButtons;
    QTest::newRow("save") << "HDMI (0)" << QStringList{"View", "Save"} << save << saveButtons;
    QTest::newRow("save, back to view")
        << "HDMI (0)" << QStringList{"View", "Save", "View"} << view << viewButtons;
    QTest::newRow("view, back to load")
        << "HDMI (0)" << QStringList{"View", "Load"} << load << "next:View";
    QTest::newRow("save, start over")
        << "HDMI (0)" << QStringList{"View", "Save", "Load"} << load << "next:View";
}

void tst_VyrEdidViewPlugIn::navigation()
{
    QFETCH(QString, picked);
    QFETCH(QStringList, clicks);
    QFETCH(QString, title);
    QFETCH(QString, buttons);

    Workspace w;
    QVERIFY(w.model.ready());
    w.bind();
    if (!picked.isEmpty())
        QVERIFY(w.pick(picked));
    for (const QString &caption : clicks)
        QVERIFY(w.click(caption));

    QCOMPARE(w.plugin->titleLabel()->text(), title);
    QCOMPARE(w.navigation(), buttons);
    const int page = title == QLatin1String("Load EDID From Device") ? 0
                     : title == QLatin1String("View EDID")           ? 1
                                                                     : 2;
    QCOMPARE(w.plugin->pageIndex(), page);
    const QList<QWidget *> pages{w.plugin->loadForm(), w.plugin->viewForm(), w.plugin->saveForm()};
    QCOMPARE(w.plugin->pageStack()->currentWidget(), pages.at(page));
    if (page == 1)
        QVERIFY(w.plugin->viewForm()->rootItem());
}

void tst_VyrEdidViewPlugIn::prevAndNextStopAtTheEnds()
{
    Workspace w;
    w.bind();
    QVERIFY(w.pick(QStringLiteral("HDMI (0)")));
    w.plugin->onPrev();
    QCOMPARE(w.plugin->pageIndex(), 0);
    QCOMPARE(w.navigation(), QStringLiteral("next:View"));
    w.plugin->onNext();
    w.plugin->onNext();
    w.plugin->onNext();
    QCOMPARE(w.plugin->pageIndex(), 2);
    QCOMPARE(w.plugin->titleLabel()->text(), QStringLiteral("Save EDID to File"));
    QCOMPARE(w.navigation(), QStringLiteral("start:Load prev:View done:Save"));
}

void tst_VyrEdidViewPlugIn::displayFlagShowsOnlyOnTheLoadPage()
{
    Workspace w;
    w.bind();
    QVERIFY(w.pick(QStringLiteral("HDMI (0)")));
    QVERIFY(w.click(QStringLiteral("View")));
    // The pick is cleared while the view page is up: its buttons stay.
    QVERIFY(w.pick(QStringLiteral("local system")));
    QVERIFY(!w.plugin->displaySelected());
    QCOMPARE(w.navigation(), QStringLiteral("prev:Load next:Save"));
    // Back on the load page there is no way on.
    QVERIFY(w.click(QStringLiteral("Load")));
    QCOMPARE(w.navigation(), QString());
}

void tst_VyrEdidViewPlugIn::rebuildReturnsToTheLoadPage()
{
    Workspace w;
    w.bind();
    QVERIFY(w.pick(QStringLiteral("HDMI (0)")));
    QVERIFY(w.click(QStringLiteral("View")));
    QVERIFY(w.click(QStringLiteral("Save")));
    QCOMPARE(w.plugin->pageIndex(), 2);

    // Reacts once, however often the model is handed over.
    w.bind();
    QSignalSpy rebuilt(w.model.manager(), &VyrDeviceManager::configurationChangedSignal);
    w.model.manager()->Refresh(false);
    QCOMPARE(rebuilt.count(), 1);

    QCOMPARE(w.plugin->pageIndex(), 0);
    QCOMPARE(w.plugin->titleLabel()->text(), QStringLiteral("Load EDID From Device"));
    QCOMPARE(w.plugin->pageStack()->currentWidget(), w.plugin->loadForm());
    // The load tree shows the new model with its system item current: nothing to view.
    QTreeWidget *tree = w.plugin->loadForm()->deviceSelectWidget()->tree();
    QCOMPARE(tree->currentItem(), tree->topLevelItem(0));
    QCOMPARE(w.navigation(), QString());
    QVERIFY(w.pick(QStringLiteral("DP (2)")));
    QCOMPARE(w.model.manager()->selection().display, w.model.display(2));
    QVERIFY(w.click(QStringLiteral("View")));
    QCOMPARE(w.plugin->pageIndex(), 1);
}

void tst_VyrEdidViewPlugIn::layoutSwitchKeepsViewInStep_data()
{
    QTest::addColumn<unsigned int>("option"); // the load tree's option
    QTest::addColumn<QString>("picked");
    QTest::addColumn<bool>("offDesktop"); // the driver takes the HDMI display off the desktop
    QTest::addColumn<int>("viewed");      // the display whose EDID "View" shows; -1: no "View"

    QTest::newRow("enabled display") << 8u << "HDMI (0)" << false << 0;
    QTest::newRow("display not enabled") << 8u << "DVI (1)" << false << 1;
    QTest::newRow("display taken off the desktop") << 8u << "HDMI (0)" << true << -1;
    QTest::newRow("branch") << 0u << "Branch Device" << false << -1;
}

void tst_VyrEdidViewPlugIn::layoutSwitchKeepsViewInStep()
{
    QFETCH(unsigned int, option);
    QFETCH(QString, picked);
    QFETCH(bool, offDesktop);
    QFETCH(int, viewed);

    Workspace w;
    w.bind();
    w.stack->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.stack.get()));
    VyrDeviceSelectWidget *select = w.plugin->loadForm()->deviceSelectWidget();
    select->SetViewOption(option);
    // Another display was picked and viewed first.
    QVERIFY(w.pick(QStringLiteral("DP (2)")));
    QVERIFY(w.click(QStringLiteral("View")));
    QVERIFY(w.click(QStringLiteral("Load")));
    QVERIFY(w.pick(picked));
    QCOMPARE(w.navigation(), QStringLiteral("next:View"));
    if (offDesktop)
        QVERIFY(w.model.display(0)->Disable());

    VyrTest::clickButton(select->desktopViewButton());
    QCOMPARE(select->tree()->headerItem()->text(0), QStringLiteral("Desktop View"));
    QTreeWidgetItem *current = select->tree()->currentItem();
    if (viewed < 0) {
        // Gone from the new layout: nothing picked, no "View".
        QCOMPARE(current, nullptr);
        QCOMPARE(w.navigation(), QString());
        QVERIFY(!w.plugin->displaySelected());
        QCOMPARE(w.model.manager()->selection().display, nullptr);
        QCOMPARE(w.model.manager()->selection().branch, nullptr);
        return;
    }
    // Still picked in the new layout, and "View" shows that display's EDID.
    QVERIFY(current);
    QCOMPARE(current->text(0), picked);
    QVERIFY(current->isSelected());
    QCOMPARE(w.navigation(), QStringLiteral("next:View"));
    QVERIFY(w.click(QStringLiteral("View")));
    QCOMPARE(w.plugin->pageIndex(), 1);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(w.plugin->viewForm()->edid()), 512),
             QByteArray(reinterpret_cast<const char *>(w.model.display(viewed)->edid()), 512));
}

void tst_VyrEdidViewPlugIn::editSurvivesSaveAndView()
{
    Workspace w;
    w.bind();
    w.stack->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.stack.get()));
    QVERIFY(w.pick(QStringLiteral("HDMI (0)")));
    const QByteArray displayEdid(reinterpret_cast<const char *>(w.model.display(0)->edid()), 512);
    QVERIFY(w.click(QStringLiteral("View")));
    VyrEdidViewForm *form = w.plugin->viewForm();
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(form->edid()), 512), displayEdid);

    // The user changes the year of manufacture (byte 17: year - 1990).
    QLineEdit *year = editorOf(form, YearRow);
    QVERIFY(year);
    VyrTest::typeAndConfirm(year, QStringLiteral("2016"));
    QCOMPARE(form->edid()[17], static_cast<unsigned char>(26));

    // Save and back: the tree is built again from the edited image.
    QVERIFY(w.click(QStringLiteral("Save")));
    QVERIFY(w.click(QStringLiteral("View")));
    QCOMPARE(form->edid()[17], static_cast<unsigned char>(26));
    year = editorOf(form, YearRow);
    QVERIFY(year);
    QCOMPARE(year->text(), QStringLiteral("2016"));

    // Load and View again: the display's EDID, read anew.
    QVERIFY(w.click(QStringLiteral("Load")));
    QVERIFY(w.click(QStringLiteral("View")));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(form->edid()), 512), displayEdid);
}

void tst_VyrEdidViewPlugIn::viewWithoutEdidStaysOnTheLoadPage()
{
    Workspace w;
    w.bind();
    VyrTest::RecordingUiService ui;
    // A branch counts as a display pick, but it has no EDID of its own.
    w.plugin->loadForm()->deviceSelectWidget()->SetViewOption(0);
    QVERIFY(w.pick(QStringLiteral("Branch Device")));
    QCOMPARE(w.navigation(), QStringLiteral("next:View"));
    QVERIFY(w.click(QStringLiteral("View")));

    QCOMPARE(ui.messages().size(), 1);
    QCOMPARE(ui.lastMessage().title, QStringLiteral("View EDID"));
    QCOMPARE(w.plugin->pageIndex(), 0);
    QCOMPARE(w.plugin->titleLabel()->text(), QStringLiteral("Load EDID From Device"));
    QCOMPARE(w.navigation(), QStringLiteral("next:View"));
    QVERIFY(!w.plugin->viewForm()->rootItem());
}

void tst_VyrEdidViewPlugIn::doneHandsTheImageToTheSavePage()
{
    Workspace w;
    w.bind();
    VyrTest::RecordingUiService ui;
    // Nothing viewed yet: refused with a message.
    w.plugin->onFinish();
    QCOMPARE(ui.messages().size(), 1);
    QCOMPARE(ui.lastMessage().title, QStringLiteral("Save EDID"));

    QVERIFY(w.pick(QStringLiteral("HDMI (0)")));
    QVERIFY(w.click(QStringLiteral("View")));
    QVERIFY(w.click(QStringLiteral("Save")));
    QVERIFY(w.click(QStringLiteral("Save")));
    const QByteArray viewed(reinterpret_cast<const char *>(w.plugin->viewForm()->edid()), 512);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(w.plugin->saveForm()->image()), 512),
             viewed);
    // No file name yet: the save page says so.
    QCOMPARE(ui.messages().size(), 2);
    QCOMPARE(ui.lastMessage().title, QStringLiteral("Failed to save EDID to file"));
    QVERIFY(ui.lastMessage().text.startsWith(QStringLiteral("No file name was given.")));
}

// An EDID longer than the image: the view page says once, in the status bar and the log, how
// many blocks it announces and how many the image keeps, and the save names the blocks it did
// not write. An EDID that fits, unknown blocks and all, is shown without a word.
void tst_VyrEdidViewPlugIn::longEdidIsToldOnce()
{
    Workspace w(QStringLiteral("longedid.json"));
    w.bind();
    VyrTest::RecordingUiService ui;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString told = QStringLiteral("The EDID announces 6 blocks; the 512-byte image keeps 4 "
                                        "of them, the last 2 are left out and will not be saved.");
    const auto toldLines = [&w, &told]() { return w.logger.take().filter(told).size(); };
    QVERIFY(w.pick(QStringLiteral("Six Blocks (0)")));
    w.logger.take();
    QVERIFY(w.click(QStringLiteral("View")));
    QCOMPARE(w.statusBar.currentMessage(), told);
    QCOMPARE(toldLines(), 1);
    QCOMPARE(w.plugin->viewForm()->rootItem()->blockCount(), 4u);

    const QString file = dir.filePath(QStringLiteral("six.bin"));
    QVERIFY(w.saveAs(file));
    QCOMPARE(ui.messages().size(), 1);
    QCOMPARE(ui.lastMessage().icon, VyrUiService::Icon::Warning);
    QCOMPARE(
        ui.lastMessage().text,
        "Edid saved to " + file
            + "\nThe last 2 of the 6 blocks the EDID announces were not written: they did not fit "
              "into the 512-byte image the EDID was read into.");
    QCOMPARE(VyrTest::readFile(file).size(), 512);

    // Back to the same image: nothing said again.
    w.statusBar.clearMessage();
    QVERIFY(w.click(QStringLiteral("View")));
    QCOMPARE(toldLines(), 0);
    QCOMPARE(w.statusBar.currentMessage(), QString());

    // The CTA-861 block removed: the blocks left out are still those that did not fit, not blocks
    // the display never gave, in a file that holds fewer bytes than the image, and after the page
    // went to the save page and back as well.
    VyrEdidMainItem *six = w.plugin->viewForm()->rootItem();
    auto *erase = qobject_cast<QAbstractButton *>(
        six->treeWidget()->itemWidget(six->child(1), VyrEdidColumn::Action));
    QVERIFY(erase);
    erase->click();
    QCoreApplication::processEvents();
    const QString leftOut = QStringLiteral(
        "\nThe last 2 of the 5 blocks the EDID announces were "
        "not written: they did not fit into the 512-byte image the EDID was read into.");
    const QString five = dir.filePath(QStringLiteral("five.bin"));
    QVERIFY(w.saveAs(five));
    QCOMPARE(ui.lastMessage().text, "Edid saved to " + five + leftOut);
    QCOMPARE(VyrTest::readFile(five).size(), 384);
    QVERIFY(w.click(QStringLiteral("View")));
    QVERIFY(w.saveAs(five));
    QCOMPARE(ui.lastMessage().text, "Edid saved to " + five + leftOut);

    // Four blocks, a block map first: every block is kept and shown.
    QVERIFY(w.click(QStringLiteral("Load")));
    QVERIFY(w.pick(QStringLiteral("Block Map (1)")));
    QVERIFY(w.click(QStringLiteral("View")));
    QCOMPARE(w.statusBar.currentMessage(), QString());
    QCOMPARE(w.logger.take().filter(QStringLiteral("announces")), QStringList());
    VyrEdidMainItem *root = w.plugin->viewForm()->rootItem();
    QCOMPARE(root->blockCount(), 4u);
    QCOMPARE(root->child(1)->text(0), QStringLiteral("Unknown Extension (Tag 0xF0)"));
}

void tst_VyrEdidViewPlugIn::shortReadIsToldOnce_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<int>("given");
    QTest::addColumn<QString>("told");  // empty: nothing is said
    QTest::addColumn<QString>("saved"); // the line the save adds to its first line
    const QString incomplete = QStringLiteral(
        "The display gave %1 bytes, fewer than the %2 of the first block%3: the incomplete "
        "block is not shown in the tree and will not be saved.");
    const QString missing = QStringLiteral("The display gave %1 bytes: %2 of the %3 blocks the "
                                           "EDID announces; %4 and will not be saved.");
    const QString lastOne = QStringLiteral("the last one was never received");
    const QString notWritten = QStringLiteral("The last of the %1 blocks the EDID announces was "
                                              "not written: it was never received from the "
                                              "display.");
    const QString noWholeBlock = QStringLiteral(
        "The display gave %1 bytes, fewer than the %2 of the first block: there is no whole block "
        "to write.");
    const QString noHeader = QStringLiteral("The first block has no EDID or DisplayID header: the "
                                            "tree shows no block and there is nothing to save.");
    const QString noHeaderSaved = QStringLiteral(
        "The first block has no EDID or DisplayID header: there is no block to write.");
    const struct
    {
        const char *name;
        QString told;
        QString saved;
    } rows[] = {
        {"short read, 128 of 256 bytes", missing.arg(128).arg(1).arg(2).arg(lastOne),
         notWritten.arg(2)},
        {"short read, 200 of 256 bytes", missing.arg(200).arg(1).arg(2).arg(lastOne),
         notWritten.arg(2)},
        {"short read, 127 bytes",
         incomplete.arg(127).arg(128).arg(QStringLiteral(", which announces 2 blocks")),
         noWholeBlock.arg(127).arg(128)},
        {"short read, 100 bytes", incomplete.arg(100).arg(128).arg(QString()),
         noWholeBlock.arg(100).arg(128)},
        {"short read, 1 byte", incomplete.arg(1).arg(128).arg(QString()),
         noWholeBlock.arg(1).arg(128)},
        {"short read, 0 bytes",
         QStringLiteral("The display gave no EDID bytes: there is nothing to show or save."),
         noWholeBlock.arg(0).arg(128)},
        {"short read, 256 bytes announcing 255 extensions",
         missing.arg(256).arg(2).arg(256).arg(QStringLiteral("the last 254 were never received")),
         QStringLiteral("The last 254 of the 256 blocks the EDID announces were not written: they "
                        "were never received from the display.")},
        {"short read, 129 of 256 bytes", missing.arg(129).arg(1).arg(2).arg(lastOne),
         notWritten.arg(2)},
        {"short read, 384 of 512 bytes", missing.arg(384).arg(3).arg(4).arg(lastOne),
         notWritten.arg(4)},
        // A DisplayID section is judged by its own length.
        {"DisplayID base section of 25 bytes, given whole", QString(), QString()},
        {"DisplayID base section of 245 bytes, 200 given",
         QStringLiteral("The display gave 200 bytes, fewer than the 245 of the first block, a "
                        "DisplayID section: the incomplete block is not shown in the tree and "
                        "will not be saved."),
         QStringLiteral("The display gave 200 bytes, fewer than the 245 of the first block, a "
                        "DisplayID section: there is no whole block to write.")},
        {"256 bytes, no EDID or DisplayID header", noHeader, noHeaderSaved},
        // Extension sections by their lengths: a whole DisplayID structure, however short.
        {"DisplayID base and extension section, given exactly", QString(), QString()},
        {"DisplayID base and two extension sections by their lengths, given exactly", QString(),
         QString()},
        {"DisplayID base section and an extension section of 172 bytes", QString(), QString()},
        {"DisplayID 2.0 base section",
         QStringLiteral("The first block is a DisplayID 2.0 section, which the editor does not "
                        "read: the tree shows no block and there is nothing to save."),
         QStringLiteral("The first block is a DisplayID 2.0 section, which the editor does not "
                        "read: there is no block to write.")},
        // Bytes that start no header are told so, however few they are.
        {"11 bytes of text", noHeader, noHeaderSaved},
        {"section of 25 bytes of version 0x30", noHeader, noHeaderSaved},
        // A DisplayID section given in part is named as one.
        {"DisplayID base section of 25 bytes, 20 given",
         QStringLiteral("The display gave 20 bytes, fewer than the 25 of the first block, a "
                        "DisplayID section: the incomplete block is not shown in the tree and "
                        "will not be saved."),
         QStringLiteral("The display gave 20 bytes, fewer than the 25 of the first block, a "
                        "DisplayID section: there is no whole block to write.")},
        {"DisplayID base section, its extension section given in part",
         missing.arg(200).arg(1).arg(2).arg(lastOne), notWritten.arg(2)},
        // Sections given where no reader looks for them: all the bytes came.
        {"DisplayID extension sections at 128-byte boundaries",
         QStringLiteral("The display gave 274 bytes: 1 of the 3 blocks the EDID announces are "
                        "shown. DisplayID sections start at bytes 128, 256, not where the lengths "
                        "of the sections in front of them put them: they are not read as "
                        "sections, and their bytes are kept as they are."),
         QStringLiteral("The EDID announces 3 blocks and the file holds 1 of them as blocks: "
                        "DisplayID sections start at bytes 128, 256, not where the lengths of the "
                        "sections in front of them put them, and their bytes are written as they "
                        "are.")},
        {"DisplayID section at 128 behind a base section padded with zeros",
         QStringLiteral("The display gave 156 bytes: 1 of the 2 blocks the EDID announces are "
                        "shown. DisplayID sections start at bytes 128, not where the lengths of "
                        "the sections in front of them put them: they are not read as sections, "
                        "and their bytes are kept as they are."),
         QStringLiteral("The EDID announces 2 blocks and the file holds 1 of them as blocks: "
                        "DisplayID sections start at bytes 128, not where the lengths of the "
                        "sections in front of them put them, and their bytes are written as they "
                        "are.")},
    };
    QList<VyrTest::NamedImage> reads = VyrTest::shortReadImages();
    for (const VyrTest::NamedImage &image : VyrTest::didAbsentRoomImages()) {
        if (image.name.startsWith(QLatin1String("DisplayID extension sections at 128-byte"))
            || image.name.startsWith(QLatin1String("DisplayID section at 128 behind")))
            reads.append(image);
    }
    for (const VyrTest::NamedImage &read : reads) {
        const auto row = std::find_if(std::begin(rows), std::end(rows), [&read](const auto &r) {
            return read.name == QLatin1String(r.name);
        });
        QVERIFY2(row != std::end(rows), qPrintable("no expectation for " + read.name));
        QTest::newRow(qPrintable(read.name)) << read.image << read.given << row->told << row->saved;
    }
}

// A display that gives fewer bytes than its EDID announces, or than a first block: the view
// page shows only what it gave and says once, in the status bar and the log, how many bytes
// that was and how many blocks the EDID announces, or why it shows no block; the save names the
// blocks that never came, or says why there is nothing to save. A whole DisplayID section of fewer
// than 128 bytes is shown, saved and not spoken of.
void tst_VyrEdidViewPlugIn::shortReadIsToldOnce()
{
    QFETCH(QByteArray, image);
    QFETCH(int, given);
    QFETCH(QString, told);
    QFETCH(QString, saved);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The stand-in gives the bytes it holds: a display that holds only those the read gave.
    Workspace w(displaysMachine(dir, {{QStringLiteral("Short"), image.left(given)}}));
    w.bind();
    VyrTest::RecordingUiService ui;
    QCOMPARE(w.model.display(0)->edidLength(), given);

    QVERIFY(w.pick(QStringLiteral("Short (0)")));
    w.logger.take();
    QVERIFY(w.click(QStringLiteral("View")));
    QCOMPARE(w.statusBar.currentMessage(), told);
    const QStringList lines = w.logger.take();
    if (told.isEmpty())
        QCOMPARE(lines.filter(QStringLiteral("VyrEdidViewPlugIn: The ")), QStringList());
    else
        QCOMPARE(lines.filter(told).size(), 1);
    VyrEdidViewForm *view = w.plugin->viewForm();
    QCOMPARE(view->edidLength(), unsigned(given));
    QCOMPARE(view->hexView()->rowCount(), (given + 15) / 16);
    const unsigned int end = view->rootItem()->blockOffset(view->rootItem()->blockCount());
    QVERIFY(end <= unsigned(given));

    const QString saveAs = dir.filePath(QStringLiteral("short.bin"));
    QVERIFY(w.saveAs(saveAs));
    QCOMPARE(ui.messages().size(), 1);
    const VyrTest::UiMessage message = ui.messages().value(0);
    if (view->rootItem()->blockCount() == 0) {
        QCOMPARE(message.icon, VyrUiService::Icon::Critical);
        QCOMPARE(message.title, QStringLiteral("Failed to save EDID to file"));
        QCOMPARE(message.text, QStringLiteral("Override Display EDID"));
        QCOMPARE(message.informativeText,
                 "File: " + saveAs + "\nA valid EDID with at least 1 block was not found\n"
                     + saved);
        QVERIFY(!QFile::exists(saveAs));
    } else {
        QCOMPARE(message.text,
                 "Edid saved to " + saveAs + (saved.isEmpty() ? QString() : "\n" + saved));
        // The blocks shown, and the bytes behind them a DisplayID base section keeps, as given.
        const QByteArray file = VyrTest::readFile(saveAs);
        QVERIFY(file.size() >= int(end) && file.size() <= given);
        QCOMPARE(file, image.left(file.size()));
        // Sections named as standing elsewhere are in the file.
        if (saved.contains(QLatin1String("their bytes are written as they are")))
            QCOMPARE(file.size(), given);
    }

    // Back to the same image: nothing said again, and still only what the display gave.
    w.statusBar.clearMessage();
    QVERIFY(w.click(QStringLiteral("View")));
    QCOMPARE(w.logger.take().filter(QStringLiteral("VyrEdidViewPlugIn: The ")), QStringList());
    QCOMPARE(w.statusBar.currentMessage(), QString());
    QCOMPARE(view->edidLength(), unsigned(given));
}

void tst_VyrEdidViewPlugIn::blockEditOnShortReadIsTold_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<int>("given");
    QTest::addColumn<bool>("add"); // false: the last block is removed
    QTest::addColumn<QString>("told");
    const QString held = QStringLiteral("The first block now announces the %1 blocks the image "
                                        "holds: ");
    const QString none = QStringLiteral("The first block now announces no extension block, as "
                                        "the image holds none: ");
    const QString one =
        QStringLiteral("the one block the display never gave is no longer announced.");
    const QString many =
        QStringLiteral("the %1 blocks the display never gave are no longer announced.");
    const QList<VyrTest::NamedImage> reads = VyrTest::shortReadImages();
    const auto read = [&reads](const QString &name) {
        return *std::find_if(reads.begin(), reads.end(),
                             [&name](const VyrTest::NamedImage &r) { return r.name == name; });
    };
    const VyrTest::NamedImage oneByte = read(QStringLiteral("short read, 129 of 256 bytes"));
    const VyrTest::NamedImage threeOfFour = read(QStringLiteral("short read, 384 of 512 bytes"));
    const VyrTest::NamedImage announces255 =
        read(QStringLiteral("short read, 256 bytes announcing 255 extensions"));
    QTest::newRow("129 of 256 bytes, block added")
        << oneByte.image << oneByte.given << true << held.arg(2) + one;
    QTest::newRow("384 of 512 bytes, block added")
        << threeOfFour.image << threeOfFour.given << true << held.arg(4) + one;
    QTest::newRow("384 of 512 bytes, last block removed")
        << threeOfFour.image << threeOfFour.given << false << held.arg(2) + one;
    QTest::newRow("256 bytes announcing 255 extensions, block added")
        << announces255.image << announces255.given << true << held.arg(3) + many.arg(254);
    QTest::newRow("256 bytes announcing 255 extensions, last block removed")
        << announces255.image << announces255.given << false << none + many.arg(254);
}

// A block added to or removed from a read that gave fewer blocks than the EDID announces: the
// first block then announces the blocks the image holds, as the status bar and the log say in
// place of what the view said of the read, and the save writes every block it announces.
void tst_VyrEdidViewPlugIn::blockEditOnShortReadIsTold()
{
    QFETCH(QByteArray, image);
    QFETCH(int, given);
    QFETCH(bool, add);
    QFETCH(QString, told);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Workspace w(displaysMachine(dir, {{QStringLiteral("Short"), image.left(given)}}));
    w.bind();
    VyrTest::RecordingUiService ui;
    VyrTest::ScriptedChooser chooser;
    QVERIFY(w.pick(QStringLiteral("Short (0)")));
    QVERIFY(w.click(QStringLiteral("View")));
    VyrEdidMainItem *root = w.plugin->viewForm()->rootItem();
    const unsigned int shown = root->blockCount();
    w.logger.take();
    if (add) {
        chooser.answer(QStringLiteral("EDID CEA Ext Block"));
        root->addButton()->click();
    } else {
        auto *erase = qobject_cast<QAbstractButton *>(
            root->treeWidget()->itemWidget(root->child(int(shown) - 1), VyrEdidColumn::Action));
        QVERIFY(erase);
        erase->click();
    }
    QCoreApplication::processEvents();
    root = w.plugin->viewForm()->rootItem();
    const unsigned int blocks = root->blockCount();
    QCOMPARE(blocks, add ? shown + 1 : shown - 1);
    QCOMPARE(root->announcedBlocks(), blocks);
    QCOMPARE(w.statusBar.currentMessage(), told);
    QCOMPARE(w.logger.take().filter(told).size(), 1);
    QVERIFY(ui.messages().isEmpty());

    const QString saveAs = dir.filePath(QStringLiteral("edited.bin"));
    QVERIFY(w.saveAs(saveAs));
    QCOMPARE(ui.lastMessage().icon, VyrUiService::Icon::Information);
    QCOMPARE(ui.lastMessage().text, "Edid saved to " + saveAs);
    const QByteArray file = VyrTest::readFile(saveAs);
    QCOMPARE(file.size(), int(blocks) * 128);
    QCOMPARE(1 + quint8(file.at(126)), int(blocks));
}

void tst_VyrEdidViewPlugIn::newImageClearsTheLastMessage_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("note"); // a block added to the short read first
    QTest::newRow("load, another display") << "load" << false;
    QTest::newRow("load, another display, after a block note") << "load" << true;
    QTest::newRow("refresh of the device model") << "refresh" << false;
    QTest::newRow("load from a file") << "file" << false;
    QTest::newRow("another message shown since") << "other" << false;
}

// What the view page said of a short read (the bytes the display gave, or a block edit on them)
// goes from the status bar when the next image arrives: another display viewed, the device model
// rebuilt, a file loaded. A message shown since by someone else stays.
void tst_VyrEdidViewPlugIn::newImageClearsTheLastMessage()
{
    QFETCH(QString, way);
    QFETCH(bool, note);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray whole = VyrTest::readSample(QStringLiteral("cta-basic-dela0a4-1.bin"));
    Workspace w(displaysMachine(
        dir, {{QStringLiteral("Short"), whole.left(200)}, {QStringLiteral("Whole"), whole}}));
    w.bind();
    VyrTest::RecordingUiService ui;
    VyrTest::ScriptedChooser chooser;
    QVERIFY(w.pick(QStringLiteral("Short (0)")));
    QVERIFY(w.click(QStringLiteral("View")));
    QVERIFY(w.statusBar.currentMessage().startsWith(QLatin1String("The display gave 200 bytes")));
    if (note) {
        chooser.answer(QStringLiteral("EDID CEA Ext Block"));
        w.plugin->viewForm()->rootItem()->addButton()->click();
        QCoreApplication::processEvents();
        QVERIFY(w.statusBar.currentMessage().startsWith(
            QLatin1String("The first block now announces")));
    }
    QString kept;
    if (way == QLatin1String("other")) {
        w.plugin->viewAction()->trigger();
        kept = QStringLiteral("Edid Viewer");
    }

    QVERIFY(w.click(QStringLiteral("Load")));
    if (way == QLatin1String("refresh")) {
        w.model.manager()->Refresh(false);
        QCOMPARE(w.statusBar.currentMessage(), kept);
    }
    if (way == QLatin1String("file")) {
        const QString file = dir.filePath(QStringLiteral("whole.bin"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(whole);
        out.close();
        w.plugin->loadForm()->onLoadOptionChanged(false);
        w.plugin->loadForm()
            ->findChild<QLineEdit *>(QStringLiteral("lineEditFileName"))
            ->setText(file);
    } else {
        QVERIFY(w.pick(QStringLiteral("Whole (1)")));
    }
    QVERIFY(w.click(QStringLiteral("View")));
    QCOMPARE(w.plugin->viewForm()->rootItem()->blockCount(), 2u);
    QCOMPARE(w.statusBar.currentMessage(), kept);
}

// Why an edit was refused goes to the status bar for a few seconds and to the log, where it reads
// whole: in a narrow window the status bar cuts a long reason short.
void tst_VyrEdidViewPlugIn::refusedAddIsLogged()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray image = VyrTest::ceaDataBlockPastTimingsImage();
    Workspace w(displaysMachine(dir, {{QStringLiteral("Past"), image}}));
    w.bind();
    VyrTest::RecordingUiService ui;
    VyrTest::ScriptedChooser chooser;
    QVERIFY(w.pick(QStringLiteral("Past (0)")));
    QVERIFY(w.click(QStringLiteral("View")));
    w.logger.take();
    QTreeWidget *tree = w.plugin->viewForm()->tree();
    QTreeWidgetItem *blocks = findItem(tree, QStringLiteral("Data Blocks"));
    QVERIFY(blocks);
    QWidget *action = tree->itemWidget(blocks, VyrEdidColumn::Action);
    auto *add = action ? action->findChild<QAbstractButton *>() : nullptr;
    QVERIFY(add);
    chooser.answer(QStringLiteral("Audio Data Block"));
    add->click();
    QCoreApplication::processEvents();
    const QString why = QStringLiteral(
        "New data block refused: bytes 56-58 of the CEA extension hold data that no row shows "
        "(Start of Timing Data 3B); they are kept, and what followed them would be read as their "
        "part");
    QCOMPARE(w.statusBar.currentMessage(), why);
    QCOMPARE(w.logger.take().filter(why).size(), 1);
    QVERIFY(ui.statusMessages().isEmpty());
    QCOMPARE(w.plugin->viewForm()->rootItem()->blockCount(), 2u);
}

void tst_VyrEdidViewPlugIn::statusNoteKeepsTheDirection_data()
{
    QTest::addColumn<bool>("refusal"); // else a note on the image
    QTest::newRow("an edit refused") << true;
    QTest::newRow("a note on the image") << false;
}

// A refusal quotes what was typed: an override in it would turn the words after it around in the
// status bar. The log keeps the text as given (its window shows it safely); a note on the image
// still goes from the status bar when the next image arrives.
void tst_VyrEdidViewPlugIn::statusNoteKeepsTheDirection()
{
    QFETCH(bool, refusal);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray whole = VyrTest::readSample(QStringLiteral("cta-basic-dela0a4-1.bin"));
    Workspace w(displaysMachine(dir, {{QStringLiteral("Whole"), whole}}));
    w.bind();
    w.logger.take();
    VyrEdidInfoTree *tree = w.plugin->viewForm()->tree();
    const QString text =
        QStringLiteral("Manufacturer: 'a\u202Ebc' refused; it takes 3 letters A-Z");
    if (refusal)
        VyrEdidInfoTree::tellRefusalIn(tree, text);
    else
        tree->tellImageNote(text);
    QCOMPARE(w.statusBar.currentMessage(),
             QStringLiteral("Manufacturer: 'a\uFFFDbc' refused; it takes 3 letters A-Z"));
    QCOMPARE(w.logger.take().filter(text).size(), 1);
    if (refusal)
        return;
    QVERIFY(w.pick(QStringLiteral("Whole (0)")));
    QVERIFY(w.click(QStringLiteral("View")));
    QCOMPARE(w.statusBar.currentMessage(), QString());
}

void tst_VyrEdidViewPlugIn::withoutModelOrPageStack()
{
    // No device plug-in: the forms stay empty, the pages still work.
    {
        Workspace w;
        VyrTest::RecordingUiService ui;
        w.plugin->setSystemManager(nullptr);
        QCOMPARE(w.plugin->deviceManager(), nullptr);
        QCOMPARE(w.plugin->loadForm()->deviceSelectWidget()->tree()->topLevelItemCount(), 0);
        w.plugin->onNext();
        w.plugin->onFinish();
        QCOMPARE(w.plugin->pageIndex(), 0);
        QCOMPARE(ui.messages().size(), 2);
    }
    // No page stack: the action and the menu, but no pages; nothing fails.
    Workspace w(QStringLiteral("devicetree.json"), false);
    QVERIFY(w.plugin->viewAction());
    QCOMPARE(w.pluginMenu.actions().size(), 1);
    QVERIFY(!w.plugin->loadForm());
    w.bind();
    w.plugin->onNext();
    w.plugin->onFinish();
    w.plugin->viewAction()->trigger();
    QCOMPARE(w.statusBar.currentMessage(), QStringLiteral("Edid Viewer"));
    w.model.manager()->Refresh(false);
    QCOMPARE(w.plugin->pageIndex(), 0);
}

QTEST_MAIN(tst_VyrEdidViewPlugIn)
#include "tst_vyredidviewplugin.moc"
