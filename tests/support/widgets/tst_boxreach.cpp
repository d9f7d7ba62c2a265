#include "boxreach.h"

#include <QDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

// The kit's judge of what of a box a user cannot reach, on boxes whose labels are cut or not.
class tst_BoxReach : public QObject
{
    Q_OBJECT

private slots:
    void labelText_data();
    void labelText();
    void treeItemText_data();
    void treeItemText();
    void buttonPlace_data();
    void buttonPlace();
    void directionControl_data();
    void directionControl();
};

// Where the widget judged stands in the box.
enum class Place { Box, ScrollArea };

// What the kit finds out of reach in box, a box of 300x120 that shows widget at at: in the box
// itself, or in a page of 1000x100 that a scroll area in the box (of 280x100, at 10,10) shows.
static QStringList judgedIn(QDialog &box, QWidget *widget, Place place, const QPoint &at)
{
    box.setGeometry(20, 20, 300, 120);
    if (place == Place::ScrollArea) {
        auto *area = new QScrollArea(&box);
        area->setGeometry(10, 10, 280, 100);
        auto *page = new QWidget;
        page->resize(1000, 100);
        widget->setParent(page);
        area->setWidget(page);
    } else {
        widget->setParent(&box);
    }
    widget->move(at);
    box.show();
    if (!QTest::qWaitForWindowExposed(&box))
        return {QStringLiteral("the box was not shown")};
    return VyrTest::unreachableParts(&box, QGuiApplication::primaryScreen()->availableGeometry());
}

void tst_BoxReach::labelText_data()
{
    QTest::addColumn<int>("labelWidth"); // the box is 300 pixels wide
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("place"); // a Place
    QTest::addColumn<bool>("cut");

    const QString words = QStringLiteral("Failed to save EDID to file");
    const QString path = QStringLiteral("/tmp/") + QString(60, QLatin1Char('x'));
    QTest::newRow("text within the label and the box")
        << 280 << true << words << int(Place::Box) << false;
    QTest::newRow("a word wider than the label") << 280 << true << path << int(Place::Box) << true;
    // The label holds its text, but the box ends before the label does.
    QTest::newRow("label cut at the box's edge") << 900 << false << path << int(Place::Box) << true;
    // What the scroll area does not show is scrolled into view.
    QTest::newRow("label larger than the scroll area that holds it")
        << 900 << false << path << int(Place::ScrollArea) << false;
}

void tst_BoxReach::labelText()
{
    QFETCH(int, labelWidth);
    QFETCH(bool, wrap);
    QFETCH(QString, text);
    QFETCH(int, place);
    QFETCH(bool, cut);

    QDialog box;
    auto *label = new QLabel(text);
    label->setWordWrap(wrap);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->resize(labelWidth, 40);
    const QStringList parts = judgedIn(box, label, Place(place), QPoint(10, 10));
    QVERIFY2(parts.isEmpty() != cut, qPrintable(parts.join(QStringLiteral("; "))));
    if (cut)
        QVERIFY2(parts.constFirst().startsWith(QStringLiteral("label of ")),
                 qPrintable(parts.constFirst()));
}

void tst_BoxReach::treeItemText_data()
{
    QTest::addColumn<QString>("child"); // under "Device Configuration", open
    QTest::addColumn<bool>("toContents");
    QTest::addColumn<bool>("cut");

    const QString name = QStringLiteral("HW Reg.Dump Configuration");
    // The one column as wide as the tree: the item's text is elided.
    QTest::newRow("an item wider than the tree") << name << false << true;
    // The column as wide as its widest item, which the tree scrolls into view.
    QTest::newRow("a column as wide as its items") << name << true << false;
    QTest::newRow("items narrower than the tree") << QStringLiteral("Reports") << false << false;
}

