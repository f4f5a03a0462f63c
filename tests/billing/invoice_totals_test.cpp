/*
 * Checks the invoice arithmetic without any screen. For an entry it covers gross from the lines,
 * net after a percentage discount, balance after the paid amount, and status. For later payments
 * it covers the remaining balance, its status and the payment row to store. Each test walks a
 * table of cases under SCOPED_TRACE so a failure names its case. Amounts are written as text and
 * parsed, so expected values read as they appear on screen.
 */
#include "billing/invoice_totals.h"
#include "support/clinic_test.h"

#include <vector>

namespace tovra {

// Lets googletest print Money in failure messages as its plain text.
void PrintTo(Money amount, std::ostream* out)
{
    *out << amount.plain().toStdString();
}

namespace {

// Turns case text such as 359.55 or -50 into Money.
Money Amount(const char* text)
{
    return Money::parse(QString::fromLatin1(text));
}

struct EntryCase {
    const char* what;
    std::vector<InvoiceLine> lines;
    double discount;
    const char* paid;
    const char* gross;
    const char* net;
    const char* balance;
    PaymentStatus status;
};

TEST(InvoiceTotalsTest, EntryFrameFromLinesDiscountAndPaid)
{
    const std::vector<InvoiceLine> visit{{2, Amount("150.00")}, {1, Amount("99.50")}};
    const EntryCase cases[] = {
        {"part paid", visit, 10, "100", "399.50", "359.55", "259.55", PaymentStatus::PartiallyPaid},
        {"nothing paid", visit, 10, "0", "399.50", "359.55", "359.55", PaymentStatus::Unpaid},
        {"paid in full", visit, 10, "359.55", "399.50", "359.55", "0.00", PaymentStatus::Paid},
        {"paid too much", visit, 10, "400", "399.50", "359.55", "-40.45", PaymentStatus::AdvancePaid},
        {"no discount", visit, 0, "399.50", "399.50", "399.50", "0.00", PaymentStatus::Paid},
        {"whole discount", visit, 100, "0", "399.50", "0.00", "0.00", PaymentStatus::Paid},
        // The net amount is rounded once: 10.05 - 1.005 = 9.045 shows as 9.05.
        {"half a cent", {{1, Amount("10.05")}}, 10, "0", "10.05", "9.05", "9.05", PaymentStatus::Unpaid},
        // The gross amount is rounded once, not line by line (0.495 + 0.495).
        {"part quantities", {{1.5, Amount("0.33")}, {1.5, Amount("0.33")}}, 0, "0", "0.99", "0.99",
         "0.99", PaymentStatus::Unpaid},
    };
    // Each case computes gross, then net from gross and discount, then balance from net and paid.
    // The discount amount must equal gross minus net, so the two never differ by a rounding cent.
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Money gross = GrossAmount(c.lines);
        const Money net = NetAmount(gross, c.discount);
        const Money balance = Balance(net, Amount(c.paid));
        EXPECT_EQ(gross, Amount(c.gross));
        EXPECT_EQ(net, Amount(c.net));
        EXPECT_EQ(DiscountAmount(gross, c.discount), gross - net);
        EXPECT_EQ(balance, Amount(c.balance));
        EXPECT_EQ(EntryStatus(net, balance), c.status);
    }
    // A single line is rounded on its own: 1.5 x 0.33 = 0.495 becomes 0.50, which is why the gross
    // sums unrounded lines.
    EXPECT_EQ(LineTotal({2, Amount("150.00")}), Amount("300.00"));
    EXPECT_EQ(LineTotal({1.5, Amount("0.33")}), Amount("0.50"));
}

TEST(InvoiceTotalsTest, ReceivedCountsEveryPartAndMoneyPaidBack)
{
    const InvoicePayment payments[] = {
        {Amount("100"), Money()}, {Money(), Amount("259.55")}, {Amount("-50"), Money()}};
    // Patient and insurer parts both count, and money paid back subtracts: 100 + 259.55 - 50 =
    // 309.55. No payments give an empty Money.
    EXPECT_EQ(ReceivedAmount(payments), Amount("309.55"));
    EXPECT_EQ(ReceivedAmount({}), Money());
}

struct PaymentCase {
    const char* what;
    const char* invoiceBalance;
    InvoicePayment payment;
    const char* remaining;
    PaymentStatus status;
    std::optional<StoredPayment> row;
};

// Mode passed for ordinary payments; the refund cases expect kRefundPaymentMode in the row
// instead.
constexpr qint64 kCard = 2;

TEST(InvoiceTotalsTest, PaymentFrameFromTheInvoiceBalance)
{
    // Net 359.55 with 100 received at the desk leaves 259.55; net 300 with 350 received
    // leaves the clinic owing 50.
    const PaymentCase cases[] = {
        {"insurer pays the rest", "259.55", {Money(), Amount("259.55")}, "0.00",
         PaymentStatus::Paid, StoredPayment{Money(), Amount("259.55"), kCard}},
        {"insurer pays part", "259.55", {Money(), Amount("200")}, "59.55",
         PaymentStatus::PartiallyPaid, StoredPayment{Money(), Amount("200"), kCard}},
        {"nothing typed yet", "259.55", {}, "259.55", PaymentStatus::Unpaid,
         StoredPayment{Money(), Money(), kCard}},
        {"patient pays too much", "259.55", {Amount("300"), Money()}, "-40.45",
         PaymentStatus::AdvancePaid, StoredPayment{Amount("300"), Money(), kCard}},
        {"refund of the advance", "-50", {Amount("50"), Money()}, "0.00", PaymentStatus::Paid,
         StoredPayment{Amount("-50"), Money(), kRefundPaymentMode}},
        {"part of the advance paid back", "-50", {Amount("20"), Money()}, "30.00",
         PaymentStatus::PartiallyPaid, StoredPayment{Amount("-20"), Money(), kRefundPaymentMode}},
        {"settled invoice", "0", {}, "0.00", PaymentStatus::Paid, std::nullopt},
    };
    for (const PaymentCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Money balance = Amount(c.invoiceBalance);
        // On a negative balance the patient amount is money paid back: -50 with 20 typed leaves
        // 30.00 still to return, and the row stores -20.
        const Money remaining = RemainingAfterPayment(balance, c.payment);
        EXPECT_EQ(remaining, Amount(c.remaining));
        EXPECT_EQ(PaymentFrameStatus(balance, remaining), c.status);
        // A settled balance of 0 yields no row to store.
        const std::optional<StoredPayment> row = BalancePaymentRow(balance, c.payment, kCard);
        ASSERT_EQ(row.has_value(), c.row.has_value());
        if (row) {
            EXPECT_EQ(row->patient, c.row->patient);
            EXPECT_EQ(row->insurer, c.row->insurer);
            EXPECT_EQ(row->mode, c.row->mode);
        }
    }
}

}  // namespace
}  // namespace tovra
