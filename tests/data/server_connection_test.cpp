/*
 * Covers two things. First, reading and writing connection texts as ServerAddress. Second, opening
 * clinics on the shared PostgreSQL test server: an empty database becomes a clinic only when
 * CreateIfMissing is asked for. Unreachable, missing, foreign and newer databases are refused with
 * a message and left unchanged. A password comes from a pgpass file or from the asker and is
 * remembered only in memory, and the type-ahead's query plan uses the trigram index.
 * ServerConnectionTest records each database it creates in created_ so TearDown drops it. It
 * inspects databases through a separate Qt connection named raw.
 */
#include "data/db_connection.h"
#include "data/db_error.h"
#include "data/schema.h"
#include "data/server_address.h"
#include "data/server_connection.h"
#include "data/dialect.h"
#include "support/clinic_test.h"
#include "support/engines.h"
#include "support/test_server.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace tovra;
using tovra::test::ClinicTest;
using tovra::test::TestServer;

namespace {

TEST(ServerAddressTest, ReadsAndWritesConnectionTexts)
{
    const ServerAddress full = ServerAddress::parse(
        "host=db.clinic.lan port=5433 dbname=clinic user=desk sslmode=verify-full");
    EXPECT_EQ(full.host, "db.clinic.lan");
    EXPECT_EQ(full.port, 5433);
    EXPECT_EQ(full.database, "clinic");
    EXPECT_EQ(full.user, "desk");
    EXPECT_EQ(full.sslMode(), "verify-full");
    // Writing the address back to text and parsing it again must give an equal address.
    EXPECT_EQ(ServerAddress::parse(full.toText()), full);

    const ServerAddress quoted =
        ServerAddress::parse(R"(  dbname = 'north clinic'  host='/run/my sockets' user='o\'neil' )");
    EXPECT_EQ(quoted.database, "north clinic");
    EXPECT_EQ(quoted.host, "/run/my sockets");
    EXPECT_EQ(quoted.user, "o'neil");
    // A text without a port leaves it 0, and describe then names only the database and the host.
    EXPECT_EQ(quoted.port, 0);
    EXPECT_EQ(ServerAddress::parse(quoted.toText()), quoted);
    EXPECT_EQ(quoted.describe(), "north clinic on /run/my sockets");
}

TEST(ServerAddressTest, RefusesPasswordsUnknownKeysAndIncompleteTexts)
{
    // Refused for keys that are not accepted, a missing host or database, a port that is not a
    // number or is beyond 65535, an unknown sslmode, an unclosed quote, or a value with a space
    // that would split into two options.
    const char* refused[] = {
        "host=db dbname=clinic password=secret",  // never kept in a setting
        "host=db dbname=clinic passfile=/tmp/x",
        "host=db dbname=clinic options=-cwork_mem=1",
        "host=db",
        "dbname=clinic",
        "host=db dbname=clinic port=http",
        "host=db dbname=clinic port=70000",
        "host=db dbname=clinic sslmode=sometimes",
        "host=db dbname='clinic",
        "host=db dbname=clinic sslrootcert='/a b/root.crt'",  // would split into two options
        "just some words",
    };
    for (const char* text : refused)
        EXPECT_THROW(ServerAddress::parse(text), DbError) << text;
}

/// Connections to the test server that are not the working database.
class ServerConnectionTest : public ClinicTest {
protected:
    void TearDown() override
    {
        // Clearing the asker and the remembered passwords keeps them from reaching the next test.
        SetServerPasswordAsker({});
        ForgetTypedServerPasswords();
        for (const QString& name : created_)
            TestServer::shared().dropDatabase(name);
        ClinicTest::TearDown();
    }

    // Each created database name goes into created_ so TearDown drops it even when the test fails.
    ServerAddress EmptyDatabase()
    {
        const ServerAddress server = TestServer::shared().createEmptyDatabase();
        created_ << server.database;
        return server;
    }

    ServerAddress ClinicDatabase()
    {
        const ServerAddress server = TestServer::shared().createClinicDatabase();
        created_ << server.database;
        return server;
    }

    /// The message DbConnection::openServer refuses `server` with; empty when it opens.
    static QString Refusal(const ServerAddress& server,
                           DbConnection::OpenMode mode = DbConnection::OpenMode::ExistingOnly)
    {
        // A successful open returns an empty message; a refused one must also leave no connection
        // open.
        try {
            DbConnection::openServer(server, mode);
            return QString();
        } catch (const DbError& error) {
            EXPECT_FALSE(DbConnection::isOpen());
            return error.message();
        }
    }

