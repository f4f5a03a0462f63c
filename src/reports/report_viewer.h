#pragma once

#include "reports/report_data.h"
#include "reports/report_output.h"

#include <QPageSize>
#include <QWidget>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTimer;

namespace tovra {

class ReportLayout;
class ReportPageView;

/// The report viewer `frm_Report`: a top-level window whose viewer `CRT_VIEWER` fills it,
/// with a page preview (zoom, page navigation), printing and export to PDF and CSV. Page 1
/// shows at once; the rest is laid out in slices between the user's events, the page
/// count and navigation filling in as it goes.
class ReportViewer : public QWidget {
    Q_OBJECT
public:
    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    /// Shows the report the report parameters ask for, then clears them. A report that
    /// fails shows the error box, leaves the viewer empty and the parameters set.
    void showRequestedReport();

protected:
    void resizeEvent(QResizeEvent* event) override;
    /// Closing the window during a print or export cancels it; the window closes once it
    /// has stopped.
    void closeEvent(QCloseEvent* event) override;

private:
    void showMessage(const QString& text);
    void layOut();
    void layOutMore();
    void showPage(int index);
    void updateNavigation();
    void applyZoom();
    void print();
    void exportPdf();
    void exportCsv();
    /// Asks before a print or export of a long report; true to go on.
    bool confirmLong(const QString& action);
    template <typename Work>
    void withProgress(const QString& text, Work work);
    QString exportPath(const QString& caption, const QString& suffix, const QString& filter) const;
    QPageSize::PageSizeId chosenPaper() const;

    std::optional<ReportData> data_;
    std::unique_ptr<ReportLayout> layout_;
    int page_ = 0;
    bool exporting_ = false;  ///< a print or export runs the layout's pass meanwhile
    bool closeWhenStopped_ = false;
    QTimer* layingOut_;       ///< lays the rest of the pages out in slices

    QStackedWidget* pages_;
    QScrollArea* scroll_;
    ReportPageView* view_;
    QLabel* message_;
    QLabel* pageLabel_;
    QComboBox* zoom_;
    QComboBox* paper_;
    QPushButton* first_;
    QPushButton* previous_;
    QPushButton* next_;
    QPushButton* last_;
    QPushButton* print_;
    QPushButton* exportPdf_;
    QPushButton* exportCsv_;
};

/// Opens the viewer on the report parameters, maximised (modal: blocking the other
/// windows); an open viewer comes to the front and shows the new report in place of the
/// one it showed.
void ShowReportViewer(bool modal);

}  // namespace tovra
