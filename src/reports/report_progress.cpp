#include "reports/report_progress.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace tovra {
namespace {

constexpr int kShownAfterMs = 400;

}  // namespace

ReportProgressWindow::ReportProgressWindow(QWidget* parent, const QString& text)
    : dialog_(new QProgressDialog(text, QStringLiteral("Cancel"), 0, 1000, parent))
{
    dialog_->setObjectName(QStringLiteral("dlg_progress"));
    dialog_->setWindowTitle(QStringLiteral("Tovra"));
    // Once shown it blocks every window: no other screen can send the viewer a new report
    // while this one is being written.
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setMinimumDuration(kShownAfterMs);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setValue(0);
}

ReportProgressWindow::~ReportProgressWindow()
{
    delete dialog_;
}

ReportProgress ReportProgressWindow::progress()
{
    return [dialog = dialog_](int permille) {
        dialog->setValue(permille);
        // The windows keep painting meanwhile. Until the bar shows, clicks and keys wait for
        // the work to end, as no window is blocked yet; then only the bar takes them.
        QCoreApplication::processEvents(dialog->isVisible() ? QEventLoop::AllEvents
                                                            : QEventLoop::ExcludeUserInputEvents);
        return !dialog->wasCanceled();
    };
}

}  // namespace tovra
