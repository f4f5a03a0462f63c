/*
 * Builds the billing tests' clinic: two specialities, four treatments with catalogue prices, two
 * doctors and a clerk, one insurer with its own prices, and two patients. It also provides an
 * example invoice and a way to store it. SetUp runs before every billing test on each engine, and
 * the ids it saves are what Example and the tests use.
 */
#include "billing/invoice_fixture.h"

#include "data/codes.h"
#include "data/db_connection.h"

namespace tovra::test {

void InvoiceTest::SetUp()
{
    ScreenTest::SetUp();
    // Set before any invoice is stored, so StoreExample and the list tests get the numbers 00001,
    // 00002 and so on.
    Clinic.InvoiceNoMode = kAutomaticNumbering;
    dentistry_ = AddSpeciality(QStringLiteral("Dentistry"));
    surgery_ = AddSpeciality(QStringLiteral("Surgery"));
    filling_ = AddTreatment(QStringLiteral("Filling"), dentistry_, 15000);
    cleaning_ = AddTreatment(QStringLiteral("Cleaning"), dentistry_, 9950);
    crown_ = AddTreatment(QStringLiteral("Crown"), dentistry_, 50000);
    extraction_ = AddTreatment(QStringLiteral("Extraction"), surgery_, 20000);
    ann_ = AddEmployee(QStringLiteral("Ann"), QStringLiteral("Lee"), kDoctorDesignation, dentistry_);
    sam_ = AddEmployee(QStringLiteral("Sam"), QStringLiteral("Ray"), kDoctorDesignation, surgery_);
    clerk_ = AddEmployee(QStringLiteral("Cleo"), QStringLiteral("Desk"), 2);
    insurer_ = AddInsurance(QStringLiteral("Shield"));
    // The insurer's filling costs 120.00 against 150.00 in the catalogue, and its crown costs
    // 400.00 against 500.00.
    AddInsurancePrice(filling_, insurer_, 12000);
    AddInsurancePrice(crown_, insurer_, 40000);
    ada_ = AddPatient(QStringLiteral("Ada"), QStringLiteral("Moss"), QStringLiteral("00001"),
                      QStringLiteral("0555123"), ann_);
    ben_ = AddPatient(QStringLiteral("Ben"), QStringLiteral("Cole"), QStringLiteral("00002"),
                      QStringLiteral("0777999"), ann_, insurer_);
    // Spaces around Ben's insurance number let searches show whether they still match it.
    DbConnection::exec(QStringLiteral("update patient_details set patient_insurance_no = ? where patientid = ?"),
                       {QStringLiteral(" SH-77 "), ben_});
}

InvoiceEntry InvoiceTest::Example(Money paid) const
{
    // Totals: 2 x 150.00 + 99.50 = 399.50 gross; 10 % off is 39.95, which leaves 359.55 net.
    return {.number = QString(),
            .patient = ada_,
            .doctor = ann_,
            .insurance = kNoInsuranceCompany,
            .date = QDate(2024, 3, 5),
            .mode = kCash,
            .madeBy = clerk_,
            .discount = 10,
            .paid = paid,
            .notes = QStringLiteral("Thank You!"),
            .status = PaymentStatus::Unpaid,
            .lines = {{filling_, 2, Cents(15000)}, {cleaning_, 1, Cents(9950)}}};
}

qint64 InvoiceTest::StoreExample(Money paid)
{
    return StoreInvoice(Example(paid), {kAutomaticNumbering, QString()}).id;
}

}  // namespace tovra::test
