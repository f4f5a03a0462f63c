#pragma once

#include <QString>
#include <QVariantList>
#include <functional>

namespace tovra {

/// What a column holds, as far as formulas care. Money columns hold cents, so a formula's
/// 12.50 is compared with 1250.
enum class FieldKind { Text, Number, Money };

/// A column named by a formula, as the report's SQL names it ("t.treat_name").
struct ResolvedField {
    QString sql;
    FieldKind kind = FieldKind::Text;
    /// For a table of which each printed record has several rows (an invoice's lines):
    /// "from <table> <alias> where <link to the record>". A condition on such a field holds
    /// when any of the record's rows meets it. Empty for a field of the printed row.
    QString anyRowFrom{};
};

/// Resolves {table.column}, names in any letter case; throws FormulaError for a field the
/// report does not read.
using FieldResolver = std::function<ResolvedField(const QString& table, const QString& column)>;

/// A SQL condition and the values bound to its `?` marks, in order.
struct SqlCondition {
    QString sql;
    QVariantList binds;
};

/// Translates a record-selection formula ({invoices.inv_id}=12, like '*x*', in [1,2],
/// #Mar 05, 2024#, text +, and/or/not, parentheses) into a SQL condition in which every
/// value is bound. A blank formula gives an empty condition. Throws FormulaError.
SqlCondition TranslateFormula(const QString& formula, const FieldResolver& resolve);

/// The text of a formula text value such as 'Mar 01, 2024' or 'O''Brien'; empty for a blank
/// value. Throws FormulaError when the value is not one quoted text.
QString FormulaTextValue(const QString& formulaText);

}  // namespace tovra
