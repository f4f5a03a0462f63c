/*
 * Builds the month-by-month income and expense figures for the chart. MonthlyFigures first lays
 * out one zeroed entry per month the period touches. AddByMonth then sums each source per stored
 * date in SQL and adds each date's sum into that date's month.
 */
#include "expenses/profit_loss_chart.h"

#include "data/db_connection.h"
#include "data/formats.h"
#include "data/query_rows.h"

#include <QSqlQuery>

namespace tovra {
namespace {

QDate FirstOfMonth(const QDate& date)
{
    return QDate(date.year(), date.month(), 1);
}

/// Adds the source's amounts, summed per stored date, to the month each date falls in.
void AddByMonth(std::vector<MonthFigures>& months, const StatementSource& source, Money MonthFigures::*figure)
{
    const QDate first = months.front().month;
    QSqlQuery query = DbConnection::exec(
        QStringLiteral("select %1, sum(%2) ").arg(source.date, source.amount) + source.fromWhere +
            QStringLiteral(" group by %1").arg(source.date),
        source.binds);
    for (const QSqlQuery& row : QueryRows(query)) {
        const QDate date = DateFromDb(row.value(0));
        // The month's offset from the first entry: with the first entry in Nov 2023, a date in Feb
        // 2024 gives (2024−2023)×12 + 2 − 11 = 3. Dates outside the entries are skipped.
        const int index = (date.year() - first.year()) * 12 + date.month() - first.month();
        if (index >= 0 && index < int(months.size()))
            months[size_t(index)].*figure += Money::fromDb(row.value(1));
    }
}

}  // namespace

std::vector<MonthFigures> MonthlyFigures(const StatementPeriod& period)
{
    std::vector<MonthFigures> months;
    for (QDate month = FirstOfMonth(period.from); month <= period.to; month = month.addMonths(1))
        months.push_back({month, Money(), Money()});
    // AddByMonth reads months.front(), so it runs only when at least one month exists.
    if (months.empty())
        return months;
    AddByMonth(months, IncomeSource(period), &MonthFigures::income);
    AddByMonth(months, ExpenseSource(period), &MonthFigures::expenses);
    return months;
}

}  // namespace tovra
