#pragma once

#include <QComboBox>
#include <QString>

// Drop-down lists that show a stored code. A code the list has an entry for shows as that
// entry; a code it has none for (a reserved or unknown value) shows as one more entry,
// "Unknown (0x05)". Reading a list takes the code of the entry chosen, so a value the list
// cannot name is never replaced by one the user did not choose.
//
// The entry of an unknown code is one the user cannot choose, and it goes as soon as another
// entry becomes current, unless its list keeps it (keepUnknown()): then it stays in the list
// while the list lives, one the user can choose like any other, so that a user who chose
// another entry can choose the code the image held again, and the list's owner writes it back.
// A list built anew keeps the entry of the code its field was read with (offerRead()).
namespace ComboRows {

// What a list shows: the row of an entry, or, for a row below 0, the code no entry stands for.
struct Shown
{
    int row;
    unsigned code;
};

// The entry of code in a list whose row number is the code.
inline Shown byCode(unsigned code, int entryCount)
{
    return {code < static_cast<unsigned>(entryCount) ? static_cast<int>(code) : -1, code};
}

// The text of a code that no entry stands for: "Unknown (0x05)".
QString unknownText(unsigned code);

// Has list keep the entry of an unknown code, shown now or later, as an entry the user can
// choose (see above). Its owner writes the entry's code (unknownCode()) when it is chosen.
void keepUnknown(QComboBox *list);
// Whether list keeps the entry of an unknown code.
bool keepsUnknown(const QComboBox *list);
// The code the list's field was read with, as read (see Shown): when no entry stands for it, the
// list keeps its entry from now on (keepUnknown()) beside whatever it shows, also once refilled,
// so that the user can choose it again. A list offers one such entry: another code no entry
// stands for, shown later, takes its place. Nothing for a code that has an entry.
void offerRead(QComboBox *list, Shown read);

// Makes shown current (see Shown), without reporting it. The list's other entries stay as they
// are. An unknown entry of an earlier code goes, unless the list keeps it and an entry of the
// list becomes current: a list keeps one unknown entry, that of the code shown last.
void show(QComboBox *list, Shown shown);

// The same for a list whose row number is the code.
void showCode(QComboBox *list, unsigned code);

// The number of the list's own entries (the entry of an unknown code not counted).
int entryCount(const QComboBox *list);

// Whether index is the entry of a code no entry stands for.
bool isUnknown(const QComboBox *list, int index);

// The code of the entry at index when it is the entry of a code no entry stands for.
bool unknownCode(const QComboBox *list, int index, unsigned *code);

// The current row when it is one of the list's own entries; -1 for none and for the entry of
// an unknown code.
int currentRow(const QComboBox *list);

// The code of the entry at index in a list whose row number is the code: its row, or the code
// the unknown entry stands for; -1 for no entry.
int codeAt(const QComboBox *list, int index);

// Stores the code of the current entry into code, in a list whose row number is the code (the
// unknown entry's code included); nothing without a current entry.
inline void takeCode(const QComboBox *list, unsigned *code)
{
    const int current = codeAt(list, list->currentIndex());
    if (current >= 0)
        *code = static_cast<unsigned>(current);
}

} // namespace ComboRows
