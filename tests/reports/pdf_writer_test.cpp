// Report PDFs as other programs read them: text in every script extracts whole, the pages
// have the report's size and turn, the embedded font subsets render, composite glyphs too.

#include "report_test_support.h"

#include "reports/pdf/pdf_canvas.h"
#include "reports/report_output.h"
#include "reports/report_text.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace tovra::test {
namespace {

// A tool's standard output and standard error, both decoded as UTF-8.
struct ToolOutput {
    QString out;
    QString errors;
};

/// Runs one of poppler's tools on a file and hands back what it printed.
ToolOutput RunTool(const QString& tool, QStringList arguments)
{
    QProcess process;
    process.start(tool, arguments);
    // A run that takes longer than 60 seconds or exits non-zero records a failure but still
    // returns what was printed, so the test's later checks can show it.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        ADD_FAILURE() << tool.toStdString() << " failed: " << process.readAllStandardError().toStdString();
    return {QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// Three columns with the given orientation; only the Amount column carries the trailing true.
ReportDefinition PeopleList(QPageLayout::Orientation orientation)
{
    ReportDefinition report;
    report.columns = {{"Name", "name", ColumnFormat::Text, 2}, {"Note", "note", ColumnFormat::Text, 1},
                      {"Amount", "amount", ColumnFormat::Amount, 1, true}};
    report.orientation = orientation;
    return report;
}

// Repeats the people `copies` times as rows held in memory, each with the amount 12345; the
// heading's second field "PEOPLE" is what pdfinfo later shows as the Title.
ReportData HeldReport(const ReportDefinition& definition, const std::vector<std::pair<QString, QString>>& people,
                      int copies = 1)
{
    auto rows = std::make_shared<std::vector<ReportRow>>();
    for (int copy = 0; copy < copies; ++copy) {
        for (const auto& [name, note] : people)
            rows->push_back({{name, note, QVariant(qint64(12345))}, {}, {}, {}, 0, true, {}});
    }
    ReportData data;
    // Only the address of the definition is kept, so the caller's definition must outlive the
    // returned data.
    data.definition = &definition;
    data.heading = {QStringLiteral("Clinic"), QStringLiteral("PEOPLE"), QString(), QString(), QDate(2024, 3, 5)};
    data.heldRows = std::move(rows);
    return data;
}

/// The dark pixels of page `page` rendered in grey at 72 dpi.
int InkOnPage(const QString& pdf, int page, const QString& folder)
{
    // pdftoppm adds "-<page>.pgm" to this stem, which is the name opened below.
    const QString stem = folder + QStringLiteral("/page");
    const ToolOutput rendered = RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"), QStringLiteral("72"),
                                                                QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                                QString::number(page), pdf, stem});
    EXPECT_EQ(rendered.errors, QString());
    QFile image(stem + QStringLiteral("-%1.pgm").arg(page));
    if (!image.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "pdftoppm made no page " << page;
        return 0;
    }
    const QByteArray bytes = image.readAll();
    int newlines = 0;
    qsizetype pixels = 0;
    // The PGM header ends at the third newline, so after this loop `pixels` indexes the first
    // pixel byte.
    while (newlines < 3 && pixels < bytes.size())
        newlines += bytes[pixels++] == '\n';  // "P5", the size and the maximum come first
    int ink = 0;
    for (; pixels < bytes.size(); ++pixels)
        ink += uchar(bytes[pixels]) < 128;
    return ink;
}

/// The text as pdftotext writes it: it puts right-to-left words in the order they are seen,
/// between embedding marks.
QString AsExtracted(QString text)
{
    // Matches a run of Arabic-block words joined by single spaces, so a two-word Arabic name is
    // handled as one run.
    static const QRegularExpression rightToLeft(QStringLiteral("[\\x{0600}-\\x{06FF}]+( [\\x{0600}-\\x{06FF}]+)*"));
    for (QRegularExpressionMatchIterator it = rightToLeft.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        QString run = match.captured();
        // Reversing the whole run reverses both the letters and the word order, e.g. "مريم حداد"
        // becomes "داده ميرم", which matches how pdftotext writes it.
        std::reverse(run.begin(), run.end());
        // The run keeps its length, so the offsets of later matches, taken from the unchanged
        // text, still fit.
        text.replace(match.capturedStart(), match.capturedLength(), run);
    }
    return text;
}

TEST(PdfWriterTest, TextInEveryScriptExtractsWhole)
{
    const ReportDefinition definition = PeopleList(QPageLayout::Portrait);
    const QList<std::pair<QString, QString>> people = {
        {QStringLiteral("Zoë Ångström-Müller"), QStringLiteral("Latin")},
        {QStringLiteral("Σωκράτης Παπαδόπουλος"), QStringLiteral("Ελληνικά")},
        {QStringLiteral("Ирина Петрова"), QStringLiteral("Кириллица")},
        {QStringLiteral("مريم حداد"), QStringLiteral("عربي")},
        {QStringLiteral("Ana Σοφία Ирина مريم"), QStringLiteral("mixed")},
    };
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("people.pdf"));
    // Five people in five scripts, so the list's total is "Total: 5 records".
    WriteReportPdf(HeldReport(definition, {people.begin(), people.end()}), DefaultReportPageLayout(definition), path);

