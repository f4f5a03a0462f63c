#pragma once

#include "reports/pdf/pdf_content.h"
#include "reports/pdf/pdf_file.h"
#include "reports/report_canvas.h"

#include <QHash>
#include <QPageLayout>
#include <QRawFont>
#include <memory>
#include <vector>

class QIODevice;

namespace tovra {

class PdfFont;
class PdfFontProgram;

/// Writes a report's pages as a PDF file, streaming: each page goes to the device when the
/// next one begins, and the fonts (subsets of the glyphs used) and the page tree at the end.
/// Fonts with TrueType outlines are embedded; the glyphs of any other font are drawn as
/// filled outlines.
class PdfCanvas final : public ReportCanvas {
public:
    PdfCanvas(QIODevice& device, const QPageLayout& pageLayout, const QString& title);
    ~PdfCanvas() override;
    PdfCanvas(const PdfCanvas&) = delete;
    PdfCanvas& operator=(const PdfCanvas&) = delete;

    void beginPage() override;
    void fillRect(const QRectF& rect, const QColor& colour) override;
    void drawLine(const QPointF& from, const QPointF& to, double width, const QColor& colour) override;
    void drawGlyphRun(const QPointF& origin, const QGlyphRun& run) override;
    void drawShapedText(const QPointF& origin, const QList<QGlyphRun>& runs, const QString& text) override;

    /// Writes the last page, the fonts, the page tree and the file's end.
    void finish();

private:
    struct FontInUse {
        QRawFont raw;
        PdfFont* font;  ///< nullptr when its glyphs are drawn as outlines
    };
    /// The embedded font the run's glyphs are shown in, or nullptr.
    PdfFont* fontOf(const QRawFont& raw);
    void showOrFill(const QPointF& origin, const QGlyphRun& run);
    void finishPage();

    PdfFile file_;
    QString title_;
    QRect paper_;
    PdfContent content_;
    bool pageOpen_ = false;
    int pageTree_;
    int resources_;
    std::vector<int> pages_;
    std::vector<std::unique_ptr<PdfFontProgram>> programs_;
    QHash<QString, PdfFontProgram*> programsByName_;  ///< nullptr for fonts drawn as outlines
    std::vector<std::unique_ptr<PdfFont>> fonts_;
    std::vector<FontInUse> fontsInUse_;
};

}  // namespace tovra
