// The viewer frm_Report: opening from a request, the report parameters, the already-open
// rule, errors, navigation, zoom, paper, printing and export.

#include "report_test_support.h"
#include "support/clinic_test.h"

#include "data/db_connection.h"
#include "data/transaction.h"

#include "app/globals.h"
#include "reports/report_catalogue.h"
#include "reports/report_request.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProgressDialog>
#include <QTimer>
#include <QDir>
#include <QProcess>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest/QTest>

namespace tovra::test {
namespace {

/// A printer dialog that the user confirms, printing into a PDF file.
class PdfPrinterPlatform : public FakePlatform {
public:
    // Keeps the file name that each later printer choice writes its PDF to.
    explicit PdfPrinterPlatform(QString path) : path_(std::move(path)) {}
    // Replaces the fixture's default answer, which cancels the dialog, with a confirmed choice:
    // the viewer's own QPrinter is switched to PDF output into path_, so the printed pages can be
    // read back from that file.
    bool choosePrinter(QPrinter& printer) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path_);
        return true;
    }

private:
    QString path_;
};

// Each test starts with one speciality and two treatments. The shared 2 puts both under
// Cardiology, as the group heading in the printed rows shows. The prices 4500 and 15000 come out
// as 45.00 and 150.00. The last numbers, 1 and 2, are the treatment numbers printed before the
// names.
class ReportViewerTest : public ClinicTest {
protected:
    void SetUp() override
    {
        ClinicTest::SetUp();
        SetClinicName(QStringLiteral("Lakeside Clinic"));
        AddSpeciality(QStringLiteral("Cardiology"), 2);
        AddTreatment(QStringLiteral("ECG"), 2, 4500, 1);
        AddTreatment(QStringLiteral("Holter"), 2, 15000, 2);
    }

