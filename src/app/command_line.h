#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace tovra {

/// Exit code of a command line that does not follow the usage.
inline constexpr int kUsageExitCode = 2;

/// A command line that does not follow the usage; the caller prints the reason and the usage
/// and exits with kUsageExitCode.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const QString& reason) : std::runtime_error(reason.toStdString()) {}
    QString reason() const { return QString::fromStdString(what()); }
};

/// One option of a command: `--name`, or `--name VALUE` when it has a value name.
struct CommandOption {
    QString name;
    QString valueName;  ///< empty for an option without a value
};

/// Whether positional arguments may come between options (`tovra report 6 --user x`) or the
/// first one ends the options (`tovra --home D report ...`: the rest belongs to the command).
enum class PositionalArguments { Anywhere, EndOptions };

/// The options and positional arguments of a command line, read by the same rules for every
/// command:
/// - a value follows its option (`--user NAME`) or is joined to it (`--user=NAME`);
/// - a separate value never starts with "--", so a forgotten value (`--user --home D`) is
///   refused rather than taking the next option as the value; `--name=--x` gives such a value;
/// - an unknown option, an option given twice, a missing value and a value given to an option
///   that takes none are refused with a UsageError;
/// - everything after a lone "--" is positional.
class CommandLine {
public:
    CommandLine(const QStringList& arguments, const QList<CommandOption>& options,
                PositionalArguments positional = PositionalArguments::Anywhere);

    bool isSet(const QString& name) const { return values_.contains(name); }
    /// The option's value; a null string when it was not given.
    QString value(const QString& name) const { return values_.value(name); }
    const QStringList& positionalArguments() const { return positional_; }

private:
    QMap<QString, QString> values_;
    QStringList positional_;
};

/// Removes one option with a value (`--name VALUE` or `--name=VALUE`) from arguments that
/// follow the rules above and returns its value, or nullopt when it is absent. Throws
/// UsageError when it is given twice or without a value.
std::optional<QString> TakeOption(QStringList& arguments, const CommandOption& option);

}  // namespace tovra
