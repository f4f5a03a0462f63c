#include "data/money.h"
#include "expenses/profit_loss_statement.h"
#include "reports/report_catalogue.h"

namespace tovra {
namespace {

constexpr int kIndentWidth = 5;

ReportRow LineRow(const QString& description, Money value)
{
    ReportRow row;
    row.values = {description, value.toDb()};
    return row;
}

/// Prints the statement this PC computed when it holds one (else the stored lines), with
/// the leading spaces of expense lines as an indent, and ends with the net result.
void ArrangeStatement(std::vector<ReportRow>& rows)
{
    if (const std::vector<StatementLine>* held = PrintedStatement::lines()) {
        rows.clear();
        for (const StatementLine& line : *held)
            rows.push_back(LineRow(line.description, line.value));
    }
    Money net;
    for (ReportRow& row : rows) {
        const QString description = row.values[0].toString();
        qsizetype spaces = 0;
        while (spaces < description.size() && description[spaces] == u' ')
            ++spaces;
        row.indent = static_cast<int>(spaces / kIndentWidth);
        row.values[0] = description.trimmed();
        net += Money::fromDb(row.values[1]);
    }
    rows.push_back(LineRow(net < Money() ? QStringLiteral("Net Loss") : QStringLiteral("Net Profit"), net));
}

ReportDefinition ProfitLossReport()
{
    ReportDefinition report;
    report.sources = {{"p_l_report", "p_l_report", "r"}};
    report.from = "p_l_report r";
    report.orderBy = "r.sl_no";
    report.columns = {
        {"Description", "r.report_description", ColumnFormat::Text, 3},
        {"Amount", "r.report_value", ColumnFormat::Amount, 1},
    };
    report.numbered = false;
    report.arrange = ArrangeStatement;
    return report;
}

}  // namespace
}  // namespace tovra

TOVRA_REGISTER_REPORT(26, tovra::ProfitLossReport)
