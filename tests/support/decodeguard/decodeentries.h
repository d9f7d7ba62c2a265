#pragma once

#include <QString>
#include <QTest>

// The kit's entries that run edid-decode, one data row each (column "entry") of the fixture's
// unguarded() and of the test that reads what the fixture printed.
inline void addDecodeEntryRows()
{
    QTest::addColumn<QString>("entry");
    for (const char *entry :
         {"edidDecode", "edidDecodeTool", "edidDecodeChecksumsOk", "edidDecodeReadsFile"})
        QTest::newRow(entry) << QString::fromLatin1(entry);
}
