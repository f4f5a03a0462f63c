#include "backup/backup_screen.h"

#include "app/globals.h"
#include "app/screen_registry.h"
#include "ui/platform.h"
#include "ui/prompts.h"

#include <QDir>
#include <QTimer>

namespace tovra {
namespace {

const QString kTitle = QStringLiteral("Tovra Software");

}  // namespace

BackupScreen::BackupScreen(QWidget* parent)
    : CopyScreen({QStringLiteral("Backup Database ..."),
                  QStringLiteral("Select Path and Click on Create Backup button"),
                  QStringLiteral("Create Backup"), QStringLiteral("cmd_backup"),
                  QStringLiteral("Backup Successfully")},
                 parent)
{
}

QString BackupScreen::choosePath(const QString& caption, const QString& startPath,
                                 const QString& filter)
{
    return prompts().saveFile(caption, startPath, filter);
}

QString BackupScreen::copy(const QString& path, const CopyProgress& progress)
{
    BackupDatabase(path, progress);
    return QString();
}

void BackupScreen::copyFailed(const QString& path)
{
    if (!exitBackup_)
        return;
    // The program stays: a backup file that cannot be written must not end it, nor keep
    // the user in a round of exits that fail the same way.
    exitBackup_ = false;
    ExitInProgress = false;
    if (prompts().question(QStringLiteral("The backup could not be written to %1, so Tovra has not ended.\n\n"
                                          "Do you want to choose another file for the backup?")
                               .arg(QDir::toNativeSeparators(path)),
                           kTitle)) {
        const QString other = askForPath();
        if (!other.isEmpty()) {
            exitBackup_ = ExitInProgress = true;
            runCopy(other);
            return;
        }
    }
    if (prompts().question(QStringLiteral("Exit without a backup? Whatever was entered since the last backup "
                                          "will then be in no backup file."),
                           kTitle))
        platform().quit(0);
}

void BackupScreen::showEvent(QShowEvent* event)
{
    CopyScreen::showEvent(event);
    if (ExitInProgress && !exitBackup_) {
        exitBackup_ = true;
        // Once the screen is on view, so the user sees the copy run; not when the screen
        // was closed before, which ended the exit.
        QTimer::singleShot(0, this, [this] {
            if (ExitInProgress)
                runCopy(DefaultBackupPath());
        });
    }
}

void BackupScreen::closeEvent(QCloseEvent* event)
{
    if (exitBackup_)
        ExitInProgress = false;
    CopyScreen::closeEvent(event);
}

TOVRA_REGISTER_SCREEN(frm_backup, BackupScreen)

}  // namespace tovra
