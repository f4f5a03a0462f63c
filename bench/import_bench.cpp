// Speed of the patient import: 10,000 rows of a CSV list read and imported (each row looked
// up by name and mobile, numbered and written through the patient-writing helper, in one
// transaction), beside the bare SQL that inserts the same 10,000 rows with one prepared
// statement. Both run on a clinic without patients and on one with 100,000.
//
//   cmake -DTOVRA_BUILD_BENCH=ON ... && QT_QPA_PLATFORM=offscreen build/bench/import_bench

#include "bench_clinic.h"
#include "app/clinic_setup_data.h"
#include "app/globals.h"
#include "app/home_folder.h"
#include "data/db_connection.h"
#include "data/transaction.h"
#include "patients/import/patient_import.h"
#include "patients/import/patient_sheet.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace tovra;

// The number of rows on the list and in the bare insert. The import must report this many added.
constexpr int kRows = 10000;

QString ListRow(int row)
{
    // Columns are title, given name, family name, sex and mobile. Row 12 gives
    // "3,Given12,Family12,1,0500000012". Given names and mobiles are unique, and family names
    // repeat every 997 rows.
    return QStringLiteral("%1,Given%2,Family%3,%4,05%5\n").arg(1 + row % 5).arg(row).arg(row % 997).arg(1 + row % 2)
        .arg(row, 8, 10, QChar(u'0'));
}

QString WriteList(const QString& folder)
{
    const QString path = folder + QStringLiteral("/patients.csv");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    // One header line, then kRows rows.
    QString text = QStringLiteral("f1,f2,f3,f4,f5\n");
    for (int row = 0; row < kRows; ++row)
        text += ListRow(row);
    // The whole text is built in memory and written once. The file closes when `file` goes out of
    // scope.
    file.write(text.toUtf8());
    return path;
}

/// Leaves the clinic with `existing` patients, none of them on the list.
void ResetPatients(int existing)
{
    // The deletion and all the inserts share one transaction, committed at the end.
    Transaction transaction;
    DbConnection::exec(QStringLiteral("delete from patient_details"));
    DbConnection::exec(QStringLiteral("delete from id_counters where counter_table = 'patient_details'"));
    QSqlQuery insert(DbConnection::database());
    // Stored patients are named StoredN Stored with mobile '0', so none matches a GivenN FamilyN
    // name or a 05 mobile on the list.
    insert.prepare(QStringLiteral("insert into patient_details(patientid, patient_firstname, patient_lastname, "
                                  "patient_regno, patient_mobileno, patient_doctor, patient_insurance, "
                                  "patient_status) values(?, ?, 'Stored', ?, '0', 2, 1, 1)"));
    for (int id = 1; id <= existing; ++id) {
        insert.addBindValue(id);
        insert.addBindValue(QStringLiteral("Stored%1").arg(id));
        // Zero-padded to five digits: id 42 gives "00042", and id 100000 stays "100000".
        insert.addBindValue(QString::number(id).rightJustified(5, u'0'));
        insert.exec();
    }
    transaction.commit();
}

void BM_ImportList(benchmark::State& state)
{
    // The list is written once, before timing. The folder and the list are removed when the
    // benchmark function returns.
    QTemporaryDir folder;
    const QString list = WriteList(folder.path());
    for (auto _ : state) {
        // Resetting the patients is kept out of the timing. The argument is 0 or 100000 patients
        // already stored.
        state.PauseTiming();
        ResetPatients(int(state.range(0)));
        state.ResumeTiming();
        const ImportSummary summary = ImportPatients(ReadPatientSheet(list));
        if (summary.added != kRows)
            state.SkipWithError("not every row was added");
    }
    state.counters["rows"] = kRows;
}
// UseRealTime reports wall-clock time, which includes time spent waiting on the database file, not
// only CPU time.
BENCHMARK(BM_ImportList)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareSqlInsert(benchmark::State& state)
{
    // Computed once and used for both the created and the modified date.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    for (auto _ : state) {
        state.PauseTiming();
        ResetPatients(int(state.range(0)));
        state.ResumeTiming();
        Transaction transaction;
        QSqlQuery insert(DbConnection::database());
        insert.prepare(QStringLiteral("insert into patient_details(patientid, patient_firstname, patient_lastname, "
                                      "patient_regno, patient_title, patient_sex, patient_mobileno, patient_doctor, "
                                      "patient_insurance, patient_status, patient_date_created, "
                                      "patient_date_modified) values(?, ?, ?, ?, ?, ?, ?, 2, 1, 1, ?, ?)"));
        for (int row = 0; row < kRows; ++row) {
            // Ids continue after the stored patients: with 100000 stored, row 0 gets id 100001 and
            // registration number "100001".
            insert.addBindValue(qint64(state.range(0) + row + 1));
            insert.addBindValue(QStringLiteral("Given%1").arg(row));
            insert.addBindValue(QStringLiteral("Family%1").arg(row % 997));
            insert.addBindValue(QString::number(state.range(0) + row + 1).rightJustified(5, u'0'));
            insert.addBindValue(1 + row % 5);
            insert.addBindValue(1 + row % 2);
            insert.addBindValue(QStringLiteral("05%1").arg(row, 8, 10, QChar(u'0')));
            insert.addBindValue(today);
            insert.addBindValue(today);
            // A failed insert marks the run as failed, and the remaining rows are still tried.
            if (!insert.exec())
                state.SkipWithError("insert failed");
        }
        // One commit for all 10,000 rows.
        transaction.commit();
    }
    state.counters["rows"] = kRows;
}
BENCHMARK(BM_BareSqlInsert)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    // Plain offscreen unless the caller chose a platform. This program needs no desk screen file.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A new home folder in a temporary directory, removed when main returns, so every run starts
    // from a new database.
    QTemporaryDir home;
    PrepareHomeFolder(home.path());
    DatabaseFolder = LocalDatabaseFolder;
    // CreateIfMissing makes a new database in that home.
    DbConnection::open(LocalDatabasePath(), DbConnection::OpenMode::CreateIfMissing);
    // Employee 2 is the doctor id that ResetPatients and the bare insert write into
    // patient_doctor.
    DbConnection::exec(QStringLiteral("insert into employees(empId, emp_firstname, emp_lastname, emp_designation, "
                                      "emp_rights, emp_status) values(2, 'Anna', 'Baker', 1, 1, 1)"));
    ClinicSetup setup;
    setup.clinic = QStringLiteral("Benchmark Clinic");
    setup.clinicStart = 9;
    setup.clinicEnd = 17;
    setup.consultation = 30;
    // Saved before any benchmark runs.
    SaveClinicSetup(setup);

    // RunBenchmarks is called directly instead of RunOnBenchClinic, since this program opens a new
    // database itself and needs no demo clinic; the database is closed there.
    return bench::RunBenchmarks(argc, argv);
}
