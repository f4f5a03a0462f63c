// Reports 14 to 17: the invoices of a period, plain or grouped.

#include "reports/definitions/invoice_reports.h"
#include "reports/report_catalogue.h"

namespace tovra {
namespace {

// Each of the four builders only chooses a grouping for InvoiceReport with InvoiceSelection::All,
// unlike reports 2 to 5, which pass WithBalance.
ReportDefinition InvoicesList()
{
    return InvoiceReport(InvoiceGrouping::None, InvoiceSelection::All);
}

ReportDefinition InvoicesByDoctor()
{
    return InvoiceReport(InvoiceGrouping::Doctor, InvoiceSelection::All);
}

ReportDefinition InvoicesByInsurance()
{
    return InvoiceReport(InvoiceGrouping::Insurance, InvoiceSelection::All);
}

ReportDefinition InvoicesByTreatment()
{
    return InvoiceReport(InvoiceGrouping::Treatment, InvoiceSelection::All);
}

}  // namespace
}  // namespace tovra

// Numbers 14 to 17 pair with the None, Doctor, Insurance and Treatment groupings, in that order.
TOVRA_REGISTER_REPORT(14, tovra::InvoicesList)
TOVRA_REGISTER_REPORT(15, tovra::InvoicesByDoctor)
TOVRA_REGISTER_REPORT(16, tovra::InvoicesByInsurance)
TOVRA_REGISTER_REPORT(17, tovra::InvoicesByTreatment)
