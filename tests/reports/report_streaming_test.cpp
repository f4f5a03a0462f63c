// The engine reads rows as it prints them: page breaks and group totals that run across
// pages, "Page n of m", a page painted on its own, and exports cancelled half way.

#include "report_test_support.h"
#include "support/clinic_test.h"
#include "support/engines.h"

#include "data/db_connection.h"
#include "data/transaction.h"

#include "reports/report_layout.h"
#include "reports/report_output.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace tovra::test {
namespace {

ReportDefinition PricesBySpeciality()
{
    ReportDefinition report;
    report.sources = {{"treatments", "treatments", "t"}, {"departments", "departments", "d"}};
    report.from = "treatments t join departments d on d.deptid = t.treat_parentId";
    // Within a speciality, rows follow treatid, which is the order they are added in, so the
    // printed numbers run from 1 to 155 with no gaps.
    report.orderBy = "d.dept_name, t.treatid";
    report.grouping = ReportGrouping{"Speciality", "t.treat_parentId", "d.dept_name"};
    report.columns = {{"Treatment", "t.treat_name", ColumnFormat::Text, 3},
                      {"Price", "t.treat_price", ColumnFormat::Amount, 1, true}};
    return report;
}

class ReportStreamingTest : public OnBothEngines<> {
protected:
    /// Cardiology's 150 treatments of 1.00 to 150.00 run over several pages; Dentistry's 5
    /// follow.
    void SetUp() override
    {
        ClinicTest::SetUp();
        AddSpeciality(QStringLiteral("Cardiology"), 2);
        AddSpeciality(QStringLiteral("Dentistry"), 3);
        // All 155 inserts are made in one transaction, committed before the report reads them.
        Transaction quick;
        for (int i = 1; i <= 150; ++i)
            AddTreatment(QStringLiteral("Check %1").arg(i), 2, i * 100, i);
        for (int i = 1; i <= 5; ++i)
            AddTreatment(QStringLiteral("Filling %1").arg(i), 3, 1000, 200 + i);
        quick.commit();
        data_ = PrepareReport(definition_, {QStringLiteral("Clinic"), QStringLiteral("PRICES"), {}, {}, QDate(2024, 3, 5)},
                              QString());
    }

    QString PdfPath(const QString& name) const { return folder_.filePath(name); }

    ReportDefinition definition_ = PricesBySpeciality();
    ReportData data_;
    QTemporaryDir folder_;
};
TOVRA_ON_BOTH_ENGINES(ReportStreamingTest);

TEST_P(ReportStreamingTest, GroupsRunAcrossPagesWithTheirTotalsAndPageCount)
{
    const QString pdf = PdfPath(QStringLiteral("all.pdf"));
    // Returns the number of pages written; 155 rows must fill at least three of them.
    const int pageCount = WriteReportPdf(data_, DefaultReportPageLayout(definition_), pdf);
    ASSERT_GE(pageCount, 3);
    // pdftotext marks each new page with '\f', so the pieces line up with the written pages.
    const QStringList pages = PdfText(pdf).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), pageCount);

    QStringList numbers;
    for (int page = 0; page < pageCount; ++page) {
        const QList<QStringList> rows = PrintedRows(pages[page]);
        EXPECT_EQ(rows.last(), (QStringList{"PRICES", QStringLiteral("Page %1 of %2").arg(page + 1).arg(pageCount)}));
        if (page > 0) {
            // A page after the first either repeats its group's heading as "(continued)" or begins
            // with Dentistry's heading, right after the clinic, title and column-heading lines.
            EXPECT_TRUE(rows.contains(QStringList{"Speciality: Cardiology (continued)"}) ||
                        rows.contains(QStringList{"Speciality: Dentistry (continued)"}) ||
                        rows[3] == QStringList{"Speciality: Dentistry"})
                << "page " << page + 1;
        }
        // Record lines start with their number and a blank, as "12 Check 12"; heading and total
        // lines do not.
        static const QRegularExpression numbered(QStringLiteral("^(\\d+) "));
        for (const QStringList& row : rows) {
            const auto match = numbered.match(row.first());
            if (match.hasMatch())
                numbers << match.captured(1);
        }
    }
    QStringList expected;
    for (int i = 1; i <= 155; ++i)
        expected << QString::number(i);
    EXPECT_EQ(numbers, expected) << "every row once, in order, none lost at a page break";

    const QList<QStringList> rows = PrintedRows(pages.join(u'\n'));
    EXPECT_TRUE(rows.contains(QStringList({"Total Cardiology: 150 records", "11,325.00"})));
    EXPECT_TRUE(rows.contains(QStringList({"Total Dentistry: 5 records", "50.00"})));
    EXPECT_TRUE(rows.contains(QStringList({"Grand Total: 155 records", "11,375.00"})));
}

