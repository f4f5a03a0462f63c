#pragma once

#include "data/money.h"
#include "expenses/profit_loss_statement.h"

#include <QDate>
#include <vector>

namespace tovra {

/// One month of the profit and loss chart, counted as the statement counts the period.
struct MonthFigures {
    QDate month;     ///< its first day
    Money income;    ///< payments against the month's invoices, refunds taken off
    Money expenses;  ///< the month's expenses, as a positive amount
};

/// Every month the period touches, in order, empty months included; the figures of the
/// first and last month cover only their days inside the period. Throws DbError.
std::vector<MonthFigures> MonthlyFigures(const StatementPeriod& period);

}  // namespace tovra
