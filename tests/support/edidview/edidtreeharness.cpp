#include "edidtreeharness.h"

#include "frame/vyredidinfotree.h"
#include "frame/vyrediditembase.h"
#include "frame/vyredidmainitem.h"
#include "frame/vyredidviewform.h"
#include "frame/vyrhexviewtable.h"
#include "items/displayid/vyrdidtreewidgetitem.h"
#include "userinput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace VyrTest {

namespace {

class HarnessForm : public VyrEdidViewForm
{
public:
    explicit HarnessForm(TreeHarness::RootFactory factory)
        : m_factory(std::move(factory))
    {}

protected:
    VyrEdidMainItem *createRootItem(unsigned char *image) override
    {
        return m_factory ? m_factory(image) : VyrEdidViewForm::createRootItem(image);
    }

private:
    TreeHarness::RootFactory m_factory;
};

template <typename W> W *widgetOfType(QWidget *widget)
{
    if (!widget)
        return nullptr;
    if (auto *direct = qobject_cast<W *>(widget))
        return direct;
    return widget->findChild<W *>();
}

bool fail(const QStringList &path, const char *what)
{
    qWarning("TreeHarness: %s at {%s}", what, qPrintable(path.join(QStringLiteral(", "))));
    return false;
}

} // namespace

TreeHarness::TreeHarness(const QByteArray &image, RootFactory rootFactory, int given)
    : m_image(image, 512)
    , m_given(given)
    , m_form(std::make_unique<HarnessForm>(std::move(rootFactory)))
{
    m_original = m_image.bytes();
    // Shown and active, so that editors take the focus as they do for a user, but never drawn:
    // painting every row and hex cell would be most of what a harness costs.
    m_form->setUpdatesEnabled(false);
    m_form->resize(1200, 900);
    m_form->show();
    // Under an X server without a window manager nobody else gives the window the input focus.
    m_form->activateWindow();
    QApplication::setActiveWindow(m_form.get());
    if (!QTest::qWaitForWindowActive(m_form.get()))
        qWarning("TreeHarness: the form's window did not become active");
    rebuild();
}

TreeHarness::~TreeHarness()
{
    m_form.reset();
    settle();
}

VyrEdidViewForm *TreeHarness::form() const
{
    return m_form.get();
}

VyrEdidInfoTree *TreeHarness::tree() const
{
    return m_form->tree();
}

VyrEdidMainItem *TreeHarness::root() const
{
    return m_form->rootItem();
}

VyrHexViewTable *TreeHarness::hexView() const
{
    return m_form->hexView();
}

QByteArray TreeHarness::image() const
{
    return m_image.bytes();
}

unsigned char *TreeHarness::data()
{
    return m_image.data();
}

void TreeHarness::rebuild(int given)
{
    if (given < 0)
        given = root() ? this->given() : m_given;
    m_form->SetEdid(data(), static_cast<unsigned int>(given));
    tree()->expandAll();
    settle();
}

bool TreeHarness::rebuildBlocks()
{
    const int blocks = root() ? root()->childCount() : 0;
    QTreeWidgetItem *first = blocks > 0 ? root()->child(0) : nullptr;
    if (!tree()->requestBlocksRebuild())
        return false;
    settle();
    tree()->expandAll();
    settle();
    // The block items are new ones.
    return root() && root()->childCount() == blocks && (blocks == 0 || root()->child(0) != first);
}

int TreeHarness::given() const
{
    return static_cast<int>(m_form->edidLength());
}

QTreeWidgetItem *TreeHarness::row(const QStringList &path) const
{
    return treeRow(root(), path);
}

QWidget *TreeHarness::widget(const QStringList &path, int column) const
{
    QTreeWidgetItem *item = row(path);
    return item ? tree()->itemWidget(item, column) : nullptr;
}

QWidget *TreeHarness::shownWidget(const QStringList &path, int column) const
{
    return visibleWidget(path, column);
}

QString TreeHarness::valueText(const QStringList &path) const
{
    QWidget *value = widget(path, VyrEdidColumn::Value);
    if (auto *edit = qobject_cast<QLineEdit *>(value))
        return edit->text();
    if (auto *label = qobject_cast<QLabel *>(value))
        return label->text();
    if (auto *combo = qobject_cast<QComboBox *>(value))
        return combo->currentText();
    QTreeWidgetItem *item = row(path);
    return item ? item->text(VyrEdidColumn::Value) : QString();
}

