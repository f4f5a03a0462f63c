/*
 * Tests, on both engines, the reminders screen and the queries behind it: birthdays on a given
 * day, invoices with a balance left and expenses due, along with the printing of those lists. It
 * also covers the start-up reminder setting, which is written when the screen closes. Another part
 * is the upgrade of a database at an earlier schema version, where reconnecting must recreate the
 * indexes these queries use. The fixture adds one patient with no doctor. Column reads a grid back
 * as text.
 */
#include "support/engines.h"
#include "expenses/books_rows.h"
#include "support/screen_test.h"

#include "app/globals.h"
#include "app/working_database.h"
#include "appointments/reminders_data.h"
#include "data/db_connection.h"
#include "data/schema.h"

#include <QCheckBox>
#include <QTableView>

namespace tovra::test {
namespace {

class RemindersTest : public tovra::test::OnBothEngines<ScreenTest> {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        patient_ = AddPatient(QStringLiteral("Joe"), QStringLiteral("Bloggs"), QStringLiteral("00001"),
                              QStringLiteral("555"), 0);
    }
    // Reads the display text of one column from every row of the grid's model, in model order.
    QStringList Column(const QString& grid, int column) const
    {
        const QAbstractItemModel* rows = Control<QTableView>(grid)->model();
        QStringList texts;
        for (int row = 0; row < rows->rowCount(); ++row)
            texts << rows->index(row, column).data().toString();
        return texts;
    }
    qint64 patient_ = 0;
};
TOVRA_ON_BOTH_ENGINES(RemindersTest);

TEST_P(RemindersTest, ALeapDayBirthdayIsListedOnlyOnALeapDay)
{
    DbConnection::exec(QStringLiteral("update patient_details set patient_dob = '2000-02-29' where patientid = ?"),
                       {patient_});
    // A 29 February birthday is listed on 29 February of a leap year only. In 2023 it is listed
    // neither on 28 February nor on 1 March.
    EXPECT_EQ(BirthdaysOn(QDate(2024, 2, 29)).size(), 1);
    EXPECT_TRUE(BirthdaysOn(QDate(2023, 2, 28)).isEmpty());
    EXPECT_TRUE(BirthdaysOn(QDate(2023, 3, 1)).isEmpty());
}

TEST_P(RemindersTest, InvoicesAreDueByTheCentAndTheirPrintSelectsTheListed)
{
    // Fully paid, so it must not be listed.
    AddInvoice(patient_, QDate(2024, 3, 1), 30000, {{30000, 0}}, 2, 0, 0, QStringLiteral("PAID"));
    // 30000 less 29950 leaves 50 cents, which is shown as 0.5.
    AddInvoice(patient_, QDate(2024, 3, 2), 30000, {{29950, 0}}, 2, 0, 0, QStringLiteral("HALF"));
    AddInvoice(patient_, QDate(2024, 3, 3), 40000, {{10000, 5000}}, 3, 25, 0, QStringLiteral("DISC"));
    AddInvoice(patient_, QDate(2024, 3, 4), 40000, {}, 3, 0, 0, QStringLiteral("NONE"));

    Open(QStringLiteral("frm_Alerts"));
    EXPECT_EQ(Column(QStringLiteral("grd_InvoiceBalance"), 5), (QStringList{"HALF", "DISC", "NONE"}));
    // Balances are shown without trailing zeros. 0.5, 150 and 400 add up to the 550.5 total in the
    // box below.
    EXPECT_EQ(Column(QStringLiteral("grd_InvoiceBalance"), 3), (QStringList{"0.5", "150", "400"}));
    EXPECT_EQ(Control<QLineEdit>(QStringLiteral("txt_InvoiceBalance"))->text(), QStringLiteral("550.5"));
    // The birthday print button stays disabled in this setup.
    EXPECT_FALSE(Enabled(QStringLiteral("cmd_PrintBirthDay")));

    // The balances list shows whom an invoice is made by and for.
    const qint64 doctor = AddEmployee(QStringLiteral("Ann"), QStringLiteral("Lee"), 1);
    // Sets a doctor, a mode and an insurance on every invoice before printing, so that the print
    // has whom each invoice is made by and for.
    DbConnection::exec(QStringLiteral("update invoices set inv_doctorid = ?, inv_modeid = 1, inv_insid = 1"), {doctor});
    Click(QStringLiteral("cmd_PrintInvoiceBalance"));
    EXPECT_EQ(Report.ReportNumber, 2);
    // The first printed line is the header. In every other line the first comma-separated field is
    // the invoice number, and these must match the three listed invoices.
    QStringList printedNumbers = PrintedLines().mid(1);
    for (QString& line : printedNumbers)
        line = line.section(u',', 0, 0);
    EXPECT_EQ(printedNumbers, (QStringList{"HALF", "DISC", "NONE"}));
}

TEST_P(RemindersTest, ExpensesDueListBothStatusesAndThePrintSelectsThemAll)
{
    const qint64 rent = AddExpenseCategory(QStringLiteral("Rent"), 0);
    // Expenses of status 2 and 3 are listed; the status 1 expense below is not.
    AddExpense(rent, 1, 10000, QDate(2024, 3, 2), 2);
    // 1.5 times 1001 cents is 1501.5, shown as 15.02. It has the earliest date, so it is listed
    // first.
    AddExpense(rent, 1.5, 1001, QDate(2024, 3, 1), 3);
    AddExpense(rent, 1, 99900, QDate(2024, 3, 3), 1);

    Open(QStringLiteral("frm_Alerts"));
    EXPECT_EQ(Column(QStringLiteral("grd_Expenses"), 2), (QStringList{"15.02", "100"}));
    // 15.02 plus 100 gives 115.02.
    EXPECT_EQ(Control<QLineEdit>(QStringLiteral("txt_ExpenseBalance"))->text(), QStringLiteral("115.02"));
    Click(QStringLiteral("cmd_PrintExpenseBalance"));
    // One header line plus the two listed expenses.
    EXPECT_EQ(PrintedLines().size(), 3);
}

TEST_P(RemindersTest, PrintingNeedsTheReportsRightWithItsOwnMessage)
{
    AddExpense(AddExpenseCategory(QStringLiteral("Rent"), 0), 1, 100, QDate(2024, 3, 2), 3);
    LogInAs(QStringLiteral("1111110111"));
    Open(QStringLiteral("frm_Alerts"));
    Click(QStringLiteral("cmd_PrintExpenseBalance"));
    // This wording differs from the chart's refusal message, and no report number is set when
    // printing is refused.
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Your not authorised to open the report"));
    EXPECT_EQ(Report.ReportNumber, 0);
}

TEST_P(RemindersTest, ClosingWritesTheStartUpSetting)
{
    Clinic.ShowReminderAtStart = true;
    Open(QStringLiteral("frm_Alerts"));
    EXPECT_TRUE(Control<QCheckBox>(QStringLiteral("chk_ShowReminder"))->isChecked());
    Control<QCheckBox>(QStringLiteral("chk_ShowReminder"))->setChecked(false);
    // Closing the screen must write the unchecked box both to the in-memory setting and to the
    // setup table.
    screen()->close();
    EXPECT_FALSE(Clinic.ShowReminderAtStart);
    EXPECT_EQ(Scalar(QStringLiteral("select setup_show_reminder from setup")).toInt(), 0);
}

TEST_P(RemindersTest, ADatabaseOfTheFormerLayoutGetsTheIndexesOfBirthdaysAndInvoicesNotMarkedPaid)
{
    DbConnection::exec(QStringLiteral("update patient_details set patient_dob = '1990-03-02' where patientid = ?"),
                       {patient_});
    AddInvoice(patient_, QDate(2024, 3, 2), 30000, {{29950, 0}}, 2, 0, 0, QStringLiteral("HALF"));
    // SQLite lists indexes in sqlite_master, PostgreSQL lists them in pg_indexes.
    const QString indexNamed = engine() == SqlEngine::Sqlite
                                   ? QStringLiteral("select count(*) from sqlite_master where name = ?")
                                   : QStringLiteral("select count(*) from pg_indexes where indexname = ?");
    const QStringList indexes{QStringLiteral("invoices_not_paid"), QStringLiteral("patient_details_birthday")};
    for (const QString& index : indexes)
        DbConnection::exec(QStringLiteral("drop index %1").arg(index));
    // Marks the database as being at version 5 and closes it, so that reconnecting with an
    // existing-only open runs the upgrade from that version.
    DbConnection::exec(QStringLiteral("update schema_version set version = 5"));
    DbConnection::close();

    ConnectWorkingDatabase(DbConnection::OpenMode::ExistingOnly);

    EXPECT_EQ(Scalar(QStringLiteral("select version from schema_version")).toInt(), kSchemaVersion);
    for (const QString& index : indexes)
        EXPECT_EQ(Scalar(indexNamed, {index}).toInt(), 1) << index.toStdString();
    // Both queries must still answer correctly after the upgrade: one birthday on 2 March and the
    // 50 cent balance.
    EXPECT_EQ(BirthdaysOn(QDate(2025, 3, 2)).size(), 1);
    const QList<InvoiceReminder> due = InvoicesDue();
    ASSERT_EQ(due.size(), 1);
    EXPECT_EQ(due[0].balance, Money::fromCents(50));
}

TEST_P(RemindersTest, ADatabaseOfTheFormerLayoutGetsTheInvoiceIndexesWithTheAmounts)
{
    AddInvoice(patient_, QDate(2024, 3, 2), 30000, {{29950, 0}}, 2, 0, 0, QStringLiteral("HALF"));
    const QString indexColumns =
        engine() == SqlEngine::Sqlite
            ? QStringLiteral("select count(*) from pragma_index_info(?)")
            : QStringLiteral("select i.indnatts from pg_index i join pg_class c on c.oid = i.indexrelid "
                             "where c.relname = ?");
    // Recreates the two invoice indexes on inv_id alone, in the version 6 layout.
    const QStringList formerIndexes{QStringLiteral("create index inv_treatments_invoice on inv_treatments (inv_id)"),
                                    QStringLiteral("create index inv_payments_invoice on inv_payments (inv_id)")};
    for (const QString& index : {QStringLiteral("inv_treatments_invoice"), QStringLiteral("inv_payments_invoice")})
        DbConnection::exec(QStringLiteral("drop index %1").arg(index));
    for (const QString& create : formerIndexes)
        DbConnection::exec(create);
    DbConnection::exec(QStringLiteral("update schema_version set version = 6"));
    DbConnection::close();

    ConnectWorkingDatabase(DbConnection::OpenMode::ExistingOnly);

    EXPECT_EQ(Scalar(QStringLiteral("select version from schema_version")).toInt(), kSchemaVersion);
    // After the upgrade, each of the two indexes must have three columns again.
    EXPECT_EQ(Scalar(indexColumns, {QStringLiteral("inv_treatments_invoice")}).toInt(), 3);
    EXPECT_EQ(Scalar(indexColumns, {QStringLiteral("inv_payments_invoice")}).toInt(), 3);
    const QList<InvoiceReminder> due = InvoicesDue();
    ASSERT_EQ(due.size(), 1);
    EXPECT_EQ(due[0].balance, Money::fromCents(50));
}

}  // namespace
}  // namespace tovra::test
