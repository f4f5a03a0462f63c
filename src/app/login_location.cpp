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
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(kLocalConnection);
    }
    LocalDatabase(const LocalDatabase&) = delete;
    LocalDatabase& operator=(const LocalDatabase&) = delete;

    QSqlDatabase& db() { return db_; }

private:
    QSqlDatabase db_;
};

void WriteLocalSetting(QSqlDatabase& db, int settingId, const QVariant& value)
{
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("update settings set setting_value = ? where settingid = ?")))
        throw DbError(query.lastError().text());
    query.addBindValue(value);
    query.addBindValue(settingId);
    if (!query.exec())
        throw DbError(query.lastError().text());
}

}  // namespace

void StoreDatabaseLocation(LocationMode mode, const QString& serverFolder)
{
    LocalDatabase local;
    QSqlDatabase& db = local.db();
    if (!db.transaction())
        throw DbError(db.lastError().text());
    try {
        WriteLocalSetting(db, kSettingLocationMode, QString::number(mode));
        if (mode == kLocationServer)
            WriteLocalSetting(db, kSettingServerFolder, serverFolder);
        if (!db.commit())
            throw DbError(db.lastError().text());
    } catch (...) {
        db.rollback();
        throw;
    }
}

}  // namespace tovra
