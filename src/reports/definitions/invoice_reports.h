#pragma once

// The invoice lists (reports 14 to 17) and the balance lists (reports 2 to 5): the invoice
// screen's day book on paper, plain or grouped by doctor, insurance company or treatment.
// They select the invoices the screen's list shows for the same search: those with at
// least one treatment line and a doctor, patient, payment mode, status and insurance
// company that exist. Amounts are worked out from the lines and the payments
// themselves, never from the stored gross amount.

#include "reports/report_definition.h"

namespace tovra {

enum class InvoiceGrouping { None, Doctor, Insurance, Treatment };

enum class InvoiceSelection {
    All,
    WithBalance,  ///< only invoices whose balance is not 0: money due, or paid in advance
};

/// One row per invoice, or one per treatment line when grouped by treatment: there the
/// fees and the net fee are the line's own share, while the invoice's net, paid and balance
/// stay the whole invoice's, each invoice counted once in each group's totals and once in
/// the grand total, though an invoice of two treatments sits in two groups.
ReportDefinition InvoiceReport(InvoiceGrouping grouping, InvoiceSelection selection);

}  // namespace tovra
