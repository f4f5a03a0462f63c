/*
 * Lists the specialities by name, leaving out each department row whose id is not above
 * kNoSpeciality.
 */
#include "data/codes.h"
#include "reports/report_catalogue.h"

namespace tovra {
namespace {

ReportDefinition SpecialitiesReport()
{
    ReportDefinition report;
    report.sources = {{"departments", "departments", "d"}};
    report.from = "departments d";
    report.condition = QStringLiteral("d.deptid > %1").arg(kNoSpeciality);
    // deptid follows the name so that departments with the same name keep a fixed order.
    report.orderBy = "d.dept_name, d.deptid";
    report.columns = {{"Speciality", "d.dept_name"}};
    return report;
}

}  // namespace
}  // namespace tovra

TOVRA_REGISTER_REPORT(6, tovra::SpecialitiesReport)
