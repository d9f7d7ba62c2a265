// The EDID tree keeps the sizes of its cells (VyrEdidCellDelegate): a cell whose contents changed
// in anything the style sizes it by, or a tree that was given another style, is measured anew,
// never given the size its contents had before.

#include "frame/vyredidinfotree.h"

#include <QApplication>
#include <QFont>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTreeWidgetItem>

namespace {

// What changes in the cell between the two measures.
enum class Change { Text, Bold, PointSize, Icon, CheckBox, WrapWidth };

// Sizes every cell of a view some pixels larger than the style it stands on.
class WiderCells : public QProxyStyle
{
public:
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        const QSize base = QProxyStyle::sizeFromContents(type, option, size, widget);
        return type == CT_ItemViewItem ? base + QSize(17, 9) : base;
    }
};

QStyleOptionViewItem optionOf(const QTreeWidget &tree, bool wrap, int width)
{
    QStyleOptionViewItem option;
    option.initFrom(&tree);
    option.widget = &tree;
    option.rect = QRect(0, 0, width, 200);
    option.decorationSize = QSize(16, 16);
    if (wrap)
        option.features |= QStyleOptionViewItem::WrapText;
    return option;
}

} // namespace

class tst_VyrEdidCellDelegate : public QObject
{
    Q_OBJECT

private slots:
    void aChangedCellIsMeasuredAnew_data();
    void aChangedCellIsMeasuredAnew();
    void anotherStyleMeasuresAnew();
};

void tst_VyrEdidCellDelegate::aChangedCellIsMeasuredAnew_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("longer text") << int(Change::Text);
    QTest::newRow("bold font") << int(Change::Bold);
    QTest::newRow("larger font") << int(Change::PointSize);
    QTest::newRow("other icon") << int(Change::Icon);
    QTest::newRow("check box added") << int(Change::CheckBox);
    QTest::newRow("narrower wrapped text") << int(Change::WrapWidth);
}

// Each change is one that the plain delegate measures otherwise; the tree's delegate, asked for
// the cell before and after it, answers what the plain delegate answers both times.
void tst_VyrEdidCellDelegate::aChangedCellIsMeasuredAnew()
{
    QFETCH(int, change);
    VyrEdidInfoTree tree;
    auto *row = new QTreeWidgetItem(&tree, {QStringLiteral("Standard timing words")});
    const QModelIndex cell = tree.model()->index(0, 0);
    const bool wrap = Change(change) == Change::WrapWidth;
    QStyledItemDelegate plain;
    QAbstractItemDelegate *kept = tree.itemDelegate();
    QVERIFY(kept != nullptr);

    if (Change(change) == Change::Icon) {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        row->setIcon(0, QIcon(pixmap));
    }
    const QStyleOptionViewItem before = optionOf(tree, wrap, 400);
    const QSize was = plain.sizeHint(before, cell);
    QCOMPARE(kept->sizeHint(before, cell), was);
    QStyleOptionViewItem after = before;
    QFont font = tree.font();
    switch (Change(change)) {
    case Change::Text:
        row->setText(0, QStringLiteral("Standard timing words of the second block"));
        break;
    case Change::Bold:
        font.setBold(true);
        row->setFont(0, font);
        break;
    case Change::PointSize:
        font.setPointSizeF(font.pointSizeF() * 2);
        row->setFont(0, font);
        break;
    case Change::Icon: {
        // Another icon of another shape: the cell has one before and after.
        QPixmap pixmap(6, 16);
        pixmap.fill(Qt::blue);
        row->setIcon(0, QIcon(pixmap));
        break;
    }
    case Change::CheckBox:
        row->setCheckState(0, Qt::Checked);
        break;
    case Change::WrapWidth:
        after = optionOf(tree, wrap, 60);
        break;
    }
    const QSize now = plain.sizeHint(after, cell);
    QVERIFY2(now != was, "the change does not change the size");
    QCOMPARE(kept->sizeHint(after, cell), now);
}

// The style is asked again once the tree has another: a cell measured under the first is not
// given the size it had there.
void tst_VyrEdidCellDelegate::anotherStyleMeasuresAnew()
{
    WiderCells wider;
    VyrEdidInfoTree tree;
    new QTreeWidgetItem(&tree, {QStringLiteral("Detailed timing #1")});
    const QModelIndex cell = tree.model()->index(0, 0);
    const QStyleOptionViewItem option = optionOf(tree, false, 400);
    const QSize first = tree.itemDelegate()->sizeHint(option, cell);

    tree.setStyle(&wider);
    QCOMPARE(tree.itemDelegate()->sizeHint(option, cell), first + QSize(17, 9));
    tree.setStyle(nullptr);
    QCOMPARE(tree.itemDelegate()->sizeHint(option, cell), first);
}

QTEST_MAIN(tst_VyrEdidCellDelegate)
#include "tst_vyredidcelldelegate.moc"