TEST_P(ReportStreamingTest, APagePaintedOnItsOwnIsThatPageOfTheWholeReport)
{
    const QPageLayout page = DefaultReportPageLayout(definition_);
    const QString whole = PdfPath(QStringLiteral("whole.pdf"));
    WriteReportPdf(data_, page, whole);
    const QStringList pages = PdfText(whole).split(u'\f', Qt::SkipEmptyParts);

    const auto paintedAlone = [&](ReportLayout& layout, int index) {
        const QString single = PdfPath(QStringLiteral("page%1.pdf").arg(index));
        {
            QPdfWriter writer(single);
            writer.setPageLayout(page);
            QPainter painter(&writer);
            // Scales the painter to 72 units per inch, using the X resolution on both axes, before
            // painting a page.
            painter.scale(writer.logicalDpiX() / 72.0, writer.logicalDpiX() / 72.0);
            layout.paintPage(painter, index);
        }
        return PrintedRows(PdfText(single));
    };

    ReportLayout layout(data_, page);
    ASSERT_TRUE(layout.paginateAll());
    ASSERT_EQ(layout.pageCount(), pages.size());
    // The pages are painted last-first, so each page must come out right without the pages before
    // it having been painted.
    for (int index : {layout.pageCount() - 1, 1, 0})  // backwards, as a user may browse
        EXPECT_EQ(paintedAlone(layout, index), PrintedRows(pages[index])) << "page " << index + 1;

    ReportLayout early(data_, page);  // as the viewer shows page 1 while it counts the rest
    // paginate returns false until the layout is complete; the loop stops as soon as one page has
    // been placed.
    while (early.pageCount() < 1)
        ASSERT_FALSE(early.paginate(1));
    QList<QStringList> firstPage = paintedAlone(early, 0);
    QList<QStringList> placedFirst = PrintedRows(pages[0]);
    // Until every page has been counted, the footer shows "Page 1 of ..."; everything above the
    // footer must match the finished report.
    EXPECT_EQ(firstPage.takeLast(), (QStringList{"PRICES", "Page 1 of ..."}));
    placedFirst.removeLast();
    EXPECT_EQ(firstPage, placedFirst);
}

TEST_P(ReportStreamingTest, APageShowsItsOwnRowsAfterRowsBeforeItAreAddedOrRemoved)
{
    const QPageLayout page = DefaultReportPageLayout(definition_);
    const QString whole = PdfPath(QStringLiteral("whole.pdf"));
    WriteReportPdf(data_, page, whole);
    const QStringList pages = PdfText(whole).split(u'\f', Qt::SkipEmptyParts);

    ReportLayout layout(data_, page);
    // All page breaks are worked out before the database changes below.
    ASSERT_TRUE(layout.paginateAll());
    // Another PC adds two treatments that sort first and removes one of page 1.
    AddTreatment(QStringLiteral("Check 0"), 2, 100, -1);
    // Negative treatids sort ahead of every row in Cardiology.
    AddTreatment(QStringLiteral("Check 00"), 2, 100, -2);
    DbConnection::exec(QStringLiteral("delete from treatments where treat_name = 'Check 3'"));

    const QString single = PdfPath(QStringLiteral("page2.pdf"));
    {
        QPdfWriter writer(single);
        writer.setPageLayout(page);
        QPainter painter(&writer);
        painter.scale(writer.logicalDpiX() / 72.0, writer.logicalDpiX() / 72.0);
        layout.paintPage(painter, 1);
    }
    // Page 2 still shows the rows it was given when it was laid out, and no rows shift in from the
    // changes made before it.
    EXPECT_EQ(PrintedRows(PdfText(single)), PrintedRows(pages[1]));
}

