#pragma once

// The 28 reports of the program: their numbers, window titles, the tables they read and
// the formula values they print (the catalogue), and the definitions of those built so far.
//
// Adding a report (say 14 "INVOICES LIST"):
//  1. Write src/reports/definitions/report_14_invoices_list.cpp: a function that returns a
//     ReportDefinition (report_definition.h: sources, SQL pieces, columns, grouping,
//     totals), ending with TOVRA_REGISTER_REPORT(14, tovra::InvoicesListReport). Its sources
//     are the tables the catalogue below lists for the report, named as the screens'
//     formulas name them. The files in definitions/ are small examples to copy.
//  2. Add a test in tests/reports/ that renders it (RenderReportText in
//     report_test_support.h) and looks for its rows, totals and heading. The catalogue
//     test checks by itself that it reads only the tables listed here.
// Nothing else changes: the viewer, `tovra report` and the exports find it by number.

#include "reports/report_definition.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tovra {

/// A formula value a report prints besides its rows. The clinic's name heads every report.
enum class FormulaValue { Clinic, DateFrom, DateTo, MadeBy };

struct CatalogueEntry {
    int number = 0;
    QString title;           ///< the viewer's caption and the printed title
    QStringList tables;      ///< the tables the report reads
    QList<FormulaValue> values;
    /// For a report selected by a period and filters, the date field ("table.column") the
    /// period is on; empty for the others.
    QString periodField{};
};

inline constexpr int kReportCount = 28;

/// The catalogue entry of a report number; nullptr outside 1 to 28.
const CatalogueEntry* FindCatalogueEntry(int number);

using ReportDefinitionFactory = ReportDefinition (*)();

bool RegisterReportDefinition(int number, ReportDefinitionFactory factory);
/// The definition of a report, or nullptr when it is not built yet.
const ReportDefinition* FindReportDefinition(int number);

}  // namespace tovra

#define TOVRA_REGISTER_REPORT(Number, Factory)                                                     \
    namespace {                                                                                   \
    [[maybe_unused]] const bool reportRegistered_##Number =                                       \
        ::tovra::RegisterReportDefinition(Number, Factory);                                       \
    }
