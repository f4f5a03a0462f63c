/*
 * Reads the one version row of an open clinic database: a failed read or a version below 1 is
 * reported as damaged, one above kSchemaVersion as made by a newer program, and an older one is
 * migrated in place.
 */
#include "data/schema_version.h"

#include "data/database_failure.h"
#include "data/db_connection.h"
#include "data/db_error.h"
#include "data/query_rows.h"
#include "data/schema.h"

#include <QSqlQuery>

namespace tovra {

void CheckSchemaVersion(QSqlDatabase& db, const QString& name)
{
    int databaseVersion = 0;
    try {
        QSqlQuery version = DbConnection::execOn(db, QStringLiteral("select version from schema_version"));
        // An empty table reads as 0, which the check below reports as damaged.
        databaseVersion = NextRow(version) ? version.value(0).toInt() : 0;
    } catch (const DbError&) {
        throw DbError(DamagedDatabaseMessage(name));
    }
    if (databaseVersion < 1)
        throw DbError(DamagedDatabaseMessage(name));
    if (databaseVersion > kSchemaVersion)
        throw DbError(NewerDatabaseMessage(name, databaseVersion, kSchemaVersion));
    if (databaseVersion < kSchemaVersion)
        MigrateClinicDatabase(db, databaseVersion);
}

}  // namespace tovra
