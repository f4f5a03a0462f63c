#include "app/command_registry.h"

#include <QMap>

namespace tovra {
namespace {

struct Command {
    QString summary;
    CommandHandler handler;
};

QMap<QString, Command>& Commands()
{
    static QMap<QString, Command> commands;
    return commands;
}

}  // namespace

bool RegisterCommand(const QString& name, const QString& summary, CommandHandler handler)
{
    Commands().insert(name, {summary, std::move(handler)});
    return true;
}

CommandHandler FindCommand(const QString& name)
{
    return Commands().value(name).handler;
}

QStringList CommandSummaries()
{
    QStringList lines;
    for (auto it = Commands().cbegin(); it != Commands().cend(); ++it)
        lines << QStringLiteral("  tovra %1 %2").arg(it.key(), it.value().summary);
    return lines;
}

}  // namespace tovra
