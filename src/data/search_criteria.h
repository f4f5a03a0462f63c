#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace tovra {

/// Conditions over a list's rows, each starting with " and ", with their bound values.
struct SqlFilter {
    QString conditions;
    QVariantList binds;
};

/// A search, built once from a screen's search fields. The list reads it as a bound SQL
/// condition (sqlFilter) and the print as a report selection formula (SelectionFormula in
/// reports/formula_text.h), so a list and its print pick the same rows.
///
/// Fields are named "table.column", as the report formulas name them; the list's query
/// names the same column without its table, so the column must be unambiguous there.
class SearchCriteria {
public:
    /// Whether the print is narrowed too; a few searches narrow only the list.
    enum class Reach { ListAndPrint, ListOnly };

    struct Criterion {
        enum class Test { Equals, Contains, ContainsName };
        Test test;
        QStringList fields;  ///< Contains: any of them; ContainsName: first and last name
        QVariant value;      ///< the code, or the trimmed text
        Reach reach;
    };

    /// The field holds the code chosen in a drop-down; a code of 0 or less (the "All" or
    /// "Select" entry) adds nothing.
    SearchCriteria& chosen(const QString& field, qint64 code, Reach reach = Reach::ListAndPrint);
    /// The typed text appears anywhere in any of the fields, ignoring case; wildcards and
    /// quotes are matched as typed. A blank text adds nothing.
    SearchCriteria& contains(const QStringList& fields, const QString& text,
                             Reach reach = Reach::ListAndPrint);
    /// The typed text appears anywhere in the full name: the first and the last name
    /// joined by a blank, as a list shows it.
    SearchCriteria& containsName(const QString& firstNameField, const QString& lastNameField,
                                 const QString& text, Reach reach = Reach::ListAndPrint);

    const QList<Criterion>& criteria() const { return criteria_; }
    bool isEmpty() const { return criteria_.isEmpty(); }

    /// Every criterion as a condition over the list's query, values bound.
    SqlFilter sqlFilter() const;

private:
    QList<Criterion> criteria_;
};

}  // namespace tovra
