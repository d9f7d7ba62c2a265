#pragma once

#include "rowjudge.h"

#include <QList>
#include <QString>
#include <QStringList>

// The titles of rows that the code's own tables of rows define, per block family: the DI-EXT
// titles by field code, the VTB-EXT lists, the HDMI rows, the rows of short audio descriptors,
// of speaker allocation, video capability and colorimetry blocks, the base block's range
// limits, detailed timings and descriptor kinds, and the DisplayID field tables. The descriptor
// table names kinds of descriptors, not titles: the walk counts a descriptor's kind as shown by
// its name (VyrEdidDescriptorsItem::getDescriptorName) when the descriptors' row has a child
// for it. The row walk
// checks that some row of the family shows each of them over all images, so that a row the code
// adds is walked and judged. Read from the code, as coverage; never a judge of what a row means.
namespace RowTitles {

struct CodeTable
{
    RowJudge::Family family;
    QString name;       // which table, for the reader
    QString under;      // the title of a row its rows lie below; empty: anywhere in the family
    QStringList titles; // the titles its rows show (a numbered row with its first number)
    QStringList pairs;  // the titles of rows of two values, shown with both values' names after
};

// How a row of title below a row of title above is known to the check.
QString below(const QString &above, const QString &title);

QList<CodeTable> codeTables();

} // namespace RowTitles
