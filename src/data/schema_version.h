#pragma once

#include <QString>

class QSqlDatabase;

namespace tovra {

/// Reads the layout version of an open clinic database: refuses one made by a newer Tovra
/// with a clear message and brings an older one up to date. `name` names the database in
/// the message. Throws DbError.
void CheckSchemaVersion(QSqlDatabase& db, const QString& name);

}  // namespace tovra
