/*
 * Writes the four hand-counted invoices of invoice_fixture.h into the open database. Specialities,
 * treatments, an insurer, two doctors and two patients come first, then each invoice with its
 * lines and payments. Prices and payments are in cents, and the returned ids let tests build
 * formulas and searches on them.
 */
#include "invoice_fixture.h"

#include "support/rows.h"

#include "data/codes.h"
#include "data/db_connection.h"

namespace tovra::test {

InvoiceFixture AddFixtureInvoices()
{
    InvoiceFixture f;
    const qint64 cardiology = AddSpeciality(QStringLiteral("Cardiology"));
    const qint64 dentistry = AddSpeciality(QStringLiteral("Dentistry"));
    f.ecg = AddTreatment(QStringLiteral("ECG"), cardiology, 15000);
    f.filling = AddTreatment(QStringLiteral("Filling"), dentistry, 5000);
    f.mediCare = AddInsurance(QStringLiteral("Medi Care"));
    f.adams = AddEmployee(QStringLiteral("Alan"), QStringLiteral("Adams"), 1, cardiology);
    f.brown = AddEmployee(QStringLiteral("Beth"), QStringLiteral("Brown"), 1, dentistry);
    f.john = AddPatient(QStringLiteral("John"), QStringLiteral("Carter"), QStringLiteral("F1"),
                        QStringLiteral("0501112233"), f.adams, f.mediCare);
    DbConnection::exec(QStringLiteral("update patient_details set patient_insurance_no = 'INS-77' where patientid = ?"),
                       {f.john});
    f.mary = AddPatient(QStringLiteral("Mary"), QStringLiteral("Dunn"), QStringLiteral("F2"),
                        QStringLiteral("0559998877"), f.brown);

    constexpr qint64 kCash = 1, kCard = 2, kInsurance = 5;
    f.invoice1 = AddInvoice({"00001", "2024-03-02", f.john, f.adams, f.mediCare, kCash, 1, 10});
    AddInvoiceLine(f.invoice1, f.ecg, 1, 15000);
    AddInvoiceLine(f.invoice1, f.filling, 2, 5000);
    AddPayment(f.invoice1, 2500);
    // The second amount is the insurer's share, 20000 cents, which with the patient's 2500 covers
    // the 22500 net.
    AddPayment(f.invoice1, 0, 20000, kInsurance);

    f.invoice2 = AddInvoice({"00002", "2024-03-05", f.mary, f.brown, 1, kCash, 2});
    AddInvoiceLine(f.invoice2, f.filling, 1, 9950);
    AddPayment(f.invoice2, 4000);

    f.invoice3 = AddInvoice({"00003", "2024-03-10", f.mary, f.adams, 1, kCard, 4});
    AddInvoiceLine(f.invoice3, f.ecg, 1, 30000);
    AddPayment(f.invoice3, 35000, 0, kCard);
    // The refund goes in as a negative payment: 30000 less 35000 less -2000 leaves -3000, the
    // -30.00 balance of 00003.
    AddPayment(f.invoice3, -2000, 0, kRefundPaymentMode);

    f.invoice4 = AddInvoice({"00004", "2024-04-01", f.john, f.brown, f.mediCare, kCash, 3});
    AddInvoiceLine(f.invoice4, f.ecg, 1, 10000);
    AddPayment(f.invoice4, 0);
    return f;
}

}  // namespace tovra::test
