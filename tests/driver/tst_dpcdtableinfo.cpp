// The DPCD register name table: its runs of consecutive addresses, additions,
// removals and names.

#include "dpcdtableinfo.h"

#include <QTest>

// Each test builds the table with its defaults, and no test here succeeds in loading a file.
class tst_DpcdTableInfo : public QObject
{
    Q_OBJECT

private slots:
    void defaultTable();
    void ranges_data();
    void ranges();
    void descriptions_data();
    void descriptions();
    void addAndDelete();
};

namespace {

// Every run of the table as {first address, length}.
QVector<QPair<unsigned, unsigned>> runs(const DpcdTableInfo &table)
{
    // GetRange gives how many consecutive addresses start at a row, so adding that count to the
    // row visits each run's first row exactly once. The loop ends when GetRange fails past the
    // last row.
    QVector<QPair<unsigned, unsigned>> result;
    unsigned count = 0;
    for (unsigned index = 0; table.GetRange(index, count); index += count)
        result << qMakePair(table.GetAddress(index), count);
    return result;
}

} // namespace

void tst_DpcdTableInfo::defaultTable()
{
    DpcdTableInfo table;
    QCOMPARE(table.GetSize(), 76u);
    QCOMPARE(DpcdTableInfo::DefaultDpcdTable().size(), 76);
    // Ascending and without duplicates.
    for (unsigned i = 1; i < table.GetSize(); ++i)
        QVERIFY(table.GetAddress(i - 1) < table.GetAddress(i));
    // The lengths add up to the table size: 6+5+8+12+12+16+16+1 = 76. The first two runs are split
    // by the missing address 0x006.
    const QVector<QPair<unsigned, unsigned>> expected = {{0x000, 6},  {0x007, 5},  {0x100, 8},
                                                         {0x200, 12}, {0x300, 12}, {0x400, 16},
                                                         {0x500, 16}, {0x600, 1}};
    QCOMPARE(runs(table), expected);
    // A row past the end reads as address 0 instead of failing.
    QCOMPARE(table.GetAddress(76), 0u);
    QVERIFY(!table.loadFromFile(QStringLiteral("anything")));
}

void tst_DpcdTableInfo::ranges_data()
{
    QTest::addColumn<unsigned>("start");
    QTest::addColumn<bool>("found");
    QTest::addColumn<unsigned>("count");
    // The count runs from the given row to the end of its run, not over the whole run: row 2 lies
    // in the run of rows 0..5, so it gives 4.
    QTest::newRow("first run") << 0u << true << 6u;
    QTest::newRow("second run") << 6u << true << 5u;
    QTest::newRow("inside a run") << 2u << true << 4u;
    // Row 75 is the single-row run at 0x600.
    QTest::newRow("last row") << 75u << true << 1u;
    // On failure the output is left untouched, so the 99 set before the call is still there.
    QTest::newRow("past the end") << 76u << false << 99u;
    QTest::newRow("far past the end") << 0xFFFFFFFFu << false << 99u;
}

void tst_DpcdTableInfo::ranges()
{
    QFETCH(unsigned, start);
    QFETCH(bool, found);
    QFETCH(unsigned, count);
    DpcdTableInfo table;
    unsigned got = 99;
    QCOMPARE(table.GetRange(start, got), found);
    QCOMPARE(got, count);
}

void tst_DpcdTableInfo::descriptions_data()
{
    QTest::addColumn<unsigned>("address");
    QTest::addColumn<QString>("name");
    QTest::newRow("0x000") << 0x000u << "DPCD Revision";
    // Addresses with no row give an empty name instead of a failure.
    QTest::newRow("0x006 has no row") << 0x006u << "";
    QTest::newRow("0x100") << 0x100u << "Link Bandwith Set";
    QTest::newRow("0x20B") << 0x20Bu << "Training Score Lane 3";
    QTest::newRow("0x305") << 0x305u << "Device Identification String (Source Device) 2";
    QTest::newRow("0x40F") << 0x40Fu << "Reserved (Sink Device)";
    QTest::newRow("0x50A") << 0x50Au << "Firmware/software major revision (Branch Device)";
    QTest::newRow("0x600") << 0x600u << "Data Link Power State";
    QTest::newRow("0x601") << 0x601u << "";
}

void tst_DpcdTableInfo::descriptions()
{
    QFETCH(unsigned, address);
    QFETCH(QString, name);
    DpcdTableInfo table;
    QCOMPARE(table.GetDpcdDescription(address), name);
}

void tst_DpcdTableInfo::addAndDelete()
{
    DpcdTableInfo table;
    // Filling the gap at 0x006 joins the first two runs.
    QVERIFY(table.AddRegInfo(0x006, QStringLiteral("Main Link Channel Coding")));
    QCOMPARE(table.GetSize(), 77u);
    unsigned count = 0;
    QVERIFY(table.GetRange(0, count));
    QCOMPARE(count, 12u);
    QCOMPARE(table.GetDpcdDescription(0x006), QStringLiteral("Main Link Channel Coding"));

    // An existing address only changes its name.
    QVERIFY(!table.AddRegInfo(0x000, QStringLiteral("Revision")));
    QCOMPARE(table.GetSize(), 77u);
    QCOMPARE(table.GetDpcdDescription(0x000), QStringLiteral("Revision"));

    // A new address past the end is kept in order.
    QVERIFY(table.AddRegInfo(0x2000, QStringLiteral("Extended")));
    // 0x0FF goes in the middle, before the 0x100 run, while 0x2000 goes at the end; the loop below
    // checks that order holds for both.
    QVERIFY(table.AddRegInfo(0x0FF, QStringLiteral("Before link")));
    for (unsigned i = 1; i < table.GetSize(); ++i)
        QVERIFY(table.GetAddress(i - 1) < table.GetAddress(i));
    QCOMPARE(table.GetAddress(table.GetSize() - 1), 0x2000u);

    QVERIFY(table.DelRegInfo(0x006));
    // A second delete of the same address fails, and the first run goes back to 6 rows.
    QVERIFY(!table.DelRegInfo(0x006));
    QVERIFY(table.GetRange(0, count));
    QCOMPARE(count, 6u);
    QCOMPARE(table.GetDpcdDescription(0x006), QString());
}

QTEST_GUILESS_MAIN(tst_DpcdTableInfo)
#include "tst_dpcdtableinfo.moc"
