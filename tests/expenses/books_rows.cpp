/*
 * Writes expense and invoice rows straight into the open database for tests. It takes ids from
 * NextId, takes amounts in cents and returns the new row's id.
 */
#include "expenses/books_rows.h"

#include "data/db_connection.h"
#include "data/formats.h"
#include "data/keys.h"

namespace tovra::test {

// The payment mode is fixed at 1, and the date is written through DbDate.
qint64 AddExpense(qint64 category, double quantity, qint64 priceCents, const QDate& date, int status,
                  const QString& details, const QString& supplier, qint64 madeBy)
{
    const qint64 id = NextId(QStringLiteral("expenses"), QStringLiteral("expId"));
    DbConnection::exec(QStringLiteral("insert into expenses(expId, exp_category, exp_details, exp_quantity, exp_price, "
                                      "exp_mode, exp_date, exp_madeby, exp_status, exp_supplier) "
                                      "values(?, ?, ?, ?, ?, 1, ?, ?, ?, ?)"),
                       {id, category, details, quantity, priceCents, DbDate(date), madeBy, status, supplier});
    return id;
}

// Writes the invoice, one treatment line of quantity 1 at grossCents, and one inv_payments row per
// PaymentRow. An empty number becomes the id as text, so id 7 gets number "7".
qint64 AddInvoice(qint64 patient, const QDate& date, qint64 grossCents, const QList<PaymentRow>& payments,
                  int status, double discount, qint64 doctor, const QString& number)
{
    const qint64 id = NextId(QStringLiteral("invoices"), QStringLiteral("inv_id"));
    DbConnection::exec(QStringLiteral("insert into invoices(inv_id, inv_number, inv_patientid, inv_doctorid, inv_date, "
                                      "inv_discount, inv_status) values(?, ?, ?, ?, ?, ?, ?)"),
                       {id, number.isEmpty() ? QString::number(id) : number, patient, doctor, DbDate(date), discount,
                        status});
    DbConnection::exec(QStringLiteral("insert into inv_treatments(inv_id, inv_qty, inv_price) values(?, 1, ?)"),
                       {id, grossCents});
    for (const PaymentRow& payment : payments)
        DbConnection::exec(QStringLiteral("insert into inv_payments(inv_id, inv_pay_pat, inv_pay_ins) values(?, ?, ?)"),
                           {id, payment.patientCents, payment.insurerCents});
    return id;
}

}  // namespace tovra::test
