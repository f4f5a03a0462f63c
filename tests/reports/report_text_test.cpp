// Report texts wrapped without shaping break where the text engine breaks them, so a long
// report's cells take the lines (and its pages the rows) they would take shaped.

#include "reports/report_text.h"

#include <QTextLayout>
#include <QTextOption>
#include <gtest/gtest.h>

namespace tovra::test {
namespace {

// Matches ReportText's font setup. Without hinting or kerning, glyph widths add up the same
// whether text is shaped or not.
QFont ReportBodyFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(8);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

// Counts lines the way Qt's text engine wraps them: at word boundaries, or inside a word too long
// for the width.
int ShapedLineCount(const QString& text, const QFont& font, double width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // Every line gets the same width; the loop ends when createLine returns an invalid line
        // because the text has run out.
        line.setLineWidth(width);
    }
    layout.endLayout();
    return layout.lineCount();
}

TEST(ReportTextTest, WrapsLikeTheTextEngine)
{
    const QFont font = ReportBodyFont();
    ReportText text(font);
    const QString texts[] = {
        QStringLiteral("Coastal Care Insurance"),
        QStringLiteral("Harbourside Health Fund"),
        QStringLiteral("Online Payment"),
        QStringLiteral("Supercalifragilisticexpialidocious"),
        QStringLiteral("A  doubled  space and a trailing one "),
        QStringLiteral("Renée Ó Briain-Müller, Ελένη"),
        QStringLiteral("INV328282"),
        QStringLiteral("O'Connor (walk-in) 2/3"),
    };
    for (const QString& sample : texts) {
        // Widths run from narrower than most single words, which forces breaks inside words, up to
        // 400, where every sample fits on one line.
        for (const double width : {20.0, 33.0, 47.5, 60.0, 90.0, 400.0}) {
            EXPECT_EQ(text.lineCount(sample, width), ShapedLineCount(sample, font, width))
                << sample.toStdString() << " in " << width;
        }
    }
}

}  // namespace
}  // namespace tovra::test