QStringList TreeHarness::childTitles(const QStringList &path) const
{
    QStringList titles;
    if (QTreeWidgetItem *item = row(path)) {
        for (int i = 0; i < item->childCount(); ++i)
            titles << item->child(i)->text(VyrEdidColumn::Property);
    }
    return titles;
}

QList<EdidItemLocation> TreeHarness::locations(const QStringList &path) const
{
    return locationsOf(row(path));
}

QList<EdidItemLocation> TreeHarness::locationsOf(const QTreeWidgetItem *row) const
{
    if (auto *item = dynamic_cast<const VyrEdidItemBase *>(row))
        return item->GetItemLocations();
    // DisplayID rows: every range of the row.
    if (auto *item = dynamic_cast<const VyrDIDTreeWidgetItem *>(row))
        return item->GetItemLocations(false);
    return {};
}

namespace {

// A row's step in its path: its title, with its place among the earlier rows of the same title
// under its parent when there are any ("Detailed Timings Info[1]").
QString pathStep(const QString &title, int before)
{
    return before == 0 ? title : QStringLiteral("%1[%2]").arg(title).arg(before);
}

} // namespace

QStringList TreeHarness::pathOf(const QTreeWidgetItem *item) const
{
    QStringList path;
    while (item && item != root()) {
        const QTreeWidgetItem *parent = item->parent();
        if (!parent)
            break;
        const QString title = item->text(VyrEdidColumn::Property);
        const int index = parent->indexOfChild(const_cast<QTreeWidgetItem *>(item));
        int before = 0;
        for (int i = 0; i < index; ++i) {
            if (parent->child(i)->text(VyrEdidColumn::Property) == title)
                ++before;
        }
        path.prepend(pathStep(title, before));
        item = parent;
    }
    return path;
}

