#pragma once

#include "backup/copy_screen.h"

namespace tovra {

/// The backup screen "Backup Database ...": copies the working database to a backup file.
/// Opened while the program exits (ExitInProgress), it backs up to the default file at once.
class BackupScreen : public CopyScreen {
    Q_OBJECT
public:
    explicit BackupScreen(QWidget* parent = nullptr);

protected:
    QString choosePath(const QString& caption, const QString& startPath,
                       const QString& filter) override;
    void copy(const QString& path, const CopyProgress& progress) override;
    void showEvent(QShowEvent* event) override;

private:
    bool exitBackupStarted_ = false;
};

}  // namespace tovra
