/*
 * Builds one page's drawing operators in out_, turning each coordinate into whole hundredths of a
 * point by shifting it by the origin and flipping y. It remembers fill, stroke, line width, font,
 * size and whether a text object is open, and writes an operator only when that state changes.
 * Text operations open a BT object lazily and graphics close it, so text drawn in a row shares one
 * object. take() hands over the bytes and resets the state to the PDF defaults (black, width 1)
 * for the next page. showGlyphs relies on PdfFont::use to learn how far the reader advances after
 * each glyph.
 */
#include "reports/pdf/pdf_content.h"

#include "reports/pdf/pdf_file.h"
#include "reports/pdf/pdf_font.h"

#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>
#include <cmath>

namespace tovra {
namespace {

/// How far a glyph may stand from where the reader puts it (points): positions are rounded
/// to hundredths, so smaller drifts are that rounding, not the layout's.
constexpr double kDriftLeft = 0.015;

// Rounded to the nearest hundredth: 72.5 points gives 7250.
qint64 Hundredths(double value)
{
    return std::llround(value * 100);
}

/// Appends the glyph's number in two bytes to a literal string, escaped where a string's
/// bytes must be.
void AppendGlyph(QByteArray& out, quint32 glyph)
{
    // High byte then low byte, the two-byte codes Identity-H reads; glyph 0x0128 gives 0x01 and
    // '(', and the '(' is escaped. A raw carriage return is written as \r so it is not read as a
    // line end.
    for (const char byte : {char(glyph >> 8), char(glyph & 0xFF)}) {
        if (byte == '(' || byte == ')' || byte == '\\')
            out += '\\';
        if (byte == '\r')
            out += "\\r";
        else
            out += byte;
    }
}

}  // namespace

PdfContent::PdfContent(const QPointF& origin)
    : originX_(Hundredths(origin.x())),
      originY_(Hundredths(origin.y()))
{
}

qint64 PdfContent::pageX(double x) const
{
    return originX_ + Hundredths(x);
}

qint64 PdfContent::pageY(double y) const
{
    return originY_ - Hundredths(y);
}

void PdfContent::point(qint64 x, qint64 y)
{
    AppendHundredths(out_, x);
    out_ += ' ';
    AppendHundredths(out_, y);
    out_ += ' ';
}

void PdfContent::colour(QRgb colour)
{
    for (const int part : {qRed(colour), qGreen(colour), qBlue(colour)}) {
        // Each channel becomes a fraction with two decimals: 128 gives lround(50.2) = 50, written
        // "0.5".
        AppendHundredths(out_, std::lround(part * 100 / 255.0));
        out_ += ' ';
    }
}

void PdfContent::beginText()
{
    if (inText_)
        return;
    // Glyphs are shown in black. lineX_ and lineY_ restart at zero because a Td in a new text
    // object is relative to the page origin.
    setFill(qRgb(0, 0, 0));
    out_ += "BT\n";
    inText_ = true;
    lineX_ = lineY_ = 0;
}

void PdfContent::endText()
{
    if (!inText_)
        return;
    out_ += "ET\n";
    inText_ = false;
}

void PdfContent::setFill(QRgb colour)
{
    if (fill_ == colour)
        return;
    fill_ = colour;
    this->colour(colour);
    out_ += "rg\n";
}

void PdfContent::fillRect(double x, double y, double width, double height, const QColor& colour)
{
    endText();
    setFill(colour.rgb());
    // re takes the lower left corner, which in top-down coordinates is the rectangle's bottom
    // edge, y + height.
    point(pageX(x), pageY(y + height));
    AppendHundredths(out_, Hundredths(width));
    out_ += ' ';
    AppendHundredths(out_, Hundredths(height));
    out_ += " re f\n";
}

void PdfContent::drawLine(const QPointF& from, const QPointF& to, double width, const QColor& colour)
{
    endText();
    if (lineWidth_ != Hundredths(width)) {
        lineWidth_ = Hundredths(width);
        AppendHundredths(out_, lineWidth_);
        out_ += " w\n";
    }
    if (stroke_ != colour.rgb()) {
        stroke_ = colour.rgb();
        this->colour(stroke_);
        out_ += "RG\n";
    }
    point(pageX(from.x()), pageY(from.y()));
    out_ += "m ";
    point(pageX(to.x()), pageY(to.y()));
    out_ += "l S\n";
}

void PdfContent::showGlyphs(PdfFont& font, const QPointF& origin, const QGlyphRun& run)
{
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    if (glyphs.isEmpty() || positions.size() != glyphs.size())
        return;
    beginText();
    const double size = run.rawFont().pixelSize();
    // Tf is written only when the font object or its size changes, and take() clears font_ so each
    // page selects its font again.
    if (&font != font_ || fontSize_ != Hundredths(size)) {
        font_ = &font;
        fontSize_ = Hundredths(size);
        out_ += '/' + font.resourceName() + ' ';
        AppendHundredths(out_, fontSize_);
        out_ += " Tf\n";
    }
    // Glyphs are shown in one string while they stay on a line and each stands where the
    // one before leaves off (the reader advances by the font's widths); a glyph that does not
    // is moved by thousandths of the size, and the string becomes an array of strings and
    // moves. `shownX` is where the reader stands.
    bool onLine = false;
    bool inString = false;
    bool isArray = false;
    qsizetype lineStart = 0;
    double shownX = 0;
    const auto endLine = [&] {
        if (inString)
            out_ += ')';
        out_ += isArray ? "] TJ\n" : " Tj\n";
    };
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const qint64 x = pageX(origin.x() + positions[i].x());
        const qint64 y = pageY(origin.y() + positions[i].y());
        // A glyph on a new baseline starts a new line with Td relative to the last one: moving
        // from (7200, 50000) to (7200, 48800) writes "0 -12 Td".
        if (!onLine || y != lineY_) {
            if (onLine)
                endLine();
            point(x - lineX_, y - lineY_);
            out_ += "Td ";
            lineX_ = x;
            lineY_ = y;
            shownX = x / 100.0;
            lineStart = out_.size();
            onLine = true;
            inString = isArray = false;
        } else {
            // Example at size 10: the reader stands at 100.00, the glyph is at 100.30, drift is
            // -0.30 and adjustment llround(-0.3 * 1000 / 10) = -30. TJ then moves right by 30/1000
            // of 10, 0.3 points, and shownX becomes 100.30.
            const double drift = shownX - x / 100.0;
            const qint64 adjustment = std::llround(drift * 1000 / size);
            if (std::abs(drift) > kDriftLeft && adjustment != 0) {
                // The '[' goes before the line's first '(' at lineStart, turning what would be Tj
                // into TJ; endLine closes it with "] TJ".
                if (!isArray)
                    out_.insert(lineStart, '[');
                isArray = true;
                if (inString)
                    out_ += ')';
                AppendHundredths(out_, adjustment * 100);
                inString = false;
                shownX -= adjustment * size / 1000;
            }
        }
        if (!inString)
            out_ += '(';
        inString = true;
        AppendGlyph(out_, glyphs[i]);
        // Widths come in hundredths of a thousandth of the size: 55600 at size 10 advances 5.56
        // points.
        shownX += font.use(glyphs[i]) * size / 100000;
    }
    endLine();
}

