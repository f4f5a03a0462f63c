/*
 * Generates the busy-month demo clinic into the test database at the fixed moment kNow, then
 * checks the rows with SQL that counts offenders and expects zero. The checks cover invoice
 * amounts, payments and statuses, catalogue or insurer prices, patients, doctors, slot-aligned
 * appointments, document numbers and expense splits. Each test calls Generate first and reads
 * through Offending, Count, Scalar or Column, which all use whatever connection DbConnection has
 * open. Two tests work differently. One hashes every filled table over two fresh template copies
 * to show the output is repeatable. The other shows that a database holding clinic data, or a
 * failing last insert, leaves no demo rows behind.
 */
#include "app/time_slots.h"
#include "billing/invoice_totals.h"
#include "data/db_connection.h"
#include "data/db_error.h"
#include "data/keys.h"
#include "data/money.h"
#include "data/transaction.h"
#include "demo/demo_clinic.h"
#include "support/clinic_test.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace tovra {
namespace {

// A Wednesday late in the morning: today's board holds visits done and visits to come.
const QDateTime kNow(QDate(2024, 3, 13), QTime(11, 5));

// A month of a clinic whose doctors' days are two-thirds booked, so that appointments
// often meet end to end.
constexpr DemoSize kBusyMonth{"busy month", 1, 400, 36, 7, 10};

// Its helpers query the currently open connection, so the determinism test can switch to another
// file and still use them.
class DemoClinicTest : public test::ClinicTest {
protected:
    // Both the size and the moment are fixed, so the determinism test can expect two runs to write
    // identical rows.
    static void Generate() { GenerateDemoClinic(kBusyMonth, kNow); }

    /// Rows that break a rule, as counted by a query that finds them.
    static qint64 Offending(const QString& sql) { return Scalar(sql).toLongLong(); }

    // Returns the first column of every row as text, in the order the query yields; an empty
    // result gives an empty list.
    static QStringList Column(const QString& sql)
    {
        QStringList values;
        QSqlQuery query = DbConnection::exec(sql);
        while (query.next())
            values << query.value(0).toString();
        return values;
    }

