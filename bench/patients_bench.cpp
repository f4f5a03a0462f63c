// Speed of the patient screens on a clinic of 100,000 patients: one keystroke in the patient
// screen's type-to-pick drop-down (from the key to the painted drop-down) for texts taken
// from the clinic's own patients that match many, a few, one and none, opening the patient
// file screen, and a search of its list for the same texts.
//
// By default the benchmark registers 100,000 patients of its own. To measure a demo clinic
// instead, make one with `tovra demo --size large --home DIR` and run with
// TOVRA_BENCH_HOME=DIR; the benchmark works on the home's working database wherever it is,
// so a home moved to a database server (`tovra migrate`, `tovra demo --server`) measures the
// server. Each keystroke is measured beside the bare SQL of the same rows.

#include "app/globals.h"
#include "bench_clinic.h"
#include "app/home_folder.h"
#include "app/screen_registry.h"
#include "data/db_connection.h"
#include "data/dialect.h"
#include "data/transaction.h"
#include "data/search_text.h"
#include "patients/patient_registration.h"
#include "patients/patient_search.h"
#include "ui/list_grid.h"
#include "ui/paged_query_model.h"
#include "ui/patient_picker.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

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

/// What the receptionist types, taken from the clinic's own patients: the first letters
/// of the commonest first name (many match), a patient's whole name (a few), a mobile
/// number and a file number (one), and a text that nothing matches (every patient is
/// tested).
struct TypedText {
    std::string what;
    QString text;
};

std::vector<TypedText> TypedTexts()
{
    const QVariant commonest = DbConnection::scalar(QStringLiteral(
        "select patient_firstname from patient_details where patient_firstname <> '' "
        "group by patient_firstname order by count(*) desc, patient_firstname limit 1"));
    QSqlQuery middle = DbConnection::exec(QStringLiteral(
        "select patient_firstname || ' ' || patient_lastname, patient_mobileno, patient_regno "
        "from patient_details where patient_mobileno <> '' and patient_regno <> '' order by patientid "
        "limit 1 offset (select count(*) / 2 from patient_details)"));
    std::vector<TypedText> texts{{"first letters of the commonest first name", commonest.toString().left(2)}};
    if (middle.next()) {
        texts.push_back({"a whole name", middle.value(0).toString()});
        texts.push_back({"a mobile number", middle.value(1).toString()});
        texts.push_back({"a file number", middle.value(2).toString()});
    }
    texts.push_back({"nothing matches", QStringLiteral("zzqx")});
    return texts;
}

/// A keystroke in the patient screen's search box: from the key to the repainted drop-down.
void PickerKeystroke(benchmark::State& state, const QString& typed)
{
    std::unique_ptr<QWidget> screen(CreateScreen(QStringLiteral("frm_patient_registration")));
    screen->show();
    auto* box = screen->findChild<QLineEdit*>(QStringLiteral("txt_s_Patient"));
    auto* picker = screen->findChild<PatientPicker*>(QStringLiteral("grd_s_Patient"));
    const QString key = typed.right(1);
    int matches = 0;
    for (auto _ : state) {
        // Each round starts from the text one keystroke shorter, as the user types the last one.
        state.PauseTiming();
        picker->setTextQuietly(typed.chopped(1));
        box->setCursorPosition(int(typed.size()) - 1);
        QApplication::processEvents();
        state.ResumeTiming();
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
        QApplication::sendEvent(box, &press);
        picker->repaint();
        matches = picker->recordCount();
    }
    state.counters["matches"] = matches;
}

/// The database's share of a keystroke: the first page of the drop-down's rows.
void PickerSqlOnly(benchmark::State& state, const QString& typed)
{
    const QString sql = QStringLiteral("select %1 from patient_details where %2 "
                                       "order by patient_firstname, patient_lastname limit ? offset 0")
                            .arg(PatientSearchPickerQuery().columns,
                                 ContainsCondition(QStringLiteral("patient_search")));
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery query = DbConnection::exec(sql, {ContainsValue(FoldedForSearch(typed)), PagedQueryModel::kPageSize});
        rows = 0;
        while (query.next())
            ++rows;
    }
    state.counters["rows"] = rows;
}

/// The patient screen's Search over its list, from the click to the repainted list.
void SearchPatientList(benchmark::State& state, const QString& text)
{
    std::unique_ptr<QWidget> screen(CreateScreen(QStringLiteral("frm_patient_registration")));
    screen->show();
    auto* box = screen->findChild<QLineEdit*>(QStringLiteral("txt_s_Patient"));
    auto* search = screen->findChild<QPushButton*>(QStringLiteral("cmd_search"));
    auto* list = screen->findChild<ListGrid*>(QStringLiteral("grd_Patient"));
    box->setText(text);
    for (auto _ : state) {
        search->click();
        list->repaint();
    }
    state.counters["listed"] = list->recordCount();
}

void RegisterKeystrokes()
{
    for (const TypedText& typed : TypedTexts()) {
        const std::string label = " \"" + typed.text.toStdString() + "\" (" + typed.what + ")";
        benchmark::RegisterBenchmark(("Keystroke" + label).c_str(), PickerKeystroke, typed.text)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("KeystrokeBareSql" + label).c_str(), PickerSqlOnly, typed.text)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("SearchPatientList" + label).c_str(), SearchPatientList, typed.text)
            ->Unit(benchmark::kMillisecond);
    }
}

/// The database's share of opening the patient screen: the first page of its list.
void BM_PatientListSqlOnly(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery query = DbConnection::exec(
            QStringLiteral("select * from (%1) as grid_rows limit ? offset 0").arg(PatientListSql()),
            {PagedQueryModel::kPageSize});
        rows = bench::ReadAll(query);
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


}  // namespace

int main(int argc, char** argv)
{
    const auto desk = bench::UseOffscreenDesk();
    QApplication app(argc, argv);
    QTemporaryDir home;
    const QString demoHome = qEnvironmentVariable("TOVRA_BENCH_HOME");
    if (demoHome.isEmpty()) {
        PrepareHomeFolder(home.path());
        DatabaseFolder = LocalDatabaseFolder;
        DbConnection::open(LocalDatabasePath(), DbConnection::OpenMode::CreateIfMissing);
        RegisterPatients();
    } else {
        bench::OpenBenchClinic(demoHome);
    }
    Session.CurrentRights = QStringLiteral("1111111111");
    Clinic.PatientFileNoMode = 1;

    RegisterKeystrokes();
    return bench::RunBenchmarks(argc, argv);
}
