// The application settings dialog as the main window builds and runs it, with the
// fixture plug-ins loaded (each adds a tree item "Fixture <name>" and a page). The
// dialog runs modally; VyrTest::ModalBoxCloser works with it from a timer and then
// accepts or rejects it.
#include "appsettingsdialog.h"
#include "boxreach.h"
#include "connectwarninghandler.h"
#include "fifohangguard.h"
#include "fixturecallsink.h"
#include "lockholder.h"
#include "mainwindow.h"
#include "modalboxcloser.h"
#include "recordinguiservice.h"
#include "settingsfault.h"
#include "testskip.h"
#include "userinput.h"
#include "vyrapplicationlogger.h"
#include "vyrbrellixapimanager.h"
#include "vyrinisettings.h"
#include "vyrinitext.h"
#include "vyrscreenroom.h"
#include "vyrtestutil.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <functional>

static const QStringList LogBoxTexts = {
    "Report App Info Log",    "Report App Warnings",     "Report App Errors",
    "Report App Test Values", "Report App Network Info", "Report App Network Fail",
    "Report Performance Log",
};

static QString iniPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/vyredidutility.ini");
}

static QString registerAccessPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/VyrPell.ini");
}

static void removeSettingsFile(const QString &path)
{
    QFile::remove(path);
}

// What the file at path holds under key, read from the file.
static QVariant storedValue(const QString &path, const QString &key)
{
    return vyrIniValues(VyrTest::readFile(path)).value(key);
}

static QAbstractButton *buttonWithText(const QWidget *root, const QString &text)
{
    const QList<QAbstractButton *> buttons = root->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// The ticked log boxes as a mask, bit i for LogBoxTexts[i].
static quint32 tickedBoxes(const QWidget *root)
{
    quint32 ticked = 0;
    for (int i = 0; i < LogBoxTexts.size(); ++i) {
        const QAbstractButton *box = buttonWithText(root, LogBoxTexts.at(i));
        if (box && box->isChecked())
            ticked |= 1u << i;
    }
    return ticked;
}

static QTreeWidgetItem *treeItem(QTreeWidget *tree, const QString &text)
{
    const QList<QTreeWidgetItem *> items =
        tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return items.isEmpty() ? nullptr : items.first();
}

// Selects the tree item with text as a user does, with a click on it.
static void selectItem(QTreeWidget *tree, const QString &text)
{
    QTreeWidgetItem *item = treeItem(tree, text);
    QVERIFY2(item, qPrintable(text));
    tree->scrollToItem(item);
    // On the part of the item in view: a tree narrower than its items scrolls them across.
    const QRect shown = tree->visualItemRect(item) & tree->viewport()->rect();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, shown.center());
}

class tst_AppSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void firstRunAndCancel();
    void storedValuesShown_data();
    void storedValuesShown();
    void acceptStoresAndApplies();
    void failedSaveReported_data();
    void failedSaveReported();
    void okKeepsOutAWriterInTheGap_data();
    void okKeepsOutAWriterInTheGap();
    void okWaitsForItsLocksOnce();
    void deviceFileAtTheLimit_data();
    void deviceFileAtTheLimit();
    void extraSettingRows();

private:
    // Opens the dialog through the settings menu of window; work runs while it is up,
    // then the dialog is accepted or rejected unless work closed it.
    void runDialog(MainWindow &window, bool accept,
                   const std::function<void(AppSettingsDialog *)> &work);

    QStringList m_calls;
};

void tst_AppSettings::initTestCase()
{
    VyrTest::installConnectWarningHandler();
    SettingsFault::releaseLeftovers(QCoreApplication::applicationDirPath());
    QVERIFY2(QFile::exists(QCoreApplication::applicationDirPath() + "/plugins/readme.txt"),
             "the fixture plugins folder is missing");
}

void tst_AppSettings::init()
{
    removeSettingsFile(iniPath());
    removeSettingsFile(registerAccessPath());
    m_calls.clear();
}

void tst_AppSettings::runDialog(MainWindow &window, bool accept,
                                const std::function<void(AppSettingsDialog *)> &work)
{
    if (window.plugins().isEmpty()) {
        window.appLogger()->AddLogger("zzFixtureCalls",
                                      QSharedPointer<VyrBaseLogger>(new FixtureCallSink(&m_calls)));
        QVERIFY(window.InitializeComponents(nullptr));
        QCOMPARE(window.plugins().size(), 3);
        m_calls.clear();
    }
    VyrTest::ModalBoxCloser closer;
    closer.setAcceptDialogs(accept);
    bool seen = false;
    closer.setHandler([&work, &seen](QWidget *box) {
        auto *dialog = qobject_cast<AppSettingsDialog *>(box);
        if (!dialog)
            return;
        seen = true;
        work(dialog);
    });
    window.workSpaceLayout()->settingsMenu->actions().at(0)->trigger();
    QVERIFY2(seen, "the settings dialog did not open");
}

