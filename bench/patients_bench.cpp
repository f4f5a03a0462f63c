// Speed of the patient screens on a clinic of 100,000 patients: one keystroke in the
// type-to-pick drop-down (from the changed text to the painted drop-down) for common, rare
// and missing texts, opening the patient file screen, and a search of its list.
//
// By default the benchmark registers 100,000 patients of its own. To measure a demo clinic
// instead, make one with `tovra demo --size large --home DIR` and run with
// TOVRA_BENCH_HOME=DIR; the benchmark works on the home's working database wherever it is,
// so a home moved to a database server (`tovra migrate`, `tovra demo --server`) measures the
// server. Each keystroke is measured beside the bare SQL of the same rows.

#include "app/globals.h"
#include "app/home_folder.h"
#include "app/screen_registry.h"
#include "app/startup.h"
#include "app/working_database.h"
#include "data/db_connection.h"
#include "data/dialect.h"
#include "data/transaction.h"
#include "patients/patient_search.h"
#include "ui/list_grid.h"
#include "ui/paged_query_model.h"
#include "ui/patient_picker.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace tovra;

constexpr int kPatients = 100000;
constexpr int kDoctors = 12;
constexpr int kInsurers = 6;

const char* const kFirstNames[] = {
    "Mary", "John", "Maria", "Ahmed", "Fatima", "Liam", "Olivia", "Noah", "Emma", "Lucas",
    "Sofia", "Omar", "Aisha", "James", "Anna", "David", "Sarah", "Yusuf", "Laila", "Peter",
    "Nadia", "Marco", "Elena", "Hassan", "Grace", "Daniel", "Leila", "Samuel", "Rosa", "Ivan"};
const char* const kLastNames[] = {
    "Smith", "Johnson", "Garcia", "Khan", "Haddad", "Brown", "Rossi", "Nguyen", "Silva",
    "Müller", "O'Brien", "Ali", "Kowalski", "Dubois", "Jensen", "Popescu", "Novak", "Costa",
    "Ibrahim", "Wilson", "Andersen", "Moreau", "Santos", "Petrov", "Yilmaz", "Hughes",
    "Fischer", "Mansour", "Keller", "Okafor", "Larsen", "Romano", "Sato", "Walsh", "Farouk"};

/// Typed texts: a common letter, a name, part of a surname, a mobile number, a file number,
/// and a text that nothing matches (every patient is read once).
const char* const kTyped[] = {"a", "mari", "sen", "0555 12", "00042", "zzqx"};

template <class T, std::size_t N>
const T& Pick(const T (&list)[N], int index)
{
    return list[std::size_t(index) % N];
}

void RegisterPatients()
{
    Transaction transaction;
    for (int doctor = 1; doctor <= kDoctors; ++doctor)
        DbConnection::exec(QStringLiteral("insert into employees(empId, emp_firstname, emp_lastname, "
                                          "emp_designation, emp_status) values(?, ?, ?, 1, 1)"),
                           {100 + doctor, QStringLiteral("Doctor"), QStringLiteral("Number %1").arg(doctor)});
    for (int insurer = 2; insurer <= kInsurers; ++insurer)
        DbConnection::exec(QStringLiteral("insert into patient_insurances(insid, ins_name) values(?, ?)"),
                           {insurer, QStringLiteral("Insurer %1").arg(insurer)});
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    for (int id = 1; id <= kPatients; ++id) {
        DbConnection::exec(
            QStringLiteral("insert into patient_details(patientid, patient_firstname, patient_lastname, "
                           "patient_regno, patient_doctor, patient_insurance, patient_mobileno, "
                           "patient_phoneno, patient_city, patient_sex, patient_status, patient_dob, "
                           "patient_date_created, patient_date_modified) "
                           "values(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?)"),
            {id, QString::fromUtf8(Pick(kFirstNames, id * 7)), QString::fromUtf8(Pick(kLastNames, id * 13)),
             QString::number(id).rightJustified(5, u'0'), 101 + id % kDoctors, 1 + id % kInsurers,
             QStringLiteral("05%1 %2").arg(id % 100, 2, 10, QChar(u'0')).arg(id * 7919 % 1000000, 6, 10, QChar(u'0')),
             QStringLiteral("01-%1").arg(id), QStringLiteral("City %1").arg(id % 40), 1 + id % 2,
             QDate(1940, 1, 1).addDays(id % 30000).toString(Qt::ISODate), today, today});
        DbConnection::exec(QStringLiteral("insert into patient_diseases(patientid, diseaseid) values(?, 0)"), {id});
    }
    transaction.commit();
}

/// A screen with a search box and its drop-down, as the patient screens have them.
struct PickerScreen {
    PickerScreen()
    {
        auto* layout = new QVBoxLayout(&screen);
        box = new QLineEdit(&screen);
        layout->addWidget(box);
        layout->addStretch();
        screen.resize(800, 600);
        picker = new PatientPicker(box, PatientSearchPickerQuery(), &screen);
        screen.show();
    }

