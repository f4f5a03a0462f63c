// The engine on its own: group and grand totals of amounts, the heading's period and
// made-by lines, and CSV cells a spreadsheet would otherwise run as formulas.

#include "report_test_support.h"
#include "support/clinic_test.h"

#include "data/db_connection.h"
#include "reports/report_catalogue.h"
#include "reports/report_fields.h"

#include <QSqlRecord>

namespace tovra::test {
namespace {

ReportDefinition PricesWithTotals()
{
    ReportDefinition report;
    report.sources = {{"treatments", "treatments", "t"}, {"departments", "departments", "d"}};
    report.from = "treatments t join departments d on d.deptid = t.treat_parentId";
    report.orderBy = "d.dept_name, t.treat_name";
    report.grouping = ReportGrouping{"Speciality", "t.treat_parentId", "d.dept_name"};
    report.columns = {{"Treatment", "t.treat_name", ColumnFormat::Text, 3},
                      {"Price", "t.treat_price", ColumnFormat::Amount, 1, true}};
    return report;
}

class ReportEngineTest : public ClinicTest {
protected:
    void SetUp() override
    {
        ClinicTest::SetUp();
        AddSpeciality(2, QStringLiteral("Cardiology"));
        AddSpeciality(3, QStringLiteral("Dentistry"));
        AddTreatment(1, QStringLiteral("ECG"), 4500, 2);
        AddTreatment(2, QStringLiteral("Crown"), 123456, 3);
        AddTreatment(3, QStringLiteral("Refund"), -1250, 3);
    }

    ReportData Read(const QString& selection = QString())
    {
        ReportData data;
        data.definition = &definition_;
        data.heading = {QStringLiteral("Clinic"), QStringLiteral("PRICES"), QString(), QString(), QDate(2024, 3, 5)};
        data.rows = ReadReportRows(definition_, selection);
        return data;
    }

    ReportDefinition definition_ = PricesWithTotals();
};

TEST_F(ReportEngineTest, SumsAmountsForEachGroupAndTheWholeReport)
{
    const QString text = RenderText(Read());
    EXPECT_TRUE(text.contains(QStringLiteral("Printed on Mar 05, 2024")));
    const auto line = [&text](const QString& start) {
        return text.section(start, 1, 1).section(u'\n', 0, 0).simplified();
    };
    EXPECT_EQ(line(QStringLiteral("Total Cardiology: ")), QStringLiteral("1 record 45.00"));
    EXPECT_EQ(line(QStringLiteral("Total Dentistry: ")), QStringLiteral("2 records 1,222.06"));
    EXPECT_EQ(line(QStringLiteral("Grand Total: ")), QStringLiteral("3 records 1,267.06"));
    EXPECT_TRUE(text.contains(QStringLiteral("-12.50")));
}

TEST_F(ReportEngineTest, AnEmptySelectionPrintsTheHeadingAndANoughtTotal)
{
    const QString text = RenderText(Read(QStringLiteral("{treatments.treatid}=99")));
    EXPECT_TRUE(text.contains(QStringLiteral("PRICES")));
    EXPECT_TRUE(text.contains(QStringLiteral("Page 1 of 1")));
    EXPECT_TRUE(text.contains(QStringLiteral("Grand Total: 0 records")));
}

TEST_F(ReportEngineTest, PrintsThePeriodAndWhoMadeIt)
{
    ReportData data = Read();
    data.heading.period = QStringLiteral("From Mar 01, 2024 to Mar 31, 2024");
    data.heading.madeBy = QStringLiteral("Made by: All");
    const QString text = RenderText(data);
    EXPECT_TRUE(text.contains(QStringLiteral("From Mar 01, 2024 to Mar 31, 2024")));
    EXPECT_TRUE(text.contains(QStringLiteral("Made by: All")));
}

TEST_F(ReportEngineTest, CsvCellsCannotRunAsSpreadsheetFormulas)
{
    AddTreatment(4, QStringLiteral("=HYPERLINK(\"http://x\",\"y\")"), 0, 2);
    AddTreatment(5, QStringLiteral("@SUM(A1)"), 0, 2);
    AddTreatment(6, QStringLiteral("+1"), 0, 2);
    AddTreatment(7, QStringLiteral("-5 units, boxed"), 0, 2);
    const QStringList lines = ReportCsv(Read()).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.first(), QStringLiteral("Speciality,Treatment,Price"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Cardiology,\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\",0.00")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Cardiology,'@SUM(A1),0.00")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Cardiology,'+1,0.00")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Cardiology,\"'-5 units, boxed\",0.00")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Dentistry,Crown,1234.56")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Dentistry,Refund,-12.50")));
}

TEST_F(ReportEngineTest, EveryMoneyColumnIsAColumnOfTheSchema)
{
    for (const QString& column : MoneyColumns()) {
        const QSqlRecord record = DbConnection::database().record(column.section(u'.', 0, 0));
        EXPECT_GE(record.indexOf(column.section(u'.', 1)), 0) << column.toStdString();
    }
}

}  // namespace
}  // namespace tovra::test
