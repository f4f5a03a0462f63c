#pragma once

#include <QString>

namespace tovra {

// The report parameters the viewer reads when it opens. After showing a report the viewer
// clears all of them but ReportNumber; when the report fails they stay as they were.
inline int ReportNumber = 0;           ///< 1 to 28
inline QString ReportSelection;        ///< selection formula; empty for all rows
inline QString ReportDateFromText;     ///< formula text value: 'Mar 01, 2024' (FormulaDateText)
inline QString ReportDateToText;
inline QString ReportMadeByText;       ///< formula text value: 'All' (FormulaText)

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

/// Sets every report parameter from the request (those it leaves empty are cleared, so
/// nothing of an earlier request leaks into this one) and opens the report viewer. When
/// the viewer is already open it comes to the front and shows the new report instead of
/// the one it showed.
void OpenReport(const ReportRequest& request);

/// Clears ReportSelection, ReportDateFromText, ReportDateToText and ReportMadeByText.
void ClearReportParameters();

}  // namespace tovra
