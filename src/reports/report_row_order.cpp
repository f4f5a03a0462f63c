#include "reports/report_row_order.h"

#include "data/db_connection.h"
#include "data/dialect.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlIndex>
#include <QStringList>
#include <algorithm>

namespace tovra {
namespace {

/// `text` cut at each comma outside parentheses.
QStringList TopLevelItems(const QString& text)
{
    QStringList items;
    QString item;
    int depth = 0;
    for (const QChar c : text) {
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        if (c == u',' && depth == 0) {
            items << item.trimmed();
            item.clear();
        } else {
            item += c;
        }
    }
    if (!item.trimmed().isEmpty())
        items << item.trimmed();
    return items;
}

/// The same expression whatever its spacing and letter case.
QString Comparable(const QString& expression)
{
    return expression.toLower().remove(u' ');
}

/// The tables of a FROM clause as "table alias" pairs; nothing when it reads a subquery.
std::optional<std::vector<std::pair<QString, QString>>> JoinedTables(const QString& from)
{
    static const QRegularExpression subquery(QStringLiteral("\\bselect\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression join(QStringLiteral("\\bjoin\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QStringList notAliases{"on", "left", "right", "inner", "outer", "cross", "full", "natural", "using"};
    if (from.contains(subquery))
        return std::nullopt;
    std::vector<std::pair<QString, QString>> tables;
    for (const QString& item : TopLevelItems(from)) {
        for (const QString& part : item.split(join)) {
            const QStringList words = part.simplified().split(u' ', Qt::SkipEmptyParts);
            if (words.isEmpty() || words.first().startsWith(u'('))
                return std::nullopt;
            QString alias = words.first();
            if (words.size() > 1 && !notAliases.contains(words[1].toLower()))
                alias = words[1].compare(QLatin1String("as"), Qt::CaseInsensitive) == 0 && words.size() > 2 ? words[2]
                                                                                                            : words[1];
            tables.emplace_back(words.first(), alias);
        }
    }
    return tables;
}

/// A row of a join is the rows it joins: the keys of its tables together tell it from every
/// other. Nothing when a table has no primary key or `from` reads a subquery.
std::optional<QStringList> KeysOfJoinedTables(const QString& from)
{
    const auto tables = JoinedTables(from);
    if (!tables)
        return std::nullopt;
    const QSqlDatabase db = DbConnection::database();
    QStringList keys;
    for (auto [table, alias] : *tables) {
        // The server folds names that are not quoted to lower case.
        if (EngineOf(db) == SqlEngine::Postgres && !table.startsWith(u'"'))
            table = table.toLower();
        const QSqlIndex key = db.primaryIndex(table);
        if (key.isEmpty())
            return std::nullopt;
        for (int field = 0; field < key.count(); ++field)
            keys << alias + u'.' + key.fieldName(field);
    }
    return keys;
}

}  // namespace

std::optional<ReportRowOrder> ReportRowOrder::Of(const ReportDefinition& definition)
{
    ReportRowOrder order;
    QStringList present;
    for (const QString& item : TopLevelItems(definition.orderBy)) {
        Term term{item, false};
        const QString lower = item.toLower();
        if (lower.contains(QLatin1String(" nulls ")) || lower.contains(QLatin1String(" collate ")))
            return std::nullopt;
        if (lower.endsWith(QLatin1String(" desc")) || lower.endsWith(QLatin1String(" asc"))) {
            term.descending = lower.endsWith(QLatin1String(" desc"));
            term.expression = item.left(item.lastIndexOf(u' ')).trimmed();
        }
        present << Comparable(term.expression);
        order.terms_.push_back(term);
    }
    const std::optional<QStringList> key =
        definition.rowKey.isEmpty() ? KeysOfJoinedTables(definition.from) : definition.rowKey;
    if (!key)
        return std::nullopt;
    for (const QString& expression : *key) {
        if (!present.contains(Comparable(expression))) {
            present << Comparable(expression);
            order.terms_.push_back({expression, false});
        }
    }
    return order;
}

QString ReportRowOrder::orderBy() const
{
    QStringList list;
    for (const Term& term : terms_)
        list << (term.descending ? term.expression + QStringLiteral(" desc") : term.expression);
    return OrderWithNullsAsSqlite(list.join(QStringLiteral(", ")));
}

QString ReportRowOrder::after(const std::vector<QVariant>& last, QVariantList& binds) const
{
    // The leading bound lets the database start from an index on the first term.
    const Term& first = terms_.front();
    if (first.descending || last.front().isNull())
        return afterFrom(0, last, binds);
    binds << last.front();
    const QString bound = first.expression + QStringLiteral(" >= ?");
    return bound + QStringLiteral(" and ") + afterFrom(0, last, binds);
}

/// Rows after `last` by the terms from `term` on, the terms before being equal:
/// later(t) or (equal(t) and later(t+1) or (...)).
QString ReportRowOrder::afterFrom(std::size_t term, const std::vector<QVariant>& last, QVariantList& binds) const
{
    const QString& expression = terms_[term].expression;
    const QVariant& value = last[term];
    QString later;
    if (!terms_[term].descending) {
        later = value.isNull() ? expression + QStringLiteral(" is not null") : expression + QStringLiteral(" > ?");
    } else if (!value.isNull()) {
        later = QStringLiteral("(%1 < ? or %1 is null)").arg(expression);
    }
    if (!value.isNull() && !later.isEmpty())
        binds << value;
    if (term + 1 == terms_.size())
        return later.isEmpty() ? QStringLiteral("1 = 0") : later;

    const QString equal = value.isNull() ? expression + QStringLiteral(" is null") : expression + QStringLiteral(" = ?");
    if (!value.isNull())
        binds << value;
    const QString rest = QStringLiteral("(%1 and %2)").arg(equal, afterFrom(term + 1, last, binds));
    return later.isEmpty() ? rest : QStringLiteral("(%1 or %2)").arg(later, rest);
}

}  // namespace tovra
