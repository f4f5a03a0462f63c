// The steps that bring a database written by an older Tovra up to the current layout.

#include "data/appointment_times.h"
#include "data/db_error.h"
#include "data/dialect.h"
#include "data/exec_on.h"
#include "data/schema.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace tovra {
namespace {

int StoredVersion(QSqlDatabase& db)
{
    QSqlQuery query = ExecOn(db, QStringLiteral("select version from schema_version"));
    return query.next() ? query.value(0).toInt() : 0;
}

/// Version 2: an appointment keeps its clock times beside its slot ids, and document
/// numbers are found in an index by length.
void UpgradeToVersion2(QSqlDatabase& db)
{
    ExecOn(db, QStringLiteral("alter table appointments add column app_start_time TEXT"));
    ExecOn(db, QStringLiteral("alter table appointments add column app_end_time TEXT"));
    FillAppointmentTimes(db);
    ExecOn(db, QStringLiteral("create index if not exists patient_details_regno_length on patient_details "
                            "(length(patient_regno), patient_regno)"));
    ExecOn(db, QStringLiteral("create index if not exists invoices_number_length on invoices "
                            "(length(inv_number), inv_number)"));
}

/// Version 3: each login's screen sizes and column widths.
void UpgradeToVersion3(QSqlDatabase& db)
{
    ExecOn(db, QStringLiteral("create table screen_layouts (layout_login TEXT NOT NULL, "
                            "layout_screen TEXT NOT NULL, layout_value TEXT NOT NULL, "
                            "primary key (layout_login, layout_screen))"));
}

}  // namespace

void MigrateClinicDatabase(QSqlDatabase& db, int fromVersion)
{
    if (fromVersion < 1 || fromVersion > kSchemaVersion)
        throw DbError(QStringLiteral("The database has the unknown layout version %1 and "
                                     "cannot be used.")
                          .arg(fromVersion));
    if (fromVersion == kSchemaVersion)
        return;
    try {
        BeginWriteTransactionOn(db);
        try {
            // Another PC may have brought the database up to date while this one waited.
            const int version = StoredVersion(db);
            if (version < 2)
                UpgradeToVersion2(db);
            if (version < 3)
                UpgradeToVersion3(db);
            if (version < kSchemaVersion)
                ExecOn(db, QStringLiteral("update schema_version set version = ?"), {kSchemaVersion});
            ExecOn(db, QStringLiteral("COMMIT"));
        } catch (...) {
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            throw;
        }
    } catch (const DbError& error) {
        throw DbError(QStringLiteral("The database could not be brought up to this version of "
                                     "Tovra: %1")
                          .arg(error.message()));
    }
}

}  // namespace tovra
