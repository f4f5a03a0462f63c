#pragma once

#include <QByteArray>
#include <QColor>
#include <QPointF>

class QGlyphRun;
class QPainterPath;
class QString;

namespace tovra {

class PdfFont;

/// The content stream of one page: its drawing operators, with the text, the fill and the
/// stroke kept in the state they were left in so no operator repeats. Takes coordinates in
/// points from the top left of the printable area, y going down, and writes the page's own
/// (from the bottom left, y going up), rounded to hundredths of a point.
class PdfContent {
public:
    /// `origin` is where the printable area's top left lies on the page, in the page's
    /// coordinates.
    explicit PdfContent(const QPointF& origin);

    void fillRect(double x, double y, double width, double height, const QColor& colour);
    void drawLine(const QPointF& from, const QPointF& to, double width, const QColor& colour);
    /// Shows the run's glyphs in `font` at their positions moved by `origin`.
    void showGlyphs(PdfFont& font, const QPointF& origin, const QGlyphRun& run);
    /// Fills the path (a glyph's outline, in its run's coordinates) moved by `origin`, in black.
    void fillPath(const QPainterPath& path, const QPointF& origin);
    /// Starts what reads as `text` when the page's text is extracted, whatever the glyphs
    /// drawn until endSpan(); `inText` when those are shown as text, not filled as outlines.
    void beginSpan(const QString& text, bool inText);
    void endSpan();

    /// The stream's operators so far; the content starts afresh.
    QByteArray take();

private:
    qint64 pageX(double x) const;
    qint64 pageY(double y) const;
    void beginText();
    void endText();
    void setFill(QRgb colour);
    void point(qint64 x, qint64 y);
    void colour(QRgb colour);

    QByteArray out_;
    qint64 originX_;  ///< hundredths of a point
    qint64 originY_;
    bool inText_ = false;
    qint64 lineX_ = 0;  ///< where the text line starts, as the last Td put it
    qint64 lineY_ = 0;
    const PdfFont* font_ = nullptr;
    qint64 fontSize_ = 0;  ///< hundredths of a point
    QRgb fill_ = qRgb(0, 0, 0);
    QRgb stroke_ = qRgb(0, 0, 0);
    qint64 lineWidth_ = 100;
};

}  // namespace tovra
