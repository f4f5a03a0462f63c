/*
 * Seeds a clinic database for patient_writer child processes, runs them, and checks what they
 * stored against what they typed. PrepareWriterClinic writes the fixed doctors, diseases and
 * setup, and belongs before any writer starts. WriterProcess runs the program beside the test
 * executable and, through told(), reads its output once it has ended. ProblemsOfStoredPatients and
 * StoredFileNumbers read patient_details back and rebuild each expected row from its names through
 * WriterPatientNamed.
 */
#include "reliability/writer_clinic.h"

#include "app/clinic_setup_data.h"
#include "data/db_connection.h"
#include "data/query_rows.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlQuery>
#include <QSet>

namespace tovra::test {

// qEnvironmentVariableIntValue clears isNumber when the variable is unset or not a whole number,
// and zero and negatives fall back too. So "0", "-5", "abc" and an unset name all give fallback,
// while "120" gives 120.
int EnvironmentNumber(const char* name, int fallback)
{
    bool isNumber = false;
    const int value = qEnvironmentVariableIntValue(name, &isNumber);
    return isNumber && value > 0 ? value : fallback;
}

void PrepareWriterClinic()
{
    // These are the ids WriterPatientFor gives as doctor and disease ids, so
    // ProblemsOfStoredPatients can compare patient_doctor and the patient_diseases rows with them
    // directly.
    for (const WriterDoctor& doctor : kWriterDoctors)
        DbConnection::exec(QStringLiteral("insert into employees(empId, emp_firstname, emp_lastname, "
                                          "emp_designation, emp_status) values(?, ?, ?, 1, 1)"),
                           {doctor.id, doctor.firstName, doctor.lastName});
    for (const WriterDisease& disease : kWriterDiseases)
        DbConnection::exec(QStringLiteral("insert into diseases(diseaseid, disease_name) values(?, ?)"),
                           {disease.id, disease.name});
    ClinicSetup setup;
    setup.clinic = QStringLiteral("Busy Clinic");
    setup.clinicStart = 8;
    setup.clinicEnd = 18;
    setup.consultation = 15;
    setup.patientFileNoMode = 1;
    setup.invoiceNoMode = 1;
    SaveClinicSetup(setup);
}

WriterProcess::WriterProcess(const QString& home, int writer, int seconds)
    : writer_(writer), process_(std::make_unique<QProcess>())
{
    // The program path is applicationDirPath joined with patient_writer, and home, writer number
    // and seconds go as text arguments. A start failure throws with QProcess's error string, so a
    // constructed WriterProcess has a started process.
    process_->start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("patient_writer")),
                    {home, QString::number(writer), QString::number(seconds)});
    if (!process_->waitForStarted())
        throw std::runtime_error("patient_writer cannot be started: " + process_->errorString().toStdString());
}

WriterProcess::~WriterProcess()
{
    if (process_->state() != QProcess::NotRunning)
        kill();
}

bool WriterProcess::waitForEnd(int milliseconds)
{
    return process_->waitForFinished(milliseconds);
}

void WriterProcess::kill()
{
    process_->kill();
    process_->waitForFinished(-1);
}

WriterProcess::Told WriterProcess::told()
{
    Told told;
    // Reading consumes all standard output buffered so far, so a second call returns only what
    // arrived after the first. Lines are split on single spaces.
    const QStringList lines = QString::fromUtf8(process_->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QStringList words = line.split(u' ');
        if (words.size() == 3 && words[0] == u"saving") {
            told.saving << words[2].toInt();
        } else if (words.size() == 5 && words[0] == u"stored") {
            told.stored.insert(words[2].toInt(), words[3]);
            told.renumbered += words[3] != words[4] ? 1 : 0;
        } else {
            told.failures << line;
        }
    }
    told.errorOutput = QString::fromUtf8(process_->readAllStandardError());
    return told;
}

QStringList ProblemsOfStoredPatients()
{
    QStringList problems;
    QSet<QString> fileNumbers;
    QSet<QPair<int, int>> saves;
    QSqlQuery rows = DbConnection::exec(QStringLiteral(
        "select patientid, patient_firstname, patient_lastname, patient_regno, patient_mobileno, "
        "patient_city, patient_sex, patient_doctor from patient_details"));
    for (const QSqlQuery& row : QueryRows(rows)) {
        const qint64 id = row.value(0).toLongLong();
        const QString firstName = row.value(1).toString();
        const QString lastName = row.value(2).toString();
        const QString who = QStringLiteral("patient %1 (%2 %3)").arg(id).arg(firstName, lastName);
        const std::optional<WriterPatient> typed = WriterPatientNamed(firstName, lastName);
        if (!typed) {
            problems << who + QStringLiteral(": no writer typed this name");
            continue;
        }
        const QString fileNo = row.value(3).toString();
        if (fileNo.isEmpty() || fileNumbers.contains(fileNo))
            problems << who + QStringLiteral(": file number \"%1\" is empty or stored twice").arg(fileNo);
        // Inserting after the check reports the second and later rows with a number, not the
        // first. An empty number is reported each time it appears.
        fileNumbers.insert(fileNo);
        if (saves.contains({typed->writer, typed->save}))
            problems << who + QStringLiteral(": stored twice");
        saves.insert({typed->writer, typed->save});
        if (row.value(4).toString() != typed->mobile || row.value(5).toString() != typed->city ||
            row.value(6).toInt() != typed->sex || row.value(7).toLongLong() != typed->doctor.id)
            problems << who + QStringLiteral(": fields differ from what was typed");

        QList<qint64> diseases;
        QSqlQuery diseaseRows = DbConnection::exec(QStringLiteral("select diseaseid from patient_diseases "
                                                                  "where patientid = ? order by patient_diseaseid"),
                                                   {id});
        for (const QSqlQuery& disease : QueryRows(diseaseRows))
            diseases << disease.value(0).toLongLong();
        // A patient with no disease ticked is expected as one row with disease id 0. Save 8 (low
        // bits 000) expects {0}; save 5 (101) expects {1, 3}, in that order.
        const QList<qint64> expected = typed->diseases.isEmpty() ? QList<qint64>{0} : typed->diseases;
        if (diseases != expected)
            problems << who + QStringLiteral(": diseases differ from what was ticked");
    }
    const qint64 orphans =
        DbConnection::scalar(QStringLiteral("select count(*) from patient_diseases "
                                            "where patientid not in (select patientid from patient_details)"))
            .toLongLong();
    if (orphans > 0)
        problems << QStringLiteral("%1 disease rows belong to no patient").arg(orphans);
    return problems;
}

QHash<QPair<int, int>, QString> StoredFileNumbers()
{
    QHash<QPair<int, int>, QString> numbers;
    QSqlQuery rows = DbConnection::exec(
        QStringLiteral("select patient_firstname, patient_lastname, patient_regno from patient_details"));
    for (const QSqlQuery& row : QueryRows(rows)) {
        // Rows no writer named are skipped, and a later row of the same (writer, save) replaces an
        // earlier one.
        if (const auto typed = WriterPatientNamed(row.value(0).toString(), row.value(1).toString()))
            numbers.insert({typed->writer, typed->save}, row.value(2).toString());
    }
    return numbers;
}

}  // namespace tovra::test
