/*
 * Builders that write test rows straight into the open database through DbConnection, with plain
 * insert statements and bound values. Each builder takes its key from KeyFor unless the caller
 * gives one, inserts one row and returns the key, so later builders can link rows by it.
 * Status-like columns the callers do not choose are fixed in the SQL, mostly at 1. Patient,
 * appointment, invoice, invoice line and payment rows always take the next free key.
 */
#include "support/rows.h"

#include "data/db_connection.h"
#include "data/search_text.h"

namespace tovra::test {
namespace {

/// `id` itself, or the next free key of the table when it is 0.
qint64 KeyFor(const char* table, const char* key, qint64 id)
{
    // Only a positive id is kept; 0 or a negative id both lead to the next free key.
    if (id > 0)
        return id;
    // The next key is the largest present plus one, and 1 for an empty table; keys 1, 2 and 7 give
    // 8. Nothing is reserved: each insert must happen before the next KeyFor on the same table, or
    // both would get the same key.
    return DbConnection::scalar(QStringLiteral("select coalesce(max(%1), 0) + 1 from %2")
                                    .arg(QLatin1String(key), QLatin1String(table)))
        .toLongLong();
}

}  // namespace

void SetClinicName(const QString& name)
{
    // Deleting every setup row first leaves exactly one row holding the name, however many there
    // were.
    DbConnection::exec(QStringLiteral("delete from setup"));
    DbConnection::exec(QStringLiteral("insert into setup (setup_clinic) values (?)"), {name});
}

qint64 AddSpeciality(const QString& name, qint64 id)
{
    const qint64 key = KeyFor("departments", "deptid", id);
    DbConnection::exec(QStringLiteral("insert into departments (deptid, dept_name) values (?, ?)"), {key, name});
    return key;
}

qint64 AddDisease(const QString& name, qint64 id, const QString& created)
{
    const qint64 key = KeyFor("diseases", "diseaseid", id);
    // The row is written with status 1, and the created date is used for both the created and
    // modified columns.
    DbConnection::exec(QStringLiteral("insert into diseases (diseaseid, disease_name, disease_status, "
                                      "disease_date_created, disease_date_modified) values (?, ?, 1, ?, ?)"),
                       {key, name, created, created});
    return key;
}

qint64 AddTreatment(const QString& name, qint64 speciality, qint64 priceCents, qint64 id, const QString& created)
{
    const qint64 key = KeyFor("treatments", "treatId", id);
    // The speciality goes into treat_parentId, and the price is bound as given, in cents.
    DbConnection::exec(QStringLiteral("insert into treatments (treatId, treat_name, treat_price, treat_parentId, "
                                      "treat_status, treat_date_created, treat_date_modified) "
                                      "values (?, ?, ?, ?, 1, ?, ?)"),
                       {key, name, priceCents, speciality, created, created});
    return key;
}

qint64 AddInsurance(const QString& name, qint64 id, const QString& notes)
{
    const qint64 key = KeyFor("patient_insurances", "insid", id);
    DbConnection::exec(QStringLiteral("insert into patient_insurances (insid, ins_name, ins_country, ins_notes, "
                                      "ins_status) values (?, ?, 1, ?, 1)"),
                       {key, name, notes});
    return key;
}

void AddInsurancePrice(qint64 treatment, qint64 insurance, qint64 priceCents)
{
    DbConnection::exec(QStringLiteral("insert into ins_price (treat_code, ins_compid, price, ins_status) "
                                      "values (?, ?, ?, 1)"),
                       {treatment, insurance, priceCents});
}

qint64 AddEmployee(const QString& first, const QString& last, int designation, qint64 speciality,
                   int boardPlace, qint64 id)
{
    const qint64 key = KeyFor("employees", "empId", id);
    // Title and degree are fixed in the SQL, and the board place is stored in the emp_rights
    // column.
    DbConnection::exec(QStringLiteral("insert into employees (empId, emp_title, emp_firstname, emp_lastname, "
                                      "emp_designation, emp_dept, emp_degree, emp_rights, emp_status) "
                                      "values (?, 5, ?, ?, ?, ?, 'MD', ?, 1)"),
                       {key, first, last, designation, speciality, boardPlace});
    return key;
}

qint64 AddExpenseCategory(const QString& name, qint64 parent, qint64 id, int status)
{
    const qint64 key = KeyFor("expense_category", "exp_catid", id);
    DbConnection::exec(QStringLiteral("insert into expense_category (exp_catid, exp_name, exp_parentid, exp_status) "
                                      "values (?, ?, ?, ?)"),
                       {key, name, parent, status});
    return key;
}

qint64 AddPatient(const QString& first, const QString& last, const QString& fileNo, const QString& mobile,
                  qint64 doctor, qint64 insurance, int sex, int status)
{
    const qint64 key = KeyFor("patient_details", "patientid", 0);
    DbConnection::exec(QStringLiteral("insert into patient_details (patientid, patient_firstname, patient_lastname, "
                                      "patient_regno, patient_mobileno, patient_doctor, patient_insurance, "
                                      "patient_sex, patient_status, patient_search) "
                                      "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {key, first, last, fileNo.isNull() ? QVariant() : QVariant(fileNo), mobile, doctor,
                        insurance, sex, status, PatientSearchText(first, last, mobile, fileNo)});
    return key;
}

qint64 AddAppointment(qint64 patient, qint64 doctor, const QString& date, int from, int to, int status)
{
    const qint64 key = KeyFor("appointments", "appId", 0);
    // Parameter order follows the column list, so `to` is bound before `date` although `date`
    // comes before `from` in the function's arguments.
    DbConnection::exec(QStringLiteral("insert into appointments (appId, app_patientId, app_doctor, app_time_from, "
                                      "app_time_to, app_date, app_status) values (?, ?, ?, ?, ?, ?, ?)"),
                       {key, patient, doctor, from, to, date, status});
    return key;
}

}  // namespace tovra::test