    // Searches the top-level windows for a visible one named frm_Report. A second such window
    // fails the test but the search goes on, so the last match is returned. When none is found it
    // throws, and the test fails there.
    static QWidget* Viewer()
    {
        QWidget* found = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QStringLiteral("frm_Report") && window->isVisible()) {
                EXPECT_EQ(found, nullptr) << "two viewers are open";
                found = window;
            }
        }
        if (!found)
            throw std::runtime_error("The report viewer is not open");
        return found;
    }

    // Closes the visible viewer, then delivers pending deferred deletions so that a viewer deleted
    // on close is gone before the next request.
    static void CloseViewer()
    {
        Viewer()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    /// The exported CSV's lines, header first.
    QStringList ExportedCsv()
    {
        // Removes any earlier export first, so a failed export yields an empty list rather than
        // stale lines.
        const QString path = folder_.filePath(QStringLiteral("export.csv"));
        QFile::remove(path);
        // Scripts the answer to the save-file question that the export button raises.
        prompts().answerPath(path);
        QTest::mouseClick(Child<QPushButton>(Viewer(), "cmd_export_csv"), Qt::LeftButton);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Splitting on CRLF and skipping empty parts drops the empty piece after the final line
        // break.
        return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    // Wraps all inserts in one transaction so they commit together. Ids start at 10 to stay clear
    // of ECG (1) and Holter (2).
    static void AddTreatments(int count)
    {
        Transaction quick;
        for (int i = 0; i < count; ++i)
            AddTreatment(QStringLiteral("Check %1").arg(i), 2, 100, 10 + i);
        quick.commit();
    }

    /// `count` more treatments in one statement, for reports of many rows.
    static void AddManyTreatments(int count)
    {
        // The recursive CTE yields 1 to count, and each new id is the current largest treatId plus
        // that number. With ids 1 and 2 present, count 3 adds ids 3, 4 and 5, named "Bulk 3" to
        // "Bulk 5", priced 100 and placed under speciality 2.
        DbConnection::exec(QStringLiteral("insert into treatments (treatId, treat_name, treat_price, treat_parentId, "
                                          "treat_status, treat_date_created, treat_date_modified) "
                                          "with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                                          "select last.id + i, 'Bulk ' || (last.id + i), 100, 2, 1, '2024-01-01', '2024-01-01' "
                                          "from n, (select max(treatId) as id from treatments) last"),
                           {count});
    }

    // Returns the path exactly as it was answered. When a bare name such as "treatments" is given,
    // the file read back is that name plus ".pdf".
    QString ExportedPdf(const QString& name)
    {
        const QString path = folder_.filePath(name);
        prompts().answerPath(path);
        QTest::mouseClick(Child<QPushButton>(Viewer(), "cmd_export_pdf"), Qt::LeftButton);
        return path;
    }

    // A per-test folder for exported and printed files, removed with the fixture.
    QTemporaryDir folder_;
};

TEST_F(ReportViewerTest, OpensMaximisedOnTheRequestAndClearsTheParameters)
{
    // The selection keeps only treatment 1, so only the ECG row may appear in the export below.
    OpenReport({.number = 27, .selection = QStringLiteral("{treatments.treatid}=1")});
    QWidget* viewer = Viewer();
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("TREATMENTS"));
    EXPECT_TRUE(viewer->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(viewer->parentWidget(), nullptr);
    EXPECT_NE(viewer->findChild<QWidget*>(QStringLiteral("CRT_VIEWER")), nullptr);
    EXPECT_EQ(Child<QLabel>(viewer, "lbl_page")->text(), QStringLiteral("Page 1 of 1"));
    // After a successful open, the report number stays and the selection is cleared.
    EXPECT_EQ(Report.ReportNumber, 27);
    EXPECT_TRUE(Report.ReportSelection.isEmpty());
    // No override cursor should be left once loading is finished.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    EXPECT_EQ(ExportedCsv(), QStringList({"Speciality,Treatment,Price", "Cardiology,ECG,45.00"}));
    EXPECT_TRUE(prompts().messages().isEmpty()) << prompts().lastMessage().toStdString();
}

TEST_F(ReportViewerTest, ARequestClearsWhatAnEarlierOneLeftBehind)
{
    // These values are left over from an earlier request. The new request without a selection must
    // show both treatments and ignore the stale date text.
    Report.ReportSelection = QStringLiteral("{treatments.treatid}=1");
    Report.ReportDateFromText = QStringLiteral("'Jan 01, 2024'");
    OpenReport({.number = 27});
    EXPECT_EQ(ExportedCsv(), QStringList({"Speciality,Treatment,Price", "Cardiology,ECG,45.00",
                                          "Cardiology,Holter,150.00"}));
}

TEST_F(ReportViewerTest, AnOpenViewerShowsTheNewRequestInPlaceOfTheOld)
{
    OpenReport({.number = 27, .selection = QStringLiteral("{treatments.treatid}=1")});
    QWidget* viewer = Viewer();
    OpenReport({.number = 27, .selection = QStringLiteral("{treatments.treatid}=2")});
    // The second request reuses the open window instead of opening another, and its content
    // switches to treatment 2.
    EXPECT_EQ(Viewer(), viewer);
    const QString csv = ExportedCsv().join(u'\n');
    EXPECT_TRUE(csv.contains(QStringLiteral("Holter")));
    EXPECT_FALSE(csv.contains(QStringLiteral("ECG")));
    EXPECT_TRUE(Report.ReportSelection.isEmpty());

    // The same window takes on the next report's title and becomes application-modal for a modal
    // request, while staying maximised.
    OpenReport({.number = 6, .modal = true});
    EXPECT_EQ(Viewer()->windowTitle(), QStringLiteral("SPECIALITIES"));
    EXPECT_EQ(Viewer()->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(Viewer()->windowState() & Qt::WindowMaximized);
}

TEST_F(ReportViewerTest, AFailingReportShowsTheErrorAndKeepsTheParameters)
{
    // "nosuch" is not a treatments field, so building the report fails.
    OpenReport({.number = 27, .selection = QStringLiteral("{treatments.nosuch}=1"),
                .madeByText = QStringLiteral("'All'")});
    EXPECT_TRUE(prompts().lastMessage().startsWith(QStringLiteral("The report selection is not valid")))
        << prompts().lastMessage().toStdString();
    QWidget* viewer = Viewer();
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("TREATMENTS"));
    // With no report built, export and print stay disabled, but the window stays open under the
    // report's title.
    EXPECT_FALSE(Child<QPushButton>(viewer, "cmd_export_pdf")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(viewer, "cmd_print")->isEnabled());
    // Unlike on success, the failing request's parameters are kept.
    EXPECT_EQ(Report.ReportSelection, QStringLiteral("{treatments.nosuch}=1"));
    EXPECT_EQ(Report.ReportMadeByText, QStringLiteral("'All'"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ReportCatalogueTest, EveryReportOfTheCatalogueIsBuilt)
{
    // Walks report numbers from 1 until the first one with no catalogue entry, and each visited
    // entry must have a definition. The last expectation separately requires an entry for number
    // 28.
    for (int number = 1; FindCatalogueEntry(number); ++number)
        EXPECT_NE(FindReportDefinition(number), nullptr) << "report " << number;
    EXPECT_NE(FindCatalogueEntry(28), nullptr);
}

TEST_F(ReportViewerTest, PagesAreBrowsedAndExportedOnTheChosenPaper)
{
    // 120 more treatments under Cardiology, priced 100, are enough for at least three pages.
    for (int i = 0; i < 120; ++i)
        AddTreatment(QStringLiteral("Check %1").arg(i), 2, 100, 10 + i);
    OpenReport({.number = 27});
    QWidget* viewer = Viewer();
    auto* page = Child<QLabel>(viewer, "lbl_page");
    // Section 3 of "Page 1 of N" split on spaces is N: "Page" is 0, "1" is 1, "of" is 2.
    const QString pages = page->text().section(u' ', 3);
    ASSERT_GE(pages.toInt(), 3);
    // On page 1 Previous is disabled; after Last, Next is disabled.
    EXPECT_FALSE(Child<QPushButton>(viewer, "cmd_previous")->isEnabled());
    QTest::mouseClick(Child<QPushButton>(viewer, "cmd_next"), Qt::LeftButton);
    EXPECT_EQ(page->text(), QStringLiteral("Page 2 of ") + pages);
    QTest::mouseClick(Child<QPushButton>(viewer, "cmd_last"), Qt::LeftButton);
    EXPECT_EQ(page->text(), QStringLiteral("Page %1 of %1").arg(pages));
    EXPECT_FALSE(Child<QPushButton>(viewer, "cmd_next")->isEnabled());
    QTest::mouseClick(Child<QPushButton>(viewer, "cmd_first"), Qt::LeftButton);
    EXPECT_EQ(page->text(), QStringLiteral("Page 1 of ") + pages);

    auto* zoom = Child<QComboBox>(viewer, "cmb_zoom");
    auto* paper = Child<QWidget>(viewer, "pic_page");
    zoom->setCurrentIndex(zoom->findText(QStringLiteral("100%")));
    const int fullWidth = paper->width();
    zoom->setCurrentIndex(zoom->findText(QStringLiteral("200%")));
    // Doubling the zoom should widen the page widget. Requiring more than one and a half times the
    // 100% width leaves room for margins.
    EXPECT_GT(paper->width(), fullWidth * 3 / 2);

    auto* size = Child<QComboBox>(viewer, "cmb_paper");
    size->setCurrentIndex(size->findText(QStringLiteral("Letter")));
    const QString pdf = ExportedPdf(QStringLiteral("treatments"));
    QProcess pdfinfo;
    // This needs the pdfinfo tool on the PATH. A Letter page measures 612 by 792 points.
    pdfinfo.start(QStringLiteral("pdfinfo"), {pdf + QStringLiteral(".pdf")});
    ASSERT_TRUE(pdfinfo.waitForFinished());
    EXPECT_TRUE(pdfinfo.readAllStandardOutput().contains("612 x 792 pts (letter)"));
    const QList<QStringList> rows = PrintedRows(PdfText(pdf + QStringLiteral(".pdf")));
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.first().first(), "Lakeside Clinic");
    // The last treatment added, "Check 119", is printed with its price of 100 shown as 1.00.
    EXPECT_TRUE(rows.contains(QStringList({"24 Check 119", "1.00"})));
}

TEST_F(ReportViewerTest, PrintsOnThePrinterTheUserChose)
{
    OpenReport({.number = 27});
    // The fixture's FakePlatform refuses the printer choice, so nothing may be printed yet.
    QTest::mouseClick(Child<QPushButton>(Viewer(), "cmd_print"), Qt::LeftButton);  // dialog cancelled

    const QString printed = folder_.filePath(QStringLiteral("printed.pdf"));
    EXPECT_FALSE(QFile::exists(printed));
    // From here on, the printer choice is confirmed and pages go to the PDF file. TearDown
    // restores the fixture's saved platform.
    Platform::install(std::make_unique<PdfPrinterPlatform>(printed));
    QTest::mouseClick(Child<QPushButton>(Viewer(), "cmd_print"), Qt::LeftButton);
    QList<QStringList> rows = PrintedRows(PdfText(printed));
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.takeFirst().first(), "Lakeside Clinic");
    // The expected order is report title, column captions, group heading, one line per treatment,
    // group count, grand total and the page footer.
    EXPECT_EQ(rows, (QList<QStringList>{{"TREATMENTS"},
                                        {"No Treatment", "Price"},
                                        {"Speciality: Cardiology"},
                                        {"1 ECG", "45.00"},
                                        {"2 Holter", "150.00"},
                                        {"Total Cardiology: 2 records"},
                                        {"Grand Total: 2 records"},
                                        {"TREATMENTS", "Page 1 of 1"}}));
}

TEST_F(ReportViewerTest, ShowsPageOneAtOnceAndCountsTheRestMeanwhile)
{
    // 600 rows take long enough to lay out that the page count is still running when the viewer
    // appears.
    AddTreatments(600);
    OpenReport({.number = 27});
    auto* page = Child<QLabel>(Viewer(), "lbl_page");
    EXPECT_TRUE(page->text().startsWith(QStringLiteral("Page 1 of "))) << page->text().toStdString();
    // A trailing "..." marks a page count still in progress, yet Last is already enabled.
    EXPECT_TRUE(page->text().endsWith(QStringLiteral("..."))) << "still laying out: " << page->text().toStdString();
    EXPECT_TRUE(Child<QPushButton>(Viewer(), "cmd_last")->isEnabled());

    // Waits up to 10 seconds for the count to finish before reading the final total.
    QTRY_VERIFY_WITH_TIMEOUT(!page->text().endsWith(QStringLiteral("...")), 10000);
    const int pages = page->text().section(u' ', 3).toInt();
    EXPECT_GE(pages, 10);
    QTest::mouseClick(Child<QPushButton>(Viewer(), "cmd_last"), Qt::LeftButton);
    EXPECT_EQ(page->text(), QStringLiteral("Page %1 of %1").arg(pages));
}

TEST_F(ReportViewerTest, CancelOnTheProgressBarLeavesNoExportedFile)
{
    AddTreatments(600);
    OpenReport({.number = 27});
    bool cancelled = false;
    // The zero-delay timer fires once the export runs the event loop, which is while its progress
    // dialog is up, and cancels that dialog.
    QTimer::singleShot(0, [&] {
        auto* progress = Viewer()->findChild<QProgressDialog*>(QStringLiteral("dlg_progress"));
        ASSERT_NE(progress, nullptr);
        progress->cancel();
        cancelled = true;
    });
    const QString path = ExportedPdf(QStringLiteral("cancelled.pdf"));
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(QFile::exists(path));
    // Hidden files are listed as well, so no partial or temporary file may remain in the folder.
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_TRUE(prompts().messages().isEmpty());
}

TEST_F(ReportViewerTest, ClosingTheViewerDuringAnExportCancelsItAndThenCloses)
{
    AddTreatments(600);
    OpenReport({.number = 27});
    QPointer<QWidget> viewer = Viewer();
    // QPointer becomes null once the viewer is deleted. The timer is tied to the viewer and closes
    // it from inside the running export.
    QTimer::singleShot(0, viewer, [viewer] { viewer->close(); });  // lands while the export runs
    const QString path = ExportedPdf(QStringLiteral("closed.pdf"));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden), QStringList()) << "no half file";
    // Delivering deferred deletions here shows that the close finished only after the export
    // stopped.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viewer.isNull()) << "the viewer closes once the export has stopped";
}

