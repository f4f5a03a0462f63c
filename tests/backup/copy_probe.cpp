/*
 * Helpers for the backup tests. They fill the database with a numbered probe table, run read-only
 * queries on any SQLite file through a short-lived Qt connection, and check that a copy is sound.
 * A Writer appends rows through its own SQLite connection, apart from the program's.
 */
#include "backup/copy_probe.h"

#include "data/db_connection.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace tovra::test {

void CreateProbeTable(int rows)
{
    DbConnection::exec(QStringLiteral("create table probe(n integer primary key, filler text)"));
    // Numbers rows 1 to rows with a recursive query; each filler is 150 random bytes written as
    // 300 hex characters.
    DbConnection::exec(QStringLiteral("with recursive r(n) as (select 1 union all select n + 1 from r where n < ?)"
                                      " insert into probe select n, hex(randomblob(150)) from r"),
                       {rows});
}

QStringList ReadFile(const QString& path, const QString& sql)
{
    QStringList values;
    {
        // Because the connection name is fixed, calls must not overlap; the inner scope drops the
        // handle before removeDatabase.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        EXPECT_TRUE(db.open());
        QSqlQuery query(db);
        EXPECT_TRUE(query.exec(sql)) << sql.toStdString();
        while (query.next())
            values << query.value(0).toString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("probe"));
    return values;
}

void ExpectSoundCopy(const QString& path)
{
    EXPECT_EQ(ReadFile(path, QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
    // Rows start at 1 and each append takes max(n) + 1, so a count equal to the largest n means no
    // row is missing.
    EXPECT_EQ(ReadFile(path, QStringLiteral("select count(*) = max(n) from probe")), QStringList{"1"});
}

Writer::Writer(const QString& path)
{
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    // Uses the program's busy timeout, so a locked database makes the writer wait instead of
    // failing at once.
    sqlite3_busy_timeout(db_, DbConnection::kBusyTimeoutMs);
}

Writer::~Writer()
{
    sqlite3_close(db_);
}

bool Writer::append()
{
    // Returns false when the insert fails, for example after the busy timeout; callers count only
    // successes.
    return sqlite3_exec(db_, "insert into probe(n, filler) select max(n) + 1, hex(randomblob(150)) from probe",
                        nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace tovra::test
