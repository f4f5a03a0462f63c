// Speed of the invoice screen on the large demo clinic (`tovra demo --size large --home DIR`,
// then TOVRA_BENCH_HOME=DIR QT_QPA_PLATFORM=offscreen bench/invoice_bench): a month's invoice
// list with its totals, opening the screen on today's list, saving an invoice and picking one
// from the list, each beside the bare SQL of the same rows. The list is also measured as
// the plain query of its rows would read it, payments summed over the whole table.

#include "app/globals.h"
#include "bench_clinic.h"
#include "app/screen_registry.h"
#include "billing/invoice_list.h"
#include "billing/invoice_record.h"
#include "data/db_connection.h"
#include "data/formats.h"
#include "data/transaction.h"
#include "ui/fill.h"
#include "ui/list_grid.h"

#include <QApplication>
#include <QDateEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace tovra;

QDate lastMonth;  ///< the first day of the demo's last whole month
QDate lastYear;   ///< the first day of the demo's last whole year (about 40,000 invoices)
qint64 patient = 0, doctor = 0, treatment = 0, employee = 0;

InvoiceSearch MonthSearch()
{
    return {.from = lastMonth, .to = lastMonth.addMonths(1).addDays(-1)};
}

InvoiceSearch YearSearch()
{
    return {.from = lastYear, .to = lastYear.addYears(1).addDays(-1)};
}

/// The invoice list's statement with its own order, for the bare SQL figures.
QSqlQuery OrderedList(const InvoiceSearch& search)
{
    const BoundSql list = InvoiceListQuery(search);
    return DbConnection::exec(list.sql + QStringLiteral(" order by \"Date\" desc, \"Id\" desc"), list.binds);
}

/// The invoice screen's Search over a month, from the click to the repainted list with its
/// totals.
void BM_MonthListWithTotals(benchmark::State& state)
{
    std::unique_ptr<QWidget> screen(CreateScreen(QStringLiteral("frm_invoice")));
    screen->show();
    screen->findChild<QDateEdit*>(QStringLiteral("dtp_s_DateFrom"))->setDate(MonthSearch().from);
    screen->findChild<QDateEdit*>(QStringLiteral("dtp_s_DateTo"))->setDate(MonthSearch().to);
    auto* search = screen->findChild<QPushButton*>(QStringLiteral("cmd_Search"));
    auto* grid = screen->findChild<ListGrid*>(QStringLiteral("grd_Invoice"));
    for (auto _ : state) {
        search->click();
        screen->repaint();
    }
    state.counters["rows"] = grid->recordCount();
}
BENCHMARK(BM_MonthListWithTotals)->Unit(benchmark::kMillisecond);

/// The same rows read whole by their bare query, no counting, paging or totals.
void BM_MonthListBareSql(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery query = OrderedList(MonthSearch());
        rows = bench::ReadAll(query);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_MonthListBareSql)->Unit(benchmark::kMillisecond);

/// The list's query as first drawn up: the payments of every invoice summed, then joined.
void BM_MonthListPaymentsOfAllInvoices(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery query = DbConnection::exec(
            QStringLiteral("select a.inv_id, sum(d.inv_qty * d.inv_price), h.pat_paid, h.ins_paid "
                           "from invoices a, inv_treatments d, (select inv_id, sum(inv_pay_pat) as pat_paid, "
                           "sum(inv_pay_ins) as ins_paid from inv_payments group by inv_id) h "
                           "where a.inv_id = d.inv_id and a.inv_id = h.inv_id and a.inv_date >= ? and a.inv_date <= ? "
                           "group by a.inv_id, h.pat_paid, h.ins_paid order by a.inv_id desc"),
            {DbDate(MonthSearch().from), DbDate(MonthSearch().to)});
        rows = bench::ReadAll(query);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_MonthListPaymentsOfAllInvoices)->Unit(benchmark::kMillisecond);

/// A year's list scrolled to its last row, page by page: by key as the screen reads it
/// (argument 1), or by offset as the lists without a key order do (argument 0).
void BM_YearListScrolledToTheEnd(benchmark::State& state)
{
    const bool byKey = state.range(0) == 1;
    ListGrid grid;
    for (auto _ : state) {
        const BoundSql list = InvoiceListQuery(YearSearch());
        FillGrid(&grid,
                 {list.sql, list.binds, kInvoiceListHeader, kInvoiceListWidths, {},
                  byKey ? kInvoiceListOrder : QList<KeyColumn>{}},
                 RowCounting::AsScrolled);
        while (grid.queryModel()->canFetchMore({}))
            grid.queryModel()->fetchMore({});
    }
    state.counters["rows"] = grid.recordCount();
}
BENCHMARK(BM_YearListScrolledToTheEnd)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

/// The same by key through the model alone, without a grid measuring the rows it is given.
void BM_YearListPagedByKeyWithoutGrid(benchmark::State& state)
{
    PagedQueryModel model;
    for (auto _ : state) {
        const BoundSql list = InvoiceListQuery(YearSearch());
        model.setQuery(list.sql, list.binds, kInvoiceListHeader, {}, RowCounting::AsScrolled, kInvoiceListOrder);
        while (model.canFetchMore({}))
            model.fetchMore({});
    }
    state.counters["rows"] = model.recordCount();
}
BENCHMARK(BM_YearListPagedByKeyWithoutGrid)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_YearListBareSql(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery query = OrderedList(YearSearch());
        rows = bench::ReadAll(query);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_YearListBareSql)->Unit(benchmark::kMillisecond);

