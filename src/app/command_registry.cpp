/*
 * Keeps a table of windowless commands, ordered by name and filled during static initialization by
 * TOVRA_REGISTER_COMMAND. It builds usage text from each command's summary, which is split at its
 * first ": " into synopsis and purpose.
 */
#include "app/command_registry.h"

#include <QMap>

namespace tovra {
namespace {

struct Command {
    QString summary;
    CommandHandler handler;
};

// A function-local static is built on first use, so registrations from other files' static
// initializers never find it unconstructed.
QMap<QString, Command>& Commands()
{
    static QMap<QString, Command> commands;
    return commands;
}

/// "SYNOPSIS: what it does" of a summary; the second part may be missing.
struct SummaryParts {
    QString synopsis;
    QString purpose;
};

SummaryParts SplitSummary(const QString& summary)
{
    // Only the first ": " splits: "--where=F: prints rows" gives synopsis "--where=F" and purpose
    // "prints rows".
    const qsizetype colon = summary.indexOf(QStringLiteral(": "));
    if (colon < 0)
        return {summary, QString()};
    return {summary.left(colon), summary.mid(colon + 2)};
}

}  // namespace

bool RegisterCommand(const QString& name, const QString& summary, CommandHandler handler)
{
    // A second registration under the same name replaces the first; the true result only
    // initializes the macro's variable.
    Commands().insert(name, {summary, std::move(handler)});
    return true;
}

CommandHandler FindCommand(const QString& name)
{
    return Commands().value(name).handler;
}

QString CommandUsage(const QString& name)
{
    return QStringLiteral("tovra %1 %2").arg(name, SplitSummary(Commands().value(name).summary).synopsis);
}

QString ProgramUsage()
{
    QString usage = QStringLiteral(
        "Usage:\n"
        "  tovra [--home DIR]\n"
        "      opens the clinic's window\n"
        "  tovra --help | --version\n");
    // QMap iterates in key order, so commands are listed alphabetically.
    for (auto it = Commands().cbegin(); it != Commands().cend(); ++it) {
        usage += QStringLiteral("  %1\n").arg(CommandUsage(it.key()));
        const QString purpose = SplitSummary(it.value().summary).purpose;
        if (!purpose.isEmpty())
            usage += QStringLiteral("      %1\n").arg(purpose);
    }
    usage += QStringLiteral(
        "Every command also takes --home DIR, the folder that holds Database/ and Images/.\n"
        "A value that starts with \"--\" is written joined to its option: --where=--x.\n"
        "tovra COMMAND --help shows one command's usage; man tovra tells more.\n");
    return usage;
}

}  // namespace tovra
