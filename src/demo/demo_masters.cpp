/*
 * Writes the clinic's fixed lists and reads the codes of the lists a new database comes with.
 * WriteMasters reads the codes and the administrator first, then writes setup, time slots,
 * specialities, treatments, employees, insurers, diseases and expense categories from the demo
 * catalogue. The DemoClinic it returns collects the new ids, so visits and expenses can refer to
 * them. Specialities must come before treatments and employees, which take their department ids by
 * catalogue index, and treatments before insurers, whose prices walk clinic.catalogue. Every dated
 * row carries the calendar's first day, and each table's ids start from NextId.
 */
#include "demo/demo_masters.h"

#include "app/time_slots.h"
#include "data/codes.h"
#include "data/db_connection.h"
#include "data/db_error.h"
#include "data/keys.h"
#include "data/query_rows.h"
#include "data/sql_text.h"
#include "demo/bulk_insert.h"
#include "demo/demo_catalogue.h"
#include "demo/demo_people.h"

#include <QTime>

namespace tovra::demo {
namespace {

// The clinic opens at 8 and closes at 20, with 10-minute consultations; these feed both setup and
// the time slots.
constexpr int kOpeningHour = 8;
constexpr int kClosingHour = 20;
constexpr int kConsultationMinutes = 10;
// Invoice number prefix, used with kPrefixedNumbering.
constexpr const char* kInvoicePrefix = "INV";
constexpr const char* kOwnCountry = "Australia";
constexpr const char* kState = "Victoria";
// Status value written for every row this file creates.
constexpr int kActive = 1;

Money Dollars(qint64 dollars)
{
    return Money::fromCents(dollars * 100);
}

/// The code of a row of a list that comes with the database, found by its name.
qint64 CodeNamed(const char* table, const char* codeColumn, const char* nameColumn,
                 const char* name)
{
    const QVariant code = DbConnection::scalar(
        QStringLiteral("select %1 from %2 where %3 = ?")
            .arg(CheckedSqlName(QLatin1String(codeColumn)), CheckedSqlName(QLatin1String(table)),
                 CheckedSqlName(QLatin1String(nameColumn))),
        {QString::fromUtf8(name)});
    if (!code.isValid())
        throw DbError(QStringLiteral("The list %1 has no entry \"%2\".")
                          .arg(QLatin1String(table), QString::fromUtf8(name)));
    return code.toLongLong();
}

// The first column of every row, in the query's order.
std::vector<qint64> Codes(const QString& sql)
{
    std::vector<qint64> codes;
    QSqlQuery query = DbConnection::exec(sql);
    for (const QSqlQuery& row : QueryRows(query))
        codes.push_back(row.value(0).toLongLong());
    return codes;
}

// Writes the one setup row: patient numbers are automatic with an empty prefix, invoice numbers
// carry the "INV" prefix.
void WriteSetup()
{
    BulkInsert setup(
        "setup",
        {"setup_clinic", "setup_email", "setup_phone", "setup_state", "setup_fax", "setup_city",
         "setup_country", "setup_address", "setup_zip", "setup_clinic_start", "setup_clinic_end",
         "setup_consultation", "setup_patient_file_no", "setup_patient_file_prefix",
         "setup_invoice_file_no", "setup_invoice_file_prefix", "setup_show_reminder"});
    setup.add("Riverbend Medical Centre", "reception@riverbend.example.com", "03-9555-0100", kState,
              "03-9555-0101", "Richmond", kOwnCountry, "214 Swan Street", "3121", kOpeningHour,
              kClosingHour, kConsultationMinutes, kAutomaticNumbering, "", kPrefixedNumbering,
              kInvoicePrefix, 1);
}

// RebuildTimings fills TIMINGS, then each start time is read back in timeId order as minutes since
// midnight: "8:10" gives 490, and text that does not parse as H:mm becomes the closing time, 1200.
std::vector<int> WriteTimeSlots()
{
    RebuildTimings(kOpeningHour, kClosingHour, kConsultationMinutes);
    std::vector<int> minutes;
    QSqlQuery startTimes =
        DbConnection::exec(QStringLiteral("select time_value from TIMINGS order by timeId"));
    for (const QSqlQuery& row : QueryRows(startTimes)) {
        const QTime start = QTime::fromString(row.value(0).toString(), QStringLiteral("H:mm"));
        minutes.push_back(start.isValid() ? start.msecsSinceStartOfDay() / 60000
                                          : kClosingHour * 60);
    }
    return minutes;
}

// Ids follow catalogue order, so ids[s] is the department of speciality s.
std::vector<qint64> WriteSpecialities()
{
    BulkInsert departments("departments", {"deptid", "dept_name"});
    std::vector<qint64> ids;
    qint64 id = NextId(QStringLiteral("departments"), QStringLiteral("deptid"));
    for (const CatalogueSpeciality& speciality : Specialities()) {
        departments.add(id, speciality.name);
        ids.push_back(id++);
    }
    return ids;
}

// catalogue[s] holds speciality s's treatments with their ids and prices; each row's
// treat_parentId is its speciality's department id.
std::vector<std::vector<DemoTreatment>> WriteTreatments(const std::vector<qint64>& specialityIds,
                                                        const QByteArray& day)
{
    BulkInsert treatments("treatments",
                          {"treatId", "treat_name", "treat_price", "treat_parentId", "treat_status",
                           "treat_date_created", "treat_date_modified"});
    std::vector<std::vector<DemoTreatment>> catalogue;
    qint64 id = NextId(QStringLiteral("treatments"), QStringLiteral("treatId"));
    for (size_t s = 0; s < Specialities().size(); ++s) {
        auto& list = catalogue.emplace_back();
        for (const CatalogueTreatment& treatment : Specialities()[s].treatments) {
            const Money price = Dollars(treatment.price);
            treatments.add(id, treatment.name, price, specialityIds[s], kActive, day, day);
            list.push_back({id++, price});
        }
    }
    return catalogue;
}

// Doctors come first, then staff, with consecutive ids; doctors get places 1, 2, ... in catalogue
// order, while every staff member gets kHiddenBoardPlace and kNoSpeciality.
void WriteEmployees(DemoClinic& clinic, const std::vector<qint64>& specialityIds,
                    const QByteArray& day)
{
    BulkInsert employees("employees", {"empId", "emp_title", "emp_firstname", "emp_lastname",
                                       "emp_designation", "emp_dept", "emp_degree", "emp_rights",
                                       "emp_status", "emp_date_created", "emp_date_modified"});
    qint64 id = NextId(QStringLiteral("employees"), QStringLiteral("empId"));
    int place = 1;
    for (const CatalogueDoctor& doctor : Doctors()) {
        employees.add(id, clinic.codes.titleDr, doctor.firstName, doctor.lastName,
                      kDoctorDesignation, specialityIds[doctor.speciality], doctor.degree, place++,
                      kActive, day, day);
        clinic.doctors.push_back({id, doctor.speciality});
        clinic.doctorPay.push_back({id, doctor.monthlySalary});
        ++id;
    }
    for (const CatalogueStaff& staff : Staff()) {
        // The title and designation are looked up by name for each staff member, so a catalogue
        // name missing from those lists throws.
        employees.add(id, CodeNamed("titles", "titleid", "title", staff.title), staff.firstName,
                      staff.lastName,
                      CodeNamed("designations", "desigid", "desig_name", staff.designation),
                      kNoSpeciality, staff.degree, kHiddenBoardPlace, kActive, day, day);
        clinic.staffPay.push_back({id, staff.monthlySalary});
        // Only front-desk staff go into frontDesk.
        if (staff.takesPayments)
            clinic.frontDesk.push_back(id);
        ++id;
    }
}

/// The insurer's price for a catalogue price, in whole dollars.
Money InsurerPrice(Money cataloguePrice, int pricePercent)
{
    return Dollars((cataloguePrice.cents() / 100 * pricePercent + 50) / 100);
}

void WriteInsurers(DemoClinic& clinic, const QByteArray& day)
{
    BulkInsert companies(
        "patient_insurances",
        {"insid", "ins_name", "ins_phoneno", "ins_fax", "ins_address", "ins_city", "ins_zip",
         "ins_state", "ins_country", "ins_email", "ins_contact_person", "ins_mobileno", "ins_notes",
         "ins_status", "ins_date_created", "ins_date_modified"});
    BulkInsert prices("ins_price", {"treat_code", "ins_compid", "price", "ins_status"});
    qint64 id = NextId(QStringLiteral("patient_insurances"), QStringLiteral("insid"));
    for (size_t i = 0; i < Insurers().size(); ++i) {
        const CatalogueInsurer& insurer = Insurers()[i];
        companies.add(id, insurer.name, insurer.phone, "", insurer.address, insurer.city,
                      insurer.zip, kState, clinic.codes.ownCountry, insurer.email, insurer.contact,
                      insurer.mobile, insurer.notes, kActive, day, day);
        DemoInsurer& company = clinic.insurers.emplace_back(DemoInsurer{id, int(i), {}});
        // Counted across all specialities, not reset for each one, so skipsEvery 4 leaves out the
        // 4th, 8th, ... treatment of the whole catalogue.
        int treatmentNumber = 0;
        for (const auto& treatments : clinic.catalogue) {
            // One price list per speciality, parallel to clinic.catalogue, empty when every
            // treatment of that speciality is skipped.
            auto& covered = company.prices.emplace_back();
            for (const DemoTreatment& treatment : treatments) {
                ++treatmentNumber;
                if (insurer.skipsEvery > 0 && treatmentNumber % insurer.skipsEvery == 0)
                    continue;
                const Money price = InsurerPrice(treatment.price, insurer.pricePercent);
                prices.add(treatment.id, id, price, kActive);
                covered.push_back({treatment.id, price});
            }
        }
        ++id;
    }
}

// Ids follow the order of Diseases().
std::vector<qint64> WriteDiseases(const QByteArray& day)
{
    BulkInsert diseases("diseases", {"diseaseid", "disease_name", "disease_status",
                                     "disease_date_created", "disease_date_modified"});
    std::vector<qint64> ids;
    qint64 id = NextId(QStringLiteral("diseases"), QStringLiteral("diseaseid"));
    for (const char* name : Diseases()) {
        diseases.add(id, name, kActive, day, day);
        ids.push_back(id++);
    }
    return ids;
}

// A top category gets parent 0; a child reads its parent's id from ids, which works because
// parents come first in the catalogue.
std::vector<qint64> WriteExpenseCategories()
{
    BulkInsert categories("expense_category",
                          {"exp_catid", "exp_name", "exp_parentid", "exp_status"});
    std::vector<qint64> ids;
    qint64 id = NextId(QStringLiteral("expense_category"), QStringLiteral("exp_catid"));
    for (const CatalogueCategory& category : ExpenseCategories()) {
        categories.add(id, category.name, category.parent < 0 ? 0 : ids[category.parent], kActive);
        ids.push_back(id++);
    }
    return ids;
}

/// The employee of the database's first login: the administrator every new database has.
qint64 FirstLoginsEmployee()
{
    const QVariant employee =
        DbConnection::scalar(QStringLiteral("select empid from rights order by rightsid"));
    if (!employee.isValid())
        throw DbError(QStringLiteral("The database has no administrator."));
    return employee.toLongLong();
}

DemoCodes ReadCodes()
{
    DemoCodes codes;
    // Countries, references and titles come from the lists the new database holds, by name or in
    // id order.
    codes.ownCountry = CodeNamed("patient_nationality", "locationid", "location", kOwnCountry);
    for (const char* country : OtherCountries())
        codes.otherCountries.push_back(
            CodeNamed("patient_nationality", "locationid", "location", country));
    codes.references =
        Codes(QStringLiteral("select reference_id from reference order by reference_id"));
    codes.titleMr = CodeNamed("titles", "titleid", "title", "Mr.");
    codes.titleMrs = CodeNamed("titles", "titleid", "title", "Mrs.");
    codes.titleMs = CodeNamed("titles", "titleid", "title", "Ms.");
    codes.titleMiss = CodeNamed("titles", "titleid", "title", "Miss");
    codes.titleMaster = CodeNamed("titles", "titleid", "title", "Master");
    codes.titleDr = CodeNamed("titles", "titleid", "title", "Dr.");

    // The insurer mode and kRefundPaymentMode are kept out of the modes a patient pays with; when
    // no mode remains, the build throws.
    codes.insurerPaymentMode = CodeNamed("payment_modes", "modeid", "mode", "Insurance");
    for (qint64 mode : Codes(QStringLiteral("select modeid from payment_modes order by modeid"))) {
        if (mode != kRefundPaymentMode && mode != codes.insurerPaymentMode)
            codes.patientPaymentModes.push_back(mode);
    }
    if (codes.patientPaymentModes.empty())
        throw DbError(QStringLiteral("The list payment_modes has no mode for patients."));
    return codes;
}

}  // namespace

// The calendar's first day dates every row, so the lists seem to exist from the start of the
// clinic's work.
DemoClinic WriteMasters(const DemoCalendar& calendar)
{
    const QByteArray& day = calendar.text(0);
    DemoClinic clinic;
    clinic.codes = ReadCodes();
    clinic.administrator = FirstLoginsEmployee();
    WriteSetup();
    clinic.slotMinutes = WriteTimeSlots();
    const std::vector<qint64> specialityIds = WriteSpecialities();
    clinic.catalogue = WriteTreatments(specialityIds, day);
    WriteEmployees(clinic, specialityIds, day);
    WriteInsurers(clinic, day);
    clinic.codes.diseases = WriteDiseases(day);
    clinic.expenseCategories = WriteExpenseCategories();
    return clinic;
}

}  // namespace tovra::demo
