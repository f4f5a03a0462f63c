#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QString>
#include <vector>

namespace tovra {

class ReportCanvas;

/// Measures and draws one font's single-line texts, fast: a report prints hundreds of
/// thousands of cells, most of them in scripts that need no shaping. Their glyphs and
/// advances are looked up once per character and drawn as glyph runs; other texts (Arabic,
/// combining marks, characters the font lacks) are shaped once and kept while they recur.
/// Kerning is off, so both ways measure alike. Units are the font's pixels: points on a
/// report's painter.
class ReportText {
public:
    explicit ReportText(const QFont& font);

    const QFont& font() const { return font_; }
    const QFontMetricsF& metrics() const { return metrics_; }
    double width(const QString& text);
    /// Draws the text with its baseline's left end at `baseline`.
    void draw(ReportCanvas& canvas, const QPointF& baseline, const QString& text);

    /// The lines the text takes wrapped to `width`: broken at spaces where it can, inside a
    /// word wider than the line otherwise, and at line separators.
    int lineCount(const QString& text, double width);
    /// Draws the text wrapped to the box's width, its lines `lineSpacing` apart from the
    /// box's top, aligned left or right; lines below the box are left out.
    void drawWrapped(ReportCanvas& canvas, const QRectF& box, const QString& text, double lineSpacing,
                     Qt::Alignment alignment);

private:
    struct Glyph {
        quint32 index = 0;
        double advance = 0;
        double overhang = 0;  ///< how far the ink goes right of the advance
    };
    struct Line {
        qsizetype start;
        qsizetype length;
        double width;
    };
    struct Shaped {
        QList<QGlyphRun> runs;
        double width = 0;
        double ascent = 0;
    };
    /// True when every character is one whose glyph can be looked up on its own; fills
    /// the glyph table as it goes.
    bool simple(const QString& text);
    const Shaped& shaped(const QString& text);
    /// True when simple() accepts the text and it may break at its spaces only.
    bool breaksAtSpacesOnly(const QString& text);
    /// Breaks such a text into lines of `width` as the text engine would.
    const std::vector<Line>& simpleLines(const QString& text, double width);

    QFont font_;
    QFontMetricsF metrics_;
    QRawFont raw_;
    std::vector<Glyph> glyphs_;     ///< by character below kSimpleEnd; index 0 not looked up yet
    std::vector<bool> looked_;
    QHash<QString, Shaped> shaped_;
    QVector<quint32> runIndexes_;
    QVector<QPointF> runPositions_;
    std::vector<Line> lines_;
};

}  // namespace tovra
