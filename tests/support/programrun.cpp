/*
 * Runs a program to completion and reports the result in a ProgramRun. The program gets the test's
 * environment with the given variables laid over it, and QT_QPA_PLATFORM is set to offscreen
 * unless either already sets it. Its standard error is kept in errorOutput and also echoed to the
 * test's. error is set when the program does not start or does not end within timeoutMs, and
 * finished stays false in both cases.
 */
#include "programrun.h"

#include <cstdio>

namespace VyrTest {

ProgramRun runProgram(const QString &program, const QStringList &arguments,
                      const QMap<QString, QString> &environment, int timeoutMs)
{
    ProgramRun run;
    QProcess process;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (auto it = environment.cbegin(); it != environment.cend(); ++it)
        variables.insert(it.key(), it.value());
    if (!variables.contains(QStringLiteral("QT_QPA_PLATFORM")))
        variables.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(variables);
    process.start(program, arguments);
    // A program that never starts returns at once, with only error set.
    if (!process.waitForStarted()) {
        run.error = process.errorString();
        return run;
    }
    const bool finished = process.waitForFinished(timeoutMs);
    // A program that runs past its time is killed and reaped, so it does not outlive the test.
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }
    // Read only once the process has ended, so the whole of its error output is there.
    const QByteArray errorOutput = process.readAllStandardError();
    run.errorOutput = QString::fromLocal8Bit(errorOutput);
    // Echoed so the program's messages appear in the test's own log.
    std::fwrite(errorOutput.constData(), 1, static_cast<size_t>(errorOutput.size()), stderr);
    if (!finished) {
        run.error = QStringLiteral("%1 did not end within %2 ms").arg(program).arg(timeoutMs);
        return run;
    }
    run.finished = true;
    run.exitStatus = process.exitStatus();
    run.exitCode = process.exitCode();
    return run;
}

} // namespace VyrTest
