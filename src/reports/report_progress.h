#pragma once

#include "reports/report_output.h"

#include <QString>

class QProgressDialog;
class QWidget;

namespace tovra {

/// The progress bar with Cancel that a long print or export shows over the viewer
/// (`dlg_progress`). It appears once the work has taken a moment, so a short one shows
/// nothing.
class ReportProgressWindow {
public:
    ReportProgressWindow(QWidget* parent, const QString& text);
    ~ReportProgressWindow();
    ReportProgressWindow(const ReportProgressWindow&) = delete;
    ReportProgressWindow& operator=(const ReportProgressWindow&) = delete;

    /// The progress to hand the print or export; it says false once Cancel was pressed.
    ReportProgress progress();

private:
    QProgressDialog* dialog_;
};

}  // namespace tovra
