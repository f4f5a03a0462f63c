/*
 * Lists every stored disease by name with the date it was added, and uses the disease id to order
 * diseases that share a name.
 */
#include "reports/report_catalogue.h"

namespace tovra {
namespace {

ReportDefinition DiseasesReport()
{
    ReportDefinition report;
    report.sources = {{"diseases", "diseases", "s"}};
    report.from = "diseases s";
    report.orderBy = "s.disease_name, s.diseaseid";
    report.columns = {
        {"Disease Name", "s.disease_name", ColumnFormat::Text, 4},
        {"Added On", "s.disease_date_created", ColumnFormat::Date, 1},
    };
    return report;
}

}  // namespace
}  // namespace tovra

TOVRA_REGISTER_REPORT(7, tovra::DiseasesReport)
