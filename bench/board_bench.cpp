// Speed of the appointment board on a demo clinic: redrawing the busiest day, saving a
// booking (with SQLite's synchronous left at FULL) and opening the booking dialog, each
// beside the bare SQL of the same rows. Make the clinic with
// `tovra demo --size large --home DIR` and run with TOVRA_BENCH_HOME=DIR.

#include "app/globals.h"
#include "bench_clinic.h"
#include "appointments/board_day.h"
#include "appointments/booking_dialog.h"
#include "appointments/booking_record.h"
#include "app/screen_registry.h"
#include "data/codes.h"
#include "data/db_connection.h"
#include "data/formats.h"
#include "data/query_rows.h"

#include <QApplication>
#include <QDateEdit>
#include <QSqlQuery>
#include <QKeyEvent>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace tovra;

// Set once by FindBusyDay before any benchmark runs; busyDoctor and somePatient come from one
// appointment on that day.
QDate busyDay;
qint64 busyDoctor = 0;
qint64 somePatient = 0;

void FindBusyDay()
{
    // Grouping by date and ordering by the row count descending leaves the date with the most
    // appointments; among equal counts the database picks.
    busyDay = DateFromDb(DbConnection::scalar(
        QStringLiteral("select app_date from appointments group by app_date order by count(*) desc limit 1")));
    QSqlQuery query = DbConnection::exec(
        QStringLiteral("select app_doctor, app_patientId from appointments where app_date = ? limit 1"),
        {DbDate(busyDay)});
    // Both ids come from the first matching row only.
    NextRow(query);
    busyDoctor = query.value(0).toLongLong();
    somePatient = query.value(1).toLongLong();
}

void BM_BoardRedraw(benchmark::State& state)
{
    // The board is deleted when the benchmark function returns, outside the timed loop.
    std::unique_ptr<QWidget> board(CreateScreen(QStringLiteral("frm_apps")));
    board->resize(1366, 700);
    board->show();
    auto* date = board->findChild<QDateEdit*>(QStringLiteral("s_app_date"));
    // The date is set once, before timing, so each iteration measures only what the board does on
    // Return in that field.
    date->setDate(busyDay);
    for (auto _ : state) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // sendEvent delivers the key synchronously, so the board's work finishes inside the
        // iteration that sent it.
        QApplication::sendEvent(date, &enter);
    }
}
BENCHMARK(BM_BoardRedraw)->Unit(benchmark::kMillisecond);

void BM_BoardDayRead(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadBoardDay(busyDay));
}
BENCHMARK(BM_BoardDayRead)->Unit(benchmark::kMillisecond);

/// The same three queries, rows read and dropped.
void BM_BoardDayBareSql(benchmark::State& state)
{
    const QVariant day = DbDate(busyDay);
    // Takes the query by value and reads column 0 of every row, so the rows are really fetched and
    // then dropped.
    const auto drain = [](QSqlQuery query) {
        while (query.next())
            benchmark::DoNotOptimize(query.value(0));
    };
    for (auto _ : state) {
        drain(DbConnection::exec(QStringLiteral("select timeId, time_value from TIMINGS order by timeId")));
        drain(DbConnection::exec(
            QStringLiteral("select e.empId, e.emp_firstname, e.emp_lastname, d.dept_name, (select count(*) from "
                           "appointments a where a.app_doctor = e.empId and a.app_date = ?) from employees e, "
                           "departments d where e.emp_dept = d.deptid and e.emp_designation = 1 and e.emp_status = 1 "
                           "and e.emp_rights >= 1 and e.emp_rights <= 8 order by e.emp_rights, e.empId limit 8"),
            {day}));
        drain(DbConnection::exec(
            QStringLiteral("select a.appId, a.app_doctor, a.app_time_from, a.app_time_to, a.app_status, "
                           "b.patient_firstname, b.patient_lastname, b.patient_mobileno from appointments a, "
                           "patient_details b where a.app_patientId = b.patientid and a.app_date = ? order by a.appId"),
            {day}));
    }
}
BENCHMARK(BM_BoardDayBareSql)->Unit(benchmark::kMillisecond);

/// Bookings far in the future, one slot each, so none clashes.
void BM_BookingSave(benchmark::State& state)
{
    // Slots advance from 2 to 30 on the first day, then from 1 to 30 on each next day. Every
    // booking spans slot to slot + 1, so no two in one run overlap.
    QDate day = QDate(2090, 1, 1);
    int slot = 1;
    for (auto _ : state) {
        if (++slot > 30) {
            slot = 1;
            day = day.addDays(1);
        }
        BookAppointment({somePatient, busyDoctor, day, slot, slot + 1, 1}, {});
    }
}
BENCHMARK(BM_BookingSave)->Unit(benchmark::kMillisecond);

/// The bare writes of a booking: the clash check, the next id and the insert, committed.
void BM_BookingSaveBareSql(benchmark::State& state)
{
    // A different year from BM_BookingSave, so the two series never share a day.
    QDate day = QDate(2095, 1, 1);
    int slot = 1;
    for (auto _ : state) {
        if (++slot > 30) {
            slot = 1;
            day = day.addDays(1);
        }
        // BEGIN IMMEDIATE takes SQLite's write lock at once. The clash check, the max(appId) read
        // and the insert then run under one lock until COMMIT.
        DbConnection::exec(QStringLiteral("BEGIN IMMEDIATE"));
        DbConnection::scalar(QStringLiteral("select appId from appointments where app_doctor = ? and app_date = ? "
                                            "and app_time_from < ? and app_time_to > ? limit 1"),
                             {busyDoctor, DbDate(day), slot + 1, slot});
        // On a table without appointments, max is null and null + 1 is null, which toLongLong
        // turns into 0.
        const qint64 id = DbConnection::scalar(QStringLiteral("select max(appId) + 1 from appointments")).toLongLong();
        DbConnection::exec(QStringLiteral("insert into appointments(appId, app_patientId, app_doctor, app_time_from, "
                                          "app_time_to, app_date, app_status) values(?, ?, ?, ?, ?, ?, 1)"),
                           {id, somePatient, busyDoctor, slot, slot + 1, DbDate(day)});
        DbConnection::exec(QStringLiteral("COMMIT"));
    }
}
BENCHMARK(BM_BookingSaveBareSql)->Unit(benchmark::kMillisecond);

void BM_BookingDialogOpen(benchmark::State& state)
{
    // The appointment is looked up once, outside timing.
    const qint64 appointment = DbConnection::scalar(
        QStringLiteral("select appId from appointments where app_date = ? limit 1"), {DbDate(busyDay)}).toLongLong();
    for (auto _ : state) {
        // Written before each dialog is built, so every iteration opens on the same appointment,
        // doctor, slots 3 to 5 and day.
        Booking.SelectedAppointmentId = appointment;
        Booking.SelectedDoctorId = busyDoctor;
        Booking.SelectedSlotFrom = 3;
        Booking.SelectedSlotTo = 5;
        Booking.SelectedAppointmentDate = busyDay;
        BookingDialog dialog;
        dialog.show();
        // Lets pending events, such as the show, be handled inside the timed iteration. The dialog
        // is then destroyed at the end of the iteration, which is timed too.
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_BookingDialogOpen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[])
{
    // FindBusyDay runs as `prepare`, after the clinic opens and before the first benchmark; there
    // is no `afterwards`.
    return bench::RunOnBenchClinic(argc, argv, FindBusyDay);
}