    /// Runs statements on a database as the test server's administrator.
    static void RunAsAdministrator(const ServerAddress& server, const QStringList& statements)
    {
        {
            // The block ends db's lifetime before removeDatabase below, since a connection name
            // should not be removed while a handle to it still exists.
            QSqlDatabase db = OpenServerDatabaseRaw(server);
            for (const QString& sql : statements)
                ASSERT_TRUE(QSqlQuery(db).exec(sql)) << sql.toStdString();
        }
        QSqlDatabase::removeDatabase("raw");
    }

    static QStringList Tables(const ServerAddress& server)
    {
        QStringList tables;
        {
            QSqlDatabase db = OpenServerDatabaseRaw(server);
            QSqlQuery query(db);
            query.exec("select tablename from pg_tables where schemaname = 'public' order by 1");
            while (query.next())
                tables << query.value(0).toString();
        }
        QSqlDatabase::removeDatabase("raw");
        return tables;
    }

    static QSqlDatabase OpenServerDatabaseRaw(const ServerAddress& server)
    {
        // Connects as the test server's user with no password. Every raw handle shares the name
        // raw, so callers remove it before opening the next one.
        QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", "raw");
        db.setHostName(server.host);
        db.setDatabaseName(server.database);
        db.setUserName(TestServer::kTestUser);
        EXPECT_TRUE(db.open());
        return db;
    }

