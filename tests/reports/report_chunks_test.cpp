// A long report is read in chunks that each continue right after the row the one before
// ended with: every row once and in order, NULLs in the sort columns included, and another
// PC's save goes through at once while the report is being read.

#include "report_test_support.h"
#include "support/engines.h"

#include "data/db_connection.h"
#include "data/db_error.h"
#include "data/dialect.h"
#include "data/query_rows.h"
#include "reports/report_catalogue.h"

#include <QSqlDatabase>
#include <QSqlError>

namespace tovra::test {
namespace {

constexpr int kTreatments = 13000;  ///< more than two chunks: 4,000 rows, then 8,000

const QString kFrom = QStringLiteral("treatments t left join departments d on d.deptid = t.treat_parentId");

ReportDefinition TreatmentsIn(const QString& orderBy)
{
    ReportDefinition report;
    report.sources = {{"treatments", "treatments", "t"}, {"departments", "departments", "d"}};
    report.from = kFrom;
    report.orderBy = orderBy;
    report.columns = {{"Treatment", "t.treat_name", ColumnFormat::Text, 3},
                      {"Price", "t.treat_price", ColumnFormat::Amount, 1}};
    report.keyExpressions = {"t.treatId"};
    return report;
}

/// The ids of the rows a cursor reads, from row `first` on.
QList<qint64> CursorIds(const ReportData& data, qint64 first = 0, qint64 limit = 0)
{
    QList<qint64> ids;
    ReportCursor cursor(data, first, limit);
    for (ReportRow row; cursor.next(row);)
        ids << row.keys[0].toLongLong();
    return ids;
}

/// The ids in the same order read by one statement.
QList<qint64> IdsInOneStatement(const QString& orderBy)
{
    QSqlQuery query = DbConnection::exec(QStringLiteral("select t.treatId from ") + kFrom + QStringLiteral(" order by ") +
                                         OrderWithNullsAsSqlite(orderBy + QStringLiteral(", t.treatId")));
    QList<qint64> ids;
    for (const QSqlQuery& row : QueryRows(query))
        ids << row.value(0).toLongLong();
    return ids;
}

class ReportChunksTest : public OnBothEngines<> {
protected:
    /// Three specialities and treatments with many equal names and prices, a quarter of them
    /// in no speciality, a seventh with no name and a sixth with no price.
    void SetUp() override
    {
        ClinicTest::SetUp();
        AddSpeciality(QStringLiteral("Cardiology"), 1);
        AddSpeciality(QStringLiteral("Dentistry"), 2);
        AddSpeciality(QStringLiteral("Surgery"), 3);
        DbConnection::exec(
            QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                           "insert into treatments (treatId, treat_name, treat_price, treat_parentId) "
                           "select i, case when i % 7 = 0 then null else 'Check ' || (i % 5) end, "
                           "case when i % 6 = 0 then null else (i % 3) * 100 end, "
                           "case when i % 4 = 0 then null else i % 4 end from n"),
            {kTreatments});
    }

    ReportData Prepare(const ReportDefinition& definition)
    {
        return PrepareReport(definition, {QStringLiteral("Clinic"), QStringLiteral("TREATMENTS"), {}, {}, {}}, {});
    }
};
TOVRA_ON_BOTH_ENGINES(ReportChunksTest);

TEST_P(ReportChunksTest, ChunksGiveEveryRowOnceInOrderWhateverTheNullsInTheSortColumns)
{
    const char* orders[] = {
        "d.dept_name, t.treat_name",
        "t.treat_price desc, d.dept_name",
        "d.dept_name desc, t.treat_name desc, t.treat_price",
    };
    for (const char* orderBy : orders) {
        const ReportDefinition definition = TreatmentsIn(QString::fromLatin1(orderBy));
        const ReportData data = Prepare(definition);
        ASSERT_TRUE(data.rowOrder) << orderBy;
        const QList<qint64> expected = IdsInOneStatement(QString::fromLatin1(orderBy));
        ASSERT_EQ(expected.size(), kTreatments);
        EXPECT_EQ(CursorIds(data), expected) << orderBy;
        EXPECT_EQ(CursorIds(data, 3990, 4100), expected.mid(3990, 4100)) << orderBy;
        EXPECT_EQ(CursorIds(data, 8995), expected.mid(8995)) << orderBy;
    }
}

TEST_P(ReportChunksTest, EveryListReportOfTheCatalogueIsReadInChunks)
{
    for (int number = 1; number <= kReportCount; ++number) {
        const ReportDefinition* definition = FindReportDefinition(number);
        if (!definition || definition->arrange)
            continue;
        const ReportData data = Prepare(*definition);
        ASSERT_TRUE(data.rowOrder) << "report " << number;
        // A second chunk's statement, continuing after a row of missing values, runs.
        QVariantList binds;
        const QString after = data.rowOrder->after(std::vector<QVariant>(data.rowOrder->terms().size()), binds);
        EXPECT_NO_THROW(DbConnection::exec(QStringLiteral("select count(*) from ") + definition->from +
                                               QStringLiteral(" where ") + after,
                                           binds))
            << "report " << number;
    }
}

TEST_P(ReportChunksTest, AnotherPcSavesAtOnceWhileALongReportIsReadAndTheReadLosesNothing)
{
    const QString orderBy = QStringLiteral("d.dept_name, t.treat_name");
    const ReportDefinition definition = TreatmentsIn(orderBy);
    const ReportData data = Prepare(definition);
    const QList<qint64> before = IdsInOneStatement(orderBy);

    const QString otherPc = QStringLiteral("other-pc");
    {
        QSqlDatabase other = QSqlDatabase::cloneDatabase(DbConnection::database(), otherPc);
        if (engine() == SqlEngine::Sqlite)
            other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));  // a wait fails at once
        ASSERT_TRUE(other.open()) << other.lastError().text().toStdString();

        QList<qint64> read;
        ReportCursor cursor(data);
        ReportRow row;
        while (read.size() < 4500 && cursor.next(row))
            read << row.keys[0].toLongLong();
        // One row sorts before the rows read so far (no speciality, no name), one after all.
        const QString insert = QStringLiteral(
            "insert into treatments (treatId, treat_name, treat_parentId) values (?, ?, ?)");
        try {
            DbConnection::execOn(other, insert, {20000, QVariant(), QVariant()});
            DbConnection::execOn(other, insert, {20001, QStringLiteral("zzz"), 3});
        } catch (const DbError& error) {
            ADD_FAILURE() << "the other PC's save failed: " << error.message().toStdString();
        }
        while (cursor.next(row))
            read << row.keys[0].toLongLong();

        EXPECT_EQ(read, before + QList<qint64>{20001});
    }
    QSqlDatabase::removeDatabase(otherPc);
}

}  // namespace
}  // namespace tovra::test
