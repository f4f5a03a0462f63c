#pragma once

#include <QString>

namespace tovra {

// The report parameters the viewer reads when it opens.
inline int ReportNumber = 0;           ///< 1 to 28
inline QString ReportSelection;        ///< selection formula; empty for all rows
inline QString ReportDateFromText;
inline QString ReportDateToText;
inline QString ReportMadeByText;

/// One whole request to print a report. Build formula texts with the functions of
/// reports/formula_text.h.
struct ReportRequest {
    int number = 0;
    QString selection;
    QString dateFromText;
    QString dateToText;
    QString madeByText;
};

/// Sets every report parameter from the request (those it leaves empty are cleared, so
/// nothing of an earlier request leaks into this one) and opens the report viewer.
void OpenReport(const ReportRequest& request);

}  // namespace tovra
