/*
 * Tests references.h on the clinic database: every reference listed for any table names a real
 * column, RecordsReferringTo reports which kinds of record still point at a row, and
 * DeleteWithDependents removes an invoice together with its own rows only.
 */
#include "data/db_connection.h"
#include "data/db_error.h"
#include "data/references.h"
#include "support/clinic_test.h"

#include <QSqlQuery>

using namespace tovra;
using tovra::test::ClinicTest;

namespace {

QStringList ColumnsOf(const QString& table)
{
    QStringList columns;
    QSqlQuery query = DbConnection::exec(QStringLiteral("select name from pragma_table_info(?)"), {table});
    while (query.next())
        columns << query.value(0).toString().toLower();
    return columns;
}

TEST_F(ClinicTest, EveryReferenceNamesAColumnOfTheClinicDatabase)
{
    QSqlQuery tables = DbConnection::exec(QStringLiteral("select name from sqlite_master where type = 'table'"));
    int references = 0;
    while (tables.next()) {
        // ReferencesTo lists the references pointing at one table, each with its referring table
        // and column.
        for (const Reference& ref : ReferencesTo(tables.value(0).toString())) {
            EXPECT_TRUE(ColumnsOf(ref.table).contains(ref.column.toLower()))
                << ref.table.toStdString() << "." << ref.column.toStdString();
            ++references;
        }
    }
    // At least one reference must have been checked, or the loop above would pass with nothing
    // tested.
    EXPECT_GT(references, 0);
}

TEST_F(ClinicTest, RecordsReferringToNamesEachRefusingKindOnceInOrder)
{
    // The administrator (employee 1) logs in; an invoice names him twice.
    EXPECT_EQ(RecordsReferringTo("employees", 1), QStringList{"logins"});
    DbConnection::exec("insert into invoices(inv_id, inv_doctorid, inv_madeby) values(7, 1, 1)");
    // The invoice names employee 1 as doctor and as maker, yet invoices appears once.
    EXPECT_EQ(RecordsReferringTo("employees", 1), (QStringList{"invoices", "logins"}));
    EXPECT_TRUE(RecordsReferringTo("employees", 2).isEmpty());
    // Rows that go with a deleted row do not hold it back.
    DbConnection::exec("insert into inv_payments(inv_pay_id, inv_id) values(1, 7)");
    EXPECT_TRUE(RecordsReferringTo("invoices", 7).isEmpty());
}

TEST_F(ClinicTest, DeletingAnInvoiceTakesItsLinesPaymentsAndAmountOnly)
{
    for (const qint64 invoice : {7, 8}) {
        DbConnection::exec("insert into invoices(inv_id, inv_patientid) values(?, 5)", {invoice});
        DbConnection::exec("insert into inv_treatments(inv_id) values(?), (?)", {invoice, invoice});
        DbConnection::exec("insert into inv_payments(inv_id) values(?)", {invoice});
        DbConnection::exec("insert into inv_amounts(inv_id) values(?)", {invoice});
    }
    DbConnection::exec("insert into appointments(appId, app_patientId, app_status) values(3, 5, 4)");

    DeleteWithDependents("invoices", 7);

    for (const char* table : {"invoices", "inv_treatments", "inv_payments", "inv_amounts"}) {
        // Each of the four tables loses invoice 7's rows and keeps invoice 8's.
        EXPECT_EQ(Count(table, "inv_id = 7"), 0) << table;
        EXPECT_GT(Count(table, "inv_id = 8"), 0) << table;
    }
    // The appointment of the same patient 5 survives, so only rows keyed by the invoice go.
    EXPECT_EQ(Count("appointments"), 1);
    EXPECT_THROW(DeleteWithDependents("titles", 1), DbError);
}

}  // namespace
