#include "report_test_support.h"

#include "data/db_connection.h"
#include "reports/report_catalogue.h"
#include "reports/report_output.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tovra::test {

QString PdfText(const QString& pdfPath)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext (poppler-utils) failed on " << pdfPath.toStdString() << ": "
                      << pdftotext.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

QString RenderText(const ReportData& data)
{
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
    WriteReportCsv(data, path);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

QStringList ColumnTexts(const ReportData& data, std::size_t column)
{
    QStringList texts;
    for (const ReportRow& row : data.rows)
        texts << row.values.at(column).toString();
    return texts;
}

void SetClinicName(const QString& name)
{
    DbConnection::exec(QStringLiteral("delete from setup"));
    DbConnection::exec(QStringLiteral("insert into setup (setup_clinic) values (?)"), {name});
}

void AddSpeciality(qint64 id, const QString& name)
{
    DbConnection::exec(QStringLiteral("insert into departments (deptid, dept_name) values (?, ?)"), {id, name});
}

void AddTreatment(qint64 id, const QString& name, qint64 priceCents, qint64 specialityId, const QString& created)
{
    DbConnection::exec(QStringLiteral("insert into treatments (treatId, treat_name, treat_price, treat_parentId, "
                                      "treat_status, treat_date_created, treat_date_modified) "
                                      "values (?, ?, ?, ?, 1, ?, ?)"),
                       {id, name, priceCents, specialityId, created, created});
}

void AddDisease(qint64 id, const QString& name, const QString& created)
{
    DbConnection::exec(QStringLiteral("insert into diseases (diseaseid, disease_name, disease_status, "
                                      "disease_date_created, disease_date_modified) values (?, ?, 1, ?, ?)"),
                       {id, name, created, created});
}

void AddInsurance(qint64 id, const QString& name, qint64 countryId, const QString& notes)
{
    DbConnection::exec(QStringLiteral("insert into patient_insurances (insid, ins_name, ins_phoneno, ins_city, "
                                      "ins_country, ins_email, ins_notes, ins_status) values (?, ?, ?, ?, ?, ?, ?, 1)"),
                       {id, name, QStringLiteral("555-0100"), QStringLiteral("Springfield"), countryId,
                        QStringLiteral("claims@example.org"), notes});
}

void AddInsurancePrice(qint64 treatmentId, qint64 insuranceId, qint64 priceCents)
{
    DbConnection::exec(QStringLiteral("insert into ins_price (treat_code, ins_compid, price, ins_status) "
                                      "values (?, ?, ?, 1)"),
                       {treatmentId, insuranceId, priceCents});
}

void AddEmployee(qint64 id, const QString& first, const QString& last, int designation, qint64 specialityId,
                 int boardPlace)
{
    DbConnection::exec(QStringLiteral("insert into employees (empId, emp_title, emp_firstname, emp_lastname, "
                                      "emp_designation, emp_dept, emp_degree, emp_rights, emp_status) "
                                      "values (?, 5, ?, ?, ?, ?, 'MD', ?, 1)"),
                       {id, first, last, designation, specialityId, boardPlace});
}

void AddExpenseCategory(qint64 id, const QString& name, qint64 parentId, int status)
{
    DbConnection::exec(QStringLiteral("insert into expense_category (exp_catid, exp_name, exp_parentid, exp_status) "
                                      "values (?, ?, ?, ?)"),
                       {id, name, parentId, status});
}

}  // namespace tovra::test
