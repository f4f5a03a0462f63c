/*
 * Builds pieces of SQL text: identifier checks, escaped contains-patterns for like, doubled quotes
 * and a rounding expression for cents.
 */
#include "data/sql_text.h"

#include "data/db_error.h"

#include <QRegularExpression>

namespace tovra {

const QString& CheckedSqlName(const QString& name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(name).hasMatch())
        throw DbError(QStringLiteral("Invalid table or column name: %1").arg(name));
    return name;
}

QString ContainsPattern(const QString& typed)
{
    QString escaped;
    escaped.reserve(typed.size() + 2);
    for (QChar c : typed) {
        // Example: typed "5%_a" becomes "%5\%\_a%", each wildcard and backslash preceded by the
        // backslash that kLikeEscape names.
        if (c == u'%' || c == u'_' || c == u'\\')
            escaped.append(u'\\');
        escaped.append(c);
    }
    return u'%' + escaped + u'%';
}

QString QuoteSqlText(const QString& text)
{
    QString quoted = text;
    return quoted.replace(u'\'', QStringLiteral("''"));
}

QString RoundedToCents(const QString& expression)
{
    // Casting to numeric first makes round work on an exact decimal rather than a floating value.
    return QStringLiteral("cast(round(cast(%1 as numeric)) as bigint)").arg(expression);
}

}  // namespace tovra
