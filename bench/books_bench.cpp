// Speed of the books on the large demo clinic (`tovra demo --size large --home DIR`, then
// TOVRA_BENCH_HOME=DIR QT_QPA_PLATFORM=offscreen bench/books_bench): a year's profit and
// loss computed, stored and its report laid out and painted, the reminder window opened and
// painted as after a login, and a month's expense list searched on the expenses screen, each
// beside the bare SQL of the same rows.

#include "app/globals.h"
#include "bench_clinic.h"
#include "app/screen_registry.h"
#include "appointments/reminders_data.h"
#include "data/codes.h"
#include "data/db_connection.h"
#include "data/formats.h"
#include "expenses/expense_record.h"
#include "expenses/profit_loss_statement.h"
#include "reports/formula_text.h"
#include "reports/report_data.h"
#include "reports/report_layout.h"
#include "reports/report_output.h"

#include <QApplication>
#include <QDateEdit>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace tovra;

QDate yearStart;   ///< the first day of the demo's last whole year
QDate monthStart;  ///< the first day of the demo's last whole month of expenses

StatementPeriod Year()
{
    return {.from = yearStart, .to = yearStart.addYears(1).addDays(-1)};
}

/// What Print on the profit and loss screen does before the viewer shows: the statement
/// computed and stored, report 26 made from it, laid out and its page 1 painted.
void BM_YearProfitLossPrinted(benchmark::State& state)
{
    int lines = 0;
    for (auto _ : state) {
        const std::vector<StatementLine> statement = StoreStatement(Year());
        const PrintedStatement printing(statement);
        const ReportData data = LoadReport(26, {.selection = {},
                                                .dateFromText = FormulaDateText(Year().from),
                                                .dateToText = FormulaDateText(Year().to),
                                                .madeByText = FormulaText(QStringLiteral("All"))});
        ReportLayout layout(data, DefaultReportPageLayout(*data.definition));
        layout.paginateAll();
        QImage paper(1000, 1400, QImage::Format_RGB32);
        QPainter painter(&paper);
        layout.paintPage(painter, 0);
        lines = static_cast<int>(statement.size());
    }
    state.counters["lines"] = lines;
}
BENCHMARK(BM_YearProfitLossPrinted)->Unit(benchmark::kMillisecond);

void BM_YearProfitLossComputed(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeStatement(Year()));
}
BENCHMARK(BM_YearProfitLossComputed)->Unit(benchmark::kMillisecond);

/// The statement's two queries, rows read and dropped.
void BM_YearProfitLossBareSql(benchmark::State& state)
{
    const StatementSource income = IncomeSource(Year());
    const StatementSource expenses = ExpenseSource(Year());
    for (auto _ : state) {
        QSqlQuery sales = DbConnection::exec(QStringLiteral("select sum(%1) ").arg(income.amount) + income.fromWhere,
                                             income.binds);
        bench::ReadAll(sales);
        QSqlQuery lines = DbConnection::exec(QStringLiteral("select b.exp_parentid, b.exp_name, sum(%1) ")
                                                     .arg(expenses.amount) +
                                                 expenses.fromWhere + QStringLiteral(" group by a.exp_category, "
                                                                                     "b.exp_parentid, b.exp_name"),
                                             expenses.binds);
        bench::ReadAll(lines);
    }
}
BENCHMARK(BM_YearProfitLossBareSql)->Unit(benchmark::kMillisecond);

/// The reminder window as it greets the user after a login: opened, filled and painted.
void BM_RemindersOpened(benchmark::State& state)
{
    for (auto _ : state) {
        std::unique_ptr<QWidget> reminders(CreateScreen(QStringLiteral("frm_Alerts")));
        reminders->show();
        benchmark::DoNotOptimize(reminders->grab());
        state.PauseTiming();  // closing the window is not part of opening it
        reminders.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RemindersOpened)->Unit(benchmark::kMillisecond);

/// The three lists read, balances worked out, nothing shown.
void BM_RemindersRead(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(BirthdaysOn(QDate::currentDate()));
        benchmark::DoNotOptimize(InvoicesDue());
        benchmark::DoNotOptimize(ExpensesDue());
    }
}
BENCHMARK(BM_RemindersRead)->Unit(benchmark::kMillisecond);