void tst_AppSettings::firstRunAndCancel()
{
    MainWindow window({QStringLiteral("vyrpell")});
    runDialog(window, false, [](AppSettingsDialog *dialog) {
        QCOMPARE(dialog->objectName(), QStringLiteral("AppSettingsDialog"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Application Settings"));
        // The form's size where the screen holds it; within the screen's room where it does not,
        // with every button and every line of the page it opens on on the screen.
        const QRect room = vyrScreenRoom(dialog->screen());
        QCOMPARE(dialog->size(), QSize(860, 614).boundedTo(room.size()));
        const QStringList unreachable =
            VyrTest::unreachableParts(dialog, dialog->screen()->availableGeometry());
        QVERIFY2(unreachable.isEmpty(), qPrintable(unreachable.join(QStringLiteral("; "))));
        QVERIFY(dialog->isModal());
        const auto *splitter = dialog->findChild<QSplitter *>(QStringLiteral("splitter"));
        QVERIFY(splitter && splitter->orientation() == Qt::Horizontal);
        auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QVERIFY(buttons);
        QCOMPARE(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

        // The shell's branch first, then one item per plug-in in priority order.
        QTreeWidget *tree = dialog->settingTree();
        QCOMPARE(tree->objectName(), QStringLiteral("settingTree"));
        QVERIFY(tree->isHeaderHidden());
        QCOMPARE(tree->columnCount(), 1);
        QStringList topLevel;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            topLevel << tree->topLevelItem(i)->text(0);
        QCOMPARE(topLevel, QStringList({"Application Settings", "Fixture exporter",
                                        "Fixture viewer", "Fixture last"}));
        QCOMPARE(tree->topLevelItem(0)->childCount(), 1);
        QCOMPARE(tree->topLevelItem(0)->child(0)->text(0), QStringLiteral("General"));
        // The plug-ins' items are open to view.
        QVERIFY(tree->topLevelItem(1)->isExpanded());

        // The form's two empty pages, "General", then the plug-ins' pages; the dialog opens on
        // its first page, "General", chosen in the tree.
        QStackedWidget *pages = dialog->settingsStackedWidget();
        QCOMPARE(pages->objectName(), QStringLiteral("settingsStackedWidget"));
        QCOMPARE(pages->count(), 6);
        QCOMPARE(pages->widget(0)->objectName(), QStringLiteral("page"));
        QCOMPARE(pages->widget(1)->objectName(), QStringLiteral("page_2"));
        QCOMPARE(pages->currentIndex(), 2);
        QVERIFY(pages->currentWidget()->isVisible());
        QCOMPARE(tree->selectedItems(), QList<QTreeWidgetItem *>({treeItem(tree, "General")}));

        // Pages switch with the tree; the shell leaves the plug-ins' items to them.
        selectItem(tree, QStringLiteral("General"));
        QWidget *general = pages->widget(2);
        QCOMPARE(pages->currentWidget(), general);
        QVERIFY(general->isVisible());
        QCOMPARE(tickedBoxes(general), 0x7Fu);
        QVERIFY(buttonWithText(general, QStringLiteral("Brellix"))->isChecked());
        QVERIFY(!buttonWithText(general, QStringLiteral("Quarnib"))->isChecked());
        const auto *library = general->findChild<QGroupBox *>();
        QVERIFY(library);
        QCOMPARE(library->title(), QStringLiteral("Regist&ry access library"));

        selectItem(tree, QStringLiteral("Fixture viewer"));
        QCOMPARE(pages->currentIndex(), 4);
        selectItem(tree, QStringLiteral("Application Settings"));
        QCOMPARE(pages->currentIndex(), 4);
        selectItem(tree, QStringLiteral("General"));
        QCOMPARE(pages->currentIndex(), 2);

        // A change that Cancel throws away.
        VyrTest::clickButton(buttonWithText(general, QStringLiteral("Report App Errors")));
        VyrTest::clickButton(buttonWithText(general, QStringLiteral("Quarnib")));
    });

    QCOMPARE(m_calls,
             QStringList({"exporter: populateSettings VyrPell", "viewer: populateSettings VyrPell",
                          "last: populateSettings VyrPell"}));
    QVERIFY(!storedValue(iniPath(), QStringLiteral("applog/reports")).isValid());
    QVERIFY(!storedValue(iniPath(), QStringLiteral("brelli/api")).isValid());
    QVERIFY(!QFile::exists(registerAccessPath()));
    QCOMPARE(window.appLogger()->mask(), 0xFFFFFFFFu);
}

void tst_AppSettings::storedValuesShown_data()
{
    QTest::addColumn<QVariant>("reports");
    QTest::addColumn<QVariant>("shellLibrary");
    QTest::addColumn<QVariant>("deviceLibrary"); // in VyrPell.ini
    QTest::addColumn<quint32>("ticked");
    QTest::addColumn<bool>("quarnib");
    // What accepting the dialog unchanged writes back.
    QTest::addColumn<quint32>("reportsWritten");
    QTest::addColumn<QString>("libraryWritten");

    QTest::newRow("information and errors, brelli")
        << QVariant(5u) << QVariant("brelli") << QVariant() << 0x05u << false << 5u << "brelli";
    QTest::newRow("every bit, quarnib") << QVariant(0xFFFFFFFFu) << QVariant("quarnib")
                                        << QVariant() << 0x7Fu << true << 127u << "quarnib";
    QTest::newRow("nothing") << QVariant(0u) << QVariant() << QVariant() << 0u << false << 0u
                             << "brelli";
    QTest::newRow("network and performance") << QVariant(16u | 32u | 64u) << QVariant()
                                             << QVariant() << 0x70u << false << 112u << "brelli";
    QTest::newRow("not a number") << QVariant("abc") << QVariant() << QVariant() << 0u << false
                                  << 0u << "brelli";
    QTest::newRow("another letter case")
        << QVariant() << QVariant("Quarnib") << QVariant() << 0x7Fu << false << 127u << "brelli";
    // The device library's own file holds the choice in effect.
    QTest::newRow("device library's choice")
        << QVariant() << QVariant("brelli") << QVariant("quarnib") << 0x7Fu << true << 127u
        << "quarnib";
}

void tst_AppSettings::storedValuesShown()
{
    QFETCH(QVariant, reports);
    QFETCH(QVariant, shellLibrary);
    QFETCH(QVariant, deviceLibrary);
    QFETCH(quint32, ticked);
    QFETCH(bool, quarnib);
    QFETCH(quint32, reportsWritten);
    QFETCH(QString, libraryWritten);
    {
        QSettings shell(iniPath(), QSettings::IniFormat);
        if (reports.isValid())
            shell.setValue(QStringLiteral("applog/reports"), reports);
        if (shellLibrary.isValid())
            shell.setValue(QStringLiteral("brelli/api"), shellLibrary);
        if (deviceLibrary.isValid())
            QSettings(registerAccessPath(), QSettings::IniFormat)
                .setValue(QStringLiteral("brelli/api"), deviceLibrary);
    }

    MainWindow window({QStringLiteral("vyrpell")});
    runDialog(window, true, [&](AppSettingsDialog *dialog) {
        QCOMPARE(tickedBoxes(dialog), ticked);
        QCOMPARE(buttonWithText(dialog, QStringLiteral("Quarnib"))->isChecked(), quarnib);
        QCOMPARE(buttonWithText(dialog, QStringLiteral("Brellix"))->isChecked(), !quarnib);
    });

    QCOMPARE(storedValue(iniPath(), QStringLiteral("applog/reports")).toUInt(), reportsWritten);
    QCOMPARE(window.appLogger()->mask(), reportsWritten);
    QCOMPARE(storedValue(iniPath(), QStringLiteral("brelli/api")).toString(), libraryWritten);
    QCOMPARE(storedValue(registerAccessPath(), QStringLiteral("brelli/api")).toString(),
             libraryWritten);
}

void tst_AppSettings::acceptStoresAndApplies()
{
    MainWindow window({QStringLiteral("vyrpell")});
    runDialog(window, true, [](AppSettingsDialog *dialog) {
        selectItem(dialog->settingTree(), QStringLiteral("General"));
        VyrTest::clickButton(buttonWithText(dialog, QStringLiteral("Report App Warnings")));
        VyrTest::clickButton(buttonWithText(dialog, QStringLiteral("Quarnib")));
    });

    // Each plug-in stores its pages after the shell, in priority order.
    QCOMPARE(m_calls,
             QStringList({"exporter: populateSettings VyrPell", "viewer: populateSettings VyrPell",
                          "last: populateSettings VyrPell", "exporter: saveSettings VyrPell",
                          "viewer: saveSettings VyrPell", "last: saveSettings VyrPell"}));
    QCOMPARE(storedValue(iniPath(), QStringLiteral("applog/reports")).toUInt(), 125u);
    QCOMPARE(storedValue(iniPath(), QStringLiteral("brelli/api")).toString(),
             QStringLiteral("quarnib"));

    // The log drops warnings at once.
    QCOMPARE(window.appLogger()->mask(), 125u);
    window.appLogger()->PrintLog(AppLogWarning, QStringLiteral("a dropped warning"));
    window.appLogger()->PrintLog(AppLogError, QStringLiteral("a shown error"));
    const QString log = window.logWindow()->toPlainText();
    QVERIFY(!log.contains(QLatin1String("a dropped warning")));
    QVERIFY(log.contains(QLatin1String("]ERROR: a shown error")));

    // The register-access layer of the device library takes the choice.
    QCOMPARE(storedValue(registerAccessPath(), QStringLiteral("brelli/api")).toString(),
             QStringLiteral("quarnib"));
    QCOMPARE(VyrBrellixApiManager().GetApiType(), int(VyrBrellixApiManager::ApiQuarnib));

    // A second opening builds a new dialog showing what the first stored; the first
    // one is gone by then.
    QPointer<AppSettingsDialog> first = window.settingsDialog();
    QVERIFY(first);
    runDialog(window, false, [&first](AppSettingsDialog *dialog) {
        QVERIFY(!first);
        QCOMPARE(tickedBoxes(dialog), 0x7Du);
        QVERIFY(buttonWithText(dialog, QStringLiteral("Quarnib"))->isChecked());
    });
    QCOMPARE(window.findChildren<AppSettingsDialog *>().size(), 1);
}

void tst_AppSettings::failedSaveReported_data()
{
    QTest::addColumn<int>("fault");
    // The file name the fault is put in place of: a settings file or its lock file.
    QTest::addColumn<QString>("faultyFile");
    QTest::addColumn<QString>("reason"); // the reason the box gives for it
    // What the program's file holds after OK (0: it cannot be read), and what the device
    // library's file holds ("": it cannot be read).
    QTest::addColumn<quint32>("reportsStored");
    QTest::addColumn<QString>("libraryStored");
    // The log boxes the dialog shows when it opens again; it shows "Brellix", the choice
    // stored before, in every row.
    QTest::addColumn<quint32>("ticked");

    const QString ini = QStringLiteral("vyredidutility.ini");
    const QString deviceIni = QStringLiteral("VyrPell.ini");
    // Before each row the program's file holds information and errors (5), the device
    // library's file "brelli"; OK is pressed with warnings ticked (7) and Quarnib chosen.
    const QString noSpace = QStringLiteral("could not be written: No space left on device");
    QTest::newRow("program's file a folder")
        << int(SettingsFault::Folder) << ini << "is a directory, not a file" << 0u << "brelli"
        << 0x7Fu;
    QTest::newRow("program's file a FIFO")
        << int(SettingsFault::Fifo) << ini << "is a FIFO, not a regular file" << 0u << "brelli"
        << 0x7Fu;
    QTest::newRow("program's folder read-only")
        << int(SettingsFault::LockedFolder) << ini
        << "cannot be written in its folder: Operation not permitted" << 5u << "brelli" << 0x05u;
    // The file (some 7 KiB) does not fit into the one page left.
    QTest::newRow("program's file on a nearly full disk")
        << int(SettingsFault::NearlyFullDisk) << ini << noSpace << 5u << "brelli" << 0x05u;
    // The other values reach the program's file; the choice stays as stored before in both.
    QTest::newRow("device library's file a folder")
        << int(SettingsFault::Folder) << deviceIni << "is a directory, not a file" << 7u << ""
        << 0x07u;
    QTest::newRow("device library's file a FIFO")
        << int(SettingsFault::Fifo) << deviceIni << "is a FIFO, not a regular file" << 7u << ""
        << 0x07u;
    QTest::newRow("device library's file read-only")
        << int(SettingsFault::LockedFile) << deviceIni
        << "cannot be written: Operation not permitted" << 7u << "brelli" << 0x07u;
    // Its lock lies beside the file on the full disk (%target), where it cannot be made.
    QTest::newRow("device library's file on a full disk")
        << int(SettingsFault::FullDisk) << deviceIni
        << "could not be written: its lock file %target.lock cannot be made: No space left on "
           "device"
        << 7u << "brelli" << 0x07u;
    // A lock file in the way fails the write at once.
    const QString lockFile = QStringLiteral("could not be written: its lock file %1/%2.lock %3")
                                 .arg(QCoreApplication::applicationDirPath());
    const QString fifo = QStringLiteral("is a FIFO, not a regular file");
    const QString foreign = QStringLiteral("is held by process 4242 (vyrpell) on host elsewhere");
    QTest::newRow("program's file's lock a FIFO")
        << int(SettingsFault::Fifo) << ini + ".lock" << lockFile.arg(ini, fifo) << 5u << "brelli"
        << 0x05u;
    QTest::newRow("program's file's lock held on another host")
        << int(SettingsFault::ForeignLock) << ini + ".lock" << lockFile.arg(ini, foreign) << 5u
        << "brelli" << 0x05u;
    QTest::newRow("device library's file's lock a FIFO")
        << int(SettingsFault::Fifo) << deviceIni + ".lock" << lockFile.arg(deviceIni, fifo) << 7u
        << "brelli" << 0x07u;
    QTest::newRow("device library's file's lock held on another host")
        << int(SettingsFault::ForeignLock) << deviceIni + ".lock"
        << lockFile.arg(deviceIni, foreign) << 7u << "brelli" << 0x07u;
    // Waited for 1.5 s, not until it lets go.
    const QString qtLock = QStringLiteral("is held by %holder");
    QTest::newRow("program's file's lock held by another program of this host")
        << int(SettingsFault::QtLock) << ini + ".lock" << lockFile.arg(ini, qtLock) << 5u
        << "brelli" << 0x05u;
    QTest::newRow("device library's file's lock held by another program of this host")
        << int(SettingsFault::QtLock) << deviceIni + ".lock" << lockFile.arg(deviceIni, qtLock)
        << 7u << "brelli" << 0x07u;
    // Lock files that are no lock, looked at no further than a lock can be long.
    const QString zeros = QStringLiteral("is 8388608 bytes, more than the 4096 allowed");
    const QString dangling = QStringLiteral("is a symbolic link to %1/%2.lock.gone, which is not "
                                            "there")
                                 .arg(QCoreApplication::applicationDirPath());
    const QString link = QStringLiteral("is a symbolic link to /proc/sys/vm/drop_caches, which a "
                                        "lock file is never taken through");
    QTest::newRow("program's file's lock 8 MiB of zeros")
        << int(SettingsFault::Zeros) << ini + ".lock" << lockFile.arg(ini, zeros) << 5u << "brelli"
        << 0x05u;
    QTest::newRow("program's file's lock a link to nothing")
        << int(SettingsFault::DanglingLink) << ini + ".lock" << lockFile.arg(ini, dangling.arg(ini))
        << 5u << "brelli" << 0x05u;
    QTest::newRow("program's file's lock a link to a file")
        << int(SettingsFault::Unreadable) << ini + ".lock" << lockFile.arg(ini, link) << 5u
        << "brelli" << 0x05u;
    QTest::newRow("device library's file's lock 8 MiB of zeros")
        << int(SettingsFault::Zeros) << deviceIni + ".lock" << lockFile.arg(deviceIni, zeros) << 7u
        << "brelli" << 0x07u;
    QTest::newRow("device library's file's lock a link to nothing")
        << int(SettingsFault::DanglingLink) << deviceIni + ".lock"
        << lockFile.arg(deviceIni, dangling.arg(deviceIni)) << 7u << "brelli" << 0x07u;
    QTest::newRow("device library's file's lock a link to a file")
        << int(SettingsFault::Unreadable) << deviceIni + ".lock" << lockFile.arg(deviceIni, link)
        << 7u << "brelli" << 0x07u;
}

void tst_AppSettings::failedSaveReported()
{
    QFETCH(int, fault);
    QFETCH(QString, faultyFile);
    QFETCH(QString, reason);
    QFETCH(quint32, reportsStored);
    QFETCH(QString, libraryStored);
    QFETCH(quint32, ticked);
    const QString faultyPath =
        QCoreApplication::applicationDirPath() + QLatin1Char('/') + faultyFile;
    // The settings file the fault keeps from being written.
    QString failedPath = faultyPath;
    failedPath.remove(QRegularExpression(QStringLiteral("\\.lock$")));
    const auto kind = static_cast<SettingsFault::Kind>(fault);
    {
        // The program's file as after some use: 166 keys, some 7 KiB.
        QSettings program(iniPath(), QSettings::IniFormat);
        program.setValue(QStringLiteral("applog/reports"), 5u);
        for (int i = 0; i < 165; ++i)
            program.setValue(QStringLiteral("fixture%1/key%2").arg(i % 3).arg(i),
                             QStringLiteral("a value some thirty characters long"));
    }
    QSettings(registerAccessPath(), QSettings::IniFormat)
        .setValue(QStringLiteral("brelli/api"), QStringLiteral("brelli"));
    if ((kind == SettingsFault::Folder || kind == SettingsFault::Fifo) && faultyPath == failedPath)
        removeSettingsFile(faultyPath);
    const QByteArray failedBefore = VyrTest::readFile(failedPath);
    SettingsFault settingsFault(kind, faultyPath);
    // What the files hold after the failed OK.
    const auto filesHoldWhatWasStored = [&] {
        if (QFileInfo(iniPath()).isFile()) {
            QCOMPARE(storedValue(iniPath(), QStringLiteral("applog/reports")).toUInt(),
                     reportsStored);
            // The choice went back to what it was: none.
            QVERIFY(!storedValue(iniPath(), QStringLiteral("brelli/api")).isValid());
        }
        if (QFileInfo(registerAccessPath()).isFile()) {
            QCOMPARE(storedValue(registerAccessPath(), QStringLiteral("brelli/api")).toString(),
                     libraryStored);
            // The device library takes what the dialog shows.
            QCOMPARE(VyrBrellixApiManager().GetApiType(),
                     int(VyrBrellixApiManager::ApiDeviceHelper));
        }
    };
    if (!settingsFault.error().isEmpty())
        VYR_SKIP(qPrintable(settingsFault.error()));
    reason.replace(QLatin1String("%holder"), settingsFault.holder())
        .replace(QLatin1String("%target"), QFileInfo(faultyPath).symLinkTarget());
    // Opening a FIFO would wait for a writer for good.
    VyrTest::FifoHangGuard watchdog({faultyPath}, 20000);
    VyrTest::RecordingUiService ui;
    // OK with warnings ticked and Quarnib chosen.
    const auto changeAndAccept = [](AppSettingsDialog *dialog) {
        selectItem(dialog->settingTree(), QStringLiteral("General"));
        QWidget *general = dialog->settingsStackedWidget()->currentWidget();
        for (const QString &box : LogBoxTexts.mid(0, 3)) {
            if (!buttonWithText(general, box)->isChecked())
                VyrTest::clickButton(buttonWithText(general, box));
        }
        for (const QString &box : LogBoxTexts.mid(3)) {
            if (buttonWithText(general, box)->isChecked())
                VyrTest::clickButton(buttonWithText(general, box));
        }
        VyrTest::clickButton(buttonWithText(general, QStringLiteral("Quarnib")));
    };
    {
        MainWindow window({QStringLiteral("vyrpell")});
        runDialog(window, true, changeAndAccept);
        QCOMPARE(m_calls.filter(QStringLiteral("saveSettings")).size(), 3);
        // When the program's file refused the values, every plug-in read its settings
        // again after it had stored them, so none keeps applying what was not stored.
        if (failedPath == iniPath()) {
            QCOMPARE(m_calls.mid(m_calls.indexOf("last: saveSettings VyrPell") + 1),
                     QStringList({"exporter: SetSettings stores", "viewer: SetSettings stores",
                                  "last: SetSettings stores"}));
        } else {
            QVERIFY(m_calls.filter(QStringLiteral("SetSettings")).isEmpty());
        }

        // One box, naming the file and the reason.
        QCOMPARE(ui.messages().size(), 1);
        QCOMPARE(ui.lastMessage().icon, VyrUiService::Icon::Warning);
        QCOMPARE(ui.lastMessage().title, QStringLiteral("Settings not saved"));
        QCOMPARE(ui.lastMessage().informativeText, failedPath + QLatin1Char(' ') + reason);
        QVERIFY(window.logWindow()->toPlainText().contains(failedPath + QLatin1Char(' ') + reason));

        // The dialog shows what the files hold, and the log applies it.
        runDialog(window, false, [&](AppSettingsDialog *dialog) {
            QCOMPARE(tickedBoxes(dialog), ticked);
            QVERIFY(buttonWithText(dialog, QStringLiteral("Brellix"))->isChecked());
        });
        QCOMPARE(window.appLogger()->mask() & 0x7Fu, ticked);
        QCOMPARE(ui.messages().size(), 1);
        // The file that was not written holds what it held, byte for byte.
        if (!failedBefore.isNull())
            QCOMPARE(VyrTest::readFile(failedPath), failedBefore);
        filesHoldWhatWasStored();
        if (QTest::currentTestFailed())
            return;

        if (settingsFault.releasable()) {
            // The same OK once the cause is gone stores everything and says nothing.
            settingsFault.release();
            runDialog(window, true, changeAndAccept);
            QCOMPARE(ui.messages().size(), 1);
            QCOMPARE(storedValue(iniPath(), QStringLiteral("applog/reports")).toUInt(), 7u);
            QCOMPARE(storedValue(iniPath(), QStringLiteral("brelli/api")).toString(),
                     QStringLiteral("quarnib"));
            QCOMPARE(storedValue(registerAccessPath(), QStringLiteral("brelli/api")).toString(),
                     QStringLiteral("quarnib"));
            runDialog(window, false, [&](AppSettingsDialog *dialog) {
                QCOMPARE(tickedBoxes(dialog), 0x07u);
                QVERIFY(buttonWithText(dialog, QStringLiteral("Quarnib"))->isChecked());
            });
            QCOMPARE(window.appLogger()->mask() & 0x7Fu, 0x07u);
        }
    }
    QVERIFY2(!watchdog.fired(), "the program waited on the FIFO");
    // Nothing half-written beside the files, but for the fault itself.
    QStringList beside =
        QDir(QCoreApplication::applicationDirPath())
            .entryList({"vyredidutility.ini?*", "VyrPell.ini?*"}, QDir::AllEntries | QDir::System);
    beside.removeAll(faultyFile);
    QCOMPARE(beside, QStringList());
    // Nor did the window write at exit what it was refused.
    if (!settingsFault.releasable())
        filesHoldWhatWasStored();
}

void tst_AppSettings::okKeepsOutAWriterInTheGap_data()
{
    VyrTest::addAfterOursRows();
}

// Another program that takes the program's settings file's lock with Qt's own QLockFile, or
// puts a FIFO there, as soon as the OK's own lock goes finds the values stored already: OK
// holds one lock from before it reads the file until the new one is in place, then ends and
// says nothing.
void tst_AppSettings::okKeepsOutAWriterInTheGap()
{
    QFETCH(int, mode);
    const bool fifo = mode == int(VyrTest::LockHolder::Mode::FifoAfterOurs);
    const QString lockPath = iniPath() + QStringLiteral(".lock");
    VyrTest::RecordingUiService ui;
    MainWindow window({QStringLiteral("vyrpell")});
    // The OK cannot run on a thread of its own: the other gives up by itself after 10 s (and
    // opens its FIFO from both ends), so an OK that waits for it ends late, not never.
    VyrTest::LockHolder other(lockPath, VyrTest::LockHolder::Mode(mode), iniPath(), 10000);
    QVERIFY(other.watching());
    runDialog(window, true, [](AppSettingsDialog *dialog) {
        selectItem(dialog->settingTree(), QStringLiteral("General"));
        VyrTest::clickButton(buttonWithText(dialog->settingsStackedWidget()->currentWidget(),
                                            QStringLiteral("Report App Warnings")));
    });
    QVERIFY(other.held());
    // OK made the lock file once: it let it go only once the new file was in place.
    QCOMPARE(other.madeBefore(), 1);
    QCOMPARE(storedValue(iniPath(), QStringLiteral("applog/reports")).toUInt(), 125u);
    if (!fifo) {
        QCOMPARE(
            vyrIniValues(other.readWhenTaken()).value(QStringLiteral("applog/reports")).toUInt(),
            125u);
    }
    QVERIFY2(other.letGo(), "the OK waited for the other's lock or FIFO");
    QVERIFY(ui.messages().isEmpty());
    QCOMPARE(window.appLogger()->mask() & 0x7Fu, 125u);
}

// The device library's file's lock is held by another program for the whole OK, and another
// takes the program's file's lock as soon as the OK's own goes: the OK waits for the locks of
// its files 1.5 s in all, so the program's file, which cannot take back the choice stored
// before, keeps the new one, and the box says that the two files disagree.
void tst_AppSettings::okWaitsForItsLocksOnce()
{
    QSettings(registerAccessPath(), QSettings::IniFormat)
        .setValue(QStringLiteral("brelli/api"), QStringLiteral("brelli"));
    SettingsFault deviceLock(SettingsFault::QtLock, registerAccessPath() + QStringLiteral(".lock"));
    QVERIFY2(deviceLock.error().isEmpty(), qPrintable(deviceLock.error()));
    VyrTest::RecordingUiService ui;
    MainWindow window({QStringLiteral("vyrpell")});
    // It holds the program's file's lock until the OK, taking the choice back, has looked at it
    // once, when the OK's wait has run out already (the device library's file's lock took it
    // whole): an OK that waited for it on its own would look again, find it gone and take the
    // choice back.
    VyrTest::LockHolder other(iniPath() + QStringLiteral(".lock"),
                              VyrTest::LockHolder::Mode::AfterOurs, iniPath(), 20000,
                              VyrTest::LockHolder::Until::LookedAt);
    QVERIFY(other.watching());
    runDialog(window, true, [](AppSettingsDialog *dialog) {
        selectItem(dialog->settingTree(), QStringLiteral("General"));
        VyrTest::clickButton(buttonWithText(dialog->settingsStackedWidget()->currentWidget(),
                                            QStringLiteral("Quarnib")));
    });
    QVERIFY(other.held());
    QVERIFY2(other.lookedAt(), "the OK did not look at the program's file's lock");

    QCOMPARE(ui.messages().size(), 1);
    QCOMPARE(ui.lastMessage().text,
             QStringLiteral("The register-access library was not saved in VyrPell.ini, which "
                            "keeps the one stored before, and vyredidutility.ini still holds the "
                            "new one: the two files disagree."));
    const QString held =
        QStringLiteral("%1 could not be written: its lock file %1.lock is held by %2");
    QCOMPARE(ui.lastMessage().informativeText,
             held.arg(registerAccessPath(), deviceLock.holder()) + QLatin1Char('\n')
                 + held.arg(iniPath(), other.text())
                 + QStringLiteral("; it still holds the new choice"));
    QCOMPARE(storedValue(iniPath(), QStringLiteral("brelli/api")).toString(),
             QStringLiteral("quarnib"));
    QCOMPARE(storedValue(registerAccessPath(), QStringLiteral("brelli/api")).toString(),
             QStringLiteral("brelli"));
    QVERIFY(other.letGo());
}

void tst_AppSettings::deviceFileAtTheLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("read");

    QTest::newRow("exactly the limit") << VyrSettingsFileLimit << true;
    QTest::newRow("a byte over the limit") << VyrSettingsFileLimit + 1 << false;
}

// The device library's file, choosing Quarnib, is read when it is no larger than the settings
// files are read. One a byte larger is not read (the dialog and the device library take the
// default), said once however often the dialog opens, and OK does not replace it.
void tst_AppSettings::deviceFileAtTheLimit()
{
    QFETCH(qint64, size);
    QFETCH(bool, read);
    const QByteArray text = VyrTest::iniTextOfSize("[brelli]\napi=quarnib\n", size);
    {
        QFile file(registerAccessPath());
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
    }
    const QString passedOver = QStringLiteral("Settings file %1 is %2 bytes, more than the %3 "
                                              "allowed: not read")
                                   .arg(registerAccessPath())
                                   .arg(size)
                                   .arg(VyrSettingsFileLimit);
    VyrTest::RecordingUiService ui;
    MainWindow window({QStringLiteral("vyrpell")});
    for (const bool accept : {false, true}) {
        runDialog(window, accept, [read](AppSettingsDialog *dialog) {
            QCOMPARE(buttonWithText(dialog, QStringLiteral("Quarnib"))->isChecked(), read);
            QCOMPARE(buttonWithText(dialog, QStringLiteral("Brellix"))->isChecked(), !read);
        });
    }
    QCOMPARE(VyrBrellixApiManager().GetApiType(),
             int(read ? VyrBrellixApiManager::ApiQuarnib : VyrBrellixApiManager::ApiDeviceHelper));
    const QString log = window.logWindow()->toPlainText();
    QCOMPARE(log.count(passedOver), read ? 0 : 1);
    QVERIFY(VyrTest::readFile(registerAccessPath()) == text);
    if (read) {
        QCOMPARE(ui.messages().size(), 0);
        return;
    }
    QCOMPARE(ui.messages().size(), 1);
    QCOMPARE(ui.lastMessage().informativeText,
             QStringLiteral("%1 is %2 bytes, more than the %3 allowed")
                 .arg(registerAccessPath())
                 .arg(size)
                 .arg(VyrSettingsFileLimit));
}

void tst_AppSettings::extraSettingRows()
{
    MainWindow window({QStringLiteral("vyrpell")});
    QHash<QString, QString> &extra = *window.workSpaceLayout()->extraSettings;
    extra.insert(QStringLiteral("Dump folder"), QStringLiteral("/tmp/dumps"));
    extra.insert(QStringLiteral("Retries"), QStringLiteral("3"));
    // A name from the settings file is shown as it is, never as markup, and an override in it
    // turns no words around.
    extra.insert(QStringLiteral("<b>Bold</b><img src='/tmp/x.fifo'>"), QStringLiteral("on"));
    extra.insert(QStringLiteral("a\u202Eb"), QStringLiteral("turned"));
    QHash<QString, QString> shownRows = extra;
    shownRows.insert(QStringLiteral("a\uFFFDb"), shownRows.take(QStringLiteral("a\u202Eb")));

    // Rows from grid row 5 on, a label beside a line edit with the value. An edit
    // that Cancel throws away.
    runDialog(window, false, [&shownRows](AppSettingsDialog *dialog) {
        selectItem(dialog->settingTree(), QStringLiteral("General"));
        QWidget *general = dialog->settingsStackedWidget()->currentWidget();
        auto *grid = qobject_cast<QGridLayout *>(general->layout());
        QVERIFY(grid);
        QCOMPARE(grid->rowCount(), 9);
        QHash<QString, QString> shown;
        for (int row = 5; row < 9; ++row) {
            auto *label = qobject_cast<QLabel *>(grid->itemAtPosition(row, 0)->widget());
            auto *edit = qobject_cast<QLineEdit *>(grid->itemAtPosition(row, 1)->widget());
            QVERIFY(label && edit);
            QCOMPARE(label->buddy(), edit);
            QCOMPARE(label->textFormat(), Qt::PlainText);
            shown.insert(label->text(), edit->text());
        }
        QCOMPARE(shown, shownRows);
        auto *retries = qobject_cast<QLineEdit *>(VyrTest::formField(general, "Retries"));
        QVERIFY(retries);
        retries->selectAll();
        QTest::keyClicks(retries, QStringLiteral("9"));
    });
    QCOMPARE(extra.value(QStringLiteral("Retries")), QStringLiteral("3"));

    // Return in a row's line edit accepts the dialog, and the edit reaches the table.
    runDialog(window, false, [](AppSettingsDialog *dialog) {
        selectItem(dialog->settingTree(), QStringLiteral("General"));
        QWidget *general = dialog->settingsStackedWidget()->currentWidget();
        auto *retries = qobject_cast<QLineEdit *>(VyrTest::formField(general, "Retries"));
        QVERIFY(retries);
        VyrTest::typeAndConfirm(retries, QStringLiteral("5"));
        QVERIFY(!dialog->isVisible());
    });
    QCOMPARE(extra.value(QStringLiteral("Retries")), QStringLiteral("5"));
    QCOMPARE(extra.value(QStringLiteral("Dump folder")), QStringLiteral("/tmp/dumps"));
}

QTEST_MAIN(tst_AppSettings)
#include "tst_appsettings.moc"
