#pragma once

// What every benchmark does around its measurements: the screen it paints on, the demo
// clinic it measures, and reading a query's rows as a screen would.

#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryFile>
#include <functional>
#include <memory>

namespace tovra::bench {

/// Unless QT_QPA_PLATFORM says otherwise, paints offscreen on the clinic's common desk
/// screen, 1366x768, large enough for every widget to paint. Call before QApplication and
/// keep the returned file until the application ends.
std::unique_ptr<QTemporaryFile> UseOffscreenDesk();

/// The home folder of the clinic to measure (TOVRA_BENCH_HOME). Empty, after saying on
/// stderr how to give one, when it is not set.
QString BenchHome();

/// Opens the clinic's working database as the program does at login (a file or a database
/// server) for a user with every right. Throws DbError.
void OpenBenchClinic(const QString& home);

/// Reads every row of the query as a screen does; returns how many there were.
int ReadAll(QSqlQuery& query);

/// Runs the benchmarks the command line selects, then `afterwards`, and closes the clinic's
/// database; returns the exit code.
int RunBenchmarks(int argc, char** argv, const std::function<void()>& afterwards = {});

/// The whole main of a benchmark of the clinic in TOVRA_BENCH_HOME: the desk screen, the
/// application, the clinic opened, `prepare` (to find what the benchmarks measure), then
/// RunBenchmarks with `afterwards`.
int RunOnBenchClinic(int argc, char** argv, const std::function<void()>& prepare,
                     const std::function<void()>& afterwards = {});

/// The date of the clinic's last invoice.
QDate LastInvoiceDate();

/// A size of this process from /proc/self/status in MB: "VmRSS:" now, "VmHWM:" at its peak.
qint64 ProcessMemoryMb(const char* field);

}  // namespace tovra::bench
