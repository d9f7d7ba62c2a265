/*
 * Looks up DisplayID cell labels both ways: label() turns a field into the translated text a cell
 * shows, and find() turns the name an edit arrives under back into its field. Tables enter
 * themselves into one static list, and the cell value types are registered with Qt once.
 */
#include "didcelldata.h"

#include "items/displayid/vyrdualeditbase.h"

#include <QCoreApplication>

void registerDidCellTypes()
{
    // The static's initialiser runs once, even under concurrent first calls, so later calls
    // register nothing again.
    static const bool registered = [] {
        qRegisterMetaType<CheckBoxData>("CheckBoxData");
        qRegisterMetaType<LineEditData>("LineEditData");
        return true;
    }();
    Q_UNUSED(registered)
}

QString DidFieldTable::translated(const DidFieldRow &row) const
{
    return QCoreApplication::translate(m_context, row.label);
}

QString DidFieldTable::label(DisplayIDLayout::Field field, unsigned number) const
{
    for (std::size_t i = 0; i < m_count; ++i) {
        const DidFieldRow &row = m_rows[i];
        if (row.field != field && row.right != field)
            continue;
        // A numbered row gets its number in place of %1, so number 2 yields the label with 2
        // there.
        return row.shape == DidFieldRow::Shape::Numbered ? translated(row).arg(number)
                                                         : translated(row);
    }
    return QString();
}

std::optional<DidFieldHit> DidFieldTable::find(const QString &name) const
{
    for (std::size_t i = 0; i < m_count; ++i) {
        const DidFieldRow &row = m_rows[i];
        const QString label = translated(row);
        switch (row.shape) {
        case DidFieldRow::Shape::Single:
            if (name == label)
                return DidFieldHit{row.field};
            break;
        case DidFieldRow::Shape::Pair:
            if (name == VyrDualEditBase::sideName(label, 0))
                return DidFieldHit{row.field};
            if (name == VyrDualEditBase::sideName(label, 1))
                return DidFieldHit{row.right};
            break;
        case DidFieldRow::Shape::Numbered:
            // Tries each number below m_numbers; with 0, a numbered row never matches.
            for (unsigned number = 0; number < m_numbers; ++number) {
                if (name == label.arg(number))
                    return DidFieldHit{row.field, number};
            }
            break;
        }
    }
    return std::nullopt;
}

namespace {

// A function-local static exists before the first entry adds to it, whichever file's static
// objects are constructed first.
QList<const DidFieldTable *> &enteredTables()
{
    static QList<const DidFieldTable *> tables;
    return tables;
}

} // namespace

QList<const DidFieldTable *> didFieldTables()
{
    return enteredTables();
}

DidFieldTableEntry::DidFieldTableEntry(const DidFieldTable &table)
{
    enteredTables() << &table;
}
