/*
 * Lists every employee with title, names, speciality, degree and appointment-board order, grouped
 * by designation under the designation's name. The case in orderBy puts the kDoctorDesignation
 * group first. The other designations follow by name.
 */
#include "data/codes.h"
#include "reports/report_catalogue.h"

namespace tovra {
namespace {

ReportDefinition DoctorsAndStaffReport()
{
    ReportDefinition report;
    report.sources = {
        {"employees", "employees", "e"},
        {"titles", "titles", "t"},
        {"designations", "designations", "g"},
        {"departments", "departments", "d"},
    };
    // Left joins: an employee whose title, designation or speciality row is gone is still listed.
    report.from = "employees e"
                  " left join titles t on t.titleid = e.emp_title"
                  " left join designations g on g.desigid = e.emp_designation"
                  " left join departments d on d.deptid = e.emp_dept";
    // Doctors first, then the staff by designation.
    report.orderBy = QStringLiteral("case when e.emp_designation = %1 then 0 else 1 end, "
                                    "g.desig_name, e.emp_designation, e.emp_firstname, "
                                    "e.emp_lastname")
                         .arg(kDoctorDesignation);
    // Groups are keyed on the designation id. orderBy sorts by designation name and then id, so
    // each designation's rows stay together even when two designations share a name.
    report.grouping = ReportGrouping{"Designation", "e.emp_designation", "g.desig_name"};
    // App. Order prints emp_rights as text when it lies between 1 and BoardColumnCount; for
    // example, 3 prints "3". A value of 0, a negative value or one above the count prints Hide.
    report.columns = {
        {"Title", "t.title", ColumnFormat::Text, 0.6},
        {"First Name", "e.emp_firstname", ColumnFormat::Text, 1.3},
        {"Last Name", "e.emp_lastname", ColumnFormat::Text, 1.3},
        {"Speciality", "d.dept_name", ColumnFormat::Text, 1.3},
        {"Degree", "e.emp_degree", ColumnFormat::Text, 1.3},
        {"App. Order",
         QStringLiteral("case when e.emp_rights between 1 and %1 then cast(e.emp_rights as text) "
                        "else 'Hide' end").arg(BoardColumnCount),
         ColumnFormat::Text, 0.7},
    };
    return report;
}

}  // namespace
}  // namespace tovra

TOVRA_REGISTER_REPORT(8, tovra::DoctorsAndStaffReport)
