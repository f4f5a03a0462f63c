/*
 * Lists each insurance price beside the treatment's standard price, grouped by the treatment's
 * speciality. The inner joins drop a price row whose treatment or insurance company is gone. The
 * left join keeps a treatment that has no speciality row.
 */
#include "reports/report_catalogue.h"

namespace tovra {
namespace {

ReportDefinition InsurancePricesReport()
{
    ReportDefinition report;
    report.sources = {
        {"ins_price", "ins_price", "i"},
        {"treatments", "treatments", "t"},
        {"departments", "departments", "d"},
        {"patient_insurances", "patient_insurances", "c"},
    };
    report.from = "ins_price i"
                  " join treatments t on t.treatId = i.treat_code"
                  " join patient_insurances c on c.insid = i.ins_compid"
                  " left join departments d on d.deptid = t.treat_parentId";
    report.orderBy = "d.dept_name, t.treat_parentId, t.treat_name, c.ins_name";
    // Groups are keyed on treat_parentId, which orderBy sorts right after the speciality name.
    // Each group's rows therefore stay together, and two specialities with one name remain
    // separate groups.
    report.grouping = ReportGrouping{"Speciality", "t.treat_parentId", "d.dept_name"};
    report.columns = {
        {"Treatment", "t.treat_name", ColumnFormat::Text, 2.2},
        {"Insurance Company", "c.ins_name", ColumnFormat::Text, 2},
        {"Standard Price", "t.treat_price", ColumnFormat::Amount, 1},
        {"Insurance Price", "i.price", ColumnFormat::Amount, 1},
    };
    return report;
}

}  // namespace
}  // namespace tovra

TOVRA_REGISTER_REPORT(11, tovra::InsurancePricesReport)
