/*
 * Reads and writes the clinic's setup row and copies it into the Clinic globals. ReadClinicSetup
 * selects seventeen columns in the order of ClinicSetup's fields. Values lists the sixteen
 * writable fields in the same order as the update and insert placeholders, so these three lists
 * must change together. SaveClinicSetup checks the hours before writing, then writes the row and
 * rebuilds the timings in one transaction. LoadClinicGlobals reads the row and fills the globals,
 * falling back to empty values when there is none.
 */
#include "app/clinic_setup_data.h"

#include "app/globals.h"
#include "app/time_slots.h"
#include "data/db_connection.h"
#include "data/query_rows.h"
#include "data/transaction.h"

#include <QSqlQuery>

namespace tovra {
namespace {

QVariantList Values(const ClinicSetup& setup)
{
    // Follows the placeholder order of both statements in SaveClinicSetup exactly. showReminder is
    // left out, so an update keeps setup_show_reminder as stored.
    return {setup.clinic,
            setup.email,
            setup.phone,
            setup.state,
            setup.fax,
            setup.city,
            setup.country,
            setup.address,
            setup.zip,
            setup.clinicStart,
            setup.clinicEnd,
            setup.consultation,
            setup.patientFileNoMode,
            setup.patientFilePrefix,
            setup.invoiceNoMode,
            setup.invoicePrefix};
}

}  // namespace

std::optional<ClinicSetup> ReadClinicSetup()
{
    QSqlQuery query = DbConnection::exec(QStringLiteral(
        "select setup_clinic, setup_email, setup_phone, setup_state, setup_fax, setup_city,"
        " setup_country, setup_address, setup_zip, setup_clinic_start, setup_clinic_end,"
        " setup_consultation, setup_patient_file_no, setup_patient_file_prefix,"
        " setup_invoice_file_no, setup_invoice_file_prefix, setup_show_reminder from setup"));
    // Only the first row is read; no row gives nullopt.
    if (!NextRow(query))
        return std::nullopt;
    const auto text = [&](int column) { return query.value(column).toString(); };
    const auto number = [&](int column) { return query.value(column).toInt(); };
    // Positional: column 16 equal to 1 becomes showReminder, and any other value becomes false.
    return ClinicSetup{text(0),    text(1),    text(2),    text(3),    text(4),   text(5),
                       text(6),    text(7),    text(8),    number(9),  number(10), number(11),
                       number(12), text(13),   number(14), text(15),   number(16) == 1};
}

void SaveClinicSetup(const ClinicSetup& setup)
{
    // Refuses hours the board cannot hold before anything is written.
    BuildTimeSlots(setup.clinicStart, setup.clinicEnd, setup.consultation);

    // The row write and RebuildTimings both run inside this transaction and only commit at the
    // end, which is what the header's "nothing written" on failure relies on.
    Transaction transaction;
    // The update has no where clause and rewrites every row. The table is expected to hold at most
    // the one row.
    if (DbConnection::scalar(QStringLiteral("select count(*) from setup")).toInt() > 0) {
        DbConnection::exec(
            QStringLiteral("update setup set setup_clinic = ?, setup_email = ?, setup_phone = ?,"
                           " setup_state = ?, setup_fax = ?, setup_city = ?, setup_country = ?,"
                           " setup_address = ?, setup_zip = ?, setup_clinic_start = ?,"
                           " setup_clinic_end = ?, setup_consultation = ?,"
                           " setup_patient_file_no = ?, setup_patient_file_prefix = ?,"
                           " setup_invoice_file_no = ?, setup_invoice_file_prefix = ?"),
            Values(setup));
    } else {
        DbConnection::exec(
            QStringLiteral("insert into setup(setup_clinic, setup_email, setup_phone, setup_state,"
                           " setup_fax, setup_city, setup_country, setup_address, setup_zip,"
                           " setup_clinic_start, setup_clinic_end, setup_consultation,"
                           " setup_patient_file_no, setup_patient_file_prefix,"
                           " setup_invoice_file_no, setup_invoice_file_prefix)"
                           " values(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            Values(setup));
    }
    // Runs after the row is written and before the commit, so the hours and the board's times are
    // committed together.
    RebuildTimings(setup.clinicStart, setup.clinicEnd, setup.consultation);
    transaction.commit();
}

void ApplyClinicGlobals(const ClinicSetup& setup)
{
    Clinic.ClinicName = setup.clinic;
    Clinic.PatientFileNoMode = setup.patientFileNoMode;
    Clinic.PatientFileNoPrefix = setup.patientFilePrefix;
    Clinic.InvoiceNoMode = setup.invoiceNoMode;
    Clinic.InvoiceNoPrefix = setup.invoicePrefix;
}

bool LoadClinicGlobals()
{
    const std::optional<ClinicSetup> setup = ReadClinicSetup();
    ClinicSetup none;
    // Without a row, both numbering modes become 0 instead of ClinicSetup's automatic default, and
    // the texts stay empty.
    none.patientFileNoMode = 0;
    none.invoiceNoMode = 0;
    ApplyClinicGlobals(setup.value_or(none));
    // False without a row, and otherwise the stored flag.
    Clinic.ShowReminderAtStart = setup && setup->showReminder;
    return setup.has_value();
}

}  // namespace tovra
