#include "reports/print_report.h"

#include "app/rights.h"
#include "reports/report_request.h"
#include "ui/prompts.h"

#include <QApplication>

namespace tovra {
namespace {

/// The hourglass pointer for as long as it lives.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor()
    {
        if (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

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
