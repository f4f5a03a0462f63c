// Reports 20 to 25 and 28: the patient list, plain or grouped by disease, doctor, employer,
// insurance company, nationality or referral. The callers select the patients with formulas
// on {patient_details...}, their status included: the patient screen prints its active
// patients, the birthday reminder whoever it lists.

#include "reports/report_catalogue.h"

namespace tovra {
namespace {

// Alias e is employees joined on the patient's doctor, so this one expression serves both the
// Doctor column and the doctor grouping.
const QString kDoctorName = QStringLiteral("e.emp_firstname || ' ' || e.emp_lastname");

// Builds the shared patient list. Each join is a left join, so a patient without a doctor,
// insurance, nationality, sex or title is still listed, with empty cells. extraFrom is appended as
// it stands, so it must begin with a space. groupOrder leads the sort so that each group's rows
// stay together.
ReportDefinition PatientList(const QString& extraFrom = QString(),
                             std::optional<ReportGrouping> grouping = std::nullopt,
                             const QString& groupOrder = QString())
{
    ReportDefinition report;
    report.sources = {
        {"patient_details", "patient_details", "p"},
        {"patient_nationality", "patient_nationality", "n"},
        {"patient_insurances", "patient_insurances", "i"},
        {"sex", "sex", "s"},
        {"titles", "titles", "t"},
        {"employees", "employees", "e"},
    };
    report.from = "patient_details p"
                  " left join employees e on e.empId = p.patient_doctor"
                  " left join patient_insurances i on i.insid = p.patient_insurance"
                  " left join patient_nationality n on n.locationid = p.patient_nationality"
                  " left join sex s on s.sexid = p.patient_sex"
                  " left join titles t on t.titleid = p.patient_title" +
                  extraFrom;
    // With no groupOrder the sort starts at the first name; with "n.location,
    // p.patient_nationality" it becomes "n.location, p.patient_nationality, p.patient_firstname,
    // p.patient_lastname, p.patientid".
    report.orderBy = (groupOrder.isEmpty() ? QString() : groupOrder + ", ") +
                     "p.patient_firstname, p.patient_lastname, p.patientid";
    report.grouping = std::move(grouping);
    report.orientation = QPageLayout::Landscape;
    // Each part of the name goes through coalesce, so a missing part drops out and the rest
    // remains, and trim removes the space left behind. For example, no title, "Ann" and "Lee"
    // gives "Ann Lee", and "Ann" with no last name gives "Ann".
    report.columns = {
        {"File #", "p.patient_regno", ColumnFormat::Text, 0.8},
        {"Patient Name",
         "trim(coalesce(t.title || ' ', '') || coalesce(p.patient_firstname, '') || ' ' || "
         "coalesce(p.patient_lastname, ''))",
         ColumnFormat::Text, 2},
        {"Sex", "s.sex", ColumnFormat::Text, 0.6},
        {"Date of Birth", "p.patient_dob", ColumnFormat::Date, 0.9},
        {"Mobile", "p.patient_mobileno", ColumnFormat::Text, 1},
        {"Phone", "p.patient_phoneno", ColumnFormat::Text, 1},
        {"Doctor", kDoctorName, ColumnFormat::Text, 1.4},
        {"Insurance", "i.ins_name", ColumnFormat::Text, 1.2},
        {"Nationality", "n.location", ColumnFormat::Text, 1},
        {"City", "p.patient_city", ColumnFormat::Text, 1},
    };
    return report;
}

ReportDefinition PatientsReport()
{
    return PatientList();
}

/// The disease tables are read only here: elsewhere a patient with several diseases would
/// be listed once for each. A patient without a disease (none marked, none recorded, or one
/// since deleted) is listed once under "(none)", after the diseases.
ReportDefinition PatientsByDiseaseReport()
{
    // The case expression gives 1 for a null diseaseid and 0 otherwise and leads the sort, so
    // patients without a disease come after every disease; coalesce gathers them all under key 0.
    ReportDefinition report =
        PatientList(" left join patient_diseases pd on pd.patientid = p.patientid"
                    " left join diseases d on d.diseaseid = pd.diseaseid",
                    ReportGrouping{"Disease", "coalesce(d.diseaseid, 0)", "d.disease_name"},
                    "case when d.diseaseid is null then 1 else 0 end, d.disease_name, d.diseaseid");
    report.sources.push_back({"patient_diseases", "patient_diseases", "pd"});
    report.sources.push_back({"diseases", "diseases", "d"});
    return report;
}

ReportDefinition PatientsByDoctorReport()
{
    return PatientList({}, ReportGrouping{"Doctor", "p.patient_doctor", kDoctorName},
                       "e.emp_firstname, e.emp_lastname, p.patient_doctor");
}

ReportDefinition PatientsByEmployerReport()
{
    // The stored employer text is both the group key and its caption, so patients with the same
    // employer text share one group.
    return PatientList({}, ReportGrouping{"Employer", "p.patient_employer", "p.patient_employer"},
                       "p.patient_employer");
}

ReportDefinition PatientsByInsuranceReport()
{
    // Sorting by name and then by id keeps two insurers that share a name in separate, adjacent
    // groups.
    return PatientList({}, ReportGrouping{"Insurance", "p.patient_insurance", "i.ins_name"},
                       "i.ins_name, p.patient_insurance");
}

ReportDefinition PatientsByNationalityReport()
{
    return PatientList({}, ReportGrouping{"Nationality", "p.patient_nationality", "n.location"},
                       "n.location, p.patient_nationality");
}

ReportDefinition PatientsByReferenceReport()
{
    ReportDefinition report =
        PatientList(" left join reference r on r.reference_id = p.patient_reference",
                    ReportGrouping{"Referral", "p.patient_reference", "r.reference_name"},
                    "r.reference_name, p.patient_reference");
    // Only the referral report joins the reference table, so only it adds that source.
    report.sources.push_back({"reference", "reference", "r"});
    return report;
}

}  // namespace
}  // namespace tovra

// Each report number is registered with the function that builds its definition.
TOVRA_REGISTER_REPORT(20, tovra::PatientsReport)
TOVRA_REGISTER_REPORT(21, tovra::PatientsByDiseaseReport)
TOVRA_REGISTER_REPORT(22, tovra::PatientsByDoctorReport)
TOVRA_REGISTER_REPORT(23, tovra::PatientsByEmployerReport)
TOVRA_REGISTER_REPORT(24, tovra::PatientsByInsuranceReport)
TOVRA_REGISTER_REPORT(25, tovra::PatientsByNationalityReport)
TOVRA_REGISTER_REPORT(28, tovra::PatientsByReferenceReport)