void BM_OpenScreenOnTodaysList(benchmark::State& state)
{
    for (auto _ : state) {
        std::unique_ptr<QWidget> screen(CreateScreen(QStringLiteral("frm_invoice")));
        benchmark::DoNotOptimize(screen.get());
    }
}
BENCHMARK(BM_OpenScreenOnTodaysList)->Unit(benchmark::kMillisecond);

InvoiceEntry NewInvoice()
{
    return {.number = {},
            .patient = patient,
            .doctor = doctor,
            .insurance = kNoInsuranceCompany,
            .date = QDate::currentDate(),
            .mode = 1,
            .madeBy = employee,
            .discount = 5,
            .paid = Money::fromCents(1000),
            .notes = QStringLiteral("Thank You!"),
            .status = PaymentStatus::PartiallyPaid,
            .lines = {{treatment, 2, Money::fromCents(15000)}, {treatment, 1, Money::fromCents(9950)}}};
}

QList<qint64> saved;

void BM_SaveInvoice(benchmark::State& state)
{
    for (auto _ : state)
        saved << StoreInvoice(NewInvoice(), {kAutomaticNumbering, QString()}).id;
}
BENCHMARK(BM_SaveInvoice)->Unit(benchmark::kMillisecond)->Iterations(50);

/// The same five rows and the number written by bare statements in one transaction.
void BM_SaveInvoiceBareSql(benchmark::State& state)
{
    for (auto _ : state) {
        Transaction transaction;
        const qint64 id = DbConnection::scalar(QStringLiteral("select max(inv_id) + 1 from invoices")).toLongLong();
        DbConnection::exec(QStringLiteral("insert into invoices (inv_id, inv_number, inv_date) values (?, ?, ?)"),
                           {id, QStringLiteral("B%1").arg(id), DbDate(QDate::currentDate())});
        DbConnection::exec(QStringLiteral("insert into inv_payments (inv_id, inv_pay_pat) values (?, 1000)"), {id});
        DbConnection::exec(QStringLiteral("insert into inv_amounts (inv_id, inv_amount) values (?, 39950)"), {id});
        for (int line = 0; line < 2; ++line)
            DbConnection::exec(QStringLiteral("insert into inv_treatments (inv_id, inv_treatid, inv_qty, inv_price) "
                                              "values (?, ?, 1, 100)"),
                               {id, treatment});
        transaction.commit();
        saved << id;
    }
}
BENCHMARK(BM_SaveInvoiceBareSql)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_PickInvoiceFromAMonthsList(benchmark::State& state)
{
    std::unique_ptr<QWidget> screen(CreateScreen(QStringLiteral("frm_invoice")));
    auto* grid = screen->findChild<ListGrid*>(QStringLiteral("grd_Invoice"));
    const BoundSql list = InvoiceListQuery(MonthSearch());
    FillGrid(grid, {list.sql, list.binds, kInvoiceListHeader, kInvoiceListWidths, {}});
    int row = 0;
    for (auto _ : state)
        emit grid->recordChosen(row++ % std::max(1, std::min(grid->recordCount(), 200)));
}
BENCHMARK(BM_PickInvoiceFromAMonthsList)->Unit(benchmark::kMillisecond);

void BM_PickInvoiceBareSql(benchmark::State& state)
{
    const qint64 id = DbConnection::scalar(QStringLiteral("select min(inv_id) from invoices where inv_date >= ?"),
                                           {DbDate(lastMonth)})
                          .toLongLong();
    for (auto _ : state) {
        QSqlQuery invoice = DbConnection::exec(QStringLiteral("select * from invoices where inv_id = ?"), {id});
        bench::ReadAll(invoice);
        QSqlQuery lines = DbConnection::exec(QStringLiteral("select * from inv_treatments where inv_id = ?"), {id});
        bench::ReadAll(lines);
        QSqlQuery payments = DbConnection::exec(QStringLiteral("select * from inv_payments where inv_id = ?"), {id});
        bench::ReadAll(payments);
    }
}
BENCHMARK(BM_PickInvoiceBareSql)->Unit(benchmark::kMillisecond);

qint64 First(const char* sql)
{
    return DbConnection::scalar(QString::fromLatin1(sql)).toLongLong();
}

/// What the benchmarks measure: the last whole month and year of invoices, and the first
/// patient, doctor, employee and treatment of the doctor's speciality for the saves.
void FindWhatToMeasure()
{
    Session.DiscountLimit = 100;
    Clinic.InvoiceNoMode = kAutomaticNumbering;
    const QDate last = bench::LastInvoiceDate();
    lastMonth = QDate(last.year(), last.month(), 1).addMonths(-1);
    lastYear = QDate(last.year() - 1, 1, 1);
    patient = First("select min(patientid) from patient_details");
    doctor = First("select min(empid) from employees where emp_designation = 1");
    employee = First("select min(empid) from employees");
    treatment = DbConnection::scalar(QStringLiteral("select min(treatid) from treatments where treat_parentid = "
                                                    "(select emp_dept from employees where empid = ?)"),
                                     {doctor})
                    .toLongLong();
}

/// The invoices the save benchmarks stored are taken out again.
void RemoveSavedInvoices()
{
    for (const qint64 id : saved) {
        for (const char* table : {"inv_treatments", "inv_payments", "inv_amounts", "invoices"})
            DbConnection::exec(QStringLiteral("delete from %1 where inv_id = ?").arg(QLatin1String(table)), {id});
    }
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::RunOnBenchClinic(argc, argv, FindWhatToMeasure, RemoveSavedInvoices);
}
