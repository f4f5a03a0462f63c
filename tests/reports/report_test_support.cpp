/*
 * Helpers the report tests share. PdfText runs the external pdftotext tool in layout mode, and
 * PrintedRows cuts that text into lines of cells. RenderText and ReportCsv write a report to a
 * temporary file and read its text back. RenderReportText loads a numbered report and passes it
 * through RenderText. ColumnTexts reads rows straight from the engine, without rendering anything.
 */
#include "report_test_support.h"

#include "reports/report_catalogue.h"
#include "reports/report_output.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tovra::test {

QString PdfText(const QString& pdfPath)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
    // The tool gets up to 60 seconds; a timeout or a nonzero exit is recorded as a test failure,
    // and the empty text returned then makes the caller's comparisons fail too.
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext (poppler-utils) failed on " << pdfPath.toStdString() << ": "
                      << pdftotext.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

QList<QStringList> PrintedRows(const QString& text)
{
    // Runs of two or more blanks separate cells, so a single blank stays inside a cell: "1 ECG" is
    // one cell, while "1 ECG      45.00" gives two.
    static const QRegularExpression gap(QStringLiteral("\\s{2,}"));
    QList<QStringList> rows;
    for (QString line : text.split(u'\n')) {
        // The '\f' that pdftotext puts before a new page is removed, so a page's first line
        // compares like any other line.
        line = line.remove(u'\f').trimmed();
        if (!line.isEmpty())
            rows << line.split(gap);
    }
    return rows;
}

QString RenderText(const ReportData& data)
{
    // The folder and the PDF in it are deleted when this returns, after the text has been read.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("report.pdf"));
    WriteReportPdf(data, DefaultReportPageLayout(*data.definition), path);
    return PdfText(path);
}

QString RenderReportText(int number, const ReportParameters& parameters)
{
    return RenderText(LoadReport(number, parameters));
}

QString ReportCsv(const ReportData& data)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("report.csv"));
    // The export's result is not checked here; a missing file shows up as a failed open below.
    WriteReportCsv(data, path);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

QStringList ColumnTexts(const ReportData& data, std::size_t column)
{
    QStringList texts;
    // Reads rows from the database through the engine, so the values come before any formatting.
    for (const ReportRow& row : ReadReportRows(data))
        texts << row.values.at(column).toString();
    return texts;
}

}  // namespace tovra::test
