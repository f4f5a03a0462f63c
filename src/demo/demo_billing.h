#pragma once

#include "demo/bulk_insert.h"
#include "demo/demo_model.h"
#include "demo/demo_numbers.h"

namespace tovra::demo {

class DemoRandom;
struct DemoPatient;

/// Bills the demo clinic's visits as the invoice screen does: the treatments of the
/// doctor's speciality at the insurer's or the catalogue price, a discount now and then,
/// the payment at the desk and the later ones of the patient or the insurer (refunds of
/// advances included), the gross amount and the status that the balance gives. Writes
/// `invoices`, `inv_treatments`, `inv_payments` and `inv_amounts` inside the caller's
/// transaction; payments after today are not made yet.
class InvoiceWriter {
public:
    InvoiceWriter(const DemoClinic& clinic, const DemoCalendar& calendar, DemoRandom& random);

    void bill(const DemoPatient& patient, int doctor, int day);

private:
    struct Line {
        DemoTreatment treatment;
        int quantity;
    };
    struct Payment {
        int day;
        Money patient;
        Money insurer;
        qint64 mode;
    };

    std::vector<Line> chooseLines(const std::vector<DemoTreatment>& offered);
    std::vector<Payment> insurerPays(const DemoInsurer& insurer, Money net, int day);
    std::vector<Payment> patientPays(Money net, int day);
    qint64 patientMode();

    const DemoClinic& clinic_;
    const DemoCalendar& calendar_;
    DemoRandom& random_;
    BulkInsert invoices_;
    BulkInsert lines_;
    BulkInsert payments_;
    BulkInsert amounts_;
    DocumentNumbers numbers_;
    qint64 nextInvoiceId_;
    qint64 nextLineId_;
    qint64 nextPaymentId_;
};

}  // namespace tovra::demo
