// The plug-in information dialog on records built here (a root object stands for a
// loaded plug-in); the list as the main window hands it over is tested in
// tst_mainwindow. Run at every screen size: the dialog fits each of them.
#include "boxreach.h"
#include "connectwarninghandler.h"
#include "modalboxcloser.h"
#include "plugininfo.h"
#include "plugininfodlg.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <memory>
#include <vector>

// Plug-in records as the main window keeps them, without loading anything.
class PluginRecords
{
public:
    // One record per name; an empty name gives a record without root object.
    explicit PluginRecords(const QStringList &names)
    {
        for (const QString &name : names) {
            auto *plugin = new PluginInfo(QStringLiteral("/plugins/") + name, name);
            plugin->item->keepLoaded();
            if (!name.isEmpty()) {
                m_roots.push_back(std::make_unique<QObject>());
                plugin->item->rootObject = m_roots.back().get();
            }
            m_list.append(plugin);
        }
    }
    ~PluginRecords() { qDeleteAll(m_list); }

    PluginRecords(const PluginRecords &) = delete;
    PluginRecords &operator=(const PluginRecords &) = delete;

    QList<PluginInfo *> &list() { return m_list; }

private:
    QList<PluginInfo *> m_list;
    std::vector<std::unique_ptr<QObject>> m_roots;
};

static QStringList rows(const PluginInfoDlg &dialog)
{
    const QTreeWidget *tree = dialog.findChild<QTreeWidget *>();
    QStringList texts;
    for (int i = 0; tree && i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = tree->topLevelItem(i);
        texts << item->text(0);
        if (item->childCount() != 0 || !item->icon(0).isNull())
            texts << QStringLiteral("(children or icon)");
    }
    return texts;
}

class tst_PluginInfoDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VyrTest::installConnectWarningHandler(); }

    void layoutAndRows();
    void emptyList();
    void keyOrButtonCloses_data();
    void keyOrButtonCloses();
    void fitsTheScreen_data();
    void fitsTheScreen();
};

void tst_PluginInfoDlg::layoutAndRows()
{
    // List order is kept; null records and records without root object add no row.
    PluginRecords records({"libbridge.so", "", "libview.so"});
    records.list().insert(1, nullptr);
    PluginInfoDlg dialog(QStringLiteral("/opt/vyr/plugins"), records.list());
    QCOMPARE(rows(dialog), QStringList({"libbridge.so", "libview.so"}));
    dialog.populateTreeWidget(nullptr, QStringLiteral("ignored"));
    QCOMPARE(rows(dialog).size(), 2);

    QCOMPARE(dialog.windowTitle(), QStringLiteral("Plugin Information"));
    const auto *label = dialog.findChild<QLabel *>();
    QVERIFY(label && label->text().contains(QLatin1String("/opt/vyr/plugins")));
    QCOMPARE(label->textFormat(), Qt::PlainText);
    const auto *tree = dialog.findChild<QTreeWidget *>();
    QVERIFY(tree->isHeaderHidden());
    QCOMPARE(tree->columnCount(), 1);
    QCOMPARE(tree->selectionMode(), QAbstractItemView::NoSelection);
    QVERIFY(!tree->alternatingRowColors());
    const auto *ok = dialog.findChild<QPushButton *>();
    QVERIFY(ok && ok->isDefault());
    QCOMPARE(ok->text(), QStringLiteral("OK"));

    // The button sits centred below the list.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(ok->geometry().top() > tree->geometry().bottom());
    QVERIFY(qAbs(ok->geometry().center().x() - tree->geometry().center().x()) <= 1);
}

void tst_PluginInfoDlg::emptyList()
{
    PluginInfoDlg dialog(QStringLiteral("/opt/vyr/plugins"), {});
    QVERIFY(rows(dialog).isEmpty());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.findChild<QTreeWidget *>()->isVisible());
    QVERIFY(dialog.findChild<QPushButton *>()->isVisible());
}

void tst_PluginInfoDlg::keyOrButtonCloses_data()
{
    QTest::addColumn<int>("key"); // 0: a click on "OK"

    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("OK") << 0;
}

