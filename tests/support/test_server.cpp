/*
 * Gives tests a PostgreSQL cluster reached through a Unix socket folder. shared() reuses a cluster
 * already running in the configured folder when its ready mark exists and it accepts a connection;
 * otherwise it starts one of its own in a per-process temporary folder, which stopOwn later
 * removes. start creates the cluster, a password role and a template database; each test's clinic
 * database is copied from that template under a fresh name. Admin statements run over one named Qt
 * connection to the postgres database, kept open between calls.
 */
#include "support/test_server.h"

#include "backup/server_tools.h"
#include "data/db_connection.h"
#include "data/server_connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <pwd.h>
#include <stdexcept>
#include <unistd.h>

namespace tovra::test {
namespace {

const QString kAdminConnection = QStringLiteral("tovra_test_server_admin");
const QString kServerAccount = QStringLiteral("postgres");
constexpr int kToolTimeoutMs = 120000;

// Empty while this process runs on a reused cluster, so stopOwn then leaves it alone.
QString ownFolder;  // the cluster this process started, if any

[[noreturn]] void Fail(const QString& what)
{
    throw std::runtime_error(("Test database server: " + what).toStdString());
}

bool RunningAsRoot()
{
    return geteuid() == 0;
}

/// Runs one of the server's programs, as the server account when this process is root.
void RunServerProgram(const QString& name, const QStringList& arguments)
{
    QString program = PostgresProgram(name);
    QStringList args = arguments;
    if (RunningAsRoot()) {
        // As root, the program runs through runuser as the server account.
        args = QStringList{QStringLiteral("-u"), kServerAccount, QStringLiteral("--"), program} + args;
        program = QStringLiteral("runuser");
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(QDir::tempPath());
    process.start(program, args);
    // A timeout, a crash or a nonzero exit all fail, with the merged output in the message.
    if (!process.waitForFinished(kToolTimeoutMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        Fail(QStringLiteral("%1 failed: %2").arg(name, QString::fromLocal8Bit(process.readAll())));
}

void GiveToServerAccount(const QString& path)
{
    if (!RunningAsRoot())
        return;
    // As root the folder must belong to the server account, which has to exist.
    const passwd* account = getpwnam(kServerAccount.toLocal8Bit().constData());
    if (!account)
        Fail(QStringLiteral("there is no %1 account to run the server").arg(kServerAccount));
    if (chown(QFile::encodeName(path).constData(), account->pw_uid, account->pw_gid) != 0)
        Fail(QStringLiteral("cannot hand %1 to %2").arg(path, kServerAccount));
}

QString DataFolder(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("data"));
}

QString ReadyMark(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("ready"));
}

QSqlDatabase AdminConnection(const QString& folder)
{
    // The named connection is opened once and reused by every later admin call.
    if (QSqlDatabase::contains(kAdminConnection))
        return QSqlDatabase::database(kAdminConnection);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), kAdminConnection);
    // A host starting with a slash is taken by libpq as a socket folder, matching the -k option
    // the cluster is started with.
    db.setHostName(folder);
    db.setDatabaseName(QStringLiteral("postgres"));
    db.setUserName(TestServer::kTestUser);
    db.setConnectOptions(QStringLiteral("connect_timeout=5"));
    if (!db.open()) {
        const QString error = db.lastError().text();
        // The last handle is dropped before removeDatabase, which needs no connection copies still
        // alive.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(kAdminConnection);
        Fail(QStringLiteral("cannot connect to the cluster in %1: %2").arg(folder, error));
    }
    return db;
}

void CloseAdminConnection()
{
    if (!QSqlDatabase::contains(kAdminConnection))
        return;
    QSqlDatabase::database(kAdminConnection, false).close();
    QSqlDatabase::removeDatabase(kAdminConnection);
}

void RunAdmin(const QString& folder, const QString& sql)
{
    QSqlQuery query(AdminConnection(folder));
    if (!query.exec(sql))
        Fail(QStringLiteral("%1: %2").arg(sql, query.lastError().text()));
}

void WriteFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        Fail(QStringLiteral("cannot write %1").arg(path));
}

