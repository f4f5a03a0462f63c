#pragma once

#include "data/codes.h"
#include "data/money.h"

#include <optional>
#include <span>

namespace tovra {

// The arithmetic of an invoice, the same for the invoice screen and its payments, the
// invoice and balance lists, the reminders and the demo clinic. Each amount is rounded to
// the cent once, as the screen shows it, and the next step goes on from the rounded value.

/// One treatment line: a quantity (decimals allowed) at the price of one.
struct InvoiceLine {
    double quantity = 0;
    Money price;
};

/// One payment of an invoice: the patient's part (negative for money paid back) and the
/// insurer's.
struct InvoicePayment {
    Money patient;
    Money insurer;
};

/// quantity × price.
Money LineTotal(const InvoiceLine& line);
/// The gross amount: the sum of quantity × price over the lines.
Money GrossAmount(std::span<const InvoiceLine> lines);
/// The net amount, gross − gross × discount / 100. It is never stored: every screen, list
/// and report computes it this way.
Money NetAmount(Money gross, double discountPercent);
/// What the discount takes off the gross amount: gross − net.
Money DiscountAmount(Money gross, double discountPercent);
/// What the invoice has received: the patient's and the insurer's parts of every payment,
/// money paid back included.
Money ReceivedAmount(std::span<const InvoicePayment> payments);
/// net − paid: what is still owed, below 0 when more was paid than the net amount.
Money Balance(Money net, Money paid);

/// The status of an invoice by its balance, as the entry frame gives it: Paid at 0,
/// Advance Paid below 0, Unpaid while the balance is the whole net amount, Partially Paid
/// otherwise.
PaymentStatus EntryStatus(Money net, Money balance);

/// What remains after a balance payment against an invoice whose balance before it is
/// `invoiceBalance`. Above 0 the balance less the payment; at 0 or below, where the clinic
/// owes the patient −balance, what it still owes after the payment (the patient's part is
/// then money paid back).
Money RemainingAfterPayment(Money invoiceBalance, const InvoicePayment& payment);
/// The status the payment frame gives: Paid when nothing remains, Advance Paid below 0,
/// Unpaid while the remainder is the whole invoice balance, Partially Paid otherwise.
PaymentStatus PaymentFrameStatus(Money invoiceBalance, Money remaining);

/// An `inv_payments` row's amounts and mode.
struct StoredPayment {
    Money patient;
    Money insurer;
    qint64 mode = 0;
};
/// The row a balance payment stores. With a balance above 0: the payment as typed, in the
/// chosen mode. Below 0: the patient's part paid back (stored negative), nothing from the
/// insurer, in the refund mode whatever was chosen. At 0: no row.
std::optional<StoredPayment> BalancePaymentRow(Money invoiceBalance, const InvoicePayment& payment,
                                               qint64 chosenMode);

}  // namespace tovra
