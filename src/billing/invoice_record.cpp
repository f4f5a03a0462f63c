/*
 * Stores, updates, deletes and reads invoices together with their treatment lines, their payment
 * rows and a separate gross-amount row, and supplies the treatment lookups the invoice screen
 * needs. Each write runs inside a Transaction or WriteIfStillStored and commits only at the end,
 * so an early return for a taken number or a vanished invoice leaves nothing written.
 * InvoiceValues fixes the order of the eleven columns that the insert and the update share, and
 * each statement appends its own trailing values. StoreGrossAmount recomputes the amount row from
 * the stored lines after lines or payments change.
 */
#include "billing/invoice_record.h"

#include "data/db_connection.h"
#include "data/formats.h"
#include "data/keys.h"
#include "data/query_rows.h"
#include "data/stored_row.h"
#include "data/transaction.h"

#include <QSqlQuery>

namespace tovra {
namespace {

const QString kInvoices = QStringLiteral("invoices");
const QString kInvoiceKey = QStringLiteral("inv_id");

// True when an invoice other than exceptInvoice already carries the number, because the scalar is
// invalid when no row matches. UpdateInvoice passes its own id, so an invoice that keeps its
// unchanged number does not clash with itself.
bool NumberInUse(const QString& number, qint64 exceptInvoice)
{
    return DbConnection::scalar(QStringLiteral("select inv_id from invoices where inv_number = ? and inv_id <> ?"),
                                {number, exceptInvoice})
        .isValid();
}

// Keeps, in their given order, only lines with a treatment, a quantity and a price above 0. For
// example, a line of quantity 0 or priced 0.00 is dropped from both the stored lines and the gross
// amount.
QList<InvoiceLineEntry> StoredLines(const QList<InvoiceLineEntry>& lines)
{
    QList<InvoiceLineEntry> stored;
    for (const InvoiceLineEntry& line : lines) {
        if (line.treatment > 0 && line.quantity > 0 && line.price > Money())
            stored << line;
    }
    return stored;
}

// Sums the lines through GrossAmount, which is the same calculation the screen's Fees box uses.
Money GrossOf(const QList<InvoiceLineEntry>& lines)
{
    std::vector<InvoiceLine> amounts;
    for (const InvoiceLineEntry& line : lines)
        amounts.push_back({line.quantity, line.price});
    return GrossAmount(amounts);
}

// Each line takes its own key from NextId inside the caller's transaction. LoadInvoice later reads
// the lines back ordered by this key.
void InsertLines(qint64 invoiceId, const QList<InvoiceLineEntry>& lines)
{
    for (const InvoiceLineEntry& line : lines) {
        DbConnection::exec(QStringLiteral("insert into inv_treatments (inv_transid, inv_id, inv_treatid, inv_qty, "
                                          "inv_price) values (?, ?, ?, ?, ?)"),
                           {NextId(QStringLiteral("inv_treatments"), QStringLiteral("inv_transid")), invoiceId,
                            line.treatment, line.quantity, line.price.toDb()});
    }
}

// Writes one payment row. The payment date is the one passed in, while the created and modified
// dates are both today.
void InsertPayment(qint64 invoiceId, const QDate& date, const QString& notes, const StoredPayment& payment,
                   qint64 madeBy)
{
    const QVariant today = DbDate(QDate::currentDate());
    DbConnection::exec(QStringLiteral("insert into inv_payments (inv_pay_id, inv_id, inv_pay_date, inv_pay_notes, "
                                      "inv_pay_pat, inv_pay_ins, inv_pay_modeid, inv_pay_madebyid, "
                                      "inv_pay_date_created, inv_pay_date_modified) "
                                      "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {NextId(QStringLiteral("inv_payments"), QStringLiteral("inv_pay_id")), invoiceId, DbDate(date),
                        notes, payment.patient.toDb(), payment.insurer.toDb(), payment.mode, madeBy, today, today});
}

/// The payment written with the invoice: the paid amount from the patient, on its date.
void InsertInvoicePayment(qint64 invoiceId, const InvoiceEntry& entry)
{
    InsertPayment(invoiceId, entry.date, entry.notes.trimmed(), {entry.paid, Money(), entry.mode}, entry.madeBy);
}

/// The stored gross amount follows the lines; an invoice that lost its row gets it back.
void StoreGrossAmount(qint64 invoiceId)
{
    QSqlQuery lines = DbConnection::exec(
        QStringLiteral("select inv_qty, inv_price from inv_treatments where inv_id = ?"), {invoiceId});
    QList<InvoiceLineEntry> stored;
    // Only quantity and price feed GrossOf, so the treatment of each read line is not carried.
    for (const QSqlQuery& row : QueryRows(lines))
        stored << InvoiceLineEntry{1, row.value(0).toDouble(), Money::fromDb(row.value(1))};
    // With no lines stored, the amount row is left untouched and keeps whatever was there before
    // rather than dropping to 0.
    if (stored.isEmpty())
        return;
    const QVariant gross = GrossOf(stored).toDb();
    if (DbConnection::exec(QStringLiteral("update inv_amounts set inv_amount = ? where inv_id = ?"), {gross, invoiceId})
            .numRowsAffected() == 0)
        DbConnection::exec(QStringLiteral("insert into inv_amounts (inv_id, inv_amount) values (?, ?)"),
                           {invoiceId, gross});
}

// The eleven shared columns, from inv_number to inv_status, in the order both SQL statements list
// them. StoreInvoice appends the id and two dates, and UpdateInvoice appends the modified date and
// the id, so reordering here breaks both statements.
QVariantList InvoiceValues(const InvoiceEntry& entry, const QString& number)
{
    return {number,       entry.patient,   entry.doctor,  entry.insurance,
            DbDate(entry.date), entry.mode, entry.madeBy, entry.discount,
            entry.paid.toDb(), entry.notes.trimmed(), static_cast<int>(entry.status)};
}

}  // namespace

QString NextInvoiceNumber(const InvoiceNumbering& numbering)
{
    return NextDocumentNumber(kInvoices, QStringLiteral("inv_number"), numbering.mode, numbering.prefix);
}

StoredInvoice StoreInvoice(const InvoiceEntry& entry, const InvoiceNumbering& numbering, qint64 appointmentId)
{
    // Everything below, including taking the number and the keys, happens in this transaction; the
    // NumberTaken return skips the commit.
    Transaction transaction;
    // Under manual numbering the typed number is stored. Otherwise the number on the form is not
    // used and the next one is taken here, so it can differ from the one the form showed.
    const QString number =
        numbering.mode == kManualNumbering ? entry.number.trimmed() : NextInvoiceNumber(numbering);
    if (NumberInUse(number, 0))
        return {InvoiceWrite::NumberTaken, 0, number};
    const qint64 id = NextId(kInvoices, kInvoiceKey);
    const QVariant today = DbDate(QDate::currentDate());
    DbConnection::exec(QStringLiteral("insert into invoices (inv_number, inv_patientid, inv_doctorid, inv_insid, "
                                      "inv_date, inv_modeid, inv_madeby, inv_discount, inv_paid, inv_notes, "
                                      "inv_status, inv_id, inv_datecreated, inv_datemodified) "
                                      "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       InvoiceValues(entry, number) << id << today << today);
    InsertInvoicePayment(id, entry);
    const QList<InvoiceLineEntry> lines = StoredLines(entry.lines);
    // The amount row is inserted straight from the filtered lines, so a new invoice gets one even
    // when no line survives the filter.
    DbConnection::exec(QStringLiteral("insert into inv_amounts (inv_id, inv_amount) values (?, ?)"),
                       {id, GrossOf(lines).toDb()});
    InsertLines(id, lines);
    // Only a positive appointment key is marked. The screen passes 0 once the appointment link has
    // been cleared.
    if (appointmentId > 0)
        DbConnection::exec(QStringLiteral("update appointments set app_status = ? where appid = ?"),
                           {static_cast<int>(AppointmentStatus::Invoiced), appointmentId});
    transaction.commit();
    return {InvoiceWrite::Done, id, number};
}

InvoiceWrite UpdateInvoice(qint64 id, const InvoiceEntry& entry)
{
    Transaction transaction;
    // The existence check comes first, so a deleted invoice reports Gone even when its number
    // would also clash.
    if (!RowStillStored(kInvoices, kInvoiceKey, id))
        return InvoiceWrite::Gone;
    if (NumberInUse(entry.number.trimmed(), id))
        return InvoiceWrite::NumberTaken;
    DbConnection::exec(QStringLiteral("update invoices set inv_number = ?, inv_patientid = ?, inv_doctorid = ?, "
                                      "inv_insid = ?, inv_date = ?, inv_modeid = ?, inv_madeby = ?, "
                                      "inv_discount = ?, inv_paid = ?, inv_notes = ?, inv_status = ?, "
                                      "inv_datemodified = ? where inv_id = ?"),
                       InvoiceValues(entry, entry.number.trimmed()) << DbDate(QDate::currentDate()) << id);
    // Lines are replaced wholesale: all old rows are deleted and the filtered new ones get fresh
    // keys.
    DbConnection::exec(QStringLiteral("delete from inv_treatments where inv_id = ?"), {id});
    InsertLines(id, StoredLines(entry.lines));
    // Once an invoice has several payments its history is kept whole.
    if (PaymentRowCount(id) <= 1) {
        DbConnection::exec(QStringLiteral("delete from inv_payments where inv_id = ?"), {id});
        InsertInvoicePayment(id, entry);
    }
    // Runs after the new lines are written, so the stored amount follows them.
    StoreGrossAmount(id);
    transaction.commit();
    return InvoiceWrite::Done;
}

bool DeleteInvoice(qint64 id)
{
    // Child rows are deleted before the invoice row itself, with the invoice row last.
    return WriteIfStillStored(kInvoices, kInvoiceKey, id, [id] {
        for (const char* table : {"inv_amounts", "inv_payments", "inv_treatments", "invoices"})
            DbConnection::exec(QStringLiteral("delete from %1 where inv_id = ?").arg(QLatin1String(table)), {id});
    });
}

Money BalanceAfterPayment(Money invoiceBalance, const InvoicePayment& payment)
{
    // Mode 0 is passed because only the amounts of the row are used here. For example, with a
    // balance of 100.00 and a row of 60.00 from the patient and 20.00 from the insurer, the result
    // is 20.00. With no row, the balance is returned unchanged.
    const std::optional<StoredPayment> row = BalancePaymentRow(invoiceBalance, payment, 0);
    return row ? invoiceBalance - row->patient - row->insurer : invoiceBalance;
}

InvoiceWrite StoreBalancePayment(qint64 invoiceId, const BalancePaymentEntry& entry)
{
    const bool stored = WriteIfStillStored(kInvoices, kInvoiceKey, invoiceId, [&] {
        // When BalancePaymentRow gives no row, no payment is written, but the status update and
        // the amount refresh still run.
        if (const auto row = BalancePaymentRow(entry.invoiceBalance, entry.payment, entry.mode))
            InsertPayment(invoiceId, entry.date, entry.notes.trimmed(), *row, entry.madeBy);
        DbConnection::exec(QStringLiteral("update invoices set inv_status = ? where inv_id = ?"),
                           {static_cast<int>(entry.status), invoiceId});
        StoreGrossAmount(invoiceId);
    });
    return stored ? InvoiceWrite::Done : InvoiceWrite::Gone;
}

std::optional<InvoiceRecord> LoadInvoice(qint64 id)
{
    // The left join keeps an invoice loadable when its patient row is missing; the name then comes
    // back as just the separating space. The received amount sums both parts of every payment, and
    // the count feeds the screen's choice of whether to rewrite the payment.
    QSqlQuery query = DbConnection::exec(
        QStringLiteral("select a.inv_number, a.inv_patientid, "
                       "coalesce(c.patient_firstname, '') || ' ' || coalesce(c.patient_lastname, ''), "
                       "c.patient_insurance_no, a.inv_doctorid, a.inv_insid, a.inv_date, a.inv_modeid, a.inv_madeby, "
                       "a.inv_discount, a.inv_notes, "
                       "(select sum(coalesce(p.inv_pay_pat, 0) + coalesce(p.inv_pay_ins, 0)) from inv_payments p "
                       "where p.inv_id = a.inv_id), "
                       "(select count(*) from inv_payments p where p.inv_id = a.inv_id) "
                       "from invoices a left join patient_details c on c.patientid = a.inv_patientid "
                       "where a.inv_id = ?"),
        {id});
    if (!NextRow(query))
        return std::nullopt;
    InvoiceRecord invoice{.id = id,
                          .number = query.value(0).toString(),
                          .patient = query.value(1).toLongLong(),
                          .patientName = query.value(2).toString(),
                          .insuranceNumber = query.value(3).toString().trimmed(),
                          .doctor = query.value(4).toLongLong(),
                          .insurance = query.value(5).toLongLong(),
                          .date = DateFromDb(query.value(6)),
                          .mode = query.value(7).toLongLong(),
                          .madeBy = query.value(8).toLongLong(),
                          .discount = query.value(9).toDouble(),
                          .notes = query.value(10).toString(),
                          .received = Money::fromDb(query.value(11)),
                          .paymentRows = query.value(12).toInt(),
                          .lines = {}};
    // Lines come back in key order.
    QSqlQuery lines = DbConnection::exec(
        QStringLiteral("select inv_treatid, inv_qty, inv_price from inv_treatments where inv_id = ? order by inv_transid"),
        {id});
    for (const QSqlQuery& row : QueryRows(lines))
        invoice.lines << InvoiceLineEntry{row.value(0).toLongLong(), row.value(1).toDouble(), Money::fromDb(row.value(2))};
    return invoice;
}

int PaymentRowCount(qint64 invoiceId)
{
    return DbConnection::scalar(QStringLiteral("select count(*) from inv_payments where inv_id = ?"), {invoiceId})
        .toInt();
}

QList<OfferedTreatment> OfferedTreatments(qint64 doctor, qint64 insuranceCompany, bool pricedByCompany)
{
    // With company pricing, only treatments that have a price row for that company appear, at that
    // price. Otherwise every treatment of the doctor's department appears at its catalogue price.
    // Both queries sort by name, with the key breaking ties.
    QSqlQuery query =
        pricedByCompany
            ? DbConnection::exec(QStringLiteral("select c.treatid, c.treat_name, a.price "
                                                "from ins_price a, patient_insurances b, treatments c, employees d "
                                                "where a.ins_compid = b.insid and a.treat_code = c.treatid "
                                                "and c.treat_parentid = d.emp_dept and a.ins_compid = ? "
                                                "and d.empid = ? order by c.treat_name, c.treatid"),
                                 {insuranceCompany, doctor})
            : DbConnection::exec(QStringLiteral("select a.treatid, a.treat_name, a.treat_price "
                                                "from treatments a, employees b "
                                                "where a.treat_parentid = b.emp_dept and b.empid = ? "
                                                "order by a.treat_name, a.treatid"),
                                 {doctor});
    QList<OfferedTreatment> offered;
    for (const QSqlQuery& row : QueryRows(query))
        offered << OfferedTreatment{row.value(0).toLongLong(), row.value(1).toString(), Money::fromDb(row.value(2))};
    return offered;
}

QString TreatmentName(qint64 treatment)
{
    return DbConnection::scalar(QStringLiteral("select treat_name from treatments where treatid = ?"), {treatment})
        .toString();
}

}  // namespace tovra
