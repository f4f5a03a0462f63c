/*
 * Lists expenses by date with category, supplier, the employee charged, quantity, price, total,
 * payment mode and status. The condition joins category, payment mode and payment status by plain
 * equality, so an expense that lacks any of those rows is left out. Account Of counts the
 * expense's detail rows: more than one prints Splitted, and otherwise a subquery gives the single
 * employee's name. With no detail rows that subquery returns nothing, so the cell is null.
 */
#include "expenses/expense_record.h"
#include "reports/report_catalogue.h"

namespace tovra {
namespace {

/// The one employee an expense is charged to, "Splitted" when several share it.
const QString kAccountOf = QStringLiteral(
    "case when (select count(*) from expenses_details d where d.expenses_id = a.expId) > 1 then 'Splitted' "
    "else (select e.emp_firstname || ' ' || e.emp_lastname from expenses_details d, employees e "
    "where d.expenses_id = a.expId and e.empid = d.employee_id) end");

ReportDefinition ExpensesReport()
{
    ReportDefinition report;
    report.sources = {
        {"expenses", "expenses", "a"},
        {"expense_category", "expense_category", "b"},
        {"payment_modes", "payment_modes", "c"},
        {"payment_status", "payment_status", "s"},
        {"expenses_details", "expenses_details", "d"},
        {"employees", "employees", "e"},
    };
    report.from = "expenses a, expense_category b, payment_modes c, payment_status s";
    report.condition = "a.exp_category = b.exp_catid and a.exp_mode = c.modeid and a.exp_status = s.payment_statusid";
    // expId follows the date so that expenses on the same day keep a fixed order.
    report.orderBy = "a.exp_date, a.expId";
    // Total is not a stored column; ExpenseTotalSql builds it for alias a.
    report.columns = {
        {"Date", "a.exp_date", ColumnFormat::Date, 1.1},
        {"Category", "b.exp_name", ColumnFormat::Text, 1.4},
        {"Description", "a.exp_details", ColumnFormat::Text, 2},
        {"Supplier", "a.exp_supplier", ColumnFormat::Text, 1.3},
        {"Account Of", kAccountOf, ColumnFormat::Text, 1.3},
        {"Quantity", "a.exp_quantity", ColumnFormat::Number, 0.7},
        {"Price", "a.exp_price", ColumnFormat::Amount, 1},
        {"Total", ExpenseTotalSql(QStringLiteral("a")), ColumnFormat::Amount, 1.1, true},
        {"Mode", "c.mode", ColumnFormat::Text, 0.9},
        {"Status", "s.payment_status", ColumnFormat::Text, 1},
    };
    // The page is turned to landscape to fit the ten columns.
    report.orientation = QPageLayout::Landscape;
    return report;
}

}  // namespace
}  // namespace tovra

TOVRA_REGISTER_REPORT(10, tovra::ExpensesReport)
