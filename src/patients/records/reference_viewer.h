#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tovra {

/// The disease classification beside the visit notes: loads the clinic's reference
/// document on request, finds a text in it occurrence after occurrence, and hands the
/// selected passage on (to become the diagnosis).
class ReferenceViewer : public QWidget {
    Q_OBJECT
public:
    explicit ReferenceViewer(QWidget* parent = nullptr);

signals:
    /// "Copy" was clicked with `selected` the text selected in the document.
    void copyRequested(const QString& selected);

private:
    void load();
    void find();
    void top();

    QLineEdit* txtFindRTB_;
    QPushButton* cmdFind_;
    QPushButton* cmdSelect_;
    QPushButton* cmdTop_;
    QPushButton* cmdDiseases_;
    QPlainTextEdit* rtb_;
    QLabel* lblLoading_;
    int findPosition_ = 0;  ///< where the next Find starts
};

}  // namespace tovra
