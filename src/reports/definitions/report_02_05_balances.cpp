// Reports 2 to 5: the invoices of a period that still owe money or were paid in advance,
// plain or grouped.

#include "reports/definitions/invoice_reports.h"
#include "reports/report_catalogue.h"

namespace tovra {
namespace {

ReportDefinition BalancesList()
{
    return InvoiceReport(InvoiceGrouping::None, InvoiceSelection::WithBalance);
}

ReportDefinition BalancesByDoctor()
{
    return InvoiceReport(InvoiceGrouping::Doctor, InvoiceSelection::WithBalance);
}

ReportDefinition BalancesByInsurance()
{
    return InvoiceReport(InvoiceGrouping::Insurance, InvoiceSelection::WithBalance);
}

ReportDefinition BalancesByTreatment()
{
    return InvoiceReport(InvoiceGrouping::Treatment, InvoiceSelection::WithBalance);
}

}  // namespace
}  // namespace tovra

TOVRA_REGISTER_REPORT(2, tovra::BalancesList)
TOVRA_REGISTER_REPORT(3, tovra::BalancesByDoctor)
TOVRA_REGISTER_REPORT(4, tovra::BalancesByInsurance)
TOVRA_REGISTER_REPORT(5, tovra::BalancesByTreatment)
