/*
 * Builds a whole demo clinic in the open database inside one transaction. GenerateDemoClinic first
 * makes sure that no table holds rows a new database lacks, then writes the masters, the visits
 * and the expenses. The visits and expenses steps read the DemoClinic of ids that WriteMasters
 * returns. The random stream starts from one fixed seed, and the calendar comes only from `size`
 * and the date of `now`, so the same inputs repeat the same choices. The indexes of the bulk
 * tables are held back while rows go in, and rebuilt just before the commit.
 */
#include "demo/demo_clinic.h"

#include "data/codes.h"
#include "data/db_connection.h"
#include "data/db_error.h"
#include "data/sql_text.h"
#include "data/transaction.h"
#include "demo/bulk_load.h"
#include "demo/demo_expenses.h"
#include "demo/demo_masters.h"
#include "demo/demo_random.h"
#include "demo/demo_visits.h"

namespace tovra {
namespace {

// Every demo clinic draws from this one seed, so the random choices repeat from run to run.
constexpr quint64 kDemoSeed = 20240611;

// Fields follow DemoSize: so "small" spans 12 months with 2000 patients, 10 appointments per
// doctor day, 14 days booked ahead and 30% of the costs; "large" spans 120 months with 100000
// patients at 100%.
constexpr DemoSize kSizes[] = {
    {"small", 12, 2000, 10, 14, 30},
    {"large", 120, 100000, 44, 14, 100},
};

/// Rows that a new clinic database does not hold: in most tables any row (no condition),
/// in the lists that come filled, rows other than the ones they come with.
struct ClinicData {
    QString table;
    // Raw SQL appended after "where"; empty means any row at all counts as clinic data.
    QString condition;
};

// Tried in this order, so the error names the first listed table with data; the conditions pass
// over the first employee and first login and the departments and insurers whose ids are up to
// kNoSpeciality and kNoInsuranceCompany.
const ClinicData kClinicData[] = {
    {QStringLiteral("setup"), {}},
    {QStringLiteral("TIMINGS"), {}},
    {QStringLiteral("employees"), QStringLiteral("empId <> (select min(empId) from employees)")},
    {QStringLiteral("rights"), QStringLiteral("rightsid <> (select min(rightsid) from rights)")},
    {QStringLiteral("departments"), QStringLiteral("deptid > %1").arg(kNoSpeciality)},
    {QStringLiteral("diseases"), {}},
    {QStringLiteral("treatments"), {}},
    {QStringLiteral("patient_insurances"), QStringLiteral("insid > %1").arg(kNoInsuranceCompany)},
    {QStringLiteral("ins_price"), {}},
    {QStringLiteral("expense_category"), {}},
    {QStringLiteral("patient_details"), {}},
    {QStringLiteral("patient_diseases"), {}},
    {QStringLiteral("pat_email"), {}},
    {QStringLiteral("rx"), {}},
    {QStringLiteral("rxphotos"), {}},
    {QStringLiteral("appointments"), {}},
    {QStringLiteral("invoices"), {}},
    {QStringLiteral("inv_treatments"), {}},
    {QStringLiteral("inv_payments"), {}},
    {QStringLiteral("inv_amounts"), {}},
    {QStringLiteral("expenses"), {}},
    {QStringLiteral("expenses_details"), {}},
    {QStringLiteral("p_l_report"), {}},
};

/// Tables that receive most of the rows; their indexes are built once at the end.
const QStringList kBulkTables = {
    QStringLiteral("patient_details"),
    QStringLiteral("patient_diseases"),
    QStringLiteral("appointments"),
    QStringLiteral("invoices"),
    QStringLiteral("inv_treatments"),
    QStringLiteral("inv_payments"),
    QStringLiteral("rx"),
};

}  // namespace

std::span<const DemoSize> DemoSizes()
{
    return kSizes;
}

// Exact, case-sensitive match on the name; the pointer is into the static table, so it stays valid
// for the whole run.
const DemoSize* DemoSizeNamed(const QString& name)
{
    for (const DemoSize& size : kSizes) {
        if (name == QLatin1String(size.name))
            return &size;
    }
    return nullptr;
}

QString TableWithClinicData()
{
    for (const ClinicData& data : kClinicData) {
        // The table and its condition come from the list above.
        QString sql = QStringLiteral("select 1 from ") + CheckedSqlName(data.table);
        if (!data.condition.isEmpty())
            sql += QStringLiteral(" where ") + data.condition;
        // A valid value means the select found at least one row.
        if (DbConnection::scalar(sql).isValid())
            return data.table;
    }
    return QString();
}

void GenerateDemoClinic(const DemoSize& size, const QDateTime& now)
{
    const QDate today = now.date();
    // Ends today and starts the day after the same date `months` earlier, so 12 months ending on
    // the 15th start on the 16th a year before.
    const demo::DemoCalendar calendar(today.addMonths(-size.months).addDays(1), today,
                                      size.daysBookedAhead);
    demo::DemoRandom random(kDemoSeed);

    demo::BulkLoadSettings loadSettings;
    // Opened before the check, so the check and every write belong to one transaction; an
    // exception leaves before the commit below.
    Transaction transaction;
    const QString table = TableWithClinicData();
    if (!table.isEmpty())
        throw DbError(QStringLiteral("The database %1 already holds clinic data (in the table "
                                     "%2). The demo clinic is only built in a new database: "
                                     "please give a new home folder.")
                          .arg(DbConnection::filePath(), table));
    demo::DeferredIndexes indexes(kBulkTables);
    const demo::DemoClinic clinic = demo::WriteMasters(calendar);
    // Minutes since midnight of `now`, e.g. 14:30 gives 870, so today's visits can be placed
    // around the current minute.
    demo::WriteVisits(clinic, calendar, {size.patients, size.appointmentsPerDoctorDay},
                      now.time().msecsSinceStartOfDay() / 60000, random);
    demo::WriteExpenses(clinic, calendar, size.expensePercent, random);
    // Rebuilt before the commit, so the index build is part of the same transaction.
    indexes.rebuild();
    transaction.commit();
}

}  // namespace tovra
