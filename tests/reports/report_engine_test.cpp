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
    // Each source pairs the name a selection uses, as in {treatments.treatid}, with its table and
    // the alias used in from.
    report.sources = {{"treatments", "treatments", "t"}, {"departments", "departments", "d"}};
    report.from = "treatments t join departments d on d.deptid = t.treat_parentId";
    report.orderBy = "d.dept_name, t.treat_name";
    // Groups rows on treat_parentId and labels each group with its dept_name, which gives
    // "Speciality: Cardiology" and "Total Cardiology".
    report.grouping = ReportGrouping{"Speciality", "t.treat_parentId", "d.dept_name"};
    // The trailing true on Price is what puts its sums on the group and grand total rows, as
    // SumsAmountsForEachGroupAndTheWholeReport expects.
    report.columns = {{"Treatment", "t.treat_name", ColumnFormat::Text, 3},
                      {"Price", "t.treat_price", ColumnFormat::Amount, 1, true}};
    return report;
}

class ReportEngineTest : public ClinicTest {
protected:
    void SetUp() override
    {
        ClinicTest::SetUp();
        AddSpeciality(QStringLiteral("Cardiology"), 2);
        AddSpeciality(QStringLiteral("Dentistry"), 3);
        AddTreatment(QStringLiteral("ECG"), 2, 4500, 1);
        // 123456 and -1250 check the thousands separator (1,234.56) and a negative amount (-12.50)
        // in a sum.
        AddTreatment(QStringLiteral("Crown"), 3, 123456, 2);
        AddTreatment(QStringLiteral("Refund"), 3, -1250, 3);
    }

    // The fixed printing date makes "Printed on Mar 05, 2024" predictable; the two empty texts
    // leave out the period and made-by lines.
    ReportData Read(const QString& selection = QString())
    {
        return PrepareReport(definition_,
                             {QStringLiteral("Clinic"), QStringLiteral("PRICES"), QString(), QString(), QDate(2024, 3, 5)},
                             selection);
    }

    ReportDefinition definition_ = PricesWithTotals();
};

TEST_F(ReportEngineTest, SumsAmountsForEachGroupAndTheWholeReport)
{
    // Records are numbered across groups (3 Refund follows 1 ECG). The Dentistry total is 1,234.56
    // - 12.50 = 1,222.06, and the grand total is 45.00 + 1,222.06 = 1,267.06.
    EXPECT_EQ(PrintedRows(RenderText(Read())), (QList<QStringList>{{"Clinic", "Printed on Mar 05, 2024"},
                                                                  {"PRICES"},
                                                                  {"No Treatment", "Price"},
                                                                  {"Speciality: Cardiology"},
                                                                  {"1 ECG", "45.00"},
                                                                  {"Total Cardiology: 1 record", "45.00"},
                                                                  {"Speciality: Dentistry"},
                                                                  {"2 Crown", "1,234.56"},
                                                                  {"3 Refund", "-12.50"},
                                                                  {"Total Dentistry: 2 records", "1,222.06"},
                                                                  {"Grand Total: 3 records", "1,267.06"},
                                                                  {"PRICES", "Page 1 of 1"}}));
}

TEST_F(ReportEngineTest, AnEmptySelectionPrintsTheHeadingAndANoughtTotal)
{
    // With no rows, no group heading or group total is printed, but the grand total line still is,
    // with 0 records and 0.00.
    EXPECT_EQ(PrintedRows(RenderText(Read(QStringLiteral("{treatments.treatid}=99")))),
              (QList<QStringList>{{"Clinic", "Printed on Mar 05, 2024"},
                                  {"PRICES"},
                                  {"No Treatment", "Price"},
                                  {"Grand Total: 0 records", "0.00"},
                                  {"PRICES", "Page 1 of 1"}}));
}

TEST_F(ReportEngineTest, PrintsThePeriodAndWhoMadeIt)
{
    ReportData data = Read();
    data.heading.period = QStringLiteral("From Mar 01, 2024 to Mar 31, 2024");
    data.heading.madeBy = QStringLiteral("Made by: All");
    const QList<QStringList> rows = PrintedRows(RenderText(data));
    ASSERT_GE(rows.size(), 5);
    // Starting at index 1 skips the clinic line, which carries the printing date; the period and
    // made-by lines come between the title and the column heading.
    EXPECT_EQ(rows.mid(1, 4), (QList<QStringList>{{"PRICES"},
                                                 {"From Mar 01, 2024 to Mar 31, 2024"},
                                                 {"Made by: All"},
                                                 {"No Treatment", "Price"}}));
}

TEST_F(ReportEngineTest, CsvCellsCannotRunAsSpreadsheetFormulas)
{
    AddTreatment(QStringLiteral("=HYPERLINK(\"http://x\",\"y\")"), 2, 0, 4);
    AddTreatment(QStringLiteral("@SUM(A1)"), 2, 0, 5);
    AddTreatment(QStringLiteral("+1"), 2, 0, 6);
    AddTreatment(QStringLiteral("-5 units, boxed"), 2, 0, 7);
    // Names starting with =, @, + or - are exported with an apostrophe in front.
    const QStringList lines = ReportCsv(Read()).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.first(), QStringLiteral("Speciality,Treatment,Price"));
    // A cell holding quotes or commas is also quoted, with its own quotes doubled, after the
    // apostrophe is added.
    EXPECT_TRUE(lines.contains(QStringLiteral("Cardiology,\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\",0.00")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Cardiology,'@SUM(A1),0.00")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Cardiology,'+1,0.00")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Cardiology,\"'-5 units, boxed\",0.00")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Dentistry,Crown,1234.56")));
    // Amount cells are left as they are, so a negative price keeps its leading minus with no
    // apostrophe.
    EXPECT_TRUE(lines.contains(QStringLiteral("Dentistry,Refund,-12.50")));
}

TEST_F(ReportEngineTest, EveryMoneyColumnIsAColumnOfTheSchema)
{
    // Each entry is "table.column"; the table's record must hold a field of that name.
    for (const QString& column : MoneyColumns()) {
        const QSqlRecord record = DbConnection::database().record(column.section(u'.', 0, 0));
        EXPECT_GE(record.indexOf(column.section(u'.', 1)), 0) << column.toStdString();
    }
}

}  // namespace
}  // namespace tovra::test
