/*
 * Blocks deleting a master row that other records still point to, and tells the user which records
 * are involved in one readable sentence.
 */
#include "masters/delete_refusal.h"

#include "data/references.h"
#include "ui/prompts.h"

#include <QStringList>

namespace tovra {
namespace {

/// "a", "a and b", "a, b and c".
QString JoinedList(const QStringList& items)
{
    // An empty list gives "", and a single item gives that item unchanged. {"a","b","c"} becomes
    // "a, b" + " and " + "c".
    if (items.size() < 2)
        return items.join(QString());
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
           items.last();
}

}  // namespace

bool RefuseDeleteWhileReferenced(const QString& thing, const QString& table, qint64 id)
{
    const QStringList records = RecordsReferringTo(table, id);
    if (records.isEmpty())
        return false;
    prompts().warning(QStringLiteral("This %1 cannot be deleted: %2 still refer to it.")
                          .arg(thing, JoinedList(records)));
    return true;
}

}  // namespace tovra