TEST_P(ReportStreamingTest, TheLayoutInSlicesCountsPagesAsItGoes)
{
    ReportLayout layout(data_, DefaultReportPageLayout(definition_));
    // The row count is known before any row is read.
    EXPECT_EQ(layout.expectedRows(), 155);
    // After paginate(60), the layout is still incomplete but has already counted at least one
    // page.
    EXPECT_FALSE(layout.paginate(60));
    EXPECT_FALSE(layout.complete());
    const int early = layout.pageCount();
    EXPECT_GE(early, 1);
    EXPECT_TRUE(layout.paginateAll());
    EXPECT_GT(layout.pageCount(), early);
    // Pagination reads every row once.
    EXPECT_EQ(layout.rowsRead(), 155);
}

TEST_P(ReportStreamingTest, ARowReaderLosesNothingWhileTheProgramGoesOnUsingTheDatabase)
{
    ReportCursor cursor(data_);
    ReportRow row;
    QStringList names;
    while (cursor.next(row)) {
        names << row.values[0].toString();
        // True at rows 1, 41, 81 and 121: a second cursor and a count query run while the first is
        // partway through.
        if (names.size() % 40 == 1) {  // the viewer paints a page, another screen reads
            // Cursor arguments 3 and 5 yield exactly five rows.
            ReportCursor page(data_, 3, 5);
            ReportRow pageRow;
            int pageRows = 0;
            while (page.next(pageRow))
                ++pageRows;
            EXPECT_EQ(pageRows, 5);
            EXPECT_EQ(DbConnection::scalar(QStringLiteral("select count(*) from treatments")).toInt(), 155);
        }
    }
    ASSERT_EQ(names.size(), 155);
    EXPECT_EQ(names.first(), QStringLiteral("Check 1"));
    EXPECT_EQ(names.last(), QStringLiteral("Filling 5"));
}

TEST_P(ReportStreamingTest, ACancelledExportLeavesNoFileAndAnOlderOneAsItWas)
{
    const struct {
        const char* name;
        // A ReportProgress takes progress in thousandths and returns false to cancel. The PDF
        // export is cancelled once it reports 500 or more; the CSV export is cancelled at its
        // first call.
        ReportProgress cancel;  ///< as late as the export lets us
        std::function<bool(const QString& path, const ReportProgress& progress)> write;
    } exports[] = {
        {"pdf", [](int permille) { return permille < 500; }, [this](const QString& path, const ReportProgress& progress) {
             return WriteReportPdf(data_, DefaultReportPageLayout(definition_), path, progress) > 0;
         }},
        {"csv", [](int) { return false; }, [this](const QString& path, const ReportProgress& progress) {
             return WriteReportCsv(data_, path, progress).has_value();
         }},
    };
    for (const auto& [name, cancel, write] : exports) {
        SCOPED_TRACE(name);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("report.") + name);
        EXPECT_FALSE(write(path, cancel));
        // Hidden files are listed too, so a leftover temporary file also fails the test.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList()) << "no half file";

        QFile older(path);
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("older");
        older.close();
        // A cancelled export over an existing file leaves its five bytes as they were.
        EXPECT_FALSE(write(path, cancel));
        ASSERT_TRUE(older.open(QIODevice::ReadOnly));
        EXPECT_EQ(older.readAll(), QByteArray("older"));
        older.close();

        int last = -1;
        // A progress callback that always returns true lets the export finish; its values must
        // never go down.
        EXPECT_TRUE(write(path, [&](int permille) {
            EXPECT_GE(permille, last) << "progress never goes back";
            last = permille;
            return true;
        }));
        // More than the five bytes of "older" shows the new export replaced the file.
        EXPECT_GT(QFileInfo(path).size(), 5);
    }
}

}  // namespace
}  // namespace tovra::test