    QWidget screen;
    QLineEdit* box;
    PatientPicker* picker;
};

void BM_PickerKeystroke(benchmark::State& state)
{
    PickerScreen screen;
    const QString typed = QString::fromUtf8(kTyped[state.range(0)]);
    state.SetLabel(typed.toStdString());
    int matches = 0;
    for (auto _ : state) {
        // Each round starts from the text one keystroke shorter, as the user types the last one.
        state.PauseTiming();
        screen.picker->setTextQuietly(typed.chopped(1));
        state.ResumeTiming();
        screen.box->setText(typed);
        screen.picker->repaint();
        matches = screen.picker->recordCount();
    }
    state.counters["matches"] = matches;
}
BENCHMARK(BM_PickerKeystroke)->DenseRange(0, int(std::size(kTyped)) - 1)->Unit(benchmark::kMillisecond);

/// The database's share of a keystroke: the first page of the drop-down's rows.
void BM_PickerSqlOnly(benchmark::State& state)
{
    const QString typed = QString::fromUtf8(kTyped[state.range(0)]);
    state.SetLabel(typed.toStdString());
    const QString sql = QStringLiteral("select %1 from patient_details where %2 "
                                       "order by patient_firstname, patient_lastname limit ? offset 0")
                            .arg(PatientSearchPickerQuery().columns,
                                 ContainsCondition(QStringLiteral("patient_search"), QStringLiteral("lower(?)")));
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery query = DbConnection::exec(sql, {ContainsValue(typed), PagedQueryModel::kPageSize});
        rows = 0;
        while (query.next())
            ++rows;
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_PickerSqlOnly)->DenseRange(0, int(std::size(kTyped)) - 1)->Unit(benchmark::kMillisecond);

/// The database's share of opening the patient screen: the first page of its list (the
/// screen's list query, as it stands in patient_registration.cpp).
void BM_PatientListSqlOnly(benchmark::State& state)
{
    const QString list = QStringLiteral(
        "select patientid, patient_regno as \"File #\", "
        "patient_firstname || ' ' || patient_lastname as \"Patient Name\", "
        "emp_firstname || ' ' || emp_lastname as \"Doctor\", patient_phoneno as \"Phone\", "
        "patient_mobileno as \"Mobile\", patient_city as \"City\", ins_name as \"Insurance\" "
        "from patient_details a, employees b, patient_insurances c "
        "where a.patient_doctor = b.empid and a.patient_insurance = c.insid and patient_status = 1 "
        "order by patient_regno desc nulls last");
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery query = DbConnection::exec(
            QStringLiteral("select * from (%1) as grid_rows limit ? offset 0").arg(list),
            {PagedQueryModel::kPageSize});
        rows = 0;
        while (query.next())
            ++rows;
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_PatientListSqlOnly)->Unit(benchmark::kMillisecond);

void BM_OpenPatientScreen(benchmark::State& state)
{
    for (auto _ : state) {
        std::unique_ptr<QWidget> screen(CreateScreen(QStringLiteral("frm_patient_registration")));
        screen->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(screen->findChild<ListGrid*>(QStringLiteral("grd_Patient"))->recordCount());
        state.PauseTiming();
        screen.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenPatientScreen)->Unit(benchmark::kMillisecond);

void BM_SearchPatientList(benchmark::State& state)
{
    std::unique_ptr<QWidget> screen(CreateScreen(QStringLiteral("frm_patient_registration")));
    screen->show();
    auto* box = screen->findChild<QLineEdit*>(QStringLiteral("txt_s_Patient"));
    auto* search = screen->findChild<QPushButton*>(QStringLiteral("cmd_search"));
    auto* list = screen->findChild<ListGrid*>(QStringLiteral("grd_Patient"));
    box->setText(QStringLiteral("sen"));
    for (auto _ : state) {
        search->click();
        list->repaint();
    }
    state.counters["listed"] = list->recordCount();
}
BENCHMARK(BM_SearchPatientList)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir home;
    const QString demoHome = qEnvironmentVariable("TOVRA_BENCH_HOME");
    if (demoHome.isEmpty()) {
        PrepareHomeFolder(home.path());
        DatabaseFolder = LocalDatabaseFolder;
        DbConnection::open(LocalDatabasePath(), DbConnection::OpenMode::CreateIfMissing);
        RegisterPatients();
    } else {
        StartUp(demoHome);
        ConnectWorkingDatabase(DbConnection::OpenMode::ExistingOnly);
    }
    Session.CurrentRights = QStringLiteral("1111111111");
    Clinic.PatientFileNoMode = 1;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DbConnection::close();
    return 0;
}
