#pragma once

#include <QColor>
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPagedPaintDevice;
class QPainter;

namespace tovra {

/// What a report's pages are drawn with: shaded boxes, rules and glyph runs, page after page.
/// Units are points, with the origin at the top left of the page's printable area. Text is
/// black.
class ReportCanvas {
public:
    virtual ~ReportCanvas() = default;

    /// Starts the next page; the first call starts the first one.
    virtual void beginPage() = 0;
    virtual void fillRect(const QRectF& rect, const QColor& colour) = 0;
    virtual void drawLine(const QPointF& from, const QPointF& to, double width, const QColor& colour) = 0;
    /// Draws the run's glyphs at their positions moved by `origin`; each glyph stands for
    /// the character the font maps to it.
    virtual void drawGlyphRun(const QPointF& origin, const QGlyphRun& run) = 0;
    /// Draws shaped text: the runs together read as `text` (their glyphs need not pair up
    /// with its characters: joined Arabic letters, ligatures, another font's glyphs).
    virtual void drawShapedText(const QPointF& origin, const QList<QGlyphRun>& runs, const QString& text) = 0;
};

/// Draws on a painter (the viewer's page, a printer); on a paged device, each page after the
/// first starts a new sheet. The painter is left as it was found.
class PainterCanvas final : public ReportCanvas {
public:
    explicit PainterCanvas(QPainter& painter, QPagedPaintDevice* pages = nullptr);
    ~PainterCanvas() override;
    PainterCanvas(const PainterCanvas&) = delete;
    PainterCanvas& operator=(const PainterCanvas&) = delete;

    void beginPage() override;
    void fillRect(const QRectF& rect, const QColor& colour) override;
    void drawLine(const QPointF& from, const QPointF& to, double width, const QColor& colour) override;
    void drawGlyphRun(const QPointF& origin, const QGlyphRun& run) override;
    void drawShapedText(const QPointF& origin, const QList<QGlyphRun>& runs, const QString& text) override;

private:
    QPainter& painter_;
    QPagedPaintDevice* pages_;
    bool started_ = false;
};

}  // namespace tovra
