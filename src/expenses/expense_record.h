#pragma once

#include "data/money.h"

#include <QDate>
#include <QList>
#include <QString>

namespace tovra {

// The reads and writes of an expense and of its split over employees (`expenses`,
// `expenses_details`), shared by the expenses screen and its tests.

/// The part of an expense's total charged to one employee.
struct ExpenseShare {
    qint64 employee = 0;
    Money amount;
};

/// An expense as the screen enters it.
struct ExpenseEntry {
    qint64 category = 0;
    QString details;
    double quantity = 0;
    Money unitPrice;
    qint64 mode = 0;
    QDate date;
    qint64 status = 0;
    QString supplier;
    QList<ExpenseShare> shares;  ///< only those above 0 are stored
};

/// units × unit price, rounded to the cent half away from zero. The stored rows give the
/// same amount in SQL through ExpenseTotalSql.
Money ExpenseTotal(double quantity, Money unitPrice);
/// The SQL of ExpenseTotal over the columns of `expenses` (alias `a`), in cents.
QString ExpenseTotalSql(const QString& alias);

/// The numeric value of a typed number of units: its leading number ("2.5 kg" is 2.5),
/// 0 when it starts with none.
double UnitsValue(const QString& typed);

/// Stores a new expense and its shares in one transaction, taking its id there; returns it.
/// Throws DbError.
qint64 StoreExpense(const ExpenseEntry& entry);
/// Replaces the stored expense and its shares in one transaction; false, with nothing
/// written, when another PC deleted the expense meanwhile. Throws DbError.
bool UpdateExpense(qint64 id, const ExpenseEntry& entry);
/// Deletes the expense with its shares in one transaction; false when it was gone already.
/// Throws DbError.
bool DeleteExpense(qint64 id);

/// The category and every category below it at any depth. Safe against loops of parents.
/// Throws DbError.
QList<qint64> CategoryAndDescendants(qint64 category);

}  // namespace tovra
