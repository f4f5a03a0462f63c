#include "data/db_connection.h"

#include "data/database_failure.h"
#include "data/db_error.h"
#include "data/dialect.h"
#include "data/query_rows.h"
#include "data/schema.h"
#include "data/schema_version.h"
#include "data/server_connection.h"
#include "data/side_read.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDriver>
#include <QSqlError>
#include <sqlite3.h>

namespace tovra {
namespace {

const QString kMainConnection = QLatin1String(DbConnection::kConnectionName);

enum class Reading { AsTheEngineAllows, RowByRow };

QSqlQuery Run(QSqlDatabase db, const QString& sql, const QVariantList& binds = {},
              Reading reading = Reading::AsTheEngineAllows)
{
    QSqlQuery query(db);
    // The server's driver loses the rest of a forward-only result when another query runs
    // meanwhile: there, every result is read in full unless nothing else runs meanwhile.
    query.setForwardOnly(reading == Reading::RowByRow || EngineOf(db) == SqlEngine::Sqlite);
    // The server prepares only queries, not statements such as BEGIN or CREATE.
    if (binds.isEmpty()) {
        if (!query.exec(sql))
            throw DatabaseFailure(query.lastError(), db.driver());
        return query;
    }
    if (!query.prepare(sql))
        throw DatabaseFailure(query.lastError(), db.driver());
    for (const QVariant& value : binds)
        query.addBindValue(value);
    if (!query.exec())
        throw DatabaseFailure(query.lastError(), db.driver());
    return query;
}

int PragmaInt(QSqlDatabase db, const QString& pragma)
{
    QSqlQuery query = Run(db, QStringLiteral("PRAGMA ") + pragma);
    return NextRow(query) ? query.value(0).toInt() : 0;
}

/// Refuses what SQLite would open but the clinic cannot use: a folder, an empty file left
/// by a failed copy, a file or folder it cannot write to (every save would fail).
void CheckFileBeforeOpening(const QFileInfo& file)
{
    const QString path = file.filePath();
    if (file.isDir())
        throw DbError(FolderInsteadOfDatabaseMessage(path));
    if (file.size() == 0)
        throw DbError(EmptyDatabaseMessage(path));
    // No write permission bit at all is the read-only mark, even for a user (root) whom
    // the system would let write anyway.
    constexpr auto kAnyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (!file.isWritable() || !(file.permissions() & kAnyWrite))
        throw DbError(ReadOnlyDatabaseMessage(path));
    // The rollback journal is written beside the database.
    if (!QFileInfo(file.absolutePath()).isWritable())
        throw DbError(ReadOnlyFolderMessage(path));
}

/// Makes sure the freshly opened file is a usable clinic database: migrates an older one
/// and refuses everything else. Reading the header and schema_version also makes SQLite
/// reject files that are not databases at all, or whose header or schema is damaged; the
/// full integrity check is left to restore, as it reads the whole file.
void CheckClinicDatabase(QSqlDatabase db, const QString& filePath)
{
    // A file on a read-only disk or share opens, but only for reading.
    if (sqlite3* handle = SqliteHandleOf(db.driver()); handle && sqlite3_db_readonly(handle, "main") == 1)
        throw DbError(ReadOnlyDatabaseMessage(filePath));
    if (PragmaInt(db, QStringLiteral("application_id")) != kApplicationId)
        throw DbError(ForeignDatabaseMessage(filePath));
    CheckSchemaVersion(db, filePath);
}

QSqlDatabase AddConnection(const QString& filePath, const QString& connectionName)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(filePath);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(DbConnection::kBusyTimeoutMs));
    return db;
}

void RemoveConnection(QSqlDatabase& db, const QString& connectionName)
{
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName);
}

