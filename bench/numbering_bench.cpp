// Speed of the patient screen's next file number on a clinic of 100,000 patients, beside
// the bare SQL that reads every file number to find the largest (what it used to cost).
//
//   cmake -DTOVRA_BUILD_BENCH=ON, then QT_QPA_PLATFORM=offscreen bench/numbering_bench

#include "bench_clinic.h"
#include "app/globals.h"
#include "app/home_folder.h"
#include "data/db_connection.h"
#include "data/keys.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace tovra;

constexpr int kPatients = 100000;

/// 100,000 files numbered 00001 to 100000, a tenth of them in an older prefixed form and a
/// few walk-ins without a number.
void RegisterPatients()
{
    DbConnection::exec(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
        "insert into patient_details(patient_firstname, patient_regno, patient_status) "
        "select 'Patient', case when i % 10 = 0 then 'PT' || printf('%05d', i) "
        "when i % 997 = 0 then null else printf('%05d', i) end, 1 from n"),
        {kPatients});
}

void BM_NextFileNumber(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(NextDocumentNumber(QStringLiteral("patient_details"),
                                                    QStringLiteral("patient_regno"), 1, QString()));
}
BENCHMARK(BM_NextFileNumber)->Unit(benchmark::kMicrosecond);

void BM_NextPrefixedFileNumber(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(NextDocumentNumber(QStringLiteral("patient_details"),
                                                    QStringLiteral("patient_regno"), 2, QStringLiteral("PT")));
}
BENCHMARK(BM_NextPrefixedFileNumber)->Unit(benchmark::kMicrosecond);

/// The same rows read by a scan of every file number.
void BM_BareScanForTheLargestNumber(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(DbConnection::scalar(QStringLiteral(
            "select max(cast(patient_regno as integer)) from patient_details "
            "where patient_regno <> '' and patient_regno not glob '*[^0-9]*'")));
}
BENCHMARK(BM_BareScanForTheLargestNumber)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    PrepareHomeFolder(home.path());
    DatabaseFolder = LocalDatabaseFolder;
    DbConnection::open(LocalDatabasePath(), DbConnection::OpenMode::CreateIfMissing);
    RegisterPatients();

    return bench::RunBenchmarks(argc, argv);
}
