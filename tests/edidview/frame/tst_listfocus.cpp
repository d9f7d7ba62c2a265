// Every drop-down list of the EDID tree, over every real sample and every crafted image, keeps the
// keyboard focus through its own steps: after each arrow key or notch of the wheel, also where
// the step built its rows or every block anew (a length, a kind, a step back that writes the
// earlier image back), the next key steps the same list, never the tree or another control. Run
// on Qt's offscreen platform and under a real X server (tst_listfocus_xvfb). And every entry a
// list offers is taken: no step, and no choice of the first or the last entry, is refused.

#include "connectwarninghandler.h"
#include "edidtreeharness.h"
#include "frame/vyredidinfotree.h"
#include "frame/vyredidkinds.h"
#include "frame/vyredidmainitem.h"
#include "keptbytefixtures.h"
#include "userinput.h"
#include "vyrtestutil.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHash>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <cstring>

using VyrTest::TreeHarness;

namespace {

// How the user steps a list.
enum class Way { Keys, Wheel };

// A list of the tree by where it stands: the places among their siblings of its row and of the
// rows above it below the root, the column of its cell and its place among the lists of the cell.
struct ListPlace
{
    QVector<int> rows;
    int column = 0;
    int place = 0;
    QString name; // for messages: the row's titles, the column and the place
};

QTreeWidgetItem *rowAt(const TreeHarness &h, const QVector<int> &rows)
{
    QTreeWidgetItem *row = h.root();
    for (int index : rows) {
        if (!row || index >= row->childCount())
            return nullptr;
        row = row->child(index);
    }
    return row;
}

// The lists of a cell: the cell itself when it is one, and those inside it, in their order.
QList<QComboBox *> listsIn(QWidget *cell)
{
    QList<QComboBox *> lists;
    if (auto *own = qobject_cast<QComboBox *>(cell))
        lists << own;
    if (cell)
        lists << cell->findChildren<QComboBox *>();
    return lists;
}

// The list at place, its row scrolled into view so that it is shown; null when there is none.
QComboBox *listAt(const TreeHarness &h, const ListPlace &at)
{
    QTreeWidgetItem *row = rowAt(h, at.rows);
    if (!row)
        return nullptr;
    h.tree()->scrollToItem(row);
    // Item widgets are shown or hidden with the layout that follows a scroll.
    QApplication::processEvents();
    return listsIn(h.tree()->itemWidget(row, at.column)).value(at.place);
}

QList<ListPlace> listsOf(const TreeHarness &h)
{
    QList<ListPlace> places;
    for (QTreeWidgetItemIterator it(h.tree()); *it; ++it) {
        QVector<int> rows;
        for (QTreeWidgetItem *row = *it; row && row != h.root(); row = row->parent())
            rows.prepend(row->parent() ? row->parent()->indexOfChild(row) : 0);
        for (int column = 0; column < VyrEdidColumn::Count; ++column) {
            const int lists = int(listsIn(h.tree()->itemWidget(*it, column)).size());
            for (int place = 0; place < lists; ++place) {
                const QString name = QStringLiteral("%1 (column %2, list %3)")
                                         .arg(h.pathOf(*it).join(QStringLiteral(" > ")))
                                         .arg(column)
                                         .arg(place);
                places.append({rows, column, place, name});
            }
        }
    }
    return places;
}

QString nameOf(const QWidget *widget)
{
    return widget ? QString::fromLatin1(widget->metaObject()->className())
                  : QStringLiteral("no widget");
}

// How many entries of list read text.
int entriesReading(const QComboBox *list, const QString &text)
{
    int n = 0;
    for (int k = 0; k < list->count(); ++k)
        n += list->itemText(k) == text ? 1 : 0;
    return n;
}

// Gives the tree the focus and puts the image read back (read, readLength) if a step changed it.
void putBackAsRead(TreeHarness &h, const QByteArray &read, int readLength)
{
    h.tree()->setFocus(Qt::MouseFocusReason);
    h.settle();
    if (h.image() != read || h.given() != readLength) {
        std::memcpy(h.data(), read.constData(), size_t(read.size()));
        h.rebuild(readLength);
    }
}

} // namespace

class tst_ListFocus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyListKeepsTheFocusThroughItsSteps_data();
    void everyListKeepsTheFocusThroughItsSteps();
    void everyEndOfEveryListIsTaken_data();
    void everyEndOfEveryListIsTaken();
};

void tst_ListFocus::initTestCase()
{
    VyrTest::installConnectWarningHandler();
}

void tst_ListFocus::everyListKeepsTheFocusThroughItsSteps_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("way");
    QList<VyrTest::NamedImage> images;
    for (const QString &name : VyrTest::sampleNames())
        images.append({name, VyrTest::sampleImage(name)});
    images.append(VyrTest::realPatternImages());
    for (const VyrTest::NamedImage &image : images) {
        QTest::addRow("%s, keys", qPrintable(image.name))
            << image.image << image.given << int(Way::Keys);
        QTest::addRow("%s, wheel", qPrintable(image.name))
            << image.image << image.given << int(Way::Wheel);
    }
}

