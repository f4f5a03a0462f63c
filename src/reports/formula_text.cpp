/*
 * Builds selection formula text, in the language TokenizeFormula reads, from values typed on
 * screens. The helpers return plain strings that callers join with operators. SelectionFormula
 * turns each criterion of a search into one clause and joins the clauses with FormulaAnd.
 */
#include "reports/formula_text.h"

#include "data/formats.h"

namespace tovra {

QString FormulaField(const QString& tableDotColumn)
{
    return u'{' + tableDotColumn + u'}';
}

QString FormulaText(const QString& text)
{
    // Each single quote is doubled, which the lexer's quoted scanner reads back as one quote:
    // O'Brien becomes 'O''Brien'.
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

QString FormulaContains(const QString& text)
{
    QString pattern;
    for (const QChar c : text) {
        // A backslash goes before each typed star, question mark or backslash, so typed "5*"
        // becomes '*5\**'. LikePattern in the translator reads each pair back as a literal
        // character.
        if (c == u'*' || c == u'?' || c == u'\\')
            pattern += u'\\';
        pattern += c;
    }
    return FormulaText(u'*' + pattern + u'*');
}

QString FormulaDate(const QDate& date)
{
    return u'#' + FormatDate(date) + u'#';
}

QString FormulaDateText(const QDate& date)
{
    return FormulaText(FormatDate(date));
}

QString FormulaAnd(const QStringList& conditions)
{
    QStringList present;
    for (const QString& condition : conditions) {
        if (!condition.trimmed().isEmpty())
            present << condition.trimmed();
    }
    // A lone condition is returned without brackets. With no conditions, the join below gives an
    // empty string.
    if (present.size() == 1)
        return present.front();
    for (QString& condition : present)
        condition = u'(' + condition + u')';
    return present.join(QStringLiteral(" and "));
}

QString SelectionFormula(const SearchCriteria& search)
{
    using Test = SearchCriteria::Criterion::Test;
    QStringList clauses;
    for (const SearchCriteria::Criterion& criterion : search.criteria()) {
        // List-only criteria are left out of the formula entirely.
        if (criterion.reach == SearchCriteria::Reach::ListOnly)
            continue;
        switch (criterion.test) {
        case Test::Equals:
            // Compares only the first field, with the value as a whole number: {t.c}=42.
            clauses << FormulaField(criterion.fields.front()) + u'=' +
                           QString::number(criterion.value.toLongLong());
            break;
        case Test::Contains: {
            QStringList matches;
            for (const QString& field : criterion.fields)
                matches << FormulaField(field) + QStringLiteral(" like ") +
                               FormulaContains(criterion.value.toString());
            clauses << matches.join(QStringLiteral(" or "));  // FormulaAnd brackets each clause
            break;
        }
        case Test::ContainsName:
            // Needs at least two fields. The pattern is matched against the first and second
            // fields joined by a space, so a typed text can span both fields.
            clauses << FormulaField(criterion.fields.at(0)) + u'+' + FormulaText(QStringLiteral(" ")) + u'+' +
                           FormulaField(criterion.fields.at(1)) + QStringLiteral(" like ") +
                           FormulaContains(criterion.value.toString());
            break;
        }
    }
    return FormulaAnd(clauses);
}

}  // namespace tovra
