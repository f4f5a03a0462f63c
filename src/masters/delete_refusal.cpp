#include "masters/delete_refusal.h"

#include "data/db_connection.h"
#include "data/helpers.h"
#include "ui/prompts.h"

#include <QStringList>

namespace tovra {
namespace {

/// "a", "a and b", "a, b and c".
QString JoinedList(const QStringList& items)
{
    if (items.size() < 2)
        return items.join(QString());
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
           items.last();
}

}  // namespace

QStringList RecordsReferringTo(qint64 id, const QList<Reference>& references)
{
    QStringList found;
    for (const Reference& ref : references) {
        const QString sql = QStringLiteral("select 1 from %1 where %2 = ? limit 1")
                                .arg(CheckedSqlName(ref.table), CheckedSqlName(ref.column));
        if (DbConnection::scalar(sql, {id}).isValid() && !found.contains(ref.records))
            found << ref.records;
    }
    return found;
}

bool RefuseDeleteWhileReferenced(const QString& thing, qint64 id, const QList<Reference>& references)
{
    const QStringList records = RecordsReferringTo(id, references);
    if (records.isEmpty())
        return false;
    prompts().warning(QStringLiteral("This %1 cannot be deleted: %2 still refer to it.")
                          .arg(thing, JoinedList(records)));
    return true;
}

}  // namespace tovra
