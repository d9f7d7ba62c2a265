#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace VyrTest {

// Another program that holds a lock file with Qt's own QLockFile (the kit's program
// vyrlockholder, tests/support/vyrlockholder.cpp), as QSettings of another program holds the
// lock of a settings file around a write, or another writer that of the configuration store.
// It holds the lock from held() on until letGo(), or until its time runs out (atMostMs): a
// writer that waited for it meanwhile lets the test go on, and letGo() then answers false.
//
//     VyrTest::LockHolder holder(path + ".lock");
//     QVERIFY(holder.held());
//     ... a write of path ends at once, saying that holder.text() holds the lock ...
//     QVERIFY2(holder.letGo(), "the write waited for the lock");
class LockHolder
{
public:
    enum class Mode {
        Now, // takes the lock at once
        // takes it as soon as another writer that made the lock file lets it go (in QLockFile's
        // layout, made by hand the moment it can be)
        AfterOurs,
        // puts a FIFO in the lock file's place as soon as another writer that made it lets it
        // go, and removes it when it lets go
        FifoAfterOurs,
        Changing, // takes it at once and changes the file named changing every 100 ms
    };

    enum class Until {
        Asked, // holds it until letGo() (or until its time runs out)
        // lets it go by itself as soon as another writer has read the lock file to learn who
        // holds it: a writer that found it held and looks again takes it then
        LookedAt,
    };

    explicit LockHolder(const QString &lockPath, Mode mode = Mode::Now,
                        const QString &file = QString(), int atMostMs = 20000,
                        Until until = Until::Asked);
    ~LockHolder();
    LockHolder(const LockHolder &) = delete;
    LockHolder &operator=(const LockHolder &) = delete;

    // Mode::AfterOurs and FifoAfterOurs: waits until it watches the lock file's name; false
    // when it does not.
    bool watching();
    // Waits until it holds the lock (or its FIFO is in place), at most waitMs; false when it
    // does not.
    bool held(int waitMs = 10000);
    // Mode::AfterOurs and FifoAfterOurs, once held: the bytes file held when it took the lock.
    QByteArray readWhenTaken() const { return m_read; }
    // Mode::AfterOurs and FifoAfterOurs, once held: how often other writers made the lock file
    // from watching() on until it got in.
    int madeBefore() const { return m_made; }
    // Until::LookedAt, once held: waits until it let go because another writer read the lock
    // file, at most waitMs; false when that does not happen.
    bool lookedAt(int waitMs = 10000);
    // How a refusal names it: "process 4242 (vyrlockholder) on host <this host>".
    QString text() const;
    // Lets the lock go; true when it still held it until then (its time did not run out) and
    // ended as it should.
    bool letGo();

private:
    // The next line it says, at most waitMs away; empty when none comes.
    QByteArray nextLine(int waitMs);

    QProcess m_process;
    qint64 m_pid = 0;
    QByteArray m_read;
    int m_made = -1;
    bool m_gaveUp = false;
    bool m_lookedAt = false;
};

// Adds the column "mode" (a LockHolder::Mode as int) with a row for each way another program
// gets in as soon as a writer's own lock goes: "a lock of Qt's" (Mode::AfterOurs) and "a FIFO"
// (Mode::FifoAfterOurs).
void addAfterOursRows();

} // namespace VyrTest
