/*
 * Builds and removes the per-test environment of every data test. A template clinic database is
 * created once per process in a static temporary folder, and each SetUp copies it into a fresh
 * home folder. SetUp installs scripted prompts and a fake platform, keeping the previous ones, and
 * opens either that copy or, for the server engine, a new database on the test server. It then
 * logs in the administrator. TearDown closes and deletes the top-level windows, closes the
 * connection, drops any server database and reinstalls the saved prompts and platform.
 */
#include "support/clinic_test.h"

#include "app/globals.h"
#include "app/home_folder.h"
#include "data/db_connection.h"
#include "support/test_server.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QWidget>

namespace tovra::test {

QString ClinicTest::TemplateDatabase()
{
    // Static, so the folder and its template file last until the program exits, and the lambda
    // below runs only once.
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("template.mdb"));
        {
            // The inner scope ends the QSqlDatabase handle before removeDatabase, because Qt
            // expects no handle of a connection to be in use when it is removed.
            QSqlDatabase db = DbConnection::openSeparate(file, QStringLiteral("template"),
                                                         DbConnection::OpenMode::CreateIfMissing);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("template"));
        return file;
    }();
    return path;
}

SqlEngine ClinicTest::engine() const
{
    // The environment variable is read once per process; a derived fixture may override engine()
    // instead.
    static const bool onServer = qEnvironmentVariable("TOVRA_TEST_ENGINE") == QLatin1String("postgres");
    return onServer ? SqlEngine::Postgres : SqlEngine::Sqlite;
}

void ClinicTest::SetUp()
{
    // The temporary home folder must have been created.
    ASSERT_TRUE(home_.isValid());
    ResetSharedState();
    // The raw pointers serve the accessors, while ownership passes to install. The objects it
    // returns are kept for TearDown.
    auto prompts = std::make_unique<ScriptedPrompts>();
    prompts_ = prompts.get();
    savedPrompts_ = Prompts::install(std::move(prompts));
    auto platform = std::make_unique<FakePlatform>();
    platform_ = platform.get();
    savedPlatform_ = Platform::install(std::move(platform));

    PrepareHomeFolder(home_.path());
    // The template is copied into a fresh home folder each time, so the target never exists
    // beforehand. The copy is then given owner read and write permissions.
    ASSERT_TRUE(QFile::copy(TemplateDatabase(), LocalDatabasePath()));
    QFile::setPermissions(LocalDatabasePath(), QFile::ReadOwner | QFile::WriteOwner);
    DatabaseFolder = LocalDatabaseFolder;
    DatabaseServer.clear();
    if (engine() == SqlEngine::Postgres) {
        // On the server engine, the local copy is still made, but the connection and
        // DatabaseServer point at a fresh server database.
        server_ = TestServer::shared().createClinicDatabase();
        DatabaseServer = server_.toText();
        DbConnection::openServer(server_, DbConnection::OpenMode::ExistingOnly);
    } else {
        DbConnection::open(LocalDatabasePath(), DbConnection::OpenMode::ExistingOnly);
    }
    LogInAs(QStringLiteral("1111111111"));
}

void ClinicTest::TearDown()
{
    // Deleting every top-level window keeps a viewer or form from one test being found by the
    // next.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        window->close();
        delete window;
    }
    DbConnection::close();
    // server_ has a database name only when the server engine was used.
    if (!server_.database.isEmpty())
        TestServer::shared().dropDatabase(server_.database);
    DatabaseServer.clear();
    Prompts::install(std::move(savedPrompts_));
    Platform::install(std::move(savedPlatform_));
}

void ClinicTest::LogInAs(const QString& rights, int discountLimit)
{
    Session.CurrentUserLogin = QStringLiteral("admin");
    Session.CurrentRights = rights;
    Session.CurrentRightsId = 1;
    Session.DiscountLimit = discountLimit;
    Session.LoginPassword = QStringLiteral("7859");
}

QVariant ClinicTest::Scalar(const QString& sql, const QVariantList& binds)
{
    return DbConnection::scalar(sql, binds);
}

qint64 ClinicTest::Count(const QString& table, const QString& where, const QVariantList& binds)
{
    // An empty where counts the whole table. For example, ("people", "code = ?") gives "select
    // count(*) from people where code = ?".
    const QString sql = QStringLiteral("select count(*) from ") + table +
                        (where.isEmpty() ? QString() : QStringLiteral(" where ") + where);
    return DbConnection::scalar(sql, binds).toLongLong();
}

}  // namespace tovra::test
