#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace tovra::test {

// Rows of the clinic's books, written straight into the open database.

/// An expense of `quantity` units at `priceCents`, paid in cash, with no split.
qint64 AddExpense(qint64 category, double quantity, qint64 priceCents, const QDate& date, int status = 1,
                  const QString& details = QStringLiteral("Gloves"), const QString& supplier = QString(),
                  qint64 madeBy = 0);

struct PaymentRow {
    qint64 patientCents = 0;
    qint64 insurerCents = 0;
};

/// An invoice of one treatment line (quantity 1 at `grossCents`) with its payments.
qint64 AddInvoice(qint64 patient, const QDate& date, qint64 grossCents, const QList<PaymentRow>& payments,
                  int status = 2, double discount = 0, qint64 doctor = 0, const QString& number = QString());

}  // namespace tovra::test
