#include "app/command_registry.h"
#include "app/home_folder.h"
#include "app/splash_window.h"
#include "app/startup.h"
#include "ui/prompts.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>

namespace {

/// The value of "--home DIR" and the arguments without it.
QString TakeHomeOption(QStringList& arguments)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--home"));
    if (at < 0 || at + 1 >= arguments.size())
        return QString();
    const QString home = arguments.at(at + 1);
    arguments.remove(at, 2);
    return home;
}

/// True when the first argument other than "--home DIR" names a command.
bool IsCommandLine(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--home") == 0) {
            ++i;
            continue;
        }
        return argv[i][0] != '-';
    }
    return false;
}

int RunCommand(const QString& name, const QStringList& arguments)
{
    const tovra::CommandHandler command = tovra::FindCommand(name);
    if (!command) {
        QTextStream(stderr) << "Unknown command: " << name << "\nUsage:\n  tovra [--home DIR]\n"
                            << tovra::CommandSummaries().join(u'\n') << '\n';
        return 2;
    }
    return command(arguments);
}

}  // namespace

int main(int argc, char* argv[])
{
    // Commands draw no window, so they also run where there is no desktop (a scheduled job).
    if (IsCommandLine(argc, argv) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tovra"));
    QApplication::setOrganizationName(QStringLiteral("Tovra"));
    QApplication::setQuitOnLastWindowClosed(true);

    QStringList arguments = app.arguments().mid(1);
    const QString homeOption = TakeHomeOption(arguments);
    if (!arguments.isEmpty() && !arguments.first().startsWith(u'-')) {
        const QString name = arguments.takeFirst();
        arguments << QStringLiteral("--home") << tovra::ChooseHomeFolder(homeOption);
        return RunCommand(name, arguments);
    }

    try {
        tovra::StartUp(tovra::ChooseHomeFolder(homeOption));
    } catch (const std::exception& failure) {
        tovra::prompts().information(QString::fromStdString(failure.what()));
        return 1;
    }
    auto* splash = new tovra::SplashWindow;
    splash->show();
    return app.exec();
}
