/*
 * Wraps a combo box whose entries carry integer values and reports every change of the current
 * entry, with the cell's name, through editingFinished. Stored and read values go through
 * ComboRows, which can keep an entry for a value the list lacks.
 */
#include "vyrdidcomboboxitem.h"

#include "widgets/comborows.h"

#include <QIcon>

VyrDIDComboBoxItem::VyrDIDComboBoxItem(const QString &name)
    : m_name(name)
{
    ComboRows::keepUnknown(this);
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &VyrDIDComboBoxItem::onEditingFinished);
}

void VyrDIDComboBoxItem::addItem(const ComboBoxData &entry)
{
    insertItem(count(), QIcon(), entry.text, QVariant(entry.value));
}

void VyrDIDComboBoxItem::addItems(const QList<ComboBoxData> &entries)
{
    clear();
    for (const ComboBoxData &entry : entries)
        addItem(entry);
}

int VyrDIDComboBoxItem::setCurrentValue(int value)
{
    // findData() answers -1 when no entry holds value, and setCurrentIndex(-1) leaves no entry
    // current.
    setCurrentIndex(findData(QVariant(value)));
    return currentIndex();
}

void VyrDIDComboBoxItem::showStoredValue(unsigned value)
{
    ComboRows::show(this, {findData(QVariant(int(value))), value});
}

void VyrDIDComboBoxItem::offerReadValue(unsigned value)
{
    ComboRows::offerRead(this, {findData(QVariant(int(value))), value});
}

void VyrDIDComboBoxItem::onEditingFinished(int index)
{
    // The entry of a value no entry holds carries that value too.
    emit editingFinished(m_name, itemData(index));
}
