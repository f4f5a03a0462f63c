// Speed of the report engine on a clinic with 20,000 treatments in 20 specialities:
// reading through the engine against the same bare SQL, the measuring pass, and the whole
// report written as PDF. The PDF benchmark also gives the file size and how much the
// process's memory grew while the pages were written (peak minus start).

#include "app/home_folder.h"
#include "data/db_connection.h"
#include "data/transaction.h"
#include "reports/formula_translator.h"
#include "reports/report_catalogue.h"
#include "reports/report_data.h"
#include "reports/report_fields.h"
#include "reports/report_layout.h"
#include "reports/report_output.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace tovra;

constexpr int kTreatments = 20000;
constexpr int kSpecialities = 20;
constexpr int kTreatmentsReport = 27;

/// The statement the engine runs for the treatments report, written out by hand.
const QString kBareSql = QStringLiteral(
    "select t.treat_name, t.treat_price, t.treat_parentId, d.dept_name"
    " from treatments t left join departments d on d.deptid = t.treat_parentId"
    " where t.treatId > 0 order by d.dept_name, t.treat_parentId, t.treat_name, t.treatId");

void FillClinic()
{
    Transaction transaction;
    for (int speciality = 1; speciality <= kSpecialities; ++speciality)
        DbConnection::exec(QStringLiteral("insert into departments (deptid, dept_name) values (?, ?)"),
                           {speciality, QStringLiteral("Speciality %1").arg(speciality, 2, 10, QChar(u'0'))});
    for (int id = 1; id <= kTreatments; ++id)
        DbConnection::exec(QStringLiteral("insert into treatments (treatId, treat_name, treat_price, treat_parentId, "
                                          "treat_status) values (?, ?, ?, ?, 1)"),
                           {id, QStringLiteral("Treatment number %1 with a longer descriptive name").arg(id),
                            qint64(id) * 137 % 500000, id % kSpecialities + 1});
    transaction.commit();
}

/// Resident and peak resident memory of the process in kilobytes (Linux).
qint64 MemoryKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').front().toLongLong();
    }
    return 0;
}

void ResetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

const ReportDefinition& TreatmentsReport()
{
    return *FindReportDefinition(kTreatmentsReport);
}

QString RowSelection(int rows)
{
    return QStringLiteral("{treatments.treatid} <= %1").arg(rows);
}

void BM_BareSql(benchmark::State& state)
{
    for (auto _ : state) {
        QSqlQuery query = DbConnection::exec(kBareSql);
        int rows = 0;
        while (query.next()) {
            for (int column = 0; column < 4; ++column)
                benchmark::DoNotOptimize(query.value(column));
            ++rows;
        }
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_BareSql)->Unit(benchmark::kMillisecond);

void BM_EngineRead(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadReportRows(TreatmentsReport(), QString()));
}
BENCHMARK(BM_EngineRead)->Unit(benchmark::kMillisecond);

void BM_TranslateFormula(benchmark::State& state)
{
    const FieldResolver resolve = ReportFieldResolver(TreatmentsReport());
    const QString formula = QStringLiteral("({departments.deptid}=2 or {departments.deptid}=3) and "
                                           "{treatments.treat_name} like '*number 1*' and "
                                           "{treatments.treat_price} >= 12.50");
    for (auto _ : state)
        benchmark::DoNotOptimize(TranslateFormula(formula, resolve));
}
BENCHMARK(BM_TranslateFormula)->Unit(benchmark::kMicrosecond);

void BM_Layout(benchmark::State& state)
{
    const ReportData data = LoadReport(kTreatmentsReport, {});
    for (auto _ : state) {
        const ReportLayout layout(data, DefaultReportPageLayout(*data.definition));
        state.counters["pages"] = layout.pageCount();
    }
}
BENCHMARK(BM_Layout)->Unit(benchmark::kMillisecond);

/// The whole job of `tovra report 27 --pdf`: read, lay out, write.
void BM_PdfReport(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("treatments.pdf"));
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const ReportData data = LoadReport(kTreatmentsReport, {RowSelection(rows)});
        const qint64 before = MemoryKb("VmRSS:");
        ResetPeakMemory();
        state.counters["pages"] = WriteReportPdf(data, DefaultReportPageLayout(*data.definition), path);
        state.counters["write_growth_kb"] = static_cast<double>(MemoryKb("VmHWM:") - before);
    }
    state.counters["pdf_kb"] = static_cast<double>(QFileInfo(path).size()) / 1024;
}
BENCHMARK(BM_PdfReport)->Arg(5000)->Arg(kTreatments)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir home;
    PrepareHomeFolder(home.path());
    DbConnection::open(LocalDatabasePath(), DbConnection::OpenMode::CreateIfMissing);
    FillClinic();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DbConnection::close();
    return 0;
}
