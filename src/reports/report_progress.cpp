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
    dialog_->setWindowModality(Qt::WindowModal);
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
        // Until the bar shows, and between its repaints, the window still answers.
        QCoreApplication::processEvents();
        return !dialog->wasCanceled();
    };
}

}  // namespace tovra
