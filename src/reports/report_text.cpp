#include "reports/report_text.h"

#include "reports/report_canvas.h"

#include <QTextLayout>

namespace tovra {
namespace {

/// Characters below this look up their glyph on their own, apart from the combining marks.
constexpr char16_t kSimpleEnd = 0x0590;
/// Shaped texts kept at most; names repeat (doctors, insurers, cities), most others don't.
constexpr qsizetype kShapedKept = 4096;

bool CanStandAlone(char16_t c)
{
    return c >= 0x20 && c < kSimpleEnd && !(c >= 0x0300 && c < 0x0370) && !(c >= 0x0483 && c < 0x048A);
}

QFont WithoutKerning(QFont font)
{
    font.setKerning(false);
    return font;
}

}  // namespace

ReportText::ReportText(const QFont& font)
    : font_(WithoutKerning(font)),
      metrics_(font_),
      raw_(QRawFont::fromFont(font_)),
      glyphs_(kSimpleEnd),
      looked_(kSimpleEnd, false)
{
}

bool ReportText::simple(const QString& text)
{
    if (!raw_.isValid())
        return false;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (!CanStandAlone(c))
            return false;
        if (!looked_[c]) {
            looked_[c] = true;
            const QList<quint32> indexes = raw_.glyphIndexesForString(QString(ch));
            if (indexes.size() == 1 && indexes.front() != 0) {
                const QList<QPointF> advances = raw_.advancesForGlyphIndexes(indexes);
                glyphs_[c] = {indexes.front(), advances.front().x()};
            }
        }
        if (glyphs_[c].index == 0)
            return false;
    }
    return true;
}

const ReportText::Shaped& ReportText::shaped(const QString& text)
{
    auto found = shaped_.constFind(text);
    if (found != shaped_.constEnd())
        return *found;
    if (shaped_.size() >= kShapedKept)
        shaped_.clear();
    QTextLayout layout(text, font_);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    Shaped entry;
    if (line.isValid()) {
        entry.runs = layout.glyphRuns();
        entry.width = line.naturalTextWidth();
        entry.ascent = line.ascent();
    }
    return *shaped_.insert(text, std::move(entry));
}

double ReportText::width(const QString& text)
{
    if (!simple(text))
        return shaped(text).width;
    double width = 0;
    for (const QChar ch : text)
        width += glyphs_[ch.unicode()].advance;
    return width;
}

void ReportText::draw(ReportCanvas& canvas, const QPointF& baseline, const QString& text)
{
    if (text.isEmpty())
        return;
    if (!simple(text)) {
        const Shaped& entry = shaped(text);
        canvas.drawShapedText(QPointF(baseline.x(), baseline.y() - entry.ascent), entry.runs, text);
        return;
    }
    runIndexes_.resize(text.size());
    runPositions_.resize(text.size());
    double x = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const Glyph& glyph = glyphs_[text.at(i).unicode()];
        runIndexes_[i] = glyph.index;
        runPositions_[i] = QPointF(x, 0);
        x += glyph.advance;
    }
    QGlyphRun run;
    run.setRawFont(raw_);
    run.setGlyphIndexes(runIndexes_);
    run.setPositions(runPositions_);
    canvas.drawGlyphRun(baseline, run);
}

}  // namespace tovra
