#pragma once

#include "backup/database_copy.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tovra {

/// What sets the backup and restore screens apart.
struct CopyScreenText {
    QString caption;
    QString instruction;
    QString actionCaption;
    QString actionName;  ///< objectName of the button that starts the copy
    QString successMessage;
};

/// The common body of the backup and restore screens: the path of the backup file with a
/// Browse button, a progress bar that follows the copy, and a button that starts it. After
/// a successful copy the screen says so and ends the program, so that it starts again on
/// the new state; a failed copy shows its error and changes nothing.
class CopyScreen : public QWidget {
    Q_OBJECT
public:
    CopyScreen(const CopyScreenText& text, QWidget* parent = nullptr);

protected:
    /// Asks for the backup file (the dialog's Save or Open form); empty when cancelled.
    virtual QString choosePath(const QString& caption, const QString& startPath,
                               const QString& filter) = 0;
    /// Runs the copy; returns what the success message adds to its first line, if anything.
    virtual QString copy(const QString& path, const CopyProgress& progress) = 0;
    /// Called after a copy to or from `path` failed and its error was shown.
    virtual void copyFailed(const QString& path) { Q_UNUSED(path); }

    /// Asks for the backup file and shows the chosen one in the path field; empty when
    /// the user cancelled.
    QString askForPath();
    /// Adds a widget above the screen's instruction.
    void addBanner(QWidget* banner);
    /// Runs the copy to or from `path` and ends the program when it succeeds.
    void runCopy(const QString& path);

private:
    QString path() const;
    void browse();
    void showProgress(int copied, int total);

    CopyScreenText text_;
    QLabel* path_;
    QProgressBar* progress_;
    QPushButton* action_;
};

}  // namespace tovra
