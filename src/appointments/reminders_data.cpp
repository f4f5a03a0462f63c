#include "appointments/reminders_data.h"

#include "billing/invoice_totals.h"
#include "data/codes.h"
#include "data/db_connection.h"
#include "data/formats.h"
#include "data/query_rows.h"
#include "expenses/expense_record.h"

#include <QSqlQuery>

namespace tovra {

QList<BirthdayReminder> BirthdaysOn(const QDate& today)
{
    // Birth dates are stored "yyyy-MM-dd": characters 6 to 10 are the month and day, as the
    // index patient_details_birthday holds them.
    QSqlQuery query = DbConnection::exec(
        QStringLiteral("select patientid, patient_firstname || ' ' || patient_lastname, patient_mobileno "
                       "from patient_details where substr(patient_dob, 6, 5) = ? "
                       "order by patient_firstname, patient_lastname, patientid"),
        {today.toString(QStringLiteral("MM-dd"))});
    QList<BirthdayReminder> birthdays;
    for (const QSqlQuery& row : QueryRows(query))
        birthdays.append({row.value(0).toLongLong(), row.value(1).toString(), row.value(2).toString()});
    return birthdays;
}

namespace {

// The invoices not marked paid or paid in advance, stated as the partial index
// invoices_not_paid states them, codes written out: the database answers from that index
// only a condition it can match with the index's own, which a bound value is not.
static_assert(static_cast<int>(PaymentStatus::Paid) == 1 && static_cast<int>(PaymentStatus::AdvancePaid) == 4);
const QString kNotMarkedPaid = QStringLiteral("(a.inv_status is null or a.inv_status not in (1, 4))");

}  // namespace

QList<InvoiceReminder> InvoicesDue()
{
    // Invoices marked paid or paid in advance owe nothing; the others' balances are worked
    // out exactly, line by line, as the invoice screen does.
    QSqlQuery query = DbConnection::exec(
        QStringLiteral("select a.inv_id, d.patient_firstname || ' ' || d.patient_lastname, a.inv_discount, "
                       "a.inv_date, a.inv_number, "
                       "(select sum(round(cast(t.inv_qty * t.inv_price as numeric))) from inv_treatments t "
                       "where t.inv_id = a.inv_id), "
                       "(select sum(coalesce(p.inv_pay_pat, 0) + coalesce(p.inv_pay_ins, 0)) from inv_payments p "
                       "where p.inv_id = a.inv_id) "
                       "from invoices a, patient_details d where a.inv_patientid = d.patientid and ") +
        kNotMarkedPaid + QStringLiteral(" order by a.inv_date, d.patient_firstname, d.patient_lastname, a.inv_id"));
    QList<InvoiceReminder> due;
    for (const QSqlQuery& row : QueryRows(query)) {
        const Money net = NetAmount(Money::fromDb(row.value(5)), row.value(2).toDouble());
        const Money balance = Balance(net, Money::fromDb(row.value(6)));
        if (balance > Money())
            due.append({row.value(0).toLongLong(), row.value(1).toString(), balance, DateFromDb(row.value(3)),
                        row.value(4).toString()});
    }
    return due;
}

QList<ExpenseReminder> ExpensesDue()
{
    QSqlQuery query = DbConnection::exec(
        QStringLiteral("select b.exp_name, %1, a.exp_date from expenses a, expense_category b "
                       "where a.exp_category = b.exp_catid and a.exp_status in (?, ?) order by a.exp_date, a.expId")
            .arg(ExpenseTotalSql(QStringLiteral("a"))),
        {static_cast<int>(PaymentStatus::PartiallyPaid), static_cast<int>(PaymentStatus::Unpaid)});
    QList<ExpenseReminder> due;
    for (const QSqlQuery& row : QueryRows(query))
        due.append({row.value(0).toString(), Money::fromDb(row.value(1)), DateFromDb(row.value(2))});
    return due;
}

}  // namespace tovra
