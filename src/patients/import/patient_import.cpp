/*
 * Imports patient sheet rows into the patient table inside one transaction. PatientImporter checks
 * each row against the stored title and sex codes. It then updates the one stored patient with the
 * same names and mobile number, adds a new patient when there is none, or records the row as
 * skipped with its reasons. The defaults for new patients (doctor, the "None" insurer, file
 * numbers) are looked up only when the first patient is added, so an import that only updates or
 * skips never needs them. DescribeImport turns the resulting ImportSummary into the lines shown to
 * the user.
 */
#include "patients/import/patient_import.h"

#include "app/clinic_setup_data.h"
#include "app/globals.h"
#include "data/db_connection.h"
#include "data/db_error.h"
#include "data/formats.h"
#include "data/keys.h"
#include "data/transaction.h"
#include "patients/patient_record.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <optional>

namespace tovra {
namespace {

/// Longest first name, last name and mobile number the patient file can hold.
constexpr int kTextLimit = 50;
const QString kNoInsurance = QStringLiteral("None");

/// Throws when a query stopped giving rows because of an error rather than at its end.
void CheckRead(const QSqlQuery& query)
{
    if (query.lastError().isValid())
        throw DbError(query.lastError().text());
}

QSet<qint64> Codes(const QString& sql)
{
    QSet<qint64> codes;
    QSqlQuery query = DbConnection::exec(sql);
    while (query.next())
        codes.insert(query.value(0).toLongLong());
    CheckRead(query);
    return codes;
}

// True only when the text parses as a whole number that is among the codes; a non-numeric or empty
// text fails.
bool IsCode(const QString& text, const QSet<qint64>& codes)
{
    bool isNumber = false;
    const qint64 code = text.toLongLong(&isNumber);
    return isNumber && codes.contains(code);
}

/// A sheet row with the defaults of its empty cells.
struct RowValues {
    QString title;
    QString firstName;
    QString lastName;
    QString sex;
    QString mobile;

    // Empty cells take fixed defaults: title and sex "1", last name "Null", mobile "0". The first
    // name gets no default, so problemsOf can reject a row without one.
    explicit RowValues(const PatientSheetRow& row)
        : title(row.title.isEmpty() ? QStringLiteral("1") : row.title), firstName(row.firstName),
          lastName(row.lastName.isEmpty() ? QStringLiteral("Null") : row.lastName),
          sex(row.sex.isEmpty() ? QStringLiteral("1") : row.sex),
          mobile(row.mobile.isEmpty() ? QStringLiteral("0") : row.mobile)
    {
    }
};

struct Doctor {
    qint64 id = 0;
    QString name;
};

/// Doctor 1 when it is an active doctor, else the active doctor first on the appointment
/// board (places 1 to BoardColumnCount, then the hidden ones).
Doctor DoctorForNewPatients()
{
    // The ordering puts empid 1 first. It then ranks by emp_rights when that lies between 1 and
    // BoardColumnCount, with every other value ranking as BoardColumnCount + 1, and empid breaks
    // ties. For example, with 5 columns, rights 3 comes before rights 0 and rights 9, which tie.
    QSqlQuery doctor = DbConnection::exec(
        QStringLiteral("select empid, emp_firstname || ' ' || emp_lastname from employees "
                       "where emp_designation = 1 and emp_status = 1 "
                       "order by case when empid = 1 then 0 else 1 end, "
                       "case when emp_rights between 1 and ? then emp_rights else ? end, empid limit 1"),
        {BoardColumnCount, BoardColumnCount + 1});
    // No row may mean an empty result or a failed read. CheckRead throws the database error first,
    // so the message below is given only when no doctor qualifies.
    if (!doctor.next()) {
        CheckRead(doctor);
        throw DbError(QStringLiteral("The clinic has no active doctor to give the new patients. Add one in "
                                     "Doctors & Staff; nothing was imported."));
    }
    return {doctor.value(0).toLongLong(), doctor.value(1).toString().trimmed()};
}

qint64 NoInsuranceCompany()
{
    // Takes the lowest insid among the companies named "None"; when there is no such company, the
    // import stops with the error below.
    const QVariant company = DbConnection::scalar(
        QStringLiteral("select insid from patient_insurances where ins_name = ? order by insid limit 1"),
        {kNoInsurance});
    if (!company.isValid())
        throw DbError(QStringLiteral("The clinic has no insurance company named \"None\" to give the new "
                                     "patients; nothing was imported."));
    return company.toLongLong();
}

/// The file numbers of the new patients: the clinic's automatic numbering, or "0000#" when
/// it types numbers by hand. The first comes from the shared numbering; the others follow
/// it one by one, as the shared numbering would give them after each stored patient.
class FileNumbers {
public:
    FileNumbers()
    {
        const std::optional<ClinicSetup> setup = ReadClinicSetup();
        // A missing setup counts as mode 0. Any mode other than 1 or 2 is numbered as mode 1 with
        // no prefix, and clinicNumbersAutomatically reports it.
        int mode = setup ? setup->patientFileNoMode : 0;
        automatic_ = mode == 1 || mode == 2;
        if (!automatic_)
            mode = 1;
        prefix_ = mode == 2 ? setup->patientFilePrefix : QString();
        const QString first = NextDocumentNumber(QStringLiteral("patient_details"),
                                                 QStringLiteral("patient_regno"), mode, prefix_);
        bool isNumber = false;
        // The counter is the number after the prefix. With prefix P and a first number whose
        // digits read 7, take gives P plus the formatted 7, then 8, and so on. A number that does
        // not fit a 64-bit integer throws.
        next_ = first.mid(prefix_.size()).toLongLong(&isNumber);
        if (!isNumber)
            throw DbError(QStringLiteral("The next file number %1 is too large to count on from; nothing was "
                                         "imported.").arg(first));
    }