// Every list is given the focus and stepped three entries away from the end it is nearer to and
// three back, the focus checked after each step, and that the step was taken. A step that leaves no
// list in its place (the block became a kind whose row has none there) leaves the focus with the
// tree, never with another control. An entry shown stands for one image through the walk, so a
// list that counts another way after a step (a length after an IEEE OUI the step gave) shows.
// The image is put back as read before the next list.
void tst_ListFocus::everyListKeepsTheFocusThroughItsSteps()
{
    QFETCH(QByteArray, image);
    QFETCH(int, given);
    QFETCH(int, way);
    TreeHarness h(image, {}, given);
    QSignalSpy refused(h.tree(), &VyrEdidInfoTree::editRefused);
    const QByteArray read = h.image();
    const int readLength = h.given();
    QStringList faults;
    int stepped = 0;
    for (const ListPlace &at : listsOf(h)) {
        QComboBox *list = listAt(h, at);
        if (!list || !list->isVisible() || !list->isEnabled() || list->count() < 2)
            continue;
        list->setFocus(Qt::MouseFocusReason);
        // Down (+1) towards the end the list is further from.
        const int away = list->currentIndex() < list->count() / 2 ? 1 : -1;
        // The image (and the EDID's length) each entry shown stood for: an entry that no other
        // entry of its list reads as names one value however the rows were built again, so it
        // stands for one image on the walk.
        QHash<QString, QByteArray> shownFor;
        const auto stateNow = [&h]() { return h.image() + QByteArray::number(h.given()); };
        shownFor.insert(list->currentText(), stateNow());
        for (int step = 0; step < 6; ++step) {
            const int down = step < 3 ? away : -away;
            QWidget *focus = QApplication::focusWidget();
            if (Way(way) == Way::Wheel)
                VyrTest::turnWheel(focus, -down); // a notch away from the user goes up
            else
                QTest::keyClick(focus, down > 0 ? Qt::Key_Down : Qt::Key_Up);
            h.settle();
            ++stepped;
            if (!refused.isEmpty()) {
                faults << QStringLiteral("%1: step %2 refused: %3")
                              .arg(at.name)
                              .arg(step + 1)
                              .arg(refused.takeFirst().first().toString());
                refused.clear();
            }
            list = listAt(h, at);
            focus = QApplication::focusWidget();
            if (!list) {
                if (focus && focus != h.tree())
                    faults << QStringLiteral("%1: step %2 left no list, and the focus on a %3")
                                  .arg(at.name)
                                  .arg(step + 1)
                                  .arg(nameOf(focus));
                break;
            }
            if (focus != list) {
                faults << QStringLiteral("%1: after step %2 the focus is on a %3")
                              .arg(at.name)
                              .arg(step + 1)
                              .arg(nameOf(focus));
                break;
            }
            const QByteArray state = stateNow();
            if (shownFor.value(list->currentText(), state) != state
                && entriesReading(list, list->currentText()) == 1) {
                faults << QStringLiteral("%1: after step %2 \"%3\" stands for another image")
                              .arg(at.name)
                              .arg(step + 1)
                              .arg(list->currentText());
                break;
            }
            shownFor.insert(list->currentText(), state);
        }
        putBackAsRead(h, read, readLength);
    }
    if (stepped == 0)
        QSKIP("no list of this image takes a step");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void tst_ListFocus::everyEndOfEveryListIsTaken_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<int>("given");
    QList<VyrTest::NamedImage> images;
    for (const QString &name : VyrTest::sampleNames())
        images.append({name, VyrTest::sampleImage(name)});
    images.append(VyrTest::realPatternImages());
    for (const VyrTest::NamedImage &image : images)
        QTest::addRow("%s", qPrintable(image.name)) << image.image << image.given;
}

// The first and the last entry a list offers are where a length or count stops: below them the
// kind holds no such block, above them the extension has no room. Each list of a tree as read is
// set to its first entry (Home) and then to its last (End): neither choice is refused. What a
// list offers does not depend on the platform: the offscreen run checks it.
void tst_ListFocus::everyEndOfEveryListIsTaken()
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QSKIP("checked on the offscreen platform");
    QFETCH(QByteArray, image);
    QFETCH(int, given);
    TreeHarness h(image, {}, given);
    QSignalSpy refused(h.tree(), &VyrEdidInfoTree::editRefused);
    const QByteArray read = h.image();
    const int readLength = h.given();
    QStringList faults;
    for (const ListPlace &at : listsOf(h)) {
        for (const Qt::Key key : {Qt::Key_Home, Qt::Key_End}) {
            QComboBox *list = listAt(h, at);
            if (!list || !list->isVisible() || !list->isEnabled() || list->count() < 2)
                break;
            const QString before = list->currentText();
            list->setFocus(Qt::MouseFocusReason);
            refused.clear();
            QTest::keyClick(list, key);
            h.settle();
            if (!refused.isEmpty())
                faults << QStringLiteral("%1: %2 from \"%3\" refused: %4")
                              .arg(at.name, key == Qt::Key_Home ? "Home" : "End", before,
                                   refused.first().first().toString());
        }
        putBackAsRead(h, read, readLength);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_ListFocus)
#include "tst_listfocus.moc"
