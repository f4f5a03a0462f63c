#include "reports/print_report.h"

#include "app/rights.h"
#include "reports/report_request.h"
#include "ui/prompts.h"
#include "ui/wait_cursor.h"

namespace tovra {

void PrintReport(int number, const QString& selection)
{
    if (!HasRight(kRightReports)) {
        prompts().information(QStringLiteral("You are not authorised to print the reports"));
        return;
    }
    const WaitCursor hourglass;
    ReportRequest request;
    request.number = number;
    request.selection = selection;
    OpenReport(request);
}

}  // namespace tovra