/// The rows of the three lists by their plain queries, on the same indexes: the invoices
/// not marked paid with their amounts and payments, today's birthdays and the expenses not
/// fully paid.
void BM_RemindersBareSql(benchmark::State& state)
{
    int invoices = 0;
    for (auto _ : state) {
        QSqlQuery due = DbConnection::exec(
            QStringLiteral("select a.inv_id, d.patient_firstname, d.patient_lastname, a.inv_discount, a.inv_date, "
                           "a.inv_number, "
                           "(select sum(t.inv_qty * t.inv_price) from inv_treatments t where t.inv_id = a.inv_id), "
                           "(select sum(p.inv_pay_pat) from inv_payments p where p.inv_id = a.inv_id) "
                           "from invoices a, patient_details d where a.inv_patientid = d.patientid "
                           "and (a.inv_status is null or a.inv_status not in (1, 4)) order by a.inv_date"));
        invoices = bench::ReadAll(due);
        QSqlQuery birthdays = DbConnection::exec(
            QStringLiteral("select patientid, patient_firstname, patient_lastname, patient_mobileno "
                           "from patient_details where substr(patient_dob, 6, 5) = ?"),
            {QDate::currentDate().toString(QStringLiteral("MM-dd"))});
        bench::ReadAll(birthdays);
        QSqlQuery expenses = DbConnection::exec(
            QStringLiteral("select b.exp_name, a.exp_quantity, a.exp_price, a.exp_date from expenses a, "
                           "expense_category b where a.exp_category = b.exp_catid and a.exp_status in (?, ?)"),
            {static_cast<int>(PaymentStatus::PartiallyPaid), static_cast<int>(PaymentStatus::Unpaid)});
        bench::ReadAll(expenses);
    }
    state.counters["invoices"] = invoices;
}
BENCHMARK(BM_RemindersBareSql)->Unit(benchmark::kMillisecond);

/// A month searched on the expenses screen: the list filled and its totals shown.
void BM_MonthExpenseListSearched(benchmark::State& state)
{
    std::unique_ptr<QWidget> screen(CreateScreen(QStringLiteral("frm_expenses")));
    screen->resize(1366, 700);
    screen->show();
    screen->findChild<QDateEdit*>(QStringLiteral("dtp_s_DateFrom"))->setDate(monthStart);
    screen->findChild<QDateEdit*>(QStringLiteral("dtp_s_DateTo"))->setDate(monthStart.addMonths(1).addDays(-1));
    auto* search = screen->findChild<QPushButton*>(QStringLiteral("cmd_search"));
    for (auto _ : state) {
        search->click();
        screen->repaint();
    }
}
BENCHMARK(BM_MonthExpenseListSearched)->Unit(benchmark::kMillisecond);

/// The same month's expenses with their category, mode and status names, read whole.
void BM_MonthExpenseListBareSql(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery query = DbConnection::exec(
            QStringLiteral("select a.expid, a.exp_date, b.exp_name, a.exp_details, a.exp_quantity, a.exp_price, "
                           "c.mode, a.exp_supplier, e.payment_status "
                           "from expenses a, expense_category b, payment_modes c, payment_status e "
                           "where a.exp_category = b.exp_catid and a.exp_mode = c.modeid "
                           "and a.exp_status = e.payment_statusid and a.exp_date >= ? and a.exp_date < ? "
                           "order by a.exp_date desc"),
            {DbDate(monthStart), DbDate(monthStart.addMonths(1))});
        rows = bench::ReadAll(query);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_MonthExpenseListBareSql)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::RunOnBenchClinic(argc, argv, [] {
        yearStart = QDate(bench::LastInvoiceDate().year() - 1, 1, 1);
        const QDate lastExpense =
            DateFromDb(DbConnection::scalar(QStringLiteral("select max(exp_date) from expenses")));
        monthStart = QDate(lastExpense.year(), lastExpense.month(), 1).addMonths(-1);
    });
}
