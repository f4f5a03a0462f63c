#pragma once

#include "data/money.h"
#include "data/side_read.h"
#include "reports/report_request.h"
#include "ui/paged_query_model.h"

#include <QDate>
#include <QString>
#include <QVariantList>

namespace tovra {

// The invoice list under the invoice screen: the invoices of a period with their fees,
// discount, net fee, payments and balance, narrowed by a search, with its totals and the
// prints of the same selection.

/// A search of the invoice list; a code of 0 is "All".
struct InvoiceSearch {
    QDate from{};
    QDate to{};
    QString patientText{};  ///< part of the name, mobile number or insurance number
    qint64 doctor = 0;
    qint64 treatment = 0;
    qint64 insurance = 0;
    qint64 mode = 0;
    qint64 status = 0;
};

struct BoundSql {
    QString sql;
    QVariantList binds;
};

/// The grid's captions and widths (twips), one per column from "No".
extern const QString kInvoiceListHeader;
extern const QString kInvoiceListWidths;

/// The newest first: by date, then by the order they were saved in. Never null in the
/// listed rows (the period bounds the date), so the list is read page by page by this key.
extern const QList<KeyColumn> kInvoiceListOrder;

/// The listed invoices, in no order (see kInvoiceListOrder), with the columns of
/// kInvoiceListHeader (amounts in cents). An invoice is listed when its doctor, patient, payment mode, status and insurer
/// rows exist and it has a treatment line and a payment. With a treatment chosen, Fees and
/// Net Fee count that treatment's lines only, while Paid, Ins Paid and Balance are the
/// whole invoice's.
BoundSql InvoiceListQuery(const InvoiceSearch& search);

struct InvoiceListTotals {
    Money fees;
    Money net;
    Money paid;
    Money insurancePaid;
    Money balance;
};
/// The sums of the listed rows, read on the side (SideRead) while the caller reads and
/// lays out the list itself.
class InvoiceListTotalsRead {
public:
    explicit InvoiceListTotalsRead(const InvoiceSearch& search);
    /// Waits for the sums; throws DbError.
    InvoiceListTotals totals();

private:
    SideRead sums_;
};

enum class InvoiceGrouping { None, Doctor, Treatment, Insurance };
enum class InvoicePrint { List, Balances };

/// The report of a print: the invoice list (14 to 17) or the balances (2 to 5) by grouping.
int InvoiceReportNumber(InvoicePrint print, InvoiceGrouping grouping);
/// The selection formula of the search: the period, then each filter.
QString InvoiceSelection(const InvoiceSearch& search);
/// The whole request of a print of the search.
ReportRequest InvoiceListRequest(const InvoiceSearch& search, InvoicePrint print, InvoiceGrouping grouping);

}  // namespace tovra
