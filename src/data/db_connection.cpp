#include "data/db_connection.h"

#include "data/db_error.h"
#include "data/dialect.h"
#include "data/schema.h"
#include "data/schema_version.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>

namespace tovra {
namespace {

const QString kMainConnection = QLatin1String(DbConnection::kConnectionName);

QString DescribeError(const QSqlError& error)
{
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    // The server's messages carry a severity, then the statement, a caret and the code on
    // lines of their own: the first line says what went wrong.
    return text.section(u'\n', 0, 0).remove(QRegularExpression(QStringLiteral("^ERROR:\\s+"))).trimmed();
}

QSqlQuery Run(QSqlDatabase db, const QString& sql, const QVariantList& binds = {})
{
    QSqlQuery query(db);
    // The server's driver loses the rest of a forward-only result when another query runs
    // meanwhile: there, every result is read in full.
    query.setForwardOnly(EngineOf(db) == SqlEngine::Sqlite);
    // The server prepares only queries, not statements such as BEGIN or CREATE.
    if (binds.isEmpty()) {
        if (!query.exec(sql))
            throw DbError(DescribeError(query.lastError()));
        return query;
    }
    if (!query.prepare(sql))
        throw DbError(DescribeError(query.lastError()));
    for (const QVariant& value : binds)
        query.addBindValue(value);
    if (!query.exec())
        throw DbError(DescribeError(query.lastError()));
    return query;
}

int PragmaInt(QSqlDatabase db, const QString& pragma)
{
    QSqlQuery query = Run(db, QStringLiteral("PRAGMA ") + pragma);
    return query.next() ? query.value(0).toInt() : 0;
}

bool IsEmptyDatabase(QSqlDatabase db)
{
    QSqlQuery query = Run(db, QStringLiteral("select count(*) from sqlite_master"));
    return query.next() && query.value(0).toInt() == 0;
}

/// Makes sure the freshly opened file is a usable clinic database: creates the tables in a
/// new one, migrates an older one and refuses everything else. Reading the header and
/// schema_version also makes SQLite reject files that are not databases at all; the full
/// integrity check is left to restore, as it reads the whole file.
void PrepareDatabase(QSqlDatabase db, const QString& filePath, bool isNewFile)
{
    const QString name = QDir::toNativeSeparators(filePath);
    int applicationId = 0;
    try {
        applicationId = PragmaInt(db, QStringLiteral("application_id"));
    } catch (const DbError& error) {
        throw DbError(QStringLiteral("The file %1 is not a Tovra database or is damaged (%2).")
                          .arg(name, error.message()));
    }
    if (isNewFile && applicationId == 0 && IsEmptyDatabase(db)) {
        CreateClinicDatabase(db);
        return;
    }
    if (applicationId != kApplicationId)
        throw DbError(QStringLiteral("The file %1 is not a Tovra database.").arg(name));
    CheckSchemaVersion(db, name);
}

}  // namespace

QSqlDatabase DbConnection::openSeparate(const QString& filePath, const QString& connectionName,
                                        OpenMode mode)
{
    const QFileInfo info(filePath);
    const bool exists = info.exists();
    if (!exists && mode == OpenMode::ExistingOnly)
        throw DbError(QStringLiteral("The database %1 does not exist.")
                          .arg(QDir::toNativeSeparators(filePath)));
    if (!info.dir().exists())
        throw DbError(QStringLiteral("The folder %1 does not exist.")
                          .arg(QDir::toNativeSeparators(info.absolutePath())));

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(filePath);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    try {
        if (!db.open())
            throw DbError(QStringLiteral("The database %1 cannot be opened: %2")
                              .arg(QDir::toNativeSeparators(filePath), DescribeError(db.lastError())));
        Run(db, QStringLiteral("PRAGMA cache_size = -%1").arg(kCacheKiB));
        PrepareDatabase(db, filePath,
                        !exists || (info.size() == 0 && mode == OpenMode::CreateIfMissing));
    } catch (...) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        if (!exists)
            QFile::remove(filePath);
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
    const QVariant handle = database().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DbError(QStringLiteral("The database is not a SQLite database."));
    sqlite3* db = *static_cast<sqlite3* const*>(handle.constData());
    if (!db)
        throw DbError(QStringLiteral("The database is not open."));
    return db;
}

QSqlQuery DbConnection::exec(const QString& sql, const QVariantList& binds)
{
    return Run(database(), sql, binds);
}

QSqlQuery DbConnection::execOn(const QSqlDatabase& db, const QString& sql, const QVariantList& binds)
{
    return Run(db, sql, binds);
}

QVariant DbConnection::scalar(const QString& sql, const QVariantList& binds)
{
    QSqlQuery query = exec(sql, binds);
    return query.next() ? query.value(0) : QVariant();
}

}  // namespace tovra