    QStringList created_;
};

TEST_F(ServerConnectionTest, AnEmptyDatabaseBecomesAClinicOnlyWhenAskedTo)
{
    const ServerAddress server = EmptyDatabase();
    // The empty database is refused without CreateIfMissing, and the refusal creates no tables.
    EXPECT_TRUE(ServerDatabaseIsEmpty(server));
    EXPECT_TRUE(Refusal(server).contains("holds no clinic yet"));
    EXPECT_TRUE(Tables(server).isEmpty());

    // With CreateIfMissing the same database opens, and the checks that follow read it through the
    // working connection.
    EXPECT_EQ(Refusal(server, DbConnection::OpenMode::CreateIfMissing), "");
    EXPECT_FALSE(ServerDatabaseIsEmpty(server));
    // The new clinic stores 0 as its location mode setting.
    EXPECT_EQ(Scalar("select setting_value from settings where settingid = ?", {kSettingLocationMode})
                  .toString(),
              "0");
    EXPECT_EQ(Count("rights", "emp_login = ?", {"admin"}), 1);
    EXPECT_EQ(Scalar("select version from schema_version").toInt(), kSchemaVersion);
    // The patient type-ahead has its trigram index.
    EXPECT_EQ(Scalar("select count(*) from pg_indexes where tablename = 'patient_details' "
                     "and indexdef like '%gin_trgm_ops%'").toInt(),
              1);
    // Amounts and keys are 64-bit whole numbers, percentages and quantities double precision.
    EXPECT_EQ(Scalar("select data_type from information_schema.columns "
                     "where table_name = 'inv_payments' and column_name = 'inv_pay_pat'").toString(),
              "bigint");
    EXPECT_EQ(Scalar("select data_type from information_schema.columns "
                     "where table_name = 'inv_treatments' and column_name = 'inv_qty'").toString(),
              "double precision");
}

TEST_F(ServerConnectionTest, UnusableServersAreRefusedWithClearMessagesAndLeftAsTheyWere)
{
    const ServerAddress foreign = EmptyDatabase();
    // A database holding an unrelated table and row, used to show that opening it as a clinic adds
    // and changes nothing.
    RunAsAdministrator(foreign, {"create table ledger (amount bigint)",
                                 "insert into ledger values (1250)"});
    const ServerAddress newer = ClinicDatabase();
    // Raising the stored version by one makes the clinic look as if a newer program created it.
    RunAsAdministrator(newer, {"update schema_version set version = version + 1"});
    ServerAddress unreachable = TestServer::shared().address("anything");
    // A host that is a path in the temporary folder is read as a socket directory where no server
    // listens.
    unreachable.host = QDir::temp().filePath("no-server-here");
    const ServerAddress missing = TestServer::shared().address("no_such_clinic");

    struct Case {
        const char* what;
        ServerAddress server;
        const char* message;
    };
    const Case cases[] = {
        {"unreachable", unreachable, "cannot be reached"},
        {"no such database", missing, "There is no database no_such_clinic"},
        {"not a Tovra database", foreign, "is not a Tovra database"},
        {"made by a newer version", newer, "newer version of Tovra"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString message = Refusal(c.server, DbConnection::OpenMode::CreateIfMissing);
        EXPECT_TRUE(message.contains(c.message)) << message.toStdString();
    }
    // The foreign database still holds only its own table after being refused.
    EXPECT_EQ(Tables(foreign), QStringList{"ledger"});
}

TEST_F(ServerConnectionTest, APasswordComesFromPgpassOrIsAskedForAndNeverKept)
{
    const ServerAddress clinic = ClinicDatabase();
    // Without this grant the password user could not read the clinic's tables once connected.
    RunAsAdministrator(clinic, {"grant all on all tables in schema public to " + TestServer::kPasswordUser});
    const ServerAddress desk = TestServer::shared().address(clinic.database, TestServer::kPasswordUser);
    QTemporaryDir folder;
    const QString pgpass = folder.filePath("pgpass");
    // PGPASSFILE points at a file not yet written, so the first attempts find no stored password.
    qputenv("PGPASSFILE", QFile::encodeName(pgpass));

    // No password anywhere and nobody to ask: say where to put it.
    EXPECT_TRUE(Refusal(desk).contains("asks for the password of user tovra_desk")) << Refusal(desk).toStdString();

    // A wrong password typed, then none at all.
    int asked = 0;
    QStringList answers{"wrong"};
    // The asker counts its calls and hands out the queued answers, returning nullopt once the
    // queue is empty.
    SetServerPasswordAsker([&](const ServerAddress& server) -> std::optional<QString> {
        ++asked;
        EXPECT_EQ(server.user, TestServer::kPasswordUser);
        if (answers.isEmpty())
            return std::nullopt;
        return answers.takeFirst();
    });
    // The wrong answer is asked for once and refused by the server.
    EXPECT_TRUE(Refusal(desk).contains("refused the password of user tovra_desk"));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(Refusal(desk).contains("No password was given"));

    // The right one: asked once, then remembered for this run only.
    answers = QStringList{TestServer::kPasswordUserPassword};
    asked = 0;
    EXPECT_EQ(Refusal(desk), "");
    EXPECT_EQ(Refusal(desk), "");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(TypedServerPassword(desk), TestServer::kPasswordUserPassword);
    // The connection text written for settings never holds the typed password.
    EXPECT_FALSE(desk.toText().contains(TestServer::kPasswordUserPassword));
    DbConnection::close();

    // From ~/.pgpass nothing is asked.
    ForgetTypedServerPasswords();
    QFile file(pgpass);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A pgpass line is host:port:database:user:password; the three asterisks match any host, port
    // and database.
    file.write(("*:*:*:" + TestServer::kPasswordUser + ":" + TestServer::kPasswordUserPassword + "\n").toUtf8());
    file.close();
    // libpq ignores a pgpass file that others can read, so it is made readable by its owner only.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    asked = 0;
    EXPECT_EQ(Refusal(desk), "");
    EXPECT_EQ(asked, 0);
    // Unsetting the variable keeps later tests from reading this temporary file.
    qunsetenv("PGPASSFILE");
}

using TypeAheadTest = tovra::test::OnServer<>;

TEST_F(TypeAheadTest, TheServerAnswersTheTypeAheadFromItsTrigramIndex)
{
    // A clinic large enough for the server to weigh its indexes as it would for ten years,
    // vacuumed as the server does by itself: the trigram index's newest entries wait in a
    // list the planner counts against it until then.
    DbConnection::exec("insert into patient_details (patient_firstname, patient_lastname, patient_search) "
                       "select 'First' || n, 'Last' || n, 'first' || n || ' last' || n "
                       "from generate_series(1, 20000) n");
    // Vacuum analyze gives the planner current row counts and moves the index's pending entries
    // in, as the server's own vacuum would.
    DbConnection::exec("vacuum analyze patient_details");
    // The contains condition is built from the same helpers the type-ahead uses, so the plan is
    // the one the type-ahead gets.
    const QString typed = ContainsValue("ann").toString();
    QStringList plan;
    QSqlQuery explain = DbConnection::exec(
        "explain select patientid from patient_details where " +
        ContainsCondition("patient_search", QStringLiteral("'%1'").arg(typed)));
    while (explain.next())
        plan << explain.value(0).toString();
    // The plan text must name the trigram index; the streamed plan shows which scan was chosen
    // when it does not.
    EXPECT_TRUE(plan.join('\n').contains("patient_details_search_trigrams")) << plan.join('\n').toStdString();
}

}  // namespace
