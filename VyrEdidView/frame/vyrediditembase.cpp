/*
 * Gives tree items the default item protocol and the shared widget helpers. The defaults build
 * nothing, announce no extensions, take no bytes, and report the kind code passed at construction.
 * The quiet setters wrap each change in a QSignalBlocker so that no relayed handler sees a refill.
 * Rebuild helpers hand the item's tree or the item itself to VyrEdidRows, which does the
 * committing and removal.
 */
#include "vyrediditembase.h"

#include "frame/vyredidrows.h"
#include "widgets/vyrnumbertext.h"

#include <QAbstractButton>
#include <QDoubleValidator>
#include <QIntValidator>
#include <QLabel>
#include <QtGlobal>

VyrEdidItemBase::VyrEdidItemBase(unsigned char *bytes, int kind)
    : VyrEdidRowObject(kind)
    , m_bytes(bytes)
    , m_kind(kind)
{}

bool VyrEdidItemBase::InitItems()
{
    return false;
}

unsigned int VyrEdidItemBase::GetNumberOfExtentions()
{
    return 0;
}

void VyrEdidItemBase::SetNumberOfExtentions(unsigned int count)
{
    Q_UNUSED(count)
}

int VyrEdidItemBase::GetSubItemType() const
{
    return m_kind;
}

unsigned int VyrEdidItemBase::GetBlockSize() const
{
    return 0;
}

void VyrEdidItemBase::NotifyAtDataChanged()
{
    notifyTree();
}

QList<EdidItemLocation> VyrEdidItemBase::highlightedLocations() const
{
    // The root, the DisplayID section items and plain rows highlight nothing.
    if (type() <= VyrEdidItemKind::Root)
        return {};
    return GetItemLocations();
}

QLabel *VyrEdidItemBase::placeLabel(QTreeWidgetItem *row, const QString &text,
                                    const QString &typeTag)
{
    auto *label = new QLabel(text);
    placeWidget(row, VyrEdidColumn::Value, label);
    row->setText(VyrEdidColumn::Type, typeTag);
    return label;
}

// Only integer and real validators are handled. Text the reader cannot parse, or an editor with
// any other validator or none, keeps the text as typed.
void VyrEdidItemBase::showNumberAsStored(QLineEdit *edit)
{
    const QValidator *validator = edit->validator();
    if (qobject_cast<const QIntValidator *>(validator)) {
        qlonglong value = 0;
        if (VyrNumberText::readWhole(edit->text(), &value))
            edit->setText(QString::number(value));
    } else if (auto *real = qobject_cast<const QDoubleValidator *>(validator)) {
        double value = 0;
        if (VyrNumberText::readReal(edit->text(), &value))
            edit->setText(QString::number(value, 'f', real->decimals()));
    }
}

void VyrEdidItemBase::setEditorText(QLineEdit *edit, const QString &text)
{
    const QSignalBlocker blocker(edit);
    edit->setText(text);
    // Clearing the modified flag makes placeLineEdit's editingFinished handler skip this text
    // until the user changes it again.
    edit->setModified(false);
}

void VyrEdidItemBase::refillComboBox(QComboBox *combo, const QStringList &entries, int current)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItems(entries);
    combo->setCurrentIndex(current);
}

void VyrEdidItemBase::refillComboBox(QComboBox *combo, const QStringList &entries,
                                     ComboRows::Shown current)
{
    // Fills with no current entry, then lets ComboRows::show pick the entry for current, including
    // a stored code that no entry stands for.
    refillComboBox(combo, entries, -1);
    ComboRows::show(combo, current);
}

void VyrEdidItemBase::setCheckedQuietly(QAbstractButton *button, bool checked)
{
    const QSignalBlocker blocker(button);
    button->setChecked(checked);
}

qulonglong VyrEdidItemBase::nextRelayToken()
{
    // Shared by every item and starting at 1, so a row that never received a token reads 0 from
    // its data and matches no relay.
    static qulonglong last = 0;
    return ++last;
}

void VyrEdidItemBase::disableEditorsBelow(const QString &why) const
{
    QTreeWidget *tree = treeWidget();
    // Without a tree there are no item widgets to look up.
    if (!tree)
        return;
    // Depth-first walk with an explicit stack. Only descendants are touched; this row's own
    // widgets stay enabled.
    QList<const QTreeWidgetItem *> rows{this};
    while (!rows.isEmpty()) {
        const QTreeWidgetItem *row = rows.takeLast();
        for (int i = 0; i < row->childCount(); ++i) {
            QTreeWidgetItem *child = row->child(i);
            // A row whose check box is its own (a bit of a list of flags).
            if (child->flags() & Qt::ItemIsUserCheckable)
                child->setFlags(child->flags() & ~Qt::ItemIsUserCheckable);
            for (int column = VyrEdidColumn::Value; column < VyrEdidColumn::Count; ++column) {
                if (QWidget *widget = tree->itemWidget(child, column)) {
                    widget->setEnabled(false);
                    if (!why.isEmpty())
                        widget->setToolTip(why);
                }
            }
            // Every child is queued, so grandchildren at any depth are disabled too.
            rows << child;
        }
    }
}

void VyrEdidItemBase::commitPendingEdit() const
{
    VyrEdidRows::commitPendingEdit(treeWidget());
}

void VyrEdidItemBase::removeChildRows(int first)
{
    VyrEdidRows::removeChildren(this, first);
}

void VyrEdidItemBase::removeChildRow(int index)
{
    VyrEdidRows::removeChild(this, index);
}
