#include "reports/report_page_view.h"

#include "reports/report_layout.h"

#include <QPainter>
#include <QtMath>

namespace tovra {
namespace {

constexpr int kFrame = 12;  ///< pixels of background around the paper
constexpr int kShadow = 3;

}  // namespace

ReportPageView::ReportPageView(QWidget* parent) : QWidget(parent)
{
    setBackgroundRole(QPalette::Dark);
    setAutoFillBackground(true);
}

double ReportPageView::pixelsPerPoint() const
{
    return zoom_ * logicalDpiX() / 72.0;
}

double ReportPageView::pageWidthAtFullSize(const ReportLayout& layout) const
{
    return layout.pageLayout().fullRectPoints().width() * logicalDpiX() / 72.0;
}

void ReportPageView::showPage(const ReportLayout* layout, int index, double zoom)
{
    layout_ = layout;
    index_ = index;
    zoom_ = zoom;
    if (!layout_) {
        setFixedSize(0, 0);
        update();
        return;
    }
    const QSizeF paper = layout_->pageLayout().fullRectPoints().size() * pixelsPerPoint();
    setFixedSize(qCeil(paper.width()) + 2 * kFrame + kShadow, qCeil(paper.height()) + 2 * kFrame + kShadow);
    update();
}

void ReportPageView::paintEvent(QPaintEvent*)
{
    if (!layout_)
        return;
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const double scale = pixelsPerPoint();
    const QRectF paper(QPointF(kFrame, kFrame), layout_->pageLayout().fullRectPoints().size() * scale);
    painter.fillRect(paper.translated(kShadow, kShadow), palette().shadow());
    painter.fillRect(paper, Qt::white);
    painter.translate(paper.topLeft());
    painter.scale(scale, scale);
    const QMarginsF margins = layout_->pageLayout().marginsPoints();
    painter.translate(margins.left(), margins.top());
    layout_->paintPage(painter, index_);
}

}  // namespace tovra
