#pragma once

#include <QImage>
#include <QWidget>

namespace tovra {

class ReportLayout;

/// One page of a laid-out report drawn as paper on the screen, at a zoom factor
/// (1 = the page's real size). The page is painted once into an image (painting reads
/// its rows from the database) and shown from there until it changes.
class ReportPageView : public QWidget {
    Q_OBJECT
public:
    explicit ReportPageView(QWidget* parent = nullptr);

    /// Shows page `index` of the layout (nullptr shows nothing); the layout must outlive
    /// the view or be replaced first.
    void showPage(ReportLayout* layout, int index, double zoom);
    /// Paints the page again (its footer learns the page count when the layout is done).
    void repaintPage();
    /// Width in pixels of the page at zoom 1.
    double pageWidthAtFullSize(const ReportLayout& layout) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double pixelsPerPoint() const;
    QImage renderPage() const;

    ReportLayout* layout_ = nullptr;
    int index_ = 0;
    double zoom_ = 1;
    QImage page_;  ///< the paper as painted; null when it must be painted again
};

}  // namespace tovra
