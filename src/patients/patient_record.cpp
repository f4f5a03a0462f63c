/*
 * Reads and writes a patient's file in patient_details, with the ticked diseases kept in
 * patient_diseases. kColumns, PatientValues and PatientFromRow must list the columns in the same
 * order, because statements are built by joining kColumns and values are bound and read by
 * position. Writes run inside Transaction objects, so a patient row and its disease rows are
 * stored together. PatientRowWriter prepares its insert once, so one writer can insert many rows,
 * and new ids come from NewPatientId.
 */
#include "patients/patient_record.h"

#include "data/db_connection.h"
#include "data/db_error.h"
#include "data/formats.h"
#include "data/keys.h"
#include "data/query_rows.h"
#include "data/references.h"
#include "data/search_text.h"
#include "data/transaction.h"
#include "patients/patient_ids.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace tovra {
namespace {

/// The stored columns of a patient's file, in the order of PatientValues.
const QStringList kColumns = {
    QStringLiteral("patient_firstname"), QStringLiteral("patient_lastname"),
    QStringLiteral("patient_regno"), QStringLiteral("patient_doctor"),
    QStringLiteral("patient_insurance"), QStringLiteral("patient_dob"),
    QStringLiteral("patient_nationality"), QStringLiteral("patient_mobileno"),
    QStringLiteral("patient_phoneno"), QStringLiteral("patient_fax"),
    QStringLiteral("patient_email"), QStringLiteral("patient_address"),
    QStringLiteral("patient_zip"), QStringLiteral("patient_city"),
    QStringLiteral("patient_sex"), QStringLiteral("patient_country"),
    QStringLiteral("patient_comments"), QStringLiteral("patient_title"),
    QStringLiteral("patient_insurance_no"), QStringLiteral("patient_state"),
    QStringLiteral("patient_reference"), QStringLiteral("patient_employer"),
    QStringLiteral("patient_emp_occupation"), QStringLiteral("patient_emp_phone"),
    QStringLiteral("patient_emp_address"), QStringLiteral("patient_emp_zip"),
    QStringLiteral("patient_emp_city"), QStringLiteral("patient_image"),
    QStringLiteral("patient_search"),
};

QVariantList PatientValues(const PatientRecord& p)
{
    // The last value is the search text built from name, mobile and file number; it is recomputed
    // on every insert and update, so patient_search follows those fields.
    return {p.firstName,       p.lastName,    p.fileNo,       p.doctor,
            p.insurance,       DbDate(p.dateOfBirth),         p.nationality,
            p.mobile,          p.phone,       p.fax,          p.email,
            p.address,         p.zip,         p.city,         p.sex,
            p.country,         p.medication,  p.title,        p.insuranceNo,
            p.state,           p.referral,    p.employer,     p.occupation,
            p.employerPhone,   p.employerAddress,             p.employerZip,
            p.employerCity,    p.photo,
            PatientSearchText(p.firstName, p.lastName, p.mobile, p.fileNo)};
}

PatientRecord PatientFromRow(const QSqlQuery& row)
{
    int column = 0;
    // Each call reads the next column, so the reads below must follow kColumns' order;
    // patient_search, the last column, is selected but never read back.
    const auto text = [&] { return row.value(column++).toString(); };
    const auto code = [&] { return row.value(column++).toLongLong(); };
    PatientRecord p;
    p.firstName = text();
    p.lastName = text();
    p.fileNo = text();
    p.doctor = code();
    p.insurance = code();
    const QVariant dob = row.value(column++);
    // A NULL date of birth reads as today, so the record always carries a date.
    p.dateOfBirth = dob.isNull() ? QDate::currentDate() : DateFromDb(dob);
    p.nationality = code();
    p.mobile = text();
    p.phone = text();
    p.fax = text();
    p.email = text();
    p.address = text();
    p.zip = text();
    p.city = text();
    p.sex = code();
    p.country = code();
    p.medication = text();
    p.title = code();
    p.insuranceNo = text();
    p.state = text();
    p.referral = code();
    p.employer = text();
    p.occupation = text();
    p.employerPhone = text();
    p.employerAddress = text();
    p.employerZip = text();
    p.employerCity = text();
    p.photo = text();
    return p;
}

/// A patient with no disease ticked keeps one row with disease 0.
void WriteDiseases(qint64 patientId, const QList<qint64>& diseases)
{
    // All of the patient's disease rows are deleted first, so saving with fewer diseases ticked
    // drops the rest.
    DbConnection::exec(QStringLiteral("delete from patient_diseases where patientid = ?"),
                       {patientId});
    const QList<qint64> rows = diseases.isEmpty() ? QList<qint64>{0} : diseases;
    for (const qint64 disease : rows)
        DbConnection::exec(QStringLiteral("insert into patient_diseases(patient_diseaseid, "
                                          "patientid, diseaseid) values(?, ?, ?)"),
                           {NextId(QStringLiteral("patient_diseases"),
                                   QStringLiteral("patient_diseaseid")),
                            patientId, disease});
}

/// The database's own words for a failed statement, as DbConnection reports them.
DbError StatementError(const QSqlQuery& statement)
{
    const QSqlError error = statement.lastError();
    // Uses the database's own message and falls back to Qt's text when the driver gives none.
    return DbError((error.databaseText().isEmpty() ? error.text() : error.databaseText()).trimmed());
}

bool RowExists(const QString& sql, const QVariantList& binds)
{
    return DbConnection::scalar(sql, binds).isValid();
}

}  // namespace

