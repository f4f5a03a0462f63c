// Damaged and foreign database files, at start and at login: each is refused with its own
// message, naming the file, and left exactly as it was.

#include "support/clinic_test.h"

#include "app/globals.h"
#include "app/home_folder.h"
#include "app/screen_registry.h"
#include "app/startup.h"
#include "data/database_failure.h"
#include "data/db_connection.h"
#include "data/db_error.h"
#include "data/schema.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <map>

namespace tovra::test {
namespace {

// A failing ASSERT here leaves only this helper, not the calling test. The file is closed when
// `file` goes out of scope.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

/// Runs statements on a database file without any of the program's checks.
void RunOn(const QString& path, const QStringList& statements)
{
    {
        // The connection has its own name, "raw", so it does not touch the program's connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        // The loop stops at the first statement that fails and names it.
        for (const QString& statement : statements)
            ASSERT_TRUE(QSqlQuery(db).exec(statement)) << statement.toStdString();
        // The inner scope ends the last handle to the connection before removeDatabase below,
        // which Qt requires for a connection to be removed while none of its handles are alive.
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
}

/// Every file and folder under `folder` with its bytes and permissions.
std::map<QString, QByteArray> Snapshot(const QString& folder)
{
    // Each path maps to its permissions as a number, followed by its bytes for a readable file. A
    // folder has only its permissions.
    std::map<QString, QByteArray> entries;
    // Hidden entries are included, so any extra file left next to the database shows up as a
    // difference.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        QByteArray content = QByteArray::number(int(file.permissions()));
        if (QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly))
            content += file.readAll();
        entries[path] = content;
    }
    return entries;
}

// name labels failures, make builds the bad file at the given path, and message gives the text
// expected for that path.
struct BadFile {
    const char* name;
    std::function<void(const QString& path)> make;
    std::function<QString(const QString& path)> message;
};

class BadFilesTest : public ClinicTest {
protected:
    static void CopyTemplate(const QString& path)
    {
        ASSERT_TRUE(QFile::copy(TemplateDatabase(), path));
        // The copy is made owner read-write so that the later steps, truncating it or running
        // statements on it, can write to it.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }

    static std::vector<BadFile> BadFiles()
    {
        return {
            {"empty", [](const QString& path) { Write(path, {}); }, EmptyDatabaseMessage},
            {"text", [](const QString& path) { Write(path, "Patients to call back on Monday\n"); },
             DamagedDatabaseMessage},
            {"truncated",
             [](const QString& path) {
                 CopyTemplate(path);
                 QFile file(path);
                 // Half the template's size cuts the file part-way through.
                 ASSERT_TRUE(file.resize(file.size() / 2));
             },
             DamagedDatabaseMessage},
            {"foreign SQLite", [](const QString& path) { RunOn(path, {"create table notes (line text)"}); },
             ForeignDatabaseMessage},
            {"no version table",
             [](const QString& path) {
                 CopyTemplate(path);
                 RunOn(path, {"drop table schema_version"});
             },
             DamagedDatabaseMessage},
            {"newer version",
             [](const QString& path) {
                 CopyTemplate(path);
                 // The stored version is one above kSchemaVersion. The expected message names both
                 // the file's version and the program's own.
                 RunOn(path, {QStringLiteral("update schema_version set version = %1").arg(kSchemaVersion + 1)});
             },
             [](const QString& path) { return NewerDatabaseMessage(path, kSchemaVersion + 1, kSchemaVersion); }},
            {"read-only",
             [](const QString& path) {
                 CopyTemplate(path);
                 // Read permission only, for every class of user.
                 QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
             },
             ReadOnlyDatabaseMessage},
            {"a folder",
             [](const QString& path) {
                 ASSERT_TRUE(QDir().mkpath(path));
                 // A file inside the folder lets the snapshot show that its contents were left
                 // alone too.
                 Write(QDir(path).filePath("inside.txt"), "kept");
             },
             FolderInsteadOfDatabaseMessage},
        };
    }
};

TEST_F(BadFilesTest, RefusedAtStartAndLeftAsTheyWere)
{
    // The program's own connection is closed, so the test can check that StartUp leaves none open.
    DbConnection::close();
    for (const BadFile& bad : BadFiles()) {
        // Each case gets a new home folder, with the database at Database/clinic.mdb inside it.
        QTemporaryDir home;
        const QString database = QDir(home.path()).filePath("Database/clinic.mdb");
        ASSERT_TRUE(QDir().mkpath(QFileInfo(database).path()));
        bad.make(database);
        const QString folder = QFileInfo(database).path();
        const auto before = Snapshot(folder);
        try {
            // StartUp must throw DbError. Reaching the next line means a bad file was opened.
            StartUp(home.path());
            ADD_FAILURE() << bad.name << ": opened";
        } catch (const DbError& error) {
            EXPECT_EQ(error.message(), bad.message(database)) << bad.name;
        }
        // An equal snapshot means nothing was created, changed, removed or given other permissions
        // in the database's folder.
        EXPECT_EQ(Snapshot(folder), before) << bad.name;
        EXPECT_FALSE(DbConnection::isOpen()) << bad.name;
    }
}

TEST_F(BadFilesTest, RefusedAtLoginAndLeftAsTheyWere)
{
    WriteSetting(kSettingLocationMode, "2");
    for (const BadFile& bad : BadFiles()) {
        QTemporaryDir server;
        const QString database = QDir(server.path()).filePath(kDatabaseFileName);
        bad.make(database);
        // Each case points the server-folder setting at its own temporary folder, and the expected
        // message names the file there.
        WriteSetting(kSettingServerFolder, server.path());
        const auto before = Snapshot(server.path());
        prompts().clear();
        // Creating the login screen is what makes it look at the database. Its refusal arrives as
        // the last prompt message.
        std::unique_ptr<QWidget> login(CreateScreen(QStringLiteral("frmlogin")));
        EXPECT_EQ(prompts().lastMessage(), bad.message(database)) << bad.name;
        EXPECT_EQ(Snapshot(server.path()), before) << bad.name;
        EXPECT_FALSE(DbConnection::isOpen()) << bad.name;
        login.reset();
        // The local database is opened again before the next case, since the refused login left no
        // connection open.
        DbConnection::open(LocalDatabasePath(), DbConnection::OpenMode::ExistingOnly);
    }
}

}  // namespace
}  // namespace tovra::test
