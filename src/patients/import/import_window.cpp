/*
 * Builds the import window and runs an import from it. Browse picks and test-opens a file, then
 * stores its path through setPath. Transfer reads the sheet at that path into patient rows and
 * imports them, feeding progress into showProgress, then restores the controls and shows either
 * the error or the import summary. The chosen path lives in a static shared by every instance of
 * the window and is reset when the local database folder changes.
 */
#include "patients/import/import_window.h"

#include "app/globals.h"
#include "app/screen_registry.h"
#include "patients/import/patient_import.h"
#include "patients/import/patient_sheet.h"
#include "ui/prompts.h"
#include "ui/show_error.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace tovra {
namespace {

const QString kFileFilter = QStringLiteral(
    "Microsoft Excel Worksheet (*.xls);;Excel Workbook (*.xlsx);;CSV UTF-8 (*.csv);;All Files (*)");
/// Skipped rows listed in the closing message; the command lists them all.
constexpr int kListedSkips = 20;

/// The workbook path the window shows. It outlives the window, so that Close and a later
/// opening show the same file; a new home folder starts again from its default workbook.
struct ChosenWorkbook {
    QString homeFolder;
    QString path;
};
// Returns the shared path, first replacing it with the home folder's Clinic.xls whenever
// LocalDatabaseFolder differs from the folder it was chosen under.
ChosenWorkbook& Chosen()
{
    static ChosenWorkbook chosen;
    if (chosen.homeFolder != LocalDatabaseFolder)
        chosen = {LocalDatabaseFolder, QDir(LocalDatabaseFolder).filePath(QStringLiteral("Clinic.xls"))};
    return chosen;
}

QPushButton* NewButton(const QString& caption, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

ImportWindow::ImportWindow(QWidget* parent)
    : QWidget(parent), path_(new QLabel(this)), progress_(new QProgressBar(this)),
      transfer_(NewButton(QStringLiteral("Transfer"), QStringLiteral("cmd_Transfer"), this))
{
    setWindowTitle(QStringLiteral("Import Patients File"));

    auto* instruction = new QLabel(QStringLiteral("Select Excel Path and Click on Create Backup button"), this);
    instruction->setObjectName(QStringLiteral("Label1"));
    instruction->setStyleSheet(QStringLiteral("color: red"));

    auto* progressFrame = new QGroupBox(this);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->setRange(0, 100);
    progress_->setValue(0);
    (new QVBoxLayout(progressFrame))->addWidget(progress_);

    auto* pathFrame = new QGroupBox(this);
    path_->setObjectName(QStringLiteral("APP_Path"));
    path_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    path_->setMinimumWidth(420);
    (new QVBoxLayout(pathFrame))->addWidget(path_);
    setPath(Chosen().path);

    auto* browse = NewButton(QStringLiteral("Browse"), QStringLiteral("cmb_Browse"), this);
    auto* close = NewButton(QStringLiteral("Close"), QStringLiteral("cmd_Close"), this);
    connect(browse, &QPushButton::clicked, this, [this] { Guarded([this] { this->browse(); }); });
    connect(transfer_, &QPushButton::clicked, this, &ImportWindow::transfer);
    connect(close, &QPushButton::clicked, this, [this] {
        // Inside an MDI area the subwindow is closed, so its frame goes too; otherwise the widget
        // closes itself.
        auto* window = qobject_cast<QMdiSubWindow*>(parentWidget());
        (window ? static_cast<QWidget*>(window) : this)->close();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(browse);
    buttons->addWidget(transfer_);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(instruction);
    layout->addWidget(progressFrame);
    layout->addWidget(pathFrame);
    layout->addLayout(buttons);
}

QString ImportWindow::path() const
{
    // The label shows native separators, so the path is turned back into forward slashes before it
    // is handed on.
    return QDir::fromNativeSeparators(path_->text());
}

void ImportWindow::setPath(const QString& path)
{
    Chosen().path = path;
    path_->setText(QDir::toNativeSeparators(path));
}

void ImportWindow::browse()
{
    const QString chosen = prompts().openFile(QStringLiteral("Import Patients File"), path(), kFileFilter);
    if (chosen.isEmpty())
        return;  // cancelled
    // A file that cannot be opened for reading is refused here with Qt's error code and text, and
    // the previous path is kept.
    QFile file(chosen);
    if (!file.open(QIODevice::ReadOnly)) {
        prompts().information(
            QStringLiteral("Unexpected error. Err %1 : %2").arg(int(file.error())).arg(file.errorString()));
        return;
    }
    setPath(chosen);
}

void ImportWindow::transfer()
{
    // The button is disabled and a wait cursor shown for the whole import. Both are restored
    // below, whether the import returned or threw, before any message appears.
    transfer_->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::optional<ImportSummary> summary;
    QString failure;
    try {
        summary = ImportPatients(ReadPatientSheet(path()),
                                 [this](int done, int total) { showProgress(done, total); });
    } catch (const std::exception& error) {
        failure = QString::fromStdString(error.what());
    }
    QApplication::restoreOverrideCursor();
    // Reset so the next transfer starts from zero.
    progress_->setValue(0);
    transfer_->setEnabled(true);
    if (!summary) {
        ShowError(failure);
        return;
    }
    // The window lists at most kListedSkips skipped rows; DescribeImport adds a count of the rest.
    prompts().information(QStringLiteral("Transfer Successfully\n\n") + DescribeImport(*summary, kListedSkips),
                          QStringLiteral("Tovra Software"));
}

void ImportWindow::showProgress(int done, int total)
{
    // Computed in 64 bits so that done times 100 cannot overflow an int. For example, 3 of 7 rows
    // gives 42, and zero rows gives 100. An unchanged percentage skips the repaint.
    const int percent = total > 0 ? int(qint64(done) * 100 / total) : 100;
    if (percent == progress_->value())
        return;
    progress_->setValue(percent);
    // Painted at once: running the event loop here could let other code use the database
    // in the middle of the import.
    progress_->repaint();
}

TOVRA_REGISTER_SCREEN(EX_Tans, ImportWindow)

}  // namespace tovra
