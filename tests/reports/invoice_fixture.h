#pragma once

#include <QtGlobal>

namespace tovra::test {

/// A small clinic's invoices whose totals are worked out by hand, written straight into
/// the open database:
///  00001 Mar 02, 2024  John Carter (Medi Care, insurance no. INS-77), Dr Alan Adams, cash,
///        ECG 1 x 150.00 + Filling 2 x 50.00 = 250.00, discount 10 %: net 225.00;
///        the patient paid 25.00 and the insurer 200.00: balance 0.00, "Paid".
///  00002 Mar 05, 2024  Mary Dunn (no insurance), Dr Beth Brown, cash, Filling 1 x 99.50;
///        paid 40.00: balance 59.50, "Partially Paid".
///  00003 Mar 10, 2024  Mary Dunn, Dr Alan Adams, card, ECG 1 x 300.00; paid 350.00, then
///        20.00 paid back: balance -30.00, "Advance Paid".
///  00004 Apr 01, 2024  John Carter, Dr Beth Brown, cash, ECG 1 x 100.00; paid 0.00:
///        balance 100.00, "Unpaid".
struct InvoiceFixture {
    qint64 ecg = 0, filling = 0;
    qint64 mediCare = 0;
    qint64 adams = 0, brown = 0;
    qint64 john = 0, mary = 0;
    qint64 invoice1 = 0, invoice2 = 0, invoice3 = 0, invoice4 = 0;
};
InvoiceFixture AddFixtureInvoices();

}  // namespace tovra::test
