/*
 * Computes invoice money in whole cents: line and gross totals from quantity times price, the net
 * after a percentage discount, the discount as the gap between gross and net, amounts received,
 * balances, payment statuses and the row a balance payment stores. Fractions of a cent are held as
 * long double until one rounding at the end of each result.
 */
#include "billing/invoice_totals.h"

#include <cmath>

namespace tovra {
namespace {

/// A fraction of a cent rounded half away from zero, the way amounts are shown.
Money RoundedToCent(long double cents)
{
    return Money::fromCents(std::llround(cents));
}

long double ExactTotal(const InvoiceLine& line)
{
    return static_cast<long double>(line.quantity) * line.price.cents();
}

}  // namespace

Money LineTotal(const InvoiceLine& line)
{
    return RoundedToCent(ExactTotal(line));
}

// The exact products are summed before a single rounding, so the gross can differ from the sum of
// LineTotal. Two lines of 0.5 cent each round to 1 cent apiece, while the gross rounds to 1.
Money GrossAmount(std::span<const InvoiceLine> lines)
{
    long double cents = 0;
    for (const InvoiceLine& line : lines)
        cents += ExactTotal(line);
    return RoundedToCent(cents);
}

// For example, 1001 cents at 50% gives 500.5, rounded to 501. The discount is then 500, so net
// plus discount gives back the gross.
Money NetAmount(Money gross, double discountPercent)
{
    const long double cents = gross.cents();
    return RoundedToCent(cents - cents * static_cast<long double>(discountPercent) / 100);
}

Money DiscountAmount(Money gross, double discountPercent)
{
    return gross - NetAmount(gross, discountPercent);
}

Money ReceivedAmount(std::span<const InvoicePayment> payments)
{
    Money received;
    for (const InvoicePayment& payment : payments)
        received += payment.patient + payment.insurer;
    return received;
}

Money Balance(Money net, Money paid)
{
    return net - paid;
}

PaymentStatus EntryStatus(Money net, Money balance)
{
    if (balance.isZero())
        return PaymentStatus::Paid;
    if (balance < Money())
        return PaymentStatus::AdvancePaid;
    return balance == net ? PaymentStatus::Unpaid : PaymentStatus::PartiallyPaid;
}

Money RemainingAfterPayment(Money invoiceBalance, const InvoicePayment& payment)
{
    const Money owed = invoiceBalance > Money() ? invoiceBalance : -invoiceBalance;
    return owed - payment.patient - payment.insurer;
}

PaymentStatus PaymentFrameStatus(Money invoiceBalance, Money remaining)
{
    if (remaining.isZero())
        return PaymentStatus::Paid;
    if (remaining < Money())
        return PaymentStatus::AdvancePaid;
    return remaining == invoiceBalance ? PaymentStatus::Unpaid : PaymentStatus::PartiallyPaid;
}

std::optional<StoredPayment> BalancePaymentRow(Money invoiceBalance, const InvoicePayment& payment,
                                               qint64 chosenMode)
{
    // Owed money stores both amounts under the chosen mode. An advance stores the patient amount
    // negated under the refund mode and drops any insurer amount. A zero balance stores nothing.
    if (invoiceBalance > Money())
        return StoredPayment{payment.patient, payment.insurer, chosenMode};
    if (invoiceBalance < Money())
        return StoredPayment{-payment.patient, Money(), kRefundPaymentMode};
    return std::nullopt;
}

}  // namespace tovra
