// Report 1, "APPOINTMENTS": the appointment list the board prints, by day, doctor and time.

#include "reports/report_catalogue.h"

namespace tovra {
namespace {

/// The clock times an appointment keeps; those of its slots for one stored without them.
const QString kStart = QStringLiteral("coalesce(a.app_start_time, t.time_value)");
// Names the status codes 1 to 4; the case has no else, so any other code gives SQL null.
const QString kStatus = QStringLiteral(
    "case a.app_status when 1 then 'Booked' when 2 then 'Waiting' when 3 then 'Cancelled' "
    "when 4 then 'Invoiced' end");

// Builds the appointment list; the inner joins leave out an appointment whose doctor or patient
// row is missing, and only the time slot is optional.
ReportDefinition AppointmentsReport()
{
    ReportDefinition report;
    report.sources = {
        {"appointments", "appointments", "a"},
        {"employees", "employees", "e"},
        {"patient_details", "patient_details", "p"},
        {"timings", "TIMINGS", "t"},
    };
    report.from = "appointments a join employees e on e.empId = a.app_doctor "
                  "join patient_details p on p.patientid = a.app_patientId "
                  "left join TIMINGS t on t.timeId = a.app_time_from";
    // appId comes last so that appointments sharing a day, doctor and slot still keep a fixed
    // order.
    report.orderBy = "a.app_date, e.emp_firstname, e.emp_lastname, a.app_time_from, a.appId";
    // From uses kStart, so an appointment without its own start time still shows its slot's time;
    // To has no such fallback and prints the stored end time as it is.
    report.columns = {
        {"Date", "a.app_date", ColumnFormat::Date, 1.1},
        {"From", kStart, ColumnFormat::Text, 0.6},
        {"To", "a.app_end_time", ColumnFormat::Text, 0.6},
        {"Doctor", "e.emp_firstname || ' ' || e.emp_lastname", ColumnFormat::Text, 1.6},
        {"Patient", "p.patient_firstname || ' ' || p.patient_lastname", ColumnFormat::Text, 1.8},
        {"File #", "p.patient_regno", ColumnFormat::Text, 0.8},
        {"Mobile #", "p.patient_mobileno", ColumnFormat::Text, 1.1},
        {"Status", kStatus, ColumnFormat::Text, 0.9},
    };
    // The page is turned to landscape to fit the eight columns.
    report.orientation = QPageLayout::Landscape;
    return report;
}

}  // namespace
}  // namespace tovra

// Registers the builder under report number 1.
TOVRA_REGISTER_REPORT(1, tovra::AppointmentsReport)
