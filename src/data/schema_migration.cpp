// The steps that bring a database written by an older Tovra up to the current layout.

#include "data/appointment_times.h"
#include "data/db_connection.h"
#include "data/db_error.h"
#include "data/dialect.h"
#include "data/query_rows.h"
#include "data/schema.h"
#include "data/search_text.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace tovra {
namespace {

/// Writes every patient's search text.
void FillPatientSearch(QSqlDatabase& db)
{
    QSqlQuery patients =
        DbConnection::execOn(db, QStringLiteral("select patientid, patient_firstname, patient_lastname, "
                                                "patient_mobileno, patient_regno from patient_details"));
    QList<std::pair<qint64, QString>> texts;
    for (const QSqlQuery& row : QueryRows(patients))
        texts.append({row.value(0).toLongLong(),
                      PatientSearchText(row.value(1).toString(), row.value(2).toString(),
                                        row.value(3).toString(), row.value(4).toString())});
    QSqlQuery update(db);
    if (!update.prepare(QStringLiteral("update patient_details set patient_search = ? where patientid = ?")))
        throw DbError(update.lastError().text());
    for (const auto& [id, text] : std::as_const(texts)) {
        update.bindValue(0, text);
        update.bindValue(1, id);
        if (!update.exec())
            throw DbError(update.lastError().text());
    }
}

int StoredVersion(QSqlDatabase& db)
{
    QSqlQuery query = DbConnection::execOn(db, QStringLiteral("select version from schema_version"));
    return query.next() ? query.value(0).toInt() : 0;
}

/// Version 2: an appointment keeps its clock times beside its slot ids, and document
/// numbers are found in an index by length.
void UpgradeToVersion2(QSqlDatabase& db)
{
    DbConnection::execOn(db, QStringLiteral("alter table appointments add column app_start_time TEXT"));
    DbConnection::execOn(db, QStringLiteral("alter table appointments add column app_end_time TEXT"));
    FillAppointmentTimes(db);
    DbConnection::execOn(db,
                         QStringLiteral("create index if not exists patient_details_regno_length on patient_details "
                                        "(length(patient_regno), patient_regno)"));
    DbConnection::execOn(db, QStringLiteral("create index if not exists invoices_number_length on invoices "
                                            "(length(inv_number), inv_number)"));
}

/// Version 3: each login's screen sizes and column widths.
void UpgradeToVersion3(QSqlDatabase& db)
{
    DbConnection::execOn(db, QStringLiteral("create table screen_layouts (layout_login TEXT NOT NULL, "
                                            "layout_screen TEXT NOT NULL, layout_value TEXT NOT NULL, "
                                            "primary key (layout_login, layout_screen))"));
}

/// Version 4: visits found by patient and listed by time without sorting them.
void UpgradeToVersion4(QSqlDatabase& db)
{
    DbConnection::execOn(db, QStringLiteral("drop index if exists rx_patient"));
    DbConnection::execOn(db, QStringLiteral("create index rx_patient on rx (rx_patient, rx_visited_time)"));
    DbConnection::execOn(db, QStringLiteral("create index if not exists rx_visited on rx (rx_visited_time)"));
}

/// Version 5: the patient search column holds text the program folds by Unicode's rules,
/// instead of text the database lowers, which folds ASCII letters only.
void UpgradeToVersion5(QSqlDatabase& db)
{
    const bool onServer = EngineOf(db) == SqlEngine::Postgres;
    DbConnection::execOn(db, QStringLiteral("drop index if exists patient_details_name"));
    if (onServer)
        DbConnection::execOn(db, QStringLiteral("drop index if exists patient_details_search_trigrams"));
    DbConnection::execOn(db, QStringLiteral("alter table patient_details drop column patient_search"));
    DbConnection::execOn(db, QStringLiteral("alter table patient_details add column patient_search TEXT"));
    FillPatientSearch(db);
    DbConnection::execOn(db, QStringLiteral("create index patient_details_name on patient_details "
                                            "(patient_firstname, patient_lastname, patient_search)"));
    if (onServer)
        DbConnection::execOn(db, ServerPatientSearchIndex());
}

/// Version 6: the reminders find today's birthdays and the invoices that may still be owed
/// money without reading every patient and every paid invoice.
void UpgradeToVersion6(QSqlDatabase& db)
{
    DbConnection::execOn(db, QStringLiteral("create index if not exists patient_details_birthday on patient_details "
                                            "(substr(patient_dob, 6, 5))"));
    DbConnection::execOn(db, QStringLiteral("create index if not exists invoices_not_paid on invoices (inv_date) "
                                            "where inv_status is null or inv_status not in (1, 4)"));
}

/// Version 7: an invoice's lines and payments are summed from their invoice indexes alone,
/// which now hold the amounts, without reading the table rows.
void UpgradeToVersion7(QSqlDatabase& db)
{
    DbConnection::execOn(db, QStringLiteral("drop index if exists inv_treatments_invoice"));
    DbConnection::execOn(
        db, QStringLiteral("create index inv_treatments_invoice on inv_treatments (inv_id, inv_qty, inv_price)"));
    DbConnection::execOn(db, QStringLiteral("drop index if exists inv_payments_invoice"));
    DbConnection::execOn(db, QStringLiteral("create index inv_payments_invoice on inv_payments "
                                            "(inv_id, inv_pay_pat, inv_pay_ins)"));
}

/// Version 8: on the server, the type-ahead tests the search text of the name index without
/// reading the table (SQLite's index already serves it so).
void UpgradeToVersion8(QSqlDatabase& db)
{
    if (EngineOf(db) != SqlEngine::Postgres)
        return;
    DbConnection::execOn(db, QStringLiteral("drop index if exists patient_details_name"));
    DbConnection::execOn(db, ServerPatientNameIndex());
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
            if (version < 4)
                UpgradeToVersion4(db);
            if (version < 5)
                UpgradeToVersion5(db);
            if (version < 6)
                UpgradeToVersion6(db);
            if (version < 7)
                UpgradeToVersion7(db);
            if (version < 8)
                UpgradeToVersion8(db);
            if (version < kSchemaVersion)
                DbConnection::execOn(db, QStringLiteral("update schema_version set version = ?"), {kSchemaVersion});
            DbConnection::execOn(db, QStringLiteral("COMMIT"));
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
