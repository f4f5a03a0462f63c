/*
 * Holds the fixed list of the 28 reports and a registry of definition factories keyed by report
 * number. Definition files register their factory while statics are initialised.
 * FindReportDefinition builds each definition on first request and keeps it for the program's
 * lifetime. FindCatalogueEntry looks entries up by position, so the list's order is part of its
 * contract.
 */
#include "reports/report_catalogue.h"

#include <QHash>
#include <memory>

namespace tovra {
namespace {

using enum FormulaValue;

// The balances are worked out from the invoices' lines, and list the invoices of every
// payment status the invoice list shows.
const QStringList kBalanceTables = {"invoices",      "inv_amounts",        "inv_payments",  "inv_treatments",
                                    "patient_details", "employees",        "patient_insurances", "payment_modes",
                                    "payment_status"};
// Unlike the balances, the invoice lists read treatments and not the amount and payment tables.
const QStringList kInvoiceListTables = {"invoices",        "inv_treatments", "treatments",
                                        "patient_details", "employees",      "patient_insurances",
                                        "payment_modes",   "payment_status"};
const QStringList kPatientListTables = {"patient_details",     "patient_diseases",   "diseases", "patient_nationality",
                                        "patient_insurances", "sex",                "titles",   "employees"};
// The period and clinic for reports selected by a period of invoice or expense dates.
const QList<FormulaValue> kPeriodAndClinic = {DateFrom, DateTo, Clinic};
// The date field on which the invoice and balance lists take their period.
const QString kInvoiceDate = QStringLiteral("invoices.inv_date");

// Built on first call, so it exists before any caller uses it.
const std::vector<CatalogueEntry>& Catalogue()
{
    // Entry n must sit at position n - 1, in order from 1 with no gaps, because FindCatalogueEntry
    // indexes by number.
    static const std::vector<CatalogueEntry> catalogue = {
        {1, "APPOINTMENTS", {"appointments", "employees", "patient_details", "timings"}, {Clinic}},
        {2, "BALANCES LIST", kBalanceTables, kPeriodAndClinic, kInvoiceDate},
        {3, "BALANCECES LIST BY DOCTOR", kBalanceTables, kPeriodAndClinic, kInvoiceDate},
        {4, "BALANCES LIST BY INSURANCE", kBalanceTables, kPeriodAndClinic, kInvoiceDate},
        {5, "BALANCES LIST BY TREATMENT",
         {"invoices", "inv_treatments", "treatments", "departments", "patient_details", "employees",
          "patient_insurances", "payment_modes", "payment_status"},
         kPeriodAndClinic, kInvoiceDate},
        {6, "SPECIALITIES", {"departments"}, {Clinic}},
        {7, "DISEASES", {"diseases"}, {Clinic}},
        {8, "DOCTORS & STAFF", {"employees", "titles", "designations", "departments"}, {Clinic}},
        {9, "EXPENSE CATEGORIES", {"expense_category", "setup"}, {}},
        {10, "EXPENSES",
         {"expenses", "expense_category", "payment_modes", "payment_status", "expenses_details", "employees"},
         kPeriodAndClinic, QStringLiteral("expenses.exp_date")},
        {11, "INSURANCE PRICES", {"ins_price", "treatments", "departments", "patient_insurances"}, {Clinic}},
        {12, "INSURANCES", {"patient_insurances", "patient_nationality"}, {Clinic}},
        {13, "INVOICE",
         {"invoices", "inv_treatments", "inv_payments", "treatments", "departments", "patient_details",
          "patient_nationality", "patient_insurances", "employees", "payment_modes", "setup"},
         {Clinic}},
        {14, "INVOICES LIST",
         {"invoices", "inv_treatments", "inv_amounts", "patient_details", "employees", "patient_insurances",
          "payment_modes", "payment_status"},
         kPeriodAndClinic, kInvoiceDate},
        {15, "INVOICES LIST BY DOCTOR", kInvoiceListTables, kPeriodAndClinic, kInvoiceDate},
        {16, "INVOICES LIST BY INSURANCE", kInvoiceListTables, kPeriodAndClinic, kInvoiceDate},
        {17, "INVOICES LIST BY TREATMENT", kInvoiceListTables + QStringList{"departments"}, kPeriodAndClinic,
         kInvoiceDate},
        {18, "PATIENT FILE",
         {"patient_details", "patient_diseases", "diseases", "patient_nationality", "patient_insurances", "titles",
          "employees"},
         {Clinic}},
        {19, "PATIENT MEDICAL RECORD", {"rx", "patient_details", "employees"}, {Clinic}},
        {20, "PATIENTS", kPatientListTables, {Clinic}},
        {21, "PATIENTS BY DISEASE", kPatientListTables, {Clinic}},
        {22, "PATIENTS BY DOCTOR", kPatientListTables, {Clinic}},
        {23, "PATIENTS BY EMPLOYER", kPatientListTables, {Clinic}},
        {24, "PATIENTS BY INSURANCE", kPatientListTables, {Clinic}},
        {25, "PATIENTS BY NATINALITY", kPatientListTables, {Clinic}},
        {26, "PROFIT & LOSS", {"p_l_report"}, {Clinic, DateFrom, DateTo, MadeBy}},
        {27, "TREATMENTS", {"treatments", "departments"}, {Clinic}},
        {28, "PATIENTS BY REFERENCE", kPatientListTables + QStringList{"reference"}, {Clinic}},
    };
    return catalogue;
}

// A function-local static is constructed on first use, so registrations running from other files'
// static initialisers find it ready whatever order those files initialise in.
QHash<int, ReportDefinitionFactory>& Factories()
{
    static QHash<int, ReportDefinitionFactory> factories;
    return factories;
}

}  // namespace

const CatalogueEntry* FindCatalogueEntry(int number)
{
    const std::vector<CatalogueEntry>& catalogue = Catalogue();
    // Also guards the index below: 0, negatives and numbers past the list give nullptr.
    if (number < 1 || number > static_cast<int>(catalogue.size()))
        return nullptr;
    return &catalogue[static_cast<std::size_t>(number - 1)];
}

bool RegisterReportDefinition(int number, ReportDefinitionFactory factory)
{
    // A second registration of the same number replaces the first. The value returned is what lets
    // the registration macro run this call as a variable's initialiser.
    Factories().insert(number, factory);
    return true;
}

const ReportDefinition* FindReportDefinition(int number)
{
    // Each definition is built once and kept. It lives on the heap behind a shared_ptr, so the
    // returned pointer stays valid when the hash grows.
    static QHash<int, std::shared_ptr<const ReportDefinition>> made;
    if (const auto found = made.constFind(number); found != made.cend())
        return found->get();
    // value() gives a null function pointer for a number never registered.
    const ReportDefinitionFactory factory = Factories().value(number);
    if (!factory)
        return nullptr;
    // insert returns an iterator to the new entry, whose pointer is handed back.
    return made.insert(number, std::make_shared<const ReportDefinition>(factory())).value().get();
}

}  // namespace tovra
