/*
 * Writes the chosen database location into the local database's settings through a separate, named
 * connection, so DbConnection stays on whichever database it holds. That connection opens only an
 * existing local database and is removed when writing ends, on success or throw.
 */
#include "app/login_location.h"

#include "app/home_folder.h"
#include "data/db_connection.h"
#include "data/db_error.h"
#include "data/schema.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace tovra {
namespace {

const QString kLocalConnection = QStringLiteral("tovra_local_settings");

/// A connection of its own to the local database, removed again when it goes.
class LocalDatabase {
public:
    LocalDatabase()
        : db_(DbConnection::openSeparate(LocalDatabasePath(), kLocalConnection,
                                         DbConnection::OpenMode::ExistingOnly))
    {
    }
    ~LocalDatabase()
    {
        // Qt keeps a connection and warns while any handle to it lives, so the handle is closed
        // and dropped before removeDatabase.
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(kLocalConnection);
    }
    // Copies are forbidden so that only one object removes the named connection.
    LocalDatabase(const LocalDatabase&) = delete;
    LocalDatabase& operator=(const LocalDatabase&) = delete;

    QSqlDatabase& db() { return db_; }

private:
    QSqlDatabase db_;
};

// Inserts the row, or overwrites setting_value when that settingid already exists, using SQLite's
// upsert.
void WriteLocalSetting(QSqlDatabase& db, int settingId, const QVariant& value)
{
    // Local databases made before the database server setting existed lack its row.
    DbConnection::execOn(db,
                         QStringLiteral("insert into settings(settingid, setting_value) values(?, ?) "
                                        "on conflict(settingid) do update "
                                        "set setting_value = excluded.setting_value"),
                         {settingId, value});
}

}  // namespace

void StoreDatabaseLocation(LocationMode mode, const QString& place)
{
    LocalDatabase local;
    QSqlDatabase& db = local.db();
    if (!db.transaction())
        throw DbError(db.lastError().text());
    try {
        // For kLocationLocal only the mode is written; the folder and connection rows keep what
        // they held.
        WriteLocalSetting(db, kSettingLocationMode, QString::number(mode));
        if (mode == kLocationServer)
            WriteLocalSetting(db, kSettingServerFolder, place);
        if (mode == kLocationDatabaseServer)
            WriteLocalSetting(db, kSettingServerConnection, place);
        if (!db.commit())
            throw DbError(db.lastError().text());
    } catch (...) {
        // Undoes whatever was written before the failure, then passes the error on.
        db.rollback();
        throw;
    }
}

}  // namespace tovra