bool Answers(const QString& folder)
{
    try {
        // A failed connection is turned into false instead of an exception.
        AdminConnection(folder);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

}  // namespace

void TestServer::start(const QString& folder)
{
    // Any cluster left in the folder is stopped and the folder deleted before a new one is made.
    stop(folder);
    if (!QDir().mkpath(folder))
        Fail(QStringLiteral("cannot make %1").arg(folder));
    GiveToServerAccount(folder);
    RunServerProgram(QStringLiteral("initdb"),
                     {QStringLiteral("-D"), DataFolder(folder), QStringLiteral("-U"), kTestUser,
                      QStringLiteral("--auth=trust"), QStringLiteral("--encoding=UTF8"),
                      QStringLiteral("--locale=C.UTF-8"), QStringLiteral("--no-sync")});
    // The desk user must give its password; every other local user is trusted.
    WriteFile(QDir(DataFolder(folder)).filePath(QStringLiteral("pg_hba.conf")),
              QStringLiteral("local all %1 scram-sha-256\nlocal all all trust\n")
                  .arg(kPasswordUser)
                  .toUtf8());
    // pg_ctl waits up to 60 seconds for the server; with no listen addresses it is reached only
    // through the socket in the folder, and the durability settings are off for speed.
    RunServerProgram(
        QStringLiteral("pg_ctl"),
        {QStringLiteral("-D"), DataFolder(folder), QStringLiteral("-l"),
         QDir(folder).filePath(QStringLiteral("server.log")), QStringLiteral("-w"),
         QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("-o"),
         QStringLiteral("-k %1 -c listen_addresses='' -c fsync=off -c full_page_writes=off "
                        "-c synchronous_commit=off")
             .arg(folder),
         QStringLiteral("start")});

    RunAdmin(folder, QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'")
                         .arg(kPasswordUser, kPasswordUserPassword));
    RunAdmin(folder, QStringLiteral("CREATE DATABASE ") + kTemplateDatabase);
    {
        ServerAddress templateAddress;
        templateAddress.host = folder;
        templateAddress.database = kTemplateDatabase;
        templateAddress.user = kTestUser;
        const QString name = QStringLiteral("tovra_test_template");
        // The template is opened once in CreateIfMissing mode, so every database copied from it
        // starts as that mode left it.
        QSqlDatabase db = OpenServerDatabase(templateAddress, name, DbConnection::OpenMode::CreateIfMissing);
        db.close();
        // Dropping the handle before removeDatabase, as in AdminConnection.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    // The ready mark is written last, so shared() reuses only a cluster whose setup finished.
    WriteFile(ReadyMark(folder), "ready\n");
}

void TestServer::stop(const QString& folder)
{
    CloseAdminConnection();
    // Only a cluster with a postmaster.pid is stopped, in immediate mode; the folder is removed
    // either way.
    if (QFile::exists(QDir(DataFolder(folder)).filePath(QStringLiteral("postmaster.pid"))))
        RunServerProgram(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), DataFolder(folder),
                                                    QStringLiteral("-m"), QStringLiteral("immediate"),
                                                    QStringLiteral("-w"), QStringLiteral("stop")});
    QDir(folder).removeRecursively();
}

TestServer& TestServer::shared()
{
    // The static lambda runs once per process, at the first call.
    static TestServer* server = [] {
        const QString runFolder = QStringLiteral(TOVRA_TEST_SERVER_DIR);
        if (QFile::exists(ReadyMark(runFolder)) && Answers(runFolder))
            return new TestServer(runFolder);
        // The process id keeps the folders of test processes running at the same time apart.
        ownFolder = QDir(QDir::tempPath())
                        .filePath(QStringLiteral("tovra-server-%1").arg(QCoreApplication::applicationPid()));
        start(ownFolder);
        return new TestServer(ownFolder);
    }();
    return *server;
}

void TestServer::stopOwn()
{
    if (ownFolder.isEmpty())
        return;
    stop(ownFolder);
    ownFolder.clear();
}

QString TestServer::newDatabaseName()
{
    static int counter = 0;
    // The counter counts per process, and the process id keeps concurrent processes apart; process
    // 4242 makes tovra_t4242_1, then tovra_t4242_2.
    return QStringLiteral("tovra_t%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
}

ServerAddress TestServer::createClinicDatabase()
{
    const QString name = newDatabaseName();
    // Each clinic database is a copy of the prepared template.
    admin(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name, kTemplateDatabase));
    return address(name);
}

ServerAddress TestServer::createEmptyDatabase()
{
    const QString name = newDatabaseName();
    admin(QStringLiteral("CREATE DATABASE %1").arg(name));
    return address(name);
}

void TestServer::dropDatabase(const QString& name)
{
    // WITH (FORCE) ends sessions still connected; IF EXISTS makes a missing name no error.
    admin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
}

ServerAddress TestServer::address(const QString& database, const QString& user) const
{
    ServerAddress server;
    server.host = folder_;
    server.database = database;
    server.user = user;
    return server;
}

void TestServer::admin(const QString& sql)
{
    RunAdmin(folder_, sql);
}

}  // namespace tovra::test
