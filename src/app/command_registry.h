#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace tovra {

/// Commands run without a window (`tovra report ...`, `tovra demo ...`). Each registers
/// itself with TOVRA_REGISTER_COMMAND and a summary "SYNOPSIS: what it does"; it gets the
/// arguments after its name, always with one `--home DIR`, and returns the process exit code
/// (kUsageExitCode for a command line that does not follow its usage). Commands read their
/// arguments with CommandLine (app/command_line.h), so every command follows the same rules.
using CommandHandler = std::function<int(const QStringList& arguments)>;

bool RegisterCommand(const QString& name, const QString& summary, CommandHandler handler);
/// The handler of a command, or an empty function when there is none of that name.
CommandHandler FindCommand(const QString& name);
/// "tovra name SYNOPSIS": one command's usage line.
QString CommandUsage(const QString& name);
/// The usage of the program: the window, --help, --version and every command.
QString ProgramUsage();

}  // namespace tovra

#define TOVRA_REGISTER_COMMAND(Name, Summary, Function)                                            \
    namespace {                                                                                   \
    [[maybe_unused]] const bool commandRegistered_##Name =                                        \
        ::tovra::RegisterCommand(QStringLiteral(#Name), QStringLiteral(Summary), Function);      \
    }
