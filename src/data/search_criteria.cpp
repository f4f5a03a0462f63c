/*
 * Collects search criteria through chainable adders that skip empty input, then turns them into
 * SQL. sqlFilter walks the criteria in the order they were added, appends one condition per
 * criterion and pushes the values to bind in the same order as their placeholders. Field names are
 * cut to their column and passed through CheckedSqlName before they reach the SQL text.
 */
#include "data/search_criteria.h"

#include "data/sql_text.h"

namespace tovra {
namespace {

/// The column of a "table.column" field, as the list's query names it.
QString Column(const QString& field)
{
    // "patients.first_name" gives "first_name"; a field with no dot is used whole.
    return CheckedSqlName(field.section(u'.', -1));
}

QString ContainsCondition(const QString& expression)
{
    // Both sides are lowered so case is ignored, and kLikeEscape follows the like directly, to go
    // with the pattern ContainsPattern builds for the placeholder.
    return QStringLiteral("lower(%1) like lower(?)").arg(expression) + kLikeEscape;
}

}  // namespace

SearchCriteria& SearchCriteria::chosen(const QString& field, qint64 code, Reach reach)
{
    if (code > 0)
        criteria_.append({Criterion::Test::Equals, {field}, code, reach});
    return *this;
}

SearchCriteria& SearchCriteria::contains(const QStringList& fields, const QString& text, Reach reach)
{
    if (!text.trimmed().isEmpty())
        criteria_.append({Criterion::Test::Contains, fields, text.trimmed(), reach});
    return *this;
}

SearchCriteria& SearchCriteria::containsName(const QString& firstNameField, const QString& lastNameField,
                                             const QString& text, Reach reach)
{
    if (!text.trimmed().isEmpty())
        criteria_.append({Criterion::Test::ContainsName, {firstNameField, lastNameField}, text.trimmed(), reach});
    return *this;
}

SqlFilter SearchCriteria::sqlFilter() const
{
    SqlFilter filter;
    for (const Criterion& criterion : criteria_) {
        QString condition;
        switch (criterion.test) {
        case Criterion::Test::Equals:
            condition = Column(criterion.fields.front()) + QStringLiteral(" = ?");
            filter.binds << criterion.value;
            break;
        case Criterion::Test::Contains: {
            QStringList matches;
            for (const QString& field : criterion.fields) {
                matches << ContainsCondition(Column(field));
                // One bind per field: with two fields the same pattern is bound twice, once for
                // each placeholder.
                filter.binds << ContainsPattern(criterion.value.toString());
            }
            // Parentheses keep the or-group from mixing with the and-joined conditions around it.
            condition = matches.size() == 1 ? matches.front()
                                             : u'(' + matches.join(QStringLiteral(" or ")) + u')';
            break;
        }
        case Criterion::Test::ContainsName:
            // A missing name counts as empty, as in the print's formula.
            condition = ContainsCondition(QStringLiteral("coalesce(%1, '') || ' ' || coalesce(%2, '')")
                                              .arg(Column(criterion.fields.at(0)), Column(criterion.fields.at(1))));
            filter.binds << ContainsPattern(criterion.value.toString());
            break;
        }
        // Reach is not consulted here, so ListOnly criteria narrow the list as well.
        filter.conditions += QStringLiteral(" and ") + condition;
    }
    return filter;
}

}  // namespace tovra