    // Drops U+202B and U+202C, the right-to-left embedding and pop marks that pdftotext puts
    // around right-to-left runs.
    const QString text = PdfText(path).remove(QChar(0x202B)).remove(QChar(0x202C));
    for (const auto& [name, note] : people) {
        // Latin, Greek and Cyrillic pass through AsExtracted unchanged; in the mixed name only the
        // Arabic word is reversed.
        EXPECT_TRUE(text.contains(AsExtracted(name))) << name.toStdString() << " in\n" << text.toStdString();
        EXPECT_TRUE(text.contains(AsExtracted(note))) << note.toStdString();
    }
    EXPECT_TRUE(text.contains(QStringLiteral("Total: 5 records")));
}

TEST(PdfWriterTest, PagesHaveTheReportsPaperAndTurnAndRender)
{
    // One paper size and orientation, with the page-size line that pdfinfo should print for it.
    struct Case {
        QPageSize::PageSizeId paper;
        QPageLayout::Orientation orientation;
        const char* size;
    };
    // Landscape Letter puts the width first, 792 x 612 points, while portrait A4 is 595 x 842.
    for (const Case& page : {Case{QPageSize::A4, QPageLayout::Portrait, "595 x 842 pts (A4)"},
                             Case{QPageSize::Letter, QPageLayout::Landscape, "792 x 612 pts (letter)"}}) {
        SCOPED_TRACE(page.size);
        const ReportDefinition definition = PeopleList(page.orientation);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("people.pdf"));
        // 120 copies of a single row make more than one page, so the last page checked below is
        // not the first.
        const int pages = WriteReportPdf(HeldReport(definition, {{QStringLiteral("Élodie"), QStringLiteral("a")}}, 120),
                                         ReportPageLayout(definition, page.paper), path);
        ASSERT_GT(pages, 1);

        const ToolOutput info = RunTool(QStringLiteral("pdfinfo"), {path});
        EXPECT_EQ(info.errors, QString());
        // pdfinfo pads its labels to a fixed column, so the spaces are part of the match.
        EXPECT_TRUE(info.out.contains(QStringLiteral("Pages:           %1\n").arg(pages))) << info.out.toStdString();
        EXPECT_TRUE(info.out.contains(QString::fromLatin1(page.size))) << info.out.toStdString();
        EXPECT_TRUE(info.out.contains(QStringLiteral("Title:           PEOPLE\n")));
        EXPECT_TRUE(info.out.contains(QStringLiteral("Creator:         Tovra\n")));

        const ToolOutput fonts = RunTool(QStringLiteral("pdffonts"), {path});
        EXPECT_EQ(fonts.errors, QString());
        // mid(2) skips pdffonts' heading and dashed rule; each font must be a CID TrueType font
        // with Identity-H encoding that is embedded, subset and has a ToUnicode map.
        for (const QString& line : fonts.out.split(u'\n').mid(2, -1)) {
            if (!line.isEmpty()) {
                EXPECT_TRUE(line.contains(QStringLiteral("CID TrueType      Identity-H       yes yes yes")))
                    << line.toStdString();
            }
        }
        // A subset's name carries a tag before the font name, so only the end of the name is
        // matched.
        EXPECT_TRUE(fonts.out.contains(QStringLiteral("+DejaVuSans-Bold")));
        // The last page holds only the tail of the rows, and it must still render with some ink.
        EXPECT_GT(InkOnPage(path, pages, folder.path()), 0);
    }
}

TEST(PdfWriterTest, CompositeGlyphsRenderWithTheirParts)
{
    // "é" is an "e" and an accent put together in DejaVu Sans: a subset without the accent's
    // outline draws it as a bare "e".
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("glyphs.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QFont font(QStringLiteral("DejaVu Sans"));
    // A 200-pixel font makes each glyph cover thousands of pixels, so a missing accent shows in
    // the count.
    font.setPixelSize(200);
    ReportText text(font);
    const QPageLayout page(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(36, 36, 36, 36));
    PdfCanvas canvas(file, page, QStringLiteral("Glyphs"));
    // Page 1 gets the plain letters and page 2 the accented ones; finish() runs before the file is
    // closed.
    for (const QString& letters : {QStringLiteral("eee"), QStringLiteral("ééé")}) {
        canvas.beginPage();
        text.draw(canvas, QPointF(0, 300), letters);
    }
    canvas.finish();
    file.close();

    const int plain = InkOnPage(path, 1, folder.path());
    const int accented = InkOnPage(path, 2, folder.path());
    // More than 1000 dark pixels shows that the glyphs render at all; the accented page must have
    // over 5% more, e.g. plain 20000 needs accented above 21000, which a bare "e" would not reach.
    EXPECT_GT(plain, 1000);
    EXPECT_GT(accented, plain + plain / 20);
    // Whitespace is stripped because pdftotext puts line and page breaks between the two pages'
    // text.
    EXPECT_EQ(PdfText(path).remove(QRegularExpression(QStringLiteral("\\s"))), QStringLiteral("eeeééé"));
}

}  // namespace
}  // namespace tovra::test
