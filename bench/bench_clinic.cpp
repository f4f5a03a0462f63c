/*
 * Prepares and runs a benchmark program on a demo clinic. It sets an offscreen platform with one
 * fixed screen from a temporary JSON file, takes the clinic's home from the environment and opens
 * its working database. It then runs Google Benchmark, an optional clean-up, and closes the
 * database. RunOnBenchClinic sets the platform variable before QApplication exists and calls
 * `prepare` after the database opens but before any measurement.
 */
#include "bench_clinic.h"

#include "app/globals.h"
#include "app/working_database.h"
#include "data/db_connection.h"
#include "data/formats.h"
#include "data/query_rows.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace tovra::bench {

std::unique_ptr<QTemporaryFile> UseOffscreenDesk()
{
    auto screens = std::make_unique<QTemporaryFile>();
    // The file is written only when the caller has not chosen a platform. Otherwise the returned
    // file goes unused.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && screens->open()) {
        screens->write(R"({"screens": [{"name": "desk", "x": 0, "y": 0, "width": 1366, "height": 768,
                                         "logicalDpi": 96}]})");
        // Flushed so the offscreen plugin, which reads the file by name, finds the whole JSON.
        screens->flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens->fileName().toLocal8Bit());
    }
    return screens;
}

QString BenchHome()
{
    const QString home = qEnvironmentVariable("TOVRA_BENCH_HOME");
    if (home.isEmpty())
        std::fputs("Set TOVRA_BENCH_HOME to the home folder of a demo clinic (tovra demo --size large "
                   "--home DIR; scripts/bench does).\n",
                   stderr);
    return home;
}

void OpenBenchClinic(const QString& home)
{
    OpenWorkingDatabase(home);
    Session.CurrentRights = QStringLiteral("1111111111");
}

int ReadAll(QSqlQuery& query)
{
    int rows = 0;
    // Only column 0 is touched, through DoNotOptimize, so each row is still fetched.
    for (const QSqlQuery& row : QueryRows(query)) {
        benchmark::DoNotOptimize(row.value(0));
        ++rows;
    }
    return rows;
}

int RunBenchmarks(int argc, char** argv, const std::function<void()>& afterwards)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (afterwards)
        afterwards();
    // Closed after `afterwards`, which may still need the database.
    DbConnection::close();
    return 0;
}

int RunOnBenchClinic(int argc, char** argv, const std::function<void()>& prepare,
                     const std::function<void()>& afterwards)
{
    const auto desk = UseOffscreenDesk();
    QApplication app(argc, argv);
    const QString home = BenchHome();
    if (home.isEmpty())
        return 2;
    OpenBenchClinic(home);
    prepare();
    return RunBenchmarks(argc, argv, afterwards);
}

QDate LastInvoiceDate()
{
    return DateFromDb(DbConnection::scalar(QStringLiteral("select max(inv_date) from invoices")));
}

qint64 ProcessMemoryMb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').front().toLongLong() / 1024;
    }
    return 0;
}

}  // namespace tovra::bench
