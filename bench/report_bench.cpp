// What a user waits for when printing the lists of a ten-year clinic: for each patient list
// report at 20,000 and 100,000 rows, and for a year's invoice list, the viewer's page 1, the
// whole report to PDF and to CSV, each beside the bare SQL of the same rows read in the same
// run, and the process's peak memory. Runs on the clinic in TOVRA_BENCH_HOME (scripts/bench makes the
// large demo); prints one line per figure: figure, seconds, target, bare SQL, ratio.

#include "bench_clinic.h"
#include "data/db_connection.h"
#include "data/query_rows.h"
#include "reports/formula_text.h"
#include "reports/report_catalogue.h"
#include "reports/report_data.h"
#include "reports/report_layout.h"
#include "reports/report_output.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

namespace {

using namespace tovra;

volatile qint64 benchmarkSink = 0;  ///< keeps the bare read from being optimised away

template <typename Work>
double Seconds(Work work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

/// Every row of the report's own statement read and every value touched, as a bare
/// program would print them.
double BareSql(const ReportData& data)
{
    return Seconds([&] {
        ReportCursor cursor(data);
        qint64 length = 0;
        for (ReportRow row; cursor.next(row);) {
            for (const QVariant& value : row.values)
                length += value.toString().size();
        }
        benchmarkSink = length;
    });
}

void Line(const QString& figure, double seconds, const QString& target, double bare)
{
    QTextStream(stdout) << QStringLiteral("%1\t%2\t%3\t%4\t%5\n")
                               .arg(figure, -44)
                               .arg(seconds, 0, 'f', 3)
                               .arg(target)
                               .arg(bare, 0, 'f', 3)
                               .arg(bare > 0 ? seconds / bare : 0, 0, 'f', 1);
}

/// The viewer's page 1, the whole report to PDF and to CSV, each beside the bare SQL.
void MeasureReport(const QString& name, const ReportData& data, const QString& pdfTarget, const QString& csvTarget,
                   const QTemporaryDir& out)
{
    const double bare = BareSql(data);
    const QPageLayout page = DefaultReportPageLayout(*data.definition);

    const double firstPage = Seconds([&] {
        ReportLayout layout(data, page);
        while (layout.pageCount() < 1 && !layout.paginate(200)) {
        }
        QImage paper(1000, 1400, QImage::Format_RGB32);
        QPainter painter(&paper);
        layout.paintPage(painter, 0);
    });
    Line(name + QStringLiteral(": viewer page 1"), firstPage, QStringLiteral("0.5"), bare);

    int pages = 0;
    const double pdf = Seconds([&] { pages = WriteReportPdf(data, page, out.filePath("r.pdf")); });
    Line(name + QStringLiteral(": PDF (%1 pages)").arg(pages), pdf, pdfTarget, bare);

    const double csv = Seconds([&] { WriteReportCsv(data, out.filePath("r.csv")); });
    Line(name + QStringLiteral(": CSV"), csv, csvTarget, bare);
}

/// The invoice list (report 14) of the clinic's last whole year, as the invoice screen
/// prints it.
void MeasureYearOfInvoices(const QTemporaryDir& out)
{
    const int year = bench::LastInvoiceDate().year() - 1;
    const QDate from(year, 1, 1);
    const QDate to(year, 12, 31);
    const QString selection = QStringLiteral("{invoices.inv_date}>=%1 and {invoices.inv_date}<=%2")
                                  .arg(FormulaDate(from), FormulaDate(to));
    const ReportData data = LoadReport(14, {selection, FormulaDateText(from), FormulaDateText(to), {}});
    const qint64 invoices = CountReportRows(data);
    MeasureReport(QStringLiteral("report 14, a year (%L1 invoices)").arg(invoices), data, QStringLiteral("2"),
                  QStringLiteral("1"), out);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString home = bench::BenchHome();
    if (home.isEmpty())
        return 2;
    bench::OpenBenchClinic(home);
    QTemporaryDir out;
    const QList<int> reports = argc > 1 ? QList<int>{QString::fromLocal8Bit(argv[1]).toInt()}
                                        : QList<int>{20, 21, 22, 23, 24, 25, 28, 14};
    for (const int number : reports) {
        if (number == 14) {
            MeasureYearOfInvoices(out);
            continue;
        }
        for (const int rows : {20000, 100000}) {
            const QString selection = QStringLiteral("{patient_details.patientid} <= %1").arg(rows);
            const ReportData data = LoadReport(number, {selection, {}, {}, {}});
            MeasureReport(QStringLiteral("report %1, %2 rows").arg(number).arg(rows), data,
                          rows == 20000 ? QStringLiteral("1") : QStringLiteral("5"), QStringLiteral("-"), out);
        }
    }
    QTextStream(stdout) << QStringLiteral("peak memory of the process: %1 MB (target 150)\n")
                               .arg(bench::ProcessMemoryMb("VmHWM:"));
    DbConnection::close();
    return 0;
}
