#pragma once

#include "billing/invoice_totals.h"
#include "data/codes.h"
#include "data/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace tovra {

// The reads and writes of an invoice: `invoices`, its treatment lines (`inv_treatments`),
// its payments (`inv_payments`) and its stored gross amount (`inv_amounts`). Every write is
// one write transaction, so an invoice is stored whole or not at all.

/// One treatment line as charged on an invoice.
struct InvoiceLineEntry {
    qint64 treatment = 0;
    double quantity = 0;
    Money price;
};

/// An invoice as the screen enters it.
struct InvoiceEntry {
    QString number;  ///< typed (manual numbering) or as shown; automatic modes take the next one
    qint64 patient = 0;
    qint64 doctor = 0;
    qint64 insurance = 0;
    QDate date{};
    qint64 mode = 0;
    qint64 madeBy = 0;
    double discount = 0;
    Money paid;
    QString notes{};
    PaymentStatus status = PaymentStatus::Unpaid;
    QList<InvoiceLineEntry> lines;  ///< only those with a quantity and a price above 0 are stored
};

/// How the invoice number of a new invoice is chosen (`setup`, data/codes.h).
struct InvoiceNumbering {
    int mode = kAutomaticNumbering;
    QString prefix;
};

/// The next invoice number of the numbering, empty for manual numbering. Throws DbError.
QString NextInvoiceNumber(const InvoiceNumbering& numbering);

enum class InvoiceWrite { Done, NumberTaken, Gone };

struct StoredInvoice {
    InvoiceWrite outcome = InvoiceWrite::Done;
    qint64 id = 0;
    QString number;  ///< the number stored
};

/// Stores a new invoice, its first payment (the paid amount, from the patient, on the
/// invoice date), its gross amount and its lines, and marks the appointment it came from
/// (when above 0) invoiced, in one write transaction that also takes the number (automatic
/// modes) and the keys. NumberTaken, with nothing written, when the number is in use.
/// Throws DbError.
StoredInvoice StoreInvoice(const InvoiceEntry& entry, const InvoiceNumbering& numbering,
                           qint64 appointmentId = 0);

/// Replaces the stored invoice and its lines. An invoice with at most one payment gets its
/// payment rewritten from the paid amount; one with more keeps every payment as it is.
/// NumberTaken when another invoice has the number, Gone when another PC deleted the
/// invoice meanwhile; either way nothing is written. Throws DbError.
InvoiceWrite UpdateInvoice(qint64 id, const InvoiceEntry& entry);

/// Deletes the invoice with its lines, payments and amount; false when it was gone already.
/// Throws DbError.
bool DeleteInvoice(qint64 id);

/// A later payment against an invoice whose balance before it was `invoiceBalance`.
struct BalancePaymentEntry {
    Money invoiceBalance;
    InvoicePayment payment;
    qint64 mode = 0;
    qint64 madeBy = 0;
    QDate date{};
    QString notes{};
    PaymentStatus status = PaymentStatus::Unpaid;  ///< the invoice's status after it
};

/// Stores the row BalancePaymentRow gives (none at a balance of 0), the invoice's new
/// status and its gross amount, in one write transaction. Gone, with nothing written, when
/// the invoice was deleted meanwhile. Throws DbError.
InvoiceWrite StoreBalancePayment(qint64 invoiceId, const BalancePaymentEntry& entry);

/// The invoice's balance after a payment: below 0 the clinic owes the patient.
Money BalanceAfterPayment(Money invoiceBalance, const InvoicePayment& payment);

/// An invoice as stored, with what it has received.
struct InvoiceRecord {
    qint64 id = 0;
    QString number;
    qint64 patient = 0;
    QString patientName;
    QString insuranceNumber;  ///< the patient's, as in the patient file
    qint64 doctor = 0;
    qint64 insurance = 0;
    QDate date{};
    qint64 mode = 0;
    qint64 madeBy = 0;
    double discount = 0;
    QString notes{};
    Money received;  ///< patient and insurer parts of every payment
    int paymentRows = 0;
    QList<InvoiceLineEntry> lines;
};

/// The stored invoice, or nothing when it is gone. Throws DbError.
std::optional<InvoiceRecord> LoadInvoice(qint64 id);

/// Number of payment rows of an invoice. Throws DbError.
int PaymentRowCount(qint64 invoiceId);

/// A treatment the invoice screen offers, at the price it is offered.
struct OfferedTreatment {
    qint64 treatment = 0;
    QString name;
    Money price;
};

/// The treatments of the doctor's speciality: at the company's prices, those it has priced,
/// when `insuranceCompany` is above 0 and is not the company standing for no insurance;
/// otherwise at the catalogue prices. By name. Throws DbError.
QList<OfferedTreatment> OfferedTreatments(qint64 doctor, qint64 insuranceCompany, bool pricedByCompany);

/// Name of a treatment (for a stored line the price list no longer offers). Throws DbError.
QString TreatmentName(qint64 treatment);

}  // namespace tovra
