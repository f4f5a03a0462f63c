/*
 * Lists the insurance companies by name with their contact details, country and notes, using
 * twelve columns on a landscape page. Companies whose id is not above kNoInsuranceCompany are left
 * out. The left join keeps a company whose country row is missing, with its Country cell left
 * null.
 */
#include "data/codes.h"
#include "reports/report_catalogue.h"

namespace tovra {
namespace {

ReportDefinition InsurancesReport()
{
    ReportDefinition report;
    report.sources = {
        {"patient_insurances", "patient_insurances", "i"},
        {"patient_nationality", "patient_nationality", "n"},
    };
    report.from = "patient_insurances i left join patient_nationality n on n.locationid = i.ins_country";
    report.condition = QStringLiteral("i.insid > %1").arg(kNoInsuranceCompany);
    // insid breaks ties between companies that share a name.
    report.orderBy = "i.ins_name, i.insid";
    report.orientation = QPageLayout::Landscape;
    report.columns = {
        {"Company", "i.ins_name", ColumnFormat::Text, 1.5},
        {"Phone", "i.ins_phoneno", ColumnFormat::Text, 0.9},
        {"Fax", "i.ins_fax", ColumnFormat::Text, 0.8},
        {"Address", "i.ins_address", ColumnFormat::Text, 1.4},
        {"City", "i.ins_city", ColumnFormat::Text, 1.1},
        {"Zip", "i.ins_zip", ColumnFormat::Text, 0.6},
        {"State", "i.ins_state", ColumnFormat::Text, 0.8},
        {"Country", "n.location", ColumnFormat::Text, 1.2},
        {"Email", "i.ins_email", ColumnFormat::Text, 1.6},
        {"Contact", "i.ins_contact_person", ColumnFormat::Text, 1.1},
        {"Mobile", "i.ins_mobileno", ColumnFormat::Text, 0.9},
        {"Notes", "i.ins_notes", ColumnFormat::Text, 1.7},
    };
    return report;
}

}  // namespace
}  // namespace tovra

TOVRA_REGISTER_REPORT(12, tovra::InsurancesReport)