/// Makes a new clinic database at `filePath`. It is built in a file beside it and moved into
/// place only when complete, so an interrupted start never leaves an empty or half-made
/// clinic.mdb behind. When another PC made one meanwhile, that one stays.
void CreateDatabaseFile(const QString& filePath, const QString& connectionName)
{
    const QString building =
        QStringLiteral("%1.new-%2").arg(filePath).arg(QRandomGenerator::global()->generate64(), 0, 16);
    const QString creating = connectionName + QStringLiteral("_new");
    QSqlDatabase db = AddConnection(building, creating);
    try {
        if (!db.open())
            throw DatabaseFailure(db.lastError(), filePath);
        CreateClinicDatabase(db);
    } catch (...) {
        RemoveConnection(db, creating);
        QFile::remove(building);
        throw;
    }
    RemoveConnection(db, creating);
    // Never replaces a file: when another PC made one meanwhile, that one stays.
    const bool moved = QFile::rename(building, filePath);
    QFile::remove(building);
    if (!moved && !QFileInfo::exists(filePath))
        throw DbError(QStringLiteral("The database %1 cannot be made in its folder.")
                          .arg(QDir::toNativeSeparators(filePath)));
}

}  // namespace

QSqlDatabase DbConnection::openSeparate(const QString& filePath, const QString& connectionName,
                                        OpenMode mode)
{
    const QFileInfo folder(QFileInfo(filePath).absolutePath());
    if (!QFileInfo::exists(filePath)) {
        if (mode == OpenMode::ExistingOnly)
            throw DbError(MissingDatabaseMessage(filePath));
        if (!folder.isDir())
            throw DbError(QStringLiteral("The folder %1 does not exist.")
                              .arg(QDir::toNativeSeparators(folder.filePath())));
        CreateDatabaseFile(filePath, connectionName);
    }
    CheckFileBeforeOpening(QFileInfo(filePath));

    QSqlDatabase db = AddConnection(filePath, connectionName);
    try {
        if (!db.open())
            throw DatabaseFailure(db.lastError(), filePath);
        Run(db, QStringLiteral("PRAGMA cache_size = -%1").arg(kCacheKiB));
        CheckClinicDatabase(db, filePath);
    } catch (...) {
        RemoveConnection(db, connectionName);
        throw;
    }
    return db;
}

QSqlDatabase DbConnection::openBeside(const QString& connectionName)
{
    QSqlDatabase db = QSqlDatabase::cloneDatabase(kMainConnection, connectionName);
    try {
        if (!db.open())
            throw DatabaseFailure(db.lastError(), db.driver());
        if (EngineOf(db) == SqlEngine::Sqlite)
            Run(db, QStringLiteral("PRAGMA cache_size = -%1").arg(kCacheKiB));
        else
            ApplyServerSessionSettings(db);
    } catch (...) {
        RemoveConnection(db, connectionName);
        throw;
    }
    return db;
}

void DbConnection::open(const QString& filePath, OpenMode mode)
{
    close();
    openSeparate(filePath, kMainConnection, mode);
}

void DbConnection::close()
{
    CloseSideConnection();
    if (!QSqlDatabase::contains(kMainConnection))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(kMainConnection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(kMainConnection);
}

bool DbConnection::isOpen()
{
    return QSqlDatabase::contains(kMainConnection) &&
           QSqlDatabase::database(kMainConnection, false).isOpen();
}

QString DbConnection::filePath()
{
    return isOpen() ? database().databaseName() : QString();
}

QSqlDatabase DbConnection::database()
{
    if (!QSqlDatabase::contains(kMainConnection))
        throw DbError(QStringLiteral("The database is not open."));
    return QSqlDatabase::database(kMainConnection, false);
}

sqlite3* DbConnection::sqliteHandle()
{
    sqlite3* db = SqliteHandleOf(database().driver());
    if (!db)
        throw DbError(QStringLiteral("The database is not an open SQLite database."));
    return db;
}

sqlite3* SqliteHandleOf(const QSqlDriver* driver)
{
    const QVariant handle = driver ? driver->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

QSqlQuery DbConnection::exec(const QString& sql, const QVariantList& binds)
{
    return Run(database(), sql, binds);
}

QSqlQuery DbConnection::execOn(const QSqlDatabase& db, const QString& sql, const QVariantList& binds)
{
    return Run(db, sql, binds);
}

QSqlQuery DbConnection::streamOn(const QSqlDatabase& db, const QString& sql, const QVariantList& binds)
{
    return Run(db, sql, binds, Reading::RowByRow);
}

QVariant DbConnection::scalar(const QString& sql, const QVariantList& binds)
{
    QSqlQuery query = exec(sql, binds);
    return NextRow(query) ? query.value(0) : QVariant();
}

}  // namespace tovra
