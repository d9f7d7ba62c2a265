/*
 * Tests whether Sleeper's waits handle events already posted before the wait starts. Each test
 * queues a zero-delay single-shot timer and then waits: when asked to process events, the callback
 * must have run by the time the wait returns, even for 0 ms; when not asked, it must not have run.
 */
#include "sleeper.h"

#include <QTest>
#include <QTimer>

// Whether the events posted before a wait are handled during it.
class tst_Sleeper : public QObject
{
    Q_OBJECT

private slots:
    void msleepHandlesEventsOnlyWhenAsked_data();
    void msleepHandlesEventsOnlyWhenAsked();
    void sleepHandlesEventsWhenAsked();
};

void tst_Sleeper::msleepHandlesEventsOnlyWhenAsked_data()
{
    QTest::addColumn<unsigned long>("milliseconds");
    QTest::addColumn<bool>("processEvents");
    QTest::newRow("10 ms with events") << 10ul << true;
    QTest::newRow("0 ms with events") << 0ul << true;
    QTest::newRow("10 ms without events") << 10ul << false;
}

void tst_Sleeper::msleepHandlesEventsOnlyWhenAsked()
{
    QFETCH(unsigned long, milliseconds);
    QFETCH(bool, processEvents);
    bool handled = false;
    // The lambda holds a reference to a local variable, and the timer is bound to this object.
    QTimer::singleShot(0, this, [&handled] { handled = true; });
    Sleeper::msleep(milliseconds, processEvents);
    QCOMPARE(handled, processEvents);
    // Runs the event loop until the callback fires, so it cannot fire after handled has gone out
    // of scope.
    QTRY_VERIFY(handled); // leave no posted call behind for the next row
}

void tst_Sleeper::sleepHandlesEventsWhenAsked()
{
    bool handled = false;
    QTimer::singleShot(0, this, [&handled] { handled = true; });
    // A zero-second wait must still handle the posted event.
    Sleeper::sleep(0, true);
    QVERIFY(handled);
}

QTEST_GUILESS_MAIN(tst_Sleeper)
#include "tst_sleeper.moc"
