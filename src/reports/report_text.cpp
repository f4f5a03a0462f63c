/*
 * Measures, wraps and draws report text in one font by two routes. A text whose every character is
 * below kSimpleEnd, no combining mark and present in the font goes the fast route: simple() looks
 * up each character's glyph index, advance and overhang once into tables indexed by code unit, and
 * draw() places them by summed advances in one glyph run. Any other text goes through QTextLayout,
 * its unwrapped line cached in shaped_. Wrapping uses simpleLines only when the text also holds no
 * character the text engine could break at by itself.
 */
#include "reports/report_text.h"

#include "reports/report_canvas.h"

#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

namespace tovra {
namespace {

/// Characters below this look up their glyph on their own, apart from the combining marks.
constexpr char16_t kSimpleEnd = 0x0590;
/// Shaped texts kept at most; names repeat (doctors, insurers, cities), most others don't.
constexpr qsizetype kShapedKept = 4096;

/// Characters the text engine breaks a line after or before when no space is near (hyphens,
/// slashes, question marks ...) are left to it; letters, digits and these are not.
bool NeverBreaksAlone(QChar ch)
{
    return ch.isLetterOrNumber() || ch == u' ' || QStringView(u".,:;'\"&()#+*@_").contains(ch);
}

bool CanStandAlone(char16_t c)
{
    // Control characters, the combining diacritical marks U+0300–U+036F and the Cyrillic combining
    // marks U+0483–U+0489 are refused, sending the whole text to the shaping route.
    return c >= 0x20 && c < kSimpleEnd && !(c >= 0x0300 && c < 0x0370) && !(c >= 0x0483 && c < 0x048A);
}

QFont WithoutKerning(QFont font)
{
    font.setKerning(false);
    return font;
}

/// Lays the text out in lines of `width`, each `lineSpacing` below the one before.
void LayOut(QTextLayout& layout, double width, double lineSpacing, Qt::Alignment alignment)
{
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    // Lines are created until the text runs out; lineCount passes 0 spacing as it needs only the
    // count.
    for (double y = 0;; y += lineSpacing) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
    }
    layout.endLayout();
}

}  // namespace

// Both tables have one entry per character below kSimpleEnd, so any character CanStandAlone
// accepts indexes them directly.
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
        // looked_ tells "not looked up yet" from "looked up and missing", so a character the font
        // lacks is queried only once and then keeps index 0.
        if (!looked_[c]) {
            looked_[c] = true;
            const QList<quint32> indexes = raw_.glyphIndexesForString(QString(ch));
            // A character that maps to several glyphs or to glyph 0 keeps index 0 and sends its
            // text to shaping. The overhang is the negated right bearing, floored at 0.
            if (indexes.size() == 1 && indexes.front() != 0) {
                const QList<QPointF> advances = raw_.advancesForGlyphIndexes(indexes);
                glyphs_[c] = {indexes.front(), advances.front().x(), std::max(-metrics_.rightBearing(ch), 0.0)};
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
    // The whole cache is emptied once full instead of evicting entries singly; an entry returned
    // earlier is good only until the next call, as clearing or inserting may move it.
    if (shaped_.size() >= kShapedKept)
        shaped_.clear();
    QTextLayout layout(text, font_);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    // One line with no width set, so the text is laid out unwrapped; when the line is invalid the
    // entry stays empty with zero width.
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
        // The shaped runs are placed from the line's top, so the ascent is taken off the baseline.
        canvas.drawShapedText(QPointF(baseline.x(), baseline.y() - entry.ascent), entry.runs, text);
        return;
    }
    // The run buffers are members reused from call to call, so drawing a cell allocates only when
    // a text is longer than any before.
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

const std::vector<ReportText::Line>& ReportText::simpleLines(const QString& text, double width)
{
    lines_.clear();
    const qsizetype size = text.size();
    for (qsizetype start = 0; start < size;) {
        double x = 0;
        qsizetype afterSpaces = start;  // where the line may end: after the spaces that follow a word
        qsizetype end = size;
        for (qsizetype i = start; i < size; ++i) {
            const QChar ch = text.at(i);
            const double advance = glyphs_[ch.unicode()].advance;
            // Only a character after the line's first may overflow, so every line takes at least
            // one; spaces never overflow and may hang past the width. Example, width 50 and
            // advances of 10: in "aaa bbbb" the space sets afterSpaces to 4, the fifth b would
            // reach 60, so the line ends at 4.
            if (ch != u' ' && x + advance + glyphs_[ch.unicode()].overhang > width && i > start) {
                // Ends after the last space when the line has one, else inside the word, before
                // the character that overflowed.
                end = afterSpaces > start ? afterSpaces : i;
                break;
            }
            x += advance;
            if (ch == u' ')
                afterSpaces = i + 1;
        }
        qsizetype length = end - start;
        // Trailing spaces count neither in the length nor in the width, and the next line starts
        // after them: "aaa " gives a line of 3 characters, 30 wide.
        while (length > 0 && text.at(start + length - 1) == u' ')
            --length;
        double lineWidth = 0;
        for (qsizetype i = start; i < start + length; ++i)
            lineWidth += glyphs_[text.at(i).unicode()].advance;
        lines_.push_back({start, length, lineWidth});
        start = end;
    }
    return lines_;
}

bool ReportText::breaksAtSpacesOnly(const QString& text)
{
    return simple(text) && std::all_of(text.begin(), text.end(), NeverBreaksAlone);
}

int ReportText::lineCount(const QString& text, double width)
{
    // A text that yields no lines, such as an empty one, still counts as one line.
    if (breaksAtSpacesOnly(text))
        return std::max<int>(int(simpleLines(text, width).size()), 1);
    QTextLayout layout(text, font_);
    LayOut(layout, width, 0, Qt::AlignLeft);
    return std::max(layout.lineCount(), 1);
}

void ReportText::drawWrapped(ReportCanvas& canvas, const QRectF& box, const QString& text, double lineSpacing,
                             Qt::Alignment alignment)
{
    // 0.01 point of slack keeps a line ending exactly on the box's bottom from being lost to
    // rounding.
    const double limit = box.height() + 0.01;
    if (breaksAtSpacesOnly(text)) {
        const std::vector<Line>& lines = simpleLines(text, box.width());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const double top = double(i) * lineSpacing;
            if (top + lineSpacing > limit)
                break;
            const Line& line = lines[i];
            // On this route every alignment but right is drawn left.
            const double x = alignment & Qt::AlignRight ? box.right() - line.width : box.left();
            draw(canvas, QPointF(x, box.top() + top + metrics_.ascent()), text.mid(line.start, line.length));
        }
        return;
    }
    QTextLayout layout(text, font_);
    LayOut(layout, box.width(), lineSpacing, alignment);
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        if (line.y() + lineSpacing > limit)
            break;
        // The runs carry positions from LayOut relative to the layout's origin, so the box's
        // corner is their offset.
        canvas.drawShapedText(box.topLeft(), line.glyphRuns(), text.mid(line.textStart(), line.textLength()));
    }
}

}  // namespace tovra
