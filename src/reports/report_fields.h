#pragma once

#include "reports/formula_translator.h"
#include "reports/report_definition.h"

#include <QStringList>

namespace tovra {

/// The columns that hold money, as "table.column" in lower case. They are INTEGER cents.
const QStringList& MoneyColumns();

/// Resolves the fields a selection formula names against the report's sources and the
/// columns those tables have in the open database. The definition must outlive it.
FieldResolver ReportFieldResolver(const ReportDefinition& definition);

}  // namespace tovra