void PdfContent::fillPath(const QPainterPath& path, const QPointF& origin)
{
    endText();
    setFill(qRgb(0, 0, 0));
    // A Qt curve is a CurveToElement holding the first control point, followed by two
    // CurveToDataElements. Every point is written, and "c" follows only the last data element, so
    // the three points make one c operator.
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        point(pageX(origin.x() + element.x), pageY(origin.y() + element.y));
        switch (element.type) {
        case QPainterPath::MoveToElement: out_ += "m\n"; break;
        case QPainterPath::LineToElement: out_ += "l\n"; break;
        case QPainterPath::CurveToElement: break;
        case QPainterPath::CurveToDataElement:
            if (i + 1 >= path.elementCount() || path.elementAt(i + 1).type != QPainterPath::CurveToDataElement)
                out_ += "c\n";
            break;
        }
    }
    // An empty path writes nothing, not a lone f.
    if (path.elementCount() > 0)
        out_ += "f\n";  // glyph outlines fill by the non-zero rule
}

void PdfContent::beginSpan(const QString& text, bool inText)
{
    if (inText)
        beginText();
    else
        endText();
    // BT or ET is settled before BDC so the marked content lies wholly inside or outside a text
    // object and nests with it.
    out_ += "/Span << /ActualText " + PdfFile::textString(text) + " >> BDC\n";
}

void PdfContent::endSpan()
{
    out_ += "EMC\n";
}

QByteArray PdfContent::take()
{
    // The text object is closed before handing over the bytes. The state returns to the defaults
    // each new content stream starts with, so the next page's first fill, stroke, width and font
    // are written.
    endText();
    QByteArray content = std::move(out_);
    out_.clear();
    font_ = nullptr;
    fontSize_ = 0;
    fill_ = stroke_ = qRgb(0, 0, 0);
    lineWidth_ = 100;
    return content;
}

}  // namespace tovra