void tst_BoxReach::treeItemText()
{
    QFETCH(QString, child);
    QFETCH(bool, toContents);
    QFETCH(bool, cut);

    QDialog box;
    box.setGeometry(20, 20, 300, 200);
    auto *tree = new QTreeWidget(&box);
    tree->setGeometry(10, 10, 120, 180);
    tree->setHeaderHidden(true);
    if (toContents) {
        tree->header()->setStretchLastSection(false);
        tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    }
    auto *branch = new QTreeWidgetItem(tree, QStringList(QStringLiteral("Device")));
    new QTreeWidgetItem(branch, QStringList(child));
    branch->setExpanded(true);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    const QStringList parts =
        VyrTest::unreachableParts(&box, QGuiApplication::primaryScreen()->availableGeometry());
    QCOMPARE(parts.join(QStringLiteral("; ")).contains(child), cut);
    QVERIFY2(parts.size() == int(cut), qPrintable(parts.join(QStringLiteral("; "))));
}

void tst_BoxReach::buttonPlace_data()
{
    QTest::addColumn<int>("x");     // in the box of 300x120, or in the scroll area's page
    QTest::addColumn<int>("place"); // a Place
    QTest::addColumn<bool>("cut");

    // A button of its own, outside a button box.
    QTest::newRow("within the box") << 100 << int(Place::Box) << false;
    QTest::newRow("past the box's edge") << 260 << int(Place::Box) << true;
    QTest::newRow("outside the box") << 900 << int(Place::Box) << true;
    // What the scroll area does not show is scrolled into view.
    QTest::newRow("past the edge of a scroll area") << 900 << int(Place::ScrollArea) << false;
}

void tst_BoxReach::buttonPlace()
{
    QFETCH(int, x);
    QFETCH(int, place);
    QFETCH(bool, cut);

    QDialog box;
    auto *button = new QPushButton(QStringLiteral("OK"));
    button->resize(80, 30);
    const QStringList parts = judgedIn(box, button, Place(place), QPoint(x, 10));
    QVERIFY2(parts.isEmpty() != cut, qPrintable(parts.join(QStringLiteral("; "))));
    if (cut)
        QVERIFY2(parts.constFirst().startsWith(QStringLiteral("button OK ")),
                 qPrintable(parts.constFirst()));
}

void tst_BoxReach::directionControl_data()
{
    QTest::addColumn<QString>("where"); // which text of the box holds text
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("turned");

    for (const char *where : {"title", "label", "text area", "button", "item"}) {
        // An override, an isolate, and the replacement character that stands for them.
        QTest::addRow("%s: override", where)
            << QString::fromLatin1(where) << QStringLiteral("a\u202Egpj.exe") << true;
        QTest::addRow("%s: isolate", where)
            << QString::fromLatin1(where) << QStringLiteral("a\u2067b") << true;
        QTest::addRow("%s: replaced", where)
            << QString::fromLatin1(where) << QStringLiteral("a\uFFFDgpj.exe") << false;
    }
}

void tst_BoxReach::directionControl()
{
    QFETCH(QString, where);
    QFETCH(QString, text);
    QFETCH(bool, turned);

    const auto in = [&where, &text](const char *name) {
        return where == QLatin1String(name) ? text : QStringLiteral("x");
    };
    QDialog box;
    box.setGeometry(20, 20, 300, 300);
    box.setWindowTitle(in("title"));
    auto *label = new QLabel(in("label"), &box);
    label->setGeometry(10, 10, 280, 30);
    auto *area = new QTextEdit(&box);
    area->setPlainText(in("text area"));
    area->setGeometry(10, 50, 280, 60);
    auto *button = new QPushButton(in("button"), &box);
    button->setGeometry(10, 120, 280, 30);
    auto *tree = new QTreeWidget(&box);
    tree->setHeaderHidden(true);
    new QTreeWidgetItem(tree, QStringList(in("item")));
    tree->setGeometry(10, 160, 280, 100);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    const QStringList parts =
        VyrTest::unreachableParts(&box, QGuiApplication::primaryScreen()->availableGeometry());
    const QString said = where + QStringLiteral(" shows a direction control: \"") + text + '"';
    QCOMPARE(parts, turned ? QStringList(said) : QStringList());
}

QTEST_MAIN(tst_BoxReach)
#include "tst_boxreach.moc"
