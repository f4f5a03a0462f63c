/*
 * Implements the report canvas by streaming a PDF. The page tree and resources objects are
 * reserved up front, so each page object can refer to its parent before the tree exists. Drawing
 * goes to one PdfContent, which finishPage compresses into a stream object when the next page
 * begins or when finish runs. fontOf maps each QRawFont to an embedded PdfFont; fonts of the same
 * family, style, weight and slant share one PdfFontProgram. When a font's tables are not valid
 * TrueType, fontOf returns nullptr and its glyphs are filled as outlines. finish writes the
 * programs, then the fonts, resources, page tree, catalog and info, in that order.
 */
#include "reports/pdf/pdf_canvas.h"

#include "reports/pdf/pdf_font.h"
#include "reports/pdf/truetype_font.h"

#include <QDateTime>
#include <QPainterPath>

namespace tovra {
namespace {

/// The font's name as a PDF name may hold it: "DejaVuSans-Bold".
QByteArray PostScriptName(const QRawFont& raw)
{
    // Keeps only printable ASCII without the characters that end or break a PDF name, so "DejaVu
    // Sans" + "-" + "Bold" loses its space (32) and gives "DejaVuSans-Bold".
    QByteArray name;
    for (const QChar ch : raw.familyName() + u'-' + raw.styleName()) {
        if (ch.unicode() > 32 && ch.unicode() < 127 && !QStringView(u"()<>[]{}/%#").contains(ch))
            name += char(ch.unicode());
    }
    return name;
}

// Size is left out of the key, so a face at 9 and at 12 points shares one program and one subset.
QString FontKey(const QRawFont& raw)
{
    return QStringLiteral("%1|%2|%3|%4").arg(raw.familyName(), raw.styleName()).arg(raw.weight()).arg(int(raw.style()));
}

}  // namespace

// content_ needs paper_, which its declaration order initialises first. The origin's y is flipped
// to count from the bottom: on paper 842 points high with a 36-point top margin, the printable
// area starts at y 806.
PdfCanvas::PdfCanvas(QIODevice& device, const QPageLayout& pageLayout, const QString& title)
    : file_(device),
      title_(title),
      paper_(pageLayout.fullRectPoints()),
      content_(QPointF(pageLayout.paintRectPoints().left(), paper_.height() - pageLayout.paintRectPoints().top())),
      pageTree_(file_.reserve()),
      resources_(file_.reserve())
{
}

PdfCanvas::~PdfCanvas() = default;

// Any open page is closed first, so a page's bytes reach the device only when the next one begins
// or finish runs.
void PdfCanvas::beginPage()
{
    finishPage();
    pageOpen_ = true;
}

void PdfCanvas::finishPage()
{
    if (!pageOpen_)
        return;
    pageOpen_ = false;
    // Pages carry no /Resources of their own and inherit the single dictionary that the page tree
    // names; the reference to pageTree_ points forward to an object written in finish.
    const int content = file_.reserve();
    file_.writeStream(content, content_.take());
    const int page = file_.reserve();
    file_.writeObject(page, "<< /Type /Page /Parent " + PdfFile::reference(pageTree_) + " /Contents " +
                                PdfFile::reference(content) + " >>");
    pages_.push_back(page);
}

void PdfCanvas::fillRect(const QRectF& rect, const QColor& colour)
{
    content_.fillRect(rect.x(), rect.y(), rect.width(), rect.height(), colour);
}

void PdfCanvas::drawLine(const QPointF& from, const QPointF& to, double width, const QColor& colour)
{
    content_.drawLine(from, to, width, colour);
}

// Each distinct QRawFont, size included, is looked up linearly and cached with its result, nullptr
// too. A non-TrueType face is therefore parsed once per raw font and then skipped.
PdfFont* PdfCanvas::fontOf(const QRawFont& raw)
{
    for (const FontInUse& inUse : fontsInUse_) {
        if (inUse.raw == raw)
            return inUse.font;
    }
    const QString key = FontKey(raw);
    auto found = programsByName_.constFind(key);
    if (found == programsByName_.constEnd()) {
        PdfFontProgram* program = nullptr;
        TrueTypeFont tables(raw);
        if (tables.isValid()) {
            programs_.push_back(std::make_unique<PdfFontProgram>(std::move(tables), PostScriptName(raw)));
            program = programs_.back().get();
        }
        // A nullptr is stored for invalid tables, so other sizes of that face skip parsing too.
        found = programsByName_.insert(key, program);
    }
    PdfFont* font = nullptr;
    if (*found) {
        // Resource names count the fonts made so far: the first is "F1", the second "F2". The
        // object number is reserved now, though the font is written only in finish.
        const QByteArray resource = "F" + QByteArray::number(qsizetype(fonts_.size()) + 1);
        fonts_.push_back(std::make_unique<PdfFont>(**found, raw, resource, file_.reserve()));
        font = fonts_.back().get();
    }
    fontsInUse_.push_back({raw, font});
    return font;
}

void PdfCanvas::showOrFill(const QPointF& origin, const QGlyphRun& run)
{
    const QRawFont raw = run.rawFont();
    if (PdfFont* font = fontOf(raw)) {
        content_.showGlyphs(*font, origin, run);
        return;
    }
    // Outline fallback: each glyph's path is placed at origin plus its position, stopping at the
    // shorter list.
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
        content_.fillPath(raw.pathForGlyph(glyphs[i]), origin + positions[i]);
}

void PdfCanvas::drawGlyphRun(const QPointF& origin, const QGlyphRun& run)
{
    showOrFill(origin, run);
}

void PdfCanvas::drawShapedText(const QPointF& origin, const QList<QGlyphRun>& runs, const QString& text)
{
    if (runs.isEmpty())
        return;
    // The span holds either shown text or filled outlines, never both, so it nests with
    // the text objects around it.
    bool inText = fontOf(runs.front().rawFont()) != nullptr;
    content_.beginSpan(text, inText);
    for (const QGlyphRun& run : runs) {
        // When a run's kind differs from the open span's, the span is closed and a new one opened
        // without the text, so extraction reads the text once, from the first span.
        if ((fontOf(run.rawFont()) != nullptr) != inText) {
            content_.endSpan();
            inText = !inText;
            content_.beginSpan(QString(), inText);
        }
        showOrFill(origin, run);
    }
    content_.endSpan();
}

void PdfCanvas::finish()
{
    // With no page ever begun, one blank page is made, so the page tree has a kid.
    if (pages_.empty())
        beginPage();
    finishPage();
    // Programs go first because PdfFont::write reads each program's name, descriptor and character
    // map, which are set only by its write.
    for (const auto& program : programs_)
        program->write(file_);
    QByteArray fonts;
    for (const auto& font : fonts_) {
        font->write(file_);
        fonts += '/' + font->resourceName() + ' ' + PdfFile::reference(font->objectNumber()) + ' ';
    }
    file_.writeObject(resources_, "<< /Font << " + fonts + ">> >>");
    QByteArray kids;
    for (const int page : pages_)
        kids += PdfFile::reference(page) + ' ';
    file_.writeObject(pageTree_, "<< /Type /Pages /Kids [" + kids + "] /Count " +
                                     QByteArray::number(qsizetype(pages_.size())) + " /MediaBox [0 0 " +
                                     QByteArray::number(paper_.width()) + ' ' + QByteArray::number(paper_.height()) +
                                     "] /Resources " + PdfFile::reference(resources_) + " >>");
    const int catalog = file_.reserve();
    file_.writeObject(catalog, "<< /Type /Catalog /Pages " + PdfFile::reference(pageTree_) + " >>");
    // The creation date is in UTC, so it ends in Z.
    const int info = file_.reserve();
    file_.writeObject(info, "<< /Title " + PdfFile::textString(title_) + " /Creator (Tovra) /Producer (Tovra)"
                            " /CreationDate (D:" +
                                QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() +
                                "Z) >>");
    file_.finish(catalog, info);
}

}  // namespace tovra
