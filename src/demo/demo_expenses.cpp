/*
 * Writes the demo clinic's expenses together with each expense's parts per employee. WriteExpenses
 * walks calendar months from the first day's month to today's. In each month it takes every plan
 * whose period fits the month count, draws its day, units, unit price, payment mode and status,
 * and asks Shares how the amount splits. Each expense becomes one `expenses` row, and its parts go
 * to `expenses_details`, ids counting on from NextId. All random draws of a plan happen before
 * days outside the calendar are skipped, so the stream of draws does not depend on where the
 * calendar starts.
 */
#include "demo/demo_expenses.h"

#include "data/codes.h"
#include "data/db_error.h"
#include "data/keys.h"
#include "demo/bulk_insert.h"
#include "demo/demo_catalogue.h"
#include "demo/demo_random.h"

#include <cstring>

namespace tovra::demo {
namespace {

/// On whose account an expense is spent.
enum class Charge {
    // Whole amount to the database's administrator employee; also where Shares falls back.
    Administrator,
    // Total split evenly over the doctors in doctorPay; the odd cents go to the first.
    DoctorsEvenly,
    // One part per doctor, each the monthly salary scaled by scalePercent; the plan's prices are
    // not used.
    DoctorsSalaries,
    StaffSalaries,
    // Whole amount to one randomly picked doctor.
    AnyDoctor,
    // Whole amount to a random Dentistry doctor, or to the administrator when there is none.
    Dentist
};

struct ExpensePlan {
    const char* category;
    const char* details;
    const char* supplier;
    // The plan is written only in months whose count from the first month is a multiple of this: 1
    // monthly, 3 every third month, 12 once a year.
    int everyMonths;
    // How many expenses the plan makes in such a month.
    int perMonth;
    int dayOfMonth;  ///< 0: any day
    int fewestUnits, mostUnits;
    int lowestPrice, highestPrice;  ///< whole dollars a unit; salaries are summed instead
    Charge charge;
};

// Example: Cleaning draws 4 to 5 units at 180 to 220 dollars; a drawn 200 at 30% becomes 60
// dollars a unit.
constexpr ExpensePlan kPlans[] = {
    {"Rent", "Monthly rent", "Parkview Property Management", 1, 1, 1, 1, 1, 9000, 9000,
     Charge::DoctorsEvenly},
    {"Cleaning", "Weekly cleaning service", "Sparkle Commercial Cleaning", 1, 1, 0, 4, 5, 180, 220,
     Charge::Administrator},
    {"Electricity", "Electricity bill", "Powerline Energy", 1, 1, 0, 1, 1, 600, 1100,
     Charge::Administrator},
    {"Water", "Water rates", "Yarra Water Services", 3, 1, 0, 1, 1, 250, 400,
     Charge::Administrator},
    {"Internet and Phone", "Internet and phone lines", "Southern Telecom", 1, 1, 0, 1, 1, 240, 260,
     Charge::Administrator},
    {"Doctors", "Doctors' salaries", "Payroll", 1, 1, 28, 1, 1, 0, 0, Charge::DoctorsSalaries},
    {"Staff", "Staff salaries", "Payroll", 1, 1, 28, 1, 1, 0, 0, Charge::StaffSalaries},
    {"Consumables", "Gloves, syringes and dressings", "MedSupply Direct", 1, 2, 0, 10, 40, 12, 35,
     Charge::AnyDoctor},
    {"Medicines", "Vaccines and medicines stock", "Pharmaco Wholesale", 1, 2, 0, 5, 30, 20, 60,
     Charge::AnyDoctor},
    {"Dental Materials", "Composite, impression and X-ray supplies", "DentaSource", 1, 1, 0, 3, 12,
     40, 150, Charge::Dentist},
    {"Maintenance", "Equipment service", "BioMed Technical Services", 3, 1, 0, 1, 1, 300, 900,
     Charge::Administrator},
    {"Purchases", "New examination equipment", "Clinical Equipment Direct", 6, 1, 0, 1, 2, 800,
     3500, Charge::AnyDoctor},
    {"Stationery", "Printer paper, toner and forms", "OfficePoint Supplies", 1, 1, 0, 2, 8, 25, 60,
     Charge::Administrator},
    {"Software Licences", "Practice software subscription", "Cloudline Software", 12, 1, 0, 1, 1,
     1200, 1500, Charge::Administrator},
    {"Marketing", "Local newspaper advertisement", "Inner East Gazette", 2, 1, 0, 1, 1, 250, 600,
     Charge::Administrator},
    {"Professional Indemnity", "Yearly indemnity premium", "MedGuard Indemnity", 12, 1, 0, 1, 1,
     9000, 12000, Charge::DoctorsEvenly},
};

/// Chances of the payment statuses Paid, Partially Paid and Unpaid (codes 1 to 3).
constexpr int kRecentStatusWeights[] = {60, 15, 25};
// Expenses dated fewer than 30 days before today get a random status; older ones are Paid.
constexpr int kRecentDays = 30;

struct Share {
    qint64 empId;
    Money amount;
};

Money Dollars(qint64 dollars)
{
    return Money::fromCents(dollars * 100);
}

// Linear search by name; the catalogue index maps to the id that WriteExpenseCategories stored at
// the same position. A plan naming a category the catalogue lacks throws.
qint64 CategoryId(const DemoClinic& clinic, const char* name)
{
    const auto categories = ExpenseCategories();
    for (size_t i = 0; i < categories.size(); ++i) {
        if (std::strcmp(categories[i].name, name) == 0)
            return clinic.expenseCategories[i];
    }
    throw DbError(QStringLiteral("The expense category %1 is missing.").arg(QLatin1String(name)));
}

// Scaled in whole dollars before converting: 9000 at 30% is 2700.00; truncation drops any fraction
// of a dollar.
std::vector<Share> Salaries(const std::vector<DemoEmployee>& employees, int scalePercent)
{
    std::vector<Share> shares;
    for (const DemoEmployee& employee : employees)
        shares.push_back(
            {employee.empId, Dollars(qint64(employee.monthlySalary) * scalePercent / 100)});
    return shares;
}

// Needs at least one employee, since the count divides the total and front() takes the remainder;
// 1000.01 over 3 gives 333.33 each, the first getting 333.35.
std::vector<Share> Evenly(const std::vector<DemoEmployee>& employees, Money total)
{
    const qint64 count = qint64(employees.size());
    std::vector<Share> shares;
    for (const DemoEmployee& employee : employees)
        shares.push_back({employee.empId, Money::fromCents(total.cents() / count)});
    shares.front().amount += Money::fromCents(total.cents() % count);
    return shares;
}

// Dentists are found by the speciality name "Dentistry" in the catalogue.
qint64 Dentist(const DemoClinic& clinic, DemoRandom& random)
{
    std::vector<qint64> dentists;
    for (const DemoDoctor& doctor : clinic.doctors) {
        if (std::strcmp(Specialities()[doctor.speciality].name, "Dentistry") == 0)
            dentists.push_back(doctor.empId);
    }
    return dentists.empty() ? clinic.administrator : random.pick(std::span<const qint64>(dentists));
}

/// The shares of an expense of the given total on the plan's accounts.
std::vector<Share> Shares(const DemoClinic& clinic, Charge charge, Money total, int scalePercent,
                          DemoRandom& random)
{
    switch (charge) {
    case Charge::DoctorsSalaries: return Salaries(clinic.doctorPay, scalePercent);
    case Charge::StaffSalaries: return Salaries(clinic.staffPay, scalePercent);
    case Charge::DoctorsEvenly: return Evenly(clinic.doctorPay, total);
    case Charge::AnyDoctor:
        return {{random.pick(std::span<const DemoDoctor>(clinic.doctors)).empId, total}};
    case Charge::Dentist: return {{Dentist(clinic, random), total}};
    case Charge::Administrator: break;
    }
    return {{clinic.administrator, total}};
}

}  // namespace

void WriteExpenses(const DemoClinic& clinic, const DemoCalendar& calendar, int scalePercent,
                   DemoRandom& random)
{
    BulkInsert expenses("expenses",
                        {"expId", "exp_category", "exp_details", "exp_quantity", "exp_price",
                         "exp_mode", "exp_date", "exp_madeby", "exp_status", "exp_supplier",
                         "exp_date_created", "exp_date_modified"});
    BulkInsert details("expenses_details", {"expenses_detailid", "expenses_id", "employee_id",
                                            "expenses_amount", "date_created", "date_modified"});
    // Ids continue after any rows already in the tables.
    qint64 expenseId = NextId(QStringLiteral("expenses"), QStringLiteral("expId"));
    qint64 detailId =
        NextId(QStringLiteral("expenses_details"), QStringLiteral("expenses_detailid"));
    const QDate first = calendar.date(0);
    const int today = calendar.todayIndex();

    int month = 0;
    // Starts on the 1st of the first day's month, so days before the calendar's first day come out
    // negative and are skipped below.
    for (QDate start(first.year(), first.month(), 1); start <= calendar.date(today);
         start = start.addMonths(1), ++month) {
        for (const ExpensePlan& plan : kPlans) {
            // Month counts from 0 at the first month, so every plan is written in the first month.
            if (month % plan.everyMonths != 0)
                continue;
            for (int n = 0; n < plan.perMonth; ++n) {
                const int dayOfMonth =
                    plan.dayOfMonth > 0 ? plan.dayOfMonth : int(random.between(1, 28));
                // Day index relative to the calendar's first day; dayOfMonth 1 in a month starting
                // before it gives a negative index.
                const int day = int(first.daysTo(start.addDays(dayOfMonth - 1)));
                const qint64 units = random.between(plan.fewestUnits, plan.mostUnits);
                const qint64 dollars = random.between(plan.lowestPrice, plan.highestPrice);
                // At least one dollar, so small prices scaled down, and the zero prices of the
                // salary plans, never reach zero.
                const Money unitPrice = Dollars(std::max<qint64>(1, dollars * scalePercent / 100));
                const std::vector<Share> shares = Shares(
                    clinic, plan.charge, unitPrice.times(double(units)), scalePercent, random);
                const qint64 mode =
                    random.pick(std::span<const qint64>(clinic.codes.patientPaymentModes));
                // weighted gives 0 to 2; adding 1 turns it into the status codes 1 to 3.
                const int status =
                    today - day < kRecentDays ? random.weighted(kRecentStatusWeights) + 1
                                              : int(PaymentStatus::Paid);
                // Skipped only after all draws, keeping the random stream the same whatever the
                // range.
                if (day < 0 || day > today)
                    continue;
                // Salaries are one unit priced at their sum; other shares add up to the
                // units times the unit price already.
                Money total;
                for (const Share& share : shares)
                    total += share.amount;
                // Salary plans have exactly one unit, so the price is the sum of the salaries;
                // other plans divide back to the unit price.
                const Money price = Money::fromCents(total.cents() / units);
                const QByteArray& date = calendar.text(day);
                expenses.add(expenseId, CategoryId(clinic, plan.category), plan.details,
                             double(units), price, mode, date, 0, status, plan.supplier, date,
                             date);
                // One detail row per share, all tied to the current expense id before it advances.
                for (const Share& share : shares)
                    details.add(detailId++, expenseId, share.empId, share.amount, date, date);
                ++expenseId;
            }
        }
    }
}

}  // namespace tovra::demo
