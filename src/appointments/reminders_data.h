#pragma once

#include "data/money.h"

#include <QDate>
#include <QList>
#include <QString>

namespace tovra {

// What the reminder window lists: today's birthdays, the invoices with money still to
// come in, and the expenses not yet fully paid.

struct BirthdayReminder {
    qint64 patient = 0;
    QString name;
    QString mobile;
};

struct InvoiceReminder {
    qint64 invoice = 0;
    QString patient;
    Money balance;
    QDate date;
    QString number;
};

struct ExpenseReminder {
    QString category;
    Money amount;
    QDate date;
};

/// The patients of any status born on the day and month of `today`, by name. Throws DbError.
QList<BirthdayReminder> BirthdaysOn(const QDate& today);
/// The invoices whose net amount less everything received is above 0, computed in cents,
/// by date and patient. Throws DbError.
QList<InvoiceReminder> InvoicesDue();
/// The expenses partly paid or unpaid, by date. Throws DbError.
QList<ExpenseReminder> ExpensesDue();

}  // namespace tovra