    /// Every value of the tables the generator fills, hashed in key order.
    static QByteArray Digest()
    {
        // SHA-1 here only fingerprints content so two runs can be compared.
        QCryptographicHash hash(QCryptographicHash::Sha1);
        // Only the tables listed here take part in the determinism check; a table the generator
        // fills but that is missing from this list would go unchecked.
        for (const char* table :
             {"setup", "TIMINGS", "employees", "treatments", "ins_price", "patient_details",
              "patient_diseases", "appointments", "invoices", "inv_treatments", "inv_payments",
              "inv_amounts", "rx", "expenses", "expenses_details"}) {
            // Ordering by the first two columns gives a row order that does not depend on storage,
            // and select * makes the schema's column order part of the hash.
            QSqlQuery rows = DbConnection::exec(
                QStringLiteral("select * from %1 order by 1, 2").arg(QLatin1String(table)));
            while (rows.next()) {
                // Every value gets a '|' after it, so the neighbouring values "1","23" and
                // "12","3" do not feed the same bytes.
                for (int column = 0; column < rows.record().count(); ++column)
                    hash.addData(rows.value(column).toString().toUtf8() + '|');
            }
        }
        return hash.result();
    }
};

// Every invoice has exactly one inv_amounts row, and the two counts are equal, so no amount row
// exists without an invoice.
TEST_F(DemoClinicTest, EveryInvoiceHasItsAmountLinesAndFirstPayment)
{
    Generate();
    // Guards the zero counts below from passing on a database that is nearly empty.
    ASSERT_GT(Count(QStringLiteral("invoices")), 100);
    EXPECT_EQ(Offending("select count(*) from invoices i where (select count(*) from inv_amounts a "
                        "where a.inv_id = i.inv_id) <> 1"),
              0);
    EXPECT_EQ(Count(QStringLiteral("inv_amounts")), Count(QStringLiteral("invoices")));
    // The stored gross amount is the sum of the lines, each line above 0.
    EXPECT_EQ(
        Offending("select count(*) from inv_amounts a where a.inv_amount <> (select "
                  "sum(inv_qty * inv_price) from inv_treatments t where t.inv_id = a.inv_id)"
                  " or not exists (select 1 from inv_treatments t where t.inv_id = a.inv_id)"),
        0);
    // Checked separately because the sum check above would still pass with a negative line offset
    // by the others.
    EXPECT_EQ(
        Count(QStringLiteral("inv_treatments"), QStringLiteral("inv_qty <= 0 or inv_price <= 0")),
        0);
    // inv_paid, date, mode and maker are those of the first payment, made by the patient.
    EXPECT_EQ(
        Offending("select count(*) from invoices i left join inv_payments p on p.inv_pay_id = "
                  "(select min(inv_pay_id) from inv_payments q where q.inv_id = i.inv_id) "
                  "where p.inv_pay_id is null or p.inv_pay_pat <> i.inv_paid "
                  "or p.inv_pay_ins <> 0 or p.inv_pay_date <> i.inv_date "
                  "or p.inv_pay_modeid <> i.inv_modeid or p.inv_pay_madebyid <> i.inv_madeby"),
        0);
    // Later payments come after the invoice and not after today.
    EXPECT_EQ(
        Offending("select count(*) from inv_payments p join invoices i on i.inv_id = p.inv_id "
                  "where p.inv_pay_date < i.inv_date or p.inv_pay_date > '2024-03-13'"),
        0);
}

// Recomputes each invoice's status with the program's own NetAmount, Balance and EntryStatus from
// the gross amount, the discount and the sum of all its payments, then compares it with the stored
// inv_status.
TEST_F(DemoClinicTest, StatusFollowsTheBalanceOfNetAmountAndPayments)
{
    Generate();
    // The payments subquery yields NULL for an invoice with no payment rows, which the first test
    // rules out.
    QSqlQuery invoices = DbConnection::exec(QStringLiteral(
        "select i.inv_id, a.inv_amount, i.inv_discount, i.inv_status, "
        "(select sum(inv_pay_pat + inv_pay_ins) from inv_payments p where p.inv_id = i.inv_id) "
        "from invoices i join inv_amounts a on a.inv_id = i.inv_id"));
    QSet<int> statuses;
    while (invoices.next()) {
        // The discount column is read as a double and handed with the gross amount to NetAmount.
        const Money net = NetAmount(Money::fromDb(invoices.value(1)), invoices.value(2).toDouble());
        // EntryStatus receives the net amount and what remains of it after payments; the enum is
        // cast to int to compare with the column.
        const int expected = int(EntryStatus(net, Balance(net, Money::fromDb(invoices.value(4)))));
        EXPECT_EQ(invoices.value(3).toInt(), expected) << "invoice " << invoices.value(0).toInt();
        statuses.insert(expected);
    }
    // All four statuses must occur, so a generated month in which some branch of EntryStatus never
    // fires fails here.
    EXPECT_EQ(statuses, QSet<int>({1, 2, 3, 4}));
}

// Mode 7 is the refund mode: a payment row uses it exactly when the patient amount is negative,
// and such rows carry no insurer amount.
TEST_F(DemoClinicTest, OnlyMoneyPaidBackUsesTheRefundMode)
{
    Generate();
    // Without at least one refund the checks below would pass without testing anything.
    ASSERT_GT(Count(QStringLiteral("inv_payments"), QStringLiteral("inv_pay_modeid = 7")), 0);
    // In SQLite a comparison yields 0 or 1, so (a) <> (b) counts the rows where one condition
    // holds without the other.
    EXPECT_EQ(Count(QStringLiteral("inv_payments"),
                    QStringLiteral("(inv_pay_modeid = 7) <> (inv_pay_pat < 0) "
                                   "or (inv_pay_modeid = 7 and inv_pay_ins <> 0)")),
              0);
    // The invoice row itself never carries the refund mode.
    EXPECT_EQ(Count(QStringLiteral("invoices"), QStringLiteral("inv_modeid = 7")), 0);
    // Insurers pay on their own rows, never together with the patient.
    EXPECT_EQ(Count(QStringLiteral("inv_payments"),
                    QStringLiteral("inv_pay_ins <> 0 and inv_pay_pat <> 0")),
              0);
}

// Insurer 1 means uninsured. Those invoices charge treatments.treat_price, and the others charge
// the ins_price row for that treatment and insurer. A missing price row shows as NULL through the
// left join and counts as an offence.
TEST_F(DemoClinicTest, InvoicesChargeTheCatalogueOrTheInsurersPrice)
{
    Generate();
    // Makes sure insured invoices exist, so the insurer half of the check is not vacuous.
    ASSERT_GT(Count(QStringLiteral("invoices"), QStringLiteral("inv_insid > 1")), 0);
    EXPECT_EQ(
        Offending("select count(*) from inv_treatments t join invoices i on i.inv_id = t.inv_id "
                  "join treatments c on c.treatId = t.inv_treatid "
                  "left join ins_price p on p.treat_code = t.inv_treatid "
                  "and p.ins_compid = i.inv_insid "
                  "where (i.inv_insid = 1 and t.inv_price <> c.treat_price) "
                  "or (i.inv_insid > 1 and (p.price is null or t.inv_price <> p.price))"),
        0);
    // Treatments of the doctor's own speciality only.
    EXPECT_EQ(
        Offending("select count(*) from inv_treatments t join invoices i on i.inv_id = t.inv_id "
                  "join treatments c on c.treatId = t.inv_treatid "
                  "join employees e on e.empId = i.inv_doctorid "
                  "where c.treat_parentId <> e.emp_dept"),
        0);
}

// Patients each have at least one disease row, an existing doctor and an existing insurer, and
// insured ones have a member number that no one else with that insurer shares.
TEST_F(DemoClinicTest, PatientsHaveDiseasesAndExistingDoctorsAndInsurers)
{
    Generate();
    // The generator writes exactly the patient count of the chosen size.
    ASSERT_EQ(Count(QStringLiteral("patient_details")), kBusyMonth.patients);
    EXPECT_EQ(Count(QStringLiteral("patient_details p"),
                    QStringLiteral("not exists (select 1 from patient_diseases d "
                                   "where d.patientid = p.patientid)")),
              0);
    // Disease 0 stands alone for "none"; any other is a disease of the list, marked once.
    EXPECT_EQ(
        Offending("select count(*) from patient_diseases d where (d.diseaseid = 0 and "
                  "(select count(*) from patient_diseases e where e.patientid = d.patientid) > 1) "
                  "or (d.diseaseid <> 0 and not exists (select 1 from diseases s "
                  "where s.diseaseid = d.diseaseid))"),
        0);
    // The same disease is not marked twice for one patient.
    EXPECT_EQ(Offending("select count(*) from (select patientid, diseaseid from patient_diseases "
                        "group by patientid, diseaseid having count(*) > 1)"),
              0);
    // Every patient's doctor is an employee with designation 1, and every patient's insurer is a
    // row of patient_insurances.
    EXPECT_EQ(Count(QStringLiteral("patient_details p"),
                    QStringLiteral("not exists (select 1 from employees e where e.empId = "
                                   "p.patient_doctor and e.emp_designation = 1) "
                                   "or not exists (select 1 from patient_insurances i "
                                   "where i.insid = p.patient_insurance)")),
              0);
    // Insured patients carry a member number of their own, others none.
    EXPECT_EQ(Count(QStringLiteral("patient_details"),
                    QStringLiteral("(patient_insurance = 1) <> (patient_insurance_no = '')")),
              0);
    // Among insured patients no two share insurer and member number; the uninsured all share the
    // empty number and are left out.
    EXPECT_EQ(
        Offending("select count(*) from (select 1 from patient_details where patient_insurance > 1 "
                  "group by patient_insurance, patient_insurance_no having count(*) > 1)"),
        0);
    // The program's next patient comes after every id the demo handed out.
    EXPECT_EQ(Scalar(QStringLiteral("select counter_last_id from id_counters "
                                    "where counter_table = 'patient_details'"))
                  .toLongLong(),
              Scalar(QStringLiteral("select max(patientid) from patient_details")).toLongLong());
}

// Active doctors hold rights 1 to 8 once each, every doctor belongs to an existing department
// above 0, and no other employee holds those places.
TEST_F(DemoClinicTest, EightActiveDoctorsHoldTheBoardPlaces)
{
    Generate();
    // Comparing the whole sorted list proves exactly eight active doctors with no gaps or
    // duplicates.
    EXPECT_EQ(
        Column(QStringLiteral("select emp_rights from employees "
                              "where emp_designation = 1 and emp_status = 1 order by emp_rights")),
        QStringList({"1", "2", "3", "4", "5", "6", "7", "8"}));
    // Department 0 does not count as a doctor's department.
    EXPECT_EQ(Count(QStringLiteral("employees e"),
                    QStringLiteral("e.emp_designation = 1 and not exists (select 1 from "
                                   "departments d where d.deptid = e.emp_dept and d.deptid > 0)")),
              0);
    // Staff stay off the board.
    EXPECT_EQ(Count(QStringLiteral("employees"),
                    QStringLiteral("emp_designation <> 1 and emp_rights between 1 and 8")),
              0);
}

TEST_F(DemoClinicTest, AppointmentsFitTheSlotsWithoutOverlapping)
{
    Generate();
    // Guards the overlap checks below from passing on a sparse board.
    ASSERT_GT(Count(QStringLiteral("appointments")), 500);
    // The board's rows are the set-up's hours, built by the program's slot builder.
    EXPECT_EQ(
        Column(QStringLiteral("select time_value from TIMINGS order by timeId")),
        BuildTimeSlots(Scalar(QStringLiteral("select setup_clinic_start from setup")).toInt(),
                       Scalar(QStringLiteral("select setup_clinic_end from setup")).toInt(),
                       Scalar(QStringLiteral("select setup_consultation from setup")).toInt()));
    // Slots are timeIds from 1 to the highest one. The end slot must come strictly after the start
    // slot, so every appointment spans at least one slot.
    EXPECT_EQ(Count(QStringLiteral("appointments"),
                    QStringLiteral("app_time_from < 1 or app_time_to <= app_time_from "
                                   "or app_time_to > (select max(timeId) from TIMINGS)")),
              0);
    // Each keeps the clock times of its slots.
    EXPECT_EQ(Count(QStringLiteral("appointments a"),
                    QStringLiteral("a.app_start_time is not (select substr('0' || time_value, -5) from TIMINGS "
                                   "where timeId = a.app_time_from) or a.app_end_time is not (select "
                                   "substr('0' || time_value, -5) from TIMINGS where timeId = a.app_time_to)")),
              0);
    // Two appointments of one doctor on one day overlap when each starts before the other ends.
    // For a from 3 to 5 and b from 5 to 7, 5 < 5 is false, so meeting end to end is allowed. appId
    // ordering counts each pair once.
    EXPECT_EQ(Offending("select count(*) from appointments a join appointments b "
                        "on a.app_doctor = b.app_doctor and a.app_date = b.app_date "
                        "and a.appId < b.appId and a.app_time_from < b.app_time_to "
                        "and b.app_time_from < a.app_time_to"),
              0);
    // Every appointment points at an existing patient and at an employee who is a doctor.
    EXPECT_EQ(Count(QStringLiteral("appointments a"),
                    QStringLiteral("not exists (select 1 from patient_details p "
                                   "where p.patientid = a.app_patientId) "
                                   "or not exists (select 1 from employees e where e.empId = "
                                   "a.app_doctor and e.emp_designation = 1)")),
              0);
}

TEST_F(DemoClinicTest, TodaysBoardShowsEveryStatusAndTheFutureIsOnlyBooked)
{
    Generate();
    // On kNow's day the board shows each of the four statuses.
    EXPECT_EQ(Column(QStringLiteral("select distinct app_status from appointments "
                                    "where app_date = '2024-03-13' order by 1")),
              QStringList({"1", "2", "3", "4"}));
    // Future appointments must exist, so the next check is not vacuous.
    EXPECT_GT(Count(QStringLiteral("appointments"), QStringLiteral("app_date > '2024-03-13'")), 0);
    // After kNow's day only statuses 1 and 3 occur.
    EXPECT_EQ(Count(QStringLiteral("appointments"),
                    QStringLiteral("app_date > '2024-03-13' and app_status not in (1, 3)")),
              0);
    // One invoice for every invoiced visit, and none for the others.
    EXPECT_EQ(Count(QStringLiteral("appointments"), QStringLiteral("app_status = 4")),
              Count(QStringLiteral("invoices")));
    // Booked before the day, and not before the patient was registered.
    EXPECT_EQ(Count(QStringLiteral("appointments a"),
                    QStringLiteral("a.app_date_created > a.app_date or a.app_date_created < "
                                   "(select p.patient_date_created from patient_details p "
                                   "where p.patientid = a.app_patientId)")),
              0);
}

// Registration and invoice numbers are unique and start at the first number. The program's
// NextDocumentNumber continues right after the last demo number.
TEST_F(DemoClinicTest, NumbersFollowTheClinicsNumberingAndTheProgramGoesOn)
{
    Generate();
    const qint64 patients = Count(QStringLiteral("patient_details"));
    const qint64 invoices = Count(QStringLiteral("invoices"));
    // As many distinct registration numbers as patients means none repeats.
    EXPECT_EQ(Scalar(QStringLiteral("select count(distinct patient_regno) from patient_details")),
              patients);
    EXPECT_EQ(Scalar(QStringLiteral("select count(distinct inv_number) from invoices")), invoices);
    // Compared as text: the lowest patient number is zero-padded, and invoice numbers carry the
    // INV prefix.
    EXPECT_EQ(Scalar(QStringLiteral("select min(patient_regno) from patient_details")), "00001");
    EXPECT_EQ(Scalar(QStringLiteral("select min(inv_number) from invoices")), "INV00001");
    // The screens number on from the last demo row, in the clinic's modes.
    EXPECT_EQ(NextDocumentNumber(
                  QStringLiteral("patient_details"), QStringLiteral("patient_regno"),
                  Scalar(QStringLiteral("select setup_patient_file_no from setup")).toInt(),
                  Scalar(QStringLiteral("select setup_patient_file_prefix from setup")).toString()),
              FormatDocumentNumber(patients + 1));
    // With N invoices the next number must be INV followed by FormatDocumentNumber(N + 1). This
    // holds only if the demo numbered 1 to N without gaps, using the setup's mode and prefix.
    EXPECT_EQ(NextDocumentNumber(
                  QStringLiteral("invoices"), QStringLiteral("inv_number"),
                  Scalar(QStringLiteral("select setup_invoice_file_no from setup")).toInt(),
                  Scalar(QStringLiteral("select setup_invoice_file_prefix from setup")).toString()),
              QStringLiteral("INV") + FormatDocumentNumber(invoices + 1));
}

// Each expense's total is split over existing employees in positive parts that add up to it
// exactly, and each expense has an existing category and a date not after kNow's day.
TEST_F(DemoClinicTest, ExpensesAreSplitOverEmployeesUpToTheirTotal)
{
    Generate();
    ASSERT_GT(Count(QStringLiteral("expenses")), 0);
    // exp_price is in cents, as the expenses screen test shows with 1,250 stored as 125000.
    // Quantity times price, rounded, is the total in cents that the split rows must add up to. An
    // expense with no split row also counts as an offence.
    EXPECT_EQ(
        Offending("select count(*) from expenses x where round(x.exp_quantity * x.exp_price) <> "
                  "(select sum(d.expenses_amount) from expenses_details d "
                  "where d.expenses_id = x.expId) "
                  "or not exists (select 1 from expenses_details d where d.expenses_id = x.expId)"),
        0);
    EXPECT_EQ(
        Count(QStringLiteral("expenses_details d"),
              QStringLiteral("d.expenses_amount <= 0 or not exists (select 1 from employees e "
                             "where e.empId = d.employee_id)")),
        0);
    EXPECT_EQ(
        Count(QStringLiteral("expenses x"),
              QStringLiteral("not exists (select 1 from expense_category c "
                             "where c.exp_catid = x.exp_category) or x.exp_date > '2024-03-13'")),
        0);
}

TEST_F(DemoClinicTest, TheSameDayGivesTheSameClinic)
{
    Generate();
    // The digest of the first run is taken before its connection is closed.
    const QByteArray first = Digest();
    // Closed first so the second database becomes the only open connection for Generate and
    // Digest.
    DbConnection::close();

    // The directory and its copy are removed when `other` goes out of scope, after the connection
    // is closed at the end.
    QTemporaryDir other;
    const QString path = QDir(other.path()).filePath(QStringLiteral("clinic.mdb"));
    ASSERT_TRUE(QFile::copy(TemplateDatabase(), path));
    // QFile::copy keeps the template's permissions, so the owner is given write access before the
    // generator writes.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    DbConnection::open(path, DbConnection::OpenMode::ExistingOnly);
    Generate();
    // The same size and moment on a fresh copy must give byte-for-byte the same table contents.
    EXPECT_EQ(Digest(), first);
    DbConnection::close();
}

TEST_F(DemoClinicTest, RefusesADatabaseThatHoldsClinicData)
{
    // A new template database holds no clinic data, reported as an empty string.
    EXPECT_EQ(TableWithClinicData(), QString());
    // One insert per table that counts as clinic data, each enough on its own to block the
    // generator.
    const struct {
        const char* table;
        const char* insert;
    } cases[] = {
        {"setup", "insert into setup(setup_clinic) values('Own Clinic')"},
        {"employees", "insert into employees(empId, emp_firstname) values(2, 'Ann')"},
        {"departments", "insert into departments(deptid, dept_name) values(1, 'Dentistry')"},
        {"patient_insurances", "insert into patient_insurances(insid, ins_name) values(2, 'Fund')"},
        {"patient_details",
         "insert into patient_details(patientid, patient_firstname) values(1, 'Bo')"},
        {"appointments", "insert into appointments(appId, app_date) values(1, '2024-01-02')"},
        {"invoices", "insert into invoices(inv_id, inv_number) values(1, '00001')"},
        {"expenses", "insert into expenses(expId, exp_details) values(1, 'Rent')"},
    };
    for (const auto& data : cases) {
        SCOPED_TRACE(data.table);
        Transaction undone;  // never committed: each case starts from the new database
        DbConnection::exec(QString::fromLatin1(data.insert));
        // Names the table in which it found clinic data.
        EXPECT_EQ(TableWithClinicData(), QLatin1String(data.table));
        // The generator refuses by throwing DbError.
        EXPECT_THROW(Generate(), DbError);
        // No time slots were written, so the refusal came before any demo rows.
        EXPECT_EQ(Count(QStringLiteral("TIMINGS")), 0);
    }
    // Every case's insert was rolled back, so the database is new again.
    EXPECT_EQ(TableWithClinicData(), QString());
}

// A trigger makes the generator's last inserts fail, and the test checks that nothing it wrote,
// dropped or changed stays.
TEST_F(DemoClinicTest, AFailureLeavesTheDatabaseAsItWas)
{
    // The last rows written, after every bulk table has been filled, are refused.
    DbConnection::exec(
        QStringLiteral("create trigger refuse_split before insert on "
                       "expenses_details begin select raise(abort, 'refused'); end"));
    // The trigger's abort reaches the test as DbError.
    EXPECT_THROW(Generate(), DbError);
    // No demo row survives, so the whole load was undone together.
    EXPECT_EQ(TableWithClinicData(), QString());
    // The indexes dropped for the load came back with the rollback.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from sqlite_master where type = 'index' "
                                    "and name = 'appointments_date'")),
              1);
    // The connection's usual settings are back.
    EXPECT_EQ(Scalar(QStringLiteral("PRAGMA temp_store")), 0);
}

}  // namespace
}  // namespace tovra
