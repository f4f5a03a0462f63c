#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace tovra {

/// Commands run without a window (`tovra report ...`, `tovra demo ...`). Each registers
/// itself with TOVRA_REGISTER_COMMAND; it gets the arguments after its name and returns
/// the process exit code.
using CommandHandler = std::function<int(const QStringList& arguments)>;

bool RegisterCommand(const QString& name, const QString& summary, CommandHandler handler);
/// The handler of a command, or an empty function when there is none of that name.
CommandHandler FindCommand(const QString& name);
/// "name: summary" lines for the usage text.
QStringList CommandSummaries();

}  // namespace tovra

#define TOVRA_REGISTER_COMMAND(Name, Summary, Function)                                            \
    namespace {                                                                                   \
    [[maybe_unused]] const bool commandRegistered_##Name =                                        \
        ::tovra::RegisterCommand(QStringLiteral(#Name), QStringLiteral(Summary), Function);      \
    }
