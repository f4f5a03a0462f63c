/*
 * Starts the program in one of two modes. With a command name, it runs a registered command, which
 * can run without a desktop. Without one, it opens the main window. main() parses the program's
 * own options up to the first positional argument. Setting the Qt platform has to happen before
 * QApplication is created. RunCommand and RunWindow each resolve the home folder before doing any
 * work. Usage errors from either path reach main's handler.
 */
#include "app/command_line.h"
#include "app/command_registry.h"
#include "app/home_folder.h"
#include "app/splash_window.h"
#include "app/startup.h"
#include "app/version.h"
#include "ui/prompts.h"

#include <QApplication>
#include <QTextStream>

namespace {

using tovra::CommandOption;

// TakeOption uses the first entry as the home option, so "home" must stay first.
const QList<CommandOption> kProgramOptions = {
    {QStringLiteral("home"), QStringLiteral("DIR")},
    {QStringLiteral("help"), {}},
    {QStringLiteral("version"), {}},
};

/// Runs the command `arguments.first()`. It is handed its arguments with exactly one
/// `--home DIR`, the home folder chosen, whether that was given before or after its name.
int RunCommand(QStringList arguments, const std::optional<QString>& homeBeforeCommand)
{
    const QString name = arguments.takeFirst();
    const tovra::CommandHandler command = tovra::FindCommand(name);
    if (!command)
        throw tovra::UsageError(QStringLiteral("Unknown command %1.").arg(name));
    // Asking for help is answered before the home folder is looked up, so `cmd --help` works even
    // without a usable home.
    if (arguments.contains(QStringLiteral("--help"))) {
        QTextStream(stdout) << "Usage: " << tovra::CommandUsage(name) << '\n';
        return 0;
    }
    const std::optional<QString> homeAfterCommand = tovra::TakeOption(arguments, kProgramOptions.first());
    // A home given both before and after the command name is refused, not silently merged.
    if (homeBeforeCommand && homeAfterCommand)
        throw tovra::UsageError(QStringLiteral("--home is given twice."));
    try {
        // Options after the name take precedence, then options before it. An empty string leaves
        // the choice to ChooseHomeFolder. Its failures are reported as text with exit code 1
        // instead of reaching main's usage handler.
        arguments << QStringLiteral("--home")
                  << tovra::ChooseHomeFolder(homeAfterCommand.value_or(homeBeforeCommand.value_or(QString())));
    } catch (const std::exception& failure) {
        QTextStream(stderr) << failure.what() << '\n';
        return 1;
    }
    return command(arguments);
}

int RunWindow(const std::optional<QString>& homeOption)
{
    try {
        const tovra::HomeChoice home = tovra::ChooseHome(homeOption.value_or(QString()));
        // Group sharing of new files is switched on before StartUp creates anything in the shared
        // home. Afterwards, the local database file is shared explicitly.
        if (home.sharedByStaff)
            tovra::ShareNewFilesWithGroup();
        tovra::StartUp(home.folder);
        if (home.sharedByStaff)
            tovra::ShareFileWithGroup(tovra::LocalDatabasePath());
    } catch (const std::exception& failure) {
        tovra::prompts().information(QString::fromStdString(failure.what()));
        return 1;
    }
    auto* splash = new tovra::SplashWindow;
    splash->show();
    return QApplication::exec();
}

}  // namespace

int main(int argc, char* argv[])
{
    QStringList arguments;
    // Index 0 is the program path, so parsing starts at argv[1].
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QTextStream err(stderr);
    try {
        // The program's options come before a command's name; the rest is the command's.
        const tovra::CommandLine line(arguments, kProgramOptions, tovra::PositionalArguments::EndOptions);
        if (line.isSet(QStringLiteral("help"))) {
            QTextStream(stdout) << tovra::ProgramUsage();
            return 0;
        }
        if (line.isSet(QStringLiteral("version"))) {
            QTextStream(stdout) << "tovra " << tovra::kVersion << '\n';
            return 0;
        }
        // Any positional argument means a command was named.
        const bool isCommand = !line.positionalArguments().isEmpty();
        // Commands draw no window, so they also run where there is no desktop (a scheduled job).
        if (isCommand && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt reads none of the arguments: they were all read above.
        int qtArgc = 1;
        // QApplication is built only after the platform variable may have been set, because Qt
        // picks the platform during construction.
        QApplication app(qtArgc, argv);
        QApplication::setApplicationName(QStringLiteral("Tovra"));
        QApplication::setOrganizationName(QStringLiteral("Tovra"));
        QApplication::setApplicationVersion(QString::fromLatin1(tovra::kVersion));
        QApplication::setQuitOnLastWindowClosed(true);

        std::optional<QString> home;
        if (line.isSet(QStringLiteral("home")))
            home = line.value(QStringLiteral("home"));
        return isCommand ? RunCommand(line.positionalArguments(), home) : RunWindow(home);
    } catch (const tovra::UsageError& error) {
        err << error.reason() << "\n\n" << tovra::ProgramUsage();
        return tovra::kUsageExitCode;
    }
}
