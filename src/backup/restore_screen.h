#pragma once

#include "backup/copy_screen.h"

namespace tovra {

/// The restore screen "Restore Database": puts a backup file's content into the working
/// database.
class RestoreScreen : public CopyScreen {
    Q_OBJECT
public:
    explicit RestoreScreen(QWidget* parent = nullptr);

protected:
    QString choosePath(const QString& caption, const QString& startPath,
                       const QString& filter) override;
    QString copy(const QString& path, const CopyProgress& progress) override;
};

}  // namespace tovra
