#pragma once

#include <QFont>
#include <QHash>
#include <QSize>
#include <QString>
#include <QStyledItemDelegate>

// The delegate of the EDID tree's cells: draws and sizes them as QStyledItemDelegate does, and
// remembers the size of each cell's contents. The tree rebuilds whole blocks of rows on an edit,
// and the view measures every row again after each layout (its height places the row widgets)
// and when the first column widens: shaping the same titles over and over was most of what a
// step of a list cost. A size is kept for everything the style sizes a cell by (text, font,
// icon, check box, alignment, elision, direction, wrapping width), so a cell of other contents is
// measured anew; forget() drops them all when the style changes.
class VyrEdidCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit VyrEdidCellDelegate(QObject *parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void forget();

    // What a cell is sized by.
    struct Contents
    {
        QString text;
        QFont font;
        int features = 0;
        QSize decorationSize;
        qint64 icon = 0;
        int checkState = 0;
        int alignment = 0;
        int elide = 0;
        int direction = 0;
        int decorationPosition = 0;
        int wrapWidth = -1;

        bool operator==(const Contents &other) const;
    };

private:
    // Sizes kept at most; one more drops them all, and they are kept anew.
    static constexpr int MostKept = 4096;

    mutable QHash<Contents, QSize> m_sizes;
};

uint qHash(const VyrEdidCellDelegate::Contents &contents, uint seed = 0);
