/*
 * Builds the shared backup and restore window and runs its copy. The path label starts at the
 * default backup file and changes only through askForPath, which Browse and subclasses call. The
 * action button hands the shown path to runCopy, which calls the subclass's copy under Guarded
 * with a callback that moves the bar, then either calls copyFailed or shows the success message
 * and quits.
 */
#include "backup/copy_screen.h"

#include "ui/platform.h"
#include "ui/prompts.h"
#include "ui/show_error.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovra {
namespace {

// The bar counts in thousandths: 250 of 1000 pages shows 250, and 3 of 7 pages shows 428.
constexpr int kProgressRange = 1000;
const QString kDialogTitle = QStringLiteral("Tovra Software");

QPushButton* NewButton(const QString& caption, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

CopyScreen::CopyScreen(const CopyScreenText& text, QWidget* parent)
    : QWidget(parent), text_(text), path_(new QLabel(this)), progress_(new QProgressBar(this)),
      action_(NewButton(text.actionCaption, text.actionName, this))
{
    setWindowTitle(text.caption);

    auto* instruction = new QLabel(text.instruction, this);
    instruction->setObjectName(QStringLiteral("Label1"));

    auto* progressFrame = new QGroupBox(this);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->setRange(0, kProgressRange);
    progress_->setValue(0);
    (new QVBoxLayout(progressFrame))->addWidget(progress_);

    auto* pathFrame = new QGroupBox(this);
    path_->setObjectName(QStringLiteral("Txt_Path"));
    path_->setText(QDir::toNativeSeparators(DefaultBackupPath()));
    path_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    path_->setMinimumWidth(420);
    (new QVBoxLayout(pathFrame))->addWidget(path_);

    auto* hint = new QLabel(QStringLiteral("For example: %1")
                                .arg(QDir::toNativeSeparators(QDir::home().filePath(
                                    QStringLiteral("Backups/CLINIC.bk")))),
                            this);
    hint->setObjectName(QStringLiteral("APP_Path"));

    auto* browse = NewButton(QStringLiteral("Browse"), QStringLiteral("cmb_Browse"), this);
    auto* close = NewButton(QStringLiteral("Close"), QStringLiteral("cmd_close"), this);
    connect(browse, &QPushButton::clicked, this, &CopyScreen::browse);
    connect(action_, &QPushButton::clicked, this, [this] { runCopy(path()); });
    connect(close, &QPushButton::clicked, this, [this] {
        // Inside an MDI area the parent is the sub-window, which must be closed to remove the
        // frame; otherwise the screen closes itself.
        auto* window = qobject_cast<QMdiSubWindow*>(parentWidget());
        (window ? static_cast<QWidget*>(window) : this)->close();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(browse);
    buttons->addWidget(action_);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(instruction);
    layout->addWidget(progressFrame);
    layout->addWidget(pathFrame);
    layout->addWidget(hint);
    layout->addLayout(buttons);
}

void CopyScreen::addBanner(QWidget* banner)
{
    // Relies on the constructor's top-level QVBoxLayout; index 0 puts the banner above the
    // instruction label.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, banner);
}

QString CopyScreen::path() const
{
    return QDir::fromNativeSeparators(path_->text());
}

QString CopyScreen::askForPath()
{
    const QString chosen = choosePath(QStringLiteral("Please Select The Path"), path(),
                                      QStringLiteral("Microsoft Backup Files (*.bk);;All Files (*)"));
    // A cancelled dialog leaves the shown path as it was.
    if (!chosen.isEmpty())
        path_->setText(QDir::toNativeSeparators(chosen));
    return chosen;
}

void CopyScreen::browse()
{
    if (askForPath().isEmpty())
        prompts().information(QStringLiteral("Open File Cancelled"), QStringLiteral("User Cancelled"));
}

void CopyScreen::runCopy(const QString& path)
{
    action_->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString note;
    // note receives the subclass's addition to the success message; copied is false when the copy
    // threw.
    const bool copied = Guarded([&] {
        note = copy(path, [this](int copied, int total) { showProgress(copied, total); });
    });
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    // Bar and button are reset before either outcome, so after a failure the screen is ready for
    // another try, which BackupScreen's retry from copyFailed relies on.
    progress_->setValue(0);
    action_->setEnabled(true);
    if (!copied) {
        copyFailed(path);
        return;
    }
    const QString message =
        note.isEmpty() ? text_.successMessage : text_.successMessage + QStringLiteral("\n\n") + note;
    prompts().information(message, kDialogTitle);
    platform().quit(0);
}

void CopyScreen::showProgress(int copied, int total)
{
    // qint64 keeps copied times 1000 from overflowing int on databases above about 2.1 million
    // pages; a total of 0 shows an empty bar.
    progress_->setValue(total > 0 ? static_cast<int>(qint64(copied) * kProgressRange / total) : 0);
    // Painted at once: running the event loop here could let other code use the database
    // in the middle of the copy.
    progress_->repaint();
}

}  // namespace tovra
