#pragma once

#include <QString>
#include <QVariant>

namespace tovra::test {

// Rows written straight into the open database, as other screens, other computers or an
// older version of the program write them. Each returns the row's key; a key of 0 takes
// the next free one.

/// The clinic's name, in the one `setup` row.
void SetClinicName(const QString& name);

qint64 AddSpeciality(const QString& name, qint64 id = 0);
qint64 AddDisease(const QString& name, qint64 id = 0, const QString& created = QStringLiteral("2024-03-05"));
qint64 AddTreatment(const QString& name, qint64 speciality, qint64 priceCents = 0, qint64 id = 0,
                    const QString& created = QStringLiteral("2024-03-05"));
/// An insurance company in country 1 (a country of the delivered list).
qint64 AddInsurance(const QString& name, qint64 id = 0, const QString& notes = QString());
void AddInsurancePrice(qint64 treatment, qint64 insurance, qint64 priceCents);
/// An employee titled "Dr." with the degree "MD"; board place 9 is hidden.
qint64 AddEmployee(const QString& first, const QString& last, int designation, qint64 speciality = 0,
                   int boardPlace = 9, qint64 id = 0);
qint64 AddExpenseCategory(const QString& name, qint64 parent, qint64 id = 0, int status = 1);
/// A patient; a null file number is stored as missing. Status 0 is a deleted file.
qint64 AddPatient(const QString& first, const QString& last, const QString& fileNo, const QString& mobile,
                  qint64 doctor, qint64 insurance = 1, int sex = 1, int status = 1);

/// An appointment of slots `from` up to, but not including, `to` on `date` (yyyy-MM-dd).
qint64 AddAppointment(qint64 patient, qint64 doctor, const QString& date, int from, int to, int status = 1);

}  // namespace tovra::test

namespace tovra::test {

/// An invoice's own row, without lines or payments.
struct InvoiceRow {
    QString number;
    QString date;  ///< "yyyy-MM-dd"
    qint64 patient = 0;
    qint64 doctor = 0;
    qint64 insurance = 1;
    qint64 mode = 1;
    int status = 3;
    double discount = 0;
};
qint64 AddInvoice(const InvoiceRow& invoice);
qint64 AddInvoiceLine(qint64 invoice, qint64 treatment, double quantity, qint64 priceCents);
/// A payment of the invoice: the patient's part (negative for money paid back) and the
/// insurer's.
qint64 AddPayment(qint64 invoice, qint64 patientCents, qint64 insurerCents = 0, qint64 mode = 1);

}  // namespace tovra::test
