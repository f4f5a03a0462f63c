// Report 19, "PATIENT MEDICAL RECORD": the selected patients' visits, oldest first under a
// heading with the patient's name and file number, each with its doctor and notes.

#include "reports/report_catalogue.h"

namespace tovra {
namespace {

ReportDefinition MedicalRecordReport()
{
    ReportDefinition report;
    report.sources = {
        {"rx", "rx", "r"},
        {"patient_details", "patient_details", "p"},
        {"employees", "employees", "e"},
    };
    // Only visits whose patient and doctor are still stored, as the screen lists them.
    report.from = "rx r join patient_details p on p.patientid = r.rx_patient"
                  " join employees e on e.empId = r.rx_doctor";
    report.orderBy = "p.patient_firstname, p.patient_lastname, p.patientid, r.rx_visited_time, r.rxId";
    report.grouping = ReportGrouping{
        "Patient", "p.patientid",
        "coalesce(p.patient_firstname, '') || ' ' || coalesce(p.patient_lastname, '') || "
        "coalesce(' (File # ' || p.patient_regno || ')', '')"};
    report.columns = {
        {"Visited", "r.rx_visited_time", ColumnFormat::Date, 1.1},
        {"Time", "substr(r.rx_visited_time, 12, 5)", ColumnFormat::Text, 0.6},
        {"Doctor", "e.emp_firstname || ' ' || e.emp_lastname", ColumnFormat::Text, 1.2},
        {"Complaints", "r.rx_complaints", ColumnFormat::Text, 1.5},
        {"Tests", "r.rx_tests", ColumnFormat::Text, 1.2},
        {"Results", "r.rx_results", ColumnFormat::Text, 1.2},
        {"Treatments", "r.rx_treats", ColumnFormat::Text, 1.5},
        {"Prescription", "r.rx_pres", ColumnFormat::Text, 1.5},
        {"Diagnosis", "r.rx_diagnosis", ColumnFormat::Text, 1.5},
    };
    report.orientation = QPageLayout::Landscape;
    return report;
}

}  // namespace
}  // namespace tovra

TOVRA_REGISTER_REPORT(19, tovra::MedicalRecordReport)
