/*
 * Builds the profit and loss statement as an ordered list of lines. The list starts with one
 * "Sales" total, then adds expense rows grouped under the heading of their top-level category.
 * IncomeSource and ExpenseSource turn a period into SQL fragments, and ComputeStatement runs them.
 * StoreStatement saves the result to p_l_report, numbering the rows. PrintedStatement publishes a
 * pointer to the lines through a file-level static while the report prints.
 */
#include "expenses/profit_loss_statement.h"

#include "data/codes.h"
#include "data/db_connection.h"
#include "data/formats.h"
#include "data/query_rows.h"
#include "data/transaction.h"
#include "expenses/expense_record.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace tovra {
namespace {

// This width matches the five leading spaces that the header promises for expense lines under a
// heading.
constexpr int kIndentWidth = 5;

// This is shared by every PrintedStatement. A second live instance replaces the pointer, and
// destroying either one clears it.
const std::vector<StatementLine>* printed = nullptr;

struct Category {
    QString name;
    qint64 parent = 0;
};

// Loads all categories at once, keyed by id, so TopLevel can walk parents without further queries.
QHash<qint64, Category> Categories()
{
    QHash<qint64, Category> categories;
    QSqlQuery query = DbConnection::exec(QStringLiteral("select exp_catid, exp_name, exp_parentid from expense_category"));
    for (const QSqlQuery& row : QueryRows(query))
        categories.insert(row.value(0).toLongLong(), {row.value(1).toString(), row.value(2).toLongLong()});
    return categories;
}

/// The top-level category above `parent` (itself when it is one); none when a parent on
/// the way is missing or the parents loop.
const Category* TopLevel(const QHash<qint64, Category>& categories, qint64 parent)
{
    // The set of visited ids ends the climb on a cycle. For example, 4→5→4 returns nullptr instead
    // of looping forever.
    QSet<qint64> climbed;
    for (qint64 id = parent; !climbed.contains(id); ) {
        climbed.insert(id);
        const auto found = categories.constFind(id);
        if (found == categories.constEnd())
            return nullptr;
        // A parent id of zero or below marks a top-level category.
        if (found->parent <= 0)
            return &*found;
        id = found->parent;
    }
    return nullptr;
}

}  // namespace

StatementSource IncomeSource(const StatementPeriod& period)
{
    // Every payment, money paid back included, against the invoices dated in the period.
    StatementSource source{
        .amount = QStringLiteral("coalesce(p.inv_pay_pat, 0) + coalesce(p.inv_pay_ins, 0)"),
        .date = QStringLiteral("a.inv_date"),
        .fromWhere = QStringLiteral("from invoices a, inv_payments p "
                                    "where p.inv_id = a.inv_id and a.inv_date >= ? and a.inv_date < ?"),
        .binds = {DbDate(period.from), DbDate(period.to.addDays(1))}};
    // Only a positive doctor id narrows the rows, so 0 and any other non-positive value cover the
    // whole clinic.
    if (period.doctor > 0) {
        source.fromWhere += QStringLiteral(" and a.inv_doctorid = ?");
        source.binds << period.doctor;
    }
    return source;
}

StatementSource ExpenseSource(const StatementPeriod& period)
{
    // The end date is made inclusive by using the exclusive bound to+1 day. A period ending 31
    // March selects exp_date < 1 April, which keeps rows from any time on the 31st.
    StatementSource source{
        .amount = ExpenseTotalSql(QStringLiteral("a")),
        .date = QStringLiteral("a.exp_date"),
        .fromWhere = QStringLiteral("from expenses a, expense_category b "
                                    "where a.exp_category = b.exp_catid and a.exp_date >= ? and a.exp_date < ?"),
        .binds = {DbDate(period.from), DbDate(period.to.addDays(1))}};
    if (period.doctor > 0) {
        source.fromWhere += QStringLiteral(" and a.exp_madeby = ?");
        source.binds << period.doctor;
    }
    return source;
}

std::vector<StatementLine> ComputeStatement(const StatementPeriod& period)
{
    const StatementSource income = IncomeSource(period);
    std::vector<StatementLine> lines{
        {QStringLiteral("Sales"),
         Money::fromDb(DbConnection::scalar(QStringLiteral("select sum(%1) ").arg(income.amount) + income.fromWhere,
                                            income.binds))}};

    const StatementSource expenses = ExpenseSource(period);
    // The query groups by category but orders by parent id then name, so all categories that share
    // a parent come out together. The loop below relies on that order to emit each heading once
    // per parent.
    const QString sql = QStringLiteral("select b.exp_parentid, b.exp_name, sum(%1) ").arg(expenses.amount) +
                        expenses.fromWhere +
                        QStringLiteral(" group by a.exp_category, b.exp_parentid, b.exp_name "
                                       "order by b.exp_parentid, b.exp_name");

    const QHash<qint64, Category> categories = Categories();
    // The starting value 0 means rows whose parent is 0, that is top-level categories themselves,
    // get no heading and no indent.
    qint64 currentParent = 0;
    int indent = 0;
    QSqlQuery query = DbConnection::exec(sql, expenses.binds);
    for (const QSqlQuery& row : QueryRows(query)) {
        const qint64 parent = row.value(0).toLongLong();
        if (parent != currentParent) {
            // Each change of parent starts a group under the heading of its top-level category.
            indent = 0;
            currentParent = parent;
            // The heading is the top-level ancestor of the row's parent. A row in category 9,
            // whose parent chain is 9→7→3 with 3 top-level, is headed by category 3. A distinct
            // parent, such as 7 and later 5 under the same 3, repeats that heading. When no
            // top-level ancestor is found, the row stays unindented.
            if (const Category* heading = TopLevel(categories, parent)) {
                lines.push_back({heading->name, Money()});
                indent += kIndentWidth;
            }
        }
        // Expenses are negated, so a category that spent 120.00 shows as -120.00, while Sales
        // stays positive.
        lines.push_back({QString(indent, u' ') + row.value(1).toString(), -Money::fromDb(row.value(2))});
    }
    return lines;
}

std::vector<StatementLine> StoreStatement(const StatementPeriod& period)
{
    // The computation, the delete and all inserts share one transaction, so no one reads a
    // half-filled p_l_report.
    Transaction tx;
    const std::vector<StatementLine> lines = ComputeStatement(period);
    DbConnection::exec(QStringLiteral("delete from p_l_report"));
    qint64 lineNumber = 0;
    // sl_no runs 1, 2, 3… in list order, so the report can sort by it and reproduce the
    // statement's sequence.
    for (const StatementLine& line : lines) {
        DbConnection::exec(QStringLiteral("insert into p_l_report(sl_no, report_description, report_value) "
                                          "values(?, ?, ?)"),
                           {++lineNumber, line.description, line.value.toDb()});
    }
    tx.commit();
    return lines;
}

PrintedStatement::PrintedStatement(const std::vector<StatementLine>& lines)
{
    printed = &lines;
}

PrintedStatement::~PrintedStatement()
{
    printed = nullptr;
}

const std::vector<StatementLine>* PrintedStatement::lines()
{
    return printed;
}

// The name is matched against "first last" among doctors only. Rows are ordered by empid, so when
// two doctors share a name, the first row read is the lowest id.
qint64 StatementDoctor(const QString& name)
{
    if (name == QLatin1String("All"))
        return 0;
    const QVariant id = DbConnection::scalar(
        QStringLiteral("select empid from employees where emp_designation = ? "
                       "and emp_firstname || ' ' || emp_lastname = ? order by empid"),
        {kDoctorDesignation, name});
    return id.isValid() ? id.toLongLong() : -1;
}

}  // namespace tovra
