/*
 * Copies a ReportRequest into the global Report parameters and opens the viewer, and later clears
 * those parameters, keeping only the report number.
 */
#include "reports/report_request.h"

#include "app/globals.h"
#include "reports/report_viewer.h"

namespace tovra {

void OpenReport(const ReportRequest& request)
{
    Report = {.ReportNumber = request.number,
              .ReportSelection = request.selection,
              .ReportDateFromText = request.dateFromText,
              .ReportDateToText = request.dateToText,
              .ReportMadeByText = request.madeByText};
    ShowReportViewer(request.modal);
}

void ClearReportParameters()
{
    const int number = Report.ReportNumber;
    Report = {};
    Report.ReportNumber = number;
}

}  // namespace tovra
