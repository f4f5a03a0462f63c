#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tovra {

/// The window `EX_Tans` "Import Patients File": loads a list of patients from the sheet
/// "PatientDetails" of an Excel workbook, or from a CSV file, into the patient table. The
/// progress bar follows the rows; the summary comes once everything is stored.
class ImportWindow : public QWidget {
    Q_OBJECT
public:
    explicit ImportWindow(QWidget* parent = nullptr);

private:
    QString path() const;
    void setPath(const QString& path);
    void browse();
    void transfer();
    void showProgress(int done, int total);

    QLabel* path_;
    QProgressBar* progress_;
    QPushButton* transfer_;
};

}  // namespace tovra