namespace {

// What widget and the widgets shown inside it show, in creation order.
QString shownText(const QWidget *widget, const std::function<bool(const QWidget *)> &skip)
{
    QStringList parts;
    QList<const QWidget *> widgets{widget};
    for (const QWidget *child : widget->findChildren<QWidget *>())
        widgets << child;
    for (const QWidget *w : widgets) {
        // A control on a page of a stacked widget that is not shown is not what the row shows.
        if (w != widget && !w->isVisibleTo(widget))
            continue;
        if (skip && skip(w)) {
            parts << QStringLiteral("<skipped>");
        } else if (auto *edit = qobject_cast<const QLineEdit *>(w)) {
            // A drop-down list's own editor shows what the list shows.
            if (!qobject_cast<const QComboBox *>(w->parentWidget()))
                parts << QStringLiteral("edit '%1'").arg(edit->text());
        } else if (auto *label = qobject_cast<const QLabel *>(w)) {
            parts << QStringLiteral("label '%1'").arg(label->text());
        } else if (auto *combo = qobject_cast<const QComboBox *>(w)) {
            parts << QStringLiteral("list '%1'").arg(combo->currentText());
        } else if (auto *button = qobject_cast<const QAbstractButton *>(w)) {
            if (button->isCheckable())
                parts << QStringLiteral("box %1").arg(button->isChecked() ? 1 : 0);
        }
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

QStringList TreeHarness::shownRows(const std::function<bool(const QWidget *)> &skip) const
{
    QStringList rows;
    // Each row named as pathOf() names it, from its parent's name and the rows of the same title
    // before it.
    std::function<void(const QTreeWidgetItem *, const QString &)> walk =
        [&](const QTreeWidgetItem *item, const QString &name) {
            QStringList columns;
            for (int c = 0; c < VyrEdidColumn::Count; ++c) {
                QString column = item->text(c);
                const QVariant check = item->data(c, Qt::CheckStateRole);
                if (check.isValid())
                    column += QStringLiteral(" [check %1]").arg(check.toInt());
                if (QWidget *w = tree()->itemWidget(const_cast<QTreeWidgetItem *>(item), c))
                    column += QStringLiteral(" {%1}").arg(shownText(w, skip));
                columns << column;
            }
            rows << name + QStringLiteral(": ") + columns.join(QStringLiteral(" | "));
            QHash<QString, int> titles;
            for (int i = 0; i < item->childCount(); ++i) {
                const QTreeWidgetItem *child = item->child(i);
                const QString title = child->text(VyrEdidColumn::Property);
                const QString own = pathStep(title, titles[title]++);
                walk(child, item == root() ? own : name + QLatin1Char('/') + own);
            }
        };
    if (root())
        walk(root(), QString());
    return rows;
}

QWidget *TreeHarness::visibleWidget(const QStringList &path, int column) const
{
    QTreeWidgetItem *item = row(path);
    if (!item)
        return nullptr;
    tree()->scrollToItem(item);
    // Item widgets are shown or hidden with the layout that follows a scroll.
    QApplication::processEvents();
    return tree()->itemWidget(item, column);
}

bool TreeHarness::type(const QStringList &path, const QString &text, Leave leave)
{
    auto *edit = widgetOfType<QLineEdit>(visibleWidget(path, VyrEdidColumn::Value));
    if (!edit)
        return fail(path, "no line editor");
    edit->setFocus(Qt::MouseFocusReason);
    if (!edit->hasFocus())
        return fail(path, "the line editor does not take the focus");
    if (leave == Leave::Enter) {
        typeAndConfirm(edit, text);
        return true;
    }
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    if (leave == Leave::FocusOut)
        tree()->setFocus(Qt::MouseFocusReason);
    return true;
}

bool TreeHarness::tick(const QStringList &path, bool checked)
{
    QTreeWidgetItem *item = row(path);
    if (!item)
        return fail(path, "no row");
    auto *box = widgetOfType<QCheckBox>(visibleWidget(path, VyrEdidColumn::Value));
    if (!box) {
        int column = VyrEdidColumn::Property;
        if (item->data(VyrEdidColumn::Value, Qt::CheckStateRole).isValid()) {
            column = VyrEdidColumn::Value;
        } else {
            for (int c = 0; c < VyrEdidColumn::Count; ++c) {
                if (item->data(c, Qt::CheckStateRole).isValid()) {
                    column = c;
                    break;
                }
            }
        }
        item->setCheckState(column, checked ? Qt::Checked : Qt::Unchecked);
        return true;
    }
    if (box->isChecked() != checked)
        clickButton(box);
    return box->isChecked() == checked || fail(path, "the check box did not change");
}

bool TreeHarness::choose(const QStringList &path, const QString &entry)
{
    // One arrow key at a time with the event loop run between, as a user's keys come: a step
    // that sets the list back to what it showed before the tree's last edit gives that image
    // back and builds the rows anew, so the list is looked up again for each step.
    for (int step = 0;; ++step) {
        auto *combo = widgetOfType<QComboBox>(visibleWidget(path, VyrEdidColumn::Value));
        if (!combo)
            return fail(path, "no drop-down list");
        // By its text: a list may offer other entries after the change (a length list whose
        // shortest entry was the stored length).
        const int wanted = combo->findText(entry);
        if (wanted < 0)
            return fail(path, "no such entry");
        const int before = combo->currentIndex();
        if (before == wanted)
            return true;
        if (step > 2 * combo->count())
            return fail(path, "the entry cannot be chosen");
        const bool down = before < wanted;
        QTest::keyClick(combo, down ? Qt::Key_Down : Qt::Key_Up);
        const int now = combo->currentIndex();
        // A disabled list or row: the keys do nothing, or skip the row, as for a user.
        if (now == before || (down ? now > wanted : now < wanted))
            return fail(path, "the entry cannot be chosen");
        settle();
    }
}

bool TreeHarness::click(const QStringList &path, int column)
{
    auto *button = widgetOfType<QAbstractButton>(visibleWidget(path, column));
    if (!button)
        return fail(path, "no button");
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

bool TreeHarness::select(const QStringList &path)
{
    QTreeWidgetItem *item = row(path);
    if (!item)
        return fail(path, "no row");
    tree()->setCurrentItem(item);
    return true;
}

void TreeHarness::settle()
{
    // What is posted runs as the program's event loop runs it: in the order it was posted, the
    // deferred deletions among the rest, and what one pass posts in the next.
    for (int pass = 0; pass < 3; ++pass) {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

QList<int> TreeHarness::highlightedBytes() const
{
    return selectedCells(hexView());
}

QString TreeHarness::hexCell(int offset) const
{
    return cellText(hexView(), offset);
}

QString differenceFromFresh(const TreeHarness &h)
{
    const QStringList edited = h.shownRows();
    QStringList built;
    {
        const TreeHarness fresh(h.image().left(VyrEdidViewForm::ImageSize), {}, h.given());
        built = fresh.shownRows();
    }
    // The fresh tree's window took the place of the edited one's, which the user goes on with.
    QApplication::setActiveWindow(h.form());
    for (int i = 0; i < qMax(edited.size(), built.size()); ++i) {
        if (edited.value(i) != built.value(i))
            return QStringLiteral("row %1 differs from a fresh build:\n  edited: %2\n  fresh:  %3")
                .arg(i)
                .arg(edited.value(i), built.value(i));
    }
    return QString();
}

} // namespace VyrTest
