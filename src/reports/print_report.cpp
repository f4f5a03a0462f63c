/*
 * Opens reports only for users holding the reports right; anyone else is told they are not
 * authorised.
 */
#include "reports/print_report.h"

#include "app/rights.h"
#include "ui/prompts.h"
#include "ui/wait_cursor.h"

namespace tovra {

void PrintReport(int number, const QString& selection)
{
    // Fields not named take ReportRequest's defaults.
    PrintReport(ReportRequest{.number = number, .selection = selection});
}

void PrintReport(const ReportRequest& request)
{
    if (!HasRight(kRightReports)) {
        prompts().information(QStringLiteral("You are not authorised to print the reports"));
        return;
    }
    const WaitCursor hourglass;
    OpenReport(request);
}

}  // namespace tovra
