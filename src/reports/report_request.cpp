#include "reports/report_request.h"

#include "reports/report_viewer.h"

namespace tovra {

void OpenReport(const ReportRequest& request)
{
    ReportNumber = request.number;
    ReportSelection = request.selection;
    ReportDateFromText = request.dateFromText;
    ReportDateToText = request.dateToText;
    ReportMadeByText = request.madeByText;
    ShowReportViewer(request.modal);
}

void ClearReportParameters()
{
    ReportSelection.clear();
    ReportDateFromText.clear();
    ReportDateToText.clear();
    ReportMadeByText.clear();
}

}  // namespace tovra
