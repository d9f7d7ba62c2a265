/*
 * Sizes each cell the way QStyledItemDelegate would, but keeps every measured size in m_sizes,
 * keyed by a Contents value built from the filled style option. A later cell with equal Contents
 * gets the kept size without asking the style again. forget() and the MostKept limit are the only
 * ways kept sizes are dropped.
 */
#include "vyredidcelldelegate.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOptionViewItem>

VyrEdidCellDelegate::VyrEdidCellDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{}

bool VyrEdidCellDelegate::Contents::operator==(const Contents &other) const
{
    // Every field is compared, but qHash reads only some of them; contents equal here therefore
    // always hash equally.
    return text == other.text && font == other.font && features == other.features
           && decorationSize == other.decorationSize && icon == other.icon
           && checkState == other.checkState && alignment == other.alignment && elide == other.elide
           && direction == other.direction && decorationPosition == other.decorationPosition
           && wrapWidth == other.wrapWidth;
}

uint qHash(const VyrEdidCellDelegate::Contents &contents, uint seed)
{
    seed = qHash(contents.text, seed);
    seed = qHash(contents.font, seed);
    seed = qHash(contents.icon, seed);
    // Packs the small enums into one 64-bit key: features in the high 32 bits, check state at bit
    // 16, elide mode at bit 8, decoration position at bit 0. Alignment, direction, decoration size
    // and wrap width are left out of the hash and only compared by operator==.
    return qHash(qint64(contents.features) << 32 | uint(contents.checkState) << 16
                     | uint(contents.elide) << 8 | uint(contents.decorationPosition),
                 seed);
}

QSize VyrEdidCellDelegate::sizeHint(const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    // A size the model gives itself wins and is never kept.
    const QVariant given = index.data(Qt::SizeHintRole);
    if (given.isValid())
        return given.toSize();
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    Contents contents;
    contents.text = opt.text;
    contents.font = opt.font;
    contents.features = int(opt.features);
    contents.decorationSize = opt.decorationSize;
    // A null icon counts as key 0, so two cells without icons compare equal.
    contents.icon = opt.icon.isNull() ? 0 : opt.icon.cacheKey();
    contents.checkState = int(opt.checkState);
    contents.alignment = int(opt.displayAlignment);
    contents.elide = int(opt.textElideMode);
    contents.direction = int(opt.direction);
    contents.decorationPosition = int(opt.decorationPosition);
    // Only wrapped text depends on the width it is given.
    if (opt.features & QStyleOptionViewItem::WrapText)
        contents.wrapWidth = opt.rect.width();
    const auto kept = m_sizes.constFind(contents);
    if (kept != m_sizes.constEnd())
        return *kept;
    const QWidget *widget = opt.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    const QSize size = style->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), widget);
    // Once 4096 sizes are kept, the next new one clears them all, so the hash holds just that one
    // afterwards.
    if (m_sizes.size() >= MostKept)
        m_sizes.clear();
    m_sizes.insert(contents, size);
    return size;
}

void VyrEdidCellDelegate::forget()
{
    m_sizes.clear();
}