void tst_PluginInfoDlg::keyOrButtonCloses()
{
    QFETCH(int, key);
    PluginRecords records({"libbridge.so"});
    PluginInfoDlg dialog(QStringLiteral("/opt/vyr/plugins"), records.list());

    VyrTest::ModalBoxCloser closer;
    bool closedByUser = false;
    closer.setHandler([key, &closedByUser](QWidget *box) {
        if (key == 0) {
            QTest::mouseClick(box->findChild<QPushButton *>(), Qt::LeftButton);
        } else {
            // The key goes where the user's would: to the widget that has the focus.
            QWidget *target = box->focusWidget() ? box->focusWidget() : box;
            QTest::keyClick(target, Qt::Key(key));
        }
        closedByUser = !box->isVisible();
    });
    dialog.exec();
    QCOMPARE(closer.boxes().size(), 1);
    QVERIFY(closedByUser);
}

void tst_PluginInfoDlg::fitsTheScreen_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("names");
    // The folder and the names as the dialog shows them.
    QTest::addColumn<QString>("shownFolder");
    QTest::addColumn<QStringList>("shownNames");

    const QStringList ours({"libvyrdriverbridge.so", "libvyredidview.so"});
    QTest::newRow("a short folder")
        << QStringLiteral("/opt/vyr/plugins") << ours << QStringLiteral("/opt/vyr/plugins") << ours;
    // Each name wider than the largest screen, with no place to break a line but the slashes.
    const QString deep = QStringLiteral("/tmp/deep/%1/%2/%3/app/plugins")
                             .arg(QString(250, QLatin1Char('a')), QString(250, QLatin1Char('b')),
                                  QString(250, QLatin1Char('c')));
    QTest::newRow("folder names of 250 characters") << deep << ours << deep << ours;
    // Folder names of 80 CJK characters each (240 bytes), and a plug-in named so.
    QString cjk = QStringLiteral("/tmp");
    for (int i = 0; i < 8; ++i)
        cjk += QLatin1Char('/') + QStringLiteral("显示驱动程序版本").repeated(10);
    const QStringList cjkNames(
        {QStringLiteral("lib%1.so").arg(QStringLiteral("插件").repeated(40)), ours.constLast()});
    QTest::newRow("CJK folder and plug-in names") << cjk << cjkNames << cjk << cjkNames;
    // An override in the folder would turn the dialog's own words after it around, and one in a
    // plug-in's name the rest of its row.
    QTest::newRow("direction controls in the folder and a name")
        << QStringLiteral("/tmp/rtl2/\u202Eabc/app/plugins")
        << QStringList({"lib\u2067vyrdriverbridge.so", "libvyredidview.so"})
        << QStringLiteral("/tmp/rtl2/\uFFFDabc/app/plugins")
        << QStringList({"lib\uFFFDvyrdriverbridge.so", "libvyredidview.so"});
}

void tst_PluginInfoDlg::fitsTheScreen()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, names);
    QFETCH(QString, shownFolder);
    QFETCH(QStringList, shownNames);

    PluginRecords records(names);
    PluginInfoDlg dialog(folder, records.list());
    VyrTest::ModalBoxCloser closer;
    QStringList unreachable;
    QString label;
    bool opensAtStart = true;
    bool closedByUser = false;
    closer.setHandler([&](QWidget *box) {
        // The label opens on the start of its text.
        if (const auto *area = box->findChild<QTextEdit *>())
            opensAtStart = area->verticalScrollBar()->value() == 0;
        unreachable = VyrTest::unreachableParts(box, box->screen()->availableGeometry());
        label = box->findChild<QLabel *>()->text();
        QTest::mouseClick(box->findChild<QPushButton *>(), Qt::LeftButton);
        closedByUser = !box->isVisible();
    });
    dialog.exec();
    QCOMPARE(closer.boxes().size(), 1);
    // The dialog, its button and every line of its label and its list on the screen, the rows
    // whole (scrolled into view where the dialog is narrower), no words turned around.
    QVERIFY2(unreachable.isEmpty(), qPrintable(unreachable.join(QStringLiteral("; "))));
    QCOMPARE(label, QStringLiteral("Plugins loaded from %1:").arg(shownFolder));
    QCOMPARE(rows(dialog), shownNames);
    QVERIFY(opensAtStart);
    QVERIFY(closedByUser);
}

QTEST_MAIN(tst_PluginInfoDlg)
#include "tst_plugininfodlg.moc"