    /// False when the clinic types file numbers by hand.
    bool clinicNumbersAutomatically() const { return automatic_; }
    QString take() { return prefix_ + FormatDocumentNumber(next_++); }

private:
    bool automatic_ = true;
    QString prefix_;
    qint64 next_ = 0;
};

/// What every new patient of an import is given; found when the first one is added.
struct NewPatientDefaults {
    // These members run database lookups when constructed, so their errors surface at the first
    // added patient and end the whole import.
    Doctor doctor = DoctorForNewPatients();
    qint64 insurance = NoInsuranceCompany();
    FileNumbers fileNumbers;
};

class PatientImporter {
public:
    // The title and sex codes are read once per import, not once per row.
    PatientImporter()
        : titles_(Codes(QStringLiteral("select titleid from titles"))),
          sexes_(Codes(QStringLiteral("select sexid from sex")))
    {
    }

    void importRow(const PatientSheetRow& row)
    {
        const RowValues values(row);
        const QStringList problems = problemsOf(values);
        if (!problems.isEmpty()) {
            summary_.skipped.append({row.number, problems.join(QStringLiteral("; "))});
            return;
        }
        // Several matches cannot be told apart, so the row is skipped rather than updating one of
        // them.
        const QList<qint64> matches = storedMatches(values);
        if (matches.size() > 1) {
            summary_.skipped.append({row.number, QStringLiteral("two stored patients have this name and mobile number")});
        } else if (matches.size() == 1) {
            update(matches.first(), values);
        } else {
            add(values);
        }
    }

    const ImportSummary& summary() const { return summary_; }

private:
    QStringList problemsOf(const RowValues& values) const
    {
        static const QRegularExpression mobileCharacters(QStringLiteral("^[0-9 +-]+$"));
        // A missing first name is reported alone. Otherwise every failed check is collected, so a
        // row with a bad title and the mobile "12a" gets both reasons joined by "; ".
        if (values.firstName.isEmpty())
            return {QStringLiteral("no first name")};
        QStringList problems;
        if (!IsCode(values.title, titles_))
            problems << QStringLiteral("the title code \"%1\" is not a title").arg(values.title);
        if (!IsCode(values.sex, sexes_))
            problems << QStringLiteral("the sex code \"%1\" is not a sex").arg(values.sex);
        if (!mobileCharacters.match(values.mobile).hasMatch())
            problems << QStringLiteral("the mobile number \"%1\" may hold only digits, blanks, \"+\" and \"-\"")
                            .arg(values.mobile);
        const struct {
            const char* name;
            // References into values, which outlives the loop below.
            const QString& text;
        } texts[] = {{"first name", values.firstName}, {"last name", values.lastName}, {"mobile number", values.mobile}};
        for (const auto& [name, text] : texts) {
            if (text.size() > kTextLimit)
                problems << QStringLiteral("the %1 is longer than %2 characters").arg(QLatin1String(name)).arg(kTextLimit);
        }
        return problems;
    }

