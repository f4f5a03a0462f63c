#include "data/exec_on.h"

#include "data/db_error.h"

#include <QSqlError>

namespace tovra {

QSqlQuery ExecOn(QSqlDatabase& db, const QString& sql, const QVariantList& binds)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // The database server prepares no CREATE statements: a statement without values runs as it is.
    if (binds.isEmpty() && query.exec(sql))
        return query;
    if (!binds.isEmpty() && query.prepare(sql)) {
        for (const QVariant& value : binds)
            query.addBindValue(value);
        if (query.exec())
            return query;
    }
    throw DbError(query.lastError().text());
}

}  // namespace tovra
