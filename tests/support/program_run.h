#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace tovra::test {

/// What a run of the real program gave.
struct ProgramRun {
    int exitCode = -1;
    QString output;  ///< standard output
    QString errors;  ///< standard error
};

/// Runs the built `tovra` program (or `program`) with the arguments, `input` on standard
/// input, and `inChild` run in the child process just before it starts the program (to drop
/// rights or set limits; only async-signal-safe calls). Fails the test when it does not end
/// within a minute.
ProgramRun RunProgram(const QStringList& arguments, const QByteArray& input = {},
                      const std::function<void()>& inChild = {}, const QString& program = QString());

/// The built `tovra` program.
QString ProgramPath();

}  // namespace tovra::test