    /// The stored patients with the row's names and mobile number. The mobile number is
    /// compared here, not in SQL, so that the database finds the rows by the names' index
    /// and not by the mobile number's, which "0" shares across many patients.
    static QList<qint64> storedMatches(const RowValues& values)
    {
        QSqlQuery query = DbConnection::exec(
            QStringLiteral("select patientid, patient_mobileno from patient_details "
                           "where patient_firstname = ? and patient_lastname = ?"),
            {values.firstName, values.lastName});
        QList<qint64> ids;
        while (query.next()) {
            if (query.value(1).toString() == values.mobile)
                ids << query.value(0).toLongLong();
        }
        CheckRead(query);
        return ids;
    }

    void update(qint64 patientId, const RowValues& values)
    {
        // Only the title, sex and modification date change; the names and mobile number are what
        // matched the row, so they are already equal.
        DbConnection::exec(QStringLiteral("update patient_details set patient_title = ?, patient_sex = ?, "
                                          "patient_date_modified = ? where patientid = ?"),
                           {values.title.toLongLong(), values.sex.toLongLong(),
                            DbDate(QDate::currentDate()), patientId});
        ++summary_.updated;
    }

    void add(const RowValues& values)
    {
        // The first added row creates the defaults and records them in the summary.
        // numberedAutomatically is set when the clinic numbers by hand, since the new patients are
        // numbered automatically anyway.
        if (!defaults_) {
            defaults_.emplace();
            summary_.doctor = defaults_->doctor.name;
            summary_.doctorOneInactive = defaults_->doctor.id != 1;
            summary_.numberedAutomatically = !defaults_->fileNumbers.clinicNumbersAutomatically();
        }
        PatientRecord patient;
        patient.firstName = values.firstName;
        patient.lastName = values.lastName;
        patient.title = values.title.toLongLong();
        patient.sex = values.sex.toLongLong();
        patient.mobile = values.mobile;
        patient.doctor = defaults_->doctor.id;
        patient.insurance = defaults_->insurance;
        patient.fileNo = defaults_->fileNumbers.take();
        writer_.insert(patient);
        // The first added patient's file number is kept once, while the last is overwritten on
        // each add, giving the range DescribeImport prints.
        if (summary_.added++ == 0)
            summary_.firstFileNo = patient.fileNo;
        summary_.lastFileNo = patient.fileNo;
    }

    QSet<qint64> titles_;
    QSet<qint64> sexes_;
    std::optional<NewPatientDefaults> defaults_;
    PatientRowWriter writer_;
    ImportSummary summary_;
};

}  // namespace

ImportSummary ImportPatients(const QList<PatientSheetRow>& rows, const ImportProgress& progress)
{
    // Every row runs inside one transaction; an exception from any row or from the defaults leaves
    // before commit is reached.
    Transaction transaction;
    PatientImporter importer;
    for (qsizetype done = 0; done < rows.size(); ++done) {
        importer.importRow(rows.at(done));
        // Called after each row with the count done and the total, from 1 of 40 up to 40 of 40.
        if (progress)
            progress(int(done + 1), int(rows.size()));
    }
    transaction.commit();
    return importer.summary();
}

QString DescribeImport(const ImportSummary& summary, int listedSkips)
{
    QStringList lines;
    lines << QStringLiteral("Patients added: %1, updated: %2, skipped: %3.")
                 .arg(summary.added)
                 .arg(summary.updated)
                 .arg(summary.skipped.size());
    if (summary.added > 0) {
        // A single added patient shows its one file number; more show the range as first to last.
        const QString numbers = summary.added == 1
                                    ? summary.firstFileNo
                                    : QStringLiteral("%1 to %2").arg(summary.firstFileNo, summary.lastFileNo);
        lines << QStringLiteral("New patients: file # %1, doctor %2, no insurance.").arg(numbers, summary.doctor);
        if (summary.doctorOneInactive)
            lines << QStringLiteral("Doctor 1 is not an active doctor, so the new patients were given %1.")
                         .arg(summary.doctor);
        if (summary.numberedAutomatically)
            lines << QStringLiteral("The clinic types file numbers by hand; the new patients were numbered "
                                    "automatically.");
    }
    if (!summary.skipped.isEmpty())
        lines << QStringLiteral("Skipped rows:");
    // At most listedSkips rows are listed; 25 skipped with a limit of 20 lists 20 and ends with
    // "... and 5 more."
    for (qsizetype index = 0; index < summary.skipped.size() && index < listedSkips; ++index)
        lines << QStringLiteral("Row %1: %2").arg(summary.skipped.at(index).number).arg(summary.skipped.at(index).reason);
    if (summary.skipped.size() > listedSkips)
        lines << QStringLiteral("... and %1 more.").arg(summary.skipped.size() - listedSkips);
    return lines.join(u'\n');
}

}  // namespace tovra
