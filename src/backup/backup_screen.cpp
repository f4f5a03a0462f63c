#include "backup/backup_screen.h"

#include "app/globals.h"
#include "app/screen_registry.h"
#include "ui/prompts.h"

#include <QTimer>

namespace tovra {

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

void BackupScreen::copy(const QString& path, const CopyProgress& progress)
{
    BackupDatabase(path, progress);
}

void BackupScreen::showEvent(QShowEvent* event)
{
    CopyScreen::showEvent(event);
    if (ExitInProgress && !exitBackupStarted_) {
        exitBackupStarted_ = true;
        // Once the screen is on view, so the user sees the copy run.
        QTimer::singleShot(0, this, [this] { runCopy(DefaultBackupPath()); });
    }
}

TOVRA_REGISTER_SCREEN(frm_backup, BackupScreen)

}  // namespace tovra