TEST_F(ReportViewerTest, APrintOrExportOfMoreThanFiftyThousandRowsAsksFirst)
{
    // 49,998 bulk rows plus ECG and Holter make exactly 50,000, which must not trigger the
    // question: the only prompt is the save-file one, answered with an empty path.
    AddManyTreatments(49998);  // with ECG and Holter: 50,000 rows
    OpenReport({.number = 27});
    prompts().answerPath(QString());
    QTest::mouseClick(Child<QPushButton>(Viewer(), "cmd_export_csv"), Qt::LeftButton);
    ASSERT_EQ(prompts().shown().size(), 1);
    EXPECT_EQ(prompts().shown().first().kind, ShownPrompt::SaveFile) << "50,000 rows go without a question";
    CloseViewer();

    // One more row makes 50,001, over the limit. Each case below must ask before anything else.
    AddManyTreatments(1);
    const struct {
        const char* button;
        const char* verb;
        bool yes;
        bool fileChosen;
    } cases[] = {
        {"cmd_print", "Print", false, false},
        {"cmd_export_pdf", "Export", false, false},
        {"cmd_export_csv", "Export", false, false},
        {"cmd_export_csv", "Export", true, true},
    };
    int estimatedPages = 0;
    // Each case scripts the yes/no answer. Only a yes on CSV export goes on to the save-file
    // prompt, which makes two prompts.
    for (const auto& [button, verb, yes, fileChosen] : cases) {
        SCOPED_TRACE(std::string(button) + (yes ? " yes" : " no"));
        OpenReport({.number = 27});
        prompts().clear();
        prompts().answerQuestion(yes);
        if (fileChosen)
            prompts().answerPath(QString());
        QTest::mouseClick(Child<QPushButton>(Viewer(), button), Qt::LeftButton);
        ASSERT_EQ(prompts().shown().size(), fileChosen ? 2 : 1);
        const ShownPrompt asked = prompts().shown().first();
        EXPECT_EQ(asked.kind, ShownPrompt::Question);
        const QRegularExpression text(QStringLiteral("^This report has 50,001 rows on about ([0-9,]+) pages. %1 it\\?$")
                                          .arg(QLatin1String(verb)));
        const QRegularExpressionMatch match = text.match(asked.text);
        ASSERT_TRUE(match.hasMatch()) << asked.text.toStdString();
        // The estimate keeps its grouping commas, so "1,234" is read as 1234. Each case overwrites
        // it, so the last case's estimate is kept.
        estimatedPages = match.captured(1).remove(u',').toInt();
        // Every scripted answer must have been used.
        EXPECT_FALSE(prompts().hasUnusedAnswers());
        CloseViewer();
    }

    OpenReport({.number = 27});
    auto* page = Child<QLabel>(Viewer(), "lbl_page");
    QTRY_VERIFY_WITH_TIMEOUT(!page->text().endsWith(QStringLiteral("...")), 30000);
    const int pages = page->text().section(u' ', 3).toInt();
    // The estimate given before counting may differ from the real count by up to 2%, that is pages
    // / 50.
    EXPECT_NEAR(estimatedPages, pages, pages / 50) << "the estimate made before the pages were counted";
    prompts().clear();
    prompts().answerQuestion(false);
    QTest::mouseClick(Child<QPushButton>(Viewer(), "cmd_export_csv"), Qt::LeftButton);
    ASSERT_EQ(prompts().shown().size(), 1);
    // QLocale::c() omits group separators by default. Resetting the options turns grouping on, so
    // 1234 prints as "1,234", matching the exact count the question now shows.
    QLocale grouped = QLocale::c();
    grouped.setNumberOptions(QLocale::DefaultNumberOptions);
    EXPECT_EQ(prompts().shown().first().text,
              QStringLiteral("This report has 50,001 rows on %1 pages. Export it?").arg(grouped.toString(pages)));
}

}  // namespace
}  // namespace tovra::test
