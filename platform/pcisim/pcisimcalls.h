#pragma once

// Call counters and failure injection of a register-access stand-in.

#include <QByteArray>
#include <QString>

#include <map>
#include <string>
#include <vector>

class PciSimCalls
{
public:
    // Counts a call; true when the call is to fail.
    bool enter(const char *entry);
    // Makes the nth call from now (1 = the next) of an entry point fail; 0: every call.
    void fail(const char *entry, int nth);
    int count(const char *entry) const;
    void reset();
    // Appends the name of every call from now on to this file (none when empty), a line
    // each. A path that is no regular file, or a file that cannot be written, is passed
    // over, and said so once on the error output.
    void traceTo(const QByteArray &path);

private:
    struct Failure
    {
        std::string entry;
        int call = 0; // 0: every call
    };
    std::map<std::string, int> m_counts;
    std::vector<Failure> m_failures;
    void trace(const char *entry);

    QByteArray m_tracePath;
    QString m_traceRefusal; // said last, so that it is said once
};
