#include "comborows.h"

#include <QCoreApplication>
#include <QSignalBlocker>
#include <QStandardItemModel>

namespace {

// Marks the entry of a code no entry stands for.
constexpr int UnknownRole = Qt::UserRole + 0x554E;
// Set on a list that keeps the entry of an unknown code (keepUnknown()).
const char *const KeptProperty = "comboRowsKept";
// Set on a list once it drops its unknown entry by itself.
const char *const WatchedProperty = "comboRowsWatched";
// The code no entry stands for that a list's field was read with (offerRead()).
const char *const ReadProperty = "comboRowsRead";

int unknownIndex(const QComboBox *list)
{
    for (int index = list->count() - 1; index >= 0; --index) {
        if (list->itemData(index, UnknownRole).toBool())
            return index;
    }
    return -1;
}

void dropUnknown(QComboBox *list)
{
    const QSignalBlocker blocker(list);
    for (int index = unknownIndex(list); index >= 0; index = unknownIndex(list))
        list->removeItem(index);
}

void addUnknown(QComboBox *list, unsigned code)
{
    const QSignalBlocker blocker(list);
    list->addItem(ComboRows::unknownText(code), QVariant(code));
    list->setItemData(list->count() - 1, true, UnknownRole);
}

// The entry of the code the list's field was read with (ComboRows::offerRead()), when the list has
// no entry of an unknown code.
void offerReadCode(QComboBox *list)
{
    const QVariant read = list->property(ReadProperty);
    if (read.isValid() && unknownIndex(list) < 0)
        addUnknown(list, read.toUInt());
}

void setEntryEnabled(QComboBox *list, int index, bool enabled)
{
    if (auto *model = qobject_cast<QStandardItemModel *>(list->model())) {
        if (QStandardItem *entry = model->item(index))
            entry->setEnabled(enabled);
    }
}

} // namespace

namespace ComboRows {

QString unknownText(unsigned code)
{
    return QCoreApplication::translate("ComboRows", "Unknown (0x%1)")
        .arg(QString::number(code, 16).toUpper().rightJustified(2, QLatin1Char('0')));
}

void keepUnknown(QComboBox *list)
{
    list->setProperty(KeptProperty, true);
    const int index = unknownIndex(list);
    if (index >= 0)
        setEntryEnabled(list, index, true);
}

bool keepsUnknown(const QComboBox *list)
{
    return list->property(KeptProperty).toBool();
}

void offerRead(QComboBox *list, Shown read)
{
    if (read.row >= 0)
        return;
    keepUnknown(list);
    list->setProperty(ReadProperty, QVariant(read.code));
    offerReadCode(list);
}

int entryCount(const QComboBox *list)
{
    return unknownIndex(list) >= 0 ? list->count() - 1 : list->count();
}

void show(QComboBox *list, Shown shown)
{
    const QSignalBlocker blocker(list);
    const bool kept = keepsUnknown(list);
    unsigned code = 0;
    const bool sameCode = unknownCode(list, unknownIndex(list), &code) && code == shown.code;
    if (!kept || (shown.row < 0 && !sameCode))
        dropUnknown(list);
    if (shown.row >= 0 && shown.row < entryCount(list)) {
        list->setCurrentIndex(shown.row);
        if (kept)
            offerReadCode(list);
        return;
    }
    // The code has no entry: it is shown, as an entry of its own.
    if (unknownIndex(list) < 0)
        addUnknown(list, shown.code);
    const int index = unknownIndex(list);
    setEntryEnabled(list, index, kept);
    list->setCurrentIndex(index);
    if (!list->property(WatchedProperty).toBool()) {
        list->setProperty(WatchedProperty, true);
        // Once the user chooses an entry, the code shown is no longer the one stored; a list
        // that keeps the entry offers it still.
        QObject::connect(list, QOverload<int>::of(&QComboBox::currentIndexChanged), list,
                         [list](int current) {
                             if (!keepsUnknown(list) && !isUnknown(list, current))
                                 dropUnknown(list);
                         });
    }
}

void showCode(QComboBox *list, unsigned code)
{
    show(list, byCode(code, entryCount(list)));
}

bool isUnknown(const QComboBox *list, int index)
{
    return index >= 0 && list->itemData(index, UnknownRole).toBool();
}

bool unknownCode(const QComboBox *list, int index, unsigned *code)
{
    if (!isUnknown(list, index))
        return false;
    *code = list->itemData(index).toUInt();
    return true;
}

int currentRow(const QComboBox *list)
{
    const int index = list->currentIndex();
    return isUnknown(list, index) ? -1 : index;
}

int codeAt(const QComboBox *list, int index)
{
    unsigned code = 0;
    if (unknownCode(list, index, &code))
        return static_cast<int>(code);
    return index;
}

} // namespace ComboRows
