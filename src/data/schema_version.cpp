#include "data/schema_version.h"

#include "data/db_connection.h"
#include "data/db_error.h"
#include "data/schema.h"

#include <QSqlQuery>

namespace tovra {

void CheckSchemaVersion(QSqlDatabase& db, const QString& name)
{
    QSqlQuery version = DbConnection::execOn(db, QStringLiteral("select version from schema_version"));
    const int databaseVersion = version.next() ? version.value(0).toInt() : 0;
    if (databaseVersion > kSchemaVersion)
        throw DbError(QStringLiteral("The database %1 was made by a newer version of Tovra "
                                     "(database version %2, this program reads up to %3). "
                                     "Please install the newer version.")
                          .arg(name)
                          .arg(databaseVersion)
                          .arg(kSchemaVersion));
    if (databaseVersion < kSchemaVersion)
        MigrateClinicDatabase(db, databaseVersion);
}

}  // namespace tovra
