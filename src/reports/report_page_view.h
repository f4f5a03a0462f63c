#pragma once

#include <QWidget>

namespace tovra {

class ReportLayout;

/// One page of a laid-out report drawn as paper on the screen, at a zoom factor
/// (1 = the page's real size).
class ReportPageView : public QWidget {
    Q_OBJECT
public:
    explicit ReportPageView(QWidget* parent = nullptr);

    /// Shows page `index` of the layout (nullptr shows nothing); the layout must outlive
    /// the view or be replaced first.
    void showPage(const ReportLayout* layout, int index, double zoom);
    /// Width in pixels of the page at zoom 1.
    double pageWidthAtFullSize(const ReportLayout& layout) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double pixelsPerPoint() const;

    const ReportLayout* layout_ = nullptr;
    int index_ = 0;
    double zoom_ = 1;
};

}  // namespace tovra
