#pragma once

#include "backup/copy_screen.h"

namespace tovra {

/// The backup screen "Backup Database ...": copies the working database to a backup file.
/// Opened while the program exits (ExitInProgress), it backs up to the default file at once.
/// When that backup fails, or the screen is closed, the program no longer exits; the user
/// may then choose another file or exit without a backup.
class BackupScreen : public CopyScreen {
    Q_OBJECT
public:
    explicit BackupScreen(QWidget* parent = nullptr);

protected:
    QString choosePath(const QString& caption, const QString& startPath,
                       const QString& filter) override;
    QString copy(const QString& path, const CopyProgress& progress) override;
    void copyFailed(const QString& path) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool exitBackup_ = false;  ///< backing up on the way out
};

}  // namespace tovra
