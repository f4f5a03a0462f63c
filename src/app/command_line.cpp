/*
 * Reads command-line arguments into option values and positional arguments. The CommandLine
 * constructor walks the list once from left to right. OptionValue, shared with TakeOption, takes
 * an option's value from an "=" suffix or from the next argument and advances the index past it.
 * TakeOption removes one option with its value from a list in place and stops at a lone "--".
 */
#include "app/command_line.h"

namespace tovra {
namespace {

const QString kOptionPrefix = QStringLiteral("--");

bool LooksLikeOption(const QString& argument)
{
    // A lone "-" is positional. "-x" counts as an option here, but since it lacks the "--" prefix
    // it is later refused as unknown.
    return argument.size() > 1 && argument.startsWith(u'-');
}

const CommandOption* FindOption(const QList<CommandOption>& options, const QString& name)
{
    // Exact, case-sensitive name match; the first matching option wins.
    for (const CommandOption& option : options) {
        if (option.name == name)
            return &option;
    }
    return nullptr;
}

/// The value of the option at `at`: joined with "=" or the next argument, which moves `at`.
QString OptionValue(const QStringList& arguments, qsizetype& at, const QString& name,
                    const QString& valueName, const QString& joined, bool hasJoined)
{
    // A joined value is returned as given, even when empty ("--user=") or when it starts with "--"
    // ("--user=--x").
    if (hasJoined)
        return joined;
    const qsizetype next = at + 1;
    // Example: in "--user --home D", the argument after --user starts with "--", so the value is
    // refused and not taken as "--home".
    if (next >= arguments.size() || arguments.at(next).startsWith(kOptionPrefix))
        throw UsageError(QStringLiteral("--%1 needs a value (--%1 %2).").arg(name, valueName));
    at = next;
    return arguments.at(next);
}

}  // namespace

CommandLine::CommandLine(const QStringList& arguments, const QList<CommandOption>& options,
                         PositionalArguments positional)
{
    for (qsizetype at = 0; at < arguments.size(); ++at) {
        const QString& argument = arguments.at(at);
        if (argument == kOptionPrefix) {
            // Everything after the lone "--" is positional; the "--" itself is dropped.
            positional_ += arguments.mid(at + 1);
            return;
        }
        if (!LooksLikeOption(argument)) {
            // With EndOptions, the first positional ends option parsing, so a later "--user" stays
            // a positional argument.
            if (positional == PositionalArguments::EndOptions) {
                positional_ += arguments.mid(at);
                return;
            }
            positional_ << argument;
            continue;
        }
        // "=" can never be at index 0 because the argument starts with "-". Example: for
        // "--user=ann", equals is 6, so the name is "user" and the joined value is "ann".
        const qsizetype equals = argument.indexOf(u'=');
        const bool hasJoined = equals > 0;
        const QString name = argument.mid(kOptionPrefix.size(), hasJoined ? equals - kOptionPrefix.size() : -1);
        const CommandOption* option = argument.startsWith(kOptionPrefix) ? FindOption(options, name) : nullptr;
        if (!option)
            throw UsageError(QStringLiteral("Unknown option %1.").arg(hasJoined ? argument.left(equals) : argument));
        if (values_.contains(name))
            throw UsageError(QStringLiteral("--%1 is given twice.").arg(name));
        if (option->valueName.isEmpty()) {
            if (hasJoined)
                throw UsageError(QStringLiteral("--%1 takes no value.").arg(name));
            // A flag stores an empty, non-null string, so isSet is true and value differs from the
            // null string of an option that was not given.
            values_.insert(name, QStringLiteral(""));
            continue;
        }
        // Without "=", equals is -1 and mid(0) passes the whole argument, which OptionValue
        // ignores because hasJoined is false.
        values_.insert(name, OptionValue(arguments, at, name, option->valueName, argument.mid(equals + 1), hasJoined));
    }
}

std::optional<QString> TakeOption(QStringList& arguments, const CommandOption& option)
{
    const QString alone = kOptionPrefix + option.name;
    const QString joined = alone + u'=';
    std::optional<QString> value;
    // After a removal `at` is not advanced, since the next argument moves into its place; the loop
    // also stops at a lone "--".
    for (qsizetype at = 0; at < arguments.size() && arguments.at(at) != kOptionPrefix;) {
        const QString argument = arguments.at(at);
        const bool hasJoined = argument.startsWith(joined);
        if (argument != alone && !hasJoined) {
            ++at;
            continue;
        }
        if (value)
            throw UsageError(QStringLiteral("%1 is given twice.").arg(alone));
        qsizetype end = at;
        value = OptionValue(arguments, end, option.name, option.valueName, argument.mid(joined.size()), hasJoined);
        // For a joined value end equals at, so one argument is removed; a separate value moves end
        // to at + 1, so two are removed.
        arguments.remove(at, end - at + 1);
    }
    return value;
}

}  // namespace tovra
