// `tovra report N --user NAME [--where FORMULA] [--from DATE] [--to DATE] [--made-by TEXT]
//  --pdf FILE | --csv FILE`: prints a report without a window, for scripted month-end
// printing. The password is read from standard input; the user needs the reports right.

#include "app/command_line.h"
#include "app/command_login.h"
#include "app/command_registry.h"
#include "app/rights.h"
#include "app/working_database.h"
#include "data/db_connection.h"
#include "data/query_rows.h"
#include "reports/formula_lexer.h"
#include "reports/formula_text.h"
#include "reports/report_catalogue.h"
#include "reports/report_data.h"
#include "reports/report_layout.h"
#include "reports/report_output.h"

#include <QTextStream>
#include <stdexcept>

namespace tovra {
namespace {

/// A failure the command reports with its message, exiting with 1.
struct CommandFailure : std::runtime_error {
    explicit CommandFailure(const QString& message) : std::runtime_error(message.toStdString()) {}
};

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
        LogInCommandUser(parser.value(QStringLiteral("user")), password, kRightReports,
                         QStringLiteral("You are not authorised to print the reports"));

        const ReportData data = LoadReport(number, parameters);
        if (parser.isSet(QStringLiteral("pdf"))) {
            const QString path = parser.value(QStringLiteral("pdf"));
            ReportLayout layout(data, DefaultReportPageLayout(*data.definition));
            const int pages = WriteReportPdf(layout, path);
            QTextStream(stdout) << QStringLiteral("%1: %2 rows, %3 pages\n").arg(path).arg(layout.rowsRead()).arg(pages);
        }
        if (parser.isSet(QStringLiteral("csv"))) {
            const QString path = parser.value(QStringLiteral("csv"));
            const std::optional<qint64> rows = WriteReportCsv(data, path);
            QTextStream(stdout) << QStringLiteral("%1: %2 rows\n").arg(path).arg(rows.value_or(0));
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
