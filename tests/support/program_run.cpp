/*
 * Runs the built program, or another one, as a child process with scripted standard input and
 * collects its exit code and both output streams. A start failure or a run longer than a minute is
 * reported to the running test and gives an empty result.
 */
#include "support/program_run.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace tovra::test {

QString ProgramPath()
{
    return QStringLiteral(TOVRA_EXECUTABLE);
}

ProgramRun RunProgram(const QStringList& arguments, const QByteArray& input,
                      const std::function<void()>& inChild, const QString& program)
{
    QProcess process;
    if (inChild)
        process.setChildProcessModifier(inChild);
    process.start(program.isEmpty() ? ProgramPath() : program, arguments);
    if (!process.waitForStarted()) {
        ADD_FAILURE() << "The program did not start: " << process.errorString().toStdString();
        return {};
    }
    process.write(input);
    // Closing standard input lets a program that reads until end of input go on instead of
    // waiting.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "The program did not end: " << arguments.join(u' ').toStdString();
        return {};
    }
    // A crash or kill is not a normal exit, so it is reported as -1.
    const int exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return {exitCode, QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

}  // namespace tovra::test