std::optional<PatientRecord> ReadPatient(qint64 patientId)
{
    QSqlQuery row = DbConnection::exec(
        QStringLiteral("select %1 from patient_details where patientid = ?").arg(kColumns.join(u',')),
        {patientId});
    if (!NextRow(row))
        return std::nullopt;
    PatientRecord patient = PatientFromRow(row);
    QSqlQuery diseases = DbConnection::exec(
        QStringLiteral("select diseaseid from patient_diseases where patientid = ? "
                       "order by patient_diseaseid"),
        {patientId});
    for (const QSqlQuery& disease : QueryRows(diseases)) {
        // Disease 0 is the placeholder row that WriteDiseases keeps for a patient with none, so it
        // is left out and such a patient reads back with an empty list.
        if (const qint64 id = disease.value(0).toLongLong(); id != 0)
            patient.diseases << id;
    }
    return patient;
}

bool FileNumberTaken(const QString& fileNo, qint64 exceptPatientId)
{
    // exceptPatientId leaves out the patient being edited, so saving a file under its own number
    // does not count as taken.
    return RowExists(QStringLiteral("select patientid from patient_details "
                                    "where patient_regno = ? and patientid <> ?"),
                     {fileNo, exceptPatientId});
}

bool InsuranceNumberTaken(qint64 insurance, const QString& insuranceNo, qint64 exceptPatientId)
{
    return RowExists(QStringLiteral("select patientid from patient_details where "
                                    "patient_insurance = ? and patient_insurance_no = ? "
                                    "and patientid <> ?"),
                     {insurance, insuranceNo, exceptPatientId});
}

PatientRowWriter::PatientRowWriter() : statement_(DbConnection::database())
{
    statement_.setForwardOnly(true);
    // The placeholders are "?" for patientid, then one per kColumns entry and three more for
    // status and the two dates: 1 + 29 + 3 = 33, matching the binds built in insert.
    if (!statement_.prepare(QStringLiteral("insert into patient_details(patientid,%1,patient_status,"
                                           "patient_date_created,patient_date_modified) values(?%2)")
                                .arg(kColumns.join(u','), QStringLiteral(",?").repeated(kColumns.size() + 3))))
        throw StatementError(statement_);
}

qint64 PatientRowWriter::insert(const PatientRecord& patient)
{
    Transaction transaction;
    // The header states that NewPatientId joins the caller's saving transaction, so recording the
    // id and inserting the row are committed together by the commit below.
    const qint64 id = NewPatientId();
    const QVariant today = DbDate(QDate::currentDate());
    QVariantList binds{id};
    // Status 1 and today's date, for both creation and modification, follow the patient values in
    // the order of the prepared placeholders.
    binds << PatientValues(patient) << 1 << today << today;
    // Each bind by position overwrites the previous row's values, which lets the one prepared
    // statement serve every insert.
    for (qsizetype position = 0; position < binds.size(); ++position)
        statement_.bindValue(int(position), binds.at(position));
    if (!statement_.exec())
        throw StatementError(statement_);
    transaction.commit();
    return id;
}

qint64 InsertPatientRow(const PatientRecord& patient)
{
    // Each call builds a new writer and so prepares the statement again.
    return PatientRowWriter().insert(patient);
}

qint64 InsertPatient(const PatientRecord& patient)
{
    Transaction transaction;
    const qint64 id = InsertPatientRow(patient);
    WriteDiseases(id, patient.diseases);
    transaction.commit();
    return id;
}

void UpdatePatient(qint64 patientId, const PatientRecord& patient)
{
    Transaction transaction;
    QVariantList binds = PatientValues(patient);
    binds << DbDate(QDate::currentDate()) << patientId;
    // Joining kColumns with " = ?, " and adding the template's own " = ?, " after the last name
    // gives "patient_firstname = ?, ..., patient_search = ?, patient_date_modified = ?". The binds
    // match this in order: the patient values, then today, then the id for the where clause.
    DbConnection::exec(QStringLiteral("update patient_details set %1 = ?, "
                                      "patient_date_modified = ? where patientid = ?")
                           .arg(kColumns.join(QStringLiteral(" = ?, "))),
                       binds);
    // This runs in the same transaction as the row update, so the file and its diseases change
    // together.
    WriteDiseases(patientId, patient.diseases);
    transaction.commit();
}

void DeletePatient(qint64 patientId)
{
    DeleteWithDependents(QStringLiteral("patient_details"), patientId);
}

}  // namespace tovra
