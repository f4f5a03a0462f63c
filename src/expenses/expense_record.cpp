/*
 * Writes expenses with their per-employee shares, and gives helpers for totals, typed quantities
 * and category trees. StoreExpense inserts the expense and its shares inside one Transaction.
 * UpdateExpense and DeleteExpense hand their writes to WriteIfStillStored and return its result.
 * An update replaces every share row of the expense instead of editing them one by one.
 * ExpenseTotal and ExpenseTotalSql compute the same total, one from Money values in memory and one
 * inside SQL.
 */
#include "expenses/expense_record.h"

#include "data/db_connection.h"
#include "data/formats.h"
#include "data/keys.h"
#include "data/query_rows.h"
#include "data/stored_row.h"
#include "data/transaction.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <cmath>

namespace tovra {
namespace {

const QString kTable = QStringLiteral("expenses");
const QString kKey = QStringLiteral("expId");

// Only shares above zero get a row, so blank or zero rows from the panel leave nothing in
// expenses_details; each row takes its own id from NextId.
void InsertShares(qint64 expense, const QList<ExpenseShare>& shares)
{
    const QVariant today = DbDate(QDate::currentDate());
    for (const ExpenseShare& share : shares) {
        if (share.amount <= Money())
            continue;
        DbConnection::exec(QStringLiteral("insert into expenses_details(expenses_detailid, expenses_id, employee_id, "
                                          "expenses_amount, date_created, date_modified) values(?, ?, ?, ?, ?, ?)"),
                           {NextId(QStringLiteral("expenses_details"), QStringLiteral("expenses_detailid")), expense,
                            share.employee, share.amount.toDb(), today, today});
    }
}

// The order of these values must match the placeholders of both the insert and the update:
// category, details, quantity, price, mode, date, status, supplier.
QVariantList EntryValues(const ExpenseEntry& entry)
{
    return {entry.category, entry.details.trimmed(), entry.quantity, entry.unitPrice.toDb(), entry.mode,
            DbDate(entry.date), entry.status, entry.supplier.trimmed()};
}

}  // namespace

Money ExpenseTotal(double quantity, Money unitPrice)
{
    // Beyond this a double no longer holds every cent.
    constexpr double kLargestCents = 9e15;
    // 9e15 lies just under 2^53, past which a double cannot hold every whole number; for example,
    // a price of 1,000,000.00 (1e8 cents) times a quantity of 1e8 gives 1e16, which throws.
    if (std::fabs(static_cast<double>(unitPrice.cents()) * quantity) > kLargestCents)
        throw MoneyError("The total of this expense is too large.");
    return unitPrice.times(quantity);
}

// For the alias "e" this gives round(cast(e.exp_quantity * e.exp_price as numeric)), a whole
// number of the price's units.
QString ExpenseTotalSql(const QString& alias)
{
    // The product is cast to an exact number before rounding, so both engines round half
    // away from zero as Money does.
    return QStringLiteral("round(cast(%1.exp_quantity * %1.exp_price as numeric))").arg(alias);
}

// Only the leading number counts: "12.5 kg" gives 12.5, ".5" gives 0.5, " -3x" gives -3, and text
// without a leading number, such as "abc" or "", gives 0.
double UnitsValue(const QString& typed)
{
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch match = leadingNumber.match(typed);
    return match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0;
}

qint64 StoreExpense(const ExpenseEntry& entry)
{
    Transaction tx;
    const qint64 id = NextId(kTable, kKey);
    const QVariant today = DbDate(QDate::currentDate());
    // exp_madeby is always written as 0, and both date columns get today's date.
    DbConnection::exec(QStringLiteral("insert into expenses(expId, exp_category, exp_details, exp_quantity, exp_price, "
                                      "exp_mode, exp_date, exp_status, exp_supplier, exp_madeby, exp_date_created, "
                                      "exp_date_modified) values(?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)"),
                       QVariantList{id} << EntryValues(entry) << today << today);
    InsertShares(id, entry.shares);
    // commit is reached only when the expense row and every share row were inserted without
    // throwing.
    tx.commit();
    return id;
}

bool UpdateExpense(qint64 id, const ExpenseEntry& entry)
{
    return WriteIfStillStored(kTable, kKey, id, [&] {
        DbConnection::exec(QStringLiteral("update expenses set exp_category = ?, exp_details = ?, exp_quantity = ?, "
                                          "exp_price = ?, exp_mode = ?, exp_date = ?, exp_status = ?, "
                                          "exp_supplier = ?, exp_madeby = 0, exp_date_modified = ? where expId = ?"),
                           EntryValues(entry) << DbDate(QDate::currentDate()) << id);
        // The old shares are deleted and the new ones inserted, so the stored shares are exactly
        // the positive ones in the entry.
        DbConnection::exec(QStringLiteral("delete from expenses_details where expenses_id = ?"), {id});
        InsertShares(id, entry.shares);
    });
}

bool DeleteExpense(qint64 id)
{
    return WriteIfStillStored(kTable, kKey, id, [&] {
        // Share rows go first, before the expense row they refer to.
        DbConnection::exec(QStringLiteral("delete from expenses_details where expenses_id = ?"), {id});
        DbConnection::exec(QStringLiteral("delete from expenses where expId = ?"), {id});
    });
}

QList<qint64> CategoryAndDescendants(qint64 category)
{
    QHash<qint64, QList<qint64>> children;
    // Ordering by name makes each parent's list of children come out in name order.
    QSqlQuery query = DbConnection::exec(
        QStringLiteral("select exp_catid, exp_parentid from expense_category order by exp_name, exp_catid"));
    for (const QSqlQuery& row : QueryRows(query))
        children[row.value(1).toLongLong()] << row.value(0).toLongLong();

    // Depth first; a category met twice (a loop of parents) is not followed again.
    QList<qint64> found;
    QSet<qint64> seen;
    QList<qint64> stack{category};
    while (!stack.isEmpty()) {
        const qint64 id = stack.takeLast();
        if (seen.contains(id))
            continue;
        seen.insert(id);
        found << id;
        const QList<qint64>& below = children.value(id);
        // Children are pushed in reverse so that the last one pushed, the first by name, is taken
        // next; with children A and B of the start category, the result is start, A with its
        // subtree, then B. The start id always comes first, even if no category has that id.
        for (auto child = below.rbegin(); child != below.rend(); ++child)
            stack << *child;
    }
    return found;
}

}  // namespace tovra
