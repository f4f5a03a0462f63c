// `tovra report N --user NAME [--where FORMULA] [--from DATE] [--to DATE] [--made-by TEXT]
//  --pdf FILE | --csv FILE`: prints a report without a window, for scripted month-end
// printing. The password is read from standard input; the user needs the reports right.

#include "app/command_line.h"
#include "app/command_registry.h"
#include "app/globals.h"
#include "app/passwords.h"
#include "app/rights.h"
#include "app/working_database.h"
#include "data/db_connection.h"
#include "reports/formula_lexer.h"
#include "reports/formula_text.h"
#include "reports/report_catalogue.h"
#include "reports/report_data.h"
#include "reports/report_output.h"

#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace tovra {
namespace {

/// A failure the command reports with its message, exiting with 1.
struct CommandFailure : std::runtime_error {
    explicit CommandFailure(const QString& message) : std::runtime_error(message.toStdString()) {}
};

/// One line from standard input, without its line end. On a terminal the typing is hidden.
QString ReadPassword()
{
    const bool terminal = isatty(STDIN_FILENO) != 0;
    termios saved{};
    if (terminal) {
        std::fputs("Password: ", stderr);
        tcgetattr(STDIN_FILENO, &saved);
        termios hidden = saved;
        hidden.c_lflag &= static_cast<tcflag_t>(~ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &hidden);
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::fputs("\n", stderr);
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

/// Checks the login and the password against `rights` and that the user may print reports.
void CheckUser(const QString& login, const QString& password)
{
    QSqlQuery user = DbConnection::exec(
        QStringLiteral("select emp_password, emp_rights from rights where emp_login = ?"), {login});
    const bool known = user.next();
    if (!known || !VerifyPassword(password, user.value(0).toString()))
        throw CommandFailure(QStringLiteral("Unknown user or wrong password."));
    CurrentUserLogin = login;
    CurrentRights = user.value(1).toString();
    if (!HasRight(kRightReports))
        throw CommandFailure(QStringLiteral("You are not authorised to print the reports"));
}

QString DateOption(const CommandLine& parser, const QString& name)
{
    if (!parser.isSet(name))
        return QString();
    const QDate date = ParseFormulaDate(parser.value(name));
    if (!date.isValid())
        throw UsageError(QStringLiteral("--%1 %2 is not a date; write it as yyyy-MM-dd or \"MMM dd, yyyy\".")
                             .arg(name, parser.value(name)));
    return FormulaDateText(date);
}

int ReportNumberArgument(const CommandLine& parser)
{
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1)
        throw UsageError(QStringLiteral("Give one report number."));
    bool isNumber = false;
    const int number = positional.front().toInt(&isNumber);
    const CatalogueEntry* entry = isNumber ? FindCatalogueEntry(number) : nullptr;
    if (!entry)
        throw UsageError(QStringLiteral("%1 is not a report number (1 to %2).").arg(positional.front()).arg(kReportCount));
    if (!FindReportDefinition(number))
        throw CommandFailure(QStringLiteral("The report \"%1\" is not available yet.").arg(entry->title));
    return number;
}

int RunReportCommand(const QStringList& arguments)
{
    const QList<CommandOption> options = {
        {QStringLiteral("user"), QStringLiteral("NAME")},  {QStringLiteral("where"), QStringLiteral("FORMULA")},
        {QStringLiteral("from"), QStringLiteral("DATE")},  {QStringLiteral("to"), QStringLiteral("DATE")},
        {QStringLiteral("made-by"), QStringLiteral("TEXT")}, {QStringLiteral("pdf"), QStringLiteral("FILE")},
        {QStringLiteral("csv"), QStringLiteral("FILE")},    {QStringLiteral("home"), QStringLiteral("DIR")},
    };
    QTextStream err(stderr);
    try {
        const CommandLine parser(arguments, options);
        const int number = ReportNumberArgument(parser);
        if (!parser.isSet(QStringLiteral("user")))
            throw UsageError(QStringLiteral("Give the login with --user NAME."));
        if (!parser.isSet(QStringLiteral("pdf")) && !parser.isSet(QStringLiteral("csv")))
            throw UsageError(QStringLiteral("Give the file to write with --pdf FILE or --csv FILE."));
        const ReportParameters parameters{
            parser.value(QStringLiteral("where")),
            DateOption(parser, QStringLiteral("from")),
            DateOption(parser, QStringLiteral("to")),
            parser.isSet(QStringLiteral("made-by")) ? FormulaText(parser.value(QStringLiteral("made-by"))) : QString(),
        };

        const QString password = ReadPassword();
        OpenWorkingDatabase(parser.value(QStringLiteral("home")));
        CheckUser(parser.value(QStringLiteral("user")), password);

        const ReportData data = LoadReport(number, parameters);
        if (parser.isSet(QStringLiteral("pdf"))) {
            const QString path = parser.value(QStringLiteral("pdf"));
            const int pages = WriteReportPdf(data, DefaultReportPageLayout(*data.definition), path);
            QTextStream(stdout) << QStringLiteral("%1: %2 rows, %3 pages\n").arg(path).arg(data.rows.size()).arg(pages);
        }
        if (parser.isSet(QStringLiteral("csv"))) {
            const QString path = parser.value(QStringLiteral("csv"));
            WriteReportCsv(data, path);
            QTextStream(stdout) << QStringLiteral("%1: %2 rows\n").arg(path).arg(data.rows.size());
        }
        DbConnection::close();
        return 0;
    } catch (const UsageError& error) {
        err << error.reason() << "\nUsage: " << CommandUsage(QStringLiteral("report")) << '\n';
        DbConnection::close();
        return kUsageExitCode;
    } catch (const std::exception& failure) {
        err << failure.what() << '\n';
        DbConnection::close();
        return 1;
    }
}

}  // namespace

TOVRA_REGISTER_COMMAND(report,
                       "N --user NAME [--where FORMULA] [--from DATE] [--to DATE] [--made-by TEXT] --pdf FILE | --csv FILE: "
                       "prints a report to a PDF or CSV file",
                       RunReportCommand)

}  // namespace tovra
