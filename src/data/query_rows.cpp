/*
 * Turns a query read error into a thrown DatabaseFailure instead of treating it as the end of the
 * rows.
 */
#include "data/query_rows.h"

#include "data/database_failure.h"

#include <QSqlError>

namespace tovra {

bool NextRow(QSqlQuery& query)
{
    if (query.next())
        return true;
    if (query.lastError().isValid())
        throw DatabaseFailure(query.lastError(), query.driver());
    return false;
}

}  // namespace tovra
