#pragma once

#include <QString>

namespace tovra {

/// One whole request to print a report. Build formula texts with the functions of
/// reports/formula_text.h.
struct ReportRequest {
    int number = 0;
    QString selection{};
    QString dateFromText{};
    QString dateToText{};
    QString madeByText{};
    bool modal = false;  ///< the viewer blocks the other windows until it is closed
};

/// Sets every report parameter (Report, app/globals.h) from the request (those it leaves
/// empty are cleared, so nothing of an earlier request leaks into this one) and opens the
/// report viewer. When the viewer is already open it comes to the front and shows the new
/// report instead of the one it showed.
void OpenReport(const ReportRequest& request);

/// Clears every report parameter but Report.ReportNumber.
void ClearReportParameters();

}  // namespace tovra