namespace tovra::test {

qint64 AddInvoice(const InvoiceRow& invoice)
{
    const qint64 key = KeyFor("invoices", "inv_id", 0);
    // The doctor is bound twice, as the invoice's doctor and as inv_madeby; paid amount and notes
    // are fixed in the SQL, and the discount is bound as a double.
    DbConnection::exec(QStringLiteral("insert into invoices (inv_id, inv_number, inv_patientid, inv_doctorid, inv_insid, "
                                      "inv_date, inv_modeid, inv_madeby, inv_discount, inv_paid, inv_notes, inv_status) "
                                      "values (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 'Thank You!', ?)"),
                       {key, invoice.number, invoice.patient, invoice.doctor, invoice.insurance, invoice.date,
                        invoice.mode, invoice.doctor, invoice.discount, invoice.status});
    return key;
}

qint64 AddInvoiceLine(qint64 invoice, qint64 treatment, double quantity, qint64 priceCents)
{
    const qint64 key = KeyFor("inv_treatments", "inv_transid", 0);
    // The quantity is bound as a double and the price in cents, one row per line.
    DbConnection::exec(QStringLiteral("insert into inv_treatments (inv_transid, inv_id, inv_treatid, inv_qty, inv_price) "
                                      "values (?, ?, ?, ?, ?)"),
                       {key, invoice, treatment, quantity, priceCents});
    return key;
}

qint64 AddPayment(qint64 invoice, qint64 patientCents, qint64 insurerCents, qint64 mode)
{
    const qint64 key = KeyFor("inv_payments", "inv_pay_id", 0);
    // Patient and insurer parts go into separate columns of one payment row; the mode defaults to
    // 1.
    DbConnection::exec(QStringLiteral("insert into inv_payments (inv_pay_id, inv_id, inv_pay_pat, inv_pay_ins, "
                                      "inv_pay_modeid) values (?, ?, ?, ?, ?)"),
                       {key, invoice, patientCents, insurerCents, mode});
    return key;
}

}  // namespace tovra::test
