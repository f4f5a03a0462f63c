#pragma once

#include <QDate>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <optional>

namespace tovra {

/// One patient's file as the patient screen edits it (table patient_details and the
/// patient's rows of patient_diseases). Codes are 0 when nothing is chosen.
struct PatientRecord {
    QString firstName;
    QString lastName;
    QString fileNo;
    qint64 doctor = 0;
    qint64 insurance = 0;
    QDate dateOfBirth;
    qint64 nationality = 0;
    QString mobile;
    QString phone;
    QString fax;
    QString email;
    QString address;
    QString zip;
    QString city;
    qint64 sex = 0;
    qint64 country = 0;
    QString medication;
    qint64 title = 0;
    QString insuranceNo;
    QString state;
    qint64 referral = 0;
    QString employer;
    QString occupation;
    QString employerPhone;
    QString employerAddress;
    QString employerZip;
    QString employerCity;
    QString photo;          ///< file name in the photo folder, empty for none
    QList<qint64> diseases; ///< ticked diseases in list order; empty when none is ticked
};

/// The stored patient, or nothing when there is no such row. Missing texts read as empty,
/// missing codes as 0 and a missing birth date as today. Throws DbError.
std::optional<PatientRecord> ReadPatient(qint64 patientId);

/// True when a patient other than `exceptPatientId` holds the file number.
bool FileNumberTaken(const QString& fileNo, qint64 exceptPatientId);
/// True when a patient other than `exceptPatientId` of the company holds the insurance number.
bool InsuranceNumberTaken(qint64 insurance, const QString& insuranceNo, qint64 exceptPatientId);

/// The one patient-writing helper: every screen and tool that registers a patient adds its
/// patient_details row through it. A writer prepares its statement once, so an import
/// writes thousands of rows through one writer.
class PatientRowWriter {
public:
    /// Prepares the insert on DbConnection. Throws DbError.
    PatientRowWriter();
    /// Adds the patient's row under a new id (NewPatientId), active (status 1), created and
    /// modified today, and returns the id. Writes no patient_diseases rows. Joins the
    /// caller's transaction. Throws DbError.
    qint64 insert(const PatientRecord& patient);

private:
    QSqlQuery statement_;
};
/// One patient's row through a writer of its own (PatientRowWriter::insert).
qint64 InsertPatientRow(const PatientRecord& patient);
/// Stores a new active patient with its diseases under a new id (NewPatientId) and returns
/// the id. Joins the caller's transaction. Throws DbError.
qint64 InsertPatient(const PatientRecord& patient);
/// Stores the patient's fields and replaces its diseases; status and creation date stay.
/// Joins the caller's transaction. Throws DbError.
void UpdatePatient(qint64 patientId, const PatientRecord& patient);
/// Deletes the patient with its appointments, invoices (lines, payments and amounts),
/// diseases, e-mail rows and treatment photo rows, all or nothing. The medical records and
/// photo files stay. Throws DbError.
void DeletePatient(qint64 patientId);

}  // namespace tovra
