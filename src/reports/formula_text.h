#pragma once

#include "data/search_criteria.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace tovra {

// Builders for the selection formulas screens hand to the report viewer, e.g.
//   FormulaField("treatments.treat_name") + " like " + FormulaContains(typed)
//   FormulaField("invoices.inv_date") + ">=" + FormulaDate(from)
// Typed texts always go through FormulaText or FormulaContains, so a quote in a name
// cannot end the quoted value early.

/// "{table.column}".
QString FormulaField(const QString& tableDotColumn);
/// A typed text as a quoted formula value: 'O''Brien'.
QString FormulaText(const QString& text);
/// A quoted `like` pattern that finds the typed text anywhere: '*50%*'. A `*` or `?` the
/// user typed is matched literally (written escaped with a backslash, as the formula
/// language reads it).
QString FormulaContains(const QString& text);
/// "#MMM dd, yyyy#" with English month names.
QString FormulaDate(const QDate& date);
/// A date as the quoted formula text value the report parameters ReportDateFromText and
/// ReportDateToText hold: 'Mar 01, 2024'.
QString FormulaDateText(const QDate& date);
/// Joins conditions with " and ", skipping empty ones; each is put in parentheses when
/// there are several, so an "or" inside one stays inside it.
QString FormulaAnd(const QStringList& conditions);

/// A search as the selection formula of its print: every criterion but the list-only ones,
/// joined with FormulaAnd; empty for a search without criteria.
QString SelectionFormula(const SearchCriteria& search);

}  // namespace tovra
