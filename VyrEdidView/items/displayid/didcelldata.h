#pragma once

#include "model/displayid/displayidlayout.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <cstddef>
#include <optional>

// The values the DisplayID edit cells report with editingFinished(name, value), and the
// entries they are filled with.

// A check box of a flag group: its flag's number in the group and its new state.
struct CheckBoxData
{
    int bit = 0;
    bool isChecked = false;
};

// One entry of a combo box cell: the text shown and the value stored as its user data.
struct ComboBoxData
{
    QString text;
    int value = 0;
};

// A named value, accepted by the DisplayID items as an edit value.
struct LineEditData
{
    QString name;
    QVariant value;
};

Q_DECLARE_METATYPE(CheckBoxData)
Q_DECLARE_METATYPE(LineEditData)

// Registers "CheckBoxData" and "LineEditData" with the meta-type system (once; the cells call
// it when they are made).
void registerDidCellTypes();

// One labelled row of a DisplayID item: its label (untranslated, in the context of its field
// table) and the code of the field it edits. A cell reports its edits under the translated
// label; a two-value cell under the label followed by " left" or " right" (VyrDualEditBase::
// sideName), one field each; a numbered row (a colour point) has "%1" in its label, the
// number of the row filled in. An item that makes its rows by walking its table gives each
// row the bytes of its field too.
struct DidFieldRow
{
    enum class Shape { Single, Pair, Numbered };

    Shape shape;
    DisplayIDLayout::Field field; // a two-value row: the left value's
    DisplayIDLayout::Field right; // a two-value row: the right value's; else the same as field
    const char *label;
    DisplayIDLayout::Span bytes = {0, 0}; // where the field lies, for a walked table

    static constexpr DidFieldRow single(DisplayIDLayout::Field field, const char *label,
                                        DisplayIDLayout::Span bytes = {0, 0})
    {
        return {Shape::Single, field, field, label, bytes};
    }
    static constexpr DidFieldRow pair(DisplayIDLayout::Field left, DisplayIDLayout::Field right,
                                      const char *label)
    {
        return {Shape::Pair, left, right, label};
    }
    static constexpr DidFieldRow numbered(DisplayIDLayout::Field field, const char *label)
    {
        return {Shape::Numbered, field, field, label};
    }
};

// The field an edit arrived for, and the number of a numbered row (0 for the others).
struct DidFieldHit
{
    DisplayIDLayout::Field field;
    unsigned number = 0;
};

// The rows of one DisplayID item, each label written once: InitItems() names its cells with
// label(), DoEdit() and storedText() look the name an edit arrives under up with find(), so an
// edit reaches its field under whatever translation is installed.
class DidFieldTable
{
public:
    // context: the translation context of the labels; numbers: how many rows a numbered row
    // stands for (0 to numbers - 1).
    template <std::size_t N>
    constexpr DidFieldTable(const char *context, const DidFieldRow (&rows)[N], unsigned numbers = 0)
        : m_context(context)
        , m_rows(rows)
        , m_count(N)
        , m_numbers(numbers)
    {}

    // The translated label of the row of field (a numbered row: with number for "%1"); a
    // two-value row gives its label for either side's field. Null for a field without a row.
    QString label(DisplayIDLayout::Field field, unsigned number = 0) const;
    // The field of the cell that reports under name; none when no cell of the table does.
    std::optional<DidFieldHit> find(const QString &name) const;

    // The translation context of the labels, which names the table.
    const char *context() const { return m_context; }
    // The rows in their order.
    const DidFieldRow *begin() const { return m_rows; }
    const DidFieldRow *end() const { return m_rows + m_count; }

private:
    QString translated(const DidFieldRow &row) const;

    const char *m_context;
    const DidFieldRow *m_rows;
    std::size_t m_count;
    unsigned m_numbers;
};

// Every field table of the DisplayID items, each entered by a DidFieldTableEntry beside its
// definition: where the rows of all tables are read at once (a check that the tree shows each
// of them) they are found here.
QList<const DidFieldTable *> didFieldTables();

// Enters table into didFieldTables() when the program starts.
struct DidFieldTableEntry
{
    explicit DidFieldTableEntry(const DidFieldTable &table);
};
