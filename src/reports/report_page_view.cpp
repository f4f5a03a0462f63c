/*
 * Draws one page of a ReportLayout as white paper with a drop shadow on a dark backdrop, sized for
 * a scroll area. showPage records the layout, page and zoom, drops the cached image and fixes the
 * widget's size to the paper plus frame and shadow. paintEvent renders into page_ only when it is
 * null and reuses it otherwise, so scrolling does not paint the page again; repaintPage forces the
 * next paint to render anew.
 */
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
    // A point is 1/72 inch, so at zoom 1 on a 96 dpi screen one point covers 1.33 pixels.
    return zoom_ * logicalDpiX() / 72.0;
}

double ReportPageView::pageWidthAtFullSize(const ReportLayout& layout) const
{
    return layout.pageLayout().fullRectPoints().width() * logicalDpiX() / 72.0;
}

void ReportPageView::showPage(ReportLayout* layout, int index, double zoom)
{
    // Nothing changed and an image is at hand: the frequent calls from resizing and zooming cost
    // nothing.
    if (layout == layout_ && index == index_ && qFuzzyCompare(zoom, zoom_) && !page_.isNull())
        return;
    layout_ = layout;
    index_ = index;
    zoom_ = zoom;
    page_ = QImage();
    if (!layout_) {
        setFixedSize(0, 0);
        update();
        return;
    }
    const QSizeF paper = layout_->pageLayout().fullRectPoints().size() * pixelsPerPoint();
    setFixedSize(qCeil(paper.width()) + 2 * kFrame + kShadow, qCeil(paper.height()) + 2 * kFrame + kShadow);
    update();
}

void ReportPageView::repaintPage()
{
    page_ = QImage();
    update();
}

QImage ReportPageView::renderPage() const
{
    const double scale = pixelsPerPoint();
    const double ratio = devicePixelRatioF();
    const QSizeF paper = layout_->pageLayout().fullRectPoints().size() * scale;
    // The image holds device pixels while the painter works in points: an A4 sheet 595 points wide
    // at zoom 1, 96 dpi and ratio 2 becomes 1587 pixels.
    QImage image((paper * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    const QMarginsF margins = layout_->pageLayout().marginsPoints();
    // paintPage draws relative to the printable area, so the origin moves past the margins.
    painter.translate(margins.left(), margins.top());
    layout_->paintPage(painter, index_);
    return image;
}

void ReportPageView::paintEvent(QPaintEvent*)
{
    if (!layout_)
        return;
    if (page_.isNull())
        page_ = renderPage();
    QPainter painter(this);
    const QRectF paper(QPointF(kFrame, kFrame), page_.deviceIndependentSize());
    painter.fillRect(paper.translated(kShadow, kShadow), palette().shadow());
    painter.drawImage(paper.topLeft(), page_);
}

}  // namespace tovra
