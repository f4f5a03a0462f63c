// `tovra report N --user NAME [--where FORMULA] [--from DATE] [--to DATE] [--made-by TEXT]
//  --pdf FILE | --csv FILE`: prints a report without a window, for scripted month-end
// printing. The password is read from standard input; the user needs the reports right.
// For a report selected by a period (the invoice, balance and expense lists) --from and
// --to select the period as the printing screens do, besides printing it in the heading;
// for the profit and loss statement they make the statement of that period, for the
// doctor --made-by names ("All" when left out).

#include "app/command_line.h"
#include "app/command_login.h"
#include "app/command_registry.h"
#include "app/rights.h"
#include "app/working_database.h"
#include "data/db_connection.h"
#include "data/query_rows.h"
#include "expenses/profit_loss_statement.h"
#include "reports/formula_lexer.h"
#include "reports/formula_text.h"
#include "reports/report_catalogue.h"
#include "reports/report_data.h"
#include "reports/report_layout.h"
#include "reports/report_output.h"

#include <QTextStream>
#include <optional>
#include <stdexcept>

namespace tovra {
namespace {

/// A failure the command reports with its message, exiting with 1.
struct CommandFailure : std::runtime_error {
    explicit CommandFailure(const QString& message) : std::runtime_error(message.toStdString()) {}
};

constexpr int kProfitLossReport = 26;

std::optional<QDate> DateOption(const CommandLine& parser, const QString& name)
{
    if (!parser.isSet(name))
        return std::nullopt;
    const QDate date = ParseFormulaDate(parser.value(name));
    if (!date.isValid())
        throw UsageError(QStringLiteral("--%1 %2 is not a date; write it as yyyy-MM-dd or \"MMM dd, yyyy\".")
                             .arg(name, parser.value(name)));
    return date;
}

QString DateText(const std::optional<QDate>& date)
{
    return date ? FormulaDateText(*date) : QString();
}

/// --where joined to the period on the report's date field, as the printing screens join
/// their search to the period.
QString Selection(const CatalogueEntry& entry, const QString& where, const std::optional<QDate>& from,
                  const std::optional<QDate>& to)
{
    if (entry.periodField.isEmpty())
        return where;
    const QString date = FormulaField(entry.periodField);
    return FormulaAnd({from ? date + QStringLiteral(">=") + FormulaDate(*from) : QString(),
                       to ? date + QStringLiteral("<=") + FormulaDate(*to) : QString(), where});
}

/// The profit and loss statement of the period for the doctor named (everyone for "All"),
/// worked out now and not stored, so the command leaves the statement another PC stored
/// as it is.
std::vector<StatementLine> ProfitLossOf(const QDate& from, const QDate& to, const QString& madeBy)
{
    const qint64 doctor = StatementDoctor(madeBy);
    if (doctor < 0)
        throw CommandFailure(QStringLiteral("There is no doctor named \"%1\".").arg(madeBy));
    return ComputeStatement({.from = from, .to = to, .doctor = doctor});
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
        const std::optional<QDate> from = DateOption(parser, QStringLiteral("from"));
        const std::optional<QDate> to = DateOption(parser, QStringLiteral("to"));
        const bool profitLossOfPeriod = number == kProfitLossReport && (from || to);
        if (profitLossOfPeriod && !(from && to))
            throw UsageError(QStringLiteral("The profit and loss statement needs both --from and --to."));
        QString madeBy = parser.value(QStringLiteral("made-by"));
        if (profitLossOfPeriod && !parser.isSet(QStringLiteral("made-by")))
            madeBy = QStringLiteral("All");
        const ReportParameters parameters{
            Selection(*FindCatalogueEntry(number), parser.value(QStringLiteral("where")), from, to),
            DateText(from),
            DateText(to),
            madeBy.isNull() ? QString() : FormulaText(madeBy),
        };

        const QString password = ReadPassword();
        OpenWorkingDatabase(parser.value(QStringLiteral("home")));
        LogInCommandUser(parser.value(QStringLiteral("user")), password, kRightReports,
                         QStringLiteral("You are not authorised to print the reports"));

        const std::vector<StatementLine> statement =
            profitLossOfPeriod ? ProfitLossOf(*from, *to, madeBy) : std::vector<StatementLine>();
        std::optional<PrintedStatement> printing;
        if (profitLossOfPeriod)
            printing.emplace(statement);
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
