// The viewer frm_Report: opening from a request, the report parameters, the already-open
// rule, errors, navigation, zoom, paper, printing and export.

#include "report_test_support.h"
#include "support/clinic_test.h"

#include "data/transaction.h"

#include "app/globals.h"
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
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QTest>

namespace tovra::test {
namespace {

/// A printer dialog that the user confirms, printing into a PDF file.
class PdfPrinterPlatform : public FakePlatform {
public:
    explicit PdfPrinterPlatform(QString path) : path_(std::move(path)) {}
    bool choosePrinter(QPrinter& printer) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path_);
        return true;
    }

private:
    QString path_;
};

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

    static void CloseViewer()
    {
        Viewer()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    /// The exported CSV's lines, header first.
    QStringList ExportedCsv()
    {
        const QString path = folder_.filePath(QStringLiteral("export.csv"));
        QFile::remove(path);
        prompts().answerPath(path);
        QTest::mouseClick(Child<QPushButton>(Viewer(), "cmd_export_csv"), Qt::LeftButton);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    static void AddTreatments(int count)
    {
        Transaction quick;
        for (int i = 0; i < count; ++i)
            AddTreatment(QStringLiteral("Check %1").arg(i), 2, 100, 10 + i);
        quick.commit();
    }

    QString ExportedPdf(const QString& name)
    {
        const QString path = folder_.filePath(name);
        prompts().answerPath(path);
        QTest::mouseClick(Child<QPushButton>(Viewer(), "cmd_export_pdf"), Qt::LeftButton);
        return path;
    }

    QTemporaryDir folder_;
};

TEST_F(ReportViewerTest, OpensMaximisedOnTheRequestAndClearsTheParameters)
{
    OpenReport({.number = 27, .selection = QStringLiteral("{treatments.treatid}=1")});
    QWidget* viewer = Viewer();
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("TREATMENTS"));
    EXPECT_TRUE(viewer->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(viewer->parentWidget(), nullptr);
    EXPECT_NE(viewer->findChild<QWidget*>(QStringLiteral("CRT_VIEWER")), nullptr);
    EXPECT_EQ(Child<QLabel>(viewer, "lbl_page")->text(), QStringLiteral("Page 1 of 1"));
    EXPECT_EQ(Report.ReportNumber, 27);
    EXPECT_TRUE(Report.ReportSelection.isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    EXPECT_EQ(ExportedCsv(), QStringList({"Speciality,Treatment,Price", "Cardiology,ECG,45.00"}));
    EXPECT_TRUE(prompts().messages().isEmpty()) << prompts().lastMessage().toStdString();
}

TEST_F(ReportViewerTest, ARequestClearsWhatAnEarlierOneLeftBehind)
{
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
    EXPECT_EQ(Viewer(), viewer);
    const QString csv = ExportedCsv().join(u'\n');
    EXPECT_TRUE(csv.contains(QStringLiteral("Holter")));
    EXPECT_FALSE(csv.contains(QStringLiteral("ECG")));
    EXPECT_TRUE(Report.ReportSelection.isEmpty());

    OpenReport({.number = 6, .modal = true});
    EXPECT_EQ(Viewer()->windowTitle(), QStringLiteral("SPECIALITIES"));
    EXPECT_EQ(Viewer()->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(Viewer()->windowState() & Qt::WindowMaximized);
}

TEST_F(ReportViewerTest, AFailingReportShowsTheErrorAndKeepsTheParameters)
{
    OpenReport({.number = 27, .selection = QStringLiteral("{treatments.nosuch}=1"),
                .madeByText = QStringLiteral("'All'")});
    EXPECT_TRUE(prompts().lastMessage().startsWith(QStringLiteral("The report selection is not valid")))
        << prompts().lastMessage().toStdString();
    QWidget* viewer = Viewer();
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("TREATMENTS"));
    EXPECT_FALSE(Child<QPushButton>(viewer, "cmd_export_pdf")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(viewer, "cmd_print")->isEnabled());
    EXPECT_EQ(Report.ReportSelection, QStringLiteral("{treatments.nosuch}=1"));
    EXPECT_EQ(Report.ReportMadeByText, QStringLiteral("'All'"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ReportViewerTest, AReportNotBuiltYetSaysSo)
{
    OpenReport({.number = 14});
    QWidget* viewer = Viewer();
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("INVOICES LIST"));
    EXPECT_EQ(Child<QLabel>(viewer, "lbl_message")->text(),
              QStringLiteral("The report \"INVOICES LIST\" is not available yet."));
    EXPECT_TRUE(prompts().messages().isEmpty());
}

TEST_F(ReportViewerTest, PagesAreBrowsedAndExportedOnTheChosenPaper)
{
    for (int i = 0; i < 120; ++i)
        AddTreatment(QStringLiteral("Check %1").arg(i), 2, 100, 10 + i);
    OpenReport({.number = 27});
    QWidget* viewer = Viewer();
    auto* page = Child<QLabel>(viewer, "lbl_page");
    const QString pages = page->text().section(u' ', 3);
    ASSERT_GE(pages.toInt(), 3);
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
    EXPECT_GT(paper->width(), fullWidth * 3 / 2);

    auto* size = Child<QComboBox>(viewer, "cmb_paper");
    size->setCurrentIndex(size->findText(QStringLiteral("Letter")));
    const QString pdf = ExportedPdf(QStringLiteral("treatments"));
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {pdf + QStringLiteral(".pdf")});
    ASSERT_TRUE(pdfinfo.waitForFinished());
    EXPECT_TRUE(pdfinfo.readAllStandardOutput().contains("612 x 792 pts (letter)"));
    const QList<QStringList> rows = PrintedRows(PdfText(pdf + QStringLiteral(".pdf")));
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.first().first(), "Lakeside Clinic");
    EXPECT_TRUE(rows.contains(QStringList({"24 Check 119", "1.00"})));
}

TEST_F(ReportViewerTest, PrintsOnThePrinterTheUserChose)
{
    OpenReport({.number = 27});
    QTest::mouseClick(Child<QPushButton>(Viewer(), "cmd_print"), Qt::LeftButton);  // dialog cancelled

    const QString printed = folder_.filePath(QStringLiteral("printed.pdf"));
    EXPECT_FALSE(QFile::exists(printed));
    Platform::install(std::make_unique<PdfPrinterPlatform>(printed));
    QTest::mouseClick(Child<QPushButton>(Viewer(), "cmd_print"), Qt::LeftButton);
    QList<QStringList> rows = PrintedRows(PdfText(printed));
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.takeFirst().first(), "Lakeside Clinic");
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
    AddTreatments(600);
    OpenReport({.number = 27});
    auto* page = Child<QLabel>(Viewer(), "lbl_page");
    EXPECT_TRUE(page->text().startsWith(QStringLiteral("Page 1 of "))) << page->text().toStdString();
    EXPECT_TRUE(page->text().endsWith(QStringLiteral("..."))) << "still laying out: " << page->text().toStdString();
    EXPECT_TRUE(Child<QPushButton>(Viewer(), "cmd_last")->isEnabled());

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
    QTimer::singleShot(0, [&] {
        auto* progress = Viewer()->findChild<QProgressDialog*>(QStringLiteral("dlg_progress"));
        ASSERT_NE(progress, nullptr);
        progress->cancel();
        cancelled = true;
    });
    const QString path = ExportedPdf(QStringLiteral("cancelled.pdf"));
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_TRUE(prompts().messages().isEmpty());
}

}  // namespace
}  // namespace tovra::test
