#include "reports/report_catalogue.h"

namespace tovra {
namespace {

ReportDefinition TreatmentsReport()
{
    ReportDefinition report;
    report.sources = {
        {"treatments", "treatments", "t"},
        {"departments", "departments", "d"},
    };
    // A left join: a treatment whose speciality was deleted is listed under "(none)".
    report.from = "treatments t left join departments d on d.deptid = t.treat_parentId";
    report.condition = "t.treatId > 0";
    report.orderBy = "d.dept_name, t.treat_parentId, t.treat_name, t.treatId";
    report.grouping = ReportGrouping{"Speciality", "t.treat_parentId", "d.dept_name"};
    report.columns = {
        {"Treatment", "t.treat_name", ColumnFormat::Text, 4},
        {"Price", "t.treat_price", ColumnFormat::Amount, 1},
    };
    return report;
}

}  // namespace
}  // namespace tovra

TOVRA_REGISTER_REPORT(27, tovra::TreatmentsReport)
