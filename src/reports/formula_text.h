#pragma once

#include <QDate>
#include <QString>

namespace tovra {

// Builders for the selection formulas screens hand to the report viewer, e.g.
//   FormulaField("treatments.treat_name") + " like " + FormulaLikeValue(typed)
//   FormulaField("invoices.inv_date") + ">=" + FormulaDate(from)

/// "{table.column}".
QString FormulaField(const QString& tableDotColumn);
/// A typed text as a quoted formula value: 'O''Brien'.
QString FormulaText(const QString& text);
/// A quoted `like` pattern that finds the typed text anywhere: '*50%*'. A `*` or `?` the
/// user typed is matched literally.
QString FormulaContains(const QString& text);
/// "#MMM dd, yyyy#" with English month names.
QString FormulaDate(const QDate& date);
/// Joins conditions with " and ", skipping empty ones.
QString FormulaAnd(const QStringList& conditions);

}  // namespace tovra
