/*
 * Draws report pages through a QPainter, restoring the painter's state when done and starting a
 * new sheet on a paged device for each page after the first.
 */
#include "reports/report_canvas.h"

#include "data/db_error.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace tovra {

PainterCanvas::PainterCanvas(QPainter& painter, QPagedPaintDevice* pages)
    : painter_(painter),
      pages_(pages)
{
    // Saved here and restored in the destructor, so the pen and other settings go back as the
    // caller had them.
    painter_.save();
    painter_.setPen(Qt::black);
}

PainterCanvas::~PainterCanvas()
{
    painter_.restore();
}

void PainterCanvas::beginPage()
{
    // The first call only marks the start; without a paged device, every page goes on the same
    // surface.
    if (started_ && pages_ && !pages_->newPage())
        throw DbError(QStringLiteral("The report cannot be printed on this device."));
    started_ = true;
}

void PainterCanvas::fillRect(const QRectF& rect, const QColor& colour)
{
    painter_.fillRect(rect, colour);
}

void PainterCanvas::drawLine(const QPointF& from, const QPointF& to, double width, const QColor& colour)
{
    painter_.setPen(QPen(colour, width));
    painter_.drawLine(from, to);
    // The pen goes back to black because glyph runs are drawn with it.
    painter_.setPen(Qt::black);
}

void PainterCanvas::drawGlyphRun(const QPointF& origin, const QGlyphRun& run)
{
    painter_.drawGlyphRun(origin, run);
}

// The text goes unused here; the glyph runs are drawn as they are.
void PainterCanvas::drawShapedText(const QPointF& origin, const QList<QGlyphRun>& runs, const QString&)
{
    for (const QGlyphRun& run : runs)
        painter_.drawGlyphRun(origin, run);
}

}  // namespace tovra
